#pragma once
// Kill tests: in a child process, the n-th write to a file whose path holds a given text ends the
// process with SIGKILL, as kill -9 would; with no n set, those writes are only counted. Or, in the
// process itself, that write and every later one fail as on a disk that stopped taking writes
// (failFrom). Include it from the one source file of a test program: it stands in for write, pwrite
// and pwrite64 for the whole program (every other write passes straight through).

#include "tests/support/FdPath.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vt::test::killat {

inline char gText[512] = {};
inline long gWrites = 0;
inline long gKillAt = 0;
inline long gFailAt = 0;

// Counts the writes to files whose path holds text from now on, and kills the process at the n-th
// (0: never). An empty text disarms.
inline void arm(const char* text, long n)
{
    std::snprintf(gText, sizeof gText, "%s", text);
    gWrites = 0;
    gKillAt = n;
    gFailAt = 0;
}

// Counts as arm() does, and has the n-th write and every later one fail with EIO, writing nothing,
// until disarmed.
inline void failFrom(const char* text, long n)
{
    arm(text, 0);
    gFailAt = n;
}

// True when the write is to fail.
inline bool counted(int fd)
{
    if (!gText[0])
        return false;
    char target[4096];
    if (!fdPath(fd, target, sizeof target) || !std::strstr(target, gText))
        return false;
    if (++gWrites == gKillAt)
        ::kill(::getpid(), SIGKILL);
    return gFailAt > 0 && gWrites >= gFailAt;
}

// Runs body in a child process armed to die at the n-th matching write; true when it was killed
// there (false: it ended first, having fewer writes).
template <typename Body>
bool killedAt(const char* text, long n, Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        arm(text, n);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace vt::test::killat

extern "C" ssize_t write(int fd, const void* buf, size_t n)
{
    if (vt::test::killat::counted(fd))
        return errno = EIO, -1;
    return ::syscall(SYS_write, fd, buf, n);
}
extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t off)
{
    if (vt::test::killat::counted(fd))
        return errno = EIO, -1;
    return ::syscall(SYS_pwrite64, fd, buf, n, off);
}
extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off)
{
    if (vt::test::killat::counted(fd))
        return errno = EIO, -1;
    return ::syscall(SYS_pwrite64, fd, buf, n, off);
}

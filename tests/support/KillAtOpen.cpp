// Preloaded into a real program a test starts: the program ends with SIGKILL, as kill -9 would end
// it, the moment it opens a file whose path holds the text of VT_KILL_AT_OPEN (the path as the
// program passes it), or right after a rename onto a path that holds the text of
// VT_KILL_AFTER_RENAME has put the file in place. Every other open and rename goes to the system.

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void killIfChosen(const char* variable, const char* path)
{
    const char* text = std::getenv(variable);
    if (path && text && *text && std::strstr(path, text))
        ::kill(::getpid(), SIGKILL);
}

void killIfChosen(const char* path) { killIfChosen("VT_KILL_AT_OPEN", path); }

int openAt(int dirfd, const char* path, int flags, mode_t mode)
{
    killIfChosen(path);
    return int(::syscall(SYS_openat, dirfd, path, flags, mode));
}

mode_t modeOf(int flags, va_list& args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt(AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt(dirfd, path, flags, mode);
}

// The large-file names are the same calls on this system.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

// The checked forms a fortified build calls.
int __open_2(const char* path, int flags) { return openAt(AT_FDCWD, path, flags, 0); }
int __open64_2(const char* path, int flags) { return openAt(AT_FDCWD, path, flags, 0); }
int __openat_2(int dirfd, const char* path, int flags) { return openAt(dirfd, path, flags, 0); }
int __openat64_2(int dirfd, const char* path, int flags) { return openAt(dirfd, path, flags, 0); }

int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const auto system = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    const int result = system(from, to);
    if (result == 0)
        killIfChosen("VT_KILL_AFTER_RENAME", to);
    return result;
}

} // extern "C"

// Preloaded into a test's child process (tests/support/FailingSync.h): the sync of a file whose
// path holds the text of VT_FAIL_SYNC_OF fails with EIO, as a full disk, a quota or a network share
// may tell a lost write only there. Every other sync goes to the system.

#include "tests/support/FdPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool refused(int fd)
{
    const char* text = std::getenv("VT_FAIL_SYNC_OF");
    if (!text || !*text)
        return false;
    char path[4096];
    return vt::test::fdPath(fd, path, sizeof path) && std::strstr(path, text) != nullptr;
}

} // namespace

extern "C" int fsync(int fd)
{
    if (refused(fd)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    if (refused(fd)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fdatasync, fd));
}

#pragma once
// The path an open file descriptor names, for the stand-ins of system calls in tests that act on
// some files alone. No Qt and no allocation: a stand-in may run anywhere, inside the C library's
// own calls included.

#include <cstdio>
#include <unistd.h>

namespace vt::test {

// Fills path (size bytes) with what /proc tells of fd: a file's path, "<folder>/#<inode> (deleted)"
// for one made without a name, "pipe:[…]"... False, path empty, when it tells nothing.
inline bool fdPath(int fd, char* path, size_t size)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, size - 1);
    path[n > 0 ? n : 0] = 0;
    return n > 0;
}

} // namespace vt::test

#pragma once
// What tells one version of a file or folder from another without reading it, for what a process
// keeps of a file while it stays as it was read. A writer that replaces a file gives it a new
// inode, one that writes in place changes its times or size, and a folder's times change with
// each entry added, removed or renamed in it.

#include <QString>

namespace vt::fs {

struct FileStamp {
    long long device = 0, inode = 0, size = 0;
    long long modified = 0, changed = 0; // nanoseconds since the epoch
    long long takenAt = 0;               // the real-time clock just before the stamp was taken
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified == o.modified
               && changed == o.changed;
    }
};

// The stamp of path (not following a final symbolic link's absence: a missing path gives false).
bool stampOf(const QString& path, FileStamp& stamp);
// The stamp of an open file descriptor; takenAt is left to the caller.
bool stampOf(int fd, FileStamp& stamp);

// The real-time clock in nanoseconds, for FileStamp::takenAt.
long long realTimeNs();

// Whether what was read along with `kept` can stand for the path while its stamp equals `now`:
// the same version, and not one whose last change fell within the file system's clock step of
// the reading (a change still to come in that step would show the same times).
bool stillAsRead(const FileStamp& kept, const FileStamp& now);

} // namespace vt::fs

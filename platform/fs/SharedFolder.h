#pragma once
// Whether a folder shared by several workstations carries their locks.
//
// The taxpayer lock, the DBF tables' exclusive opens and SQLite's own file locks all rest on POSIX
// byte-range locks reaching every workstation that opens the file. Some shares keep them to the
// client that took them (a FUSE mount such as sshfs, SMB mounted with nobrl): two workstations then
// both hold an "exclusive" lock and overwrite each other's saved rows without a word. The program
// finds that out before it writes, through presence files: each running copy holds an exclusive
// lock on a file of its own in the installation and rewrites a heartbeat in it; a copy that can take
// the lock of a file whose heartbeat is still being written knows the locks do not cross.

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace vt::fs {

// The file system a folder lies on, as statfs reports it.
struct FileSystemKind {
    QString name;                  // "ext4", "smb2", "cifs", "nfs", "fuse", "9p"...; "unknown" for others
    bool network = false;          // a file system whose files other machines may open at the same time
    bool known = false;            // statfs answered
    unsigned long long device = 0; // the folder's device (st_dev): two folders on one file system share it
};
FileSystemKind fileSystemOf(const QString& folder);

// The kind of the installation folder, read when the installation is opened: what the checks of the
// running copy go by.
void keepInstallationFileSystem(const FileSystemKind& kind);
FileSystemKind installationFileSystem();

struct PresenceTiming {
    std::chrono::milliseconds heartbeat{1000}; // how often a copy rewrites its heartbeat
    std::chrono::milliseconds watch{2600};     // how long another copy's heartbeat is watched for a change
    std::chrono::minutes stale{10};            // a heartbeat older than this (by the writer's clock) is left over
};

struct PresenceCheck;

// This copy's presence file: an exclusive open-file-description lock on a file of its own in the
// folder, with a heartbeat rewritten by a thread of its own while it lives. Destroying it removes
// the file.
class Presence {
public:
    ~Presence();
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;
    const QString& path() const { return path_; }

private:
    friend struct PresenceCheck;
    friend PresenceCheck announcePresence(const QString&, const PresenceTiming&);
    Presence() = default;
    void beat();
    void beatEvery(std::chrono::milliseconds every);
    QString path_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread heart_;
    unsigned long long count_ = 0;
};

struct PresenceCheck {
    enum class Outcome {
        Carried,    // the locks cross workstations (or no other copy is running)
        NotCarried, // another copy's lock could be taken while it lives: the share does not carry locks
        NoLocks,    // the share refuses byte-range locks altogether
        Unwritable, // the presence file could not be made
    };
    Outcome outcome = Outcome::Carried;
    QString detail;                     // what was found, for the message and the record
    std::unique_ptr<Presence> presence; // held while the program runs, when Carried
};

// Looks at the other copies' presence files in folder (leftovers of copies that ended without
// removing theirs are removed), then announces this copy's, then looks once more (two copies that
// start together see each other). On any outcome but Carried nothing is left in the folder.
PresenceCheck announcePresence(const QString& folder, const PresenceTiming& timing = {});

// The file name pattern of the presence files in their folder.
inline constexpr const char* PresenceSuffix = ".presencia";

} // namespace vt::fs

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
//
// A presence file is taken as left over only when it was watched and its content did not change
// for the whole watch, never by a time written in it (another workstation's clock may be anywhere);
// on a local file system, where a lock that can be taken proves its owner is gone, at once.
//
// A running copy keeps looking, from the thread that writes its heartbeat: its own file must stay
// in place, and the others' locks must stay held. When either fails, the guarantee is lost: every
// later write of the database and DBF layers is refused (writesRefused) and the user is told once.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vt::fs {

// The file system a folder lies on, as statfs reports it.
struct FileSystemKind {
    QString name;                  // "ext4", "smb2", "cifs", "nfs", "fuse", "9p"...; "unknown" for others
    bool network = false;          // a file system whose files other machines may open at the same time
    bool known = false;            // statfs answered
    unsigned long long device = 0; // the folder's device (st_dev): two folders on one file system share it
    // A file system of this machine alone: a lock that can be taken there proves its owner is gone.
    bool local() const { return known && !network && !name.startsWith(QLatin1String("0x")); }
};
FileSystemKind fileSystemOf(const QString& folder);

// The kind of the installation folder, read when the installation is opened: what the checks of the
// running copy go by.
void keepInstallationFileSystem(const FileSystemKind& kind);
FileSystemKind installationFileSystem();

struct PresenceTiming {
    std::chrono::milliseconds heartbeat{1000}; // how often a copy rewrites its heartbeat
    std::chrono::milliseconds watch{2600};     // how long another copy's heartbeat is watched for a change
    std::chrono::milliseconds lookAgain{3000}; // how often a running copy looks at its own file and the others'
};

struct PresenceCheck;

// This copy's presence file: an exclusive open-file-description lock on a file of its own in the
// folder, with a heartbeat rewritten (and flushed to the share) by a thread of its own while it
// lives; the same thread keeps looking at the folder. Destroying it ends the thread at once and
// removes the file.
class Presence {
public:
    ~Presence();
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;
    const QString& path() const { return path_; }

private:
    friend struct PresenceCheck;
    friend PresenceCheck announcePresence(const QString&, const QString&, const PresenceTiming&);
    struct Watched {
        int fd = -1; // holding the lock taken
        QByteArray first;
        std::chrono::steady_clock::time_point until;
    };
    Presence() = default;
    void beat();
    void run();
    void lookAround();
    QString folder_, shown_, path_;
    PresenceTiming timing_;
    bool local_ = false;
    int fd_ = -1;
    unsigned long long device_ = 0, inode_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread heart_;
    unsigned long long count_ = 0;
    std::map<QString, Watched> watched_; // other copies' files whose lock this copy could take
};

struct PresenceCheck {
    enum class Outcome {
        Carried,    // the locks cross workstations (or no other copy is running)
        NotCarried, // another copy's lock could be taken while it lives: the share does not carry locks
        NoLocks,    // the share refuses byte-range locks altogether
        Unreadable, // another copy's presence file cannot be opened, read or locked (or is no plain file)
        Unwritable, // the presence file could not be made
    };
    PresenceCheck() = default;
    ~PresenceCheck();
    PresenceCheck(PresenceCheck&&) = default;
    PresenceCheck& operator=(PresenceCheck&&) = default;

    Outcome outcome = Outcome::Carried;
    QString detail;                     // what was found, for the message and the record
    std::unique_ptr<Presence> presence; // held while the program runs, when Carried

    // Left-over candidates whose heartbeat must still be watched (watchOthers) before the outcome
    // holds: a network file system's files whose lock this copy took.
    bool watchPending() const { return !pending_.empty(); }

private:
    friend PresenceCheck announcePresence(const QString&, const QString&, const PresenceTiming&);
    friend void watchOthers(PresenceCheck&, const PresenceTiming&);
    struct Pending {
        QString path;
        int fd = -1;
        QByteArray first;
    };
    std::vector<Pending> pending_;

public:
    // Lets go of the locks taken on pending files.
    void release();
};

// Announces this copy's presence in folder (its file appears locked and with its first heartbeat),
// then looks at every other copy's file once: held files are live copies the share keeps apart;
// a file whose lock this copy takes is removed at once on a local file system, or left pending
// for one watch (watchOthers) on any other. shown names the installation in the messages of a
// running copy. On any outcome but Carried nothing of this copy is left in the folder.
PresenceCheck announcePresence(const QString& folder, const QString& shown, const PresenceTiming& timing = {});

// One watch of every pending file together: one whose heartbeat changes is a live copy whose lock
// did not reach this workstation (NotCarried); the others are removed.
void watchOthers(PresenceCheck& check, const PresenceTiming& timing = {});

// An open-file-description write lock on length bytes of fd from start (0: to the end), not waited
// for: false with errno set (EAGAIN or EACCES when another open holds it).
bool lockForWriting(int fd, long long start, long long length);

// The file name pattern of the presence files in their folder.
inline constexpr const char* PresenceSuffix = ".presencia";

// The message of a share that does not carry the locks: folder as shown, why as found. running:
// said to a copy that lost its guarantee while it ran (it is to be closed).
QString sharedFolderMessage(const QString& folder, const QString& why, bool running = false);

// The running copy's guarantee lost: from now on every write is refused with message (the first
// call's), and the user is told once, from the thread of the application's event loop.
void refuseWrites(const QString& message);
// Empty while writes may go on; otherwise the message every write is refused with.
QString writesRefused();
bool writesAreRefused(); // the same, without the message: cheap enough for every write
// A session that starts again in the same process (the tests' fixtures).
void resetWriteRefusal();

} // namespace vt::fs

#pragma once
// Whether a folder shared by several workstations carries their locks, and which copies of the
// program work in it.
//
// The taxpayer lock, the DBF tables' exclusive opens and SQLite's own file locks all rest on POSIX
// byte-range locks reaching every workstation that opens the file. Some shares keep them to the
// client that took them (a FUSE mount such as sshfs, SMB mounted nobrl, NFS mounted nolock): two
// workstations then both hold an "exclusive" lock and overwrite each other's saved rows without a
// word. What a mount does is read from the kernel's own account of it (/proc/self/mountinfo).
//
// Each running copy holds an exclusive lock on a presence file of its own in the installation,
// which says who it is: host, user, machine and boot, process and its start. Nothing judges by a
// wait, a heartbeat or a clock that another copy has ended: a copy of this machine is judged by
// its process, one of another machine by its lock where the share carries locks, and otherwise
// stays until a person says it is gone.
//
// A running copy keeps checking its guarantee (its own file in place and its own, the others'
// locks held on a share that carries them) from the thread that writes its heartbeat; every write
// under the installation passes writeAllowed, which lets it through only while the last check is
// younger than a lease and checks again first when it is not. Once the guarantee is lost every
// later write is refused and the user is told once.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vt::fs {

// What a file system does with the locks of several workstations.
enum class Locks {
    Local,      // a file system of this machine alone: a lock that can be taken proves its owner gone
    Carried,    // a share whose locks reach every workstation (NFS with its lock manager, NFS v4)
    NotCarried, // a share that keeps locks to the client that took them (FUSE, nobrl, nolock, SMB1 Unix)
    Refused,    // a share where SQLite cannot keep a database (SMB's mandatory byte-range locks)
};

// The file system a folder lies on, as statfs and the mount table report it.
struct FileSystemKind {
    QString name;                  // "ext4", "smb2", "cifs", "nfs", "fuse", "9p"...; "unknown" for others
    bool network = false;          // a file system whose files other machines may open at the same time
    bool known = false;            // statfs answered
    unsigned long long device = 0; // the folder's device (st_dev): two folders on one file system share it
    QString type;                  // the mount table's type ("nfs4", "cifs", "fuse.sshfs"...); empty if not found
    QString options;               // the mount's and its super block's options, comma-separated
    Locks locks = Locks::Local;
    QString why; // NotCarried, Refused: what of the mount says so, for the messages
    // A file system of this machine alone: a lock that can be taken there proves its owner is gone.
    bool local() const { return known && !network && !name.startsWith(QLatin1String("0x")); }
};
FileSystemKind fileSystemOf(const QString& folder);

// What a mount of type with options does with locks; network: statfs's account. The stricter of
// the two wins: a network file system that the table does not name keeps its locks to itself.
struct LockCarriage {
    Locks locks = Locks::Local;
    QString why;
};
LockCarriage locksOfMount(const QString& type, const QString& options, bool network);

// The kind of the installation folder, read when the installation is opened.
void keepInstallationFileSystem(const FileSystemKind& kind);
FileSystemKind installationFileSystem();

struct PresenceTiming {
    std::chrono::milliseconds heartbeat{1000}; // how often a copy rewrites its heartbeat and checks its guarantee
    std::chrono::milliseconds lease{1500};     // how long a check lets writes through
};

// Who this program is, written into its presence file: its name, and the process of the program
// it works under (the console under the main program that started it and waits for it), 0 for none.
void setPresenceProgram(const QString& program, long long underProcess = 0);

// What a presence file says of its copy.
struct PresenceIdentity {
    bool parsed = false; // written by this release; otherwise only host may be known
    QString host, user, machine, boot, program, started;
    long long process = 0, under = 0;
    unsigned long long processStart = 0, device = 0;
    bool refusing = false; // the copy lost its guarantee and writes nothing more
    QString folder;        // a record's: the folder the file was made in
};
PresenceIdentity parsePresence(const QByteArray& content);

// A copy of another workstation (or of this one through another mount) found at the start.
struct OtherCopy {
    QString file;         // its presence file, full path
    QString host;         // as its file says (the file name when it says nothing)
    QString user;         // empty when unknown
    QString started;      // when its program started, as its file says ("dd/MM/yyyy HH:mm:ss"), empty when unknown
    QString lastBeat;     // when its file last changed, as the share keeps it ("dd/MM/yyyy HH:mm:ss")
    bool running = false; // a process of this machine known to run: nobody can say it is gone
    QByteArray content;   // as read: forgetting it removes the file only while it still says this
};

struct PresenceCheck;

// This copy's presence file: an exclusive open-file-description lock on a file of its own in the
// folder, with a heartbeat rewritten by a thread of its own while it lives (flushed to the share,
// not on a local disk); the same thread checks the guarantee each heartbeat. Destroying it ends
// the thread at once and removes the file.
class Presence {
public:
    ~Presence();
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;
    const QString& path() const { return path_; }
    // Checks the guarantee now; false once it is lost (writes refused from then on).
    bool checkGuarantee();

private:
    friend PresenceCheck announcePresence(const QString&, const QString&, const PresenceTiming&);
    Presence() = default;
    void beat();
    void run();
    bool lookAround();
    QString folder_, shown_, path_, parentFile_;
    QString record_;        // this machine's record of making the file
    bool admitted_ = false; // the start went on with it
    PresenceTiming timing_;
    Locks locks_ = Locks::Local;
    int fd_ = -1;
    QByteArray identity_; // the file's lines but the heartbeat's
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread heart_;
    unsigned long long count_ = 0;
    std::mutex checking_;
    std::map<QString, QByteArray> taken_; // other copies' files whose lock this copy took at the last look
};

struct PresenceCheck {
    enum class Outcome {
        Carried,    // the locks cross workstations, or no other copy is running
        Others,     // another workstation's copy on a share that does not carry locks: see others
        NoLocks,    // the share refuses byte-range locks altogether
        Unreadable, // another copy's presence file cannot be opened, read or locked (or is no plain file)
        Unwritable, // the presence file could not be made
    };
    Outcome outcome = Outcome::Carried;
    QString detail;                     // what was found, for the message and the record
    QVector<OtherCopy> others;          // Others: the copies found
    std::unique_ptr<Presence> presence; // held while the program runs, when Carried
    // Only a person can say these copies are gone (none of them is known to run).
    bool confirmable() const;
};

// Announces this copy's presence in folder (its file appears locked and with its identity), then
// looks at every other copy's file once: a copy of this machine is judged by its process (gone
// from this boot: its file is removed at once), one of another machine by its lock where the
// share carries locks (takeable: removed), and otherwise reported (Others). shown names the
// installation in the messages of a running copy. On any outcome but Carried nothing of this copy
// is left in the folder. Also removes this host's half-made presence files of processes gone.
PresenceCheck announcePresence(const QString& folder, const QString& shown, const PresenceTiming& timing = {});

// A person said these copies are gone: their files are removed where they still say what was read,
// then, since a copy that still ran may write until its lease runs out (timing: the copies'), this
// waits that lease and a heartbeat and looks again. Returns the copies found running after all
// (their file changed, or is there again): empty when this copy may go on.
QVector<OtherCopy> forgetCopies(const QVector<OtherCopy>& copies, const PresenceTiming& timing = {});

// Where this machine records the presence files it makes (on a local disk, for every user of the
// machine); empty restores the default, /var/tmp/vantorel-presencias.
void setPresenceRecordFolder(const QString& folder);

// An open-file-description write lock on length bytes of fd from start (0: to the end), not waited
// for: false with errno set (EAGAIN or EACCES when another open holds it).
bool lockForWriting(int fd, long long start, long long length);

// The file name pattern of the presence files in their folder.
inline constexpr const char* PresenceSuffix = ".presencia";

// The message of a share that does not carry the locks: folder as shown, why as found. running:
// said to a copy that lost its guarantee while it ran (it is to be closed).
QString sharedFolderMessage(const QString& folder, const QString& why, bool running = false);
// The lead of that message alone (its first paragraph, ending in a blank line).
QString sharedFolderLead(const QString& folder, const QString& why);

// ---- The write gate ---------------------------------------------------------------------------

// Whether this copy may write under the installation now: true while no presence is held (the
// installer's first run, the tests) or while the guarantee's last check is younger than the lease,
// measured on the boot-time clock (a pause or a suspended laptop does not stop it); past the lease
// the guarantee is checked first. False for good once it is lost.
bool writeAllowed();

// The running copy's guarantee lost: from now on every write is refused with message (the first
// call's), and the user is told once, from the thread of the application's event loop.
void refuseWrites(const QString& message);
// Empty while writes may go on; otherwise the message every write is refused with.
QString writesRefused();
bool writesAreRefused(); // the same, without the message: cheap enough for every write

// After a save's commit returned: whether it can be vouched for. Where the share does not carry
// the locks, a pause inside the commit may have let another workstation in meanwhile, so the
// guarantee is checked again now, not by the lease; elsewhere the locks kept the others out.
bool saveVouched();
// What a save that cannot be vouched for fails with: the refusal, and to look at that document.
QString unvouchedSaveMessage();
// A session that starts again in the same process (the tests' fixtures).
void resetWriteRefusal();

} // namespace vt::fs

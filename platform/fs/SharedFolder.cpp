// Whether a folder shared by several workstations carries their locks, and which copies of the
// program work in it.

#include "platform/fs/SharedFolder.h"

#include "platform/msg/Messages.h"
#include "platform/msg/TellOnce.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace vt::fs {
namespace {

struct KnownFileSystem {
    unsigned long magic;
    const char* name;
    bool network;
};

// statfs's f_type of the file systems an office is likely to put the installation on.
constexpr KnownFileSystem kFileSystems[] = {
    {0xEF53, "ext4", false},      {0x58465342, "xfs", false},     {0x9123683E, "btrfs", false},
    {0x01021994, "tmpfs", false}, {0x794C7630, "overlay", false}, {0x2FC12FC1, "zfs", false},
    {0xF2F52010, "f2fs", false},  {0x4D44, "vfat", false},        {0x2011BAB0, "exfat", false},
    {0x5346544E, "ntfs", false},  {0x7366746E, "ntfs3", false},   {0x65735546, "fuse", true},
    {0xFE534D42, "smb2", true},   {0xFF534D42, "cifs", true},     {0x517B, "smb", true},
    {0x6969, "nfs", true},        {0x01021997, "9p", true},       {0x5346414F, "afs", true},
    {0x00C36400, "ceph", true},   {0x73757245, "coda", true},     {0x564C, "ncp", true},
    {0x7461636F, "ocfs2", true},  {0x01161970, "gfs2", true},     {0x0BD00BD0, "lustre", true},
    {0x786F4256, "vboxsf", true},
};

std::mutex keptLock;
FileSystemKind kept;

std::atomic<bool> refusing{false};
std::mutex refusalLock;
QString refusalMessage;

// The gate's view of the presence held: its last good check, on the boot-time clock.
std::mutex heldLock;
std::atomic<Presence*> heldPresence{nullptr};
std::atomic<long long> lastGoodNs{0};
std::atomic<long long> leaseNs{0};

std::mutex programLock;
QString programName;
long long programUnder = 0;

// Where locks do not cross, a save is vouched for by a fresh check once its commit returned.
std::atomic<bool> vouchEachSave{false};

std::mutex recordsLock;
QString recordsFolder; // empty: the default

constexpr int kPresenceSize = 1024; // fixed, so that a share caching a file's size still reads it whole

// statfs's account of a file system, when it is one of those above.
const KnownFileSystem* knownFileSystem(const struct statfs& fs)
{
    const auto magic = static_cast<unsigned long>(static_cast<unsigned int>(fs.f_type));
    const auto it = std::find_if(std::begin(kFileSystems), std::end(kFileSystems),
                                 [&](const KnownFileSystem& f) { return f.magic == magic; });
    return it == std::end(kFileSystems) ? nullptr : it;
}

long long bootNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool lockWhole(int fd) { return lockForWriting(fd, 0, 0); }

bool heldElsewhere(int error) { return error == EAGAIN || error == EACCES; }

// Why a file could not be used, in the messages' language.
QString reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("permiso denegado");
    case EISDIR: return QStringLiteral("es una carpeta");
    case ELOOP: return QStringLiteral("es un enlace");
    case ENOLCK: return QStringLiteral("la unidad no permite bloquearlo");
    case EIO: return QStringLiteral("error de lectura o escritura");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

QByteArray firstLineOf(const char* path)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine(200).trimmed();
}

// Read once: a program run as another workstation (a test's) sees its own in its namespaces.
const QString& machineId()
{
    static const QString id = [] {
        QByteArray m = firstLineOf("/etc/machine-id");
        if (m.isEmpty())
            m = firstLineOf("/var/lib/dbus/machine-id");
        return QString::fromLatin1(m);
    }();
    return id;
}

const QString& bootId()
{
    static const QString id = QString::fromLatin1(firstLineOf("/proc/sys/kernel/random/boot_id"));
    return id;
}

// The start time of a process of this boot (clock ticks after boot), 0 when it does not run: a
// process number taken again by another program has another start.
unsigned long long processStart(long long pid)
{
    if (pid <= 0)
        return 0;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0; // the 22nd field, after the name's
}

bool processRuns(long long pid, unsigned long long start) { return start != 0 && processStart(pid) == start; }

const QString& userName()
{
    static const QString name = [] {
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
        return qEnvironmentVariable("USER");
    }();
    return name;
}

// Whether the account uid is the user named name.
bool isUser(uid_t uid, const QString& name)
{
    if (uid == ::geteuid())
        return name == userName();
    const passwd* pw = ::getpwuid(uid);
    return pw && pw->pw_name && name == QString::fromLocal8Bit(pw->pw_name);
}

QString shownTime(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

struct Read {
    int error = 0; // ENOENT: the file is gone
    QByteArray content;
};

// Why what is open on fd is no file to read: a FIFO, a device or a folder (0 for a plain file).
int notAFile(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    return S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

// Opened without following a link and without blocking, and a plain file: whoever may write the
// folder may put anything under a name the start reads, and nothing there may hang it.
int openPlain(const QString& path, int flags)
{
    const int fd = ::open(encoded(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -errno;
    if (const int error = notAFile(fd); error != 0) {
        ::close(fd);
        return -error;
    }
    return fd;
}

// By a new open each time: on NFS and SMB only an open is sure to see what another client wrote
// and flushed (close-to-open consistency).
Read readFresh(const QString& path)
{
    const int fd = openPlain(path, O_RDONLY);
    if (fd < 0)
        return {-fd, {}};
    char buffer[kPresenceSize * 2];
    ssize_t n;
    do
        n = ::pread(fd, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
    const int error = n < 0 ? errno : 0;
    ::close(fd);
    return {error, n > 0 ? QByteArray(buffer, int(n)) : QByteArray()};
}

QString hostForName()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
            c = u'_';
    return host.isEmpty() ? QStringLiteral("estacion") : host.left(40);
}

QStringList presenceFiles(const QString& folder)
{
    // Folders and links too: anything in a presence file's place must be looked at.
    return QDir(folder).entryList({QStringLiteral("*") + QLatin1String(PresenceSuffix)},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Another copy's presence file opened for its lock, or why it cannot be.
struct Opened {
    int fd = -1;
    int error = 0; // ENOENT: gone meanwhile
    bool locked = false;
    bool lockRefused = false;
};

Opened openOther(const QString& path)
{
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0)
        return {-1, errno};
    if (!S_ISREG(st.st_mode))
        return {-1, S_ISDIR(st.st_mode) ? EISDIR : S_ISLNK(st.st_mode) ? ELOOP : EINVAL};
    const int fd = openPlain(path, O_RDWR); // it may have been replaced since
    if (fd < 0)
        return {-1, -fd};
    if (lockWhole(fd))
        return {fd, 0, true};
    const int error = errno;
    ::close(fd);
    if (heldElsewhere(error))
        return {};
    return {-1, error, false, true};
}

// Group and others may open and lock a presence file as the folder lets them write it: every user
// who can write the installation must be able to take another copy's lock.
mode_t presenceMode(const QString& folder)
{
    struct stat st {};
    if (::stat(encoded(folder).constData(), &st) != 0)
        return 0644;
    return 0600 | (st.st_mode & 0066);
}

constexpr const char* kDiscardedSuffix = ".borrada";

// Another copy's presence file taken away: renamed out of the pattern first, since a share may keep
// a file removed while another client holds it open under its name (SMB's pending delete) until that
// client closes it; then removed. What a share still keeps goes at a later start.
void discard(const QString& path)
{
    const QFileInfo info(path);
    const QString away = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                         + QString::number(QRandomGenerator::global()->generate(), 16)
                         + QLatin1String(kDiscardedSuffix);
    if (::rename(encoded(path).constData(), encoded(away).constData()) == 0)
        ::unlink(encoded(away).constData());
    else
        ::unlink(encoded(path).constData());
}

// Closed before the removal: a share renames a file removed while open (.nfs…, .fuse_hidden…)
// until it closes.
void removeOpened(int fd, const QString& path)
{
    if (fd >= 0)
        ::close(fd);
    discard(path);
}

// A path still names the file open on fd: a new open of it finds that very file. A new open, since
// a share may answer a name from its cache, or keep a file another client removed under its name.
bool stillNamed(int fd, const QString& path)
{
    struct stat mine {
    }, there{};
    if (::fstat(fd, &mine) != 0)
        return false;
    const int fresh = openPlain(path, O_RDONLY);
    if (fresh < 0) {
        // A share that gives every file to its own account may not let this user open a file it
        // made: the name's own account of it then says.
        return (fresh == -EACCES || fresh == -EPERM) && ::lstat(encoded(path).constData(), &there) == 0
               && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
    }
    const bool same = ::fstat(fresh, &there) == 0 && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
    ::close(fresh);
    return same;
}

// ---- This machine's own account of the presence files it made ----------------------------------
//
// Machines made from one disk image, or virtual machines cloned after their first boot, share the
// machine id, the host name and whatever the image holds, so nothing a file says of its maker can
// tell this machine's leftover from a clone's running copy. What can is this machine's own record
// of making it: one small file per presence file, made before it and on a local disk, which no
// other machine has for a file made after the image was taken.

QString recordFolder()
{
    const std::lock_guard guard(recordsLock);
    return recordsFolder.isEmpty() ? QStringLiteral("/var/tmp/vantorel-presencias") : recordsFolder;
}

bool onLocalDisk(const QString& path)
{
    struct statfs fs {};
    if (::statfs(encoded(path).constData(), &fs) != 0)
        return false;
    const KnownFileSystem* known = knownFileSystem(fs);
    return known && !known->network;
}

// The record folder, made for every user of the machine (as /tmp is); empty when there is none on
// a local disk: then no file is taken for this machine's own.
QString usableRecordFolder()
{
    const QString folder = recordFolder();
    const QByteArray name = encoded(folder);
    if (::mkdir(name.constData(), 01777) == 0)
        ::chmod(name.constData(), 01777); // past the process's file mode mask
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !onLocalDisk(folder))
        return {};
    return folder;
}

// A presence file's name without its suffix or its making name's dot and suffix: what its record is named by.
QString baseOf(const QString& name)
{
    if (name.endsWith(QLatin1String(PresenceSuffix)))
        return name.left(name.size() - qsizetype(std::strlen(PresenceSuffix)));
    if (name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".nueva")))
        return name.mid(1, name.size() - 7);
    return {};
}

// Records are named "<folder key>.<base>": the key tells a folder's own from those of others.
QString folderKey(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
}

// The copy a presence file or a record says made it.
bool sameCopy(const PresenceIdentity& a, const PresenceIdentity& b)
{
    return a.parsed && b.parsed && a.host == b.host && a.user == b.user && a.machine == b.machine && a.boot == b.boot
           && a.program == b.program && a.started == b.started && a.process == b.process && a.under == b.under
           && a.processStart == b.processStart && a.device == b.device;
}

// The records, by the base of the presence file each names (this folder's own first; another
// key is another folder, or this one through another mount). The folder is every user's: a name is
// only where to look, what a record says is believed once it is read (madeHere).
struct Records {
    QString folder;                    // empty: no record can be kept or read
    QString key;                       // the installation folder's
    std::map<QString, QString> byBase; // base -> record file name
    const QString* find(const QString& base) const
    {
        const auto it = byBase.find(base);
        return it == byBase.end() ? nullptr : &it->second;
    }
};

// The process a presence file's base names ("<host>.<pid>.<random>"), 0 when none.
long long processOfBase(const QString& base)
{
    const QStringList parts = base.split(QLatin1Char('.'));
    return parts.size() == 3 ? parts.at(1).toLongLong() : 0;
}

Records listRecords(const QString& installation)
{
    Records r;
    r.folder = usableRecordFolder();
    if (r.folder.isEmpty())
        return r;
    r.key = folderKey(installation);
    DIR* dir = ::opendir(encoded(r.folder).constData());
    if (!dir)
        return r;
    const QString mine = r.key + QLatin1Char('.'), writing = QLatin1Char('.') + mine;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)
            continue; // a link, a FIFO, a folder: nobody's record
        const QString name = QFile::decodeName(e->d_name);
        if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot > 0 && dot + 1 < name.size()) {
            QString& kept = r.byBase[name.mid(dot + 1)];
            if (kept.isEmpty() || name.startsWith(mine))
                kept = name;
        } else if (name.startsWith(writing)) {
            // A record its copy was killed while writing: the copy never made its presence file.
            const QString path = r.folder + QLatin1Char('/') + name;
            struct stat st {};
            const long long pid = processOfBase(name.mid(writing.size()));
            if (::lstat(encoded(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                && pid > 0 && processStart(pid) == 0)
                ::unlink(encoded(path).constData());
        }
    }
    ::closedir(dir);
    return r;
}

// A record as read: believed only when it is a plain file owned by the user it names, and whole.
struct RecordRead {
    bool believed = false;
    bool own = false; // a plain file of this process's user
    PresenceIdentity id;
};

// Opened without following a link and without blocking: anyone may put anything in the folder,
// and a FIFO there must not hang the start.
RecordRead readRecord(const QString& path)
{
    RecordRead r;
    const int fd = openPlain(path, O_RDONLY);
    if (fd < 0)
        return r;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return r;
    }
    char buffer[kPresenceSize * 2];
    ssize_t n;
    do
        n = ::pread(fd, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    r.own = st.st_uid == ::geteuid();
    if (n <= 0)
        return r; // empty (a power cut after an earlier release wrote it) or unreadable: no record
    r.id = parsePresence(QByteArray(buffer, int(n)));
    r.believed = r.id.parsed && isUser(st.st_uid, r.id.user);
    return r;
}

// What this machine recorded of a file it made: its identity as the file says it.
struct Made {
    bool found = false;
    QString record; // full path
    PresenceIdentity id;
};

// The record of the presence file name, when it is believed. seen: what that file holds when it
// could be read (empty otherwise): a record that names another copy is not its record, and beside
// a file that tells no copy (unreadable, or empty) only this user's own records are believed. A
// record of another key is believed where its folder has that key and holds that very file: this
// folder through another mount.
Made madeHere(const Records& records, const QString& name, const QByteArray& seen)
{
    const QString* recordName = records.find(baseOf(name));
    if (!recordName)
        return {};
    const QString path = records.folder + QLatin1Char('/') + *recordName;
    RecordRead read = readRecord(path);
    if (!read.believed || (seen.isEmpty() ? !read.own : !sameCopy(read.id, parsePresence(seen))))
        return {};
    if (!recordName->startsWith(records.key + QLatin1Char('.'))) {
        if (read.id.folder.isEmpty() || !recordName->startsWith(folderKey(read.id.folder) + QLatin1Char('.')))
            return {};
        const Read there = readFresh(read.id.folder + QLatin1Char('/') + name);
        if (there.error != 0 || !sameCopy(read.id, parsePresence(there.content)))
            return {};
    }
    return {true, path, std::move(read.id)};
}

// A copy of this machine runs while its process of this boot does.
bool madeCopyRuns(const PresenceIdentity& id)
{
    return id.boot == bootId() && processRuns(id.process, id.processStart);
}

// This machine's presence files that a copy killed while making them left under their making name
// (".<base>.nueva"), judged by their record and by their lock; another machine's are its own to
// remove. And discarded files a share kept.
void removeHalfMade(const QString& folder, const Records& records)
{
    for (const QString& name : QDir(folder).entryList({QStringLiteral(".*") + QLatin1String(kDiscardedSuffix)},
                                                      QDir::Files | QDir::Hidden | QDir::System))
        ::unlink(encoded(folder + QLatin1Char('/') + name).constData()); // kept by a share while it was open

    if (records.byBase.empty())
        return;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral(".*.nueva")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!records.find(baseOf(name)))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const Read seen = readFresh(path); // empty when killed before its first heartbeat
        const Made made = madeHere(records, name, seen.error == 0 ? seen.content : QByteArray());
        if (!made.found || madeCopyRuns(made.id))
            continue;
        const Opened opened = openOther(path);
        if (!opened.locked)
            continue; // gone, its lock held by another open (a copy at work), or not to be opened
        removeOpened(opened.fd, path);
        ::unlink(encoded(made.record).constData());
    }
}

QString unescapedMountPath(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            out.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            out.append(field[i]);
        }
    }
    return QString::fromLocal8Bit(out);
}

// The mount of folder in the kernel's table: the entry of its device whose mount point holds it.
void readMount(const QString& folder, unsigned long long device, FileSystemKind& kind)
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString where = QFileInfo(folder).canonicalFilePath();
    const QByteArray wanted = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    qsizetype best = -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 6 || dash < 6 || fields.size() < dash + 4 || fields.at(2) != wanted)
            continue;
        const QString point = unescapedMountPath(fields.at(4));
        const bool holds = where == point || where.startsWith(point.endsWith(u'/') ? point : point + u'/');
        const qsizetype rank = holds ? point.size() : 0;
        if (rank < best)
            continue;
        best = rank;
        kind.type = QString::fromLocal8Bit(fields.at(dash + 1));
        kind.options = QString::fromLocal8Bit(fields.at(5) + ',' + fields.at(dash + 3));
    }
}

QByteArray presenceLine(const char* key, const QString& value)
{
    QString clean = value;
    clean.replace(u'\n', u' ');
    return QByteArray(key) + '=' + clean.toUtf8() + '\n';
}

} // namespace

bool lockForWriting(int fd, long long start, long long length)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(start);
    fl.l_len = off_t(length);
    int rc;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &fl);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

LockCarriage locksOfMount(const QString& type, const QString& options, bool network)
{
    const QStringList opts = options.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto has = [&](const char* o) { return opts.contains(QLatin1String(o)); };
    const auto value = [&](const char* key) {
        const QString prefix = QLatin1String(key) + QLatin1Char('=');
        for (const QString& o : opts)
            if (o.startsWith(prefix))
                return o.mid(prefix.size());
        return QString();
    };
    if (type.startsWith(QLatin1String("fuse")))
        return {Locks::NotCarried,
                QStringLiteral("la unidad es un sistema de archivos FUSE (%1), que deja los bloqueos en cada estación")
                    .arg(type)};
    if (type == QLatin1String("nfs") || type == QLatin1String("nfs4")) {
        const QString localLock = value("local_lock");
        if (has("nolock") || localLock == QLatin1String("all") || localLock == QLatin1String("posix"))
            return {Locks::NotCarried, QStringLiteral("la unidad NFS está montada sin bloqueos (nolock)")};
        return {Locks::Carried, {}};
    }
    if (type == QLatin1String("cifs") || type == QLatin1String("smb3") || type == QLatin1String("smbfs")) {
        const QString vers = value("vers");
        if (has("nobrl"))
            return {Locks::NotCarried,
                    QStringLiteral("la unidad SMB está montada sin bloqueos de rangos de bytes (nobrl)")};
        if (vers.startsWith(QLatin1Char('1')) && (has("unix") || has("posix")))
            return {Locks::NotCarried,
                    QStringLiteral("la unidad SMB1 con las extensiones Unix deja los bloqueos en cada estación")};
        return {Locks::Refused,
                QStringLiteral("la base de datos no puede tomar su bloqueo de escritura en ella (unidad SMB %1 con "
                               "bloqueos de rangos de bytes obligatorios)")
                    .arg(vers.isEmpty() ? type : vers)};
    }
    if (network)
        return {Locks::NotCarried,
                QStringLiteral("la unidad (%1) no asegura que los bloqueos lleguen a las otras estaciones")
                    .arg(type.isEmpty() ? QStringLiteral("de tipo desconocido") : type)};
    return {Locks::Local, {}};
}

FileSystemKind fileSystemOf(const QString& folder)
{
    FileSystemKind kind;
    kind.name = QStringLiteral("unknown");
    struct statfs fs {};
    if (::statfs(encoded(folder).constData(), &fs) != 0) {
        kind.locks = Locks::NotCarried;
        kind.why = QStringLiteral("no se puede saber qué unidad es (%1)").arg(reason(errno));
        return kind;
    }
    kind.known = true;
    const auto magic = static_cast<unsigned long>(static_cast<unsigned int>(fs.f_type));
    kind.name = QStringLiteral("0x%1").arg(magic, 0, 16);
    const KnownFileSystem* known = knownFileSystem(fs);
    const bool named = known != nullptr;
    if (known) {
        kind.name = QLatin1String(known->name);
        kind.network = known->network;
    }
    struct stat st {};
    if (::stat(encoded(folder).constData(), &st) == 0) {
        kind.device = st.st_dev;
        readMount(folder, st.st_dev, kind);
    }
    // A file system this table does not name is taken as a share: the stricter reading.
    const LockCarriage carriage = locksOfMount(kind.type, kind.options, kind.network || !named);
    kind.locks = carriage.locks;
    kind.why = carriage.why;
    return kind;
}

void keepInstallationFileSystem(const FileSystemKind& kind)
{
    const std::lock_guard guard(keptLock);
    kept = kind;
}

FileSystemKind installationFileSystem()
{
    const std::lock_guard guard(keptLock);
    return kept;
}

void setPresenceProgram(const QString& program, long long underProcess)
{
    const std::lock_guard guard(programLock);
    programName = program;
    programUnder = underProcess;
}

PresenceIdentity parsePresence(const QByteArray& content)
{
    PresenceIdentity id;
    std::map<QByteArray, QString> values;
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("latido=")) { // the heartbeat's line: pairs apart
            for (const QByteArray& part : trimmed.split(' '))
                if (const qsizetype eq = part.indexOf('='); eq > 0)
                    values[part.left(eq)] = QString::fromUtf8(part.mid(eq + 1));
        } else if (const qsizetype eq = trimmed.indexOf('='); eq > 0 && !trimmed.left(eq).contains(' ')) {
            values[trimmed.left(eq)] = QString::fromUtf8(trimmed.mid(eq + 1));
        }
    }
    const auto get = [&](const char* key) {
        const auto it = values.find(QByteArray(key));
        return it == values.end() ? QString() : it->second;
    };
    id.parsed = values.count("maquina") && values.count("proceso");
    if (!id.parsed) {
        // An earlier release's heartbeat: "<host> <process> <count> <time>".
        const QList<QByteArray> parts = content.simplified().split(' ');
        id.host = parts.isEmpty() ? QString() : QString::fromUtf8(parts.first());
        return id;
    }
    id.host = get("estacion");
    id.user = get("usuario");
    id.machine = get("maquina");
    id.boot = get("arranque");
    id.program = get("programa");
    id.started = get("iniciado");
    id.process = get("proceso").toLongLong();
    id.under = get("bajo").toLongLong();
    id.processStart = get("inicio_proceso").toULongLong();
    id.device = get("dispositivo").toULongLong();
    id.folder = get("carpeta");
    id.refusing = get("estado") == QLatin1String("rechaza");
    return id;
}

void setPresenceRecordFolder(const QString& folder)
{
    const std::lock_guard guard(recordsLock);
    recordsFolder = folder;
}

bool PresenceCheck::confirmable() const
{
    return !others.isEmpty()
           && std::none_of(others.begin(), others.end(), [](const OtherCopy& o) { return o.running; });
}

Presence::~Presence()
{
    {
        const std::lock_guard guard(heldLock);
        Presence* self = this;
        if (heldPresence.compare_exchange_strong(self, nullptr))
            vouchEachSave.store(false);
    }
    {
        const std::lock_guard guard(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (heart_.joinable())
        heart_.join();
    if (fd_ >= 0) {
        // A refused start removes its file by the name it made it under, whatever the share lets it
        // open now; a running copy's file put in its place is not this copy's to remove.
        const bool own = !admitted_ || stillNamed(fd_, path_);
        ::close(fd_);
        if (own)
            ::unlink(encoded(path_).constData());
    }
    if (!record_.isEmpty())
        ::unlink(encoded(record_).constData());
}

void Presence::beat()
{
    ++count_;
    QByteArray block =
        identity_ + presenceLine("estado", writesAreRefused() ? QStringLiteral("rechaza") : QStringLiteral("activo"))
        + "latido=" + QByteArray::number(count_)
        + " hora=" + QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    block = block.left(kPresenceSize - 1);
    block.append(QByteArray(kPresenceSize - 1 - block.size(), ' '));
    block.append('\n');
    // On a share, flushed before the next: an NFS client without a lock manager would otherwise keep
    // it in its cache for seconds. Nothing on a local disk reads it but people.
    if (::pwrite(fd_, block.constData(), size_t(block.size()), 0) == ssize_t(block.size()) && locks_ != Locks::Local)
        ::fdatasync(fd_);
}

void Presence::run()
{
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now() + timing_.heartbeat;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, next, [this] { return stop_; })) {
        lock.unlock();
        beat();
        checkGuarantee();
        next = std::max(next + timing_.heartbeat, Clock::now());
        lock.lock();
    }
}

bool Presence::checkGuarantee()
{
    const long long started = bootNs();
    const std::lock_guard guard(checking_);
    if (!lookAround())
        return false;
    long long last = lastGoodNs.load();
    while (last < started && !lastGoodNs.compare_exchange_weak(last, started)) {
    }
    return true;
}

bool Presence::lookAround()
{
    if (writesAreRefused())
        return false;
    const QString name = QFileInfo(path_).fileName();
    if (!stillNamed(fd_, path_)) {
        struct stat there {};
        const bool gone = ::stat(encoded(path_).constData(), &there) != 0;
        refuseWrites(sharedFolderMessage(
            shown_,
            (gone ? QStringLiteral("el archivo de presencia %1 de esta estación de trabajo ya no está en ella")
                  : QStringLiteral("el archivo de presencia %1 de esta estación de trabajo fue reemplazado por otro"))
                .arg(name),
            true));
        return false;
    }
    if (!parentFile_.isEmpty()) {
        // Working under another program: what it may no longer write, this one may not either.
        const Read parent = readFresh(parentFile_);
        const PresenceIdentity id = parsePresence(parent.content);
        if (parent.error == ENOENT || (parent.error == 0 && id.refusing)) {
            refuseWrites(
                sharedFolderMessage(shown_,
                                    QStringLiteral("el programa que abrió este (%1) ya no puede guardar en ella")
                                        .arg(QFileInfo(parentFile_).fileName()),
                                    true));
            return false;
        }
    }
    if (locks_ != Locks::Carried)
        return true; // on a local disk the locks cannot stop crossing; elsewhere nothing rests on them
    std::map<QString, QByteArray> taken;
    for (const QString& other : presenceFiles(folder_)) {
        if (other == name)
            continue;
        const QString path = folder_ + QLatin1Char('/') + other;
        const Opened opened = openOther(path);
        if (!opened.locked)
            continue; // held by its owner, or nothing this copy can look at: the start judged those
        const Read seen = readFresh(path);
        ::close(opened.fd);
        if (seen.error != 0)
            continue;
        // Its lock taken twice running while its heartbeat moved on: the locks no longer cross.
        if (const auto before = taken_.find(path); before != taken_.end() && before->second != seen.content) {
            const PresenceIdentity id = parsePresence(seen.content);
            taken_.clear();
            refuseWrites(sharedFolderMessage(
                shown_,
                QStringLiteral("otra estación de trabajo (%1) la está usando y su bloqueo ya no llega a esta estación")
                    .arg(id.host.isEmpty() ? other : id.host),
                true));
            return false;
        }
        taken[path] = seen.content;
    }
    taken_ = std::move(taken);
    return true;
}

namespace {

PresenceCheck turnedAway(PresenceCheck check, PresenceCheck::Outcome outcome, const QString& detail)
{
    check.presence.reset();
    check.outcome = outcome;
    check.detail = detail;
    return check;
}

QString unreadable(const QString& path, const char* what, int error)
{
    return QStringLiteral("no se puede %1 el archivo de presencia %2 de otra estación de trabajo (%3)")
        .arg(QLatin1String(what), QFileInfo(path).fileName(), reason(error));
}

OtherCopy describe(const QString& path, const PresenceIdentity& id, const QByteArray& content, bool running)
{
    OtherCopy copy;
    copy.file = path;
    copy.host = id.host.isEmpty() ? QFileInfo(path).fileName() : id.host;
    copy.user = id.user;
    copy.started = id.started;
    copy.lastBeat = shownTime(QFileInfo(path).lastModified());
    copy.running = running;
    copy.content = content;
    return copy;
}

} // namespace

PresenceCheck announcePresence(const QString& folder, const QString& shown, const PresenceTiming& timing)
{
    PresenceCheck check;
    auto presence = std::unique_ptr<Presence>(new Presence);
    const FileSystemKind kind = fileSystemOf(folder);
    presence->folder_ = folder;
    presence->shown_ = shown;
    presence->timing_ = timing;
    presence->locks_ = kind.locks;
    const Records records = listRecords(folder);
    removeHalfMade(folder, records);

    QString program;
    long long under = 0;
    {
        const std::lock_guard guard(programLock);
        program = programName.isEmpty() ? QCoreApplication::applicationName() : programName;
        under = programUnder;
    }
    presence->identity_ = QByteArray("Vantorel: archivo de presencia de un programa que usa esta carpeta\n")
                          + presenceLine("estacion", QSysInfo::machineHostName()) + presenceLine("usuario", userName())
                          + presenceLine("maquina", machineId()) + presenceLine("arranque", bootId())
                          + presenceLine("proceso", QString::number(::getpid()))
                          + presenceLine("inicio_proceso", QString::number(processStart(::getpid())))
                          + presenceLine("programa", program) + presenceLine("bajo", QString::number(under))
                          + presenceLine("iniciado", shownTime(QDateTime::currentDateTime()))
                          + presenceLine("dispositivo", QString::number(kind.device));

    const QString base = hostForName() + QLatin1Char('.') + QString::number(::getpid()) + QLatin1Char('.')
                         + QString::number(QRandomGenerator::global()->generate(), 16);
    presence->path_ = folder + QLatin1Char('/') + base + QLatin1String(PresenceSuffix);
    // Recorded before the file exists, and whole under its name (written under another, flushed,
    // renamed): a file of this copy's is never found without its record, nor beside a part of one.
    if (!records.folder.isEmpty()) {
        const QString name = records.key + QLatin1Char('.') + base;
        const QString record = records.folder + QLatin1Char('/') + name,
                      writing = records.folder + QStringLiteral("/.") + name;
        const int rfd =
            ::open(encoded(writing).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (rfd >= 0) {
            const QByteArray text = presence->identity_ + presenceLine("carpeta", folder);
            const bool whole =
                ::write(rfd, text.constData(), size_t(text.size())) == ssize_t(text.size()) && ::fsync(rfd) == 0;
            ::close(rfd);
            if (whole && ::rename(encoded(writing).constData(), encoded(record).constData()) == 0)
                presence->record_ = record;
            else
                ::unlink(encoded(writing).constData());
        }
    }
    // Made under another name and renamed once locked and with its first heartbeat: no other copy
    // ever sees it unlocked or empty.
    const QString making = folder + QStringLiteral("/.") + base + QStringLiteral(".nueva");
    const int fd = ::open(encoded(making).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return turnedAway(std::move(check), PresenceCheck::Outcome::Unwritable, reason(errno));
    ::fchmod(fd, presenceMode(folder)); // a share without modes refuses it; its own rules hold there
    if (!lockWhole(fd)) {
        const int error = errno;
        removeOpened(fd, making);
        return turnedAway(std::move(check), PresenceCheck::Outcome::NoLocks,
                          QString::fromLocal8Bit(std::strerror(error)));
    }
    presence->fd_ = fd;
    presence->beat();
    if (::rename(encoded(making).constData(), encoded(presence->path_).constData()) != 0) {
        const int error = errno;
        presence->fd_ = -1;
        removeOpened(fd, making);
        return turnedAway(std::move(check), PresenceCheck::Outcome::Unwritable, reason(error));
    }
    check.presence = std::move(presence);

    const bool locksDecide = kind.locks == Locks::Local || kind.locks == Locks::Carried;
    const QString own = QFileInfo(check.presence->path_).fileName();
    // A running copy of this machine: it works beside this one on the same mount or where the locks
    // cross; through another mount of a share that keeps locks apart, it is reported.
    const auto runningHere = [&](const QString& path, const PresenceIdentity& id) {
        if (under != 0 && id.process == under)
            check.presence->parentFile_ = path;
        if (id.device != kind.device && !locksDecide)
            check.others.push_back(describe(path, id, {}, true));
    };
    QSet<QString> present;
    for (const QString& name : presenceFiles(folder)) {
        present.insert(baseOf(name));
        if (name == own)
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const Made made = records.find(baseOf(name)) ? madeHere(records, name, readFresh(path).content) : Made{};
        if (made.found) {
            // This machine made it: its process says whether it runs, and a lock another open holds
            // keeps it whatever the process says.
            if (madeCopyRuns(made.id)) {
                runningHere(path, made.id);
                continue;
            }
            const Opened opened = openOther(path);
            if (opened.error == ENOENT) {
                ::unlink(encoded(made.record).constData());
                continue;
            }
            if (opened.fd < 0 && opened.error == 0) {
                runningHere(path, made.id);
                continue;
            }
            removeOpened(opened.locked ? opened.fd : -1, path); // unopenable too: it is this machine's own
            ::unlink(encoded(made.record).constData());
            continue;
        }
        const Opened opened = openOther(path);
        if (opened.error == ENOENT)
            continue;
        if (!opened.locked && opened.error != 0)
            return turnedAway(std::move(check), PresenceCheck::Outcome::Unreadable,
                              unreadable(path, opened.lockRefused ? "bloquear" : "leer", opened.error));
        const Read first = readFresh(path);
        if (first.error == ENOENT) {
            if (opened.locked)
                ::close(opened.fd);
            continue;
        }
        if (first.error != 0) {
            if (opened.locked)
                ::close(opened.fd);
            return turnedAway(std::move(check), PresenceCheck::Outcome::Unreadable,
                              unreadable(path, "leer", first.error));
        }
        const PresenceIdentity id = parsePresence(first.content);
        // No record of it here: only a process of this very boot, running as the file says, makes it
        // this machine's (a clone boots with a boot id of its own); anything else is another
        // workstation's, whatever machine id it names.
        if (id.parsed && !machineId().isEmpty() && id.machine == machineId() && id.boot == bootId()
            && processRuns(id.process, id.processStart)) {
            if (opened.locked)
                ::close(opened.fd);
            runningHere(path, id);
            continue;
        }
        if (locksDecide) {
            if (opened.locked) {
                removeOpened(opened.fd, path); // a lock that crosses could be taken: its owner is gone
                present.remove(baseOf(name));  // with whatever record it left
            }
            continue;
        }
        if (opened.locked)
            ::close(opened.fd);
        check.others.push_back(describe(path, id, first.content, false));
    }
    // This folder's records of files that are gone (a person let them go at another workstation),
    // and this user's records that say nothing.
    for (const auto& [made, record] : records.byBase) {
        if (!record.startsWith(records.key + QLatin1Char('.')) || present.contains(made))
            continue;
        const QString path = records.folder + QLatin1Char('/') + record;
        const RecordRead read = readRecord(path);
        if (read.believed ? !madeCopyRuns(read.id)
                                && !QFileInfo::exists(folder + QStringLiteral("/.") + made + QStringLiteral(".nueva"))
                          : read.own && !read.id.parsed)
            ::unlink(encoded(path).constData());
    }
    if (!check.others.isEmpty()) {
        QStringList names;
        for (const OtherCopy& o : check.others)
            names << o.host;
        return turnedAway(std::move(check), PresenceCheck::Outcome::Others, names.join(QStringLiteral(", ")));
    }
    {
        const std::lock_guard guard(heldLock);
        leaseNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(timing.lease).count());
        lastGoodNs.store(bootNs());
        vouchEachSave.store(kind.locks == Locks::NotCarried);
        check.presence->admitted_ = true;
        heldPresence.store(check.presence.get());
    }
    check.presence->heart_ = std::thread(&Presence::run, check.presence.get());
    return check;
}

QVector<OtherCopy> forgetCopies(const QVector<OtherCopy>& copies, const PresenceTiming& timing)
{
    QVector<OtherCopy> running, forgotten;
    for (const OtherCopy& copy : copies) {
        const Read now = readFresh(copy.file);
        // A file that changed since it was shown is not the one the person spoke of; a paused copy's
        // heartbeat changes nothing, a running one's everything.
        if (now.error == ENOENT)
            continue;
        if (now.error == 0 && now.content == copy.content) {
            discard(copy.file);
            forgotten << copy;
        } else {
            running << copy;
        }
    }
    if (!running.isEmpty() || forgotten.isEmpty())
        return running;
    // A copy that still ran writes until its lease runs out, and its next check finds its file
    // gone: nothing is written here before both have passed. Then its file must still be gone.
    std::this_thread::sleep_for(timing.lease + timing.heartbeat);
    for (const OtherCopy& copy : forgotten)
        if (readFresh(copy.file).error != ENOENT)
            running << copy;
    return running;
}

QString sharedFolderLead(const QString& folder, const QString& why)
{
    return QStringLiteral("La carpeta %1 está en una unidad compartida que no respeta los bloqueos entre "
                          "estaciones de trabajo; %2. Si dos estaciones trabajaran a la vez, los datos "
                          "que una guarda podrían perderse sin aviso.\n\n")
        .arg(QDir::toNativeSeparators(folder), why);
}

QString sharedFolderMessage(const QString& folder, const QString& why, bool running)
{
    const QString advice = QStringLiteral("Instálelo en un disco local, o en una carpeta compartida que transmita los "
                                          "bloqueos de archivos entre las estaciones.");
    return sharedFolderLead(folder, why)
           + (running ? QStringLiteral("El programa ya no guardará nada más: ciérrelo. ")
                      : QStringLiteral("El programa se cerrará sin escribir nada. "))
           + advice;
}

namespace {

// The held presence's guarantee, checked now.
bool checkHeldNow()
{
    const std::lock_guard guard(heldLock);
    Presence* held = heldPresence.load();
    return held ? held->checkGuarantee() : !refusing.load();
}

} // namespace

bool writeAllowed()
{
    if (refusing.load(std::memory_order_relaxed))
        return false;
    if (!heldPresence.load(std::memory_order_acquire))
        return true;
    if (bootNs() - lastGoodNs.load(std::memory_order_relaxed) < leaseNs.load(std::memory_order_relaxed))
        return true;
    return checkHeldNow();
}

void refuseWrites(const QString& message)
{
    {
        const std::lock_guard guard(refusalLock);
        if (refusing.load())
            return;
        refusalMessage = message;
        refusing.store(true);
    }
    msg::tellOnce(message); // every later box that carries it says nothing new
    // Said from the event loop's thread: the heartbeat thread must not show anything.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [] {
                const QString text = writesRefused();
                if (text.isEmpty())
                    return;
                msg::beep();
                msg::MsgBox(text, msg::Buttons::Ok, msg::Icon::Critical);
            },
            Qt::QueuedConnection);
}

QString writesRefused()
{
    if (!refusing.load())
        return {};
    const std::lock_guard guard(refusalLock);
    return refusalMessage;
}

bool writesAreRefused() { return refusing.load(); }

bool saveVouched()
{
    if (refusing.load(std::memory_order_relaxed))
        return false;
    if (!vouchEachSave.load(std::memory_order_relaxed) || !heldPresence.load(std::memory_order_acquire))
        return true;
    return checkHeldNow();
}

QString unvouchedSaveMessage()
{
    return writesRefused()
           + QStringLiteral(
               "\n\nNo se puede asegurar que lo último que se guardó haya quedado en la carpeta: revise ese "
               "documento cuando vuelva a abrir el programa.");
}

void resetWriteRefusal()
{
    const std::lock_guard guard(refusalLock);
    refusing.store(false);
    refusalMessage.clear();
    msg::tellOnce({});
}

} // namespace vt::fs

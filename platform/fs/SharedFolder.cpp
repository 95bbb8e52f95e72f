// Whether a folder shared by several workstations carries their locks.

#include "platform/fs/SharedFolder.h"

#include "platform/msg/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/vfs.h>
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

// A heartbeat line of fixed length, so that a share that keeps a file's size a while in its cache
// still reads the whole line. The time is there for people reading the file: nothing judges by it.
QByteArray heartbeatLine(unsigned long long count)
{
    QByteArray line = QStringLiteral("%1 %2 %3 %4")
                          .arg(QSysInfo::machineHostName())
                          .arg(::getpid())
                          .arg(count)
                          .arg(QDateTime::currentMSecsSinceEpoch())
                          .toUtf8()
                          .left(127);
    line.append(QByteArray(127 - line.size(), ' '));
    line.append('\n');
    return line;
}

struct Read {
    int error = 0; // ENOENT: the file is gone
    QByteArray content;
};

// By a new open each time: on NFS and SMB only an open is sure to see what another client wrote
// and flushed (close-to-open consistency).
Read readFresh(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {errno, {}};
    char buffer[256];
    ssize_t n;
    do
        n = ::pread(fd, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
    const int error = n < 0 ? errno : 0;
    ::close(fd);
    return {error, n > 0 ? QByteArray(buffer, int(n)) : QByteArray()};
}

QString hostOf(const QByteArray& line, const QString& path)
{
    const QList<QByteArray> parts = line.simplified().split(' ');
    const QString host = parts.isEmpty() ? QString() : QString::fromUtf8(parts.first());
    return host.isEmpty() ? QFileInfo(path).fileName() : host;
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
    const int fd = ::open(encoded(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {-1, errno};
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

bool sameFile(int fd, const QString& path)
{
    struct stat mine {
    }, there{};
    return ::fstat(fd, &mine) == 0 && ::stat(encoded(path).constData(), &there) == 0 && mine.st_dev == there.st_dev
           && mine.st_ino == there.st_ino;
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

FileSystemKind fileSystemOf(const QString& folder)
{
    FileSystemKind kind;
    kind.name = QStringLiteral("unknown");
    struct statfs fs {};
    if (::statfs(encoded(folder).constData(), &fs) != 0)
        return kind;
    kind.known = true;
    const auto magic = static_cast<unsigned long>(static_cast<unsigned int>(fs.f_type));
    kind.name = QStringLiteral("0x%1").arg(magic, 0, 16);
    for (const KnownFileSystem& f : kFileSystems) {
        if (f.magic == magic) {
            kind.name = QLatin1String(f.name);
            kind.network = f.network;
            break;
        }
    }
    struct stat st {};
    if (::stat(encoded(folder).constData(), &st) == 0)
        kind.device = st.st_dev;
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

Presence::~Presence()
{
    {
        const std::lock_guard guard(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (heart_.joinable())
        heart_.join();
    for (auto& [path, w] : watched_)
        ::close(w.fd);
    if (fd_ >= 0) {
        const bool own = sameFile(fd_, path_); // a file put in its place is not this copy's to remove
        // Closed first: a share renames a file removed while open (.nfs…, .fuse_hidden…) until it closes.
        ::close(fd_);
        if (own)
            ::unlink(encoded(path_).constData());
    }
}

void Presence::beat()
{
    const QByteArray line = heartbeatLine(++count_);
    // Flushed before the next: an NFS client without a lock manager would otherwise keep it in its
    // cache for seconds, and the other workstations would see a live copy stand still.
    if (::pwrite(fd_, line.constData(), size_t(line.size()), 0) == ssize_t(line.size()))
        ::fdatasync(fd_);
}

void Presence::run()
{
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now() + timing_.heartbeat;
    auto look = Clock::now() + timing_.lookAgain;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, next, [this] { return stop_; })) {
        lock.unlock();
        beat();
        const auto now = Clock::now();
        if (now >= look || !watched_.empty()) {
            lookAround();
            if (now >= look)
                look = now + timing_.lookAgain;
        }
        next = std::max(next + timing_.heartbeat, now);
        lock.lock();
    }
}

void Presence::lookAround()
{
    if (writesAreRefused())
        return; // said once; the heartbeat goes on so that the others still see this copy
    const QString name = QFileInfo(path_).fileName();
    if (!sameFile(fd_, path_)) {
        const bool gone = ::access(encoded(path_).constData(), F_OK) != 0;
        refuseWrites(sharedFolderMessage(
            shown_,
            (gone ? QStringLiteral("el archivo de presencia %1 de esta estación de trabajo ya no está en ella")
                  : QStringLiteral("el archivo de presencia %1 de esta estación de trabajo fue reemplazado por otro"))
                .arg(name),
            true));
        return;
    }
    if (local_)
        return; // the others' locks cannot stop crossing here
    const auto now = std::chrono::steady_clock::now();
    for (const QString& other : presenceFiles(folder_)) {
        const QString path = folder_ + QLatin1Char('/') + other;
        if (other == name || watched_.count(path))
            continue;
        const Opened opened = openOther(path);
        if (!opened.locked)
            continue; // held by its owner, or nothing this copy can look at: the start judged those
        const Read first = readFresh(path);
        watched_[path] = {opened.fd, first.content, now + timing_.watch};
    }
    for (auto it = watched_.begin(); it != watched_.end();) {
        const Read seen = readFresh(it->first);
        if (seen.error == 0 && seen.content != it->second.first) {
            const QString host = hostOf(seen.content, it->first);
            for (auto& [path, w] : watched_)
                ::close(w.fd);
            watched_.clear();
            refuseWrites(sharedFolderMessage(
                shown_,
                QStringLiteral("otra estación de trabajo (%1) la está usando y su bloqueo ya no llega a esta estación")
                    .arg(host),
                true));
            return;
        }
        if (seen.error == ENOENT || now >= it->second.until) {
            if (seen.error == 0)
                ::unlink(encoded(it->first).constData()); // watched unchanged: left by a copy that was killed
            ::close(it->second.fd);
            it = watched_.erase(it);
        } else {
            ++it;
        }
    }
}

PresenceCheck::~PresenceCheck() { release(); }

void PresenceCheck::release()
{
    for (const Pending& p : pending_)
        ::close(p.fd);
    pending_.clear();
}

namespace {

PresenceCheck turnedAway(PresenceCheck check, PresenceCheck::Outcome outcome, const QString& detail)
{
    check.release();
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

} // namespace

PresenceCheck announcePresence(const QString& folder, const QString& shown, const PresenceTiming& timing)
{
    PresenceCheck check;
    auto presence = std::unique_ptr<Presence>(new Presence);
    presence->folder_ = folder;
    presence->shown_ = shown;
    presence->timing_ = timing;
    presence->local_ = fileSystemOf(folder).local();
    const QString base = folder + QLatin1Char('/') + hostForName() + QLatin1Char('.') + QString::number(::getpid())
                         + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 16);
    presence->path_ = base + QLatin1String(PresenceSuffix);
    // Made under another name and renamed once locked and with its first heartbeat: no other copy
    // ever sees it unlocked or empty.
    const QString making = folder + QStringLiteral("/.") + QFileInfo(base).fileName() + QStringLiteral(".nueva");
    const int fd = ::open(encoded(making).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return turnedAway(std::move(check), PresenceCheck::Outcome::Unwritable, reason(errno));
    ::fchmod(fd, presenceMode(folder)); // a share without modes refuses it; its own rules hold there
    if (!lockWhole(fd)) {
        const int error = errno;
        ::close(fd);
        ::unlink(encoded(making).constData());
        return turnedAway(std::move(check), PresenceCheck::Outcome::NoLocks,
                          QString::fromLocal8Bit(std::strerror(error)));
    }
    presence->fd_ = fd;
    presence->beat();
    if (::rename(encoded(making).constData(), encoded(presence->path_).constData()) != 0) {
        const int error = errno;
        ::unlink(encoded(making).constData());
        presence->fd_ = -1;
        ::close(fd);
        return turnedAway(std::move(check), PresenceCheck::Outcome::Unwritable, reason(error));
    }
    presence->heart_ = std::thread(&Presence::run, presence.get());
    check.presence = std::move(presence);

    const QString own = QFileInfo(check.presence->path_).fileName();
    for (const QString& name : presenceFiles(folder)) {
        if (name == own)
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const Opened opened = openOther(path);
        if (opened.error == ENOENT || (!opened.locked && opened.error == 0))
            continue; // gone meanwhile, or held: a live copy the share keeps apart
        if (!opened.locked)
            return turnedAway(std::move(check), PresenceCheck::Outcome::Unreadable,
                              unreadable(path, opened.lockRefused ? "bloquear" : "leer", opened.error));
        const Read first = readFresh(path);
        if (first.error != 0 && first.error != ENOENT) {
            ::close(opened.fd);
            return turnedAway(std::move(check), PresenceCheck::Outcome::Unreadable,
                              unreadable(path, "leer", first.error));
        }
        if (check.presence->local_ || first.error == ENOENT) {
            if (first.error == 0)
                ::unlink(encoded(path).constData());
            ::close(opened.fd);
            continue;
        }
        check.pending_.push_back({path, opened.fd, first.content});
    }
    return check;
}

void watchOthers(PresenceCheck& check, const PresenceTiming& timing)
{
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + timing.watch;
    const auto poll = std::clamp(timing.watch / 20, std::chrono::milliseconds(5), std::chrono::milliseconds(50));
    while (!check.pending_.empty() && Clock::now() < until) {
        std::this_thread::sleep_for(poll);
        for (auto it = check.pending_.begin(); it != check.pending_.end();) {
            const Read now = readFresh(it->path);
            if (now.error == ENOENT) {
                ::close(it->fd);
                it = check.pending_.erase(it);
                continue;
            }
            if (now.error != 0) {
                check = turnedAway(std::move(check), PresenceCheck::Outcome::Unreadable,
                                   unreadable(it->path, "leer", now.error));
                return;
            }
            if (now.content != it->first) {
                const QString host = hostOf(now.content, it->path);
                check = turnedAway(std::move(check), PresenceCheck::Outcome::NotCarried, host);
                return;
            }
            ++it;
        }
    }
    // Watched the whole time and unchanged: left by copies that were killed.
    for (const auto& p : check.pending_)
        ::unlink(encoded(p.path).constData());
    check.release();
}

QString sharedFolderMessage(const QString& folder, const QString& why, bool running)
{
    const QString lead = QStringLiteral("La carpeta %1 está en una unidad compartida que no respeta los bloqueos entre "
                                        "estaciones de trabajo; %2. Si dos estaciones trabajaran a la vez, los datos "
                                        "que una guarda podrían perderse sin aviso.\n\n")
                             .arg(QDir::toNativeSeparators(folder), why);
    const QString advice = QStringLiteral("Instálelo en un disco local, o en una carpeta compartida que transmita los "
                                          "bloqueos de archivos entre las estaciones.");
    return lead
           + (running ? QStringLiteral("El programa ya no guardará nada más: ciérrelo. ")
                      : QStringLiteral("El programa se cerrará sin escribir nada. "))
           + advice;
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

void resetWriteRefusal()
{
    const std::lock_guard guard(refusalLock);
    refusing.store(false);
    refusalMessage.clear();
}

} // namespace vt::fs

// Whether a folder shared by several workstations carries their locks.

#include "platform/fs/SharedFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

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

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool lockWhole(int fd, bool wait = false)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    int rc;
    do
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool heldElsewhere(int error) { return error == EAGAIN || error == EACCES; }

// A heartbeat line of fixed length, so that a share that keeps a file's size a while in its cache
// still reads the whole line.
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

QByteArray readWhole(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[256];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    ::close(fd);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

qint64 writtenAt(const QByteArray& line)
{
    const QList<QByteArray> parts = line.simplified().split(' ');
    return parts.size() >= 4 ? parts.at(3).toLongLong() : 0;
}

QString hostOf(const QByteArray& line)
{
    const QList<QByteArray> parts = line.simplified().split(' ');
    return parts.isEmpty() ? QString() : QString::fromUtf8(parts.first());
}

QString hostForName()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
            c = u'_';
    return host.isEmpty() ? QStringLiteral("estacion") : host.left(40);
}

enum class Seen { Nothing, NotCarried, NoLocks };

struct Look {
    Seen seen = Seen::Nothing;
    QString detail;
};

// Every other copy's presence file: one whose lock is held is a live copy that the share keeps
// apart; one whose lock we get is either left over (its heartbeat stands still: removed) or a live
// copy whose lock the share did not carry to us.
Look lookAtOthers(const QString& folder, const QString& own, const PresenceTiming& timing)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*") + QLatin1String(PresenceSuffix)},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        if (path == own)
            continue;
        const int fd = ::open(encoded(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (!lockWhole(fd)) {
            const int error = errno;
            ::close(fd);
            if (heldElsewhere(error))
                continue;
            return {Seen::NoLocks, QString::fromLocal8Bit(std::strerror(error))};
        }
        const QByteArray first = readWhole(path);
        const qint64 age = QDateTime::currentMSecsSinceEpoch() - writtenAt(first);
        bool beating = false;
        if (age < std::chrono::duration_cast<std::chrono::milliseconds>(timing.stale).count()) {
            const auto until = std::chrono::steady_clock::now() + timing.watch;
            while (!beating && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const QByteArray now = readWhole(path);
                beating = !now.isEmpty() && now != first;
            }
        }
        if (beating) {
            ::close(fd);
            return {Seen::NotCarried, hostOf(first)};
        }
        ::unlink(encoded(path).constData());
        ::close(fd);
    }
    return {};
}

PresenceCheck outcomeOf(const Look& look)
{
    PresenceCheck check;
    check.outcome =
        look.seen == Seen::NotCarried ? PresenceCheck::Outcome::NotCarried : PresenceCheck::Outcome::NoLocks;
    check.detail = look.detail;
    return check;
}

} // namespace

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
    stop_ = true;
    if (heart_.joinable())
        heart_.join();
    if (fd_ >= 0) {
        ::unlink(encoded(path_).constData());
        ::close(fd_);
    }
}

void Presence::beat()
{
    const QByteArray line = heartbeatLine(++count_);
    [[maybe_unused]] const ssize_t n = ::pwrite(fd_, line.constData(), size_t(line.size()), 0);
}

void Presence::beatEvery(std::chrono::milliseconds every)
{
    auto next = std::chrono::steady_clock::now();
    while (!stop_) {
        next += every;
        while (!stop_ && std::chrono::steady_clock::now() < next)
            std::this_thread::sleep_for(std::min(every, std::chrono::milliseconds(50)));
        if (!stop_)
            beat();
    }
}

PresenceCheck announcePresence(const QString& folder, const PresenceTiming& timing)
{
    if (const Look before = lookAtOthers(folder, QString(), timing); before.seen != Seen::Nothing)
        return outcomeOf(before);

    auto presence = std::unique_ptr<Presence>(new Presence);
    presence->path_ = folder + QLatin1Char('/') + hostForName() + QLatin1Char('.') + QString::number(::getpid())
                      + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 16)
                      + QLatin1String(PresenceSuffix);
    presence->fd_ = ::open(encoded(presence->path_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (presence->fd_ < 0) {
        PresenceCheck check;
        check.outcome = PresenceCheck::Outcome::Unwritable;
        check.detail = QString::fromLocal8Bit(std::strerror(errno));
        return check;
    }
    if (!lockWhole(presence->fd_)) {
        PresenceCheck check;
        check.outcome = PresenceCheck::Outcome::NoLocks;
        check.detail = QString::fromLocal8Bit(std::strerror(errno));
        return check; // the presence's destructor removes the file
    }
    presence->beat();
    presence->heart_ = std::thread(&Presence::beatEvery, presence.get(), timing.heartbeat);

    if (const Look after = lookAtOthers(folder, presence->path_, timing); after.seen != Seen::Nothing)
        return outcomeOf(after);
    PresenceCheck check;
    check.presence = std::move(presence);
    return check;
}

} // namespace vt::fs

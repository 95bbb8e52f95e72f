// Paths and files with the habits of the Windows code they stand in for.

#include "platform/fs/Files.h"
#include "platform/fs/CaseTwins.h"
#include "platform/fs/ContentsMarker.h"
#include "platform/fs/FileStamp.h"
#include "platform/fs/SharedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <QCryptographicHash>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace vt::fs {
namespace {

struct Resolved {
    QString existing;      // the longest existing prefix, with the spelling found on disk
    QStringList remaining; // components that did not resolve, the first one included
    bool trailingSlash = false;
    // The folders whose listing settled a component, as they were when listed, and whether a
    // component found under its exact name follows the last of them: what the answer rests on.
    std::vector<std::pair<QString, FileStamp>> listed;
    bool exactAfterListed = false;
    bool stamped = true; // every listing had a stamp: the answer can be kept
};

QString join(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// A folder's names, listed once while the folder stays as it was listed: a start looks the same
// few names up without regard to case dozens of times.
QStringList folderEntries(const QString& folder, FileStamp& now, bool& stamped)
{
    struct Listing {
        FileStamp stamp;
        QStringList names;
    };
    static std::mutex lock;
    static std::unordered_map<QString, Listing> listings;
    stamped = stampOf(folder, now);
    if (stamped) {
        const std::lock_guard guard(lock);
        const auto it = listings.find(folder);
        if (it != listings.end() && stillAsRead(it->second.stamp, now))
            return it->second.names;
    }
    const QDir dir(folder);
    QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const std::lock_guard guard(lock);
    if (stamped)
        listings[folder] = {now, names};
    else
        listings.erase(folder);
    return names;
}

// The entry of folder whose name equals name without regard to case; empty when none. The folder
// as listed goes to r.
QString matchInFolder(const QString& folder, const QString& name, Resolved& r)
{
    const QString listed = folder.isEmpty() ? QStringLiteral(".") : folder;
    FileStamp stamp;
    bool stamped = false;
    const QStringList entries = folderEntries(listed, stamp, stamped);
    r.stamped = r.stamped && stamped;
    r.listed.emplace_back(listed, stamp);
    r.exactAfterListed = false;
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

Resolved resolve(const QString& rawPath)
{
    Resolved r;
    const QString path = nativePath(rawPath);
    r.trailingSlash = path.size() > 1 && path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            current = join(current, part);
            continue;
        }
        const QString exact = join(current, part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            r.exactAfterListed = !r.listed.empty();
            continue;
        }
        const QString found = matchInFolder(current, part, r);
        if (found.isEmpty()) {
            r.remaining = parts.mid(i);
            break;
        }
        current = join(current, found);
    }
    r.existing = current;
    return r;
}

// Whether what a resolution rests on still holds: its folders list as they did, so a name missing
// in them is still missing and a name found is still there, and what follows the last of them
// under its exact name still exists.
bool stillHolds(const Resolved& r)
{
    for (const auto& [folder, stamp] : r.listed) {
        FileStamp now;
        if (!stampOf(folder, now) || !stillAsRead(stamp, now))
            return false;
    }
    return !r.exactAfterListed || QFileInfo::exists(r.existing);
}

// A path that is not found under its exact spelling: resolved once and kept while it holds, as a
// start looks the same few mixed-case names up dozens of times and each resolution walks the
// path from its root. Paths found as spelled are never kept: one look-up answers them.
Resolved resolveKept(const QString& path, bool& exact)
{
    static std::mutex lock;
    static std::unordered_map<QString, Resolved> kept;
    {
        std::unique_lock guard(lock);
        const auto it = kept.find(path);
        if (it != kept.end()) {
            Resolved r = it->second;
            guard.unlock();
            if (stillHolds(r)) {
                exact = false;
                return r;
            }
        }
    }
    exact = QFileInfo::exists(path);
    if (exact)
        return {};
    Resolved r = resolve(path);
    const std::lock_guard guard(lock);
    if (r.stamped && !r.listed.empty())
        kept[path] = r;
    else
        kept.erase(path);
    return r;
}

QString withTrailing(const Resolved& r, const QString& path)
{
    return r.trailingSlash && !path.endsWith(QLatin1Char('/')) ? path + QLatin1Char('/') : path;
}

// Classic wildcard match without regard to case: "*" any run, "?" any one character.
bool wildcardMatch(const QString& name, const QString& pattern)
{
    const QString p = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    qsizetype n = 0, k = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (k < p.size() && (p[k] == QLatin1Char('?') || p[k].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++k;
        } else if (k < p.size() && p[k] == QLatin1Char('*')) {
            starP = k++;
            starN = n;
        } else if (starP >= 0) {
            k = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (k < p.size() && p[k] == QLatin1Char('*'))
        ++k;
    return k == p.size();
}

} // namespace

QString nativePath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    p.replace(QLatin1String("//"), QLatin1String("/"));
    return p;
}

QString findFile(const QString& path)
{
    const QString p = nativePath(path);
    if (p.isEmpty())
        return QString();
    bool exact = false;
    const Resolved r = resolveKept(p, exact);
    if (exact)
        return p;
    if (!r.remaining.isEmpty() || r.existing.isEmpty())
        return QString();
    return withTrailing(r, r.existing);
}

QStringList caseTwins(const QString& path)
{
    const QString p = nativePath(path);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString name = p.mid(slash + 1);
    const QString folderPart = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : p.left(slash));
    const QString folder = findFile(folderPart);
    QStringList twins;
    if (name.isEmpty() || folder.isEmpty())
        return twins;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (entry == name)
            twins.prepend(dir.filePath(entry));
        else
            twins.append(dir.filePath(entry));
    }
    return twins;
}

QString resolveForWrite(const QString& path)
{
    const QString p = nativePath(path);
    if (p.isEmpty())
        return QString();
    bool exact = false;
    const Resolved r = resolveKept(p, exact);
    if (exact)
        return p;
    if (r.remaining.isEmpty())
        return withTrailing(r, r.existing);
    if (r.remaining.size() > 1)
        return QString();
    return join(r.existing, r.remaining.front());
}

bool fileExists(const QString& path, int attributes)
{
    const QString p = nativePath(path);
    if (p.isEmpty())
        return false;
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString pattern = p.mid(slash + 1);
    const QString folderPart = slash < 0 ? QString() : (slash == 0 ? QStringLiteral("/") : p.left(slash));
    if (pattern.isEmpty())
        return false;
    QString folder;
    if (!folderPart.isEmpty()) {
        folder = findFile(folderPart);
        if (folder.isEmpty())
            return false;
    }
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!wildcardMatch(name, pattern))
            continue;
        if (name.startsWith(QLatin1Char('.')) && !(attributes & Hidden))
            continue;
        if (entry.isDir()) {
            if (attributes & Directory)
                return true;
        } else if (entry.exists()) {
            return true;
        }
    }
    return false;
}

bool isFile(const QString& path)
{
    const QString p = findFile(path);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

bool isFolder(const QString& path)
{
    const QString p = findFile(path);
    return !p.isEmpty() && QFileInfo(p).isDir();
}

int CopyResult::errorNumber() const
{
    switch (error) {
    case CopyError::None: return 0;
    case CopyError::SourceNotFound: return 53;
    case CopyError::TargetFolderNotFound: return 76;
    case CopyError::TargetExists: return 58;
    case CopyError::AccessDenied: return 70;
    case CopyError::Other: return 75;
    }
    return 75;
}

QString partName(const QString& target)
{
    const QString t = nativePath(target);
    const qsizetype slash = t.lastIndexOf(QLatin1Char('/'));
    return t.left(slash + 1) + QStringLiteral(".part.") + t.mid(slash + 1);
}

void removePartLeftovers(const QString& part)
{
    if (!writeAllowed())
        return;
    const QFileInfo info(part);
    const QString name = info.fileName();
    const QDir folder(info.absolutePath());
    for (const QString& entry :
         folder.entryList({name + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.startsWith(name))
            continue;
        const QString rest = entry.mid(name.size());
        bool writersTemporary = rest.size() == 7 && rest.front() == QLatin1Char('.');
        for (qsizetype i = 1; writersTemporary && i < rest.size(); ++i)
            writersTemporary = rest[i].isLetterOrNumber() && rest[i].unicode() < 128;
        if (rest.isEmpty() || rest == QLatin1String("-journal") || rest == QLatin1String("-wal")
            || rest == QLatin1String("-shm") || writersTemporary)
            QFile::remove(folder.filePath(entry));
    }
}

namespace {

// Whether what was written to the file at path reached the disk. A full disk, a quota or a share
// may tell its write error only here.
bool syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Drops what was written to f and keeps the old file; f's error string says why.
bool abandonSave(QSaveFile& f, const QString& why)
{
    f.cancelWriting();
    f.commit(); // removes the temporary file
    // Protected in QIODevice; reached through a pointer to member, which any QIODevice may take.
    struct Reason : QSaveFile {
        static void set(QSaveFile& file, const QString& text) { (file.*(&Reason::setErrorString))(text); }
    };
    Reason::set(f, why);
    return false;
}

} // namespace

bool buildWhole(const QString& target, const std::function<bool(const QString& path)>& make)
{
    if (!writeAllowed())
        return false;
    const QString destino = nativePath(target);
    const QString part = partName(destino);
    removePartLeftovers(part);
    // Asked again before the rename: the guarantee may have gone while the file was made.
    const bool hecho = make(part) && syncPath(part) && writeAllowed()
                       && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(destino).constData()) == 0;
    if (!hecho)
        removePartLeftovers(part);
    return hecho;
}

bool commitWhole(QSaveFile& f)
{
    if (!f.flush())
        return abandonSave(f, f.errorString());
    // QSaveFile::commit syncs too, but renames whatever the sync answered.
    if (::fsync(f.handle()) != 0)
        return abandonSave(f, QString::fromLocal8Bit(std::strerror(errno)));
    return f.commit();
}

bool saveWhole(QSaveFile& f, const QByteArray& bytes)
{
    if (f.write(bytes) != bytes.size())
        return abandonSave(f, f.errorString());
    return commitWhole(f);
}

namespace {

CopyError errorOf(int e)
{
    return e == EACCES || e == EPERM || e == EROFS ? CopyError::AccessDenied : CopyError::Other;
}

// The temporary file of a copy, taken for this copy alone: a leftover of a killed copy is taken over
// and emptied; one another copy is writing is refused. -1 with errno set when it cannot be taken.
int takePart(const QString& part)
{
    const QByteArray name = QFile::encodeName(part);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            errno = EACCES;
            return -1;
        }
        // Locked after the copy that held it renamed it into place: that file is a target now. (A
        // file system whose inode numbers never agree gets the file after a few tries.)
        struct stat held = {};
        struct stat named = {};
        if (attempt < 4
            && (::fstat(fd, &held) != 0 || ::stat(name.constData(), &named) != 0 || held.st_ino != named.st_ino
                || held.st_dev != named.st_dev)) {
            ::close(fd);
            continue;
        }
        if (::ftruncate(fd, 0) != 0) {
            const int e = errno;
            ::close(fd);
            errno = e;
            return -1;
        }
        return fd;
    }
    return -1;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

CopyResult copyFile(const QString& source, const QString& target, bool overwrite)
{
    auto fail = [](CopyError error, const QString& message) { return CopyResult{error, message}; };
    auto failErrno = [&](int e) { return fail(errorOf(e), QString::fromLocal8Bit(std::strerror(e))); };

    if (!writeAllowed())
        return fail(CopyError::AccessDenied, writesRefused());
    const QString src = findFile(source);
    if (src.isEmpty() || !QFileInfo(src).isFile())
        return fail(CopyError::SourceNotFound, QStringLiteral("File not found"));
    const QString tgt = resolveForWrite(target);
    if (tgt.isEmpty())
        return fail(CopyError::TargetFolderNotFound, QStringLiteral("Path not found"));
    const QFileInfo tgtInfo(tgt);
    if (tgtInfo.isDir())
        return fail(CopyError::Other, QStringLiteral("Path/File access error"));
    if (tgtInfo.exists() && !overwrite)
        return fail(CopyError::TargetExists, QStringLiteral("File already exists"));

    const int in = ::open(QFile::encodeName(src).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(CopyError::AccessDenied, QStringLiteral("Permission denied"));
    struct stat origen = {};
    if (::fstat(in, &origen) != 0) {
        const int e = errno;
        ::close(in);
        return failErrno(e);
    }
    const QString part = partName(tgt);
    const int out = takePart(part);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return failErrno(e);
    }
    // What SQLite or a writer kept beside a killed build under the same name.
    for (const char* resto : {"-journal", "-wal", "-shm"})
        QFile::remove(part + QLatin1String(resto));
    const QByteArray partName8 = QFile::encodeName(part);
    auto abandon = [&](int e) {
        ::unlink(partName8.constData());
        ::close(out);
        ::close(in);
        return failErrno(e);
    };
    // A long copy outlives the lease: the gate is asked between chunks (it checks again once the
    // lease ran out) and before the rename, so a copy under way when the guarantee went replaces nothing.
    auto refused = [&] {
        ::unlink(partName8.constData());
        ::close(out);
        ::close(in);
        return fail(CopyError::AccessDenied, writesRefused());
    };
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), size_t(chunk.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return abandon(errno);
        if (n == 0)
            break;
        if (!writeAllowed())
            return refused();
        if (!writeAll(out, chunk.constData(), n))
            return abandon(errno ? errno : EIO);
    }
    // A target replaced keeps its permissions; a new one gets the source's execute bits where the
    // process's file mode mask gave the temporary file read.
    struct stat existente = {};
    struct stat nueva = {};
    const QByteArray tgt8 = QFile::encodeName(tgt);
    if (::fstat(out, &nueva) != 0)
        return abandon(errno);
    const mode_t modo = ::stat(tgt8.constData(), &existente) == 0
                            ? (existente.st_mode & 07777)
                            : ((nueva.st_mode & 0666) | (origen.st_mode & 0111 & ((nueva.st_mode & 0444) >> 2)));
    // A copy keeps the time the source was last written, as the classic copy does.
    const timespec tiempos[2] = {{0, UTIME_OMIT}, origen.st_mtim};
    if (::fchmod(out, modo) != 0 || ::futimens(out, tiempos) != 0 || ::fsync(out) != 0)
        return abandon(errno);
    if (!writeAllowed())
        return refused();
    if (std::rename(partName8.constData(), tgt8.constData()) != 0)
        return abandon(errno);
    ::close(out);
    ::close(in);
    return CopyResult{};
}

bool ensureFolder(const QString& path)
{
    if (!writeAllowed())
        return isFolder(path);
    const QString p = nativePath(path);
    if (p.isEmpty())
        return false;
    const Resolved r = resolve(p);
    QString target = r.existing;
    for (const QString& part : r.remaining)
        target = join(target, part);
    if (target.isEmpty())
        return false;
    return QDir().mkpath(target) && QFileInfo(target).isDir();
}

bool deleteFile(const QString& path)
{
    const QString p = findFile(path);
    if (p.isEmpty())
        return true;
    if (QFileInfo(p).isDir() || !writeAllowed())
        return false;
    return QFile::remove(p);
}

bool removeFile(const QString& path)
{
    // The name as built may differ in letter case from the file a read or a write found.
    const QString p = findFile(path);
    return !p.isEmpty() && !QFileInfo(p).isDir() && writeAllowed() && QFile::remove(p);
}

bool removeFolder(const QString& path) { return writeAllowed() && QDir(path).removeRecursively(); }

bool renameFile(const QString& from, const QString& to)
{
    return writeAllowed() && ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QByteArray contentsMarker(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("-");
    struct statx sx {};
    QByteArray marker;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        ::close(fd);
        return QByteArrayLiteral("?");
    }
    constexpr qint64 kSmall = 64 * 1024;
    const auto size = qint64(sx.stx_size);
    QByteArray head(size <= kSmall ? size : 100, Qt::Uninitialized);
    qint64 read = 0;
    while (read < head.size()) {
        const ssize_t n = ::pread(fd, head.data() + read, size_t(head.size() - read), read);
        if (n <= 0)
            break;
        read += n;
    }
    ::close(fd);
    head.truncate(read);
    if (size <= kSmall)
        return QByteArray::number(size) + ':' + QCryptographicHash::hash(head, QCryptographicHash::Blake2b_256).toHex();
    // The times to the nanosecond: a copy put in place, a restore that keeps the modification time
    // or a write in place all move the change time.
    const auto time = [](const statx_timestamp& t) {
        return QByteArray::number(qlonglong(t.tv_sec)) + '.' + QByteArray::number(t.tv_nsec);
    };
    marker = QByteArray::number(sx.stx_dev_major) + ':' + QByteArray::number(sx.stx_dev_minor) + ':'
             + QByteArray::number(qulonglong(sx.stx_ino)) + ':'
             + ((sx.stx_mask & STATX_BTIME) ? time(sx.stx_btime) : QByteArray("-")) + ':' + time(sx.stx_ctime) + ':'
             + time(sx.stx_mtime) + ':' + QByteArray::number(size) + ':' + head.toHex();
    return marker;
}

namespace {

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec; }

void fill(const struct stat& st, FileStamp& stamp)
{
    stamp.device = static_cast<long long>(st.st_dev);
    stamp.inode = static_cast<long long>(st.st_ino);
    stamp.size = static_cast<long long>(st.st_size);
    stamp.modified = nanoseconds(st.st_mtim);
    stamp.changed = nanoseconds(st.st_ctim);
}

} // namespace

long long realTimeNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

bool stampOf(const QString& path, FileStamp& stamp)
{
    stamp.takenAt = realTimeNs();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    fill(st, stamp);
    return true;
}

bool stampOf(int fd, FileStamp& stamp)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    fill(st, stamp);
    return true;
}

bool stillAsRead(const FileStamp& kept, const FileStamp& now)
{
    if (!(kept == now))
        return false;
    // File systems that keep whole seconds get two of them; the others move by a clock tick.
    const long long step = kept.modified % 1000000000 == 0 ? 2000000000LL : 100000000LL;
    return kept.modified + step < kept.takenAt && kept.changed + step < kept.takenAt;
}

} // namespace vt::fs

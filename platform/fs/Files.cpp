// Paths and files with the habits of the Windows code they stand in for.

#include "platform/fs/Files.h"
#include "platform/fs/ContentsMarker.h"
#include "platform/fs/FileStamp.h"
#include "platform/fs/SharedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <QCryptographicHash>
#include <ctime>
#include <fcntl.h>
#include <mutex>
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

CopyResult copyFile(const QString& source, const QString& target, bool overwrite)
{
    auto fail = [](CopyError error, const QString& message) { return CopyResult{error, message}; };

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

    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return fail(CopyError::AccessDenied, QStringLiteral("Permission denied"));
    QSaveFile out(tgt);
    if (!out.open(QIODevice::WriteOnly)) {
        return fail(out.error() == QFileDevice::PermissionsError ? CopyError::AccessDenied : CopyError::Other,
                    out.errorString());
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return fail(CopyError::Other, out.errorString());
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return fail(CopyError::Other, in.errorString());
    }
    if (!out.commit())
        return fail(CopyError::Other, out.errorString());

    // A copy keeps the time the source was last written, as the classic copy does.
    QFile written(tgt);
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(QFileInfo(src).lastModified(), QFileDevice::FileModificationTime);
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

bool removeFile(const QString& path) { return writeAllowed() && (QFile::remove(path) || !QFileInfo::exists(path)); }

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

// Zip archives: a folder packed into an archive and an archive unpacked into a folder, with an optional
// password (traditional PKWARE encryption, which the peer programs read).

#include "platform/zip/Zip.h"
#include "platform/fs/Files.h"

#include "platform/fs/SharedFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include <zip.h>

namespace vt::zip {

namespace {

struct ArchiveCloser {
    zip_t* z = nullptr;
    ~ArchiveCloser()
    {
        if (z)
            zip_discard(z);
    }
};

} // namespace

bool isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return false;
    int depth = 0;
    for (const QString& part : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            --depth;
        else if (part != QLatin1String("."))
            ++depth;
        if (depth < 0)
            return false;
    }
    return true;
}

int packFolder(const QString& folder, const QString& archivePath, const QString& password)
{
    const QDir base(folder);
    if (!base.exists())
        return SourceMissing;
    if (!fs::writeAllowed())
        return WriteFailed;
    int errorCode = 0;
    ArchiveCloser a;
    a.z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!a.z)
        return OpenFailed;
    const QByteArray pass = password.toLatin1();
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QByteArray name = base.relativeFilePath(path).toUtf8();
        if (info.isDir()) {
            if (zip_dir_add(a.z, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return WriteFailed;
            continue;
        }
        zip_source_t* src = zip_source_file(a.z, QFile::encodeName(path).constData(), 0, -1);
        if (!src)
            return WriteFailed;
        const zip_int64_t index = zip_file_add(a.z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            return WriteFailed;
        }
        if (!pass.isEmpty()
            && zip_file_set_encryption(a.z, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, pass.constData()) < 0)
            return WriteFailed;
    }
    if (zip_get_num_entries(a.z, 0) == 0) {
        // The library removes an archive left without entries; an empty folder still replaces
        // the archive, with one that holds nothing.
        zip_discard(a.z);
        a.z = nullptr;
        QFile vacio(archivePath);
        static const char fin[22] = {'P', 'K', 5, 6};
        if (!vacio.open(QIODevice::WriteOnly | QIODevice::Truncate) || vacio.write(fin, sizeof fin) != sizeof fin)
            return WriteFailed;
        return Ok;
    }
    zip_t* z = a.z;
    a.z = nullptr;
    if (zip_close(z) < 0) {
        zip_discard(z);
        return WriteFailed;
    }
    return Ok;
}

int packFiles(const QStringList& files, const QString& archivePath, const QString& password)
{
    for (const QString& f : files)
        if (!QFileInfo(f).isFile())
            return SourceMissing;
    if (!fs::writeAllowed())
        return Refused;
    // Written beside the archive and moved over it once complete, so a failure leaves what was
    // there.
    const QString partial = archivePath + QStringLiteral(".part");
    QFile::remove(partial);
    int errorCode = 0;
    ArchiveCloser a;
    a.z = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!a.z)
        return OpenFailed;
    // The library writes every entry at the close: the gate is asked as it goes, and a guarantee
    // lost meanwhile stops it there.
    zip_register_cancel_callback_with_state(
        a.z, [](zip_t*, void*) { return fs::writeAllowed() ? 0 : 1; }, nullptr, nullptr);
    const QByteArray pass = password.toLatin1();
    for (const QString& path : files) {
        const QByteArray name = QFileInfo(path).fileName().toUtf8();
        zip_source_t* src = zip_source_file(a.z, QFile::encodeName(path).constData(), 0, -1);
        if (!src)
            return WriteFailed;
        const zip_int64_t index = zip_file_add(a.z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            return WriteFailed;
        }
        if (!pass.isEmpty()
            && zip_file_set_encryption(a.z, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, pass.constData()) < 0)
            return WriteFailed;
    }
    if (files.isEmpty()) {
        zip_discard(a.z);
        a.z = nullptr;
        QFile vacio(partial);
        static const char fin[22] = {'P', 'K', 5, 6};
        if (!vacio.open(QIODevice::WriteOnly | QIODevice::Truncate) || vacio.write(fin, sizeof fin) != sizeof fin)
            return WriteFailed;
        vacio.close();
    } else {
        zip_t* z = a.z;
        a.z = nullptr;
        if (zip_close(z) < 0) {
            zip_discard(z);
            QFile::remove(partial);
            return fs::writesAreRefused() ? Refused : WriteFailed;
        }
    }
    if (!fs::writeAllowed()) {
        QFile::remove(partial);
        return Refused;
    }
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(archivePath).constData()) != 0) {
        QFile::remove(partial);
        return WriteFailed;
    }
    return Ok;
}

namespace {

// The archive opened for reading, with its number of entries.
int openForReading(const QString& archivePath, ArchiveCloser& a, zip_int64_t& count)
{
    int errorCode = 0;
    a.z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode);
    if (!a.z)
        return OpenFailed;
    count = zip_get_num_entries(a.z, 0);
    return count < 0 ? ReadFailed : Ok;
}

} // namespace

int entryCount(const QString& archivePath, qint64& count)
{
    count = 0;
    if (!QFileInfo(archivePath).isFile())
        return SourceMissing;
    ArchiveCloser a;
    zip_int64_t n = 0;
    if (const int r = openForReading(archivePath, a, n); r != Ok)
        return r;
    count = n;
    return Ok;
}

bool everyFileEncrypted(const QString& archivePath)
{
    ArchiveCloser a;
    zip_int64_t count = 0;
    if (openForReading(archivePath, a, count) != Ok)
        return false;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(a.z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return false;
        const QByteArray name(st.name);
        if (name.endsWith('/') || name.endsWith('\\'))
            continue;
        if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE)
            return false;
    }
    return true;
}

QString describe(int result)
{
    switch (result) {
    case Ok: return QStringLiteral("sin error");
    case SourceMissing: return QStringLiteral("no se encuentra el archivo o la carpeta");
    case OpenFailed: return QStringLiteral("no se pudo abrir o crear el archivo ZIP");
    case WriteFailed: return QStringLiteral("no se pudo escribir el archivo ZIP");
    case ReadFailed: return QStringLiteral("no se pudo leer un archivo del ZIP o escribirlo en la carpeta");
    case BadPassword: return QStringLiteral("la contraseña no corresponde");
    case UnsafeEntry: return QStringLiteral("un nombre de archivo del ZIP sale de la carpeta de destino");
    case TooLarge: return QStringLiteral("el contenido del ZIP supera el tamaño permitido");
    case Refused: return fs::writesRefused();
    default: return QStringLiteral("error desconocido");
    }
}

namespace {

// Everything written under the staging folder; removed when the unpacking ends, whatever the
// outcome.
struct StagingFolder {
    QString path;
    ~StagingFolder()
    {
        if (!path.isEmpty())
            QDir(path).removeRecursively();
    }
};

int readFailure(int libzipError, bool encrypted, bool passwordGiven)
{
    if (libzipError == ZIP_ER_NOPASSWD || libzipError == ZIP_ER_WRONGPASSWD)
        return BadPassword;
    // A wrong traditional password can pass the header check and only show as damaged data;
    // without encryption damaged data is just that.
    if (encrypted && passwordGiven && (libzipError == ZIP_ER_CRC || libzipError == ZIP_ER_ZLIB))
        return BadPassword;
    return ReadFailed;
}

bool renamePath(const QString& from, const QString& to)
{
    return fs::writeAllowed() && ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The staging folder of an unpacking into folder: ".<name>.unzip-<pid>-XXXXXX" beside it. The
// process id tells a folder of a live unpacking from one a killed run left.
QString stagingPrefix(const QFileInfo& target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".unzip-");
}

bool ownerAlive(const QString& stagingName, const QString& prefix)
{
    const QString rest = stagingName.mid(prefix.size());
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    bool ok = false;
    const qint64 pid = dash > 0 ? rest.left(dash).toLongLong(&ok) : 0;
    if (!ok || pid <= 0)
        return false; // an older name without its owner
    if (pid == ::getpid())
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The list of the files a staged unpacking moves into place, written once every entry has been
// read and checked: its presence says the staging holds a whole new state.
const char kReadyList[] = "ready.list";

// A killed run's staging folder: one that had its whole new state finishes moving it in, so the
// folder ends as a complete unpacking; any other is dropped with the decrypted files it holds.
void recoverStaging(const QString& staging, const QDir& target)
{
    QFile list(staging + QLatin1Char('/') + QLatin1String(kReadyList));
    if (list.open(QIODevice::ReadOnly)) {
        const QDir stage(staging + QStringLiteral("/new"));
        for (const QByteArray& line : list.readAll().split('\n')) {
            const QString relative = QString::fromUtf8(line);
            if (relative.isEmpty() || !isSafeEntryName(relative))
                continue;
            const QString from = stage.absoluteFilePath(relative);
            if (!QFileInfo::exists(from))
                continue; // moved in before the kill
            const QString to = target.absoluteFilePath(relative);
            fs::ensureFolder(QFileInfo(to).path());
            renamePath(from, to);
        }
    }
    QDir(staging).removeRecursively();
}

void removeStaleStaging(const QFileInfo& targetInfo)
{
    const QString prefix = stagingPrefix(targetInfo);
    const QDir parent(targetInfo.absolutePath());
    const QDir target(targetInfo.absoluteFilePath());
    for (const QString& name :
         parent.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!ownerAlive(name, prefix))
            recoverStaging(parent.absoluteFilePath(name), target);
}

// Moves every staged file into place, all or none: each file already there is first linked into
// the staging folder, so a failed move puts every earlier one back as it was.
int moveIntoPlace(const QString& staging, const QStringList& files, const QStringList& folders, const QDir& target)
{
    const QDir stage(staging + QStringLiteral("/new"));
    const QDir before(staging + QStringLiteral("/old"));
    {
        QFile list(staging + QLatin1Char('/') + QLatin1String(kReadyList));
        if (!list.open(QIODevice::WriteOnly) || list.write(files.join(QLatin1Char('\n')).toUtf8()) < 0 || !list.flush()
            || ::fsync(list.handle()) != 0)
            return ReadFailed;
    }
    if (!fs::ensureFolder(target.absolutePath()))
        return ReadFailed;
    for (const QString& relative : folders)
        if (!fs::ensureFolder(target.absoluteFilePath(relative)))
            return ReadFailed;
    struct Moved {
        QString relative;
        bool hadFile;
    };
    std::vector<Moved> moved;
    const auto undo = [&] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            const QString destination = target.absoluteFilePath(it->relative);
            if (it->hadFile)
                renamePath(before.absoluteFilePath(it->relative), destination);
            else
                QFile::remove(destination);
        }
        QFile::remove(staging + QLatin1Char('/') + QLatin1String(kReadyList));
        return ReadFailed;
    };
    for (const QString& relative : files) {
        const QString destination = target.absoluteFilePath(relative);
        if (!fs::ensureFolder(QFileInfo(destination).path()))
            return undo();
        const QFileInfo existing(destination);
        const bool hadFile = existing.exists() || existing.isSymLink();
        if (hadFile) {
            const QString keep = before.absoluteFilePath(relative);
            if (!fs::ensureFolder(QFileInfo(keep).path())
                || ::link(QFile::encodeName(destination).constData(), QFile::encodeName(keep).constData()) != 0)
                return undo();
        }
        if (!renamePath(stage.absoluteFilePath(relative), destination)) {
            if (hadFile)
                QFile::remove(before.absoluteFilePath(relative));
            return undo();
        }
        moved.push_back({relative, hadFile});
    }
    return Ok;
}

} // namespace

int unpackArchive(const QString& archivePath, const QString& folder, const QString& password, const Limits& limits)
{
    if (!QFileInfo(archivePath).isFile())
        return SourceMissing;
    if (!fs::writeAllowed())
        return ReadFailed; // nothing is written once this copy lost its guarantee
    const QFileInfo targetInfo(folder);
    const QString parent = targetInfo.absolutePath();
    if (!fs::ensureFolder(parent))
        return ReadFailed;
    removeStaleStaging(targetInfo);

    int errorCode = 0;
    ArchiveCloser a;
    a.z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode);
    if (!a.z)
        return OpenFailed;
    const zip_int64_t count = zip_get_num_entries(a.z, 0);
    if (count < 0)
        return ReadFailed;
    if (count > limits.maxEntries)
        return TooLarge;
    // Every name and size the directory gives is checked before anything is written.
    QStringList names;
    std::vector<bool> encrypted;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(a.z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isSafeEntryName(name))
            return UnsafeEntry;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(a.z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return ReadFailed;
        if (st.size > static_cast<zip_uint64_t>(limits.maxEntryBytes))
            return TooLarge;
        total += static_cast<qint64>(st.size);
        if (total > limits.maxTotalBytes)
            return TooLarge;
        names << name;
        encrypted.push_back((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE);
    }
    const QByteArray pass = password.toLatin1();
    if (!pass.isEmpty())
        zip_set_default_password(a.z, pass.constData());

    // Unpacked first into a folder beside the target, on the same file system, so that the
    // files already there are replaced only once every entry has been read and checked.
    StagingFolder staging;
    {
        QTemporaryDir tmp(parent + QLatin1Char('/') + stagingPrefix(targetInfo) + QString::number(::getpid())
                          + QStringLiteral("-XXXXXX"));
        if (!tmp.isValid())
            return ReadFailed;
        tmp.setAutoRemove(false);
        staging.path = tmp.path();
    }
    const QDir stage(staging.path + QStringLiteral("/new"));
    QStringList files; // relative paths of the files unpacked, in entry order
    QStringList folders;
    qint64 written = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        QString name = names[static_cast<int>(i)];
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString relative = QDir::cleanPath(name);
        const QString out = stage.absoluteFilePath(relative);
        if (name.endsWith(QLatin1Char('/'))) {
            if (!fs::ensureFolder(out))
                return ReadFailed;
            folders << relative;
            continue;
        }
        const bool entryEncrypted = encrypted[static_cast<size_t>(i)];
        zip_file_t* f = zip_fopen_index(a.z, static_cast<zip_uint64_t>(i), 0);
        if (!f)
            return readFailure(zip_error_code_zip(zip_get_error(a.z)), entryEncrypted, !pass.isEmpty());
        fs::ensureFolder(QFileInfo(out).path());
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(f);
            return ReadFailed;
        }
        char buffer[65536];
        zip_int64_t n = 0;
        qint64 entryBytes = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) {
            // The directory may understate what an entry holds.
            entryBytes += n;
            written += n;
            if (entryBytes > limits.maxEntryBytes || written > limits.maxTotalBytes) {
                zip_fclose(f);
                return TooLarge;
            }
            if (file.write(buffer, n) != n) {
                zip_fclose(f);
                return ReadFailed;
            }
        }
        const int ze = n < 0 ? zip_error_code_zip(zip_file_get_error(f)) : 0;
        const int closeResult = zip_fclose(f);
        if (n < 0 || closeResult != 0)
            return readFailure(n < 0 ? ze : closeResult, entryEncrypted, !pass.isEmpty());
        if (!file.flush())
            return ReadFailed;
        file.close();
        files << relative;
    }

    // Every entry checked out: into place. A name given twice was unpacked twice over one file;
    // it moves once.
    files.removeDuplicates();
    return moveIntoPlace(staging.path, files, folders, QDir(folder));
}

} // namespace vt::zip

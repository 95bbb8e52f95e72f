#include "platform/zip/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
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
    // Written beside the archive and moved over it once complete, so a failure leaves what was
    // there.
    const QString partial = archivePath + QStringLiteral(".part");
    QFile::remove(partial);
    int errorCode = 0;
    ArchiveCloser a;
    a.z = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!a.z)
        return OpenFailed;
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
            return WriteFailed;
        }
    }
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(archivePath).constData()) != 0) {
        QFile::remove(partial);
        return WriteFailed;
    }
    return Ok;
}

int entryCount(const QString& archivePath, qint64& count)
{
    count = 0;
    if (!QFileInfo(archivePath).isFile())
        return SourceMissing;
    int errorCode = 0;
    ArchiveCloser a;
    a.z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode);
    if (!a.z)
        return OpenFailed;
    const zip_int64_t n = zip_get_num_entries(a.z, 0);
    if (n < 0)
        return ReadFailed;
    count = n;
    return Ok;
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

} // namespace

int unpackArchive(const QString& archivePath, const QString& folder, const QString& password, const Limits& limits)
{
    if (!QFileInfo(archivePath).isFile())
        return SourceMissing;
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
    const QFileInfo targetInfo(folder);
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent))
        return ReadFailed;
    StagingFolder staging;
    {
        QTemporaryDir tmp(parent + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral(".unzip-XXXXXX"));
        if (!tmp.isValid())
            return ReadFailed;
        tmp.setAutoRemove(false);
        staging.path = tmp.path();
    }
    const QDir stage(staging.path);
    QStringList files; // relative paths of the files unpacked, in entry order
    QStringList folders;
    qint64 written = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        QString name = names[static_cast<int>(i)];
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString relative = QDir::cleanPath(name);
        const QString out = stage.absoluteFilePath(relative);
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(out))
                return ReadFailed;
            folders << relative;
            continue;
        }
        const bool entryEncrypted = encrypted[static_cast<size_t>(i)];
        zip_file_t* f = zip_fopen_index(a.z, static_cast<zip_uint64_t>(i), 0);
        if (!f)
            return readFailure(zip_error_code_zip(zip_get_error(a.z)), entryEncrypted, !pass.isEmpty());
        QDir().mkpath(QFileInfo(out).path());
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

    // Every entry checked out: into place, each file replacing its namesake in one step. A name
    // given twice was unpacked twice over one file; it moves once.
    files.removeDuplicates();
    const QDir target(folder);
    if (!QDir().mkpath(target.absolutePath()))
        return ReadFailed;
    for (const QString& relative : folders)
        if (!QDir().mkpath(target.absoluteFilePath(relative)))
            return ReadFailed;
    for (const QString& relative : files) {
        const QString destination = target.absoluteFilePath(relative);
        if (!QDir().mkpath(QFileInfo(destination).path()))
            return ReadFailed;
        if (::rename(QFile::encodeName(stage.absoluteFilePath(relative)).constData(),
                     QFile::encodeName(destination).constData())
            != 0)
            return ReadFailed;
    }
    return Ok;
}

} // namespace vt::zip

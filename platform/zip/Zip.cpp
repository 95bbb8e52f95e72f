#include "platform/zip/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

int unpackArchive(const QString& archivePath, const QString& folder, const QString& password)
{
    if (!QFileInfo(archivePath).isFile())
        return SourceMissing;
    int errorCode = 0;
    ArchiveCloser a;
    a.z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode);
    if (!a.z)
        return OpenFailed;
    const zip_int64_t count = zip_get_num_entries(a.z, 0);
    // Every name is checked before anything is written.
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(a.z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isSafeEntryName(name))
            return UnsafeEntry;
        names << name;
    }
    const QByteArray pass = password.toLatin1();
    if (!pass.isEmpty())
        zip_set_default_password(a.z, pass.constData());
    QDir target(folder);
    if (!target.exists() && !QDir().mkpath(folder))
        return ReadFailed;
    for (zip_int64_t i = 0; i < count; ++i) {
        QString name = names[static_cast<int>(i)];
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString out = QDir::cleanPath(target.absoluteFilePath(name));
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(out))
                return ReadFailed;
            continue;
        }
        zip_file_t* f = zip_fopen_index(a.z, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            const int ze = zip_error_code_zip(zip_get_error(a.z));
            return ze == ZIP_ER_NOPASSWD || ze == ZIP_ER_WRONGPASSWD ? BadPassword : ReadFailed;
        }
        QDir().mkpath(QFileInfo(out).path());
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(f);
            return ReadFailed;
        }
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            if (file.write(buffer, n) != n) {
                zip_fclose(f);
                return ReadFailed;
            }
        const int ze = n < 0 ? zip_error_code_zip(zip_file_get_error(f)) : 0;
        const int closeResult = zip_fclose(f);
        if (n < 0 || closeResult != 0) {
            // A wrong traditional password shows as a bad checksum of the data.
            file.close();
            file.remove();
            return ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_CRC || closeResult == ZIP_ER_CRC || !pass.isEmpty()
                       ? BadPassword
                       : ReadFailed;
        }
    }
    return Ok;
}

} // namespace vt::zip

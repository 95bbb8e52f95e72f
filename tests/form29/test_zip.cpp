// Zip archives: pack and unpack round trip, with and without password, and hostile entries.

#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Zip, RoundTripWithAndWithoutPassword)
{
    for (const QString& password : {QString(), QString("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZa")}) {
        QTemporaryDir tmp;
        const QString src = tmp.filePath("FORM2221");
        write(src + "/FORM22.DBF", QByteArray(5000, 'x') + "end");
        write(src + "/sub/nota.txt", "línea\r\n");
        const QString archive = tmp.filePath("FORM2221.TAR");
        ASSERT_EQ(vt::zip::packFolder(src, archive, password), 0);

        const QString out = tmp.filePath("out");
        ASSERT_EQ(vt::zip::unpackArchive(archive, out, password), 0);
        EXPECT_EQ(read(out + "/FORM22.DBF"), QByteArray(5000, 'x') + "end");
        EXPECT_EQ(read(out + "/sub/nota.txt"), QByteArray("línea\r\n"));

        if (!password.isEmpty()) {
            // The entries are really encrypted: no password or a wrong one gets nothing.
            EXPECT_EQ(vt::zip::unpackArchive(archive, tmp.filePath("nopass")), vt::zip::BadPassword);
            EXPECT_EQ(vt::zip::unpackArchive(archive, tmp.filePath("wrong"), "otra"), vt::zip::BadPassword);
            EXPECT_FALSE(QFile::exists(tmp.filePath("wrong/FORM22.DBF")));
        }
    }
}

TEST(Zip, EmptyFolderReplacesTheArchiveWithAnEmptyOne)
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath("FORM2221.TAR");
    write(tmp.filePath("full/FORM22.DBF"), "data");
    ASSERT_EQ(vt::zip::packFolder(tmp.filePath("full"), archive), 0);
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("empty")));
    ASSERT_EQ(vt::zip::packFolder(tmp.filePath("empty"), archive), 0);
    ASSERT_TRUE(QFile::exists(archive)); // reported as packed, so it must be there
    EXPECT_EQ(vt::zip::unpackArchive(archive, tmp.filePath("out")), 0);
    EXPECT_TRUE(QDir(tmp.filePath("out")).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Zip, MissingSourcesFail)
{
    QTemporaryDir tmp;
    EXPECT_EQ(vt::zip::packFolder(tmp.filePath("none"), tmp.filePath("a.zip")), vt::zip::SourceMissing);
    EXPECT_EQ(vt::zip::unpackArchive(tmp.filePath("none.zip"), tmp.filePath("x")), vt::zip::SourceMissing);
}

TEST(Zip, EntriesLeavingTheFolderAreRefused)
{
    for (const char* hostile : {"../evil.txt", "/tmp/evil.txt", "a/../../evil.txt", "..\\evil.txt", "C:\\evil.txt"}) {
        QTemporaryDir tmp;
        const QString archive = tmp.filePath("bad.zip");
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        static const char good[] = "good";
        static const char evil[] = "evil";
        zip_file_add(z, "ok.txt", zip_source_buffer(z, good, 4, 0), 0);
        zip_file_add(z, hostile, zip_source_buffer(z, evil, 4, 0), 0);
        ASSERT_EQ(zip_close(z), 0);

        const QString out = tmp.filePath("deep/out");
        EXPECT_EQ(vt::zip::unpackArchive(archive, out), vt::zip::UnsafeEntry) << hostile;
        EXPECT_FALSE(QFile::exists(out + "/ok.txt")) << "nothing is written from a refused archive";
        EXPECT_FALSE(QFile::exists(tmp.filePath("deep/evil.txt")));
    }
    EXPECT_TRUE(vt::zip::isSafeEntryName("a/./b/../c.txt"));
    EXPECT_FALSE(vt::zip::isSafeEntryName(""));
}

// Paths and files as the program names them: backslashes, names found without regard to case, and the
// classic copy and existence rules.

#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "tests/support/FailingSync.h"
#include "tests/support/KillAtWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>

using namespace vt;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + "/BV";
        writeFile(root + "/Ruts/12345678/MSATB03.DBF", "dbf");
        writeFile(root + "/Ruts/12345678/.hidden", "h");
        writeFile(root + "/PAR/Help.mdb", "help");
        QDir().mkpath(root + "/IVA");
    }
    QTemporaryDir dir;
    QString root;
};

} // namespace

TEST(Paths, NativePathTurnsBackslashesAndCollapsesPairsKeepingDotDot)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\BV\\PAR\\BD.mdb", "C:/BV/PAR/BD.mdb"},
        {"/opt/bv\\\\PAR\\x", "/opt/bv/PAR/x"},
        {"/opt/bv/IVA\\..\\BIN\\", "/opt/bv/IVA/../BIN/"},
        {"a\\\\\\\\b", "a//b"}, // four become two, as the classic Replace does
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::nativePath(c.in), QString(c.out)) << c.in;
}

TEST_F(Files, FindFileMatchesEachComponentWithoutRegardToCase)
{
    const QString exact = root + "/Ruts/12345678/MSATB03.DBF";
    EXPECT_EQ(fs::findFile(exact), exact);
    EXPECT_EQ(fs::findFile(root + "/RUTS/12345678/msatb03.dbf"), exact);
    EXPECT_EQ(fs::findFile(root + "\\ruts\\12345678\\MsAtB03.Dbf"), exact);
    EXPECT_EQ(fs::findFile(root + "/IVA/../par/HELP.MDB"), root + "/IVA/../PAR/Help.mdb");
    EXPECT_TRUE(fs::findFile(root + "/RUTS/12345678/NOPE.DBF").isEmpty());
    EXPECT_TRUE(fs::findFile(root + "/NOPE/12345678/MSATB03.DBF").isEmpty());
}

TEST_F(Files, FindFilePrefersTheExactNameWhenSeveralDifferByCase)
{
    writeFile(root + "/CONFIG/Config.ini", "mixed");
    writeFile(root + "/CONFIG/CONFIG.INI", "upper");
    EXPECT_EQ(fs::findFile(root + "/CONFIG/CONFIG.INI"), root + "/CONFIG/CONFIG.INI");
    EXPECT_EQ(fs::findFile(root + "/CONFIG/Config.ini"), root + "/CONFIG/Config.ini");
}

// A folder's names are listed once while it stays as it was; a name added, removed or renamed in it
// shows at the next look-up, soon after the listing or long after it.
TEST_F(Files, FindFileSeesEveryChangeOfTheFolder)
{
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "long after the listing" : "soon after the listing");
        const QString folder = root + (settled ? "/Later" : "/Soon");
        writeFile(folder + "/Config.ini", "one");
        if (settled)
            QThread::msleep(150);
        EXPECT_EQ(fs::findFile(folder + "/CONFIG.INI"), folder + "/Config.ini");
        ASSERT_TRUE(QFile::rename(folder + "/Config.ini", folder + "/config.INI"));
        EXPECT_EQ(fs::findFile(folder + "/CONFIG.INI"), folder + "/config.INI");
        ASSERT_TRUE(QFile::remove(folder + "/config.INI"));
        EXPECT_TRUE(fs::findFile(folder + "/CONFIG.INI").isEmpty());
        writeFile(folder + "/conFIG.ini", "two");
        EXPECT_EQ(fs::findFile(folder + "/CONFIG.INI"), folder + "/conFIG.ini");
    }
}

// A name resolved without regard to case is kept while its folders stay as listed: each change
// below a folder matched that way, or of the exact spelling, shows at the next look-up.
TEST_F(Files, FindFileSeesChangesBelowAFolderFoundWithoutRegardToCase)
{
    struct Case {
        const char* change;
        std::function<void(const QString&)> apply;
        const char* found; // under the taxpayer folder; empty when nothing is found
    };
    const std::vector<Case> cases = {
        {"the file removed", [](const QString& t) { QFile::remove(t + "/Ruts/1/MSATB03.DBF"); }, ""},
        {"the file renamed in its case",
         [](const QString& t) { QFile::rename(t + "/Ruts/1/MSATB03.DBF", t + "/Ruts/1/msatb03.dbf"); },
         "/Ruts/1/msatb03.dbf"},
        {"the exact spelling made", [](const QString& t) { writeFile(t + "/RUTS/1/MSATB03.DBF", "new"); },
         "/RUTS/1/MSATB03.DBF"},
        {"the matched folder renamed", [](const QString& t) { QDir(t).rename("Ruts", "rUTS"); }, "/rUTS/1/MSATB03.DBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const QString t = dir.path() + "/" + c.change;
        writeFile(t + "/Ruts/1/MSATB03.DBF", "dbf");
        QThread::msleep(150); // the listings are settled, so the resolution is kept
        const QString pedido = t + "/RUTS/1/MSATB03.DBF";
        EXPECT_EQ(fs::findFile(pedido), t + "/Ruts/1/MSATB03.DBF");
        EXPECT_EQ(fs::findFile(pedido), t + "/Ruts/1/MSATB03.DBF");
        c.apply(t);
        EXPECT_EQ(fs::findFile(pedido), QString(c.found).isEmpty() ? QString() : t + c.found);
    }
}

TEST_F(Files, ResolveForWriteKeepsTheNewNameInTheExistingFolder)
{
    EXPECT_EQ(fs::resolveForWrite(root + "/ruts/12345678/QV032021.INI"), root + "/Ruts/12345678/QV032021.INI");
    EXPECT_TRUE(fs::resolveForWrite(root + "/ruts/99999999/QV032021.INI").isEmpty());
}

TEST_F(Files, FileExistsFollowsTheClassicListingRules)
{
    const QString folder = root + "/Ruts/12345678";
    EXPECT_TRUE(fs::fileExists(folder + "/MSATB03.DBF"));
    EXPECT_TRUE(fs::fileExists(folder + "/msatb03.dbf"));
    EXPECT_TRUE(fs::fileExists(folder + "/*.DBF"));
    EXPECT_TRUE(fs::fileExists(folder + "/MSATB0?.dbf"));
    EXPECT_FALSE(fs::fileExists(folder + "/*.CDX"));
    EXPECT_FALSE(fs::fileExists(folder));               // a folder with mask 0
    EXPECT_TRUE(fs::fileExists(folder, fs::Directory)); // ... and with mask 16
    EXPECT_TRUE(fs::fileExists(root + "/RUTS", fs::Directory));
    EXPECT_FALSE(fs::fileExists(folder + "/.hidden")); // hidden needs its bit
    EXPECT_TRUE(fs::fileExists(folder + "/.hidden", fs::Hidden));
    EXPECT_FALSE(fs::fileExists("Z:\\x.dbf"));
    EXPECT_FALSE(fs::fileExists(root + "/missing/x.dbf"));
    EXPECT_FALSE(fs::fileExists(QString()));
}

TEST_F(Files, CopyFileReplacesTheTargetAndReportsTheClassicErrors)
{
    writeFile(root + "/Ruts/12345678/DefL2020.mdb", "2020");
    writeFile(root + "/Ruts/12345678/DefL2021.mdb", "old");
    const fs::CopyResult ok = fs::copyFile(root + "/RUTS/12345678/defl2020.mdb", root + "/ruts/12345678/DefL2021.mdb");
    EXPECT_TRUE(ok);
    EXPECT_EQ(ok.errorNumber(), 0);
    EXPECT_EQ(readFile(root + "/Ruts/12345678/DefL2021.mdb"), "2020");
    EXPECT_FALSE(QFile::exists(root + "/ruts/12345678/DefL2021.mdb")); // no second file by case

    const fs::CopyResult missing = fs::copyFile(root + "/PAR/none.mdb", root + "/PAR/x.mdb");
    EXPECT_EQ(missing.error, fs::CopyError::SourceNotFound);
    EXPECT_EQ(missing.errorNumber(), 53);

    const fs::CopyResult noFolder = fs::copyFile(root + "/PAR/Help.mdb", root + "/NOFOLDER/x.mdb");
    EXPECT_EQ(noFolder.error, fs::CopyError::TargetFolderNotFound);
    EXPECT_EQ(noFolder.errorNumber(), 76);
    EXPECT_FALSE(QFileInfo::exists(root + "/NOFOLDER"));

    writeFile(root + "/PAR/keep.mdb", "keep");
    const fs::CopyResult exists = fs::copyFile(root + "/PAR/Help.mdb", root + "/PAR/keep.mdb", false);
    EXPECT_EQ(exists.error, fs::CopyError::TargetExists);
    EXPECT_EQ(readFile(root + "/PAR/keep.mdb"), "keep");
}

// A copy killed halfway leaves the target as it was and its temporary file beside it, hidden from
// the folder's listings; the next copy to that target takes the temporary file over.
TEST_F(Files, AKilledCopyLeavesTheTargetWholeAndTheNextCopyCleansUp)
{
    const QString folder = root + "/Ruts/12345678";
    const QByteArray big(3 << 20, 'x'); // three chunks of the copy
    writeFile(folder + "/grande.mdb", big);
    writeFile(folder + "/DefL2021.wiz", "old");
    const QString part = folder + "/.part.DefL2021.wiz";
    ASSERT_EQ(fs::partName(folder + "/DefL2021.wiz"), part);
    for (const long write : {1L, 2L, 3L}) {
        SCOPED_TRACE(write);
        ASSERT_TRUE(vt::test::killat::killedAt(
            "/.part.DefL2021.wiz", write, [&] { fs::copyFile(folder + "/grande.mdb", folder + "/DefL2021.wiz"); }));
        EXPECT_EQ(readFile(folder + "/DefL2021.wiz"), "old");
        EXPECT_TRUE(QFileInfo::exists(part));
        EXPECT_EQ(QDir(folder).entryList({"DefL2021*"}, QDir::Files), QStringList{"DefL2021.wiz"});
    }
    EXPECT_FALSE(vt::test::killat::killedAt("/.part.DefL2021.wiz", 4,
                                            [&] { fs::copyFile(folder + "/grande.mdb", folder + "/DefL2021.wiz"); }));
    EXPECT_EQ(readFile(folder + "/DefL2021.wiz"), big);
    EXPECT_FALSE(QFileInfo::exists(part));

    // While another copy to the target is under way it is refused, and nothing is touched.
    writeFile(folder + "/DefL2021.wiz", "old");
    writeFile(part, "being written");
    const int held = ::open(QFile::encodeName(part).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(fs::copyFile(folder + "/grande.mdb", folder + "/DefL2021.wiz").error, fs::CopyError::AccessDenied);
    EXPECT_EQ(readFile(part), "being written");
    ::close(held);
    EXPECT_TRUE(fs::copyFile(folder + "/grande.mdb", folder + "/DefL2021.wiz"));
    EXPECT_FALSE(QFileInfo::exists(part));
}

// A copy keeps the source's modification time; a new target gets the source's execute bits, a
// replaced one keeps its permissions.
TEST_F(Files, CopyKeepsTheTimeAndTheRightPermissions)
{
    const QString folder = root + "/BIN";
    writeFile(folder + "/programa", "#!/bin/sh\n");
    QFile::setPermissions(folder + "/programa", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile origen(folder + "/programa");
    ASSERT_TRUE(origen.open(QIODevice::ReadWrite));
    const QDateTime cuando = QDateTime::fromSecsSinceEpoch(1600000000);
    ASSERT_TRUE(origen.setFileTime(cuando, QFileDevice::FileModificationTime));
    origen.close();
    ASSERT_TRUE(fs::copyFile(folder + "/programa", folder + "/copia"));
    EXPECT_EQ(QFileInfo(folder + "/copia").lastModified(), cuando);
    EXPECT_TRUE(QFileInfo(folder + "/copia").permissions() & QFile::ExeOwner);

    writeFile(folder + "/datos", "old");
    QFile::setPermissions(folder + "/datos", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(fs::copyFile(folder + "/programa", folder + "/datos"));
    EXPECT_EQ(QFileInfo(folder + "/datos").permissions() & (QFile::ExeOwner | QFile::ReadGroup),
              QFileDevice::Permissions());
}

// A build renames its file into place only once made; what a killed build left under the
// temporary name, with the journal beside it, goes before the next build.
TEST_F(Files, BuildWholeRenamesOnlyAFinishedFile)
{
    const QString target = root + "/NEW/T.MDB";
    QDir().mkpath(root + "/NEW");
    for (const char* leftover : {"/NEW/.part.T.MDB", "/NEW/.part.T.MDB-journal", "/NEW/.part.T.MDB.Ab12Cd"})
        writeFile(root + leftover, "left");
    writeFile(root + "/NEW/.part.T.MDB.other", "not ours");
    EXPECT_FALSE(fs::buildWhole(target, [](const QString& p) {
        writeFile(p, "half");
        return false;
    }));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QDir(root + "/NEW").entryList(QDir::Files | QDir::Hidden), QStringList{".part.T.MDB.other"});
    EXPECT_TRUE(fs::buildWhole(target, [](const QString& p) {
        EXPECT_EQ(readFile(p), "<missing>");
        writeFile(p, "whole");
        return true;
    }));
    EXPECT_EQ(readFile(target), "whole");
}

// A disk that fills while a file is saved (here a file-size limit of 1 KB, which fails the write
// past it as a full disk does): the old file stays, whether the failure came at a write or at the
// last buffered bytes, and nothing is left beside it.
TEST_F(Files, CommitWholeKeepsTheOldFileWhenTheDiskFills)
{
    const QString target = root + "/PAR/Totales.ini";
    struct Case {
        qsizetype size;
        rlim_t limit;
        bool stored;
    };
    const Case cases[] = {{2000, 1024, false}, {40000, 1024, false}, {40000, RLIM_INFINITY, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        writeFile(target, "old");
        const QByteArray bytes(c.size, 'x');
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = std::min(c.limit, before.rlim_max);
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool whole = false;
        {
            QSaveFile f(target);
            whole = f.open(QIODevice::WriteOnly) && fs::saveWhole(f, bytes);
        }
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal);
        EXPECT_EQ(whole, c.stored);
        EXPECT_EQ(readFile(target), c.stored ? bytes : QByteArray("old"));
        EXPECT_EQ(QDir(root + "/PAR").entryList(QDir::Files | QDir::Hidden), (QStringList{"Help.mdb", "Totales.ini"}));
    }
}

// A sync that fails (a full disk, a quota or a share that tells its write error there): every
// writer that puts a file in place keeps the old file, leaves nothing beside it and answers false;
// with the syncs of other files failing it writes as ever.
TEST(FailedSync, EveryWriterKeepsTheOldFile) { test::failingsync::expectChildPasses("FailedSyncChild.*"); }

TEST(FailedSyncChild, EveryWriterKeepsTheOldFile)
{
    if (!test::failingsync::inChild())
        GTEST_SKIP() << "only as the child of FailedSync";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString eio = QString::fromLocal8Bit(std::strerror(EIO));
    int version = 0;
    QString reason;
    struct Writer {
        const char* name;
        const char* file;
        std::function<bool(const QString& path)> write;
        bool reasonSaid; // f's error string says why
    };
    const Writer writers[] = {
        {"saveWhole", "FILESEND.TXT",
         [&](const QString& p) {
             QSaveFile f(p);
             const bool ok = f.open(QIODevice::WriteOnly) && fs::saveWhole(f, QByteArray::number(++version));
             reason = f.errorString();
             return ok;
         },
         true},
        {"commitWhole", "Libro.pdf",
         [&](const QString& p) {
             QSaveFile f(p);
             const bool ok = f.open(QIODevice::WriteOnly) && f.write("%PDF ") == 5
                             && f.write(QByteArray::number(++version)) > 0 && fs::commitWhole(f);
             reason = f.errorString();
             return ok;
         },
         true},
        {"buildWhole", "GlobalComp.ini",
         [&](const QString& p) {
             return fs::buildWhole(p, [&](const QString& part) {
                 QFile f(part);
                 return f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(++version)) > 0;
             });
         },
         false},
        {"ini::writeString", "BRELVANT.INI",
         [&](const QString& p) { return ini::writeString(p, "Datos", "Valor", QString::number(++version)) != 0; },
         false},
        {"Database::compactFile", "Nol2021.mdb",
         [&](const QString& p) {
             db::Error err;
             return db::Database::compactFile(p, err);
         },
         false},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const QString folder = dir.path() + "/" + w.name + "/";
        const QString target = folder + w.file;
        ASSERT_TRUE(QDir().mkpath(folder));
        if (QString(w.name) == "Database::compactFile") {
            // With pages set free, so that the compacted file differs.
            db::Error err;
            db::Database d;
            ASSERT_TRUE(db::Database::createFile(target, err) && d.open(target, err)
                        && d.execute("CREATE TABLE t (b BLOB)", err)
                        && d.execute("INSERT INTO t VALUES (zeroblob(200000))", err) && d.execute("DELETE FROM t", err))
                << err.text.toStdString();
        } else {
            ASSERT_TRUE(w.write(target));
        }
        const QByteArray old = readFile(target);
        const QStringList listing = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        test::failingsync::failSyncsOf(folder);
        EXPECT_FALSE(w.write(target));
        test::failingsync::failSyncsOf({});
        EXPECT_EQ(readFile(target), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), listing);
        if (w.reasonSaid) {
            EXPECT_EQ(reason, eio);
        }

        test::failingsync::failSyncsOf(dir.path() + "/elsewhere/");
        EXPECT_TRUE(w.write(target));
        test::failingsync::failSyncsOf({});
        EXPECT_NE(readFile(target), old);
    }
}

TEST_F(Files, EnsureFolderReusesExistingFoldersWhateverTheirCase)
{
    EXPECT_TRUE(fs::ensureFolder(root + "\\RUTS\\87654321\\IMPORT"));
    EXPECT_TRUE(QFileInfo(root + "/Ruts/87654321/IMPORT").isDir());
    EXPECT_FALSE(QFileInfo::exists(root + "/RUTS"));
}

TEST_F(Files, DeleteFileFindsTheFileWithoutRegardToCase)
{
    EXPECT_TRUE(fs::deleteFile(root + "/par/HELP.MDB"));
    EXPECT_FALSE(QFileInfo::exists(root + "/PAR/Help.mdb"));
    EXPECT_TRUE(fs::deleteFile(root + "/PAR/Help.mdb")); // nothing left to delete
    EXPECT_FALSE(fs::deleteFile(root + "/PAR"));         // never a folder
}

// Zip archives: pack and unpack round trip, with and without password, and hostile entries.

#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <zip.h>

namespace {

// Creates the parent folders, so tests can name nested paths directly. The assertion leaves only
// this helper: a file that cannot be opened marks the test failed, but the calling test goes on.
void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Gives a marker text for a file that cannot be opened, so a comparison tells a missing file from
// an empty one.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Zip, RoundTripWithAndWithoutPassword)
{
    // The null string packs and unpacks without a password. The other password is 53 characters
    // long, so a long one has to survive both directions unchanged.
    for (const QString& password : {QString(), QString("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZa")}) {
        QTemporaryDir tmp;
        const QString src = tmp.filePath("FORM2221");
        write(src + "/FORM22.DBF", QByteArray(5000, 'x') + "end");
        // The subfolder checks that packing descends into folders. The accented letter and the CR
        // LF ending check that the bytes come back without text conversion.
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
    // Packs over an archive that already holds a file. libzip removes an archive closed with no
    // entries instead of writing an empty one, so packFolder's success here does not by itself
    // mean that a file exists.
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
    // Climbing out directly, an absolute path, climbing out after entering a folder
    // (a/../../evil.txt goes down one and up two), and the backslash and drive-letter forms of
    // Windows.
    for (const char* hostile : {"../evil.txt", "/tmp/evil.txt", "a/../../evil.txt", "..\\evil.txt", "C:\\evil.txt"}) {
        QTemporaryDir tmp;
        const QString archive = tmp.filePath("bad.zip");
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        // zip_source_buffer keeps the pointer and libzip reads it in zip_close, so the bytes must
        // live until then.
        static const char good[] = "good";
        static const char evil[] = "evil";
        zip_file_add(z, "ok.txt", zip_source_buffer(z, good, 4, 0), 0);
        zip_file_add(z, hostile, zip_source_buffer(z, evil, 4, 0), 0);
        ASSERT_EQ(zip_close(z), 0);

        // The output folder is one level down, so "../evil.txt" would land in deep/evil.txt,
        // inside the temporary folder where the check below can look for it. The good entry comes
        // first in the archive, so its absence shows that the names are judged before anything is
        // written.
        const QString out = tmp.filePath("deep/out");
        EXPECT_EQ(vt::zip::unpackArchive(archive, out), vt::zip::UnsafeEntry) << hostile;
        EXPECT_FALSE(QFile::exists(out + "/ok.txt")) << "nothing is written from a refused archive";
        EXPECT_FALSE(QFile::exists(tmp.filePath("deep/evil.txt")));
    }
    // ".." is accepted while the path stays inside: this one resolves to a/c.txt. An empty name is
    // refused.
    EXPECT_TRUE(vt::zip::isSafeEntryName("a/./b/../c.txt"));
    EXPECT_FALSE(vt::zip::isSafeEntryName(""));
}

namespace {

struct Entry {
    const char* name;
    QByteArray data;
    bool stored = true; // no compression, so the data can be found and damaged in the file
};

// Returns the path, or an empty string when the archive cannot be opened or closed, which callers
// assert on. The entries' data is borrowed, not copied, and must stay alive until zip_close reads
// it.
QString makeArchive(const QString& path, const std::vector<Entry>& entries)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return {};
    for (const Entry& e : entries) {
        const zip_int64_t i = zip_file_add(z, e.name, zip_source_buffer(z, e.data.constData(), e.data.size(), 0), 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    return zip_close(z) == 0 ? path : QString();
}

// Rewrites the archive's bytes through edit.
void patch(const QString& path, const std::function<void(QByteArray&)>& edit)
{
    // An edit must keep the length of the bytes, because the zip directory stores offsets that
    // would otherwise point to the wrong places.
    QByteArray bytes = read(path);
    edit(bytes);
    write(path, bytes);
}

// Sets the unpacked size that the central directory gives for every entry.
void claimSize(QByteArray& bytes, quint32 size)
{
    // Each central directory record starts with this signature and holds the unpacked size as four
    // little-endian bytes at offset 24. The local headers keep the true size. The scan goes by
    // signature alone, so entry data must not contain those four bytes.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4))
        qToLittleEndian(size, bytes.data() + at + 24);
}

// Files of the folder, and anything else left beside it (a staging folder must not stay).
QStringList leftovers(const QString& parent)
{
    // Hidden entries are included because staging folder names begin with a dot.
    return QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(Zip, DamagedArchiveLeavesTheExistingFilesAsTheyWere)
{
    struct Case {
        const char* name;
        bool stored;
    };
    for (const Case& c : {Case{"stored", true}, Case{"deflated", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString out = tmp.filePath("RUTS/111");
        write(out + "/uno.txt", "viejo uno");
        write(out + "/dos.txt", "viejo dos");
        const QByteArray second = QByteArray("NUEVO-DOS-") + QByteArray(4000, 'd');
        const QString archive = makeArchive(
            tmp.filePath("pkg.zip"),
            {{"uno.txt", "nuevo uno", c.stored}, {"dos.txt", second, c.stored}, {"tres.txt", "nuevo tres", c.stored}});
        ASSERT_FALSE(archive.isEmpty());
        // Damage the second entry's data in the middle (its checksum no longer matches).
        patch(archive, [&](QByteArray& bytes) {
            // The first match of the name is in the entry's local header, which has 30 fixed bytes
            // before the name.
            const qsizetype header = bytes.indexOf("dos.txt") - 30;
            // The data follows the 30 bytes, the 7 letters of the name and the extra field, whose
            // length is at offset 28.
            const qsizetype data = header + 30 + 7 + qFromLittleEndian<quint16>(bytes.constData() + header + 28);
            // Offset 18 holds the packed size. For the stored case that is 4010 bytes, so the byte
            // changed is number 2005 of the data, among the d's.
            const qsizetype at = data + qFromLittleEndian<quint32>(bytes.constData() + header + 18) / 2;
            bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
        });

        EXPECT_EQ(vt::zip::unpackArchive(archive, out), vt::zip::ReadFailed);
        // The first entry is intact, yet its old file must remain: no file is replaced until every
        // entry has been read.
        EXPECT_EQ(read(out + "/uno.txt"), QByteArray("viejo uno"));
        EXPECT_EQ(read(out + "/dos.txt"), QByteArray("viejo dos"));
        EXPECT_FALSE(QFile::exists(out + "/tres.txt"));
        EXPECT_EQ(leftovers(tmp.filePath("RUTS")), QStringList{"111"});
    }
}

TEST(Zip, ArchivesPastTheLimitsAreRefusedBeforeWriting)
{
    vt::zip::Limits small;
    small.maxTotalBytes = 10000;
    small.maxEntryBytes = 6000;
    small.maxEntries = 3;
    const QByteArray k4(4000, 'k');
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        quint32 claimed; // the size the directory gives each entry; 0 keeps the true one
        vt::zip::Limits limits;
        int expected;
    };
    // With the small limits, 4 entries pass 3, 6001 bytes pass 6000, and three entries of 4000
    // make 12000, past 10000 though each fits alone. The accepted case totals 8001 bytes in 3
    // entries. The understated entry claims 100 bytes but unpacks to 200000.
    const Case cases[] = {
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}, 0, small, vt::zip::TooLarge},
        {"one entry too large", {{"a", QByteArray(6001, 'x')}}, 0, small, vt::zip::TooLarge},
        {"all together too large", {{"a", k4}, {"b", k4}, {"c", k4}}, 0, small, vt::zip::TooLarge},
        {"within every limit", {{"a", k4}, {"b", k4}, {"c", "3"}}, 0, small, vt::zip::Ok},
        // A bomb: the directory announces gigabytes; the default limits refuse it at once.
        {"directory announces 3 GB", {{"bomb", QByteArray(1000, 'z'), false}}, 0xC0000000u, {}, vt::zip::TooLarge},
        // The directory understates the entry: stopped when the data passes the limit.
        {"directory understates", {{"a", QByteArray(200000, 'z'), false}}, 100, small, vt::zip::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString archive = makeArchive(tmp.filePath("pkg.zip"), c.entries);
        ASSERT_FALSE(archive.isEmpty());
        if (c.claimed)
            patch(archive, [&](QByteArray& bytes) { claimSize(bytes, c.claimed); });
        const QString out = tmp.filePath("in/out");
        write(out + "/keep.txt", "kept");
        EXPECT_EQ(vt::zip::unpackArchive(archive, out, QString(), c.limits), c.expected);
        EXPECT_EQ(read(out + "/keep.txt"), QByteArray("kept"));
        // Entry "a" may appear only when the whole archive is accepted; keep.txt must survive
        // either way.
        EXPECT_EQ(QFile::exists(out + "/a"), c.expected == vt::zip::Ok);
        EXPECT_EQ(leftovers(tmp.filePath("in")), QStringList{"out"});
    }
}

TEST(Zip, NameGivenTwiceEndsWithTheLastCopy)
{
    QTemporaryDir tmp;
    const QString archive =
        makeArchive(tmp.filePath("pkg.zip"), {{"x1.txt", "primero"}, {"x2.txt", "segundo"}, {"otro.txt", "otro"}});
    ASSERT_FALSE(archive.isEmpty());
    // libzip will not add a second entry under an existing name, so the duplicate is made by
    // renaming x2.txt in the bytes. The replacement changes both the local header and the
    // directory, and the equal length keeps the offsets valid.
    patch(archive, [](QByteArray& bytes) { bytes.replace("x2.txt", "x1.txt"); });
    const QString out = tmp.filePath("out");
    ASSERT_EQ(vt::zip::unpackArchive(archive, out), vt::zip::Ok);
    EXPECT_EQ(read(out + "/x1.txt"), QByteArray("segundo"));
    EXPECT_EQ(read(out + "/otro.txt"), QByteArray("otro"));
}

TEST(Zip, AMoveRefusedPartWayPutsEveryFileBack)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath("RUTS/111");
    write(out + "/a.txt", "viejo a");
    // "c.txt" cannot take a file's place: it is a folder with something in it.
    write(out + "/c.txt/dentro", "x");
    // The three entries cover different undo work: a.txt replaces an old file that must come back,
    // b.txt is new and must disappear, and c.txt is the one that cannot be moved.
    const QString archive = makeArchive(tmp.filePath("pkg.zip"),
                                        {{"a.txt", "nuevo a", true}, {"b.txt", "nuevo b", true}, {"c.txt", "c", true}});
    ASSERT_FALSE(archive.isEmpty());
    EXPECT_EQ(vt::zip::unpackArchive(archive, out), vt::zip::ReadFailed);
    EXPECT_EQ(read(out + "/a.txt"), QByteArray("viejo a"));
    EXPECT_FALSE(QFile::exists(out + "/b.txt"));
    EXPECT_EQ(read(out + "/c.txt/dentro"), QByteArray("x"));
    EXPECT_EQ(leftovers(tmp.filePath("RUTS")), QStringList{"111"});
}

// A killed unpacking's staging folder, found by the next unpacking into the same folder: one
// that held a whole new state is finished, any other goes with its decrypted files; a live
// unpacking's folder is not touched.
TEST(Zip, AKilledUnpackingIsFinishedOrRemovedByTheNext)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath("RUTS/RECECONT");
    write(out + "/viejo.txt", "viejo");
    // A child that exits at once supplies the process number of a dead owner. It must be waited
    // for, since an unreaped child still counts as an existing process.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const QString prefix = tmp.filePath("RUTS/.RECECONT.unzip-");
    const QString unready = prefix + "ABC123";                              // an older name, no owner
    const QString ready = prefix + QString::number(dead) + "-DEF456";       // whole, killed mid-move
    // The parent of the test process is still running, so its number stands for a live owner.
    const QString live = prefix + QString::number(::getppid()) + "-GHI789"; // a live unpacking
    write(unready + "/new/secreto.txt", "descifrado");
    write(ready + "/new/terminado.txt", "nuevo");
    // The list names movido.txt, which is not in "new": it plays a file moved before the kill, so
    // finishing must accept its absence and still move terminado.txt.
    write(ready + "/ready.list", "movido.txt\nterminado.txt");
    write(live + "/new/en-curso.txt", "x");

    const QString archive = makeArchive(tmp.filePath("pkg.zip"), {{"otro.txt", "otro", true}});
    // One call both settles the abandoned folders and unpacks its own archive.
    ASSERT_EQ(vt::zip::unpackArchive(archive, out), vt::zip::Ok);
    EXPECT_EQ(read(out + "/terminado.txt"), QByteArray("nuevo"));
    EXPECT_EQ(read(out + "/otro.txt"), QByteArray("otro"));
    EXPECT_EQ(read(out + "/viejo.txt"), QByteArray("viejo"));
    EXPECT_FALSE(QFile::exists(out + "/secreto.txt"));
    EXPECT_EQ(leftovers(tmp.filePath("RUTS")),
              (QStringList{".RECECONT.unzip-" + QString::number(::getppid()) + "-GHI789", "RECECONT"}));

    // Killed while it writes its staged files (a write past the file size limit ends the child):
    // the rerun leaves no decrypted file and unpacks whole.
    QDir(live).removeRecursively();
    const QString big = makeArchive(tmp.filePath("big.zip"), {{"grande.txt", QByteArray(200000, 'g'), false}});
    const pid_t child = ::fork();
    if (child == 0) {
        // The limit is set in the child only. Unpacking 200000 bytes passes 50000, and the system
        // then ends the process with SIGXFSZ.
        const rlimit size{50000, 50000};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::_exit(vt::zip::unpackArchive(big, out));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the child reached _exit instead, it was not killed midway and the checks below would
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    // The output folder and the staging folder the child left behind.
    EXPECT_EQ(leftovers(tmp.filePath("RUTS")).size(), 2);
    ASSERT_EQ(vt::zip::unpackArchive(big, out), vt::zip::Ok);
    EXPECT_EQ(read(out + "/grande.txt").size(), 200000);
    EXPECT_EQ(leftovers(tmp.filePath("RUTS")), QStringList{"RECECONT"});
}

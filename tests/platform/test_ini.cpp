// INI files read and written as the Windows profile functions do: buffer cuts, numbers, CRLF and
// Windows-1252, files found without regard to case.

#include "platform/ini/Ini.h"
#include "platform/text/Cp1252.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vt;

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file as peer programs leave them: comments, blanks around "=", quotes, mixed case.
const QByteArray kConfig = "; installation settings\r\n"
                           "[CFGREG]\r\n"
                           "CFG=ENG\r\n"
                           "\r\n"
                           "[Internet_Version]\r\n"
                           "URL = http://example.test/x \r\n"
                           "ASP=\"  quoted  \"\r\n"
                           "Single='one'\r\n"
                           "Half=\"open\r\n"
                           "Empty=\r\n"
                           "url=second wins never\r\n"
                           "\r\n"
                           "[NOLCONTADOR]\r\n"
                           "NOMBRES=Jos\xE9 Pe\xF1"
                           "a\r\n";

class IniFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = install.path("CONFIG/Config.ini");
        writeBytes(path, kConfig);
    }
    test::TempInstall install;
    QString path;
};

} // namespace

TEST_F(IniFile, ReadsAsTheProfileFunctionsDo)
{
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"CFGREG", "CFG", "ENG"},
        {"cfgreg", "cfg", "ENG"},                               // names without regard to case
        {" INTERNET_VERSION ", "Url", "http://example.test/x"}, // blanks trimmed, first key wins
        {"Internet_Version", "ASP", "  quoted  "},              // one pair of quotes removed
        {"Internet_Version", "Single", "one"},
        {"Internet_Version", "Half", "\"open"}, // unmatched quote kept
        {"Internet_Version", "Empty", ""},      // present and empty: not the default
        {"Internet_Version", "Missing", "dflt"},
        {"NoSection", "CFG", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini::readString(path, c.section, c.key, "dflt"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(ini::readString(path, "NOLCONTADOR", "NOMBRES"), QString::fromUtf8("José Peña"));
    EXPECT_EQ(ini::readString(install.path("CONFIG/none.ini"), "A", "B", "dflt"), "dflt");
    EXPECT_TRUE(ini::hasKey(path, "internet_version", "EMPTY"));
    EXPECT_FALSE(ini::hasKey(path, "internet_version", "nothing"));
}

TEST_F(IniFile, BufferSizeCutsTheValueAndTheDefault)
{
    const QString longRoot(120, QLatin1Char('R'));
    ASSERT_TRUE(ini::writeString(path, "Key", "Key1", longRoot));
    EXPECT_EQ(ini::readString(path, "Key", "Key1", QString(), 100), longRoot.left(99));
    EXPECT_EQ(ini::readString(path, "Key", "Key1", QString(), 50).size(), 49);
    EXPECT_EQ(ini::readString(path, "Key", "Key1"), longRoot);
    EXPECT_EQ(ini::readString(path, "Key", "none", "abcdef", 4), "abc");
    EXPECT_EQ(ini::readString(path, "Key", "none", "0  ", 50), "0"); // trailing blanks of the default go
}

TEST_F(IniFile, ReadIntTakesTheLeadingWholeNumber)
{
    ASSERT_TRUE(ini::writeSection(path, "N", {{"a", "12"}, {"b", "-3"}, {"c", "12abc"}, {"d", "abc"}, {"e", ""}}));
    EXPECT_EQ(ini::readInt(path, "N", "a", 7), 12);
    EXPECT_EQ(ini::readInt(path, "N", "b", 7), -3);
    EXPECT_EQ(ini::readInt(path, "N", "c", 7), 12);
    EXPECT_EQ(ini::readInt(path, "N", "d", 7), 0);
    EXPECT_EQ(ini::readInt(path, "N", "e", 7), 7);
    EXPECT_EQ(ini::readInt(path, "N", "zz", 7), 7);
}

TEST_F(IniFile, WritingKeepsEverythingElseAndWritesCrLfWindows1252)
{
    ASSERT_NE(ini::writeString(path, "cfgreg", "cfg", QString()), 0);             // in place
    ASSERT_NE(ini::writeString(path, "CFGREG", "Nuevo", QStringLiteral("1")), 0); // end of its section
    ASSERT_NE(ini::writeString(path, "PARACT", "2021", QStringLiteral("si")), 0); // new section at the end
    ASSERT_NE(ini::writeString(path, "NOLCONTADOR", "APELLIDOS", QString::fromUtf8("Muñoz €")), 0);
    QByteArray expected = kConfig;
    expected.replace("CFG=ENG\r\n", "CFG=\r\nNuevo=1\r\n");
    expected += "APELLIDOS=Mu\xF1oz \x80\r\n\r\n[PARACT]\r\n2021=si\r\n";
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(ini::readString(path, "NOLCONTADOR", "APELLIDOS"), QString::fromUtf8("Muñoz €"));
    EXPECT_EQ(ini::readString(path, "CFGREG", "CFG", "dflt"), "");
}

TEST_F(IniFile, TheFileAndSectionAreCreatedButNeverTheFolder)
{
    const QString fresh = install.path("CONFIG/New.ini");
    EXPECT_NE(ini::writeString(fresh, "CFGREG", "CFG", QStringLiteral("ENG")), 0);
    EXPECT_EQ(readBytes(fresh), QByteArray("[CFGREG]\r\nCFG=ENG\r\n"));

    const QString noFolder = install.path("NOCONFIG/Config.ini");
    EXPECT_EQ(ini::writeString(noFolder, "CFGREG", "CFG", QStringLiteral("ENG")), 0);
    EXPECT_FALSE(QFileInfo::exists(install.path("NOCONFIG")));
}

TEST_F(IniFile, AnExistingFileIsFoundWithoutRegardToCase)
{
    const QString other = install.path("config/CONFIG.INI");
    EXPECT_NE(ini::writeString(other, "WebBuffQV", "USA", QStringLiteral("SI")), 0);
    EXPECT_EQ(QDir(install.path("CONFIG")).entryList(QDir::Files), QStringList{"Config.ini"});
    EXPECT_EQ(ini::readString(path, "webbuffqv", "usa"), "SI");
}

TEST_F(IniFile, DeletingKeysAndSections)
{
    ASSERT_NE(ini::deleteKey(path, "internet_version", "asp"), 0);
    EXPECT_EQ(ini::readString(path, "Internet_Version", "ASP", "gone"), "gone");
    EXPECT_EQ(ini::readString(path, "Internet_Version", "Single"), "one");
    ASSERT_NE(ini::writeValue(path, "CFGREG", "CFG", QVariant()), 0); // a null value deletes too
    EXPECT_FALSE(ini::hasKey(path, "CFGREG", "CFG"));

    ASSERT_NE(ini::deleteSection(path, "internet_VERSION"), 0);
    EXPECT_EQ(ini::sectionNames(path), QStringList({"CFGREG", "NOLCONTADOR"}));
    EXPECT_TRUE(readBytes(path).startsWith("; installation settings\r\n[CFGREG]\r\n"));

    const QString none = install.path("CONFIG/none.ini");
    EXPECT_NE(ini::deleteKey(none, "A", "B"), 0);
    EXPECT_NE(ini::deleteSection(none, "A"), 0);
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST_F(IniFile, ListsSectionsKeysAndWholeSections)
{
    EXPECT_EQ(ini::sectionNames(path), QStringList({"CFGREG", "Internet_Version", "NOLCONTADOR"}));
    EXPECT_EQ(ini::keyNames(path, "INTERNET_VERSION"), QStringList({"URL", "ASP", "Single", "Half", "Empty", "url"}));
    const auto section = ini::readSection(path, "internet_version");
    ASSERT_EQ(section.size(), 6u);
    EXPECT_EQ(section[1], std::make_pair(QString("ASP"), QString("  quoted  ")));
    EXPECT_TRUE(ini::keyNames(path, "none").isEmpty());
    EXPECT_TRUE(ini::sectionNames(install.path("none.ini")).isEmpty());
}

TEST_F(IniFile, WriteSectionReplacesOnlyThatSection)
{
    ASSERT_NE(ini::writeSection(path, "internet_version", {{"URL", "u"}, {"ASP", "a"}}), 0);
    EXPECT_EQ(ini::keyNames(path, "Internet_Version"), QStringList({"URL", "ASP"}));
    EXPECT_EQ(ini::readString(path, "CFGREG", "CFG"), "ENG");
    EXPECT_EQ(ini::readString(path, "NOLCONTADOR", "NOMBRES"), QString::fromUtf8("José Peña"));
    EXPECT_TRUE(readBytes(path).contains("ASP=a\r\n\r\n[NOLCONTADOR]"));
}

TEST_F(IniFile, WriteKeysGivesTheBytesOfKeyByKeyWrites)
{
    const std::vector<std::pair<QString, QString>> keys{
        {"url", "nuevo"}, {"Nueva", "1"}, {"Empty", "x"}, {"Otra", "-2"}};
    const QString other = install.path("CONFIG/Other.ini");
    writeBytes(other, kConfig);
    for (const auto& [key, value] : keys)
        ASSERT_NE(ini::writeString(other, "internet_version", key, value), 0);
    ASSERT_NE(ini::writeKeys(path, "internet_version", keys), 0);
    EXPECT_EQ(readBytes(path), readBytes(other));

    // A new section and a new file likewise.
    ASSERT_NE(ini::writeKeys(path, "Nueva Seccion", keys), 0);
    for (const auto& [key, value] : keys)
        ini::writeString(other, "Nueva Seccion", key, value);
    EXPECT_EQ(readBytes(path), readBytes(other));
    const QString fresh = install.path("CONFIG/Fresh.ini");
    const QString freshOne = install.path("CONFIG/FreshOne.ini");
    ASSERT_NE(ini::writeKeys(fresh, "S", keys), 0);
    for (const auto& [key, value] : keys)
        ini::writeString(freshOne, "S", key, value);
    EXPECT_EQ(readBytes(fresh), readBytes(freshOne));

    // Nothing is written into a missing folder, nor with an empty key name.
    EXPECT_EQ(ini::writeKeys(install.path("NOPE/x.ini"), "S", keys), 0);
    const QByteArray before = readBytes(path);
    EXPECT_EQ(ini::writeKeys(path, "S", {{"a", "1"}, {" ", "2"}}), 0);
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(IniFile, AValueCannotStartNewLinesOfTheFile)
{
    ASSERT_NE(ini::writeString(path, "NOLCONTADOR", "EMAIL", QStringLiteral("a@b.cl\r\n[CFGREG]\r\nCFG=X")), 0);
    EXPECT_EQ(ini::sectionNames(path), QStringList({"CFGREG", "Internet_Version", "NOLCONTADOR"}));
    EXPECT_EQ(ini::readString(path, "CFGREG", "CFG"), "ENG");
}

TEST(IniBareName, ABareFileNameLiesInTheWindowsFolder)
{
    test::TempInstall install;
    EXPECT_NE(ini::writeString("BVREEL.INI", "INTERNET", "PROXY", QStringLiteral("proxy.local")), 0);
    EXPECT_TRUE(QFileInfo::exists(install.windowsFolder() + "/BVREEL.INI"));
    EXPECT_EQ(ini::readString("bvreel.ini", "internet", "proxy"), "proxy.local");
    EXPECT_EQ(ini::resolvePath("BVReel.ini"), install.windowsFolder() + "/BVREEL.INI");
}

TEST(IniBareName, EmptySectionOrKeyNamesAreRefused)
{
    test::TempInstall install;
    EXPECT_EQ(ini::writeString(install.path("CONFIG/x.ini"), "", "k", QStringLiteral("v")), 0);
    EXPECT_EQ(ini::writeString(install.path("CONFIG/x.ini"), "s", " ", QStringLiteral("v")), 0);
    EXPECT_FALSE(QFileInfo::exists(install.path("CONFIG/x.ini")));
}

namespace {

QStringList temporariesOf(const QString& path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath())
        .entryList({QStringLiteral(".") + info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// A writer killed between its temporary file and the rename leaves the file behind; the next
// write removes it, but never the temporary file of a writer still at work.
TEST(IniKilledWriter, TheNextWriteRemovesItsTemporaryFile)
{
    test::TempInstall install;
    const QString path = install.path("CONFIG/QV032021.INI");
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 0; i < 100; ++i)
        keys.emplace_back(QStringLiteral("K%1").arg(i), QString(40, QLatin1Char('x')));
    ASSERT_NE(ini::writeSection(path, "DATOS", keys), 0);

    // The child is killed by the kernel while it writes the temporary file: past a file size
    // limit a write raises SIGXFSZ, whose default action ends the process.
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit none{0, 0}, small{1024, 1024};
            ::setrlimit(RLIMIT_CORE, &none);
            ::setrlimit(RLIMIT_FSIZE, &small);
            ini::writeString(path, "DATOS", "K0", QStringLiteral("child"));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    }
    // Each killed writer removed the leftover of the one before; the last one's stays.
    EXPECT_EQ(temporariesOf(path).size(), 1);
    EXPECT_EQ(ini::readString(path, "DATOS", "K0"), QString(40, QLatin1Char('x')));

    // One left by a writer killed between naming its file and the rename, as found in the field.
    writeBytes(QFileInfo(path).absolutePath() + "/.QV032021.INI.q1W2e3", "[DATOS]\r\nK0=");

    // A temporary file that a live writer holds stays.
    const QString held = QFileInfo(path).absolutePath() + "/.QV032021.INI.Ab12Cd";
    writeBytes(held, "x");
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ASSERT_NE(ini::writeString(path, "DATOS", "K1", QStringLiteral("y")), 0);
    EXPECT_EQ(temporariesOf(path), QStringList{".QV032021.INI.Ab12Cd"});
    EXPECT_EQ(ini::readString(path, "DATOS", "K1"), "y");
    ::close(fd);
    ASSERT_NE(ini::writeString(path, "DATOS", "K1", QStringLiteral("z")), 0);
    EXPECT_TRUE(temporariesOf(path).isEmpty());
}

// A name the file cannot spell is refused: written as "?" it would be appended again at every
// write.
TEST(IniBareName, NamesOutsideWindows1252AreRefused)
{
    test::TempInstall install;
    const QString path = install.path("CONFIG/x.ini");
    const QString greek = QStringLiteral("\u0394ATOS");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ini::writeString(path, greek, "k", QStringLiteral("v")), 0);
        EXPECT_EQ(ini::writeString(path, "S", greek, QStringLiteral("v")), 0);
        EXPECT_EQ(ini::writeKeys(path, greek, {{"k", "v"}}), 0);
        EXPECT_EQ(ini::writeKeys(path, "S", {{greek, "v"}}), 0);
        EXPECT_EQ(ini::writeSection(path, greek, {{"k", "v"}}), 0);
    }
    EXPECT_TRUE(ini::sectionNames(path).isEmpty());
    // Windows-1252 names beyond ASCII are written and found again.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(ini::writeString(path, QStringLiteral("A\u00d1O \u20ac"), QStringLiteral("D\u00cdA"), "1"), 0);
    EXPECT_EQ(ini::sectionNames(path), QStringList{QStringLiteral("A\u00d1O \u20ac")});
    EXPECT_EQ(ini::keyNames(path, QStringLiteral("a\u00f1o \u20ac")), QStringList{QStringLiteral("D\u00cdA")});
}

namespace {

// Waits until a reading of what is on disk now counts as settled: past the file system's step.
void letTheClockStepPass() { QThread::msleep(150); }

// Rewrites the file in place (same inode), as a peer that does not replace it would.
void rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.resize(bytes.size());
}

} // namespace

// A file read is kept, but every change shows at the next read: in place with the same size,
// right after a reading or long after it, a file renamed over it, one removed, and our own write.
TEST_F(IniFile, EveryChangeShowsAtTheNextRead)
{
    const QByteArray one = "[A]\r\nK=1\r\n", two = "[A]\r\nK=2\r\n";
    const struct Case {
        const char* what;
        bool settled; // the reading before the change was past the clock step
        std::function<void(const QString&, const QByteArray&)> change;
    } cases[] = {
        {"in place at once", false, rewriteInPlace},
        {"in place later", true, rewriteInPlace},
        {"renamed over it", true,
         [](const QString& p, const QByteArray& b) {
             writeBytes(p + ".new", b);
             ASSERT_TRUE(QFile::remove(p));
             ASSERT_TRUE(QFile::rename(p + ".new", p));
         }},
        {"our own write", true,
         [](const QString& p, const QByteArray&) { ASSERT_NE(ini::writeString(p, "A", "K", "2"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, one);
        if (c.settled)
            letTheClockStepPass();
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(ini::readString(path, "A", "K"), "1");
        c.change(path, two);
        EXPECT_EQ(ini::readString(path, "A", "K"), "2");
        EXPECT_EQ(ini::readInt(path, "A", "K"), 2);
    }
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ini::readString(path, "A", "K", "none"), "none");
}

// A write that changes nothing leaves the file as it is: same inode, same modification time.
TEST_F(IniFile, AWriteThatChangesNothingLeavesTheFileUntouched)
{
    ASSERT_NE(ini::writeString(path, "CFGREG", "CFG", "ENG"), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    letTheClockStepPass();
    EXPECT_NE(ini::writeString(path, "CFGREG", "CFG", "ENG"), 0);
    EXPECT_NE(ini::writeKeys(path, "CFGREG", {{"CFG", "ENG"}}), 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(readBytes(path), kConfig);
    // A file written with other line ends is written in the profile functions' form.
    writeBytes(path, "[A]\nK=1\n");
    EXPECT_NE(ini::writeString(path, "A", "K", "1"), 0);
    EXPECT_EQ(readBytes(path), "[A]\r\nK=1\r\n");
}

// The built installer run as a person runs it, on workstations of their own (each its own home,
// configuration and data folders): the first run tells contador's password once, even when a later
// step of it fails, and a workstation whose locator names another's installation, or one whose layout
// never finished, gets nothing laid out.

#include "admin/PasswordHash.h"
#include "platform/db/Database.h"
#include "tests/support/StoredPassword.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace {

// A workstation: its user's home, with the configuration and data folders the programs use.
struct Workstation {
    QTemporaryDir home;
    QString config() const { return home.path() + QStringLiteral("/.config"); }
    QString data() const { return home.path() + QStringLiteral("/.local/share"); }
    QString ownRoot() const { return data() + QStringLiteral("/Vantorel"); }
    QString locator() const { return config() + QStringLiteral("/Vantorel/system/Tolvane.ini"); }

    void pointAt(const QString& root) const
    {
        QDir().mkpath(QFileInfo(locator()).path());
        QFile f(locator());
        f.open(QIODevice::WriteOnly);
        f.write("[Key]\nKey1=" + root.toUtf8() + "\n");
    }

    struct Run {
        int status = -1;
        QString output;
    };
    // killAt: the installer is killed (SIGKILL) as it opens a file whose path holds that text;
    // killAfterRename: right after a rename has put in place a file whose path holds that text.
    Run install(const QString& program = QStringLiteral(VT_INSTALLER), const char* killAt = nullptr,
                const char* killAfterRename = nullptr) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data());
        if (killAt || killAfterRename) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VT_KILL_AT_OPEN_LIBRARY));
            env.insert(QStringLiteral("VT_KILL_AT_OPEN"), QString::fromLatin1(killAt ? killAt : ""));
            env.insert(QStringLiteral("VT_KILL_AFTER_RENAME"),
                       QString::fromLatin1(killAfterRename ? killAfterRename : ""));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {});
        if (!p.waitForFinished(300000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }
};

// Every file under a folder with its size and last change, and its bytes.
std::map<QString, QString> stateOf(const QString& folder, QByteArray* allBytes = nullptr)
{
    std::map<QString, QString> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out[f.filePath()] =
            QString::number(f.size()) + QLatin1Char('@') + QString::number(f.lastModified().toMSecsSinceEpoch());
        if (allBytes) {
            QFile file(f.filePath());
            file.open(QIODevice::ReadOnly);
            *allBytes += file.readAll();
        }
    }
    return out;
}

const QRegularExpression kPassword(QStringLiteral("contador has the password (\\S+)"));

TEST(InstallerWorkstation, TheFirstRunTellsContadorsPasswordOnceAndNowhereElse)
{
    Workstation w;
    const auto first = w.install();
    ASSERT_EQ(first.status, 0) << first.output.toStdString();
    const auto m = kPassword.match(first.output);
    ASSERT_TRUE(m.hasMatch()) << first.output.toStdString();
    const QString password = m.captured(1);
    const QString stored = vt::test::storedContadorPassword(w.ownRoot());
    EXPECT_TRUE(vt::admin::isPasswordHash(stored)) << "stored as its hash";
    EXPECT_TRUE(vt::admin::passwordMatches(password, stored)) << "the password told logs in";
    // The sample workbooks the import assistant's "Ver" opens.
    for (const char* muestra :
         {"Libro de Compras.xls", "Libro de Remuneraciones2021.xls", "Libro Guía de Despacho.xls"})
        EXPECT_GT(QFileInfo(w.ownRoot() + QStringLiteral("/HELP/Plantillas/") + QString::fromUtf8(muestra)).size(), 0)
            << muestra;
    // Nothing on the workstation holds it in clear.
    QByteArray bytes;
    stateOf(w.home.path(), &bytes);
    EXPECT_FALSE(bytes.contains(password.toLatin1()));

    EXPECT_TRUE(first.output.contains(QLatin1String("installation laid out in "))) << first.output.toStdString();

    const auto second = w.install();
    ASSERT_EQ(second.status, 0) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains(QLatin1String("password"))) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains(password));
    EXPECT_EQ(vt::test::storedContadorPassword(w.ownRoot()), stored);
    // Nothing new was laid out, and nothing says so.
    EXPECT_FALSE(second.output.contains(QLatin1String("laid out in"))) << second.output.toStdString();
}

// A first run that fails after it kept contador (the console program is not beside this copy of the
// installer) tells the password all the same: no later run makes that user again. The rerun that
// completes the installation tells none.
TEST(InstallerWorkstation, AFirstRunFailingAfterItKeptContadorStillTellsThePassword)
{
    Workstation w;
    QTemporaryDir aparte;
    QDir().mkpath(aparte.path() + QStringLiteral("/bin"));
    const QString solo = aparte.path() + QStringLiteral("/bin/vantorel-install");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VT_INSTALLER), solo));
    const auto first = w.install(solo);
    EXPECT_EQ(first.status, 1) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("No se encontró el programa"))) << first.output.toStdString();
    const auto m = kPassword.match(first.output);
    ASSERT_TRUE(m.hasMatch()) << first.output.toStdString();
    const QString stored = vt::test::storedContadorPassword(w.ownRoot());
    EXPECT_TRUE(vt::admin::passwordMatches(m.captured(1), stored)) << "the password told logs in";

    const auto rerun = w.install();
    ASSERT_EQ(rerun.status, 0) << rerun.output.toStdString();
    EXPECT_FALSE(rerun.output.contains(QLatin1String("password"))) << rerun.output.toStdString();
    EXPECT_TRUE(rerun.output.contains(QLatin1String("installation laid out in "))) << "the console, laid out now";
    EXPECT_EQ(vt::test::storedContadorPassword(w.ownRoot()), stored);
    EXPECT_TRUE(QFileInfo(w.ownRoot() + QStringLiteral("/BIN/BVAdmCtr21EXT")).isExecutable());
}

// A first run stopped after it made contador and before its end: the installer copied alone (its
// console not beside it) fails there; one killed as it opens a file of its last steps dies there,
// before it told the password. A second workstation is refused that installation until the first
// workstation's rerun finishes it, and contador is left with a password someone was told: the one
// the failed run told, or a new one the rerun tells and that logs in.
TEST(InstallerWorkstation, AFirstRunStoppedBeforeItsEndIsRefusedElsewhereAndItsPasswordIsTold)
{
    QTemporaryDir aparte;
    QDir().mkpath(aparte.path() + QStringLiteral("/bin"));
    const QString solo = aparte.path() + QStringLiteral("/bin/vantorel-install");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VT_INSTALLER), solo));
    const struct {
        const char* name;
        const char* killAt; // none: the installer alone
    } kCases[] = {
        {"the installer alone", nullptr},
        {"killed copying the console into BIN", "BIN/.part.BVAdmCtr21EXT"},
        {"killed making a sample workbook", "HELP/Plantillas/.part."},
        {"killed making the import hand-over store", "NEW/.part.IMPNOL21.MDB"},
        {"killed making the help topics' database", "PAR/.part.Help.mdb"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Workstation first;
        const auto stopped = c.killAt ? first.install(QStringLiteral(VT_INSTALLER), c.killAt) : first.install(solo);
        EXPECT_EQ(stopped.status, c.killAt ? -1 : 1) << stopped.output.toStdString();
        ASSERT_TRUE(QFileInfo::exists(first.ownRoot() + QStringLiteral("/PAR/BD_BV_ADMIN.mdb")));
        const auto toldThen = kPassword.match(stopped.output);
        EXPECT_EQ(toldThen.hasMatch(), !c.killAt) << stopped.output.toStdString();

        Workstation second;
        second.pointAt(first.ownRoot());
        const auto refused = second.install();
        EXPECT_EQ(refused.status, 1) << refused.output.toStdString();
        EXPECT_TRUE(refused.output.contains(QLatin1String("installation is not finished")))
            << refused.output.toStdString();

        const auto rerun = first.install();
        ASSERT_EQ(rerun.status, 0) << rerun.output.toStdString();
        const auto toldNow = kPassword.match(rerun.output);
        EXPECT_NE(toldNow.hasMatch(), toldThen.hasMatch()) << "told once: " << rerun.output.toStdString();
        const QString told = toldNow.hasMatch() ? toldNow.captured(1) : toldThen.captured(1);
        EXPECT_TRUE(vt::admin::passwordMatches(told, vt::test::storedContadorPassword(first.ownRoot())))
            << "the password told logs in";
        EXPECT_TRUE(QFileInfo(first.ownRoot() + QStringLiteral("/BIN/BVAdmCtr21EXT")).isExecutable());
        EXPECT_GT(QFileInfo(first.ownRoot() + QStringLiteral("/PAR/Help.mdb")).size(), 0);

        const auto again = first.install();
        EXPECT_FALSE(again.output.contains(QLatin1String("password"))) << again.output.toStdString();
        const auto taken = second.install();
        EXPECT_EQ(taken.status, 0) << taken.output.toStdString();
        EXPECT_TRUE(taken.output.contains(QLatin1String("using the installation at "))) << taken.output.toStdString();
    }
}

// A first run killed (kill -9) around the mark that contador's password was told, which goes in
// place before the password is printed: killed before the mark, it printed nothing and the rerun
// tells a new password; killed once the mark is in place, it printed nothing and no run tells one
// (contador keeps a password nobody saw, for the console to set); killed after the print, the
// password printed is the one that logs in. No run ever prints a password that a later one replaces.
TEST(InstallerWorkstation, AKillAroundThePasswordsToldMarkNeverLeavesAPrintedPasswordThatFails)
{
    enum Teller { TheKilledRun, TheRerun, NoRun };
    const struct {
        const char* name;
        const char* killAt;
        const char* killAfterRename;
        Teller told;
    } kCases[] = {
        {"killed as it opens the told mark's temporary file", "PAR/.part..BD_BV_ADMIN.clave-dicha", nullptr, TheRerun},
        {"killed as the rename puts the told mark in place", nullptr, "PAR/.BD_BV_ADMIN.clave-dicha", NoRun},
        {"killed as it opens the complete mark's temporary file", "CONFIG/.part.Instalacion.ok", nullptr, TheKilledRun},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Workstation w;
        const auto killed = w.install(QStringLiteral(VT_INSTALLER), c.killAt, c.killAfterRename);
        EXPECT_EQ(killed.status, -1) << killed.output.toStdString();
        ASSERT_TRUE(QFileInfo::exists(w.ownRoot() + QStringLiteral("/PAR/BD_BV_ADMIN.mdb")));
        const QString storedThen = vt::test::storedContadorPassword(w.ownRoot());
        const auto rerun = w.install();
        ASSERT_EQ(rerun.status, 0) << rerun.output.toStdString();
        const auto again = w.install();
        ASSERT_EQ(again.status, 0) << again.output.toStdString();
        EXPECT_FALSE(again.output.contains(QLatin1String("password"))) << again.output.toStdString();

        const QString stored = vt::test::storedContadorPassword(w.ownRoot());
        const auto toldThen = kPassword.match(killed.output);
        const auto toldNow = kPassword.match(rerun.output);
        EXPECT_EQ(toldThen.hasMatch(), c.told == TheKilledRun) << killed.output.toStdString();
        EXPECT_EQ(toldNow.hasMatch(), c.told == TheRerun) << rerun.output.toStdString();
        for (const auto* m : {&toldThen, &toldNow})
            if (m->hasMatch())
                EXPECT_TRUE(vt::admin::passwordMatches(m->captured(1), stored)) << "a password printed logs in";
        if (c.told != TheRerun)
            EXPECT_EQ(stored, storedThen) << "the rerun gives contador no other password";
        EXPECT_TRUE(QFileInfo::exists(w.ownRoot() + QStringLiteral("/CONFIG/Instalacion.ok")));
    }
}

// A second workstation pointed at an installation whose layout never finished (killed before its
// end) is refused it: the first workstation's next run may make its database again, and what this
// one wrote would go with it.
TEST(InstallerWorkstation, AnUnfinishedInstallationElsewhereIsRefused)
{
    Workstation first;
    ASSERT_EQ(first.install().status, 0);
    const QString siembra = first.ownRoot() + QStringLiteral("/PAR/.BD_BV_ADMIN.siembra");
    const QString terminada = first.ownRoot() + QStringLiteral("/CONFIG/Instalacion.ok");
    const struct {
        const char* name;
        QString made;
        QString removed;
    } kCases[] = {
        {"its administration database's seeding mark left", siembra, QString()},
        {"no mark of a finished layout", QString(), terminada},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (!c.made.isEmpty()) {
            QFile f(c.made);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        if (!c.removed.isEmpty())
            ASSERT_TRUE(QFile::remove(c.removed));
        Workstation second;
        second.pointAt(first.ownRoot());
        const auto shared = stateOf(first.home.path());
        const auto beforeOwn = stateOf(second.home.path());
        const auto run = second.install();
        EXPECT_EQ(run.status, 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QLatin1String("installation is not finished"))) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QLatin1String("on the workstation whose installation it is")));
        EXPECT_TRUE(run.output.contains(first.ownRoot())) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains(QLatin1String("laid out in")));
        EXPECT_EQ(stateOf(second.home.path()), beforeOwn) << "nothing written on this workstation";
        EXPECT_EQ(stateOf(first.home.path()), shared) << "nothing written into the unfinished installation";
        EXPECT_FALSE(QFileInfo::exists(second.ownRoot()));
        if (!c.made.isEmpty())
            QFile::remove(c.made);
        if (!c.removed.isEmpty()) {
            QFile f(c.removed);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
}

// A second workstation pointed at the first's installation, or at a folder that holds none.
TEST(InstallerWorkstation, ALocatorNamingAnotherFolderGetsNothingLaidOut)
{
    Workstation first;
    ASSERT_EQ(first.install().status, 0);
    QTemporaryDir empty;
    const struct {
        const char* name;
        QString root;
        int status;
        const char* says;
    } kCases[] = {
        {"the first workstation's installation", first.ownRoot(), 0, "using the installation at "},
        {"the same, written with a trailing slash", first.ownRoot() + QLatin1Char('/'), 0,
         "using the installation at "},
        {"an empty folder", empty.path(), 1, "which holds no installation"},
        {"a folder that is not there (a share not mounted)", empty.path() + QStringLiteral("/BV"), 1,
         "which holds no installation"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Workstation second;
        second.pointAt(c.root);
        const auto shared = stateOf(first.home.path());
        const auto beforeOwn = stateOf(second.home.path());
        const auto run = second.install();
        EXPECT_EQ(run.status, c.status) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QLatin1String(c.says))) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QDir::cleanPath(c.root))) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains(QLatin1String("password")));
        EXPECT_EQ(stateOf(second.home.path()), beforeOwn) << "nothing written on this workstation, the locator kept";
        EXPECT_EQ(stateOf(first.home.path()), shared) << "nothing written into the shared installation";
        EXPECT_FALSE(QFileInfo::exists(second.ownRoot()));
    }
}

} // namespace

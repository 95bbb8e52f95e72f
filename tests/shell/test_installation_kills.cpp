// The installer killed while it writes: every file is complete or absent, and the next run lays
// out what an unkilled installer lays out, file by file and table by table.

#include "platform/db/Database.h"
#include "shell/Installation.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QByteArray kGlobalComp = QByteArrayLiteral("[RANGO]\nR0=0\n");

// Each file of the root with its tables and their row counts (a database) or its size.
std::map<QString, QString> contents(const QString& root)
{
    std::map<QString, QString> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        QFile f(path);
        const bool database = f.open(QIODevice::ReadOnly) && f.read(15) == "SQLite format 3";
        if (!database) {
            out[relative] = QString::number(QFileInfo(path).size());
            continue;
        }
        vt::db::Database db;
        vt::db::Error err;
        QStringList tables;
        if (db.open(path, err))
            tables = db.tables(err);
        tables.sort();
        QString text = err.ok() ? QString() : QStringLiteral("error ") + err.text;
        for (const QString& t : tables)
            text += t + QLatin1Char('=')
                    + db.scalar(QStringLiteral("SELECT Count(*) FROM [") + t + QLatin1Char(']'), err).toString()
                    + QLatin1Char(' ');
        out[relative] = text;
    }
    return out;
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        QFile::copy(path, target);
    }
}

TEST(InstallerKilled, TheNextRunFinishesTheInstallation)
{
    QTemporaryDir keep;
    const QString complete = keep.path() + QStringLiteral("/complete");
    std::map<QString, QString> whole;
    {
        vt::test::TempInstall reference;
        const auto report = vt::shell::layOutInstallation(reference.root(), kGlobalComp);
        ASSERT_TRUE(report.ok) << report.error.toStdString();
        whole = contents(reference.root());
        copyTree(reference.root(), complete);
    }
    // The installation is marked complete by the installer once its whole run is done, not here.
    EXPECT_FALSE(whole.count(QString::fromLatin1(vt::shell::kCompleteMark)));
    EXPECT_FALSE(whole.count(QString::fromLatin1(vt::shell::kSeedingMark)));

    // The installer is killed inside a chosen step: the files of that step are taken away from a
    // complete installation (all of them for a fresh one), and a write past the file size limit
    // raises SIGXFSZ, which ends the child while it writes the first file that grows beyond it.
    const QString rut = QString::fromLatin1(vt::shell::kSampleRutNumber);
    struct Case {
        const char* what;
        QStringList missing; // empty: a fresh installation
        rlim_t limit;
    };
    const Case cases[] = {
        {"making the administration database", {}, 2048},
        {"the parameter database", {QStringLiteral("PAR/BVParamNOL_2012.mdb")}, 30000},
        {"the books template", {QStringLiteral("NEW/Nol.Mdb")}, 100000},
        {"the Form 29 template", {QStringLiteral("NEW/TOLF29.MDB")}, 500000},
        {"the month close table", {QStringLiteral("NEW/TolCier.dbf"), QStringLiteral("NEW/TolCi_01.idx")}, 1000},
        {"the sample taxpayer's definitions", {QStringLiteral("RUTS/") + rut + QStringLiteral("/DefL2021.mdb")}, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::test::TempInstall install;
        if (!c.missing.isEmpty()) {
            copyTree(complete, install.root());
            for (const QString& f : c.missing)
                ASSERT_TRUE(QFile::remove(install.path(f))) << f.toStdString();
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit none{0, 0}, size{c.limit, c.limit};
            ::setrlimit(RLIMIT_CORE, &none);
            ::setrlimit(RLIMIT_FSIZE, &size);
            const auto report = vt::shell::layOutInstallation(install.root(), kGlobalComp);
            ::_exit(report.ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "not killed: " << status;

        const auto report = vt::shell::layOutInstallation(install.root(), kGlobalComp);
        ASSERT_TRUE(report.ok) << report.error.toStdString();
        const auto after = contents(install.root());
        for (const auto& [file, content] : whole) {
            const auto found = after.find(file);
            EXPECT_TRUE(found != after.end() && found->second == content)
                << file.toStdString() << ": " << (found == after.end() ? "missing" : found->second.toStdString())
                << " instead of " << content.toStdString();
        }
        for (const auto& [file, content] : after)
            EXPECT_TRUE(whole.count(file)) << "left over: " << file.toStdString();
    }
}

// Seeding writes into pages the new database already has, so no size limit stops it: the child
// is killed as soon as the database stands in place with its seeding under way.
TEST(InstallerKilled, WhileSeedingTheAdministrationDatabase)
{
    vt::test::TempInstall install;
    const QString admin = install.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb"));
    const QString seeding = install.path(QString::fromLatin1(vt::shell::kSeedingMark));
    bool cut = false;
    for (int attempt = 0; attempt < 20 && !cut; ++attempt) {
        QFile::remove(admin);
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(vt::shell::layOutInstallation(install.root(), kGlobalComp).ok ? 0 : 1);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (QFileInfo::exists(admin) && QFileInfo::exists(seeding)) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                cut = WIFSIGNALED(status);
                break;
            }
            ::usleep(50);
        }
    }
    ASSERT_TRUE(cut) << "the seeding was never cut short";

    const auto report = vt::shell::layOutInstallation(install.root(), kGlobalComp);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(seeding));
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(admin, err));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO"), err).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB"), err).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM ADM_NCONTRIB"), err).toInt(), 1);
}

} // namespace

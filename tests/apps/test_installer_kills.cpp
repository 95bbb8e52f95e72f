// The installer killed at a write, then run again: the installation is the one an unkilled run
// lays out, file by file and row by row of every table, with no temporary file left.

#include "admin/PasswordHash.h"
#include "apps/vantorel-install/Installer.h"
#include "platform/db/Database.h"
#include "tests/support/StoredPassword.h"
#include "tests/support/TempInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// In a child: the n-th write to a file under the armed root ends the process, as kill -9 would.
// Unarmed, the writes there are only counted.
char gRoot[4096] = {};
long gWrites = 0;
long gKillAt = 0;
std::vector<QByteArray>* gWritten = nullptr; // the file of each write, when recorded

void counted(int fd)
{
    if (!gRoot[0])
        return;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return;
    target[n] = 0;
    if (std::strncmp(target, gRoot, std::strlen(gRoot)) != 0)
        return;
    if (++gWrites == gKillAt)
        ::kill(::getpid(), SIGKILL);
    if (gWritten)
        gWritten->emplace_back(target + std::strlen(gRoot));
}

} // namespace

// Every write of this test program passes through here.
extern "C" ssize_t write(int fd, const void* buf, size_t n)
{
    counted(fd);
    return ::syscall(SYS_write, fd, buf, n);
}
extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t off)
{
    counted(fd);
    return ::syscall(SYS_pwrite64, fd, buf, n, off);
}
extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off)
{
    counted(fd);
    return ::syscall(SYS_pwrite64, fd, buf, n, off);
}

namespace {

const QByteArray kGlobalComp = QByteArrayLiteral("[RANGO]\nR0=0\n");

// What differs between any two installations: the only user's random password and the moments
// rows were made, among them the rows that carry the day of the run: the mark of each one-off update
// of a definitions database (its date) and the administration's current month. A run across
// midnight, or a month's end, then compares as one within a day.
bool variesByRun(const QString& table, const vt::db::Database::RowView& row, int column)
{
    const QString name = row.name(column);
    if ((table == QLatin1String("ADM_USUARIO") && name == QLatin1String("USR_CLAVE"))
        || name.contains(QLatin1String("FECHA"), Qt::CaseInsensitive))
        return true;
    struct RowOfTheDay {
        const char* table;
        const char* key;
        const char* keyStart;
        const char* value;
    };
    static constexpr RowOfTheDay kRowsOfTheDay[] = {{"Parametros", "sCampo", "ACT_v", "sValor"},
                                                    {"ADM_CONSTANTE", "CONST_NOMBRE", "MES_ACTUAL", "CONST_VALOR"}};
    for (const RowOfTheDay& r : kRowsOfTheDay) {
        if (table.compare(QLatin1String(r.table), Qt::CaseInsensitive) != 0
            || name.compare(QLatin1String(r.value), Qt::CaseInsensitive) != 0)
            continue;
        for (int c = 0; c < row.columns(); ++c)
            if (row.name(c).compare(QLatin1String(r.key), Qt::CaseInsensitive) == 0)
                return row.value(c).toString().startsWith(QLatin1String(r.keyStart));
    }
    return false;
}

// A DBF table's bytes without the date of its last update (header bytes 1 to 3).
QByteArray withoutUpdateDate(const QString& file, QByteArray bytes)
{
    if (file.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) && bytes.size() >= 4)
        bytes.replace(1, 3, QByteArray(3, '\0'));
    return bytes;
}

// Each file of the root: a database as every row of every table, another file as its bytes.
std::map<QString, QString> contents(const QString& root)
{
    std::map<QString, QString> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        if (!bytes.startsWith("SQLite format 3")) {
            out[relative] = QString::fromLatin1(withoutUpdateDate(relative, bytes).toHex());
            continue;
        }
        vt::db::Database db;
        vt::db::Error err;
        QStringList tables;
        if (db.open(path, err))
            tables = db.tables(err);
        tables.sort();
        QString text = err.ok() ? QString() : QStringLiteral("error ") + err.text;
        for (const QString& t : tables) {
            text += QLatin1Char('[') + t + QStringLiteral("]\n");
            db.forEachRow(
                QStringLiteral("SELECT * FROM [") + t + QStringLiteral("] ORDER BY rowid"), {},
                [&](const vt::db::Database::RowView& row) {
                    for (int c = 0; c < row.columns(); ++c)
                        if (!variesByRun(t, row, c))
                            text += row.name(c) + QLatin1Char('=')
                                    + (row.isNull(c) ? QStringLiteral("Null") : row.value(c).toString())
                                    + QLatin1Char(' ');
                    text += QLatin1Char('\n');
                },
                err);
        }
        out[relative] = text + (err.ok() ? QString() : QStringLiteral("error ") + err.text);
    }
    return out;
}

// A stand-in for the built administration console.
QString consoleProgram(const QString& folder)
{
    const QString path = folder + QStringLiteral("/BVAdmCtr21EXT");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    return path;
}

// The installer's run as the program makes it: the layout, the mark that its password is told,
// (the password printed), the mark of the finished installation.
vt::install::InstallerRun installWhole(const QString& root, const QString& console)
{
    vt::install::InstallerRun run = vt::install::runInstaller(root, kGlobalComp, console);
    if (!vt::install::markPasswordTold(root, run, run.error) || !vt::install::finishInstallation(root, run, run.error))
        run.ok = false;
    return run;
}

void arm(const QString& root, long killAt)
{
    const QByteArray r = root.isEmpty() ? QByteArray() : QFile::encodeName(QDir(root).canonicalPath()) + '/';
    std::memcpy(gRoot, r.constData(), static_cast<size_t>(r.size()) + 1);
    gWrites = 0;
    gKillAt = killAt;
}

QString differences(const std::map<QString, QString>& expected, const std::map<QString, QString>& found)
{
    QString out;
    for (const auto& [file, content] : expected) {
        const auto f = found.find(file);
        if (f == found.end())
            out += QStringLiteral("missing: ") + file + QLatin1Char('\n');
        else if (f->second != content)
            out += QStringLiteral("differs: ") + file + QStringLiteral("\n") + f->second.left(3000)
                   + QStringLiteral("\ninstead of\n") + content.left(3000) + QLatin1Char('\n');
    }
    for (const auto& [file, content] : found)
        if (!expected.count(file))
            out += QStringLiteral("left over: ") + file + QLatin1Char('\n');
    return out;
}

TEST(InstallerKilled, ARerunAfterAKillAtAnyWriteLaysOutWhatAnUnkilledRunDoes)
{
    QTemporaryDir programs;
    const QString console = consoleProgram(programs.path());
    std::map<QString, QString> whole;
    std::vector<QByteArray> written;
    {
        vt::test::TempInstall reference;
        arm(reference.root(), 0);
        gWritten = &written;
        const auto run = installWhole(reference.root(), console);
        gWritten = nullptr;
        arm(QString(), 0);
        ASSERT_TRUE(run.ok) << run.error.toStdString();
        ASSERT_FALSE(run.firstPassword.isEmpty());
        whole = contents(reference.root());
    }
    // The kill points: the first and the last write of each file the installer writes.
    std::map<QByteArray, std::pair<long, long>> files;
    for (long i = 0; i < static_cast<long>(written.size()); ++i) {
        auto [it, nuevo] = files.try_emplace(written[static_cast<size_t>(i)], i + 1, i + 1);
        it->second.second = i + 1;
    }
    std::vector<std::pair<long, QByteArray>> points;
    for (const auto& [file, range] : files) {
        points.emplace_back(range.first, file);
        if (range.second != range.first)
            points.emplace_back(range.second, file);
    }
    std::sort(points.begin(), points.end());
    ASSERT_GE(points.size(), 30u);

    int killed = 0;
    for (const auto& [write, file] : points) {
        SCOPED_TRACE(
            QStringLiteral("killed at write %1, of %2").arg(write).arg(QString::fromLocal8Bit(file)).toStdString());
        vt::test::TempInstall install;
        const pid_t pid = ::fork();
        if (pid == 0) {
            arm(install.root(), write);
            installWhole(install.root(), console);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status))
            continue; // this run had fewer writes
        ++killed;
        // Run again, and once more: the second rerun finds nothing to do. The killed run told no
        // password, so the first rerun tells one that logs in, and the second none.
        for (int rerun = 1; rerun <= 2; ++rerun) {
            const auto run = installWhole(install.root(), console);
            ASSERT_TRUE(run.ok) << run.error.toStdString();
            if (rerun == 1)
                EXPECT_TRUE(
                    vt::admin::passwordMatches(run.firstPassword, vt::test::storedContadorPassword(install.root())))
                    << "rerun 1 tells contador's password";
            else
                EXPECT_TRUE(run.firstPassword.isEmpty()) << "rerun 2 tells none";
            const QString d = differences(whole, contents(install.root()));
            EXPECT_TRUE(d.isEmpty()) << "rerun " << rerun << ":\n" << d.toStdString();
            if (!d.isEmpty())
                break;
        }
    }
    EXPECT_GE(killed, static_cast<int>(points.size()) * 9 / 10);
}

} // namespace

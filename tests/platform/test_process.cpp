// Real child processes: start and wait, arguments, the event loop during the wait, finding a running
// program, the single-instance lock and sent keys.

#include "platform/process/Process.h"
#include "platform/process/ScriptedProcess.h"
#include "platform/process/ui/GuiProcesses.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vt;

// An exit code, zero or not, means the program ran to its end. std::nullopt covers both a program
// that never started and one killed by a signal; in the last case `$$` is the shell's own process
// id, so it kills itself.
TEST(RealProcesses, StartAndWaitReturnsTheExitCode)
{
    EXPECT_EQ(proc::startAndWait("/bin/sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(proc::startAndWait("/bin/sh", {"-c", "exit 0"}, proc::ShowStyle::MinimizedNoFocus), 0);
    EXPECT_EQ(proc::startAndWait("/no/such/program", {}), std::nullopt);
    EXPECT_EQ(proc::startAndWait("/bin/sh", {"-c", "kill -9 $$"}), std::nullopt); // crashed
}

TEST(RealProcesses, ArgumentsArriveIntactOnePerElement)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("arg.txt");
    // Quotes, `$HOME`, a semicolon and backticks would all be changed or run if the arguments were
    // joined into one command line for a shell; the accented letter checks the encoding.
    const QString tricky = QString::fromUtf8("15|7|2 con \"comillas\" y 'apóstrofes' $HOME;`x`");
    // After `-c` and its script, sh takes the next argument as $0, so "sh" fills that place,
    // `tricky` becomes $1 and `out` $2. printf '%s' adds no newline, which lets the file be
    // compared whole.
    ASSERT_EQ(proc::startAndWait("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", tricky, out}), 0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), tricky);
}

TEST(RealProcesses, TheWaitKeepsTheEventLoopRunning)
{
    bool ranDuringWait = false;
    // Due at 20 ms, well inside the child's 300 ms, so it can only fire in time if the wait
    // handles events.
    QTimer::singleShot(20, [&] { ranDuringWait = true; });
    EXPECT_EQ(proc::startAndWait("/bin/sh", {"-c", "sleep 0.3"}), 0);
    EXPECT_TRUE(ranDuringWait);
}

TEST(RealProcesses, FindsARunningProcessByItsExecutableName)
{
    QProcess sleeper;
    sleeper.start("/bin/sleep", {"10"});
    ASSERT_TRUE(sleeper.waitForStarted());
    EXPECT_TRUE(proc::isRunning("sleep"));
    // The search ignores case and a Windows ".EXE" ending, so names written for Windows find the
    // Linux program.
    EXPECT_TRUE(proc::isRunning("SLEEP.EXE"));
    EXPECT_FALSE(proc::isRunning("bvla_20.exe"));
    sleeper.kill();
    sleeper.waitForFinished();
}

TEST(RealProcesses, ASecondInstanceFindsTheLockTaken)
{
    // The process id in the name keeps test runs going on at the same time from taking each
    // other's lock.
    const QString name = QStringLiteral("vantorel-test-%1").arg(QCoreApplication::applicationPid());
    // The question also takes the lock when it is free. Asking again from the same process still
    // answers false, since the holder is not another instance.
    EXPECT_FALSE(proc::service().anotherInstanceRunning(name)); // we take it
    EXPECT_FALSE(proc::service().anotherInstanceRunning(name)); // and keep it

    // A lock held by someone else, as another copy of the program would hold it.
    const QString other = name + "-other";
    // Folder and file name must match those the service uses; a lock file anywhere else would not
    // be seen by it.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QLockFile held(folder + "/" + other + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_TRUE(proc::service().anotherInstanceRunning(other));
    held.unlock();
    EXPECT_FALSE(proc::service().anotherInstanceRunning(other));
}

TEST(RealProcesses, SendKeysTabMovesTheFocusToTheNextField)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Qt's default tab order follows the order of creation, so `second` must be created after
    // `first`.
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // Takes the current service out and keeps it for the last line to put back. The checks in
    // between are EXPECT, since a failing ASSERT would return at once and leave the real one
    // installed for later tests.
    auto previous = proc::install(nullptr);
    proc::installGuiProcesses();
    proc::sendKeys("{Tab}");
    // The keys may take effect only once events are handled, so the test waits for the result and
    // then checks it.
    vt::test::waitUntil([&] { return second->hasFocus(); });
    EXPECT_TRUE(second->hasFocus());
    proc::sendKeys("ab{ENTER}");
    vt::test::waitUntil([&] { return second->text() == "ab"; });
    EXPECT_EQ(second->text(), QString("ab"));
    proc::install(std::move(previous));
}

TEST(ScriptedProcesses, RecordsEveryRequestAndAnswersAsTold)
{
    proc::ScopedScriptedProcesses scripted;
    // Serves the first wait only; with the queue empty, the next one returns 0.
    scripted->queueExitCode(5);
    int waited = 0;
    // Adds up the arguments of the waited requests: one for the first, none for /bin/true, which
    // makes 1. The four given to proc::start don't count, as nobody waits for it.
    scripted->onWait([&](const proc::StartRequest& r) { waited += r.arguments.size(); });
    scripted->setRunning({"bvla_20.exe"});
    scripted->setAnotherInstance(true);

    EXPECT_EQ(proc::startAndWait("/opt/bv/bin/BVAdmCtr21EXT.exe", {"15|7|2"}, proc::ShowStyle::MinimizedNoFocus), 5);
    EXPECT_EQ(proc::startAndWait("/bin/true"), 0);
    EXPECT_TRUE(proc::start("/opt/bv/Actualizaciones Brelvant.exe", {"IVA", "2021", "1.4", "Vantorel"}));
    EXPECT_TRUE(proc::openDocument("mailto: soporte@example.test"));
    EXPECT_TRUE(proc::isRunning("BVLA_20.EXE"));
    EXPECT_FALSE(proc::isRunning("other.exe"));
    EXPECT_TRUE(proc::service().anotherInstanceRunning("Vantorel"));
    proc::sendKeys("{Tab}");

    // Waited and unwaited starts share one list in the order asked, so the proc::start request is
    // at index 2. Opened documents and sent keys are recorded apart.
    const auto started = scripted->started();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].program, "/opt/bv/bin/BVAdmCtr21EXT.exe");
    EXPECT_EQ(started[0].arguments, QStringList{"15|7|2"});
    EXPECT_EQ(started[0].show, proc::ShowStyle::MinimizedNoFocus);
    EXPECT_EQ(started[2].arguments, QStringList({"IVA", "2021", "1.4", "Vantorel"}));
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(scripted->openedDocuments(), QStringList{"mailto: soporte@example.test"});
    EXPECT_EQ(scripted->sentKeys(), QStringList{"{Tab}"});

    scripted->setStartResult(false);
    EXPECT_EQ(proc::startAndWait("/missing"), std::nullopt);
    EXPECT_EQ(waited, 1);
}

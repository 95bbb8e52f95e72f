// Two copies of the program on one installation folder: allowed where the folder carries their
// locks, refused before anything is written where it does not (two FUSE mounts of one folder, as
// two workstations see a share that keeps each client's locks to itself), with every road by which
// a second copy could still get in; a running copy that loses the guarantee writes nothing more.

#include "admin/SharedInstallation.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteLockProbe.h"
#include "platform/dbf/Dbf.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/Shell.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/support/FolderDigests.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Quick enough for rounds of starts, slow enough for a loaded machine to beat within a watch.
const vt::fs::PresenceTiming kQuick{100ms, 600ms, 100ms};

QStringList presenceFiles(const QString& par)
{
    return QDir(par).entryList({"*.presencia"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Every file under root with a digest of its contents, presence files by name only (their
// heartbeat changes them).
std::map<QString, QByteArray> contents(const QString& root)
{
    return vt::test::folderDigests(
        root, [](const QString& path) { return path.endsWith(QLatin1String(vt::fs::PresenceSuffix)); });
}

void layOut(const QString& root)
{
    ASSERT_TRUE(QDir().mkpath(root + "/PAR"));
    QFile admin(root + "/PAR/BD_BV_ADMIN.mdb");
    ASSERT_TRUE(admin.open(QIODevice::WriteOnly));
    admin.write("the administration database as it was");
}

// Another copy of the program (this test program again), started on root: it holds its presence
// until its input closes. With waitForGo it starts its check only when go() is called, so that two
// copies start at the same instant.
class OtherCopy {
public:
    explicit OtherCopy(const QString& root, bool waitForGo = false, const QStringList& wrapper = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_PRESENCE_ROOT"), root);
        if (waitForGo)
            env.insert(QStringLiteral("VT_PRESENCE_GO"), QStringLiteral("1"));
        process_.setProcessEnvironment(env);
        QStringList args{QCoreApplication::applicationFilePath(),
                         QStringLiteral("--gtest_filter=OtherCopy.HoldsItsPresence")};
        const QStringList all = wrapper + args;
        process_.start(all.first(), all.mid(1));
    }
    ~OtherCopy()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }
    void go() { process_.write("go\n"); }
    // Waits for the outcome: "held" or "refused: <message>"; empty when none came.
    QString outcome()
    {
        if (!process_.waitForStarted())
            return {};
        vt::test::waitUntil(
            [&] {
                out_ += process_.readAllStandardOutput();
                return out_.contains("held\n") || (out_.contains("refused") && out_.endsWith("\n.\n"));
            },
            15000);
        if (out_.contains("held\n"))
            return QStringLiteral("held");
        const qsizetype at = out_.indexOf("refused");
        return at < 0 ? QString() : QString::fromUtf8(out_.mid(at, out_.size() - at - 3));
    }
    bool holding() { return outcome() == QLatin1String("held"); }
    void kill()
    {
        process_.kill(); // SIGKILL: the copy leaves its presence file behind
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QByteArray out_;
};

// A copy as another program would write it: a presence file locked through its own mount and a
// heartbeat rewritten every 100 ms, written with a clock behind by `behind`, first left empty for
// `silent`. It writes until its input closes.
class PresenceWriter {
public:
    PresenceWriter(const QString& file, std::chrono::milliseconds behind, std::chrono::milliseconds silent)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_WRITER_FILE"), file);
        env.insert(QStringLiteral("VT_WRITER_BEHIND_MS"), QString::number(behind.count()));
        env.insert(QStringLiteral("VT_WRITER_SILENT_MS"), QString::number(silent.count()));
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=OtherCopy.WritesAHeartbeat")});
    }
    ~PresenceWriter()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }
    bool writing()
    {
        QByteArray out;
        return process_.waitForStarted()
               && vt::test::waitUntil(
                   [&] {
                       out += process_.readAllStandardOutput();
                       return out.contains("writing");
                   },
                   15000);
    }

private:
    QProcess process_;
};

class Mounts {
public:
    // Two FUSE mounts of one folder, or a reason why none can be made here.
    QString mount(const QString& real, const QString& first, const QString& second)
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        if (fusermount_.isEmpty())
            fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
        if (bindfs.isEmpty() || fusermount_.isEmpty())
            return QStringLiteral("bindfs or fusermount is not installed");
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            return QStringLiteral("this machine has no /dev/fuse");
        for (const QString& point : {first, second}) {
            QDir().mkpath(point);
            if (QProcess::execute(bindfs, {real, point}) != 0)
                return QStringLiteral("bindfs could not mount %1 (no FUSE here?)").arg(point);
            points_ << point;
        }
        return {};
    }
    ~Mounts()
    {
        for (const QString& point : points_)
            QProcess::execute(fusermount_, {QStringLiteral("-u"), point});
    }

private:
    QString fusermount_;
    QStringList points_;
};

} // namespace

TEST(OtherCopy, HoldsItsPresence)
{
    const QString root = qEnvironmentVariable("VT_PRESENCE_ROOT");
    if (root.isEmpty())
        GTEST_SKIP() << "only as the other copy";
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    if (qEnvironmentVariableIsSet("VT_PRESENCE_GO"))
        in.readLine();
    const auto check = vt::admin::checkSharedInstallation(root, kQuick);
    if (check.allowed)
        std::printf("held\n");
    else
        std::printf("refused: %s\n.\n", check.message.toUtf8().constData());
    std::fflush(stdout);
    in.readAll();
    vt::admin::endPresence();
}

TEST(OtherCopy, WritesAHeartbeat)
{
    const QString file = qEnvironmentVariable("VT_WRITER_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "only as the other copy";
    const qint64 behind = qEnvironmentVariableIntValue("VT_WRITER_BEHIND_MS");
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
    std::printf("writing\n");
    std::fflush(stdout);
    pollfd in{0, POLLIN, 0};
    ::poll(&in, 1, qEnvironmentVariableIntValue("VT_WRITER_SILENT_MS"));
    for (int n = 1; ::poll(&in, 1, 100) == 0; ++n) {
        const QByteArray line = QByteArray("otra 4242 ") + QByteArray::number(n) + ' '
                                + QByteArray::number(QDateTime::currentMSecsSinceEpoch() - behind) + '\n';
        ASSERT_EQ(::pwrite(fd, line.constData(), size_t(line.size()), 0), line.size());
        ::fdatasync(fd);
    }
    ::close(fd);
}

TEST(SharedInstallation, TwoCopiesOnALocalFolderAreBothAllowed)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/inst";
    layOut(root);
    OtherCopy other(root);
    ASSERT_TRUE(other.holding());

    const auto check = vt::admin::checkSharedInstallation(root);
    EXPECT_TRUE(check.allowed) << check.message.toStdString();
    EXPECT_FALSE(vt::fs::installationFileSystem().network);
    EXPECT_EQ(QDir(root + "/PAR").entryList({"*.presencia"}, QDir::Files).size(), 2);
    vt::admin::endPresence();
    EXPECT_EQ(QDir(root + "/PAR").entryList({"*.presencia"}, QDir::Files).size(), 1);
}

TEST(SharedInstallation, TwoMountsThatDoNotCarryLocksRefuseTheSecondCopyBeforeItWrites)
{
    QTemporaryDir dir;
    const QString real = dir.path() + "/share";
    layOut(real);
    Mounts mounts;
    if (const QString why = mounts.mount(real, dir.path() + "/ws1", dir.path() + "/ws2"); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    EXPECT_EQ(vt::fs::fileSystemOf(dir.path() + "/ws2").name, "fuse");
    EXPECT_TRUE(vt::fs::fileSystemOf(dir.path() + "/ws2").network);

    OtherCopy first(dir.path() + "/ws1");
    ASSERT_TRUE(first.holding());
    const auto before = contents(real);

    const auto check = vt::admin::checkSharedInstallation(dir.path() + "/ws2");
    EXPECT_FALSE(check.allowed);
    EXPECT_TRUE(check.message.contains(QStringLiteral("La carpeta %1 está en una unidad compartida que no respeta los "
                                                      "bloqueos entre estaciones de trabajo")
                                           .arg(dir.path() + "/ws2")))
        << check.message.toStdString();
    EXPECT_EQ(contents(real), before); // nothing of the second copy is left, nothing else was touched
}

TEST(SharedInstallation, PresenceLeftByACopyThatEndedIsRemoved)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/inst";
    layOut(root);
    // Unlocked, with a heartbeat of an hour ago: a copy that was killed.
    QFile left(root + "/PAR/otra.123.ab.presencia");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(QByteArray("otra 123 7 ") + QByteArray::number(QDateTime::currentMSecsSinceEpoch() - 3600000));
    left.close();

    const auto check = vt::admin::checkSharedInstallation(root);
    EXPECT_TRUE(check.allowed);
    EXPECT_FALSE(left.exists());
    vt::admin::endPresence();
    EXPECT_TRUE(QDir(root + "/PAR").entryList({"*.presencia"}, QDir::Files).isEmpty());
}

namespace {

// One folder seen through two FUSE mounts, as two workstations see a share; laid out.
struct Share {
    QTemporaryDir dir;
    Mounts mounts;
    QString real = dir.path() + "/share";
    QString ws1 = dir.path() + "/ws1";
    QString ws2 = dir.path() + "/ws2";
    QString why;
    Share()
    {
        layOut(real);
        why = mounts.mount(real, ws1, ws2);
    }
    ~Share()
    {
        // What is held open on a mount keeps it busy.
        vt::admin::endPresence();
        vt::db::closeIdleConnections();
    }
};

bool refusedBecause(const QString& outcome, const QString& why)
{
    return outcome.startsWith(QLatin1String("refused")) && outcome.contains(why);
}

} // namespace

TEST(SharedInstallation, TwoCopiesStartedAtTheSameInstantAreNeverBothAllowed)
{
    Share share;
    if (!share.why.isEmpty())
        GTEST_SKIP() << share.why.toStdString();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QString first, second;
        {
            OtherCopy a(share.ws1, true), b(share.ws2, true);
            a.go();
            b.go();
            first = a.outcome();
            second = b.outcome();
            ASSERT_FALSE(first.isEmpty());
            ASSERT_FALSE(second.isEmpty());
            EXPECT_FALSE(first == "held" && second == "held");
        }
        EXPECT_TRUE(presenceFiles(share.real + "/PAR").isEmpty())
            << presenceFiles(share.real + "/PAR").join(' ').toStdString();
    }
}

TEST(SharedInstallation, ALiveCopyIsJudgedByItsHeartbeatChangingNeverByItsTime)
{
    Share share;
    if (!share.why.isEmpty())
        GTEST_SKIP() << share.why.toStdString();
    struct Case {
        const char* what;
        std::chrono::milliseconds behind, silent;
    };
    const Case cases[] = {
        {"a clock 11 minutes behind", 11min, 0ms},
        {"read before its first heartbeat", 0ms, 300ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PresenceWriter other(share.ws1 + "/PAR/otra.4242.1.presencia", c.behind, c.silent);
        ASSERT_TRUE(other.writing());
        // A watch past FUSE's attribute cache (1 s), which keeps the size of a file another mount wrote.
        const auto check = vt::admin::checkSharedInstallation(share.ws2, {100ms, 1500ms, 100ms});
        EXPECT_FALSE(check.allowed);
        EXPECT_TRUE(check.message.contains("otra estación de trabajo (")) << check.message.toStdString();
        EXPECT_EQ(presenceFiles(share.real + "/PAR"), QStringList{"otra.4242.1.presencia"});
    }
}

// The other copy's file is judged through the lock and its heartbeat only where this copy can
// open, read and lock it; anything else in its place refuses the start.
TEST(SharedInstallation, APresenceFileThatCannotBeOpenedRefusesTheStart)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/inst";
    layOut(root);
    const QString par = root + "/PAR";
    ASSERT_TRUE(QDir().mkpath(par + "/carpeta.presencia"));
    auto check = vt::admin::checkSharedInstallation(root);
    EXPECT_FALSE(check.allowed);
    EXPECT_TRUE(check.message.contains(
        "no se puede leer el archivo de presencia carpeta.presencia de otra estación de trabajo (es una carpeta)"))
        << check.message.toStdString();
    ASSERT_TRUE(QDir(par).rmdir("carpeta.presencia"));
    ASSERT_TRUE(QFile::link(par + "/BD_BV_ADMIN.mdb", par + "/enlace.presencia"));
    check = vt::admin::checkSharedInstallation(root);
    EXPECT_TRUE(check.message.contains("enlace.presencia de otra estación de trabajo (es un enlace)"))
        << check.message.toStdString();
    ASSERT_TRUE(QFile::remove(par + "/enlace.presencia"));
    EXPECT_EQ(presenceFiles(par), QStringList{});

    // Another user, on an installation both may write.
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "cannot start a copy as another user here (needs root and setpriv)";
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    ::chmod(QFile::encodeName(root).constData(), 0777);
    ::chmod(QFile::encodeName(par).constData(), 0777);
    const QStringList asNobody{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    {
        // A running copy's file: nobody opens and locks it, and sees it held.
        check = vt::admin::checkSharedInstallation(root);
        ASSERT_TRUE(check.allowed);
        const QStringList ours = presenceFiles(par);
        ASSERT_EQ(ours.size(), 1);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(par + "/" + ours.first()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666u); // as the folder grants
        OtherCopy other(root, false, asNobody);
        EXPECT_EQ(other.outcome(), "held");
        vt::admin::endPresence();
    }
    {
        // A file that user may not open.
        QFile closed(par + "/otra.1.2.presencia");
        ASSERT_TRUE(closed.open(QIODevice::WriteOnly));
        closed.write("otra 1 2 3\n");
        closed.close();
        ::chmod(QFile::encodeName(closed.fileName()).constData(), 0600);
        OtherCopy other(root, false, asNobody);
        const QString outcome = other.outcome();
        EXPECT_TRUE(refusedBecause(outcome, "no se puede leer el archivo de presencia otra.1.2.presencia de otra "
                                            "estación de trabajo (permiso denegado)"))
            << outcome.toStdString();
        EXPECT_TRUE(closed.exists());
    }
}

// Each heartbeat reaches the share before the next is written: flushed, as an NFS client without
// a lock manager keeps an unflushed write in its cache for seconds.
TEST(SharedInstallation, EveryHeartbeatIsFlushedBeforeTheNext)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    const QString root = dir.path() + "/inst";
    layOut(root);
    const QString trace = dir.path() + "/trace";
    {
        OtherCopy copy(root, false, {strace, "-f", "-e", "trace=pwrite64,fdatasync", "-o", trace});
        const QString outcome = copy.outcome();
        if (outcome.isEmpty())
            GTEST_SKIP() << "the copy did not start under strace (no ptrace here?)";
        ASSERT_EQ(outcome, "held");
        QTest::qWait(800);
    }
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QRegularExpression write(R"(pwrite64\((\d+), .*, 128, 0\) = 128)"), flush(R"(fdatasync\((\d+)\)\s+= 0)");
    QString unflushed;
    int beats = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (const auto m = write.match(QString::fromUtf8(line)); m.hasMatch()) {
            EXPECT_TRUE(unflushed.isEmpty()) << "a heartbeat rewritten before the last was flushed";
            unflushed = m.captured(1);
            ++beats;
        } else if (const auto n = flush.match(QString::fromUtf8(line)); n.hasMatch() && n.captured(1) == unflushed) {
            unflushed.clear();
        }
    }
    EXPECT_GE(beats, 5);
    EXPECT_TRUE(unflushed.isEmpty());
}

TEST(SharedInstallation, LeftoversOfKilledCopiesCostOneWatchOnAShareAndNoneOnALocalDisk)
{
    {
        SCOPED_TRACE("a local disk");
        QTemporaryDir dir;
        const QString root = dir.path() + "/inst";
        layOut(root);
        OtherCopy killed(root);
        ASSERT_TRUE(killed.holding());
        killed.kill();
        ASSERT_EQ(presenceFiles(root + "/PAR").size(), 1);
        QElapsedTimer took;
        took.start();
        const auto check = vt::admin::checkSharedInstallation(root); // the program's own watch of 2.6 s
        EXPECT_LT(took.elapsed(), 1000);
        EXPECT_TRUE(check.allowed);
        EXPECT_EQ(presenceFiles(root + "/PAR").size(), 1); // this copy's own
        vt::admin::endPresence();
    }
    Share share;
    if (!share.why.isEmpty())
        GTEST_SKIP() << share.why.toStdString();
    SCOPED_TRACE("a share");
    for (int i = 0; i < 10; ++i) {
        QFile left(share.real + QStringLiteral("/PAR/otra.%1.ab.presencia").arg(i));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("otra 1 7 1700000000000\n");
    }
    vt::test::RecordingShell shell;
    vt::session::setShell(&shell);
    QElapsedTimer took;
    took.start();
    const auto check = vt::admin::checkSharedInstallation(share.ws1, {1000ms, 1000ms, 3000ms});
    const qint64 ms = took.elapsed();
    vt::session::setShell(nullptr);
    EXPECT_TRUE(check.allowed) << check.message.toStdString();
    EXPECT_GE(ms, 1000);
    EXPECT_LT(ms, 1900);
    EXPECT_EQ(presenceFiles(share.real + "/PAR").size(), 1);
    EXPECT_EQ(shell.callsOf("showSplashNotice"), (QStringList{"Comprobando las otras estaciones de trabajo…", ""}));
    vt::admin::endPresence();
}

// A running copy whose guarantee is lost: its own file taken away, or another copy's lock no longer
// reaching it while that copy writes its heartbeat. Nothing more is written, and it says so once.
TEST(SharedInstallation, ARunningCopyThatLosesTheGuaranteeStopsWriting)
{
    struct Case {
        const char* what;
        bool share;
        const char* why;
    };
    const Case cases[] = {
        {"its presence file removed", false, "ya no está en ella"},
        {"another copy's lock no longer crossing", true, "su bloqueo ya no llega a esta estación"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::test::TempInstall install;
        std::optional<Share> share;
        if (c.share) {
            share.emplace();
            if (!share->why.isEmpty()) {
                std::printf("skipped: %s\n", qPrintable(share->why));
                continue;
            }
        }
        const QString root = c.share ? share->ws1 : install.root();
        if (!c.share)
            layOut(root);
        const QString data = root + "/PAR/datos.mdb";
        vt::db::Error err;
        ASSERT_TRUE(vt::db::Database::createFile(data, err));
        vt::db::Database db;
        ASSERT_TRUE(db.open(data, err));
        ASSERT_TRUE(db.execute("CREATE TABLE t (n INTEGER)", err));
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (1)", err));
        ASSERT_TRUE(vt::dbf::Engine::createTable(root + "/PAR/T.DBF", {{"N", 'N', 4, 0}}) == vt::dbf::Status::Ok);

        // A watch past FUSE's attribute cache (1 s), which keeps the size of a file another mount wrote.
        ASSERT_TRUE(vt::admin::checkSharedInstallation(root, {100ms, 1500ms, 100ms}).allowed);
        std::unique_ptr<PresenceWriter> other;
        if (c.share) {
            other = std::make_unique<PresenceWriter>(share->ws2 + "/PAR/otra.4242.1.presencia", 0ms, 0ms);
            ASSERT_TRUE(other->writing());
        } else {
            const QStringList own = presenceFiles(root + "/PAR");
            ASSERT_EQ(own.size(), 1);
            ASSERT_TRUE(QFile::remove(root + "/PAR/" + own.first()));
        }
        ASSERT_TRUE(vt::test::waitUntil([] { return vt::fs::writesAreRefused(); }, 5000));
        const QString message = vt::fs::writesRefused();
        EXPECT_TRUE(message.startsWith(QStringLiteral("La carpeta %1 está en una unidad compartida").arg(root)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(c.why)) << message.toStdString();
        EXPECT_TRUE(message.contains("ciérrelo")) << message.toStdString();

        EXPECT_FALSE(db.execute("INSERT INTO t VALUES (2)", err));
        EXPECT_EQ(err.text, message);
        {
            vt::db::Transaction tx(db, err);
            ASSERT_TRUE(db.execute("INSERT INTO t VALUES (3)", err)); // lands in the journal only
            EXPECT_FALSE(tx.commit(err));
            EXPECT_EQ(err.text, message);
        }
        EXPECT_EQ(db.scalar("PRAGMA integrity_check", err).toString(), "ok");
        EXPECT_EQ(db.scalar("SELECT group_concat(n) FROM t", err).toString(), "1");

        vt::dbf::Engine dbf;
        EXPECT_LT(dbf.use(root + "/PAR/T.DBF", "T", vt::dbf::kModeExclusive), 1);
        EXPECT_EQ(dbf.lastError(), message);
        ASSERT_GE(dbf.use(root + "/PAR/T.DBF", "T", vt::dbf::kModeShared), 1); // reading goes on
        EXPECT_EQ(dbf.appendBlank(), vt::dbf::Status::Refused);
        EXPECT_EQ(dbf.recCount(), 0);
        dbf.closeAll();

        // Told once, from the event loop, however often it is found again.
        QTest::qWait(400);
        EXPECT_EQ(install.messages().boxTexts(), QStringList{message});
        db.close();
        vt::admin::endPresence();
    }
}

// The refused write as the user meets it: a purchase saved after the guarantee was lost.
class RefusedPurchase : public vt::test::PurchasesFixture {};

TEST_F(RefusedPurchase, IsNotSavedAndSaysWhyAndEverythingSavedBeforeStays)
{
    const int32_t first = store(invoice("100"));
    const int32_t second = store(invoice("101"));
    const QString root = install.root();
    ASSERT_TRUE(vt::admin::checkSharedInstallation(root, kQuick).allowed);
    const QStringList own = presenceFiles(root + "/PAR");
    ASSERT_EQ(own.size(), 1);
    ASSERT_TRUE(QFile::remove(root + "/PAR/" + own.first()));
    ASSERT_TRUE(vt::test::waitUntil([] { return vt::fs::writesAreRefused(); }, 5000));

    RegCom doc = invoice("102");
    EXPECT_FALSE(gBARegCom_Update(doc));
    EXPECT_TRUE(gMensaje.contains(vt::fs::writesRefused())) << gMensaje.toStdString();
    vt::db::Error err;
    EXPECT_EQ(scalar(nol(), "PRAGMA integrity_check", {}).toString(), "ok");
    EXPECT_EQ(scalar(nol(), "SELECT group_concat(nlNumItem) FROM FacturaCompras ORDER BY nlNumItem", {}).toString(),
              QStringLiteral("%1,%2").arg(first).arg(second));
    EXPECT_EQ(
        scalar(nol(), "SELECT COUNT(*) FROM FacCompraDetalle WHERE nlNumItemFacCom NOT IN (?, ?)", {first, second})
            .toInt(),
        0);
    vt::admin::endPresence();
}

// A probe killed before it removed its file: the next start's probe removes it, and nothing else.
TEST(SharedInstallation, AKilledWriteLockProbeLeavesNothingAfterTheNextStart)
{
    Share share;
    if (!share.why.isEmpty())
        GTEST_SKIP() << share.why.toStdString();
    const QString par = share.real + "/PAR";
    const auto before = contents(share.real);
    const auto leftovers = [&] { return QDir(par).entryList({".probe-*"}, QDir::Files | QDir::Hidden); };
    for (int attempt = 0; attempt < 50 && leftovers().isEmpty(); ++attempt) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (;;)
                vt::db::probeWriteLock(share.ws1 + "/PAR");
        }
        for (int waited = 0;
             waited < 100000 && QDir(par).entryList({".probe-*-journal"}, QDir::Files | QDir::Hidden).isEmpty();
             ++waited)
            ::usleep(20);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ASSERT_FALSE(leftovers().isEmpty()) << "no probe was cut short";

    const auto check = vt::admin::checkSharedInstallation(share.ws1);
    EXPECT_TRUE(check.allowed) << check.message.toStdString();
    vt::admin::endPresence();
    EXPECT_EQ(leftovers(), QStringList{});
    EXPECT_EQ(contents(share.real), before);
}

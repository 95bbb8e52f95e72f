// Copies of the program on one installation folder. On a local disk, copies of this workstation
// work together and a killed one is gone at once; on a share, another workstation's copy stays
// until a person says it is gone, whatever its heartbeat does, and a copy that lost its guarantee
// writes nothing more, below the database engine too.
//
// The share tests run on the two mounts of one folder given in SHARE_A and SHARE_B (SHARE_SERVER
// the folder itself, SHARE_UNLOCK a command after which the server has dropped its locks, AS_HOST a
// prefix that runs a program as another workstation), as scripts/test-shares gives them on real
// SMB and NFS shares; without them, on two bindfs mounts of a temporary folder.

#include "admin/SharedInstallation.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteLockProbe.h"
#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/ini/Ini.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/zip/Zip.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/support/FolderDigests.h"
#include "tests/support/KillAtWrite.h"
#include "tests/support/TempInstall.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A heartbeat quick enough for rounds of starts; the lease past one heartbeat on a loaded machine.
const vt::fs::PresenceTiming kQuick{100ms, 400ms};

// This machine's record of the presence files it makes, for this test program and the copies it
// starts (which inherit the setting): a folder of its own, made by the program as it makes the
// real one.
const struct RecordFolder {
    RecordFolder()
    {
        if (!qEnvironmentVariableIsSet("VT_PRESENCE_RECORDS")) {
            made = QDir::tempPath() + QStringLiteral("/vt-presencias-%1").arg(::getpid());
            qputenv("VT_PRESENCE_RECORDS", QFile::encodeName(made));
        }
        vt::fs::setPresenceRecordFolder(qEnvironmentVariable("VT_PRESENCE_RECORDS"));
    }
    ~RecordFolder()
    {
        if (!made.isEmpty())
            QDir(made).removeRecursively();
    }
    QString made;
} recordFolder;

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

QString machineId()
{
    QFile f("/etc/machine-id");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine().trimmed()) : QString();
}

QString bootId()
{
    QFile f("/proc/sys/kernel/random/boot_id");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine().trimmed()) : QString();
}

// A presence file as a copy of this release writes it, for the leftovers a test lays down.
void writePresence(const QString& path, const QString& machine, const QString& boot, long long pid,
                   unsigned long long start, const QString& host = QStringLiteral("otra"))
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("Vantorel\nestacion=%1\nusuario=ana\nmaquina=%2\narranque=%3\nproceso=%4\n"
                           "inicio_proceso=%5\nprograma=Vantorel\nbajo=0\niniciado=01/12/2026 08:30:00\n"
                           "dispositivo=1\nestado=activo\nlatido=7 hora=2026-12-01T08:31:00\n")
                .arg(host, machine, boot)
                .arg(pid)
                .arg(start)
                .toUtf8());
}

// A presence file's or a record's text, of the user named user; a record ends in the folder its
// file was made in.
QString presenceText(const QString& host, const QString& user, const QString& machine, const QString& boot,
                     long long pid, unsigned long long start, const QString& folder = {})
{
    QString text = QStringLiteral("Vantorel\nestacion=%1\nusuario=%2\nmaquina=%3\narranque=%4\nproceso=%5\n"
                                  "inicio_proceso=%6\nprograma=Vantorel\nbajo=0\niniciado=01/12/2026 08:30:00\n"
                                  "dispositivo=1\nestado=activo\nlatido=7 hora=2026-12-01T08:31:00\n")
                       .arg(host, user, machine, boot)
                       .arg(pid)
                       .arg(start);
    return folder.isEmpty() ? text : text + QStringLiteral("carpeta=%1\n").arg(folder);
}

// The key a folder's records carry.
QString folderKeyOf(const QString& folder)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QFileInfo(folder).canonicalFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
}

unsigned long long startOf(long long pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(19).toULongLong();
}

// The prefix that runs a program in namespaces of its own (root only), named host and with a boot
// id of its own; with another machine, a machine id of its own too. Empty where it cannot be had.
QStringList inNamespaces(const QString& host, bool anotherMachine)
{
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (::geteuid() != 0 || unshare.isEmpty())
        return {};
    const QString machine = anotherMachine
                                ? QStringLiteral(R"(cat /proc/sys/kernel/random/uuid | tr -d - > "$d/machine-id" &&
           { [ ! -e /etc/machine-id ] || mount --bind "$d/machine-id" /etc/machine-id; } && )")
                                : QString();
    return {unshare,
            "-u",
            "-m",
            "--propagation",
            "private",
            "sh",
            "-c",
            QStringLiteral(R"(hostname "$0" && d=$(mktemp -d) && cat /proc/sys/kernel/random/uuid > "$d/boot_id" &&
           mount --bind "$d/boot_id" /proc/sys/kernel/random/boot_id && %1exec "$@")")
                .arg(machine),
            host};
}

// The prefix that runs a program as another workstation: its own host name, machine id and boot
// id, and its own record of the presence files it makes. The lab's when it gives one; otherwise
// namespaces of this machine's (root only); empty when neither can be had.
QStringList asHost(const QString& name)
{
    const QStringList own{QStringLiteral("env"), QStringLiteral("VT_PRESENCE_RECORDS=%1/vt-presencias-%2-%3")
                                                     .arg(QDir::tempPath(), name)
                                                     .arg(QUuid::createUuid().toString(QUuid::Id128))};
    if (const QString lab = qEnvironmentVariable("AS_HOST"); !lab.isEmpty())
        return lab.split(' ', Qt::SkipEmptyParts) << name << own;
    const QStringList prefix = inNamespaces(name, true);
    if (prefix.isEmpty())
        return {};
    QProcess probe;
    probe.start(prefix.first(), prefix.mid(1) << "cat"
                                              << "/proc/sys/kernel/random/boot_id");
    if (!probe.waitForFinished(5000) || probe.exitCode() != 0 || probe.readAll().trimmed() == bootId().toLatin1())
        return {};
    return prefix + own;
}

// The prefix that runs a program as this machine after a reboot, or as a clone of it made from one
// disk image: the same machine id, a boot id of its own, and host as its name.
QStringList newBoot(const QString& host = QSysInfo::machineHostName()) { return inNamespaces(host, false); }

// Another copy of the program (this test program again), started on root: it holds its presence
// until its input closes. With go it starts only when go() is called, so that two copies start at
// the same instant. With a database it saves a row every 20 ms once allowed, saying each; with
// under, it works under that process, as the console under the main program.
struct CopyOptions {
    bool waitForGo = false;
    QString database;
    long long under = 0;
    QStringList wrapper;
    QString records; // this machine's record folder, when the copy is another machine's (a clone)
    QString who;     // what its saved rows say ("otra" by default)
    QString pauseAt; // "-journal" or ".mdb": once armed, it stops itself inside a write to that file
};

class OtherCopy {
public:
    explicit OtherCopy(const QString& root, const CopyOptions& options = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_PRESENCE_ROOT"), root);
        if (options.waitForGo)
            env.insert(QStringLiteral("VT_PRESENCE_GO"), QStringLiteral("1"));
        if (!options.database.isEmpty())
            env.insert(QStringLiteral("VT_PRESENCE_DB"), options.database);
        if (options.under)
            env.insert(QStringLiteral("VT_PRESENCE_UNDER"), QString::number(options.under));
        if (!options.records.isEmpty())
            env.insert(QStringLiteral("VT_PRESENCE_RECORDS"), options.records);
        if (!options.who.isEmpty())
            env.insert(QStringLiteral("VT_PRESENCE_WHO"), options.who);
        if (!options.pauseAt.isEmpty())
            env.insert(QStringLiteral("VT_PRESENCE_PAUSE_AT"), options.pauseAt);
        process_.setProcessEnvironment(env);
        QStringList args{QCoreApplication::applicationFilePath(),
                         QStringLiteral("--gtest_filter=OtherCopy.HoldsItsPresence")};
        const QStringList all = options.wrapper + args;
        process_.start(all.first(), all.mid(1));
    }
    ~OtherCopy()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process_.processId()), SIGCONT);
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }
    void go() { process_.write("go\n"); }
    // Its next save stops itself inside the write pauseAt names.
    void arm() { process_.write("arm\n"); }
    // The rows it said it saved, by number.
    std::vector<int> saved() { return numbers("saved "); }
    bool stopped() const
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(process_.processId()));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray stat = f.readAll();
        return stat.mid(stat.lastIndexOf(')') + 2, 1) == "T";
    }
    // Waits for the outcome: "held" or "refused: <message>"; empty when none came.
    QString outcome()
    {
        if (!process_.waitForStarted())
            return {};
        until([&] { return out_.contains("held\n") || (out_.contains("refused") && out_.contains("\n.\n")); }, 15000);
        if (out_.contains("held\n"))
            return QStringLiteral("held");
        const qsizetype at = out_.indexOf("refused");
        return at < 0 ? QString() : QString::fromUtf8(out_.mid(at, out_.indexOf("\n.\n", at) - at));
    }
    bool holding() { return outcome() == QLatin1String("held"); }
    // Waits until what it printed holds text.
    bool said(const QByteArray& text, int ms = 10000)
    {
        return until([&] { return out_.contains(text); }, ms);
    }
    QString output()
    {
        read();
        return QString::fromUtf8(out_);
    }
    long long pid() const { return process_.processId(); }
    void signal(int sig) { ::kill(pid_t(process_.processId()), sig); }
    void kill()
    {
        process_.kill(); // SIGKILL: the copy leaves its presence file behind
        process_.waitForFinished();
    }

private:
    std::vector<int> numbers(const char* lead)
    {
        read();
        std::vector<int> n;
        for (const QByteArray& line : out_.split('\n'))
            if (line.startsWith(lead))
                n.push_back(line.mid(int(std::strlen(lead))).split(':').first().toInt());
        return n;
    }
    void read() { out_ += process_.readAllStandardOutput(); }
    template <class F>
    bool until(F done, int ms)
    {
        return vt::test::waitUntil(
            [&] {
                read();
                return done();
            },
            ms);
    }
    QProcess process_;
    QByteArray out_;
};

// A copy as another program would lock its file: through its own mount, held until its input closes.
class LockHolder {
public:
    explicit LockHolder(const QString& file, const QStringList& wrapper = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_HOLDER_FILE"), file);
        process_.setProcessEnvironment(env);
        const QStringList all =
            wrapper + QStringList{QCoreApplication::applicationFilePath(), "--gtest_filter=OtherCopy.HoldsALock"};
        process_.start(all.first(), all.mid(1));
    }
    ~LockHolder()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }
    bool holding()
    {
        QByteArray out;
        return process_.waitForStarted()
               && vt::test::waitUntil(
                   [&] {
                       out += process_.readAllStandardOutput();
                       return out.contains("holding");
                   },
                   15000);
    }

private:
    QProcess process_;
};

// Two mounts of one folder, as two workstations see a share: the lab's, or two bindfs mounts of a
// temporary folder; why says what is missing when neither can be had.
class Share {
public:
    Share()
    {
        if (qEnvironmentVariableIsSet("SHARE_A")) {
            a = qEnvironmentVariable("SHARE_A");
            b = qEnvironmentVariable("SHARE_B");
            server = qEnvironmentVariable("SHARE_SERVER");
            own_ = std::make_unique<QTemporaryDir>(a + "/vt-XXXXXX");
            const QString name = QFileInfo(own_->path()).fileName();
            a += "/" + name;
            b += "/" + name;
            server += "/" + name;
            layOut(a);
            return;
        }
        dir_ = std::make_unique<QTemporaryDir>();
        server = dir_->path() + "/share";
        a = dir_->path() + "/ws1";
        b = dir_->path() + "/ws2";
        layOut(server);
        why = mount(server, {a, b});
    }
    ~Share()
    {
        // What is held open on a mount keeps it busy.
        vt::admin::endPresence();
        vt::db::closeIdleConnections();
        vt::fs::resetWriteRefusal(); // a test that lost its guarantee leaves the next one its own
        for (const QString& point : points_)
            QProcess::execute(fusermount_, {QStringLiteral("-u"), point});
    }
    QString a, b, server, why;

private:
    QString mount(const QString& real, const QStringList& at)
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        if (fusermount_.isEmpty())
            fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
        if (bindfs.isEmpty() || fusermount_.isEmpty())
            return QStringLiteral("bindfs or fusermount is not installed");
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            return QStringLiteral("this machine has no /dev/fuse");
        for (const QString& point : at) {
            QDir().mkpath(point);
            if (QProcess::execute(bindfs, {real, point}) != 0)
                return QStringLiteral("bindfs could not mount %1 (no FUSE here?)").arg(point);
            points_ << point;
        }
        return {};
    }
    std::unique_ptr<QTemporaryDir> dir_, own_;
    QString fusermount_;
    QStringList points_;
};

#define SKIP_WITHOUT(share)                                                                                            \
    if (!(share).why.isEmpty())                                                                                        \
    GTEST_SKIP() << (share).why.toStdString()

bool refusedBecause(const QString& outcome, const QString& why)
{
    return outcome.startsWith(QLatin1String("refused")) && outcome.contains(why);
}

int rowsIn(const QString& database)
{
    vt::db::Database db;
    vt::db::Error err;
    if (!db.open(database, err))
        return -1;
    const int n = db.scalar("SELECT COUNT(*) FROM t", err).toInt();
    const bool sound = db.scalar("PRAGMA integrity_check", err).toString() == QLatin1String("ok");
    db.close();
    vt::db::closeIdleConnections();
    return sound ? n : -2;
}

void makeTable(const QString& database)
{
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(database, err)) << err.text.toStdString();
    vt::db::Database db;
    ASSERT_TRUE(db.open(database, err));
    ASSERT_TRUE(db.execute("CREATE TABLE t (n INTEGER, who TEXT)", err));
    db.close();
    vt::db::closeIdleConnections();
}

// This machine's records, as its copies left them.
QString recordsFolder() { return qEnvironmentVariable("VT_PRESENCE_RECORDS"); }
QStringList records()
{
    return QDir(recordsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs command with sh as the user nobody.
int asNobody(const QString& command)
{
    return QProcess::execute(QStandardPaths::findExecutable("setpriv"),
                             {"--reuid=65534", "--regid=65534", "--clear-groups", "sh", "-c", command});
}

// A flush of a file whose name ends in text calls this first (a slow share's flush, during which
// the guarantee goes).
QByteArray gSlowFlushOf;
std::function<void()> gDuringFlush;

} // namespace

extern "C" int fsync(int fd)
{
    if (!gSlowFlushOf.isEmpty() && gDuringFlush) {
        char link[64], target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n > 0 && QByteArray(target, int(n)).endsWith(gSlowFlushOf))
            gDuringFlush();
    }
    return int(::syscall(SYS_fsync, fd));
}

// ---- The other copies, as separate processes ---------------------------------------------------

namespace {

// A copy that stops itself inside a write, past the write gate: SQLite's own file layer calls
// these system calls, so the pause falls where a laptop's lid or a debugger may put it.
QByteArray pauseAt;
std::atomic<bool> armed{false};
using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
Pwrite realPwrite[2] = {nullptr, nullptr};

template <int Call>
ssize_t pausingPwrite(int fd, const void* buf, size_t n, off_t off)
{
    if (armed.load()) {
        char link[64], target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t len = ::readlink(link, target, sizeof target - 1);
        if (len > 0 && QByteArray(target, int(len)).endsWith(pauseAt)) {
            armed = false;
            const char said[] = "pausing\n";
            [[maybe_unused]] const ssize_t w = ::write(1, said, sizeof said - 1);
            ::raise(SIGSTOP);
        }
    }
    return realPwrite[Call](fd, buf, n, off);
}

// The journal's removal: the commit's end.
using Unlink = int (*)(const char*);
Unlink realUnlink = nullptr;
int pausingUnlink(const char* path)
{
    if (armed.load() && QByteArray(path).endsWith("-journal")) {
        armed = false;
        const char said[] = "pausing\n";
        [[maybe_unused]] const ssize_t w = ::write(1, said, sizeof said - 1);
        ::raise(SIGSTOP);
    }
    return realUnlink(path);
}

void hookWrites()
{
    sqlite3_vfs* unix = sqlite3_vfs_find("unix");
    if (pauseAt == "unlink") {
        realUnlink = reinterpret_cast<Unlink>(unix->xGetSystemCall(unix, "unlink"));
        unix->xSetSystemCall(unix, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&pausingUnlink));
        return;
    }
    const std::pair<const char*, sqlite3_syscall_ptr> calls[] = {
        {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&pausingPwrite<0>)},
        {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&pausingPwrite<1>)}};
    for (int i = 0; i < 2; ++i) {
        if (auto* real = unix->xGetSystemCall(unix, calls[i].first)) {
            realPwrite[i] = reinterpret_cast<Pwrite>(real);
            unix->xSetSystemCall(unix, calls[i].first, calls[i].second);
        }
    }
}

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
    if (const long long under = qEnvironmentVariableIntValue("VT_PRESENCE_UNDER"))
        vt::fs::setPresenceProgram("consola", under);
    const auto check = vt::admin::checkSharedInstallation(root, kQuick);
    if (check.allowed)
        std::printf("held\n");
    else
        std::printf("refused: %s\n.\n", check.message.toUtf8().constData());
    std::fflush(stdout);
    const QString database = qEnvironmentVariable("VT_PRESENCE_DB");
    if (check.allowed && !database.isEmpty()) {
        const QString who = qEnvironmentVariableIsSet("VT_PRESENCE_WHO") ? qEnvironmentVariable("VT_PRESENCE_WHO")
                                                                         : QStringLiteral("otra");
        pauseAt = qEnvironmentVariable("VT_PRESENCE_PAUSE_AT").toUtf8();
        if (!pauseAt.isEmpty())
            hookWrites();
        vt::db::Database db;
        vt::db::Error err;
        if (db.open(database, err)) {
            pollfd input{0, POLLIN, 0};
            for (int n = 1;; ++n) {
                if (::poll(&input, 1, 20) != 0) {
                    const QByteArray line = in.readLine();
                    if (line != "arm\n")
                        break; // its input closed
                    armed = true;
                }
                if (!db.execute(QStringLiteral("INSERT INTO t VALUES (%1, '%2')").arg(n).arg(who), err)) {
                    std::printf("failed %d: %s\n", n, err.text.toUtf8().constData());
                    std::fflush(stdout);
                    if (vt::fs::writesAreRefused()) {
                        std::printf("stopped: %s\n", err.text.toUtf8().constData());
                        std::fflush(stdout);
                        break;
                    }
                    continue;
                }
                std::printf("saved %d\n", n);
                std::fflush(stdout);
            }
            db.close();
        }
    } else if (check.allowed && qEnvironmentVariableIsSet("VT_PRESENCE_UNDER")) {
        pollfd input{0, POLLIN, 0};
        while (::poll(&input, 1, 20) == 0 && vt::fs::writeAllowed()) {
        }
        if (!vt::fs::writeAllowed()) {
            std::printf("gate closed: %s\n", vt::fs::writesRefused().toUtf8().constData());
            std::fflush(stdout);
        }
    }
    in.readAll();
    vt::admin::endPresence();
}

TEST(OtherCopy, HoldsALock)
{
    const QString file = qEnvironmentVariable("VT_HOLDER_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "only as the other copy";
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(vt::fs::lockForWriting(fd, 0, 0));
    std::printf("holding\n");
    std::fflush(stdout);
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    in.readAll();
    ::close(fd);
}

// ---- What a mount does with locks --------------------------------------------------------------

TEST(Mounts, LocksAsTheKernelsAccountOfTheMountGives)
{
    using vt::fs::Locks;
    struct Case {
        const char *type, *options;
        bool network;
        Locks locks;
    };
    const Case cases[] = {
        {"ext4", "rw,relatime,rw,errors=remount-ro", false, Locks::Local},
        {"tmpfs", "rw,nosuid,rw,size=1024k", false, Locks::Local},
        {"fuse.sshfs", "rw,nosuid,nodev,rw,user_id=0,group_id=0", true, Locks::NotCarried},
        {"fuse", "rw,rw,user_id=0,group_id=0,default_permissions", true, Locks::NotCarried},
        {"nfs", "rw,relatime,rw,vers=3,rsize=131072,hard,proto=tcp,local_lock=none", true, Locks::Carried},
        {"nfs", "rw,relatime,rw,vers=3,hard,nolock,proto=tcp,local_lock=all", true, Locks::NotCarried},
        {"nfs4", "rw,relatime,rw,vers=4.2,hard,proto=tcp,local_lock=none", true, Locks::Carried},
        {"cifs", "rw,relatime,rw,vers=3.1.1,cache=strict,username=ana,nounix,serverino", true, Locks::Refused},
        {"smb3", "rw,relatime,rw,vers=3.1.1,cache=strict,nobrl,nounix", true, Locks::NotCarried},
        {"cifs", "rw,relatime,rw,vers=1.0,cache=strict,unix,posixpaths,serverino", true, Locks::NotCarried},
        {"cifs", "rw,relatime,rw,vers=1.0,cache=strict,nounix", true, Locks::Refused},
        {"9p", "rw,relatime,rw,trans=virtio", true, Locks::NotCarried},
        {"", "", true, Locks::NotCarried}, // a network file system the table does not name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.options);
        const auto carriage = vt::fs::locksOfMount(c.type, c.options, c.network);
        EXPECT_EQ(carriage.locks, c.locks);
        EXPECT_EQ(carriage.why.isEmpty(), c.locks == Locks::Local || c.locks == Locks::Carried);
    }
    QTemporaryDir dir;
    const vt::fs::FileSystemKind here = vt::fs::fileSystemOf(dir.path());
    EXPECT_FALSE(here.type.isEmpty()) << "the mount table names the temporary folder's file system";
}

// ---- One workstation ---------------------------------------------------------------------------

TEST(SharedInstallation, CopiesOfThisWorkstationWorkTogetherAndOneGoneIsForgottenAtOnce)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/inst";
    layOut(root);
    const QString par = root + "/PAR";
    {
        OtherCopy other(root);
        ASSERT_TRUE(other.holding());
        const auto check = vt::admin::checkSharedInstallation(root);
        EXPECT_TRUE(check.allowed) << check.message.toStdString();
        EXPECT_EQ(presenceFiles(par).size(), 2);
        vt::admin::endPresence();
        EXPECT_EQ(presenceFiles(par).size(), 1);
        other.kill();
    }
    ASSERT_EQ(presenceFiles(par).size(), 1); // the killed copy's
    // Left by this machine too: an earlier boot's, and one whose process number another program has now.
    writePresence(par + "/otra.1.a.presencia", machineId(), QUuid::createUuid().toString(QUuid::WithoutBraces),
                  ::getpid(), startOf(::getpid()));
    writePresence(par + "/otra.2.b.presencia", machineId(), bootId(), ::getpid(), startOf(::getpid()) + 1);
    // And a copy killed while it made its file, just before its rename (where strace can kill it
    // there: the rename after its record's).
    auto halfMade = [&] { return QDir(par).entryList({".*.nueva"}, QDir::Files | QDir::Hidden); };
    if (const QString strace = QStandardPaths::findExecutable("strace"); !strace.isEmpty()) {
        OtherCopy killed(root, {.wrapper = {strace, "-f", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2",
                                            "-e", "inject=rename,renameat,renameat2:signal=SIGKILL:when=2"}});
        killed.outcome();
        EXPECT_EQ(halfMade().size(), 1);
    }

    QElapsedTimer took;
    took.start();
    const auto check = vt::admin::checkSharedInstallation(root);
    EXPECT_LT(took.elapsed(), 500); // no wait
    EXPECT_TRUE(check.allowed) << check.message.toStdString();
    EXPECT_EQ(presenceFiles(par).size(), 1); // this copy's own
    EXPECT_EQ(halfMade(), QStringList{});
    vt::admin::endPresence();
    EXPECT_EQ(QDir(par).entryList(QDir::Files | QDir::Hidden), QStringList{"BD_BV_ADMIN.mdb"});
}

TEST(SharedInstallation, AnotherMachinesFileOnALocalDiskIsJudgedByItsLock)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/inst";
    layOut(root);
    const QString par = root + "/PAR";
    const QString other = QUuid::createUuid().toString(QUuid::Id128);
    writePresence(par + "/wsb.10.a.presencia", other, QUuid::createUuid().toString(), 10, 10, "wsb");
    writePresence(par + "/wsc.11.b.presencia", other, QUuid::createUuid().toString(), 11, 11, "wsc");
    LockHolder held(par + "/wsc.11.b.presencia");
    ASSERT_TRUE(held.holding());
    const auto check = vt::admin::checkSharedInstallation(root);
    EXPECT_TRUE(check.allowed) << check.message.toStdString();
    EXPECT_FALSE(QFile::exists(par + "/wsb.10.a.presencia")); // its lock could be taken: gone
    EXPECT_TRUE(QFile::exists(par + "/wsc.11.b.presencia"));  // held: a copy at work
    vt::admin::endPresence();
}

// The other copy's file is judged only where this copy can open, read and lock it; anything else
// in its place refuses the start.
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
        // A running copy's file: nobody opens and locks it, sees it held, and works beside it.
        check = vt::admin::checkSharedInstallation(root);
        ASSERT_TRUE(check.allowed);
        const QStringList ours = presenceFiles(par);
        ASSERT_EQ(ours.size(), 1);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(par + "/" + ours.first()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666u); // as the folder grants
        OtherCopy other(root, {.wrapper = asNobody});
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
        // And beside a record of another user of this machine (here root's) that names that user and
        // a copy of this boot that runs: a file nobody can compare it with, so not nobody's record.
        const QString folder = recordsFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        ::chmod(QFile::encodeName(folder).constData(), 01777);
        const QString record = folder + "/" + folderKeyOf(par) + ".otra.1.2";
        for (const bool withRecord : {false, true}) {
            SCOPED_TRACE(withRecord ? "beside root's record" : "without a record");
            if (withRecord) {
                QFile r(record);
                ASSERT_TRUE(r.open(QIODevice::WriteOnly));
                r.write(presenceText("otra", "root", machineId(), bootId(), 1, startOf(1), par).toUtf8());
            }
            OtherCopy other(root, {.wrapper = asNobody});
            const QString outcome = other.outcome();
            EXPECT_TRUE(refusedBecause(outcome, "no se puede leer el archivo de presencia otra.1.2.presencia de otra "
                                                "estación de trabajo (permiso denegado)"))
                << outcome.toStdString();
            EXPECT_TRUE(closed.exists());
        }
        QFile::remove(record);
    }
}

// A running copy whose guarantee is lost writes nothing more under the installation, by any road,
// and says so once.
TEST(SharedInstallation, ACopyThatLostItsGuaranteeWritesNothingMoreByAnyRoad)
{
    vt::test::TempInstall install;
    const QString root = install.root();
    layOut(root);
    const QString par = root + "/PAR";
    const QString data = par + "/datos.mdb";
    makeTable(data);
    vt::db::Error err;
    vt::db::Database db;
    ASSERT_TRUE(db.open(data, err));
    ASSERT_TRUE(db.execute("INSERT INTO t VALUES (1, 'antes')", err));
    ASSERT_TRUE(vt::dbf::Engine::createTable(par + "/T.DBF", {{"N", 'N', 4, 0}}) == vt::dbf::Status::Ok);
    QFile ini(par + "/PRUEBA.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[A]\r\nB=1\r\n");
    ini.close();

    // A journal left hot by a process killed in the middle of its transaction.
    const QString hot = par + "/caliente.mdb";
    makeTable(hot);
    if (const pid_t pid = ::fork(); pid == 0) {
        vt::db::Database child;
        vt::db::Error e;
        child.open(hot, e);
        child.execute("PRAGMA cache_size=1", e); // spills pages into the file before the commit
        child.execute("BEGIN", e);
        for (int i = 0; i < 2000; ++i)
            child.execute(QStringLiteral("INSERT INTO t VALUES (%1, '%2')").arg(i).arg(QString(200, u'x')), e);
        ::raise(SIGKILL);
    } else {
        ::waitpid(pid, nullptr, 0);
    }
    ASSERT_TRUE(QFile::exists(hot + "-journal"));
    const auto before = contents(root);

    ASSERT_TRUE(vt::admin::checkSharedInstallation(root, kQuick).allowed);
    const QStringList own = presenceFiles(par);
    ASSERT_EQ(own.size(), 1);
    ASSERT_TRUE(QFile::remove(par + "/" + own.first()));
    QTest::qWait(int(kQuick.lease.count()) + 50); // the lease ran out: the next write checks first
    EXPECT_FALSE(vt::fs::writeAllowed());
    const QString message = vt::fs::writesRefused();
    EXPECT_TRUE(message.startsWith(QStringLiteral("La carpeta %1 está en una unidad compartida").arg(root)))
        << message.toStdString();
    EXPECT_TRUE(message.contains("ya no está en ella")) << message.toStdString();
    EXPECT_TRUE(message.contains("ciérrelo")) << message.toStdString();

    EXPECT_FALSE(db.execute("INSERT INTO t VALUES (2, 'despues')", err));
    EXPECT_EQ(err.text, message);
    {
        vt::db::Transaction tx(db, err);
        db.execute("INSERT INTO t VALUES (3, 'despues')", err);
        EXPECT_FALSE(tx.commit(err));
    }
    EXPECT_FALSE(vt::db::Database::createFile(par + "/nueva.mdb", err));
    vt::db::Database reader;
    if (reader.open(hot, err)) { // reading would play the journal back over the file
        EXPECT_FALSE(reader.scalar("SELECT COUNT(*) FROM t", err).isValid());
    }
    reader.close();

    vt::dbf::Engine dbf;
    EXPECT_LT(dbf.use(par + "/T.DBF", "T", vt::dbf::kModeExclusive), 1);
    EXPECT_EQ(dbf.lastError(), message);
    ASSERT_GE(dbf.use(par + "/T.DBF", "T", vt::dbf::kModeShared), 1); // reading goes on
    EXPECT_EQ(dbf.appendBlank(), vt::dbf::Status::Refused);
    dbf.closeAll();

    EXPECT_EQ(vt::ini::writeString(par + "/PRUEBA.INI", "A", "B", QStringLiteral("2")), 0);
    EXPECT_FALSE(vt::fs::copyFile(data, par + "/copia.mdb"));
    EXPECT_FALSE(vt::fs::renameFile(data, par + "/otro.mdb"));
    EXPECT_FALSE(vt::fs::removeFile(par + "/PRUEBA.INI"));
    EXPECT_FALSE(vt::fs::deleteFile(par + "/T.DBF"));
    db.close();
    vt::db::closeIdleConnections();

    std::map<QString, QByteArray> after = contents(root);
    EXPECT_EQ(after, before);

    // Told once, from the event loop, however often it is found again.
    QTest::qWait(100);
    EXPECT_EQ(install.messages().boxTexts(), QStringList{message});
    vt::admin::endPresence();
}

// The console works under the program that started it: beside it, and writing nothing once that
// program may no longer write.
TEST(SharedInstallation, AProgramWorkingUnderAnotherStopsWhenThatOneStops)
{
    vt::test::TempInstall install;
    const QString root = install.root();
    layOut(root);
    ASSERT_TRUE(vt::admin::checkSharedInstallation(root, kQuick).allowed);
    OtherCopy console(root, {.under = ::getpid()});
    ASSERT_TRUE(console.holding());
    vt::fs::refuseWrites(vt::fs::sharedFolderMessage(root, "una prueba", true));
    EXPECT_TRUE(console.said("gate closed: La carpeta")) << console.output().toStdString();
    EXPECT_TRUE(console.output().contains("ya no puede guardar en ella")) << console.output().toStdString();
    vt::admin::endPresence();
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
    EXPECT_EQ(scalar(nol(), "PRAGMA integrity_check", {}).toString(), "ok");
    EXPECT_EQ(scalar(nol(), "SELECT group_concat(nlNumItem) FROM FacturaCompras ORDER BY nlNumItem", {}).toString(),
              QStringLiteral("%1,%2").arg(first).arg(second));
    EXPECT_EQ(
        scalar(nol(), "SELECT COUNT(*) FROM FacCompraDetalle WHERE nlNumItemFacCom NOT IN (?, ?)", {first, second})
            .toInt(),
        0);
    vt::admin::endPresence();
}

// Each heartbeat reaches a share before the next is written (an NFS client without a lock manager
// keeps an unflushed write in its cache for seconds); on a local disk nothing is flushed.
TEST(SharedInstallation, HeartbeatsAreFlushedOnAShareAndNotOnALocalDisk)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    const QString local = dir.path() + "/inst";
    layOut(local);
    Share share;
    struct Case {
        const char* what;
        QString root;
        bool flushed;
    };
    std::vector<Case> cases{{"a local disk", local, false}};
    if (share.why.isEmpty())
        cases.push_back({"a share", share.a, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString trace = dir.path() + "/trace";
        {
            OtherCopy copy(c.root, {.wrapper = {strace, "-f", "-e", "trace=pwrite64,fdatasync", "-o", trace}});
            const QString outcome = copy.outcome();
            if (outcome.isEmpty())
                GTEST_SKIP() << "the copy did not start under strace (no ptrace here?)";
            ASSERT_EQ(outcome, "held");
            QTest::qWait(800);
        }
        QFile f(trace);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QRegularExpression write(R"(pwrite64\((\d+), .*, 1024, 0\) = 1024)"),
            flush(R"(fdatasync\((\d+)\)\s+= 0)");
        QString unflushed;
        int beats = 0, flushes = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (const auto m = write.match(QString::fromUtf8(line)); m.hasMatch()) {
                if (c.flushed) {
                    EXPECT_TRUE(unflushed.isEmpty()) << "a heartbeat rewritten before the last was flushed";
                }
                unflushed = m.captured(1);
                ++beats;
            } else if (const auto n = flush.match(QString::fromUtf8(line)); n.hasMatch()) {
                ++flushes;
                if (n.captured(1) == unflushed)
                    unflushed.clear();
            }
        }
        f.close();
        QFile::remove(trace);
        EXPECT_GE(beats, 5);
        if (c.flushed) {
            EXPECT_TRUE(unflushed.isEmpty());
        } else {
            EXPECT_EQ(flushes, 0);
        }
    }
    if (!share.why.isEmpty())
        GTEST_SKIP() << "on a share: " << share.why.toStdString();
}

namespace {

// What the share's kind makes of a second copy beside a first: on a share that carries locks the
// two work together; on one that does not, the second is refused; on one where no database can be
// kept, every copy is refused before it writes.
vt::fs::Locks locksOf(const Share& share) { return vt::fs::fileSystemOf(share.a).locks; }
bool locksCross(const Share& share)
{
    const vt::fs::Locks locks = locksOf(share);
    return locks == vt::fs::Locks::Local || locks == vt::fs::Locks::Carried;
}

} // namespace

// A probe killed before it removed its file: the next start's probe removes it, and nothing else.
TEST(SharedShare, AKilledWriteLockProbeLeavesNothingAfterTheNextStart)
{
    Share share;
    SKIP_WITHOUT(share);
    const QString par = share.server + "/PAR";
    const auto before = contents(share.server);
    const auto leftovers = [&] { return QDir(par).entryList({".probe-*"}, QDir::Files | QDir::Hidden); };
    for (int attempt = 0; attempt < 50 && leftovers().isEmpty(); ++attempt) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (;;)
                vt::db::probeWriteLock(share.a + "/PAR");
        }
        for (int waited = 0;
             waited < 100000 && QDir(par).entryList({".probe-*-journal"}, QDir::Files | QDir::Hidden).isEmpty();
             ++waited)
            ::usleep(20);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ASSERT_FALSE(leftovers().isEmpty()) << "no probe was cut short";

    const auto check = vt::admin::checkSharedInstallation(share.a);
    if (locksOf(share) == vt::fs::Locks::Refused)
        GTEST_SKIP() << "no database can be kept on this share";
    if (locksOf(share) == vt::fs::Locks::Local)
        GTEST_SKIP() << "a local disk needs no probe";
    EXPECT_TRUE(check.allowed) << check.message.toStdString();
    vt::admin::endPresence();
    EXPECT_EQ(leftovers(), QStringList{});
    EXPECT_EQ(contents(share.server), before);
}

// ---- Two mounts of one share -------------------------------------------------------------------

TEST(SharedShare, ASecondCopyOnAnotherMountIsRefusedBeforeItWritesWhereLocksDoNotCross)
{
    Share share;
    SKIP_WITHOUT(share);
    const vt::fs::Locks locks = locksOf(share);
    if (locks == vt::fs::Locks::Refused) {
        const auto before = contents(share.server);
        const auto check = vt::admin::checkSharedInstallation(share.a);
        EXPECT_FALSE(check.allowed);
        EXPECT_TRUE(check.message.contains("la base de datos no puede tomar su bloqueo de escritura"))
            << check.message.toStdString();
        EXPECT_EQ(contents(share.server), before);
        return;
    }
    OtherCopy first(share.a);
    ASSERT_TRUE(first.holding());
    const auto before = contents(share.server);
    const auto check = vt::admin::checkSharedInstallation(share.b);
    if (locksCross(share)) {
        EXPECT_TRUE(check.allowed) << check.message.toStdString();
        return;
    }
    EXPECT_FALSE(check.allowed);
    EXPECT_FALSE(check.confirmable); // a copy of this workstation known to run
    EXPECT_TRUE(check.message.contains(QStringLiteral("La carpeta %1 está en una unidad compartida que no respeta los "
                                                      "bloqueos entre estaciones de trabajo")
                                           .arg(share.b)))
        << check.message.toStdString();
    EXPECT_TRUE(check.message.contains("otra copia del programa de esta misma estación"))
        << check.message.toStdString();
    EXPECT_EQ(contents(share.server), before); // nothing of the second copy is left, nothing else was touched
    first.kill();
    // Killed: its process is gone, so is its file, with no wait.
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(vt::admin::checkSharedInstallation(share.b).allowed);
    EXPECT_LT(took.elapsed(), 1500);
    EXPECT_EQ(presenceFiles(share.server + "/PAR").size(), 1);
}

TEST(SharedShare, TwoCopiesStartedAtTheSameInstantAreNeverBothAllowedWhereLocksDoNotCross)
{
    Share share;
    SKIP_WITHOUT(share);
    if (locksOf(share) != vt::fs::Locks::NotCarried)
        GTEST_SKIP() << "this share carries locks or keeps no database";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QString first, second;
        {
            OtherCopy a(share.a, {.waitForGo = true}), b(share.b, {.waitForGo = true});
            a.go();
            b.go();
            first = a.outcome();
            second = b.outcome();
            ASSERT_FALSE(first.isEmpty());
            ASSERT_FALSE(second.isEmpty());
            EXPECT_FALSE(first == "held" && second == "held");
        }
        EXPECT_TRUE(presenceFiles(share.server + "/PAR").isEmpty())
            << presenceFiles(share.server + "/PAR").join(' ').toStdString();
    }
}

// Another workstation's copy, running or paused (a laptop's lid closed, a program stopped), stays
// until a person says twice that it is gone; the paused one, resumed, writes nothing after that.
TEST(SharedShare, AnotherWorkstationsCopyStaysUntilAPersonSaysItIsGoneAndThenWritesNothing)
{
    Share share;
    SKIP_WITHOUT(share);
    const QStringList wsb = asHost("wsb");
    if (wsb.isEmpty())
        GTEST_SKIP() << "cannot run a program as another workstation here (needs root and unshare)";
    const vt::fs::Locks locks = locksOf(share);
    if (locks == vt::fs::Locks::Refused)
        GTEST_SKIP() << "no database can be kept on this share";
    const QString data = share.a + "/PAR/datos.mdb";
    makeTable(data);
    OtherCopy other(share.a, {.database = data, .wrapper = wsb});
    ASSERT_TRUE(other.holding());
    ASSERT_TRUE(other.said("saved 3\n"));
    other.signal(SIGSTOP);
    // What it saved before it stopped (a save cut short rolls back here, as at the other workstation).
    const int savedBeforePause = rowsIn(share.b + "/PAR/datos.mdb");
    ASSERT_GT(savedBeforePause, 0);
    QTest::qWait(3000); // longer than any heartbeat: stillness proves nothing

    vt::test::TempInstall install; // scripts the messages
    if (locksCross(share)) {
        // Its lock is held while it sleeps: a copy at work, beside which this one works.
        EXPECT_TRUE(vt::admin::installationMayBeWritten("Vantorel", share.b, kQuick));
        EXPECT_EQ(install.messages().boxTexts(), QStringList{});
        return;
    }
    const auto check = vt::admin::checkSharedInstallation(share.b, kQuick);
    EXPECT_FALSE(check.allowed);
    EXPECT_TRUE(check.confirmable);
    EXPECT_TRUE(check.message.contains("otra estación de trabajo la está usando")) << check.message.toStdString();
    EXPECT_TRUE(check.message.contains("«wsb», usuario ")) << check.message.toStdString();
    EXPECT_TRUE(check.message.contains("con el programa abierto desde el ")) << check.message.toStdString();
    EXPECT_TRUE(check.message.endsWith("¿Desea continuar de todos modos?")) << check.message.toStdString();

    // No, then Yes and No: the program ends and the other's file stays.
    install.messages().queueAnswer(vt::msg::Answer::No);
    EXPECT_FALSE(vt::admin::installationMayBeWritten("Vantorel", share.b, kQuick));
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    install.messages().queueAnswer(vt::msg::Answer::No);
    EXPECT_FALSE(vt::admin::installationMayBeWritten("Vantorel", share.b, kQuick));
    EXPECT_EQ(presenceFiles(share.server + "/PAR").size(), 1);
    // Yes twice: its file goes and this copy starts.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    EXPECT_TRUE(vt::admin::installationMayBeWritten("Vantorel", share.b, kQuick));
    const QStringList boxes = install.messages().boxTexts();
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_TRUE(boxes.last().startsWith("Si el programa de «wsb» sigue abierto, aunque esa estación esté suspendida"))
        << boxes.last().toStdString();
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(share.b + "/PAR/datos.mdb", err));
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (0, 'esta')", err)) << err.text.toStdString();
    }
    vt::db::closeIdleConnections();

    other.signal(SIGCONT);
    EXPECT_TRUE(other.said("stopped: La carpeta")) << other.output().toStdString();
    // Its file gone (a share may still show one under its name a while: "replaced").
    EXPECT_TRUE(other.output().contains(QRegularExpression("ya no está en ella|fue reemplazado por otro")))
        << other.output().toStdString();
    QTest::qWait(300);
    EXPECT_EQ(rowsIn(share.b + "/PAR/datos.mdb"), savedBeforePause + 1); // nothing saved after it resumed
}

// A share whose server dropped every lock (a restart without lock recovery): the running copies
// find their locks no longer hold and write nothing more.
TEST(SharedShare, CopiesWhoseLocksTheServerDroppedWriteNothingMore)
{
    Share share;
    SKIP_WITHOUT(share);
    const QString unlock = qEnvironmentVariable("SHARE_UNLOCK");
    if (unlock.isEmpty() || locksOf(share) != vt::fs::Locks::Carried)
        GTEST_SKIP() << "needs a share that carries locks and a way to make its server drop them (SHARE_UNLOCK)";
    const QStringList wsb = asHost("wsb");
    OtherCopy other(share.a, {.wrapper = wsb});
    ASSERT_TRUE(other.holding());
    ASSERT_TRUE(vt::admin::checkSharedInstallation(share.b, kQuick).allowed);
    ASSERT_EQ(QProcess::execute("sh", {"-c", unlock}), 0);
    {
        // Whether the server really let go of the other copy's lock (it may keep those of a protocol).
        const QStringList theirs = presenceFiles(share.a + "/PAR").filter(QRegularExpression("^wsb\\."));
        ASSERT_EQ(theirs.size(), 1);
        const int fd = ::open(QFile::encodeName(share.b + "/PAR/" + theirs.first()).constData(), O_RDWR);
        const bool dropped = fd >= 0 && vt::fs::lockForWriting(fd, 0, 0);
        if (fd >= 0)
            ::close(fd);
        if (!dropped)
            GTEST_SKIP() << "the server kept its locks";
    }
    EXPECT_TRUE(vt::test::waitUntil([] { return !vt::fs::writeAllowed(); }, 10000));
    EXPECT_TRUE(vt::fs::writesRefused().contains("su bloqueo ya no llega a esta estación"))
        << vt::fs::writesRefused().toStdString();
    vt::admin::endPresence();
}

// Leftovers a share may hold, each as it is judged: this workstation's of a process gone and of
// an earlier boot go at once; another workstation's stays until a person says so (or, where the
// locks cross, goes when its lock can be taken).
TEST(SharedShare, LeftoversOfEachKind)
{
    Share share;
    SKIP_WITHOUT(share);
    const vt::fs::Locks locks = locksOf(share);
    if (locks == vt::fs::Locks::Refused)
        GTEST_SKIP() << "no database can be kept on this share";
    const QString par = share.a + "/PAR";
    // Killed copies of this machine, of this boot and (where a reboot can be had) of an earlier one,
    // both running until they are killed.
    {
        OtherCopy thisBoot(share.a);
        ASSERT_TRUE(thisBoot.holding());
        std::optional<OtherCopy> earlierBoot;
        if (const QStringList rebooted = newBoot(); !rebooted.isEmpty()) {
            earlierBoot.emplace(share.a, CopyOptions{.wrapper = rebooted});
            ASSERT_TRUE(earlierBoot->holding()); // a lock that another open holds keeps the first's file
            earlierBoot->kill();
        }
        thisBoot.kill();
        ASSERT_EQ(presenceFiles(share.server + "/PAR").size(), earlierBoot ? 2 : 1);
    }
    QElapsedTimer took;
    took.start();
    auto check = vt::admin::checkSharedInstallation(share.b);
    EXPECT_LT(took.elapsed(), 1500);
    EXPECT_TRUE(check.allowed) << check.message.toStdString();
    EXPECT_EQ(presenceFiles(share.server + "/PAR").size(), 1);
    vt::admin::endPresence();

    writePresence(par + "/wsb.1.a.presencia", QUuid::createUuid().toString(QUuid::Id128),
                  QUuid::createUuid().toString(), 1, 1, "wsb");
    check = vt::admin::checkSharedInstallation(share.b);
    if (locksCross(share)) {
        EXPECT_TRUE(check.allowed) << check.message.toStdString();
        EXPECT_FALSE(QFile::exists(par + "/wsb.1.a.presencia"));
    } else {
        EXPECT_FALSE(check.allowed);
        EXPECT_TRUE(check.confirmable);
        EXPECT_TRUE(QFile::exists(par + "/wsb.1.a.presencia"));
    }
    vt::admin::endPresence();
}

// Workstations made from one disk image share the machine id and the host name, and the image
// carries this machine's record of its presence files: a clone's running copy is another
// workstation's all the same, while this machine's own leftover of an earlier boot still goes at once.
TEST(SharedShare, ClonedWorkstationsAreTwoWorkstations)
{
    Share share;
    SKIP_WITHOUT(share);
    if (locksOf(share) == vt::fs::Locks::Refused)
        GTEST_SKIP() << "no database can be kept on this share";
    const QStringList clone = newBoot(QStringLiteral("clon"));
    if (clone.isEmpty())
        GTEST_SKIP() << "cannot give a program a boot of its own here (needs root and unshare)";
    QTemporaryDir machines;
    const QString image = machines.path() + "/imagen", first = machines.path() + "/uno",
                  second = machines.path() + "/dos";
    {
        // The image's record: what its machine made before it was copied (a copy killed there).
        OtherCopy before(share.a, {.wrapper = clone, .records = image});
        ASSERT_TRUE(before.holding());
        before.kill();
    }
    ASSERT_EQ(presenceFiles(share.server + "/PAR").size(), 1);
    for (const QString& machine : {first, second})
        ASSERT_EQ(QProcess::execute("cp", {"-a", image, machine}), 0);

    const QString data = share.a + "/PAR/datos.mdb";
    makeTable(data);
    OtherCopy a(share.a, {.database = data, .wrapper = clone, .records = first});
    ASSERT_TRUE(a.holding()); // the image's leftover went at once: the record says its process is gone
    EXPECT_EQ(presenceFiles(share.server + "/PAR").size(), 1);
    ASSERT_TRUE(a.said("saved 2\n"));
    OtherCopy b(share.b, {.wrapper = clone, .records = second});
    const QString outcome = b.outcome();
    if (locksCross(share)) {
        EXPECT_EQ(outcome, "held"); // its lock is held: a copy at work, beside which this one works
    } else {
        EXPECT_TRUE(refusedBecause(outcome, "otra estación de trabajo la está usando («clon»"))
            << outcome.toStdString();
        EXPECT_TRUE(outcome.endsWith("¿Desea continuar de todos modos?")) << outcome.toStdString();
    }
    // The first copy keeps its file and goes on saving.
    const size_t savedBefore = a.saved().size();
    ASSERT_TRUE(a.said(QStringLiteral("saved %1\n").arg(savedBefore + 5).toUtf8()));
    EXPECT_FALSE(a.output().contains("stopped")) << a.output().toStdString();
}

// A person's Yes, Yes about a copy that still runs, or only sleeps: the copy let in writes nothing
// until the other can no longer write, or, where the other's file moved meanwhile, says that its
// program is running now and goes no further. Either way no row either copy said it saved is lost.
TEST(SharedShare, APersonsWordWhileTheOtherCopyRunsLosesNoRow)
{
    Share share;
    SKIP_WITHOUT(share);
    const QStringList wsb = asHost("wsb");
    if (wsb.isEmpty())
        GTEST_SKIP() << "cannot run a program as another workstation here (needs root and unshare)";
    if (locksOf(share) == vt::fs::Locks::Refused)
        GTEST_SKIP() << "no database can be kept on this share";
    int letIn = 0, runningNow = 0;
    for (int round = 0; round < 24; ++round) {
        const bool paused = round % 2;
        SCOPED_TRACE(QStringLiteral("round %1%2").arg(round).arg(paused ? ", paused" : "").toStdString());
        const QString who = QStringLiteral("a%1").arg(round);
        // A database of each round's own: what one round's copies left does not meet the next round's.
        const QString name = QStringLiteral("datos%1.mdb").arg(round);
        const QString data = share.a + "/PAR/" + name;
        makeTable(data);
        std::vector<int> saved;
        std::vector<int> ours;
        {
            OtherCopy other(share.a, {.database = data, .wrapper = wsb, .who = who});
            ASSERT_TRUE(other.holding());
            ASSERT_TRUE(other.said("saved 2\n")) << other.output().toStdString();
            if (paused)
                other.signal(SIGSTOP);
            vt::test::TempInstall install; // scripts the messages
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            if (vt::admin::installationMayBeWritten("Vantorel", share.b, kQuick)) {
                ++letIn;
                // Its saves may be refused, and say so: where a paused copy holds the database's
                // lock, or on SMB while the other still holds open the journal it could not remove.
                vt::db::Database db;
                vt::db::Error err;
                if (db.open(share.b + "/PAR/" + name, err)) {
                    for (int n = 1; n <= 3; ++n)
                        if (db.execute(QStringLiteral("INSERT INTO t VALUES (%1, 'b%2')").arg(n).arg(round), err))
                            ours.push_back(n);
                }
                db.close();
                vt::db::closeIdleConnections();
            } else {
                ++runningNow;
                const QString last = install.messages().boxTexts().value(2);
                EXPECT_TRUE(last.contains("está abierto ahora")) << last.toStdString();
            }
            if (paused)
                other.signal(SIGCONT);
            if (!locksCross(share) && !ours.empty()) {
                EXPECT_TRUE(other.said("stopped: ")) << other.output().toStdString();
            }
            saved = other.saved();
            vt::admin::endPresence();
        }
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(share.server + "/PAR/" + name, err));
        EXPECT_EQ(db.scalar("PRAGMA integrity_check", err).toString(), "ok");
        const auto rowsOf = [&](const QString& writer) {
            std::vector<int> n;
            const QString list =
                db.scalar(QStringLiteral("SELECT group_concat(n) FROM (SELECT n FROM t WHERE who = '%1' ORDER BY n)")
                              .arg(writer),
                          err)
                    .toString();
            for (const QString& v : list.split(',', Qt::SkipEmptyParts))
                n.push_back(v.toInt());
            return n;
        };
        const std::vector<int> theirs = rowsOf(who), mine = rowsOf(QStringLiteral("b%1").arg(round));
        for (int n : saved)
            EXPECT_TRUE(std::find(theirs.begin(), theirs.end(), n) != theirs.end()) << "row " << n << " of the other";
        EXPECT_EQ(mine, ours);
        db.close();
        vt::db::closeIdleConnections();
    }
    std::printf("let in %d times, told the other runs now %d times\n", letIn, runningNow);
}

namespace {

// Why another workstation cannot be had here on a share that keeps locks apart (where only a person
// lets a copy go); empty when it can, with wsb the prefix that runs a program as that workstation.
QString whyNoWorkstationApart(const Share& share, QStringList& wsb)
{
    if (!share.why.isEmpty())
        return share.why;
    if (locksOf(share) != vt::fs::Locks::NotCarried)
        return QStringLiteral("where the locks cross (or no database is kept) nobody is let in by a person");
    wsb = asHost("wsb");
    return wsb.isEmpty() ? QStringLiteral("cannot run a program as another workstation here (needs root and unshare)")
                         : QString();
}

} // namespace

// A save cut by a pause inside its commit, past the write gate, while a person lets another
// workstation in: once resumed, it is reported failed, and every save reported done is there.
TEST(SharedShare, ASaveCutByAPauseIsNotReportedDone)
{
    Share share;
    QStringList wsb;
    if (const QString why = whyNoWorkstationApart(share, wsb); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // At a journal write, a page write, and the journal's removal that ends the commit.
    for (const char* at : {"-journal", ".mdb", "unlink"}) {
        SCOPED_TRACE(at);
        const QString data =
            share.a + QStringLiteral("/PAR/libro%1.mdb").arg(QString::fromLatin1(at).remove('-').remove('.'));
        makeTable(data);
        {
            // A books database of a few thousand rows: a save writes pages all over it.
            vt::db::Database db;
            vt::db::Error err;
            ASSERT_TRUE(db.open(data, err));
            vt::db::Transaction tx(db, err);
            for (int i = 0; i < 3000; ++i)
                ASSERT_TRUE(
                    db.execute(QStringLiteral("INSERT INTO t VALUES (%1, '%2')").arg(-i).arg(QString(80, u'x')), err));
            ASSERT_TRUE(tx.commit(err));
            db.close();
            vt::db::closeIdleConnections();
        }
        std::vector<int> saved;
        int ours = 0; // this copy's saves: refused, and said, on SMB while the other holds its journal open
        {
            OtherCopy other(share.a, {.database = data, .wrapper = wsb, .pauseAt = QString::fromLatin1(at)});
            ASSERT_TRUE(other.holding());
            ASSERT_TRUE(other.said("saved 3\n"));
            other.arm();
            ASSERT_TRUE(other.said("pausing\n"));
            ASSERT_TRUE(vt::test::waitUntil([&] { return other.stopped(); }, 5000));

            vt::test::TempInstall install;
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            ASSERT_TRUE(vt::admin::installationMayBeWritten("Vantorel", share.b, kQuick));
            {
                vt::db::Database db;
                vt::db::Error err;
                if (db.open(share.b + "/PAR/" + QFileInfo(data).fileName(), err))
                    for (int n = 1; n <= 3; ++n)
                        ours += db.execute(QStringLiteral("INSERT INTO t VALUES (%1, 'esta')").arg(n), err) ? 1 : 0;
                db.close();
                vt::db::closeIdleConnections();
            }
            other.signal(SIGCONT);
            EXPECT_TRUE(other.said("stopped: ")) << other.output().toStdString();
            const QString out = other.output();
            const QString after = out.mid(out.indexOf("pausing\n") + 8);
            EXPECT_TRUE(after.startsWith("failed ")) << out.toStdString();
            EXPECT_TRUE(after.contains(QRegularExpression("ya no está en ella|fue reemplazado por otro")))
                << out.toStdString();
            // The loss came while that save was under way: the user is to look at it again.
            EXPECT_TRUE(after.contains("revise ese documento")) << out.toStdString();
            saved = other.saved();
            vt::admin::endPresence();
        }
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(share.server + "/PAR/" + QFileInfo(data).fileName(), err));
        for (int n : saved)
            EXPECT_EQ(
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE who = 'otra' AND n = %1").arg(n), err).toInt(),
                1)
                << "row " << n;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM t WHERE who = 'esta'", err).toInt(), ours);
        EXPECT_EQ(db.scalar("PRAGMA integrity_check", err).toString(), "ok");
        db.close();
        vt::db::closeIdleConnections();
    }
}

// A copy under way when the guarantee goes replaces nothing: between its chunks and before its
// rename the gate is asked again; and no folder is made once writes are refused.
TEST(SharedInstallation, ACopyUnderWayWhenTheGuaranteeGoesReplacesNothing)
{
    vt::test::TempInstall install;
    const QString root = install.root();
    layOut(root);
    const QString folder = root + "/RUTS/76543210";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/DefL2021.mdb", source = root + "/grande.mdb";
    install.writeFile("RUTS/76543210/DefL2021.mdb", "the taxpayer's definitions");
    {
        QFile big(source); // a large file, read quickly: it is sparse
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(qint64(512) << 20));
    }
    ASSERT_TRUE(vt::admin::checkSharedInstallation(root, kQuick).allowed);
    const QString message = vt::fs::sharedFolderMessage(root, "una prueba", true);
    const QString part = folder + "/.part.DefL2021.mdb";
    std::atomic<bool> copying{true};
    std::thread loss([&] {
        // Refused once the copy is under way, as another workstation's person may let this one go.
        while (copying && QFileInfo(part).size() == 0)
            std::this_thread::yield();
        vt::fs::refuseWrites(message);
    });
    const vt::fs::CopyResult copied = vt::fs::copyFile(source, target);
    copying = false;
    loss.join();
    EXPECT_FALSE(bool(copied));
    EXPECT_EQ(copied.message, message);
    QFile after(target);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), "the taxpayer's definitions");
    EXPECT_FALSE(QFileInfo::exists(part));

    // A file built whole whose guarantee went while it was made.
    vt::fs::resetWriteRefusal();
    ASSERT_TRUE(vt::fs::writeAllowed());
    EXPECT_FALSE(vt::fs::buildWhole(target, [&](const QString& path) {
        QFile f(path);
        const bool made = f.open(QIODevice::WriteOnly) && f.write("built") == 5;
        vt::fs::refuseWrites(message);
        return made;
    }));
    after.seek(0);
    EXPECT_EQ(after.readAll(), "the taxpayer's definitions");

    EXPECT_FALSE(vt::fs::ensureFolder(folder + "/RECECONT"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/RECECONT"));
    vt::admin::endPresence();
}

// The packing and the compaction each write a whole new file and rename it over the old one: a
// guarantee lost on the way (between the packing's files, during the copy's long flush on a slow
// share) replaces nothing, and says why.
TEST(SharedInstallation, APackingOrACompactionCutByTheLossReplacesNothing)
{
    vt::test::TempInstall install;
    const QString root = install.root();
    layOut(root);
    const QString par = root + "/PAR";
    ASSERT_TRUE(vt::admin::checkSharedInstallation(root, kQuick).allowed);
    const auto leftovers = [&] {
        return QDir(par).entryList({"*.part*", "*.compact-tmp*"}, QDir::Files | QDir::Hidden);
    };

    const QString archive = par + "/SALIDA.ZIP", big = root + "/grande.dat";
    install.writeFile("PAR/SALIDA.ZIP", "the archive as it was");
    install.writeFile("chico.txt", "small");
    {
        QFile f(big); // zeros: packed quickly, yet over many of the library's writes
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(256) << 20));
    }
    const QString message = vt::fs::sharedFolderMessage(root, "una prueba", true);
    std::atomic<bool> packing{true};
    std::thread loss([&] {
        while (packing && QDir(par).entryList({"SALIDA.ZIP.part*"}, QDir::Files | QDir::Hidden).isEmpty())
            std::this_thread::yield();
        vt::fs::refuseWrites(message);
    });
    const int packed = vt::zip::packFiles({big, root + "/chico.txt"}, archive);
    packing = false;
    loss.join();
    EXPECT_EQ(packed, vt::zip::Refused);
    EXPECT_EQ(vt::zip::describe(packed), message);
    QFile kept(archive);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the archive as it was");
    kept.close();
    EXPECT_EQ(leftovers(), QStringList{});
    vt::admin::endPresence();
    vt::fs::resetWriteRefusal();

    // The compaction: its copy's flush lasts while another workstation's person lets this copy go
    // (its presence file removed), and the heartbeat finds it.
    const QString data = par + "/Nol2026.mdb";
    makeTable(data);
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(data, err));
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (1, 'antes')", err));
        ASSERT_TRUE(db.execute("DELETE FROM t", err)); // something to compact away
    }
    vt::db::closeIdleConnections();
    const auto digest = [&] {
        QFile f(data);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                           : QByteArray();
    };
    const QByteArray before = digest();
    ASSERT_TRUE(vt::admin::checkSharedInstallation(root, kQuick).allowed);
    const QStringList own = presenceFiles(par);
    ASSERT_EQ(own.size(), 1);
    gSlowFlushOf = ".compact-tmp";
    gDuringFlush = [&] {
        QFile::remove(par + "/" + own.first());
        vt::test::waitUntil([] { return vt::fs::writesAreRefused(); }, 5000);
    };
    vt::db::Error err;
    const bool compacted = vt::db::Database::compactFile(data, err);
    gSlowFlushOf.clear();
    EXPECT_FALSE(compacted);
    EXPECT_TRUE(vt::fs::writesAreRefused());
    EXPECT_EQ(err.text, vt::fs::writesRefused());
    EXPECT_TRUE(err.text.contains("ya no está en ella")) << err.text.toStdString();
    EXPECT_EQ(digest(), before);
    EXPECT_EQ(leftovers(), QStringList{});
    vt::admin::endPresence();
}

// SQLite rolls a transaction back on its own when a statement inside it is refused below it: a
// caller that lets that statement's error pass must not hear its commit reported done.
TEST(SharedInstallation, ACommitAfterSQLiteRolledTheTransactionBackAnswersFailure)
{
    vt::test::TempInstall install;
    const QString data = install.root() + "/datos.mdb";
    makeTable(data);
    const QString message = vt::fs::sharedFolderMessage(install.root(), "una prueba", true);
    vt::db::Error err;
    {
        vt::db::AliasManager aliases;
        ASSERT_TRUE(aliases.openAlias(data, "Datos", err));
        vt::db::Database& db = *aliases.database("Datos");
        ASSERT_TRUE(db.execute("PRAGMA cache_size = 2", err)); // a large statement spills into the files
        vt::db::Transaction tx(aliases, err);
        ASSERT_TRUE(err.ok());
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (1, 'antes')", err));
        vt::fs::refuseWrites(message);
        const bool refused = !db.execute("INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 "
                                         "FROM n WHERE i < 400) SELECT i, printf('%.500c', 'x') FROM n",
                                         err); // its error let pass
        ASSERT_TRUE(refused);
        EXPECT_EQ(err.text, message);
        // Lost under its caller: what follows fails alike, never stored on its own.
        EXPECT_FALSE(db.execute("INSERT INTO t VALUES (500, 'despues')", err));
        EXPECT_EQ(err.text, message);
        EXPECT_EQ(db.transactionDepth(), 1);
        EXPECT_FALSE(tx.commit(err));
        EXPECT_EQ(err.text, message);
    }
    vt::fs::resetWriteRefusal();
    EXPECT_EQ(rowsIn(data), 0);
}

namespace {

// Where the record tests run: an installation on the local disk, and the share's where it keeps
// a database.
std::vector<std::pair<const char*, QString>> recordTestRoots(const QString& local, const Share& share)
{
    std::vector<std::pair<const char*, QString>> roots{{"a local disk", local}};
    if (share.why.isEmpty() && locksOf(share) != vt::fs::Locks::Refused)
        roots.emplace_back("a share", share.a);
    return roots;
}

} // namespace

// The record of a presence file is believed only where its own user made it, whole, for that very
// file. Anything another user of this machine puts in the record folder is no record: the other
// workstation's file is judged as with none (asked about where locks do not cross, judged by its
// lock elsewhere), and nothing there can hang a start.
TEST(SharedShare, WhatAnotherUserPutsAmongTheRecordsIsNoRecord)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "cannot write as another user here (needs root and setpriv)";
    QTemporaryDir dir;
    const QString local = dir.path() + "/inst";
    layOut(local);
    Share share;
    const auto roots = recordTestRoots(local, share);
    const QString folder = recordsFolder();
    for (const auto& [what, root] : roots) {
        SCOPED_TRACE(what);
        const QString par = root + "/PAR";
        const bool asked = vt::fs::fileSystemOf(par).locks == vt::fs::Locks::NotCarried;
        // This folder's key, as the records of this machine's copies carry it.
        ASSERT_TRUE(vt::admin::checkSharedInstallation(root).allowed);
        ASSERT_EQ(records().size(), 1);
        const QString key = records().first().section('.', 0, 0);
        vt::admin::endPresence();
        ASSERT_EQ(records(), QStringList{});
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);

        // Another workstation's copy at work, and one making its file.
        const QString theirs = par + "/wsb.10.a.presencia", making = par + "/.wsb.11.b.nueva";
        const QString machine = QUuid::createUuid().toString(QUuid::Id128), boot = QUuid::createUuid().toString();
        writePresence(theirs, machine, boot, 10, 10, "wsb");
        writePresence(making, machine, boot, 11, 11, "wsb");
        LockHolder holdsTheirs(theirs), holdsMaking(making);
        ASSERT_TRUE(holdsTheirs.holding());
        ASSERT_TRUE(holdsMaking.holding());
        QFile f(theirs);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(f.readAll());
        f.close();
        // What they say of a copy: as their file, of a process of this boot that runs (pid 1), or of
        // another boot; under the user who wrote it, or under the file's.
        const auto record = [&](const char* user, bool running) {
            QString r = content;
            r.replace(QRegularExpression("usuario=[^\n]*"), QStringLiteral("usuario=%1").arg(user));
            if (running) {
                r.replace(QRegularExpression("maquina=[^\n]*"), "maquina=" + machineId());
                r.replace(QRegularExpression("arranque=[^\n]*"), "arranque=" + bootId());
                r.replace(QRegularExpression("proceso=10\n"), "proceso=1\n");
                r.replace(QRegularExpression("inicio_proceso=[^\n]*"),
                          QStringLiteral("inicio_proceso=%1").arg(startOf(1)));
            } else {
                r.replace(QRegularExpression("arranque=[^\n]*"), "arranque=" + QUuid::createUuid().toString());
            }
            return r + "carpeta=" + par + "\n";
        };
        const auto plain = [&](const QString& name, const QString& text) {
            return QStringLiteral("echo %1 | base64 -d > '%2/%3'")
                .arg(QString::fromLatin1(text.toUtf8().toBase64()), folder, name);
        };
        struct Plant {
            const char* what;
            QString command;
        };
        const QString base = key + ".wsb.10.a", wrongKey = "0123456789abcdef.wsb.10.a";
        const Plant plants[] = {
            {"a running copy's, under its writer", plain(base, record("nobody", true))},
            {"a running copy's, under the file's user", plain(base, record("ana", true))},
            {"another boot's, under its writer", plain(base, record("nobody", false))},
            {"another boot's, under the file's user", plain(base, record("ana", false))},
            {"their file's very words, under the file's user", plain(base, content + "carpeta=" + par + "\n")},
            {"another key's", plain(wrongKey, record("nobody", true))},
            {"the half-made file's, of another boot",
             plain(key + ".wsb.11.b", record("nobody", false).replace("proceso=10\n", "proceso=11\n"))},
            {"a FIFO under the file's record name", QStringLiteral("mkfifo '%1/%2'").arg(folder, base)},
            {"a FIFO under this folder's key", QStringLiteral("mkfifo '%1/%2.x'").arg(folder, key)},
            {"a FIFO under another key", QStringLiteral("mkfifo '%1/%2'").arg(folder, wrongKey)},
            {"a link to a running copy's record",
             plain("x", record("nobody", true)) + QStringLiteral(" && ln -s x '%1/%2'").arg(folder, base)},
        };
        for (const Plant& plant : plants) {
            SCOPED_TRACE(plant.what);
            ASSERT_EQ(asNobody(plant.command), 0);
            {
                OtherCopy start(root); // a copy of this workstation, by this machine's records
                const QString outcome = start.outcome();
                ASSERT_FALSE(outcome.isEmpty()) << "the start hung";
                if (asked) {
                    EXPECT_TRUE(refusedBecause(outcome, "otra estación de trabajo la está usando («wsb»"))
                        << outcome.toStdString();
                    EXPECT_TRUE(outcome.endsWith("¿Desea continuar de todos modos?")) << outcome.toStdString();
                } else {
                    EXPECT_EQ(outcome, "held"); // beside the copy whose lock is held
                }
            }
            EXPECT_TRUE(QFile::exists(theirs));
            EXPECT_TRUE(QFile::exists(making));
            for (const QString& name : records())
                QFile::remove(folder + "/" + name);
        }
    }
}

// Nothing put where the start's checks read can hang it: a FIFO in the folder under a presence
// file's or a half-made file's name beside a record of its base, or in the folder a record of
// another key points to. Beside a file that tells no copy (empty, unreadable) only this user's own
// records are believed, and a half-made file is removed only once its lock is taken.
TEST(SharedShare, NothingPutWhereTheStartReadsCanHangIt)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "cannot write as another user here (needs root and setpriv)";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString local = dir.path() + "/inst";
    layOut(local);
    Share share;
    const auto roots = recordTestRoots(local, share);
    const QString folder = recordsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    // nobody's own installation folder, where its records may point.
    const QString elsewhere = dir.path() + "/nadie/PAR";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString elsewhereKey = folderKeyOf(elsewhere);
    const QString machine = QUuid::createUuid().toString(QUuid::Id128), boot = QUuid::createUuid().toString();
    const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0; };
    const auto asNobodyWrites = [&](const QString& name, const QString& text) {
        return asNobody(QStringLiteral("echo %1 | base64 -d > '%2/%3'")
                            .arg(QString::fromLatin1(text.toUtf8().toBase64()), folder, name));
    };
    for (const auto& [what, root] : roots) {
        SCOPED_TRACE(what);
        const QString par = root + "/PAR";
        const bool asked = vt::fs::fileSystemOf(par).locks == vt::fs::Locks::NotCarried;
        const QString key = folderKeyOf(par);
        // nobody's record of a copy of this boot that runs (pid 1), made in folder in.
        const auto nobodys = [&](const QString& in) {
            return presenceText("wsb", "nobody", machineId(), bootId(), 1, startOf(1), in);
        };
        // 1. A FIFO under a presence file's name, beside nobody's record of its base.
        {
            SCOPED_TRACE("a FIFO under a presence file's name");
            const QString name = "wsb.20.c.presencia";
            if (fifo(par + "/" + name)) {
                ASSERT_EQ(asNobodyWrites(key + ".wsb.20.c", nobodys(par)), 0);
                OtherCopy start(root);
                const QString outcome = start.outcome();
                ASSERT_FALSE(outcome.isEmpty()) << "the start hung";
                EXPECT_TRUE(refusedBecause(outcome, "no se puede leer el archivo de presencia " + name))
                    << outcome.toStdString();
                QFile::remove(par + "/" + name);
            } else {
                std::cout << "[ note     ] no FIFO can be made on " << what << "\n";
            }
        }
        // 2. A FIFO under a half-made file's name, beside nobody's record of its base, and beside
        // this user's own record of another boot: its lock cannot be taken, so it stays.
        for (const bool own : {false, true}) {
            SCOPED_TRACE(own ? "a half-made FIFO, this user's record" : "a half-made FIFO, nobody's record");
            const QString name = ".wsb.21.d.nueva";
            if (!fifo(par + "/" + name))
                break;
            if (own) {
                QFile r(folder + "/" + key + ".wsb.21.d");
                ASSERT_TRUE(r.open(QIODevice::WriteOnly));
                r.write(presenceText("wsb", "root", machineId(), QUuid::createUuid().toString(), 21, 5, par).toUtf8());
            } else {
                ASSERT_EQ(asNobodyWrites(key + ".wsb.21.d", nobodys(par)), 0);
            }
            OtherCopy start(root);
            const QString outcome = start.outcome();
            ASSERT_FALSE(outcome.isEmpty()) << "the start hung";
            EXPECT_EQ(outcome, "held");
            EXPECT_TRUE(QFileInfo(par + "/" + name).exists());
            QFile::remove(par + "/" + name);
            for (const QString& r : records())
                QFile::remove(folder + "/" + r);
        }
        // 3. Nobody's record of another key, pointing to its own folder, where a FIFO has the name:
        // beside a file whose words it copies, and beside an empty half-made file.
        for (const bool empty : {false, true}) {
            SCOPED_TRACE(empty ? "beside an empty half-made file" : "beside a file it copies");
            const QString name = empty ? ".wsb.22.e.nueva" : "wsb.10.a.presencia";
            const QString base = empty ? "wsb.22.e" : "wsb.10.a";
            QString words;
            {
                QFile f(par + "/" + name);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                if (!empty) {
                    words = presenceText("wsb", "nobody", machine, boot, 10, 10);
                    f.write(words.toUtf8());
                }
            }
            std::unique_ptr<LockHolder> holds;
            if (!empty) {
                holds = std::make_unique<LockHolder>(par + "/" + name);
                ASSERT_TRUE(holds->holding());
            }
            ASSERT_TRUE(fifo(elsewhere + "/" + name));
            ASSERT_EQ(asNobodyWrites(elsewhereKey + "." + base,
                                     (empty ? nobodys(elsewhere) : words + "carpeta=" + elsewhere + "\n")),
                      0);
            {
                OtherCopy start(root);
                const QString outcome = start.outcome();
                ASSERT_FALSE(outcome.isEmpty()) << "the start hung";
                if (asked && !empty)
                    EXPECT_TRUE(refusedBecause(outcome, "otra estación de trabajo la está usando («wsb»"))
                        << outcome.toStdString();
                else
                    EXPECT_EQ(outcome, "held");
            }
            holds.reset();
            EXPECT_TRUE(QFile::exists(par + "/" + name)) << "not this machine's to remove";
            QFile::remove(par + "/" + name);
            QFile::remove(elsewhere + "/" + name);
            for (const QString& r : records())
                QFile::remove(folder + "/" + r);
        }
    }
}

// A record is whole before its presence file exists: a copy killed at any write of it leaves
// nothing a later start minds. And a record that says nothing (an earlier release's, cut by a
// power failure) is no record: the copy's file is asked about where locks do not cross, never
// refused for good as a copy that runs.
TEST(SharedShare, ARecordCutShortIsNoRecord)
{
    QTemporaryDir dir;
    const QString local = dir.path() + "/inst";
    layOut(local);
    Share share;
    const auto roots = recordTestRoots(local, share);
    const QByteArray recordsPath = QFile::encodeName(recordsFolder());
    for (const auto& [what, root] : roots) {
        SCOPED_TRACE(what);
        const QString par = root + "/PAR";
        ASSERT_EQ(presenceFiles(par), QStringList{});
        int kills = 0;
        for (long n = 1; n < 20; ++n) {
            SCOPED_TRACE(n);
            const bool killed = vt::test::killat::killedAt(recordsPath.constData(), n, [&] {
                vt::admin::checkSharedInstallation(root, kQuick);
                vt::admin::endPresence();
            });
            if (!killed)
                break;
            ++kills;
            const auto check = vt::admin::checkSharedInstallation(root, kQuick);
            EXPECT_TRUE(check.allowed) << check.message.toStdString();
            vt::admin::endPresence();
            EXPECT_EQ(presenceFiles(par), QStringList{});
            EXPECT_EQ(records(), QStringList{});
        }
        EXPECT_GE(kills, 1);

        // A killed copy's file beside its record emptied.
        {
            OtherCopy killed(root);
            ASSERT_TRUE(killed.holding());
            killed.kill();
        }
        ASSERT_EQ(presenceFiles(par).size(), 1);
        ASSERT_EQ(records().size(), 1);
        QFile(recordsFolder() + "/" + records().first()).resize(0);
        if (vt::fs::fileSystemOf(par).locks == vt::fs::Locks::NotCarried) {
            for (int start = 0; start < 2; ++start) {
                const auto check = vt::admin::checkSharedInstallation(root, kQuick);
                EXPECT_FALSE(check.allowed);
                EXPECT_TRUE(check.confirmable) << check.message.toStdString();
                EXPECT_FALSE(check.message.contains("esta misma estación")) << check.message.toStdString();
                EXPECT_EQ(presenceFiles(par).size(), 1);
                if (start == 1) { // a person lets it go
                    EXPECT_EQ(vt::fs::forgetCopies(check.others, kQuick).size(), 0);
                }
            }
        }
        const auto check = vt::admin::checkSharedInstallation(root, kQuick);
        EXPECT_TRUE(check.allowed) << check.message.toStdString();
        vt::admin::endPresence();
        EXPECT_EQ(presenceFiles(par), QStringList{});
        EXPECT_EQ(records(), QStringList{});
    }
}

// Where the share gives every file to its own account (sshfs as the server's user, mode 0600), a
// user may not open again the presence file it made: a refused start still leaves nothing, and a
// file of its own never refuses that user's next start.
TEST(SharedShare, AFileThatUserCannotOpenAgainIsStillItsOwn)
{
    const QString bindfs = QStandardPaths::findExecutable("bindfs"),
                  setpriv = QStandardPaths::findExecutable("setpriv");
    QString fusermount = QStandardPaths::findExecutable("fusermount3");
    if (fusermount.isEmpty())
        fusermount = QStandardPaths::findExecutable("fusermount");
    if (::geteuid() != 0 || bindfs.isEmpty() || setpriv.isEmpty() || fusermount.isEmpty()
        || !QFile::exists("/dev/fuse"))
        GTEST_SKIP() << "needs root, bindfs, setpriv and FUSE";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString server = dir.path() + "/share", a = dir.path() + "/ws1", b = dir.path() + "/ws2";
    layOut(server);
    ::chmod(QFile::encodeName(server).constData(), 0777);
    ::chmod(QFile::encodeName(server + "/PAR").constData(), 0777);
    QDir().mkpath(a);
    QDir().mkpath(b);
    ASSERT_EQ(QProcess::execute(bindfs, {server, a}), 0);
    // Through the second mount every file is root's, and only root may open it.
    ASSERT_EQ(QProcess::execute(bindfs, {"-o", "allow_other,default_permissions", "--force-user=root",
                                         "--force-group=root", "--perms=0600:ad+rwx", server, b}),
              0);
    const auto unmount = qScopeGuard([&] {
        for (const QString& point : {a, b})
            QProcess::execute(fusermount, {"-u", point});
    });
    const QStringList asNobody{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    const QString par = server + "/PAR";
    const QStringList wsb = asHost("wsb");
    if (wsb.isEmpty())
        GTEST_SKIP() << "cannot run a program as another workstation here";
    {
        OtherCopy first(a, {.wrapper = wsb});
        ASSERT_TRUE(first.holding());
        OtherCopy refused(b, {.wrapper = asNobody});
        const QString outcome = refused.outcome();
        ASSERT_TRUE(refusedBecause(outcome, "(permiso denegado)")) << outcome.toStdString();
        EXPECT_EQ(presenceFiles(par).size(), 1) << presenceFiles(par).join(' ').toStdString(); // the first copy's
    }
    EXPECT_EQ(presenceFiles(par), QStringList{});
    // Its next start meets no file of its own (SQLite itself may still find no lock it can take there).
    OtherCopy next(b, {.wrapper = asNobody});
    const QString again = next.outcome();
    EXPECT_FALSE(again.contains("archivo de presencia")) << again.toStdString();
    if (again != QLatin1String("held")) {
        EXPECT_EQ(presenceFiles(par), QStringList{});
    }
}

// The other copy's heartbeat moved on while the person answered: its program runs now, and
// nothing of it is let go.
TEST(SharedShare, ACopyWhoseFileMovedWhileThePersonAnsweredRunsNow)
{
    Share share;
    QStringList wsb;
    if (const QString why = whyNoWorkstationApart(share, wsb); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    OtherCopy other(share.a, {.wrapper = wsb});
    ASSERT_TRUE(other.holding());
    const auto check = vt::admin::checkSharedInstallation(share.b, kQuick);
    ASSERT_TRUE(check.confirmable) << check.message.toStdString();
    QTest::qWait(3 * int(kQuick.heartbeat.count()));
    const QVector<vt::fs::OtherCopy> running = vt::fs::forgetCopies(check.others, kQuick);
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(presenceFiles(share.server + "/PAR").size(), 1); // its file stays
    const QString told = vt::admin::runningNowMessage(share.b, running);
    EXPECT_TRUE(told.contains("el programa de «wsb» está abierto ahora")) << told.toStdString();
    EXPECT_FALSE(told.contains("¿")) << told.toStdString(); // nothing to go on with
}

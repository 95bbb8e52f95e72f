// Two copies of the program on one installation folder: allowed where the folder carries their
// locks, refused before anything is written where it does not (two FUSE mounts of one folder, as
// two workstations see a share that keeps each client's locks to itself).

#include "admin/SharedInstallation.h"
#include "platform/fs/SharedFolder.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

#include <gtest/gtest.h>

namespace {

// Every file under root with a digest of its contents, presence files by name only (their
// heartbeat changes them).
std::map<QString, QByteArray> contents(const QString& root)
{
    std::map<QString, QByteArray> all;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray digest;
        if (!path.endsWith(QLatin1String(vt::fs::PresenceSuffix)) && f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        all[QDir(root).relativeFilePath(path)] = digest;
    }
    return all;
}

void layOut(const QString& root)
{
    ASSERT_TRUE(QDir().mkpath(root + "/PAR"));
    QFile admin(root + "/PAR/BD_BV_ADMIN.mdb");
    ASSERT_TRUE(admin.open(QIODevice::WriteOnly));
    admin.write("the administration database as it was");
}

// Another copy of the program, started on root: it holds its presence until its input closes.
class OtherCopy {
public:
    explicit OtherCopy(const QString& root)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_PRESENCE_ROOT"), root);
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OtherCopy.*")});
    }
    ~OtherCopy()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    bool holding()
    {
        if (!process_.waitForStarted())
            return false;
        QByteArray out;
        return vt::test::waitUntil(
                   [&] {
                       out += process_.readAllStandardOutput();
                       return out.contains("held") || out.contains("refused");
                   },
                   15000)
               && out.contains("held");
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
    const auto check = vt::admin::checkSharedInstallation(root);
    std::printf(check.allowed ? "held\n" : "refused\n");
    std::fflush(stdout);
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    in.readAll();
    vt::admin::endPresence();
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

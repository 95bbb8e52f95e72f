// The built installer run as a person runs it, on workstations of their own (each its own home,
// configuration and data folders): the first run tells contador's password once, and a workstation
// whose locator names another's installation gets nothing laid out.

#include "admin/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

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
    Run install() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(VT_INSTALLER), {});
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

QString storedPassword(const QString& root)
{
    vt::db::Database db;
    vt::db::Error err;
    if (!db.open(root + QStringLiteral("/PAR/BD_BV_ADMIN.mdb"), err))
        return QString();
    auto rs = db.openRecordset(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE USR_LOGIN = 'contador'"), err);
    return err.ok() && !rs.eof() ? rs.value(0).toString() : QString();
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
    const QString stored = storedPassword(w.ownRoot());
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

    const auto second = w.install();
    ASSERT_EQ(second.status, 0) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains(QLatin1String("password"))) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains(password));
    EXPECT_EQ(storedPassword(w.ownRoot()), stored);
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

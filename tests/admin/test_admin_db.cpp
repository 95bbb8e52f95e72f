// Finding the installation, the connection text, the null-to-default rule and the schema.

#include "admin/AdminDb.h"
#include "admin/AdminSchema.h"

#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "tests/support/AdminFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using vt::test::AdminInstall;
using vt::test::TempInstall;

namespace {

void writeLocator(const TempInstall& install, const QString& root)
{
    QFile f(install.systemFolder() + QStringLiteral("/Tolvane.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Key]\r\nKey1=" + root.toLocal8Bit() + "\r\n");
}

} // namespace

TEST(AdminConnectionText, BuiltFromTheRootValueAndPassword)
{
    struct Case {
        const char* root;
        const char* password;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\BV", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;"
                       "Jet OLEDB:Database Password=;"},
        // A trailing backslash gives the same text.
        {"C:\\BV\\", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;"
                         "Jet OLEDB:Database Password=;"},
        {"C:\\BV", "123456ab", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;"
                               "Jet OLEDB:Database Password=123456ab;"},
        // An empty root names \PAR\ on the current drive.
        {"", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\PAR\\BD_BV_ADMIN.mdb;Jet OLEDB:Database Password=;"},
        // Four backslashes become two (left-to-right pairs); a network root loses its pair too.
        {"C:\\\\\\\\BV", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\\\BV\\PAR\\BD_BV_ADMIN.mdb;"
                             "Jet OLEDB:Database Password=;"},
        {"\\\\srv\\BV", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\srv\\BV\\PAR\\BD_BV_ADMIN.mdb;"
                            "Jet OLEDB:Database Password=;"},
    };
    for (const Case& c : cases) {
        const QString text = vt::admin::buildAdminConnectionText(QString::fromUtf8(c.root), QString::fromUtf8(c.password));
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.root;
    }
    EXPECT_EQ(vt::admin::dataSourceOf(QStringLiteral("Provider=x;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;Jet OLEDB:Database Password=;")),
              QStringLiteral("C:\\BV\\PAR\\BD_BV_ADMIN.mdb"));
}

TEST(AdminConnectionText, RootFromTheLocatorIniAndPasswordFromConfig)
{
    TempInstall install;
    EXPECT_EQ(RaizInstalacion(), install.root() + QStringLiteral("\\"));

    // A root of 120 characters is cut to its first 99.
    const QString longRoot = QString(120, QLatin1Char('x'));
    writeLocator(install, longRoot);
    EXPECT_EQ(vt::admin::installationRootValue(), longRoot.left(99));

    writeLocator(install, install.root() + QStringLiteral("\\"));
    EXPECT_EQ(RaizInstalacion(), install.root() + QStringLiteral("\\"));
    ASSERT_TRUE(vt::ini::writeString(install.path(QStringLiteral("CONFIG/Config.ini")), QStringLiteral("BDADMIN"),
                                     QStringLiteral("CLAVE"), QStringLiteral("654321zz")));
    EXPECT_EQ(CadenaConexionAdmin(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + install.root()
                                         + QStringLiteral("\\PAR\\BD_BV_ADMIN.mdb;Jet OLEDB:Database Password=654321zz;"));
}

TEST(AdminConnection, OpensTheInstallationsDatabaseOrReportsItsError)
{
    AdminInstall install;
    vt::db::Error err;
    auto database = vt::admin::openAdminConnection(err);
    ASSERT_TRUE(database) << err.text.toStdString();
    EXPECT_TRUE(database->tableExists(QStringLiteral("ADM_USUARIO")));
    database.reset();

    // A root written with a trailing separator, and a file named in other letter case, still
    // reach the database.
    ASSERT_TRUE(QFile::rename(install.adminDatabasePath(), install.path(QStringLiteral("PAR/bd_bv_admin.MDB"))));
    writeLocator(install, install.root() + QStringLiteral("/"));
    EXPECT_TRUE(vt::admin::openAdminConnection(err)) << err.text.toStdString();

    // Without a locator key the data source is /PAR/...: the open fails with the engine's text.
    writeLocator(install, QString());
    EXPECT_FALSE(vt::admin::openAdminConnection(err));
    EXPECT_NE(err.number, 0);
    EXPECT_FALSE(err.text.isEmpty());
    QString why;
    EXPECT_FALSE(ExisteTablaAdmin(QStringLiteral("ADM_USUARIO"), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(AdminDb, ExisteTablaAdminComparesExactly)
{
    AdminInstall install;
    EXPECT_TRUE(ExisteTablaAdmin(QStringLiteral("ADM_USUARIO")));
    EXPECT_FALSE(ExisteTablaAdmin(QStringLiteral("adm_usuario")));
    EXPECT_TRUE(ExisteTablaAdmin(QStringLiteral("ADM_CTRL_CIERRE_AÑO")));
    EXPECT_FALSE(ExisteTablaAdmin(QStringLiteral("NO_SUCH_TABLE")));
}

TEST(AdminDb, NuloAValor)
{
    EXPECT_EQ(NuloAValor(QVariant(), 2).toInt(), 0);
    EXPECT_FALSE(NuloAValor(QVariant(), 2).toString().isEmpty());
    EXPECT_EQ(NuloAValor(QVariant(), 1), QVariant(QString()));
    EXPECT_EQ(NuloAValor(QVariant(), 0), QVariant(QString()));
    EXPECT_EQ(NuloAValor(5, 1), QVariant(5));
    EXPECT_EQ(NuloAValor(QString(""), 2), QVariant(QString("")));
}

TEST(AdminDb, RegionalConfigKey)
{
    TempInstall install;
    EXPECT_EQ(LeeConfigRegional(), QString());
    EXPECT_NE(GrabaConfigRegional(QStringLiteral("ENG")), 0);
    EXPECT_EQ(LeeConfigRegional(), QStringLiteral("ENG"));
    // The CONFIG folder is not created: the write fails.
    QDir(install.path(QStringLiteral("CONFIG"))).removeRecursively();
    EXPECT_EQ(GrabaConfigRegional(QStringLiteral("ENG")), 0);
}

TEST(AdminSchema, EveryTableAndColumnOfTheLayout)
{
    AdminInstall install;
    vt::db::Error err;
    const QStringList tables = install.db().tables(err);
    for (const QString& t : vt::admin::adminTables())
        EXPECT_TRUE(tables.contains(t)) << t.toStdString();
    struct Col {
        const char* table;
        const char* column;
        vt::db::JetType type;
    };
    const Col checks[] = {
        {"ADM_USUARIO", "USR_FECHA_ULT_MODIF", vt::db::JetType::DateTime},
        {"ADM_USUARIO_SESION", "ID_SESION", vt::db::JetType::Counter},
        {"ADM_PARAMETRO", "PAR_VALOR", vt::db::JetType::Double},
        {"ADM_NCONTRIB", "NC_CODAREAFAX", vt::db::JetType::Text},
        {"ADM_NCONTRIB", "ID_COMUNA_POSTAL", vt::db::JetType::Long},
        {"CONFIG_CORREO", "RUT_EMP", vt::db::JetType::Text},
        {"ADM_CTRL_CIERRE_AÑO", "ANIO", vt::db::JetType::Long},
        {"ADM_COMUNA_CONTRIB", "ID_ADMCC", vt::db::JetType::Counter},
    };
    for (const Col& c : checks) {
        bool found = false;
        for (const auto& info : install.db().columns(QString::fromUtf8(c.table), err))
            if (info.name == QString::fromUtf8(c.column)) {
                found = true;
                EXPECT_EQ(info.type, c.type) << c.table << "." << c.column;
            }
        EXPECT_TRUE(found) << c.table << "." << c.column;
    }
    // The history table has the columns of the in-use table, in the same order.
    QStringList a, b;
    for (const auto& info : install.db().columns(QStringLiteral("ADM_NCONTRIB_SESION"), err))
        a << info.name;
    for (const auto& info : install.db().columns(QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO"), err))
        b << info.name;
    EXPECT_EQ(a, b);
    EXPECT_GT(install.programProductId(), 0);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO")).toInt(), 6);

    // A deleted row's key is not given again.
    const int first = install.addUser(QStringLiteral("a"), QStringLiteral("b"));
    install.exec(QStringLiteral("DELETE FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {first});
    EXPECT_GT(install.addUser(QStringLiteral("c"), QStringLiteral("d")), first);
}

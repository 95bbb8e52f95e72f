// Finding the installation, the connection text, the null-to-default rule and the schema.

#include "admin/AdminDb.h"
#include "admin/AdminSchema.h"

#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <utility>

#include <QDir>
#include <QFile>

using vt::test::AdminInstall;
using vt::test::TempInstall;

namespace {

// Replaces the whole locator file, since opening with WriteOnly alone truncates it. The file is
// closed when f goes out of scope, so the text is written out by the time the caller reads it. A
// failed ASSERT_TRUE returns from this helper only; the calling test goes on.
void writeLocator(const TempInstall& install, const QString& root)
{
    QFile f(install.systemFolder() + QStringLiteral("/Tolvane.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Key]\r\nKey1=" + root.toLocal8Bit() + "\r\n");
}

} // namespace

// Works on text alone, with no installation or file: roots and passwords go in, and the finished
// connection text is compared whole, so a change in the order or spelling of a part fails too.
TEST(AdminConnectionText, BuiltFromTheRootValueAndPassword)
{
    struct Case {
        const char* root;
        const char* password;
        const char* expected;
    };
    // In these literals two backslashes are one character. The root written "\\\\srv\\BV" is
    // therefore \\srv\BV, and the expected \\srv\\BV is \srv\BV: the leading pair became one and
    // the single backslash stayed.
    const Case cases[] = {
        {"C:\\BV", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;"
         "Jet OLEDB:Database Password=;"},
        // A trailing backslash gives the same text.
        {"C:\\BV\\", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;"
         "Jet OLEDB:Database Password=;"},
        {"C:\\BV", "123456ab",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;"
         "Jet OLEDB:Database Password=123456ab;"},
        // An empty root names \PAR\ on the current drive.
        {"", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\PAR\\BD_BV_ADMIN.mdb;Jet OLEDB:Database Password=;"},
        // Four backslashes become two (left-to-right pairs); a network root loses its pair too.
        {"C:\\\\\\\\BV", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\\\BV\\PAR\\BD_BV_ADMIN.mdb;"
         "Jet OLEDB:Database Password=;"},
        {"\\\\srv\\BV", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\srv\\BV\\PAR\\BD_BV_ADMIN.mdb;"
         "Jet OLEDB:Database Password=;"},
        // A ";" or a quote in a value is kept inside double quotes, its own double quotes doubled.
        {"/home/a;b", "x;y",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/home/a;b\\PAR\\BD_BV_ADMIN.mdb\";"
         "Jet OLEDB:Database Password=\"x;y\";"},
        {"/o \"A\" 'B'", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/o \"\"A\"\" 'B'\\PAR\\BD_BV_ADMIN.mdb\";"
         "Jet OLEDB:Database Password=;"},
    };
    for (const Case& c : cases) {
        const QString text =
            vt::admin::buildAdminConnectionText(QString::fromUtf8(c.root), QString::fromUtf8(c.password));
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.root;
    }
    // The data source reads back whole, whatever the root holds.
    for (const char* root : {"/home/a;b", "/o \"A\" 'B';", " 100% A\u00d1O ", "/x"}) {
        // None of these roots holds a pair of backslashes or ends in one, so the expected path is
        // just the root with the fixed tail added. The blanks at both ends, the percent sign and
        // the quotes must come back unchanged. The password holds a semicolon and a double quote,
        // so its own quoting is in play as well.
        const QString r = QString::fromUtf8(root);
        EXPECT_EQ(vt::admin::dataSourceOf(vt::admin::buildAdminConnectionText(r, QStringLiteral("p;\""))),
                  r + QStringLiteral("\\PAR\\BD_BV_ADMIN.mdb"))
            << root;
    }
    // Single quotes delimit a value too. The outer pair is dropped, the semicolon inside does not
    // end the value, and each doubled quote becomes one: 'a;''b''' reads as a;'b'.
    EXPECT_EQ(vt::admin::dataSourceOf(QStringLiteral("Data Source='a;''b''';X=1")), QStringLiteral("a;'b'"));
    // An unquoted value ends at the first semicolon, so neither the provider before it nor the
    // password after it gets into the path.
    EXPECT_EQ(vt::admin::dataSourceOf(
                  QStringLiteral("Provider=x;Data Source=C:\\BV\\PAR\\BD_BV_ADMIN.mdb;Jet OLEDB:Database Password=;")),
              QStringLiteral("C:\\BV\\PAR\\BD_BV_ADMIN.mdb"));
}

TEST(AdminConnectionText, RootFromTheLocatorIniAndPasswordFromConfig)
{
    TempInstall install;
    // Read before this test writes a locator of its own, so the answer comes from what the fixture
    // set up.
    EXPECT_EQ(RaizInstalacion(), install.root() + QStringLiteral("\\"));

    // A root of 120 characters is cut to its first 99.
    const QString longRoot = QString(120, QLatin1Char('x'));
    writeLocator(install, longRoot);
    // The value is compared as it was read, before any separator is added: 120 characters go in
    // and the first 99 come out.
    EXPECT_EQ(vt::admin::installationRootValue(), longRoot.left(99));

    writeLocator(install, install.root() + QStringLiteral("\\"));
    // The root is now stored with its trailing backslash, and the result is the same as for the
    // root without one: the separator is not doubled.
    EXPECT_EQ(RaizInstalacion(), install.root() + QStringLiteral("\\"));
    // Has to succeed, because the connection text below takes its password from this key. The text
    // is expected to change without the root being written again.
    ASSERT_TRUE(vt::ini::writeString(install.path(QStringLiteral("CONFIG/Config.ini")), QStringLiteral("BDADMIN"),
                                     QStringLiteral("CLAVE"), QStringLiteral("654321zz")));
    EXPECT_EQ(CadenaConexionAdmin(),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + install.root()
                  + QStringLiteral("\\PAR\\BD_BV_ADMIN.mdb;Jet OLEDB:Database Password=654321zz;"));
}

TEST(AdminConnection, OpensTheInstallationsDatabaseOrReportsItsError)
{
    AdminInstall install;
    vt::db::Error err;
    auto database = vt::admin::openAdminConnection(err);
    // Stops the test here on failure, since the next line uses the connection.
    ASSERT_TRUE(database) << err.text.toStdString();
    EXPECT_TRUE(database->tableExists(QStringLiteral("ADM_USUARIO")));
    // Lets go of the connection before the file is renamed, as Windows can refuse to rename a file
    // that is open.
    database.reset();

    // A root written with a trailing separator, and a file named in other letter case, still
    // reach the database.
    ASSERT_TRUE(QFile::rename(install.adminDatabasePath(), install.path(QStringLiteral("PAR/bd_bv_admin.MDB"))));
    // The data source now has a slash from the root followed by the backslash of the fixed tail,
    // and its file name differs in case from the one on disk. The open has to cope with both at
    // once.
    writeLocator(install, install.root() + QStringLiteral("/"));
    EXPECT_TRUE(vt::admin::openAdminConnection(err)) << err.text.toStdString();

    // Without a locator key the data source is /PAR/...: the open fails with the engine's text.
    writeLocator(install, QString());
    // The same err object served the opens before this one, so the checks below rely on the failed
    // open filling in both number and text.
    EXPECT_FALSE(vt::admin::openAdminConnection(err));
    EXPECT_NE(err.number, 0);
    EXPECT_FALSE(err.text.isEmpty());
    QString why;
    // The table name is a valid one, so false here comes from the failed open. The reason is
    // handed back through the optional second argument.
    EXPECT_FALSE(ExisteTablaAdmin(QStringLiteral("ADM_USUARIO"), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(AdminDb, ExisteTablaAdminComparesExactly)
{
    AdminInstall install;
    EXPECT_TRUE(ExisteTablaAdmin(QStringLiteral("ADM_USUARIO")));
    // The same name in lower case is not found, although Jet itself ignores case in table names.
    // The caller has to give the exact spelling, including the Ñ in the next check.
    EXPECT_FALSE(ExisteTablaAdmin(QStringLiteral("adm_usuario")));
    EXPECT_TRUE(ExisteTablaAdmin(QStringLiteral("ADM_CTRL_CIERRE_AÑO")));
    EXPECT_FALSE(ExisteTablaAdmin(QStringLiteral("NO_SUCH_TABLE")));
}

TEST(AdminDb, NuloAValor)
{
    // With 2 as second argument a null becomes a number. An empty text would also give 0 from
    // toInt, so the next line checks that the text form is not empty, which tells a real zero from
    // a blank.
    EXPECT_EQ(NuloAValor(QVariant(), 2).toInt(), 0);
    EXPECT_FALSE(NuloAValor(QVariant(), 2).toString().isEmpty());
    // With 1 or 0 a null becomes an empty text. QVariant equality compares the type as well, so a
    // number would not pass.
    EXPECT_EQ(NuloAValor(QVariant(), 1), QVariant(QString()));
    EXPECT_EQ(NuloAValor(QVariant(), 0), QVariant(QString()));
    // A value that is not null comes back unchanged: 5 stays the integer 5 even with the argument
    // that turns a null into text.
    EXPECT_EQ(NuloAValor(5, 1), QVariant(5));
    EXPECT_EQ(NuloAValor(QString(""), 2), QVariant(QString("")));
}

TEST(AdminDb, RegionalConfigKey)
{
    TempInstall install;
    // Nothing has been written yet, and a missing key reads as an empty text and not as an error.
    EXPECT_EQ(LeeConfigRegional(), QString());
    // The result is a success flag in the Windows style: nonzero when the value was written, 0
    // when it was not.
    EXPECT_NE(GrabaConfigRegional(QStringLiteral("ENG")), 0);
    EXPECT_EQ(LeeConfigRegional(), QStringLiteral("ENG"));
    // The CONFIG folder is not created: the write fails.
    QDir(install.path(QStringLiteral("CONFIG"))).removeRecursively();
    EXPECT_EQ(GrabaConfigRegional(QStringLiteral("ENG")), 0);
}

// Compares the created database with a table written out by hand, so a change to the schema code
// has to be repeated here on purpose. For each listed table the number, order, names and types of
// the columns must match. A table that exists but is not listed goes unnoticed.
TEST(AdminSchema, LayoutColumnByColumn)
{
    // The administration layout as the other programs of the installation know it: every column
    // in order, with its type (K counter key, P integer primary key, L integer, T text, D date-time,
    // F double; a number after T is a size the layout fixes).
    const std::pair<const char*, const char*> layout[] = {
        {"ADM_USUARIO", "ID_USUARIO:K ID_TIPOUSR:L ADM_ID_USUARIO:L USR_RUT:T USR_NOMBRE:T USR_PATERNO:T "
                        "USR_MATERNO:T USR_LOGIN:T USR_CLAVE:T USR_CORREO:T USR_FECHA_CREACION:D USR_ESTADO:L "
                        "USR_PREGUNTA:T USR_RESPUESTA:T USR_FECHA_ULT_MODIF:D"},
        {"ADM_TIPO_USUARIO", "ID_TIPOUSR:P TU_DESCRIPCION:T"},
        {"ADM_USUARIO_SESION", "ID_SESION:K ID_USUARIO:L ADM_ID_USUARIO:L SES_FINICIO:D SES_FTERMINO:D"},
        {"ADM_USUARIO_PROD_SESION", "ID_SESIONPROD:K ID_USUARIO:L ID_PROD:L SEP_FECHA_HORA_INI:D SEP_FECHA_HORA_TER:D"},
        {"ADM_PROD_POR_USUARIO", "ID_USUARIO:L ID_PROD:L"},
        {"ADM_USUARIO_NCONTRIB", "ID_USUARIO:L ID_CONTRIB:L ADM_ID_USUARIO:L"},
        {"ADM_PRODUCTO", "ID_PROD:K PROD_CODIGO:L PROD_DESCRIPCION:T PROD_ESTADO:L PROD_ANIO:L"},
        {"ADM_PROD_POR_NCONTRIB", "ID_CONTRIB:L ID_PROD:L PPNC_ANIO:L"},
        {"ADM_CONSTANTE", "ID_CONST:K CONST_NOMBRE:T CONST_VALOR:T CONST_TIPO:T"},
        {"ADM_CONSTANTE_CONTRIB_PROD",
         "ID_CONST_CP:K ID_CONTRIB:L ID_PROD:L CONST_CP_NOMBRE:T CONST_CP_VALOR:T CONST_CP_TIPO:T"},
        {"ADM_CTRL_CIERRE_AÑO", "ID_CONTRIB:L ID_PROD:L CONST_CP_NOMBRE:T CONST_CP_VALOR:T ANIO:L"},
        {"ADM_PARAMETRO", "ID_PAR:K ID_TPA:L PAR_ANIO:L PAR_MES:L PAR_VALOR:F PAR_REAL:L"},
        {"ADM_TIPO_PARAMETRO", "ID_TPA:K TPA_DESCRIPCION:T"},
        {"ADM_NCONTRIB",
         "ID_CONTRIB:K ID_TIPOCONTRIB:L ID_ACTIV:L ID_COMUNA:L ID_REGION:L NC_ESTADO:L NC_RUT:T NC_NOMCORTO:T "
         "NC_NOMBRE:T NC_PATERNO:T NC_MATERNO:T NC_CALLE:T NC_VILLA:T NC_NRO:T NC_DEPTO:T NC_CODAREA:T NC_FONO:T "
         "NC_CELULAR:T NC_CODAREAFAX:T10 NC_FAX:T NC_GIRO:T NC_CIUDAD:T NC_NOMFANTA:T NC_RUTCONT:T NC_NOMCONT:T "
         "NC_PATCONT:T NC_MATCONT:T NC_CORREO:T NC_DIR_POSTAL:T ID_REGION_POSTAL:L ID_COMUNA_POSTAL:L"},
        {"ADM_NCONTRIB_SESION",
         "ID_SESION_UCP:K ID_PROD:L ID_USUARIO:L ID_CONTRIB:L UCP_ESTADO:L UCP_INICIO:D UCP_TERMINO:D"},
        {"ADM_NCONTRIB_SESION_HISTORICO",
         "ID_SESION_UCP:L ID_PROD:L ID_USUARIO:L ID_CONTRIB:L UCP_ESTADO:L UCP_INICIO:D UCP_TERMINO:D"},
        {"ADM_ACTIVIDAD", "ID_ACTIV:K ACT_CODIGO:T ACT_ANIO:L ACT_DESCRIPCION:T ACT_ESTADO:L"},
        {"ADM_COMUNA", "ID_COMUNA:K ID_REGION:L COM_CODIGO:T COM_NOMBRE:T COM_ANIO:L COM_ESTADO:L"},
        {"ADM_REGION", "ID_REGION:P REG_NOMBRE:T REG_ESTADO:L REG_ORDEN:L"},
        {"ADM_REGION2019", "ID_REGION:K REG_NOMBRE:T REG_ESTADO:L REG_ORDEN:L ANIO:L"},
        {"ADM_TIPO_CONTRIB", "ID_TIPOCONTRIB:P TC_DESCRIPCION:T TC_ESTADO:L TC_PERSONA:T"},
        {"ADM_TIPO_CONTRIB2021", "ID_TIPOCONTRIB:P TC_DESCRIPCION:T TC_ESTADO:L TC_PERSONA:T"},
        {"ADM_REG_NCONTRIB", "ID_ADMREGNCONTRIB:K ID_TIPOREGIM:L ID_CONTRIB:L RN_ANIO:L"},
        {"ADM_TIPOCONTRIB_NCONTRIB", "ID_TIPOCONTRIBNCONTRIB:K ID_TIPOCONTRIB:L ID_CONTRIB:L RN_ANIO:L"},
        {"ADM_COMUNA_CONTRIB", "ID_ADMCC:K ID_CONTRIB:L ID_COMUNA:L ANIO:L"},
        {"ADM_COMUNAP_CONTRIB", "ID_ADMCC:K ID_CONTRIB:L ID_COMUNA:L ANIO:L"},
        {"ADM_ACTIVIDAD_CONTRIB", "ID_ADMAC:K ID_CONTRIB:L ID_ACTIV:L ANIO:L"},
        {"ADM_REGION_CONTRIB", "ID_ADMCC:K ID_CONTRIB:L ID_REGION:L ANIO:L"},
        {"ADM_REGIONP_CONTRIB", "ID_ADMCC:K ID_CONTRIB:L ID_REGION:L ANIO:L"},
        {"ADM_REP_LEGAL", "ID_REP:K REP_RUT:T REP_NOMBRE:T REP_PATERNO:T REP_MATERNO:T REP_ESTADO:L"},
        {"ADM_REP_CONTRIB", "ID_REP:L ID_CONTRIB:L"},
        {"ADM_REP_CONTRIB_LEGAL", "ID_REP:L ID_CONTRIB:L"},
        {"CONFIG_CORREO", "ID:L RUT:T12 CORREO_SALIDA:T SERVIDOR:T PUERTO:T SSL:L USUARIO:T CLAVE:T "
                          "DESTINATARIOS:T RUT_EMP:T14"},
    };
    using vt::db::JetType;
    AdminInstall install;
    vt::db::Error err;
    const QStringList tables = install.db().tables(err);
    for (const auto& [table, columnList] : layout) {
        const QString name = QString::fromUtf8(table);
        // A missing table ends the test at once, as its columns could not be compared.
        ASSERT_TRUE(tables.contains(name)) << table;
        const auto columns = install.db().columns(name, err);
        const QStringList wanted = QString::fromUtf8(columnList).split(QLatin1Char(' '));
        // The loop below uses one index for both lists, so the sizes must agree first or wanted[i]
        // could run past its end.
        ASSERT_EQ(columns.size(), static_cast<size_t>(wanted.size())) << table;
        for (size_t i = 0; i < columns.size(); ++i) {
            // Each entry splits at the colon: NC_CODAREAFAX:T10 gives the name NC_CODAREAFAX and
            // the type T10, whose first letter is the kind and whose remaining digits are the
            // size.
            const QString column = wanted[static_cast<qsizetype>(i)].section(QLatin1Char(':'), 0, 0);
            const QString type = wanted[static_cast<qsizetype>(i)].section(QLatin1Char(':'), 1);
            const auto& info = columns[i];
            const std::string where = std::string(table) + "." + column.toStdString();
            EXPECT_EQ(info.name, column) << where;
            const QChar kind = type.at(0);
            // P and L are both Long and differ only in the key check below. A letter not named
            // here falls through to Double, which serves F but would also take a mistyped letter.
            const JetType expected = kind == u'K'                   ? JetType::Counter
                                     : kind == u'P' || kind == u'L' ? JetType::Long
                                     : kind == u'T'                 ? JetType::Text
                                     : kind == u'D'                 ? JetType::DateTime
                                                                    : JetType::Double;
            EXPECT_EQ(info.type, expected) << where;
            // Checked in both directions: K and P columns must be primary keys, and the others
            // must not be. ID_USUARIO is a key in ADM_USUARIO, where it is K, but not in
            // ADM_PROD_POR_USUARIO, where it is L.
            EXPECT_EQ(info.primaryKey, kind == u'K' || kind == u'P') << where;
            // A size is compared only where the layout gives one: T10 requires 10, while a bare T
            // accepts whatever size the column has.
            if (type.size() > 1) {
                EXPECT_EQ(info.size, type.mid(1).toInt()) << where;
            }
        }
    }
}

TEST(AdminSchema, EveryTableAndColumnOfTheLayout)
{
    AdminInstall install;
    vt::db::Error err;
    const QStringList tables = install.db().tables(err);
    // Goes from the program's own list of tables to the database: each name in the list must have
    // been created. Tables outside the list are not reported.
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
        // Without this flag a missing column would pass unseen, because the type check runs only
        // when the name is found.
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
    // Only the names are compared, as the types differ on purpose: ID_SESION_UCP is a counter in
    // the in-use table and a plain integer in the history, where it is not a key.
    for (const auto& info : install.db().columns(QStringLiteral("ADM_NCONTRIB_SESION"), err))
        a << info.name;
    for (const auto& info : install.db().columns(QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO"), err))
        b << info.name;
    EXPECT_EQ(a, b);
    EXPECT_GT(install.programProductId(), 0);
    // These rows come with a new installation; nothing in this test adds them.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO")).toInt(), 6);

    // A deleted row's key is not given again.
    const int first = install.addUser(QStringLiteral("a"), QStringLiteral("b"));
    install.exec(QStringLiteral("DELETE FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {first});
    EXPECT_GT(install.addUser(QStringLiteral("c"), QStringLiteral("d")), first);
}

// Users: login and sessions, maintenance, user types and user lists.

#include "admin/AdminSchema.h"
#include "admin/ListUsuario.h"
#include "admin/PasswordHash.h"
#include "admin/Usuario.h"

#include "platform/db/Database.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

using vt::test::AdminInstall;

namespace {

int count(AdminInstall& in, const char* table)
{
    return in.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

int sessionRows(AdminInstall& in) { return count(in, "ADM_USUARIO_SESION") + count(in, "ADM_USUARIO_PROD_SESION"); }

struct LoginFixture : ::testing::Test {
    AdminInstall in;
    int product = 0;
    int ana = 0;
    void SetUp() override
    {
        product = in.programProductId();
        ana = in.addUser(QStringLiteral("ana"), vt::admin::hashPassword(QStringLiteral("Secreta1")));
        in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"), {ana, product});
    }
};

} // namespace

TEST_F(LoginFixture, RefusedLoginsWriteNothing)
{
    const int inactive = in.addUser(QStringLiteral("ines"), vt::admin::hashPassword(QStringLiteral("clave")), 0);
    in.addUser(QStringLiteral("reservado"), vt::admin::hashPassword(QStringLiteral("clave")), 1, 1,
               Usuario::ReservedId);
    const int noGrant = in.addUser(QStringLiteral("nora"), vt::admin::hashPassword(QStringLiteral("clave")));
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
            {inactive, product});
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
            {Usuario::ReservedId, product});
    // A grant of the same product code in another year does not count.
    const int other = in.addProduct(2, 2020);
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"), {noGrant, other});

    struct Case {
        const char* login;
        const char* clave;
        int prod; // -2: the program's product
    };
    const Case refused[] = {
        {"", "Secreta1", -2},      {"ana", "   ", -2},      {"ana", "secreta1", -2}, // password is exact
        {"ana", "Otra", -2},       {"ana", "Secreta1", -1}, {"ines", "clave", -2},   {"reservado", "clave", -2},
        {"reservado", "clave", 0}, {"nora", "clave", -2},   {"nadie", "clave", 0},
    };
    for (const Case& c : refused) {
        Usuario u;
        EXPECT_FALSE(u.Login(QString::fromUtf8(c.login), QString::fromUtf8(c.clave), c.prod == -2 ? product : c.prod))
            << c.login << "/" << c.clave;
        EXPECT_EQ(u.Id_Sesion_Asignado, 0);
    }
    EXPECT_EQ(sessionRows(in), 0);
    EXPECT_TRUE(in.messages().calls().empty());
}

TEST_F(LoginFixture, ProductLoginTrimsAndOpensOneProductSession)
{
    Usuario u;
    ASSERT_TRUE(u.Login(QStringLiteral("  ANA "), QStringLiteral(" Secreta1  "), product));
    EXPECT_EQ(u.Id_Usuario, ana);
    EXPECT_EQ(u.USR_NOMBRE, QStringLiteral("Nombre"));
    EXPECT_EQ(u.USR_PATERNO, QStringLiteral("Paterno"));
    // Only the six login properties are loaded.
    EXPECT_TRUE(u.USR_LOGIN.isEmpty());
    EXPECT_TRUE(u.USR_CLAVE.isEmpty());
    EXPECT_TRUE(u.USR_CORREO.isEmpty());
    EXPECT_EQ(u.Id_Sesion_Asignado,
              in.scalar(QStringLiteral("SELECT MAX(ID_SESIONPROD) FROM ADM_USUARIO_PROD_SESION")).toInt());
    EXPECT_TRUE(in.scalar(QStringLiteral("SELECT SEP_FECHA_HORA_TER FROM ADM_USUARIO_PROD_SESION")).isNull());
    EXPECT_EQ(count(in, "ADM_USUARIO_SESION"), 0);

    // Product 0: a user session whatever the grants.
    Usuario v;
    ASSERT_TRUE(v.Login(QStringLiteral("ana"), QStringLiteral("Secreta1"), 0));
    EXPECT_EQ(count(in, "ADM_USUARIO_SESION"), 1);
    EXPECT_EQ(v.Id_Sesion_Asignado, in.scalar(QStringLiteral("SELECT ID_SESION FROM ADM_USUARIO_SESION")).toInt());
}

TEST_F(LoginFixture, SessionIdsBeyondSixteenBits)
{
    in.exec(QStringLiteral(
        "INSERT INTO ADM_USUARIO_PROD_SESION (ID_SESIONPROD, ID_USUARIO, ID_PROD) VALUES (40000, 1, 1)"));
    Usuario u;
    ASSERT_TRUE(u.Login(QStringLiteral("ana"), QStringLiteral("Secreta1"), product));
    EXPECT_EQ(u.Id_Sesion_Asignado, 40001);
    EXPECT_TRUE(u.Logout(u.Id_Sesion_Asignado, product));
    EXPECT_FALSE(
        in.scalar(QStringLiteral("SELECT SEP_FECHA_HORA_TER FROM ADM_USUARIO_PROD_SESION WHERE ID_SESIONPROD = 40001"))
            .isNull());
}

TEST_F(LoginFixture, ClearPasswordOfTheConsoleIsAcceptedOnceAndHashed)
{
    const int pedro = in.addUser(QStringLiteral("pedro"), QStringLiteral("Clave99"));
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"), {pedro, product});
    // Other letter case: refused, and the clear value stays.
    EXPECT_FALSE(Usuario().Login(QStringLiteral("pedro"), QStringLiteral("clave99"), product));
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {pedro}).toString(),
              QStringLiteral("Clave99"));

    Usuario u;
    ASSERT_TRUE(u.Login(QStringLiteral("pedro"), QStringLiteral("Clave99"), product));
    const QString stored =
        in.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {pedro}).toString();
    EXPECT_TRUE(vt::admin::isPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Clave99")));
    // The hash works from then on, and the hash itself is no password.
    EXPECT_TRUE(Usuario().Login(QStringLiteral("pedro"), QStringLiteral("Clave99"), product));
    EXPECT_FALSE(Usuario().Login(QStringLiteral("pedro"), stored, product));
}

TEST_F(LoginFixture, LogoutClosesTheSessionOfItsKind)
{
    Usuario u;
    EXPECT_FALSE(u.Logout(0, product));
    EXPECT_FALSE(u.Logout(5, -1));
    ASSERT_TRUE(u.Login(QStringLiteral("ana"), QStringLiteral("Secreta1"), 0));
    EXPECT_TRUE(u.Logout(u.Id_Sesion_Asignado, 0));
    EXPECT_FALSE(in.scalar(QStringLiteral("SELECT SES_FTERMINO FROM ADM_USUARIO_SESION")).isNull());
    // A session id no row has still succeeds.
    EXPECT_TRUE(u.Logout(999, 5));
}

TEST_F(LoginFixture, ExternalAndSingleUserLogins)
{
    const int inactive = in.addUser(QStringLiteral("ines"), QStringLiteral("x"), 0);
    EXPECT_FALSE(Usuario().LoginExterno(inactive));
    EXPECT_FALSE(Usuario().LoginExterno(Usuario::ReservedId));
    EXPECT_FALSE(Usuario().LoginExterno(0));
    EXPECT_EQ(sessionRows(in), 0);
    Usuario u;
    ASSERT_TRUE(u.LoginExterno(ana));
    EXPECT_EQ(count(in, "ADM_USUARIO_SESION"), 1);
    EXPECT_GT(u.Id_Sesion_Asignado, 0);

    // The only user at session start: no password asked, the product grant still checked.
    Usuario only;
    only.Id_Usuario = ana;
    ASSERT_TRUE(only.Traer());
    ASSERT_TRUE(only.LoginUsuarioUnico(product));
    EXPECT_EQ(count(in, "ADM_USUARIO_PROD_SESION"), 1);
    Usuario notGranted;
    notGranted.Id_Usuario = ana;
    EXPECT_FALSE(notGranted.LoginUsuarioUnico(in.addProduct(7, 2021)));
}

TEST(Users, SaveLoadAndChecks)
{
    AdminInstall in;
    Usuario u;
    u.ID_TIPOUSR = 2;
    u.USR_RUT = QStringLiteral("11111111-1");
    u.USR_NOMBRE = QStringLiteral("Luisa");
    u.USR_LOGIN = QStringLiteral("luisa");
    u.USR_CLAVE = QStringLiteral("Abc123");
    u.USR_FECHA_CREACION = QDateTime(QDate(2021, 3, 1), QTime(8, 0));
    u.USR_ESTADO = 1;
    ASSERT_TRUE(u.Guardar());
    ASSERT_GT(u.Id_Usuario, 0);
    EXPECT_TRUE(vt::admin::isPasswordHash(u.USR_CLAVE)); // reloaded from the row
    EXPECT_TRUE(u.USR_FECHA_ULT_MODIF.isNull());
    EXPECT_TRUE(u.USR_CORREO.isEmpty());

    // An update keeps the RUT and the creation date as first stored, and the hash as it is.
    const QString hash = u.USR_CLAVE;
    u.USR_RUT = QStringLiteral("22222222-2");
    u.USR_FECHA_CREACION = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    u.USR_NOMBRE = QStringLiteral("Luisa María");
    ASSERT_TRUE(u.Guardar());
    EXPECT_EQ(u.USR_RUT, QStringLiteral("11111111-1"));
    EXPECT_EQ(u.USR_FECHA_CREACION.date(), QDate(2021, 3, 1));
    EXPECT_EQ(u.USR_NOMBRE, QStringLiteral("Luisa María"));
    EXPECT_EQ(u.USR_CLAVE, hash);
    EXPECT_TRUE(Usuario().Login(QStringLiteral("luisa"), QStringLiteral("Abc123"), 0));

    in.addUser(QStringLiteral("reservado"), QStringLiteral("x"), 1, 1, Usuario::ReservedId);
    in.exec(QStringLiteral("UPDATE ADM_USUARIO SET USR_RUT = '9-9' WHERE ID_USUARIO = 90"));
    struct Case {
        bool login;
        const char* text;
        int id;
        bool expected;
    };
    const Case cases[] = {
        {false, "   ", 0, false},
        {true, "", 0, false},
        {false, "9-9", 0, true},
        {false, "9-9", u.Id_Usuario, false},        // the reserved user counts only for a new one
        {false, "11111111-1", u.Id_Usuario, false}, // a stored user never finds itself
        {false, "11111111-1", 0, true},
        {true, "LUISA", 0, true},
        {true, " luisa", 0, false}, // the blanks are part of the search
    };
    for (const Case& c : cases) {
        Usuario probe;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(c.login ? probe.ExisteLogin(text, c.id) : probe.Existe(text, c.id), c.expected)
            << c.text << " " << c.id;
    }

    EXPECT_FALSE(Usuario().ExisteOtroAdmin(u.Id_Usuario));
    const int second = in.addUser(QStringLiteral("admin2"), QStringLiteral("x"), 0, 2);
    EXPECT_FALSE(Usuario().ExisteOtroAdmin(u.Id_Usuario)); // inactive
    in.exec(QStringLiteral("UPDATE ADM_USUARIO SET USR_ESTADO = 1 WHERE ID_USUARIO = ?"), {second});
    EXPECT_TRUE(Usuario().ExisteOtroAdmin(u.Id_Usuario));

    TipoUsuario type;
    EXPECT_FALSE(type.Traer());
    type.ID_TIPOUSR = 2;
    ASSERT_TRUE(type.Traer());
    EXPECT_FALSE(type.TU_DESCRIPCION.isEmpty());

    // A Null in an integer column makes the load fail with its message.
    in.exec(QStringLiteral("UPDATE ADM_USUARIO SET USR_ESTADO = NULL WHERE ID_USUARIO = ?"), {second});
    Usuario broken;
    broken.Id_Usuario = second;
    EXPECT_FALSE(broken.Traer());
    ASSERT_NE(in.messages().lastBox(), nullptr);
    EXPECT_EQ(in.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

TEST(Users, GrantsCountsAndDelete)
{
    AdminInstall in;
    const int product = in.programProductId();
    const int a = in.addUser(QStringLiteral("a"), QStringLiteral("x"));
    const int b = in.addUser(QStringLiteral("b"), QStringLiteral("x"), 0);
    in.addUser(QStringLiteral("r"), QStringLiteral("x"), 1, 2, Usuario::ReservedId);
    Usuario u;
    EXPECT_TRUE(u.ADDProd(a, product));
    EXPECT_FALSE(u.ADDProd(a, product));
    EXPECT_EQ(count(in, "ADM_PROD_POR_USUARIO"), 1);
    EXPECT_FALSE(u.ADDProd(Usuario::ReservedId, product));
    EXPECT_FALSE(u.ADDProd(a, 0));
    EXPECT_TRUE(u.ADDProd(b, product));
    EXPECT_TRUE(u.ADDContrib(a, 7, 3));
    EXPECT_FALSE(u.ADDContrib(a, 7, 3));
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT ADM_ID_USUARIO FROM ADM_USUARIO_NCONTRIB")).toInt(), 3);

    EXPECT_EQ(u.TotalUsr(), 2);
    EXPECT_EQ(u.TotalUsrADMActivos(), 0);
    int32_t only = -1;
    EXPECT_EQ(u.TotalUsrActivos(product, only), 1);
    EXPECT_EQ(only, a);
    in.exec(QStringLiteral("UPDATE ADM_USUARIO SET USR_ESTADO = 1 WHERE ID_USUARIO = ?"), {b});
    EXPECT_EQ(u.TotalUsrActivos(product, only), 2);
    EXPECT_EQ(only, 0);
    EXPECT_EQ(u.TotalUsrActivos(0, only), 0);
    EXPECT_NE(u.IdUnicoUsuario(), Usuario::ReservedId);

    ASSERT_TRUE(Usuario().Login(QStringLiteral("a"), QStringLiteral("x"), product));
    ASSERT_TRUE(Usuario().Login(QStringLiteral("a"), QStringLiteral("x"), 0));
    EXPECT_FALSE(u.Eliminar(Usuario::ReservedId));
    EXPECT_FALSE(u.Eliminar(0));

    // A failing delete leaves the user whole (the deletes are one transaction).
    in.exec(QStringLiteral("DROP TABLE ADM_USUARIO_NCONTRIB"));
    EXPECT_FALSE(u.Eliminar(a));
    EXPECT_EQ(count(in, "ADM_USUARIO_SESION"), 1);
    EXPECT_EQ(count(in, "ADM_USUARIO_PROD_SESION"), 1);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ?"), {a}).toInt(),
              1);
    in.exec(vt::admin::adminTableStatement(QStringLiteral("ADM_USUARIO_NCONTRIB")));

    EXPECT_TRUE(u.Eliminar(a));
    EXPECT_EQ(count(in, "ADM_USUARIO_SESION"), 0);
    EXPECT_EQ(count(in, "ADM_USUARIO_PROD_SESION"), 0);
    EXPECT_EQ(count(in, "ADM_USUARIO_NCONTRIB"), 0);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ?"), {a}).toInt(),
              0);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {a}).toInt(), 0);
    EXPECT_TRUE(u.DELProd(b, product));
    EXPECT_EQ(count(in, "ADM_PROD_POR_USUARIO"), 0);
}

TEST(UserLists, FillsAppendInNameOrderWithoutTheReservedUser)
{
    AdminInstall in;
    const int product = in.programProductId();
    const int zoe = in.addUser(QStringLiteral("z"), QStringLiteral("x"), 0, 1, 0, QStringLiteral("Zoe"));
    const int ana = in.addUser(QStringLiteral("a"), QStringLiteral("x"), 1, 1, 0, QStringLiteral("Ana"));
    const int beto = in.addUser(QStringLiteral("b"), QStringLiteral("x"), 1, 1, 0, QStringLiteral("Beto"));
    in.addUser(QStringLiteral("r"), QStringLiteral("x"), 1, 1, Usuario::ReservedId, QStringLiteral("Aaron"));
    Usuario grants;
    grants.ADDProd(zoe, product);
    grants.ADDProd(ana, product);
    grants.ADDProd(beto, in.addProduct(2, 2020)); // the same product of another year
    grants.ADDContrib(ana, 7, 0);
    grants.ADDContrib(beto, 7, 0);

    ListUsuario all;
    all.Usuarios();
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all.Item(1)->USR_NOMBRE, QStringLiteral("Ana"));
    EXPECT_EQ(all.Item(3)->USR_NOMBRE, QStringLiteral("Zoe"));
    EXPECT_EQ(all.Item(QString::number(beto))->Id_Usuario, beto);
    EXPECT_TRUE(all.Item(1)->USR_CORREO.isEmpty());
    EXPECT_TRUE(all.Item(1)->USR_FECHA_ULT_MODIF.isNull());

    // A second fill stops at its first user with the duplicate-key message; the first stay.
    all.Usuarios();
    EXPECT_EQ(all.Count(), 3);
    ASSERT_NE(in.messages().lastBox(), nullptr);
    EXPECT_EQ(in.messages().lastBox()->text, vt::admin::duplicateKeyText());

    ListUsuario byProduct;
    byProduct.UsuarioProd(0);
    EXPECT_EQ(byProduct.Count(), 0);
    byProduct.UsuarioProd(product);
    ASSERT_EQ(byProduct.Count(), 2); // the inactive Zoe is listed
    EXPECT_EQ(byProduct.Item(1)->Id_Usuario, ana);
    EXPECT_EQ(byProduct.Item(2)->Id_Usuario, zoe);

    ListUsuario byTaxpayer;
    byTaxpayer.UsuarioProdContrib(product, 0);
    EXPECT_EQ(byTaxpayer.Count(), 0);
    byTaxpayer.UsuarioProdContrib(product, 7);
    ASSERT_EQ(byTaxpayer.Count(), 1);
    EXPECT_EQ(byTaxpayer.Item(1)->Id_Usuario, ana);
}

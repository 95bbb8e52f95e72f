// Session start, working folders and the accessors of the open taxpayer's settings, over a real
// administration database.
#include "admin/SessionStart.h"
#include "platform/process/ScriptedProcess.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/support/admin/AdminFixture.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

// Exercises session start and the functions that read or write the open taxpayer's settings, which
// pass their results through global variables as well as return values. The base fixture sets the
// program year, product and taxpayer globals and inserts one taxpayer; the tests then add setting
// rows, call a function, and check both the globals and the stored rows. The derived fixture runs
// the whole start with a recording shell and message sink, so windows and program end can be
// checked without happening. The printer for strings stands outside the unnamed namespace because
// GoogleTest finds it through the namespace of QString.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SessionTest : public ::testing::Test {
protected:
    // The globals outlive a test, so they are set again here; values left by a previous test would
    // otherwise decide the result of the next.
    void SetUp() override
    {
        gAnoPrograma = 2021;
        gIdProducto = static_cast<int16_t>(install_.programProductId());
        // The row is untidy on purpose of the record test: spaces around the short name and mail,
        // a blank area code, an empty telephone, no fax columns and zero ids for the linked
        // tables.
        install_.exec(
            QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMCORTO, NC_ESTADO, NC_NOMBRE, NC_PATERNO, "
                           "NC_MATERNO, NC_CODAREA, NC_FONO, NC_CORREO, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, "
                           "ID_REGION, ID_REGION_POSTAL, ID_COMUNA_POSTAL) "
                           "VALUES ('12345678-9', ' CORTO ', 1, 'Ana', 'Rojas', 'Vidal', '  ', '', ' a@b.cl ', "
                           "0, 0, 0, 0, 0, 0)"));
        // Must directly follow the insert, because the next inserted row would change the last id.
        taxpayer_ = static_cast<int>(install_.lastId());
        gIdContribuyente = static_cast<int16_t>(taxpayer_);
    }
    // Adds a row without looking for an existing one, so a test calls it once per product and
    // name. Product 0 holds the settings that apply to all products.
    void setting(int prod, const QString& name, const QString& value, const QString& type = QStringLiteral("INTEGER"))
    {
        install_.exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                                     "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, ?, ?, ?)"),
                      {taxpayer_, prod, name, value, type});
    }
    QVariant stored(int prod, const QString& name)
    {
        return install_.scalar(
            QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                           "AND ID_PROD = ? AND CONST_CP_NOMBRE = ?"),
            {taxpayer_, prod, name});
    }

    vt::test::AdminInstall install_;
    int taxpayer_ = 0;
};

TEST_F(SessionTest, WorkingFoldersKeepTheirParentStep)
{
    FijaCarpetas();
    // The parent step stays in the text unresolved, so these are exact string comparisons and not
    // comparisons of the folder reached.
    EXPECT_EQ(gCarpetaBin, install_.programFolder() + "/../BIN/");
    EXPECT_EQ(gCarpetaPar, install_.programFolder() + "/../PAR/");
    EXPECT_EQ(gCarpetaNew, install_.programFolder() + "/../NEW/");
    EXPECT_EQ(gCarpetaConfig, install_.programFolder() + "/../CONFIG/");
    EXPECT_EQ(gCarpetaRuts, install_.programFolder() + "/../RUTS/");
}

TEST_F(SessionTest, DeclarationStateTextAndMenu)
{
    EXPECT_EQ(TextoEstadoDeclaracion(0), "En Proceso\t");
    // The taxpayer exists but has no ESTADO row yet, and gets the same default text as id 0.
    EXPECT_EQ(TextoEstadoDeclaracion(static_cast<int16_t>(taxpayer_)), "En Proceso\t");
    // Stored under product 0, which is where the text is read from. The menu part below checks the
    // row of the current product instead.
    setting(0, QStringLiteral("ESTADO"), QStringLiteral("TERMINADO"), QStringLiteral("STRING"));
    EXPECT_EQ(TextoEstadoDeclaracion(static_cast<int16_t>(taxpayer_)), "TERMINADO\t");

    auto& shell = install_.shell();
    for (int i = 0; i < 3; ++i)
        shell.declarationStateCaptions << vt::admin::declarationStateCaption(i);
    // Starts on 0 so that the move to 1 is a visible change.
    shell.checkedDeclarationState = 0;
    FijaEstadoDeclaracion(1);
    EXPECT_EQ(shell.checkedDeclarationState, 1);
    // No ESTADO row existed for this product, so the call created it. Later calls replace its
    // text, and the stored wording is in capitals.
    EXPECT_EQ(stored(gIdProducto, QStringLiteral("ESTADO")).toString(), "TERMINADO");
    FijaEstadoDeclaracion(0);
    EXPECT_EQ(stored(gIdProducto, QStringLiteral("ESTADO")).toString(), "EN PROCESO");
    EXPECT_EQ(shell.checkedDeclarationState, 0);
    FijaEstadoDeclaracion(2);
    EXPECT_EQ(stored(gIdProducto, QStringLiteral("ESTADO")).toString(), "IMPRESO Y/O GENERADO UPLOAD");
}

TEST_F(SessionTest, Regime14BisReadsTheAllProductsSetting)
{
    // A starting value that the function does not write in the cases below (0 and -1), so an
    // untouched global can be recognised.
    gRegimen14Bis = 1;
    setting(gIdProducto, QStringLiteral("14BIS"), QStringLiteral("1"));
    // The row of the current product says 1 but is not consulted. Without a row under product 0
    // the result is 3 and the global keeps its value.
    EXPECT_EQ(LeeRegimen14Bis(), 3);
    EXPECT_EQ(gRegimen14Bis, 1);
    setting(0, QStringLiteral("14BIS"), QStringLiteral("0"));
    // A stored 0 returns 2 and sets the global to 0; a stored 1 returns 1 and sets it to -1. The
    // return value and the global thus use different codes.
    EXPECT_EQ(LeeRegimen14Bis(), 2);
    EXPECT_EQ(gRegimen14Bis, 0);
    install_.exec(QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = '1' WHERE ID_PROD = 0"));
    EXPECT_EQ(LeeRegimen14Bis(), 1);
    EXPECT_EQ(gRegimen14Bis, -1);
}

TEST_F(SessionTest, NoticeSwitchIsCreatedOnFirstRead)
{
    // With no row, the read returns 99 and leaves a 0 behind, so the second read returns 0.
    EXPECT_EQ(LeeConstanteContribProd(QStringLiteral("MsgEXP")), 99);
    EXPECT_EQ(stored(gIdProducto, QStringLiteral("MsgEXP")).toString(), "0");
    EXPECT_EQ(LeeConstanteContribProd(QStringLiteral("MsgEXP")), 0);
    // A stored 99 behaves like a missing row: it is reported once and reset to 0 by the same read.
    setting(gIdProducto, QStringLiteral("Msg1"), QStringLiteral("99"));
    EXPECT_EQ(LeeConstanteContribProd(QStringLiteral("Msg1")), 99);
    EXPECT_EQ(stored(gIdProducto, QStringLiteral("Msg1")).toString(), "0");
}

TEST_F(SessionTest, RepresentativeSettings)
{
    EXPECT_FALSE(TieneRepresentante());
    EXPECT_FALSE(AsignaRepresentante());
    // The failed assignment must not leave a setting row behind.
    EXPECT_TRUE(stored(gIdProducto, QStringLiteral("REPRESENTANTE")).isNull());

    // A row holding 0 counts as having no representative, just like a missing row.
    setting(gIdProducto, QStringLiteral("REPRESENTANTE"), QStringLiteral("0"));
    EXPECT_FALSE(TieneRepresentante());
    EXPECT_EQ(ValorRepresentante(), 0);
    for (const char* rut : {"1234567-8", "2222222-2"}) {
        install_.exec(
            QStringLiteral("INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
                           "VALUES (?, 'Luis', 'Mora', 'Paz', 1)"),
            {QString::fromLatin1(rut)});
        // The last id is read while the arguments are built, before this insert runs, so it is
        // still the id of the representative just added.
        install_.exec(QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
                      {install_.lastId(), taxpayer_});
    }
    // With two linked representatives the lowest id is assigned, which is the first one inserted,
    // 1234567-8.
    const int lowest = install_.scalar(QStringLiteral("SELECT MIN(ID_REP) FROM ADM_REP_LEGAL")).toInt();
    EXPECT_TRUE(AsignaRepresentante());
    EXPECT_EQ(stored(gIdProducto, QStringLiteral("REPRESENTANTE")).toInt(), lowest);
    EXPECT_TRUE(TieneRepresentante());
    EXPECT_EQ(ValorRepresentante(), lowest);

    CargaFichaContribuyente();
    // The number is padded to eight digits before the dots are placed: 1234567-8 becomes
    // 01.234.567-8.
    EXPECT_EQ(gFichaContribuyente.RutRepresentante, "01.234.567-8");
    EXPECT_EQ(gFichaContribuyente.NombreRepresentante, "Luis Mora Paz");
}

TEST_F(SessionTest, TaxpayerRecordWithItsDefaults)
{
    setting(gIdProducto, QStringLiteral("TRANSA_BOLSA"), QStringLiteral("1"));
    CargaFichaContribuyente();
    const auto& f = gFichaContribuyente;
    EXPECT_EQ(f.Cargada, -1);
    EXPECT_EQ(f.Rut, "12.345.678-9");
    // The spaces around the stored name are removed first, then the name is filled up to 30
    // characters.
    EXPECT_EQ(f.NomCorto, QStringLiteral("CORTO").leftJustified(30));
    EXPECT_EQ(f.Nombres, "Ana");
    // Blank text counts as missing: two spaces in the area code give the default 56, and the empty
    // telephone gives 0. The fax fields, never set in the row, end with the same defaults.
    EXPECT_EQ(f.CodArea, "56");
    EXPECT_EQ(f.Fono, "0");
    EXPECT_EQ(f.CodAreaFax, "56");
    EXPECT_EQ(f.Fax, "0");
    EXPECT_EQ(f.Correo, "a@b.cl");
    EXPECT_EQ(f.NombreComuna, "");
    EXPECT_EQ(f.ActividadCodigo, "");
    EXPECT_EQ(f.FormaRenta, 1);
    // The setting's text 1 becomes -1 in the record, the same value that marks the record as
    // loaded.
    EXPECT_EQ(f.TransaBolsa, -1);
    EXPECT_EQ(f.RutRepresentante, "");

    // A taxpayer that cannot be loaded leaves the record as it was.
    gIdContribuyente = 999;
    CargaFichaContribuyente();
    EXPECT_EQ(gFichaContribuyente.Rut, "12.345.678-9");
}

TEST_F(SessionTest, ClassLettersIniAndTab)
{
    // Several types share a class, and types 3, 10 and 0 give empty text.
    const std::pair<int16_t, const char*> classes[] = {{1, "1"}, {6, "1"}, {7, "1"}, {2, "A"}, {4, "C"}, {5, "C"},
                                                       {8, "2"}, {9, "E"}, {3, ""},  {10, ""}, {0, ""}};
    for (const auto& [type, text] : classes)
        EXPECT_EQ(ClaseTipoContribuyente(type), QString::fromLatin1(text)) << type;

    const QString ini = install_.path(QStringLiteral("CONFIG/Prueba.ini"));
    install_.writeFile(QStringLiteral("CONFIG/Prueba.ini"),
                       "[S]\r\nLargo=" + QByteArray(120, 'x') + "\r\nCorto=ab\r\n");
    // The stored value has 120 characters and the read returns the first 99.
    EXPECT_EQ(LeeIni(ini, QStringLiteral("S"), QStringLiteral("Largo")).toString(), QString(99, QLatin1Char('x')));
    EXPECT_EQ(LeeIni(ini, QStringLiteral("S"), QStringLiteral("Corto")).toString(), "ab");
    EXPECT_EQ(LeeIni(ini, QStringLiteral("S"), QStringLiteral("Nada")).toString(), "");
    // A missing file gives the same empty text as a missing key, so the caller cannot tell the two
    // apart.
    EXPECT_EQ(LeeIni(install_.path(QStringLiteral("CONFIG/NoHay.ini")), QStringLiteral("S"), QStringLiteral("Corto"))
                  .toString(),
              "");

    // Has to exist before the calls, so that the keys are recorded here and not sent to the
    // desktop.
    vt::proc::ScopedScriptedProcesses processes;
    for (int16_t key : {int16_t(13), int16_t(8), int16_t(9), int16_t(0), int16_t(65)})
        EnterComoTab(key);
    // Two of the five key codes produce a Tab. The list checks how many were sent, not which codes
    // caused them.
    EXPECT_EQ(processes->sentKeys(), QStringList({"{Tab}", "{Tab}"}));
}

class SessionStartTest : public SessionTest {
protected:
    int month() const { return QDate::currentDate().month(); }
    // Reads the constant by its fixed id, not by its name.
    QVariant archivedMonth()
    {
        return install_.scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 3"));
    }
};

TEST_F(SessionStartTest, OnlyUserLogsInWithoutAWindow)
{
    const int user = install_.addUser(QStringLiteral("unico"), QStringLiteral("clave"));
    install_.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                  {user, gIdProducto});
    bool loginShown = false;
    install_.shell().onShowLogin = [&] { loginShown = true; };
    // Cleared after the access row above has used it. From here on, a correct product id can only
    // come from the session start itself.
    gIdProducto = 0;
    IniciaSesion();
    // The end of the program is recorded rather than carried out, so it has to be asked for
    // explicitly.
    EXPECT_FALSE(install_.messages().ended());
    EXPECT_EQ(gCodigoProducto, 2);
    EXPECT_EQ(gIdProducto, install_.programProductId());
    EXPECT_EQ(gIdUsuario, user);
    EXPECT_EQ(gLoginUsuario, "unico");
    EXPECT_GT(gIdSesion, 0);
    EXPECT_FALSE(loginShown);
    EXPECT_EQ(archivedMonth().toInt(), month());
}

TEST_F(SessionStartTest, IdsBeyondSixteenBitsKeepTheirValue)
{
    // Session, user and product ids are 32-bit: a key past 32767 must not wrap.
    install_.exec(QStringLiteral("DELETE FROM ADM_PRODUCTO WHERE PROD_CODIGO = 2 AND PROD_ANIO = 2021"));
    // The product is created again under an id that does not fit in 16 bits: 40000 would wrap to
    // -25536 and the user's 40001 to -25535.
    const int product = install_.addProduct(2, 2021, QStringLiteral("IVA"), 40000);
    const int user = install_.addUser(QStringLiteral("unico"), QStringLiteral("clave"), 1, 1, 40001);
    install_.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                  {user, product});
    gIdProducto = 0;
    IniciaSesion();
    EXPECT_FALSE(install_.messages().ended());
    EXPECT_EQ(gIdProducto, 40000);
    EXPECT_EQ(gIdUsuario, 40001);
    EXPECT_EQ(gLoginUsuario, "unico");
    EXPECT_GT(gIdSesion, 0);
}

TEST_F(SessionStartTest, SeveralUsersGoThroughTheLoginWindow)
{
    install_.addUser(QStringLiteral("uno"), QStringLiteral("a"));
    const int second = install_.addUser(QStringLiteral("dos"), QStringLiteral("b"));
    gLoginUsuario = QStringLiteral("antes");
    auto& shell = install_.shell();
    // The old login name must already be gone when the window opens, so it is checked inside the
    // callback. The call list below proves that the callback ran.
    shell.onShowLogin = [&] { EXPECT_EQ(gLoginUsuario, ""); };
    IniciaSesion();
    EXPECT_EQ(shell.calls, QStringList({"showLogin", "unloadMainWindow"}));
    // The window closed without a user being chosen, so the main window is unloaded and the
    // program ends.
    EXPECT_TRUE(install_.messages().ended());

    install_.messages().clear();
    shell.calls.clear();
    // Stands in for a successful login: the window reports its result through the user global, and
    // the start then goes on without unloading anything.
    shell.onShowLogin = [&] { gIdUsuario = static_cast<int16_t>(second); };
    IniciaSesion();
    EXPECT_EQ(shell.calls, QStringList({"showLogin"}));
    EXPECT_FALSE(install_.messages().ended());
}

TEST_F(SessionStartTest, EndsWithoutProductOrUsers)
{
    IniciaSesion(); // no users
    EXPECT_EQ(install_.messages().boxTexts(),
              QStringList{QStringLiteral("No existen usuarios. Verifique en la Consola de Administración.")});
    EXPECT_TRUE(install_.messages().ended());

    install_.messages().clear();
    // There are still no users at this point, yet the message is the one about the product. The
    // product is therefore checked before the users.
    install_.exec(QStringLiteral("DELETE FROM ADM_PRODUCTO WHERE PROD_CODIGO = 2 AND PROD_ANIO = 2021"));
    IniciaSesion();
    // Comparing the whole list also shows that the start stops after this message and does not go
    // on to complain about users.
    EXPECT_EQ(install_.messages().boxTexts(),
              QStringList{QStringLiteral("No está habilitado para usar este Producto.")});
    EXPECT_EQ(install_.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
    EXPECT_TRUE(install_.messages().ended());
}

} // namespace

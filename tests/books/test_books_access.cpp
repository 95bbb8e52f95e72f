// The books data layer on a real books database: the private manager of an entry dialog, the
// persons register with its generated keys, the references, the monthly values store and the
// books parameters and counts.

#include <functional>
#include <limits>

#include "books/store/BasesLibros.h"
#include "books/store/ParametrosLibros.h"
#include "books/store/Personas.h"
#include "books/store/Referencias.h"
#include "books/store/ValoresMensuales.h"
#include "platform/db/Database.h"
#include "tests/books/BooksAccessFixture.h"

#include <functional>
#include <vector>

using vt::books::layout::Generation;

namespace {

// Starts each test with a books database of the current generation already open. The definitions
// database is not opened here, so a test that needs it must call openDefinitions() itself, and one
// test relies on its absence.
class BooksAccessTest : public vt::test::BooksAccessFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the fixture's own set-up has to be called by
        // hand, and it comes before openBooks.
        BooksAccessFixture::SetUp();
        openBooks(Generation::Current);
    }
    // Reads one cell as a number. QVariant::toInt turns null or text that is no number into 0, so
    // the query must yield a numeric first cell, as Count(*) does.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(nol(), sql, params).toInt(); }
};

// --- private manager of an entry dialog ---------------------------------------------------------

TEST_F(BooksAccessTest, EntryDialogWorksOnPrivateManagerAndWindowSeesItsCommit)
{
    // AbrirBasesLibros opens the books first and then the definitions, and it answers False when
    // either file is missing. The definitions must therefore exist before the call.
    openDefinitions();
    // Kept only to compare identities. The manager itself moves to gGestorBDGuardado during the
    // dialog and comes back unchanged, so the raw pointer stays valid throughout.
    vt::db::AliasManager* ventana = gGestorBD.get();

    ASSERT_TRUE(AbrirBasesLibros());
    // An ASSERT, because the steps below would prove nothing about a private manager if the global
    // one were still the window's.
    ASSERT_NE(gGestorBD.get(), ventana);
    EXPECT_EQ(gGestorBDGuardado.get(), ventana);
    EXPECT_TRUE(gGestorBD->isOpen(QStringLiteral("Nol")));
    EXPECT_TRUE(gGestorBD->isOpen(QStringLiteral("DefL")));

    vt::db::Error err;
    // The transaction runs on the private manager, since gGestorBD now points to it. It is
    // committed before RecuperaGestorAlias puts the window's manager back.
    ASSERT_TRUE(gGestorBD->beginTrans(err));
    // GrabaPersona answers True on failure and False when the person was saved. The same inverted
    // sense holds at every call in these tests.
    EXPECT_FALSE(GrabaPersona(QStringLiteral("111111111"), QStringLiteral("Proveedor Uno"), QString(), 3));
    ASSERT_TRUE(gGestorBD->commitTrans(err)) << err.text.toStdString();

    // Recovering moves the saved manager back and leaves gGestorBDGuardado empty. The name is then
    // read through the window's own manager, which shows that the commit reached the database and
    // not just the dialog's connection.
    EXPECT_TRUE(RecuperaGestorAlias());
    EXPECT_EQ(gGestorBD.get(), ventana);
    EXPECT_FALSE(gGestorBDGuardado);
    EXPECT_EQ(NombrePersona(QStringLiteral("111111111")), QStringLiteral("Proveedor Uno"));
}

TEST_F(BooksAccessTest, EntryDialogOpenFailuresNameTheMissingFile)
{
    // Books database missing: definitions not tried.
    gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol1999.mdb");
    // The working year here is 2021 and no 1999 file was created, so the first of the two opens
    // fails and the message carries that exact path.
    EXPECT_FALSE(AbrirBasesLibros());
    EXPECT_EQ(gMensaje,
              QStringLiteral("No fue posible abrir la BdD. (") + gSesionLibros.sRutaLibros + QStringLiteral(")"));
    // Shows the order of the opens: a failed "Nol" ends the routine before "DefL" is attempted.
    EXPECT_FALSE(gGestorBD->isOpen(QStringLiteral("DefL")));
    // A failed open still leaves the private manager in place, so the caller must recover in this
    // case too. Afterwards "Nol" is open again because the window's manager is the current one.
    EXPECT_TRUE(RecuperaGestorAlias());
    EXPECT_TRUE(gGestorBD->isOpen(QStringLiteral("Nol")));

    // Definitions missing: "Nol" opens on the private manager.
    gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol2021.mdb");
    // The books path is valid again, but openDefinitions() was never called in this test, so the
    // second open is the one that fails. The message now names the definitions path.
    EXPECT_FALSE(AbrirBasesLibros());
    EXPECT_TRUE(gGestorBD->isOpen(QStringLiteral("Nol")));
    EXPECT_EQ(gMensaje,
              QStringLiteral("No fue posible abrir la BdD. (") + gSesionLibros.sRutaDefinicion + QStringLiteral(")"));
    RecuperaGestorAlias();
}

// With neither a current nor a saved manager, recovering still answers True and puts a new manager
// without aliases in gGestorBD, so code that dereferences the global afterwards does not meet a
// null pointer.
TEST_F(BooksAccessTest, RecoverWithoutOpenGivesAnEmptyManager)
{
    gGestorBD.reset();
    EXPECT_TRUE(RecuperaGestorAlias());
    ASSERT_TRUE(gGestorBD);
    EXPECT_TRUE(gGestorBD->aliases().isEmpty());
}

// --- persons register ---------------------------------------------------------------------------

TEST_F(BooksAccessTest, PersonRolesAccumulateAndAddressRules)
{
    // A RUT made only of spaces counts as missing. The refusal comes back as True with its text in
    // gMensaje, and no row is written.
    EXPECT_TRUE(GrabaPersona(QStringLiteral("   "), QStringLiteral("X"), QString(), 3));
    EXPECT_EQ(gMensaje, QStringLiteral("Error : DEBE INGRESAR RUT "));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM mPersonas")), 0);

    // The last argument selects the role flag: 1 sets bRemunerac, 2 bRetenciones, 3 bProveedor and
    // 4 bCliente. The first save stores "Calle 1" and bCliente. The second replaces the name and
    // adds bProveedor, but its empty address leaves the stored one alone, which gives
    // "Proveedor/Calle 1/-1/-1/0/0", with -1 as True.
    EXPECT_FALSE(GrabaPersona(QStringLiteral("123456785"), QStringLiteral("Cliente"), QStringLiteral("Calle 1"), 4));
    EXPECT_FALSE(GrabaPersona(QStringLiteral("123456785"), QStringLiteral("Proveedor"), QString(), 3));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '/', sDireccion, '/', bCliente, '/', bProveedor, '/', "
                                           "bRemunerac, '/', bRetenciones) FROM mPersonas"))
                  .toString(),
              QStringLiteral("Proveedor/Calle 1/-1/-1/0/0"));
    EXPECT_EQ(DireccionPersona(QStringLiteral("123456785")), QStringLiteral("Calle 1"));

    // Withholdings always write the address, also an empty one.
    EXPECT_FALSE(GrabaPersona(QStringLiteral("123456785"), QStringLiteral("Retenido"), QString(), 2));
    EXPECT_EQ(DireccionPersona(QStringLiteral("123456785")), QString());
    // The role saved last is added to the earlier ones: the same row now has bRetenciones as well
    // as bCliente.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM mPersonas WHERE bRetenciones <> 0 AND bCliente <> 0")), 1);
    EXPECT_EQ(NombrePersona(QStringLiteral("999999999")), QString());
}

// A person saved again with the values it holds is not written again; any difference is.
TEST_F(BooksAccessTest, APersonSavedAgainAsItStandsIsNotWrittenAgain)
{
    // One second save to try against the stored person; `writes` tells whether it must cause
    // exactly one commit or none.
    struct Case {
        const char* name;
        QString nombre, direccion;
        int16_t rol;
        bool writes;
    };
    // The order matters, because roles are never taken away between cases. Role 3 is new only the
    // first time it appears, so another case that expects it to be missing would have to use a
    // different RUT or come earlier.
    const Case cases[] = {
        {"the same name, address and role", QStringLiteral("Cliente Uno"), QStringLiteral("Calle 1"), 4, false},
        {"the same without an address", QStringLiteral("Cliente Uno"), QString(), 4, false},
        {"the name in other letter case", QStringLiteral("CLIENTE UNO"), QString(), 4, true},
        {"another address", QStringLiteral("Cliente Uno"), QStringLiteral("Calle 2"), 4, true},
        {"a role not yet held", QStringLiteral("Cliente Uno"), QString(), 3, true},
        {"a withholding with an empty address", QStringLiteral("Cliente Uno"), QString(), 2, true},
    };
    // Every round first restores the name and address of the starting person, which undoes what
    // the previous case changed, though not the roles it added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            GrabaPersona(QStringLiteral("123456785"), QStringLiteral("Cliente Uno"), QStringLiteral("Calle 1"), 4));
        // Read after the restoring save, because that save may or may not commit, depending on the
        // case before. Only the difference counts, as the counter keeps running across saves.
        const auto antes = vt::db::statistics().commits;
        EXPECT_FALSE(GrabaPersona(QStringLiteral("123456785"), c.nombre, c.direccion, c.rol));
        EXPECT_EQ(vt::db::statistics().commits - antes, c.writes ? 1u : 0u);
        // Checks the stored result too. For "CLIENTE UNO" this shows that the comparison with the
        // stored name minds letter case, otherwise the old spelling would remain.
        EXPECT_EQ(NombrePersona(QStringLiteral("123456785")), c.nombre);
    }
}

// A dotted RUT finds the row stored under its cleaned form (a second save failed with 3022), and
// names come back exactly as given.
TEST_F(BooksAccessTest, PersonsUnderADottedRutAndHostileNames)
{
    // The dots and the dash are removed before the look-up, so "12.345.678-5" becomes "123456785".
    // The second save then updates that row instead of inserting another, and the query finds one
    // row with the name "Dos".
    EXPECT_FALSE(GrabaPersona(QStringLiteral("12.345.678-5"), QStringLiteral("Uno"), QString(), 3))
        << gMensaje.toStdString();
    EXPECT_FALSE(GrabaPersona(QStringLiteral("12.345.678-5"), QStringLiteral("Dos"), QString(), 4))
        << gMensaje.toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(Count(*), '/', Max(sRut), '/', Max(sNombre)) FROM mPersonas"))
                  .toString(),
              QStringLiteral("1/123456785/Dos"));
    // Cleaning "..-" leaves nothing, so the check for a missing RUT must apply to the cleaned
    // value and not to the text as typed.
    EXPECT_TRUE(GrabaPersona(QStringLiteral("..-"), QStringLiteral("X"), QString(), 3));
    EXPECT_EQ(gMensaje, QStringLiteral("Error : DEBE INGRESAR RUT "));

    // Values that break easily on the way to the database and back: both kinds of quotes, a
    // semicolon, the wildcards % and _, letters outside ASCII, an embedded null character and 300
    // characters of text. The null needs the explicit length 3, since fromLatin1 would otherwise
    // stop after "a".
    const QString names[] = {QStringLiteral("O'Hara \"Jr\""), QStringLiteral("a;b"),
                             QStringLiteral("100% _x"),       QStringLiteral("\u00d1u\u00f1oa"),
                             QString::fromLatin1("a\0b", 3),  QString(300, QLatin1Char('x'))};
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        // All the names go to the same RUT, so each save has to overwrite the previous name
        // completely.
        EXPECT_FALSE(GrabaPersona(QStringLiteral("111111111"), n, QString(), 3));
        EXPECT_EQ(NombrePersona(QStringLiteral("111111111")), n);
    }
}

TEST_F(BooksAccessTest, PersonsByRole)
{
    // The role is given as the name of its flag column. Role 1 sets bRemunerac only, so asking for
    // bProveedor stays False after the save, and a False answer shows no message box.
    EXPECT_FALSE(HayPersonasRol(QStringLiteral("bProveedor")));
    GrabaPersona(QStringLiteral("111111111"), QStringLiteral("Empleado"), QString(), 1);
    EXPECT_TRUE(HayPersonasRol(QStringLiteral("bRemunerac")));
    EXPECT_FALSE(HayPersonasRol(QStringLiteral("bProveedor")));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(BooksAccessTest, PreviousYearLookUps)
{
    // No previous year's file: both empty.
    GrabaPersona(QStringLiteral("111111111"), QStringLiteral("Este Año"), QString(), 3);
    // At this point no file for 2020 exists. The look-up treats that as "not found" and returns an
    // empty text.
    EXPECT_EQ(NombrePersonaAnterior(QStringLiteral("222222222")), QString());

    // The year before the working year 2021. The person is inserted there only, so that the two
    // registers hold different people.
    const QString antes = makeYear(2020);
    execFile(
        antes,
        {QStringLiteral(
            "INSERT INTO mPersonas (sRut, sNombre, sDireccion) VALUES ('222222222', 'Del Año Pasado', 'Av. Uno')")});
    // Neither look-up falls back on the other register: the plain one does not see last year's
    // person, and the "Anterior" ones do not see this year's.
    EXPECT_EQ(NombrePersona(QStringLiteral("222222222")), QString());
    EXPECT_EQ(NombrePersonaAnterior(QStringLiteral("222222222")), QStringLiteral("Del Año Pasado"));
    EXPECT_EQ(DireccionPersonaAnterior(QStringLiteral("222222222")), QStringLiteral("Av. Uno"));
    EXPECT_EQ(NombrePersonaAnterior(QStringLiteral("111111111")), QString());
}

TEST_F(BooksAccessTest, GeneratedPersonKeys)
{
    // First key of an empty register; a RUT that happens to hold digits does not count.
    GrabaPersona(QStringLiteral("123456785"), QStringLiteral("Con Rut"), QString(), 3);
    // The last seven characters of "123456785" are 3456785, which would push the series far ahead
    // if they were counted. Only keys that begin with R take part, so the series starts at 1.
    EXPECT_EQ(vt::books::nextGeneratedRut(), QStringLiteral("R0000001"));

    // After gaps the next key follows the highest one.
    for (const char* clave : {"R0000001", "R0000005", "R0000003"})
        GrabaPersona(QString::fromLatin1(clave), QStringLiteral("Sin Rut"), QString(), 1);
    // The highest key decides, not the one stored last (3), and the free numbers 2 and 4 are not
    // filled in: 5 gives 6.
    EXPECT_EQ(vt::books::nextGeneratedRut(), QStringLiteral("R0000006"));
    // Max works here on text. That gives the numeric maximum because the keys are padded with
    // zeros to seven digits, so the padding must be kept when a key is built.
    EXPECT_EQ(SqlMaxRutGenerado(),
              QStringLiteral("Select Max(right(sRut,7)) as cRut from mpersonas where sRut like 'R*'"));
}

TEST_F(BooksAccessTest, PersonsWindowBindingTakesOnlyItsOrderings)
{
    // The two rows are chosen so that each ordering puts a different one first: Alfa leads by
    // name, and Beta, with the lower RUT, leads by sRut.
    GrabaPersona(QStringLiteral("222222222"), QStringLiteral("Alfa"), QString(), 3);
    GrabaPersona(QStringLiteral("111111111"), QStringLiteral("Beta"), QString(), 4);
    vt::db::Recordset control;
    ASSERT_TRUE(EnlazaPersonas(control, QStringLiteral("sNombre")));
    EXPECT_EQ(control.value(QStringLiteral("sNombre")).toString(), QStringLiteral("Alfa"));
    ASSERT_TRUE(EnlazaPersonas(control, QStringLiteral("sRut")));
    EXPECT_EQ(control.value(QStringLiteral("sNombre")).toString(), QStringLiteral("Beta"));

    // An ordering outside the accepted ones is refused before it becomes part of a statement. The
    // recordset was open from the call before and must end closed, so that the window does not go
    // on showing old rows.
    EXPECT_FALSE(EnlazaPersonas(control, QStringLiteral("sNombre; DROP TABLE mPersonas")));
    EXPECT_FALSE(control.isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM mPersonas")), 2);
}

// --- references ---------------------------------------------------------------------------------

TEST_F(BooksAccessTest, ReferencesWithoutNumberGetGeneratedNumbersAndAreReusedByName)
{
    // The key and the number are outputs. An empty number on entry asks for a generated one, which
    // is then handed back in the same variable.
    int32_t clave = 0;
    QString numero;
    RegistraReferenciaExp(4, clave, numero, QStringLiteral("Importador Uno"), QString());
    EXPECT_EQ(numero, QStringLiteral("F000000000000001"));
    EXPECT_GT(clave, 0);
    // A generated number is internal: NumRefExpUsuario gives an empty text for it, while a number
    // typed by a user comes back as stored.
    EXPECT_EQ(NumRefExpUsuario(clave), QString());
    EXPECT_EQ(NombreReferenciaExp(clave), QStringLiteral("Importador Uno"));

    int32_t clave2 = 0;
    QString numero2;
    // A name not yet stored gets a row of its own and the next number, although the book is a
    // different one.
    RegistraReferenciaExp(3, clave2, numero2, QStringLiteral("Proveedor Exterior"), QString());
    EXPECT_EQ(numero2, QStringLiteral("F000000000000002"));

    // The same name again: the stored reference, no new row, the book's flag added.
    int32_t clave3 = 0;
    QString numero3;
    // The first reference was made for book 4, which sets bLibroVenta. Reusing it from book 3 adds
    // bLibroCompra, so both flags read -1 while the table still holds two rows.
    RegistraReferenciaExp(3, clave3, numero3, QStringLiteral("Importador Uno"), QString());
    EXPECT_EQ(clave3, clave);
    EXPECT_EQ(numero3, QStringLiteral("F000000000000001"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM ReferenciaExp")), 2);
    EXPECT_EQ(
        scalar(nol(),
               QStringLiteral("SELECT Cat(bLibroVenta, '/', bLibroCompra) FROM ReferenciaExp WHERE nlNumItem = ?"),
               {clave})
            .toString(),
        QStringLiteral("-1/-1"));
}

TEST_F(BooksAccessTest, ReferencesWithUserNumbers)
{
    EXPECT_FALSE(HayReferenciasExp());
    int32_t clave = 0;
    // The spaces around the number are dropped on saving, which is why the look-up below finds it
    // as "US-77".
    QString numero = QStringLiteral(" US-77 ");
    RegistraReferenciaExp(2, clave, numero, QStringLiteral("Payee"), QStringLiteral("Main St."));
    ASSERT_GT(clave, 0);
    EXPECT_TRUE(HayReferenciasExp());
    EXPECT_EQ(NumItemReferenciaExp(QStringLiteral("US-77")), clave);
    EXPECT_EQ(DireccionReferenciaExp(clave), QStringLiteral("Main St."));
    // User numbers that do not begin with "F" leave the generated series at its start.
    EXPECT_EQ(SiguienteNumRefExp(), QStringLiteral("F000000000000001"));
    // Nor does a user's number that only begins with "F": the generated ones go on after theirs.
    int32_t otra = 0;
    // A user's number that shares the first letter of the generated ones but is not followed by
    // digits, so it must not be taken for the highest of the series.
    QString conF = QStringLiteral("FX-9");
    RegistraReferenciaExp(3, otra, conF, QStringLiteral("Con F"), QString());
    QString generado;
    RegistraReferenciaExp(3, otra, generado, QStringLiteral("Generado"), QString());
    EXPECT_EQ(generado, QStringLiteral("F000000000000001"));
    // The assignment empties the variable and passes the same variable on as the output. Without
    // it, the number from the call before would go in as a user's number and no new one would be
    // generated.
    RegistraReferenciaExp(3, otra, generado = QString(), QStringLiteral("Generado 2"), QString());
    EXPECT_EQ(generado, QStringLiteral("F000000000000002"));
    EXPECT_GT(otra, 0);

    int32_t loaded = 0;
    // Takes the number as given and returns the key of the new row in its last argument.
    GrabaReferenciaExp(QStringLiteral("CN-1"), QStringLiteral("Cargado"), loaded);
    EXPECT_GT(loaded, clave);
    EXPECT_EQ(NumRefExpUsuario(loaded), QStringLiteral("CN-1"));

    // Withholdings pointing at the reference.
    EXPECT_FALSE(ReferenciaUsadaEnLibro(clave, 2));
    exec(nol(), QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nbTipo) VALUES (' ', 10, 1, 3)"));
    // The highest key belongs to the row just inserted, as it is the only one added by this test.
    const int32_t ret = scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM Retenciones")).toInt();
    // "RET" directs the link to the withholdings, so afterwards the reference counts as used in
    // book 2 and still not in book 3, which looks at other rows.
    EXPECT_TRUE(AsignaReferenciaExp(QStringLiteral("RET"), ret, clave));
    EXPECT_TRUE(ReferenciaUsadaEnLibro(clave, 2));
    EXPECT_FALSE(ReferenciaUsadaEnLibro(clave, 3));
    EXPECT_TRUE(boxes().isEmpty());
}

// --- monthly values store -----------------------------------------------------------------------

TEST_F(BooksAccessTest, MonthlyValuesZeroTrimAndRead)
{
    // Starts at a value that no call should return, so the 0 expected below proves that the read
    // sets its output even when there is no row.
    double v = -1;
    // Zero is represented by the absence of a row: writing it creates none, and reading a missing
    // value gives 0.
    GrabaValorMensual(3, 10, 1, QStringLiteral("UltimoDia"), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales")), 0);
    LeeValorMensual(3, 10, 1, QStringLiteral("UltimoDia"), v);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(TieneValorMensual(3, 10, 1, QStringLiteral("UltimoDia")));

    // The field name is trimmed on writing and on reading. Both writes therefore reach the same
    // row, the second replaces 15 with 16, and the read with a trailing space finds it.
    GrabaValorMensual(3, 10, 1, QStringLiteral(" UltimoDia "), 15);
    GrabaValorMensual(3, 10, 1, QStringLiteral("UltimoDia"), 16);
    LeeValorMensual(3, 10, 1, QStringLiteral("UltimoDia "), v);
    EXPECT_EQ(v, 16);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE sCampo = 'UltimoDia'")), 1);

    // Writing zero over an existing value deletes its row, so no rows with a zero amount pile up.
    GrabaValorMensual(3, 10, 1, QStringLiteral("UltimoDia"), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales")), 0);
}

TEST_F(BooksAccessTest, MonthlyValueOfEstablishmentZeroLeavesOtherEstablishments)
{
    // The arguments are book, month, establishment, field and value. The three amounts add up to 5
    // + 7 + 9 = 21 in three rows, and removing the 9 leaves 12 in two.
    GrabaValorMensual(4, 10, 1, QStringLiteral("ndNumDocFacCP"), 5);
    GrabaValorMensual(4, 10, 2, QStringLiteral("ndNumDocFacCP"), 7);

    // Establishment 0 is a value of its own: written beside the others, deleted alone.
    GrabaValorMensual(4, 10, 0, QStringLiteral("ndNumDocFacCP"), 9);
    EXPECT_EQ(
        scalar(nol(), QStringLiteral("SELECT Cat(Sum(ndValor), '/', Count(*)) FROM tbValoresMensuales")).toString(),
        QStringLiteral("21/3"));
    EXPECT_TRUE(TieneValorMensual(4, 10, 0, QStringLiteral("ndNumDocFacCP")));
    GrabaValorMensual(4, 10, 0, QStringLiteral("ndNumDocFacCP"), 0);
    EXPECT_EQ(
        scalar(nol(), QStringLiteral("SELECT Cat(Sum(ndValor), '/', Count(*)) FROM tbValoresMensuales")).toString(),
        QStringLiteral("12/2"));
    // The test for a value matches establishment 0 exactly, so the rows of 1 and 2 do not make it
    // True. Reading with 0, shown next, is wider.
    EXPECT_FALSE(TieneValorMensual(4, 10, 0, QStringLiteral("ndNumDocFacCP")));

    // Reading with 0 takes the first row of any establishment.
    double v = 0;
    LeeValorMensual(4, 10, 0, QStringLiteral("ndNumDocFacCP"), v);
    // No order among the rows is promised, so either remaining amount is accepted.
    EXPECT_TRUE(v == 5 || v == 7);
}

TEST_F(BooksAccessTest, MonthlyValueSumsAndWholeUnitTest)
{
    GrabaValorMensual(3, 10, 1, QStringLiteral("IPFACCOM"), 100);
    GrabaValorMensual(3, 10, 2, QStringLiteral("IPFACCOM"), 50);
    // Gives a document type to the row of establishment 2 only, so that the type filter and the
    // scope can be told apart in the sums.
    exec(nol(), QStringLiteral("UPDATE tbValoresMensuales SET nTipoDoc = 33 WHERE nlNumItemSuc = 2"));
    // Scope and document type of one sum, with the amount expected for establishment 1.
    struct Caso {
        int16_t alcance;
        int16_t tipoDoc;
        double esperado;
    };
    // Scope 1 adds only the given establishment, 100; scopes 0 and 2 add all of them, 150. Type 0
    // means no filter, while type 33 leaves the 50 of establishment 2. Scope 1 with type 33
    // matches no row and must give 0 and not a null.
    for (const Caso& c : {Caso{1, 0, 100}, Caso{0, 0, 150}, Caso{2, 0, 150}, Caso{0, 33, 50}, Caso{1, 33, 0}}) {
        double suma = -1;
        SumaValorMensual(c.alcance, 3, 10, 1, QStringLiteral("IPFACCOM"), suma, c.tipoDoc);
        EXPECT_EQ(suma, c.esperado) << "alcance " << c.alcance << " tipo " << c.tipoDoc;
    }

    // A value counts as present when it comes to at least one whole unit: 0.6 does and 0.3 does
    // not. A negative amount such as -5 does not count either.
    for (const auto& [valor, tiene] :
         {std::pair{0.3, false}, std::pair{1.0, true}, std::pair{-5.0, false}, std::pair{0.6, true}}) {
        GrabaValorMensual(40, 10, 1, QStringLiteral("NumFacturaSug"), valor);
        EXPECT_EQ(TieneValorMensual(40, 10, 1, QStringLiteral("NumFacturaSug")), tiene) << valor;
    }
    // Deleting trims the field name as well; the trailing space must not leave the row behind.
    BorraValorMensual(40, 10, 1, QStringLiteral("NumFacturaSug "));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE nbLibro = 40")), 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(BooksAccessTest, MonthlyValueFailureIsShown)
{
    // Dropping the table is a simple way to make every read of it fail, with error 3078 for a
    // table that cannot be found.
    exec(nol(), QStringLiteral("DROP TABLE tbValoresMensuales"));
    double v = 3;
    LeeValorMensual(3, 10, 1, QStringLiteral("UltimoDia"), v);
    // A failed read overwrites the 3 that the caller had, so an old value cannot pass for a stored
    // one.
    EXPECT_EQ(v, 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith(QStringLiteral("Error 3078: "))) << boxes().first().toStdString();
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

// --- books parameters and counts ----------------------------------------------------------------

TEST_F(BooksAccessTest, BooksParameters)
{
    // A parameter that was never saved reads as an empty text.
    EXPECT_EQ(LeeParametroLibros(QStringLiteral("Cierre_Mes")), QString());
    GrabaParametroLibros(QStringLiteral("Cierre_Mes"), QStringLiteral("3"), QStringLiteral("Mes de Cierre"));
    EXPECT_EQ(LeeParametroLibros(QStringLiteral("Cierre_Mes")), QStringLiteral("3"));
    // The second save under the same name updates the row, so the table keeps one row per
    // parameter and the reader has no choice to make.
    GrabaParametroLibros(QStringLiteral("Cierre_Mes"), QStringLiteral("4"), QStringLiteral("Mes de Cierre"));
    EXPECT_EQ(LeeParametroLibros(QStringLiteral("Cierre_Mes")), QStringLiteral("4"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Parametros WHERE sNombre = 'Cierre_Mes'")), 1);

    exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre) VALUES ('O''Brien-1', 'Cuenta')"));
    // The SQL literal above doubles the apostrophe, but the routine receives the plain value and
    // has to deal with the quote itself.
    EXPECT_GT(BuscaNumItem(QStringLiteral("O'Brien-1"), QStringLiteral("sNumero"), QStringLiteral("CuentasAbono")), 0);
    // A table name that is not a plain identifier gives 0, the same answer as a value that is not
    // found.
    EXPECT_EQ(BuscaNumItem(QStringLiteral("x"), QStringLiteral("sNumero"), QStringLiteral("CuentasAbono; --")), 0);
}

TEST_F(BooksAccessTest, RowsOfTheMonth)
{
    EXPECT_FALSE(HayRegistrosMes(QStringLiteral("Remuneraciones"), 1));
    // With 0 as the second argument the answer is True, even though the same question with 1 has
    // just found no rows.
    EXPECT_TRUE(HayRegistrosMes(QStringLiteral("Remuneraciones"), 0));

    exec(nol(),
         QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nbTipo) VALUES ('1', 10, 1, 30)"));
    // Both names look at the table Retenciones and differ by nbTipo: type 30 belongs to
    // RetencionesF29 and type 3 to RetencionesF50. Changing the type of the single row therefore
    // swaps the two answers.
    EXPECT_TRUE(HayRegistrosMes(QStringLiteral("RetencionesF29"), 1));
    EXPECT_FALSE(HayRegistrosMes(QStringLiteral("RetencionesF50"), 1));
    exec(nol(), QStringLiteral("UPDATE Retenciones SET nbTipo = 3"));
    EXPECT_FALSE(HayRegistrosMes(QStringLiteral("RetencionesF29"), 1));
    EXPECT_TRUE(HayRegistrosMes(QStringLiteral("RetencionesF50"), 1));
    // Another month or establishment does not count.
    gSesionLibros.nlNumItemSuc = 2;
    EXPECT_FALSE(HayRegistrosMes(QStringLiteral("RetencionesF50"), 1));
    // The establishment is passed here explicitly as 1, so the row is found although the session
    // has moved to establishment 2.
    EXPECT_TRUE(HayRegistrosSucursalMes(1, QStringLiteral("Retenciones"), 1));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(BooksAccessTest, RutUsedInBooksAndInTheNationalDocumentsLog)
{
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (sRut, nMesWrk, nlNumItemSuc) VALUES ('111111111', 10, 1)"));
    // The row is in the purchases, book 3. The spaces after the RUT are ignored, and the sales
    // book does not see it.
    EXPECT_TRUE(RutUsadoEnLibro(QStringLiteral("111111111  "), 3));
    EXPECT_FALSE(RutUsadoEnLibro(QStringLiteral("111111111"), 4));
    // Without a log no alias is opened.
    EXPECT_EQ(CuentaDocsNacLog(QStringLiteral("222222222")), 0);
    EXPECT_FALSE(gGestorBD->isOpen(QStringLiteral("detvtas")));

    const QString log = folder + QStringLiteral("/DVta2021.mdb");
    // Compared in lower case because file names on Windows do not depend on letter case.
    EXPECT_EQ(vt::books::nationalDocsLogPath().toLower(), log.toLower());
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(log, err));
    execFile(log, {QStringLiteral("CREATE TABLE DocsNacLog (sRUT TEXT(9))"),
                   QStringLiteral("INSERT INTO DocsNacLog (sRUT) VALUES ('222222222')"),
                   QStringLiteral("INSERT INTO DocsNacLog (sRUT) VALUES ('222222222')")});
    EXPECT_EQ(CuentaDocsNacLog(QStringLiteral("222222222 ")), 2);
    // No sales row has this RUT, so the True comes from the log alone. Only book 4 consults it;
    // book 3 answers False for the same RUT.
    EXPECT_TRUE(RutUsadoEnLibro(QStringLiteral("222222222"), 4));
    EXPECT_FALSE(RutUsadoEnLibro(QStringLiteral("222222222"), 3));
    // The count opens the log under an alias of its own and must close it again before returning.
    EXPECT_FALSE(gGestorBD->isOpen(QStringLiteral("detvtas")));
}

// --- report styles -----------------------------------------------------------------------------

TEST_F(BooksAccessTest, EachRoutineReportsAFailureInItsOwnStyle)
{
    for (const char* tabla : {"mPersonas", "ReferenciaExp", "Parametros", "CuentasAbono", "VentasFacturaNac"})
        exec(nol(), QStringLiteral("DROP TABLE ") + QString::fromLatin1(tabla));
    const QString log = folder + QStringLiteral("/DVta2021.mdb");
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(log, err));
    // The log holds the very RUT that the last case asks for. If RutUsadoEnLibro went on to the
    // log after its failed count, it would answer True and the case would fail.
    execFile(log, {QStringLiteral("CREATE TABLE DocsNacLog (sRUT TEXT(9))"),
                   QStringLiteral("INSERT INTO DocsNacLog (sRUT) VALUES ('111111111')")});

    // The three ways a failure is reported: a critical message box, only a text in gMensaje, or
    // only the error number in gNumErrBD, with no box, for the caller to handle.
    enum class Estilo { Mostrado, Silencioso, Transmitido };
    // Each call also checks the value its routine returns on failure, so a case covers both the
    // answer and the report.
    struct Caso {
        const char* rutina;
        std::function<void()> llamada;
        Estilo estilo;
    };
    // Declared before the list because its lambdas capture them by reference and run later, inside
    // the loop.
    int32_t clave = 0;
    QString numero;
    const std::vector<Caso> casos{
        {"GrabaPersona",
         [] { EXPECT_TRUE(GrabaPersona(QStringLiteral("111111111"), QStringLiteral("X"), QString(), 3)); },
         Estilo::Silencioso},
        {"HayPersonasRol", [] { EXPECT_FALSE(HayPersonasRol(QStringLiteral("bCliente"))); }, Estilo::Mostrado},
        {"NombrePersona", [] { EXPECT_EQ(NombrePersona(QStringLiteral("111111111")), QString()); },
         Estilo::Transmitido},
        {"RegistraReferenciaExp",
         [&] {
             // A given number is used so that the failure comes from looking up or saving the
             // reference and not from generating a number. The key must come back as 0.
             RegistraReferenciaExp(3, clave, numero = QStringLiteral("A-1"), QStringLiteral("X"), QString());
             EXPECT_EQ(clave, 0);
         },
         Estilo::Silencioso},
        {"GrabaReferenciaExp",
         [&] {
             GrabaReferenciaExp(QStringLiteral("A-1"), QStringLiteral("X"), clave);
             EXPECT_EQ(clave, 0);
         },
         Estilo::Mostrado},
        {"HayReferenciasExp", [] { EXPECT_FALSE(HayReferenciasExp()); }, Estilo::Mostrado},
        {"NumItemReferenciaExp", [] { EXPECT_EQ(NumItemReferenciaExp(QStringLiteral("A-1")), 0); },
         Estilo::Transmitido},
        {"LeeParametroLibros", [] { EXPECT_EQ(LeeParametroLibros(QStringLiteral("Cierre_Mes")), QString()); },
         Estilo::Mostrado},
        {"GrabaParametroLibros",
         [] {
             GrabaParametroLibros(QStringLiteral("Cierre_Mes"), QStringLiteral("3"), QStringLiteral("Mes de Cierre"));
         },
         Estilo::Mostrado},
        {"BuscaNumItem",
         [] {
             EXPECT_EQ(BuscaNumItem(QStringLiteral("1"), QStringLiteral("sNumero"), QStringLiteral("CuentasAbono")), 0);
         },
         Estilo::Transmitido},
        // A failed count answers False without looking at the national-documents log.
        {"RutUsadoEnLibro", [] { EXPECT_FALSE(RutUsadoEnLibro(QStringLiteral("111111111"), 4)); }, Estilo::Mostrado},
    };
    for (const Caso& c : casos) {
        // All three channels are cleared before each call. Otherwise the error left by the
        // previous routine could satisfy the check of the next one.
        install.messages().clear();
        gMensaje.clear();
        gNumErrBD = 0;
        c.llamada();
        const QString esperado = QStringLiteral("Error 3078: ");
        switch (c.estilo) {
        case Estilo::Mostrado:
            // An ASSERT, since first() on an empty list is not allowed. It leaves the whole test,
            // so the remaining cases do not run after such a failure.
            ASSERT_EQ(boxes().size(), 1) << c.rutina;
            EXPECT_TRUE(boxes().first().startsWith(esperado)) << c.rutina << ": " << boxes().first().toStdString();
            EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical) << c.rutina;
            break;
        case Estilo::Silencioso:
            EXPECT_TRUE(boxes().isEmpty()) << c.rutina;
            EXPECT_TRUE(gMensaje.startsWith(esperado)) << c.rutina << ": " << gMensaje.toStdString();
            break;
        case Estilo::Transmitido:
            // No box may appear, because the routine leaves it to its caller to show the error
            // that it finds in gNumErrBD.
            EXPECT_TRUE(boxes().isEmpty()) << c.rutina;
            EXPECT_EQ(gNumErrBD, 3078) << c.rutina;
            break;
        }
    }
}

} // namespace

// The national sales document store, its numbering and checks, and the sales amount columns,
// on a real books database of the current layout.

#include <functional>
#include <limits>

#include "books/sales/ColumnasVenta.h"
#include "books/sales/NumeracionVtaNac.h"
#include "books/sales/VentasNac.h"
#include "platform/db/Recordset.h"
#include "tests/books/sales/SalesFixture.h"

namespace {

using vt::test::SalesFixture;

// Supplies one filled record to the store tests. A new RegVtaNac has item 0, which makes the first
// gBARegVtaNac_Update add a row and set nlNumItem; later calls with that item edit the same row.
class NationalStoreTest : public SalesFixture {
protected:
    // Gives every gated or derived field a value of its own, so a test can tell which one reached
    // the store. The other taxes are 15 + 7 = 22 and the surcharges 12 + 5 = 17.
    RegVtaNac sample()
    {
        RegVtaNac r;
        r.nlNumItemSuc = 2;
        r.nMesWrk = 10;
        r.sRut = QStringLiteral("111111111");
        r.nbActiv = 1;
        r.nbTipoDoc = 0;
        r.dtFechaDoc = QDate(2021, 10, 5);
        // The blanks are deliberate: the reading test expects "125" back.
        r.nlNumDoctxt = QStringLiteral("  125 ");
        r.sCodDatoUsuario = QStringLiteral("AB");
        r.ndTotNeto = 1000;
        r.ndIVA = 190;
        r.ndImpto_c113 = 15;
        r.nd12Harina = 12;
        r.nd5Carne = 5;
        r.ndvariable752 = 7;
        r.DelGiro = 1;
        r.bINMUEBLE = true;
        r.bDocE = true;
        return r;
    }
};

TEST_F(NationalStoreTest, WriteAddsOnceThenEditsWithoutMovingTheRow)
{
    RegVtaNac r = sample();
    // The totals must be worked out before the write. This sets ndTotOtrosImpto to 15 + 7 = 22,
    // the figure checked after the read below.
    CalcularTotalesVtaNac(r);
    ASSERT_TRUE(gBARegVtaNac_Update(r)) << gMensaje.toStdString();
    ASSERT_GT(r.nlNumItem, 0);
    // Kept to show that the second write reuses the item instead of taking a new one.
    const int32_t item = r.nlNumItem;

    r.nlNumItemSuc = 7; // an edit never moves the document
    r.nMesWrk = 3;
    r.ndTotNeto = 2000;
    ASSERT_TRUE(gBARegVtaNac_Update(r));
    EXPECT_EQ(r.nlNumItem, item);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")).toInt(), 1);
    // Establishment 2 and month 10 survive the edit to 7 and 3, while the net amount moves to
    // 2000. True is stored as -1, the user code is padded to six characters, and the closing bar
    // makes that padding visible. nEstadoFact is 2 although sample() does not set it.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(nlNumItemSuc, '/', nMesWrk, '/', ndTotNeto, '/', nEstadoFact, "
                                           "'/', bDocE, '/', sCodDatoUsuario, '|') FROM VentasFacturaNac"))
                  .toString(),
              QStringLiteral("2/10/2000/2/-1/AB    |"));

    // Only the key is set, so what is checked below must come from the stored row.
    RegVtaNac back;
    back.nlNumItem = item;
    ASSERT_TRUE(gBARegVtaNac_Read(back));
    EXPECT_EQ(back.nlNumDoctxt, QStringLiteral("125")); // trimmed on reading
    EXPECT_EQ(back.dtFechaDoc, QDate(2021, 10, 5));
    EXPECT_EQ(back.ndTotNeto, 2000);
    EXPECT_EQ(back.ndTotOtrosImpto, 22);
    EXPECT_TRUE(back.bDocE);
}

// A missing item is not an error: the read returns true and hands back a cleared record. Callers
// have to look at the contents, not at the result, to tell that nothing was found.
TEST_F(NationalStoreTest, ReadingAMissingItemClearsTheRecordAndKeepsItsContext)
{
    RegVtaNac r = sample();
    r.nlNumItem = 999;
    // Three different nonzero values, so that a total wrongly cleared or swapped with another
    // would show.
    r.ndTotOtrosImpto = 33;
    r.ndTotRecargo = 44;
    r.ndOtroImpto = 55;
    ASSERT_TRUE(gBARegVtaNac_Read(r));
    // The cleared number is the text "0" and the cleared user code is six blanks, the width a
    // stored code has; neither is an empty string.
    EXPECT_EQ(r.nlNumDoctxt, QStringLiteral("0"));
    EXPECT_EQ(r.sCodDatoUsuario, QStringLiteral("      "));
    EXPECT_EQ(r.dtFechaDoc, fechaCero());
    EXPECT_TRUE(r.sRut.isEmpty());
    EXPECT_EQ(r.ndTotNeto, 0);
    EXPECT_EQ(r.ndvariable752, 0);
    EXPECT_EQ(r.DelGiro, 0);
    EXPECT_FALSE(r.bINMUEBLE || r.bDocE);
    // The establishment, month, activity and the three totals the entry keeps stay.
    EXPECT_EQ(r.nlNumItemSuc, 2);
    EXPECT_EQ(r.nMesWrk, 10);
    EXPECT_EQ(r.nbActiv, 1);
    EXPECT_EQ(r.ndTotOtrosImpto, 33);
    EXPECT_EQ(r.ndTotRecargo, 44);
    EXPECT_EQ(r.ndOtroImpto, 55);
}

// Each field has its own starting month, and the cases sit on both sides of it. DelGiro is read
// from April 2008, ndvariable752 from October 2014 and bINMUEBLE from January 2016. Before its
// month, a field in the target record is left as it was, not cleared.
TEST_F(NationalStoreTest, PeriodGatesOnReadingAndWriting)
{
    struct Caso {
        int anio, mes;
        double leido752;
        int leidoGiro;
        bool leidoInmueble;
        int guardadoGiro; // a record DelGiro of 2 as stored
    };
    // The record read into holds 99 / 3 / false before the read.
    const Caso casos[] = {
        {2008, 3, 99, 3, false, 2}, {2008, 4, 99, 1, false, 0}, {2009, 1, 99, 1, false, 0}, {2014, 9, 99, 1, false, 0},
        {2014, 10, 7, 1, false, 0}, {2015, 12, 7, 1, false, 0}, {2016, 1, 7, 1, true, 0},
    };
    // Rows from earlier cases may remain, so the queries below pick the row by its item.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        // The period has to be set before both the write and the read, because each of them
        // depends on it.
        setPeriod(c.anio, c.mes);
        RegVtaNac r = sample();
        ASSERT_TRUE(gBARegVtaNac_Update(r));
        RegVtaNac back;
        back.nlNumItem = r.nlNumItem;
        // These differ from the stored 7, 1 and true, so a field the read skips can be told from
        // one it fills.
        back.ndvariable752 = 99;
        back.DelGiro = 3;
        back.bINMUEBLE = false;
        ASSERT_TRUE(gBARegVtaNac_Read(back));
        EXPECT_EQ(back.ndvariable752, c.leido752);
        EXPECT_EQ(back.DelGiro, c.leidoGiro);
        EXPECT_EQ(back.bINMUEBLE, c.leidoInmueble);
        // 752 and the real-estate mark are written in every period.
        EXPECT_EQ(scalar(nol(),
                         QStringLiteral("SELECT Cat(ndvariable752, '/', bINMUEBLE) FROM VentasFacturaNac WHERE "
                                        "nlNumItem = ?"),
                         {r.nlNumItem})
                      .toString(),
                  QStringLiteral("7/-1"));
        // The record now carries its item, so this edits the row just added. A DelGiro of 2 is
        // stored as it is in March 2008 and as 0 from April 2008 on.
        r.DelGiro = 2;
        ASSERT_TRUE(gBARegVtaNac_Update(r));
        EXPECT_EQ(
            scalar(nol(), QStringLiteral("SELECT DelGiro FROM VentasFacturaNac WHERE nlNumItem = ?"), {r.nlNumItem})
                .toInt(),
            c.guardadoGiro);
    }
}

// The row is inserted directly, past the update routine, so that its stored total of 1000 can
// disagree with its parts. The read adds 12 + 5 and returns 17.
TEST_F(NationalStoreTest, ReadTakesTheSurchargeFromItsPartsNotTheStoredTotal)
{
    const qlonglong item = nacional({{QStringLiteral("nd12Harina"), 12},
                                     {QStringLiteral("nd5Carne"), 5},
                                     {QStringLiteral("ndTotRecargo"), 1000},
                                     {QStringLiteral("nlNumDocTxt"), QStringLiteral("8")}});
    RegVtaNac r;
    r.nlNumItem = static_cast<int32_t>(item);
    ASSERT_TRUE(gBARegVtaNac_Read(r));
    EXPECT_EQ(r.ndTotRecargo, 17);
}

// The total is net + VAT - withheld VAT - reduction + other taxes + surcharges, stored without its
// sign. First case: 1000 + 190 - 100 + 15 + 7 = 1112. Type 3 leaves the reduction out, giving
// 1212. Last case: 10 - 500 + 15 + 7 = -468, stored as 468.
TEST_F(NationalStoreTest, DocumentTotals)
{
    struct Caso {
        const char* nombre;
        int16_t tipo;
        double neto, iva, retenido, rebaja, otro;
        double total, rebajaGuardada, otros;
    };
    const Caso casos[] = {
        {"invoice less its reduction", 0, 1000, 190, 0, 100, 0, 1112, 100, 15},
        {"exempt invoice keeps its reduction out", 3, 1000, 190, 0, 100, 0, 1212, 100, 15},
        {"a reduction typed negative is stored positive", 0, 1000, 190, 0, -100, 0, 1112, 100, 15},
        {"withheld VAT and a further tax", 0, 1000, 190, 190, 0, 8, 1030, 0, 23},
        {"a negative sum is stored as its magnitude", 2, 10, 0, 0, 500, 0, 468, 500, 15},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RegVtaNac r;
        r.nbTipoDoc = c.tipo;
        r.ndTotNeto = c.neto;
        r.ndIVA = c.iva;
        r.ndIVARetenido = c.retenido;
        r.ndRebaja65 = c.rebaja;
        r.ndOtroImpto = c.otro;
        // With ndvariable752 this makes 10 + 5 = 15 of other taxes; the case with a further tax of
        // 8 reaches 23.
        r.ndImpto_c113 = 10;
        r.ndvariable752 = 5;
        r.ndBase_c522 = 1000; // bases never enter
        r.nd12Harina = 4;
        r.nd5Carne = 3;
        CalcularTotalesVtaNac(r);
        EXPECT_EQ(r.ndTotOtrosImpto, c.otros);
        EXPECT_EQ(r.ndTotRecargo, 7);
        // The reduction is rewritten in the record as a positive amount, so -100 typed in comes
        // back as 100.
        EXPECT_EQ(r.ndRebaja65, c.rebajaGuardada);
        EXPECT_EQ(r.ndTotDocumen, c.total);
    }
}

// A line is identified by document, account and amount type together: account 11 holds 100 under
// type 0 and 40 under type 1, and neither disturbs the other.
TEST_F(NationalStoreTest, AccountLines)
{
    // Builds a line of document 5 with quantity 1 and a unit price equal to the amount.
    auto line = [](int32_t cta, double tipo, double monto) {
        RegVtaNacDetalle d;
        d.nlNumItemDoc = 5;
        d.nlNumItemCta = cta;
        d.nbTipoMonto = tipo;
        d.ndTotalMonto = monto;
        d.ndCantidad = 1;
        d.ndPrecioUnitario = monto;
        d.sDescripcion = QStringLiteral("línea");
        return d;
    };
    // The total starts at -1, so a result of 0 shows that the routine wrote it even when there are
    // no lines.
    auto sum = [](int16_t tipo, int16_t filtro) {
        double t = -1;
        SumarMontoDetVtaNac(5, tipo, filtro, t);
        return t;
    };
    EXPECT_EQ(sum(0, 0), 0); // no lines
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(line(-1, 0, 300)));
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(line(12, 0, 200)));
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(line(11, 0, 100)));
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(line(11, 1, 40)));
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(line(13, 0, 0)));   // missing and 0: nothing
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(line(14, 0, -50))); // missing and negative: nothing
    // Filter 0 takes all the accounts of the type: 300 + 200 + 100 = 600. Filter -1 takes only
    // account -1, which is 300, and filter 1 takes the others, 200 + 100 = 300.
    EXPECT_EQ(sum(0, 0), 600);
    EXPECT_EQ(sum(0, -1), 300);
    EXPECT_EQ(sum(0, 1), 300);
    EXPECT_EQ(sum(1, 0), 40);

    // An existing line edits the amount only, goes negative when told, and is deleted at 0.
    RegVtaNacDetalle edit = line(12, 0, -20);
    // A changed description that must not reach the row; the stored text below is still the first
    // one.
    edit.sDescripcion = QStringLiteral("otra");
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(edit));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(ndTotalMonto, '/', sDescripcion) FROM DetFisNac WHERE "
                                           "nlNumItemCta = 12"))
                  .toString(),
              QStringLiteral("-20/línea"));
    // An amount of 0 deletes the type 0 line of account 11. Three lines remain: account -1 with
    // 300, account 12 with -20, and the type 1 line of account 11 with 40.
    ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(line(11, 0, 0)));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM DetFisNac")).toInt(), 3);

    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirDetVtaNac(5, 0, 1, rs));
    // Account 11 has lost its type 0 line, so account 12 is the only one left besides -1.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("nlNumItemCta")).toInt(), 12);
    // The same recordset is opened again without being closed first. The type 1 line is not among
    // the two rows.
    ASSERT_TRUE(AbrirDetVtaNac(5, 0, 0, rs));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("nlNumItemCta")).toInt(), -1); // sorted by account
    EXPECT_TRUE(boxes().isEmpty());
}

// Dropping a table makes the engine answer 3078, table not found. The routines must return false
// and put their own name ahead of that number in gMensaje. The detail table goes first, so the
// document table is still there while the line routines are tried.
TEST_F(NationalStoreTest, EngineFailuresGiveTheRoutineTextAndWriteNothing)
{
    exec(nol(), QStringLiteral("DROP TABLE DetFisNac"));
    RegVtaNacDetalle d;
    d.nlNumItemDoc = 1;
    d.ndTotalMonto = 10;
    EXPECT_FALSE(gBARegVtaNac_UpdateDetalle(d));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegVtaNac_UpdateDetalle :3078:")))
        << gMensaje.toStdString();
    // Counted before the next failing call. The box text starts with the engine's number, without
    // the routine name that gMensaje carries.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("3078:")));
    vt::db::Recordset rs;
    EXPECT_FALSE(AbrirDetVtaNac(1, 0, 0, rs));
    EXPECT_FALSE(rs.isOpen());

    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaNac"));
    RegVtaNac r;
    r.nlNumItem = 1;
    // Unlike a missing item, a missing table makes the read return false.
    EXPECT_FALSE(gBARegVtaNac_Read(r));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegVtaNac_Read :3078:"))) << gMensaje.toStdString();
    EXPECT_FALSE(gBARegVtaNac_Update(r));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegVtaNac_Update :3078:")));
}

TEST_F(NationalStoreTest, AWriteThatFailsMidRowLeavesNothing)
{
    // A unique index on the number makes the second add fail inside the engine.
    exec(nol(), QStringLiteral("CREATE UNIQUE INDEX Uno ON VentasFacturaNac (nlNumDocTxt)"));
    RegVtaNac r = sample();
    ASSERT_TRUE(gBARegVtaNac_Update(r));
    // Same number as the first record, so the index rejects it with 3022, duplicate value.
    RegVtaNac otro = sample();
    EXPECT_FALSE(gBARegVtaNac_Update(otro));
    // The item stays 0 after a failed add, so the record still counts as new and does not point at
    // a row that was not kept.
    EXPECT_EQ(otro.nlNumItem, 0);
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegVtaNac_Update :3022:"))) << gMensaje.toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")).toInt(), 1);
}

// --- numbering and checks ---------------------------------------------------------------------

class NationalNumberingTest : public SalesFixture {
protected:
    // Books one document for each number from desde to hasta, inclusive. The electronic flag e
    // goes straight into the column, so true has to be passed as -1.
    void numbers(int suc, int desde, int hasta, int tipo = 0, int e = 0)
    {
        for (int n = desde; n <= hasta; ++n)
            nacional({{QStringLiteral("nlNumItemSuc"), suc},
                      {QStringLiteral("nbTipoDoc"), tipo},
                      {QStringLiteral("bDocE"), e},
                      {QStringLiteral("nlNumDocTxt"), QString::number(n)}});
    }
    // Starting from -1 distinguishes a 0 written by the routine from a result left untouched.
    static double maxOf(int suc, int tipo, bool e)
    {
        double m = -1;
        MaxNumDocVtaNac(suc, static_cast<int16_t>(tipo), m, e);
        return m;
    }
};

// Establishment 1 reaches only 10 by itself but gets 25, the highest of the company. Establishment
// 3 gets 0, not 25. The electronic 40 and the 60 of type 1 do not leak into the paper numbers of
// type 0.
TEST_F(NationalNumberingTest, HighestNumberFallsBackToTheCompany)
{
    numbers(1, 1, 10);
    numbers(2, 1, 25);
    numbers(1, 1, 40, 0, -1); // electronic, numbered apart
    numbers(1, 1, 60, 1);     // debit notes, numbered apart
    // A number that is not made of digits takes no part and breaks nothing.
    nacional({{QStringLiteral("nlNumItemSuc"), 1}, {QStringLiteral("nlNumDocTxt"), QStringLiteral("F-900")}});
    // Starts with digits on purpose: it must not be taken as 12.
    nacional({{QStringLiteral("nlNumItemSuc"), 3}, {QStringLiteral("nlNumDocTxt"), QStringLiteral("12a")}});
    struct Caso {
        int suc, tipo;
        bool e;
        double esperado;
    };
    const Caso casos[] = {
        {1, 0, false, 25},                   // its own 10 is booked: the company's highest
        {2, 0, false, 25}, {3, 0, false, 0}, // nothing numeric of its own, and no "0" booked
        {1, 0, true, 40},  {2, 0, true, 0},  {1, 1, false, 60}, {2, 2, false, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(maxOf(c.suc, c.tipo, c.e), c.esperado) << c.suc << "/" << c.tipo << "/" << c.e;
    // The two numbers with letters must not have raised an engine error along the way.
    EXPECT_EQ(gNumErrBD, 0);
}

TEST_F(NationalNumberingTest, PreviousYearNumbers)
{
    // A marker text: if the missing file produced any message, it would be overwritten.
    gMensaje = QStringLiteral("antes");
    double m = -1;
    MaxNumDocVtaNacAnterior(1, 0, m, false); // no 2020 file: 0, silently
    EXPECT_EQ(m, 0);
    EXPECT_EQ(gMensaje, QStringLiteral("antes"));

    const QString y2020 = makeYear(2020);
    execFile(y2020, {QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nbTipoDoc, bDocE, nlNumDocTxt) "
                                    "VALUES (1, 0, 0, '77')")});
    // The same call now finds the 2020 file and returns its 77, with no other preparation than the
    // file being there.
    MaxNumDocVtaNacAnterior(1, 0, m, false);
    EXPECT_EQ(m, 77);
    EXPECT_TRUE(boxes().isEmpty());
}

// A failure also gives 0, the same as having no numbers, so only gNumErrBD and gMensaje tell the
// two apart. The message here has no routine name, unlike those of the store.
TEST_F(NationalNumberingTest, NumberFailureGoesToTheMessage)
{
    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaNac"));
    EXPECT_EQ(maxOf(1, 0, false), 0);
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error 3078:"))) << gMensaje.toStdString();
    EXPECT_NE(gNumErrBD, 0);
}

TEST_F(NationalNumberingTest, DuplicatesAndMonthRows)
{
    nacional({{QStringLiteral("nlNumItemSuc"), 2},
              {QStringLiteral("nMesWrk"), 3},
              {QStringLiteral("nlNumDocTxt"), QStringLiteral("15")},
              {QStringLiteral("DelGiro"), 1}});
    nacional({{QStringLiteral("nbTipoDoc"), 5},
              {QStringLiteral("sRut"), QStringLiteral("111111111")},
              {QStringLiteral("nlNumDocTxt"), QStringLiteral("9")}});
    nacional({{QStringLiteral("nlNumDocTxt"), QStringLiteral("A-7")}});
    struct Caso {
        int anio, mes, tipo;
        const char* numero;
        bool e;
        const char* rut;
        int giro;
        bool existe;
    };
    const Caso casos[] = {
        {2021, 10, 0, " 15 ", false, "", 1, true},       // other month and establishment, trimmed
        {2021, 10, 0, "15", false, "", 3, true},         // 3 ignores the mark
        {2021, 10, 0, "15", false, "", 0, false},        // the mark differs
        {2008, 3, 0, "15", false, "", 0, true},          // before April 2008 the mark never restricts
        {2021, 10, 1, "15", false, "", 3, false},        // another type
        {2021, 10, 0, "15", true, "", 3, false},         // another electronic flag
        {2021, 10, 5, "9", false, "111111111", 0, true}, // purchase invoice: same RUT
        {2021, 10, 5, "9", false, "222222222", 0, false},
        {2021, 10, 0, "a-7", false, "", 0, true}, // letters compare without case
    };
    for (const Caso& c : casos) {
        // The period decides whether the DelGiro mark counts, so it is set anew for each case.
        setPeriod(c.anio, c.mes);
        EXPECT_EQ(ExisteDocVtaNac(static_cast<int16_t>(c.tipo), QString::fromLatin1(c.numero), c.e,
                                  QString::fromLatin1(c.rut), static_cast<uint8_t>(c.giro)),
                  c.existe)
            << c.tipo << " " << c.numero << " " << c.giro << " " << c.anio;
    }

    // Back to a period in which the mark restricts: the row holds 1, so asking for 1 finds it and
    // asking for 0 does not.
    setPeriod(2021, 10);
    EXPECT_TRUE(ExisteVtaNacTipoMes(2, 3, 1, 0, 1, false));
    EXPECT_FALSE(ExisteVtaNacTipoMes(2, 3, 1, 0, 0, false));
    EXPECT_EQ(ContarVtaNacTipoMes(2, 3, 1, 0, 1, false, false), 1);
    // Only the last flag changes, and it is enough to leave the row out of the count.
    EXPECT_EQ(ContarVtaNacTipoMes(2, 3, 1, 0, 1, false, true), 0);
    // In February 2008 the mark is ignored, so asking for 0 finds the row that holds 1.
    setPeriod(2008, 2);
    EXPECT_TRUE(ExisteVtaNacTipoMes(2, 3, 1, 0, 0, false));
    EXPECT_EQ(ContarVtaNacTipoMes(2, 3, 1, 0, 0, false, false), 1);
}

TEST_F(NationalNumberingTest, PurchaseInvoicesWithheldAndAmountCodes)
{
    gSesionLibros.nMes = 10;
    nacional(
        {{QStringLiteral("nbTipoDoc"), 5}, {QStringLiteral("ndIVA"), 190}, {QStringLiteral("ndIVARetenido"), 190}});
    // An invoice at another establishment, there to be found by the query for any establishment
    // below.
    nacional({{QStringLiteral("nbTipoDoc"), 0}, {QStringLiteral("nlNumItemSuc"), 4}});
    EXPECT_TRUE(ExistenVtaFacCompraRetIva(1, 10, 0, 0, 0, 0, QStringLiteral("0")));
    EXPECT_FALSE(ExistenVtaFacCompraRetIva(1, 10, 0, 0, 0, 0, QStringLiteral("1")));
    EXPECT_FALSE(ExistenVtaFacCompraRetIva(1, 9, 0, 0, 0, 0, QStringLiteral("0")));
    // The last argument is text that must be numeric. Anything else returns false with the type
    // mismatch message, so false alone does not mean that there are no documents.
    EXPECT_FALSE(ExistenVtaFacCompraRetIva(1, 10, 0, 0, 0, 0, QStringLiteral("x")));
    EXPECT_EQ(gMensaje, QStringLiteral("Error 13:No coinciden los tipos"));

    EXPECT_FALSE(ExistenVtaNacTipoCodigo(1, 20)); // no exempt invoice
    EXPECT_TRUE(ExistenVtaNacTipoCodigo(1, 80));
    EXPECT_TRUE(ExistenVtaNacTipoCodigo(99, 41)); // any establishment, any type
    // ExistenVtaNacTipoCodigo has no month argument and takes it from the session; no document is
    // booked in month 9.
    gSesionLibros.nMes = 9;
    EXPECT_FALSE(ExistenVtaNacTipoCodigo(1, 41));
}

// Code 0 accepts the document, 2 means the number is already booked and 1 goes with the oversized
// withheld VAT. Code 1 wins over 2: number 31 is booked, yet with 500 withheld it gives 1.
TEST_F(NationalNumberingTest, LoadedDocumentCheck)
{
    // The store keeps only the text number; the loading classes keep both.
    nacional({{QStringLiteral("nlNumDocTxt"), QStringLiteral("31")}});
    nacional({{QStringLiteral("nlNumDocTxt"), QStringLiteral("32")}, {QStringLiteral("nlNumDoc"), 32}});
    struct Caso {
        const char* numero;
        double neto, retenido;
        int codigo;
    };
    const Caso casos[] = {
        {"31", 100, 0, 2}, {" 32", 100, 0, 2}, {"33", 100, 0, 0}, {"31", 100, 500, 1}, {"33", 100, 500, 1},
    };
    for (const Caso& c : casos) {
        RegVtaNac r;
        r.nlNumDoctxt = QString::fromLatin1(c.numero);
        r.ndTotNeto = c.neto;
        r.ndIVA = 19;
        r.ndImpto_c113 = 1;
        r.ndvariable752 = 50; // left out of the loaded total
        r.ndIVARetenido = c.retenido;
        r.ndRebaja65 = -10;
        int32_t codigo = -1;
        // The routine returns true only together with code 0.
        EXPECT_EQ(ValidarDocVtaNacCarga(r, codigo), c.codigo == 0) << c.numero;
        EXPECT_EQ(codigo, c.codigo) << c.numero;
        // The total is left in the record even when the document is refused, and it keeps its
        // sign: 100 + 19 + 1 - 10 = 110, or -390 with 500 withheld. CalcularTotalesVtaNac would
        // store a magnitude instead.
        EXPECT_EQ(r.ndTotDocumen, c.neto + 19 + 1 - 10 - c.retenido);
    }
}

// --- amount columns ---------------------------------------------------------------------------

TEST_F(SalesFixture, AmountColumnsOfAnEstablishment)
{
    // The blanks around the text must be gone once the column is loaded.
    exec(*def, QStringLiteral("UPDATE DescVenta SET cDescDespliegue = '  Neto  ' WHERE nCodMonto = 10"));
    // Everything is disabled first, so that only the three codes enabled next can show as enabled.
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 0 WHERE nlNumItemSuc = 1"));
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto IN (10, "
                              "48, 49)"));
    // Leftover text in a slot, which the load has to clear.
    gColumnasVenta[16].descripcion = QStringLiteral("resto");
    CargarColumnasVenta(1);
    EXPECT_EQ(gColumnasVenta[1].descripcion, QStringLiteral("Neto"));
    EXPECT_EQ(gColumnasVenta[1].habilitado, 1);
    EXPECT_EQ(gColumnasVenta[10].habilitado, 1);
    EXPECT_EQ(gColumnasVenta[15].habilitado, 1);
    EXPECT_TRUE(gColumnasVenta[16].descripcion.isEmpty());
    // Codes 48 and 49 are no other tax of 41 to 47; a value other than 1 is not enabled.
    EXPECT_FALSE(ExistenImptosVtaHabilitados(1, 10, QString()));
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 2 WHERE nlNumItemSuc = 1 AND nCodMonto = 41"));
    EXPECT_FALSE(ExistenImptosVtaHabilitados(1, 10, QString()));
    // 47 is the last code of the range, so this also checks that the upper end is included.
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 47"));
    EXPECT_TRUE(ExistenImptosVtaHabilitados(1, 10, QString()));

    // Another establishment without rows replaces every slot, accounts flags included.
    gColumnasVenta[3].cuentas = 1;
    // The load resets cuentas to -1 as well, wiping the 1 just set in slot 3.
    CargarColumnasVenta(5);
    for (const ColumnaVenta& c : gColumnasVenta) {
        EXPECT_TRUE(c.descripcion.isEmpty());
        EXPECT_EQ(c.habilitado, 0);
        EXPECT_EQ(c.cuentas, -1);
    }
    // A code without a column gives -1, so the result has to be checked before it is used as an
    // index.
    EXPECT_EQ(IndiceColumnaVenta(30), -1);
    EXPECT_EQ(IndiceColumnaVenta(53), -1);
    EXPECT_TRUE(boxes().isEmpty());
}

// A NaN was stored as 0 and an infinity or a date beyond the years 100 to 9999 kept; each is now
// refused with the store's message, and the widest values the books hold come back exactly.
TEST_F(NationalStoreTest, HostileAmountsAndDatesStoredExactlyOrRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double v : {nan, inf, -inf}) {
        SCOPED_TRACE(v);
        RegVtaNac r = sample();
        r.ndTotNeto = v;
        EXPECT_FALSE(gBARegVtaNac_Update(r));
        EXPECT_TRUE(gMensaje.contains(QStringLiteral("Desbordamiento"))) << gMensaje.toStdString();
    }
    // The day after the last accepted date, and a date before year 1. Both are valid for QDate, so
    // it is their range that gets them refused, not a null date.
    for (const QDate& d : {QDate(10000, 1, 1), QDate(-1, 12, 31)}) {
        RegVtaNac r = sample();
        r.dtFechaDoc = d;
        EXPECT_FALSE(gBARegVtaNac_Update(r));
        EXPECT_TRUE(gMensaje.contains(QStringLiteral("Desbordamiento"))) << gMensaje.toStdString();
    }
    // None of the five refused records may leave a row behind.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")).toInt(), 0);
    // The first value is one past the 32-bit integer range. The second is 2^53, up to which a
    // double holds every whole number exactly. The others are fifteen nines and a negative
    // fraction.
    for (double v : {2147483648.0, 9007199254740992.0, 999999999999999.0, -12.5}) {
        SCOPED_TRACE(v);
        RegVtaNac r = sample();
        r.ndTotNeto = v;
        r.dtFechaDoc = QDate(9999, 12, 31);
        ASSERT_TRUE(gBARegVtaNac_Update(r)) << gMensaje.toStdString();
        RegVtaNac back;
        back.nlNumItem = r.nlNumItem;
        ASSERT_TRUE(gBARegVtaNac_Read(back));
        // An exact comparison, with no tolerance: any rounding on the way in or out must fail
        // here.
        EXPECT_EQ(back.ndTotNeto, v);
        EXPECT_EQ(back.dtFechaDoc, QDate(9999, 12, 31));
    }
}

} // namespace

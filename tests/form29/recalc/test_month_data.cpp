// The month queries on the books database, the month sales work table and its credit-note row,
// and the work tables the Form 29 database of a year carries.

#include "tests/form29/recalc/RecalcFixture.h"

#include "books/sales/WithheldSales.h"
#include "form29/F29Schema.h"
#include "form29/recalc/MonthQueries.h"
#include "form29/recalc/SalesData.h"
#include "session/Routines.h"

using vt::test::RecalcTaxpayer;

namespace {

// Every row goes to establishment 2, so the queries' answers on these sales don't hang on one main
// establishment. The bound values follow the column list one for one. In nula, -1 marks a void
// document and 0 a live one.
void sale(RecalcTaxpayer& t, int month, int tipo, int nula, double neto, double iva, double retenido, double par,
          double tot)
{
    t.booksExec("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, bNula, ndTotNeto, ndIVA, "
                "ndIVARetenido, ndIVARetPar, ndIVARetTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {2, month, tipo, nula, neto, iva, retenido, par, tot});
}

} // namespace

// The fixture's month is 3, and the queries read the month from gSesionLibros. The cases build up
// on the same tables: rows that must not count are added first and checked, then rows that do, so
// the order of the inserts matters.
TEST(MonthQueries, AnswerForTheBooksMonthAcrossEstablishments)
{
    RecalcTaxpayer t(3, 2021);
    t.books();
    // A plain "no" must leave gMensaje as it was; only then can a caller tell it from a failure,
    // which writes its text there.
    gMensaje = "antes";
    EXPECT_FALSE(ExistenComprasMes());
    EXPECT_EQ(gMensaje, "antes");
    t.booksExec("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, bNula) VALUES (5, 3, 0)");
    // Month 13 guards the comparison at nMes = 1 below: a match on the leading digit alone would
    // answer true for it.
    t.booksExec("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, bNula) VALUES (1, 13, 0)");
    EXPECT_TRUE(ExistenComprasMes());
    gSesionLibros.nMes = 1;
    EXPECT_FALSE(ExistenComprasMes());
    // Back to March before the sales, which are stored under months 3 and 4.
    gSesionLibros.nMes = 3;

    // Void documents and wholly withheld VAT never count; an invoice (type 0) with withheld VAT
    // is no note.
    sale(t, 3, 5, -1, 900, 171, 0, 0, 0);
    // All 95 of VAT is withheld here, so this live note adds nothing to the sum, just as the void
    // one with net 900 does not.
    sale(t, 3, 5, 0, 500, 95, 95, 0, 95);
    sale(t, 3, 0, 0, 100, 19, 19, 19, 0);
    EXPECT_FALSE(ExistenVentasConIVANoRetenido());
    EXPECT_EQ(SumaNetoVentasDoc5(), 0);
    EXPECT_FALSE(ExistenVentasConRetencion());

    // Without withholding the note counts. The next one has 10 of its 57 withheld and still counts
    // with its whole net, so 1000 + 300 = 1300; the 7000 of April stays out.
    sale(t, 3, 5, 0, 1000, 190, 0, 0, 0);
    sale(t, 3, 5, 0, 300, 57, 10, 10, 0);
    sale(t, 4, 5, 0, 7000, 1330, 0, 0, 0);
    EXPECT_TRUE(ExistenVentasConIVANoRetenido());
    EXPECT_EQ(SumaNetoVentasDoc5(), 1300);

    // The type-5 notes with withheld VAT above have not made this query true. It takes a type-2
    // row, and the void copy shows that bNula is looked at too.
    sale(t, 3, 2, -1, 10, 2, 2, 0, 2);
    EXPECT_FALSE(ExistenVentasConRetencion());
    sale(t, 3, 2, 0, 10, 2, 2, 0, 2);
    EXPECT_TRUE(ExistenVentasConRetencion());
}

// The bool queries answer false both for "none" and for a failure. The difference shows in
// gNumErrBD and gMensaje, or in the empty optional that purchasesInMonth returns.
TEST(MonthQueries, FailuresLeaveTheErrorTextAndAnswerNothing)
{
    RecalcTaxpayer t(3, 2021);
    // No books database open under "Nol".
    EXPECT_FALSE(ExistenComprasMes());
    EXPECT_FALSE(vt::f29::purchasesInMonth().has_value());
    EXPECT_EQ(gNumErrBD, vt::db::jet::NotOpen);
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error 3420: "))) << gMensaje.toStdString();

    // A type-5 document whose net is empty: the sum cannot be converted.
    t.books();
    // Cleared so that the text checked next can come only from the failing sum.
    gMensaje.clear();
    // ndTotNeto is left out and so stays empty, while ndIVARetenido = 0 keeps the row among those
    // that are summed.
    t.booksExec(
        "INSERT INTO VentasFacturaNac (nMesWrk, nbTipoDoc, bNula, ndIVA, ndIVARetenido) VALUES (3, 5, 0, 1, 0)");
    EXPECT_EQ(SumaNetoVentasDoc5(), 0);
    EXPECT_EQ(gMensaje, QStringLiteral("Error 94: Uso no válido de Null"));
    // Neither failure opens a message box; the text is left for the caller to show.
    EXPECT_TRUE(t.messages().calls().empty());
}

TEST(SalesData, AConceptIsItsFirstRowAndAbsenceAddsNothing)
{
    RecalcTaxpayer t(7, 2021);
    t.salesConcept("VTAEXP", {{"MONTOTAFE", 100}});
    // The second row would give 999, or 1099 if rows were added up; the reader must stop at the
    // first.
    t.salesConcept("VTAEXP", {{"MONTOTAFE", 999}});
    vt::db::Error err;
    auto rs = vt::f29::readConcept("VTAEXP", vt::f29::MissingTable::Fails, err);
    ASSERT_TRUE(rs.has_value());
    EXPECT_EQ(rs->value("MONTOTAFE").toDouble(), 100);
    // MissingTable::Fails concerns the table alone. With the table there and no row for the
    // concept, the result is empty and err stays clear.
    EXPECT_FALSE(vt::f29::readConcept("VTAINT", vt::f29::MissingTable::Fails, err).has_value());
    EXPECT_TRUE(err.ok());
    // An amount an older row left empty reads as 0.
    t.salesConcept("VTARET", {{"MONTOTAFE", 5}});
    auto retencion = vt::f29::readConcept("VTARET", vt::f29::MissingTable::Fails, err);
    ASSERT_TRUE(retencion.has_value());
    EXPECT_EQ(retencion->value("MONTOTAFE"), QVariant(5.0));
    EXPECT_EQ(retencion->value("MONPARTAR"), QVariant(0.0));

    // The table name carries the month in two digits, 7 giving VTADATA_07. Once it is gone the two
    // modes part: Absent reports nothing, Fails sets TableNotFound.
    t.exec("DROP TABLE VTADATA_07");
    EXPECT_FALSE(vt::f29::readConcept("VTAEXP", vt::f29::MissingTable::Absent, err).has_value());
    EXPECT_TRUE(err.ok());
    EXPECT_FALSE(vt::f29::readConcept("VTAEXP", vt::f29::MissingTable::Fails, err).has_value());
    EXPECT_EQ(err.number, vt::db::jet::TableNotFound);
}

TEST(SalesData, CreditNoteRowIsAddedThenUpdated)
{
    RecalcTaxpayer t(12, 2021);
    // The net is worked back from the VAT at 19 %: 190 / 0.19 = 1000, and 100 / 0.19 = 526.3,
    // stored as 526. The first case inserts the row and the later ones update it, so the count
    // stays 1; the last sets it back to zeros.
    struct Case {
        double count, vat, net;
    } cases[] = {{2, 190, 1000}, {1, 100, 526}, {3, 95, 500}, {0, 0, 0}};
    for (const Case& c : cases) {
        double count = c.count, vat = c.vat;
        EXPECT_TRUE(GrabaNotasCreditoVTANCV(count, vat));
        EXPECT_EQ(t.scalar("SELECT count(*) FROM VTADATA_12 WHERE CONCEPTO = 'VTANCV'").toInt(), 1);
        EXPECT_EQ(t.scalar("SELECT DOCTOTAFE FROM VTADATA_12").toDouble(), c.count);
        EXPECT_EQ(t.scalar("SELECT MONTOTAFE FROM VTADATA_12").toDouble(), c.net) << c.vat;
        EXPECT_EQ(t.scalar("SELECT IRETOTAFE FROM VTADATA_12").toDouble(), c.vat);
        // The row is whole: the amounts the credit notes do not give are 0.
        EXPECT_EQ(t.scalar("SELECT Cat(MONPARTAR, '/', INRTOTMIN, '/', DOCPARNOA) FROM VTADATA_12").toString(),
                  "0/0/0");
    }

    // A write that fails is told with the database's text, and nothing changes.
    t.exec("CREATE TRIGGER no_update BEFORE UPDATE ON VTADATA_12 BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
    double count = 9, vat = 190;
    EXPECT_FALSE(GrabaNotasCreditoVTANCV(count, vat));
    ASSERT_EQ(t.messages().boxTexts().size(), 1);
    EXPECT_TRUE(t.messages().boxTexts().front().contains("bloqueada"));
    EXPECT_EQ(t.scalar("SELECT DOCTOTAFE FROM VTADATA_12").toDouble(), 0);
}

TEST(SalesData, OpeningAddsTheMissingWorkTablesToAnOlderDatabase)
{
    RecalcTaxpayer t(3, 2021);
    auto& db = vt::f29::f29Database();
    // First and last months are sampled, since each work table exists once per month.
    for (const char* name : {"VTADATA_01", "VTADATA_12", "SINPPM_05", "TOLMAR_03", "AJUSTES_12"})
        EXPECT_TRUE(db.tableExists(name)) << name;
    vt::db::Error err;
    const auto ventas = db.columns("VTADATA_04", err);
    ASSERT_EQ(ventas.size(), 33u);
    EXPECT_EQ(ventas[0].type, vt::db::JetType::Text);
    EXPECT_EQ(ventas[0].size, 9);
    EXPECT_EQ(db.columns("TOLMAR_04", err).size(), 64u);
    EXPECT_TRUE(db.columnExists("TOLMAR_04", "Tidu04M_MonB"));

    t.exec("DROP TABLE VTADATA_09");
    t.exec("DROP TABLE AJUSTES_02");
    // This row must outlive the call below: ensureF29Tables creates what is missing and must not
    // rebuild a table that already holds data.
    t.insert("VTADATA_03", {{"CONCEPTO", "VTAEXP"}});
    vt::f29::ensureF29Tables();
    EXPECT_TRUE(db.tableExists("VTADATA_09"));
    EXPECT_TRUE(db.tableExists("AJUSTES_02"));
    EXPECT_EQ(t.scalar("SELECT count(*) FROM VTADATA_03").toInt(), 1);
}

// The purchase document store: what a document row holds after an add or an edit, by period.

#include <functional>
#include <limits>

#include "books/purchases/ComprasStore.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/support/StatementHoldSweep.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Saves purchase documents as RegCom records, reads them back with gBARegCom_Read and looks at the
// stored row through column(). The working period given to setPeriod decides which later columns
// and taxes take part, so it is set before saving. Totals are worked out on saving but are not
// filled in by a read. gBARegCom_Update and gBARegCom_Read answer false on failure, with the
// reason in the global gMensaje. Detail lines are kept by separate calls and need no document row
// here.
class PurchasesStore : public PurchasesFixture {};

TEST_F(PurchasesStore, RoundTripsADocumentAndDerivesItsTotals)
{
    // A period late enough for the later columns set below, such as ARECIBO and bINMUEBLE, to be
    // written.
    setPeriod(2021, 10);
    // The read takes sRazonSocial from this person, through the supplier's sRut.
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Proveedor Uno')"));
    RegCom doc = invoice(QStringLiteral("4711"));
    doc.ndExenOtros = 50;
    doc.ndImpto_c28 = 10;
    doc.nd12Harina = 3;
    doc.nd4Carne = 4;
    doc.ndIvaRetPar = 20;
    doc.bDocE = true;
    doc.bINMUEBLE = true;
    doc.ARECIBO = 1;
    doc.sCodDatoUsuario = QStringLiteral("AB");
    doc.ndIvairreTipoGastos = 3;
    const int32_t item = store(doc);
    ASSERT_GT(item, 0);

    EXPECT_EQ(column(item, QStringLiteral("ndTotNeto")).toDouble(), 1000);
    EXPECT_EQ(column(item, QStringLiteral("ndTotExento")).toDouble(), 50);
    EXPECT_EQ(column(item, QStringLiteral("ndTotOtrosImpto")).toDouble(), 10);
    // Flour 3 plus meat 4.
    EXPECT_EQ(column(item, QStringLiteral("ndTotAnticipos")).toDouble(), 7);
    EXPECT_EQ(column(item, QStringLiteral("ndTotIvaRetenido")).toDouble(), 20);
    EXPECT_EQ(column(item, QStringLiteral("bDocE")).toInt(), -1);
    // The code is stored padded with blanks to six characters.
    EXPECT_EQ(column(item, QStringLiteral("sCodDatoUsuario")).toString(), QStringLiteral("AB    "));

    RegCom back;
    // The item number is the only thing the read is given; all the rest must come from the books.
    back.nlNumItem = item;
    ASSERT_TRUE(gBARegCom_Read(back)) << gMensaje.toStdString();
    EXPECT_EQ(back.sRazonSocial, QStringLiteral("Proveedor Uno"));
    EXPECT_EQ(back.nlNumDocTXT, QStringLiteral("4711"));
    EXPECT_EQ(back.dtFechaDoc, QDate(2021, 10, 5));
    EXPECT_EQ(back.ndNetoGastos, 1000);
    EXPECT_EQ(back.ndIvaGastos, 190);
    EXPECT_EQ(back.ndExenOtros, 50);
    EXPECT_TRUE(back.bDocE);
    EXPECT_TRUE(back.bINMUEBLE);
    EXPECT_FALSE(back.bDocSuper);
    EXPECT_EQ(back.ARECIBO, 1);
    EXPECT_EQ(back.ndIvairreTipoGastos, 3);
    EXPECT_EQ(back.ndTotNeto, 0) << "totals are left for the caller to derive";
    CalcularTotalesDocCompra(back);
    EXPECT_EQ(back.ndTotNeto, 1000);
    // 1237 in all: net, exempt, VAT, other taxes and advances, less the VAT withheld.
    EXPECT_EQ(back.ndTotDocumen, 1000 + 50 + 190 + 10 + 7 - 20);
}

TEST_F(PurchasesStore, AnEditNeverMovesTheDocumentAndZeroesTheLegacyColumns)
{
    const int32_t item = store(invoice());
    // Month 3 differs from the 4 sent below, so the check can tell a month that was kept from one
    // that was written. The 9s give the edit something to clear.
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET nMesWrk = 3, ndL13C28 = 9, ndL25C42 = 9 WHERE nlNumItem = ?"),
         {item});
    RegCom doc = invoice(QStringLiteral("200"));
    doc.nlNumItem = item;
    doc.nMesWrk = 4;
    doc.nlNumItemSuc = 2;
    doc.nbTipoCompra = 31;
    EXPECT_EQ(store(doc), item);
    // Month, establishment and purchase type stay as stored although the record sent others; the
    // document number is changed.
    EXPECT_EQ(column(item, QStringLiteral("nMesWrk")).toInt(), 3);
    EXPECT_EQ(column(item, QStringLiteral("nlNumItemSuc")).toInt(), 1);
    EXPECT_EQ(column(item, QStringLiteral("nbTipoCompra")).toInt(), 30);
    EXPECT_EQ(column(item, QStringLiteral("nlNumDocTXT")).toString(), QStringLiteral("200"));
    // column() puts its text into the query, so an expression works too; here one sum covers both
    // columns.
    EXPECT_EQ(column(item, QStringLiteral("ndL13C28 + ndL25C42")).toDouble(), 0);

    doc.nlNumItem = item + 40; // deleted meanwhile: added again under a new number
    const int32_t again = store(doc);
    EXPECT_NE(again, item + 40);
    EXPECT_GT(again, item);
}

// Which later columns an edit writes, by working period; the others keep what the row holds.
TEST_F(PurchasesStore, PeriodColumnsAreWrittenOnlyFromTheirPeriod)
{
    struct Case {
        int year, month;
        bool base742, arecibo, v753, super, inmueble, bienRaiz;
    };
    // June and July 2014 lie on either side of the start of ARECIBO, September and October on
    // either side of codes 753 and 754. The last three flags are checked well before and well
    // after their start, not at the edge itself.
    const Case cases[] = {
        {2014, 6, true, false, false, false, false, false}, {2014, 7, true, true, false, false, false, false},
        {2014, 9, true, true, false, false, false, false},  {2014, 10, true, true, true, false, false, false},
        {2017, 8, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        setPeriod(c.year, c.month);
        const int32_t item = store(invoice());
        // Sets known values straight in the row. They differ from those the edit sends, so a
        // column that is skipped can be told from one that is written.
        exec(nol(),
             QStringLiteral("UPDATE FacturaCompras SET ndBase742 = 5, ARECIBO = 0, ndvariable753 = 5, "
                            "ndvariable754 = 5, bDocSuper = 0, bINMUEBLE = 0, bBienRaiz = 0, "
                            "ndIvairreTipoGastos = 0 WHERE nlNumItem = ?"),
             {item});
        RegCom doc = invoice();
        doc.nlNumItem = item;
        doc.ndbase742 = 1;
        doc.ARECIBO = 1;
        doc.ndvariable753 = 1;
        doc.ndvariable754 = 1;
        doc.bDocSuper = doc.bINMUEBLE = doc.bBienRaiz = true;
        doc.ndIvairreTipoGastos = 2;
        store(doc);
        // Compares "was it written" with the expected flag: 1 is the value sent, 5 the value held
        // before.
        EXPECT_EQ(column(item, QStringLiteral("ndBase742")).toDouble() == 1, c.base742);
        EXPECT_EQ(column(item, QStringLiteral("ARECIBO")).toInt() == 1, c.arecibo);
        EXPECT_EQ(column(item, QStringLiteral("ndvariable753")).toDouble() == 1, c.v753);
        EXPECT_EQ(column(item, QStringLiteral("ndvariable754")).toDouble() == 1, c.v753);
        EXPECT_EQ(column(item, QStringLiteral("bDocSuper")).toInt() == -1, c.super);
        EXPECT_EQ(column(item, QStringLiteral("bINMUEBLE")).toInt() == -1, c.inmueble);
        EXPECT_EQ(column(item, QStringLiteral("bBienRaiz")).toInt() == -1, c.bienRaiz);
        EXPECT_EQ(column(item, QStringLiteral("ndIvairreTipoGastos")).toInt() == 2, c.bienRaiz);
    }
}

TEST_F(PurchasesStore, OtherTaxesTotalCountsCode753FromOctober2014)
{
    struct Case {
        int year, month;
        double total;
    };
    // 10 + 20 + 30 + 40 + 1 = 101 counts in both periods, and the 100 of code 753 joins from
    // October 2014, giving 201. The 5 of c576, the 7 of c33 and the 9 of code 754 stay out.
    for (const Case& c : {Case{2021, 1, 201}, Case{2014, 9, 101}}) {
        SCOPED_TRACE(c.year);
        setPeriod(c.year, c.month);
        RegCom doc = invoice();
        doc.ndImpto_c28 = 10;
        doc.ndImpto_c575 = 20;
        doc.ndImpto_c576 = 5;
        doc.ndImpto_c574 = 30;
        doc.ndImpto_c33 = 7;
        doc.ndImpto_c127 = 40;
        doc.ndImpto_c544 = 1;
        doc.ndvariable753 = 100;
        doc.ndvariable754 = 9;
        const int32_t item = store(doc);
        EXPECT_EQ(column(item, QStringLiteral("ndTotOtrosImpto")).toDouble(), c.total);
    }
}

TEST_F(PurchasesStore, WithheldVatOfAnOpeningInvoiceIsAllTotal)
{
    struct Case {
        int16_t tipo;
        double retTot, retPar, totRet;
        double wantTot, wantPar, wantTotRet;
    };
    // For type 9 the 190 given as total withheld is moved to ndIvaRetTot. For type 0 the 190 is
    // ignored and the total is worked out again from its parts: 50 + 30 = 80.
    const Case cases[] = {{9, 0, 0, 190, 190, 0, 190}, {0, 50, 30, 190, 50, 30, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        RegCom doc = invoice();
        doc.nbTipoDoc = c.tipo;
        doc.ndIvaRetTot = c.retTot;
        doc.ndIvaRetPar = c.retPar;
        doc.ndTotIvaRetenido = c.totRet;
        const int32_t item = store(doc);
        EXPECT_EQ(column(item, QStringLiteral("ndIvaRetTot")).toDouble(), c.wantTot);
        EXPECT_EQ(column(item, QStringLiteral("ndIvaRetPar")).toDouble(), c.wantPar);
        EXPECT_EQ(column(item, QStringLiteral("ndTotIvaRetenido")).toDouble(), c.wantTotRet);
    }
}

TEST_F(PurchasesStore, ReadingAGoneDocumentClearsItsAmountsAndKeepsItsHeader)
{
    RegCom doc = invoice(QStringLiteral("77"));
    doc.nlNumItem = 999;
    doc.bDocE = true;
    // True even though no row 999 exists, so a caller cannot take the answer as proof that the
    // document is there.
    ASSERT_TRUE(gBARegCom_Read(doc));
    EXPECT_EQ(doc.ndNetoGastos, 0);
    EXPECT_EQ(doc.ndIVA, 0);
    EXPECT_FALSE(doc.bDocE);
    // The fields that were typed to identify the document survive; amounts and marks do not.
    EXPECT_EQ(doc.nlNumDocTXT, QStringLiteral("77"));
    EXPECT_EQ(doc.sRut, QStringLiteral("111111111"));
}

TEST_F(PurchasesStore, NullCodeFiguresReadAsZeroAndANullAmountFailsTheRead)
{
    const int32_t item = store(invoice());
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET ndBase744 = NULL WHERE nlNumItem = ?"), {item});
    RegCom doc;
    doc.nlNumItem = item;
    // An old value in the record: the Null must overwrite it with 0, not leave 12 standing.
    doc.ndbase744 = 12;
    ASSERT_TRUE(gBARegCom_Read(doc)) << gMensaje.toStdString();
    EXPECT_EQ(doc.ndbase744, 0);

    // An amount column is treated differently from a code figure: Null here makes the whole read
    // fail.
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET ndNetoOtros = NULL WHERE nlNumItem = ?"), {item});
    EXPECT_FALSE(gBARegCom_Read(doc));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegCom_Read :"))) << gMensaje.toStdString();
}

// The supplier's name another program's hold kept from being read fails the read: an empty name
// would be saved with the document over the person's.
TEST_F(PurchasesStore, ANameThatCouldNotBeReadFailsTheRead)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Proveedor Uno')"));
    const int32_t item = store(invoice());
    // The wait for a held table is cut to one millisecond, so the read gives up at once instead of
    // slowing the test.
    exec(nol(), QStringLiteral("PRAGMA busy_timeout = 1"));
    RegCom doc;
    doc.nlNumItem = item;
    {
        // Picks the statement by its text, so the document row itself can still be read and just
        // the name lookup meets the hold.
        vt::test::StatementHold hold(
            nol(), [](int, std::string_view sql) { return sql.find("FROM mPersonas") != std::string_view::npos; });
        EXPECT_FALSE(gBARegCom_Read(doc));
        // Without this, a failure with some other cause would pass for the one being tested. The
        // hold ends with the block, and the same read then succeeds.
        ASSERT_TRUE(hold.held());
    }
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegCom_Read :"))) << gMensaje.toStdString();
    EXPECT_TRUE(gBARegCom_Read(doc)) << gMensaje.toStdString();
    EXPECT_EQ(doc.sRazonSocial, QStringLiteral("Proveedor Uno"));
}

TEST_F(PurchasesStore, AFailedWriteReportsThroughTheLastErrorText)
{
    exec(nol(), QStringLiteral("DROP TABLE FacturaCompras"));
    RegCom doc = invoice();
    EXPECT_FALSE(gBARegCom_Update(doc));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegCom_Update :"))) << gMensaje.toStdString();
    // A failed add must not leave a number in the record, or the next save would take it for an
    // existing document.
    EXPECT_EQ(doc.nlNumItem, 0);
}

// One line per key; 0 deletes, a negative amount replaces but never adds.
TEST_F(PurchasesStore, DetailLinesOnePerKeyNeverZero)
{
    struct Step {
        double monto;
        const char* lines;
    };
    // -5 with no line adds nothing; 12 adds the line and a second 12 leaves it single; -5 then
    // replaces the 12; 0 removes the line and a second 0 finds nothing to do.
    const Step steps[] = {
        {-5, ""}, {12, "-1/0/3=12"}, {12, "-1/0/3=12"}, {-5, "-1/0/3=-5"}, {0, ""}, {0, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.monto);
        // In order: document, account, amount type, kind and amount, which lines() shows as
        // -1/0/3=amount.
        RegComDetalle line{7, -1, 0, 3, s.monto};
        gBARegCom_UpdateDetalle(line);
        EXPECT_EQ(lines(7).join(QLatin1Char(' ')), QString::fromLatin1(s.lines));
    }
    exec(nol(), QStringLiteral("DROP TABLE FacCompraDetalle"));
    RegComDetalle line{7, -1, 0, 3, 1};
    gBARegCom_UpdateDetalle(line);
    // The call's result is not looked at here; the failure is known from gMensaje.
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegCom_UpdateDetalle :")));
}

TEST_F(PurchasesStore, DeletingDetailLinesByAmountType)
{
    // One net and one exempt line, alike in everything but the amount type.
    for (uint8_t tipo : {0, 1}) {
        RegComDetalle line{5, -1, tipo, 1, 10};
        gBARegCom_UpdateDetalle(line);
    }
    EliminarDetCompra(5, 0);
    EXPECT_EQ(lines(5), QStringList{QStringLiteral("-1/1/1=10")});
    // The line left is of amount type 1, so 9 does not select by type: it removes whatever the
    // document still has.
    EliminarDetCompra(5, 9);
    EXPECT_TRUE(lines(5).isEmpty());
}

} // namespace
// Amounts and dates the books cannot hold are refused with the store's message, never stored
// changed; the widest values they can hold come back exactly.
TEST_F(PurchasesStore, HostileAmountsAndDatesStoredExactlyOrRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // No number column can hold these; the store answers with overflow, error 6, before anything
    // is written.
    for (double v : {nan, inf, -inf}) {
        SCOPED_TRACE(v);
        RegCom doc = invoice();
        doc.ndNetoOtros = v;
        EXPECT_FALSE(gBARegCom_Update(doc));
        EXPECT_EQ(gMensaje, QStringLiteral("Error gBARegCom_Update :6:Desbordamiento"));
    }
    // Dates run from year 100 to year 9999, so 99 and 10000 lie just outside on either side.
    for (const QDate& d : {QDate(10000, 1, 1), QDate(-1, 12, 31), QDate(99, 12, 31)}) {
        SCOPED_TRACE(d.toString().toStdString());
        RegCom doc = invoice();
        doc.dtFechaDoc = d;
        EXPECT_FALSE(gBARegCom_Update(doc));
        EXPECT_EQ(gMensaje, QStringLiteral("Error gBARegCom_Update :6:Desbordamiento"));
    }
    // Counted before the good values are saved, so any row found would come from one of the
    // refused saves.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 0);
    // One past the 32-bit range, 2 to the power of 53, fifteen nines, and a negative with a
    // fraction. Passing through a narrower type or a rounded text would change at least one of
    // them.
    for (double v : {2147483648.0, 9007199254740992.0, 999999999999999.0, -12.5}) {
        SCOPED_TRACE(v);
        RegCom doc = invoice();
        doc.ndNetoOtros = v;
        doc.dtFechaDoc = QDate(9999, 12, 31);
        ASSERT_TRUE(gBARegCom_Update(doc)) << gMensaje.toStdString();
        // Read into a new record, so the values compared come from the books and not from the one
        // just saved.
        RegCom back;
        back.nlNumItem = doc.nlNumItem;
        ASSERT_TRUE(gBARegCom_Read(back));
        EXPECT_EQ(back.ndNetoOtros, v);
        EXPECT_EQ(back.dtFechaDoc, QDate(9999, 12, 31));
    }
}

} // namespace vt::test

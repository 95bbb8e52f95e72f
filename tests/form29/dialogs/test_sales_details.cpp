// The sales concept detail dialogs: the rules of their loads, warnings and checks as tables, their
// stores and write-backs on a real month, and the dialogs opened by F2 on the debit page and
// driven as a user would; the month's sales reload gives what the windows give.

#include "form29/dialogs/SalesDetailDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/recalc/CodeDetails.h"
#include "form29/recalc/SalesDetails.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "tests/form29/dialogs/DialogFixture.h"

#include <QGroupBox>

using vt::test::click;
using vt::test::DialogMonth;
using vt::test::typeInto;
namespace f29 = vt::f29;

namespace {

// Fixture for a month's sales tests. The tax rate global is set to 19 once the base has built the
// month, and the expected taxes below rest on it, such as 190 on 1000.
struct SalesMonth : DialogMonth {
    SalesMonth(int month, int year) : DialogMonth(month, year) { gTasaIvaF29 = 19; }
    // A national sales document of the working month in the books.
    void sale(int tipo, double neto, double iva, double retenido, double retPar, double retTotal)
    {
        // Values are bound in column order, with the month taken from gMesTrabajo. bNula and
        // delGiro stay at 0, so a test varies only the document type and the amounts.
        booksExec("INSERT INTO VentasFacturaNac (nMesWrk, nbTipoDoc, bNula, delGiro, ndTotNeto, ndIVA, ndIVARetenido, "
                  "ndIVARetPar, ndIVARetTotal) VALUES (?, ?, 0, 0, ?, ?, ?, ?, ?)",
                  {gMesTrabajo, tipo, neto, iva, retenido, retPar, retTotal});
    }
    // The column and table names are spliced into the text because SQL placeholders can stand for
    // values only. A null result converts to 0, so a test that cares whether the row exists must
    // ask rows() as well.
    double row(const char* concepto, const char* column)
    {
        return scalar(
                   QStringLiteral("SELECT %1 FROM %2 WHERE CONCEPTO = ?").arg(QLatin1String(column), table("VTADATA")),
                   {QString::fromLatin1(concepto)})
            .toDouble();
    }
    // Tells a row that was replaced from one that was added again: after repeated stores of one
    // concept the count must still be 1.
    int rows(const char* concepto)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CONCEPTO = ?").arg(table("VTADATA")),
                      {QString::fromLatin1(concepto)})
            .toInt();
    }
};

// Names the month record fields for both halves of the invoices grid. The plain pair takes the
// first half's documents and tax, the _NG pair those of the non-business half, which is stored
// under the concept VTAFAC_NG.
f29::ConceptMembers invoices()
{
    f29::ConceptMembers m;
    m.cConcepto = QStringLiteral("VTAFAC");
    m.cDescripcion = QStringLiteral("Detalle de Ventas con Facturas");
    m.cCampoCantidadDoc = QStringLiteral("ndc503");
    m.cCampoImpuesto = QStringLiteral("ndc502");
    m.cCampoCantidadDoc_NG = QStringLiteral("ndc716");
    m.cCampoImpuesto_NG = QStringLiteral("ndc717");
    return m;
}

} // namespace

// The grid is 24 cells in runs of four, each run ordered AFE, NOA, TAR, MIN. Cells 0 to 3 are
// amounts, 4 to 7 documents and 8 to 11 tax; 12 to 23 repeat this for the non-business half. So
// cell 5 is the NOA document count and cell 22 the non-business TAR tax.
TEST(SalesConceptRules, LoadShowsCountsOnlyBesideAPositiveAmount)
{
    SalesMonth t(3, 2021);
    t.salesConcept("VTACRE", {{"MONTOTNOA", 0},
                              {"DOCTOTNOA", 7},
                              {"MONTOTAFE", -500},
                              {"DOCTOTAFE", 2},
                              {"MONTOTMIN", 80},
                              {"DOCTOTMIN", 1},
                              {"IRETOTMIN", 15}});
    f29::ConceptMembers m;
    m.cConcepto = QStringLiteral("VTACRE");
    const f29::Dbx40Cells c = f29::xTVDbx40(m);
    EXPECT_EQ(c[5], 0);    // NOA: 7 documents beside no amount
    EXPECT_EQ(c[0], -500); // AFE amount as stored
    // The AFE row holds 2 documents, but its amount is -500, so the count loads as 0 while the
    // negative amount itself is kept.
    EXPECT_EQ(c[4], 0);
    EXPECT_EQ(c[7], 1);
    EXPECT_EQ(c[11], 15);
    // A missing invoices row does not keep the non-business row from loading.
    t.salesConcept("VTAFAC_NG", {{"MONTOTTAR", 300}, {"DOCTOTTAR", 3}, {"IRETOTTAR", 57}});
    const f29::Dbx40Cells fac = f29::xTVDbx40(invoices());
    // Cell 14 is 12 + 2, the TAR amount of the second half; its documents and tax follow four and
    // eight cells later.
    EXPECT_EQ(fac[14], 300);
    EXPECT_EQ(fac[18], 3);
    EXPECT_EQ(fac[22], 57);
}

TEST(SalesConceptRules, VatWarningAndAutomaticTax)
{
    // The expected tax is rounded, not cut: 19% of 12345 is 2345.55, so 2346 is accepted and 2345
    // warns, with no tolerance of one peso. Cell 20 repeats the case in the non-business half.
    struct Case {
        double amount, tax;
        int cell;
        bool warns;
    } cases[] = {{12345, 2345, 8, true}, {12345, 2346, 8, false}, {12345, 2345, 20, true}};
    for (const Case& k : cases) {
        f29::Dbx40Cells c{};
        // A tax cell lies eight places after its amount in both halves: 8 goes with 0, and 20 with
        // 12.
        c[size_t(k.cell - 8)] = k.amount;
        c[size_t(k.cell)] = k.tax;
        const QString w = f29::dbx40VatWarning(c, k.cell, 19);
        EXPECT_EQ(!w.isEmpty(), k.warns) << k.tax;
        if (k.warns) {
            // One text serves cells 8 and 20, since both are the AFE class of their half.
            EXPECT_EQ(w, QStringLiteral("ADVERTENCIA : Para el Tipo de Actividad 'Afecta a PPM (Art 84 letra a, LIR)', "
                                        "el monto del IVA es distinto al 19% aplicado sobre el monto neto."));
        }
    }
    // Codes 110 and 709 have the tax worked out from the amount, 10000 giving 1900, while 503
    // leaves it alone. In the last row the typed 0 equals the remembered 0, so nothing is
    // proposed.
    struct Tax {
        int code;
        double typed;
        double tax; // -1: untouched
    } taxes[] = {{110, 10000, 1900}, {709, 10000, 1900}, {503, 10000, -1}, {110, 0, -1}};
    for (const Tax& k : taxes) {
        f29::Dbx40Cells c{};
        // Holds the amount last seen in each of the eight amount cells, four per half. It must
        // outlive a call, because the next call compares with it to decide whether the amount
        // changed.
        std::array<double, 8> anterior{};
        c[1] = k.typed;
        // A marker no proposed tax could equal here, so an untouched cell can be told from one set
        // to 0.
        c[9] = -1;
        f29::dbx40AutoTax(k.code, 1, c, anterior, 19);
        EXPECT_EQ(c[9], k.tax) << k.code;
        // Leaving the same amount again keeps a tax typed by hand.
        c[9] = 5;
        // The amount is still the one remembered by the first call, so the tax is not worked out
        // again and the 5 survives. Without that memory, merely passing through the amount field
        // would overwrite a manual tax.
        f29::dbx40AutoTax(k.code, 1, c, anterior, 19);
        EXPECT_EQ(c[9], 5) << k.code;
    }
}

TEST(SalesConceptRules, AcceptanceChecks)
{
    // In order: a mining amount without documents; documents without tax; a sound first half
    // beside a second-half NOA amount without documents; a lone negative tax, which passes; and a
    // complete AFE entry. The third shows that a correct first half does not hide an error in the
    // second.
    struct Case {
        std::vector<std::pair<int, double>> cells;
        const char* message; // start of it; null passes
    } cases[] = {
        {{{3, 100}}, "Si el monto es mayor que cero para actividades mineras"},
        {{{4, 1}, {5, 1}, {6, 1}, {7, 1}}, "Si el número de documentos es mayor que cero, entonces el impuesto total"},
        {{{4, 1}, {0, 100}, {8, 19}, {13, 50}}, "Si el monto es mayor que cero para actividades no afectas a PPM"},
        {{{8, -5}}, nullptr},
        {{{4, 2}, {0, 100}, {8, 19}}, nullptr},
    };
    for (const Case& k : cases) {
        // Each case starts from a zeroed grid, so only the cells it lists can trigger a message.
        f29::Dbx40Cells c{};
        for (const auto& [i, v] : k.cells)
            c[size_t(i)] = v;
        const QString m = f29::dbx40Check(c);
        if (k.message) {
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(k.message))) << m.toStdString();
        } else {
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        }
    }
}

// What the books show as withheld is taken off the month record, while the concept's own row keeps
// the figures as typed. The entry mode decides whether the document count is reduced too.
TEST(SalesConceptStore, WriteBackByConceptAndEntryMode)
{
    SalesMonth t(3, 2021);
    // Two credit notes withheld in full, one partly (VAT 30 withheld in part).
    t.sale(2, 100, 19, 19, 0, 19);
    t.sale(2, 100, 19, 19, 0, 19);
    t.sale(2, 200, 38, 30, 30, 0);
    f29::ConceptMembers m;
    m.cConcepto = QStringLiteral("VTACRE");
    m.cCampoCantidadDoc = QStringLiteral("ndc509");
    m.cCampoImpuesto = QStringLiteral("ndc510");
    f29::Dbx40Cells c{};
    c[0] = 1000;
    c[4] = 5;
    c[8] = 190;
    // The part-withheld VAT of 30 comes off the tax in both modes: 190 - 30 = 160. In mode 0 the
    // two notes withheld in full also come off the count, 5 - 2 = 3; mode 1 keeps 5. With a tax of
    // 30 nothing is left, and the count drops to 0 with it.
    struct Case {
        int16_t mode;
        double tax, c509, c510;
    } cases[] = {{0, 190, 3, 160}, {1, 190, 5, 160}, {0, 30, 0, 0}};
    for (const Case& k : cases) {
        gSesionLibros.nTipoIngreso = k.mode;
        c[8] = k.tax;
        vt::db::Error err;
        ASSERT_TRUE(f29::xGrDbx40(m, c, err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc509"), k.c509) << k.mode << " " << k.tax;
        EXPECT_EQ(t.num("ndc510"), k.c510);
    }
    // Three stores leave one row, so a store replaces the concept's earlier row. It holds the 5
    // documents typed, not the reduced 3 or 0 sent to the month record.
    EXPECT_EQ(t.rows("VTACRE"), 1);
    EXPECT_EQ(t.row("VTACRE", "DOCTOTAFE"), 5);

    // Electronic vouchers go to the store, not to the month record.
    t.set({{"ndc503", 9}});
    m.cConcepto = QStringLiteral("VCPME");
    m.cCampoCantidadDoc = QStringLiteral("ndc503");
    // The last case above left 30 in this cell, so the tax is put back before the grid is used
    // again.
    c[8] = 190;
    vt::db::Error err;
    ASSERT_TRUE(f29::xGrDbx40(m, c, err));
    // Count and tax arrive as typed, 5 and 190, without the reduction made for credit notes. The 9
    // placed in ndc503 beforehand must survive, although the members name that field for the
    // count.
    EXPECT_EQ(t.storeValue("758").toDouble(), 5);
    EXPECT_EQ(t.storeValue("759").toDouble(), 190);
    EXPECT_EQ(t.num("ndc503"), 9);
}

TEST(SalesConceptStore, NonBusinessPartFromApril2008)
{
    // The same grid is stored in the months on either side of the change, so any difference comes
    // from the date alone.
    for (int mes : {3, 4}) {
        SalesMonth t(mes, 2008);
        gCodigoF29 = 716;
        f29::Dbx40Cells c{};
        // Both halves carry a consistent AFE entry, 19% of 1000 being 190 and 19% of 500 being 95,
        // so the March result cannot be put down to bad figures.
        c[0] = 1000, c[4] = 2, c[8] = 190;
        c[12] = 500, c[16] = 1, c[20] = 95;
        vt::db::Error err;
        ASSERT_TRUE(f29::xGrDbx40(invoices(), c, err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc503"), 2);
        EXPECT_EQ(t.num("ndc502"), 190);
        // In March the second half is dropped: no VTAFAC_NG row and 0 in its tax field, though the
        // store itself succeeds. The first half is written in both months.
        EXPECT_EQ(t.rows("VTAFAC_NG"), mes == 4 ? 1 : 0) << mes;
        EXPECT_EQ(t.num("ndc717"), mes == 4 ? 95 : 0) << mes;
    }
}

TEST(WithheldSalesRules, RowZeroFromTheSalesBook)
{
    f29::WithheldBookFigures f;
    f.Dn = 100, f.Cn = 30, f.Fn = 1000, f.Fk = 4, f.Dv = 19, f.Cv = 5, f.Fr = 190;
    f.Dpn = 10, f.Dpk = 1, f.Cpk = 2, f.Pn = 50, f.Pk = 7;
    f29::Dbx46Cells c{};
    f29::fillWithheldRow0(c, f, false);
    // The notes are netted into the invoices: 1000 + 100 - 30 = 1070 for the amount and 190 + 19 -
    // 5 = 204 for the tax. The count stays at the invoices' 4, as notes are not added to it here.
    EXPECT_EQ(c[f29::VtaMonT][0], 1070);
    EXPECT_EQ(c[f29::DocT][0], 4);
    EXPECT_EQ(c[f29::ImpRetT][0], 204);
    EXPECT_EQ(c[f29::VtaMonP][0], 60);
    EXPECT_EQ(c[f29::DocP][0], 3); // the notes' count, before the type-5 count
    // The flag swaps one count for the other and does not add them: 7 takes the place of 1 + 2 =
    // 3.
    f29::fillWithheldRow0(c, f, true);
    EXPECT_EQ(c[f29::DocP][0], 7);
    // The total becomes -2000 + 100 - 30 = -1930, and the 4 documents are no longer shown beside
    // it.
    f.Fn = -2000; // T not positive: its amount, no count
    f29::fillWithheldRow0(c, f, false);
    EXPECT_EQ(c[f29::VtaMonT][0], -1930);
    EXPECT_EQ(c[f29::DocT][0], 0);
}

TEST(WithheldSalesStore, MonthWithoutRowStillShowsTheBookAndLine3AddsTheNotes)
{
    SalesMonth t(3, 2021);
    // Type 1 documents raise the withheld amount and type 2 documents lower it, so these three add
    // 200 and take off 100.
    t.sale(1, 100, 19, 19, 0, 19);
    t.sale(1, 100, 19, 19, 0, 19);
    t.sale(2, 100, 19, 19, 0, 19);
    // The invoice side comes from these globals rather than from the sales table, so they must be
    // set before the load.
    gF29Ventas.ndMonFCTCP = 1000;
    gF29Ventas.ndDocFCTCP = 4;
    gF29Ventas.ndRetFCTCP = 190;
    f29::ConceptMembers m = f29::conceptMembers({{"cConcepto", "VTARET"},
                                                 {"cCampoCantidadDoc", "ndc515"},
                                                 {"cCampoMontoNeto", "ndc587"},
                                                 {"cCampoMontoNetoPARCIAL", "ndc720"},
                                                 {"nLinea", 3}});
    // No VTARET row exists yet, so row 0 can only come from the book figures. A load that gave up
    // without a row would show zeros here.
    const f29::Dbx46Cells c = f29::xTVDbx46(m);
    EXPECT_EQ(c[f29::VtaMonT][0], 1000 + 200 - 100);
    EXPECT_EQ(c[f29::DocT][0], 4);
    for (int16_t modo : {0, 1}) {
        gSesionLibros.nTipoIngreso = modo;
        vt::db::Error err;
        ASSERT_TRUE(f29::xGrDbx46(m, c, err)) << err.text.toStdString();
        // In mode 0 the three notes are added to the grid's 4 documents, making 7; mode 1 stores
        // the grid's count alone. The amount is the same in both, as the notes are already netted
        // into it.
        EXPECT_EQ(t.num("ndc515"), modo == 0 ? 4 + 3 : 4);
        EXPECT_EQ(t.num("ndc587"), 1100);
    }
    EXPECT_EQ(t.row("VTARET", "MONTOTAFE"), 1100);
}

TEST(InternalSalesRules, ChecksAndStoreOfBothBlocks)
{
    f29::InternalSales s;
    s.docF[0] = 3;     // first block: documents, no amounts
    s.monNG[1] = 1000; // second block: amounts, no documents
    // Both rules are broken at once, and the amounts rule answers first even though its fault is
    // in the second block. Once that amount is cleared, the documents rule reports the first
    // block.
    EXPECT_TRUE(f29::internalSalesCheck(s).startsWith(QStringLiteral("Si la suma de los montos totales")));
    s.monNG[1] = 0;
    EXPECT_TRUE(f29::internalSalesCheck(s).startsWith(QStringLiteral("Si la suma del número de documentos")));
    s.monF[0] = -500; // negative totals pass, and write zeros
    s.docF[0] = 2;
    EXPECT_TRUE(f29::internalSalesCheck(s).isEmpty());

    SalesMonth t(5, 2021);
    // Nonzero starting values make the outcome visible: the 1s must be overwritten with 0, while
    // the 40 must stay because no field name is given for it.
    t.set({{"ndc586", 1}, {"ndc142", 1}, {"ndc714", 4}, {"ndc715", 40}});
    s.monNG[2] = 700;
    s.docNG[2] = 2;
    // Opened from the sales affected to PPM: no second-block names, so codes 714 and 715 stay.
    const f29::ConceptMembers m =
        f29::conceptMembers({{"cConcepto", "VTAINT"}, {"cCampoCantidadDoc", "ndc586"}, {"cCampoMontoNeto", "ndc142"}});
    vt::db::Error err;
    ASSERT_TRUE(f29::xGrDbx45(m, s, err)) << err.text.toStdString();
    EXPECT_EQ(t.num("ndc586"), 0);
    EXPECT_EQ(t.num("ndc142"), 0);
    EXPECT_EQ(t.num("ndc715"), 40);
    // The second block keeps its own row even when its codes are not written to the month record.
    EXPECT_EQ(t.row("VTAINT_NG", "MONTOTTAR"), 700);
    // Each block loads from its own row, also without a first-block row.
    t.exec("DELETE FROM " + t.table("VTADATA") + " WHERE CONCEPTO = 'VTAINT'");
    EXPECT_EQ(f29::xTVDbx45(QStringLiteral("VTAINT")).monNG[2], 700);
}

TEST(NonBusinessNotes, TaxProposedFromThePageAndChecks)
{
    SalesMonth t(9, 2021);
    gCodigoF29 = 733;
    // The handler runs while the window is open, so it has to be in place before the opener is
    // called further down.
    t.messages().onModal([&](QDialog& d) {
        // Casting to a reference throws if another dialog opens, so the test cannot go on with the
        // wrong window.
        auto& w = dynamic_cast<vt::dialogs::Dbx39&>(d);
        typeInto(w.tnoVta(12), QStringLiteral("1000"));
        EXPECT_EQ(w.tnoVta(20)->value(), 190);
        typeInto(w.tnoVta(21), QStringLiteral("50")); // a tax in NOA without documents
        // This first accept is refused and the window stays open, which lets the handler correct
        // the entry and accept again.
        w.Aceptar_Click();
        EXPECT_TRUE(
            t.messages().boxTexts().last().startsWith(QStringLiteral("Si el impuesto total es mayor que cero")));
        // The check compares totals: 2 documents in AFE are enough for the whole tax, though the
        // 50 in NOA still has no document of its own.
        typeInto(w.tnoVta(16), QStringLiteral("2"));
        vt::test::snapshot(w, QStringLiteral("dbx39"));
        w.Aceptar_Click();
    });
    vt::session::dialogProperties("Dbx39") = {{"cConcepto", "VTACRE_NG"},
                                              {"cDescripción", "Detalle de Notas de Crédito"},
                                              {"cNombreTotal", "Total de Notas de Crédito"},
                                              {"cCampoCantidadDoc_NG", "ndc733"},
                                              {"cCampoImpuesto_NG", "ndc734"}};
    vt::session::routines().windows["Dbx39"]();
    EXPECT_EQ(t.num("ndc733"), 2);
    // The proposed 190 and the typed 50 are stored as one sum.
    EXPECT_EQ(t.num("ndc734"), 240);
}

// The remembered amounts live longer than a window, so what was typed in one opening affects the
// tax proposal in the next.
TEST(NonBusinessNotes, AMonthWithoutItsRowKeepsTheAmountsLastSeen)
{
    SalesMonth t(9, 2021);
    gCodigoF29 = 733;
    const QVariantMap miembros = {{"cConcepto", "VTACRE_NG"}, {"cCampoCantidadDoc_NG", "ndc733"}};
    {
        // This window is destroyed at the end of the block without being accepted, so it leaves no
        // row, only the remembered 1111. Its proposed tax is 19% of 1111, 211.09, rounded to 211.
        vt::dialogs::Dbx39 d(miembros);
        d.Carga();
        typeInto(d.tnoVta(12), QStringLiteral("1111"));
        EXPECT_EQ(d.tnoVta(20)->value(), 211);
    }
    // No row stored for the month: the grid at 0, the amount last seen still 1,111, so the same
    // amount typed again proposes no tax.
    vt::dialogs::Dbx39 d(miembros);
    d.Carga();
    EXPECT_EQ(d.tnoVta(12)->value(), 0);
    typeInto(d.tnoVta(12), QStringLiteral("1111"));
    EXPECT_EQ(d.tnoVta(20)->value(), 0);
    // A different amount breaks the match with the remembered one, and the proposal works again:
    // 19% of 2000 is 380.
    typeInto(d.tnoVta(12), QStringLiteral("2000"));
    EXPECT_EQ(d.tnoVta(20)->value(), 380);
}

TEST(SalesConceptDialog, MemberLeftByAnEarlierOpeningIsNotUsed)
{
    SalesMonth t(3, 2021);
    gCodigoF29 = 512;
    int abiertos = 0;
    t.messages().onModal([&](QDialog& d) {
        ++abiertos;
        auto& w = dynamic_cast<vt::dialogs::Dbx40&>(d);
        // A mining amount without documents breaks an acceptance check, so whether it gets stored
        // shows whether the checks ran.
        typeInto(w.tnoVta(3), QStringLiteral("100")); // an amount without documents
        w.Aceptar_Click();
    });
    // Sets the opening values and then opens the window, in that order, because the window takes
    // its members from them.
    auto abre = [](QVariantMap p) {
        vt::session::dialogProperties("Dbx40") = p;
        vt::session::routines().windows["Dbx40"]();
    };
    const QVariantMap debitos{{"cConcepto", "VTADEB"},
                              {"cCampoCantidadDoc", "ndc512"},
                              {"cCampoImpuesto", "ndc513"},
                              {"cDescripción", "Detalle de Notas de Débito"}};
    QVariantMap sinChequeo = debitos;
    sinChequeo["bValida"] = false;
    abre(sinChequeo);
    EXPECT_EQ(t.row("VTADEB", "MONTOTMIN"), 100);
    // Clears the row stored by the unchecked opening; otherwise the count of 0 below could not
    // show that the second one was refused.
    t.exec("DELETE FROM " + t.table("VTADATA"));
    abre(debitos); // bValida not given: the checks run
    EXPECT_EQ(abiertos, 2);
    EXPECT_EQ(t.rows("VTADEB"), 0);
    EXPECT_TRUE(t.messages().boxTexts().last().startsWith(
        QStringLiteral("Si el monto es mayor que cero para actividades mineras")));
    // An opening uses up its values and leaves the map empty, which is what keeps bValida from
    // reaching the next opening.
    EXPECT_TRUE(vt::session::dialogProperties("Dbx40").isEmpty());
}

TEST(SalesConceptDialog, ExportsFromCode585WithTheNoticeOnTheSecondAccept)
{
    SalesMonth t(3, 2021);
    QStringList avisos;
    // Replaces the notice window with a recorder, so an accept can raise it without stopping the
    // test.
    vt::session::routines().windows["Msg3"] = [&] { avisos << QStringLiteral("Msg3"); };
    for (int vez = 0; vez < 2; ++vez) {
        const QString abierto = t.navigate("frmF29_1_2016", 0, [&](QDialog& d) {
            auto& w = dynamic_cast<vt::dialogs::ClassAmountsDialog&>(d);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalle de Ventas de Exportación"));
            EXPECT_FALSE(w.BtElim->isVisibleTo(&w));
            // The document is in the first class and the amount in the fourth. This window accepts
            // that, since it does not require each class to match.
            typeInto(w.tnoDoc(0), QStringLiteral("2"));
            typeInto(w.tnoVta(3), QStringLiteral("4000"));
            EXPECT_EQ(w.tnoTotal->value(), 4000);
            if (vez == 0)
                vt::test::snapshot(w, QStringLiteral("dbx44"));
            click(w, "Aceptar");
        });
        EXPECT_EQ(abierto, QStringLiteral("Dbx44"));
        if (vez == 0) {
            EXPECT_TRUE(avisos.isEmpty()); // the setting was absent: no notice
        }
    }
    EXPECT_EQ(t.row("VTAEXP", "DOCTOTAFE"), 2);
    EXPECT_EQ(t.row("VTAEXP", "MONTOTMIN"), 4000);
    // The month record gets the totals over the classes: documents in ndc585 and amount in ndc20.
    EXPECT_EQ(t.num("ndc585"), 2);
    EXPECT_EQ(t.num("ndc20"), 4000);
    EXPECT_EQ(t.shownCell, 2);
}

TEST(SalesConceptDialog, InvoicesOfApril2008AndTheReloadWithoutAWindow)
{
    SalesMonth t(4, 2008);
    const QString abierto = t.navigate("frmF29_1_2008", 3, [&](QDialog& d) {
        auto& w = dynamic_cast<vt::dialogs::Dbx40&>(d);
        EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
        typeInto(w.tnoVta(4), QStringLiteral("2"));
        typeInto(w.tnoVta(0), QStringLiteral("10000"));
        typeInto(w.tnoVta(8), QStringLiteral("1900"));
        typeInto(w.tnoVta(17), QStringLiteral("1"));
        typeInto(w.tnoVta(13), QStringLiteral("500"));
        // 19% of 500 is 95. The warning only informs: the typed 90 stays in the total, is accepted
        // and reaches ndc717.
        typeInto(w.tnoVta(21), QStringLiteral("90")); // differs from 95: warns, stays
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith(QStringLiteral("ADVERTENCIA : Para el Tipo de Actividad "
                                                                             "'No Afecta a PPM")));
        EXPECT_EQ(w.tnoTotalImp_NG->value(), 90);
        vt::test::snapshot(w, QStringLiteral("dbx40"));
        click(w, "Aceptar");
    });
    EXPECT_EQ(abierto, QStringLiteral("Dbx40"));
    EXPECT_EQ(t.rows("VTAFAC"), 1);
    EXPECT_EQ(t.rows("VTAFAC_NG"), 1);
    const double esperados[4] = {2, 1900, 1, 90};
    const char* campos[4] = {"ndc503", "ndc502", "ndc716", "ndc717"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.num(campos[i]), esperados[i]) << campos[i];

    // The reload stores the same from the rows, with no window.
    t.set({{"ndc503", 0}, {"ndc502", 0}, {"ndc716", 0}, {"ndc717", 0}});
    // From here on, any dialog that opens fails the test.
    t.messages().onModal([](QDialog& d) { ADD_FAILURE() << d.objectName().toStdString(); });
    // Works from the VTAFAC and VTAFAC_NG rows. The non-business tax must come back as 90, so the
    // reload keeps the stored figure and does not work out 95 again.
    RecargaVentasF29();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.num(campos[i]), esperados[i]) << campos[i];
}

TEST(SalesConceptDialog, TheFrameFollowsTheConceptOnlyOnceItHasARow)
{
    // Credit notes (line 7): with no row the window keeps its design layout, the frame included;
    // with a row the frame is for invoices only.
    for (const bool conFila : {false, true}) {
        SCOPED_TRACE(conFila);
        // A new month on each pass keeps the case without a row free of anything stored by the
        // other.
        SalesMonth t(4, 2008);
        if (conFila)
            t.salesConcept("VTACRE", {{"MONTOTAFE", 1000}, {"DOCTOTAFE", 1}});
        const QString abierto = t.navigate("frmF29_1_2008", 6, [&](QDialog& d) {
            auto& w = dynamic_cast<vt::dialogs::Dbx40&>(d);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalle de Notas de Crédito"));
            EXPECT_EQ(w.Frame1->isVisibleTo(&w), !conFila);
            EXPECT_EQ(w.tnoTotal->value(), conFila ? 1000 : 0);
            if (!conFila)
                vt::test::snapshot(w, QStringLiteral("dbx40_no_row"));
            d.reject();
        });
        EXPECT_EQ(abierto, QStringLiteral("Dbx40"));
    }
}

TEST(SalesConceptDialog, WithheldLine3FromThePage)
{
    SalesMonth t(6, 2012);
    // A full amount in NOA beside a partial one in TAR, so the total and partial columns can be
    // checked apart.
    t.salesConcept("VTARET", {{"MONTOTNOA", 3000}, {"DOCTOTNOA", 2}, {"MONPARTAR", 800}});
    const QString abierto = t.navigate("frmF29_1_2008", 25, [&](QDialog& d) {
        auto& w = dynamic_cast<vt::dialogs::Dbx46&>(d);
        EXPECT_EQ(w.campo(f29::VtaMonT, 1)->value(), 3000);
        // 19% of 3000 is exactly 570, so leaving this field raises no warning.
        typeInto(w.campo(f29::ImpRetT, 1), QStringLiteral("570"));
        EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        typeInto(w.campo(f29::DocP, 2), QStringLiteral("1"));
        // The partial amount of 800 calls for 152, so 100 brings the single warning. The figure is
        // still accepted and stored as INRPARTAR.
        typeInto(w.campo(f29::ImpNReP, 2), QStringLiteral("100"));
        EXPECT_EQ(t.messages().boxTexts().size(), 1); // 152 expected
        vt::test::snapshot(w, QStringLiteral("dbx46"));
        click(w, "Aceptar");
    });
    EXPECT_EQ(abierto, QStringLiteral("Dbx46"));
    // Only the 2 documents of the full column are counted; the partial document typed above is not
    // added.
    EXPECT_EQ(t.num("ndc515"), 2);
    EXPECT_EQ(t.num("ndc587"), 3000);
    EXPECT_EQ(t.num("ndc720"), 800);
    EXPECT_EQ(t.row("VTARET", "IRETOTNOA"), 570);
    EXPECT_EQ(t.row("VTARET", "INRPARTAR"), 100);
}

TEST(SalesConceptDialog, InternalSalesAndMarginRender)
{
    SalesMonth t(5, 2021);
    t.salesConcept("VTAINT", {{"MONTOTAFE", 900}, {"DOCTOTAFE", 3}, {"MONPARNOA", 50}, {"DOCPARNOA", 1}});
    vt::dialogs::Dbx45 internas({{"cConcepto", "VTAINT"},
                                 {"cDescripción", "Detalle Ventas Internas y/o no Gravadas"},
                                 {"cNombreTotal", "Total Ventas Internas y/o no Gravadas"}});
    // The constructor alone loads the rows. Index 4 is the total after the four classes, which is
    // why the single NOA document of the second block shows up there.
    EXPECT_EQ(internas.tnoVtaMonF(4)->value(), 900);
    EXPECT_EQ(internas.tnoDocB(4)->value(), 1);
    EXPECT_FALSE(internas.tnoDocB(5)->isEnabled());
    vt::test::snapshot(internas, QStringLiteral("dbx45"));

    vt::dialogs::ClassAmountsDialog margen(vt::dialogs::ClassAmountsDialog::Kind::Margin,
                                           {{"cDescripción", "Detalle margen de comercialización"},
                                            {"cNombreTotal", "Total Ret. Margen de Comercialización"}});
    // A document in one class and an amount in another is refused here and nothing is stored,
    // although the exports window, the same class with another kind, accepts such an entry.
    typeInto(margen.tnoDoc(0), QStringLiteral("1"));
    typeInto(margen.tnoVta(1), QStringLiteral("100"));
    margen.Aceptar_Click();
    EXPECT_EQ(t.messages().boxTexts().last(), QString::fromUtf8(f29::kMarginRowMessage));
    EXPECT_EQ(t.rows("VTARMC"), 0);
    vt::test::snapshot(margen, QStringLiteral("dbx38"));
}

TEST(SalesConceptDialog, NavigationOpensTheSalesBookWithItsStartValuesThenReloads)
{
    SalesMonth t(5, 2021);
    QVariantMap inicio;
    vt::test::BookWindows libros(t.folder());
    // Runs while the book is open: it captures the values the book was given and adds a sale, as a
    // user working there would.
    libros.inside = [&](int16_t) {
        inicio = vt::session::dialogProperties("LibVta");
        t.salesConcept("VTAEXP", {{"DOCTOTTAR", 1}, {"MONTOTTAR", 777}});
    };
    vt::dialogs::ClassAmountsDialog w(vt::dialogs::ClassAmountsDialog::Kind::Exports, {{"cConcepto", "VTAEXP"}});
    typeInto(w.tnoVta(0), QStringLiteral("5")); // typed and not saved: lost by the reload
    // The signal comes from the field of class 2, and the book is told that same number as its
    // activity type.
    emit w.tnoVta(2)->Navegar();
    EXPECT_EQ(libros.opened, std::vector<int16_t>{4});
    EXPECT_EQ(inicio.value("nIdTabIni").toInt(), 41);
    EXPECT_EQ(inicio.value("nTipoActividad").toInt(), 2);
    EXPECT_EQ(w.tnoVta(0)->value(), 0);
    // The sale added inside the book appears without reopening the dialog, and the total is worked
    // again from the reloaded cells, leaving out the unsaved 5.
    EXPECT_EQ(w.tnoVta(2)->value(), 777);
    EXPECT_EQ(w.tnoTotal->value(), 777);
}

// Pages 1 and 2 of the layouts before April 2008, and every older page loading with its controls.

#include "tests/form29/pages/OldPageFixture.h"
#include "tests/support/Snapshot.h"

#include <QLabel>

using vt::test::OldPage;

// Checks how the older layouts differ by period. One table-driven test builds eleven page windows
// and looks for their cells, labels and captions; the others fill columns through OldPage, show
// page 1 or 2 and follow amounts to the cells, back to storage and on to detail dialogs. The same
// concept can sit at another cell index or line number depending on the year, so the tables carry
// both. Opened dialogs are recorded in t.opened, where their line, code and properties are read.
TEST(OldPages, EveryPageLoadsWithItsControls)
{
    // lastCell is the highest tnoMonto index of the window. It is tested from both sides: with 20,
    // cell 20 must exist and cell 21 must not, so a cell added or lost at the end of a layout
    // shows up here.
    const struct {
        int month, year, page;
        const char* window;
        int lastCell;
        std::vector<const char*> names;
        const char* captionName;
        const char* caption;
    } cases[] = {
        {12,
         2005,
         1,
         "frmF29_1Old",
         20,
         {"Label1", "lbllinea(12)", "lblSigno(12)", "tnoLin33_c89", "lblCod(20)"},
         "lblfrm(1)",
         " Ventas y/o Servicios prestados Internos Exentos, o no gravados"},
        {3,
         2008,
         1,
         "frmF29_1",
         22,
         {"tnoLin33_c77", "lbllinea(13)", "lblCod(22)"},
         "lblfrm(7)",
         " Notas de Crédito emitidas por Vales de máquinas autorizadas por el servicio"},
        {1,
         2006,
         2,
         "frmF29_2",
         29,
         {"tnoLin33_c77", "lbllinea(14)", "lbllinea(34)", "lblSigno(33)"},
         "lblfrm(19)",
         " TOTAL CRÉDITOS"},
        {6,
         2004,
         2,
         "frmF29_2Old",
         29,
         {"lbllinea(13)", "lbllinea(33)"},
         "lblfrm(16)",
         " Recuperación de Impto Específico al Petróleo Diesel (Art.6° Ley 18.502/86 y Art.1° y 3°)"},
        {7,
         2007,
         3,
         "frmF29_3",
         30,
         {"Porc", "lbllinea(45)", "lbllinea(101)", "Texto(4)"},
         "lblfrm(11)",
         " Taller artesanal Art.84, c)    [Tasa de 1,5% o 3%]"},
        {7,
         2005,
         3,
         "frmF29_3Old",
         25,
         {"Porc", "lbllinea(34)", "lbllinea(96)"},
         "lblfrm(3)",
         " Retención de Impuesto con tasa de 10% ó 20% sobre las rentas del Art.48, Art. 74 N°3 LIR"},
        {3,
         2008,
         4,
         "frmF29_4",
         11,
         {"lbllinea(50)", "lbllinea(60)", "lblfrm(11)"},
         "lblfrm(7)",
         " Monto reintegrado por dev. indebida créd. por export.  D.L.825/74"},
        {12,
         2005,
         4,
         "frmF29_4Old",
         11,
         {"lbllinea(48)", "lbllinea(58)"},
         "lblfrm(10)",
         " Rem. Créd. Impto. Art.37 período sgte."},
        {12,
         2007,
         5,
         "frmF29_5",
         23,
         {"lbllinea(61)", "lbllinea(79)", "lblCod(6)"},
         "lblfrm(6)",
         " Notas Crédito emitidas por Vales de máquinas autorizadas por el Servicio"},
        {11, 2005, 5, "frmF29_5Old", 22, {"lbllinea(59)", "lbllinea(76)"}, "lblfrm(5)", " Notas Crédito emitidas"},
        {1,
         2006,
         6,
         "frmF29_6",
         27,
         {"lbllinea(80)", "lbllinea(97)", "lblfrm(12)"},
         "lblfrm(12)",
         " Rem. mes anterior"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        OldPage t(c.month, c.year);
        // An assertion rather than an expectation: if the period picks another window, the names
        // and captions of this row describe the wrong page and the rest would fail without
        // meaning.
        ASSERT_EQ(vt::f29::pageWindowName(c.page, c.month, c.year), c.window);
        auto& w = t.show(c.page);
        EXPECT_EQ(w.objectName(), c.window);
        EXPECT_TRUE(w.tnoMonto(c.lastCell));
        EXPECT_FALSE(w.tnoMonto(c.lastCell + 1));
        EXPECT_TRUE(w.findChild<QLabel*>("ReCa"));
        // Names with an index in parentheses, such as lblCod(20), are complete object names, so
        // findChild needs them spelled exactly so.
        for (const char* n : c.names)
            EXPECT_TRUE(w.findChild<QWidget*>(n)) << n;
        auto* caption = w.findChild<QLabel*>(c.captionName);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        vt::test::snapshot(w, c.window);
    }
}

TEST(OldPages, PageOneShowsOnlyTheDebitTotalSigned)
{
    OldPage t(3, 2007);
    // Both columns are negative, but just ndc538 keeps its sign: cell 22 shows -1500 while cell 13
    // shows 0 for the stored -10.
    t.set("ndc538", -1500);
    t.set("ndc502", -10);
    t.set("ndc77", 250);
    t.set("ndc503", 3);
    auto& w = t.show(1);
    EXPECT_EQ(w.tnoMonto(22)->value(), -1500);
    EXPECT_EQ(w.tnoMonto(13)->value(), 0);
    EXPECT_EQ(w.cell("tnoLin33_c77")->value(), 250);
    EXPECT_EQ(gLineaF29, 1);
    EXPECT_EQ(gCodigoF29, -1);

    // The old total is replaced, not added to: cell 22 goes from -1500 to 1500000, not to 1498500.
    t.type(13, "1500000");
    EXPECT_EQ(t.stored("ndc502").toDouble(), 1500000);
    EXPECT_EQ(w.tnoMonto(22)->value(), 1500000)
        << t.messages().boxTexts().join("|").toStdString(); // recalculated and shown again
}

TEST(OldPages, PartialWithholdingOpensTheSameDetailFromEitherLayout)
{
    // Two cells of each layout lead to the same dialog. The line recorded for it follows the
    // layout, 9 in 2007 and 8 in 2005, while the nLinea property stays 8 in both.
    const struct {
        int year, cell, line;
    } cases[] = {{2007, 18, 9}, {2005, 16, 8}, {2007, 8, 9}, {2005, 7, 8}};
    for (const auto& c : cases) {
        // Year and cell are packed into one number for the trace, so 2007 with cell 18 reads
        // 200718.
        SCOPED_TRACE(c.year * 100 + c.cell);
        OldPage t(3, c.year);
        auto& w = t.show(1);
        w.tnoMonto_Navegar(c.cell);
        ASSERT_EQ(t.opened.size(), 1u);
        const auto& o = t.opened.front();
        EXPECT_EQ(o.window, "Dbx46");
        EXPECT_EQ(o.line, c.line);
        EXPECT_EQ(o.properties["nLinea"].toInt(), 8);
        EXPECT_EQ(o.properties["cCampoMontoNeto"].toString(), "ndc517");
        EXPECT_EQ(o.properties["cDescripción"].toString(),
                  "Detalle Ventas Contribuyentes Retenidos [Retención Parcial]");
    }
}

TEST(OldPages, PageTwoDisplayAndDetails)
{
    for (const int year : {2007, 2005}) {
        SCOPED_TRACE(year);
        OldPage t(5, year);
        // A count of 4 with a zero amount beside it is the combination that the two layouts
        // display differently.
        t.set("ndc531", 4);
        t.set("ndc532", 0);
        t.set("ndc537", -300);
        t.set("ndc521", -5);
        auto& w = t.show(2);
        EXPECT_EQ(gLineaF29, 13);
        // From 2006 the count of debit notes without an amount shows 0.
        EXPECT_EQ(w.tnoMonto(7)->value(), year == 2007 ? 0 : 4);
        // The zero shown in 2007 is a matter of display; the column keeps its 4.
        EXPECT_EQ(t.stored("ndc531").toInt(), 4);
        // Negative amounts are treated cell by cell: cell 29 shows its -300, cell 11 shows 0 where
        // -5 was stored.
        EXPECT_EQ(w.tnoMonto(29)->value(), -300);
        EXPECT_EQ(w.tnoMonto(11)->value(), 0);

        // bValida set on some rows only; the others keep what the dialog had.
        vt::session::dialogProperties("Dbx47")["bValida"] = false;
        // Starting from false, a true afterwards can come from this navigation alone. That happens
        // in 2007; in 2005 the row leaves the false in place.
        w.tnoMonto_Navegar(16);
        EXPECT_EQ(t.opened.back().properties["bValida"].toBool(), year == 2007);
        EXPECT_EQ(t.opened.back().line, year == 2007 ? 20 : 19);
        EXPECT_EQ(t.opened.back().code, 528);

        // This step must stay ahead of the code 77 one: the line it sets, 30 in 2007 or 29 in
        // 2005, is what the last detail is found with below.
        w.tnoMonto_Navegar(26);
        EXPECT_EQ(t.opened.back().window, "Dbx52");
        EXPECT_EQ(t.opened.back().code, 127);

        // Code 77: the typed amount goes to the dialog; nothing is stored.
        t.opened.clear();
        w.cell("tnoLin33_c77")->setText("777");
        // This cell is looked up by name instead of through tnoMonto, so its Navegar signal is
        // emitted directly rather than calling tnoMonto_Navegar with an index.
        emit w.cell("tnoLin33_c77")->Navegar();
        ASSERT_EQ(t.opened.size(), 1u);
        EXPECT_EQ(t.opened.front().window, "Dbx55");
        EXPECT_EQ(t.opened.front().properties["fRemMesSig"].toDouble(), 777);
        EXPECT_EQ(t.opened.front().line, year == 2007 ? 30 : 29); // left as the last detail set them
        EXPECT_NE(t.stored("ndc77").toDouble(), 777);
    }
}

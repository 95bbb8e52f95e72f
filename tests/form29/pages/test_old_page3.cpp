// The withholdings and PPM page of the layouts before April 2008: the loss rules, the month-close
// rates, the workshop rate and the details of the PPM lines.

#include "tests/form29/pages/OldPageFixture.h"

#include <QComboBox>

using vt::test::OldPage;

// Drives page 3 through OldPage: each test puts column values in place with set, builds the page
// with show, then types into a cell, navigates from it or works the combo box. The outcome is read
// from the stored columns, the cells, the opened windows and the message boxes. Columns changed
// after show reach the controls through frmDisplay. gMsg2Abierto and gRegimen14Bis also steer the
// page, so they are assigned before the step they affect.
TEST(OldPages, LossAndRateExcludeEachOtherOnAPpmLine)
{
    OldPage t(7, 2007);
    t.set("ndc115", 1.5);
    auto& w = t.show(3);
    t.type(8, "5000");
    EXPECT_EQ(w.tnoMonto(8)->value(), 0);
    EXPECT_EQ(t.stored("ndc30").toDouble(), 0);
    ASSERT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join("|").toStdString();
    EXPECT_TRUE(t.messages().boxTexts().front().startsWith("Para ingresar datos en el Código 30 Monto Pérdida"));
    EXPECT_FALSE(gMsg2Abierto);

    // While the notice is open (its window shows it) the loss is not reset again.
    gMsg2Abierto = true;
    t.type(8, "5000");
    EXPECT_EQ(t.stored("ndc30").toDouble(), 5000);
    // Lowered before the next part: with the flag still up, the 5000 typed below would be kept
    // whatever the rate, and the zero rate would prove nothing.
    gMsg2Abierto = false;

    // Without a rate or credit the loss stays.
    t.set("ndc115", 0);
    // The loss column still holds 5000 from the previous step. Zeroing it makes the 5000 read
    // below the result of the new typing.
    t.set("ndc30", 0);
    w.frmDisplay();
    t.messages().clear();
    t.type(8, "5000");
    EXPECT_EQ(t.stored("ndc30").toDouble(), 5000);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());

    // Code 700 against 702 and 711: a box without open flag.
    t.set("ndc702", 1);
    w.frmDisplay();
    t.type(18, "900");
    EXPECT_EQ(t.stored("ndc700").toDouble(), 0);
    EXPECT_TRUE(t.messages().boxTexts().back().startsWith("Para ingresar datos en el Código 700"));
}

// Rates typed into cells 10, 15 and 20 reach the month-close row when another cell is left, here
// withholding cell 0. In 2005 cell 20 is not filled and the seeded Valor11 must survive as 9; in
// 2007 it becomes 2.
TEST(OldPages, LeavingAnyCellCarriesTheRatesIntoTheMonthClose)
{
    for (const int year : {2007, 2005}) {
        SCOPED_TRACE(year);
        OldPage t(7, year);
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(t.folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive), 1);
        e.appendBlank();
        e.put("ANIO", QString::number(year));
        e.put("MES", "07");
        e.put("Valor11", 9.0);
        // The table was opened exclusively, so it is released before the page and openPeriodClose
        // need it.
        e.close();
        auto& w = t.show(3);
        w.tnoMonto(10)->setText("1,25"); // typed with the regional decimal symbol
        w.tnoMonto(15)->setText("0,5");
        if (year == 2007)
            w.tnoMonto(20)->setText("2");
        t.type(0, "100"); // a withholding line
        bool found = false;
        // Leaves the period's row current in the engine, which is why the three values are read
        // straight from it before the table is closed.
        ASSERT_TRUE(vt::f29::openPeriodClose(found));
        ASSERT_TRUE(found);
        EXPECT_EQ(e.getDouble("Valor4"), 1.25);
        EXPECT_EQ(e.getDouble("Valor6"), 0.5);
        EXPECT_EQ(e.getDouble("Valor11"), year == 2007 ? 2 : 9);
        CerrarBaseDbf(1);
        EXPECT_EQ(t.stored("ndc50").toDouble(), 100);
    }
}

TEST(OldPages, WorkshopRateLivesInPorcentaje)
{
    OldPage t(7, 2007);
    // The list has two entries, indexes 0 and 1, so a stored 2 matches neither and nothing is
    // selected.
    t.set("Porcentaje", "2");
    auto& w = t.show(3);
    auto* porc = w.findChild<QComboBox*>("Porc");
    ASSERT_TRUE(porc);
    EXPECT_EQ(porc->count(), 2);
    EXPECT_EQ(porc->currentIndex(), -1);
    porc->setCurrentIndex(1);
    // Qt emits activated for a user's choice, not for setCurrentIndex, so the signal is raised by
    // hand to make the page store the index.
    emit porc->activated(1);
    EXPECT_EQ(t.stored("Porcentaje").toString(), "1");
    t.set("Porcentaje", "0");
    w.frmDisplay();
    EXPECT_EQ(porc->currentIndex(), 0);
    t.set("Porcentaje", QVariant());
    w.frmDisplay();
    EXPECT_EQ(porc->currentIndex(), 0); // left as it was
}

TEST(OldPages, PpmDetailsFollowTheRegimeAndTheLosses)
{
    // The same cell changes with the regime: cell 12 opens Dbx25 under -1, Dbx26 under 0 and is
    // refused with a notice under 1. Losses act separately: on cell 20 a loss of 50 in ndc565
    // blocks the detail, while 70 in ndc700 lets Dbx56 open.
    const struct {
        int regime;
        int cell;
        double loss30, loss565, loss700;
        const char* window; // empty: none opened
        bool warned;
    } cases[] = {
        {0, 10, 0, 0, 0, "Dbx19", false},  {-1, 10, 0, 0, 0, "", false},      {1, 9, 0, 0, 0, "", true},
        {0, 9, 100, 0, 0, "", true},       {-1, 12, 0, 0, 0, "Dbx25", false}, {0, 12, 0, 0, 0, "Dbx26", false},
        {1, 12, 0, 0, 0, "", true},        {0, 11, 0, 0, 0, "Dbx11", false},  {0, 15, 0, 50, 0, "", true},
        {0, 20, 0, 0, 70, "Dbx56", false}, {0, 20, 0, 50, 0, "", true},       {0, 16, 0, 0, 0, "Dbx08", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "regime " << c.regime << " cell " << c.cell);
        OldPage t(7, 2007);
        t.set("ndc30", c.loss30);
        t.set("ndc565", c.loss565);
        t.set("ndc700", c.loss700);
        t.set("TASAMIN", 0.3);
        gRegimen14Bis = static_cast<int16_t>(c.regime);
        auto& w = t.show(3);
        w.tnoMonto_Navegar(c.cell);
        if (*c.window) {
            ASSERT_EQ(t.opened.size(), 1u);
            EXPECT_EQ(t.opened.front().window, c.window);
        } else {
            EXPECT_TRUE(t.opened.empty());
        }
        EXPECT_EQ(!t.messages().boxTexts().isEmpty(), c.warned) << t.messages().boxTexts().join("|").toStdString();
        if (c.cell == 15 && c.warned) {
            EXPECT_EQ(w.tnoMonto(15)->value(), 0);
            EXPECT_TRUE(t.messages().boxTexts().front().startsWith("Para poder ingresar datos en los Códigos 542"));
        }
    }
}

// Regime -1 is set before show because the cells are enabled or disabled while the page is being
// displayed. Cell 11 stays open, so the lock does not cover the whole page.
TEST(OldPages, KeptRegimeLocksTheFirstPpmLine)
{
    OldPage t(7, 2007);
    gRegimen14Bis = -1;
    auto& w = t.show(3);
    for (int i : {8, 9, 10})
        EXPECT_FALSE(w.tnoMonto(i)->isEnabled()) << i;
    EXPECT_FALSE(w.tnoMonto(14)->isEnabled());
    EXPECT_TRUE(w.tnoMonto(11)->isEnabled());
}

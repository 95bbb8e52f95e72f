// The page-1 windows of April 2008 to December 2015 and the page-2 windows of April 2008 to
// December 2019: loading by period, display rules, the postponement box, the stores on leaving a
// cell and the details they open.

#include "form29/CodeStore.h"
#include "form29/PageVersions.h"
#include "session/DialogProperties.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/support/Snapshot.h"

#include <QLabel>

namespace {

using vt::pages::PageWindow;

// A working month that can open its pages by number and record the details they ask for. The
// recording handlers point back to the fixture, so it has to outlive the window that uses them;
// the tests declare it first and the window after it.
struct PagesFixture : vt::test::PageMonth {
    // With automatic recalculation off, the amounts a test sets are not totalled again behind its
    // back. A test that needs the totals turns it on after opening the page.
    PagesFixture(int month, int year) : PageMonth(month, year) { gRecalculoAutomatico = false; }
    // The window of a page in the working period, built as the main window's page selector does.
    std::unique_ptr<PageWindow> page(int number)
    {
        // The period is taken from the session globals, as the name depends on it: page 2 gives
        // frmF29_2_2015 in January 2015 and frmF29_2_2016 in May 2017.
        const QString name = vt::f29::pageWindowName(number, gMesTrabajo, gAnoTrabajo);
        auto w = open(name);
        // ASSERT cannot be used in a function that returns a value, so a failure is noted here and
        // a null window returned. Callers check the result before they use it.
        EXPECT_TRUE(w) << name.toStdString();
        if (w) {
            w->resize(1000, 900);
            w->show();
        }
        return w;
    }
    double storedCode(const char* code) { return storeValue(code).toDouble(); }
    // Records the detail windows opened, with gCodigoF29, gLineaF29 and gMontoLineaF29 as they were.
    void recordDetails(const QStringList& dialogs)
    {
        for (const QString& d : dialogs)
            vt::session::routines().windows[d] = [this, d] {
                // The globals are copied at the moment of opening, because the next detail
                // overwrites them.
                opened.push_back({d, gCodigoF29, gLineaF29, gMontoLineaF29});
            };
    }
    struct Opened {
        QString dialog;
        int code;
        int line;
        QString amount;
    };
    // In the order of opening, so a test can match entry i with its i-th request that was not
    // refused.
    std::vector<Opened> opened;
};

// Gives null when the window has no such cell, which the loading test uses to prove that a cell
// does not exist.
TextNumero* cellOf(QWidget& w, const QString& name) { return w.findChild<TextNumero*>(name); }
TextNumero* cellOf(QWidget& w, int index) { return cellOf(w, vt::f29::cellName(index)); }
QString labelText(QWidget& w, const QString& name)
{
    auto* l = w.findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

// Types through the helper that also leaves the cell, since the page stores its codes on leaving.
// The ASSERT returns from this helper alone: the calling test goes on after a cell that was not
// found.
void typeAndLeave(PageWindow& w, int index, const QString& text)
{
    TextNumero* c = cellOf(w, index);
    ASSERT_TRUE(c);
    vt::test::typeInto(c, text);
}

} // namespace

TEST(Pages2008to2019, EachWindowLoadsWithItsControls)
{
    struct Case {
        int page, month, year;
        const char* window;
        // The highest cell number, not the number of cells: 39 means cells 0 to 39, forty in all.
        int lastCell;
        std::vector<const char*> named;
        const char* firstLine;
        const char* lastLine;
    };
    const Case cases[] = {
        {1, 4, 2008, "frmF29_1_2008", 36, {"tnoLin33_c77", "tnoLin33_c89", "Label1"}, "1", "43"},
        {1, 10, 2014, "frmF29_1_2008", 36, {"tnoLin33_c77", "tnoLin33_c89"}, "1", "43"},
        {1, 11, 2014, "frmF29_1_2015", 37, {"tnoLin33_c77", "tnoLin33_c89", "Chec756"}, "1", "43"},
        {1, 6, 2015, "frmF29_1_2015_1", 39, {"Chec756"}, "1", "45"},
        {1, 7, 2015, "frmF29_1_2015_1", 39, {"Chec756"}, "1", "46"},
        {2, 4, 2008, "frmF29_2_2008", 37, {"tnoLin33_c77", "tnoLin33_c89"}, "21", "43"},
        {2, 2, 2015, "frmF29_2_2015", 38, {"Chec756"}, "21", "43"},
        {2, 3, 2015, "frmF29_2_2015_1", 39, {"Chec756"}, "22", "45"},
        {2, 12, 2015, "frmF29_2_2015_2", 41, {"Chec756"}, "22", "46"},
        {2, 1, 2016, "frmF29_2_2016", 43, {"Chec756", "tnoLin33_c77", "tnoLin33_c89"}, "23", "48"},
        {2, 12, 2019, "frmF29_2_2016", 43, {"Chec756"}, "23", "48"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + std::string(" ") + std::to_string(c.year * 100 + c.month));
        PagesFixture f(c.month, c.year);
        auto w = f.page(c.page);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), QLatin1String(c.window));
        for (int i = 0; i <= c.lastCell; ++i)
            EXPECT_TRUE(cellOf(*w, i)) << i;
        // The next cell must be absent, which makes lastCell the true end of the run and not just
        // a number within it.
        EXPECT_FALSE(cellOf(*w, c.lastCell + 1));
        for (const char* n : c.named)
            EXPECT_TRUE(w->findChild<QWidget*>(QString::fromLatin1(n))) << n;
        EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("ReCa")));
        EXPECT_EQ(labelText(*w, QStringLiteral("lbllinea(0)")), QLatin1String(c.firstLine));
        // the last line label is the one of codes 77 and 89
        QString last;
        // The loop keeps the text of the highest numbered label it finds and steps over numbers
        // that have none, so gaps in the array do not end the search.
        for (int i = 0; i < 40; ++i)
            if (auto* l = w->findChild<QLabel*>(vt::f29::arrayName("lbllinea", i)))
                last = l->text();
        EXPECT_EQ(last, QLatin1String(c.lastLine));
        vt::test::snapshot(*w, QString::fromLatin1(c.window) + QString::number(c.year * 100 + c.month));
    }
}

// In May 2017 the amount to postpone is debits less credits less the advance. The first case gives
// 1000 - 400 - 200 = 400, which is stored as code 755 with a 1 in 756. The second gives 1000 - 400
// - 600 = 0, so the box unticks itself, both codes stay at 0 and the refusal is shown.
TEST(Pages2008to2019, PostponementBoxOfThe2016Page)
{
    struct Case {
        double debits, credits, advance;
        QString cell755;
        bool ticked;
        bool refused;
    };
    const Case cases[] = {
        {1000, 400, 200, QStringLiteral("400"), true, false},
        {1000, 400, 600, QStringLiteral("0"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.debits << "/" << c.credits << "/" << c.advance);
        PagesFixture f(5, 2017);
        f.set({{"ndc538", c.debits}});
        f.set({{"ndc537", c.credits}});
        f.set({{"ndc543", c.advance}});
        auto w = f.page(2);
        ASSERT_TRUE(w);
        // Messages from loading the page are dropped, so the comparison below sees just those the
        // click brings.
        f.messages().clear();
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("Chec756"));
        ASSERT_TRUE(box && box->isEnabled());
        // click() goes the way of a user's click; setChecked() would change the box without the
        // clicked signal.
        box->click();
        EXPECT_EQ(box->isChecked(), c.ticked);
        // The mark in the session, the box, the cell and the two store rows are checked one by
        // one, as they have to agree after a refusal as well as after a tick.
        EXPECT_EQ(gMarcaCodigo756, c.ticked ? 1 : 0);
        EXPECT_EQ(cellOf(*w, 38)->value(), c.cell755.toDouble());
        EXPECT_EQ(f.storedCode("756"), c.ticked ? 1 : 0);
        EXPECT_EQ(f.storedCode("755"), c.cell755.toDouble());
        const QStringList refusal = {QStringLiteral("No se puede generar postergación de IVA, porque diferencia entre "
                                                    "Créditos - Débitos y anticipo a imputar son iguales")};
        EXPECT_EQ(f.messages().boxTexts(), c.refused ? refusal : QStringList());
    }
}

// The same debits and credits, whose difference is 600, run through periods with different rules.
// In April 2015 an advance of 600 is ignored and all 600 are postponed; in October 2015 it uses up
// the difference and the box is refused. August and October share the advance of 200 but give 600
// and 400, so within 2015 the month decides and not the window alone.
TEST(Pages2008to2019, PostponementByLayoutAndPeriod)
{
    struct Case {
        int month, year;
        double advance;
        double cell755;
        bool refused;
    };
    // debits 1000, credits 400
    const Case cases[] = {
        {4, 2015, 600, 600, false},  // 2015_1 before September: the difference alone
        {8, 2015, 200, 600, false},  // 2015_2 in August: the same
        {10, 2015, 200, 400, false}, // 2015_2 from September: the advance comes off
        {10, 2015, 600, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year * 100 + c.month << " advance " << c.advance);
        PagesFixture f(c.month, c.year);
        f.set({{"ndc538", 1000}});
        f.set({{"ndc537", 400}});
        f.set({{"ndc543", c.advance}});
        auto w = f.page(2);
        ASSERT_TRUE(w);
        f.messages().clear();
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("Chec756"));
        box->click();
        EXPECT_EQ(cellOf(*w, 38)->value(), c.cell755);
        EXPECT_EQ(f.storedCode("755"), c.cell755);
        // A refusal must leave the box unticked, so that it does not claim a postponement that was
        // not stored.
        EXPECT_EQ(box->isChecked(), !c.refused);
        EXPECT_EQ(f.messages().boxTexts().size(), c.refused ? 1 : 0);
    }
}

// In this layout the box does not work out an amount: ticking opens cell 38 for typing, and
// unticking closes it and sets it to 0. Code 756 follows the box at once, while code 755 is
// checked only after a cell has been left.
TEST(Pages2008to2019, TypedPostponementOfNovember2014)
{
    PagesFixture f(1, 2015);
    auto w = f.page(2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QLatin1String("frmF29_2_2015"));
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("Chec756"));
    box->click();
    EXPECT_TRUE(cellOf(*w, 38)->isEnabled());
    EXPECT_EQ(f.storedCode("756"), 1);
    // the typed amount is stored when a cell is left
    typeAndLeave(*w, 38, QStringLiteral("250"));
    EXPECT_EQ(f.storedCode("755"), 250);
    box->click();
    EXPECT_FALSE(cellOf(*w, 38)->isEnabled());
    EXPECT_EQ(cellOf(*w, 38)->text(), QLatin1String("0"));
    EXPECT_EQ(f.storedCode("756"), 0);
    // Leaving cell 20, which has nothing to do with the postponement, is enough to store 755
    // again. It now takes the 0 of cell 38 and replaces the 250 stored before.
    typeAndLeave(*w, 20, QStringLiteral("10"));
    EXPECT_EQ(f.storedCode("755"), 0);
}

// With debits of 400 and credits of 1000 nothing is left to pay, so there is nothing to postpone:
// the page opens with the box closed and codes 755 and 756 at 0.
TEST(Pages2008to2019, RemainderForNextPeriodClosesTheBox)
{
    PagesFixture f(3, 2016);
    // credits above debits leave a remainder for the next period (code 77)
    f.set({{"ndc538", 400}});
    f.set({{"ndc537", 1000}});
    auto w = f.page(2);
    ASSERT_TRUE(w);
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("Chec756"));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(cellOf(*w, 38)->text(), QLatin1String("0"));
    EXPECT_EQ(f.storedCode("756"), 0);
    EXPECT_EQ(f.storedCode("755"), 0);
    EXPECT_NE(f.num("ndc77"), 0);
    // a later display with no remainder leaves the box closed
    f.set({{"ndc538", 1000}, {"ndc537", 400}});
    // The amounts now leave 600 to pay, yet a display by itself does not open the box again.
    w->frmDisplay();
    EXPECT_FALSE(box->isEnabled());
}

// The same odd values are loaded in three layouts. Negative totals in ndc537 and ndc743 show as
// they are in the 2015 and 2018 windows and as 0 in the 2012 one, whereas the -7 in ndc514 shows
// as 0 in all three.
TEST(Pages2008to2019, DisplayRulesOfTheCreditPages)
{
    struct Case {
        int month, year;
        bool signedTotals; // cells 29, 35 and 37 show a negative value
    };
    const Case cases[] = {{6, 2012, false}, {6, 2015, true}, {6, 2018, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PagesFixture f(c.month, c.year);
        f.set({{"ndc537", -1500}});
        f.set({{"ndc743", -20}});
        // An empty QVariant puts a null in the column, and cell 37 must show it as 0.
        f.set({{"ndc745", QVariant()}});
        f.set({{"ndc514", -7}});
        f.set({{"ndc531", 3}}); // a count of debit notes without their credit
        f.set({{"ndc532", 0}});
        auto w = f.page(2);
        ASSERT_TRUE(w);
        EXPECT_EQ(cellOf(*w, 29)->value(), c.signedTotals ? -1500 : 0);
        EXPECT_EQ(cellOf(*w, 35)->value(), c.signedTotals ? -20 : 0);
        EXPECT_EQ(cellOf(*w, 37)->value(), 0);
        EXPECT_EQ(cellOf(*w, 10)->value(), 0);
        // The count of 3 in ndc531 must not show while the amount that goes with it, ndc532, is 0.
        EXPECT_EQ(cellOf(*w, 7)->value(), 0);
    }
}

// The months come in pairs around each change. Between January and February 2011 cells 26 and 27
// close and cells 34 to 37 open; between September and October 2014 the caption changes.
TEST(Pages2008to2019, FuelTaxCellsAndCaptionsByPeriod)
{
    struct Case {
        int month, year;
        bool amountsTyped;
        bool newCaptions;
    };
    const Case cases[] = {{1, 2011, true, false},  {2, 2011, false, false}, {9, 2014, false, false},
                          {10, 2014, false, true}, {12, 2015, false, true}, {1, 2016, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PagesFixture f(c.month, c.year);
        auto w = f.page(2);
        ASSERT_TRUE(w);
        for (int i : {26, 27}) {
            EXPECT_EQ(cellOf(*w, i)->isEnabled(), c.amountsTyped) << i;
            // A closed cell must not answer the detail request either, so navegar() is checked
            // along with isEnabled().
            EXPECT_EQ(cellOf(*w, i)->navegar(), c.amountsTyped) << i;
        }
        for (int i : {34, 35, 36, 37})
            EXPECT_EQ(cellOf(*w, i)->isEnabled(), !c.amountsTyped) << i;
        // Comparing the two truth values checks both directions: the new caption must be there
        // from October 2014 and must not be there before.
        EXPECT_EQ(labelText(*w, QStringLiteral("lblfrm(28)")).startsWith(QStringLiteral("Recuperación de Impuesto")),
                  c.newCaptions);
    }
}

// August and September 2018 are the months on either side of the change. The old caption is
// compared whole, with its leading space, while the new one is recognised by a phrase within it.
TEST(Pages2008to2019, CreditNoteCaptionsFromSeptember2018)
{
    for (const auto& [month, retention] : {std::pair{8, false}, std::pair{9, true}}) {
        PagesFixture f(month, 2018);
        auto w = f.page(2);
        ASSERT_TRUE(w);
        EXPECT_EQ(labelText(*w, QStringLiteral("lblfrm(10)")) == QStringLiteral(" Notas de Crédito recibidas"),
                  !retention);
        EXPECT_EQ(labelText(*w, QStringLiteral("lblfrm(11)")).contains(QLatin1String("cambio de sujeto")), retention);
    }
}

// Leaving cell 39 writes code 757 to the store, and leaving cell 31 writes the column ndc712 and
// shows a reminder. The messages are cleared before the first of the two, so the one-element list
// also proves that cell 39 brings none.
TEST(Pages2008to2019, LeavingACellStoresPostponedAndRefundedVat)
{
    PagesFixture f(7, 2017);
    auto w = f.page(2);
    ASSERT_TRUE(w);
    gRecalculoAutomatico = false;
    f.messages().clear();
    typeAndLeave(*w, 39, QStringLiteral("321"));
    EXPECT_EQ(f.storedCode("757"), 321);
    typeAndLeave(*w, 31, QStringLiteral("55"));
    EXPECT_EQ(f.num("ndc712"), 55);
    EXPECT_EQ(f.messages().boxTexts(),
              QStringList{QStringLiteral("Recuerde cumplir los límites establecidos en los incisos 5 y 6 del Art. 3 de "
                                         "la Ley 20.259 ")});
    // the Law 20.780 cells take no typing: they change through their dialog only
    for (int i : {40, 41, 42, 43})
        EXPECT_TRUE(cellOf(*w, i)->isReadOnly()) << i;
}

// Calls the page's detail method with a cell number, without the key, to check which dialog, code
// and line each cell leads to. The code-77 cell is outside the numbered cells and is reached
// through its own Navegar.
TEST(Pages2008to2019, DetailsOfTheCreditPage)
{
    PagesFixture f(7, 2017);
    auto w = f.page(2);
    ASSERT_TRUE(w);
    f.recordDetails(
        {QStringLiteral("Dbx52"), QStringLiteral("Dbx47_2"), QStringLiteral("Dbx54"), QStringLiteral("Dbx55")});
    w->tnoMonto_Navegar(34);
    w->tnoMonto_Navegar(32);
    // Set just before the request for cell 42, to show that this store-only cell leaves the amount
    // of the previous detail in place.
    gMontoLineaF29 = QStringLiteral("previous ");
    w->tnoMonto_Navegar(42);
    // The entries are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(f.opened.size(), 3u);
    EXPECT_EQ(f.opened[0].dialog, QLatin1String("Dbx52"));
    EXPECT_EQ(f.opened[0].code, 544);
    EXPECT_EQ(f.opened[0].line, 39);
    EXPECT_EQ(f.opened[1].code, 127);
    EXPECT_EQ(f.opened[1].line, 38);
    EXPECT_EQ(f.opened[2].dialog, QLatin1String("Dbx47_2"));
    EXPECT_EQ(f.opened[2].code, 766);
    EXPECT_EQ(f.opened[2].line, 27);
    EXPECT_EQ(f.opened[2].amount, QLatin1String("previous "));
    // The page hands values to a dialog through its property map, which stays readable after the
    // opening.
    EXPECT_EQ(vt::session::dialogProperties(QStringLiteral("Dbx47_2")).value(QStringLiteral("bValida")), true);
    // the code-77 detail: the remainder in pesos, no 14 bis notice
    gContribCargado = 1;
    // This pair of values makes other cells refuse their detail, as cell 4 does in May 2013; the
    // code-77 detail has to open all the same.
    gRegimen14Bis = 1;
    cellOf(*w, QStringLiteral("tnoLin33_c77"))->setText(QStringLiteral("9000"));
    // The member is looked up by its name at run time, so renaming it would break this line
    // without a compile error.
    QMetaObject::invokeMethod(cellOf(*w, QStringLiteral("tnoLin33_c77")), "Navegar");
    ASSERT_EQ(f.opened.size(), 4u);
    EXPECT_EQ(f.opened[3].dialog, QLatin1String("Dbx55"));
    EXPECT_EQ(f.opened[3].code, 77);
    EXPECT_EQ(f.opened[3].line, 42);
    EXPECT_EQ(f.opened[3].amount, QLatin1String("9.000 ")); // the label's "Cód. 77" shows it
    // The dialog gets the remainder as the number 9000, while the session keeps the grouped text
    // with its trailing blank.
    EXPECT_EQ(vt::session::dialogProperties(QStringLiteral("Dbx55")).value(QStringLiteral("fRemMesSig")).toDouble(),
              9000);
}

// Each flag turns on at its own month and stays on: the margin cells in August 2010, the additions
// in February 2011 and the caption of Ley 20.765 in October 2014. The month before each change is
// in the table too, so a limit moved by one month would be noticed.
TEST(Pages2008to2019, SalesPageCellsAndCaptionsByPeriod)
{
    struct Case {
        int month, year;
        bool margin;        // cells 29 to 32
        bool fuelAdditions; // cells 33 to 35
        bool law20765;
    };
    const Case cases[] = {{7, 2010, false, false, false}, {8, 2010, true, false, false}, {1, 2011, true, false, false},
                          {2, 2011, true, true, false},   {9, 2014, true, true, false},  {10, 2014, true, true, true},
                          {2, 2015, true, true, true},    {12, 2015, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PagesFixture f(c.month, c.year);
        auto w = f.page(1);
        ASSERT_TRUE(w);
        for (int i : {29, 30, 31, 32})
            EXPECT_EQ(cellOf(*w, i)->isEnabled(), c.margin) << i;
        for (int i : {33, 34, 35})
            EXPECT_EQ(cellOf(*w, i)->isEnabled(), c.fuelAdditions) << i;
        // Cells 22 and 36 are closed in all the periods listed, whatever the flags say.
        EXPECT_FALSE(cellOf(*w, 36)->isEnabled());
        EXPECT_FALSE(cellOf(*w, 22)->isEnabled());
        EXPECT_EQ(labelText(*w, QStringLiteral("lblfrm(27)")),
                  c.law20765 ? QStringLiteral("Adiciones al Débito por IEPD. Ley 20.765")
                             : QStringLiteral("Adiciones al Débito por IEPD. Ley 20.493"));
    }
}

// The page draws on two sources, the ndc columns and the rows of the code store, so both are
// filled before it opens. The total in cell 22 keeps its sign and shows -300, while the -5 in
// ndc20 shows as 0 in cell 10.
TEST(Pages2008to2019, SalesPageDisplayAndStoreRows)
{
    PagesFixture f(7, 2015);
    f.set({{"ndc538", -300}});
    f.set({{"ndc20", -5}});
    f.set({{"ndc502", 1500000}});
    double numErr = 0;
    GrabarCodigoF29(QStringLiteral("755"), 420, numErr);
    GrabarCodigoF29(QStringLiteral("756"), 1, numErr);
    GrabarCodigoF29(QStringLiteral("759"), 77, numErr);
    auto w = f.page(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(cellOf(*w, 22)->value(), -300);
    EXPECT_EQ(cellOf(*w, 10)->value(), 0);
    EXPECT_EQ(cellOf(*w, 13)->value(), 1500000);
    EXPECT_EQ(cellOf(*w, 37)->value(), 420);
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("Chec756"))->isChecked());
    // On the sales page the box reports the postponement but cannot be clicked; the choice is made
    // on page 2.
    EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("Chec756"))->isEnabled());
    EXPECT_EQ(cellOf(*w, 39)->value(), 77);
    EXPECT_TRUE(cellOf(*w, 38)->isReadOnly());
    // from July 2015 the code-720 line names the line of code 516
    EXPECT_TRUE(labelText(*w, QStringLiteral("lblfrm(21)"))
                    .startsWith(QStringLiteral("Facturas de Compra recibidas con retención parcial (Total neto según "
                                               "linea N° ")));
}

// In December 2014 the sales page is frmF29_1_2015, which ends at cell 37 and so has no cells for
// 758 and 759. Just 755 and 756 are read, and each failure gets its own message, in that order,
// while the page still opens.
TEST(Pages2008to2019, FailedStoreReadsAreReportedCodeByCode)
{
    PagesFixture f(12, 2014);
    // With its table gone, every read of the store fails.
    f.exec(QStringLiteral("DROP TABLE F29_child_1"));
    f.messages().clear();
    auto w = f.page(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(f.messages().boxTexts(), (QStringList{QStringLiteral("No se puede recuperar el codigo 755"),
                                                    QStringLiteral("No se puede recuperar el codigo 756")}));
}

TEST(Pages2008to2019, SalesPageDetails)
{
    struct Case {
        int month, year;
        int cell;
        const char* dialog;
        int code, line;
        int nLinea; // 0: not set by the page
    };
    const Case cases[] = {
        {6, 2012, 25, "Dbx46", 720, 6, 3}, {6, 2012, 8, "Dbx46", 516, 14, 8},  {6, 2012, 5, "Dbx40", 512, 10, 0},
        {6, 2015, 8, "Dbx46", 516, 15, 8}, {6, 2015, 15, "Dbx40", 513, 11, 0}, {6, 2015, 38, "Dbx40", 758, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year * 100 + c.month << " cell " << c.cell);
        PagesFixture f(c.month, c.year);
        auto w = f.page(1);
        ASSERT_TRUE(w);
        f.recordDetails({QStringLiteral("Dbx40"), QStringLiteral("Dbx46")});
        w->tnoMonto_Navegar(c.cell);
        ASSERT_EQ(f.opened.size(), 1u);
        EXPECT_EQ(f.opened[0].dialog, QLatin1String(c.dialog));
        EXPECT_EQ(f.opened[0].code, c.code);
        EXPECT_EQ(f.opened[0].line, c.line);
        // Dbx40 is opened without this property, so for its rows there is nothing to compare.
        if (c.nLinea) {
            EXPECT_EQ(vt::session::dialogProperties(QLatin1String(c.dialog)).value(QStringLiteral("nLinea")), c.nLinea);
        }
    }
}

TEST(Pages2008to2019, DetailRefusedWhile14BisIsNotIndicated)
{
    PagesFixture f(5, 2013);
    auto w = f.page(2);
    ASSERT_TRUE(w);
    f.recordDetails({QStringLiteral("Dbx47")});
    gContribCargado = 1;
    gRegimen14Bis = 1;
    gLineaF29 = 13;
    w->tnoMonto_Navegar(4);
    EXPECT_TRUE(f.opened.empty());
    EXPECT_EQ(gLineaF29, 13);
    gRegimen14Bis = 0;
    w->tnoMonto_Navegar(4);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0].code, 519);
    EXPECT_EQ(f.opened[0].line, 25);
}

// The typed amount goes to a column and the codes go to the store, so a store that fails must not
// cost the user the 7000 just typed. The leave reports the first code it could not write and goes
// no further with the others.
TEST(Pages2008to2019, FailedStoreWriteOnLeavingIsReportedAndTheColumnKept)
{
    PagesFixture f(4, 2017);
    auto w = f.page(2);
    ASSERT_TRUE(w);
    // the store refuses every write
    for (const char* op : {"INSERT", "UPDATE"})
        f.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON F29_child_1 BEGIN SELECT RAISE(ABORT, 'full'); "
                              "END")
                   .arg(QLatin1String(op)));
    f.messages().clear();
    typeAndLeave(*w, 20, QStringLiteral("7000"));
    EXPECT_EQ(f.num("ndc504"), 7000);
    const QStringList shown = f.messages().boxTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("No se pudo grabar el codigo 755"))) << shown.join('|').toStdString();
    // The leave's further writes stop there: the totals after it would count a 755 not stored.
    EXPECT_FALSE(shown.contains(QStringLiteral("No se pudo grabar el codigo 757"))) << shown.join('|').toStdString();
}

// Shows the order of work within one leave: code 757 has to be stored before the credits are
// totalled, or ndc537 would lack the 321 until the next recalculation.
TEST(Pages2008to2019, RefundedVatCountsInTheCreditTotalOfTheSameLeave)
{
    PagesFixture f(7, 2017);
    auto w = f.page(2);
    ASSERT_TRUE(w);
    // The fixture turned this off, and it is turned on after the page has opened, so the total
    // below comes from the leave.
    gRecalculoAutomatico = true;
    typeAndLeave(*w, 39, QStringLiteral("321"));
    EXPECT_EQ(f.num("ndc537"), 321);
    EXPECT_EQ(cellOf(*w, 29)->value(), 321);
    // an unchanged leave stores again but does not recalculate
    f.set({{"ndc537", 5}});
    // The cell is entered and left with nothing typed. A recalculation would put 321 back in
    // ndc537, so the 5 that was set there shows that none ran.
    vt::test::enter(cellOf(*w, 20));
    vt::test::leave(cellOf(*w, 20));
    EXPECT_EQ(f.num("ndc537"), 5);
}

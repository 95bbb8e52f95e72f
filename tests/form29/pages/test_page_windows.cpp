// Every page window is registered under the name the page selector asks for, and loads offscreen
// with the controls the main window and the detail dialogs find by name.

#include "form29/PageVersions.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/support/Snapshot.h"

#include <QApplication>

#include "shell/Sections.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using vt::test::PageMonth;

namespace {

// One page of one period, with the window name the selector must answer and a sample of the
// controls that window must hold. Both loops over the table open the page from page, month and
// year; the control names matter to the loading check alone.
struct PageCase {
    // The number asked for in that period, which is not fixed to a window: frmF29_3_2020 is page 3
    // in May 2015 and page 4 in September 2021.
    int page;
    int month;
    int year;
    const char* window;
    std::vector<const char*> controls;
};

// The table is built on the first call and handed out by reference, so the loading and the width
// checks run over the same pages.
const std::vector<PageCase>& pageCases()
{
    // Several rows sit on either side of a change of layout: page 2 is frmF29_2_2008 in October
    // 2014 and frmF29_2_2015 in November. In 2020 an extra page 3 moves the later ones up by one,
    // so frmF29_5_2014, page 5 in October 2014, is page 6 in January 2020.
    static const std::vector<PageCase> cases = {
        {1,
         9,
         2021,
         "frmF29_1_2016",
         {"tnoMonto(0)", "tnoMonto(13)", "tnoMonto(42)", "tnoLin33_c77", "tnoLin33_c89", "Chec756", "lblCod(13)",
          "lblfrm(7)", "lbllinea(6)", "lblSigno(6)", "Label1", "ReCa"}},
        {1, 1, 2016, "frmF29_1_2016", {"tnoMonto(13)", "ReCa"}},
        {2,
         1,
         2020,
         "frmF29_2_2020",
         {"tnoMonto(0)", "tnoMonto(43)", "tnoLin33_c77", "tnoLin33_c89", "Chec756", "tnoLinXX_c790", "tnoLin49_c775",
          "lbllinea(26)", "lbllineaX2", "lblSigno(4)", "ReCa"}},
        {2, 9, 2021, "frmF29_2_2020", {"tnoMonto(38)", "ReCa"}},
        {3,
         2,
         2020,
         "frmF29_2New_2020",
         {"tnoLin49_c772", "Chec773", "tnoLin49_c775", "tnoLinXX_c777", "Chec778", "tnoLinXX_c792", "Chec805",
          "tnoLinXX_c789", "lbllinea(26)", "lbllineaX", "Label4", "ReCa"}},
        {3, 6, 2021, "frmF29_2New_2020", {"tnoLinXX_c782", "ReCa"}},
        {7, 1, 2020, "frmF29_6_2020", {"tnoMonto(0)", "tnoMonto(36)", "lbllinea(22)", "lblCod(23)", "ReCa"}},
        {7, 10, 2021, "frmF29_6_2020", {"tnoMonto(18)", "ReCa"}},
        {1,
         4,
         2008,
         "frmF29_1_2008",
         {"tnoMonto(0)", "tnoMonto(36)", "tnoLin33_c77", "tnoLin33_c89", "Label1", "lblCod(33)", "lblfrm(27)",
          "lbllinea(20)", "lblSigno(6)", "ReCa"}},
        {1, 11, 2014, "frmF29_1_2015", {"tnoMonto(37)", "Chec756", "tnoLin33_c77", "ReCa"}},
        {1, 7, 2015, "frmF29_1_2015_1", {"tnoMonto(38)", "tnoMonto(39)", "Chec756", "lbllinea(21)", "ReCa"}},
        {2,
         10,
         2014,
         "frmF29_2_2008",
         {"tnoMonto(0)", "tnoMonto(37)", "tnoLin33_c77", "tnoLin33_c89", "lblfrm(28)", "lbllinea(22)", "ReCa"}},
        {2, 11, 2014, "frmF29_2_2015", {"tnoMonto(38)", "Chec756", "ReCa"}},
        {2, 3, 2015, "frmF29_2_2015_1", {"tnoMonto(39)", "Chec756", "lbllinea(23)", "ReCa"}},
        {2, 7, 2015, "frmF29_2_2015_2", {"tnoMonto(40)", "tnoMonto(41)", "Chec756", "lbllinea(24)", "ReCa"}},
        {2,
         1,
         2016,
         "frmF29_2_2016",
         {"tnoMonto(43)", "Chec756", "tnoLin33_c77", "tnoLin33_c89", "lbllinea(25)", "lblfrm(10)", "ReCa"}},
        {3,
         5,
         2015,
         "frmF29_3_2020",
         {"tnoMonto(0)", "tnoMonto(42)", "tnoLin51_c767", "Chec750", "Porc", "lbllinea(21)", "lbllineaX(0)",
          "lblfrm(3)", "lblSigno(2)", "lblCod(36)", "ReCa"}},
        {4, 9, 2021, "frmF29_3_2020", {"tnoMonto(41)", "ReCa"}},
        {4,
         5,
         2015,
         "frmF29_4_2008",
         {"tnoMonto(0)", "tnoMonto(11)", "lbllinea(10)", "lblfrm(13)", "lblCod(3)", "ReCa"}},
        {5, 1, 2020, "frmF29_4_2008", {"tnoMonto(11)", "ReCa"}},
        {5, 10, 2014, "frmF29_5_2014", {"tnoMonto(26)", "lbllinea(20)", "lblCod(24)", "lblSigno(8)", "ReCa"}},
        {6, 1, 2020, "frmF29_5_2014", {"tnoMonto(24)", "ReCa"}},
        {5, 5, 2010, "frmF29_5_2008", {"tnoMonto(23)", "lbllinea(17)", "ReCa"}},
        {6, 5, 2016, "frmF29_6_2014", {"tnoMonto(0)", "tnoMonto(32)", "lbllinea(20)", "ReCa"}},
        {6, 5, 2010, "frmF29_6_2008", {"tnoMonto(32)", "lbllinea(19)", "ReCa"}},
        {6, 5, 2005, "frmF29_6Old", {"tnoMonto(23)", "lbllinea(14)", "ReCa"}},
    };
    return cases;
}

} // namespace

TEST(PageWindows, EveryPageOfEachLayoutIsRegisteredAndLoads)
{
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.window);
        PageMonth t(c.month, c.year);
        const QString name = vt::f29::pageWindowName(c.page, c.month, c.year);
        // A failed ASSERT leaves the whole test, so the rows after it are not run. The EXPECT
        // checks further down let the loop go on and report every control not found.
        ASSERT_EQ(name, QString::fromLatin1(c.window));
        auto page = t.open(name);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->objectName(), name);
        for (const char* control : c.controls)
            EXPECT_TRUE(page->findChild<QWidget*>(QString::fromLatin1(control))) << control;
        EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("ReCa"))->isVisible());
        page->resize(1100, 900);
        // The period becomes one number, 2021 * 100 + 9 = 202109, so a window that serves two
        // periods gets two images, such as frmF29_1_2016_202109 and frmF29_1_2016_201601.
        vt::test::snapshot(*page, name + QStringLiteral("_") + QString::number(c.year * 100 + c.month));
    }
}

// At the main window's size for its period (grown to a wider page), every page shows its codes and
// amount cells without scrolling sideways, and its line texts on at most two lines.
TEST(PageWindows, EveryPageFitsTheMainWindowsWidth)
{
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.year * 100 + c.month));
        PageMonth t(c.month, c.year);
        auto page = t.open(vt::f29::pageWindowName(c.page, c.month, c.year));
        ASSERT_TRUE(page);
        // The page fills the main window's work area, which grows to a wider page.
        const QSize twips = vt::shell::mainWindowTwips(c.month, c.year);
        // The wider of the two wins: with a main window of 1000 pixels and a page that asks for
        // 1120, the page is laid out at 1120, which still passes the limit below.
        const int width = std::max(vt::shell::twipsToPixels(twips.width()), page->sizeHint().width());
        EXPECT_LE(width, 1280); // still fits a common office screen
        // The height matters to a width check too, because a vertical scroll bar can take its
        // breadth from the viewport.
        page->resize(width, vt::shell::twipsToPixels(twips.height()) - 90);
        page->show();
        // Qt settles layouts while it handles events, so positions read before this call could be
        // those of an unfinished layout.
        QApplication::processEvents();
        auto* area = page->findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        // The viewport is the measure, not the page, since frame and scroll bars do not count as
        // room for cells.
        const int visible = area->viewport()->width();
        int checked = 0;
        for (QWidget* w : area->widget()->findChildren<QWidget*>()) {
            // Amount cells are picked by type, so tnoLin33_c77 is measured as well as
            // tnoMonto(13); code labels are picked by the start of their name.
            const bool amount = qobject_cast<TextNumero*>(w) != nullptr;
            const bool code = w->objectName().startsWith(QLatin1String("lblCod"));
            // Controls hidden for the period are passed over, as nobody can see where they lie.
            if (!(amount || code) || !w->isVisibleTo(page.get()))
                continue;
            ++checked;
            // The point mapped is the one just past the right edge: a cell 80 wide that starts at
            // 600 gives 680, which may equal the viewport's width but not exceed it.
            const int right = w->mapTo(area->viewport(), QPoint(w->width(), 0)).x();
            EXPECT_LE(right, visible) << w->objectName().toStdString();
            EXPECT_GE(w->mapTo(area->viewport(), QPoint(0, 0)).x(), 0) << w->objectName().toStdString();
        }
        // Without this count, a page where no cell or code label was found would pass unmeasured.
        EXPECT_GT(checked, 0);
        // Line texts read on at most two lines.
        for (const vt::f29::PageRow& r : page->layout().rows) {
            QLabel* l = page->label(r.captionLabel);
            if (r.heading || !l || !l->isVisibleTo(page.get()))
                continue;
            // The label is asked how tall its text would be at its present width. With a line
            // spacing of 15 the limit is 2 * 15 + 4 = 34, so two lines (30) pass and three (45) do
            // not.
            EXPECT_LE(l->heightForWidth(l->width()), 2 * l->fontMetrics().lineSpacing() + 4)
                << l->objectName().toStdString() << " " << l->text().toStdString();
        }
        // The prefix keeps these images apart from those of the loading test, which use the same
        // window names and periods.
        vt::test::snapshot(*page, QStringLiteral("fit_") + page->objectName() + QStringLiteral("_")
                                      + QString::number(c.year * 100 + c.month));
    }
}

// December 2019 is the last month before the 2020 layout, whose page 7 the table asks for from
// January. An empty name is the answer for a page the period does not have.
TEST(PageWindows, NoPageSevenBefore2020) { EXPECT_TRUE(vt::f29::pageWindowName(7, 12, 2019).isEmpty()); }

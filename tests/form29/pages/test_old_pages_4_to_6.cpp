// Pages 4 to 6 of the layouts before April 2008: book details, remainder dialogs, signed totals
// and the advance return check.

#include "tests/form29/pages/OldPageFixture.h"
#include "tests/support/Wait.h"

#include <QApplication>

using vt::test::OldPage;

// Follows cells of pages 4 to 6, plus one of page 3, from navigation or typing to their effect.
// Navigating leads to a book, recorded by BookWindows, or to a dialog recorded in t.opened; typing
// on page 6 runs the check between codes 557 and 558. Columns are set before show when the page
// should display them, and after it when a test must tell whether the page was displayed again.
// Cell indexes and line numbers shift between the 2005 and 2007 layouts.
TEST(OldPages, BookCellsOpenTheBookUnlessTheFeedHasNone)
{
    // NONE does not suppress every book: on page 3 entry 189 holds it and book 2 still opens. An
    // entry of 0 means that no gValoresIni element is set for the row.
    const struct {
        int page, year, cell, entry;
        const char* value;
        bool bookShown;
        int libro; // 0: no book asked
    } cases[] = {
        {4, 2007, 3, 125, "NONE", true, 0}, {4, 2007, 3, 125, "1000", true, 4}, {4, 2007, 6, 172, "0", false, 3},
        {5, 2007, 10, 0, "", true, 3},      {5, 2005, 9, 0, "", true, 3},       {6, 2007, 14, 198, "NONE", true, 0},
        {6, 2007, 17, 137, "5", true, 4},   {3, 2007, 0, 189, "NONE", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " cell " << c.cell);
        OldPage t(2, c.year);
        if (c.entry)
            gValoresIni[c.entry] = c.value;
        // A book not shown: the 14 bis regime pending.
        vt::test::BookWindows books(t.folder());
        // Called on each turn with the row's own value, so a refusal in one row does not carry
        // over to the next.
        vt::test::BookWindows::refuse(!c.bookShown);
        auto& w = t.show(c.page);
        // Read after show, since displaying a page can itself move gLineaF29.
        const int16_t lineaAntes = gLineaF29;
        // Stored behind the page: shown only when the detail ends with its redisplay.
        t.set(w.mCampos()[static_cast<size_t>(c.cell)], 4321);
        w.tnoMonto_Navegar(c.cell);
        EXPECT_EQ(books.opened,
                  c.libro && c.bookShown ? std::vector<int16_t>{int16_t(c.libro)} : std::vector<int16_t>{});
        // Compares two truths: 4321 must appear when bookShown is true, even in the rows where no
        // book is asked for, and must stay hidden when the book is refused.
        EXPECT_EQ(w.tnoMonto(c.cell)->value() == 4321, c.bookShown);
        if (c.page == 4 || c.page == 5) {
            EXPECT_EQ(gLineaF29, lineaAntes);
        }
    }
}

TEST(OldPages, RemainderDialogsTakeTheCellsAmount)
{
    const struct {
        int page, year, cell, line, code;
    } cases[] = {{4, 2007, 10, 60, 549},
                 {4, 2005, 10, 58, 549},
                 {5, 2007, 22, 79, 507},
                 {5, 2005, 21, 76, 507},
                 {6, 2007, 24, 94, 707}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " year " << c.year);
        OldPage t(1, c.year);
        auto& w = t.show(c.page);
        // No column is given this amount, so 12345 in fRemMesSig must have been taken from the
        // cell's text.
        w.tnoMonto(c.cell)->setText("12345");
        w.tnoMonto_Navegar(c.cell);
        ASSERT_EQ(t.opened.size(), 1u);
        EXPECT_EQ(t.opened.front().window, "Dbx55");
        EXPECT_EQ(t.opened.front().properties["fRemMesSig"].toDouble(), 12345);
        EXPECT_EQ(t.opened.front().line, c.line);
        EXPECT_EQ(t.opened.front().code, c.code);
    }
}

TEST(OldPages, ArticleFortyTwoTotalsShowTheirSign)
{
    for (const int year : {2007, 2005}) {
        OldPage t(1, year);
        t.set("ndc602", -10);
        t.set("ndc603", -20);
        t.set("ndc506", -30);
        auto& w = t.show(5);
        // The 2005 page has one cell fewer ahead of these totals, so each index drops by one: the
        // -10 is in cell 7 for 2007 and cell 6 for 2005.
        const int s = year == 2005 ? 1 : 0;
        EXPECT_EQ(w.tnoMonto(7 - s)->value(), -10);
        EXPECT_EQ(w.tnoMonto(21 - s)->value(), -20);
        EXPECT_EQ(w.tnoMonto(23 - s)->value(), 0);
        // Limited to 2007 because index 6 in 2005 is already the cell showing -10.
        if (year == 2007) {
            EXPECT_FALSE(w.tnoMonto(6)->navegar());
        }
    }
}

TEST(OldPages, ReturnAboveRemainderIsAdjustedOnTheCellLeft)
{
    // Either side of the pair can break the limit, and the cell just left is the one changed.
    // Typing 1500 in 558 against 1000 in 557 brings 558 down to 1000; typing 1000 in 557 against
    // 1500 in 558 lifts 557 to 1500.
    const struct {
        int cell;
        const char* column;
        double stored;
        const char* notice;
    } cases[] = {{2, "ndc558", 1000, "Línea 89 Código 558 al tope máximo permitido."},
                 {1, "ndc557", 1500, "Línea 88 Código 557 al tope máximo permitido."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        OldPage t(1, 2007);
        // The recalculation carries 557 over from the month before; the page's own check is the
        // one under test.
        gRecalculoAutomatico = false;
        t.set("ndc557", 1000);
        t.set("ndc558", c.cell == 1 ? 1500 : 0);
        auto& w = t.show(6);
        w.tnoMonto(0)->setFocus();
        t.type(c.cell, c.cell == 1 ? "1000" : "1500");
        EXPECT_EQ(t.stored(c.column).toDouble(), c.stored);
        EXPECT_EQ(w.tnoMonto(c.cell)->value(), c.stored);
        ASSERT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join("|").toStdString();
        EXPECT_TRUE(t.messages().boxTexts().front().endsWith(c.notice));
        // Focus is polled because it may return to the adjusted cell only once pending events have
        // run.
        EXPECT_TRUE(vt::test::waitUntil([&] { return QApplication::focusWidget() == w.tnoMonto(c.cell); }));
    }
    // The boundary case: a return equal to the remainder, 1000 against 1000, is accepted unchanged
    // and without a notice.
    OldPage t(1, 2007);
    gRecalculoAutomatico = false;
    t.set("ndc557", 1000);
    t.show(6);
    t.type(2, "1000");
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
    EXPECT_EQ(t.stored("ndc558").toDouble(), 1000);
}

// Page 7 of the 2020 layout: the refund of code 558 kept within the remainder of code 557,
// January's remainder cells, the line numbers and the book details.

#include "form29/EntryMode.h"
#include "form29/pages/frmF29_6_2020.h"
#include "session/DialogProperties.h"
#include "session/FeedState.h"
#include "tests/form29/pages/PageFixture.h"

#include <QLabel>

using vt::test::PageMonth;
using vt::test::typeInto;

namespace {
// Keeps the page alive for the test. As the page reads the record on opening, figures are set
// before load; one changed later needs frmDisplay to reach the cells.
struct Page7 : PageMonth {
    explicit Page7(int month = 10, int year = 2021) : PageMonth(month, year) {}
    std::unique_ptr<vt::pages::PageWindow> page;
    vt::pages::PageWindow& load()
    {
        page = open(QStringLiteral("frmF29_6_2020"));
        return *page;
    }
};
// Common start of both adjustment messages. It ends in a line break, after which each case adds
// its own ending.
const QString kTope = QStringLiteral("El valor de la Línea 89 Código 558 Devolución del mes anterior, debe ser MENOR O "
                                     "IGUAL al valor de la Línea 78 Código 557 Remanente del mes anterior.\n");
} // namespace

TEST(Page7_2020, TheRefundNeverExceedsTheRemainder)
{
    struct Case {
        double c557, c558;
        int cell;
        const char* typed;
        const char* ending; // empty: no message
        double stored557, stored558;
    };
    // Cell 1 is code 557 and cell 2 is code 558. A refund of 150000 over a remainder of 100000 is
    // cut to 100000; a remainder lowered to 50000 under a refund of 100000 is raised back to
    // 100000. The cell just typed is thus the one adjusted, never the other. Equal amounts pass
    // without a message.
    const Case cases[] = {
        {100000, 0, 2, "150000", "Se ajustará el valor de la Línea 89 Código 558 al tope máximo permitido.", 100000,
         100000},
        {100000, 100000, 1, "50000", "Se ajustará el valor de la Línea 88 Código 557 al tope máximo permitido.", 100000,
         100000},
        {100000, 0, 2, "100000", "", 100000, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Page7 t;
        gRecalculoAutomatico = false;
        t.set({{"ndc557", c.c557}, {"ndc558", c.c558}});
        auto& p = t.load();
        typeInto(p.tnoMonto(c.cell), QString::fromLatin1(c.typed));
        if (*c.ending) {
            // Comparing the whole list also proves that the message came only once.
            EXPECT_EQ(t.messages().boxTexts(), QStringList{kTope + QString::fromUtf8(c.ending)});
            EXPECT_EQ(t.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
        } else {
            EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        }
        EXPECT_EQ(t.num("ndc557"), c.stored557);
        EXPECT_EQ(t.num("ndc558"), c.stored558);
        EXPECT_EQ(p.tnoMonto(c.cell)->value(), c.cell == 1 ? c.stored557 : c.stored558);
    }
}

TEST(Page7_2020, JanuaryRemaindersShowTheirAmountsButCannotBeTyped)
{
    // February runs with the same figures as January, to show that the month alone closes the
    // three cells.
    for (const int month : {1, 2}) {
        SCOPED_TRACE(month);
        Page7 t(month, 2021);
        t.set({{"ndc128", 11.0},
               {"ndc568", 22.0},
               {"ndc737", 33.0},
               {"ndc596", -5.0},
               {"ndc547", -6.0},
               {"ndc556", -7.0}});
        auto& p = t.load();
        for (const auto& [cell, value] : {std::pair{18, 11.0}, {21, 22.0}, {30, 33.0}}) {
            EXPECT_EQ(p.tnoMonto(cell)->isEnabled(), month != 1) << cell;
            // Closed or not, the cell shows what is stored.
            EXPECT_EQ(p.tnoMonto(cell)->value(), value) << cell;
        }
        EXPECT_EQ(p.tnoMonto(10)->value(), -5);
        EXPECT_EQ(p.tnoMonto(23)->value(), -6);
        // Cells 10 and 23 show their negative values, but this one shows 0 while ndc556 holds -7.
        EXPECT_EQ(p.tnoMonto(0)->value(), 0);
        EXPECT_FALSE(p.tnoMonto(14)->isEnabled());
        EXPECT_EQ(p.label("lbllinea(0)")->text(), "100");
        EXPECT_EQ(p.label("lbllinea(22)")->text(), "122");
        // The page records itself as 6, the number in its form name, not 7.
        EXPECT_EQ(gCampoF29.Pagina, 6);
    }
}

TEST(Page7_2020, BookDetailsFollowTheBookTotalsAndTheOpenersAnswer)
{
    Page7 t;
    t.set({{"ndc126", 10.0}});
    auto& p = t.load();
    vt::test::BookWindows books(t.folder());
    // With this value the request opens no book, yet the code and line of the cell are still set,
    // as the checks below expect.
    gValoresIni[137] = QStringLiteral("NONE");
    p.tnoMonto_Navegar(17);
    EXPECT_TRUE(books.opened.empty());
    EXPECT_EQ(gCodigoF29, 126);
    EXPECT_EQ(gLineaF29, 102);
    gValoresIni[137] = QStringLiteral("10");
    gValoresIni[198] = QStringLiteral("0");
    p.tnoMonto_Navegar(17);
    p.tnoMonto_Navegar(14);
    // The order matters: cell 17 opens book 4, then cell 14 opens book 1. The earlier request for
    // cell 17 added nothing.
    EXPECT_EQ(books.opened, (std::vector<int16_t>{4, 1}));

    // The remainder dialog gets the cell's amount.
    QVariantMap seen;
    // The properties are copied while the dialog is being opened, when the page has already set
    // them.
    vt::session::routines().windows[QStringLiteral("Dbx55")] = [&] {
        seen = vt::session::dialogProperties(QStringLiteral("Dbx55"));
    };
    t.set({{"ndc573", 4321.0}});
    // set changes only the record. The dialog gets the amount from the cell, so the page must show
    // the record again before the request.
    p.frmDisplay();
    p.tnoMonto_Navegar(4);
    EXPECT_EQ(seen.value("fRemMesSig").toDouble(), 4321);
    EXPECT_EQ(seen.value("cCaption").toString(), "Remanente Anticipos Cambio Sujeto");
}

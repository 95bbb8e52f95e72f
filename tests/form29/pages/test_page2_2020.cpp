// Page 2 of the 2020 layout: the VAT postponement box 756 and code 755, the refund request 790
// capped by code 504, code 775 left as stored, and the cells that only show the store.

#include "form29/PageRules2020.h"
#include "form29/pages/frmF29_2_2020.h"
#include "tests/form29/pages/PageFixture.h"

using vt::test::PageMonth;
using vt::test::typeInto;

namespace {

// Holds the opened page for the life of the test, so cell pointers taken from it stay valid. The
// page reads the month record and the store while it opens, so a test puts its figures there with
// set and storeCode before calling load; what is stored afterwards is not yet on the page.
struct Page2 : PageMonth {
    explicit Page2(int month = 9, int year = 2021) : PageMonth(month, year) {}
    std::unique_ptr<vt::pages::PageWindow> page;
    frmF29_2_2020& load()
    {
        page = open(QStringLiteral("frmF29_2_2020"));
        // open hands back the base PageWindow. The cast relies on that name giving a
        // frmF29_2_2020, since its result is dereferenced at once.
        return *qobject_cast<frmF29_2_2020*>(page.get());
    }
    // Needs load first: page is null until then.
    QCheckBox* box756() { return page->box(QStringLiteral("Chec756")); }
};

// Compared as a whole with the box text, so the wording must match to the letter.
const char* const kNothingToPostpone = "No se puede generar postergación de IVA, porque diferencia entre Créditos - "
                                       "Débitos y anticipo a imputar son iguales";

} // namespace

// Calls the rule directly, without a page. The cap is the advance 543 limited to the difference
// between 538 and 537, and the rest can be postponed: 1000 - 400 = 600 with an advance of 200
// gives cap 200 and remainder 400. The row 400 / 1000 expects 600, so the difference counts
// without its sign. With equal totals an advance of 50 is capped to 0.
TEST(Page2_2020, PostponementCapAndRemainder)
{
    struct Case {
        double c538, c537, c543, capA, postponed;
    };
    const Case cases[] = {
        {1000, 400, 600, 600, 0}, {1000, 400, 200, 200, 400}, {400, 1000, 0, 0, 600},
        {700, 700, 0, 0, 0},      {700, 700, 50, 0, 0},
    };
    for (const Case& c : cases) {
        const vt::f29::Postergacion756 r = vt::f29::postergacion756(c.c538, c.c537, c.c543);
        EXPECT_EQ(r.topeA, c.capA) << c.c538 << " " << c.c537 << " " << c.c543;
        EXPECT_EQ(r.postergable, c.postponed) << c.c538 << " " << c.c537 << " " << c.c543;
    }
}

TEST(Page2_2020, TickingTheBoxPostponesWhatIsLeftAfterTheAdvance)
{
    struct Case {
        double c543;
        bool refused;
        double c755;
    };
    // Both rows start from 1000 - 400 = 600. An advance of 600 leaves nothing, so the tick is
    // refused; one of 200 leaves 400 for code 755.
    const Case cases[] = {{600, true, 0}, {200, false, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c543);
        Page2 t;
        // Keeps the totals set by hand from being recalculated out of the record's other codes.
        gRecalculoAutomatico = false;
        t.set({{"ndc538", 1000.0}, {"ndc537", 400.0}, {"ndc543", c.c543}, {"ndc77", 0.0}});
        auto& p = t.load();
        t.messages().clear();
        // click() emits the signals of a user's click, and does nothing on a disabled box; code 77
        // is therefore set to 0 above, as a remainder would lock it.
        t.box756()->click();
        if (c.refused) {
            EXPECT_EQ(t.messages().boxTexts(), QStringList{QString::fromUtf8(kNothingToPostpone)});
            // The refusal has to take the tick back, or box, global mark and store would disagree.
            EXPECT_FALSE(t.box756()->isChecked());
            EXPECT_EQ(gMarcaCodigo756, 0);
        } else {
            EXPECT_TRUE(t.messages().boxTexts().isEmpty());
            EXPECT_EQ(gMarcaCodigo756, 1);
        }
        EXPECT_EQ(p.tnoMonto(38)->value(), c.c755);
        EXPECT_EQ(t.storeValue("756").toDouble(), c.refused ? 0 : 1);
        EXPECT_EQ(t.storeValue("755").toDouble(), c.c755);
    }
}

TEST(Page2_2020, ARemainderForNextPeriodClearsAndLocksTheBox)
{
    Page2 t;
    gRecalculoAutomatico = false;
    // A stored 400 makes the clearing visible: load alone must bring it to 0, with no click or
    // typing.
    t.storeCode("755", 400);
    // More credits than debits: the determination leaves a remainder (code 77).
    t.set({{"ndc538", 400.0}, {"ndc537", 1000.0}, {"ndc543", 0.0}});
    t.load();
    EXPECT_GT(t.num("ndc77"), 0);
    EXPECT_FALSE(t.box756()->isChecked());
    EXPECT_FALSE(t.box756()->isEnabled());
    EXPECT_EQ(t.page->tnoMonto(38)->value(), 0);
    EXPECT_EQ(t.storeValue("756").toDouble(), 0);
    EXPECT_EQ(t.storeValue("755").toDouble(), 0);
}

TEST(Page2_2020, Code790IsCappedByCode504InItsPeriods)
{
    // June and September 2021 are tested against their closed neighbours May and October, so a
    // limit moved by one month fails here.
    for (const auto& [month, year, open] :
         {std::tuple{5, 2021, false}, std::tuple{6, 2021, true}, std::tuple{9, 2021, true}, std::tuple{10, 2021, false},
          std::tuple{9, 2020, true}}) {
        SCOPED_TRACE(year * 100 + month);
        Page2 t(month, year);
        gRecalculoAutomatico = false;
        t.set({{"ndc504", 5000.0}});
        t.storeCode("790", 10);
        t.load();
        TextNumero* c790 = t.page->cell(QStringLiteral("tnoLinXX_c790"));
        EXPECT_EQ(c790->isEnabled(), open);
        // A closed period only stops typing; the stored 10 is still shown.
        EXPECT_EQ(c790->value(), 10);
        if (!open)
            continue;
        // Equal to code 504 is still allowed. One more, 5001, is refused, and both cell and store
        // go to 0, neither to the cap nor back to the 5000 accepted before.
        typeInto(c790, QStringLiteral("5000"));
        EXPECT_EQ(t.storeValue("790").toDouble(), 5000);
        EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        typeInto(c790, QStringLiteral("5001"));
        EXPECT_EQ(t.messages().boxTexts(), QStringList{"El valor del código 790 no debe ser mayor que el código 504"});
        EXPECT_EQ(t.storeValue("790").toDouble(), 0);
        EXPECT_EQ(c790->value(), 0);
    }
}

TEST(Page2_2020, Code775TypedOnTheSecondCreditsPageIsLeftAsStored)
{
    Page2 t(6, 2021);
    gRecalculoAutomatico = false;
    // Leaves 1000 - 400 - 200 = 400 to postpone, so the box can be ticked and unticked below.
    t.set({{"ndc538", 1000.0}, {"ndc537", 400.0}, {"ndc543", 200.0}, {"ndc77", 0.0}});
    auto& p = t.load();
    // Typed on page 3 after page 2 last showed the store.
    t.storeCode("775", 3210);
    // Ticking, unticking and leaving a cell each make the page store something. None of them may
    // write back its older reading of 775 over the 3210.
    t.box756()->click();
    t.box756()->click();
    typeInto(p.tnoMonto(20), QStringLiteral("10"));
    EXPECT_EQ(t.storeValue("775").toDouble(), 3210);
}

TEST(Page2_2020, LeavingAnyCellStoresCodes755And757AndTheStampTaxCellReminds)
{
    Page2 t;
    gRecalculoAutomatico = false;
    t.storeCode("757", 80);
    auto& p = t.load();
    typeInto(p.tnoMonto(31), QStringLiteral("15"));
    EXPECT_EQ(t.num("ndc712"), 15);
    // The space at the end is part of the expected message.
    EXPECT_EQ(
        t.messages().boxTexts(),
        QStringList{"Recuerde cumplir los límites establecidos en los incisos 5 y 6 del Art. 3 de la Ley 20.259 "});
    EXPECT_EQ(t.storeValue("757").toDouble(), 80);
    EXPECT_EQ(t.storeValue("755").toDouble(), 0);
    // The cells of the store rows 761 to 766 only show the store.
    EXPECT_TRUE(p.tnoMonto(40)->isReadOnly());
    EXPECT_TRUE(p.tnoMonto(43)->isReadOnly());
    EXPECT_EQ(gLineaF29, 13);
}

TEST(Page2_2020, DisplayRules)
{
    Page2 t;
    gRecalculoAutomatico = false;
    t.set({{"ndc531", 3.0}, {"ndc532", 0.0}, {"ndc537", -40.0}, {"ndc520", -7.0}, {"ndc743", -9.0}});
    auto& p = t.load();
    EXPECT_EQ(p.tnoMonto(7)->value(), 0);    // a count without its amount
    EXPECT_EQ(p.tnoMonto(29)->value(), -40); // signed
    EXPECT_EQ(p.tnoMonto(35)->value(), -9);  // signed
    // Unlike the signed cells above, this one shows 0 while ndc520 holds -7.
    EXPECT_EQ(p.tnoMonto(14)->value(), 0);
    // Line numbers run on from 23: label 0 shows 23 and label 26 shows 49.
    for (int i = 0; i <= 26; ++i)
        EXPECT_EQ(p.label(vt::f29::arrayName("lbllinea", i))->text(), QString::number(i + 23));
}

// The second credits page of 2020: which codes open in which period, and the instalment of
// code 775 computed from code 772 before March 2020.

#include "common/InputHelpers.h"
#include "form29/pages/frmF29_2New_2020.h"
#include "tests/form29/pages/PageFixture.h"

#include <QLabel>

using vt::test::PageMonth;
using vt::test::typeInto;

namespace {
struct Page3 : PageMonth {
    Page3(int month, int year) : PageMonth(month, year) {}
    std::unique_ptr<vt::pages::PageWindow> page;
    vt::pages::PageWindow& load()
    {
        page = open(QStringLiteral("frmF29_2New_2020"));
        // isVisible is true only once the window itself is shown, so the visibility checks depend
        // on this call.
        page->show();
        return *page;
    }
    TextNumero* c(int code)
    {
        // The cell's name changes at code 776: 775 is tnoLin49_c775, while 777 is tnoLinXX_c777.
        return page->cell(QString::fromLatin1(code >= 776 ? "tnoLinXX_c%1" : "tnoLin49_c%1").arg(code));
    }
    QCheckBox* b(int code) { return page->box(QStringLiteral("Chec%1").arg(code)); }
};
} // namespace

TEST(Page3_2020, EnablingByPeriod)
{
    struct Case {
        int period;
        bool c775, c777, c779, c792, totals, row2;
    };
    // Rows sit on the months where something changes: 775 and 779 open in 202003, 777 and the
    // totals in 202006, 792 in 202105, and by 202201 code 779 is closed and the totals are hidden
    // again. Codes 780, 778 and 793 follow 777, 779 and 792.
    const Case cases[] = {
        {202002, false, false, false, false, false, false}, {202003, true, false, true, false, false, true},
        {202005, true, false, true, false, false, true},    {202006, true, true, true, false, true, true},
        {202105, true, true, true, true, true, true},       {202201, true, true, false, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.period);
        Page3 t(k.period % 100, k.period / 100);
        // Stored in every period, so a period in which 792 is closed must show 0 and an unticked
        // box although the store holds 40 and 1.
        t.storeCode("794", 40);
        t.storeCode("797", 1);
        t.load();
        EXPECT_FALSE(t.c(774)->isEnabled());
        EXPECT_FALSE(t.b(773)->isEnabled());
        EXPECT_EQ(t.c(775)->isEnabled(), k.c775);
        EXPECT_EQ(t.c(777)->isEnabled(), k.c777);
        EXPECT_EQ(t.c(780)->isEnabled(), k.c777);
        EXPECT_EQ(t.c(779)->isEnabled(), k.c779);
        EXPECT_EQ(t.b(778)->isEnabled(), k.c779);
        EXPECT_EQ(t.c(792)->isEnabled(), k.c792);
        EXPECT_EQ(t.b(793)->isEnabled(), k.c792);
        EXPECT_EQ(t.c(794)->value(), k.c792 ? 40 : 0);
        EXPECT_EQ(t.b(797)->isChecked(), k.c792);
        EXPECT_EQ(t.c(782)->isVisible(), k.totals);
        EXPECT_EQ(t.page->label(QStringLiteral("Label1"))->isVisible(), k.totals);
        EXPECT_EQ(t.c(777)->isVisible(), k.row2);
        // Code 792 stays visible even in the periods that disable it; only its enabling changes.
        EXPECT_TRUE(t.c(792)->isVisible());
    }
}

TEST(Page3_2020, Code772GivesTheMonthlyInstalmentBeforeMarch2020)
{
    {
        // The block ends this fixture and its page before the March one is built.
        Page3 t(2, 2020);
        t.load();
        typeInto(t.c(772), QStringLiteral("1200000"));
        EXPECT_EQ(t.storeValue("772").toDouble(), 1200000);
        // 1200000 / 11 = 109090.9, rounded to 109091. The instalment is both stored and shown
        // without anyone typing in 775.
        EXPECT_EQ(t.storeValue("775").toDouble(), 109091);
        EXPECT_EQ(t.c(775)->value(), 109091);
    }
    Page3 t(3, 2020);
    t.load();
    typeInto(t.c(772), QStringLiteral("1200000"));
    EXPECT_EQ(t.storeValue("772").toDouble(), 1200000);
    EXPECT_TRUE(t.storeValue("775").isNull());
    typeInto(t.c(775), QStringLiteral("5000"));
    EXPECT_EQ(t.storeValue("775").toDouble(), 5000);
}

TEST(Page3_2020, BoxesStoreOneOrZeroAndOnlySomeCellsReportInputErrors)
{
    // May 2021 is a period in which 793 is enabled; on a disabled box the clicks would do nothing.
    Page3 t(5, 2021);
    t.load();
    t.b(793)->click();
    EXPECT_EQ(t.storeValue("793").toDouble(), 1);
    t.b(793)->click();
    EXPECT_EQ(t.storeValue("793").toDouble(), 0);

    // The signal is emitted directly, so the page's answer is tested without typing an excessive
    // figure.
    emit t.c(794)->Error(vt::kTextNumeroAboveMaximum);
    EXPECT_EQ(t.messages().boxTexts(), QStringList{"El ingreso supera el máximo permitido."});
    EXPECT_EQ(t.c(794)->text(), "0");
    t.messages().clear();
    t.c(772)->setText("5");
    // Code 772 gives no message for the same error that 794 reports. The clear above keeps 794's
    // message out of this check.
    emit t.c(772)->Error(vt::kTextNumeroAboveMaximum);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
    EXPECT_EQ(gCajaNumeroActiva, nullptr);
}

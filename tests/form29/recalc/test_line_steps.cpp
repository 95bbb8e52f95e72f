// The sum and balance lines, the carried remainders, the code-721 credit lines and code 775:
// figures worked by hand from the rules, and the Null and period edges that change them.

#include "tests/form29/recalc/RecalcFixture.h"

#include "admin/AdminSchema.h"
#include "admin/EconomicParameters.h"
#include "admin/SiembraParametros.h"
#include "form29/recalc/CreditLines.h"
#include "form29/recalc/FuelTaxLines.h"
#include "form29/recalc/LineSteps.h"
#include "platform/db/DbError.h"
#include "session/BooksState.h"
#include "session/FeedState.h"
#include "session/Parameters.h"

using vt::test::RecalcTaxpayer;
using vt::test::Values;

namespace {

// Runs a step and expects it to succeed.
template <class Step>
void run(Step step)
{
    // A failed ASSERT_TRUE leaves run() but not the test that called it, so the figures after a
    // failed step are still compared and may fail as well.
    vt::db::Error err;
    ASSERT_TRUE(step(err)) << err.number << " " << err.text.toStdString();
}

} // namespace

TEST(Remainders, RestatedThroughTheUtm)
{
    // Pesos become UTM at the month's value, rounded to 2 decimals, and then pesos again at the
    // next month's value: 1,000,000 / 50,000 = 20.00, x 50,400 = 1,008,000. In the second case
    // 100,001 / 50,000 = 2.00002 is cut to 2.00 and one peso is lost. A UTM of 0 on either side
    // gives 0 instead of a division by zero.
    struct Case {
        double pesos, utm, next, expected;
    } cases[] = {
        {1000000, 50000, 50400, 1008000}, // the worked example
        {100001, 50000, 50000, 100000},   // UTM amount rounded to 2 decimals first
        {0, 50000, 50400, 0},
        {1000000, 0, 50400, 0},
        {1000000, 50000, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vt::f29::restateRemainder(c.pesos, c.utm, c.next), c.expected) << c.pesos << " " << c.utm;

    RecalcTaxpayer t(7, 2010);
    gUtmMes[7] = 50000;
    gUtmMesSiguiente = 50400;
    // 737 and 504 start at values that no expectation holds, so the checks show that the steps
    // overwrote them.
    t.set({{"ndc737Tr", QVariant()}, {"ndc737", 9.0}, {"ndc504Tr", 1000000.0}, {"ndc504", 3.0}});
    run(TraspasaRemanente737);
    EXPECT_EQ(t.num("ndc737"), 0); // before August 2010
    run(TraspasaRemanente504);
    EXPECT_EQ(t.num("ndc504"), 1008000);
    // The carried amount itself stays as it was. The restated figure goes to 504 alone, so running
    // the step again would not restate it twice.
    EXPECT_EQ(t.num("ndc504Tr"), 1000000);

    RecalcTaxpayer a(8, 2010);
    gUtmMes[8] = 50000;
    gUtmMesSiguiente = 50400;
    a.set({{"ndc737Tr", QVariant()}, {"ndc737", 9.0}});
    run(TraspasaRemanente737); // an empty carry counts 0 here only
    EXPECT_EQ(a.num("ndc737"), 0);
    a.set({{"ndc540Tr", QVariant()}});
    vt::db::Error err;
    // Called directly because run() expects success. The same Null that 737 takes as 0 stops the
    // 540 step with an error, which the test tells from others by its number.
    EXPECT_FALSE(TraspasaRemanente540(err));
    EXPECT_EQ(err.number, vt::f29::kInvalidUseOfNull);
}

TEST(Totals, DebitsAndCreditsWithTheirSignsAndPeriods)
{
    // Worked through: 1,000 - 100 + 50 = 950 in 2006, while 2005 leaves 709 out and keeps 1,000.
    // For the credits, 520 = -1,000 counts 0, then -1,000 + 300 = -700. An empty 520 also counts
    // 0, leaving 20 - 5 = 15, since 718 is subtracted.
    struct Case {
        int month, year;
        Values record;
        double c538, c537;
    } cases[] = {
        // 709 subtracted only after 2005; a negative 717 counts nothing, a positive one counts.
        {12, 2005, {{"ndc502", 1000.0}, {"ndc709", 100.0}, {"ndc717", -50.0}}, 1000, 0},
        {12, 2006, {{"ndc502", 1000.0}, {"ndc709", 100.0}, {"ndc717", 50.0}}, 950, 0},
        // 520 floored at 0, 525 lowers the total.
        {12, 2006, {{"ndc520", -1000.0}, {"ndc525", -1000.0}, {"ndc504", 300.0}}, 0, -700},
        {12, 2006, {{"ndc520", QVariant()}, {"ndc712", 20.0}, {"ndc718", 5.0}}, 0, 15},
    };
    for (const Case& c : cases) {
        RecalcTaxpayer t(c.month, c.year);
        t.set(c.record);
        run(CalculaTotalDebitos);
        run(CalculaTotalCreditos);
        EXPECT_EQ(t.num("ndc538"), c.c538) << c.year;
        EXPECT_EQ(t.num("ndc537"), c.c537) << c.year;
    }
}

// Each code is stored with its own number as its value, so a wrong total shows which code was
// taken or left out. September 2020 gives 759 + 764 + 791 = 2,314 in debits and 757 + 762 + 766 -
// 790 = 1,495 in credits; a month later 790 is no longer subtracted.
TEST(Totals, StoreCodesByPeriod)
{
    struct Case {
        const char* period;
        double c538, c537;
    } cases[] = {
        {"201502", 0, 0},                       // 757 and 759 not read yet
        {"201503", 759, 757},                   //
        {"201601", 759 + 764, 757 + 762 + 766}, //
        {"202009", 759 + 764 + 791, 757 + 762 + 766 - 790},
        {"202010", 759 + 764 + 791, 757 + 762 + 766},
        {"202106", 759 + 764 + 791, 757 + 762 + 766 - 790},
        {"202109", 759 + 764 + 791, 757 + 762 + 766 - 790},
        {"202110", 759 + 764 + 791, 757 + 762 + 766},
    };
    for (const Case& c : cases) {
        const QString p = c.period;
        RecalcTaxpayer t(p.right(2).toInt(), p.left(4).toInt());
        // All seven codes are stored in every period, so a 0 in an early one means that the step
        // did not read them, not that they were missing.
        for (const char* code : {"757", "759", "762", "764", "766", "790", "791"})
            t.storeCode(code, QString(code).toDouble());
        run(CalculaTotalDebitos);
        run(CalculaTotalCreditos);
        EXPECT_EQ(t.num("ndc538"), c.c538) << c.period;
        EXPECT_EQ(t.num("ndc537"), c.c537) << c.period;
        EXPECT_TRUE(t.messages().calls().empty());
    }
}

TEST(Totals, TotalizedEntryWithout544ClearsCode544A)
{
    // With entry type 1 and nothing in 544, the step clears 544A in the record and leaves it out
    // of 537; with type 0 the 300 stays and counts.
    for (int16_t tipo : {1, 0}) {
        RecalcTaxpayer t(12, 2006);
        gSesionLibros.nTipoIngreso = tipo;
        t.set({{"ndc544", 0.0}, {"ndc544A", 300.0}});
        run(CalculaTotalCreditos);
        EXPECT_EQ(t.num("ndc544A"), tipo == 1 ? 0 : 300);
        EXPECT_EQ(t.num("ndc537"), tipo == 1 ? 0 : 300);
    }
}

TEST(FuelTax, Code544AOf2008TakesThePurchasesTheFeedSummed)
{
    // October 2008, detailed entry: the purchases' diesel tax after 30/06/2008 (1,000) at 80% and
    // on or before it (400) at 25%.
    RecalcTaxpayer t(10, 2008);
    gSesionLibros.nTipoIngreso = 0;
    gF29Compras.ndc544Desde0708 = 1000;
    gF29Compras.ndc544Hasta0608 = 400;
    t.set({{"ndc544", 1400.0}, {"ndc544A", 0.0}});
    run(CalculaCodigo544A);
    EXPECT_EQ(t.num("ndc544A"), 900);
    // 1,001 and 203: 800.8 and 50.75 each rounded.
    gF29Compras.ndc544Desde0708 = 1001;
    gF29Compras.ndc544Hasta0608 = 203;
    // ndc544 is still 1,400 here although the two parts now add up to 1,204. The result follows
    // the parts, which the step takes from gF29Compras and not from the record.
    run(CalculaCodigo544A);
    EXPECT_EQ(t.num("ndc544A"), 801 + 51);
}

TEST(SumLines, DifferencesFloorsAndPeriods)
{
    RecalcTaxpayer t(6, 2010);
    t.set({{"ndc556", 0.0},
           {"COMHAR", QVariant()},
           {"COMCAR", 40.0},
           {"ndc557", 50.0},
           {"ndc558", 200.0},
           {"ndc602", 500.0},
           {"ndc603", 800.0},
           {"ndc160", -10.0},
           {"ndc161", 0.0},
           {"ndc725", 1.0},
           {"ndc737", 2.0},
           {"ndc727", 99.0}});
    // 556 runs before 543, which adds it up: an empty COMHAR counts 0, so 556 is 40, and 543
    // builds on that 40.
    for (auto step : {CalculaCodigo556, CalculaCodigo543, CalculaCodigos506y507, CalculaCodigo570, CalculaCodigo727})
        run(step);
    EXPECT_EQ(t.num("ndc556"), 40);
    EXPECT_EQ(t.num("ndc543"), 0); // 40 + 50 - 200 floored
    // 602 less 603 is 500 - 800 = -300. The pair splits the difference by its sign: 506 would hold
    // a surplus and stays 0, 507 takes the 300 as a positive figure. 549 and 550 below do the same
    // with 113 and 28.
    EXPECT_EQ(t.num("ndc506"), 0);
    EXPECT_EQ(t.num("ndc507"), 300);
    // Unlike 543, this line may go below zero, and so may 596 further down: 60 + 40 - 150 = -50.
    EXPECT_EQ(t.num("ndc570"), -10);
    EXPECT_EQ(t.num("ndc727"), 99); // before July 2010

    t.set({{"ndc113", 500.0}, {"ndc28", 800.0}, {"ndc39", 60.0}, {"ndc554", 40.0}, {"ndc736", 150.0}});
    run(CalculaCodigos549y550);
    run(CalculaCodigo596);
    EXPECT_EQ(t.num("ndc550"), 0);
    EXPECT_EQ(t.num("ndc549"), 300);
    EXPECT_EQ(t.num("ndc596"), -50);
}

TEST(Code547, AdvanceSubtractedByPeriodAndBox)
{
    // The advance is the 10 in 598, and the 3 is 570 + 706 + 727. Until August 2015 the advance is
    // subtracted even with 756 at 1. In September 2015 a 756 of 1, or a 755 of 7, keeps it from
    // being subtracted, while a 755 of 0 with no 756 row does not. A c756 of -1 means that no row
    // is stored, which differs from a row holding 0.
    struct Case {
        const char* period;
        double c755, c756;
        double expected;
    } cases[] = {
        {"201508", 5, 1, 1000 - 10 - 3}, {"201509", 0, -1, 1000 - 10 - 3}, // no 756 row
        {"201509", 0, 1, 1000 - 3},      {"201509", 7, 0, 1000 - 3},
        {"200512", 0, 0, 1000 - 10 - 1}, // 706 and 727 not subtracted in 2005
    };
    for (const Case& c : cases) {
        const QString p = c.period;
        RecalcTaxpayer t(p.right(2).toInt(), p.left(4).toInt());
        t.set({{"ndc595", 1000.0}, {"ndc598", 10.0}, {"ndc570", 1.0}, {"ndc706", 1.0}, {"ndc727", 1.0}});
        // Comparing text is enough because the period starts with a four-digit year: "201508"
        // sorts after "2015" and "200512" before it.
        if (p >= "2015") { // older years have no store
            t.storeCode("755", c.c755);
            if (c.c756 >= 0)
                t.storeCode("756", c.c756);
        }
        run(CalculaCodigo547);
        EXPECT_EQ(t.num("ndc547"), c.expected) << c.period;
    }
}

TEST(Code89, LessCode779AndTheSplitOfTheAdvance)
{
    // 779 lowers 89 only if 89 can bear it: 1,000 - 300 = 700, but 200 against 300 leaves the 200
    // and warns. The advance in 543 is then used up to what 89 holds (598) and the rest is carried
    // (573), so 598 + 573 equals 543 in each row, as in 200 + 300 = 500. With 755 = 10 and 756 = 1
    // in September 2015, 89 ends at 0 although 598 still takes its 400.
    struct Case {
        const char* period;
        Values record;
        double c779, c755, c756;
        double c89, c598, c573;
        bool warned;
    } cases[] = {
        {"201508", {{"ndc89", 1000.0}, {"ndc543", 500.0}}, 300, 0, 0, 700, 500, 0, false},
        {"201508", {{"ndc89", 200.0}, {"ndc543", 500.0}}, 300, 0, 0, 200, 200, 300, true},
        {"201509",
         {{"ndc538", 100.0}, {"ndc537", 200.0}, {"ndc89", 0.0}, {"ndc543", 400.0}},
         0,
         0,
         0,
         0,
         0,
         400,
         false},
        {"201509",
         {{"ndc538", 900.0}, {"ndc537", 200.0}, {"ndc89", 700.0}, {"ndc543", 400.0}},
         0,
         10,
         1,
         0,
         400,
         0,
         false},
        {"201509",
         {{"ndc538", 900.0}, {"ndc537", 200.0}, {"ndc89", 700.0}, {"ndc543", 400.0}},
         100,
         10,
         0,
         600,
         400,
         0,
         false},
    };
    for (const Case& c : cases) {
        const QString p = c.period;
        RecalcTaxpayer t(p.right(2).toInt(), p.left(4).toInt());
        // Saved before the step because 89 is both an input and a result: the step reads the
        // entered value and writes the lowered one over it.
        t.set(c.record);
        t.storeCode("779", c.c779);
        t.storeCode("755", c.c755);
        t.storeCode("756", c.c756);
        run(CalculaCodigo89);
        EXPECT_EQ(t.num("ndc89"), c.c89) << c.period;
        EXPECT_EQ(t.num("ndc598"), c.c598) << c.period;
        EXPECT_EQ(t.num("ndc573"), c.c573) << c.period;
        EXPECT_EQ(t.messages().boxTexts().size(), c.warned ? 1 : 0);
    }
}

TEST(Code89, APeriodWithoutTheCodeStoreWarnsOfNothing)
{
    // Months opened before the store existed have no table to read code 779 from.
    RecalcTaxpayer t(5, 2010);
    t.set({{"ndc89", 1000.0}, {"ndc543", 400.0}});
    // run() also expects success: the absent table has to count as no 779 at all, neither as an
    // error nor as a reason to warn.
    run(CalculaCodigo89);
    EXPECT_EQ(t.num("ndc89"), 1000);
    EXPECT_EQ(t.num("ndc598"), 400);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
}

TEST(AmountToPay, PoolsImputedInOrder)
{
    // A positive 547 goes to 91 whole. A negative one is an amount to hand out, pool by pool: 590
    // into 591, 571 into 130, 570 into 73, 706 into 707 and 727 into 728, each up to what its pool
    // holds. With -100,000, 30,000 and 50,000 are taken in full and the third pool gives 20,000 of
    // its 40,000. With -100, four pools of 10 leave 60 for the last.
    struct Case {
        int month, year;
        double c547, p590, p571, p570, p706, p727;
        double c91, c591, c130, c73, c707, c728;
    } cases[] = {
        {9, 2021, 120000, 0, 0, 0, 0, 0, 120000, 0, 0, 0, 0, 0},
        {9, 2021, -100000, 30000, 50000, 40000, 0, 0, 0, 30000, 50000, 20000, 0, 0},
        {9, 2021, -10000, 25000, 0, 0, 0, 0, 0, 10000, 0, 0, 0, 0},
        {9, 2021, -100, 10, 10, 10, 10, 100, 0, 10, 10, 10, 10, 60},
        {9, 2021, -1000, 10, 10, 10, 10, 10, 0, 10, 10, 10, 10, 10}, // the rest is dropped
    };
    for (const Case& c : cases) {
        RecalcTaxpayer t(c.month, c.year);
        t.set({{"ndc547", c.c547},
               {"ndc590", c.p590},
               {"ndc571", c.p571},
               {"ndc570", c.p570},
               {"ndc706", c.p706},
               {"ndc727", c.p727}});
        run(CalculaTotalAPagar);
        EXPECT_EQ(t.num("ndc91"), c.c91);
        EXPECT_EQ(t.num("ndc591"), c.c591);
        EXPECT_EQ(t.num("ndc130"), c.c130);
        EXPECT_EQ(t.num("ndc73"), c.c73);
        EXPECT_EQ(t.num("ndc707"), c.c707);
        EXPECT_EQ(t.num("ndc728"), c.c728);
    }
    // 2005 writes neither 707 nor 728; July 2010 writes 707 only.
    RecalcTaxpayer old(12, 2005);
    // 7 and 8 are planted in the result columns. Both pools hold 50 and 100 is available, so a
    // step that did write these columns would replace them with 50.
    old.set({{"ndc547", -100.0},
             {"ndc590", 0.0},
             {"ndc571", 0.0},
             {"ndc570", 0.0},
             {"ndc706", 50.0},
             {"ndc707", 7.0},
             {"ndc727", 50.0},
             {"ndc728", 8.0}});
    run(CalculaTotalAPagar);
    EXPECT_EQ(old.num("ndc707"), 7);
    EXPECT_EQ(old.num("ndc728"), 8);
    RecalcTaxpayer july(7, 2010);
    july.set({{"ndc547", -100.0},
              {"ndc590", 0.0},
              {"ndc571", 0.0},
              {"ndc570", 0.0},
              {"ndc706", 50.0},
              {"ndc707", 7.0},
              {"ndc727", 50.0},
              {"ndc728", 8.0}});
    run(CalculaTotalAPagar);
    // 50 replaces the planted 7, while 728 keeps its 8: the period decides each pool separately.
    EXPECT_EQ(july.num("ndc707"), 50);
    EXPECT_EQ(july.num("ndc728"), 8);
}

TEST(Credit721, RemainderRestatedImputedAndCarried)
{
    RecalcTaxpayer t(5, 2021);
    // Months are numbered from January 2010 as 1, so k is 137 for May 2021. The step divides the
    // IPC at k - 1 (April) by the one at k - 2 (March): 100.4 / 100.0 = 1.004, which turns 100,000
    // into 100,400.
    const int k = (2021 - 2010) * 12 + 5;
    gTablaParametros[k - 2].IPCMes = 100.0;
    gTablaParametros[k - 1].IPCMes = 100.4;
    t.set({{"ndc722", 0.0}, {"ndc724_ANT", 100000.0}});
    run(CalculaCodigo722);
    EXPECT_EQ(t.num("ndc722"), 100400);
    gTablaParametros[k - 1].IPCMes = 99.8; // a falling IPC never lowers it
    // 722 has to go back to 0 first. The step computes it only when it is 0; a figure already
    // there is kept and just rounded, as the 50,000.4 below shows.
    t.set({{"ndc722", 0.0}});
    run(CalculaCodigo722);
    EXPECT_EQ(t.num("ndc722"), 100000);
    t.set({{"ndc722", 50000.4}});
    run(CalculaCodigo722);
    EXPECT_EQ(t.num("ndc722"), 50000);

    // The PPM the credit can cover is 62 + 123 + 703 + 66 = 300, and the credit is 200 + 150 =
    // 350. 723 takes the smaller of the two, 300, and 724 carries the other 50. With 722 at 50 the
    // credit is 250, all of it used, and nothing is carried.
    t.set(
        {{"ndc62", 100.0}, {"ndc123", 100.0}, {"ndc703", 50.0}, {"ndc66", 50.0}, {"ndc721", 200.0}, {"ndc722", 150.0}});
    run(CalculaCodigo723);
    run(CalculaCodigo724);
    EXPECT_EQ(t.num("ndc723"), 300);
    EXPECT_EQ(t.num("ndc724"), 50);
    t.set({{"ndc722", 50.0}});
    run(CalculaCodigo723);
    run(CalculaCodigo724);
    EXPECT_EQ(t.num("ndc723"), 250);
    EXPECT_EQ(t.num("ndc724"), 0);

    // The credit check: 721 + 722 above 723 with a 20.351 part.
    t.set({{"ndc721", 400.0}, {"ndc722", 0.0}, {"ndc723", 300.0}, {"A20351", 10.0}});
    vt::db::Error err;
    EXPECT_FALSE(ValidaCreditoLey20351(err));
    EXPECT_EQ(t.messages().lastBox()->icon, vt::msg::Icon::Information);
    // Only the 20.351 part changes; 400 against 300 stands as before, so that part alone decides
    // whether the excess is refused.
    t.set({{"A20351", 0.0}});
    EXPECT_TRUE(ValidaCreditoLey20351(err));

    RecalcTaxpayer january(1, 2021);
    january.set({{"ndc722", 7.0}, {"ndc724_ANT", 100000.0}});
    run(CalculaCodigo722);
    EXPECT_EQ(january.num("ndc722"), 7);
}

// On a new installation (its parameter table as laid out, the built-in values seeded by the start
// and loaded by the opening) the carried remainder is restated by the IPC variation of the month
// before, as the built-in table gives it. By hand from that table: November 2011, 106.03 / 105.50
// = 1.005; May 2013, 108.86 / 109.40 = 0.995, never below 1; September 2015, 109.90 / 109.14 =
// 1.007; November 2019, 103.59 / 102.77 = 1.008.
TEST(Credit721, RemainderRestatedByTheBuiltInIpcOfANewInstallation)
{
    // The factor is rounded to 3 decimals before it multiplies: 106.03 / 105.50 is 1.00502..., yet
    // the result is 1,005,000 and not 1,005,024. The product is then rounded to whole pesos:
    // 1,234,567 x 1.008 = 1,244,443.536 gives 1,244,444.
    struct Case {
        int month, year;
        double carried, expected;
    } cases[] = {
        {11, 2011, 1000000, 1005000},
        {5, 2013, 1000000, 1000000},
        {9, 2015, 43000, 43301},
        {11, 2019, 1234567, 1244444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
        RecalcTaxpayer t(c.month, c.year);
        // The order matters: the database must exist before the two seeding steps fill it, and the
        // monthly parameters are loaded last, because the load can pick up only what has been
        // seeded by then.
        ASSERT_TRUE(vt::admin::createAdminDatabase(t.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb"))));
        ASSERT_TRUE(SiembraParametrosInstalacion());
        ASSERT_TRUE(SiembraParametrosAdmin());
        CargaParametrosMensuales();
        t.set({{"ndc722", 0.0}, {"ndc724_ANT", c.carried}});
        run(CalculaCodigo722);
        EXPECT_EQ(t.num("ndc722"), c.expected);
    }
}

// From July 2009 to June 2010 the remainder is that of the Article 6 credit, 722 − 723 beside it: the
// part the code's dialog stores, or a 721 typed on the page over it, split from the stored Article 11
// part; never below 0. By hand, 722 = 100 and 723 = 200 (the PPM the credit covered): 500 + 100 − 200
// = 400; 600 typed over 500 + 200 stored: 400 + 100 − 200 = 300; 300 typed with no parts: 200; the
// PPM taking an Article 11 part too, 50 + 100 − 200 is below 0: 0.
TEST(Credit721, Code724BetweenJuly2009AndJune2010TakesTheLaw20326Part)
{
    // Every row fits 721 less A20351, plus 100, less 200. In the second, the typed 600 less 200
    // gives 400 even though A20326 still holds 500, so the typed figure wins over the stored part.
    // Empty parts count 0.
    const struct {
        QVariant a6, a11;
        double c721, c724;
    } cases[] = {
        {500.0, 0.0, 500, 400},
        {500.0, 200.0, 600, 300},
        {QVariant(), QVariant(), 300, 200},
        {50.0, 150.0, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a6.toDouble() << "/" << c.a11.toDouble() << " for " << c.c721);
        RecalcTaxpayer t(12, 2009);
        t.set({{"A20326", c.a6},
               {"A20351", c.a11},
               {"ndc721", c.c721},
               {"ndc722", 100.0},
               {"ndc723", 200.0},
               {"ndc62", 1.0},
               {"ndc123", 0.0},
               {"ndc703", 0.0},
               {"ndc66", 0.0}});
        run(CalculaCodigo724);
        EXPECT_EQ(t.num("ndc724"), c.c724);
    }
    // Half a year before the rule begins, the step leaves the planted 9 alone.
    RecalcTaxpayer jan(1, 2009);
    jan.set({{"ndc724", 9.0}});
    run(CalculaCodigo724);
    EXPECT_EQ(jan.num("ndc724"), 9);
}

TEST(Code775, InstalmentOfFebruary2020Only)
{
    for (const char* period : {"202001", "202002", "202003"}) {
        const QString p = period;
        RecalcTaxpayer t(p.right(2).toInt(), 2020);
        // 772 is stored in all three months, so a missing 775 comes from the period and not from a
        // missing source.
        t.storeCode("772", 1100000);
        run(CalculaCodigo775);
        const QVariant stored = t.scalar("SELECT f29Valor FROM F29_child_1 WHERE f29Codigo = '775'");
        if (p == "202002")
            EXPECT_EQ(stored.toDouble(), 100000);
        else
            EXPECT_TRUE(stored.isNull()) << period;
    }
    // The function reads the month from this global. The amount is spread over the months left,
    // the current one included: February has 11, so 100 / 11 = 9.09 gives 9 and the 1,100,000
    // above gives 100,000. December has 1 and takes the whole amount, and a negative amount gives
    // 0.
    gMesTrabajo = 2;
    EXPECT_EQ(CuotaMensualRestante(100), 9);
    gMesTrabajo = 12;
    EXPECT_EQ(CuotaMensualRestante(1200000), 1200000);
    EXPECT_EQ(CuotaMensualRestante(-5), 0);
}

// Rules of the withholdings, Article 37, Article 42 and advances pages.

#include "tests/form29/F29Fixture.h"

#include "form29/DbfRegistry.h"
#include "form29/LatePageRules.h"
#include "platform/locale/Locale.h"

using vt::test::F29Taxpayer;

TEST(LatePageRules, LineBasesByPeriod)
{
    struct Case {
        const char* periodo;
        int art37, art42, advances;
    };
    // Rows stand on both sides of each change, such as 201502 and 201503. The three bases do not
    // move together: at 202001 the first two rise by 2 while the advances base stays at 98.
    const Case cases[] = {
        {"201409", 61, 71, 92}, {"201410", 61, 71, 92}, {"201502", 61, 71, 92}, {"201503", 63, 74, 95},
        {"201506", 63, 74, 95}, {"201507", 64, 75, 96}, {"201512", 64, 75, 96}, {"201601", 66, 77, 98},
        {"201912", 66, 77, 98}, {"202001", 68, 79, 98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo);
        const QString p = QString::fromLatin1(c.periodo);
        EXPECT_EQ(vt::f29::article37LineBase(p), c.art37);
        EXPECT_EQ(vt::f29::article42LineBase(p), c.art42);
        EXPECT_EQ(vt::f29::advancesLineBase(p), c.advances);
    }
    // The caption changes between 201409 and 201410, where the line bases do not. The text is
    // compared exactly, spacing included.
    EXPECT_EQ(vt::f29::article37Line3Caption("201409"), "Letras e), i), l)  (Tasa 15%)");
    EXPECT_EQ(vt::f29::article37Line3Caption("201410"), "Letras e), h), i), l) (Tasa 15%)");
}

TEST(LatePageRules, RateDecimalsFollowTheRegionalText)
{
    struct Case {
        double tasa;
        int chile, english;
    };
    // The rule looks for a comma in third place, so under "." a two-digit rate gets 2 decimals.
    // Never fewer than the rate has: 12,25 would be shown, and written back, as 12,3.
    const Case cases[] = {{1.5, 1, 1}, {12.5, 1, 2}, {0.25, 2, 2}, {1, 1, 1}, {0, 1, 1}, {10, 1, 1}, {12.25, 2, 2}};
    // The older layouts: 1 up to three characters, else 3.
    EXPECT_EQ(vt::f29::rateDecimalsOld(0.5), 1);
    // What counts is the length of the rate as written: 0.5 has three characters and gets 1
    // decimal, 0.25 has four and gets 3.
    EXPECT_EQ(vt::f29::rateDecimalsOld(0.25), 3);
    EXPECT_EQ(vt::f29::rateDecimalsOld(0.045), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tasa);
        {
            // The inner block ends the Chilean settings before the English ones are set up, so the
            // two scoped objects do not overlap.
            vt::locale::ScopedRegionalSettings s(vt::locale::RegionalSettings::chile());
            EXPECT_EQ(vt::f29::rateDecimals(c.tasa), c.chile);
        }
        vt::locale::ScopedRegionalSettings s(vt::locale::RegionalSettings::english());
        EXPECT_EQ(vt::f29::rateDecimals(c.tasa), c.english);
    }
}

TEST(LatePageRules, NetPpmDialogChoice)
{
    struct Case {
        const char* periodo;
        int16_t regimen;
        const char* ajuste;
        const char* ingreso;
        const char* dialogo;
    };
    // In the 201701 row both flags are 1 and plain Dbx26 is still the answer. In 201612 regime -1
    // gives Dbx25, while regime 0 lets the flags choose; empty flags act like 0, and an adjustment
    // flag of 2 matches no dialog, so the name is empty.
    const Case cases[] = {
        {"201701", -1, "1", "1", "Dbx26"},       {"201612", -1, "0", "0", "Dbx25"},
        {"201612", 0, "0", "0", "Dbx26"},        {"201612", 0, "", "", "Dbx26"},
        {"201612", 0, "1", "0", "Dbx26_aju"},    {"201612", 0, "0", "1", "Dbx26_des"},
        {"201612", 0, "1", "1", "Dbx26_ajudes"}, {"201612", 0, "2", "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.periodo) + " " + c.ajuste + c.ingreso);
        EXPECT_EQ(vt::f29::netPpmDialog(c.periodo, c.regimen, c.ajuste, c.ingreso), QString::fromLatin1(c.dialogo));
    }
}

TEST(LatePageRules, CellStatesByPeriodRegimeAndType)
{
    // Code 776: regime 1, from 202101, April, July and October only.
    EXPECT_TRUE(vt::f29::code776Enabled("202104", 4, 1));
    EXPECT_TRUE(vt::f29::code776Enabled("202210", 10, 1));
    EXPECT_FALSE(vt::f29::code776Enabled("202104", 4, 2));
    EXPECT_FALSE(vt::f29::code776Enabled("202105", 5, 1));
    // October is one of the three months, but 202010 falls before the starting period. Month and
    // period are separate arguments, and both conditions have to hold.
    EXPECT_FALSE(vt::f29::code776Enabled("202010", 10, 1));

    // Loan repayment rows: nothing before 202109; from then type 7 gets 156 and 157.
    const auto antes = vt::f29::loanCells("202108", 7);
    EXPECT_FALSE(antes.cells39and40);
    EXPECT_FALSE(antes.cells41and42);
    EXPECT_TRUE(antes.zero49and155 && antes.zero156 && antes.zero157);
    const auto tipo7 = vt::f29::loanCells("202109", 7);
    EXPECT_TRUE(tipo7.cells39and40 && tipo7.cells41and42);
    EXPECT_FALSE(tipo7.zero49and155 || tipo7.zero156 || tipo7.zero157);
    // For type 1, code 156 is zeroed and 157 is not, so the two flags are independent even though
    // cells 41 and 42 share one.
    const auto otro = vt::f29::loanCells("202109", 1);
    EXPECT_TRUE(otro.cells39and40);
    EXPECT_FALSE(otro.cells41and42);
    EXPECT_TRUE(otro.zero156);
    EXPECT_FALSE(otro.zero157 || otro.zero49and155);

    // Sence cells.
    struct Sence {
        int anio, mes, c31, c32;
        bool dialogo721;
    };
    // The cells have three states, hence numbers and not booleans. Cell 31 is -1 in both January
    // rows. The code 721 dialog follows a rule of its own: it is closed in 2009-05, open in
    // 2009-06, and open in January 2015 too.
    const Sence sence[] = {{2008, 6, 0, 0, false}, {2009, 1, -1, 0, false}, {2009, 2, 1, 0, false},
                           {2009, 5, 1, 1, false}, {2009, 6, 1, 1, true},   {2015, 1, -1, 0, true}};
    for (const auto& s : sence) {
        SCOPED_TRACE(s.anio * 100 + s.mes);
        const auto st = vt::f29::senceStates(s.anio, s.mes);
        EXPECT_EQ(st.cell31, s.c31);
        EXPECT_EQ(st.cell32, s.c32);
        EXPECT_EQ(vt::f29::code721DialogOpens(s.anio, s.mes), s.dialogo721);
    }

    EXPECT_FALSE(vt::f29::ppmCellsEnabled("201612", -1));
    EXPECT_TRUE(vt::f29::ppmCellsEnabled("201612", 0));
    EXPECT_TRUE(vt::f29::ppmCellsEnabled("201701", -1));
}

// refundCap takes the cell just left, 1 for code 557 and 2 for code 558, then the values of 557
// and 558 in that order. The cell left is the one that gives way, so the same pair, 1000 and 1500,
// yields 1000 for cell 2 and 1500 for cell 1.
TEST(LatePageRules, RefundCapAdjustsTheCellLeft)
{
    // 558 left above 557: cut to 557.
    auto r = vt::f29::refundCap(2, 1000, 1500);
    EXPECT_TRUE(r.adjust);
    EXPECT_EQ(r.value, 1000);
    EXPECT_TRUE(r.message.endsWith("Se ajustará el valor de la Línea 89 Código 558 al tope máximo permitido."));
    EXPECT_TRUE(r.message.startsWith("El valor de la Línea 89 Código 558 Devolución del mes anterior, debe ser MENOR O "
                                     "IGUAL al valor de la Línea 78 Código 557 Remanente del mes anterior.\n"));
    // 557 left below 558: raised to 558.
    r = vt::f29::refundCap(1, 1000, 1500);
    EXPECT_TRUE(r.adjust);
    EXPECT_EQ(r.value, 1500);
    EXPECT_TRUE(r.message.endsWith("Se ajustará el valor de la Línea 88 Código 557 al tope máximo permitido."));
    // Equal, below, or another cell: nothing.
    EXPECT_FALSE(vt::f29::refundCap(2, 1000, 1000).adjust);
    EXPECT_FALSE(vt::f29::refundCap(1, 1000, 10).adjust);
    EXPECT_FALSE(vt::f29::refundCap(3, 1000, 1500).adjust);
}

TEST(LatePageRules, AdvancesCellsByMonthAndPeriod)
{
    struct Case {
        int anio, mes;
        bool c30, c18y21;
    };
    // In January cell 30 is off; cells 18 and 21 are still on in 2017 and off in 2018. February
    // 2018 has them all on.
    const Case cases[] = {{2015, 1, false, true},
                          {2017, 1, false, true},
                          {2018, 1, false, false},
                          {2019, 1, false, false},
                          {2018, 2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        const auto s = vt::f29::advancesJanuaryStates(c.anio, c.mes);
        EXPECT_EQ(s.cell30, c.c30);
        EXPECT_EQ(s.cells18and21, c.c18y21);
    }
    struct Case2008 {
        const char* periodo;
        int mes;
        // c31Off has the opposite sense to its neighbours: true means the cell is off.
        bool c28y29, c30, c31Off, c32;
    };
    // 201101 against 201008 shows January shutting cell 30 while 28 and 29 stay on.
    const Case2008 cases2008[] = {{"200912", 12, false, false, true, false},
                                  {"201007", 7, false, false, true, true},
                                  {"201008", 8, true, true, false, true},
                                  {"201101", 1, true, false, false, true}};
    for (const auto& c : cases2008) {
        SCOPED_TRACE(c.periodo);
        const auto s = vt::f29::advances2008States(c.periodo, c.mes);
        EXPECT_EQ(s.cells28and29, c.c28y29);
        EXPECT_EQ(s.cell30, c.c30);
        EXPECT_EQ(s.cell31Off, c.c31Off);
        EXPECT_EQ(s.cell32, c.c32);
    }
}

namespace {
// Returns void because gtest's ASSERT macros leave the function with a plain return. closeValue
// gives back a number, so it has to use EXPECT instead.
void addClose(F29Taxpayer& t, int year, int month)
{
    auto& e = vt::dbf::engine();
    const int16_t h = e.use(t.folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive);
    ASSERT_GE(h, 1);
    e.appendBlank();
    e.put("ANIO", QString::number(year));
    e.put("MES", vt::f29::twoDigitMonth(month));
    e.close();
}
double closeValue(F29Taxpayer& t, int year, int month, const QString& campo)
{
    auto& e = vt::dbf::engine();
    const int16_t h = e.use(t.folder() + "TolCier.dbf", "R", vt::dbf::kModeShared);
    EXPECT_GE(h, 1);
    // -1 means no record matched, so the 0 expected for April proves its record was found and left
    // alone. If several records match, the last one counts.
    double v = -1;
    for (e.goTop(); !e.eof(); e.skip())
        if (e.getString("ANIO").trimmed() == QString::number(year)
            && e.getString("MES").trimmed() == vt::f29::twoDigitMonth(month))
            v = e.getDouble(campo);
    e.close();
    return v;
}
} // namespace

TEST(LatePageRules, RatesGoIntoThePeriodsMonthCloseRecordOnly)
{
    F29Taxpayer t;
    t.openPeriod(5, 2021);
    IniciaRegistroDbf();
    // April's record is a bystander: a copy that wrote to the first record, or to both, would
    // change it.
    addClose(t, 2021, 4);
    addClose(t, 2021, 5);
    // The second rate goes into two fields, Valor6 and Valor15; the first goes to Valor4 and the
    // third to Valor11. Three different numbers keep a swap from passing.
    ASSERT_TRUE(vt::f29::copyRatesToMonthClose(1.5, 2.25, 0.5));
    EXPECT_DOUBLE_EQ(closeValue(t, 2021, 5, "Valor4"), 1.5);
    EXPECT_DOUBLE_EQ(closeValue(t, 2021, 5, "Valor6"), 2.25);
    EXPECT_DOUBLE_EQ(closeValue(t, 2021, 5, "Valor15"), 2.25);
    EXPECT_DOUBLE_EQ(closeValue(t, 2021, 5, "Valor11"), 0.5);
    EXPECT_DOUBLE_EQ(closeValue(t, 2021, 4, "Valor4"), 0);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
}

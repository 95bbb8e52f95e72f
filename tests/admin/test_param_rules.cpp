// The rules of the parameter control: formatting, key filter and the derivations of the IPC
// tab, the factors and the IPC variation table, as tables of cases.
#include "admin/ParamControlRules.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vt::param;

// Calls the parameter rules as plain functions: a test builds its input in memory, passes it to a
// rule and compares the returned text, flag or struct, with no database involved. The save tests
// start from the same complete year and change the points under test. A UTM, UTA or factor that
// cannot be derived comes back as an empty optional, so EXPECT_FALSE on one means "no value",
// which a caller must keep apart from a stored 0.
TEST(ParamRules, FormateaValorTipoByTypeAndMode)
{
    struct Case {
        const char* text;
        int tipo;
        bool ingles;
        const char* expected;
    };
    // The type picks the decimals: two for 1 and 3, none for 2 and 5, three for 4. The unlisted
    // type 9 gets two in English mode and three otherwise. Rounding is half up, so 54171,5 gives
    // 54172. Empty, blank or non-numeric text comes back unchanged, and the output carries no
    // thousands mark.
    const Case cases[] = {
        {"", 1, false, ""},
        {"  ", 4, true, "  "},
        {"12,5", 4, false, "12,500"},
        {"12.5", 4, true, "12.500"},
        {"12,5", 4, true, "12.500"}, // typed periods become commas; the English mode reads both
        {"29000,126", 1, false, "29000,13"},
        {"1.234,5", 3, false, "1234,50"}, // the local form's thousands point
        {"54171.4", 2, true, "54171"},
        {"54171,5", 5, false, "54172"},
        {"0,9995", 4, false, "1,000"},
        {"7", 9, true, "7.00"},
        {"7", 9, false, "7,000"},
        {"abc", 1, false, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormateaValorTipo(QString::fromLatin1(c.text), c.tipo, c.ingles), QString::fromLatin1(c.expected))
            << c.text << " type " << c.tipo;
}

TEST(ParamRules, KeysAndMonthNames)
{
    // Running through the whole ASCII range also catches a key that is wrongly let in. Codes 8, 9
    // and 13 are backspace, tab and enter, which must pass for the box to stay usable, and both
    // decimal marks are accepted whatever the mode.
    for (int key = 0; key < 128; ++key) {
        const bool expected =
            (key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13 || key == ',' || key == '.';
        EXPECT_EQ(EsTeclaNumerica(key), expected) << key;
    }
    EXPECT_EQ(NombreMesLista(1), QStringLiteral("Enero"));
    EXPECT_EQ(NombreMesLista(12), QStringLiteral("Diciembre"));
    // A month past the list gives an empty text, so a caller need not check the range for 13.
    EXPECT_EQ(NombreMesLista(13), QString());
    EXPECT_DOUBLE_EQ(traerReajuste(2013), 2.1);
    // Of the years tried, 2013 alone carries an adjustment; the others, year 0 included, give 0.
    EXPECT_DOUBLE_EQ(traerReajuste(2020), 0);
    EXPECT_DOUBLE_EQ(traerReajuste(0), 0);
}

TEST(ParamRules, WhatASaveWrites)
{
    struct Tab {
        const char* caption;
        bool modificado;
        bool guarda;
    };
    // Two conditions must hold together: the tab was modified and its caption is IPC, UF or IGC. A
    // modified UTM, FACTOR or VAR IPC tab is still not saved on leaving.
    const Tab tabs[] = {{"IPC", true, true},  {"UF", true, true},      {"IGC", true, true},     {"IPC", false, false},
                        {"UTM", true, false}, {"FACTOR", true, false}, {"VAR IPC", true, false}};
    for (const Tab& t : tabs)
        EXPECT_EQ(tabSavesOnLeave(QString::fromLatin1(t.caption), t.modificado), t.guarda) << t.caption;

    vt::MonthArray<MonthBox> cajas;
    // The two flags after the text say that the box is open for editing and that the user changed
    // it. A month is written when both hold, so the untouched zeros of this loop never reach the
    // months list.
    for (int m = 1; m <= 12; ++m)
        cajas[m] = {QStringLiteral("0"), true, false};
    cajas[2] = {QStringLiteral("103,5"), true, true};
    cajas[3] = {QStringLiteral(""), true, true};   // emptied by the user: stored as 0
    cajas[4] = {QStringLiteral("7"), false, true}; // locked: never stored
    const GridWrite g = prepareGridWrite(cajas, false);
    ASSERT_TRUE(g.error.isEmpty());
    // The two results differ on purpose: months lists what to store, in month order, while boxes
    // holds the value read from each box. The emptied March is stored as 0 but has no value in
    // boxes, and the locked April has its 7 in boxes but is not stored.
    EXPECT_EQ(g.months, (std::vector<std::pair<int, double>>{{2, 103.5}, {3, 0.0}}));
    EXPECT_EQ(g.boxes[2], 103.5);
    EXPECT_FALSE(g.boxes[3]);
    EXPECT_EQ(g.boxes[4], 7.0);

    // Box 9 was not edited, yet its unreadable text still stops the save. The months list comes
    // back empty, so the valid February and March are not written either and no half-saved grid
    // results.
    cajas[9] = {QStringLiteral("1x"), true, false};
    const GridWrite bad = prepareGridWrite(cajas, false);
    EXPECT_FALSE(bad.error.isEmpty());
    EXPECT_TRUE(bad.months.empty());
}

namespace {
// The IPC is flat at 100 except for March (80) and June (110), and so are the points before
// January. Quotients that touch neither month are 1, so a changed result points straight at the
// month that caused it.
IpcSaveInput fullYear()
{
    IpcSaveInput in;
    in.year = 2021;
    in.productCode = 1;
    in.previousOctober = 100;
    in.previousNovember = 100;
    in.previousDecember = 100;
    in.previousDecemberUtm = 50000;
    for (int m = 1; m <= 12; ++m)
        in.boxes[m] = 100.0;
    in.boxes[3] = 80.0;
    in.boxes[6] = 110.0;
    return in;
}
} // namespace

TEST(ParamRules, IpcSaveDerivesFactorsUtmAndUta)
{
    const IpcSaveResult r = deriveIpcSave(fullYear());
    ASSERT_TRUE(r.error.isEmpty());
    // Each UTM is the one before times the IPC quotient of two and three months back, rounded to
    // three decimals, and the product is rounded to whole units. May is 50000 × 80/100 = 40000 and
    // August is 50000 × 110/100 = 55000. September shows the quotient's rounding: 100/110 becomes
    // 0.909, so 55000 gives 49995, not 50000.
    const double utm[13] = {0, 50000, 50000, 50000, 50000, 40000, 50000, 50000, 55000, 49995, 49995, 49995, 49995};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(r.utm[m], utm[m]) << "month " << m;
    // The UTA is twelve times December's UTM, here 599940.
    EXPECT_EQ(r.uta, 49995.0 * 12);
    EXPECT_FALSE(r.utaWarning);
    // Base November 100: 100/80 for March, never below 1 (100/110 for June).
    const double factors[13] = {1, 1, 1, 1, 1.25, 1, 1, 1, 1, 1, 1, 1, 1};
    // Factor m divides November by the point of month m-1, so March's 80 shows up in factor 4 and
    // June's 110 in factor 7. Factor 0 uses the previous November.
    for (int m = 0; m <= 12; ++m)
        EXPECT_EQ(r.factors[m], factors[m]) << "factor " << m;

    IpcSaveInput other = fullYear();
    other.productCode = 2;
    // With the same points, product 2 gets this fixed UTA in place of the 599940 derived for
    // product 1.
    EXPECT_EQ(deriveIpcSave(other).uta, 489264.0);
}

TEST(ParamRules, IpcSaveOfAPartialYearDerivesOnlyWhatItCan)
{
    IpcSaveInput in;
    in.year = 2021;
    in.previousOctober = 100;
    in.previousNovember = 101;
    in.previousDecember = 102;
    in.previousDecemberUtm = 51000;
    in.boxes[1] = 103.0;
    for (int m = 2; m <= 12; ++m)
        in.boxes[m] = 0.0;
    in.hasNextJanuary = true;
    in.hasNextFebruary = true;
    const IpcSaveResult r = deriveIpcSave(in);
    ASSERT_TRUE(r.error.isEmpty());
    // The first three quotients need only the previous year and January: 101/100, 102/101 and
    // 103/102, each 1.01 after rounding to three decimals. The fourth needs February, which is 0,
    // so it stays 0.
    EXPECT_DOUBLE_EQ(r.ratios[1], 1.01);
    EXPECT_DOUBLE_EQ(r.ratios[2], 1.01);
    EXPECT_DOUBLE_EQ(r.ratios[3], 1.01);
    EXPECT_DOUBLE_EQ(r.ratios[4], 0);
    // Each step is rounded before the next one uses it: 51000 × 1.01 = 51510, then 52025.1 becomes
    // 52025, then 52545.25 becomes 52545.
    EXPECT_EQ(r.utm[1], 51510.0);
    EXPECT_EQ(r.utm[2], 52025.0);
    EXPECT_EQ(r.utm[3], 52545.0);
    // The chain stops at the first month without a quotient, and the months after it stay empty
    // instead of becoming 0.
    for (int m = 4; m <= 12; ++m)
        EXPECT_FALSE(r.utm[m]) << "month " << m;
    // November is 0: no base, so no factor is derived and the stored ones stay.
    for (int m = 0; m <= 12; ++m)
        EXPECT_FALSE(r.factors[m]) << "factor " << m;
    // The UTA hangs on December's UTM, so a partial year has none.
    EXPECT_FALSE(r.uta);
    // The rows for next January and February exist, but there is nothing to derive them from. With
    // November still 0 this is a quiet skip, not an error.
    EXPECT_FALSE(r.nextJanuaryUtm);
    EXPECT_FALSE(r.nextFebruaryUtm);
}

TEST(ParamRules, IpcSaveYearRulesAndTheZeroDivisor)
{
    IpcSaveInput y2019 = fullYear();
    y2019.year = 2019;
    y2019.previousOctober = 90; // replaced by 100.74, 100.74 and 100.64
    y2019.previousNovember = 90;
    y2019.previousDecember = 90;
    const IpcSaveResult r19 = deriveIpcSave(y2019);
    // Here 100.74/100.74 is 1, and 100.64/100.74 rounds to 0.999. The typed 90s would have given 1
    // for the second quotient, so 0.999 proves the replacement.
    EXPECT_DOUBLE_EQ(r19.ratios[1], 1.0);
    EXPECT_DOUBLE_EQ(r19.ratios[2], 0.999);
    // March of 2019 does not follow the chain, which would give 49950 × 0.994 = 49650 from these
    // points; the year has its own value.
    EXPECT_EQ(r19.utm[3], 48353.0);
    EXPECT_DOUBLE_EQ(*r19.factors[0], 0.993); // 100 / 100.74, no floor for factor 0

    IpcSaveInput y2013 = fullYear();
    y2013.year = 2013;
    y2013.hasNextJanuary = true;
    const IpcSaveResult r13 = deriveIpcSave(y2013);
    ASSERT_TRUE(r13.utm[12]);
    // For 2013 the quotient is a fixed 0.995. The typed October and November are both 100 and
    // would have left the UTM unchanged.
    EXPECT_EQ(r13.nextJanuaryUtm, std::round(*r13.utm[12] * 0.995));

    IpcSaveInput next = fullYear();
    next.hasNextJanuary = true;
    next.hasNextFebruary = true;
    next.boxes[10] = 0.0; // November typed, October not: the January quotient divides by 0
    const IpcSaveResult bad = deriveIpcSave(next);
    EXPECT_FALSE(bad.error.isEmpty());

    next.boxes[10] = 100.0;
    next.boxes[11] = 101.0;
    next.boxes[12] = 102.0;
    const IpcSaveResult good = deriveIpcSave(next);
    ASSERT_TRUE(good.error.isEmpty());
    // The January quotient is November over October, 101/100, and takes December's 49995 to 50495.
    // February then uses December over November, 102/101, on that rounded January value and gives
    // 51000.
    EXPECT_EQ(good.nextJanuaryUtm, std::round(1.01 * *good.utm[12]));
    EXPECT_EQ(good.nextFebruaryUtm, std::round(1.01 * *good.nextJanuaryUtm));
}

TEST(ParamRules, RecalculaFactoresHonoursTheActivityStart)
{
    FactorRecomputeInput in;
    in.year = 2021;
    in.previousNovember = 100;
    in.previousDecember = 100;
    for (int m = 1; m <= 12; ++m)
        in.points[m] = 100;
    in.points[4] = 80;
    in.points[11] = 120;
    // Factors up to the month before the start are set to 1 whatever the points say. Without this
    // rule factor 0 would be 120/100 = 1.2, as the second half of the test shows.
    in.activityStartMonth = 5;
    const MonthSeries f = recomputeFactorsFromPoints(in);
    for (int m = 0; m <= 4; ++m)
        EXPECT_EQ(f[m], 1.0) << m;
    EXPECT_EQ(f[5], 1.5);  // 120 / 80 (April)
    EXPECT_EQ(f[6], 1.2);  // 120 / 100 (May)
    EXPECT_EQ(f[12], 1.0); // 120 / 120

    in.activityStartMonth = 1;
    in.points[7] = 0; // no July point: factor 8 is not derived
    const MonthSeries g = recomputeFactorsFromPoints(in);
    EXPECT_EQ(g[0], 1.2);
    EXPECT_EQ(g[1], 1.2);
    // The divisor of factor 8 is July's point. With 0 there the factor is left empty, while the
    // others are still derived.
    EXPECT_FALSE(g[8]);
}

TEST(ParamRules, IpcVariationTable)
{
    IpcVariationInput in;
    in.year = 2021;
    in.previousNovember = 100;
    in.previousDecember = 100;
    for (int m = 1; m <= 12; ++m)
        in.rows.emplace_back(m, 100.0 + 2 * m);
    // The points run from 102 in January to 124 in December. Cell v[r][c] divides the point of
    // month c-1 by that of month r-1, with row 0 on the previous November and row 1 on the
    // previous December. Cells below the diagonal stay 0.
    const VariacionIPC t = CalculaVariacionIPC(in);
    EXPECT_DOUBLE_EQ(t.v[0][3], 1.04); // February over November of the previous year
    EXPECT_DOUBLE_EQ(t.v[1][3], 1.04); // February over December
    EXPECT_DOUBLE_EQ(t.v[2][3], 1.02); // 104 / 102
    EXPECT_DOUBLE_EQ(t.v[3][3], 1.0);
    EXPECT_DOUBLE_EQ(t.v[4][3], 0.0);
    const auto texts = MuestraVariacionIPC(t, 12, false);
    // The text table is indexed the other way round, column first: texts[3][0] shows v[0][3]. A 0
    // cell becomes an empty text, and the last argument switches the decimal comma to a point.
    EXPECT_EQ(texts[3][0], QStringLiteral("1,040"));
    EXPECT_EQ(texts[3][3], QStringLiteral("1,000"));
    EXPECT_EQ(texts[3][4], QString());
    EXPECT_EQ(MuestraVariacionIPC(t, 12, true)[3][2], QStringLiteral("1.020"));

    // Activity ending in June: later columns repeat June's column up to row 6.
    const auto june = MuestraVariacionIPC(t, 6, false);
    EXPECT_EQ(june[9][0], june[6][0]);
    EXPECT_EQ(june[9][6], QStringLiteral("1,000"));
    // Row 7 lies past June, where column 6 itself has an empty cell, so a plain copy would leave a
    // gap here; the cell shows 1 instead.
    EXPECT_EQ(june[9][7], QStringLiteral("1,000"));
    EXPECT_EQ(june[6][6], QStringLiteral("1,000"));

    // Eight months stored: August is dropped too, so factors from August on show 1.
    IpcVariationInput partial = in;
    partial.rows.resize(8);
    const VariacionIPC p = CalculaVariacionIPC(partial);
    EXPECT_DOUBLE_EQ(p.v[0][9], 1.0);
    EXPECT_DOUBLE_EQ(p.v[9][10], 1.0);
    EXPECT_DOUBLE_EQ(p.v[1][8], 1.14); // July over December

    // Fixed cells of 2013 and a lower IPC never below 1.
    IpcVariationInput y2013 = in;
    y2013.year = 2013;
    y2013.rows[1].second = 90;
    const VariacionIPC f = CalculaVariacionIPC(y2013);
    // These three cells ignore the points. From the rows they would be 102/100 = 1.02, 118/100 =
    // 1.18 and 112/102 = 1.098.
    EXPECT_DOUBLE_EQ(f.v[0][2], 1.001);
    EXPECT_DOUBLE_EQ(f.v[0][10], 1.0);
    EXPECT_DOUBLE_EQ(f.v[2][7], 1.007);
    EXPECT_DOUBLE_EQ(f.v[1][3], 1.0); // 90 / 100 shows 1
}

TEST(ParamRules, IpcVariationTableFixedPreviousYearPoints)
{
    // The fixed points replace stored rows only; row 0 of 2010 has its own factor.
    struct Case {
        int anio;
        // An empty optional stands for a month with no stored row, which is not the same as a
        // stored 0.
        std::optional<double> nov, dic;
        double fila0Feb, fila1Feb;
    };
    // The stored 50s and 100s differ from most of the fixed points, so a missed replacement shows
    // at once: 110/50 would give 2.2. In the second case row 0 still gets its factor without a
    // December row, so it depends on the November row being present and not on December's.
    const Case cases[] = {
        {2010, 100, 50, 1.102, 1.105},         // 110 / 99.51 × 0.996967; 110 / 99.51
        {2010, 100, std::nullopt, 1.102, 1.0}, // no December row: no base
        {2019, 50, 50, 1.092, 1.093},          // 110 / 100.74; 110 / 100.64
        {2009, 50, 50, 1.087, 1.1},            // 110 / 101.213; 110 / 100
        {2019, std::nullopt, std::nullopt, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        IpcVariationInput in;
        in.year = c.anio;
        in.previousNovember = c.nov;
        in.previousDecember = c.dic;
        in.rows = {{1, 110.0}, {2, 111.0}};
        const VariacionIPC t = CalculaVariacionIPC(in);
        EXPECT_DOUBLE_EQ(t.v[0][2], c.fila0Feb) << c.anio;
        EXPECT_DOUBLE_EQ(t.v[1][2], c.fila1Feb) << c.anio;
    }
}

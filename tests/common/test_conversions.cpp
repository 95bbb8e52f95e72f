// Number texts, month names, periods and rounding.
#include "common/Conversions.h"
#include "platform/locale/Locale.h"
#include "session/Period.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

TEST(EnteroATexto, WritesPlainDecimalDigits)
{
    // -32768 has no positive counterpart in int16_t, so code that negates in 16 bits before
    // writing the digits would fail here.
    const std::pair<int16_t, const char*> cases[] = {{0, "0"}, {-5, "-5"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(EnteroATexto(n), QString::fromLatin1(text)) << n;
}

TEST(RealATexto, GeneralNumberForm)
{
    // At most 15 significant digits are written, so 0.1 + 0.2, stored slightly above 0.3, gives
    // .3. The exponent form starts at 1e15 and, downwards, somewhere below .0001, with at least
    // two exponent digits.
    const std::pair<double, const char*> cases[] = {
        {0.5, ".5"},
        {-0.25, "-.25"},
        {12.5, "12.5"},
        {3, "3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {0.00001, "1E-05"},
        {0.0001, ".0001"},
        {1e15, "1E+15"},
        {-0.0, "0"},
        {1.5e20, "1.5E+20"},
        {999999999999999.0, "999999999999999"},
        {-1234567.125, "-1234567.125"},
        {100, "100"},
        {0.1 + 0.2, ".3"},
        {-2.5e-7, "-2.5E-07"},
        {1e100, "1E+100"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(RealATexto(x), QString::fromLatin1(text)) << x;
}

TEST(RealATexto, IgnoresRegionalDecimalSymbol)
{
    // The comma is the decimal symbol here, so a conversion that used the regional settings would
    // write 12,5.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    EXPECT_EQ(RealATexto(12.5), "12.5");
    EXPECT_EQ(RealConPunto(850.73), "850.73");
}

TEST(RealConPunto, LeadingZeroBeforeThePoint)
{
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5"}, {12.25, "12.25"}, {3, "3"}, {-2.5, "-2.5"}, {-0.25, "-0.25"}, {850.73, "850.73"}, {-12, "-12"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(RealConPunto(x), QString::fromLatin1(text)) << x;
}

TEST(TextoAReal, ReadsByTheRegionalSymbols)
{
    struct Case {
        const char* text;
        double chile;
        double english;
    };
    // In Chile the point groups digits and its position is not checked, so 1.5 reads as 15. A
    // grouping symbol after the decimal one, as in 1,234.5 there, makes the whole text 0, and so
    // do trailing letters.
    const Case cases[] = {
        {"", 0, 0},       {"   ", 0, 0},          {"abc", 0, 0},    {" -12 ", -12, -12}, {"1.234,5", 1234.5, 0},
        {"1.5", 15, 1.5}, {"1,234.5", 0, 1234.5}, {"1,5", 1.5, 15}, {"12abc", 0, 0},
    };
    {
        vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
        for (const auto& c : cases)
            EXPECT_DOUBLE_EQ(TextoAReal(QString::fromLatin1(c.text)), c.chile) << c.text;
    }
    {
        vt::locale::ScopedRegionalSettings english(vt::locale::RegionalSettings::english());
        for (const auto& c : cases)
            EXPECT_DOUBLE_EQ(TextoAReal(QString::fromLatin1(c.text)), c.english) << c.text;
    }
}

TEST(MonthNames, TablesAgree)
{
    // Month 0 has a name in NombreMes but is blank in TextoMes, so the loop below compares them
    // from 1.
    EXPECT_EQ(NombreMes(0), "Exceso Anterior");
    EXPECT_EQ(NombreMes(9), "Septiembre");
    EXPECT_EQ(NombreMes(13), "");
    EXPECT_EQ(NombreMes(-1), "");
    EXPECT_EQ(TextoMes(0), "");
    EXPECT_EQ(TextoMes(12), "Diciembre");
    EXPECT_EQ(TextoMes(3.0), "Marzo");
    EXPECT_EQ(TextoMes(2.5), "");
    EXPECT_EQ(TextoMes(QVariant()), "");
    EXPECT_EQ(TextoMes(QString()), "");
    EXPECT_EQ(NumeroMes(" Marzo "), 3);
    EXPECT_EQ(NumeroMes("Diciembre"), 12);
    EXPECT_EQ(NumeroMes("diciembre"), 0);
    EXPECT_EQ(NumeroMes("Exceso"), 0);
    // Zero is also the answer for an unknown text, so month 0 has a name but no way back from it.
    EXPECT_EQ(NumeroMes("Exceso Anterior"), 0);
    for (int16_t m = 1; m <= 12; ++m) {
        EXPECT_EQ(NumeroMes(NombreMes(m)), m);
        EXPECT_EQ(TextoMes(m), NombreMes(m));
    }
}

TEST(DiasMes, DaysAndValidDays)
{
    EXPECT_EQ(DiasMes(2, 2024), 29);
    EXPECT_EQ(DiasMes(2, 2023), 28);
    EXPECT_EQ(DiasMes(2, 2100), 29);
    EXPECT_EQ(DiasMes(4, 2021), 30);
    EXPECT_EQ(DiasMes(12, 2021), 31);
    // A month outside 1 to 12 gives 0 days rather than an error.
    EXPECT_EQ(DiasMes(0, 2021), 0);
    EXPECT_EQ(DiasMes(13, 2021), 0);
    EXPECT_FALSE(EsDiaValido(0, 1, 2021));
    EXPECT_FALSE(EsDiaValido(31, 4, 2021));
    EXPECT_TRUE(EsDiaValido(29, 2, 2020));
    EXPECT_FALSE(EsDiaValido(29, 2, 2021));
    EXPECT_FALSE(EsDiaValido(1, 13, 2021));
}

TEST(Redondear, HalfAwayFromZeroWithTheShift)
{
    struct Case {
        double value;
        int16_t decimals;
        double expected;
    };
    // A tiny shift lifts values just under a half: 0.4999999995 goes to 1, 0.499999998 to 0.
    // Without it 1.005, which a double holds slightly below that figure, would round to 1.00.
    // Negative decimals act as 0, so 7.777 with -1 gives 8.
    const Case cases[] = {
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {1.005, 2, 1.01},
        {123.456, 2, 123.46},
        {0.4999999995, 0, 1},
        {0.499999998, 0, 0},
        {-0.4999999995, 0, -1},
        {7.777, -1, 8},
        {0, 2, 0},
        {1234567.5, 0, 1234568},
        {-1.005, 2, -1.01},
        {2.345, 1, 2.3},
        {19.99, 0, 20},
        {-0.4, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Redondear(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(Redondear, KeepsEveryWholeUnitOfLargeAmounts)
{
    // Scaling the whole amount by 100 would lose the last unit; the whole part never is.
    const double big = 90071992547409.25;
    EXPECT_DOUBLE_EQ(Redondear(big, 2), 90071992547409.25);
    // Doubles of this size still hold whole units, but 100 times the amount is about 4.5E17, where
    // they lie 64 apart.
    EXPECT_DOUBLE_EQ(Redondear(4503599627370495.0, 2), 4503599627370495.0);
}

TEST(Redondear, HugeDecimalCountOverflows)
{
    // Ten to the 400th is past the largest double, about 1.8E308; ten to the 300th still fits.
    EXPECT_THROW(Redondear(1.5, 400), std::overflow_error);
    EXPECT_NO_THROW(Redondear(1.5, 300));
}

class WorkingPeriod : public ::testing::Test {
protected:
    vt::test::TempInstall install;
};

TEST_F(WorkingPeriod, PeriodoActualReadsTheSessionAtCallTime)
{
    gMesTrabajo = 3;
    gAnoTrabajo = 2021;
    EXPECT_EQ(PeriodoActual(), "202103");
    // The second pair of assignments must show in the next call, so a period kept from the first
    // one would fail.
    gMesTrabajo = 12;
    gAnoTrabajo = 2020;
    EXPECT_EQ(PeriodoActual(), "202012");
}

TEST(Periods, SameAndWindow)
{
    EXPECT_TRUE(EsMismoPeriodo(3, 2021, 3, 2021));
    EXPECT_FALSE(EsMismoPeriodo(3, 2021, 3, 2020));

    struct Case {
        int16_t mes, anio, mesDoc, anioDoc, expected;
    };
    // 0 runs from two months before the working period to one month after it, -1 is earlier and 1
    // later, counted across the year end. For January 2021, November 2020 gives 0, October -1 and
    // March 2021 gives 1.
    const Case window[] = {
        {1, 2021, 11, 2020, 0}, {1, 2021, 10, 2020, -1}, {1, 2021, 2, 2021, 0},   {1, 2021, 3, 2021, 1},
        {12, 2020, 1, 2021, 0}, {12, 2020, 2, 2021, 1},  {12, 2020, 10, 2020, 0}, {12, 2020, 9, 2020, -1},
        {2, 2021, 12, 2020, 0}, {2, 2021, 11, 2020, -1}, {6, 2021, 4, 2021, 0},   {6, 2021, 3, 2021, -1},
    };
    for (const auto& c : window)
        EXPECT_EQ(RangoPeriodoDocumento(c.mes, c.anio, c.mesDoc, c.anioDoc), c.expected)
            << c.mes << "/" << c.anio << " doc " << c.mesDoc << "/" << c.anioDoc;

    // Here expected is a yes or no: the working month and the two before it pass, the next month
    // does not. Distance is not the whole rule, as May 2019 is refused against itself.
    const Case credit[] = {
        {5, 2021, 3, 2021, 1}, {5, 2021, 5, 2021, 1}, {5, 2021, 4, 2021, 1}, {5, 2021, 2, 2021, 0},
        {5, 2021, 6, 2021, 0}, {5, 2021, 4, 2020, 0}, {5, 2019, 5, 2019, 0},
    };
    for (const auto& c : credit)
        EXPECT_EQ(EsPeriodoDocumentoValido(c.mes, c.anio, c.mesDoc, c.anioDoc), c.expected == 1)
            << c.mes << "/" << c.anio << " doc " << c.mesDoc << "/" << c.anioDoc;
}

} // namespace

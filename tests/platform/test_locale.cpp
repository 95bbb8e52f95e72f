// Number and date conversions and formats under the Chilean and the general regional settings.

#include "platform/locale/Locale.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace vt;
using locale::RegionalSettings;

namespace vt::locale {
// GoogleTest finds this by the type's namespace, so it must stay in vt::locale. Without it a
// failed parameterized test would show the settings as raw bytes.
void PrintTo(const RegionalSettings& s, std::ostream* os)
{
    *os << '"' << s.decimalSymbol.toStdString() << "\" \"" << s.groupingSymbol.toStdString() << "\" "
        << s.shortDateFormat.toStdString();
}
} // namespace vt::locale

namespace {

// Expected texts are written with {d} for the decimal symbol, {g} for the grouping symbol and
// {s} for the date separator, so one table serves both regional settings.
QString spell(const char* pattern)
{
    // The symbols are those in force at the moment of the call, so this must run while the test's
    // settings are active. "1{g}234{d}5" becomes "1.234,5" under the Chilean settings and
    // "1,234.5" under the English ones.
    QString s = QString::fromUtf8(pattern);
    s.replace("{d}", locale::decimalSymbol());
    s.replace("{g}", locale::groupingSymbol());
    s.replace("{s}", locale::dateSeparator());
    return s;
}

class BothSettings : public ::testing::TestWithParam<RegionalSettings> {
protected:
    // The override starts before the test body and ends when the fixture is destroyed, so no test
    // passes its settings on to the next.
    BothSettings() : scoped_(GetParam()) {}

private:
    locale::ScopedRegionalSettings scoped_;
};

std::string settingsName(const ::testing::TestParamInfo<RegionalSettings>& info)
{
    // GoogleTest allows only letters, digits and underscores in these names. The decimal symbol is
    // enough to tell the two settings apart.
    return info.param.decimalSymbol == "," ? "Chile" : "English";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Regional, BothSettings,
                         ::testing::Values(RegionalSettings::chile(), RegionalSettings::english()), settingsName);

// The whole text must be a number: "12abc", a second decimal symbol or an exponent without digits
// gives no value at all, where Val would return the part before it. parseNumber and CDbl must
// agree on every row.
TEST_P(BothSettings, ReadsNumbersWrittenTheRegionalWay)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {" -12 ", -12},
        {"+7", 7},
        {"1{g}234{d}5", 1234.5},
        {"1{g}234{g}567", 1234567},
        {"{d}5", 0.5},
        {"-0{d}25", -0.25},
        {"3{d}", 3},
        {"1{g}5", 15}, // a grouping symbol anywhere in the whole part is skipped
        {"1{d}5{d}3", std::nullopt},
        {"12abc", std::nullopt},
        {"1{d}5e3", 1500},
        {"1e", std::nullopt},
        {"-", std::nullopt},
        {"1e400", std::nullopt}, // outside the double range
    };
    for (const Case& c : cases) {
        const QString text = spell(c.text);
        // Compares optionals, so a refused text and a text read as 0 are different results.
        EXPECT_EQ(locale::parseNumber(text), c.value) << text.toStdString();
        EXPECT_EQ(locale::CDbl(text), c.value) << text.toStdString();
    }
}

// A figure typed or pasted into a field or a cell holds digits, a sign and the regional marks only: an
// exponent, which the stored files' reading above takes, or any other letter makes it no figure.
TEST_P(BothSettings, ATypedFigureWithALetterIsNoFigure)
{
    struct Case {
        const char* text;
        // No value means the text is refused. "5e7" is refused here although parseNumber takes it,
        // so the two readings are not interchangeable.
        std::optional<double> value;
    } cases[] = {
        {"169932e2", std::nullopt}, {"5e7", std::nullopt}, {"1{d}5e3", std::nullopt},
        {"5E7", std::nullopt},      {"12a", std::nullopt}, {"0x10", std::nullopt},
        {"1{g}500{g}000", 1500000}, {" -12{d}5 ", -12.5},  {"+7", 7},
        {"500000", 500000},
    };
    for (const Case& c : cases) {
        const QString text = spell(c.text);
        EXPECT_EQ(locale::parseTypedNumber(text), c.value) << text.toStdString();
    }
    // The stored files' reading keeps the exponent.
    EXPECT_EQ(locale::parseNumber(QStringLiteral("5e7")), 5e7);
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 1.500001 is past the half
// and gives 2. The range is checked after rounding, so 32767.4 still fits CInt, 32767.5 becomes
// 32768 and fits only CLng, and -32768.5 rounds to -32768 and fits both.
TEST_P(BothSettings, IntegerConversionsRoundHalfToEvenAndCheckTheRange)
{
    struct Case {
        const char* text;
        std::optional<int16_t> cint;
        std::optional<int32_t> clng;
    } cases[] = {
        {"2{d}5", 2, 2},
        {"3{d}5", 4, 4},
        {"-2{d}5", -2, -2},
        {"0{d}5", 0, 0},
        {"1{d}500001", 2, 2},
        {"32767{d}4", 32767, 32767},
        {"32767{d}5", std::nullopt, 32768},
        {"-32768{d}5", -32768, -32768},
        {"40{g}000", std::nullopt, 40000},
        {"2147483647", std::nullopt, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = spell(c.text);
        EXPECT_EQ(locale::CInt(text), c.cint) << text.toStdString();
        EXPECT_EQ(locale::CLng(text), c.clng) << text.toStdString();
    }
    // True converts to -1, not 1. Code that adds up or compares converted flags depends on this.
    EXPECT_EQ(locale::CInt(QVariant(true)), int16_t(-1));
    EXPECT_EQ(locale::CInt(QVariant(6.5)), int16_t(6));
    // A null variant gives no value rather than 0.
    EXPECT_EQ(locale::CInt(QVariant()), std::nullopt);
    EXPECT_EQ(locale::CLng(QVariant(QString("12"))), 12);
}

// Val never refuses: it reads as far as the text makes a number and returns 0 if nothing does.
// Blanks are skipped even between digits, so " 1 2 3" is 123. Only the dot is a decimal mark, so
// "1,5" stops at the comma and gives 1 even under the Chilean settings. D works as an exponent
// letter like e, and &HFFFF is taken as a signed 16-bit number, hence -1.
TEST_P(BothSettings, ValIsTheSameWhateverTheSettings)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12}, {" 1 2 3", 123},       {"1,5", 1},   {"1.5", 1.5},   {"", 0},   {"abc", 0},
        {"-.5", -0.5}, {"  -3.25xyz", -3.25}, {"+7", 7},    {"1e3", 1000},  {"1e", 1}, {"2D2", 200},
        {"&H1F", 31},  {"&HFFFF", -1},        {"&O17", 15}, {"1.2.3", 1.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(locale::Val(c.text), c.value) << c.text;
}

TEST_P(BothSettings, StrAndCStrWriteTheGeneralForm)
{
    // Str puts a blank where the minus sign would stand, uses the dot under both settings and
    // drops the zero before it. Negative zero is written as plain zero.
    EXPECT_EQ(locale::Str(5), " 5");
    EXPECT_EQ(locale::Str(-0.25), "-.25");
    EXPECT_EQ(locale::Str(0.5), " .5");
    EXPECT_EQ(locale::Str(1e15), " 1E+15");
    EXPECT_EQ(locale::Str(0), " 0");
    EXPECT_EQ(locale::Str(-0.0), " 0");

    // CStr keeps the leading zero and uses the regional decimal symbol, with at most fifteen
    // significant digits. That limit also decides the form: 999999999999999 has fifteen digits and
    // stays plain, while 1e15 needs sixteen and turns to "1E+15". On the small side 0.0001 stays
    // plain and 1e-5 does not.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0{d}5"},
        {-12.5, "-12{d}5"},
        {1.0 / 3, "0{d}333333333333333"},
        {2.0 / 3, "0{d}666666666666667"},
        {1e-5, "1E-05"},
        {0.0001, "0{d}0001"},
        {1.5e20, "1{d}5E+20"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1234567, "1234567"},
        {-0.0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(locale::CStr(c.value), spell(c.text)) << c.value;
    EXPECT_EQ(locale::CStr(QVariant()), "");
    EXPECT_EQ(locale::CStr(QVariant(42)), "42");
    // Holds for both parameter sets, so the English settings here also write the day first; they
    // are not month-first ones.
    EXPECT_EQ(locale::CStr(QVariant(QDate(2020, 12, 31))), spell("31{s}12{s}2020"));
}

// The decimal symbol and the leading zero are passed in, so the result does not depend on the
// active settings and the test needs no fixture.
TEST(GeneralNumberText, TheDotFormWithoutLeadingZero)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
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
        {850.73, "850.73"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(locale::generalNumberText(c.value, ".", false), QString(c.text)) << c.value;
    // The last argument keeps the zero before the decimal symbol: "-0.25" instead of "-.25".
    EXPECT_EQ(locale::generalNumberText(-0.25, ".", true), "-0.25");
}

// In a pattern the comma and the dot stand for the regional symbols, while an escaped dot stays a
// dot under both settings. A second section after ";" serves negative values and supplies their
// marks itself; without one a minus is put in front. "#" writes nothing for a missing digit, so 0
// with "#,###" is empty, while "0" pads.
TEST_P(BothSettings, FormatsNumbersWithTheProgramsPatterns)
{
    struct Case {
        // A variant because the type matters: text that reads as a number is formatted as one,
        // other text comes back unchanged, and null gives an empty text. With "&" and "@" the
        // characters are placed from the right. Nine of them fill "&&\.&&&\.&&&\-&" exactly, eight
        // drop the unused place, and a tenth goes in front. "@" fills an unused place with a
        // blank.
        QVariant value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234567.0, "#,##0;(#,##0)", "1{g}234{g}567"},
        {-1234567.0, "#,##0;(#,##0)", "(1{g}234{g}567)"},
        {0.0, "#,##0;(#,##0)", "0"},
        {-0.4, "#,##0;(#,##0)", "0"}, // rounds to zero: no "(0)"
        {2.5, "#,##0;(#,##0)", "3"},  // halves away from zero
        {-2.5, "#,##0;(#,##0)", "(3)"},
        // Rounded on the value's fifteen significant digits, so a value a hair below a half goes up.
        {2.4999999999999996, "#,##0;(#,##0)", "3"},
        {190.49999, "#,##0;(#,##0)", "190"},
        {190.51, "#,##0;(#,##0)", "191"},
        {0.7, "#,##0;(#,##0)", "1"},
        {999999999999.0, "#,##0;(#,##0)", "999{g}999{g}999{g}999"},
        {1234.0, "##,##0; (##,##0)", "1{g}234"},
        {-1234.0, "##,##0; (##,##0)", " (1{g}234)"},
        {1234567.0, "###,###,##0", "1{g}234{g}567"},
        {12.0, "##,###0", "12"},
        {0.0, "#,###", ""},
        {0.0, "#,###;(#,###)", ""},
        {1234.5, "#,##0.00", "1{g}234{d}50"},
        {-1234.5, "#,##0.00", "-1{g}234{d}50"},
        {1.005, "0.00", "1{d}01"},
        {0.5, "0.000", "0{d}500"},
        {0.123456, "#,##0.0000;(#,##0.0000)", "0{d}1235"},
        {5, "00", "05"},
        {123, "00", "123"},
        {7, "000", "007"},
        {42, "0000", "0042"},
        {12345, "00000000000", "00000012345"},
        {1.5, "##0.0#", "1{d}5"},
        {1.25, "##0.0#", "1{d}25"},
        {1.0, "##0.0#", "1{d}0"},
        {0.155, "0.0%", "15{d}5%"},
        {12345678, "00\\.000\\.000\\-", "12.345.678-"},
        {1234567, "00\\.000\\.000\\-", "01.234.567-"},
        {-5, "0", "-5"},
        {5, "\"$ \"#,##0", "$ 5"},
        {QString("1{g}234{d}5"), "#,##0.00", "1{g}234{d}50"},
        {QString("abc"), "#,##0", "abc"},
        {QVariant(), "#,##0", ""},
        {1234.5, "General Number", "1234{d}5"},
        {QString("00123"), "General Number", "123"},
        {QString("123456785"), "&&\\.&&&\\.&&&\\-&", "12.345.678-5"},
        {QString(" 12345674"), "&&\\.&&&\\.&&&\\-&", " 1.234.567-4"},
        {QString("12345674"), "&&\\.&&&\\.&&&\\-&", "1.234.567-4"},
        {QString("1234567890"), "&&\\.&&&\\.&&&\\-&", "123.456.789-0"},
        {123456785, "&&\\.&&&\\.&&&\\-&", "12.345.678-5"},
        {QString("abc"), "@@@@@", "  abc"},
    };
    // Rounding to fifteen significant digits comes first. 1.005 is stored slightly below that
    // value, becomes 1.00500000000000 and then rounds up to 1.01; rounding the stored value
    // directly would give 1.00.
    for (const Case& c : cases) {
        QVariant value = c.value;
        // Only texts hold placeholders. Numbers and nulls must reach Format with their own type,
        // since turning them into text would test another path.
        if (value.typeId() == QMetaType::QString)
            value = spell(value.toString().toUtf8().constData());
        EXPECT_EQ(locale::Format(value, c.pattern), spell(c.text))
            << value.toString().toStdString() << " with " << c.pattern;
    }
    EXPECT_EQ(locale::formatAmount(-350), "(350)");
    EXPECT_EQ(locale::formatFixed(1234.5, 2, true), spell("1{g}234{d}50"));
    // The sign is decided after rounding: -0.004 becomes zero at two decimals and must not show as
    // "-0.00".
    EXPECT_EQ(locale::formatFixed(-0.004, 2), spell("0{d}00"));
}

// "/" in a pattern becomes the regional date separator, while "-" is written as it stands. Month
// names come out in Spanish under both settings. Text is first read as a date, year first or in
// the regional form, and comes back unchanged if it is none.
TEST_P(BothSettings, FormatsDatesWithTheProgramsPatterns)
{
    const QDate date(2020, 12, 31);
    // The month (3) and the minutes (5) differ on purpose: "mm" after "hh" means minutes, so
    // "hh:mm:ss" must give "14:05:09" and not "14:03:09". "nn" is minutes as well.
    const QDateTime time(QDate(2021, 3, 5), QTime(14, 5, 9));
    struct Case {
        QVariant value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {date, "dd/mm/yyyy", "31{s}12{s}2020"},
        {date, "dd-mm-yyyy", "31-12-2020"},
        {date, "dd/mm/yy", "31{s}12{s}20"},
        {date, "mm/dd/yyyy", "12{s}31{s}2020"},
        {date, "yyyymmdd", "20201231"},
        {date, "mm/yyyy", "12{s}2020"},
        {date, "yyyy", "2020"},
        {date, "mm", "12"},
        {date, "dd", "31"},
        {date, "d/m/yyyy", "31{s}12{s}2020"},
        {date, "mmmm", "diciembre"},
        {date, "Short Date", "31{s}12{s}2020"},
        {time, "hh:mm:ss", "14:05:09"},
        {time, "dd/mm/yyyy hh:nn", "05{s}03{s}2021 14:05"},
        {QString("2021-03-05 00:00:00"), "dd/mm/yyyy", "05{s}03{s}2021"},
        {QString("2021-03-05"), "yyyymmdd", "20210305"},
        {QString("05{s}03{s}2021"), "yyyymmdd", "20210305"},
        {QString("hola"), "dd/mm/yyyy", "hola"},
        {QVariant(), "dd/mm/yyyy", ""},
        {44196.0, "dd/mm/yyyy", "31{s}12{s}2020"}, // a serial date
        {1e300, "dd/mm/yyyy", "1E+300"},           // no date: shown as the number
    };
    for (const Case& c : cases) {
        QVariant value = c.value;
        if (value.typeId() == QMetaType::QString)
            value = spell(value.toString().toUtf8().constData());
        EXPECT_EQ(locale::Format(value, c.pattern), spell(c.text))
            << value.toString().toStdString() << " with " << c.pattern;
    }
}

// Dashes and slashes are both accepted whatever the regional separator, but not mixed in one date.
// A four-digit start is read year first. Two-digit years fall in two centuries: 21 is 2021 and 45
// is 1945. A day that the month lacks, such as 29/02/2021, is refused and not carried into the
// next month.
TEST_P(BothSettings, ReadsDatesDayFirst)
{
    struct Case {
        const char* text;
        // An invalid date marks a text that must be refused.
        QDate date;
    } cases[] = {
        {"31-12-2020", QDate(2020, 12, 31)},
        {"31/12/2020", QDate(2020, 12, 31)},
        {"1-2-2021", QDate(2021, 2, 1)},
        {"1-2-21", QDate(2021, 2, 1)},
        {"1-2-45", QDate(1945, 2, 1)},
        {" 29/02/2020 ", QDate(2020, 2, 29)},
        {"2021-03-05", QDate(2021, 3, 5)},
        {"29/02/2021", QDate()},
        {"31/13/2020", QDate()}, // never swapped into month first
        {"31/04/2021", QDate()},
        {"1/2", QDate()},
        {"1-2/2021", QDate()},
        {"hola", QDate()},
        {"", QDate()},
    };
    for (const Case& c : cases) {
        const auto read = locale::CDate(c.text);
        // A refused text is turned into an invalid date, so one comparison covers both outcomes.
        // IsDate must then give the same verdict as CDate.
        EXPECT_EQ(read ? read->date() : QDate(), c.date) << c.text;
        EXPECT_EQ(locale::IsDate(c.text), c.date.isValid()) << c.text;
    }
    EXPECT_EQ(locale::CDate("2021-03-05 14:05:09")->time(), QTime(14, 5, 9));
}

// The order of day and month is taken from the short date format. As 31 cannot be a month,
// "31/12/2020" is refused here instead of being read the other way round. The single letters in
// the format also drop leading zeros when writing.
TEST(RegionalSettingsTest, MonthFirstSettingsReadMonthFirst)
{
    locale::ScopedRegionalSettings us({".", ",", "M/d/yyyy"});
    EXPECT_EQ(locale::CDate("12/31/2020")->date(), QDate(2020, 12, 31));
    EXPECT_FALSE(locale::IsDate("31/12/2020"));
    EXPECT_EQ(locale::shortDate(QDate(2021, 3, 5)), "3/5/2021");
}

TEST(RegionalSettingsTest, DatesWrittenWithTheRegionalSeparatorReadBack)
{
    // A system whose short date form separates with blanks: what is written that way reads back.
    locale::ScopedRegionalSettings blancos({",", ".", "dd MM yyyy"});
    // The separator is not set on its own: it follows from the short date format.
    EXPECT_EQ(locale::dateSeparator(), " ");
    EXPECT_EQ(locale::CDate("05 10 2021")->date(), QDate(2021, 10, 5));
    EXPECT_EQ(locale::CDate("05-10-2021")->date(), QDate(2021, 10, 5));
    // The regional blank is held to the same rule as the other separators: one kind per date.
    EXPECT_FALSE(locale::IsDate("05 10-2021"));
    EXPECT_FALSE(locale::IsDate("31 02 2021"));
    // Placed on top of the override above, which is still alive. The innermost settings win, so
    // blanks no longer separate a date.
    locale::ScopedRegionalSettings chile(RegionalSettings::chile());
    EXPECT_FALSE(locale::IsDate("05 10 2021"));
}

TEST(RegionalSettingsTest, ScopedOverridesNestAndRestore)
{
    // Depends on the machine that runs the test, so it is remembered and compared instead of being
    // written as a fixed symbol.
    const QString system = locale::decimalSymbol();
    {
        locale::ScopedRegionalSettings chile(RegionalSettings::chile());
        EXPECT_EQ(locale::localeInfo(14), ",");
        EXPECT_EQ(locale::localeInfo(15), ".");
        EXPECT_EQ(locale::localeInfo(29), "-");
        {
            locale::ScopedRegionalSettings english(RegionalSettings::english());
            EXPECT_EQ(locale::localeInfo(14), ".");
            EXPECT_EQ(locale::localeInfo(15), ",");
        }
        // The inner override has ended with its block, and the settings below it are active again,
        // not those of the system. Overrides must therefore end in the reverse order of their
        // start, which block scope ensures.
        EXPECT_EQ(locale::decimalSymbol(), ",");
    }
    EXPECT_EQ(locale::decimalSymbol(), system);
    // An unknown number gives an empty text, not an error.
    EXPECT_TRUE(locale::localeInfo(99).isEmpty());
    EXPECT_TRUE(locale::shortDateFormat().contains("yyyy"));
}

// Numbers follow LC_NUMERIC and dates LC_TIME; an unset, C or POSIX locale (a fresh desktop
// session, a server) gives the forms a Chilean office expects.
TEST(RegionalSettings, ComeFromTheLocaleNamesWithChileanFormsWhereUnset)
{
    // Each of the two names falls back on its own: German numbers with an unset time locale keep
    // the German symbols and take the Chilean date form. That fallback writes "01/09/2021" with
    // slashes, whereas naming es_CL outright gives dashes.
    struct Case {
        const char* numeric;
        const char* time;
        const char* decimal;
        const char* grouping;
        const char* date; // 1 September 2021 in the short date form
    } cases[] = {
        {"", "", ",", ".", "01/09/2021"},
        {"C", "POSIX", ",", ".", "01/09/2021"},
        {"C.UTF-8", "C.utf8", ",", ".", "01/09/2021"},
        {"xx_YY", "xx_YY", ",", ".", "01/09/2021"}, // unknown to Qt
        {"es_CL.UTF-8", "es_CL.UTF-8", ",", ".", "01-09-2021"},
        {"en_US.UTF-8", "en_US.UTF-8", ".", ",", "9/1/2021"},
        {"de_DE.UTF-8", "C", ",", ".", "01/09/2021"},
        {"C", "en_GB.UTF-8", ",", ".", "01/09/2021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numeric) + " / " + c.time);
        const RegionalSettings s =
            RegionalSettings::fromLocaleNames(QString::fromUtf8(c.numeric), QString::fromUtf8(c.time));
        EXPECT_EQ(s.decimalSymbol, QString::fromUtf8(c.decimal));
        EXPECT_EQ(s.groupingSymbol, QString::fromUtf8(c.grouping));
        // shortDate works on the active settings, so the ones just built are put in force for the
        // rest of this pass only.
        locale::ScopedRegionalSettings scoped(s);
        EXPECT_EQ(locale::shortDate(QDate(2021, 9, 1)), QString::fromUtf8(c.date));
        // With one symbol for both uses, a text such as "1.234" could not be read unambiguously.
        EXPECT_NE(s.decimalSymbol, s.groupingSymbol);
    }
    {
        // Follows the unset case through formatting and reading: the dot groups in "100.000" and
        // is skipped again in "1.234,5".
        locale::ScopedRegionalSettings unset(RegionalSettings::fromLocaleNames(QString(), QString()));
        EXPECT_EQ(locale::formatAmount(100000), "100.000");
        EXPECT_EQ(locale::CDbl("1.234,5"), 1234.5);
        EXPECT_EQ(locale::CDate("01/09/2021")->date(), QDate(2021, 9, 1));
    }
}

// The variables are set in rising order of precedence, each step overruling the one before: LANG,
// then the category's own variable, then LC_ALL.
TEST(RegionalSettings, LocaleNamesAreTakenAsTheCLibraryTakesThem)
{
    const char* const vars[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"};
    std::map<std::string, QByteArray> saved;
    for (const char* v : vars) {
        // Remembers only variables that are set, so that one set to an empty text is later told
        // apart from one that was absent.
        if (qEnvironmentVariableIsSet(v))
            saved[v] = qgetenv(v);
        // Cleared so that the locale of the machine cannot decide the checks below.
        qunsetenv(v);
    }
    EXPECT_EQ(locale::localeNameFor("LC_NUMERIC"), "");
    qputenv("LANG", "en_US.UTF-8");
    EXPECT_EQ(locale::localeNameFor("LC_NUMERIC"), "en_US.UTF-8");
    qputenv("LC_NUMERIC", "es_CL.UTF-8");
    EXPECT_EQ(locale::localeNameFor("LC_NUMERIC"), "es_CL.UTF-8");
    // LC_NUMERIC speaks for its own category only; dates still follow LANG.
    EXPECT_EQ(locale::localeNameFor("LC_TIME"), "en_US.UTF-8");
    qputenv("LC_ALL", "C");
    EXPECT_EQ(locale::localeNameFor("LC_TIME"), "C");
    // LC_ALL now answers "C" for numbers too, which counts as unset and gives the Chilean comma.
    EXPECT_EQ(RegionalSettings::fromSystem().decimalSymbol, ",");
    // The environment belongs to the whole process, so later tests would see these values. The
    // checks above do not end the test on failure, so this loop is reached in that case too.
    for (const char* v : vars) {
        qunsetenv(v);
        if (saved.count(v))
            qputenv(v, saved[v]);
    }
}

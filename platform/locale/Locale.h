#pragma once
// The user's regional settings and the classic conversions built on them.
//
// Regional settings: decimal symbol, digit-grouping symbol and short date format. They come
// from QLocale::system() unless a ScopedRegionalSettings is alive (tests run the same cases
// under the Chilean and the English settings).
//
// Conversions keep the behaviour the program's arithmetic and texts were written against:
//   Val   invariant: leading number, "." as decimal point, stops at the first other character;
//   CDbl  regional: the whole text must be a number in the regional form;
//   CInt, CLng  CDbl then rounding half to even, range checked;
//   Str   invariant general form with a leading blank for non-negative values;
//   CStr  regional general form (up to 15 significant digits);
//   Format  the number, text and date patterns the program uses.
// Failures are reported through std::optional, never thrown.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace vt::locale {

struct RegionalSettings {
    QString decimalSymbol;  // "," in Chile
    QString groupingSymbol; // "." in Chile
    // Qt date pattern of the short date form: "dd-MM-yyyy" in Chile. Two-digit years in the
    // system's pattern are widened to four when taken from QLocale.
    QString shortDateFormat;

    // The separator between day, month and year of shortDateFormat ("-" in Chile).
    QString dateSeparator() const;
    // True when the short date form puts the day first, month second (the reading order of
    // typed dates); false for month first; year-first forms read year, month, day.
    bool dayFirst() const;
    bool yearFirst() const;

    // The system's settings: numbers from LC_NUMERIC, dates from LC_TIME (LC_ALL before either,
    // LANG after), through fromLocaleNames.
    static RegionalSettings fromSystem();
    // Settings from the locale names of numbers and dates ("es_CL.UTF-8", "en_US"...). An unset,
    // C or POSIX name (or one Qt does not know) gives the Chilean forms: "," decimals, "."
    // grouping, dates "dd/MM/yyyy".
    static RegionalSettings fromLocaleNames(const QString& numeric, const QString& time);
    // Decimal ",", grouping ".", dates "dd-MM-yyyy".
    static RegionalSettings chile();
    // Decimal ".", grouping ",", dates "dd/MM/yyyy".
    static RegionalSettings english();
};

// The locale name the C library takes for a category ("LC_NUMERIC", "LC_TIME", "LC_MESSAGES"):
// LC_ALL, then the category, then LANG; empty when none is set.
QString localeNameFor(const char* category);
// True for an unset, C or POSIX locale name (C.UTF-8 included).
bool isNeutralLocaleName(const QString& name);
// The Qt locale that matches the numbers in force: the LC_NUMERIC locale, es_CL where that is
// neutral. Widgets that format by themselves (spin boxes, item views) take it as default.
QLocale numberLocale();

// Makes Qt's own texts (standard buttons, context menus, file choosers) Spanish and its widgets
// write numbers as the regional settings do; for a program's start.
void useSpanishQt();

// The settings in force.
const RegionalSettings& regional();
QString decimalSymbol();
QString groupingSymbol();
QString shortDateFormat();
QString dateSeparator();

// The classic locale items by number: 14 decimal symbol, 15 grouping symbol, 29 date
// separator, 31 short date format (written the classic way, "dd-MM-yyyy"); other items: empty.
QString localeInfo(int item);

// Puts other settings in force while it lives (tests, or a deliberate override).
class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const RegionalSettings& settings);
    ~ScopedRegionalSettings();
    ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
    ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

private:
    std::optional<RegionalSettings> previous_;
};

// ---- numbers ---------------------------------------------------------------------------

// Reads a number written the regional way: optional blanks around it, an optional sign,
// digits in which the grouping symbol may appear (and is skipped), optionally the decimal
// symbol and more digits, optionally an exponent ("E" and a signed whole number). Empty when
// the text is not such a number or is out of the double range. With "," and ".": "1.234,5"
// gives 1234.5 and "1.5" gives 15.
std::optional<double> parseNumber(const QString& text);

// How the grouping symbol stands in a number typed into a field: Sound when it is absent or
// groups the whole part by threes ("1.500.000"); Unfinished when only the last group is still
// short, as while "1.50" is being typed; Wrong when it groups nothing ("0.25", "12.5000",
// "1.5,2", a symbol in the fraction). Only the grouping is judged, not the rest.
enum class TypedGrouping { Sound, Unfinished, Wrong };
TypedGrouping typedGrouping(const QString& text);
// The same judged with the given symbols instead of the regional ones (a file's own).
TypedGrouping typedGrouping(QStringView text, QStringView group, QStringView dec);
// A number typed into a field and left: parseNumber where the grouping stands Sound, empty
// otherwise, so a point that groups nothing is never read as digits ("0.25" is no 25, "1.5" no
// 15); a letter makes it no number ("5e7" is no 50.000.000).
std::optional<double> parseTypedNumber(const QString& text);
// Only digits, a leading sign and the regional decimal and grouping symbols (blanks around): what a
// figure typed or pasted may hold.
bool onlyFigureCharacters(const QString& text);

// A number written the regional way with a fixed count of decimals (rounded half away from
// zero), with or without digit grouping: formatFixed(1234.5, 2, true) = "1.234,50" in Chile.
QString formatFixed(double value, int decimals, bool grouping = false);

// The classic general number form: rounded to 15 significant digits, no grouping, trailing
// zeros dropped, exponent form ("1E-05", "1.5E+20") when the exponent is below -4 or 15 and
// above, zero of either sign "0". decimalSymbol separates the fraction; leadingZero chooses
// between "0.5" and ".5".
QString generalNumberText(double value, const QString& decimalSymbol, bool leadingZero);

// Rounds half to even (2.5 gives 2, 3.5 gives 4), as the classic integer conversions do.
double roundHalfEven(double value);

// ---- the classic conversions ---------------------------------------------------------

// Invariant leading number: blanks, tabs and line feeds are skipped anywhere; an optional
// sign, digits, "." and digits, an optional exponent ("E" or "D"); reading stops at the first
// other character. "12abc" = 12, " 1 2 " = 12, "1,5" = 1, "" = 0, "-.5" = -0.5, "&H1F" = 31.
double Val(const QString& text);

// Regional reading: numbers as parseNumber; dates are not numbers here.
std::optional<double> CDbl(const QString& text);
// A null or invalid QVariant fails; an empty variant text fails; booleans give -1 and 0;
// numbers convert directly; dates give their classic serial day number; texts go to CDbl.
std::optional<double> CDbl(const QVariant& value);
inline std::optional<double> CDbl(const char* text) { return CDbl(QString::fromUtf8(text)); }

// 16-bit: CDbl then rounding half to even; empty outside -32768..32767.
std::optional<int16_t> CInt(double value);
std::optional<int16_t> CInt(const QString& text);
std::optional<int16_t> CInt(const QVariant& value);
inline std::optional<int16_t> CInt(const char* text) { return CInt(QString::fromUtf8(text)); }

// 32-bit: as CInt over the Long range.
std::optional<int32_t> CLng(double value);
std::optional<int32_t> CLng(const QString& text);
std::optional<int32_t> CLng(const QVariant& value);
inline std::optional<int32_t> CLng(const char* text) { return CLng(QString::fromUtf8(text)); }

// Invariant general form with a leading blank for zero and positive values, "-" otherwise:
// Str(5) = " 5", Str(-0.25) = "-.25", Str(0.5) = " .5", Str(1e15) = " 1E+15".
QString Str(double value);

// Regional general form: CStr(0.5) = "0,5" in Chile, "0.5" in English; CStr(1e-5) = "1E-05".
QString CStr(double value);
// Variants: null gives the empty text, texts as they are, booleans "True"/"False", whole
// numbers in decimal, doubles as CStr(double), dates in the short date form (with the time
// "hh:mm:ss" when it is not midnight).
QString CStr(const QVariant& value);

// ---- dates -----------------------------------------------------------------------------

// Reads a date typed the regional way: three groups of digits separated by "/", "-" or "."
// in the order of the short date form (day first in Chile), two-digit years taken as 1930-2029;
// also the stored form "yyyy-mm-dd" with an optional time "hh:mm[:ss]". Empty when the text
// is no valid date (month 13 is not swapped with the day).
std::optional<QDateTime> CDate(const QString& text);
bool IsDate(const QString& text);

// The date in the short date form ("31-12-2020" in Chile).
QString shortDate(const QDate& date);

// ---- Format ----------------------------------------------------------------------------

// The classic Format:
// - numbers: sections "positive;negative;zero" with "0" and "#" digit places, "." for the
//   regional decimal symbol, "," between digit places for regional grouping, "%" (value times
//   100), literals (other characters, "\x" escapes, "quoted" texts): "#,##0;(#,##0)",
//   "#,##0.00", "0.000", "00", "##0.0#", "00\.000\.000\-", "##,##0; (##,##0)";
// - texts: "&" (character or nothing) and "@" (character or blank) places filled from the
//   right, with literals: "&&\.&&&\.&&&\-&" turns "123456785" into "12.345.678-5";
// - dates: d dd m mm mmm mmmm (Spanish names) yy yyyy h hh n nn s ss, "/" for the regional date
//   separator, ":" for the time separator ("mm" right after "h" or "hh" means minutes):
//   "dd/mm/yyyy", "dd-mm-yyyy", "yyyymmdd", "mm/yyyy", "hh:mm:ss", "dd";
// - named: "General Number" (CStr of the number) and "Short Date".
// A null value gives the empty text; an empty pattern gives CStr(value). Texts that read as
// numbers (regional) are formatted as numbers, texts that read as dates (stored form first,
// then regional) as dates; any other text is returned as it is. A value that rounds to zero
// at the pattern's decimals takes the zero section (or the positive one), never "(0)" or "-0".
QString Format(const QVariant& value, const QString& pattern = QString());
inline QString Format(double value, const QString& pattern) { return Format(QVariant(value), pattern); }
inline QString Format(int value, const QString& pattern) { return Format(QVariant(value), pattern); }
inline QString Format(qint64 value, const QString& pattern) { return Format(QVariant(value), pattern); }
inline QString Format(const QDate& value, const QString& pattern) { return Format(QVariant(value), pattern); }
inline QString Format(const QString& value, const QString& pattern) { return Format(QVariant(value), pattern); }
inline QString Format(const char* value, const QString& pattern)
{
    return Format(QVariant(QString::fromUtf8(value)), pattern);
}

// The amount format of the whole program: Format(value, "#,##0;(#,##0)").
QString formatAmount(double value);

} // namespace vt::locale

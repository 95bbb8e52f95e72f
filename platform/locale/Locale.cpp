// The user's regional settings and the classic conversions built on them.

#include "platform/locale/Locale.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vt::locale {
namespace {

// Set and restored by ScopedRegionalSettings and read by regional(). While it holds a value, the
// system settings are ignored. It is one plain variable for the whole process, without a lock, so
// it must not change while another thread formats or parses.
std::optional<RegionalSettings> g_override;

const RegionalSettings& systemSettings()
{
    // Built at the first call and kept until the process ends, so a change of the environment
    // variables after that has no effect.
    static const RegionalSettings settings = RegionalSettings::fromSystem();
    return settings;
}

// QChar::isDigit() also accepts the digits of other scripts. The parsers here subtract '0' from
// the code or copy the character into C number text, and both work only for these ten.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// ---- decimal digits of a double ----------------------------------------------------------

// The 15 significant digits of a positive finite value and the power of ten of the first one.
struct Significant {
    QString digits; // 15 digits, the first one not zero
    int exponent = 0;
};

Significant significant(double positive)
{
    // Fourteen decimals plus the leading digit make 15 significant digits, which hides the binary
    // tail of a double: 1.005 is stored slightly below its name but comes out as
    // 1.00500000000000e+00. For 1234.5 the digits are "123450000000000" and the exponent is 3.
    const QString s = QString::number(positive, 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    Significant r;
    r.digits = s.left(1) + s.mid(2, e - 2);
    r.exponent = s.mid(e + 1).toInt();
    return r;
}

// A non-negative value rounded half away from zero (on its 15 significant digits) to
// `decimals` places: whole part without leading zeros (empty when zero) and exactly
// `decimals` fraction digits.
struct Rounded {
    QString whole;
    QString fraction;
    // Tells whether nothing but zeros is left after rounding. formatNumber relies on it to drop
    // the sign and pick the zero section, so -0.004 at two places counts as zero. An empty whole
    // part with an empty fraction is zero too.
    bool isZero() const
    {
        if (!whole.isEmpty())
            return false;
        for (QChar c : fraction)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

// Works on decimal digits, not by scaling the double, so 1.005 to two places gives 1.01 where
// multiplying by 100 and rounding could give 1.00. The sign is the caller's affair: formatNumber
// passes the absolute value.
Rounded roundDecimal(double value, int decimals)
{
    Rounded r;
    if (decimals < 0)
        decimals = 0;
    // Written as a negated comparison so that NaN lands here along with zero and negatives. The
    // fraction still gets its full length, because renderNumber indexes it by place.
    if (!(value > 0) || !std::isfinite(value)) {
        r.fraction = QString(decimals, QLatin1Char('0'));
        return r;
    }
    if (decimals == 0 && value < 1e9) {
        // Below 1e9 the 15 digits move the value by at most 5e-7: away from a half, the whole
        // number is the nearest one (the amounts of a book, without writing their digits out).
        const double whole = std::floor(value);
        const double fraction = value - whole;
        // Too close to a half, the binary value alone cannot be trusted to fall on the right side,
        // so such amounts take the digit path below. 1234.7 ends here as 1235, while 1234.5 goes
        // on.
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const qint64 n = qint64(whole) + (fraction > 0.5 ? 1 : 0);
            if (n > 0)
                r.whole = QString::number(n);
            return r;
        }
    }
    Significant s = significant(value);
    // The exponent is the place of the first digit, so 1234.5 (exponent 3) at no decimals keeps 3
    // + 0 + 1 = 4 digits, and the fifth one, "5", decides the rounding. At 15 or more there is
    // nothing to cut and digitAt pads with zeros.
    const int keep = s.exponent + decimals + 1; // digits that stay
    QString digits = s.digits;
    int exponent = s.exponent;
    // The first digit lies at least two places right of the last one kept, so it cannot round up:
    // 0.004 at one decimal has exponent -3 and keep -1. With keep 0 it still can, as 0.05 at one
    // decimal gives 0.1.
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits[keep] >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            // The carry runs left through the nines, turning each into a zero, until a digit can
            // take it.
            qsizetype i = digits.size() - 1;
            while (i >= 0 && digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                // Every kept digit was a nine, or none was kept. The new leading 1 stands one
                // place higher, hence the exponent: 9.996 at two places goes from "999" with
                // exponent 0 to "1000" with exponent 1, read as 10 and "00".
                digits.prepend(QLatin1Char('1'));
                ++exponent;
            }
        }
    }
    // Gives the digit for a power of ten (0 for units, -1 for tenths), and zero for places outside
    // the digits held. Small values need those zeros after the point and large ones need them
    // before it.
    auto digitAt = [&](int weight) {
        const int index = exponent - weight;
        return index >= 0 && index < digits.size() ? digits[index] : QLatin1Char('0');
    };
    for (int w = exponent; w >= 0; --w)
        r.whole += digitAt(w);
    // An empty whole part is how zero is told to renderNumber, where the pattern alone decides
    // whether a "0" is shown.
    while (r.whole.startsWith(QLatin1Char('0')))
        r.whole.remove(0, 1);
    for (int w = -1; w >= -decimals; --w)
        r.fraction += digitAt(w);
    return r;
}

// ---- dates -----------------------------------------------------------------------------

const QDate kSerialBase(1899, 12, 30);

// Serial dates that name a date: 0100-01-01 to 9999-12-31, as in VB.
constexpr double kFirstSerial = -657434.0;
// The number of the last day itself. fromSerial compares against one more, so that a time during
// that day still passes.
constexpr double kLastSerial = 2958465.0;

// A day and its time as read or written, kept apart: a QDateTime of local time looks the time zone
// up each time it is built, and a book formats a date in every row.
struct DayTime {
    QDate date;
    QTime time;
};

// A serial counts days from kSerialBase, with the time of day as its fraction: 45000 is 2023-03-15
// and 45000.5 is noon of that day. The range test is negated so that NaN is refused as well.
std::optional<DayTime> fromSerial(double serial)
{
    // Beyond these the day count would not even fit an integer.
    if (!(serial >= kFirstSerial && serial < kLastSerial + 1.0))
        return std::nullopt;
    const double days = std::floor(serial);
    const double fraction = serial - days;
    const QDate date = kSerialBase.addDays(qint64(days));
    const int seconds = int(std::llround(fraction * 86400.0));
    return DayTime{date, QTime(0, 0).addSecs(seconds)};
}

double toSerial(const QDateTime& dt)
{
    const double days = double(kSerialBase.daysTo(dt.date()));
    const double fraction = QTime(0, 0).secsTo(dt.time()) / 86400.0;
    return days >= 0 ? days + fraction : days - fraction;
}

const char* const kMonths[12] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                 "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
const char* const kMonthsShort[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                      "jul", "ago", "sep", "oct", "nov", "dic"};
// Monday comes first because QDate::dayOfWeek() gives 1 for Monday, and formatDate subtracts one
// to index these tables. They are UTF-8 text, hence the fromUtf8 at each use.
const char* const kDays[7] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};
const char* const kDaysShort[7] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};

// The length of the text decides, not its value: "29" gives 2029 and "30" gives 1930, but "0029"
// stays 29 and is then refused by makeDayTime.
int fourDigitYear(const QString& group)
{
    const int y = group.toInt();
    if (group.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// `hh` below zero: no time (midnight).
std::optional<DayTime> makeDayTime(int y, int m, int d, int hh, int mi, int ss)
{
    // QDate settles the days of each month and leap years, so 30 February ends here. The year
    // limits keep the result within the serial range, from year 100 to 9999.
    const QDate date(y, m, d);
    if (!date.isValid() || y < 100 || y > 9999)
        return std::nullopt;
    QTime time(0, 0);
    if (hh >= 0) {
        time = QTime(hh, mi, ss);
        if (!time.isValid())
            return std::nullopt;
    }
    return DayTime{date, time};
}

// The ASCII digits at `i`, from `least` to `most` of them, as a number (and `i` past them); -1
// when fewer are there.
int digitsAt(QStringView s, qsizetype& i, int least, int most)
{
    // The callers ask for four digits at most, so the sum cannot overflow. The position moves even
    // when too few digits are found, so after -1 the caller has to give up the reading.
    int value = 0, n = 0;
    while (n < most && i < s.size() && isAsciiDigit(s[i])) {
        value = value * 10 + (s[i].unicode() - '0');
        ++i;
        ++n;
    }
    return n >= least ? value : -1;
}

// The stored form "yyyy-m-d" with an optional time "h:mm[:ss]" after a blank or a "T" (the form
// every stored date has), read without a pattern: false when `s` is not in it.
bool readStoredDate(QStringView s, int& y, int& mo, int& d, int& hh, int& mi, int& ss)
{
    qsizetype i = 0;
    // Steps over the character only when it matches, which lets the conditions below try " " and
    // then "T" at the same place.
    auto literal = [&](char c) { return i < s.size() && s[i] == QLatin1Char(c) && (++i, true); };
    y = digitsAt(s, i, 4, 4);
    // A failure may leave some outputs already written. readDate overwrites the date and takes its
    // time from the pattern's captures after a false, so nothing half read survives.
    if (y < 0 || !literal('-') || (mo = digitsAt(s, i, 1, 2)) < 0 || !literal('-') || (d = digitsAt(s, i, 1, 2)) < 0)
        return false;
    // A negative hour tells makeDayTime that no time was written.
    hh = -1;
    mi = ss = 0;
    if (i == s.size())
        return true;
    if (!literal(' ') && !literal('T'))
        return false;
    if ((hh = digitsAt(s, i, 1, 2)) < 0 || !literal(':') || (mi = digitsAt(s, i, 2, 2)) < 0)
        return false;
    // Seconds are optional, but whatever follows the minutes has to be a colon and two digits. The
    // final test refuses a tail after them, so "2024-3-5 9:05" is read and "2024-3-5 9:05 h" is
    // not.
    if (i < s.size() && (!literal(':') || (ss = digitsAt(s, i, 2, 2)) < 0))
        return false;
    return i == s.size();
}

// ---- Format helpers ---------------------------------------------------------------------

// Splits a pattern at the ";" outside quotes and escapes.
QStringList splitSections(const QString& pattern)
{
    // Quotes and backslashes stay in the pieces, since the formatters interpret them again. There
    // is at least one piece even for an empty pattern, so callers take the first without a check.
    // The pattern 0;"a;b" splits into 0 and "a;b".
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

enum class PatternKind { Number, Text, Date };

// Looks at the whole pattern, all its sections, outside quotes and escapes. A text mark wins at
// once, even after date letters. A date letter needs only to appear once, so plain words that
// should be literals in a number pattern must be quoted: 0 "und" is a number but 0 und is a date.
PatternKind kindOf(const QString& pattern)
{
    bool quoted = false;
    bool date = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('@') || c == QLatin1Char('&'))
            return PatternKind::Text;
        switch (c.toLower().unicode()) {
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 'n':
        case 's': date = true; break;
        default: break;
        }
    }
    return date ? PatternKind::Date : PatternKind::Number;
}

// The text is filled for literals and for the percent sign, which renderNumber writes like any
// other literal. The other kinds are recognised by kind alone.
struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    QString text;
};

std::vector<Token> tokenizeNumber(const QString& section)
{
    std::vector<Token> tokens;
    bool seenPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                tokens.push_back({Token::Literal, QString(section[++i])});
        } else if (c == QLatin1Char('"')) {
            const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the section. Setting the index to the closing
            // quote lets the loop's own step pass it.
            const qsizetype end = close < 0 ? section.size() : close;
            tokens.push_back({Token::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('0')) {
            tokens.push_back({Token::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            tokens.push_back({Token::Hash, {}});
        } else if (c == QLatin1Char('.') && !seenPoint) {
            // Only the first point is the decimal mark. Later ones fall through to the last branch
            // and are written as they are.
            seenPoint = true;
            tokens.push_back({Token::Point, {}});
        } else if (c == QLatin1Char(',')) {
            tokens.push_back({Token::Comma, {}});
        } else if (c == QLatin1Char('%')) {
            tokens.push_back({Token::Percent, QStringLiteral("%")});
        } else {
            tokens.push_back({Token::Literal, QString(c)});
        }
    }
    return tokens;
}

// Only these two kinds take a digit of the value. Every count of places, here and in renderNumber,
// has to use the same test or the indexes into the digits drift apart.
bool isPlace(const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; }

struct NumberSection {
    std::vector<Token> whole;    // tokens before the decimal point
    std::vector<Token> fraction; // tokens after it
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
    int decimals = 0;
};

// Splits the tokens at the decimal point and counts the places after it, which become the decimals
// to round to.
NumberSection parseNumberSection(const QString& section)
{
    NumberSection s;
    bool placeSeen = false;
    for (const Token& t : tokenizeNumber(section)) {
        if (t.kind == Token::Point) {
            s.hasPoint = true;
            continue;
        }
        if (t.kind == Token::Percent)
            s.percent = true;
        if (s.hasPoint) {
            if (isPlace(t))
                ++s.decimals;
            s.fraction.push_back(t);
        } else {
            // A comma asks for grouping only with a place before it and no point yet: "#,##0"
            // groups, ",0" does not. Where the comma stands does not matter, as groups are always
            // of three.
            if (t.kind == Token::Comma && placeSeen)
                s.grouping = true;
            if (isPlace(t))
                placeSeen = true;
            s.whole.push_back(t);
        }
    }
    return s;
}

Rounded roundFor(const NumberSection& s, double absValue)
{
    // The percent factor comes before rounding, so 0.256 with "0%" is rounded as 25.6 and shown as
    // "26%".
    return roundDecimal(s.percent ? absValue * 100.0 : absValue, s.decimals);
}

// Needs digits rounded by roundFor for this same section: the fraction is indexed by the section's
// own places, and one with fewer digits would be read past its end. The symbols are asked for here
// and not stored in the section, so a cached pattern follows a change of regional settings.
QString renderNumber(const NumberSection& s, const Rounded& r)
{
    const QString group = groupingSymbol();
    const QString& digits = r.whole;
    const int n = int(digits.size());

    // Whole part, right to left.
    int places = 0;
    // Zeros are padded up to here, also in "#" places to the right of a "0": "0##" shows 5 as
    // "005".
    int zeroExtent = 0; // places from the right up to the leftmost "0" place
    for (const Token& t : s.whole)
        if (isPlace(t))
            ++places;
    {
        int p = 0;
        for (auto it = s.whole.rbegin(); it != s.whole.rend(); ++it) {
            if (!isPlace(*it))
                continue;
            ++p;
            if (it->kind == Token::Zero)
                zeroExtent = p;
        }
    }
    // Written from the right end, backwards, and turned round once at the end.
    QString whole;
    // Appends each text reversed, so that the final turn brings it back in reading order,
    // including separators longer than one character.
    auto prepend = [&whole](QStringView t) {
        for (qsizetype i = t.size(); i-- > 0;)
            whole.append(t[i]);
    };
    int q = 0; // index from the right of the next digit written
    auto putDigit = [&](QChar d) {
        // The separator is written just before the digit that follows each three, so none is left
        // hanging at the front: 123 stays "123".
        if (s.grouping && q > 0 && q % 3 == 0)
            prepend(group);
        whole.append(d);
        ++q;
    };
    int p = 0;
    for (auto it = s.whole.rbegin(); it != s.whole.rend(); ++it) {
        if (it->kind == Token::Comma)
            continue;
        if (!isPlace(*it)) {
            prepend(it->text);
            continue;
        }
        const bool leftmost = p == places - 1;
        if (p < n)
            putDigit(digits[n - 1 - p]);
        else if (p < zeroExtent)
            putDigit(QLatin1Char('0'));
        // A pattern limits no digits: the leftmost place writes all that remain. With "#,##0" and
        // 1234567, four places write 7, 6, 5 and 4, then this loop adds 3, 2 and 1, giving
        // "1.234.567" where the group mark is a point.
        if (leftmost)
            for (int k = p + 1; k < n; ++k)
                putDigit(digits[n - 1 - k]);
        ++p;
    }
    std::reverse(whole.begin(), whole.end());
    // No place took the whole part, so its digits go after any literals: ".00" of 12.5 gives
    // "12,50" with a decimal comma. For 0.5 the digits are empty and the text is ",50".
    if (places == 0)
        whole += digits;

    // Fraction, left to right; "#" places drop trailing zeros.
    QString fraction;
    int lastKept = -1;
    {
        int k = 0;
        for (const Token& t : s.fraction) {
            if (!isPlace(t))
                continue;
            // A "0" place is kept whatever its digit is, and a "#" place only for a digit other
            // than zero. Places before the last kept one are written too, so "0.###" shows 1.05 as
            // "1,05" and 1.5 as "1,5".
            if (t.kind == Token::Zero || r.fraction[k] != QLatin1Char('0'))
                lastKept = k;
            ++k;
        }
    }
    int k = 0;
    for (const Token& t : s.fraction) {
        if (t.kind == Token::Comma)
            continue;
        if (!isPlace(t)) {
            fraction += t.text;
            continue;
        }
        if (k <= lastKept)
            fraction += r.fraction[k];
        ++k;
    }
    // The decimal mark follows the pattern, not the digits: "0.##" shows 2 as "2," with the mark
    // at the end.
    return whole + (s.hasPoint ? decimalSymbol() : QString()) + fraction;
}

// A pattern as read once: what Format does with it and, for a number, its sections. A book's
// column formats every cell with one pattern, so the reading is kept per pattern.
struct PatternInfo {
    int named = 0; // 1 "General Number", 2 "Short Date"
    PatternKind kind = PatternKind::Number;
    NumberSection positive;
    std::optional<NumberSection> negative, zero;
};

const PatternInfo& patternInfo(const QString& pattern)
{
    // One cache per thread, so it needs no lock. The returned reference points into it, and
    // reading another pattern on the same thread may move or drop the entry, so a caller must
    // finish with one pattern before asking for the next.
    thread_local QHash<QString, PatternInfo> leidos;
    auto it = leidos.constFind(pattern);
    if (it != leidos.constEnd())
        return *it;
    PatternInfo p;
    const QString named = pattern.trimmed().toLower();
    // Both names contain date letters, so kindOf takes them for date patterns. Format therefore
    // has to test this field before the kind.
    p.named = named == QLatin1String("general number") ? 1 : named == QLatin1String("short date") ? 2 : 0;
    p.kind = kindOf(pattern);
    const QStringList sections = splitSections(pattern);
    p.positive = parseNumberSection(sections[0]);
    // An empty second or third section counts as missing: "0;" shows negatives with the first
    // section and a minus sign.
    if (sections.size() > 1 && !sections[1].isEmpty())
        p.negative = parseNumberSection(sections[1]);
    if (sections.size() > 2 && !sections[2].isEmpty())
        p.zero = parseNumberSection(sections[2]);
    if (leidos.size() >= 512) // patterns built from data: the cache stays small
        leidos.clear();
    return *leidos.insert(pattern, std::move(p));
}

QString formatNumber(double value, const PatternInfo& p)
{
    // With a section of its own, a negative number shows only what that section says, without an
    // automatic minus: -1234 is "(1.234)" under "#,##0;(#,##0)" and "-1.234" under "#,##0".
    const bool negative = value < 0;
    const bool ownNegative = negative && p.negative.has_value();
    const NumberSection& chosen = ownNegative ? *p.negative : p.positive;
    const Rounded rounded = roundFor(chosen, std::fabs(value));
    // Decided after rounding, so -0.3 under "#,##0;(#,##0)" shows "0" and not "(0)". The value is
    // rounded again for the section actually used, since that one may have other decimals.
    if (rounded.isZero()) {
        if (p.zero)
            return renderNumber(*p.zero, roundFor(*p.zero, 0.0));
        return renderNumber(p.positive, roundFor(p.positive, 0.0));
    }
    const QString text = renderNumber(chosen, rounded);
    return negative && !ownNegative ? QLatin1Char('-') + text : text;
}

QString formatNumber(double value, const QString& pattern) { return formatNumber(value, patternInfo(pattern)); }

QString formatText(const QString& value, const QString& pattern)
{
    const QStringList sections = splitSections(pattern);
    // The second section serves only an empty value, as in @;"none".
    const QString section = value.isEmpty() && sections.size() > 1 ? sections[1] : sections[0];
    struct Item {
        bool place;
        QChar placeKind;
        QString text;
    };
    std::vector<Item> items;
    bool leftToRight = false;
    // The case marks apply to the whole value wherever they stand in the section, and the last one
    // wins.
    int caseMode = 0; // 1 lower, 2 upper
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                items.push_back({false, {}, QString(section[++i])});
        } else if (c == QLatin1Char('"')) {
            const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            items.push_back({false, {}, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            items.push_back({true, c, {}});
        } else if (c == QLatin1Char('!')) {
            leftToRight = true;
        } else if (c == QLatin1Char('<')) {
            caseMode = 1;
        } else if (c == QLatin1Char('>')) {
            caseMode = 2;
        } else {
            items.push_back({false, {}, QString(c)});
        }
    }
    QString text = caseMode == 1 ? value.toLower() : caseMode == 2 ? value.toUpper() : value;
    int places = 0;
    for (const Item& item : items)
        if (item.place)
            ++places;
    QString out;
    // After "!" the places fill from the left: "!@@@@@" with "abc" gives "abc" and two blanks,
    // whereas "@@@@@" puts the blanks in front. A place without a character gives a blank for "@"
    // and nothing for "&".
    if (leftToRight) {
        qsizetype next = 0;
        for (const Item& item : items) {
            if (!item.place) {
                out += item.text;
            } else if (next < text.size()) {
                out += text[next++];
            } else if (item.placeKind == QLatin1Char('@')) {
                out += QLatin1Char(' ');
            }
        }
        // Text beyond the places is not lost; it follows everything, trailing literals included.
        out += text.mid(next);
        return out;
    }
    qsizetype next = text.size() - 1;
    int p = 0;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->place) {
            out.prepend(it->text);
            continue;
        }
        if (next >= 0)
            out.prepend(text[next--]);
        else if (it->placeKind == QLatin1Char('@'))
            out.prepend(QLatin1Char(' '));
        // At the leftmost place the rest of the text goes in whole, before any literal further
        // left is added: "@@" with "abcd" places "d" and "c", then puts "ab" in front of them.
        if (++p == places && next >= 0)
            out.prepend(text.left(next + 1));
    }
    return out;
}

QString pad2(int v)
{
    // The usual case, built directly without the cost of arg(), as dates are formatted in bulk.
    if (v >= 0 && v < 100) {
        const QChar digitos[2] = {QLatin1Char(char('0' + v / 10)), QLatin1Char(char('0' + v % 10))};
        return QString(digitos, 2);
    }
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Uses the first section only. Letters are read in runs without regard to case, and the length of
// a run picks the form: for 5 March 2024, "d" gives 5, "dd" gives 05, "ddd" gives mar and "dddd"
// gives martes. Names are the Spanish ones above, whatever the regional settings.
QString formatDate(const DayTime& dt, const QString& pattern)
{
    const QString section = splitSections(pattern)[0];
    const QDate date = dt.date;
    const QTime time = dt.time;
    QString out;
    // Set by an hour and cleared by the next date or time letter. Separators, literals and quoted
    // text leave it alone, so "hh:mm" and hh" h "mm both mean minutes.
    bool afterHour = false;
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                out += section[i + 1];
            // May step past the end after a lone trailing backslash, and the loop condition then
            // stops.
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            out += section.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < section.size() && section[i + run].toLower() == lower)
            ++run;
        switch (lower.unicode()) {
        case 'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += pad2(date.day());
            else if (run == 3)
                out += QString::fromUtf8(kDaysShort[date.dayOfWeek() - 1]);
            else if (run == 4)
                out += QString::fromUtf8(kDays[date.dayOfWeek() - 1]);
            else
                out += shortDate(date);
            afterHour = false;
            break;
        case 'm': {
            // Minutes right after an hour or right before seconds.
            qsizetype ahead = i + run;
            // Skips what is no letter to see which field comes next: in "mm:ss" it finds the "s"
            // and the run means minutes, in "mm/yyyy" it finds the "y" and the run means the
            // month.
            while (ahead < section.size() && !section[ahead].isLetter())
                ++ahead;
            const bool beforeSeconds = ahead < section.size() && section[ahead].toLower() == QLatin1Char('s');
            // Three or more letters are the month's name even after an hour. Because the flag is
            // cleared below, "hh:mm dd/mm" gives minutes first and the month second.
            if (run <= 2 && (afterHour || beforeSeconds)) {
                out += run == 1 ? QString::number(time.minute()) : pad2(time.minute());
            } else if (run == 1) {
                out += QString::number(date.month());
            } else if (run == 2) {
                out += pad2(date.month());
            } else if (run == 3) {
                out += QString::fromUtf8(kMonthsShort[date.month() - 1]);
            } else {
                out += QString::fromUtf8(kMonths[date.month() - 1]);
            }
            afterHour = false;
            break;
        }
        case 'y':
            if (run == 1)
                out += QString::number(date.dayOfYear());
            else if (run == 2)
                out += pad2(date.year() % 100);
            else
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            afterHour = false;
            break;
        case 'h':
            out += run == 1 ? QString::number(time.hour()) : pad2(time.hour());
            afterHour = true;
            break;
        case 'n':
            out += run == 1 ? QString::number(time.minute()) : pad2(time.minute());
            afterHour = false;
            break;
        case 's':
            out += run == 1 ? QString::number(time.second()) : pad2(time.second());
            afterHour = false;
            break;
        // The slash stands for the regional separator, so "dd/mm/yyyy" prints 05-03-2024 under a
        // "-" setting. A literal slash has to be escaped or quoted.
        case '/': out += dateSeparator().repeated(run); break;
        default: out += section.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

std::optional<double> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return parseNumber(value.toString());
    case QMetaType::QByteArray: return parseNumber(QString::fromUtf8(value.toByteArray()));
    default: return CDbl(value);
    }
}

std::optional<DayTime> readDate(const QString& text);

std::optional<DayTime> dateOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return DayTime{value.toDate(), QTime(0, 0)};
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return DayTime{dt.date(), dt.time()};
    }
    // A time alone belongs to day zero of the serial count.
    case QMetaType::QTime: return DayTime{kSerialBase, value.toTime()};
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        // The date forms go first, and the number is a second attempt: "45000" has no separator,
        // so readDate refuses it and it is taken as a serial, 2023-03-15.
        if (auto d = readDate(text))
            return d;
        if (auto n = parseNumber(text))
            return fromSerial(*n);
        return std::nullopt;
    }
    default:
        if (auto n = CDbl(value))
            return fromSerial(*n);
        return std::nullopt;
    }
}

} // namespace

// ---- settings --------------------------------------------------------------------------

QString RegionalSettings::dateSeparator() const
{
    // The format is in Qt's syntax, where single quotes enclose literal text, so a mark inside
    // them is no separator. The first one outside wins, as a single character: "d. M. yyyy" gives
    // ".".
    bool quoted = false;
    for (QChar c : shortDateFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && !c.isLetter())
            return QString(c);
    }
    return QStringLiteral("/");
}

bool RegionalSettings::dayFirst() const
{
    const qsizetype d = shortDateFormat.indexOf(QLatin1Char('d'));
    // Capital M, because in Qt's date formats the small one means minutes. A format without a
    // month counts as day first when it has a day.
    const qsizetype m = shortDateFormat.indexOf(QLatin1Char('M'));
    return d >= 0 && (m < 0 || d < m);
}

bool RegionalSettings::yearFirst() const
{
    const qsizetype y = shortDateFormat.indexOf(QLatin1Char('y'));
    const qsizetype d = shortDateFormat.indexOf(QLatin1Char('d'));
    const qsizetype m = shortDateFormat.indexOf(QLatin1Char('M'));
    return y >= 0 && (d < 0 || y < d) && (m < 0 || y < m);
}

RegionalSettings RegionalSettings::fromSystem()
{
    return fromLocaleNames(localeNameFor("LC_NUMERIC"), localeNameFor("LC_TIME"));
}

namespace {
// Null when the name is neutral or unknown to Qt: the Chilean forms apply then.
std::optional<QLocale> knownLocale(const QString& name)
{
    if (isNeutralLocaleName(name))
        return std::nullopt;
    const QLocale l(name);
    // QLocale falls back to the C locale for a name it does not know, so this is how an unknown
    // name shows.
    if (l.language() == QLocale::C)
        return std::nullopt;
    return l;
}
} // namespace

RegionalSettings RegionalSettings::fromLocaleNames(const QString& numeric, const QString& time)
{
    RegionalSettings s;
    // Numbers and dates are settled separately, so a known LC_NUMERIC still counts when LC_TIME is
    // neutral, and the other way round.
    if (const auto l = knownLocale(numeric)) {
        s.decimalSymbol = l->decimalPoint();
        s.groupingSymbol = l->groupSeparator();
    } else {
        s.decimalSymbol = QStringLiteral(",");
        s.groupingSymbol = QStringLiteral(".");
    }
    if (const auto l = knownLocale(time)) {
        QString format = l->dateFormat(QLocale::ShortFormat);
        // Two-digit years would not survive a round trip: 1925 would be printed as "25" and read
        // back as 2025. The pattern takes exactly two y's, so "dd-MM-yy" becomes "dd-MM-yyyy".
        if (!format.contains(QLatin1String("yyyy")))
            format.replace(QRegularExpression(QStringLiteral("(?<!y)yy(?!y)")), QStringLiteral("yyyy"));
        s.shortDateFormat = format;
    } else {
        s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    }
    return s;
}

QString localeNameFor(const char* category)
{
    // The POSIX order: LC_ALL overrides the category, and LANG is the last resort. A variable set
    // to nothing counts as unset.
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

bool isNeutralLocaleName(const QString& name)
{
    // Drops the encoding and the modifier first, so "C.UTF-8" is neutral just like "C", while
    // "es_CL.UTF-8" is not.
    const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX");
}

QLocale numberLocale()
{
    const auto l = knownLocale(localeNameFor("LC_NUMERIC"));
    return l ? *l : QLocale(QLocale::Spanish, QLocale::Chile);
}

RegionalSettings RegionalSettings::chile()
{
    return {QStringLiteral(","), QStringLiteral("."), QStringLiteral("dd-MM-yyyy")};
}

RegionalSettings RegionalSettings::english()
{
    return {QStringLiteral("."), QStringLiteral(","), QStringLiteral("dd/MM/yyyy")};
}

// The reference is to the override itself while there is one, so it should not be kept beyond the
// scope that set it.
const RegionalSettings& regional() { return g_override ? *g_override : systemSettings(); }
QString decimalSymbol() { return regional().decimalSymbol; }
QString groupingSymbol() { return regional().groupingSymbol; }
QString shortDateFormat() { return regional().shortDateFormat; }
QString dateSeparator() { return regional().dateSeparator(); }

QString localeInfo(int item)
{
    switch (item) {
    case 14: return decimalSymbol();
    case 15: return groupingSymbol();
    case 29: return dateSeparator();
    case 31: return shortDateFormat();
    default: return QString();
    }
}

// Remembers the override in force, which may be none, before replacing it. Nested scopes therefore
// unwind correctly as long as they end in the reverse order of their start, as local variables do.
ScopedRegionalSettings::ScopedRegionalSettings(const RegionalSettings& settings) : previous_(g_override)
{
    g_override = settings;
}

ScopedRegionalSettings::~ScopedRegionalSettings() { g_override = previous_; }

// ---- numbers ---------------------------------------------------------------------------

std::optional<double> parseNumber(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    const QString dec = decimalSymbol();
    const QString group = groupingSymbol();
    QString plain; // the number in C form
    qsizetype i = 0;
    if (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))
        plain += s[i++];
    bool digits = false;
    while (i < s.size()) {
        if (isAsciiDigit(s[i])) {
            plain += s[i++];
            digits = true;
        } else if (!dec.isEmpty() && QStringView(s).mid(i).startsWith(dec)) {
            // The decimal mark is tested before the group mark, so it wins should both be the
            // same.
            break;
        } else if (digits && !group.isEmpty() && QStringView(s).mid(i).startsWith(group)) {
            // Group marks are skipped after a first digit without counting the digits between
            // them: "1.2" reads as 12 where the point groups. parseTypedNumber checks the grouping
            // beforehand for that reason.
            i += group.size();
        } else {
            break;
        }
    }
    if (i < s.size() && !dec.isEmpty() && QStringView(s).mid(i).startsWith(dec)) {
        i += dec.size();
        plain += QLatin1Char('.');
        while (i < s.size() && isAsciiDigit(s[i])) {
            plain += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        plain += QLatin1Char('e');
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            plain += s[i++];
        bool expDigits = false;
        while (i < s.size() && isAsciiDigit(s[i])) {
            plain += s[i++];
            expDigits = true;
        }
        // An "e" without digits after it spoils the whole number here, while Val stops before it
        // and keeps the rest.
        if (!expDigits)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Overflow such as "1e999" gives nothing instead of infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TypedGrouping typedGrouping(const QString& text) { return typedGrouping(text, groupingSymbol(), decimalSymbol()); }

// Judges the grouping as typed so far. With "." for groups, "1.234" is Sound, "1.23" is Unfinished
// since one more digit completes it, and "1.2345" is Wrong. Text without a group mark is Sound,
// whatever else it contains, so other characters need a check of their own.
TypedGrouping typedGrouping(QStringView text, QStringView group, QStringView dec)
{
    if (group.isEmpty() || group == dec || !text.contains(group))
        return TypedGrouping::Sound;
    QStringView whole = text.trimmed();
    if (!whole.isEmpty() && (whole.front() == QLatin1Char('-') || whole.front() == QLatin1Char('+')))
        whole = whole.mid(1);
    const qsizetype d = dec.isEmpty() ? -1 : whole.indexOf(dec);
    if (d >= 0) {
        // A group mark after the decimal mark can never become right by typing on.
        if (whole.mid(d).contains(group))
            return TypedGrouping::Wrong;
        whole = whole.left(d);
    }
    const QList<QStringView> groups = whole.split(group);
    const auto digits = [](QStringView g) { return std::all_of(g.begin(), g.end(), isAsciiDigit); };
    const QStringView first = groups.front();
    // The first group has one to three digits and no leading zero, so "0.123" and "1234.567" are
    // both Wrong.
    if (first.isEmpty() || first.size() > 3 || first.front() == QLatin1Char('0') || !digits(first))
        return TypedGrouping::Wrong;
    for (qsizetype i = 1; i + 1 < groups.size(); ++i)
        if (groups[i].size() != 3 || !digits(groups[i]))
            return TypedGrouping::Wrong;
    const QStringView last = groups.back();
    // An empty last group passes here: "1." is merely Unfinished.
    if (last.size() > 3 || !digits(last))
        return TypedGrouping::Wrong;
    if (last.size() == 3)
        return TypedGrouping::Sound;
    // The fraction begun, the whole part can grow no more.
    return d >= 0 ? TypedGrouping::Wrong : TypedGrouping::Unfinished;
}

// Checks characters, not their order or number: an empty text, "-" and "1,,2" all pass. The sign
// counts only in first place.
bool onlyFigureCharacters(const QString& text)
{
    const QString s = text.trimmed();
    const QString dec = decimalSymbol();
    const QString group = groupingSymbol();
    for (qsizetype i = 0; i < s.size();) {
        if (isAsciiDigit(s[i]) || (i == 0 && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))) {
            ++i;
        } else if (!dec.isEmpty() && QStringView(s).mid(i).startsWith(dec)) {
            i += dec.size();
        } else if (!group.isEmpty() && QStringView(s).mid(i).startsWith(group)) {
            i += group.size();
        } else {
            return false;
        }
    }
    return true;
}

std::optional<double> parseTypedNumber(const QString& text)
{
    // What the user types is digits, a sign and the regional marks: an exponent ("5e7") or any other
    // letter makes it no figure, though the stored files' reading takes one.
    if (!onlyFigureCharacters(text) || typedGrouping(text) != TypedGrouping::Sound)
        return std::nullopt;
    // With a point for groups, "1.5" has been refused by now as Unfinished; parseNumber alone
    // would have made it 15. A lone sign gets this far and is refused there.
    return parseNumber(text);
}

QString formatFixed(double value, int decimals, bool grouping)
{
    // The "," and "." are pattern marks and not the shown symbols. 1234.5 with two decimals and
    // grouping uses "#,##0.00" and shows "1.234,50" where the comma is the decimal mark.
    QString pattern = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatNumber(value, pattern);
}

QString generalNumberText(double value, const QString& decimalSymbol, bool leadingZero)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    // A whole number of fewer than 16 digits is its own digits (a row count, a document number).
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    const Significant s = significant(std::fabs(value));
    QString digits = s.digits;
    // Trailing zeros go, but one digit has to remain for the exponent form below.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const int e = s.exponent;
    QString out;
    // Exponents from -4 to 14 are written out in full and the rest in scientific form with at
    // least two exponent digits: 0.00012 stays plain, 1.5e-7 becomes "1,5E-07" and 1e15 becomes
    // "1E+15".
    if (e < -4 || e >= 15) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += decimalSymbol + digits.mid(1);
        out += QLatin1String(e < 0 ? "E-" : "E+") + QStringLiteral("%1").arg(std::abs(e), 2, 10, QLatin1Char('0'));
    } else if (e >= 0) {
        out = digits.left(e + 1);
        // Puts back zeros of the whole part that the trimming took. A value a hair above 100 has
        // digits "1" and exponent 2 once cut to 15 digits, and needs two zeros to read 100.
        if (out.size() < e + 1)
            out += QString(e + 1 - out.size(), QLatin1Char('0'));
        if (digits.size() > e + 1)
            out += decimalSymbol + digits.mid(e + 1);
    } else {
        out = (leadingZero ? QStringLiteral("0") : QString()) + decimalSymbol + QString(-e - 1, QLatin1Char('0'))
              + digits;
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

// Under the default floating-point rounding mode, halves go to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4. CInt and CLng round this way, while Format rounds halves away from zero and shows
// 2.5 as "3" under "0".
double roundHalfEven(double value) { return std::nearbyint(value); }

// ---- the classic conversions ---------------------------------------------------------

double Val(const QString& text)
{
    // Blanks are dropped everywhere, not only at the ends, so "1 234" reads as 1234. Reading then
    // stops at the first character that does not fit, without an error, and the only decimal mark
    // is the point: "1,5" gives 1.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;
    if (s.size() >= 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base) {
            qsizetype i = 2;
            quint64 n = 0; // 16 hex digits fill all 64 bits: unsigned, so it cannot overflow
            int count = 0;
            while (i < s.size()) {
                const int d = QString(s[i]).toInt(nullptr, base);
                // toInt gives 0 both for "0" and for a character that is no digit in this base, so
                // a zero is believed only when the character is "0".
                const bool valid =
                    s[i].isLetterOrNumber() && s[i].unicode() < 128 && (d != 0 || s[i] == QLatin1Char('0'));
                if (!valid || count >= 16)
                    break;
                n = n * quint64(base) + quint64(d);
                ++i;
                ++count;
            }
            // Up to a 16-bit width the value is a signed Integer, up to 32 bits a signed Long.
            if (n <= 0xFFFF)
                return double(int16_t(uint16_t(n)));
            // "&HFFFF" has already become -1 above, "&H10000" gives 65536 here and "&HFFFFFFFF"
            // gives -1. Of a wider number only the low 32 bits remain.
            return double(int32_t(uint32_t(n)));
        }
    }
    QString plain;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        plain += s[i++];
    bool digits = false;
    while (i < s.size() && isAsciiDigit(s[i])) {
        plain += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        plain += s[i++];
        while (i < s.size() && isAsciiDigit(s[i])) {
            plain += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && isAsciiDigit(s[j])) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            plain += exp;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

std::optional<double> CDbl(const QString& text) { return parseNumber(text); }

std::optional<double> CDbl(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    // True is -1 in the classic conversions, not 1.
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::QString: return parseNumber(value.toString());
    case QMetaType::QByteArray: return parseNumber(QString::fromUtf8(value.toByteArray()));
    case QMetaType::QDate: return toSerial(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: return toSerial(value.toDateTime());
    default: return std::nullopt;
    }
}

std::optional<int16_t> CInt(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Rounding comes before the range test: 32767.4 becomes 32767 and passes, 32767.5 becomes
    // 32768 and is refused. The test has to precede the cast, since converting a double outside
    // the integer's range is undefined, and NaN is turned away first because it would slip through
    // both comparisons.
    const double r = roundHalfEven(value);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return int16_t(r);
}

std::optional<int16_t> CInt(const QString& text)
{
    const auto d = CDbl(text);
    return d ? CInt(*d) : std::nullopt;
}

std::optional<int16_t> CInt(const QVariant& value)
{
    const auto d = CDbl(value);
    return d ? CInt(*d) : std::nullopt;
}

std::optional<int32_t> CLng(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The same order as in CInt. Both limits are exact as doubles, so the comparison itself loses
    // nothing.
    const double r = roundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return int32_t(r);
}

std::optional<int32_t> CLng(const QString& text)
{
    const auto d = CDbl(text);
    return d ? CLng(*d) : std::nullopt;
}

std::optional<int32_t> CLng(const QVariant& value)
{
    const auto d = CDbl(value);
    return d ? CLng(*d) : std::nullopt;
}

QString Str(double value)
{
    // Always uses a point and no zero before it, and a number that is not negative gets a blank in
    // the place of the sign: 0.5 gives " .5" and -0.5 gives "-.5". CStr gives "0,5" under a
    // decimal comma.
    const QString text = generalNumberText(value, QStringLiteral("."), false);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

QString CStr(double value) { return generalNumberText(value, decimalSymbol(), true); }

QString CStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return CStr(value.toDouble());
    case QMetaType::QDate: return shortDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight counts as a date without a time, so the time is left out.
        if (dt.time() == QTime(0, 0))
            return shortDate(dt.date());
        return shortDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return value.toString();
    }
}

// ---- dates -----------------------------------------------------------------------------

namespace {
// The regional form's pattern, compiled again only when the separator changes (a print asks for
// every cell).
const QRegularExpression& regionalDatePattern(const QString& sep)
{
    thread_local QString forSeparator;
    thread_local QRegularExpression pattern;
    if (forSeparator != sep) {
        // The separator is escaped because a mark such as "." has its own meaning in a pattern.
        // The \2 demands the same separator both times. There are no time groups here, so readDate
        // finds those captures empty and takes midnight.
        pattern = QRegularExpression(QStringLiteral("^(\\d{1,4})(") + QRegularExpression::escape(sep)
                                     + QStringLiteral(")(\\d{1,2})\\2(\\d{1,4})$"));
        forSeparator = sep;
    }
    return pattern;
}
} // namespace

namespace {

std::optional<DayTime> readDate(const QString& text)
{
    const QString s = text.trimmed();
    // Every form starts with a digit: names and captions are no dates, without a pattern tried.
    if (s.isEmpty() || !isAsciiDigit(s.front()))
        return std::nullopt;
    int y = 0, mo = 0, d = 0, hh = -1, mi = 0, ss = 0;
    // Text in the stored form is settled here: "2024-13-05" is refused as an impossible date and
    // not tried in another order.
    if (readStoredDate(s, y, mo, d, hh, mi, ss))
        return makeDayTime(y, mo, d, hh, mi, ss);
    // The other forms have a separator after their first one to four digits (a number is no date).
    qsizetype primero = 0;
    while (primero < s.size() && isAsciiDigit(s[primero]))
        ++primero;
    // All digits, or more than four before the first mark, cannot be a date. This spares plain
    // numbers and long codes the regular expressions.
    if (primero > 4 || primero == s.size())
        return std::nullopt;
    static const QRegularExpression typed(
        QStringLiteral("^(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    auto m = typed.match(s);
    // The regional separator reads too, whatever it is: dates written in the regional form
    // (blanks included) come back.
    if (const QString sep = regional().dateSeparator(); !m.hasMatch() && !sep.isEmpty() && !sep.front().isDigit()) {
        m = regionalDatePattern(sep).match(s);
    }
    if (!m.hasMatch())
        return std::nullopt;
    const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
    const RegionalSettings& r = regional();
    // Three or more leading digits can only be a year; otherwise the regional order decides.
    // "24/03/05" is 5 March 2024 where the year comes first, and with a day-first setting it is 24
    // March 2005.
    if (a.size() >= 3 || r.yearFirst()) {
        if (c.size() > 2)
            return std::nullopt;
        y = fourDigitYear(a);
        mo = b.toInt();
        d = c.toInt();
    } else {
        if (c.size() == 3)
            return std::nullopt;
        y = fourDigitYear(c);
        // "5/3/24" is 5 March 2024 with the day first and 3 May 2024 otherwise. The order is not
        // swapped when the month turns out impossible; makeDayTime then refuses the date.
        if (r.dayFirst()) {
            d = a.toInt();
            mo = b.toInt();
        } else {
            mo = a.toInt();
            d = b.toInt();
        }
    }
    const QString h = m.captured(5), n = m.captured(6), sec = m.captured(7);
    return makeDayTime(y, mo, d, h.isEmpty() ? -1 : h.toInt(), n.toInt(), sec.isEmpty() ? 0 : sec.toInt());
}

} // namespace

std::optional<QDateTime> CDate(const QString& text)
{
    const auto d = readDate(text);
    return d ? std::optional<QDateTime>(QDateTime(d->date, d->time)) : std::nullopt;
}

bool IsDate(const QString& text) { return readDate(text).has_value(); }

// The pattern is regional but the C locale writes it, so the digits do not depend on the default
// locale that useSpanishQt sets.
QString shortDate(const QDate& date) { return QLocale::c().toString(date, shortDateFormat()); }

// ---- Format ----------------------------------------------------------------------------

QString Format(const QVariant& value, const QString& pattern)
{
    // A null gives an empty text under any pattern. A value that cannot be read as the pattern's
    // kind is shown as CStr shows it: "abc" under "0" stays "abc".
    if (!value.isValid() || value.isNull())
        return QString();
    if (pattern.isEmpty())
        return CStr(value);
    const PatternInfo& p = patternInfo(pattern);
    if (p.named == 1) {
        const auto n = numberOf(value);
        return n ? generalNumberText(*n, decimalSymbol(), true) : CStr(value);
    }
    if (p.named == 2) {
        const auto d = dateOf(value);
        return d ? shortDate(d->date) : CStr(value);
    }
    switch (p.kind) {
    case PatternKind::Text: return formatText(CStr(value), pattern);
    case PatternKind::Date: {
        const auto d = dateOf(value);
        return d ? formatDate(*d, pattern) : CStr(value);
    }
    case PatternKind::Number: break;
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return formatNumber(*CDbl(value), p);
    const auto n = numberOf(value);
    return n ? formatNumber(*n, p) : CStr(value);
}

// Negative amounts stand in brackets and have no decimals: -1234.4 gives "(1.234)" under a
// grouping point. An amount that rounds to zero gives a plain "0".
QString formatAmount(double value) { return Format(value, QStringLiteral("#,##0;(#,##0)")); }

void useSpanishQt()
{
    QLocale::setDefault(numberLocale());
    // Static because installTranslator() keeps only the pointer: the translator has to outlive
    // this call. If the translation is not found, Qt's own texts stay as they were, but the
    // default locale is set all the same.
    static QTranslator qtEspanol;
    if (qtEspanol.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtEspanol);
}

} // namespace vt::locale

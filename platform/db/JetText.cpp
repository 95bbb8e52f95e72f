// Jet text habits: the case-folding NOCASE collation, LIKE with Jet wildcards, and the invariant
// number reading and writing used by the SQL functions.

#include "platform/db/internal/DbInternal.h"

#include <QChar>
#include <QDate>
#include <QTime>

#include <array>
#include <charconv>
#include <cmath>
#include <sqlite3.h>
#include <string>

namespace vt::db::detail {

namespace {

constexpr char32_t TableSize = 0x250; // Latin-1 and Latin Extended-A/B

struct FoldTables {
    std::array<char32_t, TableSize> fold{};
    std::array<char32_t, TableSize> base{};
    FoldTables()
    {
        for (char32_t c = 0; c < TableSize; ++c) {
            fold[c] = QChar::toCaseFolded(c);
            char32_t b = c;
            const QString decomposed = QChar::decomposition(c);
            if (!decomposed.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical)
                b = decomposed.at(0).unicode();
            base[c] = QChar::toCaseFolded(b);
        }
    }
};

const FoldTables& tables()
{
    static const FoldTables t;
    return t;
}

// Decodes one UTF-8 code point; a broken sequence yields its first byte as a code point.
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else
        return c;
    if (end - p < extra)
        return c;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

inline char32_t asciiLower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// The power of ten of the first significant digit of [sign]digits[.digits][e[sign]digits], the exponent
// saturated: tells a number too large for a double from one too small.
long long decimalOrder(const char* p, const char* end)
{
    long long order = 0; // digits before the point, or minus the zeros after it, from the first significant
    bool significant = false, point = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
        } else if (*p != '0' || significant) {
            if (!point)
                ++order;
            significant = true;
        } else if (point) {
            --order;
        }
    }
    long long exponent = 0;
    if (p < end) {
        ++p;
        const bool minus = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        for (; p < end && exponent < 100000; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (minus)
            exponent = -exponent;
    }
    return order - 1 + exponent;
}

// strtod's answer under the "C" locale for that form, whatever locale the process is in: the host
// program's locale may write its decimals with a comma. Beyond the double range, as strtod: the
// infinity of the sign, or zero.
double cLocaleNumber(const QByteArray& num)
{
    const char* first = num.constData();
    const char* last = first + num.size();
    const bool negative = first < last && *first == '-';
    if (first < last && (*first == '-' || *first == '+'))
        ++first; // from_chars takes no '+'
    double v = 0;
    if (std::from_chars(first, last, v).ec == std::errc::result_out_of_range)
        v = decimalOrder(first, last) > 0 ? HUGE_VAL : 0.0;
    return negative ? -v : v;
}

} // namespace

char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return asciiLower(c);
    if (c < TableSize)
        return tables().fold[c];
    return QChar::toCaseFolded(c);
}

char32_t baseLetter(char32_t c)
{
    if (c < 0x80)
        return asciiLower(c);
    if (c < TableSize)
        return tables().base[c];
    return QChar::toCaseFolded(c);
}

int compareNoCase(const char* a, int na, const char* b, int nb)
{
    // First by letters without accent and case (so "Ángel" sorts among the "a"), then by letters
    // without case only: two texts are equal when they differ only in letter case.
    auto pass = [&](auto mapping) -> int {
        auto pa = reinterpret_cast<const unsigned char*>(a);
        auto pb = reinterpret_cast<const unsigned char*>(b);
        const auto ea = pa + na;
        const auto eb = pb + nb;
        while (pa < ea && pb < eb) {
            char32_t ca, cb;
            if (*pa < 0x80 && *pb < 0x80) {
                ca = asciiLower(*pa++);
                cb = asciiLower(*pb++);
            } else {
                ca = mapping(nextCodePoint(pa, ea));
                cb = mapping(nextCodePoint(pb, eb));
            }
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        if (pa < ea)
            return 1;
        if (pb < eb)
            return -1;
        return 0;
    };
    if (int r = pass(baseLetter))
        return r;
    return pass(foldCase);
}

// ---- LIKE -----------------------------------------------------------------------------------------

namespace {

struct PatternMatcher {
    const std::u32string& t;
    const std::u32string& p;
    char32_t esc;

    // Matches a bracket class at p[pi] ('['); returns the index after it, or npos when malformed
    // (then '[' is taken literally).
    size_t classEnd(size_t pi) const
    {
        size_t i = pi + 1;
        if (i < p.size() && p[i] == U'!')
            ++i;
        if (i < p.size() && p[i] == U']')
            ++i; // a leading ']' is literal
        while (i < p.size() && p[i] != U']')
            ++i;
        return i < p.size() ? i + 1 : std::u32string::npos;
    }

    bool classMatch(size_t pi, size_t end, char32_t c) const
    {
        size_t i = pi + 1;
        bool negate = false;
        if (p[i] == U'!') {
            negate = true;
            ++i;
        }
        const char32_t fc = foldCase(c);
        bool hit = false;
        const size_t last = end - 1; // index of ']'
        while (i < last) {
            char32_t lo = foldCase(p[i]);
            if (i + 2 < last && p[i + 1] == U'-') {
                char32_t hi = foldCase(p[i + 2]);
                if (fc >= lo && fc <= hi)
                    hit = true;
                i += 3;
            } else {
                if (fc == lo)
                    hit = true;
                ++i;
            }
        }
        return hit != negate;
    }

    // Matches one pattern element at pi against character c; sets next to the element's end.
    // Returns -1 for a "many" wildcard, 1 for a match, 0 for a mismatch.
    int element(size_t pi, char32_t c, size_t& next) const
    {
        const char32_t pc = p[pi];
        if (esc && pc == esc && pi + 1 < p.size()) {
            next = pi + 2;
            return foldCase(p[pi + 1]) == foldCase(c) ? 1 : 0;
        }
        next = pi + 1;
        switch (pc) {
        case U'*':
        case U'%': return -1;
        case U'?':
        case U'_': return 1;
        case U'#': return (c >= U'0' && c <= U'9') ? 1 : 0;
        case U'[': {
            size_t end = classEnd(pi);
            if (end == std::u32string::npos)
                return foldCase(c) == U'[' ? 1 : 0;
            next = end;
            return classMatch(pi, end, c) ? 1 : 0;
        }
        default: return foldCase(pc) == foldCase(c) ? 1 : 0;
        }
    }

    bool match() const
    {
        size_t ti = 0, pi = 0;
        size_t starP = std::u32string::npos, starT = 0;
        while (ti < t.size()) {
            if (pi < p.size()) {
                size_t next = pi;
                const bool escaped = esc && p[pi] == esc && pi + 1 < p.size();
                if (!escaped && (p[pi] == U'*' || p[pi] == U'%')) {
                    starP = ++pi;
                    starT = ti;
                    continue;
                }
                if (element(pi, t[ti], next) == 1) {
                    pi = next;
                    ++ti;
                    continue;
                }
            }
            if (starP == std::u32string::npos)
                return false;
            pi = starP;
            ti = ++starT;
        }
        while (pi < p.size() && (p[pi] == U'*' || p[pi] == U'%') && !(esc && p[pi] == esc))
            ++pi;
        return pi == p.size();
    }
};

} // namespace

bool jetLike(const QString& text, const QString& pattern, QChar escape)
{
    const std::u32string t = text.toStdU32String();
    const std::u32string p = pattern.toStdU32String();
    PatternMatcher m{t, p, escape.isNull() ? char32_t(0) : char32_t(escape.unicode())};
    return m.match();
}

// ---- numbers ----------------------------------------------------------------------------------------

double valOf(const QString& input)
{
    QString s;
    s.reserve(input.size());
    for (QChar c : input)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s.append(c);
    if (s.startsWith(u"&H", Qt::CaseInsensitive) || s.startsWith(u"&O", Qt::CaseInsensitive)) {
        const int radix = s.at(1).toUpper() == u'H' ? 16 : 8;
        int i = 2;
        quint64 v = 0; // wraps like the 64-bit value it stands for, without overflowing
        for (; i < s.size(); ++i) {
            int d = QChar(s.at(i)).digitValue();
            if (radix == 16 && d < 0) {
                QChar c = s.at(i).toUpper();
                if (c >= u'A' && c <= u'F')
                    d = c.unicode() - 'A' + 10;
            }
            if (d < 0 || d >= radix)
                break;
            v = v * quint64(radix) + quint64(d);
        }
        return double(qlonglong(v));
    }
    int i = 0;
    QByteArray num;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        num.append(char(s[i++].unicode()));
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            num.append(char(c.unicode()));
            digits = true;
        } else if (c == u'.' && !point) {
            num.append('.');
            point = true;
        } else
            break;
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        int j = i + 1;
        QByteArray ex = "e"; // the form from_chars reads
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            ex.append(char(s[j++].unicode()));
        bool exDigits = false;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
            ex.append(char(s[j++].unicode()));
            exDigits = true;
        }
        if (exDigits)
            num.append(ex);
    }
    return cLocaleNumber(num);
}

bool parseNumber(const QString& text, double* out)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    const double v = s.toDouble(&ok); // QString::toDouble is locale-independent (C locale)
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

QString numberText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (v == 0.0)
        return QStringLiteral("0");
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(qlonglong(v));
    // %.15g as the "C" locale writes it, whatever the process's locale.
    char buf[64];
    const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    QString s = QString::fromLatin1(buf, end - buf);
    const int e = s.indexOf(u'e');
    if (e >= 0) {
        // VB writes 1E+16 and 1.5E-07.
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        const QChar sign = exp.at(0);
        exp = exp.mid(1);
        while (exp.size() > 2 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        s = mant + u'E' + sign + exp;
    }
    return s;
}

double roundHalfEven(double v)
{
    return std::nearbyint(v); // default rounding mode: to nearest, ties to even (as VB CInt)
}

// ---- Format ---------------------------------------------------------------------------------------------

namespace {

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}

// One section of a number format such as "#,##0.00" or "(#,##0)".
QString formatNumberSection(double v, const QString& fmt)
{
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        if (c == u'0' || c == u'#' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return fmt; // literal only
    // A trailing ',' or '.' belongs to the placeholders only when digits follow.
    while (last > first && (fmt.at(last) == u','))
        --last;
    const QString prefix = fmt.left(first);
    const QString suffix = fmt.mid(last + 1);
    const QString body = fmt.mid(first, last - first + 1);
    const int dot = body.indexOf(u'.');
    const QString intPart = dot >= 0 ? body.left(dot) : body;
    const QString fracPart = dot >= 0 ? body.mid(dot + 1) : QString();
    const bool thousands = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const int minFrac = int(fracPart.count(u'0'));

    // Half away from zero, as Format does.
    const double scale = std::pow(10.0, maxFrac);
    double r = std::floor(std::fabs(v) * scale + 0.5 + 1e-9) / scale;
    // %.*f as the "C" locale writes it: 309 integer digits at most, the point, the decimals.
    std::string buf(size_t(320 + maxFrac), '\0');
    const char* end = std::to_chars(buf.data(), buf.data() + buf.size(), r, std::chars_format::fixed, maxFrac).ptr;
    QString s = QString::fromLatin1(buf.data(), end - buf.data());
    QString ip = s, fp;
    const int p = s.indexOf(u'.');
    if (p >= 0) {
        ip = s.left(p);
        fp = s.mid(p + 1);
    }
    while (fp.size() > minFrac && fp.endsWith(u'0'))
        fp.chop(1);
    if (ip == u"0" && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (thousands)
        ip = groupThousands(ip);
    QString out = prefix + ip;
    if (!fp.isEmpty())
        out += u'.' + fp;
    else if (dot >= 0 && minFrac == 0 && fracPart.isEmpty())
        out += u'.';
    return out + suffix;
}

QString formatNumber(double v, const QString& format)
{
    const QStringList sections = format.split(u';');
    if (sections.size() >= 3 && v == 0.0 && !sections.at(2).isEmpty())
        return formatNumberSection(0.0, sections.at(2));
    if (v < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatNumberSection(-v, sections.at(1));
    QString out = formatNumberSection(std::fabs(v), sections.at(0));
    if (v < 0) {
        // No negative section: a minus sign, unless the number rounds to zero.
        bool allZero = true;
        for (QChar c : out)
            if (c.isDigit() && c != u'0')
                allZero = false;
        if (!allZero)
            out.prepend(u'-');
    }
    return out;
}

// The number of `n` digits at `at`, or -1.
int digitsAt(const QString& s, qsizetype at, int n)
{
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const char16_t c = s.at(at + k).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The stored forms read straight from their digits: yyyy-MM-dd and dd/MM/yyyy, each alone or with
// HH:mm:ss (after a blank, or a T in the ISO form; .zzz after it in the ISO form).
bool parseFixedDateTime(const QString& s, QDate* date, QTime* time)
{
    const qsizetype n = s.size();
    if (n != 10 && n != 19 && n != 23)
        return false;
    int y = 0, m = 0, d = 0;
    bool iso = false;
    if (s.at(4) == u'-' && s.at(7) == u'-') {
        iso = true;
        y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
    } else if (s.at(2) == u'/' && s.at(5) == u'/') {
        d = digitsAt(s, 0, 2), m = digitsAt(s, 3, 2), y = digitsAt(s, 6, 4);
    } else {
        return false;
    }
    if (y < 0 || m < 0 || d < 0 || (n == 23 && !iso))
        return false;
    const QDate parsed(y, m, d);
    if (!parsed.isValid())
        return false;
    QTime t(0, 0);
    if (n > 10) {
        if (!(s.at(10) == u' ' || (iso && s.at(10) == u'T')) || s.at(13) != u':' || s.at(16) != u':')
            return false;
        const int hh = digitsAt(s, 11, 2), mm = digitsAt(s, 14, 2), ss = digitsAt(s, 17, 2);
        const int ms = n == 23 ? (s.at(19) == u'.' ? digitsAt(s, 20, 3) : -1) : 0;
        if (hh < 0 || mm < 0 || ss < 0 || ms < 0)
            return false;
        t = QTime(hh, mm, ss, ms);
        if (!t.isValid())
            return false;
    }
    *date = parsed;
    *time = t;
    return true;
}

// A date and time as written, with no time zone: a stored date is a day on the calendar, and
// reading it through local time would look the zone up for every row (and lose the midnights a
// daylight-saving change skips).
bool parseDateTime(const QString& text, QDate* date, QTime* time)
{
    const QString s = text.trimmed();
    if (parseFixedDateTime(s, date, time))
        return true;
    static const char* const patterns[] = {"yyyy-MM-dd HH:mm:ss",    "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
                                           "dd/MM/yyyy HH:mm:ss",    "dd/MM/yyyy",          "d/M/yyyy",
                                           "yyyy-MM-dd HH:mm:ss.zzz"};
    for (const char* p : patterns) {
        const QString pattern = QString::fromLatin1(p);
        const qsizetype split = pattern.indexOf(u'H') - 1;
        if (split < 0) {
            const QDate d = QDate::fromString(s, pattern);
            if (d.isValid()) {
                *date = d;
                *time = QTime(0, 0);
                return true;
            }
            continue;
        }
        // The date and the time apart, at the pattern's separator.
        const qsizetype at = s.indexOf(pattern.at(split));
        if (at < 0)
            continue;
        const QDate d = QDate::fromString(s.left(at), pattern.left(split));
        const QTime t = QTime::fromString(s.mid(at + 1), pattern.mid(split + 1));
        if (d.isValid() && t.isValid()) {
            *date = d;
            *time = t;
            return true;
        }
    }
    return false;
}

QString formatDate(const QDate& date, const QTime& time, const QString& fmt)
{
    QString out;
    const QString f = fmt;
    bool lastWasHour = false;
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i).toLower();
        int n = 1;
        while (i + n < f.size() && f.at(i + n).toLower() == c)
            ++n;
        if (c == u'y') {
            out += n >= 4 ? QString::number(date.year()).rightJustified(4, u'0')
                          : QString::number(date.year() % 100).rightJustified(2, u'0');
            lastWasHour = false;
        } else if (c == u'm') {
            if (lastWasHour)
                out += n >= 2 ? QString::number(time.minute()).rightJustified(2, u'0') : QString::number(time.minute());
            else
                out += n >= 2 ? QString::number(date.month()).rightJustified(2, u'0') : QString::number(date.month());
            lastWasHour = false;
        } else if (c == u'd') {
            out += n >= 2 ? QString::number(date.day()).rightJustified(2, u'0') : QString::number(date.day());
            lastWasHour = false;
        } else if (c == u'h') {
            out += n >= 2 ? QString::number(time.hour()).rightJustified(2, u'0') : QString::number(time.hour());
            lastWasHour = true;
        } else if (c == u'n') {
            out += n >= 2 ? QString::number(time.minute()).rightJustified(2, u'0') : QString::number(time.minute());
        } else if (c == u's') {
            out += n >= 2 ? QString::number(time.second()).rightJustified(2, u'0') : QString::number(time.second());
        } else {
            out += f.mid(i, n);
        }
        i += n;
    }
    return out;
}

bool isDateFormat(const QString& fmt)
{
    for (QChar c : fmt) {
        const QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's')
            return true;
    }
    return false;
}

} // namespace

QString formatValue(const QVariant& value, const QString& format)
{
    const QString fmt = format;
    const QString named = fmt.trimmed().toLower();
    auto asText = [&]() {
        if (value.typeId() == QMetaType::Double)
            return numberText(value.toDouble());
        return value.toString();
    };
    if (named.isEmpty() || named == u"general number")
        return asText();
    if (named == u"fixed")
        return formatValue(value, QStringLiteral("0.00"));
    if (named == u"standard")
        return formatValue(value, QStringLiteral("#,##0.00"));
    if (named == u"short date")
        return formatValue(value, QStringLiteral("dd/mm/yyyy"));

    const bool numeric = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
                         || value.typeId() == QMetaType::Int;
    if (isDateFormat(fmt)) {
        QDate date;
        QTime time;
        if (!numeric && parseDateTime(value.toString(), &date, &time))
            return formatDate(date, time, fmt);
        if (numeric) {
            // A Jet serial date: days since 1899-12-30.
            const double serial = value.toDouble();
            if (!(serial >= kFirstSerialDate && serial < kLastSerialDate + 1.0))
                return asText(); // no date: the day count would not even fit an integer
            const double days = std::floor(serial);
            qint64 seconds = std::llround((serial - days) * 86400.0);
            date = QDate(1899, 12, 30).addDays(qint64(days) + seconds / 86400);
            seconds %= 86400;
            time = QTime(int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
            return formatDate(date, time, fmt);
        }
        return asText();
    }
    double v = 0;
    if (numeric)
        v = value.toDouble();
    else if (!parseNumber(value.toString(), &v))
        return value.toString(); // text that is not a number is shown as it is
    return formatNumber(v, fmt);
}

bool parseDateText(const QString& text, QDate* date, QTime* time)
{
    QTime ignored;
    return parseDateTime(text, date, time ? time : &ignored);
}

} // namespace vt::db::detail

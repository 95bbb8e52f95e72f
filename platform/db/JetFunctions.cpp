// The Jet/VB functions that translated SQL calls, registered on every connection, plus the NOCASE
// collation and LIKE overrides.

#include "platform/db/internal/DbInternal.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace vt::db::detail {

namespace {

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A blob falls to the default branch and is read as text; Null becomes an empty string, so callers
// that must tell the two apart test isNull first.
QString argText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    case SQLITE_NULL: return {};
    default: {
        // The text pointer is fetched before the byte count, because sqlite3_value_text may
        // convert the value and the count must be that of the converted text.
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return vt::db::detail::storedText(t, sqlite3_value_bytes(v));
    }
    }
}

// A number from an argument: integers, reals, and texts that are numbers (invariant).
bool argNumber(sqlite3_value* v, double* out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: *out = double(sqlite3_value_int64(v)); return true;
    case SQLITE_FLOAT: *out = sqlite3_value_double(v); return true;
    case SQLITE_TEXT: return parseNumber(argText(v), out);
    // Null and blobs are refused and *out is left as it was; callers turn the refusal into a type
    // mismatch.
    default: return false;
    }
}

// Keeps the SQL type in the variant, because formatValue branches on it: under a date format a
// number is a serial day, while a text is parsed as a written date.
QVariant argVariant(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return {};
    default: return QVariant(argText(v));
    }
}

// A text argument's UTF-8 bytes, read in place: the text functions below work on them directly when
// every character is ASCII (one byte each), and convert to QString only when it is not.
struct Utf8 {
    // Null when the argument is not TEXT. Otherwise it points into memory owned by SQLite, so it
    // must not be kept after the function returns.
    const char* p = nullptr;
    int n = 0;
    bool ascii = false;
};

Utf8 textBytes(sqlite3_value* v)
{
    Utf8 u;
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return u;
    u.p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    u.n = sqlite3_value_bytes(v);
    // The cast matters where char is signed: the bytes of accented letters would be negative and
    // pass the test. An empty text counts as ASCII.
    u.ascii = std::all_of(u.p, u.p + u.n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return u;
}

void resultBytes(sqlite3_context* ctx, const char* p, qlonglong n)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning. That is needed because p may
    // point inside an argument or into a caller's local buffer.
    sqlite3_result_text(ctx, p, int(n), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void typeMismatch(sqlite3_context* ctx, const char* fn)
{
    // The message is built in a local array, which is enough since sqlite3_result_error takes its
    // own copy. Callers return straight afterwards, so that no later result replaces the error.
    const QByteArray m = QByteArray("Tipo no coincide en ") + fn;
    sqlite3_result_error(ctx, m.constData(), -1);
}

void invalidArgument(sqlite3_context* ctx, const char* fn)
{
    const QByteArray m = QByteArray("Argumento no válido en ") + fn;
    sqlite3_result_error(ctx, m.constData(), -1);
}

// The condition of IIf. Null and blobs count as false, and so does text that is neither a true
// word nor a number: " True " and "-1" hold, "0" and "abc" do not.
bool truthy(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(v) != 0.0;
    case SQLITE_TEXT: {
        const QString t = argText(v).trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"verdadero", Qt::CaseInsensitive) == 0)
            return true;
        double d = 0;
        return parseNumber(t, &d) && d != 0.0;
    }
    default: return false;
    }
}

// ---- the functions --------------------------------------------------------------------------------------

void fnIIf(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, truthy(a[0]) ? a[1] : a[2]); }

// Only Null is replaced; 0 and an empty text pass through with their type. Without a second
// argument the replacement is an empty text, not 0.
void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (!isNull(a[0]))
        sqlite3_result_value(ctx, a[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, a[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// Unlike CDbl, text never fails here: valOf drops blanks and reads the leading number, so "12 abc"
// gives 12 and "abc" gives 0. Integers come back as REAL.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** a)
{
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(a[0])); return;
    default: sqlite3_result_double(ctx, valOf(argText(a[0])));
    }
}

void overflow(sqlite3_context* ctx) { sqlite3_result_error(ctx, "Desbordamiento", -1); }

// Casting a double outside the 64-bit range (or NaN) to an integer is undefined.
bool fitsInt64(double d) { return d >= -9223372036854775808.0 && d < 9223372036854775808.0; }

// On false the SQL error is already set, so callers just return. Halves go to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding and before the cast, and *out
// is written only on success.
bool intArg(sqlite3_context* ctx, sqlite3_value* v, const char* fn, qlonglong* out)
{
    double d = 0;
    if (!argNumber(v, &d)) {
        typeMismatch(ctx, fn);
        return false;
    }
    const double r = roundHalfEven(d);
    if (!fitsInt64(r)) {
        overflow(ctx);
        return false;
    }
    *out = qlonglong(r);
    return true;
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // A Null in any position wins over a bad number in another: this loop runs before the
    // arguments are read.
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    // The -1 is never used as a length: each use of len is guarded by argc > 2, and a negative
    // length given by the caller is refused below.
    qlonglong start = 0, len = -1;
    if (!intArg(ctx, a[1], "Mid", &start))
        return;
    if (argc > 2 && !intArg(ctx, a[2], "Mid", &len))
        return;
    if (start < 1 || (argc > 2 && len < 0)) {
        invalidArgument(ctx, "Mid");
        return;
    }
    if (const Utf8 u = textBytes(a[0]); u.ascii) {
        // Both start and length are clamped to the text, so the pointer never passes its end.
        // Mid('abcdef', 3, 2) skips 2, leaves 4 and takes 2, giving "cd"; Mid('abc', 5) skips all
        // 3 and gives an empty text.
        const qlonglong desde = std::min<qlonglong>(start - 1, u.n);
        const qlonglong resto = u.n - desde;
        resultBytes(ctx, u.p + desde, argc > 2 ? std::min(len, resto) : resto);
        return;
    }
    // Reached by text with non-ASCII characters and by numbers and blobs. Positions then count
    // UTF-16 units, not bytes, so no accented letter is cut in half.
    const QString s = argText(a[0]);
    resultText(ctx, argc > 2 ? s.mid(start - 1, len) : s.mid(start - 1));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    qlonglong n = 0;
    if (!intArg(ctx, a[1], "Left", &n))
        return;
    if (n < 0) {
        invalidArgument(ctx, "Left");
        return;
    }
    if (const Utf8 u = textBytes(a[0]); u.ascii) {
        // A count longer than the text returns all of it, and 0 returns an empty text.
        resultBytes(ctx, u.p, std::min<qlonglong>(n, u.n));
        return;
    }
    resultText(ctx, argText(a[0]).left(n));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    qlonglong n = 0;
    if (!intArg(ctx, a[1], "Right", &n))
        return;
    if (n < 0) {
        invalidArgument(ctx, "Right");
        return;
    }
    if (const Utf8 u = textBytes(a[0]); u.ascii) {
        // Clamping first keeps the start from falling before the text. Right('abcdef', 2) starts
        // at byte 4 and gives "ef"; a count of 10 starts at 0 and gives the whole text.
        const qlonglong k = std::min<qlonglong>(n, u.n);
        resultBytes(ctx, u.p + (u.n - k), k);
        return;
    }
    resultText(ctx, argText(a[0]).right(n));
}

// The byte count is the length only for ASCII. "año" takes 4 bytes but has length 3, counted in
// UTF-16 units. A number is measured by its text, so 12.5 has length 4.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else if (const Utf8 u = textBytes(a[0]); u.ascii)
        sqlite3_result_int64(ctx, u.n);
    else
        sqlite3_result_int64(ctx, argText(a[0]).size());
}

void fnTrim(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto which = reinterpret_cast<intptr_t>(sqlite3_user_data(ctx)); // 0 both, 1 left, 2 right
    // A blank is one byte in UTF-8 and no byte of a longer character equals it: the bytes trim as the text.
    if (const Utf8 u = textBytes(a[0]); u.p) {
        // Only the blank itself is removed; tabs and line ends stay. The b < e tests stop the two
        // scans from crossing, so a text of blanks alone gives an empty result.
        int b = 0, e = u.n;
        if (which != 2)
            while (b < e && u.p[b] == ' ')
                ++b;
        if (which != 1)
            while (e > b && u.p[e - 1] == ' ')
                --e;
        resultBytes(ctx, u.p + b, e - b);
        return;
    }
    QString s = argText(a[0]);
    int b = 0, e = int(s.size());
    if (which != 2)
        while (b < e && s.at(b) == u' ')
            ++b;
    if (which != 1)
        while (e > b && s.at(e - 1) == u' ')
            --e;
    resultText(ctx, s.mid(b, e - b));
}

// Goes through QString even for plain text, so that accented letters change too: "ñ" becomes "Ñ".
// The registration passes 1 for UCase and 0 for LCase, seen here as a non-null or null pointer.
void fnCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool upper = sqlite3_user_data(ctx) != nullptr;
    const QString s = argText(a[0]);
    resultText(ctx, upper ? s.toUpper() : s.toLower());
}

void fnStr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    double d = 0;
    if (!argNumber(a[0], &d)) {
        typeMismatch(ctx, "Str");
        return;
    }
    // The sign is handled apart from the digits, so the leading zero can be dropped for negatives
    // too: -0.5 becomes "0.5", then ".5", then "-.5". Zero has no "0." prefix and stays " 0".
    QString s = numberText(std::fabs(d));
    if (s.startsWith(u"0."))
        s.remove(0, 1); // Str(0.5) = " .5"
    resultText(ctx, (d < 0 ? u'-' : u' ') + s);
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A missing or Null format becomes an empty one, for which formatValue returns the value's
    // plain text.
    const QString fmt = argc > 1 && !isNull(a[1]) ? argText(a[1]) : QString();
    resultText(ctx, formatValue(argVariant(a[0]), fmt));
}

bool dateArg(sqlite3_context* ctx, sqlite3_value* v, const char* fn, QDate* out)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT) {
        const double serial = std::floor(sqlite3_value_double(v));
        // Written as a negated range so that NaN, for which every comparison is false, is refused
        // as well. It must come before the conversion to a whole number of days.
        if (!(serial >= kFirstSerialDate && serial <= kLastSerialDate)) {
            overflow(ctx);
            return false;
        }
        *out = QDate(1899, 12, 30).addDays(qint64(serial));
        return true;
    }
    if (!parseDateText(argText(v), out)) {
        typeMismatch(ctx, fn);
        return false;
    }
    return true;
}

void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto which = reinterpret_cast<intptr_t>(sqlite3_user_data(ctx)); // 0 year, 1 month, 2 day
    QDate d;
    if (!dateArg(ctx, a[0], which == 0 ? "Year" : which == 1 ? "Month" : "Day", &d))
        return;
    sqlite3_result_int(ctx, which == 0 ? d.year() : which == 1 ? d.month() : d.day());
}

void fnDateSerial(sqlite3_context* ctx, int, sqlite3_value** a)
{
    for (int i = 0; i < 3; ++i)
        if (isNull(a[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    qlonglong y = 0, m = 0, d = 0;
    if (!intArg(ctx, a[0], "DateSerial", &y) || !intArg(ctx, a[1], "DateSerial", &m)
        || !intArg(ctx, a[2], "DateSerial", &d))
        return;
    // The arguments are 16-bit, as in VB; beyond that the month and day arithmetic would wrap.
    for (const qlonglong part : {y, m, d})
        if (part < -32768 || part > 32767) {
            overflow(ctx);
            return;
        }
    // So 29 means 2029 and 30 means 1930. Years from 100 up are taken as written.
    if (y >= 0 && y < 30)
        y += 2000; // two-digit years as VB reads them
    else if (y >= 30 && y < 100)
        y += 1900;
    // Months and days may lie outside their usual ranges and carry over. Starting on 1 January
    // keeps the month step from shortening the day. DateSerial(2024, 14, 0) adds 13 months to
    // reach 2025-02-01, then -1 day, giving 2025-01-31.
    const QDate date = QDate(int(y), 1, 1).addMonths(int(m - 1)).addDays(d - 1);
    if (!date.isValid()) {
        invalidArgument(ctx, "DateSerial");
        return;
    }
    // Text in one of the forms parseDateText reads, so the result can be passed on to Year, Month,
    // Day or Format.
    resultText(ctx, date.toString(u"yyyy-MM-dd") + QStringLiteral(" 00:00:00"));
}

void fnCInt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool isLong = sqlite3_user_data(ctx) != nullptr;
    double d = 0;
    if (!argNumber(a[0], &d)) {
        typeMismatch(ctx, isLong ? "CLng" : "CInt");
        return;
    }
    // Rounding comes before the range test, so the limits apply to the result: CInt(32767.4) gives
    // 32767, while 32767.5 rounds to the even 32768 and overflows.
    const double r = roundHalfEven(d);
    const double lo = isLong ? -2147483648.0 : -32768.0;
    const double hi = isLong ? 2147483647.0 : 32767.0;
    if (r < lo || r > hi) {
        overflow(ctx);
        return;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(r));
}

// The whole text must be a number: "12abc", which Val reads as 12, is a type mismatch here.
void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    double d = 0;
    if (!argNumber(a[0], &d)) {
        typeMismatch(ctx, "CDbl");
        return;
    }
    sqlite3_result_double(ctx, d);
}

// Numbers take the form of numberText, so 1e16 gives "1E+16" and 2.0 gives "2".
void fnCStr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, argText(a[0]));
}

// Returns a zero-based index, or -1. Folding maps one unit to one unit, so an index found is valid
// in the unfolded text. Accents still count: "a" does not match "á". A needle longer than what
// remains never enters the loop.
int findNoCase(const QString& hay, const QString& needle, int from)
{
    // Compare by case-folded code units; texts here are BMP in practice.
    const int n = int(needle.size());
    for (int i = from; i + n <= hay.size(); ++i) {
        bool hit = true;
        for (int j = 0; j < n && hit; ++j)
            hit = foldCase(hay.at(i + j).unicode()) == foldCase(needle.at(j).unicode());
        if (hit)
            return i;
    }
    return -1;
}

void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    qlonglong start = 1;
    int textIdx = 0;
    // With three or four arguments the first is the start, and the texts move one place on; with
    // two the search starts at 1. A Null start is an error, whereas a Null text makes the result
    // Null.
    if (argc >= 3) {
        if (isNull(a[0])) {
            invalidArgument(ctx, "InStr");
            return;
        }
        if (!intArg(ctx, a[0], "InStr", &start))
            return;
        if (start < 1) {
            invalidArgument(ctx, "InStr");
            return;
        }
        textIdx = 1;
    }
    if (isNull(a[textIdx]) || isNull(a[textIdx + 1])) {
        sqlite3_result_null(ctx);
        return;
    }
    bool binary = false;
    // Only a compare value of 0 asks for an exact search. Left out, Null or any other number, the
    // search ignores case.
    if (argc == 4 && !isNull(a[3]))
        binary = sqlite3_value_int(a[3]) == 0;
    const QString hay = argText(a[textIdx]);
    const QString needle = argText(a[textIdx + 1]);
    // This test comes before the one for an empty needle, so InStr('', '') gives 0, not 1. It also
    // bounds start by the text's length ahead of the int cast below.
    if (start > hay.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    if (needle.isEmpty()) {
        sqlite3_result_int64(ctx, start);
        return;
    }
    // The start goes from one-based to zero-based and the result back again, so a miss of -1
    // becomes 0. InStr(3, 'banana', 'an') searches from index 2, finds index 3 and returns 4.
    const int pos = binary ? int(hay.indexOf(needle, start - 1)) : findNoCase(hay, needle, int(start - 1));
    sqlite3_result_int(ctx, pos + 1);
}

// Int and Fix differ only below zero: -2.5 gives -3 with Int and -2 with Fix. Stored integers are
// returned untouched, because a trip through double would lose digits in large ones.
void fnIntFix(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const bool fix = sqlite3_user_data(ctx) != nullptr;
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_value(ctx, a[0]); return;
    default: {
        double d = 0;
        if (!argNumber(a[0], &d)) {
            typeMismatch(ctx, fix ? "Fix" : "Int");
            return;
        }
        sqlite3_result_double(ctx, fix ? std::trunc(d) : std::floor(d));
    }
    }
}

void fnAbs(sqlite3_context* ctx, int, sqlite3_value** a)
{
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_value_int64(a[0]);
        // The smallest 64-bit integer has no positive counterpart, and negating it would overflow,
        // so its absolute value is returned as REAL.
        if (v == std::numeric_limits<sqlite3_int64>::min())
            sqlite3_result_double(ctx, -double(v));
        else
            sqlite3_result_int64(ctx, v < 0 ? -v : v);
        return;
    }
    default: {
        double d = 0;
        if (!argNumber(a[0], &d)) {
            typeMismatch(ctx, "Abs");
            return;
        }
        sqlite3_result_double(ctx, std::fabs(d));
    }
    }
}

// Null adds nothing and does not make the result Null, unlike SQLite's || operator: Cat('a', NULL,
// 5) gives "a5".
void fnCat(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // UTF-8 joins byte by byte; only numbers need their text made.
    QByteArray out;
    for (int i = 0; i < argc; ++i) {
        if (const Utf8 u = textBytes(a[i]); u.p)
            out.append(u.p, u.n);
        else
            out.append(argText(a[i]).toUtf8());
    }
    resultBytes(ctx, out.constData(), out.size());
}

// LIKE: SQLite calls like(pattern, text[, escape]).
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    // Stays a null character when there is no ESCAPE clause, which jetLike takes as no escape at
    // all.
    QChar esc;
    if (argc > 2) {
        const QString e = argText(a[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e.at(0);
    }
    // SQLite passes the pattern first, while jetLike wants the text first, hence the swapped
    // order.
    sqlite3_result_int(ctx, jetLike(argText(a[1]), argText(a[0]), esc) ? 1 : 0);
}

// The lengths are in bytes and the texts need not end in a zero byte. Indexes that use NOCASE are
// stored in this order, so a change to compareNoCase leaves existing ones wrongly sorted until
// they are rebuilt.
int collateNoCase(void*, int na, const void* a, int nb, const void* b)
{
    return compareNoCase(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// The small number in data travels as the user-data pointer; it is never dereferenced and needs no
// destructor. SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so a function
// added here must depend on its arguments alone.
void add(sqlite3* db, const char* name, int nArg, void (*fn)(sqlite3_context*, int, sqlite3_value**), intptr_t data = 0)
{
    sqlite3_create_function_v2(db, name, nArg, SQLITE_UTF8 | SQLITE_DETERMINISTIC, reinterpret_cast<void*>(data), fn,
                               nullptr, nullptr, nullptr);
}

// GroupSums(roles, a1..an): the rows grouped and their values added up as the rows come, without
// the sort of GROUP BY. `roles` has one letter per argument, saying how it is taken:
//   k  a key, a whole number (Null apart), handed back;
//   x  a key by its type and value, not handed back;
//   c  a key by how it compares with 0 (Null, below, at, above, text, blob), not handed back;
//   v  a value summed (Null rows left out); s  summed, and a key as c;
//   r  taken from the group's first row (a whole number, Null apart), handed back.
// Keys not handed back split the groups further: several groups may then share their k keys.
// One BLOB: the counts of k keys, of summed values, of r arguments and of groups (int64 each),
// then each group's k keys and r arguments (a null flag byte and an int64 each), its rows (int64)
// and each value (a summed flag byte and a double; a value of Null rows only is not summed).
struct GroupSumsState {
    struct Group {
        // Counts every row of the group, including those whose summed values are Null.
        qint64 rows = 0;
        // The flag is true when a value is present; a Null is held as false with 0.
        std::vector<std::pair<bool, qint64>> handed; // k keys, then r arguments
        std::vector<std::pair<bool, double>> sums;
    };
    std::string roles; // one letter per argument
    int keys = 0, values = 0, kept = 0;
    std::string scratch; // the key of the row in hand, kept to spare an allocation a row
    // The map sorts by the raw bytes of the key, so groups come out in a fixed order that need not
    // be numeric.
    std::map<std::string, Group, std::less<>> groups;
};

// Copies the value's memory in the machine's own byte order, so T must be a plain number, and
// whoever reads the blob must use the same order and sizes.
template <class T>
void appendRaw(std::string& out, const T& v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

// The class of a value against 0, as SQLite compares it: numbers by sign, any text above any
// number, any blob above any text.
char classAgainstZero(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return 'n';
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        return i < 0 ? '-' : (i == 0 ? '0' : '+');
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        return d < 0 ? '-' : (d == 0 ? '0' : '+');
    }
    case SQLITE_TEXT: return 't';
    default: return 'b';
    }
}

void appendExact(std::string& out, sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    // The type goes first, so the integer 1 and the real 1.0 make different keys.
    out += char(type);
    switch (type) {
    case SQLITE_INTEGER: appendRaw(out, sqlite3_int64(sqlite3_value_int64(v))); break;
    case SQLITE_FLOAT: appendRaw(out, sqlite3_value_double(v)); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        const int n = sqlite3_value_bytes(v);
        // The length ahead of the bytes keeps neighbouring keys apart: without it 'ab','c' and
        // 'a','bc' would build the same key.
        appendRaw(out, n);
        // SQLite gives a null pointer for an empty blob; its length of 0 is already in the key.
        if (p)
            out.append(static_cast<const char*>(p), size_t(n));
        break;
    }
    default: break;
    }
}

void groupSumsStep(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // SQLite hands out this memory zeroed on the first row and frees it without running
    // destructors. So it holds only a pointer to the state, and a null pointer marks the first
    // row.
    auto** state = static_cast<GroupSumsState**>(sqlite3_aggregate_context(ctx, sizeof(GroupSumsState*)));
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    if (!*state) {
        auto* s = new GroupSumsState;
        *state = s;
        // The roles are read on the first row only; a different text in a later row has no effect.
        const unsigned char* roles = n > 0 ? sqlite3_value_text(a[0]) : nullptr;
        s->roles = roles ? reinterpret_cast<const char*>(roles) : "";
        // Argument 0 is the roles text itself, so n - 1 letters are expected. This is also why the
        // loops below pair argument i with letter i - 1.
        if (int(s->roles.size()) != n - 1 || s->roles.find_first_not_of("kxcvsr") != std::string::npos) {
            s->roles.clear();
            return sqlite3_result_error(ctx, "GroupSums: one letter of k, x, c, v, s or r per argument", -1);
        }
        for (const char k : s->roles) {
            s->keys += k == 'k';
            s->values += k == 'v' || k == 's';
            s->kept += k == 'r';
        }
    }
    GroupSumsState& s = **state;
    if (s.roles.empty() && n > 1)
        return; // refused at the first row
    std::string& key = s.scratch;
    key.clear();
    for (int i = 1; i < n; ++i) {
        sqlite3_value* v = a[i];
        switch (s.roles[size_t(i - 1)]) {
        case 'k': {
            const bool isNull = sqlite3_value_type(v) == SQLITE_NULL;
            // The flag keeps Null apart from a real 0, as both are followed by eight zero bytes.
            key += char(isNull);
            appendRaw(key, sqlite3_int64(isNull ? 0 : sqlite3_value_int64(v)));
            break;
        }
        case 'x': appendExact(key, v); break;
        case 'c':
        // An s value splits by sign as well: -5 and 3 under the same k key go to two groups, each
        // with its own sum.
        case 's': key += classAgainstZero(v); break;
        // v and r arguments stay out of the key, so rows that differ only in them share a group.
        default: break;
        }
    }
    auto it = s.groups.find(key);
    if (it == s.groups.end()) {
        GroupSumsState::Group g;
        g.sums.assign(size_t(s.values), {false, 0.0});
        // The k keys first, then the r arguments.
        for (const char wanted : {'k', 'r'})
            for (int i = 1; i < n; ++i) {
                if (s.roles[size_t(i - 1)] != wanted)
                    continue;
                const bool isNull = sqlite3_value_type(a[i]) == SQLITE_NULL;
                g.handed.emplace_back(!isNull, isNull ? 0 : sqlite3_value_int64(a[i]));
            }
        it = s.groups.emplace(key, std::move(g)).first;
    }
    GroupSumsState::Group& g = it->second;
    ++g.rows;
    // Walks the sums in step with the v and s arguments. With roles 'kv' and rows (1, 10), (1,
    // Null), (2, 5), group 1 ends with 2 rows and sum 10, group 2 with 1 row and sum 5.
    auto* sum = g.sums.data();
    for (int i = 1; i < n; ++i) {
        const char k = s.roles[size_t(i - 1)];
        if (k != 'v' && k != 's')
            continue;
        if (sqlite3_value_type(a[i]) != SQLITE_NULL) {
            sum->first = true;
            sum->second += sqlite3_value_double(a[i]);
        }
        // Moves on for a Null too; otherwise the next argument would be added to this one's sum.
        ++sum;
    }
}

void groupSumsFinal(sqlite3_context* ctx)
{
    // Asking for 0 bytes allocates nothing, so the result is null when no row came. The blob is
    // then just the four counts, all zero, whatever roles the call named.
    auto** state = static_cast<GroupSumsState**>(sqlite3_aggregate_context(ctx, 0));
    GroupSumsState empty;
    const GroupSumsState& s = state && *state ? **state : empty;
    std::string out;
    appendRaw(out, qint64(s.keys));
    appendRaw(out, qint64(s.values));
    appendRaw(out, qint64(s.kept));
    appendRaw(out, qint64(s.groups.size()));
    // Each group takes 9 bytes per k, r and summed argument plus 8 for its rows. Two groups under
    // roles 'kv' make 32 + 2 * 26 = 84 bytes.
    for (const auto& [key, g] : s.groups) {
        for (const auto& [valor, entero] : g.handed) {
            out += char(valor);
            appendRaw(out, entero);
        }
        appendRaw(out, g.rows);
        for (const auto& [sumado, suma] : g.sums) {
            out += char(sumado);
            appendRaw(out, suma);
        }
    }
    sqlite3_result_blob64(ctx, out.data(), sqlite3_uint64(out.size()), SQLITE_TRANSIENT);
    // The state is freed here and nowhere else, after the last use of s, which refers to it.
    if (state)
        delete *state;
}

} // namespace

void registerCollation(sqlite3* db)
{
    // Takes the name of SQLite's built-in collation, which folds ASCII letters only, and so
    // replaces it on this connection.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collateNoCase, nullptr);
}

// Each argument count is registered by itself, and SQLite rejects other counts before a call,
// which is why the functions index their arguments unchecked. The last number must agree with what
// the function reads from its user data.
void registerJetFunctions(sqlite3* db)
{
    add(db, "IIf", 3, fnIIf);
    add(db, "Nz", 1, fnNz);
    add(db, "Nz", 2, fnNz);
    add(db, "Val", 1, fnVal);
    add(db, "Mid", 2, fnMid);
    add(db, "Mid", 3, fnMid);
    // Left and Right are join words in SQLite's grammar; translateBooleans quotes them when a
    // parenthesis follows, so that the calls reach these entries.
    add(db, "Left", 2, fnLeft);
    add(db, "Right", 2, fnRight);
    add(db, "Len", 1, fnLen);
    // SQLite ignores case in function names, so Trim, LTrim, RTrim and Abs replace its own
    // one-argument versions on this connection.
    add(db, "Trim", 1, fnTrim, 0);
    add(db, "LTrim", 1, fnTrim, 1);
    add(db, "RTrim", 1, fnTrim, 2);
    add(db, "UCase", 1, fnCase, 1);
    add(db, "LCase", 1, fnCase, 0);
    add(db, "Str", 1, fnStr);
    add(db, "Format", 1, fnFormat);
    add(db, "Format", 2, fnFormat);
    add(db, "Year", 1, fnDatePart, 0);
    add(db, "Month", 1, fnDatePart, 1);
    add(db, "Day", 1, fnDatePart, 2);
    add(db, "DateSerial", 3, fnDateSerial);
    add(db, "CInt", 1, fnCInt, 0);
    add(db, "CLng", 1, fnCInt, 1);
    add(db, "CDbl", 1, fnCDbl);
    add(db, "CStr", 1, fnCStr);
    add(db, "InStr", 2, fnInStr);
    add(db, "InStr", 3, fnInStr);
    add(db, "InStr", 4, fnInStr);
    add(db, "Int", 1, fnIntFix, 0);
    add(db, "Fix", 1, fnIntFix, 1);
    add(db, "Abs", 1, fnAbs);
    add(db, "Cat", -1, fnCat);
    // The LIKE operator calls these, the second one when there is an ESCAPE clause, so every LIKE
    // on the connection follows the Jet wildcards.
    add(db, "like", 2, fnLike);
    add(db, "like", 3, fnLike);
    // Registered directly because add takes only scalar functions; an aggregate needs a step and a
    // final function instead.
    sqlite3_create_function_v2(db, "GroupSums", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, groupSumsStep,
                               groupSumsFinal, nullptr);
}

} // namespace vt::db::detail

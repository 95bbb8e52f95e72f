/*
 * Translates between table bytes and Unicode text through one shared table for the bytes 0x80 to
 * 0x9F, which reading indexes and writing searches, while code points below 0x80 and from 0xA0 to
 * 0xFF pass through with their value unchanged.
 */
#include "platform/dbf/Cp1252.h"

namespace vt::dbf {

namespace {

// 0x80..0x9F; the undefined positions keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The position found gives the byte: U+20AC sits at index 0 and becomes 0x80, U+2122 at index
    // 25 and becomes 0x99.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString fromCp1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toCp1252(const QString& text)
{
    // One byte per UTF-16 unit is the most that can be needed; surrogate pairs use fewer, hence
    // the truncate at the end.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP, one '?'
        dst[n++] = c.isSurrogate() ? '?' : encodeOne(c.unicode());
    }
    out.truncate(n);
    return out;
}

} // namespace vt::dbf

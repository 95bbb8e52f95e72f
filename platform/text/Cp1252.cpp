// Windows-1252 (the Western "ANSI" code page) for the files that peer programs and the tax authority read
// or write: DBF tables, the upload file, package texts, INI files.

#include "platform/text/Cp1252.h"

#include <array>

namespace vt::text {
namespace {

// Characters of bytes 0x80-0x9F; the undefined ones keep their control character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

QChar fromCp1252(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kHigh[b - 0x80]);
    return QChar(char16_t(b));
}

char toCp1252(QChar c)
{
    const int b = byteOf(c.unicode());
    return b < 0 ? '?' : static_cast<char>(b);
}

QString fromCp1252(const QByteArray& bytes)
{
    // A whole file goes through here: one table look-up a byte, without a branch.
    static const auto kTabla = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = fromCp1252(char(b)).unicode();
        return t;
    }();
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = kTabla[src[i]];
    return out;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = toCp1252(text[i]);
    return out;
}

bool fitsCp1252(const QString& text)
{
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QStringList charactersOutsideCp1252(const QString& text)
{
    QStringList fuera;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteOf(text[i].unicode()) >= 0)
            continue;
        const bool par = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        fuera << text.mid(i, par ? 2 : 1);
        if (par)
            ++i;
    }
    return fuera;
}

QString newCharacterOutsideCp1252(const QString& after, const QString& before)
{
    const QStringList nuevos = charactersOutsideCp1252(after);
    if (nuevos.isEmpty())
        return {};
    QStringList previos = charactersOutsideCp1252(before);
    for (const QString& c : nuevos)
        if (!previos.removeOne(c))
            return c;
    return {};
}

} // namespace vt::text

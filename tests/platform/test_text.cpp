// The Windows-1252 and code page 850 conversions, byte for byte.

#include "platform/text/Cp1252.h"
#include "platform/text/Cp850.h"

#include <gtest/gtest.h>

using namespace vt;

// Covers the bytes Windows-1252 leaves undefined too, such as 0x81: each must become exactly one
// character and turn back into the same byte.
TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = text::fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text::toCp1252(text), all);
    EXPECT_TRUE(text::fitsCp1252(text));
}

TEST(Cp1252, SpanishLettersAndTheCodePagesOwnCharacters)
{
    // Bytes 0x80 to 0x9F are where Windows-1252 parts from Latin-1: the euro, the curly quotes,
    // the dash, Š and œ.
    const QByteArray bytes("\xD1u\xF1oa \xA1S\xED! \x80 \x93x\x94 \x96 \x8A\x9C", 21);
    const QString text = QString::fromUtf8("Ñuñoa ¡Sí! € “x” – Šœ");
    EXPECT_EQ(text::fromCp1252(bytes), text);
    EXPECT_EQ(text::toCp1252(text), bytes);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarksKeepingWidths)
{
    const QString text = QString::fromUtf8("a漢Łb");
    EXPECT_EQ(text::toCp1252(text), QByteArray("a??b"));
    EXPECT_FALSE(text::fitsCp1252(text));
    // A surrogate pair keeps its two units, so fixed-width fields keep their length.
    const QString emoji = QString::fromUtf8("x😀y");
    // The emoji is two UTF-16 units, so "x😀y" has size 4 and must give 4 bytes.
    EXPECT_EQ(text::toCp1252(emoji).size(), emoji.size());
}

TEST(Cp850, EveryByteSurvivesARoundTripAndSpanishLettersReadRight)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = text::fromCp850(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text::toCp850(text), all);
    // n with tilde, both cases, and an accented vowel as DOS programs wrote them.
    const QByteArray dos("Pe\xA4"
                         "a \xA5U\xA0",
                         8);
    EXPECT_EQ(text::fromCp850(dos), QString::fromUtf8("Peña ÑUá"));
    // Code page 850 has no euro sign, so it becomes a question mark.
    EXPECT_EQ(text::toCp850(QString::fromUtf8("a€b")), QByteArray("a?b"));
}

TEST(Cp850, OemToAnsiReadsAgainWhatWasReadAsWindows1252)
{
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "a" would join \xA4.
    const QByteArray dos("Pe\xA4"
                         "a",
                         4);
    // Byte 0xA4 is ¤ in Windows-1252 and ñ in code page 850, so the wrong reading loses nothing
    // and can be undone.
    const QString asAnsi = text::fromCp1252(dos);
    EXPECT_EQ(asAnsi, QString::fromUtf8("Pe¤a"));
    EXPECT_EQ(text::oemToAnsi(asAnsi), QString::fromUtf8("Peña"));
}

#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

using namespace vt;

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
    EXPECT_EQ(text::toCp1252(emoji).size(), emoji.size());
}

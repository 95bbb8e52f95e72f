// A text fitted to a box of a printed page: on one line in a smaller font, broken at its blanks into
// the lines the box's height holds, or, at the smallest legible size, cut at the box's width. On the
// scripted surface a character is size x 10 twips wide and a line size x 20 twips high.

#include "platform/print/Printers.h"
#include "platform/print/ScriptedPrinters.h"

#include <gtest/gtest.h>

TEST(PrintFit, ATextFitsItsBoxOnTheLinesItsHeightHolds)
{
    const struct {
        const char* text;
        int lines;
        double height;
        QStringList printed;
        int size;
    } kCases[] = {
        {"ABC", 2, 300, {"ABC"}, 9},
        // Two lines of size 7 share 280 of the 300 twips; one line needs size 4.
        {"UNO DOS TRES CUATRO", 2, 300, {"UNO DOS TRES", "CUATRO"}, 7},
        {"UNO DOS TRES CUATRO", 1, 300, {"UNO DOS TRES CU"}, 6},
        // Too low a box for two lines at any legible size: one line, cut.
        {"UNO DOS TRES CUATRO", 2, 200, {"UNO DOS TRES CU"}, 6},
        // More than two lines hold: the second takes the rest, cut.
        {"UNO DOS TRES CUATRO CINCO SEIS SIETE OCHO", 2, 300, {"UNO DOS TRES", "CUATRO CINCO SE"}, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        vt::print::FakeSurface surface;
        const QStringList printed = vt::print::fitToLines(surface, {QStringLiteral("Arial"), 9},
                                                          QString::fromLatin1(c.text), 900, c.lines, c.height);
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(surface.font().size, c.size);
    }
}

// Cut at the width, a text loses whole characters: never half of one outside the basic plane, never
// a letter's combining accent without the letter.
TEST(PrintFit, ACutKeepsWholeCharacters)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString acento = QStringLiteral("e\u0301");            // e and a combining acute accent
    const struct {
        QString text, cut;
    } kCases[] = {
        {QStringLiteral("AB") + emoji, QStringLiteral("AB")},
        {QStringLiteral("AB") + acento, QStringLiteral("AB")},
        {QStringLiteral("A") + emoji + QStringLiteral("BC"), QStringLiteral("A") + emoji},
        {QStringLiteral("A") + acento + QStringLiteral("BC"), QStringLiteral("A") + acento},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text.toStdString());
        vt::print::FakeSurface surface;
        // At size 6 a UTF-16 unit is 60 twips: three of them fit 200.
        EXPECT_EQ(vt::print::fitToWidth(surface, {QStringLiteral("Arial"), 6}, c.text, 200), c.cut);
        EXPECT_EQ(vt::print::fitToLines(surface, {QStringLiteral("Arial"), 6}, c.text, 200, 1, 100),
                  QStringList{c.cut});
    }
}

// The calculator: key sequences to what the display shows, and the hand-over of its result.

#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "form29/pages/Calcul.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using vt::f29::CalculatorEngine;

// Feeds key sequences to the bare engine and compares its display and constant caption, then
// drives the dialog built around it. The engine takes one key code at a time, so a sequence is a
// loop over characters turned into codes. In the dialog, the global active cell decides where the
// result goes: the clipboard, a typed cell, or nowhere.
TEST(Calculator, KeySequences)
{
    // Keys: digits, "." point, "=" "+" "-" "*" "/", "<" backspace.
    struct Case {
        const char* keys;
        const char* display;
        const char* constant;
    };
    // A result carries a blank where a minus would stand (" 5", "-2"), while an entry still being
    // typed has none ("007" gives "7"). Operations run in key order, so 1+2*3 is (1+2)*3 = 9. A
    // doubled operator keeps the first operand as a constant: 5**3= gives 15 and a second = gives
    // 15*5 = 75.
    const Case cases[] = {
        {"2+3=", " 5", ""},
        {"2+3==", " 5", ""},
        {"5**3=", " 15", "×"},
        {"5**3==", " 75", "×"},
        {"5**3=-", " 15", ""},
        {"7/0=", "Error", ""},
        {"7/0=3+", "Error", ""},
        {"1+2*3=", " 9", ""},
        {"007", "7", ""},
        {"9+.", "0.", ""},
        {"9+.5.5", "0.55", ""},
        {"9+.<", "0", ""},
        {"12345678901", "12345678901", ""},
        {"123456789012", "12345678901", ""},
        {"1/4=", " .25", ""},
        {"3-5=", "-2", ""},
        {"99999999999*99999999999=", " 9.9999999998E+21", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CalculatorEngine e;
        for (const char* k = c.keys; *k; ++k)
            e.ProcesaTecla(*k == '<' ? CalculatorEngine::kBackspace
                                     : CalculatorEngine::keyForText(QString(QLatin1Char(*k))));
        EXPECT_EQ(e.display(), QString::fromLatin1(c.display));
        EXPECT_EQ(e.constantCaption(), QString::fromUtf8(c.constant));
    }
    // After a division by zero the engine refuses digits and C alike; AC puts the display back to
    // "0" and keys are accepted again.
    CalculatorEngine e;
    for (const char* k = "7/0="; *k; ++k)
        e.ProcesaTecla(CalculatorEngine::keyForText(QString(QLatin1Char(*k))));
    EXPECT_FALSE(e.ProcesaTecla(1));
    EXPECT_FALSE(e.C());
    e.AC();
    EXPECT_EQ(e.display(), "0");
    EXPECT_TRUE(e.ProcesaTecla(1));
}

TEST(Calculator, HandsItsResultToATypedCellOrTheClipboard)
{
    vt::test::TempInstall install;
    TextNumero typed, detail;
    // A navigable cell is not a target for the result: it keeps its 1 and the dialog is not
    // accepted.
    detail.setNavegar(true);
    detail.setText("1");
    auto press = [](Calcul& c, const char* keys) {
        for (const char* k = keys; *k; ++k)
            c.ProcesaTecla(CalculatorEngine::keyForText(QString(QLatin1Char(*k))));
    };
    {
        Calcul c;
        EXPECT_EQ(c.findChild<QLineEdit*>("Displ")->text(), "0");
        vt::test::snapshot(c, QStringLiteral("Calcul"));
        press(c, "12*3=");
        // With no active cell the clipboard receives the text as displayed, leading blank
        // included.
        gCajaNumeroActiva = nullptr;
        c.Clip_Click();
        EXPECT_EQ(QApplication::clipboard()->text(), " 36");
        gCajaNumeroActiva = &detail;
        c.Clip_Click();
        EXPECT_EQ(detail.value(), 1);
        EXPECT_EQ(c.result(), 0);
        gCajaNumeroActiva = &typed;
        c.Clip_Click();
        EXPECT_EQ(typed.value(), 36);
        EXPECT_EQ(c.result(), QDialog::Accepted);
    }
    // Typed keys act on the keypad; others beep.
    Calcul c;
    QTest::keyClicks(c.findChild<QLineEdit*>("Displ"), "4+4=");
    EXPECT_EQ(c.findChild<QLineEdit*>("Displ")->text(), " 8");
    install.messages().clear();
    QTest::keyClicks(c.findChild<QLineEdit*>("Displ"), "x");
    ASSERT_EQ(install.messages().calls().size(), 1u);
    EXPECT_EQ(install.messages().calls()[0].kind, vt::msg::ScriptedMessages::Call::BeepSound);
    // Escape and Space are no keypad keys either: they beep, on the display or on a focused key,
    // and neither close the calculator nor press the key.
    c.show();
    // Space would normally press a focused button and Escape reject a dialog. A pressed 7 would
    // replace the " 8", so the unchanged display shows that the key was not pressed.
    auto* siete = c.findChild<QPushButton*>("Key(7)");
    ASSERT_NE(siete, nullptr);
    for (QWidget* foco : {static_cast<QWidget*>(c.findChild<QLineEdit*>("Displ")), static_cast<QWidget*>(siete)})
        for (Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Space}) {
            SCOPED_TRACE(testing::Message() << foco->objectName().toStdString() << " " << tecla);
            install.messages().clear();
            QTest::keyClick(foco, tecla);
            ASSERT_EQ(install.messages().calls().size(), 1u);
            EXPECT_EQ(install.messages().calls()[0].kind, vt::msg::ScriptedMessages::Call::BeepSound);
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(c.findChild<QLineEdit*>("Displ")->text(), " 8");
        }
}

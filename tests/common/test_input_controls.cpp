// The numeric, RUT and text fields of the entry windows, typed into with QTest.
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/support/ModalBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

namespace {

struct NumeroCase {
    const char* typed;
    int decimales;
    double minimo;
    double maximo;
    int32_t code;
    double value;
};

TEST(TextNumero, ChecksTheTypedNumberAgainstItsLimits)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    const NumeroCase cases[] = {
        {"", 0, 0, 100, 0, 0},
        {"1500", 0, 0, 1500000, 0, 1500},
        {"12,5", 2, 0, 100, 0, 12.5},
        {"12,5", 0, 0, 100, vt::kTextNumeroHasDecimals, 12.5},
        {"abc", 0, 0, 100, vt::kTextNumeroNotNumeric, 0},
        {"101", 0, 0, 100, vt::kTextNumeroAboveMaximum, 101},
        {"-1", 0, 0, 100, vt::kTextNumeroBelowMinimum, -1},
        {"-100", 0, -100, 100, 0, -100},
    };
    for (const auto& c : cases) {
        TextNumero field;
        field.setDecimales(c.decimales);
        field.setMinimo(c.minimo);
        field.setMaximo(c.maximo);
        field.setText(QString::fromUtf8(c.typed));
        QList<int32_t> errors;
        QObject::connect(&field, &TextNumero::Error, [&](int32_t code) { errors << code; });
        EXPECT_EQ(field.Validate(), c.code == 0) << c.typed;
        EXPECT_EQ(errors, c.code == 0 ? QList<int32_t>{} : QList<int32_t>{c.code}) << c.typed;
        EXPECT_DOUBLE_EQ(field.value(), c.value) << c.typed;
    }
}

TEST(TextNumero, TypingShowsGroupedDigitsAndF2Navigates)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new TextNumero(&window);
    auto* other = new TextNumero(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    {
        vt::msg::ScopedScriptedMessages messages;
        QTest::keyClicks(field, "12a34x5");
    }
    EXPECT_EQ(field->text(), "12345"); // letters never enter
    other->setFocus();
    EXPECT_EQ(field->text(), "12.345");
    EXPECT_DOUBLE_EQ(field->value(), 12345);

    int navegar = 0;
    QObject::connect(field, &TextNumero::Navegar, [&] { ++navegar; });
    field->setFocus();
    EXPECT_EQ(field->text(), "12345"); // edited without grouping
    QTest::keyClick(field, Qt::Key_F2);
    EXPECT_EQ(navegar, 0);
    field->setNavegar(true);
    QTest::keyClick(field, Qt::Key_F2);
    EXPECT_EQ(navegar, 1);
}

// The field refuses, as it is typed or pasted, what it could not hold: the text never carries a
// number past the maximum, and the length counts digits, not the grouping shown.
TEST(TextNumero, RefusesTheEditThatPassesItsLimits)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* amount = new TextNumero(&window); // default maximum 999.999.999.999.999
    auto* limited = new TextNumero(&window);
    limited->setMinimo(0);
    limited->setMaxLength(12);
    auto* other = new TextNumero(&window);
    for (QWidget* w : {static_cast<QWidget*>(amount), static_cast<QWidget*>(limited), static_cast<QWidget*>(other)})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    amount->setFocus();
    amount->clear();
    QTest::keyClicks(amount, "123456789012345");
    EXPECT_EQ(amount->text(), "123456789012345"); // 15 digits fit
    QTest::keyClicks(amount, "6");
    EXPECT_EQ(amount->text(), "123456789012345"); // the 16th does not
    EXPECT_DOUBLE_EQ(amount->value(), 123456789012345.0);
    other->setFocus();
    EXPECT_EQ(amount->text(), "123.456.789.012.345");

    // A pasted text that does not fit is refused whole, never cut.
    amount->setFocus();
    amount->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
    amount->paste();
    EXPECT_EQ(amount->text(), "123456789012345");
    amount->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("4.321"));
    amount->paste();
    EXPECT_EQ(amount->text(), "4.321");
    EXPECT_DOUBLE_EQ(amount->value(), 4321);

    // Twelve digits of a field of length 12 survive their grouped display (15 characters).
    limited->setFocus();
    limited->clear();
    QTest::keyClicks(limited, "12345678901299");
    EXPECT_EQ(limited->text(), "123456789012");
    other->setFocus();
    EXPECT_EQ(limited->text(), "123.456.789.012");
    EXPECT_DOUBLE_EQ(limited->value(), 123456789012.0);
    limited->setFocus();
    EXPECT_EQ(limited->text(), "123456789012");

    // Document numbers show no grouping.
    other->setAgrupar(false);
    other->setValue(1234);
    amount->setFocus();
    EXPECT_EQ(other->text(), "1234");
}

// A numeric field alone in a shown window, empty, for typing into.
struct FieldInWindow {
    QWidget window;
    TextNumero* field = new TextNumero(&window);

    FieldInWindow(int decimales, double minimo, double maximo)
    {
        (new QVBoxLayout(&window))->addWidget(field);
        field->setDecimales(decimales);
        field->setMinimo(minimo);
        field->setMaximo(maximo);
    }
    // Shows the window and gives the field the focus; false when the window never became active.
    bool typingInto()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        field->setFocus();
        field->clear();
        return true;
    }
};

// A key the field refuses is told, with a beep and the message of the field's own error, in an
// exclamation box; the key is dropped, and typing goes on where it stood.
TEST(TextNumero, ARefusedKeyIsToldAndLeavesTheTextAsItWas)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    const struct {
        const char* typed;
        int decimales;
        double minimo, maximo;
        const char* text;
        QStringList boxes;
    } kCases[] = {
        {"1O0.000", 0, 0, 1e12, "10.000", {"El ingreso debe ser numérico"}},
        {"-5000", 0, 0, 1e12, "5000", {"El Monto debe ser Positivo"}},
        {"-50", 0, -100, 100, "-50", {}},
        {"12a,5x0",
         0,
         0,
         1e12,
         "1250",
         {"El ingreso debe ser numérico", "El ingreso debe ser numérico, sin Decimales",
          "El ingreso debe ser numérico"}},
        {"0,25", 2, 0, 100, "0,25", {}},
        {"150", 0, 0, 100, "15", {"El Monto máximo aceptado es 100"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        FieldInWindow w(c.decimales, c.minimo, c.maximo);
        ASSERT_TRUE(w.typingInto());
        TextNumero* field = w.field;
        QList<int32_t> errors;
        QObject::connect(field, &TextNumero::Error, [&](int32_t code) { errors << code; });
        vt::msg::ScopedScriptedMessages messages;
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(messages->boxTexts(), c.boxes);
        int beeps = 0;
        for (const auto& call : messages->calls()) {
            if (call.kind == vt::msg::ScriptedMessages::Call::BeepSound)
                ++beeps;
            if (call.kind == vt::msg::ScriptedMessages::Call::MessageBox)
                EXPECT_EQ(call.box.icon, vt::msg::Icon::Exclamation);
        }
        EXPECT_EQ(beeps, c.boxes.size());
        // The field's Error is for the text left, not for a key it never took.
        EXPECT_TRUE(errors.isEmpty());
    }
}

// The regional grouping symbol typed where it groups the digits by threes is taken silently, as
// offices write amounts; where it groups nothing it is told as any other key that would change the
// value, and a text left with a short group is no number (never "1.5" read as 15).
TEST(TextNumero, TheThousandsPointIsTakenWhereItGroupsByThrees)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    const QString numerico = QStringLiteral("El ingreso debe ser numérico");
    const struct {
        const char* typed;
        int decimales;
        double minimo;
        const char* text;
        QStringList boxes;
        int32_t leaving; // the field's error on leaving
        double value;
    } kCases[] = {
        {"1.500.000", 0, 0, "1.500.000", {}, 0, 1500000},
        {"-12.345.678", 0, -1e12, "-12.345.678", {}, 0, -12345678},
        {"1.500,25", 2, 0, "1.500,25", {}, 0, 1500.25},
        {"0.25", 2, 0, "025", {numerico}, 0, 25},          // a rate: the point groups nothing
        {"12.5000", 0, 0, "12.500", {numerico}, 0, 12500}, // a fourth digit in a group
        {"1.5,2", 2, 0, "1.52", {numerico}, vt::kTextNumeroNotNumeric, 0},
        {"1.5", 0, 0, "1.5", {}, vt::kTextNumeroNotNumeric, 0}, // left short
        {".5", 0, 0, "5", {numerico}, 0, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        FieldInWindow w(c.decimales, c.minimo, 1e12);
        ASSERT_TRUE(w.typingInto());
        TextNumero* field = w.field;
        vt::msg::ScopedScriptedMessages messages;
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(messages->boxTexts(), c.boxes);
        EXPECT_EQ(field->errorCode(), c.leaving);
        EXPECT_DOUBLE_EQ(field->value(), c.value);
    }

    // Pasted: a grouped amount is the amount; a point that groups nothing is no number.
    TextNumero field;
    field.setDecimales(2);
    for (const auto& [pasted, code, value] :
         {std::tuple{"4.321.000", 0, 4321000.0}, std::tuple{"0.25", vt::kTextNumeroNotNumeric, 0.0}}) {
        field.setText(QString::fromUtf8(pasted));
        EXPECT_EQ(field.errorCode(), code) << pasted;
        EXPECT_DOUBLE_EQ(field.value(), value) << pasted;
    }
}

// A field filled from its detail is reached by Tab for its detail, not for typing: a typed key
// beeps and the amount stays.
TEST(TextNumero, AKeyTypedIntoADetailOnlyFieldBeeps)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new TextNumero(&window);
    field->setNavegar(true);
    field->setReadOnly(true);
    field->setValue(1500);
    layout->addWidget(field);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    vt::msg::ScopedScriptedMessages messages;
    QTest::keyClicks(field, QStringLiteral("25"));
    EXPECT_EQ(field->value(), 1500);
    int beeps = 0;
    for (const auto& call : messages->calls())
        beeps += call.kind == vt::msg::ScriptedMessages::Call::BeepSound;
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(messages->boxTexts().isEmpty());
}

// A person's first click into a field showing "0" keeps it selected however the focus came (by that
// click, by Tab, or with the window that opened in the field): the digits typed replace the "0",
// wherever the click fell. Otherwise a click places the caret, for editing what is there.
TEST(TextNumero, AFirstClickIntoAZeroLetsTheTypedDigitsReplaceIt)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    enum class Focus { ByTheClick, Before, WithTheWindow };
    const struct {
        const char* name;
        Focus focus;
    } ways[] = {{"by the click", Focus::ByTheClick},
                {"before the click", Focus::Before},
                {"with the window", Focus::WithTheWindow}};
    const std::pair<const char*, double> typings[] = {{"1000000", 1000000}, {"1.500.000", 1500000}};
    for (const auto& way : ways)
        for (const auto& [typed, value] : typings)
            for (const char* at : {"left", "middle"}) {
                SCOPED_TRACE(std::string(way.name) + " / " + typed + " / " + at);
                QWidget window;
                auto* layout = new QVBoxLayout(&window);
                auto* before = new TextNumero(&window);
                auto* amount = new TextNumero(&window);
                amount->setAlignment(Qt::AlignRight);
                layout->addWidget(before);
                layout->addWidget(amount);
                window.resize(240, 80);
                amount->setValue(0);
                if (way.focus == Focus::WithTheWindow)
                    amount->setFocus();
                vt::msg::ScopedScriptedMessages messages;
                window.show();
                QApplication::setActiveWindow(&window);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                if (way.focus == Focus::Before)
                    amount->setFocus();
                ASSERT_EQ(amount->hasFocus(), way.focus != Focus::ByTheClick);
                const QPoint point(QLatin1String(at) == QLatin1String("left") ? 4 : amount->width() / 2,
                                   amount->height() / 2);
                QTest::mouseClick(amount, Qt::LeftButton, {}, point);
                ASSERT_TRUE(amount->hasFocus());
                QTest::keyClicks(amount, QString::fromLatin1(typed));
                before->setFocus();
                EXPECT_EQ(amount->value(), value);
                EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('|').toStdString();
            }

    // A field showing a figure: the click after Tab, and the second click after one that entered,
    // place the caret, and what is typed goes there.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new TextNumero(&window);
    auto* amount = new TextNumero(&window);
    layout->addWidget(before);
    layout->addWidget(amount);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QPoint left(4, amount->height() / 2);
    amount->setValue(15);
    amount->setFocus();
    QTest::mouseClick(amount, Qt::LeftButton, {}, left);
    QTest::keyClicks(amount, QStringLiteral("3"));
    EXPECT_EQ(amount->text(), QStringLiteral("315"));
    before->setFocus();
    amount->setValue(15);
    QTest::mouseClick(amount, Qt::LeftButton, {}, left);
    QTest::mouseClick(amount, Qt::LeftButton, {}, left);
    QTest::keyClicks(amount, QStringLiteral("3"));
    EXPECT_EQ(amount->text(), QStringLiteral("315"));
}

TEST(TextRut, TakesAndGivesThePlainForm)
{
    TextRut field;
    field.setValue("123456785");
    EXPECT_EQ(field.text(), "12.345.678-5");
    EXPECT_EQ(field.value(), "123456785");
    field.setText("7.654.321-6");
    EXPECT_TRUE(field.Validate());
    EXPECT_EQ(field.value(), "076543216");
    // Shown as read, without the padding zero, whether typed or given.
    EXPECT_EQ(field.text(), "7.654.321-6");
    field.setValue("098765433");
    EXPECT_EQ(field.text(), "9.876.543-3");
    field.setValue("000123455");
    EXPECT_EQ(field.text(), "12.345-5");
    // A RUT pasted with the padding of a fixed-width file is the key of the one typed without it.
    field.setText("0009876543-3");
    EXPECT_EQ(field.value(), "098765433");
    field.clear();
    EXPECT_EQ(field.value(), "");
    EXPECT_TRUE(field.Validate());
}

TEST(TextRut, AWrongCheckDigitIsReportedAndEmptiedUnlessHandled)
{
    TextRut field;
    QList<int32_t> codes;
    bool handle = false;
    QObject::connect(&field, &TextRut::Error, [&](int32_t code, bool& handled) {
        codes << code;
        handled = handle;
    });
    field.setText("12.345.678-9");
    EXPECT_FALSE(field.Validate());
    EXPECT_EQ(codes, QList<int32_t>{TextRut::kRutInvalido});
    EXPECT_EQ(field.text(), "");
    handle = true;
    field.setText("12.345.678-9");
    EXPECT_FALSE(field.Validate());
    EXPECT_EQ(field.text(), "12.345.678-9");
    // A generated key is a RUT only where the field accepts them.
    field.setText("R0000003");
    EXPECT_FALSE(field.Validate());
    field.setAceptaficticio(true);
    EXPECT_TRUE(field.Validate());
    EXPECT_EQ(field.value(), "R0000003");
}

TEST(TextRut, F2AsksTheWindowForTheNextGeneratedKey)
{
    const std::pair<const char*, const char*> next[] = {
        {"", "R0000001"}, {"R0000009", "R0000010"}, {"r0000041", "R0000042"}, {"12345678", "R0000001"}};
    for (const auto& [highest, expected] : next)
        EXPECT_EQ(TextRut::nextGeneratedKey(QString::fromLatin1(highest)), expected) << highest;

    TextRut field;
    field.show();
    QString stored = "R0000041";
    QObject::connect(&field, &TextRut::generatedKeyRequested, [&](QString& highest) { highest = stored; });
    QTest::keyClick(&field, Qt::Key_F2);
    EXPECT_EQ(field.text(), ""); // not without aceptaficticio
    field.setAceptaficticio(true);
    QTest::keyClick(&field, Qt::Key_F2);
    EXPECT_EQ(field.value(), "R0000042");
}

} // namespace

TEST(TextNumero, LeavingRaisesLostFocusOnceEvenWhenAHandlerTakesTheFocusAway)
{
    TextNumero field;
    int lost = 0;
    int errors = 0;
    field.setMaximo(100);
    // A handler that shows a message box: the box takes the focus from the field meanwhile.
    auto box = [&field] {
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&field, &away);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&field, &back);
        QFocusEvent leaveAgain(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&field, &leaveAgain);
    };
    QObject::connect(&field, &TextNumero::Error, [&](int32_t) {
        ++errors;
        box();
    });
    QObject::connect(&field, &TextNumero::LostFocus, [&] {
        ++lost;
        box();
    });
    field.setText(QStringLiteral("500"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &out);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(lost, 1);

    // Another window taking the focus is not the user leaving the field.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&field, &deactivated);
    EXPECT_EQ(lost, 1);
}

// An entry window as the books and the Form 29 build them: an amount whose refusal is answered with
// a box and "0" (and a handler of the editing's end that writes "0" for a figure of 0, as the sales
// fields have), a button that stores the field, one that takes no focus (a toolbar's) and a default
// button for Enter.
// Counts the focus leaving a field for another window (a box), as a window's own filter that
// recalculates on every focus-out would see it.
class FocusOutCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            ++count;
        return false;
    }
};

struct EntryWindow {
    QDialog window;
    FocusOutCounter recalculations; // the window's own focus-out filter on the field
    TextNumero* field = new TextNumero(&window);
    QPushButton* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &window);
    QToolButton* barra = new QToolButton(&window);
    double stored = 150000;
    int runs = 0;
    int finished = 0; // the editing's ends the window heard

    EntryWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(aceptar);
        layout->addWidget(barra);
        field->setDecimales(0);
        field->setMinimo(0);
        field->setMaximo(1e12);
        barra->setFocusPolicy(Qt::NoFocus);
        aceptar->setDefault(true);
        field->installEventFilter(&recalculations);
        QObject::connect(field, &TextNumero::Error, field, [this](int32_t codigo) {
            QString mensaje;
            if (MsgErrorTextNumero(codigo, 0, 1e12, 0, mensaje))
                return;
            vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
            field->setText(QStringLiteral("0"));
        });
        QObject::connect(field, &QLineEdit::editingFinished, field, [this] {
            ++finished;
            if (field->value() == 0)
                field->setText(QStringLiteral("0"));
        });
        const auto store = [this] {
            ++runs;
            stored = field->value();
        };
        QObject::connect(aceptar, &QPushButton::clicked, &window, store);
        QObject::connect(barra, &QToolButton::clicked, &window, store);
    }
};

// A field with no answer of its own to its refusal (no Error handler): the refusal is told once, in a
// clear box, by the command it holds; Tab into a check box or a radio button is no command and goes
// there, told once too; the window's "Cancelar" is never held, nor told.
TEST(TextNumero, AFieldWithoutItsOwnAnswerTellsTheRefusalOnceAndNeverHoldsCancel)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    enum class Road { Aceptar, TabToCheck, TabToRadio, Cancelar };
    for (const auto& [road, name] : {std::pair{Road::Aceptar, "Aceptar"},
                                     {Road::TabToCheck, "Tab to a check box"},
                                     {Road::TabToRadio, "Tab to a radio button"},
                                     {Road::Cancelar, "Cancelar"}}) {
        SCOPED_TRACE(name);
        QDialog window;
        auto* field = new TextNumero(&window);
        QWidget* siguiente = road == Road::TabToRadio
                                 ? static_cast<QWidget*>(new QRadioButton(QStringLiteral("Otra"), &window))
                                 : new QCheckBox(QStringLiteral("Anulada"), &window);
        auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &window);
        auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &window);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(field), siguiente, static_cast<QWidget*>(aceptar), static_cast<QWidget*>(cancelar)})
            layout->addWidget(w);
        int aceptadas = 0, canceladas = 0, salidas = 0;
        QObject::connect(aceptar, &QPushButton::clicked, [&] { ++aceptadas; });
        QObject::connect(cancelar, &QPushButton::clicked, [&] { ++canceladas; });
        QObject::connect(field, &TextNumero::LostFocus, [&] { ++salidas; });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        vt::msg::ScopedScriptedMessages messages;
        vt::test::ModalBoxes cajas(*messages);
        vt::test::fromEventLoop([&] {
            field->setFocus();
            QCoreApplication::processEvents();
            field->setText(QStringLiteral("12.34"));
            switch (road) {
            case Road::Aceptar: vt::test::realClick(aceptar); break;
            case Road::TabToCheck:
            case Road::TabToRadio: vt::test::realKey(Qt::Key_Tab); break;
            case Road::Cancelar: vt::test::realClick(cancelar); break;
            }
            QTest::qWait(50);
        });
        const QStringList esperadas =
            road == Road::Cancelar ? QStringList{} : QStringList{QStringLiteral("El ingreso debe ser numérico")};
        EXPECT_EQ(messages->boxTexts(), esperadas);
        EXPECT_EQ(aceptadas, 0);
        EXPECT_EQ(canceladas, road == Road::Cancelar ? 1 : 0);
        switch (road) {
        case Road::Aceptar: EXPECT_EQ(QApplication::focusWidget(), field); break;
        case Road::TabToCheck:
        case Road::TabToRadio:
            EXPECT_EQ(QApplication::focusWidget(), siguiente) << "Tab was held";
            EXPECT_EQ(salidas, 1);
            break;
        case Road::Cancelar: EXPECT_EQ(salidas, 0) << "the cancelled text was handed to the window"; break;
        }
    }
}

// A refused figure, then at once whatever command stores it: one box, the command does nothing (the
// stored figure stays) and the next click works. Also under the program's real boxes, from its running
// loop, with real keys and clicks: the box takes the focus from the field, and the release of the
// press that raised it comes while it is up.
TEST(TextNumero, ARefusedFigureStopsTheCommandThatFollowsItOnce)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    enum class Road { ClickButton, TabAndSpace, ToolbarButton, Shortcut, Enter };
    const struct {
        const char* name;
        Road road;
    } kRoads[] = {{"a click on the button", Road::ClickButton},
                  {"Tab to the button and Space", Road::TabAndSpace},
                  {"a toolbar button taking no focus", Road::ToolbarButton},
                  {"the button's shortcut", Road::Shortcut},
                  {"Enter to the default button", Road::Enter}};
    for (const bool reales : {false, true})
        for (const char* typed : {"150.00", "1.5", "12a", "5e7"})
            for (const auto& r : kRoads) {
                SCOPED_TRACE(std::string(typed) + ", " + r.name + (reales ? ", real boxes" : ""));
                EntryWindow w;
                w.window.show();
                QApplication::setActiveWindow(&w.window);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
                w.field->setFocus();
                w.field->selectAll();
                vt::msg::ScopedScriptedMessages messages;
                std::optional<vt::test::ModalBoxes> cajas;
                if (reales)
                    cajas.emplace(*messages);
                QWidget* boton = r.road == Road::ToolbarButton ? static_cast<QWidget*>(w.barra) : w.aceptar;
                // Typed straight (as pasted): the key check would refuse "12a"'s letter as it is typed.
                w.field->setText(QString::fromLatin1(typed));
                std::optional<QStringList> tras;
                const auto clic = [&] {
                    if (reales)
                        vt::test::realClick(boton);
                    else
                        QTest::mouseClick(boton, Qt::LeftButton);
                };
                const auto tecla = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
                    if (reales)
                        vt::test::realKey(key, mods);
                    else
                        QTest::keyClick(QApplication::focusWidget(), key, mods);
                };
                vt::test::fromEventLoop([&] {
                    switch (r.road) {
                    case Road::ClickButton:
                    case Road::ToolbarButton: clic(); break;
                    case Road::TabAndSpace:
                        tecla(Qt::Key_Tab);
                        QCoreApplication::processEvents();
                        EXPECT_EQ(QApplication::focusWidget(), w.field) << "Tab took the focus to the button";
                        tras = messages->boxTexts();
                        // The Space meant for the button reaches the field, which refuses the key by its own box.
                        tecla(Qt::Key_Space);
                        break;
                    case Road::Shortcut: tecla(Qt::Key_A, Qt::AltModifier); break;
                    case Road::Enter: tecla(Qt::Key_Return); break;
                    }
                    QTest::qWait(50);
                });
                const QStringList boxes = tras.value_or(messages->boxTexts());
                EXPECT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(w.runs, 0) << "the command ran";
                EXPECT_EQ(w.finished, 0) << "the window heard the editing end with the field kept";
                EXPECT_EQ(w.recalculations.count, 0) << "the window's own filter saw the field left";
                EXPECT_EQ(w.stored, 150000);
                EXPECT_EQ(QApplication::focusWidget(), w.field);
                // The user sees the 0 and clicks again: it goes through.
                vt::test::fromEventLoop([&] {
                    clic();
                    QTest::qWait(50);
                });
                EXPECT_EQ(w.runs, 1);
                EXPECT_EQ(w.stored, 0);
                EXPECT_EQ(messages->boxTexts().size(), r.road == Road::TabAndSpace ? 2 : 1);
                if (cajas) {
                    EXPECT_TRUE(cajas->allTookFocus());
                }
            }
}

// Only a real cancel (its click, its shortcut) lets a refused text go untold: Tab or Shift+Tab onto
// "Cancelar" is a move like any other, and a cancel that leaves the window open (its question answered
// No) leaves the refused text to the next command, which tells it and does nothing, whichever way it
// comes (a click, Space on the button, its shortcut). Never is the text stored as 0.
TEST(TextNumero, ARefusedTextIsNeverLeftUntoldForAMoveOntoCancelar)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    enum class Road {
        TabOntoCancelar,
        BacktabOntoCancelar,
        CancelKeptOpenThenClick,
        CancelKeptOpenThenSpace,
        CancelKeptOpenThenShortcut
    };
    const std::pair<Road, const char*> kRoads[] = {
        {Road::TabOntoCancelar, "Tab onto Cancelar, then a click on Aceptar"},
        {Road::BacktabOntoCancelar, "Shift+Tab onto Cancelar, then a click on Aceptar"},
        {Road::CancelKeptOpenThenClick, "Cancelar answered No, then a click on Aceptar"},
        {Road::CancelKeptOpenThenSpace, "Cancelar answered No, then Tab and Space on Aceptar"},
        {Road::CancelKeptOpenThenShortcut, "Cancelar answered No, then Alt+A"}};
    for (const bool reales : {false, true})
        for (const auto& [road, name] : kRoads) {
            SCOPED_TRACE(std::string(name) + (reales ? ", real boxes" : ""));
            QDialog window;
            auto* field = new TextNumero(&window);
            auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &window);
            auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &window);
            auto* layout = new QVBoxLayout(&window);
            for (QWidget* w :
                 {static_cast<QWidget*>(field), static_cast<QWidget*>(cancelar), static_cast<QWidget*>(aceptar)})
                layout->addWidget(w);
            if (road == Road::BacktabOntoCancelar) {
                QWidget::setTabOrder(cancelar, field);
                QWidget::setTabOrder(field, aceptar);
            }
            double stored = 500000;
            int aceptadas = 0, canceladas = 0;
            QObject::connect(aceptar, &QPushButton::clicked, [&] {
                ++aceptadas;
                stored = field->value();
            });
            // The cancel asks first; the user keeps the window.
            QObject::connect(cancelar, &QPushButton::clicked, [&] { ++canceladas; });
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            vt::msg::ScopedScriptedMessages messages;
            std::optional<vt::test::ModalBoxes> cajas;
            if (reales)
                cajas.emplace(*messages);
            const auto clic = [&](QWidget* w) {
                if (reales)
                    vt::test::realClick(w);
                else
                    QTest::mouseClick(w, Qt::LeftButton);
            };
            const auto tecla = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
                if (reales)
                    vt::test::realKey(key, mods);
                else
                    QTest::keyClick(QApplication::focusWidget(), key, mods);
            };
            QStringList trasMover;
            vt::test::fromEventLoop([&] {
                field->setFocus();
                QCoreApplication::processEvents();
                field->setText(QStringLiteral("1.5"));
                switch (road) {
                case Road::TabOntoCancelar: tecla(Qt::Key_Tab); break;
                case Road::BacktabOntoCancelar: tecla(Qt::Key_Backtab, Qt::ShiftModifier); break;
                default: clic(cancelar); break;
                }
                QTest::qWait(50);
                trasMover = messages->boxTexts();
                switch (road) {
                case Road::CancelKeptOpenThenSpace:
                    tecla(Qt::Key_Tab);
                    QCoreApplication::processEvents();
                    tecla(Qt::Key_Space);
                    break;
                case Road::CancelKeptOpenThenShortcut: tecla(Qt::Key_A, Qt::AltModifier); break;
                default: clic(aceptar); break;
                }
                QTest::qWait(50);
            });
            const bool moved = road == Road::TabOntoCancelar || road == Road::BacktabOntoCancelar;
            // A move onto Cancelar tells the refusal at once and keeps the field; a cancel tells nothing.
            EXPECT_EQ(trasMover.size(), moved ? 1 : 0) << trasMover.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(canceladas, moved ? 0 : 1);
            EXPECT_EQ(messages->boxTexts().size(), moved ? 2 : 1)
                << messages->boxTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(aceptadas, 0) << "Aceptar stored the refused text";
            EXPECT_EQ(stored, 500000);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), QStringLiteral("1.5"));
            if (cajas) {
                EXPECT_TRUE(cajas->allTookFocus());
            }
        }
}

// A field left with a figure its window refuses: the window tells it and takes the focus back, while the
// focus was on its way to the field clicked (or tabbed to) next. That field was never entered: its own leave
// checks and tells nothing, with boxes answered at once or real ones that give the activation back.
TEST(TextNumero, AFieldTheFocusNeverReachedIsNotLeft)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    for (const bool reales : {false, true})
        for (const bool porTab : {false, true}) {
            SCOPED_TRACE(std::string(porTab ? "Tab" : "a click") + (reales ? ", real boxes" : ""));
            QDialog window;
            auto* a = new TextNumero(&window);
            auto* b = new TextNumero(&window);
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(a);
            layout->addWidget(b);
            int dejadasB = 0;
            QObject::connect(a, &TextNumero::LostFocus, [a] {
                if (a->value() > 100) {
                    vt::msg::MsgBox(QStringLiteral("El monto no puede superar 100."));
                    a->setFocus();
                }
            });
            QObject::connect(b, &TextNumero::LostFocus, [&dejadasB] {
                ++dejadasB;
                vt::msg::MsgBox(QStringLiteral("B dejado."));
            });
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            vt::msg::ScopedScriptedMessages messages;
            std::optional<vt::test::ModalBoxes> cajas;
            if (reales)
                cajas.emplace(*messages);
            vt::test::fromEventLoop([&] {
                a->setFocus();
                QTest::keyClicks(a, QStringLiteral("500"));
                if (porTab)
                    vt::test::realKey(Qt::Key_Tab);
                else
                    vt::test::realClick(b, QPoint(b->width() / 2, b->height() / 2));
                QTest::qWait(60);
            });
            EXPECT_EQ(dejadasB, 0);
            EXPECT_EQ(messages->boxTexts(), QStringList{QStringLiteral("El monto no puede superar 100.")});
            EXPECT_EQ(QApplication::focusWidget(), a);
        }
}

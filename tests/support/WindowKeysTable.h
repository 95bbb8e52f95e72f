#pragma once

// The driver of the tables of windows with a grid or an amount field: each row opens a window the way the
// user reaches it, types a valid or a refused text key by key, then does one act (Enter, Tab, Shift+Tab,
// Escape, a click on a button, the close box) from a running loop with real keys and the program's real
// boxes; then the boxes, the window open or gone, the focus, what the control shows and the figure stored
// are read against the row.

#include "common/ui/InputControls.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/support/ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vt::test::keys {

// What the user does once the text is typed.
enum class Act { Enter, Tab, ShiftTab, Escape, Click, CloseBox };

inline const char* actName(Act a)
{
    const char* names[] = {"Enter", "Tab", "Shift+Tab", "Escape", "click on ", "close box"};
    return names[static_cast<int>(a)];
}

// Where the focus is after the act: in the control typed in (the field, or the grid and its editor), on a
// named control of the window, or anywhere (the window gone).
struct Focus {
    enum Kind { Control, Named, Any } kind = Any;
    const char* name = "";
};
inline constexpr Focus kOnControl{Focus::Control};
inline constexpr Focus named(const char* n) { return {Focus::Named, n}; }

struct Want {
    QStringList boxes;
    bool open = false;
    Focus focus;
    double stored = 0;                 // read back from the files once the act is done
    std::optional<QString> shown = {}; // the control's text (a cell's display text) while open
    int row = -1;                      // a grid's current row and column after the act, when given
    int column = -1;
};

struct Row {
    const char* text;
    Act act;
    const char* button; // for Act::Click: the button's object name
    Want want;
};

// The window shown, the messages service of its month and the figure as its files hold it now.
using Inside = std::function<void(QWidget&, msg::ScriptedMessages&, const std::function<double()>& stored)>;

struct KeyWindow {
    const char* name;
    // Opens the window the way the user reaches it, over a fresh month, and runs `inside` with it.
    std::function<void(const Inside&)> road;
    QString field;        // a TextNumero typed in; empty for a grid cell
    QString grid;         // the grid's object name; its window's only grid when empty
    int row = 0, col = 0; // the grid cell typed in
    std::vector<Row> rows;
};

inline QWidget* focusWidget() { return QApplication::focusWidget(); }

inline bool within(QWidget* outer, QWidget* w) { return w && outer && (w == outer || outer->isAncestorOf(w)); }

// Each character typed as a key on the window in front.
inline void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        (void)QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 2000);
        if (QWindow* ventana = QGuiApplication::focusWindow())
            QTest::keyClick(ventana, c.toLatin1());
    }
}

inline void act(QWidget& w, const Row& r)
{
    switch (r.act) {
    case Act::Enter: realKey(Qt::Key_Return); break;
    case Act::Tab: realKey(Qt::Key_Tab); break;
    // As a keyboard gives it: Shift+Tab comes as Backtab.
    case Act::ShiftTab: realKey(Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Act::Escape: realKey(Qt::Key_Escape); break;
    case Act::Click: {
        auto* boton = w.findChild<QWidget*>(QLatin1String(r.button));
        ASSERT_TRUE(boton) << r.button;
        realClick(boton);
        break;
    }
    case Act::CloseBox: w.close(); break;
    }
}

inline void runRow(const KeyWindow& k, const Row& r)
{
    SCOPED_TRACE(testing::Message() << k.name << ": \"" << r.text << "\", " << actName(r.act) << r.button);
    const Want& want = r.want;
    k.road([&](QWidget& w, msg::ScriptedMessages& messages, const std::function<double()>& stored) {
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ModalBoxes cajas(messages);
        QTableView* grid = nullptr;
        TextNumero* field = nullptr;
        if (k.field.isEmpty()) {
            grid = k.grid.isEmpty() ? w.findChild<QTableView*>() : w.findChild<QTableView*>(k.grid);
            ASSERT_TRUE(grid) << "no grid";
        } else {
            field = w.findChild<TextNumero*>(k.field);
            ASSERT_TRUE(field) << k.field.toStdString();
        }
        QWidget* control = grid ? static_cast<QWidget*>(grid) : field;
        fromEventLoop([&] {
            // The window in front, as the user has it before the first key (a window manager may still be
            // handing the activation between the window and the one that opened it).
            if (!QTest::qWaitFor([&] { return w.isActiveWindow(); }, 500)) {
                QApplication::setActiveWindow(&w);
                ASSERT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow(); }, 2000)) << "the window is not in front";
            }
            if (grid) {
                grid->setFocus();
                grid->setCurrentIndex(grid->model()->index(k.row, k.col));
                ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }, 2000)) << "the grid has no focus";
                realKey(Qt::Key_F2);
                auto* editor = qobject_cast<QLineEdit*>(focusWidget());
                ASSERT_TRUE(editor && grid->viewport()->isAncestorOf(editor)) << "no editor";
                editor->selectAll();
            } else {
                // Entered as the user enters it, by a click: the figure shown is selected, typing replaces it.
                // A page scrolls the cell into view first.
                for (QWidget* p = field->parentWidget(); p; p = p->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(p))
                        area->ensureWidgetVisible(field);
                QCoreApplication::processEvents();
                realClick(field);
                ASSERT_EQ(focusWidget(), field);
                field->selectAll();
            }
            typeKeys(QString::fromUtf8(r.text));
            act(w, r);
            QTest::qWait(60);
        });
        fromEventLoop([] { QTest::qWait(30); });
        EXPECT_EQ(cajas.texts(), want.boxes) << cajas.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.isVisible(), want.open);
        EXPECT_EQ(stored(), want.stored);
        if (w.isVisible()) {
            QWidget* foco = focusWidget();
            const std::string donde = foco ? foco->objectName().toStdString() : "nothing";
            if (want.focus.kind == Focus::Control) {
                EXPECT_TRUE(within(control, foco)) << "the focus on " << donde;
            } else if (want.focus.kind == Focus::Named) {
                EXPECT_TRUE(within(w.findChild<QWidget*>(QLatin1String(want.focus.name)), foco))
                    << "the focus on " << donde << ", not on " << want.focus.name;
            }
            if (want.shown) {
                const QString texto = field ? field->text() : grid->model()->index(k.row, k.col).data().toString();
                EXPECT_EQ(texto, *want.shown);
            }
            if (grid && want.row >= 0) {
                EXPECT_EQ(grid->currentIndex().row(), want.row);
                EXPECT_EQ(grid->currentIndex().column(), want.column);
            }
            // What the window holds is let go without storing more.
            if (auto* d = qobject_cast<QDialog*>(&w))
                d->reject();
        }
    });
}

inline void runTable(const std::vector<KeyWindow>& windows)
{
    for (const KeyWindow& k : windows)
        for (const Row& r : k.rows)
            runRow(k, r);
}

inline const QString kNumerico = QString::fromUtf8("El ingreso debe ser numérico.");

// The rows of an amount field of a window with an accept and a cancel button (a code dialog, an entry) over its
// stored figure: a figure typed then each key, each button
// and the close box; a refused text told by its key or by the accept button. Only the accept button stores;
// Escape does what the cancel button does. The field tells a refused text and shows 0 (its Error rule);
// left by Tab or Shift+Tab for a button it keeps the focus, for another field it lets it go there.
struct CodeDialog {
    const char* valid;
    double typed, stored;
    const char *aceptar, *cancelar;
    Focus tab; // where Tab goes from a figure typed
    QString refusal;
    Focus refusedTab = kOnControl, refusedBacktab = kOnControl;
};

inline std::vector<Row> codeDialogRows(const CodeDialog& c)
{
    const QString cero = QStringLiteral("0");
    return {
        {c.valid, Act::Enter, "", {{}, true, kOnControl, c.stored}},
        {c.valid, Act::Tab, "", {{}, true, c.tab, c.stored}},
        {c.valid, Act::Escape, "", {{}, false, {}, c.stored}},
        {c.valid, Act::Click, c.aceptar, {{}, false, {}, c.typed}},
        {c.valid, Act::Click, c.cancelar, {{}, false, {}, c.stored}},
        {c.valid, Act::CloseBox, "", {{}, false, {}, c.stored}},
        {"1.", Act::Enter, "", {{c.refusal}, true, kOnControl, c.stored, cero}},
        {"1.", Act::Tab, "", {{c.refusal}, true, c.refusedTab, c.stored, cero}},
        {"1.", Act::ShiftTab, "", {{c.refusal}, true, c.refusedBacktab, c.stored, cero}},
        {"1.", Act::Escape, "", {{}, false, {}, c.stored}},
        {"1.", Act::Click, c.aceptar, {{c.refusal}, true, kOnControl, c.stored, cero}},
        {"1.", Act::Click, c.cancelar, {{}, false, {}, c.stored}},
        {"1.", Act::CloseBox, "", {{}, false, {}, c.stored}},
    };
}

// The rows of a detail list's last column (its amount) over the stored line's figure: a figure typed and Enter
// or Tab stores the line and begins the next; a refused text is told by its cell check and the editor kept with
// it, whatever key or button follows; "Cerrar" and the close box store the line and close.
inline std::vector<Row> detailListRows(const char* valid, double typed, double stored, const QString& shownStored,
                                       int column)
{
    const QString invalido = QString::fromUtf8("Caracter Inválido en el número '1.'");
    return {
        {valid, Act::Enter, "", {{}, true, kOnControl, typed, {}, 1, 0}},
        {valid, Act::Tab, "", {{}, true, kOnControl, typed, {}, 1, 0}},
        {valid, Act::ShiftTab, "", {{}, true, kOnControl, stored, {}, 0, column - 1}},
        {valid, Act::Escape, "", {{}, true, kOnControl, stored, shownStored, 0, column}},
        {valid, Act::Click, "Ok", {{}, false, {}, typed}},
        {valid, Act::CloseBox, "", {{}, false, {}, typed}},
        {"1.", Act::Enter, "", {{invalido}, true, kOnControl, stored, {}, 0, column}},
        {"1.", Act::Tab, "", {{invalido}, true, kOnControl, stored, {}, 0, column}},
        {"1.", Act::ShiftTab, "", {{invalido}, true, kOnControl, stored, {}, 0, column}},
        {"1.", Act::Escape, "", {{}, true, kOnControl, stored, shownStored, 0, column}},
        {"1.", Act::Click, "Ok", {{invalido}, true, kOnControl, stored, {}, 0, column}},
        {"1.", Act::CloseBox, "", {{invalido}, true, kOnControl, stored, {}, 0, column}},
    };
}

} // namespace vt::test::keys

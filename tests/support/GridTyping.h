#pragma once
// Typing an amount into a grid cell through the grid's own editor, as the user does: the editor
// opened with F2 or by the first digit typed on the cell, and left with Enter, Tab or a click on the
// row's first cell.

#include "tests/support/ModalBoxes.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>

namespace vt::test {

enum class EditStart { F2, FirstDigit };
enum class EditLeave { Enter, Tab, Click };

inline const char* leaveName(EditLeave leave)
{
    return leave == EditLeave::Enter ? ", Enter" : leave == EditLeave::Tab ? ", Tab" : ", a click";
}

// The amounts typed the Chilean way and what each stands for.
struct TypedAmount {
    const char* text;
    double amount;
};
inline constexpr TypedAmount kTypedAmounts[] = {{"500.000", 500000}, {"1.234.567", 1234567}, {"500000", 500000}};

inline QLineEdit* openCellEditor(QTableView* grid)
{
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

inline void typeThroughEditor(QTableView* grid, int row, int column, const QString& text, EditStart start,
                              EditLeave leave)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QCoreApplication::processEvents();
    if (start == EditStart::F2)
        QTest::keyClick(grid, Qt::Key_F2);
    else
        QTest::keyClicks(grid, text.left(1));
    QLineEdit* editor = openCellEditor(grid);
    ASSERT_TRUE(editor) << "no editor at " << row << "," << column;
    if (start == EditStart::F2) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
    } else {
        QTest::keyClicks(editor, text.mid(1));
    }
    EXPECT_EQ(editor->text(), text);
    if (leave == EditLeave::Click)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    else
        QTest::keyClick(editor, leave == EditLeave::Enter ? Qt::Key_Return : Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Every typed amount, both ways into the editor and both ways out of it.
inline void forEachTypedAmount(const std::function<void(const TypedAmount&, EditStart, EditLeave)>& run,
                               std::span<const TypedAmount> amounts = kTypedAmounts)
{
    for (const TypedAmount& a : amounts)
        for (const EditStart start : {EditStart::F2, EditStart::FirstDigit})
            for (const EditLeave leave : {EditLeave::Enter, EditLeave::Tab, EditLeave::Click}) {
                SCOPED_TRACE(testing::Message() << a.text << (start == EditStart::F2 ? ", F2" : ", typed straight in")
                                                << leaveName(leave));
                run(a, start, leave);
            }
}

// The roads out of a stored row's corrected cell: its editor left with Enter, Tab, a click on another
// field of the window, the window's close button, that button's shortcut or the frame's close; and
// Enter on the changed line with no editor open.
enum class RowLeave { Enter, Tab, ClickElsewhere, Button, Shortcut, FrameClose, EnterWithoutEditor };

inline const char* rowLeaveName(RowLeave leave)
{
    const char* names[] = {"Enter",    "Tab",         "a click elsewhere",        "the close button",
                           "shortcut", "frame close", "Enter with no editor open"};
    return names[static_cast<int>(leave)];
}

// A window whose grid shows a stored amount line, as its test builds it.
struct StoredRowWindow {
    const char* name = "";
    std::function<void()> storeLine;  // (re)writes the stored line with its first amount
    std::function<QDialog*()> open;   // opens the window over it, shown
    QString grid;                     // the grid's object name; the window's only grid when empty
    int row = 0, column = 0;          // the stored amount's cell
    QString elsewhere;                // a field of the window the user clicks; none when empty
    QString closeButton;              // the button that closes the window
    QKeySequence shortcut;            // its shortcut; none when empty
    std::function<double()> stored;   // the line's amount as stored
    std::function<double()> total;    // the total the window shows, when it shows one
    std::function<double()> document; // the document's figure the window hands back once closed
    std::function<QStringList()> boxes;
    // For a refused figure (refuseOverStoredLine): the test's message service, whose boxes are then the
    // program's real ones, and the box that refuses it.
    msg::ScriptedMessages* messages = nullptr;
    QString refusal;
};

// A click at the middle of a control, on whatever part of it lies there (a picture button's caption).
inline void clickMiddle(QWidget* control)
{
    const QPoint centro = control->rect().center();
    QWidget* parte = control->childAt(centro);
    if (!parte)
        parte = control;
    QTest::mouseClick(parte, Qt::LeftButton, {}, parte->mapFrom(control, centro));
}

// How a figure typed over the stored amount is followed (typeThenLeave): Enter in its editor, or one real
// click on the window's close button with the editor still open.
enum class ThenBy { Enter, CloseClick };

// A figure typed over the stored amount and then Enter or the close button, real keys and clicks through the
// window from the program's running loop, under its real boxes: the line written and no box; after Enter the
// window's own Enter of its amount column (the focus on the amount without account, w.elsewhere, when it
// takes it, else on the close button); after the click, the window closed by that one click.
inline void typeThenLeave(const StoredRowWindow& w, const QString& typed, double amount, ThenBy then)
{
    SCOPED_TRACE(then == ThenBy::Enter ? "Enter in the amount's editor" : "one click on the close button");
    w.storeLine();
    QDialog* d = w.open();
    ASSERT_TRUE(d);
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    auto* grid = d->findChild<QTableView*>(w.grid, Qt::FindChildrenRecursively);
    auto* cerrar = d->findChild<QWidget*>(w.closeButton);
    auto* sinCuenta = d->findChild<QWidget*>(w.elsewhere);
    ASSERT_TRUE(grid && cerrar && sinCuenta);
    ModalBoxes cajas(*w.messages);
    fromEventLoop([&] {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(w.row, w.column));
        QCoreApplication::processEvents();
        realKey(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor && grid->viewport()->isAncestorOf(editor));
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        if (then == ThenBy::Enter)
            realKey(Qt::Key_Return);
        else
            realClick(cerrar);
        QTest::qWait(60);
    });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.stored(), amount);
    if (then == ThenBy::CloseClick) {
        EXPECT_FALSE(d->isVisible()) << "the first click closes";
        if (w.document) {
            EXPECT_EQ(w.document(), amount) << "the document's figure";
        }
        return;
    }
    QWidget* destino = sinCuenta->isEnabled() ? sinCuenta : cerrar;
    QWidget* foco = QApplication::focusWidget();
    EXPECT_TRUE(foco && (foco == destino || destino->isAncestorOf(foco)))
        << "the focus on " << (foco ? foco->objectName().toStdString() : "nothing") << ", not on "
        << destino->objectName().toStdString();
    d->reject();
}

// A refused figure typed over the stored amount and Enter, the program's real box answered with Enter,
// from the program's running loop: one box, the window alive, the stored line unchanged; mended in the
// cell's editor and Enter, it is stored, and the window closes with it.
inline void refuseOverStoredLine(const StoredRowWindow& w, const QString& typed, double amount)
{
    SCOPED_TRACE("a refused figure under a real box");
    w.storeLine();
    const double guardado = w.stored();
    QDialog* d = w.open();
    ASSERT_TRUE(d);
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    auto* grid = d->findChild<QTableView*>(w.grid, Qt::FindChildrenRecursively);
    auto* cerrar = d->findChild<QWidget*>(w.closeButton);
    ASSERT_TRUE(grid && cerrar);
    ModalBoxes cajas(*w.messages);
    const QModelIndex celda = grid->model()->index(w.row, w.column);
    const QString mostrado = celda.data().toString();
    const auto enEditor = [grid] {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && grid->viewport()->isAncestorOf(editor) ? editor : nullptr;
    };
    fromEventLoop([&] {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(w.row, w.column));
        QCoreApplication::processEvents();
        realKey(Qt::Key_F2);
        QLineEdit* editor = enEditor();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1.5"));
        realKey(Qt::Key_Return);
        QTest::qWait(60);
    });
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(cajas.texts(), QStringList{w.refusal});
    EXPECT_TRUE(cajas.allTookFocus());
    EXPECT_EQ(w.stored(), guardado) << "the stored line after the refusal";
    // The refused text kept in the closed cell (not a figure the window put there) shows the stored one.
    if (!enEditor() && celda.data(Qt::EditRole).typeId() == QMetaType::QString) {
        EXPECT_EQ(celda.data().toString(), mostrado) << "a refused text is not shown as a figure";
    }
    fromEventLoop([&] {
        // The window in front again once the box is gone.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // A row refused by its window closes the editor, the cell keeping the refused text or what the
        // window puts in its place.
        if (!enEditor()) {
            ASSERT_EQ(QApplication::focusWidget(), grid);
            ASSERT_EQ(grid->currentIndex(), grid->model()->index(w.row, w.column));
            realKey(Qt::Key_F2);
        }
        QLineEdit* editor = enEditor();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        realKey(Qt::Key_Return);
        QTest::qWait(60);
    });
    EXPECT_EQ(w.stored(), amount);
    if (w.total) {
        EXPECT_EQ(w.total(), amount) << "the window's total";
    }
    fromEventLoop([&] {
        realClick(cerrar);
        QTest::qWait(60);
    });
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(cajas.texts().size(), 1) << cajas.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.stored(), amount);
    if (w.document) {
        EXPECT_EQ(w.document(), amount) << "the document's figure";
    }
}

// The stored amount corrected to `typed` through the cell's own editor (F2) and left by every road:
// no box, and the stored line, the window's total, the document's figure and the window opened again
// all hold `amount`.
inline void correctStoredLine(const StoredRowWindow& w, const QString& typed, double amount)
{
    for (const RowLeave leave : {RowLeave::Enter, RowLeave::Tab, RowLeave::ClickElsewhere, RowLeave::Button,
                                 RowLeave::Shortcut, RowLeave::FrameClose, RowLeave::EnterWithoutEditor}) {
        if ((leave == RowLeave::ClickElsewhere && w.elsewhere.isEmpty())
            || (leave == RowLeave::Shortcut && w.shortcut.isEmpty()))
            continue;
        SCOPED_TRACE(std::string("left by ") + rowLeaveName(leave));
        w.storeLine();
        QDialog* d = w.open();
        ASSERT_TRUE(d);
        d->activateWindow();
        QCoreApplication::processEvents();
        auto* grid = d->findChild<QTableView*>(w.grid, Qt::FindChildrenRecursively);
        auto* cerrar = d->findChild<QWidget*>(w.closeButton);
        ASSERT_TRUE(grid && cerrar);
        const QStringList antes = w.boxes();
        const QModelIndex cell = grid->model()->index(w.row, w.column);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        QCoreApplication::processEvents();
        if (leave == RowLeave::EnterWithoutEditor) {
            // The line changed with no editor open, as an editor left for the row's next cell leaves it.
            ASSERT_TRUE(grid->model()->setData(cell, amount, Qt::EditRole));
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            QTest::keyClick(grid, Qt::Key_F2);
            QLineEdit* editor = openCellEditor(grid);
            ASSERT_TRUE(editor);
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            switch (leave) {
            case RowLeave::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
            case RowLeave::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
            case RowLeave::ClickElsewhere: {
                auto* campo = d->findChild<QWidget*>(w.elsewhere);
                ASSERT_TRUE(campo);
                QTest::mouseClick(campo, Qt::LeftButton);
                break;
            }
            case RowLeave::Button: clickMiddle(cerrar); break;
            case RowLeave::Shortcut: QTest::keySequence(editor, w.shortcut); break;
            case RowLeave::FrameClose: d->close(); break;
            case RowLeave::EnterWithoutEditor: break;
            }
        }
        QCoreApplication::processEvents();
        // Tab may go on to another cell of the same row, which is written once the row is left.
        const bool dejada = leave != RowLeave::Tab || grid->currentIndex().row() != w.row;
        if (dejada) {
            EXPECT_EQ(w.stored(), amount);
        }
        if (d->isVisible()) {
            if (dejada && w.total) {
                EXPECT_EQ(w.total(), amount) << "the window's total";
            }
            clickMiddle(cerrar);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(w.boxes(), antes) << "no box: " << w.boxes().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.stored(), amount);
        if (w.document) {
            EXPECT_EQ(w.document(), amount) << "the document's figure";
        }
        d = w.open();
        ASSERT_TRUE(d);
        grid = d->findChild<QTableView*>(w.grid, Qt::FindChildrenRecursively);
        EXPECT_EQ(grid->model()->index(w.row, w.column).data(Qt::EditRole).toDouble(), amount) << "opened again";
        if (w.total) {
            EXPECT_EQ(w.total(), amount) << "the total opened again";
        }
        d->close();
    }
}

// A stored line corrected and stored with Enter, the focus moved out of the grid (onto the window's
// field, when it has one), then Escape: the window closes as its closing button closes it, handing
// back what that button hands back, with no box.
inline void escapeClosesAsItsButton(const StoredRowWindow& w, const QString& typed, double amount)
{
    w.storeLine();
    QDialog* d = w.open();
    ASSERT_TRUE(d);
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    auto* grid = d->findChild<QTableView*>(w.grid, Qt::FindChildrenRecursively);
    ASSERT_TRUE(grid);
    const QStringList antes = w.boxes();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(w.row, w.column));
    QCoreApplication::processEvents();
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = openCellEditor(grid);
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.stored(), amount);
    if (!w.elsewhere.isEmpty()) {
        auto* campo = d->findChild<QWidget*>(w.elsewhere);
        ASSERT_TRUE(campo);
        QTest::mouseClick(campo, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->isVisible()) << "Escape did not close the window";
    EXPECT_EQ(w.boxes(), antes) << "no box: " << w.boxes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.stored(), amount);
    if (w.document) {
        EXPECT_EQ(w.document(), amount) << "the document's figure";
    }
}

} // namespace vt::test

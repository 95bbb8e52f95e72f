#pragma once
// The keyboard of the grids in which an amount of a document is broken down by account (account
// number, its name, amount): the purchases and the sales entry dialogs share it.

#include <functional>

class QKeyEvent;
class QTableView;
class QWidget;

namespace vt::ui {
class EditableGridModel;
}

namespace vt::books {

struct GrillaCuentas {
    QTableView* grilla = nullptr;
    vt::ui::EditableGridModel* modelo = nullptr;
    int colCuenta = 0;
    int colMonto = 0;               // the last amount column
    QWidget* cerrar = nullptr;      // the close button: Enter in the amount leads to it while shown
    QWidget* sinCuenta = nullptr;   // the amount without account, before the close button
    std::function<void()> cancelar; // drops the edit of the current line
    int colMontoDesde = -1;         // the first amount column when there are several (-1: colMonto only)
};

// A key pressed in the grid: Escape on a changed line asks and drops it; Enter in the amount goes
// on to the amount without account; a "." never starts an edit, nor Backspace on an empty cell of
// an unchanged line; the amount takes only digits, and only once the line has its account. True
// when the key is consumed.
bool teclaGrillaCuentas(const GrillaCuentas& g, const QKeyEvent& tecla);

} // namespace vt::books

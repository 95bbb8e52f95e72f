#pragma once
// The grids in which an amount of a document is broken down by account (account number, its name, amount):
// their keyboard and the pieces that the purchases and the sales composition dialogs build alike. Its rules
// are in books/store/CuentasDescuentos.h.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

class QBoxLayout;
class QKeyEvent;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;
class QWidget;
class TextNumero;

namespace vt::ui {
class EditableGridModel;
}

namespace vt::books {

// "¿Está seguro de abortar el ingreso o modificación de datos de esta fila?", the question most
// grids ask before a changed line is dropped.
const QString& preguntaAbortarFila();

struct GrillaCuentas {
    QTableView* grilla = nullptr;
    vt::ui::EditableGridModel* modelo = nullptr;
    int colCuenta = 0;
    int colMonto = 0;               // the last amount column
    QWidget* cerrar = nullptr;      // the close button: Enter in the amount leads to it while shown
    QWidget* sinCuenta = nullptr;   // the amount without account, before the close button
    std::function<void()> cancelar; // drops the edit of the current line
    int colMontoDesde = -1;         // the first amount column when there are several (-1: colMonto only)
    QString preguntaEscape;         // the grid's own Escape question; empty: preguntaAbortarFila()
};

// A key pressed in the grid: Escape on a changed line asks and drops it; Enter in the amount goes
// on to the amount without account; a "." never starts an edit, nor Backspace on an empty cell of
// an unchanged line; the amount takes only digits, and only once the line has its account. True
// when the key is consumed.
bool teclaGrillaCuentas(const GrillaCuentas& g, const QKeyEvent& tecla);

// "&Cancelar" of a composition grid: a row whose account cell begins with a number other than 0
// asks first; then `cancelar`.
void cancelarFilaComposicion(QTableView* grilla, vt::ui::EditableGridModel* modelo, int colCuenta,
                             const std::function<void()>& cancelar, const QString& pregunta = preguntaAbortarFila());

// grdMonCtas over the model: the account column drops down the accounts offered (TdbCuentas), new
// lines are allowed, and the dialog sees the grid's keys before the model does.
QTableView* crearGrillaCuentas(QWidget* dialogo, vt::ui::EditableGridModel* modelo, int colCuenta, int ancho, int alto);

// Offers the active accounts of a type, charge and origin in the account column's drop-down; the
// error text when they could not be read.
QString ofrecerCuentas(QTableView* grilla, int colCuenta, int16_t tipo, int16_t cargo, int16_t origen);

struct BotonesCuentas {
    QPushButton *eliminar = nullptr, *cerrar = nullptr, *cancelar = nullptr;
};

// "Eliminar", "&Cerrar" and "&Cancelar" right-aligned in a row under the grid (Cancelar before
// Cerrar when asked), created in the order shown so that Tab follows it. Cancelar takes the focus
// from the grid without writing the line it drops.
BotonesCuentas crearBotonesCuentas(QWidget* dialogo, QBoxLayout* raiz, vt::ui::EditableGridModel* modelo,
                                   bool cancelarAntesDeCerrar = false);

// Each button enabled and visible by its own flag.
void mostrarBotonesCuentas(const BotonesCuentas& b, bool eliminar, bool cerrar, bool cancelar);

struct CamposComposicion {
    TextNumero *sinCta = nullptr, *conCta = nullptr, *total = nullptr;
    QLabel* lblTotal = nullptr;
};

// The amount without account (typed; a bad entry is told and put back to 0), the sum of the lines
// and the total, captioned by LblDescripc(0..2). `estirar` keeps the fields at their width.
CamposComposicion crearCamposComposicion(QWidget* dialogo, QBoxLayout* raiz, const QString& textoTotal, bool estirar);

// The check of a typed cell: an amount (columns colMontoDesde..colMontoHasta) only once the line
// has its account; an account must be one offered (`valida`) and, when changed, not one of
// another line (`repetida` on its item).
std::function<QString(int, int, const QVariant&)> revisionCeldaCuenta(vt::ui::EditableGridModel* modelo, int colCuenta,
                                                                      int colMontoDesde, int colMontoHasta,
                                                                      std::function<bool(const QString&)> valida,
                                                                      std::function<bool(int32_t)> repetida,
                                                                      const QString& mensajeRepetida);

// A refused cell is told; with `volverACuenta` the grid goes back to the line's account.
// The refusals named in `exclamaciones` take the exclamation icon, the others the information one.
void avisarCeldaRehusada(QTableView* grilla, vt::ui::EditableGridModel* modelo, int colCuenta, bool volverACuenta,
                         const QStringList& exclamaciones = {});

// After a cell of a line changed: an emptied account asks for one and clears the line's name and
// amount; a typed one shows its name.
void seguirCeldaCuenta(QTableView* grilla, vt::ui::EditableGridModel* modelo, const QModelIndex& cambiada,
                       int colCuenta, int colNombre, int colMonto);

// Reads the lines again (`leer`) and stays on the current line, or the last one, at `columna`.
void releerLineas(QTableView* grilla, vt::ui::EditableGridModel* modelo, int columna,
                  const std::function<void()>& leer);

} // namespace vt::books

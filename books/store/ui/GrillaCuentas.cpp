// The grids in which an amount of a document is broken down by account (account number, its name, amount):
// their keyboard and the pieces that the purchases and the sales composition dialogs build alike. Its rules
// are in books/store/CuentasDescuentos.h.

#include "books/store/ui/GrillaCuentas.h"

#include "books/store/CuentasDescuentos.h"
#include "common/InputHelpers.h"
#include "common/ui/AmountEditor.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Builds and drives the grids that split an amount by account. A dialog creates the grid, buttons
// and amount fields here, then fills the account list with ofrecerCuentas, which needs the
// delegate that crearGrillaCuentas installed. Typing passes first through teclaGrillaCuentas; a
// finished cell is judged by the function from revisionCeldaCuenta, a refusal is shown by
// avisarCeldaRehusada, and an accepted account gets its name in seguirCeldaCuenta. The grid and
// its model are the shared state, and column numbers come from the caller because the dialogs lay
// out their columns differently.
const QString kAbortarFila = QStringLiteral("¿Está seguro de abortar el ingreso o modificación de datos de esta fila?");

} // namespace

namespace vt::books {

const QString& preguntaAbortarFila() { return kAbortarFila; }

void cancelarFilaComposicion(QTableView* grilla, vt::ui::EditableGridModel* modelo, int colCuenta,
                             const std::function<void()>& cancelar, const QString& pregunta)
{
    const QModelIndex cur = grilla->currentIndex();
    const QString cuenta =
        cur.isValid() ? modelo->index(cur.row(), colCuenta).data(Qt::EditRole).toString() : QString();
    // The question is asked only when the row has an account whose number is not zero; with an
    // empty account, or no current row, there is nothing to lose and the cancel runs at once.
    if (vt::locale::Val(cuenta.trimmed()) != 0 && MsgBox(pregunta, Buttons::YesNo, Icon::Question) == Answer::No)
        return;
    cancelar();
}

// Returns true when the key is used up here and false when the grid should still handle it. The
// order of the tests matters: Escape works even without a current cell, the rest needs one.
bool teclaGrillaCuentas(const GrillaCuentas& g, const QKeyEvent& tecla)
{
    const QModelIndex actual = g.grilla->currentIndex();
    const int fila = actual.row();
    if (tecla.key() == Qt::Key_Escape) {
        const QString& pregunta = g.preguntaEscape.isEmpty() ? kAbortarFila : g.preguntaEscape;
        // Escape is consumed in any case; the cancel runs only for a changed row and after a Yes.
        if (fila >= 0 && g.modelo->isDirty(fila) && MsgBox(pregunta, Buttons::YesNo, Icon::Question) == Answer::Yes)
            g.cancelar();
        return true;
    }
    if (!actual.isValid())
        return false;
    const bool enter = tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
    // A changed line is left to the grid, which writes it on Enter.
    if (enter && actual.column() == g.colMonto && g.cerrar->isVisible() && !g.modelo->isDirty(fila)) {
        // Enter on the amount of an unchanged row leaves the grid: to the amount without account
        // if it can be edited, else to the close button.
        if (g.sinCuenta->isEnabled())
            g.sinCuenta->setFocus();
        else
            g.cerrar->setFocus();
        return true;
    }
    const QString texto = tecla.text();
    const bool retroceso = tecla.key() == Qt::Key_Backspace;
    const bool imprimible = texto.size() == 1 && texto.at(0).isPrint();
    if (!imprimible && !retroceso)
        return false;
    if (texto == QLatin1String("."))
        return true;
    // Backspace on an empty cell of an unchanged row is swallowed, so it does not start an edit
    // that would mark the row as changed.
    if (retroceso && !g.modelo->isDirty(fila) && g.modelo->data(actual, Qt::DisplayRole).toString().isEmpty())
        return true;
    // A negative colMontoDesde means a single amount column: with -1 and colMonto 2 only column 2
    // is checked; with 2 and 4, columns 2 to 4.
    const int desde = g.colMontoDesde >= 0 ? g.colMontoDesde : g.colMonto;
    if (actual.column() >= desde && actual.column() <= g.colMonto) {
        if (g.modelo->data(g.modelo->index(fila, g.colCuenta), Qt::DisplayRole).toString().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar el Numero de Cuenta antes del Monto"), Buttons::Ok, Icon::Information);
            g.grilla->setCurrentIndex(g.modelo->index(fila, g.colCuenta));
            return true;
        }
        // SoloNumeros works on a character code and sets it to 0 when the key is refused;
        // backspace is passed as 8 because it is no printable character.
        int16_t codigo = retroceso ? 8 : static_cast<int16_t>(texto.at(0).unicode());
        SoloNumeros(codigo);
        if (codigo == 0)
            return true;
    }
    return false;
}

QTableView* crearGrillaCuentas(QWidget* dialogo, vt::ui::EditableGridModel* modelo, int colCuenta, int ancho, int alto)
{
    auto* grilla = new QTableView(dialogo);
    grilla->setObjectName(QStringLiteral("grdMonCtas"));
    modelo->attach(grilla);
    vt::ui::useAmountEditors(grilla, *modelo);
    // The account list starts empty and is filled by ofrecerCuentas. The view does not own its
    // delegates, so the dialog is given as the parent.
    grilla->setItemDelegateForColumn(colCuenta,
                                     new vt::ui::CodeListDelegate({}, QStringLiteral("TdbCuentas"), dialogo));
    grilla->setMinimumSize(ancho, alto);
    // The dialog sees the grid's keys before the grid does, which is where its eventFilter can
    // call teclaGrillaCuentas.
    grilla->installEventFilter(dialogo);
    modelo->setAllowAdd(true);
    return grilla;
}

QString ofrecerCuentas(QTableView* grilla, int colCuenta, int16_t tipo, int16_t cargo, int16_t origen)
{
    QStringList lineas;
    vt::db::Recordset rs;
    QString error;
    // If the accounts cannot be opened, `lineas` stays empty, the offered list is emptied with it,
    // and the error text is returned for the caller to show.
    if (AbrirCuentas(rs, tipo, cargo, origen, error))
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            lineas << rs.value(QStringLiteral("sNumero")).toString().trimmed() + QLatin1Char(' ')
                          + rs.value(QStringLiteral("sNombre")).toString().trimmed();
    if (auto* lista = dynamic_cast<vt::ui::CodeListDelegate*>(grilla->itemDelegateForColumn(colCuenta)))
        lista->setLines(lineas);
    return error;
}

BotonesCuentas crearBotonesCuentas(QWidget* dialogo, QBoxLayout* raiz, vt::ui::EditableGridModel* modelo,
                                   bool cancelarAntesDeCerrar)
{
    const auto boton = [dialogo](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QLatin1String(texto), dialogo);
        b->setObjectName(QLatin1String(nombre));
        return b;
    };
    BotonesCuentas b;
    b.eliminar = boton("CmdEliminar", "Eliminar");
    // Qt's default tab order follows creation, so the buttons are created in the same order in
    // which they are laid out below.
    if (cancelarAntesDeCerrar) {
        b.cancelar = boton("cmdCancelar", "&Cancelar");
        b.cerrar = boton("cmdCerrar", "&Cerrar");
    } else {
        b.cerrar = boton("cmdCerrar", "&Cerrar");
        b.cancelar = boton("cmdCancelar", "&Cancelar");
    }
    if (modelo)
        modelo->leaveRowUnwrittenFor(b.cancelar);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(b.eliminar);
    fila->addWidget(cancelarAntesDeCerrar ? b.cancelar : b.cerrar);
    fila->addWidget(cancelarAntesDeCerrar ? b.cerrar : b.cancelar);
    raiz->addLayout(fila);
    return b;
}

// Visibility and enabling go together. Hiding the close button also turns off the jump out of the
// grid on Enter, since teclaGrillaCuentas tests whether it is visible.
void mostrarBotonesCuentas(const BotonesCuentas& b, bool eliminar, bool cerrar, bool cancelar)
{
    b.eliminar->setVisible(eliminar);
    b.eliminar->setEnabled(eliminar);
    b.cerrar->setVisible(cerrar);
    b.cerrar->setEnabled(cerrar);
    b.cancelar->setVisible(cancelar);
    b.cancelar->setEnabled(cancelar);
}

CamposComposicion crearCamposComposicion(QWidget* dialogo, QBoxLayout* raiz, const QString& textoTotal, bool estirar)
{
    const auto numero = [dialogo](const char* nombre, double maximo, bool enabled) {
        auto* f = new TextNumero(dialogo);
        f->setObjectName(QLatin1String(nombre));
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMaximo(maximo);
        f->setEnabled(enabled);
        f->setMinimumWidth(160);
        return f;
    };
    CamposComposicion c;
    // Only the amount without account can be typed, up to 12 digits; the two totals are disabled
    // and hold up to 15.
    c.sinCta = numero("TnoSinCta", 999999999999.0, true);
    c.conCta = numero("TnoConCta", 999999999999999.0, false);
    c.total = numero("TnoTotalMonto", 999999999999999.0, false);
    c.lblTotal = new QLabel(textoTotal, dialogo);
    c.lblTotal->setObjectName(QStringLiteral("LblDescripc(2)"));
    auto* sinCuenta = new QLabel(QStringLiteral(" Monto Sin Cuenta Asociada "), dialogo);
    sinCuenta->setObjectName(QStringLiteral("LblDescripc(0)"));
    auto* conCuenta = new QLabel(QStringLiteral(" Total Con Cuenta Asociada "), dialogo);
    conCuenta->setObjectName(QStringLiteral("LblDescripc(1)"));
    auto* g = new QGridLayout;
    g->addWidget(sinCuenta, 0, 0);
    g->addWidget(c.sinCta, 0, 1);
    g->addWidget(conCuenta, 1, 0);
    g->addWidget(c.conCta, 1, 1);
    g->addWidget(c.lblTotal, 2, 0);
    g->addWidget(c.total, 2, 1);
    if (estirar)
        g->setColumnStretch(2, 1);
    raiz->addLayout(g);

    // The pointer is copied out because `c` is local and the connection outlives this function.
    TextNumero* sinCta = c.sinCta;
    QObject::connect(sinCta, &TextNumero::Error, dialogo, [sinCta](int32_t codigo) {
        QString mensaje;
        if (!MsgErrorTextNumero(codigo, sinCta->minimo(), sinCta->maximo(), 0, mensaje)) {
            vt::msg::beep();
            MsgBox(mensaje, Buttons::Ok, Icon::Information);
            sinCta->setText(QStringLiteral("0"));
        }
    });
    return c;
}

// The returned function gives an empty text to accept a value, or the message that refuses it. It
// keeps copies of its arguments, but the model is held by pointer and must outlive it.
std::function<QString(int, int, const QVariant&)> revisionCeldaCuenta(vt::ui::EditableGridModel* modelo, int colCuenta,
                                                                      int colMontoDesde, int colMontoHasta,
                                                                      std::function<bool(const QString&)> valida,
                                                                      std::function<bool(int32_t)> repetida,
                                                                      const QString& mensajeRepetida)
{
    return [=](int fila, int columna, const QVariant& valor) -> QString {
        if (columna >= colMontoDesde && columna <= colMontoHasta) {
            if (modelo->index(fila, colCuenta).data(Qt::EditRole).toString().trimmed().isEmpty())
                return QStringLiteral("Debe ingresar el Numero de Cuenta antes del Monto");
            return {};
        }
        if (columna != colCuenta)
            return {};
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return {}; // taken, and told when the line is written: it cannot be
        if (!valida(texto))
            return QStringLiteral("La Cuenta Ingresada no existe.");
        const QString anterior = modelo->index(fila, colCuenta).data(Qt::EditRole).toString().trimmed();
        // The repeat check runs only for a changed account. Retyping the row's own number, "1101"
        // over "1101", must not be refused because that line is already stored.
        if (texto != anterior && repetida(NumItemCuenta(texto)))
            return mensajeRepetida;
        return {};
    };
}

// The icon is picked by comparing the whole message, so `exclamaciones` must hold the texts
// exactly as the check returns them.
void avisarCeldaRehusada(QTableView* grilla, vt::ui::EditableGridModel* modelo, int colCuenta, bool volverACuenta,
                         const QStringList& exclamaciones)
{
    QObject::connect(
        modelo, &vt::ui::EditableGridModel::cellRefused, grilla, [=](int fila, int, const QString& mensaje) {
            MsgBox(mensaje, Buttons::Ok, exclamaciones.contains(mensaje) ? Icon::Exclamation : Icon::Information);
            if (volverACuenta && fila >= 0)
                grilla->setCurrentIndex(modelo->index(fila, colCuenta));
        });
}

void seguirCeldaCuenta(QTableView* grilla, vt::ui::EditableGridModel* modelo, const QModelIndex& cambiada,
                       int colCuenta, int colNombre, int colMonto)
{
    const int fila = cambiada.row();
    // Changes in other columns stop here, so the name and amount written below do not start this
    // again. A row past the stored ones, such as the one for adding, is ignored too.
    if (cambiada.column() != colCuenta || fila >= static_cast<int>(modelo->rows().size()))
        return;
    const QString cuenta = cambiada.data(Qt::EditRole).toString().trimmed();
    if (cuenta.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar número de cuenta."), Buttons::Ok, Icon::Information);
        // Without an account the row may not keep an amount or a name, so both are cleared before
        // the cursor returns to the account.
        modelo->setCell(fila, colMonto, 0.0);
        modelo->setCell(fila, colNombre, QString());
        grilla->setCurrentIndex(modelo->index(fila, colCuenta));
        return;
    }
    const QString esperado = NombreCuenta(NumItemCuenta(cuenta));
    if (modelo->index(fila, colNombre).data(Qt::EditRole).toString() != esperado)
        modelo->setCell(fila, colNombre, esperado);
}

void releerLineas(QTableView* grilla, vt::ui::EditableGridModel* modelo, int columna, const std::function<void()>& leer)
{
    // The row is noted before reading, which may move the current cell.
    const int fila = grilla->currentIndex().row();
    leer();
    if (fila >= 0)
        grilla->setCurrentIndex(modelo->index(std::min(fila, modelo->rowCount() - 1), columna));
}

} // namespace vt::books

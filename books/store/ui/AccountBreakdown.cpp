// A one-amount breakdown by credit account of a book row: a grid of account rows, each written as soon as
// it is accepted, and the amount without account, written when the window closes. Its rules are in
// books/store/CuentasDescuentos.h.

#include "books/store/ui/AccountBreakdown.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/ui/GrillaCuentas.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/TypedAmount.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::books {

namespace {

// These positions follow the order of the columns given to the grid model in the constructor;
// change both together.
constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColMonto = 2;
constexpr double kMaxMonto = 999999999999.0;

} // namespace

// Returns the message of the first rule broken, or an empty string when the amount is good. monto
// is left untouched when the cell holds no number; otherwise it receives the rounded amount, even
// if that is then refused.
QString revisarMontoFila(const QVariant& celda, double& monto)
{
    // A blank cell is no number either.
    const std::optional<double> v = vt::typedAmount(celda);
    if (!v)
        return QString::fromUtf8("El Monto debe ser Numérico.");
    // Rounding comes before the tests, so 0.4 becomes 0 and is refused as zero.
    monto = Redondear(*v, 0);
    if (monto > kMaxMonto)
        return QString::fromUtf8("El monto máximo de ingreso es : ")
               + vt::locale::Format(kMaxMonto, QStringLiteral("#,##0;(#,##0)"));
    if (monto < 0)
        return QStringLiteral("El Monto debe ser Positivo.");
    if (monto == 0)
        return QStringLiteral("El Monto debe ser distinto de cero.");
    return {};
}

// Builds the controls and their connections but reads no stored amounts; Cargar() does that and
// must run before the window is used.
AccountBreakdown::AccountBreakdown(const QString& objectName, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    auto* root = new QVBoxLayout(this);
    modelo = new vt::ui::EditableGridModel(
        {{QString::fromUtf8("Nº Cuenta"), QStringLiteral("cuenta"), vt::ui::CellFormat::Text, 0, 130, true},
         {QString::fromUtf8("Descripción"), QStringLiteral("nombre"), vt::ui::CellFormat::Text, 0, 260, false},
         {QStringLiteral("Monto"), QStringLiteral("ndTotalMonto"), vt::ui::CellFormat::Amount, 0, 140, true}},
        this);
    grdMonCtas = crearGrillaCuentas(this, modelo, kColCuenta, 580, 200);
    root->addWidget(grdMonCtas);

    const CamposComposicion campos = crearCamposComposicion(this, root, QStringLiteral("Total Monto : "), true);
    TnoSinCta = campos.sinCta;
    TnoConCta = campos.conCta;
    TnoTotalMonto = campos.total;
    lblTotal = campos.lblTotal;

    const BotonesCuentas botones = crearBotonesCuentas(this, root, modelo);
    CmdEliminar = botones.eliminar;
    cmdCerrar = botones.cerrar;
    cmdCancelar = botones.cancelar;

    connect(CmdEliminar, &QPushButton::clicked, this, &AccountBreakdown::CmdEliminar_Click);
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { close(); });
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCerrar, cmdCancelar});
    connect(cmdCancelar, &QPushButton::clicked, this,
            [this] { cancelarFilaComposicion(grdMonCtas, modelo, kColCuenta, [this] { CancelarCmd(); }); });
    connect(TnoSinCta, &TextNumero::editingFinished, this, &AccountBreakdown::CalcularTotales);
    // Any changed cell puts the window in its editing state, where only Cancel is offered, until
    // the row is accepted or dropped.
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this] { HabilitarBotones(false, false, true); });

    // A typed account must be an active credit account of this origin, not already broken down here.
    modelo->checkCell = revisionCeldaCuenta(
        modelo, kColCuenta, kColMonto, kColMonto,
        [this](const QString& cuenta) { return ExisteCuentaTipo(cuenta, 2, 0, origenCuentas()); },
        [this](int32_t cuenta) { return existeCuenta(cuenta); },
        QStringLiteral("La Cuenta ya se encuentra ingresada."));
    avisarCeldaRehusada(grdMonCtas, modelo, kColCuenta, true);
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        seguirCeldaCuenta(grdMonCtas, modelo, a, kColCuenta, kColNombre, kColMonto);
    });
    // The row is stored at this moment, not when the window closes; a false answer tells the grid
    // that the row was not accepted.
    connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int fila, bool& aceptada) { aceptada = escribirFila(fila); });
}

// Keys pressed in the grid go first to the handler shared by the account grids; those it takes
// stop here.
bool AccountBreakdown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdMonCtas && event->type() == QEvent::KeyPress
        && teclaGrillaCuentas(
            {grdMonCtas, modelo, kColCuenta, kColMonto, cmdCerrar, TnoSinCta, [this] { CancelarCmd(); }},
            *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The amount without account is set before the totals, which add it. The buttons come last, so
// that the window ends in its resting state whatever the filling signalled.
void AccountBreakdown::Cargar()
{
    TnoSinCta->setValue(leerSinCuenta());
    cargarFilas();
    ofrecerCuentas(grdMonCtas, kColCuenta, 2, 0, origenCuentas());
    CalcularTotales();
    HabilitarBotones(true, true, false);
}

void AccountBreakdown::cargarFilas()
{
    std::vector<vt::ui::EditableGridModel::Row> filas;
    // The account's item number is kept as the row key, by which escribirFila later sees that a
    // stored row was moved to another account.
    for (const Linea& l : leerLineas())
        filas.push_back({l.cuenta, {NumeroCuenta(l.cuenta), NombreCuenta(l.cuenta), l.monto}});
    modelo->setRows(std::move(filas));
}

double AccountBreakdown::total() const { return TnoTotalMonto->value(); }

// The amount without account is open only when Close is, so it cannot be changed while a row is
// half edited.
void AccountBreakdown::HabilitarBotones(bool eliminar, bool cerrar, bool cancelar)
{
    mostrarBotonesCuentas({CmdEliminar, cmdCerrar, cmdCancelar}, eliminar, cerrar, cancelar);
    TnoSinCta->setEnabled(cerrar);
}

// Must run again after each change to a line or to the amount without account, as total() only
// returns the figure left here: 1000 without account and 2500 with give 3500.
void AccountBreakdown::CalcularTotales()
{
    TnoConCta->setValue(sumarConCuenta());
    TnoTotalMonto->setValue(TnoSinCta->value() + TnoConCta->value());
}

// Checks the row, stores it in one transaction and only then updates its key and the buttons. On
// false the row stays in the grid for correction.
bool AccountBreakdown::escribirFila(int fila)
{
    const auto& row = modelo->rows()[static_cast<size_t>(fila)];
    const QString cuenta = row.values[kColCuenta].toString().trimmed();
    // An account without a description counts as incomplete too. The amount is put back to 0,
    // which revisarMontoFila refuses, so it has to be typed again once the account is right.
    if (cuenta.isEmpty() || row.values[kColNombre].toString().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Se debe completar ingreso de cuenta asociada."), Buttons::Ok, Icon::Information);
        modelo->setCell(fila, kColMonto, 0.0);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColCuenta));
        grdMonCtas->setFocus();
        return false;
    }
    double v = 0;
    const QString mensaje = revisarMontoFila(row.values[kColMonto], v);
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        modelo->setCell(fila, kColMonto, 0.0);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColMonto));
        grdMonCtas->setFocus();
        return false;
    }
    const int32_t item = NumItemCuenta(cuenta);
    // A row moved to another account gives up its former line: both writes stand or fall together.
    vt::db::Error err;
    vt::db::Transaction tx(booksDatabase(), err);
    // Emptied first, so that a text found after a failure belongs to this write.
    gMensaje.clear();
    bool ok = err.ok();
    // A row stored under item 12 and changed to item 15 writes 0 for 12, then its amount for 15. A
    // new row has a null key and skips this step.
    if (ok && !row.key.isNull() && row.key.toInt() != item)
        ok = grabarLinea(row.key.toInt(), 0);
    if (ok)
        ok = grabarLinea(item, v);
    if (ok)
        ok = tx.commit(err);
    // Returning without a commit lets the transaction roll back as it goes out of scope, so the
    // former account keeps its line. A database error is shown in preference to gMensaje.
    if (!ok) {
        const QString texto = !err.ok() ? dbErrorText(err.number, err.text) : gMensaje;
        if (!texto.isEmpty())
            MsgBox(texto, Buttons::Ok, Icon::Critical);
        return false;
    }
    // Set only after the commit: the key must name the line really stored, or the next change of
    // account would clear the wrong one.
    modelo->setKey(fila, item);
    modelo->setCell(fila, kColMonto, v);
    // Comes after the cell is set, because a data change in the model switches the buttons to the
    // editing state.
    HabilitarBotones(true, true, false);
    CalcularTotales();
    return true;
}

// Drops what was typed by reading the lines again; rows accepted earlier are already stored and
// stay.
void AccountBreakdown::CancelarCmd()
{
    HabilitarBotones(true, true, false);
    releerLineas(grdMonCtas, modelo, kColMonto, [this] { cargarFilas(); });
}

void AccountBreakdown::CmdEliminar_Click()
{
    const int fila = grdMonCtas->currentIndex().row();
    // The index is tested before it is used on rows(), and the question comes last, so it is asked
    // only for a row that can be deleted.
    if (fila >= 0 && !modelo->isNewRow(fila)
        && !modelo->rows()[static_cast<size_t>(fila)].values[kColCuenta].toString().trimmed().isEmpty()
        && MsgBox(QStringLiteral("¿Desea borrar registro?"), Buttons::YesNo, Icon::Question) == Answer::Yes) {
        const QVariant clave = modelo->rows()[static_cast<size_t>(fila)].key;
        gMensaje.clear();
        // A row with a null key was never stored and only leaves the grid. A stored one leaves it
        // only after its line was written as 0, so a failure keeps it visible.
        if (!clave.isNull() && !grabarLinea(clave.toInt(), 0)) {
            if (!gMensaje.isEmpty())
                MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        } else {
            modelo->removeRow(fila);
        }
    }
    CalcularTotales();
    grdMonCtas->setFocus();
}

// Item -1 stands for the amount without account. alCerrar() runs only once that amount is stored
// and the totals are recalculated.
bool AccountBreakdown::GrabarSinCuenta()
{
    gMensaje.clear();
    if (!grabarLinea(-1, TnoSinCta->value())) {
        // The amount is not in the book: say so and stay, rather than hand back a total not stored.
        if (!gMensaje.isEmpty())
            MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    }
    CalcularTotales();
    alCerrar();
    return true;
}

void AccountBreakdown::closeEvent(QCloseEvent* event)
{
    if (!cerrando_) {
        // A row still being edited is written first, as leaving it would.
        const int fila = grdMonCtas->currentIndex().row();
        // acceptRow leads to escribirFila through the rowAccepted signal. The row goes first so
        // that the totals computed by GrabarSinCuenta follow its write, and a refused row stops
        // the amount without account from being written at all.
        if ((fila >= 0 && !modelo->acceptRow(fila)) || !GrabarSinCuenta()) {
            event->ignore();
            return;
        }
        // Set only after both writes succeed: a refused close tries them again next time, while a
        // further close event after a good one writes nothing twice.
        cerrando_ = true;
    }
    QDialog::closeEvent(event);
}

} // namespace vt::books

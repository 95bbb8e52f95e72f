// LibVtaDetExpCtas: an export document's amount broken down by credit account, each account row with its
// foreign amount and its pesos (VentasFacExpDetalle), plus the amounts without account, the currency name
// and the rate. Its rules are in books/sales/VentasExp.h.

#include "books/sales/ui/LibVtaDetExpCtas.h"

#include "books/sales/ReceiptExportRules.h"
#include "books/sales/VentasExp.h"
#include "books/sales/ui/internal/EntryHelpers.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/ui/AccountBreakdown.h"
#include "books/store/ui/GrillaCuentas.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/TypedAmount.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Edits one stored export document's lines in a grid and keeps three pairs of totals under it:
// amounts without account, stored amounts with account, and their sum. A typed cell goes through
// checkCell, then celdaCambiada, which derives or caps the pesos at the current rate; when the row
// is accepted, escribirFila stores it and CalcularTotales sums again from the database. The flag
// ajustando_ separates cells the code sets from cells the user types. The caller fills the public
// document, currency and rate members before CargarDatos, and reads the results after closeEvent
// has stored the amounts without account.
constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColMonExt = 2;
constexpr int kColPesos = 3;

// Blank or unreadable content counts as 0, so the arithmetic on cells needs no separate check for
// missing values.
double numeroCelda(const QVariant& v) { return vt::typedAmount(v).value_or(0); }

} // namespace

LibVtaDetExpCtas::LibVtaDetExpCtas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetExpCtas"));
    setWindowTitle(QStringLiteral("Detalle Monto : "));
    auto* raiz = new QVBoxLayout(this);
    auto* moneda = new QHBoxLayout;
    tglNomMon = new TextGeneral(this);
    tglNomMon->setObjectName(QStringLiteral("tglNomMon"));
    tglNomMon->setMaxLength(12);
    tnoTipoCambio = new TextNumero(this);
    tnoTipoCambio->setObjectName(QStringLiteral("tnoTipoCambio"));
    tnoTipoCambio->setDecimales(6);
    tnoTipoCambio->setMinimo(0);
    tnoTipoCambio->setMaximo(9999.999999);
    moneda->addWidget(new QLabel(QStringLiteral(" Moneda : "), this));
    moneda->addWidget(tglNomMon);
    moneda->addWidget(new QLabel(QStringLiteral(" Tipo Cambio : "), this));
    moneda->addWidget(tnoTipoCambio);
    moneda->addStretch();
    raiz->addLayout(moneda);

    modelo = new vt::ui::EditableGridModel(
        {{QString::fromUtf8("Nº Cuenta"), QStringLiteral("cuenta"), vt::ui::CellFormat::Text, 0, 110, true},
         {QString::fromUtf8("Descripción"), QStringLiteral("nombre"), vt::ui::CellFormat::Text, 0, 240, false},
         {QStringLiteral("Monto Mon.Ext."), QStringLiteral("ndMontoMonExt"), vt::ui::CellFormat::Number, 4, 150, true},
         {QStringLiteral("Monto Pesos ($)"), QStringLiteral("ndMontoPesos"), vt::ui::CellFormat::Amount, 0, 150, true}},
        this);
    grdMonCtas = vt::books::crearGrillaCuentas(this, modelo, kColCuenta, 690, 200);
    raiz->addWidget(grdMonCtas);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Mon.Ext."), this), 0, 1, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("Pesos ($)"), this), 0, 2, Qt::AlignCenter);
    // The three arrays run in parallel: index f picks the caption, the object name and the pair of
    // fields of one row of totals, so a new row must be added to all of them in the same position.
    const char* filas[] = {" Montos Sin Cuenta Asociada ", " Totales Con Cuenta Asociada ", "Totales : "};
    const char* nombres[] = {"TnoSinCta", "TnoConCta", "TnoTotalMonto"};
    std::array<TextNumero*, 2>* pares[] = {&TnoSinCta, &TnoConCta, &TnoTotalMonto};
    for (int f = 0; f < 3; ++f) {
        g->addWidget(new QLabel(QLatin1String(filas[f]), this), f + 1, 0);
        for (int i = 0; i < 2; ++i) {
            auto* n = new TextNumero(this);
            n->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(nombres[f])).arg(i));
            // Index 0 is the foreign currency, with 4 decimals, and index 1 the pesos, with none;
            // every pair of totals in this class follows that order.
            n->setDecimales(i == 0 ? 4 : 0);
            n->setMinimo(0);
            n->setMaximo(f == 0 ? 999999999999.0 : 999999999999999.0);
            // Only the amounts without account can be typed. The other two rows are results that
            // CalcularTotales writes.
            n->setEnabled(f == 0);
            n->setMinimumWidth(160);
            (*pares[f])[static_cast<size_t>(i)] = n;
            g->addWidget(n, f + 1, i + 1);
        }
    }
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);

    const vt::books::BotonesCuentas botones = vt::books::crearBotonesCuentas(this, raiz, modelo);
    CmdEliminar = botones.eliminar;
    cmdCerrar = botones.cerrar;
    cmdCancelar = botones.cancelar;

    connect(CmdEliminar, &QPushButton::clicked, this, &LibVtaDetExpCtas::CmdEliminar_Click);
    connect(cmdCerrar, &QPushButton::clicked, this, &LibVtaDetExpCtas::cmdCerrar_Click);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCerrar, cmdCancelar});
    connect(cmdCancelar, &QPushButton::clicked, this,
            [this] { vt::books::cancelarFilaComposicion(grdMonCtas, modelo, kColCuenta, [this] { CancelarCmd(); }); });
    for (TextNumero* f : TnoSinCta) {
        connect(f, &TextNumero::editingFinished, this, &LibVtaDetExpCtas::CalcularTotales);
        vt::books::sales::atenderErrorNumero(f, true);
    }
    vt::books::sales::atenderErrorNumero(tnoTipoCambio, true);
    connect(tnoTipoCambio, &TextNumero::editingFinished, this, &LibVtaDetExpCtas::tnoTipoCambio_LostFocus);

    // The duplicate check reads NumItemFacExp when a cell is checked, not when the window is
    // built, so the document may be set after construction but must be set before the user edits.
    modelo->checkCell = vt::books::revisionCeldaCuenta(
        modelo, kColCuenta, kColMonExt, kColPesos,
        [](const QString& cuenta) { return ExisteCuentaTipo(cuenta, 2, 0, 2); },
        [this](int32_t cuenta) { return ExisteCtaDetVtaExp(NumItemFacExp, cuenta); },
        QStringLiteral("La Cuenta de Abono ya se encuentra ingresada."));
    vt::books::avisarCeldaRehusada(grdMonCtas, modelo, kColCuenta, true);
    // Changes made through fijar are skipped, otherwise each correction would come back here as if
    // typed. The row bound matters because celdaCambiada indexes rows() directly with this row.
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        if (!ajustando_ && a.row() < static_cast<int>(modelo->rows().size()))
            celdaCambiada(a.row(), a.column());
    });
    // The result of escribirFila travels back through the reference, so a row that was refused or
    // could not be stored is reported to the model as not accepted.
    connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int fila, bool& aceptada) { aceptada = escribirFila(fila); });
}

// Sets a cell without waking celdaCambiada. The flag is put back to false rather than to its
// former value, so calls cannot be nested inside a longer stretch that needs the flag to stay
// raised.
void LibVtaDetExpCtas::fijar(int fila, int columna, const QVariant& valor)
{
    ajustando_ = true;
    modelo->setCell(fila, columna, valor);
    ajustando_ = false;
}

// Reacts to a cell the user has just changed. Nothing is stored here: the row stays pending, with
// only the cancel state enabled, until escribirFila accepts it or CancelarCmd rereads the stored
// lines.
void LibVtaDetExpCtas::celdaCambiada(int fila, int columna)
{
    HabilitarBotones(false, false, true);
    const auto& valores = modelo->rows()[static_cast<size_t>(fila)].values;
    // Amounts mean nothing without an account, so they and the name are cleared and the cursor
    // goes back to the account cell, whichever column was edited.
    if (valores[kColCuenta].toString().trimmed().isEmpty()) {
        MsgBox(QString::fromUtf8("Debe ingresar número de cuenta."), Buttons::Ok, Icon::Information);
        fijar(fila, kColMonExt, 0.0);
        fijar(fila, kColPesos, 0.0);
        fijar(fila, kColNombre, QString());
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColCuenta));
        return;
    }
    const double tasa = tnoTipoCambio->value();
    switch (columna) {
    case kColCuenta:
        fijar(fila, kColNombre, NombreCuenta(NumItemCuenta(valores[kColCuenta].toString().trimmed())));
        break;
    case kColMonExt: {
        const double monExt = numeroCelda(valores[kColMonExt]);
        fijar(fila, kColMonExt, monExt);
        // With a rate of 900 and 12.5 in foreign currency the pesos become 11250. Without a rate
        // the pesos are left as they were, and the user is asked for the rate only on typing
        // pesos.
        if (tasa > 0)
            fijar(fila, kColPesos, Redondear(tasa * monExt, 0));
        break;
    }
    case kColPesos: {
        const double monExt = numeroCelda(valores[kColMonExt]);
        const double pesos = numeroCelda(valores[kColPesos]);
        fijar(fila, kColMonExt, monExt);
        fijar(fila, kColPesos, pesos);
        if (tasa > 0) {
            // The pesos may be lower than the converted amount but not higher. At a rate of 900
            // and 100 in foreign currency the ceiling is 90000: 85000 stays, 95000 is brought down
            // to 90000. With no foreign amount yet the ceiling is 0, so any positive pesos go back
            // to 0.
            const double tope = Redondear(tasa * monExt, 0);
            if (pesos > tope) {
                MsgBox(QStringLiteral("El monto en Pesos no puede superar : ")
                           + vt::locale::Format(tope, QStringLiteral("#,##0;(#,##0)"))
                           + QString::fromUtf8(". Se ajustará valor ingresado."),
                       Buttons::Ok, Icon::Information);
                fijar(fila, kColPesos, tope);
            }
        } else {
            MsgBox(QStringLiteral("Debe ingresar el tipo de cambio antes de ingresar monto en pesos."), Buttons::Ok,
                   Icon::Information);
            fijar(fila, kColPesos, 0.0);
            tnoTipoCambio->setFocus();
        }
        break;
    }
    default: break;
    }
}

bool LibVtaDetExpCtas::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, since only a key press may be treated as a
    // QKeyEvent. A key the grid helper has handled goes no further; the rest follow the normal
    // dialog path.
    if (watched == grdMonCtas && event->type() == QEvent::KeyPress
        && vt::books::teclaGrillaCuentas(
            {grdMonCtas, modelo, kColCuenta, kColPesos, cmdCerrar, TnoSinCta[0], [this] { CancelarCmd(); }},
            *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Fills the window from the exchange members and the stored lines, so NumItemFacExp,
// NombreMonedaExp and TipoCambioExp must be set first.
void LibVtaDetExpCtas::CargarDatos()
{
    tglNomMon->setText(NombreMonedaExp);
    tnoTipoCambio->setValue(TipoCambioExp);
    // Zeroed before the query, so a document that has no line without account shows 0 instead of
    // what the fields held before.
    TnoSinCta[0]->setValue(0);
    TnoSinCta[1]->setValue(0);
    vt::db::Recordset rs;
    // The -1 selects the line without account, the same account number closeEvent writes it under;
    // cargarFilas passes 1 to get the account rows.
    if (AbrirDetVtaExp(NumItemFacExp, -1, rs) && rs.isOpen() && !rs.eof()) {
        TnoSinCta[0]->setValue(numeroCelda(rs.value(QStringLiteral("ndMontoMonExt"))));
        TnoSinCta[1]->setValue(numeroCelda(rs.value(QStringLiteral("ndMontoPesos"))));
    }
    // Lets go of this recordset before cargarFilas opens its own on the same detail lines.
    rs = vt::db::Recordset();
    cargarFilas();
    vt::books::ofrecerCuentas(grdMonCtas, kColCuenta, 2, 0, 2);
    CalcularTotales();
    HabilitarBotones(true, true, false);
}

void LibVtaDetExpCtas::cargarFilas()
{
    std::vector<vt::ui::EditableGridModel::Row> filas;
    vt::db::Recordset rs;
    if (AbrirDetVtaExp(NumItemFacExp, 1, rs))
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const int32_t cta = rs.value(QStringLiteral("nlNumItemCta")).toInt();
            // The row key is the account's internal item number, not the account number on screen.
            // escribirFila compares it with the typed account to notice that a stored row has
            // moved to another one.
            filas.push_back(
                {cta,
                 {NumeroCuenta(cta), NombreCuenta(cta), rs.value(QStringLiteral("ndMontoMonExt")).toDouble(),
                  rs.value(QStringLiteral("ndMontoPesos")).toDouble()}});
        }
    modelo->setRows(std::move(filas));
}

void LibVtaDetExpCtas::HabilitarBotones(bool eliminar, bool cerrar, bool cancelar)
{
    vt::books::mostrarBotonesCuentas({CmdEliminar, cmdCerrar, cmdCancelar}, eliminar, cerrar, cancelar);
    // The amounts without account follow the close button: while a grid row is pending they are
    // locked, so the totals are not altered in the middle of a row edit.
    TnoSinCta[0]->setEnabled(cerrar);
    TnoSinCta[1]->setEnabled(cerrar);
}

void LibVtaDetExpCtas::CalcularTotales()
{
    double monExt = 0, pesos = 0;
    // The sum comes from the stored lines, not from the grid, so a row still being edited does not
    // count until escribirFila has written it.
    SumarMontoDetVtaExp(NumItemFacExp, 1, monExt, pesos);
    TnoConCta[0]->setValue(monExt);
    TnoConCta[1]->setValue(pesos);
    // The pair without account is checked against the rate on every recalculation, and the fields
    // take back whatever pair the check returns, so the grand total is built on the adjusted
    // amounts, not on the typed ones.
    const auto sin =
        vt::books::sales::ajustarSinCuentaExp(TnoSinCta[0]->value(), TnoSinCta[1]->value(), tnoTipoCambio->value());
    if (!sin.mensaje.isEmpty())
        MsgBox(sin.mensaje, Buttons::Ok, Icon::Information);
    TnoSinCta[0]->setValue(sin.monExt);
    TnoSinCta[1]->setValue(sin.pesos);
    TnoTotalMonto[0]->setValue(sin.monExt + monExt);
    TnoTotalMonto[1]->setValue(sin.pesos + pesos);
}

// Checks and stores one row, returning false to keep it pending. The order is account, amounts,
// database; the key, buttons and totals change only after the commit, so a failed write leaves the
// row in its edit state.
bool LibVtaDetExpCtas::escribirFila(int fila)
{
    const auto& row = modelo->rows()[static_cast<size_t>(fila)];
    const QString cuenta = row.values[kColCuenta].toString().trimmed();
    // The name is filled by celdaCambiada from the account, so an empty name means the account was
    // not resolved and there is nothing valid to store under.
    if (cuenta.isEmpty() || row.values[kColNombre].toString().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Se debe completar ingreso de cuenta asociada."), Buttons::Ok, Icon::Information);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColCuenta));
        grdMonCtas->setFocus();
        return false;
    }
    // revisarMontosFilaExp sets pesos, and that value, not the cell's, is what gets stored. It is
    // written back to the grid after the commit so that both agree.
    double pesos = 0;
    int limpiar = 0;
    const QString mensaje =
        vt::books::sales::revisarMontosFilaExp(row.values[kColMonExt], row.values[kColPesos], pesos, limpiar);
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        // limpiar tells which amount was at fault: 0 clears the foreign one, anything else the
        // pesos.
        const int columna = limpiar == 0 ? kColMonExt : kColPesos;
        fijar(fila, columna, 0.0);
        grdMonCtas->setCurrentIndex(modelo->index(fila, columna));
        grdMonCtas->setFocus();
        return false;
    }
    const int32_t item = NumItemCuenta(cuenta);
    const double monExt = numeroCelda(row.values[kColMonExt]);
    // A row moved to another account gives up its former line: both writes stand or fall together.
    vt::db::Error err;
    vt::db::Transaction tx(vt::books::booksDatabase(), err);
    gMensaje.clear();
    bool ok = err.ok();
    // Writing zero amounts is how a line is given up, here and in CmdEliminar_Click. A row stored
    // under item 12 and retyped to item 15 writes zeros to 12, then the amounts to 15. A new row
    // has a null key and skips this step.
    if (ok && !row.key.isNull() && row.key.toInt() != item)
        ok = gBARegVtaExp_UpdateDetalle(RegVtaExpDetalle{NumItemFacExp, row.key.toInt(), 0, 0});
    if (ok)
        ok = gBARegVtaExp_UpdateDetalle(RegVtaExpDetalle{NumItemFacExp, item, monExt, pesos});
    if (ok)
        ok = tx.commit(err);
    if (!ok) {
        if (!err.ok())
            MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    modelo->setKey(fila, item);
    fijar(fila, kColPesos, pesos);
    HabilitarBotones(true, true, false);
    CalcularTotales();
    return true;
}

void LibVtaDetExpCtas::tnoTipoCambio_LostFocus()
{
    const double tasa = tnoTipoCambio->value();
    // Leaves before TipoCambioExp is touched, so the last valid rate stays as the reference for
    // the next comparison.
    if (tasa <= 0) {
        MsgBox(QStringLiteral("El Tipo de Cambio debe ser mayor que 0."), Buttons::Ok, Icon::Information);
        tnoTipoCambio->setFocus();
        return;
    }
    // Nothing is recalculated when the rate is unchanged or there is no money yet, so merely
    // passing through the field keeps pesos the user lowered by hand.
    if (tasa != TipoCambioExp && (TnoTotalMonto[0]->value() > 0 || TnoTotalMonto[1]->value() > 0)) {
        MsgBox(QString::fromUtf8("Al modificar el tipo de cambio se recalcularán los montos en pesos ingresados."),
               Buttons::Ok, Icon::Information);
        // The stored lines are converted first and the grid reloaded from them. The pair without
        // account lives only in its fields until closing, so it is converted separately: 100 at a
        // new rate of 950 gives 95000, and pesos with no foreign amount become 0.
        RecalcularPesosDetVtaExp(NumItemFacExp, tasa);
        cargarFilas();
        TnoSinCta[1]->setValue(TnoSinCta[0]->value() > 0 ? Redondear(TnoSinCta[0]->value() * tasa, 0) : 0);
    }
    TipoCambioExp = tasa;
    CalcularTotales();
}

void LibVtaDetExpCtas::CancelarCmd()
{
    HabilitarBotones(true, true, false);
    vt::books::releerLineas(grdMonCtas, modelo, kColPesos, [this] { cargarFilas(); });
}

void LibVtaDetExpCtas::CmdEliminar_Click()
{
    const int fila = grdMonCtas->currentIndex().row();
    if (fila >= 0 && !modelo->isNewRow(fila)
        && !modelo->rows()[static_cast<size_t>(fila)].values[kColCuenta].toString().trimmed().isEmpty()
        && MsgBox(QStringLiteral("¿Desea borrar registro?"), Buttons::YesNo, Icon::Question) == Answer::Yes) {
        const QVariant clave = modelo->rows()[static_cast<size_t>(fila)].key;
        // A null key means the row was never stored, so it is only taken out of the grid. For a
        // stored row the grid follows the database: if the write is refused, the row stays.
        if (clave.isNull() || gBARegVtaExp_UpdateDetalle(RegVtaExpDetalle{NumItemFacExp, clave.toInt(), 0, 0}))
            modelo->removeRow(fila);
    }
    CalcularTotales();
    grdMonCtas->setFocus();
}

void LibVtaDetExpCtas::cmdCerrar_Click()
{
    // Invoices and debit notes must leave with pesos, a currency name and a rate; a credit note
    // may close without them. The first missing item stops the closing and receives the focus.
    if (mdTipoDoc == 0 || mdTipoDoc == 1) {
        const auto rehusar = [](const QString& mensaje, QWidget* foco) {
            MsgBox(mensaje, Buttons::Ok, Icon::Information);
            foco->setFocus();
        };
        if (TnoTotalMonto[1]->value() == 0)
            return rehusar(QStringLiteral("El total de monto en pesos debe ser distinto de cero."), TnoSinCta[0]);
        if (tglNomMon->text().trimmed().isEmpty())
            return rehusar(QStringLiteral("Debe registrar el nombre de moneda utilizada."), tglNomMon);
        if (tnoTipoCambio->value() == 0)
            return rehusar(QStringLiteral("El tipo de cambio debe ser distinto de cero."), tnoTipoCambio);
    }
    // Goes through closeEvent, where the pending row and the amounts without account are stored.
    close();
}

void LibVtaDetExpCtas::closeEvent(QCloseEvent* event)
{
    // Once the results are handed over, a further close event passes straight through and writes
    // nothing again.
    if (!cerrando_) {
        const int fila = grdMonCtas->currentIndex().row();
        // Accepting the current row runs escribirFila; if it refuses, the window stays open
        // instead of dropping what was typed.
        if (fila >= 0 && !modelo->acceptRow(fila)) {
            event->ignore();
            return;
        }
        gMensaje.clear();
        // The amounts without account not in the book: stay rather than hand back a total not stored.
        if (!gBARegVtaExp_UpdateDetalle(
                RegVtaExpDetalle{NumItemFacExp, -1, TnoSinCta[0]->value(), TnoSinCta[1]->value()})) {
            event->ignore();
            return;
        }
        CalcularTotales();
        NombreMonedaExp = tglNomMon->text();
        TipoCambioExp = tnoTipoCambio->value();
        // The totals are handed back only after the write succeeded, and after a recalculation
        // that includes the row accepted just above.
        TotMonExtExp = TnoTotalMonto[0]->value();
        TotPesosExp = TnoTotalMonto[1]->value();
        cerrando_ = true;
    }
    QDialog::closeEvent(event);
}

// LibComMonCtas: one net or exempt amount of a purchase document spread over accounts. Its rules are in
// books/purchases/DetalleCompra.h.

#include "books/purchases/ui/LibComMonCtas.h"

#include "books/purchases/ComprasStore.h"
#include "books/purchases/DetalleCompra.h"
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
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using vt::books::purchases::Lines;
using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// These positions follow the order of the columns given to the EditableGridModel in the
// constructor, and escribirFila also uses them as indexes into row.values. Moving a column means
// changing both places together.
constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColMonto = 2;
constexpr double kMaxMonto = 999999999999.0;

// Only tipoMonto 0 reads as net; any other value reads as exempt. A cargo outside 1 to 4 falls
// back to the empty entry, so (0, 3) gives "Neto por Gastos " and (0, 9) just "Neto por ".
QString textoClase(int16_t tipoMonto, int16_t cargo)
{
    const char* clases[] = {"", "Realizable ", "Activo Fijo ", "Gastos ", "Otros "};
    return (tipoMonto == 0 ? QStringLiteral("Neto por ") : QStringLiteral("Exento por "))
           + QString::fromUtf8(clases[cargo >= 1 && cargo <= 4 ? cargo : 0]);
}

// Returns a pointer into d, so writing through it changes the caller's record. The cargo is
// clamped rather than refused: (1, 3) gives k = 2 and ndExenGastos, while a cargo of 7 lands on
// the fourth field, Otros.
double* totalDelPar(RegCom& d, int16_t tipoMonto, int16_t cargo)
{
    double* netos[] = {&d.ndNetoRealizable, &d.ndNetoActFijo, &d.ndNetoGastos, &d.ndNetoOtros};
    double* exentos[] = {&d.ndExenRealizable, &d.ndExenActFijo, &d.ndExenGastos, &d.ndExenOtros};
    const int k = std::clamp<int>(cargo, 1, 4) - 1;
    return tipoMonto == 0 ? netos[k] : exentos[k];
}

} // namespace

// Only builds and connects the controls. The opener sets mnTipoMonto, mnTipoCargo and, for the
// sales-book name, mnOrigen afterwards, then calls Cargar. That order works because the lambdas
// read the members when they run, not when they are connected.
LibComMonCtas::LibComMonCtas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibComMonCtas"));
    setWindowTitle(QStringLiteral("Detalle Monto : "));
    auto* root = new QVBoxLayout(this);
    modelo = new vt::ui::EditableGridModel(
        {{QStringLiteral("Nº Cuenta"), QStringLiteral("cuenta"), vt::ui::CellFormat::Text, 0, 130, true},
         {QStringLiteral("Descripción"), QStringLiteral("nombre"), vt::ui::CellFormat::Text, 0, 260, false},
         {QStringLiteral("Monto"), QStringLiteral("ndMonto"), vt::ui::CellFormat::Amount, 0, 140, true}},
        this);
    grdMonCtas = vt::books::crearGrillaCuentas(this, modelo, kColCuenta, 560, 200);
    root->addWidget(grdMonCtas);

    const vt::books::CamposComposicion campos =
        vt::books::crearCamposComposicion(this, root, QStringLiteral("Total Monto :"), false);
    TnoSinCta = campos.sinCta;
    TnoConCta = campos.conCta;
    TnoTotalMonto = campos.total;
    lblTotal = campos.lblTotal;

    const vt::books::BotonesCuentas botones = vt::books::crearBotonesCuentas(this, root, modelo);
    CmdEliminar = botones.eliminar;
    cmdCerrar = botones.cerrar;
    cmdCancelar = botones.cancelar;

    connect(CmdEliminar, &QPushButton::clicked, this, &LibComMonCtas::cmdEliminar_Click);
    connect(cmdCerrar, &QPushButton::clicked, this, &LibComMonCtas::cmdCerrar_Click);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCerrar, cmdCancelar});
    // pregunta() is called at the click, so it sees the object name that comoLibVtaMonCtas sets
    // after construction.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        vt::books::cancelarFilaComposicion(
            grdMonCtas, modelo, kColCuenta, [this] { CancelarCmd(); }, pregunta());
    });
    // Leaving the box only refreshes the totals on screen; the amount without account is stored
    // later, by GuardarMontoSinCuenta.
    connect(TnoSinCta, &TextNumero::editingFinished, this, &LibComMonCtas::CalcularTotales);
    // A changed cell means a line is pending: Cancelar is offered, and Eliminar, Cerrar and the
    // amount without account are withheld until escribirFila or CancelarCmd ends the edit.
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this] { FijarBotones(false, false, true); });

    // A typed account must be one of this kind and origin, and not already in the breakdown.
    modelo->checkCell = vt::books::revisionCeldaCuenta(
        modelo, kColCuenta, kColMonto, kColMonto,
        [this](const QString& cuenta) { return ExisteCuentaTipo(cuenta, 1, mnTipoCargo, mnOrigen); },
        [this](int32_t cuenta) { return ExisteCtaDetCompra(gDocCompra.nlNumItem, cuenta, mnTipoMonto, mnTipoCargo); },
        QStringLiteral("La Cuenta ya se encuentra ingresada."));
    vt::books::avisarCeldaRehusada(grdMonCtas, modelo, kColCuenta, false);
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        vt::books::seguirCeldaCuenta(grdMonCtas, modelo, a, kColCuenta, kColNombre, kColMonto);
    });
    // The verdict travels back through the bool reference, so this connection has to stay direct;
    // a queued one would answer too late for the model to read it.
    connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int fila, bool& aceptada) { aceptada = escribirFila(fila); });
}

// The object name is the switch here, so renaming the dialog changes the wording of the question.
QString LibComMonCtas::pregunta() const
{
    // Opened as the sales book's grid it asks in that grid's words.
    return objectName() == QLatin1String("LibVtaMonCtas")
               ? QStringLiteral("¿Esta seguro de abortar el ingreso o modificación de datos de esta fila?")
               : vt::books::preguntaAbortarFila();
}

// The name and the flag act separately: the name picks the question in pregunta, while
// origenDelOpener_ makes Cargar keep the opener's mnOrigen and limits what GuardarMontoSinCuenta
// hands back. Both are needed for the sales-book behaviour.
std::unique_ptr<LibComMonCtas> LibComMonCtas::comoLibVtaMonCtas()
{
    auto d = std::make_unique<LibComMonCtas>();
    d->setObjectName(QStringLiteral("LibVtaMonCtas"));
    d->origenDelOpener_ = true;
    return d;
}

// Handles only key presses on the grid; whatever teclaGrillaCuentas does not consume goes on to
// QDialog. The description of the grid is rebuilt for each key, so it carries the current
// question.
bool LibComMonCtas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grdMonCtas || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const vt::books::GrillaCuentas grilla{
        grdMonCtas, modelo, kColCuenta, kColMonto, cmdCerrar, TnoSinCta, [this] { CancelarCmd(); }, -1, pregunta()};
    if (vt::books::teclaGrillaCuentas(grilla, *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Needs gDocCompra to hold the document and the mn members to be set, since together they select
// the lines. The origin is settled before ofrecerCuentas because the accounts offered depend on
// it, and the totals come after both parts are loaded.
void LibComMonCtas::Cargar()
{
    // Zeroed first so that a document with no line without account shows 0 and not the amount of
    // an earlier load.
    TnoSinCta->setText(QStringLiteral("0"));
    std::vector<RegComDetalle> sinCuenta;
    if (AbrirDetCompra(sinCuenta, gDocCompra.nlNumItem, mnTipoMonto, mnTipoCargo, Lines::WithoutAccount)
        && !sinCuenta.empty())
        TnoSinCta->setValue(sinCuenta.front().ndMonto);
    cargarFilas();
    // Under the purchase name the origin comes from the document and overwrites whatever the
    // opener put in mnOrigen: kind 30 gives 1, any other kind gives 2.
    if (!origenDelOpener_)
        mnOrigen = gDocCompra.nbTipoCompra == 30 ? 1 : 2;
    vt::books::ofrecerCuentas(grdMonCtas, kColCuenta, 1, mnTipoCargo, mnOrigen);
    CalcularTotales();
    const QString clase = textoClase(mnTipoMonto, mnTipoCargo);
    setWindowTitle(QStringLiteral("Detalle Monto ") + clase);
    lblTotal->setText(QStringLiteral("Total Monto ") + clase + QStringLiteral(" : "));
    // With this flag at 1 the breakdown is for viewing: the grid and the amount box are disabled,
    // and only Cerrar is left. FijarBotones returns early on the same flag, so later calls do not
    // bring the buttons back.
    if (gSesionLibros.nLibroOtroOrigen == 1) {
        grdMonCtas->setEnabled(false);
        CmdEliminar->hide();
        cmdCancelar->hide();
        TnoSinCta->setEnabled(false);
    } else {
        grdMonCtas->setEnabled(true);
        FijarBotones(true, true, false);
    }
}

// Each row's key is the account number the line is stored under. escribirFila and
// cmdEliminar_Click use that key to find the line in the table, and a null key means the row has
// not been stored yet.
void LibComMonCtas::cargarFilas()
{
    std::vector<RegComDetalle> lineas;
    AbrirDetCompra(lineas, gDocCompra.nlNumItem, mnTipoMonto, mnTipoCargo, Lines::WithAccount);
    std::vector<vt::ui::EditableGridModel::Row> filas;
    for (const RegComDetalle& l : lineas)
        filas.push_back({l.nlNumItemCta, {NumeroCuenta(l.nlNumItemCta), NombreCuenta(l.nlNumItemCta), l.ndMonto}});
    modelo->setRows(std::move(filas));
}

// The box for the amount without account follows cerrar, so it can be edited only while no grid
// line is pending.
void LibComMonCtas::FijarBotones(bool eliminar, bool cerrar, bool cancelar)
{
    if (gSesionLibros.nLibroOtroOrigen == 1)
        return;
    vt::books::mostrarBotonesCuentas({CmdEliminar, cmdCerrar, cmdCancelar}, eliminar, cerrar, cancelar);
    TnoSinCta->setEnabled(cerrar);
}

// The part with accounts is asked of the document's detail and not added up from the grid, so a
// line still being typed does not count. The other part is read from the box, stored or not: lines
// of 30000 and 20000 with 5000 in the box give 50000 and 55000.
void LibComMonCtas::CalcularTotales()
{
    TnoConCta->setValue(SumarMontoDetCompra(gDocCompra.nlNumItem, mnTipoMonto, mnTipoCargo, Lines::WithAccount));
    TnoTotalMonto->setValue(TnoSinCta->value() + TnoConCta->value());
}

// Validates the row and writes it at once; false means refused or not stored. All checks come
// before the database is touched, so a refused row leaves the stored line as it was.
bool LibComMonCtas::escribirFila(int fila)
{
    const auto& row = modelo->rows()[static_cast<size_t>(fila)];
    const QString cuenta = row.values[kColCuenta].toString().trimmed();
    const auto rehusar = [&](const QString& mensaje) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColMonto));
        grdMonCtas->setFocus();
        return false;
    };
    // An account number whose name cell is blank is refused too, not just an empty number.
    if (cuenta.isEmpty() || row.values[kColNombre].toString().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Se debe completar ingreso de cuenta asociada."), Buttons::Ok, Icon::Information);
        grdMonCtas->setCurrentIndex(modelo->index(fila, kColCuenta));
        return false;
    }
    const std::optional<double> bruto = vt::typedAmount(row.values[kColMonto]);
    if (!bruto)
        return rehusar(QStringLiteral("El Monto debe ser Numérico."));
    // Rounding to whole units precedes the range checks, so they judge the value that will be
    // stored: 0.4 becomes 0 and is refused as zero, and so is -0.3, which is not reported as
    // negative.
    const double v = Redondear(*bruto, 0);
    if (v > kMaxMonto)
        return rehusar(QStringLiteral("El monto máximo de ingreso es : ") + vt::locale::formatAmount(kMaxMonto));
    if (v < 0)
        return rehusar(QStringLiteral("El Monto debe ser Positivo."));
    if (v == 0)
        return rehusar(QStringLiteral("El Monto debe ser distinto de cero."));
    const int32_t item = NumItemCuenta(cuenta);
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error err;
    // A null key marks a row never stored, which is inserted; otherwise the existing line is
    // updated.
    if (row.key.isNull()) {
        db.execute(
            QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, nbTipoCta, "
                           "ndMonto) VALUES (?, ?, ?, ?, ?)"),
            {gDocCompra.nlNumItem, item, mnTipoMonto, mnTipoCargo, v}, err);
    } else {
        // The WHERE uses the old key and the SET the new account, so changing a line from account
        // 12 to 15 moves the stored line instead of adding a second one.
        db.execute(QStringLiteral("UPDATE FacCompraDetalle SET nlNumItemCta = ?, ndMonto = ? WHERE nlNumItemFacCom = ? "
                                  "AND nlNumItemCta = ? AND nbTipoMonto = ? AND nbTipoCta = ?"),
                   {item, v, gDocCompra.nlNumItem, row.key, mnTipoMonto, mnTipoCargo}, err);
    }
    // The key is left untouched on failure, so accepting the row again takes the same branch.
    if (!err.ok()) {
        MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    // From here on the row counts as stored under the new account: the next change becomes an
    // UPDATE and a deletion finds the right line.
    modelo->setKey(fila, item);
    // Puts the stored number back in the cell when rounding changed it or when the cell still
    // holds typed text.
    if (*bruto != v || row.values[kColMonto].typeId() == QMetaType::QString)
        modelo->setData(modelo->index(fila, kColMonto), v, Qt::EditRole);
    // Must follow the setData above: its dataChanged signal switches the buttons to the pending
    // state again.
    FijarBotones(true, true, false);
    CalcularTotales();
    return true;
}

// Drops only the pending edit. Rows accepted earlier are already in the table, so cargarFilas
// brings them back.
void LibComMonCtas::CancelarCmd()
{
    FijarBotones(true, true, false);
    vt::books::releerLineas(grdMonCtas, modelo, kColMonto, [this] { cargarFilas(); });
}

void LibComMonCtas::cmdEliminar_Click()
{
    const int fila = grdMonCtas->currentIndex().row();
    // No current cell gives row -1, and the blank row for new entries has nothing to delete; both
    // skip straight to the totals.
    if (fila >= 0 && !modelo->isNewRow(fila)) {
        const auto& row = modelo->rows()[static_cast<size_t>(fila)];
        if (MsgBox(QStringLiteral("¿Desea borrar registro?"), Buttons::YesNo, Icon::Question) == Answer::Yes) {
            if (!row.key.isNull()) {
                vt::db::Error err;
                vt::books::booksDatabase().execute(
                    QStringLiteral("DELETE FROM FacCompraDetalle WHERE nlNumItemFacCom = ? AND nlNumItemCta = ? AND "
                                   "nbTipoMonto = ? AND nbTipoCta = ?"),
                    {gDocCompra.nlNumItem, row.key, mnTipoMonto, mnTipoCargo}, err);
                if (!err.ok()) {
                    // The line is still stored: it stays in the grid and in the total.
                    MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
                    grdMonCtas->setFocus();
                    return;
                }
            }
            // Reached only when the DELETE succeeded or the row was never stored. The row
            // reference points into the model's rows, so it must not be used after this.
            modelo->removeRow(fila);
        }
    }
    CalcularTotales();
    grdMonCtas->setFocus();
}

// Stores the part without account and hands the document its new total. Failure is reported
// through the global gMensaje, which is why it is cleared first: a leftover message would be taken
// for an error of this write.
bool LibComMonCtas::GuardarMontoSinCuenta()
{
    gMensaje.clear();
    // Account -1 marks the line as the part without account.
    RegComDetalle line{gDocCompra.nlNumItem, -1, static_cast<uint8_t>(mnTipoMonto), static_cast<uint8_t>(mnTipoCargo),
                       TnoSinCta->value()};
    gBARegCom_UpdateDetalle(line);
    if (!gMensaje.isEmpty()) {
        // The amount is not in the book: say so and stay, rather than report a total not stored.
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    }
    // Refreshed here so that the total handed over includes the box's present value.
    CalcularTotales();
    // Under the sales-book name a cargo of 6 leaves gDocCompra alone; under the purchase name
    // totalDelPar clamps it to 4 and the total goes to Otros.
    if (!origenDelOpener_ || (mnTipoCargo >= 1 && mnTipoCargo <= 4))
        *totalDelPar(gDocCompra, mnTipoMonto, mnTipoCargo) = TnoTotalMonto->value();
    return true;
}

// The flag is raised before accept() so that a close event that follows does not store the amount
// a second time.
void LibComMonCtas::cmdCerrar_Click()
{
    if (GuardarMontoSinCuenta()) {
        cerrando_ = true;
        accept();
    }
}

// Closing the window by its own button also stores the amount, and a failed write keeps the window
// open. QDialog then treats this close as a rejection, so an opener cannot tell from the dialog's
// result whether the amount was stored.
void LibComMonCtas::closeEvent(QCloseEvent* event)
{
    if (!cerrando_ && !GuardarMontoSinCuenta()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// LibVtaDetExpMonCtas: an export document's amount (gIdRegistro) split over the credit accounts of
// CuentasAbono, each row with its share in the document's currency and in pesos, stored as a line of
// VentasFacExpDetalle when accepted. Its rules are in books/sales/VentasExp.h.

#include "books/sales/ui/LibVtaDetExpMonCtas.h"
#include "common/ui/InputControls.h"

#include "books/sales/VentasExp.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/MesesLibros.h"
#include "books/store/ui/GrillaCuentas.h"
#include "common/Conversions.h"
#include "common/TypedAmount.h"
#include "common/ui/GridModels.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Splits a document's amount over credit accounts in an editable grid, taking the currency and
// rate as text from a map and returning the totals to that map as text. Cargar fixes the document
// and loads its lines; checkCell refuses a bad account, the change handler derives name and pesos,
// and escribirFila stores each accepted row. The totals are reread from the database by
// MostrarSumas after each store or deletion, so they leave pending edits out. Closing checks those
// totals against the limits before handing them over.
constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColExt = 2;
constexpr int kColPesos = 3;
// The kind of sale an account must be related to. checkCell and escribirFila pass the same value,
// so an account accepted in the cell is judged by the same rule when the row is stored.
constexpr int16_t kVentaExportacion = 1;
// Both limits apply to the totals at closing, not to single rows, and are inclusive: a total of
// exactly 9999999999 passes. The messages in cmdCerrar_Click spell out the same figures and must
// change with them.
constexpr double kMaxExt = 9999999999.0;
constexpr double kMaxPesos = 999999999999999.0;

// Negative amounts are shown in parentheses instead of with a sign.
QString textoExt(double v) { return vt::locale::Format(v, QStringLiteral("#,##0.0000;(#,##0.0000)")); }
QString textoPesos(double v) { return vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")); }

// Empty or unreadable input becomes 0, which escribirFila later refuses as an amount.
double numero(const QVariant& v) { return vt::typedAmount(v).value_or(0); }

QLabel* texto(QWidget* padre, const char* nombre, const QString& t)
{
    auto* l = new QLabel(t, padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(150);
    return l;
}

struct Linea {
    int32_t cuenta = 0;
    double ext = 0, pesos = 0;
};

// Reads the document's account lines afresh on each call; both the grid and the totals are built
// from it, so they agree with what is stored.
std::vector<Linea> lineas(int32_t doc)
{
    std::vector<Linea> v;
    vt::db::Error err;
    // The condition on nlNumItemCta leaves out lines kept under a non-positive account number,
    // such as the -1 that LibVtaDetExpCtas uses for amounts without account.
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT nlNumItemCta, ndMontoMonExt, ndMontoPesos FROM VentasFacExpDetalle WHERE "
                       "nlNumItemFacExp = ? AND nlNumItemCta > 0 ORDER BY nlNumItemCta"),
        {doc}, err);
    // The error is tested before the recordset is touched. A query that failed to open gives an
    // empty list, the same result as a document with no account lines.
    for (; err.ok() && !rs.eof(); rs.moveNext())
        v.push_back({static_cast<int32_t>(rs.value(0).toLongLong()), numero(rs.value(1)), numero(rs.value(2))});
    return v;
}

} // namespace

LibVtaDetExpMonCtas::LibVtaDetExpMonCtas(QVariantMap& exchange, QWidget* parent) : QDialog(parent), exchange_(exchange)
{
    setObjectName(QStringLiteral("LibVtaDetExpMonCtas"));
    setWindowTitle(QStringLiteral("Ingreso de Ventas Asociados a Cuentas de Abonos"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QGridLayout;
    // A key missing from the map gives an empty label. The rate's label is also its working copy:
    // the change handler parses the rate back from this text.
    lblNomMon = new QLabel(exchange_.value(QStringLiteral("lblNomMon")).toString(), this);
    lblNomMon->setObjectName(QStringLiteral("lblNomMon"));
    lblTipoCambio = new QLabel(exchange_.value(QStringLiteral("lblTipoCambio")).toString(), this);
    lblTipoCambio->setObjectName(QStringLiteral("lblTipoCambio"));
    cabecera->addWidget(new QLabel(QStringLiteral("Moneda:"), this), 0, 0);
    cabecera->addWidget(lblNomMon, 0, 1);
    cabecera->addWidget(new QLabel(QStringLiteral("Tipo Cambio:"), this), 0, 2);
    cabecera->addWidget(lblTipoCambio, 0, 3);
    cabecera->setColumnStretch(4, 1);
    raiz->addLayout(cabecera);

    datFacExp = new vt::ui::EditableGridModel(
        {{QStringLiteral("Cuenta de Abono"), QStringLiteral("sNumero"), vt::ui::CellFormat::Text, 0, 130, true},
         {QStringLiteral("Descripcion"), QStringLiteral("sNombre"), vt::ui::CellFormat::Text, 0, 240, false},
         {QStringLiteral("Monto Mon.Ext."), QStringLiteral("ndMontoMonExt"), vt::ui::CellFormat::Number, 4, 150, true},
         {QStringLiteral("Monto Pesos ($)"), QStringLiteral("ndMontoPesos"), vt::ui::CellFormat::Amount, 0, 150, true}},
        this);
    datFacExp->setObjectName(QStringLiteral("datFacExp"));
    grdFacExp = vt::books::crearGrillaCuentas(this, datFacExp, kColCuenta, 700, 220);
    grdFacExp->setObjectName(QStringLiteral("grdFacExp"));
    raiz->addWidget(grdFacExp);

    auto* totales = new QHBoxLayout;
    totales->addStretch();
    totales->addWidget(new QLabel(QStringLiteral("Totales:"), this));
    lblTotaLMontoExt = texto(this, "lblTotaLMontoExt", QStringLiteral("0 "));
    lblTotalMontoPeso = texto(this, "lblTotalMontoPeso", QStringLiteral("0 "));
    totales->addWidget(lblTotaLMontoExt);
    totales->addWidget(lblTotalMontoPeso);
    raiz->addLayout(totales);

    const vt::books::BotonesCuentas botones = vt::books::crearBotonesCuentas(this, raiz, datFacExp);
    CmdEliminar = botones.eliminar;
    cmdCancelar = botones.cancelar;
    cmdCerrar = botones.cerrar;
    // The members must already point to the buttons, since EstadoBotones passes them on. The
    // window starts with no pending row: delete and close available, cancel not.
    EstadoBotones(true, true, false);
    connect(CmdEliminar, &QPushButton::clicked, this, &LibVtaDetExpMonCtas::CmdEliminar_Click);
    connect(cmdCerrar, &QPushButton::clicked, this, &LibVtaDetExpMonCtas::cmdCerrar_Click);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCerrar, cmdCancelar});
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        // Any answer other than No discards the pending row.
        if (MsgBox(QStringLiteral("¿Está seguro de abortar el ingreso o modificación de datos de esta fila?"),
                   Buttons::YesNo, Icon::Question)
            != Answer::No)
            CancelarCmd();
    });

    // Judges a value before it enters the cell: an empty text accepts it and any other text is the
    // reason for refusing it. Amounts need an account in the row first, while an account must
    // exist, fit the kind of sale and not be in another row.
    datFacExp->checkCell = [this](int fila, int columna, const QVariant& valor) -> QString {
        if (columna == kColExt || columna == kColPesos) {
            if (vt::locale::Val(datFacExp->index(fila, kColCuenta).data(Qt::EditRole).toString().trimmed()) == 0)
                return QStringLiteral(
                    "Debe ingresar la Cuenta asociada antes de los montos en Moneda Extranjera y Pesos.");
            return {};
        }
        if (columna != kColCuenta)
            return {};
        const QString t = valor.toString();
        // Existence is tested before the relation with the kind of sale, so the user learns which
        // of the two failed. The second call also leaves in clave the item number that the
        // duplicate search needs.
        if (!ExisteCuentaAbono(t))
            return QStringLiteral("El Número de Cuenta de Abono no existe.");
        int32_t clave = 0;
        if (!VerificaCuentaAbono(clave, t, kVentaExportacion))
            return QStringLiteral("La Cuenta de Abono seleccionada no tiene relación con el Tipo de Venta.");
        const QString anterior = datFacExp->index(fila, kColCuenta).data(Qt::EditRole).toString();
        // Accounts are compared as numbers, so retyping the row's own account with different
        // spacing or leading zeros is not taken for a change and skips the search.
        if (vt::locale::Val(t.trimmed()) != vt::locale::Val(anterior.trimmed())) {
            const auto& filas = datFacExp->rows();
            for (int i = 0; i < static_cast<int>(filas.size()); ++i)
                if (i != fila && filas[size_t(i)].key.toInt() == clave)
                    return QStringLiteral("La Cuenta de Abono que está ingresando, ya se encuentra considerada "
                                          "dentro del detalle de este documento.");
        }
        return {};
    };
    // Typed amounts are turned into numbers before they are kept, so text that is no amount enters
    // as 0 and the cell never holds raw typing.
    datFacExp->reviseCell = [](int, int columna, QVariant& valor) {
        if (columna == kColExt || columna == kColPesos)
            valor = numero(valor);
        return true;
    };
    vt::books::avisarCeldaRehusada(grdFacExp, datFacExp, kColCuenta, false);
    connect(datFacExp, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        // Leaves out changes made by this handler itself, rows beyond those the model holds, which
        // could not be indexed, and rows with no pending edit, such as freshly loaded ones.
        if (ajustando_ || a.row() >= static_cast<int>(datFacExp->rows().size()) || !datFacExp->isDirty(a.row()))
            return;
        // Setting the name or the pesos below raises dataChanged again; the flag stops that second
        // pass and is restored on leaving the handler.
        const QScopedValueRollback<bool> ajuste(ajustando_, true);
        EstadoBotones(false, false, true);
        if (a.column() == kColCuenta) {
            // checkCell has already approved the account; the call is repeated only to obtain its
            // item number, by which the name is looked up.
            int32_t clave = 0;
            VerificaCuentaAbono(clave, a.data(Qt::EditRole).toString(), kVentaExportacion);
            QString nombre;
            NombreCuentaAbono(nombre, clave);
            datFacExp->setCell(a.row(), kColNombre, nombre);
        }
        if (a.column() == kColExt) {
            // The pesos at the document's rate, when it has one.
            const std::optional<double> conTasa = vt::locale::parseNumber(lblTipoCambio->text().trimmed());
            // With a rate of 900, typing 12.5 puts 11250 in the pesos, replacing what was there.
            // If the rate text is not a number the pesos stay as they are and must be typed.
            // Editing the pesos afterwards does not change the foreign amount.
            if (conTasa) {
                const double tasa = *conTasa;
                datFacExp->setCell(a.row(), kColPesos, Redondear(numero(a.data(Qt::EditRole)) * tasa, 0));
                lblTotalMontoPeso->setText(textoPesos(tasa * totalExt_) + QLatin1Char(' '));
            }
        }
    });
    connect(datFacExp, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int fila, bool& aceptada) { aceptada = escribirFila(fila); });
}

void LibVtaDetExpMonCtas::Cargar()
{
    // The document is fixed here, so later reads and writes keep to it even if gIdRegistro changes
    // while the window is open. Cargar must therefore run before any row is edited.
    documento_ = gIdRegistro;
    QStringList opciones;
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT sNumero, sNombre FROM CuentasAbono ORDER BY nlNumItem"), QVariantList{}, err);
    for (; err.ok() && !rs.eof(); rs.moveNext())
        opciones << rs.value(0).toString().trimmed() + QLatin1Char(' ') + rs.value(1).toString().trimmed();
    // The choices are offered only if the account column has the list delegate; with another
    // delegate the column still works by typing.
    if (auto* lista = dynamic_cast<vt::ui::CodeListDelegate*>(grdFacExp->itemDelegateForColumn(kColCuenta)))
        lista->setLines(opciones);
    cargarFilas();
    // With no lines the labels keep the 0 given in the constructor.
    if (!datFacExp->rows().empty())
        MostrarSumas();
}

void LibVtaDetExpMonCtas::cargarFilas()
{
    std::vector<vt::ui::EditableGridModel::Row> filas;
    for (const Linea& l : lineas(documento_)) {
        QString numeroCuenta, nombre;
        NumeroCuentaAbono(numeroCuenta, l.cuenta);
        NombreCuentaAbono(nombre, l.cuenta);
        // The first member is the row key, the account's item number. It is what escribirFila and
        // CmdEliminar_Click use to address the stored line, while the cells only show number and
        // name.
        filas.push_back({l.cuenta, {numeroCuenta, nombre, l.ext, l.pesos}});
    }
    datFacExp->setRows(std::move(filas));
}

void LibVtaDetExpMonCtas::MostrarSumas()
{
    // Both sums restart from zero because they are members that keep the result of the previous
    // call; cmdCerrar_Click reads them right after calling this method.
    totalExt_ = totalPesos_ = 0;
    for (const Linea& l : lineas(documento_)) {
        totalExt_ += l.ext;
        totalPesos_ += l.pesos;
    }
    lblTotaLMontoExt->setText(textoExt(totalExt_) + QLatin1Char(' '));
    lblTotalMontoPeso->setText(textoPesos(totalPesos_) + QLatin1Char(' '));
}

void LibVtaDetExpMonCtas::EstadoBotones(bool eliminar, bool cerrar, bool cancelar)
{
    // The buttons are listed as delete, close and cancel, the same order as the three flags after
    // them.
    vt::books::mostrarBotonesCuentas({CmdEliminar, cmdCerrar, cmdCancelar}, eliminar, cerrar, cancelar);
}

// Stores one row and returns whether it was accepted. The account is verified again because a row
// can reach this point without an account having been typed, and because clave is needed for the
// write.
bool LibVtaDetExpMonCtas::escribirFila(int fila)
{
    const auto& row = datFacExp->rows()[size_t(fila)];
    int32_t clave = 0;
    if (!VerificaCuentaAbono(clave, row.values[kColCuenta].toString(), kVentaExportacion)) {
        MsgBox(QStringLiteral("El Número de Cuenta de Abono no existe."), Buttons::Ok, Icon::Information);
        grdFacExp->setCurrentIndex(datFacExp->index(fila, kColCuenta));
        return false;
    }
    const double ext = numero(row.values[kColExt]);
    const double pesos = numero(row.values[kColPesos]);
    const auto rehusar = [&](const QString& mensaje, int columna) {
        MsgBox(mensaje, Buttons::Ok, Icon::Exclamation);
        {
            // The cell is cleared with the flag raised, since otherwise zeroing the foreign amount
            // would run the change handler and convert the pesos to 0 as well. The inner block
            // restores the flag before the cursor moves.
            const QScopedValueRollback<bool> ajuste(ajustando_, true);
            datFacExp->setCell(fila, columna, 0.0);
        }
        grdFacExp->setCurrentIndex(datFacExp->index(fila, columna));
        grdFacExp->setFocus();
        return false;
    };
    // The foreign amount is checked before the pesos, so a row with both wrong is corrected one
    // cell at a time, starting with the one the pesos derive from.
    if (ext < 0)
        return rehusar(QStringLiteral("El Monto de la moneda extranjera debe ser positivo."), kColExt);
    if (ext == 0)
        return rehusar(QStringLiteral("El Monto de la moneda extranjera debe ser distinto de cero."), kColExt);
    if (pesos < 0)
        return rehusar(QStringLiteral("El Monto Pesos ($) debe ser positivo."), kColPesos);
    if (pesos == 0)
        return rehusar(QStringLiteral("El Monto Pesos ($) debe ser distinto de cero."), kColPesos);
    // The account a row leaves goes with the write of its new one.
    vt::db::Error err;
    vt::db::Transaction tx(vt::books::booksAliasManager(), err);
    // 0 stands for a row not stored before, which has no former line to give up.
    const int32_t anterior = row.key.isNull() ? 0 : row.key.toInt();
    bool ok = err.ok();
    // A row stored under account 7 and changed to 9 first writes zeros for 7, which drops that
    // line. When the account is unchanged, the single write below replaces its amounts.
    if (ok && anterior != 0 && anterior != clave)
        ok = gBARegVtaExp_UpdateDetalle({documento_, anterior, 0, 0});
    // Each step runs only if the one before it succeeded, so the commit is reached only with both
    // writes accepted.
    ok = ok && gBARegVtaExp_UpdateDetalle({documento_, clave, ext, pesos}) && tx.commit(err);
    if (!ok) {
        if (!err.ok())
            MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    // From here the row counts as stored under the new account: the duplicate search, a later
    // account change and deletion all rely on this key.
    datFacExp->setKey(fila, clave);
    EstadoBotones(true, true, false);
    MostrarSumas();
    return true;
}

bool LibVtaDetExpMonCtas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grdFacExp || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The close button is given twice because this window has no fields below the grid for amounts
    // without account, where LibVtaDetExpCtas passes the first of those fields.
    const vt::books::GrillaCuentas grilla{
        grdFacExp, datFacExp, kColCuenta, kColPesos, cmdCerrar, cmdCerrar, [this] { CancelarCmd(); }, kColExt};
    if (vt::books::teclaGrillaCuentas(grilla, *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void LibVtaDetExpMonCtas::CancelarCmd()
{
    EstadoBotones(true, true, false);
    // The rows are reloaded from the stored lines, so a row already accepted returns to its last
    // stored values and one never stored disappears.
    vt::books::releerLineas(grdFacExp, datFacExp, kColCuenta, [this] { cargarFilas(); });
}

void LibVtaDetExpMonCtas::CmdEliminar_Click()
{
    const int fila = grdFacExp->currentIndex().row();
    if (fila < 0 || datFacExp->isNewRow(fila))
        return;
    const auto& row = datFacExp->rows()[size_t(fila)];
    if (row.values[kColCuenta].toString().trimmed().isEmpty())
        return;
    if (MsgBox(QStringLiteral("¿Borrar Registro?"), Buttons::YesNo, Icon::Question) == Answer::No)
        return;
    // The line is given up in the database before the grid row goes; if that fails the row stays
    // visible. A row with no key was never stored and needs no write.
    if (!row.key.isNull() && !gBARegVtaExp_UpdateDetalle({documento_, row.key.toInt(), 0, 0}))
        return;
    datFacExp->removeRow(fila);
    MostrarSumas();
    grdFacExp->setFocus();
}

void LibVtaDetExpMonCtas::cmdCerrar_Click()
{
    // The sums are reread before the limits are tested, so the check and the returned totals rest
    // on what is stored at this moment.
    MostrarSumas();
    if (totalExt_ > kMaxExt) {
        MsgBox(QStringLiteral("El Total del monto de moneda extranjera no debe superar los 9.999.999.999"), Buttons::Ok,
               Icon::Information);
        return;
    }
    if (totalPesos_ > kMaxPesos) {
        MsgBox(QStringLiteral("El Total del monto Pesos no debe superar los 999.999.999.999.999"), Buttons::Ok,
               Icon::Information);
        return;
    }
    // The totals go back as formatted text with grouping, not as numbers, so whoever reads these
    // keys has to parse them. They are set only when both limits hold, and before accept ends the
    // dialog.
    exchange_[QStringLiteral("TnoTotales(0)")] = textoExt(totalExt_);
    exchange_[QStringLiteral("TnoTotales(1)")] = textoPesos(totalPesos_);
    accept();
}

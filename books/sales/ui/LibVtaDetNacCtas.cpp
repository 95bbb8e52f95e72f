// LibVtaDetNacCtas: the affected or exempt amount of a national sales document broken down by account. Its
// rules are in books/sales/VentasNac.h.

#include "books/sales/ui/LibVtaDetNacCtas.h"

#include "books/sales/VentasNac.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BasesLibros.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/ui/GrillaCuentas.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/TypedAmount.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QCloseEvent>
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

// The grid shows the account number, its name and the amount; the row's key is the stored
// account (Null for a line not yet written).
constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColMonto = 2;
// Limit of one account line and of the amount without account, twelve digits. The two total fields
// get a limit of fifteen digits instead, which leaves room for the sum of many lines.
constexpr double kMaxMonto = 999999999999.0;
// Stored as sDescripcion both on a newly inserted account line and on the line without account;
// the UPDATE of an existing line leaves that column as it is.
const QString kDescripcion = QStringLiteral("Detalle Doc.Ing.BV-NOL");
// Accounts of sales (type 2), any charge, national.
constexpr int16_t kTipoCuenta = 2;
// Together with kTipoCuenta it filters both the accounts offered by ofrecerCuentas and the test in
// checkCell. The two calls must keep the same arguments, or the list would offer accounts that the
// grid then refuses.
constexpr int16_t kOrigenNacional = 1;

} // namespace

LibVtaDetNacCtas::LibVtaDetNacCtas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetNacCtas"));
    setWindowTitle(QStringLiteral("Composición Monto Afecto "));
    auto* raiz = new QVBoxLayout(this);
    // The order of these columns has to match kColCuenta, kColNombre and kColMonto, which index
    // the values of a row throughout. The name is filled in by the dialog from the account.
    datMonCtasGRD = new vt::ui::EditableGridModel(
        {{QStringLiteral("Nº Cuenta"), QStringLiteral("cuenta"), vt::ui::CellFormat::Text, 0, 120, true},
         {QStringLiteral("Descripción"), QStringLiteral("nombre"), vt::ui::CellFormat::Text, 0, 280, false},
         {QStringLiteral("Monto"), QStringLiteral("ndTotalMonto"), vt::ui::CellFormat::Amount, 0, 140, true}},
        this);
    datMonCtasGRD->setObjectName(QStringLiteral("datMonCtasGRD"));
    grdMonCtas = vt::books::crearGrillaCuentas(this, datMonCtasGRD, kColCuenta, 580, 220);
    raiz->addWidget(grdMonCtas);

    auto* g = new QGridLayout;
    g->setColumnStretch(0, 1);
    TnoSinCta = vt::books::sales::campoMonto(this, QStringLiteral("TnoSinCta"), kMaxMonto);
    TnoConCta = vt::books::sales::campoMonto(this, QStringLiteral("TnoConCta"), 999999999999999.0);
    TnoTotalMonto = vt::books::sales::campoMonto(this, QStringLiteral("TnoTotalMonto"), 999999999999999.0);
    // Both totals are results of SumarTotalesCtas, so the user cannot type in them.
    TnoConCta->setEnabled(false);
    TnoTotalMonto->setEnabled(false);
    const char* textos[] = {" Monto Sin Cuenta Asociada ", " Total Con Cuenta Asociada ", "Total Monto :"};
    // Runs parallel to textos: position i gives the label, its field and the grid line. Position 2
    // is the label that Cargar renames for the affected or the exempt amount.
    TextNumero* campos[] = {TnoSinCta, TnoConCta, TnoTotalMonto};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(textos[i]), this);
        l->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LblDescripc[static_cast<size_t>(i)] = l;
        g->addWidget(l, i, 0);
        g->addWidget(campos[i], i, 1);
        vt::books::sales::atenderErrorNumero(campos[i], i == 0);
    }
    // Lets eventFilter see the focus leave this field, which is when the totals are worked out
    // again.
    TnoSinCta->installEventFilter(this);
    raiz->addLayout(g);

    const vt::books::BotonesCuentas botones = vt::books::crearBotonesCuentas(this, raiz, datMonCtasGRD, true);
    CmdEliminar = botones.eliminar;
    cmdCancelar = botones.cancelar;
    cmdCerrar = botones.cerrar;

    connect(CmdEliminar, &QPushButton::clicked, this, &LibVtaDetNacCtas::cmdEliminar_Click);
    // Goes through closeEvent, which writes the amount without account before the window is let
    // go.
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::close);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCerrar, cmdCancelar});
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        vt::books::cancelarFilaComposicion(grdMonCtas, datMonCtasGRD, kColCuenta, [this] { CancelarCmd(); });
    });

    // The account must be a sales account in force, and not a second line of the same account.
    datMonCtasGRD->checkCell = [this](int fila, int columna, const QVariant& valor) -> QString {
        // Only the account is tested while typing. The amount is tested in escribirLinea, when the
        // whole line is accepted.
        if (columna != kColCuenta)
            return {};
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return {}; // taken, and told below
        if (!ExisteCuentaTipo(texto, kTipoCuenta, 0, kOrigenNacional))
            return QStringLiteral("La Cuenta Ingresada no existe.");
        // Lines are compared by the account's item and not by the typed text, so two spellings
        // that lead to the same account count as a repetition. The line being edited is skipped,
        // so its own account can be typed again.
        const int32_t item = NumItemCuenta(texto);
        const auto& filas = datMonCtasGRD->rows();
        for (int i = 0; i < static_cast<int>(filas.size()); ++i)
            if (i != fila
                && NumItemCuenta(filas[static_cast<size_t>(i)].values[kColCuenta].toString().trimmed()) == item)
                return QStringLiteral("La Cuenta ya se encuentra ingresada.");
        return {};
    };
    connect(datMonCtasGRD, &vt::ui::EditableGridModel::cellRefused, this,
            [](int, int, const QString& mensaje) { MsgBox(mensaje, Buttons::Ok, Icon::Information); });
    connect(datMonCtasGRD, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        // The cells the dialog sets itself (name, amount cut to 0) are no edit of the user's.
        if (ajustando_ || a.row() >= static_cast<int>(datMonCtasGRD->rows().size()) || !datMonCtasGRD->isDirty(a.row()))
            return;
        // The setCell calls below raise dataChanged again. With the flag up, that nested call
        // returns at its first test; the rollback lowers the flag on each of the returns.
        const QScopedValueRollback<bool> ajuste(ajustando_, true);
        // From the first edit of a line until it is accepted or cancelled, deleting and closing
        // are off and cancelling is on, so the dialog is not closed from its button with a
        // half-typed line.
        ActivarBotonesCtas(false, false, true);
        if (a.column() == kColNombre)
            return;
        const QString cuenta = datMonCtasGRD->index(a.row(), kColCuenta).data(Qt::EditRole).toString().trimmed();
        // An amount typed before its account is cut to 0 and the cursor goes back to the account
        // cell, since a line cannot be stored without one.
        if (cuenta.isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar número de cuenta."), Buttons::Ok, Icon::Information);
            datMonCtasGRD->setCell(a.row(), kColMonto, 0.0);
            grdMonCtas->setCurrentIndex(datMonCtasGRD->index(a.row(), kColCuenta));
            return;
        }
        // A new account brings its name with it. The cell is set only when the name differs, which
        // spares a needless change of the model.
        if (a.column() == kColCuenta) {
            const QString nombre = NombreCuenta(NumItemCuenta(cuenta));
            if (datMonCtasGRD->index(a.row(), kColNombre).data(Qt::EditRole).toString() != nombre)
                datMonCtasGRD->setCell(a.row(), kColNombre, nombre);
        }
    });
    connect(datMonCtasGRD, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int fila, bool& aceptada) { aceptada = escribirLinea(fila); });
}

void LibVtaDetNacCtas::Cargar()
{
    // Stands when the document has no stored line without account yet; a stored value that is not
    // numeric gives 0 as well.
    TnoSinCta->setText(QStringLiteral("0"));
    vt::db::Recordset rs;
    // The -1 asks for the line without account, the same value GuardarMontoSinCuenta stores in
    // nlNumItemCta; cargarLineas passes 1 to get the lines with account.
    if (AbrirDetVtaNac(gDocVtaNac.nlNumItem, mnTipoMonto, -1, rs) && !rs.eof()) {
        bool numerico = false;
        const double v = rs.value(QStringLiteral("ndTotalMonto")).toDouble(&numerico);
        TnoSinCta->setValue(numerico ? v : 0);
    }
    rs.close();
    cargarLineas();
    // A failure here is shown but does not stop the loading: the stored lines and the totals still
    // appear.
    const QString error = vt::books::ofrecerCuentas(grdMonCtas, kColCuenta, kTipoCuenta, 0, kOrigenNacional);
    if (!error.isEmpty())
        MsgBox(error, Buttons::Ok, Icon::Critical);
    // Has to come after TnoSinCta is filled, because the total adds that field to the stored
    // lines.
    SumarTotalesCtas();
    setWindowTitle(mnTipoMonto == 0 ? QStringLiteral("Composición Monto Afecto ")
                                    : QStringLiteral("Composición Monto Exento "));
    LblDescripc[2]->setText(mnTipoMonto == 0 ? QStringLiteral("Total Monto Afecto : ")
                                             : QStringLiteral("Total Monto Exento : "));
    grdMonCtas->setEnabled(true);
    ActivarBotonesCtas(true, true, false);
}

void LibVtaDetNacCtas::cargarLineas()
{
    // Stays empty when the lines cannot be opened, and setRows then leaves the grid without stored
    // lines.
    std::vector<vt::ui::EditableGridModel::Row> filas;
    vt::db::Recordset rs;
    if (AbrirDetVtaNac(gDocVtaNac.nlNumItem, mnTipoMonto, 1, rs))
        for (; !rs.eof(); rs.moveNext()) {
            const auto cta = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItemCta")).toLongLong());
            // The stored account becomes the key of the row. It is what UPDATE and DELETE look for
            // later, even after the user has typed another account in the cell. An account of 0 or
            // less is shown with a blank number and name.
            filas.push_back({cta,
                             {cta > 0 ? NumeroCuenta(cta) : QString(), cta > 0 ? NombreCuenta(cta) : QString(),
                              rs.value(QStringLiteral("ndTotalMonto")).toDouble()}});
        }
    datMonCtasGRD->setRows(std::move(filas));
}

void LibVtaDetNacCtas::ActivarBotonesCtas(bool eliminar, bool cerrar, bool cancelar)
{
    vt::books::mostrarBotonesCuentas({CmdEliminar, cmdCerrar, cmdCancelar}, eliminar, cerrar, cancelar);
    // The amount without account follows the closing button: it is locked while a line is being
    // edited and opens again once the line is accepted or cancelled.
    TnoSinCta->setEnabled(cerrar);
}

void LibVtaDetNacCtas::SumarTotalesCtas()
{
    // The sum comes from the stored lines and not from the grid, so a line still being edited does
    // not count. With 20,000 without account and stored lines of 30,000 and 50,000, TnoConCta
    // shows 80,000 and TnoTotalMonto 100,000.
    double conCuenta = 0;
    SumarMontoDetVtaNac(gDocVtaNac.nlNumItem, mnTipoMonto, 1, conCuenta);
    TnoConCta->setValue(conCuenta);
    TnoTotalMonto->setValue(TnoSinCta->value() + TnoConCta->value());
}

// Checks an accepted line and stores it; the result goes back to the grid through rowAccepted. The
// tests run in order, account first and then amount, and the first that fails shows its message,
// places the cursor and returns false with nothing written.
bool LibVtaDetNacCtas::escribirLinea(int fila)
{
    const auto& row = datMonCtasGRD->rows()[static_cast<size_t>(fila)];
    const QString cuenta = row.values[kColCuenta].toString().trimmed();
    if (cuenta.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar número de cuenta."), Buttons::Ok, Icon::Information);
        grdMonCtas->setCurrentIndex(datMonCtasGRD->index(fila, kColCuenta));
        return false;
    }
    // Common end of the refused amounts: message, amount back to 0, cursor on the amount. It
    // returns false so that each test can return it directly.
    const auto rehusar = [&](const QString& mensaje) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        datMonCtasGRD->setCell(fila, kColMonto, 0.0);
        grdMonCtas->setCurrentIndex(datMonCtasGRD->index(fila, kColMonto));
        grdMonCtas->setFocus();
        return false;
    };
    const std::optional<double> tecleado = vt::typedAmount(row.values[kColMonto]);
    if (!tecleado)
        return rehusar(QStringLiteral("El Monto debe ser numérico."));
    // Rounded to whole units before the limits are tested, so the tests see what would be stored:
    // 1500.4 is stored as 1500, while 0.4 becomes 0 and is refused as zero.
    const double monto = Redondear(*tecleado, 0);
    if (monto > kMaxMonto)
        return rehusar(QStringLiteral("El monto máximo de ingreso es : ") + vt::locale::formatAmount(kMaxMonto));
    if (monto < 0)
        return rehusar(QStringLiteral("El Monto debe ser Positivo."));
    if (monto == 0)
        return rehusar(QStringLiteral("El Monto debe ser distinto de cero."));
    const int32_t item = NumItemCuenta(cuenta);
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error err;
    // Needed for a new line or a changed account only. A stored line that keeps its account would
    // find itself in the count and be refused each time its amount was edited.
    if (row.key.isNull() || row.key.toInt() != item) {
        // Another stored line of this account would make two (the grid checks its own lines only).
        const QVariant otra =
            db.scalar(QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemDoc = ? AND nlNumItemCta = ? AND "
                                     "nbTipoMonto = ?"),
                      {gDocVtaNac.nlNumItem, item, mnTipoMonto}, err);
        // When the count itself fails, nothing is decided here: the write below is skipped and the
        // error is shown at the common test after it.
        if (err.ok() && otra.toInt() > 0) {
            MsgBox(QStringLiteral("La Cuenta ya se encuentra ingresada."), Buttons::Ok, Icon::Information);
            grdMonCtas->setCurrentIndex(datMonCtasGRD->index(fila, kColCuenta));
            return false;
        }
    }
    // A line without key is inserted with quantity 1, so its unit price equals its total. A stored
    // line is found by its old account, row.key, and gets the new one: changing account 15 to 20
    // updates the row of 15 instead of adding a second.
    if (err.ok()) {
        if (row.key.isNull())
            db.execute(
                QStringLiteral("INSERT INTO DetFisNac (nlNumItemDoc, nlNumItemCta, nbTipoMonto, ndCantidad, "
                               "sDescripcion, ndPrecioUnitario, sCodigo, ndTotalMonto) VALUES (?, ?, ?, 1, ?, ?, "
                               "'', ?)"),
                {gDocVtaNac.nlNumItem, item, mnTipoMonto, kDescripcion, monto, monto}, err);
        else
            db.execute(QStringLiteral("UPDATE DetFisNac SET nlNumItemCta = ?, ndPrecioUnitario = ?, ndTotalMonto = ? "
                                      "WHERE nlNumItemDoc = ? AND nlNumItemCta = ? AND nbTipoMonto = ?"),
                       {item, monto, monto, gDocVtaNac.nlNumItem, row.key, mnTipoMonto}, err);
    }
    if (!err.ok()) {
        MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
        return false;
    }
    // From here on the line is known by the account just stored; without this, the next edit would
    // look for the old account, or insert the line again.
    datMonCtasGRD->setKey(fila, item);
    // Puts the stored figure in the cell when rounding changed it or when the cell still held
    // text.
    if (*tecleado != monto || row.values[kColMonto].typeId() == QMetaType::QString)
        datMonCtasGRD->setCell(fila, kColMonto, monto);
    // Comes after setCell, which can run the dataChanged handler and put the buttons back in their
    // editing state.
    ActivarBotonesCtas(true, true, false);
    SumarTotalesCtas();
    return true;
}

bool LibVtaDetNacCtas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TnoSinCta && event->type() == QEvent::FocusOut) {
        // The field settles its typed text first, so that the sum below works with the final
        // value. The event is then passed on and not consumed, as the field needs its own loss of
        // focus.
        TnoSinCta->Validate();
        SumarTotalesCtas();
        return QDialog::eventFilter(watched, event);
    }
    if (watched != grdMonCtas || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const vt::books::GrillaCuentas grilla{
        grdMonCtas, datMonCtasGRD, kColCuenta, kColMonto, cmdCerrar, TnoSinCta, [this] { CancelarCmd(); }};
    // True means the shared key handling has used the key, so the grid must not receive it too.
    if (vt::books::teclaGrillaCuentas(grilla, *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void LibVtaDetNacCtas::CancelarCmd()
{
    ActivarBotonesCtas(true, true, false);
    // The edit is dropped by reading the stored lines again, so a new line not yet accepted
    // disappears and a changed one returns to its stored values.
    vt::books::releerLineas(grdMonCtas, datMonCtasGRD, kColMonto, [this] { cargarLineas(); });
}

void LibVtaDetNacCtas::cmdEliminar_Click()
{
    const int fila = grdMonCtas->currentIndex().row();
    // Without a current cell the row is -1. The empty row for adding has nothing to delete either;
    // in both cases only the totals and the focus below are refreshed.
    if (fila >= 0 && !datMonCtasGRD->isNewRow(fila)) {
        const auto& row = datMonCtasGRD->rows()[static_cast<size_t>(fila)];
        if (!row.values[kColCuenta].toString().trimmed().isEmpty()
            && MsgBox(QStringLiteral("¿Desea borrar registro?"), Buttons::YesNo, Icon::Question) == Answer::Yes) {
            // Stays without error when the line has no key: a line that was not written yet is
            // just taken out of the grid.
            vt::db::Error err;
            if (!row.key.isNull())
                vt::books::booksDatabase().execute(
                    QStringLiteral(
                        "DELETE FROM DetFisNac WHERE nlNumItemDoc = ? AND nlNumItemCta = ? AND nbTipoMonto = ?"),
                    {gDocVtaNac.nlNumItem, row.key, mnTipoMonto}, err);
            // The grid loses the line only after the table has lost it, so a failed DELETE leaves
            // both as they were.
            if (err.ok())
                datMonCtasGRD->removeRow(fila);
            else
                MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical);
        }
    }
    SumarTotalesCtas();
    grdMonCtas->setFocus();
}

bool LibVtaDetNacCtas::GuardarMontoSinCuenta()
{
    RegVtaNacDetalle linea;
    linea.nlNumItemDoc = gDocVtaNac.nlNumItem;
    // Marks the line that belongs to no account; Cargar reads it back into TnoSinCta.
    linea.nlNumItemCta = -1;
    linea.nbTipoMonto = mnTipoMonto;
    linea.ndTotalMonto = TnoSinCta->value();
    linea.ndCantidad = 1;
    linea.sDescripcion = kDescripcion;
    linea.ndPrecioUnitario = TnoSinCta->value();
    // The store shows its own error; the amount is then not in the book and the dialog stays.
    if (!gBARegVtaNac_UpdateDetalle(linea))
        return false;
    // Brings TnoTotalMonto up to date before it is handed over. For type 0 it goes to ndTotNeto
    // and for type 1 to ndTotExento; the other total of gDocVtaNac is not touched.
    SumarTotalesCtas();
    (mnTipoMonto == 0 ? gDocVtaNac.ndTotNeto : gDocVtaNac.ndTotExento) = TnoTotalMonto->value();
    return true;
}

void LibVtaDetNacCtas::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent rejects a visible dialog, which leads to done(). The flag keeps that
    // second step from writing the amount again. It is not lowered afterwards, so one instance
    // serves one showing.
    if (!cerrado_) {
        if (!GuardarMontoSinCuenta()) {
            // The write failed and its error has been shown: the window stays open and the flag
            // stays down, so the next attempt to close writes again.
            event->ignore();
            return;
        }
        cerrado_ = true;
    }
    QDialog::closeEvent(event);
}

void LibVtaDetNacCtas::done(int result)
{
    // Covers the ways out that do not pass through closeEvent, such as reject(). Returning before
    // QDialog::done leaves the dialog open when the write fails.
    if (!cerrado_) {
        if (!GuardarMontoSinCuenta())
            return;
        cerrado_ = true;
    }
    QDialog::done(result);
}

// The two-amount grids of a sales entry by credit account of CuentasAbono, one row per account:
// LibVtaDetNacMonCtas (a national document's net and exempt amounts, with their totals) and
// LibVtaDetBolDevMonCtas (a receipt's or a return's gross and exempt amounts). Its rules are in
// books/sales/MontosCuentasAbono.h.

#include "books/sales/ui/LibVtaDetNacMonCtas.h"
#include "common/ui/InputControls.h"

#include "books/sales/MontosCuentasAbono.h"
#include "books/store/BasesLibros.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/MesesLibros.h"
#include "books/store/ui/GrillaCuentas.h"
#include "common/TypedAmount.h"
#include "common/ui/GridModels.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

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

// These positions index the values of a row and must keep the order of the column list in the
// constructor and of columnas in the text tables.
constexpr int kColCuenta = 0;
constexpr int kColNombre = 1;
constexpr int kColNeto = 2;
constexpr int kColExento = 3;

// The second part of the format is for negative values, so -1500 appears in parentheses instead of
// with a sign. The space keeps the figure off the right edge of its label.
QString totalTexto(double v) { return vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")) + QLatin1Char(' '); }

// Anything that cannot be read as an amount, an empty cell included, counts as 0.
double numero(const QVariant& v) { return vt::typedAmount(v).value_or(0); }

// A document total of VentasFacturaNac; 0 without a row, a value or on a failure.
double totalDocumento(const char* columna, int32_t doc)
{
    vt::db::Error err;
    // A column name cannot be a bound parameter, so it is put into the text of the query. Callers
    // must therefore pass fixed names, as Cargar does; the document is bound.
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT %1 FROM VentasFacturaNac WHERE nlNumItem = ?").arg(QLatin1String(columna)), {doc}, err);
    return err.ok() && !rs.eof() ? numero(rs.value(0)) : 0;
}

QString nombreCuenta(int32_t clave)
{
    QString nombre;
    NombreCuentaAbono(nombre, clave);
    return nombre;
}

} // namespace

// Holds what differs between the two dialogs, so that MontosCuentasAbonoDialog can serve both. The
// tables below fill it by position: a new member must be added at the same place in both, and
// neighbouring texts swapped by mistake would still compile.
struct MontosCuentasAbonoTextos {
    const char *nombre, *titulo, *grilla, *modelo;
    const char* columnas[4];
    int16_t tipoVenta;   // of VerificaCuentaAbono
    bool soloBoletasDev; // the accounts offered
    // Besides showing the totals row, it tells the national dialog from the other one wherever
    // they behave differently: the test of an empty account, the icon of a missing account and the
    // question on Escape.
    bool totales;
    const char *noExiste, *sinRelacion, *repetida, *sinCuenta, *montoAntesDeCuenta, *ambosCero, *abortar;
    bool ambosCeroExclamacion;
};

namespace {

// Sales type 0, with all the accounts offered and the totals shown.
const MontosCuentasAbonoTextos kNacional{
    "LibVtaDetNacMonCtas",
    "Ingreso de Ventas Asociados a Cuentas de Abonos",
    "grdDetFacNac",
    "datDetFacNac",
    {"Cuenta de Abono", "Descripción", "Neto", "Exento y/o no grav."},
    0,
    false,
    true,
    "El Número de Cuenta de Abono no existe.",
    "La Cuenta de Abono seleccionada no tiene relación con el Tipo de Venta.",
    "La Cuenta de Abono que está ingresando, ya se encuentra considerada dentro del detalle de este documento.",
    "El Número de Cuenta de Abono no existe.",
    "Debe ingresar la Cuenta asociada antes de los montos Neto y Exento.",
    "Al menos uno de los Montos, Neto o Exento debe ser distinto de cero.",
    "Esta seguro de abortar el ingreso o modificación de datos de esta fila?",
    true};

// Serves receipts and returns alike: sales type 2, only accounts marked bBoletasDev offered, and
// no totals. Which of the two books is written depends on the libro given to the constructor, not
// on this table.
const MontosCuentasAbonoTextos kBoletasDev{
    "LibVtaDetBolDevMonCtas",
    "Ingreso de Ventas Asociados a Cuentas de Abono",
    "grdCtaAbono",
    "datCtaAbonoGRD",
    {"Número de Cuenta", "Nombre de Cuenta", "Bruto", "Exento"},
    2,
    true,
    false,
    "La Cuenta Ingresada no Existe.",
    "La Cuenta Ingresada no tiene relación con el Tipo de Venta seleccionado o con el Origen del Documento.",
    "La Cuenta que esta ingresando, ya tiene valores asociados ",
    "Debe ingresar una cuenta. ",
    "Debe ingresar el Código antes del Monto",
    "El Monto Neto o el Monto Exento debe ser distinto de cero.",
    "¿Esta seguro de abortar el ingreso o modificación de datos de esta fila?",
    false};

// The tables hold UTF-8 text with accents. Names of objects are plain ASCII, which is why they can
// go through QLatin1String instead.
QString u(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// The document is taken from gIdRegistro at this moment, so it must be set before the dialog is
// created.
LibVtaDetNacMonCtas::LibVtaDetNacMonCtas(QWidget* parent)
    : MontosCuentasAbonoDialog(kNacional, LibroCuentasAbono::Nacional, gIdRegistro, parent)
{}

// Book 1 is receipts and 2 is returns. Any other value gives no book: the grid then opens empty
// and takes no new rows.
LibVtaDetBolDevMonCtas::LibVtaDetBolDevMonCtas(int16_t gTipoLibroBolDev, QWidget* parent)
    : MontosCuentasAbonoDialog(kBoletasDev,
                               gTipoLibroBolDev == 1   ? std::optional(LibroCuentasAbono::Boletas)
                               : gTipoLibroBolDev == 2 ? std::optional(LibroCuentasAbono::Devoluciones)
                                                       : std::nullopt,
                               gIdRegistro, parent)
{}

MontosCuentasAbonoDialog::MontosCuentasAbonoDialog(const MontosCuentasAbonoTextos& textos,
                                                   std::optional<LibroCuentasAbono> libro, int32_t documento,
                                                   QWidget* parent)
    : QDialog(parent), t_(textos), libro_(libro), documento_(documento)
{
    setObjectName(QLatin1String(t_.nombre));
    setWindowTitle(u(t_.titulo));
    auto* raiz = new QVBoxLayout(this);
    modelo = new vt::ui::EditableGridModel(
        {{u(t_.columnas[0]), QStringLiteral("sNumero"), vt::ui::CellFormat::Text, 0, 130, true},
         {u(t_.columnas[1]), QStringLiteral("sNombre"), vt::ui::CellFormat::Text, 0, 260, false},
         {u(t_.columnas[2]), QStringLiteral("ndNeto"), vt::ui::CellFormat::Amount, 0, 130, true},
         {u(t_.columnas[3]), QStringLiteral("ndExento"), vt::ui::CellFormat::Amount, 0, 150, true}},
        this);
    modelo->setObjectName(QLatin1String(t_.modelo));
    grilla = vt::books::crearGrillaCuentas(this, modelo, kColCuenta, 700, 220);
    grilla->setObjectName(QLatin1String(t_.grilla));
    raiz->addWidget(grilla);

    // The two total labels are created only here. Code that writes to them must test t_.totales
    // first, as Cargar and MostrarSumas do.
    if (t_.totales) {
        auto* totales = new QHBoxLayout;
        auto* rotulo = new QLabel(QStringLiteral("Totales:"), this);
        rotulo->setObjectName(QStringLiteral("Label1"));
        lblTotalNeto = new QLabel(QStringLiteral("0 "), this);
        lblTotalNeto->setObjectName(QStringLiteral("lblTotalNeto"));
        lblTotalExento = new QLabel(QStringLiteral("0 "), this);
        lblTotalExento->setObjectName(QStringLiteral("lblTotalExento"));
        for (QLabel* l : {lblTotalNeto, lblTotalExento}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(130);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
        }
        totales->addStretch();
        totales->addWidget(rotulo);
        totales->addWidget(lblTotalNeto);
        totales->addWidget(lblTotalExento);
        raiz->addLayout(totales);
    }

    const vt::books::BotonesCuentas botones = vt::books::crearBotonesCuentas(this, raiz, modelo);
    CmdEliminar = botones.eliminar;
    cmdCancelar = botones.cancelar;
    cmdCerrar = botones.cerrar;
    // Idle state: deleting and closing on, cancelling off. An edit reverses it, and an accepted or
    // cancelled row brings it back.
    EstadoBotones(true, true, false);

    connect(CmdEliminar, &QPushButton::clicked, this, &MontosCuentasAbonoDialog::CmdEliminar_Click);
    // Nothing is saved on closing, since each row was written when it was accepted.
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCerrar, cmdCancelar});
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        // The question is asked here and not in CancelarCmd, which drops the edit without asking;
        // any answer but No goes ahead.
        if (MsgBox(u(t_.abortar), Buttons::YesNo, Icon::Question) != Answer::No)
            CancelarCmd();
    });

    modelo->checkCell = [this](int fila, int columna, const QVariant& valor) -> QString {
        // An amount needs its account first. The account cell is read as a number, so an empty
        // cell, giving 0, counts as having no account.
        if (columna == kColNeto || columna == kColExento) {
            if (vt::locale::Val(modelo->index(fila, kColCuenta).data(Qt::EditRole).toString().trimmed()) == 0)
                return u(t_.montoAntesDeCuenta);
            return {};
        }
        if (columna != kColCuenta)
            return {};
        const QString texto = valor.toString();
        // The receipts' grid has its own message for an empty account; in the national one an
        // empty text goes on to the existence test below.
        if (!t_.totales && texto.trimmed().isEmpty())
            return QStringLiteral("Debe ingresar una cuenta.");
        if (!ExisteCuentaAbono(texto))
            return u(t_.noExiste);
        int32_t clave = 0;
        // Tested after existence, so the user is told whether the account is unknown or merely
        // does not fit this type of sale. It also gives the account's key, which the search for
        // repetitions needs.
        if (!VerificaCuentaAbono(clave, texto, t_.tipoVenta))
            return u(t_.sinRelacion);
        // Retyping a row's own account (the same number) is no repetition.
        const QString anterior = modelo->index(fila, kColCuenta).data(Qt::EditRole).toString();
        if (vt::locale::Val(texto.trimmed()) != vt::locale::Val(anterior.trimmed())) {
            // Other rows are compared by key, that is by their stored account, and not by the text
            // in their cells.
            const auto& filas = modelo->rows();
            for (int i = 0; i < static_cast<int>(filas.size()); ++i)
                if (i != fila && filas[size_t(i)].key.toInt() == clave)
                    return u(t_.repetida);
        }
        return {};
    };
    modelo->reviseCell = [](int, int columna, QVariant& valor) {
        // Text that is no amount turns into 0 instead of being refused. A row left with both
        // amounts at 0 is stopped later, in escribirFila.
        if (columna == kColNeto || columna == kColExento)
            valor = numero(valor);
        return true;
    };
    // The receipts' grid refuses an empty account with the exclamation.
    vt::books::avisarCeldaRehusada(grilla, modelo, kColCuenta, false,
                                   t_.totales ? QStringList()
                                              : QStringList{QStringLiteral("Debe ingresar una cuenta.")});
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
        if (ajustando_ || a.row() >= static_cast<int>(modelo->rows().size()) || !modelo->isDirty(a.row()))
            return;
        // Setting the name below raises dataChanged again; the flag makes that nested call return
        // at once.
        const QScopedValueRollback<bool> ajuste(ajustando_, true);
        EstadoBotones(false, false, true);
        if (a.column() == kColCuenta) {
            int32_t clave = 0;
            // Called for the key it leaves in clave, from which the name is looked up; the fit
            // with the type of sale is tested in checkCell.
            VerificaCuentaAbono(clave, a.data(Qt::EditRole).toString(), t_.tipoVenta);
            modelo->setCell(a.row(), kColNombre, nombreCuenta(clave));
        }
    });
    connect(modelo, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int fila, bool& aceptada) { aceptada = escribirFila(fila); });
}

void MontosCuentasAbonoDialog::Cargar()
{
    QStringList lineas;
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(
        t_.soloBoletasDev ? QStringLiteral("SELECT sNumero, sNombre FROM CuentasAbono WHERE bBoletasDev <> 0 ORDER BY "
                                           "nlNumItem")
                          : QStringLiteral("SELECT sNumero, sNombre FROM CuentasAbono ORDER BY nlNumItem"),
        QVariantList{}, err);
    // Each line of the list is the number, a space and the name: number 410 and name Ventas give
    // "410 Ventas". The number must come first, as it is what the account column holds.
    for (; err.ok() && !rs.eof(); rs.moveNext())
        lineas << rs.value(0).toString().trimmed() + QLatin1Char(' ') + rs.value(1).toString().trimmed();
    // The list is filled only if the column's delegate is a CodeListDelegate; with another one the
    // column simply offers nothing.
    if (auto* lista = dynamic_cast<vt::ui::CodeListDelegate*>(grilla->itemDelegateForColumn(kColCuenta)))
        lista->setLines(lineas);
    // The error is shown and loading goes on: the stored rows appear, with an empty list of
    // accounts.
    if (!err.ok())
        MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text, Buttons::Ok,
               Icon::Critical);
    cargarFilas();
    if (!t_.totales)
        return;
    // The document's own totals until the grid shows stored rows.
    if (modelo->rows().empty()) {
        // A document not yet stored has the number 0 and nothing to read, so its labels keep the 0
        // given by the constructor.
        if (documento_ != 0) {
            lblTotalNeto->setText(totalTexto(totalDocumento("ndTotNeto", documento_)));
            lblTotalExento->setText(totalTexto(totalDocumento("ndTotExento", documento_)));
        }
    } else {
        // With stored rows the labels show the sum of those rows, even if the document's own
        // totals differ.
        MostrarSumas();
    }
}

void MontosCuentasAbonoDialog::cargarFilas()
{
    std::vector<MontosCuentaAbono> montos;
    // Without a book montos stays empty, and setRows below clears the grid.
    if (libro_)
        LeerMontosCuentasAbono(*libro_, documento_, montos);
    // Without a book there is nowhere to write a row.
    modelo->setAllowAdd(libro_.has_value());
    std::vector<vt::ui::EditableGridModel::Row> filas;
    for (const MontosCuentaAbono& m : montos) {
        QString numeroCuenta;
        NumeroCuentaAbono(numeroCuenta, m.cuenta);
        // The account is the key of the row. It keeps the stored account while the user types
        // another one in the cell, and escribirFila needs both to replace one with the other.
        filas.push_back({m.cuenta, {numeroCuenta, nombreCuenta(m.cuenta), m.neto, m.exento}});
    }
    modelo->setRows(std::move(filas));
}

void MontosCuentasAbonoDialog::MostrarSumas()
{
    if (!t_.totales || !libro_)
        return;
    // Read again from the book instead of added up from the grid, so a row in the middle of an
    // edit does not count. Rows of 1,000 and 0 and of 2,500 and 300 give a net of 3,500 and an
    // exempt of 300. Once the last row is deleted both labels show 0, not the document's own
    // totals.
    std::vector<MontosCuentaAbono> montos;
    LeerMontosCuentasAbono(*libro_, documento_, montos);
    double neto = 0, exento = 0;
    for (const MontosCuentaAbono& m : montos) {
        neto += m.neto;
        exento += m.exento;
    }
    lblTotalNeto->setText(totalTexto(neto));
    lblTotalExento->setText(totalTexto(exento));
}

void MontosCuentasAbonoDialog::EstadoBotones(bool eliminar, bool cerrar, bool cancelar)
{
    vt::books::mostrarBotonesCuentas({CmdEliminar, cmdCerrar, cmdCancelar}, eliminar, cerrar, cancelar);
}

// Checks an accepted row and stores it; the result returns to the grid through rowAccepted. On
// false nothing is put into the grid as stored: the key and the buttons stay as they were during
// the edit.
bool MontosCuentasAbonoDialog::escribirFila(int fila)
{
    const auto& row = modelo->rows()[size_t(fila)];
    const QString texto = row.values[kColCuenta].toString();
    int32_t clave = 0;
    // The account is tested again because checkCell sees only cells that were typed in, and a row
    // can be accepted without one. The call also fills clave, the account to be stored.
    if (!libro_ || texto.trimmed().isEmpty() || !VerificaCuentaAbono(clave, texto, t_.tipoVenta)) {
        MsgBox(u(t_.sinCuenta), Buttons::Ok, t_.totales ? Icon::Information : Icon::Exclamation);
        grilla->setCurrentIndex(modelo->index(fila, kColCuenta));
        grilla->setFocus();
        return false;
    }
    const double neto = numero(row.values[kColNeto]);
    const double exento = numero(row.values[kColExento]);
    RevisionNetoExento r = RevisarNetoExento(neto, exento);
    // RevisarNetoExento marks the case of both amounts at zero with the exclamation. Only that
    // message is replaced, by the wording and icon of this dialog; its other messages are shown as
    // they come.
    if (r.exclamacion) {
        r.mensaje = u(t_.ambosCero);
        r.exclamacion = t_.ambosCeroExclamacion;
    }
    if (!r.mensaje.isEmpty()) {
        MsgBox(r.mensaje, Buttons::Ok, r.exclamacion ? Icon::Exclamation : Icon::Information);
        // Column 0 of the result means the net amount and any other value the exempt one.
        const int columna = r.columna == 0 ? kColNeto : kColExento;
        {
            // Setting the amount to 0 is not an edit by the user, so the dataChanged handler must
            // pass over it. The block ends the guard before the cursor moves.
            const QScopedValueRollback<bool> ajuste(ajustando_, true);
            modelo->setCell(fila, columna, 0.0);
        }
        grilla->setCurrentIndex(modelo->index(fila, columna));
        grilla->setFocus();
        return false;
    }
    // Receives both the account the row was stored under, 0 for a new row, and the one to store
    // now. A row changed from account 15 to 20 passes 15 and 20, so the old amounts can be
    // replaced and not doubled.
    if (!GrabarMontosCuentaAbono(*libro_, documento_, row.key.isNull() ? 0 : row.key.toInt(), {clave, neto, exento}))
        return false;
    // Done only after the write succeeded; the next edit or deletion of the row looks for this
    // account.
    modelo->setKey(fila, clave);
    EstadoBotones(true, true, false);
    MostrarSumas();
    return true;
}

bool MontosCuentasAbonoDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the grid's key presses are handled here; all else goes to QDialog unchanged.
    if (watched != grilla || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // An amount typed before the row's account: this dialog's own words, then back to the account.
    const QModelIndex actual = grilla->currentIndex();
    // Stops the first character of an amount before the cell opens for editing, where checkCell
    // would complain only at the end. Arrows, Tab and Escape carry no printable text and pass on
    // to the common handling below.
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (actual.isValid() && (actual.column() == kColNeto || actual.column() == kColExento) && tecla->text().size() == 1
        && tecla->text().at(0).isPrint()
        && vt::locale::Val(modelo->index(actual.row(), kColCuenta).data(Qt::EditRole).toString().trimmed()) == 0) {
        EstadoBotones(false, false, true);
        MsgBox(u(t_.montoAntesDeCuenta), Buttons::Ok, Icon::Information);
        grilla->setCurrentIndex(modelo->index(actual.row(), kColCuenta));
        return true;
    }
    // The receipts' grid asks on Escape what its Cancelar asks; the national one has its own words.
    const vt::books::GrillaCuentas g{grilla,
                                     modelo,
                                     kColCuenta,
                                     kColExento,
                                     cmdCerrar,
                                     cmdCerrar,
                                     [this] { CancelarCmd(); },
                                     kColNeto,
                                     t_.totales ? QString() : u(t_.abortar)};
    // When the shared handling has used the key, true keeps the grid from acting on it a second
    // time.
    if (vt::books::teclaGrillaCuentas(g, *static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void MontosCuentasAbonoDialog::CancelarCmd()
{
    EstadoBotones(true, true, false);
    // Reads the stored rows again, which removes a new row not yet accepted and gives a changed
    // one its stored values back.
    vt::books::releerLineas(grilla, modelo, kColCuenta, [this] { cargarFilas(); });
}

void MontosCuentasAbonoDialog::CmdEliminar_Click()
{
    const int fila = grilla->currentIndex().row();
    // No current cell gives row -1, and the empty row for adding is not yet a row of the document.
    if (fila < 0 || modelo->isNewRow(fila))
        return;
    const auto& row = modelo->rows()[size_t(fila)];
    if (row.values[kColCuenta].toString().trimmed().isEmpty())
        return;
    if (MsgBox(QStringLiteral("¿Borrar Registro?"), Buttons::YesNo, Icon::Question) == Answer::No)
        return;
    // A row without key was not written, so there is nothing to delete in the book. When the
    // deletion fails the row stays in the grid, which goes on matching what is stored.
    if (!row.key.isNull() && libro_ && !BorrarMontosCuentaAbono(*libro_, documento_, row.key.toInt()))
        return;
    modelo->removeRow(fila);
    // Follows the deletion, since the sums are read from the book; without totals it does nothing.
    MostrarSumas();
    grilla->setFocus();
}

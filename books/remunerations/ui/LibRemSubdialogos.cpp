// The entry dialog's sub-dialogs over the shared record gRegRem: the APV deposit and voluntary
// contribution, the unemployment insurance, and the other discounts broken down by the taxpayer's discount
// catalogue (whose rows are written at once, inside the entry dialog's transaction). Its rules are in
// books/remunerations/RemSubdialogos.h.

#include "books/remunerations/ui/LibRemSubdialogos.h"

#include "books/remunerations/RegRem.h"
#include "books/remunerations/RemListas.h"
#include "books/remunerations/RemStore.h"
#include "books/remunerations/RemSubdialogos.h"
#include "books/remunerations/RemTotales.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/AmountEditor.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// Builds one whole-number amount field and registers it in campos under its object name, which is
// how campo() finds it later. The widget belongs to padre; the map holds a plain pointer. A second
// field with the same name would replace the first in the map, so names must be unique within a
// dialog.
TextNumero* numero(QWidget* padre, const QString& nombre, std::map<QString, TextNumero*>& campos, bool editable)
{
    auto* t = new TextNumero(padre);
    t->setObjectName(nombre);
    t->setMinimo(0);
    // Fifteen nines, the largest figure that fits the 15 characters largoMonto() allows in
    // totalized entry.
    t->setMaximo(999999999999999.0);
    t->setDecimales(0);
    t->setEnabled(editable);
    t->setMinimumWidth(130);
    t->setValue(0);
    campos[nombre] = t;
    // The field itself is the context object, so the connection ends with it. A false result from
    // MsgErrorTextNumero means there is a message to show; the field then goes back to 0, so no
    // rejected figure stays in it.
    QObject::connect(t, &TextNumero::Error, t, [t](int32_t codigo) {
        QString mensaje;
        if (!MsgErrorTextNumero(codigo, t->minimo(), t->maximo(), t->decimales(), mensaje)) {
            vt::msg::beep();
            vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
            t->setValue(0);
        }
    });
    return t;
}

// Validate: an emptied field shows 0.
void ceroSiVacio(TextNumero* t)
{
    // A field in error is left to its Error handler. Setting 0 over a value that is already 0
    // looks idle, but it rewrites the text of a field that was emptied.
    if (t->errorCode() == 0 && t->value() == 0)
        t->setValue(0);
}

// Maximum length of a typed amount: totalized entry carries a whole establishment's amounts.
int largoMonto() { return gSesionLibros.nTipoIngreso == 1 ? 15 : 11; }

BtnTR* botonImagen(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* b = new BtnTR(padre);
    b->setObjectName(nombre);
    b->loadStoredProperties(texto, true, 1);
    b->setFixedSize(97, 36); // as placed, so that a layout keeps it whole
    return b;
}

void info(const QString& texto) { vt::msg::MsgBox(texto, Buttons::Ok, Icon::Information); }

// Accept and cancel (or, read-only, close) picture buttons under the frame.
std::pair<BtnTR*, BtnTR*> botones(QDialog* d, QVBoxLayout* raiz)
{
    // The pair comes back in the order accept, cancel, which the callers unpack with std::tie into
    // cmdAceptar and cmdCancelar; swapping the two would cross the buttons without any compile
    // error.
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* ok = botonImagen(d, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"));
    auto* no = botonImagen(d, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    fila->addWidget(ok);
    fila->addWidget(no);
    fila->addStretch();
    raiz->addLayout(fila);
    return {ok, no};
}

// Read-only: the typed fields disabled, only "&Cerrar"; otherwise both buttons. Then the typed
// fields' maximum length.
void prepararModo(BtnTR* aceptar, BtnTR* cancelar, std::initializer_list<TextNumero*> editables)
{
    const bool soloLectura = gSesionLibros.bSoloLectura != 0;
    for (TextNumero* t : editables) {
        t->setEnabled(!soloLectura);
        t->setMaxLength(largoMonto());
    }
    // With accept hidden, the remaining button keeps its cancel handler under another caption, so
    // closing a read-only APV or insurance dialog copies nothing into gRegRem.
    aceptar->setVisible(!soloLectura);
    cancelar->setCaption(soloLectura ? QStringLiteral("&Cerrar") : QStringLiteral("&Cancelar"));
}

// Returns nullptr for a name that numero() did not register. Callers use the result directly, so
// the name passed must match the registered one exactly, capitals included: tnoTotal and TnoTotal
// are different keys.
template <class Map>
TextNumero* buscar(const Map& campos, const QString& nombre)
{
    const auto it = campos.find(nombre);
    return it == campos.end() ? nullptr : it->second;
}

} // namespace

// --- APV ---------------------------------------------------------------------------------------

LibRemDetDepoCotiza::LibRemDetDepoCotiza(QWidget* parent) : QDialog(parent)
{
    // The fields and buttons must exist before the last two calls of this constructor, because
    // PrepararModoDepoCotiza and CargarDepoCotiza look them up by name. The load also runs the cap
    // check, so its message can appear before the dialog itself is shown.
    setObjectName(QStringLiteral("LibRemDetDepoCotiza"));
    setWindowTitle(QStringLiteral("Depósitos APV y Cotización Voluntaria"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Rebaja Base"), this);
    auto* f = new QFormLayout(marco);
    auto* depo = numero(marco, QStringLiteral("tnoDepoAPV"), campos_, true);
    auto* cotiza = numero(marco, QStringLiteral("tnoCotizaV"), campos_, true);
    auto* total = numero(marco, QStringLiteral("tnoTotal"), campos_, false);
    f->addRow(QStringLiteral("Depósito APV"), depo);
    f->addRow(QStringLiteral("Cotización Voluntaria"), cotiza);
    f->addRow(QStringLiteral("Total: "), total);
    raiz->addWidget(marco);
    std::tie(cmdAceptar, cmdCancelar) = botones(this, raiz);
    QWidget::setTabOrder(depo, cotiza);
    QWidget::setTabOrder(cotiza, total);
    QWidget::setTabOrder(total, cmdAceptar);
    QWidget::setTabOrder(cmdAceptar, cmdCancelar);
    connect(cmdAceptar, &BtnTR::Click, this, [this] { aceptar(); });
    connect(cmdCancelar, &BtnTR::Click, this, [this] {
        // Amounts over the cap bring their message here too; nothing goes back.
        ValidaTopeAPV();
        reject();
    });
    for (TextNumero* t : {depo, cotiza})
        connect(t, &TextNumero::LostFocus, this, [this, t] {
            ceroSiVacio(t);
            ValidaTopeAPV();
        });
    // The total is disabled and is recomputed by ValidaTopeAPV, so leaving it needs no cap check.
    connect(total, &TextNumero::LostFocus, this, [total] { ceroSiVacio(total); });
    PrepararModoDepoCotiza();
    CargarDepoCotiza();
}

void LibRemDetDepoCotiza::PrepararModoDepoCotiza()
{
    prepararModo(cmdAceptar, cmdCancelar, {campo(QStringLiteral("tnoDepoAPV")), campo(QStringLiteral("tnoCotizaV"))});
}

void LibRemDetDepoCotiza::CargarDepoCotiza()
{
    // The cap is what remains of the total earnings after health, pension and the employee's part
    // of the insurance. With earnings of 1,000,000, health 70,000, pension 100,000 and insurance
    // 6,000 it is 824,000. It is taken once, at load, so later changes to those amounts count the
    // next time the dialog is built.
    ndTopeAPV = gRegRem.ndTotalHaber - gRegRem.ndCotizSalud - gRegRem.ndCotizPension - gRegRem.ndSeguroDesPer;
    campo(QStringLiteral("tnoDepoAPV"))->setValue(gRegRem.ndDepositoAPV);
    campo(QStringLiteral("tnoCotizaV"))->setValue(gRegRem.ndCotizacVol);
    campo(QStringLiteral("tnoTotal"))->setValue(gRegRem.ndCotizacVol + gRegRem.ndDepositoAPV);
    // Amounts stored earlier that no longer fit are cleared at once.
    ValidaTopeAPV();
}

TextNumero* LibRemDetDepoCotiza::campo(const QString& nombre) const { return buscar(campos_, nombre); }

// Runs the shared rule over both amounts and puts back whatever it leaves in depo and cotiza, so a
// call can change the fields as well as judge them. Used at load, on leaving either field, on
// cancel and on accept. The leading :: in the call picks the free function; without it the name
// would resolve to this method.
bool LibRemDetDepoCotiza::ValidaTopeAPV()
{
    double depo = campo(QStringLiteral("tnoDepoAPV"))->value();
    double cotiza = campo(QStringLiteral("tnoCotizaV"))->value();
    QString mensaje;
    const bool ok = ::ValidaTopeAPV(ndTopeAPV, depo, cotiza, mensaje);
    if (!ok)
        info(mensaje);
    // The fields are rewritten on success too, which keeps the total in step: 30,000 and 20,000
    // show 50,000. On a refusal the message comes first, while the typed amounts are still on
    // screen.
    campo(QStringLiteral("tnoCotizaV"))->setValue(cotiza);
    campo(QStringLiteral("tnoDepoAPV"))->setValue(depo);
    campo(QStringLiteral("tnoTotal"))->setValue(depo + cotiza);
    return ok;
}

// Checks again instead of relying on a LostFocus having run. On a refusal the dialog stays open
// with the amounts as the check left them, and gRegRem is unchanged.
void LibRemDetDepoCotiza::aceptar()
{
    if (!ValidaTopeAPV())
        return;
    // Just the two parts go back to the record. The combined ndDepoyCotizac, which LibRemDetSeguro
    // subtracts for its own cap, is not updated here.
    gRegRem.ndDepositoAPV = campo(QStringLiteral("tnoDepoAPV"))->value();
    gRegRem.ndCotizacVol = campo(QStringLiteral("tnoCotizaV"))->value();
    accept();
}

// --- Insurance ---------------------------------------------------------------------------------

LibRemDetSeguro::LibRemDetSeguro(QWidget* parent) : QDialog(parent)
{
    // As in the APV dialog, the widgets come first and the mode and load calls last, since those
    // find the fields by name.
    setObjectName(QStringLiteral("LibRemDetSeguro"));
    setWindowTitle(QStringLiteral("Seguro de Desempleo"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(this);
    auto* f = new QFormLayout(marco);
    auto* base = numero(marco, QStringLiteral("tnoBaseSeguro"), campos_, false);
    auto* per = numero(marco, QStringLiteral("tnoSeguroPer"), campos_, true);
    auto* emp = numero(marco, QStringLiteral("tnoSeguroEmp"), campos_, true);
    f->addRow(QStringLiteral("Base Imponible Permitida:"), base);
    f->addRow(QStringLiteral("De cargo del Empleado:"), per);
    f->addRow(QStringLiteral("De cargo del Empleador:"), emp);
    raiz->addWidget(marco);
    std::tie(cmdAceptar, cmdCancelar) = botones(this, raiz);
    // The two parts first; the base shown above them is only read.
    QWidget::setTabOrder(per, emp);
    QWidget::setTabOrder(emp, cmdAceptar);
    QWidget::setTabOrder(cmdAceptar, base);
    QWidget::setTabOrder(base, cmdCancelar);
    connect(cmdAceptar, &BtnTR::Click, this, [this] { aceptar(); });
    // Cancelling closes without a check, so nothing is reported and the record keeps its insurance
    // amounts.
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);
    // Each part is judged when it is left, with its own number: 1 for the employee's, 2 for the
    // employer's. A refusal brings the focus back, so the user stays on that part until it passes.
    connect(per, &TextNumero::LostFocus, this, [this, per] {
        ceroSiVacio(per);
        if (!ValidaSeguro(1))
            per->setFocus();
    });
    connect(emp, &TextNumero::LostFocus, this, [this, emp] {
        ceroSiVacio(emp);
        if (!ValidaSeguro(2))
            emp->setFocus();
    });
    connect(base, &TextNumero::LostFocus, this, [base] { ceroSiVacio(base); });
    PrepararModoSeguro();
    CargarSeguro();
}

// The base is not in the list because it is created disabled and stays so in both modes.
void LibRemDetSeguro::PrepararModoSeguro()
{
    prepararModo(cmdAceptar, cmdCancelar,
                 {campo(QStringLiteral("tnoSeguroPer")), campo(QStringLiteral("tnoSeguroEmp"))});
}

void LibRemDetSeguro::CargarSeguro()
{
    campo(QStringLiteral("tnoBaseSeguro"))->setValue(gRegRem.ndBaseSeguro);
    // The cap on the insurance: earnings less health, pension and the combined APV amount. With
    // earnings of 1,000,000, health 70,000, pension 100,000 and APV 50,000 it is 780,000.
    // ValidaSeguro needs it, so it must be set before any field can lose focus.
    ndTopeSeguro = gRegRem.ndTotalHaber - gRegRem.ndCotizSalud - gRegRem.ndCotizPension - gRegRem.ndDepoyCotizac;
    campo(QStringLiteral("tnoSeguroPer"))->setValue(gRegRem.ndSeguroDesPer);
    campo(QStringLiteral("tnoSeguroEmp"))->setValue(gRegRem.ndSeguroDesEmp);
    ProponerSeguro();
}

// Both parts are worked out by the shared rule from gRegRem.ndBaseSeguro, starting from zero, so
// the record's base must be filled in before the dialog is built.
void LibRemDetSeguro::ProponerSeguro()
{
    double per = 0;
    double emp = 0;
    ::ProponerSeguro(gRegRem.ndBaseSeguro, per, emp);
    campo(QStringLiteral("tnoSeguroPer"))->setValue(per);
    campo(QStringLiteral("tnoSeguroEmp"))->setValue(emp);
}

TextNumero* LibRemDetSeguro::campo(const QString& nombre) const { return buscar(campos_, nombre); }

// nParte says which part is being judged: 1 the employee's, 2 the employer's, 0 when accepting.
// Both amounts go to the rule whichever part it is, together with the base and the cap taken at
// load.
bool LibRemDetSeguro::ValidaSeguro(int16_t nParte)
{
    double per = campo(QStringLiteral("tnoSeguroPer"))->value();
    double emp = campo(QStringLiteral("tnoSeguroEmp"))->value();
    QString mensaje;
    const bool ok = ::ValidaSeguro(nParte, gRegRem.ndBaseSeguro, ndTopeSeguro, per, emp, mensaje);
    // Written back before the message, the other way round from the APV dialog, so the user reads
    // the message over the amounts as the rule left them.
    campo(QStringLiteral("tnoSeguroPer"))->setValue(per);
    campo(QStringLiteral("tnoSeguroEmp"))->setValue(emp);
    if (!ok)
        info(mensaje);
    return ok;
}

// Part 0 stands for the accept, where neither field is the one just left. Once it passes, the two
// parts go into gRegRem; the base is shown but not written back.
void LibRemDetSeguro::aceptar()
{
    if (!ValidaSeguro(0))
        return;
    gRegRem.ndSeguroDesPer = campo(QStringLiteral("tnoSeguroPer"))->value();
    gRegRem.ndSeguroDesEmp = campo(QStringLiteral("tnoSeguroEmp"))->value();
    accept();
}

// --- Other discounts ---------------------------------------------------------------------------

namespace {
// These numbers index both the model's column list and the values of each row built in cargar(). A
// column added or moved must change in all three places together.
enum ColumnaDescuento { kCodigo = 0, kDescripcion = 1, kMonto = 2 };
}

LibRemDetOtrosDctos::LibRemDetOtrosDctos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibRemDetOtrosDctos"));
    setWindowTitle(QStringLiteral("Composición de Otros Descuentos"));
    // The deductions that already weigh on the earnings: pension 100,000, health 70,000, tax
    // 10,000 and no requested withholding give 180,000. Summed once at opening and used by both
    // limit checks, the one on a grid row and the one on the amount without a code.
    deducciones_ = gRegRem.ndCotizPension + gRegRem.ndCotizSalud + gRegRem.ndImptoUnico + gRegRem.ndMayRetSolicitada;
    auto* raiz = new QVBoxLayout(this);
    using vt::ui::CellFormat;
    const bool editable = gSesionLibros.bSoloLectura == 0;
    modelo_ = new vt::ui::EditableGridModel(
        {
            {QStringLiteral("Código"), QStringLiteral("codigo"), CellFormat::Text, 0, 80, editable},
            {QStringLiteral("Descripción"), QStringLiteral("descripcion"), CellFormat::Text, 0, 260, false},
            {QStringLiteral("Monto"), QStringLiteral("monto"), CellFormat::Amount, 0, 120, editable},
        },
        this);
    modelo_->setAllowAdd(editable);
    grdDescuentos = new QTableView(this);
    grdDescuentos->setObjectName(QStringLiteral("grdDescuentos"));
    grdDescuentos->setModel(modelo_);
    grdDescuentos->verticalHeader()->hide();
    vt::ui::applyColumns(grdDescuentos, modelo_->columns());
    grdDescuentos->setMinimumWidth(500);
    modelo_->attach(grdDescuentos);
    vt::ui::useAmountEditors(grdDescuentos, *modelo_);
    raiz->addWidget(grdDescuentos);
    auto* pie = new QFormLayout;
    pie->addRow(QStringLiteral(" Total con Otros Descuentos Asociados"),
                numero(this, QStringLiteral("TnoConDcto"), campos_, false));
    pie->addRow(QStringLiteral(" Monto Sin Otros Descuentos Asociados"),
                numero(this, QStringLiteral("TnoSinDcto"), campos_, editable));
    pie->addRow(QStringLiteral("Total Monto  "), numero(this, QStringLiteral("TnoTotalMonto"), campos_, false));
    raiz->addLayout(pie);
    campo(QStringLiteral("TnoSinDcto"))->setMaxLength(11);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    CmdEliminar = botonImagen(this, QStringLiteral("CmdEliminar"), QStringLiteral("Eliminar"));
    CmdEliminar->setTipoBtn(0);
    cmdCerrar = botonImagen(this, QStringLiteral("cmdCerrar"), QStringLiteral("&Cerrar"));
    cmdCancelar = botonImagen(this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    fila->addWidget(CmdEliminar);
    fila->addWidget(cmdCerrar);
    fila->addWidget(cmdCancelar);
    raiz->addLayout(fila);
    modelo_->leaveRowUnwrittenFor(cmdCancelar);
    connect(cmdCerrar, &BtnTR::Click, this, &QDialog::accept);
    // Here cancel concerns the row being edited, not the dialog: after a yes the grid is reloaded
    // and the window stays open. Closing goes through cmdCerrar.
    connect(cmdCancelar, &BtnTR::Click, this, [this] {
        if (vt::msg::MsgBox(QStringLiteral("¿Está seguro de abortar el ingreso o modificación de datos de esta fila?"),
                            Buttons::YesNo, Icon::Question)
            == vt::msg::Answer::Yes)
            CancelarCmd();
    });
    // The catalogue's drop-down on the code cells: enabled discounts by code.
    QStringList catalogo;
    // This list feeds the drop-down, with disabled discounts (nEstado 0) left out. It does not
    // decide what is accepted; checkCell asks HayCodigoDescuento about each code. If the catalogue
    // cannot be opened the list is simply empty.
    vt::db::Recordset descuentos;
    if (AbrirDescuentos(descuentos))
        for (; descuentos.isOpen() && !descuentos.eof(); descuentos.moveNext())
            if (descuentos.value(QStringLiteral("nEstado")).toInt() != 0)
                catalogo << descuentos.value(QStringLiteral("nlCodigo")).toString().trimmed() + QStringLiteral("  ")
                                + descuentos.value(QStringLiteral("sDescripcion")).toString().trimmed();
    grdDescuentos->setItemDelegateForColumn(
        kCodigo, new vt::ui::CodeListDelegate(catalogo, QStringLiteral("tDBDescuentos"), grdDescuentos));
    grdDescuentos->installEventFilter(this);
    // A code is judged when its cell is accepted: an unknown one, or one the employee-month already
    // has in another row, is refused and the cell keeps its previous code.
    modelo_->checkCell = [this](int fila, int columna, const QVariant& valor) -> QString {
        // An empty text means the cell is accepted. Amounts pass here and are judged in
        // aceptaFila, when the whole row is written.
        if (columna != kCodigo)
            return {};
        const int32_t codigo = codigoDescuentoCelda(valor);
        if (codigo == 0)
            return {}; // taken, and told once stored
        if (!HayCodigoDescuento(codigo))
            return QStringLiteral("El Código Ingresado no existe.");
        // The row being added can lie past the stored rows, so the index is tested before at(),
        // which would throw; such a row has no previous code.
        const QVariant previo = fila < static_cast<int>(modelo_->rows().size())
                                    ? modelo_->rows().at(static_cast<size_t>(fila)).values.at(kCodigo)
                                    : QVariant();
        // A row may be given its own code again. If it is stored with code 12 and 12 is retyped,
        // the lookup would find that very row and call it a duplicate, so the database is asked
        // just when the code differs from the previous one.
        if (codigoDescuentoCelda(previo) != codigo && ExisteDescuentoRem(gRegRem.nlNumItem, NumItemDescuento(codigo)))
            return QStringLiteral("El Descuento ya se encuentra ingresado.");
        return {};
    };
    connect(modelo_, &vt::ui::EditableGridModel::cellRefused, this,
            [this](int fila, int columna, const QString& mensaje) {
                info(mensaje);
                // A refused code is typed again where it was; a refused figure stays in its editor to be mended.
                if (columna == kCodigo)
                    grdDescuentos->setCurrentIndex(modelo_->index(fila, kCodigo));
            });
    // The first change of a row takes the row-editing buttons; leaving the row goes back to browsing.
    connect(modelo_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& desde) {
        // codigoAceptado writes the description and amount cells but not the code cell, so any
        // dataChanged those writes raise fails this column test and does not call it again.
        if (desde.column() == kCodigo && modelo_->isDirty(desde.row()))
            codigoAceptado(desde.row());
        // An enabled cmdCerrar means the grid is browsing. Testing it makes the switch happen on
        // the first change of a row, and nFilaEdicion keeps that row's number.
        if (modelo_->isDirty(desde.row()) && cmdCerrar->isEnabled()) {
            nFilaEdicion = desde.row();
            MostrarBotonesDescuentos(false, false, true);
        }
    });
    connect(grdDescuentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                // Back to browsing when the buttons are in the editing state, the current row is
                // no longer the edited one, and that row has no pending change. A row that was
                // refused is still dirty, so its buttons stay.
                if (actual.row() != nFilaEdicion && !cmdCerrar->isEnabled() && !CmdEliminar->isEnabled()
                    && !modelo_->isDirty(nFilaEdicion))
                    MostrarBotonesDescuentos(true, true, false);
            });
    connect(CmdEliminar, &BtnTR::Click, this, [this] {
        if (grdDescuentos->currentIndex().isValid())
            eliminarFila(grdDescuentos->currentIndex().row());
    });
    connect(modelo_, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int f, bool& aceptada) { aceptada = aceptaFila(f); });
    connect(campo(QStringLiteral("TnoSinDcto")), &TextNumero::LostFocus, this, [this] {
        ceroSiVacio(campo(QStringLiteral("TnoSinDcto")));
        // The coded total is read again from the database, so the limit is checked against the
        // rows actually written. If refused, sin comes back as the rule left it, goes into the
        // field, and the focus returns there.
        double conDcto = 0;
        SumaDescuentosRem(gRegRem.nlNumItem, 1, conDcto);
        double sin = campo(QStringLiteral("TnoSinDcto"))->value();
        if (!ValidaTopeSinDescuento(conDcto, deducciones_, gRegRem.ndTotalHaber, sin)) {
            info(mensajeTopeDescuentos());
            campo(QStringLiteral("TnoSinDcto"))->setValue(sin);
            campo(QStringLiteral("TnoSinDcto"))->setFocus();
        }
        MostrarTotalesDescuentos();
    });
    // The order matters: cargar() fills TnoSinDcto, which the totals then add in. The buttons
    // start in browsing state, without Eliminar when the book is read-only.
    cargar();
    MostrarTotalesDescuentos();
    MostrarBotonesDescuentos(editable, true, false);
}

// Switches between browsing (true, true, false) and editing (false, false, true). The signal
// handlers and the key filter read the enabled or visible state of these buttons to know which one
// holds, so the buttons should be changed through here and not one by one.
void LibRemDetOtrosDctos::MostrarBotonesDescuentos(bool bEliminar, bool bCerrar, bool bCancelar)
{
    const std::pair<BtnTR*, bool> estados[] = {
        {CmdEliminar, bEliminar}, {cmdCerrar, bCerrar}, {cmdCancelar, bCancelar}};
    for (const auto& [boton, activo] : estados) {
        boton->setEnabled(activo);
        boton->setVisible(activo);
    }
    // The amount without a code can be typed while browsing but not while a row is pending. In
    // read-only mode it is left alone, disabled since it was created.
    if (gSesionLibros.bSoloLectura == 0)
        campo(QStringLiteral("TnoSinDcto"))->setEnabled(bCerrar);
}

// The buttons change first: with cmdCerrar enabled again, the currentRowChanged handler ignores
// the row moves that the reload causes.
void LibRemDetOtrosDctos::CancelarCmd()
{
    MostrarBotonesDescuentos(true, true, false);
    // Taken before the reload, because replacing the rows can lose the current index.
    const int fila = grdDescuentos->currentIndex().row();
    // The rows as stored: a pending change is dropped, a new row not yet written goes.
    cargar();
    nFilaEdicion = -1;
    // The old position is clamped to the rows that remain. If row 3 was a new one and the reload
    // leaves three rows, min(3, 2) selects row 2. With no rows the result is -1, which leaves no
    // current cell.
    grdDescuentos->setCurrentIndex(modelo_->index(std::min(std::max(fila, 0), modelo_->rowCount() - 1), kCodigo));
}

// Sees the grid's keys before the view does. Returning true swallows the key; passing it to
// QDialog::eventFilter lets the grid handle it as usual.
bool LibRemDetOtrosDctos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grdDescuentos || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    const QModelIndex actual = grdDescuentos->currentIndex();
    const int fila = actual.row();
    if (tecla->key() == Qt::Key_Escape) {
        if (modelo_->isDirty(fila)
            && vt::msg::MsgBox(
                   QStringLiteral("¿Está seguro de abortar el ingreso o modificación de datos de esta fila?"),
                   Buttons::YesNo, Icon::Question)
                   == vt::msg::Answer::Yes)
            CancelarCmd();
        // Swallowed whether or not a row was pending. Let through, Escape could reach QDialog,
        // which closes the window on it.
        return true;
    }
    if (!actual.isValid())
        return QDialog::eventFilter(watched, event);
    // While browsing, Enter on an amount leaves the grid for the amount without a code, or for the
    // close button when that field is disabled. During a row edit cmdCerrar is hidden, so Enter
    // goes on to the grid.
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && actual.column() == kMonto
        && cmdCerrar->isVisible()) {
        if (campo(QStringLiteral("TnoSinDcto"))->isEnabled())
            campo(QStringLiteral("TnoSinDcto"))->setFocus();
        else
            cmdCerrar->setFocus();
        return true;
    }
    // The keys that would start an edit in the browsing grid.
    const QString texto = tecla->text();
    // Backspace has to be named apart because its text is not a printable character. Arrows, Tab
    // and the other keys that start no typing go on unchanged.
    const bool retroceso = tecla->key() == Qt::Key_Backspace;
    if (!(texto.size() == 1 && texto.at(0).isPrint()) && !retroceso)
        return QDialog::eventFilter(watched, event);
    if (texto == QLatin1String("."))
        return true;
    // Backspace on an empty cell of an unchanged row would open an edit with nothing to delete.
    if (retroceso && !modelo_->isDirty(fila) && modelo_->data(actual, Qt::DisplayRole).toString().trimmed().isEmpty())
        return true;
    // An amount needs its code first. The cell's text is read as a number, so "12" passes and an
    // empty cell reads as 0 and is sent back to the code column.
    if (actual.column() == kMonto
        && modelo_->data(modelo_->index(fila, kCodigo), Qt::DisplayRole).toString().trimmed().toInt() == 0) {
        info(QStringLiteral("Debe ingresar el Código antes del Monto"));
        grdDescuentos->setCurrentIndex(modelo_->index(fila, kCodigo));
        return true;
    }
    if (actual.column() == kCodigo || actual.column() == kMonto) {
        // SoloNumeros takes the character by reference and sets it to 0 when it is not accepted,
        // so it gets a local copy; Backspace is passed as character 8.
        int16_t codigo = retroceso ? 8 : static_cast<int16_t>(texto.at(0).unicode());
        SoloNumeros(codigo);
        if (codigo == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

TextNumero* LibRemDetOtrosDctos::campo(const QString& nombre) const { return buscar(campos_, nombre); }

// Reloads both kinds of stored row: selector -1 gives the amount without a code, 1 the rows with
// one. If there is no row of the first kind, TnoSinDcto keeps the value it had. Replacing the
// grid's rows drops whatever was pending in them.
void LibRemDetOtrosDctos::cargar()
{
    vt::db::Recordset rs;
    if (AbrirDescuentosRemun(gRegRem.nlNumItem, -1, rs) && !rs.eof())
        campo(QStringLiteral("TnoSinDcto"))->setValue(rs.value(QStringLiteral("ndMonto")).toDouble());
    std::vector<vt::ui::EditableGridModel::Row> filas;
    if (AbrirDescuentosRemun(gRegRem.nlNumItem, 1, rs))
        for (; !rs.eof(); rs.moveNext()) {
            // The item number, not the code the user sees, becomes the row's key. Rem_Desc is
            // searched and deleted by it, and a non-null key is what marks a row as stored.
            const int32_t item = rs.value(QStringLiteral("nlNumItemCodigo")).toInt();
            filas.push_back(
                {item, {CodigoDescuento(item), DescripcionDescuento(item), rs.value(QStringLiteral("ndMonto"))}});
        }
    modelo_->setRows(std::move(filas));
}

// The coded part comes from the database and not from the grid, so a row counts once it has been
// written: 35,000 stored plus 20,000 in TnoSinDcto show 55,000, whatever is being typed meanwhile.
void LibRemDetOtrosDctos::MostrarTotalesDescuentos()
{
    double conDcto = 0;
    SumaDescuentosRem(gRegRem.nlNumItem, 1, conDcto);
    campo(QStringLiteral("TnoConDcto"))->setValue(conDcto);
    campo(QStringLiteral("TnoTotalMonto"))->setValue(campo(QStringLiteral("TnoSinDcto"))->value() + conDcto);
}

// Checks a finished row and writes it at once: code and description present, amount valid, limit
// respected, then the database, and last the grid. Each early return is false, which refuses the
// row to the model that asked through rowAccepted.
bool LibRemDetOtrosDctos::aceptaFila(int fila)
{
    if (fila < 0 || fila >= static_cast<int>(modelo_->rows().size()))
        return false;
    const auto& r = modelo_->rows().at(fila);
    const int32_t codigo = codigoDescuentoCelda(r.values.at(kCodigo));
    // Zero stands for a row that has never been written; otherwise it is the item the row is
    // stored under, which may differ from the one now typed.
    const int32_t anterior = r.key.isNull() ? 0 : r.key.toInt();
    auto refusa = [this, fila](const QString& mensaje, int columna) {
        info(mensaje);
        grdDescuentos->setCurrentIndex(modelo_->index(fila, columna));
        return false;
    };
    // The code itself was judged when its cell was accepted.
    if (r.values.at(kCodigo).toString().trimmed().isEmpty()
        || r.values.at(kDescripcion).toString().trimmed().isEmpty()) {
        modelo_->setCell(fila, kMonto, 0);
        return refusa(QStringLiteral("Se debe completar ingreso de cuenta asociada."), kCodigo);
    }
    const int32_t item = NumItemDescuento(codigo);
    double monto = 0;
    QString mensaje;
    if (!revisaMontoDescuento(r.values.at(kMonto), monto, mensaje)) {
        modelo_->setCell(fila, kMonto, 0);
        return refusa(mensaje, kMonto);
    }
    double conDcto = 0;
    double sinGuardado = 0;
    SumaDescuentosRem(gRegRem.nlNumItem, 1, conDcto);
    SumaDescuentosRem(gRegRem.nlNumItem, -1, sinGuardado);
    // The row's stored amount counts once: take it from the database.
    double montoAnterior = 0;
    // Say the stored coded total is 50,000, of which 20,000 is this row, and the user now types
    // 30,000. The new total is 60,000; without the old amount the row would count twice and 80,000
    // would be tested.
    if (anterior != 0) {
        vt::db::Error err;
        montoAnterior = vt::books::booksDatabase()
                            .scalar(QStringLiteral("SELECT ndMonto FROM Rem_Desc WHERE nlNumItemRemun = ? AND "
                                                   "nlNumItemCodigo = ?"),
                                    {gRegRem.nlNumItem, anterior}, err)
                            .toDouble();
    }
    if (!topeFilaDescuento(conDcto, montoAnterior, sinGuardado, deducciones_, gRegRem.ndTotalHaber, monto)) {
        // On a refusal the cell receives monto as the limit rule left it, and the cursor goes to
        // it.
        modelo_->setCell(fila, kMonto, monto);
        return refusa(mensajeTopeDescuentos(), kMonto);
    }
    // A stored row is identified by its item, so a changed code is a delete plus a write. Going
    // from item 7 to item 9, writing alone would leave 7 in the table and both amounts in the sum.
    if (anterior != 0 && anterior != item) {
        vt::db::Error err;
        if (!vt::books::booksDatabase().execute(
                QStringLiteral("DELETE FROM Rem_Desc WHERE nlNumItemRemun = ? AND nlNumItemCodigo = ?"),
                {gRegRem.nlNumItem, anterior}, err)) {
            vt::books::showDbError(err.number, err.text);
            return false;
        }
    }
    // A non-zero result means failure here, the opposite of execute() above, and the text to show
    // is in gMensaje.
    if (gBARegRem_UpdateDetalle({gRegRem.nlNumItem, item, 0, monto})) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    }
    // From now on the row counts as stored under the new item; the next edit or deletion relies on
    // this key to find it.
    modelo_->setKey(fila, item);
    modelo_->setCell(fila, kDescripcion, DescripcionDescuento(item));
    modelo_->setCell(fila, kMonto, monto);
    // Browsing again, unless another row is still being edited.
    bool otraEnEdicion = false;
    // The row being accepted is left out of the search because it can still be marked dirty at
    // this point.
    for (int f = 0; f < modelo_->rowCount(); ++f)
        otraEnEdicion = otraEnEdicion || (f != fila && modelo_->isDirty(f));
    if (!otraEnEdicion) {
        MostrarBotonesDescuentos(true, true, false);
        nFilaEdicion = -1;
    }
    // Must follow the write, since the sum is read from the database.
    MostrarTotalesDescuentos();
    return true;
}

// Runs after a code has been stored in its cell. A zero code, which checkCell lets through, is
// reported here and the cursor sent back; any other fills the description, which aceptaFila later
// requires to be non-empty.
void LibRemDetOtrosDctos::codigoAceptado(int fila)
{
    const int32_t codigo = codigoDescuentoCelda(modelo_->rows().at(static_cast<size_t>(fila)).values.at(kCodigo));
    if (codigo == 0) {
        info(QStringLiteral("Debe ingresar Código del Descuento."));
        modelo_->setCell(fila, kMonto, 0);
        grdDescuentos->setCurrentIndex(modelo_->index(fila, kCodigo));
        return;
    }
    modelo_->setCell(fila, kDescripcion, DescripcionDescuento(NumItemDescuento(codigo)));
}

void LibRemDetOtrosDctos::eliminarFila(int fila)
{
    if (fila < 0 || fila >= static_cast<int>(modelo_->rows().size()))
        return;
    // A null key is a row that was never written: it leaves the grid with no question and no
    // database call. A stored row is removed from the grid after its DELETE succeeds, so on an
    // error both still show it.
    const QVariant clave = modelo_->rows().at(fila).key;
    if (!clave.isNull()) {
        if (vt::msg::MsgBox(QStringLiteral("¿Borrar Registro?"), Buttons::YesNo, Icon::Question)
            != vt::msg::Answer::Yes)
            return;
        vt::db::Error err;
        if (!vt::books::booksDatabase().execute(
                QStringLiteral("DELETE FROM Rem_Desc WHERE nlNumItemRemun = ? AND nlNumItemCodigo = ?"),
                {gRegRem.nlNumItem, clave}, err)) {
            vt::books::showDbError(err.number, err.text);
            return;
        }
    }
    modelo_->removeRow(fila);
    MostrarTotalesDescuentos();
}

// Both accept() and reject() end here, so the amount without a code and the new total are saved
// however the dialog is closed. The finishEditing step applies to accept alone; it can keep the
// window open, and then nothing below it runs.
void LibRemDetOtrosDctos::done(int r)
{
    // Closed with Cerrar, the discount being typed is written before the totals are taken; refused, the
    // window stays, told why.
    if (r == QDialog::Accepted && !modelo_->finishEditing())
        return;
    // GuardarSinDescuento: the unassigned row is (re)written on every close.
    gBARegRem_UpdateDetalle({gRegRem.nlNumItem, kDescuentoSinCodigo, 0, campo(QStringLiteral("TnoSinDcto"))->value()});
    MostrarTotalesDescuentos();
    // The entry dialog's total of other discounts, coded and not. Taken after the totals are
    // refreshed, so it includes a row that finishEditing has just written.
    gRegRem.ndOtrosDescuentos = campo(QStringLiteral("TnoTotalMonto"))->value();
    QDialog::done(r);
}

// The foreign references register: the list (frmRefExp) in creation order and the entry window of one
// reference (frmDetRefExp, the key in gIdRegistro), both writing the books database at once. Its rules are
// in shell/ReferencesRegister.h.

#include "shell/ui/frmRefExp.h"

#include "books/store/BasesLibros.h"
#include "books/store/Referencias.h"
#include "common/ui/GridModels.h"
#include "common/ui/PictureButtons.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "shell/SetupAssistant.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
namespace referencias = vt::shell::referencias;

namespace {

// Lists the foreign references of the ReferenciaExp table and opens a modal window to add or
// change one. The key passes through the global gIdRegistro: the list sets it, with 0 for a new
// reference, and the window copies it into clave_ while being built, so it must be set before the
// window is created. The window loads the row, checks the entry and writes it through referencias;
// the list then reads the table again.
BtnTR* boton(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new BtnTR(parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->loadStoredProperties(texto, true, 0);
    // Must follow loadStoredProperties: it pins whatever size the button has by then, so the
    // layouts cannot stretch it.
    b->setFixedSize(b->size());
    return b;
}

} // namespace

frmDetRefExp::frmDetRefExp(QWidget* parent) : QDialog(parent), clave_(gIdRegistro)
{
    setObjectName(QStringLiteral("frmDetRefExp"));
    setWindowTitle(QStringLiteral("Ingreso Referencias Exportación e Importación"));
    auto* FraDatos = new QGroupBox(this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    TxtNumRef = new QLineEdit(FraDatos);
    TxtNumRef->setObjectName(QStringLiteral("TxtNumRef"));
    TxtNumRef->setMaxLength(16);
    TxtNumRef->setAlignment(Qt::AlignRight);
    TxtNumRef->setFixedWidth(160);
    txtNombre = new QLineEdit(FraDatos);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setMaxLength(60);
    txtNombre->setMinimumWidth(380);
    auto* datos = new QGridLayout(FraDatos);
    datos->addWidget(new QLabel(QStringLiteral("Referencia :"), FraDatos), 0, 0);
    datos->addWidget(TxtNumRef, 0, 1, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Nombre o Razón Social :"), FraDatos), 1, 0);
    datos->addWidget(txtNombre, 1, 1);
    auto* FraTipos = new QGroupBox(QStringLiteral("Relación Comercial "), this);
    FraTipos->setObjectName(QStringLiteral("FraTipos"));
    auto* tipos = new QHBoxLayout(FraTipos);
    // The order must be that of referencias::kRoles, as one index serves the caption, the box, the
    // column read and the refusal message.
    const char* textos[] = {"Proveedor", "Cliente", "Otro"};
    for (int i = 0; i < 3; ++i) {
        ChkTipo[size_t(i)] = new QCheckBox(QString::fromLatin1(textos[i]), FraTipos);
        ChkTipo[size_t(i)]->setObjectName(QStringLiteral("ChkTipo(%1)").arg(i));
        ChkTipo[size_t(i)]->installEventFilter(this);
        tipos->addWidget(ChkTipo[size_t(i)]);
    }
    TxtNumRef->installEventFilter(this);
    txtNombre->installEventFilter(this);
    auto* cmdAceptar = boton(this, "cmdAceptar", QStringLiteral("Aceptar"));
    auto* cmdCancelar = boton(this, "cmdCancelar", QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FraDatos);
    layout->addWidget(FraTipos);
    layout->addLayout(botones);
    connect(cmdAceptar, &BtnTR::Click, this, &frmDetRefExp::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);

    if (clave_ != 0) {
        vt::db::Error err;
        auto rs = vt::books::booksDatabase().openRecordset(
            QStringLiteral("SELECT * FROM ReferenciaExp WHERE nlNumItem = ?"), {clave_}, err);
        if (!err.ok()) {
            gMensaje = vt::shell::setup::textoError(err.number, err.text);
            // Outlives gMensaje, which is overwritten when the entry is validated, and stops
            // cmdAceptar_Click from saving over a row that was never read.
            errorCarga_ = gMensaje;
            vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        } else if (!rs.eof()) {
            // Trimmed because cmdAceptar_Click compares it with the trimmed entry; it stays empty
            // for a new reference.
            numeroCargado_ = rs.value(QStringLiteral("sNumRef")).toString().trimmed();
            TxtNumRef->setText(numeroCargado_);
            txtNombre->setText(rs.value(QStringLiteral("sNombre")).toString());
            for (int i = 0; i < 3; ++i) {
                cargados_[size_t(i)] =
                    rs.value(QString::fromLatin1(referencias::kRoles[size_t(i)].columna)).toInt() != 0;
                ChkTipo[size_t(i)]->setChecked(cargados_[size_t(i)]);
            }
        }
    }
}

bool frmDetRefExp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Return and the keypad's Enter are separate codes, so both are tested. Swallowing them
        // here keeps them from reaching the dialog, where QDialog would press a default button.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDetRefExp::cmdAceptar_Click()
{
    referencias::Referencia r;
    r.numero = TxtNumRef->text();
    r.nombre = txtNombre->text();
    for (int i = 0; i < 3; ++i)
        r.roles[size_t(i)] = ChkTipo[size_t(i)]->isChecked();
    if (clave_ != 0) {
        bool fallo = false;
        // Takes the roles as loaded and as ticked now; 0 or more names a role that must stay, so 1
        // sets Cliente again and keeps the window open. A new reference has no stored roles and
        // skips the call.
        const int rol = referencias::rolRechazado(clave_, cargados_, r.roles, fallo);
        if (rol >= 0) {
            if (!fallo)
                vt::msg::MsgBox(QString::fromUtf8(referencias::kRoles[size_t(rol)].mensaje), Buttons::Ok,
                                Icon::Information);
            ChkTipo[size_t(rol)]->setChecked(true);
            ChkTipo[size_t(rol)]->setFocus();
            return;
        }
    }
    // A number of the program's own kind typed in would never show; one the reference already had stays.
    if (EsNumRefGenerado(r.numero) && r.numero.trimmed() != numeroCargado_) {
        // A generated number can stay while the name or roles of its reference change, since it
        // equals the loaded one. For a new reference numeroCargado_ is empty, so every generated
        // number typed in ends here.
        vt::msg::MsgBox(mensajeNumRefGenerado(), Buttons::Ok, Icon::Information);
        TxtNumRef->setFocus();
        return;
    }
    // Set by the validation to the field at fault: 0 for the number, 1 for the name; any other
    // value sends the focus to the first role box.
    int campo = -1;
    gMensaje = referencias::Validar_RE(r, campo);
    if (!gMensaje.isEmpty()) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Information);
        (campo == 0 ? TxtNumRef : campo == 1 ? txtNombre : static_cast<QWidget*>(ChkTipo[0]))->setFocus();
        return;
    }
    // Must be read along with the answer: false from the search means that the number is free only
    // while this is false too.
    bool fallo = false;
    if (referencias::ExistenDatosGrabados_RE(r.numero, clave_, fallo)) {
        vt::msg::MsgBox(QStringLiteral("La Referencia ingresada ya existe."), Buttons::Ok, Icon::Information);
        TxtNumRef->setFocus();
        return;
    }
    if (fallo) // without an answer a duplicate reference could be written
        return;
    // An edit that could not read its reference has no row to save into: what was typed over the
    // empty fields would rewrite a reference the window never showed, and the books that use it.
    if (!errorCarga_.isEmpty()) {
        // Restores the load error, since the successful validation has just emptied gMensaje.
        gMensaje = errorCarga_;
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    } else if (!referencias::grabar(r, clave_)) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    }
    accept();
}

frmRefExp::frmRefExp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRefExp"));
    setWindowTitle(QStringLiteral("Referencias Exportación e Importación"));
    grdRefExp = new QTableView(this);
    grdRefExp->setObjectName(QStringLiteral("grdRefExp"));
    grdRefExp->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRefExp->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRefExp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRefExp->verticalHeader()->setDefaultSectionSize(22);
    grdRefExp->installEventFilter(this);
    using vt::ui::CellFormat;
    // Includes nlNumItem although the user never sees it, because claveActual reads the key of the
    // row from the model.
    datRefExp = new vt::ui::QueryGridModel(
        {{QStringLiteral("NumItem"), QStringLiteral("nlNumItem"), CellFormat::Text, 0, 60},
         {QStringLiteral("Referencia"), QStringLiteral("sNumRef"), CellFormat::Text, 0, 140},
         {QStringLiteral("Nombre o Razón Social"), QStringLiteral("sNombre"), CellFormat::Text, 0, 300},
         {QStringLiteral("Proveedor"), QStringLiteral("bLibroCompra"), CellFormat::Check, 0, 70},
         {QStringLiteral("Cliente"), QStringLiteral("bLibroVenta"), CellFormat::Check, 0, 70},
         {QStringLiteral("Otro"), QStringLiteral("bLibroReten"), CellFormat::Check, 0, 70}},
        this);
    datRefExp->setObjectName(QStringLiteral("datRefExp"));
    grdRefExp->setModel(datRefExp);
    vt::ui::applyColumns(grdRefExp, datRefExp->columns());
    // Only the grid hides the key; the model still holds it. The call has to follow setModel,
    // since the header has no columns before that.
    grdRefExp->setColumnHidden(0, true);
    connect(grdRefExp, &QTableView::doubleClicked, this, &frmRefExp::editarActual);
    CmdAgregar = boton(this, "CmdAgregar", QStringLiteral("&Agregar"));
    auto* CmdEliminar = boton(this, "CmdEliminar", QStringLiteral("&Eliminar"));
    auto* cmdCerrar = boton(this, "cmdCerrar", QStringLiteral("&Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdAgregar);
    botones->addWidget(CmdEliminar);
    botones->addStretch();
    botones->addWidget(cmdCerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdRefExp, 1);
    layout->addLayout(botones);
    resize(720, 420);
    connect(CmdAgregar, &BtnTR::Click, this, &frmRefExp::CmdAgregar_Click);
    connect(CmdEliminar, &BtnTR::Click, this, &frmRefExp::CmdEliminar_Click);
    connect(cmdCerrar, &BtnTR::Click, this, &QDialog::accept);
    cargar();
}

// Sorting by key puts the highest key in the last row, the one abrirDetalle makes current after
// each entry.
void frmRefExp::cargar()
{
    vt::db::Error err;
    if (!datRefExp->load(vt::books::booksDatabase(), QStringLiteral("SELECT * FROM ReferenciaExp ORDER BY nlNumItem"),
                         {}, err))
        vt::msg::MsgBox(QStringLiteral("No fue posible cargar los datos de Referecias Exportaciónes."), Buttons::Ok,
                        Icon::Critical);
}

bool frmRefExp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdRefExp && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Any printable character, a space included, opens the current row and is used up. Keys
        // without text or with a control character, such as the arrows or Enter, go on to the
        // grid.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            editarActual();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int32_t frmRefExp::claveActual() const
{
    // Row -1, no current row, becomes key 0. CmdEliminar_Click does nothing with it, while
    // editarActual passes it on and gets an empty window for a new reference.
    const int fila = grdRefExp->currentIndex().row();
    return fila < 0 ? 0 : datRefExp->value(fila, QStringLiteral("nlNumItem")).toInt();
}

void frmRefExp::abrirDetalle()
{
    // The constructor reads gIdRegistro, so both callers set it before they come here.
    frmDetRefExp ventana(this);
    vt::msg::runModal(ventana);
    cargar();
    // Column 1 is used because column 0 is hidden.
    if (datRefExp->rowCount() > 0)
        grdRefExp->setCurrentIndex(datRefExp->index(datRefExp->rowCount() - 1, 1));
}

void frmRefExp::CmdAgregar_Click()
{
    // The global may still hold the key of the last reference edited, which would open that one
    // instead of an empty window.
    gIdRegistro = 0;
    abrirDetalle();
}

void frmRefExp::editarActual()
{
    gIdRegistro = claveActual();
    abrirDetalle();
    CmdAgregar->setFocus();
}

void frmRefExp::CmdEliminar_Click()
{
    const int32_t clave = claveActual();
    if (clave == 0)
        return;
    QString mensaje;
    // Comes before the question, so only an allowed deletion has to be confirmed.
    if (!referencias::eliminable(clave, mensaje)) {
        if (!mensaje.isEmpty())
            vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
        return;
    }
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro que desea borrar el registro actualmente seleccionado?"),
                        Buttons::YesNo, Icon::Question)
        == Answer::No)
        return;
    // The reason in mensaje takes precedence; gMensaje is shown as an error only when there is
    // none. The list stays as it was.
    if (!referencias::eliminar(clave, mensaje)) {
        if (!mensaje.isEmpty())
            vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
        else if (!gMensaje.isEmpty())
            vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return;
    }
    // Taken before the reload and then limited to the rows left: deleting row 2 of three leaves
    // two, and min(2, 1) selects row 1.
    const int fila = grdRefExp->currentIndex().row();
    cargar();
    if (datRefExp->rowCount() > 0)
        grdRefExp->setCurrentIndex(datRefExp->index(std::min(fila, datRefExp->rowCount() - 1), 1));
}

// The persons register: the list (frmPersonas) in a chosen order, and the entry window of one person
// (frmPersona), both writing the books database of the year at once. Its rules are in
// shell/PersonsRegister.h.

#include "shell/ui/frmPersonas.h"

#include "books/store/BasesLibros.h"
#include "books/store/Personas.h"
#include "common/Rut.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "shell/SetupAssistant.h"

#include <QCheckBox>
#include <QComboBox>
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
namespace personas = vt::shell::personas;

namespace {

// Keeps the persons of the mPersonas table: a sorted list from which rows are added, edited and
// deleted, and a modal window that checks and saves one of them. The list hands the window a key,
// empty for a new person, and reads the table again once it closes, so no data comes back through
// the dialog itself. The window remembers the roles it loaded and any load error, because
// accepting depends on both. Checks and writes are calls into personas, and the text of a failed
// write is taken from the shared gMensaje.
BtnTR* boton(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new BtnTR(parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->loadStoredProperties(texto, true, 0);
    b->setFixedSize(b->size());
    return b;
}

} // namespace

// --- entry window --------------------------------------------------------------------------------

frmPersona::frmPersona(const QString& rutEnEdicion, QWidget* parent) : QDialog(parent), RutEnEdicion(rutEnEdicion)
{
    setObjectName(QStringLiteral("frmPersona"));
    setWindowTitle(QStringLiteral("Ingreso de RUT"));
    auto* FraDatos = new QGroupBox(this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    trtRutPer = new TextRut(FraDatos);
    trtRutPer->setObjectName(QStringLiteral("trtRutPer"));
    trtRutPer->setAceptaficticio(true);
    txtNombre = new QLineEdit(FraDatos);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setMaxLength(vt::books::kPersonNameLength);
    txtNombre->setMinimumWidth(380);
    auto* datos = new QGridLayout(FraDatos);
    datos->addWidget(new QLabel(QStringLiteral("RUT :"), FraDatos), 0, 0);
    datos->addWidget(trtRutPer, 0, 1, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Nombre o  Razón Social :"), FraDatos), 1, 0);
    datos->addWidget(txtNombre, 1, 1);

    auto* FraTipos = new QGroupBox(QStringLiteral("Relación Comercial "), this);
    FraTipos->setObjectName(QStringLiteral("FraTipos"));
    auto* tipos = new QHBoxLayout(FraTipos);
    // The position in this list is the role number for the whole window: ChkTipo, cargados_,
    // Persona::roles and personas::kRoles are read with the same index. Reordering the captions
    // alone would store a tick under another role's column.
    const char* textos[] = {"Empleado", "Proveedor", "Otras Personas", "Cliente"};
    for (int i = 0; i < 4; ++i) {
        ChkTipo[size_t(i)] = new QCheckBox(QString::fromUtf8(textos[i]), FraTipos);
        ChkTipo[size_t(i)]->setObjectName(QStringLiteral("ChkTipo(%1)").arg(i));
        ChkTipo[size_t(i)]->installEventFilter(this);
        tipos->addWidget(ChkTipo[size_t(i)]);
    }
    txtNombre->installEventFilter(this);
    auto* cmdAceptar = boton(this, "cmdAceptar", QStringLiteral("&Aceptar"));
    auto* cmdCancelar = boton(this, "cmdCancelar", QStringLiteral("&Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FraDatos);
    layout->addWidget(FraTipos);
    layout->addLayout(botones);
    connect(cmdAceptar, &BtnTR::Click, this, &frmPersona::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);

    // Every code is marked as handled, but only kRutInvalido has an effect here. It empties the
    // name too, so no name stays beside a refused RUT.
    connect(trtRutPer, &TextRut::Error, this, [this](int32_t codigo, bool& manejado) {
        manejado = true;
        if (codigo == TextRut::kRutInvalido) {
            vt::msg::MsgBox(QStringLiteral("El RUT ingresado no es válido."), Buttons::Ok, Icon::Information);
            trtRutPer->clear();
            txtNombre->clear();
        }
    });
    // Answers with the highest generated key, not the next one: a maximum of 41 is returned as
    // R41, and a null maximum as an empty string. A failed query goes to failKeyRequest and leaves
    // mayor untouched, so an error is not mistaken for a register without generated keys.
    connect(trtRutPer, &TextRut::generatedKeyRequested, this, [this](QString& mayor) {
        vt::db::Error err;
        const QVariant v = vt::books::booksDatabase().scalar(SqlMaxRutGenerado(), {}, err);
        if (!err.ok())
            trtRutPer->failKeyRequest(err.number, err.text);
        else
            mayor = v.isNull() ? QString() : QStringLiteral("R") + v.toString();
    });

    if (!RutEnEdicion.trimmed().isEmpty()) {
        vt::db::Error err;
        auto rs = vt::books::booksDatabase().openRecordset(QStringLiteral("SELECT * FROM mPersonas WHERE sRut = ?"),
                                                           {RutEnEdicion.trimmed()}, err);
        if (!err.ok()) {
            gMensaje = vt::shell::setup::textoError(err.number, err.text);
            // Kept apart from gMensaje, which the validation in cmdAceptar_Click overwrites; a
            // text here is what later blocks the save.
            errorCarga_ = gMensaje;
            vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        } else if (!rs.eof()) {
            trtRutPer->setValue(rs.value(QStringLiteral("sRut")).toString());
            trtRutPer->setReadOnly(true);
            txtNombre->setText(rs.value(QStringLiteral("sNombre")).toString());
            for (int i = 0; i < 4; ++i) {
                // The stored roles are kept beside the ticks because cmdAceptar_Click must know
                // which ones the user has taken away. Any non-zero value counts as set.
                cargados_[size_t(i)] = rs.value(QString::fromLatin1(personas::kRoles[size_t(i)].columna)).toInt() != 0;
                ChkTipo[size_t(i)]->setChecked(cargados_[size_t(i)]);
            }
        }
    }
}

bool frmPersona::eventFilter(QObject* watched, QEvent* event)
{
    // Enter does nothing in the name and on the role boxes.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the checks in a fixed order and returns at the first that fails, with the window still
// open: roles taken away, field contents, then a duplicate RUT. The write comes last, so an entry
// that fails a check never reaches the database.
void frmPersona::cmdAceptar_Click()
{
    personas::Persona p;
    p.rut = trtRutPer->value();
    p.nombre = txtNombre->text();
    for (int i = 0; i < 4; ++i)
        p.roles[size_t(i)] = ChkTipo[size_t(i)]->isChecked();
    if (!RutEnEdicion.trimmed().isEmpty()) {
        bool fallo = false;
        // Compares the roles as loaded with the ticks as they stand. A result of 0 or more is the
        // index of a role that has to stay, so 1 puts the Proveedor tick back; a negative one lets
        // the entry go on. A new person has no stored roles to lose and skips this.
        const int rol = personas::rolRechazado(RutEnEdicion.trimmed(), cargados_, p.roles, fallo);
        if (rol >= 0) {
            // A failed look-up was shown by itself: the role stays set all the same.
            if (!fallo)
                vt::msg::MsgBox(QString::fromUtf8(personas::kRoles[size_t(rol)].mensaje), Buttons::Ok,
                                Icon::Information);
            else if (!gMensaje.isEmpty())
                vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
            ChkTipo[size_t(rol)]->setChecked(true);
            ChkTipo[size_t(rol)]->setFocus();
            return;
        }
    }
    // Tells where the focus goes after a refusal: 0 is the RUT, 1 the name, and any other number,
    // this initial -1 included, the first role box.
    int campo = -1;
    gMensaje = personas::Validar_PC(trtRutPer->text(), p, campo);
    if (!gMensaje.isEmpty()) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Information);
        (campo == 0   ? static_cast<QWidget*>(trtRutPer)
         : campo == 1 ? static_cast<QWidget*>(txtNombre)
                      : ChkTipo[0])
            ->setFocus();
        return;
    }
    bool fallo = false;
    if (personas::ExistenDatosGrabados_PC(p.rut, RutEnEdicion, fallo)) {
        vt::msg::MsgBox(QStringLiteral("El Rut ingresado ya existe."), Buttons::Ok, Icon::Information);
        trtRutPer->setFocus();
        return;
    }
    if (fallo) // without an answer a second row of the same RUT could be written
        return;
    // An edit that could not read its person has no row to save into: what was typed over the
    // empty fields would rewrite a person the window never showed.
    if (!errorCarga_.isEmpty()) {
        // The validation above succeeded and left gMensaje empty, so the text of the failed load
        // has to be put back before it is shown.
        gMensaje = errorCarga_;
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    } else if (!personas::grabar(p, RutEnEdicion)) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    }
    // Also reached when nothing was written, so the dialog's result does not tell whether a row
    // was saved. The list ignores it and reads the table again.
    accept();
}

// --- list window ---------------------------------------------------------------------------------

frmPersonas::frmPersonas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPersonas"));
    setWindowTitle(QStringLiteral("Mantención de RUT"));
    auto* Frame1 = new QGroupBox(QStringLiteral("Ordenar por:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmbOrden = new QComboBox(Frame1);
    cmbOrden->setObjectName(QStringLiteral("cmbOrden"));
    cmbOrden->installEventFilter(this);
    auto* orden = new QHBoxLayout(Frame1);
    orden->addWidget(cmbOrden);
    orden->addStretch();

    grdProCli = new QTableView(this);
    grdProCli->setObjectName(QStringLiteral("grdProCli"));
    grdProCli->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProCli->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProCli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProCli->verticalHeader()->setDefaultSectionSize(22);
    grdProCli->installEventFilter(this);
    using vt::ui::CellFormat;
    // The field names must be columns of mPersonas, and claveActual asks for sRut by name. The
    // role columns are not in the order of the entry window's boxes, so a column's position is no
    // role number.
    datProCli = new vt::ui::QueryGridModel(
        {{QStringLiteral("RUT"), QStringLiteral("sRut"), CellFormat::Rut, 0, 100},
         {QStringLiteral("Nombre o Razón Social"), QStringLiteral("sNombre"), CellFormat::Text, 0, 300},
         {QStringLiteral("Empleado"), QStringLiteral("bRemunerac"), CellFormat::Check, 0, 70},
         {QStringLiteral("Proveedor"), QStringLiteral("bProveedor"), CellFormat::Check, 0, 70},
         {QStringLiteral("Cliente"), QStringLiteral("bCliente"), CellFormat::Check, 0, 70},
         {QStringLiteral("Otros"), QStringLiteral("bRetenciones"), CellFormat::Check, 0, 70}},
        this);
    datProCli->setObjectName(QStringLiteral("datProCli"));
    grdProCli->setModel(datProCli);
    vt::ui::applyColumns(grdProCli, datProCli->columns());
    connect(grdProCli, &QTableView::doubleClicked, this, &frmPersonas::editarActual);

    CmdAgregar = boton(this, "CmdAgregar", QStringLiteral("&Agregar"));
    auto* CmdEliminar = boton(this, "CmdEliminar", QStringLiteral("&Eliminar"));
    auto* cmdCerrar = boton(this, "cmdCerrar", QStringLiteral("&Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdAgregar);
    botones->addWidget(CmdEliminar);
    botones->addStretch();
    botones->addWidget(cmdCerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(grdProCli, 1);
    layout->addLayout(botones);
    resize(780, 460);
    connect(CmdAgregar, &BtnTR::Click, this, &frmPersonas::CmdAgregar_Click);
    connect(CmdEliminar, &BtnTR::Click, this, &frmPersonas::CmdEliminar_Click);
    connect(cmdCerrar, &BtnTR::Click, this, &QDialog::accept);
    connect(cmbOrden, &QComboBox::currentIndexChanged, this, &frmPersonas::cmbOrden_Click);
    // Comes last because it already loads the rows and needs the model in place.
    LlenarCmbOrden();
}

void frmPersonas::LlenarCmbOrden()
{
    // Filling the list moves the current index, and each move would run a query through
    // cmbOrden_Click. With the signals blocked the table is read once, by the explicit call at the
    // end.
    const QSignalBlocker bloqueo(cmbOrden);
    cmbOrden->clear();
    for (size_t i = 0; i < personas::kOrdenes.size(); ++i)
        cmbOrden->addItem(QString::fromUtf8(personas::kOrdenes[i].texto), int(i));
    cmbOrden->setCurrentIndex(0);
    cmbOrden_Click();
}

void frmPersonas::cmbOrden_Click()
{
    // Holds a position in kOrdenes. Without a current item the data is invalid and toInt gives 0,
    // the first order.
    const int codigo = cmbOrden->currentData().toInt();
    if (codigo < 0 || codigo >= int(personas::kOrdenes.size()))
        return;
    vt::db::Error err;
    // The order is one of the fixed lists, never text of the user's.
    if (!datProCli->load(vt::books::booksDatabase(),
                         QStringLiteral("SELECT * FROM mPersonas ORDER BY ")
                             + QString::fromLatin1(personas::kOrdenes[size_t(codigo)].sort),
                         {}, err))
        vt::msg::MsgBox(QStringLiteral("No fue posible cargar los datos de Proveedores y Clientes."), Buttons::Ok,
                        Icon::Critical);
}

bool frmPersonas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbOrden && event->type() == QEvent::KeyPress) {
        // The arrow keys never change the list's order.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
            return true;
    }
    if (watched == grdProCli && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // The empty text is ruled out first because at(0) needs a character; arrow keys have none.
        // A letter, digit or space opens the row, while Enter gives a control character and passes
        // on. The typed character is used up and does not reach the entry window.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            editarActual();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmPersonas::claveActual() const
{
    // Without a current row this is -1 and the key is empty: CmdEliminar_Click stops on it, while
    // editarActual opens the window as for a new person.
    const int fila = grdProCli->currentIndex().row();
    return fila < 0 ? QString() : FiltraCaracteres(datProCli->value(fila, QStringLiteral("sRut")));
}

void frmPersonas::abrirPersona(const QString& clave)
{
    frmPersona ventana(clave, this);
    vt::msg::runModal(ventana);
    // Reloads in the chosen order whether the entry was accepted or cancelled. The last row then
    // becomes current, whichever person was edited: with 12 rows, row 11.
    cmbOrden_Click();
    if (datProCli->rowCount() > 0)
        grdProCli->setCurrentIndex(datProCli->index(datProCli->rowCount() - 1, 0));
}

void frmPersonas::CmdAgregar_Click() { abrirPersona(QString()); }

void frmPersonas::editarActual()
{
    abrirPersona(claveActual());
    CmdAgregar->setFocus();
}

void frmPersonas::CmdEliminar_Click()
{
    const QString clave = claveActual();
    if (clave.isEmpty())
        return;
    QString mensaje;
    // Asked before the confirmation, so the user is only questioned about a deletion that the
    // rules allow. A refusal without a text ends silently.
    if (!personas::eliminable(clave, mensaje)) {
        if (!mensaje.isEmpty())
            vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
        return;
    }
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro que desea borrar el registro actualmente seleccionado?"),
                        Buttons::YesNo, Icon::Question)
        == Answer::No)
        return;
    // A text in mensaje is shown as information; only when it is empty does gMensaje appear, as an
    // error.
    if (!personas::eliminar(clave, mensaje)) {
        if (!mensaje.isEmpty())
            vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
        else if (!gMensaje.isEmpty())
            vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return;
    }
    // Read before the reload replaces the rows. The selection stays at the same position, now the
    // next person, or moves to the new last row: with five rows, deleting row 4 leaves four, and
    // min(4, 3) gives 3.
    const int fila = grdProCli->currentIndex().row();
    cmbOrden_Click();
    if (datProCli->rowCount() > 0)
        grdProCli->setCurrentIndex(datProCli->index(std::min(fila, datProCli->rowCount() - 1), 0));
}

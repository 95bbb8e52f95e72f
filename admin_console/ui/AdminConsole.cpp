// The administration console: the office's taxpayers, its users and their rights, and the import of the
// older generation's masters, for the user the main program started it for. Its rules are in
// admin_console/ConsoleRegister.h.

#include "admin_console/ui/AdminConsole.h"

#include "admin/AdminOperation.h"
#include "admin/ListTipoContrib.h"
#include "admin_import/Surrow.h"
#include "admin_import/ui/MsgYestoall.h"
#include "common/Rut.h"
#include "platform/msg/Messages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>

namespace vt::console {

namespace {

using vt::msg::Buttons;
using vt::msg::Icon;

// A field's most characters: what is typed, pasted or dropped beyond them is refused whole and the
// user told, instead of the field keeping its first characters without a word. A value already
// stored longer than that shows whole (the limit grows to it), so opening and saving loses nothing.
void limitLength(QLineEdit* e, int maxLength)
{
    // Runs after the value is in the box: with a limit of 25 and a stored name of 30 characters
    // the limit becomes 30, so Qt does not cut the name. The message below reads the limit back
    // from the box and therefore says 30 too.
    e->setMaxLength(std::max(maxLength, int(e->text().size())));
    // The last text accepted, shared by the two handlers below and kept alive by their
    // connections. It lags one step behind the box: on an oversized paste QLineEdit emits
    // inputRejected before textChanged, so at that moment this still holds the text from before
    // the paste.
    auto aceptado = std::make_shared<QString>(e->text());
    QObject::connect(e, &QLineEdit::textChanged, e, [aceptado](const QString& t) { *aceptado = t; });
    // The field has already taken the part that fits; it is put back once its own signals are through.
    QObject::connect(e, &QLineEdit::inputRejected, e, [e, aceptado] {
        // A box with room left was not overfilled, so its contents stay as they are and no message
        // is shown.
        if (e->text().size() < e->maxLength())
            return; // refused for another reason than its length
        // Copied now, because the textChanged that follows overwrites aceptado with the cut text
        // before the queued call runs.
        const QString antes = *aceptado;
        // Takes the cursor back by the characters that got in. With a limit of 12, pasting "-567"
        // at the end of "12.345.678" leaves 12 characters and the cursor at 12; 12 - (12 - 10)
        // gives 10, the end of the old text. The clamp covers a paste over a selection, where the
        // lengths can differ the other way.
        const int cursor = std::clamp(e->cursorPosition() - int(e->text().size() - antes.size()), 0, int(antes.size()));
        // Queued because the box is still in the middle of its own edit: a setText or a modal
        // message here would run inside it. With e as context, the call is dropped if the box is
        // destroyed first.
        QMetaObject::invokeMethod(
            e,
            [e, antes, cursor] {
                // This setText emits textChanged, which brings aceptado back to the restored text,
                // ready for the next refusal.
                e->setText(antes);
                e->setCursorPosition(cursor);
                vt::msg::MsgBox(QStringLiteral("Este campo admite hasta %1 caracteres: el texto ingresado es más "
                                               "largo y no se ha agregado. Acórtelo e ingréselo de nuevo.")
                                    .arg(e->maxLength()),
                                Buttons::Ok, Icon::Information);
            },
            Qt::QueuedConnection);
    });
}

// widthInChars: how much of the value shows (a name or a street as typed by default).
QLineEdit* edit(QWidget* parent, const char* name, const QString& value, int maxLength = 0, int widthInChars = 18)
{
    // The value goes in through the constructor, before any limit is set, so limitLength sees its
    // full length. The other order would cut a long stored value. A maxLength of 0 leaves Qt's own
    // default limit and adds no refusal message.
    auto* e = new QLineEdit(value, parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        limitLength(e, maxLength);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * widthInChars + 12);
    return e;
}

// A RUT box: what is typed is shown with its dots and hyphen once it is left.
QLineEdit* rutEdit(QWidget* parent, const char* name, const QString& value)
{
    // Twelve characters is a full RUT as shown: "12.345.678-9" has eight digits, two dots, a
    // hyphen and the check digit.
    auto* e = edit(parent, name, vt::rutShown(value), 12, 13);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        // Receives ValidaRut's second result, which is not used here: the text put back comes from
        // rutShown, the same function that formats the stored value when the box is made.
        QString formateado;
        // A RUT that does not validate is left exactly as typed, so the user can correct it. A
        // read-only box, as for a registered taxpayer, is not touched.
        if (!e->isReadOnly() && ValidaRut(e->text().trimmed(), formateado))
            e->setText(vt::rutShown(e->text()));
    });
    return e;
}

// The regions of the release year, the first line for none chosen (every commune listed).
QComboBox* regionPicker(QWidget* parent, const char* name, const QList<RegionEntry>& regiones, int32_t idRegion)
{
    // Each line carries its region id as item data and the blank first line carries 0, so
    // currentData().toInt() gives the id directly, with 0 meaning no region.
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItem(QString(), 0);
    for (const RegionEntry& r : regiones)
        c->addItem(r.nombre, r.id);
    // findData gives -1 for an id that is not listed; max turns it into 0, the blank line, so the
    // picker shows no region instead of having no current line.
    c->setCurrentIndex(std::max(0, c->findData(idRegion)));
    return c;
}

// The communes of the region chosen in region, by name; a commune chosen from every region's list
// chooses its region. A name the catalogue lacks may be typed: it is added in the region chosen.
QComboBox* communePicker(QWidget* parent, const char* name, QComboBox* region, const QString& comuna)
{
    // Two pickers work on each other here: a change of region refills the communes, and a commune
    // picked with no region set chooses the region. Signal blockers keep each reaction from
    // setting off the other.
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // Typed text stays in the edit line and is not added to the list; read() in the dialog takes
    // it through currentText().
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(22);
    // Refills the list for the region's current id and keeps what the edit line held, even when
    // the new region has no such commune. So changing the region does not erase a typed name, but
    // does not check it against the region either.
    const auto llenar = [c, region] {
        const QString escrito = c->currentText();
        // clear() and addItems() change the current line on the way; blocked, those passing states
        // are not announced to listeners.
        QSignalBlocker quieto(c);
        c->clear();
        c->addItem(QString());
        c->addItems(communeNames(region->currentData().toInt()));
        c->setCurrentText(escrito);
    };
    // The list is filled before the stored commune is set. The box is editable, so a stored name
    // that the list lacks still shows as text.
    llenar();
    c->setCurrentText(comuna);
    // Fires for a region set by code as well as by the user, unless the region's signals are
    // blocked, as they are below.
    QObject::connect(region, &QComboBox::currentIndexChanged, c, llenar);
    // activated comes from a choice the user makes in the list, not from setCurrentText, so
    // loading a stored commune does not alter the stored region.
    QObject::connect(c, &QComboBox::activated, region, [c, region](int) {
        // A region already chosen is kept; the commune fills it in when there is none.
        if (region->currentData().toInt() > 0)
            return;
        if (const int32_t suya = regionOfCommune(c->currentText()); suya > 0) {
            // Without this the region's change would run llenar and cut the list to that region
            // just after the choice. Blocked, the list goes on offering every region's communes
            // until the region itself is changed.
            QSignalBlocker quieto(region);
            region->setCurrentIndex(std::max(0, region->findData(suya)));
        }
    });
    return c;
}

// A list box narrower than its longest line: the open list is as wide as that line, so the
// dialog fits a laptop's screen and every line still reads whole.
void wholeInList(QComboBox* c)
{
    // The width is measured from the lines present now, so this must be called after the box is
    // filled; lines added later do not widen the list. The scroll bar's width is added so that it
    // does not cover the end of the longest line.
    QAbstractItemView* v = c->view();
    v->setMinimumWidth(v->sizeHintForColumn(0) + v->verticalScrollBar()->sizeHint().width());
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QListWidget* checkList(QWidget* parent, const char* name)
{
    // The list starts empty. addCheck puts in the lines, and the dialogs' read() methods go
    // through them for the ticked ones.
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 22);
    return l;
}

// key is what read() gets back for a ticked line: an index into productos_ in the taxpayer dialog,
// a product or taxpayer id in the user dialog. The text is for display and is not parsed again.
void addCheck(QListWidget* list, const QString& text, const QVariant& key, bool checked)
{
    // Constructing the item with the list as parent also appends it, and the list owns it from
    // then on.
    auto* item = new QListWidgetItem(text, list);
    // The flags leave out ItemIsSelectable: a line can be ticked but not selected, so there is no
    // highlight to be mistaken for a tick.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, key);
}

// Accepting runs the caller's function and does not close the dialog by itself. That function
// calls accept() once the data has been checked and saved, so a refusal leaves the dialog open
// with everything typed. Cancelling closes it at once through reject().
QDialogButtonBox* acceptCancel(QDialog* d, const std::function<void()>& aceptar)
{
    auto* box = new QDialogButtonBox(d);
    auto* ok = box->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdAceptar"));
    auto* cancel = box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    QObject::connect(ok, &QPushButton::clicked, d, aceptar);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    return box;
}

// The older master's question about a taxpayer already registered, asked in its own window.
class AskInWindow : public vt::adminimport::Pregunta {
public:
    explicit AskInWindow(QWidget* parent) : parent_(parent) {}
    // Blocks until the window closes, so the import waits for the answer in the middle of its run.
    // A window that ends with Resp still negative counts as No.
    int16_t pregunta(const QString& mensaje) override
    {
        MsgYestoall w(parent_);
        w.Msg = mensaje;
        vt::msg::runModal(w);
        return w.Resp < 0 ? int16_t(MsgYestoall::No) : w.Resp;
    }

private:
    // Not owned: the window that starts the import must outlive this object, as it does for one
    // made on the stack in a handler of that window.
    QWidget* parent_;
};

} // namespace

// --- taxpayer ------------------------------------------------------------------------------------

TaxpayerDialog::TaxpayerDialog(const TaxpayerForm& form, int32_t idUsuario, QWidget* parent)
    : QDialog(parent), form_(form), idUsuario_(idUsuario)
{
    // form_ is a copy of the caller's form. The boxes are filled from form here and copied into
    // form_ by read(); the id has no box, so it passes through unchanged. An id above 0 means a
    // registered taxpayer, anything else a new one.
    setObjectName(QStringLiteral("TaxpayerDialog"));
    setWindowTitle(form.id > 0 ? QStringLiteral("Modificar Contribuyente") : QStringLiteral("Agregar Contribuyente"));
    // Widgets are made in screen order, column by column, which is the order Tab follows.
    auto* ident = new QGroupBox(QStringLiteral("Identificación"), this);
    auto* fi = new QFormLayout(ident);
    fi->addRow(QStringLiteral("RUT:"), txtRut = rutEdit(ident, "txtRut", form.rut));
    // The RUT can be typed for a new taxpayer and not changed for a registered one. Being
    // read-only also keeps rutEdit's handler from reformatting it.
    txtRut->setReadOnly(form.id > 0);
    fi->addRow(QStringLiteral("Nombre corto:"), txtNomCorto = edit(ident, "txtNomCorto", form.nomCorto, 25));
    // A company's whole business name: the Form 29 prints it in its first box and the upload file
    // carries its first 60 characters.
    fi->addRow(QStringLiteral("Razón social o ap. paterno:"),
               txtPaterno = edit(ident, "txtPaterno", form.paterno, 100));
    fi->addRow(QStringLiteral("Apellido materno:"), txtMaterno = edit(ident, "txtMaterno", form.materno, 50));
    fi->addRow(QStringLiteral("Nombres (persona natural):"), txtNombre = edit(ident, "txtNombre", form.nombre, 100));
    fi->addRow(QStringLiteral("Nombre de fantasía:"),
               txtNomFantasia = edit(ident, "txtNomFantasia", form.nomFantasia, 100));
    cmbTipo = new QComboBox(ident);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    ListTipoContrib tipos;
    tipos.TiposContrib(2021);
    for (const auto& t : tipos)
        cmbTipo->addItem(t->TC_DESCRIPCION, t->ID_TIPOCONTRIB);
    // A type missing from the list gives -1 and leaves the box with nothing chosen; read() then
    // gets an empty value, which becomes idTipo 0.
    cmbTipo->setCurrentIndex(cmbTipo->findData(form.idTipo));
    // Some types' names are long: the box keeps the column's width and its list shows them whole.
    cmbTipo->setMinimumContentsLength(30);
    cmbTipo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Must follow the loop above, since the width is taken from the lines already in the box.
    wholeInList(cmbTipo);
    fi->addRow(QStringLiteral("Tipo de contribuyente:"), cmbTipo);

    // Read once and used for both region pickers, the street address and the postal one.
    const QList<RegionEntry> regiones = regionEntries();
    auto* dir = new QGroupBox(QStringLiteral("Dirección"), this);
    auto* fd = new QFormLayout(dir);
    fd->addRow(QStringLiteral("Calle:"), txtCalle = edit(dir, "txtCalle", form.calle, 100));
    auto* numeros = new QHBoxLayout;
    numeros->addWidget(txtNumero = edit(dir, "txtNumero", form.numero, 20, 6));
    auto* lblDepto = new QLabel(QStringLiteral("Depto.:"), dir);
    numeros->addWidget(lblDepto);
    numeros->addWidget(txtDepto = edit(dir, "txtDepto", form.depto, 20, 6));
    lblDepto->setBuddy(txtDepto);
    fd->addRow(QStringLiteral("Número:"), numeros);
    fd->addRow(QStringLiteral("Villa o población:"), txtVilla = edit(dir, "txtVilla", form.villa, 50));
    cmbRegion = regionPicker(dir, "cmbRegion", regiones, form.idRegion);
    fd->addRow(QStringLiteral("Región:"), cmbRegion);
    cmbComuna = communePicker(dir, "cmbComuna", cmbRegion, form.comuna);
    fd->addRow(QStringLiteral("Comuna:"), cmbComuna);
    fd->addRow(QStringLiteral("Ciudad:"), txtCiudad = edit(dir, "txtCiudad", form.ciudad, 50));

    auto* contacto = new QGroupBox(QStringLiteral("Teléfonos y correo"), this);
    auto* fc = new QFormLayout(contacto);
    // Makes one row of two boxes. a and n are references to the dialog's member pointers, so the
    // boxes created here are the ones read() uses later; the area code is made first so that Tab
    // reaches it before the number.
    const auto telefono = [&](const char* area, const QString& valorArea, const char* numero, const QString& valor,
                              QLineEdit*& a, QLineEdit*& n) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(a = edit(contacto, area, valorArea, 10, 4));
        // Maximum equal to minimum fixes the area code's width, and the stretch of 1 on the number
        // gives it the rest of the row.
        a->setMaximumWidth(a->minimumWidth());
        fila->addWidget(n = edit(contacto, numero, valor, 20, 12), 1);
        return fila;
    };
    fc->addRow(QStringLiteral("Cód. área y teléfono:"),
               telefono("txtCodArea", form.codArea, "txtFono", form.fono, txtCodArea, txtFono));
    fc->addRow(QStringLiteral("Celular:"), txtCelular = edit(contacto, "txtCelular", form.celular, 20, 12));
    fc->addRow(QStringLiteral("Cód. área y fax:"),
               telefono("txtCodAreaFax", form.codAreaFax, "txtFax", form.fax, txtCodAreaFax, txtFax));
    fc->addRow(QStringLiteral("Correo electrónico:"), txtCorreo = edit(contacto, "txtCorreo", form.correo, 100));

    auto* postal = new QGroupBox(QStringLiteral("Domicilio postal"), this);
    auto* fpo = new QFormLayout(postal);
    fpo->addRow(QStringLiteral("Dirección postal:"), txtDirPostal = edit(postal, "txtDirPostal", form.dirPostal, 100));
    cmbRegionPostal = regionPicker(postal, "cmbRegionPostal", regiones, form.idRegionPostal);
    fpo->addRow(QStringLiteral("Región postal:"), cmbRegionPostal);
    cmbComunaPostal = communePicker(postal, "cmbComunaPostal", cmbRegionPostal, form.comunaPostal);
    fpo->addRow(QStringLiteral("Comuna postal:"), cmbComunaPostal);

    auto* act = new QGroupBox(QStringLiteral("Actividad"), this);
    auto* fa = new QFormLayout(act);
    cmbActividad = new QComboBox(act);
    cmbActividad->setObjectName(QStringLiteral("cmbActividad"));
    // The blank line has an empty code and stands for no activity, or for a code that the list
    // lacks.
    cmbActividad->addItem(QString(), QString());
    for (const ActivityEntry& a : activityEntries())
        cmbActividad->addItem(a.codigo + QStringLiteral("  ") + a.descripcion, a.codigo);
    cmbActividad->setMinimumContentsLength(28);
    cmbActividad->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    wholeInList(cmbActividad);
    fa->addRow(QStringLiteral("Actividad económica:"), cmbActividad);
    fa->addRow(QStringLiteral("Código de actividad:"),
               txtActividad = edit(act, "txtActividad", form.actividadCodigo, 6, 8));
    fa->addRow(QStringLiteral("Descripción (código nuevo):"),
               txtDescActividad = edit(act, "txtDescActividad", form.actividadDescripcion, 255));
    fa->addRow(QStringLiteral("Giro:"), txtGiro = edit(act, "txtGiro", form.giro, 100));
    // An activity's description is long: its box is wide enough to read it, from its start.
    for (QLineEdit* largo : {txtDescActividad, txtGiro})
        largo->setCursorPosition(0);
    // The list picks the code; a code typed picks its line of the list.
    connect(cmbActividad, &QComboBox::activated, this, [this](int i) {
        // The blank line changes nothing: the code and description already in the boxes stay.
        if (i <= 0)
            return;
        // setText does not emit editingFinished, so porCodigo is not run in answer to this.
        txtActividad->setText(cmbActividad->itemData(i).toString());
        // Takes all that follows the first double space, the separator used when the list was
        // filled: "123456  Comercio" gives "Comercio". With no end given, section() runs to the
        // end of the text, so a description with a double space of its own stays whole.
        txtDescActividad->setText(cmbActividad->itemText(i).section(QStringLiteral("  "), 1));
        txtDescActividad->setCursorPosition(0);
    });
    // findData gives -1 for an unlisted code and max makes it the blank line. setCurrentIndex does
    // not emit activated, so the handler above does not run and a description typed for a new code
    // is not overwritten.
    const auto porCodigo = [this] {
        cmbActividad->setCurrentIndex(std::max(0, cmbActividad->findData(txtActividad->text().trimmed())));
    };
    connect(txtActividad, &QLineEdit::editingFinished, this, porCodigo);
    // Run once now, so that the list agrees with the code loaded from the form.
    porCodigo();

    // A person by RUT and names: the legal representative and the accountant.
    const auto persona = [this](const QString& titulo, std::array<const char*, 4> nombres,
                                std::array<QString, 4> valores, std::array<QLineEdit**, 4> cajas) {
        // nombres, valores and cajas run in parallel, in the order of rotulos: RUT, names,
        // paternal surname, maternal surname. Each entry of cajas is the address of a member
        // pointer, set here to the new box. A call that lists them in another order would put
        // values in the wrong fields without an error.
        auto* g = new QGroupBox(titulo, this);
        auto* fl = new QFormLayout(g);
        const char* rotulos[] = {"RUT:", "Nombres:", "Apellido paterno:", "Apellido materno:"};
        for (size_t i = 0; i < 4; ++i) {
            *cajas[i] = i == 0 ? rutEdit(g, nombres[i], valores[i]) : edit(g, nombres[i], valores[i], 50);
            fl->addRow(QString::fromUtf8(rotulos[i]), *cajas[i]);
        }
        return g;
    };
    auto* rep =
        persona(QStringLiteral("Representante Legal"), {"txtRutRep", "txtNombreRep", "txtPaternoRep", "txtMaternoRep"},
                {form.repRut, form.repNombre, form.repPaterno, form.repMaterno},
                {&txtRutRep, &txtNombreRep, &txtPaternoRep, &txtMaternoRep});
    auto* cont = persona(QStringLiteral("Contador"), {"txtRutCont", "txtNomCont", "txtPatCont", "txtMatCont"},
                         {form.rutCont, form.nomCont, form.patCont, form.matCont},
                         {&txtRutCont, &txtNomCont, &txtPatCont, &txtMatCont});

    auto* prod = new QGroupBox(QStringLiteral("Productos y años"), this);
    auto* fp = new QVBoxLayout(prod);
    lstProductos = checkList(prod, "lstProductos");
    // The longest product's name whole.
    lstProductos->setMinimumWidth(lstProductos->fontMetrics().averageCharWidth() * 50);
    // The list's lines hold indexes into this copy and read() looks them up in it, so it must keep
    // its order and contents while the dialog is open.
    productos_ = productYears();
    for (int i = 0; i < productos_.size(); ++i) {
        const ProductYear& p = productos_[i];
        // Product and year must both match: a taxpayer with a product for one year has that line
        // ticked and the same product's other years left clear.
        const bool marcado = std::any_of(form.productos.begin(), form.productos.end(), [&](const ProductYear& q) {
            return q.idProd == p.idProd && q.anio == p.anio;
        });
        addCheck(lstProductos, p.descripcion + QStringLiteral(" ") + QString::number(p.anio), i, marcado);
    }
    fp->addWidget(lstProductos);

    auto* columnas = new QHBoxLayout;
    // Stacks the groups of one column. The stretch at the end takes the spare height, so a short
    // column stays at the top instead of spreading its groups apart.
    const auto columna = [&](std::initializer_list<QGroupBox*> grupos) {
        auto* c = new QVBoxLayout;
        for (QGroupBox* g : grupos)
            c->addWidget(g);
        c->addStretch();
        columnas->addLayout(c);
    };
    columna({ident, dir});
    columna({contacto, postal, act});
    columna({rep, cont, prod});
    auto* root = new QVBoxLayout(this);
    root->addLayout(columnas);
    root->addWidget(acceptCancel(this, [this] { cmdAceptar_Click(); }));
}

// Copies the boxes into form_ as they stand, without trimming or checking; judging them is left to
// checkTaxpayer. It may run several times in one dialog, once for each press of Aceptar.
void TaxpayerDialog::read()
{
    form_.rut = txtRut->text();
    form_.nomCorto = txtNomCorto->text();
    form_.nombre = txtNombre->text();
    form_.paterno = txtPaterno->text();
    form_.materno = txtMaterno->text();
    form_.nomFantasia = txtNomFantasia->text();
    form_.calle = txtCalle->text();
    form_.numero = txtNumero->text();
    form_.depto = txtDepto->text();
    form_.villa = txtVilla->text();
    form_.ciudad = txtCiudad->text();
    // The commune is taken as text because it may be a typed name that has no line in the list;
    // the region is taken as the id held by its line.
    form_.comuna = cmbComuna->currentText();
    form_.idRegion = cmbRegion->currentData().toInt();
    form_.codArea = txtCodArea->text();
    form_.fono = txtFono->text();
    form_.celular = txtCelular->text();
    form_.codAreaFax = txtCodAreaFax->text();
    form_.fax = txtFax->text();
    form_.correo = txtCorreo->text();
    form_.dirPostal = txtDirPostal->text();
    form_.comunaPostal = cmbComunaPostal->currentText();
    form_.idRegionPostal = cmbRegionPostal->currentData().toInt();
    form_.actividadCodigo = txtActividad->text();
    form_.actividadDescripcion = txtDescActividad->text();
    form_.giro = txtGiro->text();
    form_.idTipo = cmbTipo->currentData().toInt();
    form_.repRut = txtRutRep->text();
    form_.repNombre = txtNombreRep->text();
    form_.repPaterno = txtPaternoRep->text();
    form_.repMaterno = txtMaternoRep->text();
    form_.rutCont = txtRutCont->text();
    form_.nomCont = txtNomCont->text();
    form_.patCont = txtPatCont->text();
    form_.matCont = txtMatCont->text();
    // Emptied first because read() runs again after a refused Aceptar; without this the second
    // pass would add the same products twice.
    form_.productos.clear();
    for (int i = 0; i < lstProductos->count(); ++i)
        if (lstProductos->item(i)->checkState() == Qt::Checked)
            form_.productos.append(productos_.value(lstProductos->item(i)->data(Qt::UserRole).toInt()));
}

void TaxpayerDialog::cmdAceptar_Click()
{
    // The order matters: the check and the save both work on form_, which holds the old values
    // until read() has run.
    read();
    // Any text returned is the reason for the refusal. It is shown and the dialog stays open, with
    // the boxes untouched.
    if (const QString problema = checkTaxpayer(form_); !problema.isEmpty()) {
        vt::msg::MsgBox(problema, Buttons::Ok, Icon::Exclamation);
        return;
    }
    // A save that fails also keeps the dialog open. accept() is what makes editTaxpayer refill the
    // grid, so it must come after a successful save.
    if (saveTaxpayer(form_, idUsuario_))
        accept();
}

// --- user ----------------------------------------------------------------------------------------

UserDialog::UserDialog(const UserForm& form, int32_t admIdUsuario, QWidget* parent)
    : QDialog(parent), form_(form), admIdUsuario_(admIdUsuario)
{
    // Follows the taxpayer dialog's pattern: boxes filled from form, form_ kept as a copy with its
    // id, and an id above 0 for an existing user. admIdUsuario is the administrator at work, not
    // the user being edited.
    setObjectName(QStringLiteral("UserDialog"));
    setWindowTitle(form.id > 0 ? QStringLiteral("Modificar Usuario") : QStringLiteral("Agregar Usuario"));
    auto* datos = new QGroupBox(QStringLiteral("Usuario"), this);
    auto* f = new QFormLayout(datos);
    // A plain box, not a rutEdit: the RUT shows as stored, is not reformatted on leaving, and can
    // be changed for an existing user too.
    f->addRow(QStringLiteral("RUT:"), txtRut = edit(datos, "txtRut", form.rut, 12));
    f->addRow(QStringLiteral("Nombres:"), txtNombre = edit(datos, "txtNombre", form.nombre, 50));
    f->addRow(QStringLiteral("Apellido paterno:"), txtPaterno = edit(datos, "txtPaterno", form.paterno, 50));
    f->addRow(QStringLiteral("Apellido materno:"), txtMaterno = edit(datos, "txtMaterno", form.materno, 50));
    f->addRow(QStringLiteral("Usuario:"), txtLogin = edit(datos, "txtLogin", form.login, 50));
    // Starts empty even for an existing user, so the stored password is not brought into the
    // window. The placeholder tells the user that leaving it empty means no change.
    txtClave = edit(datos, "txtClave", QString(), 50);
    txtClave->setEchoMode(QLineEdit::Password);
    txtClave->setPlaceholderText(form.id > 0 ? QStringLiteral("(sin cambio)") : QString());
    f->addRow(QStringLiteral("Clave:"), txtClave);
    chkAdministrador = new QCheckBox(QStringLiteral("Administrador"), datos);
    chkAdministrador->setObjectName(QStringLiteral("chkAdministrador"));
    chkAdministrador->setChecked(form.administrador);
    chkActivo = new QCheckBox(QStringLiteral("Activo"), datos);
    chkActivo->setObjectName(QStringLiteral("chkActivo"));
    chkActivo->setChecked(form.activo);
    f->addRow(chkAdministrador);
    f->addRow(chkActivo);

    auto* permisos = new QGroupBox(QStringLiteral("Permisos"), this);
    auto* fp = new QVBoxLayout(permisos);
    fp->addWidget(new QLabel(QStringLiteral("Productos:"), permisos));
    lstProductos = checkList(permisos, "lstProductos");
    for (const ProductYear& p : productYears())
        addCheck(lstProductos, p.descripcion + QLatin1Char(' ') + QString::number(p.anio), p.idProd,
                 form.productos.contains(p.idProd));
    fp->addWidget(lstProductos);
    fp->addWidget(new QLabel(QStringLiteral("Contribuyentes asignados:"), permisos));
    lstContribuyentes = checkList(permisos, "lstContribuyentes");
    // Asks for the list with full access, which matches the console's condition for making the
    // Usuarios tab that opens this dialog.
    for (const TaxpayerRow& t : taxpayerRows(admIdUsuario, Access::Everything))
        addCheck(lstContribuyentes, t.rut + QStringLiteral("  ") + t.nomCorto, t.id,
                 form.contribuyentes.contains(t.id));
    fp->addWidget(lstContribuyentes);

    auto* fila = new QHBoxLayout;
    fila->addWidget(datos);
    fila->addWidget(permisos);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fila);
    root->addWidget(acceptCancel(this, [this] { cmdAceptar_Click(); }));
}

// Like the taxpayer's read(), it leaves the id alone and checks nothing. An empty password box is
// passed on as an empty clave.
void UserDialog::read()
{
    form_.rut = txtRut->text();
    form_.nombre = txtNombre->text();
    form_.paterno = txtPaterno->text();
    form_.materno = txtMaterno->text();
    form_.login = txtLogin->text();
    form_.clave = txtClave->text();
    form_.administrador = chkAdministrador->isChecked();
    form_.activo = chkActivo->isChecked();
    // Gives the keys of the ticked lines, in list order. A fresh list is built on each call and
    // replaces the old one, so pressing Aceptar again does not pile up ids.
    const auto checked = [](QListWidget* l) {
        QList<int32_t> out;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked)
                out << l->item(i)->data(Qt::UserRole).toInt();
        return out;
    };
    form_.productos = checked(lstProductos);
    form_.contribuyentes = checked(lstContribuyentes);
}

void UserDialog::cmdAceptar_Click()
{
    // Same sequence as in the taxpayer dialog: read, check, save, and close if the save succeeds.
    // A refusal or a failed save keeps what was typed.
    read();
    if (const QString problema = checkUser(form_); !problema.isEmpty()) {
        vt::msg::MsgBox(problema, Buttons::Ok, Icon::Exclamation);
        return;
    }
    if (saveUser(form_, admIdUsuario_))
        accept();
}

// --- console -------------------------------------------------------------------------------------

namespace {

// Whole rows and a single selection mean that the selected cells all belong to one row, which
// AdminConsole::selected relies on. Editing in place is off, so a double click is free to open the
// dialog.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A cell that sorts a RUT by its number, not by its text ("9.876.543-3" before "77.654.321-7").
class RutItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // QTableWidget sorts a column through its items' operator<, so this class is needed just in
    // the RUT column; cells of the base class compare their text.
    bool operator<(const QTableWidgetItem& other) const override { return number(text()) < number(other.text()); }

private:
    // The last character is dropped because it is the check digit, which may be a K and would make
    // the conversion fail. "9.876.543-3" becomes 9876543 and "77.654.321-7" becomes 77654321, so
    // the first sorts lower; as text the "9" would come after the "7".
    static qlonglong number(const QString& rut) { return FiltraCaracteres(rut).chopped(1).toLongLong(); }
};

// rutColumn: the column that holds a RUT (-1: none).
void setRow(QTableWidget* g, int row, int32_t id, const QStringList& cells, int rutColumn = -1)
{
    // The row must already exist, and sorting must be off: with it on, setItem could move the row
    // after its first cell and the remaining cells would land in another one.
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = c == rutColumn ? new RutItem(cells[c]) : new QTableWidgetItem(cells[c]);
        // The id goes into every cell, so any cell of the row can identify it, whatever the sort
        // order.
        item->setData(Qt::UserRole, id);
        // The table takes ownership of the item and deletes the one it replaces, which is how a
        // refill discards the old cells.
        g->setItem(row, c, item);
    }
}

} // namespace

// access decides how much of the window is made: the taxpayers' tab for everyone, the users' and
// import tabs for Access::Everything. The grids are filled at the end, once all the widgets exist,
// with idContribuyente as the row to select.
AdminConsole::AdminConsole(int32_t idUsuario, int32_t idContribuyente, Access access, QWidget* parent)
    : QMainWindow(parent), idUsuario_(idUsuario), access_(access)
{
    setObjectName(QStringLiteral("AdminConsole"));
    setWindowTitle(QStringLiteral("Administrador"));
    auto* central = new QWidget(this);
    auto* root = new QVBoxLayout(central);
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(QStringLiteral("tabAdministrador"));
    root->addWidget(tabs_);

    auto* contrib = new QWidget(tabs_);
    auto* lc = new QVBoxLayout(contrib);
    // A taxpayer is looked for by its RUT, with or without dots and hyphen.
    auto* busqueda = new QHBoxLayout;
    auto* lblBuscar = new QLabel(QStringLiteral("Buscar RUT:"), contrib);
    txtBuscarRut = new QLineEdit(contrib);
    txtBuscarRut->setObjectName(QStringLiteral("txtBuscarRut"));
    // Room for a RUT typed with its dots and hyphen, the same limit as in the dialogs' RUT boxes.
    limitLength(txtBuscarRut, 12);
    txtBuscarRut->setMaximumWidth(txtBuscarRut->fontMetrics().averageCharWidth() * 16);
    lblBuscar->setBuddy(txtBuscarRut);
    auto* buscar = button(contrib, "cmdBuscar", QStringLiteral("Buscar"));
    connect(buscar, &QPushButton::clicked, this, &AdminConsole::cmdBuscar_Click);
    connect(txtBuscarRut, &QLineEdit::returnPressed, this, &AdminConsole::cmdBuscar_Click);
    busqueda->addWidget(lblBuscar);
    busqueda->addWidget(txtBuscarRut);
    busqueda->addWidget(buscar);
    busqueda->addStretch();
    lc->addLayout(busqueda);
    grdContribuyentes = grid(contrib, "grdContribuyentes",
                             {QStringLiteral("RUT"), QStringLiteral("Nombre Corto"), QStringLiteral("Razón Social")});
    // Sorted by a click on its heading, by RUT first.
    grdContribuyentes->setSortingEnabled(true);
    // Sets the heading that fillTaxpayers sorts by when it turns sorting on again. After that, a
    // heading the user clicks takes its place and is kept through refills.
    grdContribuyentes->sortByColumn(0, Qt::AscendingOrder);
    lc->addWidget(grdContribuyentes);
    auto* bc = new QHBoxLayout;
    for (auto [name, caption, slot] : {std::tuple{"cmdAgregar", "Agregar...", &AdminConsole::cmdAgregar_Click},
                                       std::tuple{"cmdModificar", "Modificar...", &AdminConsole::cmdModificar_Click},
                                       std::tuple{"cmdEliminar", "Eliminar", &AdminConsole::cmdEliminar_Click}}) {
        auto* b = button(contrib, name, QString::fromUtf8(caption));
        // The slots take no arguments, so the button's checked flag is dropped; each handler finds
        // its row through the grid's selection.
        connect(b, &QPushButton::clicked, this, slot);
        bc->addWidget(b);
    }
    bc->addStretch();
    lc->addLayout(bc);
    tabs_->addTab(contrib, QStringLiteral("Contribuyentes"));
    // The press that starts the double click has already selected the row, so the slot can do
    // without the row and column the signal carries.
    connect(grdContribuyentes, &QTableWidget::cellDoubleClicked, this, &AdminConsole::cmdModificar_Click);

    // Stays null without full access. The constructor tests it before filling the users; the
    // users' handlers and importDone use it without a test, because the buttons that lead to them
    // are made inside the block below. A new path to them from outside it would need its own test.
    grdUsuarios = nullptr;
    if (access_ == Access::Everything) {
        auto* usuarios = new QWidget(tabs_);
        auto* lu = new QVBoxLayout(usuarios);
        grdUsuarios = grid(usuarios, "grdUsuarios", {QStringLiteral("Usuario"), QStringLiteral("Nombre")});
        lu->addWidget(grdUsuarios);
        auto* bu = new QHBoxLayout;
        for (auto [name, caption, slot] :
             {std::tuple{"cmdAgregarUsuario", "Agregar...", &AdminConsole::cmdAgregarUsuario_Click},
              std::tuple{"cmdModificarUsuario", "Modificar...", &AdminConsole::cmdModificarUsuario_Click},
              std::tuple{"cmdEliminarUsuario", "Eliminar", &AdminConsole::cmdEliminarUsuario_Click}}) {
            auto* b = button(usuarios, name, QString::fromUtf8(caption));
            connect(b, &QPushButton::clicked, this, slot);
            bu->addWidget(b);
        }
        bu->addStretch();
        lu->addLayout(bu);
        tabs_->addTab(usuarios, QStringLiteral("Usuarios"));
        connect(grdUsuarios, &QTableWidget::cellDoubleClicked, this, &AdminConsole::cmdModificarUsuario_Click);

        auto* importar = new QWidget(tabs_);
        auto* li = new QVBoxLayout(importar);
        li->addWidget(new QLabel(QStringLiteral("Importación de los maestros de versiones anteriores y de archivos de "
                                                "texto a la base de administración."),
                                 importar));
        for (auto [name, caption, slot] :
             {std::tuple{"cmdImportarBV2008", "Importar maestros de versiones anteriores (PAR)",
                         &AdminConsole::cmdImportarBV2008_Click},
              std::tuple{"cmdImportarContrib", "Importar contribuyentes desde archivo de texto...",
                         &AdminConsole::cmdImportarContrib_Click},
              std::tuple{"cmdImportarUsuarios", "Importar usuarios desde archivo de texto...",
                         &AdminConsole::cmdImportarUsuarios_Click}}) {
            auto* b = button(importar, name, QString::fromUtf8(caption));
            connect(b, &QPushButton::clicked, this, slot);
            li->addWidget(b);
        }
        li->addStretch();
        tabs_->addTab(importar, QStringLiteral("Importar"));
    }

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    auto* cerrar = button(central, "cmdCerrar", QStringLiteral("Cerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    pie->addWidget(cerrar);
    root->addLayout(pie);
    setCentralWidget(central);
    // The taxpayer passed in is selected if the list has it; an id of 0, or one outside the user's
    // access, selects no row.
    fillTaxpayers(idContribuyente);
    if (grdUsuarios)
        fillUsers(idUsuario_);
    resize(760, 480);
}

// Gives the id held by the selected row, or 0 when nothing is selected, which is why the callers
// test for less than 1. It reads the id and not the row number, since sorting moves the rows.
int32_t AdminConsole::selected(QTableWidget* g) const
{
    const auto items = g->selectedItems();
    return items.isEmpty() ? 0 : items.first()->data(Qt::UserRole).toInt();
}

// Reads the list again for this user and access and rebuilds the grid. It is called when the
// console opens and after each accepted edit, deletion or import, with the id to leave selected.
void AdminConsole::fillTaxpayers(int32_t select)
{
    const QList<TaxpayerRow> rows = taxpayerRows(idUsuario_, access_);
    // Rows are placed unsorted, then sorted once by the heading chosen.
    grdContribuyentes->setSortingEnabled(false);
    // Deletes the old cells and keeps the headings, which clear() would remove as well.
    grdContribuyentes->clearContents();
    grdContribuyentes->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        setRow(grdContribuyentes, r, rows[r].id, {rows[r].rut, rows[r].nomCorto, rows[r].razonSocial}, 0);
    grdContribuyentes->setSortingEnabled(true);
    // Must follow the sort: the row is looked up by id in the final order, and a row number noted
    // while filling might by now belong to another taxpayer.
    selectTaxpayer(select);
    // Wide enough for a RUT with eight digits, dots and hyphen, measured in the grid's own font,
    // with 24 pixels to spare.
    grdContribuyentes->setColumnWidth(
        0, grdContribuyentes->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000-0")) + 24);
    grdContribuyentes->setColumnWidth(1, grdContribuyentes->fontMetrics().averageCharWidth() * 28);
}

// Looks for the id row by row in the order shown, selects it and scrolls it into view. It returns
// false, and leaves the selection as it was, when the id is 0 or less or is not in the list.
bool AdminConsole::selectTaxpayer(int32_t id)
{
    for (int r = 0; r < grdContribuyentes->rowCount(); ++r)
        if (id > 0 && grdContribuyentes->item(r, 0)->data(Qt::UserRole).toInt() == id) {
            grdContribuyentes->selectRow(r);
            grdContribuyentes->scrollToItem(grdContribuyentes->item(r, 0));
            return true;
        }
    return false;
}

void AdminConsole::cmdBuscar_Click()
{
    // Both sides of the comparison go through the same filter, so the way the RUT was typed does
    // not matter. If nothing is left after filtering there is nothing to look for, and no message
    // is shown.
    const QString buscado = FiltraCaracteres(txtBuscarRut->text());
    if (buscado.isEmpty())
        return;
    // Searches the rows in the grid, which are those the user has access to. With "77.654.321-7"
    // in a row, both 776543217 and 77654321 find it; the first match in the order shown ends the
    // search.
    for (int r = 0; r < grdContribuyentes->rowCount(); ++r) {
        const QString rut = FiltraCaracteres(grdContribuyentes->item(r, 0)->text());
        // The whole RUT, or its number without the check digit.
        if (rut == buscado || rut.chopped(1) == buscado) {
            selectTaxpayer(grdContribuyentes->item(r, 0)->data(Qt::UserRole).toInt());
            return;
        }
    }
    vt::msg::MsgBox(QStringLiteral("No se encontró un contribuyente con el RUT ") + txtBuscarRut->text().trimmed()
                        + QLatin1Char('.'),
                    Buttons::Ok, Icon::Information);
}

// This grid is not sortable, so row r stays where it is put and can be selected while filling.
// setRowCount drops surplus rows, and setRow replaces the cells of the others.
void AdminConsole::fillUsers(int32_t select)
{
    const QList<UserRow> rows = userRows();
    grdUsuarios->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        setRow(grdUsuarios, r, rows[r].id, {rows[r].login, rows[r].nombre});
        if (rows[r].id == select)
            grdUsuarios->selectRow(r);
    }
    grdUsuarios->setColumnWidth(0, grdUsuarios->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);
}

// Shared by adding and modifying; the form's id tells them apart. The grid is refilled after an
// accepted dialog and left alone after a cancelled one. The id to select comes from the dialog's
// own form, not from the one passed in.
void AdminConsole::editTaxpayer(const TaxpayerForm& form)
{
    TaxpayerDialog d(form, idUsuario_, this);
    vt::msg::runModal(d);
    if (d.result() == QDialog::Accepted)
        fillTaxpayers(d.form().id);
}

void AdminConsole::cmdAgregar_Click()
{
    TaxpayerForm nuevo;
    // Makes the type with id 1 the one chosen when the dialog opens; the user can pick another.
    nuevo.idTipo = 1;
    nuevo.productos = {};
    editTaxpayer(nuevo);
}

void AdminConsole::cmdModificar_Click()
{
    TaxpayerForm f;
    // Just the id is set here; loadTaxpayer completes the form from it. If the load fails, no
    // dialog opens, so an incomplete form cannot be saved over the stored taxpayer.
    f.id = selected(grdContribuyentes);
    if (f.id < 1) {
        vt::msg::MsgBox(QStringLiteral("Elija un contribuyente."), Buttons::Ok, Icon::Exclamation);
        return;
    }
    if (loadTaxpayer(f))
        editTaxpayer(f);
}

void AdminConsole::cmdEliminar_Click()
{
    const int32_t id = selected(grdContribuyentes);
    if (id < 1) {
        vt::msg::MsgBox(QStringLiteral("Elija un contribuyente."), Buttons::Ok, Icon::Exclamation);
        return;
    }
    // Not empty at this point, since an id above 0 came from this same selection. Column 1 of its
    // row is the short name, which the question shows.
    const auto elegidas = grdContribuyentes->selectedItems();
    const QString nombre = grdContribuyentes->item(elegidas.first()->row(), 1)->text();
    if (vt::msg::MsgBox(QStringLiteral("¿Elimina el contribuyente ") + nombre + QStringLiteral("?"), Buttons::YesNo,
                        Icon::Question)
        != vt::msg::Answer::Yes)
        return;
    // After a deletion there is no taxpayer to return to, so 0 is passed, which selectTaxpayer
    // ignores. If the removal fails the grid is left as it is.
    if (removeTaxpayer(id))
        fillTaxpayers(0);
}

// The users' counterpart of editTaxpayer: the grid is read again after an accepted dialog, with
// the edited user's row selected.
void AdminConsole::editUser(const UserForm& form)
{
    UserDialog d(form, idUsuario_, this);
    vt::msg::runModal(d);
    if (d.result() == QDialog::Accepted)
        fillUsers(d.form().id);
}

void AdminConsole::cmdAgregarUsuario_Click() { editUser(UserForm{}); }

void AdminConsole::cmdModificarUsuario_Click()
{
    UserForm f;
    // As with taxpayers, loadUser completes the form from the id, and a failed load opens nothing.
    f.id = selected(grdUsuarios);
    if (f.id < 1) {
        vt::msg::MsgBox(QStringLiteral("Elija un usuario."), Buttons::Ok, Icon::Exclamation);
        return;
    }
    if (loadUser(f))
        editUser(f);
}

void AdminConsole::cmdEliminarUsuario_Click()
{
    // With nothing selected this is 0 and goes to removeUserRefusal like any other id; this
    // handler has no message of its own for that case. The user at work is passed along too, so
    // the rule can compare the two.
    const int32_t id = selected(grdUsuarios);
    if (const QString rechazo = removeUserRefusal(id, idUsuario_); !rechazo.isEmpty()) {
        vt::msg::MsgBox(rechazo, Buttons::Ok, Icon::Exclamation);
        return;
    }
    const QString login = grdUsuarios->item(grdUsuarios->currentRow(), 0)->text();
    if (vt::msg::MsgBox(QStringLiteral("¿Elimina el usuario ") + login + QStringLiteral("?"), Buttons::YesNo,
                        Icon::Question)
        != vt::msg::Answer::Yes)
        return;
    // The selection goes back to the row of the user at work, as when the console opened.
    if (removeUser(id))
        fillUsers(idUsuario_);
}

// The common end of the three imports: shows the result, adding the log's text when there is one,
// and refills both grids, whichever import ran. It uses grdUsuarios, so it needs the full-access
// console.
void AdminConsole::importDone(const QVariant& mensaje, const QVariant& log)
{
    QString texto = mensaje.toString();
    if (!log.toString().isEmpty())
        texto += QStringLiteral("\n\nDetalle: ") + log.toString();
    vt::msg::MsgBox(texto, Buttons::Ok, Icon::Information);
    // The selected id is read before the grid is cleared, since arguments are evaluated before the
    // call, so the same taxpayer is selected again even if imported rows have moved it.
    fillTaxpayers(selected(grdContribuyentes));
    fillUsers(selected(grdUsuarios));
}

void AdminConsole::cmdImportarBV2008_Click()
{
    // Declared before the importer, which receives its address: locals are destroyed in reverse
    // order, so the question object outlives the importer that uses it.
    AskInWindow pregunta(this);
    Importar::Surrow_DATOS importar(&pregunta);
    QVariant mensaje, log;
    importar.Importar_BV2008(mensaje, log);
    importDone(mensaje, log);
}

void AdminConsole::cmdImportarContrib_Click()
{
    // Gives no value when the user cancels the file window; the handler then returns without
    // importing, showing a message or refilling the grids.
    const auto archivo = vt::msg::chooseOpenFile(
        {QStringLiteral("Importar contribuyentes"), QString(), QStringLiteral("Texto (*.txt)|*.txt|Todos (*.*)|*.*")});
    if (!archivo)
        return;
    // Made without a question object, unlike the import of the older masters, so AskInWindow takes
    // no part in this one.
    Importar::Surrow_DATOS importar;
    QVariant mensaje, log;
    importar.Importar_Contrib(*archivo, mensaje, log);
    importDone(mensaje, log);
}

void AdminConsole::cmdImportarUsuarios_Click()
{
    const auto archivo = vt::msg::chooseOpenFile(
        {QStringLiteral("Importar usuarios"), QString(), QStringLiteral("Texto (*.txt)|*.txt|Todos (*.*)|*.*")});
    if (!archivo)
        return;
    // The same steps as for taxpayers, with the users' import; importDone then refills both grids
    // here too.
    Importar::Surrow_DATOS importar;
    QVariant mensaje, log;
    importar.Importar_Usuarios(*archivo, mensaje, log);
    importDone(mensaje, log);
}

} // namespace vt::console

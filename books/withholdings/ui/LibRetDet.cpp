// The entry dialog of one withholding document of the Form 29 book (LibRetDet). Its rules are in
// books/withholdings/ReglasRet.h and Retenciones.h.

#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/Personas.h"
#include "books/store/ui/AyudasLibro.h"
#include "books/withholdings/internal/WithholdingsDb.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/TabOrder.h"
#include "form29/LineCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;

// Rebuilds the list from nothing on each call. The order that withholdingGroups returns matters to
// LibRetDet, which picks the fees group by position 1 and not by its code.
void LlenaComboGruposRet(QComboBox& lista, int32_t parte)
{
    lista.clear();
    for (const auto& e : vt::books::withholdingGroups(parte))
        lista.addItem(e.texto, e.dato);
}

// Appends to what the list already holds. Unlike LlenaComboGruposRet it does not clear first, so a
// caller that wants a fresh list must empty it.
void LlenaComboTiposRet(int16_t grupo, QComboBox& lista)
{
    for (const auto& e : vt::books::withholdingTypes(grupo))
        lista.addItem(e.texto, e.dato);
}

// --- shared -------------------------------------------------------------------------------------

RetDialogBase::RetDialogBase(QWidget* parent) : QDialog(parent)
{
    // Remembers whether the dialog opened on a new record (0) or a stored one. reject() relies on
    // this copy to decide if leaving needs a confirmation.
    claveCarga_ = gIdRegistro;
    vt::ui::tabInVisualOrder(this);
    trtRutEmp = new TextRut(this);
    trtRutEmp->setObjectName(QStringLiteral("trtRutEmp"));
    trtRutEmp->setAceptaficticio(true);
    tglDireccion = new TextGeneral(this);
    tglDireccion->setObjectName(QStringLiteral("tglDireccion"));
    tglDireccion->setMaxLength(60);
    txtDia = new QLineEdit(this);
    txtDia->setObjectName(QStringLiteral("txtDia"));
    txtDia->setMaxLength(2);
    txtDia->setMaximumWidth(50);
    txtDia->installEventFilter(this);
    connect(txtDia, &QLineEdit::editingFinished, this, &RetDialogBase::dayFinished);
    // Fifteen digits is within what a double holds exactly, so the number can go through value()
    // and come back as text without losing a digit.
    TnoNumDoc = numero(QStringLiteral("TnoNumDoc"), 999999999999999.0, 18);
    TnoNumDoc->setAgrupar(false);
    tglDato = new TextGeneral(this);
    tglDato->setObjectName(QStringLiteral("tglDato"));
    tglDato->setMaxLength(6);
    tglDato->setMaximumWidth(90);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    // QDialog makes its push buttons auto-default, and Enter in a field would then press one of
    // them. Turning it off for both buttons keeps Enter from saving or closing half-way through an
    // entry.
    cmdAceptar->setAutoDefault(false);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);
    connect(cmdCancelar, &QPushButton::clicked, this, &RetDialogBase::cancelar);
}

// nTipoIngreso 0 means one row per document, with its payee. Any other value means totals per
// establishment, where RUT, document number and user data are hidden.
bool RetDialogBase::detallado() const { return gSesionLibros.nTipoIngreso == 0; }

// Builds a field for whole amounts from 0 to maximo. When the control reports an error that
// MsgErrorTextNumero answers with false, the user sees the text and the field falls back to 0, not
// to its previous value.
TextNumero* RetDialogBase::numero(const QString& nombre, double maximo, int longitud)
{
    auto* n = new TextNumero(this);
    n->setObjectName(nombre);
    n->setMinimo(0);
    n->setMaximo(maximo);
    n->setDecimales(0);
    // A longitud of 0 leaves the control's own length limit in place, as the net and loan fields
    // do.
    if (longitud > 0)
        n->setMaxLength(longitud);
    n->setMinimumWidth(140);
    n->setValue(0);
    connect(n, &TextNumero::Error, this, [n](int32_t codigo) {
        QString mensaje;
        if (!MsgErrorTextNumero(codigo, n->minimo(), n->maximo(), n->decimales(), mensaje)) {
            vt::msg::beep();
            vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
            n->setValue(0);
        }
    });
    return n;
}

QLabel* RetDialogBase::etiqueta(const QString& texto, const QString& nombre)
{
    auto* l = new QLabel(texto, this);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

// Serves the widgets that had this filter installed. It takes a snapshot of the payee fields when
// they gain focus, so that payeeFromRut and confirmChange can tell a real edit from a mere pass
// through the field. Returning true swallows the key.
bool RetDialogBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == trtRutEmp)
            rutAntes_ = trtRutEmp->value().trimmed();
        else if (watched == nombreCampo_)
            nombreAntes_ = nombreCampo_->text();
        else if (watched == tglDireccion)
            direccionAntes_ = tglDireccion->text();
    } else if (event->type() == QEvent::KeyPress && watched == txtDia) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The key is consumed before the line edit sees it, so editingFinished will not fire for
        // it. The day check therefore has to be called here.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            dayFinished();
            return true;
        }
        const QString t = k->text();
        // Only printable characters are judged: "a" is refused, while Backspace and Tab carry
        // control characters or no text and go through. Pasted text is not stopped here and is
        // left to dayFinished.
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) {
            vt::msg::MsgBox(QString::fromUtf8("El ingreso debe ser numérico"), Buttons::Ok, Icon::Exclamation);
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The name field belongs to the derived dialog, so the payee handlers can't be connected in the
// base constructor. Call this once, after creating that field and before the user can reach the
// RUT, since the handlers use nombreCampo_ without testing it.
void RetDialogBase::wirePayee(QLineEdit* nombre)
{
    nombreCampo_ = nombre;
    trtRutEmp->installEventFilter(this);
    nombre->installEventFilter(this);
    tglDireccion->installEventFilter(this);
    connect(trtRutEmp, &TextRut::Error, this, [this](int32_t codigo, bool& manejado) {
        // Only an invalid RUT gives a message and empties the three payee fields. Other codes are
        // marked as handled without a word.
        if (codigo == TextRut::kRutInvalido) {
            vt::msg::MsgBox(QString::fromUtf8("El RUT ingresado no es válido."), Buttons::Ok, Icon::Information);
            trtRutEmp->clear();
            nombreCampo_->clear();
            tglDireccion->clear();
        }
        manejado = true;
    });
    connect(trtRutEmp, &TextRut::generatedKeyRequested, this, [](QString& mayor) {
        vt::db::Error err;
        // Finds the highest generated key in use. With R0000012 and R0000013 stored, Max gives
        // 0000013 and the control receives R0000013. The seven characters are compared as text,
        // which follows numeric order while they are zero-padded. With no such person the result
        // is null and the control gets an empty string.
        const QVariant v = vt::books::ret::nol().scalar(
            QStringLiteral("SELECT Max(Right(sRut, 7)) AS cRut FROM mPersonas WHERE sRut LIKE 'R*'"), err);
        vt::books::dbCallFailed(err);
        mayor = v.isNull() ? QString() : QStringLiteral("R") + v.toString();
    });
    connect(trtRutEmp, &QLineEdit::editingFinished, this, &RetDialogBase::payeeFromRut);
    connect(nombre, &QLineEdit::editingFinished, this, [this] { confirmChange(nombreCampo_, nombreAntes_); });
    connect(tglDireccion, &QLineEdit::editingFinished, this, [this] { confirmChange(tglDireccion, direccionAntes_); });
}

// Fills in name and address for the RUT. They are read only if the RUT changed or the field is
// blank, so passing through an unchanged RUT keeps a name the user has edited. A failed lookup
// returns before rutAntes_ and reg_.sRut take the new RUT.
void RetDialogBase::payeeFromRut()
{
    const QString rut = trtRutEmp->value().trimmed();
    if (rut != rutAntes_ || nombreCampo_->text().trimmed().isEmpty()) {
        QString nombre;
        if (!personas_.name(rut, nombre))
            return;
        nombreCampo_->setText(nombre);
        // The looked-up name also becomes the baseline; otherwise confirmChange would take this
        // fill for an edit by the user and ask about it.
        nombreAntes_ = nombre;
    }
    if (rut != rutAntes_ || tglDireccion->text().trimmed().isEmpty()) {
        QString direccion;
        if (!personas_.address(rut, direccion))
            return;
        tglDireccion->setText(direccion);
        direccionAntes_ = direccion;
    }
    rutAntes_ = rut;
    reg_.sRut = rut;
}

// Asks before a name or address already tied to the RUT is replaced. A blank old value has nothing
// to protect and passes without a question. On No the old text returns.
bool RetDialogBase::confirmChange(QLineEdit* campo, const QString& antes)
{
    if (campo->text().trimmed() == antes.trimmed() || antes.trimmed().isEmpty())
        return true;
    if (vt::msg::MsgBox(QString::fromUtf8("Usted ha modificado datos asociados al RUT. Confirme su ingreso."),
                        Buttons::YesNo, Icon::Question)
        == Answer::No) {
        campo->setText(antes);
        return false;
    }
    // The accepted text becomes the new baseline, so the same edit is not questioned again. A
    // field other than the name is taken to be the address, so a third field would need its own
    // case.
    if (campo == nombreCampo_)
        nombreAntes_ = campo->text();
    else
        direccionAntes_ = campo->text();
    return true;
}

// A blank day becomes 01. A day that fails the check against the book's month and year is cleared
// and gets the focus back, so leaving the field again without typing also ends in 01.
void RetDialogBase::dayFinished()
{
    if (txtDia->text().trimmed().isEmpty()) {
        txtDia->setText(QStringLiteral("01"));
        return;
    }
    if (!EsDiaValido(static_cast<int16_t>(txtDia->text().trimmed().toInt()), gSesionLibros.nMes, gSesionLibros.nAno)) {
        vt::msg::MsgBox(QString::fromUtf8("El día ingresado no es válido."), Buttons::Ok, Icon::Information);
        txtDia->clear();
        txtDia->setFocus();
    }
}

void RetDialogBase::cancelar() { reject(); }

// The Cancel button, Esc and the window's close button all arrive here, so the question can't be
// bypassed by closing another way. It is asked for new records only, and No keeps the dialog open.
void RetDialogBase::reject()
{
    if (claveCarga_ == 0
        && vt::msg::MsgBox(QString::fromUtf8("¿Está seguro que desea cancelar el ingreso de datos para el nuevo "
                                             "Registro?"),
                           Buttons::YesNo, Icon::Question)
               == Answer::No) {
        cmdAceptar->setFocus();
        return;
    }
    QDialog::reject();
}

// --- LibRetDet -----------------------------------------------------------------------------------

LibRetDet::LibRetDet(QWidget* parent) : RetDialogBase(parent)
{
    // The order of the steps below matters. wirePayee needs tglNombre, PreparaVentana looks up
    // labels by object name and so needs the finished layout, and MuestraRetencion selects from
    // the group list that PreparaVentana fills.
    setObjectName(QStringLiteral("LibRetDet"));
    tglNombre = new TextGeneral(this);
    tglNombre->setObjectName(QStringLiteral("tglNombre"));
    tglNombre->setMaxLength(60);
    cmbGrpImpto = new QComboBox(this);
    cmbGrpImpto->setObjectName(QStringLiteral("cmbGrpImpto"));
    cmbGrpImpto->installEventFilter(this);
    cmbImpto = new QComboBox(this);
    cmbImpto->setObjectName(QStringLiteral("cmbImpto"));
    // Although hidden, this list is in use: its current item carries the type code that
    // tipoElegido reads.
    cmbImpto->hide();
    const double max = 999999999999999.0;
    tnoBruto = numero(QStringLiteral("tnoBruto"), max, 12);
    tnoIncremento = numero(QStringLiteral("tnoIncremento"), max, 12);
    tnoImpto = numero(QStringLiteral("tnoImpto"), max, 12);
    tnoCredito = numero(QStringLiteral("tnoCredito"), max, 12);
    tnoNeto = numero(QStringLiteral("tnoNeto"), max, 0);
    // The net is derived from the other amounts by CalculaNeto and the rule functions, so the user
    // can't type in it.
    tnoNeto->setReadOnly(true);
    tnoIncremento->setEnabled(false);
    tnoCredito->setEnabled(false);
    ChkPrestamo = new QCheckBox(QString::fromUtf8("Retención Adicional 3% Préstamo 2020"), this);
    ChkPrestamo->setObjectName(QStringLiteral("ChkPrestamo"));
    TnoPrestamo = numero(QStringLiteral("TnoPrestamo"), 999999999999.0, 0);

    auto* raiz = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos"), this);
    datos->setObjectName(QStringLiteral("fraIdentificacion"));
    auto* gd = new QGridLayout(datos);
    gd->addWidget(etiqueta(QStringLiteral("R.U.T.:"), QStringLiteral("lblRut")), 0, 0);
    gd->addWidget(trtRutEmp, 0, 1);
    gd->addWidget(etiqueta(QStringLiteral("Nombre :"), QStringLiteral("lblNombre")), 1, 0);
    gd->addWidget(tglNombre, 1, 1);
    gd->addWidget(etiqueta(QStringLiteral("Domicilio :")), 2, 0);
    gd->addWidget(tglDireccion, 2, 1);
    raiz->addWidget(datos);
    auto* doc = new QGroupBox(QStringLiteral("Documento"), this);
    doc->setObjectName(QStringLiteral("fraDocumento"));
    auto* gc = new QGridLayout(doc);
    gc->addWidget(etiqueta(QString::fromUtf8("Tipo de Retención :")), 0, 0);
    gc->addWidget(cmbGrpImpto, 0, 1, 1, 3);
    auto* lblImpto = etiqueta(QString::fromUtf8("Detalle de Retención :"), QStringLiteral("lblImpto"));
    lblImpto->hide();
    gc->addWidget(lblImpto, 1, 0);
    gc->addWidget(cmbImpto, 1, 1, 1, 3);
    gc->addWidget(etiqueta(QString::fromUtf8("Día de Pago :")), 2, 0);
    gc->addWidget(txtDia, 2, 1);
    gc->addWidget(etiqueta(QString::fromUtf8("Nº de Documento :"), QStringLiteral("lblNumDoc")), 2, 2);
    gc->addWidget(TnoNumDoc, 2, 3);
    raiz->addWidget(doc);
    auto* mon = new QGroupBox(QStringLiteral("Montos"), this);
    mon->setObjectName(QStringLiteral("fraMontos"));
    auto* gm = new QGridLayout(mon);
    gm->addWidget(etiqueta(QStringLiteral("Monto Bruto :")), 0, 0);
    gm->addWidget(tnoBruto, 0, 1);
    gm->addWidget(etiqueta(QString::fromUtf8("Incremento por Impuesto de Primera Categoría :")), 1, 0);
    gm->addWidget(tnoIncremento, 1, 1);
    gm->addWidget(etiqueta(QStringLiteral("Impuesto Retenido :")), 2, 0);
    gm->addWidget(tnoImpto, 2, 1);
    gm->addWidget(etiqueta(QString::fromUtf8("Crédito :")), 3, 0);
    gm->addWidget(tnoCredito, 3, 1);
    gm->addWidget(ChkPrestamo, 4, 0);
    gm->addWidget(TnoPrestamo, 4, 1);
    gm->addWidget(etiqueta(QStringLiteral("Neto :")), 5, 0);
    gm->addWidget(tnoNeto, 5, 1);
    raiz->addWidget(mon);
    auto* pie = new QHBoxLayout;
    pie->addWidget(etiqueta(QStringLiteral("Dato Usuario :"), QStringLiteral("lblDato")));
    pie->addWidget(tglDato);
    pie->addStretch();
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    raiz->addLayout(pie);

    wirePayee(tglNombre);
    // activated fires for a choice by the user, not for setCurrentIndex. Code that selects an
    // entry itself must call grupoElegido or tipoElegido afterwards, as MuestraRetencion does.
    connect(cmbGrpImpto, &QComboBox::activated, this, &LibRetDet::grupoElegido);
    connect(cmbImpto, &QComboBox::activated, this, &LibRetDet::tipoElegido);
    connect(tnoBruto, &QLineEdit::editingFinished, this, [this] {
        // New amounts are suggested only when the gross differs from the last one noted in reg_.
        // Leaving the field unchanged thus keeps a tax the user corrected by hand.
        if (tnoBruto->value() != reg_.ndBruto) {
            reg_.ndBruto = tnoBruto->value();
            SugiereMontos();
        }
        CalcPrestamo20();
    });
    for (TextNumero* n : {tnoIncremento, tnoImpto, tnoCredito})
        connect(n, &QLineEdit::editingFinished, this, [this, n] {
            // Amounts are whole, so a fraction is dropped and not rounded: 1234.7 becomes 1234.
            n->setValue(std::floor(n->value()));
            ValidaMontos();
            if (tnoBruto->value() == 0)
                vt::msg::MsgBox(QStringLiteral("El Monto Bruto debe ser distinto de cero."), Buttons::Ok,
                                Icon::Information);
        });
    // toggled also fires when code changes the tick, so DiplayPrestamo sets this handler off too.
    // In detailed entry a new tick computes the loan; in totals the user types it. Clearing the
    // tick drops the amount.
    connect(ChkPrestamo, &QCheckBox::toggled, this, [this](bool on) {
        TnoPrestamo->setEnabled(on);
        if (on && detallado())
            CalcPrestamo20();
        if (!on)
            TnoPrestamo->setValue(0);
    });
    connect(TnoPrestamo, &QLineEdit::editingFinished, this, [this] { Valida_Prestamo(); });
    connect(cmdAceptar, &QPushButton::clicked, this, &LibRetDet::aceptar);

    PreparaVentana();
    MuestraRetencion();
    // Centred at the size it shows at: before its layout runs the dialog is a default-sized stub,
    // and centring that put the dialog at the lower right of the screen.
    adjustSize();
    CentrarForm(*this);
    setTabOrder(trtRutEmp, tglNombre);
}

// Collects the amounts on screen for the rule functions, which work on this copy and never touch
// the controls.
vt::books::MontosRet LibRetDet::montos() const
{
    vt::books::MontosRet m;
    m.bruto = tnoBruto->value();
    m.incremento = tnoIncremento->value();
    m.impto = tnoImpto->value();
    m.credito = tnoCredito->value();
    m.neto = tnoNeto->value();
    m.prestamo = TnoPrestamo->value();
    return m;
}

// Writes back only the derived amounts. Gross and loan are left alone, so a suggestion or check
// can't overwrite them, and passing an empty set on a new record does not reset them either.
void LibRetDet::setMontos(const vt::books::MontosRet& m)
{
    tnoIncremento->setValue(m.incremento);
    tnoImpto->setValue(m.impto);
    tnoCredito->setValue(m.credito);
    tnoNeto->setValue(m.neto);
}

void LibRetDet::PreparaVentana()
{
    setWindowTitle(QStringLiteral("Ingreso de Impuestos Retenidos del Mes de ") + TextoMes(gSesionLibros.nMes)
                   + QStringLiteral(" de ") + QString::number(gSesionLibros.nAno));
    LlenaComboGruposRet(*cmbGrpImpto, 1);
    const bool totalizado = !detallado();
    if (totalizado) {
        // The labels are found by the object names given in the constructor, and the result is
        // used without a test. Renaming one there means renaming it here.
        findChild<QLabel*>(QStringLiteral("lblNombre"))->setText(QStringLiteral("Establecimiento : "));
        findChild<QLabel*>(QStringLiteral("lblRut"))->hide();
        trtRutEmp->hide();
        tglNombre->setEnabled(false);
        tglDireccion->setEnabled(false);
        // Totals have no payee, so the name and address fields show the establishment instead, and
        // both are locked.
        tglNombre->setText(NombreSucursal(gSesionLibros.nlNumItemSuc));
        tglDireccion->setText(DireccionSucursal(gSesionLibros.nlNumItemSuc));
        findChild<QLabel*>(QStringLiteral("lblNumDoc"))->hide();
        TnoNumDoc->hide();
        findChild<QLabel*>(QStringLiteral("lblDato"))->hide();
        tglDato->hide();
    }
    // A total adds up many documents and may need more digits: 15 characters, against 12 for a
    // single document.
    for (TextNumero* n : {tnoBruto, tnoIncremento, tnoImpto, tnoCredito})
        n->setMaxLength(totalizado ? 15 : 12);
    // For a book of other origin the listed fields are locked and Accept is hidden. Its click is
    // what leads to GrabaRetencion, so the dialog serves for looking only.
    if (gSesionLibros.nLibroOtroOrigen != 0) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{trtRutEmp, tglNombre, tglDireccion, txtDia, TnoNumDoc, cmbGrpImpto,
                                             cmbImpto, tnoBruto, tnoImpto, tnoCredito, tglDato})
            w->setEnabled(false);
        cmdAceptar->hide();
        cmdCancelar->setText(QStringLiteral("&Cerrar"));
    }
}

void LibRetDet::MuestraRetencion()
{
    // While this is set, tipoElegido does not call SugiereMontos. Without it, selecting the stored
    // group would replace the stored amounts with suggested ones.
    cargando_ = true;
    reg_.ndPrestamo = 0;
    reg_.ndChkPrestamo = 0;
    reg_.nlNumItem = gIdRegistro;
    if (reg_.nlNumItem == 0) {
        grupo_ = tipo_ = 1;
        // Position 1 has to be the fees group, matching the 1 in grupo_ and tipo_ above and the
        // test in DiplayPrestamo.
        cmbGrpImpto->setCurrentIndex(1);
        grupoElegido();
        setMontos({});
    } else if (!gBARegRet_Read(reg_)) {
        if (detallado()) {
            trtRutEmp->setValue(reg_.sRut);
            // The payee of a stored document can't be changed. Setting rutAntes_ as well keeps
            // payeeFromRut from seeing the loaded RUT as a new one.
            trtRutEmp->setEnabled(false);
            rutAntes_ = reg_.sRut;
            QString nombre, direccion;
            // Name and address appear only if both could be read. After a failed read the save is
            // held back by personas_.saveable().
            if (personas_.name(reg_.sRut, nombre) && personas_.address(reg_.sRut, direccion)) {
                tglNombre->setText(nombre);
                tglDireccion->setText(direccion);
            }
        }
        txtDia->setText(QString::number(reg_.dtFechaDoc.day()));
        // The number is stored as text but edited as a number, so leading zeros are lost: "0012"
        // is shown, and later saved, as 12. Text that is not a number shows as 0.
        TnoNumDoc->setValue(reg_.nlNumDoctxt.trimmed().toDouble());
        // The amounts must be in place before grupoElegido runs, because for groups other than
        // fees it can end in CalculaNeto, which reads these fields.
        tnoBruto->setValue(reg_.ndBruto);
        tnoIncremento->setValue(reg_.ndIncremento);
        tnoImpto->setValue(reg_.ndImpto);
        tnoCredito->setValue(reg_.ndCredito);
        tnoNeto->setValue(reg_.ndNeto);
        tglDato->setText(reg_.sCodDatoUsuario);
        const int16_t grupo = vt::books::groupOfStoredType(reg_.nbTipo);
        // findData gives -1 for a group that is not in the list. The combo then shows no selection
        // and the type list is not built.
        const int i = cmbGrpImpto->findData(grupo);
        cmbGrpImpto->setCurrentIndex(i);
        if (i >= 0) {
            grupoElegido();
            cmbImpto->setCurrentIndex(cmbImpto->findData(reg_.nbTipo));
            tipoElegido();
        }
        // Repeated on purpose after the lists. If the stored type has no entry, tipoElegido has
        // just left 0 in tipo_; GrabaRetencion saves tipo_, so the stored type must be put back.
        grupo_ = grupo;
        tipo_ = reg_.nbTipo;
    }
    DiplayPrestamo();
    cargando_ = false;
}

// Rebuilds the hidden type list for the chosen group, then settles the type, the amounts and the
// loan, in that order. tipoElegido has to run first because it may suggest new amounts, from which
// DiplayPrestamo can recompute the net.
void LibRetDet::grupoElegido()
{
    tnoIncremento->setEnabled(false);
    tnoCredito->setEnabled(false);
    cmbImpto->hide();
    tasa_ = 0;
    cmbImpto->clear();
    const int grupo = cmbGrpImpto->currentData().toInt();
    struct Fija {
        int grupo;
        const char* codigo;
        const char* texto;
    };
    // Each row ties a group to its form code and label. The group number itself becomes the item's
    // data, so groups 30 and 96 share code 50 yet remain separate types.
    static const Fija fijas[] = {{1, "151", " Cód.151 (Honorarios Sug.10%)"},
                                 {2, "153", " Cód.153 (Participaciones a Directores Sug.10%)"},
                                 {30, "50", " Cód.50 (Rentas Capitales Mobiliarios Sug.15%)"},
                                 {96, "50", " Cód.50 (Rentas Capitales Mobiliarios Sug.15%)"},
                                 {35, "56", " Cód.56 (Retención a Mineros)"}};
    for (const Fija& f : fijas)
        if (f.grupo == grupo) {
            QString texto = QString::fromUtf8(f.texto);
            // Only the label depends on the year here. The calculation takes tasa_ and gAnoTrabajo
            // in SugiereMontos.
            if (grupo == 1 && gAnoTrabajo >= 2020)
                texto = QStringLiteral(" Cód.151 (Honorarios Sug.11.5)");
            cmbImpto->addItem(QStringLiteral("Linea ") + QString::number(TraerLineaCodigoF29(QLatin1String(f.codigo)))
                                  + texto,
                              grupo);
        }
    cmbImpto->setCurrentIndex(0);
    tipoElegido();
    DiplayPrestamo();
}

void LibRetDet::tipoElegido()
{
    const auto grupo = static_cast<int16_t>(cmbGrpImpto->currentData().toInt());
    const auto tipo = static_cast<int16_t>(cmbImpto->currentData().toInt());
    tasa_ = TasaRetencionTipo(tipo);
    // Choosing the same entry again keeps the amounts. grupo_ is set before the call because
    // SugiereMontos reads it; the assignments at the end cover loading, when this block is
    // skipped.
    if (!cargando_ && (grupo != grupo_ || tipo != tipo_)) {
        grupo_ = grupo;
        tipo_ = tipo;
        SugiereMontos();
    }
    grupo_ = grupo;
    tipo_ = tipo;
}

void LibRetDet::CalculaNeto() { tnoNeto->setValue(vt::books::netoF29(montos())); }

// Replaces increment, tax, credit and net with values worked out from the gross, the rate and the
// group. Figures typed by hand in those fields are lost.
void LibRetDet::SugiereMontos() { setMontos(vt::books::sugiereMontosF29(montos(), tasa_, grupo_, gAnoTrabajo)); }

// Shows the messages of the check, then writes its amounts back even when they are not accepted,
// so what is on screen may change during validation.
bool LibRetDet::ValidaMontos()
{
    const vt::books::ChequeoMontos c = vt::books::validaMontosF29(montos());
    for (const QString& m : c.mensajes)
        vt::msg::MsgBox(m, Buttons::Ok, Icon::Information);
    setMontos(c.montos);
    return c.aceptado;
}

void LibRetDet::DiplayPrestamo()
{
    // The period is compared as text. Year and month have fixed width, so this follows the
    // calendar: "202012" comes before "202109". Earlier periods have no loan entry.
    if (PeriodoActual() < QStringLiteral("202109")) {
        TnoPrestamo->setEnabled(false);
        ChkPrestamo->setEnabled(false);
        return;
    }
    if (cmbGrpImpto->currentIndex() == 1) {
        TnoPrestamo->setEnabled(false);
        ChkPrestamo->setEnabled(true);
        if (reg_.ndChkPrestamo == 1) {
            ChkPrestamo->setChecked(true);
            TnoPrestamo->setEnabled(true);
            // Must come after setChecked: in detailed entry the tick sets off CalcPrestamo20,
            // which fills in a computed loan, and this line puts the stored amount back.
            TnoPrestamo->setValue(reg_.ndPrestamo);
        } else {
            TnoPrestamo->setValue(0);
        }
        return;
    }
    // The loan belongs to fees only: another group drops it, so it is never saved with that row.
    ChkPrestamo->setChecked(false);
    ChkPrestamo->setEnabled(false);
    // Needed besides setChecked(false), since toggled does not fire when the box was already
    // clear. The net comes last because it subtracts nothing stale only once the loan is 0.
    TnoPrestamo->setValue(0);
    TnoPrestamo->setEnabled(false);
    CalculaNeto();
}

// With the tick on, a change of gross replaces the loan, including one typed by hand. The net is
// recomputed either way.
void LibRetDet::CalcPrestamo20()
{
    if (ChkPrestamo->isChecked())
        TnoPrestamo->setValue(vt::books::prestamo2020(tnoBruto->value()));
    CalculaNeto();
}

// The limit relates the loan to the gross of a single document, so totals pass without it. Above
// the limit it returns early and the net keeps its previous value.
bool LibRetDet::Valida_Prestamo()
{
    if (detallado() && !vt::books::prestamoDentroDelLimite(TnoPrestamo->value(), tnoBruto->value())) {
        vt::msg::MsgBox(QString::fromUtf8("El Valor de la Retencion Adicional 3% Préstamo 2020, supera el 3%"),
                        Buttons::Ok, Icon::Exclamation);
        return false;
    }
    CalculaNeto();
    return true;
}

// Hands the screen values to validaEntradaF29. On a refusal the reason goes into gMensaje for
// aceptar to show, and the focus moves to the field at fault. The amounts are checked last, and
// only once the other fields pass, because ValidaMontos may rewrite them.
bool LibRetDet::Validar_RET()
{
    vt::books::EntradaF29 e;
    e.detallado = detallado();
    e.rut = trtRutEmp->value();
    e.nombre = tglNombre->text();
    e.dia = txtDia->text();
    e.mes = gSesionLibros.nMes;
    e.anio = gSesionLibros.nAno;
    e.grupo = static_cast<int16_t>(cmbGrpImpto->currentData().toInt());
    e.numDoc = TnoNumDoc->value();
    e.montos = montos();
    const vt::books::Rechazo r = vt::books::validaEntradaF29(e);
    if (!r.aceptado) {
        gMensaje = r.mensaje;
        QWidget* foco = nullptr;
        switch (r.campo) {
        case vt::books::CampoRet::Rut: foco = trtRutEmp; break;
        case vt::books::CampoRet::Nombre: foco = tglNombre; break;
        case vt::books::CampoRet::Dia: foco = txtDia; break;
        case vt::books::CampoRet::NumDoc: foco = TnoNumDoc; break;
        case vt::books::CampoRet::Prestamo: foco = TnoPrestamo; break;
        case vt::books::CampoRet::Bruto: foco = tnoBruto; break;
        default: break;
        }
        if (r.vaciaDia)
            txtDia->clear();
        if (foco)
            foco->setFocus();
        return false;
    }
    return ValidaMontos();
}

// Goes through validation, the duplicate check and the zero-tax question before saving. Each
// refusal returns with the dialog open and the entries still there.
void LibRetDet::aceptar()
{
    if (!Validar_RET()) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Information);
        return;
    }
    const auto grupo = static_cast<int16_t>(cmbGrpImpto->currentData().toInt());
    if (detallado()) {
        const QString rut = trtRutEmp->value().trimmed();
        // Written without exponent or decimals, exactly as GrabaRetencion stores it, so the search
        // compares like with like: 123456789012 and not 1.23457e+11.
        const QString numero = QString::number(TnoNumDoc->value(), 'f', 0);
        bool fallo = false;
        // The second search runs only if the first finds nothing, so fallo reports on the second
        // alone.
        const bool existe = ExisteRetencionAnterior(reg_.nlNumItem, rut, grupo, numero)
                            || ExisteDocumentoRetencion(reg_.nlNumItem, rut, grupo, numero, &fallo);
        // A check that could not run proves nothing: the save waits until it can.
        if (fallo)
            return;
        if (existe
            && vt::msg::MsgBox(QString::fromUtf8("Para este RUT existe el documento en los meses anteriores "
                                                 "¿Desea Ingresarlo?"),
                               Buttons::OkCancel, Icon::None)
                   == Answer::Cancel) {
            TnoNumDoc->setFocus();
            return;
        }
    } else {
        bool fallo = false;
        const bool existe = ExisteTipoRetencionMes(reg_.nlNumItem, grupo, &fallo);
        if (fallo)
            return;
        if (existe) {
            // In totals a type may occur once a month, so a repeat is refused outright. In
            // detailed entry the user may still go ahead.
            vt::msg::MsgBox(QString::fromUtf8("Ya tiene ingresado este tipo de Retención."), Buttons::Ok,
                            Icon::Information);
            cmbGrpImpto->setFocus();
            return;
        }
    }
    if (tnoImpto->value() == 0
        && vt::msg::MsgBox(QString::fromUtf8("El valor del Impuesto Retenido es cero, \r ¿Es esto correcto?"),
                           Buttons::YesNo, Icon::Question)
               == Answer::No) {
        // Answering No fills in the suggested amounts and stays in the dialog, so the user can
        // look at them before accepting again.
        SugiereMontos();
        return;
    }
    if (GrabaRetencion())
        accept();
}

bool LibRetDet::GrabaRetencion()
{
    // The name fields of a person whose name could not be read hold no stored name.
    if (!personas_.saveable())
        return false;
    vt::books::WithholdingSave x;
    const bool totalizado = !detallado();
    // The person is saved along with the document only in detailed entry and for the book's own
    // rows. In totals the name fields hold the establishment, which must not be stored as a
    // person.
    if (!totalizado && gSesionLibros.nLibroOtroOrigen == 0) {
        x.persona = true;
        x.rut = trtRutEmp->value();
        x.nombre = tglNombre->text().trimmed();
        x.direccion = tglDireccion->text().trimmed();
    }
    // Works on a copy: values without a control on screen are carried over from reg_, and reg_
    // itself changes only after the save succeeds.
    RegRet r = reg_;
    r.nlNumItem = gIdRegistro;
    // A totals row has no payee, so this fixed text takes the place of the RUT.
    r.sRut = totalizado ? QStringLiteral("TTTTTTTTT") : trtRutEmp->value();
    r.nMesWrk = gSesionLibros.nMes;
    r.dtFechaDoc = QDate(gSesionLibros.nAno, gSesionLibros.nMes, txtDia->text().trimmed().toInt());
    r.nlNumDoctxt = QString::number(TnoNumDoc->value(), 'f', 0);
    // The stored type is a single byte, so type codes must stay within 0 to 255; the highest in
    // grupoElegido is 96.
    r.nbTipo = static_cast<uint8_t>(tipo_);
    r.ndBruto = tnoBruto->value();
    r.ndIncremento = tnoIncremento->value();
    r.ndImpto = tnoImpto->value();
    r.ndCredito = tnoCredito->value();
    r.ndNeto = tnoNeto->value();
    r.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    r.sCodDatoUsuario = tglDato->text().trimmed();
    r.ndPrestamo = TnoPrestamo->value();
    // The flag follows the amount and not the tick. A ticked box with a loan of 0 is saved as 0
    // and opens unticked next time.
    r.ndChkPrestamo = r.ndPrestamo > 0 ? 1 : 0;
    x.codigo155 = totalizado && PeriodoActual() >= QStringLiteral("202109");
    if (!vt::books::saveWithholding(r, x)) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    }
    reg_ = r;
    return true;
}

// LibComDet: the entry dialog of one purchase document (national or imported, detailed or totalized entry).
// Its rules are in books/purchases/ComprasChecks.h and ComprasStore.h.

#include "books/purchases/ui/LibComDet.h"

#include "books/purchases/ComprasChecks.h"
#include "books/purchases/ComprasColumnas.h"
#include "books/purchases/ui/LibComDetAnticipos.h"
#include "books/purchases/ui/LibComDetImptos.h"
#include "books/purchases/ui/LibComDetIvaRet.h"
#include "books/purchases/ui/LibComDetNetoyExento.h"
#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/Establecimientos.h"
#include "books/store/MesesLibros.h"
#include "books/store/Personas.h"
#include "books/store/Referencias.h"
#include "books/store/TransaccionEntrada.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/TabOrder.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Fifteen nines is still below 2 to the 53rd, so a double holds such an amount, and a sum of
// several of them, to the last unit.
constexpr double kMaxMonto = 999999999999999.0;
// Lower ceiling for the tax fields. ConfigurarCamposMonto raises it to kMaxMonto for a field whose
// amount is built in a detail dialog.
constexpr double kMaxImpto = 999999999999.0;
// Stands in the RUT of a totalized record, which has no supplier of its own.
// GuardarDocumentoCompra writes it and CargarDocumento compares against it, so that the marker is
// not put in a RUT field.
const QString kRutTotal = QStringLiteral("TTTTTTTTT");

// One entry of the document type list. The code travels as the item's data and is what the record
// stores. The text is UTF-8 and needs QString::fromUtf8.
struct TipoDoc {
    const char* texto;
    int16_t codigo;
};

// "#,##0;(#,##0)"
QString formatoMonto(double v) { return vt::locale::formatAmount(v); }

} // namespace

// Builds the widgets and connections, reading no document. Cargar must succeed before the dialog
// is shown, since it opens the transaction, fills the lists and reads the record.
LibComDet::LibComDet(int16_t nFrmIdCompra, QWidget* parent) : QDialog(parent), nFrmIdCompra_(nFrmIdCompra)
{
    setObjectName(QStringLiteral("LibComDet"));
    vt::ui::tabInVisualOrder(this);
    construir();
}

LibComDet::~LibComDet() = default;

// Creates each widget once, whatever the mode. ConfigurarDialogo then adapts them to national or
// imported and to detailed or totalized entry, and ConfigurarTipoDocumento to the type chosen, so
// the widgets are hidden or disabled later but not created again.
void LibComDet::construir()
{
    auto* root = new QVBoxLayout(this);
    FrmDatosBase = new QGroupBox(this);
    FrmDatosBase->setObjectName(QStringLiteral("FrmDatosBase"));
    auto* g = new QGridLayout(FrmDatosBase);
    const char* captions[] = {"RUT/Ref. Importac.", "Razón Social",    "Nº Documento :",    "Fecha : ",
                              "N° Fact.:",          "Dato Usuario : ", "Tipo Documento : ", "RUT"};
    // The rest of the dialog addresses these captions by index, and the index is not the place on
    // screen: caption 6, the type, heads the grid, while 7 sits inside frmExp beside the RUT of an
    // imported document.
    for (int i = 0; i < 8; ++i) {
        LblDesc[static_cast<size_t>(i)] = new QLabel(QString::fromUtf8(captions[i]), this);
        LblDesc[static_cast<size_t>(i)]->setObjectName(QStringLiteral("LblDesc(%1)").arg(i));
    }
    cmbTipDoc = new QComboBox(this);
    cmbTipDoc->setObjectName(QStringLiteral("cmbTipDoc"));
    cmbTipDoc->setMinimumContentsLength(22);
    TnoNumDoc = new TextNumero(this);
    TnoNumDoc->setObjectName(QStringLiteral("TnoNumDoc"));
    TnoNumFac = new TextNumero(this);
    TnoNumFac->setObjectName(QStringLiteral("TnoNumFac"));
    // Document numbers are identifiers, so they carry no thousands grouping and no decimals.
    for (TextNumero* n : {TnoNumDoc, TnoNumFac}) {
        n->setAgrupar(false);
        n->setDecimales(0);
        n->setMinimo(0);
        n->setMaximo(kMaxMonto);
        n->setMaxLength(18);
    }
    cmbDia = new QComboBox(this);
    cmbDia->setObjectName(QStringLiteral("cmbDia"));
    cmbDia->setEditable(true);
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    cmbAno = new QComboBox(this);
    cmbAno->setObjectName(QStringLiteral("cmbAno"));
    TrtRutProv = new TextRut(this);
    TrtRutProv->setObjectName(QStringLiteral("TrtRutProv"));
    TrtRutProv->setAceptaficticio(true);
    TglRefExp = new TextGeneral(this);
    TglRefExp->setObjectName(QStringLiteral("TglRefExp"));
    TglRefExp->setMaxLength(12);
    // Never shown to the user: it carries the item number behind the import reference typed in
    // TglRefExp. Leaving that field or loading a document sets it, and GuardarDocumentoCompra
    // stores it as nlNumItemRefExp.
    TnonlNumItemRefExp = new TextNumero(this);
    TnonlNumItemRefExp->setObjectName(QStringLiteral("TnonlNumItemRefExp"));
    TnonlNumItemRefExp->setMaximo(999999);
    TnonlNumItemRefExp->hide();
    tglRazSoc = new TextGeneral(this);
    tglRazSoc->setObjectName(QStringLiteral("tglRazSoc"));
    tglRazSoc->setMaxLength(40);
    tglRazSoc->setMinimumWidth(300);
    frmExp = new QGroupBox(this);
    frmExp->setObjectName(QStringLiteral("frmExp"));
    auto* fe = new QHBoxLayout(frmExp);
    TextRutExp = new TextRut(this);
    TextRutExp->setObjectName(QStringLiteral("TextRutExp"));
    fe->addWidget(LblDesc[7]);
    fe->addWidget(TextRutExp);
    TglDatUsr = new TextGeneral(this);
    TglDatUsr->setObjectName(QStringLiteral("TglDatUsr"));
    TglDatUsr->setMaxLength(6);
    chkDocE = new QCheckBox(QStringLiteral("Doc. Electrónico"), this);
    chkDocE->setObjectName(QStringLiteral("chkDocE"));
    chkDocSuper = new QCheckBox(QStringLiteral("Supermercados y comercios similares"), this);
    chkDocSuper->setObjectName(QStringLiteral("chkDocSuper"));
    chkINMUEBLE = new QCheckBox(QStringLiteral("Bns. Inmuebles (Art. 8 transitorio, Ley N° 20.780)"), this);
    chkINMUEBLE->setObjectName(QStringLiteral("chkINMUEBLE"));
    chkBienRaiz = new QCheckBox(QStringLiteral("Otros Bienes Raíces"), this);
    chkBienRaiz->setObjectName(QStringLiteral("chkBienRaiz"));
    ChkAcuse = new QCheckBox(QStringLiteral("Acuse de Recibo"), this);
    ChkAcuse->setObjectName(QStringLiteral("ChkAcuse"));

    auto* fecha = new QHBoxLayout;
    fecha->addWidget(cmbDia);
    fecha->addWidget(cmbMes);
    fecha->addWidget(cmbAno);
    auto* rut = new QHBoxLayout;
    rut->addWidget(TrtRutProv);
    rut->addWidget(TglRefExp);
    g->addWidget(LblDesc[6], 0, 0);
    g->addWidget(cmbTipDoc, 0, 1);
    g->addWidget(chkDocE, 0, 2);
    g->addWidget(LblDesc[2], 1, 0);
    g->addWidget(TnoNumDoc, 1, 1);
    g->addWidget(LblDesc[4], 1, 2);
    g->addWidget(TnoNumFac, 1, 3);
    g->addWidget(LblDesc[3], 2, 0);
    g->addLayout(fecha, 2, 1);
    g->addWidget(LblDesc[5], 2, 2);
    g->addWidget(TglDatUsr, 2, 3);
    g->addWidget(LblDesc[0], 3, 0);
    g->addLayout(rut, 3, 1);
    g->addWidget(frmExp, 3, 2, 1, 2);
    g->addWidget(LblDesc[1], 4, 0);
    g->addWidget(tglRazSoc, 4, 1, 1, 3);
    g->addWidget(chkDocSuper, 5, 0, 1, 2);
    g->addWidget(chkINMUEBLE, 5, 2, 1, 2);
    g->addWidget(chkBienRaiz, 6, 0, 1, 2);
    g->addWidget(ChkAcuse, 6, 2, 1, 2);
    root->addWidget(FrmDatosBase);

    FrmMontos = new QGroupBox(QStringLiteral("Totales"), this);
    FrmMontos->setObjectName(QStringLiteral("FrmMontos"));
    auto* m = new QGridLayout(FrmMontos);
    const char* montos[] = {" Afecto",          " Exento y/o no gravado", " IVA",      " IVA Irrecuperable",
                            " Otros Impuestos", " IVA Retenido",          " Anticipos"};
    // The index is the amount's identity throughout the dialog: 0 affected, 1 exempt, 2 VAT, 3
    // irrecoverable VAT, 4 other taxes, 5 withheld VAT, 6 advances, 7 document total. A reordering
    // here would have to be followed in campo, fijarCampo and the totals array of CargarDocumento.
    for (int i = 0; i < 8; ++i) {
        auto* f = new TextNumero(this);
        f->setObjectName(QStringLiteral("TnoMonTotal(%1)").arg(i));
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMinimumWidth(160);
        TnoMonTotal[static_cast<size_t>(i)] = f;
        // The total, index 7, has no caption, and LblDescripc has no element for it. Loops that go
        // up to 7 need this test before touching a caption.
        if (i < 7) {
            LblDescripc[static_cast<size_t>(i)] = new QLabel(QString::fromUtf8(montos[i]), this);
            LblDescripc[static_cast<size_t>(i)]->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i));
            m->addWidget(LblDescripc[static_cast<size_t>(i)], i, 0);
        }
        m->addWidget(f, i, 1);
        // The limits are read from the field when the error arrives, because ConfigurarDialogo and
        // ConfigurarCamposMonto change them after this connection is made. A rejected entry
        // becomes 0. For the computed total the reset happens without a message, as the user did
        // not type it.
        connect(f, &TextNumero::Error, this, [this, i](int32_t codigo) {
            TextNumero* campo = TnoMonTotal[static_cast<size_t>(i)];
            QString mensaje;
            if (!MsgErrorTextNumero(codigo, campo->minimo(), campo->maximo(), campo->decimales(), mensaje)) {
                if (i != 7) {
                    vt::msg::beep();
                    MsgBox(mensaje, Buttons::Ok, Icon::Information);
                }
                campo->setText(QStringLiteral("0"));
            }
        });
        // Opening a detail may save the document first, see AbrirDetalleMonto, so what the key
        // needs is asked for here: a type in both modes and, in detailed entry, a number other
        // than zero. A totalized record has no number to ask for.
        connect(f, &TextNumero::Navegar, this, [this, i] {
            if (cmbTipDoc->currentIndex() < 0) {
                MsgBox(QStringLiteral("Debe ingresar el tipo de documento."), Buttons::Ok, Icon::Information);
                cmbTipDoc->setFocus();
                return;
            }
            if (gSesionLibros.nTipoIngreso != 0 || TnoNumDoc->value() != 0)
                AbrirDetalleMonto(i);
            else
                MsgBox(QStringLiteral("Debe ingresar el número de documento."), Buttons::Ok, Icon::Information);
        });
        f->installEventFilter(this);
    }
    // The total is computed by MostrarTotalDocumento and takes no typing.
    TnoMonTotal[7]->setEnabled(false);
    root->addWidget(FrmMontos);

    cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter belongs to the fields (the lists discard it): it must not press "Aceptar" and save.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK);
    botones->addWidget(cmdCancel);
    root->addLayout(botones);

    // Groups the three lists so that the date helpers can fill and set them as one date. The month
    // and day lists are refilled by the handlers below when the year or the month changes.
    mSelFecha.ComboDia = cmbDia;
    mSelFecha.ComboMes = cmbMes;
    mSelFecha.ComboAnio = cmbAno;

    connect(cmdOK, &QPushButton::clicked, this, &LibComDet::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LibComDet::cmdCancel_Click);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCancel});
    // The flag keeps the rules for a change of type out of the way while code fills the list or
    // puts a previous selection back. Without it those steps would raise questions and clear
    // amounts.
    connect(cmbTipDoc, &QComboBox::currentIndexChanged, this, [this] {
        if (!mIgnorarClickTipo)
            cmbTipDoc_Click();
    });
    for (QWidget* w : {static_cast<QWidget*>(cmbTipDoc), static_cast<QWidget*>(cmbAno), static_cast<QWidget*>(cmbMes),
                       static_cast<QWidget*>(cmbDia), static_cast<QWidget*>(chkDocE), static_cast<QWidget*>(tglRazSoc)})
        w->installEventFilter(this);
    connect(chkDocE, &QCheckBox::toggled, this, &LibComDet::chkDocE_Click);
    // This box and chkINMUEBLE exclude each other. Unchecking the other one emits its signal with
    // false, which its handler ignores, so the two do not call each other in a loop.
    connect(chkDocSuper, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkINMUEBLE->setChecked(false);
    });
    connect(chkINMUEBLE, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkDocSuper->setChecked(false);
    });
    // The months are refilled when the year differs from the last one handled, or when none was
    // handled yet. mAnoSel is updated after the refill, so a month signal raised meanwhile still
    // sees a different year and rebuilds the days too, as February needs between 2023 and 2024.
    connect(cmbAno, &QComboBox::currentIndexChanged, this, [this] {
        const int16_t anio = static_cast<int16_t>(cmbAno->currentData().toInt());
        if (cmbAno->currentIndex() >= 0 && (anio != mAnoSel || mAnoSel == 0)) {
            LlenaComboMeses(mSelFecha, anio);
            mAnoSel = anio;
        }
    });
    // The days depend on month and year together, so a change in either one refills them. An index
    // of -1 in a list, as when it is being emptied, is skipped because there is no date to work
    // from.
    connect(cmbMes, &QComboBox::currentIndexChanged, this, [this] {
        const int16_t anio = static_cast<int16_t>(cmbAno->currentData().toInt());
        const int16_t mes = static_cast<int16_t>(cmbMes->currentData().toInt());
        if (cmbAno->currentIndex() >= 0 && cmbMes->currentIndex() >= 0
            && (anio != mAnoSel || mes != mMesSel || mMesSel == 0)) {
            LlenaComboDias(mSelFecha, mes, anio);
            mMesSel = mes;
        }
    });
    // Makes the error handler for each RUT field. The error is marked as handled in each case, but
    // the message and the clearing are for an invalid RUT. The name is cleared with the supplier's
    // RUT only; in an imported document it may have come from the import reference and has to
    // stay.
    const auto rutInvalido = [this](TextRut* campo, bool limpiaNombre) {
        return [this, campo, limpiaNombre](int32_t codigo, bool& manejado) {
            manejado = true;
            if (codigo == TextRut::kRutInvalido) {
                MsgBox(QStringLiteral("El RUT ingresado no es válido."), Buttons::Ok, Icon::Information);
                campo->clear();
                if (limpiaNombre)
                    tglRazSoc->clear();
            }
        };
    };
    connect(TrtRutProv, &TextRut::Error, this, rutInvalido(TrtRutProv, true));
    connect(TextRutExp, &TextRut::Error, this, rutInvalido(TextRutExp, false));
    // Answers a RUT field's request for the highest generated key so far. A null result, with no
    // generated key found, gives an empty string; otherwise the number gets the prefix R, so that
    // 15 is handed back as R15.
    const auto claveGenerada = [](QString& mayor) {
        vt::db::Error err;
        const QVariant v = vt::books::booksDatabase().scalar(SqlMaxRutGenerado(), err);
        mayor = v.isNull() ? QString() : QStringLiteral("R") + v.toString();
    };
    connect(TrtRutProv, &TextRut::generatedKeyRequested, this, claveGenerada);
    connect(TextRutExp, &TextRut::generatedKeyRequested, this, claveGenerada);
    for (QWidget* w :
         {static_cast<QWidget*>(TrtRutProv), static_cast<QWidget*>(TextRutExp), static_cast<QWidget*>(TglRefExp)})
        w->installEventFilter(this);
    // A rejected invoice number goes back to 0 after the message, as the amount fields do.
    connect(TnoNumFac, &TextNumero::Error, this, [this](int32_t codigo) {
        QString mensaje;
        if (!MsgErrorTextNumero(codigo, TnoNumFac->minimo(), TnoNumFac->maximo(), TnoNumFac->decimales(), mensaje)) {
            vt::msg::beep();
            MsgBox(mensaje, Buttons::Ok, Icon::Information);
            TnoNumFac->setText(QStringLiteral("0"));
        }
    });
}

// Focus-out of the fields whose leaving runs a rule.
// The type list's letters: F Factura, D Nota Débito, C Nota Crédito, O Otros, A Factura Compra,
// E Factura Exenta; true when the key is consumed.
bool LibComDet::teclaTipo(int key)
{
    // Codes, not list positions, are looked up here, because the list varies with what the
    // establishment has enabled. Types 6, 7, 8 and 9 have no letter and are chosen from the list
    // itself.
    int16_t tipo = -1;
    bool ofrecido = true;
    switch (key) {
    case Qt::Key_F: tipo = 0; break;
    case Qt::Key_O: tipo = 4; break;
    case Qt::Key_D:
        tipo = 1;
        ofrecido = nacional();
        break;
    case Qt::Key_C:
        tipo = 2;
        ofrecido = nacional();
        break;
    case Qt::Key_A:
        tipo = 3;
        ofrecido = nacional() && mHayFacCompra;
        break;
    case Qt::Key_E:
        tipo = 5;
        ofrecido = nacional() && mHayExento;
        break;
    default: return false;
    }
    // An imported document offers only types 0 and 4. The other letters are left to the list's own
    // key handling.
    if (!nacional() && tipo != 0 && tipo != 4)
        return false;
    // A letter for a type that is not offered is still consumed in a national document: with no
    // purchase invoices enabled, A changes nothing and does not reach the list's search by first
    // letter.
    if (ofrecido)
        seleccionarTipo(tipo);
    return true;
}

// The day list is editable, so its text can be anything. The number of items serves as the last
// valid day: with 30 days listed, 31 is refused. A bad entry is replaced by the first item and the
// focus comes back to the field.
void LibComDet::validarDia()
{
    const QString texto = cmbDia->currentText().trimmed();
    bool numerico = false;
    const int dia = texto.toInt(&numerico);
    QString mensaje;
    Icon icono = Icon::Information;
    // Empty text is tested before the number, since toInt fails on it as well and the user would
    // get the message about numeric input instead.
    if (texto.isEmpty())
        mensaje = QStringLiteral("El día ingresado no es válido.");
    else if (!numerico) {
        mensaje = QStringLiteral("El ingreso debe ser numérico");
        icono = Icon::Critical;
    } else if (dia < 1 || dia > cmbDia->count())
        mensaje = QStringLiteral("El día ingresado no es válido.");
    if (mensaje.isEmpty())
        return;
    MsgBox(mensaje, Buttons::Ok, icono);
    cmbDia->setCurrentIndex(0);
    cmbDia->setEditText(cmbDia->itemText(0));
    cmbDia->setFocus();
}

// Carries the rules tied to keys and to entering or leaving a field. Enter, and the letters
// teclaTipo uses, are consumed; focus events run their rule and go on to QDialog, so the widgets
// still handle them as usual.
bool LibComDet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && (watched == cmbAno || watched == cmbMes || watched == cmbDia || watched == chkDocE))
            return true;
        if (watched == cmbTipDoc && (enter || teclaTipo(tecla->key())))
            return true;
    }
    // Keeps the name as it stood on entering the field. On leaving, a national document asks for
    // confirmation if that name was not blank and has changed, and No puts it back. Filling in a
    // blank name raises no question.
    if (event->type() == QEvent::FocusIn && watched == tglRazSoc)
        razonGuardada_ = tglRazSoc->text();
    if (event->type() == QEvent::FocusOut && watched == cmbDia)
        validarDia();
    if (event->type() == QEvent::FocusOut && watched == tglRazSoc && nacional()) {
        if (tglRazSoc->text().trimmed() != razonGuardada_.trimmed() && !razonGuardada_.trimmed().isEmpty()
            && MsgBox(QStringLiteral("Usted ha modificado datos asociados al RUT. Confirme su ingreso."),
                      Buttons::YesNo, Icon::Question)
                   == Answer::No)
            tglRazSoc->setText(razonGuardada_);
    }
    // The seven amounts are validated through the event queue, after the focus change has
    // finished, because ValidarMontoIngresado opens messages and may move the focus itself. The
    // computed total is left out.
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 7; ++i)
            if (watched == TnoMonTotal[static_cast<size_t>(i)])
                QMetaObject::invokeMethod(
                    this, [this, i] { ValidarMontoIngresado(i); }, Qt::QueuedConnection);
        if (watched == cmbTipDoc)
            cmbTipDoc_LostFocus();
        // The stored name of the RUT replaces the text only when the lookup succeeds, so a name
        // typed for a new RUT is kept. While frmExp is visible the name follows TextRutExp or the
        // import reference instead.
        if (watched == TrtRutProv && !(frmExp->isVisible())) {
            QString nombre;
            if (personas_.name(TrtRutProv->value(), nombre))
                tglRazSoc->setText(nombre);
        }
        if (watched == TextRutExp) {
            QString nombre;
            if (personas_.name(TextRutExp->value(), nombre))
                tglRazSoc->setText(nombre);
        }
        // Turns the reference typed by the user into its item number, kept in the hidden field for
        // the save, and shows the name recorded with it. A blank reference leaves both as they
        // were.
        if (watched == TglRefExp && !TglRefExp->text().trimmed().isEmpty()) {
            const int32_t item = NumItemReferenciaExp(TglRefExp->text().trimmed());
            TnonlNumItemRefExp->setValue(item);
            tglRazSoc->setText(NombreReferenciaExp(item));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Periods are compared as year and month in one integer, so numeric order is date order: for
// December 2016, 201612 >= 201708 is false and the fields introduced in August 2017 stay out.
bool LibComDet::periodoDesde(int periodo) const { return vt::books::purchases::workingPeriod() >= periodo; }

double LibComDet::campo(int i) const { return TnoMonTotal[static_cast<size_t>(i)]->value(); }

void LibComDet::fijarCampo(int i, double v) { TnoMonTotal[static_cast<size_t>(i)]->setValue(v); }

// Returns the code kept as item data, or -1 with nothing selected. Position and code differ: in
// the national list "Otros" is the fourth item, index 3, and its code is 4.
int16_t LibComDet::tipoSeleccionado() const
{
    return cmbTipDoc->currentIndex() < 0 ? -1 : static_cast<int16_t>(cmbTipDoc->currentData().toInt());
}

// The fixed format avoids the exponent of the default one, which would turn 1234567 into
// 1.23457e+06. This text is part of the key used to look for duplicates, so its form must not
// vary.
QString LibComDet::numeroDocumento() const { return QString::number(TnoNumDoc->value(), 'f', 0).trimmed(); }

// The day comes from the edited text, because the user may type it without choosing an item.
// Values that form no calendar date, such as 30 February, give an invalid QDate.
QDate LibComDet::fechaCombos() const
{
    return QDate(cmbAno->currentText().toInt(), cmbMes->currentData().toInt(), cmbDia->currentText().toInt());
}

// A code that is not in the list gives index -1 and leaves no type selected, which is why
// CargarDocumento adds a missing type before calling this.
void LibComDet::seleccionarTipo(int16_t tipo) { cmbTipDoc->setCurrentIndex(cmbTipDoc->findData(tipo)); }

// Takes the record to open from gIdRegistro, where 0 means a new document, and starts the
// transaction that done ends. On false the dialog must not be shown. ConfigurarDialogo goes first
// because CargarDocumento selects among the types and dates it fills. mIdRegistro stays 0 for a
// new document even after an intermediate save.
bool LibComDet::Cargar()
{
    mIdRegistro = gIdRegistro;
    // The question about a missing affected amount is put once for each loading of the dialog.
    mPreguntoAfecto = false;
    if (!transaccion_.comenzar())
        return false;
    // The import tab selects "Factura" while laying out; until the document is read that is no
    // change of type.
    mRegCom.nbTipoDoc = 0;
    ConfigurarDialogo();
    CargarDocumento();
    mIgnorarClickDocE = false;
    return true;
}

// Decides which optional types are offered. A type counts if its amount code is enabled for the
// establishment or, when an existing document is opened, if purchases with that code are already
// recorded. So a code that was switched off later can still be edited, but is not offered for a
// new document. It reads mIdRegistro, which Cargar has to set first.
void LibComDet::DeterminarTiposHabilitados()
{
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    mHayFacCompra = HayMontoCompraHabilitado(suc, 60) || (mIdRegistro != 0 && ExistenComprasCodigo(suc, 60));
    mHayExento = HayMontoCompraHabilitado(suc, 20) || (mIdRegistro != 0 && ExistenComprasCodigo(suc, 20));
    mHayTimbre = HayMontoCompraHabilitado(suc, 63) || (mIdRegistro != 0 && ExistenComprasCodigo(suc, 63));
}

// Prepares the dialog for the session's mode, month and establishment before any document is read.
// The imported branch ends by selecting a type, which already runs cmbTipDoc_Click, so the
// statements before that point are the ones it can rely on.
void LibComDet::ConfigurarDialogo()
{
    mGrabado = false;
    DeterminarTiposHabilitados();
    TnoMonTotal[7]->setMaximo(kMaxMonto);
    TnoMonTotal[0]->setMaximo(kMaxMonto);
    TnoMonTotal[1]->setMaximo(kMaxMonto);
    for (int i = 2; i <= 6; ++i)
        TnoMonTotal[static_cast<size_t>(i)]->setMaximo(kMaxImpto);
    cmbDia->show();
    LblDesc[3]->setText(QStringLiteral("Fecha"));
    // Adding the first item to an empty list selects it, which would run the rules for a change of
    // type. The flag holds them back until the list is complete.
    mIgnorarClickTipo = true;
    cmbTipDoc->clear();
    const QString mesAnio = QStringLiteral(" del Mes de ") + TextoMes(gSesionLibros.nMes) + QStringLiteral(" de ")
                            + QString::number(gSesionLibros.nAno);
    if (nacional()) {
        setWindowTitle(QStringLiteral("Ingreso de Compras Nacionales") + mesAnio);
        LblDesc[0]->setText(QStringLiteral("RUT : "));
        TrtRutProv->show();
        TglRefExp->hide();
        const TipoDoc tipos[] = {{"Factura", 0},
                                 {"Nota Débito", 1},
                                 {"Nota Crédito", 2},
                                 {"Otros", 4},
                                 {"Factura Compra", 3},
                                 {"Nota Deb. Fact. Compra", 7},
                                 {"Nota Cred. Fact. Compra", 6},
                                 {"Factura Exenta", 5},
                                 {"Créd. Impto. Timbre", 8},
                                 {"Factura de Inicio", 9}};
        // Types 3, 6, 7 and 9 go together and depend on mHayFacCompra, 5 on mHayExento and 8 on
        // mHayTimbre. The rest are offered in each case.
        for (const TipoDoc& t : tipos) {
            const bool presente = (t.codigo == 3 || t.codigo == 6 || t.codigo == 7 || t.codigo == 9) ? mHayFacCompra
                                  : t.codigo == 5                                                    ? mHayExento
                                  : t.codigo == 8                                                    ? mHayTimbre
                                                                                                     : true;
            if (presente)
                cmbTipDoc->addItem(QString::fromUtf8(t.texto), t.codigo);
        }
        // A national document starts without a type, so the user has to choose one before a detail
        // can be opened.
        cmbTipDoc->setCurrentIndex(-1);
        ChkAcuse->setVisible(periodoDesde(201407));
        ChkAcuse->setChecked(false);
        frmExp->hide();
        mIgnorarClickTipo = false;
    } else {
        setWindowTitle(QStringLiteral("Ingreso de Compras Importadas") + mesAnio);
        LblDesc[0]->setText(QStringLiteral("Ref.Importación : "));
        TrtRutProv->hide();
        TglRefExp->show();
        for (QWidget* w : {chkDocE, chkDocSuper, chkINMUEBLE, ChkAcuse})
            w->hide();
        cmbTipDoc->addItem(QStringLiteral("Factura"), 0);
        cmbTipDoc->addItem(QStringLiteral("Otros"), 4);
        cmbTipDoc->setCurrentIndex(-1);
        // Lowered before the selection on purpose: going from -1 to 0 has to run cmbTipDoc_Click,
        // which lays out the amounts for the invoice, the initial type of an imported document.
        mIgnorarClickTipo = false;
        cmbTipDoc->setCurrentIndex(0);
        TnoMonTotal[4]->setEnabled(false);
        TnoMonTotal[6]->setEnabled(false);
        frmExp->setVisible(periodoDesde(201708));
    }
    // The range has to be set before the year list is filled from it. It ends on the last day of
    // the working month, for example 30 April when the session is in April, and the lists then
    // start on that month's first day.
    mSelFecha.FechaMaxima =
        QDate(gSesionLibros.nAno, gSesionLibros.nMes, DiasMes(gSesionLibros.nMes, gSesionLibros.nAno));
    mSelFecha.FechaMinima = QDate(1997, 1, 1);
    LlenaComboAnios(mSelFecha);
    FijaFechaCombos(mSelFecha, QDate(gSesionLibros.nAno, gSesionLibros.nMes, 1));
    cmbDia->setEditText(QStringLiteral("01"));
    // A totalized record sums up a type of document for the month, so what identifies a single
    // document is hidden: RUT, reference, number, invoice number, user data and day. The name
    // field shows the establishment instead and is locked.
    if (gSesionLibros.nTipoIngreso == 1) {
        FrmDatosBase->setTitle(QStringLiteral("Ingreso Totalizado de Documentos"));
        LblDesc[1]->setText(QStringLiteral("Establecimiento:"));
        tglRazSoc->setEnabled(false);
        tglRazSoc->setText(NombreSucursal(gSesionLibros.nlNumItemSuc));
        LblDesc[3]->setText(QStringLiteral("Mes de "));
        for (QWidget* w :
             {static_cast<QWidget*>(LblDesc[0]), static_cast<QWidget*>(TrtRutProv), static_cast<QWidget*>(TglRefExp),
              static_cast<QWidget*>(LblDesc[2]), static_cast<QWidget*>(TnoNumDoc), static_cast<QWidget*>(LblDesc[4]),
              static_cast<QWidget*>(TnoNumFac), static_cast<QWidget*>(LblDesc[5]), static_cast<QWidget*>(TglDatUsr),
              static_cast<QWidget*>(cmbDia)})
            w->hide();
    } else {
        LblDesc[1]->setText(QStringLiteral("Razón Social"));
    }
    // A book that comes from another origin can be looked at but not changed here: the header is
    // locked, "Aceptar" disappears and the remaining button only closes.
    if (gSesionLibros.nLibroOtroOrigen == 1) {
        HabilitarEncabezadoDoc(false);
        cmdOK->hide();
        cmdCancel->setText(QStringLiteral("&Cerrar"));
    } else {
        cmdOK->show();
        cmdCancel->setText(QStringLiteral("&Cancelar"));
    }
    CargarColumnasCompra(gSesionLibros.nlNumItemSuc);
    reservarCamposPorTipo();
}

// The fields a document type shows or hides keep their room while hidden, so choosing a type
// neither grows the dialog nor moves it from its place. Only national documents change fields by
// type; a field this mode or period never shows takes no room.
void LibComDet::reservarCamposPorTipo()
{
    const bool nac = nacional();
    const bool detallado = gSesionLibros.nTipoIngreso == 0;
    // Hidden widgets normally give up their space in a Qt layout. This policy keeps it, and it is
    // also switched off explicitly so that a widget not used in this mode leaves no gap.
    const auto reservar = [](QWidget* w, bool on) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(on);
        w->setSizePolicy(p);
    };
    reservar(LblDesc[4], nac && detallado);
    reservar(TnoNumFac, nac && detallado);
    reservar(LblDesc[0], nac && detallado);
    reservar(TrtRutProv, nac && detallado);
    reservar(LblDesc[1], nac);
    reservar(tglRazSoc, nac);
    reservar(chkDocSuper, nac && periodoDesde(201507));
    reservar(chkINMUEBLE, nac && periodoDesde(201601));
    reservar(chkBienRaiz, nac && periodoDesde(201708));
    for (size_t i = 0; i < TnoMonTotal.size(); ++i) {
        reservar(TnoMonTotal[i], nac);
        if (i < LblDescripc.size())
            reservar(LblDescripc[i], nac);
    }
    // The amount captions change with the type; the column holds the longest fixed one.
    int ancho = 0;
    // These texts repeat captions set in ConfigurarCamposMonto. If a longer one is added there and
    // not here, the column grows when it appears and the fields beside it move.
    for (const char* texto : {" Base Imponible de IVA: ", " Anticipos: Harina/Carne ", " Exento y/o no gravado"})
        ancho = std::max(ancho, LblDescripc[0]->fontMetrics().horizontalAdvance(QString::fromUtf8(texto)));
    if (auto* montos = qobject_cast<QGridLayout*>(FrmMontos->layout()))
        montos->setColumnMinimumWidth(0, ancho + 2 * LblDescripc[0]->margin() + 4);
}

// Fills mRegCom with the values of a new document, reads the stored one over them and passes the
// result to the fields. After the read, nlNumItem other than 0 means an existing document. If the
// read fails it returns at once, leaving the fields as ConfigurarDialogo prepared them.
void LibComDet::CargarDocumento()
{
    mRegCom.nlNumItem = gIdRegistro;
    mRegCom.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    mRegCom.nMesWrk = gSesionLibros.nMes;
    mRegCom.nbTipoCompra = nFrmIdCompra_;
    // The RUT starts as nine blanks and not as an empty string, so code that asks whether there is
    // one trims it first.
    mRegCom.sRut = QString(9, QLatin1Char(' '));
    mRegCom.nlNumItemRefExp = 0;
    mRegCom.nbTipoDoc = 0;
    mRegCom.nlNumDocTXT = QStringLiteral("0");
    mRegCom.nlNumDocRef = 0;
    chkDocSuper->hide();
    chkINMUEBLE->hide();

    // Proposes the day used last in this month, which GuardarDocumentoCompra stores under the same
    // name. It is padded to two digits to match the list's texts, so 5 is looked up as "05".
    // Without a stored day the proposal is "01".
    double ultimoDia = 0;
    LeeValorMensual(3, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QStringLiteral("UltimoDia"), ultimoDia);
    if (ultimoDia > 0) {
        const QString dia = QStringLiteral("%1").arg(static_cast<int>(ultimoDia), 2, 10, QLatin1Char('0'));
        cmbDia->setCurrentIndex(cmbDia->findText(dia));
        cmbDia->setEditText(dia);
        ValidaDiaTexto(*cmbDia, static_cast<int16_t>(cmbMes->currentData().toInt()),
                       static_cast<int16_t>(cmbAno->currentText().toInt()));
    } else {
        cmbDia->setEditText(QStringLiteral("01"));
    }
    // Has to follow the proposed day: this is the date a new document keeps, and it goes back to
    // the lists through FijaFechaCombos further down.
    mRegCom.dtFechaDoc = fechaCombos();

    if (!gBARegCom_Read(mRegCom))
        return;
    if (mRegCom.nlNumItem != 0) {
        if (gSesionLibros.nTipoIngreso != 0) {
            // The marker of a totalized record is not a RUT and must not reach the field.
            if (mRegCom.sRut != kRutTotal)
                TextRutExp->setValue(mRegCom.sRut);
            TnonlNumItemRefExp->setValue(0);
            LblDesc[7]->hide();
            TextRutExp->hide();
        } else if (nacional()) {
            if (mRegCom.nbTipoDoc != 8)
                TrtRutProv->setValue(mRegCom.sRut.trimmed());
            QString nombre;
            if (personas_.name(TrtRutProv->value(), nombre))
                tglRazSoc->setText(nombre);
            // An existing national document keeps its supplier: RUT and name are locked. Type 8
            // has no supplier, so there is nothing to lock.
            if (mRegCom.nbTipoDoc != 8) {
                TrtRutProv->setEnabled(false);
                tglRazSoc->setEnabled(false);
            }
            TnonlNumItemRefExp->setValue(0);
            // The stored type may be missing from the list if its code is no longer enabled. It is
            // added so that seleccionarTipo finds it; otherwise the document would open with no
            // type.
            mIgnorarClickTipo = true;
            if (mRegCom.nbTipoDoc == 3 && !mHayFacCompra)
                cmbTipDoc->addItem(QStringLiteral("Factura Compra"), 3);
            if (mRegCom.nbTipoDoc == 5 && !mHayExento)
                cmbTipDoc->addItem(QStringLiteral("Factura Exenta"), 5);
            if (mRegCom.nbTipoDoc == 9 && !mHayFacCompra)
                cmbTipDoc->addItem(QStringLiteral("Factura Inicio"), 9);
            mIgnorarClickTipo = false;
        } else {
            TnonlNumItemRefExp->setValue(mRegCom.nlNumItemRefExp);
            TglRefExp->setText(NumRefExpUsuario(mRegCom.nlNumItemRefExp));
            tglRazSoc->setText(NombreReferenciaExp(mRegCom.nlNumItemRefExp));
            mRegCom.sRazonSocial = tglRazSoc->text();
            // The name recorded for the document's own RUT takes precedence over the name of the
            // import reference set above. If neither gives a name and the RUT is the generic
            // 55.555.555-5, "DIN" is shown, the same name the save uses for it.
            if (mRegCom.sRut != kRutTotal) {
                const QString rut = mRegCom.sRut.trimmed();
                if (!rut.isEmpty()) {
                    TextRutExp->setValue(rut);
                    QString nombre;
                    if (personas_.name(rut, nombre, false))
                        tglRazSoc->setText(nombre);
                }
                if (tglRazSoc->text().trimmed().isEmpty() && rut == QStringLiteral("555555555"))
                    tglRazSoc->setText(QStringLiteral("DIN"));
            }
        }
        TnoNumDoc->setText(mRegCom.nlNumDocTXT.trimmed());
        // The type selected equals mRegCom.nbTipoDoc, so cmbTipDoc_Click sees no change: it asks
        // nothing, clears no amount and does not propose a new number over the one just shown.
        seleccionarTipo(mRegCom.nbTipoDoc);
    } else {
        // With -1 the first type chosen counts as a change, which is what makes cmbTipDoc_Click
        // propose a number for types 3, 6, 7 and 9.
        mRegCom.nbTipoDoc = -1;
    }
    FijaFechaCombos(mSelFecha, mRegCom.dtFechaDoc);
    TnoNumFac->setValue(mRegCom.nlNumDocRef);
    // Setting the box from the record must not start the duplicate check in chkDocE_Click. If the
    // box changes, that handler lowers the flag itself; if it was already in that state no signal
    // comes, so the flag is lowered here as well.
    mIgnorarClickDocE = true;
    chkDocE->setChecked(mRegCom.bDocE);
    mIgnorarClickDocE = false;
    if (periodoDesde(201507))
        chkDocSuper->setChecked(mRegCom.bDocSuper);
    if (periodoDesde(201601))
        chkINMUEBLE->setChecked(mRegCom.bINMUEBLE);
    if (periodoDesde(201708) && nacional()) {
        chkBienRaiz->setChecked(mRegCom.bBienRaiz);
    } else {
        chkBienRaiz->hide();
    }
    TglDatUsr->setText(mRegCom.sCodDatoUsuario.trimmed());
    // The totals are recalculated before they are shown. Type 8 consists of a single credit, and
    // its figures are shown as they were read.
    if (mRegCom.nbTipoDoc != 8)
        CalcularTotalesDocCompra(mRegCom);
    ConfigurarCamposMonto();
    // The order is that of the field indexes, with the document total last at 7.
    const double totales[] = {mRegCom.ndTotNeto,          mRegCom.ndTotExento,     mRegCom.ndIVA,
                              mRegCom.ndIVAIrrecuperable, mRegCom.ndTotOtrosImpto, mRegCom.ndTotIvaRetenido,
                              mRegCom.ndTotAnticipos,     mRegCom.ndTotDocumen};
    for (int i = 0; i < 8; ++i)
        fijarCampo(i, totales[i]);
    if (periodoDesde(201407))
        ChkAcuse->setChecked(mRegCom.ARECIBO == 1);
    // A voided document opens with its fields disabled. A book of another origin was already
    // locked in ConfigurarDialogo.
    if (mRegCom.bNula && gSesionLibros.nLibroOtroOrigen != 1)
        HabilitarCamposDoc(false);
    // Records the date just loaded as handled, so the list handlers do not rebuild months and days
    // until the user picks a different year or month.
    mAnoSel = static_cast<int16_t>(cmbAno->currentData().toInt());
    mMesSel = static_cast<int16_t>(cmbMes->currentData().toInt());
}

// Covers the header alone, including the invoice number. The amounts are not touched, so their
// details can still be opened in a book of another origin.
void LibComDet::HabilitarEncabezadoDoc(bool b)
{
    for (QWidget* w :
         {static_cast<QWidget*>(TrtRutProv), static_cast<QWidget*>(TglRefExp), static_cast<QWidget*>(tglRazSoc),
          static_cast<QWidget*>(TnoNumDoc), static_cast<QWidget*>(TnoNumFac), static_cast<QWidget*>(cmbTipDoc),
          static_cast<QWidget*>(cmbDia), static_cast<QWidget*>(cmbMes), static_cast<QWidget*>(cmbAno),
          static_cast<QWidget*>(TglDatUsr)})
        w->setEnabled(b);
}

// Switches the header, without the invoice number, and the amounts together. In a book of another
// origin the amounts are disabled whatever is asked.
void LibComDet::HabilitarCamposDoc(bool b)
{
    for (QWidget* w :
         {static_cast<QWidget*>(TrtRutProv), static_cast<QWidget*>(TglRefExp), static_cast<QWidget*>(tglRazSoc),
          static_cast<QWidget*>(TnoNumDoc), static_cast<QWidget*>(cmbTipDoc), static_cast<QWidget*>(cmbDia),
          static_cast<QWidget*>(cmbMes), static_cast<QWidget*>(cmbAno), static_cast<QWidget*>(TglDatUsr)})
        w->setEnabled(b);
    if (gSesionLibros.nLibroOtroOrigen == 1) {
        for (int i = 0; i < 7; ++i)
            TnoMonTotal[static_cast<size_t>(i)]->setEnabled(false);
        return;
    }
    TnoMonTotal[2]->setEnabled(b);
    TnoMonTotal[3]->setEnabled(b);
    const std::pair<int, int16_t> directos[] = {
        {0, mColAfecto}, {1, mColExento}, {4, mColOtrosImp}, {5, mColIvaRet}, {6, mColAnticipos}};
    // An amount follows b only if it is in use, that is, if it has a column of its own to be typed
    // into or a detail dialog to open. One with neither keeps its state, so enabling the document
    // does not open it by accident.
    for (const auto& [i, slot] : directos)
        if (slot != -1 || TnoMonTotal[static_cast<size_t>(i)]->navegar())
            TnoMonTotal[static_cast<size_t>(i)]->setEnabled(b);
}

// Withheld VAT is subtracted and the other six amounts are added. With 100000 affected, 19000 of
// VAT and the same 19000 withheld, the total is 100000.
void LibComDet::MostrarTotalDocumento()
{
    fijarCampo(7, campo(0) + campo(1) + campo(2) + campo(3) + campo(4) + campo(6) - campo(5));
}

// Shows the three goods boxes according to period, type and kind of purchase. A box that goes out
// of view is also unchecked; otherwise the save would store a mark the user can no longer see.
void LibComDet::CheckSuper()
{
    const int16_t t = tipoSeleccionado();
    const auto marca = [&](QCheckBox* chk, bool visible) {
        if (!visible)
            chk->setChecked(false);
        chk->setVisible(visible);
    };
    marca(chkDocSuper, periodoDesde(201507) && nacional() && t == 0);
    marca(chkINMUEBLE, periodoDesde(201601) && nacional() && t == 0);
    marca(chkBienRaiz, periodoDesde(201708) && nacional() && (t == 0 || t == 1 || t == 2));
}

// Decides for each amount whether it is typed directly, built in its detail dialog or not used at
// all. It finds the columns in use, counts them by group and sets the fields. It runs again on
// each change of type. The guard below acts at each return, so the read-only state matches what
// was finally decided.
void LibComDet::ConfigurarCamposMonto()
{
    // A total built by kind in its detail dialog takes no typing: a typed amount has no column to
    // be saved in. Its detail opens from the field's button or F2.
    const auto soloDetalle = qScopeGuard([this] {
        const std::pair<int, int16_t> campos[] = {
            {0, mColAfecto}, {1, mColExento}, {4, mColOtrosImp}, {5, mColIvaRet}, {6, mColAnticipos}};
        for (const auto& [i, slot] : campos) {
            TextNumero* f = TnoMonTotal[static_cast<size_t>(i)];
            f->setReadOnly(f->navegar() && slot == -1);
        }
        // The save derives the VAT and the irrecoverable VAT from the amounts by kind but for the
        // stamp-tax credit and the start-up invoice: elsewhere they show the classification's
        // split, made in its dialog, and a figure typed there would be dropped.
        const int16_t tipo = tipoSeleccionado();
        for (int i : {2, 3})
            TnoMonTotal[static_cast<size_t>(i)]->setReadOnly(tipo != 8 && tipo != 9);
    });
    // Each variable holds the one column a typed amount is saved into, or -1 when there is none
    // and the amount comes from its detail. GuardarDocumentoCompra relies on this to know where to
    // write.
    mColAfecto = mColExento = mColOtrosImp = mColIvaRet = mColAnticipos = -1;
    int netos = 0, otros = 0, anticipos = 0, retenidos = 0;
    const int16_t origen = nacional() ? 1 : 2;
    const RegCom& r = mRegCom;
    // Amounts of the document by column number: 1 to 4 affected, 6 to 9 exempt, 10 to 17 other
    // taxes, 18 and 19 advances, 20 and 21 withheld VAT. Position 5 belongs to no column and is
    // skipped by the loop.
    const double porSlot[23] = {0,
                                r.ndNetoRealizable,
                                r.ndNetoActFijo,
                                r.ndNetoGastos,
                                r.ndNetoOtros,
                                0,
                                r.ndExenRealizable,
                                r.ndExenActFijo,
                                r.ndExenGastos,
                                r.ndExenOtros,
                                r.ndImpto_c28,
                                r.ndImpto_c575 + r.ndImpto_c576,
                                r.ndImpto_c575 + r.ndImpto_c576,
                                r.ndImpto_c574 + r.ndImpto_c33,
                                r.ndImpto_c580 + r.ndImpto_c149,
                                r.ndImpto_c582 + r.ndImpto_c85,
                                r.ndImpto_c575 + r.ndImpto_c576,
                                r.ndImpto_c127 + r.ndImpto_c544,
                                r.nd12Harina,
                                r.nd4Carne,
                                r.ndIvaRetTot,
                                r.ndIvaRetPar,
                                0};
    for (int16_t s = 1; s <= 21; ++s) {
        if (s == 5)
            continue;
        ColumnaCompra& c = gColumnasCompra[static_cast<size_t>(s)];
        // A column switched off since the document was recorded counts as in use if it holds an
        // amount; otherwise that amount could not be seen or corrected. The line below writes this
        // into gColumnasCompra, which is shared, so the column stays enabled there after this
        // method ends.
        const bool enUso = c.nHabilitado == 1 || porSlot[s] > 0;
        if (!enUso)
            continue;
        c.nHabilitado = 1;
        if (s <= 9) {
            ++netos;
            (s <= 4 ? mColAfecto : mColExento) = s;
            // Exempt columns reuse the classes of the affected ones, five places lower: column 7
            // becomes class 2, the same as column 2.
            const int16_t clase = static_cast<int16_t>(s <= 4 ? s : s - 5);
            c.nCuentas = HayCuentasTipo(1, clase, origen);
        } else if (s <= 17) {
            ++otros;
            mColOtrosImp = s;
        } else if (s <= 19) {
            ++anticipos;
            mColAnticipos = s;
        } else {
            ++retenidos;
            mColIvaRet = s;
        }
    }
    const int16_t t = tipoSeleccionado();
    // The on argument gives the field its detail dialog. A built amount is a sum of several lines,
    // so its ceiling rises to kMaxMonto, and it is not lowered again if the detail is later taken
    // away.
    const auto detalle = [this](int i, bool on, bool enabled) {
        TextNumero* f = TnoMonTotal[static_cast<size_t>(i)];
        f->setNavegar(on);
        if (on)
            f->setMaximo(kMaxMonto);
        f->setEnabled(enabled);
    };
    // With no affected or exempt column in use, both amounts still open their detail, while other
    // taxes, withheld VAT and advances are switched off.
    if (netos == 0) {
        detalle(0, true, true);
        detalle(1, true, true);
        for (int i : {4, 5, 6})
            detalle(i, false, false);
        return;
    }
    LblDescripc[0]->setText(nacional() ? QStringLiteral(" Monto Afecto : ")
                                       : QStringLiteral(" Base Imponible de IVA: "));
    // An exempt invoice has no VAT, and type 8 uses the VAT field for its credit under another
    // caption. In the remaining types the affected amount is built by kind, so it has no column of
    // its own.
    if (t == 5) {
        detalle(2, false, false);
    } else if (t == 8) {
        LblDescripc[2]->setText(QStringLiteral("Otros Crédito:"));
    } else {
        mColAfecto = -1;
        detalle(0, true, true);
    }
    mColExento = -1;
    detalle(1, true, true);
    LblDescripc[4]->setText(QStringLiteral(" Otros Impuestos "));
    if (t == 5) {
        detalle(4, false, false);
        detalle(5, false, false);
        detalle(6, false, false);
        return;
    }
    mColOtrosImp = -1;
    detalle(4, otros > 0, otros > 0);
    mColIvaRet = -1;
    // In a start-up invoice the withheld VAT is a copy of the VAT, made in ValidarMontoIngresado,
    // so the field is not open to the user.
    detalle(5, retenidos > 0, retenidos > 0 && t != 9);
    LblDescripc[6]->setText(QStringLiteral(" Anticipos: Harina/Carne "));
    // With a single advance column the amount is typed directly and the caption names that column;
    // mColAnticipos keeps 18 or 19 for the save. With both columns in use the split needs the
    // detail dialog, offered in national documents only. With none the field is off.
    if (anticipos == 1) {
        detalle(6, false, gSesionLibros.nLibroOtroOrigen != 1);
        LblDescripc[6]->setText(QStringLiteral(" Anticipos: ")
                                + gColumnasCompra[static_cast<size_t>(mColAnticipos)].cDescDespliegue.trimmed());
    } else {
        mColAnticipos = -1;
        detalle(6, anticipos == 2, anticipos == 2 && nacional());
    }
}

// Shows the fields that belong to type t. ConfigurarCamposMonto has to run last: it looks at the
// columns in use and has the final word on which amounts are enabled and which are typed.
void LibComDet::ConfigurarTipoDocumento(int16_t t)
{
    LblDesc[4]->hide();
    TnoNumFac->hide();
    if (!periodoDesde(201601) || t != 0) {
        chkINMUEBLE->setChecked(false);
        chkINMUEBLE->hide();
    } else {
        chkINMUEBLE->show();
    }
    CheckSuper();
    // Debit and credit notes refer to an earlier invoice, whose number is asked for here. A
    // totalized record covers many documents and has no such number.
    if ((t == 1 || t == 2 || t == 6 || t == 7) && gSesionLibros.nTipoIngreso == 0) {
        LblDesc[4]->show();
        TnoNumFac->show();
    }
    const auto mostrar = [this](int i, bool visible) {
        TnoMonTotal[static_cast<size_t>(i)]->setVisible(visible);
        if (i < 7)
            LblDescripc[static_cast<size_t>(i)]->setVisible(visible);
    };
    if (t == 5) {
        for (int i : {0, 4, 5, 6})
            TnoMonTotal[static_cast<size_t>(i)]->setEnabled(false);
        mostrar(5, false);
        mostrar(6, true);
    } else {
        if (gSesionLibros.nLibroOtroOrigen != 1)
            for (int i : {0, 4, 5, 6})
                TnoMonTotal[static_cast<size_t>(i)]->setEnabled(true);
        // Withheld VAT and advances take turns: the purchase invoice family, types 3, 6, 7 and 9,
        // shows the withheld VAT, and the other types show the advances.
        mostrar(5, false);
        mostrar(6, true);
        if (t == 3 || t == 6 || t == 7 || t == 9) {
            mostrar(5, true);
            mostrar(6, false);
            TnoMonTotal[3]->setEnabled(false);
            TnoMonTotal[4]->setEnabled(false);
            if (t == 6 || t == 7)
                TnoNumFac->show();
            if (t == 9)
                TnoMonTotal[5]->setEnabled(false);
        } else if (t == 8) {
            for (QWidget* w : {static_cast<QWidget*>(LblDesc[0]), static_cast<QWidget*>(LblDesc[1]),
                               static_cast<QWidget*>(TrtRutProv), static_cast<QWidget*>(tglRazSoc)})
                w->hide();
            // A type 8 document is one credit with no supplier, so every amount is hidden, the
            // total included, and the VAT field alone comes back under another caption. It is
            // typed directly, hence no detail button.
            for (int i = 0; i < 8; ++i)
                mostrar(i, false);
            LblDescripc[2]->setText(QStringLiteral("Otros Crédito"));
            mostrar(2, true);
            TnoMonTotal[2]->setNavegar(false);
        }
    }
    ConfigurarCamposMonto();
}

// Runs when the selection changes. It compares the new type with mRegCom.nbTipoDoc, which still
// holds the earlier one, confirms the change in an existing document, removes amounts the new type
// cannot have, settles the number and rearranges the fields. With no selection it does nothing
// beyond the goods boxes.
void LibComDet::cmbTipDoc_Click()
{
    CheckSuper();
    const int16_t nuevo = tipoSeleccionado();
    if (nuevo < 0)
        return;
    if (gSesionLibros.nTipoIngreso != 0) {
        // The month queries take a checked box as -1 and an unchecked one as 0.
        const int16_t docE = chkDocE->isChecked() ? -1 : 0;
        const int16_t super = periodoDesde(201507) && chkDocSuper->isChecked() ? -1 : 0;
        const int16_t inmueble = periodoDesde(201601) && chkINMUEBLE->isChecked() ? -1 : 0;
        // Here the duplicate is only announced, so the user can still pick another type. The
        // refusal comes at the save, where chkKeyIngReg repeats the same test.
        if (mIdRegistro == 0
            && ContarCompraTipoMes(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, nFrmIdCompra_, docE, nuevo, super,
                                   inmueble)
                   == 1
            && ExisteCompraTipoMes(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, nFrmIdCompra_, docE, nuevo))
            MsgBox(QStringLiteral("Ya se encuentra registrado el tipo de documento en forma totalizada. \n"
                                  "Si requiere ingresar el tipo documento en forma detallada, debe cambiar la "
                                  "configuración en:\nMenú Contribuyentes/Asistente Cliente Contador/Caracterización "
                                  "de la empresa/Libros y documentos."),
                   Buttons::Ok, Icon::Information);
        LblDesc[1]->show();
        tglRazSoc->show();
    } else {
        LblDesc[0]->show();
        if (nacional())
            TrtRutProv->show();
    }
    for (int i = 1; i <= 7; ++i) {
        TnoMonTotal[static_cast<size_t>(i)]->show();
        if (i < 7)
            LblDescripc[static_cast<size_t>(i)]->show();
    }
    // Type 8 takes the detail away from amounts, so the exempt amount gets it back before the new
    // type is applied.
    TnoMonTotal[1]->setNavegar(true);
    LblDescripc[0]->setText(QStringLiteral("Monto Afecto"));

    if (nuevo != mRegCom.nbTipoDoc) {
        if (mIdRegistro != 0) {
            if (MsgBox(QStringLiteral("Está seguro de cambiar el tipo de documento."), Buttons::YesNo, Icon::Question)
                == Answer::No) {
                // Putting the old type back changes the selection again. The flag stops that from
                // being treated as another change, which would ask the question twice.
                mIgnorarClickTipo = true;
                seleccionarTipo(mRegCom.nbTipoDoc);
                mIgnorarClickTipo = false;
                return;
            }
            // The number was given under the old type, so it is cleared and has to be entered
            // again or proposed further down.
            TnoNumDoc->setText(QStringLiteral("0"));
        }
        // Type 5 has no withheld VAT either, but it is listed here so that its own branch deals
        // with it and names everything removed in one message.
        const bool conservaRetencion = nuevo == 3 || nuevo == 5 || nuevo == 6 || nuevo == 7 || nuevo == 9;
        if (nacional() && campo(5) > 0 && !conservaRetencion) {
            MsgBox(QStringLiteral("Al cambiar de documento se eliminará total ingresado por IVA RETENIDO."),
                   Buttons::Ok, Icon::Information);
            mRegCom.ndTotIvaRetenido = mRegCom.ndIvaRetTot = mRegCom.ndIvaRetPar = 0;
            fijarCampo(5, 0);
        } else if (nacional() && nuevo == 5) {
            // Each amount is cleared in both places, the field and mRegCom. If its parts stayed in
            // mRegCom, ConfigurarCamposMonto would see a positive amount and keep the column in
            // use, and the save could store it. The list collects what was really removed, so with
            // nothing to remove there is no message.
            QString lista;
            if (campo(0) != 0) {
                lista += QStringLiteral("- Montos Afectos.\r\n");
                // Only the net lines go: the exempt amounts stay with the document.
                if (mRegCom.nlNumItem != 0)
                    EliminarDetCompra(mRegCom.nlNumItem, 0);
                mRegCom.ndNetoOtros = mRegCom.ndNetoActFijo = mRegCom.ndNetoRealizable = mRegCom.ndNetoGastos = 0;
                fijarCampo(0, 0);
            }
            if (campo(2) != 0) {
                lista += QStringLiteral("- IVA.\r\n");
                mRegCom.ndIVA = 0;
                fijarCampo(2, 0);
            }
            if (campo(3) != 0) {
                lista += QStringLiteral("- IVA Irrecuperable.\r\n");
                mRegCom.ndIVAIrrecuperable = 0;
                fijarCampo(3, 0);
            }
            if (campo(4) != 0) {
                lista += QStringLiteral("- Otros Impuestos.\r\n");
                for (double* v :
                     {&mRegCom.ndImpto_c28, &mRegCom.ndImpto_c575, &mRegCom.ndImpto_c576, &mRegCom.ndImpto_c574,
                      &mRegCom.ndImpto_c33, &mRegCom.ndImpto_c580, &mRegCom.ndImpto_c149, &mRegCom.ndImpto_c582,
                      &mRegCom.ndImpto_c85, &mRegCom.ndImpto_c127, &mRegCom.ndImpto_c544, &mRegCom.ndTotOtrosImpto,
                      &mRegCom.ndvariable753, &mRegCom.ndvariable754})
                    *v = 0;
                fijarCampo(4, 0);
            }
            if (campo(6) != 0) {
                lista += QStringLiteral("- Anticipos.\r\n");
                mRegCom.nd12Harina = mRegCom.nd4Carne = mRegCom.ndTotAnticipos = 0;
                fijarCampo(6, 0);
            }
            if (campo(5) != 0) {
                lista += QStringLiteral("- IVA Retenido.\r\n");
                mRegCom.ndIvaRetTot = mRegCom.ndIvaRetPar = mRegCom.ndTotIvaRetenido = 0;
                fijarCampo(5, 0);
            }
            if (!lista.isEmpty())
                MsgBox(
                    QStringLiteral("Al cambiar de documento a Factura exenta se eliminará total ingresado por : \r\n")
                        + lista,
                    Buttons::Ok, Icon::Information);
        }
    }
    if (gSesionLibros.nTipoIngreso == 0) {
        // These four types get a proposed number, the highest recorded one for the type plus one:
        // after 41 comes 42. maximo starts at 0, so it yields 1 if the query finds nothing to put
        // there. An existing document that keeps its type also keeps its number.
        if (nuevo != mRegCom.nbTipoDoc && (nuevo == 3 || nuevo == 6 || nuevo == 7 || nuevo == 9)) {
            double maximo = 0;
            MaxNumDocCompra(nuevo, maximo);
            TnoNumDoc->setValue(maximo + 1);
        } else if (mRegCom.nlNumDocTXT.trimmed().isEmpty() || mRegCom.nlNumDocTXT.trimmed() == QStringLiteral("0")) {
            TnoNumDoc->setText(QStringLiteral("0"));
        }
    }
    MostrarTotalDocumento();
    ConfigurarTipoDocumento(nuevo);
}

// The chosen type becomes the accepted one when the user leaves the list. Until then
// mRegCom.nbTipoDoc keeps the earlier type, so moving through several entries with the arrow keys
// compares each of them with that one.
void LibComDet::cmbTipDoc_LostFocus()
{
    if (cmbTipDoc->currentIndex() >= 0) {
        mRegCom.nbTipoDoc = tipoSeleccionado();
        mRegCom.bDocE = chkDocE->isChecked();
    }
    CheckSuper();
}

// The electronic mark is part of the document's key, so changing it can produce a duplicate. The
// flag works once: it lets a change made by code pass and is lowered again here.
void LibComDet::chkDocE_Click()
{
    if (mIgnorarClickDocE) {
        mIgnorarClickDocE = false;
        return;
    }
    if (cmbTipDoc->currentIndex() < 0)
        return;
    const int16_t codigo = tipoSeleccionado();
    const bool estado = chkDocE->isChecked();
    // A type of -1 matches no real one, so chkKeyIngReg sees the key as changed and does look for
    // duplicates.
    if (mIdRegistro == 0 || codigo != mRegCom.nbTipoDoc || estado != mRegCom.bDocE)
        mRegCom.nbTipoDoc = -1;
    // Without a number and a RUT there is no complete key to compare, and the mark is accepted.
    // The save checks it again.
    if (TnoNumDoc->value() != 0 && !TrtRutProv->text().isEmpty()) {
        if (!chkKeyIngReg(TrtRutProv->value(), codigo, numeroDocumento(), estado)) {
            // If the key is taken the box returns to its previous state. setChecked calls this
            // handler again at once, and the flag makes that call end immediately.
            mIgnorarClickDocE = true;
            chkDocE->setChecked(!estado);
            return;
        }
    }
    mRegCom.nbTipoDoc = codigo;
    mRegCom.bDocE = estado;
}

// Checks the amount just left against the others, using mRegCom as the memory of the last
// validated figures: an amount equal to its stored value is not questioned again. Affected, VAT
// and irrecoverable VAT have rules; leaving another amount only stores the figures and updates the
// total. Without a type it sends the user to choose one.
void LibComDet::ValidarMontoIngresado(int index)
{
    if (cmbTipDoc->currentIndex() < 0) {
        cmbTipDoc->setFocus();
        return;
    }
    const int16_t t = tipoSeleccionado();
    double a = campo(0);
    double v = campo(2);
    double i = campo(3);
    // The calculation gets a copy, so a keeps the figure of the field whatever happens to the
    // argument. d is the VAT that corresponds to that amount, and the limits below are based on
    // it.
    double neto = a;
    double d = 0;
    CalculaIVA(neto, d);
    const bool imp = !nacional();
    const QString baseTexto = imp ? QStringLiteral("la base imponible") : QStringLiteral("el Monto Afecto");

    if (index == 0 && a != mRegCom.ndTotNeto) {
        if (imp)
            MsgBox(QStringLiteral("Recuerde hacer el ajuste que proceda, si la Base Imponible de IVA es diferente al "
                                  "Costo Real."),
                   Buttons::Ok, Icon::Information);
        // The recalculated VAT goes entirely to one field. If there was VAT it goes there and the
        // irrecoverable part becomes 0; otherwise it goes to the irrecoverable VAT. With d at
        // 38000, a document with 19000 of VAT gets 38000 of VAT, and one with 19000 irrecoverable
        // gets 38000 irrecoverable.
        if (v != 0 || i != 0) {
            MsgBox(t == 2
                       ? QStringLiteral("El monto Afecto ha sido modificado por lo tanto se recalculara los montos de "
                                        "IVA e IVA Irrecuperable.")
                       : QStringLiteral("El monto Afecto ha sido modificado por lo tanto se recalculara el monto de "
                                        "IVA."),
                   Buttons::Ok, Icon::Information);
            if (v > 0) {
                fijarCampo(2, d);
                if (i > 0)
                    fijarCampo(3, 0);
            } else {
                fijarCampo(3, d);
            }
        } else if (campo(2) == mRegCom.ndIVA) {
            fijarCampo(2, d);
        }
        const double o = campo(4);
        // Other taxes may not exceed the affected amount, debit and credit notes aside: 5000 of
        // taxes with 4000 affected are removed. Their parts in mRegCom are cleared with the field,
        // or the next recalculation of totals would bring them back.
        if (o != 0 && t != 1 && t != 2 && a < o) {
            MsgBox(QStringLiteral("El Monto por Otros Impuestos no puede superar el Monto Afecto. Se eliminarán los "
                                  "montos por otros imptos. ingresados."),
                   Buttons::Ok, Icon::Information);
            fijarCampo(4, 0);
            for (double* x : {&mRegCom.ndTotOtrosImpto, &mRegCom.ndImpto_c28, &mRegCom.ndImpto_c575,
                              &mRegCom.ndImpto_c576, &mRegCom.ndImpto_c574, &mRegCom.ndImpto_c33, &mRegCom.ndImpto_c580,
                              &mRegCom.ndImpto_c149, &mRegCom.ndImpto_c582, &mRegCom.ndImpto_c85, &mRegCom.ndImpto_c127,
                              &mRegCom.ndImpto_c544, &mRegCom.ndvariable753, &mRegCom.ndvariable754})
                *x = 0;
        }
    } else if (index == 2 || index == 3) {
        // The same rules serve both VAT fields. x and y are references, so when v and i are set to
        // zero further down, they see it too.
        const bool iva = index == 2;
        // The field just left (x) and the other VAT amount (y).
        double& x = iva ? v : i;
        double& y = iva ? i : v;
        // The figures as typed, kept apart because v and i may be cleared below. The last limit of
        // this block works with these.
        const double vLeido = v;
        const double iLeido = i;
        // VAT without an affected amount is questioned once. Answering Yes clears both VAT
        // amounts, moves to the affected one and returns before mRegCom is updated.
        if (a == 0 && !mPreguntoAfecto) {
            mPreguntoAfecto = true;
            const bool pregunta = iva ? (v + i > 0 && t != 8) : (v + i > 0);
            if (pregunta) {
                if (!iva || TnoMonTotal[0]->isEnabled()) {
                    const QString texto =
                        (imp ? QStringLiteral("Ud. no ha ingresado Base Imponible para este documento.")
                             : QStringLiteral("Ud. no ha ingresado Monto Afecto para este documento."))
                        + QStringLiteral("\r\n¿Desea ingresar dicho monto?");
                    if (MsgBox(texto, Buttons::YesNo, Icon::Question) == Answer::Yes) {
                        fijarCampo(2, 0);
                        fijarCampo(3, 0);
                        TnoMonTotal[0]->setFocus();
                        return;
                    }
                    // A debit note may carry only VAT. Taking that VAT as both the base and the
                    // expected tax keeps it under the limits that follow: with 500, neither 500 >
                    // 500 holds.
                    if (iva && t == 1) {
                        a = v + i;
                        d = v + i;
                    }
                } else {
                    MsgBox((imp ? QStringLiteral("Ud. no tiene habilitado Base imponible para este documento.")
                                : QStringLiteral("Ud. no tiene habilitado Monto Afecto para este documento."))
                               + QStringLiteral("\r\n Por lo tanto no puede registrar monto por Iva ó Iva "
                                                "Irrecuperable."),
                           Buttons::Ok, Icon::Information);
                    // With the affected amount disabled there is no base for the tax, so both VAT
                    // amounts are removed instead of offering to enter one.
                    fijarCampo(2, 0);
                    fijarCampo(3, 0);
                    v = i = d = 0;
                }
            }
        }
        const double guardado = iva ? mRegCom.ndIVA : mRegCom.ndIVAIrrecuperable;
        if (x != guardado) {
            // VAT above the calculated figure is only a question, and No leaves it as typed. With
            // 100000 affected, d at 19000, 4000 in the other field and 17000 in this one, the sum
            // of 21000 is too high and 15000 is proposed, the 19000 less the 4000. A figure above
            // the affected amount itself skips the question.
            if (x + y > d && x <= a) {
                const double j = y == 0 ? d : std::max(0.0, d - y);
                QString cabeza;
                if (y == 0)
                    cabeza = iva ? QStringLiteral("El Monto por recargo de IVA es superior ")
                                 : QStringLiteral("El Monto por recargo de IVA Irrecuperable es superior ");
                else
                    cabeza = QStringLiteral("El Monto por recargo de IVA más IVA Irrecuperable es superior ");
                const QString cola = imp ? (iva ? QStringLiteral("% sobre la base imponible.")
                                                : QStringLiteral("% sobre la Base Imponible."))
                                         : QStringLiteral("% sobre el Monto Afecto.");
                const QString texto = cabeza + QStringLiteral("al ") + QString::number(gTasaIva) + cola
                                      + QStringLiteral("\r\nPara este caso el valor equivale a ") + formatoMonto(j)
                                      + QStringLiteral(".\r\n¿Desea ajustar el valor ingresado a dicho monto?");
                if (MsgBox(texto, Buttons::YesNo, Icon::Question) == Answer::Yes)
                    fijarCampo(index, j);
            }
            const double xl = iva ? vLeido : iLeido;
            const double yl = iva ? iLeido : vLeido;
            // This limit is imposed without asking: both VAT amounts together may not exceed the
            // affected one. With 1000 affected, 300 in the other field and 900 here, the sum is
            // 1200 and this field is cut to 700. Debit notes, credit notes and type 8 are exempt,
            // as they may have tax without a base.
            if (t != 1 && t != 2 && t != 8 && xl + yl > a) {
                double j = 0;
                QString texto;
                const QString quien = iva ? QStringLiteral("IVA") : QStringLiteral("IVA Irrecuperable");
                if (yl == 0) {
                    j = a;
                    texto = QStringLiteral("El Monto por Recargo de ") + quien + QStringLiteral(" no debe superar ")
                            + baseTexto + QStringLiteral(". Se ajustará su valor al máximo permitido.");
                } else {
                    j = std::max(0.0, a - yl);
                    texto = QStringLiteral("El Monto por Recargo de IVA más IVA Irrecuperable no debe superar ")
                            + baseTexto + QStringLiteral(". Se ajustará su valor al máximo permitido.");
                }
                MsgBox(texto, Buttons::Ok, Icon::Information);
                fijarCampo(index, j);
            }
        }
    }
    // From here on these are the validated figures that the next call compares with.
    mRegCom.ndTotNeto = campo(0);
    mRegCom.ndTotExento = campo(1);
    mRegCom.ndIVA = campo(2);
    mRegCom.ndIVAIrrecuperable = campo(3);
    mRegCom.ndTotOtrosImpto = campo(4);
    mRegCom.ndTotIvaRetenido = campo(5);
    mRegCom.ndTotAnticipos = campo(6);
    // In a start-up invoice the whole VAT is withheld, so the field mirrors it and the two cancel
    // out in the total, which is why this comes before the sum.
    if (t == 9) {
        fijarCampo(5, mRegCom.ndIVA);
        TnoMonTotal[5]->setEnabled(false);
    }
    MostrarTotalDocumento();
}

// Opens the dialog that builds the given amount and brings the result back. The detail dialogs
// take only a parent, so data passes through the global gDocCompra: it is filled before the dialog
// loads and read after it closes. Fields the dialog needs have to be copied both ways, or changes
// are lost.
void LibComDet::AbrirDetalleMonto(int index)
{
    // Detail lines hang from a stored document, so a new one is saved first. This is not final:
    // the transaction is still open, and cancelling the main dialog discards it together with its
    // details.
    if (mRegCom.nlNumItem == 0) {
        bool ok = false;
        GuardarDocumentoCompra(ok);
        if (!ok)
            return;
    }
    gDocCompra.nlNumItem = mRegCom.nlNumItem;
    gDocCompra.nlNumItemSuc = mRegCom.nlNumItemSuc;
    gDocCompra.nMesWrk = mRegCom.nMesWrk;
    gDocCompra.nbTipoCompra = mRegCom.nbTipoCompra;
    gDocCompra.nbTipoDoc = mRegCom.nbTipoDoc;
    gDocCompra.ndTotNeto = campo(0);
    gDocCompra.ndTotExento = campo(1);
    gDocCompra.ndTotOtrosImpto = campo(4);
    gDocCompra.ndTotIvaRetenido = campo(5);
    gDocCompra.ndTotAnticipos = campo(6);
    gDocCompra.ndIvairreTipoOtros = mRegCom.ndIvairreTipoOtros;
    gDocCompra.ndIvairreTipoActFijo = mRegCom.ndIvairreTipoActFijo;
    gDocCompra.ndIvairreTipoRealizable = mRegCom.ndIvairreTipoRealizable;
    gDocCompra.ndIvairreTipoGastos = mRegCom.ndIvairreTipoGastos;
    mRegCom.ndIVA = campo(2);
    mRegCom.ndIVAIrrecuperable = campo(3);
    const int16_t t = tipoSeleccionado();
    const bool otroOrigen = gSesionLibros.nLibroOtroOrigen == 1;
    const QString base = nacional() ? QStringLiteral("Monto Afecto.") : QStringLiteral("Base Imponible.");
    const auto rehusar = [this](const QString& texto, int foco) {
        MsgBox(texto, Buttons::Ok, Icon::Information);
        if (TnoMonTotal[static_cast<size_t>(foco)]->isEnabled())
            TnoMonTotal[static_cast<size_t>(foco)]->setFocus();
    };
    // Other taxes and advances need an affected amount to relate to. Debit and credit notes may
    // lack one, and a book of another origin is only being viewed, so neither is refused.
    if (!otroOrigen && campo(0) == 0 && ((index == 4 || index == 6) && t != 1 && t != 2)) {
        rehusar(QStringLiteral("Para ingresar detalle de ")
                    + (index == 4 ? QStringLiteral("Otros Impuestos") : QStringLiteral("Anticipos"))
                    + QStringLiteral(" debe ingresar ") + base,
                0);
        return;
    }
    // In a purchase invoice the VAT withheld comes out of its taxes, so both a base and some tax
    // must exist. The focus goes to the amount that is missing, if it is enabled.
    if (!otroOrigen && index == 5 && t == 3) {
        if (campo(0) == 0) {
            rehusar(QStringLiteral("Para ingresar detalle de IVA RETENIDO debe ingresar ") + base, 0);
            return;
        }
        if (campo(2) + campo(3) + campo(4) == 0) {
            rehusar(QStringLiteral("Para ingresar detalle de IVA RETENIDO la suma entre 'IVA', 'IVA Irrecuperable' y "
                                   "'Otros Impuestos' debe ser mayor que cero."),
                    2);
            return;
        }
    }
    RegCom& g = gDocCompra;
    // Affected, exempt and both VAT amounts are classified in one dialog, so whichever is opened,
    // all four sets go in and come back. index only chooses the side on which it opens: 0 for the
    // affected amount, 1 for the others.
    if (index <= 3) {
        g.ndNetoRealizable = mRegCom.ndNetoRealizable;
        g.ndNetoActFijo = mRegCom.ndNetoActFijo;
        g.ndNetoGastos = mRegCom.ndNetoGastos;
        g.ndNetoOtros = mRegCom.ndNetoOtros;
        g.ndExenRealizable = mRegCom.ndExenRealizable;
        g.ndExenActFijo = mRegCom.ndExenActFijo;
        g.ndExenGastos = mRegCom.ndExenGastos;
        g.ndExenOtros = mRegCom.ndExenOtros;
        g.ndIvaRealizable = mRegCom.ndIvaRealizable;
        g.ndIvaActFijo = mRegCom.ndIvaActFijo;
        g.ndIvaGastos = mRegCom.ndIvaGastos;
        g.ndIvaOtros = mRegCom.ndIvaOtros;
        g.ndIvaIrreRealizable = mRegCom.ndIvaIrreRealizable;
        g.ndIvaIrreActFijo = mRegCom.ndIvaIrreActFijo;
        g.ndIvaIrreGastos = mRegCom.ndIvaIrreGastos;
        g.ndIvaIrreOtros = mRegCom.ndIvaIrreOtros;
        g.ndIVA = campo(2);
        g.ndIVAIrrecuperable = campo(3);
        LibComDetNetoyExento detalle(this);
        detalle.mTipoAfeExe = index == 0 ? 0 : 1;
        detalle.Cargar();
        vt::msg::runModal(detalle);
        mRegCom.ndNetoRealizable = g.ndNetoRealizable;
        mRegCom.ndNetoActFijo = g.ndNetoActFijo;
        mRegCom.ndNetoGastos = g.ndNetoGastos;
        mRegCom.ndNetoOtros = g.ndNetoOtros;
        // fijarCampo does not run the rules that leaving the field would, so they are called here.
        // It must happen before the VAT amounts are copied below: the validation may recalculate
        // the VAT, and the split made in the dialog has to prevail.
        if (campo(0) != g.ndTotNeto) {
            fijarCampo(0, g.ndTotNeto);
            ValidarMontoIngresado(0);
        }
        mRegCom.ndExenRealizable = g.ndExenRealizable;
        mRegCom.ndExenActFijo = g.ndExenActFijo;
        mRegCom.ndExenGastos = g.ndExenGastos;
        mRegCom.ndExenOtros = g.ndExenOtros;
        fijarCampo(1, g.ndTotExento);
        mRegCom.ndIvaRealizable = g.ndIvaRealizable;
        mRegCom.ndIvaActFijo = g.ndIvaActFijo;
        mRegCom.ndIvaGastos = g.ndIvaGastos;
        mRegCom.ndIvaOtros = g.ndIvaOtros;
        fijarCampo(2, g.ndIVA);
        mRegCom.ndIvaIrreRealizable = g.ndIvaIrreRealizable;
        mRegCom.ndIvaIrreActFijo = g.ndIvaIrreActFijo;
        mRegCom.ndIvaIrreGastos = g.ndIvaIrreGastos;
        mRegCom.ndIvaIrreOtros = g.ndIvaIrreOtros;
        mRegCom.ndIvairreTipoRealizable = g.ndIvairreTipoRealizable;
        mRegCom.ndIvairreTipoActFijo = g.ndIvairreTipoActFijo;
        mRegCom.ndIvairreTipoGastos = g.ndIvairreTipoGastos;
        mRegCom.ndIvairreTipoOtros = g.ndIvairreTipoOtros;
        fijarCampo(3, g.ndIVAIrrecuperable);
    } else if (index == 4) {
        for (double RegCom::*f :
             {&RegCom::ndImpto_c28, &RegCom::ndImpto_c575, &RegCom::ndImpto_c576, &RegCom::ndImpto_c574,
              &RegCom::ndImpto_c33, &RegCom::ndImpto_c580, &RegCom::ndImpto_c149, &RegCom::ndImpto_c582,
              &RegCom::ndImpto_c85, &RegCom::ndImpto_c127, &RegCom::ndImpto_c544, &RegCom::ndvariable753,
              &RegCom::ndvariable754})
            g.*f = mRegCom.*f;
        if (periodoDesde(201102)) {
            g.ndbase742 = mRegCom.ndbase742;
            g.ndvariable743 = mRegCom.ndvariable743;
            g.ndbase744 = mRegCom.ndbase744;
            g.ndvariable745 = mRegCom.ndvariable745;
        }
        LibComDetImptos impuestos(this);
        impuestos.Cargar();
        vt::msg::runModal(impuestos);
        fijarCampo(4, g.ndTotOtrosImpto);
        for (double RegCom::*f :
             {&RegCom::ndImpto_c28, &RegCom::ndImpto_c575, &RegCom::ndImpto_c576, &RegCom::ndImpto_c574,
              &RegCom::ndImpto_c33, &RegCom::ndImpto_c580, &RegCom::ndImpto_c149, &RegCom::ndImpto_c582,
              &RegCom::ndImpto_c85, &RegCom::ndImpto_c127, &RegCom::ndImpto_c544, &RegCom::ndvariable753,
              &RegCom::ndvariable754, &RegCom::ndbase742, &RegCom::ndvariable743, &RegCom::ndbase744,
              &RegCom::ndvariable745, &RegCom::ndRespuestaImpto})
            mRegCom.*f = g.*f;
    } else if (index == 5) {
        // The withheld VAT is worked out against the document's taxes, so these are taken from the
        // fields as they stand now, before the dialog loads.
        g.ndIVA = campo(2);
        g.ndIVAIrrecuperable = campo(3);
        g.ndTotOtrosImpto = campo(4);
        g.ndIvaRetTot = mRegCom.ndIvaRetTot;
        g.ndIvaRetPar = mRegCom.ndIvaRetPar;
        LibComDetIvaRet retenido(this);
        retenido.Cargar();
        vt::msg::runModal(retenido);
        fijarCampo(5, g.ndTotIvaRetenido);
        mRegCom.ndIvaRetTot = g.ndIvaRetTot;
        mRegCom.ndIvaRetPar = g.ndIvaRetPar;
    } else if (index == 6) {
        g.nd12Harina = mRegCom.nd12Harina;
        g.nd4Carne = mRegCom.nd4Carne;
        LibComDetAnticipos anticipos(this);
        anticipos.Cargar();
        vt::msg::runModal(anticipos);
        fijarCampo(6, g.ndTotAnticipos);
        mRegCom.nd12Harina = g.nd12Harina;
        mRegCom.nd4Carne = g.nd4Carne;
    }
    // The fields were set by code and may have skipped validation, so the total is brought up to
    // date here for each kind of detail.
    MostrarTotalDocumento();
}

// Looks for another document with the same key and returns false when the operation must stop. The
// RUT argument is not used: the field is read instead. In detailed entry the search is made for
// national documents whose number, type, RUT or electronic mark differs from mRegCom. On most
// accepting paths the number on screen is noted in mRegCom at the end.
bool LibComDet::chkKeyIngReg(const QString& /*sRut*/, int16_t nbTipoDoc, const QString& sNumDoc, bool bDocE)
{
    if (gSesionLibros.nTipoIngreso != 0) {
        const int16_t docE = chkDocE->isChecked() ? -1 : 0;
        const int16_t super = periodoDesde(201507) && chkDocSuper->isChecked() ? -1 : 0;
        const int16_t inmueble = periodoDesde(201601) && chkINMUEBLE->isChecked() ? -1 : 0;
        // Only a record not stored yet is checked, since an existing one would find itself.
        if (mRegCom.nlNumItem == 0
            && ContarCompraTipoMes(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, nFrmIdCompra_, docE, nbTipoDoc,
                                   super, inmueble)
                   == 1
            && ExisteCompraTipoMes(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, nFrmIdCompra_, docE, nbTipoDoc)) {
            MsgBox(QStringLiteral("Ya se encuentra registrado el tipo de documento en forma totalizada. \n"
                                  "Si requiere ingresar el tipo documento en forma detallada, debe cambiar la "
                                  "configuración en:\nMenú Contribuyentes/Asistente Cliente Contador/Caracterización "
                                  "de la empresa/Libros y documentos."),
                   Buttons::Ok, Icon::Information);
            return false;
        }
    } else {
        const QString rut = TrtRutProv->value();
        const bool cambio = sNumDoc.trimmed() != mRegCom.nlNumDocTXT || nbTipoDoc != mRegCom.nbTipoDoc
                            || rut != mRegCom.sRut || bDocE != mRegCom.bDocE;
        if (cambio && nacional()) {
            // Previous purchases are searched first; the second query runs only if nothing was
            // found there.
            const bool existe = ExisteCompraAnterior(nFrmIdCompra_, nbTipoDoc, sNumDoc, rut, bDocE)
                                || ExisteDocCompra(nFrmIdCompra_, nbTipoDoc, sNumDoc, rut, bDocE);
            if (mRegCom.nlNumItem == 0) {
                if (existe) {
                    MsgBox(QStringLiteral("Error : Ya se encuentra registrado el mismo tipo de documento con el mismo "
                                          "número y Proveedor."),
                           Buttons::Ok, Icon::Information);
                    // For a new document the result is still true, but the number is now 0, and
                    // GuardarDocumentoCompra stops at that with its own message and puts the focus
                    // on the field.
                    TnoNumDoc->setText(QStringLiteral("0"));
                }
            } else {
                if (!existe)
                    return true;
                if (numeroDocumento() != mRegCom.nlNumDocTXT.trimmed()) {
                    MsgBox(QStringLiteral("El número ingresado de documento ya se encuentra registrado para el "
                                          "documento seleccionado."),
                           Buttons::Ok, Icon::Information);
                    // An existing document gets its stored number back and may continue, since
                    // with it the clash over the number is gone.
                    TnoNumDoc->setText(mRegCom.nlNumDocTXT);
                    return true;
                }
                if (nbTipoDoc != mRegCom.nbTipoDoc) {
                    MsgBox(QStringLiteral("El tipo de documento seleccionado ya se encuentra registrado con el número "
                                          "de documento."),
                           Buttons::Ok, Icon::Information);
                    // Here the clash comes from the type, which this method does not put back, so
                    // the caller has to stop.
                    return false;
                }
                return true;
            }
        }
    }
    mRegCom.nlNumDocTXT = numeroDocumento();
    return true;
}

// Moves the fields into mRegCom, checks what the record needs and writes it. bOk is true only
// after a successful write. It also serves AbrirDetalleMonto, when amounts may still be missing,
// so the rules about totals are in cmdOK_Click and not here.
void LibComDet::GuardarDocumentoCompra(bool& bOk)
{
    bOk = false;
    // Shows why the save stops and where to correct it; a null widget leaves the focus alone. It
    // returns nothing, which lets the checks below leave with it in a single return.
    const auto detener = [](const QString& mensaje, QWidget* foco, Icon icono = Icon::Information) {
        MsgBox(mensaje, Buttons::Ok, icono);
        if (foco)
            foco->setFocus();
    };
    const int16_t t = tipoSeleccionado();
    const bool bDocE = chkDocE->isChecked();
    if (!chkKeyIngReg(TrtRutProv->value(), t, numeroDocumento(), bDocE))
        return;
    // The name field of a person whose name could not be read holds no stored name.
    if (!personas_.saveable())
        return;
    mRegCom.nlNumItemRefExp = 0;
    mRegCom.sRazonSocial = tglRazSoc->text().trimmed();
    if (!nacional() && !TextRutExp->value().isEmpty())
        mRegCom.sRut = TextRutExp->value();
    // Identity is settled by mode: a totalized record gets the marker RUT, a national document its
    // supplier and number, an imported one its reference. Type 8 needs a number but no supplier.
    if (gSesionLibros.nLibroOtroOrigen != 1) {
        if (gSesionLibros.nTipoIngreso != 0) {
            mRegCom.sRut = kRutTotal;
        } else if (nacional()) {
            if (t != 8) {
                mRegCom.sRut = TrtRutProv->value().trimmed();
                if (mRegCom.sRut.isEmpty())
                    return detener(QStringLiteral("Debe ingresar Rut al Documento"), TrtRutProv);
                if (mRegCom.sRazonSocial.isEmpty())
                    return detener(QStringLiteral("Debe ingresar Razón Social al Documento"), tglRazSoc);
                // The person is recorded with the document, so the name appears the next time this
                // RUT is entered.
                GrabaPersona(mRegCom.sRut, mRegCom.sRazonSocial, QString(), 3);
            }
            if (TnoNumDoc->value() == 0)
                return detener(QStringLiteral("Debe ingresar número al Documento seleccionado"), TnoNumDoc);
        } else {
            // A reference number in the form the program generates itself is refused when typed by
            // the user.
            if (EsNumRefGenerado(TglRefExp->text()))
                return detener(mensajeNumRefGenerado(), TglRefExp);
            mRegCom.nlNumItemRefExp = static_cast<int32_t>(TnonlNumItemRefExp->value());
            QString numero = TglRefExp->text().trimmed();
            RegistraReferenciaExp(3, mRegCom.nlNumItemRefExp, numero, mRegCom.sRazonSocial, QString());
            if (!mRegCom.sRut.trimmed().isEmpty())
                GrabaPersona(mRegCom.sRut, mRegCom.sRazonSocial, QString(), 3);
        }
    }
    mRegCom.nbTipoDoc = t;
    mRegCom.nlNumDocTXT = numeroDocumento();
    mRegCom.nlNumDocRef = static_cast<int32_t>(TnoNumFac->value());
    mRegCom.dtFechaDoc = fechaCombos();
    mRegCom.bNula = false;
    // Stored at a fixed width of six: "AB" is saved with four blanks after it, and CargarDocumento
    // trims them again.
    mRegCom.sCodDatoUsuario = TglDatUsr->text().left(6).leftJustified(6, QLatin1Char(' '));
    // An empty message means the data were accepted. This comes before the amounts are moved, so a
    // rejected header leaves those in mRegCom as they were.
    QString mensaje;
    ValidarDatosDocCompra(mRegCom, mensaje);
    if (!mensaje.trimmed().isEmpty())
        return detener(mensaje, nullptr);
    mRegCom.bDocE = bDocE;
    if (periodoDesde(201507))
        mRegCom.bDocSuper = chkDocSuper->isChecked();
    if (periodoDesde(201601))
        mRegCom.bINMUEBLE = chkINMUEBLE->isChecked();
    if (periodoDesde(201708))
        mRegCom.bBienRaiz = chkBienRaiz->isChecked();
    // Indexed by column number so that a directly typed amount reaches its own kind. The range
    // tests keep out -1, which means the kinds were already filled by the detail. Exempt columns
    // start at 6: column 7 uses position 2, fixed assets.
    double* netos[] = {nullptr, &mRegCom.ndNetoRealizable, &mRegCom.ndNetoActFijo, &mRegCom.ndNetoGastos,
                       &mRegCom.ndNetoOtros};
    double* exentos[] = {nullptr, &mRegCom.ndExenRealizable, &mRegCom.ndExenActFijo, &mRegCom.ndExenGastos,
                         &mRegCom.ndExenOtros};
    if (mColAfecto >= 1 && mColAfecto <= 4)
        *netos[mColAfecto] = campo(0);
    if (mColExento >= 6 && mColExento <= 9)
        *exentos[mColExento - 5] = campo(1);
    // The credit of type 8 is typed in the VAT field and kept as ndIvaOtros, which is also the
    // document's total. Zero would leave the document empty and is refused.
    if (t == 8) {
        if (campo(2) == 0)
            return detener(QStringLiteral("El valor debe ser mayor a cero"), nullptr, Icon::Exclamation);
        mRegCom.ndIvaOtros = campo(2);
    }
    mRegCom.ndIVA = campo(2);
    mRegCom.ndIVAIrrecuperable = campo(3);
    mRegCom.ndTotOtrosImpto = campo(4);
    mRegCom.ndTotIvaRetenido = campo(5);
    // A single advance column takes the typed amount. With mColAnticipos at -1 both parts come
    // from the detail dialog and stay as they are.
    if (mColAnticipos == 18)
        mRegCom.nd12Harina = campo(6);
    else if (mColAnticipos == 19)
        mRegCom.nd4Carne = campo(6);
    mRegCom.ndTotAnticipos = campo(6);
    if (periodoDesde(201407))
        mRegCom.ARECIBO = ChkAcuse->isChecked() ? 1 : 0;
    // For the other types the totals are derived again from the amounts by kind. Type 8 has its
    // one amount as total, and type 9 skips the calculation so that its typed VAT is not replaced.
    if (t == 8)
        mRegCom.ndTotDocumen = mRegCom.ndIvaOtros;
    else if (t != 9)
        CalcularTotalesDocCompra(mRegCom);
    // An imported document with an amount but no RUT can take the generic one, with "DIN" as name
    // in the record and in its reference. Answering No does not stop the save: the document is
    // stored without a RUT.
    if (periodoDesde(201708) && !nacional() && mRegCom.ndTotDocumen > 0 && mRegCom.sRut.trimmed().isEmpty()) {
        if (MsgBox(QStringLiteral("Para la propuesta del registro de compras manual es obligatorio ingresar un RUT\n"
                                  "¿Desea considerar este documento con el RUT '55.555.555-5' ?"),
                   Buttons::YesNo, Icon::None, QStringLiteral("IVA"))
            == Answer::Yes) {
            mRegCom.sRut = QStringLiteral("555555555");
            tglRazSoc->setText(QStringLiteral("DIN"));
            mRegCom.sRazonSocial = QStringLiteral("DIN");
            QString numero = TglRefExp->text().trimmed();
            RegistraReferenciaExp(3, mRegCom.nlNumItemRefExp, numero, QStringLiteral("DIN"), QString());
        } else {
            MsgBox(QStringLiteral("Este Documento NO será considerado para el registro de compras manual"));
        }
    }
    bOk = gBARegCom_Update(mRegCom);
    if (!bOk)
        MsgBox(gMensaje, Buttons::Ok, Icon::Information);
    // The day is remembered for the next entry only if the document belongs to the working month.
    // A late document of 28 March entered in April does not change the day proposed for April.
    if (cmbMes->currentData().toInt() == gSesionLibros.nMes) {
        const int16_t dia = static_cast<int16_t>(cmbDia->currentText().toInt());
        GrabaValorMensual(3, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QStringLiteral("UltimoDia"), dia);
        GrabaUltimoDia(3, dia);
    }
}

// Checks the period, saves, then checks the totals, which are settled only after the save. A
// refusal after it keeps the dialog open with mGrabado still false, so the user may correct and
// accept again, or cancel and have the stored data discarded.
void LibComDet::cmdOK_Click()
{
    const int16_t mesDoc = NumeroMes(cmbMes->currentText());
    const int16_t anioDoc = static_cast<int16_t>(cmbAno->currentText().toInt());
    const int16_t mes = gSesionLibros.nMes;
    const int16_t anio = gSesionLibros.nAno;
    const int16_t t = tipoSeleccionado();
    if (nacional()) {
        // For a national document a date outside the range is only a warning and the save goes on.
        if (RangoPeriodoDocumento(mes, anio, mesDoc, anioDoc) != 0 && t != 8) {
            vt::msg::beep();
            MsgBox(
                QStringLiteral("De acuerdo a lo dispuesto en el Artículo 24º, del D.L. Nº 825, de 1974, los "
                               "contribuyentes pueden deducir el crédito fiscal del débito fiscal, en el mismo mes o "
                               "dentro de los dos períodos tributarios siguientes a la fecha de emisión del "
                               "documento, sólo cuando las respectivas notas de crédito y débito o las facturas, "
                               "según corresponda, se reciban o se registren con retraso."),
                Buttons::Ok, Icon::Exclamation);
        }
    } else if (mes < 3 || anio < 2020) {
        // Unlike the national case, an imported document outside its period is refused: the method
        // returns before anything is saved.
        if (!EsMismoPeriodo(mes, anio, mesDoc, anioDoc)) {
            vt::msg::beep();
            MsgBox(QStringLiteral("En el caso de las importaciones, la normativa legal fija sólo un período tributario "
                                  "para imputar los créditos fiscales generados por dichas operaciones contra los "
                                  "débitos fiscales determinados en el mismo período, siendo éste el mes en que se "
                                  "paga efectivamente el impuesto\n\nUsted esta ingresando un documento que supera el "
                                  "plazo señalado anteriormente."),
                   Buttons::Ok, Icon::Exclamation);
            return;
        }
    } else if (!EsPeriodoDocumentoValido(mes, anio, mesDoc, anioDoc)) {
        vt::msg::beep();
        MsgBox(QStringLiteral("En el caso de las importaciones, la normativa legal fija que\nse puede aprovechar el "
                              "crédito fiscal dentro de los dos\nperiodos tributarios siguientes\n\nUsted esta "
                              "ingresando un documento que supera el plazo\nseñalado anteriormente"),
               Buttons::Ok, Icon::Exclamation);
        return;
    }
    // The two marks contradict each other. Both are removed instead of guessing which one was
    // meant, and the user accepts again after choosing.
    if (periodoDesde(201708) && nacional() && chkBienRaiz->isChecked() && chkINMUEBLE->isChecked()) {
        MsgBox(QStringLiteral("No puede tener marcados ambos bienes"), Buttons::Ok, Icon::Exclamation);
        chkBienRaiz->setChecked(false);
        chkINMUEBLE->setChecked(false);
        return;
    }
    bool ok = false;
    GuardarDocumentoCompra(ok);
    if (!ok)
        return;
    // Credit notes may total zero, and type 8 shows no total. For the rest the focus goes to the
    // affected amount or, if that is disabled as in an exempt invoice, to the exempt one.
    if (campo(7) == 0 && t != 8 && t != 2) {
        MsgBox(QStringLiteral("Total del Documento ingresado debe ser distinto de Cero."), Buttons::Ok,
               Icon::Information);
        if (TnoMonTotal[0]->isEnabled())
            TnoMonTotal[0]->setFocus();
        else if (TnoMonTotal[1]->isEnabled())
            TnoMonTotal[1]->setFocus();
        return;
    }
    // The purchase invoice family exists to withhold VAT, so a document without it makes sense
    // only with an exempt amount.
    if ((t == 3 || t == 6 || t == 7 || t == 9) && campo(5) == 0 && campo(1) == 0) {
        const QString nombre = t == 3   ? QStringLiteral("'Factura de Compra'")
                               : t == 6 ? QStringLiteral("'Nota de Crédito Factura de Compra'")
                               : t == 7 ? QStringLiteral("'Nota de Débito Factura de Compra'")
                                        : QStringLiteral("'Factura de Inicio'");
        MsgBox(QStringLiteral("El Tipo de Documento ") + nombre
                   + QStringLiteral(", debe tener ingresado IVA Retenido distinto de Cero ó Monto Exento distinto de "
                                    "Cero."),
               Buttons::Ok, Icon::Information);
        return;
    }
    // An affected amount needs VAT, recoverable or not. Debit notes, credit notes, exempt invoices
    // and type 8 are not held to it.
    if ((t == 0 || t == 3 || t == 4 || t == 6 || t == 7 || t == 9) && campo(0) != 0 && campo(2) + campo(3) == 0) {
        MsgBox(QStringLiteral("El Monto afecto es distinto de cero. Debe ingresar monto por IVA o IVA Irrecuperable."),
               Buttons::Ok, Icon::Information);
        // Where the VAT takes no typing it comes from the classification, which the affected
        // amount opens.
        (TnoMonTotal[2]->isReadOnly() ? TnoMonTotal[0] : TnoMonTotal[2])->setFocus();
        return;
    }
    // Must be set before accept, which calls done, where the flag decides whether the transaction
    // is committed.
    mGrabado = true;
    accept();
}

// A document that was new when the dialog opened asks for confirmation even if a detail has
// already forced it to be saved, because mIdRegistro still holds 0. If the user prefers to stay,
// the focus goes to "Aceptar".
void LibComDet::cmdCancel_Click()
{
    if (mIdRegistro == 0 && !vt::books::confirmarCancelarNuevo()) {
        cmdOK->setFocus();
        return;
    }
    mGrabado = false;
    reject();
}

// Every way out ends the transaction: committed only after a save through OK.
void LibComDet::done(int result)
{
    // accept and reject both arrive here. The transaction has to end before the dialog closes, so
    // that the caller already finds the final data.
    transaccion_.terminar(mGrabado);
    QDialog::done(result);
}

void LibComDet::closeEvent(QCloseEvent* event)
{
    // Closing the window counts as cancelling, without a question. QDialog's own handler calls
    // reject for a visible dialog, which leads to done and discards the changes.
    mGrabado = false;
    QDialog::closeEvent(event);
}

namespace vt::books {

// Opens the entry for one kind of purchase, stored later as nbTipoCompra. The caller puts the item
// to edit in gIdRegistro first, or 0 for a new document. If loading fails no window appears.
void showPurchaseEntry(int16_t nFrmIdCompra)
{
    LibComDet dialogo(nFrmIdCompra);
    if (!dialogo.Cargar())
        return;
    vt::msg::runModal(dialogo);
}

} // namespace vt::books

// LibVtaDetExp: one export document of the working month and establishment (VentasFacturaExp): invoice,
// debit note or credit note, with its foreign customer, export data, currency, rate and amounts; detailed
// (one row per document) or totalized entry. Its rules are in books/sales/ReceiptExportRules.h.

#include "books/sales/ui/LibVtaDetExp.h"

#include "books/sales/ReceiptExportRules.h"
#include "books/sales/VentasNac.h"
#include "books/sales/ui/LibVtaDetExpCtas.h"
#include "books/sales/ui/internal/EntryHelpers.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/Establecimientos.h"
#include "books/store/Referencias.h"
#include "books/store/TransaccionEntrada.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/DateTextBox.h"
#include "common/ui/InputControls.h"
#include "common/ui/TabOrder.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Indexed by the document type value, so the order must follow the data values PrepararVentana
// gives the type list: 0 invoice, 1 debit note, 2 credit note. Type 2, for example, stores its
// number under NumNotaCreSug.
const char* const kNumeroSugerido[] = {"NumFacturaSug", "NumNotaDebSug", "NumNotaCreSug"};

// One text for the two places that refuse a duplicate key, ValidarTipoNumero when the type list
// loses focus and ValidarDatos before a save.
QString mensajeNumeroRegistrado()
{
    return QString::fromUtf8("El número ingresado de documento ya se encuentra registrado para el documento "
                             "seleccionado.");
}

// An empty box is the store's empty date.
QDate fechaDeTexto(const QString& texto)
{
    // Text that CDate cannot read also ends as the empty date. ValidarDatos relies on this: a box
    // that holds text but converts to fechaCero() is an invalid date.
    const auto f = vt::locale::CDate(texto.trimmed());
    return f ? f->date() : fechaCero();
}

// The way back from fechaDeTexto for valid dates: 5 March 2020 becomes 05/03/2020, while an
// invalid date or the store's empty date gives an empty box instead of a meaningless day.
QString textoDeFecha(const QDate& f)
{
    return f.isValid() && f != fechaCero() ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// Builds and wires the widgets; no record is loaded here. Cargar must follow before the dialog is
// shown, since it starts the transaction, fills the type list and reads the record.
LibVtaDetExp::LibVtaDetExp(int16_t& nTipoActividad, QWidget* parent)
    : QDialog(parent), nTipoActividad_(nTipoActividad), transaccion_(std::make_unique<vt::books::TransaccionEntrada>())
{
    setObjectName(QStringLiteral("LibVtaDetExp"));
    vt::ui::tabInVisualOrder(this);
    auto* raiz = new QVBoxLayout(this);
    const auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, padre);
        if (*nombre)
            l->setObjectName(QLatin1String(nombre));
        return l;
    };
    // The minimum is zero for amounts too, including those of a credit note, so the document type
    // and not a sign tells a credit apart.
    const auto numero = [](QWidget* padre, const char* nombre, int decimales, double maximo) {
        auto* n = new TextNumero(padre);
        n->setObjectName(QLatin1String(nombre));
        n->setDecimales(decimales);
        n->setMinimo(0);
        n->setMaximo(maximo);
        return n;
    };
    // A length of zero or less leaves the box without a limit of its own.
    const auto texto = [](QWidget* padre, const char* nombre, int largo) {
        auto* t = new TextGeneral(padre);
        t->setObjectName(QLatin1String(nombre));
        if (largo > 0)
            t->setMaxLength(largo);
        return t;
    };

    fraDatDoc = new QGroupBox(QStringLiteral("Datos del Documento:"), this);
    fraDatDoc->setObjectName(QStringLiteral("fraDatDoc"));
    auto* d = new QGridLayout(fraDatDoc);
    cmbAct = new QComboBox(fraDatDoc);
    cmbAct->setObjectName(QStringLiteral("cmbAct"));
    cmbAct->setMinimumWidth(200);
    cmbTipDoc = new QComboBox(fraDatDoc);
    cmbTipDoc->setObjectName(QStringLiteral("cmbTipDoc"));
    lblNumDoc = etiqueta(fraDatDoc, "lblNumDoc", QString::fromUtf8("Nº Documento"));
    TnoNumDoc = numero(fraDatDoc, "TnoNumDoc", 0, 999999999999999.0);
    TnoNumDoc->setAgrupar(false);
    TnoNumDoc->setMaxLength(18);
    cmbDia = new QComboBox(fraDatDoc);
    cmbDia->setObjectName(QStringLiteral("cmbDia"));
    cmbDia->setEditable(true);
    cmbDia->setMaximumWidth(70);
    // The month and year lists stay hidden because the period is fixed by the session and shown in
    // lblMesAnoExp. They must still exist: prepararDiaDelMes and the event filter use them.
    cmbMes = new QComboBox(fraDatDoc);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    cmbMes->hide();
    cmbAno = new QComboBox(fraDatDoc);
    cmbAno->setObjectName(QStringLiteral("cmbAno"));
    cmbAno->hide();
    lblMesAnoExp = etiqueta(fraDatDoc, "lblMesAnoExp", QString());
    lblRefExp = etiqueta(fraDatDoc, "lblRefExp", QStringLiteral("Referencia"));
    TglRefExp = texto(fraDatDoc, "TglRefExp", 16);
    // Holds the customer's item number, not something the user types: TglRefExp_LostFocus fills it
    // from the reference code, hence read-only and out of the focus chain.
    TnoNumRefExp = numero(fraDatDoc, "TnoNumRefExp", 0, 999999);
    TnoNumRefExp->setAgrupar(false);
    TnoNumRefExp->setReadOnly(true);
    TnoNumRefExp->setFocusPolicy(Qt::NoFocus);
    TnoNumRefExp->setMaximumWidth(90);
    lblRazSoc = etiqueta(fraDatDoc, "lblRazSoc", QString::fromUtf8("Razón Social "));
    tglRazSoc = texto(fraDatDoc, "tglRazSoc", 60);
    d->addWidget(etiqueta(fraDatDoc, "lblAct", QStringLiteral("Actividad")), 0, 0);
    d->addWidget(cmbAct, 0, 1);
    d->addWidget(etiqueta(fraDatDoc, "lblTipDoc", QStringLiteral("Tipo Documento")), 0, 2);
    d->addWidget(cmbTipDoc, 0, 3);
    d->addWidget(lblNumDoc, 1, 0);
    d->addWidget(TnoNumDoc, 1, 1);
    d->addWidget(etiqueta(fraDatDoc, "lblFecha", QStringLiteral("Fecha:")), 1, 2);
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(cmbDia);
    fecha->addWidget(lblMesAnoExp);
    fecha->addStretch();
    d->addLayout(fecha, 1, 3);
    d->addWidget(lblRefExp, 2, 0);
    auto* ref = new QHBoxLayout;
    ref->addWidget(TglRefExp);
    ref->addWidget(TnoNumRefExp);
    d->addLayout(ref, 2, 1);
    d->addWidget(lblRazSoc, 3, 0);
    d->addWidget(tglRazSoc, 3, 1, 1, 3);
    raiz->addWidget(fraDatDoc);

    fraDatExp = new QGroupBox(QString::fromUtf8("Datos de Exportación:"), this);
    fraDatExp->setObjectName(QStringLiteral("fraDatExp"));
    auto* e = new QGridLayout(fraDatExp);
    e->addWidget(etiqueta(fraDatExp, "lblDatExpNum", QString::fromUtf8("Nº")), 0, 1);
    e->addWidget(etiqueta(fraDatExp, "lblDatExpFecha", QStringLiteral("Fecha")), 0, 2);
    e->addWidget(etiqueta(fraDatExp, "lblConEmb", QStringLiteral("Conocimiento Embarque:")), 1, 0);
    e->addWidget(etiqueta(fraDatExp, "lblCumplido", QStringLiteral("Cumplido:")), 2, 0);
    e->addWidget(etiqueta(fraDatExp, "lblDecExp", QString::fromUtf8("Declaración Exportación:")), 3, 0);
    // Two boxes per row, the number at the even index and the date at the odd one. Box 5 lands in
    // row 1 + 5/2 = 3, column 1 + 5%2 = 2, the export declaration's date. The indexes are used as
    // fixed numbers in CargarDatos, ValidarDatos, frmUpdate and eventFilter, so the layout cannot
    // be reordered alone.
    for (int i = 0; i < 6; ++i) {
        auto* t = new QLineEdit(fraDatExp);
        t->setObjectName(QStringLiteral("txtDatExp(%1)").arg(i));
        txtDatExp[static_cast<size_t>(i)] = t;
        e->addWidget(t, 1 + i / 2, 1 + i % 2);
        t->installEventFilter(this);
    }
    // Box 2 stands beside the fulfilment date without a number of its own.
    txtDatExp[2]->setEnabled(false);
    raiz->addWidget(fraDatExp);

    Frame1 = new QGroupBox(QStringLiteral("Totales:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* t = new QGridLayout(Frame1);
    tglNomMon = texto(Frame1, "tglNomMon", 12);
    tnoTipoCambio = numero(Frame1, "tnoTipoCambio", 6, 9999.999999);
    TnoTotales[0] = numero(Frame1, "TnoTotales(0)", 4, 999999999999.0);
    TnoTotales[1] = numero(Frame1, "TnoTotales(1)", 0, 999999999999999.0);
    t->addWidget(etiqueta(Frame1, "lblNomMon", QStringLiteral("Nombre Moneda:")), 0, 0);
    t->addWidget(tglNomMon, 0, 1);
    t->addWidget(etiqueta(Frame1, "lblTipoCambio", QStringLiteral("Tipo Cambio:")), 0, 2);
    t->addWidget(tnoTipoCambio, 0, 3);
    t->addWidget(etiqueta(Frame1, "lblMonExt", QStringLiteral("Monto Mon. Ext.:")), 1, 0);
    t->addWidget(TnoTotales[0], 1, 1);
    t->addWidget(etiqueta(Frame1, "lblPesos", QStringLiteral("Monto Pesos:")), 1, 2);
    t->addWidget(TnoTotales[1], 1, 3);
    raiz->addWidget(Frame1);

    chkNula = new QCheckBox(QStringLiteral("Anular Documento"), this);
    chkNula->setObjectName(QStringLiteral("chkNula"));
    lblNula = etiqueta(this, "lblNula", QStringLiteral("N U L A"));
    lblNula->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    chkDocE = new QCheckBox(QString::fromUtf8("Documento Electrónico"), this);
    chkDocE->setObjectName(QStringLiteral("chkDocE"));
    lblDatUsr = etiqueta(this, "lblDatUsr", QStringLiteral("Dato Usuario:"));
    TglDatUsr = texto(this, "TglDatUsr", 6);
    TglDatUsr->setMaximumWidth(90);
    auto* pie = new QHBoxLayout;
    pie->addWidget(chkNula);
    pie->addWidget(lblNula);
    pie->addWidget(chkDocE);
    pie->addStretch();
    pie->addWidget(lblDatUsr);
    pie->addWidget(TglDatUsr);
    raiz->addLayout(pie);
    vt::books::sales::botonesCierre(this, raiz, cmdOK, QStringLiteral("cmdOK"), QStringLiteral("&Aceptar"), cmdCancel,
                                    QStringLiteral("cmdCancel"));
    // Enter belongs to the fields (the lists discard it): it must not press a button.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &LibVtaDetExp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LibVtaDetExp::cmdCancel_Click);
    connect(cmbTipDoc, &QComboBox::currentIndexChanged, this, &LibVtaDetExp::cmbTipDoc_Click);
    connect(cmbAct, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            nTipoActividad_ = static_cast<int16_t>(i);
    });
    connect(chkNula, &QCheckBox::toggled, this, [this](bool nula) { HabilitarPorNulidad(!nula); });
    connect(TglRefExp, &TextGeneral::editingFinished, this, &LibVtaDetExp::TglRefExp_LostFocus);
    // The argument says which box was left: -1 the rate, 0 the foreign amount, 1 the pesos.
    // AjustarMontoPesos casts it to OrigenPesos, so these values must match that enumeration.
    connect(tnoTipoCambio, &TextNumero::editingFinished, this, [this] { AjustarMontoPesos(-1); });
    connect(TnoTotales[0], &TextNumero::editingFinished, this, [this] { AjustarMontoPesos(0); });
    connect(TnoTotales[1], &TextNumero::editingFinished, this, [this] { AjustarMontoPesos(1); });
    for (TextNumero* f : {TnoNumDoc, tnoTipoCambio, TnoTotales[0], TnoTotales[1]})
        vt::books::sales::atenderErrorNumero(f, true);
    for (TextNumero* f : {tnoTipoCambio, TnoTotales[0], TnoTotales[1]})
        connect(f, &TextNumero::Navegar, this, &LibVtaDetExp::AbrirDetalleMonto);
    // The currency name opens the composition too: F2 while it is navigable.
    tglNomMon->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbAct, cmbTipDoc, cmbDia, cmbMes, cmbAno, chkNula})
        w->installEventFilter(this);
}

// Defined here, where TransaccionEntrada.h is included, because unique_ptr needs the complete type
// to delete it.
LibVtaDetExp::~LibVtaDetExp() = default;

// Returns the data value of the chosen item, or -1 when nothing is selected; callers compare it
// with nbTipoDoc.
int16_t LibVtaDetExp::tipoElegido() const
{
    return cmbTipDoc->currentIndex() < 0 ? -1 : static_cast<int16_t>(cmbTipDoc->currentData().toInt());
}

// Fixed notation without decimals keeps long numbers whole: 1234567 gives "1234567", where the
// default format would give 1.23457e+06. The result is compared as text with the stored number.
QString LibVtaDetExp::numeroTexto() const { return QString::number(TnoNumDoc->value(), 'f', 0).trimmed(); }

// Read from the session at each call, so the entry mode must not change while the dialog is open:
// the hidden widgets and the saved fields both depend on it.
bool LibVtaDetExp::totalizado() const { return gSesionLibros.nModoIngreso == 1; }

// Highest stored number of the type plus one: 120 suggests 121. A failed look-up is reported but
// does not stop the entry; if maximo was left at 0 the suggestion is then 1.
double LibVtaDetExp::siguienteNumero(int16_t tipo) const
{
    double maximo = 0;
    gMensaje.clear();
    if (!MaxNumDocVtaExp(tipo, maximo))
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    return maximo + 1;
}

// The transaction has to begin before anything is stored, and PrepararVentana has to run before
// CargarDatos, which selects in the type list and may trigger HabilitarPorNulidad, a user of
// mbHayCuentas. On false the dialog must not be shown.
bool LibVtaDetExp::Cargar()
{
    // Keeps how the dialog was opened. mRegVtaExp.nlNumItem can become non-zero in the middle of
    // an entry, when the row is first saved, but this stays 0 for a new document and
    // cmdCancel_Click still asks for confirmation.
    mnlNumItemIni = gIdRegistro;
    if (!transaccion_->comenzar())
        return false;
    mbGrabado = false;
    PrepararVentana();
    CargarDatos();
    return true;
}

void LibVtaDetExp::PrepararVentana()
{
    const int16_t mes = gSesionLibros.nMes;
    setWindowTitle(QString::fromUtf8("Ingreso de Ventas de Exportación del Mes de ") + TextoMes(mes)
                   + QStringLiteral(" de ") + QString::number(gSesionLibros.nAno));
    {
        // Filling the list selects its first item. With signals on, that would run cmbTipDoc_Click
        // and look up a number before the record is loaded.
        const QSignalBlocker quieto(cmbTipDoc);
        cmbTipDoc->clear();
        cmbTipDoc->addItem(QStringLiteral("Factura"), 0);
        cmbTipDoc->addItem(QString::fromUtf8("Nota Débito"), 1);
        cmbTipDoc->addItem(QString::fromUtf8("Nota Crédito"), 2);
        cmbTipDoc->setCurrentIndex(0);
    }
    vt::books::sales::prepararDiaDelMes(mSelFecha, cmbDia, cmbMes, cmbAno, 41);
    lblMesAnoExp->setText(QStringLiteral(" /") + QString::asprintf("%02d", mes) + QStringLiteral("/")
                          + QString::number(gSesionLibros.nAno) + QStringLiteral(" "));
    lblNula->hide();
    lblNumDoc->setText(QString::fromUtf8("Nº Documento"));
    if (totalizado()) {
        lblNumDoc->hide();
        fraDatDoc->setTitle(QStringLiteral("Ingreso Totalizado de Documentos"));
        lblRazSoc->setText(QStringLiteral("Establecimiento"));
        // The hidden box still feeds numeroTexto, so a totalized row is stored with number 0.
        TnoNumDoc->setText(QStringLiteral("0"));
        TnoNumDoc->hide();
        lblRefExp->hide();
        TglRefExp->hide();
        TnoNumRefExp->setText(QStringLiteral("0"));
        tglRazSoc->setText(NombreSucursal(gSesionLibros.nlNumItemSuc));
        tglRazSoc->setEnabled(false);
        chkNula->hide();
        lblDatUsr->hide();
        TglDatUsr->hide();
    }
    // Only a result of 1 turns on entry through the account composition; any other result leaves
    // the amounts to be typed directly.
    mbHayCuentas = HayCuentasTipo(2, 0, 2) == 1;
    TnoTotales[0]->setMaximo(999999999999.0);
    TnoTotales[1]->setMaximo(999999999999999.0);
    // navegar() is more than a display setting: AjustarMontoPesos skips its calculation and
    // frmUpdate skips the single detail row while the amount boxes have it on.
    for (TextNumero* f : {tnoTipoCambio, TnoTotales[0], TnoTotales[1]})
        f->setNavegar(mbHayCuentas);
    navegarNomMon_ = mbHayCuentas;
    chkNula->setEnabled(true);
    cmdOK->show();
    cmdCancel->setText(QStringLiteral("&Cancelar"));
}

// Fills the window from the record gIdRegistro names, or with the starting values of a new one
// when it is 0. The key fields are set before the read, and a new record goes through the same
// read.
void LibVtaDetExp::CargarDatos()
{
    mRegVtaExp = RegVtaExp{};
    mRegVtaExp.nlNumItem = gIdRegistro;
    mRegVtaExp.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    mRegVtaExp.nMesWrk = gSesionLibros.nMes;
    mRegVtaExp.nlNumDoctxt = QStringLiteral("0");
    const bool leido = gBARegVtaExp_Read(mRegVtaExp);
    const bool existente = mnlNumItemIni != 0;
    if (existente && leido) {
        if (!totalizado()) {
            TnoNumRefExp->setValue(mRegVtaExp.nlNumItemRefExp);
            TglRefExp->setText(NumRefExpUsuario(mRegVtaExp.nlNumItemRefExp));
            tglRazSoc->setText(NombreReferenciaExp(mRegVtaExp.nlNumItemRefExp));
        } else {
            TnoNumRefExp->setText(QStringLiteral("0"));
            TglRefExp->clear();
        }
    }
    LlenaComboActividades(*cmbAct, gSesionLibros.nlNumItemSuc, existente ? mRegVtaExp.nbActiv : nTipoActividad_);
    cmbAct->setCurrentIndex(!existente || mRegVtaExp.nbActiv == -1 ? 0 : cmbAct->findData(mRegVtaExp.nbActiv));
    {
        // Held so that selecting the type cannot replace the number just shown.
        // AjustarTipoDocumento therefore has to be called by hand after the block.
        const QSignalBlocker quieto(cmbTipDoc);
        if (existente) {
            if (!totalizado())
                TnoNumDoc->setText(mRegVtaExp.nlNumDoctxt.trimmed());
            cmbTipDoc->setCurrentIndex(cmbTipDoc->findData(mRegVtaExp.nbTipoDoc));
        } else {
            if (!totalizado())
                TnoNumDoc->setValue(siguienteNumero(0));
            cmbTipDoc->setCurrentIndex(0);
            // -1 means no type has been accepted yet. It differs from each item of the list, so a
            // later choice in cmbTipDoc_Click fetches a number and ValidarDatos treats the type as
            // changed.
            mRegVtaExp.nbTipoDoc = -1;
        }
    }
    // Must come before the export boxes are filled: for a note or a totalized row it clears them,
    // and for a detailed invoice it leaves them usable.
    AjustarTipoDocumento(tipoElegido());
    // For a new document the day stays as prepararDiaDelMes left it.
    if (existente)
        cmbDia->setEditText(vt::books::sales::textoDia(mRegVtaExp.dtFechaDoc));
    txtDatExp[0]->setText(mRegVtaExp.sNumConocExp);
    txtDatExp[1]->setText(textoDeFecha(mRegVtaExp.dtConocExp));
    txtDatExp[3]->setText(textoDeFecha(mRegVtaExp.dtCumplido));
    txtDatExp[4]->setText(mRegVtaExp.sNumDeclaExp);
    txtDatExp[5]->setText(textoDeFecha(mRegVtaExp.dtDeclaExp));
    tglNomMon->setText(mRegVtaExp.sNombreMoneda);
    tnoTipoCambio->setValue(mRegVtaExp.ndTipoCambio);
    TnoTotales[0]->setValue(mRegVtaExp.ndMontoMonExt);
    TnoTotales[1]->setValue(mRegVtaExp.ndMontoPesos);
    TglDatUsr->setText(mRegVtaExp.sCodDatoUsuario.trimmed());
    // Ticking the box emits toggled, so an annulled record disables its fields here through
    // HabilitarPorNulidad. It comes after the fields are filled and after AjustarTipoDocumento,
    // which would otherwise enable the amounts again.
    chkNula->setChecked(mRegVtaExp.bNula);
    // The periods are compared as text, which works while both have the same year-month width:
    // 201706 hides the box and 201707 shows it.
    chkDocE->setVisible(PeriodoActual() > QLatin1String("201706"));
    chkDocE->setChecked(mRegVtaExp.bDocE);
}

// Runs when the selection changes by mouse, keyboard or code with signals on. It only suggests a
// number and adapts the fields; the check for duplicates waits until the list loses focus.
void LibVtaDetExp::cmbTipDoc_Click()
{
    const int16_t tipo = tipoElegido();
    if (tipo < 0)
        return;
    // Each type has its own highest number, so a number taken from another type would be
    // misleading. The stored type keeps the number in the box.
    if (!totalizado() && tipo != mRegVtaExp.nbTipoDoc)
        TnoNumDoc->setValue(siguienteNumero(tipo));
    AjustarTipoDocumento(tipo);
}

// Shipping and declaration data belong only to an invoice in detailed entry. For other cases the
// boxes are emptied as well as disabled, so going from invoice to note and back loses what was
// typed in them.
void LibVtaDetExp::AjustarTipoDocumento(int16_t tipo)
{
    const bool exportacion = tipo == 0 && !totalizado();
    fraDatExp->setEnabled(exportacion);
    for (QLineEdit* t : txtDatExp)
        if (!exportacion)
            t->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{tglNomMon, tnoTipoCambio, TnoTotales[0], TnoTotales[1]})
        w->setEnabled(true);
}

// Called by eventFilter when the list loses focus. A stored document whose type is unchanged needs
// no look-up.
void LibVtaDetExp::cmbTipDoc_LostFocus()
{
    const int16_t tipo = tipoElegido();
    if (mRegVtaExp.nlNumItem != 0 && mRegVtaExp.nbTipoDoc == tipo)
        return;
    // The type is withdrawn first and put back only if the check passes. After a refusal nbTipoDoc
    // stays -1, so the next comparison counts as a change and the document is looked up again.
    mRegVtaExp.nbTipoDoc = -1;
    if (ValidarTipoNumero(tipo, numeroTexto()))
        mRegVtaExp.nbTipoDoc = tipo;
}

// Tells whether the type and number are free, and repairs the number box when they are not.
// Totalized rows have no number of their own and pass at once.
bool LibVtaDetExp::ValidarTipoNumero(int16_t tipo, const QString& numero)
{
    if (totalizado())
        return true;
    if (!ExisteDocVtaExp(tipo, numero, mRegVtaExp.sNumConocExp, mRegVtaExp.sNumDeclaExp))
        return true;
    // For a stored document, a changed number is taken to be the conflict and its stored number
    // comes back. With the number unchanged, the type is at fault and the box is left alone.
    if (mRegVtaExp.nlNumItem != 0) {
        if (numero != mRegVtaExp.nlNumDoctxt.trimmed()) {
            MsgBox(mensajeNumeroRegistrado(), Buttons::Ok, Icon::Information);
            TnoNumDoc->setText(mRegVtaExp.nlNumDoctxt.trimmed());
        } else {
            MsgBox(QString::fromUtf8("El tipo de documento seleccionado ya se encuentra registrado con el número de "
                                     "documento."),
                   Buttons::Ok, Icon::Information);
        }
        return false;
    }
    MsgBox(mensajeNumeroRegistrado(), Buttons::Ok, Icon::Information);
    // A new document moves on to the next number of the type, so the user can go on without
    // searching for one.
    TnoNumDoc->setValue(siguienteNumero(tipo));
    return false;
}

// Called when the rate, the foreign amount or the pesos box is left. In direct entry it settles
// the pesos through the shared export rule, then copies the four currency fields to the record.
void LibVtaDetExp::AjustarMontoPesos(int origen)
{
    // While the amounts come from the account composition, their totals must not be recalculated
    // from the rate here.
    if (!TnoTotales[0]->navegar()) {
        // The record's rate and foreign amount are passed as the previous values beside those now
        // in the boxes. They are refreshed only at the end of this method; copying them earlier
        // would hide the change from the rule.
        const auto r = vt::books::sales::ajustarMontoPesos(
            static_cast<vt::books::sales::OrigenPesos>(origen), TnoTotales[0]->value(), tnoTipoCambio->value(),
            TnoTotales[1]->value(), mRegVtaExp.ndTipoCambio, mRegVtaExp.ndMontoMonExt);
        // A question means that the rule's expected pesos and the pesos entered disagree: Yes
        // takes the expected amount and No keeps r.pesos. Without a question r.pesos is used
        // directly.
        if (!r.pregunta.isEmpty())
            TnoTotales[1]->setValue(MsgBox(r.pregunta, Buttons::YesNo, Icon::Question) == Answer::Yes ? r.esperado
                                                                                                      : r.pesos);
        else
            TnoTotales[1]->setValue(r.pesos);
    }
    mRegVtaExp.sNombreMoneda = tglNomMon->text().trimmed();
    mRegVtaExp.ndTipoCambio = tnoTipoCambio->value();
    mRegVtaExp.ndMontoMonExt = TnoTotales[0]->value();
    mRegVtaExp.ndMontoPesos = TnoTotales[1]->value();
}

// Turns the typed reference code into the customer's item number and name. An empty code returns
// early, so a name typed by hand is not overwritten.
void LibVtaDetExp::TglRefExp_LostFocus()
{
    const QString clave = TglRefExp->text().trimmed();
    if (clave.isEmpty())
        return;
    QString k = clave;
    const int32_t item = NumItemReferenciaExp(k);
    TnoNumRefExp->setValue(item);
    tglRazSoc->setText(NombreReferenciaExp(item));
}

// Called with true for a valid document and false for an annulled one. The fields keep their
// values either way; only their use, the annulled label and the way into the composition change.
void LibVtaDetExp::HabilitarPorNulidad(bool e)
{
    lblNula->setVisible(!e);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbAct, cmbTipDoc, TnoNumDoc, cmbDia, TglRefExp, tglRazSoc, TglDatUsr})
        w->setEnabled(e);
    fraDatExp->setEnabled(e);
    // In totalized entry this box shows the establishment's name, which is never edited, so the
    // general enabling above is undone.
    if (totalizado())
        tglRazSoc->setEnabled(false);
    // With accounts, annulling also takes the boxes out of navigation. A save of an annulled
    // document then writes the single detail row in frmUpdate, as in direct entry.
    for (TextNumero* f : {tnoTipoCambio, TnoTotales[0], TnoTotales[1]}) {
        f->setEnabled(e);
        if (mbHayCuentas)
            f->setNavegar(e);
    }
    tglNomMon->setEnabled(e);
    if (mbHayCuentas)
        navegarNomMon_ = e;
}

// Stops at the first failure, reports it and puts the focus on the box concerned. The order is
// key, customer, day, then export data. Currency, rate and total are not checked here but in
// cmdOK_Click, because the composition needs a stored row before its amounts exist.
bool LibVtaDetExp::ValidarDatos()
{
    // The result is always false, so a check can refuse, explain and leave with one return
    // statement.
    const auto rehusar = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        if (foco)
            foco->setFocus();
        return false;
    };
    const int16_t actividad = static_cast<int16_t>(cmbAct->currentData().toInt());
    const int16_t tipo = tipoElegido();
    const QString numero = numeroTexto();
    const QString conoc = txtDatExp[0]->text();
    const QString decla = txtDatExp[4]->text();
    const bool nula = chkNula->isChecked();
    if (totalizado()) {
        const bool docE = PeriodoActual() >= QLatin1String("201708") && chkDocE->isChecked();
        if (mRegVtaExp.nbTipoDoc != tipo) {
            gMensaje.clear();
            const bool existe =
                ExisteVtaExpTipoMes(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, actividad, tipo, docE);
            if (!existe && !gMensaje.isEmpty())
                return rehusar(gMensaje, cmbTipDoc);
            if (existe)
                return rehusar(QStringLiteral("Ya se encuentra registrado el tipo de documento en forma totalizada."),
                               cmbTipDoc);
        }
    } else {
        if (TnoNumDoc->value() == 0)
            return rehusar(QStringLiteral("El Número de Documento debe ser distinto de cero."), TnoNumDoc);
        // Once this opening stored the document, it is checked as a stored one: it must not find itself.
        const bool existente = mRegVtaExp.nlNumItem != 0;
        const bool cambio = numero != mRegVtaExp.nlNumDoctxt.trimmed() || tipo != mRegVtaExp.nbTipoDoc
                            || conoc != mRegVtaExp.sNumConocExp || decla != mRegVtaExp.sNumDeclaExp;
        if (!existente || cambio) {
            // Cleared so that text found in it afterwards comes from this look-up. That is how a
            // failed search is told from a document that does not exist, as both return false.
            gMensaje.clear();
            const bool existe = ExisteDocVtaExp(tipo, numero, conoc, decla);
            // A look-up that failed proves nothing: the save waits for the store.
            if (!existe && !gMensaje.isEmpty())
                return rehusar(gMensaje, TnoNumDoc);
            if (existe) {
                if (!existente) {
                    MsgBox(mensajeNumeroRegistrado(), Buttons::Ok, Icon::Information);
                    TnoNumDoc->setValue(siguienteNumero(tipo));
                    TnoNumDoc->setFocus();
                    return false;
                }
                // A stored document edited into another one's key is refused: two rows would share it.
                if (numero != mRegVtaExp.nlNumDoctxt.trimmed()) {
                    TnoNumDoc->setText(mRegVtaExp.nlNumDoctxt.trimmed());
                    return rehusar(mensajeNumeroRegistrado(), TnoNumDoc);
                }
                return rehusar(QString::fromUtf8("El tipo de documento seleccionado ya se encuentra registrado con el "
                                                 "número de documento."),
                               cmbTipDoc);
            }
        }
        // An annulled document may be kept without a customer name.
        if (!nula && tglRazSoc->text().trimmed().isEmpty())
            return rehusar(QString::fromUtf8("Debe ingresar Razón Social."), tglRazSoc);
        // Codes recognised as generated are refused when they appear in the box, so the user has
        // to give another reference.
        if (EsNumRefGenerado(TglRefExp->text()))
            return rehusar(mensajeNumRefGenerado(), TglRefExp);
    }
    const QString dia = cmbDia->currentText().trimmed();
    bool numerico = false;
    const int n = dia.toInt(&numerico);
    // The upper limit follows the working month and year: 31 is refused in April, since DiasMes
    // gives 30. The typed text was copied to dia first, so emptying the box does not affect which
    // message is chosen.
    if (dia.isEmpty() || !numerico || n < 1 || n > DiasMes(gSesionLibros.nMes, gSesionLibros.nAno)) {
        cmbDia->setEditText(QString());
        return rehusar(dia.isEmpty() || !numerico
                           ? QString::fromUtf8("Debe ingresarse el día asociado al documento ingresado.")
                           : QString::fromUtf8("El día ingresado no es válido."),
                       cmbDia);
    }
    // Debit and credit notes, annulled invoices and totalized rows need no export data.
    if (!totalizado() && tipo == 0 && !nula) {
        struct Dato {
            int caja;
            bool fecha;
            const char* vacio;
            const char* invalido;
        };
        // The row order is the order in which the user is asked. Box 2 is absent because it is
        // disabled, and the invalid-date text is empty for the two number boxes, which never reach
        // that check.
        const Dato datos[] = {
            {0, false, "Debe Registrar el Nro.Conocimiento de Embarque", ""},
            {1, true, "Debe ingresar la fecha de Conocimiento de Embarque",
             "La fecha de Conocimiento de Embarque ingresada no es válida."},
            {3, true, "Debe ingresar la fecha de Cumplimiento", "La fecha de Cumplimiento ingresada no es válida."},
            {4, false, "Debe Registrar el Nro. de Declaración de Exportación.", ""},
            {5, true, "Debe ingresar la fecha de Declaración", "La fecha de Declaración ingresada no es válida."},
        };
        for (const Dato& x : datos) {
            QLineEdit* caja = txtDatExp[static_cast<size_t>(x.caja)];
            const QString t = caja->text().trimmed();
            if (t.isEmpty())
                return rehusar(QString::fromUtf8(x.vacio), caja);
            if (x.fecha && fechaDeTexto(t) == fechaCero()) {
                caja->clear();
                return rehusar(QString::fromUtf8(x.invalido), caja);
            }
        }
    }
    // A reminder only: validation has already succeeded. It also appears when the composition is
    // opened on a new totalized row, because that saves first.
    if (totalizado())
        MsgBox(QStringLiteral("Ingrese la Cantidad de Documentos Totalizados en el Resumen Formulario 29"), Buttons::Ok,
               Icon::Information);
    return true;
}

// Validates, builds the complete record from the boxes and stores it within the open transaction.
// Both OK and the composition use it, so success does not mean that the entry is finished or
// committed.
bool LibVtaDetExp::frmUpdate()
{
    if (!ValidarDatos())
        return false;
    // Working on a copy keeps mRegVtaExp equal to what is stored: if the update fails, later
    // duplicate checks still compare with the old values.
    RegVtaExp r = mRegVtaExp;
    if (!totalizado()) {
        QString clave = TglRefExp->text().trimmed();
        int32_t item = 0;
        // The customer is registered before the document, because the document row carries the
        // item number this call leaves in item.
        RegistraReferenciaExp(4, item, clave, tglRazSoc->text().trimmed(), QString());
        r.nlNumItemRefExp = item;
    } else {
        r.nlNumItemRefExp = 0;
    }
    r.nbActiv = static_cast<int16_t>(cmbAct->currentData().toInt());
    r.nbTipoDoc = tipoElegido();
    r.nlNumDoctxt = numeroTexto();
    // ValidarDatos has already limited the day to the working month, so this date is valid.
    r.dtFechaDoc = QDate(gSesionLibros.nAno, gSesionLibros.nMes, cmbDia->currentText().trimmed().toInt());
    r.bNula = chkNula->isChecked();
    r.bDocE = chkDocE->isChecked();
    // Stored at a fixed width of six: "AB" becomes "AB" and four spaces. CargarDatos trims it
    // again for display.
    r.sCodDatoUsuario = TglDatUsr->text().left(6).leftJustified(6);
    r.sNombreMoneda = tglNomMon->text().trimmed();
    r.ndTipoCambio = tnoTipoCambio->value();
    r.ndMontoMonExt = TnoTotales[0]->value();
    r.ndMontoPesos = TnoTotales[1]->value();
    if (!totalizado() && r.nbTipoDoc == 0) {
        r.sNumConocExp = txtDatExp[0]->text().trimmed();
        r.dtConocExp = fechaDeTexto(txtDatExp[1]->text());
        r.dtCumplido = fechaDeTexto(txtDatExp[3]->text());
        r.sNumDeclaExp = txtDatExp[4]->text().trimmed();
        r.dtDeclaExp = fechaDeTexto(txtDatExp[5]->text());
    } else {
        // Clears data that may remain from a stored invoice now changed to a note, so the row does
        // not keep shipping data that the window no longer shows.
        r.sNumConocExp.clear();
        r.sNumDeclaExp.clear();
        r.dtConocExp = r.dtCumplido = r.dtDeclaExp = fechaCero();
    }
    gMensaje.clear();
    const bool guardado = gBARegVtaExp_Update(r);
    if (guardado) {
        // From here on the document counts as stored: nlNumItem and the accepted type come from
        // the saved row, and a second save is checked as an edit.
        mRegVtaExp = r;
        // In direct entry the document's whole amount is one detail row. With navigation on, the
        // composition dialog supplies the amounts and this row must not be added to them.
        if (!TnoTotales[0]->navegar() && !TnoTotales[1]->navegar())
            gBARegVtaExp_UpdateDetalle(RegVtaExpDetalle{r.nlNumItem, -1, r.ndMontoMonExt, r.ndMontoPesos});
    }
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    GrabaValorMensual(41, mes, suc, QStringLiteral("UltimoDia"), cmbDia->currentText().trimmed().toInt());
    // The range check protects the index into kNumeroSugerido. Totalized entry records 0, as it
    // has no document number.
    if (r.nbTipoDoc >= 0 && r.nbTipoDoc <= 2)
        GrabaValorMensual(41, mes, suc, QLatin1String(kNumeroSugerido[r.nbTipoDoc]),
                          totalizado() ? 0 : r.nlNumDoctxt.toDouble());
    if (!guardado)
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    return guardado;
}

// Saves first and checks currency, rate and total afterwards. A refusal here leaves the dialog
// open with a row written but not committed; another OK updates that row, while cancelling ends
// the transaction without a commit.
void LibVtaDetExp::cmdOK_Click()
{
    if (!frmUpdate())
        return;
    const bool nula = chkNula->isChecked();
    if (!nula) {
        if (tglNomMon->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar el Nombre de la Moneda."), Buttons::Ok, Icon::Information);
            tglNomMon->setFocus();
            return;
        }
        if (tnoTipoCambio->value() == 0) {
            MsgBox(QStringLiteral("Debe ingresar el Tipo de Cambio."), Buttons::Ok, Icon::Information);
            tnoTipoCambio->setFocus();
            return;
        }
    }
    // A credit note or an annulled document may total zero pesos; an invoice or debit note may
    // not. mbGrabado must be set before accept(), because done() reads it to choose between commit
    // and rollback.
    if (TnoTotales[1]->value() != 0 || mRegVtaExp.nbTipoDoc == 2 || nula) {
        mbGrabado = true;
        accept();
        return;
    }
    MsgBox(QStringLiteral("El Total del Documento ingresado debe ser distinto de Cero."), Buttons::Ok,
           Icon::Information);
    if (TnoTotales[1]->isEnabled())
        TnoTotales[1]->setFocus();
}

// Only a document that was new at opening asks for confirmation, even if it has been saved in the
// meantime to open the composition.
void LibVtaDetExp::cmdCancel_Click()
{
    if (mnlNumItemIni == 0 && !vt::books::confirmarCancelarNuevo()) {
        cmdOK->setFocus();
        return;
    }
    mbGrabado = false;
    reject();
}

// Opens the breakdown of the amount by accounts. It works on a stored document's item number, so a
// new one must first pass ValidarDatos and be saved; if that fails nothing opens.
void LibVtaDetExp::AbrirDetalleMonto()
{
    if (mRegVtaExp.nlNumItem == 0 && !frmUpdate())
        return;
    // The dialog's fields are its input and output. They have to be set before CargarDatos is
    // called and are read back after the modal run.
    LibVtaDetExpCtas detalle(this);
    detalle.NumItemFacExp = mRegVtaExp.nlNumItem;
    detalle.TipoCambioExp = tnoTipoCambio->value();
    detalle.NombreMonedaExp = tglNomMon->text();
    detalle.mdTipoDoc = mRegVtaExp.nbTipoDoc;
    detalle.CargarDatos();
    vt::msg::runModal(detalle);
    // The values are taken back however the composition was closed. They go to the boxes only, and
    // reach the document row when OK runs frmUpdate again.
    tglNomMon->setText(detalle.NombreMonedaExp);
    tnoTipoCambio->setValue(detalle.TipoCambioExp);
    TnoTotales[0]->setValue(detalle.TotMonExtExp);
    TnoTotales[1]->setValue(detalle.TotPesosExp);
    // The user data box is hidden in totalized entry and cannot take the focus there.
    if (TglDatUsr->isVisible())
        TglDatUsr->setFocus();
    else
        cmdOK->setFocus();
}

// Runs when one of the date boxes, 1, 3 or 5, loses focus.
void LibVtaDetExp::fechaExpSaliendo(int caja)
{
    QLineEdit* t = txtDatExp[static_cast<size_t>(caja)];
    ValidaFechaTexto(t);
    // The shipping date is offered for the fulfilment and declaration dates, but only where these
    // are empty. Leaving box 1 with 05/03/2020 fills boxes 3 and 5 with the same text; a date
    // already there is kept. The copy uses the text as ValidaFechaTexto leaves it.
    if (caja == 1 && !t->text().isEmpty())
        for (int otra : {3, 5})
            if (txtDatExp[static_cast<size_t>(otra)]->text().isEmpty())
                txtDatExp[static_cast<size_t>(otra)]->setText(t->text());
}

// Every way out ends the transaction: committed only after a save through OK.
void LibVtaDetExp::done(int result)
{
    // mbGrabado is true only after cmdOK_Click has passed its last check, so Escape or the
    // window's close button ends like Cancel. The transaction ends before the base class closes
    // the dialog.
    transaccion_->terminar(mbGrabado);
    QDialog::done(result);
}

// Handles keys and focus for the watched fields. Returning true consumes the event, so the widget
// never sees it; focus events are always passed on, because the widgets need them too.
bool LibVtaDetExp::eventFilter(QObject* watched, QEvent* event)
{
    // Index of the watched export box, or -1 for another widget. The -1 must be ruled out before
    // it is used as an index, which the fecha flag does.
    const int caja = [&] {
        for (int i = 0; i < 6; ++i)
            if (watched == txtDatExp[static_cast<size_t>(i)])
                return i;
        return -1;
    }();
    const bool fecha = caja == 1 || caja == 3 || caja == 5;
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (watched == chkNula) {
            // Any key goes on to OK; the space still ticks the box first.
            if (tecla->key() == Qt::Key_Space)
                chkNula->toggle();
            cmdOK->setFocus();
            return true;
        }
        if (watched == cmbTipDoc) {
            // F, D and C choose invoice, debit note and credit note in either case. Changing the
            // index this way emits the signal, so cmbTipDoc_Click still suggests the number.
            const QString letra = tecla->text().toUpper();
            const int i = letra == QLatin1String("F")   ? 0
                          : letra == QLatin1String("D") ? 1
                          : letra == QLatin1String("C") ? 2
                                                        : -1;
            if (i >= 0)
                cmbTipDoc->setCurrentIndex(i);
            // Keys that produce no text, such as the arrows, are left to the list. Typed
            // characters stop here, so the list's own search by first letter cannot compete with
            // the three shortcuts.
            const bool navegacion = tecla->text().isEmpty() && !enter;
            return !navegacion;
        }
        // navegarNomMon_ does for the currency name what navegar() does for the numeric boxes: it
        // is on only with accounts and while the document is not annulled.
        if (watched == tglNomMon && tecla->key() == Qt::Key_F2 && navegarNomMon_ && tglNomMon->isEnabled()) {
            AbrirDetalleMonto();
            return true;
        }
        if (enter && (caja >= 0 || watched == cmbAct || watched == cmbAno || watched == cmbMes || watched == cmbDia))
            return true;
        // Only a typed character is checked: Tab, Backspace and the Ctrl shortcuts edit or move.
        const bool atajo = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (fecha && !tecla->text().isEmpty() && tecla->text().at(0).isPrint() && !atajo) {
            // Separators and spaces are let through so a date can be typed as 5/3/2020 or
            // 5-3-2020; other characters go to SoloNumeros, which rejects one by leaving codigo at
            // 0.
            const QChar c = tecla->text().at(0);
            if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char(' '))
                return false;
            int16_t codigo = tecla->key() == Qt::Key_Backspace ? 8 : static_cast<int16_t>(c.unicode());
            SoloNumeros(codigo);
            return codigo == 0;
        }
    }
    if (event->type() == QEvent::FocusIn && fecha)
        FormateaFechaTexto(txtDatExp[static_cast<size_t>(caja)]);
    // The checks on leaving a field run before the widget handles the event. An export date may
    // fill its neighbours, the day is checked, and the type is looked up for duplicates.
    if (event->type() == QEvent::FocusOut) {
        if (fecha)
            fechaExpSaliendo(caja);
        else if (watched == cmbDia)
            vt::books::sales::revisarDiaLista(cmbDia);
        else if (watched == cmbTipDoc)
            cmbTipDoc_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

namespace vt::books {

// The dialog lives only for this call. If Cargar cannot begin the transaction no window appears,
// and the caller gets no result either way.
void showExportEntry(int16_t& nTipoActividad, QWidget* parent)
{
    LibVtaDetExp dialogo(nTipoActividad, parent);
    if (dialogo.Cargar())
        vt::msg::runModal(dialogo);
}

} // namespace vt::books

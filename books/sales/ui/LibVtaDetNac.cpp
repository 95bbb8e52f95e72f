// LibVtaDetNac: the entry dialog of one national sales document of the working month and establishment,
// detailed (number, customer) or totalized (one row per type and activity). Its rules are in
// books/sales/IngresoVtaNac.h and NumeracionVtaNac.h.

#include "books/sales/ui/LibVtaDetNac.h"

#include "books/sales/ColumnasVenta.h"
#include "books/sales/NumeracionVtaNac.h"
#include "books/sales/ui/LibVtaDetImptos.h"
#include "books/sales/ui/LibVtaDetIvaRet.h"
#include "books/sales/ui/LibVtaDetNacCtas.h"
#include "books/sales/ui/LibVtaDetRetencion.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "books/store/Establecimientos.h"
#include "books/store/Personas.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "common/ui/InputControls.h"
#include "common/ui/TabOrder.h"
#include "common/ui/TitleWidth.h"
#include "platform/db/Database.h"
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
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using vt::books::sales::CamposMonto;
using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Fifteen nines stay below 2^53 (about 9.007e15), so a double holds every whole amount up to this
// limit exactly.
constexpr double kMaxMonto = 999999999999999.0;
// Takes the place of a customer's RUT in a totalized row, which has no single customer;
// GrabarDocumento() stores it.
const QString kRutTotal = QStringLiteral("TTTTTTTTT");

// Pads with zeros to two places: 7 gives "07" and 12 stays "12".
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Fields top to bottom: net, exempt, VAT, withheld VAT, other taxes, withholding, non-recoverable
// VAT, rebate, then the total.
constexpr int kOrdenCampos[] = {0, 1, 2, 8, 3, 4, 5, 6, 7};

void aviso(const QString& texto) { MsgBox(texto, Buttons::Ok, Icon::Information); }

// Focus taken by a message box or a popup (the RUT's own message, shown while Tab moves on) is not
// the user leaving the field.
bool perdidoPorOtraVentana(QEvent* event)
{
    // The cast is valid for focus events alone; eventFilter() calls this inside its FocusOut
    // branch.
    const auto motivo = static_cast<QFocusEvent*>(event)->reason();
    return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
}

// Empty text fails and a generated key passes without a check of its digits. Other text is
// stripped and filled with zeros on the left up to nine characters before ValidaRut(), so eight
// characters gain one leading zero. The dotted form that ValidaRut() hands back is not used.
bool rutValido(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    if (TextRut::isGeneratedKey(t))
        return true;
    QString punteado;
    return ValidaRut(FiltraCaracteres(t).rightJustified(9, QLatin1Char('0')), punteado);
}

} // namespace

// Builds and connects the widgets without reading a document. The lists, the date limits and the
// document come from Cargar(), which must return true before the dialog is shown.
LibVtaDetNac::LibVtaDetNac(int16_t& nTipoActividad, QWidget* parent) : QDialog(parent), nTipoActividad_(nTipoActividad)
{
    setObjectName(QStringLiteral("LibVtaDetNac"));
    vt::ui::tabInVisualOrder(this);
    construir();
}

LibVtaDetNac::~LibVtaDetNac() = default;

// Creates the widgets once and wires their signals. The filter installed on the combos, the check
// boxes, the RUT, the name and the amounts is what feeds eventFilter(); a new field that needs
// focus or key rules must get it too.
void LibVtaDetNac::construir()
{
    const auto etiqueta = [this](const char* nombre, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    const auto combo = [this](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nombre));
        c->installEventFilter(this);
        return c;
    };
    const auto casilla = [this](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QLatin1String(nombre));
        c->installEventFilter(this);
        return c;
    };
    auto* raiz = new QVBoxLayout(this);
    FrmDatosBase = new QGroupBox(QStringLiteral("Datos del Documento"), this);
    FrmDatosBase->setObjectName(QStringLiteral("FrmDatosBase"));
    auto* g = new QGridLayout(FrmDatosBase);
    // Kept because PrepararDialogo() moves the date inside this grid when the entry is totalized.
    datos_ = g;

    lblTipoDoc = etiqueta("lblTipoDoc", "Tipo Doc");
    cmbTipDoc = combo("cmbTipDoc");
    cmbTipDoc->setMinimumContentsLength(20);
    chkDocE = casilla("chkDocE", "Documento Electrónico");
    lblNumDoc = etiqueta("lblNumDoc", "Nº Doc.");
    TnoNumDoc = new TextNumero(this);
    TnoNumDoc->setObjectName(QStringLiteral("TnoNumDoc"));
    TnoNumDoc->setAgrupar(false);
    TnoNumDoc->setDecimales(0);
    TnoNumDoc->setMinimo(0);
    TnoNumDoc->setMaximo(9999999999.0);
    // Ten digits do not fit a 32-bit integer, so the number is a double in the field and text in
    // regDoc.nlNumDoctxt.
    lblFecha = etiqueta("lblFecha", "Fecha");
    cmbDia = combo("cmbDia");
    cmbDia->setEditable(true);
    cmbDia->setMaximumWidth(60);
    lblMesAno = etiqueta("lblMesAno", "");
    cmbMes = combo("cmbMes");
    cmbAno = combo("cmbAno");
    // The month and year are the working ones; only the day is chosen.
    cmbMes->hide();
    cmbAno->hide();
    lblActividad = etiqueta("lblActividad", "Actividad");
    cmbAct = combo("cmbAct");
    LblRut = etiqueta("LblRut", "RUT");
    trtClie = new TextRut(this);
    trtClie->setObjectName(QStringLiteral("trtClie"));
    trtClie->setAceptaficticio(true);
    trtClie->installEventFilter(this);
    lblNombre = etiqueta("lblNombre", "Razón Social ");
    tglRazSoc = new TextGeneral(this);
    tglRazSoc->setObjectName(QStringLiteral("tglRazSoc"));
    tglRazSoc->setMaxLength(vt::books::kPersonNameLength);
    tglRazSoc->setMinimumWidth(320);
    tglRazSoc->installEventFilter(this);
    lblDatoUsuario = etiqueta("lblDatoUsuario", "Dato Usuario:");
    TglDatUsr = new TextGeneral(this);
    TglDatUsr->setObjectName(QStringLiteral("TglDatUsr"));
    TglDatUsr->setMaxLength(6);
    TglDatUsr->setMaximumWidth(90);
    chkFacNula = casilla("chkFacNula", "Anular Documento");
    lblNula = etiqueta("lblNula", "N U L A");
    lblNula->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ChkNoGiro = casilla("ChkNoGiro", "No es del Giro");
    chkINMUEBLE = casilla("chkINMUEBLE", "Doctos. Bienes Inmuebles");
    lblCantidad = etiqueta("lblCantidad", "Cantidad");
    tnoCantidad = new TextNumero(this);
    tnoCantidad->setObjectName(QStringLiteral("tnoCantidad"));

    auto* fecha = new QHBoxLayout;
    fecha_ = fecha;
    fecha->addWidget(cmbDia);
    fecha->addWidget(lblMesAno);
    fecha->addWidget(cmbMes);
    fecha->addWidget(cmbAno);
    fecha->addStretch();
    g->addWidget(lblTipoDoc, 0, 0);
    g->addWidget(cmbTipDoc, 0, 1);
    g->addWidget(chkDocE, 0, 2, 1, 2);
    g->addWidget(lblNumDoc, 1, 0);
    g->addWidget(TnoNumDoc, 1, 1);
    g->addWidget(lblFecha, 1, 2);
    g->addLayout(fecha, 1, 3);
    g->addWidget(lblActividad, 2, 0);
    g->addWidget(cmbAct, 2, 1, 1, 3);
    g->addWidget(LblRut, 3, 0);
    g->addWidget(trtClie, 3, 1);
    g->addWidget(lblNombre, 4, 0);
    g->addWidget(tglRazSoc, 4, 1, 1, 3);
    g->addWidget(lblDatoUsuario, 5, 0);
    g->addWidget(TglDatUsr, 5, 1);
    g->addWidget(chkFacNula, 6, 0, 1, 2);
    g->addWidget(lblNula, 6, 2, 1, 2);
    g->addWidget(ChkNoGiro, 7, 0, 1, 2);
    g->addWidget(chkINMUEBLE, 7, 2, 1, 2);
    g->addWidget(lblCantidad, 8, 0);
    g->addWidget(tnoCantidad, 8, 1);
    raiz->addWidget(FrmDatosBase);

    fraTotales = new QGroupBox(QStringLiteral("Totales:"), this);
    fraTotales->setObjectName(QStringLiteral("fraTotales"));
    auto* m = new QGridLayout(fraTotales);
    // Indexed by field number, not by row. The fourth row takes kOrdenCampos[3] = 8 and so shows "
    // IVA Retenido" beside TnoMonTotal[8]. The first two captions are replaced in
    // AjustarCamposPorColumnas().
    const char* captions[] = {
        " Monto Neto",        " Exento y/o Gravado", " IVA", " Otros Impuestos", " Retención o Recargo",
        " IVA Irrecuperable", " Rebaja del 65% ",    "",     " IVA Retenido"};
    int fila = 0;
    for (int i : kOrdenCampos) {
        const auto k = static_cast<size_t>(i);
        auto* f = new TextNumero(this);
        f->setObjectName(QStringLiteral("TnoMonTotal(%1)").arg(i));
        f->setDecimales(0);
        // Fields 5 and 6 may go below zero. The rebate is shown negative for types other than 3,
        // which a minimum of 0 would not admit.
        f->setMinimo(i == 5 || i == 6 ? -kMaxMonto : 0);
        f->setMaximo(kMaxMonto);
        f->setMinimumWidth(170);
        f->setText(QStringLiteral("0"));
        f->installEventFilter(this);
        TnoMonTotal[k] = f;
        LblDescripc[k] = new QLabel(QString::fromUtf8(captions[i]), this);
        LblDescripc[k]->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i));
        m->addWidget(LblDescripc[k], fila, 0);
        m->addWidget(f, fila, 1);
        ++fila;
        vt::books::sales::atenderErrorNumero(f, i != 7);
        // The index is captured by value, since the loop variable is gone when the signal arrives.
        connect(f, &TextNumero::Navegar, this, [this, i] { AbrirDetalleMonto(i); });
    }
    // The total stays disabled for the dialog's whole life, because aplicarEstado() skips it.
    // Fields 6 and 8 just start disabled and follow estado_ afterwards.
    TnoMonTotal[7]->setEnabled(false);
    TnoMonTotal[6]->setEnabled(false);
    TnoMonTotal[8]->setEnabled(false);
    raiz->addWidget(fraTotales);

    vt::books::sales::botonesCierre(this, raiz, cmdOK, QStringLiteral("cmdOK"), QStringLiteral("&Aceptar"), cmdCancel,
                                    QStringLiteral("cmdCancel"));
    // Enter in a field must not accept the document behind the user's back.
    for (QPushButton* b : {cmdOK, cmdCancel})
        b->setAutoDefault(false);

    // The date helpers reach the three combos through selFecha, so these pointers must be set
    // before PrepararDialogo() fills the lists.
    selFecha.ComboDia = cmbDia;
    selFecha.ComboMes = cmbMes;
    selFecha.ComboAnio = cmbAno;

    vt::books::sales::atenderErrorNumero(TnoNumDoc, true);
    connect(cmdOK, &QPushButton::clicked, this, &LibVtaDetNac::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LibVtaDetNac::cmdCancel_Click);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCancel});
    // Filling or presetting the list also changes its index. Without the cargando_ test that would
    // suggest a number and reset fields while the document is still being loaded.
    connect(cmbTipDoc, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            cmbTipDoc_Click();
    });
    // An emptied list reports index -1, which is ignored so that the last position stays. What is
    // kept is the position in the list, not the item's data that clave() and GrabarDocumento()
    // read.
    connect(cmbAct, &QComboBox::currentIndexChanged, this, [this] {
        if (cmbAct->currentIndex() >= 0)
            nTipoActividad_ = static_cast<int16_t>(cmbAct->currentIndex());
    });
    connect(chkDocE, &QCheckBox::toggled, this, &LibVtaDetNac::chkDocE_Click);
    // toggled fires on a real change alone, so loading a voided document also disables the fields
    // through this connection, while unchecking an already clear box does nothing.
    connect(chkFacNula, &QCheckBox::toggled, this, [this](bool on) { HabilitarEntrada(!on); });
    // This box and chkINMUEBLE exclude each other. Each clears the other when it is checked and
    // neither checks the other, so the two handlers cannot call each other without end.
    connect(ChkNoGiro, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkINMUEBLE->setChecked(false);
    });
    connect(chkINMUEBLE, &QCheckBox::toggled, this, &LibVtaDetNac::chkINMUEBLE_Click);
    connect(cmbAno, &QComboBox::currentIndexChanged, this, [this] {
        const auto anio = static_cast<int16_t>(cmbAno->currentData().toInt());
        // The months are refilled when the year really changes. PrepararDialogo() sets nAnoSel and
        // nMesSel to 0 so that the first selection always passes this test and its twin for the
        // month.
        if (cmbAno->currentIndex() >= 0 && (anio != nAnoSel || nAnoSel == 0)) {
            LlenaComboMeses(selFecha, anio);
            nAnoSel = anio;
        }
    });
    connect(cmbMes, &QComboBox::currentIndexChanged, this, [this] {
        const auto anio = static_cast<int16_t>(cmbAno->currentData().toInt());
        const auto mes = static_cast<int16_t>(cmbMes->currentData().toInt());
        if (cmbMes->currentIndex() >= 0 && (mes != nMesSel || nMesSel == 0)) {
            LlenaComboDias(selFecha, mes, anio);
            nDiasMes = DiasMes(mes, anio);
            nMesSel = mes;
        }
    });
    // The error is marked as handled whatever its code. A refused RUT also clears the name, so
    // that no name is left beside a RUT it does not belong to.
    connect(trtClie, &TextRut::Error, this, [this](int32_t codigo, bool& manejado) {
        manejado = true;
        if (codigo == TextRut::kRutInvalido) {
            aviso(QStringLiteral("El RUT ingresado no es válido."));
            trtClie->clear();
            tglRazSoc->clear();
        }
    });
    // The answer goes back through the reference argument, so the connection has to stay a direct
    // one. A highest stored value of 15 gives "R15"; a failed read or no generated key yet gives
    // an empty text.
    connect(trtClie, &TextRut::generatedKeyRequested, this, [](QString& mayor) {
        vt::db::Error err;
        const QVariant v = vt::books::aliasDatabase(QStringLiteral("Nol")).scalar(SqlMaxRutGenerado(), err);
        mayor = !err.ok() || v.isNull() ? QString() : QStringLiteral("R") + v.toString();
    });
}

// The entry mode is fixed by the session: 0 is the detailed entry, and any other value is the
// totalized one, without number, customer or voiding.
bool LibVtaDetNac::detallado() const { return gSesionLibros.nTipoIngreso == 0; }

bool LibVtaDetNac::desdeAbril2008() const
{
    return vt::books::sales::desdeAbril2008(gSesionLibros.nAno, gSesionLibros.nMes);
}

// Gives the type's code, not its row: "Otros (Liq. Facturas)" stands in the fourth row, index 3,
// but has code 4. With nothing selected the result is -1, which is no type's code.
int16_t LibVtaDetNac::tipoSeleccionado() const
{
    return cmbTipDoc->currentIndex() < 0 ? -1 : static_cast<int16_t>(cmbTipDoc->currentData().toInt());
}

// The fixed format without decimals keeps long numbers whole; the default format would turn
// 9999999999 into "1e+10".
QString LibVtaDetNac::textoNumero() const { return QString::number(TnoNumDoc->value(), 'f', 0).trimmed(); }

// Positions in CamposMonto match those of TnoMonTotal: 0 net, 1 exempt, 2 VAT, 3 other taxes, 4
// withholding, 5 non-recoverable VAT, 6 rebate, 7 total, 8 withheld VAT. The sales rules work on
// this array and never touch the widgets.
void LibVtaDetNac::leerCampos(CamposMonto& f) const
{
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = TnoMonTotal[i]->value();
}

void LibVtaDetNac::mostrarCampos(const CamposMonto& f)
{
    for (size_t i = 0; i < f.size(); ++i)
        TnoMonTotal[i]->setValue(f[i]);
}

// Opens the transaction before anything else, because leaving an amount or opening a breakdown can
// write the document long before OK. If it cannot start, the result is false and the dialog must
// not be shown; once started, done() ends it.
bool LibVtaDetNac::Cargar()
{
    // Remembers how the dialog was opened: 0 means a new document. regDoc.nlNumItem cannot tell
    // this later, since a new document can be saved while the dialog is still open.
    nlNumItemAbierto = gIdRegistro;
    nEscrito = 0;
    bAvisoSinAfecto = false;
    if (!transaccion_.comenzar())
        return false;
    PrepararDialogo();
    MostrarDocumento();
    return true;
}

// Puts lists, date and layout in their starting state for the working month and establishment. It
// runs before MostrarDocumento(), which needs the type list filled so that it can select the
// document's type.
void LibVtaDetNac::PrepararDialogo()
{
    bGrabado = false;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    setWindowTitle(QStringLiteral("Ingreso de Ventas Nacionales del Mes de ") + TextoMes(gSesionLibros.nMes)
                   + QStringLiteral(" de ") + QString::number(gSesionLibros.nAno));
    // A long month's name makes the caption wider than the fields.
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout()))
        vt::ui::widenForTitle(*raiz, *this);
    // For an opened document, a type that the establishment already has stored is offered even if
    // HayMontoVentaHabilitado() says no. A new document gets it through the enabled column alone.
    bFacCompraHab = HayMontoVentaHabilitado(suc, 80) || (nlNumItemAbierto != 0 && ExistenVtaNacTipoCodigo(suc, 80));
    bFacExentaHab = HayMontoVentaHabilitado(suc, 20) || (nlNumItemAbierto != 0 && ExistenVtaNacTipoCodigo(suc, 20));
    cargando_ = true;
    cmbTipDoc->clear();
    struct Tipo {
        const char* texto;
        int16_t codigo;
        bool ofrecido;
    };
    // The rows are in display order, so codes and positions differ. Types 5 and 8 share one
    // condition, and type 6 is not offered here; MostrarDocumento() adds it for a document that
    // has it.
    const Tipo tipos[] = {{"Factura", 0, true},
                          {"Nota Débito", 1, true},
                          {"Nota Crédito", 2, true},
                          {"Otros (Liq. Facturas)", 4, true},
                          {"Facturas Exentas", 3, bFacExentaHab},
                          {"Fac. Compra", 5, bFacCompraHab},
                          {"Factura de Inicio", 8, bFacCompraHab}};
    for (const Tipo& t : tipos)
        if (t.ofrecido)
            cmbTipDoc->addItem(QString::fromUtf8(t.texto), t.codigo);
    cmbTipDoc->setCurrentIndex(0);
    cargando_ = false;

    nAnoSel = nMesSel = 0;
    const int16_t anio = gSesionLibros.nAno;
    const int16_t mes = gSesionLibros.nMes;
    // Both limits lie in the working month, so for April they are the 1st and the 30th.
    selFecha.FechaMaxima = QDate(anio, mes, DiasMes(mes, anio));
    selFecha.FechaMinima = QDate(anio, mes, 1);
    LlenaComboAnios(selFecha);
    FijaFechaCombos(selFecha, selFecha.FechaMinima);
    double ultimoDia = 0;
    // GrabarDocumento() stores the day of the last save under this same key, so the next document
    // of the month starts on it. A stored 5 appears as "05"; when ultimoDia stays 0 the day is
    // "01".
    LeeValorMensual(40, mes, suc, QStringLiteral("UltimoDia"), ultimoDia);
    if (ultimoDia > 0) {
        cmbDia->setEditText(dosDigitos(static_cast<int>(Redondear(ultimoDia, 0))));
        ValidaDiaTexto(*cmbDia, static_cast<int16_t>(cmbMes->currentData().toInt()),
                       static_cast<int16_t>(cmbAno->currentData().toInt()));
    } else {
        cmbDia->setEditText(QStringLiteral("01"));
    }
    lblMesAno->setText(QStringLiteral(" /") + dosDigitos(mes) + QLatin1Char('/') + QString::number(anio)
                       + QLatin1Char(' '));
    lblNula->hide();
    tnoCantidad->hide();
    lblCantidad->hide();
    if (!detallado()) {
        FrmDatosBase->setTitle(QStringLiteral("Ingreso Totalizado de Documentos"));
        lblNombre->setText(QStringLiteral("Establec."));
        TnoNumDoc->setText(QStringLiteral("0"));
        for (QWidget* w : std::initializer_list<QWidget*>{TnoNumDoc, lblNumDoc, trtClie, LblRut, chkFacNula,
                                                          lblDatoUsuario, TglDatUsr})
            w->hide();
        tglRazSoc->setText(NombreSucursal(suc));
        tglRazSoc->setEnabled(false);
        // The date takes the place of the hidden number.
        datos_->removeWidget(lblFecha);
        // removeItem() detaches the row without deleting it, which is what lets the same layout be
        // added again in its new cell.
        datos_->removeItem(fecha_);
        datos_->addWidget(lblFecha, 1, 0);
        datos_->addLayout(fecha_, 1, 1);
    }
    cmdOK->show();
    cmdCancel->setText(QStringLiteral("&Cancelar"));
    if (desdeAbril2008())
        ChkNoGiro->setChecked(false);
    bInmueble = false;
    CargarColumnasVenta(suc);
}

// Fills the fields from the stored document, or from an empty record when gIdRegistro is 0. The
// order matters: the type is selected with its handler silenced, AjustarPorTipo() sets the fields'
// state, and the boxes and amounts come after it because it clears or rewrites them.
void LibVtaDetNac::MostrarDocumento()
{
    regDoc = RegVtaNac{};
    regDoc.nlNumItem = gIdRegistro;
    regDoc.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    regDoc.nMesWrk = gSesionLibros.nMes;
    if (gBARegVtaNac_Read(regDoc)) {
        trtClie->clear();
        if (regDoc.nlNumItem != 0 && detallado()) {
            trtClie->setValue(regDoc.sRut.trimmed());
            QString nombre;
            if (personas_.name(trtClie->value(), nombre))
                tglRazSoc->setText(nombre);
        }
    }
    // Starting point for trtClie_LostFocus(), which compares with it to tell a changed RUT from
    // one merely passed through.
    sRutAnterior = trtClie->text();
    const bool nuevo = regDoc.nlNumItem == 0;
    // "0" stands for a document without a number; cmbTipDoc_Click() suggests one while this value
    // is there.
    if (nuevo)
        regDoc.nlNumDoctxt = QStringLiteral("0");
    AjustarCamposPorColumnas();
    LlenaComboActividades(*cmbAct, gSesionLibros.nlNumItemSuc, nuevo ? nTipoActividad_ : regDoc.nbActiv);
    // A new document, or one stored with activity -1, takes the first row. An activity missing
    // from the list makes findData() return -1, which std::max raises to that same row; an empty
    // list selects nothing.
    const int actividad = nuevo || regDoc.nbActiv == -1 ? 0 : std::max(0, cmbAct->findData(regDoc.nbActiv));
    cmbAct->setCurrentIndex(cmbAct->count() > 0 ? actividad : -1);
    cargando_ = true;
    if (!nuevo) {
        if (detallado())
            TnoNumDoc->setText(regDoc.nlNumDoctxt.trimmed());
        // A stored type the list does not offer (a credit note against a voucher, loaded data) is
        // listed for this document, so that saving it keeps its type.
        if (cmbTipDoc->findData(regDoc.nbTipoDoc) < 0) {
            const QString texto = regDoc.nbTipoDoc == 3   ? QStringLiteral("Facturas Exentas")
                                  : regDoc.nbTipoDoc == 5 ? QStringLiteral("Fac. Compra")
                                  : regDoc.nbTipoDoc == 6 ? QStringLiteral("Nota de crédito emitida por vale")
                                  : regDoc.nbTipoDoc == 8 ? QStringLiteral("Factura de Inicio")
                                                          : QString();
            if (!texto.isEmpty())
                cmbTipDoc->addItem(texto, regDoc.nbTipoDoc);
        }
        cmbTipDoc->setCurrentIndex(cmbTipDoc->findData(regDoc.nbTipoDoc));
        if (regDoc.dtFechaDoc.isValid() && regDoc.dtFechaDoc != fechaCero())
            cmbDia->setEditText(dosDigitos(regDoc.dtFechaDoc.day()));
    } else {
        cmbTipDoc->setCurrentIndex(0);
        // No listed type has code -1, so the user's first choice of type counts as a change and
        // gets a number suggested.
        regDoc.nbTipoDoc = -1;
    }
    cargando_ = false;
    // What the type's click does to the fields, without its number suggestion.
    AjustarPorTipo(tipoSeleccionado());
    if (nuevo && detallado())
        sugerirNumero(0, regDoc.bDocE, true);
    // This box goes first: its toggle runs AjustarPorTipo(), which unchecks the real-estate box,
    // so that one must be set afterwards.
    chkDocE->setChecked(regDoc.bDocE);
    ChkNoGiro->setChecked(regDoc.DelGiro == 1);
    // The period is compared as text, year before month, which orders correctly at a fixed width:
    // "201512" is below "201601". GrabarDocumento() applies the same limit when it stores the box.
    if (PeriodoActual() >= QStringLiteral("201601"))
        chkINMUEBLE->setChecked(regDoc.bINMUEBLE);
    CalcularTotalesVtaNac(regDoc);
    const auto aCampos = [this] {
        // The sign depends on the type, whatever sign was stored: a rebate of 650 is shown as 650
        // for type 3 and as -650 for the others. GrabarDocumento() stores the absolute value
        // again.
        const double reb = regDoc.nbTipoDoc == 3 ? std::abs(regDoc.ndRebaja65) : -std::abs(regDoc.ndRebaja65);
        mostrarCampos({regDoc.ndTotNeto, regDoc.ndTotExento, regDoc.ndIVA, regDoc.ndTotOtrosImpto, regDoc.ndTotRecargo,
                       regDoc.ndIVAIrrecuperable, reb, regDoc.ndTotDocumen, regDoc.ndIVARetenido});
    };
    aCampos();
    TglDatUsr->setText(regDoc.sCodDatoUsuario.left(6));
    lblNula->hide();
    if (regDoc.bNula) {
        lblNula->show();
        chkFacNula->setChecked(true);
    } else {
        chkFacNula->setChecked(false);
    }
    // Shown a second time because a change of the void box runs HabilitarEntrada(), which applies
    // state and limits to the amount fields again.
    aCampos();
}

// Proposes the number after the last one found for this establishment, type and electronic flag:
// after 1204 the field shows 1205. It overwrites whatever the field holds, so callers first check
// that a new number is due.
void LibVtaDetNac::sugerirNumero(int16_t tipo, bool bDocE, bool anterior)
{
    ndUltimoNumero = vt::books::sales::ultimoNumeroVtaNac(gSesionLibros.nlNumItemSuc, tipo, bDocE, anterior);
    TnoNumDoc->setText(QString::number(ndUltimoNumero + 1, 'f', 0));
}

// Carries estado_ over to the widgets. The rules change estado_ alone, so each change needs this
// call to become visible. The navigation flag set here is read again by GrabarDocumento(), where
// it tells whether an amount has its own breakdown.
void LibVtaDetNac::aplicarEstado()
{
    for (size_t i = 0; i < 9; ++i) {
        if (i == 7)
            continue;
        const auto& c = estado_.campo[i];
        TnoMonTotal[i]->setEnabled(c.habilitado);
        TnoMonTotal[i]->setNavegar(c.composicion);
        TnoMonTotal[i]->setMaximo(c.maximo);
    }
    LblDescripc[5]->setEnabled(estado_.etiquetaIrrecuperable);
    LblDescripc[8]->setEnabled(estado_.etiquetaIvaRetenido);
}

void LibVtaDetNac::AjustarCamposPorColumnas()
{
    vt::books::sales::AjustarCamposPorColumnas(estado_, gColumnasVenta, regDoc, tipoSeleccionado(), PeriodoActual());
    LblDescripc[0]->setText(QStringLiteral(" Monto Afecto "));
    LblDescripc[1]->setText(QStringLiteral(" Monto Exento "));
    aplicarEstado();
}

// Runs when the void box changes. The name is disabled again for a totalized entry because there
// it holds the establishment's name, which the loop above would have opened for editing.
void LibVtaDetNac::HabilitarEntrada(bool habilitado)
{
    lblNula->setVisible(!habilitado);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbAct, trtClie, tglRazSoc, TnoNumDoc, cmbTipDoc, cmbDia, TglDatUsr})
        w->setEnabled(habilitado);
    if (!detallado())
        tglRazSoc->setEnabled(false);
    vt::books::sales::HabilitarEntrada(estado_, habilitado, tipoSeleccionado());
    aplicarEstado();
}

void LibVtaDetNac::AjustarPorTipo(int16_t tipo)
{
    // The boxes' own click rules run first; the state by type and columns then has the last word.
    ChkNoGiro->setChecked(false);
    chkINMUEBLE->setChecked(false);
    // Read after the boxes are cleared, since unchecking the real-estate box can set the rebate to
    // 0 and the rules must start from that amount.
    CamposMonto f{};
    leerCampos(f);
    vt::books::sales::AjustarPorTipo(estado_, f, regDoc, gColumnasVenta, tipo, desdeAbril2008(), PeriodoActual());
    ChkNoGiro->setVisible(estado_.noGiroVisible);
    chkINMUEBLE->setVisible(estado_.inmuebleVisible);
    chkFacNula->setEnabled(estado_.nulaHabilitada);
    mostrarCampos(f);
    aplicarEstado();
}

// Sees each event before the widget does. Returning true consumes it, which happens for some keys;
// focus events always go on, so work that needs the widget's own handling to be over is queued.
bool LibVtaDetNac::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter
            && (watched == chkDocE || watched == cmbAct || watched == cmbAno || watched == cmbMes || watched == cmbDia
                || watched == cmbTipDoc))
            return true;
        // A typed character on the void box moves on to the OK button instead of reaching the box.
        if (watched == chkFacNula && !tecla->isAutoRepeat() && vt::ui::typesCharacter(*tecla)) {
            // The space bar still voids: the focus moves before the box would see its release.
            if (tecla->key() == Qt::Key_Space)
                chkFacNula->click();
            cmdOK->setFocus();
            return true;
        }
        if (watched == cmbTipDoc && teclaTipo(tecla->key()))
            return true;
    }
    if (t == QEvent::FocusIn) {
        if (watched == tglRazSoc)
            razonAlEntrar_ = tglRazSoc->text();
        // The window given the activation back (a box gone) is no entry into the amount: the box that
        // entry raises would come again at each return.
        for (int i = 0; i < 9; ++i)
            if (watched == TnoMonTotal[static_cast<size_t>(i)]
                && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
                montoGotFocus(i);
    }
    if (t == QEvent::FocusOut) {
        if (watched == cmbTipDoc)
            cmbTipDoc_LostFocus();
        else if (watched == cmbDia)
            cmbDia_LostFocus();
        else if (watched == trtClie)
            QMetaObject::invokeMethod(
                this, [this] { trtClie_LostFocus(); }, Qt::QueuedConnection);
        else if (watched == tglRazSoc && !perdidoPorOtraVentana(event)) {
            // Asks when a name that was there on entry has changed by more than its outer blanks.
            // Filling in a name that was empty needs no confirmation, and "No" puts the earlier
            // name back.
            if (tglRazSoc->text().trimmed() != razonAlEntrar_.trimmed() && !razonAlEntrar_.trimmed().isEmpty()
                && MsgBox(QStringLiteral("Usted ha modificado datos asociados al RUT. Confirme su ingreso."),
                          Buttons::YesNo, Icon::Question)
                       == Answer::No)
                tglRazSoc->setText(razonAlEntrar_);
            // The customer's RUT is checked first, by its own box: its name is asked for only
            // once the RUT stands.
            if (tglRazSoc->text().trimmed().isEmpty() && rutValido(trtClie->text()) && detallado()) {
                aviso(QStringLiteral("Debe registrar Razón Social."));
                tglRazSoc->clear();
                // The focus is still moving to another widget at this point, so the return to the
                // name waits until that move is over.
                QMetaObject::invokeMethod(tglRazSoc, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            }
        }
        for (int i = 0; i < 9; ++i)
            if (watched == TnoMonTotal[static_cast<size_t>(i)]) {
                // After the field's own check of the typed text; OK runs it first when it is clicked
                // straight from the field.
                recalculoPendiente_ = i;
                QMetaObject::invokeMethod(
                    this, [this] { recalculoPendiente(); }, Qt::QueuedConnection);
            }
    }
    return QDialog::eventFilter(watched, event);
}

// Selects a type by its letter and returns true when the key was used. E and A are refused while
// their type is not enabled; otherwise findData() could return -1 and leave the combo with no type
// at all.
bool LibVtaDetNac::teclaTipo(int key)
{
    int16_t tipo = -1;
    switch (key) {
    case Qt::Key_F: tipo = 0; break;
    case Qt::Key_D: tipo = 1; break;
    case Qt::Key_C: tipo = 2; break;
    case Qt::Key_O: tipo = 4; break;
    case Qt::Key_E:
        if (!bFacExentaHab)
            return false;
        tipo = 3;
        break;
    case Qt::Key_A:
        if (!bFacCompraHab)
            return false;
        tipo = 5;
        break;
    default: return false;
    }
    cmbTipDoc->setCurrentIndex(cmbTipDoc->findData(tipo));
    QCoreApplication::processEvents();
    return true;
}

// Empty text and three or more characters are refused before the numeric test, so "123" is an
// invalid day and "x" a non-numeric entry. The list's length is the upper limit: with 30 entries,
// 31 is refused. After the message the first day is put back.
void LibVtaDetNac::cmbDia_LostFocus()
{
    const QString texto = cmbDia->currentText().trimmed();
    bool numerico = false;
    const int dia = texto.toInt(&numerico);
    QString mensaje;
    Icon icono = Icon::Information;
    if (texto.isEmpty() || texto.size() >= 3)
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

// Fetches the name of the RUT just typed. An unknown RUT clears the old name if the RUT changed;
// with the same RUT, a name typed by hand stays. When the lookup fails, sRutAnterior is left as it
// was, so the next exit still sees the change.
void LibVtaDetNac::trtClie_LostFocus()
{
    const QString rut = trtClie->text();
    if (rut.trimmed().isEmpty() && rut == sRutAnterior)
        return;
    QString nombre;
    if (!personas_.name(trtClie->value(), nombre))
        return;
    if (!nombre.trimmed().isEmpty() || rut != sRutAnterior)
        tglRazSoc->setText(nombre);
    sRutAnterior = rut;
}

// Suggests a number just for a detailed document that has none yet, so choosing another type never
// renumbers a document that was opened with its number. The fields are adjusted to the type in
// either case.
void LibVtaDetNac::cmbTipDoc_Click()
{
    const int16_t tipo = tipoSeleccionado();
    bDocElectronico = chkDocE->isChecked();
    const QString numero = regDoc.nlNumDoctxt.trimmed();
    if (detallado() && (numero.isEmpty() || numero == QStringLiteral("0"))
        && (regDoc.nbTipoDoc != tipo || !regDoc.bDocE))
        sugerirNumero(tipo, bDocElectronico, false);
    AjustarPorTipo(tipo);
}

// regDoc takes the new type once its number has been accepted. Until then it holds -1, so a
// refused type remains different from the selected one and is checked again on the next exit. A
// stored document left with its own type skips the check.
void LibVtaDetNac::cmbTipDoc_LostFocus()
{
    const int16_t tipo = tipoSeleccionado();
    if (regDoc.nlNumItem != 0 && regDoc.nbTipoDoc == tipo)
        return;
    if (!detallado()) {
        regDoc.nbTipoDoc = tipo;
        return;
    }
    regDoc.nbTipoDoc = -1;
    if (ValidarNumeroDocumento(tipo, textoNumero()))
        regDoc.nbTipoDoc = tipo;
}

// The electronic flag takes part in the search for the last number, so changing it calls for a new
// suggestion.
void LibVtaDetNac::chkDocE_Click()
{
    if (cargando_)
        return;
    const bool marcado = chkDocE->isChecked();
    const int16_t tipo = tipoSeleccionado();
    bDocElectronico = marcado;
    if (detallado() && (regDoc.nbTipoDoc != tipo || regDoc.bDocE != marcado))
        sugerirNumero(tipo, marcado, true);
    // AjustarPorTipo() unchecks this box, so the user's choice is saved before the call and put
    // back after it.
    nNoGiroGuardado = ChkNoGiro->isChecked();
    AjustarPorTipo(tipo);
    ChkNoGiro->setChecked(nNoGiroGuardado);
}

// The rebate can be entered while this box is checked. The state is changed in estado_ as well as
// in the widget, because the next aplicarEstado() would otherwise undo it.
void LibVtaDetNac::chkINMUEBLE_Click()
{
    const bool marcado = chkINMUEBLE->isChecked();
    if (marcado) {
        ChkNoGiro->setChecked(false);
        estado_.campo[6].habilitado = true;
    } else {
        estado_.campo[6].habilitado = false;
        if (regDoc.nbTipoDoc == 3)
            TnoMonTotal[6]->setText(QStringLiteral("0"));
    }
    TnoMonTotal[6]->setEnabled(estado_.campo[6].habilitado);
    bInmueble = marcado;
    const int16_t tipo = tipoSeleccionado();
    if (detallado() && !cargando_ && (regDoc.nbTipoDoc != tipo || regDoc.bDocE != bDocElectronico))
        sugerirNumero(tipo, bDocElectronico, true);
}

// Collects what identifies the document from the screen rather than from regDoc, so the check
// judges what is about to be saved. The line-of-business flag counts from April 2008 on and is 0
// for earlier periods.
vt::books::sales::ClaveVtaNac LibVtaDetNac::clave(int16_t tipo, const QString& numero) const
{
    vt::books::sales::ClaveVtaNac c;
    c.sucursal = gSesionLibros.nlNumItemSuc;
    c.mes = gSesionLibros.nMes;
    c.actividad = static_cast<int16_t>(cmbAct->currentData().toInt());
    c.tipo = tipo;
    c.numero = numero;
    c.bDocE = chkDocE->isChecked();
    c.rut = trtClie->value();
    c.delGiro = desdeAbril2008() && ChkNoGiro->isChecked() ? 1 : 0;
    c.totalizado = !detallado();
    c.desdeAbril = desdeAbril2008();
    c.inmueble = bInmueble;
    c.escrito = nEscrito != 0;
    // The purchase-invoice withholding kind is judged on the amounts the user sees.
    c.iva = TnoMonTotal[2]->value();
    c.ivaRetenido = TnoMonTotal[8]->value();
    return c;
}

// A renumerado of 0 or more is a replacement number for the field. For 58, ndUltimoNumero becomes
// 57, the same relation of last number and shown number that sugerirNumero() keeps.
bool LibVtaDetNac::ValidarNumeroDocumento(int16_t tipo, const QString& numero)
{
    bDocElectronico = chkDocE->isChecked();
    double renumerado = -1;
    const bool ok = vt::books::sales::ValidarNumeroDocumento(clave(tipo, numero), regDoc, renumerado);
    if (renumerado >= 0) {
        ndUltimoNumero = renumerado - 1;
        TnoNumDoc->setText(QString::number(renumerado, 'f', 0));
    }
    return ok;
}

// Derives the total from the other fields and the selected type; field 7 is disabled, so its value
// comes from code alone.
void LibVtaDetNac::CalcularTotalDocumento()
{
    CamposMonto f{};
    leerCampos(f);
    TnoMonTotal[7]->setValue(vt::books::sales::totalDocumentoVtaNac(f, tipoSeleccionado()));
}

// Recalculates and, while the document has no item number, also saves it. That save belongs to the
// open transaction, so cancelling still discards it.
void LibVtaDetNac::RecalcularMontos(int indice)
{
    recalcularCampos(indice);
    if (regDoc.nlNumItem == 0)
        GrabarDocumento();
}

// A totalized or voided document needs no customer; any other needs both RUT and name, blanks not
// counting.
bool LibVtaDetNac::datosClienteCompletos() const
{
    if (!detallado() || chkFacNula->isChecked())
        return true;
    return !trtClie->text().trimmed().isEmpty() && !tglRazSoc->text().trimmed().isEmpty();
}

// The part of RecalcularMontos() that does not save, so AbrirDetalleMonto() can use it before its
// own save. The warning flag goes into the rules and comes back, which keeps its state from one
// amount to the next. A negative r.foco leaves the focus where it is.
void LibVtaDetNac::recalcularCampos(int indice)
{
    vt::books::sales::RecalculoVtaNac r;
    leerCampos(r.campos);
    r.avisoSinAfecto = bAvisoSinAfecto;
    vt::books::sales::RecalcularMontos(indice, r, regDoc, tipoSeleccionado(), gTasaIva, PeriodoActual());
    bAvisoSinAfecto = r.avisoSinAfecto;
    mostrarCampos(r.campos);
    if (r.foco >= 0 && TnoMonTotal[static_cast<size_t>(r.foco)]->isEnabled())
        TnoMonTotal[static_cast<size_t>(r.foco)]->setFocus();
}

// Reminds the user of a missing RUT or, once that is there, of a missing name. The message box and
// setFocus() raise focus events of their own; enFoco_ keeps these from starting the reminder
// again.
void LibVtaDetNac::montoGotFocus(int i)
{
    Q_UNUSED(i);
    if (!detallado() || chkFacNula->isChecked() || enFoco_)
        return;
    enFoco_ = true;
    if (trtClie->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Debe ingresar Rut al Documento."));
        if (trtClie->isEnabled())
            trtClie->setFocus();
    } else if (tglRazSoc->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Usted no ha ingresado la Razón Social asociada al documento."));
        if (tglRazSoc->isEnabled())
            tglRazSoc->setText(QString());
    }
    enFoco_ = false;
}

// The slot is emptied before the work starts. When OK has already run the calculation, the queued
// call finds -1 and does nothing, so an amount is not recalculated twice.
void LibVtaDetNac::recalculoPendiente()
{
    const int i = recalculoPendiente_;
    recalculoPendiente_ = -1;
    if (i >= 0)
        montoLostFocus(i);
}

void LibVtaDetNac::montoLostFocus(int i)
{
    // A queued call can arrive once the dialog has closed; it must not write then, because the
    // transaction is already over.
    if (!isVisible() || cerrado_)
        return;
    // An empty field also reads as 0, and this makes it show "0".
    if (TnoMonTotal[static_cast<size_t>(i)]->value() == 0)
        TnoMonTotal[static_cast<size_t>(i)]->setText(QStringLiteral("0"));
    if (detallado() && !chkFacNula->isChecked()) {
        if (trtClie->text().trimmed().isEmpty()) {
            if (trtClie->isEnabled())
                trtClie->setFocus();
            return;
        }
        // Without a complete customer the focus goes back and nothing is recalculated, since
        // recalculating a new document would also save it.
        if (tglRazSoc->text().trimmed().isEmpty()) {
            if (tglRazSoc->isEnabled())
                tglRazSoc->setFocus();
            return;
        }
    }
    RecalcularMontos(i);
}

// Opens the breakdown of one amount and reads the result back. The steps depend on each other:
// recalculate, save so that an item number exists, prepare the record, run the sub-dialog, then
// refresh the fields and the total.
void LibVtaDetNac::AbrirDetalleMonto(int indice)
{
    // F2 leaves the amount typed in the field as Tab does: its VAT by the entry's rule first, or the new
    // document would be saved, and the breakdown read back, beside the VAT of the old amount.
    if ((indice == 0 || indice == 1) && datosClienteCompletos())
        recalcularCampos(indice);
    // The sub-dialogs write under the document's item number.
    if (regDoc.nlNumItem == 0) {
        if (!GrabarDocumento())
            return;
        nEscrito = 1;
    }
    const QString periodo = PeriodoActual();
    CamposMonto f{};
    leerCampos(f);
    int foco = -1;
    // On refusal no sub-dialog opens; a foco of 0 or more names the field to go to, provided it is
    // enabled.
    if (!vt::books::sales::prepararDetalleMonto(indice, f, regDoc, regDoc.nbTipoDoc, periodo, foco)) {
        if (foco >= 0 && TnoMonTotal[static_cast<size_t>(foco)]->isEnabled())
            TnoMonTotal[static_cast<size_t>(foco)]->setFocus();
        CalcularTotalDocumento();
        return;
    }
    switch (indice) {
    case 0:
    case 1: {
        LibVtaDetNacCtas d(this);
        d.mnTipoMonto = static_cast<int16_t>(indice);
        d.Cargar();
        vt::msg::runModal(d);
        break;
    }
    case 3: {
        LibVtaDetImptos d(this);
        d.Cargar();
        vt::msg::runModal(d);
        break;
    }
    case 4: {
        LibVtaDetRetencion d(this);
        d.Cargar();
        vt::msg::runModal(d);
        break;
    }
    case 8: {
        LibVtaDetIvaRet d(this);
        d.Cargar();
        vt::msg::runModal(d);
        break;
    }
    default: break;
    }
    // Read back however the sub-dialog was closed, as its result is not looked at here. If the
    // breakdown calls for new amounts, the calculation starts from the net amount before the total
    // is worked out.
    const bool recalcular = vt::books::sales::leerDetalleMonto(indice, f, regDoc, periodo);
    mostrarCampos(f);
    if (recalcular)
        RecalcularMontos(0);
    CalcularTotalDocumento();
}

// Checks the number and the customer, copies the fields to regDoc, and writes the document, its
// default detail lines and the values remembered for the month. Several paths call it before OK,
// so it must work repeatedly on the same document. It returns true when the document itself was
// written.
bool LibVtaDetNac::GrabarDocumento()
{
    const int16_t tipo = tipoSeleccionado();
    const auto actividad = static_cast<int16_t>(cmbAct->currentData().toInt());
    const QString numero = textoNumero();
    if (!ValidarNumeroDocumento(tipo, numero))
        return false;
    // The name field of a customer whose name could not be read holds no stored name.
    if (!personas_.saveable())
        return false;
    regDoc.sNombre = tglRazSoc->text().trimmed();
    if (!detallado()) {
        // A totalized row skips the customer checks. A voided document skips them too, and
        // regDoc.sRut keeps what it had.
        regDoc.sRut = kRutTotal;
    } else if (!chkFacNula->isChecked()) {
        regDoc.sRut = trtClie->value().trimmed();
        if (regDoc.sRut.isEmpty() && trtClie->isEnabled()) {
            trtClie->setFocus();
            aviso(QStringLiteral("Debe ingresar Rut al Documento."));
            return false;
        }
        if (!regDoc.sRut.isEmpty() && !regDoc.sNombre.isEmpty()) {
            GrabaPersona(regDoc.sRut, regDoc.sNombre, QString(), 4);
        } else if (!regDoc.sRut.isEmpty() && tglRazSoc->isEnabled()) {
            tglRazSoc->setFocus();
            aviso(QStringLiteral("Usted no ha ingresado la Razón Social asociada al documento."));
            return false;
        }
    }
    const int dia = static_cast<int>(Redondear(cmbDia->currentText().trimmed().toDouble(), 0));
    regDoc.nbActiv = actividad;
    regDoc.nbTipoDoc = tipo;
    regDoc.nlNumDoctxt = numero;
    // The day list has already refused an impossible day; a day typed without leaving the list
    // still gives a real date.
    const int ultimo = DiasMes(gSesionLibros.nMes, gSesionLibros.nAno);
    // Text that is not a number reads as 0 and becomes day 1; 31 typed in April becomes the 30th.
    regDoc.dtFechaDoc = QDate(gSesionLibros.nAno, gSesionLibros.nMes, std::clamp(dia, 1, ultimo));
    regDoc.bNula = chkFacNula->isChecked();
    regDoc.bDocE = chkDocE->isChecked();
    regDoc.DelGiro = desdeAbril2008() && ChkNoGiro->isChecked() ? 1 : 0;
    regDoc.bINMUEBLE = PeriodoActual() >= QStringLiteral("201601") && chkINMUEBLE->isChecked();
    // The code is always stored six characters wide: "AB" is followed by four blanks.
    regDoc.sCodDatoUsuario = TglDatUsr->text().left(6).leftJustified(6, QLatin1Char(' '));
    CalcularTotalDocumento();
    CamposMonto f{};
    leerCampos(f);
    regDoc.ndTotNeto = f[0];
    regDoc.ndTotExento = f[1];
    regDoc.ndIVA = f[2];
    regDoc.ndIVAIrrecuperable = f[5];
    regDoc.ndRebaja65 = std::abs(f[6]);
    regDoc.ndIVARetenido = f[8];
    // Without a breakdown the single amount of other taxes goes to the one tax selected by
    // estado_.nColOtrosImp. With a breakdown the fields of regDoc are left alone, because the
    // shown amount is then a sum of several taxes.
    if (!TnoMonTotal[3]->navegar()) {
        switch (estado_.nColOtrosImp) {
        case 3: regDoc.ndImpto_c113 = f[3]; break;
        case 4:
        case 9: regDoc.ndImpto_c577 = f[3]; break;
        case 6: regDoc.ndImpto_c32 = f[3]; break;
        case 7: regDoc.ndImpto_c150 = f[3]; break;
        case 8: regDoc.ndImpto_c146 = f[3]; break;
        case 15: regDoc.ndvariable752 = f[3]; break;
        case 16: regDoc.ndOtroImpto = f[3]; break;
        default: break;
        }
    }
    // Must follow the assignments above, since the totals are worked out from the amounts now in
    // regDoc.
    CalcularTotalesVtaNac(regDoc);
    const bool escrito = gBARegVtaNac_Update(regDoc);
    if (escrito) {
        // A net or exempt amount without a breakdown gets one detail line with quantity 1 and
        // account -1: 50000 is stored with unit price 50000 and total 50000. An amount with a
        // breakdown is skipped, so that the lines entered by the user stay. This needs the item
        // number, hence its place after the update.
        for (int16_t tipoMonto : {0, 1}) {
            if (TnoMonTotal[static_cast<size_t>(tipoMonto)]->navegar())
                continue;
            RegVtaNacDetalle det;
            det.nlNumItemDoc = regDoc.nlNumItem;
            det.nlNumItemCta = -1;
            det.nbTipoMonto = tipoMonto;
            det.ndTotalMonto = det.ndPrecioUnitario = f[static_cast<size_t>(tipoMonto)];
            det.ndCantidad = 1;
            det.sDescripcion = QStringLiteral("Detalle Doc.Ing.BV-NOL");
            gBARegVtaNac_UpdateDetalle(det);
        }
        nEscrito = 1;
    } else {
        // The store keeps its error text; the user must know the document was not saved.
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    }
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    GrabaValorMensual(40, gSesionLibros.nMes, suc, QStringLiteral("UltimoDia"),
                      cmbDia->currentText().trimmed().toDouble());
    // An empty key means that no last number is remembered for this type.
    const QString claveNumero = vt::books::sales::claveNumeroSugerido(tipo);
    if (!claveNumero.isEmpty())
        GrabaValorMensual(40, gSesionLibros.nMes, suc, claveNumero, regDoc.nlNumDoctxt.toDouble());
    return escrito;
}

// Saves first and checks the amounts afterwards. A failed check leaves the dialog open with the
// document written but not committed; the next OK saves it again and Cancel discards it.
void LibVtaDetNac::cmdOK_Click()
{
    // A click on OK straight from an amount comes before the queued recalculation, so it is done
    // here and the save uses the new VAT and total.
    recalculoPendiente();
    if (!GrabarDocumento())
        return;
    const bool nula = chkFacNula->isChecked();
    // Types 2 and 6, both credit notes, and voided documents may have neither a net nor an exempt
    // amount.
    if (TnoMonTotal[0]->value() == 0 && TnoMonTotal[1]->value() == 0 && regDoc.nbTipoDoc != 2 && regDoc.nbTipoDoc != 6
        && !nula) {
        aviso(QStringLiteral("Debe registrar Monto Afecto ó Monto Exento."));
        if (TnoMonTotal[0]->isEnabled())
            TnoMonTotal[0]->setFocus();
        else if (TnoMonTotal[1]->isEnabled())
            TnoMonTotal[1]->setFocus();
        return;
    }
    // A purchase invoice or start-of-activity invoice carries the VAT its customer withheld, or is
    // exempt.
    const int16_t tipo = regDoc.nbTipoDoc;
    if ((tipo == 5 || tipo == 8) && !nula && TnoMonTotal[8]->value() == 0 && TnoMonTotal[1]->value() == 0) {
        aviso(QStringLiteral("El Tipo de Documento ") + cmbTipDoc->currentText()
              + QStringLiteral(", debe tener ingresado IVA Retenido distinto de Cero ó Monto Exento distinto de "
                               "Cero."));
        TnoMonTotal[8]->setFocus();
        return;
    }
    // The one place where bGrabado becomes true; done() commits on this flag, not on the dialog's
    // result code.
    bGrabado = true;
    if (!detallado())
        aviso(QStringLiteral("Debe ingresar la Cantidad de Documentos Totalizados en la pestaña Resumen F29 Anv."));
    accept();
}

// Asks for confirmation only if the dialog was opened for a new document, even when that document
// has been saved meanwhile. If the user does not confirm, the dialog stays open.
void LibVtaDetNac::cmdCancel_Click()
{
    if (nlNumItemAbierto == 0 && !vt::books::confirmarCancelarNuevo()) {
        cmdOK->setFocus();
        return;
    }
    bGrabado = false;
    reject();
}

// Every way out ends the transaction: committed only after an OK whose save and checks passed.
void LibVtaDetNac::done(int result)
{
    // Lets the transaction end once, however often the dialog is closed, and the flag set here
    // also stops a recalculation still in the queue.
    if (!cerrado_) {
        cerrado_ = true;
        transaccion_.terminar(bGrabado);
        nEscrito = 0;
    }
    QDialog::done(result);
}

namespace vt::books {

// Opens the document selected by gIdRegistro, or a new one when it is 0. Nothing is shown if
// Cargar() fails, and the caller gets no result back: whether the document was kept is settled in
// done().
void showNationalSalesEntry(int16_t& nTipoActividad, QWidget* parent)
{
    LibVtaDetNac dialogo(nTipoActividad, parent);
    if (!dialogo.Cargar())
        return;
    vt::msg::runModal(dialogo);
}

} // namespace vt::books

// What the receipt sales and receipt returns entry dialogs share: one row of the working month and
// establishment with its activity, day, amounts with VAT included, exempt amount and other taxes, the
// amounts broken down by account (LibVtaDetBolDevCtas), and one transaction on the books alias manager from
// load to close, committed only after OK saved the row. Its rules are in books/sales/BoletasDevoluciones.h
// and OtrosImptosVenta.h.

#include "books/sales/ui/ReceiptEntryDialog.h"

#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/ColumnasVenta.h"
#include "books/sales/OtrosImptosVenta.h"
#include "books/sales/ui/LibVtaDetBolDevCtas.h"
#include "books/sales/ui/LibVtaDetImptos.h"
#include "books/sales/ui/internal/EntryHelpers.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/TransaccionEntrada.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/TabOrder.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::books::sales {

namespace {
// Fifteen digits is still below 2^53, so a double holds every whole amount up to this limit
// exactly.
constexpr double kQuinceNueves = 999999999999999.0;
constexpr double kDoceNueves = 999999999999.0;
} // namespace

// Builds the widgets common to both dialogs and connects them, but reads no data and opens no
// transaction: Cargar does that. Amount fields 0 to 3 are the taxed amount, the exempt amount, the
// other taxes and their total, and the other methods rely on those indexes.
ReceiptEntryDialog::ReceiptEntryDialog(const QString& objectName, int16_t libro, int16_t& nTipoActividad,
                                       QWidget* parent)
    : QDialog(parent), libro_(libro), nTipoActividad_(nTipoActividad),
      transaccion_(std::make_unique<vt::books::TransaccionEntrada>())
{
    vt::ui::tabInVisualOrder(this);
    setObjectName(objectName);
    auto* raiz = new QVBoxLayout(this);
    FrmDatos = new QGroupBox(this);
    FrmDatos->setObjectName(QStringLiteral("FrmDatos"));
    cabecera = new QGridLayout(FrmDatos);
    const auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, FrmDatos);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    lblAct = etiqueta("lblAct", QStringLiteral("Actividad"));
    cmbAct = new QComboBox(FrmDatos);
    cmbAct->setObjectName(QStringLiteral("cmbAct"));
    cmbAct->setMinimumWidth(220);
    Label1 = etiqueta("Label1", QStringLiteral("Fecha "));
    cmbDia = new QComboBox(FrmDatos);
    cmbDia->setObjectName(QStringLiteral("cmbDia"));
    cmbDia->setEditable(true);
    cmbDia->setMaximumWidth(70);
    lblMesAno = etiqueta("lblMesAno", QString());
    // The month and year lists are never shown, because the entry is tied to the working period;
    // lblMesAno shows it instead. They still exist because prepararDiaDelMes works on all three
    // date lists.
    cmbMes = new QComboBox(FrmDatos);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    cmbMes->hide();
    cmbAno = new QComboBox(FrmDatos);
    cmbAno->setObjectName(QStringLiteral("cmbAno"));
    cmbAno->hide();
    cabecera->addWidget(lblAct, 0, 0);
    cabecera->addWidget(cmbAct, 0, 1);
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(cmbDia);
    fecha->addWidget(lblMesAno);
    fecha->addStretch();
    cabecera->addWidget(Label1, 1, 0);
    cabecera->addLayout(fecha, 1, 1);
    raiz->addWidget(FrmDatos);

    montos = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i));
        auto* f = new TextNumero(this);
        f->setObjectName(QStringLiteral("TnoMonTotal(%1)").arg(i));
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMaximo(kQuinceNueves);
        f->setMinimumWidth(180);
        LblDescripc[static_cast<size_t>(i)] = l;
        TnoMonTotal[static_cast<size_t>(i)] = f;
        montos->addWidget(l, i, 0);
        montos->addWidget(f, i, 1);
        // The total follows each finished edit, while Navegar opens the breakdown of the field it
        // came from; the lambda takes i by value, so each field keeps its own index.
        connect(f, &TextNumero::editingFinished, this, &ReceiptEntryDialog::SumarTotal);
        connect(f, &TextNumero::Navegar, this, [this, i] { AbrirDetalleMonto(i); });
        vt::books::sales::atenderErrorNumero(f, true);
    }
    // The total is only ever computed by SumarTotal, so it cannot be typed.
    TnoMonTotal[3]->setEnabled(false);
    montos->setColumnStretch(2, 1);
    raiz->addLayout(montos);

    chkDocE = new QCheckBox(QString::fromUtf8("Documento Electrónico"), this);
    chkDocE->setObjectName(QStringLiteral("chkDocE"));
    lblDatUsr = new QLabel(QStringLiteral("Dato Usuario:"), this);
    lblDatUsr->setObjectName(QStringLiteral("lblDatUsr"));
    TglDatUsr = new TextGeneral(this);
    TglDatUsr->setObjectName(QStringLiteral("TglDatUsr"));
    TglDatUsr->setMaxLength(6);
    TglDatUsr->setMaximumWidth(90);
    auto* pie = new QHBoxLayout;
    pie->addWidget(chkDocE);
    pie->addStretch();
    pie->addWidget(lblDatUsr);
    pie->addWidget(TglDatUsr);
    raiz->addLayout(pie);

    // The two buttons are used from here on, so this call has to come before the connections and
    // the Escape handling.
    botonesCierre(this, raiz, cmdOK, QStringLiteral("cmdOK"), QStringLiteral("&Aceptar"), cmdCancel,
                  QStringLiteral("cmdCancel"));
    // Enter belongs to the fields (the lists discard it): it must not press a button.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &ReceiptEntryDialog::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &ReceiptEntryDialog::cmdCancel_Click);
    // Escape does what the window's own closing button does.
    vt::ui::escapePresses(this, {cmdCancel});
    // Emptying the list reports index -1, which is ignored so that the last activity chosen is not
    // lost.
    connect(cmbAct, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            nTipoActividad_ = static_cast<int16_t>(i);
    });
    // The filter keeps Enter from these widgets and, for cmbDia, checks the day when the focus
    // leaves it.
    for (QWidget* w : {static_cast<QWidget*>(cmbAct), static_cast<QWidget*>(cmbDia), static_cast<QWidget*>(cmbMes),
                       static_cast<QWidget*>(cmbAno), static_cast<QWidget*>(chkDocE)})
        w->installEventFilter(this);
}

ReceiptEntryDialog::~ReceiptEntryDialog() = default;

// Puts the dialog's own document type list beside the activity and gives it the same event filter,
// so Enter is discarded there too.
void ReceiptEntryDialog::ponerTipo(QLabel* etiqueta, QComboBox* lista)
{
    cabecera->addWidget(etiqueta, 0, 2);
    cabecera->addWidget(lista, 0, 3);
    lista->installEventFilter(this);
}

// The transaction starts before any data is loaded, so everything the dialog stores belongs to it.
// If it cannot start, nothing is loaded and false is returned. mnlNumItemIni keeps the id the
// dialog was opened with, 0 for a new row, and does not change when the row is stored later.
bool ReceiptEntryDialog::Cargar()
{
    mnlNumItemIni = gIdRegistro;
    if (!transaccion_->comenzar())
        return false;
    CargarDatos();
    return true;
}

// Sets the state that depends on the session: title, allowed fields, limits and date. mbGrabado
// starts as false, so leaving without a save through OK ends the transaction without a commit.
void ReceiptEntryDialog::prepararComun(const QString& titulo)
{
    mbGrabado = false;
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    setWindowTitle(titulo + TextoMes(mes) + QStringLiteral(" de ") + QString::number(gSesionLibros.nAno));
    mbAfectoHab = HayMontoVentaHabilitado(suc, 10);
    mbExentoHab = HayMontoVentaHabilitado(suc, 20);
    mbImptosHab = ExistenImptosVtaHabilitados(suc, mes, QStringLiteral("BOL"));
    mbHayCuentas = HayCuentasTipo(2, 0, 3) == 1;
    // With credit accounts in use the taxed and exempt amounts may have 15 digits, otherwise 12.
    for (int i : {0, 1})
        TnoMonTotal[static_cast<size_t>(i)]->setMaximo(mbHayCuentas ? kQuinceNueves : kDoceNueves);
    // Other taxes can be entered only when some are enabled for this month and establishment;
    // otherwise the field is off and has no breakdown to open.
    TnoMonTotal[2]->setNavegar(mbImptosHab);
    TnoMonTotal[2]->setEnabled(mbImptosHab);
    // A breakdown by account needs both the amount to be enabled and accounts to exist.
    // terminarGrabacion reads this same switch to decide who writes the detail line.
    TnoMonTotal[0]->setNavegar(mbAfectoHab && mbHayCuentas);
    TnoMonTotal[1]->setNavegar(mbExentoHab && mbHayCuentas);
    prepararDiaDelMes(mSelFecha, cmbDia, cmbMes, cmbAno, libro_);
    // For month 5 of 2024 this gives " /05/2024 ", which reads on from the day list at its left.
    lblMesAno->setText(QStringLiteral(" /") + QString::asprintf("%02d", mes) + QStringLiteral("/")
                       + QString::number(gSesionLibros.nAno) + QStringLiteral(" "));
    cmdOK->show();
    cmdCancel->setText(QStringLiteral("&Cancelar"));
}

// Chains the given header widgets, the three amounts that can be typed, the check box, the user
// field and the buttons. Two header widgets make nine in all, linked by eight calls. The total is
// left out because it is disabled.
void ReceiptEntryDialog::ordenTabulacion(std::initializer_list<QWidget*> cabeceraEnOrden)
{
    std::vector<QWidget*> orden(cabeceraEnOrden);
    for (int i = 0; i < 3; ++i)
        orden.push_back(TnoMonTotal[static_cast<size_t>(i)]);
    for (QWidget* w : std::initializer_list<QWidget*>{chkDocE, TglDatUsr, cmdOK, cmdCancel})
        orden.push_back(w);
    for (size_t i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

// A new row starts on the first activity. An existing row looks for its stored activity among the
// item data; if it is not in the list, findData gives -1 and nothing is selected, as with an empty
// list.
void ReceiptEntryDialog::llenarActividades(int16_t actividadGuardada, bool nuevo)
{
    LlenaComboActividades(*cmbAct, gSesionLibros.nlNumItemSuc, nuevo ? nTipoActividad_ : actividadGuardada);
    const int i = nuevo ? 0 : cmbAct->findData(actividadGuardada);
    cmbAct->setCurrentIndex(cmbAct->count() > 0 ? i : -1);
}

void ReceiptEntryDialog::SumarTotal()
{
    TnoMonTotal[3]->setValue(TnoMonTotal[0]->value() + TnoMonTotal[1]->value() + TnoMonTotal[2]->value());
}

// Text that is not a number becomes 0, which revisarDia refuses.
int16_t ReceiptEntryDialog::diaTexto() const { return static_cast<int16_t>(cmbDia->currentText().trimmed().toInt()); }

// Compares text, which follows the calendar because both sides are year and month in six digits:
// "201409" sorts before "201410".
bool ReceiptEntryDialog::periodoDesde(const char* periodo) const { return PeriodoActual() >= QLatin1String(periodo); }

// A blank day and a day below 1 get different messages. Both put the focus back on the day list
// and return false, so the caller can stop the save.
bool ReceiptEntryDialog::revisarDia()
{
    const auto rehusar = [this](const QString& mensaje) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        cmbDia->setFocus();
        return false;
    };
    if (cmbDia->currentText().trimmed().isEmpty())
        return rehusar(QString::fromUtf8("Debe ingresarse el día asociado al documento ingresado."));
    if (diaTexto() < 1)
        return rehusar(QString::fromUtf8("El día ingresado no es válido."));
    return true;
}

// Finishes a save whose result is given in guardada and passes that result on. On failure it shows
// gMensaje, so the caller need not report the error itself.
bool ReceiptEntryDialog::terminarGrabacion(bool guardada, int32_t item)
{
    // An amount whose breakdown cannot be opened gets its whole value as a single detail line
    // here. With both breakdowns off and amounts of 1190 and 500, one line is written for type 0
    // with 1190 and one for type 1 with 500. Where the breakdown is on, the lines are left to
    // LibVtaDetBolDevCtas.
    if (guardada)
        for (int i : {0, 1})
            if (!TnoMonTotal[static_cast<size_t>(i)]->navegar())
                gBARegVtaBolDev_UpdateDetalle(libro_,
                                              RegVtaBolDevDetalle{item, -1, static_cast<uint8_t>(i),
                                                                  TnoMonTotal[static_cast<size_t>(i)]->value()});
    // The last day is remembered per book, month and establishment, and only for a dialog opened
    // on a new row; editing an old row does not move it.
    if (mnlNumItemIni == 0)
        GrabaValorMensual(libro_, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QStringLiteral("UltimoDia"),
                          diaTexto());
    if (!guardada)
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    return guardada;
}

// When no duplicate was found, gMensaje decides: empty means that the look-up worked. Call this
// straight after the look-up, before another operation can change gMensaje.
bool ReceiptEntryDialog::sinDuplicado(bool existe, const QString& mensaje)
{
    // A look-up that failed proves nothing: the save waits for the store.
    const QString texto = existe ? mensaje : gMensaje;
    if (texto.isEmpty())
        return true;
    MsgBox(texto, Buttons::Ok, Icon::Information);
    cmbAct->setFocus();
    return false;
}

// Unless the row is void, the taxed or the exempt amount must be above 0; other taxes alone are
// not enough, so amounts of 0, 0 and 500 are refused. The focus then goes to the first of the two
// fields that is enabled.
void ReceiptEntryDialog::ok()
{
    if (!anulada() && TnoMonTotal[0]->value() <= 0 && TnoMonTotal[1]->value() <= 0) {
        MsgBox(QStringLiteral("El monto Bruto o el monto Exento debe ser mayor a 0"), Buttons::Ok, Icon::Information);
        if (TnoMonTotal[0]->isEnabled())
            TnoMonTotal[0]->setFocus();
        else if (TnoMonTotal[1]->isEnabled())
            TnoMonTotal[1]->setFocus();
        return;
    }
    // mbGrabado must be set before accept(), which calls done(), where the flag decides the
    // commit. If Grabar fails, the dialog stays open and its transaction goes on.
    if (Grabar()) {
        mbGrabado = true;
        accept();
    }
}

// Opens the breakdown of amount i, takes back its result and adds up the total again, since the
// breakdown may have changed the amount.
void ReceiptEntryDialog::AbrirDetalleMonto(int i)
{
    // A new row is stored at this point so that its lines have an id to refer to. It stays inside
    // the open transaction and mbGrabado is still false, so Cancel drops the row along with its
    // lines. The amount test in ok() is not run on this path.
    if (i == 0 || i == 1) {
        // The account lines need their parent row.
        if (numItem() == 0 && !Grabar())
            return;
        // The id, book, amount type and total have to be set before CargarDatos is called.
        // mndTotalMonto works in both directions: it brings in the field's value and takes back
        // the total to show.
        LibVtaDetBolDevCtas detalle(this);
        detalle.mnlNumItemID = numItem();
        detalle.mnOriBolDev = libro_;
        detalle.mnTipoMonto = static_cast<int16_t>(i);
        detalle.mndTotalMonto = TnoMonTotal[static_cast<size_t>(i)]->value();
        detalle.CargarDatos();
        vt::msg::runModal(detalle);
        TnoMonTotal[static_cast<size_t>(i)]->setValue(detalle.mndTotalMonto);
    } else if (i == 2) {
        otrosImpuestos();
    }
    SumarTotal();
}

// The other taxes by code through LibVtaDetImptos; the row need not be stored for them.
void ReceiptEntryDialog::otrosImpuestos()
{
    // The entries from the sixth on take part only from October 2014. Before that they stay 0 in
    // the exchange record, and the row's own values are not touched.
    const bool con752 = periodoDesde("201410");
    const auto imptos = imptosPorCodigo();
    // The global record is how data passes to and from LibVtaDetImptos. It is cleared first so
    // that nothing from an earlier use remains, and o is a reference, so the copy back below reads
    // what the window left there.
    OtrosImptosVenta& o = gOtrosImptosVenta;
    o = OtrosImptosVenta{};
    o.nLibro = libro_;
    o.nTipoDoc = 0;
    o.ndMontoAfecto = TnoMonTotal[0]->value();
    // Tax k goes to position 4 + k, so the first is at 4 and the sixth at 9. The copy back uses
    // the same shift and the same period test; the two loops must change together.
    for (size_t k = 0; k < imptos.size(); ++k)
        if (k < 5 || con752)
            o.ndMonto[4 + k] = *imptos[k];
    o.ndTotal = TnoMonTotal[2]->value();
    // Cargar comes after the record is filled and before the window is shown.
    LibVtaDetImptos detalle(this);
    detalle.Cargar();
    vt::msg::runModal(detalle);
    for (size_t k = 0; k < imptos.size(); ++k)
        if (k < 5 || con752)
            *imptos[k] = o.ndMonto[4 + k];
    TnoMonTotal[2]->setValue(o.ndTotal);
}

// Only a new row asks for confirmation, and mnlNumItemIni is still 0 even if a breakdown already
// stored the row. If the user declines, the dialog stays open with the focus on OK.
void ReceiptEntryDialog::cmdCancel_Click()
{
    if (mnlNumItemIni == 0 && !vt::books::confirmarCancelarNuevo()) {
        cmdOK->setFocus();
        return;
    }
    mbGrabado = false;
    reject();
}

// Every way out ends the transaction: committed only after a save through OK.
void ReceiptEntryDialog::done(int result)
{
    transaccion_->terminar(mbGrabado);
    QDialog::done(result);
}

bool ReceiptEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops Enter at the watched widget, so it neither reaches the list nor goes on
    // to the dialog.
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            return true;
    }
    // The day is checked as the focus leaves, but the event is still passed on, because the list
    // needs it to finish its own focus handling.
    if (event->type() == QEvent::FocusOut && watched == cmbDia)
        revisarDiaLista(cmbDia);
    return QDialog::eventFilter(watched, event);
}

} // namespace vt::books::sales

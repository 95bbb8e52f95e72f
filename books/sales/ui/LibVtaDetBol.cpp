// LibVtaDetBol: one receipt sales row of the working month and establishment (VentasBoletas, book 42): a
// cash desk's receipt range of a day, a month total in totalized entry, or the vouchers of electronic
// payment (sale type 3, from 201502) of one machine. Its rules are in books/sales/ReceiptExportRules.h.

#include "books/sales/ui/LibVtaDetBol.h"

#include "books/sales/LibroVentas.h"
#include "books/sales/ReceiptExportRules.h"
#include "books/sales/ui/internal/EntryHelpers.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BooksSession.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

// The base class supplies the frame, header grid, amount rows and activity and day fields; this
// constructor adds only what a receipt row needs. Both layouts, receipt range and vouchers, are
// built here once, and AjustarTipoVenta later shows one or the other.
LibVtaDetBol::LibVtaDetBol(int16_t& nTipoActividad, QWidget* parent)
    : vt::books::sales::ReceiptEntryDialog(QStringLiteral("LibVtaDetBol"), 42, nTipoActividad, parent)
{
    QWidget* marco = FrmDatos;
    const auto etiqueta = [marco](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, marco);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    // A length of 0 sets no limit here and leaves the field's own default, as for the cash desk
    // and the machine.
    const auto texto = [marco](const char* nombre, int largo) {
        auto* t = new TextGeneral(marco);
        t->setObjectName(QLatin1String(nombre));
        if (largo > 0)
            t->setMaxLength(largo);
        return t;
    };
    // Every number field made here is a whole number from 0 up to the given maximum. Those with
    // 2147483647 are cast to int32_t in Grabar, so a larger maximum would let a value overflow
    // there.
    const auto numero = [marco](const char* nombre, double maximo) {
        auto* n = new TextNumero(marco);
        n->setObjectName(QLatin1String(nombre));
        n->setDecimales(0);
        n->setMinimo(0);
        n->setMaximo(maximo);
        return n;
    };
    lblTipoVenta = etiqueta("lblTipoVenta", QStringLiteral("Tipo Vta. "));
    cmbTipoVenta = new QComboBox(marco);
    cmbTipoVenta->setObjectName(QStringLiteral("cmbTipoVenta"));
    cmbTipoVenta->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ponerTipo(lblTipoVenta, cmbTipoVenta);
    Label2 = etiqueta("Label2", QStringLiteral("Caja"));
    txtCaja = texto("txtCaja", 0);
    tnoCantVCPME = numero("tnoCantVCPME", 999999);
    cabecera->addWidget(Label2, 1, 2);
    // txtCaja and tnoCantVCPME share this grid cell. AjustarTipoVenta keeps only one of them
    // visible and changes Label2 to match, so a change that shows both would draw them on top of
    // each other.
    cabecera->addWidget(txtCaja, 1, 3);
    cabecera->addWidget(tnoCantVCPME, 1, 3);
    lblDesde = etiqueta("lblDesde", QStringLiteral("Desde "));
    tglDesde = texto("tglDesde", 3);
    tglDesde->setMaximumWidth(50);
    tnoDesde = numero("tnoDesde", 2147483647);
    LblHasta = etiqueta("LblHasta", QStringLiteral("Hasta"));
    tglHasta = texto("tglHasta", 3);
    tglHasta->setMaximumWidth(50);
    tnoHasta = numero("tnoHasta", 2147483647);
    auto* desde = new QHBoxLayout;
    desde->addWidget(tglDesde);
    desde->addWidget(tnoDesde);
    auto* hasta = new QHBoxLayout;
    hasta->addWidget(tglHasta);
    hasta->addWidget(tnoHasta);
    cabecera->addWidget(lblDesde, 2, 0);
    cabecera->addLayout(desde, 2, 1);
    cabecera->addWidget(LblHasta, 2, 2);
    cabecera->addLayout(hasta, 2, 3);
    lblCantidad = etiqueta("lblCantidad", QStringLiteral("Cantidad"));
    tnoCantidad = numero("tnoCantidad", 2147483647);
    lblMaquina = etiqueta("lblMaquina", QStringLiteral("Maquina :"));
    txtMaquinaVCPME = texto("txtMaquinaVCPME", 0);
    cabecera->addWidget(lblCantidad, 3, 0);
    cabecera->addWidget(tnoCantidad, 3, 1);
    cabecera->addWidget(lblMaquina, 3, 2);
    cabecera->addWidget(txtMaquinaVCPME, 3, 3);

    LblDescripc[0]->setText(QStringLiteral(" Monto Neto + IVA"));
    LblDescripc[1]->setText(QStringLiteral(" Monto Exento y/o no gravado"));
    LblDescripc[2]->setText(QStringLiteral(" Otros Impuestos"));
    LblDescripc[3]->setText(QStringLiteral("Total Bruto: "));
    TnoMonTotal[2]->setNavegar(true);

    chkFacNula = new QCheckBox(QStringLiteral("Anular Documento"), this);
    chkFacNula->setObjectName(QStringLiteral("chkFacNula"));
    lblNula = new QLabel(QStringLiteral("N U L A"), this);
    lblNula->setObjectName(QStringLiteral("lblNula"));
    lblNula->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    montos->addWidget(chkFacNula, 0, 3);
    montos->addWidget(lblNula, 1, 3);

    for (TextNumero* f : {tnoDesde, tnoHasta, tnoCantidad, tnoCantVCPME})
        vt::books::sales::atenderErrorNumero(f, true);
    // The quantity is worked out when editing of the upper end finishes; the user may still type a
    // smaller count afterwards.
    connect(tnoHasta, &TextNumero::editingFinished, this, &LibVtaDetBol::calcularCantidad);
    // An emptied combo reports index -1, and tipoVenta would then read as 0, so the layout is
    // adjusted only for a real choice.
    connect(cmbTipoVenta, &QComboBox::currentIndexChanged, this, [this] {
        if (cmbTipoVenta->currentIndex() >= 0)
            AjustarTipoVenta(tipoVenta());
    });
    // Connected to toggled, not clicked, so chkFacNula_Click also runs when code changes the box:
    // in CargarDatos for a stored void row, and when the void is refused and the box is unchecked
    // again.
    connect(chkFacNula, &QCheckBox::toggled, this, &LibVtaDetBol::chkFacNula_Click);
    txtCaja->installEventFilter(this);
    ordenTabulacion({cmbAct, cmbTipoVenta, cmbDia, txtCaja, tnoCantVCPME, tglDesde, tnoDesde, tglHasta, tnoHasta,
                     tnoCantidad, txtMaquinaVCPME});
    // These pairs form a chain: the second call starts from the widget the first one placed, so
    // their order matters.
    setTabOrder(TnoMonTotal[2], chkFacNula);
    setTabOrder(chkFacNula, chkDocE);
}

// With nothing selected the data is an invalid QVariant and this gives 0, the same as a real sale
// type 0. Check currentIndex first where the difference matters.
int16_t LibVtaDetBol::tipoVenta() const { return static_cast<int16_t>(cmbTipoVenta->currentData().toInt()); }

bool LibVtaDetBol::anulada() const { return chkFacNula->isChecked(); }

void LibVtaDetBol::PrepararVentana()
{
    prepararComun(QStringLiteral("Ingreso de Ventas con Boletas del Mes de "));
    lblNula->hide();
    // A totalized row stands for a whole month, so it has no receipt range and cannot be voided.
    // AjustarTipoVenta runs after this and shows the voucher count again for type 3, but it does
    // not touch chkFacNula.
    if (gSesionLibros.nModoIngreso == 1) {
        FrmDatos->setTitle(QStringLiteral("Ingreso Totalizado de Boletas"));
        for (QWidget* w : std::initializer_list<QWidget*>{chkFacNula, lblNula, lblDatUsr, TglDatUsr, lblDesde, tglDesde,
                                                          tnoDesde, LblHasta, tglHasta, tnoHasta, tnoCantVCPME})
            w->hide();
    }
}

// Fills the window from the stored row, or from an empty record for a new one. The order matters:
// the record is read before AjustarTipoVenta, which looks at its amounts, and the void box is set
// after the range and quantity, which its handler checks.
void LibVtaDetBol::CargarDatos()
{
    PrepararVentana();
    mRegVtaBol = RegVtaBol{};
    mRegVtaBol.nlNumItem = gIdRegistro;
    mRegVtaBol.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    mRegVtaBol.nMesWrk = gSesionLibros.nMes;
    gBARegVtaBol_Read(mRegVtaBol);
    // Row number 0 after the read means a new row, which takes the first sale type and keeps the
    // day field as it was prepared.
    const bool nuevo = mRegVtaBol.nlNumItem == 0;
    llenarActividades(mRegVtaBol.nbActiv, nuevo);
    {
        // Filling the combo would emit index changes and run AjustarTipoVenta on half-loaded
        // choices. Signals are held back in this block, and the layout is adjusted once below.
        const QSignalBlocker quieto(cmbTipoVenta);
        LlenaComboTipoBoleta(*cmbTipoVenta, mbAfectoHab, mbExentoHab, nuevo ? -1 : mRegVtaBol.nbTipoVta);
        // findData gives -1 when the stored type is not in the list, which is why the index is
        // tested again before adjusting.
        cmbTipoVenta->setCurrentIndex(nuevo ? 0 : cmbTipoVenta->findData(mRegVtaBol.nbTipoVta));
    }
    if (cmbTipoVenta->currentIndex() >= 0)
        AjustarTipoVenta(tipoVenta());
    if (!nuevo)
        cmbDia->setEditText(vt::books::sales::textoDia(mRegVtaBol.dtFechaDoc));
    txtCaja->setText(mRegVtaBol.sCaja);
    tglDesde->setText(mRegVtaBol.sDescBolIni.trimmed());
    tnoDesde->setValue(mRegVtaBol.nlBoletaIni);
    tglHasta->setText(mRegVtaBol.sDescBolFin.trimmed());
    tnoHasta->setValue(mRegVtaBol.nlBoletaFin);
    tnoCantidad->setValue(mRegVtaBol.niCantidad);
    TnoMonTotal[0]->setValue(mRegVtaBol.ndTotNeto);
    TnoMonTotal[1]->setValue(mRegVtaBol.ndTotExento);
    TnoMonTotal[2]->setValue(mRegVtaBol.ndTotOtrosImpto);
    // A stored amount keeps the field open even when other taxes are not enabled: a row saved with
    // 500 here can still be corrected, while a row with 0 stays closed.
    TnoMonTotal[2]->setEnabled(mRegVtaBol.ndTotOtrosImpto > 0 || mbImptosHab);
    txtMaquinaVCPME->setText(mRegVtaBol.sMaqVCPME);
    tnoCantVCPME->setValue(mRegVtaBol.ndCantVCPME);
    SumarTotal();
    TglDatUsr->setText(mRegVtaBol.sCodDatoUsuario);
    // Checking the box fires chkFacNula_Click, which tests the fields loaded above and then locks
    // them. For a row that is not void the box does not change and nothing runs.
    chkFacNula->setChecked(mRegVtaBol.bNula);
    chkDocE->setChecked(mRegVtaBol.bDocE);
    lblNula->setVisible(mRegVtaBol.bNula);
}

// Arranges the fields for sale type t and decides which amounts can be entered. It runs at load
// and at each change of type, and it relies on mRegVtaBol holding the loaded row.
void LibVtaDetBol::AjustarTipoVenta(int16_t t)
{
    // The voucher fields are hidden first for all types, so that coming back from type 3 leaves
    // none of them behind.
    txtMaquinaVCPME->hide();
    lblMaquina->hide();
    tnoCantVCPME->hide();
    const bool totalizado = gSesionLibros.nModoIngreso != 0;
    if (t == 3) {
        lblMaquina->show();
        txtMaquinaVCPME->show();
        tnoCantVCPME->show();
        Label2->setText(QStringLiteral("Cantidad vales"));
        for (QWidget* w : std::initializer_list<QWidget*>{lblDesde, LblHasta, lblCantidad, tnoDesde, tnoHasta,
                                                          tnoCantidad, tglDesde, tglHasta, chkDocE, txtCaja})
            w->hide();
    } else {
        // Sale type 2 takes the layout of types 0 and 1 too: its checks ask for the cash desk and,
        // in detailed entry, for the range and the quantity.
        chkDocE->hide();
        txtCaja->show();
        Label2->setText(QStringLiteral("Caja"));
        lblCantidad->show();
        tnoCantidad->show();
        if (!totalizado)
            for (QWidget* w :
                 std::initializer_list<QWidget*>{lblDesde, LblHasta, tglDesde, tnoDesde, tglHasta, tnoHasta, chkDocE})
                w->show();
    }
    // Type 2 carries no taxed amount. Going from type 0 with 5000 in the first amount to type 2
    // removes the row's detail, zeroes the amount and its IVA and redoes the total. The detail is
    // deleted here, at the change of type, not in Grabar.
    if (t == 2 && (mRegVtaBol.ndTotNeto > 0 || TnoMonTotal[0]->value() > 0)) {
        EliminarDetVtaBol(mRegVtaBol.nlNumItem);
        mRegVtaBol.ndTotNeto = 0;
        mRegVtaBol.ndIVA = 0;
        TnoMonTotal[0]->setText(QStringLiteral("0"));
        SumarTotal();
    }
    // A taxed amount already stored keeps its field open even if taxed sales are not enabled, so
    // an old row can still be edited. The exempt amount follows the same rule below.
    const bool afectoPosible = mRegVtaBol.ndTotNeto > 0 || mbAfectoHab;
    TnoMonTotal[0]->setNavegar(mbHayCuentas && t != 2);
    // setNavegar must come first, since the enabled state is derived from it. For type 2 both
    // parts are false and the field stays closed.
    TnoMonTotal[0]->setEnabled(TnoMonTotal[0]->navegar() || (t != 2 && afectoPosible));
    TnoMonTotal[1]->setNavegar(mbExentoHab && mbHayCuentas);
    TnoMonTotal[1]->setEnabled(TnoMonTotal[1]->navegar() || mRegVtaBol.ndTotExento > 0 || mbExentoHab);
}

void LibVtaDetBol::chkFacNula_Click()
{
    const int16_t t = tipoVenta();
    if (chkFacNula->isChecked()) {
        // Unchecking the box re-enters this method through toggled and runs the else branch, which
        // unlocks the fields. The caller must therefore return at once, or the locking below would
        // follow.
        const auto rehusar = [this](const QString& mensaje, QWidget* foco) {
            MsgBox(mensaje, Buttons::Ok, Icon::Information);
            foco->setFocus();
            chkFacNula->setChecked(false);
        };
        if (t == 3) {
            // A voucher row has no range: its count is what must be there.
            if (tnoCantVCPME->value() <= 0)
                return rehusar(QStringLiteral("La cantidad de vales  debe ser mayor que 0 (cero), para poder anular "
                                              "el documento."),
                               tnoCantVCPME);
        } else {
            if (tnoDesde->value() <= 0)
                return rehusar(QStringLiteral("En el rango el valor de Desde debe ser mayor que 0 (cero), para poder "
                                              "anular el Documento."),
                               tnoDesde);
            if (tnoHasta->value() < tnoDesde->value())
                return rehusar(QStringLiteral("En el rango el valor de Hasta debe ser mayor o igual al valor Desde, "
                                              "para poder anular el Documento."),
                               tnoHasta);
            // The count may be below the range but not above it: from 101 to 150 there are 150 -
            // 101 + 1 = 50 receipts, so 1 to 50 is accepted and 0 or 51 is refused.
            if (tnoCantidad->value() == 0 || tnoCantidad->value() > tnoHasta->value() - tnoDesde->value() + 1)
                return rehusar(QStringLiteral("La cantidad de Boletas debe ser mayor que 0 (cero) y no debe superar "
                                              "la cantidad de boletas correspondiente al rango Desde, Hasta, para "
                                              "poder anular el documento."),
                               tnoCantidad);
        }
        HabilitarPorNulidad(false);
        if (mbHayCuentas) {
            TnoMonTotal[0]->setNavegar(false);
            TnoMonTotal[1]->setNavegar(false);
        }
        if (mbImptosHab)
            TnoMonTotal[2]->setNavegar(false);
    } else {
        HabilitarPorNulidad(true);
        if (mbHayCuentas) {
            // Undoing the void must not reopen the taxed amount for type 2.
            TnoMonTotal[0]->setNavegar(t != 2);
            TnoMonTotal[1]->setNavegar(true);
        }
        if (mbImptosHab)
            TnoMonTotal[2]->setNavegar(true);
    }
}

// With e false the row is void: the label shows and the fields listed are locked. chkFacNula is
// left out so that the void can be undone.
void LibVtaDetBol::HabilitarPorNulidad(bool e)
{
    lblNula->setVisible(!e);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbAct, cmbDia, txtCaja, tglDesde, tnoDesde, tglHasta, tnoHasta,
                                                      tnoCantidad, cmbTipoVenta, TglDatUsr})
        w->setEnabled(e);
    // Type 2 keeps the taxed amount closed whatever e says; passing e on would open it when a void
    // is undone.
    if (tipoVenta() == 2) {
        TnoMonTotal[0]->setEnabled(false);
        TnoMonTotal[0]->setNavegar(false);
    } else {
        TnoMonTotal[0]->setEnabled(e);
    }
    TnoMonTotal[1]->setEnabled(e);
    TnoMonTotal[2]->setEnabled(e);
}

void LibVtaDetBol::calcularCantidad()
{
    const double desde = tnoDesde->value();
    const double hasta = tnoHasta->value();
    // Both ends count, so 1 to 50 gives 50 and 7 to 7 gives 1. An end left at 0, or a range the
    // wrong way round, gives 0, which the later checks refuse in detailed entry.
    if (desde > 0 && hasta > 0 && desde <= hasta)
        tnoCantidad->setValue(hasta - desde + 1);
    else
        tnoCantidad->setText(QStringLiteral("0"));
}

bool LibVtaDetBol::ValidarDatos()
{
    // Returns false itself, so that a failed check shows its message, moves the focus and leaves
    // ValidarDatos in one statement.
    const auto rehusar = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        foco->setFocus();
        return false;
    };
    const int16_t t = tipoVenta();
    // A void row skips these checks; chkFacNula_Click has already tested its range or voucher
    // count before accepting the void.
    if (!chkFacNula->isChecked()) {
        if (!revisarDia())
            return false;
        if (t == 3 && txtMaquinaVCPME->text().isEmpty())
            return rehusar(QStringLiteral("Debe ingresar la identificación de la maquina."), txtMaquinaVCPME);
        if (t != 3 && txtCaja->text().isEmpty())
            return rehusar(QStringLiteral("Debe ingresar la identificación de la Caja"), txtCaja);
        // Range and count are asked for only in detailed entry, since totalized entry hides the
        // range.
        if (gSesionLibros.nModoIngreso == 0) {
            if (t == 3) {
                if (tnoCantVCPME->value() <= 0)
                    return rehusar(QStringLiteral("La cantidad de vales  debe ser mayor que 0 (cero)."), tnoCantVCPME);
            } else {
                if (tnoDesde->value() <= 0)
                    return rehusar(QStringLiteral("En el rango el valor de Desde debe ser mayor que 0 (cero)."),
                                   tnoDesde);
                if (tnoCantidad->value() == 0)
                    return rehusar(QStringLiteral("La cantidad de Boletas debe ser mayor que 0 (cero)."), tnoCantidad);
            }
        }
    }
    if (gSesionLibros.nModoIngreso == 1) {
        const int16_t actividad = static_cast<int16_t>(cmbAct->currentData().toInt());
        // Totalized entry keeps one row per activity and sale type in the month. The search is
        // made for a row never saved or one whose type or activity changed, for example from type
        // 0 to 1. No row number is passed to it, so an unchanged row could be reported as its own
        // duplicate.
        const bool nuncaGuardada = mRegVtaBol.nlNumItem == 0 && mnlNumItemIni == 0;
        const bool cambio = mRegVtaBol.nlNumItem != 0 && (t != mRegVtaBol.nbTipoVta || actividad != mRegVtaBol.nbActiv);
        if (nuncaGuardada || cambio) {
            gMensaje.clear();
            return sinDuplicado(
                ExisteVtaBolTipoMes(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, actividad, t, chkDocE->isChecked()),
                QString::fromUtf8("Ya existe información registrada para este tipo de Actividad y "
                                  "Tipo de Venta."));
        }
    }
    return true;
}

bool LibVtaDetBol::Grabar()
{
    if (!ValidarDatos())
        return false;
    const int16_t t = tipoVenta();
    // Works on a copy, so a failed save leaves mRegVtaBol as loaded and the comparison in
    // ValidarDatos still holds on the next try. Members not set below keep their loaded values.
    RegVtaBol r = mRegVtaBol;
    r.nMesWrk = gSesionLibros.nMes;
    r.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    r.nbActiv = static_cast<uint8_t>(cmbAct->currentData().toInt());
    r.dtFechaDoc = QDate(gSesionLibros.nAno, gSesionLibros.nMes, diaTexto());
    r.sCaja = txtCaja->text().trimmed();
    r.sDescBolIni = tglDesde->text().trimmed();
    r.nlBoletaIni = static_cast<int32_t>(tnoDesde->value());
    r.sDescBolFin = tglHasta->text().trimmed();
    r.nlBoletaFin = static_cast<int32_t>(tnoHasta->value());
    r.niCantidad = static_cast<int32_t>(tnoCantidad->value());
    r.nbTipoVta = static_cast<uint8_t>(t);
    r.ndTotNeto = TnoMonTotal[0]->value();
    r.ndTotExento = TnoMonTotal[1]->value();
    r.sCodDatoUsuario = TglDatUsr->text();
    // The first amount is entered with IVA included, despite the name ndTotNeto, so the tax is
    // taken out of it and not added on top.
    r.ndIVA = vt::books::sales::ivaContenido(r.ndTotNeto, gTasaIva);
    r.ndTotOtrosImpto = TnoMonTotal[2]->value();
    r.bNula = chkFacNula->isChecked();
    r.bDocE = chkDocE->isChecked();
    r.bDetallado = gSesionLibros.nModoIngreso == 0;
    // In earlier months the machine and voucher count keep whatever the loaded record had.
    if (periodoDesde("201502")) {
        r.sMaqVCPME = txtMaquinaVCPME->text();
        r.ndCantVCPME = tnoCantVCPME->value();
        // Replaces the quantity taken from tnoCantidad, which is hidden for type 3 and may hold a
        // figure left from another type: with 12 vouchers, niCantidad is saved as 12.
        if (t == 3)
            r.niCantidad = static_cast<int32_t>(tnoCantVCPME->value());
    }
    gMensaje.clear();
    const bool guardada = gBARegVtaBol_Update(r);
    if (guardada)
        mRegVtaBol = r;
    return terminarGrabacion(guardada, r.nlNumItem);
}

namespace vt::books {

// nTipoActividad is handed on by reference, so it must outlive the dialog. The window is shown
// only if Cargar succeeds.
void showReceiptEntry(int16_t& nTipoActividad, QWidget* parent)
{
    LibVtaDetBol dialogo(nTipoActividad, parent);
    if (dialogo.Cargar())
        vt::msg::runModal(dialogo);
}

} // namespace vt::books

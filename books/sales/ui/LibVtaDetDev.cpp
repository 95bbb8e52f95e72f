// LibVtaDetDev: one receipt-return row of the working month and establishment (VentasDevolucion, book 43):
// a returned receipt in detailed entry, the month total of an activity and return class in totalized entry.
// Its rules are in books/sales/ReceiptExportRules.h.

#include "books/sales/ui/LibVtaDetDev.h"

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
#include <QLabel>
#include <QSignalBlocker>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

// Adds the return class and the receipt number to the fields of the shared receipt dialog and
// rewords its captions. No data is read here; CargarDatos does that. From then on, each change of
// class goes through AjustarClaseDevolucion.
LibVtaDetDev::LibVtaDetDev(int16_t& nTipoActividad, QWidget* parent)
    : vt::books::sales::ReceiptEntryDialog(QStringLiteral("LibVtaDetDev"), 43, nTipoActividad, parent)
{
    Label3 = new QLabel(QStringLiteral("Tipo Dev."), FrmDatos);
    Label3->setObjectName(QStringLiteral("Label3"));
    cmbMesDev = new QComboBox(FrmDatos);
    cmbMesDev->setObjectName(QStringLiteral("cmbMesDev"));
    cmbMesDev->setMinimumWidth(220);
    ponerTipo(Label3, cmbMesDev);
    Label2 = new QLabel(QString::fromUtf8("Nº Boleta"), FrmDatos);
    Label2->setObjectName(QStringLiteral("Label2"));
    tnoNumBol = new TextNumero(FrmDatos);
    tnoNumBol->setObjectName(QStringLiteral("tnoNumBol"));
    tnoNumBol->setDecimales(0);
    tnoNumBol->setMinimo(0);
    // The largest int32_t, because Grabar casts the number to that type.
    tnoNumBol->setMaximo(2147483647);
    cabecera->addWidget(Label2, 1, 2);
    cabecera->addWidget(tnoNumBol, 1, 3);
    Label1->setText(QStringLiteral("Fecha"));
    LblDescripc[0]->setText(QString::fromUtf8(" Monto Neto más IVA"));
    LblDescripc[1]->setText(QStringLiteral(" Monto Exento y/o no gravado"));
    LblDescripc[2]->setText(QStringLiteral(" Otros Impuestos"));
    LblDescripc[3]->setText(QStringLiteral("Total Bruto:"));
    TnoMonTotal[2]->setNavegar(true);
    vt::books::sales::atenderErrorNumero(tnoNumBol, true);
    ordenTabulacion({cmbAct, cmbMesDev, cmbDia, tnoNumBol});
    connect(cmbMesDev, &QComboBox::currentIndexChanged, this, [this] {
        // An emptied combo reports index -1, and clase() would then read as 0, a value nobody
        // chose.
        if (cmbMesDev->currentIndex() >= 0)
            AjustarClaseDevolucion(clase());
    });
}

int16_t LibVtaDetDev::clase() const { return static_cast<int16_t>(cmbMesDev->currentData().toInt()); }

// Reads the row named by gIdRegistro, or starts a new one, then fills the controls. The class
// comes before the amounts because it decides which amount fields are open.
void LibVtaDetDev::CargarDatos()
{
    prepararComun(QString::fromUtf8("Ingreso por Devolución de Boletas del Mes de "));
    if (gSesionLibros.nModoIngreso == 1) {
        FrmDatos->setTitle(QString::fromUtf8("Ingreso Totalizado de devolución de boletas"));
        for (QWidget* w : std::initializer_list<QWidget*>{lblDatUsr, TglDatUsr, Label2, tnoNumBol})
            w->hide();
    }
    // The record is cleared and given its keys before the read, so nothing from an earlier load
    // remains.
    mRegVtaDev = RegVtaDev{};
    mRegVtaDev.nlNumItem = gIdRegistro;
    mRegVtaDev.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    mRegVtaDev.nMesWrk = gSesionLibros.nMes;
    gBARegVtaDev_Read(mRegVtaDev);
    const bool nuevo = mRegVtaDev.nlNumItem == 0;
    llenarActividades(mRegVtaDev.nbActiv, nuevo);
    {
        // Filling the combo would fire its change signal and apply the class rules to a
        // half-loaded list. Signals are held back for this block and the rules are applied once,
        // explicitly, after it.
        const QSignalBlocker quieto(cmbMesDev);
        LlenaComboPlazoDevolucionBol(*cmbMesDev, mbAfectoHab, mbExentoHab, nuevo ? -1 : mRegVtaDev.niMesDev);
        // findData returns -1 for a class that is not in the list; the check below then skips the
        // class rules.
        cmbMesDev->setCurrentIndex(nuevo ? 0 : cmbMesDev->findData(mRegVtaDev.niMesDev));
    }
    if (cmbMesDev->currentIndex() >= 0)
        AjustarClaseDevolucion(clase());
    if (!nuevo)
        cmbDia->setEditText(vt::books::sales::textoDia(mRegVtaDev.dtFechaDoc));
    tnoNumBol->setValue(mRegVtaDev.nlNumBoleta);
    chkDocE->setChecked(mRegVtaDev.bDocE);
    TglDatUsr->setText(mRegVtaDev.sCodDatoUsuario);
    // Class 2 carries no net amount. For the others, a stored amount keeps the field open even
    // when the column is not enabled.
    if ((mRegVtaDev.ndTotNeto > 0 || mbAfectoHab) && mRegVtaDev.niMesDev != 2) {
        TnoMonTotal[0]->setValue(mRegVtaDev.ndTotNeto);
        TnoMonTotal[0]->setEnabled(true);
    }
    TnoMonTotal[1]->setValue(mRegVtaDev.ndTotExento);
    TnoMonTotal[1]->setEnabled(TnoMonTotal[1]->navegar() || mRegVtaDev.ndTotExento > 0 || mbExentoHab);
    if (mRegVtaDev.ndTotOtrosImpto > 0 || mbImptosHab) {
        TnoMonTotal[2]->setValue(mRegVtaDev.ndTotOtrosImpto);
        TnoMonTotal[2]->setEnabled(true);
    }
    SumarTotal();
}

// Applies the rules of the chosen class to the amount fields. Moving to class 2 calls
// EliminarDetVtaDev for the row and clears the net amount and its VAT at the moment of choosing,
// not on saving.
void LibVtaDetDev::AjustarClaseDevolucion(int16_t t)
{
    // Both places are checked because the amount may be in the loaded record or only typed in the
    // field.
    if (t == 2 && (mRegVtaDev.ndTotNeto > 0 || TnoMonTotal[0]->value() > 0)) {
        EliminarDetVtaDev(mRegVtaDev.nlNumItem);
        // The record is cleared along with the field because the enabling rule below reads the
        // record.
        mRegVtaDev.ndTotNeto = 0;
        mRegVtaDev.ndIVA = 0;
        TnoMonTotal[0]->setText(QStringLiteral("0"));
        SumarTotal();
    }
    // Set before the next line, which reads the flag back to decide whether the field is enabled.
    TnoMonTotal[0]->setNavegar(mbHayCuentas && t != 2);
    TnoMonTotal[0]->setEnabled(TnoMonTotal[0]->navegar() || (t != 2 && (mRegVtaDev.ndTotNeto > 0 || mbAfectoHab)));
    // The exempt amount follows the same pattern but does not depend on the class.
    TnoMonTotal[1]->setNavegar(mbExentoHab && mbHayCuentas);
    TnoMonTotal[1]->setEnabled(TnoMonTotal[1]->navegar() || mRegVtaDev.ndTotExento > 0 || mbExentoHab);
}

// Checks the day first, then what identifies the row: activity and class in totalized entry, the
// receipt number in detailed entry.
bool LibVtaDetDev::ValidarDatos()
{
    const auto rehusar = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, Buttons::Ok, Icon::Information);
        foco->setFocus();
        return false;
    };
    if (!revisarDia())
        return false;
    if (gSesionLibros.nModoIngreso != 0) {
        const int16_t actividad = static_cast<int16_t>(cmbAct->currentData().toInt());
        const int16_t t = clase();
        const bool nuncaGuardada = mRegVtaDev.nlNumItem == 0 && mnlNumItemIni == 0;
        // The duplicate query gets no row id, so it cannot leave out the row being edited. It is
        // therefore asked only for a row never saved or one whose key changed: saving activity 1,
        // class 1 again unchanged skips it, and moving it to class 2 runs it.
        const bool cambio = mRegVtaDev.nlNumItem != 0 && (t != mRegVtaDev.niMesDev || actividad != mRegVtaDev.nbActiv);
        if (nuncaGuardada || cambio) {
            gMensaje.clear();
            return sinDuplicado(ExisteVtaDevActivMes(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, actividad, t),
                                QString::fromUtf8("Ya existe información registrada para este tipo de Actividad y "
                                                  "Mes de Devolución."));
        }
    } else if (tnoNumBol->value() == 0) {
        // The field's minimum is 0, so an untouched number has to be refused here.
        return rehusar(QStringLiteral("El número de boleta debe se mayor a 0 (cero)."), tnoNumBol);
    }
    return true;
}

bool LibVtaDetDev::Grabar()
{
    if (!ValidarDatos())
        return false;
    // Works on a copy, so a failed save leaves mRegVtaDev with the values that ValidarDatos
    // compares against.
    RegVtaDev r = mRegVtaDev;
    r.bDocE = chkDocE->isChecked();
    r.nMesWrk = gSesionLibros.nMes;
    r.nlNumItemSuc = gSesionLibros.nlNumItemSuc;
    r.nbActiv = static_cast<uint8_t>(cmbAct->currentData().toInt());
    // The user enters only the day; year and month are the session's. Day 5 in month 3 of 2015
    // gives 5 March 2015.
    r.dtFechaDoc = QDate(gSesionLibros.nAno, gSesionLibros.nMes, diaTexto());
    r.niMesDev = clase();
    r.nlNumBoleta = static_cast<int32_t>(tnoNumBol->value());
    r.sCodDatoUsuario = TglDatUsr->text();
    r.ndTotNeto = TnoMonTotal[0]->value();
    r.ndTotExento = TnoMonTotal[1]->value();
    r.ndTotOtrosImpto = TnoMonTotal[2]->value();
    // Both VAT figures are worked out again on each save from the class, the VAT-included amount
    // and the current rate, so a change to the class or the amount can't leave old ones behind.
    const auto iva = vt::books::sales::ivaDevolucion(r.niMesDev, r.ndTotNeto, gTasaIva);
    r.ndIVA = iva.ndIVA;
    r.ndIvaIrrecuperable = iva.ndIvaIrrecuperable;
    gMensaje.clear();
    const bool guardada = gBARegVtaDev_Update(r);
    // The saved values become the new basis for comparison, so a later save in the same window is
    // checked against them.
    if (guardada)
        mRegVtaDev = r;
    return terminarGrabacion(guardada, r.nlNumItem);
}

namespace vt::books {

void showReceiptReturnEntry(int16_t& nTipoActividad, QWidget* parent)
{
    LibVtaDetDev dialogo(nTipoActividad, parent);
    // The window is shown only if loading succeeds; otherwise the call returns without opening it.
    if (dialogo.Cargar())
        vt::msg::runModal(dialogo);
}

} // namespace vt::books

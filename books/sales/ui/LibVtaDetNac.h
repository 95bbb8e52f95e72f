#pragma once
// LibVtaDetNac: the entry dialog of one national sales document of the working month and establishment,
// detailed (number, customer) or totalized (one row per type and activity). Everything it writes, including
// what is written before a sub-dialog or after a recalculation, stands in one transaction on the books
// alias manager, committed only when OK closes it. Its rules are in books/sales/IngresoVtaNac.h and
// NumeracionVtaNac.h.

#include "books/sales/IngresoVtaNac.h"
#include "books/store/Personas.h"
#include "books/store/TransaccionEntrada.h"
#include "common/ui/DateSelector.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TextGeneral;
class TextNumero;
class TextRut;

class LibVtaDetNac : public QDialog {
    Q_OBJECT
public:
    // nTipoActividad: the sales book window's last activity (list index, -1 none); the dialog
    // writes each activity click back into it.
    explicit LibVtaDetNac(int16_t& nTipoActividad, QWidget* parent = nullptr);
    ~LibVtaDetNac() override;

    // Begins the transaction and loads gIdRegistro (0 new); false, with the error shown, when the
    // transaction cannot be begun, since nothing written could then be undone.
    bool Cargar();

    // The save: true only when the row was written.
    bool GrabarDocumento();
    void CalcularTotalDocumento();
    void RecalcularMontos(int indice);
    void AbrirDetalleMonto(int indice);

    const RegVtaNac& documento() const { return regDoc; }

    std::array<TextNumero*, 9> TnoMonTotal{};
    std::array<QLabel*, 9> LblDescripc{}; // index 7 stays empty
    QGroupBox *FrmDatosBase = nullptr, *fraTotales = nullptr;
    QLabel *lblFecha = nullptr, *lblMesAno = nullptr, *lblTipoDoc = nullptr, *lblActividad = nullptr,
           *lblNumDoc = nullptr, *LblRut = nullptr, *lblNombre = nullptr, *lblDatoUsuario = nullptr, *lblNula = nullptr,
           *lblCantidad = nullptr;
    QComboBox *cmbDia = nullptr, *cmbMes = nullptr, *cmbAno = nullptr, *cmbTipDoc = nullptr, *cmbAct = nullptr;
    TextNumero* TnoNumDoc = nullptr;
    TextNumero* tnoCantidad = nullptr;
    TextRut* trtClie = nullptr;
    TextGeneral *tglRazSoc = nullptr, *TglDatUsr = nullptr;
    QCheckBox *chkDocE = nullptr, *chkFacNula = nullptr, *ChkNoGiro = nullptr, *chkINMUEBLE = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construir();
    void PrepararDialogo();
    void MostrarDocumento();
    void sugerirNumero(int16_t tipo, bool bDocE, bool anterior);
    void aplicarEstado();
    void leerCampos(vt::books::sales::CamposMonto& f) const;
    void mostrarCampos(const vt::books::sales::CamposMonto& f);
    void AjustarCamposPorColumnas();
    void HabilitarEntrada(bool habilitado);
    void AjustarPorTipo(int16_t tipo);
    vt::books::sales::ClaveVtaNac clave(int16_t tipo, const QString& numero) const;
    bool ValidarNumeroDocumento(int16_t tipo, const QString& numero);
    void cmbTipDoc_Click();
    void cmbTipDoc_LostFocus();
    void chkDocE_Click();
    void chkINMUEBLE_Click();
    void trtClie_LostFocus();
    void cmbDia_LostFocus();
    void montoGotFocus(int i);
    void montoLostFocus(int i);
    // The recalculation of RecalcularMontos without the save of a new document.
    void recalcularCampos(int indice);
    // The customer's RUT and name are there, or not needed (totalized entry, a void document): the
    // amounts' leave recalculates only then.
    bool datosClienteCompletos() const;
    void recalculoPendiente();
    void cmdOK_Click();
    void cmdCancel_Click();
    bool teclaTipo(int key);
    int16_t tipoSeleccionado() const;
    QString textoNumero() const;
    bool desdeAbril2008() const;
    bool detallado() const;

    int16_t& nTipoActividad_;
    RegVtaNac regDoc;
    int32_t nlNumItemAbierto = 0;
    bool bGrabado = false;
    int16_t nEscrito = 0;
    bool bFacExentaHab = false, bFacCompraHab = false;
    bool bDocElectronico = false;
    bool bInmueble = false;
    bool nNoGiroGuardado = false;
    double ndUltimoNumero = 0;
    SelectorFecha selFecha;
    int16_t nDiasMes = 0, nAnoSel = 0, nMesSel = 0;
    QString sRutAnterior;
    vt::books::EntryPersonReads personas_;
    QString razonAlEntrar_;
    bool bAvisoSinAfecto = false;
    vt::books::sales::EstadoVtaNac estado_;
    bool cargando_ = false;
    bool enFoco_ = false;
    class QGridLayout* datos_ = nullptr;
    class QHBoxLayout* fecha_ = nullptr;
    int recalculoPendiente_ = -1; // the amount field left, until its recalculation has run
    vt::books::TransaccionEntrada transaccion_;
    bool cerrado_ = false;
};

namespace vt::books {
// Shows the national entry of gIdRegistro modally; nothing when its transaction cannot be begun.
void showNationalSalesEntry(int16_t& nTipoActividad, QWidget* parent = nullptr);
} // namespace vt::books

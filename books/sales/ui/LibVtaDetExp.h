#pragma once
// LibVtaDetExp: one export document of the working month and establishment (VentasFacturaExp): invoice,
// debit note or credit note, with its foreign customer, export data, currency, rate and amounts; detailed
// (one row per document) or totalized entry. Everything it and its composition by account write stands in
// one transaction, committed only when OK closes it after a save. Its rules are in
// books/sales/ReceiptExportRules.h.

#include "books/sales/VentasExp.h"
#include "common/ui/DateSelector.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextGeneral;
class TextNumero;

namespace vt::books {
class TransaccionEntrada;
}

class LibVtaDetExp : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetExp(int16_t& nTipoActividad, QWidget* parent = nullptr);
    ~LibVtaDetExp() override;

    // Begins the transaction and loads gIdRegistro (0 new); false (the error shown) when the
    // transaction cannot be begun.
    bool Cargar();
    // Validates and stores the document; false when a check refused it or the store failed.
    bool frmUpdate();

    const RegVtaExp& registro() const { return mRegVtaExp; }

    QComboBox *cmbAct = nullptr, *cmbTipDoc = nullptr, *cmbDia = nullptr, *cmbMes = nullptr, *cmbAno = nullptr;
    TextNumero *TnoNumDoc = nullptr, *TnoNumRefExp = nullptr, *tnoTipoCambio = nullptr;
    std::array<TextNumero*, 2> TnoTotales{};
    TextGeneral *TglRefExp = nullptr, *tglRazSoc = nullptr, *tglNomMon = nullptr, *TglDatUsr = nullptr;
    std::array<QLineEdit*, 6> txtDatExp{};
    QLabel *lblNumDoc = nullptr, *lblMesAnoExp = nullptr, *lblRefExp = nullptr, *lblRazSoc = nullptr,
           *lblDatUsr = nullptr, *lblNula = nullptr;
    QGroupBox *fraDatDoc = nullptr, *fraDatExp = nullptr, *Frame1 = nullptr;
    QCheckBox *chkNula = nullptr, *chkDocE = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrepararVentana();
    void CargarDatos();
    void cmbTipDoc_Click();
    void cmbTipDoc_LostFocus();
    void AjustarTipoDocumento(int16_t tipo);
    bool ValidarTipoNumero(int16_t tipo, const QString& numero);
    void AjustarMontoPesos(int origen);
    void TglRefExp_LostFocus();
    void HabilitarPorNulidad(bool e);
    bool ValidarDatos();
    void cmdOK_Click();
    void cmdCancel_Click();
    void AbrirDetalleMonto();
    void fechaExpSaliendo(int caja);
    int16_t tipoElegido() const;
    QString numeroTexto() const;
    bool totalizado() const;
    double siguienteNumero(int16_t tipo) const;

    int16_t& nTipoActividad_;
    RegVtaExp mRegVtaExp;
    int32_t mnlNumItemIni = 0;
    bool mbHayCuentas = false;
    bool navegarNomMon_ = false; // the currency name opens the composition (F2), as the amounts do
    bool mbGrabado = false;
    SelectorFecha mSelFecha;
    std::unique_ptr<vt::books::TransaccionEntrada> transaccion_;
};

namespace vt::books {
// Shows the dialog modally for gIdRegistro (0 new) in the session's entry mode; nTipoActividad is
// the sales book window's last activity, updated by the user's choice.
void showExportEntry(int16_t& nTipoActividad, QWidget* parent = nullptr);
} // namespace vt::books

#pragma once
// What the receipt sales and receipt returns entry dialogs share: one row of the working month and
// establishment with its activity, day, amounts with VAT included, exempt amount and other taxes, the
// amounts broken down by account (LibVtaDetBolDevCtas), and one transaction on the books alias manager from
// load to close, committed only after OK saved the row. Its rules are in books/sales/BoletasDevoluciones.h
// and OtrosImptosVenta.h.

#include "common/ui/DateSelector.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class TextGeneral;
class TextNumero;

namespace vt::books {
class TransaccionEntrada;
}

namespace vt::books::sales {

class ReceiptEntryDialog : public QDialog {
    Q_OBJECT
public:
    ~ReceiptEntryDialog() override;

    // Begins the transaction and loads the row gIdRegistro (0 new); false (the error shown) when
    // the transaction cannot be begun, since nothing could be undone then.
    bool Cargar();

    QComboBox *cmbAct = nullptr, *cmbDia = nullptr, *cmbMes = nullptr, *cmbAno = nullptr;
    QLabel *lblAct = nullptr, *Label1 = nullptr, *lblMesAno = nullptr, *lblDatUsr = nullptr;
    std::array<TextNumero*, 4> TnoMonTotal{};
    std::array<QLabel*, 4> LblDescripc{};
    QCheckBox* chkDocE = nullptr;
    TextGeneral* TglDatUsr = nullptr;
    QGroupBox* FrmDatos = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    // libro 42 receipts, 43 returns; nTipoActividad is the sales book window's last activity.
    ReceiptEntryDialog(const QString& objectName, int16_t libro, int16_t& nTipoActividad, QWidget* parent);

    // The grid of the header fields, below activity and kind (row 0) and day (row 1).
    QGridLayout* cabecera = nullptr;
    // The grid of the amounts: label and field of each in columns 0 and 1.
    QGridLayout* montos = nullptr;
    // The kind list of row 0 (sale type or return class), placed by the derived dialog.
    void ponerTipo(QLabel* etiqueta, QComboBox* lista);

    // Read the row into the record, fill the lists and fields; the amounts come last.
    virtual void CargarDatos() = 0;
    // Validates and stores the row; false when a check refused it or the store failed (shown).
    virtual bool Grabar() = 0;
    // The record's key, 0 until stored.
    virtual int32_t numItem() const = 0;
    // The row is being voided (receipts only): OK then needs no amount.
    virtual bool anulada() const { return false; }
    // The record's other taxes by code: 113, 577, 32, 150, 146 and 752.
    virtual std::array<double*, 6> imptosPorCodigo() = 0;

    void prepararComun(const QString& titulo);
    // Tab order: the header in reading order, then the amounts, marks and buttons.
    void ordenTabulacion(std::initializer_list<QWidget*> cabeceraEnOrden);
    void llenarActividades(int16_t actividadGuardada, bool nuevo);
    void SumarTotal();
    int16_t diaTexto() const;
    bool periodoDesde(const char* periodo) const;
    // After the store's answer: the typed amounts as lines without account, the day of a new row,
    // and a refusal shown with the store's text; returns `guardada`.
    bool terminarGrabacion(bool guardada, int32_t item);
    // The totalized duplicate look-up's answer (gMensaje cleared before it): false after the
    // message, the store's own when the look-up failed.
    bool sinDuplicado(bool existe, const QString& mensaje);
    void ok();
    // The day and checks shared by both dialogs' validation; false after the message.
    bool revisarDia();

    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const int16_t libro_;
    int16_t& nTipoActividad_;
    int32_t mnlNumItemIni = 0;
    bool mbAfectoHab = false, mbExentoHab = false, mbHayCuentas = false, mbImptosHab = false, mbGrabado = false;
    SelectorFecha mSelFecha;

private:
    void AbrirDetalleMonto(int i);
    void otrosImpuestos();
    void cmdCancel_Click();

    std::unique_ptr<vt::books::TransaccionEntrada> transaccion_;
};

} // namespace vt::books::sales

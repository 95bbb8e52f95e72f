#pragma once
// LibVtaDetBol: one receipt sales row of the working month and establishment (VentasBoletas, book 42): a
// cash desk's receipt range of a day, a month total in totalized entry, or the vouchers of electronic
// payment (sale type 3, from 201502) of one machine. Its rules are in books/sales/ReceiptExportRules.h.

#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/ui/ReceiptEntryDialog.h"

class LibVtaDetBol : public vt::books::sales::ReceiptEntryDialog {
    Q_OBJECT
public:
    explicit LibVtaDetBol(int16_t& nTipoActividad, QWidget* parent = nullptr);

    const RegVtaBol& registro() const { return mRegVtaBol; }

    QComboBox* cmbTipoVenta = nullptr;
    QLabel *lblTipoVenta = nullptr, *Label2 = nullptr, *lblDesde = nullptr, *LblHasta = nullptr, *lblCantidad = nullptr,
           *lblMaquina = nullptr, *lblNula = nullptr;
    TextGeneral *txtCaja = nullptr, *tglDesde = nullptr, *tglHasta = nullptr, *txtMaquinaVCPME = nullptr;
    TextNumero *tnoDesde = nullptr, *tnoHasta = nullptr, *tnoCantidad = nullptr, *tnoCantVCPME = nullptr;
    QCheckBox* chkFacNula = nullptr;

protected:
    void CargarDatos() override;
    bool Grabar() override;
    std::array<double*, 6> imptosPorCodigo() override
    {
        return {&mRegVtaBol.ndImpto_c113, &mRegVtaBol.ndImpto_c577, &mRegVtaBol.ndImpto_c32,
                &mRegVtaBol.ndImpto_c150, &mRegVtaBol.ndImpto_c146, &mRegVtaBol.ndvariable752};
    }
    int32_t numItem() const override { return mRegVtaBol.nlNumItem; }
    bool anulada() const override;

private:
    void PrepararVentana();
    void AjustarTipoVenta(int16_t t);
    void chkFacNula_Click();
    void HabilitarPorNulidad(bool e);
    void calcularCantidad();
    bool ValidarDatos();
    int16_t tipoVenta() const;

    RegVtaBol mRegVtaBol;
};

namespace vt::books {
// Shows the dialog modally for gIdRegistro (0 new) in the session's entry mode; nTipoActividad is
// the sales book window's last activity, updated by the user's choice.
void showReceiptEntry(int16_t& nTipoActividad, QWidget* parent = nullptr);
} // namespace vt::books

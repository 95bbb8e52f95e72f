#pragma once
// LibVtaDetDev: one receipt-return row of the working month and establishment (VentasDevolucion, book 43):
// a returned receipt in detailed entry, the month total of an activity and return class in totalized entry.
// The VAT the gross amount contains goes by the return class. Its rules are in
// books/sales/ReceiptExportRules.h.

#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/ui/ReceiptEntryDialog.h"

class LibVtaDetDev : public vt::books::sales::ReceiptEntryDialog {
    Q_OBJECT
public:
    explicit LibVtaDetDev(int16_t& nTipoActividad, QWidget* parent = nullptr);

    const RegVtaDev& registro() const { return mRegVtaDev; }

    QComboBox* cmbMesDev = nullptr;
    QLabel *Label3 = nullptr, *Label2 = nullptr;
    TextNumero* tnoNumBol = nullptr;

protected:
    void CargarDatos() override;
    bool Grabar() override;
    std::array<double*, 6> imptosPorCodigo() override
    {
        return {&mRegVtaDev.ndImpto_c113, &mRegVtaDev.ndImpto_c577, &mRegVtaDev.ndImpto_c32,
                &mRegVtaDev.ndImpto_c150, &mRegVtaDev.ndImpto_c146, &mRegVtaDev.ndvariable752};
    }
    int32_t numItem() const override { return mRegVtaDev.nlNumItem; }

private:
    void AjustarClaseDevolucion(int16_t t);
    bool ValidarDatos();
    int16_t clase() const;

    RegVtaDev mRegVtaDev;
};

namespace vt::books {
// Shows the dialog modally for gIdRegistro (0 new) in the session's entry mode; nTipoActividad is
// the sales book window's last activity, updated by the user's choice.
void showReceiptReturnEntry(int16_t& nTipoActividad, QWidget* parent = nullptr);
} // namespace vt::books

#pragma once
// LibVtaDetBolDevCtas: the affected or exempt amount of one receipt row (book 42) or receipt-return row
// (book 43) broken down by credit account, in VtaBolDetalle or VtaDevDetalle. The caller sets the members,
// shows it, and reads mndTotalMonto after it closes. Its rules are in books/sales/BoletasDevoluciones.h.

#include "books/store/ui/AccountBreakdown.h"

class LibVtaDetBolDevCtas : public vt::books::AccountBreakdown {
    Q_OBJECT
public:
    explicit LibVtaDetBolDevCtas(QWidget* parent = nullptr);

    int32_t mnlNumItemID = 0; // the parent row, already stored
    int16_t mnOriBolDev = 42; // 42 receipts, 43 returns
    int16_t mnTipoMonto = 0;  // 0 affected (VAT included), 1 exempt
    double mndTotalMonto = 0; // set when the window closes

    // Captions by amount type, then the stored lines.
    void CargarDatos();

protected:
    std::vector<Linea> leerLineas() override;
    double leerSinCuenta() override;
    double sumarConCuenta() override;
    bool existeCuenta(int32_t cuenta) override;
    bool grabarLinea(int32_t cuenta, double monto) override;
    int16_t origenCuentas() const override { return 3; }
    void alCerrar() override { mndTotalMonto = total(); }
};

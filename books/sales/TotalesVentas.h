#pragma once
// Sums of a month of the sales book: the charge and credit sides by tax column, the export
// amounts, the receipts and returns, the row counts of the four sales tables, and the month
// summary with its posting amounts (gTotalesVentas, session/SalesState.h).
//
// Each figure is one read-only aggregate statement on the books database ("Nol"). Scope 0 is the
// whole company; the rule for any other value is each routine's own. A sum routine that fails
// shows the error, keeps what it had filled and returns false.

#include "books/sales/VentasNac.h"

#include <cstdint>

// The receipts' and returns' figures of the printed receipts summary.
struct SumasBoletasDevol {
    double ndBolMonExe = 0;
    double ndBolMonAfe = 0;
    double ndBolMonIva = 0;
    double ndBolMonIla = 0;
    double ndDevInfExe = 0;
    double ndDevInfAfe = 0;
    double ndDevInfIva = 0;
    double ndDevInfIla = 0;
    double ndDevSupExe = 0;
    double ndDevSupAfe = 0;
    double ndDevSupIva = 0;
    double ndDevSupIla = 0;
    double ndDevMonExe = 0;
    double ndBolMon752 = 0;
    double ndVcpmeMonAfe = 0;
    double ndVcpmeMonIva = 0;
    double ndVcpmeMonIla = 0;
};

// Receipt or return sums; a routine leaves the fields it does not fill as the caller set them.
struct SumasBoletas {
    double ndSumAfecto = 0;
    double ndSumExento = 0;
    double ndSumIva = 0;
    double ndSumNeto = 0;
    double ndSumIvaIrrec = 0;
    double ndSumOtrosImptos = 0;
};

// The month summary of the sales book, in the order of its captions.
struct ResumenVentasMes {
    double ndNetoFacturas = 0;
    double ndNetoBoletas = 0;
    double ndExento = 0;
    double ndExportaciones = 0;
    double ndNetoNotasCredito = 0;
    double ndNetoDevoluciones = 0;
    double ndExentoDevoluciones = 0;
    double ndExportNotasCredito = 0;
    double ndIvaFacturas = 0;
    double ndIvaBoletas = 0;
    double ndImpto522 = 0;
    double ndImpto526 = 0;
    double ndImpto113 = 0;
    double ndImpto577 = 0;
    double ndImpto32 = 0;
    double ndImpto150 = 0;
    double ndImpto146 = 0;
    double ndHarina12 = 0;
    double ndCarne5 = 0;
    double ndCredito65 = 0;
    double ndIvaIrrecFacturas = 0;
    double ndIvaIrrecBoletas = 0;
    double ndImpto752 = 0;
};

// The charge side (national documents other than credit notes, with the receipts' other taxes)
// and the credit side (credit notes, types 2 and 6, with the returns' other taxes) into 19
// fields of the record: net, exempt, VAT less withheld VAT, the bases and taxes of 522 and 526,
// the five other taxes, 752 (from 201410), flour, meat, the 65 % reduction and the
// non-recoverable VAT. Any scope but 0 filters the establishment; activity -1 is every one.
bool SumaVtaNacCargos(int16_t alcance, int16_t mes, int32_t sucursal, int16_t actividad, RegVtaNac& reg);
bool SumaVtaNacAbonos(int16_t alcance, int16_t mes, int32_t sucursal, int16_t actividad, RegVtaNac& reg);
// Export amount (types other than 2), credit-note amount and the number of invoices (type 0).
bool SumaVtaExpMes(int16_t alcance, int16_t mes, int32_t sucursal, int16_t actividad, double& monto,
                   double& notasCredito, double& facturas);

// Receipts and returns of the month; scope 1 alone filters the establishment.
bool SumaBoletasDevol(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletasDevol& s);
// The same leaving the vouchers of electronic means of payment (type 3) out of the receipt
// figures from 201502.
bool SumaBoletasDevolSinVCPME(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletasDevol& s);
// Any scope but 0 filters the establishment.
bool SumaBoletasMes(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletas& s);
bool SumaBoletasVCPME(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletas& s);
// Returns of one class (0, 1, 2) or of every class (-1).
bool SumaDevolucionesTipo(int16_t alcance, int16_t mes, int32_t sucursal, int16_t clase, SumasBoletas& s);

// Rows of the establishment's month, void ones included; false, with the error shown, on a
// failure (the count is then 0).
bool ContarVtaNac(double& cuenta, int16_t mes, int32_t sucursal);
bool ContarVtaExp(double& cuenta, int16_t mes, int32_t sucursal);
bool ContarVtaBol(double& cuenta, int16_t mes, int32_t sucursal);
bool ContarVtaDev(double& cuenta, int16_t mes, int32_t sucursal);

// Fills the summary and recomputes gTotalesVentas. Returns true when an input sum failed (the
// figures are then computed from what was read), false otherwise.
bool TotalesLibroVentas(int16_t alcance, int16_t mes, int32_t sucursal, ResumenVentasMes& resumen);
void CalcularCentralizacionVentas(int16_t alcance, int16_t mes, int32_t sucursal, const ResumenVentasMes& s);
// The customers' side of the national documents, the receipts' and the returns' totals; the
// amount gathered so far on a failure, silently.
double TotalFacturasNacMes(int16_t alcance, int16_t mes, int32_t sucursal);
double TotalBoletasMes(int16_t alcance, int16_t mes, int32_t sucursal);
double TotalDevolucionesMes(int16_t alcance, int16_t mes, int32_t sucursal);

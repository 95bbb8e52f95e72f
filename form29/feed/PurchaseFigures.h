#pragma once
// The purchase figures of a month (gF29Compras, session/FeedState.h) from the purchases book:
// document counts per line, the line sums after the proportional non-recoverable VAT, lines 13 to
// 16, the other and specific taxes, and the fuel-tax values that also reach the month record.
//
// alcance 1 takes the establishment nlNumItemSuc, any other value all of them; nMes is compared
// with nMesWrk; every period rule reads the working period, never nMes. Failures go into gMensaje,
// but the counts, which show an information box.

#include <QString>
#include <cstdint>

// The documents of a purchase line: rows of the establishments kept in detail that month, plus
// the counts stored for the line.
void CuentaDocumentosLinea(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, double& cantidad, const QString& sLinea,
                           const QString& sCondicion);
// One of the lines "L17a" ... "L22", "L32" into its figures, then the withheld-VAT invoice totals.
void SumaLineaComprasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea);
// Lowers the stored proportional non-recoverable VAT of a line to the line's VAT (one
// establishment); writes nothing when the stored value cannot be read.
void AjustaIvaPropLineaF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea);
void SumaDocElectronicosF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
// sLinea "L14" or "L16".
void SumaComprasSinCreditoF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea);
void SumaImportacionesSinCreditoF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
double ProrrateaIvaIrrecuperable(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea);
// Other and specific taxes; ends with the fuel-tax transfer, which writes the month record and
// section "Compras" only for a whole-taxpayer run of the working month.
void OtrosImptosComprasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
// Code 544 dated up to 30 June 2008 (flag not 0) or after it (flag 0).
void SumaCompras544Fecha(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, uint8_t flag);
// The fuel-tax values of the working month into the figures, the month record and section
// "Compras" of the books session's period.
void TraspasaIEPDF29();
// The whole purchase figures of a month.
void TotalesComprasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);

#pragma once
// The sales figures of a month (gF29Ventas, session/FeedState.h) from the sales books: receipts and
// returns, national invoices and notes by activity class, exempt sales, sales with withheld VAT,
// exports, the margin-concept sales typed into the Form 29, the other taxes, and the withheld-VAT
// counts and sums of national documents.
//
// alcance 1 takes the establishment nlNumItemSuc, any other value all of them; nMes is compared
// with nMesWrk; period rules read the working period. Activity classes: 0 CP, 1 SP, 2 TA, 3 AM.

#include <cstdint>

void CuentaBoletas(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                   int16_t nbTipoVta);
void CuentaDevoluciones(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                        int16_t nbTipoVta);
void VentasBoletasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
void VentasBoletasExentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);

// The national documents of a type (3: with an exempt amount), line-of-business flag, class and
// real-estate switch: rows of the establishments kept in detail plus the stored counts.
void CuentaDocVtaNac(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t clase, double& resultado,
                     int16_t tipoDoc, uint8_t delGiro, bool inmueble);
void SumaVtaNacTipoDoc(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoDoc, bool inmueble);
void SumaVtaNacFueraGiro(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoDoc);
void SumaNotasCreditoFueraGiro(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoDoc);
void SumaExentoVtaNac(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
void SumaExentoVtaNacFueraGiro(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);

// tipoRetencion 0: VAT withheld in full; any other value: in part. The counts take void documents
// too, the amounts the valid ones alone.
void VentasRetencionF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoRetencion);
void CuentaDocRetencion(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                        int16_t tipoRetencion);

void VentasExportacionF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
void CuentaDocExportacion(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                          int16_t nbTipoDoc);
// The row "VTARMC" of the working month's Form 29 sales data; reports nothing.
void LeeVentasRMC();

void OtrosImptosVentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
void OtrosImptosVtaNacF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
void OtrosImptosBoletasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);

// The sales figures of a month but the other taxes.
void TotalesVentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);
// The sales book's Form 29 figures of a month in one call: TotalesVentasF29, then
// OtrosImptosVentasF29 (alcance 1: one establishment).
void CalculaVentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc);

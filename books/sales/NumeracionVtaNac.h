#pragma once
// Questions asked of the national sales table before a document is written: the next number to
// suggest, duplicates, totalized rows and their count, purchase invoices with withheld VAT,
// documents an amount code concerns, and the check of a loaded document.
//
// The presence tests answer false both for "not found" and for a failed look-up; after a failed
// one gNumErrBD is not 0 (it is 0 after every call that succeeded) and gMensaje holds the text.

#include "books/sales/VentasNac.h"

#include <QString>
#include <cstdint>

// The highest document number of the type and electronic flag in the establishment, or in the
// whole company when that number is booked anywhere; 0 when there is none. Only numbers made
// of digits take part; a failure leaves 0 and its text in gMensaje.
void MaxNumDocVtaNac(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE);
// The same on the previous year's books ("NolAntes"); 0, silently, when that file is missing.
void MaxNumDocVtaNacAnterior(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE);
// Whether a document of the type, number and electronic flag is booked in the year; DelGiro 3
// ignores the line-of-business mark; the RUT counts for purchase invoices (type 5) only.
// The number after the highest of the type and electronic flag in every establishment of this
// year's and last year's books: one that no duplicate look-up finds.
double NumeroLibreVtaNac(int16_t nbTipoDoc, bool bDocE);
bool ExisteDocVtaNac(int16_t nbTipoDoc, const QString& sNumDoc, bool bDocE, const QString& sRut, uint8_t DelGiro);
bool ExisteVtaNacTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, uint8_t DelGiro,
                         bool bDocE);
double ContarVtaNacTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, uint8_t DelGiro,
                           bool bDocE, bool bINMUEBLE);
// Purchase invoices of the month (every establishment) with withheld VAT: total withholding for
// sTipoRet "0", partial for any other number. The other arguments are not used.
bool ExistenVtaFacCompraRetIva(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, double ndIVA,
                               double ndIVARetenido, const QString& sTipoRet);
// Documents of the session's month that the amount code concerns (every establishment).
bool ExistenVtaNacTipoCodigo(int32_t nlNumItemSuc, int16_t nCodMonto);
// Checks a loaded document and derives its totals: code 0 sound, 1 refused (failure or a
// negative total), 2 duplicate.
bool ValidarDocVtaNacCarga(RegVtaNac& reg, int32_t& nCodError);

#pragma once
// Checks of a purchase document while it is entered: the next number of the types the taxpayer
// issues, the slot of an amount code, the mandatory fields, the duplicate and month checks and
// the withheld-VAT adjustment. Nothing here shows a message: database failures go to gMensaje,
// the adjustment returns its message for the caller.

#include "books/purchases/ComprasStore.h"
#include "books/store/IvaRetenido.h"

#include <QString>
#include <cstdint>

// The highest number stored for the type over the whole year, 0 when there is none. Numbers
// that do not read as numbers (older data) are passed over.
void MaxNumDocCompra(int16_t nbTipoDoc, double& ndMaxNumDoc);

// The slot 1 to 22 of a purchase amount code in gColumnasCompra, -1 for a code without one.
int16_t SlotColumnaCompra(int16_t nCodMonto);

// "Debe ingresar : " followed by the missing items, or empty when nothing is missing (always in
// totalized entry).
void ValidarDatosDocCompra(const RegCom& doc, QString& sMensaje);

// A document of the tab, type, number (compared trimmed), supplier and electronic mark anywhere
// in the year.
bool ExisteDocCompra(int16_t nbTipoCompra, int16_t nbTipoDoc, const QString& sNumDoc, const QString& sRut, bool bDocE);
// A row of the type in the month and establishment (bDocE -1 for electronic).
bool ExisteCompraTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbTipoCompra, int16_t bDocE, int16_t nbTipoDoc);
// The rows of the type and marks in the month and establishment; the supermarket mark counts
// from 201507, the real-estate mark from 201601.
int16_t ContarCompraTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbTipoCompra, int16_t bDocE, int16_t nbTipoDoc,
                            int16_t bDocSuper, int16_t bINMUEBLE);

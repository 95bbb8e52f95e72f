#pragma once
// Writing the totals slots of the transfer into the books: one month-total row per slot, the
// month's document counts and the single tax on wages. Every routine runs inside the transfer's
// transaction and answers false after showing its failure (the caller then rolls back).

#include "exchange/transfers/internal/GrenloSlots.h"

#include <cstdint>
#include <vector>

struct RegCom;

namespace vt::exchange {

// A slot whose kind the books do not take (sales types 13 to 15, withholding types other than
// 1 and 2): reported to the user instead of vanishing.
struct SlotOmitido {
    int16_t libro = 0;
    int16_t tipo = 0;
    double documentos = 0;
    double total = 0;
};

// Removes the month's stored counts (books 3 and 4) and Form 29 code 763.
bool ReiniciaCantidades();
bool GrabaRemuneracionTotal(double ndMonto);
// Every slot in order, then the purchase and sales counts and Form 29 code 597 (the sum over the
// national slots).
bool GrabaSlotsTotales(std::vector<SlotOmitido>& omitidos);
// After the month is committed: the book-totals file, the Form 29 fed from it and recalculated.
void PasosFinales();

// The purchase type and kind of an accounting-product purchase type (sets nbTipoCompra).
int16_t TipoDocCompraGrenlo(int16_t tipo, RegCom& reg);
int16_t TipoDocVtaNacGrenlo(int16_t tipo);
int16_t TipoDocVtaExpGrenlo(int16_t tipo);
int16_t TipoVtaBolGrenlo(int16_t tipo);
int16_t TipoVtaDevGrenlo(int16_t tipo);

} // namespace vt::exchange

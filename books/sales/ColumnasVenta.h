#pragma once
// The sales amount columns of the last establishment loaded: sixteen slots, one per sales amount
// code, that the entry dialogs read to show or hide their amount fields.

#include "common/MonthArray.h"

#include <QString>
#include <cstdint>

struct ColumnaVenta {
    QString descripcion; // trimmed
    int16_t habilitado = 0;
    int16_t cuentas = -1; // whether active accounts exist for the column: 1 yes, -1 no or unknown
};

// Slots 1 to 16; slot 16 has no code.
using ColumnasVenta = vt::IndexedArray<ColumnaVenta, 1, 16>;

namespace vt::books {
// The program's one table (read by the sales entry dialogs only).
ColumnasVenta& columnasVenta();
} // namespace vt::books

inline ColumnasVenta& gColumnasVenta = vt::books::columnasVenta();

// Reloads the table for the establishment; it stays cleared when the codes cannot be opened.
void CargarColumnasVenta(int32_t nlNumItemSuc);
// The slot of an amount code (1 to 15), -1 for a code without one.
int16_t IndiceColumnaVenta(int16_t nCodMonto);
// Whether a slot of codes 41 to 47 is enabled (exactly 1) after loading the establishment.
bool ExistenImptosVtaHabilitados(int32_t nlNumItemSuc, int16_t mes, const QString& sinUso);

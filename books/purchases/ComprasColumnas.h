#pragma once
// The establishment's purchase amount columns (22 slots, gColumnasCompra) and whether the month
// already holds documents of an amount group.

#include <QString>
#include <array>
#include <cstdint>

struct ColumnaCompra {
    QString cDescDespliegue;
    int16_t nHabilitado = 0; // 1 enabled
    int16_t nCuentas = -1;   // HayCuentasTipo of the slot's kind; -1 until the entry dialog asks
};

namespace vt::books::purchases {
inline constexpr int kColumnSlots = 22;
// Slots 1 to 22; index 0 unused.
using ColumnasCompra = std::array<ColumnaCompra, kColumnSlots + 1>;
struct ColumnsState {
    ColumnasCompra gColumnasCompra;
};
extern ColumnsState columns;
} // namespace vt::books::purchases

inline vt::books::purchases::ColumnasCompra& gColumnasCompra = vt::books::purchases::columns.gColumnasCompra;

// Clears the slots and fills them from the establishment's purchase codes of the definitions
// database; a code without a slot is skipped. A failure is shown and leaves the slots empty.
void CargarColumnasCompra(int32_t nlNumItemSuc);

// Whether the month in work (any establishment) holds documents of the group's types: 20 exempt
// invoices, 60 purchase invoices and their credit notes, 63 stamp-tax credits, any other value
// every document. A failure is shown and answers false.
bool ExistenComprasCodigo(int32_t nlNumItemSuc, int16_t nCodigo);

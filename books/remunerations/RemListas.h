#pragma once
// The remunerations book's recordsets (the month's list, detailed or totalized, its footer sums,
// the per-establishment print table, the other discounts by catalogue discount and of one
// employee-month), its row count and its deletions. Each shows its own failure ("Error <number>:
// <text>", critical icon) and returns false with the recordset closed.
//
// The definitions database's tables (Sucursales, Descuentos) are read on their own connection
// (alias "DefL") and joined as bound values: no path enters the SQL and nothing is left stored
// in the books database.

#include <QString>
#include <QVariantList>
#include <cstdint>

namespace vt::db {
class Recordset;
}

// The discount rows of one employee-month; shown failure.
void EliminaDescuentosRem(int32_t nlNumItemRemun);
// The month's rows of one establishment, their discount rows and its stored global employer
// contributions (when above 0), all or nothing. True when deleted.
bool EliminaMesRemuneraciones(int16_t nMes, int32_t nlNumItemSuc);
// Every employee-month of the establishment's month with the employee's name (empty when the
// RUT is not in the persons register), in the book's sort order.
bool ListaRemunDetallado(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc);
// The month-total rows of a totalized establishment; nConRutReg not 0 adds an empty cRutReg.
bool ListaRemunTotalizado(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc, int16_t nConRutReg);
bool SumasPieLibroRem(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc);
// The month's sums per establishment that exists in Sucursales, with its name upper-cased.
bool TotalesRemunPorSucursal(vt::db::Recordset& rs, int16_t nMes);
// The month's other discounts by catalogue discount (branch 0: all establishments).
bool TotalesPorDescuentoRem(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc);
// One employee-month's Rem_Desc rows: 0 all, -1 the uncoded one, any other the coded ones.
bool AbrirDescuentosRemun(int32_t nlNumItemRemun, int16_t nFiltro, vt::db::Recordset& rs);
// Rows of the month, of one establishment when it is above 0.
bool ContarRemun(double& nTotal, int16_t nMes, int32_t nlNumItemSuc);

namespace vt::books {
// The statements of the lists and the footer, for the grid models of the book window.
struct RemQuery {
    QString sql;
    QVariantList params;
};
RemQuery remDetailedListQuery(int16_t nMes, int32_t nlNumItemSuc);
RemQuery remTotalizedListQuery(int16_t nMes, int32_t nlNumItemSuc, int16_t nConRutReg);
RemQuery remFooterQuery(int16_t nMes, int32_t nlNumItemSuc);
// The discount summary's statement, with the catalogue read from the definitions database;
// false (shown) when the catalogue cannot be read.
bool remDiscountSummaryQuery(int16_t nMes, int32_t nlNumItemSuc, RemQuery& q);
// The book window's delete of one employee-month: its discount rows, then the row, together.
bool deleteRemunerationRow(int32_t nlNumItem);
} // namespace vt::books

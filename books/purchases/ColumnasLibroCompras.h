#pragma once
// The amount columns of the printed purchases book, one row each: the print work table's column,
// the purchase's own column, the column's index and caption in the direct print (which the
// total-columns listing, and the portrait report through it, caption the same), its caption, place
// and width in the landscape report, and its format. The direct print, its column check, the print
// work table, the listing and the report templates all loop over this one table.

#include <array>
#include <cstdint>
#include <string_view>

namespace vt::books::purchases {

struct ColumnaLibroCompras {
    const char* campo;         // ImprimeCom's column, as the direct print reads it
    const char* columna;       // FacturaCompras' column: the month sums, the listing and QFacCompras spell it so
    int8_t indiceDirecto;      // its index (1 to 7) in ColumnasLibro::ConDatos; 0: the document total, always printed
    const char* titulo;        // the direct print's caption and the listing's (gColumnasTotalesVta)
    const char* tituloInforme; // the landscape report's caption; nullptr: no column of it
    int8_t ordenApaisado;      // its place among the landscape report's amount columns, from 1
    int16_t anchoApaisado;     // twips, the landscape report's column with its gap
    const char* formato;
};

inline constexpr const char* kFormatoMonto = "#,##0;(#,##0)";

// In the work table's order, which is the order the column check tests the month sums in; the
// direct print and the listing go by index, the total last.
inline constexpr ColumnaLibroCompras kColumnasCompras[] = {
    // clang-format off
    {"ndTotNeto",          "ndTotNeto",          1, "Neto",              "Neto",       2, 1200, kFormatoMonto},
    {"ndTotExento",        "ndTotExento",        2, "Exento",            "Exento",     1, 1200, kFormatoMonto},
    {"ndIVA",              "ndIVA",              3, "IVA",               "IVA",        3, 1200, kFormatoMonto},
    {"ndTotIVARetenido",   "ndTotIvaRetenido",   5, "IVA Retenido",      "IVA Ret.",   5, 1200, kFormatoMonto},
    {"ndTotOtrosImpto",    "ndTotOtrosImpto",    6, "Otros Imptos.",     "Otros Imp.", 6, 1200, kFormatoMonto},
    {"ndTotAnticipos",     "ndTotAnticipos",     7, "Anticipos",         nullptr,      0, 0,    kFormatoMonto},
    {"ndIVAIrrecuperable", "ndIVAIrrecuperable", 4, "IVA Irrecuperable", "IVA Irrec.", 4, 1200, kFormatoMonto},
    {"ndTotDocumen",       "ndTotDocumen",       0, "Total Doc.",        "Total",      7, 1200, kFormatoMonto},
    // clang-format on
};

// The portrait report's four chosen columns are this wide (twips, with the gap).
inline constexpr int16_t kAnchoVertical = 1300;

// The document total's row.
constexpr const ColumnaLibroCompras& columnaTotalCompras()
{
    for (const ColumnaLibroCompras& c : kColumnasCompras)
        if (c.indiceDirecto == 0)
            return c;
    return kColumnasCompras[0];
}

// The row of a direct print's optional column by its index; nullptr for none.
constexpr const ColumnaLibroCompras* columnaDirectaCompras(int indice)
{
    for (const ColumnaLibroCompras& c : kColumnasCompras)
        if (indice > 0 && c.indiceDirecto == indice)
            return &c;
    return nullptr;
}

// The row of a work-table column; nullptr for a column the table does not hold.
constexpr const ColumnaLibroCompras* columnaCompras(std::string_view campo)
{
    for (const ColumnaLibroCompras& c : kColumnasCompras)
        if (campo == c.campo)
            return &c;
    return nullptr;
}

// The rows in the direct print's order: by index, the total last.
constexpr std::array<const ColumnaLibroCompras*, std::size(kColumnasCompras)> columnasComprasImpresas()
{
    std::array<const ColumnaLibroCompras*, std::size(kColumnasCompras)> t{};
    std::size_t n = 0;
    for (int indice = 1; indice <= int(std::size(kColumnasCompras)); ++indice)
        for (const ColumnaLibroCompras& c : kColumnasCompras)
            if (c.indiceDirecto == indice)
                t[n++] = &c;
    t[n] = &columnaTotalCompras();
    return t;
}

} // namespace vt::books::purchases

#pragma once
// The amount columns of the printed remunerations book, one row a figure: its place in the direct
// print (a column of the two lines each employee takes), the lists' field, its sum on the
// consolidated page with how that sum is worked, its two caption lines in the book and on the
// consolidated page, and its place and caption in the report. The direct print's captions, cells
// and totals, the consolidated rows' query and the report template all loop over this table.

#include <cstdint>

namespace vt::books::remunerations {

struct ColumnaLibroRemuneraciones {
    int16_t columna;                  // the direct print's column, 2 to 11
    int16_t linea;                    // the line of the employee's two it prints on
    const char* campo;                // the detailed and totalized lists' column
    const char* sumaSucursal;         // its sum in the consolidated page's rows
    const char* expresionSuma;        // that sum over Remuneraciones
    const char* titulo[2];            // its two caption lines in the book
    const char* tituloConsolidado[2]; // on the consolidated page; nullptr: the book's
    int16_t ordenInforme;             // its place among the report's amounts; 0: not in the report
    const char* tituloInforme;
    int16_t anchoInforme; // twips, the report's column with its gap
};

inline constexpr const char* kFormatoMonto = "#,##0;(#,##0)";

// By column, then line. The consolidated page's previsional discounts are health and pension only,
// and its other discounts take in the loans, which the employee's line does not.
inline constexpr ColumnaLibroRemuneraciones kColumnasRemuneraciones[] = {
    // clang-format off
    {2,  1, "ndTotalHaber",       "ndSUMTotalHaber",       "SUM(ndTotalHaber)",
     {"Total de", "Haberes"},        {nullptr, nullptr},          1, "Total Haber",  1700},
    {3,  1, "ndTotalHaberTrib",   "ndSUMTotalHaberTrib",   "SUM(ndTotalHaberTrib)",
     {"Haberes", "Tributables"},     {"Haber", "Tributable"},     0, nullptr,        0},
    {3,  2, "ndTotalHaberNoTrib", "ndSUMTotalHaberNoTrib", "SUM(ndTotalHaberNoTrib)",
     {"Haberes No", "Tributables"},  {"Haber No", "Tributable"},  0, nullptr,        0},
    {4,  1, "ndImponiblePrev",    "ndSUMImponiblePrev",    "SUM(ndImponiblePrev)",
     {"Imponible", "Previsional"},   {nullptr, nullptr},          0, nullptr,        0},
    {5,  1, "ndCotizSalud",       "ndSUMCotizSalud",       "SUM(ndCotizSalud)",
     {"Cotización", "Salud"},        {nullptr, nullptr},          3, "Salud",        1500},
    {5,  2, "ndCotizPension",     "ndSUMCotizPension",     "SUM(ndCotizPension)",
     {"Cotización", "Previsional"},  {nullptr, nullptr},          2, "Previsión",    1500},
    {6,  1, "ndDepoyCotizac",     "ndSUMDepoCotizac",      "SUM(ndDepositoAPV + ndCotizacVol)",
     {"Dep.APV y", "Cotizac.Vol."},  {"Depo.APV y", "Cotizac. Vol."}, 0, nullptr,    0},
    {6,  2, "ndSeguroDesPer",     "ndSUMSeguroDesPer",     "SUM(ndSeguroDesPer)",
     {"Seguro de", "Desempleo"},     {nullptr, nullptr},          0, nullptr,        0},
    {7,  1, "ndDctos",            "ndSUMDsctos",           "SUM(ndCotizPension) + SUM(ndCotizSalud)",
     {"Descuentos", "Previsionales"}, {nullptr, nullptr},         0, nullptr,        0},
    {8,  1, "ndBaseImponible",    "ndSUMBaseImponible",    "SUM(ndBaseImponible)",
     {"Base", "Imponible"},          {nullptr, nullptr},          0, nullptr,        0},
    {9,  1, "ndImptoUnico",       "ndSUMImptoUnico",       "SUM(ndImptoUnico)",
     {"Impuesto", "Unico"},          {nullptr, nullptr},          4, "Impto. Único", 1500},
    {9,  2, "ndMayRetSolicitada", "ndSUMMayRetSolicitada", "SUM(ndMayRetSolicitada)",
     {"Retención", "Solicitada"},    {nullptr, nullptr},          0, nullptr,        0},
    {10, 1, "ndOtrosDescuentos",  "ndSUMOtrosDescuentos",  "SUM(ndOtrosDescuentos) + Nz(SUM(ndPrestamo), 0)",
     {"Otros", "Descuentos"},        {nullptr, nullptr},          5, "Otros Desc.",  1500},
    {11, 1, "ndLiquido",          "ndSUMLiquido",          "SUM(ndLiquido)",
     {"Líquido", "a Pagar"},         {nullptr, nullptr},          6, "Líquido",      1700},
    // clang-format on
};

// Whether column `columna` prints a figure on the employee's second line.
constexpr bool tieneSegundaLinea(int16_t columna)
{
    for (const ColumnaLibroRemuneraciones& c : kColumnasRemuneraciones)
        if (c.columna == columna && c.linea == 2)
            return true;
    return false;
}

} // namespace vt::books::remunerations

#pragma once
// The amount columns of the printed withholdings book, one row a figure: the stored column the
// direct print and the report read, its month sum, its sum by withholding group and its column in
// the summary of withheld taxes, its two caption lines in the direct print and in that summary,
// its caption in the report, and its format. The direct print, its wide-amount check, the month
// sums, the summary of withheld taxes and the report template all loop over this table.

#include <cstdint>

namespace vt::books::withholdings {

struct ColumnaLibroRetenciones {
    const char* campo;            // Retenciones' column
    const char* sumaMes;          // its month sum in AbrirSumasMesRetenciones
    const char* sumaGrupo;        // its sum by group in the summary of withheld taxes
    int16_t columnaResumen;       // that summary's column
    const char* tituloDirecto;    // the direct print's caption, first line
    const char* tituloDirecto2;   // its second line
    const char* tituloResumen[2]; // its two caption lines in the summary of withheld taxes
    const char* tituloInforme;    // the report's caption; nullptr: no column of the report
    int16_t anchoInforme;         // twips, the report's column with its gap
    const char* formato;
};

inline constexpr const char* kFormatoMonto = "#,##0;(#,##0)";

// In the direct print's order, from its fifth column. The report leaves the credit out; the
// consolidated summary prints what goes into the treasury before the net.
inline constexpr ColumnaLibroRetenciones kColumnasRetenciones[] = {
    // clang-format off
    {"ndBruto",   "ndSUMBruto",   "TBruto",   2, "Monto Bruto", "",         {"Monto", "Bruto"},       "Bruto",    1800, kFormatoMonto},
    {"ndImpto",   "ndSUMImpto",   "TImpto",   3, "Impuesto",    "Retenido", {"Impuesto", "Retenido"}, "Retenido", 1800, kFormatoMonto},
    {"ndCredito", "ndSUMCredito", "TCredito", 4, "Crédito",     "",         {"Crédito", ""},          nullptr,    0,    kFormatoMonto},
    {"ndNeto",    "ndSUMNeto",    "TNeto",    6, "Monto Neto",  "",         {"Monto", "Neto"},        "Líquido",  1800, kFormatoMonto},
    // clang-format on
};

// The first direct print column of the amounts.
inline constexpr int16_t kPrimeraColumnaMonto = 5;

// The gross amount, whose month sum decides the direct print's small type.
inline constexpr const ColumnaLibroRetenciones& kColumnaBruto = kColumnasRetenciones[0];

} // namespace vt::books::withholdings

#pragma once
// The amount columns of the printed sales book, one table a section. The national one, one row
// each: the document's column, its month sum, its caption and place in the direct print, its
// caption in the total-columns listing (which the portrait report heads its columns with) and in
// the landscape report, and its format. The direct print, its column check, the print work tables,
// the listing and the report templates all loop over these tables.

#include <cstdint>
#include <string_view>

namespace vt::books::sales {

// Where a column stands in the direct print's table.
enum class LugarDirecto : int8_t {
    Opcional,    // an amount column of its own, printed when its month sum is not zero
    BajoSegunda, // the second line of the table's second amount column, whatever that column is
    Total,       // the table's last column, always printed
};

struct ColumnaLibroVentas {
    const char* campo;   // VentasFacturaNac's column, as the work table and QFacVentasNac carry it
    const char* sumaMes; // its month sum in SumarVtaNacMes
    LugarDirecto lugar;
    int8_t indiceDirecto;      // Opcional: its index (1 to 7) in ColumnasLibro::ConDatos
    const char* tituloDirecto; // the direct print's caption
    const char* tituloListado; // gColumnasTotalesVta's caption; nullptr: not a total column of the listing
    const char* tituloInforme; // the report's own caption; nullptr: no column of the landscape report
    int8_t ordenApaisado;      // its place among the landscape report's amount columns, from 1
    int16_t anchoApaisado;     // twips, the landscape report's column with its gap
    const char* formato;
};

inline constexpr const char* kFormatoMonto = "#,##0;(#,##0)";

// The portrait report heads its four chosen columns with the listing's captions, so the direct
// print's "Rebaja 65%" is "Rebaja del 65%" there.
inline constexpr ColumnaLibroVentas kColumnasNacionales[] = {
    // clang-format off
    {"ndTotNeto",          "ndTNeto",             LugarDirecto::Opcional,    1, "Neto",              "Neto",              "Neto",       2, 1200, kFormatoMonto},
    {"ndTotExento",        "ndTExento",           LugarDirecto::Opcional,    2, "Exento",            "Exento",            "Exento",     1, 1200, kFormatoMonto},
    {"ndIVA",              "ndTIVA",              LugarDirecto::Opcional,    3, "IVA",               "IVA",               "IVA",        3, 1200, kFormatoMonto},
    {"ndIvaIrrecuperable", "ndTIVAIrrecuperable", LugarDirecto::Opcional,    4, "IVA Irrecuperable", "IVA Irrecuperable", "IVA Irrec.", 4, 1200, kFormatoMonto},
    {"ndIVARetenido",      "ndTIVARetenido",      LugarDirecto::BajoSegunda, 0, "Iva Retenido",      "IVA Retenido",      "IVA Ret.",   5, 1200, kFormatoMonto},
    {"ndTotOtrosImpto",    "ndTOtrosImpto",       LugarDirecto::Opcional,    5, "Otros Imptos.",     "Otros Imptos.",     "Otros Imp.", 6, 1200, kFormatoMonto},
    {"ndTotRecargo",       "ndTRecargo",          LugarDirecto::Opcional,    6, "Retenc. o Recargo", "Retenc. o Recargo", nullptr,      0, 0,    kFormatoMonto},
    {"ndRebaja65",         "ndTRebaja65",         LugarDirecto::Opcional,    7, "Rebaja 65%",        "Rebaja del 65%",    nullptr,      0, 0,    kFormatoMonto},
    {"ndTotDocumen",       "ndTDocumen",          LugarDirecto::Total,       0, "Total Docum.",      nullptr,             "Total",      7, 1200, kFormatoMonto},
    // clang-format on
};

// The direct print's amount columns are gAnchoColMontoVen wide; the portrait report's chosen ones
// and its total, this (twips, with the gap).
inline constexpr int16_t kAnchoVertical = 1150;

// The row of a document column; nullptr for a column the table does not hold.
constexpr const ColumnaLibroVentas* columnaNacional(std::string_view campo)
{
    for (const ColumnaLibroVentas& c : kColumnasNacionales)
        if (campo == c.campo)
            return &c;
    return nullptr;
}

// The one column of a place that has one (BajoSegunda, Total).
constexpr const ColumnaLibroVentas& columnaNacional(LugarDirecto lugar)
{
    for (const ColumnaLibroVentas& c : kColumnasNacionales)
        if (c.lugar == lugar)
            return c;
    return kColumnasNacionales[0];
}

// The export section's amount columns: the stored export's column, which the report reads, and
// the work table's column the direct print reads it through, signed by the document.
struct ColumnaExportacion {
    const char* columna;       // VentasFacturaExp's column
    const char* campoDirecto;  // the export work table's column; nullptr: no column of the direct print
    const char* tituloDirecto; // the direct print's caption
    const char* tituloInforme; // the report's caption
    int16_t anchoInforme;      // twips, the report's column with its gap
    const char* formato;
};

inline constexpr ColumnaExportacion kColumnasExportacion[] = {
    // clang-format off
    {"ndMontoMonExt", nullptr,        nullptr,        "Monto Mon. Ext.", 2400, kFormatoMonto},
    {"ndMontoPesos",  "ndTotDocumen", "Total Docum.", "Monto $",         2400, kFormatoMonto},
    // clang-format on
};

// The export row the direct print shows: its one amount column.
constexpr const ColumnaExportacion& columnaDirectaExportacion()
{
    for (const ColumnaExportacion& c : kColumnasExportacion)
        if (c.campoDirecto)
            return c;
    return kColumnasExportacion[0];
}

// The receipts and returns sections' amount columns, one figure each. The direct print shows the
// gross amount (net and other taxes), the exempt one and the document total from its work tables;
// the reports read the stored exempt, net (captioned "Total") and VAT amounts, and the returns'
// unrecoverable VAT.
struct ColumnaBoletas {
    const char* campoBoletas;      // the receipts work table's column; nullptr: no column of the direct print
    const char* campoDevoluciones; // the returns work table's
    const char* sumaMes;           // its month sum in SumarVtaBolMes and SumarVtaDevMes
    int8_t indiceDirecto;          // its index (1, 2) in ColumnasLibro::ConDatos; 0: the document total
    const char* tituloDirecto;     // the direct print's caption
    const char* columna;           // VentasBoletas' and VentasDevolucion's column the reports read
    const char* tituloInforme;     // the reports' caption; nullptr: no column of them
    bool enInformeBoletas;         // the receipts report shows it too; the returns report shows every one
    int16_t anchoInforme;          // twips, the reports' column with its gap
    const char* formato;
};

// In the reports' order.
inline constexpr ColumnaBoletas kColumnasBoletas[] = {
    // clang-format off
    {"ndTNeto",      "ndTNeto",      "ndTNeto",    1,  "Bruto",        nullptr,              nullptr,      false, 0,    kFormatoMonto},
    {"ndTExento",    "ndTotExento",  "ndTExento",  2,  "Exento",       "ndTotExento",        "Exento",     true,  1800, kFormatoMonto},
    {nullptr,        nullptr,        nullptr,      -1, nullptr,        "ndTotNeto",          "Total",      true,  1800, kFormatoMonto},
    {nullptr,        nullptr,        nullptr,      -1, nullptr,        "ndIVA",              "IVA",        true,  1800, kFormatoMonto},
    {nullptr,        nullptr,        nullptr,      -1, nullptr,        "ndIvaIrrecuperable", "IVA Irrec.", false, 1800, kFormatoMonto},
    {"ndTotDocumen", "ndTotDocumen", "ndTDocumen", 0,  "Total Docum.", nullptr,              nullptr,      false, 0,    kFormatoMonto},
    // clang-format on
};

// The row of the direct print's column by its index, 0 the document total; nullptr for none.
constexpr const ColumnaBoletas* columnaDirectaBoletas(int indice)
{
    for (const ColumnaBoletas& c : kColumnasBoletas)
        if (c.campoBoletas && c.indiceDirecto == indice)
            return &c;
    return nullptr;
}

} // namespace vt::books::sales

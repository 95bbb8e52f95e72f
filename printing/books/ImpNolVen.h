#pragma once
// The sales book's steps of the direct book print. The book prints in four sections (31 national,
// 32 export, 33 receipts, 34 receipt returns), each a table whose optional amount columns are those
// with a month sum; what does not fit one table goes to a second one (the two-part layout). Here:
// titles and sizes, the column presence, the cells of each section, the work tables, the page
// count of a print job and the print order of the kinds.

#include "printing/books/DisenoLibro.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace vt::printing {
// Sections of the sales book in print order.
inline constexpr std::array<int16_t, 4> kSalesSections{31, 32, 33, 34};

// Whether the receipts summary printed after an establishment's receipts and returns (establishment
// 0: all) starts a page of its own: the last page of the last of those sections to print leaves
// room for fewer rows than the summary takes. False when neither section has rows.
bool receiptsSummaryTakesNewPage(int16_t mes, int32_t sucursal, bool borrador);
// Whether the national sales table of a month with `montos` amount columns fits a portrait page.
bool nationalSalesFitPortrait(int16_t montos);
// Whether the detail table of book 2 (purchases) or 3 (sales) with `montos` total columns is too wide
// for a portrait page.
bool bookTableNeedsLandscape(int16_t libro, int16_t montos);
} // namespace vt::printing

namespace vt::db {
class Recordset;
}

// Rows a page by orientation (gOrientacionImpresora) and draft.
void TituloLibroVen(int16_t seccion, QString& titulo, DisenoLibro& diseno, QString& subtitulo, bool borrador);
// 2 when the section's columns with data exceed what one table holds (4 national, 1 receipts or
// returns), else 1.
void TipoFormatoImpVen(int16_t& tipo, const ColumnasLibro& c, int16_t seccion);
// Switches on the section's amount columns with a month sum; letraChica becomes whether the month
// total is too wide for an amount column (kept when the total is 0 or not measured).
void MarcarColumnasConDatosVen(int16_t seccion, int16_t mes, int32_t sucursal, ColumnasLibro& c, int16_t& limite,
                               int16_t& letraChica);
QString SiguienteColImpVenNac(int16_t tipo, ColumnasLibro& c, int16_t columna, int16_t columnas);
QString SiguienteColImpVenBol(int16_t tipo, ColumnasLibro& c, int16_t columna, int16_t columnas, int16_t seccion);

void TitulosColImpVenNac(MatrizLibro<CeldaTituloLibro>& m, ColumnasLibro& c, int16_t columnas);
void CamposDetImpVenNac(MatrizLibro<CeldaCampoLibro>& m, ColumnasLibro& c, bool detallado, int16_t columnas);
void GeometriaTotImpVenNac(MatrizLibro<CeldaTituloLibro>& m, int16_t filas, ColumnasLibro& c, int16_t columnas);
void FormatoTotImpVenNac(MatrizLibro<CeldaTotalLibro>& m);
void TitulosColImpVenExp(MatrizLibro<CeldaTituloLibro>& m);
void CamposDetImpVenExp(MatrizLibro<CeldaCampoLibro>& m, bool detallado);
void GeometriaTotImpVenExp(MatrizLibro<CeldaTituloLibro>& m, int16_t filas);
void FormatoTotImpVenExp(MatrizLibro<CeldaTotalLibro>& m);
void TitulosColImpVenBol(int16_t seccion, MatrizLibro<CeldaTituloLibro>& m, ColumnasLibro& c, int16_t columnas);
void CamposDetImpVenBol(int16_t seccion, MatrizLibro<CeldaCampoLibro>& m, ColumnasLibro& c, int16_t columnas);
void GeometriaTotImpVenBol(MatrizLibro<CeldaTituloLibro>& m, int16_t filas, ColumnasLibro& c, int16_t columnas);
void FormatoTotImpVenBol(MatrizLibro<CeldaTotalLibro>& m);

bool ArmarTablaImpVenNac(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& c,
                         vt::db::Recordset& rs2);
bool ArmarTablaImpVenExp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado);
bool ArmarTablaImpVenBol(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& c,
                         vt::db::Recordset& rs2);
bool ArmarTablaImpVenDev(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& c,
                         vt::db::Recordset& rs2);

// The sales kinds with their print order and texts (print books 3 to 6); false when a row could
// not be written.
bool CargarTiposDocImpVen();

// Pages and rows of one section for one establishment (a two-part layout prints its pages twice);
// marcas[sucursal] is set when it has rows.
void ContarPaginasSucursalVen(double& paginas, double& filas, int16_t seccion, int16_t mes, int32_t sucursal,
                              int16_t porPagina, bool libro, ColumnasLibro& c, std::vector<bool>& marcas);
// The same over the establishments of `sucursales` (field nlNumItem) from its current row.
void ContarPaginasSeccionVen(double& paginas, double& filas, double& sucursalesConFilas, vt::db::Recordset& sucursales,
                             int16_t seccion, int16_t mes, const DisenoLibro& diseno, bool libro, ColumnasLibro& c,
                             std::vector<bool>& marcas);
// Summary pages after the books: per establishment and, in a draft, once more for the consolidation.
void PaginasResumenVen(double& paginas, double sucursales, bool resumenF29, bool centralizacion, bool borrador);
// Pages of the whole book over all sections and establishments, with the summaries.
void ContarPaginasLibroVen(double& paginas, double& filas, double& sucursalesConFilas, DisenoLibro& diseno,
                           vt::db::Recordset& sucursales, int16_t mes, bool libro, bool resumenF29, bool centralizacion,
                           bool borrador, ColumnasLibro& c, std::vector<bool>& marcas);

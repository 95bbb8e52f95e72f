#pragma once
// The remunerations book's steps of the direct book print: the layout of the book of one
// establishment (kind 0, one employee in two lines per record) and of the book consolidated by
// establishment (kind 10), its rows, its page count and the compact-totals check.

#include "printing/books/DisenoLibro.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vt::db {
class Recordset;
}

// 7 records a page in an official print, 8 in a draft.
void NombreLibroRem(QString& titulo, DisenoLibro& diseno, bool borrador);
void TitulosLibroRem(MatrizLibro<CeldaTituloLibro>& m);
void TitulosConsolidadoRem(MatrizLibro<CeldaTituloLibro>& m);
void CamposLibroRem(MatrizLibro<CeldaCampoLibro>& m, bool detallado);
void CamposConsolidadoRem(MatrizLibro<CeldaCampoLibro>& m);
void TitulosTotalesLibroRem(MatrizLibro<CeldaTituloLibro>& m, int16_t filasTotales);
void TotalesLayoutLibroRem(MatrizLibro<CeldaTotalLibro>& m);
bool AbreRegistrosLibroRem(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado);
// Walks `sucursales` to its end; marcas[n] is set for establishment n with rows. A draft of several
// establishments counts the consolidated pages.
void CuentaPaginasLibroRem(double& paginas, double& filas, double& sucursalesConFilas, vt::db::Recordset& sucursales,
                           int16_t mes, int16_t filasPorPagina, bool libro, bool resumenF29, bool centralizacion,
                           bool borrador, std::vector<bool>& marcas);
// Sets compacto when the month's "Total de Haberes" is too wide for its 2.1 cm column; a total of
// 0 (or no rows) leaves it as it was.
void TotalHaberExcedeColumna(int16_t mes, int32_t sucursal, bool& compacto);

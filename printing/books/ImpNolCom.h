#pragma once
// The purchases book's steps of the direct book print: title and page size, the amount columns an
// establishment's month uses (up to four and the document total on a set of pages; a second set
// for the rest), the cells of each set, the work table, the job's page count and the print order
// of the document kinds.

#include "printing/books/DisenoLibro.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vt::db {
class Recordset;
}

// Documents a page by orientation (gOrientacionImpresora), one less or more in a draft.
void TituloLibroCom(QString& titulo, DisenoLibro& diseno, bool borrador);
// The pages, documents and establishments with documents of a print job over the establishments
// of `sucursales` (field nlNumItem), from its current row; marcas[n] is set for establishment n
// (grown, never shrunk). A draft of several establishments counts the consolidated pages.
void ImprimirTotalesSucursalesCom(double& paginas, double& documentos, double& sucursalesConDocumentos,
                                  vt::db::Recordset& sucursales, int16_t mes, int16_t documentosPorPagina, bool libro,
                                  bool resumenF29, bool centralizacion, bool borrador, ColumnasLibro& columnas,
                                  std::vector<bool>& marcas);
// Switches on the amount columns the establishment's month uses; letraChica becomes whether its
// document total is too wide for an amount column (kept when the total is 0 or not measured).
void ImprimirTotalesCom(int16_t mes, int32_t sucursal, ColumnasLibro& columnas, int16_t& letraChica);
// 1: one set of pages (at most four amount columns); 2: two sets.
void TipoFormatoImpCom(int16_t& tipo, int16_t cantidadColumnas);
// Builds ImprimeCom; with layout kind 2 rs2 is opened on the same rows.
bool ArmarTablaImpCom(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& columnas,
                      vt::db::Recordset& rs2);
void TitulosColImpCom(MatrizLibro<CeldaTituloLibro>& m, ColumnasLibro& c, int16_t columnas);
void CamposDetImpCom(MatrizLibro<CeldaCampoLibro>& m, ColumnasLibro& c, bool detallado, int16_t columnas);
void SubtitulosColImpCom(MatrizLibro<CeldaTituloLibro>& m, int16_t filas, ColumnasLibro& c, int16_t columnas);
void FormatoTotImpCom(MatrizLibro<CeldaTotalLibro>& m);
// The print order of the purchase document kinds (book 2); false when a row could not be written.
bool CargarTiposDocImpCom();

// tipo 1 the heading, 2 the work-table field of the next amount column; empty when none is left
// in this set of pages.
QString SiguienteColumnaImpCom(int16_t tipo, ColumnasLibro& c, int16_t columna, int16_t columnas);
// Lines of the account detail of the posting (alcance 1: the establishment only).
void ContarLineasCtasImpCom(double& lineas, int16_t alcance, int16_t mes, int32_t sucursal);
void PaginasCtasImpCom(double& paginas, double lineas);
// The month `meses` (1 to 12) before mes/anio; other values leave the outputs untouched.
void RestarMesesImpCom(int16_t& mesResultado, int16_t& anioResultado, int16_t mes, int16_t anio, int16_t meses);

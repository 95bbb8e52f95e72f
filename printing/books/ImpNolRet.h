#pragma once
// The withholdings book's steps of the direct book print: the layout of the book of one
// establishment (kind 1) with its tax summary, and of the consolidated print over establishments
// (kind 11: one row per establishment with its withheld tax by group, then the consolidated
// summary); the rows, the page count and the closing summary.

#include "printing/books/DisenoLibro.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vt::db {
class Recordset;
}

// 10 records a page in an official print, 9 in a draft.
void NombreLibroRet(QString& titulo, DisenoLibro& diseno, QString& subtitulo, bool borrador);
void TitulosLibroRet(MatrizLibro<CeldaTituloLibro>& m);
void CamposLibroRet(MatrizLibro<CeldaCampoLibro>& m);
void TitulosTotalesLibroRet(MatrizLibro<CeldaTituloLibro>& m, int16_t filasTotales);
void TotalesLayoutLibroRet(MatrizLibro<CeldaTotalLibro>& m);
// A totalized month prints the establishment's name in the payee column and no day.
bool AbreRegistrosLibroRet(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado);
// A draft of several establishments counts the consolidated pages.
void CuentaPaginasLibroRet(double& paginas, double& filas, double& sucursalesConFilas, vt::db::Recordset& sucursales,
                           int16_t mes, DisenoLibro& diseno, bool libro, bool resumenF29, bool centralizacion,
                           bool borrador, std::vector<bool>& marcas);
void BrutoExcedeColumna(int16_t mes, int32_t sucursal, bool& letraChica);
void FilasUltimaPaginaRet(int16_t& filas, int16_t mes, int32_t sucursal, const DisenoLibro& diseno);
void ImprimeResumenImptoRet(int16_t tipo, int16_t mes, int32_t sucursal, bool saltoDespues, int16_t filasUltimaPagina,
                            bool borrador);
void NombreConsolidadoRet(QString& titulo, DisenoLibro& diseno);
// 11 rows a page in an official print, 10 in a draft.
void NombreResumenImptoRet(QString& titulo, DisenoLibro& diseno, QString& subtitulo, int16_t tipo, bool borrador);
void TitulosResumenImptoRet(MatrizLibro<CeldaTituloLibro>& m, const DisenoLibro& diseno, int16_t tipo);
void CamposResumenImptoRet(MatrizLibro<CeldaCampoLibro>& m, const DisenoLibro& diseno, int16_t tipo);
void TotalesLayoutResumenImptoRet(MatrizLibro<CeldaTotalLibro>& m, const DisenoLibro& diseno, int16_t tipo);
void TitulosTotalesResumenImptoRet(MatrizLibro<CeldaTituloLibro>& m, const DisenoLibro& diseno, int16_t filasTotales,
                                   int16_t tipo);
// Withholding groups of the month (establishment 0: all); false after the error message.
bool CuentaGruposRetencion(double& grupos, int16_t mes, int32_t sucursal);

namespace vt::printing {
// Whether the summary of withheld taxes, `grupos` rows, starts a page of its own after a book whose
// last page holds `filasUltimaPagina` rows (0: a full page).
bool withheldSummaryTakesNewPage(int16_t filasUltimaPagina, double grupos, bool borrador);
} // namespace vt::printing

// The consolidated print's layout and rows.
void TitulosConsolidadoRet(MatrizLibro<CeldaTituloLibro>& m);
void CamposConsolidadoRet(MatrizLibro<CeldaCampoLibro>& m);
void TitulosTotalesConsolidadoRet(MatrizLibro<CeldaTituloLibro>& m, int16_t filasTotales);
void TotalesLayoutConsolidadoRet(MatrizLibro<CeldaTotalLibro>& m);
// One row per establishment with rows in the month: sNomSuc and the withheld tax by group
// (ndHonora 1, ndPartDir 2 and 4, ndImpAdTasas 3, ndRenCapMob 30, ndRetMin 35, ndImpAd35 37 net of
// its credit).
bool AbreRegistrosConsolidadoRet(vt::db::Recordset& rs, int16_t mes);

#pragma once
// The direct book print driver: the chosen book of the book print dialog printed page by page per
// establishment (and consolidated in a draft of several establishments), with its Form 29
// summary and centralisation pages, "SIN MOVIMIENTO" pages when the user insists on an empty
// book, the page count of the header; or the chosen listing. Book kinds: 0 remunerations,
// 1 withholdings, 2 purchases, 3 sales, 10 to 13 their consolidated prints, 31 to 34 the sales
// sections; part codes 200 (summary) and 100 (centralisation).

#include "printing/BookPrintRequest.h"
#include "printing/books/BookTable.h"
#include "printing/books/DisenoLibro.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vt::db {
class Recordset;
}

// The request's book or listing, on the job in progress.
void ImprimeLibroElegido(const vt::printing::BookPrintRequest& pedido);
// The request's book and month; resumen and centralizacion are the parts the book prints.
void ImprimeLibroRemRet(const vt::printing::BookPrintRequest& pedido, bool resumen, bool centralizacion, bool& hayDatos,
                        bool forzar);
void ImprimeLibroComVen(const vt::printing::BookPrintRequest& pedido, bool resumen, bool centralizacion, bool& hayDatos,
                        bool forzar);
// `sucursalImpresa`: the establishment the print covers (0 all), counted for the pages of an empty
// book printed all the same.
void ImprimeSucursalRemRet(bool& impreso, int16_t libro, int16_t mes, int32_t sucursalImpresa,
                           vt::db::Recordset& sucursales, DisenoLibro& diseno, bool forzar, bool paginaSinMovimiento,
                           const QString& titulo, const QString& subtitulo, bool sinSucursal, bool compacto);
void ImprimeLibroSucursal(int16_t& impreso, int16_t libro, int16_t mes, vt::db::Recordset& sucursales,
                          DisenoLibro& diseno, ColumnasLibro& columnas, bool forzar, bool paginaSinMovimiento,
                          const QString& titulo, const QString& texto, bool sinSucursal, bool compacto);
// Prints the four sections of the sales book for the establishment on which `sucursales` stands;
// impreso is set when any section had rows.
void ImprimirLibroVentas(int16_t& impreso, int16_t mes, vt::db::Recordset& sucursales, ColumnasLibro& c,
                         bool imprimeVacio, const QString& titulo, int16_t& letraChica, bool masSigue, bool borrador);
void ImprimeParteLibro(int16_t libro, int16_t parte, int16_t mes, vt::db::Recordset& sucursales, const QString& titulo,
                       const QString& tituloParte, bool nuevaPagina, bool sinSucursal);
// borrador: the page size of a draft for the summary that closes the book.
void ImprimeCierreLibro(int16_t libro, int16_t mes, int32_t sucursal, bool nuevaPagina, const DisenoLibro& diseno,
                        bool borrador);
void ImprimeSinMovimiento();
void ImprimeSeccionSinMovimiento(int16_t libro, int16_t mes, const QString& titulo, vt::db::Recordset& sucursales,
                                 const QString& texto);
bool LibroTieneRegistros(int16_t libro, int16_t mes, int32_t sucursal);
void CuentaSucursalesLibro(double& paginas, int16_t libro, int16_t mes, int32_t sucursal);
void TituloResumenLibro(int16_t libro, int16_t parte, QString& titulo);
void CodigoLibroDatos(int16_t& codigo, int16_t libro);
void TipoLibroConsolidado(int16_t& consolidado, int16_t libro);
bool ExisteRutaArchivo(const QString& ignorado, const QString& ruta);

namespace vt::printing {
// The portrait warning of a purchases or sales book with more than four amount columns.
QString portraitWarning();

// The request's book's detail pages (0 remunerations, 1 withholdings, 2 purchases, 3 sales) with
// the direct layout, on the job in progress: every establishment of the month or one, with their
// page and running totals and "Pág. x de y", under the header the report hands over; the
// withholdings and remunerations books add their consolidated pages to a draft of several
// establishments. The request's other parts are not printed.
void printBookDetailPages(const BookPrintRequest& pedido, const ReportPageHeader& cabecera);

} // namespace vt::printing

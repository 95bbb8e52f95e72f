#pragma once
// The table engine of the directly printed books and the page start every direct book page and
// summary page shares: the page header, the company block, the establishment line, the framed
// table of a book's records a fixed number to a page, each page closed by its "Total por Página"
// and "Total Acumulado" blocks, and the two-part print of books too wide for one sheet. Rows are
// drawn as they are read: no finished page is kept.

#include "printing/books/DisenoLibro.h"
#include "printing/page/PrintTable.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vt::db {
class Recordset;
}

// A page of the print in progress has been started (the driver ends the document only then).
extern bool gPaginaIniciada;
// The one table layout and row of cells of the direct print pages.
extern vt::printing::TableLayout gTablaImpresion;
extern vt::printing::TableRow gFilaTabla;

// Fills gEncabezadoImpresion from the open taxpayer (RUT in the dotted form); false after the
// error message.
bool CargaEncabezadoImpresion();
void IniciaPaginaLibro(int16_t mes, const QString& titulo, vt::db::Recordset& sucursales, bool sinSucursal,
                       const QString& texto);
// Defined only on the first page of a print: later pages keep the first page's header.
void DefineCabeceraPaginaLibro(const QString& titulo1, int16_t alineacion1, const QString& titulo2, int16_t alineacion2,
                               const QString& titulo3, int16_t alineacion3);
void ImprimeCabeceraLibro(bool conSucursal, vt::db::Recordset& sucursales, const QString& texto, bool conEmpresa);
// Omitted (but its two lines skipped) when the print's header has no company block.
void ImprimeDatosEmpresa();
// Only when the print's header has the establishment line.
void ImprimeLineaSucursal(vt::db::Recordset& sucursales);
void ImprimeTextoCabecera(const QString& texto);

void LimpiaTotalesLibro(MatrizLibro<CeldaTotalLibro>& totales, const DisenoLibro& diseno);
void ImprimeTitulosLibro(bool esDetalle, MatrizLibro<CeldaTituloLibro>& titulos, const DisenoLibro& diseno,
                         bool compacto);
// Prints the records of rs from its current row to its end.
void ImprimeLibroDirecto(vt::db::Recordset& rs, DisenoLibro& diseno, MatricesLibro& m, bool conSucursal,
                         vt::db::Recordset& sucursales, const QString& texto, bool compacto);
void ImprimeLibroDosPartes(DisenoLibro& diseno, vt::db::Recordset& rs1, vt::db::Recordset& rs2, MatricesLibro& m1,
                           MatricesLibro& m2, bool conSucursal, vt::db::Recordset& sucursales, const QString& texto,
                           bool compacto);
void ImprimeRegistroLibro(vt::db::Recordset& rs, const DisenoLibro& diseno, MatricesLibro& m);
void ImprimeTotalPagina(const DisenoLibro& diseno, MatricesLibro& m);
void ImprimeTotalAcumulado(const DisenoLibro& diseno, MatricesLibro& m);
// Starts a table of the print pages in Arial 8 bold; the columns already defined stay.
void IniciaTablaNegrita(int16_t filasEncabezado, int16_t columnas);

namespace vt::printing {

// "Establecimiento : " + name + five blanks + "Dirección : " + address of the row on which `rs`
// stands; the head office "Sin Dirección" takes the taxpayer's address from gEncabezadoImpresion.
QString establishmentLine(vt::db::Recordset& rs);

// The pattern of a cell that prints a stored RUT: shown by vt::rutPrinted, whatever its stored form.
inline const QString kRutPattern = QStringLiteral("&&\\.&&&\\.&&&\\-&");

// The text of a detail cell's value: "" for Null, numbers and dates through the pattern (trimmed),
// a RUT (kRutPattern) as the prints show it, other texts unchanged; `numero` is set when the value
// counts as a number.
QString cellText(const QVariant& valor, const QString& formato, std::optional<double>& numero);

// The page header a book report hands over as its parameters ("Nombre", "Rut", "Direccion": a
// caption, ":" and the value; "TITULO": the month and year; "BORRADOR": "true" for a draft). With
// one, the detail pages print the taxpayer's lines, the period and the draft mark from it; an
// empty text leaves the book's own.
struct ReportPageHeader {
    QString nombre, rut, direccion, titulo;
    bool borrador = false;
};

// What the pages of the direct print in progress carry in their header besides the book's own:
// the company block (a draft or a listing), the establishment line (a book) and the header of the
// book report that prints them, if one does.
struct BookPageHeader {
    bool companyBlock = true;
    bool establishmentLine = false;
    std::optional<ReportPageHeader> report;
};
// Kept, as a copy, for the pages that follow; the driver sets it as each print starts.
void setBookPageHeader(const BookPageHeader& header);

} // namespace vt::printing

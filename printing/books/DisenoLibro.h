#pragma once
// The direct-print layout of a book: the layout record, the cells of its heading, detail and
// totals matrices, and the steps that define cells and count pages. Matrices run from 0 to their
// counts in both dimensions; the engine uses indexes from 1.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace vt::db {
class Recordset;
struct Error;
} // namespace vt::db

struct DisenoLibro {
    int16_t FilasPorPagina = 0;
    double TotalRegistros = 0;
    double TotalFilas = 0;
    int16_t NuevaPaginaAlFinal = 0;
    int16_t FilasTitulo = 0, ColumnasTitulo = 0;
    int16_t FilasDetalle = 0, ColumnasDetalle = 0;
    int16_t FilasTotal = 0, ColumnasTotal = 0;
    int16_t FilasUltimaPagina = 0;
};

struct CeldaTituloLibro {
    QString Texto;
    float Ancho = 0;        // cm
    int16_t Alineacion = 0; // 1 left, 2 right, 3 centred
    int16_t LineaSuperior = 0;
};

struct CeldaCampoLibro {
    QString Campo;
    QString Formato;
    int16_t Alineacion = 0;
    int16_t ReglaInferior = 0;
    int16_t Suma = 0;
    int16_t Entera = 0; // an identifier the book keeps: printed whole, smaller when it must
};

struct CeldaTotalLibro {
    double Valor = 0;
    QString Formato;
    int16_t Alineacion = 0;
    int16_t ReglaInferior = 0;
    int16_t Imprime = 0;
};

template <class Celda>
using MatrizLibro = std::vector<std::vector<Celda>>;

// The five matrices of one print, dimensioned from a layout record.
struct MatricesLibro {
    MatrizLibro<CeldaTituloLibro> titulos;
    MatrizLibro<CeldaCampoLibro> campos;
    MatrizLibro<CeldaTituloLibro> titulosTotales;
    MatrizLibro<CeldaTotalLibro> totalesPagina;
    MatrizLibro<CeldaTotalLibro> totalesAcumulados;
    void dimensiona(const DisenoLibro& d);
};

// Each false (the subscript error) for a cell outside the matrix.
bool DefineTituloLibro(MatrizLibro<CeldaTituloLibro>& m, int16_t fila, int16_t columna, const QString& texto,
                       float ancho, float alineacion, int16_t lineaSuperior);
bool DefineCampoLibro(MatrizLibro<CeldaCampoLibro>& m, int16_t fila, int16_t columna, const QString& campo,
                      const QString& formato, float alineacion, int16_t reglaInferior, int16_t suma);
bool DefineTotalLibro(MatrizLibro<CeldaTotalLibro>& m, int16_t fila, int16_t columna, double valor,
                      const QString& formato, float alineacion, int16_t reglaInferior, int16_t imprime);
// Pages for a number of rows: 0 without rows per page.
int16_t CalculaTotalPaginas(double filas, int16_t filasPorPagina);
// The recordset's rows into TotalRegistros; 0, or -1 on an error.
int16_t CuentaRegistrosLibro(DisenoLibro& diseno, vt::db::Recordset& rs);

// The amount columns a book prints for one establishment, as the book's layout steps place them
// over one or two sets of pages.
struct ColumnasLibro {
    int16_t Cantidad = 0;           // amount columns to print
    int16_t Colocadas = 0;          // placed so far in the set of pages being built
    int16_t PrimerJuego = 0;        // placed in the first set (0 until its headings are built)
    int16_t Ultima = 0;             // index of the last amount column placed (0 none)
    int16_t UltimaPrimerJuego = 0;  // that index at the end of the first set
    std::array<bool, 9> ConDatos{}; // switches of amount-column indexes 0 to 8
};
// Clears the counters and the switches 0 to `cantidad` (at most 8).
void LimpiaColumnasConDatos(ColumnasLibro& c, int16_t cantidad);
// Writes the print order and short text of a document type of a book (OrdenImpresion of the
// definitions database), keyed also by origin when conOrigen.
bool GrabaOrdenImpresion(int16_t nbLibro, int16_t nbTipoDoc, int16_t nbOrdenImp, int16_t nbTipoOrigen,
                         const QString& sDescripImpre, bool conOrigen, vt::db::Error& err);

namespace vt::printing {
// An amount as the books print it ("#,##0;(#,##0)").
QString amountText(double v);
// Width in cm of an amount printed in the printer's current font, plus the 0.2 of the cell's
// margins, to 2 decimals.
double printedAmountWidth(double v);
// Whether that width reaches a column of `anchoColumna` cm (a width equal to the column's counts;
// the column's single-precision value is taken to 2 decimals first).
bool reachesColumn(double ancho, float anchoColumna);
} // namespace vt::printing

#pragma once
// The sales book's centralisation over three pages (net sales, returns and VAT; other taxes,
// withholdings and the construction credit; the posting summary with the detail by credit
// account), the receipts summary printed after the book, and the two routines that build a
// table from matrices of texts.

#include <QString>
#include <cstdint>
#include <vector>

// Texts indexed [column][row], both from 1 (element 0 unused; a cell never set is empty).
using MatrizTextos = std::vector<std::vector<QString>>;

// One credit account of the detail: number, name, exempt and affected amounts.
struct CuentaCentralizacion {
    QString cNumCta;
    QString cDescripcion;
    double exento = 0;
    double afecto = 0;
};

void ImprimeCentralizacionVentas(int16_t tipo, int16_t mes, int32_t sucursal);
// filtroSucursal 1: the establishment's sums only; nuevaPagina ends the page after the table; borrador
// the page size of a draft's receipt pages it follows.
void ImprimeResumenBoletas(int16_t filtroSucursal, int16_t mes, int32_t sucursal, bool nuevaPagina, bool borrador);
void ImprimeDetalleCuentasVentas(const std::vector<CuentaCentralizacion>& cuentas, double afectoSinCuenta,
                                 double exentoSinCuenta);
// tipo 1 to 5 (see the .cpp); a heading of filasEncabezado rows from titulos.
void EncabezadoTablaMatriz(int16_t tipo, int16_t columnas, int16_t filasEncabezado, const MatrizTextos& titulos,
                           bool letraPequena = false);
// Data rows of kinds 1, 3 and 4, the last one ruled; the table stays open when mantenerAbierta.
void ImprimeFilasMatriz(int16_t tipo, int16_t columnas, int32_t filas, const MatrizTextos& celdas,
                        bool mantenerAbierta);

namespace vt::printing {
// A text matrix from its rows: filas[r][c] becomes element [c + 1][r + 1].
MatrizTextos matrixFromRows(const std::vector<std::vector<QString>>& filas);
} // namespace vt::printing

#pragma once
// The bodies of the Form 29 summary and centralisation pages of the direct book print (the driver
// starts each page and prints its header), and the purchases by charge account that the purchases
// book report lists.

#include "books/purchases/LibroCompras.h"

#include <QString>
#include <QVector>
#include <cstdint>

// The purchase totals of the report printing, filled by the purchases centralisation.
extern ResumenCompras gTotalesComprasReporte;

// The body of part 200 (summary) or 100 (centralisation) of book `base` (0 to 3) for the driver's
// kind `libro`; establishment 0 means all of them.
void ImprimeContenidoParte(int16_t base, int16_t libro, int16_t parte, int16_t mes, int32_t sucursal);

void ImprimeResumenF29Retenciones(int16_t mes, int32_t sucursal);
void ImprimeCentralizacionRetenciones(int16_t mes, int32_t sucursal);
void ImprimeResumenF29Remuneraciones(int16_t mes, int32_t sucursal);
// tipo 0 one establishment, 10 the consolidated print; two pages, the second started here.
void ImprimeCentralizacionRemuneraciones(int16_t tipo, int16_t mes, int32_t sucursal);
void ImprimeResumenF29Compras(int16_t tipo, int16_t mes, int32_t sucursal);
// The sales summary: the figures of the month and scope, then its three tables from gF29Ventas.
void ImprimeResumenF29Ventas(int16_t tipo, int16_t mes, int32_t sucursal);
void ImprimeTablasResumenF29Ventas(int16_t tipo, int16_t mes, int32_t sucursal);

// The tables of the summary pages: two-column headings (7 + 4 cm, 10 + 4.5 cm), the five-column
// withholdings heading and row.
void EncabezadoTablaResumen(const QString& titulo1, int16_t alin1, const QString& titulo2, int16_t alin2);
void EncabezadoTablaCentralizacion(const QString& titulo1, int16_t alin1, const QString& titulo2, int16_t alin2);
void EncabezadoTablaRetencionesF29();
void ImprimeFilaRetencionesF29(const QString& texto, const QString& codigoBase, const QString& base,
                               const QString& codigo, const QString& retenido, int16_t regla);
void ImprimeCentralizacionCompras(int16_t tipo, int16_t mes, int32_t sucursal);

// One row of the purchases by account: number, description, exempt and net amounts.
struct FilaCuentaCompras {
    QString cNumCta;
    QString cDescripcion;
    double ndExento = 0;
    double ndNeto = 0;
};
// Rows 1..nCuentas are the accounts of the type with a non-zero amount in the month; rows
// nCuentas + 1 and + 2 the totals with and without account. Index 0 is unused. False when the
// rows were built, true after an error (nCuentas then 0).
bool TotalesComprasPorCuenta(int32_t& nCuentas, QVector<FilaCuentaCompras>& filas, int16_t nFiltroSuc, int16_t nMes,
                             int32_t nlNumItemSuc, int16_t nbTipoCta);

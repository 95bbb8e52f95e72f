#pragma once
// The rules of the Form 29 sales-lines dialog (LibVtaDetF29), apart from its widgets: the layout
// of a code, which cells take input, how the cells are filled from the feed's figures
// (CargaValoresCodigo), the count check and which monthly values the counts are stored under.
//
// Cells: four columns (0 documents, 1 amount, 2 tax, 3 untaxed) of ten rows: 0 to 3 the first
// panel's activity classes CP, SP, TA, AM, 4 its total, 5 to 8 the second panel's classes, 9 its
// total. The period gates read the working period.

#include "session/SalesState.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

struct CeldasLineaVentas {
    std::array<std::array<double, 10>, 4> valor{};
    // Written by the fill; a cell not written keeps what it held.
    std::array<std::array<bool, 10>, 4> escrito{};
    // Switched off by the fill (real-estate classes without figures).
    std::array<std::array<bool, 10>, 4> apagado{};
};

// The layout of a code: 1 to 5, 0 the default; the captions of the two panels.
struct FormatoLineaVentas {
    int16_t formato = 0;
    QString tituloPanel1 = QStringLiteral("Del Giro");
    QString tituloPanel2 = QStringLiteral("No es del Giro");
    QString tercerTitulo; // the third heading, empty when it keeps its design caption
    bool dosPaneles = false;
    // Client size in twips.
    double anchoTwips = 9180;
    double altoTwips = 4065;
};

// The entry types (0 detailed, 1 totalized) of the national (40), export (41) and receipts (42)
// books for the establishment and month.
struct IngresoLibrosVenta {
    int16_t nacional = 0;
    int16_t exportacion = 0;
    int16_t boletas = 0;
};

using CeldaVentas = std::pair<int, int>; // column, row

FormatoLineaVentas FormatoCodigo(const QString& codigo, int16_t linea);
// The cells that take input in an editable dialog (none when nMode is not 1). Cells whose counts
// no monthly value receives never take input.
std::vector<CeldaVentas> CeldasConEntrada(const FormatoLineaVentas& formato, const QString& codigo, int16_t linea,
                                          int16_t nMode, const IngresoLibrosVenta& ingreso);
// Fills the cells of the code's group from the figures and puts the totals rows 4 and 9.
void CargaValoresCodigo(const QString& codigo, const FigurasF29Ventas& figuras, int16_t ingresoNacional,
                        CeldasLineaVentas& celdas);
// Rows 4 and 9 of every column as the sums of the class rows.
void TotalizaCeldas(CeldasLineaVentas& celdas, bool segundoPanel);
// Resets every count (rows 0 to 8) above 0 whose amount is 0; true when one was reset.
bool ValidaCantidades(CeldasLineaVentas& celdas);
// The monthly values (book 4) an editable dialog stores on closing, with the cell each takes.
std::vector<std::pair<QString, CeldaVentas>> ValoresMensualesLinea(const QString& codigo,
                                                                   const IngresoLibrosVenta& ingreso);

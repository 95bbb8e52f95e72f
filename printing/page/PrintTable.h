#pragma once
// Tables of the direct print over the page layer: up to 7 heading rows over up to 32 columns
// (widths in cm), placed at the left margin (1), against the right edge (2) or centred (3),
// optionally framed with rules, the heading repeated on every page the rows break onto.

#include "printing/page/PrtWin.h"

#include <QString>
#include <array>
#include <cstdint>

namespace vt::printing {

struct HeadingCell {
    QString Titulo;
    float Ancho = 0; // cm; 0 skips the cell (an upper cell spans the columns its width sums)
    int16_t Alineacion = 0;
    int16_t Regla = 0; // a rule along the top of the cell
};

// The cells of the last heading row define the columns.
struct TableLayout {
    int16_t Enmarcada = 0;
    int16_t Ubicacion = 1;
    int16_t Columnas = 0;
    int16_t FilasEncabezado = 0;
    float X = 0; // cm, worked out when the heading prints
    FontRecord FuenteEncabezado, FuenteFila;
    std::array<std::array<HeadingCell, 33>, 8> Celdas{}; // rows 0..7, columns 0..32; 0 unused
};

struct RowCell {
    QString Texto;
    int16_t Alineacion = 0; // 0: the column's
    int16_t Subrayado = 0;  // a rule under the cell in a framed table
    int16_t Entera = 0;     // an identifier or figure printed whole in its field, smaller when it must
};
using TableRow = std::array<RowCell, 33>;

} // namespace vt::printing

// Starts a table: counts, placement and fonts; a credit-note text still pending from an earlier
// table is forgotten.
void IniciaTabla(vt::printing::TableLayout& tabla, int16_t filasEncabezado, int16_t columnas, int16_t ubicacion,
                 int16_t enmarcada, const vt::printing::FontRecord& fuenteEncabezado,
                 const vt::printing::FontRecord& fuenteFila);
// False (nothing set) for a cell outside rows 0..7 or columns 0..32.
bool DefineColumnaTabla(vt::printing::TableLayout& tabla, int16_t fila, int16_t columna, const QString& titulo,
                        float ancho, int16_t alineacion, int16_t regla);
void ImprimeEncabezadoTabla(vt::printing::TableLayout& tabla);
void DibujaBordeSuperiorTabla(vt::printing::TableLayout& tabla);
// A credit-note text is shortened and marks the next column-2 text as its invoice.
void AsignaCelda(vt::printing::TableRow& fila, int16_t columna, QString& texto, int16_t alineacion, int16_t subrayado);
void ImprimeFilaTabla(vt::printing::TableLayout& tabla, vt::printing::TableRow& fila);
void CierraTabla(vt::printing::TableLayout& tabla);

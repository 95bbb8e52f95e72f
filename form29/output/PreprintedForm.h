#pragma once
// The Form 29 on the official pre-printed sheet: values only, each at its place on the sheet in
// cm, for the layout before 2006 and the layout from 2006 (front and back). The same places
// stand the fields of the report templates of the pre-printed pages.

#include "session/PrintState.h"

#include <cstdint>
#include <optional>

void ImprimeF29Preimpreso(TablaImpresion& impresion);
void ImprimeF29Preimpreso2006(TablaImpresion& impresion);
void ImprimeReversoPreimpreso(TablaImpresion& impresion);
void ImprimeReversoPreimpreso2006(TablaImpresion& impresion);

namespace vt::f29out {

// A field of the sheet, in cm; `alineacion` as the page layer's (1 left, 2 right, 3 centred).
struct SheetField {
    float x = 0, y = 0, ancho = 0;
    int16_t alineacion = 2;
};
// Where a report parameter of the pre-printed front or back ("Cod_502", "Cod_03_n1", "Cod_06",
// "Cod_583"...) stands on the sheet of 2006; none for a parameter the sheet has no box for.
std::optional<SheetField> sheetField2006(const QString& parametro);
// Prints `texto` at the pen in a box `ancho` cm wide, as the page layer's ImprimeTexto, without
// running into the next box: a text too wide loses its outer blanks, then takes a smaller type,
// then is cut at the box's edge (vt::print::fitToWidth). The pen's font is left as it was.
void imprimeEnCaja(QString texto, float ancho, int16_t alineacion);
// What the sheet's 1.1 cm region box takes of the region's name ("16 Ñuble"): its number ("16");
// a name without a leading number as it is.
QString regionBoxText(const QString& region);

} // namespace vt::f29out

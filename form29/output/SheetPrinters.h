#pragma once
// The plain-paper sheets of the Form 29 printing drawn straight through the page layer: the
// unused advance-withholding warning, the processed-declarations list (the open taxpayer or
// every taxpayer of the overview) and the month's Form 50 draft.

#include <QString>
#include <cstdint>

void ImprimeAnticipoRetencion();
void ImprimeDeclaracionesProcesadas();
void ImprimeDeclaracionesProcesadasTodos();
// retenciones: non-zero from the withholdings book (the establishment line is printed), 0 from
// the consolidation window. The month and establishment are the books session's.
void ImprimeF50Borrador(int16_t retenciones, int16_t mes, int32_t sucursal);
void ImprimeLineasF50(int16_t retenciones, int16_t mes, int32_t sucursal);
// "Enero" to "Diciembre"; empty outside 1 to 12.
QString NombreMesF50(int16_t mes);

#pragma once
// Rules of the withholding and withheld-VAT sub-dialogs of a national sales document: the
// suggested flour (12 %) and meat (5 %) withholdings of a base, the caps of a withholding by its
// base, and the checks of an accepted withheld VAT. Nothing here shows anything.

#include <QString>
#include <cstdint>

namespace vt::books::sales {

// Line 0 (code 51) suggests 12 % of its base, line 1 (code 52) 5 %, in whole units.
double sugerenciaRetencion(int linea, double base);

// Leaving the base field of a line: a changed base (against `baseAnterior`, which then takes the
// base) replaces the withholding by the suggestion; outside debit and credit notes (types 1 and
// 2) a withholding above the base is cut to it. Returns the message to show, empty for none.
QString salirBaseRetencion(int linea, double base, double& baseAnterior, double& retencion, int16_t nbTipoDoc);
// Leaving a withholding field: outside types 1 and 2 it is cut to the base of the same row.
QString salirMontoRetencion(double& retencion, double base, int16_t nbTipoDoc);

// Why an accepted withheld VAT is refused; empty message when it is accepted.
struct RechazoIvaRetenido {
    QString mensaje;
    bool exclamacion = false; // the exclusivity message; the others are information
};
// The checks on accepting: only one of total and partial above 0; in totalized entry the sum not
// above the base; a total above 0 equal to the base; a partial amount below the base.
RechazoIvaRetenido validarIvaRetenido(double base, double total, double parcial, bool totalizado);

} // namespace vt::books::sales

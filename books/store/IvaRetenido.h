#pragma once
// The withheld-VAT adjustment that the purchases and the sales entry dialogs apply when the user
// leaves the total or the partial withheld amount: both are held against the document's VAT,
// irrecoverable VAT and other taxes.

#include <QString>
#include <cstdint>

// Holds the withheld VAT against the document's taxes (ndBase) when the total (nModo 0) or the
// partial (nModo 1) field is left; sMensaje says what was changed, empty when nothing was.
void AjustarIvaRetenido(double ndBase, int16_t nModo, double& ndIvaRetTotal, double& ndIvaRetParcial,
                        QString& sMensaje);

namespace vt::books {

// What leaving the total (campo 0) or the partial (campo 1) withheld amount in detailed entry asks
// of a withheld-VAT dialog, after AjustarIvaRetenido.
struct SalidaIvaRetenido {
    QString mensaje;  // empty: nothing to do
    int opcion = -1;  // the option to choose (its click rule runs, its field takes the focus); -1 none
    double total = 0; // with no option: the total field's new value (the base)
};
SalidaIvaRetenido salirIvaRetenido(double base, int16_t campo, double total, double parcial);

} // namespace vt::books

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

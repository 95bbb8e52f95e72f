#pragma once
// The line label of a Form 29 code dialog, in its three forms: the shared one, and the PPM dialogs' own
// copies that show a rate or an amount of their choosing beside it. Its rules are in form29/LineCode.h.

#include <QString>

class QLabel;

// Writes "Estamos en la línea ..." for gCodigoF29 into the label, lines up the picture and the
// total beside it (Picture1(1), TotLin of the label's window) and gives the total the line's
// current amount; the calculator pastes into no page field meanwhile.
void MuestraLineaCodigo(QLabel* etiqueta);
// The PPM rate dialogs' form: TotLin shows `tasa` when gCodigoF29 is `codigoTasa` (115, or 542 in
// the minimum-rate dialog) and the line's amount otherwise. The line number comes from the
// line-and-code table, or is gLineaF29 when lineaPropia.
void MuestraLineaCodigoTasa(QLabel* etiqueta, const QString& tasa, int codigoTasa = 115, bool lineaPropia = false);
// The sales-affected dialogs' form: the line is gLineaF29 and TotLin shows `monto`.
void MuestraLineaCodigoMonto(QLabel* etiqueta, const QString& monto);

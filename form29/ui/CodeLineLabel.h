#pragma once
// The line label of a Form 29 code dialog.

class QLabel;

// Writes "Estamos en la línea ..." for gCodigoF29 into the label, lines up the picture and the
// total beside it (Picture1(1), TotLin of the label's window) and gives the total the line's
// current amount; the calculator pastes into no page field meanwhile.
void MuestraLineaCodigo(QLabel* etiqueta);

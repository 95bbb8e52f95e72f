#pragma once
// The road from a Form 29 print choice to the print dispatcher: before 2006 and for the sworn
// statement through the print dialog, otherwise at once with the output chosen on the Form 29
// print menu.

#include <cstdint>

// Keeps the choice (gSubtipoImpresion), prepares the print dialog, then opens it or prints at
// once; the printer document is ended afterwards whatever happened.
void PreparaImpresionF29(int16_t opcion);
// Prints with the print menu's output boxes; refuses with a message when none is ticked.
void EjecutaImpresionF29();

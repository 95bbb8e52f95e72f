#pragma once
// State of the open taxpayer that the Form 29 logic owns and the rest of the program reads.

#include <QString>
#include <cstdint>

// Folder of the open taxpayer under RUTS (its eight-digit RUT number); empty while none is open.
extern QString gCarpetaRut;
// Article 14 bis regime: 1 not yet indicated, -1 under the regime, 0 not under it.
extern int16_t gRegimen14Bis;
// True (-1) once a taxpayer has been opened in this run; never reset.
extern int16_t gContribCargado;
// Which text the 14 bis notice window shows.
extern int16_t gTipoAviso14Bis;

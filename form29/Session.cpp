/*
 * Defines the state with its start values, before a taxpayer is opened.
 */
#include "form29/Session.h"

QString gCarpetaRut;
int16_t gRegimen14Bis = 0;
int16_t gContribCargado = 0;
int16_t gTipoAviso14Bis = 0;

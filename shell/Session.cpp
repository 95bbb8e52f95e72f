/*
 * Defines the session values as plain globals, all zero until set.
 */
#include "shell/Session.h"

int16_t gAnoPrograma = 0;
int16_t gMesTrabajo = 0;
int16_t gAnoTrabajo = 0;

/*
 * Defines and initialises the session globals: numeric ids and codes start at zero, texts start
 * empty, and other code assigns the real values.
 */
#include "common/SessionState.h"

int32_t gIdUsuario = 0;
QString gLoginUsuario;
int32_t gIdSesion = 0;
int16_t gCodigoProducto = 0;
int32_t gIdProducto = 0;

int32_t gIdContribuyente = 0;
QString gRutContribuyenteFmt;
QString gNomCortoContribuyente;
QString gNombreContribuyente;
QString gPaternoContribuyente;
QString gMaternoContribuyente;
int16_t gIdTipoRegimen = 0;

QString gCarpetaBin;
QString gCarpetaNew;
QString gCarpetaConfig;
QString gCarpetaPar;
QString gCarpetaRuts;

FichaContribuyente gFichaContribuyente;

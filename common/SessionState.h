#pragma once
// Session values of the logged user, this program's product and the current taxpayer, and the
// working folders; set at session start and when a taxpayer is chosen, read everywhere.

#include <QString>
#include <cstdint>

// --- user and product (set at session start or by the login window) --------------------------
extern int32_t gIdUsuario;      // ID_USUARIO of the logged user; 0 while none
extern QString gLoginUsuario;   // USR_LOGIN of the logged user; empty while none
extern int32_t gIdSesion;       // session id of the login (the table's ids outgrow 16 bits)
extern int16_t gCodigoProducto; // product code of this program: 2
extern int32_t gIdProducto;     // ID_PROD of product code 2 for the release year

// --- current taxpayer ---------------------------------------------------------------------------
extern int32_t gIdContribuyente;          // ID_CONTRIB chosen in the taxpayer window
extern QString gRutContribuyenteFmt;      // dotted RUT, 12 characters
extern QString gNomCortoContribuyente;
extern QString gNombreContribuyente;
extern QString gPaternoContribuyente;
extern QString gMaternoContribuyente;
extern int16_t gIdTipoRegimen;

// --- working folders (program folder + "/../BIN/" ...), set by FijaCarpetas ---------------------
extern QString gCarpetaBin;
extern QString gCarpetaNew;
extern QString gCarpetaConfig;
extern QString gCarpetaPar;
extern QString gCarpetaRuts;

// --- identification record of the open taxpayer -------------------------------------------------
struct FichaContribuyente {
    QString Rut;       // 12 characters, dotted
    QString NomCorto;  // 30 characters
    QString Paterno;
    QString Materno;
    QString Nombres;
    QString Calle;
    QString NumeroCalle;
    QString Depto;
    QString NombreComuna;
    QString Ciudad;
    QString CodArea;
    QString Fono;
    QString CodAreaFax;
    QString Fax;
    QString ActividadDescripcion;
    QString ActividadCodigo;
    QString Correo;
    QString DireccionPostal;
    QString RutRepresentante;
    QString NombreRepresentante;
    int16_t FormaRenta = 0;
    int16_t TipoContrib = 0;
    int16_t TransaBolsa = 0;
    int16_t IdRegimen = 0;
    int16_t Cargada = 0;
};

extern FichaContribuyente gFichaContribuyente;

#pragma once
// The logged user, this program's product, the open taxpayer with its identification record and
// settings, and the working folders; set at login and when a taxpayer is chosen, read everywhere.

#include <QString>
#include <cstdint>

// Identification record of the open taxpayer.
struct FichaContribuyente {
    QString Rut;      // 12 characters, dotted
    QString NomCorto; // 30 characters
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

namespace vt::session {
struct UserState {
    // user and product (session start, login window)
    int32_t gIdUsuario = 0;      // ID_USUARIO of the logged user; 0 while none
    QString gLoginUsuario;       // USR_LOGIN of the logged user; empty while none
    int32_t gIdSesion = 0;       // session id of the login (the table's ids outgrow 16 bits)
    int16_t gCodigoProducto = 0; // product code of this program: 2
    int32_t gIdProducto = 0;     // ID_PROD of product code 2 for the release year

    // current taxpayer (taxpayer window)
    int32_t gIdContribuyente = 0; // ID_CONTRIB chosen in the taxpayer window
    QString gRutContribuyenteFmt; // dotted RUT, 12 characters
    QString gNomCortoContribuyente;
    QString gNombreContribuyente;
    QString gPaternoContribuyente;
    QString gMaternoContribuyente;
    int16_t gIdTipoRegimen = 0;
    FichaContribuyente gFichaContribuyente;

    // Folder of the open taxpayer under RUTS (its eight-digit RUT number); empty while none is open.
    QString gCarpetaRut;
    // Article 14 bis regime: 1 not yet indicated, -1 under the regime, 0 not under it.
    int16_t gRegimen14Bis = 0;
    // True (-1) once a taxpayer has been opened in this run; never reset by the program.
    int16_t gContribCargado = 0;
    // Which text the 14 bis notice window shows.
    int16_t gTipoAviso14Bis = 0;

    // working folders (program folder + "/../BIN/" ...), set by FijaCarpetas
    QString gCarpetaBin;
    QString gCarpetaNew;
    QString gCarpetaConfig;
    QString gCarpetaPar;
    QString gCarpetaRuts;
    // Installation root (the program folder + "/.."), set by the period opening; empty until then.
    QString gRutaRaiz;
};
extern UserState user;

// Folder of the open taxpayer, ending in "/": RUTS/<gCarpetaRut>/ beside the program folder.
QString taxpayerFolder();
} // namespace vt::session

inline int32_t& gIdUsuario = vt::session::user.gIdUsuario;
inline QString& gLoginUsuario = vt::session::user.gLoginUsuario;
inline int32_t& gIdSesion = vt::session::user.gIdSesion;
inline int16_t& gCodigoProducto = vt::session::user.gCodigoProducto;
inline int32_t& gIdProducto = vt::session::user.gIdProducto;
inline int32_t& gIdContribuyente = vt::session::user.gIdContribuyente;
inline QString& gRutContribuyenteFmt = vt::session::user.gRutContribuyenteFmt;
inline QString& gNomCortoContribuyente = vt::session::user.gNomCortoContribuyente;
inline QString& gNombreContribuyente = vt::session::user.gNombreContribuyente;
inline QString& gPaternoContribuyente = vt::session::user.gPaternoContribuyente;
inline QString& gMaternoContribuyente = vt::session::user.gMaternoContribuyente;
inline int16_t& gIdTipoRegimen = vt::session::user.gIdTipoRegimen;
inline FichaContribuyente& gFichaContribuyente = vt::session::user.gFichaContribuyente;
inline QString& gCarpetaRut = vt::session::user.gCarpetaRut;
inline int16_t& gRegimen14Bis = vt::session::user.gRegimen14Bis;
inline int16_t& gContribCargado = vt::session::user.gContribCargado;
inline int16_t& gTipoAviso14Bis = vt::session::user.gTipoAviso14Bis;
inline QString& gCarpetaBin = vt::session::user.gCarpetaBin;
inline QString& gCarpetaNew = vt::session::user.gCarpetaNew;
inline QString& gCarpetaConfig = vt::session::user.gCarpetaConfig;
inline QString& gCarpetaPar = vt::session::user.gCarpetaPar;
inline QString& gCarpetaRuts = vt::session::user.gCarpetaRuts;
inline QString& gRutaRaiz = vt::session::user.gRutaRaiz;

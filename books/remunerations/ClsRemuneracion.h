#pragma once
// The entity classes through which the injection of an import process adds employee-months:
// `clsRemuneracion` (one Remuneraciones row, added with its uncoded discount row in a transaction
// of its own) and `ClsDetRemuneracion` (one Rem_Desc row). They show nothing; errors stay in
// their mdNumErr / mcDesErr.

#include <QString>
#include <cstdint>

namespace vt::db {
class AliasManager;
class Database;
} // namespace vt::db

class ClsDetRemuneracion {
public:
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItemRemun = 0;
    int32_t nlNumItemCodigo = 0;
    int32_t nlNumItem = 0; // not read
    double ndMonto = 0;

    // 0 written, 4 failed.
    int16_t dbcActualizar();
};

class clsRemuneracion {
public:
    vt::db::AliasManager* Cn = nullptr;
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0; // key of the row dbcAgregar added
    int32_t nlNumItemSuc = 0;
    int16_t nMeswrk = 0;
    QString cRut;
    QString cNombre;
    QString cCodDatoUsuario;
    double ndTotalHaber = 0; // computed by dbcAgregar
    double ndSueldoBase = 0;
    double ndHorasExtras = 0;
    double ndGratificacion = 0;
    double ndBonos = 0;
    double ndRegalias = 0;
    double ndOtrasRemTrib = 0;
    double ndColacion = 0;
    double ndMovilizacion = 0;
    double ndAsignacFam = 0;
    double ndOtrosIngNoRenta = 0;
    double ndTotalHaberTrib = 0;   // computed
    double ndTotalHaberNoTrib = 0; // computed
    double ndImponiblePrev = 0;
    double ndCotizSalud = 0;
    double ndCotizPension = 0;
    double ndGratificacionZF = 0;
    double ndBaseImponible = 0; // computed
    double ndImptoUnico = 0;    // single tax before the donation credit
    double ndMayRetSolicitada = 0;
    double ndOtrosDescuentos = 0;
    double ndLiquido = 0; // computed
    double ndCotizacAdicio = 0;
    double ndCotizacMutual = 0;
    double ndProTrabCesan = 0; // not read; the column is written as 0
    bool bAcogidoASeg = false;
    double ndDepositoAPV = 0;
    double ndCotizacVol = 0;
    double ndSeguroDesPer = 0;
    double ndSeguroDesEmp = 0;
    QString ndTipoServ;
    double ndImpCRED = 0;
    double ndImpCRED751 = 0;
    double ndPrestamo = 0;
    uint8_t ndChkPrestamo = 0;

    // 0 added and committed, 6 failed and rolled back.
    int16_t dbcAgregar();
    // False when the month, establishment and RUT have no row. A failed query also answers true
    // (the loader then skips the row), with the failure in mdNumErr / mcDesErr.
    bool dbcValidar();
};

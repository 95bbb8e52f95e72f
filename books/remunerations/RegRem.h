#pragma once
// The remunerations book's records: one employee-month (`RegRem`, a row of Remuneraciones of the
// books database) and one other-discount row (`RegRemDetalle`, a row of Rem_Desc), and the shared
// record through which the entry dialog and its sub-dialogs exchange an employee-month.

#include <QString>
#include <cstdint>

// The RUT of the month-total row of an establishment entered totalized.
inline const QString kRutTotalizado = QStringLiteral("TTTTTTTTT");
// nlNumItemCodigo of the part of the other discounts tied to no catalogue discount.
inline constexpr int32_t kDescuentoSinCodigo = -1;

struct RegRem {
    int32_t nlNumItem = 0; // 0, or a key that no longer exists, means a new row
    int16_t nMesWrk = 0;
    QString sRut;    // plain nine-character form
    QString sNombre; // from the persons register; not a column
    int32_t nlNumItemSuc = 0;
    double ndTotalHaber = 0;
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
    double ndTotalHaberTrib = 0;
    double ndTotalHaberNoTrib = 0;
    double ndImponiblePrev = 0;
    double ndCotizSalud = 0;
    double ndCotizPension = 0;
    double ndGratificacionZF = 0;
    double ndBaseImponible = 0;
    double ndImptoUnico = 0;
    double ndMayRetSolicitada = 0;
    double ndOtrosDescuentos = 0;
    double ndLiquido = 0;
    double ndCotizacAdicio = 0;
    double ndCotizacMutual = 0;
    double ndProTrabCesan = 0;
    QString sCodDatoUsuario;
    bool bAcogido = false;
    double ndDepositoAPV = 0;
    double ndCotizacVol = 0;
    double ndSeguroDesPer = 0;
    double ndSeguroDesEmp = 0;
    double ndBaseSeguro = 0;   // insurance base of the entry dialog; never stored
    double ndDepoyCotizac = 0; // ndDepositoAPV + ndCotizacVol; never stored
    QString TipoServ;          // "A", "B", "C", "P" or empty
    double ImpUni_CRED = 0;
    double ImpUni_BASE = 0;
    double ndvariable751 = 0;
    uint8_t ndChkPrestamo = 0; // 0 or 1
    double ndPrestamo = 0;
};

struct RegRemDetalle {
    int32_t nlNumItemRemun = 0;
    int32_t nlNumItemCodigo = 0; // kDescuentoSinCodigo for the uncoded amount
    int32_t nlNumItem = 0;
    double ndMonto = 0;
};

// The employee-month the entry dialog hands to its sub-dialogs and takes their amounts back from.
extern RegRem gRegRem;

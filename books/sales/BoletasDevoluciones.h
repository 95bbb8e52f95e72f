#pragma once
// The receipt sales (VentasBoletas, book 42) and receipt returns (VentasDevolucion, book 43)
// store with their account lines (VtaBolDetalle, VtaDevDetalle), on the books database of the
// year (alias "Nol"). Operations that serve both take a book code: 42 the receipts, any other
// the returns. The store opens no transaction.

#include <QDate>
#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

struct RegVtaBol {
    int32_t nlNumItem = 0;
    int16_t nMesWrk = 0;
    int32_t nlNumItemSuc = 0;
    QDate dtFechaDoc;
    uint8_t nbActiv = 0;
    uint8_t nbTipoVta = 0; // 0 receipts, 1 minor sales, 2 exempt, 3 vouchers (VCPME)
    bool bNula = false;
    uint8_t nbrangoFecha = 0;
    QString sCaja;
    QString sDescBolIni; // stored cut to 10 characters
    QString sDescBolFin;
    int32_t nlBoletaIni = 0;
    int32_t nlBoletaFin = 0;
    int32_t niCantidad = 0;
    double ndTotNeto = 0; // VAT included
    double ndTotExento = 0;
    double ndIVA = 0;
    double ndTotOtrosImpto = 0;
    double ndImpto_c113 = 0;
    double ndImpto_c577 = 0;
    double ndImpto_c32 = 0;
    double ndImpto_c150 = 0;
    double ndImpto_c146 = 0;
    bool bDetallado = false;
    QString sCodDatoUsuario;
    bool bDocE = false;
    double ndvariable752 = 0; // from 201410
    QString sMaqVCPME;        // from 201502
    double ndCantVCPME = 0;   // from 201502
};

struct RegVtaDev {
    int32_t nlNumItem = 0;
    int16_t nMesWrk = 0;
    int32_t nlNumItemSuc = 0;
    QDate dtFechaDoc;
    uint8_t nbActiv = 0;
    uint8_t nbTipoVta = 0;
    bool bNula = false;
    QString sDescBol;
    int32_t nlNumBoleta = 0;
    double ndTotNeto = 0;
    double ndTotExento = 0;
    double ndIVA = 0;
    double ndIvaIrrecuperable = 0;
    double ndTotOtrosImpto = 0;
    double ndImpto_c113 = 0;
    double ndImpto_c577 = 0;
    double ndImpto_c32 = 0;
    double ndImpto_c150 = 0;
    double ndImpto_c146 = 0;
    int16_t niMesDev = 0; // 0 up to 3 months, 1 older, 2 exempt receipts
    bool bDetallado = false;
    QString sCodDatoUsuario;
    bool bDocE = false;
    double ndvariable752 = 0; // written always, read from 201410
};

struct RegVtaBolDevDetalle {
    int32_t nlNumItemVtaBol = 0;
    int32_t nlNumItemCta = -1;
    uint8_t nbTipoMonto = 0; // 0 taxable (VAT included), 1 exempt
    double ndTotalMonto = 0;
};

// Reads the entry; true also when there is no row (the record is then cleared, keeping its
// month and establishment). False, with gMensaje set, on a failure.
bool gBARegVtaBol_Read(RegVtaBol& reg);
bool gBARegVtaBol_Update(RegVtaBol& reg);
bool gBARegVtaDev_Read(RegVtaDev& reg);
bool gBARegVtaDev_Update(RegVtaDev& reg);
// Edited when it exists, deleted at 0, added only above 0. False, with gMensaje set, on a
// failure.
bool gBARegVtaBolDev_UpdateDetalle(int16_t libro, const RegVtaBolDevDetalle& det);
bool ExisteCtaDetVtaBolDev(int16_t libro, int32_t nlNumItemVtaBol, int32_t nlNumItemCta, int16_t nbTipoMonto);
bool AbrirDetVtaBolDev(int32_t nlNumItemVtaBol, int16_t nbTipoMonto, int16_t libro, int16_t nFiltroCta,
                       vt::db::Recordset& rs);
void SumarMontoDetVtaBolDev(int16_t libro, int32_t nlNumItemVtaBol, int16_t nbTipoMonto, int16_t nFiltroCta,
                            double& ndTotal);
bool ExisteVtaBolTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoVta, bool bDocE);
bool ExisteVtaDevActivMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t niMesDev);

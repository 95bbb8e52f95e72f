#pragma once
// The sales loading classes: the entity objects through which the loading of months prepared
// with the auxiliary-books product adds sales documents. The caller lends each object the
// books alias manager (Cn) and the database of alias "Nol" (dbCn), fills the public members
// and calls dbcValidar (where the family has one) and dbcAgregar. Each document and its lines
// are added in one transaction of the lent manager (a savepoint when one is open already).

#include <QDate>
#include <QString>
#include <cstdint>

namespace vt::db {
class AliasManager;
class Database;
} // namespace vt::db

// Detail lines; dbcActualizar returns true when it FAILED. A line is kept only with an amount
// above 0: a stored one is changed or deleted, a missing one added or left out.
struct clsDetVtaNac {
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0;
    int32_t nlNumItemDoc = 0;
    int32_t nlNumItemCta = -1;
    double ndCantidad = 0;
    QString sDescripcion;
    double ndPrecioUnitario = 0;
    QString sCodigo;
    double nbTipoMonto = 0;
    double ndTotalMonto = 0;
    bool dbcActualizar();
};

struct clsDetVtaExp {
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumitemFacExp = 0;
    int32_t nlNumItemCta = -1;
    double ndMontoMonExt = 0;
    double ndMontoPesos = 0;
    bool dbcActualizar();
};

// Receipt (VtaBolDetalle) and return (VtaDevDetalle) lines.
struct clsDetVtaBol {
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItemVtaBol = 0;
    int32_t nlNumItemCta = -1;
    uint8_t nbTipoMonto = 0;
    double ndTotalMonto = 0;
    bool dbcActualizar();
};
struct clsDetVtaDev : clsDetVtaBol {
    bool dbcActualizar();
};

// National documents: code 15 on a failed add.
struct clsVtaNac {
    vt::db::AliasManager* Cn = nullptr;
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0;
    int32_t nlNumItemSuc = 0;
    int16_t nMeswrk = 0;
    QString cRut;
    QString cRazonSoc;
    QString cCodDatoUsuario;
    int16_t nbActiv = 0;
    int16_t nbTipoDoc = 0;
    QDate dtFechaDoc;
    QString nlNumDoc;
    int32_t nlNumDocRef = 0;
    bool bNula = false;
    double ndTotNeto = 0;
    double ndTotExento = 0;
    double ndIVA = 0;
    double ndIVARetenido = 0;
    double ndTotOtrosImpto = 0;
    double ndBase_c522 = 0;
    double ndImpto_c522 = 0;
    double ndBase_c526 = 0;
    double ndImpto_c526 = 0;
    double ndImpto_c113 = 0;
    double ndImpto_c577 = 0;
    double ndImpto_c32 = 0;
    double ndImpto_c150 = 0;
    double ndImpto_c146 = 0;
    double ndvariable752 = 0;
    double ndTotRecargo = 0;
    double ndBaseHarina = 0;
    double nd12Harina = 0;
    double ndBaseCarne = 0;
    double nd5Carne = 0;
    double ndRebaja65 = 0;
    double ndIvaIrrecuperable = 0;
    double ndTotDocumen = 0;
    int16_t nEstadoFact = 0;
    bool bDocE = false;
    bool NOGiro = false;
    bool bINMUEBLE = false;

    // True when the document is stored (type, trimmed number, electronic mark) or the look-up
    // failed; a failure is left in mdNumErr / mcDesErr.
    bool dbcValidar();
    int16_t dbcAgregar();
};

// Export documents: code 16 on a failed add.
struct clsVtaExp {
    vt::db::AliasManager* Cn = nullptr;
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0;
    int16_t nMeswrk = 0;
    int32_t nlNumItemSuc = 0;
    int32_t nlNumItemRefExp = 0;
    int16_t nbActiv = 0;
    QString cRefExp;
    QString cRazonSoc;
    int16_t nbTipoDoc = 0;
    QString nlNumDoc;
    int32_t nlNumDocRef = 0;
    QDate dtFechaDoc;
    bool bNula = false;
    QString cCodDatoUsuario;
    QString cNumConocExp;
    QDate dtConocExp;
    QDate dtCumplido;
    QString cNumDeclaExp;
    QDate dtDeclaExp;
    QString cNombreMoneda;
    double ndTipoCambio = 0;
    double ndMontoMonExt = 0;
    double ndMontoPesos = 0;
    bool bDocE = false;

    // Type and trimmed number; the bill of lading and declaration count for invoices only
    // (notes are stored without them).
    bool dbcValidar();
    int16_t dbcAgregar();
};

// Receipt sales: code 18 on a failed add.
struct clsVtaBol {
    vt::db::AliasManager* Cn = nullptr;
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0;
    int16_t nMeswrk = 0;
    int32_t nlNumItemSuc = 0;
    QDate dtFechaDoc;
    uint8_t nbActiv = 0;
    uint8_t nbTipoVta = 0;
    bool bNula = false;
    uint8_t nbRangoFecha = 0;
    QString cCaja;
    int32_t nlBoletaIni = 0;
    int32_t nlBoletaFin = 0;
    int32_t niCantidad = 0;
    double ndTotNeto = 0; // tax included
    double ndTotExento = 0;
    double ndIVA = 0;
    double ndImpto_c113 = 0;
    double ndImpto_c577 = 0;
    double ndImpto_c32 = 0;
    double ndImpto_c150 = 0;
    double ndImpto_c146 = 0;
    double ndvariable752 = 0;
    QString sMaqVCPME;
    double ndCantVCPME = 0;
    QString cCodDatoUsuario;
    bool bDocE = false;
    int16_t dbcAgregar();
};

// Receipt returns: code 17 on a failed add.
struct clsVtaDev {
    vt::db::AliasManager* Cn = nullptr;
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0;
    int16_t nMeswrk = 0;
    int32_t nlNumItemSuc = 0;
    QDate dtFechaDoc;
    uint8_t nbActiv = 0;
    int32_t nlNumBoleta = 0;
    double ndTotNeto = 0; // tax included
    double ndTotExento = 0;
    double ndIVA = 0;
    double ndIvaIrrecuperable = 0;
    int16_t niMesDev = 0;
    double ndImpto_c113 = 0;
    double ndImpto_c577 = 0;
    double ndImpto_c32 = 0;
    double ndImpto_c150 = 0;
    double ndImpto_c146 = 0;
    double ndvariable752 = 0;
    QString cCodDatoUsuario;
    bool bDocE = false;
    int16_t dbcAgregar();
};

// Dispatch guides: code 15 on a failed add; stored as type 7.
struct clsGuiaDesp {
    vt::db::AliasManager* Cn = nullptr;
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0;
    int32_t nlNumItemSuc = 0;
    int16_t nMeswrk = 0;
    QString cRut;
    QString cRazonSoc;
    QString cCodDatoUsuario;
    int16_t nbTipoDoc = 0;
    QDate dtFechaDoc;
    QString nlNumDoc;
    bool bNula = false;
    double ndTotNeto = 0;
    double ndTotDocumen = 0;
    int16_t nEstadoFact = 0;
    bool bDocE = false;
    bool NOGiro = false;

    // Guides are stored as type 7: the look-up is made on 7 whatever the object's type.
    bool dbcValidar();
    int16_t dbcAgregar();
};

#pragma once
// The national sales document store: one VentasFacturaNac row per document and its account
// lines in DetFisNac, on the books database of the year (alias "Nol"). The store opens no
// transaction: its callers run it inside their own.

#include <QDate>
#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

// One national sales document as the entry dialog, the data loading and the store exchange it.
struct RegVtaNac {
    int32_t nlNumItem = 0; // 0 for a new document
    int32_t nlNumItemSuc = 0;
    int16_t nMesWrk = 0;
    QString sRut;
    QString sNombre; // carried for the persons register; the store does not touch it
    int16_t nbActiv = 0;
    int16_t nbTipoDoc = 0;
    QDate dtFechaDoc;
    QString nlNumDoctxt;
    bool bNula = false;
    QString sCodDatoUsuario; // exactly 6 characters, blank-padded
    double ndTotNeto = 0;
    double ndTotExento = 0;
    double ndIVA = 0;
    double ndIVARetenido = 0;
    double ndIVARetPar = 0;
    double ndIVARetTotal = 0;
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
    double ndTotRecargo = 0;
    double ndBaseHarina = 0;
    double nd12Harina = 0;
    double ndBaseCarne = 0;
    double nd5Carne = 0;
    double ndRebaja65 = 0;
    double ndIVAIrrecuperable = 0;
    double ndTotDocumen = 0;
    bool bDocE = false;
    double ndvariable752 = 0;
    double ndOtroImpto = 0; // enters ndTotOtrosImpto only; no column holds it
    uint8_t DelGiro = 0;
    bool bINMUEBLE = false;
    // Kept by the loading classes only (the numeric number and the reference).
    int32_t nlNumDoc = 0;
    int32_t nlNumDocRef = 0;
};

// One account line of a national document.
struct RegVtaNacDetalle {
    int32_t nlNumItem = 0; // not used by the store
    int32_t nlNumItemDoc = 0;
    int32_t nlNumItemCta = -1; // -1: the part without an account
    double ndCantidad = 0;
    QString sDescripcion;
    double ndPrecioUnitario = 0;
    double nbTipoMonto = 0; // 0 net, 1 exempt
    double ndTotalMonto = 0;
    QString sCodigo;
};

namespace vt::books::sales {
// The national document the entry dialog and its account, withheld-VAT and withholding
// sub-dialogs exchange (the entry dialog fills it before showing one and reads it back after).
RegVtaNac& docVtaNac();
} // namespace vt::books::sales

inline RegVtaNac& gDocVtaNac = vt::books::sales::docVtaNac();

// The VB zero date, which a cleared record holds.
QDate fechaCero();

// Reads the document of reg.nlNumItem. True also when no row has it (the record is then
// cleared); false, with gMensaje set, on a failure.
bool gBARegVtaNac_Read(RegVtaNac& reg);
// Derives the record's other-tax total, surcharge, reduction and document total in place.
void CalcularTotalesVtaNac(RegVtaNac& reg);
// Adds (nlNumItem absent) or edits the row; the new item number comes back in the record.
// Establishment and month are written only when the row is added. False, with gMensaje set, on
// a failure; nothing is written then.
bool gBARegVtaNac_Update(RegVtaNac& reg);
// Writes one account line: edited when it exists, deleted at 0, added only above 0. False, with
// gMensaje set and the error shown, on a failure.
bool gBARegVtaNac_UpdateDetalle(const RegVtaNacDetalle& det);
// The lines of one document and amount type; filter 0 all, -1 the line without an account,
// any other only the lines with one. False, with the error shown and rs closed, on a failure.
bool AbrirDetVtaNac(int32_t nlNumItemDoc, int16_t nbTipoMonto, int16_t nFiltroCta, vt::db::Recordset& rs);
// The sum of those lines' amounts; 0 when none or on a failure (shown).
void SumarMontoDetVtaNac(int32_t nlNumItemDoc, int16_t nbTipoMonto, int16_t nFiltroCta, double& ndTotal);

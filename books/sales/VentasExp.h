#pragma once
// The export sales document store: one VentasFacturaExp row per export document and its
// account lines in VentasFacExpDetalle, on the books database of the year (alias "Nol"). The
// store opens no transaction: its callers run it inside their own.

#include <QDate>
#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

struct RegVtaExp {
    int32_t nlNumItem = 0;
    int16_t nMesWrk = 0;
    int32_t nlNumItemSuc = 0;
    int32_t nlNumItemRefExp = 0;
    int16_t nbActiv = 0;
    int16_t nbTipoDoc = 0; // 0 invoice, 1 debit note, 2 credit note
    QString nlNumDoctxt;
    int32_t nlNumDocRef = 0;
    QDate dtFechaDoc;
    bool bNula = false;
    QString sCodDatoUsuario; // exactly 6 characters
    QString sNumConocExp;
    QDate dtConocExp;
    QDate dtCumplido;
    QString sNumDeclaExp;
    QDate dtDeclaExp;
    QString sNombreMoneda;
    double ndTipoCambio = 0;
    double ndMontoMonExt = 0;
    double ndMontoPesos = 0;
    bool bDocE = false;
    // Kept by the loading classes only.
    int32_t nlNumDoc = 0;
};

struct RegVtaExpDetalle {
    int32_t nlNumItemFacExp = 0;
    int32_t nlNumItemCta = -1; // -1: the line without an account
    double ndMontoMonExt = 0;
    double ndMontoPesos = 0;
};

// Reads the document; true also when there is no row (the record is then cleared, keeping its
// key, month and establishment). False, with gMensaje set, on a failure.
bool gBARegVtaExp_Read(RegVtaExp& reg);
// Adds or edits the row (establishment and month only on an add; bDocE only after 201706).
bool gBARegVtaExp_Update(RegVtaExp& reg);
// Writes one line; both amounts 0 delete it or add nothing. False, with gMensaje set and the
// error shown, on a failure.
bool gBARegVtaExp_UpdateDetalle(const RegVtaExpDetalle& det);
// Re-prices every line of the document at the rate, to whole pesos with halves away from zero.
bool RecalcularPesosDetVtaExp(int32_t nlNumItemFacExp, double ndTipoCambio);
bool AbrirDetVtaExp(int32_t nlNumItemFacExp, int16_t nFiltroCta, vt::db::Recordset& rs);
void SumarMontoDetVtaExp(int32_t nlNumItemFacExp, int16_t nFiltroCta, double& ndTotMonExt, double& ndTotPesos);
bool ExisteCtaDetVtaExp(int32_t nlNumItemFacExp, int32_t nlNumItemCta);
// The highest number of the type in the whole company and year, 0 when none; only numbers made
// of digits take part. False, with gMensaje set and the result 0, on a failure.
bool MaxNumDocVtaExp(int16_t nbTipoDoc, double& ndMaxNumDoc);
// A stored document of the type with the trimmed number and the bill of lading and declaration
// as typed (every establishment and month).
bool ExisteDocVtaExp(int16_t nbTipoDoc, const QString& sNumDoc, const QString& sNumConocExp,
                     const QString& sNumDeclaExp);
bool ExisteVtaExpTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, bool bDocE);
// Code 0 sound, 1 failure or a number that is not numeric, 2 already stored.
bool ValidarDocVtaExpCarga(const RegVtaExp& reg, int32_t& nCodError);

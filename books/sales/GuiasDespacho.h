#pragma once
// The dispatch guide store (VENTASGUIADESPACHO of the books database, alias "Nol"): one row per
// guide or per totalized entry of a month. The store opens no transaction.

#include <QDate>
#include <QString>
#include <cstdint>

struct RegVtaGuiaDesp {
    int32_t nlNumItem = 0;
    int32_t nlNumItemSuc = 0;
    int16_t nMesWrk = 0;
    QString sRut; // "TTTTTTTTT" for a totalized entry
    QString sNombre;
    int16_t nbTipoDoc = 7;
    QDate dtFechaDoc;
    QString nlNumDoctxt;
    bool bNula = false;
    QString sCodDatoUsuario; // exactly 6 characters
    double ndTotNeto = 0;
    bool bDocE = false;
};

// False when there is no row (the record unchanged, no text) or on a failure (gMensaje).
bool gBARegVtaGUIADESP_Read(RegVtaGuiaDesp& reg);
bool gBARegVtaGUIADESP_Update(RegVtaGuiaDesp& reg);
// Whether the trimmed number is stored with the type and electronic flag (any month and
// establishment). The RUT is not used.
bool ExisteDocGuiaDesp(int16_t nbTipoDoc, const QString& sNumDoc, bool bDocE, const QString& sRut);
// As MaxNumDocVtaNac on the guides; a failure leaves 0 and its text in gMensaje.
void MaxNumDocGuiaDesp(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE);
// The number after the highest guide number of the type and flag in every establishment.
double NumeroLibreGuiaDesp(int16_t nbTipoDoc, bool bDocE);
// The same on the previous year's books; 0, silently, when that file or its guides table is
// missing.
void MaxNumDocGuiaDespAnterior(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE);
// Whether the establishment has guides of the type and month with the flag: any non-zero flag
// means electronic. The activity is not used.
bool ExisteGuiaDespTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, int16_t bDocE);
// Guides of the establishment's month; creates the table when the books database lacks it.
bool ContarGuiaDespMes(double& ndCantidad, int16_t nMes, int32_t nlNumItemSuc);
void CrearTablaGuiaDesp();

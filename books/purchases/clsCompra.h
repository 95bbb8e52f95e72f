#pragma once
// The purchase document entity through which loaded purchase records enter the purchases book:
// dbcValidar asks whether the year already holds the document, dbcAgregar adds it with its lines
// by purchase kind in a transaction of its own.

#include <QDate>
#include <QString>
#include <cstdint>

namespace vt::db {
class AliasManager;
class Database;
} // namespace vt::db

class clsCompra {
public:
    vt::db::AliasManager* Cn = nullptr; // carries the transaction
    vt::db::Database* dbCn = nullptr;   // the books database ("Nol") of Cn
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItem = 0;
    int32_t nlNumItemSuc = 0;
    int16_t nMeswrk = 0;
    QString cRut;
    QString cRefExp;
    int32_t nlNumItemRefExp = 0;
    QString cRazonSoc;
    int16_t nbTipoCompra = 0;
    int16_t nbTipoDoc = 0;
    QString nlNumDoc; // the number as text
    int32_t nlNumDocRef = 0;
    QDate dtFechaDoc;
    QString cCodDatoUsuario;
    double ndTotNeto = 0;
    double ndNetoOtros = 0, ndNetoActFijo = 0, ndNetoRealizable = 0, ndNetoGastos = 0;
    double ndTotExento = 0;
    double ndExenOtros = 0, ndExenActFijo = 0, ndExenRealizable = 0, ndExenGastos = 0;
    double ndIVA = 0; // added into the document total; no loader sets it
    double ndIvaActFijo = 0, ndIvaRealizable = 0, ndIvaGastos = 0, ndIvaOtros = 0;
    double ndIvaIrrecuperable = 0; // not used: derived
    double ndIvaIrreActFijo = 0, ndIvaIrreRealizable = 0, ndIvaIrreGastos = 0, ndIvaIrreOtros = 0;
    double ndTotOtrosImpto = 0;
    double ndImpto_c28 = 0, ndImpto_c575 = 0, ndImpto_c576 = 0, ndImpto_c33 = 0, ndImpto_c574 = 0;
    double ndImpto_c149 = 0, ndImpto_c580 = 0, ndImpto_c85 = 0, ndImpto_c582 = 0, ndImpto_c127 = 0;
    double ndBase742 = 0, ndVariable743 = 0;
    double ndImpto_c544 = 0;
    double ndBase744 = 0, ndVariable745 = 0;
    int16_t b60000UTM = 0; // the taxpayer's specific-tax mark
    // The record carried no answer to the income question: b60000UTM still decides the record's
    // fuel figures, but the taxpayer's stored answer (or its absence) stands.
    bool sinRespuestaImpEsp = false;
    double ndTotIvaRetenido = 0;
    double ndIvaRetTot = 0, ndIvaRetPar = 0;
    double ndTotAnticipos = 0;
    double nd12Harina = 0, nd4Carne = 0;
    double ndImpto_c753 = 0, ndImpto_c754 = 0;
    double ndTotDocumen = 0; // not used: derived
    bool bDocE = false;
    int16_t ndAcuseRecibo = 0;
    bool bDocSuper = false;
    bool bINMUEBLE = false;
    bool bBienRaiz = false;
    int16_t ndIvairreTipoActFijo = 0, ndIvairreTipoRealizable = 0, ndIvairreTipoGastos = 0, ndIvairreTipoOtros = 0;

    // 0 when the row and its lines are stored and committed; 13 when nothing is stored.
    int16_t dbcAgregar();
    // True when the year already holds the document, and when the check cannot be made.
    bool dbcValidar();
    // Clears every document property (not Cn, dbCn or the error pair), so that one entity can
    // carry a whole file without a record taking values of the one before.
    void reset();
};

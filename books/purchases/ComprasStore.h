#pragma once
// The purchase document record and its store: one row of FacturaCompras per document and the
// breakdown of its net and exempt amounts by account in FacCompraDetalle (books database, alias
// "Nol"). The store shows nothing and begins no transaction: failures go to gMensaje and every
// write falls inside the caller's transaction.

#include <QDate>
#include <QString>
#include <cstdint>

// One purchase document. Derived totals are set by CalcularTotalesDocCompra.
struct RegCom {
    int32_t nlNumItem = 0; // 0 for a document not yet stored
    int32_t nlNumItemSuc = 0;
    int16_t nMesWrk = 0;
    int16_t nbTipoCompra = 0; // 30 national, 31 imported
    QString sRut;             // nine characters
    int32_t nlNumItemRefExp = 0;
    QString sRazonSocial;   // from the persons register; not a column
    int16_t nbTipoDoc = -1; // -1 while no type is chosen
    QString nlNumDocTXT;
    int32_t nlNumDocRef = 0;
    QDate dtFechaDoc;
    bool bNula = false;
    QString sCodDatoUsuario; // six characters
    double ndTotNeto = 0;
    double ndNetoOtros = 0, ndNetoActFijo = 0, ndNetoRealizable = 0, ndNetoGastos = 0;
    double ndTotExento = 0;
    double ndExenOtros = 0, ndExenActFijo = 0, ndExenRealizable = 0, ndExenGastos = 0;
    double ndIVA = 0;
    double ndIvaOtros = 0, ndIvaActFijo = 0, ndIvaRealizable = 0, ndIvaGastos = 0;
    double ndIVAIrrecuperable = 0;
    double ndIvaIrreOtros = 0, ndIvaIrreActFijo = 0, ndIvaIrreRealizable = 0, ndIvaIrreGastos = 0;
    double ndTotOtrosImpto = 0;
    double ndImpto_c28 = 0, ndImpto_c575 = 0, ndImpto_c576 = 0, ndImpto_c574 = 0, ndImpto_c33 = 0;
    double ndImpto_c580 = 0, ndImpto_c149 = 0, ndImpto_c582 = 0, ndImpto_c85 = 0, ndImpto_c127 = 0;
    double ndbase742 = 0, ndvariable743 = 0;
    double ndRespuestaImpto = 0; // answer of the specific-tax question; never stored
    double ndImpto_c544 = 0;
    double ndbase744 = 0, ndvariable745 = 0;
    double ndTotAnticipos = 0;
    double nd12Harina = 0, nd4Carne = 0;
    double ndTotIvaRetenido = 0;
    double ndIvaRetTot = 0, ndIvaRetPar = 0;
    double ndTotDocumen = 0;
    bool bDocE = false;
    int16_t ARECIBO = 0;
    double ndvariable753 = 0, ndvariable754 = 0;
    // Document counts of a totalized entry; never stored in FacturaCompras.
    double ndCantNetoRealizable = 0, ndCantNetoActFijo = 0, ndCantNetoGastos = 0, ndCantNetoOtros = 0;
    double ndCantExenRealizable = 0, ndCantExenActFijo = 0, ndCantExenGastos = 0, ndCantExenOtros = 0;
    bool bDocSuper = false;
    bool bINMUEBLE = false;
    bool bBienRaiz = false;
    int16_t ndIvairreTipoOtros = 0, ndIvairreTipoActFijo = 0, ndIvairreTipoRealizable = 0, ndIvairreTipoGastos = 0;
};

// One account line of a document; account -1 holds the part without account.
struct RegComDetalle {
    int32_t nlNumItemFacCom = 0;
    int32_t nlNumItemCta = -1;
    uint8_t nbTipoMonto = 0; // 0 net, 1 exempt
    uint8_t nbTipoCta = 0;   // purchase kind 1 to 4
    double ndMonto = 0;
};

namespace vt::books::purchases {
// The document the entry dialog and its amount dialogs exchange.
struct PurchasesState {
    RegCom gDocCompra;
};
extern PurchasesState state;
} // namespace vt::books::purchases

inline RegCom& gDocCompra = vt::books::purchases::state.gDocCompra;

// Reads the row named by doc.nlNumItem. True when the query ran, also when the row is gone (the
// amounts and marks are then cleared, the header kept); totals are left for the caller to derive.
bool gBARegCom_Read(RegCom& doc);
// Adds (nlNumItem 0 or no longer stored) or edits the row; doc.nlNumItem gets the row's number.
// An edit keeps the stored establishment, month and purchase tab.
bool gBARegCom_Update(RegCom& doc);
// Adds, replaces or deletes (amount 0) the one line of the line's four keys; a negative amount
// replaces an existing line but never adds one.
void gBARegCom_UpdateDetalle(RegComDetalle& line);

// Derives the record's totals from its amounts by kind and by code.
void CalcularTotalesDocCompra(RegCom& doc);

// Deletes the document's account lines: of amount type 0 or 1, or all for any other value. A
// failure is shown.
void EliminarDetCompra(int32_t nlNumItemFacCom, int16_t nbTipoMonto);

namespace vt::books::purchases {
// The working period as a number (202101), the one the period rules compare.
int workingPeriod();
} // namespace vt::books::purchases

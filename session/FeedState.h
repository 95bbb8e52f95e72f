#pragma once
// The figures that the feed from the books leaves for the Form 29: the purchase figures and the
// sales figures of the last run (month and scope of the last caller), the totals records handed
// to the remunerations and withholdings sections of the book-totals file, and the national-sales
// entry mode that the withheld-VAT counts keep.
//
// Nothing records which month or establishment the figures describe: a reader runs the
// computation (TotalesComprasF29, TotalesVentasF29 + OtrosImptosVentasF29) and reads at once.

#include "common/MonthArray.h"
#include "session/RemunTotals.h"
#include "session/WithholdingsState.h"

#include <QString>
#include <cstdint>

// Purchase figures of one month; counts are Doubles too.
struct F29Compras {
    double ndDocElec = 0, ndMonElec = 0, ndc511 = 0, ndc514 = 0, ndc564 = 0, ndc521 = 0, ndc566 = 0, ndc560 = 0;
    double ndc584 = 0, ndc562 = 0, ndFac_Cant = 0, ndFac_Base = 0, ndFac_Impto = 0, ndFac_ImptoIni = 0;
    double ndFco_Cant = 0, ndFco_Base = 0, ndFco_Impto = 0, ndFco_ImptoIni = 0, ImptoRetTot = 0, ImptoRetPar = 0;
    double ImptoNoRet = 0, ndNCFC_Cant = 0, ndNCFC_Base = 0, ndNCFC_Impto = 0, ndNCFC_ImptoIni = 0;
    double ndNCFC_RetTot = 0, ndNCFC_RetPar = 0, ndNCFC_NoRet = 0, ndNDFC_Cant = 0, ndNDFC_Base = 0;
    double ndNDFC_Impto = 0, ndNDFC_ImptoIni = 0, ndNDFC_RetTot = 0, ndNDFC_RetPar = 0, ndNDFC_NoRet = 0;
    double DocTotAfe = 0, MonTotAfe = 0, ImptoTotAfe = 0, RetTotAfe = 0, RetParTotAfe = 0, NoRetTotAfe = 0;
    double ndFaa_Cant = 0, ndFaa_Base = 0, ndFaa_Impto = 0, ndFaa_ImptoIni = 0, ndNCr_Cant = 0, ndNCr_Base = 0;
    double ndNCr_Impto = 0, ndNCr_ImptoIni = 0, ndNDe_Cant = 0, ndNDe_Base = 0, ndNDe_Impto = 0, ndNDe_ImptoIni = 0;
    double ndFig_Cant = 0, ndFig_Base = 0, ndFig_Impto = 0, ndFig_ImptoIni = 0, ndFia_Cant = 0, ndFia_Base = 0;
    double ndFia_Impto = 0, ndFia_ImptoIni = 0, ndc127 = 0, ndc742 = 0, ndc743 = 0, ndc544 = 0, ndc544A = 0;
    double ndc744 = 0, ndc745 = 0, ndc544POR = 0, ndc744POR = 0, ndc745POR = 0, ndc730 = 0, ndc729 = 0, ndc28 = 0;
    double ndc575 = 0, ndc576 = 0, ndc574 = 0, ndc33 = 0, ndc580 = 0, ndc149 = 0, ndc582 = 0, ndc85 = 0, ndc551 = 0;
    double ndc559 = 0, ndImpCarne = 0, ndImpHarina = 0, ndc556 = 0, ndc39 = 0, ndc554 = 0, ndCITE_Cant = 0;
    double ndc712 = 0, ndc544Desde0708 = 0, ndc544Hasta0608 = 0, ndc736 = 0, ndc753 = 0, ndc754 = 0, ndCantidad = 0;
    double ndc761 = 0, ndc762 = 0, ndc765 = 0, ndc766 = 0;
};

// Sales figures of one month: per activity class (CP, SP, TA, AM), "_NG" outside the line of
// business, and the other taxes and real-estate figures without a class.
struct F29Ventas {
    double ndDocExpCP = 0, ndDocExpSP = 0, ndDocExpTA = 0, ndDocExpAM = 0, ndMonExpCP = 0, ndMonExpSP = 0;
    double ndMonExpTA = 0, ndMonExpAM = 0, ndDocBExCP = 0, ndDocBExSP = 0, ndDocBExTA = 0, ndDocBExAM = 0;
    double ndDocFExCP = 0, ndDocFExSP = 0, ndDocFExTA = 0, ndDocFExAM = 0, ndMonBExCP = 0, ndMonBExSP = 0;
    double ndMonBExTA = 0, ndMonBExAM = 0, ndMonFExCP = 0, ndMonFExSP = 0, ndMonFExTA = 0, ndMonFExAM = 0;
    double ndDocRMCCP = 0, ndDocRMCSP = 0, ndDocRMCTA = 0, ndDocRMCAM = 0, ndMonRMCCP = 0, ndMonRMCSP = 0;
    double ndMonRMCTA = 0, ndMonRMCAM = 0, ndDocFExCP_NG = 0, ndDocFExSP_NG = 0, ndDocFExTA_NG = 0;
    double ndDocFExAM_NG = 0, ndMonFExCP_NG = 0, ndMonFExSP_NG = 0, ndMonFExTA_NG = 0, ndMonFExAM_NG = 0;
    double ndDocFCTCP = 0, ndDocFCTSP = 0, ndDocFCTTA = 0, ndDocFCTAM = 0, ndMonFCTCP = 0, ndMonFCTSP = 0;
    double ndMonFCTTA = 0, ndMonFCTAM = 0, ndRetFCTCP = 0, ndRetFCTSP = 0, ndRetFCTTA = 0, ndRetFCTAM = 0;
    double ndDocFacCP = 0, ndDocFacSP = 0, ndDocFacTA = 0, ndDocFacAM = 0, ndMonFacCP = 0, ndMonFacSP = 0;
    double ndMonFacTA = 0, ndMonFacAM = 0, ndImpFacCP = 0, ndImpFacSP = 0, ndImpFacTA = 0, ndImpFacAM = 0;
    double ndDocFacCP_NG = 0, ndDocFacSP_NG = 0, ndDocFacTA_NG = 0, ndDocFacAM_NG = 0, ndMonFacCP_NG = 0;
    double ndMonFacSP_NG = 0, ndMonFacTA_NG = 0, ndMonFacAM_NG = 0, ndImpFacCP_NG = 0, ndImpFacSP_NG = 0;
    double ndImpFacTA_NG = 0, ndImpFacAM_NG = 0, ndDocNCrCP_NG = 0, ndDocNCrSP_NG = 0, ndDocNCrTA_NG = 0;
    double ndDocNCrAM_NG = 0, ndMonNCrCP_NG = 0, ndMonNCrSP_NG = 0, ndMonNCrTA_NG = 0, ndMonNCrAM_NG = 0;
    double ndImpNCrCP_NG = 0, ndImpNCrSP_NG = 0, ndImpNCrTA_NG = 0, ndImpNCrAM_NG = 0, ndDocBolCP = 0;
    double ndDocBolSP = 0, ndDocBolTA = 0, ndDocBolAM = 0, ndMonBolCP = 0, ndMonBolSP = 0, ndMonBolTA = 0;
    double ndMonBolAM = 0, ndImpBolCP = 0, ndImpBolSP = 0, ndImpBolTA = 0, ndImpBolAM = 0, ndDocVcpmeCP = 0;
    double ndDocVcpmeSP = 0, ndDocVcpmeTA = 0, ndDocVcpmeAM = 0, ndMonVcpmeCP = 0, ndMonVcpmeSP = 0;
    double ndMonVcpmeTA = 0, ndMonVcpmeAM = 0, ndImpVcpmeCP = 0, ndImpVcpmeSP = 0, ndImpVcpmeTA = 0;
    double ndImpVcpmeAM = 0, ndDocNDeCP = 0, ndDocNDeSP = 0, ndDocNDeTA = 0, ndDocNDeAM = 0, ndMonNDeCP = 0;
    double ndMonNDeSP = 0, ndMonNDeTA = 0, ndMonNDeAM = 0, ndImpNDeCP = 0, ndImpNDeSP = 0, ndImpNDeTA = 0;
    double ndImpNDeAM = 0, ndDocNCrCP = 0, ndDocNCrSP = 0, ndDocNCrTA = 0, ndDocNCrAM = 0, ndMonNCrCP = 0;
    double ndMonNCrSP = 0, ndMonNCrTA = 0, ndMonNCrAM = 0, ndImpNCrCP = 0, ndImpNCrSP = 0, ndImpNCrTA = 0;
    double ndImpNCrAM = 0, ndDocNCvCP = 0, ndDocNCvSP = 0, ndDocNCvTA = 0, ndDocNCvAM = 0, ndMonNCvCP = 0;
    double ndMonNCvSP = 0, ndMonNCvTA = 0, ndMonNCvAM = 0, ndImpNCvCP = 0, ndImpNCvSP = 0, ndImpNCvTA = 0;
    double ndImpNCvAM = 0, ndDocFCPCP = 0, ndDocFCPSP = 0, ndDocFCPTA = 0, ndDocFCPAM = 0, ndMonFCPCP = 0;
    double ndMonFCPSP = 0, ndMonFCPTA = 0, ndMonFCPAM = 0, ndRetFCPCP = 0, ndRetFCPSP = 0, ndRetFCPTA = 0;
    double ndRetFCPAM = 0, ndImpFCPCP = 0, ndImpFCPSP = 0, ndImpFCPTA = 0, ndImpFCPAM = 0, ndDocOtrCP = 0;
    double ndDocOtrSP = 0, ndDocOtrTA = 0, ndDocOtrAM = 0, ndMonOtrCP = 0, ndMonOtrSP = 0, ndMonOtrTA = 0;
    double ndMonOtrAM = 0, ndImpOtrCP = 0, ndImpOtrSP = 0, ndImpOtrTA = 0, ndImpOtrAM = 0, ndImpCod522 = 0;
    double ndImpCod526 = 0, ndImpCod113 = 0, ndImpCod577 = 0, ndImpCod32 = 0, ndImpCod150 = 0, ndImpCod146 = 0;
    double ndImpCod545 = 0, ndImpCod546 = 0, ndImpCod710 = 0, ndImpCarne = 0, ndImpHarina = 0, ndImpCarneHarina = 0;
    double ndImpCod126 = 0, ndImpCod752 = 0, ndcCanINMUEBLE = 0, ndcMonINMUEBLE = 0, ndcImpINMUEBLE = 0;
};

namespace vt::session {
struct FeedState {
    F29Compras gF29Compras;
    F29Ventas gF29Ventas;
    // Entry mode of the national sales book (0 detailed, 1 totalized) for the establishment and
    // month in work, as the last withheld-VAT count found it.
    int16_t gTipoIngresoVtaNac = 0;
    // The period's book-totals file as read last: slots 1 to 301 of text (each a key's value or
    // "0"), and whether a readable file was found.
    vt::IndexedArray<QString, 1, 301> gValoresIni;
    bool gValoresIniCargados = false;
    // The upload dialog and the Form 29 print share these: the Form 29 was printed or generated,
    // and the taxpayer's data are declared as changed (code 583).
    bool gF29Emitido = false;
    bool gModificaAntecedentes = false;
    // The open taxpayer's RUT kind: 0 a company.
    int16_t gTipoRutContribuyente = 0;
    // Record-state marks of the injection of imported files: taken into the books, rejected.
    QString gMarcaRegInyectado;
    QString gMarcaRegRechazado;
};
extern FeedState feed;
} // namespace vt::session

inline F29Compras& gF29Compras = vt::session::feed.gF29Compras;
inline F29Ventas& gF29Ventas = vt::session::feed.gF29Ventas;
inline int16_t& gTipoIngresoVtaNac = vt::session::feed.gTipoIngresoVtaNac;
inline auto& gValoresIni = vt::session::feed.gValoresIni;
inline bool& gValoresIniCargados = vt::session::feed.gValoresIniCargados;
inline bool& gF29Emitido = vt::session::feed.gF29Emitido;
inline bool& gModificaAntecedentes = vt::session::feed.gModificaAntecedentes;
inline int16_t& gTipoRutContribuyente = vt::session::feed.gTipoRutContribuyente;
inline QString& gMarcaRegInyectado = vt::session::feed.gMarcaRegInyectado;
inline QString& gMarcaRegRechazado = vt::session::feed.gMarcaRegRechazado;

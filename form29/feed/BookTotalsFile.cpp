// The book-totals file QV<MM><YYYY>.INI of a period in the taxpayer's folder under <root>/Ruts: one section
// per book ("Remuneraciones", "Retenciones", "Compras", "Ventas"), one key per Form 29 figure, each value
// the whole-number text of the rounded figure.

#include "form29/feed/BookTotalsFile.h"

#include "books/remunerations/RemTotales.h"
#include "books/sales/WithheldSales.h"
#include "books/withholdings/TotalesRet.h"

#include "admin/TaxValues.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/feed/FeedSteps.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/feed/SalesFigures.h"
#include "form29/feed/StoredFigures.h"
#include "form29/feed/internal/FeedDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/SalesState.h"
#include "session/UserSession.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

// A key of a section and its figure; `base`, when set, is the figure that must be above 0 (sales)
// or not 0 (purchases) for the figure to be written, 0 otherwise.
template <class Record>
struct Key {
    // Written to the file as it stands. It need not match the field's name: in kVentas "ndc752"
    // and "ndImpCod752" both give the field ndImpCod752.
    const char* name;
    // A pointer to member says which field to read, not its value; the value is taken from the
    // global record at the moment of writing, so one constant table serves every period.
    double Record::*figure;
    // A null base writes the figure without a condition.
    double Record::*base;
};

// A new purchase figure reaches the file by a row here, with no change to GrabaIniCompras. Only
// the three POR keys have a base: each is written as 0 when the figure it belongs to is 0. The
// names of those three and of their bases are also the ones clavesIEPD writes, so a renamed key
// has to change in both places.
constexpr Key<F29Compras> kCompras[] = {
    {"ndDocElec", &F29Compras::ndDocElec, nullptr},
    {"ndMonElec", &F29Compras::ndMonElec, nullptr},
    {"ndc511", &F29Compras::ndc511, nullptr},
    {"ndc514", &F29Compras::ndc514, nullptr},
    {"ndc564", &F29Compras::ndc564, nullptr},
    {"ndc521", &F29Compras::ndc521, nullptr},
    {"ndc566", &F29Compras::ndc566, nullptr},
    {"ndc560", &F29Compras::ndc560, nullptr},
    {"ndc584", &F29Compras::ndc584, nullptr},
    {"ndc562", &F29Compras::ndc562, nullptr},
    {"ndFac_Cant", &F29Compras::ndFac_Cant, nullptr},
    {"ndFac_Base", &F29Compras::ndFac_Base, nullptr},
    {"ndFac_Impto", &F29Compras::ndFac_Impto, nullptr},
    {"ndFco_Cant", &F29Compras::ndFco_Cant, nullptr},
    {"ndFco_Base", &F29Compras::ndFco_Base, nullptr},
    {"ndFco_Impto", &F29Compras::ndFco_Impto, nullptr},
    {"ImptoRetTot", &F29Compras::ImptoRetTot, nullptr},
    {"ImptoRetPar", &F29Compras::ImptoRetPar, nullptr},
    {"ImptoNoRet", &F29Compras::ImptoNoRet, nullptr},
    {"ndNCFC_Cant", &F29Compras::ndNCFC_Cant, nullptr},
    {"ndNCFC_Base", &F29Compras::ndNCFC_Base, nullptr},
    {"ndNCFC_Impto", &F29Compras::ndNCFC_Impto, nullptr},
    {"ndNCFC_RetTot", &F29Compras::ndNCFC_RetTot, nullptr},
    {"ndNCFC_RetPar", &F29Compras::ndNCFC_RetPar, nullptr},
    {"ndNCFC_NoRet", &F29Compras::ndNCFC_NoRet, nullptr},
    {"ndNDFC_Cant", &F29Compras::ndNDFC_Cant, nullptr},
    {"ndNDFC_Base", &F29Compras::ndNDFC_Base, nullptr},
    {"ndNDFC_Impto", &F29Compras::ndNDFC_Impto, nullptr},
    {"ndNDFC_RetTot", &F29Compras::ndNDFC_RetTot, nullptr},
    {"ndNDFC_RetPar", &F29Compras::ndNDFC_RetPar, nullptr},
    {"ndNDFC_NoRet", &F29Compras::ndNDFC_NoRet, nullptr},
    {"DocTotAfe", &F29Compras::DocTotAfe, nullptr},
    {"MonTotAfe", &F29Compras::MonTotAfe, nullptr},
    {"ImptoTotAfe", &F29Compras::ImptoTotAfe, nullptr},
    {"RetTotAfe", &F29Compras::RetTotAfe, nullptr},
    {"RetParTotAfe", &F29Compras::RetParTotAfe, nullptr},
    {"NoRetTotAfe", &F29Compras::NoRetTotAfe, nullptr},
    {"ndFaa_Cant", &F29Compras::ndFaa_Cant, nullptr},
    {"ndFaa_Base", &F29Compras::ndFaa_Base, nullptr},
    {"ndFaa_Impto", &F29Compras::ndFaa_Impto, nullptr},
    {"ndNCr_Cant", &F29Compras::ndNCr_Cant, nullptr},
    {"ndNCr_Base", &F29Compras::ndNCr_Base, nullptr},
    {"ndNCr_Impto", &F29Compras::ndNCr_Impto, nullptr},
    {"ndNDe_Cant", &F29Compras::ndNDe_Cant, nullptr},
    {"ndNDe_Base", &F29Compras::ndNDe_Base, nullptr},
    {"ndNDe_Impto", &F29Compras::ndNDe_Impto, nullptr},
    {"ndFig_Cant", &F29Compras::ndFig_Cant, nullptr},
    {"ndFig_Base", &F29Compras::ndFig_Base, nullptr},
    {"ndFig_Impto", &F29Compras::ndFig_Impto, nullptr},
    {"ndFia_Cant", &F29Compras::ndFia_Cant, nullptr},
    {"ndFia_Base", &F29Compras::ndFia_Base, nullptr},
    {"ndFia_Impto", &F29Compras::ndFia_Impto, nullptr},
    {"ndc127", &F29Compras::ndc127, nullptr},
    {"ndc742", &F29Compras::ndc742, nullptr},
    {"ndc743", &F29Compras::ndc743, nullptr},
    {"ndc544", &F29Compras::ndc544, nullptr},
    {"ndc744", &F29Compras::ndc744, nullptr},
    {"ndc745", &F29Compras::ndc745, nullptr},
    {"ndc544POR", &F29Compras::ndc544POR, &F29Compras::ndc544},
    {"ndc744POR", &F29Compras::ndc744POR, &F29Compras::ndc744},
    {"ndc745POR", &F29Compras::ndc745POR, &F29Compras::ndc745},
    {"ndc730", &F29Compras::ndc730, nullptr},
    {"ndc729", &F29Compras::ndc729, nullptr},
    {"ndc712", &F29Compras::ndc712, nullptr},
    {"ndc28", &F29Compras::ndc28, nullptr},
    {"ndc575", &F29Compras::ndc575, nullptr},
    {"ndc576", &F29Compras::ndc576, nullptr},
    {"ndc574", &F29Compras::ndc574, nullptr},
    {"ndc33", &F29Compras::ndc33, nullptr},
    {"ndc580", &F29Compras::ndc580, nullptr},
    {"ndc149", &F29Compras::ndc149, nullptr},
    {"ndc582", &F29Compras::ndc582, nullptr},
    {"ndc85", &F29Compras::ndc85, nullptr},
    {"ndc551", &F29Compras::ndc551, nullptr},
    {"ndc559", &F29Compras::ndc559, nullptr},
    {"ndImpCarne", &F29Compras::ndImpCarne, nullptr},
    {"ndImpHarina", &F29Compras::ndImpHarina, nullptr},
    {"ndc39", &F29Compras::ndc39, nullptr},
    {"ndc554", &F29Compras::ndc554, nullptr},
    {"ndc753", &F29Compras::ndc753, nullptr},
    {"ndc754", &F29Compras::ndc754, nullptr},
    {"ndc761", &F29Compras::ndc761, nullptr},
    {"ndc762", &F29Compras::ndc762, nullptr},
    {"ndc765", &F29Compras::ndc765, nullptr},
    {"ndc766", &F29Compras::ndc766, nullptr},
    {"ndCantidad", &F29Compras::ndCantidad, nullptr},
};

// Used twice: GrabaIniVentas writes it to the file and CargaFigurasF29Ventas fills a map from it.
// The base rule holds only for the file. It guards the eight ndDocFEx counts, with and without
// _NG, so that a count is not written without an amount above 0: 3 documents with amount 0 give
// "0" in the file and 3 in the map.
constexpr Key<F29Ventas> kVentas[] = {
    {"ndDocExpCP", &F29Ventas::ndDocExpCP, nullptr},
    {"ndDocExpSP", &F29Ventas::ndDocExpSP, nullptr},
    {"ndDocExpTA", &F29Ventas::ndDocExpTA, nullptr},
    {"ndDocExpAM", &F29Ventas::ndDocExpAM, nullptr},
    {"ndMonExpCP", &F29Ventas::ndMonExpCP, nullptr},
    {"ndMonExpSP", &F29Ventas::ndMonExpSP, nullptr},
    {"ndMonExpTA", &F29Ventas::ndMonExpTA, nullptr},
    {"ndMonExpAM", &F29Ventas::ndMonExpAM, nullptr},
    {"ndDocBExCP", &F29Ventas::ndDocBExCP, nullptr},
    {"ndDocBExSP", &F29Ventas::ndDocBExSP, nullptr},
    {"ndDocBExTA", &F29Ventas::ndDocBExTA, nullptr},
    {"ndDocBExAM", &F29Ventas::ndDocBExAM, nullptr},
    {"ndMonBExCP", &F29Ventas::ndMonBExCP, nullptr},
    {"ndMonBExSP", &F29Ventas::ndMonBExSP, nullptr},
    {"ndMonBExTA", &F29Ventas::ndMonBExTA, nullptr},
    {"ndMonBExAM", &F29Ventas::ndMonBExAM, nullptr},
    {"ndDocFExCP", &F29Ventas::ndDocFExCP, &F29Ventas::ndMonFExCP},
    {"ndDocFExSP", &F29Ventas::ndDocFExSP, &F29Ventas::ndMonFExSP},
    {"ndDocFExTA", &F29Ventas::ndDocFExTA, &F29Ventas::ndMonFExTA},
    {"ndDocFExAM", &F29Ventas::ndDocFExAM, &F29Ventas::ndMonFExAM},
    {"ndMonFExCP", &F29Ventas::ndMonFExCP, nullptr},
    {"ndMonFExSP", &F29Ventas::ndMonFExSP, nullptr},
    {"ndMonFExTA", &F29Ventas::ndMonFExTA, nullptr},
    {"ndMonFExAM", &F29Ventas::ndMonFExAM, nullptr},
    {"ndDocRMCCP", &F29Ventas::ndDocRMCCP, nullptr},
    {"ndDocRMCSP", &F29Ventas::ndDocRMCSP, nullptr},
    {"ndDocRMCTA", &F29Ventas::ndDocRMCTA, nullptr},
    {"ndDocRMCAM", &F29Ventas::ndDocRMCAM, nullptr},
    {"ndMonRMCCP", &F29Ventas::ndMonRMCCP, nullptr},
    {"ndMonRMCSP", &F29Ventas::ndMonRMCSP, nullptr},
    {"ndMonRMCTA", &F29Ventas::ndMonRMCTA, nullptr},
    {"ndMonRMCAM", &F29Ventas::ndMonRMCAM, nullptr},
    {"ndDocFExCP_NG", &F29Ventas::ndDocFExCP_NG, &F29Ventas::ndMonFExCP_NG},
    {"ndDocFExSP_NG", &F29Ventas::ndDocFExSP_NG, &F29Ventas::ndMonFExSP_NG},
    {"ndDocFExTA_NG", &F29Ventas::ndDocFExTA_NG, &F29Ventas::ndMonFExTA_NG},
    {"ndDocFExAM_NG", &F29Ventas::ndDocFExAM_NG, &F29Ventas::ndMonFExAM_NG},
    {"ndMonFExCP_NG", &F29Ventas::ndMonFExCP_NG, nullptr},
    {"ndMonFExSP_NG", &F29Ventas::ndMonFExSP_NG, nullptr},
    {"ndMonFExTA_NG", &F29Ventas::ndMonFExTA_NG, nullptr},
    {"ndMonFExAM_NG", &F29Ventas::ndMonFExAM_NG, nullptr},
    {"ndDocFCTCP", &F29Ventas::ndDocFCTCP, nullptr},
    {"ndDocFCTSP", &F29Ventas::ndDocFCTSP, nullptr},
    {"ndDocFCTTA", &F29Ventas::ndDocFCTTA, nullptr},
    {"ndDocFCTAM", &F29Ventas::ndDocFCTAM, nullptr},
    {"ndMonFCTCP", &F29Ventas::ndMonFCTCP, nullptr},
    {"ndMonFCTSP", &F29Ventas::ndMonFCTSP, nullptr},
    {"ndMonFCTTA", &F29Ventas::ndMonFCTTA, nullptr},
    {"ndMonFCTAM", &F29Ventas::ndMonFCTAM, nullptr},
    {"ndRetFCTCP", &F29Ventas::ndRetFCTCP, nullptr},
    {"ndRetFCTSP", &F29Ventas::ndRetFCTSP, nullptr},
    {"ndRetFCTTA", &F29Ventas::ndRetFCTTA, nullptr},
    {"ndRetFCTAM", &F29Ventas::ndRetFCTAM, nullptr},
    {"ndDocFCPCP", &F29Ventas::ndDocFCPCP, nullptr},
    {"ndDocFCPSP", &F29Ventas::ndDocFCPSP, nullptr},
    {"ndDocFCPTA", &F29Ventas::ndDocFCPTA, nullptr},
    {"ndDocFCPAM", &F29Ventas::ndDocFCPAM, nullptr},
    {"ndMonFCPCP", &F29Ventas::ndMonFCPCP, nullptr},
    {"ndMonFCPSP", &F29Ventas::ndMonFCPSP, nullptr},
    {"ndMonFCPTA", &F29Ventas::ndMonFCPTA, nullptr},
    {"ndMonFCPAM", &F29Ventas::ndMonFCPAM, nullptr},
    {"ndRetFCPCP", &F29Ventas::ndRetFCPCP, nullptr},
    {"ndRetFCPSP", &F29Ventas::ndRetFCPSP, nullptr},
    {"ndRetFCPTA", &F29Ventas::ndRetFCPTA, nullptr},
    {"ndRetFCPAM", &F29Ventas::ndRetFCPAM, nullptr},
    {"ndDocFacCP", &F29Ventas::ndDocFacCP, nullptr},
    {"ndDocFacSP", &F29Ventas::ndDocFacSP, nullptr},
    {"ndDocFacTA", &F29Ventas::ndDocFacTA, nullptr},
    {"ndDocFacAM", &F29Ventas::ndDocFacAM, nullptr},
    {"ndMonFacCP", &F29Ventas::ndMonFacCP, nullptr},
    {"ndMonFacSP", &F29Ventas::ndMonFacSP, nullptr},
    {"ndMonFacTA", &F29Ventas::ndMonFacTA, nullptr},
    {"ndMonFacAM", &F29Ventas::ndMonFacAM, nullptr},
    {"ndImpFacCP", &F29Ventas::ndImpFacCP, nullptr},
    {"ndImpFacSP", &F29Ventas::ndImpFacSP, nullptr},
    {"ndImpFacTA", &F29Ventas::ndImpFacTA, nullptr},
    {"ndImpFacAM", &F29Ventas::ndImpFacAM, nullptr},
    {"ndDocFacCP_NG", &F29Ventas::ndDocFacCP_NG, nullptr},
    {"ndDocFacSP_NG", &F29Ventas::ndDocFacSP_NG, nullptr},
    {"ndDocFacTA_NG", &F29Ventas::ndDocFacTA_NG, nullptr},
    {"ndDocFacAM_NG", &F29Ventas::ndDocFacAM_NG, nullptr},
    {"ndMonFacCP_NG", &F29Ventas::ndMonFacCP_NG, nullptr},
    {"ndMonFacSP_NG", &F29Ventas::ndMonFacSP_NG, nullptr},
    {"ndMonFacTA_NG", &F29Ventas::ndMonFacTA_NG, nullptr},
    {"ndMonFacAM_NG", &F29Ventas::ndMonFacAM_NG, nullptr},
    {"ndImpFacCP_NG", &F29Ventas::ndImpFacCP_NG, nullptr},
    {"ndImpFacSP_NG", &F29Ventas::ndImpFacSP_NG, nullptr},
    {"ndImpFacTA_NG", &F29Ventas::ndImpFacTA_NG, nullptr},
    {"ndImpFacAM_NG", &F29Ventas::ndImpFacAM_NG, nullptr},
    {"ndDocBolCP", &F29Ventas::ndDocBolCP, nullptr},
    {"ndDocBolSP", &F29Ventas::ndDocBolSP, nullptr},
    {"ndDocBolTA", &F29Ventas::ndDocBolTA, nullptr},
    {"ndDocBolAM", &F29Ventas::ndDocBolAM, nullptr},
    {"ndMonBolCP", &F29Ventas::ndMonBolCP, nullptr},
    {"ndMonBolSP", &F29Ventas::ndMonBolSP, nullptr},
    {"ndMonBolTA", &F29Ventas::ndMonBolTA, nullptr},
    {"ndMonBolAM", &F29Ventas::ndMonBolAM, nullptr},
    {"ndImpBolCP", &F29Ventas::ndImpBolCP, nullptr},
    {"ndImpBolSP", &F29Ventas::ndImpBolSP, nullptr},
    {"ndImpBolTA", &F29Ventas::ndImpBolTA, nullptr},
    {"ndImpBolAM", &F29Ventas::ndImpBolAM, nullptr},
    {"ndDocVcpmeCP", &F29Ventas::ndDocVcpmeCP, nullptr},
    {"ndDocVcpmeSP", &F29Ventas::ndDocVcpmeSP, nullptr},
    {"ndDocVcpmeTA", &F29Ventas::ndDocVcpmeTA, nullptr},
    {"ndDocVcpmeAM", &F29Ventas::ndDocVcpmeAM, nullptr},
    {"ndMonVcpmeCP", &F29Ventas::ndMonVcpmeCP, nullptr},
    {"ndMonVcpmeSP", &F29Ventas::ndMonVcpmeSP, nullptr},
    {"ndMonVcpmeTA", &F29Ventas::ndMonVcpmeTA, nullptr},
    {"ndMonVcpmeAM", &F29Ventas::ndMonVcpmeAM, nullptr},
    {"ndImpVcpmeCP", &F29Ventas::ndImpVcpmeCP, nullptr},
    {"ndImpVcpmeSP", &F29Ventas::ndImpVcpmeSP, nullptr},
    {"ndImpVcpmeTA", &F29Ventas::ndImpVcpmeTA, nullptr},
    {"ndImpVcpmeAM", &F29Ventas::ndImpVcpmeAM, nullptr},
    {"ndDocNDeCP", &F29Ventas::ndDocNDeCP, nullptr},
    {"ndDocNDeSP", &F29Ventas::ndDocNDeSP, nullptr},
    {"ndDocNDeTA", &F29Ventas::ndDocNDeTA, nullptr},
    {"ndDocNDeAM", &F29Ventas::ndDocNDeAM, nullptr},
    {"ndMonNDeCP", &F29Ventas::ndMonNDeCP, nullptr},
    {"ndMonNDeSP", &F29Ventas::ndMonNDeSP, nullptr},
    {"ndMonNDeTA", &F29Ventas::ndMonNDeTA, nullptr},
    {"ndMonNDeAM", &F29Ventas::ndMonNDeAM, nullptr},
    {"ndImpNDeCP", &F29Ventas::ndImpNDeCP, nullptr},
    {"ndImpNDeSP", &F29Ventas::ndImpNDeSP, nullptr},
    {"ndImpNDeTA", &F29Ventas::ndImpNDeTA, nullptr},
    {"ndImpNDeAM", &F29Ventas::ndImpNDeAM, nullptr},
    {"ndDocNCrCP", &F29Ventas::ndDocNCrCP, nullptr},
    {"ndDocNCrSP", &F29Ventas::ndDocNCrSP, nullptr},
    {"ndDocNCrTA", &F29Ventas::ndDocNCrTA, nullptr},
    {"ndDocNCrAM", &F29Ventas::ndDocNCrAM, nullptr},
    {"ndMonNCrCP", &F29Ventas::ndMonNCrCP, nullptr},
    {"ndMonNCrSP", &F29Ventas::ndMonNCrSP, nullptr},
    {"ndMonNCrTA", &F29Ventas::ndMonNCrTA, nullptr},
    {"ndMonNCrAM", &F29Ventas::ndMonNCrAM, nullptr},
    {"ndImpNCrCP", &F29Ventas::ndImpNCrCP, nullptr},
    {"ndImpNCrSP", &F29Ventas::ndImpNCrSP, nullptr},
    {"ndImpNCrTA", &F29Ventas::ndImpNCrTA, nullptr},
    {"ndImpNCrAM", &F29Ventas::ndImpNCrAM, nullptr},
    {"ndDocNCrCP_NG", &F29Ventas::ndDocNCrCP_NG, nullptr},
    {"ndDocNCrSP_NG", &F29Ventas::ndDocNCrSP_NG, nullptr},
    {"ndDocNCrTA_NG", &F29Ventas::ndDocNCrTA_NG, nullptr},
    {"ndDocNCrAM_NG", &F29Ventas::ndDocNCrAM_NG, nullptr},
    {"ndMonNCrCP_NG", &F29Ventas::ndMonNCrCP_NG, nullptr},
    {"ndMonNCrSP_NG", &F29Ventas::ndMonNCrSP_NG, nullptr},
    {"ndMonNCrTA_NG", &F29Ventas::ndMonNCrTA_NG, nullptr},
    {"ndMonNCrAM_NG", &F29Ventas::ndMonNCrAM_NG, nullptr},
    {"ndImpNCrCP_NG", &F29Ventas::ndImpNCrCP_NG, nullptr},
    {"ndImpNCrSP_NG", &F29Ventas::ndImpNCrSP_NG, nullptr},
    {"ndImpNCrTA_NG", &F29Ventas::ndImpNCrTA_NG, nullptr},
    {"ndImpNCrAM_NG", &F29Ventas::ndImpNCrAM_NG, nullptr},
    {"ndImpFCPCP", &F29Ventas::ndImpFCPCP, nullptr},
    {"ndImpFCPSP", &F29Ventas::ndImpFCPSP, nullptr},
    {"ndImpFCPTA", &F29Ventas::ndImpFCPTA, nullptr},
    {"ndImpFCPAM", &F29Ventas::ndImpFCPAM, nullptr},
    {"ndDocOtrCP", &F29Ventas::ndDocOtrCP, nullptr},
    {"ndDocOtrSP", &F29Ventas::ndDocOtrSP, nullptr},
    {"ndDocOtrTA", &F29Ventas::ndDocOtrTA, nullptr},
    {"ndDocOtrAM", &F29Ventas::ndDocOtrAM, nullptr},
    {"ndMonOtrCP", &F29Ventas::ndMonOtrCP, nullptr},
    {"ndMonOtrSP", &F29Ventas::ndMonOtrSP, nullptr},
    {"ndMonOtrTA", &F29Ventas::ndMonOtrTA, nullptr},
    {"ndMonOtrAM", &F29Ventas::ndMonOtrAM, nullptr},
    {"ndImpOtrCP", &F29Ventas::ndImpOtrCP, nullptr},
    {"ndImpOtrSP", &F29Ventas::ndImpOtrSP, nullptr},
    {"ndImpOtrTA", &F29Ventas::ndImpOtrTA, nullptr},
    {"ndImpOtrAM", &F29Ventas::ndImpOtrAM, nullptr},
    {"ndImpCod522", &F29Ventas::ndImpCod522, nullptr},
    {"ndImpCod526", &F29Ventas::ndImpCod526, nullptr},
    {"ndImpCod113", &F29Ventas::ndImpCod113, nullptr},
    {"ndImpCod577", &F29Ventas::ndImpCod577, nullptr},
    {"ndImpCod32", &F29Ventas::ndImpCod32, nullptr},
    {"ndImpCod150", &F29Ventas::ndImpCod150, nullptr},
    {"ndImpCod146", &F29Ventas::ndImpCod146, nullptr},
    {"ndImpCod752", &F29Ventas::ndImpCod752, nullptr},
    {"ndImpCod545", &F29Ventas::ndImpCod545, nullptr},
    {"ndImpCod546", &F29Ventas::ndImpCod546, nullptr},
    {"ndImpCarne", &F29Ventas::ndImpCarne, nullptr},
    {"ndImpHarina", &F29Ventas::ndImpHarina, nullptr},
    {"ndImpCod126", &F29Ventas::ndImpCod126, nullptr},
    {"ndc752", &F29Ventas::ndImpCod752, nullptr},
    {"ndcCanINMUEBLE", &F29Ventas::ndcCanINMUEBLE, nullptr},
    {"ndcImpINMUEBLE", &F29Ventas::ndcImpINMUEBLE, nullptr},
    {"ndcMonINMUEBLE", &F29Ventas::ndcMonINMUEBLE, nullptr},
};

// Writes a section's keys in one file write; on a refused write shows the writer's message.
bool writeSectionTo(const QString& archivo, const QString& seccion, const Entries& claves)
{
    // The writer answers 0 for a refused write, so any other value is success.
    if (vt::ini::writeKeys(archivo, seccion, claves) != 0)
        return true;
    // Asked only after the refusal, to choose the message: an empty answer means there is no path
    // to write to (76), otherwise the file or path is there but cannot be written (75).
    const bool sinCarpeta = vt::fs::resolveForWrite(vt::fs::nativePath(archivo)).isEmpty();
    // The file is named: the user has to find what stands in its place.
    vt::msg::MsgBox((sinCarpeta ? QStringLiteral("Error 76: No se encontró la ruta de acceso")
                                : QStringLiteral("Error 75: Error de acceso a la ruta o el archivo"))
                        + QStringLiteral(" (") + vt::fs::nativePath(archivo) + QLatin1Char(')'),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
    return false;
}

// The way into the totals file itself for all sections. The fuel note goes straight to
// writeSectionTo instead, as it is not the totals file.
bool writeSection(const QString& carpeta, int16_t mes, int16_t anio, const QString& seccion, const Entries& claves)
{
    const QString archivo = ArchivoTotalesLibros(carpeta, mes, anio);
    // Called before the write, while the file still has its earlier content; the order matters.
    vt::feed::keepTotalsFile(archivo);
    return writeSectionTo(archivo, seccion, claves);
}

// Every value passes through TextoValorTotales, so the note and the keys rebuilt from the database
// row have the same text for the same figure. The comparison in CompletaIniComprasIEPD rests on
// that.
void add(Entries& claves, const char* clave, double valor)
{
    claves.emplace_back(QLatin1String(clave), TextoValorTotales(valor));
}

} // namespace

// Builds the path only; the folder is not created here, and a missing one shows up when a section
// is written.
QString CarpetaTotalesLibros()
{
    // Without a configured root, the parent of the program folder stands in for it.
    const QString raiz = gRutaRaiz.isEmpty() ? vt::folders::programFolder() + QStringLiteral("/..") : gRutaRaiz;
    return raiz + QStringLiteral("/Ruts/") + LimpiaRut(gSesionLibros.sRut.left(10));
}

// Month 3 of 2024 in folder "X" gives X/QV032024.INI, in the platform's own separators. The zero
// padding keeps the name at a fixed width, and the note's name is built on this one, so both
// change together.
QString ArchivoTotalesLibros(const QString& carpeta, int16_t mes, int16_t anio)
{
    const QString nombre = QStringLiteral("QV") + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))
                           + QStringLiteral("%1").arg(anio, 4, 10, QLatin1Char('0')) + QStringLiteral(".INI");
    // Both separators are accepted, so a folder given with a closing slash or backslash does not
    // get a second one.
    const bool conSeparador = carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\'));
    return vt::fs::nativePath(carpeta + (conSeparador ? QString() : QStringLiteral("/")) + nombre);
}

QString TextoValorTotales(double valor)
{
    const double r = Redondear(valor, 0);
    // Below 1e18 the figure fits a 64-bit integer, whose largest value is about 9.2e18, and the
    // cast also turns a negative zero into "0". Casting a larger value could overflow, which is
    // undefined, so it is printed as a double with no decimals and no exponent.
    if (std::fabs(r) < 1e18)
        return QString::number(static_cast<qlonglong>(r));
    return QString::number(r, 'f', 0);
}

// Takes its figures as an argument, unlike purchases and sales, which are read from global
// records.
bool GrabaIniRemuneraciones(const QString& carpeta, int16_t mes, int16_t anio, const TotalesRemF29& totales)
{
    // The period that decides which keys exist is the session's current one, not `mes` and `anio`,
    // which only name the file. The caller has to keep the two in step.
    const QString p = PeriodoActual();
    Entries claves;
    add(claves, "ndMonc48", totales.TotalRetenido);
    add(claves, "ndMonc160", totales.CotizacAdicio);
    add(claves, "ndMonc735", totales.ImpUnicoCredito);
    // Compared as text, which orders correctly because year and month have a fixed width. The
    // limit is included: "201410" writes ndc751, "201409" does not. In an earlier period the key
    // is not given at all, rather than given as 0.
    if (p >= QLatin1String("201410"))
        add(claves, "ndc751", totales.Impto751);
    if (p >= QLatin1String("202109"))
        add(claves, "ndcMonINMUEBLE", totales.Prestamo);
    return writeSection(carpeta, mes, anio, QStringLiteral("Remuneraciones"), claves);
}

// For each code the ndMon key takes the BIL figure and the ndImp key the MRL figure. No key
// depends on the period, so all nine are given each time, zeros included.
bool GrabaIniRetenciones(const QString& carpeta, int16_t mes, int16_t anio, const TotRetF29& totales)
{
    Entries claves;
    add(claves, "ndMonc50", totales.BIL30C50);
    add(claves, "ndImpc50", totales.MRL30C50);
    add(claves, "ndMonc151", totales.BIL32C151);
    add(claves, "ndImpc151", totales.MRL32C151);
    add(claves, "ndMonc153", totales.BIL33C153);
    add(claves, "ndImpc153", totales.MRL33C153);
    add(claves, "ndMonc56", totales.BIL35C56);
    add(claves, "ndImpc56", totales.MRL35C56);
    add(claves, "nd155", totales.Prestamo155);
    return writeSection(carpeta, mes, anio, QStringLiteral("Retenciones"), claves);
}

// Reads gF29Compras, so TotalesComprasF29 has to have filled it for this month first, as writeBook
// does. Besides the file section it also stores up to four codes of the form, and does so before
// the file is written: a refused write comes after those calls.
bool GrabaIniCompras(const QString& carpeta, int16_t mes, int16_t anio)
{
    const F29Compras& f = gF29Compras;
    const QString p = PeriodoActual();
    double numErr = 0;
    // The period limits only the storing of the codes: 761 and 762 from "201507", 765 and 766 from
    // "201601". The keys ndc761 to ndc766 go to the file in every period, since kCompras has no
    // period condition. The codes are rounded here as the file's text is, so both carry the same
    // whole number.
    if (p >= QLatin1String("201507")) {
        GrabarCodigoF29(QStringLiteral("761"), Redondear(f.ndc761, 0), numErr, 0, false);
        GrabarCodigoF29(QStringLiteral("762"), Redondear(f.ndc762, 0), numErr, 0, false);
    }
    if (p >= QLatin1String("201601")) {
        GrabarCodigoF29(QStringLiteral("765"), Redondear(f.ndc765, 0), numErr, 0, false);
        GrabarCodigoF29(QStringLiteral("766"), Redondear(f.ndc766, 0), numErr, 0, false);
    }
    Entries claves;
    claves.reserve(std::size(kCompras));
    // With ndc544 at 0 and ndc544POR at 250 the file gets "0" for ndc544POR. The test is for
    // exactly 0, so a negative base lets its figure through; GrabaIniVentas differs in this.
    for (const auto& k : kCompras)
        add(claves, k.name, k.base && f.*k.base == 0 ? 0 : f.*k.figure);
    return writeSection(carpeta, mes, anio, QStringLiteral("Compras"), claves);
}

namespace {

// Turns the fuel grid into six keys of the "Compras" section, with the same rule as kCompras: a
// credit is 0 when its base is 0. The direct save, the note and the keys rebuilt from the database
// row all come through here, which is what makes them comparable.
Entries clavesIEPD(const vt::f29::GrillaIEPD& grilla)
{
    // Key, grid field, and the field of its base (-1 none): [A] 1 and its credit 5, base 18 and
    // variable 19 with their credit components 20 and 21.
    struct Campo {
        const char* clave;
        // Positions in GrillaIEPD's `v`. `base` is signed so that -1 can mean none.
        int campo, base;
    };
    static constexpr Campo kCampos[] = {{"ndc544", 1, -1},   {"ndc744", 18, -1},    {"ndc745", 19, -1},
                                        {"ndc544POR", 5, 1}, {"ndc744POR", 20, 18}, {"ndc745POR", 21, 19}};
    const auto& v = grilla.v;
    Entries claves;
    // The sign is tested first, so -1 never becomes an index. With v[1] at 0 and v[5] at 300,
    // ndc544POR is written as "0"; with v[1] at 40 it is "300".
    for (const Campo& c : kCampos)
        add(claves, c.clave, c.base >= 0 && v[size_t(c.base)] == 0 ? 0 : v[size_t(c.campo)]);
    return claves;
}

// Names the note that ties the file to a database save, for example QV032024.INI.pen beside
// QV032024.INI. AnotaIniComprasIEPD writes it before the commit, GrabaIniComprasIEPDAnotado passes
// it to the file after the commit, and DescartaIniComprasIEPD drops it when the save does not go
// through. A note still there later means the save was cut short, and CompletaIniComprasIEPD
// settles it.
QString notaIEPD(const QString& carpeta, int16_t mes, int16_t anio)
{
    return ArchivoTotalesLibros(carpeta, mes, anio) + QStringLiteral(".pen");
}

// The keys of the month's fuel row, as the save that wrote it gave them to the file; false when the
// row could not be read (err filled). No row gives no keys.
bool clavesFilaIEPD(int16_t mes, Entries& claves, vt::db::Error& err)
{
    // Emptied first, so neither a failed read nor a month without a row leaves the keys of an
    // earlier call.
    claves.clear();
    // Each column with the grid position it fills. The positions must be those clavesIEPD reads,
    // and the order here is the order of the selected values.
    const std::pair<const char*, int> columnas[] = {{"imp544", 1},     {"imp544A", 5},  {"Base4", 18},
                                                    {"Variable4", 19}, {"BasePOR", 20}, {"VariablePOR", 21}};
    // An aggregate query gives a result even when no row matches, with Max as null; the count is
    // what tells a missing row from one full of zeros.
    QString sql = QStringLiteral("SELECT Count(*)");
    for (const auto& c : columnas)
        sql += QStringLiteral(", Max(") + QLatin1String(c.first) + QLatin1Char(')');
    // The month is the only condition; the year takes no part in the query.
    auto rs = vt::f29::f29Database().openRecordset(sql + QStringLiteral(" FROM IEPD WHERE MES = ?"), {mes}, err);
    if (!err.ok())
        return false;
    // True with no keys: the read worked and there is nothing for the month. The caller treats
    // this differently from false, which leaves the matter undecided.
    if (rs.eof() || rs.value(0).toInt() == 0)
        return true;
    // Going through a grid, rather than straight to keys, applies the same base rule and rounding
    // the save applied. A credit stored beside a zero base then gives "0" on both sides. Positions
    // not read stay 0.
    vt::f29::GrillaIEPD g{};
    for (int i = 0; i < int(std::size(columnas)); ++i) {
        // Value 0 is the count, so column i stands at i + 1. A null column counts as 0.
        const QVariant v = rs.value(i + 1);
        g.v[size_t(columnas[size_t(i)].second)] = v.isNull() ? 0.0 : v.toDouble();
    }
    claves = clavesIEPD(g);
    return true;
}

} // namespace

// Writes straight to the file without a note, so nothing here ties the write to a database commit.
bool GrabaIniComprasIEPD(const QString& carpeta, int16_t mes, int16_t anio, const vt::f29::GrillaIEPD& grilla)
{
    return writeSection(carpeta, mes, anio, QStringLiteral("Compras"), clavesIEPD(grilla));
}

// The step before the commit. False means the user has been told why and no complete note is in
// place, so the caller can still give up the save. The totals file is only examined here, not
// changed.
bool AnotaIniComprasIEPD(const QString& carpeta, int16_t mes, int16_t anio, const vt::f29::GrillaIEPD& grilla)
{
    // The file itself is written after the commit: one that could not be is told before it.
    const QString hallado = vt::fs::findFile(ArchivoTotalesLibros(carpeta, mes, anio));
    // A file that does not exist yet passes, as it can be created later. One that exists must be a
    // plain file and writable; a folder of that name is refused. Whether the directory takes new
    // files is tried by writing the note, which goes into the same one.
    if (!hallado.isEmpty() && !(QFileInfo(hallado).isFile() && QFileInfo(hallado).isWritable())) {
        vt::msg::MsgBox(QStringLiteral("Error 75: Error de acceso a la ruta o el archivo (")
                            + vt::fs::nativePath(hallado) + QLatin1Char(')'),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return false;
    }
    const QString nota = notaIEPD(carpeta, mes, anio);
    vt::fs::removeFile(nota); // a note of an earlier save holds nothing of this one
    // Writes under the note's name but with the same section name, so the note can be read back
    // and handed to the file as it is.
    return writeSectionTo(nota, QStringLiteral("Compras"), clavesIEPD(grilla));
}

// The step after the commit. It needs only the note, not the grid, which is why
// CompletaIniComprasIEPD can also use it in a later session.
bool GrabaIniComprasIEPDAnotado(const QString& carpeta, int16_t mes, int16_t anio)
{
    const QString nota = notaIEPD(carpeta, mes, anio);
    // A missing note, or one without keys, reads as empty: the file is left alone and the result
    // is true. When the file refuses the write, the function returns before the note is removed,
    // so the figures are still there for another try.
    const Entries claves = vt::ini::readSection(nota, QStringLiteral("Compras"));
    // Written first, the file; the note goes after it, so a stop between them writes it again.
    if (!claves.empty() && !writeSection(carpeta, mes, anio, QStringLiteral("Compras"), claves))
        return false;
    vt::fs::removeFile(nota);
    return true;
}

// For a save that did not commit. Removing the note is enough, since the totals file is not
// written while the save is pending.
void DescartaIniComprasIEPD(const QString& carpeta, int16_t mes, int16_t anio)
{
    vt::fs::removeFile(notaIEPD(carpeta, mes, anio));
}

// Settles what interrupted saves of the year left behind by comparing each note with the database.
// Months without a note cost one file lookup and no query. It returns nothing; errors are shown as
// they come up.
void CompletaIniComprasIEPD(const QString& carpeta, int16_t anio)
{
    for (int16_t mes = 1; mes <= 12; ++mes) {
        const QString nota = notaIEPD(carpeta, mes, anio);
        if (vt::fs::findFile(nota).isEmpty())
            continue;
        Entries fila;
        vt::db::Error err;
        if (!clavesFilaIEPD(mes, fila, err)) {
            // Undecided: the note waits for an opening that can read the row.
            vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical);
            // Only this month is put off; the remaining ones are still settled.
            continue;
        }
        // The row holds what the note says: the save's commit was done, and the file gets it.
        // Otherwise the commit was not, and the file is as it was before the save.
        Entries anotadas = vt::ini::readSection(nota, QStringLiteral("Compras"));
        // Both lists are sorted by key and then by value, so the order in which the note is read
        // back does not matter. What is compared is the exact text: "1200" for ndc544 in the note
        // against a row giving "1200" matches, against "900" it does not, and one differing key is
        // enough to drop the note.
        std::sort(anotadas.begin(), anotadas.end());
        std::sort(fila.begin(), fila.end());
        // The empty test is needed because an empty note and a month without a row would compare
        // as equal. Such a note is simply discarded.
        if (!anotadas.empty() && anotadas == fila)
            GrabaIniComprasIEPDAnotado(carpeta, mes, anio);
        else
            DescartaIniComprasIEPD(carpeta, mes, anio);
    }
}

// Reads gF29Ventas, so CalculaVentasF29 has to have run for this month first, as writeBook does.
bool GrabaIniVentas(const QString& carpeta, int16_t mes, int16_t anio)
{
    const F29Ventas& v = gF29Ventas;
    Entries claves;
    claves.reserve(std::size(kVentas));
    // The base must be above 0 here, so a negative one also gives 0: with ndMonFExCP at -500 and
    // ndDocFExCP at 2, the count is written as "0" while the amount is still written as "-500".
    for (const auto& k : kVentas)
        add(claves, k.name, k.base && !(v.*k.base > 0) ? 0 : v.*k.figure);
    return writeSection(carpeta, mes, anio, QStringLiteral("Ventas"), claves);
}

namespace {

// A book's section from its figures, stored only when every read behind them answered.
void writeBook(int16_t libro, const QString& carpeta, int16_t mes, int16_t anio)
{
    // Held besides the one the callers hold. `ready` is asked before any figure is worked out,
    // `sound` again after the calculation, because the calculations report a failed read through
    // this state and not by a return value. Writing without the second test could store partial
    // totals as if they were complete.
    vt::feed::StoredFigures trabajo;
    if (!trabajo.ready())
        return;
    switch (libro) {
    // Books 1 and 2 give their totals in a local record that is handed to the writer, so nothing
    // of them outlives this call.
    case 1: {
        TotalesRemF29 totales;
        TotalesRemuneracionesF29(0, mes, 0, totales);
        if (trabajo.sound())
            GrabaIniRemuneraciones(carpeta, mes, anio, totales);
        break;
    }
    case 2: {
        TotRetF29 totales;
        TotalesRetencionesF29(0, mes, 0, totales);
        if (trabajo.sound())
            GrabaIniRetenciones(carpeta, mes, anio, totales);
        break;
    }
    // Books 3 and 4 leave their figures in gF29Compras and gF29Ventas, where the writers read
    // them. The calculation therefore has to come directly before the write, and the globals keep
    // this month's figures afterwards.
    case 3:
        TotalesComprasF29(0, mes, 0);
        if (trabajo.sound())
            GrabaIniCompras(carpeta, mes, anio);
        break;
    case 4:
        CalculaVentasF29(0, mes, 0);
        if (trabajo.sound())
            GrabaIniVentas(carpeta, mes, anio);
        break;
    // Any other book number writes nothing and shows nothing.
    default: break;
    }
}

} // namespace

// Writes the four sections one after another as one piece of work: the outer `trabajo` spans all
// of them and its `finish` gives the result.
bool GrabaIniLibros(int16_t mes, int16_t anio)
{
    vt::msg::BusyCursor reloj;
    vt::feed::StoredFigures trabajo;
    // Made once and kept to the end of the function, so it spans all four books.
    const vt::feed::DetailsRun detalles(mes);
    const QString carpeta = CarpetaTotalesLibros();
    // The state is tested before each book, so after a failure the remaining ones are neither
    // calculated nor written.
    for (int16_t libro = 1; libro <= 4 && trabajo.sound(); ++libro)
        writeBook(libro, carpeta, mes, anio);
    return trabajo.finish();
}

// The same work for a single book, followed by handing that book over to the form's feed.
bool TraspasaLibroF29(int16_t mes, int16_t anio, int16_t libro)
{
    vt::msg::BusyCursor reloj;
    vt::feed::StoredFigures trabajo;
    // Comes before the state is asked and before any figure is worked out, so the calculations run
    // under this setting.
    vt::feed::feedsOpenMonth(false);
    if (trabajo.ready())
        writeBook(libro, CarpetaTotalesLibros(), mes, anio);
    // Tested again because writeBook may have failed in between: the feed is told of the book only
    // while everything read so far has answered.
    if (trabajo.sound())
        vt::feed::feedLeftBook(libro);
    return trabajo.finish();
}

// Takes the figures from gF29Ventas as they stand, without calculating them, so the sales totals
// must already be there. The withheld part is read anew for the session's month.
void CargaFigurasF29Ventas(FigurasF29Ventas& f)
{
    // Starting from an empty record means that figures not filled below show their defaults and
    // not those of an earlier load.
    f = FigurasF29Ventas();
    // The values go in unrounded and without the base rule of the file, so they can differ from
    // what GrabaIniVentas writes for the same key.
    for (const auto& k : kVentas)
        f.gF29Ventas[QString::fromLatin1(k.name)] = gF29Ventas.*(k.figure);
    f.existenVentasConRetencion = ExistenVentasConRetencion();
    const int16_t mes = gSesionLibros.nMes;
    // Fills one record of notes for a document type, in its parts withheld partially and in full.
    // The net and VAT without withholding are asked for only because the call returns them, and
    // are dropped.
    const auto notas = [mes](int16_t tipo, NotasConRetencion& n) {
        double netoSin = 0, ivaSin = 0;
        int32_t parciales = 0, totales = 0;
        SumaVtaNacRetencion(mes, tipo, n.netoParcial, n.ivaParcial, n.retenidoParcial, n.netoTotal, n.ivaTotal,
                            n.retenidoTotal, netoSin, ivaSin, parciales, totales);
        n.cantidadParcial = static_cast<int16_t>(parciales);
        n.cantidadTotal = static_cast<int16_t>(totales);
    };
    // Without sales with withholding both records stay at their defaults and the two reads are
    // saved. Type 1 is the debit note and 2 the credit note, as in the sales counts.
    if (f.existenVentasConRetencion) {
        notas(1, f.notasDebito);
        notas(2, f.notasCredito);
    }
    double cuenta = 0;
    // Read whether or not the flag above is set. The count it returns is not passed on.
    SumaVtaNacRetParcial(mes, 5, f.parcialNeto, f.parcialIva, f.parcialRetenido, cuenta, 0);
}

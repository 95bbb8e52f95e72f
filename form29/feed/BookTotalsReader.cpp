// The reader of the period's book-totals file: fills the numbered slots of gValoresIni
// (session/FeedState.h) that the Form 29 feed, the page windows and the code dialogs read by number.

#include "form29/feed/BookTotalsReader.h"

#include "common/Conversions.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "session/FeedState.h"
#include "session/Period.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <array>

namespace {

using vt::feed::BookTotalSlot;

// Slots 85 to 96, 134, 217 to 224, 244 and 300 have no key and stay "0". The Remuneraciones key
// ndcMonINMUEBLE (written from 202109) has no reader and so no slot.
constexpr BookTotalSlot kSlots[] = {
    {1, "Ventas", "ndDocExpCP", ""},
    {2, "Ventas", "ndDocExpSP", ""},
    {3, "Ventas", "ndDocExpTA", ""},
    {4, "Ventas", "ndDocExpAM", ""},
    {5, "Ventas", "ndMonExpCP", ""},
    {6, "Ventas", "ndMonExpSP", ""},
    {7, "Ventas", "ndMonExpTA", ""},
    {8, "Ventas", "ndMonExpAM", ""},
    {9, "Ventas", "ndDocBExCP", ""},
    {10, "Ventas", "ndDocBExSP", ""},
    {11, "Ventas", "ndDocBExTA", ""},
    {12, "Ventas", "ndDocBExAM", ""},
    {13, "Ventas", "ndMonBExCP", ""},
    {14, "Ventas", "ndMonBExSP", ""},
    {15, "Ventas", "ndMonBExTA", ""},
    {16, "Ventas", "ndMonBExAM", ""},
    {17, "Ventas", "ndDocFExCP", ""},
    {18, "Ventas", "ndDocFExSP", ""},
    {19, "Ventas", "ndDocFExTA", ""},
    {20, "Ventas", "ndDocFExAM", ""},
    {21, "Ventas", "ndMonFExCP", ""},
    {22, "Ventas", "ndMonFExSP", ""},
    {23, "Ventas", "ndMonFExTA", ""},
    {24, "Ventas", "ndMonFExAM", ""},
    {25, "Ventas", "ndDocFCTCP", ""},
    {26, "Ventas", "ndDocFCTSP", ""},
    {27, "Ventas", "ndDocFCTTA", ""},
    {28, "Ventas", "ndDocFCTAM", ""},
    {29, "Ventas", "ndMonFCTCP", ""},
    {30, "Ventas", "ndMonFCTSP", ""},
    {31, "Ventas", "ndMonFCTTA", ""},
    {32, "Ventas", "ndMonFCTAM", ""},
    {33, "Ventas", "ndRetFCTCP", ""},
    {34, "Ventas", "ndRetFCTSP", ""},
    {35, "Ventas", "ndRetFCTTA", ""},
    {36, "Ventas", "ndRetFCTAM", ""},
    {37, "Ventas", "ndDocFacCP", ""},
    {38, "Ventas", "ndDocFacSP", ""},
    {39, "Ventas", "ndDocFacTA", ""},
    {40, "Ventas", "ndDocFacAM", ""},
    {41, "Ventas", "ndMonFacCP", ""},
    {42, "Ventas", "ndMonFacSP", ""},
    {43, "Ventas", "ndMonFacTA", ""},
    {44, "Ventas", "ndMonFacAM", ""},
    {45, "Ventas", "ndImpFacCP", ""},
    {46, "Ventas", "ndImpFacSP", ""},
    {47, "Ventas", "ndImpFacTA", ""},
    {48, "Ventas", "ndImpFacAM", ""},
    {49, "Ventas", "ndDocBolCP", ""},
    {50, "Ventas", "ndDocBolSP", ""},
    {51, "Ventas", "ndDocBolTA", ""},
    {52, "Ventas", "ndDocBolAM", ""},
    {53, "Ventas", "ndMonBolCP", ""},
    {54, "Ventas", "ndMonBolSP", ""},
    {55, "Ventas", "ndMonBolTA", ""},
    {56, "Ventas", "ndMonBolAM", ""},
    {57, "Ventas", "ndImpBolCP", ""},
    {58, "Ventas", "ndImpBolSP", ""},
    {59, "Ventas", "ndImpBolTA", ""},
    {60, "Ventas", "ndImpBolAM", ""},
    {61, "Ventas", "ndDocNDeCP", ""},
    {62, "Ventas", "ndDocNDeSP", ""},
    {63, "Ventas", "ndDocNDeTA", ""},
    {64, "Ventas", "ndDocNDeAM", ""},
    {65, "Ventas", "ndMonNDeCP", ""},
    {66, "Ventas", "ndMonNDeSP", ""},
    {67, "Ventas", "ndMonNDeTA", ""},
    {68, "Ventas", "ndMonNDeAM", ""},
    {69, "Ventas", "ndImpNDeCP", ""},
    {70, "Ventas", "ndImpNDeSP", ""},
    {71, "Ventas", "ndImpNDeTA", ""},
    {72, "Ventas", "ndImpNDeAM", ""},
    {73, "Ventas", "ndDocNCrCP", ""},
    {74, "Ventas", "ndDocNCrSP", ""},
    {75, "Ventas", "ndDocNCrTA", ""},
    {76, "Ventas", "ndDocNCrAM", ""},
    {77, "Ventas", "ndMonNCrCP", ""},
    {78, "Ventas", "ndMonNCrSP", ""},
    {79, "Ventas", "ndMonNCrTA", ""},
    {80, "Ventas", "ndMonNCrAM", ""},
    {81, "Ventas", "ndImpNCrCP", ""},
    {82, "Ventas", "ndImpNCrSP", ""},
    {83, "Ventas", "ndImpNCrTA", ""},
    {84, "Ventas", "ndImpNCrAM", ""},
    {97, "Ventas", "ndDocFCPCP", ""},
    {98, "Ventas", "ndDocFCPSP", ""},
    {99, "Ventas", "ndDocFCPTA", ""},
    {100, "Ventas", "ndDocFCPAM", ""},
    {101, "Ventas", "ndMonFCPCP", ""},
    {102, "Ventas", "ndMonFCPSP", ""},
    {103, "Ventas", "ndMonFCPTA", ""},
    {104, "Ventas", "ndMonFCPAM", ""},
    {105, "Ventas", "ndRetFCPCP", ""},
    {106, "Ventas", "ndRetFCPSP", ""},
    {107, "Ventas", "ndRetFCPTA", ""},
    {108, "Ventas", "ndRetFCPAM", ""},
    {109, "Ventas", "ndImpFCPCP", ""},
    {110, "Ventas", "ndImpFCPSP", ""},
    {111, "Ventas", "ndImpFCPTA", ""},
    {112, "Ventas", "ndImpFCPAM", ""},
    {113, "Ventas", "ndDocOtrCP", ""},
    {114, "Ventas", "ndDocOtrSP", ""},
    {115, "Ventas", "ndDocOtrTA", ""},
    {116, "Ventas", "ndDocOtrAM", ""},
    {117, "Ventas", "ndMonOtrCP", ""},
    {118, "Ventas", "ndMonOtrSP", ""},
    {119, "Ventas", "ndMonOtrTA", ""},
    {120, "Ventas", "ndMonOtrAM", ""},
    {121, "Ventas", "ndImpOtrCP", ""},
    {122, "Ventas", "ndImpOtrSP", ""},
    {123, "Ventas", "ndImpOtrTA", ""},
    {124, "Ventas", "ndImpOtrAM", ""},
    {125, "Ventas", "ndImpCod522", ""},
    {126, "Ventas", "ndImpCod526", ""},
    {127, "Ventas", "ndImpCod113", ""},
    {128, "Ventas", "ndImpCod577", ""},
    {129, "Ventas", "ndImpCod32", ""},
    {130, "Ventas", "ndImpCod150", ""},
    {131, "Ventas", "ndImpCod146", ""},
    {132, "Ventas", "ndImpCod545", ""},
    {133, "Ventas", "ndImpCod546", ""},
    {135, "Ventas", "ndImpCarne", ""},
    {136, "Ventas", "ndImpHarina", ""},
    {137, "Ventas", "ndImpCod126", ""},
    {138, "Compras", "ndDocElec", ""},
    {139, "Compras", "ndMonElec", ""},
    {140, "Compras", "ndc511", ""},
    {141, "Compras", "ndc514", ""},
    {142, "Compras", "ndc564", ""},
    {143, "Compras", "ndc521", ""},
    {144, "Compras", "ndc566", ""},
    {145, "Compras", "ndc560", ""},
    {146, "Compras", "ndc584", ""},
    {147, "Compras", "ndc562", ""},
    {148, "Compras", "ndFac_Cant", ""},
    {149, "Compras", "ndFac_Base", ""},
    {150, "Compras", "ndFac_Impto", ""},
    {151, "Compras", "ndFco_Cant", ""},
    {152, "Compras", "ndFco_Base", ""},
    {153, "Compras", "ndFco_Impto", ""},
    {154, "Compras", "ImptoRetTot", ""},
    {155, "Compras", "ImptoRetPar", ""},
    {156, "Compras", "ImptoNoRet", ""},
    {157, "Compras", "ndFaa_Cant", ""},
    {158, "Compras", "ndFaa_Base", ""},
    {159, "Compras", "ndFaa_Impto", ""},
    {160, "Compras", "ndNCr_Cant", ""},
    {161, "Compras", "ndNCr_Base", ""},
    {162, "Compras", "ndNCr_Impto", ""},
    {163, "Compras", "ndNDe_Cant", ""},
    {164, "Compras", "ndNDe_Base", ""},
    {165, "Compras", "ndNDe_Impto", ""},
    {166, "Compras", "ndFig_Cant", ""},
    {167, "Compras", "ndFig_Base", ""},
    {168, "Compras", "ndFig_Impto", ""},
    {169, "Compras", "ndFia_Cant", ""},
    {170, "Compras", "ndFia_Base", ""},
    {171, "Compras", "ndFia_Impto", ""},
    {172, "Compras", "ndc127", ""},
    {173, "Compras", "ndc544", ""},
    {174, "Compras", "ndc28", ""},
    {175, "Compras", "ndc575", ""},
    {176, "Compras", "ndc576", ""},
    {177, "Compras", "ndc574", ""},
    {178, "Compras", "ndc33", ""},
    {179, "Compras", "ndc580", ""},
    {180, "Compras", "ndc149", ""},
    {181, "Compras", "ndc582", ""},
    {182, "Compras", "ndc85", ""},
    {183, "Compras", "ndc551", ""},
    {184, "Compras", "ndc559", ""},
    {185, "Compras", "ndImpCarne", ""},
    {186, "Compras", "ndImpHarina", ""},
    {187, "Compras", "ndc39", ""},
    {188, "Compras", "ndc554", ""},
    {189, "Retenciones", "ndMonc50", ""},
    {190, "Retenciones", "ndImpc50", ""},
    {191, "Retenciones", "ndMonc151", ""},
    {192, "Retenciones", "ndImpc151", ""},
    {193, "Retenciones", "ndMonc153", ""},
    {194, "Retenciones", "ndImpc153", ""},
    {195, "Retenciones", "ndMonc56", ""},
    {196, "Retenciones", "ndImpc56", ""},
    {197, "Remuneraciones", "ndMonc48", ""},
    {198, "Remuneraciones", "ndMonc160", ""},
    {199, "Compras", "ndNCFC_Cant", ""},
    {200, "Compras", "ndNCFC_Base", ""},
    {201, "Compras", "ndNCFC_Impto", ""},
    {202, "Compras", "ndNCFC_RetTot", ""},
    {203, "Compras", "ndNCFC_RetPar", ""},
    {204, "Compras", "ndNCFC_NoRet", ""},
    {205, "Compras", "DocTotAfe", ""},
    {206, "Compras", "MonTotAfe", ""},
    {207, "Compras", "ImptoTotAfe", ""},
    {208, "Compras", "RetTotAfe", ""},
    {209, "Compras", "RetParTotAfe", ""},
    {210, "Compras", "NoRetTotAfe", ""},
    {211, "Compras", "ndNDFC_Cant", ""},
    {212, "Compras", "ndNDFC_Base", ""},
    {213, "Compras", "ndNDFC_Impto", ""},
    {214, "Compras", "ndNDFC_RetTot", ""},
    {215, "Compras", "ndNDFC_RetPar", ""},
    {216, "Compras", "ndNDFC_NoRet", ""},
    {225, "Ventas", "ndDocFExCP_NG", ""},
    {226, "Ventas", "ndDocFExSP_NG", ""},
    {227, "Ventas", "ndDocFExTA_NG", ""},
    {228, "Ventas", "ndDocFExAM_NG", ""},
    {229, "Ventas", "ndMonFExCP_NG", ""},
    {230, "Ventas", "ndMonFExSP_NG", ""},
    {231, "Ventas", "ndMonFExTA_NG", ""},
    {232, "Ventas", "ndMonFExAM_NG", ""},
    {233, "Ventas", "ndDocFacCP_NG", ""},
    {234, "Ventas", "ndDocFacSP_NG", ""},
    {235, "Ventas", "ndDocFacTA_NG", ""},
    {236, "Ventas", "ndDocFacAM_NG", ""},
    {237, "Ventas", "ndMonFacCP_NG", ""},
    {238, "Ventas", "ndMonFacSP_NG", ""},
    {239, "Ventas", "ndMonFacTA_NG", ""},
    {240, "Ventas", "ndMonFacAM_NG", ""},
    {241, "Ventas", "ndImpFacCP_NG", ""},
    {242, "Ventas", "ndImpFacSP_NG", ""},
    {243, "Ventas", "ndImpFacTA_NG", ""},
    {245, "Ventas", "ndImpFacAM_NG", ""},
    {246, "Compras", "ndc712", ""},
    {247, "Ventas", "ndDocRMCCP", ""},
    {248, "Ventas", "ndDocRMCSP", ""},
    {249, "Ventas", "ndDocRMCTA", ""},
    {250, "Ventas", "ndDocRMCAM", ""},
    {251, "Ventas", "ndMonRMCCP", ""},
    {252, "Ventas", "ndMonRMCSP", ""},
    {253, "Ventas", "ndMonRMCTA", ""},
    {254, "Ventas", "ndMonRMCAM", ""},
    {255, "Ventas", "ndDocNCrCP_NG", ""},
    {256, "Ventas", "ndDocNCrSP_NG", ""},
    {257, "Ventas", "ndDocNCrTA_NG", ""},
    {258, "Ventas", "ndDocNCrAM_NG", ""},
    {259, "Ventas", "ndMonNCrCP_NG", ""},
    {260, "Ventas", "ndMonNCrSP_NG", ""},
    {261, "Ventas", "ndMonNCrTA_NG", ""},
    {262, "Ventas", "ndMonNCrAM_NG", ""},
    {263, "Ventas", "ndImpNCrCP_NG", ""},
    {264, "Ventas", "ndImpNCrSP_NG", ""},
    {265, "Ventas", "ndImpNCrTA_NG", ""},
    {266, "Ventas", "ndImpNCrAM_NG", ""},
    {267, "Compras", "ndc742", ""},
    {268, "Compras", "ndc743", ""},
    {269, "Compras", "ndc744", ""},
    {270, "Compras", "ndc745", ""},
    {271, "Compras", "ndc544POR", ""},
    {272, "Compras", "ndc744POR", ""},
    {273, "Compras", "ndc745POR", ""},
    {274, "Compras", "ndc730", ""},
    {275, "Compras", "ndc729", ""},
    {276, "Remuneraciones", "ndMonc735", ""},
    {277, "Compras", "ndc753", ""},
    {278, "Compras", "ndc754", ""},
    {279, "Ventas", "ndImpCod752", ""},
    {280, "Remuneraciones", "ndc751", "201410"},
    {281, "Ventas", "ndDocVcpmeCP", "201503"},
    {282, "Ventas", "ndDocVcpmeSP", "201503"},
    {283, "Ventas", "ndDocVcpmeTA", "201503"},
    {284, "Ventas", "ndDocVcpmeAM", "201503"},
    {285, "Ventas", "ndMonVcpmeCP", "201503"},
    {286, "Ventas", "ndMonVcpmeSP", "201503"},
    {287, "Ventas", "ndMonVcpmeTA", "201503"},
    {288, "Ventas", "ndMonVcpmeAM", "201503"},
    {289, "Ventas", "ndImpVcpmeCP", "201503"},
    {290, "Ventas", "ndImpVcpmeSP", "201503"},
    {291, "Ventas", "ndImpVcpmeTA", "201503"},
    {292, "Ventas", "ndImpVcpmeAM", "201503"},
    {293, "Compras", "ndc761", ""},
    {294, "Compras", "ndc762", ""},
    {295, "Compras", "ndc765", "201601"},
    {296, "Compras", "ndc766", "201601"},
    {297, "Ventas", "ndcCanINMUEBLE", "201601"},
    {298, "Ventas", "ndcMonINMUEBLE", "201601"},
    {299, "Ventas", "ndcImpINMUEBLE", "201601"},
    {301, "Retenciones", "nd155", ""},
};

// Upper limit on the characters kept of a value read from the file. A longer text is cut, not
// refused: of a 60-character value the slot gets the first 49, so a number that long would lose
// its last digits.
constexpr int kValueChars = 49;

// The keys of one section, first occurrence winning, by lower-case key.
QHash<QString, QString> readSectionKeys(const QString& file, const QString& section)
{
    // Lower-casing here and in the lookup of LeeIniTotalesLibros makes key matching ignore case,
    // as Windows INI files do. Both sides must change together: a key lowered on one side only
    // would no longer be found, and its slot would silently stay "0".
    QHash<QString, QString> keys;
    for (const auto& [key, value] : vt::ini::readSection(file, section)) {
        const QString k = key.trimmed().toLower();
        // A repeated key must not overwrite the earlier one. With ndc28=100 followed by NDC28=250,
        // both become "ndc28" and 100 is kept; a plain insert would replace it with 250.
        if (!keys.contains(k))
            keys.insert(k, value);
    }
    // A section that yields no pairs gives an empty hash, which the caller handles like a section
    // whose keys are all absent.
    return keys;
}

} // namespace

// Puts the shared slots back to the state of no file loaded. LeeIniTotalesLibros starts with it,
// and bookTotal called after it gives zero for every figure until a new load.
void vt::feed::forgetBookTotals()
{
    // The slots hold text, so the neutral value is the digit "0" and not an empty string. This
    // also covers the numbers that have no line in kSlots, which nothing in this reader fills
    // afterwards.
    for (QString& valor : gValoresIni)
        valor = QStringLiteral("0");
    // Cleared together with the slots, so that figures which are zero because nothing was loaded
    // can be told from zeros that come from a file.
    gValoresIniCargados = false;
}

// Loads the file of the working month and year into gValoresIni, replacing whatever an earlier
// period left there. It returns nothing: the outcome is in gValoresIniCargados, which stays false
// when the file is missing or cannot be opened. The working month, the working year and the books
// session must be set before the call, because the path and the period checks depend on them.
void LeeIniTotalesLibros()
{
    // Must come before the early returns below. Otherwise a period without a file would keep
    // showing the figures of the period loaded before it.
    vt::feed::forgetBookTotals();

    // For month 7 of 2015 the file name is QV072015.INI. The path is resolved once, and the
    // existence check, the trial opening and the section reads all use this same text, so they
    // refer to the same file.
    const QString archivo =
        vt::ini::resolvePath(ArchivoTotalesLibros(CarpetaTotalesLibros(), gMesTrabajo, gAnoTrabajo));
    // A missing file is a normal case, a month whose books have not been totalled yet, and is
    // passed over without a message. Only a file that exists but cannot be opened is reported to
    // the user.
    const QFileInfo info(archivo);
    // A folder of that name is no book-totals file.
    if (!info.exists() || !info.isFile())
        return;
    QFile prueba(archivo);
    // Opened only to find out whether it can be read. No content is taken through this handle; the
    // sections are read later by path.
    if (!prueba.open(QIODevice::ReadOnly)) {
        vt::msg::MsgBox(QStringLiteral("No se pudo leer el archivo de totales de los libros ") + archivo
                            + QStringLiteral(". El Formulario 29 no se actualiza desde los libros."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        // Leaves with every slot at "0" and the loaded flag still false, which agrees with the
        // message that the form is not updated from the books.
        return;
    }
    prueba.close();
    // The flag means that the file exists and could be opened, not that it holds any given key. A
    // file with no known sections still sets it, with all slots at "0".
    gValoresIniCargados = true;

    const QString periodo = PeriodoActual();
    // Keeps the keys of each section already read, by section name. The table names four sections
    // in several hundred lines, so the file is read once for each section used and not once for
    // each slot.
    QHash<QString, QHash<QString, QString>> secciones;
    for (const BookTotalSlot& s : kSlots) {
        const QString from = QLatin1String(s.fromPeriod);
        // Keys with a starting period are ignored in earlier months even if the file has them: in
        // 201502 slots 281 to 292, which start at 201503, stay "0", and in 201503 they are read.
        // The comparison is of text, so it follows the calendar only while both sides are six
        // digits with the year first. An empty starting period means the key is read in every
        // period.
        if (!from.isEmpty() && periodo < from)
            continue;
        const QString seccion = QLatin1String(s.section);
        auto it = secciones.find(seccion);
        // Reads the section the first time one of its slots comes up. An empty result is stored
        // too, so a section absent from the file is not looked for again on each of its lines.
        if (it == secciones.end())
            it = secciones.insert(seccion, readSectionKeys(archivo, seccion));
        // The table spells keys in mixed case, while the hash holds them lowered: "ndFac_Cant" is
        // looked up as "ndfac_cant".
        const auto valor = it->constFind(QString::fromLatin1(s.key).toLower());
        // An absent key leaves the "0" set at the start. A key that is present replaces it with
        // its text as read, even when that text is empty, with no check here that it is a number.
        if (valor != it->constEnd())
            gValoresIni[s.slot] = valor->left(kValueChars);
    }
}

// Gives a figure by section and key name, so that callers need not know slot numbers. It reads the
// slots and not the file: the answer is that of the last load, including its starting-period rule,
// and a change made to the file since then is not seen until LeeIniTotalesLibros runs again.
double vt::feed::bookTotal(const char* section, const char* key)
{
    // Built on the first call and kept, which is sound because kSlots is constant. The section is
    // part of the name because keys repeat between sections: "Ventas/ndImpCarne" is slot 135 and
    // "Compras/ndImpCarne" is slot 185. Unlike the file lookup, this one distinguishes case, so
    // names must be written exactly as in the table.
    static const QHash<QString, int> bySlotKey = [] {
        QHash<QString, int> h;
        for (const BookTotalSlot& s : kSlots)
            h.insert(QLatin1String(s.section) + QLatin1Char('/') + QLatin1String(s.key), s.slot);
        return h;
    }();
    // Slot numbers in the table start at 1, which leaves 0 free to mean that the pair is not in
    // it.
    const int slot = bySlotKey.value(QLatin1String(section) + QLatin1Char('/') + QLatin1String(key), 0);
    // A pair the table lacks gives 0.0 with no message, the same answer as a real zero, so a
    // misspelt key shows up only as a missing amount. For "Compras" and "ndc544" the slot is 173,
    // and its text is converted to a number on each call.
    return slot == 0 ? 0.0 : TextoAReal(gValoresIni[slot]);
}

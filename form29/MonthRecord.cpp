// The month record of Form 29: the ordered list of the 228 columns of a blank month record, the blank
// record itself, the Null clean-up run before a recalculation, and the current amount of a line handed to
// its detail dialog.

#include "form29/MonthRecord.h"

#include "admin/EconomicParameters.h"
#include "admin/TaxValues.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/Form29Steps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "session/Period.h"

#include <type_traits>

static_assert(std::remove_reference_t<decltype(gNombresCamposF29)>::last == vt::f29::kF29FieldCount);

namespace {

const char* const kNombres[vt::f29::kF29FieldCount] = {
    "ndc585",
    "ndc20",
    "ndc586",
    "ndc142",
    "ndc731",
    "ndc732",
    "ndc714",
    "ndc715",
    "ndc515",
    "ndc515",
    "ndc587",
    "ndc720",
    "ndc503",
    "ndc502",
    "ndc716",
    "ndc717",
    "ndc110",
    "ndc111",
    "ndc512",
    "ndc513",
    "ndc509",
    "ndc510",
    "ndc708",
    "ndc709",
    "ndc733",
    "ndc734",
    "ndc516",
    "ndc517",
    "ndc500",
    "ndc501",
    "ndc154",
    "ndc518",
    "ndc713",
    "ndc538",
    "ndc511",
    "ndc514",
    "ndc564",
    "ndc521",
    "ndc566",
    "ndc560",
    "ndc584",
    "ndc562",
    "ndc519",
    "ndc520",
    "ndc524",
    "ndc525",
    "ndc527",
    "ndc528",
    "ndc531",
    "ndc532",
    "ndc534",
    "ndc535",
    "ndc536",
    "ndc553",
    "ndc504",
    "ndc593",
    "ndc594",
    "ndc592",
    "ndc539",
    "ndc718",
    "ndc164",
    "ndc127A",
    "ndc544A",
    "ndc729",
    "ndc730",
    "ndc523",
    "ndc712",
    "ndc537",
    "ndc77",
    "ndc89",
    "ndc50",
    "ndc735",
    "ndc48",
    "ndc151",
    "ndc153",
    "ndc54",
    "ndc56",
    "ndc588",
    "ndc589",
    "ndc30",
    "ndc563",
    "ndc115",
    "ndc68",
    "ndc62",
    "ndc565",
    "ndc120",
    "TASAMIN",
    "ndc122",
    "ndc123",
    "ndc700",
    "ndc701",
    "ndc702",
    "ndc711",
    "ndc703",
    "ndc66",
    "ndc721",
    "ndc722",
    "ndc724",
    "ndc723",
    "ndc152",
    "ndc70",
    "ndc595",
    "ndc91",
    "ndc92",
    "ndc93",
    "ndc94",
    "ndc529",
    "ndc530",
    "ndc409",
    "ndc522",
    "ndc526",
    "ndc113",
    "ndc28",
    "ndc548",
    "ndc540",
    "ndc541",
    "ndc549",
    "ndc550",
    "ndc577",
    "ndc32",
    "ndc150",
    "ndc146",
    "ndc545",
    "ndc546",
    "ndc710",
    "ndc602",
    "ndc575",
    "ndc576",
    "ndc574",
    "ndc33",
    "ndc580",
    "ndc149",
    "ndc582",
    "ndc85",
    "ndc551",
    "ndc559",
    "ndc508",
    "ndc533",
    "ndc552",
    "ndc603",
    "ndc507",
    "ndc506",
    "ndc556",
    "ndc557",
    "ndc558",
    "ndc543",
    "ndc573",
    "ndc598",
    "ndc39",
    "ndc554",
    "ndc736",
    "ndc597",
    "ndc555",
    "ndc725",
    "ndc737",
    "ndc727",
    "ndc596",
    "ndc704",
    "ndc705",
    "ndc706",
    "ndc160",
    "ndc161",
    "ndc570",
    "ndc126",
    "ndc128",
    "ndc571",
    "ndc572",
    "ndc568",
    "ndc590",
    "ndc547",
    "ndc728",
    "ndc707",
    "ndc73",
    "ndc130",
    "ndc591",
    "TasaMin",
    "TotRetiros",
    "FacMon",
    "BolMon",
    "TotVta",
    "TOTFOB",
    "UTOTFOB",
    "MONDEV",
    "REMACU",
    "MCREFIS",
    "DevSolUTM",
    "AJUSTE1",
    "AJUSTE2",
    "AJUSTE3",
    "AJUSTE4",
    "TASAIVA",
    "COMHAR",
    "TIPPER",
    "PORCENTAJE",
    "CODSII",
    "ESTADO",
    "ZONA",
    "FOLIO1",
    "FOLIO2",
    "DETALLE1",
    "DETALLE2",
    "DETALLE3",
    "DETALLE4",
    "DetTotc50",
    "DetTotc48",
    "DetTotc151",
    "DetTotc153",
    "DetTotc54",
    "DetTotc56",
    "DetTotc588",
    "DetTotc589",
    "DetTotc152",
    "DetTotc66",
    "COMCAR",
    "DetTotc68",
    "DetTotc122",
    "UtmAct_gmesdeclaraMASuno",
    "UtmAnt_gmesdeclara",
    "ndc504Tr",
    "ndc540Tr",
    "ndc508Tr",
    "ndc557Tr",
    "ndc161Tr",
    "ndc128Tr",
    "ndc568Tr",
    "ndc705Tr",
    "VTAHAR",
    "VTACAR",
};

QString ultimoError;

// Amounts beyond the list that the recalculation adds up: 0 in a new month too.
constexpr const char* kSumadosFueraDeLista[] = {"ndc127", "ndc544", "ndc742", "ndc743", "ndc744", "ndc745",
                                                "ndc738", "ndc739", "ndc740", "ndc741", "A20326", "A20351"};

} // namespace

namespace vt::f29 {
QString lastRecordError() { return ultimoError; }
} // namespace vt::f29

void CargaNombresCamposF29()
{
    for (int i = 1; i <= vt::f29::kF29FieldCount; ++i)
        gNombresCamposF29[i] = QString::fromLatin1(kNombres[i - 1]);
}

namespace vt::f29 {

void layBlankMonthRecord(vt::db::Recordset& rs, int mes)
{
    if (gNombresCamposF29[1].isEmpty())
        CargaNombresCamposF29();
    for (int i = 1; i <= kF29FieldCount; ++i)
        rs.setValue(gNombresCamposF29[i], isF29TextField(i) ? QVariant(QStringLiteral(" ")) : QVariant(0.0));
    for (const char* campo : kSumadosFueraDeLista)
        if (rs.hasField(QString::fromLatin1(campo)))
            rs.setValue(QString::fromLatin1(campo), 0.0);
    const int m = mes >= 0 && mes <= 13 ? mes : 0;
    rs.setValue(QStringLiteral("UtmAnt_gmesdeclara"), gUtmMes[m]);
    // The working month's filing UTM is the period's; another month's is the one after it. December
    // laid by November's close takes January's as its own opening loads it, not the 0 that the load
    // of the last year's November leaves for a January it does not read.
    double siguiente = m + 1 <= 13 ? gUtmMes[m + 1] : 0.0;
    if (m == 12 && siguiente == 0)
        siguiente = UTMMesSiguiente(gAnoTrabajo, 12);
    rs.setValue(QStringLiteral("UtmAct_gmesdeclaraMASuno"), mes == gMesTrabajo ? gUtmMesSiguiente : siguiente);
    rs.setValue(QStringLiteral("TotRetiros"), -1.0);
    rs.setValue(QStringLiteral("ESTADO"), QStringLiteral("0"));
}

} // namespace vt::f29

bool AgregaRegistroF29Mes()
{
    ultimoError.clear();
    if (!gRsF29.addNew()) {
        ultimoError = gRsF29.lastError().text;
        vt::f29::noteLayoutFailure(gRsF29.lastError());
        return false;
    }
    vt::f29::layBlankMonthRecord(gRsF29, gMesTrabajo);
    if (!gRsF29.update()) {
        ultimoError = gRsF29.lastError().text;
        // A month without its row is no month to show: the opening is refused and the next one adds it.
        vt::f29::noteLayoutFailure(gRsF29.lastError());
        gRsF29.cancelUpdate();
        return false;
    }
    return true;
}

int16_t NulosACeroF29Mes()
{
    vt::db::Error err;
    return vt::f29::nullsToZero(err) ? 0 : -1;
}

bool vt::f29::nullsToZero(vt::db::Error& err)
{
    auto rs = f29Database().openEditable(QStringLiteral("SELECT * FROM F29_") + workingMonthTwoDigits(), err);
    if (!err.ok())
        return false;
    if (!rs.eof()) {
        rs.moveFirst();
        rs.edit();
        auto siNulo = [&rs](const QString& nombre, double valor) {
            if (rs.hasField(nombre) && rs.value(nombre).isNull())
                rs.setValue(nombre, valor);
        };
        for (const char* campo : {"AJPOSndc127", "AJNEGndc127", "ndc127A", "ndc544A", "IngUsrMin", "TM_ING", "TM_SUG"})
            siNulo(QString::fromLatin1(campo), 0);
        // Every figure of the blank record too, at its blank value: a row an earlier release wrote
        // half empty (the next month's row of a month close) is read as the blank record it stands for.
        if (gNombresCamposF29[1].isEmpty())
            CargaNombresCamposF29();
        for (int i = 1; i <= kF29FieldCount; ++i)
            if (!isF29TextField(i))
                siNulo(gNombresCamposF29[i], gNombresCamposF29[i] == QLatin1String("TotRetiros") ? -1.0 : 0.0);
        for (const char* campo : kSumadosFueraDeLista)
            siNulo(QString::fromLatin1(campo), 0);
        if (!rs.update()) {
            err = rs.lastError();
            rs.cancelUpdate();
            return false;
        }
    }
    rs.close();
    // The shared month record reads the row again so that it sees the zeros. A row that could not
    // be read (another program holds the file) leaves it as it was: closed, every later use of the
    // month would fail until the month is opened again.
    if (gRsF29.isOpen() && !gRsF29.editPending()) {
        const int fila = gRsF29.currentRow();
        auto releido = f29Database().openEditable(QStringLiteral("SELECT * FROM F29_") + workingMonthTwoDigits(), err);
        if (!err.ok())
            return false;
        gRsF29 = std::move(releido);
        if (fila > 0)
            gRsF29.moveTo(fila);
    }
    return true;
}

void TomaMontoActual(const QString& columna)
{
    gRsF29.moveFirst();
    const QVariant v = gRsF29.value(columna);
    if (!v.isNull() && v.toDouble() >= 0)
        gMontoLineaF29 = vt::locale::formatAmount(v.toDouble()) + QStringLiteral(" ");
    else
        gMontoLineaF29 = QStringLiteral("0 ");
}

void TomaMontoActualCodigo(const QString& codigo)
{
    double numErr = 0;
    auto rs = TraerCodigosF29(QStringLiteral("'") + codigo + QStringLiteral("'"), numErr);
    if (!rs.isOpen() || rs.eof()) {
        gMontoLineaF29 = QStringLiteral("0 ");
        return;
    }
    const QVariant v = rs.value(QStringLiteral("f29Valor"));
    if (v.isNull())
        gMontoLineaF29 = QStringLiteral(" ");
    else
        gMontoLineaF29 =
            vt::locale::generalNumberText(v.toDouble(), vt::locale::decimalSymbol(), true) + QStringLiteral(" ");
}

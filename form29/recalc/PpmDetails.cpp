// The rules and stores behind the PPM dialogs: the sales affected to PPM line by line in each of its
// versions (and the read-only summary), the PPM rate entry with its caps, minimum, rounding, adjustment
// marks and save, the net PPM shown, the special regime's withdrawals, the minimum rate of codes 542 and
// 702 and the solidarity-loan code 156.

#include "form29/recalc/PpmDetails.h"

#include "admin/TaxValues.h"
#include "books/sales/WithheldSales.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/PpmRate.h"
#include "form29/recalc/MonthQueries.h"
#include "form29/recalc/RecalcRecord.h"
#include "form29/recalc/SalesData.h"
#include "form29/recalc/TaxSteps.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <algorithm>

namespace vt::f29 {

namespace {

// The month's PPM table with all its columns, since the layouts differ and callers test for some
// columns by name. Reading and saving go through this same query, and both work on the first row
// it gives.
QString ppmSql() { return QStringLiteral("SELECT * FROM ") + monthTable(QStringLiteral("PPM")); }

// Reads a column as a number, with 0 for a column the layout lacks and for a Null value. Callers
// can therefore name columns of newer layouts without testing for them first.
double zn(const vt::db::Recordset& rs, const QString& columna)
{
    if (!rs.hasField(columna))
        return 0;
    const QVariant v = rs.value(columna);
    return v.isNull() ? 0 : v.toDouble();
}

// A number from the current row of the month record shared through gRsF29. A closed or empty
// record gives 0, so the caller can't tell it from a stored 0.
double recordNumber(const char* columna)
{
    if (!gRsF29.isOpen() || gRsF29.eof())
        return 0;
    return zn(gRsF29, QLatin1String(columna));
}

// Which columns a line reads: the total part, both parts, or the partial part (counts, amounts,
// debit); RMC always sums both parts of every class.
enum class Part { Tot, TotPar, Par, AllClasses };

// Where a line stands: from which view on it exists, and whether the summary shows it.
struct LineDef {
    SalesPpmLine line;
    Part part;
    SalesPpmView since;
    bool inSummary;
};

constexpr const char* kCant = "cCampoCantidadDoc";
constexpr const char* kCantNG = "cCampoCantidadDoc_NG";
constexpr const char* kNeto = "cCampoMontoNeto";
constexpr const char* kImp = "cCampoImpuesto";
constexpr const char* kImpNG = "cCampoImpuesto_NG";

// Target of the lines whose detail holds a document count and a tax amount; the dialog is the same
// and the concept tells them apart.
constexpr SalesDetailTarget dbx40(const char* concepto, const char* cant, const char* imp, const char* desc,
                                  const char* total)
{
    return {"Dbx40", concepto, kCant, cant, kImp, imp, desc, total, 0};
}

// Target of the two withholding lines. Both carry the concept VTARET, so the line number, 3 for
// total and 8 for partial, is what separates them; the amount here is the net.
constexpr SalesDetailTarget dbx46(const char* cant, const char* neto, const char* desc, int linea)
{
    return {"Dbx46", "VTARET", kCant, cant, kNeto, neto, desc, "Total Ventas Retención Total", linea};
}

// The one table behind the captions, the loading, the totals and the detail targets, in screen
// order. The three numbers of a line are its indexes into SalesPpmFigures::v: each belongs to a
// single line and must stay below kSalesPpmFields. Lines with `affected` set have a debit index
// and the others hold -1, which must not be used as an index. VTARET appears twice, its total part
// in the exempt block and its partial part in the affected one.
const LineDef kLines[] = {
    {{" Exportaciones",
      nullptr,
      "VTAEXP",
      0,
      1,
      -1,
      '+',
      false,
      {"Dbx44", "VTAEXP", kCant, "ndc585", kNeto, "ndc20", "Detalle de Ventas de Exportación",
       "Total Ventas de Exportación", 0}},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Ventas Internas del Giro",
      " Ventas Internas del giro",
      "VTAINT",
      2,
      3,
      -1,
      '+',
      false,
      {"Dbx45", "VTAINT", kCant, "ndc586", kNeto, "ndc142", "Detalle Ventas Internas y/o no Gravadas",
       "Total Ventas Internas y/o no Gravadas", 0}},
     Part::TotPar,
     SalesPpmView::First,
     true},
    {{" Ventas con margen (cont. retenidos)",
      nullptr,
      "VTARMC",
      32,
      33,
      -1,
      '+',
      false,
      {"Dbx38", "VTARMC", kCant, "ndc731", kNeto, "ndc732", "Detalle margen de comercialización",
       "Total Ret. Margen de Comercialización", 0},
      true},
     Part::AllClasses,
     SalesPpmView::First,
     true},
    {{" Ventas Internas que no son del Giro",
      " Ventas Internas que no son del giro",
      "VTAINT_NG",
      27,
      28,
      -1,
      '+',
      false,
      {}},
     Part::TotPar,
     SalesPpmView::First,
     true},
    {{" Factura con Retención Total", nullptr, "VTARET", 4, 5, -1, '+', false,
      dbx46("ndc515", "ndc587", "Detalle Ventas Contribuyentes Retenidos [Retención Total]", 3)},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Con Facturas", " Con Facturas del giro", "VTAFAC", 6, 7, 8, '+', true,
      dbx40("VTAFAC", "ndc503", "ndc502", "Detalle de Ventas con Facturas", "Total Ventas con Facturas")},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Facturas de bienes inmuebles",
      nullptr,
      "IVAINMB",
      40,
      41,
      42,
      '+',
      true,
      {"Dbx40", "IVAINMB", kCantNG, "ndc765", kImpNG, "ndc766", "Detalle Facturas Venta Bienes Inmuebles",
       "Total de Facturas Venta Bienes Inmuebles", 0}},
     Part::Tot,
     SalesPpmView::V2016,
     false},
    {{"Facturas, N. Déb.", "Facturas + ND ", "VTAFAC_NG", 29, 30, 31, '+', true, {}},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Con Boletas", nullptr, "VTABOL", 9, 10, 11, '+', true,
      dbx40("VTABOL", "ndc110", "ndc111", "Detalle de Ventas con Boletas (superiores e inferiores)",
            "Total Ventas con Boletas")},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{"VCPME", nullptr, "VCPME", 37, 38, 39, '+', true,
      dbx40("VCPME", "ndc758", "ndc759", "Detalle de Ventas con Vales Comprobantes Pago Medio Electrónico",
            "Total Ventas con VCPME")},
     Part::Tot,
     SalesPpmView::V2015,
     false},
    {{" Notas de Débitos", nullptr, "VTADEB", 12, 13, 14, '+', true,
      dbx40("VTADEB", "ndc512", "ndc513", "Detalle de Notas de Débito", "Total de Notas de Débitos")},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Notas de Créditos", nullptr, "VTACRE", 15, 16, 17, '-', true,
      dbx40("VTACRE", "ndc509", "ndc510", "Detalle de Notas de Crédito", "Total de Notas de Crédito")},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Notas de Créditos emitidas por Vales", nullptr, "VTANCV", 18, 19, 20, '-', true,
      dbx40("VTANCV", "ndc708", "ndc709", "Detalle de Notas de Créd. emitidas por vales",
            "Total de Notas de Crédito emitidas por vales")},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Notas de Créditos No del Giro",
      nullptr,
      "VTACRE_NG",
      34,
      35,
      36,
      '-',
      true,
      {"Dbx39", "VTACRE_NG", kCantNG, "ndc733", kImpNG, "ndc734", "Detalle de Notas de Crédito",
       "Total de Notas de Crédito", 0}},
     Part::Tot,
     SalesPpmView::First,
     true},
    {{" Factura con Retención Parcial", nullptr, "VTARET", 21, 22, 23, '+', true,
      dbx46("ndc516", "ndc517", "Detalle Ventas Contribuyentes Retenidos [Retención Parcial]", 8)},
     Part::Par,
     SalesPpmView::First,
     true},
    {{" Liquidaciones de Facturas", nullptr, "LIQFAC", 24, 25, 26, '+', true,
      dbx40("LIQFAC", "ndc500", "ndc501", "Detalle de Liquidaciones de Facturas",
            "Total de Liquidaciones de Facturas")},
     Part::Tot,
     SalesPpmView::First,
     true},
};

bool shows(const LineDef& d, SalesPpmView view)
{
    // Summary must be handled before the comparison: it comes last in the enum, so as a number it
    // would pass every `since`.
    if (view == SalesPpmView::Summary)
        return d.inSummary;
    // Relies on the enum's order First, V2015, V2016. VCPME, marked V2015, is there in V2015 and
    // V2016 but not in First.
    return static_cast<int>(view) >= static_cast<int>(d.since);
}

// A measure ("DOC", "MON", "IRE"/"INR") of a part of a row, over AFE or the four classes.
double measure(const vt::db::Recordset& rs, const char* medida, Part part, bool cuatroClases)
{
    static const char* const kClases[] = {"AFE", "NOA", "TAR", "MIN"};
    // Without the four classes the loop below runs once and reads the AFE columns alone.
    const bool todas = cuatroClases || part == Part::AllClasses;
    const QString m = QLatin1String(medida);
    double s = 0;
    for (int c = 0; c < (todas ? 4 : 1); ++c) {
        const QLatin1String clase(kClases[c]);
        // The tax has a column family per part instead of a sum: INRPARAFE for the partial part,
        // IRETOTAFE for the others.
        if (m == QLatin1String("IRE"))
            s += zn(rs, (part == Part::Par ? QStringLiteral("INRPAR") : QStringLiteral("IRETOT")) + clase);
        else {
            // Column names are measure, part and class joined: "DOC" with TotPar adds DOCTOTAFE
            // and DOCPARAFE, while Tot leaves out the second and Par the first.
            if (part != Part::Par)
                s += zn(rs, m + QStringLiteral("TOT") + clase);
            if (part != Part::Tot)
                s += zn(rs, m + QStringLiteral("PAR") + clase);
        }
    }
    return s;
}

// The partially withheld VAT of the month's national notes (1 debit, 2 credit).
double withheldOnNotes(int16_t tipo)
{
    double netoPar = 0, ivaPar = 0, retPar = 0, netoTot = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
    int32_t cantPar = 0, cantTot = 0;
    // The call fills a dozen results of which only the withheld VAT of the partial part is used.
    // The month comes from the books session, not from gMesTrabajo.
    SumaVtaNacRetencion(gSesionLibros.nMes, tipo, netoPar, ivaPar, retPar, netoTot, ivaTot, retTot, netoSin, ivaSin,
                        cantPar, cantTot);
    return retPar;
}

} // namespace

// --- sales affected to PPM ---------------------------------------------------------------------

SalesPpmView salesPpmVersion(const QString& periodo)
{
    // Periods are six-digit year and month texts, so comparing them as text follows the calendar:
    // "201512" is not below "201503" but is below "201601", which gives V2015.
    if (periodo < QLatin1String("201503"))
        return SalesPpmView::First;
    if (periodo < QLatin1String("201601"))
        return SalesPpmView::V2015;
    return SalesPpmView::V2016;
}

QString salesPpmDialog(SalesPpmView view)
{
    switch (view) {
    case SalesPpmView::First: return QStringLiteral("Dbx27");
    case SalesPpmView::V2015: return QStringLiteral("Dbx27_2015");
    case SalesPpmView::V2016: return QStringLiteral("Dbx27_2016");
    // Summary leaves the switch for the return below it, which also gives the function a result
    // for any other value.
    case SalesPpmView::Summary: break;
    }
    return QStringLiteral("Dbx53");
}

std::vector<SalesPpmLine> salesPpmLines(SalesPpmView view)
{
    std::vector<SalesPpmLine> lineas;
    for (const LineDef& d : kLines)
        if (shows(d, view)) {
            // A copy, so that the summary caption replaces the caption for this caller and leaves
            // the shared table as it is.
            SalesPpmLine l = d.line;
            if (view == SalesPpmView::Summary && l.summaryCaption)
                l.caption = l.summaryCaption;
            lineas.push_back(l);
        }
    return lineas;
}

SalesDetailTarget salesPpmTarget(SalesPpmView view, int index)
{
    // Any of a line's fields leads to the same target: 6, 7 and 8 all open the VTAFAC detail. A
    // line the view doesn't show is passed over, so 37 gives an empty target in First.
    for (const LineDef& d : kLines)
        if (shows(d, view) && (index == d.line.count || index == d.line.amount || index == d.line.debit))
            return d.line.target;
    return {};
}

SalesPpmFigures CargaVentasAfectasPPM(SalesPpmView view)
{
    SalesPpmFigures f;
    // The summary differs from the dialogs in more than its lines: it adds the four classes and
    // skips the floors and replacements made below.
    const bool resumen = view == SalesPpmView::Summary;
    const bool v2016 = view == SalesPpmView::V2016;
    double retDebitos = 0, retCreditos = 0;
    // The withheld VAT of the notes is needed by the 2016 version alone, and is looked up only
    // when the month has sales with withholding. Otherwise both stay 0 and the subtraction further
    // down changes nothing.
    if (v2016 && ExistenVentasConRetencion()) {
        retDebitos = withheldOnNotes(1);
        retCreditos = withheldOnNotes(2);
    }
    for (const LineDef& d : kLines) {
        if (!shows(d, view))
            continue;
        // The error is local to the line: a concept that can't be read leaves its fields at 0 and
        // the remaining lines still load.
        vt::db::Error err;
        const QString concepto = QLatin1String(d.line.concepto);
        const auto rs = readConcept(concepto, MissingTable::Absent, err);
        if (!rs)
            continue;
        const SalesPpmLine& l = d.line;
        double cuenta = measure(*rs, "DOC", d.part, resumen);
        double monto = measure(*rs, "MON", d.part, resumen);
        double debito = l.debit >= 0 ? measure(*rs, "IRE", d.part, resumen) : 0;
        // The dialogs don't show this line below 0. The totals apply the same floor to its amount,
        // so the line and the sum agree.
        if (!resumen && concepto == QLatin1String("VTAFAC_NG")) {
            cuenta = std::max(cuenta, 0.0);
            monto = std::max(monto, 0.0);
            debito = std::max(debito, 0.0);
        }
        if (v2016 && concepto == QLatin1String("VTARET")) {
            // This version shows the withholding lines as the form and the book hold them.
            if (d.part == Part::Par) {
                cuenta = recordNumber("ndc516");
                monto = SumaNetoVentasDoc5();
                debito = recordNumber("ndc517");
            } else {
                // No debit is set here because the total withholding line has no debit field.
                cuenta = recordNumber("ndc515");
                monto = recordNumber("ndc587");
            }
        }
        if (v2016 && (concepto == QLatin1String("VTADEB") || concepto == QLatin1String("VTACRE"))) {
            // Takes out of the notes' VAT the part withheld by the buyer: a debit of 190000 with
            // 19000 withheld shows 171000.
            debito -= concepto == QLatin1String("VTADEB") ? retDebitos : retCreditos;
            // A note line without a positive amount shows no documents either; its amount and
            // debit are kept as they are.
            if (monto <= 0)
                cuenta = 0;
        }
        f.v[size_t(l.count)] = cuenta;
        f.v[size_t(l.amount)] = monto;
        if (l.debit >= 0)
            f.v[size_t(l.debit)] = debito;
    }
    // Must come after the loop, as the totals are taken from the amounts just stored in f.v.
    TotalizaVentasAfectasPPM(view, f);
    return f;
}

void TotalizaVentasAfectasPPM(SalesPpmView view, SalesPpmFigures& f)
{
    // Starting from 0 lets the totals be worked out again on the same figures after an amount
    // changes.
    f.totExe = 0;
    f.totAfe = 0;
    for (const LineDef& d : kLines) {
        if (!shows(d, view))
            continue;
        double monto = f.v[size_t(d.line.amount)];
        // Floors the term only; the amount held in f.v is not changed.
        if (view != SalesPpmView::Summary && QLatin1String(d.line.concepto) == QLatin1String("VTAFAC_NG"))
            monto = std::max(monto, 0.0);
        // Credit notes subtract. With exports of 1000, invoices of 5000 and credit notes of 700,
        // totExe is 1000, totAfe 4300 and afePpm 5300.
        const double termino = d.line.sign == '-' ? -monto : monto;
        (d.line.affected ? f.totAfe : f.totExe) += termino;
    }
    const double suma = f.totExe + f.totAfe;
    // Only the sum is floored: with totExe 100 and totAfe -400, afePpm is 0 while totAfe stays
    // -400.
    f.afePpm = suma < 0 ? 0 : suma;
}

// The limit is on the text's length, so whatever RealATexto writes besides digits counts towards
// the 13 as well.
bool salesTotalTooLarge(double afePpm) { return RealATexto(afePpm).size() >= 13; }

// --- PPM rate ----------------------------------------------------------------------------------

bool readPpmRow(PpmRow& row, vt::db::Error& err)
{
    // Clears what the caller passed in, so that no value of an earlier read survives a failure or
    // an empty table.
    row = PpmRow{};
    auto rs = openF29(ppmSql(), err);
    if (!err.ok())
        return false;
    // A month without a PPM row is a success: the figures are 0 and `exists` stays false, which is
    // how the caller can tell.
    if (rs.eof())
        return true;
    row.exists = true;
    row.TotVta = zn(rs, QStringLiteral("TotVta"));
    row.oTotAFe = zn(rs, QStringLiteral("oTotAFe"));
    row.Ajuste = zn(rs, QStringLiteral("Ajuste"));
    row.TasaPPM = zn(rs, QStringLiteral("TasaPPM"));
    row.OtrosPPM = zn(rs, QStringLiteral("OtrosPPM"));
    row.CalcTasaPPM = zn(rs, QStringLiteral("CalcTasaPPM"));
    row.INGUSR = static_cast<int>(zn(rs, QStringLiteral("INGUSR")));
    row.ppmAjuste = static_cast<int>(zn(rs, QStringLiteral("ppmAjuste")));
    row.ppmIngreA = static_cast<int>(zn(rs, QStringLiteral("ppmIngreA")));
    return true;
}

bool inAdjustmentWindow(const QString& periodo)
{
    // Both ends of each window are included, so 201503 is inside while 201504 to 201512 are
    // outside.
    return (periodo >= QLatin1String("201410") && periodo <= QLatin1String("201503"))
           || (periodo >= QLatin1String("201601") && periodo <= QLatin1String("201603"));
}

double AjustaTasaPPM(double tasa, int periodo)
{
    // The cap goes first, then the minimum, then the rounding.
    double v = std::min(tasa, ppmDialogRateCap(periodo));
    // A rate of 0 means no rate and must not be lifted to the minimum; 0.02 becomes 0.04.
    if (v > 0 && v < 0.04)
        v = 0.04;
    // Rounds what is above the minimum: 1.237 becomes 1.24 and 0.043 becomes 0.04.
    if (v > 0.04)
        v = Redondear(v, 2);
    return v;
}

double voluntaryAdjustmentFactor(const QString& periodo)
{
    // The newest period is tested first; with the order reversed, 201601 would already meet the
    // 201501 condition and get 1.071.
    if (periodo >= QLatin1String("201601"))
        return 1.067;
    if (periodo >= QLatin1String("201501"))
        return 1.071;
    return 1.05;
}

double CalculaTotalAfecto(double ventas, double otros, double ajuste)
{
    // Sales of 1000 plus 200 less an adjustment of 1500 would be -300 and gives 0.
    const double s = ventas + otros - ajuste;
    return s > 0 ? s : 0;
}

QString ppmRateReminder(int anio, int mes)
{
    if (anio == 2011 && mes <= 3)
        return QStringLiteral("Recuerde que la tasa de PPMO aplicada en el mes de Diciembre del 2010, se debe ajustar "
                              "multiplicandola por el factor 1,176");
    if (anio == 2012 && mes <= 3)
        return QStringLiteral("Recuerde que la tasa de PPMO aplicada en el mes de Diciembre del 2010, se debe ajustar "
                              "multiplicandola por el factor 0,925");
    // September 2012 and January to March 2013 get this text; October to December 2012 fall
    // through to the empty one.
    if ((anio == 2012 && mes == 9) || (anio == 2013 && mes <= 3))
        return QStringLiteral("Recuerde que la tasa de PPMO aplicada en el mes de Agosto del 2012, se debe ajustar "
                              "multiplicandola por el factor 1,081");
    return {};
}

void TraerTasaMesAnterior(double& tasaPPM, double& calcTasaPPM)
{
    tasaPPM = 0;
    calcTasaPPM = 0;
    // The error stays here: the caller gets zeros and isn't told whether the row was missing,
    // unreadable or really 0.
    vt::db::Error err;
    auto rs = f29Database().openRecordset(QStringLiteral("SELECT tasaPPM, CalcTasaPPM FROM PPM_")
                                              + twoDigitMonth(gMesTrabajo == 1 ? 0 : gMesTrabajo - 1),
                                          err);
    if (!err.ok() || rs.eof())
        return;
    tasaPPM = zn(rs, QStringLiteral("tasaPPM"));
    calcTasaPPM = zn(rs, QStringLiteral("CalcTasaPPM"));
}

namespace {

// The month's rows and the period's close record stand or fall together: the close record is
// written last inside the rows' transaction, and put back when their commit fails after it.
template <typename Write>
bool writeWithPeriodClose(vt::db::Error& err, const std::vector<std::pair<QString, double>>& cierre, Write write)
{
    // Receives from writePeriodClose the values it replaced. While it is empty there is nothing to
    // put back.
    std::vector<std::pair<QString, double>> anteriores;
    const bool escrito = writeInTransaction(err, [&] {
        // The rows go first, so a failure in them returns before the close record is touched.
        if (!write())
            return false;
        // A save with no close values ends here as a success.
        return cierre.empty() || writePeriodClose(cierre, err, anteriores);
    });
    // The close record was written but the transaction did not hold, so the rollback of the rows
    // doesn't reach it and its old values have to be written again.
    if (!escrito && !anteriores.empty()) {
        // A separate error, so that putting the values back can't replace the failure the caller
        // must see in err.
        vt::db::Error ignorado;
        std::vector<std::pair<QString, double>> nada;
        writePeriodClose(anteriores, ignorado, nada);
    }
    return escrito;
}

} // namespace

bool GrabaTasaPPM(const PpmRateSave& s, vt::db::Error& err)
{
    std::vector<std::pair<QString, double>> cierre;
    // Option 0 takes the typed rate and 1 the calculated one. With -1 the close record, INGUSR and
    // ndc115 are all left alone, though both rates are still stored in the PPM row.
    if (s.option == 0 || s.option == 1)
        cierre.emplace_back(QStringLiteral("Valor4"), s.option == 0 ? s.TasaPPM : s.CalcTasaPPM);
    return writeWithPeriodClose(err, cierre, [&] {
        auto rs = openF29(ppmSql(), err);
        if (!err.ok())
            return false;
        // The month has one PPM row at most in use: the first is edited, or one is added when the
        // table is empty.
        if (!(rs.eof() ? rs.addNew() : rs.edit())) {
            err = rs.lastError();
            return false;
        }
        rs.setValue(QStringLiteral("Ajuste"), s.Ajuste);
        rs.setValue(QStringLiteral("OtrosPPM"), s.OtrosPPM);
        rs.setValue(QStringLiteral("oTotAFe"), s.oTotAFe);
        rs.setValue(QStringLiteral("TasaPPM"), s.TasaPPM);
        rs.setValue(QStringLiteral("CalcTasaPPM"), s.CalcTasaPPM);
        // INGUSR records which of the two rates counts, and CargaPPMNeto later chooses by it.
        if (s.option == 0 || s.option == 1)
            rs.setValue(QStringLiteral("INGUSR"), s.option);
        // The marks' columns come with the layouts from 201410.
        if (s.marks && rs.hasField(QStringLiteral("ppmAjuste")))
            rs.setValue(QStringLiteral("ppmAjuste"), s.ppmAjuste == 1 ? 1 : 0);
        if (s.marks && rs.hasField(QStringLiteral("ppmIngreA")))
            rs.setValue(QStringLiteral("ppmIngreA"), s.ppmIngreA == 1 ? 1 : 0);
        if (!rs.update()) {
            // The error is taken before cancelUpdate, so that what the caller gets is the reason
            // the update failed.
            err = rs.lastError();
            rs.cancelUpdate();
            return false;
        }
        // Code 563, the base, is stored whatever the option; code 115 joins it only when a rate
        // was chosen.
        std::vector<std::pair<QString, QVariant>> mes{{QStringLiteral("ndc563"), s.base}};
        if (s.option == 0 || s.option == 1)
            mes.emplace_back(QStringLiteral("ndc115"), s.option == 0 ? s.TasaPPM : s.CalcTasaPPM);
        // Last step of the same transaction: if the month record can't be written, the PPM row
        // just updated is undone too.
        return writeMonthRecord(mes, err);
    });
}

bool saveTypedPpmRate(double tasa, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        auto rs = openF29(ppmSql(), err);
        if (!err.ok())
            return false;
        // Kept from before addNew, because it also decides below whether the other columns need a
        // starting value.
        const bool nueva = rs.eof();
        if (!(nueva ? rs.addNew() : rs.edit())) {
            err = rs.lastError();
            return false;
        }
        // A new row gets 0 in its other figures instead of Null, skipping columns the layout
        // lacks. In an existing row they hold saved data and are not touched.
        if (nueva)
            for (const char* columna : {"TotVta", "oTotAfe", "Ajuste", "OtrosPPM", "TotRetiros", "CalcTasaPPM"})
                if (rs.hasField(QLatin1String(columna)))
                    rs.setValue(QLatin1String(columna), 0);
        rs.setValue(QStringLiteral("TasaPPM"), tasa);
        rs.setValue(QStringLiteral("INGUSR"), 0);
        if (!rs.update()) {
            err = rs.lastError();
            rs.cancelUpdate();
            return false;
        }
        return true;
    });
}

// --- net PPM -----------------------------------------------------------------------------------

double netPpm(double tasa, double base, double credito, double otros, bool descuento)
{
    // The gross is rounded to whole units before anything is taken from it. A rate of 1.5 on
    // 1000000 gives 15000.
    const double bruto = Redondear(tasa * base / 100, 0);
    // The discount is 15 % of the gross less the credit plus the other PPM, rounded by itself.
    // With a credit of 2000 and 500 of other PPM it is 15 % of 13500, that is 2025.
    const double rebaja = descuento ? Redondear((bruto - credito + otros) * 0.15, 0) : 0;
    // Continuing those figures: 15000 less 4025 plus 500 gives 11475.
    const double x = bruto - (credito + rebaja) + otros;
    return x > 0 ? x : 0;
}

double netPpmOnWithdrawals(double tasa, double retiros, double credito)
{
    // Here the credit comes off before the single rounding: 2 % of 500000 less 1200 gives 8800.
    const double x = Redondear(tasa * retiros / 100 - credito, 0);
    return x > 0 ? x : 0;
}

bool netPpmDiscount(const QString& periodo, double ppmIngreA)
{
    // Before 201410 the mark has no effect, and from then on no value but 1 turns the discount on.
    return periodo >= QLatin1String("201410") && ppmIngreA == 1;
}

bool CargaPPMNeto(NetPpmFigures& f, vt::db::Error& err)
{
    PpmRow p;
    if (!readPpmRow(p, err))
        return false;
    // Any INGUSR other than 0 selects the calculated rate. With no PPM row both rates read 0.
    f.tasa = p.INGUSR != 0 ? p.CalcTasaPPM : p.TasaPPM;
    // The base is worked out again from the stored parts, not read from code 563.
    f.ventas = CalculaTotalAfecto(p.TotVta, p.oTotAFe, p.Ajuste);
    f.otros = p.OtrosPPM;
    f.credito = recordNumber("ndc68");
    f.neto = netPpm(f.tasa, f.ventas, f.credito, f.otros, netPpmDiscount(PeriodoActual(), p.ppmIngreA));
    return true;
}

bool GrabaPPMNeto(double tasa, double neto, double retiros, vt::db::Error& err)
{
    return writeWithPeriodClose(err, {{QStringLiteral("Valor4"), tasa}}, [&] {
        // The month record goes first and the PPM row second, both in one transaction, so a
        // failure in the row also undoes codes 115 and 62.
        if (!writeMonthRecord({{QStringLiteral("ndc115"), tasa},
                               {QStringLiteral("ndc62"), neto},
                               {QStringLiteral("TotRetiros"), retiros}},
                              err))
            return false;
        auto rs = openF29(ppmSql(), err);
        if (!err.ok())
            return false;
        if (!(rs.eof() ? rs.addNew() : rs.edit())) {
            err = rs.lastError();
            return false;
        }
        // A Null INGUSR reads 0 and sends the rate to TasaPPM. A value other than 0 or 1 leaves
        // both rates unchanged.
        const double ingusr = zn(rs, QStringLiteral("INGUSR"));
        if (ingusr == 0)
            rs.setValue(QStringLiteral("TasaPPM"), tasa);
        else if (ingusr == 1)
            rs.setValue(QStringLiteral("CalcTasaPPM"), tasa);
        if (!rs.update()) {
            err = rs.lastError();
            rs.cancelUpdate();
            return false;
        }
        return true;
    });
}

// --- minimum rate ------------------------------------------------------------------------------

bool minimumRateIs702(int codigo, int anio) { return codigo == 702 && anio >= 2006; }

bool needsSecondDecimalRounding(double tasa)
{
    // The test works on the digits as written, not on the value, so no binary fraction can shift
    // the decimal looked at.
    const QString texto = RealATexto(tasa);
    const int punto = static_cast<int>(texto.indexOf(QLatin1Char('.')));
    if (punto < 0)
        return false;
    const QString resto = texto.mid(punto + 1);
    // Looks at the second decimal alone: the text 1.25 asks for the reminder, 1.249 doesn't, and
    // 1.2 has no second decimal.
    return resto.size() >= 2 && resto.at(1).isDigit() && resto.at(1).digitValue() >= 5;
}

bool GrabaTasaPPMMinima(bool vista702, double tasaUsuario, double tasaSistema, int option, vt::db::Error& err)
{
    // With option -1 this holds the system's rate, but each use below is guarded by an option of 0
    // or 1.
    const double elegida = option == 0 ? tasaUsuario : tasaSistema;
    std::vector<std::pair<QString, QVariant>> valores;
    if (vista702) {
        if (option == 0 || option == 1)
            valores.emplace_back(QStringLiteral("ndc702"), elegida);
    } else {
        // This view stores both rates even when none is selected; the selected one is added below
        // as TASAMIN with its option.
        valores = {{QStringLiteral("TM_ING"), tasaUsuario}, {QStringLiteral("TM_SUG"), tasaSistema}};
        if (option == 0 || option == 1) {
            valores.emplace_back(QStringLiteral("IngUsrMin"), option);
            valores.emplace_back(QStringLiteral("TASAMIN"), elegida);
        }
    }
    std::vector<std::pair<QString, double>> cierre;
    // The views close into different fields: Valor11 is written whatever the option, Valor6 only
    // when a rate was selected.
    if (vista702)
        cierre.emplace_back(QStringLiteral("Valor11"), tasaUsuario);
    else if (option == 0 || option == 1)
        cierre.emplace_back(QStringLiteral("Valor6"), elegida);
    // With no month values to store, as in the 702 view with option -1, the step counts as done so
    // that the close value is still written.
    return writeWithPeriodClose(err, cierre, [&] { return valores.empty() || writeMonthRecord(valores, err); });
}

// --- solidarity loan ---------------------------------------------------------------------------

namespace {

vt::db::Recordset cod156Row(vt::db::Error& err)
{
    // The table holds a row per month and year, so both are needed to find the working period's
    // row. The recordset is editable because GrDbx64 saves through it.
    return f29Database().openEditable(QStringLiteral("SELECT * FROM COD156 WHERE MES = ? and AGNO = ?"),
                                      {int(gMesTrabajo), int(gAnoTrabajo)}, err);
}

} // namespace

bool TVDbx64(Cod156& c, vt::db::Error& err)
{
    c = Cod156{};
    c.base = recordNumber("ndc563");
    auto rs = cod156Row(err);
    if (!err.ok())
        return false;
    if (!rs.eof()) {
        // The tick is taken from the stored loan being above 0, not from the ndChkPrestamo column.
        c.chkPrestamo = zn(rs, QStringLiteral("ndPrestamo")) > 0;
        // The loan is computed again from today's base, so a change in code 563 since the last
        // save is picked up.
        if (c.chkPrestamo)
            CalcPrestamo20(c);
        c.positivo = zn(rs, QStringLiteral("POSITIVO"));
        c.negativo = zn(rs, QStringLiteral("NEGATIVO"));
    }
    // Needed even after CalcPrestamo20, whose own total was worked out before the two adjustments
    // were read.
    Calc(c);
    return true;
}

void CalcPrestamo20(Cod156& c)
{
    // Without the tick the old loan amount stays in the struct; the total becomes 0 all the same,
    // as Calc checks the tick.
    if (c.chkPrestamo)
        c.prestamo = c.base > 0 ? loanRepaymentBase(c.base) : 0;
    Calc(c);
}

void Calc(Cod156& c)
{
    // Without the tick or a positive base the adjustments count for nothing, and the total is 0
    // even with a `positivo` typed.
    if (!c.chkPrestamo || c.base <= 0) {
        c.total = 0;
        return;
    }
    // A negative `negativo` is ignored, as subtracting it would raise the total. A loan of 30000
    // plus 1000 less 5000 gives 26000.
    const double total = c.prestamo + c.positivo - (c.negativo > 0 ? c.negativo : 0);
    c.total = total > 0 ? total : 0;
}

bool GrDbx64(const Cod156& c, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        auto rs = cod156Row(err);
        if (!err.ok())
            return false;
        if (!(rs.eof() ? rs.addNew() : rs.edit())) {
            err = rs.lastError();
            return false;
        }
        // The period is written on a new row too; without it cod156Row would not find the row
        // again.
        rs.setValue(QStringLiteral("AGNO"), int(gAnoTrabajo));
        rs.setValue(QStringLiteral("MES"), int(gMesTrabajo));
        // Follows the loan amount and not chkPrestamo, which matches how TVDbx64 reads the tick
        // back.
        rs.setValue(QStringLiteral("ndChkPrestamo"), c.prestamo > 0 ? 1 : 0);
        rs.setValue(QStringLiteral("ndPrestamo"), c.prestamo);
        rs.setValue(QStringLiteral("POSITIVO"), c.positivo);
        rs.setValue(QStringLiteral("NEGATIVO"), c.negativo);
        rs.setValue(QStringLiteral("TOTAL156"), c.total);
        if (!rs.update()) {
            err = rs.lastError();
            rs.cancelUpdate();
            return false;
        }
        rs.close();
        double numErr = 0;
        // Reports a failure through numErr and not through err, so it has to be turned into err by
        // hand for the caller.
        GrabarCodigoF29(QStringLiteral("156"), c.total, numErr);
        if (numErr != 0) {
            err.set(static_cast<int>(numErr), QStringLiteral("No se puede grabar el codigo : 156"));
            // Returning false here undoes the COD156 row as well, so the row and code 156 can't
            // disagree.
            return false;
        }
        return true;
    });
}

} // namespace vt::f29

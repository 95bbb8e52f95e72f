// The rules of the PPM rate windows: the suggested rate of the commercial year from the updated monthly
// PPM, the first-category tax and the contributions, the caps by period, and the yearly row of the PPM work
// database (TASVARPPM) that both windows share.

#include "form29/PpmRate.h"

#include "admin/TaxValues.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"

#include <cmath>
#include <limits>
#include <span>

namespace vt::f29 {

namespace {

// Works out the suggested PPM rate and its minimum variant, limits rates by period and stores the
// results. The year row fills a PpmRateData, the computation derives the updated amounts and the
// rate from it, and a save writes the row back. Loading does not set the monthly factors, so the
// caller must supply them before computing. Capping is a separate step that the computations do
// not perform. Periods are whole numbers YYYYMM, and ranges include both ends.
bool entre(int p, int desde, int hasta) { return p >= desde && p <= hasta; }

QString numero(double v) { return vt::locale::generalNumberText(v, vt::locale::decimalSymbol(), true); }

// Needs A, D and E already set. F is the size of the change from A to D - E in percent and G its
// direction: A = 1000, D = 1200 and E = 100 give F = 10 and G = 1.
void variacion(PpmRateComputation& c)
{
    const double n = c.D - c.E;
    // With no updated payments there is nothing to compare against, so F is 0 and the average rate
    // will stand unchanged.
    c.F = c.A != 0 ? std::fabs(Redondear((c.D - c.E - c.A) / c.A * 100, 2)) : 0;
    c.G = c.A > n ? -1 : 1;
}

} // namespace

// Returns a fraction, not a percentage. Where the regime's rate is used, the year is fixed per
// range, so 201905 asks for the rate of 2018.
double ppmFirstCategoryRate(int p)
{
    if (p >= 202004)
        return 0.27;
    if (entre(p, 202001, 202003))
        return TasaPrimeraCategoriaRegimen(2020);
    if (entre(p, 201804, 201912))
        return TasaPrimeraCategoriaRegimen(2018);
    if (entre(p, 201704, 201803))
        return TasaPrimeraCategoriaRegimen(2017);
    if (entre(p, 201601, 201703))
        return 0.24;
    if (entre(p, 201504, 201512))
        return 0.225;
    if (entre(p, 201301, 201503))
        return 0.20;
    if (entre(p, 201204, 201212))
        return 0.185;
    if (entre(p, 201101, 201112))
        return 0.20;
    // Reached by periods before 201101 and also by 201201 to 201203, which no range above holds.
    return 0.17;
}

// Kept apart from the PPM table because the two differ: 201410 to 201503 takes 0.21 here against
// 0.20 there, and from 201601 this one stays at 0.24.
double minPpmFirstCategoryRate(int p)
{
    if (p >= 201601)
        return 0.24;
    if (entre(p, 201504, 201512))
        return 0.225;
    if (entre(p, 201410, 201503))
        return 0.21;
    if (entre(p, 201301, 201409))
        return 0.20;
    if (entre(p, 201204, 201212))
        return 0.185;
    if (entre(p, 201101, 201112))
        return 0.20;
    return 0.17;
}

// Also changes its input: the updated amounts are written to d. Example for 202105: twelve months
// of 100 paid at rate 1 and factor 1 give A = 1200 and B = 1. A base of 10000 gives D = 2700, and
// contributions of 1380 leave 1320, so F = 10, X = 0.1 and the result is 1.1.
PpmRateComputation computePpmRate(PpmRateData& d, int periodo)
{
    PpmRateComputation c;
    // A negative base with contributions skips the calculation: the rate is 1, the contributions
    // in the caller's data are cleared and the updated amounts are left as they were.
    if (d.base < 0 && d.contributions > 0) {
        c.negativeBase = true;
        d.contributions = 0;
        c.result = 1;
        return c;
    }
    double sumaTasa = 0;
    int meses = 0;
    for (int i = 1; i <= 12; ++i) {
        // Each month is rounded to whole units before it is added, so A equals the sum of the
        // amounts shown per month.
        d.updated[i] = Redondear(d.factor[i] * d.paid[i], 0);
        c.paidTotal += d.paid[i];
        c.A += d.updated[i];
        sumaTasa += d.rate[i];
        if (d.paid[i] > 0 && d.updated[i] > 0)
            ++meses;
    }
    // The divisor is the number of months with a positive payment, so six such months at rate 2
    // and the rest at 0 average 2, not 1. With no such month it falls back to 12, which avoids
    // dividing by zero.
    c.B = Redondear(meses > 0 ? sumaTasa / meses : sumaTasa / 12, 2);
    c.D = Redondear(d.base * ppmFirstCategoryRate(periodo), 0);
    c.E = d.contributions;
    variacion(c);
    c.X = Redondear(c.B * c.F / 100, 2);
    const double s = Redondear(c.G * c.X + c.B, 2);
    // Very small and negative results keep two decimals, since one decimal could turn them into 0.
    // With B = 1, a fall of 97 percent gives 0.03, and a fall of 120 percent gives -0.2 with the
    // indicator set. The indicator looks at one decimal, so -0.04 does not set it.
    if (s <= 0.04) {
        c.decimals = 2;
        c.storesIndicator = true;
        c.indicator = Redondear(c.G * c.X + c.B, 1) < 0;
        c.result = Redondear(c.G * c.X + c.B, 2);
    } else {
        c.decimals = 1;
        c.result = Redondear(c.G * c.X + c.B, 1);
    }
    return c;
}

// Differs from computePpmRate in that the rates are always averaged over 12 months, X is not
// rounded, and a negative base has no special case.
PpmRateComputation computeMinPpmRate(PpmRateData& d, int periodo)
{
    PpmRateComputation c;
    double sumaTasa = 0;
    for (int i = 1; i <= 12; ++i) {
        d.updated[i] = Redondear(d.factor[i] * d.paid[i], 0);
        c.paidTotal += d.paid[i];
        c.A += d.updated[i];
        sumaTasa += d.rate[i];
    }
    c.B = Redondear(sumaTasa / 12, 2);
    c.D = Redondear(d.base * minPpmFirstCategoryRate(periodo), 0);
    c.E = d.contributions;
    variacion(c);
    c.X = c.B * c.F / 100;
    const double v = c.G * c.X + c.B;
    // A rate that rounds to zero or below is returned as 0, so this result is never negative.
    c.result = Redondear(v, 1) > 0 ? Redondear(v, 1) : 0;
    c.decimals = 1;
    return c;
}

namespace {

// A cap of the rate over a range of periods YYYYMM. The cap is a fixed percentage or, when
// anioRegimen is set, 100 times the first-category rate of the taxpayer's regime in that year.
constexpr int kAnioDelPeriodo = -1; // anioRegimen: the year of the period itself
// Upper bound of a range that has no end.
constexpr int kSinFin = std::numeric_limits<int>::max();

// Rows are scanned in table order and the first one holding the period applies. The fixed tope is
// ignored by aplicaTopes when anioRegimen is set, but topeDelPeriodo reads only tope, so tables
// given to it need fixed caps.
struct TopePeriodo {
    int desde;
    int hasta;
    double tope;
    int anioRegimen;     // 0: the fixed tope
    bool recalcula;      // the PPM window recomputes before the check
    const char* mensaje; // fixed start of the message; nullptr: worded around the cap
};

constexpr TopePeriodo kTopesPPM[] = {
    {202004, kSinFin, 27, 0, true, nullptr},
    {201804, 202003, 0, kAnioDelPeriodo, true, nullptr},
    {201704, 201803, 0, 2017, false, nullptr},
    {201601, 201703, 24, 0, false, "La tasa máxima es 24% se modificara la tasa sugerida a : "},
    {201504, 201512, 22.5, 0, false, nullptr},
    {201301, 201503, 20, 0, false, "La tasa máxima es 20% se modificara la tasa sugerida a : "},
    {201209, 201212, 20, 0, false, "La tasa máxima es 20%. se modificara la tasa sugerida a : "},
    {201204, 201208, 18.5, 0, false, "La tasa máxima es 18.5% se modificara la tasa sugerida a : "},
    {201101, 201112, 20, 0, false, "La tasa máxima es 20%. se modificara la tasa sugerida a : "},
};

// The first row uses the regime's rate of 2017 for every period from 201701, whatever its own
// year.
constexpr TopePeriodo kTopesPPMMin[] = {
    {201701, kSinFin, 0, 2017, false, nullptr},
    {201601, 201612, 24, 0, false, "La tasa máxima es 24 %. se modificara la tasa sugerida a : "},
    {201504, 201512, 22.5, 0, false, "La tasa máxima es 22,5 %. se modificara la tasa sugerida a : "},
    {201301, 201503, 20, 0, false, "La tasa máxima es 20%. se modificara la tasa sugerida a : "},
    {201204, 201212, 18.5, 0, false, "La tasa máxima es 18.5%. se modificara la tasa sugerida a : "},
    {201101, 201112, 20, 0, false, "La tasa máxima es 20%. se modificara la tasa sugerida a : "},
};

// The rate dialogs' caps: the first row holding the period applies.
constexpr TopePeriodo kTopesDialogoPPM[] = {
    {201801, kSinFin, 27, 0, false, nullptr}, {201701, 201712, 25.5, 0, false, nullptr},
    {201601, 201612, 24, 0, false, nullptr},  {201501, 201512, 22.5, 0, false, nullptr},
    {0, 201412, 21, 0, false, nullptr},
};
// The ranges overlap, so the order of the rows matters: 201502 must meet the 22.5 row before the
// open-ended 21 row, and the last row takes what is left, such as 201209 with 20.
constexpr TopePeriodo kTopesRegimenEspecial[] = {
    {201601, kSinFin, 24, 0, false, nullptr}, {201501, 201503, 22.5, 0, false, nullptr},
    {201410, kSinFin, 21, 0, false, nullptr}, {201201, 201208, 17, 0, false, nullptr},
    {0, kSinFin, 20, 0, false, nullptr},
};

double topeDelPeriodo(std::span<const TopePeriodo> topes, int p)
{
    for (const TopePeriodo& f : topes)
        if (entre(p, f.desde, f.hasta))
            return f.tope;
    // For a period that no row holds the limit is 100 percent.
    return 100;
}

// trasTope: what follows the cap in a message worded around it.
RateCap aplicaTopes(std::span<const TopePeriodo> topes, const char* trasTope, int p, double t)
{
    RateCap r;
    // The rate passes through unchanged, with an empty message, unless a rule below replaces or
    // refuses it.
    r.rate = t;
    for (const TopePeriodo& f : topes) {
        if (!entre(p, f.desde, f.hasta))
            continue;
        r.recomputeFirst = f.recalcula;
        // Dividing YYYYMM by 100 drops the month: 201905 gives 2019.
        const int anio = f.anioRegimen == kAnioDelPeriodo ? p / 100 : f.anioRegimen;
        // The regime's rate is a fraction while t and the table caps are percentages, hence the
        // factor of 100.
        const double tope = anio != 0 ? 100 * TasaPrimeraCategoriaRegimen(static_cast<int16_t>(anio)) : f.tope;
        if (t > tope) {
            r.rate = tope;
            const QString inicio =
                f.mensaje ? QString::fromUtf8(f.mensaje)
                          : QStringLiteral("La tasa máxima es ") + numero(tope) + QString::fromUtf8(trasTope);
            // Each message start ends just before the new rate, so the cap is appended here; 30 in
            // 201605 becomes 24 and the text ends in "a : 24".
            r.message = inicio + numero(tope);
        }
        // Leaving at the first matching row keeps the refusal and the 100 percent limit below for
        // periods without a row.
        return r;
    }
    // Periods before any cap (before 201101, and 201201 to 201203 for the PPM rate).
    if (t >= 0.045 && t <= 0.095) {
        // A refusal leaves the rate as given; the caller has to look at the flag, not only at the
        // rate.
        r.refused = true;
        r.message = QStringLiteral("La tasa mínima para el rango 0.045% hasta 0.095% es de 0.1%.");
    } else if (t > 100) {
        r.rate = 100;
        r.message = QStringLiteral("La tasa máxima es 100%. se modificara la tasa sugerida a : ") + numero(100);
    }
    return r;
}

} // namespace

RateCap capPpmRate(int p, double t) { return aplicaTopes(kTopesPPM, "% se modificara la tasa sugerida a : ", p, t); }

double ppmDialogRateCap(int periodo) { return topeDelPeriodo(kTopesDialogoPPM, periodo); }

double specialRegimeRateCap(int periodo) { return topeDelPeriodo(kTopesRegimenEspecial, periodo); }

RateCap capMinPpmRate(int p, double t)
{
    return aplicaTopes(kTopesPPMMin, " %. se modificara la tasa sugerida a : ", p, t);
}

namespace {

// The minimum variant has its own columns in the same row, marked by "Min" before the month
// suffix.
QString columnaPPM(bool minimo, int i)
{
    return QStringLiteral("PPM") + (minimo ? QStringLiteral("Min") : QString()) + QLatin1String(kMonthSuffixes[i]);
}
QString columnaTasa(bool minimo, int i)
{
    return QStringLiteral("TASA") + (minimo ? QStringLiteral("Min") : QString()) + QLatin1String(kMonthSuffixes[i]);
}

double nz(const vt::db::Recordset& rs, const QString& campo)
{
    const QVariant v = rs.value(campo);
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

// Returns false both for a failed query and for a year without a row; in either case the paid
// amounts, rates, base and contributions are already zeroed, so nothing of an earlier year
// remains. The factors and updated amounts are not touched.
bool loadPpmYearRow(int anio, bool minimo, PpmRateData& d)
{
    vt::db::Error err;
    auto rs = ppmDatabase().openEditable(QStringLiteral("SELECT * FROM TASVARPPM WHERE ANIO = ?"), {anio}, err);
    d.paid.fill(0);
    d.rate.fill(0);
    d.base = 0;
    d.contributions = 0;
    if (!err.ok() || rs.eof())
        return false;
    for (int i = 1; i <= 12; ++i) {
        d.paid[i] = nz(rs, columnaPPM(minimo, i));
        d.rate[i] = nz(rs, columnaTasa(minimo, i));
    }
    d.base = nz(rs, QStringLiteral("Base"));
    d.contributions = nz(rs, QStringLiteral("Impto"));
    return true;
}

// Both variants share one row per year. Their monthly amounts, rates and final rate have separate
// columns, but the IPC factors, Base and Impto are common, so the later save replaces them for
// both.
bool savePpmYearRow(int anio, bool minimo, const PpmRateData& d, double tasaFinal)
{
    vt::db::Error err;
    auto rs = ppmDatabase().openEditable(QStringLiteral("SELECT * FROM TASVARPPM WHERE ANIO = ?"), {anio}, err);
    if (!err.ok())
        return false;
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    for (int i = 1; i <= 12; ++i) {
        rs.setValue(columnaPPM(minimo, i), d.paid[i]);
        rs.setValue(columnaTasa(minimo, i), d.rate[i]);
        rs.setValue(QStringLiteral("IPC") + QLatin1String(kMonthSuffixes[i]), d.factor[i]);
    }
    rs.setValue(QStringLiteral("Base"), d.base);
    rs.setValue(QStringLiteral("Impto"), d.contributions);
    rs.setValue(minimo ? QStringLiteral("TASAMinFINAL") : QStringLiteral("TASAFINAL"), tasaFinal);
    // Needed for a newly added row, which the query by year could not find again without it.
    rs.setValue(QStringLiteral("ANIO"), QString::number(anio));
    return rs.update();
}

// The month has its own table, and its first row is edited, or one is added when the table is
// empty.
bool saveMonthComputedRate(double tasa)
{
    vt::db::Error err;
    auto rs = f29Database().openEditable(QStringLiteral("SELECT * FROM PPM_") + workingMonthTwoDigits(), err);
    if (!err.ok())
        return false;
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs.setValue(QStringLiteral("INGUSR"), 1);
    rs.setValue(QStringLiteral("CalcTasaPPM"), Redondear(tasa, 2));
    return rs.update();
}

bool saveSuggestedMinimumRate(double tasa)
{
    // Works on the shared recordset gRsF29 and moves it to the first row, so a caller relying on
    // its position must set it again.
    gRsF29.moveFirst();
    if (!gRsF29.edit())
        return false;
    gRsF29.setValue(QStringLiteral("TM_SUG"), tasa);
    return gRsF29.update();
}

} // namespace vt::f29

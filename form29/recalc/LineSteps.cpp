// The sum and balance lines of the recalculation: the debit and credit totals (538, 537), the carried
// remainders restated through the UTM, the sum lines (506/507, 556, 555, 543, 727, 706, 570), code 547,
// code 89 with the split of the advance of 543 (598, 573), and the balances 549/550, 596, 571, 590 with the
// total to pay (91 and the pools imputed to it).

#include "form29/recalc/LineSteps.h"

#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Services.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Parameters.h"
#include "session/Period.h"

#include <cmath>

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

// Builds the month record's field name, so ndc("538") is "ndc538". Fields with a suffix, such as
// ndc544A or ndc504Tr, add it outside this helper.
QString ndc(const char* codigo) { return QStringLiteral("ndc") + QLatin1String(codigo); }

// A code of the working month in the code-value store, a Null value or no row as 0; a failed
// read fills err (the step then stores nothing).
double storeCodeOrZero(const char* codigo, vt::db::Error& err)
{
    return vt::f29::storeCode(QLatin1String(codigo), QStringLiteral("No se puede recuperar el codigo ") + codigo, err);
}

// Gates code 737 and the pool of 727 with its share 728. CalculaCodigo727 has its own limit, one
// month earlier.
bool fromAugust2010() { return gAnoTrabajo >= 2011 || (gAnoTrabajo == 2010 && gMesTrabajo >= 8); }

// Reads the carried pesos from the "Tr" field and writes the restated amount to the plain field.
// The source stays untouched, so running the step again gives the same result instead of restating
// twice.
bool restate(const char* codigo, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double pesos = m.num(ndc(codigo) + QStringLiteral("Tr"));
    if (!err.ok())
        return false;
    // The working month is the index here, so gMesTrabajo must be set to a valid month before any
    // restating step runs.
    const double utm = gUtmMes[gMesTrabajo];
    return vt::f29::writeMonthRecord({{ndc(codigo), vt::f29::restateRemainder(pesos, utm, gUtmMesSiguiente)}}, err);
}

// Sets one code to a + b of two record values (no floor).
bool storeSum(const char* destino, const char* a, const char* b, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double x = (m.var(ndc(a)) + m.var(ndc(b))).number(err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc(destino), x}}, err);
}

} // namespace

namespace vt::f29 {

// Rounding to UTM comes before the second multiplication, and the order matters. With 123456
// pesos, a UTM of 50000 and then 50500, 2.46912 becomes 2.47 and the result is 124735. Even with
// two equal UTMs of 50000 the amount moves, to 123500. The zero tests also keep the division from
// running on a zero UTM.
double restateRemainder(double pesos, double utmMes, double utmSiguiente)
{
    const double enUtm = utmMes == 0 ? 0 : Redondear(pesos / utmMes, 2);
    return utmSiguiente == 0 ? 0 : Redondear(utmSiguiente * enUtm, 0);
}

} // namespace vt::f29

bool CalculaTotalDebitos(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    auto n = [&](const char* c) { return m.num(ndc(c)); };
    double total = n("502") + n("111") - n("510");
    if (gAnoTrabajo > 2005)
        total -= n("709");
    total += n("517") + n("501") + n("513") + n("154") + n("518");
    // 717 enters the debits only when positive; a negative value is left out rather than lowering
    // the total.
    const Var c717 = m.var(ndc("717"));
    if (met(c717 > 0.0))
        total += c717.orZero();
    total += n("713") - n("734") + n("741");
    if (!err.ok())
        return false;
    // Periods are compared as text. Year first and a two-digit month make text order the same as
    // time order, so each code joins the total from its first period onward.
    const QString periodo = PeriodoActual();
    if (periodo >= QLatin1String("201503"))
        total += storeCodeOrZero("759", err);
    if (periodo >= QLatin1String("201601"))
        total += storeCodeOrZero("764", err);
    if (periodo >= QLatin1String("202009"))
        total += storeCodeOrZero("791", err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("538"), total}}, err);
}

// Needs 504 already restated by TraspasaRemanente504, since the total adds it. Signs follow each
// code's role: 528, 593, 594, 592, 539 and 718 reduce the credits.
bool CalculaTotalCreditos(vt::db::Error& err)
{
    {
        // This reader lives in its own block because the step may write 544A. The sum below opens
        // a new reader after that write, so it takes the 0 just stored and not the earlier amount.
        RowReader m(gRsF29, err);
        const Var c544 = m.var(ndc("544"));
        if (!err.ok())
            return false;
        if (gSesionLibros.nTipoIngreso == 1 && met(c544 == 0.0)
            && !vt::f29::writeMonthRecord({{QStringLiteral("ndc544A"), 0.0}}, err))
            return false;
    }
    RowReader m(gRsF29, err);
    auto n = [&](const char* c) { return m.num(ndc(c)); };
    const Var c520 = m.var(ndc("520"));
    double total = met(c520 > 0.0) ? c520.orZero() : 0;
    total += n("525") - n("528") + n("532");
    total += n("535") + n("553") + n("504") - n("593");
    total += -n("594") - n("592") - n("539") + n("164");
    total += m.num(QStringLiteral("ndc127A")) + m.num(QStringLiteral("ndc544A")) + n("523");
    total += -n("718") + n("712");
    if (!err.ok())
        return false;
    const QString periodo = PeriodoActual();
    if (periodo >= QLatin1String("201503"))
        total += storeCodeOrZero("757", err);
    if (periodo >= QLatin1String("201507"))
        total += storeCodeOrZero("762", err);
    if (periodo >= QLatin1String("201601"))
        total += storeCodeOrZero("766", err);
    // 790 reduces the credits only in September 2020 and from June to September 2021; other
    // periods don't read it.
    if (periodo == QLatin1String("202009")
        || (periodo >= QLatin1String("202106") && periodo <= QLatin1String("202109")))
        total -= storeCodeOrZero("790", err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("537"), total}}, err);
}

bool TraspasaRemanente504(vt::db::Error& err) { return restate("504", err); }
bool TraspasaRemanente540(vt::db::Error& err) { return restate("540", err); }
bool TraspasaRemanente508(vt::db::Error& err) { return restate("508", err); }
bool TraspasaRemanente557(vt::db::Error& err) { return restate("557", err); }
bool TraspasaRemanente161(vt::db::Error& err) { return restate("161", err); }
bool TraspasaRemanente128(vt::db::Error& err) { return restate("128", err); }
bool TraspasaRemanente568(vt::db::Error& err) { return restate("568", err); }

bool TraspasaRemanente737(vt::db::Error& err)
{
    // Before August 2010 a 0 is written instead of skipping the step, so no earlier amount stays
    // in 737 for CalculaCodigo727 to add.
    if (!fromAugust2010())
        return vt::f29::writeMonthRecord({{ndc("737"), 0.0}}, err);
    RowReader m(gRsF29, err);
    const double pesos = m.zn(QStringLiteral("ndc737Tr"));
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord(
        {{ndc("737"), vt::f29::restateRemainder(pesos, gUtmMes[gMesTrabajo], gUtmMesSiguiente)}}, err);
}

bool TraspasaRemanente705(vt::db::Error& err)
{
    if (gAnoTrabajo < 2006)
        return vt::f29::writeMonthRecord({{ndc("705"), 0.0}}, err);
    return restate("705", err);
}

// One signed difference is split over two codes that are never negative. With 602 at 300 and 603
// at 500, 506 gets 0 and 507 gets 200. Both are written each time, so a change of sign clears the
// side used before.
bool CalculaCodigos506y507(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double x = (m.var(ndc("602")) - m.var(ndc("603"))).number(err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("506"), x >= 0 ? x : 0.0}, {ndc("507"), x >= 0 ? 0.0 : -x}}, err);
}

bool CalculaCodigo556(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double x = m.zn(QStringLiteral("COMHAR")) + m.zn(QStringLiteral("COMCAR"));
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("556"), x}}, err);
}

bool CalculaCodigo555(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double x = (m.var(QStringLiteral("VTAHAR")) + m.var(QStringLiteral("VTACAR"))).number(err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("555"), x}}, err);
}

// Runs after CalculaCodigo556 and TraspasaRemanente557, whose results it adds. A 558 larger than
// their sum gives 0: 100 + 50 - 200 is stored as 0, not -50.
bool CalculaCodigo543(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double x = ((m.var(ndc("556")) + m.var(ndc("557"))) - m.var(ndc("558"))).number(err);
    if (!err.ok())
        return false;
    if (x < 0)
        x = 0;
    return vt::f29::writeMonthRecord({{ndc("543"), x}}, err);
}

bool CalculaCodigo727(vt::db::Error& err)
{
    // Starts in July 2010. TraspasaRemanente737 stores 0 for that month, so 727 then equals 725.
    // Earlier periods leave 727 as it is.
    if (!(gAnoTrabajo >= 2011 || (gAnoTrabajo == 2010 && gMesTrabajo >= 7)))
        return true;
    return storeSum("727", "725", "737", err);
}

bool CalculaCodigo706(vt::db::Error& err)
{
    if (gAnoTrabajo < 2006)
        return true;
    return storeSum("706", "704", "705", err);
}

bool CalculaCodigo570(vt::db::Error& err) { return storeSum("570", "160", "161", err); }

// Collects results of other steps (506, 550, 596, 598 and the pools 570, 571, 590, 706, 727), so
// it must follow all of them and precede CalculaTotalAPagar. The result has no floor: a negative
// 547 tells that step how much of the pools was not needed.
bool CalculaCodigo547(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    auto v = [&](const char* c) { return m.var(ndc(c)); };
    double total = (v("595") + v("409") + v("522")).number(err);
    total += (v("526") + v("550") + v("506")).number(err);
    total += v("596").number(err);
    const double c598 = v("598").number(err);
    const Var pools =
        gAnoTrabajo >= 2006 ? v("570") + v("571") + v("590") + v("706") + v("727") : v("570") + v("571") + v("590");
    const double descuentos = pools.number(err);
    if (!err.ok())
        return false;
    bool restaAnticipo = true;
    if (PeriodoActual() >= QLatin1String("201509")) {
        const double c755 =
            vt::f29::storeCode(QStringLiteral("755"), QStringLiteral("No se puede recuperar el codigo 755"), err);
        const double c756 = vt::f29::storeCode(QStringLiteral("756"),
                                               QStringLiteral("No se puede recuperar el codigo 756 en recalculo"), err);
        if (!err.ok())
            return false;
        // From September 2015 the advance in 598 is subtracted only when both 755 and 756 are 0.
        // Either one being set leaves it out of 547.
        restaAnticipo = c755 == 0 && c756 == 0;
    }
    if (restaAnticipo)
        total -= c598;
    total -= descuentos;
    return vt::f29::writeMonthRecord({{ndc("547"), total}}, err);
}

// Needs 538, 537 and 543 up to date. The reduced 89 is written over the value it was read from, so
// 89 must be filled again before another run or 779 is subtracted twice.
bool CalculaCodigo89(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double d = m.num(ndc("538")) - m.num(ndc("537"));
    double v89 = m.num(ndc("89"));
    const double anticipo = m.num(ndc("543"));
    if (!err.ok())
        return false;
    if (d < 0)
        d = 0;
    // A period opened without the code store has no code 779 to read (and nothing to warn about).
    const double c779 = ExisteTablaF29(QStringLiteral("F29_child_1")) ? storeCodeOrZero("779", err) : 0;
    if (!err.ok())
        return false;
    // Equality is allowed and leaves 0. With 89 at 100 and 779 at 130 the user is warned, 89 stays
    // 100, and the step goes on to store its codes.
    if (v89 - c779 >= 0)
        v89 -= c779;
    else
        vt::msg::MsgBox(QStringLiteral("El código 89 no puede ser negativo, por favor disminuya la cantidad "
                                       "ingresada en el código 779."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    double base = v89;
    if (PeriodoActual() >= QLatin1String("201509")) {
        const double c755 = storeCodeOrZero("755", err);
        const double c756 = storeCodeOrZero("756", err);
        if (!err.ok())
            return false;
        // Zeroing 89 does not touch the split of the advance, because from this period the split
        // is measured against debits less credits, floored at 0.
        if (c755 > 0 && c756 == 1)
            v89 = 0;
        base = d;
    }
    // 598 takes as much of the advance as the base covers and 573 the rest, so together they equal
    // 543. An advance of 100 against a base of 70 gives 598 = 70 and 573 = 30.
    const double c598 = base > anticipo ? anticipo : base;
    const double c573 = base > anticipo ? 0 : anticipo - base;
    return vt::f29::writeMonthRecord({{ndc("598"), c598}, {ndc("573"), c573}, {ndc("89"), v89}}, err);
}

// Split by sign like 506 and 507, after TraspasaRemanente540 has restated 540. For example 1000 -
// 200 - 300 - 600 + 50 = -50 stores 549 = 50 and 550 = 0.
bool CalculaCodigos549y550(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    auto v = [&](const char* c) { return m.var(ndc(c)); };
    const double x = (v("113") - v("28") - v("548") - v("540") + v("541")).number(err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("550"), x >= 0 ? x : 0.0}, {ndc("549"), x >= 0 ? 0.0 : -x}}, err);
}

// Needs CalculaCodigo555 first. A negative result is stored as it is and lowers 547.
bool CalculaCodigo596(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    auto v = [&](const char* c) { return m.var(ndc(c)); };
    const double x = (v("39") + v("554") + v("597") + v("555") - v("736")).number(err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("596"), x}}, err);
}

bool CalculaCodigo571(vt::db::Error& err) { return storeSum("571", "126", "128", err); }
bool CalculaCodigo590(vt::db::Error& err) { return storeSum("590", "572", "568", err); }

bool CalculaTotalAPagar(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double total = m.num(ndc("547"));
    const bool desde2006 = gAnoTrabajo >= 2006;
    const bool desde201008 = fromAugust2010();
    // The order of this array is the order of imputation: 590 is used up first and 727 last. The
    // indexes 3 and 4 tested in the loop depend on it.
    const double pozos[5] = {m.num(ndc("590")), m.num(ndc("571")), m.num(ndc("570")),
                             desde2006 ? m.num(ndc("706")) : 0.0, desde201008 ? m.num(ndc("727")) : 0.0};
    if (!err.ok())
        return false;
    double imputado[5] = {0, 0, 0, 0, 0};
    double c91 = total;
    if (total < 0) {
        c91 = 0;
        double resto = -total;
        // Spreads the shortfall over the pools until it runs out. With 547 at -50 and pools 590 =
        // 30, 571 = 10 and 570 = 90, 591 gets 30, 130 gets 10 and 73 gets 10. Whatever exceeds all
        // the pools is dropped, and 91 stays 0.
        for (int i = 0; i < 5; ++i) {
            if ((i == 3 && !desde2006) || (i == 4 && !desde201008))
                continue;
            imputado[i] = pozos[i] >= resto ? resto : pozos[i];
            resto -= imputado[i];
        }
    }
    // When 547 is not negative the imputed amounts are written as 0, which clears those of an
    // earlier run.
    std::vector<std::pair<QString, QVariant>> valores{
        {ndc("91"), c91}, {ndc("591"), imputado[0]}, {ndc("130"), imputado[1]}, {ndc("73"), imputado[2]}};
    if (desde2006)
        valores.emplace_back(ndc("707"), imputado[3]);
    if (desde201008)
        valores.emplace_back(ndc("728"), imputado[4]);
    if (!vt::f29::writeMonthRecord(valores, err))
        return false;
    // Shown only after the write succeeded, so the amount on screen matches the stored 91.
    MuestraMontoAPagar(c91);
    return true;
}

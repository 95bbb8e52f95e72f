// The sales lines the recalculation takes from the month's sales work table and the books: the withholding
// lines (517, 516, 510, 513, 515, 509, 512 and 720 before 2019, 720 alone after), the total-withholding
// pass, and the mining base (120) with its rated lines (123, 703).

#include "form29/recalc/SalesLines.h"

#include "books/sales/WithheldSales.h"
#include "common/Conversions.h"
#include "form29/recalc/MonthQueries.h"
#include "form29/recalc/RecalcRecord.h"
#include "form29/recalc/SalesData.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/Routines.h"

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

QString ndc(const char* codigo) { return QStringLiteral("ndc") + QLatin1String(codigo); }

// The four activity classes of a column stem, added as variants.
Var classes(RowReader& r, const char* stem)
{
    Var suma = 0.0;
    for (const char* clase : {"AFE", "NOA", "TAR", "MIN"})
        suma = suma + r.var(QLatin1String(stem) + QLatin1String(clase));
    return suma;
}

// Filled by reference in notes(). Its eight amounts share one type, so two of them swapped in that
// call would still compile and put figures in the wrong lines.
struct NoteSums {
    double netoPar = 0, ivaPar = 0, retPar = 0, netoTot = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
    int32_t cantPar = 0, cantTot = 0;
};

// The month's national notes of a type with their withholdings.
NoteSums notes(int16_t tipo)
{
    NoteSums s;
    SumaVtaNacRetencion(gSesionLibros.nMes, tipo, s.netoPar, s.ivaPar, s.retPar, s.netoTot, s.ivaTot, s.retTot,
                        s.netoSin, s.ivaSin, s.cantPar, s.cantTot);
    return s;
}

// Floors at 0: -100 gives 0, 250 stays 250.
double max0(double x) { return x >= 0 ? x : 0; }

} // namespace

bool CalculaVentasRetencionTotal(vt::db::Error& err)
{
    if (ExistenVentasConRetencion()) {
        notes(1);
        notes(2);
    }
    auto fila = vt::f29::readConcept(QStringLiteral("VTARET"), vt::f29::MissingTable::Absent, err);
    if (!err.ok())
        return false;
    if (fila) {
        RowReader r(*fila, err);
        classes(r, "DOCTOT");
        classes(r, "MONTOT");
        if (!err.ok())
            return false;
    }
    // Nothing of the record changes: the save keeps the row as it is.
    return vt::f29::writeMonthRecord({}, err);
}

// Takes the class sums of VTARET, nets the notes into them when the books hold withheld sales,
// saves 517, 510 and 513, and then derives 516, 509, 512 and 720. With no VTARET row the four
// figures stay 0 and 720 is written as 0.
bool CalculaVentasRetencionParcial(vt::db::Error& err)
{
    double dv = 0, nv = 0, mv = 0, dn = 0;
    auto fila = vt::f29::readConcept(QStringLiteral("VTARET"), vt::f29::MissingTable::Absent, err);
    if (!err.ok())
        return false;
    if (fila) {
        RowReader r(*fila, err);
        dv = classes(r, "DOCPAR").number(err);
        nv = classes(r, "INRPAR").number(err);
        mv = classes(r, "MONPAR").number(err);
        fila->close();
        if (!err.ok())
            return false;
        if (ExistenVentasConRetencion()) {
            const NoteSums deb = notes(1);
            const NoteSums cre = notes(2);
            dn = deb.netoPar - cre.netoPar;
            // VAT left after withholding, debit notes added and credit notes taken off. With 190
            // less 100 on debit notes, 500 from the table and 38 less 0 on credit notes, it gives
            // 90 + 500 - 38 = 552.
            nv = max0((deb.ivaPar - deb.retPar) + nv - (cre.ivaPar - cre.retPar));
            std::vector<std::pair<QString, QVariant>> valores;
            if (nv > 0)
                valores = {{ndc("517"), nv}, {ndc("510"), cre.ivaSin}, {ndc("513"), deb.ivaSin}};
            else
                valores = {{ndc("517"), 0.0}, {ndc("516"), 0.0}, {ndc("510"), cre.ivaSin}, {ndc("513"), deb.ivaSin}};
            // 510, 513 and 517 must be saved before the reader further down, since 509, 512 and
            // 516 are decided from the record's values.
            if (!vt::f29::writeMonthRecord(valores, err))
                return false;
            RowReader m(gRsF29, err);
            if (met(m.var(ndc("587")) < 0.0) && !vt::f29::writeMonthRecord({{ndc("515"), 0.0}}, err))
                return false;
            if (!err.ok())
                return false;
        }
    }
    RowReader m(gRsF29, err);
    std::vector<std::pair<QString, QVariant>> valores;
    // An empty 510 leaves 509 untouched; a filled one of 0 or less clears it. The pair 513 and 512
    // follows the same rule.
    if (!met(m.var(ndc("510")) > 0.0) && !m.var(ndc("510")).isNull())
        valores.emplace_back(ndc("509"), 0.0);
    if (!met(m.var(ndc("513")) > 0.0) && !m.var(ndc("513")).isNull())
        valores.emplace_back(ndc("512"), 0.0);
    // Negative here means the books had no withheld sales, because the branch above floors nv at
    // 0.
    if (nv < 0) {
        valores.emplace_back(ndc("516"), 0.0);
        valores.emplace_back(ndc("517"), 0.0);
    } else {
        // The DOCPAR sum goes to 516 unless 517 stands at 0: three documents with a 517 of 0 still
        // give 516 = 0.
        const Var c517 = m.var(ndc("517"));
        valores.emplace_back(ndc("516"), met(c517 == 0.0) ? 0.0 : dv);
    }
    valores.emplace_back(ndc("720"), max0(dn + mv));
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord(valores, err);
}

// Takes 720 straight from the notes and the books, without the work table: debit notes of 1000,
// credit notes of 400 and an n5 of 250 give 850. A negative result is stored as 0.
bool CalculaCodigo720(vt::db::Error& err)
{
    const double n5 = ExistenVentasConIVANoRetenido() ? SumaNetoVentasDoc5() : 0;
    const NoteSums deb = notes(1);
    const NoteSums cre = notes(2);
    return vt::f29::writeMonthRecord({{ndc("720"), max0((deb.netoPar - cre.netoPar) + n5)}}, err);
}

bool CalculaVentasMineras(vt::db::Error& err)
{
    // How a concept enters the base: Both adds MONPARMIN to MONTOTMIN, the IfPositive kinds drop a
    // sum that is not above 0, and Less subtracts.
    enum Kind { Total, Both, BothIfPositive, TotalIfPositive, Less };
    struct Concept {
        const char* nombre;
        Kind kind;
    };
    static const Concept kConcepts[] = {
        {"VTAEXP", Total},
        {"VTAINT", Both},
        {"VTAINT_NG", BothIfPositive},
        {"VTARMC", Both},
        {"VTARET", Both},
        {"VTAFAC", Total},
        {"VTAFAC_NG", TotalIfPositive},
        {"VTABOL", Total},
        {"VTADEB", Total},
        {"VTACRE", Less},
        {"VTACRE_NG", Less},
        {"VTANCV", Less},
        {"LIQFAC", Total},
        {"VCPME", Total},
    };
    double t = 0;
    for (const Concept& c : kConcepts) {
        // Compared as text, since two equal literals need not share an address.
        if (QLatin1String(c.nombre) == QLatin1String("VTANCV") && gAnoTrabajo < 2006)
            continue;
        auto fila = vt::f29::readConcept(QLatin1String(c.nombre), vt::f29::MissingTable::Absent, err);
        if (!err.ok())
            return false;
        if (!fila)
            continue;
        RowReader r(*fila, err);
        const Var total = r.var(QStringLiteral("MONTOTMIN"));
        switch (c.kind) {
        case Total: t += total.number(err); break;
        case Both: t += (total + r.var(QStringLiteral("MONPARMIN"))).number(err); break;
        case BothIfPositive: {
            const Var suma = total + r.var(QStringLiteral("MONPARMIN"));
            // With -500 and 200 nothing is added, where Both would lower the base by 300.
            if (met(suma > 0.0))
                t += suma.orZero();
            break;
        }
        case TotalIfPositive:
            if (met(total > 0.0))
                t += total.orZero();
            break;
        case Less: t -= total.number(err); break;
        }
        if (!err.ok())
            return false;
    }
    RowReader m(gRsF29, err);
    // A 565 above 0 forces 120 to 0 whatever the concepts add up to.
    const bool conPerdida = met(m.var(ndc("565")) > 0.0);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("120"), conPerdida ? 0.0 : max0(t)}}, err);
}

// Reads the 120 that CalculaVentasMineras stores, so it must run after it. Each product is rounded
// to whole units before its deduction: 3 % of 1015 is 30.45, so 30, and a 122 of 10 leaves 20 for
// 123. Before 2006, 703 is written as 0.
bool CalculaCodigos123y703(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double a = Redondear((m.var(QStringLiteral("TASAMIN")) * m.var(ndc("120"))).number(err) / 100, 0);
    const double d123 = a - m.num(ndc("122"));
    double r703 = 0;
    if (gAnoTrabajo >= 2006) {
        const double c = Redondear((m.var(ndc("701")) * m.var(ndc("702"))).number(err) / 100, 0);
        const double d703 = c - m.num(ndc("711"));
        r703 = d703 > 0 ? d703 : 0;
    }
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{ndc("123"), d123 > 0 ? d123 : 0.0}, {ndc("703"), r703}}, err);
}

// The PPM lines of the recalculation: the month's PPM row (PPM_mm) with the gross sales subject to PPM, the
// base and rate (codes 563 and 115), the mining rates without base, the net PPM (code 62), the PPM of
// artisan workshops (code 70) and the checks of the PPM and payment lines.

#include "form29/recalc/PpmSteps.h"

#include "books/sales/WithheldSales.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "form29/PpmTables.h"
#include "form29/recalc/MonthQueries.h"
#include "form29/recalc/PpmDetails.h"
#include "form29/recalc/RecalcRecord.h"
#include "form29/recalc/SalesData.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/UserSession.h"

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

// Steps that turn the month's sales tables into the PPM codes of the month record, each reading
// what an earlier one stored. CalculaVentasPPM must come first, since it creates the PPM row if
// absent and fills TotVta; CalculaBasePPM then stores code 563, CalculaTasaPPM reads 563 to store
// 115, and CalculaPPMNeto reads 115 to store 62. The workshop and payment steps work on the month
// record without the PPM row. The steps share the open record gRsF29 and the session's regime, and
// the first error left in err makes later reads and writes do nothing.
QString ppmSql() { return QStringLiteral("SELECT * FROM ") + vt::f29::monthTable(QStringLiteral("PPM")); }

// The rate that applies by INGUSR: 0 the system's, 1 the user's, any other value none.
double applicableRate(RowReader& r)
{
    // An empty mark reads as 0 through zn and so selects TasaPPM. With INGUSR 2 neither rate is
    // read and the result is 0, which the callers treat as having no rate.
    const double ingusr = r.zn(QStringLiteral("INGUSR"));
    if (ingusr == 0)
        return r.zn(QStringLiteral("TasaPPM"));
    if (ingusr == 1)
        return r.zn(QStringLiteral("CalcTasaPPM"));
    return 0;
}

// Tests the regime flag alone. CalculaBasePPM adds the period limit itself, and CalculaPPMNeto
// compares the flag directly because it also has to tell the value 1 apart.
bool under14Bis() { return gRegimen14Bis == -1; }

// One concept's contribution to a sales sum.
enum class Term { Tot, TotPar, TotIfPositive, MinusTot };
struct ConceptTerm {
    const char* concepto;
    Term term;
};

// Sums the concepts of a class ("AFE", "TAR"); `extra` adds what a concept brings beyond its
// amounts. A table that cannot be opened fails; an absent concept adds nothing.
template <class Extra>
Var sumConcepts(const ConceptTerm* terms, int n, const QString& clase, vt::db::Error& err, Extra extra)
{
    // The sum is a Var and not a double so that an empty amount is not silently taken as 0; the
    // callers convert it with number(), which turns a Null sum into an error.
    Var s = 0.0;
    for (int i = 0; i < n && err.ok(); ++i) {
        const QString concepto = QString::fromLatin1(terms[i].concepto);
        auto rs = vt::f29::readConcept(concepto, vt::f29::MissingTable::Fails, err);
        // Reached for an absent concept and for a failed read alike; after a failure the loop
        // condition ends the loop, so the caller must check err before using the sum.
        if (!rs)
            continue;
        RowReader r(*rs, err);
        // The class completes the column name, so "AFE" reads MONTOTAFE and "TAR" reads MONTOTTAR
        // from the same concept table.
        const Var tot = r.var(QStringLiteral("MONTOT") + clase);
        switch (terms[i].term) {
        case Term::Tot: s = s + tot; break;
        case Term::TotPar: s = s + (tot + r.var(QStringLiteral("MONPAR") + clase)); break;
        case Term::TotIfPositive:
            if (met(tot > 0.0))
                s = s + tot;
            break;
        case Term::MinusTot: s = s - tot; break;
        }
        // Runs after the concept's own amounts are in, and its result replaces the sum. An extra
        // with nothing to add must therefore return the sum it was given.
        s = extra(concepto, r, s);
    }
    return s;
}

// The names must match those tested in the lambda of CalculaVentasPPM: without VTADEB, VTACRE or
// VTARET here, their note adjustments would never run.
constexpr ConceptTerm kPpmConcepts[] = {{"VTAEXP", Term::Tot},
                                        {"VTAINT", Term::TotPar},
                                        {"VTARMC", Term::TotPar},
                                        {"VTAINT_NG", Term::TotPar},
                                        {"VTARET", Term::TotPar},
                                        {"VTAFAC", Term::Tot},
                                        {"VTAFAC_NG", Term::TotIfPositive},
                                        {"VTABOL", Term::Tot},
                                        {"VTADEB", Term::Tot},
                                        {"VTACRE", Term::MinusTot},
                                        {"VTACRE_NG", Term::MinusTot},
                                        {"VTANCV", Term::MinusTot},
                                        {"LIQFAC", Term::Tot},
                                        {"VCPME", Term::Tot},
                                        {"IVAINMB", Term::Tot}};

// Not a subset of the list above with equal terms: VTAFAC_NG counts here even when negative, and
// VCPME also brings its MONPAR amount. A change to one list should not be copied blindly to the
// other.
constexpr ConceptTerm kWorkshopConcepts[] = {
    {"VTAEXP", Term::Tot},         {"VTAINT", Term::TotPar}, {"VTARMC", Term::TotPar}, {"VTARET", Term::TotPar},
    {"VTAFAC", Term::Tot},         {"VTABOL", Term::Tot},    {"VTADEB", Term::Tot},    {"VTACRE", Term::MinusTot},
    {"VTACRE_NG", Term::MinusTot}, {"LIQFAC", Term::Tot},    {"VTAFAC_NG", Term::Tot}, {"VTAINT_NG", Term::TotPar},
    {"VCPME", Term::TotPar}};

// Net amounts of the month's national debit and credit notes with partial and total withholding.
struct NoteSums {
    double pd = 0, td = 0, pc = 0, tc = 0;
};

NoteSums noteSums()
{
    // Without sales with withholding the four sums stay 0, so every adjustment that
    // CalculaVentasPPM makes from them has no effect.
    NoteSums n;
    if (!ExistenVentasConRetencion())
        return n;
    // Only the partial and total net amounts leave the lambda, through its reference parameters;
    // the VAT, withholding and count outputs are there because the call requires them. Type 1
    // fills the debit pair and type 2 the credit pair.
    auto suma = [](int16_t tipo, double& parcial, double& total) {
        double ivaPar = 0, retPar = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
        int32_t cantPar = 0, cantTot = 0;
        SumaVtaNacRetencion(gSesionLibros.nMes, tipo, parcial, ivaPar, retPar, total, ivaTot, retTot, netoSin, ivaSin,
                            cantPar, cantTot);
    };
    suma(1, n.pd, n.td);
    suma(2, n.pc, n.tc);
    return n;
}

// The workshop percentage as the PPM page keeps it: "0" 1.5 %, "1" 3 %, empty or blank not chosen.
bool percentageMissing(const QVariant& porcentaje)
{
    return porcentaje.isNull() || porcentaje.toString().trimmed().isEmpty();
}

double workshopRate(const QVariant& porcentaje)
{
    const QString p = porcentaje.toString().trimmed();
    // The comparison is on trimmed text, so " 1 " still gives 3 %. A value other than "0" and "1",
    // such as "2", gives rate 0 without being reported as missing by percentageMissing.
    return p == QLatin1String("0") ? 0.015 : p == QLatin1String("1") ? 0.03 : 0;
}

} // namespace

namespace vt::f29 {

// Only shows the message; the caller decides on the result and on what remains stored. The line
// number is looked up from the code, so it is not fixed in the text.
void warnCode62Limit()
{
    checkWarning(QStringLiteral("El valor de la Línea ") + lineText(QStringLiteral("62"))
                 + QStringLiteral(" Código 62 no puede ser superior a : $ 9.999.999.999.999.") + QLatin1Char('\n')
                 + QStringLiteral("Si el valor es cero, confírmelo pinchando el botón Aceptar en dicha pantalla."));
}

} // namespace vt::f29

bool CalculaVentasPPM(vt::db::Error& err)
{
    const NoteSums n = noteSums();
    // Net effect of all notes, debit less credit. With pd 100, pc 30, td 50 and tc 20, k is 70 +
    // 30 = 100. VTADEB adds 50 and VTACRE takes 20, so when VTARET also takes off k the three
    // adjustments together come to 30 - 100 = -70, the partial notes alone.
    const double k = (n.pd - n.pc) + (n.td - n.tc);
    const Var s =
        sumConcepts(kPpmConcepts, int(std::size(kPpmConcepts)), QStringLiteral("AFE"), err,
                    [&](const QString& concepto, RowReader& r, Var suma) -> Var {
                        if (concepto == QLatin1String("VTADEB"))
                            return suma + n.td;
                        if (concepto == QLatin1String("VTACRE"))
                            return suma - n.tc;
                        if (concepto != QLatin1String("VTARET"))
                            return suma;
                        // Sales with withheld VAT that match the form's lines carry the
                        // notes too: take them off once.
                        const Var ret = r.var(QStringLiteral("MONTOTAFE")) + r.var(QStringLiteral("MONPARAFE"));
                        RowReader mes(gRsF29, err);
                        const Var lineas = mes.var(QStringLiteral("ndc587")) + mes.var(QStringLiteral("ndc720"));
                        // Both conditions are needed: the withheld sales must equal codes 587 plus
                        // 720 exactly, and there must be sales with VAT not withheld. Otherwise k
                        // stays in the sum.
                        if (met(ret == lineas) && ExistenVentasConIVANoRetenido())
                            return suma - k;
                        return suma;
                    });
    if (!err.ok())
        return false;
    // A Null sum becomes an error here, before the PPM row is opened, so the former TotVta is left
    // untouched.
    const double total = s.number(err);
    if (!err.ok())
        return false;

    auto rs = vt::f29::openF29(ppmSql(), err);
    if (!err.ok())
        return false;
    // The month has no PPM row yet. Its amounts, rates and INGUSR start at 0, so the new row
    // points to the system's rate, itself 0 until something fills it.
    if (rs.eof()) {
        rs.addNew();
        for (const char* c :
             {"TotVta", "oTotAfe", "Ajuste", "TasaPPM", "OtrosPPM", "TotRetiros", "INGUSR", "CalcTasaPPM"})
            rs.setValue(QString::fromLatin1(c), 0);
        if (!rs.update()) {
            err = rs.lastError();
            return false;
        }
    }
    // Reopening lets the edit below find the row with moveFirst in the same way whether it already
    // existed or was just added.
    rs.close();
    rs = vt::f29::openF29(ppmSql(), err);
    if (!err.ok())
        return false;
    // A negative total, as when credit notes exceed the sales, is stored as 0. The steps are
    // chained so that the first failure skips the rest, and its error is taken before the pending
    // edit is dropped.
    if (!rs.moveFirst() || !rs.edit() || !rs.setValue(QStringLiteral("TotVta"), total >= 0 ? total : 0.0)
        || !rs.update()) {
        err = rs.lastError();
        rs.cancelUpdate();
        return false;
    }
    return true;
}

bool CalculaBasePPM(vt::db::Error& err)
{
    auto ppm = vt::f29::openF29(ppmSql(), err);
    RowReader p(ppm, err);
    const double tasa = applicableRate(p);
    // With TotVta 1000, oTotAfe 200 and Ajuste 300 this gives 900. With 100, 0 and 300 it gives
    // -200, which becomes 0 below. A missing PPM row shows up as an error in these reads.
    double ingreso = p.zn(QStringLiteral("TotVta")) + p.zn(QStringLiteral("oTotAfe")) - p.zn(QStringLiteral("Ajuste"));
    if (!err.ok())
        return false;
    ppm.close();
    if (ingreso < 0)
        ingreso = 0;

    RowReader m(gRsF29, err);
    Var base = ingreso;
    // Six-digit year and month compare correctly as text: "201612" is below "201701". In those
    // earlier periods the withdrawals replace the income computed above, and the loss test does
    // not apply.
    if (PeriodoActual() < QLatin1String("201701") && under14Bis()) {
        base = m.var(QStringLiteral("TotRetiros"));
    } else {
        // A declared loss without rate, credit or PPM suspends the base.
        const auto perdida = m.var(QStringLiteral("ndc30")) > 0.0 && Var(tasa) == 0.0
                             && m.var(QStringLiteral("ndc68")) == 0.0 && m.var(QStringLiteral("ndc62")) == 0.0;
        if (met(perdida))
            base = 0.0;
    }
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{QStringLiteral("ndc563"), base.toVariant()}}, err);
}

bool CalculaTasaPPM(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double tasa = 0;
    // Needs code 563 already stored by CalculaBasePPM. With a base of 0 the PPM row is not even
    // opened and rate 0 is written, which clears a rate left from before.
    if (met(m.var(QStringLiteral("ndc563")) != 0.0)) {
        auto ppm = vt::f29::openF29(ppmSql(), err);
        RowReader p(ppm, err);
        tasa = applicableRate(p);
    }
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{QStringLiteral("ndc115"), tasa}}, err);
}

bool LimpiaTasasSinBase(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const bool sinBaseMinera = met(m.var(QStringLiteral("ndc120")) == 0.0);
    // The year is tested first so that column ndc701 is not read for earlier years; RowReader
    // makes an error of a column the record does not have.
    const bool sinBaseH = gAnoTrabajo >= 2006 && met(m.var(QStringLiteral("ndc701")) == 0.0);
    // Opened after both reads, so that an error in them prevents the edit: set() then does nothing
    // and save() returns false. If both bases are present, the record is saved with no column
    // changed.
    vt::f29::MonthRecordEdit e(err);
    if (sinBaseMinera)
        e.set(QStringLiteral("TASAMIN"), 0.0);
    if (sinBaseH)
        e.set(QStringLiteral("ndc702"), 0.0);
    return e.save();
}

bool CalculaPPMNeto(vt::db::Error& err)
{
    auto ppm = vt::f29::openF29(ppmSql(), err);
    RowReader p(ppm, err);
    const double otros = p.zn(QStringLiteral("OtrosPPM"));
    if (!err.ok())
        return false;
    const QString periodo = PeriodoActual();
    bool general = true;
    if (periodo < QLatin1String("201701")) {
        // Under this regime the step succeeds without writing, so code 62 keeps whatever value it
        // had.
        if (gRegimen14Bis == 1)
            return true;
        general = gRegimen14Bis != -1;
    }
    RowReader m(gRsF29, err);
    // The rate comes from the month record and not from the PPM row, so CalculaTasaPPM must have
    // run for the current base.
    const double r = m.num(QStringLiteral("ndc115"));
    const double c = m.num(QStringLiteral("ndc68"));
    double x = 0;
    if (general) {
        // The mark's column comes with the layouts from 201410.
        const bool descuento =
            periodo >= QLatin1String("201410") && vt::f29::netPpmDiscount(periodo, p.zn(QStringLiteral("ppmIngreA")));
        const double b = vt::f29::CalculaTotalAfecto(p.zn(QStringLiteral("TotVta")), p.zn(QStringLiteral("oTotAfe")),
                                                     p.zn(QStringLiteral("Ajuste")));
        x = vt::f29::netPpm(r, b, c, otros, descuento);
    } else {
        double retiros = m.num(QStringLiteral("TotRetiros"));
        // A stored -1 counts as no withdrawals; it must not enter the calculation as an amount.
        if (retiros == -1)
            retiros = 0;
        x = vt::f29::netPpmOnWithdrawals(r, retiros, c);
    }
    if (!err.ok())
        return false;
    const double codigo62 = x > 0 ? x : 0;
    if (!vt::f29::writeMonthRecord({{QStringLiteral("ndc62"), codigo62}}, err))
        return false;
    // The limit itself is accepted: 9,999,999,999,999 passes and 10,000,000,000,000 warns. This
    // false comes with err still clean, which is how the caller tells it from a database failure.
    if (codigo62 > vt::f29::kCode62Limit) {
        vt::f29::warnCode62Limit();
        return false;
    }
    return true;
}

bool CalculaPPMTallerArtesanal(int16_t& mostrar, vt::db::Error& err)
{
    const Var suma = sumConcepts(kWorkshopConcepts, int(std::size(kWorkshopConcepts)), QStringLiteral("TAR"), err,
                                 [](const QString&, RowReader&, Var s) { return s; });
    double s = suma.number(err);
    if (!err.ok())
        return false;
    if (s < 0)
        s = 0;
    RowReader m(gRsF29, err);
    const QVariant porcentaje = m.raw(QStringLiteral("Porcentaje"));
    if (!err.ok())
        return false;
    // Without sales a missing percentage is no obstacle: the rate is 0 and code 70 is written as
    // 0. With sales, the step leaves before writing, so code 70 keeps its former value.
    if (percentageMissing(porcentaje) && s != 0) {
        if (mostrar != 0)
            vt::f29::checkWarning(QStringLiteral("Por favor ingrese el % a utilizar en la Línea ")
                                  + vt::f29::lineText(QStringLiteral("70"))
                                  + QStringLiteral(" PPM de Taller Artesanal Art. 84, c)"));
        return false;
    }
    // Sales of 1,000,000 give 15,000 with percentage "0" and 30,000 with "1".
    return vt::f29::writeMonthRecord({{QStringLiteral("ndc70"), Redondear(workshopRate(porcentaje) * s, 0)}}, err);
}

bool CalculaPPMTallerArtesanalTidu(int16_t& mostrar, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const QVariant porcentaje = m.raw(QStringLiteral("Porcentaje"));
    double b = 0;
    for (const char* c : {"Tidu02_2", "Tidu04_2", "FacMon_2", "BolMon_2", "Tidu16_2"})
        b += m.num(QString::fromLatin1(c));
    if (!err.ok())
        return false;
    if (b < 0)
        b = 0;
    // Base and PPM are stored before the percentage is checked, unlike in
    // CalculaPPMTallerArtesanal, so both stay on the record even when the step then returns false.
    if (!vt::f29::writeMonthRecord(
            {{QStringLiteral("TIDU81"), b}, {QStringLiteral("TIDU82"), Redondear(workshopRate(porcentaje) * b, 0)}},
            err))
        return false;
    RowReader guardado(gRsF29, err);
    const Var base = guardado.var(QStringLiteral("TIDU81"));
    if (!err.ok())
        return false;
    if (porcentaje.isNull() && met(base != 0.0)) {
        if (mostrar != 0)
            vt::f29::checkWarning(QStringLiteral("Por favor ingrese el % a utilizar en la Línea ")
                                  + vt::f29::lineText(QStringLiteral("70"))
                                  + QStringLiteral(" PPM de Talleres Artesanales u obreros."));
        return false;
    }
    // The value "2" is present but is neither of the two rates; workshopRate gave 0 for it, so
    // TIDU82 was stored as 0 and the user is asked to choose.
    if (porcentaje.toString() == QLatin1String("2") && met(base != 0.0)) {
        if (mostrar != 0)
            vt::f29::checkWarning(QStringLiteral("Por favor ingrese el % a utilizar (1.5 ó 3.0) en la Línea ")
                                  + vt::f29::lineText(QStringLiteral("70"))
                                  + QStringLiteral(" para el cálculo del PPM de Talleres Artesanales u obreros."));
        return false;
    }
    return true;
}

bool ValidaPPMF29(int16_t& mostrar, vt::db::Error& err)
{
    auto ppm = vt::f29::openF29(ppmSql(), err);
    RowReader p(ppm, err);
    const double tasa = applicableRate(p);
    const double ventas = under14Bis() ? 0 : p.zn(QStringLiteral("TotVta"));
    // The same income as in CalculaBasePPM, except that the sales are left out under regime -1. No
    // floor is needed, as the check below only looks for amounts above 0.
    const double ingreso = p.zn(QStringLiteral("oTotAfe")) + ventas - p.zn(QStringLiteral("Ajuste"));
    RowReader m(gRsF29, err);
    const double perdida = m.zn(QStringLiteral("ndc30"));
    auto c = [&m](const char* codigo) { return m.var(QStringLiteral("ndc") + QLatin1String(codigo)); };
    if (!err.ok())
        return false;

    bool resultado = true;
    // Records the failure whether or not it is shown and lets the checks go on, so one call can
    // give several warnings.
    auto falla = [&](const QString& texto) {
        resultado = false;
        if (mostrar != 0)
            vt::f29::checkWarning(texto);
    };

    if (ingreso > 0 && tasa == 0 && perdida == 0) {
        double numErr = 0;
        auto ind = TraerIndicadorPPM0(QString::number(gAnoTrabajo), numErr);
        bool indicador = false;
        // The year's indicator excuses a missing rate. If it cannot be read or has no row, it
        // counts as not set and the check fails; the lookup's error is not passed on to err.
        if (numErr == 0 && !ind.eof())
            indicador = Var::from(ind.value(QStringLiteral("f29PPMIndica"))).orZero() != 0;
        if (!indicador)
            falla(QStringLiteral("Usted registró ingresos brutos a través de los detalles de las ventas y no ha "
                                 "registrado la tasa de PPM aplicable o el monto de pérdida en la línea ")
                  + vt::f29::lineText(QStringLiteral("30")) + QLatin1Char('.'));
    }

    // These comparisons give Tri values, and the overloaded && does not short-circuit, so every
    // column named is read even when the first part is already false. An absent one sets err,
    // which the final return takes into account.
    if (met(c("565") == 0.0 && c("120") != 0.0 && c("122") == 0.0 && m.var(QStringLiteral("TASAMIN")) == 0.0
            && c("123") == 0.0))
        falla(QStringLiteral("Usted registró ingresos por concepto de actividad minera Art. 84, letra (a) y no ha "
                             "registrado la tasa de PPM aplicable o el monto de pérdida en la línea ")
              + vt::f29::lineText(QStringLiteral("120")) + QLatin1Char('.'));

    if (gAnoTrabajo >= 2006) {
        const QString n = vt::f29::lineText(QStringLiteral("700"));
        // The checks below overlap. With 701 at 1000 and 700, 702, 703 and 711 at 0, both the
        // check for a base without rate and the one for income without rate or loss fail, giving
        // two warnings.
        const Var c700 = c("700"), c701 = c("701"), c702 = c("702"), c703 = c("703"), c711 = c("711");
        if (met(c703 > 0.0 && (c702 == 0.0 || c701 == 0.0)))
            falla(QStringLiteral("Usted registró ingresos por concepto de actividad minera Art. 84, letra (h) y no ha "
                                 "registrado la tasa de PPM aplicable o el monto de base imponible en línea ")
                  + n + QLatin1Char('.'));
        if (met(c702 > 0.0 && (c701 == 0.0 || c703 < 0.0)))
            falla(QStringLiteral("Usted registró Tasa por concepto de actividad minera Art. 84, letra (h) y no ha "
                                 "registrado el monto de base imponible en línea ")
                  + n + QLatin1Char('.'));
        if (met(c701 > 0.0 && (c702 == 0.0 || c703 < 0.0)))
            falla(QStringLiteral("Usted registró base imponible por concepto de actividad minera Art. 84, letra (h) y "
                                 "no ha registrado la tasa de PPM aplicable en línea ")
                  + n + QLatin1Char('.'));
        if (met(c700 == 0.0 && c701 != 0.0 && c711 == 0.0 && c702 == 0.0 && c703 == 0.0))
            falla(QStringLiteral("Usted registró ingresos por concepto de actividad minera Art. 84, letra (h) y no ha "
                                 "registrado la tasa de PPM aplicable o el monto de pérdida en la línea ")
                  + n + QLatin1Char('.'));
        if (met(c700 > 0.0 && c703 > 0.0))
            falla(
                QStringLiteral("En línea ") + n
                + QStringLiteral(", si tiene datos en el Código 700, el Código 703 de la misma Línea debe ser cero."));
    }
    // The columns read inside the checks may have set err after the test at the top, so it is
    // looked at again here.
    return err.ok() && resultado;
}

bool ValidaLineasPago(int16_t& mostrar, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const Var c91 = m.var(QStringLiteral("ndc91")), c92 = m.var(QStringLiteral("ndc92")),
              c93 = m.var(QStringLiteral("ndc93"));
    if (!err.ok())
        return false;
    // Code 94 is a total only when there is a surcharge in 92 or 93. With 91 at 1000, 92 at 50 and
    // 93 at 20 it is 1070; with 92 and 93 at 0 it is 0 and not 1000, and the checks below pass.
    const Var c94 = met(c92 > 0.0 || c93 > 0.0) ? c91 + c92 + c93 : Var(0.0);
    if (!vt::f29::writeMonthRecord({{QStringLiteral("ndc94"), c94.toVariant()}}, err))
        return false;

    // Returns false in every case so that a check can return its result directly, which ends the
    // step at the first failure.
    auto falla = [&](const QString& texto) {
        if (mostrar != 0)
            vt::f29::checkWarning(texto);
        return false;
    };
    auto l = [](const char* codigo) { return vt::f29::lineText(QString::fromLatin1(codigo)); };
    // With 91 at 1000, 92 at 50 and 93 at 0, code 94 has already been stored as 1050 when this
    // check fails; the value is not taken back.
    if (met(c92 > 0.0 && (c91 == 0.0 || c93 == 0.0 || c94 == 0.0)))
        return falla(QStringLiteral("Si Línea ") + l("92")
                     + QStringLiteral(" Código 92 es mayor que cero, entonces las Líneas ") + l("91")
                     + QStringLiteral(" Código 91, ") + l("93") + QStringLiteral(" Código 93 y ") + l("94")
                     + QStringLiteral(" Código 94 deben ser MAYORES que CERO."));
    if (met(c93 > 0.0 && (c91 == 0.0 || c94 == 0.0)))
        return falla(QStringLiteral("Si Línea ") + l("93")
                     + QStringLiteral(" Código 93 es mayor que cero, entonces las Líneas ") + l("91")
                     + QStringLiteral(" Código 91 y ") + l("94")
                     + QStringLiteral(" Código 94 deben ser MAYORES que CERO."));
    if (met(c94 > 0.0 && (c91 == 0.0 || c93 == 0.0)))
        return falla(QStringLiteral("Si Línea ") + l("94")
                     + QStringLiteral(" Código 94 es mayor que cero, entonces las Líneas ") + l("91")
                     + QStringLiteral(" Código 91 y ") + l("93")
                     + QStringLiteral(" Código 93 deben ser MAYORES que CERO."));
    return true;
}

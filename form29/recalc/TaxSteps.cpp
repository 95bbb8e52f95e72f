// Lines of the recalculation outside the PPM: the reading of one code of the code-value store, code 156
// (the 2020 loan repayment) and the subtotal of taxes (code 595), the additional-tax totals (602, 603), the
// VAT determined (89, 77) with the code-750 box, the purchase codes from the month's purchase work table
// COMDATA_mm, and the code-712 warning.

#include "form29/recalc/TaxSteps.h"

#include "books/store/BooksSession.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/MonthExtras.h"
#include "form29/PurchaseSummaryRows.h"
#include "form29/recalc/MonthQueries.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <cmath>

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

// Sum of month-record codes, an empty code as 0.
double sumCodes(RowReader& m, std::initializer_list<const char*> codigos)
{
    double s = 0;
    for (const char* c : codigos)
        s += m.zn(QStringLiteral("ndc") + QLatin1String(c));
    return s;
}

} // namespace

namespace vt::f29 {

// Multiplying before dividing keeps the halves exact, and nearbyint in the default rounding mode
// sends them to the even neighbour: a base of 50 gives 1.5 and so 2, a base of 150 gives 4.5 and
// so 4, where std::round would give 5.
double loanRepaymentBase(double base563) { return std::nearbyint(base563 * 3 / 100); }

} // namespace vt::f29

// Combines the month record's 563 with the adjustments of the COD156 row and stores the result as
// a code value. CalculaSubtotalImpuestos adds 156 from the store, so this step has to come first
// for the subtotal to count the new value.
bool CalculaCodigo156(vt::db::Error& err)
{
    // Periods are year and month in six digits, so text order is date order. Earlier months keep
    // whatever 156 they have.
    if (PeriodoActual() < QLatin1String("202109"))
        return true;
    RowReader m(gRsF29, err);
    const Var base = m.var(QStringLiteral("ndc563"));
    if (!err.ok())
        return false;
    double chk = 0, positivo = 0, negativo = 0;
    {
        // A separate error keeps a failed read of COD156 from failing the step: the three values
        // then stay or return to 0, and 156 is written as 0.
        vt::db::Error lectura;
        auto rs =
            vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM COD156 WHERE MES = ? and AGNO = ?"),
                                                 {int(gMesTrabajo), int(gAnoTrabajo)}, lectura);
        if (lectura.ok() && !rs.eof()) {
            RowReader r(rs, lectura);
            chk = std::nearbyint(r.zn(QStringLiteral("ndChkPrestamo")));
            positivo = r.zn(QStringLiteral("POSITIVO"));
            negativo = r.zn(QStringLiteral("NEGATIVO"));
            if (!lectura.ok())
                chk = positivo = negativo = 0;
        }
    }
    double valor = 0;
    // The adjustments count only together with the mark and a positive base. A base of 100000 with
    // 200 and 50 gives 3000 + 200 - 50 = 3150.
    if (chk == 1 && met(base > 0.0))
        valor = vt::f29::loanRepaymentBase(base.orZero()) + positivo - negativo;
    double numErr = 0;
    GrabarCodigoF29(QStringLiteral("156"), valor, numErr);
    return true;
}

// Adds the month record's codes, then from 2020 those kept in the code store, and saves the
// floored sum as 595. The codes it adds must already be up to date, among them 89 from
// CalculaIVADeterminado and 123 and 703 from the mining step.
bool CalculaSubtotalImpuestos(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double total = sumCodes(m, {"89", "50", "48", "151", "153", "54", "56", "588", "589", "62", "123"});
    if (gAnoTrabajo >= 2006)
        total += m.zn(QStringLiteral("ndc703"));
    if (gAnoTrabajo >= 2009)
        total -= m.zn(QStringLiteral("ndc723"));
    total += sumCodes(m, {"152", "70", "66"});
    if (!err.ok())
        return false;
    const auto code = [&err](const char* c) {
        return vt::f29::storeCode(QLatin1String(c), QStringLiteral("No se puede recuperar el codigo ") + c, err);
    };
    // The year tests build on each other: 2021 adds its four codes on top of those of 2020, and
    // 767 keeps being subtracted.
    if (gAnoTrabajo >= 2020) {
        for (const char* c : {"780", "775", "783", "785", "787", "789"})
            total += code(c);
        total -= code("767");
    }
    if (gAnoTrabajo >= 2021)
        for (const char* c : {"49", "155", "156", "157"})
            total += code(c);
    if (!err.ok())
        return false;
    if (total < 0)
        total = 0;
    return vt::f29::writeMonthRecord({{QStringLiteral("ndc595"), total}}, err);
}

// Unlike the subtotal of taxes, 602 has no floor, so deductions larger than the sum leave it
// negative. The store supplies 752 from October 2014.
bool CalculaCodigo602(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double total = sumCodes(m, {"577", "32", "150", "146", "545"}) - m.zn(QStringLiteral("ndc546"));
    const double c710 = m.zn(QStringLiteral("ndc710"));
    if (!err.ok())
        return false;
    if (PeriodoActual() >= QLatin1String("201410"))
        total += vt::f29::storeCode(QStringLiteral("752"),
                                    QStringLiteral("No se puede recuperar el codigo 752 en recalculo"), err);
    if (gAnoTrabajo >= 2006)
        total -= c710;
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{QStringLiteral("ndc602"), total}}, err);
}

// Same pattern as 602, with 754 from the store and mixed signs: 559 and 533 subtract, 508 and 552
// add. A negative total is stored as it comes.
bool CalculaCodigo603(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double total = sumCodes(m, {"576", "33", "149", "85", "551"}) - m.zn(QStringLiteral("ndc559"))
                   + m.zn(QStringLiteral("ndc508")) - m.zn(QStringLiteral("ndc533")) + m.zn(QStringLiteral("ndc552"));
    if (!err.ok())
        return false;
    if (PeriodoActual() >= QLatin1String("201410"))
        total += vt::f29::storeCode(QStringLiteral("754"),
                                    QStringLiteral("No se puede recuperar el codigo 754 en recalculo"), err);
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord({{QStringLiteral("ndc603"), total}}, err);
}

// Splits one balance over two codes, so at least one of them is 0. With 538 = 1000, 537 = 700 and
// 100 postponed, 89 gets 200; with 537 = 1300 the balance is -400 and 77 gets 400.
bool CalculaIVADeterminado(vt::db::Error& err)
{
    const QString periodo = PeriodoActual();
    double postergado = 0;
    bool marca756 = false;
    if (periodo >= QLatin1String("201411")) {
        postergado =
            vt::f29::storeCode(QStringLiteral("755"), QStringLiteral("No se puede recuperar el codigo 755"), err);
        marca756 =
            vt::f29::storeCode(QStringLiteral("756"),
                               QStringLiteral("No se puede recuperar el codigo 756 en recalculo de codigo 77-89"), err)
            != 0;
        if (!err.ok())
            return false;
    }
    RowReader m(gRsF29, err);
    const double debitos = m.zn(QStringLiteral("ndc538"));
    const double creditos = m.zn(QStringLiteral("ndc537"));
    if (!err.ok())
        return false;
    // The postponed VAT alone never creates a remainder.
    double saldo = debitos + creditos != 0 ? debitos - creditos - postergado : 0;
    // The mark is read from November 2014 but takes effect from September 2015, when it sets both
    // 89 and 77 to 0.
    if (periodo >= QLatin1String("201509") && marca756)
        saldo = 0;
    return vt::f29::writeMonthRecord(
        {{QStringLiteral("ndc89"), saldo >= 0 ? saldo : 0.0}, {QStringLiteral("ndc77"), saldo >= 0 ? 0.0 : -saldo}},
        err);
}

bool NormalizaMarca750(vt::db::Error& err)
{
    // Month and year are tested apart: January to April are never touched.
    if (gMesTrabajo < 5 || gAnoTrabajo < 2013)
        return true;
    RowReader m(gRsF29, err);
    const Var marca = m.var(QStringLiteral("b750"));
    if (!err.ok())
        return false;
    // Brings the mark to 0 or 1: a stored -1, for instance, becomes 1.
    return vt::f29::writeMonthRecord({{QStringLiteral("b750"), met(marca != 0.0) ? 1 : 0}}, err);
}

// Brings the purchase codes in line with the month's summary. A month without purchases gets a
// blank summary and zeros; otherwise the codes come from the summary row, except 736, which comes
// from the feed's total and so needs the feed to have run before.
bool TraspasaComprasCOMDATA(vt::db::Error& err)
{
    // Three answers: no value for a failed query, false for no purchases, true for purchases.
    // Treating the first as false would wipe the month's codes.
    const auto existen = vt::f29::purchasesInMonth();
    if (!existen) {
        // A books database that cannot answer is not a month without purchases.
        err.set(int(gNumErrBD), gDesErrBD);
        return false;
    }
    const QString tabla = vt::f29::monthTable(QStringLiteral("COMDATA"));
    if (!*existen) {
        auto& db = vt::f29::f29Database();
        // The blank summary and the zeroed codes share one transaction, and the commit is reached
        // only when both went through, so table and record cannot part ways.
        vt::db::Transaction tx(db, err);
        if (!err.ok() || !vt::f29::layBlankPurchaseSummary(db, tabla, err))
            return false;
        vt::f29::MonthRecordEdit e(err);
        for (const vt::f29::PurchaseSummaryRow& r : vt::f29::purchaseSummaryRows())
            if (r.enRecalculo.rule != vt::f29::SummaryRule::Absent)
                for (const char* c : {r.codigoCuenta, r.codigoMonto})
                    if (c)
                        e.set(QStringLiteral("ndc") + QLatin1String(c), 0.0);
        if (!e.save())
            return false;
        if (!tx.commit(err)) {
            // The record was already edited inside the failed transaction, so it is read again to
            // show what the table really holds.
            gRsF29.requery();
            return false;
        }
        return true;
    }

    const QString lectura = vt::f29::purchaseSummarySelect(vt::f29::f29Database(), tabla, err);
    if (!err.ok())
        return false;
    auto rs = vt::f29::openF29(lectura, err);
    RowReader c(rs, err);
    auto v = [&c](const char* columna) { return c.var(QString::fromLatin1(columna)); };
    const double total = c.zn(QStringLiteral("ndFCO_RETTOT")) + c.zn(QStringLiteral("ndNDFC_RETTOT"));
    const double parcial = c.zn(QStringLiteral("ndFCO_RETPAR")) + c.zn(QStringLiteral("ndNDFC_RETPAR"));
    // Net VAT credit, which decides whether 519 and 520 are filled at all: at 0 or less both stay
    // 0.
    const Var credito = v("ndFac_Impto") + v("ndFco_Impto") + v("ndNDFC_IMPTO") - v("ndNCFC_IMPTO");
    // Codes 519 and 520 by the recalculation's own rule (SummaryRule::InvoicesRecalc).
    Var c519 = 0.0, c520 = 0.0;
    if (met(credito > 0.0)) {
        if (PeriodoActual() < QLatin1String("201901")) {
            // Credit notes on purchase invoices counted as documents, as the form asked then.
            c519 = v("ndFac_Cant") + v("ndFco_Cant") + v("ndNDFC_CANT") + v("ndNCFC_CANT");
            c520 = credito;
        } else {
            // From 2019 notes leave both figures. With VAT of 1900 and 190 on the two invoice
            // kinds, 95 on debit notes and 285 on credit notes, 520 was 1900 before and is 2090
            // now.
            c519 = v("ndFac_Cant") + v("ndFco_Cant");
            c520 = v("ndFac_Impto") + v("ndFco_Impto");
        }
    }
    // The VAT withheld on the month's purchases as the feed summed it.
    const double retenidoCompras = gF29Compras.ndc736;
    std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("ndc519"), c519.toVariant()},
                                                      {QStringLiteral("ndc520"), c520.toVariant()},
                                                      {QStringLiteral("ndc736"), retenidoCompras},
                                                      {QStringLiteral("ndc39"), total},
                                                      {QStringLiteral("ndc554"), parcial}};
    // The other lines from the summary row's fields, those of notes only while they carry VAT.
    for (const vt::f29::PurchaseSummaryRow& r : vt::f29::purchaseSummaryRows()) {
        const vt::f29::SummaryRule regla = r.enRecalculo.rule;
        // Rows under other rules are left out here; 519 and 520 are already in the list. A row
        // that passes must have both codes and both fields, as nothing below tests them for null.
        if (regla != vt::f29::SummaryRule::Fields && regla != vt::f29::SummaryRule::WithVatOnly)
            continue;
        // The amount decides for the count too: under WithVatOnly, two notes with an amount of 0
        // give 0 in both codes.
        const bool conIva = regla == vt::f29::SummaryRule::Fields || met(v(r.monto.name) > 0.0);
        valores.emplace_back(QStringLiteral("ndc") + QLatin1String(r.codigoCuenta),
                             conIva ? v(r.cuenta.name).toVariant() : QVariant(0.0));
        valores.emplace_back(QStringLiteral("ndc") + QLatin1String(r.codigoMonto),
                             conIva ? v(r.monto.name).toVariant() : QVariant(0.0));
    }
    if (!err.ok())
        return false;
    return vt::f29::writeMonthRecord(valores, err);
}

bool ValidaTopeCodigo712(vt::db::Error& err)
{
    // Guards the index into gUtmMes and fails the step with the code and text of a subscript
    // error.
    if (gMesTrabajo < 0 || gMesTrabajo > 13) {
        err.set(9, QStringLiteral("El subíndice está fuera del intervalo"));
        return false;
    }
    // With a UTM of 60000 the limit is 2100000; an amount equal to it gives no warning.
    const double tope = gUtmMes[gMesTrabajo] * 35.0;
    RowReader m(gRsF29, err);
    const double valor = m.num(QStringLiteral("ndc712"));
    if (!err.ok())
        return false;
    if (valor > tope)
        vt::msg::MsgBox(QStringLiteral("El valor de la linea ") + vt::f29::lineText(QStringLiteral("712"))
                            + QStringLiteral(" codigo 712 supera las 35 UTM"),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information, QStringLiteral("AVISO"));
    return true;
}

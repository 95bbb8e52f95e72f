// The remunerations book's month figures: the centralization entry, the Form 29 figures, the totals of
// every amount column, the other-discount sums and the checks of the book's windows.

#include "books/remunerations/RemTotales.h"

#include "books/remunerations/RemStore.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/ValoresMensuales.h"
#include "form29/CodeStore.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

namespace {

// Sums the month's remuneration rows into the figures for the centralization entry, Form 29 and
// the book's totals, and sums or looks up the discount rows in Rem_Desc. Each query goes through
// openSums, which shows a failure itself, so the callers simply stop or answer false. The sums
// over Remuneraciones share monthFilter, which supplies both the FROM clause and its bound values.
// Employer contributions stored for the whole month, outside the employee rows, are fetched by
// SumaValorMensual under this name and added to the row sums. TotalesRemuneracionesF29 also writes
// Form 29 codes.
const QString kMutual = QStringLiteral("ndCotizacMutual");

// A SUM over no rows still returns one row, holding Null, and this turns it into 0. The eof tests
// below therefore do not detect an empty month.
double amount(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

// The month condition and, with scope 1, the establishment's.
QString monthFilter(int16_t nFiltroSuc, int16_t nMes, int32_t suc, QVariantList& params)
{
    // The values are appended in the order of the placeholders, month and then establishment.
    // Callers must run this before passing params on, and add no placeholder of their own ahead of
    // it.
    params << nMes;
    // Any scope other than 1 covers all establishments and ignores suc. The leading blank in the
    // text separates FROM from the last alias.
    if (nFiltroSuc != 1)
        return QStringLiteral(" FROM Remuneraciones WHERE nMesWrk = ?");
    params << suc;
    return QStringLiteral(" FROM Remuneraciones WHERE nMesWrk = ? AND nlNumItemSuc = ?");
}

// One row of sums; false (shown) on failure.
bool openSums(const QString& sql, const QVariantList& params, vt::db::Recordset& rs)
{
    vt::db::Error err;
    rs = vt::books::booksDatabase().openRecordset(sql, params, err);
    if (vt::books::dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    return true;
}

// Rows saved before the loan existed hold Null there: it must not blank the other discounts.
const QString kOtrosMasPrestamo = QStringLiteral("SUM(ndOtrosDescuentos) + Nz(SUM(ndPrestamo), 0)");

} // namespace

// Builds both sides of the entry from one row of sums. If the query fails, the fields assigned
// after it keep what the caller put there.
void TotalesCentralizacionRem(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, TotalesCentraRem& t)
{
    SumaValorMensual(nFiltroSuc, 1, nMes, nlNumItemSuc, kMutual, t.AporteEmpleador, 0);
    QVariantList params;
    const QString sql =
        QStringLiteral("SELECT SUM(ndTotalHaber) AS dTTotalHaber, SUM(ndCotizacAdicio) AS dTCotizacAdicio, "
                       "SUM(ndCotizacMutual) AS dTCotizacMutual, SUM(ndCotizSalud) AS dTCotizSalud, "
                       "SUM(ndCotizPension) AS dTCotizPension, SUM(ndDepositoAPV) AS dTDepositoAPV, "
                       "SUM(ndCotizacVol) AS dTCotizacVol, SUM(ndSeguroDesPer) AS dTSeguroDesPer, "
                       "SUM(ndSeguroDesEmp) AS dTSeguroDesEmp, SUM(ndImptoUnico) AS dTImptoUnico, "
                       "SUM(ndMayRetSolicitada) AS dTMayRetSolicitada, ")
        + kOtrosMasPrestamo + QStringLiteral(" AS dTOtrosDescuentos")
        + monthFilter(nFiltroSuc, nMes, nlNumItemSuc, params);
    vt::db::Recordset rs;
    if (!openSums(sql, params, rs) || rs.eof())
        return;
    auto v = [&](const char* alias) { return amount(rs.value(QLatin1String(alias))); };
    t.TotalHaber = v("dTTotalHaber");
    t.CotizacAdicio = v("dTCotizacAdicio");
    // Added to the month's stored contribution fetched above, so contributions entered globally
    // and those entered per employee both count.
    t.AporteEmpleador += v("dTCotizacMutual") + v("dTSeguroDesEmp");
    // The plain sum is kept apart because the net pay subtracts only this part, while the entry's
    // health line also carries the additional contribution. Pension is treated the same way with
    // the employer's contribution.
    const double salud = v("dTCotizSalud");
    t.CotizSalud = salud + t.CotizacAdicio;
    const double pension = v("dTCotizPension");
    t.CotizPension = pension + t.AporteEmpleador;
    t.DepositoAPV = v("dTDepositoAPV");
    t.CotizacVol = v("dTCotizacVol");
    t.SeguroDesPer = v("dTSeguroDesPer");
    t.ImptoUnico = v("dTImptoUnico");
    t.MayRetSolicitada = v("dTMayRetSolicitada");
    t.OtrosDescuentos = v("dTOtrosDescuentos");
    // Recomputed from the sums instead of read from ndLiquido, and not raised to 0 when negative:
    // the two sides below match only with this exact remainder.
    t.Liquido = t.TotalHaber - salud - pension - t.ImptoUnico - t.MayRetSolicitada - t.OtrosDescuentos - t.DepositoAPV
                - t.CotizacVol - t.SeguroDesPer;
    // Earnings of 1000000, health 70000, pension 100000, additional 5000 and employer 30000 give a
    // net of 830000. Debit is 5000 + 1000000 + 30000 and credit is 130000 + 75000 + 830000, both
    // 1035000. A new deduction has to enter the net and the credit side together.
    t.SumaDebe = t.CotizacAdicio + t.TotalHaber + t.AporteEmpleador;
    t.SumaHaber = t.CotizPension + t.CotizSalud + t.ImptoUnico + t.MayRetSolicitada + t.OtrosDescuentos + t.Liquido
                  + t.DepositoAPV + t.CotizacVol + t.SeguroDesPer;
}

void TotalesRemuneracionesF29(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, TotalesRemF29& t)
{
    // Each gate is asked once and the answer reused, so a column is read back only when it was put
    // in the SELECT. The gates follow the session's period and not nMes.
    const bool credito = vt::books::remDonationCreditOpen();
    const bool c751 = vt::books::remCode751Open();
    const bool prestamo = vt::books::remLoanOpen();
    QString sql = QStringLiteral("SELECT SUM(ndImptoUnico) AS dTImptoUnico, SUM(ndMayRetSolicitada) as "
                                 "dTMayRetSolicitada, SUM(ndCotizacAdicio) as dTCotizacAdicio ");
    if (credito)
        sql += QStringLiteral(", SUM(impuni_CRED) as dtIMPCRED ");
    if (c751)
        sql += QStringLiteral(", SUM(ndvariable751) as sumImpto751 ");
    if (prestamo)
        sql += QStringLiteral(", SUM(ndPrestamo) as SumPrestamo ");
    QVariantList params;
    sql += monthFilter(nFiltroSuc, nMes, nlNumItemSuc, params);
    vt::db::Recordset rs;
    if (!openSums(sql, params, rs) || rs.eof())
        return;
    auto v = [&](const char* alias) { return amount(rs.value(QLatin1String(alias))); };
    // The form's codes are written only for all establishments together and for the working month.
    // A single establishment or another month just fills the totals, so viewing them does not
    // overwrite the declared figures.
    const bool declara = nFiltroSuc != 1 && nMes == gMesTrabajo;
    double numErr = 0;
    t.ImptoUnico = v("dTImptoUnico");
    t.MayRetSolicitada = v("dTMayRetSolicitada");
    t.TotalRetenido = t.ImptoUnico + t.MayRetSolicitada;
    t.CotizacAdicio = v("dTCotizacAdicio");
    if (credito)
        t.ImpUnicoCredito = v("dtIMPCRED");
    if (c751) {
        t.Impto751 = v("sumImpto751");
        // A sum of 0 is written as well, which replaces a figure left from rows since deleted.
        if (declara)
            GrabarCodigoF29(QStringLiteral("751"), t.Impto751, numErr, 0, false);
    }
    if (prestamo) {
        t.Prestamo = v("SumPrestamo");
        if (declara)
            GrabarCodigoF29(QStringLiteral("49"), t.Prestamo, numErr, 0, false);
    }
}

void TotalesRemuneraciones(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, TotalesRem& t)
{
    // One entry ties a column to its alias and its total. The SELECT list and the reading loop
    // both walk the same table, so a new total needs one line here and its member in TotalesRem.
    struct Suma {
        const char* columna;
        const char* alias;
        double TotalesRem::*miembro;
    };
    static const Suma sumas[] = {
        {"ndSueldoBase", "dTSueldoBase", &TotalesRem::SueldoBase},
        {"ndHorasExtras", "dTHorasExtras", &TotalesRem::HorasExtras},
        {"ndGratificacion", "dTGratificacion", &TotalesRem::Gratificacion},
        {"ndBonos", "dTBonos", &TotalesRem::Bonos},
        {"ndRegalias", "dTRegalias", &TotalesRem::Regalias},
        {"ndOtrasRemTrib", "dTOtrasRemTrib", &TotalesRem::OtrasRemTrib},
        {"ndTotalHaberTrib", "dTTotalHaberTrib", &TotalesRem::TotalHaberTrib},
        {"ndColacion", "dTColacion", &TotalesRem::Colacion},
        {"ndMovilizacion", "dTMovilizacion", &TotalesRem::Movilizacion},
        {"ndAsignacFam", "dTAsignacFam", &TotalesRem::AsignacFam},
        {"ndOtrosIngNoRenta", "dTOtrosIngNoRenta", &TotalesRem::OtrosIngNoRenta},
        {"ndTotalHaberNoTrib", "dTTotalHaberNoTrib", &TotalesRem::TotalHaberNoTrib},
        {"ndTotalHaber", "dTTotalHaber", &TotalesRem::TotalHaber},
        {"ndCotizSalud", "dTCotizSalud", &TotalesRem::CotizSalud},
        {"ndCotizPension", "dTCotizPension", &TotalesRem::CotizPension},
        {"ndImptoUnico", "dTImptoUnico", &TotalesRem::ImptoUnico},
        {"ndMayRetSolicitada", "dTMayRetSolicitada", &TotalesRem::MayRetSolicitada},
        {nullptr, "dTOtrosDescuentos", &TotalesRem::OtrosDescuentos},
        {"ndLiquido", "dTLiquido", &TotalesRem::Liquido},
        {"ndCotizacAdicio", "dTCotizacAdicio", &TotalesRem::CotizacAdicio},
        {"ndCotizacMutual", "dTCotizacMutual", &TotalesRem::CotizacMutual},
        {"ndDepositoAPV", "dTDepositoAPV", &TotalesRem::DepositoAPV},
        {"ndCotizacVol", "dTCotizacVol", &TotalesRem::CotizacVol},
        {"ndSeguroDesPer", "dTSeguroDesPer", &TotalesRem::SeguroDesPer},
        {"ndSeguroDesEmp", "nTSeguroDesEmp", &TotalesRem::SeguroDesEmp},
    };
    QStringList lista;
    // An ordinary entry becomes "SUM(ndBonos) AS dTBonos". The null column marks the one total
    // that is an expression, other discounts plus loan.
    for (const Suma& s : sumas)
        lista << (s.columna ? QStringLiteral("SUM(%1)").arg(QLatin1String(s.columna)) : kOtrosMasPrestamo)
                     + QStringLiteral(" AS ") + QLatin1String(s.alias);
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", "))
                        + monthFilter(nFiltroSuc, nMes, nlNumItemSuc, params);
    vt::db::Recordset rs;
    if (!openSums(sql, params, rs))
        return;
    if (!rs.eof())
        for (const Suma& s : sumas)
            t.*s.miembro = amount(rs.value(QLatin1String(s.alias)));
    rs.close();
    // Fetched into its own variable and then added, so the sum of the employees' rows is kept:
    // 40000 in the rows and 15000 global give 55000.
    double global = 0;
    SumaValorMensual(nFiltroSuc, 1, nMes, nlNumItemSuc, kMutual, global, 0);
    t.CotizacMutual += global;
}

// The eof test runs only after a successful open. A failed query is shown and answers false, the
// same answer as for a discount that is not there.
bool ExisteDescuentoRem(int32_t nlNumItemRemun, int32_t nlNumItemCodigo)
{
    vt::db::Recordset rs;
    return openSums(
               QStringLiteral("SELECT nlNumItemCodigo FROM Rem_Desc WHERE nlNumItemCodigo = ? AND nlNumItemRemun = ?"),
               {nlNumItemCodigo, nlNumItemRemun}, rs)
           && !rs.eof();
}

// Sums one month's discounts through the join, which supplies the month and establishment that the
// filter needs. Establishment 0 means all of them.
void SumaDescuentosMesRem(int16_t nMes, int32_t nlNumItemSuc, int16_t nModo, double& total)
{
    total = 0;
    QString sql =
        QStringLiteral("SELECT SUM(Rem_Desc.ndMonto) AS TMonto FROM Rem_Desc INNER JOIN Remuneraciones "
                       "ON Rem_Desc.nlNumItemRemun = Remuneraciones.nlNumItem WHERE Remuneraciones.nMesWrk = ?");
    QVariantList params{nMes};
    if (nlNumItemSuc != 0) {
        sql += QStringLiteral(" AND Remuneraciones.nlNumItemSuc = ?");
        params << nlNumItemSuc;
    }
    // Mode -1 takes the uncoded rows, and every other mode, 0 included, takes the coded ones. In
    // SumaDescuentosRem mode 0 means all rows instead: with 5000 uncoded and 10000 coded, mode 0
    // gives 10000 here and 15000 there.
    sql += nModo == -1 ? QStringLiteral(" AND Rem_Desc.nlNumItemCodigo = -1")
                       : QStringLiteral(" AND Rem_Desc.nlNumItemCodigo <> -1");
    vt::db::Recordset rs;
    if (openSums(sql, params, rs) && !rs.eof())
        total = amount(rs.value(QStringLiteral("TMonto")));
}

void SumaDescuentosRem(int32_t nlNumItemRemun, int16_t nModo, double& total)
{
    // Set before the query, so a failure or an employee-month without discounts leaves 0 and not
    // the caller's earlier figure.
    total = 0;
    QString sql = QStringLiteral("SELECT SUM(ndMonto) AS TMonto FROM Rem_Desc WHERE nlNumItemRemun = ?");
    if (nModo == -1)
        sql += QStringLiteral(" AND nlNumItemCodigo = -1");
    else if (nModo != 0)
        sql += QStringLiteral(" AND nlNumItemCodigo <> -1");
    vt::db::Recordset rs;
    if (openSums(sql, {nlNumItemRemun}, rs) && !rs.eof())
        total = amount(rs.value(QStringLiteral("TMonto")));
}

// Tells whether the establishment's rows carry the contribution employee by employee; the month's
// stored global value is not looked at. Scope 1 is fixed, so establishment 0 matches only rows
// stored with 0 and does not mean all.
bool HayMutualPorEmpleado(int16_t nMes, int32_t nlNumItemSuc)
{
    QVariantList params;
    const QString sql =
        QStringLiteral("SELECT SUM(ndCotizacMutual) AS dTCotizacMutual") + monthFilter(1, nMes, nlNumItemSuc, params);
    vt::db::Recordset rs;
    return openSums(sql, params, rs) && !rs.eof() && amount(rs.value(QStringLiteral("dTCotizacMutual"))) > 0;
}

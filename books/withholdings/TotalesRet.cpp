// The withholdings book's month figures, summed from the rows every time they are needed: the Form 29 lines
// by type, the same by group, the posting summary, the month sums and count, the Form 50 lines (into
// gLineasF50) and the tax summary by group.

#include "books/withholdings/TotalesRet.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/withholdings/ColumnasLibroRetenciones.h"
#include "books/withholdings/Retenciones.h"
#include "books/withholdings/internal/WithholdingsDb.h"
#include "form29/CodeStore.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

using namespace vt::books::ret;
using vt::books::withholdings::ColumnaLibroRetenciones;
using vt::books::withholdings::kColumnasRetenciones;

namespace {

// Reports a failed call and returns false, so a bool function can show the error and fail in one
// return statement; the void ones call it and then leave.
bool shown(const vt::db::Error& err)
{
    vt::books::dbCallFailed(err);
    vt::books::showWithholdingsError(err.number, err.text);
    return false;
}

// The month's rows grouped by their type's group, through the attached parameter table.
vt::db::Recordset byGroup(int16_t alcance, int16_t mes, int32_t sucursal, vt::db::Error& err)
{
    if (!attachParam(nol(), err))
        return {};
    // The columns are read by position: 0 group, 1 gross, 2 tax, 3 credit. Max() just repeats the
    // value the rows are grouped by. The inner join drops a row whose type has no entry in the
    // parameter table, so such a row reaches none of the group figures.
    QString sql = QStringLiteral("SELECT Max(P.nbGrpRetenc) AS nbTipo, Sum(R.ndBruto) AS dTBruto, "
                                 "Sum(R.ndImpto) AS dTImpto, Sum(R.ndCredito) AS dTCredito "
                                 "FROM Retenciones AS R INNER JOIN par.ParRetenciones_v32 AS P ON R.nbTipo = P.lId "
                                 "WHERE R.nMesWrk = ?");
    QVariantList params{mes};
    if (alcance == 1) {
        sql += QStringLiteral(" AND R.nlNumItemSuc = ?");
        params << sucursal;
    }
    sql += QStringLiteral(" GROUP BY P.nbGrpRetenc");
    return nol().openRecordset(sql, params, err);
}

} // namespace

// Adds into `t` without clearing it, so the caller must pass a fresh structure; a reused one would
// count the month twice and carry an old loan into code 155. A failed read returns before code 155
// is written, which leaves the stored value alone.
void TotalesRetencionesF29(int16_t alcance, int16_t mes, int32_t sucursal, TotRetF29& t)
{
    const bool prestamo = loanPeriod();
    QString sql = QStringLiteral("SELECT nbTipo, Sum(ndBruto) AS dTBruto, Sum(ndImpto) AS dTImpto");
    // The loan sum is column 3 and exists only when `prestamo` is true; the loop reads that index
    // under the same flag.
    if (prestamo)
        sql += QStringLiteral(", Sum(ndPrestamo) AS dTPrestamo");
    sql += QStringLiteral(" FROM Retenciones WHERE nMesWrk = ?");
    QVariantList params{mes};
    if (alcance == 1) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        params << sucursal;
    }
    sql += QStringLiteral(" GROUP BY nbTipo");
    vt::db::Error err;
    auto rs = nol().openRecordset(sql, params, err);
    if (!err.ok()) {
        shown(err);
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int tipo = rs.value(0).toInt();
        const double bruto = numberOr0(rs.value(1));
        const double impto = numberOr0(rs.value(2));
        switch (tipo) {
        case 1:
            t.BIL32C151 += bruto;
            t.MRL32C151 += impto;
            if (prestamo)
                t.Prestamo155 += numberOr0(rs.value(3));
            break;
        case 2:
        case 4:
            t.BIL33C153 += bruto;
            t.MRL33C153 += impto;
            break;
        case 30:
        case 96:
            t.BIL30C50 += bruto;
            t.MRL30C50 += impto;
            break;
        case 35:
            t.BIL35C56 += bruto;
            t.MRL35C56 += impto;
            break;
        // Here `continue` goes on with the next row of the outer loop, so a type without a line in
        // this list stays out of TotalBI and TotalMR as well.
        default: continue;
        }
        t.TotalBI += bruto;
        t.TotalMR += impto;
    }
    // Code 155 is the whole taxpayer's working month: written from the all-establishments figure of
    // that month only (a print of another month must not overwrite it), also when the month has no
    // fees rows left (so a deleted loan does not linger).
    if (prestamo && alcance != 1 && mes == gMesTrabajo) {
        double numErr = 0;
        GrabarCodigoF29(QStringLiteral("155"), t.Prestamo155, numErr);
    }
}

// Differs from the figures by type in that the parameter table decides the group, so many types
// can feed one line. It too adds into `t` without clearing it. Gross is split between TotalA
// (groups 1, 2 and 4) and TotalA2 (the others listed), while the tax of both sets ends in TotalB.
void TotalesRetencionesGrupo(int16_t alcance, int16_t mes, int32_t sucursal, TotRetGrupo& t)
{
    vt::db::Error err;
    auto rs = byGroup(alcance, mes, sucursal, err);
    if (!err.ok()) {
        shown(err);
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int grupo = rs.value(0).toInt();
        const double bruto = numberOr0(rs.value(1));
        double impto = numberOr0(rs.value(2));
        switch (grupo) {
        case 1:
            t.L32C151A += bruto;
            t.L32C151B += impto;
            t.TotalA += bruto;
            break;
        case 2:
        case 4:
            t.L33C153A += bruto;
            t.L33C153B += impto;
            t.TotalA += bruto;
            break;
        case 30:
            t.L30C50A += bruto;
            t.L30C50B += impto;
            t.TotalA2 += bruto;
            break;
        case 35:
            t.L35C56A += bruto;
            t.L35C56B += impto;
            t.TotalA2 += bruto;
            break;
        case 3:
            t.L38C157A += bruto;
            t.L38C157B += impto;
            t.TotalA2 += bruto;
            break;
        case 37:
            // Group 37 counts its tax less its credit, and `impto` is changed before the common
            // addition below so that TotalB gets the same net. With tax 350 and credit 200, both
            // L37C135B and TotalB grow by 150.
            impto -= numberOr0(rs.value(3));
            t.L37C135A += bruto;
            t.L37C135B += impto;
            t.TotalA2 += bruto;
            break;
        default: continue;
        }
        t.TotalB += impto;
    }
}

// Turns each group's sums into a posting: the gross goes to one debit slot, the tax to credit slot
// 0 and the rest of the gross to the group's own credit slot. The slots accumulate in `t`, so it
// must arrive with zeros. A failure can leave it partly filled.
bool TotalesCentralizacionRetenciones(int16_t alcance, int16_t mes, int32_t sucursal, TotRetCentra& t)
{
    vt::db::Error err;
    auto rs = byGroup(alcance, mes, sucursal, err);
    if (!err.ok())
        return shown(err);
    for (; !rs.eof(); rs.moveNext()) {
        const int grupo = rs.value(0).toInt();
        const double bruto = numberOr0(rs.value(1));
        const QVariant impto = rs.value(2);
        // Indexes into MonDebe and MonHaber. The -1 is never used as an index, because each case
        // either sets both or leaves through `continue`.
        int debe = -1;
        int haber = -1;
        switch (grupo) {
        case 30: debe = 0, haber = 3; break;
        case 1: debe = 1, haber = 2; break;
        case 2:
        case 4: debe = 2, haber = 2; break;
        case 35: debe = 3, haber = 3; break;
        case 3: debe = 5, haber = 3; break;
        // Group 37 posts by itself because its credit lowers the tax. With gross 1000, tax 350 and
        // credit 200, the net is 150: debit slot 4 gets 1000, credit slot 0 gets 150 and credit
        // slot 3 gets 850. The `continue` keeps the gross from being debited a second time below.
        case 37: {
            t.MonDebe[4] += bruto;
            t.TotalDebe += bruto;
            const double neto = numberOr0(impto) - numberOr0(rs.value(3));
            t.MonHaber[0] += neto;
            t.MonHaber[3] += bruto - neto;
            t.MonHaber[1] = 0;
            continue;
        }
        default: continue;
        }
        t.MonDebe[debe] += bruto;
        t.TotalDebe += bruto;
        // Sum() gives Null when no row of the group holds a tax. The whole gross then goes to the
        // group's credit slot and slot 0 is left as it is. With gross 1000 and tax 100, slot 0
        // gets 100 and the group's slot 900.
        if (isNumeric(impto)) {
            t.MonHaber[0] += numberOr0(impto);
            t.MonHaber[haber] += bruto - numberOr0(impto);
        } else {
            t.MonHaber[haber] += bruto;
        }
        // The query returns one row per group, so code 49 is read and added at most once, and only
        // in a month that has group 1 rows.
        if (grupo == 1) {
            double c49 = 0;
            if (!LeeCodigoChild(QStringLiteral("49"), c49, err))
                return shown(err);
            if (c49 > 0)
                t.MonHaber[0] += c49;
        }
    }
    // Assigned from the slots after the loop, unlike TotalDebe, which grows row by row; slot 1
    // enters with a minus sign.
    t.TotalHaber = t.MonHaber[0] - t.MonHaber[1] + t.MonHaber[2] + t.MonHaber[3];
    return true;
}

// Filters by establishment in every case: 0 here means the rows stored with 0, not all
// establishments as in the other readers. An aggregate without GROUP BY returns one row even for
// an empty month, with Null sums.
bool AbrirSumasMesRetenciones(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    // The empty text keeps the ndSUMPrestamo column in the result before the loan periods, so a
    // reader can ask for it by name in any period.
    const QString prestamo = loanPeriod() ? QStringLiteral("Sum(ndPrestamo)") : QStringLiteral("''");
    vt::db::Error err;
    QString sumas;
    // Field names and aliases cannot be bound as parameters, so they are joined into the text from
    // the shared column table. Each piece ends in a comma, which the loan column that follows
    // needs.
    for (const ColumnaLibroRetenciones& c : kColumnasRetenciones)
        sumas += QStringLiteral("Sum(%1) AS %2, ").arg(QLatin1String(c.campo), QLatin1String(c.sumaMes));
    rs = nol().openRecordset(QStringLiteral("SELECT ") + sumas + prestamo
                                 + QStringLiteral(" AS ndSUMPrestamo FROM Retenciones "
                                                  "WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
                             {mes, sucursal}, err);
    if (!err.ok()) {
        rs.close();
        return shown(err);
    }
    return true;
}

bool ContarReten(double& cuenta, int16_t mes, int32_t sucursal)
{
    cuenta = 0;
    QString sql = QStringLiteral("SELECT Count(*) AS tReten FROM Retenciones WHERE nMesWrk = ?");
    QVariantList params{mes};
    // Zero and negative numbers both count all establishments, whereas SumaTotalMesRetenciones
    // filters by any number other than 0.
    if (sucursal > 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        params << sucursal;
    }
    vt::db::Error err;
    const QVariant n = nol().scalar(sql, params, err);
    if (!err.ok())
        return shown(err);
    cuenta = n.toDouble();
    return true;
}

bool SumaTotalMesRetenciones(double& total, int16_t mes, int32_t sucursal)
{
    total = 0;
    // Nz works on each field because one Null would make the whole row's addition Null, and Sum
    // would then skip the row: gross 100 with a Null tax must still add 100.
    QString sql = QStringLiteral("SELECT Sum(Nz(ndBruto, 0) + Nz(ndImpto, 0) + Nz(ndCredito, 0) + Nz(ndNeto, 0)) "
                                 "AS Total FROM Retenciones WHERE nMesWrk = ?");
    QVariantList params{mes};
    if (sucursal != 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        params << sucursal;
    }
    vt::db::Error err;
    const QVariant n = nol().scalar(sql, params, err);
    if (!err.ok())
        return shown(err);
    // A month without rows sums to Null, and `total` then keeps the 0 set at the start.
    if (isNumeric(n))
        total = n.toDouble();
    return true;
}

void CalculaLineasF50(int16_t alcance, int16_t mes, int32_t sucursal)
{
    vt::db::Error err;
    if (!attachParam(nol(), err)) {
        shown(err);
        return;
    }
    // Sums by type before the joins. The base is gross plus increment (1000 and 200 give 1200),
    // and ndImpuesto is tax less credit.
    QString totales = QStringLiteral("SELECT nbTipo, Sum(Nz(ndBruto, 0)) + Sum(Nz(ndIncremento, 0)) AS ndBase, "
                                     "Sum(ndImpto) AS ndImptoRet, Sum(ndCredito) AS ndCredito63, "
                                     "Sum(Nz(ndImpto, 0)) - Sum(Nz(ndCredito, 0)) AS ndImpuesto "
                                     "FROM Retenciones WHERE nMesWrk = ?");
    QVariantList params{mes};
    if (alcance == 1) {
        totales += QStringLiteral(" AND nlNumItemSuc = ?");
        params << sucursal;
    }
    totales += QStringLiteral(" GROUP BY nbTipo");
    // Every type that names a line adds into it: the line shows the sum of its types. A line that no
    // type names is still a line of the form, with its own number and zeros.
    const QString sql =
        QStringLiteral("SELECT F.nLinea, F.nSeccion, F.nTipo, F.cDescripc, F.cCod1, F.Cod2, F.Cod3, F.Cod4, F.cTasa, "
                       "Sum(T.ndBase) AS ndBase, Sum(T.ndImptoRet) AS ndImptoRet, Sum(T.ndCredito63) AS ndCredito63, "
                       "Sum(T.ndImpuesto) AS ndImpuesto "
                       "FROM par.Form50_v31 AS F LEFT JOIN par.ParRetenciones_v32 AS P ON F.nLinea = P.lLineaF50 "
                       "LEFT JOIN (")
        + totales + QStringLiteral(") AS T ON P.lId = T.nbTipo GROUP BY F.nLinea ORDER BY F.nLinea");
    // The only placeholders are inside the inner query, so its parameter list serves the whole
    // statement.
    auto rs = nol().openRecordset(sql, params, err);
    if (!err.ok()) {
        shown(err);
        return;
    }
    // A line the parameter table lacks keeps its place under its own number.
    for (int n = 1; n <= 42; ++n) {
        // Cleared only once the query has succeeded, so a failed attach or read leaves the earlier
        // lines in place.
        gLineasF50[n] = LineaF50{};
        gLineasF50[n].nLinea = static_cast<int16_t>(n);
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int n = rs.value(0).toInt();
        // Guards the array index. Rows come in line order, so the lines before a bad number are
        // already filled when the load stops.
        if (n < 1 || n > 47) {
            vt::books::showWithholdingsError(9, QStringLiteral("Subíndice fuera del intervalo"));
            return;
        }
        LineaF50& l = gLineasF50[n];
        l.nLinea = static_cast<int16_t>(n);
        l.nSeccion = static_cast<int16_t>(rs.value(1).toInt());
        l.nTipo = static_cast<int16_t>(rs.value(2).toInt());
        l.cDescripc = rs.value(3).toString();
        l.cCod1 = rs.value(4).toString();
        l.Cod2 = rs.value(5).toString();
        l.Cod3 = rs.value(6).toString();
        l.Cod4 = rs.value(7).toString();
        l.cTasa = rs.value(8).toString();
        l.ndBase = rs.value(9).toDouble();
        l.ndImptoRet = rs.value(10).toDouble();
        l.ndCredito63 = rs.value(11).toDouble();
        l.ndImpuesto = rs.value(12).toDouble();
    }
}

// The inner query sums by group; the outer one joins each group number to the parameter row with
// that same number as lId, to take its printed text. A group without such a row, or whose row has
// lLineaF50 other than 0, does not appear.
bool AbrirResumenImpuestos(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    vt::db::Error err;
    if (!attachParam(nol(), err)) {
        rs.close();
        return shown(err);
    }
    QString resumen = QStringLiteral("SELECT ");
    for (const ColumnaLibroRetenciones& c : kColumnasRetenciones)
        resumen += QStringLiteral("Sum(R.%1) AS %2, ").arg(QLatin1String(c.campo), QLatin1String(c.sumaGrupo));
    resumen += QStringLiteral("IIf(P.nbGrpRetenc = 37, Sum(Nz(R.ndImpto, 0)) - Sum(Nz(R.ndCredito, 0)), 0) "
                              "AS TArcaFiscal, P.nbGrpRetenc AS nbTipoReten "
                              "FROM Retenciones AS R INNER JOIN par.ParRetenciones_v32 AS P "
                              "ON R.nbTipo = P.lId WHERE R.nMesWrk = ?");
    // Only the inner query holds placeholders, first the month and then, if given, the
    // establishment.
    QVariantList params{mes};
    if (sucursal != 0) {
        resumen += QStringLiteral(" AND R.nlNumItemSuc = ?");
        params << sucursal;
    }
    resumen += QStringLiteral(" GROUP BY P.nbGrpRetenc");
    rs = nol().openRecordset(QStringLiteral("SELECT R.*, P.cGlosaImpre AS cTipoRet FROM par.ParRetenciones_v32 AS P "
                                            "INNER JOIN (")
                                 + resumen
                                 + QStringLiteral(") AS R ON P.lId = R.nbTipoReten WHERE P.lLineaF50 = 0 "
                                                  "ORDER BY R.nbTipoReten"),
                             params, err);
    if (!err.ok()) {
        rs.close();
        return shown(err);
    }
    return true;
}

// The month's national sales with withheld VAT: the presence test, the counts and the sums that both the
// Form 29 feed and its recalculation read.

#include "books/sales/WithheldSales.h"

#include "books/sales/internal/SalesCommon.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/FeedState.h"

#include <QString>

using vt::books::sales::amountOf;

namespace {

// A read of the books database; false, the text in gMensaje, when the statement was refused.
bool abre(vt::db::Recordset& rs, const QString& sql, const QVariantList& params = {})
{
    vt::db::Error err;
    rs = vt::books::booksDatabase().openRecordset(sql, params, err);
    if (!vt::books::dbCallFailed(err))
        return true;
    vt::books::noteDbMessage(err.number, err.text);
    return false;
}

QString n(qlonglong v) { return QString::number(v); }

} // namespace

bool ExistenVentasConRetencion()
{
    // One row is enough, so a month of many documents reads one.
    vt::db::Recordset rs;
    return abre(rs,
                QStringLiteral("SELECT 1 FROM VentasFacturaNac WHERE  nMesWrk = ? AND VentasFacturaNac.bNula = 0 AND "
                               "(nbTipoDoc = 1  OR  nbTipoDoc = 2) AND (ndIVARetPar > 0 OR ndIVARetTotal > 0) LIMIT 1"),
                {int(gSesionLibros.nMes)})
           && !rs.eof();
}

double CuentaDocRetTotal(int16_t tipo)
{
    vt::db::Recordset rs;
    if (!abre(rs, QStringLiteral("SELECT COUNT(ndTotNeto) AS CantNotaRT FROM VentasFacturaNac WHERE nMesWrk = ")
                      + n(gSesionLibros.nMes) + QStringLiteral(" AND bNula = 0 AND nbTipoDoc = ") + n(tipo)
                      + QStringLiteral(" AND ndIVA = ndIvaRetenido")))
        return 0;
    return rs.eof() ? 0 : amountOf(rs.value(QStringLiteral("CantNotaRT")));
}

double CuentaNotasRetTotal() { return CuentaDocRetTotal(1) + CuentaDocRetTotal(2); }

void SumaVtaNacRetencion(int16_t mes, int16_t tipo, double& netoPar, double& ivaPar, double& retPar, double& netoTot,
                         double& ivaTot, double& retTot, double& netoSin, double& ivaSin, int32_t& cuentaPar,
                         int32_t& cuentaTot)
{
    netoPar = ivaPar = retPar = netoTot = ivaTot = retTot = netoSin = ivaSin = 0;
    const QString base = QStringLiteral(" FROM VentasFacturaNac WHERE nMesWrk = ") + n(mes)
                         + QStringLiteral(" AND bNula = 0 AND nbTipoDoc = ") + n(tipo)
                         + QStringLiteral(" AND delGiro = 0");
    auto run = [&](const QString& sql, auto&& assign) {
        vt::db::Recordset rs;
        if (!abre(rs, sql))
            return false;
        if (!rs.eof())
            assign(rs);
        return true;
    };
    // Counts are 32-bit: a month may hold more than 32,767 such documents.
    auto count = [](const vt::db::Recordset& rs) {
        return static_cast<int32_t>(amountOf(rs.value(QStringLiteral("SumCuantos"))));
    };
    if (!run(QStringLiteral("SELECT Sum(ndTotNeto) AS SumNetoPar, Sum(ndIva) AS SumIvaPar, Sum(ndIvaRetPAR) AS "
                            "SumIvaRetPar, Count(ndIvaRetPAR) AS SumCuantos")
                 + base + QStringLiteral(" AND ndIvaRetPAR > 0"),
             [&](const vt::db::Recordset& rs) {
                 netoPar = amountOf(rs.value(QStringLiteral("SumNetoPar")));
                 ivaPar = amountOf(rs.value(QStringLiteral("SumIvaPar")));
                 retPar = amountOf(rs.value(QStringLiteral("SumIvaRetPar")));
                 cuentaPar = count(rs);
             }))
        return;
    if (!run(QStringLiteral("SELECT Sum(ndTotNeto) AS SumNetoTot, Sum(ndIva) AS SumIvaTot, Sum(ndIvaRetTotal) AS "
                            "SumIvaRetTot, Count(ndIvaRetTotal) AS SumCuantos")
                 + base + QStringLiteral(" AND ndIvaRetTotal > 0"),
             [&](const vt::db::Recordset& rs) {
                 netoTot = amountOf(rs.value(QStringLiteral("SumNetoTot")));
                 ivaTot = amountOf(rs.value(QStringLiteral("SumIvaTot")));
                 retTot = amountOf(rs.value(QStringLiteral("SumIvaRetTot")));
                 cuentaTot = count(rs);
             }))
        return;
    run(QStringLiteral("SELECT Sum(ndTotNeto) AS SumNetoTot, Sum(ndIva) AS SumIvaTot") + base
            + QStringLiteral(" AND ndIvaRetTotal = 0 AND ndIvaRetPAR = 0"),
        [&](const vt::db::Recordset& rs) {
            netoSin = amountOf(rs.value(QStringLiteral("SumNetoTot")));
            ivaSin = amountOf(rs.value(QStringLiteral("SumIvaTot")));
        });
}

void SumaVtaNacRetParcial(int16_t mes, int16_t tipo, double& neto, double& iva, double& retenido, double& cuenta,
                          int16_t actividad)
{
    const int16_t modo = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 40);
    neto = iva = retenido = 0;
    QString sql = QStringLiteral("SELECT Count(*) AS Cuantos, Sum(ndTotNeto) AS SumNetoPar, Sum(ndIva) AS SumIvaPar, "
                                 "Sum(ndIvaRetPAR) AS SumIvaRetPar FROM VentasFacturaNac WHERE nMesWrk = ")
                  + n(mes) + QStringLiteral(" AND bNula = 0 AND nbTipoDoc = ") + n(tipo)
                  + QStringLiteral(" AND ndIVARetenido > 0 AND ndIvaRetPAR > 0 AND delGiro = 0");
    if (actividad != -1)
        sql += QStringLiteral(" AND nbActiv = ") + n(actividad);
    vt::db::Recordset rs;
    if (!abre(rs, sql) || rs.eof())
        return;
    neto = amountOf(rs.value(QStringLiteral("SumNetoPar")));
    iva = amountOf(rs.value(QStringLiteral("SumIvaPar")));
    retenido = amountOf(rs.value(QStringLiteral("SumIvaRetPar")));
    cuenta = modo == 1 ? gF29Ventas.ndDocFCPCP : amountOf(rs.value(QStringLiteral("Cuantos")));
}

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
#include <QStringList>

#include <vector>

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

namespace {

struct WithheldSums {
    double netoPar = 0, ivaPar = 0, retPar = 0, netoTot = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
    int32_t cuentaPar = 0, cuentaTot = 0;
};

// The three groups of a type's sums, each the sums over the month's rows that meet its condition:
// one pass over the month reads them for every type asked for.
struct Sums {
    const char* condicion;
    const char* columnas[3]; // neto, IVA and withheld VAT (or none)
    const char* cuenta;      // the counted column, or none
};
constexpr Sums kGrupos[] = {
    {"ndIvaRetPAR > 0", {"ndTotNeto", "ndIva", "ndIvaRetPAR"}, "ndIvaRetPAR"},
    {"ndIvaRetTotal > 0", {"ndTotNeto", "ndIva", "ndIvaRetTotal"}, "ndIvaRetTotal"},
    {"ndIvaRetTotal = 0 AND ndIvaRetPAR = 0", {"ndTotNeto", "ndIva", nullptr}, nullptr},
};

// The sums of each type, in the order given; false (the text in gMensaje) when the read was refused.
bool readWithheldSums(int16_t mes, const std::vector<int16_t>& tipos, std::vector<WithheldSums>& sumas)
{
    QStringList columnas;
    QStringList lista;
    for (const int16_t tipo : tipos) {
        lista << n(tipo);
        for (const Sums& g : kGrupos) {
            const QString cuando =
                QStringLiteral("CASE WHEN nbTipoDoc = %1 AND %2 THEN ").arg(tipo).arg(QLatin1String(g.condicion));
            for (const char* c : g.columnas)
                if (c)
                    columnas << QStringLiteral("Sum(") + cuando + QLatin1String(c) + QStringLiteral(" END)");
            if (g.cuenta)
                columnas << QStringLiteral("Count(") + cuando + QLatin1String(g.cuenta) + QStringLiteral(" END)");
        }
    }
    vt::db::Recordset rs;
    if (!abre(rs, QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", "))
                      + QStringLiteral(" FROM VentasFacturaNac WHERE nMesWrk = ") + n(mes)
                      + QStringLiteral(" AND bNula = 0 AND delGiro = 0 AND nbTipoDoc IN (")
                      + lista.join(QStringLiteral(", ")) + QLatin1Char(')')))
        return false;
    sumas.assign(tipos.size(), {});
    if (rs.eof())
        return true;
    int i = 0;
    const auto siguiente = [&] { return amountOf(rs.value(i++)); };
    // Counts are 32-bit: a month may hold more than 32,767 such documents.
    const auto cuenta = [&] { return static_cast<int32_t>(siguiente()); };
    for (WithheldSums& s : sumas) {
        s.netoPar = siguiente();
        s.ivaPar = siguiente();
        s.retPar = siguiente();
        s.cuentaPar = cuenta();
        s.netoTot = siguiente();
        s.ivaTot = siguiente();
        s.retTot = siguiente();
        s.cuentaTot = cuenta();
        s.netoSin = siguiente();
        s.ivaSin = siguiente();
    }
    return true;
}

// What a pass read: the notes of one month, debit (1) then credit (2).
struct KeptNotes {
    int passes = 0;
    bool read = false;
    int16_t mes = 0;
    std::vector<WithheldSums> sumas;
};
KeptNotes& keptNotes()
{
    static KeptNotes kept;
    return kept;
}

} // namespace

vt::books::WithheldSalesPass::WithheldSalesPass() { ++keptNotes().passes; }

vt::books::WithheldSalesPass::~WithheldSalesPass()
{
    if (--keptNotes().passes == 0)
        keptNotes() = {};
}

void SumaVtaNacRetencion(int16_t mes, int16_t tipo, double& netoPar, double& ivaPar, double& retPar, double& netoTot,
                         double& ivaTot, double& retTot, double& netoSin, double& ivaSin, int32_t& cuentaPar,
                         int32_t& cuentaTot)
{
    netoPar = ivaPar = retPar = netoTot = ivaTot = retTot = netoSin = ivaSin = 0;
    WithheldSums s;
    KeptNotes& kept = keptNotes();
    const bool nota = tipo == 1 || tipo == 2;
    if (nota && kept.passes > 0) {
        if (!kept.read || kept.mes != mes) {
            kept.read = readWithheldSums(mes, {1, 2}, kept.sumas);
            kept.mes = mes;
            if (!kept.read)
                return;
        }
        s = kept.sumas.at(size_t(tipo - 1));
    } else {
        std::vector<WithheldSums> una;
        if (!readWithheldSums(mes, {tipo}, una))
            return;
        s = una.front();
    }
    netoPar = s.netoPar;
    ivaPar = s.ivaPar;
    retPar = s.retPar;
    cuentaPar = s.cuentaPar;
    netoTot = s.netoTot;
    ivaTot = s.ivaTot;
    retTot = s.retTot;
    cuentaTot = s.cuentaTot;
    netoSin = s.netoSin;
    ivaSin = s.ivaSin;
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

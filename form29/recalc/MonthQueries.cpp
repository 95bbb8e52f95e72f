// The recalculation's four month queries on the taxpayer's books database (alias "Nol"): purchases of the
// working month, national sales whose VAT is not wholly withheld, the net of those of document type 5, and
// debit or credit notes with withheld VAT.

#include "form29/recalc/MonthQueries.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "form29/recalc/LimitChecks.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

namespace {

// Sales of the month that are not void; the month is bound.
const QString kVentasMes = QStringLiteral(" FROM VentasFacturaNac WHERE  nMesWrk = ? AND VentasFacturaNac.bNula = 0");

// Opens the query on "Nol" for the books session's month; on failure notes the error.
std::optional<vt::db::Recordset> query(const QString& sql)
{
    vt::db::Error err;
    auto rs = vt::books::aliasDatabase(QStringLiteral("Nol")).openRecordset(sql, {int(gSesionLibros.nMes)}, err);
    vt::books::recordBooksError(err);
    if (!err.ok()) {
        vt::books::noteDbMessage(err.number, err.text);
        return std::nullopt;
    }
    return rs;
}

// Whether the month has a row: one row is enough, so a month of many documents reads one.
std::optional<bool> anyRow(const QString& sql)
{
    auto rs = query(sql + QStringLiteral(" LIMIT 1"));
    if (!rs)
        return std::nullopt;
    return !rs->eof();
}

} // namespace

namespace vt::f29 {

std::optional<bool> purchasesInMonth()
{
    return anyRow(QStringLiteral("SELECT 1 FROM FacturaCompras WHERE  nMesWrk = ?"));
}

} // namespace vt::f29

bool ExistenComprasMes() { return vt::f29::purchasesInMonth().value_or(false); }

bool ExistenVentasConIVANoRetenido()
{
    return anyRow(QStringLiteral("SELECT 1") + kVentasMes + QStringLiteral(" AND ndIVA <> ndIVARetenido "))
        .value_or(false);
}

double SumaNetoVentasDoc5()
{
    auto rs = query(QStringLiteral("SELECT nbTipoDoc, nMesWrk, Sum(ndTotNeto) as SumaNeto") + kVentasMes
                    + QStringLiteral(" AND nbTipoDoc = 5 AND ndIVA <> ndIVARetenido  Group by nbTipoDoc, nMesWrk"));
    if (!rs || rs->eof())
        return 0;
    const QVariant suma = rs->value(QStringLiteral("SumaNeto"));
    if (suma.isNull()) {
        // The sum of empty nets cannot be a number: the conversion fails as any other error.
        vt::db::Error err;
        vt::f29::failInvalidNull(err);
        vt::books::noteDbMessage(err.number, err.text);
        return 0;
    }
    return suma.toDouble();
}

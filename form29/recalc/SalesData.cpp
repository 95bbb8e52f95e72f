// The month sales work table VTADATA_mm: one row per sales concept (CONCEPTO) with, for each of the four
// activity classes AFE, NOA, TAR and MIN, document counts, net amounts and VAT split by total and partial
// withholding.

#include "form29/recalc/SalesData.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

namespace vt::f29 {

std::optional<vt::db::Recordset> readConcept(const QString& concepto, MissingTable missing, vt::db::Error& err)
{
    vt::db::Error abre;
    auto rs = f29Database().openRecordset(QStringLiteral("SELECT * FROM ") + monthTable(QStringLiteral("VTADATA"))
                                              + QStringLiteral(" WHERE CONCEPTO = ?"),
                                          {concepto}, abre);
    if (!abre.ok()) {
        if (missing == MissingTable::Fails && err.ok())
            err = abre;
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    return rs;
}

} // namespace vt::f29

bool GrabaNotasCreditoVTANCV(double& cantidad, double& iva)
{
    const double neto = Redondear(iva * 100 / 19, 0);
    const QString tabla = vt::f29::monthTable(QStringLiteral("VTADATA"));
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openRecordset(
        QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE CONCEPTO = 'VTANCV'"), err);
    if (!err.ok())
        return false;
    const bool existe = !rs.eof();
    rs.close();
    auto& db = vt::f29::f29Database();
    const bool ok =
        existe ? db.execute(
            QStringLiteral("UPDATE ") + tabla
                + QStringLiteral(" SET DOCTOTAFE = ?, MONTOTAFE = ?, IRETOTAFE = ? WHERE CONCEPTO = 'VTANCV'"),
            {cantidad, neto, iva}, err)
               : db.execute(
                   QStringLiteral("INSERT INTO ") + tabla
                       + QStringLiteral(" (CONCEPTO, DOCTOTAFE, MONTOTAFE, IRETOTAFE) VALUES ('VTANCV', ?, ?, ?)"),
                   {cantidad, neto, iva}, err);
    if (!ok)
        vt::msg::MsgBox(QStringLiteral("No se pudo grabar la línea de notas de crédito de ventas: ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return ok;
}

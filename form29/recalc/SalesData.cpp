// The month sales work table VTADATA_mm: one row per sales concept (CONCEPTO) with, for each of the four
// activity classes AFE, NOA, TAR and MIN, document counts, net amounts and VAT split by total and partial
// withholding.

#include "form29/recalc/SalesData.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/NullAsZero.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

namespace vt::f29 {

namespace {

// The concept's name and its amounts, a Null amount of an older row read as 0.
const QString& conceptSelect()
{
    static const QString sql =
        QStringLiteral("SELECT CONCEPTO, ")
        + vt::db::selectReadingNullAsZero(salesConceptColumns(), [](const QString&) { return true; })
        + QStringLiteral(" FROM ");
    return sql;
}

} // namespace

std::optional<vt::db::Recordset> readConcept(const QString& concepto, MissingTable missing, vt::db::Error& err)
{
    vt::db::Error abre;
    auto rs = f29Database().openRecordset(conceptSelect() + monthTable(QStringLiteral("VTADATA"))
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

bool writeConceptRow(const QString& concepto, const std::vector<std::pair<QString, double>>& columns,
                     vt::db::Error& err)
{
    if (!err.ok())
        return false;
    auto rs = f29Database().openEditable(QStringLiteral("SELECT * FROM ") + monthTable(QStringLiteral("VTADATA"))
                                             + QStringLiteral(" WHERE CONCEPTO = ?"),
                                         {concepto}, err);
    if (!err.ok() || !rs.isOpen())
        return false;
    const bool nueva = rs.eof();
    bool escrito = (nueva ? rs.addNew() : rs.edit()) && rs.setValue(QStringLiteral("CONCEPTO"), concepto);
    // A new row is whole: the amounts this write does not give start at 0.
    if (nueva)
        for (const QString& c : salesConceptColumns())
            escrito = escrito && rs.setValue(c, 0.0);
    for (const auto& [c, v] : columns)
        escrito = escrito && rs.setValue(c, v);
    if (escrito && rs.update())
        return true;
    err = rs.lastError();
    if (err.ok())
        err.text = QStringLiteral("No se pudo grabar el concepto ") + concepto;
    return false;
}

} // namespace vt::f29

bool GrabaNotasCreditoVTANCV(double& cantidad, double& iva)
{
    const double neto = Redondear(iva * 100 / 19, 0);
    vt::db::Error err;
    const bool ok = vt::f29::writeConceptRow(QStringLiteral("VTANCV"),
                                             {{QStringLiteral("DOCTOTAFE"), cantidad},
                                              {QStringLiteral("MONTOTAFE"), neto},
                                              {QStringLiteral("IRETOTAFE"), iva}},
                                             err);
    // Another program's hold names the file (once, by the work that tells its holds); any other failure
    // keeps its own text.
    if (!ok && vt::db::heldByAnotherProgram(err))
        vt::f29::showF29Failure(QString(), err);
    else if (!ok)
        vt::msg::MsgBox(QStringLiteral("No se pudo grabar la línea de notas de crédito de ventas: ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return ok;
}

// The regions of the list that holds for the program year, in their order, keyed by their id.

#include "admin/ListRegion.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

using vt::admin::AdminOperation;

// Fills the list with the regions that apply to the program year and looks up a region's id by its
// order number. Regiones picks one of two tables, converts each row and passes it to Add, which
// keeps the item under the digits of its id. RegionPorCodigo picks the table from its own argument
// and leaves the list alone.
void ListRegion::Regiones()
{
    // The older edition reads ADM_REGION whatever the year. The year is read at the call, so a
    // later change does not alter a filled list.
    const bool lista2019 = gAnoPrograma >= 2019 && edicion == vt::admin::Edition::Current;
    const QString sql = lista2019 ? QStringLiteral("SELECT * FROM ADM_REGION2019 ORDER BY REG_ORDEN")
                                  : QStringLiteral("SELECT * FROM ADM_REGION ORDER BY REG_ORDEN");
    AdminOperation op;
    op.eachRow(sql, {}, [&](const vt::db::Recordset& rs) {
        int32_t id = 0;
        int16_t estado = 0;
        if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_REGION")), id, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("REG_ESTADO")), estado, op.err))
            return op.fail();
        if (!Add(id, vt::admin::textOf(rs, "REG_NOMBRE"), estado, QString::number(id)))
            return op.fail(vt::admin::duplicateKeyText());
        return true;
    });
}

int32_t ListRegion::RegionPorCodigo(int16_t orden, int16_t anio)
{
    // A table name cannot be bound as a parameter, so one of two fixed names goes into the text.
    // Only anio decides, not gAnoPrograma or edicion: 2018 gives ADM_REGION and 2019 gives
    // ADM_REGION2019.
    const QString table = anio >= 2019 ? QStringLiteral("ADM_REGION2019") : QStringLiteral("ADM_REGION");
    return AdminOperation().firstKey(QStringLiteral("SELECT ID_REGION FROM %1 WHERE REG_ORDEN = ?").arg(table),
                                     {orden});
}

std::shared_ptr<Region> ListRegion::Add(int32_t ID_REGION, const QString& REG_NOMBRE, int16_t REG_ESTADO,
                                        const QString& sKey)
{
    auto item = std::make_shared<Region>();
    item->ID_REGION = ID_REGION;
    item->REG_NOMBRE = REG_NOMBRE;
    item->REG_ESTADO = REG_ESTADO;
    return keep(item, sKey);
}

#include "admin/ListRegion.h"

#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

void ListRegion::Regiones()
{
    const QString sql = gAnoPrograma >= 2019 ? QStringLiteral("SELECT * FROM ADM_REGION2019 ORDER BY REG_ORDEN")
                                             : QStringLiteral("SELECT * FROM ADM_REGION ORDER BY REG_ORDEN");
    reg::fillRows(sql, {}, [this](const vt::db::Recordset& rs, vt::db::Error& err) {
        int32_t id = 0;
        int16_t estado = 0;
        if (!reg::toInt32(rs.value(QStringLiteral("ID_REGION")), id, err)
            || !reg::toInt16(rs.value(QStringLiteral("REG_ESTADO")), estado, err))
            return false;
        if (!Add(id, reg::text(rs.value(QStringLiteral("REG_NOMBRE"))), estado, QString::number(id))) {
            reg::setDuplicateKey(err);
            return false;
        }
        return true;
    });
}

int32_t ListRegion::RegionPorCodigo(int16_t orden, int16_t anio)
{
    const QString table = anio >= 2019 ? QStringLiteral("ADM_REGION2019") : QStringLiteral("ADM_REGION");
    return reg::firstKey(QStringLiteral("SELECT ID_REGION FROM %1 WHERE REG_ORDEN = ?").arg(table), QVariantList{orden});
}

std::shared_ptr<Region> ListRegion::Add(int32_t ID_REGION, const QString& REG_NOMBRE, int16_t REG_ESTADO,
                                        const QString& sKey)
{
    auto item = std::make_shared<Region>();
    item->ID_REGION = ID_REGION;
    item->REG_NOMBRE = REG_NOMBRE;
    item->REG_ESTADO = REG_ESTADO;
    if (!mCol.add(item, sKey))
        return nullptr;
    return item;
}

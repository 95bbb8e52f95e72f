#include "admin/ListComuna.h"

#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

void ListComuna::ComunasAnio(int16_t ANIO, int32_t ID_REGION)
{
    if (ANIO < 1)
        return;
    QString sql = QStringLiteral("SELECT * FROM ADM_COMUNA WHERE COM_ANIO = ?");
    QVariantList params{ANIO};
    if (ID_REGION > 0) {
        sql += QStringLiteral(" AND ID_REGION = ?");
        params << ID_REGION;
    }
    sql += QStringLiteral(" ORDER BY COM_NOMBRE");
    reg::fillRows(sql, params, [this](const vt::db::Recordset& rs, vt::db::Error& err) {
        int32_t id = 0;
        int32_t region = 0;
        int16_t anio = 0;
        int16_t estado = 0;
        if (!reg::toInt32(rs.value(QStringLiteral("ID_COMUNA")), id, err)
            || !reg::toInt32(rs.value(QStringLiteral("ID_REGION")), region, err)
            || !reg::toInt16(rs.value(QStringLiteral("COM_ANIO")), anio, err)
            || !reg::toInt16(rs.value(QStringLiteral("COM_ESTADO")), estado, err))
            return false;
        if (!Add(id, region, reg::text(rs.value(QStringLiteral("COM_NOMBRE"))), anio, estado, QString::number(id))) {
            reg::setDuplicateKey(err);
            return false;
        }
        return true;
    });
}

int32_t ListComuna::ComunaPorCodigo(const QString& codigo, int16_t anio)
{
    if (codigo.isEmpty())
        return 0;
    return reg::firstKey(QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_CODIGO = ? AND COM_ANIO = ?"),
                         QVariantList{codigo, anio});
}

std::shared_ptr<Comuna> ListComuna::Add(int32_t ID_COMUNA, int32_t ID_REGION, const QString& COM_NOMBRE,
                                        int16_t COM_ANIO, int16_t COM_ESTADO, const QString& sKey)
{
    auto item = std::make_shared<Comuna>();
    item->ID_COMUNA = ID_COMUNA;
    item->ID_REGION = ID_REGION;
    item->COM_NOMBRE = COM_NOMBRE;
    item->COM_ANIO = COM_ANIO;
    item->COM_ESTADO = COM_ESTADO;
    if (!mCol.add(item, sKey))
        return nullptr;
    return item;
}

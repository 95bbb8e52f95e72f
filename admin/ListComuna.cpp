// The communes of a year, optionally of one region, keyed by their id in decimal digits.

#include "admin/ListComuna.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

using vt::admin::AdminOperation;

// Fills the list with the communes of one year in name order, and looks up single ids by code.
// ComunasAnio builds the statement and its parameters side by side, converts each row and passes
// it to Add, which keeps the new item under the digits of its id. ComunaPorCodigo runs a query of
// its own and neither reads nor changes the items held.
void ListComuna::ComunasAnio(int16_t ANIO, int32_t ID_REGION)
{
    if (ANIO < 1)
        return;
    QString sql = QStringLiteral("SELECT * FROM ADM_COMUNA WHERE COM_ANIO = ?");
    QVariantList params{ANIO};
    // The condition and its value are appended together because placeholders are bound by
    // position: region 13 gives {ANIO, 13}.
    if (ID_REGION > 0) {
        sql += QStringLiteral(" AND ID_REGION = ?");
        params << ID_REGION;
    }
    sql += QStringLiteral(" ORDER BY COM_NOMBRE");
    AdminOperation op;
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) {
        int32_t id = 0;
        int32_t region = 0;
        int16_t anio = 0;
        int16_t estado = 0;
        // The name is read without an error slot, so only these four numbers can end the fill by
        // failing to convert.
        if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_COMUNA")), id, op.err)
            || !vt::admin::toInt32(rs.value(QStringLiteral("ID_REGION")), region, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("COM_ANIO")), anio, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("COM_ESTADO")), estado, op.err))
            return op.fail();
        // Filling a year for one region after filling it for all of them stops here at the first
        // commune already held.
        if (!Add(id, region, vt::admin::textOf(rs, "COM_NOMBRE"), anio, estado, QString::number(id)))
            return op.fail(vt::admin::duplicateKeyText());
        return true;
    });
}

int32_t ListComuna::ComunaPorCodigo(const QString& codigo, int16_t anio)
{
    if (codigo.isEmpty())
        return 0;
    return AdminOperation().firstKey(
        QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_CODIGO = ? AND COM_ANIO = ?"), {codigo, anio});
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
    return keep(item, sKey);
}

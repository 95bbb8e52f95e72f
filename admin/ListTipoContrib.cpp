#include "admin/ListTipoContrib.h"

#include "admin/RegisterFields.h"
#include "platform/db/Recordset.h"

namespace reg = vt::admin::reg;

void ListTipoContrib::fill(const QString& sql, const QVariantList& params)
{
    reg::fillRows(sql, params, [this](const vt::db::Recordset& rs, vt::db::Error& err) {
        int32_t id = 0;
        int16_t estado = 0;
        if (!reg::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), id, err)
            || !reg::toInt16(rs.value(QStringLiteral("TC_ESTADO")), estado, err))
            return false;
        if (!Add(id, reg::text(rs.value(QStringLiteral("TC_DESCRIPCION"))), estado, QString::number(id))) {
            reg::setDuplicateKey(err);
            return false;
        }
        return true;
    });
}

void ListTipoContrib::TiposContrib(int16_t Anio)
{
    const QString table = Anio >= 2021 ? QStringLiteral("ADM_TIPO_CONTRIB2021") : QStringLiteral("ADM_TIPO_CONTRIB");
    fill(QStringLiteral("SELECT * FROM %1 ORDER BY TC_DESCRIPCION").arg(table), {});
}

void ListTipoContrib::TiposContribXPersona(const QString& Persona, int16_t Anio)
{
    const QString table = Anio == 2021 ? QStringLiteral("ADM_TIPO_CONTRIB2021") : QStringLiteral("ADM_TIPO_CONTRIB");
    QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
    QVariantList params;
    if (!reg::trimBlanks(Persona).isEmpty()) {
        sql += QStringLiteral(" WHERE TC_PERSONA = ?");
        params << Persona;
        if (Persona == QLatin1String("N"))
            sql += QStringLiteral(" OR ID_TIPOCONTRIB = 10");
    }
    sql += QStringLiteral(" ORDER BY TC_DESCRIPCION");
    fill(sql, params);
}

std::shared_ptr<TipoContribuyente> ListTipoContrib::Add(int32_t ID_TIPOCONTRIB, const QString& TC_DESCRIPCION,
                                                        int16_t TC_ESTADO, const QString& sKey)
{
    auto item = std::make_shared<TipoContribuyente>();
    item->ID_TIPOCONTRIB = ID_TIPOCONTRIB;
    item->TC_DESCRIPCION = TC_DESCRIPCION;
    item->TC_ESTADO = TC_ESTADO;
    if (!mCol.add(item, sKey))
        return nullptr;
    return item;
}

// Taxpayer types, keyed by their id in decimal digits: the catalogue from 2021 (ADM_TIPO_CONTRIB2021) or
// the older one (ADM_TIPO_CONTRIB).

#include "admin/ListTipoContrib.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

using vt::admin::AdminOperation;

// Reads taxpayer types into the list through one shared row handler, while the two public methods
// choose the table by edition and year and build the SQL. Fills append, so the same id met again,
// in a second call or from the other table, ends the fill with the duplicate key text.
void ListTipoContrib::fill(const QString& sql, const QVariantList& params)
{
    AdminOperation op;
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) {
        int32_t id = 0;
        int16_t estado = 0;
        if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), id, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("TC_ESTADO")), estado, op.err))
            return op.fail();
        if (!Add(id, vt::admin::textOf(rs, "TC_DESCRIPCION"), estado, QString::number(id)))
            return op.fail(vt::admin::duplicateKeyText());
        return true;
    });
}

void ListTipoContrib::TiposContrib(int16_t Anio)
{
    const bool actual = edicion == vt::admin::Edition::Current;
    const QString table =
        actual && Anio >= 2021 ? QStringLiteral("ADM_TIPO_CONTRIB2021") : QStringLiteral("ADM_TIPO_CONTRIB");
    fill(QStringLiteral("SELECT * FROM %1 ORDER BY TC_DESCRIPCION").arg(table), {});
}

void ListTipoContrib::TiposContribXPersona(const QString& Persona, int16_t Anio)
{
    const bool actual = edicion == vt::admin::Edition::Current;
    // The year test is equality here, so 2022 reads the older table, whereas TiposContrib reads
    // the 2021 one for it.
    const QString table =
        actual && Anio == 2021 ? QStringLiteral("ADM_TIPO_CONTRIB2021") : QStringLiteral("ADM_TIPO_CONTRIB");
    QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
    QVariantList params;
    // Trimming serves this test alone: the value is bound and compared with "N" as it was given.
    if (!vt::admin::trimBlanks(Persona).isEmpty()) {
        sql += QStringLiteral(" WHERE TC_PERSONA = ?");
        params << Persona;
        // Both conditions sit in one WHERE, so a type 10 that also matches the person comes back
        // once and causes no duplicate key. A further AND condition would need brackets around
        // this pair.
        if (actual && Persona == QLatin1String("N"))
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
    return keep(item, sKey);
}

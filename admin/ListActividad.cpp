#include "admin/ListActividad.h"

#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

void ListActividad::fill(const QString& sql, const QVariantList& params)
{
    reg::fillRows(sql, params, [this](const vt::db::Recordset& rs, vt::db::Error& err) {
        double id = 0;
        QString codigo;
        int16_t anio = 0;
        int16_t estado = 0;
        if (!reg::toDouble(rs.value(QStringLiteral("ID_ACTIV")), id, err)
            || !reg::strictText(rs.value(QStringLiteral("ACT_CODIGO")), codigo, err)
            || !reg::toInt16(rs.value(QStringLiteral("ACT_ANIO")), anio, err)
            || !reg::toInt16(rs.value(QStringLiteral("ACT_ESTADO")), estado, err))
            return false;
        const QString descripcion = reg::text(rs.value(QStringLiteral("ACT_DESCRIPCION")));
        if (!Add(id, codigo, anio, descripcion, estado, QString::number(id, 'f', 0))) {
            reg::setDuplicateKey(err);
            return false;
        }
        return true;
    });
}

void ListActividad::ActividadesAnio(int16_t ANIO)
{
    if (ANIO < 1)
        return;
    fill(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? ORDER BY ACT_ANIO, ACT_DESCRIPCION"), {ANIO});
}

void ListActividad::ActividadesBusq(int16_t ANIO, const QString& Txt, const QString& Cod)
{
    if (ANIO < 1)
        return;
    if (!Txt.isEmpty())
        // Contains the text as typed, without regard to case.
        fill(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? AND InStr(ACT_DESCRIPCION, ?) > 0 "
                            "ORDER BY ACT_ANIO, ACT_DESCRIPCION"),
             {ANIO, Txt});
    else
        fill(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? AND UCase(ACT_CODIGO) = ? "
                            "ORDER BY ACT_ANIO, ACT_DESCRIPCION"),
             {ANIO, Cod.toUpper()});
}

int32_t ListActividad::ActividadPorCodigo(const QString& codigo, int16_t anio)
{
    if (codigo.isEmpty())
        return 0;
    return reg::firstKey(QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ?"),
                         QVariantList{codigo, anio});
}

std::shared_ptr<Actividad> ListActividad::Add(double ID_ACTIV, const QString& ACT_CODIGO, int16_t ACT_ANIO,
                                              const QString& ACT_DESCRIPCION, int16_t ACT_ESTADO, const QString& sKey)
{
    auto item = std::make_shared<Actividad>();
    item->ID_ACTIV = ID_ACTIV;
    item->ACT_CODIGO = ACT_CODIGO;
    item->ACT_ANIO = ACT_ANIO;
    item->ACT_DESCRIPCION = ACT_DESCRIPCION;
    item->ACT_ESTADO = ACT_ESTADO;
    if (!mCol.add(item, sKey))
        return nullptr;
    return item;
}

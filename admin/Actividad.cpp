#include "admin/Actividad.h"

#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

bool Actividad::Traer()
{
    if (ID_ACTIV <= 0)
        return false;
    return reg::readOne(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ID_ACTIV = ?"), QVariantList{ID_ACTIV},
                        [this](const vt::db::Recordset& rs, vt::db::Error& err) {
                            if (!reg::toDouble(rs.value(QStringLiteral("ID_ACTIV")), ID_ACTIV, err))
                                return false;
                            ACT_CODIGO = reg::text(rs.value(QStringLiteral("ACT_CODIGO")));
                            if (!reg::toInt16(rs.value(QStringLiteral("ACT_ANIO")), ACT_ANIO, err))
                                return false;
                            ACT_DESCRIPCION = reg::text(rs.value(QStringLiteral("ACT_DESCRIPCION")));
                            return reg::toInt16(rs.value(QStringLiteral("ACT_ESTADO")), ACT_ESTADO, err);
                        });
}

bool Actividad::Existe2019()
{
    return reg::exists(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ?"),
                       QVariantList{ACT_CODIGO, ACT_ANIO});
}

bool Actividad::Existe()
{
    return reg::exists(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"), QVariantList{ACT_ANIO});
}

bool Actividad::Elimna()
{
    if (!Existe())
        return false;
    return reg::executeOne(QStringLiteral("DELETE FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"), QVariantList{ACT_ANIO});
}

bool Actividad::GuardarActividad()
{
    if (ACT_CODIGO.isEmpty())
        return false;
    return reg::executeOne(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                                          "VALUES (?, ?, ?, ?)"),
                           QVariantList{ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO});
}

#include "admin/Actividad.h"

#include "admin/AdminDb.h"
#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

namespace {

bool fail(const vt::db::Error& err)
{
    return vt::admin::failAdminOperation(err);
}

} // namespace

bool Actividad::Traer()
{
    if (ID_ACTIV <= 0)
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ID_ACTIV = ?"), QVariantList{ID_ACTIV},
                                err);
    if (!err.ok())
        return fail(err);
    if (rs.eof())
        return false;
    if (!reg::toDouble(rs.value(QStringLiteral("ID_ACTIV")), ID_ACTIV, err))
        return fail(err);
    ACT_CODIGO = reg::text(rs.value(QStringLiteral("ACT_CODIGO")));
    if (!reg::toInt16(rs.value(QStringLiteral("ACT_ANIO")), ACT_ANIO, err))
        return fail(err);
    ACT_DESCRIPCION = reg::text(rs.value(QStringLiteral("ACT_DESCRIPCION")));
    if (!reg::toInt16(rs.value(QStringLiteral("ACT_ESTADO")), ACT_ESTADO, err))
        return fail(err);
    return true;
}

bool Actividad::Existe2019()
{
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    const QVariant n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ?"),
                                  QVariantList{ACT_CODIGO, ACT_ANIO}, err);
    if (!err.ok())
        return fail(err);
    return n.toLongLong() > 0;
}

bool Actividad::Existe()
{
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    const QVariant n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"),
                                  QVariantList{ACT_ANIO}, err);
    if (!err.ok())
        return fail(err);
    return n.toLongLong() > 0;
}

bool Actividad::Elimna()
{
    if (!Existe())
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    if (!db->execute(QStringLiteral("DELETE FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"), QVariantList{ACT_ANIO}, err))
        return fail(err);
    return true;
}

bool Actividad::GuardarActividad()
{
    if (ACT_CODIGO.isEmpty())
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    if (!db->execute(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                                    "VALUES (?, ?, ?, ?)"),
                     QVariantList{ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO}, err))
        return fail(err);
    return true;
}

#include "admin/Comuna.h"

#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

namespace {

bool load(const vt::db::Recordset& rs, Comuna& c, vt::db::Error& err)
{
    if (!reg::toDouble(rs.value(QStringLiteral("ID_COMUNA")), c.ID_COMUNA, err)
        || !reg::toInt32(rs.value(QStringLiteral("ID_REGION")), c.ID_REGION, err))
        return false;
    c.COM_NOMBRE = reg::text(rs.value(QStringLiteral("COM_NOMBRE")));
    return reg::toInt16(rs.value(QStringLiteral("COM_ANIO")), c.COM_ANIO, err)
        && reg::toInt16(rs.value(QStringLiteral("COM_ESTADO")), c.COM_ESTADO, err);
}

bool readOne(Comuna& c, const QString& sql, const QVariantList& params)
{
    return reg::readOne(sql, params, [&c](const vt::db::Recordset& rs, vt::db::Error& err) { return load(rs, c, err); });
}

} // namespace

bool Comuna::Traer()
{
    if (ID_COMUNA <= 0)
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_COMUNA WHERE ID_COMUNA = ?"), {ID_COMUNA});
}

bool Comuna::TraerpPorNombre()
{
    return readOne(*this,
                   QStringLiteral("SELECT * FROM ADM_COMUNA WHERE COM_NOMBRE = ? AND COM_ANIO = ? ORDER BY ID_COMUNA"),
                   {COM_NOMBRE, gAnoPrograma});
}

bool Comuna::Modificar()
{
    return reg::executeOne(QStringLiteral("UPDATE ADM_COMUNA SET ID_REGION = ? WHERE COM_CODIGO = ? AND COM_ANIO = ? "
                                          "AND COM_ESTADO = ?"),
                           QVariantList{ID_REGION, Com_Codigo, COM_ANIO, COM_ESTADO});
}

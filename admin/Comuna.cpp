// One commune of a year's catalogue (ADM_COMUNA).

#include "admin/Comuna.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

using vt::admin::AdminOperation;

namespace {

// Stops at the first value that does not convert, so after a failure some fields may already hold
// the new row.
bool load(const vt::db::Recordset& rs, Comuna& c, vt::db::Error& err)
{
    if (!vt::admin::toDouble(rs.value(QStringLiteral("ID_COMUNA")), c.ID_COMUNA, err)
        || !vt::admin::toInt32(rs.value(QStringLiteral("ID_REGION")), c.ID_REGION, err))
        return false;
    c.COM_NOMBRE = vt::admin::textOf(rs, "COM_NOMBRE");
    return vt::admin::toInt16(rs.value(QStringLiteral("COM_ANIO")), c.COM_ANIO, err)
           && vt::admin::toInt16(rs.value(QStringLiteral("COM_ESTADO")), c.COM_ESTADO, err);
}

bool readOne(Comuna& c, const QString& sql, const QVariantList& params)
{
    return AdminOperation().readOne(sql, params,
                                    [&c](const vt::db::Recordset& rs, vt::db::Error& err) { return load(rs, c, err); });
}

} // namespace

bool Comuna::Traer()
{
    // An id of zero or less stands for a commune not yet identified, and no query is run.
    if (ID_COMUNA <= 0)
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_COMUNA WHERE ID_COMUNA = ?"), {ID_COMUNA});
}

// The year comes from gAnoPrograma, not from the object's COM_ANIO. If a name appears twice in
// that year, the order puts the lowest id first.
bool Comuna::TraerpPorNombre()
{
    return readOne(*this,
                   QStringLiteral("SELECT * FROM ADM_COMUNA WHERE COM_NOMBRE = ? AND COM_ANIO = ? ORDER BY ID_COMUNA"),
                   {COM_NOMBRE, gAnoPrograma});
}

// ID_COMUNA and COM_NOMBRE play no part in the condition, so loading a commune is not enough:
// Com_Codigo must be set before the call.
bool Comuna::Modificar()
{
    return AdminOperation().execute(
        QStringLiteral("UPDATE ADM_COMUNA SET ID_REGION = ? WHERE COM_CODIGO = ? AND COM_ANIO = ? "
                       "AND COM_ESTADO = ?"),
        QVariantList{ID_REGION, Com_Codigo, COM_ANIO, COM_ESTADO});
}

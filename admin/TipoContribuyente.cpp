#include "admin/TipoContribuyente.h"

#include "admin/AdminDb.h"
#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

bool TipoContribuyente::Traer()
{
    if (ID_TIPOCONTRIB < 1)
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return vt::admin::failAdminOperation(err);
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = ?"),
                                QVariantList{ID_TIPOCONTRIB}, err);
    if (!err.ok())
        return vt::admin::failAdminOperation(err);
    if (rs.eof())
        return false;
    if (!reg::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), ID_TIPOCONTRIB, err))
        return vt::admin::failAdminOperation(err);
    TC_DESCRIPCION = reg::text(rs.value(QStringLiteral("TC_DESCRIPCION")));
    if (!reg::toInt16(rs.value(QStringLiteral("TC_ESTADO")), TC_ESTADO, err))
        return vt::admin::failAdminOperation(err);
    return true;
}

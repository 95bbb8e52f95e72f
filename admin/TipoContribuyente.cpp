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
    return reg::readOne(QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = ?"),
                        QVariantList{ID_TIPOCONTRIB}, [this](const vt::db::Recordset& rs, vt::db::Error& err) {
                            if (!reg::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), ID_TIPOCONTRIB, err))
                                return false;
                            TC_DESCRIPCION = reg::text(rs.value(QStringLiteral("TC_DESCRIPCION")));
                            return reg::toInt16(rs.value(QStringLiteral("TC_ESTADO")), TC_ESTADO, err);
                        });
}

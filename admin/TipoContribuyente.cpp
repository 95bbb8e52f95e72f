// One taxpayer type of the catalogue up to 2020 (ADM_TIPO_CONTRIB).

#include "admin/TipoContribuyente.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

bool TipoContribuyente::Traer()
{
    // An id below 1 is refused before any database work, leaving the fields untouched.
    if (ID_TIPOCONTRIB < 1)
        return false;
    return vt::admin::AdminOperation().readOne(
        QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = ?"), {ID_TIPOCONTRIB},
        [this](const vt::db::Recordset& rs, vt::db::Error& err) {
            // Fields are filled in order and the first failed conversion ends the read with false,
            // so a bad TC_ESTADO leaves the new description already in place.
            if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), ID_TIPOCONTRIB, err))
                return false;
            TC_DESCRIPCION = vt::admin::textOf(rs, "TC_DESCRIPCION");
            return vt::admin::toInt16(rs.value(QStringLiteral("TC_ESTADO")), TC_ESTADO, err);
        });
}

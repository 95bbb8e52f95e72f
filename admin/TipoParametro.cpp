// A parameter type (ADM_TIPO_PARAMETRO): the name of a series of monthly values.

#include "admin/TipoParametro.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

using vt::admin::AdminOperation;

bool TipoParametro::Traer()
{
    if (ID_TPA < 1)
        return false;
    return AdminOperation().readOne(
        QStringLiteral("SELECT ID_TPA, TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = ?"), {ID_TPA},
        [this](const vt::db::Recordset& rs, vt::db::Error& err) {
            // Columns are read by position: 0 and 1 follow the order of the SELECT list, so the
            // two must change together.
            if (!vt::admin::toInt16(rs.value(0), ID_TPA, err))
                return false;
            TPA_DESCRIPCION = vt::admin::textOf(rs.value(1));
            return true;
        });
}

bool TipoParametro::Actualizar(const QString& Nombre, int16_t ID)
{
    // Trimming serves only this test. The name is stored with its outer blanks, in upper case: "
    // uf" becomes " UF".
    if (Nombre.trimmed().isEmpty() || ID < 1)
        return false;
    const QString nombre = Nombre.toUpper();
    AdminOperation op;
    QVariant cuenta;
    // A failed count ends the call here, so that an unknown result isn't taken for zero rows and
    // followed by a write.
    if (!op.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = ?"), {ID}, cuenta))
        return false;
    if (cuenta.toLongLong() == 0)
        return op.execute(QStringLiteral("INSERT INTO ADM_TIPO_PARAMETRO (TPA_DESCRIPCION) VALUES (?)"), {nombre});
    return op.execute(QStringLiteral("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = ? WHERE ID_TPA = ?"),
                      {nombre, ID});
}

#include "admin/TipoParametro.h"

#include "admin/AdminDb.h"
#include "admin/ParamDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using vt::admin::param::OpConnection;

bool TipoParametro::Traer()
{
    if (ID_TPA < 1)
        return false;
    vt::db::Error err;
    OpConnection c(nullptr);
    if (!c.open(err))
        return vt::admin::failAdminOperation(err);
    auto rs = c.db().openRecordset(
        QStringLiteral("SELECT ID_TPA, TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = ?"), {ID_TPA}, err);
    if (!err.ok())
        return vt::admin::failAdminOperation(err);
    if (rs.eof())
        return false;
    const auto id = vt::admin::param::readInt16(rs.value(0), err);
    if (!id)
        return vt::admin::failAdminOperation(err);
    ID_TPA = *id;
    TPA_DESCRIPCION = NuloAValor(rs.value(1), 1).toString();
    return true;
}

bool TipoParametro::Actualizar(const QString& Nombre, int16_t ID)
{
    if (Nombre.trimmed().isEmpty() || ID < 1)
        return false;
    const QString nombre = Nombre.toUpper();
    vt::db::Error err;
    OpConnection c(nullptr);
    if (!c.open(err))
        return vt::admin::failAdminOperation(err);
    vt::db::Database& db = c.db();
    const QVariant cuenta =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = ?"), {ID}, err);
    if (!err.ok())
        return vt::admin::failAdminOperation(err);
    if (cuenta.toLongLong() == 0)
        db.execute(QStringLiteral("INSERT INTO ADM_TIPO_PARAMETRO (TPA_DESCRIPCION) VALUES (?)"), {nombre}, err);
    else
        db.execute(QStringLiteral("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = ? WHERE ID_TPA = ?"), {nombre, ID}, err);
    if (!err.ok())
        return vt::admin::failAdminOperation(err);
    return true;
}

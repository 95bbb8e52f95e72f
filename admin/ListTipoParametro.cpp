#include "admin/ListTipoParametro.h"

#include "admin/AdminDb.h"
#include "admin/ParamDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

void ListTipoParametro::TiposParam()
{
    vt::db::Error err;
    vt::admin::param::OpConnection c(nullptr);
    if (!c.open(err)) {
        vt::admin::failAdminOperation(err);
        return;
    }
    auto rs = c.db().openRecordset(
        QStringLiteral("SELECT ID_TPA, TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO ORDER BY TPA_DESCRIPCION"), err);
    while (err.ok() && !rs.eof()) {
        const auto id = vt::admin::param::readInt16(rs.value(0), err);
        if (!id)
            break;
        if (!Add(*id, NuloAValor(rs.value(1), 1).toString(), QString::number(*id))) {
            err.set(457, vt::admin::duplicateKeyText());
            break;
        }
        if (!rs.moveNext() && !rs.lastError().ok())
            err = rs.lastError();
    }
    if (!err.ok())
        vt::admin::failAdminOperation(err);
}

std::shared_ptr<TipoParametro> ListTipoParametro::Add(int16_t ID_TPA, const QString& TPA_DESCRIPCION, const QString& sKey)
{
    auto t = std::make_shared<TipoParametro>();
    t->ID_TPA = ID_TPA;
    t->TPA_DESCRIPCION = TPA_DESCRIPCION;
    if (!mCol.add(t, sKey))
        return nullptr;
    return t;
}

std::shared_ptr<TipoParametro> ListTipoParametro::Item(const QVariant& vntIndexKey) const
{
    return mCol.itemByIndexOrKey(vntIndexKey);
}

bool ListTipoParametro::Remove(const QVariant& vntIndexKey)
{
    return mCol.removeByIndexOrKey(vntIndexKey);
}

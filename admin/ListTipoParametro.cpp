// The parameter types in name order, keyed by ID_TPA in plain digits.

#include "admin/ListTipoParametro.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

// Fills the list with one fixed query, passing each row through Add, which builds the item and
// files it under its id's digits.
void ListTipoParametro::TiposParam()
{
    vt::admin::AdminOperation op;
    op.eachRow(QStringLiteral("SELECT ID_TPA, TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO ORDER BY TPA_DESCRIPCION"), {},
               [&](const vt::db::Recordset& rs) {
                   int16_t id = 0;
                   // Columns are read by position, so 0 and 1 must keep matching the order of
                   // ID_TPA and TPA_DESCRIPCION in the SELECT.
                   if (!vt::admin::toInt16(rs.value(0), id, op.err))
                       return op.fail();
                   if (!Add(id, vt::admin::textOf(rs.value(1)), QString::number(id)))
                       return op.fail(vt::admin::duplicateKeyText());
                   return true;
               });
}

std::shared_ptr<TipoParametro> ListTipoParametro::Add(int16_t ID_TPA, const QString& TPA_DESCRIPCION,
                                                      const QString& sKey)
{
    auto t = std::make_shared<TipoParametro>();
    t->ID_TPA = ID_TPA;
    t->TPA_DESCRIPCION = TPA_DESCRIPCION;
    return keep(t, sKey);
}

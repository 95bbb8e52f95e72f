// Legal representatives keyed by their id in decimal digits.

#include "admin/ListRep_Legal.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

using vt::admin::AdminOperation;
using vt::admin::textOf;

// Runs a query for representatives and turns its rows into list items. The public methods differ
// only in the SQL and parameters they pass to fill, which converts the id and state of each row
// and hands it to Add. A value that does not convert, or a key Add refuses, ends the row's handler
// through op.fail. Nothing here empties the list first, so a second fill that meets an id already
// held stops there.
void ListRep_Legal::fill(const QString& sql, const QVariantList& params)
{
    AdminOperation op;
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) {
        double id = 0;
        int16_t estado = 0;
        if (!vt::admin::toDouble(rs.value(QStringLiteral("ID_REP")), id, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("REP_ESTADO")), estado, op.err))
            return op.fail();
        // Format 'f' with no decimals writes 1234567 as "1234567"; the default format for a double
        // would give "1.23457e+06" as the key.
        if (!Add(id, textOf(rs, "REP_RUT"), textOf(rs, "REP_NOMBRE"), textOf(rs, "REP_PATERNO"),
                 textOf(rs, "REP_MATERNO"), estado, QString::number(id, 'f', 0)))
            return op.fail(vt::admin::duplicateKeyText());
        return true;
    });
}

bool ListRep_Legal::Rep_Legales()
{
    fill(QStringLiteral("SELECT * FROM ADM_REP_LEGAL ORDER BY REP_NOMBRE, REP_PATERNO, REP_MATERNO"), {});
    return false;
}

bool ListRep_Legal::Rep_TraeActivo(const QString& /*Dato*/) { return Rep_Legales(); }

bool ListRep_Legal::Rep_LegalesContrib(int32_t ID_CONTRIB)
{
    const QString orden = edicion == vt::admin::Edition::Current ? QStringLiteral(" ORDER BY R.ID_REP") : QString();
    // A representative linked twice to the same taxpayer would come back as two rows, and the
    // second would end the fill as a duplicate key.
    fill(QStringLiteral("SELECT R.* FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB AS C ON R.ID_REP = C.ID_REP "
                        "WHERE C.ID_CONTRIB = ?")
             + orden,
         {ID_CONTRIB});
    return false;
}

std::shared_ptr<Rep_Legal> ListRep_Legal::Add(double ID_REP, const QString& REP_RUT, const QString& REP_NOMBRE,
                                              const QString& REP_PATERNO, const QString& REP_MATERNO,
                                              int16_t REP_ESTADO, const QString& sKey)
{
    auto item = std::make_shared<Rep_Legal>();
    item->ID_REP = static_cast<int32_t>(ID_REP);
    item->REP_RUT = REP_RUT;
    item->REP_Nombre = REP_NOMBRE;
    item->REP_Paterno = REP_PATERNO;
    item->REP_Materno = REP_MATERNO;
    item->REP_ESTADO = REP_ESTADO;
    return keep(item, sKey);
}

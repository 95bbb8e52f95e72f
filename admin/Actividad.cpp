// One economic activity of a year's catalogue (ADM_ACTIVIDAD).

#include "admin/Actividad.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

using vt::admin::AdminOperation;

// Each method runs its statement through a temporary AdminOperation, with the public fields as
// parameters, so the caller fills the fields first and no connection is kept here. Traer goes the
// other way and fills the fields from the row found by ID_ACTIV. Database errors are handled
// inside AdminOperation, so a false result alone does not tell a missing row from a failure.
bool Actividad::Traer()
{
    if (ID_ACTIV <= 0)
        return false;
    return AdminOperation().readOne(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ID_ACTIV = ?"), {ID_ACTIV},
                                    [this](const vt::db::Recordset& rs, vt::db::Error& err) {
                                        // The fields are filled one by one, so a conversion that
                                        // fails midway leaves the earlier ones already
                                        // overwritten.
                                        if (!vt::admin::toDouble(rs.value(QStringLiteral("ID_ACTIV")), ID_ACTIV, err))
                                            return false;
                                        ACT_CODIGO = vt::admin::textOf(rs, "ACT_CODIGO");
                                        if (!vt::admin::toInt16(rs.value(QStringLiteral("ACT_ANIO")), ACT_ANIO, err))
                                            return false;
                                        ACT_DESCRIPCION = vt::admin::textOf(rs, "ACT_DESCRIPCION");
                                        return vt::admin::toInt16(rs.value(QStringLiteral("ACT_ESTADO")), ACT_ESTADO,
                                                                  err);
                                    });
}

bool Actividad::Existe2019()
{
    return AdminOperation().exists(
        QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ?"),
        QVariantList{ACT_CODIGO, ACT_ANIO});
}

bool Actividad::Existe()
{
    return AdminOperation().exists(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"),
                                   QVariantList{ACT_ANIO});
}

bool Actividad::Elimna()
{
    if (!Existe())
        return false;
    // Only the year filters the delete: every activity of ACT_ANIO goes, whatever ACT_CODIGO or
    // ID_ACTIV hold.
    return AdminOperation().execute(QStringLiteral("DELETE FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"),
                                    QVariantList{ACT_ANIO});
}

bool Actividad::GuardarActividad()
{
    // Only a zero-length code is refused here; a code made of blanks goes on to the insert.
    if (ACT_CODIGO.isEmpty())
        return false;
    return AdminOperation().execute(
        QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                       "VALUES (?, ?, ?, ?)"),
        QVariantList{ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO});
}

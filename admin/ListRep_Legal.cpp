#include "admin/ListRep_Legal.h"

#include "admin/RegisterFields.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

void ListRep_Legal::fill(const QString& sql, const QVariantList& params)
{
    reg::fillRows(sql, params, [this](const vt::db::Recordset& rs, vt::db::Error& err) {
        double id = 0;
        int16_t estado = 0;
        if (!reg::toDouble(rs.value(QStringLiteral("ID_REP")), id, err)
            || !reg::toInt16(rs.value(QStringLiteral("REP_ESTADO")), estado, err))
            return false;
        if (!Add(id, reg::text(rs.value(QStringLiteral("REP_RUT"))), reg::text(rs.value(QStringLiteral("REP_NOMBRE"))),
                 reg::text(rs.value(QStringLiteral("REP_PATERNO"))), reg::text(rs.value(QStringLiteral("REP_MATERNO"))),
                 estado, QString::number(id, 'f', 0))) {
            reg::setDuplicateKey(err);
            return false;
        }
        return true;
    });
}

bool ListRep_Legal::Rep_Legales()
{
    fill(QStringLiteral("SELECT * FROM ADM_REP_LEGAL ORDER BY REP_NOMBRE, REP_PATERNO, REP_MATERNO"), {});
    return false;
}

bool ListRep_Legal::Rep_TraeActivo(const QString& /*Dato*/)
{
    return Rep_Legales();
}

bool ListRep_Legal::Rep_LegalesContrib(int32_t ID_CONTRIB)
{
    fill(QStringLiteral("SELECT R.* FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB AS C ON R.ID_REP = C.ID_REP "
                        "WHERE C.ID_CONTRIB = ? ORDER BY R.ID_REP"),
         {ID_CONTRIB});
    return false;
}

std::shared_ptr<Rep_Legal> ListRep_Legal::Add(double ID_REP, const QString& REP_RUT, const QString& REP_NOMBRE,
                                              const QString& REP_PATERNO, const QString& REP_MATERNO, int16_t REP_ESTADO,
                                              const QString& sKey)
{
    auto item = std::make_shared<Rep_Legal>();
    item->ID_REP = static_cast<int32_t>(ID_REP);
    item->REP_RUT = REP_RUT;
    item->REP_Nombre = REP_NOMBRE;
    item->REP_Paterno = REP_PATERNO;
    item->REP_Materno = REP_MATERNO;
    item->REP_ESTADO = REP_ESTADO;
    if (!mCol.add(item, sKey))
        return nullptr;
    return item;
}

#include "admin/Region.h"

#include "admin/AdminDb.h"
#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

namespace {

bool fail(const vt::db::Error& err)
{
    return vt::admin::failAdminOperation(err);
}

bool readOne(Region& r, const QString& sql, const QVariantList& params)
{
    return reg::readOne(sql, params, [&r](const vt::db::Recordset& rs, vt::db::Error& err) {
        if (!reg::toInt32(rs.value(QStringLiteral("ID_REGION")), r.ID_REGION, err))
            return false;
        r.REG_NOMBRE = reg::text(rs.value(QStringLiteral("REG_NOMBRE")));
        return reg::toInt16(rs.value(QStringLiteral("REG_ESTADO")), r.REG_ESTADO, err);
    });
}

} // namespace

bool Region::Traer()
{
    if (ID_REGION < 1)
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_REGION WHERE ID_REGION = ?"), {ID_REGION});
}

bool Region::Traer2019()
{
    if (ID_REGION < 1)
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_REGION2019 WHERE ID_REGION = ?"), {ID_REGION});
}

bool Region::TraerPorDes()
{
    if (REG_NOMBRE.isEmpty())
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_REGION2019 WHERE REG_NOMBRE = ? ORDER BY ID_REGION"),
                   {REG_NOMBRE});
}

bool Region::Insertar(int16_t anio)
{
    if (REG_NOMBRE.isEmpty())
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    if (!db->execute(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                    "VALUES (?, ?, ?, ?)"),
                     QVariantList{REG_NOMBRE, REG_ESTADO, REG_ORDEN, anio}, err))
        return fail(err);
    // The key of this very insert, also when another workstation inserts at the same time.
    if (!reg::toInt32(db->lastInsertId(), ID_REGION, err))
        return fail(err);
    return true;
}

bool Region::EliminarRegion()
{
    reg::executeOne(QStringLiteral("DELETE FROM ADM_REGION WHERE REG_ORDEN = ?"), QVariantList{REG_ORDEN});
    return false;
}

bool Region::InsertaRegion2019(int16_t anio)
{
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    // The copy stands or falls whole: a half-seeded list would never be completed, since only an
    // empty list is seeded.
    vt::db::Transaction tx(*db, err);
    if (!err.ok())
        return fail(err);
    const QVariant count = db->scalar(QStringLiteral("SELECT count(*) as contar FROM ADM_REGION2019"), QVariantList{},
                                      err);
    if (!err.ok())
        return fail(err);
    if (count.toLongLong() == 0) {
        QList<QVariantList> filas;
        {
            auto rs = db->openRecordset(
                QStringLiteral("SELECT REG_NOMBRE,REG_ESTADO,REG_ORDEN FROM ADM_REGION order by ID_REGION"), err);
            while (err.ok() && !rs.eof()) {
                filas << QVariantList{rs.value(0), rs.value(1), rs.value(2), anio};
                rs.moveNext();
                if (!rs.lastError().ok())
                    err = rs.lastError();
            }
        }
        if (!err.ok())
            return fail(err);
        for (const QVariantList& fila : filas)
            if (!db->execute(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                            "VALUES (?, ?, ?, ?)"),
                             fila, err))
                return fail(err);
    }
    if (!tx.commit(err))
        return fail(err);
    return false;
}

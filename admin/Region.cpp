// One region: of the list up to 2018 (ADM_REGION) or of the list from 2019 (ADM_REGION2019).

#include "admin/Region.h"

#include "admin/AdminOperation.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QVariantList>

using vt::admin::AdminOperation;

namespace {

// Common to the three reads, which differ only in table and condition. The fields are filled one
// after another: when REG_ESTADO fails to convert, ID_REGION and REG_NOMBRE already hold the
// values of the row.
bool readOne(Region& r, const QString& sql, const QVariantList& params)
{
    return AdminOperation().readOne(sql, params, [&r](const vt::db::Recordset& rs, vt::db::Error& err) {
        if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_REGION")), r.ID_REGION, err))
            return false;
        r.REG_NOMBRE = vt::admin::textOf(rs, "REG_NOMBRE");
        return vt::admin::toInt16(rs.value(QStringLiteral("REG_ESTADO")), r.REG_ESTADO, err);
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
    // The search overwrites ID_REGION with the key found. Of several regions with the same name,
    // the order puts the lowest key first.
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_REGION2019 WHERE REG_NOMBRE = ? ORDER BY ID_REGION"),
                   {REG_NOMBRE});
}

bool Region::Insertar(int16_t anio)
{
    if (REG_NOMBRE.isEmpty())
        return false;
    AdminOperation op;
    if (!op.execute(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                   "VALUES (?, ?, ?, ?)"),
                    {REG_NOMBRE, REG_ESTADO, REG_ORDEN, anio}))
        return false;
    // The key of this very insert, also when another workstation inserts at the same time.
    if (!vt::admin::toInt32(op.db().lastInsertId(), ID_REGION, op.err))
        return op.fail();
    return true;
}

bool Region::EliminarRegion()
{
    // Works on REG_ORDEN alone, whatever ID_REGION holds, and removes each row with that value.
    // The outcome of the statement is not passed to the caller.
    AdminOperation().execute(QStringLiteral("DELETE FROM ADM_REGION WHERE REG_ORDEN = ?"), QVariantList{REG_ORDEN});
    return false;
}

bool Region::InsertaRegion2019(int16_t anio)
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // The copy stands or falls whole: a half-seeded list would never be completed, since only an
    // empty list is seeded.
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok())
        return op.fail();
    // Counted after the transaction has begun, so the test for an empty list and the inserts that
    // depend on it belong to the same unit of work.
    const QVariant count =
        op.db().scalar(QStringLiteral("SELECT count(*) as contar FROM ADM_REGION2019"), QVariantList{}, op.err);
    if (!op.err.ok())
        return op.fail();
    // A list that already has rows is left alone: the transaction commits without a change, so
    // calling this again adds nothing.
    if (count.toLongLong() == 0) {
        // The rows are gathered in memory first. The inner block ends the life of the recordset
        // before the inserts run on the same connection.
        QList<QVariantList> filas;
        {
            auto rs = op.db().openRecordset(
                QStringLiteral("SELECT REG_NOMBRE,REG_ESTADO,REG_ORDEN FROM ADM_REGION order by ID_REGION"), op.err);
            while (op.err.ok() && !rs.eof()) {
                // The values are passed on as read, without conversion, so a Null stays Null.
                // ID_REGION is not copied: the new table gives its own keys, and a region's key in
                // one list need not be its key in the other.
                filas << QVariantList{rs.value(0), rs.value(1), rs.value(2), anio};
                rs.moveNext();
                // A failed step is copied into op.err, which ends the loop and makes the check
                // below abandon the copy. Otherwise a partial read could pass for the full list.
                if (!rs.lastError().ok())
                    op.err = rs.lastError();
            }
        }
        if (!op.err.ok())
            return op.fail();
        // A failing insert returns before tx.commit is reached, so the rows inserted before it are
        // not committed either.
        for (const QVariantList& fila : filas)
            if (!op.db().execute(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                                "VALUES (?, ?, ?, ?)"),
                                 fila, op.err))
                return op.fail();
    }
    if (!tx.commit(op.err))
        return op.fail();
    return false;
}

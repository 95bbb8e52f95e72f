// Product links and in-use marks of Contribuyente.

#include "admin/Contribuyente.h"

#include "admin/AdminOperation.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QVariantList>

using vt::admin::AdminOperation;
using vt::admin::ReservedTaxpayerId;
using vt::admin::TakeResult;

namespace {

// Product links are rows per taxpayer, product and year; in-use marks are rows of
// ADM_NCONTRIB_SESION, open while UCP_ESTADO is 1. A mark starts in AbrirTomaXUsrProd, which looks
// at nobody else's, or in takeIfFree, which refuses when another user has one open. Both hand out
// the row's key, which CerrarTomaXUsrProd needs to close it; Cerrar2TomaXUsrProd closes by product
// and user when no key is at hand. PasarHistSesContr later moves the marks that are not open to
// the history table.
QDateTime now() { return QDateTime::currentDateTime(); }

// The user of the first open mark of another user on the taxpayer in the product; 0 when none.
bool otherHolder(vt::db::Database& db, int32_t idProd, int32_t idUsuario, int32_t idContrib, int32_t& holder,
                 vt::db::Error& err)
{
    // A holder of 0 with a true result means nobody else has the taxpayer; false is kept for a
    // failed read, so callers have to look at both.
    holder = 0;
    // The user's own marks are left out, so a user never blocks himself. With open marks 7 of user
    // 4 and 9 of user 2, user 1 gets 4, the lowest key.
    auto rs = db.openRecordset(QStringLiteral("SELECT ID_USUARIO FROM ADM_NCONTRIB_SESION WHERE ID_PROD = ? "
                                              "AND ID_CONTRIB = ? AND ID_USUARIO <> ? AND UCP_ESTADO = 1 "
                                              "ORDER BY ID_SESION_UCP"),
                               QVariantList{idProd, idContrib, idUsuario}, err);
    if (!err.ok())
        return false;
    if (rs.eof())
        return true;
    return vt::admin::toInt32(rs.value(0), holder, err);
}

} // namespace

// True only when this call wrote the row: a link that already exists inserts nothing, rowsAffected
// is 0 and the result is false.
bool Contribuyente::ADDProd(int32_t idContrib, int32_t idProd, int16_t ANIO)
{
    if (idContrib <= 0 || idProd <= 0 || ANIO <= 0)
        return false;
    AdminOperation op;
    // One statement, so that two workstations linking at once write one row.
    return op.execute(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) "
                                     "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM ADM_PROD_POR_NCONTRIB "
                                     "WHERE ID_CONTRIB = ? AND ID_PROD = ? AND PPNC_ANIO = ?)"),
                      {idContrib, idProd, ANIO, idContrib, idProd, ANIO})
           && op.db().rowsAffected() == 1;
}

bool Contribuyente::DELProd(int32_t idContrib, int32_t idProd, int16_t ANIO)
{
    if (idContrib <= 0 || idProd <= 0 || ANIO <= 0)
        return false;
    // For the reserved taxpayer the two conditions on ID_CONTRIB exclude each other, so no row
    // matches and its links stay.
    return AdminOperation().execute(
        QStringLiteral("DELETE FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND ID_PROD = ? "
                       "AND PPNC_ANIO = ? AND ID_CONTRIB <> ?"),
        QVariantList{idContrib, idProd, ANIO, ReservedTaxpayerId});
}

// Only a look, which reserves nothing: another user can take the taxpayer right after it. Where
// the answer decides whether to mark, takeIfFree does both in one step.
bool Contribuyente::TomadoXUsrProd(int32_t idProd, int32_t idUsuario, int32_t idContrib, int32_t& IDUsrQTieneTomado)
{
    IDUsrQTieneTomado = 0;
    if (idProd <= 0 || idContrib <= 0 || idUsuario <= 0)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    int32_t holder = 0;
    if (!otherHolder(op.db(), idProd, idUsuario, idContrib, holder, op.err))
        return op.fail();
    IDUsrQTieneTomado = holder;
    return holder != 0;
}

bool Contribuyente::AbrirTomaXUsrProd(int32_t idProd, int32_t idUsuario, int32_t idContrib, double& ID_SESION_UCP)
{
    // Cleared before any test, so that a failed call cannot leave the caller with the key of an
    // earlier mark, which he might then close.
    ID_SESION_UCP = 0;
    if (idProd <= 0 || idContrib <= 0 || idUsuario <= 0)
        return false;
    AdminOperation op;
    if (!op.execute(QStringLiteral("INSERT INTO ADM_NCONTRIB_SESION (ID_PROD, ID_USUARIO, ID_CONTRIB, UCP_ESTADO, "
                                   "UCP_INICIO, UCP_TERMINO) VALUES (?, ?, ?, 1, ?, NULL)"),
                    {idProd, idUsuario, idContrib, now()}))
        return false;
    // The key of this very insert, not the greatest of the table.
    ID_SESION_UCP = static_cast<double>(op.db().lastInsertId());
    return true;
}

// Taken comes with a key and holder 0, HeldByOther with the holder and key 0, and Failed with both
// at 0.
TakeResult Contribuyente::takeIfFree(int32_t idProd, int32_t idUsuario, int32_t idContrib, int32_t& IDUsrQTieneTomado,
                                     double& ID_SESION_UCP)
{
    IDUsrQTieneTomado = 0;
    ID_SESION_UCP = 0;
    if (idProd <= 0 || idContrib <= 0 || idUsuario <= 0)
        return TakeResult::Failed;
    AdminOperation op;
    if (!op.open()) {
        op.fail();
        return TakeResult::Failed;
    }
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok()) {
        op.fail();
        return TakeResult::Failed;
    }
    // The test and the mark are one statement: a writing statement holds the database's write
    // lock from before it reads, so a second workstation running it at the same moment waits and
    // then sees this mark. The transaction keeps the holder read below consistent with it.
    if (!op.db().execute(QStringLiteral("INSERT INTO ADM_NCONTRIB_SESION (ID_PROD, ID_USUARIO, ID_CONTRIB, UCP_ESTADO, "
                                        "UCP_INICIO, UCP_TERMINO) SELECT ?, ?, ?, 1, ?, NULL WHERE NOT EXISTS "
                                        "(SELECT 1 FROM ADM_NCONTRIB_SESION WHERE ID_PROD = ? AND ID_CONTRIB = ? "
                                        "AND ID_USUARIO <> ? AND UCP_ESTADO = 1)"),
                         QVariantList{idProd, idUsuario, idContrib, now(), idProd, idContrib, idUsuario}, op.err)) {
        op.fail();
        return TakeResult::Failed;
    }
    TakeResult result = TakeResult::Taken;
    // Key and holder wait in locals until the commit has succeeded; otherwise a caller could
    // receive the key of a mark that was not kept.
    double key = 0;
    int32_t holder = 0;
    // One row means the NOT EXISTS test passed. An open mark of the same user does not stop it:
    // user 4 taking a taxpayer twice gets two rows with two keys, each to be closed.
    if (op.db().rowsAffected() == 1) {
        key = static_cast<double>(op.db().lastInsertId());
    } else {
        result = TakeResult::HeldByOther;
        // The insert wrote nothing because of another user's open mark; this read, with the same
        // conditions, finds whose it is.
        if (!otherHolder(op.db(), idProd, idUsuario, idContrib, holder, op.err)) {
            op.fail();
            return TakeResult::Failed;
        }
    }
    if (!tx.commit(op.err)) {
        op.fail();
        return TakeResult::Failed;
    }
    ID_SESION_UCP = key;
    IDUsrQTieneTomado = holder;
    return result;
}

bool Contribuyente::CerrarTomaXUsrProd(double ID_SESION_UCP)
{
    // 0 is what the opening methods leave when no mark was made, so it is refused here before the
    // database is touched.
    if (ID_SESION_UCP <= 0)
        return false;
    return AdminOperation().execute(QStringLiteral("UPDATE ADM_NCONTRIB_SESION SET UCP_ESTADO = 0, UCP_TERMINO = ? "
                                                   "WHERE ID_SESION_UCP = ?"),
                                    QVariantList{now(), ID_SESION_UCP});
}

// Closes the user's open marks in the product for whatever taxpayer. The UCP_ESTADO = 1 condition
// keeps the end time of marks closed earlier. No result reaches the caller.
void Contribuyente::Cerrar2TomaXUsrProd(int32_t idProd, int32_t idUsuario, vt::db::Database* lent)
{
    if (idProd <= 0 || idUsuario <= 0)
        return;
    AdminOperation(lent).execute(QStringLiteral("UPDATE ADM_NCONTRIB_SESION SET UCP_ESTADO = 0, UCP_TERMINO = ? "
                                                "WHERE ID_PROD = ? AND ID_USUARIO = ? AND UCP_ESTADO = 1"),
                                 QVariantList{now(), idProd, idUsuario});
}

// Nz turns a Null state into 0, so such a mark is archived too; a plain comparison of Null with 1
// would not be true and the row would stay behind.
bool Contribuyente::PasarHistSesContr(int16_t MES_ACTUAL)
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // Only closed marks leave: an open mark is a user working now, and moving it would let others
    // take his taxpayer. Copy, delete and the month stand or fall together, so that no mark is
    // archived twice.
    static const QString closed = QStringLiteral("Nz(UCP_ESTADO, 0) <> 1");
    vt::db::Transaction tx(op.db(), op.err);
    // The chain stops at the first failure, so the delete runs only after the copy succeeded. Both
    // use the same condition, inside one transaction, so that what is deleted is what was copied.
    if (!op.err.ok()
        || !op.db().execute(
            QStringLiteral("INSERT INTO ADM_NCONTRIB_SESION_HISTORICO (ID_SESION_UCP, ID_PROD, ID_USUARIO, "
                           "ID_CONTRIB, UCP_ESTADO, UCP_INICIO, UCP_TERMINO) SELECT ID_SESION_UCP, ID_PROD, "
                           "ID_USUARIO, ID_CONTRIB, UCP_ESTADO, UCP_INICIO, UCP_TERMINO "
                           "FROM ADM_NCONTRIB_SESION WHERE ")
                + closed,
            op.err)
        || !op.db().execute(QStringLiteral("DELETE FROM ADM_NCONTRIB_SESION WHERE ") + closed, op.err)
        || !op.db().execute(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = ? WHERE ID_CONST = 3"),
                            QVariantList{QString::number(MES_ACTUAL)}, op.err)
        || !tx.commit(op.err))
        return op.fail();
    return true;
}

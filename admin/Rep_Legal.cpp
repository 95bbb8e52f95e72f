// A legal representative (ADM_REP_LEGAL) and its links to taxpayers (ADM_REP_CONTRIB); the taxpayer's only
// representative is also kept as its "REPRESENTANTE" setting per product.

#include "admin/Rep_Legal.h"

#include "admin/AdminOperation.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

using vt::admin::AdminOperation;
using vt::admin::textOf;

namespace {

// Fills the object field by field, so a bad REP_ESTADO fails after the key and the names have been
// replaced. ID_CONTRIB is not touched: it remains what the caller set.
bool load(const vt::db::Recordset& rs, Rep_Legal& r, vt::db::Error& err)
{
    if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_REP")), r.ID_REP, err))
        return false;
    r.REP_RUT = textOf(rs, "REP_RUT");
    r.REP_Nombre = textOf(rs, "REP_NOMBRE");
    r.REP_Paterno = textOf(rs, "REP_PATERNO");
    r.REP_Materno = textOf(rs, "REP_MATERNO");
    return vt::admin::toInt16(rs.value(QStringLiteral("REP_ESTADO")), r.REP_ESTADO, err);
}

bool readOne(Rep_Legal& r, const QString& sql, const QVariantList& params)
{
    return AdminOperation().readOne(sql, params,
                                    [&r](const vt::db::Recordset& rs, vt::db::Error& err) { return load(rs, r, err); });
}

} // namespace

bool Rep_Legal::Traer()
{
    if (ID_REP < 1)
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_REP_LEGAL WHERE ID_REP = ?"), {ID_REP});
}

bool Rep_Legal::TraerXRUT()
{
    // Trimming serves only this test for an empty RUT. The query uses the text as it stands in
    // upper case, so a final "k" is looked up as "K".
    if (vt::admin::trimBlanks(REP_RUT).isEmpty())
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_REP_LEGAL WHERE REP_RUT = ? ORDER BY ID_REP"),
                   {REP_RUT.toUpper()});
}

bool Rep_Legal::Rep_LegalContribActivo(int32_t idContrib)
{
    AdminOperation op;
    // Each row is loaded into this same object, so with several active representatives the last
    // row read remains. As the result is false on every path, the caller can learn the outcome
    // only from the fields. When load fails, op.fail() reports the conversion error that load left
    // in op.err.
    op.eachRow(QStringLiteral("SELECT R.* FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB_LEGAL AS L "
                              "ON R.ID_REP = L.ID_REP WHERE L.ID_CONTRIB = ? AND R.REP_ESTADO = 1"),
               {idContrib}, [&](const vt::db::Recordset& rs) { return load(rs, *this, op.err) || op.fail(); });
    return false;
}

bool Rep_Legal::Existe(int32_t idContrib, int32_t idRep)
{
    if (idRep < 1)
        return false;
    // The two editions ask different questions. The older one asks whether a taxpayer other than
    // idContrib has the representative; the current one asks whether idContrib itself has it and
    // it is active. For an active representative 7 linked only to taxpayer 3, Existe(3, 7) is
    // false in the older edition and true in the current one.
    if (edicion == vt::admin::Edition::Older)
        return AdminOperation().exists(
            QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB <> ?"),
            QVariantList{idRep, idContrib});
    return AdminOperation().exists(
        QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB AS C INNER JOIN ADM_REP_LEGAL AS R "
                       "ON C.ID_REP = R.ID_REP WHERE C.ID_REP = ? AND C.ID_CONTRIB = ? "
                       "AND R.REP_ESTADO = 1"),
        QVariantList{idRep, idContrib});
}

// Counts the taxpayer's active representatives apart from idRep. With 7 and 8 active and 9
// inactive, asking for 7 gives 1. A failed query gives 0 too, so 0 alone does not prove that there
// are no others.
int32_t Rep_Legal::CuentaRLegalActivosAsignados(int32_t idContrib, int32_t idRep)
{
    if (idRep < 1)
        return 0;
    QVariant n;
    if (!AdminOperation().scalar(
            QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB AS C INNER JOIN ADM_REP_LEGAL AS R "
                           "ON C.ID_REP = R.ID_REP WHERE C.ID_CONTRIB = ? AND C.ID_REP <> ? "
                           "AND R.REP_ESTADO = 1"),
            {idContrib, idRep}, n))
        return 0;
    return static_cast<int32_t>(n.toLongLong());
}

// Saves in three steps that build on each other: the representative's row, its link to ID_CONTRIB,
// then the "REPRESENTANTE" settings if that link is the taxpayer's only one. ID_CONTRIB must be
// set beforehand, as each step after the first uses it.
bool Rep_Legal::Guardar()
{
    {
        AdminOperation op;
        if (!op.open())
            return op.fail();
        if (ID_REP != 0) {
            // The RUT of a stored representative never changes.
            if (!op.db().execute(
                    QStringLiteral("UPDATE ADM_REP_LEGAL SET REP_NOMBRE = ?, REP_PATERNO = ?, REP_MATERNO = ?, "
                                   "REP_ESTADO = ? WHERE ID_REP = ?"),
                    QVariantList{REP_Nombre, REP_Paterno, REP_Materno, REP_ESTADO, ID_REP}, op.err))
                return op.fail();
            // An update may come from a taxpayer that does not have this representative yet. The
            // link is looked up first so that saving again does not add a second row for the same
            // pair.
            const QVariant links = op.db().scalar(
                QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"),
                QVariantList{ID_REP, ID_CONTRIB}, op.err);
            if (!op.err.ok())
                return op.fail();
            if (links.toLongLong() == 0
                && !op.db().execute(QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
                                    QVariantList{ID_REP, ID_CONTRIB}, op.err))
                return op.fail();
        } else {
            if (!op.db().execute(
                    QStringLiteral("INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, "
                                   "REP_ESTADO) VALUES (?, ?, ?, ?, ?)"),
                    QVariantList{REP_RUT, REP_Nombre, REP_Paterno, REP_Materno, REP_ESTADO}, op.err))
                return op.fail();
            // The key of our own insert, whatever other workstations insert meanwhile.
            if (!vt::admin::toInt32(op.db().lastInsertId(), ID_REP, op.err))
                return op.fail();
            if (!op.db().execute(QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
                                 QVariantList{ID_REP, ID_CONTRIB}, op.err))
                return op.fail();
        }

        // Has to come after the link is in place, because the count includes it.
        const QVariant links =
            op.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_CONTRIB = ?"),
                           QVariantList{ID_CONTRIB}, op.err);
        if (!op.err.ok())
            return op.fail();
        // One link in all means it is the one ensured above, so ID_REP is the taxpayer's sole
        // representative. With two or more, the settings stay as they are, whichever
        // representative they name.
        if (links.toLongLong() == 1) {
            // The variant lets both editions bind the year in the same query: the older one takes
            // it from the stored constant, the current one from the program year.
            QVariant anio = gAnoPrograma;
            if (edicion == vt::admin::Edition::Older) {
                anio = op.db().scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 1"), {},
                                      op.err);
                if (!op.err.ok())
                    return op.fail();
            }
            // The product keys are collected before the settings are touched, so the recordset is
            // gone when the loop below runs its own statements on the connection.
            QVariantList productos;
            {
                auto rs = op.db().openRecordset(
                    QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = ? AND PROD_CODIGO >= 1"),
                    QVariantList{anio}, op.err);
                while (op.err.ok() && !rs.eof()) {
                    productos << rs.value(0);
                    rs.moveNext();
                    if (!rs.lastError().ok())
                        op.err = rs.lastError();
                }
            }
            if (!op.err.ok())
                return op.fail();
            const QString valor = QString::number(ID_REP);
            for (const QVariant& prod : productos) {
                // The scalar is the key of the setting, the lowest one if there are several, and
                // Null if the product has none. That decides between insert and update below.
                const QVariant setting = op.db().scalar(
                    QStringLiteral("SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                   "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE' ORDER BY ID_CONST_CP"),
                    QVariantList{ID_CONTRIB, prod}, op.err);
                if (!op.err.ok())
                    return op.fail();
                if (setting.isNull())
                    op.db().execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                                   "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) "
                                                   "VALUES (?, ?, 'REPRESENTANTE', ?, 'INTEGER')"),
                                    QVariantList{ID_CONTRIB, prod, valor}, op.err);
                else
                    op.db().execute(QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? "
                                                   "WHERE ID_CONST_CP = ?"),
                                    QVariantList{valor, setting}, op.err);
                // Covers both branches above, whose execute results are not tested themselves. The
                // first failure ends the loop, and the remaining products are not handled.
                if (!op.err.ok())
                    return op.fail();
            }
        }
    }
    // Runs after the block has ended the first operation, since Traer opens its own. It refreshes
    // the fields from the stored row, and its result does not alter the success of the save.
    if (ID_REP > 0)
        Traer();
    return true;
}

// Detaches the representative from one taxpayer and deletes the representative itself only when no
// other taxpayer uses it. Both keys are parameters; the object's own fields are neither used nor
// changed.
bool Rep_Legal::Eliminar(int32_t idRep, int32_t idContrib)
{
    if (idRep < 1 || idContrib < 1)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // The setting is matched on its value as well, in the same text form Guardar writes ("7" for
    // key 7), so a setting that names another representative survives. The second delete runs only
    // if the first one succeeded.
    if (!op.db().execute(QStringLiteral("DELETE FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"),
                         QVariantList{idRep, idContrib}, op.err)
        || !op.db().execute(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                           "AND CONST_CP_NOMBRE = 'REPRESENTANTE' AND CONST_CP_VALOR = ?"),
                            QVariantList{idContrib, QString::number(idRep)}, op.err))
        return op.fail();
    // Counted after the link was removed. If 7 is linked to taxpayers 3 and 5, Eliminar(7, 3)
    // leaves one link and keeps the row; a following Eliminar(7, 5) leaves none and deletes it.
    const QVariant left = op.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_REP = ?"),
                                         QVariantList{idRep}, op.err);
    if (!op.err.ok())
        return op.fail();
    if (left.toLongLong() == 0
        && !op.db().execute(QStringLiteral("DELETE FROM ADM_REP_LEGAL WHERE ID_REP = ?"), QVariantList{idRep}, op.err))
        return op.fail();
    return true;
}

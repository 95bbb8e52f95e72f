#include "admin/Rep_Legal.h"

#include "admin/AdminDb.h"
#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

namespace reg = vt::admin::reg;

namespace {

bool fail(const vt::db::Error& err)
{
    return vt::admin::failAdminOperation(err);
}

bool load(const vt::db::Recordset& rs, Rep_Legal& r, vt::db::Error& err)
{
    if (!reg::toInt32(rs.value(QStringLiteral("ID_REP")), r.ID_REP, err))
        return false;
    r.REP_RUT = reg::text(rs.value(QStringLiteral("REP_RUT")));
    r.REP_Nombre = reg::text(rs.value(QStringLiteral("REP_NOMBRE")));
    r.REP_Paterno = reg::text(rs.value(QStringLiteral("REP_PATERNO")));
    r.REP_Materno = reg::text(rs.value(QStringLiteral("REP_MATERNO")));
    return reg::toInt16(rs.value(QStringLiteral("REP_ESTADO")), r.REP_ESTADO, err);
}

bool readOne(Rep_Legal& r, const QString& sql, const QVariantList& params)
{
    return reg::readOne(sql, params, [&r](const vt::db::Recordset& rs, vt::db::Error& err) { return load(rs, r, err); });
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
    if (reg::trimBlanks(REP_RUT).isEmpty())
        return false;
    return readOne(*this, QStringLiteral("SELECT * FROM ADM_REP_LEGAL WHERE REP_RUT = ? ORDER BY ID_REP"),
                   {REP_RUT.toUpper()});
}

bool Rep_Legal::Rep_LegalContribActivo(int32_t idContrib)
{
    reg::fillRows(QStringLiteral("SELECT R.* FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB_LEGAL AS L "
                                 "ON R.ID_REP = L.ID_REP WHERE L.ID_CONTRIB = ? AND R.REP_ESTADO = 1"),
                  {idContrib},
                  [this](const vt::db::Recordset& rs, vt::db::Error& err) { return load(rs, *this, err); });
    return false;
}

bool Rep_Legal::Existe(int32_t idContrib, int32_t idRep)
{
    if (idRep < 1)
        return false;
    return reg::exists(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB AS C INNER JOIN ADM_REP_LEGAL AS R "
                                      "ON C.ID_REP = R.ID_REP WHERE C.ID_REP = ? AND C.ID_CONTRIB = ? "
                                      "AND R.REP_ESTADO = 1"),
                       QVariantList{idRep, idContrib});
}

int32_t Rep_Legal::CuentaRLegalActivosAsignados(int32_t idContrib, int32_t idRep)
{
    if (idRep < 1)
        return 0;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db) {
        fail(err);
        return 0;
    }
    const QVariant n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB AS C INNER JOIN ADM_REP_LEGAL AS R "
                                                 "ON C.ID_REP = R.ID_REP WHERE C.ID_CONTRIB = ? AND C.ID_REP <> ? "
                                                 "AND R.REP_ESTADO = 1"),
                                  QVariantList{idContrib, idRep}, err);
    if (!err.ok()) {
        fail(err);
        return 0;
    }
    return static_cast<int32_t>(n.toLongLong());
}

bool Rep_Legal::Guardar()
{
    vt::db::Error err;
    {
        auto db = reg::open(err);
        if (!db)
            return fail(err);
        if (ID_REP != 0) {
            // The RUT of a stored representative never changes.
            if (!db->execute(QStringLiteral("UPDATE ADM_REP_LEGAL SET REP_NOMBRE = ?, REP_PATERNO = ?, REP_MATERNO = ?, "
                                            "REP_ESTADO = ? WHERE ID_REP = ?"),
                             QVariantList{REP_Nombre, REP_Paterno, REP_Materno, REP_ESTADO, ID_REP}, err))
                return fail(err);
            const QVariant links = db->scalar(
                QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"),
                QVariantList{ID_REP, ID_CONTRIB}, err);
            if (!err.ok())
                return fail(err);
            if (links.toLongLong() == 0
                && !db->execute(QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
                                QVariantList{ID_REP, ID_CONTRIB}, err))
                return fail(err);
        } else {
            if (!db->execute(QStringLiteral("INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, "
                                            "REP_ESTADO) VALUES (?, ?, ?, ?, ?)"),
                             QVariantList{REP_RUT, REP_Nombre, REP_Paterno, REP_Materno, REP_ESTADO}, err))
                return fail(err);
            // The key of our own insert, whatever other workstations insert meanwhile.
            if (!reg::toInt32(db->lastInsertId(), ID_REP, err))
                return fail(err);
            if (!db->execute(QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
                             QVariantList{ID_REP, ID_CONTRIB}, err))
                return fail(err);
        }

        const QVariant links = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_CONTRIB = ?"),
                                          QVariantList{ID_CONTRIB}, err);
        if (!err.ok())
            return fail(err);
        if (links.toLongLong() == 1) {
            QVariantList productos;
            {
                auto rs = db->openRecordset(
                    QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = ? AND PROD_CODIGO >= 1"),
                    QVariantList{gAnoPrograma}, err);
                while (err.ok() && !rs.eof()) {
                    productos << rs.value(0);
                    rs.moveNext();
                    if (!rs.lastError().ok())
                        err = rs.lastError();
                }
            }
            if (!err.ok())
                return fail(err);
            const QString valor = QString::number(ID_REP);
            for (const QVariant& prod : productos) {
                const QVariant setting = db->scalar(
                    QStringLiteral("SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                   "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE' ORDER BY ID_CONST_CP"),
                    QVariantList{ID_CONTRIB, prod}, err);
                if (!err.ok())
                    return fail(err);
                if (setting.isNull())
                    db->execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                               "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) "
                                               "VALUES (?, ?, 'REPRESENTANTE', ?, 'INTEGER')"),
                                QVariantList{ID_CONTRIB, prod, valor}, err);
                else
                    db->execute(QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? "
                                               "WHERE ID_CONST_CP = ?"),
                                QVariantList{valor, setting}, err);
                if (!err.ok())
                    return fail(err);
            }
        }
    }
    if (ID_REP > 0)
        Traer();
    return true;
}

bool Rep_Legal::Eliminar(int32_t idRep, int32_t idContrib)
{
    if (idRep < 1 || idContrib < 1)
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    if (!db->execute(QStringLiteral("DELETE FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"),
                     QVariantList{idRep, idContrib}, err)
        || !db->execute(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                       "AND CONST_CP_NOMBRE = 'REPRESENTANTE' AND CONST_CP_VALOR = ?"),
                        QVariantList{idContrib, QString::number(idRep)}, err))
        return fail(err);
    const QVariant left = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_CONTRIB WHERE ID_REP = ?"),
                                     QVariantList{idRep}, err);
    if (!err.ok())
        return fail(err);
    if (left.toLongLong() == 0
        && !db->execute(QStringLiteral("DELETE FROM ADM_REP_LEGAL WHERE ID_REP = ?"), QVariantList{idRep}, err))
        return fail(err);
    return true;
}

// One monthly economic parameter (ADM_PARAMETRO): the UF, UTM, IPC points or an update factor of one type,
// year and month.

#include "admin/Parametro.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using vt::admin::AdminOperation;

bool Parametro::mesSeGraba(int16_t tipo, int16_t mes) { return mes > 0 || (tipo == 4 && mes == 0) || tipo == 6; }

bool Parametro::fail(const vt::db::Error& err, bool show)
{
    lastError_ = err;
    if (show)
        vt::admin::failAdminOperation(err);
    return false;
}

namespace {
template <class Row>
bool readColumns(Parametro& p, const Row& rs, vt::db::Error& err)
{
    return vt::admin::toDouble(rs.value(0), p.ID_PAR, err) && vt::admin::toInt16(rs.value(1), p.ID_TPA, err)
           && vt::admin::toInt16(rs.value(2), p.PAR_ANIO, err) && vt::admin::toInt16(rs.value(3), p.PAR_MES, err)
           && vt::admin::toDouble(rs.value(4), p.PAR_Valor, err) && vt::admin::toInt16(rs.value(5), p.PAR_REAL, err);
}
} // namespace

bool Parametro::readRow(const vt::db::Recordset& rs, vt::db::Error& err) { return readColumns(*this, rs, err); }

bool Parametro::readRow(const vt::db::Database::RowView& row, vt::db::Error& err)
{
    return readColumns(*this, row, err);
}

bool Parametro::traerFila(const QString& where, const QVariantList& params)
{
    AdminOperation op(shared_);
    op.quiet(); // shown below, once the error is recorded
    vt::db::Recordset rs;
    if (!op.openFirstRow(
            QStringLiteral("SELECT ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO WHERE ")
                + where,
            params, rs))
        return op.err.ok() ? false : fail(op.err);
    return readRow(rs, op.err) || fail(op.err);
}

bool Parametro::Traer()
{
    lastError_.clear();
    if (ID_PAR <= 0)
        return false;
    return traerFila(QStringLiteral("ID_PAR = ?"), {ID_PAR});
}

bool Parametro::TraerMesAnio()
{
    lastError_.clear();
    return traerFila(QStringLiteral("PAR_MES = ? AND PAR_ANIO = ?"), {PAR_MES, PAR_ANIO});
}

bool Parametro::GuardarUTMFACTOR(int16_t Anio, int16_t Tipo, const vt::IndexedArray<double, 0, 12>& valor_mes)
{
    vt::IndexedArray<std::optional<double>, 0, 12> valores;
    for (int m = 0; m <= 12; ++m)
        valores[m] = valor_mes[m];
    return guardarMeses(Anio, Tipo, valores);
}

bool Parametro::GuardarUTMFACTOR(int16_t Anio, int16_t Tipo,
                                 const vt::IndexedArray<std::optional<double>, 0, 12>& valor_mes)
{
    return guardarMeses(Anio, Tipo, valor_mes);
}

bool Parametro::guardarMeses(int16_t Anio, int16_t Tipo, const vt::IndexedArray<std::optional<double>, 0, 12>& valores)
{
    lastError_.clear();
    AdminOperation op(shared_);
    vt::db::Error& err = op.err;
    if (!op.open())
        return fail(err);
    vt::db::Database& db = op.db();
    for (int16_t m = 0; m <= 12; ++m) {
        if (m == 0 && Tipo != 4 && Tipo != 6)
            continue;
        const std::optional<double>& valor = valores[m];
        if (!valor)
            continue;
        const QVariant cuenta = db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ?"),
            {Anio, m, Tipo}, err);
        if (!err.ok())
            return fail(err);
        if (cuenta.toLongLong() == 0) {
            db.execute(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                      "VALUES (?, ?, ?, ?, 1)"),
                       {Tipo, Anio, m, *valor}, err);
        } else {
            db.execute(QStringLiteral(
                           "UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ?"),
                       {*valor, Anio, m, Tipo}, err);
        }
        if (!err.ok())
            return fail(err);
    }
    return true;
}

bool Parametro::GuardarParametroTipoMesAnio(int16_t anio, int16_t tipo, int16_t mes, double valor)
{
    lastError_.clear();
    AdminOperation op(shared_);
    vt::db::Error& err = op.err;
    if (!op.open())
        return fail(err, false);
    vt::db::Database& db = op.db();
    const QVariant id =
        db.scalar(QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ?"),
                  {anio, mes, tipo}, err);
    if (!err.ok())
        return fail(err, false);
    if (!id.isNull())
        db.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE ID_PAR = ?"), {valor, id}, err);
    else
        db.execute(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                  "VALUES (?, ?, ?, ?, 1)"),
                   {tipo, anio, mes, valor}, err);
    if (!err.ok())
        return fail(err, false);
    return true;
}

bool Parametro::Guardar()
{
    lastError_.clear();
    // Outside the month rule nothing is written, but the object is still reloaded.
    if (mesSeGraba(ID_TPA, PAR_MES)) {
        AdminOperation op(shared_);
        vt::db::Error& err = op.err;
        if (!op.open())
            return fail(err);
        vt::db::Database& db = op.db();
        if (ID_PAR != 0) {
            db.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET ID_TPA = ?, PAR_ANIO = ?, PAR_MES = ?, PAR_VALOR = ?, "
                                      "PAR_REAL = ? WHERE ID_PAR = ?"),
                       {ID_TPA, PAR_ANIO, PAR_MES, PAR_Valor, PAR_REAL, ID_PAR}, err);
            if (!err.ok())
                return fail(err);
        } else {
            db.execute(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {ID_TPA, PAR_ANIO, PAR_MES, PAR_Valor, PAR_REAL}, err);
            if (!err.ok())
                return fail(err);
            // The key of our own insert (the largest key could be another workstation's).
            ID_PAR = static_cast<double>(db.lastInsertId());
        }
    }
    if (ID_PAR > 0)
        return Traer() || lastError_.ok();
    return true;
}

bool Parametro::GuardarXMesTipoAnio()
{
    lastError_.clear();
    if (mesSeGraba(ID_TPA, PAR_MES)) {
        AdminOperation op(shared_);
        vt::db::Error& err = op.err;
        if (!op.open())
            return fail(err);
        vt::db::Database& db = op.db();
        const QVariantList mes{ID_TPA, PAR_ANIO, PAR_MES};
        const QVariant filas = db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?"), mes,
            err);
        if (!err.ok())
            return fail(err);
        if (filas.toLongLong() == 0) {
            db.execute(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {ID_TPA, PAR_ANIO, PAR_MES, PAR_Valor, PAR_REAL}, err);
            if (!err.ok())
                return fail(err);
            // The key of our own insert (the largest key could be another workstation's).
            ID_PAR = static_cast<double>(db.lastInsertId());
        } else {
            db.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET ID_TPA = ?, PAR_ANIO = ?, PAR_MES = ?, PAR_VALOR = ?, "
                                      "PAR_REAL = ? WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?"),
                       QVariantList{ID_TPA, PAR_ANIO, PAR_MES, PAR_Valor, PAR_REAL} + mes, err);
            if (!err.ok())
                return fail(err);
        }
    }
    if (ID_PAR > 0)
        return Traer() || lastError_.ok();
    return true;
}

bool Parametro::Actualizar()
{
    lastError_.clear();
    if (!mesSeGraba(ID_TPA, PAR_MES))
        return true;
    double clave = 0;
    {
        AdminOperation op(shared_);
        vt::db::Error& err = op.err;
        if (!op.open())
            return fail(err);
        vt::db::Database& db = op.db();
        const QVariant id = db.scalar(
            QStringLiteral(
                "SELECT ID_PAR FROM ADM_PARAMETRO WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ? ORDER BY ID_PAR"),
            {PAR_ANIO, PAR_MES, ID_TPA}, err);
        if (!err.ok())
            return fail(err);
        if (id.isNull()) {
            db.execute(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {ID_TPA, PAR_ANIO, PAR_MES, PAR_Valor, PAR_REAL}, err);
            if (!err.ok())
                return fail(err);
            clave = static_cast<double>(db.lastInsertId());
        } else {
            clave = id.toDouble();
            db.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET ID_TPA = ?, PAR_ANIO = ?, PAR_MES = ?, PAR_VALOR = ?, "
                                      "PAR_REAL = ? WHERE ID_PAR = ?"),
                       {ID_TPA, PAR_ANIO, PAR_MES, PAR_Valor, PAR_REAL, clave}, err);
            if (!err.ok())
                return fail(err);
        }
    }
    if (clave > 0) {
        ID_PAR = clave;
        return Traer() || lastError_.ok();
    }
    return true;
}

bool Parametro::Eliminar(int32_t id)
{
    lastError_.clear();
    if (id < 1)
        return false;
    AdminOperation op(shared_);
    vt::db::Error& err = op.err;
    if (!op.open())
        return fail(err);
    op.db().execute(QStringLiteral("DELETE FROM ADM_PARAMETRO WHERE ID_PAR = ?"), {id}, err);
    if (!err.ok())
        return fail(err);
    return true;
}

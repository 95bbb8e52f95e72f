#include "admin/Parametro.h"

#include "admin/ParamDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using vt::admin::param::OpConnection;
using vt::admin::param::readDouble;
using vt::admin::param::readInt16;

bool Parametro::mesSeGraba(int16_t tipo, int16_t mes)
{
    return mes > 0 || (tipo == 4 && mes == 0) || tipo == 6;
}

bool Parametro::fail(const vt::db::Error& err, bool show)
{
    lastError_ = err;
    if (show)
        vt::admin::param::showError(err.text);
    return false;
}

// Reads the current row (the columns in table order) into the properties.
bool Parametro::leerFila(const vt::db::Recordset& rs, vt::db::Error& err)
{
    const auto id = readDouble(rs.value(0), err);
    if (!id) return fail(err);
    ID_PAR = *id;
    const auto tpa = readInt16(rs.value(1), err);
    if (!tpa) return fail(err);
    ID_TPA = *tpa;
    const auto anio = readInt16(rs.value(2), err);
    if (!anio) return fail(err);
    PAR_ANIO = *anio;
    const auto mes = readInt16(rs.value(3), err);
    if (!mes) return fail(err);
    PAR_MES = *mes;
    const auto valor = readDouble(rs.value(4), err);
    if (!valor) return fail(err);
    PAR_Valor = *valor;
    const auto real = readInt16(rs.value(5), err);
    if (!real) return fail(err);
    PAR_REAL = *real;
    return true;
}

bool Parametro::Traer()
{
    lastError_.clear();
    if (ID_PAR <= 0)
        return false;
    vt::db::Error err;
    OpConnection c(shared_);
    if (!c.open(err))
        return fail(err);
    auto rs = c.db().openRecordset(
        QStringLiteral("SELECT ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO WHERE ID_PAR = ?"),
        {ID_PAR}, err);
    if (!err.ok())
        return fail(err);
    if (rs.eof())
        return false;
    return leerFila(rs, err);
}

bool Parametro::TraerMesAnio()
{
    lastError_.clear();
    vt::db::Error err;
    OpConnection c(shared_);
    if (!c.open(err))
        return fail(err);
    auto rs = c.db().openRecordset(
        QStringLiteral("SELECT ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO "
                       "WHERE PAR_MES = ? AND PAR_ANIO = ?"),
        {PAR_MES, PAR_ANIO}, err);
    if (!err.ok())
        return fail(err);
    if (rs.eof())
        return false;
    return leerFila(rs, err);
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

bool Parametro::guardarMeses(int16_t Anio, int16_t Tipo,
                             const vt::IndexedArray<std::optional<double>, 0, 12>& valores)
{
    lastError_.clear();
    vt::db::Error err;
    OpConnection c(shared_);
    if (!c.open(err))
        return fail(err);
    vt::db::Database& db = c.db();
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
            db.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ?"),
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
    vt::db::Error err;
    OpConnection c(shared_);
    if (!c.open(err))
        return fail(err, false);
    vt::db::Database& db = c.db();
    const QVariant id = db.scalar(
        QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ?"),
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
    vt::db::Error err;
    // Outside the month rule nothing is written, but the object is still reloaded.
    if (mesSeGraba(ID_TPA, PAR_MES)) {
        OpConnection c(shared_);
        if (!c.open(err))
            return fail(err);
        vt::db::Database& db = c.db();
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

bool Parametro::Actualizar()
{
    lastError_.clear();
    if (!mesSeGraba(ID_TPA, PAR_MES))
        return true;
    vt::db::Error err;
    double clave = 0;
    {
        OpConnection c(shared_);
        if (!c.open(err))
            return fail(err);
        vt::db::Database& db = c.db();
        const QVariant id = db.scalar(
            QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ? ORDER BY ID_PAR"),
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
    vt::db::Error err;
    OpConnection c(shared_);
    if (!c.open(err))
        return fail(err);
    c.db().execute(QStringLiteral("DELETE FROM ADM_PARAMETRO WHERE ID_PAR = ?"), {id}, err);
    if (!err.ok())
        return fail(err);
    return true;
}

#include "admin/Contribuyente.h"

#include "admin/AdminDb.h"
#include "admin/ContribuyenteRow.h"
#include "admin/RegisterFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

#include <limits>

using vt::admin::ReservedTaxpayerId;
using vt::admin::ReservedUserId;
namespace reg = vt::admin::reg;

namespace vt::admin::reg {

void readTaxpayerTexts(const db::Recordset& rs, Contribuyente& c)
{
    c.NC_RUT = text(rs.value(QStringLiteral("NC_RUT")));
    c.NC_NOMCORTO = text(rs.value(QStringLiteral("NC_NOMCORTO")));
    c.NC_NOMBRE = text(rs.value(QStringLiteral("NC_NOMBRE")));
    c.NC_PATERNO = text(rs.value(QStringLiteral("NC_PATERNO")));
    c.NC_MATERNO = text(rs.value(QStringLiteral("NC_MATERNO")));
    c.NC_CALLE = text(rs.value(QStringLiteral("NC_CALLE")));
    c.NC_VILLA = text(rs.value(QStringLiteral("NC_VILLA")));
    c.NC_NRO = text(rs.value(QStringLiteral("NC_NRO")));
    c.NC_DEPTO = text(rs.value(QStringLiteral("NC_DEPTO")));
    c.NC_CODAREA = text(rs.value(QStringLiteral("NC_CODAREA")));
    c.NC_FONO = text(rs.value(QStringLiteral("NC_FONO")));
    c.NC_CELULAR = text(rs.value(QStringLiteral("NC_CELULAR")));
    c.NC_CODAREAFAX = text(rs.value(QStringLiteral("NC_CODAREAFAX")));
    c.NC_FAX = text(rs.value(QStringLiteral("NC_FAX")));
    c.NC_GIRO = text(rs.value(QStringLiteral("NC_GIRO")));
    c.NC_CIUDAD = text(rs.value(QStringLiteral("NC_CIUDAD")));
    c.NC_NOMFANTA = text(rs.value(QStringLiteral("NC_NOMFANTA")));
    c.NC_RUTCONT = text(rs.value(QStringLiteral("NC_RUTCONT")));
    c.NC_NOMCONT = text(rs.value(QStringLiteral("NC_NOMCONT")));
    c.NC_PATCONT = text(rs.value(QStringLiteral("NC_PATCONT")));
    c.NC_MATCONT = text(rs.value(QStringLiteral("NC_MATCONT")));
    c.NC_CORREO = text(rs.value(QStringLiteral("NC_CORREO")));
    c.NC_DIR_POSTAL = text(rs.value(QStringLiteral("NC_DIR_POSTAL")));
}

bool readTaxpayerPostalIds(const db::Recordset& rs, Contribuyente& c, db::Error& err)
{
    return nullableInt32(rs.value(QStringLiteral("ID_REGION_POSTAL")), c.ID_REGION_POSTAL, err)
        && nullableInt32(rs.value(QStringLiteral("ID_COMUNA_POSTAL")), c.ID_COMUNA_POSTAL, err);
}

} // namespace vt::admin::reg

namespace {

bool fail(const vt::db::Error& err)
{
    return vt::admin::failAdminOperation(err);
}

// The value of the first relation row of a taxpayer and year (by the table's key order): no row
// gives 0; a Null value gives 0 when nullIsZero, else fails as a conversion of the empty text.
bool relationValue(vt::db::Database& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                   const QString& yearColumn, int32_t idContrib, int16_t anio, bool nullIsZero, double& out,
                   vt::db::Error& err)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE ID_CONTRIB = ? AND %3 = ? ORDER BY %4")
                                   .arg(valueColumn, table, yearColumn, keyColumn),
                               QVariantList{idContrib, anio}, err);
    if (!err.ok())
        return false;
    out = 0;
    if (rs.eof())
        return true;
    const QVariant value = rs.value(0);
    rs.close();
    if (value.isNull()) {
        if (nullIsZero)
            return true;
        err.set(reg::ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
        return false;
    }
    return reg::toDouble(value, out, err);
}

bool relationInt(vt::db::Database& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                 const QString& yearColumn, int32_t idContrib, int16_t anio, bool nullIsZero, int32_t& out,
                 vt::db::Error& err)
{
    double value = 0;
    if (!relationValue(db, table, keyColumn, valueColumn, yearColumn, idContrib, anio, nullIsZero, value, err))
        return false;
    return reg::toInt32(value, out, err);
}

bool regimenDelAnio(vt::db::Database& db, int32_t idContrib, int16_t anio, int32_t& out, vt::db::Error& err)
{
    return relationInt(db, QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_ADMREGNCONTRIB"),
                       QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"), idContrib, anio, true, out, err);
}

bool tipoDelAnio(vt::db::Database& db, int32_t idContrib, int16_t anio, int32_t& out, vt::db::Error& err)
{
    return relationInt(db, QStringLiteral("ADM_TIPOCONTRIB_NCONTRIB"), QStringLiteral("ID_TIPOCONTRIBNCONTRIB"),
                       QStringLiteral("ID_TIPOCONTRIB"), QStringLiteral("RN_ANIO"), idContrib, anio, true, out, err);
}

} // namespace

int16_t Contribuyente::edicionPrograma()
{
    // The major part of the program's version number: the edition year.
    return 2021;
}

// --- record --------------------------------------------------------------------------------------

bool Contribuyente::Traer()
{
    if (ID_CONTRIB <= 0)
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    bool found = false;
    {
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                                    QVariantList{ID_CONTRIB}, err);
        if (!err.ok())
            return fail(err);
        if (!rs.eof()) {
            found = true;
            if (!reg::toInt32(rs.value(QStringLiteral("ID_CONTRIB")), ID_CONTRIB, err)
                || !reg::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), ID_TIPOCONTRIB, err)
                || !reg::toInt32(rs.value(QStringLiteral("ID_COMUNA")), ID_COMUNA, err)
                || !reg::toInt32(rs.value(QStringLiteral("ID_REGION")), ID_REGION, err)
                || !reg::toInt16(rs.value(QStringLiteral("NC_ESTADO")), NC_ESTADO, err)
                || !reg::toDouble(rs.value(QStringLiteral("ID_ACTIV")), ID_ACTIV, err))
                return fail(err);
            reg::readTaxpayerTexts(rs, *this);
            if (!reg::readTaxpayerPostalIds(rs, *this, err))
                return fail(err);
        }
    }
    if (gAnoPrograma >= 2018 && !regimenDelAnio(*db, ID_CONTRIB, gAnoPrograma, ID_TIPOREGIM, err))
        return fail(err);
    if (gAnoPrograma >= 2021 && !tipoDelAnio(*db, ID_CONTRIB, gAnoPrograma, ID_TIPOCONTRIB, err))
        return fail(err);
    return found;
}

bool Contribuyente::Existe(const QString& RUT, int32_t idContrib)
{
    if (reg::trimBlanks(RUT).isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_RUT = ? AND NC_ESTADO < 2 "
                                 "AND ID_CONTRIB <> ?");
    QVariantList params{RUT, ReservedTaxpayerId};
    if (idContrib > 0) {
        sql += QStringLiteral(" AND ID_CONTRIB <> ?");
        params << idContrib;
    }
    return reg::exists(sql, params);
}

bool Contribuyente::ExisteActivo(int32_t idContrib)
{
    if (idContrib <= 0)
        return false;
    return reg::exists(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ID_CONTRIB = ? AND ID_CONTRIB <> ?"),
                       QVariantList{idContrib, ReservedTaxpayerId});
}

bool Contribuyente::ExisteNomCorto(const QString& NomCorto, int32_t idContrib)
{
    const QString nombre = reg::trimBlanks(NomCorto);
    if (nombre.isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_NOMCORTO = ? AND ID_CONTRIB <> ?");
    QVariantList params{nombre.toUpper(), ReservedTaxpayerId};
    if (idContrib > 0) {
        sql += QStringLiteral(" AND ID_CONTRIB <> ?");
        params << idContrib;
    }
    return reg::exists(sql, params);
}

bool Contribuyente::GuardarRemplazar()
{
    return guardar(true);
}

bool Contribuyente::Guardar()
{
    return guardar(false);
}

bool Contribuyente::guardar(bool remplazar)
{
    vt::db::Error err;
    {
        auto db = reg::open(err);
        if (!db)
            return fail(err);
        if (ID_CONTRIB != 0) {
            // In the 2021 edition the type lives in the yearly relation; the row's column stays.
            const bool conTipo = !remplazar && gAnoPrograma != 2021;
            QString sql = QStringLiteral("UPDATE ADM_NCONTRIB SET ");
            QVariantList params;
            if (conTipo) {
                sql += QStringLiteral("ID_TIPOCONTRIB = ?, ");
                params << ID_TIPOCONTRIB;
            }
            sql += QStringLiteral(
                "ID_ACTIV = ?, ID_COMUNA = ?, ID_REGION = ?, NC_ESTADO = ?, NC_RUT = ?, NC_NOMCORTO = ?, "
                "NC_NOMBRE = ?, NC_PATERNO = ?, NC_MATERNO = ?, NC_CALLE = ?, NC_VILLA = ?, NC_NRO = ?, "
                "NC_DEPTO = ?, NC_CODAREA = ?, NC_FONO = ?, NC_CELULAR = ?, NC_CODAREAFAX = ?, NC_FAX = ?, "
                "NC_GIRO = ?, NC_CIUDAD = ?, NC_NOMFANTA = ?, NC_RUTCONT = ?, NC_NOMCONT = ?, NC_PATCONT = ?, "
                "NC_MATCONT = ?, NC_CORREO = ?, NC_DIR_POSTAL = ?, ID_REGION_POSTAL = ?, ID_COMUNA_POSTAL = ? "
                "WHERE ID_CONTRIB = ?");
            params << ID_ACTIV << ID_COMUNA << ID_REGION << NC_ESTADO << NC_RUT << NC_NOMCORTO.toUpper()
                   << NC_NOMBRE << NC_PATERNO << NC_MATERNO << NC_CALLE << NC_VILLA << NC_NRO << NC_DEPTO
                   << NC_CODAREA << NC_FONO << NC_CELULAR << NC_CODAREAFAX << NC_FAX << NC_GIRO << NC_CIUDAD
                   << NC_NOMFANTA << NC_RUTCONT << NC_NOMCONT << NC_PATCONT << NC_MATCONT << NC_CORREO
                   << NC_DIR_POSTAL << ID_REGION_POSTAL << ID_COMUNA_POSTAL << ID_CONTRIB;
            if (!db->execute(sql, params, err))
                return fail(err);
        } else {
            const QVariantList params{ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, NC_RUT,
                                      NC_NOMCORTO.left(25).toUpper(), NC_VILLA, NC_NOMBRE, NC_PATERNO, NC_MATERNO,
                                      NC_CALLE, NC_NRO, NC_DEPTO, NC_CODAREA, NC_FONO, NC_CELULAR, NC_CODAREAFAX,
                                      NC_FAX, NC_GIRO, NC_CIUDAD, NC_NOMFANTA, NC_RUTCONT, NC_NOMCONT, NC_PATCONT,
                                      NC_MATCONT, NC_CORREO, NC_DIR_POSTAL, ID_REGION_POSTAL, ID_COMUNA_POSTAL};
            if (!db->execute(
                    QStringLiteral(
                        "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, NC_RUT, "
                        "NC_NOMCORTO, NC_VILLA, NC_NOMBRE, NC_PATERNO, NC_MATERNO, NC_CALLE, NC_NRO, NC_DEPTO, "
                        "NC_CODAREA, NC_FONO, NC_CELULAR, NC_CODAREAFAX, NC_FAX, NC_GIRO, NC_CIUDAD, NC_NOMFANTA, "
                        "NC_RUTCONT, NC_NOMCONT, NC_PATCONT, NC_MATCONT, NC_CORREO, NC_DIR_POSTAL, ID_REGION_POSTAL, "
                        "ID_COMUNA_POSTAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?)"),
                    params, err))
                return fail(err);
            // The key of our own insert, whatever other workstations insert meanwhile.
            if (!reg::toInt32(db->lastInsertId(), ID_CONTRIB, err))
                return fail(err);
        }

        if (NC_ESTADO == 1 && ID_CONTRIB > 0) {
            // With a single administrator (the reserved user aside) the taxpayer is assigned to him.
            auto rs = db->openRecordset(
                QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_TIPOUSR = 2 AND ID_USUARIO <> ?"),
                QVariantList{ReservedUserId}, err);
            if (!err.ok())
                return fail(err);
            QVariantList admins;
            while (!rs.eof() && admins.size() < 2) {
                admins << rs.value(0);
                rs.moveNext();
            }
            if (!rs.lastError().ok())
                return fail(rs.lastError());
            rs.close();
            if (admins.size() == 1) {
                int32_t admin = 0;
                if (!reg::toInt32(admins.first(), admin, err))
                    return fail(err);
                const QVariant links = db->scalar(
                    QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND ID_CONTRIB = ?"),
                    QVariantList{admin, ID_CONTRIB}, err);
                if (!err.ok())
                    return fail(err);
                if (links.toLongLong() == 0
                    && !db->execute(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, "
                                                   "ADM_ID_USUARIO) VALUES (?, ?, ?)"),
                                    QVariantList{admin, ID_CONTRIB, admin}, err))
                    return fail(err);
            }
        }
    }
    if (remplazar)
        return true;
    if (NC_ESTADO == 1 && ID_CONTRIB > 0)
        GuardarRegimen(edicionPrograma());
    if (ID_CONTRIB > 0)
        Traer();
    return true;
}

bool Contribuyente::Eliminar(int32_t idContrib)
{
    if (idContrib <= 0)
        return false;
    return reg::executeOne(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_ESTADO = 2 WHERE ID_CONTRIB = ? "
                                          "AND ID_CONTRIB <> ?"),
                           QVariantList{idContrib, ReservedTaxpayerId});
}

// --- yearly relations ------------------------------------------------------------------------------

bool Contribuyente::upsertAnio(const char* table, const char* valueColumn, const char* yearColumn,
                               const QVariant& value, bool guard, int16_t ANIO)
{
    if (!guard)
        return true;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    const QString tabla = QString::fromLatin1(table);
    const QString valor = QString::fromLatin1(valueColumn);
    const QString anio = QString::fromLatin1(yearColumn);
    const QVariant count = db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND ID_CONTRIB = ?")
                                          .arg(tabla, anio),
                                      QVariantList{ANIO, ID_CONTRIB}, err);
    if (!err.ok())
        return fail(err);
    if (count.toLongLong() == 0)
        db->execute(QStringLiteral("INSERT INTO %1 (ID_CONTRIB, %2, %3) VALUES (?, ?, ?)").arg(tabla, valor, anio),
                    QVariantList{ID_CONTRIB, value, ANIO}, err);
    else
        db->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID_CONTRIB = ? AND %3 = ?").arg(tabla, valor, anio),
                    QVariantList{value, ID_CONTRIB, ANIO}, err);
    if (!err.ok())
        return fail(err);
    return true;
}

bool Contribuyente::GuardarActividadAnio(int16_t ANIO)
{
    return upsertAnio("ADM_ACTIVIDAD_CONTRIB", "ID_ACTIV", "ANIO", ID_ACTIV, ID_CONTRIB > 0 && ID_ACTIV > 0, ANIO);
}

bool Contribuyente::GuardarComunaAnio(int16_t ANIO)
{
    return upsertAnio("ADM_COMUNA_CONTRIB", "ID_COMUNA", "ANIO", ID_COMUNA, ID_CONTRIB > 0 && ID_COMUNA > 0, ANIO);
}

// The postal values are guarded on themselves: a postal commune or region of 0 is never stored
// over a real one, and a taxpayer with only a postal address keeps it.
bool Contribuyente::GuardarComunaPostalAnio(int16_t ANIO)
{
    return upsertAnio("ADM_COMUNAP_CONTRIB", "ID_COMUNA", "ANIO", ID_COMUNA_POSTAL,
                      ID_CONTRIB > 0 && ID_COMUNA_POSTAL > 0, ANIO);
}

bool Contribuyente::GuardarRegionAnio(int16_t ANIO)
{
    return upsertAnio("ADM_REGION_CONTRIB", "ID_REGION", "ANIO", ID_REGION, ID_CONTRIB > 0 && ID_REGION > 0, ANIO);
}

bool Contribuyente::GuardarRegionPostalAnio(int16_t ANIO)
{
    return upsertAnio("ADM_REGIONP_CONTRIB", "ID_REGION", "ANIO", ID_REGION_POSTAL,
                      ID_CONTRIB > 0 && ID_REGION_POSTAL > 0, ANIO);
}

bool Contribuyente::GuardarRegimen(int16_t ANIO)
{
    return upsertAnio("ADM_REG_NCONTRIB", "ID_TIPOREGIM", "RN_ANIO", ID_TIPOREGIM,
                      ID_CONTRIB > 0 && ID_TIPOREGIM > 0, ANIO);
}

bool Contribuyente::GuardarTipoContri(int16_t ANIO)
{
    return upsertAnio("ADM_TIPOCONTRIB_NCONTRIB", "ID_TIPOCONTRIB", "RN_ANIO", ID_TIPOCONTRIB,
                      ID_CONTRIB > 0 && ID_TIPOCONTRIB > 0, ANIO);
}

void Contribuyente::GuardarRelacionesAnio(int16_t ANIO)
{
    GuardarActividadAnio(ANIO);
    GuardarComunaAnio(ANIO);
    GuardarComunaPostalAnio(ANIO);
    GuardarRegimen(ANIO);
    GuardarTipoContri(ANIO);
    if (ANIO >= 2019) {
        GuardarRegionAnio(ANIO);
        GuardarRegionPostalAnio(ANIO);
    }
}

void Contribuyente::GuardarRelacionesAnioreemplazo(int16_t ANIO)
{
    GuardarActividadAnio(ANIO);
    GuardarComunaAnio(ANIO);
    GuardarComunaPostalAnio(ANIO);
    if (ANIO >= 2019) {
        GuardarRegionAnio(ANIO);
        GuardarRegionPostalAnio(ANIO);
        RegimenActividad();
    }
}

void Contribuyente::RegimenActividad()
{
    QList<int16_t> anios;
    {
        vt::db::Error err;
        auto db = reg::open(err);
        if (!db) {
            fail(err);
            return;
        }
        auto rs = db->openRecordset(
            QStringLiteral("SELECT DISTINCT RN_ANIO FROM ADM_REG_NCONTRIB WHERE RN_ANIO <> ?"),
            QVariantList{gAnoPrograma}, err);
        if (!err.ok()) {
            fail(err);
            return;
        }
        // Read every year first: the saves below write on connections of their own, which an open
        // read here would keep waiting.
        while (!rs.eof()) {
            int16_t anio = 0;
            if (!reg::toInt16(rs.value(0), anio, err)) {
                fail(err);
                return;
            }
            anios << anio;
            rs.moveNext();
        }
        if (!rs.lastError().ok()) {
            fail(rs.lastError());
            return;
        }
    }
    for (int16_t anio : anios)
        if (!GuardarRegimen(anio))
            return;
}

double Contribuyente::NumContriActivos()
{
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db) {
        fail(err);
        return 0;
    }
    const QVariant count = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_ESTADO = 1"),
                                      QVariantList{}, err);
    if (!err.ok()) {
        fail(err);
        return 0;
    }
    return static_cast<double>(count.toLongLong());
}

bool Contribuyente::TraerXAnio(int16_t ANIO)
{
    if (ID_CONTRIB < 1)
        return false;
    vt::db::Error err;
    auto db = reg::open(err);
    if (!db)
        return fail(err);
    {
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                                    QVariantList{ID_CONTRIB}, err);
        if (!err.ok())
            return fail(err);
        if (rs.eof())
            return true;
        if (!reg::toInt32(rs.value(QStringLiteral("ID_CONTRIB")), ID_CONTRIB, err)
            || !reg::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), ID_TIPOCONTRIB, err)
            || !reg::toInt32(rs.value(QStringLiteral("ID_REGION")), ID_REGION, err)
            || !reg::toInt16(rs.value(QStringLiteral("NC_ESTADO")), NC_ESTADO, err))
            return fail(err);
        reg::readTaxpayerTexts(rs, *this);
        if (!reg::nullableInt32(rs.value(QStringLiteral("ID_REGION_POSTAL")), ID_REGION_POSTAL, err))
            return fail(err);
    }
    const QString anioCol = QStringLiteral("ANIO");
    const QString ccKey = QStringLiteral("ID_ADMCC");
    if (!relationValue(*db, QStringLiteral("ADM_ACTIVIDAD_CONTRIB"), QStringLiteral("ID_ADMAC"),
                       QStringLiteral("ID_ACTIV"), anioCol, ID_CONTRIB, ANIO, false, ID_ACTIV, err))
        return fail(err);
    if (ANIO >= 2018) {
        if (!regimenDelAnio(*db, ID_CONTRIB, ANIO, ID_TIPOREGIM, err)
            || !relationInt(*db, QStringLiteral("ADM_REGION_CONTRIB"), ccKey, QStringLiteral("ID_REGION"), anioCol,
                            ID_CONTRIB, ANIO, true, ID_REGION, err))
            return fail(err);
    }
    if (!relationInt(*db, QStringLiteral("ADM_COMUNA_CONTRIB"), ccKey, QStringLiteral("ID_COMUNA"), anioCol,
                     ID_CONTRIB, ANIO, false, ID_COMUNA, err)
        || !relationInt(*db, QStringLiteral("ADM_COMUNAP_CONTRIB"), ccKey, QStringLiteral("ID_COMUNA"), anioCol,
                        ID_CONTRIB, ANIO, false, ID_COMUNA_POSTAL, err))
        return fail(err);
    if (ANIO >= 2019) {
        if (!relationInt(*db, QStringLiteral("ADM_REGION_CONTRIB"), ccKey, QStringLiteral("ID_REGION"), anioCol,
                         ID_CONTRIB, ANIO, false, ID_REGION, err)
            || !relationInt(*db, QStringLiteral("ADM_REGIONP_CONTRIB"), ccKey, QStringLiteral("ID_REGION"), anioCol,
                            ID_CONTRIB, ANIO, false, ID_REGION_POSTAL, err))
            return fail(err);
    }
    if (gAnoPrograma >= 2021 && !tipoDelAnio(*db, ID_CONTRIB, gAnoPrograma, ID_TIPOCONTRIB, err))
        return fail(err);
    return true;
}

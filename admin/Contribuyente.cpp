// A taxpayer of the office's register (ADM_NCONTRIB) with its tax regime and type of the program year, its
// product links, the in-use marks by which one user at a time works on it, and its relations kept per year
// (activity, communes, regions, regime, type).

#include "admin/Contribuyente.h"

#include "admin/AdminOperation.h"
#include "admin/internal/ContribuyenteRow.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <QVariantList>

#include <limits>

using vt::admin::AdminOperation;
using vt::admin::ReservedTaxpayerId;
using vt::admin::ReservedUserId;
using vt::admin::trimBlanks;

namespace vt::admin {

// Fills the text members from the record rs stands on, so the caller must have tested eof first
// and must select each of these columns; Traer and TraerXAnio do so with SELECT *. It takes no
// error argument: unlike the numeric reads around it, it has no failure to report, and the callers
// go straight on.
void readTaxpayerTexts(const db::Recordset& rs, Contribuyente& c)
{
    c.NC_RUT = textOf(rs.value(QStringLiteral("NC_RUT")));
    c.NC_NOMCORTO = textOf(rs.value(QStringLiteral("NC_NOMCORTO")));
    c.NC_NOMBRE = textOf(rs.value(QStringLiteral("NC_NOMBRE")));
    c.NC_PATERNO = textOf(rs.value(QStringLiteral("NC_PATERNO")));
    c.NC_MATERNO = textOf(rs.value(QStringLiteral("NC_MATERNO")));
    c.NC_CALLE = textOf(rs.value(QStringLiteral("NC_CALLE")));
    c.NC_VILLA = textOf(rs.value(QStringLiteral("NC_VILLA")));
    c.NC_NRO = textOf(rs.value(QStringLiteral("NC_NRO")));
    c.NC_DEPTO = textOf(rs.value(QStringLiteral("NC_DEPTO")));
    c.NC_CODAREA = textOf(rs.value(QStringLiteral("NC_CODAREA")));
    c.NC_FONO = textOf(rs.value(QStringLiteral("NC_FONO")));
    c.NC_CELULAR = textOf(rs.value(QStringLiteral("NC_CELULAR")));
    c.NC_CODAREAFAX = textOf(rs.value(QStringLiteral("NC_CODAREAFAX")));
    c.NC_FAX = textOf(rs.value(QStringLiteral("NC_FAX")));
    c.NC_GIRO = textOf(rs.value(QStringLiteral("NC_GIRO")));
    c.NC_CIUDAD = textOf(rs.value(QStringLiteral("NC_CIUDAD")));
    c.NC_NOMFANTA = textOf(rs.value(QStringLiteral("NC_NOMFANTA")));
    c.NC_RUTCONT = textOf(rs.value(QStringLiteral("NC_RUTCONT")));
    c.NC_NOMCONT = textOf(rs.value(QStringLiteral("NC_NOMCONT")));
    c.NC_PATCONT = textOf(rs.value(QStringLiteral("NC_PATCONT")));
    c.NC_MATCONT = textOf(rs.value(QStringLiteral("NC_MATCONT")));
    c.NC_CORREO = textOf(rs.value(QStringLiteral("NC_CORREO")));
    c.NC_DIR_POSTAL = textOf(rs.value(QStringLiteral("NC_DIR_POSTAL")));
}

// Gives False as soon as one conversion fails, with the reason in err. The region is read first,
// so when it fails the commune is not read and ID_COMUNA_POSTAL keeps its former value.
bool readTaxpayerPostalIds(const db::Recordset& rs, Contribuyente& c, db::Error& err)
{
    return nullableInt32(rs.value(QStringLiteral("ID_REGION_POSTAL")), c.ID_REGION_POSTAL, err)
           && nullableInt32(rs.value(QStringLiteral("ID_COMUNA_POSTAL")), c.ID_COMUNA_POSTAL, err);
}

} // namespace vt::admin

namespace {

// The value of the first relation row of a taxpayer and year (by the table's key order): no row
// gives 0; a Null value gives 0 when nullIsZero, else fails as a conversion of the empty text.
bool relationValue(vt::db::Database& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                   const QString& yearColumn, int32_t idContrib, int16_t anio, bool nullIsZero, double& out,
                   vt::db::Error& err)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // callers here pass fixed names, while the taxpayer and the year are bound. For the regime the
    // text becomes SELECT ID_TIPOREGIM FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? AND RN_ANIO = ?
    // ORDER BY ID_ADMREGNCONTRIB. The order makes the choice steady should a taxpayer have two
    // rows for one year: the one with the lowest key counts.
    auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE ID_CONTRIB = ? AND %3 = ? ORDER BY %4")
                                   .arg(valueColumn, table, yearColumn, keyColumn),
                               QVariantList{idContrib, anio}, err);
    if (!err.ok())
        return false;
    // Set before the tests below, so a year without a row and an accepted Null both leave 0.
    // Callers pass their members directly as out: a missing row therefore replaces an earlier
    // value with 0, while a query that fails above leaves the member as it was.
    out = 0;
    if (rs.eof())
        return true;
    // Only the first row counts, so its value is taken out and the recordset closed before the
    // value is judged.
    const QVariant value = rs.value(0);
    rs.close();
    if (value.isNull()) {
        if (nullIsZero)
            return true;
        err.set(vt::admin::ErrTypeMismatch, vt::admin::typeMismatchText());
        return false;
    }
    return vt::admin::toDouble(value, out, err);
}

// The same read for a 32-bit key. It passes through a double, which holds any 32-bit integer
// exactly, so no digit is lost. When the read fails, out is not touched, because the value lands
// in a local first.
bool relationInt(vt::db::Database& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                 const QString& yearColumn, int32_t idContrib, int16_t anio, bool nullIsZero, int32_t& out,
                 vt::db::Error& err)
{
    double value = 0;
    if (!relationValue(db, table, keyColumn, valueColumn, yearColumn, idContrib, anio, nullIsZero, value, err))
        return false;
    return vt::admin::toInt32(value, out, err);
}

// Reads a Null regime as 0, like a year without a row, so ID_TIPOREGIM 0 means that no regime is
// known for the year. GuardarRegimen follows the same rule and does not store a regime of 0.
bool regimenDelAnio(vt::db::Database& db, int32_t idContrib, int16_t anio, int32_t& out, vt::db::Error& err)
{
    return relationInt(db, QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_ADMREGNCONTRIB"),
                       QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"), idContrib, anio, true, out, err);
}

// As regimenDelAnio, for the type: a missing row and a Null both give 0.
bool tipoDelAnio(vt::db::Database& db, int32_t idContrib, int16_t anio, int32_t& out, vt::db::Error& err)
{
    return relationInt(db, QStringLiteral("ADM_TIPOCONTRIB_NCONTRIB"), QStringLiteral("ID_TIPOCONTRIBNCONTRIB"),
                       QStringLiteral("ID_TIPOCONTRIB"), QStringLiteral("RN_ANIO"), idContrib, anio, true, out, err);
}

} // namespace

// A fixed number, not gAnoPrograma. guardar writes the regime under this year, while Traer reads
// it back under gAnoPrograma.
int16_t Contribuyente::edicionPrograma()
{
    // The major part of the program's version number: the edition year.
    return 2021;
}

// --- record --------------------------------------------------------------------------------------

bool Contribuyente::Traer()
{
    // Keys start at 1; a new object with ID_CONTRIB 0 has no row to load, and no connection is
    // opened for it.
    if (ID_CONTRIB <= 0)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    bool found = false;
    {
        // The inner block ends the recordset's life before the yearly relations are read over the
        // same connection.
        auto rs = op.db().openRecordset(QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                                        QVariantList{ID_CONTRIB}, op.err);
        if (!op.err.ok())
            return op.fail();
        if (!rs.eof()) {
            found = true;
            // The conversions run in order and stop at the first that fails. The members already
            // converted keep their new values, so after a failure the object can hold a mix of old
            // and new data.
            if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_CONTRIB")), ID_CONTRIB, op.err)
                || !vt::admin::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), ID_TIPOCONTRIB, op.err)
                || !vt::admin::toInt32(rs.value(QStringLiteral("ID_COMUNA")), ID_COMUNA, op.err)
                || !vt::admin::toInt32(rs.value(QStringLiteral("ID_REGION")), ID_REGION, op.err)
                || !vt::admin::toInt16(rs.value(QStringLiteral("NC_ESTADO")), NC_ESTADO, op.err)
                || !vt::admin::toDouble(rs.value(QStringLiteral("ID_ACTIV")), ID_ACTIV, op.err))
                return op.fail();
            vt::admin::readTaxpayerTexts(rs, *this);
            if (!vt::admin::readTaxpayerPostalIds(rs, *this, op.err))
                return op.fail();
        }
    }
    // Leaves ID_TIPOCONTRIB as the row has it and does not touch ID_TIPOREGIM.
    if (edicion == vt::admin::Edition::Older)
        return found;
    // Both yearly reads come after the row because they override it. With gAnoPrograma 2019 the
    // regime is that of 2019 and the type stays the row's; with 2021 the type is also taken from
    // its relation, and a row with type 3 but no relation for 2021 ends with type 0.
    if (gAnoPrograma >= 2018 && !regimenDelAnio(op.db(), ID_CONTRIB, gAnoPrograma, ID_TIPOREGIM, op.err))
        return op.fail();
    if (gAnoPrograma >= 2021 && !tipoDelAnio(op.db(), ID_CONTRIB, gAnoPrograma, ID_TIPOCONTRIB, op.err))
        return op.fail();
    return found;
}

bool Contribuyente::Existe(const QString& RUT, int32_t idContrib)
{
    // Trimming serves the test for a blank text; the query compares RUT just as it was passed.
    if (trimBlanks(RUT).isEmpty())
        return false;
    // State 2 is what Eliminar writes, so the RUT of a deleted taxpayer can be used again.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_RUT = ? AND NC_ESTADO < 2 "
                                 "AND ID_CONTRIB <> ?");
    QVariantList params{RUT, ReservedTaxpayerId};
    // Leaves out the taxpayer being edited, who would otherwise be found as the holder of his own
    // RUT. With 0, as for a new taxpayer, the whole register is searched.
    if (idContrib > 0) {
        sql += QStringLiteral(" AND ID_CONTRIB <> ?");
        params << idContrib;
    }
    return AdminOperation().exists(sql, params);
}

bool Contribuyente::ExisteActivo(int32_t idContrib)
{
    if (idContrib <= 0)
        return false;
    // The second condition lets the reserved taxpayer answer as not existing, even though his row
    // may be there.
    return AdminOperation().exists(
        QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ID_CONTRIB = ? AND ID_CONTRIB <> ?"),
        QVariantList{idContrib, ReservedTaxpayerId});
}

bool Contribuyente::ExisteNomCorto(const QString& NomCorto, int32_t idContrib)
{
    // Brought to the form in which guardar stores it, upper case, so " acme " is looked up as
    // "ACME".
    const QString nombre = trimBlanks(NomCorto);
    if (nombre.isEmpty())
        return false;
    // Unlike Existe this has no condition on the state: the short name of a deleted taxpayer still
    // counts as taken.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_NOMCORTO = ? AND ID_CONTRIB <> ?");
    QVariantList params{nombre.toUpper(), ReservedTaxpayerId};
    if (idContrib > 0) {
        sql += QStringLiteral(" AND ID_CONTRIB <> ?");
        params << idContrib;
    }
    return AdminOperation().exists(sql, params);
}

bool Contribuyente::GuardarRemplazar() { return guardar(true); }

bool Contribuyente::Guardar() { return guardar(false); }

// Common path of both saves. It writes the row, links the administrator, and then, unless
// remplazar is set, saves the regime and reloads. The steps are separate statements with no
// transaction opened here, so a row already written stays when a later step fails and False is
// returned.
bool Contribuyente::guardar(bool remplazar)
{
    {
        // Lives only in this block, so it is gone before GuardarRegimen and Traer open operations
        // of their own further down.
        AdminOperation op;
        if (!op.open())
            return op.fail();
        // A key of 0 marks a new taxpayer; any other value updates the row of that key.
        if (ID_CONTRIB != 0) {
            // In the 2021 edition the type lives in the yearly relation; the row's column stays.
            const bool conTipo = edicion == vt::admin::Edition::Older || (!remplazar && gAnoPrograma != 2021);
            QString sql = QStringLiteral("UPDATE ADM_NCONTRIB SET ");
            QVariantList params;
            // The optional column stands first in the SET list, so its value must also be the
            // first parameter; appended later it would shift each value into the wrong column.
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
            // Parameters are bound by position: this order must follow the column list above, with
            // ID_CONTRIB last for the WHERE. A column added to the text needs its value at the
            // same place here.
            params << ID_ACTIV << ID_COMUNA << ID_REGION << NC_ESTADO << NC_RUT << NC_NOMCORTO.toUpper() << NC_NOMBRE
                   << NC_PATERNO << NC_MATERNO << NC_CALLE << NC_VILLA << NC_NRO << NC_DEPTO << NC_CODAREA << NC_FONO
                   << NC_CELULAR << NC_CODAREAFAX << NC_FAX << NC_GIRO << NC_CIUDAD << NC_NOMFANTA << NC_RUTCONT
                   << NC_NOMCONT << NC_PATCONT << NC_MATCONT << NC_CORREO << NC_DIR_POSTAL << ID_REGION_POSTAL
                   << ID_COMUNA_POSTAL << ID_CONTRIB;
            if (!op.db().execute(sql, params, op.err))
                return op.fail();
        } else {
            // The current edition keeps the first 25 characters on insert: a name of 30 loses its
            // last 5, one of 10 stays whole. The cut is made on a copy, so NC_NOMCORTO itself does
            // not change here.
            const QString nomCortoNuevo = edicion == vt::admin::Edition::Older ? NC_NOMCORTO : NC_NOMCORTO.left(25);
            // The order is that of the INSERT below, not that of the UPDATE: here NC_VILLA comes
            // before NC_NOMBRE, there after NC_CALLE. The two lists cannot be swapped. The type is
            // always written on insert, in either edition.
            const QVariantList params{ID_TIPOCONTRIB,
                                      ID_ACTIV,
                                      ID_COMUNA,
                                      ID_REGION,
                                      NC_ESTADO,
                                      NC_RUT,
                                      nomCortoNuevo.toUpper(),
                                      NC_VILLA,
                                      NC_NOMBRE,
                                      NC_PATERNO,
                                      NC_MATERNO,
                                      NC_CALLE,
                                      NC_NRO,
                                      NC_DEPTO,
                                      NC_CODAREA,
                                      NC_FONO,
                                      NC_CELULAR,
                                      NC_CODAREAFAX,
                                      NC_FAX,
                                      NC_GIRO,
                                      NC_CIUDAD,
                                      NC_NOMFANTA,
                                      NC_RUTCONT,
                                      NC_NOMCONT,
                                      NC_PATCONT,
                                      NC_MATCONT,
                                      NC_CORREO,
                                      NC_DIR_POSTAL,
                                      ID_REGION_POSTAL,
                                      ID_COMUNA_POSTAL};
            if (!op.db().execute(
                    QStringLiteral(
                        "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, NC_RUT, "
                        "NC_NOMCORTO, NC_VILLA, NC_NOMBRE, NC_PATERNO, NC_MATERNO, NC_CALLE, NC_NRO, NC_DEPTO, "
                        "NC_CODAREA, NC_FONO, NC_CELULAR, NC_CODAREAFAX, NC_FAX, NC_GIRO, NC_CIUDAD, NC_NOMFANTA, "
                        "NC_RUTCONT, NC_NOMCONT, NC_PATCONT, NC_MATCONT, NC_CORREO, NC_DIR_POSTAL, ID_REGION_POSTAL, "
                        "ID_COMUNA_POSTAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, "
                        "?, ?, ?, ?, ?, ?, ?)"),
                    params, op.err))
                return op.fail();
            // The key of our own insert, whatever other workstations insert meanwhile.
            if (!vt::admin::toInt32(op.db().lastInsertId(), ID_CONTRIB, op.err))
                return op.fail();
        }

        // Applies to taxpayers in state 1 and runs on updates too, so a taxpayer that becomes
        // active later is linked then. It must follow the insert, which gives ID_CONTRIB its
        // value.
        if (NC_ESTADO == 1 && ID_CONTRIB > 0) {
            // With a single administrator (the reserved user aside) the taxpayer is assigned to him.
            auto rs = op.db().openRecordset(
                QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_TIPOUSR = 2 AND ID_USUARIO <> ?"),
                QVariantList{ReservedUserId}, op.err);
            if (!op.err.ok())
                return op.fail();
            QVariantList admins;
            // Two rows are enough to tell one administrator from several, so reading stops there.
            // With none or with two, no link is made.
            while (!rs.eof() && admins.size() < 2) {
                admins << rs.value(0);
                rs.moveNext();
            }
            // The loop also ends when a read fails. Without this test a broken read after the
            // first administrator would pass for a single one, and the taxpayer would be linked to
            // him.
            if (!rs.lastError().ok())
                return op.fail(rs.lastError().text);
            rs.close();
            if (admins.size() == 1) {
                int32_t admin = 0;
                if (!vt::admin::toInt32(admins.first(), admin, op.err))
                    return op.fail();
                const QVariant links = op.db().scalar(
                    QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND ID_CONTRIB = ?"),
                    QVariantList{admin, ID_CONTRIB}, op.err);
                if (!op.err.ok())
                    return op.fail();
                // Links only when the pair is not there yet, so saving the same taxpayer
                // repeatedly does not add a row each time.
                if (links.toLongLong() == 0
                    && !op.db().execute(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, "
                                                       "ADM_ID_USUARIO) VALUES (?, ?, ?)"),
                                        QVariantList{admin, ID_CONTRIB, admin}, op.err))
                    return op.fail();
            }
        }
    }
    // A replacing save ends here: members stay as the caller set them, except for a key given by
    // an insert.
    if (remplazar)
        return true;
    // Must come before the reload, since Traer overwrites ID_TIPOREGIM with the stored value and a
    // regime just entered would be lost.
    if (NC_ESTADO == 1 && ID_CONTRIB > 0 && edicion == vt::admin::Edition::Current)
        GuardarRegimen(edicionPrograma());
    // Brings back what the database now holds, such as the short name in upper case, and the
    // yearly values of the program year.
    if (ID_CONTRIB > 0)
        Traer();
    return true;
}

bool Contribuyente::Eliminar(int32_t idContrib)
{
    if (idContrib <= 0)
        return false;
    // The row is kept and only its state changes, so its links and yearly relations still have an
    // owner. The reserved taxpayer is shut out in the WHERE: for his id no row matches.
    return AdminOperation().execute(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_ESTADO = 2 WHERE ID_CONTRIB = ? "
                                                   "AND ID_CONTRIB <> ?"),
                                    QVariantList{idContrib, ReservedTaxpayerId});
}

// --- yearly relations ------------------------------------------------------------------------------

bool Contribuyente::upsertAnio(const char* table, const char* valueColumn, const char* yearColumn,
                               const QVariant& value, bool guard, int16_t ANIO)
{
    // A false guard means there is nothing to store, which counts as success: no connection is
    // opened, and a value saved earlier for that year stays. The callers use it to keep an unset
    // key, 0, from overwriting a year.
    if (!guard)
        return true;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    const QString tabla = QString::fromLatin1(table);
    const QString valor = QString::fromLatin1(valueColumn);
    const QString anio = QString::fromLatin1(yearColumn);
    // Decides between insert and update by counting the rows of this taxpayer and year, so a
    // repeated save changes the existing row instead of adding another.
    const QVariant count =
        op.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND ID_CONTRIB = ?").arg(tabla, anio),
                       QVariantList{ANIO, ID_CONTRIB}, op.err);
    if (!op.err.ok())
        return op.fail();
    // The parameters differ in order: the insert takes taxpayer, value, year, the update value,
    // taxpayer, year. The update changes all rows of that taxpayer and year, so relationValue,
    // which reads the first one, finds the new value even where there are several.
    if (count.toLongLong() == 0)
        op.db().execute(QStringLiteral("INSERT INTO %1 (ID_CONTRIB, %2, %3) VALUES (?, ?, ?)").arg(tabla, valor, anio),
                        QVariantList{ID_CONTRIB, value, ANIO}, op.err);
    else
        op.db().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID_CONTRIB = ? AND %3 = ?").arg(tabla, valor, anio),
                        QVariantList{value, ID_CONTRIB, ANIO}, op.err);
    if (!op.err.ok())
        return op.fail();
    return true;
}

bool Contribuyente::GuardarActividadAnio(int16_t ANIO)
{
    // An activity of 0 is not stored; the year keeps what it had.
    return upsertAnio("ADM_ACTIVIDAD_CONTRIB", "ID_ACTIV", "ANIO", ID_ACTIV, ID_CONTRIB > 0 && ID_ACTIV > 0, ANIO);
}

bool Contribuyente::GuardarComunaAnio(int16_t ANIO)
{
    return upsertAnio("ADM_COMUNA_CONTRIB", "ID_COMUNA", "ANIO", ID_COMUNA, ID_CONTRIB > 0 && ID_COMUNA > 0, ANIO);
}

// A postal value is stored, 0 included, beside an address value, so a cleared postal commune stays
// cleared for that year; a taxpayer with only a postal address keeps it too.
bool Contribuyente::GuardarComunaPostalAnio(int16_t ANIO)
{
    // With ID_COMUNA 5 and ID_COMUNA_POSTAL 0, the 0 is written for the year; with both at 0 the
    // guard is false and nothing is written.
    return upsertAnio("ADM_COMUNAP_CONTRIB", "ID_COMUNA", "ANIO", ID_COMUNA_POSTAL,
                      ID_CONTRIB > 0 && (ID_COMUNA > 0 || ID_COMUNA_POSTAL > 0), ANIO);
}

bool Contribuyente::GuardarRegionAnio(int16_t ANIO)
{
    return upsertAnio("ADM_REGION_CONTRIB", "ID_REGION", "ANIO", ID_REGION, ID_CONTRIB > 0 && ID_REGION > 0, ANIO);
}

bool Contribuyente::GuardarRegionPostalAnio(int16_t ANIO)
{
    // Same rule as for the postal commune, with the region as the address value.
    return upsertAnio("ADM_REGIONP_CONTRIB", "ID_REGION", "ANIO", ID_REGION_POSTAL,
                      ID_CONTRIB > 0 && (ID_REGION > 0 || ID_REGION_POSTAL > 0), ANIO);
}

bool Contribuyente::GuardarRegimen(int16_t ANIO)
{
    return upsertAnio("ADM_REG_NCONTRIB", "ID_TIPOREGIM", "RN_ANIO", ID_TIPOREGIM, ID_CONTRIB > 0 && ID_TIPOREGIM > 0,
                      ANIO);
}

bool Contribuyente::GuardarTipoContri(int16_t ANIO)
{
    return upsertAnio("ADM_TIPOCONTRIB_NCONTRIB", "ID_TIPOCONTRIB", "RN_ANIO", ID_TIPOCONTRIB,
                      ID_CONTRIB > 0 && ID_TIPOCONTRIB > 0, ANIO);
}

// Each save opens its own operation and they are independent: one that fails reports itself and
// the next ones still run. The caller gets no result.
void Contribuyente::GuardarRelacionesAnio(int16_t ANIO)
{
    GuardarActividadAnio(ANIO);
    GuardarComunaAnio(ANIO);
    GuardarComunaPostalAnio(ANIO);
    GuardarRegimen(ANIO);
    GuardarTipoContri(ANIO);
    // The regions are kept per year from 2019 on, the year from which TraerXAnio reads both of
    // them back.
    if (ANIO >= 2019) {
        GuardarRegionAnio(ANIO);
        GuardarRegionPostalAnio(ANIO);
    }
}

// Goes with GuardarRemplazar: neither the regime nor the type of ANIO is saved directly. From 2019
// the regime is instead spread over the other years by RegimenActividad, which leaves the program
// year's regime alone.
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
    // Declared outside the block so that the years outlive the connection they were read on.
    QList<int16_t> anios;
    {
        AdminOperation op;
        if (!op.open()) {
            op.fail();
            return;
        }
        // The years come from the whole table, not just from this taxpayer's rows. With 2018, 2019
        // and 2021 on file and gAnoPrograma 2021, the regime is saved for 2018 and 2019, and a
        // year in which this taxpayer had no row gets one.
        auto rs =
            op.db().openRecordset(QStringLiteral("SELECT DISTINCT RN_ANIO FROM ADM_REG_NCONTRIB WHERE RN_ANIO <> ?"),
                                  QVariantList{gAnoPrograma}, op.err);
        if (!op.err.ok()) {
            op.fail();
            return;
        }
        // Read every year first: the saves below write on connections of their own, which an open
        // read here would keep waiting.
        while (!rs.eof()) {
            int16_t anio = 0;
            if (!vt::admin::toInt16(rs.value(0), anio, op.err)) {
                op.fail();
                return;
            }
            anios << anio;
            rs.moveNext();
        }
        // A read that broke off would give an incomplete list of years; nothing has been written
        // yet, so leaving here changes no regime.
        if (!rs.lastError().ok()) {
            op.fail(rs.lastError().text);
            return;
        }
    }
    // Stops at the first year that fails, which spares the user the same message for each
    // remaining year; years already written stay. With ID_TIPOREGIM 0 GuardarRegimen does nothing
    // and gives True, so the loop runs through without effect.
    for (int16_t anio : anios)
        if (!GuardarRegimen(anio))
            return;
}

double Contribuyente::NumContriActivos()
{
    // A failed query also gives 0, so the result alone does not tell it from an empty register.
    QVariant count;
    if (!AdminOperation().scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE NC_ESTADO = 1"), {}, count))
        return 0;
    return static_cast<double>(count.toLongLong());
}

// Loads the row and then replaces the members that are kept per year with those of ANIO. Unlike
// Traer it does not look at edicion.
bool Contribuyente::TraerXAnio(int16_t ANIO)
{
    if (ID_CONTRIB < 1)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    {
        auto rs = op.db().openRecordset(QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                                        QVariantList{ID_CONTRIB}, op.err);
        if (!op.err.ok())
            return op.fail();
        // A missing row is no failure here, where Traer gives False: the members stay as they were
        // and the yearly reads are skipped.
        if (rs.eof())
            return true;
        // The activity and both communes are not taken from the row, because their yearly
        // relations below set them for any year.
        if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_CONTRIB")), ID_CONTRIB, op.err)
            || !vt::admin::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), ID_TIPOCONTRIB, op.err)
            || !vt::admin::toInt32(rs.value(QStringLiteral("ID_REGION")), ID_REGION, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("NC_ESTADO")), NC_ESTADO, op.err))
            return op.fail();
        vt::admin::readTaxpayerTexts(rs, *this);
        if (!vt::admin::nullableInt32(rs.value(QStringLiteral("ID_REGION_POSTAL")), ID_REGION_POSTAL, op.err))
            return op.fail();
    }
    const QString anioCol = QStringLiteral("ANIO");
    const QString ccKey = QStringLiteral("ID_ADMCC");
    // A year without an activity gives 0, but a row whose activity is Null stops the load with a
    // type mismatch. The commune reads below treat Null the same way.
    if (!relationValue(op.db(), QStringLiteral("ADM_ACTIVIDAD_CONTRIB"), QStringLiteral("ID_ADMAC"),
                       QStringLiteral("ID_ACTIV"), anioCol, ID_CONTRIB, ANIO, false, ID_ACTIV, op.err))
        return op.fail();
    // Where the regions come from depends on the year: for 2017 both stay as the row has them, for
    // 2018 the address region comes from its relation and the postal one from the row, from 2019
    // both come from the relations.
    if (ANIO >= 2018) {
        if (!regimenDelAnio(op.db(), ID_CONTRIB, ANIO, ID_TIPOREGIM, op.err)
            || !relationInt(op.db(), QStringLiteral("ADM_REGION_CONTRIB"), ccKey, QStringLiteral("ID_REGION"), anioCol,
                            ID_CONTRIB, ANIO, true, ID_REGION, op.err))
            return op.fail();
    }
    if (!relationInt(op.db(), QStringLiteral("ADM_COMUNA_CONTRIB"), ccKey, QStringLiteral("ID_COMUNA"), anioCol,
                     ID_CONTRIB, ANIO, false, ID_COMUNA, op.err)
        || !relationInt(op.db(), QStringLiteral("ADM_COMUNAP_CONTRIB"), ccKey, QStringLiteral("ID_COMUNA"), anioCol,
                        ID_CONTRIB, ANIO, false, ID_COMUNA_POSTAL, op.err))
        return op.fail();
    // Reads the address region again from the same table, this time refusing a Null, which the
    // read above took as 0.
    if (ANIO >= 2019) {
        if (!relationInt(op.db(), QStringLiteral("ADM_REGION_CONTRIB"), ccKey, QStringLiteral("ID_REGION"), anioCol,
                         ID_CONTRIB, ANIO, false, ID_REGION, op.err)
            || !relationInt(op.db(), QStringLiteral("ADM_REGIONP_CONTRIB"), ccKey, QStringLiteral("ID_REGION"), anioCol,
                            ID_CONTRIB, ANIO, false, ID_REGION_POSTAL, op.err))
            return op.fail();
    }
    // The type is looked up under the program year, as in Traer, and not under ANIO; before 2021
    // the row's type stands.
    if (gAnoPrograma >= 2021 && !tipoDelAnio(op.db(), ID_CONTRIB, gAnoPrograma, ID_TIPOCONTRIB, op.err))
        return op.fail();
    return true;
}

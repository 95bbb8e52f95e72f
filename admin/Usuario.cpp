// A user of the office (one ADM_USUARIO row): load, checks, save, delete, product and taxpayer grants,
// counts, and the login with the two session logs it writes.

#include "admin/Usuario.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "admin/PasswordHash.h"
#include "platform/db/Transaction.h"

#include <vector>

using vt::admin::AdminOperation;

// Loads, checks, saves and deletes users, grants them products and taxpayers, and logs them in. In
// the methods that answer a bool, False stands for a refusal as well as for a database error. The
// three logins meet in openSession: Login picks a row by password and loginById by key, and the
// row travels there in this struct, so a login changes the object's user fields only after its
// commit. strSql holds the last statement built and is shared by the methods, so one object serves
// one call at a time.
struct Usuario::ChosenUser {
    int32_t id = 0;
    // Goes only into the ADM_USUARIO_SESION row; the product session insert leaves it out, and a
    // login does not copy it to ADM_ID_USUARIO.
    int32_t admId = 0;
    int16_t tipo = 0;
    QString rut, nombre, paterno, materno;
    // The clear password to store as a hash once the session is open (empty: nothing to do).
    QString rehashFor;
    // The USR_CLAVE text as read: Login checks the password against it, and openSession uses it as
    // the condition of the password upgrade.
    QString storedClave;
};

namespace {

// Shared by Login and chooseById. readChosenRow looks the columns up by these names, so a column
// read there has to be listed here too.
const QString kUserColumns =
    QStringLiteral("ID_USUARIO, ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, USR_MATERNO, USR_CLAVE");

} // namespace

// ---- load ---------------------------------------------------------------------------------

bool Usuario::Traer()
{
    // Id_Usuario is the input and must be set before the call; below 1 it stands for no row, and
    // no connection is opened.
    if (Id_Usuario < 1)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    strSql = QStringLiteral("SELECT * FROM ADM_USUARIO WHERE ID_USUARIO = ?");
    auto rs = op.db().openRecordset(strSql, {Id_Usuario}, op.err);
    if (!op.err.ok())
        return op.fail();
    // An id without a row is an ordinary False, not reported through op.fail() as the query error
    // above is.
    if (rs.eof())
        return false;

    // The fields are replaced as they are read, so a value that does not convert ends the load
    // with the earlier ones already changed. Use the object only after True.
    if (!op.read(rs, "ID_USUARIO", Id_Usuario) || !op.read(rs, "ID_TIPOUSR", ID_TIPOUSR)
        || !op.read(rs, "ADM_ID_USUARIO", ADM_ID_USUARIO))
        return false;
    USR_RUT = vt::admin::textOf(rs, "USR_RUT");
    USR_NOMBRE = vt::admin::textOf(rs, "USR_NOMBRE");
    USR_PATERNO = vt::admin::textOf(rs, "USR_PATERNO");
    USR_MATERNO = vt::admin::textOf(rs, "USR_MATERNO");
    USR_LOGIN = vt::admin::textOf(rs, "USR_LOGIN");
    // This is the stored text, normally a hash, not what the user types; Guardar recognises a hash
    // and writes it back unchanged.
    USR_CLAVE = vt::admin::textOf(rs, "USR_CLAVE");
    USR_CORREO = vt::admin::textOf(rs, "USR_CORREO");
    if (!op.read(rs, "USR_FECHA_CREACION", USR_FECHA_CREACION) || !op.read(rs, "USR_ESTADO", USR_ESTADO))
        return false;
    USR_PREGUNTA = vt::admin::textOf(rs, "USR_PREGUNTA");
    USR_RESPUESTA = vt::admin::textOf(rs, "USR_RESPUESTA");
    // Null stays Null, a value that converts becomes a date-time, and anything else is kept raw.
    // An odd date here therefore does not fail the load, as one in USR_FECHA_CREACION does.
    const QVariant modif = rs.value(QStringLiteral("USR_FECHA_ULT_MODIF"));
    if (modif.isNull())
        USR_FECHA_ULT_MODIF = QVariant();
    else if (const auto vModif = vt::admin::toDateTime(modif))
        USR_FECHA_ULT_MODIF = *vModif;
    else
        USR_FECHA_ULT_MODIF = modif;
    return true;
}

bool TipoUsuario::Traer()
{
    if (ID_TIPOUSR < 1)
        return false;
    AdminOperation op;
    vt::db::Recordset rs;
    if (!op.openFirstRow(QStringLiteral("SELECT ID_TIPOUSR, TU_DESCRIPCION FROM ADM_TIPO_USUARIO WHERE ID_TIPOUSR = ?"),
                         {ID_TIPOUSR}, rs))
        return false;
    // The description is assigned after this check, so a failed conversion leaves it as it was.
    if (!op.read(rs, "ID_TIPOUSR", ID_TIPOUSR))
        return false;
    TU_DESCRIPCION = vt::admin::textOf(rs, "TU_DESCRIPCION");
    return true;
}

// ---- checks -------------------------------------------------------------------------------

bool Usuario::existsWith(const char* column, const QString& value, int32_t idUsuario)
{
    // A blank value counts as not in use, without a query, so users lacking a RUT or login are not
    // taken for duplicates of each other.
    if (value.trimmed().isEmpty())
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    QVariantList params{value};
    // A placeholder can stand only for a value, so the column name is joined into the text; it
    // must be a fixed name from the code, as in the two callers below.
    strSql =
        QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ") + QLatin1String(column) + QStringLiteral(" = ?");
    // When a user is edited, its own row must not count as a duplicate, and the reserved user is
    // left out too. With idUsuario 0, for a new user, the whole table is searched, so a login held
    // by user 90 is reported as taken.
    if (idUsuario > 0) {
        strSql += QStringLiteral(" AND ID_USUARIO <> ? AND ID_USUARIO <> ?");
        params << idUsuario << ReservedId;
    }
    strSql += QStringLiteral(" LIMIT 1");
    auto rs = op.db().openRecordset(strSql, params, op.err);
    if (!op.err.ok())
        return op.fail();
    return !rs.eof();
}

// False covers a blank RUT and a failed query as well as a RUT not in use.
bool Usuario::Existe(const QString& RUT, int32_t idUsuario) { return existsWith("USR_RUT", RUT, idUsuario); }

// Inactive users count too, since the query does not look at USR_ESTADO.
bool Usuario::ExisteLogin(const QString& Login, int32_t idUsuario) { return existsWith("USR_LOGIN", Login, idUsuario); }

// Tells whether an active administrator remains apart from idUsuario. If 7 and 90 are the only
// ones, ExisteOtroAdmin(7) is False, because the reserved user does not count.
bool Usuario::ExisteOtroAdmin(int32_t idUsuario)
{
    if (idUsuario < 1)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    strSql = QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_USUARIO <> ? AND ID_USUARIO <> ? "
                            "AND ID_TIPOUSR = ? AND USR_ESTADO = 1 LIMIT 1");
    auto rs = op.db().openRecordset(strSql, {idUsuario, ReservedId, AdministratorType}, op.err);
    if (!op.err.ok())
        return op.fail();
    return !rs.eof();
}

// ---- save and delete ----------------------------------------------------------------------

bool Usuario::Guardar()
{
    // The password is stored as a salted hash; a value already hashed is kept as it is.
    QString clave = USR_CLAVE;
    // Traer puts the stored hash in USR_CLAVE, so a load followed by a save arrives here with a
    // hash. Hashing it again would make the user's password stop matching.
    if (!clave.isEmpty() && !vt::admin::isPasswordHash(clave)) {
        clave = vt::admin::hashPassword(clave);
        // An empty hash means that hashing failed; the save stops before a connection is opened
        // rather than store the clear text.
        if (clave.isEmpty())
            return vt::admin::failAdminOperation(QStringLiteral("No se pudo proteger la clave del usuario."));
    }
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // The key decides: below 1 a new row is inserted, otherwise the row of that key is updated.
    if (Id_Usuario < 1) {
        strSql = QStringLiteral(
            "INSERT INTO ADM_USUARIO (ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, USR_MATERNO, "
            "USR_LOGIN, USR_CLAVE, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO, USR_PREGUNTA, USR_RESPUESTA, "
            "USR_FECHA_ULT_MODIF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        if (!op.db().execute(strSql,
                             {ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, USR_MATERNO, USR_LOGIN,
                              clave, USR_CORREO, vt::admin::dateForStore(USR_FECHA_CREACION), USR_ESTADO, USR_PREGUNTA,
                              USR_RESPUESTA, USR_FECHA_ULT_MODIF},
                             op.err))
            return op.fail();
        // The key of this very insert, read on the same connection.
        Id_Usuario = static_cast<int32_t>(op.db().lastInsertId());
    } else {
        // USR_RUT, ADM_ID_USUARIO and USR_FECHA_CREACION are not updated, and the reload below
        // puts their stored values back in the fields. The listed columns are all taken from the
        // object, so load the row before changing some of them: an empty USR_CLAVE is written as
        // empty.
        strSql = QStringLiteral(
            "UPDATE ADM_USUARIO SET USR_NOMBRE = ?, ID_TIPOUSR = ?, USR_PATERNO = ?, USR_MATERNO = ?, USR_LOGIN = ?, "
            "USR_CLAVE = ?, USR_CORREO = ?, USR_ESTADO = ?, USR_PREGUNTA = ?, USR_RESPUESTA = ?, "
            "USR_FECHA_ULT_MODIF = ? WHERE ID_USUARIO = ?");
        if (!op.db().execute(strSql,
                             {USR_NOMBRE, ID_TIPOUSR, USR_PATERNO, USR_MATERNO, USR_LOGIN, clave, USR_CORREO,
                              USR_ESTADO, USR_PREGUNTA, USR_RESPUESTA, USR_FECHA_ULT_MODIF, Id_Usuario},
                             op.err))
            return op.fail();
    }
    // Traer opens an operation of its own, so this one is closed first.
    op.close();
    // Reads the row back so the fields show what was stored, USR_CLAVE now being the hash. Its
    // result is not used, because the save itself has already succeeded.
    if (Id_Usuario > 0)
        Traer();
    return true;
}

bool Usuario::Eliminar(int32_t idUsuario)
{
    if (idUsuario < 1 || idUsuario == ReservedId)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // All or nothing: a user is never left half deleted.
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok())
        return op.fail();
    // ADM_USUARIO comes last, so the rows that refer to the user go before the user does; a
    // further table keyed by ID_USUARIO belongs ahead of it.
    for (const char* table : {"ADM_USUARIO_SESION", "ADM_USUARIO_PROD_SESION", "ADM_PROD_POR_USUARIO",
                              "ADM_USUARIO_NCONTRIB", "ADM_USUARIO"}) {
        strSql = QStringLiteral("DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ID_USUARIO = ?");
        // Returning here leaves tx uncommitted, which takes back the deletes already made by this
        // loop.
        if (!op.db().execute(strSql, {idUsuario}, op.err))
            return op.fail();
    }
    if (!tx.commit(op.err))
        return op.fail();
    return true;
}

// ---- grants -------------------------------------------------------------------------------

namespace {

// Inserts a grant unless the pair is already there, in which case the answer is also False. extra
// is empty or holds exactly one value, the ADM_ID_USUARIO of the row, because the statement has
// room for just one more placeholder.
bool addPair(Usuario& self, const char* table, const char* column, int32_t idUsuario, int32_t other,
             const QVariantList& extra = {})
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    self.strSql = QStringLiteral("SELECT ID_USUARIO FROM ") + QLatin1String(table)
                  + QStringLiteral(" WHERE ID_USUARIO = ? AND ") + QLatin1String(column)
                  + QStringLiteral(" = ? LIMIT 1");
    {
        // The inner block ends the recordset before the insert runs on the same connection.
        auto rs = op.db().openRecordset(self.strSql, {idUsuario, other}, op.err);
        if (!op.err.ok())
            return op.fail();
        if (!rs.eof())
            return false;
    }
    QVariantList params{idUsuario, other};
    params << extra;
    // ADDContrib(7, 40, 3) gives the columns ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO with the
    // values 7, 40, 3; ADDProd passes no extra and gets the form with two columns.
    self.strSql =
        QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" (ID_USUARIO, ") + QLatin1String(column)
        + (extra.isEmpty() ? QStringLiteral(") VALUES (?, ?)") : QStringLiteral(", ADM_ID_USUARIO) VALUES (?, ?, ?)"));
    if (!op.db().execute(self.strSql, params, op.err))
        return op.fail();
    return true;
}

// Removing a pair that is not there still gives True: only a failed statement counts as an error.
bool deletePair(Usuario& self, const char* table, const char* column, int32_t idUsuario, int32_t other)
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    self.strSql = QStringLiteral("DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ID_USUARIO = ? AND ")
                  + QLatin1String(column) + QStringLiteral(" = ?");
    if (!op.db().execute(self.strSql, {idUsuario, other}, op.err))
        return op.fail();
    return true;
}

// True means refuse: guarded(90, 5) and guarded(7, 0) are True, while guarded(7, 5) is False and
// lets the call go on.
bool guarded(int32_t idUsuario, int32_t other)
{
    return idUsuario < 1 || idUsuario == Usuario::ReservedId || other < 1;
}

} // namespace

bool Usuario::ADDProd(int32_t idUsuario, int32_t ID_PROD)
{
    if (guarded(idUsuario, ID_PROD))
        return false;
    return addPair(*this, "ADM_PROD_POR_USUARIO", "ID_PROD", idUsuario, ID_PROD);
}

bool Usuario::DELProd(int32_t idUsuario, int32_t ID_PROD)
{
    if (guarded(idUsuario, ID_PROD))
        return false;
    return deletePair(*this, "ADM_PROD_POR_USUARIO", "ID_PROD", idUsuario, ID_PROD);
}

// admIdUsuario is stored as given; guarded checks only the user and the taxpayer.
bool Usuario::ADDContrib(int32_t idUsuario, int32_t ID_CONTRIB, int32_t admIdUsuario)
{
    if (guarded(idUsuario, ID_CONTRIB))
        return false;
    return addPair(*this, "ADM_USUARIO_NCONTRIB", "ID_CONTRIB", idUsuario, ID_CONTRIB, {admIdUsuario});
}

bool Usuario::DELContrib(int32_t idUsuario, int32_t ID_CONTRIB)
{
    if (guarded(idUsuario, ID_CONTRIB))
        return false;
    return deletePair(*this, "ADM_USUARIO_NCONTRIB", "ID_CONTRIB", idUsuario, ID_CONTRIB);
}

// ---- counts -------------------------------------------------------------------------------

int32_t Usuario::count(const QString& sql, const QVariantList& params)
{
    AdminOperation op;
    if (!op.open()) {
        op.fail();
        return 0;
    }
    strSql = sql;
    const QVariant v = op.db().scalar(sql, params, op.err);
    if (!op.err.ok()) {
        op.fail();
        return 0;
    }
    return vt::admin::toInt32(v).value_or(0);
}

// Counts active and inactive users alike.
int32_t Usuario::TotalUsr()
{
    return count(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO WHERE ID_USUARIO <> ?"), {ReservedId});
}

int32_t Usuario::TotalUsrADMActivos()
{
    return count(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO WHERE USR_ESTADO = 1 AND ID_TIPOUSR = ? "
                                "AND ID_USUARIO <> ?"),
                 {AdministratorType, ReservedId});
}

// The query has no order, so the id is meaningful only when TotalUsr() is 1; with several users it
// is whichever row the database gives first.
int32_t Usuario::IdUnicoUsuario()
{
    return count(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_USUARIO <> ? LIMIT 1"), {ReservedId});
}

int32_t Usuario::TotalUsrActivos(int32_t ID_PROD, int32_t& idUsuario)
{
    // Cleared first, so the caller does not keep an old id after an early return.
    idUsuario = 0;
    if (ID_PROD < 1)
        return 0;
    AdminOperation op;
    if (!op.open()) {
        op.fail();
        return 0;
    }
    strSql = QStringLiteral("SELECT p.ID_USUARIO FROM ADM_PROD_POR_USUARIO AS p INNER JOIN ADM_USUARIO AS u "
                            "ON p.ID_USUARIO = u.ID_USUARIO WHERE p.ID_PROD = ? AND u.USR_ESTADO = 1 "
                            "AND u.ID_USUARIO <> ?");
    auto rs = op.db().openRecordset(strSql, {ID_PROD, ReservedId}, op.err);
    int32_t total = 0;
    int32_t only = 0;
    // The rows are walked instead of using COUNT(*) because the id of a single one is wanted too.
    // The error is taken after each move, so a failure midway gives 0 and not a partial count.
    while (op.err.ok() && !rs.eof()) {
        ++total;
        only = vt::admin::toInt32(rs.value(0)).value_or(0);
        rs.moveNext();
        op.err = rs.lastError();
    }
    if (!op.err.ok()) {
        op.fail();
        return 0;
    }
    // One row, for user 7, gives 1 and idUsuario 7; rows for 7 and 12 give 2 and idUsuario stays
    // 0.
    if (total == 1)
        idUsuario = only;
    return total;
}

// ---- login and sessions -------------------------------------------------------------------

namespace {

// Converts the three numbers before setting a field, so on False chosen is untouched and error
// describes the first value that failed, in the order id, type, ADM_ID_USUARIO.
bool readChosenRow(const vt::db::Recordset& rs, Usuario::ChosenUser& chosen, QString& error)
{
    const QVariant id = rs.value(QStringLiteral("ID_USUARIO"));
    const QVariant tipo = rs.value(QStringLiteral("ID_TIPOUSR"));
    const QVariant adm = rs.value(QStringLiteral("ADM_ID_USUARIO"));
    const auto vId = vt::admin::toInt32(id);
    const auto vTipo = vt::admin::toInt16(tipo);
    // ADM_ID_USUARIO only travels into the session row; Null there stays 0.
    const auto vAdm = vt::admin::toInt32(NuloAValor(adm, 2));
    if (!vId || !vTipo || !vAdm) {
        error = vt::admin::conversionErrorText(!vId ? id : !vTipo ? tipo : adm);
        return false;
    }
    chosen.id = *vId;
    chosen.tipo = *vTipo;
    chosen.admId = *vAdm;
    chosen.rut = vt::admin::textOf(rs, "USR_RUT");
    chosen.nombre = vt::admin::textOf(rs, "USR_NOMBRE");
    chosen.paterno = vt::admin::textOf(rs, "USR_PATERNO");
    chosen.materno = vt::admin::textOf(rs, "USR_MATERNO");
    chosen.storedClave = vt::admin::textOf(rs, "USR_CLAVE");
    return true;
}

} // namespace

// Several active users may share a login name: the first one by ID_USUARIO whose password matches
// is taken.
bool Usuario::Login(const QString& login, const QString& clave, int32_t ID_PROD)
{
    const QString name = login.trimmed();
    const QString password = clave.trimmed();
    if (name.isEmpty() || password.isEmpty())
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // The login name compares without letter case (the database's text equality); the password
    // is checked here, exactly, against the stored hash (or a clear value left by the console).
    strSql = QStringLiteral("SELECT ") + kUserColumns
             + QStringLiteral(" FROM ADM_USUARIO WHERE USR_LOGIN = ? AND USR_ESTADO = 1 ORDER BY ID_USUARIO");
    // The candidate rows are read first, so no read lock is held while hashes are verified.
    std::vector<std::pair<ChosenUser, QString>> candidates; // a row and its conversion error
    {
        auto rs = op.db().openRecordset(strSql, {name}, op.err);
        while (op.err.ok() && !rs.eof()) {
            ChosenUser row;
            QString error;
            readChosenRow(rs, row, error);
            // readChosenRow returns before USR_CLAVE when a number does not convert; reading it
            // here lets such a row still be matched by password.
            row.storedClave = vt::admin::textOf(rs, "USR_CLAVE");
            candidates.emplace_back(std::move(row), error);
            rs.moveNext();
            op.err = rs.lastError();
        }
        if (!op.err.ok())
            return op.fail();
    }
    ChosenUser chosen;
    bool found = false;
    for (auto& [row, error] : candidates) {
        if (vt::admin::passwordMatches(password, row.storedClave)) {
            // A conversion error counts only if the password belongs to that row; a bad row of
            // another user with the same name does not stop this login.
            if (!error.isEmpty())
                return op.fail(error);
            chosen = std::move(row);
            found = true;
            break;
        }
    }
    // The reserved user is turned away even with the right password. Nothing has been written up
    // to here.
    if (!found || chosen.id == ReservedId || ID_PROD < 0)
        return false;
    // The stored value was clear text and has just matched, so the password is handed to
    // openSession to be replaced by its hash.
    if (!vt::admin::isPasswordHash(chosen.storedClave))
        chosen.rehashFor = password;
    return openSession(op, ID_PROD, chosen);
}

// False is an error left in op.err; True with found False means that no active user has the id;
// True with found True means that chosen is filled.
bool Usuario::chooseById(AdminOperation& op, int32_t idUsuario, ChosenUser& chosen, bool& found)
{
    found = false;
    strSql = QStringLiteral("SELECT ") + kUserColumns
             + QStringLiteral(" FROM ADM_USUARIO WHERE ID_USUARIO = ? AND USR_ESTADO = 1");
    auto rs = op.db().openRecordset(strSql, {idUsuario}, op.err);
    if (!op.err.ok())
        return false;
    if (rs.eof())
        return true;
    QString error;
    if (!readChosenRow(rs, chosen, error)) {
        // Puts the conversion text in op.err, so the caller reports it through the same op.fail()
        // as a database error.
        op.err.set(vt::db::jet::Reserved, error);
        return false;
    }
    found = true;
    return true;
}

// No password is asked, so the caller must already have established who the user is. Product 0
// makes it a user session.
bool Usuario::LoginExterno(int32_t idUsuario)
{
    if (idUsuario < 1 || idUsuario == ReservedId)
        return false;
    return loginById(idUsuario, 0);
}

bool Usuario::LoginUsuarioUnico(int32_t ID_PROD)
{
    if (Id_Usuario < 1 || Id_Usuario == ReservedId || ID_PROD < 0)
        return false;
    return loginById(Id_Usuario, ID_PROD);
}

// rehashFor stays empty, as no password was typed; a clear USR_CLAVE therefore remains until the
// user comes in through Login.
bool Usuario::loginById(int32_t idUsuario, int32_t ID_PROD)
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    ChosenUser chosen;
    bool found = false;
    if (!chooseById(op, idUsuario, chosen, found))
        return op.fail();
    if (!found)
        return false;
    return openSession(op, ID_PROD, chosen);
}

// Last step of the logins: checks the product grant, writes the session row and any new hash, then
// fills the object. A failure before the commit leaves the object's user fields as they were.
bool Usuario::openSession(AdminOperation& op, int32_t ID_PROD, const ChosenUser& chosen)
{
    // A user session needs no grant. The recordset lives only in this block, so it is gone before
    // the transaction begins.
    if (ID_PROD > 0) {
        strSql =
            QStringLiteral("SELECT ID_USUARIO FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ? AND ID_PROD = ? LIMIT 1");
        auto rs = op.db().openRecordset(strSql, {chosen.id, ID_PROD}, op.err);
        if (!op.err.ok())
            return op.fail();
        if (rs.eof())
            return false;
    }
    QString newHash;
    // Hashing comes before the transaction, so a failure has nothing to undo and no transaction is
    // held open meanwhile.
    if (!chosen.rehashFor.isEmpty()) {
        newHash = vt::admin::hashPassword(chosen.rehashFor);
        if (newHash.isEmpty())
            return op.fail(QStringLiteral("No se pudo proteger la clave del usuario."));
    }
    // The session row, its key and the password upgrade stand or fall together.
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok())
        return op.fail();
    const QDateTime now = QDateTime::currentDateTime();
    if (ID_PROD > 0) {
        strSql = QStringLiteral("INSERT INTO ADM_USUARIO_PROD_SESION (ID_USUARIO, ID_PROD, SEP_FECHA_HORA_INI, "
                                "SEP_FECHA_HORA_TER) VALUES (?, ?, ?, NULL)");
        if (!op.db().execute(strSql, {chosen.id, ID_PROD, now}, op.err))
            return op.fail();
    } else {
        strSql = QStringLiteral("INSERT INTO ADM_USUARIO_SESION (ID_USUARIO, ADM_ID_USUARIO, SES_FINICIO) "
                                "VALUES (?, ?, ?)");
        if (!op.db().execute(strSql, {chosen.id, chosen.admId, now}, op.err))
            return op.fail();
    }
    // Read straight after the insert, while the last key of this connection is still that of the
    // session row; Logout needs it to find the row.
    const qlonglong sessionId = op.db().lastInsertId();
    if (!newHash.isEmpty()) {
        // Only the row still holding the clear value we matched: a concurrent change wins.
        strSql = QStringLiteral("UPDATE ADM_USUARIO SET USR_CLAVE = ? WHERE ID_USUARIO = ? AND USR_CLAVE = ?");
        // If the password changed meanwhile, no row matches and the login still succeeds, with the
        // newer value left in place.
        if (!op.db().execute(strSql, {newHash, chosen.id, chosen.storedClave}, op.err))
            return op.fail();
    }
    if (!tx.commit(op.err))
        return op.fail();
    // Only these fields are set; USR_LOGIN, USR_CLAVE and the others keep what they held, so call
    // Traer for the full row.
    Id_Usuario = chosen.id;
    ID_TIPOUSR = chosen.tipo;
    USR_RUT = chosen.rut;
    USR_NOMBRE = chosen.nombre;
    USR_PATERNO = chosen.paterno;
    USR_MATERNO = chosen.materno;
    Id_Sesion_Asignado = static_cast<int32_t>(sessionId);
    return true;
}

// Stamps the end time of a session. ID_PROD must be of the kind used at login, because each log
// has its own keys: session 15 with product 3 and session 15 with product 0 are different rows.
bool Usuario::Logout(int32_t Id_Sesion, int32_t ID_PROD, vt::db::Database* lent)
{
    if (Id_Sesion < 1 || ID_PROD < 0)
        return false;
    AdminOperation op(lent);
    if (!op.open())
        return op.fail();
    // Only zero or not zero matters here; the product is not compared with the one in the row.
    if (ID_PROD != 0)
        strSql = QStringLiteral("UPDATE ADM_USUARIO_PROD_SESION SET SEP_FECHA_HORA_TER = ? WHERE ID_SESIONPROD = ?");
    else
        strSql = QStringLiteral("UPDATE ADM_USUARIO_SESION SET SES_FTERMINO = ? WHERE ID_SESION = ?");
    if (!op.db().execute(strSql, {QDateTime::currentDateTime(), Id_Sesion}, op.err))
        return op.fail();
    return true;
}

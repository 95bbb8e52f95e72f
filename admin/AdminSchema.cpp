// The layout of the administration database and the building of a new one.

#include "admin/AdminSchema.h"
#include "platform/fs/Files.h"

#include "admin/internal/AdminTables.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"

#include <QDate>
#include <QFile>

#include <utility>
#include <vector>

namespace vt::admin {

namespace {

// Names, texts of 50 characters unless a wider value is stored (addresses, mail, the password
// hash, descriptions).
const std::vector<std::pair<QString, QString>>& layout()
{
    // Built once, on the first call, and kept for the life of the program, so the reference
    // returned stays valid for every caller. The order of the entries is the order of creation.
    // Each name must equal the one inside its CREATE TABLE text, since adminTableStatement finds
    // the statement by that name and nothing compares the two. Among the statements written out
    // here, only ADM_TIPO_USUARIO, ADM_REGION, ADM_TIPO_CONTRIB and ADM_TIPO_CONTRIB2021 declare a
    // primary key; their ids are plain LONG values that the inserting code must supply.
    static const std::vector<std::pair<QString, QString>> tables = {
        // Users and sessions.
        {QStringLiteral("ADM_USUARIO"),
         QStringLiteral("CREATE TABLE ADM_USUARIO (ID_USUARIO COUNTER, ID_TIPOUSR LONG, ADM_ID_USUARIO LONG, "
                        "USR_RUT TEXT(12), USR_NOMBRE TEXT(50), USR_PATERNO TEXT(50), USR_MATERNO TEXT(50), "
                        "USR_LOGIN TEXT(50), USR_CLAVE TEXT(255), USR_CORREO TEXT(100), USR_FECHA_CREACION DATETIME, "
                        "USR_ESTADO LONG, USR_PREGUNTA TEXT(100), USR_RESPUESTA TEXT(100), "
                        "USR_FECHA_ULT_MODIF DATETIME)")},
        {QStringLiteral("ADM_TIPO_USUARIO"),
         QStringLiteral("CREATE TABLE ADM_TIPO_USUARIO (ID_TIPOUSR LONG, TU_DESCRIPCION TEXT(50), "
                        "CONSTRAINT PK_ADM_TIPO_USUARIO PRIMARY KEY (ID_TIPOUSR))")},
        {QStringLiteral("ADM_USUARIO_SESION"),
         QStringLiteral("CREATE TABLE ADM_USUARIO_SESION (ID_SESION COUNTER, ID_USUARIO LONG, ADM_ID_USUARIO LONG, "
                        "SES_FINICIO DATETIME, SES_FTERMINO DATETIME)")},
        {QStringLiteral("ADM_USUARIO_PROD_SESION"),
         QStringLiteral("CREATE TABLE ADM_USUARIO_PROD_SESION (ID_SESIONPROD COUNTER, ID_USUARIO LONG, ID_PROD LONG, "
                        "SEP_FECHA_HORA_INI DATETIME, SEP_FECHA_HORA_TER DATETIME)")},
        {QStringLiteral("ADM_PROD_POR_USUARIO"),
         QStringLiteral("CREATE TABLE ADM_PROD_POR_USUARIO (ID_USUARIO LONG, ID_PROD LONG)")},
        {QStringLiteral("ADM_USUARIO_NCONTRIB"),
         QStringLiteral("CREATE TABLE ADM_USUARIO_NCONTRIB (ID_USUARIO LONG, ID_CONTRIB LONG, ADM_ID_USUARIO LONG)")},
        // Products.
        {QStringLiteral("ADM_PRODUCTO"),
         QStringLiteral("CREATE TABLE ADM_PRODUCTO (ID_PROD COUNTER, PROD_CODIGO LONG, PROD_DESCRIPCION TEXT(100), "
                        "PROD_ESTADO LONG, PROD_ANIO LONG)")},
        {QStringLiteral("ADM_PROD_POR_NCONTRIB"),
         QStringLiteral("CREATE TABLE ADM_PROD_POR_NCONTRIB (ID_CONTRIB LONG, ID_PROD LONG, PPNC_ANIO LONG)")},
        // Constants and settings.
        {QStringLiteral("ADM_CONSTANTE"),
         QStringLiteral("CREATE TABLE ADM_CONSTANTE (ID_CONST COUNTER, CONST_NOMBRE TEXT(50), CONST_VALOR TEXT(255), "
                        "CONST_TIPO TEXT(20))")},
        {QStringLiteral("ADM_CONSTANTE_CONTRIB_PROD"),
         QStringLiteral("CREATE TABLE ADM_CONSTANTE_CONTRIB_PROD (ID_CONST_CP COUNTER, ID_CONTRIB LONG, ID_PROD LONG, "
                        "CONST_CP_NOMBRE TEXT(50), CONST_CP_VALOR TEXT(255), CONST_CP_TIPO TEXT(20))")},
        // Tax parameters.
        {QStringLiteral("ADM_PARAMETRO"),
         QStringLiteral("CREATE TABLE ADM_PARAMETRO (ID_PAR COUNTER, ID_TPA LONG, PAR_ANIO LONG, PAR_MES LONG, "
                        "PAR_VALOR DOUBLE, PAR_REAL LONG)")},
        {QStringLiteral("ADM_TIPO_PARAMETRO"),
         QStringLiteral("CREATE TABLE ADM_TIPO_PARAMETRO (ID_TPA COUNTER, TPA_DESCRIPCION TEXT(50))")},
        // Taxpayers, their yearly relations and their catalogues.
        {QStringLiteral("ADM_NCONTRIB"),
         QStringLiteral("CREATE TABLE ADM_NCONTRIB (ID_CONTRIB COUNTER, ID_TIPOCONTRIB LONG, ID_ACTIV LONG, "
                        "ID_COMUNA LONG, ID_REGION LONG, NC_ESTADO LONG, NC_RUT TEXT(12), NC_NOMCORTO TEXT(50), "
                        "NC_NOMBRE TEXT(100), NC_PATERNO TEXT(50), NC_MATERNO TEXT(50), NC_CALLE TEXT(100), "
                        "NC_VILLA TEXT(50), NC_NRO TEXT(20), NC_DEPTO TEXT(20), NC_CODAREA TEXT(10), "
                        "NC_FONO TEXT(20), NC_CELULAR TEXT(20), NC_CODAREAFAX CHAR(10), NC_FAX TEXT(20), "
                        "NC_GIRO TEXT(100), NC_CIUDAD TEXT(50), NC_NOMFANTA TEXT(100), NC_RUTCONT TEXT(12), "
                        "NC_NOMCONT TEXT(50), NC_PATCONT TEXT(50), NC_MATCONT TEXT(50), NC_CORREO TEXT(100), "
                        "NC_DIR_POSTAL TEXT(100), ID_REGION_POSTAL LONG, ID_COMUNA_POSTAL LONG)")},
        {QStringLiteral("ADM_NCONTRIB_SESION"),
         QStringLiteral("CREATE TABLE ADM_NCONTRIB_SESION (ID_SESION_UCP COUNTER, ID_PROD LONG, ID_USUARIO LONG, "
                        "ID_CONTRIB LONG, UCP_ESTADO LONG, UCP_INICIO DATETIME, UCP_TERMINO DATETIME)")},
        {QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO"),
         QStringLiteral("CREATE TABLE ADM_NCONTRIB_SESION_HISTORICO (ID_SESION_UCP LONG, ID_PROD LONG, "
                        "ID_USUARIO LONG, ID_CONTRIB LONG, UCP_ESTADO LONG, UCP_INICIO DATETIME, "
                        "UCP_TERMINO DATETIME)")},
        {QStringLiteral("ADM_ACTIVIDAD"),
         QStringLiteral("CREATE TABLE ADM_ACTIVIDAD (ID_ACTIV COUNTER, ACT_CODIGO TEXT(10), ACT_ANIO LONG, "
                        "ACT_DESCRIPCION TEXT(255), ACT_ESTADO LONG)")},
        {QStringLiteral("ADM_COMUNA"),
         QStringLiteral("CREATE TABLE ADM_COMUNA (ID_COMUNA COUNTER, ID_REGION LONG, COM_CODIGO TEXT(10), "
                        "COM_NOMBRE TEXT(100), COM_ANIO LONG, COM_ESTADO LONG)")},
        {QStringLiteral("ADM_REGION"),
         QStringLiteral("CREATE TABLE ADM_REGION (ID_REGION LONG, REG_NOMBRE TEXT(100), REG_ESTADO LONG, "
                        "REG_ORDEN LONG, CONSTRAINT PK_ADM_REGION PRIMARY KEY (ID_REGION))")},
        {QStringLiteral("ADM_REGION2019"),
         QStringLiteral("CREATE TABLE ADM_REGION2019 (ID_REGION COUNTER, REG_NOMBRE TEXT(100), REG_ESTADO LONG, "
                        "REG_ORDEN LONG, ANIO LONG)")},
        {QStringLiteral("ADM_TIPO_CONTRIB"),
         QStringLiteral("CREATE TABLE ADM_TIPO_CONTRIB (ID_TIPOCONTRIB LONG, TC_DESCRIPCION TEXT(100), "
                        "TC_ESTADO LONG, TC_PERSONA TEXT(10), "
                        "CONSTRAINT PK_ADM_TIPO_CONTRIB PRIMARY KEY (ID_TIPOCONTRIB))")},
        {QStringLiteral("ADM_TIPO_CONTRIB2021"),
         QStringLiteral("CREATE TABLE ADM_TIPO_CONTRIB2021 (ID_TIPOCONTRIB LONG, TC_DESCRIPCION TEXT(100), "
                        "TC_ESTADO LONG, TC_PERSONA TEXT(10), "
                        "CONSTRAINT PK_ADM_TIPO_CONTRIB2021 PRIMARY KEY (ID_TIPOCONTRIB))")},
        {QStringLiteral("ADM_REG_NCONTRIB"),
         QStringLiteral("CREATE TABLE ADM_REG_NCONTRIB (ID_ADMREGNCONTRIB COUNTER, ID_TIPOREGIM LONG, "
                        "ID_CONTRIB LONG, RN_ANIO LONG)")},
        {QStringLiteral("ADM_TIPOCONTRIB_NCONTRIB"),
         QStringLiteral("CREATE TABLE ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIBNCONTRIB COUNTER, "
                        "ID_TIPOCONTRIB LONG, ID_CONTRIB LONG, RN_ANIO LONG)")},
        {QStringLiteral("ADM_REGION_CONTRIB"),
         QStringLiteral("CREATE TABLE ADM_REGION_CONTRIB (ID_ADMCC COUNTER, ID_CONTRIB LONG, ID_REGION LONG, "
                        "ANIO LONG)")},
        {QStringLiteral("ADM_REGIONP_CONTRIB"),
         QStringLiteral("CREATE TABLE ADM_REGIONP_CONTRIB (ID_ADMCC COUNTER, ID_CONTRIB LONG, ID_REGION LONG, "
                        "ANIO LONG)")},
        {QStringLiteral("ADM_REP_LEGAL"),
         QStringLiteral("CREATE TABLE ADM_REP_LEGAL (ID_REP COUNTER, REP_RUT TEXT(12), REP_NOMBRE TEXT(50), "
                        "REP_PATERNO TEXT(50), REP_MATERNO TEXT(50), REP_ESTADO LONG)")},
        {QStringLiteral("ADM_REP_CONTRIB"),
         QStringLiteral("CREATE TABLE ADM_REP_CONTRIB (ID_REP LONG, ID_CONTRIB LONG)")},
        {QStringLiteral("ADM_REP_CONTRIB_LEGAL"),
         QStringLiteral("CREATE TABLE ADM_REP_CONTRIB_LEGAL (ID_REP LONG, ID_CONTRIB LONG)")},
        // Tables of later releases, created by the upkeep at start when absent.
        {QString::fromUtf8(TaxpayerCommuneTable), QString::fromUtf8(CreateTaxpayerCommuneTableSql)},
        {QString::fromUtf8(TaxpayerPostalCommuneTable), QString::fromUtf8(CreateTaxpayerPostalCommuneTableSql)},
        {QString::fromUtf8(TaxpayerActivityTable), QString::fromUtf8(CreateTaxpayerActivityTableSql)},
        {QString::fromUtf8(MailConfigTable), QString::fromUtf8(CreateMailConfigTableSql)},
        {QString::fromUtf8(YearCloseControlTable), QString::fromUtf8(CreateYearCloseControlTableSql)},
    };
    return tables;
}

// Runs one statement and keeps only whether it worked: the error record is local and dropped. That
// is enough here, because any failure makes createAdminDatabase abandon the whole file. Statements
// with their values written in the text leave params empty.
bool run(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    db::Error err;
    return database.execute(sql, params, err);
}

// Inserts the starting rows. It needs the tables to exist already and relies on the caller's
// transaction, as it commits nothing itself. Every step is guarded by ok, so after the first
// failed insert the remaining ones are skipped and the result is false, which keeps the caller
// from committing.
bool seedCatalogues(db::Database& database)
{
    bool ok = true;
    // Parameter types (the tax parameters and the seeding look them up by id and description).
    const char* types[] = {"UF", "UTM", "IPC", "FACTOR", "VARIPC", "FACTORFUT"};
    // ID_TPA is a counter, yet the id is given explicitly so that it follows from the place in the
    // array: UF gets 1, UTM 2, and so on to FACTORFUT with 6. Inserting a name in the middle would
    // renumber those after it. The bound 6 is written by hand and must match the array's length.
    for (int i = 0; i < 6; ++i)
        ok = ok
             && run(database, QStringLiteral("INSERT INTO ADM_TIPO_PARAMETRO (ID_TPA, TPA_DESCRIPCION) VALUES (?, ?)"),
                    {i + 1, QString::fromLatin1(types[i])});
    // User types: the maintenance selects administrators by type 2; imported users are type 1.
    ok = ok
         && run(database,
                QStringLiteral("INSERT INTO ADM_TIPO_USUARIO (ID_TIPOUSR, TU_DESCRIPCION) VALUES (1, 'USUARIO')"));
    // ID_TIPOUSR is the primary key and no counter, so both user types name their id; a second row
    // with the same id would be refused and fail the build.
    ok =
        ok
        && run(database,
               QStringLiteral("INSERT INTO ADM_TIPO_USUARIO (ID_TIPOUSR, TU_DESCRIPCION) VALUES (2, 'ADMINISTRADOR')"));
    // The products of the release year; this program is code 2.
    const std::pair<int, const char*> products[] = {
        {1, "BV Impuestos Finales / Formulario 22"}, {2, "Vantorel"}, {4, "BV Certificados"}, {5, "Régimen A y D"}};
    // Only PROD_CODIGO is supplied here; ID_PROD is left to the counter, so the two numbers must
    // not be interchanged. With a counter that starts at 1 and steps by 1, code 4 is the third row
    // and gets ID_PROD 3. The names go through fromUtf8 because one of them has an accented
    // letter.
    for (const auto& [code, name] : products)
        ok = ok
             && run(database,
                    QStringLiteral("INSERT INTO ADM_PRODUCTO (PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
                                   "VALUES (?, ?, 1, 2021)"),
                    {code, QString::fromUtf8(name)});
    // Global constants by place: 1 the products' year, 3 the month of the last archiving of the
    // in-use marks (0: never), 5 read as a number and 6 written by the tax-parameter control.
    // The seeding at start brings the named ones up to date.
    const std::pair<const char*, QString> constants[] = {
        {"ANIO_PRODUCTO", QStringLiteral("2021")}, {"ANIO_TRIBUTARIO", QStringLiteral("2009")},
        {"MES_HISTORICO", QStringLiteral("0")},    {"MES_ACTUAL", QString::number(QDate::currentDate().month())},
        {"UTA", vt::locale::CStr(451.824)},        {"VALOR_OTROS", QStringLiteral("0")}};
    // Runs parallel to constants: entry i gives the CONST_TIPO of constant i, so a change to one
    // array needs the same change in the other. The type is stored because CONST_VALOR is a text
    // column, whatever the constant holds.
    const char* constantTypes[] = {"INTEGER", "INTEGER", "INTEGER", "INTEGER", "DOUBLE", "DOUBLE"};
    // The explicit ID_CONST fixes each constant's place: i = 4 stores UTA as number 5 with type
    // DOUBLE. Reordering the array would therefore change what a reader by number finds.
    // MES_ACTUAL, number 4, takes the month in which the file is built, so two new files may
    // differ there.
    for (int i = 0; i < 6; ++i)
        ok = ok
             && run(database,
                    QStringLiteral("INSERT INTO ADM_CONSTANTE (ID_CONST, CONST_NOMBRE, CONST_VALOR, CONST_TIPO) "
                                   "VALUES (?, ?, ?, ?)"),
                    {i + 1, QString::fromLatin1(constants[i].first), constants[i].second,
                     QString::fromLatin1(constantTypes[i])});
    // The rows the seeding corrects at start.
    ok = ok
         && run(database, QStringLiteral("INSERT INTO ADM_REGION (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN) "
                                         "VALUES (8, '7 Maule', 1, 8)"));
    // Like the region above, this table leaves the build with this single row, its id given by
    // hand because the key is no counter.
    ok = ok
         && run(database,
                QStringLiteral("INSERT INTO ADM_TIPO_CONTRIB (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, TC_PERSONA) "
                               "VALUES (6, 'Emp. Ind. Responsabilidad ltda. (EIRL)', 1, 'J')"));
    return ok;
}

} // namespace

// A list kept by hand beside the last five entries of layout(). Both use the same name constants,
// so each name returned here has a statement in adminTableStatement; a table added to one place
// must be added to the other.
QStringList laterReleaseTables()
{
    return {QString::fromUtf8(TaxpayerCommuneTable), QString::fromUtf8(TaxpayerPostalCommuneTable),
            QString::fromUtf8(TaxpayerActivityTable), QString::fromUtf8(MailConfigTable),
            QString::fromUtf8(YearCloseControlTable)};
}

// Searches the layout from the start and returns the first match. The comparison is
// case-sensitive, although Jet itself ignores case in table names: "ADM_REGION" finds its
// statement, "adm_region" gives the empty text.
QString adminTableStatement(const QString& table)
{
    for (const auto& [name, sql] : layout())
        if (name == table)
            return sql;
    return QString();
}

// Derived from layout() on each call, so a table added there appears here without further change,
// the later-release tables included.
QStringList adminTables()
{
    QStringList names;
    for (const auto& entry : layout())
        names << entry.first;
    return names;
}

// Creates the file, opens it, then makes the tables, the extra mail column and the catalogue rows
// in one transaction. The caller learns only true or false; the error's details stay in err and
// are lost on return.
bool createAdminDatabase(const QString& path)
{
    db::Error err;
    // Returns before the removal at the end, so when the file could not be created, whatever is at
    // path is left alone.
    if (!db::Database::createFile(path, err))
        return false;
    db::Database database;
    bool ok = database.open(path, err);
    // The block bounds the life of tx, which works on database: it is gone before the connection
    // is closed below, whether or not the commit was reached.
    if (ok) {
        db::Transaction tx(database, err);
        // A constructor returns no result, so a transaction that could not begin shows only in
        // err. In that case the loop stops at its first pass and no table is created outside a
        // transaction.
        ok = err.ok();
        for (const auto& entry : layout()) {
            if (!ok)
                break;
            ok = database.execute(entry.second, err);
        }
        // A new installation's mail configuration already has its later column.
        ok = ok && run(database, QString::fromUtf8(AddRutEmpToMailConfigSql));
        // Comes after the loop because the inserts need their tables, and inside the transaction
        // so that tables and rows are committed together.
        ok = ok && seedCatalogues(database);
        // Reached only when every earlier step worked. A refused commit also clears ok, so the
        // file is then removed like any other partial build.
        ok = ok && tx.commit(err);
    }
    // Must come before the removal: a file still held open by this connection may refuse deletion.
    database.close();
    // A half-built file would otherwise stay at path, look like an existing database and break the
    // rule that path must be free for the next attempt. This also covers a file that was created
    // but could not be opened.
    if (!ok)
        vt::fs::removeFile(path);
    return ok;
}

} // namespace vt::admin

// The import assistant's databases, built by code: the template and registry database (TolmarVIRUD21.MDB),
// the engine's definitions (TolmarGPLTP21.MDB: error texts and book definitions), the wizard's conversion
// tables (TolmarPAWZ21.MDB), the taxpayer's hand-over database (IMPNOL21.MDB, copied from NEW) and the
// empty canonical database (CanClean_97.mdb).

#include "import_assistant/Stores.h"

#include "import_assistant/BookDefinitions.h"
#include "import_assistant/EngineRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace vt::ia {

namespace {

using Fill = std::function<bool(vt::db::Database&, vt::db::Error&)>;

// The statements run in the order given and the first failure ends the list, with err holding that
// statement's error. It opens no transaction of its own: its callers here run inside the one build
// opens, so a list that stops halfway never reaches the commit. An empty list succeeds.
bool run(vt::db::Database& db, const QStringList& statements, vt::db::Error& err)
{
    for (const QString& sql : statements)
        if (!db.execute(sql, err))
            return false;
    return true;
}

void removeDatabaseFile(const QString& path)
{
    // The empty suffix stands for the database file itself, the other for the rollback journal
    // SQLite keeps beside it; a journal left behind could be taken for that of a later database at
    // the same path.
    for (const char* extra : {"", "-journal"})
        vt::fs::removeFile(path + QLatin1String(extra));
}

// A new file filled in one transaction; removed again when anything fails.
bool build(const QString& path, const Fill& fill, QString& message)
{
    vt::db::Error err;
    // A failure here returns before the removal further down, so a file this call did not create
    // is not deleted.
    if (!vt::db::Database::createFile(path, err)) {
        message = err.text;
        return false;
    }
    bool ok = false;
    {
        // The inner block closes the database before the file is removed: Windows does not delete
        // a file that is held open. tx is declared after db and so is destroyed first, while its
        // database still exists.
        vt::db::Database db;
        if (db.open(path, err)) {
            vt::db::Transaction tx(db, err);
            // Each step runs only if the one before it succeeded: err.ok() tells whether the
            // transaction began, and the commit is reached only after fill answered true.
            // Whichever step fails leaves its text in err, which becomes the message.
            ok = err.ok() && fill(db, err) && tx.commit(err);
        }
    }
    if (!ok) {
        message = err.text;
        removeDatabaseFile(path);
    }
    return ok;
}

QStringList templateTables()
{
    QString plts = QStringLiteral("CREATE TABLE tblPlts (lId COUNTER, cNombre TEXT(32), cDesc TEXT(120), lIdDoc LONG, "
                                  "cTipoArch TEXT(4), cSepCampo TEXT(1), cCodigoChar TEXT(3), cSepDec TEXT(1), "
                                  "bHeader YESNO, cDelimTexto TEXT(1), nSaltar LONG, bContinuos YESNO, bFiltro YESNO, "
                                  "bMultiReg YESNO, cPathWork TEXT(255), dFechaCreacion DATETIME");
    // One single-character column per filter code, named by filterColumn; code that reads or
    // writes these columns must take the names from there too.
    for (int code = 0; code < kFilterCodes; ++code)
        plts += QStringLiteral(", ") + filterColumn(code) + QStringLiteral(" TEXT(1)");
    plts += QLatin1Char(')');
    // run executes these in order, so each table stands before its index. The unique index refuses
    // a second template with the same cNombre. No foreign keys are declared: deleting a template
    // row does not by itself remove rows that refer to it in the other tables.
    return {plts,
            QStringLiteral("CREATE UNIQUE INDEX cNombre ON tblPlts (cNombre)"),
            QStringLiteral("CREATE TABLE tblPltRegS (lId COUNTER, lIdPlt LONG, lIdReg LONG)"),
            QStringLiteral("CREATE INDEX lIdPlt ON tblPltRegS (lIdPlt)"),
            QStringLiteral("CREATE TABLE tblPltCamps (lId COUNTER, lIdPltReg LONG, lIdCampo LONG, lCmpOrd LONG, "
                           "lCmpPos LONG, lCmpLen LONG)"),
            QStringLiteral("CREATE INDEX lIdPltReg ON tblPltCamps (lIdPltReg)"),
            QStringLiteral("CREATE TABLE tblPltRel (lId LONG, cRut TEXT(9), cConvenio TEXT(1), cPath TEXT(255), "
                           "dFecha DATETIME)"),
            QStringLiteral("CREATE TABLE tblArch (cRut TEXT(9), cConvenio TEXT(1), lIdPlt LONG, IdProceso SHORT, "
                           "cNombre TEXT(255), cPath TEXT(255), cCanonica TEXT(255), nEstado SHORT, "
                           "dFechaProceso DATETIME, nMesProceso SHORT, nAnoProceso SHORT, dFechaInyec DATETIME)"),
            QStringLiteral("CREATE INDEX cCanonica ON tblArch (cCanonica)")};
}

// Runs as build's fill, so the tables and all their rows are committed together. The lId columns
// are plain LONG, not COUNTER, because the ids are computed here and refreshDefinitions must be
// able to compute them again.
bool fillDefinitions(vt::db::Database& db, vt::db::Error& err)
{
    if (!run(db,
             {QStringLiteral("CREATE TABLE tblError (nCodError LONG, cDesc TEXT(255))"),
              QStringLiteral("CREATE TABLE tblDoc (lId LONG, cNombre TEXT(60), cCarpeta TEXT(60), nOrden SHORT)"),
              QStringLiteral("CREATE TABLE tblDocReg (lId LONG, lIdDoc LONG, cNombre TEXT(60))"),
              QStringLiteral("CREATE TABLE tblDocCampo (lId LONG, lIdReg LONG, nOrden SHORT, cNombre TEXT(40), "
                             "cNomDisplay TEXT(60), cNomUser TEXT(60), cObliga TEXT(1), cTipo TEXT(1))")},
             err))
        return false;
    for (const TextoError& e : textosError())
        if (!db.execute(QStringLiteral("INSERT INTO tblError (nCodError, cDesc) VALUES (?, ?)"),
                        {e.codigo, QString::fromUtf8(e.texto)}, err))
            return false;
    // Counts the books from 1 in the order of bookDefinitions(). refreshDefinitions does not touch
    // nOrden, so a change in that order reaches new files only.
    int orden = 0;
    for (const BookDefinition& b : bookDefinitions()) {
        ++orden;
        // One record type per book, identified by the book's code.
        if (!db.execute(QStringLiteral("INSERT INTO tblDoc (lId, cNombre, cCarpeta, nOrden) VALUES (?, ?, ?, ?)"),
                        {b.lId, b.cNombre, b.cCarpeta, orden}, err)
            || !db.execute(QStringLiteral("INSERT INTO tblDocReg (lId, lIdDoc, cNombre) VALUES (?, ?, ?)"),
                           {b.lId, b.lId, QStringLiteral("Registro ") + b.cCarpeta}, err))
            return false;
        // Restarts for each book and forms the field's id: field 12 of a book with lId 3 gets 3 *
        // 1000 + 12 = 3012. Ids stay apart only while a book has fewer than 1000 fields; field
        // 1001 of book 3 would get 4001, the id of field 1 of book 4.
        int n = 0;
        for (const BookField& f : b.campos) {
            ++n;
            if (!db.execute(QStringLiteral("INSERT INTO tblDocCampo (lId, lIdReg, nOrden, cNombre, cNomDisplay, "
                                           "cNomUser, cObliga, cTipo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            {b.lId * 1000 + n, b.lId, n, f.cNombre, f.cNomDisplay, f.cNomUser, f.cObliga, f.cTipo},
                            err))
                return false;
        }
    }
    return true;
}

// An installation laid out by an earlier release: the error texts it lacks are added and the
// mandatory marks and kinds of the book fields set as this release defines them, in one
// transaction.
bool refreshDefinitions(const QString& path, QString& message)
{
    vt::db::Error err;
    vt::db::Database db;
    if (!db.open(path, err)) {
        message = err.text;
        return false;
    }
    vt::db::Transaction tx(db, err);
    // Once ok is false the remaining statements are skipped, so err keeps the first failure for
    // the message.
    bool ok = err.ok();
    // The code is bound twice, once to insert and once to look for it. A code already in the table
    // keeps its stored text, even where this release words it differently.
    for (const TextoError& e : textosError())
        ok = ok
             && db.execute(QStringLiteral("INSERT INTO tblError (nCodError, cDesc) SELECT ?, ? WHERE NOT EXISTS "
                                          "(SELECT 1 FROM tblError WHERE nCodError = ?)"),
                           {e.codigo, QString::fromUtf8(e.texto), e.codigo}, err);
    // The id is rebuilt from the field's position, as fillDefinitions does, and the name must
    // match as well. A field moved to another position therefore matches no old row, which is no
    // error, and its stored marks stay. The last condition leaves rows that already agree
    // unwritten.
    for (const BookDefinition& b : bookDefinitions()) {
        int n = 0;
        for (const BookField& f : b.campos) {
            ++n;
            ok = ok
                 && db.execute(QStringLiteral("UPDATE tblDocCampo SET cObliga = ?, cTipo = ? WHERE lId = ? AND "
                                              "cNombre = ? AND (cObliga <> ? OR cTipo <> ?)"),
                               {f.cObliga, f.cTipo, b.lId * 1000 + n, f.cNombre, f.cObliga, f.cTipo}, err);
        }
    }
    ok = ok && tx.commit(err);
    if (!ok)
        message = err.text;
    return ok;
}

} // namespace

// Zero-padded to three digits: code 7 gives cFiltro007 and code 65 gives cFiltro065.
QString filterColumn(int code) { return QStringLiteral("cFiltro%1").arg(code, 3, 10, QLatin1Char('0')); }

bool createTemplatesDatabase(const QString& path, QString& err)
{
    return build(
        path, [](vt::db::Database& db, vt::db::Error& e) { return run(db, templateTables(), e); }, err);
}

bool createDefinitionsDatabase(const QString& path, QString& err) { return build(path, fillDefinitions, err); }

bool createParametersDatabase(const QString& path, QString& err)
{
    QStringList tables;
    // The five tables share one layout and are created without rows. Their names are put into the
    // text because SQL takes no bound parameter for a table name.
    for (const char* t : {"TBLAFPS", "TBLISAPRES", "TBLMOV", "TBLSEXO", "TBLTRAMOS"})
        tables << QStringLiteral("CREATE TABLE %1 (CodExt TEXT(20), Codigo TEXT(20))").arg(QLatin1String(t));
    tables << QStringLiteral("CREATE TABLE TBLCOTLEY19404 (ndTasa DOUBLE)");
    return build(
        path, [&](vt::db::Database& db, vt::db::Error& e) { return run(db, tables, e); }, err);
}

bool createHandOverDatabase(const QString& path, QString& err)
{
    return build(
        path,
        [](vt::db::Database& db, vt::db::Error& e) {
            return run(db,
                       {QStringLiteral("CREATE TABLE DESCFILE (cPltName TEXT(255), cFileName TEXT(255), nState SHORT, "
                                       "nVisited SHORT, nCertType SHORT, nOrigen SHORT, nDest SHORT, "
                                       "cTimeStamp TEXT(20), nDelType SHORT, nAno SHORT)"),
                        QStringLiteral("CREATE INDEX cPltName ON DESCFILE (cPltName)")},
                       e);
        },
        err);
}

// The fill does nothing and succeeds, so build commits an empty transaction and leaves a database
// without tables.
bool createCleanCanonicalDatabase(const QString& path, QString& err)
{
    // The engine creates the record and error tables of each process.
    return build(
        path, [](vt::db::Database&, vt::db::Error&) { return true; }, err);
}

bool buildMissingFile(const QString& root, const QString& relative,
                      const std::function<bool(const QString& path, QString& message)>& make, StoresReport& report)
{
    const QString full = root + QLatin1Char('/') + relative;
    // An empty answer is taken to mean the folder must be made first; the file is then built at
    // full as written. Otherwise the resolved path is used.
    const QString target = vt::fs::resolveForWrite(full);
    if (target.isEmpty() && !vt::fs::ensureFolder(QFileInfo(full).absolutePath())) {
        report.ok = false;
        report.error = QStringLiteral("No se pudo crear la carpeta de ") + full;
        return false;
    }
    QString message;
    // make receives the temporary path, not the final one, and is the only one to write message.
    if (!vt::fs::buildWhole(target.isEmpty() ? full : target,
                            [&](const QString& temporal) { return make(temporal, message); })) {
        report.ok = false;
        report.error = QStringLiteral("No se pudo crear ") + full + QStringLiteral(": ") + message;
        return false;
    }
    // Reached only when the file is complete, so created never lists a failed one; it records the
    // path relative to root.
    report.created << relative;
    return true;
}

StoresReport layOutImportStores(const QString& rootIn)
{
    StoresReport report;
    const QString root = QDir::cleanPath(rootIn);
    struct Store {
        const char* relative;
        // A plain function pointer, since the loop below compares it with
        // createDefinitionsDatabase, which a std::function would not allow.
        bool (*make)(const QString&, QString&);
    };
    const Store stores[] = {
        {"PAR/TolmarVIRUD21.MDB", createTemplatesDatabase}, {"PAR/TolmarGPLTP21.MDB", createDefinitionsDatabase},
        {"PAR/TolmarPAWZ21.MDB", createParametersDatabase}, {"PAR/CanClean_97.mdb", createCleanCanonicalDatabase},
        {"NEW/IMPNOL21.MDB", createHandOverDatabase},
    };
    // The first failure ends the run and the later stores are not attempted. Running it again
    // resumes the work, because files already present are not rebuilt.
    for (const Store& s : stores) {
        const QString relative = QString::fromLatin1(s.relative);
        const QString full = root + QLatin1Char('/') + relative;
        if (const QString existente = vt::fs::findFile(full); !existente.isEmpty()) {
            QString message;
            // Of the stores already there only the definitions are updated; the others hold data
            // of the installation and are left as found.
            if (s.make == createDefinitionsDatabase && !refreshDefinitions(existente, message)) {
                report.ok = false;
                report.error = QStringLiteral("No se pudo actualizar ") + full + QStringLiteral(": ") + message;
                return report;
            }
            continue;
        }
        if (!buildMissingFile(root, relative, s.make, report))
            return report;
    }
    return report;
}

} // namespace vt::ia

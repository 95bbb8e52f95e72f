// The one table from SQLite failures to the Jet error numbers callers test.

#include "platform/db/HeldFile.h"
#include "platform/db/internal/DbInternal.h"
#include "platform/fs/SharedFolder.h"

#include <sqlite3.h>

namespace vt::db::detail {

namespace {

// Turns a SQLite failure into a Jet number and a Spanish text and stores both in the caller's
// Error. A failed SQLite call comes in at setSqliteError, which first asks the file layer whether
// writes are being refused, then settles which result code to believe and passes it with the
// message to jetErrorFor. The number goes on through setError to jetErrorText, which words it and
// appends the detail. A failure that means another program holds the file is also noted for the
// watches of HeldFile. Where the Jet number is already known, setError is enough.
struct MessageRule {
    // Written in lower case, because jetErrorFor lowers the message before it searches. The first
    // rule that matches wins, so the order counts: "error in index ix after drop column: no such
    // column: c" also holds "no such column" and would become TooFewParameters if that rule stood
    // first.
    const char* fragment; // in SQLite's message
    int number;
};

// SQLITE_ERROR carries the kind of failure only in its message.
const MessageRule messageRules[] = {
    {"after drop column", jet::FieldInIndex}, // an index still names the column
    {"no such table", jet::TableNotFound},
    {"no such view", jet::TableNotFound},
    {"no such column", jet::TooFewParameters}, // Jet takes an unknown name for a parameter
    {"no such index", jet::ItemNotFound},
    {"has no column named", jet::ItemNotFound},
    {"view ", jet::QueryExists}, // "view X already exists" (checked below)
    {"already exists", jet::TableExists},
    {"duplicate column name", jet::FieldExists},
    {"no such function", jet::UndefinedFunction}, // undefined function in expression
    {"cannot drop", jet::FieldInIndex},           // field part of an index / the key
    {"syntax error", jet::InvalidSyntax},
    {"incomplete input", jet::InvalidSyntax},
    {"unrecognized token", jet::InvalidSyntax},
    {"wrong number of arguments", jet::InvalidSyntax},
};

} // namespace

int jetErrorFor(int extendedCode, const QString& message, ErrorContext ctx)
{
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xFF is 19, SQLITE_CONSTRAINT. A plain primary code passes through unchanged.
    const int primary = extendedCode & 0xFF;
    switch (primary) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return 0;
    case SQLITE_BUSY: return ctx == ErrorContext::Open ? jet::FileInUse : jet::LockedForUpdate;
    case SQLITE_LOCKED: return ctx == ErrorContext::Open ? jet::FileInUse : jet::LockedByOther;
    case SQLITE_READONLY: return jet::ReadOnly;
    case SQLITE_CORRUPT: return jet::Corrupt;
    case SQLITE_NOTADB: return jet::Unformatted;
    case SQLITE_CANTOPEN: return jet::FileNotFound;
    case SQLITE_CONSTRAINT:
        switch (extendedCode) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID: return jet::DuplicateKey;
        case SQLITE_CONSTRAINT_NOTNULL: return jet::NullNotAllowed;
        // CHECK and foreign key failures end here, and so does a bare SQLITE_CONSTRAINT that came
        // without its extended code.
        default: return jet::ValidationRule;
        }
    case SQLITE_RANGE: return jet::TooFewParameters;
    case SQLITE_ERROR: {
        const QString m = message.toLower();
        // Tested before the table because "index ix already exists" also matches the "already
        // exists" rule, which would report TableExists.
        if (m.contains(u"index") && m.contains(u"already exists"))
            return jet::IndexExists;
        for (const MessageRule& r : messageRules) {
            if (!m.contains(QLatin1String(r.fragment)))
                continue;
            // The word alone proves nothing, so a message that merely mentions a view passes on to
            // the later rules.
            if (r.number == jet::QueryExists && !m.contains(u"already exists"))
                continue;
            return r.number;
        }
        return jet::Reserved;
    }
    default: return jet::Reserved;
    }
}

QString jetErrorText(int number, const QString& detail)
{
    QString base;
    switch (number) {
    case jet::FileNotFound: base = QStringLiteral("No se encuentra el archivo"); break;
    case jet::InvalidPath: base = QStringLiteral("La ruta no es válida"); break;
    case jet::FileInUse: base = QStringLiteral("El archivo está en uso o bloqueado por otro usuario"); break;
    case jet::FileExists: base = QStringLiteral("La base de datos ya existe"); break;
    case jet::TableNotFound: base = QStringLiteral("No se encuentra la tabla o consulta"); break;
    case jet::TableExists: base = QStringLiteral("La tabla ya existe"); break;
    case jet::QueryExists: base = QStringLiteral("La consulta ya existe"); break;
    case jet::IndexExists: base = QStringLiteral("El índice ya existe"); break;
    case jet::FieldExists: base = QStringLiteral("El campo ya existe en la tabla"); break;
    case jet::ItemNotFound: base = QStringLiteral("Elemento no encontrado en esta colección"); break;
    case jet::DuplicateKey: base = QStringLiteral("Valor duplicado en un índice, clave principal o relación"); break;
    case jet::NoCurrentRecord: base = QStringLiteral("No hay registro activo"); break;
    case jet::UpdateWithoutEdit: base = QStringLiteral("Actualizar sin AddNew o Edit"); break;
    case jet::LockedForUpdate: base = QStringLiteral("No se pudo actualizar; bloqueado actualmente"); break;
    case jet::LockedByOther: base = QStringLiteral("No se pudo actualizar; bloqueado por otra sesión"); break;
    case jet::ReadOnly:
        base = QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura");
        break;
    case jet::Corrupt: base = QStringLiteral("La base de datos está dañada"); break;
    case jet::Unformatted: base = QStringLiteral("No se reconoce el formato de la base de datos"); break;
    case jet::TooFewParameters: base = QStringLiteral("Pocos parámetros o nombre de campo desconocido"); break;
    case jet::InvalidSyntax: base = QStringLiteral("Error de sintaxis en la instrucción"); break;
    case jet::NullNotAllowed: base = QStringLiteral("El campo no puede contener un valor Null"); break;
    case jet::TooManyTransactions:
        base = QStringLiteral("No se pudo iniciar la transacción; demasiadas transacciones anidadas");
        break;
    case jet::CommitWithoutBegin: base = QStringLiteral("Confirmar o deshacer sin una transacción iniciada"); break;
    case jet::NotOpen: base = QStringLiteral("El objeto no es válido o ya no está definido"); break;
    case jet::InvalidArgument: base = QStringLiteral("Argumento no válido"); break;
    case jet::UndefinedFunction: base = QStringLiteral("Función no definida en la expresión"); break;
    case jet::RecordDeleted: base = QStringLiteral("El registro está eliminado"); break;
    case jet::FieldInIndex:
        base = QStringLiteral("No se puede eliminar un campo que forma parte de un índice o de la clave");
        break;
    case jet::ValidationRule: base = QStringLiteral("Se infringió una regla de validación"); break;
    default: base = QStringLiteral("Error de la base de datos"); break;
    }
    // Number 3078 with the detail "no such table: x" gives "No se encuentra la tabla o consulta
    // (no such table: x)"; without a detail the text is the base and a full stop.
    if (detail.isEmpty())
        return base + u'.';
    return base + QStringLiteral(" (") + detail + u')';
}

void setError(Error& err, int number, const QString& detail) { err.set(number, jetErrorText(number, detail)); }

void setSqliteError(Error& err, sqlite3* db, int rc, ErrorContext ctx)
{
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const auto gated = [](int code) {
        // What the commit hook and the file layer's gate answer when the guarantee is lost.
        return code == SQLITE_CONSTRAINT_COMMITHOOK || (code & 0xFF) == SQLITE_IOERR
               || (code & 0xFF) == SQLITE_CANTOPEN;
    };
    // Both codes are tested because rc may be a primary code alone: 19 says no more than
    // "constraint", while the extended 531 names the commit hook.
    if (gated(rc) || gated(extended)) {
        if (fs::writesAreRefused()) {
            err.set(jet::ReadOnly, fs::writesRefused());
            return;
        }
        // A write that passed the gate before a pause fails after it: whether the guarantee still
        // holds is asked now, where the locks do not cross.
        if (!fs::saveVouched()) {
            err.set(jet::ReadOnly, fs::unvouchedSaveMessage());
            return;
        }
    }
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    // The connection's extended code counts only when it shares its primary code with rc. With rc
    // 19 and 2067 the result is 2067, so a duplicate key is told from a Null; with rc 5 and 2067
    // it stays 5, busy.
    const int code = ((ext & 0xFF) == (rc & 0xFF)) ? ext : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    setError(err, jetErrorFor(code, msg, ctx), msg);
    // Comes after setError because it tests the number just stored. The file name is read from the
    // connection, so a failure without one is not noted.
    if (db && heldByAnotherProgram(err))
        noteHeldFile(QString::fromUtf8(sqlite3_db_filename(db, "main")));
}

} // namespace vt::db::detail

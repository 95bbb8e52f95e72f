// A digest of a database's data, to tell later whether its tables still hold what they held.

#include "platform/db/TablesDigest.h"

#include "platform/db/Database.h"
#include "platform/db/internal/DbInternal.h"

#include <QCryptographicHash>
#include <QStringList>
#include <sqlite3.h>

namespace vt::db {

namespace {

QByteArray quoted(const QByteArray& name) { return '"' + QByteArray(name).replace('"', "\"\"") + '"'; }

// A value as its type and its bytes, its length first so that no two rows run together.
void appendValue(QByteArray& out, sqlite3_stmt* st, int c)
{
    const int type = sqlite3_column_type(st, c);
    out += char('0' + type);
    switch (type) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, c);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_FLOAT: {
        // Every bit of the real, as stored.
        const double v = sqlite3_column_double(st, c);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_NULL: break;
    default: {
        const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(st, c) : sqlite3_column_text(st, c);
        const int n = sqlite3_column_bytes(st, c);
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out.append(static_cast<const char*>(bytes), n);
    }
    }
}

QByteArray digestOf(Database& db, sqlite3* handle, const std::function<bool(const QString& table)>& counted, Error& err)
{
    QStringList tablas = db.tables(err);
    if (!err.ok())
        return {};
    tablas.sort(Qt::CaseInsensitive);
    // Each table read whole as it is stored, its values hashed as read: no text is made of them.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QByteArray fila;
    for (const QString& t : tablas) {
        if (!counted(t))
            continue;
        const QByteArray nombre = t.toUtf8();
        const QByteArray sql = "SELECT * FROM " + quoted(nombre);
        sqlite3_stmt* st = nullptr;
        ++detail::statementCount;
        int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            err.set(3078, QStringLiteral("No se pudo leer la tabla ") + t);
            return {};
        }
        const int columnas = sqlite3_column_count(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // The row's buffer kept from row to row: no allocation once it has grown.
            fila.resize(0);
            fila.append(nombre);
            for (int c = 0; c < columnas; ++c)
                appendValue(fila, st, c);
            fila += '\n';
            hash.addData(fila);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            detail::setSqliteError(err, handle, rc);
            return {};
        }
    }
    return hash.result().toHex();
}

} // namespace

QByteArray tablesDigest(Database& db, const std::function<bool(const QString& table)>& counted, Error& err)
{
    err.clear();
    auto* handle = static_cast<sqlite3*>(db.nativeHandle());
    if (!handle) {
        err.set(3024, QStringLiteral("La base de datos no está abierta."));
        return {};
    }
    // One read of the whole file: the tables as they stood together, and the file's locks and
    // checks paid once rather than at every table. A caller's transaction serves as it is.
    const bool ownRead = db.transactionDepth() == 0 && sqlite3_get_autocommit(handle);
    if (ownRead) {
        ++detail::statementCount;
        if (const int rc = sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            detail::setSqliteError(err, handle, rc);
            return {};
        }
    }
    const QByteArray digest = digestOf(db, handle, counted, err);
    if (ownRead) {
        // Nothing was written: the end of the read cannot lose anything.
        ++detail::statementCount;
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }
    return digest;
}

} // namespace vt::db

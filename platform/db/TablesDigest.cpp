// A digest of a database's data, to tell later whether its tables still hold what they held.

#include "platform/db/TablesDigest.h"

#include "platform/db/Database.h"
#include "platform/db/internal/DbInternal.h"

#include <QCryptographicHash>
#include <QStringList>
#include <sqlite3.h>

namespace vt::db {

namespace {

QByteArray quoted(const QByteArray& name, char quote)
{
    return quote + QByteArray(name).replace(quote, QByteArray(2, quote)) + quote;
}

// The columns of a table, from its statement prepared and never run.
bool columnsOf(sqlite3* db, const QByteArray& table, QList<QByteArray>& columns)
{
    const QByteArray sql = "SELECT * FROM " + quoted(table, '"');
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        columns << QByteArray(sqlite3_column_name(st, c));
    sqlite3_finalize(st);
    return true;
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
    QStringList tablas = db.tables(err);
    if (!err.ok())
        return {};
    tablas.sort(Qt::CaseInsensitive);
    // One statement for all the tables: each row as one text of its table's name and its values,
    // each value with its type (a real with every digit it has).
    QByteArray sql;
    for (const QString& t : tablas) {
        if (!counted(t))
            continue;
        const QByteArray nombre = t.toUtf8();
        QList<QByteArray> columnas;
        if (!columnsOf(handle, nombre, columnas)) {
            err.set(3078, QStringLiteral("No se pudo leer la tabla ") + t);
            return {};
        }
        QByteArray fila = quoted(nombre, '\'');
        for (const QByteArray& c : columnas) {
            const QByteArray col = quoted(c, '"');
            fila += " || char(31) || CASE typeof(" + col + ") WHEN 'real' THEN printf('r%.17g', " + col
                    + ") ELSE quote(" + col + ") END";
        }
        if (!sql.isEmpty())
            sql += " UNION ALL ";
        sql += "SELECT " + fila + " FROM " + quoted(nombre, '"');
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (sql.isEmpty())
        return hash.result().toHex();
    sqlite3_stmt* st = nullptr;
    ++detail::statementCount;
    int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW)
            break;
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)));
        hash.addData(QByteArrayView("\n", 1));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        detail::setSqliteError(err, handle, rc);
        return {};
    }
    return hash.result().toHex();
}

} // namespace vt::db

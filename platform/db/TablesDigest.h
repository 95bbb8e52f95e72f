#pragma once
// A digest of a database's data, to tell later whether its tables still hold what they held.

#include <QByteArray>
#include <QString>

#include <functional>

namespace vt::db {

class Database;
struct Error;

// The digest of every row of every table of `db` for which `counted` is true (each value's type
// and bytes, tables by name, rows as stored). Empty with err set when a table cannot be read.
QByteArray tablesDigest(Database& db, const std::function<bool(const QString& table)>& counted, Error& err);

} // namespace vt::db

#pragma once
// The layout of the administration database and the building of a new one.

#include <QString>
#include <QStringList>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::admin {

// Builds a new administration database file at path (which must not exist): every table, column
// and key of its layout, with the catalogue rows the program relies on (parameter types, the
// administrator user type, the products of the release year, the global constants, the region
// and taxpayer type that the seeding corrects). False when the file could not be built.
bool createAdminDatabase(const QString& path);

// The tables that later releases add at start (the per-year relations, the mail configuration
// and the year-close table). createAdminDatabase includes them; tests of the upkeep drop them.
QStringList laterReleaseTables();

// The Jet CREATE TABLE statement of one table of the layout (empty for an unknown name). The
// statements of the tables the upkeep creates are exactly those the upkeep runs.
QString adminTableStatement(const QString& table);

// Every table of the layout, in creation order.
QStringList adminTables();

} // namespace vt::admin

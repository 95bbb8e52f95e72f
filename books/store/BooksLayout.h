#pragma once
// The layouts of the books, definitions and books parameter databases as data, so that the
// templates and the test fixtures of older layouts are built from one description.

#include <QString>
#include <QStringList>
#include <vector>

namespace vt::books::layout {

enum class Since {
    Base,    // part of the oldest layout still upgraded
    Upgrade, // added by an upgrade step; missing in a database of an older layout
    Legacy,  // only in the older layout; an upgrade step drops it
};

struct Column {
    QString name;
    QString type; // Jet DDL type word
    Since since = Since::Base;
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = true;
    Since since = Since::Base;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    Since since = Since::Base;
};

const std::vector<Table>& booksTables();
const std::vector<Table>& definitionsTables();
const std::vector<Table>& booksParamTables();

// Which part of a layout to build: the current one, or the older one that the upgrades start
// from (no upgrade columns, tables or indexes; with the legacy columns).
enum class Generation { Current, Older };

// "CREATE TABLE ..." and "CREATE [UNIQUE] INDEX ..." statements of one table.
// The index of a book table on document type and trimmed number, which the duplicate look-ups of
// the loaders use.
Index numeroDocumento(const QString& tabla);
// The sales tables' look-ups compare the numeric number too; this index serves that half.
Index numeroDocumentoNumerico(const QString& tabla);
// The number indexes of one of FacturaCompras, VentasFacturaNac, VentasFacturaExp.
std::vector<Index> indicesNumeroDocumento(const QString& tabla);
QStringList createStatements(const Table& table, Generation generation);

} // namespace vt::books::layout

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::books::layout {

// Creates the file and lays out the tables of one generation in one transaction; the template
// functions of BooksTemplates.h build the current generation, tests also the older one.
bool createDatabaseFile(const QString& path, const std::vector<Table>& tables, Generation generation,
                        vt::db::Database& db, vt::db::Error& err);

// The definitions database with its fixed rows; in the older generation without the rows that
// the one-off updates add (codes 63 and 80, their marks) and without the dispatch-guide columns.
bool createDefinitionsDatabase(const QString& path, Generation generation);
bool createBooksDatabase(const QString& path, Generation generation);

// True when db holds every table and column of the oldest definitions layout still upgraded, and
// a definitions version the program reads back as itself (0 to 999, digits only); otherwise
// missing names the first table, column or row absent or unusable.
bool hasDefinitionsLayout(vt::db::Database& db, QString& missing);

// Lays out a new definitions database at target (which must not exist) from our own layout and
// copies into it, by column name, the rows of source, a file from outside: its tables, columns,
// constraints, defaults, views and triggers never become ours. A column or table an upgrade adds
// is laid out only when source has it, so the upgrade still finds its work. False, with missing
// naming what source lacks or which table's rows do not fit ours, when a table or column of the
// oldest layout is absent or a row is refused (a key given twice); target is then removed. Target
// gets a generation of its own (DefinitionsDb.h), not the one source carried.
bool copyDefinitionsInto(vt::db::Database& source, const QString& target, QString& missing);

} // namespace vt::books::layout

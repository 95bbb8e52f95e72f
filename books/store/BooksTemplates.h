#pragma once
// Templates of the taxpayer's databases, built by code: a new installation lays them out in
// NEW/ and PAR/, and tests create them wherever they need one.

#include <QString>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::books {

// The books database of a taxpayer and year (NEW/Nol.Mdb, copied to Nol<year>.mdb), in the
// current layout. False when the file exists already or cannot be written.
bool createBooksDatabase(const QString& path);

// The definitions database (NEW/DefL.mdb, copied to DefL<year>.mdb): every table, key and the
// fixed rows (head office, template activities and codes, print order, parameters).
bool createDefinitionsDatabase(const QString& path);

// The books parameter database (PAR/BVParamNOL_2012.mdb): withholding parameter tables with
// their types and rates, and the Form 50 lines.
bool createBooksParamDatabase(const QString& path);

// Lays the withholding types of books/store/data/withholding-types.csv into every version table
// (ParRetenciones_v31 to _v36) of an open parameter database: a missing type is added with the
// file's texts, line and rate of that version; a type there already gets the file's rate only
// where its own is 0 or Null, so a rate an office changed, and its texts, are kept. What the file
// leaves empty is laid out Null. False with err set when a write fails.
bool layOutWithholdingTypes(vt::db::Database& db, vt::db::Error& err);

// Adds to table Form50_v31 of an open parameter database every Form 50 line (1 to 42) it lacks,
// with its number and sub-section; caption, box codes, kind and rate are not known and stay Null.
// Lines already there are left as they are. False with err set when a write fails.
bool layOutForm50Lines(vt::db::Database& db, vt::db::Error& err);

} // namespace vt::books

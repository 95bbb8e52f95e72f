#pragma once
// Templates of the taxpayer's databases, built by code: a new installation lays them out in
// NEW/ and PAR/, and tests create them wherever they need one.

#include <QString>

namespace vt::books {

// The books database of a taxpayer and year (NEW/Nol.Mdb, copied to Nol<year>.mdb), in the
// current layout. False when the file exists already or cannot be written.
bool createBooksDatabase(const QString& path);

// The definitions database (NEW/DefL.mdb, copied to DefL<year>.mdb): every table, key and the
// fixed rows (head office, template activities and codes, print order, parameters).
bool createDefinitionsDatabase(const QString& path);

// The books parameter database (PAR/BVParamNOL_2012.mdb): withholding parameter tables.
bool createBooksParamDatabase(const QString& path);

} // namespace vt::books

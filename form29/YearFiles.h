#pragma once
// A taxpayer's yearly database found by its name when the folder may hold case twins: another file
// of the same name in other letter case (the sqlite3 shell run on the other spelling leaves an empty
// one, a copy from another machine may bring one). The twin that holds the data is opened, never an
// empty one over it, and the user is told.

#include <QString>

namespace vt::f29 {

// Whether file is a database with tables: an empty file, or a database without tables, holds no
// data (what an outside tool leaves behind, a build killed before its first table).
bool holdsTables(const QString& file);

// The existing file named nombre, found as vt::fs::findFile finds it; among case twins the first,
// in the spelling of nombre first, that is a database with tables. Empty when none exists. notice,
// when given, receives the message that tells the user of the twins (empty without twins).
QString existingYearFile(const QString& nombre, QString* notice = nullptr);

} // namespace vt::f29

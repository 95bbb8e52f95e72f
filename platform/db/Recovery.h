#pragma once
// Recovery of a damaged database file: what SQLite can still read of it is copied into a new file,
// which takes the damaged file's place once it checks sound; the damaged file stays beside it.

#include "platform/db/DbError.h"

#include <QString>

namespace vt::db {

// What a recovery brought back.
struct Recovery {
    int tables = 0;      // tables of the recovered file
    qint64 rows = 0;     // rows of those tables
    QString damagedCopy; // where the damaged file was kept
};

// True when the file opens and SQLite's integrity check answers "ok". A file that does not open
// as a database counts as damaged; err is set only when the file is missing.
bool isSound(const QString& path, Error& err);

// Rebuilds the file at `path` from what can still be read of it (the sqlite3 shell's ".recover",
// run as a process with no shell between), checks the result, renames the damaged file to
// "<name>.DANADA-<yyyyMMdd-HHmmss><ext>" beside it and puts the rebuilt one in its place. False with
// err set (3049) when nothing sound could be rebuilt; the damaged file is then left where it was.
// The file must not be open in this program.
bool recoverFile(const QString& path, Recovery& out, Error& err);

// Where a damaged file is set aside: "<name>.DANADA-<yyyyMMdd-HHmmss><ext>" beside it.
QString damagedName(const QString& path);

} // namespace vt::db

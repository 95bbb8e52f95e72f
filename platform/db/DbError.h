#pragma once
// Error reporting of the database layer.
//
// Every operation of vt::db reports through an Error: number 0 and an empty text on success,
// otherwise the number the Jet engine gave for the same failure (so callers that test numbers
// such as 3024, 3051 or 3078 keep working) and a Spanish text that ends with SQLite's own detail
// in parentheses. The mapping from SQLite failures to these numbers lives in one place
// (DbError.cpp, jetErrorFor); callers never look at SQLite codes.

#include <QString>

namespace vt::db {

// Jet error numbers produced by this layer.
namespace jet {
inline constexpr int Reserved = 3000;                // anything not listed below
inline constexpr int TooManyTransactions = 3003;     // more than MaxTransactionDepth nested begins
inline constexpr int InvalidArgument = 3001;         // invalid argument (empty alias, empty statement...)
inline constexpr int Unrecognized = InvalidArgument; // same number, earlier name
inline constexpr int FileNotFound = 3024;            // open of a missing file (Jet never creates on open)
inline constexpr int ReadOnly = 3027;                // write to a read-only file or a non-updatable recordset
inline constexpr int CommitWithoutBegin = 3034;      // commit/rollback with no transaction open
inline constexpr int InvalidPath = 3044;             // the folder of the file does not exist
inline constexpr int Corrupt = 3049;                 // damaged file (a repair may help)
inline constexpr int FileInUse = 3051;               // file locked by another user when opening / compacting
inline constexpr int TableExists = 3010;             // CREATE TABLE of an existing table
inline constexpr int NoCurrentRecord = 3021;         // field access / Edit / Delete with no current row
inline constexpr int DuplicateKey = 3022;            // unique index or primary key violated
inline constexpr int FileExists = 3204;              // create of a database file that already exists
inline constexpr int TooFewParameters = 3061;        // unknown column name in a statement, or a missing parameter value
inline constexpr int InvalidSyntax = 3075;           // the statement cannot be understood
inline constexpr int TableNotFound = 3078;           // missing table or stored query
inline constexpr int UpdateWithoutEdit = 3020;       // Update without AddNew/Edit
inline constexpr int FieldExists = 3191;             // ALTER TABLE ADD of an existing column
inline constexpr int LockedForUpdate = 3218;   // "database is locked" while reading/writing (busy timeout expired)
inline constexpr int LockedByOther = 3260;     // locked table (SQLITE_LOCKED)
inline constexpr int ItemNotFound = 3265;      // field name not in the recordset / column not in the table
inline constexpr int NullNotAllowed = 3314;    // NOT NULL column left Null
inline constexpr int Unformatted = 3343;       // the file is not a database of ours
inline constexpr int IndexExists = 3375;       // CREATE INDEX with a name in use
inline constexpr int NotOpen = 3420;           // object no longer set: closed database, unknown alias
inline constexpr int QueryExists = 3012;       // createQuery with a name in use
inline constexpr int UndefinedFunction = 3085; // a function SQLite does not know
inline constexpr int RecordDeleted = 3167;     // reading the row just deleted through the recordset
inline constexpr int FieldInIndex = 3280;      // DROP COLUMN of a column an index uses
inline constexpr int ValidationRule = 3317;    // CHECK or other constraint (not key, not Null)
} // namespace jet

struct Error {
    int number = 0; // 0 = success
    QString text;   // empty on success

    bool ok() const { return number == 0; }
    void clear()
    {
        number = 0;
        text.clear();
    }
    void set(int n, const QString& t)
    {
        number = n;
        text = t;
    }
};

} // namespace vt::db

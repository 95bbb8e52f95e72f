#pragma once
// vt::db::Database — one connection to one SQLite file, behaving like a Jet database.
//
// Each Jet database of the system is one SQLite file. A Database is one connection to it; open as
// many as you need (the administration classes open one per operation, each alias manager owns one
// per alias). Not copyable, movable. All on one thread.
//
// Values. Every value from outside enters as a bound parameter: positional `?` bound from a
// QVariantList, or named `:name` / `@name` / `$name` bound from a QVariantMap (keys without the
// prefix character). QVariant -> SQLite: null/invalid -> NULL, bool -> -1/0 (Jet Yes/No),
// QDate -> "YYYY-MM-DD 00:00:00", QDateTime -> "YYYY-MM-DD HH:MM:SS", QTime -> "1899-12-30 HH:MM:SS",
// int/uint/qlonglong -> INTEGER, double/float -> REAL, QString -> TEXT, QByteArray -> BLOB
// (anything else through QVariant::toString()). SQLite -> QVariant: INTEGER -> qlonglong,
// REAL -> double, TEXT -> QString, BLOB -> QByteArray, NULL -> null QVariant.
// Yes/No columns read back as qlonglong -1 / 0: test them with `.toLongLong() != 0`, not
// `.toBool()` on a string.
//
// Jet habits kept on every connection:
//  - NOCASE collation is replaced by a Unicode case fold, so accented capitals match their small
//    letters ("ÁRBOL" = "árbol" = "Árbol"; accents still count: "arbol" <> "árbol"); in sorting an
//    accented letter sits beside its plain letter. Text columns created through this layer are
//    COLLATE NOCASE, so `column = ?`, ORDER BY column, indexes and keys ignore case. A comparison
//    between two computed texts (Left(sRut, 1) = 'r') has no column to take the collation from and
//    is case-sensitive: add COLLATE NOCASE to it. Do not write to these files with a tool that
//    lacks this collation (the sqlite3 shell): its NOCASE orders indexes differently.
//  - LIKE compares in the same way (letter case ignored, accented letters included), and accepts
//    both Jet wildcards (`*`, `?`, `#` for a digit, `[abc]`, `[!abc]`, `[a-z]`) and ANSI ones
//    (`%`, `_`). LIKE ... ESCAPE 'c' makes the character after c literal.
//  - Three Jet spellings are accepted, and are the only rewriting done to a statement: the bare
//    words True and False (outside quotes and brackets) mean -1 and 0; Left(...)/Right(...) calls
//    work although LEFT/RIGHT are join words to SQLite; "DELETE * FROM t" and
//    "DELETE t.* FROM t WHERE ..." delete from t (a DELETE over a join is not supported).
//  - Jet functions are SQLite functions: IIf, Nz, Val, Mid, Left, Right, Len, Trim, LTrim, RTrim,
//    UCase, LCase, Str, Format, Year, Month, Day, DateSerial, CInt, CLng, CDbl, CStr, InStr, Abs,
//    Int, Fix, and Cat(a, b, ...) (text concatenation with Null as the empty text). Our own
//    aggregate GroupSums(roles, a1..an) groups the rows by their keys and adds up the values as
//    the rows come, without the sort of GROUP BY (roles: a letter per argument saying how it is
//    taken); it returns one BLOB (both in JetFunctions.cpp), read by the feed's month passes.
//    Null behaves as in Jet: a Null argument gives Null (Len(Null), Mid(Null, 1), Year(Null),
//    UCase(Null), Val(Null), InStr(Null, "a")); Nz(Null, x) = x, Nz(Null) = "" (as Jet in a query);
//    IIf(Null, a, b) = b; Abs/Int/Fix/CInt/CLng/CDbl/CStr of Null give Null (where Jet would show
//    #Error for the conversions, the row is not lost). Names are case-insensitive (iif = IIf).
//    Numbers are read and written the invariant way (decimal point), as Jet SQL does.
//    Details: Val gives a Double; it skips blanks anywhere, reads a sign, digits, one decimal
//    point and an exponent (or &H/&O), and stops at the first other character (Val("12.5kg") =
//    12.5, Val(" 1 2") = 12, Val("abc") = 0); Str(n) is " " + n for n >= 0 and
//    "-" + |n| otherwise; CInt/CLng round halves to even (CInt(2.5) = 2, CInt(3.5) = 4); Int
//    rounds down (Int(-2.5) = -3), Fix toward zero (Fix(-2.5) = -2); InStr([start,] a, b) is
//    1-based, 0 when absent, case-insensitive; Mid(s, start[, len]) is 1-based; DateSerial(y, m, d)
//    gives "YYYY-MM-DD 00:00:00" with month/day overflow carried as VB does (DateSerial(2021,13,1)
//    = 2022-01-01, day 0 = last day of the previous month); Year/Month/Day read ISO text;
//    Format(v, f) knows "0", "00", "000"..., "0.00"-style, "#,##0", "#,##0.00", "#,##0;(#,##0)"
//    (thousands separator ",", decimal point "."), and the date patterns built from dd, mm, yyyy,
//    yy, hh, nn, ss (e.g. "dd/mm/yyyy", "yyyymm", "yyyy-mm-dd"); any other format gives CStr(v).
//  - THE `&` OPERATOR IS NOT JET'S: in SQLite `&` is bitwise AND, and `+` only adds numbers
//    ('a' + 'b' = 0). Write Cat(a, b) (Null-safe, like Jet's &) or `||` (Null-propagating, like
//    Jet's + on texts) instead. These are not rewritten.
//  - `SELECT TOP n` is not translated: write LIMIT n.
//  - Dates are ISO text "YYYY-MM-DD HH:MM:SS" (bind QDate/QDateTime; no #...# literals).
//
// DDL. CREATE TABLE / ALTER TABLE / CREATE INDEX / DROP statements are accepted in Jet form and
// translated: Jet types TEXT(n)/VARCHAR(n)/CHAR(n)/STRING(n), MEMO/LONGTEXT,
// LONG/INTEGER/INT, SHORT/SMALLINT, BYTE, DOUBLE/FLOAT/NUMBER, SINGLE/REAL, CURRENCY/MONEY,
// DATETIME/DATE, YESNO/BIT/LOGICAL, COUNTER/AUTOINCREMENT (-> INTEGER PRIMARY KEY AUTOINCREMENT),
// LONGBINARY/BINARY; CONSTRAINT name PRIMARY KEY (...) / UNIQUE (...);
// ALTER TABLE t ADD [COLUMN] c TYPE, ALTER TABLE t DROP [COLUMN] c,
// ALTER TABLE t ALTER [COLUMN] c TYPE (the table is rebuilt keeping its rows and indexes, in a
// transaction), ALTER TABLE t ADD CONSTRAINT n PRIMARY KEY (...), ALTER TABLE t DROP CONSTRAINT n;
// CREATE [UNIQUE] INDEX i ON t (a, b) [WITH PRIMARY] (WITH PRIMARY gives a unique index);
// DROP TABLE t, DROP INDEX i [ON t]. As in Jet: CREATE TABLE of an existing table fails (3010),
// ADD of an existing column fails (3191), CREATE INDEX of an existing name fails (3375), names are
// compared without letter case. Index names belong to their table as in Jet (two tables may each
// have an index "PrimaryKey"; stored as "table.index"). The declared Jet type stays visible through
// columns(). Not supported: relationships (FOREIGN KEY/REFERENCES in ADD CONSTRAINT), SELECT INTO.
//
// Sharing. The rollback journal (WAL needs shared memory); a lock is waited for busyTimeoutMs (5 s) before 3218
// (3051 opening). A shared folder keeps files whole only if it carries byte-range locks between its clients,
// which the start proves (admin/SharedInstallation.h). Transactions begin IMMEDIATE, so writers queue.
//
// Transactions. beginTrans/commitTrans/rollbackTrans nest up to MaxTransactionDepth (5) levels as in
// Jet: the outer level is BEGIN/COMMIT/ROLLBACK, inner levels are savepoints, so an inner rollback
// undoes only the inner work. A sixth begin fails with 3003; commit/rollback without a begin fails
// with 3034. Closing (or destroying) a Database with an open transaction rolls it back. A transaction
// lost under its caller (its BEGIN refused by a lock held past the wait, or rolled back by SQLite
// after an I/O error or a refused write) stays lost: every later statement fails with the same
// error, a commit answers it too, and the caller's commits or rollbacks of its levels end it.
//
// Statements. Prepared statements are cached per connection (LRU keyed by the statement text),
// reset and unbound after each use, so repeating a statement with new parameters is cheap and no
// binding leaks into the next execution.

#include "platform/db/DbError.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace vt::db {

class Prepared;
class Recordset;
struct Connection; // internal

inline constexpr int MaxTransactionDepth = 5;

// Statements prepared or run and commits (of a transaction that wrote to a file, or a write outside
// a transaction) of the whole process so far: what the tests that bound a road's database work
// read. A transaction that only read ends without a commit counted: nothing reaches the file.
struct Statistics {
    quint64 statements = 0;
    quint64 commits = 0;
};
Statistics statistics();

// Closes the connections kept idle for the next opening of their files (a closed Database leaves
// its connection so when nothing of it is left open).
void closeIdleConnections();
// Whether closed connections are kept so (on by default); off, every opening is a first one, as
// the benchmarks of a first opening want.
void keepIdleConnections(bool keep);

// The Jet type of a column, recovered from its declared type.
enum class JetType {
    Text,     // TEXT(n): size = n
    Memo,     // MEMO / LONGTEXT
    Byte,     // BYTE
    Short,    // SHORT / SMALLINT (16-bit)
    Long,     // LONG / INTEGER (32-bit)
    Counter,  // COUNTER / AUTOINCREMENT (the row key)
    Single,   // SINGLE / REAL
    Double,   // DOUBLE / FLOAT
    Currency, // CURRENCY / MONEY
    DateTime, // DATETIME / DATE (ISO text)
    YesNo,    // YESNO / BIT (-1 / 0)
    Binary,   // LONGBINARY / BLOB
    Other     // any declared type this layer does not know
};

struct ColumnInfo {
    QString name;         // as declared
    QString declaredType; // the SQLite declared type, e.g. "TEXT(9)", "DOUBLE", "YESNO"
    JetType type = JetType::Other;
    int size = 0; // characters for Text, 0 otherwise
    bool notNull = false;
    bool primaryKey = false;
    QVariant defaultValue; // the DEFAULT expression as text, null when none
};

// Jet name of a type ("TEXT", "MEMO", "BYTE", "SHORT", "LONG", "COUNTER", "SINGLE", "DOUBLE",
// "CURRENCY", "DATETIME", "YESNO", "LONGBINARY", or "" for Other).
QString jetTypeName(JetType type);

struct OpenOptions {
    bool readOnly = false;
    int busyTimeoutMs = 5000;
    // A file that came from outside (a received package): opened with SQLite's defensive setting
    // and with its schema untrusted, so that its views and triggers cannot call functions with
    // side effects or write the schema.
    bool fromOutside = false;
};

class Database {
public:
    Database();
    ~Database(); // closes (rolling back an open transaction)
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // --- files -----------------------------------------------------------------------------------
    // Opens an existing file. A missing file fails with 3024 (the file is never created), a missing
    // folder with 3044, a file that is not a database with 3343, a locked file with 3051.
    bool open(const QString& path, Error& err, const OpenOptions& options = {});
    void close();
    bool isOpen() const;
    QString path() const;

    // Creates a new, empty database file. Fails with 3204 when the file exists, 3044 when its
    // folder does not. Does not open it.
    static bool createFile(const QString& path, Error& err);

    // Compacts (and so repairs what can be repaired) a CLOSED database file: VACUUM INTO a
    // temporary file beside it, flush it to disk, then rename it over the original in one step.
    // On any failure the original file is left exactly as it was and the temporary file removed.
    // Fails with 3051 when the file is open by a Database of this process or locked by another
    // process; like Jet, it must not be open anywhere else while it runs.
    static bool compactFile(const QString& path, Error& err);

    // --- statements ------------------------------------------------------------------------------
    // Runs one statement (DML or Jet DDL). Returns false and fills err on failure.
    bool execute(const QString& sql, Error& err);
    bool execute(const QString& sql, const QVariantList& params, Error& err);
    bool execute(const QString& sql, const QVariantMap& params, Error& err);

    // The statement kept prepared for many runs with typed values (Prepared.h): DML, not the Jet
    // DDL execute() translates. Invalid, err set, when it cannot be prepared.
    Prepared prepareStatement(const QString& sql, Error& err);

    // Rows changed by the last INSERT/UPDATE/DELETE of this connection.
    qlonglong rowsAffected() const;
    // Key (rowid, i.e. the COUNTER column) of the last row inserted on this connection, by
    // execute() or by a Recordset's Update().
    qlonglong lastInsertId() const;

    // First column of the first row, or a null QVariant when there is no row (or on error).
    QVariant scalar(const QString& sql, const QVariantList& params, Error& err);
    QVariant scalar(const QString& sql, Error& err) { return scalar(sql, QVariantList{}, err); }

    // One row of forEachRow, valid only while the visitor runs.
    class RowView {
    public:
        int columns() const;
        QString name(int column) const;
        bool isNull(int column) const;
        qint64 integer(int column) const;
        double number(int column) const;
        QVariant value(int column) const; // as a recordset reads it: Null, a number, a text or bytes
        // The column's UTF-8 bytes as SQLite keeps them (a number as its text), without making a
        // QString of them: for comparing codes and states in place over many rows.
        QByteArrayView text(int column) const;

    private:
        friend class Database;
        explicit RowView(void* statement) : st_(statement) {}
        void* st_;
    };
    // Reads a statement's rows once, forward, without keeping them: for passes over many rows
    // that the caller folds as they come. False with err set when the statement fails.
    bool forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const RowView&)>& visit,
                    Error& err);

    // --- recordsets (see Recordset.h) --------------------------------------------------------------
    // Read-only recordset (a snapshot): all rows are read when it opens, so it holds no lock on
    // the file afterwards and a recordset left open never blocks another connection's commit.
    Recordset openRecordset(const QString& sql, Error& err);
    Recordset openRecordset(const QString& sql, const QVariantList& params, Error& err);
    Recordset openRecordset(const QString& sql, const QVariantMap& params, Error& err);
    // Editable recordset over the one table of a SELECT (no join, GROUP BY, DISTINCT or UNION;
    // the rows are read when it opens, so it holds no lock either). A statement that is not
    // updatable (an aggregate, a join) still opens and reads; its AddNew/Edit/Delete fail with 3027.
    Recordset openEditable(const QString& sql, Error& err);
    Recordset openEditable(const QString& sql, const QVariantList& params, Error& err);
    Recordset openEditable(const QString& sql, const QVariantMap& params, Error& err);

    // --- transactions ------------------------------------------------------------------------------
    bool beginTrans(Error& err);
    bool commitTrans(Error& err);
    bool rollbackTrans(Error& err);
    int transactionDepth() const; // 0 = none

    // --- schema ----------------------------------------------------------------------------------
    // Tables only (no views = stored queries, no internal/sqlite_ tables), names as stored, in the
    // file's order.
    QStringList tables(Error& err);
    // Stored queries (views), names as stored.
    QStringList queries(Error& err);
    // Without regard to letter case, as Jet.
    bool tableExists(const QString& table);
    bool queryExists(const QString& name);
    bool columnExists(const QString& table, const QString& column);
    // Columns of a table in order with their Jet types; 3078 when the table does not exist.
    std::vector<ColumnInfo> columns(const QString& table, Error& err);

    // Stored queries: CREATE VIEW name AS <select>. The select text may use the Jet functions.
    // createQuery fails with 3012 when the name is in use; dropQuery with 3078 when missing.
    bool createQuery(const QString& name, const QString& selectSql, Error& err);
    bool dropQuery(const QString& name, Error& err);

    // The raw SQLite handle, for the rare caller that needs it (a sqlite3*). Null when closed.
    void* nativeHandle() const;

    // Internal connection state shared with the recordsets of this database.
    std::shared_ptr<Connection> connection() const { return conn_; }

private:
    std::shared_ptr<Connection> conn_;
};

} // namespace vt::db

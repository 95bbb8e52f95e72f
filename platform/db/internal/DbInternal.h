#pragma once
// Internals of platform/db shared by its .cpp files. Not for use outside this folder.

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Prepared.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vt::db::detail {

struct RecordsetShape;

// A stored text as it was written: QString::fromUtf8 drops a U+FEFF that begins it.
inline QString storedText(const char* bytes, qsizetype size)
{
    if (size >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF && static_cast<unsigned char>(bytes[1]) == 0xBB
        && static_cast<unsigned char>(bytes[2]) == 0xBF) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(QByteArrayView(bytes, size));
    }
    return QString::fromUtf8(bytes, size);
}

// LRU cache of prepared statements keyed by the caller's statement text. A statement is taken out
// while in use, so two users of the same text never share one.
class StatementCache {
public:
    explicit StatementCache(size_t capacity = 96) : capacity_(capacity) {}
    ~StatementCache() { clear(); }
    // The statement kept for `sql`, or null; `hash` takes the text's hash and `kept` the cache's own
    // copy of the text, both for its put().
    sqlite3_stmt* take(const QString& sql, size_t& hash, QString& kept);
    void put(const QString& sql, size_t hash, sqlite3_stmt* stmt); // resets and unbinds it
    void clear();
    size_t size() const { return lru_.size(); }

private:
    struct Entry {
        QString sql;
        size_t hash;
        sqlite3_stmt* stmt;
    };
    size_t capacity_;
    std::list<Entry> lru_; // front = most recent
    // By the text's hash, worked out once a statement's use: a batch insert's text is long.
    std::unordered_multimap<size_t, std::list<Entry>::iterator> index_;
};

} // namespace vt::db::detail

namespace vt::db {

// What a connection knows of its file's tables, read once and kept until the project's own DDL
// (through any connection of the process to the same file) or a rollback changes the schema.
struct SchemaCache {
    struct Column {
        QString name, type;
        bool notNull = false, primaryKey = false, hasDefault = false;
        QVariant defaultValue;
    };
    struct Table {
        QString stored; // empty: no such table or view
        bool view = false;
        std::optional<QString> sql;
        std::optional<std::vector<Column>> columns;
        std::optional<QSet<QString>> foldedNames; // the columns' names, case folded
    };
    quint64 generation = ~quint64(0);
    // By the name in lower case; node-based, so a reference to a table stays valid as others join.
    std::unordered_map<QString, Table> tables;
    std::optional<QStringList> tableList; // Database::tables()
    // What opening an editable statement learnt of its fields, by the caller's statement text.
    std::unordered_map<QString, std::shared_ptr<const detail::RecordsetShape>> shapes;
};

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    QString fileKey;                         // the file as registered among the open ones
    int openFlags = 0;                       // as given to sqlite3_open_v2
    int depth = 0;                           // transaction depth
    bool schemaChangedInTransaction = false; // a rollback must then empty the schema caches
    // The outermost BEGIN waits for the transaction's first statement: a transaction that runs
    // none (a read served by the caches, a step with nothing to do) costs no statement at all.
    bool beginPending = false;
    // The transaction ended under its caller (its BEGIN refused, or SQLite rolled it back after a
    // failure): every statement fails with this until the caller ends it, so that nothing of it
    // lands one statement at a time.
    std::optional<Error> lost;
    QByteArray schemaFingerprint;   // of the file's schema when opened
    bool mayHoldTemporary = false;  // a statement named a temporary object
    quint64 openedAtGeneration = 0; // this process's changes to the file's schema when opened
    qlonglong lastInsertId = 0;
    qlonglong rowsAffected = 0;
    detail::StatementCache cache;
    SchemaCache schema;

    ~Connection();
    void close();
};

} // namespace vt::db

namespace vt::db::detail {

// ---- errors (DbError.cpp) ----------------------------------------------------------------------
enum class ErrorContext { Statement, Open };
// Fills err from the connection's last SQLite failure (rc is the result code just returned).
void setSqliteError(Error& err, sqlite3* db, int rc, ErrorContext ctx = ErrorContext::Statement);

// The name of SQLite's file layer with the shared installation's write gate (registered on the first
// call), which every database of the program opens through.
const char* gatedVfsName();
// The Jet number for an SQLite (extended) code and message.
int jetErrorFor(int extendedCode, const QString& message, ErrorContext ctx);
QString jetErrorText(int number, const QString& detail);
void setError(Error& err, int number, const QString& detail);

// ---- statements (Database.cpp) -------------------------------------------------------------------
// A prepared statement taken from the connection's cache; put back (reset, unbound) when destroyed.
class Statement {
public:
    Statement() = default;
    Statement(std::shared_ptr<Connection> conn, QString key, size_t hash, sqlite3_stmt* stmt)
        : conn_(std::move(conn)), key_(std::move(key)), hash_(hash), stmt_(stmt)
    {}
    ~Statement() { release(); }
    Statement(Statement&& o) noexcept { *this = std::move(o); }
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    void release();

private:
    std::shared_ptr<Connection> conn_;
    QString key_;
    size_t hash_ = 0;
    sqlite3_stmt* stmt_ = nullptr;
};

// Takes the statement for `sql` from the cache or prepares it (Jet words True/False translated).
Statement prepare(const std::shared_ptr<Connection>& conn, const QString& sql, Error& err);
// The same statement taken out for its user's many runs (Prepared.h); invalid, err set, on failure.
Prepared prepareKept(const std::shared_ptr<Connection>& conn, const QString& sql, Error& err);
// Runs the BEGIN a transaction has waited with, before the statement that needs it.
bool beginNow(Connection& conn, Error& err);
// Parameters of a statement: positional or named.
struct Params {
    QVariantList list;
    QVariantMap map;
    bool named = false;
};
bool bindParams(sqlite3_stmt* stmt, const Params& params, Error& err);
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// bindValue after storableValue's check, in one look at the commonest types: false, err set, when
// the value is refused (nothing is bound then).
bool bindChecked(sqlite3_stmt* stmt, int index, const QVariant& value, Error& err);
// False, with error 6 in err, for a value no column can hold as given: a NaN or an infinity (SQLite
// would keep a Null or a value no reader expects) and a date outside the years 100 to 9999 (it
// would read back as no date).
bool storableValue(const QVariant& value, Error& err);
QVariant columnValue(sqlite3_stmt* stmt, int index);
// A date as stored, "yyyy-MM-dd 00:00:00": written digit by digit into `text` for the years 0 to
// 9999 (false for any other date, which storedDay writes through the date's own text).
bool storedDayDigits(const QDate& d, char (&text)[20]);
QByteArray storedDay(const QDate& d);
// SQLite's affinity of a declared column type, and the value SQLite would store for `value` in a
// column of that affinity.
enum class Affinity { Integer, Text, Blob, Real, Numeric };
Affinity affinityOf(const QString& declaredType);
QVariant storedValue(const QVariant& value, Affinity affinity);
// Runs a statement to its end; records changes and the last rowid on the connection.
bool runToEnd(const std::shared_ptr<Connection>& conn, sqlite3_stmt* stmt, Error& err);
// Executes a statement without parameters (internal SQL).
bool execRaw(const std::shared_ptr<Connection>& conn, const QString& sql, Error& err);
bool beginLevel(const std::shared_ptr<Connection>& conn, Error& err);
bool commitLevel(const std::shared_ptr<Connection>& conn, Error& err);
bool rollbackLevel(const std::shared_ptr<Connection>& conn, Error& err);
// True, err set to why, once the connection's transaction was lost under its caller.
bool transactionLost(Connection& conn, Error& err);
// The transaction has written to a file (not only read, or written temporary objects).
bool wroteToAFile(sqlite3* db);
// Takes the lock a COMMIT of the open transaction needs (writing its changed pages out, behind its
// journal), waiting as a statement does: false, err set, when another connection holds the file.
bool takeCommitLock(Connection& conn, Error& err);

// ---- waiting for locks (HeldFile.cpp) -------------------------------------------------------------
// The connection waits up to timeoutMs for a lock another program holds, as sqlite3_busy_timeout
// does; but a file whose lock one statement waited out and was refused is not waited for again by the
// rest of that piece of work (until the event loop it ran in is idle): one hold costs one wait.
void waitForLocks(sqlite3* db, int timeoutMs);

// ---- lexing (JetSql.cpp) -----------------------------------------------------------------------
struct Token {
    enum Kind { Word, Quoted, String, Number, Symbol, Param } kind;
    QString text; // for Quoted: the name without its quotes; otherwise as written
    int pos = 0;  // offset in the statement
    int len = 0;
};
std::vector<Token> tokenize(const QString& sql);
// Replaces bare True/False by -1/0 and quotes the function names Left/Right (join words to
// SQLite); returns the statement unchanged when there is nothing to do.
QString translateBooleans(const QString& sql);
QString quoteName(const QString& name); // "name" with inner quotes doubled

// ---- DDL (JetDdl.cpp) ------------------------------------------------------------------------------
// When `sql` is a DDL statement this layer handles, runs it and returns true (err tells how it
// went); returns false for anything else (to be run as it stands).
bool executeDdl(const std::shared_ptr<Connection>& conn, const QString& sql, Error& err);
// Jet type of a declared type text ("TEXT(9)", "VARCHAR(20)", "LONG", "COUNTER"...); size for text.
JetType parseJetType(const QString& declared, int* size);
QString tableSql(const std::shared_ptr<Connection>& conn, const QString& table); // CREATE text
// Name of an index as stored: Jet index names belong to their table.
QString storedIndexName(const QString& table, const QString& index);

// ---- recordsets (Recordset.cpp) ---------------------------------------------------------------
// The fields of an editable statement over one table of the file, as the schema lays them out. A
// loader opens the same statement once per document: its shape is learnt once per schema state.
struct RecordsetShape {
    QString text;        // the statement run: the caller's, or with the rowid field in front
    int first = 0;       // first user field in the statement
    int columnCount = 0; // of the prepared statement (a statement prepared anew may differ)
    bool updatable = false;
    QString table; // as stored
    QStringList names;
    QHash<QString, int> exact, index;
    std::vector<QString> columnOf;
    std::vector<Affinity> affinity;
    int keyField = -1;
};
// The connection's shape for `sql` in its current schema; null when not known.
std::shared_ptr<const RecordsetShape> knownShape(Connection& conn, const QString& sql);
void keepShape(Connection& conn, const QString& sql, std::shared_ptr<const RecordsetShape> shape);
Recordset openReadOnly(const std::shared_ptr<Connection>& conn, const QString& sql, const Params& params, Error& err);
Recordset openEditable(const std::shared_ptr<Connection>& conn, const QString& sql, const Params& params, Error& err);
Recordset openRows(const std::shared_ptr<Connection>& conn, const QString& sql, const Params& params, bool forEditing,
                   Error& err);

// ---- schema helpers (Database.cpp) ----------------------------------------------------------------
// The table's name as stored, found without regard to case; empty when absent. Views count when
// includeViews. A look-up that failed (the file held by another program past the wait) is not an
// absent table: it gives empty too, is not kept, and leaves its SQLite code in *failure.
QString findTable(const std::shared_ptr<Connection>& conn, const QString& name, bool includeViews,
                  bool* isView = nullptr, int* failure = nullptr);
// The columns of a stored table as PRAGMA table_info gives them, read once per schema state. A read
// that failed gives none, is not kept, and leaves its SQLite code in *failure.
const std::vector<SchemaCache::Column>& tableColumns(const std::shared_ptr<Connection>& conn, const QString& stored,
                                                     int* failure = nullptr);
// Whether a stored table has a column of that name, letter case aside, from the same cache.
bool hasColumn(const std::shared_ptr<Connection>& conn, const QString& stored, const QString& column);
// The CREATE text of a table or view, from the same cache.
QString cachedTableSql(const std::shared_ptr<Connection>& conn, const QString& table);
// The process's counts of statements and commits (Database::statistics).
extern std::atomic<quint64> statementCount, commitCount;
// Whether a statement can change the schema (CREATE, DROP, ALTER, a rollback).
bool changesSchema(const QString& sql);
// The schema of the file changed (own DDL, a rollback): every connection to it reads it again.
void schemaChanged(const QString& fileKey);
// The connection changed its file's schema (inside a transaction: a rollback undoes it too).
void schemaChangedBy(Connection& conn);
// The connection's transaction ended; a rollback of schema changes empties the schema caches.
void transactionEnded(Connection& conn, bool rolledBack);
// A closing connection leaves what it read of the schema for the next one of the file, which
// takes it when the file's schema version and this process's changes say it still holds.
void keepKnownSchema(Connection& conn);
// What tells the schema the file holds: its schema version and the file itself (or, where the file
// system cannot tell one file from the next, a digest of sqlite_master); SQLITE_DONE when read.
int schemaFingerprint(sqlite3* db, const QString& path, QByteArray& fingerprint);
void adoptKnownSchema(Connection& conn);
// Told of every opening of a Database with its SQLite handle, whether the connection is new or
// one kept idle since an earlier opening (a kept one is no new SQLite connection, so SQLite's own
// hooks do not see it): for a benchmark that replays each opening's statements. Null: no one.
using OpeningObserver = void (*)(sqlite3* db, void* context);
void observeOpenings(OpeningObserver observer, void* context);

// ---- Jet text helpers (JetText.cpp) ------------------------------------------------------------------
char32_t foldCase(char32_t c);   // Unicode simple case fold
char32_t baseLetter(char32_t c); // folded letter without its accent (for ordering)
int compareNoCase(const char* a, int na, const char* b, int nb);
bool jetLike(const QString& text, const QString& pattern, QChar escape = QChar());
// Invariant number reading (VB Val): blanks ignored, stops at the first other character.
double valOf(const QString& text);
// Strict invariant number reading (CDbl): the whole text must be a number.
bool parseNumber(const QString& text, double* out);
QString numberText(double v); // CStr of a number: up to 15 significant digits, decimal point
QString formatValue(const QVariant& value, const QString& format);
bool parseDateText(const QString& text, QDate* date, QTime* time = nullptr); // ISO or dd/mm/yyyy, no zone
// Serial dates (days since 1899-12-30) that name a date: 0100-01-01 to 9999-12-31, as in Jet.
inline constexpr double kFirstSerialDate = -657434.0;
inline constexpr double kLastSerialDate = 2958465.0;
double roundHalfEven(double v);
void registerJetFunctions(sqlite3* db);
void registerCollation(sqlite3* db);

} // namespace vt::db::detail

#pragma once
// One administration entity operation, the one way to the administration database: its own
// connection opened from the connection text (or one the caller lends, or a run's), the
// database's error, and the conversions of column values to the entity's types.
//
//     vt::admin::AdminOperation op;
//     if (!op.open()) return op.fail();          // message box, critical icon, false
//     auto rs = op.db().openRecordset(sql, {id}, op.err);
//
// The connection closes when the object goes out of scope (rolling back an open transaction).
// A caller that lends its own connection (AdminOperation op(&db)) keeps it open: the operation
// then joins the caller's transaction.

#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vt::admin {

// While one lives, the operations made without a lent connection share one connection, opened by
// the first of them: a run of operations with no window between them (the seeding, the upgrade
// steps, the login) pays the opening's checks once. Each operation still commits as it does
// alone. An operation made while another holds the shared connection, or while that connection
// is inside a transaction, opens its own as without a run; a failure closes the shared one, so
// the next operation opens the file anew. Runs nest: an inner one changes nothing.
class AdminRun {
public:
    AdminRun();
    ~AdminRun();
    AdminRun(const AdminRun&) = delete;
    AdminRun& operator=(const AdminRun&) = delete;
};

// Tells whether an entity operation failed while it lived (its failure shown or quiet): for a
// caller reading through entities whose Traer answers false both for a missing row and for a read
// that failed, so that a failed read stops it instead of being taken for an empty datum.
class AdminFailureWatch {
public:
    AdminFailureWatch();
    bool failed() const;

private:
    uint64_t start_;
};

// One piece of work on the administration database (the start up to the login, a taxpayer's choice,
// a period's opening) that another program's hold must stop at once: the first operation whose
// statement waits out the hold fails quietly, and every later one while the stop lives fails at once,
// without a box and without waiting again; the owner shows text() once and ends its work. An
// operation whose caller lent its connection is not stopped. Stops do not nest: the innermost rules.
class AdminHoldStop {
public:
    AdminHoldStop();
    ~AdminHoldStop();
    AdminHoldStop(const AdminHoldStop&) = delete;
    AdminHoldStop& operator=(const AdminHoldStop&) = delete;

    // Whether a statement on the administration database met another program's hold since it began.
    bool met() const;
    // "No se pudo leer BD_BV_ADMIN.mdb: otro programa lo tiene en uso." (or "grabar", for a write the
    // hold refused); empty when no hold was met.
    QString text() const;

private:
    friend class AdminOperation;
    AdminHoldStop* outer_ = nullptr;
    db::HeldFileWatch watch_;
    QString path_;
    db::Error err_; // the refusal an operation's failure brought, when one did
};

// Whether the running stop met a hold: its work is over, and no box of its own is to follow.
bool administrationHeld();

class AdminOperation {
public:
    AdminOperation() = default;
    // lent: the caller's open connection, or null to open one of our own.
    explicit AdminOperation(db::Database* lent) : lent_(lent) {}
    ~AdminOperation();
    AdminOperation(const AdminOperation&) = delete;
    AdminOperation& operator=(const AdminOperation&) = delete;

    // Opens the connection (the run's, when one lives and it is free); false (with err set) when
    // it cannot be opened. With a lent connection, true at once.
    bool open();
    db::Database& db();
    bool isOpen() const { return lent_ != nullptr || shared_ || db_ != nullptr; }

    // Shows err (or text) with the critical icon and returns false; closes the connection (a
    // lent one stays open).
    bool fail();
    bool fail(const QString& text);
    // From now on fail shows nothing; err keeps the failure for the caller to report.
    void quiet() { quiet_ = true; }

    // One statement, the connection opened first when it is not open; a failure is shown (as
    // fail does) and gives false.
    bool execute(const QString& sql, const QVariantList& params);
    // The first column of the first row (Null when none) into value, opening as execute does;
    // a failure is shown and gives false, value untouched.
    bool scalar(const QString& sql, const QVariantList& params, QVariant& value);
    // Whether a count is above 0; false after a failure, which is shown.
    bool exists(const QString& countSql, const QVariantList& params);
    // The whole number of 32 bits in the first column of the first row; 0 when there is none
    // or after a failure, which is shown.
    int32_t firstKey(const QString& sql, const QVariantList& params);
    // openFirstRow, then load on the row; load leaves a conversion failure in err, which is
    // shown. No row gives false quietly.
    bool readOne(const QString& sql, const QVariantList& params,
                 const std::function<bool(const db::Recordset& rs, db::Error& err)>& load);
    // Opens the connection and the statement into rs; true when it gave a row. A failure is shown
    // (as fail does) and gives false like an empty result: either way there is nothing to read.
    bool openFirstRow(const QString& sql, const QVariantList& params, db::Recordset& rs);
    // A list fill: opens the connection and the statement, then perRow for each row in order.
    // perRow reports its own failure (through fail) and returns false to stop; a failure of the
    // connection or the statement is shown here.
    void eachRow(const QString& sql, const QVariantList& params,
                 const std::function<bool(const db::Recordset& rs)>& perRow);
    // Closes the connection without a message (operations that report nothing). A lent
    // connection stays open.
    void close();

    // Reads a number or date column of the current row into target. A Null or a value that does
    // not fit fails with the conversion's text (as fail does) and leaves target as it was.
    bool read(const db::Recordset& rs, const char* column, int16_t& target);
    bool read(const db::Recordset& rs, const char* column, int32_t& target);
    bool read(const db::Recordset& rs, const char* column, QDateTime& target);

    db::Error err;

private:
    db::Database* lent_ = nullptr;
    std::unique_ptr<db::Database> db_;
    bool shared_ = false; // holds the run's connection
    bool quiet_ = false;

    // Gives the run's connection back; closed with closeIt, or when left inside a transaction
    // (as closing an own connection would roll it back).
    void releaseShared(bool closeIt);
};

// Error numbers and texts of the classic conversion errors an entity operation meets while
// reading a row.
inline constexpr int ErrOverflow = 6;
inline constexpr int ErrTypeMismatch = 13;
inline constexpr int ErrInvalidNull = 94;
QString invalidNullText();  // a Null where a number or a date is required
QString overflowText();     // a number outside the property's range
QString typeMismatchText(); // a text that is no number

// Strict column conversions, as a direct field read makes them: a Null (94), a value that is no
// number (13) or one outside the range (6) fails with err set and out untouched. Whole numbers
// round halves to even.
bool toInt32(const QVariant& value, int32_t& out, db::Error& err);
bool toInt16(const QVariant& value, int16_t& out, db::Error& err);
bool toDouble(const QVariant& value, double& out, db::Error& err);
// A numeric column that may be empty: Null gives 0 (null-to-default), anything else as toInt32.
bool nullableInt32(const QVariant& value, int32_t& out, db::Error& err);
// A text column read directly: Null fails (94).
bool strictText(const QVariant& value, QString& out, db::Error& err);

// The same conversions without the error record. Empty on failure; the caller takes its error
// path with the matching text (conversionErrorText).
std::optional<int16_t> toInt16(const QVariant& value);
std::optional<int32_t> toInt32(const QVariant& value);
std::optional<double> toDouble(const QVariant& value);
// ISO text "YYYY-MM-DD HH:MM:SS" (or a date without time); empty on Null or bad text.
std::optional<QDateTime> toDateTime(const QVariant& value);
QString conversionErrorText(const QVariant& value);

// A stored date for an unset one: the classic zero date.
QVariant dateForStore(const QDateTime& value);

// Reads a text column through NuloAValor with kind 1 (Null gives the empty text).
QString textOf(const db::Recordset& rs, const char* column);
QString textOf(const QVariant& value);

// Trims blanks (spaces only) at both ends, as the classic Trim.
QString trimBlanks(const QString& value);

} // namespace vt::admin

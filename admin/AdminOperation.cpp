// One administration entity operation, the one way to the administration database: its own connection
// opened from the connection text (or one the caller lends), the database's error, and the conversions of
// column values to the entity's types.

#include "admin/AdminOperation.h"

#include "admin/AdminDb.h"
#include "platform/db/HeldFile.h"

#include <cmath>
#include <limits>

namespace vt::admin {

namespace {

// Runs statements against the administration database and converts column values to typed fields.
// An operation works on a connection lent by its caller, on the one held for the current AdminRun,
// or on its own. Database errors in the helpers end in fail, which counts them, lets go of the
// connection and decides whether a message is shown. The run, the failure count and the current
// hold stop are shared by the whole process, so operations affect one another through them. A
// failed conversion leaves its target unchanged.
struct Run {
    // Number of live AdminRun objects; nested runs share one connection, which is dropped when the
    // count returns to 0.
    int depth = 0;
    // Stays null until the first operation of the run opens it.
    std::unique_ptr<db::Database> db;
    // Set while one operation uses the connection; a second one opened meanwhile gets its own.
    bool taken = false;
};

Run& run()
{
    static Run r;
    return r;
}

// The count only grows, so AdminFailureWatch compares it with the value at its own start. Quiet
// failures count too.
uint64_t& failures()
{
    static uint64_t n = 0;
    return n;
}

AdminHoldStop*& currentStop()
{
    static AdminHoldStop* stop = nullptr;
    return stop;
}

} // namespace

// Stops form a chain: each one remembers the stop before it and its destructor puts that one back,
// so they must be destroyed in reverse order of creation.
AdminHoldStop::AdminHoldStop() : outer_(currentStop()), path_(adminDatabaseFile()) { currentStop() = this; }

AdminHoldStop::~AdminHoldStop() { currentStop() = outer_; }

// Met either by an error that fail recorded or by what the watch sees on the file.
bool AdminHoldStop::met() const { return !err_.ok() || watch_.metOn(path_); }

QString AdminHoldStop::text() const
{
    if (!met())
        return {};
    // No recorded error means that only the watch noticed the hold, so the text comes from it.
    if (err_.ok())
        return watch_.text();
    return err_.number == db::jet::FileInUse ? db::readFailureText(path_, err_) : db::writeFailureText(path_, err_);
}

bool administrationHeld() { return currentStop() && currentStop()->met(); }

AdminFailureWatch::AdminFailureWatch() : start_(failures()) {}

bool AdminFailureWatch::failed() const { return failures() != start_; }

AdminRun::AdminRun() { ++run().depth; }

AdminRun::~AdminRun()
{
    // Operations that borrow the connection must be finished before the outermost run ends,
    // because db() would then have nothing to return.
    if (--run().depth == 0)
        run().db.reset();
}

AdminOperation::~AdminOperation() { releaseShared(false); }

bool AdminOperation::open()
{
    // A lent or shared connection makes a second call harmless; a connection of its own does not
    // return here.
    if (lent_ || shared_)
        return true;
    // The same hold would refuse this operation after the same wait.
    if (const AdminHoldStop* stop = currentStop(); stop && stop->met()) {
        // With no recorded error there is nothing to copy, so a file-in-use error is built for the
        // caller.
        if (stop->err_.ok())
            err.set(db::jet::FileInUse, db::readFailureText(stop->path_, stop->err_));
        else
            err = stop->err_;
        return false;
    }
    Run& r = run();
    // An operation with a connection of its own keeps to its own.
    if (r.depth > 0 && !r.taken && !db_) {
        if (!r.db)
            r.db = openAdminConnection(err);
        if (!r.db)
            return false;
        // Statements run inside someone else's open transaction would be committed or undone with
        // it, so in that case the operation goes on to open its own connection.
        if (r.db->transactionDepth() == 0) {
            r.taken = true;
            shared_ = true;
            return true;
        }
    }
    // The assignment replaces a connection of its own that is already open, so calling open again
    // starts a new one.
    db_ = openAdminConnection(err);
    return db_ != nullptr;
}

// Call only after open has succeeded or with a lent connection; otherwise this dereferences a null
// pointer.
db::Database& AdminOperation::db() { return lent_ ? *lent_ : shared_ ? *run().db : *db_; }

void AdminOperation::close()
{
    db_.reset();
    releaseShared(false);
}

void AdminOperation::releaseShared(bool closeIt)
{
    if (!shared_)
        return;
    shared_ = false;
    Run& r = run();
    r.taken = false;
    // A transaction left open, or a failure, must not reach the next borrower; dropping the
    // connection makes the next open create a new one.
    if (closeIt || (r.db && r.db->transactionDepth() > 0))
        r.db.reset();
}

bool AdminOperation::openFirstRow(const QString& sql, const QVariantList& params, db::Recordset& rs)
{
    if (!open())
        return fail();
    rs = db().openRecordset(sql, params, err);
    if (!err.ok())
        return fail();
    // False also stands for a failure already reported; only err tells it from an empty result.
    return !rs.eof();
}

void AdminOperation::eachRow(const QString& sql, const QVariantList& params,
                             const std::function<bool(const db::Recordset& rs)>& perRow)
{
    if (!open()) {
        fail();
        return;
    }
    auto rs = db().openRecordset(sql, params, err);
    while (err.ok() && !rs.eof()) {
        // Stopping here shows nothing: read has already reported its own failure, and a second
        // call to fail would count and show it twice. A callback that stops for another error must
        // report it itself.
        if (!perRow(rs))
            return;
        rs.moveNext();
        // Carries a failed step into err, so that the loop ends and the check below reports it.
        err = rs.lastError();
    }
    if (!err.ok())
        fail();
}

bool AdminOperation::fail() { return fail(err.text); }

bool AdminOperation::fail(const QString& text)
{
    ++failures();
    // Released before any message box, so the file is not kept open while the user reads. A lent
    // connection is left to its owner.
    db_.reset();
    releaseShared(true);
    if (AdminHoldStop* stop = currentStop(); stop && !lent_) {
        // Only the first hold error is kept; later ones do not replace it.
        if (stop->err_.ok() && db::heldByAnotherProgram(err))
            stop->err_ = err;
        // The message is suppressed once the stop is met, so a series of failing operations does
        // not show one box each.
        if (stop->met())
            return false;
    }
    return quiet_ ? false : failAdminOperation(text);
}

bool AdminOperation::execute(const QString& sql, const QVariantList& params)
{
    // Opens on first use, so consecutive statements of one operation share its connection.
    if (!isOpen() && !open())
        return fail();
    if (!db().execute(sql, params, err))
        return fail();
    return true;
}

bool AdminOperation::scalar(const QString& sql, const QVariantList& params, QVariant& value)
{
    if (!isOpen() && !open())
        return fail();
    const QVariant v = db().scalar(sql, params, err);
    if (!err.ok())
        return fail();
    value = v;
    return true;
}

bool AdminOperation::exists(const QString& countSql, const QVariantList& params)
{
    QVariant n;
    // A failed query and a count of 0 both give false.
    return scalar(countSql, params, n) && n.toLongLong() > 0;
}

int32_t AdminOperation::firstKey(const QString& sql, const QVariantList& params)
{
    db::Recordset rs;
    int32_t id = 0;
    if (openFirstRow(sql, params, rs) && !toInt32(rs.value(0), id, err))
        fail();
    // 0 means no row or a failure; a Null key counts as a failure.
    return id;
}

bool AdminOperation::readOne(const QString& sql, const QVariantList& params,
                             const std::function<bool(const db::Recordset& rs, db::Error& err)>& load)
{
    db::Recordset rs;
    if (!openFirstRow(sql, params, rs))
        return false;
    // load must set err before it returns false, because fail shows err.text.
    return load(rs, err) || fail();
}

namespace {

template <class T>
bool readColumn(AdminOperation& op, const db::Recordset& rs, const char* column, T& target,
                std::optional<T> (*convert)(const QVariant&))
{
    const QVariant value = rs.value(QString::fromLatin1(column));
    const auto converted = convert(value);
    // Only the text goes to fail and err is not set, so callers must go by the return value.
    if (!converted)
        return op.fail(conversionErrorText(value));
    target = *converted;
    return true;
}

} // namespace

bool AdminOperation::read(const db::Recordset& rs, const char* column, int16_t& target)
{
    return readColumn(*this, rs, column, target, toInt16);
}

bool AdminOperation::read(const db::Recordset& rs, const char* column, int32_t& target)
{
    return readColumn(*this, rs, column, target, toInt32);
}

bool AdminOperation::read(const db::Recordset& rs, const char* column, QDateTime& target)
{
    return readColumn(*this, rs, column, target, toDateTime);
}

QString invalidNullText() { return QStringLiteral("Uso no válido de Null"); }
QString overflowText() { return QStringLiteral("Desbordamiento"); }
QString typeMismatchText() { return QStringLiteral("No coinciden los tipos"); }

namespace {

bool isNull(const QVariant& value) { return value.isNull() || !value.isValid(); }

template <class T>
bool toWhole(const QVariant& value, T& out, db::Error& err)
{
    if (isNull(value)) {
        err.set(ErrInvalidNull, invalidNullText());
        return false;
    }
    constexpr qlonglong low = std::numeric_limits<T>::min();
    constexpr qlonglong high = std::numeric_limits<T>::max();
    bool ok = false;
    double number = 0;
    // Floating values bypass toLongLong, which would round them itself before nearbyint sees the
    // fraction.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        number = value.toDouble(&ok);
    } else {
        // Takes integers and whole-number texts. A text such as "2.5" does not convert here and
        // goes on as a double, ending as 2.
        const qlonglong whole = value.toLongLong(&ok);
        if (ok) {
            if (whole < low || whole > high) {
                err.set(ErrOverflow, overflowText());
                return false;
            }
            out = static_cast<T>(whole);
            return true;
        }
        number = value.toString().trimmed().toDouble(&ok);
    }
    if (!ok || !std::isfinite(number)) {
        err.set(ErrTypeMismatch, typeMismatchText());
        return false;
    }
    // Halves to even, as the classic integer conversions do.
    const double rounded = std::nearbyint(number);
    // Tested after rounding and before the cast, which is undefined out of range. For 16 bits,
    // 32767.4 gives 32767, 32767.5 becomes 32768 and overflows, and -32768.5 becomes -32768 and
    // fits.
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high)) {
        err.set(ErrOverflow, overflowText());
        return false;
    }
    out = static_cast<T>(rounded);
    return true;
}

template <class T>
std::optional<T> withoutRecord(const QVariant& value, bool (*convert)(const QVariant&, T&, db::Error&))
{
    T out{};
    db::Error ignored;
    if (!convert(value, out, ignored))
        return std::nullopt;
    return out;
}

} // namespace

bool toInt32(const QVariant& value, int32_t& out, db::Error& err) { return toWhole(value, out, err); }
bool toInt16(const QVariant& value, int16_t& out, db::Error& err) { return toWhole(value, out, err); }

bool toDouble(const QVariant& value, double& out, db::Error& err)
{
    if (isNull(value)) {
        err.set(ErrInvalidNull, invalidNullText());
        return false;
    }
    bool ok = false;
    const double number =
        value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    // A text "nan" or "inf" converts, but is no number.
    if (!ok || !std::isfinite(number)) {
        err.set(ErrTypeMismatch, typeMismatchText());
        return false;
    }
    out = number;
    return true;
}

bool nullableInt32(const QVariant& value, int32_t& out, db::Error& err)
{
    // Only Null becomes 0; an empty text is still a type mismatch.
    return toInt32(NuloAValor(value, 2), out, err);
}

bool strictText(const QVariant& value, QString& out, db::Error& err)
{
    // Null is an error here, whereas textOf turns it into the empty text.
    if (isNull(value)) {
        err.set(ErrInvalidNull, invalidNullText());
        return false;
    }
    out = value.toString();
    return true;
}

std::optional<int16_t> toInt16(const QVariant& value) { return withoutRecord<int16_t>(value, toInt16); }
std::optional<int32_t> toInt32(const QVariant& value) { return withoutRecord<int32_t>(value, toInt32); }
std::optional<double> toDouble(const QVariant& value) { return withoutRecord<double>(value, toDouble); }

std::optional<QDateTime> toDateTime(const QVariant& value)
{
    if (isNull(value))
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Falls back to the date alone and drops any time: "2021-03-05T10:20" gives 2021-03-05 at
    // midnight.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

QString conversionErrorText(const QVariant& value) { return isNull(value) ? invalidNullText() : overflowText(); }

QVariant dateForStore(const QDateTime& value)
{
    if (value.isValid())
        return value;
    // An invalid date is stored as day zero of OLE Automation dates, not as Null.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString textOf(const db::Recordset& rs, const char* column) { return textOf(rs.value(QString::fromLatin1(column))); }

QString textOf(const QVariant& value) { return NuloAValor(value, 1).toString(); }

// Strips only the space character, unlike QString::trimmed, so tabs and line ends stay. For "  ab
// " start stops at 2 and end at 4, giving "ab"; a text of blanks gives the empty text.
QString trimBlanks(const QString& value)
{
    int start = 0;
    int end = value.size();
    while (start < end && value.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && value.at(end - 1) == QLatin1Char(' '))
        --end;
    return value.mid(start, end - start);
}

} // namespace vt::admin

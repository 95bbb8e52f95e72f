/*
 * Converts database values to typed fields under strict rules and runs single SQL operations, each
 * on a connection opened for that call. A failed conversion returns false and leaves its reason in
 * a db::Error; fillRows and readOne hand their callbacks the same error object they later report
 * through failAdminOperation, so a bad field surfaces like a database failure. The integer
 * conversions share toWhole, which holds the range and rounding rules. Nothing is kept between
 * calls, so two calls in a row never form one transaction.
 */
#include "admin/RegisterFields.h"

#include "admin/AdminCollection.h"
#include "admin/AdminDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <cmath>
#include <limits>

namespace vt::admin::reg {

namespace {

// Integers and integer text are range-checked directly. Floating values and text such as "12.7" go
// through a double and are rounded, here to 13. out is written only on success, so a caller's
// variable keeps its value after a failure.
bool toWhole(const QVariant& value, qlonglong low, qlonglong high, qlonglong& out, db::Error& err)
{
    if (value.isNull() || !value.isValid()) {
        err.set(ErrInvalidNull, QStringLiteral("Uso no válido de Null"));
        return false;
    }
    bool ok = false;
    double number = 0;
    // Floating values skip the integer attempt so that their fraction reaches the one rounding
    // rule below.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        number = value.toDouble(&ok);
    } else {
        const qlonglong whole = value.toLongLong(&ok);
        if (ok) {
            if (whole < low || whole > high) {
                err.set(ErrOverflow, QStringLiteral("Desbordamiento"));
                return false;
            }
            out = whole;
            return true;
        }
        number = value.toString().trimmed().toDouble(&ok);
    }
    // Infinity and NaN are refused here because converting them to an integer further down would
    // be undefined.
    if (!ok || !std::isfinite(number)) {
        err.set(ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
        return false;
    }
    // Halves to even, as the classic integer conversions do.
    const double rounded = std::nearbyint(number);
    // The range is tested after rounding and before the cast. For 16 bits, 32767.4 becomes 32767
    // and fits, while 32767.5 goes to the even 32768 and overflows. In the default rounding mode
    // 2.5 gives 2 and 3.5 gives 4.
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high)) {
        err.set(ErrOverflow, QStringLiteral("Desbordamiento"));
        return false;
    }
    out = static_cast<qlonglong>(rounded);
    return true;
}

} // namespace

bool toInt32(const QVariant& value, int32_t& out, db::Error& err)
{
    qlonglong whole = 0;
    if (!toWhole(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), whole, err))
        return false;
    out = static_cast<int32_t>(whole);
    return true;
}

bool toInt16(const QVariant& value, int16_t& out, db::Error& err)
{
    qlonglong whole = 0;
    if (!toWhole(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), whole, err))
        return false;
    out = static_cast<int16_t>(whole);
    return true;
}

bool toDouble(const QVariant& value, double& out, db::Error& err)
{
    if (value.isNull() || !value.isValid()) {
        err.set(ErrInvalidNull, QStringLiteral("Uso no válido de Null"));
        return false;
    }
    bool ok = false;
    // Text is trimmed before parsing; other types use the variant's own conversion.
    const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                 : value.toDouble(&ok);
    if (!ok) {
        err.set(ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
        return false;
    }
    out = number;
    return true;
}

QString text(const QVariant& value)
{
    return NuloAValor(value, 1).toString();
}

bool nullableInt32(const QVariant& value, int32_t& out, db::Error& err)
{
    // Only Null is softened: text that is no number, or a number out of range, still fails in
    // toInt32.
    return toInt32(NuloAValor(value, 2), out, err);
}

QString trimBlanks(const QString& value)
{
    int start = 0;
    int end = value.size();
    while (start < end && value.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && value.at(end - 1) == QLatin1Char(' '))
        --end;
    // For "  ab " start stops at 2 and end at 4, giving "ab". A value of blanks only has start
    // meet end and gives the empty text. Tabs and line breaks stay, which QString::trimmed would
    // remove.
    return value.mid(start, end - start);
}

std::unique_ptr<db::Database> open(db::Error& err)
{
    return openAdminConnection(err);
}

bool strictText(const QVariant& value, QString& out, db::Error& err)
{
    if (value.isNull() || !value.isValid()) {
        err.set(ErrInvalidNull, QStringLiteral("Uso no válido de Null"));
        return false;
    }
    out = value.toString();
    return true;
}

bool fillRows(const QString& sql, const QVariantList& params,
              const std::function<bool(const db::Recordset& rs, db::Error& err)>& perRow)
{
    // The error lives outside the inner block, so the recordset and the connection are already
    // released when the failure is reported. A failed open takes the same way out: the loop is
    // skipped and the check after the block finds the error.
    db::Error err;
    {
        auto db = open(err);
        if (db) {
            auto rs = db->openRecordset(sql, params, err);
            while (err.ok() && !rs.eof()) {
                // A callback that returns false without setting err merely stops the loop, and the
                // fill still counts as successful. To signal a failure it has to set err.
                if (!perRow(rs, err))
                    break;
                rs.moveNext();
                if (!rs.lastError().ok())
                    err = rs.lastError();
            }
        }
    }
    if (!err.ok())
        return failAdminOperation(err);
    return true;
}

bool executeOne(const QString& sql, const QVariantList& params)
{
    db::Error err;
    auto db = open(err);
    if (!db)
        return failAdminOperation(err);
    if (!db->execute(sql, params, err))
        return failAdminOperation(err);
    return true;
}

bool exists(const QString& countSql, const QVariantList& params)
{
    db::Error err;
    auto db = open(err);
    if (!db)
        return failAdminOperation(err);
    const QVariant n = db->scalar(countSql, params, err);
    if (!err.ok())
        return failAdminOperation(err);
    return n.toLongLong() > 0;
}

int32_t firstKey(const QString& sql, const QVariantList& params)
{
    db::Error err;
    auto db = open(err);
    if (!db) {
        failAdminOperation(err);
        return 0;
    }
    auto rs = db->openRecordset(sql, params, err);
    int32_t id = 0;
    // The result of toInt32 can be ignored because the check below reads err. A Null key in the
    // first row is thus a reported failure, unlike a statement without rows, which gives 0
    // quietly.
    if (err.ok() && !rs.eof())
        toInt32(rs.value(0), id, err);
    if (!err.ok()) {
        failAdminOperation(err);
        return 0;
    }
    return id;
}

bool readOne(const QString& sql, const QVariantList& params,
             const std::function<bool(const db::Recordset& rs, db::Error& err)>& load)
{
    db::Error err;
    auto db = open(err);
    if (!db)
        return failAdminOperation(err);
    auto rs = db->openRecordset(sql, params, err);
    if (!err.ok())
        return failAdminOperation(err);
    if (rs.eof())
        return false;
    // load has to set err whenever it returns false, since that error is what gets reported.
    if (!load(rs, err))
        return failAdminOperation(err);
    return true;
}

void setDuplicateKey(db::Error& err)
{
    err.set(457, duplicateKeyText());
}

} // namespace vt::admin::reg

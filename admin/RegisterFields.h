#pragma once
// Field reading shared by the taxpayer register classes (taxpayers, their catalogues and
// representatives): the strict conversions a direct field read makes (a Null or a value that
// does not fit fails with an error the operation then reports), and the text columns read
// through the null-to-default rule.

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>

#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>

namespace vt::db {
class Database;
class Recordset;
}

namespace vt::admin::reg {

// Error numbers and texts of the failed conversions, as the entity layer reports them.
inline constexpr int ErrOverflow = 6;
inline constexpr int ErrTypeMismatch = 13;
inline constexpr int ErrInvalidNull = 94;

// A whole number of 32 bits; Null, a non-number or a value out of range fail.
bool toInt32(const QVariant& value, int32_t& out, db::Error& err);
// A whole number of 16 bits (states, years); the same failures.
bool toInt16(const QVariant& value, int16_t& out, db::Error& err);
// A double; Null or a non-number fail.
bool toDouble(const QVariant& value, double& out, db::Error& err);

// A text column through the null-to-default rule (Null gives the empty text).
QString text(const QVariant& value);
// A numeric column that may be empty, through the null-to-default rule (Null gives 0).
bool nullableInt32(const QVariant& value, int32_t& out, db::Error& err);

// Trims blanks (spaces only) at both ends, as the classic Trim.
QString trimBlanks(const QString& value);

// A text column read directly: Null fails.
bool strictText(const QVariant& value, QString& out, db::Error& err);

// One administration connection for one operation; null with the error filled on failure.
std::unique_ptr<db::Database> open(db::Error& err);

// A list fill: one connection, the statement, perRow for each row in order until it fails.
// A failure is reported (the database's text, critical icon, program title) and gives false; the
// rows handled before it stay handled.
bool fillRows(const QString& sql, const QVariantList& params,
              const std::function<bool(const db::Recordset& rs, db::Error& err)>& perRow);

// One statement on a connection of its own; a failure is reported as fillRows does and gives false.
bool executeOne(const QString& sql, const QVariantList& params);

// Whether a count on a connection of its own is above 0; a failure is reported as fillRows does
// and gives false.
bool exists(const QString& countSql, const QVariantList& params);

// The key (a whole number of 32 bits) in the first column of the statement's first row; 0 when
// there is none, or after a failure, which is reported as fillRows does.
int32_t firstKey(const QString& sql, const QVariantList& params);

// A single-row read: one connection, the statement, load for its first row. No row gives false
// quietly; a failure is reported as fillRows does and gives false.
bool readOne(const QString& sql, const QVariantList& params,
             const std::function<bool(const db::Recordset& rs, db::Error& err)>& load);

// The error of a collection that refuses a key it already holds.
void setDuplicateKey(db::Error& err);

} // namespace vt::admin::reg

#pragma once
// One administration entity operation: its own connection opened from the connection text,
// the database's error, and the conversions of column values to the entity's types.
//
//     vt::admin::AdminOperation op;
//     if (!op.open()) return op.fail();          // message box, critical icon, false
//     auto rs = op.db().openRecordset(sql, {id}, op.err);
//
// The connection closes when the object goes out of scope (rolling back an open transaction).

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vt::admin {

class AdminOperation {
public:
    AdminOperation() = default;
    AdminOperation(const AdminOperation&) = delete;
    AdminOperation& operator=(const AdminOperation&) = delete;

    // Opens the connection; false (with err set) when it cannot be opened.
    bool open();
    db::Database& db() { return *db_; }
    bool isOpen() const { return db_ != nullptr; }

    // Shows err (or text) with the critical icon and returns false; closes the connection.
    bool fail();
    bool fail(const QString& text);
    // Opens the connection and the statement into rs; true when it gave a row. A failure is shown
    // (as fail does) and gives false like an empty result: either way there is nothing to read.
    bool openFirstRow(const QString& sql, const QVariantList& params, db::Recordset& rs);
    // A list fill: opens the connection and the statement, then perRow for each row in order.
    // perRow reports its own failure (through fail) and returns false to stop; a failure of the
    // connection or the statement is shown here.
    void eachRow(const QString& sql, const QVariantList& params,
                 const std::function<bool(const db::Recordset& rs)>& perRow);
    // Closes the connection without a message (operations that report nothing).
    void close() { db_.reset(); }

    // Reads a number or date column of the current row into target. A Null or a value that does
    // not fit fails with the conversion's text (as fail does) and leaves target as it was.
    bool read(const db::Recordset& rs, const char* column, int16_t& target);
    bool read(const db::Recordset& rs, const char* column, int32_t& target);
    bool read(const db::Recordset& rs, const char* column, QDateTime& target);

    db::Error err;

private:
    std::unique_ptr<db::Database> db_;
};

// Texts of the classic conversion errors an entity operation meets while reading a row.
QString invalidNullText();   // a Null where a number or a date is required
QString overflowText();      // a number outside the property's range

// Column value conversions. Empty on a Null or a value that does not fit; the caller takes its
// error path with the matching text (conversionErrorText).
std::optional<int16_t> toInt16(const QVariant& value);
std::optional<int32_t> toInt32(const QVariant& value);
std::optional<double> toDouble(const QVariant& value);
// ISO text "YYYY-MM-DD HH:MM:SS" (or a date without time); empty on Null or bad text.
std::optional<QDateTime> toDateTime(const QVariant& value);
QString conversionErrorText(const QVariant& value);

// A stored date for an unset one: the classic zero date.
QVariant dateForStore(const QDateTime& value);

// Reads a text column through NuloAValor with kind 1.
QString textOf(const db::Recordset& rs, const char* column);

} // namespace vt::admin

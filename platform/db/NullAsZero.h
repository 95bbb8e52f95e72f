#pragma once
// Reading figures that a row may hold empty: a select list that gives a Null amount or mark as 0.
// Rows an older release or an outside writer left with Null in a figure are read through it, so a
// reader that adds them never meets a Null and the work is SQLite's, not a pass over the rows.

#include <QString>
#include <QStringList>

#include <functional>

namespace vt::db {

// `columns` in their order, each one `asZero` picks written "IFNULL(c, 0) AS c" (found by its own
// name in the recordset), the others as they are.
QString selectReadingNullAsZero(const QStringList& columns, const std::function<bool(const QString&)>& asZero);

} // namespace vt::db

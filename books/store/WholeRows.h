#pragma once
// A document row stored whole: the amounts (nd...) and marks (b...) a write gave no value for are 0.
// A period's layout leaves out the columns of later periods; a Null there is no amount and no mark
// for every reader that adds or compares it, and some readers meet it as "Uso no válido de Null".

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vt::db {
class Database;
class Recordset;
} // namespace vt::db

namespace vt::books {

// The figure columns of `tabla` (its key `clave` left out), found once per file and table; found
// again when `again` (a statement made from them failed: the file may have been replaced). Null on
// failure, with err set.
const QStringList* figureColumns(vt::db::Database& db, const QString& tabla, const QString& clave, bool again,
                                 vt::db::Error& err);
// The INSERT of a new row of `tabla` whose values are bound in the order of `columnas` (compared
// with the table's names without letter case): a figure column among them bound Null is written 0,
// and every figure column of the table not among them is written 0, so that the one statement stores
// the row whole. Empty on failure, with err set; `again` as for figureColumns.
QString wholeRowInsert(vt::db::Database& db, const QString& tabla, const QString& clave, const QStringList& columnas,
                       bool again, vt::db::Error& err);
// Adds a new row of `tabla` whole in one statement (wholeRowInsert), `valores` bound to `columnas`
// in order; its key is then db.lastInsertId(). False with err set, and nothing stored.
bool insertWholeRow(vt::db::Database& db, const QString& tabla, const QString& clave, const QStringList& columnas,
                    const QVariantList& valores, vt::db::Error& err);
// Sets 0, in the new row pending in rs (after addNew() and its values), every figure column of
// `tabla` that was left empty: no statement more than the row's own insert. False with err set.
bool zeroEmptyFigures(vt::db::Database& db, const QString& tabla, const QString& clave, vt::db::Recordset& rs,
                      vt::db::Error& err);

} // namespace vt::books

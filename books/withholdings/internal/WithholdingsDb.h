#pragma once
// The databases the withholdings book works on: the books database ("Nol"), the parameter
// database by its alias, and the parameter database attached to the books connection as "par"
// for the statements that join its tables to Retenciones.

#include <QString>
#include <QVariant>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::books::ret {

vt::db::Database& nol();
vt::db::Database& param();
// Attaches the session's parameter database (its path bound, never in the text) as "par" on the
// books connection, once; false with err filled when it cannot.
bool attachParam(vt::db::Database& db, vt::db::Error& err);
// A value as a number when it is one (a numeric text too), else 0.
double numberOr0(const QVariant& v);
bool isNumeric(const QVariant& v);
// A date column's value as a date; invalid when it holds none.
QDate dateOf(const QVariant& v);
// Period texts at or after the loan withholding.
bool loanPeriod();

} // namespace vt::books::ret

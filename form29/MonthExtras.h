#pragma once
// The purchase summary row of the month (COMDATA_mm) and the month-close carry of code 724.

#include "platform/db/DbError.h"

#include <QString>

#include <cstdint>

namespace vt::db {
class Database;
}

namespace vt::f29 {

// Empties the purchase summary table `tabla` (COMDATA_mm) of `db` and adds its one row with every
// column 0: a row with an empty figure stops every reader that adds it. Both in one statement
// pair the caller's transaction holds; false with err on failure.
bool layBlankPurchaseSummary(vt::db::Database& db, const QString& tabla, vt::db::Error& err);

// "SELECT ... FROM <tabla>" with every column of the purchase summary table read as 0 where it is
// empty (a row an earlier release or another workstation left half written). Empty with err when
// the table's columns cannot be read.
QString purchaseSummarySelect(vt::db::Database& db, const QString& tabla, vt::db::Error& err);

} // namespace vt::f29

// The purchase summary row of the working month made sure of, and its withholding summary
// computed. False with err when the table cannot be read or the row not saved: the period
// opening then takes its failure path.
bool CreaFilaComdataMes(vt::db::Error& err);
bool ResumenRetencionComdata(vt::db::Error& err);

namespace vt::f29 {
// The code 724 the month after `mes` (1 to 11) carries in: its ndc724_ANT, rounded to the peso, 0
// when Null, when the month has no row or its table or column is not there yet. False with err when
// the next month's record cannot be read (another workstation's lock): what it carries is unknown.
bool readCarried724(int16_t mes, double& valor, vt::db::Error& err);
// GrabaCod724Anterior with the failure given back in err; a remainder below 0 is carried as 0.
bool writeCarried724(double valor, int16_t mes, vt::db::Error& err);
} // namespace vt::f29

// The code 724 carried into the month after `mes`, in every year (0 for December and when it
// cannot be read): a close compares with what that month really carries.
double LeeCod724Anterior(int16_t mes);
// False when the carry could not be written into the next month's record, or that record could not
// be read (nothing is added then); nothing to write is a success.
bool GrabaCod724Anterior(double valor, int16_t mes);
bool AgregaColumnas724(int16_t mes);

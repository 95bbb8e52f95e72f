#pragma once
// What every computation of the feed shares: the books database, the numbers of a result, the
// three ways a failure is reported, and the month's establishment details that the counts join.

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace vt::db {
class Database;
class Recordset;
} // namespace vt::db

namespace vt::feed {

// A result column as a number: 0 when Null or not numeric.
double num(const QVariant& v);
// A whole number as SQL text.
QString sqlInt(qlonglong n);
// " AND <column> = <establishment>" when the scope is one establishment, empty otherwise.
QString scopeCondition(int16_t alcance, const QString& column, int32_t sucursal);
// The working period is April 2008 or later.
bool fromApril2008();

// Opens a read recordset on the books database; false (error pair of the books layer set) on a
// refused statement.
bool openBooks(vt::db::Recordset& rs, const QString& sql, vt::db::Error& err);

// The three report styles: silent into gMensaje ("Error n: text"), an information box
// ("Error : n text"), an error box ("Error n: text").
void noteError(const vt::db::Error& err);
void showInfoError(const vt::db::Error& err);
void showCriticalError(const vt::db::Error& err);

// The month's establishment details of the definitions database as the temporary view
// TbDetSucVta of the books connection, for as long as the object lives. The definitions
// database is attached by its path as a bound value, so no path can change the statement.
class DetailsView {
public:
    DetailsView(int16_t mes, vt::db::Error& err);
    ~DetailsView();
    DetailsView(const DetailsView&) = delete;
    DetailsView& operator=(const DetailsView&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool attached_ = false;
};

} // namespace vt::feed

#pragma once
// What every computation of the feed shares: the books database, the numbers of a result, the
// three ways a failure is reported, and the month's establishment details that the counts join.

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <map>
#include <vector>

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

// -1, 0 or 1 as `a` is below, equal to or above `b` (Null when either is), as SQL compares them.
QString comparison(const QString& a, const QString& b);

// Opens a read recordset on the books database; false (error pair of the books layer set) on a
// refused statement.
bool openBooks(vt::db::Recordset& rs, const QString& sql, vt::db::Error& err);

// The sums of a month's rows by a small whole-number key, taken in one pass: what GROUP BY gives,
// without SQLite first sorting every row of the month. The statement selects the key columns
// first, then the values to add up, each under the name the reader asks for; groups come in key
// order, and a sum over Null values only is Null, as in SQL.
class SummedRows {
public:
    // False (error pair of the books layer set) on a refused statement.
    bool open(const QString& sql, int keyColumns, vt::db::Error& err, const QVariantList& params = {});
    // The same groups added up inside the statement (GroupSums), so one row comes back instead of
    // one a document: the key and value expressions, and the statement's FROM and WHERE. The
    // groups are read by position only.
    bool openGrouped(const QStringList& keys, const QStringList& values, const QString& from, vt::db::Error& err,
                     const QVariantList& params = {});
    // A key that costs much a row (a mask of many conditions) worked out once per kind of row
    // instead: the rows are told apart by `exact` (type and value) and `signs` (how each compares
    // with 0: Null, below, at, above, text), which together must decide the key; the key is then
    // read from one row of each kind, by its rowid, from `table` alone (so it names that table's
    // columns only and takes no parameter).
    struct RowKinds {
        int key = 0; // the position of the sampled key among the keys
        QStringList exact, signs;
        QString table;
    };
    bool openGrouped(const QStringList& keys, const QStringList& values, const QString& from, const RowKinds& kinds,
                     vt::db::Error& err, const QVariantList& params = {});
    bool eof() const { return it_ == groups_.end(); }
    void moveNext() { ++it_; }
    // A key or a sum by its column name; "Filas" is the group's row count.
    QVariant value(const QString& name) const;
    // By position: key column i (Null as -1), the sum of value column i (0 when Null), the rows.
    qint64 key(int i) const;
    double sum(int i) const;
    double rows() const { return eof() ? 0 : double(it_->second.rows); }

private:
    bool openSummed(const QStringList& keys, const QStringList& values, const QString& from, const RowKinds* kinds,
                    vt::db::Error& err, const QVariantList& params);
    struct Group {
        std::vector<QVariant> key;
        std::vector<double> sums;
        std::vector<bool> summed;
        qint64 rows = 0;
    };
    std::vector<QString> names_;
    int keyColumns_ = 0;
    std::map<std::vector<std::pair<bool, qint64>>, Group> groups_;
    std::map<std::vector<std::pair<bool, qint64>>, Group>::const_iterator it_ = groups_.end();
};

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
    void keep() { kept_ = true; }

private:
    bool ok_ = false;
    bool attached_ = false;
    bool shared_ = false;
    bool kept_ = false;
};

// While one is alive, the establishment details of its month stay attached and the counts of that
// month share them instead of attaching their own (a book-totals run makes some thirty counts).
class DetailsRun {
public:
    explicit DetailsRun(int16_t mes);
    ~DetailsRun();
    DetailsRun(const DetailsRun&) = delete;
    DetailsRun& operator=(const DetailsRun&) = delete;

private:
    bool holds_ = false;
};

} // namespace vt::feed

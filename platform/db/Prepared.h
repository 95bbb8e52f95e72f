#pragma once
// vt::db::Prepared — one statement its user keeps prepared over many runs (the rows of an import,
// of a load, a recordset's added rows): each value bound by its own type straight from the
// caller's field, with no QVariant made for it, and run again without a look-up in the
// connection's statement cache. Got from Database::prepareStatement; it shares the connection, so a
// Database closed meanwhile makes run() fail with 3420. Movable, not copyable; when destroyed the
// statement goes back to the connection's cache.
//
//     vt::db::Prepared ins = db.prepareStatement("INSERT INTO t (a, b) VALUES (?, ?)", err);
//     for (const Row& r : rows) {
//         ins.bindInteger(1, r.a);
//         ins.bindText(2, r.b);
//         if (!ins.run(err)) return false;
//     }
//
// Values are stored as execute() stores them (Database.h): bindYesNo -1 / 0, bindDate
// "YYYY-MM-DD 00:00:00", bind(QVariant) by the QVariant's type. Parameters are 1-based. As in the
// C API, a value stays bound from run to run until bound again (a parameter never bound is Null),
// so a caller that binds every parameter each run pays nothing to unbind them; the statement goes
// back to the cache unbound.

#include "platform/db/DbError.h"

#include <QDate>
#include <QStringView>
#include <QVariant>

#include <memory>

namespace vt::db {

struct PreparedState; // internal

class Prepared {
public:
    Prepared();
    ~Prepared();
    Prepared(Prepared&&) noexcept;
    Prepared& operator=(Prepared&&) noexcept;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    bool isValid() const; // prepared (false when the preparation failed)
    int parameterCount() const;

    void bindNull(int i);
    void bindInteger(int i, qint64 v);
    void bindNumber(int i, double v); // a NaN or an infinity makes the run fail with 6 (no column keeps it)
    void bindYesNo(int i, bool v);
    void bindText(int i, QStringView v); // a null or empty view binds the empty text, not Null
    // An invalid date binds Null; a year outside 100 to 9999 makes the run fail with 6.
    void bindDate(int i, const QDate& d);
    void bind(int i, const QVariant& v); // as execute() binds it, with its checks

    // Runs the statement to its end (rows changed and the last key kept on the connection, as
    // execute() keeps them). False with err set when a value bound since the last run was refused
    // (nothing is run then) or the statement failed.
    bool run(Error& err);

    // Internal: made by the database layer.
    explicit Prepared(std::unique_ptr<PreparedState> state);

private:
    std::unique_ptr<PreparedState> d_;
};

} // namespace vt::db

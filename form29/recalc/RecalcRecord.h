#pragma once
// What every recalculation step shares: numbers that may be empty (Null) with the arithmetic and
// three-valued comparisons of a Variant, the reading of a record's row by column name, the one
// way a step writes the month record (first row, edit, set, save; the edit dropped on any early
// exit), the month work tables, and the check-style messages.
//
// Failures. A step that touches a database takes a vt::db::Error& and stops at the first failure
// with the error left there (and false where it returns a status); nothing is shown for it, the
// caller reports it. A Null read as a number fails with kInvalidUseOfNull.

#include "session/F29State.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace vt::db {
class Recordset;
struct Error;
} // namespace vt::db

namespace vt::f29 {

inline constexpr int kInvalidUseOfNull = 94;
// Sets err to the failure of a Null used as a number (kept when err already holds a failure).
void failInvalidNull(vt::db::Error& err);

// A comparison's answer with Null: neither true nor false.
enum class Tri { False, True, Null };
Tri operator&&(Tri a, Tri b);
Tri operator||(Tri a, Tri b);
// A condition is met only when it is True.
inline bool met(Tri t) { return t == Tri::True; }

// A number read from a record: empty (Null) or a Double. Sums and products with Null are Null;
// comparisons with Null are Null.
class Var {
public:
    Var() = default;
    Var(double v) : v_(v) {} // NOLINT: a number is a Variant
    static Var from(const QVariant& v);
    bool isNull() const { return !v_.has_value(); }
    double orZero() const { return v_.value_or(0); }
    // The number; a Null fails err and gives 0.
    double number(vt::db::Error& err) const;
    QVariant toVariant() const { return v_ ? QVariant(*v_) : QVariant(); }

    friend Var operator+(Var a, Var b) { return a.v_ && b.v_ ? Var(*a.v_ + *b.v_) : Var(); }
    friend Var operator-(Var a, Var b) { return a.v_ && b.v_ ? Var(*a.v_ - *b.v_) : Var(); }
    friend Var operator*(Var a, Var b) { return a.v_ && b.v_ ? Var(*a.v_ * *b.v_) : Var(); }
    friend Tri operator>(Var a, Var b)
    {
        return cmp(a, b, [](double x, double y) { return x > y; });
    }
    friend Tri operator<(Var a, Var b)
    {
        return cmp(a, b, [](double x, double y) { return x < y; });
    }
    friend Tri operator==(Var a, Var b)
    {
        return cmp(a, b, [](double x, double y) { return x == y; });
    }
    friend Tri operator!=(Var a, Var b)
    {
        return cmp(a, b, [](double x, double y) { return x != y; });
    }

private:
    template <class F>
    static Tri cmp(Var a, Var b, F f)
    {
        if (!a.v_ || !b.v_)
            return Tri::Null;
        return f(*a.v_, *b.v_) ? Tri::True : Tri::False;
    }
    std::optional<double> v_;
};

// Reads the current row of a recordset by column name (without regard to case). The first
// failure (no current row, a column the row does not have, a Null read as a number) stays in err
// and every later read gives Null or 0.
class RowReader {
public:
    RowReader(const vt::db::Recordset& rs, vt::db::Error& err) : rs_(rs), err_(err) {}
    QVariant raw(const QString& column);
    Var var(const QString& column) { return Var::from(raw(column)); }
    // The number; a Null fails.
    double num(const QString& column) { return var(column).number(err_); }
    // The number, a Null read as 0.
    double zn(const QString& column) { return var(column).orZero(); }
    bool ok() const;

private:
    const vt::db::Recordset& rs_;
    vt::db::Error& err_;
};

// Moves the month record (gRsF29 unless told) to its first row and opens it for editing. Values
// are set one by one and written by save(); when the object goes before save() the pending edit
// is dropped, so a later save of the shared record never commits it.
class MonthRecordEdit {
public:
    explicit MonthRecordEdit(vt::db::Error& err, vt::db::Recordset& rs = gRsF29);
    ~MonthRecordEdit();
    MonthRecordEdit(const MonthRecordEdit&) = delete;
    MonthRecordEdit& operator=(const MonthRecordEdit&) = delete;
    bool ok() const;
    void set(const QString& column, const QVariant& value);
    void set(const QString& column, Var value) { set(column, value.toVariant()); }
    void set(const QString& column, double value) { set(column, QVariant(value)); }
    bool save();

private:
    vt::db::Recordset& rs_;
    vt::db::Error& err_;
    bool saved_ = false;
};

// Writes columns of the month record in one edit; false with err on failure.
bool writeMonthRecord(const std::vector<std::pair<QString, QVariant>>& values, vt::db::Error& err);

// The month's work table of a stem: "VTADATA" -> "VTADATA_03" in March.
QString monthTable(const QString& stem);
// Opens an editable recordset on the Form 29 database; a failed open leaves err. Opens nothing
// when err already holds a failure.
vt::db::Recordset openF29(const QString& sql, vt::db::Error& err);

// The Form 29 line of a code as its decimal text (0 when the code has no line).
QString lineText(const QString& codigo);
// A failed check: the beep, then the text with OK and the exclamation icon, the program's title.
void checkWarning(const QString& texto);
// A failed read of the code-value store: the text with OK only, the program's title.
void storeNotice(const QString& texto);

// The stored value of one code of the code-value store in the working month through
// TraerCodigosF29; no row or an empty value gives 0, and so does a store table never made (after
// `aviso`). Any other failed read gives 0 and fills err (its text `aviso`, shown unless another
// program's hold refused it): the step must then store nothing.
double storeCode(const QString& codigo, const QString& aviso, vt::db::Error& err);

} // namespace vt::f29

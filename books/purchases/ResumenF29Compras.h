#pragma once
// The purchases part of the Form 29 as the book window's two summary tabs show it: one row per
// form line, by the form's version of the working period.

#include <QString>
#include <vector>

struct F29Compras;

namespace vt::books::purchases {

struct F29SummaryRow {
    QString linea;   // line number shown
    QString glosa;   // caption
    QString codigo1; // empty: the row has a single code
    double monto1 = 0;
    QString codigo2;
    double monto2 = 0;
    bool enabled = true; // false: a row of a later form version, blank
    bool visible = true;
};

// periodo: "yyyymm"; tipoIngreso 1 totalized; c544A the month record's code-544 amount.
std::vector<F29SummaryRow> f29FrontRows(const F29Compras& f, const QString& periodo, int tipoIngreso, double c544A);
std::vector<F29SummaryRow> f29BackRows(const F29Compras& f, const QString& periodo);

} // namespace vt::books::purchases

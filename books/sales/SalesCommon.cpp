// Small helpers the sales book's rules share: the period tests, a stored amount read as a number and the
// failure test of a database call.

#include "books/sales/internal/SalesCommon.h"

#include "books/sales/SignoVentas.h"

#include "books/store/BasesLibros.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"

namespace vt::books::sales {

// The second arm is needed because the month test alone would turn away January to March of later
// years: February 2009 passes by its year, March 2008 fails both.
bool fromApril2008() { return (gAnoTrabajo >= 2008 && gMesTrabajo >= 4) || gAnoTrabajo >= 2009; }

// Compared as text, which follows date order as long as both sides are six-digit "yyyymm".
bool fromPeriod(const char* periodo) { return PeriodoActual() >= QLatin1String(periodo); }

double amountOf(const QVariant& v)
{
    // A Sum over no rows comes back Null and counts as 0.
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

bool failed(const vt::db::Error& err) { return vt::books::dbCallFailed(err); }

void showSumError(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Error : ") + QString::number(err.number) + QLatin1Char(' ') + err.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

void showListError(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

void noteError(const vt::db::Error& err)
{
    gMensaje = QStringLiteral("Error ") + QString::number(err.number) + QLatin1Char(':') + err.text;
}

QString esNotaCreditoVenta(const QString& alias)
{
    // The outer parentheses let a caller put NOT in front of the test.
    return QStringLiteral("(") + (alias.isEmpty() ? QString() : alias + QLatin1Char('.'))
           + QStringLiteral("nbTipoDoc IN (2, 6))");
}

QString montoConSignoVenta(const QString& alias, const QString& monto)
{
    // The sign multiplies what directly follows it, so `monto` must be one column or a
    // parenthesised expression. A type 6 document of 500 gives -500.
    return QStringLiteral("(CASE WHEN ") + esNotaCreditoVenta(alias) + QStringLiteral(" THEN -1 ELSE 1 END * ") + monto
           + QStringLiteral(")");
}

QString establishmentClause(bool filtra, int sucursal)
{
    // Starts with AND, so it must follow an existing condition.
    return filtra ? QStringLiteral(" AND nlNumItemSuc = ") + QString::number(sucursal) : QString();
}

} // namespace vt::books::sales

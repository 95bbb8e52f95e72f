// Helpers the sales stores share: the error text of a routine, the six-character user code and a stored
// date read back.

#include "books/sales/internal/StoreCommon.h"

#include "books/sales/VentasNac.h"
#include "platform/db/DbError.h"

namespace vt::books::sales {

QString routineError(const char* rutina, const vt::db::Error& err)
{
    return QStringLiteral("Error ") + QLatin1String(rutina) + QStringLiteral(" :") + QString::number(err.number)
           + QLatin1Char(':') + err.text;
}

QString sixCharacters(const QString& s) { return s.leftJustified(6, QLatin1Char(' '), true); }

QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return fechaCero();
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d : fechaCero();
}

QString accountFilter(int filtro)
{
    if (filtro == 0)
        return {};
    return filtro == -1 ? QStringLiteral(" AND nlNumItemCta = -1") : QStringLiteral(" AND nlNumItemCta <> -1");
}

QString digitsOnly(const QString& columna)
{
    return QStringLiteral(" AND trim(") + columna + QStringLiteral(", ' ') <> '' AND NOT trim(") + columna
           + QStringLiteral(", ' ') GLOB '*[^0-9]*'");
}

} // namespace vt::books::sales

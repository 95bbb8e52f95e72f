// Reading figures that a row may hold empty: a select list that gives a Null amount or mark as 0.

#include "platform/db/NullAsZero.h"

namespace vt::db {

QString selectReadingNullAsZero(const QStringList& columns, const std::function<bool(const QString&)>& asZero)
{
    QStringList lista;
    lista.reserve(columns.size());
    for (const QString& c : columns)
        lista << (asZero(c) ? QStringLiteral("IFNULL(%1, 0) AS %1").arg(c) : c);
    return lista.join(QStringLiteral(", "));
}

} // namespace vt::db

#include "books/store/WholeRows.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace vt::books {

namespace {

bool isNumber(vt::db::JetType t)
{
    using vt::db::JetType;
    return t == JetType::Byte || t == JetType::Short || t == JetType::Long || t == JetType::Single
           || t == JetType::Double || t == JetType::Currency || t == JetType::YesNo;
}

// An amount "nd..." or a mark "bName".
bool isFigure(const QString& nombre)
{
    if (nombre.startsWith(QLatin1String("nd"), Qt::CaseInsensitive))
        return true;
    return nombre.size() > 1 && nombre[0] == QLatin1Char('b') && nombre[1].isUpper();
}

} // namespace

bool zeroEmptyFigures(vt::db::Database& db, const QString& tabla, const QString& clave, const QVariant& valor,
                      vt::db::Error& err)
{
    QStringList sets;
    for (const vt::db::ColumnInfo& c : db.columns(tabla, err))
        if (isNumber(c.type) && isFigure(c.name) && c.name.compare(clave, Qt::CaseInsensitive) != 0)
            sets << QStringLiteral("[%1] = IFNULL([%1], 0)").arg(c.name);
    if (!err.ok())
        return false;
    if (sets.isEmpty())
        return true;
    return db.execute(
        QStringLiteral("UPDATE [%1] SET %2 WHERE [%3] = ?").arg(tabla, sets.join(QStringLiteral(", ")), clave), {valor},
        err);
}

} // namespace vt::books

#include "books/store/WholeRows.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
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

struct Figures {
    QStringList columns;
    QString update; // empty when the table has none
};

// A loader adds tens of thousands of rows to one table: its figure columns are found once per file
// and table. Found again when a statement made from them fails: the file may have been replaced.
const Figures* figuresOf(vt::db::Database& db, const QString& tabla, const QString& clave, bool again,
                         vt::db::Error& err)
{
    static QHash<QString, Figures> conocidas;
    const QString llave = db.path() + QLatin1Char('|') + tabla + QLatin1Char('|') + clave;
    auto it = conocidas.find(llave);
    if (it != conocidas.end() && !again)
        return &*it;
    Figures f;
    QStringList sets;
    for (const vt::db::ColumnInfo& c : db.columns(tabla, err))
        if (isNumber(c.type) && isFigure(c.name) && c.name.compare(clave, Qt::CaseInsensitive) != 0) {
            f.columns << c.name;
            sets << QStringLiteral("[%1] = IFNULL([%1], 0)").arg(c.name);
        }
    if (!err.ok())
        return nullptr;
    if (!sets.isEmpty())
        f.update =
            QStringLiteral("UPDATE [%1] SET %2 WHERE [%3] = ?").arg(tabla, sets.join(QStringLiteral(", ")), clave);
    return &*conocidas.insert(llave, f);
}

} // namespace

const QStringList* figureColumns(vt::db::Database& db, const QString& tabla, const QString& clave, bool again,
                                 vt::db::Error& err)
{
    const Figures* f = figuresOf(db, tabla, clave, again, err);
    return f ? &f->columns : nullptr;
}

bool zeroEmptyFigures(vt::db::Database& db, const QString& tabla, const QString& clave, const QVariant& valor,
                      vt::db::Error& err)
{
    for (const bool again : {false, true}) {
        const Figures* f = figuresOf(db, tabla, clave, again, err);
        if (!f)
            return false;
        if (f->update.isEmpty() || db.execute(f->update, {valor}, err))
            return true;
    }
    return false;
}

bool zeroEmptyFigures(vt::db::Database& db, const QString& tabla, const QString& clave, vt::db::Recordset& rs,
                      vt::db::Error& err)
{
    const Figures* f = figuresOf(db, tabla, clave, false, err);
    if (!f)
        return false;
    for (const QString& c : f->columns)
        if (rs.hasField(c) && rs.value(c).isNull() && !rs.setValue(c, 0))
            return false;
    return true;
}

} // namespace vt::books

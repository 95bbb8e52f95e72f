/*
 * Builds and runs inserts that leave no amount or mark column of a new row Null. Figure columns
 * are recognised by type and name together and kept in a cache for the whole process, on which
 * both ways of filling a row depend. One way goes from column list to SQL text, prepared statement
 * and bound values; the other completes a row pending in a recordset.
 */
#include "books/store/WholeRows.h"

#include "platform/db/Database.h"
#include "platform/db/Prepared.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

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
    // The amount prefix matches in any letter case, but a mark needs a small b followed by a
    // capital: "bCliente" is one, "banco" is not.
    if (nombre.startsWith(QLatin1String("nd"), Qt::CaseInsensitive))
        return true;
    return nombre.size() > 1 && nombre[0] == QLatin1Char('b') && nombre[1].isUpper();
}

} // namespace

// A loader adds tens of thousands of rows to one table: its figure columns are found once per file
// and table. Found again when a statement made from them fails: the file may have been replaced.
const QStringList* figureColumns(vt::db::Database& db, const QString& tabla, const QString& clave, bool again,
                                 vt::db::Error& err)
{
    static QHash<QString, QStringList> conocidas;
    // The path is part of the key because the same table can have other columns in another
    // period's file.
    const QString llave = db.path() + QLatin1Char('|') + tabla + QLatin1Char('|') + clave;
    auto it = conocidas.find(llave);
    if (it != conocidas.end() && !again)
        return &*it;
    QStringList columnas;
    for (const vt::db::ColumnInfo& c : db.columns(tabla, err))
        if (isNumber(c.type) && isFigure(c.name) && c.name.compare(clave, Qt::CaseInsensitive) != 0)
            columnas << c.name;
    // Tested before the insertion, so that a failed read is not remembered as a table without
    // figures.
    if (!err.ok())
        return nullptr;
    // The pointer leads into the hash and may not outlive a later insertion: copy or walk the list
    // before asking for another.
    return &*conocidas.insert(llave, columnas);
}

QString wholeRowInsert(vt::db::Database& db, const QString& tabla, const QString& clave, const QStringList& columnas,
                       bool again, vt::db::Error& err)
{
    const QStringList* cifras = figureColumns(db, tabla, clave, again, err);
    if (!cifras)
        return {};
    // resto starts as all the figures and loses each one the caller names; what is left gets a
    // literal 0. With figures ndNeto and bNulo and the columns sRut and ndNeto, the values are (?,
    // IFNULL(?, 0), 0).
    QStringList resto = *cifras, nombres, marcas;
    for (const QString& c : columnas) {
        const auto igual = [&c](const QString& cifra) { return cifra.compare(c, Qt::CaseInsensitive) == 0; };
        const qsizetype i = std::find_if(resto.cbegin(), resto.cend(), igual) - resto.cbegin();
        nombres << QLatin1Char('[') + c + QLatin1Char(']');
        marcas << (i < resto.size() ? QStringLiteral("IFNULL(?, 0)") : QStringLiteral("?"));
        if (i < resto.size())
            resto.removeAt(i);
    }
    for (const QString& c : resto) {
        nombres << QLatin1Char('[') + c + QLatin1Char(']');
        marcas << QStringLiteral("0");
    }
    return QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
        .arg(tabla, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

bool insertWholeRow(vt::db::Database& db, const QString& tabla, const QString& clave, const QStringList& columnas,
                    const QVariantList& valores, vt::db::Error& err)
{
    vt::db::Prepared st;
    // The first pass may use remembered columns; only if its statement cannot be prepared are they
    // read again, once.
    for (const bool again : {false, true}) {
        const QString sql = wholeRowInsert(db, tabla, clave, columnas, again, err);
        if (sql.isEmpty())
            return false;
        st = db.prepareStatement(sql, err);
        if (st.isValid())
            break;
    }
    if (!st.isValid())
        return false;
    // Parameters count from 1. The literal zeros take no parameter, so the positions are exactly
    // those of columnas.
    for (qsizetype i = 0; i < valores.size(); ++i)
        st.bind(static_cast<int>(i + 1), valores[i]);
    return st.run(err);
}

bool zeroEmptyFigures(vt::db::Database& db, const QString& tabla, const QString& clave, vt::db::Recordset& rs,
                      vt::db::Error& err)
{
    const QStringList* columnas = figureColumns(db, tabla, clave, false, err);
    if (!columnas)
        return false;
    for (const QString& c : *columnas)
        if (rs.hasField(c) && rs.value(c).isNull() && !rs.setValue(c, 0)) {
            err = rs.lastError();
            return false;
        }
    return true;
}

} // namespace vt::books

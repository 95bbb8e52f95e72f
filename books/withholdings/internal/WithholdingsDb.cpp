// The databases the withholdings book works on: the books database ("Nol"), the parameter database by its
// alias, and the parameter database attached to the books connection as "par" for the statements that join
// its tables to Retenciones.

#include "books/withholdings/internal/WithholdingsDb.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "session/Period.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

namespace vt::books::ret {

vt::db::Database& nol() { return booksDatabase(); }

vt::db::Database& param() { return aliasDatabase(QStringLiteral("BVParamNOL_2012")); }

// Makes "par" point to the configured parameter file and can be called before every statement: it
// does nothing when the right file is attached and swaps it when the path has changed.
bool attachParam(vt::db::Database& db, vt::db::Error& err)
{
    const QString found = vt::fs::findFile(vt::fs::nativePath(gSesionLibros.sRutaParam));
    // Both paths are made absolute so that they compare as text with the one SQLite lists.
    const QString wanted =
        QFileInfo(found.isEmpty() ? vt::fs::nativePath(gSesionLibros.sRutaParam) : found).absoluteFilePath();
    auto rs = db.openRecordset(QStringLiteral("PRAGMA database_list"), err);
    if (!err.ok())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("name")).toString() != QStringLiteral("par"))
            continue;
        if (QFileInfo(rs.value(QStringLiteral("file")).toString()).absoluteFilePath() == wanted)
            return true;
        // SQLite refuses to detach while a statement is still reading, so the list is closed
        // first.
        rs.close();
        if (!db.execute(QStringLiteral("DETACH DATABASE par"), err))
            return false;
        break;
    }
    // ATTACH would create an empty database for a missing file, and the failure would then show up
    // later as missing tables.
    if (!QFileInfo::exists(wanted)) {
        err.set(vt::db::jet::FileNotFound,
                QStringLiteral("No se encuentra el archivo '") + wanted + QStringLiteral("'."));
        return false;
    }
    return db.execute(QStringLiteral("ATTACH DATABASE ? AS par"), {wanted}, err);
}

bool isNumeric(const QVariant& v)
{
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Float: return true;
    default: break;
    }
    bool ok = false;
    // Text counts when it parses with a decimal point: "12.5" is numeric, "12,5" and empty text
    // are not.
    v.toString().trimmed().toDouble(&ok);
    return ok;
}

double numberOr0(const QVariant& v)
{
    if (!isNumeric(v))
        return 0.0;
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    return v.toDouble();
}

QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Text is tried as date and time, then by its first ten characters, so "2021-09-05" also
    // works. Anything else gives an invalid date.
    const QString t = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return dt.date();
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Compares text, which matches time order for six-digit year-month periods: "202108" is below
// "202109". It looks at the working period, not at the month a caller asks for.
bool loanPeriod() { return PeriodoActual() >= QStringLiteral("202109"); }

} // namespace vt::books::ret

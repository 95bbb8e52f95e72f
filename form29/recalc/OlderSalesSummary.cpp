// The month's sales of the older layout summed over the four activity classes, as the sales summary (Dbx18)
// shows them: slots 0 to 6 of a figure from the month record, slot 7 from the month's SINPPM table, and the
// per-class counts and exempt amounts from its TOLMAR table.

#include "form29/recalc/OlderSalesSummary.h"

#include "form29/F29Base.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"

namespace vt::f29 {

namespace {

struct SlotFigure {
    int index;
    const char* prefix; // month-record fields prefix_0 to prefix_6
    const char* sinPpm; // the SINPPM column of slot 7
};
constexpr SlotFigure kSlotFigures[] = {
    {0, "Tidu02", "TIDU02_7"}, {2, "Tidu12", "TIDU12_7"}, {4, "FacMon", "FACMON_7"},
    {7, "Tidu13", "TIDU13_7"}, {3, "Tidu14", "TIDU14_7"}, {5, "BolMon", "BOLMON_7"},
    {8, "Tidu15", "TIDU15_7"}, {6, "Tidu16", "TIDU16_7"}, {9, "Tidu17", "TIDU17_7"},
};

struct ClassFigure {
    int index;
    const char* pattern; // %1 is the class code
};
constexpr ClassFigure kClassFigures[] = {
    {10, "TIDU02%1_F"}, {1, "TIDU04%1_MonF"}, {11, "TIDU04%1_NumF"}, {12, "TIDU04%1_MonB"}, {13, "TIDU04%1_NumB"},
};
constexpr const char* kClasses[] = {"CP", "SP", "T", "M"};

// The first row of a month table; false with err set when it has none.
bool firstRow(const char* stem, vt::db::Recordset& rs, vt::db::Error& err)
{
    const QString tabla = monthTable(QString::fromLatin1(stem));
    rs = f29Database().openRecordset(QStringLiteral("SELECT * FROM ") + tabla, QVariantList{}, err);
    if (!err.ok())
        return false;
    if (rs.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("La tabla %1 no tiene registros.").arg(tabla));
        return false;
    }
    return true;
}

// A column's number; false with err set when the row has no such column.
bool number(const vt::db::Recordset& rs, const QString& column, double& total, vt::db::Error& err)
{
    if (rs.fieldIndex(column) < 0) {
        err.set(vt::db::jet::TooFewParameters, QStringLiteral("No existe el campo %1.").arg(column));
        return false;
    }
    total += rs.value(column).toDouble();
    return true;
}

} // namespace

bool readOlderSalesSummary(OlderSalesSummary& summary, vt::db::Error& err)
{
    summary = {};
    vt::db::Recordset sinPpm, tolmar;
    if (!firstRow("SINPPM", sinPpm, err) || !firstRow("TOLMAR", tolmar, err))
        return false;
    for (const ClassFigure& f : kClassFigures)
        for (const char* clase : kClasses)
            if (!number(tolmar, QString::fromLatin1(f.pattern).arg(QLatin1String(clase)), summary.tnoVta[f.index], err))
                return false;
    if (gRsF29.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No existe el registro del mes."));
        return false;
    }
    for (const SlotFigure& f : kSlotFigures) {
        double& total = summary.tnoVta[f.index];
        if (!number(sinPpm, QString::fromLatin1(f.sinPpm), total, err))
            return false;
        for (int slot = 0; slot <= 6; ++slot)
            if (!number(gRsF29, QString::fromLatin1(f.prefix) + QLatin1Char('_') + QString::number(slot), total, err))
                return false;
    }
    return true;
}

} // namespace vt::f29

// The taxpayer's month-registry table RUTS/<folder>/MSATB03.DBF: one row per month of each year the
// taxpayer is worked in, with the month's state ("0" open).

#include "admin/MonthRegistry.h"

#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"

#include <QFile>
#include <QSet>

#include <vector>

namespace vt::admin {

namespace {

const QString kAlias = QStringLiteral("MSATB03");

// A live row of the table, field by field.
using Row = vt::dbf::Engine::FieldValues;

QVariant fieldValue(const vt::dbf::Engine& e, const vt::dbf::FieldDef& f)
{
    switch (f.type) {
    case 'N':
    case 'F': return e.getDouble(f.name);
    case 'L': return e.getLogical(f.name);
    case 'D': return e.getDate(f.name);
    default: return e.getString(f.name);
    }
}

// Writes the table at path: the rows kept, then the months missing from the years asked, each row
// whole.
bool writeTable(const QString& path, const QList<vt::dbf::FieldDef>& campos, const std::vector<Row>& filas,
                const QList<int16_t>& anios, const QSet<int>& presentes)
{
    if (vt::dbf::Engine::createTable(path, campos) != vt::dbf::Status::Ok)
        return false;
    vt::dbf::Engine e;
    if (e.use(path, kAlias, vt::dbf::kModeExclusive) < 1)
        return false;
    bool ok = true;
    for (const Row& fila : filas)
        ok = ok && e.appendRecord(fila) == vt::dbf::Status::Ok;
    for (const int16_t anio : anios)
        for (int mes = 1; mes <= 12 && ok; ++mes)
            if (!presentes.contains(anio * 100 + mes))
                ok = e.appendRecord({{QStringLiteral("MES"), mes},
                                     {QStringLiteral("ANO"), anio},
                                     {QStringLiteral("ESTADO"), QStringLiteral("0")}})
                     == vt::dbf::Status::Ok;
    ok = e.commit() == vt::dbf::Status::Ok && ok;
    e.close();
    return ok;
}

} // namespace

bool layOutMonthRegistry(const QString& path, const QList<int16_t>& anios)
{
    const QList<vt::dbf::FieldDef> nuevos{
        {QStringLiteral("MES"), 'N', 2, 0}, {QStringLiteral("ANO"), 'N', 4, 0}, {QStringLiteral("ESTADO"), 'C', 1, 0}};
    if (!QFile::exists(path))
        return vt::fs::buildWhole(path,
                                  [&](const QString& temporal) { return writeTable(temporal, nuevos, {}, anios, {}); });

    // Held exclusively while the new table is built and renamed over it: a program holding the
    // taxpayer refuses this, and none takes the old table meanwhile.
    vt::dbf::Engine e;
    if (e.use(path, kAlias, vt::dbf::kModeExclusive) < 1)
        return false;
    const QList<vt::dbf::FieldDef> campos = e.fields();
    std::vector<Row> filas;
    QSet<int> presentes;
    bool rehacer = false;
    for (e.goTop(); !e.eof(); e.skip()) {
        if (e.isDeleted())
            continue;
        const int mes = e.getInteger(QStringLiteral("MES"));
        const int anio = e.getInteger(QStringLiteral("ANO"));
        // A blank row or one without its month or year: what an append killed halfway left.
        if (mes < 1 || mes > 12 || anio < 1) {
            rehacer = true;
            continue;
        }
        presentes.insert(anio * 100 + mes);
        Row fila;
        for (const vt::dbf::FieldDef& f : campos)
            fila.emplace_back(f.name, fieldValue(e, f));
        filas.push_back(std::move(fila));
    }
    for (const int16_t anio : anios)
        for (int mes = 1; mes <= 12; ++mes)
            rehacer = rehacer || !presentes.contains(anio * 100 + mes);
    // The years are added, and a year there in part completed, in a new table put in place whole.
    const bool ok = !rehacer || vt::fs::buildWhole(path, [&](const QString& temporal) {
        return writeTable(temporal, campos, filas, anios, presentes);
    });
    e.close();
    return ok;
}

} // namespace vt::admin

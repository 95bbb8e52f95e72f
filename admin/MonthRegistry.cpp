// The taxpayer's month-registry table RUTS/<folder>/MSATB03.DBF: one row per month of each year the
// taxpayer is worked in, with the month's state ("0" open).

#include "admin/MonthRegistry.h"

#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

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

// The live rows of a table, the months of the years asked it holds, and whether it must be written
// anew for them.
struct Contents {
    QList<vt::dbf::FieldDef> campos;
    std::vector<Row> filas;
    QSet<int> presentes;
    bool rehacer = false;
};

Contents readContents(vt::dbf::Engine& e, const QList<int16_t>& anios)
{
    Contents c;
    c.campos = e.fields();
    for (e.goTop(); !e.eof(); e.skip()) {
        if (e.isDeleted())
            continue;
        const int mes = e.getInteger(QStringLiteral("MES"));
        const int anio = e.getInteger(QStringLiteral("ANO"));
        // A blank row or one without its month or year: what an append killed halfway left.
        if (mes < 1 || mes > 12 || anio < 1) {
            c.rehacer = true;
            continue;
        }
        c.presentes.insert(anio * 100 + mes);
        Row fila;
        for (const vt::dbf::FieldDef& f : c.campos)
            fila.emplace_back(f.name, fieldValue(e, f));
        c.filas.push_back(std::move(fila));
    }
    for (const int16_t anio : anios)
        for (int mes = 1; mes <= 12; ++mes)
            c.rehacer = c.rehacer || !c.presentes.contains(anio * 100 + mes);
    return c;
}

// A table another program holds is read from a copy: the program holding it (the taxpayer open
// there) never writes it, and a layout elsewhere renames its new table in whole, so the copy is the
// table as it stands.
bool heldTableHolds(const QString& path, const QList<int16_t>& anios)
{
    const QTemporaryDir dir;
    const QString copia = dir.path() + QStringLiteral("/copia.dbf");
    if (!dir.isValid() || !QFile::copy(path, copia))
        return false;
    vt::dbf::Engine e;
    if (e.use(copia, kAlias, vt::dbf::kModeShared) < 1)
        return false;
    const bool completa = !readContents(e, anios).rehacer;
    e.close();
    return completa;
}

} // namespace

RegistryLayout monthRegistryLayout(const QString& path, const QList<int16_t>& anios)
{
    const QList<vt::dbf::FieldDef> nuevos{
        {QStringLiteral("MES"), 'N', 2, 0}, {QStringLiteral("ANO"), 'N', 4, 0}, {QStringLiteral("ESTADO"), 'C', 1, 0}};
    if (!QFile::exists(path))
        return vt::fs::buildWhole(path,
                                  [&](const QString& temporal) { return writeTable(temporal, nuevos, {}, anios, {}); })
                   ? RegistryLayout::Done
                   : RegistryLayout::Failed;

    // Held exclusively while the new table is built and renamed over it: none takes the old table
    // meanwhile.
    vt::dbf::Engine e;
    e.setErrorHook(true); // a held table is no failure to log
    if (e.use(path, kAlias, vt::dbf::kModeExclusive) < 1) {
        if (e.lastStatus() != vt::dbf::Status::Locked)
            return RegistryLayout::Failed;
        return heldTableHolds(path, anios) ? RegistryLayout::Done : RegistryLayout::Held;
    }
    const Contents c = readContents(e, anios);
    // The years are added, and a year there in part completed, in a new table put in place whole.
    const bool ok = !c.rehacer || vt::fs::buildWhole(path, [&](const QString& temporal) {
        return writeTable(temporal, c.campos, c.filas, anios, c.presentes);
    });
    e.close();
    return ok ? RegistryLayout::Done : RegistryLayout::Failed;
}

bool layOutMonthRegistry(const QString& path, const QList<int16_t>& anios)
{
    return monthRegistryLayout(path, anios) == RegistryLayout::Done;
}

} // namespace vt::admin

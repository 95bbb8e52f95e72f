// The taxpayer's month-registry table RUTS/<folder>/MSATB03.DBF: one row per month of each year the
// taxpayer is worked in, with the month's state ("0" open).

#include "admin/MonthRegistry.h"

#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"

#include <QFile>
#include <QSet>

#include <cstdio>

namespace vt::admin {

namespace {

bool appendYears(const QString& path, const QList<int16_t>& anios)
{
    vt::dbf::Engine e;
    if (e.use(path, QStringLiteral("MSATB03"), vt::dbf::kModeExclusive) < 1)
        return false;
    QSet<int> presentes;
    for (e.goTop(); !e.eof(); e.skip())
        presentes.insert(e.getInteger(QStringLiteral("ANO")));
    for (const int16_t anio : anios) {
        if (presentes.contains(anio))
            continue;
        presentes.insert(anio);
        for (int mes = 1; mes <= 12; ++mes) {
            e.appendBlank();
            e.put(QStringLiteral("MES"), mes);
            e.put(QStringLiteral("ANO"), anio);
            e.put(QStringLiteral("ESTADO"), QStringLiteral("0"));
        }
    }
    const bool ok = e.commit() == vt::dbf::Status::Ok;
    e.close();
    return ok;
}

} // namespace

bool layOutMonthRegistry(const QString& path, const QList<int16_t>& anios)
{
    if (QFile::exists(path))
        return appendYears(path, anios);
    return vt::fs::buildWhole(path, [&](const QString& temporal) {
        return vt::dbf::Engine::createTable(temporal, {{QStringLiteral("MES"), 'N', 2, 0},
                                                       {QStringLiteral("ANO"), 'N', 4, 0},
                                                       {QStringLiteral("ESTADO"), 'C', 1, 0}})
                   == vt::dbf::Status::Ok
               && appendYears(temporal, anios);
    });
}

} // namespace vt::admin

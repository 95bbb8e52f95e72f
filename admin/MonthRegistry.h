#pragma once
// The taxpayer's month-registry table RUTS/<folder>/MSATB03.DBF: one row per month of each year
// the taxpayer is worked in, with the month's state ("0" open). The main program holds it while
// the taxpayer is open, so a taxpayer without it cannot be opened.

#include <QList>
#include <QString>

#include <cstdint>

namespace vt::admin {

// Makes the table at path with the twelve months of every year given, or adds to the table
// there the months of the years it lacks. False when the table could not be written; a new
// table is made beside its place and renamed into it only when complete.
bool layOutMonthRegistry(const QString& path, const QList<int16_t>& anios);

} // namespace vt::admin

#pragma once
// The taxpayer's month-registry table RUTS/<folder>/MSATB03.DBF: one row per month of each year
// the taxpayer is worked in, with the month's state ("0" open). The main program holds it while
// the taxpayer is open, so a taxpayer without it cannot be opened.

#include <QList>
#include <QString>

#include <cstdint>

namespace vt::admin {

// Makes the table at path with the twelve months of every year given, or gives the table there
// the months it lacks of those years (a year there in part is completed; a blank row, what an
// append killed halfway left, goes). Either way the table is made beside its place and renamed
// into it only when complete, the old one held exclusively meanwhile. False when the table is held
// by another program or could not be written; the table there is then as it was.
bool layOutMonthRegistry(const QString& path, const QList<int16_t>& anios);

} // namespace vt::admin

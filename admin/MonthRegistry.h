#pragma once
// The taxpayer's month-registry table RUTS/<folder>/MSATB03.DBF: one row per month of each year
// the taxpayer is worked in, with the month's state ("0" open). The main program holds it while
// the taxpayer is open, so a taxpayer without it cannot be opened.

#include <QList>
#include <QString>

#include <cstdint>

namespace vt::admin {

// What a layout of the registry came to.
enum class RegistryLayout {
    Done,   // the table holds every month of the years given: made, completed, or already so
    Held,   // it lacks months and another program holds it (the taxpayer open there): unchanged
    Failed, // it could not be read or written: unchanged
};

// Makes the table at path with the twelve months of every year given, or gives the table there
// the months it lacks of those years (a year there in part is completed; a blank row, what an
// append killed halfway left, goes). Either way the table is made beside its place and renamed
// into it only when complete, the old one held exclusively meanwhile. A table another program
// holds is only read, so that one already holding the years needs nothing of it.
RegistryLayout monthRegistryLayout(const QString& path, const QList<int16_t>& anios);
// The same, true when Done.
bool layOutMonthRegistry(const QString& path, const QList<int16_t>& anios);

} // namespace vt::admin

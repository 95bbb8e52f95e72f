#pragma once
// The book-totals file of the books session's month, which each book window writes its section of
// when it closes.

#include "form29/feed/BookTotalsFile.h"
#include "platform/ini/Ini.h"
#include "session/BooksState.h"

#include <QFile>
#include <QStringList>

namespace vt::test {

inline QString sessionTotalsFile()
{
    return ArchivoTotalesLibros(CarpetaTotalesLibros(), gSesionLibros.nMes, gSesionLibros.nAno);
}
inline void removeSessionTotals() { QFile::remove(sessionTotalsFile()); }
inline QStringList sessionTotalsSections() { return vt::ini::sectionNames(sessionTotalsFile()); }

} // namespace vt::test

// Access to the books data layer's state (session/BooksState.h): the books alias manager, the database of
// an alias, the error pairs and the VAT of a net amount.

#include "books/store/BooksSession.h"

#include "common/Conversions.h"
#include "platform/db/AliasManager.h"

void CalculaIVA(double& neto, double& iva)
{
    iva = 0;
    if (!(neto > 0))
        return;
    iva = Redondear(gTasaIva / 100.0 * neto, 0);
}

namespace vt::books {

vt::db::AliasManager& booksAliasManager()
{
    if (!gGestorBD)
        gGestorBD = std::make_unique<vt::db::AliasManager>();
    return *gGestorBD;
}

vt::db::Database& aliasDatabase(const QString& alias) { return *booksAliasManager().database(alias); }

void recordBooksError(const vt::db::Error& err)
{
    gNumErrBD = err.number;
    gDesErrBD = err.text;
}

void recordDefinitionsError(const vt::db::Error& err)
{
    gNumErrDef = err.number;
    gDesErrDef = err.text;
}

QString sessionPeriod()
{
    return QString::number(gSesionLibros.nAno).trimmed()
           + QStringLiteral("%1").arg(gSesionLibros.nMes, 2, 10, QLatin1Char('0'));
}

} // namespace vt::books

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

vt::db::AliasManager& gestorBD()
{
    if (!gGestorBD)
        gGestorBD = std::make_unique<vt::db::AliasManager>();
    return *gGestorBD;
}

vt::db::Database& baseAlias(const QString& alias)
{
    return *gestorBD().database(alias);
}

void anotaErrorBD(const vt::db::Error& err)
{
    gNumErrBD = err.number;
    gDesErrBD = err.text;
}

void anotaErrorDef(const vt::db::Error& err)
{
    gNumErrDef = err.number;
    gDesErrDef = err.text;
}

QString periodoSesion()
{
    return QString::number(gSesionLibros.nAno).trimmed()
           + QStringLiteral("%1").arg(gSesionLibros.nMes, 2, 10, QLatin1Char('0'));
}

} // namespace vt::books

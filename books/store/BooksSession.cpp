#include "books/store/BooksSession.h"

#include "platform/db/AliasManager.h"

#include <cmath>

SesionLibros gSesionLibros;
std::unique_ptr<vt::db::AliasManager> gGestorBD;
double gNumErrBD = 0;
QString gDesErrBD;
double gNumErrDef = 0;
QString gDesErrDef;
QString gMensaje;
double gTasaIva = 0;

void CalculaIVA(double& neto, double& iva)
{
    iva = 0;
    if (!(neto > 0))
        return;
    const double valor = neto * gTasaIva / 100.0;
    // Integer part apart, the fraction shifted by a hair over one half and truncated.
    const double entero = std::trunc(valor);
    iva = entero + std::trunc((valor - entero) + 0.500000001);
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

// Rules of the book windows: the ORDER BY list of a sort order, the book view options and the centred
// position of a window.

#include "books/store/BookWindowRules.h"

QString CampoOrden(int16_t codigo, const QString& tipoClave, const QString& prefijo)
{
    const QString p = prefijo.isEmpty() ? QString() : prefijo + QLatin1Char('.');
    const bool porRut = tipoClave == QLatin1String("RUT");
    const QString clave = porRut ? p + QStringLiteral("sRut") : QStringLiteral("nlNumItemRefExp");
    switch (codigo) {
    case 0: return p + QStringLiteral("nlNumItem");
    case 1: return clave;
    case 3: return QStringLiteral("sCodDatoUsuario");
    case 4: return clave + QStringLiteral(", sCodDatoUsuario");
    case 5: return QStringLiteral("sCodDatoUsuario, ") + clave;
    case 6: return QStringLiteral("nbTipo, ") + p + QStringLiteral("sRut");
    case 7: return p + QStringLiteral("nEstadoFact");
    default: return {};
    }
}

int16_t OpcionVistaLibro(int16_t) { return 0; }

QString TextoVistaLibro(int16_t) { return {}; }

namespace vt::books {

QString sortedRows(const QString& sql, const QString& orden)
{
    return orden.isEmpty() ? sql : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS L ORDER BY ") + orden;
}

void centeredPosition(int anchoPantalla, int altoPantalla, int ancho, int alto, int& x, int& y)
{
    x = (anchoPantalla - ancho) / 2;
    y = (altoPantalla - alto) / 2;
}

} // namespace vt::books

// The close point of the books (Parametros "Cierre_Mes" and "Cierre_Año" of the books database): the month
// the month-close choice window proposes after the stored one.

#include "shell/BooksClosePoint.h"

#include "platform/locale/Locale.h"

namespace vt::shell {

ProposedClose proposedClose(const QString& mesGuardado, const QString& anioGuardado, int anioSesion)
{
    ProposedClose p;
    p.anio = anioGuardado.trimmed().isEmpty() ? QString::number(anioSesion) : anioGuardado.trimmed();
    const QString mes = mesGuardado.trimmed().isEmpty() ? QStringLiteral("-1") : mesGuardado;
    int m = static_cast<int>(vt::locale::Val(mes));
    if (m == 12) {
        p.anio = QString::number(static_cast<int>(vt::locale::Val(p.anio)) + 1);
        m = 0;
    }
    // The position after the last closed month; a stored month out of range proposes none.
    p.posicion = m >= 0 && m <= 11 ? m : -1;
    return p;
}

} // namespace vt::shell

#pragma once
// The close point of the books (Parametros "Cierre_Mes" and "Cierre_Año" of the books database):
// the month the month-close choice window proposes after the stored one.

#include <QString>

namespace vt::shell {

struct ProposedClose {
    QString anio;      // the year shown
    int posicion = -1; // 0-based month position in the month list; -1 none
};
// stored month and year as read (empty when not stored); anioSesion for an empty year.
ProposedClose proposedClose(const QString& mesGuardado, const QString& anioGuardado, int anioSesion);

} // namespace vt::shell

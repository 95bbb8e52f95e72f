#pragma once
// Checks of the taxpayer data before the Form 29 is printed or uploaded, and small routines of
// the taxpayer window and the period opening.

#include <QString>
#include <QStringList>
#include <cstdint>

bool ValidaDatosContribuyente();
// Records the working period in the version-control table IvaArg; false (reported) when the
// table cannot be opened.
bool GrabaPeriodoIvaArg();
QString NombreMesCompleto(int16_t mes);

namespace vt::f29 {
// The line of the filtered taxpayer list: the short name in 29 characters, a blank, the RUT
// text and two blanks.
QString taxpayerListLine(const QString& nomCorto, const QString& rut);
// The lines of the RUTs found in the taxpayer table open in `area` (index `orden`) whose rights
// field Campo5 has a "1" at `posicion`, in the order of `ruts`.
QStringList filterTaxpayers(int16_t area, int16_t orden, const QStringList& ruts, int16_t posicion);
} // namespace vt::f29

#pragma once
// Checks of the taxpayer data before the Form 29 is printed or uploaded, and small routines of
// the taxpayer window and the period opening.

#include <QString>
#include <cstdint>

class QListWidget;
class QWidget;

bool ValidaDatosContribuyente();
void FiltraListaContribuyentes(int16_t area, int16_t orden, QListWidget* origen, QListWidget* destino, int16_t posicion);
// Records the working period in the version-control table IvaArg; false (reported) when the
// table cannot be opened.
bool GrabaPeriodoIvaArg();
QString NombreMesCompleto(const int16_t& mes);
void AsignarContextoAyuda(QWidget* ventana);

namespace vt::f29 {
// The line of the filtered taxpayer list: the short name in 29 characters, a blank, the RUT
// text and two blanks.
QString lineaListaContribuyente(const QString& nomCorto, const QString& rut);
} // namespace vt::f29

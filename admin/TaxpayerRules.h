#pragma once
// Rules of the open taxpayer and the working period: the income threshold in UTM, the stored
// answer to the specific-tax question, the 14 bis notice and the version of an activity code.

#include <QString>
#include <cstdint>

double TopeUtmPeriodo(const QString& periodo);
// The "IMPESP2021" setting of the open taxpayer; 99 when absent.
int16_t LeeImpEsp();
// Asks (and stores) whether last year's income exceeded the threshold, when forced or not yet
// answered; returns the answer (1 yes, 0 no).
int16_t PreguntaImpEsp(int16_t forzar);
// False, after the notice window, while the regime of a loaded taxpayer is not yet indicated.
bool AvisoRegimen14Bis(int16_t tipoAviso);
// Version of an activity code in PAR/CoActiv.dbf; 0 when absent.
int16_t VersionActividad(const QString& codigo);

namespace vt::admin {
// The notice's text for a kind (gTipoAviso14Bis).
QString aviso14BisText(int tipo);
} // namespace vt::admin

#pragma once
// The entry mode of the switchable Form 29 lines (0 direct entry, 1 detailed entry): the checks
// before a switch, the switch routine of pages 1, 4 and 5 with their field tables, the 34 flags
// kept while the program runs and the writer of the flags into the month-close DBF row.

#include "common/MonthArray.h"

#include <QString>
#include <cstdint>

struct CampoF29 {
    int16_t Indice = 0;
    int16_t Pagina = 0;
    double Monto1 = 0;
    QString Linea1;
    double Monto2 = 0;
    QString Linea2;
    int16_t Modalidad = 0;
};
extern CampoF29 gCampoF29;
// Positions 1 to 34.
extern vt::IndexedArray<int16_t, 1, 34> gIndicadoresModalidad;

bool ValidaCambioSinDetalle();
bool ValidaCambioSinValor();
void AplicaModalidadGrupo1(int16_t modo);
void AplicaModalidadGrupo4(int16_t modo);
void AplicaModalidadGrupo5(int16_t modo);
QString ColumnaModalidadGrupo1(int16_t campo);
QString ColumnaModalidadGrupo4(int16_t campo);
QString ColumnaModalidadGrupo5(int16_t campo);
int16_t IndicadorModalidadGrupo1(int16_t campo);
int16_t IndicadorModalidadGrupo4(int16_t campo);
int16_t IndicadorModalidadGrupo5(int16_t campo);
void GrabaCheckTexto(const QString& campo, const QString& valor);
void GrabaCheckEntero(const QString& campo, int16_t valor);

namespace vt::f29 {
// The 34 flags as text, one digit each.
QString entryFlagsText();
// Requests a mode from the menu or toolbar (the main window's calling order).
void requestEntryMode(int16_t modo);

// AplicaIndicadorCampo on field `campo` of a page window: detailed when the flag is 1, direct
// when 0, unchanged otherwise.
void AplicaIndicadorCampo(const QString& ventana, int16_t campo, int16_t posicion);
} // namespace vt::f29

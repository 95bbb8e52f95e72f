// Which page cell the main window commits before its commands (ConfirmaCampoF29) and where it puts the
// focus back afterwards (DevuelveFocoF29).

#include "form29/FocusedCell.h"

#include "common/Conversions.h"

namespace vt::f29 {

namespace {
QString periodo(int mes, int anio) { return vt::periodText(static_cast<int16_t>(mes), static_cast<int16_t>(anio)); }
} // namespace

bool commitsBeforeCommand(int pagina, int caja, int mes, int anio)
{
    const QString p = periodo(mes, anio);
    const bool antiguo = p < QLatin1String("200804");
    switch (pagina) {
    case 1: return caja == 18 || caja == 19;
    case 2: return (caja >= 20 && caja <= 25) || caja >= 28;
    case 3: return antiguo && (caja == 8 || caja == 13 || caja == 15);
    case 4:
    case 5: return antiguo;
    case 6: return antiguo && anio >= 2006 && (caja == 1 || caja == 18);
    case 7: return p >= QLatin1String("202001") && (caja == 1 || caja == 18);
    default: return false;
    }
}

int refocusCell(int pagina, int caja, bool cajaHabilitada, int mes, int anio)
{
    const QString p = periodo(mes, anio);
    if (pagina == 3 && p >= QLatin1String("202001"))
        return -1;
    if (pagina == 2 && p >= QLatin1String("201601") && !cajaHabilitada)
        return 0;
    return caja;
}

} // namespace vt::f29

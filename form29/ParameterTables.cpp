// What the yearly parameter dialogs (DbxFact, DbxUTM, DbxVIPC, DbxRgos) compute apart from their windows:
// the year an opener gives and whether the monthly parameter table holds its months, and the split of the
// last range of the VAT-rate range table.

#include "form29/ParameterTables.h"

#include "admin/EconomicParameters.h"
#include "common/Conversions.h"

#include <cmath>

namespace vt::f29 {

int16_t parameterYear(const QString& texto) { return static_cast<int16_t>(std::lround(TextoAReal(texto.trimmed()))); }

bool parameterYearInTable(int anio, bool previousNovember)
{
    const int primera = previousNovember ? vt::admin::periodRowIndex(anio - 1, 11) : vt::admin::periodRowIndex(anio, 1);
    const int ultima = vt::admin::periodRowIndex(anio, 12);
    return vt::admin::parameterRowAt(primera) != nullptr && vt::admin::parameterRowAt(ultima) != nullptr
           && primera >= 1;
}

QString parameterYearRefusal(const QString& texto)
{
    return QStringLiteral("No hay parámetros mensuales para el año ") + texto.trimmed() + QLatin1Char('.');
}

vt::IndexedArray<double, 1, 12> utmOfYear(int anio)
{
    vt::IndexedArray<double, 1, 12> u;
    for (int m = 1; m <= 12; ++m) {
        const ParametroMensual* p = vt::admin::parameterRowAt(vt::admin::periodRowIndex(anio, m));
        u[m] = p ? p->UTMMes : 0;
    }
    return u;
}

QStringList rangeEndMonths(const RangoTasaIVA& ultimo, int anio)
{
    QStringList meses;
    for (int m = anio == ultimo.AnioIni ? ultimo.MesIni : 1; m <= 12; ++m)
        meses << NombreMes(static_cast<int16_t>(m)).trimmed();
    return meses;
}

int16_t splitLastRange(vt::IndexedArray<RangoTasaIVA, 1, 5>& rangos, int16_t& cuenta, int anio, int mes)
{
    if ((anio == 2021 && mes == 12) || cuenta < 1 || cuenta >= 5)
        return 2;
    RangoTasaIVA& ultimo = rangos[cuenta];
    ultimo.MesFin = static_cast<int16_t>(mes);
    ultimo.AnioFin = static_cast<int16_t>(anio);
    ++cuenta;
    RangoTasaIVA& nuevo = rangos[cuenta];
    nuevo.MesIni = static_cast<int16_t>(mes == 12 ? 1 : mes + 1);
    nuevo.AnioIni = static_cast<int16_t>(mes == 12 ? anio + 1 : anio);
    nuevo.TasaRango = ultimo.TasaRango;
    nuevo.MesFin = 12;
    nuevo.AnioFin = 2021;
    return 1;
}

} // namespace vt::f29

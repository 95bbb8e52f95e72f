// Tax values of the period: the single-tax brackets, the taxable caps in UF, the first-category rates, the
// VAT rate and the UTM values of the working period, the PPM rate normalisation and the RUT cleaning.

#include "admin/TaxValues.h"

#include "admin/EconomicParameters.h"
#include "common/Conversions.h"
#include "platform/locale/Locale.h"
#include "session/Period.h"
#include "session/UserSession.h"

namespace {

// Supplies the tax figures of the working period from built-in tables and the monthly parameters.
// CargaValoresTributarios refreshes the shared globals; ImptoUnicoTramos computes on the bracket
// globals, so they must have been loaded for the same working year. The caps and regime rates are
// instead worked out at each call from the working year, month or regime. The first-category table
// is a snapshot that CargaTasasPrimeraCategoria loads separately.
struct Variante {
    int tramos;
    double limite[8];
    double tasa[8];
    double rebaja[8];
};

const Variante kAntes2002{
    7, {0, 10, 30, 50, 70, 90, 120}, {0, 0.05, 0.10, 0.15, 0.25, 0.35, 0.45}, {0, 0.6, 2.1, 4.6, 11.6, 20.6, 32.6}};
const Variante k2002{8,
                     {0, 13.5, 30, 50, 70, 90, 120, 150},
                     {0, 0.05, 0.10, 0.15, 0.25, 0.33, 0.39, 0.43},
                     {0, 0.675, 2.175, 4.675, 11.675, 18.875, 26.075, 32.075}};
const Variante k2003{8,
                     {0, 13.5, 30, 50, 70, 90, 120, 150},
                     {0, 0.05, 0.10, 0.15, 0.25, 0.32, 0.37, 0.40},
                     {0, 0.675, 2.175, 4.675, 11.675, 17.975, 23.975, 28.475}};
const Variante k2013{8,
                     {0, 13.5, 30, 50, 70, 90, 120, 150},
                     {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.355, 0.40},
                     {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.92, 30.67}};
const Variante k2017{7,
                     {0, 13.5, 30, 50, 70, 90, 120},
                     {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35},
                     {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32}};
const Variante k2020{8,
                     {0, 13.5, 30, 50, 70, 90, 120, 310},
                     {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35, 0.40},
                     {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32, 38.82}};

// Brackets used by the computation, by the working year.
int tramosDelAnio(int anio)
{
    if (anio >= 2020)
        return 8;
    if (anio >= 2017)
        return 7;
    if (anio >= 2002)
        return 8;
    // With no brackets before 2002, ImptoUnicoTramos returns 0 for those years.
    return 0;
}

double porMes(double enero, double resto) { return gMesTrabajo == 1 ? enero : resto; }

} // namespace

bool CargaValoresTributarios()
{
    CargaTramosImptoUnico(gAnoTrabajo);
    // A failed read does not stop the load: the later steps still run and the result reports it.
    const bool leidos = CargaParametrosMensuales();
    CargaRangosTasaIVA();
    UTMMesesAnio(gUtmMes, gAnoTrabajo);
    gTasaIvaF29 = TasaIVAPeriodo(gAnoTrabajo, gMesTrabajo);
    // December gives 13, the slot after the year's twelve months; an index outside the array gives
    // 0 instead of a bad access.
    const int i = gMesTrabajo + 1;
    gUtmMesSiguiente = i >= 0 && i <= 13 ? gUtmMes[i] : 0;
    return leidos;
}

void CargaTramosImptoUnico(int16_t anio)
{
    const Variante& v = anio >= 2020   ? k2020
                        : anio >= 2017 ? k2017
                        : anio >= 2013 ? k2013
                        : anio >= 2003 ? k2003
                        : anio == 2002 ? k2002
                                       : kAntes2002;
    // Seven-bracket years leave slot 7 with its earlier content, so readers must stop at the count
    // from tramosDelAnio.
    for (int k = 0; k < v.tramos; ++k) {
        gTramoLimite[k] = v.limite[k];
        gTramoTasa[k] = v.tasa[k];
        gTramoRebaja[k] = v.rebaja[k];
    }
}

double ImptoUnicoTramos(double monto, double utm)
{
    const int n = tramosDelAnio(gAnoTrabajo);
    if (n == 0 || utm == 0)
        return 0;
    const double c = monto / utm;
    int k = 0;
    // Ends on the last bracket whose lower limit is reached; the n - 1 bound keeps k + 1 inside
    // the loaded brackets.
    while (k < n - 1 && c >= gTramoLimite[k + 1])
        ++k;
    // Worked in UTM, then turned back into pesos: 2000000 at a UTM of 50000 is 40 UTM, bracket 2
    // in 2020, so (40 * 0.08 - 1.74) * 50000 = 73000.
    const double t = (c * gTramoTasa[k] - gTramoRebaja[k]) * utm;
    return t < 0 ? 0 : t;
}

void FactoresCorreccionAnio(int16_t anio, vt::IndexedArray<double, 0, 13>& U) { UTMMesesAnio(U, anio); }

double TopeImponiblePrevUF()
{
    const int a = gAnoTrabajo;
    if (a < 2010)
        return 60;
    switch (a) {
    case 2010: return 64.7;
    case 2011: return 66;
    case 2012: return 67.4;
    case 2013: return 70.3;
    case 2014: return 72.3;
    case 2015: return 73.2;
    case 2016: return 74.3;
    case 2017: return 75.7;
    case 2018: return 78.3;
    case 2019: return porMes(79.3, 79.2);
    case 2020: return 80.2;
    default: return porMes(81.7, 81.6);
    }
}

double TopeImponibleSeguroUF()
{
    const int a = gAnoTrabajo;
    if (a < 2012)
        return 0;
    switch (a) {
    case 2012: return 101.1;
    case 2013: return 105.4;
    case 2014: return 108.5;
    case 2015: return 109.8;
    case 2016: return 111.4;
    case 2017: return 113.5;
    case 2018: return 117.5;
    case 2019: return porMes(119, 118.9);
    case 2020: return porMes(120.3, 120.4);
    default: return porMes(122.7, 122.6);
    }
}

int16_t TipoRegimenContrib() { return gIdTipoRegimen; }

double TasaPrimeraCategoriaRegimen(int16_t anio)
{
    const int r = TipoRegimenContrib();
    // The session also holds regime 0 when no taxpayer could be loaded, so that case shares the
    // rates of regime 1.
    const bool ab = r == 0 || r == 1;
    switch (anio) {
    case 2017: return ab ? 0.25 : r == 2 ? 0.255 : 0;
    // For regime 2 the 2018 rate is 0.255 through March and 0.27 from April.
    case 2018: return ab ? 0.25 : r == 2 ? (gMesTrabajo <= 3 ? 0.255 : 0.27) : 0;
    case 2019:
    case 2020: return ab ? 0.25 : r == 2 ? 0.27 : 0;
    case 2021: return ab ? 0.25 : r == 2 ? 0.27 : 0.25;
    default: return 0;
    }
}

void CargaTasasPrimeraCategoria()
{
    // Position i is year 2009 + i, up to 2019. The 2017 and 2018 entries depend on the regime, and
    // 2018 also on the month, so a change of either calls for loading the table again.
    const double tasas[11] = {0.17,
                              0.17,
                              0.2,
                              0.2,
                              0.2,
                              0.21,
                              0.225,
                              0.24,
                              TasaPrimeraCategoriaRegimen(2017),
                              TasaPrimeraCategoriaRegimen(2018),
                              0.27};
    for (int i = 0; i < 11; ++i)
        gTasasPrimeraCategoria[i] = {QString::number(2009 + i), vt::locale::CStr(tasas[i])};
}

double TasaPrimeraCategoriaAnio()
{
    // Relies on CargaTasasPrimeraCategoria having run; a year without a row, or a text CDbl cannot
    // convert, gives 0.
    for (const auto& fila : gTasasPrimeraCategoria)
        if (!fila.Anio.isEmpty() && fila.Anio.toInt() == gAnoTrabajo)
            return vt::locale::CDbl(fila.Tasa).value_or(0);
    return 0;
}

void NormalizaTasaPPM(double& tasa)
{
    // Positive rates below 0.04 are raised to it and higher ones rounded to two decimals: 0.02
    // becomes 0.04 and 0.256 becomes 0.26. Zero stays 0 and negatives become 0.
    if (tasa > 0 && tasa < 0.04)
        tasa = 0.04;
    if (tasa > 0.04)
        tasa = Redondear(tasa, 2);
    if (tasa < 0)
        tasa = 0;
}

QString LimpiaRut(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    QString limpio;
    // Only ASCII digits and letters pass, so "1.234-k" becomes "1234K"; leading zeros stay.
    for (const QChar c : valor.toString())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            limpio += c.toUpper();
    return limpio;
}

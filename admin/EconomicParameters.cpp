// The monthly economic parameters (IPC, UF, UTM) by month from January 2010, loaded from the administration
// database, with the UTM of a year, the annual tax unit, the VAT rate of a period, the VAT-rate ranges and
// the IPC update factors and variation table of a year.

#include "admin/EconomicParameters.h"

#include "admin/ListParametro.h"
#include "admin/ValorPeriodo.h"
#include "common/Conversions.h"
#include "session/Period.h"

#include <cmath>

namespace {

constexpr int kPrimerAnio = 2010;
constexpr int kUltimoAnioCarga = 2021;

bool filaValida(int fila) { return fila >= 1 && fila <= kFilasParametros; }

// The row of a month through the books' period index; 0 (no row) when it cannot be computed.
int filaDe(int anio, int mes)
{
    int16_t fila = 0;
    if (anio < INT16_MIN || anio > INT16_MAX
        || !IndicePeriodo(static_cast<int16_t>(anio), static_cast<int16_t>(mes), fila))
        return 0;
    return fila;
}

double utm(int fila) { return filaValida(fila) ? gTablaParametros[fila].UTMMes : 0; }
double ipc(int fila) { return filaValida(fila) ? gTablaParametros[fila].IPCMes : 0; }

} // namespace

namespace vt::admin {

int periodRowIndex(int anio, int mes) { return filaDe(anio, mes); }

const ParametroMensual* parameterRowAt(int fila) { return filaValida(fila) ? &gTablaParametros[fila] : nullptr; }

} // namespace vt::admin

void RepararClaveParametros()
{
    // ID_PAR is a 32-bit counter: it never reaches a limit that needs a rebuild, and dropping
    // the key column of this shared table would break the workstations that have it open.
}

bool CargaParametrosMensuales()
{
    RepararClaveParametros();
    // Each value goes to the row of its own year and month, so a missing or repeated month
    // cannot move the values after it; a month without a value reads 0. Read apart: a read that
    // fails leaves the table as the last one that succeeded.
    auto tabla = gTablaParametros;
    for (auto& fila : tabla) {
        fila.IPCMes = 0;
        fila.UFMes = 0;
        fila.UTMMes = 0;
    }
    int ultimaIpc = 0;
    int ultimaUtm = 0;
    // The years' values of the three types in one read, folded as they come.
    const bool leidos = ListParametro().RecorreValoresMensuales(
        static_cast<int16_t>(kPrimerAnio), static_cast<int16_t>(kUltimoAnioCarga), [&](const Parametro& p) {
            if (p.PAR_MES < 1 || p.PAR_MES > 12)
                return;
            const int fila = filaDe(p.PAR_ANIO, p.PAR_MES);
            if (!filaValida(fila))
                return;
            auto& reg = tabla[fila];
            if (p.ID_TPA == 3) {
                reg.IPCMes = p.PAR_Valor;
                ultimaIpc = std::max(ultimaIpc, fila);
            } else if (p.ID_TPA == 1) {
                reg.UFMes = p.PAR_Valor;
            } else {
                reg.UTMMes = p.PAR_Valor;
                ultimaUtm = std::max(ultimaUtm, fila);
            }
        });
    if (!leidos)
        return false;
    gTablaParametros = tabla;
    for (int fila = 1; fila <= kFilasParametros; ++fila)
        gTablaParametros[fila].TasaIVAMes = static_cast<int16_t>(TasaIVAPeriodo(
            static_cast<int16_t>(kPrimerAnio + (fila - 1) / 12), static_cast<int16_t>((fila - 1) % 12 + 1)));

    // The UTM of the month after the last one loaded, projected by the IPC variation of the
    // month before the last IPC.
    const int j = ultimaIpc + 1;
    const int l = ultimaUtm + 1;
    if (j - 3 >= 1 && l - 1 >= 1 && filaValida(l)) {
        double proyectada = 0;
        if (ipc(j - 3) != 0) {
            const double r = Redondear(std::fabs(ipc(j - 2)) / std::fabs(ipc(j - 3)), 3);
            proyectada = Redondear(r * utm(l - 1), 0);
        }
        gTablaParametros[l].UTMMes = proyectada;
    }
    return true;
}

void UTMMesesAnio(vt::IndexedArray<double, 0, 13>& U, int16_t A)
{
    U.fill(0);
    gFilasMesParametro[0] = static_cast<int16_t>(filaDe(A - 1, 12));
    for (int m = 1; m <= 12; ++m)
        gFilasMesParametro[m] = static_cast<int16_t>(filaDe(A, m));
    const int filaSiguiente = filaDe(A + 1, 1);
    if (A != kPrimerAnio)
        U[0] = utm(gFilasMesParametro[0]);
    for (int m = 1; m <= 12; ++m)
        U[m] = utm(gFilasMesParametro[m]);
    if (A != kUltimoAnioCarga || gMesTrabajo == 12)
        U[13] = utm(filaSiguiente);
}

double UTMMesSiguiente(int16_t A, int16_t mes) { return utm(mes == 12 ? filaDe(A + 1, 1) : filaDe(A, mes + 1)); }

double UTAAnio(int16_t A)
{
    gFilasMesParametro[12] = static_cast<int16_t>(filaDe(A, 12));
    return 12 * utm(gFilasMesParametro[12]);
}

double TasaIVAPeriodo(int16_t A, int16_t /*mes*/) { return A == 1996 ? 18 : 19; }

void CargaRangosTasaIVA()
{
    gRangosTasaIVA = {};
    gRangosTasaIVA[1] = {10, 2003, 12, 2021, 19};
    int n = 1;
    double actual = 19;
    for (int anio = 2011; anio <= kUltimoAnioCarga; ++anio) {
        for (int m = 1; m <= 12; ++m) {
            const int fila = filaDe(anio, m);
            const double tasa = filaValida(fila) ? gTablaParametros[fila].TasaIVAMes : 0;
            if (tasa == actual)
                continue;
            gRangosTasaIVA[n].MesFin = static_cast<int16_t>(m == 1 ? 12 : m - 1);
            gRangosTasaIVA[n].AnioFin = static_cast<int16_t>(m == 1 ? anio - 1 : anio);
            if (n == 5) // no room for a sixth range: the last one keeps going
                break;
            ++n;
            gRangosTasaIVA[n] = {static_cast<int16_t>(m), static_cast<int16_t>(anio), 12,
                                 static_cast<int16_t>(kUltimoAnioCarga), tasa};
            actual = tasa;
        }
    }
    gNumRangosTasaIVA = static_cast<int16_t>(n);
}

double FactorVariacion(double a, double b) { return b == 0 ? 0 : Redondear(a / b, 3); }

namespace {

void filasDelAnio(int A)
{
    gFilasMesParametro[-1] = static_cast<int16_t>(filaDe(A - 1, 11));
    gFilasMesParametro[0] = static_cast<int16_t>(filaDe(A - 1, 12));
    for (int m = 1; m <= 12; ++m)
        gFilasMesParametro[m] = static_cast<int16_t>(filaDe(A, m));
}

} // namespace

void FactoresActualizacionAnio(FactoresIPC& F, int16_t A)
{
    F.fill(1);
    filasDelAnio(A);
    if (A == 2007)
        return;
    const double N = ipc(gFilasMesParametro[11]);
    const bool nValido = Redondear(N, 0) != 0;
    if (A >= 2011) {
        for (int k : {-1, 0}) {
            const double d = ipc(gFilasMesParametro[k]);
            if (d != 0 && nValido)
                F[k] = Redondear(N / d, 3);
        }
    } else if (A == 2010) {
        // November and December 2009 lie before the table: their index stands at 36.863.
        F[-1] = Redondear(N / 36.863, 3);
        F[0] = F[-1];
    }
    for (int m = 1; m <= 10; ++m) {
        const double d = ipc(gFilasMesParametro[m]);
        if (d != 0 && nValido)
            F[m] = Redondear(N / d, 3);
    }
    F[11] = 1;
    F[12] = 1;
    for (double& f : F)
        if (f > 0 && f < 1)
            f = 1;
}

void TablaVariacionIPC(TablaVariacion& T, int16_t A)
{
    for (auto& fila : T)
        fila.fill(0);
    filasDelAnio(A);
    gFilasMesParametro[12] = gFilasMesParametro[11];
    vt::IndexedArray<double, 0, 12> v; // v[k + 1] for k = -1..11
    for (int k = -1; k <= 11; ++k) {
        const double x = ipc(gFilasMesParametro[k]);
        v[k + 1] = x != 0 ? x : (k == -1 ? 0 : v[k]);
    }
    for (int j = 0; j <= 12; ++j)
        for (int i = 1; i <= 12; ++i)
            if (i >= j) {
                double t = FactorVariacion(v[i], v[j]);
                if (t > 0 && t < 1)
                    t = 1;
                T[i][j] = t;
            }
}

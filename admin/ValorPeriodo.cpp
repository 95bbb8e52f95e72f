// The slot of a period in the monthly economic-value table, and the UF of a period.

#include "admin/ValorPeriodo.h"

#include "admin/EconomicParameters.h"
#include "common/ErrorRecord.h"
#include "session/BooksState.h"

#include <limits>

namespace {

constexpr int kDesbordamiento = 6;
constexpr int kFueraDeIntervalo = 9;

void anotaError(int numero)
{
    gNumErrBD = numero;
    gDesErrBD = vt::runtimeErrorText(numero);
}

// One step of the 16-bit computation; false when its result leaves the range.
bool a16(long v, int16_t& resultado)
{
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return false;
    resultado = static_cast<int16_t>(v);
    return true;
}

} // namespace

bool IndicePeriodo(int16_t anio, int16_t mes, int16_t& indice)
{
    indice = 0;
    int16_t anios = 0;
    int16_t meses = 0;
    int16_t fila = 0;
    if (!a16(static_cast<long>(anio) - 2010, anios) || !a16(static_cast<long>(anios) * 12, meses)
        || !a16(static_cast<long>(meses) + mes, fila)) {
        anotaError(kDesbordamiento);
        return false;
    }
    indice = fila;
    return true;
}

bool UFPeriodo(int16_t anio, int16_t mes, double& uf)
{
    uf = 0;
    int16_t fila = 0;
    if (!IndicePeriodo(anio, mes, fila))
        return false;
    if (fila < 1 || fila > kFilasParametros) {
        anotaError(kFueraDeIntervalo);
        return false;
    }
    uf = gTablaParametros[fila].UFMes;
    return true;
}

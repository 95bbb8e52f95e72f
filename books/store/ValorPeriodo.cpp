/*
 * Maps a year and month to a row of the shared parameter table, month 1 of 2010 being row 1, and
 * reads that row's UF.
 */
#include "books/store/ValorPeriodo.h"

#include "form29/EconomicParameters.h"

#include <limits>
#include <stdexcept>

namespace {

int16_t a16(long v)
{
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw std::overflow_error("Desbordamiento");
    return static_cast<int16_t>(v);
}

} // namespace

int16_t IndicePeriodo(const int16_t& anio, const int16_t& mes)
{
    // 2024 and 3 give 14, then 168, then 171; the year 5000 already overflows at the product,
    // 35880.
    const int16_t anios = a16(static_cast<long>(anio) - 2010);
    const int16_t meses = a16(static_cast<long>(anios) * 12);
    return a16(static_cast<long>(meses) + mes);
}

double UFPeriodo(const int16_t& anio, const int16_t& mes)
{
    const int16_t fila = IndicePeriodo(anio, mes);
    // Row 0 is refused too: December 2009 gives -12 + 12 = 0.
    if (fila < 1 || fila > kFilasParametros)
        throw std::out_of_range("El subíndice está fuera del intervalo");
    return gTablaParametros[static_cast<size_t>(fila)].UFMes;
}

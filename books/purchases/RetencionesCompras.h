#pragma once
// The flour and meat withholding items of a purchases month: their keys and the arithmetic that
// carries the unused remainder into the next month as a number of UTM.

#include <cstdint>

namespace vt::books::purchases {

struct RetencionTipo {
    const char* sufijo;          // appended to the window caption
    const char* columna;         // FacturaCompras column summed for the month's withholding
    const char* claveDevolucion; // monthly value of the refund asked
    const char* claveNumUtm;     // monthly value of the carried number of UTM
};

// 0 flour, 1 meat; any other value is taken as flour.
const RetencionTipo& retencionTipo(int nTipoRetencion);

// The month whose previous remainder is the given month's carry: 13 after December.
inline int16_t mesSiguienteRetencion(int16_t mes) { return static_cast<int16_t>(mes + 1); }

// [C] - [D] floored at 0, and its number of UTM (0 without a UTM value).
struct RemanenteSiguiente {
    double pesos = 0;
    double numUtm = 0;
};
RemanenteSiguiente remanenteSiguiente(double imputaciones, double devolucion, double valorUtm);

// The refund held to the imputations; aviso 1 when cut to them, 2 when set to 0 because they are
// negative, 0 when it stands.
struct DevolucionAjustada {
    double devolucion = 0;
    int aviso = 0;
};
DevolucionAjustada ajustarDevolucion(double imputaciones, double devolucion);

} // namespace vt::books::purchases

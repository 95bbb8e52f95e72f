// The flour and meat withholding items of a purchases month: their keys and the arithmetic that carries the
// unused remainder into the next month as a number of UTM.

#include "books/purchases/RetencionesCompras.h"

#include "common/Conversions.h"

namespace vt::books::purchases {

const RetencionTipo& retencionTipo(int nTipoRetencion)
{
    static const RetencionTipo kTipos[] = {
        {" 12% Harina", "nd12Harina", "ndDevHarinaCOM", "NumUTMHarinaCOM"},
        {" 5% Carne", "nd4Carne", "ndDevCarneCOM", "NumUTMCarneCOM"},
    };
    return kTipos[nTipoRetencion == 1 ? 1 : 0];
}

RemanenteSiguiente remanenteSiguiente(double imputaciones, double devolucion, double valorUtm)
{
    RemanenteSiguiente r;
    const double diferencia = imputaciones - devolucion;
    r.pesos = diferencia >= 0 ? diferencia : 0;
    r.numUtm = valorUtm > 0 ? Redondear(r.pesos / valorUtm, 5) : 0;
    return r;
}

DevolucionAjustada ajustarDevolucion(double imputaciones, double devolucion)
{
    if (imputaciones >= 0 && devolucion > imputaciones)
        return {imputaciones, 1};
    if (imputaciones < 0 && devolucion > 0)
        return {0, 2};
    return {devolucion, 0};
}

} // namespace vt::books::purchases

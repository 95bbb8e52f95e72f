// Rules of the withholding and withheld-VAT sub-dialogs of a national sales document: the suggested flour
// (12 %) and meat (5 %) withholdings of a base, the caps of a withholding by its base, and the checks of an
// accepted withheld VAT.

#include "books/sales/DetalleImpuestosVtaNac.h"

#include "common/Conversions.h"

#include "platform/locale/Locale.h"

namespace {

bool notaDebitoOCredito(int16_t tipo) { return tipo == 1 || tipo == 2; }

} // namespace

namespace vt::books::sales {

double sugerenciaRetencion(int linea, double base) { return Redondear(base * (linea == 0 ? 0.12 : 0.05), 0); }

QString salirBaseRetencion(int linea, double base, double& baseAnterior, double& retencion, int16_t nbTipoDoc)
{
    if (base != baseAnterior) {
        retencion = sugerenciaRetencion(linea, base);
        baseAnterior = base;
    }
    if (!notaDebitoOCredito(nbTipoDoc) && retencion > base) {
        retencion = base;
        return QStringLiteral(
            "La base ingresada es inferior al monto por retención ingresado. Se ajustará monto de Retención.");
    }
    return {};
}

QString salirMontoRetencion(double& retencion, double base, int16_t nbTipoDoc)
{
    if (!notaDebitoOCredito(nbTipoDoc) && retencion > base) {
        retencion = base;
        return QStringLiteral(
            "La Retención ingresada debe ser igual o inferior a la base ingresada. Se ajustará monto de Retención.");
    }
    return {};
}

RechazoIvaRetenido validarIvaRetenido(double base, double total, double parcial, bool totalizado)
{
    if (total > 0 && parcial > 0)
        return {QStringLiteral("Solo debe haber un valor "), true};
    const QString b = vt::locale::formatAmount(base);
    if (totalizado && total + parcial > base)
        return {QStringLiteral("El total a ingresar por IVA Retenido no debe ser superior al monto de IVA ingresado.")
                    + b,
                false};
    if (total > 0 && total != base)
        return {QStringLiteral("El IVA Retenido Total NO debe ser distinto al monto de IVA ingresado.") + b, false};
    if (parcial >= base && parcial != 0)
        return {QStringLiteral("El IVA Retenido Parcial debe ser menor al monto de IVA ingresado.") + b, false};
    return {};
}

} // namespace vt::books::sales

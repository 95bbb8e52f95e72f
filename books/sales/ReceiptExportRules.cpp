// The rules of the receipt, receipt-return and export entry windows that need no window: the VAT a gross
// receipt amount contains, where a return's VAT goes by its class, the peso amount an export document's
// foreign amount and rate call for, and the checks of the account rows of their compositions.

#include "books/sales/ReceiptExportRules.h"

#include "common/Conversions.h"
#include "common/TypedAmount.h"
#include "platform/locale/Locale.h"

namespace vt::books::sales {

namespace {

constexpr double kMaxPesos = 999999999999.0;
constexpr double kMaxMonExtFila = 999999.0;

bool numero(const QVariant& v, double& out)
{
    const std::optional<double> n = vt::typedAmount(v);
    out = n.value_or(0);
    return n.has_value();
}

} // namespace

double ivaContenido(double bruto, double tasa) { return bruto - Redondear(bruto / (1 + tasa / 100), 0); }

IvaDevolucion ivaDevolucion(int16_t clase, double bruto, double tasa)
{
    const double iva = ivaContenido(bruto, tasa);
    switch (clase) {
    case 0: return {iva, 0};
    case 1: return {0, iva};
    default: return {};
    }
}

double pesosEsperados(double monExt, double tipoCambio) { return Redondear(monExt * tipoCambio, 0); }

AjustePesos ajustarMontoPesos(OrigenPesos origen, double monExt, double tipoCambio, double pesos,
                              double tipoCambioAnterior, double monExtAnterior)
{
    AjustePesos r{pesos, pesosEsperados(monExt, tipoCambio), {}};
    switch (origen) {
    case OrigenPesos::TipoCambio:
        if (tipoCambio != tipoCambioAnterior)
            r.pesos = r.esperado;
        break;
    case OrigenPesos::MonExt:
        if (monExt != monExtAnterior)
            r.pesos = r.esperado;
        break;
    case OrigenPesos::Pesos:
        if (pesos > r.esperado)
            r.pregunta = QString::fromUtf8("El Monto en Pesos supera al monto moneda extranjera por tipo de cambio. "
                                           "¿Desea Ajustar valor al máximo?");
        else if (pesos < r.esperado)
            r.pregunta = QString::fromUtf8("El Monto en Pesos es inferior al monto moneda extranjera por tipo de "
                                           "cambio. ¿Desea Ajustar valor al máximo?");
        break;
    }
    return r;
}

SinCuentaExp ajustarSinCuentaExp(double monExt, double pesos, double tipoCambio)
{
    if (tipoCambio <= 0)
        return {};
    const double tope = Redondear(monExt * tipoCambio, 0);
    SinCuentaExp r{monExt, pesos, {}};
    if (monExt == 0)
        r.pesos = 0;
    else if (pesos == 0)
        r.pesos = tope;
    else if (pesos > tope) {
        r.mensaje = QStringLiteral("El monto en pesos no puede superar el monto =")
                    + vt::locale::Format(tope, QStringLiteral("#,##0;(#,##0)"))
                    + QString::fromUtf8(". Se ajustará el valor.");
        r.pesos = tope;
    }
    return r;
}

QString revisarMontosFilaExp(const QVariant& monExt, const QVariant& pesos, double& pesosRedondeado, int& columnaLimpia)
{
    double m = 0;
    columnaLimpia = 0;
    if (!numero(monExt, m))
        return QString::fromUtf8("El Monto de la moneda extranjera debe ser Numérico.");
    if (m == 0)
        return QStringLiteral("El Monto de la moneda extranjera debe ser distinto de cero.");
    if (m < 0)
        return QStringLiteral("El Monto de la moneda extranjera debe ser positivo.");
    if (m > kMaxMonExtFila)
        return QString::fromUtf8("El monto máximo de ingreso es : 999.999");
    double p = 0;
    columnaLimpia = 1;
    if (!numero(pesos, p))
        return QString::fromUtf8("El Monto Pesos ($) debe ser Numérico.");
    pesosRedondeado = Redondear(p, 0);
    if (pesosRedondeado == 0)
        return QStringLiteral("El Monto Pesos ($) debe ser distinto de cero.");
    if (pesosRedondeado < 0)
        return QStringLiteral("El Monto Pesos ($) debe ser positivo.");
    if (pesosRedondeado > kMaxPesos) {
        // The foreign amount is the one cleared: the pesos follow from it.
        columnaLimpia = 0;
        return QString::fromUtf8("El monto máximo de ingreso es : ")
               + vt::locale::Format(kMaxPesos, QStringLiteral("#,##0;(#,##0)"));
    }
    return {};
}

} // namespace vt::books::sales

#pragma once
// The rules of the receipt, receipt-return and export entry windows that need no window: the VAT
// a gross receipt amount contains, where a return's VAT goes by its class, the peso amount an
// export document's foreign amount and rate call for, and the checks of the account rows of their
// compositions.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace vt::books::sales {

// The VAT contained in an amount with VAT included: the amount minus its net part, the net part
// rounded to whole units (halves away from zero). tasa in percent.
double ivaContenido(double bruto, double tasa);

// A return's VAT split by its class: 0 up to three months (ndIVA), 1 older (ndIvaIrrecuperable),
// 2 exempt receipts (neither).
struct IvaDevolucion {
    double ndIVA = 0;
    double ndIvaIrrecuperable = 0;
};
IvaDevolucion ivaDevolucion(int16_t clase, double bruto, double tasa);

// The peso amount of a foreign amount at a rate, in whole pesos (halves away from zero).
double pesosEsperados(double monExt, double tipoCambio);

// Which field of the export dialog was left: the rate, the foreign amount or the peso amount.
enum class OrigenPesos { TipoCambio = -1, MonExt = 0, Pesos = 1 };

// The peso amount after a field was left, with the expected amount compared against the values
// last taken (rate and foreign amount as last left). A non-empty `pregunta` is asked (Yes and No):
// Yes puts `esperado` in the field, No keeps `pesos`.
struct AjustePesos {
    double pesos = 0;
    double esperado = 0;
    QString pregunta;
};
AjustePesos ajustarMontoPesos(OrigenPesos origen, double monExt, double tipoCambio, double pesos,
                              double tipoCambioAnterior, double monExtAnterior);

// The amount without account of an export composition against its foreign amount and the rate:
// a rate of 0 clears both; a peso amount of 0 follows the foreign amount; one above the foreign
// amount's worth is cut to it, with `mensaje`.
struct SinCuentaExp {
    double monExt = 0;
    double pesos = 0;
    QString mensaje;
};
SinCuentaExp ajustarSinCuentaExp(double monExt, double pesos, double tipoCambio);

// The foreign and peso amounts of an export account row: empty when it may be written (`pesos`
// then rounded), else the message, with `columnaLimpia` the amount column to clear (0 foreign, 1
// pesos).
QString revisarMontosFilaExp(const QVariant& monExt, const QVariant& pesos, double& pesosRedondeado,
                             int& columnaLimpia);

} // namespace vt::books::sales

#pragma once
// Number and text conversions, month names, period texts and rounding.
//
// Arguments the classic code passed by reference are taken as const references: none of these
// routines changes what it is given.

#include <QString>
#include <QVariant>
#include <cstdint>

// Decimal digits of n, "-" in front of a negative value.
QString EnteroATexto(int16_t n);
// 15 significant digits, "." as decimal point, no leading "0" before the point (".5"),
// exponent form below 1E-4 and from 1E15 on ("1E-05", "1E+15").
QString RealATexto(double x);
// RealATexto with a "0" before the point when the magnitude is below 1 ("0.5", "-0.25").
QString RealConPunto(double x);
// Reads typed text by the user's regional symbols; 0 when empty or unreadable.
double TextoAReal(const QString& texto);

QString NombreMes(int16_t mes);           // 0 "Exceso Anterior", 1..12, else empty
QString TextoMes(const QVariant& mes);    // 1..12 by numeric value, else empty
int16_t NumeroMes(const QString& nombre); // trimmed, exact; 0 when not recognised
int16_t DiasMes(int16_t mes, int16_t anio);
bool EsDiaValido(int16_t dia, int16_t mes, int16_t anio);

// Half away from zero, the whole part kept apart from the scaling. Throws std::overflow_error
// when 10^decimales exceeds the double range.
double Redondear(double valor, int16_t decimales);

bool EsMismoPeriodo(int16_t mes, int16_t anio, int16_t mes2, int16_t anio2);
// -1 before the window (two months before the working period), 1 after it (the month after),
// 0 inside.
int16_t RangoPeriodoDocumento(int16_t mes, int16_t anio, int16_t mesDoc, int16_t anioDoc);
bool EsPeriodoDocumentoValido(int16_t mes, int16_t anio, int16_t mesDoc, int16_t anioDoc);

namespace vt {
// Year followed by the two-digit month: (3, 2021) gives "202103".
QString periodText(int16_t mes, int16_t anio);
} // namespace vt

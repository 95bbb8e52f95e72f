#pragma once
// Keyboard filters, typed-date checks and the messages of the numeric input fields (the date text
// boxes themselves are in ui/DateTextBox.h).

#include <QString>
#include <cstdint>

// Enter (13) becomes 0.
void SuprimeEnter(int16_t& KeyAscii);
// Enter, Backspace and digits pass; anything else is refused with a message and becomes 0.
void SoloNumeros(int16_t& KeyAscii);
// Strict day/month/four-digit-year check: "dd/mm/yyyy", or "-1" after a message.
QString ValidaFecha(const QString& texto);
// Message for an error code of a numeric input field; true for code 0.
bool MsgErrorTextNumero(int32_t codigo, double minimo, double maximo, int32_t decimales, QString& mensaje);

namespace vt {
// The date a text reads as by the regional settings, written dd/mm/yyyy with the regional
// separator; empty when it is no date.
QString regionalDateText(const QString& text);
// What a text field says of a typed or pasted character that the stored data's code page
// (Windows-1252) lacks.
QString characterNotStoredMessage(const QString& character);
// Error codes of the numeric input fields (interface error base 0x80040000 + 80002..80005).
inline constexpr int32_t kTextNumeroNotNumeric = -2147141502;
inline constexpr int32_t kTextNumeroHasDecimals = -2147141501;
inline constexpr int32_t kTextNumeroAboveMaximum = -2147141500;
inline constexpr int32_t kTextNumeroBelowMinimum = -2147141499;
} // namespace vt

#pragma once
// What the data exchange needs of the accountant: the e-mail check and the identity code of the
// accountant's RUT (the process-wide gRutContador, session/ExchangeState.h).

#include <QString>
#include <cstdint>

// True exactly when the text has an at sign from its second character on, a part after it of at
// least three characters with a dot, and text that is not blank on both sides of that first dot.
bool ValidaEmail(const QString& sEmail);
// The eight-digit RUT number in base 11 over the exchange's alphabet, least significant digit
// first, followed by "0" characters and cut to eight: 0 with sCodigo set; 1 when the text is not
// eight digits, 2 when the conversion fails or the alphabet setting (eleven distinct characters,
// [Intercambio] AlfabetoRut of CONFIG/CONFIG.INI, the same as the exchange server's) is missing;
// sCodigo is then unchanged.
int16_t CodificaRut(const QString& sRut, QString& sCodigo);
// Exactly eight characters, each "0" to "9".
bool EsRutNumerico(const QString& texto);
// The number written in the base over the alphabet, least significant digit first (0 gives the
// empty text); false, digitos unchanged, for a base the alphabet cannot write or a negative number.
bool NumeroEnBase(int32_t numero, int16_t base, const QString& alfabeto, QString& digitos);

namespace vt::exchange {
// The settings file that holds the alphabet.
QString archivoAlfabetoRut();
} // namespace vt::exchange

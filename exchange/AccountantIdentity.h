#pragma once
// What the data exchange needs of the accountant: the e-mail check and the identity code of the
// accountant's RUT (the process-wide gRutContador, session/ExchangeState.h).

#include <QString>
#include <cstdint>

// True exactly when the text has an at sign from its second character on, a part after it of at
// least three characters with a dot, and text that is not blank on both sides of that first dot.
bool ValidaEmail(const QString& sEmail);
// The eight-digit RUT number in base 11 over the exchange's own alphabet, followed by "0"
// characters and cut to eight: 0 with sCodigo set; 1 when the text is not eight digits, 2 when the
// conversion fails (sCodigo then unchanged).
int16_t CodificaRut(const QString& sRut, QString& sCodigo);

#pragma once
// The rows the transfer writes into the certificates database (wages and fees) and the RUT rule
// of the certificates product.

#include "platform/db/DbError.h"

#include <QString>

// Stores RegHonorarioCert as a Honorario row; a row with tax 0 is not stored.
void GrabaHonorarioCert(vt::db::Error& err);
// Stores RegSueldoCert as a Sueldo row, the health contribution capped at 4.2 UF of the month.
void GrabaSueldoCert(vt::db::Error& err);

// Whether the text is a valid RUT; rut comes back trimmed and formateado holds its dotted form
// when the digits could be laid out. The generic RUTs and zero show their messages.
bool ValidaRutCert(QString& rut, QString& formateado);

namespace vt::exchange {
// The income year of the certificates: the release year less one.
inline constexpr int16_t kAnioRentaCertificados = 2020;
} // namespace vt::exchange

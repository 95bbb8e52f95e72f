#pragma once
// Loading of a client data package: the book files unpacked into the taxpayer's RECECONT folder go
// into the month's books.

#include "exchange/ExchangeConnection.h"

#include <QString>
#include <cstdint>

// 0 when the package's files were loaded, any other value when the load stopped. rut: the first 8
// characters of the open taxpayer's RUT in plain form. automatico: the package came from the
// server unattended. avisado: set when lines were rejected.
int16_t CargaPaqueteCliente(const QString& rut, vt::exchange::ExchangeConnection* conexion, bool& automatico,
                            bool& avisado);

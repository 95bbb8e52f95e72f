#pragma once
// Loading of a client data package: the book files unpacked into the taxpayer's RECECONT folder go
// into the month's books.

#include "exchange/internet/ExchangeConnection.h"

#include <QString>
#include <cstdint>

// Loads every file of `recibidos`, the taxpayer's RECECONT folder the package was unpacked into
// (each replaces its book's month of its
// establishment in one transaction, the month delete included) and deletes it. 0 when every file
// was taken (refused records only logged); -1 when the load stopped (that file's month as it
// was); 200 when an interactive load met a file of another definition version. A file refused
// whole (a name without its period, a kind not known, a period outside the open year, documents
// of another month or establishment, no document at all) and a folder inside the package are
// logged and passed over, their months as they were, and the load goes on; the load's question
// then offers the log, written in the taxpayer's folder. automatico: no questions, a file
// of another version is dropped and the load goes on. avisado: set once that warning was shown to
// an automatic batch, and at the end when a file was refused, so that the caller offers the log.
int16_t CargaPaqueteCliente(const QString& recibidos, vt::exchange::ExchangeConnection* conexion, bool& automatico,
                            bool& avisado);

// The load log of a load of the folder `recibidos`: CargaDatos.shl in the folder that holds it.
QString RutaLogCarga(const QString& recibidos);

// Deletes the month of a kind's book for an establishment; true for a kind without a book.
bool EliminaMesCarga(const QString& tipo, int16_t mes, int32_t sucursal);
// The name of the package the exchange server is asked for (empty for a name of 38 characters
// or less).
void NombrePaqueteServidor(QString& nombre, const QString& archivo, const QString& tipo);

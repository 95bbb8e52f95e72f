#pragma once
// The exchange windows the main window opens with what they are given, and the exchange printers
// it installs; the others it shows by their class.

#include <QString>
#include <cstdint>

namespace vt::exchange {
struct SendFileProperties;

// Installs the sworn statement's printer.
void registerExchangePrinters();

// The received data files of a product, filtered by `filtro` ("Zip Brelvant (*.zbv)|...").
void showReceivedFiles(const QString& filtro, const QString& titulo, int16_t anchoNombre, const QString& producto);
void showFileSending(const SendFileProperties& propiedades); // SendFile
void showImportProgress();                                   // frmImportacion
} // namespace vt::exchange

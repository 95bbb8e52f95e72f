#pragma once
// The exchange windows the main window opens, each modally, and the exchange printers it installs.

#include <QString>
#include <cstdint>

namespace vt::exchange {
struct SendFileProperties;

// Installs the sworn statement's printer.
void registerExchangePrinters();

void showShipments(); // Dbx14
// The received data files of a product, filtered by `filtro` ("Zip Brelvant (*.zbv)|...").
void showReceivedFiles(const QString& filtro, const QString& titulo, int16_t anchoNombre, const QString& producto);
void showFileSending(const SendFileProperties& propiedades); // SendFile
void showPackageSending();                                   // IntEmpaq
void showProxySettings();                                    // frmConfServ
void showImportProgress();                                   // frmImportacion
} // namespace vt::exchange

#pragma once
// The installed printers: the list, the current one's data, the choice by name, its paper for the
// page set-up, and the printer codes with their messages and corrections. Codes: 0 no problem,
// -2 no printer, -3 printer not installed, -6 paper unreadable, -7 letter needed, -8 legal
// needed, -9 portrait needed, -11 landscape needed.

#include "platform/print/Printers.h"
#include "printing/page/PageUnits.h"

#include <QString>
#include <QVector>
#include <cstdint>

// Device names into nombres[1..cantidad] (nombres[0] unused).
void ListaImpresoras(QVector<QString>& nombres, int16_t& cantidad);
// -1 with the record filled; 0 when no printer is installed.
int16_t LeeDatosImpresora(vt::print::PrinterInfo& datos);
int16_t SeleccionaImpresora(QString& nombre);
// Paper length and width (cm) and orientation of the current printer into the page state.
int16_t LeePapelImpresora(vt::printing::PageState& papel);
// The code's message; nothing for 0 or an unknown code.
void MensajeEstadoImpresora(int16_t& codigo);

namespace vt::printing {
// The message of a printer code; empty for 0 and unknown codes.
QString printerCodeMessage(int16_t codigo);
} // namespace vt::printing

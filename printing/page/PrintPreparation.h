#pragma once
// What the print dialog decides apart from its window: the output mode of its boxes, and the
// preparation of the printer for the job (page set-up, check, corrections, at most four rounds).

#include <QString>
#include <cstdint>
#include <optional>

// Applies what the code asks (orientation or paper), or shows the message and the set-up dialog;
// the code becomes 0, or keeps its value when the printer refuses.
void CorrigeImpresora(int16_t& codigo);

namespace vt::printing {

// 0 print, 1 print and HTML copy, 2 HTML copy only; empty when neither box is ticked.
std::optional<int32_t> outputMode(bool boxesShown, bool imprimir, bool generaHtml);

enum class Preparation {
    Ready,      // the printer suits the job
    RetryBoth,  // stopped: both buttons enabled again (orientation to change, correction refused)
    CancelOnly, // stopped: only cancel enabled (set-up failed, the printer cannot be set)
};
// Sets up the page for the printer (its calibration, then the default area), checks it against
// the print kind and corrects it; messages shown through the message service.
Preparation preparePrinter(const QString& impresora);

} // namespace vt::printing

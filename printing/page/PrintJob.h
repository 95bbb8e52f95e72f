#pragma once
// A print job and the hooks by print kind (gTipoImpresion) that the print dialog calls while it
// runs: the PDF file proposed for it, the run that tells the user why it failed, the cancel and
// progress questions, the orientation and the printer check.

#include "platform/print/Printers.h"

#include <QString>
#include <cstdint>
#include <functional>

bool PermiteCancelarImpresion();
void EstadoProgresoImpresion(int16_t& paginas, int16_t& pagina, int16_t& avance);
// The orientation (1 portrait, 2 landscape) the print kind needs; other kinds leave it.
int16_t OrientacionImpresion(int16_t& orientacion);
// 0 when the current printer suits the print kind, else -7, -8, -9 or -11.
int16_t VerificaImpresora();

namespace vt::printing {
// The PDF file proposed for a job of the open taxpayer and period.
QString pdfProposal();
// The same for a print of month `mes` (1 to 12) of the working year.
QString pdfProposal(int16_t mes);
// Runs a print job; when it fails, tells the user why. False when nothing was printed (also when the
// user cancelled the file chooser, which is not reported).
bool printJob(const vt::print::JobRequest& request, const std::function<void()>& job);
// The message of a job that failed with this reason.
void reportPrintFailure(const QString& reason);
} // namespace vt::printing

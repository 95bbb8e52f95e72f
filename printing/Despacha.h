#pragma once
// The print dispatcher: hands a job to the printer of its kind (gTipoImpresion) and Form 29 form
// (gSubtipoImpresion) and writes the HTML copy when asked; and the hooks the print dialog and
// the page layer call while a job runs.

#include "platform/print/Printers.h"

#include <QString>
#include <cstdint>
#include <functional>

// salida: 0 print, 1 print and HTML copy, 2 HTML copy only. The other arguments are the print
// dialog's fixed choices, which no kind uses.
void DespachaImpresion(int16_t todas, int32_t desde, int32_t hasta, const QString& fecha, const QString& lugar,
                       int16_t agrupa, int32_t primerValor, int32_t cantidad, const QString& valorAgrupa,
                       int32_t& salida);
bool PermiteCancelarImpresion();
void EstadoProgresoImpresion(int16_t& paginas, int16_t& pagina, int16_t& avance);
// After each new page: kinds 1, 9 and 10 count the page and start below the header band.
void IniciaPaginaImpresion();
// The orientation (1 portrait, 2 landscape) the print kind needs; other kinds leave it.
int16_t OrientacionImpresion(int16_t& orientacion);
// 0 when the current printer suits the print kind, else -7, -8, -9 or -11.
int16_t VerificaImpresora();
// Prints textos[1..cantidad] wrapped to 18 cm and ends the document.
void ImprimeLineasTexto(const QStringList& textos, int16_t cantidad);

namespace vt::printing {
// The PDF file proposed for a job of the open taxpayer and period.
QString pdfProposal();
// Runs a print job; when it fails, tells the user why. False when nothing was printed (also when the
// user cancelled the file chooser, which is not reported).
bool printJob(const vt::print::JobRequest& request, const std::function<void()>& job);
// The message of a job that failed with this reason.
void reportPrintFailure(const QString& reason);
} // namespace vt::printing

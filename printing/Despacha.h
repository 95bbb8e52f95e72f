#pragma once
// The print dispatcher: hands a job to the printer of its kind (gTipoImpresion) and Form 29 form
// (gSubtipoImpresion) and writes the HTML copy when asked. The job itself and the hooks by kind the
// print dialog calls while it runs are the page layer's (printing/page/PrintJob.h).

#include <QString>
#include <QStringList>
#include <cstdint>

// salida: 0 print, 1 print and HTML copy, 2 HTML copy only. The other arguments are the print
// dialog's fixed choices, which no kind uses.
void DespachaImpresion(int16_t todas, int32_t desde, int32_t hasta, const QString& fecha, const QString& lugar,
                       int16_t agrupa, int32_t primerValor, int32_t cantidad, const QString& valorAgrupa,
                       int32_t& salida);
// Prints textos[1..cantidad] wrapped to 18 cm and ends the document.
void ImprimeLineasTexto(const QStringList& textos, int16_t cantidad);

namespace vt::printing {

// The Form 50 draft through the print dialog: its own print kind (5) and section ("F50"), so that
// what the print before left names neither the dialog's calibration button nor what is printed;
// retenciones 1 heads it with the withholdings book's establishment, 0 "CONSOLIDADO". The HTML
// switch is the caller's.
void printForm50Draft(int16_t retenciones);

} // namespace vt::printing

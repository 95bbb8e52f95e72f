// The print dispatcher: hands a job to the printer of its kind (gTipoImpresion) and Form 29 form
// (gSubtipoImpresion) and writes the HTML copy when asked.

#include "printing/Despacha.h"

#include "platform/print/Printers.h"
#include "printing/BookPrintRequest.h"
#include "printing/FormPrinters.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/form29/HtmlCopy.h"
#include "printing/page/PrintJob.h"
#include "printing/page/PrinterSettings.h"
#include "printing/page/PrtWin.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QStringList>

namespace {

using vt::printing::FormPrint;

void imprime(FormPrint tipo, bool borrador = false) { vt::printing::formPrinters().print(tipo, borrador); }

bool antesDe2006() { return gAnoTrabajo < 2006; }

// From 2006 the Form 29 pages go through the report control, which runs a job of its own (the
// draft to the preview, the official page to the printer).
bool porReporte()
{
    const bool formulario29 = gTipoImpresion == 0 || gTipoImpresion == 9 || gTipoImpresion == 10;
    const int16_t s = gSubtipoImpresion;
    return formulario29 && !antesDe2006() && (s == 1 || s == 2 || s == 5 || s == 6);
}

void fuenteFormulario29()
{
    FuenteFormulario f;
    LeeFuenteImpresion(f, QStringLiteral("F29"));
    vt::printing::FontRecord puesta;
    EstableceFuente(f, puesta);
    gFuenteImpresionF29 = puesta.Nombre;
    gTamanoFuenteF29 = puesta.Tamano;
}

void imprimeFormulario29()
{
    LimpiaEncabezadoPagina();
    switch (gSubtipoImpresion) {
    case 1:
        fuenteFormulario29();
        if (antesDe2006())
            imprime(FormPrint::Form29FrontPreprinted);
        else
            imprime(FormPrint::Form29Front);
        break;
    case 2:
        fuenteFormulario29();
        if (antesDe2006())
            imprime(FormPrint::Form29BackPreprinted);
        else
            imprime(FormPrint::Form29Back);
        break;
    case 3: {
        FuenteFormulario f;
        LeeFuenteImpresora(f, QStringLiteral("Formulario 29"));
        vt::printing::FontRecord puesta;
        EstableceFuente(f, puesta);
        float cero1 = 0, cero2 = 0, cero3 = 0, cero4 = 0;
        DefineMargenes(cero1, cero2, cero3, cero4);
        imprime(FormPrint::SwornStatement);
        break;
    }
    case 5:
        if (gAnoTrabajo >= 2009 || (gAnoTrabajo == 2008 && gMesTrabajo >= 4)) {
            imprime(FormPrint::Form29FrontPeriod, true);
        } else if (!antesDe2006()) {
            imprime(FormPrint::Form29Front, true);
        } else {
            imprime(FormPrint::Form29FrontDraft);
            TerminaDocumento(true);
        }
        break;
    case 6:
        if (!antesDe2006()) {
            imprime(FormPrint::Form29Back, true);
        } else {
            imprime(FormPrint::Form29BackDraft);
            TerminaDocumento(true);
        }
        break;
    case 9:
        imprime(FormPrint::ProcessedDeclarations);
        TerminaDocumento(true);
        break;
    case 10:
        imprime(FormPrint::ProcessedDeclarationsAll);
        TerminaDocumento(true);
        break;
    default: break;
    }
}

void imprimePorTipo(const vt::printing::BookPrintRequest& libro)
{
    switch (gTipoImpresion) {
    case 0:
    case 9:
    case 10: imprimeFormulario29(); break;
    case 1:
        // An official sheet keeps its top 4 cm for the pre-printed heading.
        if (libro.official && libro.isBook) {
            float izq = 0, sup = 4, ancho = 0, alto = 0;
            DefineMargenes(izq, sup, ancho, alto);
        }
        ImprimeLibroElegido(libro);
        break;
    case 3: imprime(FormPrint::WithholdingAdvance); break;
    case 5:
        imprime(FormPrint::Form50Draft);
        TerminaDocumento(true);
        break;
    default: break;
    }
}

} // namespace

void DespachaImpresion(int16_t, int32_t, int32_t, const QString&, const QString&, int16_t, int32_t, int32_t,
                       const QString&, int32_t& salida)
{
    gPaginaImpresion.NombreImpresora = vt::print::service().currentPrinter();
    // Only a job that produced output marks the declaration printed; a failed or cancelled one
    // leaves the mark as it was.
    const int hechos = vt::print::jobsDone();
    // This dialog's route carries no request: a book job takes the one the book print dialog kept.
    const vt::printing::BookPrintRequest libro = vt::printing::sessionBookRequest();
    const auto imprimeTrabajo = [&libro] { imprimePorTipo(libro); };
    if ((salida == 0 || salida == 1) && porReporte())
        imprimeTrabajo();
    else if (salida == 0 || salida == 1)
        // The book print dialog's print proposes the PDF of the month it prints.
        vt::printing::printJob({QStringLiteral("Vantorel"), gTipoImpresion == 1 ? vt::printing::pdfProposal(libro.month)
                                                                                : vt::printing::pdfProposal()},
                               imprimeTrabajo);
    if (vt::print::jobsDone() > hechos || salida == 2)
        gImpresoOGenerado = true;
    if (salida == 1 || salida == 2)
        GeneraHtmlF29();
}

void ImprimeLineasTexto(const QStringList& textos, int16_t cantidad)
{
    for (int i = 1; i <= cantidad && i < textos.size(); ++i) {
        QString resto = textos.at(i);
        while (!resto.isEmpty()) {
            resto = ImprimeTexto(resto, 18, 1);
            NuevaLinea();
        }
    }
    TerminaDocumento(true);
}

void vt::printing::printForm50Draft(int16_t retenciones)
{
    gTipoImpresion = 5;
    gSeccionImpresora = QStringLiteral("F50");
    gImprimeF50Retenciones = retenciones;
    const auto& ventanas = vt::session::routines().windows;
    if (const auto it = ventanas.find(QStringLiteral("prtImpre")); it != ventanas.end() && it->second) {
        const auto abre = it->second;
        abre();
    }
}

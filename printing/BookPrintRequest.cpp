// What the book print dialog asks to print, as one value, and its copy in the print switches.

#include "printing/BookPrintRequest.h"

#include "session/PrintState.h"

// Works on a copy, so month, establishment, official flag and order carry over and the caller's
// request is unchanged.
vt::printing::BookPrintRequest vt::printing::BookPrintRequest::detailPages(int16_t libro) const
{
    BookPrintRequest r = *this;
    r.isBook = true;
    r.book = libro;
    r.bookPart = true;
    r.summaryPart = r.centralisationPart = false;
    return r;
}

void vt::printing::keepInSession(const BookPrintRequest& r)
{
    gImprimeLibrosAux = r.isBook;
    gLibroAImprimir = r.book;
    gMesImpresion = r.month;
    gTodasSucursales = r.allEstablishments;
    // Stored as chosen even when all establishments are printed, so gTodasSucursales decides
    // whether it counts.
    gSucursalImpresion = r.establishment;
    gImpresionOficial = r.official;
    // The inverse of gImpresionOficial; sessionBookRequest() reads back only that one, so both
    // must be set together.
    gImpresionBorrador = r.draft();
    gImprimeParteLibro = r.bookPart;
    gImprimeResumenF29 = r.summaryPart;
    gImprimeParteCentraliza = r.centralisationPart;
    gOrdenImpresion = r.order;
}

// Overwrites every default of the struct; a field added there needs a line here and in
// keepInSession(), or it falls back to its default on this route.
vt::printing::BookPrintRequest vt::printing::sessionBookRequest()
{
    BookPrintRequest r;
    r.isBook = gImprimeLibrosAux;
    r.book = gLibroAImprimir;
    r.month = gMesImpresion;
    r.allEstablishments = gTodasSucursales;
    r.establishment = gSucursalImpresion;
    r.official = gImpresionOficial;
    r.bookPart = gImprimeParteLibro;
    r.summaryPart = gImprimeResumenF29;
    r.centralisationPart = gImprimeParteCentraliza;
    r.order = gOrdenImpresion;
    return r;
}

#pragma once
// What the book print dialog asks to print, as one value: the book (or listing), the month, all
// establishments or one, official or draft, the parts and the order. The dialog builds it once and
// hands it down both routes, the report templates and the direct print, to the page.

#include <cstdint>

namespace vt::printing {

struct BookPrintRequest {
    // A book ("Libros Auxiliares"); false for a listing ("Respaldos").
    bool isBook = true;
    // With a book 0 remunerations, 1 withholdings, 2 purchases, 3 sales; with a listing the index of
    // its option.
    int16_t book = 0;
    int16_t month = 0; // 1 to 12
    bool allEstablishments = true;
    // The nlNumItem of the establishment chosen in the list, taken when not all are printed.
    int32_t establishment = 0;
    bool official = true;
    // The parts: "Libro", "Resumen F.29", "Centralización".
    bool bookPart = true;
    bool summaryPart = false;
    bool centralisationPart = false;
    // 0 entry, 1 RUT, 2 name, 3 day.
    int16_t order = 0;

    bool draft() const { return !official; }
    // The establishment the routes count and print: 0 for all.
    int32_t printedEstablishment() const { return allEstablishments ? 0 : establishment; }
    // This request reduced to one book's detail pages, as a book report prints its rows.
    BookPrintRequest detailPages(int16_t libro) const;
};

// Writes the request into the print switches of session/PrintState.h, which the shared print
// dialog's printer check and dispatch read.
void keepInSession(const BookPrintRequest& request);
// The request the print switches hold: the shared print dialog hands it to the chosen book's
// printer.
BookPrintRequest sessionBookRequest();

} // namespace vt::printing

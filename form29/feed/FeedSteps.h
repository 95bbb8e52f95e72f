#pragma once
// The feed of the book totals (gValoresIni) into the open Form 29 month: the sales step (rows of
// VTADATA_mm, sales and debit codes), the purchase step (the COMDATA_mm row, purchase and credit
// codes), the withholdings and remunerations step, their driver, and the update from the books
// that the book windows and the main window's commands run.
//
// Each step reports its own failure ("Error: " + number + " " + text) and returns, so that the
// driver goes on with the next one.

#include <QString>
#include <cstdint>
#include <functional>

void TraspasaVentasLibrosF29();
void TraspasaComprasLibrosF29();
// Sets the month record's columns only; the caller updates the record.
void TraspasaRetencionesLibrosF29();
// Does nothing while gValoresIniCargados is False or no month record is open.
void TraspasaTotalesLibrosF29();

// Opens the year's definitions database under "DefL" unless already open; with avisar, a missing
// one is reported and the set-up assistant runs.
void AbreDefinicionAnio(bool avisar);
// With the definitions open: rewrites the book-totals file when asked, reads it and feeds the
// month record.
void ActualizaF29DesdeLibros(bool reescribir);
namespace vt::feed {
// Where the sales book opens (LibVta's nIdTabIni) and the activity its entry dialogs offer a new
// document (nTipoActividad); by default those of "Libro de Ventas...": national sales, every
// activity.
struct SalesBookStart {
    int16_t tab = 40;
    int16_t activity = -1;
};
// Both start values for the sales book's next opening, in place of any an earlier window left.
void setSalesBookStart(const SalesBookStart& start = {});
} // namespace vt::feed

// Shows a book's window (1 remunerations, 2 withholdings, 3 purchases, 4 sales) after its checks
// and brings the Form 29 up to date afterwards; False when a check stopped it. The sales book opens
// on `ventas`.
bool AbreVentanaLibro(int16_t libro, const vt::feed::SalesBookStart& ventas = {});

void IniciaMarcasEstado();
// The path with the dot of its last element's extension replaced by "_".
QString ReemplazaPuntoExtension(const QString& ruta);

namespace vt::feed {
// A month marked behind its books (StoredFigures.h) fed from every book before anything of it is
// recalculated, stored from the fuel tax dialog, filed or printed: true when it is up to date. False
// when it is still behind, told (the feed's box names the file): the caller then stores, files and
// prints nothing. Inside a work, true (the work feeds the month itself). `then` runs in the feed's
// work once the month is fed (its recalculation): when it answers false (its failure given to
// workFailed, or a hold the work saw), nothing of the feed is stored either and the month stays behind.
bool catchUpWithBooks(const std::function<bool()>& then = {});
// Called by TraspasaLibroF29 inside its work once the book's section is written: when the book is
// the one AbreVentanaLibro shows, the update of the month from the books that follows the window
// runs here, in the same work, so that leaving a book stores all of it or nothing.
void feedLeftBook(int16_t libro);
// How a book left from a Form 29 page or dialog feeds the month in the book's work (set by the
// recalculation: fed and recalculated in one work); none: the feed alone.
void setLeftBookFeed(std::function<void()> feed);
// The value of a book total by section and key, as the feed reads it (0 for a key without slot).
double bookTotal(const char* section, const char* key);
} // namespace vt::feed

#pragma once
// The whole-form recalculation of the open month: the two document-count gates and the driver
// that runs every line step and check in its fixed order over the month record gRsF29.
//
// One run is one transaction on the Form 29 database: a step that fails (a Null in a summed
// column, a failed save) ends the run, rolls every write of the run back, re-reads the month
// record, shows the error's number and text and answers False.

#include "platform/db/DbError.h"

#include <cstdint>

// Sales and debit lines: the first amount without its document count shows its message and
// answers False. True when the record has no current row.
bool ValidaCantidadesF29();
// Purchase and credit lines, the same contract; pairs 524/525 and 527 remind of the count for a
// totalized purchase entry.
bool ValidaCantidadesComprasF29();

// The entry type (0 detailed, 1 totalized) of a book for the branch and month of the books
// session; 0 without asking when the taxpayer's definitions database of the year is not on disk.
int16_t TipoIngresoLibroSesion(int16_t libro);

// Recalculates the form; True when it is consistent. force 0 does nothing while the automatic
// recalculation is off; mensajes 0 silences the checks that take it.
bool RecalculaF29(int16_t sinUso, int16_t forzar, int16_t mensajes);

namespace vt::f29 {
// RecalculaF29 with the database failure that stopped the run given back in err instead of shown
// (nothing of the run stays then); err is clear when the run ended on the form's own checks, or when
// the month is behind its books and could not be fed from them (told by the feed;
// vt::feed::openMonthBehindBooks() then holds): nothing is recalculated over stale figures.
bool recalculateForm(int16_t forzar, int16_t mensajes, vt::db::Error& err);
// Before the open month's figures are shown, printed, carried or sent: a month behind its books is
// fed from them and recalculated, as leaving a book does; one whose last recalculation a failure
// stopped is recalculated. False, told, when it is still behind or
// its recalculation was stopped by a failure: the caller then reads nothing of it.
bool monthFiguresCurrent();
// The recalculation (RecalculaF29's switches) as a step of the running work that has just fed the month
// from its books: false when a failure stopped it, which the work then tells, storing nothing of the
// feed either; true when it ended, or stopped on the form's own checks.
bool recalculateFedMonth(int16_t forzar, int16_t mensajes);
// The month fed from its books (every book's totals taken again when `everyBook`) and recalculated
// (RecalculaF29's switches), in one work: a recalculation another program's hold refuses takes the fed
// figures back, and the month stays behind its books, never with the fed figures beside the totals of
// before. True when stored, a change of a declaration printed or sent told; false told.
bool feedAndRecalculate(bool everyBook, int16_t forzar, int16_t mensajes);
// Has a book left from a Form 29 page or dialog feed the month and recalculate it in the book's work: the
// recalculation the page runs after it (only with "Recálculo automático"), without its warnings, which that
// one shows.
void registerLeftBookRecalculation();
// Whether the open month's last recalculation was stopped by a failure (a statement that failed, a
// file another program held): its totals may omit a figure stored since. The run that next ends
// clears it; the pages recalculate at their next leave or opening meanwhile.
bool recalculationPending();
} // namespace vt::f29

// Fills gCamposF29 with the printed columns of the month record (positions 0 to 182).
void CargaListaCamposF29();

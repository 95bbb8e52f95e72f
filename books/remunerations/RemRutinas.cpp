// Installs the remunerations book's routines in the routines table: the month's row count and deletion used
// across the books, and the Form 29 figures the feed and consolidation read.

#include "books/remunerations/RemRutinas.h"

#include "books/remunerations/RemListas.h"
#include "books/store/BookMonths.h"

void vt::books::registerRemunerationsMonth()
{
    static const BookMonthOf mes({ContarRemun}, {EliminaMesRemuneraciones});
    registerBookMonth(1, mes);
}

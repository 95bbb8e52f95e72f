#include "books/remunerations/RemRutinas.h"

#include "books/remunerations/RemListas.h"
#include "books/store/BookMonths.h"

void vt::books::registerRemunerationsMonth()
{
    static const BookMonthOf mes({ContarRemun}, {EliminaMesRemuneraciones});
    registerBookMonth(1, mes);
}

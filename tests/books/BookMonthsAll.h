#pragma once
// Every book's month registered, as the program's start does, for tests of the month tools that
// run without the book windows.

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemRutinas.h"
#include "books/sales/TotalesVentas.h"
#include "books/withholdings/TotalesRet.h"

namespace vt::test {

inline void registerEveryBookMonth()
{
    vt::books::registerRemunerationsMonth();
    vt::books::registerWithholdingsMonth();
    vt::books::registerPurchasesMonth();
    vt::books::registerSalesMonths();
}

} // namespace vt::test

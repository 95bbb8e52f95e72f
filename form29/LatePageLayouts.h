#pragma once
// Layout tables of the Form 29 pages from the withholdings and PPM page on: the withholdings
// page in its four layouts, the Article 37 page, the Article 42 page (2008 and 2014) and the
// advances and remainders page (older, 2008 and 2014). Besides the frame's table each page has
// the book windows its cells open, guarded by the period's book totals.

#include "form29/PageLayout.h"

#include <QString>
#include <vector>

namespace vt::f29 {

// A cell that opens a book window (1 remunerations, 2 withholdings, 3 purchases, 4 sales). No
// window opens when every guard slot of gValoresIni reads "NONE" (no guard: always opens).
// line/code: what goes into gLineaF29 and gCodigoF29 first (-1: left as they are).
struct BookNavigation {
    std::vector<int> cells;
    int book = 0;
    std::vector<int> guards;
    int line = -1;
    int code = -1;
};

struct LatePageLayout {
    PageLayout frame;
    std::vector<BookNavigation> books;
    const BookNavigation* book(int cell) const;
};

// Slots of gValoresIni the advances pages test ("ndMonc160" and "ndImpCod126").
inline constexpr int kSlotRemun160 = 198;
inline constexpr int kSlotSales126 = 137;

enum class WithholdingsVersion { v2020, v2015, v2014, v2008 };

// The withholdings and PPM page: frmF29_3_2020, frmF29_3_2015, frmF29_3_2014, frmF29_3_2008.
LatePageLayout withholdingsLayout(WithholdingsVersion version);
QString withholdingsWindow(WithholdingsVersion version);
// frmF29_4_2008.
LatePageLayout article37Layout();
// frmF29_5_2014 (with2014 true) or frmF29_5_2008.
LatePageLayout article42Layout(bool with2014);
enum class AdvancesVersion { v2014, v2008, old };
// frmF29_6_2014, frmF29_6_2008, frmF29_6Old.
LatePageLayout advancesLayout(AdvancesVersion version);

} // namespace vt::f29

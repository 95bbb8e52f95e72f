#pragma once
// The layout tables of the purchases and credits page (page 2) from April 2008 to December 2019:
// frmF29_2_2008, frmF29_2_2015, frmF29_2_2015_1, frmF29_2_2015_2 and frmF29_2_2016. The five
// share cells 0 to 37 and their columns; they differ in the store cells, the line numbers and
// the purchase dialog.

#include "form29/CreditPageRules.h"
#include "form29/PageLayout.h"

namespace vt::f29 {

PageLayout creditPageLayout(CreditLayout layout);
// The window name of a layout ("frmF29_2_2015_1").
QString creditPageWindow(CreditLayout layout);

// The purchase dialog of the with-credit lines.
QString creditPurchaseDialog(CreditLayout layout);

} // namespace vt::f29

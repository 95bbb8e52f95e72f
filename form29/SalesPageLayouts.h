#pragma once
// The layout tables of the sales and debits page (page 1) from April 2008 to December 2015:
// frmF29_1_2008, frmF29_1_2015 and frmF29_1_2015_1. Cells 0 to 36 carry the same columns in the
// three (and in the 2016 page).

#include "form29/PageLayout.h"

namespace vt::f29 {

enum class SalesLayout { L2008, L2015, L2015_1 };

PageLayout salesPageLayout(SalesLayout layout);
QString salesPageWindow(SalesLayout layout);

// The line of codes 77 and 89 in the March 2015 layout: 46 from "201507", 45 before.
int salesLastLine2015_1(const QString& periodo);

} // namespace vt::f29

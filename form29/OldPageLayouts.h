#pragma once
// The layout tables of the Form 29 page windows of the layouts before April 2008: pages 1 to 5
// of the layout before 2006 (the windows ending in "Old") and of January 2006 to March 2008, and
// page 6 of the latter.
//
// Detail rows name a dialog, or "AbreVentanaLibro" for a book window with the properties
// "libro" (1 remunerations, 2 withholdings, 3 purchases, 4 sales) and "ninguno" (the book-totals
// entries of gValoresIni that, all reading "NONE", mean no book is opened). A detail row with
// line 0 leaves gLineaF29 and gCodigoF29 as they are.

#include "form29/PageLayout.h"

namespace vt::f29 {

// Name of the detail rows that open a book window.
inline constexpr const char* kBookWindowDetail = "AbreVentanaLibro";

// Page 1: frmF29_1 (2006 to March 2008) and frmF29_1Old (before 2006).
const PageLayout& layoutF29_1(bool old);
// Page 2: frmF29_2 and frmF29_2Old.
const PageLayout& layoutF29_2(bool old);
// Page 3, withholdings and PPM: frmF29_3 and frmF29_3Old.
const PageLayout& layoutF29_3(bool old);
// Page 4, Art. 29 and Art. 37: frmF29_4 and frmF29_4Old.
const PageLayout& layoutF29_4(bool old);
// Page 5, Art. 42: frmF29_5 and frmF29_5Old.
const PageLayout& layoutF29_5(bool old);
// Page 6 of 2006 to March 2008: frmF29_6.
const PageLayout& layoutF29_6();

} // namespace vt::f29

#pragma once
// Puts the printing's routines and windows into the session's tables at start.

namespace vt::printing {
// The page layer's steps the book layouts call, the HTML copy, and the print dialog.
void registerPrinting();
// The Form 29 print menu; registered once the Form 29 printers are there, so that the main
// window's command stays disabled until then.
void registerPrintMenu();
} // namespace vt::printing

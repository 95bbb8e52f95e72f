#pragma once
// The way the Form 29 print menu reaches the print layout window of the pre-printed pages.

#include <cstdint>

namespace vt::printing {
// Loads the page's layout (1 front, 2 back) into the layout window and shows it when `mostrar`.
void showFormLayout(int16_t pagina, bool mostrar);
// Stores the layout of the open layout window (1 personal, 2 general, 3 general replacing the
// personal ones); nothing without one. The save-layout dialog calls it.
void saveShownLayout(int16_t tipo);
} // namespace vt::printing

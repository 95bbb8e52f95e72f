#pragma once
// The way the Form 29 print menu reaches the print layout window of the pre-printed pages.

#include <cstdint>

namespace vt::printing {
// Loads the page's layout (1 front, 2 back) into the layout window and shows it when `mostrar`.
// Without the layout window nothing is loaded.
void showFormLayout(int16_t pagina, bool mostrar);
} // namespace vt::printing

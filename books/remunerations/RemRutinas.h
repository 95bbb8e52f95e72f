#pragma once
// Registers the remunerations book's month (its row count and deletion) with the books' month tools.

namespace vt::books {
void registerRemunerationsMonth();
} // namespace vt::books

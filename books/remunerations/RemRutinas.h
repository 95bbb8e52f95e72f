#pragma once
// Installs the remunerations book's routines in the routines table: the month's row count and
// deletion used across the books, and the Form 29 figures the feed and consolidation read.

namespace vt::books {
void registerRemunerationsRoutines();
} // namespace vt::books

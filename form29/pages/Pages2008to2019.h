#pragma once
// Registration of the page-1 windows of April 2008 to December 2015 and the page-2 windows of
// April 2008 to December 2019.

namespace vt::pages {
void registerPages2008to2019();
} // namespace vt::pages

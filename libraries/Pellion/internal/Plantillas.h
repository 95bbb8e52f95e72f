#pragma once
// The program's report templates are drawn by code and found by file name in a table; a host
// outside the program gets them registered here before a control opens one.

namespace vt::pellion {

// Registers the books' and the Form 29 pages' templates, once.
void registraPlantillas();

} // namespace vt::pellion

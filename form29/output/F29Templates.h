#pragma once
// The Form 29 report templates, drawn by code and put in the template table: the official front
// (values only, for the pre-printed sheet), the drafts (title, period, RUT, and per parameter its
// caption, box and rule) and the pre-printed pages of the layout editor.

namespace vt::f29out {
void registerForm29Templates();
} // namespace vt::f29out

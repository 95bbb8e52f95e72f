#pragma once
// Codes of the month record that go together: the plain pairs 731/732, 733/734, 708/709 and the
// fuel specific-tax codes 127/730 and 544/729. Each stops at its first failing rule, after that
// rule's warning (no beep), and answers False; a failure reading the record is left in err.

namespace vt::db {
struct Error;
}

bool ValidaPar731y732(vt::db::Error& err);
bool ValidaPar733y734(vt::db::Error& err);
bool ValidaPar708y709(vt::db::Error& err);
bool ValidaCodigos729y730(vt::db::Error& err);
bool ValidaCodigos127y544(vt::db::Error& err);

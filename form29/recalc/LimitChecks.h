#pragma once
// The form's limit and cross-line checks: document counts against their debits, the advance of
// 598, the carry of 504, the lines a tax needs, refunds and credits against what they draw on,
// and the code-750 box. Reads only. Every check runs on every call; a failing one warns (when
// mensajes is not 0, except where a check says otherwise) and makes the answer False.

#include <cstdint>

namespace vt::db {
struct Error;
}

// False when a check failed; a failure reading the record or the store is left in err.
bool ValidaTopesF29(int16_t& mensajes, vt::db::Error& err);

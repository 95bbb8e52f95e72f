#pragma once
// The books calls that met their file held by another program past the wait. Many readers of the
// books answer such a failure as an empty month (false, 0), as their callers expect; a caller that
// must not go on over such an answer (the month close's recalculation) compares the count before
// and after its work.

namespace vt::books {

// How many books calls recorded through recordBooksError found their file held, since the start.
int heldBooksCalls();

} // namespace vt::books

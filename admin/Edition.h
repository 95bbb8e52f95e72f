#pragma once
// Which edition of an administration class an object behaves as. The class libraries hand the
// older edition to programs outside the system; the program itself uses the current one. Only the
// classes whose editions differ carry the choice, as their member `edicion`.

namespace vt::admin {

enum class Edition {
    Current, // the program's own
    Older    // the class libraries' edition
};

} // namespace vt::admin

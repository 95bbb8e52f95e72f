#pragma once
// Whether a database failure is a file that another program (another workstation, a backup) held
// past the wait: the same step goes through once it lets the file go.

#include "platform/db/DbError.h"

namespace vt::db {

inline bool heldByAnotherProgram(const Error& err)
{
    return err.number == jet::LockedForUpdate || err.number == jet::FileInUse || err.number == jet::LockedByOther;
}

} // namespace vt::db

#pragma once
// Whether SQLite takes its write lock at once on a new file of its own in a folder, which nobody
// else can hold: a share that refuses the lock upgrade answers "database is locked" even so.

#include <QString>

namespace vt::db {

enum class WriteLockProbe { Granted, Refused, Failed };

// The probe's file is removed again, and so are the files of probes killed before they removed
// theirs; detail gets SQLite's answer when the lock was not granted.
WriteLockProbe probeWriteLock(const QString& folder, QString* detail = nullptr);

} // namespace vt::db

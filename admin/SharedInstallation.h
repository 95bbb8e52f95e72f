#pragma once
// Whether the installation folder may be written from this workstation: on a share that does not
// carry the file locks between workstations, two of them saving at once lose each other's rows
// without a word, so the program stops before it writes anything.

#include "platform/fs/SharedFolder.h"

#include <QString>

namespace vt::admin {

struct SharedInstallationCheck {
    bool allowed = true;
    QString message; // when not allowed: what to show before the program ends
};

// Reads the file system of the installation folder and keeps it (vt::fs::installationFileSystem),
// announces this copy's presence in its PAR folder (held until the program ends or the next call)
// and, on a network file system, proves that SQLite can take its write lock there.
SharedInstallationCheck checkSharedInstallation();

// checkSharedInstallation with its message shown (a critical box titled title): false when the
// program must end.
bool installationMayBeWritten(const QString& title);

// The same for another root (the tests' two mounts of one folder), with the presence files' timing.
SharedInstallationCheck checkSharedInstallation(const QString& root);
SharedInstallationCheck checkSharedInstallation(const QString& root, const fs::PresenceTiming& timing);

// A taxpayer folder that lies on another file system than the installation (a link to another
// share) is checked as the installation's is before the taxpayer is taken: whether SQLite can take
// its write lock there.
SharedInstallationCheck checkTaxpayerFolder(const QString& folder);

// Ends this copy's presence (the program's end; a test's).
void endPresence();

} // namespace vt::admin

#pragma once
// Whether the installation folder may be written from this workstation: on a share that does not
// carry the file locks between workstations, two of them saving at once lose each other's rows
// without a word, so the program stops before it writes anything while another workstation's copy
// is there, unless a person says that copy is gone.

#include "platform/fs/SharedFolder.h"

#include <QString>
#include <QVector>

namespace vt::admin {

struct SharedInstallationCheck {
    bool allowed = true;
    QString message;               // when not allowed: what to show
    QVector<fs::OtherCopy> others; // the other workstations' copies found
    bool confirmable = false;      // a person may say those copies are gone (message ends in a question)
};

// Reads the file system of the installation folder and keeps it (vt::fs::installationFileSystem),
// refuses a share where SQLite cannot keep a database before writing anything, announces this
// copy's presence in its PAR folder (held until the program ends or the next call) and, on a
// network file system, proves that SQLite can take its write lock there.
SharedInstallationCheck checkSharedInstallation();

// checkSharedInstallation with its messages shown (titled title): where only a person can say
// that another workstation's copy is gone, asks, then asks again with the risk spelled out, and
// goes on once both are answered Yes. False when the program must end.
bool installationMayBeWritten(const QString& title);

// The same for another root (the tests' two mounts of one folder), with the presence files' timing.
SharedInstallationCheck checkSharedInstallation(const QString& root, const fs::PresenceTiming& timing = {});
bool installationMayBeWritten(const QString& title, const QString& root, const fs::PresenceTiming& timing = {});

// The second question, asked before other workstations' copies are taken for gone.
QString forgetCopiesQuestion(const QVector<fs::OtherCopy>& others);
// Said when, after a person let them go, those copies are found running: the program ends.
QString runningNowMessage(const QString& root, const QVector<fs::OtherCopy>& running);

// A taxpayer folder that lies on another file system than the installation (a link to another
// share) is checked as the installation's is before the taxpayer is taken: whether SQLite can take
// its write lock there.
SharedInstallationCheck checkTaxpayerFolder(const QString& folder);

// Ends this copy's presence (the program's end; a test's).
void endPresence();

} // namespace vt::admin

#pragma once
// The installer's run: the installation's layout, the administration console beside it, the import
// assistant's stores and the help topics' database. A run killed at any write is finished by the
// next one, which leaves what an unkilled run leaves.

#include <QString>

namespace vt::install {

struct InstallerRun {
    bool ok = true;
    bool laidOut = false; // something was made
    QString error;        // the first failure
};

// Lays out the installation at root; globalCompIni is BIN/GlobalComp.ini's text, console the built
// administration console program that goes into BIN.
InstallerRun runInstaller(const QString& root, const QByteArray& globalCompIni, const QString& console);

} // namespace vt::install

#pragma once
// The installer's run: the installation's layout, the administration console beside it, the import
// assistant's stores and the help topics' database. A run killed at any write is finished by the
// next one, which leaves what an unkilled run leaves. Where this workstation's locator already names
// an installation elsewhere (another workstation's, shared), it lays nothing out.

#include <QString>

namespace vt::install {

struct InstallerRun {
    bool ok = true;
    bool laidOut = false;  // something was made
    QString error;         // the first failure
    QString firstPassword; // the password of the user this run made, to be told once; empty: none made
};

// Lays out the installation at root; globalCompIni is BIN/GlobalComp.ini's text, console the built
// administration console program that goes into BIN. The installation is not marked complete yet.
InstallerRun runInstaller(const QString& root, const QByteArray& globalCompIni, const QString& console);

// Before the run's password (if any) is printed: puts the mark that it was told in place, on the
// disk, so that no later run gives contador another one and the password printed keeps working. A
// run stopped after the mark and before the print leaves a password nobody saw (to be set in the
// administration console), never a printed one that a rerun replaced. False with error set when the
// mark could not be written: the password is then not to be printed, as the next run gives a new one.
bool markPasswordTold(const QString& root, const InstallerRun& run, QString& error);

// After the password was printed: when the run laid everything out, marks the installation
// complete, so another workstation takes it only now. A run stopped before leaves an installation
// that its next run finishes. False with error set when the mark could not be written.
bool finishInstallation(const QString& root, const InstallerRun& run, QString& error);

// Where this workstation's installation is, from the locator's root value (empty: no locator) and
// the installer's own root.
struct InstallationChoice {
    enum Kind {
        LayOut,     // the installer's own root: laid out, or completed and brought up to date
        UseOther,   // another folder holding an installation: nothing is written there or here
        NotOne,     // another folder holding none (a share not mounted, a mistyped path): nothing is done
        Unfinished, // another folder holding one whose layout never finished: nothing is done
    };
    Kind kind = LayOut;
    QString root;
};
InstallationChoice chooseInstallation(const QString& locatorRoot, const QString& ownRoot);

} // namespace vt::install

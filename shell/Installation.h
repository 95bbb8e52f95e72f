#pragma once
// Laying out an installation on first use: the folders beside the program folder, the locator
// INI, the administration database with one user and one sample taxpayer, and every template
// and shared table the program copies or opens. Nothing that exists is touched, so a second
// run changes nothing. Each file is built under a temporary name and renamed into place when
// complete, so a run killed halfway is finished by the next one.

#include <QString>
#include <QStringList>

namespace vt::shell {

struct InstallReport {
    bool ok = true;
    QStringList created;  // what was made, relative to the root ("PAR/BD_BV_ADMIN.mdb"...)
    QStringList setAside; // files found unsound, renamed "<name>.DANADA-<date><ext>" and made anew
    QString error;        // the first failure
    // The password of the user this run made (the first run's "contador"), to be told once to the
    // person installing; it is stored only as its hash. Also a new one for that user when an
    // earlier run made it and was stopped before it marked its password told (no mark of it told,
    // the installation not finished): the installer marks it told before it prints it. Empty otherwise.
    QString firstPassword;
};

// The root under the user's data location ("~/.local/share/Vantorel").
QString defaultInstallationRoot();

// Lays out the installation at root and points the locator INI of the system folder at it
// (a locator already there is kept). globalCompIni is the content of BIN/GlobalComp.ini. It does not
// write the complete mark: the installer does, once everything of its run is in place.
InstallReport layOutInstallation(const QString& root, const QByteArray& globalCompIni);

// Puts the program file built at `built` into the installation's BIN folder as `name` (a
// program the main program starts from there), when it is missing or differs from the built
// one; the copy is made beside it and renamed into place. False with error set when it failed;
// created receives "BIN/<name>" when a copy was made.
bool installProgram(const QString& root, const QString& built, const QString& name, InstallReport& report);

// Builds root/relative with make under a temporary name beside it and renames it into place,
// unless it exists, as the layout builds each of its files; false with error set when it failed.
bool layOutFile(const QString& root, const QString& relative, bool (*make)(const QString& path), InstallReport& report);

// Puts the empty mark file root/relative in place (kept when it exists) and its folder on the disk;
// false with error set when it could not be written.
bool writeMark(const QString& root, const char* relative, InstallReport& report);

// Marks under the root: the installation is complete (written last, when the installer's whole run
// laid everything out and told the password it had to tell); a new administration database is not
// yet seeded (a run that finds it starts that database again); the password of the user the layout
// made was told (never the password itself; a new database goes without it).
inline constexpr const char* kCompleteMark = "CONFIG/Instalacion.ok";
inline constexpr const char* kSeedingMark = "PAR/.BD_BV_ADMIN.siembra";
inline constexpr const char* kPasswordToldMark = "PAR/.BD_BV_ADMIN.clave-dicha";

// The login of the user a new installation is made with.
inline constexpr const char* kFirstLogin = "contador";

// The sample taxpayer's RUT number and dotted RUT.
inline constexpr const char* kSampleRutNumber = "76123456";

} // namespace vt::shell

#pragma once
// Stand-ins for the Windows system folder, the Windows folder and the program folder.
//
// The system folder holds the locator INI (Tolvane.ini); the Windows folder holds BRELVANT.INI,
// BVREEL.INI and BVPRTIMP.ini. By default both lie under the user's configuration location
// (~/.config/Vantorel/system and ~/.config/Vantorel/windows); the program folder is the folder
// of the running executable. Tests point all three at temporary folders.
// Paths are returned without a trailing separator.

#include <QString>

namespace vt::folders {

QString systemFolder();
QString windowsFolder();
QString programFolder();

// The folder of a taxpayer: RUTS/<carpeta> under the installation root, the parent of the
// program folder (`programa`, the running one when empty). Written as the path it is made of
// ("<programa>/../RUTS/<carpeta>"), without a trailing separator.
QString taxpayerFolder(const QString& carpeta, const QString& programa = QString());

// An empty path restores the default.
void setSystemFolder(const QString& path);
void setWindowsFolder(const QString& path);
void setProgramFolder(const QString& path);

} // namespace vt::folders

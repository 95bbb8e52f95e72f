#pragma once
// Regional symbols check, the Windows folder, file tests and copies, and the help paths.

#include <QString>
#include <cstdint>

// The program folder as the book and Form 29 windows' help calls read it (no trailing separator).
extern QString gRutaPrograma;

QString ObtenerInfoLocal(int32_t tipo); // 14 decimal symbol, 15 grouping symbol
bool SeparadoresDistintos();
QString DirectorioWindows();
// A listing of ruta (wildcards allowed) with the attribute mask: 0 files, 16 folders too.
bool ExisteArchivo(const QString& ruta, int16_t atributos);
// Copies carpetaOrigen/archivo to carpetaDestino/archivoDestino (archivo when empty), replacing
// the target; on failure fills gRegistroError and returns false.
bool CopiarArchivo(QString carpetaOrigen, QString carpetaDestino, QString archivo, QString archivoDestino);
// The folder named by BRELVANT.INI [Help] HelpPath, or the program folder.
QString RutaAyuda();
// Keeps the program folder in gRutaPrograma and sets the program's help file.
void FijaArchivoAyuda();

namespace vt {
// The help file set by FijaArchivoAyuda (program folder + "/F29AHelp.HLP").
QString helpFile();
// Opens the help page of a context: HELP/<contexto>.html of the installation, with the
// desktop's default application. False when there is no such page or it could not be opened.
bool showHelp(int contexto);
// Opens a page of the auxiliary-books guide (HELP/LibAux/<contexto>.html), as showHelp does.
bool showBooksGuide(int contexto);
// Opens a help page (the file found without regard to case) with the desktop's default
// application. A page that is not there is said in a message naming the folder it was looked
// for in; false then, or when the desktop refused it.
bool openHelpDocument(const QString& page);
} // namespace vt

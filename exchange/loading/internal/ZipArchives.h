#pragma once
// Packing files into a zip archive and unpacking an archive into its folder, with an optional
// password (traditional PKWARE encryption, which the client installations read and write). Each
// operation checks its file arguments, tells the user what is wrong in a message box and answers
// -1 for failure, 0 for success. Paths take "\" or "/" alike. The password is passed on and
// shown or stored nowhere.

#include <QString>
#include <cstdint>

// Packs origen (one file, or a folder with a pattern such as "<folder>\*.*") into archivo. The
// archive itself is never packed into itself: a pattern that matches it leaves it out, and an
// origen that names it is refused with a message.
int16_t ComprimeZip(const QString& origen, const QString& archivo, const int16_t& conClave, const QString& clave,
                    const int16_t& opcion);
// Unpacks carpeta + archivo into carpeta: every entry or none (a failure leaves the folder as it
// was). An archive without entries is a failure; with conClave -1 so is one holding a file stored
// without encryption (told as an invalid archive).
int16_t DescomprimeZip(const QString& carpeta, const QString& archivo, const int16_t& conClave, const QString& clave,
                       const int16_t& opcion);

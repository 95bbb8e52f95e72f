#pragma once
// The definitions database of a taxpayer and year (DefL<year>.mdb beside the books database):
// its path in the books session and the shared conventions of its readers.

#include <QString>

// Sets sRutaDefinicion of the books session to the working year's definitions file and tells
// whether that file exists.
bool ExisteDefinicionAnio();
// Whether folder + name names an existing file.
bool ExisteArchivoEnCarpeta(const QString& carpeta, const QString& archivo);

namespace vt::books {
// The open taxpayer's folder, ending with a separator.
QString taxpayerFolderPath();
// "nOri"/"nIng" + the SucDetalles suffix of a book code (1, 2, 3, 4/40, 41, 42/43); empty for
// any other code.
QString establishmentBookColumn(const QString& prefijo, int libro);
} // namespace vt::books

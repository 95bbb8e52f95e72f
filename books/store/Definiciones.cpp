// The definitions database of a taxpayer and year (DefL<year>.mdb beside the books database): its path in
// the books session and the shared conventions of its readers.

#include "books/store/Definiciones.h"

#include "books/store/BooksSession.h"
#include "common/SystemFiles.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"

// The path is stored in the session before the file is looked for, so it is set even when the
// answer is false. Working year 2024 gives the taxpayer's folder followed by DefL2024.mdb.
bool ExisteDefinicionAnio()
{
    try {
        const QString archivo =
            QStringLiteral("DefL") + QString::number(gAnoTrabajo).trimmed() + QStringLiteral(".mdb");
        const QString carpeta = vt::books::taxpayerFolderPath();
        gSesionLibros.sRutaDefinicion = carpeta + archivo;
        return ExisteArchivoEnCarpeta(carpeta, archivo);
    } catch (...) {
        vt::msg::MsgBox(
            QStringLiteral("No fue posible crear una nueva Base de Datos para el contribuyente seleccionado."),
            vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return false;
    }
}

// The folder must already end with a separator, as the two texts are simply joined. An exception
// during the look-up counts as "does not exist".
bool ExisteArchivoEnCarpeta(const QString& carpeta, const QString& archivo)
{
    try {
        return ExisteArchivo(carpeta + archivo, 0);
    } catch (...) {
        return false;
    }
}

namespace vt::books {

QString taxpayerFolderPath() { return vt::session::taxpayerFolder(); }

// Some codes share a column: 4 and 40 give VenNac, 42 and 43 give VenBol. Prefix "nOri" with book
// 41 gives "nOriVenExp". Callers must test for the empty result before building a statement with
// it.
QString establishmentBookColumn(const QString& prefijo, int libro)
{
    switch (libro) {
    case 1: return prefijo + QStringLiteral("Rem");
    case 2: return prefijo + QStringLiteral("Ret");
    case 3: return prefijo + QStringLiteral("Com");
    case 4:
    case 40: return prefijo + QStringLiteral("VenNac");
    case 41: return prefijo + QStringLiteral("VenExp");
    case 42:
    case 43: return prefijo + QStringLiteral("VenBol");
    default: return {};
    }
}

} // namespace vt::books

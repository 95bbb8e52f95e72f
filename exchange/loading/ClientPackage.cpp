// Loading of a client data package: the book files unpacked into the taxpayer's RECECONT folder go into the
// month's books.

#include "exchange/loading/internal/ClientPackage.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"

#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/MesesLibros.h"
#include "exchange/loading/internal/ClientFiles.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <optional>

namespace {

// Blank text counts as no number, so a name too short to reach a field fails here, because
// QString::mid past the end gives an empty string.
bool esNumero(const QString& texto) { return !texto.trimmed().isEmpty() && vt::locale::CDbl(texto).has_value(); }

void borraArchivo(const QString& ruta)
{
    // With writing not allowed the file stays on disk. The load loop still ends, because it
    // remembers each name it has taken.
    if (!vt::fs::writeAllowed())
        return;
    QFile f(ruta);
    // Windows does not delete a read-only file, so the owner's write permission is added before
    // the removal.
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    vt::fs::removeFile(ruta);
}

// The first file not yet taken, hidden ones included, under its name as it stands: one that could
// not be removed after its load is passed over, so the files after it are still loaded.
std::optional<QString> primerArchivo(const QString& carpeta, const QSet<QString>& tomados)
{
    for (const QString& nombre : QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!tomados.contains(nombre))
            return nombre;
    return std::nullopt;
}

// No peer names a file so; trimmed, such a name would be another file, or none.
bool nombreAjeno(const QString& nombre)
{
    return nombre.isEmpty() || nombre.trimmed() != nombre || nombre.startsWith(QLatin1Char('.'));
}

} // namespace

// The log lies beside the received folder, not in it, so the load loop never meets it as a file to
// load. For example, C:/Datos/RECECONT/ gives C:/Datos/CargaDatos.shl.
QString RutaLogCarga(const QString& recibidos)
{
    return QDir::cleanPath(recibidos + QStringLiteral("/..")) + QStringLiteral("/CargaDatos.shl");
}

// A type without an entry in the file kinds has nothing to delete and counts as success; otherwise
// the result is that of the kind's own delete.
bool EliminaMesCarga(const QString& tipo, int16_t mes, int32_t sucursal)
{
    const ClientFileKind* k = clientFileKind(tipo);
    return !k || k->deleteMonth(mes, sucursal);
}

// Builds the server's name by putting the kind's group where the three-letter type stood:
// characters 0-32 are kept, then come the group, the version with its separators (characters
// 36-40) and ZIP. A name of 38 characters or fewer gives an empty result, and an unknown type
// leaves the group empty.
void NombrePaqueteServidor(QString& nombre, const QString& archivo, const QString& tipo)
{
    if (archivo.size() <= 38) {
        nombre.clear();
        return;
    }
    const ClientFileKind* k = clientFileKind(tipo);
    nombre = archivo.left(33) + QLatin1String(k ? k->serverGroup : "") + archivo.mid(36, 5) + QStringLiteral("ZIP");
}

// Returns 0 when the loop reaches the end, even if files were refused; those are reported through
// avisado. A nonzero result stops the loop: 200 for a definition version mismatch in a manual run,
// -1 for a failed delete, transaction or commit, or whatever code the file's load gave. The
// connection may be null, and then no package is requested.
int16_t CargaPaqueteCliente(const QString& carpetaRecibidos, vt::exchange::ExchangeConnection* conexion,
                            bool& automatico, bool& avisado)
{
    const QString recibidos = QDir::cleanPath(carpetaRecibidos) + QLatin1Char('/');
    LogCarga log;
    log.NomArchivo = RutaLogCarga(recibidos);
    // The log tells this load's problems: one left by an earlier load would be offered as this one's.
    vt::fs::removeFile(log.NomArchivo);
    int16_t resultado = 0;
    int16_t version = 0;
    VersionDefinicion(vt::books::aliasDatabase(QStringLiteral("DefL")), version);
    // The version is compared as text with three characters of the file name, hence the zero
    // padding: 7 becomes 0007 and then 007, 12 becomes 00012 and then 012.
    const QString versionActual = (QStringLiteral("000") + QString::number(version)).right(3);
    // What a file refused whole says in the log; the load goes on with the next file.
    bool rechazos = false;
    const auto rechaza = [&](const QString& archivo, const QString& tipo, const QString& texto) {
        QString libro;
        NombreLibroCarga(libro, tipo);
        log.Agregar(gSesionLibros.sRut, libro, archivo, kRechazoArchivo, texto);
        rechazos = true;
    };
    // A package brings files only: a folder inside it is not read, and does not stay behind.
    for (const QString& sub : QDir(recibidos).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        rechaza(sub, QString(), QStringLiteral("La carpeta del paquete no se carga."));
        vt::fs::removeFolder(recibidos + sub);
    }
    QSet<QString> tomados;
    std::optional<QString> siguiente = primerArchivo(recibidos, tomados);
    // The folder is listed again on each pass, and the set of taken names is what guarantees
    // progress when a file cannot be deleted. A nonzero result leaves the later files in the
    // folder.
    while (siguiente && resultado == 0) {
        const QString nombre = *siguiente;
        const QString ruta = recibidos + nombre;
        // Fields are cut by fixed position; the separators between them are not checked. After an
        // 18-character prefix, 2024.03.000001.ABC.007.ZIP gives year 2024 at 18, month 03 at 23,
        // branch 000001 at 26, type ABC at 33 and version 007 at 37.
        const QString anio = nombre.mid(18, 4), mes = nombre.mid(23, 2), suc = nombre.mid(26, 6);
        const QString tipo = nombre.mid(33, 3).toUpper(), ver = nombre.mid(37, 3);
        if (nombreAjeno(nombre)) {
            rechaza(nombre, tipo,
                    QStringLiteral("El nombre del archivo comienza con un punto o tiene espacios al inicio o al "
                                   "final; no se ha cargado."));
        } else if (!esNumero(anio) || !esNumero(mes) || !esNumero(suc)) {
            rechaza(nombre, tipo,
                    QStringLiteral("El nombre del archivo no indica año, mes y sucursal; no se ha cargado."));
        } else {
            // A month that cannot be converted to a 16-bit integer becomes 0 and is refused by the
            // range check below.
            const int16_t nAno = vt::locale::CInt(anio).value_or(0), nMes = vt::locale::CInt(mes).value_or(0);
            const int32_t nSuc = vt::locale::CLng(suc).value_or(0);
            const int16_t libro = LibroCarga(tipo);
            // The version is tested before type and period, so a file made with another definition
            // gets the version message whatever else is wrong with it.
            if (ver == versionActual) {
                if (libro == 0) {
                    rechaza(nombre, tipo,
                            QStringLiteral("El tipo de archivo '") + tipo
                                + QStringLiteral("' no es conocido; no se ha cargado."));
                } else if (nAno != gSesionLibros.nAno || nMes < 1 || nMes > 12) {
                    rechaza(nombre, tipo,
                            QStringLiteral("El período %1/%2 del archivo no pertenece al año abierto (%3); no se ha "
                                           "cargado.")
                                .arg(mes, anio)
                                .arg(gSesionLibros.nAno));
                } else {
                    // The file replaces its month: the delete and the rows stand or fall together.
                    vt::db::Error err;
                    // Leaving this block without a commit undoes the work, so each failing branch
                    // only has to set the result.
                    vt::db::Transaction tx(vt::books::booksAliasManager(), err);
                    if (!err.ok())
                        resultado = -1;
                    else if (OrigenLibroSucursal(nSuc, nMes, libro) != 0 && !EliminaMesCarga(tipo, nMes, nSuc))
                        resultado = -1;
                    else
                        resultado = CargaArchivoCliente(ruta, nAno, nMes, nSuc, tipo, ver, nombre, log);
                    // A refusal is turned back into 0 so the loop continues, and since the commit
                    // sits in the other branch, nothing of this file is kept.
                    if (resultado == kArchivoRechazado) {
                        rechazos = true; // the transaction puts the month back
                        resultado = 0;
                    } else if (resultado == 0 && !tx.commit(err)) {
                        vt::msg::MsgBox(err.text, vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
                        resultado = -1;
                    }
                }
            } else {
                const QString texto = QStringLiteral(
                    "La Definición Cliente/Contador del archivo no corresponde con la Definición actual.");
                if (automatico) {
                    // The flag belongs to the caller, so an automatic run shows this warning once
                    // however many files mismatch, and not at all if it arrives already set. The
                    // result stays 0 and the next file follows.
                    if (!avisado) {
                        vt::msg::MsgBox(QStringLiteral("La Definición Cliente/Contador de los datos a cargar no "
                                                       "corresponde con la definida actualmente,")
                                            + QStringLiteral(" por lo que los datos serán eliminados."),
                                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
                        avisado = true;
                    }
                    resultado = 0;
                } else {
                    vt::msg::MsgBox(texto + QLatin1Char('\n')
                                        + QStringLiteral("  Se cancelará el proceso de Carga de Datos."),
                                    vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
                    resultado = 200;
                }
                QString libro;
                NombreLibroCarga(libro, tipo);
                log.Agregar(gSesionLibros.sRut, libro, nombre, 300, texto);
                if (!automatico) {
                    QString paquete;
                    NombrePaqueteServidor(paquete, nombre, tipo);
                    // A nonzero answer leaves at once with -1, so the file is deleted here and the
                    // log question at the end is not reached. With 0, or without a connection, the
                    // result stays 200.
                    if (conexion && conexion->SolicitaTransferenciaArchivo(paquete) != 0) {
                        borraArchivo(ruta);
                        return -1;
                    }
                }
            }
        }
        // Loaded, refused and mismatched files all end here. The name is recorded as well, since
        // the removal may not succeed.
        borraArchivo(ruta);
        tomados.insert(nombre);
        siguiente = primerArchivo(recibidos, tomados);
    }
    // Refusals do not alter the return value, so this flag is how the caller learns of them.
    if (rechazos)
        avisado = true;
    if (resultado != 0 || rechazos) {
        log.CierraArchivo();
        // The question appears only in a manual run with at least one line in the log; an
        // automatic run stays silent here.
        if (log.NumeroLineas() > 0 && !automatico
            && vt::msg::MsgBox(QStringLiteral("Se han detectado errores en la Carga de los archivos.")
                                   + QLatin1Char('\n') + QStringLiteral("Desea visualizarlos? "),
                               vt::msg::Buttons::YesNo, vt::msg::Icon::Question)
                   == vt::msg::Answer::Yes)
            log.Display();
    }
    return resultado;
}

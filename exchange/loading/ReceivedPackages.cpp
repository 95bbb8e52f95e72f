// Loading of a received package for the open taxpayer: a client data package is copied into the taxpayer's
// RECECONT folder, unpacked with the package password and loaded by the client-package load; a definition
// package is unpacked in TEMP and its definitions database of the working year put in place of the
// taxpayer's own.

#include "exchange/loading/ReceivedPackages.h"

#include "books/store/BooksLayout.h"
#include "books/store/BooksSession.h"
#include "books/store/Definiciones.h"
#include "books/store/MesesLibros.h"
#include "common/Rut.h"
#include "exchange/internal/ProtectedSetting.h"
#include "exchange/internet/KeshTrComp.h"
#include "exchange/internet/WebBuff.h"
#include "exchange/loading/internal/ClientPackage.h"
#include "exchange/loading/internal/ZipArchives.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Recovery.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "session/BooksState.h"
#include "session/ExchangeState.h"
#include "session/UserSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

const QString kTituloCliente = QStringLiteral("BV-NOL Cliente");

// The taxpayer folder without its closing separator.
QString carpetaContribuyente() { return QDir::cleanPath(vt::session::taxpayerFolder()); }

// The received package into the work folder; a failure is told here, and the load stops.
bool copiaPaquete(const QString& path, const QString& destino)
{
    const vt::fs::CopyResult r = vt::fs::copyFile(path, destino, true);
    if (r)
        return true;
    vt::msg::MsgBox(QStringLiteral("No fue posible copiar el archivo '") + path
                        + QStringLiteral("' a la carpeta de trabajo.") + QLatin1Char('\n') + r.message,
                    Buttons::Ok, Icon::Exclamation);
    return false;
}

bool claveDisponible()
{
    if (!vt::exchange::packageKeyText().isEmpty())
        return true;
    vt::msg::MsgBox(QStringLiteral("No se ha configurado la clave de los paquetes de datos de Internet.")
                        + QLatin1Char('\n') + QStringLiteral("Consulte a su proveedor."),
                    Buttons::Ok, Icon::Exclamation);
    return false;
}

// Everything in a work folder, sub-folders included; the folder itself too when asked.
void vaciaTrabajo(const QString& carpeta, bool quitarCarpeta)
{
    const QDir dir(carpeta);
    for (const QFileInfo& f :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (f.isDir() && !f.isSymLink())
            vt::fs::removeFolder(f.absoluteFilePath());
        else
            vt::fs::removeFile(f.absoluteFilePath());
    }
    if (quitarCarpeta)
        QDir().rmdir(carpeta);
}

// What a load unpacked (decrypted data among it) goes on every road out of the load.
struct LimpiezaTrabajo {
    QString carpeta;
    bool quitarCarpeta = false;
    ~LimpiezaTrabajo() { vaciaTrabajo(carpeta, quitarCarpeta); }
};

// A journal or write-ahead log beside a database is read with it when it is opened, so a package
// that brings one does not bring the database it seems to.
bool traeDiario(const QString& carpeta)
{
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString n = QFileInfo(it.next()).fileName();
        for (const char* fin : {"-wal", "-shm", "-journal"})
            if (n.endsWith(QLatin1String(fin), Qt::CaseInsensitive))
                return true;
    }
    return false;
}

// Lines of the load log that the client-package loader wrote for the package.
int lineasRegistroCarga(const QString& registro)
{
    QFile f(registro);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    int n = 0;
    while (!f.atEnd())
        if (!f.readLine().trimmed().isEmpty())
            ++n;
    return n;
}

} // namespace

QString vt::exchange::packageKeyText()
{
    const QString guardado =
        vt::ini::readString(exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("CLAVEPAQUETE"));
    // A text typed into the file by hand is taken, and kept from now on protected.
    if (!guardado.isEmpty() && !isProtectedSecret(guardado))
        storePackageKeyText(guardado);
    return unprotectSecret(guardado).value_or(QString());
}

bool vt::exchange::storePackageKeyText(const QString& texto)
{
    const QString guardado = protectSecret(texto);
    if (guardado.isEmpty())
        return false;
    return vt::ini::writeString(exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("CLAVEPAQUETE"),
                                guardado)
           != 0;
}

bool vt::exchange::isReceivedDefinition(const QString& path)
{
    vt::db::Database db;
    vt::db::Error err;
    vt::db::OpenOptions fuera;
    fuera.readOnly = true;
    fuera.fromOutside = true;
    // In rollback-journal mode: a database in WAL mode is not whole without its log.
    if (!db.open(path, err, fuera)
        || db.scalar(QStringLiteral("PRAGMA integrity_check"), err).toString() != QLatin1String("ok")
        || db.scalar(QStringLiteral("PRAGMA journal_mode"), err)
                   .toString()
                   .compare(QLatin1String("wal"), Qt::CaseInsensitive)
               == 0)
        return false;
    QString falta;
    return vt::books::layout::hasDefinitionsLayout(db, falta);
}

QString vt::exchange::packagePassword() { return gRutEmpresaWeb + packageKeyText(); }

void PreparaCarpetaVacia(const QString& carpeta)
{
    QDir dir(vt::fs::nativePath(carpeta));
    if (!dir.exists())
        vt::fs::ensureFolder(dir.absolutePath());
    // One pass over one listing: a file that cannot be deleted stays, and is not tried again.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        vt::fs::removeFile(f.absoluteFilePath());
}

bool CargaPaqueteDatos(const QString& path, const QString& name, bool fromServer)
{
    const QString trabajo = carpetaContribuyente() + QStringLiteral("/RECECONT");
    PreparaCarpetaVacia(trabajo);
    vaciaTrabajo(trabajo, false);
    const LimpiezaTrabajo limpieza{trabajo, false};
    if (!claveDisponible())
        return true;
    const QString copia = trabajo + QLatin1Char('/') + name;
    if (!copiaPaquete(path, copia))
        return true;
    const int16_t conClave = -1;
    const int16_t opcion = 0;
    if (DescomprimeZip(trabajo + QLatin1Char('/'), name, conClave, vt::exchange::packagePassword(), opcion) == -1)
        return true;
    vt::fs::removeFile(copia);

    clsKeshTrComp conexion;
    vt::exchange::openExchangeSite(conexion);
    bool automatico = fromServer;
    bool problemas = false;
    const int16_t cargado = CargaPaqueteCliente(trabajo, &conexion, automatico, problemas);
    if (cargado != 0)
        return true;
    conexion.ktcHTTPCloseSite();
    vt::fs::deleteFile(path);

    if (fromServer) {
        const QString registro = RutaLogCarga(trabajo);
        if (lineasRegistroCarga(registro) > 0 && problemas
            && vt::msg::MsgBox(QStringLiteral("Desea visualizar los archivos que tuvieron problemas al ser cargados? "),
                               Buttons::YesNo, Icon::Question)
                   == vt::msg::Answer::Yes)
            vt::proc::openDocument(registro);
    }
    return false;
}

bool CargaPaqueteDefinicion(const QString& path, const QString& name)
{
    const QString anio = QString::number(gSesionLibros.nAno).trimmed();
    const QString trabajo = carpetaContribuyente() + QStringLiteral("/TEMP");
    PreparaCarpetaVacia(trabajo);
    vaciaTrabajo(trabajo, false);
    const LimpiezaTrabajo limpieza{trabajo, true};
    if (!claveDisponible())
        return true;
    const QString copia = trabajo + QLatin1Char('/') + name;
    if (!copiaPaquete(path, copia))
        return true;
    const int16_t conClave = -1;
    const int16_t opcion = 0;
    if (DescomprimeZip(trabajo + QLatin1Char('/'), name, conClave, vt::exchange::packagePassword(), opcion) == -1)
        return true;
    vt::fs::removeFile(copia);

    const auto rechaza = [&] {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("El paquete no contiene una Definición Cliente/Contador válida del año ") + anio
                            + QStringLiteral("; se mantiene la definición actual."),
                        Buttons::Ok, Icon::Critical, kTituloCliente);
        return true;
    };
    const QString nuevo = vt::fs::findFile(trabajo + QStringLiteral("/DEFL") + anio + QStringLiteral(".MDB"));
    if (nuevo.isEmpty() || traeDiario(trabajo))
        return rechaza();
    ExisteDefinicionAnio();
    // The taxpayer's definitions are written "DefL" + year + ".mdb".
    QString destino =
        vt::fs::findFile(carpetaContribuyente() + QStringLiteral("/DefL") + anio + QStringLiteral(".mdb"));
    if (destino.isEmpty())
        destino = gSesionLibros.sRutaDefinicion.isEmpty()
                      ? carpetaContribuyente() + QStringLiteral("/DefL") + anio + QStringLiteral(".mdb")
                      : gSesionLibros.sRutaDefinicion;
    // The current definitions stay open and in place until the new database, laid out by us with
    // the received rows, is complete beside them and has passed the check itself.
    const QString provisorio = destino + QStringLiteral(".nuevo");
    vt::fs::removeFile(provisorio);
    vt::fs::removeFile(provisorio + QStringLiteral("-journal"));
    bool copiada = false;
    {
        vt::db::Database recibida;
        vt::db::Error e;
        vt::db::OpenOptions fuera;
        fuera.readOnly = true;
        fuera.fromOutside = true;
        QString falta;
        copiada = recibida.open(nuevo, e, fuera)
                  && recibida.scalar(QStringLiteral("PRAGMA integrity_check"), e).toString() == QLatin1String("ok")
                  && vt::books::layout::copyDefinitionsInto(recibida, provisorio, falta);
    }
    if (!copiada || !vt::exchange::isReceivedDefinition(provisorio)) {
        vt::fs::removeFile(provisorio);
        return rechaza();
    }
    auto& gestor = vt::books::booksAliasManager();
    const auto reabre = [&] {
        vt::db::Error e;
        if (gestor.openAlias(destino, QStringLiteral("DefL"), e, true))
            gSesionLibros.bDefinicionAbierta = -1;
        return e;
    };
    vt::db::Error err;
    gestor.closeAlias(QStringLiteral("DefL"), err);
    gSesionLibros.bDefinicionAbierta = 0;
    if (!vt::fs::renameFile(provisorio, destino)) {
        vt::fs::removeFile(provisorio);
        if (QFileInfo(destino).isFile())
            reabre();
        vt::msg::MsgBox(QStringLiteral("No fue posible reemplazar la Definición Cliente/Contador; se mantiene la "
                                       "definición actual."),
                        Buttons::Ok, Icon::Critical, kTituloCliente);
        return true;
    }

    const vt::db::Error apertura = reabre();
    if (!apertura.ok()) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("No fue posible abrir la BdD.") + QStringLiteral(" (") + destino
                            + QStringLiteral(")"),
                        Buttons::Ok, Icon::Critical, kTituloCliente);
        return true;
    }
    int16_t version = 0;
    if (vt::db::Database* db = gestor.database(QStringLiteral("DefL")); db && VersionDefinicion(*db, version))
        gVersionDefinicion = (QStringLiteral("000") + QString::number(version)).right(3);
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("La carga de la Definición Cliente/Contador, ha terminado exitosamente."),
                    Buttons::Ok, Icon::Exclamation, kTituloCliente);
    return false;
}

namespace vt::exchange {

void removeLoadLeftovers(const QString& carpetaContribuyente)
{
    const QString carpeta = QDir::cleanPath(carpetaContribuyente);
    vaciaTrabajo(carpeta + QStringLiteral("/RECECONT"), false);
    vaciaTrabajo(carpeta + QStringLiteral("/TEMP"), true);
    const QDir dir(carpeta);
    for (const QString& n :
         dir.entryList({QStringLiteral("DEFL*.MDB.nuevo"), QStringLiteral("DEFL*.MDB.nuevo-journal")},
                       QDir::Files | QDir::Hidden | QDir::System))
        vt::fs::removeFile(dir.filePath(n));
}

} // namespace vt::exchange

// Packing files into a zip archive and unpacking an archive into its folder, with an optional password
// (traditional PKWARE encryption, which the client installations read and write).

#include "exchange/loading/internal/ZipArchives.h"

#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFileInfo>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

QString normaliza(const QString& ruta)
{
    QString s = ruta;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

QString nombreArchivo(const QString& ruta)
{
    const qsizetype barra = ruta.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? ruta : ruta.mid(barra + 1);
}

// The existing file whose name equals the path's, letter case aside; empty when there is none.
QString buscaArchivo(const QString& ruta)
{
    const QString hallado = vt::fs::findFile(ruta);
    if (hallado.isEmpty() || !QFileInfo(hallado).isFile())
        return QString();
    return nombreArchivo(hallado).compare(nombreArchivo(ruta), Qt::CaseInsensitive) == 0 ? hallado : QString();
}

bool mismoArchivo(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()).compare(QDir::cleanPath(fb.absoluteFilePath()), Qt::CaseInsensitive)
           == 0;
}

// The files a pattern ("*.*" every file) matches in its folder, the archive being made left out.
QStringList archivosDelPatron(const QString& origen, const QString& archivo)
{
    const qsizetype barra = origen.lastIndexOf(QLatin1Char('/'));
    const QString carpeta = vt::fs::findFile(barra < 0 ? QStringLiteral(".") : origen.left(barra));
    QString patron = nombreArchivo(origen);
    if (patron == QLatin1String("*.*"))
        patron = QStringLiteral("*");
    QStringList archivos;
    if (carpeta.isEmpty())
        return archivos;
    QDir dir(carpeta);
    dir.setNameFilters({patron});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name);
    for (const QFileInfo& f : dir.entryInfoList())
        if (!mismoArchivo(f.absoluteFilePath(), archivo))
            archivos << f.absoluteFilePath();
    return archivos;
}

} // namespace

int16_t ComprimeZip(const QString& origen, const QString& archivo, const int16_t& conClave, const QString& clave,
                    const int16_t& /*opcion*/)
{
    const QString fuente = normaliza(origen.trimmed());
    const QString nombre = nombreArchivo(fuente);
    if (nombre.isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("Error en path : no se encuentra nombre de archivo"), Buttons::Ok,
                        Icon::Exclamation);
        return -1;
    }
    const bool patron = nombre.contains(QLatin1String("*.")) || nombre.contains(QLatin1String(".*"));
    QStringList archivos;
    if (patron) {
        archivos = archivosDelPatron(fuente, archivo);
    } else {
        const QString hallado = buscaArchivo(fuente);
        if (hallado.isEmpty()) {
            vt::msg::MsgBox(QStringLiteral("No se encontró el archivo '") + fuente + QStringLiteral("' ."), Buttons::Ok,
                            Icon::Exclamation);
            return -1;
        }
        if (mismoArchivo(hallado, archivo)) {
            // Nothing was packed: that is a failure, whatever the user answers.
            vt::msg::MsgBox(QStringLiteral("Se esta agregando el archivo ") + fuente.toUpper()
                                + QStringLiteral(" a sí mismo, lo que no está permitido."),
                            Buttons::OkCancel, Icon::Exclamation, QStringLiteral("DynaZip"));
            return -1;
        }
        archivos << hallado;
    }
    const int r = vt::zip::packFiles(archivos, archivo, conClave == -1 ? clave : QString());
    if (r != vt::zip::Ok) {
        vt::msg::MsgBox(QStringLiteral("Error al Comprimir: ") + vt::zip::describe(r), Buttons::Ok, Icon::Information,
                        QStringLiteral("DynaZip "));
        return -1;
    }
    return 0;
}

int16_t DescomprimeZip(const QString& carpeta, const QString& archivo, const int16_t& conClave, const QString& clave,
                       const int16_t& /*opcion*/)
{
    QString destino = normaliza(carpeta);
    if (!destino.endsWith(QLatin1Char('/')))
        destino += QLatin1Char('/');
    const QString ruta = destino + archivo;
    const QString hallado = buscaArchivo(ruta);
    if (hallado.isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("No se encontró el archivo '") + ruta + QStringLiteral("' ."), Buttons::Ok,
                        Icon::Exclamation);
        return -1;
    }
    qint64 entradas = 0;
    // Asked to decrypt, an entry stored without the password was not packed by a peer: the
    // password is what tells a package of ours, so such an archive is refused whole.
    if (vt::zip::entryCount(hallado, entradas) != vt::zip::Ok
        || (conClave == -1 && entradas > 0 && !vt::zip::everyFileEncrypted(hallado))) {
        vt::msg::MsgBox(ruta + QStringLiteral(" es un archivo ZIP inválido, operación cancelada."), Buttons::Ok,
                        Icon::Exclamation);
        return -1;
    }
    if (entradas == 0) {
        vt::msg::MsgBox(ruta + QStringLiteral(" no contiene archivos, operación cancelada."), Buttons::Ok,
                        Icon::Exclamation);
        return -1;
    }
    const int r =
        vt::zip::unpackArchive(hallado, QFileInfo(hallado).absolutePath(), conClave == -1 ? clave : QString());
    if (r != vt::zip::Ok) {
        vt::msg::MsgBox(QStringLiteral("Error al descomprimir : ") + vt::zip::describe(r), Buttons::OkCancel,
                        Icon::Exclamation, QStringLiteral("DynaZip"));
        return -1;
    }
    return 0;
}

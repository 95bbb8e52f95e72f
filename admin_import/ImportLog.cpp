// The run log of an administration data import and the reading of its text sources: both in the Windows
// code page, the log in the installation's LOGs folder under a name stamped with the moment of the run.

#include "admin_import/ImportLog.h"

#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/locale/Locale.h"
#include "platform/text/Cp1252.h"

namespace vt::adminimport {

namespace {

// The folder name is appended straight to raiz, so raiz must already end in its separator.
QString carpetaLogs(const QString& raiz) { return vt::fs::nativePath(raiz + QStringLiteral("LOGs")); }

} // namespace

QString marcaTiempo(const QDateTime& momento)
{
    // Given a short date of 05-03-2024 and the time 9:07:30, the stamp is 05032024_90730. The hour
    // carries no leading zero, so sorting the names does not sort the runs.
    QString t =
        (vt::locale::shortDate(momento.date()) + QLatin1Char(' ') + momento.time().toString(QStringLiteral("H:mm:ss")))
            .trimmed();
    t.remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char(':'));
    return t.replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool ImportLog::crea(const QString& raiz, const QString& prefijo, QString& nombre)
{
    const QString carpeta = carpetaLogs(raiz);
    if (!vt::fs::ensureFolder(carpeta))
        return false;
    // Set before the file is opened, so the caller has the name even when opening fails; when the
    // folder cannot be made, nombre stays as it was passed.
    nombre = prefijo + marcaTiempo(QDateTime::currentDateTime()) + QStringLiteral(".txt");
    archivo_.setFileName(carpeta + QLatin1Char('/') + nombre);
    // The permission is asked first, so a refused write does not reach the open that would empty
    // an existing file.
    return vt::fs::writeAllowed() && archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void ImportLog::linea(const QString& texto) { archivo_.write(vt::text::toCp1252(texto) + QByteArrayLiteral("\r\n")); }

std::optional<QStringList> leeLineas(const QString& ruta)
{
    QFile f(vt::fs::nativePath(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString texto = vt::text::fromCp1252(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // "a", LF, "b", LF splits into "a", "b" and an empty piece, which is dropped here. One piece
    // at most goes, so a blank line before the final break stays, and an empty file gives an empty
    // list.
    if (!lineas.isEmpty() && lineas.back().isEmpty())
        lineas.removeLast();
    return lineas;
}

QString mensajeFinal(const QString& raiz, const QString& nombreLog)
{
    const QChar cr(13);
    return QStringLiteral("El proceso de importación ha finalizado.") + cr + cr
           + QStringLiteral("Si desea ver paso a paso el resultado de esta importación, errores, etc.") + cr
           + QStringLiteral("Revise el archivo Log que se encuentra en:") + cr + QLatin1Char('"') + carpetaLogs(raiz)
           + QLatin1Char('/') + nombreLog + QLatin1Char('"');
}

} // namespace vt::adminimport

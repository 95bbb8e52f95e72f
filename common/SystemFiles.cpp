// Regional symbols check, the Windows folder, file tests and copies, and the help paths.

#include "common/SystemFiles.h"

#include "common/ErrorRecord.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"

#include <QDir>
#include <QFileInfo>

QString gRutaPrograma;

namespace {
QString g_helpFile;
}

QString ObtenerInfoLocal(int32_t tipo)
{
    // The text is cut at its first NUL, so a terminator or padding left in the value cannot upset
    // the comparison in SeparadoresDistintos.
    const QString value = vt::locale::localeInfo(tipo);
    const auto nul = value.indexOf(QChar(0));
    return nul < 0 ? value : value.left(nul);
}

bool SeparadoresDistintos() { return ObtenerInfoLocal(14) != ObtenerInfoLocal(15); }

QString DirectorioWindows()
{
    QString folder = vt::folders::windowsFolder();
    // Trailing separators go because callers append "/" and a file name. The size test keeps a
    // lone "/" from becoming an empty path.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

bool ExisteArchivo(const QString& ruta, int16_t atributos)
{
    return vt::fs::fileExists(vt::fs::nativePath(ruta), atributos);
}

bool CopiarArchivo(QString carpetaOrigen, QString carpetaDestino, QString archivo, QString archivoDestino)
{
    const QString source = vt::fs::nativePath(carpetaOrigen + QLatin1Char('/') + archivo);
    const QString target =
        vt::fs::nativePath(carpetaDestino + QLatin1Char('/') + (archivoDestino.isEmpty() ? archivo : archivoDestino));
    // Success returns at once and leaves gRegistroError untouched, so its contents mean something
    // only after a false result.
    const vt::fs::CopyResult result = vt::fs::copyFile(source, target, true);
    if (result)
        return true;
    const int number = result.errorNumber();
    gRegistroError.NumeroError = static_cast<int16_t>(number);
    gRegistroError.Descripcion = vt::runtimeErrorText(number);
    gRegistroError.Origen = vt::msg::programTitle();
    // Only these two numbers name a path, 53 the source and 76 the target; after another number
    // Detalle keeps its previous text.
    if (number == 53)
        gRegistroError.Detalle = source;
    else if (number == 76)
        gRegistroError.Detalle = target;
    return false;
}

QString RutaAyuda()
{
    // The INI file is looked up in the Windows folder; an empty value selects the program folder
    // below.
    const QString value = vt::ini::readString(DirectorioWindows() + QStringLiteral("/BRELVANT.INI"),
                                              QStringLiteral("Help"), QStringLiteral("HelpPath"), QString(), 255);
    if (value.isEmpty())
        return vt::folders::programFolder().trimmed();
    // A folder that does not exist is no error: the value is returned as it stands.
    return value.trimmed();
}

void FijaArchivoAyuda()
{
    // Until this has run, gRutaPrograma and the path returned by helpFile() are both empty. The
    // global keeps the folder untrimmed; only the help path is built from the trimmed text.
    gRutaPrograma = vt::folders::programFolder();
    g_helpFile = gRutaPrograma.trimmed() + QStringLiteral("/F29AHelp.HLP");
}

namespace vt {

QString helpFile() { return g_helpFile; }

bool openHelpDocument(const QString& page)
{
    // The path found is the one opened, since its letter case may differ from that of the page
    // asked for.
    const QString encontrada = fs::findFile(page);
    if (encontrada.isEmpty()) {
        // The message is built from the requested page because encontrada is empty here. cleanPath
        // resolves the ".." that openHelpPage inserts, so "X/BIN/../HELP" is shown as "X/HELP".
        const QFileInfo info(fs::nativePath(page));
        msg::MsgBox(QStringLiteral("No se encontró la página de ayuda \"") + info.fileName()
                        + QStringLiteral("\" en la carpeta ") + QDir::cleanPath(info.absolutePath()) + QLatin1Char('.'),
                    msg::Buttons::Ok, msg::Icon::Exclamation);
        return false;
    }
    return proc::openDocument(encontrada);
}

namespace {
bool openHelpPage(const QString& relative)
{
    // The help folder is a sibling of the program folder, hence the step up before HELP; context
    // 120 of showHelp gives "../HELP/120.html".
    return openHelpDocument(folders::programFolder() + QStringLiteral("/../HELP/") + relative);
}
} // namespace

bool showHelp(int contexto) { return openHelpPage(QString::number(contexto) + QStringLiteral(".html")); }

bool showBooksGuide(int contexto)
{
    return openHelpPage(QStringLiteral("LibAux/") + QString::number(contexto) + QStringLiteral(".html"));
}

} // namespace vt

// The maker's pages and support address opened through the desktop: the browser check with a temporary page
// file, a page opened in the associated browser and a mail to support.

#include "shell/WebPages.h"

#include "common/Rut.h"
#include "form29/Checks.h"
#include "form29/F29Base.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "printing/form29/HtmlCopy.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QDir>
#include <QFile>

namespace vt::shell {

const MakerDetails& makerDetails()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const MakerDetails details;
    return details;
}

namespace {

// One level above the program folder. Writing, lookup and removal all take the path from here, so
// they act on the same file.
QString tempPage() { return vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("/../temphtm.HTM")); }

// The browser for page files; empty (warned) when the desktop has none.
QString browserCheck()
{
    {
        // The inner block ends the life of the file object, which flushes and closes the page
        // before the desktop is asked about it. When writing is not allowed the page is not made,
        // but the lookup still runs on its path.
        QFile f(tempPage());
        if (vt::fs::writeAllowed() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("\"<HTML> <\\HTML>\"\r\n");
    }
    const QString browser = vt::proc::service().associatedProgram(tempPage());
    if (browser.isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("Could not find associated Browser"), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation, QStringLiteral("Browser Not Found"));
        // Callers return at once on an empty result, so the page is removed here; with a browser
        // found, removing it is left to them.
        vt::fs::removeFile(tempPage());
    }
    return browser;
}

// The result is false in every case, so that "ok || failed()" shows the message only after a
// failed start and still gives the caller its result.
bool failed()
{
    vt::msg::MsgBox(QStringLiteral("Web Page not Opened"), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation,
                    QStringLiteral("URL Failed"));
    return false;
}

} // namespace

bool openWebPage(const QString& url)
{
    const QString browser = browserCheck();
    if (browser.isEmpty())
        return false;
    const bool ok = vt::proc::start(browser, {url});
    // Removed before the result is looked at, so the page goes after a failed start too, and
    // before the message waits for the user.
    vt::fs::removeFile(tempPage());
    return ok || failed();
}

bool writeToSupport()
{
    // Only the presence of a browser counts here; the mail itself goes through openDocument, not
    // through the program found.
    if (browserCheck().isEmpty())
        return false;
    // "mailto:" with the address right after the colon: a blank there is not a valid address.
    const bool ok = vt::proc::openDocument(QStringLiteral("mailto:") + makerDetails().supportMail);
    vt::fs::removeFile(tempPage());
    return ok || failed();
}

namespace {

QString htmlFolder() { return vt::printing::f29HtmlFolder() + QLatin1Char('/'); }

} // namespace

QString monthHtmlPath() { return vt::printing::f29HtmlPath(); }

// Reads the folder on each call and depends on the working month and year of the session, which
// must be set before.
bool monthHtmlExists()
{
    const QString carpeta = vt::fs::findFile(htmlFolder());
    if (carpeta.isEmpty())
        return false;
    const QString mes = vt::f29::twoDigitMonth(gMesTrabajo);
    const QString anio = QString::number(gAnoTrabajo);
    for (const QString& nombre : QDir(carpeta).entryList(QDir::Files)) {
        const QString n = nombre.toUpper();
        // In "12345678.F29.03.2021.HTM" position 9 starts "F29", 13 the month "03" and 16 the year
        // "2021". The key before them is not compared, and neither is the extension.
        if (n.mid(9, 3) == QLatin1String("F29") && n.mid(13, 2) == mes && n.mid(16, 4) == anio)
            return true;
    }
    return false;
}

// Unlike browserCheck it shows no message when nothing is found: showMonthHtml reports that
// together with a failed start.
QString BuscaNavegador()
{
    {
        QFile f(tempPage());
        if (vt::fs::writeAllowed() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("<HTML> <\\HTML>\r\n");
    }
    // Finding a browser says nothing about the taxpayer's regime: no session state changes here.
    return vt::proc::service().associatedProgram(tempPage()).trimmed();
}

void showMonthHtml()
{
    const QString navegador = BuscaNavegador();
    if (!monthHtmlExists()) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Usted no ha generado el archivo HTML del Form 29 para el Mes/Año : ")
                            + NombreMesCompleto(gMesTrabajo) + QLatin1Char('/') + QString::number(gAnoTrabajo)
                            + QLatin1Char('\n')
                            + QStringLiteral("Utilice la opción 'Generación archivo para SII y Form 29 en formato "
                                             "HTML...' dentro del menú 'Proceso de Envío de Achivos' para realizar su "
                                             "generación."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return;
    }
    const QString pagina = vt::fs::findFile(monthHtmlPath());
    // An empty browser name skips the start and ends in the same message as a failed one. The path
    // found on disk is preferred; the built one is used when the search gives nothing.
    const bool ok = !navegador.isEmpty() && vt::proc::start(navegador, {pagina.isEmpty() ? monthHtmlPath() : pagina});
    if (!ok) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("El Form 29 en formato HTML, no se ha podido abrir con el browser asociado."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    }
}

} // namespace vt::shell

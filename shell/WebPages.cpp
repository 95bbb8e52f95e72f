#include "shell/WebPages.h"

#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"

#include <QFile>

namespace vt::shell {

const MakerDetails& makerDetails()
{
    static const MakerDetails details;
    return details;
}

namespace {

QString tempPage() { return vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("/../temphtm.HTM")); }

// The browser for page files; empty (warned) when the desktop has none.
QString browserCheck()
{
    {
        QFile f(tempPage());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("\"<HTML> <\\HTML>\"\r\n");
    }
    const QString browser = vt::proc::service().associatedProgram(tempPage());
    if (browser.isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("Could not find associated Browser"), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation, QStringLiteral("Browser Not Found"));
        QFile::remove(tempPage());
    }
    return browser;
}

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
    QFile::remove(tempPage());
    return ok || failed();
}

bool writeToSupport()
{
    if (browserCheck().isEmpty())
        return false;
    // "mailto:" with the address right after the colon: a blank there is not a valid address.
    const bool ok = vt::proc::openDocument(QStringLiteral("mailto:") + makerDetails().supportMail);
    QFile::remove(tempPage());
    return ok || failed();
}

} // namespace vt::shell

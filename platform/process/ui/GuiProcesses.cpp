// The process service of the desktop: documents open through the desktop services and keystrokes go to the
// widget with the focus.

#include "platform/process/ui/GuiProcesses.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace vt::proc {
namespace {

// Adds to SystemProcesses the two operations that need a desktop and inherits the others.
// Documents are resolved by documentUrl() before the desktop gets them, and key text is turned
// into press and release events queued for the focused widget.
class GuiProcesses : public SystemProcesses {
public:
    bool openDocument(const QString& fileOrUrl) override
    {
        const QUrl url = documentUrl(fileOrUrl);
        // An empty URL means the file does not exist, and the desktop is not asked.
        return !url.isEmpty() && QDesktopServices::openUrl(url);
    }

    void sendKeys(const QString& keys) override
    {
        QPointer<QWidget> target = QApplication::focusWidget();
        if (!target)
            return;
        auto post = [&](int key, const QString& text) {
            // postEvent takes ownership of the event, hence the new; delivery waits for the event
            // loop.
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        };
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys[i] == QLatin1Char('{')) {
                const qsizetype close = keys.indexOf(QLatin1Char('}'), i + 1);
                // Without a closing brace indexOf gives -1 and the "{" is posted as a plain
                // character. For "{TAB}" at 0, close is 4, the name is the 3 characters from 1,
                // and the loop resumes at 5.
                if (close > i) {
                    const QString name = keys.mid(i + 1, close - i - 1).toUpper();
                    if (name == QLatin1String("TAB"))
                        post(Qt::Key_Tab, QStringLiteral("\t"));
                    else if (name == QLatin1String("ENTER"))
                        post(Qt::Key_Return, QStringLiteral("\r"));
                    i = close;
                    continue;
                }
            }
            post(0, QString(keys[i]));
        }
    }
};

} // namespace

// The replaced service is not kept, so it is destroyed here.
void installGuiProcesses() { install(std::make_unique<GuiProcesses>()); }

} // namespace vt::proc

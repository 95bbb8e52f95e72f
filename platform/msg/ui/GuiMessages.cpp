// The message service that shows real message boxes, input boxes and modal dialogs.

#include "platform/msg/ui/GuiMessages.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vt::msg {
namespace {

// A box answers the window in front: the modal dialog being worked in, else the active window.
// Parented to it, the box keeps that window in front when it closes, instead of the window manager
// raising the main window over a modal entry dialog.
QWidget* answeredWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Each dialog is built for one request, run in a nested event loop and gone before the method
// returns, so the class keeps no state of its own. While such a loop runs, other events are
// handled and may destroy the parent window, hence the guarded pointers checked after exec().
class GuiMessages : public Service {
public:
    Answer box(const Box& request) override
    {
        // On the heap: a parent that goes while the box is shown takes the box with it.
        QPointer<QMessageBox> box = new QMessageBox(answeredWindow());
        // Captures the guarded pointer by reference: if the parent has already destroyed the box,
        // data() is null and the delete does nothing.
        const auto cleanup = qScopeGuard([&box] { delete box.data(); });
        box->setWindowTitle(request.title.isEmpty() ? programTitle() : request.title);
        box->setText(request.text);
        switch (request.icon) {
        case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
        case Icon::Question: box->setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
        case Icon::Information: box->setIcon(QMessageBox::Information); break;
        case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
        }
        struct Choice {
            QMessageBox::StandardButton button;
            Answer answer;
        };
        // Spanish captions whether or not Qt's own translations are installed.
        static const std::pair<QMessageBox::StandardButton, const char*> kCaptions[] = {
            {QMessageBox::Ok, "Aceptar"},    {QMessageBox::Cancel, "Cancelar"},
            {QMessageBox::Abort, "Anular"},  {QMessageBox::Retry, "Reintentar"},
            {QMessageBox::Ignore, "Omitir"}, {QMessageBox::Yes, "Sí"},
            {QMessageBox::No, "No"},
        };
        // The order matters: defaultButton counts along this list, and its size tells a plain
        // notice from a question.
        std::vector<Choice> choices;
        switch (request.buttons) {
        case Buttons::Ok: choices = {{QMessageBox::Ok, Answer::Ok}}; break;
        case Buttons::OkCancel: choices = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}}; break;
        case Buttons::AbortRetryIgnore:
            choices = {{QMessageBox::Abort, Answer::Abort},
                       {QMessageBox::Retry, Answer::Retry},
                       {QMessageBox::Ignore, Answer::Ignore}};
            break;
        case Buttons::YesNoCancel:
            choices = {
                {QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
            break;
        case Buttons::YesNo: choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
        case Buttons::RetryCancel:
            choices = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
            break;
        }
        QMessageBox::StandardButtons buttons;
        for (const Choice& c : choices)
            buttons |= c.button;
        box->setStandardButtons(buttons);
        // button() gives null for a button this box does not have, so the whole caption table can
        // be walked for each set.
        for (const auto& [button, caption] : kCaptions)
            if (QAbstractButton* b = box->button(button))
                b->setText(QString::fromUtf8(caption));
        // The 1-based request becomes an index kept within the list: for YesNo, 2 gives index 1
        // (No), 3 is clamped to the same, and 0 gives index 0 (Yes).
        const int def = std::clamp(request.defaultButton, 1, int(choices.size())) - 1;
        box->setDefaultButton(choices[size_t(def)].button);
        // Declared after cleanup, so it is destroyed first: boxUp() stops counting this box before
        // the box itself is deleted.
        const BoxUp arriba;
        const int shown = box->exec();
        // Must come before any other use of box, which is null if the parent took it away during
        // exec(). A one-button box then answers with its button; any other answers Cancel, even a
        // YesNo box that offers no such button, so callers must be ready for it.
        if (!box)
            return choices.size() == 1 ? choices.front().answer : Answer::Cancel;
        for (const Choice& c : choices)
            if (c.button == shown)
                return c.answer;
        // Closed with Escape or the window's close button.
        return choices.size() == 1 ? choices.front().answer : Answer::Cancel;
    }

    std::optional<QString> input(const Input& request) override
    {
        QPointer<QInputDialog> dialog = new QInputDialog(answeredWindow());
        const auto cleanup = qScopeGuard([&dialog] { delete dialog.data(); });
        dialog->setWindowTitle(request.title.isEmpty() ? programTitle() : request.title);
        dialog->setLabelText(request.prompt);
        dialog->setTextValue(request.defaultText);
        dialog->setOkButtonText(QStringLiteral("Aceptar"));
        dialog->setCancelButtonText(QStringLiteral("Cancelar"));
        const BoxUp arriba;
        // exec() has to run before the null test, since the dialog can vanish inside it. An
        // accepted empty text is returned as an empty string, distinct from the empty optional of
        // a cancel.
        if (dialog->exec() != QDialog::Accepted || !dialog)
            return std::nullopt;
        return dialog->textValue();
    }

    void beep(Beep) override { QApplication::beep(); }

    void pushBusy() override
    {
        // Only a GUI application has a cursor to override; under a plain QCoreApplication, or with
        // no application object, the call does nothing. popBusy makes the same test so that the
        // two stay paired.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }

    void popBusy() override
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }

    // The dialog's result code is dropped; callers read the outcome from the dialog itself. No
    // BoxUp is made, so boxUp() does not report a modal window run this way.
    void runModal(QDialog& dialog) override { dialog.exec(); }

    std::optional<QString> openFile(const OpenFile& request) override
    {
        // The classic filter pairs "caption|patterns" become Qt's "caption (patterns)" lines.
        const QStringList parts = request.filter.split(QLatin1Char('|'));
        QStringList filters;
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            QString patterns = parts.at(i + 1);
            // Qt separates patterns with blanks: "*.txt;*.csv" becomes "*.txt *.csv".
            patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
            QString caption = parts.at(i);
            const int open = caption.indexOf(QLatin1Char('('));
            // Patterns already written in the caption are cut off so they do not appear twice. A
            // caption that starts with the bracket is kept whole, as cutting there would leave it
            // empty.
            filters << (open > 0 ? caption.left(open).trimmed() : caption) + QStringLiteral(" (") + patterns
                           + QLatin1Char(')');
        }
        const QString path = request.toSave
                                 ? QFileDialog::getSaveFileName(answeredWindow(), request.title, request.startFolder,
                                                                filters.join(QStringLiteral(";;")))
                                 : QFileDialog::getOpenFileName(answeredWindow(), request.title, request.startFolder,
                                                                filters.join(QStringLiteral(";;")));
        // Qt reports a cancelled chooser as an empty path.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    void endProgram(int exitCode) override
    {
        // The classic End stops at once; nothing after it runs.
        std::exit(exitCode);
    }
};

} // namespace

// The service that was in force is returned by install and destroyed here.
void installGuiMessages() { install(std::make_unique<GuiMessages>()); }

} // namespace vt::msg

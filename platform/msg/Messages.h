#pragma once
// Message boxes, input boxes, beeps, the busy cursor and the end of the program.
//
// Every window and routine asks through service(); the GUI implementation (ui/GuiMessages.h, which
// the program installs at start) shows real dialogs; without it the boxes are answered unattended
// with their default button and logged; tests install a ScriptedMessages (ScriptedMessages.h) that records each request and answers
// as told. Values of Buttons, Icon and Answer are those of the classic message-box API so that
// stored or compared numbers keep their meaning.

#include <QString>
#include <memory>
#include <optional>

class QDialog;

namespace vt::msg {

enum class Buttons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class Beep { Default, Exclamation };

struct Box {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;         // empty: the program's title
    int defaultButton = 1; // 1-based, as the classic API's default-button flags
};

struct Input {
    QString prompt;
    QString title;
    QString defaultText;
};

// The open-file chooser. filter in the classic form "Texto (*.txt)|*.txt|Todos (*.*)|*.*".
struct OpenFile {
    QString title;
    QString startFolder;
    QString filter;
    bool toSave = false; // a file to write: it may not exist yet
};

class Service {
public:
    virtual ~Service() = default;
    virtual Answer box(const Box& request) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> input(const Input& request) = 0;
    virtual void beep(Beep kind) = 0;
    // Nested: the hourglass stays while any BusyCursor lives.
    virtual void pushBusy() = 0;
    virtual void popBusy() = 0;
    // Shows a dialog modally and returns once it is closed.
    virtual void runModal(QDialog& dialog) = 0;
    // The full path of the file chosen; empty optional when the user cancels (and where no
    // chooser can be shown).
    virtual std::optional<QString> openFile(const OpenFile&) { return std::nullopt; }
    // Ends the program at once (the classic "End") through std::exit, so that the exit handlers
    // run: the session closes its databases before the process's objects go. Scripted services
    // record the call and return, so callers must return right after calling it.
    virtual void endProgram(int exitCode) = 0;
};

// The service in force.
Service& service();
// Installs a service; returns the one it replaces. Passing nullptr restores the unattended one.
std::unique_ptr<Service> install(std::unique_ptr<Service> replacement);

// The program's title, shown on every message box without a title of its own.
QString programTitle();
void setProgramTitle(const QString& title);

// Convenience forms of the classic MsgBox and InputBox.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = QString(), int defaultButton = 1);
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
void beep(Beep kind = Beep::Default);
void endProgram(int exitCode = 0);
void runModal(QDialog& dialog);
// A window of the class given, made and shown modally.
template <class Ventana>
void showModal()
{
    Ventana ventana;
    runModal(ventana);
}
std::optional<QString> chooseOpenFile(const OpenFile& request);

// The hourglass while it lives; always restored, also on early return.
class BusyCursor {
public:
    BusyCursor() { service().pushBusy(); }
    ~BusyCursor() { service().popBusy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// While one lives a box or an input box waits for its answer: the work that asked it goes on once it is
// answered. The services that show boxes make one around each; nested.
class BoxUp {
public:
    BoxUp();
    ~BoxUp();
    BoxUp(const BoxUp&) = delete;
    BoxUp& operator=(const BoxUp&) = delete;
};
// Whether a box waits for its answer now.
bool boxUp();

// While one lives, the notices (boxes whose one button is "Aceptar") and beeps asked for are kept and
// shown, in their order, once the event being handled has returned: what a grid's model says of a text
// its view hands over from inside the commit of the cell's editor, where a box's loop could close and
// free that editor under the commit. A question is asked at once. Nested: the outermost lets them go.
class NoticesAfterThisEvent {
public:
    NoticesAfterThisEvent();
    ~NoticesAfterThisEvent();
    NoticesAfterThisEvent(const NoticesAfterThisEvent&) = delete;
    NoticesAfterThisEvent& operator=(const NoticesAfterThisEvent&) = delete;
};

} // namespace vt::msg

#pragma once
// A message service for tests: records every request and answers from a queue.

#include "platform/msg/Messages.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace vt::msg {

class ScriptedMessages : public Service {
public:
    struct Call {
        enum Kind { MessageBox, InputBox, BeepSound, BusyOn, BusyOff, Modal, End, FileChooser } kind;
        Box box;       // MessageBox
        Input input;   // InputBox
        OpenFile file; // FileChooser
        Beep beep = Beep::Default;
        int exitCode = 0;          // End
        QDialog* dialog = nullptr; // Modal: the dialog, alive only during the call
    };

    // Answers given to the next message boxes, in order; when none is queued, the box's
    // first button is the answer (Ok, Abort, Yes or Retry).
    void queueAnswer(Answer answer) { answers_.push_back(answer); }
    // Texts typed into the next input boxes; std::nullopt cancels.
    void queueInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    // Paths chosen in the next open-file choosers; std::nullopt (or none queued) cancels.
    void queueFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

    const std::vector<Call>& calls() const { return calls_; }
    // The texts of the message boxes shown, in order.
    QStringList boxTexts() const;
    const Box* lastBox() const;
    bool ended() const;
    int busyDepth() const { return busyDepth_; }
    int busyMaxDepth() const { return busyMax_; }
    void clear() { calls_.clear(); }

    Answer box(const Box& request) override;
    std::optional<QString> input(const Input& request) override;
    void beep(Beep kind) override;
    void pushBusy() override;
    void popBusy() override;
    // A modal run is recorded and handed to the action set here, which plays the user (fills
    // fields, presses a button); without one the dialog is not run at all.
    void onModal(std::function<void(QDialog&)> action) { onModal_ = std::move(action); }
    void runModal(QDialog& dialog) override;
    // Called with each message box before it is answered: what happens while the box is up.
    void onBox(std::function<void(const Box&)> action) { onBox_ = std::move(action); }
    // Shows each message box as the program does and returns what the user answered there, given the
    // answer scripted for it (tests/support/ModalBoxes.h: a real modal box answered with a real key);
    // without one, a box is answered at once with the scripted answer.
    void showBoxesWith(std::function<Answer(const Box&, Answer scripted)> show) { show_ = std::move(show); }
    std::optional<QString> openFile(const OpenFile& request) override;
    void endProgram(int exitCode) override;

private:
    std::vector<Call> calls_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<QString>> files_;
    int busyDepth_ = 0;
    int busyMax_ = 0;
    std::function<void(QDialog&)> onModal_;
    std::function<void(const Box&)> onBox_;
    std::function<Answer(const Box&, Answer)> show_;
};

// Installs a ScriptedMessages for the lifetime of this object and puts the previous service back.
class ScopedScriptedMessages {
public:
    ScopedScriptedMessages();
    ~ScopedScriptedMessages();
    ScriptedMessages& operator*() { return *scripted_; }
    ScriptedMessages* operator->() { return scripted_; }

private:
    ScriptedMessages* scripted_;
    std::unique_ptr<Service> previous_;
};

} // namespace vt::msg

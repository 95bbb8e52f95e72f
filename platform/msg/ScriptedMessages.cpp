// A message service for tests: records every request and answers from a queue.

#include "platform/msg/ScriptedMessages.h"

namespace vt::msg {

// Plays the user for tests: a request is appended to calls_ before it is answered, so hooks and
// later queries see requests in the order they were made. Replies to boxes, input boxes and file
// choosers come from separate queues, each consumed from the front, with a fixed reply once a
// queue is empty. The scoped object at the end puts such a service in force and restores the
// earlier one when it goes.
QStringList ScriptedMessages::boxTexts() const
{
    QStringList texts;
    for (const Call& c : calls_)
        if (c.kind == Call::MessageBox)
            texts << c.box.text;
    return texts;
}

// The pointer leads into calls_, so the next recorded request or clear() can invalidate it.
const Box* ScriptedMessages::lastBox() const
{
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->kind == Call::MessageBox)
            return &it->box;
    return nullptr;
}

bool ScriptedMessages::ended() const
{
    for (const Call& c : calls_)
        if (c.kind == Call::End)
            return true;
    return false;
}

Answer ScriptedMessages::box(const Box& request)
{
    Call call{Call::MessageBox};
    call.box = request;
    calls_.push_back(call);
    if (onBox_) {
        // What a test does while the box is up happens under it, as behind a real one.
        const BoxUp arriba;
        onBox_(request);
    }
    Answer scripted = Answer::Ok;
    // The queue is read after onBox_ has run, so the hook can still queue the answer for this very
    // box. With nothing queued, a YesNo box gives Yes even if its defaultButton is 2.
    if (!answers_.empty()) {
        scripted = answers_.front();
        answers_.pop_front();
    } else {
        switch (request.buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel: scripted = Answer::Ok; break;
        case Buttons::AbortRetryIgnore: scripted = Answer::Abort; break;
        case Buttons::YesNoCancel:
        case Buttons::YesNo: scripted = Answer::Yes; break;
        case Buttons::RetryCancel: scripted = Answer::Retry; break;
        }
    }
    if (show_)
        return show_(request, scripted);
    return scripted;
}

std::optional<QString> ScriptedMessages::input(const Input& request)
{
    Call call{Call::InputBox};
    call.input = request;
    calls_.push_back(call);
    // With nothing queued the user is taken to accept the proposed text; openFile instead counts
    // an empty queue as a cancel.
    if (inputs_.empty())
        return request.defaultText;
    const bool cancelled = !inputs_.front().has_value();
    const QString text = cancelled ? QString() : *inputs_.front();
    inputs_.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

void ScriptedMessages::beep(Beep kind)
{
    Call call{Call::BeepSound};
    call.beep = kind;
    calls_.push_back(call);
}

void ScriptedMessages::pushBusy()
{
    calls_.push_back(Call{Call::BusyOn});
    // Two nested pushes leave depth and maximum at 2; the pops lower only the depth.
    busyMax_ = std::max(busyMax_, ++busyDepth_);
}

void ScriptedMessages::popBusy()
{
    calls_.push_back(Call{Call::BusyOff});
    --busyDepth_;
}

void ScriptedMessages::runModal(QDialog& dialog)
{
    Call call{Call::Modal};
    call.dialog = &dialog;
    calls_.push_back(call);
    // An index, not a reference: onModal_ may trigger further requests, and their push_back can
    // reallocate calls_.
    const size_t index = calls_.size() - 1;
    if (onModal_)
        onModal_(dialog);
    calls_[index].dialog = nullptr;
}

std::optional<QString> ScriptedMessages::openFile(const OpenFile& request)
{
    Call call{Call::FileChooser};
    call.file = request;
    calls_.push_back(call);
    if (files_.empty())
        return std::nullopt;
    const bool cancelled = !files_.front().has_value();
    const QString path = cancelled ? QString() : *files_.front();
    files_.pop_front();
    if (cancelled)
        return std::nullopt;
    return path;
}

void ScriptedMessages::endProgram(int exitCode)
{
    Call call{Call::End};
    call.exitCode = exitCode;
    calls_.push_back(call);
}

ScopedScriptedMessages::ScopedScriptedMessages()
{
    auto scripted = std::make_unique<ScriptedMessages>();
    // Taken before install receives ownership; it stays usable while the service remains
    // installed.
    scripted_ = scripted.get();
    previous_ = install(std::move(scripted));
}

// The service handed back by install is dropped here, which destroys the recorded calls.
ScopedScriptedMessages::~ScopedScriptedMessages() { install(std::move(previous_)); }

} // namespace vt::msg

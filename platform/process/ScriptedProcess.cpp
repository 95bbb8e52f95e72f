// A process service for tests: records every request and answers as told.

#include "platform/process/ScriptedProcess.h"

namespace vt::proc {

// Each service call is appended to one log, calls_, and answered from preset values, so no
// program, document or key reaches the system. The lists of started programs, opened documents and
// sent keys are filtered from that log on demand, in call order, and clear() empties them together
// while the presets stay. The scoped class at the end puts such a service behind service() and
// hands the earlier one back when it is destroyed.
std::vector<StartRequest> ScriptedProcesses::started() const
{
    std::vector<StartRequest> out;
    for (const Call& call : calls_)
        if (call.kind == Call::Start || call.kind == Call::StartAndWait)
            out.push_back(call.request);
    return out;
}

QStringList ScriptedProcesses::openedDocuments() const
{
    QStringList out;
    for (const Call& call : calls_)
        if (call.kind == Call::OpenDocument)
            out << call.text;
    return out;
}

QStringList ScriptedProcesses::sentKeys() const
{
    QStringList out;
    for (const Call& call : calls_)
        if (call.kind == Call::SendKeys)
            out << call.text;
    return out;
}

bool ScriptedProcesses::start(const StartRequest& request)
{
    calls_.push_back(Call{Call::Start, request, {}});
    return startResult_;
}

std::optional<int> ScriptedProcesses::startAndWait(const StartRequest& request)
{
    // Logged before the outcome is decided, so a refused start also shows up in started().
    calls_.push_back(Call{Call::StartAndWait, request, {}});
    std::optional<int> exitCode = startResult_ ? std::optional<int>(0) : std::nullopt;
    // A queued code replaces the default even when startResult_ is false; each call uses up one
    // entry.
    if (!exitCodes_.empty()) {
        exitCode = exitCodes_.front();
        exitCodes_.pop_front();
    }
    // The code has already left the queue, so an action that itself calls startAndWait() takes the
    // next one.
    if (startResult_ && onWait_)
        onWait_(request);
    return exitCode;
}

bool ScriptedProcesses::openDocument(const QString& fileOrUrl)
{
    calls_.push_back(Call{Call::OpenDocument, {}, fileOrUrl});
    return openResult_;
}

QString ScriptedProcesses::associatedProgram(const QString& file)
{
    calls_.push_back(Call{Call::AssociatedProgram, {}, file});
    return associated_;
}

bool ScriptedProcesses::isRunning(const QString& executableName)
{
    calls_.push_back(Call{Call::IsRunning, {}, executableName});
    for (const QString& name : running_)
        if (name.compare(executableName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ScriptedProcesses::anotherInstanceRunning(const QString& lockName)
{
    calls_.push_back(Call{Call::InstanceLock, {}, lockName});
    return anotherInstance_;
}

void ScriptedProcesses::sendKeys(const QString& keys) { calls_.push_back(Call{Call::SendKeys, {}, keys}); }

ScopedScriptedProcesses::ScopedScriptedProcesses()
{
    auto scripted = std::make_unique<ScriptedProcesses>();
    // Taken before the move, which leaves the local pointer empty.
    scripted_ = scripted.get();
    previous_ = install(std::move(scripted));
}

// The scripted service that install() returns is dropped here and destroyed with its log; nested
// scopes must therefore end in reverse order.
ScopedScriptedProcesses::~ScopedScriptedProcesses() { install(std::move(previous_)); }

} // namespace vt::proc

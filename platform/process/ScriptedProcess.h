#pragma once
// A process service for tests: records every request and answers as told. Nothing is started.

#include "platform/process/Process.h"

#include <deque>
#include <functional>
#include <vector>

namespace vt::proc {

class ScriptedProcesses : public Service {
public:
    struct Call {
        enum Kind { Start, StartAndWait, OpenDocument, AssociatedProgram, IsRunning, InstanceLock, SendKeys } kind;
        StartRequest request; // Start, StartAndWait
        QString text;         // the document, file, executable name, lock name or keys
    };

    // Answers of start() (default true) and openDocument() (default true).
    void setStartResult(bool started) { startResult_ = started; }
    void setOpenResult(bool opened) { openResult_ = opened; }
    // Exit codes of the next startAndWait() calls, in order; when none is queued the answer
    // is 0, or empty when setStartResult(false) was given.
    void queueExitCode(std::optional<int> exitCode) { exitCodes_.push_back(exitCode); }
    // Runs during each startAndWait(), as if the started program did its work meanwhile.
    void onWait(std::function<void(const StartRequest&)> action) { onWait_ = std::move(action); }
    // Executable names reported as running (compared without regard to case).
    void setRunning(const QStringList& executableNames) { running_ = executableNames; }
    // Answer of anotherInstanceRunning() (default false).
    void setAnotherInstance(bool running) { anotherInstance_ = running; }
    // Answer of associatedProgram() (default empty: no association).
    void setAssociatedProgram(const QString& program) { associated_ = program; }

    const std::vector<Call>& calls() const { return calls_; }
    // The requests of start() and startAndWait(), in order.
    std::vector<StartRequest> started() const;
    QStringList openedDocuments() const;
    QStringList sentKeys() const;
    void clear() { calls_.clear(); }

    bool start(const StartRequest& request) override;
    std::optional<int> startAndWait(const StartRequest& request) override;
    bool openDocument(const QString& fileOrUrl) override;
    QString associatedProgram(const QString& file) override;
    bool isRunning(const QString& executableName) override;
    bool anotherInstanceRunning(const QString& lockName) override;
    void sendKeys(const QString& keys) override;

private:
    std::vector<Call> calls_;
    std::deque<std::optional<int>> exitCodes_;
    std::function<void(const StartRequest&)> onWait_;
    QStringList running_;
    QString associated_;
    bool startResult_ = true;
    bool openResult_ = true;
    bool anotherInstance_ = false;
};

// Installs a ScriptedProcesses for the lifetime of this object and puts the previous service back.
class ScopedScriptedProcesses {
public:
    ScopedScriptedProcesses();
    ~ScopedScriptedProcesses();
    ScopedScriptedProcesses(const ScopedScriptedProcesses&) = delete;
    ScopedScriptedProcesses& operator=(const ScopedScriptedProcesses&) = delete;
    ScriptedProcesses& operator*() { return *scripted_; }
    ScriptedProcesses* operator->() { return scripted_; }

private:
    ScriptedProcesses* scripted_;
    std::unique_ptr<Service> previous_;
};

} // namespace vt::proc

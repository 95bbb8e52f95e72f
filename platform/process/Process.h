#pragma once
// Starting other programs, opening documents with the desktop's default application, and
// looking at the processes of the computer.
//
// Every caller goes through service(); the real implementation starts real processes, tests
// install a ScriptedProcesses (ScriptedProcess.h) that records each request and answers as
// told. Arguments always travel as a list, one element per argument: no command line is
// ever built or split, so a blank or a quote inside an argument arrives as it is.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

namespace vt::proc {

// The classic show styles (same numbers). A Qt program cannot impose a window state on
// another program's windows; the style is carried to the service (and recorded by the
// scripted one) so that the intent stays visible, and Hidden runs without any window of ours.
enum class ShowStyle {
    Hidden = 0,
    NormalFocus = 1,
    MinimizedFocus = 2,
    MaximizedFocus = 3,
    NormalNoFocus = 4,
    MinimizedNoFocus = 6,
};

// The ending of a program's file name on this platform ("BVAdmCtr21EXT.exe" is "BVAdmCtr21EXT").
#ifdef Q_OS_WIN
inline constexpr char kProgramSuffix[] = ".exe";
#else
inline constexpr char kProgramSuffix[] = "";
#endif

struct StartRequest {
    QString program;       // path of the executable ("\" or "/"; found without regard to case)
    QStringList arguments; // one element per argument
    ShowStyle show = ShowStyle::NormalFocus;
    QString workingFolder; // empty: the current folder
};

class Service {
public:
    virtual ~Service() = default;

    // Starts the program and returns at once; true when it started.
    virtual bool start(const StartRequest& request) = 0;

    // Starts the program and waits for its end. The wait runs the event loop (no busy loop):
    // windows keep repainting and can take input meanwhile, so callers disable what must not
    // be pressed. The exit code; empty when the program could not be started or crashed.
    virtual std::optional<int> startAndWait(const StartRequest& request) = 0;

    // Opens a file, a folder or a URL ("https:", "mailto:") with the desktop's default
    // application; true when the desktop accepted the request.
    virtual bool openDocument(const QString& fileOrUrl) = 0;

    // The executable of the application the desktop associates with the file's type (the
    // file need not exist; its name's suffix decides); empty when there is none.
    virtual QString associatedProgram(const QString& file) = 0;

    // True when a process of this computer runs an executable of that file name, compared
    // without regard to case ("bvla_20.exe" also matches a process named "bvla_20").
    virtual bool isRunning(const QString& executableName) = 0;

    // True when another running copy of this program holds the instance lock of that name.
    // Otherwise this process takes the lock and keeps it until it ends, and the answer is false.
    virtual bool anotherInstanceRunning(const QString& lockName) = 0;

    // Sends keystrokes to the widget with the keyboard focus, in the classic notation:
    // "{TAB}" and "{ENTER}" (any letter case), other characters as typed.
    virtual void sendKeys(const QString& keys) = 0;
};

// The real implementation without a desktop: opens documents through the desktop's opener
// (xdg-open) and sends no keystrokes. The desktop one (ui/GuiProcesses.h) derives from it.
class SystemProcesses : public Service {
public:
    bool start(const StartRequest& request) override;
    std::optional<int> startAndWait(const StartRequest& request) override;
    bool openDocument(const QString& fileOrUrl) override;
    QString associatedProgram(const QString& file) override;
    bool isRunning(const QString& executableName) override;
    bool anotherInstanceRunning(const QString& lockName) override;
    void sendKeys(const QString& keys) override;
};

// What openDocument opens: the URL as written ("https:", "mailto:"), or the existing file (found
// without regard to case) as a local URL; empty when the file does not exist.
QUrl documentUrl(const QString& fileOrUrl);

// The service in force; SystemProcesses unless another was installed.
Service& service();
// Installs a service; returns the one it replaces. Passing nullptr restores SystemProcesses.
std::unique_ptr<Service> install(std::unique_ptr<Service> replacement);

// Shorthands.
bool start(const QString& program, const QStringList& arguments = {}, ShowStyle show = ShowStyle::NormalFocus);
std::optional<int> startAndWait(const QString& program, const QStringList& arguments = {},
                                ShowStyle show = ShowStyle::NormalFocus);
bool openDocument(const QString& fileOrUrl);
bool isRunning(const QString& executableName);
void sendKeys(const QString& keys);

} // namespace vt::proc

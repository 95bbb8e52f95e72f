// Starting other programs, opening documents with the desktop's default application, and looking at the
// processes of the computer.

#include "platform/process/Process.h"

#include "platform/fs/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <map>

namespace vt::proc {
namespace {

// A path as the caller wrote it ("\" allowed), found without regard to case when it has a folder.
QString programPath(const QString& program)
{
    const QString native = fs::nativePath(program);
    if (!native.contains(QLatin1Char('/')))
        return native;
    const QString found = fs::findFile(native);
    return found.isEmpty() ? native : found;
}

QString baseName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1).trimmed();
}

bool sameExecutable(const QString& candidate, const QString& wanted)
{
    if (candidate.isEmpty())
        return false;
    if (candidate.compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    QString stem = wanted;
    if (stem.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        stem.chop(4);
    return candidate.compare(stem, Qt::CaseInsensitive) == 0;
}

// The instance locks this process holds; they live until the process ends.
std::map<QString, std::unique_ptr<QLockFile>>& heldLocks()
{
    static std::map<QString, std::unique_ptr<QLockFile>> locks;
    return locks;
}

// The Exec program of a desktop entry, resolved to a path; empty when none.
QString desktopEntryProgram(const QString& desktopId)
{
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (file.isEmpty())
        return QString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            const QStringList parts = QProcess::splitCommand(line.mid(5));
            if (parts.isEmpty())
                return QString();
            const QString found = QStandardPaths::findExecutable(parts.front());
            return found.isEmpty() ? parts.front() : found;
        }
    }
    return QString();
}

} // namespace

bool SystemProcesses::start(const StartRequest& request)
{
    return QProcess::startDetached(programPath(request.program), request.arguments,
                                   request.workingFolder.isEmpty() ? QString() : fs::nativePath(request.workingFolder));
}

std::optional<int> SystemProcesses::startAndWait(const StartRequest& request)
{
    QProcess process;
    process.setProgram(programPath(request.program));
    process.setArguments(request.arguments);
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(fs::nativePath(request.workingFolder));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);

    if (!QCoreApplication::instance()) {
        process.start();
        if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
            return std::nullopt;
    } else {
        bool done = false;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, [&] {
            done = true;
            loop.quit();
        });
        QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                done = true;
                loop.quit();
            }
        });
        process.start();
        if (!done)
            loop.exec();
    }
    if (process.error() == QProcess::FailedToStart || process.exitStatus() == QProcess::CrashExit)
        return std::nullopt;
    return process.exitCode();
}

bool SystemProcesses::openDocument(const QString& fileOrUrl)
{
    const QUrl url = documentUrl(fileOrUrl);
    if (url.isEmpty())
        return false;
    // Without a desktop session of ours the desktop's opener takes the request.
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   {url.isLocalFile() ? url.toLocalFile() : url.toString()});
}

QString SystemProcesses::associatedProgram(const QString& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fs::nativePath(file), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QString();
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return QString();
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return QString();
    const QString desktopId = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    return desktopId.isEmpty() ? QString() : desktopEntryProgram(desktopId);
}

bool SystemProcesses::isRunning(const QString& executableName)
{
    const QString wanted = baseName(executableName);
    if (wanted.isEmpty())
        return false;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : entries) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString base = QStringLiteral("/proc/") + pid;
        QFile cmdline(base + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray args = cmdline.readAll();
            if (sameExecutable(baseName(QString::fromLocal8Bit(args.left(args.indexOf('\0')))), wanted))
                return true;
        }
        const QString exe = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        if (sameExecutable(baseName(exe), wanted))
            return true;
        QFile comm(base + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && sameExecutable(QString::fromLocal8Bit(comm.readAll()).trimmed(), wanted))
            return true;
    }
    return false;
}

bool SystemProcesses::anotherInstanceRunning(const QString& lockName)
{
    QString name = lockName;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty())
        return false;
    auto& locks = heldLocks();
    if (locks.count(name))
        return false;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + name + QStringLiteral(".lock"));
    lock->setStaleLockTime(0); // stale only when its owner is gone
    if (lock->tryLock(0)) {
        locks[name] = std::move(lock);
        return false;
    }
    // A lock that cannot be taken for another reason (permissions) does not stop the program.
    return lock->error() == QLockFile::LockFailedError;
}

// Keystrokes need a window with the focus: the desktop implementation sends them.
void SystemProcesses::sendKeys(const QString&) {}

QUrl documentUrl(const QString& fileOrUrl)
{
    const qsizetype colon = fileOrUrl.indexOf(QLatin1Char(':'));
    const bool url =
        colon > 1 && !fileOrUrl.startsWith(QLatin1Char('/')) && !fileOrUrl.left(colon).contains(QLatin1Char('\\'));
    if (url)
        return QUrl(fileOrUrl.trimmed(), QUrl::TolerantMode);
    const QString path = fs::findFile(fileOrUrl);
    if (path.isEmpty())
        return {};
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

namespace {
std::unique_ptr<Service>& current()
{
    static std::unique_ptr<Service> s = std::make_unique<SystemProcesses>();
    return s;
}
} // namespace

Service& service() { return *current(); }

std::unique_ptr<Service> install(std::unique_ptr<Service> replacement)
{
    if (!replacement)
        replacement = std::make_unique<SystemProcesses>();
    std::unique_ptr<Service> previous = std::move(current());
    current() = std::move(replacement);
    return previous;
}

bool start(const QString& program, const QStringList& arguments, ShowStyle show)
{
    return service().start(StartRequest{program, arguments, show, QString()});
}

std::optional<int> startAndWait(const QString& program, const QStringList& arguments, ShowStyle show)
{
    return service().startAndWait(StartRequest{program, arguments, show, QString()});
}

bool openDocument(const QString& fileOrUrl) { return service().openDocument(fileOrUrl); }
bool isRunning(const QString& executableName) { return service().isRunning(executableName); }
void sendKeys(const QString& keys) { service().sendKeys(keys); }

} // namespace vt::proc

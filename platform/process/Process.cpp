#include "platform/process/Process.h"

#include "platform/fs/Files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLockFile>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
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

class RealProcesses : public Service {
public:
    bool start(const StartRequest& request) override
    {
        return QProcess::startDetached(programPath(request.program), request.arguments,
                                       request.workingFolder.isEmpty() ? QString() : fs::nativePath(request.workingFolder));
    }

    std::optional<int> startAndWait(const StartRequest& request) override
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

    bool openDocument(const QString& fileOrUrl) override
    {
        const qsizetype colon = fileOrUrl.indexOf(QLatin1Char(':'));
        const bool url = colon > 1 && !fileOrUrl.startsWith(QLatin1Char('/'))
                         && !fileOrUrl.left(colon).contains(QLatin1Char('\\'));
        if (url)
            return QDesktopServices::openUrl(QUrl(fileOrUrl.trimmed(), QUrl::TolerantMode));
        const QString path = fs::findFile(fileOrUrl);
        if (path.isEmpty())
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }

    QString associatedProgram(const QString& file) override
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

    bool isRunning(const QString& executableName) override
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

    bool anotherInstanceRunning(const QString& lockName) override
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
        lock->setStaleLockTime(0);   // stale only when its owner is gone
        if (lock->tryLock(0)) {
            locks[name] = std::move(lock);
            return false;
        }
        // A lock that cannot be taken for another reason (permissions) does not stop the program.
        return lock->error() == QLockFile::LockFailedError;
    }

    void sendKeys(const QString& keys) override
    {
        QPointer<QWidget> target = QApplication::focusWidget();
        if (!target)
            return;
        auto post = [&](int key, const QString& text) {
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        };
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys[i] == QLatin1Char('{')) {
                const qsizetype close = keys.indexOf(QLatin1Char('}'), i + 1);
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

std::unique_ptr<Service>& current()
{
    static std::unique_ptr<Service> s = std::make_unique<RealProcesses>();
    return s;
}

} // namespace

Service& service() { return *current(); }

std::unique_ptr<Service> install(std::unique_ptr<Service> replacement)
{
    if (!replacement)
        replacement = std::make_unique<RealProcesses>();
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

// The holds another program put on a database file that statements met, counted for the watches, and
// the wait for a lock that one hold costs once.

#include "platform/db/HeldFile.h"

#include "platform/db/internal/DbInternal.h"
#include "platform/msg/Messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <chrono>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace vt::db {

namespace {

struct Holds {
    std::mutex mutex;
    uint64_t count = 0;
    // The file of each hold, by its number; short: a watch asks only for its first.
    std::vector<std::pair<uint64_t, QString>> recent;
};

Holds& holds()
{
    static Holds h;
    return h;
}

QString failureText(const char* accion, const QString& path, const Error& err)
{
    return QLatin1String(accion) + QFileInfo(path).fileName()
           + (heldByAnotherProgram(err) ? QStringLiteral(": otro programa lo tiene en uso.")
                                        : QStringLiteral(": ") + err.text);
}

QString heldText(const QString& path)
{
    Error retenido;
    retenido.number = jet::LockedForUpdate;
    return failureText("No se pudo leer ", path, retenido);
}

} // namespace

QString readFailureText(const QString& path, const Error& err) { return failureText("No se pudo leer ", path, err); }

QString writeFailureText(const QString& path, const Error& err) { return failureText("No se pudo grabar ", path, err); }

void noteHeldFile(const QString& path)
{
    Holds& h = holds();
    std::lock_guard<std::mutex> lock(h.mutex);
    ++h.count;
    if (h.recent.size() >= 64)
        h.recent.erase(h.recent.begin(), h.recent.begin() + 32);
    h.recent.emplace_back(h.count, path);
}

HeldFileWatch::HeldFileWatch()
{
    Holds& h = holds();
    std::lock_guard<std::mutex> lock(h.mutex);
    start_ = h.count;
}

bool HeldFileWatch::met() const
{
    Holds& h = holds();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.count != start_;
}

bool HeldFileWatch::metOn(const QString& path) const
{
    const QString buscado = QFileInfo(path).canonicalFilePath();
    Holds& h = holds();
    std::lock_guard<std::mutex> lock(h.mutex);
    for (const auto& [n, retenido] : h.recent)
        if (n > start_ && QFileInfo(retenido).canonicalFilePath() == buscado)
            return true;
    return false;
}

QString HeldFileWatch::text() const
{
    Holds& h = holds();
    std::lock_guard<std::mutex> lock(h.mutex);
    for (const auto& [n, path] : h.recent)
        if (n > start_)
            return heldText(path);
    return h.count != start_ ? heldText(QString()) : QString();
}

namespace detail {

namespace {

struct Waits {
    std::mutex mutex;
    QHash<sqlite3*, int> timeouts;
    // The files whose lock a statement waited out, with the event-loop level it ran at.
    QHash<QString, int> givenUp;
    bool watching = false;
};

Waits& waits()
{
    static Waits w;
    return w;
}

int loopLevel()
{
    QThread* t = QThread::currentThread();
    return t ? t->loopLevel() : 0;
}

// The work that met the hold is over once the loop it ran in has nothing more to do: a later one waits
// for the file again. A box it shows waits for its answer and the work goes on after it, so the box's
// loop keeps the mark, whatever its level; a dialog the work opened deeper keeps it too. The start runs
// outside any loop: its mark goes at the first loop that waits, the program's own one.
void forgetWhenIdle(Waits& w)
{
    if (w.watching || !QCoreApplication::instance())
        return;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!d)
        return;
    w.watching = true;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
        if (vt::msg::boxUp())
            return;
        Waits& w = waits();
        std::lock_guard<std::mutex> lock(w.mutex);
        const int nivel = loopLevel();
        w.givenUp.removeIf([nivel](const auto& it) { return it.value() == 0 || nivel <= it.value(); });
    });
}

// SQLite's own steps of sqlite3_busy_timeout.
constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};

int waitForLock(void* context, int count)
{
    auto* db = static_cast<sqlite3*>(context);
    const QString file = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    Waits& w = waits();
    int timeout = 0;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.givenUp.contains(file))
            return 0;
        timeout = w.timeouts.value(db, 0);
    }
    constexpr int n = int(std::size(kDelays));
    int delay = count < n ? kDelays[count] : kDelays[n - 1];
    const int prior = count < n ? kTotals[count] : kTotals[n - 1] + kDelays[n - 1] * (count - (n - 1));
    if (prior + delay > timeout) {
        delay = timeout - prior;
        if (delay <= 0) {
            std::lock_guard<std::mutex> lock(w.mutex);
            if (!file.isEmpty()) {
                w.givenUp.insert(file, loopLevel());
                forgetWhenIdle(w);
            }
            return 0;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return 1;
}

} // namespace

void waitForLocks(sqlite3* db, int timeoutMs)
{
    {
        Waits& w = waits();
        std::lock_guard<std::mutex> lock(w.mutex);
        w.timeouts.insert(db, timeoutMs);
    }
    sqlite3_busy_handler(db, &waitForLock, db);
}

} // namespace detail

bool holdMetInThisWork()
{
    detail::Waits& w = detail::waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    return !w.givenUp.isEmpty();
}

} // namespace vt::db

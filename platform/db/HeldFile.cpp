// The holds another program put on a database file that statements met, counted for the watches, and
// the wait for a lock that one hold costs once.

#include "platform/db/HeldFile.h"

#include "platform/db/internal/DbInternal.h"
#include "platform/msg/Messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QSet>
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

namespace detail {
QStringList filesGivenUp();
} // namespace detail

HeldFileWatch::HeldFileWatch()
{
    {
        Holds& h = holds();
        std::lock_guard<std::mutex> lock(h.mutex);
        start_ = h.count;
    }
    for (const QString& path : detail::filesGivenUp())
        toldBefore_ << QFileInfo(path).canonicalFilePath();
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

QString HeldFileWatch::untoldText() const
{
    if (toldBefore_.isEmpty())
        return text();
    std::vector<QString> retenidos;
    {
        Holds& h = holds();
        std::lock_guard<std::mutex> lock(h.mutex);
        for (const auto& [n, path] : h.recent)
            if (n > start_)
                retenidos.push_back(path);
    }
    for (const QString& path : retenidos)
        if (!toldBefore_.contains(QFileInfo(path).canonicalFilePath()))
            return heldText(path);
    return {};
}

namespace detail {

namespace {

struct Waits {
    std::mutex mutex;
    QHash<sqlite3*, int> timeouts;
    // The files whose lock a statement waited out in the user's act running now.
    QSet<QString> givenUp;
    bool watching = false;
    // HeldFileAct scopes open.
    int acts = 0;
};

Waits& waits()
{
    static Waits w;
    return w;
}

void forget()
{
    Waits& w = waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.givenUp.clear();
}

// What the user does: a key, a click, a timer or a queued call the loop delivers. Each is an act of its
// own, whichever loop delivers it (the program's, a dialog's): the hold one act met is waited for again
// by the next, also by the next timer of the same pass.
bool startsAnAct(QEvent::Type t)
{
    // Inside a HeldFileAct only what the user does is another act.
    if (t == QEvent::Timer || t == QEvent::MetaCall) {
        Waits& w = waits();
        std::lock_guard<std::mutex> lock(w.mutex);
        return w.acts == 0;
    }
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::Timer:
    case QEvent::MetaCall: return true;
    default: return false;
    }
}

class ActWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (startsAnAct(event->type()) && !vt::msg::boxUp())
            forget();
        return QObject::eventFilter(watched, event);
    }
};

// The act that met the hold is over once a loop waits for the user, or the loop delivers the next act.
// A box the act shows waits for its answer and the act goes on after it: the box's loop keeps the mark.
// A dialog the act opened is the user's to work in: its acts wait again. The start runs outside any loop:
// its mark goes at the first loop that waits, or its first act.
void forgetWhenIdle(Waits& w)
{
    if (w.watching || !QCoreApplication::instance())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread());
    if (!d || QThread::currentThread() != app->thread())
        return;
    w.watching = true;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
        bool enUnActo = false;
        {
            Waits& w = waits();
            std::lock_guard<std::mutex> lock(w.mutex);
            enUnActo = w.acts > 0;
        }
        if (!vt::msg::boxUp() && !enUnActo)
            forget();
    });
    app->installEventFilter(new ActWatch(app));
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
                w.givenUp.insert(file);
                forgetWhenIdle(w);
            }
            return 0;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return 1;
}

} // namespace

QStringList filesGivenUp()
{
    Waits& w = waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    return QStringList(w.givenUp.begin(), w.givenUp.end());
}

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

HeldFileAct::HeldFileAct()
{
    detail::Waits& w = detail::waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    ++w.acts;
}

HeldFileAct::~HeldFileAct()
{
    detail::Waits& w = detail::waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    // The next act waits again.
    if (--w.acts == 0)
        w.givenUp.clear();
}

bool holdMetInThisAct()
{
    detail::Waits& w = detail::waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.acts > 0 && !w.givenUp.isEmpty();
}

bool holdMetInThisWork()
{
    detail::Waits& w = detail::waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    return !w.givenUp.isEmpty();
}

} // namespace vt::db

// The holds another program put on a database file that statements met, counted for the watches.

#include "platform/db/HeldFile.h"

#include <QFileInfo>

#include <mutex>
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

} // namespace vt::db

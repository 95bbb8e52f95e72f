// A piece of work that computes figures from the books and the Form 29 database and stores them, all or
// nothing: one Form 29 transaction, the book totals files and the figures in memory put back after a
// failed read or another program's hold, and one box naming the file.

#include "form29/feed/StoredFigures.h"

#include "books/store/BasesLibros.h"
#include "form29/F29Base.h"
#include "form29/Iepd.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <utility>
#include <vector>

namespace vt::feed {

struct StoredFigures::State {
    vt::db::HeldFileWatch retenidos;
    vt::books::HeldFilesToldByCaller dichoAlFinal;
    // A books read that failed otherwise is told by the books layer, and answered as empty.
    quint64 erroresLibros = vt::books::dbErrorsShown();
    std::optional<vt::db::Transaction> escritura;
    bool lista = true;
    QString fallo;
    bool dicho = false; // a failure its reader told
    // Each book totals file written, as it was (no bytes: there was none).
    std::vector<std::pair<QString, std::optional<QByteArray>>> archivos;
    vt::session::FeedState memoria = vt::session::feed;
    double porcentaje544 = gPorcentajeCod544;
    int16_t posicion544 = vt::session::f29.posicionCmbPor544;
    // A recalculation run inside the work cleared its mark on writes the rollback undoes.
    QString recalculoPendiente = vt::session::f29.recalculoPendiente;
    QString alimentacionPendiente = vt::session::f29.alimentacionPendiente;
    bool alimenta = false;      // feeds the open month from its books
    bool alimentaTodos = false; // from every book
};

namespace {

StoredFigures::State* running = nullptr;
quint64 refused = 0;
QString cola;

QString f29File() { return QFileInfo(vt::f29::f29Database().path()).fileName(); }

void putBack(const QString& path, const std::optional<QByteArray>& bytes)
{
    if (!bytes) {
        QFile::remove(path);
        return;
    }
    QSaveFile f(path);
    if (vt::fs::writeAllowed() && f.open(QIODevice::WriteOnly))
        vt::fs::saveWhole(f, *bytes);
}

} // namespace

StoredFigures::StoredFigures()
{
    if (running)
        return;
    outermost_ = true;
    state_ = std::make_unique<State>();
    running = state_.get();
    vt::db::Database& db = vt::f29::f29Database();
    if (!db.isOpen())
        return;
    vt::db::Error err;
    state_->escritura.emplace(vt::f29::f29AliasManager(), err);
    // The write lock first: a read of the work is then never refused by another writer, and a file
    // held from the start is told before anything is computed.
    if (err.ok())
        db.execute(QStringLiteral("SELECT 1"), err);
    if (!err.ok() || !state_->escritura->active()) {
        state_->lista = false;
        workFailed(db.path(), err);
    }
}

StoredFigures::~StoredFigures()
{
    if (!finished_)
        finish();
}

bool StoredFigures::ready() const { return !running || running->lista; }

bool StoredFigures::sound() const
{
    return !running
           || (running->lista && running->fallo.isEmpty() && !running->dicho && !running->retenidos.met()
               && vt::books::dbErrorsShown() == running->erroresLibros);
}

bool StoredFigures::finish()
{
    if (finished_)
        return stored_;
    finished_ = true;
    stored_ = sound();
    if (!outermost_)
        return stored_;
    State& s = *state_;
    bool& ok = stored_;
    if (ok && s.escritura && s.escritura->active()) {
        vt::db::Error err;
        if (!s.escritura->commit(err)) {
            ok = false;
            workFailed(vt::f29::writeFailureText(vt::f29::f29Database().path(), err));
        }
    }
    running = nullptr;
    QString& atrasado = vt::session::f29.alimentacionPendiente;
    if (ok) {
        if (s.alimentaTodos && atrasado == vt::f29::openMonthKey())
            atrasado.clear();
        vt::session::shell().showFiguresBehind();
        return true;
    }
    ++refused;
    if (s.escritura && s.escritura->active()) {
        vt::db::Error ignorado;
        s.escritura->rollback(ignorado);
    }
    for (const auto& [ruta, bytes] : s.archivos)
        putBack(ruta, bytes);
    vt::session::feed = s.memoria;
    gPorcentajeCod544 = s.porcentaje544;
    vt::session::f29.posicionCmbPor544 = s.posicion544;
    vt::session::f29.recalculoPendiente = s.recalculoPendiente;
    // The books may hold what the month record does not: the next recalculation, fuel tax dialog,
    // upload or print feeds it first.
    atrasado = s.alimenta ? vt::f29::openMonthKey() : s.alimentacionPendiente;
    vt::session::shell().showFiguresBehind();
    // The month record shows what the file holds again.
    if (gRsF29.isOpen()) {
        gRsF29.cancelUpdate();
        gRsF29.requery();
    }
    const QString texto = s.retenidos.met() ? s.retenidos.text() : s.fallo;
    if (!texto.isEmpty()) {
        vt::msg::beep();
        vt::msg::MsgBox(texto + cola, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, QStringLiteral("Vantorel"));
    }
    return false;
}

void workFailed(const QString& path, const vt::db::Error& err) { workFailed(vt::db::readFailureText(path, err)); }

void workFailed(const QString& text)
{
    if (running && running->fallo.isEmpty())
        running->fallo = text.isEmpty() ? QStringLiteral("No se pudo leer ") + f29File() + QLatin1Char('.') : text;
}

void workRefused()
{
    if (running)
        running->dicho = true;
}

bool storingFigures() { return running != nullptr; }

void keepTotalsFile(const QString& path)
{
    if (!running)
        return;
    const QString ruta = vt::ini::resolvePath(path);
    for (const auto& a : running->archivos)
        if (a.first == ruta)
            return;
    QFile f(ruta);
    if (!f.exists())
        running->archivos.emplace_back(ruta, std::nullopt);
    else if (f.open(QIODevice::ReadOnly))
        running->archivos.emplace_back(ruta, f.readAll());
    else
        workFailed(QStringLiteral("No se pudo leer ") + QFileInfo(ruta).fileName() + QLatin1Char('.'));
}

quint64 refusedWorks() { return refused; }

RefusalTail::RefusalTail(const QString& texto) : anterior_(std::exchange(cola, texto)) {}
RefusalTail::~RefusalTail() { cola = anterior_; }
QString refusalTail() { return cola; }

void feedsOpenMonth(bool everyBook)
{
    if (!running)
        return;
    running->alimenta = true;
    running->alimentaTodos = running->alimentaTodos || everyBook;
}

bool openMonthBehindBooks()
{
    const QString& atrasado = vt::session::f29.alimentacionPendiente;
    if (atrasado.isEmpty() || atrasado != vt::f29::openMonthKey())
        return false;
    // A year without definitions has no books to feed the month from: nothing it lacks.
    const QString definiciones = gSesionLibros.sRutaDefinicion;
    return !definiciones.isEmpty() && QFileInfo(vt::fs::findFile(definiciones)).isFile();
}

} // namespace vt::feed

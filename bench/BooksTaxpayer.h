#pragma once
// The taxpayer the book benchmarks work on: March 2021 of RUT 12.345.678-5, laid out under a root
// folder with its Form 29 period open and its books open under their aliases; and the list
// measures they share.

#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "form29/F29Schema.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/folders/Folders.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QAbstractItemModel>
#include <QDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <sys/resource.h>

namespace bench {

struct BooksTaxpayer {
    bool definitions = true; // DefL open
    bool parameters = false; // BVParamNOL_2012 laid out and open
};

// Lays the taxpayer out under `root` and fills its books; false when a step failed.
inline bool layOutBooksTaxpayer(const QString& root, const std::function<bool(vt::db::Database&)>& fill,
                                const BooksTaxpayer& what = {})
{
    for (const char* sub : {"IVA", "NEW", "PAR", "RUTS/12345678"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    vt::folders::setProgramFolder(root + QStringLiteral("/IVA"));
    gCarpetaRut = QStringLiteral("12345678");
    gAnoTrabajo = 2021;
    gMesTrabajo = 3;
    const QString folder = root + QStringLiteral("/RUTS/12345678");
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gSesionLibros.nAno = 2021;
    gSesionLibros.nMes = 3;
    gSesionLibros.nlNumItemSuc = 1;
    gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol2021.mdb");
    gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
    auto& aliases = vt::books::booksAliasManager();
    vt::db::Error err;
    if (!vt::f29::copyTaxpayerTemplates(2021) || !vt::f29::openF29Period(err)
        || !vt::books::createBooksDatabase(gSesionLibros.sRutaLibros)
        || !vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion)
        || !aliases.openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, true))
        return false;
    if (what.definitions && !aliases.openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true))
        return false;
    if (what.parameters) {
        gSesionLibros.sRutaParam = root + QStringLiteral("/PAR/BVParamNOL_2012.mdb");
        if (!vt::books::createBooksParamDatabase(gSesionLibros.sRutaParam)
            || !aliases.openAlias(gSesionLibros.sRutaParam, QStringLiteral("BVParamNOL_2012"), err))
            return false;
    }
    return fill(vt::books::aliasDatabase(QStringLiteral("Nol")));
}

// The books connection, for the raw floor.
inline void* booksConnection() { return vt::books::aliasDatabase(QStringLiteral("Nol")).nativeHandle(); }

// A list read to its last row, every page fetched and touched, as a user scrolling through it.
inline void scrollThrough(QAbstractItemModel* model, int column)
{
    while (model->canFetchMore({}))
        model->fetchMore({});
    for (int r = 0; r < model->rowCount(); r += 32)
        benchmark::DoNotOptimize(model->data(model->index(r, column)));
}

// The process's peak memory so far, as a counter.
inline void reportPeakMemory(benchmark::State& state)
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["peak_rss_mb"] = double(uso.ru_maxrss) / 1024.0;
}

} // namespace bench

// The parsing engine alone: 100,000 (or the number given) generated fixed-width purchase records read through a
// template of a built template database into a fresh copy of the clean canonical database.
// Goal: under 2 s wall with a warm cache. The run's own record checks on the same table are
// timed apart.

#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "import_assistant/Aplicacion.h"
#include "import_assistant/ImportRun.h"
#include "import_assistant/Stores.h"
#include "import_assistant/TemplateImport.h"
#include "platform/fs/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

int Records = 100000; // set from the command line

struct Mundo {
    QTemporaryDir dir;
    QString raiz;
    QString fuente;
    std::unique_ptr<Aplicacion> app;
    Plantilla plantilla;
    bool ok = false;

    Mundo()
    {
        raiz = dir.path() + QStringLiteral("/BV");
        QDir().mkpath(raiz + QStringLiteral("/IVA"));
        if (!vt::ia::layOutImportStores(raiz).ok)
            return;
        app = std::make_unique<Aplicacion>(raiz + QStringLiteral("/IVA"));
        app->InitBDPermanente();
        // mes 1-2, año 3-6, origen 7, rut 8-17, tipo 18-19, fecha 20-29, número 30-35, neto 36-45, crédito 46-55,
        // electrónico 56 (every field the book requires, so that a record is refused only for its own fault).
        Plantilla p;
        p.cNombre = QStringLiteral("Compras banco");
        p.lIdDoc = 12;
        p.cTipoArch = QStringLiteral("FIJO");
        p.cCodigoChar = QStringLiteral("WIN");
        p.cSepDec = QStringLiteral(",");
        p.registros = {RegistroPlantilla{12,
                                         {{12002, {}, 1, 1, 2},
                                          {12003, {}, 2, 3, 4},
                                          {12004, {}, 3, 7, 1},
                                          {12005, {}, 4, 8, 10},
                                          {12007, {}, 5, 18, 2},
                                          {12009, {}, 6, 20, 10},
                                          {12010, {}, 7, 30, 6},
                                          {12013, {}, 8, 36, 10},
                                          {12026, {}, 9, 46, 10},
                                          {12047, {}, 10, 56, 1}}}};
        vt::db::Error err;
        if (!p.Save(*app, err))
            return;
        plantilla.lId = p.lId;
        if (!plantilla.Load(*app, err))
            return;
        fuente = raiz + QStringLiteral("/datos.txt");
        QFile f(fuente);
        if (!f.open(QIODevice::WriteOnly))
            return;
        for (int i = 1; i <= Records; ++i) {
            const QString linea = QStringLiteral("032021S")
                                  + QStringLiteral("%1-%2").arg(10000000 + i % 9000).arg(i % 10)
                                  + (i % 97 == 0 ? QStringLiteral("ZZ") : QStringLiteral("FA"))
                                  + QStringLiteral("%1/03/2021").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  + QString::number(i).leftJustified(6) + QString::number(i * 10).leftJustified(10)
                                  + QString::number(i % 1000 * 19).leftJustified(10) + QStringLiteral("S\r\n");
            f.write(linea.toLatin1());
        }
        ok = true;
    }
};

void BM_TemplateImport(benchmark::State& state)
{
    static Mundo mundo;
    if (!mundo.ok) {
        state.SkipWithError("cannot lay out the stores");
        return;
    }
    const QString canonica = mundo.raiz + QStringLiteral("/RUTS/12345678/IMPORT/Compras/datos_txt.mdb");
    QDir().mkpath(QFileInfo(canonica).path());
    double revision = 0;
    int32_t buenos = 0;
    // Beside each import, the statements of the first (untimed) one replayed on the store it started
    // from: every import starts from the same store and file, and runs the same statements. They are
    // caught in that first run only, since catching one (its text with its values) costs more than
    // running it.
    bench::Measure measure("template_import", Records);
    std::vector<std::string> statements;
    for (bool warmUp = true; auto _ : state) {
        state.PauseTiming();
        const auto fresh = [&] {
            mundo.app->TermBDDinamica(QStringLiteral("ICN"));
            vt::fs::copyFile(mundo.app->parFolder() + QStringLiteral("/CanClean_97.mdb"), canonica, true);
            mundo.app->InitBDDinamica(canonica, QStringLiteral("ICN"));
            return mundo.app->db(QStringLiteral("ICN")).nativeHandle();
        };
        // The floor keeps its writes, as the import does, on a store of its own.
        const double floor = statements.empty() ? 0 : bench::runCommitted(fresh(), statements);
        void* icn = fresh();
        WzCallBack callBack;
        ImpArchivoPlantilla imp;
        imp.setPlantilla(mundo.plantilla);
        imp.setAplicacion(*mundo.app);
        imp.setCallBack(callBack);
        imp.setArchivo(mundo.fuente);
        state.ResumeTiming();
        std::optional<bench::StatementLog> log;
        if (warmUp)
            log.emplace(icn, true);
        const double start = bench::threadCpuMs();
        if (!imp.Importar())
            state.SkipWithError(imp.ultimoError().toUtf8().constData());
        const double ms = bench::threadCpuMs() - start;
        state.PauseTiming();
        if (log)
            statements = log->reads();
        log.reset();
        if (!warmUp)
            measure.add(ms, floor);
        warmUp = false;
        buenos = callBack.lRegBuenos;
        QElapsedTimer t;
        t.start();
        vt::ia::RevisaYMarca(mundo.app->db(QStringLiteral("ICN")), imp.tablas().value(0), 12, 3, 2021);
        revision = static_cast<double>(t.elapsed());
        state.ResumeTiming();
    }
    state.counters["good"] = buenos;
    state.counters["run_checks_ms"] = revision;
}

BENCHMARK(BM_TemplateImport)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        Records = bench::monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

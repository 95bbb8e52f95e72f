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
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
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

    // Records of the month and year given ("MMYYYY"); the process is March 2021.
    explicit Mundo(const QString& mesAno = QStringLiteral("032021"))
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
            const QString linea = mesAno + QStringLiteral("S")
                                  + QStringLiteral("%1-%2").arg(10000000 + i % 9000).arg(i % 10)
                                  + (i % 97 == 0 ? QStringLiteral("ZZ") : QStringLiteral("FA"))
                                  + QStringLiteral("%1/03/2021").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  + QString::number(i).leftJustified(6) + QString::number(i * 10).leftJustified(10)
                                  + QString::number(i % 1000 * 19).leftJustified(10) + QStringLiteral("S\r\n");
            f.write(linea.toLatin1());
        }
        ok = true;
    }

    // The store at `desde` copied over `destino` and opened as the canonical database; its handle.
    void* abre(const QString& desde, const QString& destino)
    {
        app->TermBDDinamica(QStringLiteral("ICN"));
        vt::fs::copyFile(desde, destino, true);
        app->InitBDDinamica(destino, QStringLiteral("ICN"));
        return app->db(QStringLiteral("ICN")).nativeHandle();
    }
    QString limpia() const { return app->parFolder() + QStringLiteral("/CanClean_97.mdb"); }
    // An import of the file through the template.
    void prepara(ImpArchivoPlantilla& imp, WzCallBack& callBack)
    {
        imp.setPlantilla(plantilla);
        imp.setAplicacion(*app);
        imp.setCallBack(callBack);
        imp.setArchivo(fuente);
    }
};

// The records of the process month, shared by the import and its checks.
Mundo& marzo()
{
    static Mundo mundo;
    return mundo;
}

void BM_TemplateImport(benchmark::State& state)
{
    Mundo& mundo = marzo();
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
        const auto fresh = [&] { return mundo.abre(mundo.limpia(), canonica); };
        // The floor keeps its writes, as the import does, on a store of its own.
        const double floor = statements.empty() ? 0 : bench::runCommitted(fresh(), statements);
        void* icn = fresh();
        WzCallBack callBack;
        ImpArchivoPlantilla imp;
        mundo.prepara(imp, callBack);
        state.ResumeTiming();
        std::optional<bench::StatementLog> log;
        if (warmUp)
            log.emplace(icn, true);
        double ms = 0;
        {
            const bench::Counted counted("measure");
            const double start = bench::threadCpuMs();
            if (!imp.Importar())
                state.SkipWithError(imp.ultimoError().toUtf8().constData());
            ms = bench::threadCpuMs() - start;
        }
        state.PauseTiming();
        bench::keepRun(log, statements, measure, ms, floor, warmUp);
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

// The checks' memory, measured in a child process started with this variable: the stores of the
// benchmark's folder, the imported table copied, then one run of the checks alone. Prints the
// process's peak while they run and how far it rose above what was resident before them.
const char* const kChecksMemory = "VT_BENCH_CHECKS_MEMORY";

int checksMemory(const QStringList& partes)
{
    if (partes.size() != 4)
        return 2;
    const QString& nombre = partes[0];
    const QString& raiz = partes[1];
    const QString& importada = partes[2];
    const QString& tabla = partes[3];
    Aplicacion app(raiz + QStringLiteral("/IVA"));
    app.InitBDPermanente();
    const QString copia = importada + QStringLiteral(".memoria.mdb");
    vt::fs::copyFile(importada, copia, true);
    app.InitBDDinamica(copia, QStringLiteral("ICN"));
    bench::resetPeakMemory();
    const double antes = bench::residentMb();
    vt::ia::RevisaYMarca(app.db(QStringLiteral("ICN")), tabla, 12, 3, 2021);
    const double pico = bench::peakMemoryMb();
    app.TermBDDinamica(QStringLiteral("ICN"));
    QFile::remove(copia);
    std::printf("memory %s size %d peak_mb %.1f checks_mb %.1f\n", nombre.toUtf8().constData(), Records, pico,
                pico - antes);
    return 0;
}

std::string checksMemoryInChild(const char* nombre, const QString& raiz, const QString& importada, const QString& tabla)
{
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChecksMemory),
               QStringList{QLatin1String(nombre), raiz, importada, tabla}.join(QLatin1Char('\n')));
    hijo.setProcessEnvironment(env);
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.start(QCoreApplication::applicationFilePath(), {QString::number(Records)});
    if (!hijo.waitForFinished(600000) || hijo.exitCode() != 0)
        return "memory " + std::string(nombre) + " not measured\n";
    return hijo.readAllStandardOutput().toStdString();
}

// The run's own checks of the imported records against the process period, on a fresh copy of the
// imported store each time, beside their statements replayed raw on the same fresh copy.
void checks(benchmark::State& state, Mundo& mundo, const char* nombre)
{
    if (!mundo.ok) {
        state.SkipWithError("cannot lay out the stores");
        return;
    }
    const QString carpeta = mundo.raiz + QStringLiteral("/RUTS/12345678/IMPORT/Compras");
    QDir().mkpath(carpeta);
    const QString importada = carpeta + QStringLiteral("/importada.mdb");
    const QString canonica = carpeta + QStringLiteral("/datos_txt.mdb");
    QString tabla;
    {
        mundo.abre(mundo.limpia(), importada);
        WzCallBack callBack;
        ImpArchivoPlantilla imp;
        mundo.prepara(imp, callBack);
        if (!imp.Importar()) {
            state.SkipWithError(imp.ultimoError().toUtf8().constData());
            return;
        }
        tabla = imp.tablas().value(0);
        mundo.app->TermBDDinamica(QStringLiteral("ICN"));
    }
    const auto fresh = [&] { return mundo.abre(importada, canonica); };
    // The memory of one run of the checks, in a process of its own: in this one the heap the import
    // left behind would serve them without the process growing.
    const std::string memoria = checksMemoryInChild(nombre, mundo.raiz, importada, tabla);
    bench::Measure measure(nombre, Records);
    std::vector<std::string> statements;
    int marcados = 0;
    for (bool warmUp = true; auto _ : state) {
        state.PauseTiming();
        const double floor = statements.empty() ? 0 : bench::runCommitted(fresh(), statements);
        void* icn = fresh();
        state.ResumeTiming();
        std::optional<bench::StatementLog> log;
        if (warmUp)
            log.emplace(icn, true);
        const double start = bench::threadCpuMs();
        const auto r = vt::ia::RevisaYMarca(mundo.app->db(QStringLiteral("ICN")), tabla, 12, 3, 2021);
        const double ms = bench::threadCpuMs() - start;
        state.PauseTiming();
        if (!r.fallas.isEmpty())
            state.SkipWithError(r.fallas.join(QLatin1Char('\n')).toUtf8().constData());
        bench::keepRun(log, statements, measure, ms, floor, warmUp);
        marcados = r.marcados();
        state.ResumeTiming();
    }
    mundo.app->TermBDDinamica(QStringLiteral("ICN"));
    state.counters["marked"] = marcados;
    std::printf("%s", memoria.c_str());
}

void BM_ImportChecks(benchmark::State& state) { checks(state, marzo(), "import_checks"); }

void BM_ImportChecksOtherMonth(benchmark::State& state)
{
    static Mundo mundo(QStringLiteral("022021"));
    checks(state, mundo, "import_checks_other_month");
}

BENCHMARK(BM_ImportChecks)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ImportChecksOtherMonth)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        Records = bench::monthSize(argc, argv);
    if (qEnvironmentVariableIsSet(kChecksMemory))
        return checksMemory(qEnvironmentVariable(kChecksMemory).split(QLatin1Char('\n')));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

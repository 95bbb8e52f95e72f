// A new process to its idle main window: the program started as a child over a laid-out
// installation (as the program starts: the desktop services, every module, the splash closed at
// once, the one user logged in, December 2021 accepted in the taxpayer window, the period opened,
// the window shown and the event loop idle, then out), its CPU time read from the child's own
// accounting; beside it, the floor, an empty Qt main window with its window area started the same
// way. The child also writes the statements and commits its start ran.

#include "admin/AdminDb.h"
#include "apps/modules/Modules.h"
#include "bench/RawFloor.h"
#include "bench/ShellBench.h"
#include "platform/locale/Locale.h"
#include "platform/print/ui/QtPrinters.h"

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <clocale>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string gSelf; // this program, started again as the child

// The child: `program` or `empty`, over the installation of `dir`.
int child(const QString& mode, const QString& dir, int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    if (mode == QLatin1String("empty")) {
        QMainWindow empty;
        empty.setCentralWidget(new QMdiArea(&empty));
        empty.show();
        QTimer::singleShot(0, &app, &QApplication::quit);
        return QApplication::exec();
    }
    vt::folders::setSystemFolder(dir + QStringLiteral("/system"));
    vt::folders::setWindowsFolder(dir + QStringLiteral("/windows"));
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel"));
    vt::locale::useSpanishQt();
    vt::admin::useInstallationProgramFolder();
    vt::msg::ScopedScriptedMessages messages;
    bench::Installation::playStartWindows(*messages);
    vt::proc::ScopedScriptedProcesses processes;
    vt::print::install(std::make_unique<vt::print::QtPrinters>());
    vt::app::registerModules();
    MdiMain main;
    main.splashSeconds = 0;
    if (!main.start())
        return 1;
    main.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    const int rc = QApplication::exec();
    const auto s = vt::db::statistics();
    QFile counts(dir + QStringLiteral("/counts"));
    if (counts.open(QIODevice::WriteOnly))
        counts.write(QByteArray::number(s.statements) + ' ' + QByteArray::number(s.commits));
    return rc;
}

// Starts a program and waits for it: its CPU time in milliseconds, negative when it failed.
double runProgram(std::vector<char*> args)
{
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args.front(), nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

// This program started again as the child.
double runChild(const char* mode, const QString& dir)
{
    const std::string d = dir.toStdString();
    return runProgram(
        {gSelf.data(), const_cast<char*>("--child"), const_cast<char*>(mode), const_cast<char*>(d.c_str())});
}

// The empty window in a program of Qt Widgets alone, beside this one.
double runPlainQt()
{
    std::string plain = gSelf.substr(0, gSelf.rfind('/') + 1) + "bench_empty_window";
    return runProgram({plain.data()});
}

void BM_Startup(benchmark::State& state)
{
    bench::Installation install;
    const QString dir = install.dir.path();
    // To profile a start: the installation is kept and named.
    if (qEnvironmentVariableIsSet("VT_KEEP_INSTALLATION")) {
        install.dir.setAutoRemove(false);
        std::printf("installation %s\n", qPrintable(dir));
    }
    // The first starts of a freshly laid-out month widen its files once; every later start finds
    // them done. The daily start is the one measured.
    for (int i = 0; i < 2; ++i)
        if (runChild("program", dir) < 0) {
            state.SkipWithError("the start-up ended");
            return;
        }
    // Two floors: the empty window inside this executable (every library of the program loaded), and
    // the same window in a program of Qt Widgets alone.
    bench::Measure measure("startup", 0);
    bench::Measure plain("startup_vs_plain_qt", 0);
    for (auto _ : state) {
        const double ms = runChild("program", dir);
        const double floor = runChild("empty", dir);
        const double qt = runPlainQt();
        if (ms < 0 || floor < 0 || qt < 0) {
            state.SkipWithError("the start-up ended");
            break;
        }
        measure.add(ms, floor);
        plain.add(ms, qt);
    }
    QFile counts(dir + QStringLiteral("/counts"));
    if (counts.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> n = counts.readAll().split(' ');
        if (n.size() == 2) {
            state.counters["statements"] = n[0].toDouble();
            state.counters["commits"] = n[1].toDouble();
        }
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(10);

// What ten copies killed leave in PAR/: their presence files, unlocked, each with a heartbeat.
void leaveKilledCopies(const QString& par)
{
    for (int i = 0; i < 10; ++i) {
        QFile left(par + QStringLiteral("/estacion%1.%2.ab.presencia").arg(i).arg(40000 + i));
        if (left.open(QIODevice::WriteOnly))
            left.write(QByteArray("estacion 4000 12 1700000000000").leftJustified(127, ' ') + '\n');
    }
}

// A start after ten copies were killed, against the ordinary start: on a local disk their files
// go at once, without a watch.
void BM_StartupAfterKill(benchmark::State& state)
{
    bench::Installation install;
    const QString dir = install.dir.path();
    for (int i = 0; i < 2; ++i)
        if (runChild("program", dir) < 0) {
            state.SkipWithError("the start-up ended");
            return;
        }
    bench::Measure measure("startup_after_kill", 0);
    for (auto _ : state) {
        const double ordinary = runChild("program", dir);
        leaveKilledCopies(install.root + QStringLiteral("/PAR"));
        const double ms = runChild("program", dir);
        if (ms < 0 || ordinary < 0) {
            state.SkipWithError("the start-up ended");
            break;
        }
        measure.add(ms, ordinary);
    }
}
BENCHMARK(BM_StartupAfterKill)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && std::string_view(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 1, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    gSelf = QCoreApplication::applicationFilePath().toStdString();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

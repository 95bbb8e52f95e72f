// The transfer of the previous year's persons: an earlier year of 10,000 persons (or the number
// given), every other one typed this year already, beside its floor: the same rows written by a plain
// INSERT ... SELECT from the earlier file attached to the same connection.

#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "common/Rut.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "session/Period.h"
#include "session/Session.h"
#include "session/UserSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <clocale>

namespace {

// The layout, this year's rows and the final counts all rest on this one value, so it must be set
// before layOut first runs.
int Persons = 10000; // set from the command line

// Set by doLayOut and read by floorRun, which attaches the file under this path.
QString anterior; // the earlier year's books

// Each i gives a different number, so no person is repeated. Person 1 is "05000001" followed by
// what DigitoVerificador returns for "5000001".
QString rut(int i)
{
    const QString numero = QString::number(5000000 + i);
    return QLatin1Char('0') + numero + DigitoVerificador(numero);
}

// Points the session at March 2021 in a temporary folder, creates the books of 2021 and 2020 side
// by side, opens the first under the alias Nol and fills the second. The folder is static because
// the files are used long after this returns.
bool doLayOut()
{
    static QTemporaryDir dir;
    vt::folders::setProgramFolder(dir.path() + QStringLiteral("/PROG"));
    const QString carpeta = dir.path() + QStringLiteral("/RUTS/12345678/");
    QDir().mkpath(carpeta);
    QDir().mkpath(dir.path() + QStringLiteral("/PROG"));
    gCarpetaRut = QStringLiteral("12345678");
    gAnoTrabajo = 2021;
    gMesTrabajo = 3;
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gSesionLibros.nAno = 2021;
    gSesionLibros.nMes = 3;
    gSesionLibros.sRutaLibros = carpeta + QStringLiteral("Nol2021.mdb");
    anterior = carpeta + QStringLiteral("Nol2020.mdb");
    vt::db::Error err;
    if (!vt::books::createBooksDatabase(gSesionLibros.sRutaLibros) || !vt::books::createBooksDatabase(anterior)
        || !vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, true))
        return false;
    // Person i is row i + 1 of the earlier year.
    vt::db::Database db;
    if (!db.open(anterior, err))
        return false;
    vt::db::Transaction tx(db, err);
    // The earlier year's persons are marked bProveedor and this year's bCliente, so the even
    // persons differ between the two files.
    for (int i = 0; i < Persons; ++i)
        if (!db.execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, sDireccion, bProveedor) VALUES (?, ?, "
                                       "'Calle 1', -1)"),
                        {rut(i), QStringLiteral("Persona %1").arg(i)}, err))
            return false;
    return tx.commit(err);
}

bool layOut()
{
    // The static runs doLayOut once; later calls get the same answer, a failure included.
    static const bool ok = doLayOut();
    return ok;
}

// This year's register before each run: the even persons, typed this year.
bool thisYear()
{
    vt::db::Database& nol = vt::books::booksDatabase();
    vt::db::Error err;
    // The register is emptied first because the previous run left every person in it.
    if (!nol.execute(QStringLiteral("DELETE FROM mPersonas"), err))
        return false;
    vt::db::Transaction tx(nol, err);
    // Steps of two leave the odd persons to be carried: with 10,000 persons, 5,000 are typed here
    // and 5,000 are missing.
    for (int i = 0; i < Persons; i += 2)
        if (!nol.execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bCliente) VALUES (?, ?, -1)"),
                         {rut(i), QStringLiteral("Persona %1").arg(i)}, err))
            return false;
    return tx.commit(err);
}

// The floor: the odd persons (the rows the transfer carries) through the C API alone.
double floorRun(sqlite3* db)
{
    const std::string adjunta = "ATTACH DATABASE '" + anterior.toStdString() + "' AS anterior";
    // One list serves both the INSERT and the SELECT, which keeps the columns in the same order on
    // both sides.
    const char* columnas = "sRut, sNombre, sDireccion, sComuna, sRegion, sCiudad, sGiro, sFono, bProveedor, bCliente, "
                           "bRemunerac, bRetenciones, bAcogido";
    // Person i is row i + 1, so the even rowids are the odd persons: person 1 is row 2. Both files
    // have an mPersonas, hence the main and anterior prefixes.
    const std::string inserta = std::string("INSERT INTO main.mPersonas (") + columnas + ") SELECT " + columnas
                                + " FROM anterior.mPersonas WHERE rowid % 2 = 0";
    const bench::Counted counted("floor");
    const double start = bench::threadCpuMs();
    sqlite3_exec(db, adjunta.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, inserta.c_str(), nullptr, nullptr, nullptr);
    // Detached so that the next run can attach under the same name; SQLite refuses a name already
    // in use. The results of these calls are not read here: the caller counts the rows instead.
    sqlite3_exec(db, "DETACH DATABASE anterior", nullptr, nullptr, nullptr);
    return bench::threadCpuMs() - start;
}

void BM_PersonsTransfer(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    auto* nol = static_cast<sqlite3*>(vt::books::booksDatabase().nativeHandle());
    // Counts the whole register, typed and carried persons together, so the expected answer is
    // Persons and not half of it.
    const auto carried = [] {
        vt::db::Error err;
        return vt::books::booksDatabase().scalar(QStringLiteral("SELECT Count(*) FROM mPersonas"), err).toInt();
    };
    bench::Measure measure("persons_transfer", Persons);
    // The first pass is a warm-up kept out of measure, so four iterations give three measured
    // pairs.
    for (bool warmUp = true; auto _ : state) {
        state.PauseTiming();
        if (!thisYear()) {
            state.SkipWithError("cannot type this year's persons");
            break;
        }
        state.ResumeTiming();
        double ms = 0;
        {
            const bench::Counted counted("measure");
            const double start = bench::threadCpuMs();
            TraspasaPersonasAnioAnterior(2021);
            ms = bench::threadCpuMs() - start;
        }
        state.PauseTiming();
        // Counted before thisYear is called again, since that empties the register and would wipe
        // out the evidence of the transfer.
        const bool whole = carried() == Persons;
        // Puts the register back to the even persons, so the floor starts from the same state as
        // the transfer did.
        const bool typed = thisYear();
        const double floor = floorRun(nol);
        // The second count checks the floor: a failed ATTACH or INSERT would leave too few rows
        // and an unfairly short time.
        if (!whole || !typed || carried() != Persons) {
            state.SkipWithError("the transfer or its floor did not carry every person");
            break;
        }
        state.ResumeTiming();
        if (!warmUp)
            measure.add(ms, floor);
        warmUp = false;
    }
}

BENCHMARK(BM_PersonsTransfer)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    benchmark::Initialize(&argc, argv);
    // The count is settled before the benchmarks run, because the earlier year is laid out once
    // and is not refilled for a new size.
    Persons = argc > 1 ? bench::monthSize(argc, argv) : 10000;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vt::session::reset();
    return 0;
}

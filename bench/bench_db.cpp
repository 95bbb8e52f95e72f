// The data layer against raw SQLite: 100,000 rows (or the number given) added through an editable recordset in one
// transaction, and a grouped sum read through a recordset, each beside the same work done with
// prepared sqlite3 statements.

#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Both sides of each comparison loop up to this value, so main sets it before any benchmark runs.
int Rows = 100000; // set from the command line
const char* const CreateSql =
    "CREATE TABLE Docs (nlNumItem COUNTER, nMesWrk INTEGER, sRut TEXT(9), ndTotNeto DOUBLE, bNula YESNO)";
// Both sum benchmarks run this text; the raw one reads total by position, as column 1, so the
// column order matters.
const char* const SumSql = "SELECT nMesWrk, sum(ndTotNeto) AS total, count(*) AS n FROM Docs GROUP BY nMesWrk";

// The values repeat every 5,000 rows: i = 0 and i = 5000 both give "010000000", eight digits
// padded with a zero to the nine characters of sRut.
QString rutOf(int i) { return QString::number(10000000 + i % 5000).rightJustified(9, u'0'); }

// Removing the old file first lets one name serve every iteration, so that each run starts from an
// empty Docs table. The raw runs get their table through the data layer too, and so write into the
// same schema.
QString freshFile(QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile::remove(path);
    vt::db::Error err;
    vt::db::Database::createFile(path, err);
    vt::db::Database db;
    db.open(path, err);
    db.execute(QString::fromLatin1(CreateSql), err);
    return path;
}

void insertThroughRecordset(const QString& path)
{
    vt::db::Database db;
    vt::db::Error err;
    db.open(path, err);
    vt::db::Transaction tx(db, err);
    vt::db::Recordset rs = db.openEditable(QStringLiteral("SELECT * FROM Docs"), err);
    for (int i = 0; i < Rows; ++i) {
        rs.addNew();
        // Months cycle from 1 to 12: row 0 is month 1, row 11 month 12, and row 12 month 1 again.
        rs.setValue(QStringLiteral("nMesWrk"), i % 12 + 1);
        rs.setValue(QStringLiteral("sRut"), rutOf(i));
        rs.setValue(QStringLiteral("ndTotNeto"), 1000.0 + i);
        rs.setValue(QStringLiteral("bNula"), false);
        // A refused row ends the process, since a run that wrote fewer rows would give a time for
        // less work.
        if (!rs.update())
            std::abort();
    }
    rs.close();
    if (!tx.commit(err))
        std::abort();
}

// The file must exist already, as freshFile leaves it: the open flags do not include
// SQLITE_OPEN_CREATE.
void insertRaw(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Without an explicit transaction SQLite would commit each INSERT by itself, and the floor
    // would mostly measure commits.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Docs (nMesWrk, sRut, ndTotNeto, bNula) VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < Rows; ++i) {
        const QByteArray rut = rutOf(i).toUtf8();
        sqlite3_bind_int(st, 1, i % 12 + 1);
        // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so the binding does not
        // depend on rut, which lives for one pass of the loop.
        sqlite3_bind_text(st, 2, rut.constData(), int(rut.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 1000.0 + i);
        sqlite3_bind_int(st, 4, 0);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::abort();
        // A stepped statement must be reset before its parameters can be bound again.
        sqlite3_reset(st);
    }
    // Finalized before the close, because sqlite3_close refuses with SQLITE_BUSY while a statement
    // is left.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Beside each run, the same rows through a prepared statement into a fresh file of their own.
void BM_InsertRecordset(benchmark::State& state)
{
    QTemporaryDir dir;
    bench::Measure measure("recordset_insert", Rows);
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshFile(dir, "rs.mdb");
        state.ResumeTiming();
        const double start = bench::threadCpuMs();
        insertThroughRecordset(path);
        const double ms = bench::threadCpuMs() - start;
        // The floor runs with the timer paused, so the benchmark's own time is the recordset's
        // alone; measure receives both figures in thread CPU time.
        state.PauseTiming();
        const QString floorPath = freshFile(dir, "floor.mdb");
        const double floorStart = bench::threadCpuMs();
        insertRaw(floorPath);
        measure.add(ms, bench::threadCpuMs() - floorStart);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_InsertRawSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshFile(dir, "raw.mdb");
        state.ResumeTiming();
        insertRaw(path);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// QTemporaryDir deletes its folder when destroyed, so dir has to live as long as path is used.
struct SumFixture {
    QTemporaryDir dir;
    QString path;
    SumFixture()
    {
        path = freshFile(dir, "sum.mdb");
        insertRaw(path);
    }
};

SumFixture& sumFixture()
{
    // Built on the first call, which comes from a running benchmark and so after main has set
    // Rows; a namespace-scope object would be filled before main, with the default count.
    static SumFixture f;
    return f;
}

void BM_GroupSumRecordset(benchmark::State& state)
{
    vt::db::Database db;
    vt::db::Error err;
    db.open(sumFixture().path, err);
    bench::Measure measure("group_sum", Rows);
    double raw = 0;
    for (auto _ : state)
        bench::runWithFloor(
            state, db.nativeHandle(), raw,
            [&] {
                double total = 0;
                // The recordset is opened anew in each pass, whereas the raw benchmark prepares
                // its statement once, before its loop.
                vt::db::Recordset rs = db.openRecordset(QString::fromLatin1(SumSql), err);
                // At most twelve rows come back, one per month. With 100,000 documents their
                // totals add up to 5,099,950,000: 100,000 times 1000, plus the sum of 0 to 99,999.
                while (!rs.eof()) {
                    total += rs.value(QStringLiteral("total")).toDouble();
                    rs.moveNext();
                }
                benchmark::DoNotOptimize(total);
            },
            &measure);
}

void BM_GroupSumRawSqlite(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(sumFixture().path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, SumSql, -1, &st, nullptr);
    for (auto _ : state) {
        double total = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            total += sqlite3_column_double(st, 1);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_InsertRecordset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertRawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupSumRecordset)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GroupSumRawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so an argument still left here is meant for
    // monthSize.
    if (argc > 1)
        Rows = bench::monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

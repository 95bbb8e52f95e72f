// One full RecalculaF29(0, -1, 0) of a populated month: the month record, its sales work table,
// PPM and purchase rows and store codes, over a books database with a month of documents.
// Goal: at most 1.5 times its statements replayed through the C API.

#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Session.h"
#include "session/UserSession.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Sets only the number of sales in the books; the rows of the month record written by fillMonth do
// not depend on it.
int Documents = 20000; // set from the command line
// Does not own the object: doLayOut hands ownership to vt::msg::install and keeps this pointer to
// read the box texts when a recalculation fails.
vt::msg::ScriptedMessages* gMessages = nullptr;

// Writes every sale into month 9, the month doLayOut selects, all in one transaction. A failed
// insert returns before the commit.
bool fillBooks(vt::db::Database& db)
{
    vt::db::Error err;
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    for (int i = 0; i < Documents; ++i) {
        // Net amounts run from 1000 to 1096 and then repeat. Every fifth document is of type 1
        // with 5% of the net in ndIVARetPar: document 0 has net 1000, IVA 190 and 50 there;
        // document 1 is type 0 with net 1001, IVA 190.19 and 0.
        const double neto = 1000 + i % 97;
        if (!db.execute(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, "
                                       "bNula, DELGIRO, bINMUEBLE, nEstadoFact, ndTotNeto, ndTotExento, ndIVA, "
                                       "ndIVARetenido, ndIVARetPar, ndIVARetTotal) VALUES (1, 9, ?, 0, 0, 0, 0, 2, ?, "
                                       "0, ?, 0, ?, 0)"),
                        {i % 5 == 0 ? 1 : 0, neto, neto * 0.19, i % 5 == 0 ? neto * 0.05 : 0.0}, err))
            return false;
    }
    return tx.commit(err);
}

// Gives the September tables, those ending in _09, the figures the recalculation starts from. It
// needs the Form 29 period open, and stops at the first statement that fails.
bool fillMonth()
{
    auto& db = vt::f29::f29Database();
    vt::db::Error err;
    const auto run = [&](const QString& sql, const QVariantList& p = {}) { return db.execute(sql, p, err); };
    // The column must be added before the UPDATE below, which sets b750 along with the other
    // fields.
    if (!run(QStringLiteral("ALTER TABLE F29_09 ADD COLUMN b750 SHORT")))
        return false;
    QStringList sets;
    for (const char* s : {"ndc502 = 1900000", "ndc503 = 100", "ndc585 = 0", "ndc520 = 950000", "ndc519 = 60",
                          "ndc504Tr = 1000000", "ndc540Tr = 0", "ndc508Tr = 0", "ndc557Tr = 0", "ndc161Tr = 0",
                          "ndc128Tr = 0", "ndc568Tr = 0", "ndc705Tr = 0", "ndc62 = 25000", "ndc721 = 0",
                          "ndc724_ANT = 0", "b750 = 0", "ndc563 = 10000000", "ndc115 = 0.25"})
        sets << QString::fromLatin1(s);
    // With no WHERE, this changes the rows already in F29_09 and adds none, so the month's record
    // has to exist beforehand.
    if (!run(QStringLiteral("UPDATE F29_09 SET ") + sets.join(QStringLiteral(", "))))
        return false;
    // The six concept rows go in first, because the UPDATE that follows fills only rows that are
    // present and gives them all the same amounts.
    for (const char* concepto : {"VTAFAC", "VTABOL", "VTADEB", "VTACRE", "VTARET", "VTAEXP"})
        if (!run(QStringLiteral("INSERT INTO VTADATA_09 (CONCEPTO) VALUES (?)"), {QString::fromLatin1(concepto)}))
            return false;
    if (!run(QStringLiteral("UPDATE VTADATA_09 SET MONTOTAFE = 100000, MONTOTNOA = 0, MONTOTTAR = 0, MONTOTMIN = 0, "
                            "MONPARAFE = 0, MONPARNOA = 0, MONPARTAR = 0, MONPARMIN = 0, DOCPARAFE = 0, DOCPARNOA = 0, "
                            "DOCPARTAR = 0, DOCPARMIN = 0, INRPARAFE = 0, INRPARNOA = 0, INRPARTAR = 0, "
                            "INRPARMIN = 0, DOCTOTAFE = 0, DOCTOTNOA = 0, DOCTOTTAR = 0, DOCTOTMIN = 0, "
                            "MONTOTNOA = 0")))
        return false;
    // Emptied before the insert so that PPM_09 holds exactly one row.
    if (!run(QStringLiteral("DELETE FROM PPM_09"))
        || !run(QStringLiteral("INSERT INTO PPM_09 (TotVta, INGUSR, TasaPPM) VALUES (0, 0, 0.25)")))
        return false;
    for (const char* code : {"757", "759", "762", "764", "766", "780", "791"}) {
        double numErr = 0;
        GrabarCodigoF29(QString::fromLatin1(code), 100, numErr);
    }
    // Comes last, so that gRsF29 is read again after the month's tables were written through SQL.
    gRsF29.requery();
    return true;
}

// Prepares folders, messages, session globals and both databases, in that order. The temporary
// folder is static because the files stay open while the benchmark runs.
bool doLayOut()
{
    static QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/BV");
    for (const char* sub : {"IVA", "NEW", "RUTS/12345678"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    vt::folders::setProgramFolder(root + QStringLiteral("/IVA"));
    auto mensajes = std::make_unique<vt::msg::ScriptedMessages>();
    // The pointer is taken before the move, which leaves mensajes empty.
    gMessages = mensajes.get();
    vt::msg::install(std::move(mensajes));
    gCarpetaRut = QStringLiteral("12345678");
    gAnoTrabajo = 2021;
    // Must agree with the 9 in fillBooks, with the _09 tables of fillMonth and with the index into
    // gUtmMes below.
    gMesTrabajo = 9;
    // The same rate as the 0.19 used for ndIVA in fillBooks.
    gTasaIva = 19;
    gRegimen14Bis = 0;
    gUtmMes[9] = 52631;
    gUtmMesSiguiente = 52842;
    const QString folder = root + QStringLiteral("/RUTS/12345678");
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gSesionLibros.nAno = 2021;
    gSesionLibros.nMes = 9;
    gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol2021.mdb");
    vt::db::Error err;
    // The order of this chain matters, and the first failure ends it: the period is opened before
    // fillMonth writes to it, and the books file is created before the alias Nol is opened, which
    // fillBooks then uses.
    return vt::f29::copyTaxpayerTemplates(2021) && vt::f29::openF29Period(err)
           && vt::books::createBooksDatabase(gSesionLibros.sRutaLibros)
           && vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, true)
           && fillBooks(vt::books::aliasDatabase(QStringLiteral("Nol"))) && fillMonth();
}

void BM_RecalculaF29(benchmark::State& state)
{
    if (!doLayOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    // The floor: every statement the recalculation ran on the books and the Form 29 files (its sums
    // over the month's sales, its reads and writes of the month record), caught in a first run and
    // replayed through the C API on the same connections, each text prepared once, committed as the
    // recalculation commits.
    bench::Measure measure("recalculation", Documents);
    // The position in this list ties things together: logs[i] and statements[i] belong to
    // conexiones[i], the books at 0 and the Form 29 file at 1.
    const std::vector<void*> conexiones{vt::books::aliasDatabase(QStringLiteral("Nol")).nativeHandle(),
                                        vt::f29::f29Database().nativeHandle()};
    // Declared outside the loop because it is filled in the first pass and replayed in every pass.
    std::vector<std::vector<std::string>> statements(conexiones.size());
    double raw = 0;
    for (bool warmUp = true; auto _ : state) {
        std::vector<std::unique_ptr<bench::StatementLog>> logs;
        // Only the first pass is logged; in later ones logs stays empty, so the measured
        // recalculations do not carry the cost of the logging.
        if (warmUp)
            for (void* c : conexiones)
                logs.push_back(std::make_unique<bench::StatementLog>(c, true));
        const double start = bench::threadCpuMs();
        const bool ok = RecalculaF29(0, -1, 0);
        // Taken before the checks and the replay, so neither counts in the recalculation's time.
        const double ms = bench::threadCpuMs() - start;
        state.PauseTiming();
        if (!ok) {
            // The texts of the message boxes are added to the error, since the return value alone
            // does not tell why the month was refused.
            const std::string texto = gMessages->boxTexts().join(QLatin1Char('|')).toStdString();
            state.SkipWithError(("the month did not recalculate as consistent: " + texto).c_str());
            break;
        }
        // Runs no times once the warm-up is over, which leaves the statements of the first pass in
        // place.
        for (size_t i = 0; i < logs.size(); ++i)
            statements[i] = logs[i]->reads();
        // The logs are destroyed before the replay starts on the same connections.
        logs.clear();
        double floor = 0;
        for (size_t i = 0; i < conexiones.size(); ++i)
            floor += bench::runCommitted(conexiones[i], statements[i]);
        // raw includes the warm-up's floor, as the benchmark's own time includes the warm-up;
        // measure leaves both out, so 20 iterations give 19 pairs.
        raw += floor;
        if (!warmUp)
            measure.add(ms, floor);
        warmUp = false;
        state.ResumeTiming();
    }
    bench::reportFloor(state, raw);
}
BENCHMARK(BM_RecalculaF29)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed its own flags, so without a further argument Documents keeps
    // its 20,000.
    if (argc > 1)
        Documents = bench::monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The session and the program folder are global state set by doLayOut; they are cleared once
    // the last benchmark has finished with them.
    vt::session::reset();
    vt::folders::setProgramFolder(QString());
    return 0;
}

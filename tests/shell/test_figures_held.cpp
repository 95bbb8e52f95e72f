// The works that compute a month's figures from the books and the Form 29 database and store them (the
// period opening's figures, leaving a book, the book-totals rewrite, the consolidation's purchases
// tab), swept with another real process holding one database file during one statement at a time, or
// from one statement on: each run stores exactly what an unheld run stores, or names the held file in
// one box and leaves the Form 29 database and the book totals file as they were; the rerun once the
// file is free stores what the unheld run stores.

#include "books/store/BasesLibros.h"
#include "books/store/BooksTemplates.h"
#include "form29/DbfRegistry.h"
#include "form29/MonthExtras.h"
#include "form29/MonthRecord.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/feed/StoredFigures.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/TablesDigest.h"
#include "platform/ini/Ini.h"
#include "session/Parameters.h"
#include "session/Routines.h"
#include "shell/Consolidation.h"
#include "shell/PeriodOpen.h"
#include "shell/ShellState.h"
#include "tests/form29/FuelFixture.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/StatementHoldSweep.h"
#include "tests/support/TableHeldByAnotherProcess.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>

namespace {

using Span = vt::test::StatementHold::Span;

// March 2021 of a taxpayer with every book: a purchase with the carriers' diesel tax, one of March
// whose fuel tax is dated in February (the credit is then the IEPD row's, not the bracket's 80 %), a
// sale, a withholding and a remuneration, the month-close record that the opening carries in, and
// the fuel tables of the opening's upgrade.
struct Month : vt::test::RecalcTaxpayer {
    Month() : RecalcTaxpayer(3, 2021)
    {
        books();
        exec("ALTER TABLE " + table("F29") + " ADD COLUMN b750 SHORT");
        set({{"b750", 0}});
        gUtmMes[3] = 1;
        gUtmMesSiguiente = 1;
        gTasaIva = 19;
        gSesionLibros.sRut = QStringLiteral("12.345.678-5");
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.sRutaLibros = folder() + QStringLiteral("Nol2021.mdb");
        gSesionLibros.sRutaDefinicion = folder() + QStringLiteral("DefL2021.mdb");
        EXPECT_TRUE(vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        gSesionLibros.bDefinicionAbierta = 0;
        vt::test::addFuelTables(*this);
        vt::test::widenPurchaseSummary();
        vt::db::Error err;
        EXPECT_TRUE(vt::f29::layBlankPurchaseSummary(vt::f29::f29Database(), "COMDATA_03", err))
            << err.text.toStdString();
        reload();
        exec("INSERT INTO L36COD544 (AGNO, MES, TRAMO5) VALUES (2021, 3, 1)");
        exec("INSERT INTO IEPD (MES, Base4, Variable4, BASEPOR, VARIABLEPOR, imp127A, IMP544A, Base1, Variable1, "
             "imp544_lt, imp127A_LT) VALUES (3, 900, 90, 7, 8, 5, 15, 30, 3, 2, 1)");
        purchase("2021-03-10 00:00:00", 0);
        purchase("2021-02-26 00:00:00", 10);
        booksExec("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, bINMUEBLE, "
                  "nEstadoFact, ndTotNeto, ndTotExento, ndIVA, ndIVARetenido) VALUES (1, 3, 0, 0, 0, 0, 0, 2, 2000, "
                  "0, 380, 0)");
        booksExec("INSERT INTO Retenciones (nMesWrk, nlNumItemSuc, sRut, nbTipo, ndBruto, ndImpto) VALUES (3, 1, '1', "
                  "30, 1000, 100)");
        booksExec("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc, sRut, ndImptoUnico, ndMayRetSolicitada, "
                  "ndCotizacAdicio) VALUES (3, 1, '1', 480, 0, 0)");
        IniciaRegistroDbf();
        closeRecord();
        vt::session::f29.posicionCmbPor544 = 99;
        gPorcentajeCod544 = 0;
    }

    void purchase(const char* fecha, double c544)
    {
        booksExec(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, "
                                 "bDocE, bDocSuper, bINMUEBLE, dtFechaDoc, ndTotNeto, ndTotExento, ndIVA, "
                                 "ndIVAIrrecuperable, ndNetoOtros, ndIvaOtros, ndIvaRetTot, ndIvaRetPar, ndImpto_c127, "
                                 "ndImpto_c544, ndBase744, ndvariable745) VALUES (1, 3, 30, 0, 0, 0, 0, 0, ?, 1000, 0, "
                                 "190, 0, 1000, 190, 0, 0, 0, ?, 100, 10)"),
                  {QString::fromLatin1(fecha), c544});
    }

    // March's record of the month-close table: remainders carried in, the code 544 choice left to
    // the bracket (99).
    void closeRecord()
    {
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive), 1);
        e.appendBlank();
        e.put("ANIO", QStringLiteral("2021"));
        e.put("MES", QStringLiteral("03"));
        for (int i = 1; i <= 15; ++i)
            e.put(QString("Valor%1").arg(i), i == 14 ? 99.0 : 10.0 * i);
        e.close();
        ASSERT_EQ(vt::dbf::Engine::createIndex(folder() + "TolCier.dbf", folder() + "TolCi_01.idx", "ANIO+MES"),
                  vt::dbf::Status::Ok);
    }

    // The file as written, whatever the letter case of the folders it was found in.
    QString totalsFile() const { return vt::ini::resolvePath(ArchivoTotalesLibros(CarpetaTotalesLibros(), 3, 2021)); }

    // What the works store: every row of the Form 29 database and the book totals file.
    QStringList stored()
    {
        QStringList out;
        for (const char* sql : {"SELECT * FROM F29_03", "SELECT * FROM COMDATA_03", "SELECT * FROM PPM_03",
                                "SELECT * FROM VTADATA_03 ORDER BY CONCEPTO",
                                "SELECT * FROM F29_child_1 ORDER BY f29Mes, f29Codigo, f29Valor"}) {
            vt::db::Error err;
            vt::f29::f29Database().forEachRow(
                sql, {},
                [&](const vt::db::Database::RowView& r) {
                    QString row = sql;
                    for (int c = 0; c < r.columns(); ++c)
                        row += ' ' + r.name(c) + '=' + r.value(c).toString();
                    out << row;
                },
                err);
            EXPECT_TRUE(err.ok()) << sql << ": " << err.text.toStdString();
        }
        vt::db::Error err;
        out << QString::fromLatin1(vt::db::tablesDigest(
                                       vt::f29::f29Database(), [](const QString&) { return true; }, err)
                                       .toHex());
        QFile f(totalsFile());
        out << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(no file)"));
        return out;
    }
};

struct Road {
    const char* name;
    std::function<void()> act;
    // What the month holds before the work, when not as laid out.
    std::function<void()> prepare = {};
};

void leaveBook(int16_t libro)
{
    // The book window, left at once: it writes its section as it closes, as the real ones do.
    static const char* const kVentanas[] = {"LibRem", "LibRet", "LibCom", "LibVta"};
    vt::session::routines().windows[QLatin1String(kVentanas[libro - 1])] = [libro] {
        TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, libro);
    };
    AbreVentanaLibro(libro);
}

const Road kRoads[] = {
    {"the period opening",
     [] {
         vt::shell::state().bookTotalsDue = true;
         vt::shell::openingFigures();
     }},
    {"leaving the purchases book", [] { leaveBook(3); }},
    {"leaving the sales book", [] { leaveBook(4); }},
    {"leaving the withholdings book", [] { leaveBook(2); }},
    // The remunerations window's own feed as it closes, with the definitions its opening opened (the
    // opening also asks for the month's UF, which this taxpayer has not).
    {"leaving the remunerations book",
     [] {
         AbreDefinicionAnio(false);
         TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, 1);
     }},
    {"the book-totals rewrite",
     [] {
         AbreDefinicionAnio(false);
         ActualizaF29DesdeLibros(true);
     }},
    {"the consolidation's purchases tab", [] { vt::shell::CargarComprasF29Anverso(0); }},
};

// The boxes of a work but the notice the opening gives a taxpayer whose Article 14 Bis answer is not
// recorded (this one has no administration data): that notice is no failure.
QStringList boxesOf(Month& t)
{
    QStringList boxes = t.messages().boxTexts();
    boxes.removeIf(
        [](const QString& b) { return b.startsWith(QStringLiteral("Antes de realizar cualquier operación")); });
    return boxes;
}

QString heldText(vt::db::Database& db)
{
    return QStringLiteral("No se pudo leer ") + QFileInfo(db.path()).fileName()
           + QStringLiteral(": otro programa lo tiene en uso.");
}

// The statements of a sweep this run takes: VT_SWEEP_SHARD "i/n" takes every n-th from the i-th
// (0-based), so that the long sweeps run as several programs side by side; all of them without it.
bool inShard(int k)
{
    const QStringList shard = qEnvironmentVariable("VT_SWEEP_SHARD").split(QLatin1Char('/'));
    const int n = shard.size() == 2 ? shard[1].toInt() : 0;
    return n <= 1 || (k - 1) % n == shard[0].toInt();
}

// Another program holds db's file during statement k of the road's work, or from it on, for each
// statement the work runs on it.
void sweep(const Road& road, vt::db::Database& (*db)(), Span span)
{
    QStringList unheld, before;
    std::vector<std::string> statements;
    // Statements that run while this connection holds the file's write lock: the work took it, so
    // another program cannot hold the file then, and they run unheld.
    std::vector<bool> locked;
    {
        Month t;
        if (road.prepare)
            road.prepare();
        before = t.stored();
        auto* handle = static_cast<sqlite3*>(db().nativeHandle());
        vt::test::StatementHold trace(db(), [&](int, std::string_view) {
            locked.push_back(sqlite3_txn_state(handle, nullptr) == SQLITE_TXN_WRITE);
            return false;
        });
        road.act();
        statements = trace.statements();
        locked.resize(statements.size());
        EXPECT_TRUE(boxesOf(t).isEmpty()) << boxesOf(t).join('|').toStdString();
        unheld = t.stored();
    }
    ASSERT_FALSE(statements.empty());
    ASSERT_NE(unheld, before);
    int runs = 0, held = 0, told = 0;
    for (int k = 1; k <= int(statements.size()); ++k) {
        if (locked[k - 1] || !inShard(k))
            continue;
        SCOPED_TRACE(std::to_string(k) + ": " + statements[k - 1]);
        ++runs;
        Month t;
        if (road.prepare)
            road.prepare();
        vt::db::Error err;
        // Each statement the hold meets waits this long before it is refused.
        ASSERT_TRUE(db().execute("PRAGMA busy_timeout = 1", err));
        {
            vt::test::StatementHold hold(db(), k, span);
            road.act();
            held += hold.held();
        }
        const QStringList boxes = boxesOf(t);
        if (boxes.isEmpty()) {
            EXPECT_EQ(t.stored(), unheld);
            continue;
        }
        ++told;
        EXPECT_EQ(boxes, QStringList{heldText(db())});
        EXPECT_EQ(t.stored(), before);
        t.messages().clear();
        road.act();
        EXPECT_TRUE(boxesOf(t).isEmpty()) << boxesOf(t).join('|').toStdString();
        EXPECT_EQ(t.stored(), unheld);
    }
    // A shard may take none of the few statements the Form 29 file's lock leaves to another program.
    if (runs > 0)
        EXPECT_GT(held, 0);
    if (!qEnvironmentVariableIsSet("VT_SWEEP_SHARD"))
        EXPECT_GT(told, 0);
}

// A books read that fails for another reason than a hold (a table the books lack) is told by the
// books layer, once, and the work stores nothing of what it computed: no 0 for the figures it could
// not read.
TEST(FiguresNotRead, ABooksReadThatFailsStoresNothing)
{
    for (const int road : {4, 5}) {
        SCOPED_TRACE(kRoads[road].name);
        Month t;
        const QStringList before = t.stored();
        t.booksExec("DROP TABLE Remuneraciones");
        kRoads[road].act();
        const QStringList boxes = boxesOf(t);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
        EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("Error "))) << boxes.first().toStdString();
        EXPECT_EQ(t.stored(), before);
    }
}

// A page's recalculation reads the books too: another program holding them from its first read on
// is told once, by the file's name, and the month record keeps what it held before the run.
TEST(FiguresNotRead, APageRecalculationThatMeetsHeldBooksStoresNothing)
{
    Month t;
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::nullsToZero(err)) << err.text.toStdString();
    const QStringList before = t.stored();
    ASSERT_TRUE(vt::books::booksDatabase().execute("PRAGMA busy_timeout = 1", err));
    {
        vt::test::StatementHold hold(vt::books::booksDatabase(), 1, Span::ToTheEnd);
        RecalculaF29(0, -1, -1);
        ASSERT_TRUE(hold.held());
    }
    EXPECT_EQ(boxesOf(t), QStringList{heldText(vt::books::booksDatabase())});
    EXPECT_EQ(t.stored(), before);
    t.messages().clear();
    RecalculaF29(0, -1, -1);
    EXPECT_TRUE(boxesOf(t).isEmpty()) << boxesOf(t).join('|').toStdString();
    EXPECT_NE(t.stored(), before);
}

// A book left while another program holds the books file stores nothing and leaves the month behind
// its books: the next recalculation feeds it from every book first, and stores what the book-totals
// rewrite and a recalculation store without the hold.
TEST(FiguresNotRead, ABookLeftWhileHeldIsFedByTheNextRecalculation)
{
    QStringList deLosLibros, avisos;
    {
        Month u;
        kRoads[5].act();
        RecalculaF29(0, -1, -1);
        avisos = boxesOf(u);
        deLosLibros = u.stored();
    }
    for (const int road : {1, 2, 3, 4}) {
        SCOPED_TRACE(kRoads[road].name);
        Month t;
        const QStringList before = t.stored();
        {
            vt::test::HeldByAnotherProcess other(gSesionLibros.sRutaLibros, "BEGIN EXCLUSIVE");
            ASSERT_TRUE(other.held());
            vt::db::Error err;
            ASSERT_TRUE(vt::books::booksDatabase().execute("PRAGMA busy_timeout = 1", err)) << err.text.toStdString();
            kRoads[road].act();
        }
        EXPECT_EQ(boxesOf(t), QStringList{heldText(vt::books::booksDatabase())});
        EXPECT_EQ(t.stored(), before);
        EXPECT_TRUE(vt::feed::openMonthBehindBooks());
        t.messages().clear();
        RecalculaF29(0, -1, -1);
        EXPECT_EQ(boxesOf(t), avisos) << boxesOf(t).join('|').toStdString();
        EXPECT_FALSE(vt::feed::openMonthBehindBooks());
        EXPECT_EQ(t.stored(), deLosLibros);
    }
}

// The month-close table held by another program while the opening carries its figures in: one box
// names it, and the month is not stored without the carried figures; once the table is free the
// opening stores what an unheld one stores.
TEST(FiguresNotRead, AnOpeningWithoutTheCarriedFiguresStoresNothing)
{
    QStringList unheld;
    {
        Month t;
        kRoads[0].act();
        unheld = t.stored();
    }
    Month t;
    const QStringList before = t.stored();
    {
        vt::test::TableHeldByAnotherProcess otro(t.folder() + "TolCier.dbf", vt::dbf::kModeExclusive);
        ASSERT_TRUE(otro.held());
        kRoads[0].act();
    }
    EXPECT_EQ(boxesOf(t), QStringList{QStringLiteral("No se pudo leer TolCier.dbf: otro programa lo tiene en uso.")});
    EXPECT_EQ(t.stored(), before);
    t.messages().clear();
    kRoads[0].act();
    EXPECT_TRUE(boxesOf(t).isEmpty()) << boxesOf(t).join('|').toStdString();
    EXPECT_EQ(t.stored(), unheld);
}

// The month-close table or its index missing while the opening carries its figures in: the engine's
// own box tells it, and the month is not stored without the carried figures; once the file is back
// the opening stores what an unbroken one stores.
TEST(FiguresNotRead, AnOpeningWithoutTheMonthCloseTableOrIndexStoresNothing)
{
    QStringList unheld;
    {
        Month t;
        kRoads[0].act();
        unheld = t.stored();
    }
    for (const char* missing : {"TolCier.dbf", "TolCi_01.idx"}) {
        SCOPED_TRACE(missing);
        Month t;
        const QStringList before = t.stored();
        const QString path = t.folder() + QLatin1String(missing);
        const QString aside = path + QStringLiteral(".aside");
        ASSERT_TRUE(QFile::rename(path, aside));
        kRoads[0].act();
        EXPECT_EQ(boxesOf(t).size(), 1) << boxesOf(t).join('|').toStdString();
        EXPECT_EQ(t.stored(), before);
        ASSERT_TRUE(QFile::rename(aside, path));
        t.messages().clear();
        kRoads[0].act();
        EXPECT_TRUE(boxesOf(t).isEmpty()) << boxesOf(t).join('|').toStdString();
        EXPECT_EQ(t.stored(), unheld);
    }
}

// A recalculation refused by another program's hold leaves its totals behind, marked to be brought up
// to date: an opening rolled back (the month-close table set aside) runs its recalculation inside it
// but keeps nothing of it, and the mark stays; the opening that stores its figures clears it.
TEST(FiguresNotRead, AnOpeningRolledBackLeavesTheRecalculationPending)
{
    Month t;
    // The Article 14 Bis answer the opening asks for is given, so that its recalculation runs.
    t.shell().onShowTaxpayerData = [] { gRegimen14Bis = 0; };
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::nullsToZero(err)) << err.text.toStdString();
    ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
    {
        vt::test::StatementHold hold(vt::f29::f29Database(),
                                     [](int, std::string_view sql) { return sql.rfind("BEGIN", 0) == 0; });
        RecalculaF29(0, -1, -1);
        ASSERT_TRUE(hold.held());
    }
    ASSERT_TRUE(vt::f29::recalculationPending());
    const QString path = t.folder() + QStringLiteral("TolCier.dbf");
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".aside")));
    const QStringList before = t.stored();
    kRoads[0].act();
    EXPECT_EQ(t.stored(), before);
    EXPECT_TRUE(vt::f29::recalculationPending());
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".aside"), path));
    kRoads[0].act();
    EXPECT_NE(t.stored(), before);
    EXPECT_FALSE(vt::f29::recalculationPending());
}

// The same page recalculation with another program holding the books during one of its reads at a
// time: each run stores what an unheld run stores, or names the file and keeps what was stored.
TEST(FiguresNotRead, APageRecalculationSweptOverItsBooksReads)
{
    sweep({"the page recalculation", [] { RecalculaF29(0, -1, -1); },
           [] {
               // Nulls go to 0 before the run, outside what it keeps or drops.
               vt::db::Error err;
               ASSERT_TRUE(vt::f29::nullsToZero(err)) << err.text.toStdString();
           }},
          &vt::books::booksDatabase, Span::OneStatement);
}

class FiguresHeld : public ::testing::TestWithParam<std::tuple<int, bool, Span>> {};

TEST_P(FiguresHeld, EachStatementHeld)
{
    const auto [road, books, span] = GetParam();
    sweep(kRoads[road], books ? &vt::books::booksDatabase : &vt::f29::f29Database, span);
}

std::string caseName(const ::testing::TestParamInfo<FiguresHeld::ParamType>& info)
{
    const auto [road, books, span] = info.param;
    std::string n = kRoads[road].name;
    for (char& c : n)
        if (c == ' ' || c == '\'' || c == '-')
            c = '_';
    return n + (books ? "_books" : "_form29") + (span == Span::ToTheEnd ? "_to_the_end" : "_one_statement");
}

INSTANTIATE_TEST_SUITE_P(Sweep, FiguresHeld,
                         ::testing::Combine(::testing::Range(0, int(std::size(kRoads))), ::testing::Bool(),
                                            ::testing::Values(Span::OneStatement, Span::ToTheEnd)),
                         caseName);

} // namespace

// A declaration marked printed or generated, opened while another program holds its Form 29 file:
// held as the opening's work begins, nothing is stored and the file is named, and the next opening
// still has the figures to compare and tells the change once; held at the read that compares after
// the work, the new figures stand and the user is told that they may have changed. Never silence.
TEST(FiguresNotRead, AGeneratedDeclarationsChangeIsNeverPassedOverInSilence)
{
    const QString kCambio = QStringLiteral("Las cifras de la declaración [03/2021] cambiaron al abrir el período.");
    const QString kQuizas = QStringLiteral("Las cifras de la declaración [03/2021] pueden haber cambiado al abrir el "
                                           "período y no se pudieron leer para compararlas.");
    const auto contiene = [](const QStringList& cajas, const QString& texto) {
        return int(std::count_if(cajas.begin(), cajas.end(), [&](const QString& c) { return c.startsWith(texto); }));
    };
    for (const bool alComparar : {false, true}) {
        SCOPED_TRACE(alComparar ? "at the read that compares" : "as the work begins");
        Month t;
        t.set({{"ESTADO", "2"}});
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
        const QStringList antes = t.stored();
        bool trasElCommit = false;
        {
            vt::test::StatementHold hold(vt::f29::f29Database(), [&](int, std::string_view sql) {
                if (!alComparar)
                    return sql.rfind("BEGIN", 0) == 0;
                if (sql.rfind("COMMIT", 0) == 0)
                    trasElCommit = true;
                return trasElCommit && sql.rfind("SELECT * FROM F29_03", 0) == 0;
            });
            kRoads[0].act();
            ASSERT_TRUE(hold.held());
        }
        const QStringList cajas = t.messages().boxTexts();
        EXPECT_EQ(contiene(cajas, kCambio), 0) << cajas.join('|').toStdString();
        if (alComparar) {
            EXPECT_NE(t.stored(), antes);
            EXPECT_EQ(contiene(cajas, kQuizas), 1) << cajas.join('|').toStdString();
            continue;
        }
        EXPECT_EQ(t.stored(), antes);
        EXPECT_EQ(cajas.filter(QStringLiteral("TOLF2921.mdb")).size(), 1) << cajas.join('|').toStdString();
        t.messages().clear();
        kRoads[0].act();
        EXPECT_NE(t.stored(), antes);
        EXPECT_EQ(contiene(t.messages().boxTexts(), kCambio), 1) << t.messages().boxTexts().join('|').toStdString();
    }
}

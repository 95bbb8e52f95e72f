// The month close over a taxpayer's real files: the month-close table, the Form 29 databases,
// the definitions databases and the shared annex table, recalculated as the close does.

#include "tests/form29/recalc/RecalcFixture.h"

#include "admin/DbfHelpers.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksTemplates.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Schema.h"
#include "form29/MonthExtras.h"
#include "form29/recalc/CreditLines.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "session/Parameters.h"
#include "shell/MonthClose.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"
#include "tests/support/FailingSync.h"
#include "tests/support/FolderDigests.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/KillAtWrite.h"
#include "tests/support/StatementHoldSweep.h"
#include "tests/support/TableHeldByAnotherProcess.h"

#include <QDir>
#include <QFile>

#include <ostream>
#include <string_view>

using vt::shell::CloseOutcome;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kExito = QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente.");
const QString kError = QStringLiteral("Error detectado durante el proceso de cierre de mes.");
const QString kDefinicionesConservadas = QStringLiteral("ya existía y se mantuvo como estaba");
constexpr double kSinTocar = -1;

// The box of a close that failed once it had begun to write: what failed, and that the close must be
// run again before the next period ("04/2021") is worked.
QString unfinished(const QString& falla, const char* siguiente)
{
    return falla
           + QStringLiteral("\n\nEl proceso de Cierre de Mes no ha terminado: ejecútelo nuevamente antes de trabajar "
                            "en la declaración [")
           + QLatin1String(siguiente) + QStringLiteral("].");
}

// The close's own box, naming what it could not read or write ("No se pudo grabar TolCier.dbf.").
QString failed(const char* lineas, const char* siguiente)
{
    return unfinished(kError + QLatin1Char('\n') + QString::fromUtf8(lineas), siguiente);
}

struct Closing : vt::test::RecalcTaxpayer {
    explicit Closing(int month, int year) : RecalcTaxpayer(month, year)
    {
        // A month the recalculation accepts: the books database, the code-750 box as the database
        // upgrade adds it, and a UTM that stays, so that a remainder brought in is carried as it is.
        books();
        exec("ALTER TABLE " + table("F29") + " ADD COLUMN b750 SHORT");
        set({{"b750", 0}});
        gUtmMes[month] = 1;
        gUtmMesSiguiente = 1;
        IniciaRegistroDbf();
        makeAnnex();
        makeDefinitions(year);
    }

    void makeAnnex()
    {
        const QString dbf = path("PAR/AnxNCon.dbf");
        QFile::remove(dbf);
        ASSERT_EQ(vt::dbf::Engine::createTable(
                      dbf, {{"RutContr", 'C', 8, 0}, {"INT1", 'N', 4, 0}, {"INT7", 'N', 4, 0}, {"INT8", 'N', 4, 0}}),
                  vt::dbf::Status::Ok);
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(dbf, "W", vt::dbf::kModeExclusive), 1);
        e.appendBlank();
        e.put("RutContr", vt::test::kRutF29);
        e.put("INT1", 5);
        e.put("INT7", 2019);
        e.put("INT8", 1);
        e.close();
        ASSERT_EQ(vt::dbf::Engine::createIndex(dbf, path("PAR/AnxNC_01.idx"), "RutContr"), vt::dbf::Status::Ok);
    }

    void makeDefinitions(int year)
    {
        ASSERT_TRUE(vt::books::createDefinitionsDatabase(folder() + QString("DefL%1.mdb").arg(year)));
    }

    // December's purchases origin apart from the other months', so that a year laid without
    // December's settings shows.
    void distinctDecemberSettings()
    {
        vt::db::Database def;
        vt::db::Error err;
        ASSERT_TRUE(def.open(folder() + QString("DefL%1.mdb").arg(gAnoTrabajo), err));
        ASSERT_TRUE(def.execute("UPDATE SucDetalles SET nOriCom = 7 WHERE nMesWrk = 12", err))
            << err.text.toStdString();
        ASSERT_GT(def.scalar("SELECT COUNT(*) FROM SucDetalles WHERE nMesWrk = 12", err).toInt(), 0);
    }

    // The record of a period in the month-close table, with every Valor at kSinTocar.
    void seedRecord(int year, int month, const QString& checkTot = {})
    {
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive), 1);
        e.appendBlank();
        e.put("ANIO", QString::number(year));
        e.put("MES", vt::f29::twoDigitMonth(month));
        e.put("CheckTot", checkTot);
        for (int i = 1; i <= 15; ++i)
            e.put(QString("Valor%1").arg(i), kSinTocar);
        e.close();
        ASSERT_EQ(vt::dbf::Engine::createIndex(folder() + "TolCier.dbf", folder() + "TolCi_01.idx", "ANIO+MES"),
                  vt::dbf::Status::Ok);
    }

    // The record of a period: its fields by name, empty when there is none.
    std::map<QString, QString> record(int year, int month)
    {
        std::map<QString, QString> r;
        vt::dbf::Engine e;
        if (e.use(folder() + "TolCier.dbf", "R", vt::dbf::kModeShared) < 1)
            return r;
        for (e.goTop(); !e.eof(); e.skip())
            if (e.getString("ANIO").trimmed() == QString::number(year)
                && e.getString("MES").trimmed() == vt::f29::twoDigitMonth(month)) {
                for (const auto& f : e.fields())
                    r[f.name] = e.getString(f.name).trimmed();
                for (int i = 1; i <= 15; ++i)
                    r[QString("Valor%1").arg(i)] = QString::number(e.getDouble(QString("Valor%1").arg(i)));
            }
        return r;
    }

    void setMonth(const std::map<QString, QVariant>& values)
    {
        ASSERT_TRUE(gRsF29.moveFirst());
        ASSERT_TRUE(gRsF29.edit());
        for (const auto& [k, v] : values)
            ASSERT_TRUE(gRsF29.setValue(k, v)) << k.toStdString();
        ASSERT_TRUE(gRsF29.update());
    }

    // Distinct figures for every carried column, code N holding N once recalculated: each is the
    // remainder the month brought in; the PPM rate comes from the month's PPM row.
    void setCarriedFigures()
    {
        const std::map<QString, QVariant> v = {
            {"ndc504Tr", 77},  {"ndc161Tr", 73},    {"ndc128Tr", 130}, {"ndc540Tr", 549},
            {"ndc508Tr", 507}, {"ndc557Tr", 573},   {"ndc568Tr", 591}, {"ndc705Tr", 707},
            {"ndc737Tr", 728}, {"ndc724_ANT", 724}, {"IngUsrMin", 1},  {"TM_SUG", 0.4},
        };
        setMonth(v);
        ppm({{"TasaPPM", 9}, {"CalcTasaPPM", 1.5}, {"INGUSR", 1}});
        vt::session::f29.posicionCmbPor544 = 2;
    }

    std::pair<int, int> annex()
    {
        vt::dbf::Engine e;
        EXPECT_GE(e.use(path("PAR/AnxNCon.dbf"), "R", vt::dbf::kModeShared), 1);
        return {e.getInteger("INT1"), e.getInteger("INT7")};
    }

    bool succeeded() { return messages().boxTexts().contains(kExito); }
};

double code(vt::db::Database& db, const QString& mes, const QString& codigo)
{
    vt::db::Error err;
    return db.scalar("SELECT f29Valor FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?", {mes, codigo}, err)
        .toDouble();
}

} // namespace

TEST(MonthClose, CarriedFiguresByClosingMonth)
{
    // Written fields and their values; every other Valor stays as it was.
    struct Case {
        int month, year;
        std::map<int, double> written;
    };
    const std::map<int, double> comunes = {{1, 77}, {7, 549}, {8, 507}, {9, 573}, {14, 2}};
    auto with = [&](std::map<int, double> extra) {
        extra.insert(comunes.begin(), comunes.end());
        return extra;
    };
    const Case cases[] = {
        {1, 2021, with({{2, 73}, {3, 130}, {4, 1.5}, {6, 0.4}, {10, 591}, {12, 707}, {13, 728}})},
        {3, 2021, with({{2, 73}, {3, 130}, {10, 591}, {12, 707}, {13, 728}})},
        {8, 2021, with({{2, 73}, {3, 130}, {4, 1.5}, {5, 1.5}, {6, 0.4}, {10, 591}, {12, 707}, {13, 728}, {15, 1.5}})},
        {12, 2020, with({{4, 1.5}, {6, 0.4}})},
        {12, 2010, with({{4, 1.5}, {5, 1.5}, {6, 0.4}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        Closing t(c.month, c.year);
        const auto next = vt::shell::nextPeriod(c.month, c.year);
        t.seedRecord(next.anio, next.mes);
        t.setCarriedFigures();

        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        const auto r = t.record(next.anio, next.mes);
        ASSERT_FALSE(r.empty());
        for (int i = 1; i <= 15; ++i) {
            const auto it = c.written.find(i);
            EXPECT_EQ(r.at(QString("Valor%1").arg(i)).toDouble(), it == c.written.end() ? kSinTocar : it->second)
                << "Valor" << i;
        }
        EXPECT_EQ(r.at("CHECKTOT"), "X");
        EXPECT_TRUE(t.succeeded());
        EXPECT_EQ(t.shell().callsOf("refreshSection").size(), 2);
    }
}

TEST(MonthClose, RateSources)
{
    const QVariant null;
    struct Ppm {
        double ndc115;
        bool fila;
        QVariant ingusr, tasa, calc;
        double expected;
    };
    const Ppm ppm[] = {
        {2.5, true, 1, 9, 7, 2.5}, {0, true, 0, 9, 7, 9}, {0, true, null, 9, 7, 9}, {0, true, 1, 9, 7, 7},
        {0, true, 1, 9, null, 0},  {0, true, 2, 9, 7, 0}, {0, false, 0, 9, 7, 0},
    };
    for (const Ppm& c : ppm) {
        SCOPED_TRACE(c.ingusr.toString().toStdString() + (c.fila ? " row" : " no row"));
        EXPECT_EQ(vt::shell::carriedPpmRate(c.ndc115, c.fila, c.ingusr, c.tasa, c.calc), c.expected);
    }
    struct Min {
        QVariant modo;
        double expected;
    };
    const Min minimos[] = {{0, 0.1}, {null, 0.1}, {1, 0.2}, {2, 0.3}};
    for (const Min& c : minimos) {
        SCOPED_TRACE(c.modo.toString().toStdString());
        EXPECT_EQ(vt::shell::carriedMinimumRate(c.modo, 0.1, 0.2, 0.3), c.expected);
    }
}

TEST(MonthClose, RateFromThePpmRowAndNoPercentageChosen)
{
    Closing t(5, 2021);
    t.setMonth({{"IngUsrMin", 2}, {"TASAMIN", 0.25}});
    // A mining base, which keeps the mining rate.
    t.salesConcept("VTAEXP", {{"MONTOTAFE", 0}, {"MONTOTTAR", 0}, {"MONTOTMIN", 1000}});
    t.exec("DELETE FROM PPM_05");
    t.exec("INSERT INTO PPM_05 (TasaPPM, CalcTasaPPM, INGUSR) VALUES (3, 1.75, 1)");
    vt::session::f29.posicionCmbPor544 = 99;
    ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
    const auto r = t.record(2021, 6);
    EXPECT_EQ(r.at("Valor4"), "1.75");
    EXPECT_EQ(r.at("Valor6"), "0.25");
    EXPECT_EQ(r.at("Valor14"), "99");
}

TEST(MonthClose, Code772CarriesTheBalance)
{
    {
        Closing t(3, 2021);
        t.exec("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('03','772',1000), ('03','775',300)");
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_EQ(code(vt::f29::f29Database(), "04", "772"), 700);
    }
    {
        // December: January of the next year's data, made from the template; this year's January
        // keeps its figure.
        Closing t(12, 2020);
        t.exec("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES "
               "('12','772',1000), ('12','775',300), ('01','772',55)");
        ASSERT_FALSE(QFile::exists(vt::f29::f29DatabasePath(2021)));
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_EQ(code(vt::f29::f29Database(), "01", "772"), 55);
        vt::db::Database next;
        vt::db::Error err;
        ASSERT_TRUE(next.open(vt::f29::f29DatabasePath(2021), err));
        EXPECT_EQ(code(next, "01", "772"), 700);
        EXPECT_TRUE(next.tables(err).contains("F29_12")); // a whole Form 29 database
    }
}

TEST(MonthClose, SecondCloseWarnsAndRewrites)
{
    Closing t(3, 2021);
    t.setMonth({{"ndc504Tr", 10}}); // the remainder of 77, once recalculated
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
    EXPECT_EQ(t.record(2021, 4).at("Valor1"), "10"); // the record was made by the close
    t.messages().clear();
    t.setMonth({{"ndc504Tr", 20}});
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
    EXPECT_EQ(t.record(2021, 4).at("Valor1"), "20");
    EXPECT_EQ(t.messages().boxTexts(),
              QStringList({"ADVERTENCIA : Usted ya ha trabajado en la declaración [04/2021] ó ya efectuó el proceso "
                           "de Cierre de Mes correspondiente.",
                           kExito}));
}

TEST(MonthClose, RefusalsWriteNothing)
{
    for (bool regimen : {true, false}) {
        SCOPED_TRACE(regimen ? "14 bis pending" : "inconsistent form");
        Closing t(3, 2021);
        if (regimen)
            gRegimen14Bis = 1;
        else
            t.setMonth({{"ndc20", 1000}, {"ndc585", 0}}); // an amount without its document count
        t.exec("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('03','772',1000)");
        EXPECT_EQ(vt::shell::runMonthClose(), regimen ? CloseOutcome::Regime14BisPending : CloseOutcome::Inconsistent);
        EXPECT_TRUE(t.record(2021, 4).empty());
        EXPECT_EQ(code(vt::f29::f29Database(), "04", "772"), 0);
        EXPECT_FALSE(t.succeeded());
        if (!regimen) {
            EXPECT_EQ(t.messages().boxTexts(), QStringList({"El código 585 debe ser mayor que cero",
                                                            "Corrija antes de realizar el proceso de Cierre de Mes."}));
        }
    }
}

// The first close of December lays the next year's definitions with each establishment's December
// settings; a close run again (after going back to an earlier month) keeps what the new year set.
TEST(MonthClose, DecemberLaysTheNextYearOnceAndKeepsWhatTheNewYearSet)
{
    Closing t(12, 2020);
    vt::db::Database def;
    vt::db::Error err;
    ASSERT_TRUE(def.open(t.folder() + "DefL2020.mdb", err));
    ASSERT_TRUE(def.execute("DELETE FROM SucDetalles", err));
    // Establishments 1 and 2 with a December row of their own; 3 without one.
    for (int suc : {1, 2, 3})
        for (int mes : {1, 6, 12}) {
            if (suc == 3 && mes == 12)
                continue;
            const int v = mes == 12 ? suc * 10 : 0;
            ASSERT_TRUE(def.execute("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nOriCom, nIngCom, "
                                    "nSucCom, nOriVenBol, nIngRem) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                    {suc, mes, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6}, err))
                << err.text.toStdString();
        }
    def.close();

    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
    EXPECT_TRUE(t.messages().boxTexts().filter(kDefinicionesConservadas).isEmpty());
    ASSERT_TRUE(def.open(t.folder() + "DefL2021.mdb", err));
    struct Row {
        int suc, mes;
        int expected; // the base of the six figures: establishment's December, 0 when kept
    };
    const Row rows[] = {{1, 1, 10}, {1, 6, 10}, {1, 12, 10}, {2, 1, 20}, {2, 6, 20}, {3, 1, 0}, {3, 6, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.suc * 100 + r.mes);
        QList<int> got;
        def.forEachRow(
            "SELECT nEstado, nOriCom, nIngCom, nSucCom, nOriVenBol, nIngRem FROM SucDetalles "
            "WHERE nlNumItemSuc = ? AND nMesWrk = ?",
            {r.suc, r.mes},
            [&](const vt::db::Database::RowView& v) {
                for (int i = 0; i < 6; ++i)
                    got << int(v.integer(i));
            },
            err);
        const int b = r.expected;
        EXPECT_EQ(got, QList<int>({b + 1, b + 2, b + 3, b + 4, b + 5, b + 6}));
        // A December entry mode left empty (these rows never set the national sales') goes over
        // as the detailed book it counts as; an establishment without December keeps its rows.
        EXPECT_EQ(def.scalar("SELECT IFNULL(nIngVenNac, '-') FROM SucDetalles WHERE nlNumItemSuc = ? AND nMesWrk = ?",
                             {r.suc, r.mes}, err)
                      .toString(),
                  r.suc == 3 ? QStringLiteral("-") : QStringLiteral("0"));
    }
    EXPECT_EQ(def.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Reg_12'", err).toInt(), 0);

    // The office sets up January: a purchases origin of its own and a new establishment.
    ASSERT_TRUE(def.execute("UPDATE SucDetalles SET nOriCom = 77 WHERE nlNumItemSuc = 1 AND nMesWrk = 1", err));
    ASSERT_TRUE(def.execute("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (9, 'NUEVA', 'Nueva')", err));
    def.close();
    vt::db::closeIdleConnections();
    const auto digest = [&] { return vt::test::folderDigests(t.folder()).at("DefL2021.mdb"); };
    const QByteArray enero = digest();

    // December closed again: the warning of a month already worked, and January's set-up whole.
    t.messages().clear();
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
    EXPECT_TRUE(
        t.messages().boxTexts().first().startsWith("ADVERTENCIA : Usted ya ha trabajado en la declaración [01/2021]"))
        << t.messages().boxTexts().join('|').toStdString();
    vt::db::closeIdleConnections();
    EXPECT_EQ(digest(), enero);
    EXPECT_EQ(QDir(t.folder()).entryList({"DefL2021*", ".part.*"}, QDir::Files | QDir::Hidden),
              QStringList{"DefL2021.mdb"});
    EXPECT_EQ(t.messages().boxTexts().filter(kDefinicionesConservadas).size(), 1);
}

// The next year set up before December's first close (opened through the set-up assistant, or the
// year an installation lays out): the close keeps it whole and says so once, beside its success.
TEST(MonthClose, DecemberOverANextYearSetUpFirstKeepsItAndSaysSo)
{
    Closing t(12, 2020);
    t.distinctDecemberSettings();
    t.makeDefinitions(2021);
    vt::db::closeIdleConnections();
    const auto digest = [&] { return vt::test::folderDigests(t.folder()).at("DefL2021.mdb"); };
    const QByteArray antes = digest();
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
    vt::db::closeIdleConnections();
    EXPECT_EQ(digest(), antes);
    const QStringList cajas = t.messages().boxTexts();
    ASSERT_EQ(cajas.filter(kDefinicionesConservadas).size(), 1) << cajas.join('|').toStdString();
    EXPECT_EQ(cajas.filter(kDefinicionesConservadas).first(),
              "La Definición Cliente-Contador del año 2021 ya existía y se mantuvo como estaba: no recibió la "
              "configuración de Diciembre 2020. Para llevar a 2021 una configuración de Diciembre, abra un mes de "
              "2021 y regístrela en el Asistente de Definición Cliente/Contador.");
    EXPECT_TRUE(t.succeeded());
}

// A copy that lost its guarantee on a share: a December close, with its copy of next year's
// definitions and its new Form 29 database, leaves the taxpayer's files as they were.
TEST(MonthClose, DecemberOfACopyThatMayNoLongerWriteChangesNothing)
{
    Closing t(12, 2020);
    t.exec("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('12','772',1000)");
    vt::db::closeIdleConnections();
    const auto before = vt::test::folderDigests(t.folder());
    vt::fs::refuseWrites(QStringLiteral("El programa ya no guardará nada más: ciérrelo."));
    EXPECT_NE(vt::shell::runMonthClose(), CloseOutcome::Done);
    vt::db::closeIdleConnections();
    EXPECT_EQ(vt::test::folderDigests(t.folder()), before);
    EXPECT_FALSE(QFile::exists(vt::f29::f29DatabasePath(2021)));
    EXPECT_FALSE(t.succeeded());
}

TEST(MonthClose, DecemberWithoutDefinitionsStopsAfterTheRecord)
{
    Closing t(12, 2020);
    QFile::remove(t.folder() + "DefL2020.mdb");
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::DefinitionsNotCopied);
    EXPECT_EQ(t.messages().boxTexts(),
              QStringList{unfinished("Se produjo un error, durante el proceso de cierre de mes (Definición "
                                     "Cliente-Contador).",
                                     "01/2021")});
    EXPECT_EQ(t.record(2021, 1).at("CHECKTOT"), ""); // made, not filled
    EXPECT_EQ(t.annex(), std::make_pair(5, 2019));
}

TEST(MonthClose, AnnexTakesPeriodsUpToTheReleaseLimit)
{
    {
        Closing t(12, 2021);
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_EQ(t.annex(), std::make_pair(0, 2022));
    }
    {
        Closing t(1, 2022);
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_EQ(t.annex(), std::make_pair(5, 2019));
    }
    {
        Closing t(6, 2021);
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_EQ(t.annex(), std::make_pair(6, 2021));
    }
}

TEST(MonthClose, AnnexMissingRecordOrUnavailable)
{
    {
        Closing t(6, 2021);
        gCarpetaRut = vt::test::kRutF29; // a folder the annex does not list
        QFile::remove(t.path("PAR/AnxNCon.dbf"));
        ASSERT_EQ(vt::dbf::Engine::createTable(t.path("PAR/AnxNCon.dbf"),
                                               {{"RutContr", 'C', 8, 0}, {"INT1", 'N', 4, 0}, {"INT7", 'N', 4, 0}}),
                  vt::dbf::Status::Ok);
        ASSERT_EQ(vt::dbf::Engine::createIndex(t.path("PAR/AnxNCon.dbf"), t.path("PAR/AnxNC_01.idx"), "RutContr"),
                  vt::dbf::Status::Ok);
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_TRUE(t.succeeded());
    }
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "held elsewhere");
        Closing t(6, 2021);
        const vt::admin::ScopedParTableWait espera(std::chrono::milliseconds(200));
        vt::dbf::Engine other;
        if (missing)
            QFile::remove(t.path("PAR/AnxNCon.dbf"));
        else
            ASSERT_GE(other.use(t.path("PAR/AnxNCon.dbf"), "X", vt::dbf::kModeExclusive), 1);
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::AnnexUnavailable);
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith("No se pudo abrir la base de datos de Contribuyentes"));
        EXPECT_TRUE(t.messages().boxTexts().last().endsWith(unfinished({}, "07/2021")));
        EXPECT_FALSE(t.succeeded());
        EXPECT_FALSE(t.messages().ended());
        EXPECT_EQ(t.record(2021, 7).at("CHECKTOT"), "X"); // what came before stays
    }
}

// Another workstation takes the annex table for a moment when it opens a taxpayer: the close waits
// out a hold of about a second and records the next period there.
TEST(MonthClose, AnnexHeldForAMomentByAnotherWorkstation)
{
    using namespace std::chrono_literals;
    Closing t(6, 2021);
    vt::test::TableHeldByAnotherProcess otra(t.path("PAR/AnxNCon.dbf"), vt::dbf::kModeExclusive, 1000ms);
    ASSERT_TRUE(otra.held());
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
    EXPECT_TRUE(t.succeeded());
    otra.release();
    EXPECT_EQ(t.annex(), std::make_pair(6, 2021));
}

TEST(MonthClose, FailuresAreReportedAndNoSuccessShown)
{
    {
        Closing t(3, 2021);
        // Read by the close; the recalculation reads it only for a month with a PPM base.
        t.exec("ALTER TABLE PPM_03 DROP COLUMN CalcTasaPPM");
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Failed) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(t.messages().boxTexts(), QStringList{failed("No se pudo leer TOLF2921.mdb.", "04/2021")});
        EXPECT_FALSE(t.succeeded());
    }
    {
        // Its own message, then the close's: code 772 and the annex went on being written.
        Closing t(3, 2021);
        QFile::remove(t.folder() + "TolCier.dbf");
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Failed);
        ASSERT_EQ(t.messages().boxTexts().size(), 2) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_TRUE(t.messages().boxTexts().front().endsWith("TolCier.dbf' no encontrado."));
        EXPECT_EQ(t.messages().boxTexts().last(), failed("No se pudo grabar TolCier.dbf.", "04/2021"));
        EXPECT_FALSE(t.succeeded());
    }
    {
        // Another program holds the month-close table all through the close: the box says so, and
        // the rerun once it is free finishes the close.
        Closing t(3, 2021);
        {
            vt::test::TableHeldByAnotherProcess otro(t.folder() + "TolCier.dbf", vt::dbf::kModeExclusive);
            ASSERT_TRUE(otro.held());
            EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Failed);
        }
        EXPECT_EQ(t.messages().boxTexts(),
                  QStringList{failed("No se pudo grabar TolCier.dbf: otro programa lo tiene en uso.", "04/2021")});
        t.messages().clear();
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_EQ(t.messages().boxTexts(), QStringList{kExito});
        EXPECT_EQ(t.record(2021, 4).at("CHECKTOT"), "X");
    }
    {
        // The carry of code 724 into April cannot be written (a full disk, another workstation's lock).
        Closing t(3, 2021);
        t.setCarriedFigures();
        for (const char* momento : {"INSERT", "UPDATE"})
            t.exec(QString("CREATE TRIGGER sin%1 BEFORE %1 ON F29_04 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                       .arg(momento));
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Failed) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(t.messages().boxTexts(), QStringList{failed("No se pudo grabar TOLF2921.mdb.", "04/2021")});
        EXPECT_FALSE(t.succeeded());
    }
    {
        // December: settings of a definitions database without SucDetalles.
        Closing t(12, 2020);
        vt::db::Database def;
        vt::db::Error err;
        ASSERT_TRUE(def.open(t.folder() + "DefL2020.mdb", err));
        ASSERT_TRUE(def.execute("DROP TABLE SucDetalles", err));
        def.close();
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Failed);
        EXPECT_EQ(t.messages().boxTexts(), QStringList{failed("No se pudo grabar DefL2021.mdb.", "01/2021")});
        // No year without its settings, which the rerun would keep as the new year's own.
        EXPECT_FALSE(vt::fs::isFile(t.folder() + "DefL2021.mdb"));
        EXPECT_EQ(t.record(2021, 1).at("CHECKTOT"), "X"); // the close went on
    }
}

// October closed with a code-724 credit of 724, which November carries in and restates as its 722;
// October then reopened, its code-721 credit taken away and closed again: November carries nothing
// and restates nothing, in a year before 2021 as in 2021.
TEST(MonthClose, ASecondCloseCarriesA724BroughtToZero)
{
    for (const int year : {2014, 2021}) {
        SCOPED_TRACE(year);
        Closing t(10, year);
        t.setMonth({{"ndc721", 724}});
        ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        ASSERT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_11").toDouble(), 724);
        t.exec("UPDATE F29_11 SET ndc722 = 724"); // November worked since

        t.setMonth({{"ndc721", 0}});
        ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_11").toInt(), 1);
        EXPECT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_11").toDouble(), 0);
        EXPECT_EQ(t.scalar("SELECT ndc722 FROM F29_11").toDouble(), 0);
    }
}

// March 2010 closed with the credit's two parts, 20.000 of Article 6 and 50.000 of Article 11, against
// 73.200 of PPM: the PPM takes both (723 = 70.000), no remainder is left below 0 and April carries none,
// nor restates one as its 722. A March stored earlier with a remainder below 0 carries none either.
TEST(MonthClose, TheArticle6PeriodCarriesNoRemainderBelowZero)
{
    for (const bool guardadoAntes : {false, true}) {
        SCOPED_TRACE(guardadoAntes ? "a 724 below 0 stored earlier" : "closed as typed");
        Closing t(3, 2010);
        t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 7320000}});
        t.ppm({{"TotVta", 7320000}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 0}, {"TasaPPM", 1}});
        t.setMonth({{"A20326", 20000}, {"A20351", 50000}, {"ndc721", 70000}});
        if (t.scalar("SELECT COUNT(*) FROM F29_04").toInt() == 0)
            t.exec("INSERT INTO F29_04 DEFAULT VALUES");
        t.exec("UPDATE F29_04 SET ndc724_ANT = 500, ndc722 = 500"); // a carry of an earlier close
        ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(t.scalar("SELECT ndc723 FROM F29_03").toDouble(), 70000);
        EXPECT_EQ(t.scalar("SELECT ndc724 FROM F29_03").toDouble(), 0);
        EXPECT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_04").toDouble(), 0);
        if (guardadoAntes) {
            vt::db::Error err;
            ASSERT_TRUE(vt::f29::writeCarried724(-50000, 3, err)) << err.text.toStdString();
            EXPECT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_04").toDouble(), 0);
        }
        gMesTrabajo = 4;
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        ASSERT_TRUE(CalculaCodigo722(err)) << err.text.toStdString();
        EXPECT_EQ(t.scalar("SELECT ndc722 FROM F29_04").toDouble(), 0);
    }
}

// October closed twice with the same code-724 credit of 724. Outside 2021 every close writes it as
// November's carry and clears November's 722, which November's recalculation then restates (so an
// IPC point typed since reaches it); in 2021 the second close leaves November's 722 as it was.
TEST(MonthClose, ASecondCloseWithTheSame724RestatesTheNextMonthOutside2021)
{
    for (const int year : {2014, 2021}) {
        SCOPED_TRACE(year);
        Closing t(10, year);
        t.setMonth({{"ndc721", 724}});
        ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        t.exec("UPDATE F29_11 SET ndc722 = 800"); // November restated since, by a factor then known
        t.messages().clear();
        ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_11").toDouble(), 724);
        EXPECT_EQ(t.scalar("SELECT ndc722 FROM F29_11").toDouble(), year == 2021 ? 800 : 0);

        gMesTrabajo = 11;
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        ASSERT_TRUE(CalculaCodigo722(err)) << err.text.toStdString();
        EXPECT_EQ(t.scalar("SELECT ndc722 FROM F29_11").toDouble(), year == 2021 ? 800 : 724);
    }
}

// Another workstation holds the Form 29 database for a moment, just as the close reads what May
// carries in: for the close's comparison (a 724 brought to 0 would go unseen), or for the carry's
// own read before it writes (a second record would be added). The close fails and says it must be
// run again; May keeps its one record and its carry, and the rerun carries the new figure.
TEST(MonthClose, ANextMonthThatCannotBeReadFailsTheCloseAndAddsNoRecord)
{
    struct Case {
        const char* read; // the statement during which the lock is held
        double first, second;
        const char* failure;
    };
    const Case cases[] = {
        {"ndc724_ANT FROM F29_05", 724, 0, "No se pudo leer TOLF2921.mdb: otro programa lo tiene en uso."},
        {"ndc724_ANT,ndc722 FROM F29_05", 500, 724, "No se pudo grabar TOLF2921.mdb: otro programa lo tiene en uso."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        Closing t(4, 2021);
        t.setMonth({{"ndc721", c.first}});
        ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        ASSERT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_05").toDouble(), c.first);
        t.messages().clear();
        t.setMonth({{"ndc721", c.second}});
        t.exec("PRAGMA busy_timeout = 200");

        CloseOutcome outcome;
        {
            vt::test::StatementHold hold(vt::f29::f29Database(), [&c](int, std::string_view sql) {
                return sql.find(c.read) != std::string_view::npos;
            });
            outcome = vt::shell::runMonthClose();
            ASSERT_TRUE(hold.held());
        }
        EXPECT_EQ(outcome, CloseOutcome::Failed);
        EXPECT_EQ(t.messages().boxTexts().last(), failed(c.failure, "05/2021"))
            << t.messages().boxTexts().join('|').toStdString();
        EXPECT_FALSE(t.succeeded());
        EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_05").toInt(), 1);
        EXPECT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_05").toDouble(), c.first);

        t.messages().clear();
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_05").toInt(), 1);
        EXPECT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_05").toDouble(), c.second);
    }
}

// The note of a close under way that did not reach the disk (a full disk, a quota or a share that
// tells its write error at the sync) is a failure of the close: reported, no success shown, and no
// note left to take the next period's mark for the close's own. Nor is the mark written without
// it, so the rerun the box asks for finishes the close without an "already worked" warning.
TEST(MonthClose, ANoteThatDoesNotReachTheDiskFailsTheClose)
{
    vt::test::failingsync::expectChildPasses("MonthCloseFailingSync.*");
}

TEST(MonthCloseFailingSync, NoteNotSynced)
{
    if (!vt::test::failingsync::inChild())
        GTEST_SKIP() << "only as the child of MonthClose.ANoteThatDoesNotReachTheDiskFailsTheClose";
    Closing t(3, 2021);
    t.setCarriedFigures();
    // The files written whole in the taxpayer's folder (nameless until put in place); the tables'
    // and databases' own syncs pass.
    vt::test::failingsync::failSyncsOf(t.folder() + "#");
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Failed);
    vt::test::failingsync::failSyncsOf({});
    EXPECT_EQ(t.messages().boxTexts(), QStringList{failed("No se pudo grabar CierreMes202104.pen.", "04/2021")});
    EXPECT_FALSE(t.succeeded());
    EXPECT_FALSE(QFile::exists(t.folder() + "CierreMes202104.pen"));
    EXPECT_EQ(t.record(2021, 4).at("CHECKTOT"), "");

    t.messages().clear();
    EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
    EXPECT_EQ(t.messages().boxTexts(), QStringList{kExito});
    EXPECT_EQ(t.record(2021, 4).at("CHECKTOT"), "X");
}

namespace {

// The month-close table record by record and the annex, as text.
QStringList closeState(Closing& t)
{
    QStringList out;
    vt::dbf::Engine e;
    if (e.use(t.folder() + "TolCier.dbf", "R", vt::dbf::kModeShared) >= 1)
        for (e.goTop(); !e.eof(); e.skip()) {
            QString r = e.isDeleted() ? "*" : " ";
            for (const auto& f : e.fields())
                r += f.name + "=" + e.getString(f.name).trimmed() + " ";
            out << r;
        }
    const auto [int1, int7] = t.annex();
    out << QString("annex %1/%2").arg(int1).arg(int7);
    // The next year's definitions December lays, with the settings in them.
    for (const QString& nombre : QDir(t.folder()).entryList({"*DefL*"}, QDir::Files | QDir::Hidden, QDir::Name)) {
        out << nombre;
        vt::db::Database db;
        vt::db::Error err;
        if (nombre.startsWith('.') || !db.open(t.folder() + nombre, err))
            continue;
        auto rs = db.openRecordset("SELECT * FROM SucDetalles ORDER BY nlNumItemSuc, nMesWrk", err);
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            QString r = nombre + ":";
            for (int c = 0; c < rs.fieldCount(); ++c)
                r += rs.value(c).toString() + "|";
            out << r;
        }
    }
    // What the close carries into the Form 29 files: the month's and, in December, the next year's.
    for (const QString& nombre : QDir(t.folder()).entryList({"TOLF*.mdb"}, QDir::Files, QDir::Name)) {
        vt::db::Database db;
        vt::db::Error err;
        if (!db.open(t.folder() + nombre, err))
            continue;
        for (const QString& tabla : db.tables(err)) {
            auto rs = db.openRecordset("SELECT * FROM \"" + tabla + "\"", err);
            QStringList filas;
            for (; !rs.eof(); rs.moveNext()) {
                QString r = nombre + " " + tabla + ":";
                for (int c = 0; c < rs.fieldCount(); ++c)
                    r += rs.value(c).toString() + "|";
                filas << r;
            }
            filas.sort();
            out << filas;
        }
    }
    return out;
}

} // namespace

TEST(MonthCloseKilled, TheRerunEndsAsOneUnkilledClose)
{
    for (const int month : {9, 12}) {
        SCOPED_TRACE(month);
        const int year = month == 12 ? 2020 : 2021;
        QStringList whole;
        {
            Closing t(month, year);
            t.setCarriedFigures();
            t.distinctDecemberSettings();
            ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
            whole = closeState(t);
            ASSERT_TRUE(whole.join('\n').contains("TOLF")) << whole.join('\n').toStdString();
        }
        // The close's tables, its Form 29 files (the month's and the next year's) and the note of
        // a close under way (a nameless temporary of the folder until it is linked).
        for (const char* destino : {".dbf", "TOLF", "#", "DefL"}) {
            if (destino[0] == 'D' && month != 12)
                continue;
            int killed = 0;
            for (int write = 1;; ++write) {
                Closing t(month, year);
                t.setCarriedFigures();
                t.distinctDecemberSettings();
                const QByteArray texto = destino[0] == '#' ? (t.folder() + destino).toLocal8Bit() : QByteArray(destino);
                if (!vt::test::killat::killedAt(texto.constData(), write, [] { vt::shell::runMonthClose(); }))
                    break; // the close has fewer writes
                ++killed;
                // The rerun finishes the close the crash left: the user has done neither what its
                // warning says.
                t.messages().clear();
                vt::shell::runMonthClose();
                EXPECT_EQ(closeState(t), whole) << destino << ": killed at write " << write;
                EXPECT_EQ(t.messages().boxTexts(), QStringList{kExito}) << destino << ": killed at write " << write;
            }
            EXPECT_GE(killed, destino[0] == '.' ? 4 : 1) << destino;
        }
    }
}

// The disk stops taking the writes of the month-close table (or of the shared annex) from the n-th
// on, for every n the close has: the close shows no success and says that it must be run again; the
// rerun, on a sound disk, ends as one close that never failed.
TEST(MonthCloseFailing, EveryFailedWriteAsksForTheRerunThatFinishesTheClose)
{
    for (const char* archivos : {"/TolCi", "/AnxNC"}) {
        SCOPED_TRACE(archivos);
        QStringList whole;
        long writes = 0;
        {
            Closing t(9, 2021);
            t.setCarriedFigures();
            vt::test::killat::arm(archivos, 0);
            ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
            writes = vt::test::killat::gWrites;
            vt::test::killat::arm("", 0);
            whole = closeState(t);
        }
        ASSERT_GT(writes, 0);
        for (long n = 1; n <= writes; ++n) {
            SCOPED_TRACE(n);
            Closing t(9, 2021);
            t.setCarriedFigures();
            vt::test::killat::failFrom(archivos, n);
            const CloseOutcome outcome = vt::shell::runMonthClose();
            vt::test::killat::arm("", 0);
            EXPECT_NE(outcome, CloseOutcome::Done);
            EXPECT_FALSE(t.succeeded());
            ASSERT_FALSE(t.messages().boxTexts().isEmpty());
            EXPECT_TRUE(t.messages().boxTexts().last().endsWith(unfinished({}, "10/2021")))
                << t.messages().boxTexts().join('|').toStdString();

            t.messages().clear();
            EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
            EXPECT_EQ(t.messages().boxTexts(), QStringList{kExito});
            EXPECT_EQ(closeState(t), whole);
            EXPECT_FALSE(QFile::exists(t.folder() + "CierreMes202110.pen"));
        }
    }
}

namespace {

// March 2021 closing with 772 = 1.000 and 775 = 300, the carried figures, a fuel bracket of 80 %
// and, when asked, a purchase of March with fuel tax dated in February (the percentage is then
// not chosen by the bracket).
void setFuelAndCarried(Closing& t, bool otroMes)
{
    t.setCarriedFigures();
    vt::session::f29.posicionCmbPor544 = 99;
    t.exec("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('03','772',1000), ('03','775',300)");
    t.exec("INSERT INTO L36COD544 (AGNO, MES, TRAMO5) VALUES (2021, 3, 1)");
    if (otroMes) {
        t.booksExec("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra, ndImpto_c544, dtFechaDoc) "
                    "VALUES (3, 1, 30, 10, '2021-02-26 00:00:00')");
        // The month's purchase summary, as the period opening widens it and the feed lays it.
        vt::test::widenPurchaseSummary();
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::layBlankPurchaseSummary(vt::f29::f29Database(), "COMDATA_03", err))
            << err.text.toStdString();
    }
}

// What a close of March leaves: March and April's Form 29 records, the code store, the
// month-close table and the annex.
QStringList carriedState(Closing& t)
{
    QStringList out = closeState(t);
    for (const char* sql : {"SELECT * FROM F29_03", "SELECT * FROM F29_04",
                            "SELECT * FROM F29_child_1 ORDER BY f29Mes, f29Codigo, f29Valor"}) {
        vt::db::Error err;
        const bool read = vt::f29::f29Database().forEachRow(
            sql, {},
            [&](const vt::db::Database::RowView& r) {
                QString row = sql;
                for (int c = 0; c < r.columns(); ++c)
                    row += ' ' + r.name(c) + '=' + r.value(c).toString();
                out << row;
            },
            err);
        EXPECT_TRUE(read) << sql << ": " << err.text.toStdString();
    }
    return out;
}

// Another program holds a database (`db`: the Form 29 or the books) during one statement of the
// close, for each statement the close runs on it: the close either ends as the unheld one, or it
// shows no success and asks for the rerun, which then ends as the unheld one. otroMes: the
// fuel figures whose reads on that database change what is carried (the bracket on the Form 29
// database, the purchases dated in another month on the books).
void sweepHolds(vt::db::Database& (*db)(), bool otroMes)
{
    QStringList whole;
    std::vector<std::string> statements;
    {
        Closing t(3, 2021);
        setFuelAndCarried(t, otroMes);
        vt::test::StatementHold trace(db(), 0);
        ASSERT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        statements = trace.statements();
        whole = carriedState(t);
    }
    ASSERT_FALSE(statements.empty());
    int held = 0;
    for (int k = 1; k <= int(statements.size()); ++k) {
        SCOPED_TRACE(std::to_string(k) + ": " + statements[k - 1]);
        Closing t(3, 2021);
        setFuelAndCarried(t, otroMes);
        vt::db::Error err;
        ASSERT_TRUE(db().execute("PRAGMA busy_timeout = 100", err));
        CloseOutcome outcome;
        {
            vt::test::StatementHold hold(db(), k);
            outcome = vt::shell::runMonthClose();
            ASSERT_TRUE(hold.reached());
            ASSERT_EQ(hold.statements()[k - 1], statements[k - 1]);
            held += hold.held();
        }
        if (outcome == CloseOutcome::Done) {
            EXPECT_EQ(t.messages().boxTexts().last(), kExito);
            EXPECT_EQ(carriedState(t), whole);
            continue;
        }
        EXPECT_FALSE(t.succeeded()) << t.messages().boxTexts().join('|').toStdString();
        ASSERT_FALSE(t.messages().boxTexts().isEmpty());
        EXPECT_TRUE(t.messages().boxTexts().last().endsWith(unfinished({}, "04/2021")))
            << t.messages().boxTexts().join('|').toStdString();
        t.messages().clear();
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(carriedState(t), whole);
    }
    EXPECT_GT(held, 0);
}

} // namespace

TEST(MonthCloseSweep, EachStatementOnTheForm29DatabaseHeld) { sweepHolds(&vt::f29::f29Database, false); }

TEST(MonthCloseSweep, EachStatementOnTheBooksDatabaseHeld) { sweepHolds(&vt::books::booksDatabase, true); }

// The books database held by another program while the close recalculates, all through or only
// while the recalculation asks for the month's sales with withheld VAT (which it takes as none
// when the books cannot answer): the box names the books database, not the Form 29 one, no success
// is shown, and the rerun once it is free ends the close.
TEST(MonthClose, TheBooksHeldDuringTheRecalculationAreNamed)
{
    for (const bool throughout : {true, false}) {
        SCOPED_TRACE(throughout ? "throughout" : "during the withheld sales' read");
        Closing t(3, 2021);
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksDatabase().execute("PRAGMA busy_timeout = 200", err));
        if (throughout) {
            vt::test::HeldByAnotherProcess other(vt::books::booksDatabase().path(), "BEGIN EXCLUSIVE");
            ASSERT_TRUE(other.held());
            EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::FileInUse);
        } else {
            vt::test::StatementHold hold(vt::books::booksDatabase(), [](int, std::string_view sql) {
                return sql.find("ndIVARetPar > 0") != std::string_view::npos;
            });
            EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::FileInUse);
            EXPECT_TRUE(hold.held());
        }
        EXPECT_EQ(t.messages().boxTexts(),
                  QStringList{failed("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso.", "04/2021")});
        EXPECT_TRUE(t.record(2021, 4).empty());
        t.messages().clear();
        EXPECT_EQ(vt::shell::runMonthClose(), CloseOutcome::Done);
        EXPECT_EQ(t.messages().boxTexts(), QStringList{kExito});
    }
}

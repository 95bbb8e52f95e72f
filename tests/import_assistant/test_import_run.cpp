// The import run through a scripted import-file object: the log, the fresh canonical copy, the
// registry states, the stop, the record checks and marks, and the refusals.

#include "import_assistant/ImportRun.h"
#include "tests/import_assistant/AssistantFixture.h"

#include <QTextStream>

using vt::test::AssistantInstall;
using vt::test::ScriptedImport;

namespace {

// An installation with one source file and the data of a run for March 2021, ready for run(). A
// test sets the scripted columns, records and answers, or changes the disk, between the
// constructor and run(); the log, the process table and the canonical database then tell what the
// run did.
struct RunInstall : AssistantInstall {
    ScriptedImport imp;
    WzCallBack callBack;
    vt::ia::DatosCorrida datos;
    QString source;

    // The file name decides the canonical one: "compras marzo.txt" becomes compras_marzo_txt and
    // "rem.txt" becomes rem_txt. The record and error tables take the same stem, with _R1 and _ERR
    // after it.
    explicit RunInstall(int kind = 12, const QString& name = QStringLiteral("compras marzo.txt"))
    {
        handOverDb();
        source = path(QStringLiteral("datos/") + name);
        writeFile(QStringLiteral("datos/") + name, "x\n");
        // The file name and folder stay empty, as the whole path goes in datos.archivo. The last
        // two values are the period, March 2021, against which the checks hold the records.
        datos.id =
            IdentidadProceso{QString::fromLatin1(vt::test::kRutContr), QStringLiteral(" "), 5, kind, {}, {}, 3, 2021};
        datos.archivo = source;
        datos.plantilla.lId = 5;
        datos.plantilla.cPathWork = path(QStringLiteral("RUTS/12345678/IMPORT/Compras"));
        datos.rutaParam = path(QStringLiteral("PAR/TolmarPAWZ21.MDB"));
        datos.logPath = programFolder() + QStringLiteral("/LogWz.log");
    }
    vt::ia::ResultadoCorrida run() { return vt::ia::CorreImportacion(*app, imp, callBack, datos, nullptr); }
    // A log that cannot be opened gives an empty list, so last() needs a run that has logged at
    // least one step.
    QStringList log() const
    {
        QFile f(datos.logPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The query names no process, so it has a clear answer while the installation holds a single
    // row in tblArch.
    int estado() const { return scalar(templatesDb(), QStringLiteral("SELECT nEstado FROM tblArch")).toInt(); }
    // The path is the one of the default file name. A test that gives the constructor another name
    // has to query its own database.
    QVariant icn(const QString& sql) const
    {
        return scalar(path(QStringLiteral("RUTS/12345678/IMPORT/Compras/compras_marzo_txt.mdb")), sql);
    }
};

// Purchases columns: month, year, date, origin, type, the four credit amounts.
QVariantList compra(const QString& estado, const QVariant& mes, const QVariant& ano, const QVariant& fecha,
                    const QString& origen, const QString& tipo, const QVariant& credito = 0.0)
{
    // The two leading values are the record's state and error type; the other nine follow the
    // order of kCompras. The credit goes to dCFRealizable, and the other three credit columns are
    // 0.
    return {estado, 0, mes, ano, fecha, origen, tipo, credito, 0.0, 0.0, 0.0};
}
// The order must stay that of the values in compra(), counted from its third one; a name moved
// alone would pair a column with another column's value.
const QStringList kCompras{
    QStringLiteral("nMesWrk"),         QStringLiteral("nAno"),      QStringLiteral("dFechaDoc"),
    QStringLiteral("bOrigenNacional"), QStringLiteral("nTipoDoc"),  QStringLiteral("dCFRealizable"),
    QStringLiteral("dCFActFijo"),      QStringLiteral("dCFGastos"), QStringLiteral("dCFOtros")};

} // namespace

TEST(ImportRun, StepsStatesAndAFreshCanonicalCopy)
{
    RunInstall r(10, QStringLiteral("rem.txt"));
    // Each record has two values more than the columns named here: state and error type come
    // first, then month 3 and year 2021. That is the run's period, so the checks find nothing to
    // mark.
    r.imp.columns = {QStringLiteral("nbMes"), QStringLiteral("nAno")};
    r.imp.records = {{QStringLiteral(" "), 0, 3, 2021}, {QStringLiteral(" "), 0, 3, 2021}};
    // A file left from an earlier run is replaced.
    r.writeFile(QStringLiteral("RUTS/12345678/IMPORT/Compras/rem_txt.mdb"), "old");
    const auto res = r.run();
    ASSERT_TRUE(res.preparada);
    EXPECT_EQ(res.canonica, r.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/rem_txt.mdb")));
    EXPECT_EQ(res.estado, 3);
    EXPECT_EQ(r.estado(), 3);
    EXPECT_EQ(r.imp.archivo, r.source);
    EXPECT_EQ(r.callBack.nPasoAviso, 1);
    EXPECT_EQ(res.revision.marcados(), 0);
    EXPECT_EQ(r.callBack.lRegBuenos, 2);
    // The log's first line is left out, and the others must match step for step. The process is
    // registered with 1 before the import starts and with 3 after it, so a run that breaks off in
    // between leaves no 3 behind.
    const QStringList log = r.log();
    ASSERT_GE(log.size(), 3);
    // The work folder exists (the old file lies in it): no folder is made.
    EXPECT_EQ(log.mid(1).join(QLatin1Char(',')),
              QStringList({"INIT sesion",     "Vav.NomBDCano",        "Set.NomBDCano",      "Chk.PathWork",
                           "Chk.BDCanoNew",   "Ter.ICNAlias",         "Set.CopyCanoNew",    "Set.ICNAlias",
                           "Ter.PARAMAlias",  "Set.PARAMAlias",       "Set.ImpArch",        "Set.ImpArch.Plt",
                           "Set.ImpArch.App", "Set.ImpArch.CallBack", "Get.FileNameArch",   "Reg.LevelImp(1)",
                           "Do.Imp.Importar", "Set.ICNAlias_2",       "Qry.CallBack",       "Reg.LevelImp(3)",
                           "Qry.CallBack",    "Set.ADODC.CxStr",      "Set.ADODC.RsSource", "Do.ADODC.Refresh",
                           "Do.Imp.Active"})
                  .join(QLatin1Char(',')));
    EXPECT_TRUE(r.app->isOpen(QStringLiteral("ICN")));
    EXPECT_TRUE(r.messages().boxTexts().isEmpty()) << r.messages().boxTexts().join(QLatin1Char('|')).toStdString();
}

TEST(ImportRun, BadRecordsOrAStopRegisterTwo)
{
    RunInstall bad;
    bad.imp.columns = kCompras;
    bad.imp.records = {compra(QStringLiteral("x"), 3, 2021, QString(), QStringLiteral("S"), QStringLiteral("FA"))};
    // The record carries the run's own period, so state 2 comes from the engine's count of bad
    // records and not from a later check.
    bad.imp.bad = 1;
    EXPECT_EQ(bad.run().estado, 2);

    RunInstall stop;
    stop.imp.columns = kCompras;
    // Month 4 lies outside the run's March: had the checks run, they would have written an error
    // row, which gives the count of 0 below its meaning.
    stop.imp.records = {compra(QStringLiteral(" "), 4, 2021, QString(), QStringLiteral("S"), QStringLiteral("FA"))};
    stop.imp.cancel = true;
    const auto res = stop.run();
    EXPECT_TRUE(res.detenida);
    EXPECT_EQ(stop.estado(), 2);
    // A stopped run checks nothing.
    EXPECT_EQ(stop.icn(QStringLiteral("SELECT COUNT(*) FROM compras_marzo_txt_ERR")).toInt(), 0);
    // A full run goes on from here to Reg.LevelImp(3) and the ADODC steps.
    EXPECT_EQ(stop.log().last(), QStringLiteral("Qry.CallBack"));
    // This installation starts without the work folder, so the run makes it and logs that step.
    const QStringList made = stop.log();
    EXPECT_TRUE(made.contains(QStringLiteral("Mak.PathPLT"))) << made.join(QLatin1Char(',')).toStdString();
}

TEST(ImportRun, PurchaseChecksAndMarks)
{
    RunInstall r;
    r.imp.columns = kCompras;
    r.imp.records = {
        compra(QStringLiteral(" "), 3, 2021, QStringLiteral("2021-03-10"), QStringLiteral("S"),
               QStringLiteral("FA")), // 1 good
        compra(QStringLiteral(" "), 3, 2021, QStringLiteral("2021-04-01"), QStringLiteral("S"),
               QStringLiteral("FA")), // 2 next month
        compra(QStringLiteral(" "), 4, 2021, QStringLiteral("2021-04-01"), QStringLiteral("S"),
               QStringLiteral("FA")), // 3 month and date
        compra(QStringLiteral(" "), 3, 2021, QStringLiteral("2021-03-01"), QStringLiteral("N"),
               QStringLiteral("FC")), // 4 foreign FC
        compra(QStringLiteral(" "), 3, 2021, QStringLiteral("2021-03-01"), QStringLiteral("N"),
               QStringLiteral("fa")), // 5 foreign fa
        compra(QStringLiteral(" "), 3, 2021, QStringLiteral("2020-12-15"), QStringLiteral("S"), QStringLiteral("FA"),
               100.0), // 6 three months
        compra(QStringLiteral(" "), 3, 2021, QStringLiteral("2021-01-15"), QStringLiteral("S"), QStringLiteral("FA"),
               100.0), // 7 two months
        compra(QStringLiteral("x"), 5, 2020, QStringLiteral("2021-04-01"), QStringLiteral("S"),
               QStringLiteral("FA")), // 8 already x
        compra(QStringLiteral(" "), QVariant(), QVariant(), QString(), QStringLiteral("S"),
               QStringLiteral("FA")), // 9 Null
    };
    // Record 3 is counted under its period and record 2 under its date: record 3 has an April date
    // too, but is already refused for its month, and record 8 came in refused. Record 4 is the
    // refused type. The last count takes record 6, a credit dated three months before the period,
    // and not record 7, at two months.
    const auto res = r.run();
    EXPECT_EQ(res.revision.periodo, 1);
    EXPECT_EQ(res.revision.fecha, 1);
    EXPECT_EQ(res.revision.tipo, 1);
    EXPECT_EQ(res.revision.contDfl, 1);
    struct Row {
        int num;
        const char* state;
        int error;
        int errorRows;
    };
    // Record 3 keeps the month's code although its date is refused too, hence its two error rows.
    // Record 8 came in marked: it gets a row for its date, but keeps error type 0 and has no row
    // for its month. Records 6 and 7 stay unmarked, as an old document is counted and not refused.
    // Record 9 shows that a Null month and year are no mismatch.
    const Row rows[] = {{1, " ", 0, 0}, {2, "x", 18230, 1}, {3, "x", 18169, 2}, {4, "x", 18149, 1}, {5, " ", 0, 0},
                        {6, " ", 0, 0}, {7, " ", 0, 0},     {8, "x", 0, 1},     {9, " ", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.num);
        EXPECT_EQ(r.icn(QStringLiteral("SELECT cRegState FROM compras_marzo_txt_R1 WHERE lRegNum = %1").arg(row.num))
                      .toString(),
                  QLatin1String(row.state));
        EXPECT_EQ(
            r.icn(QStringLiteral("SELECT nErrType FROM compras_marzo_txt_R1 WHERE lRegNum = %1").arg(row.num)).toInt(),
            row.error);
        EXPECT_EQ(
            r.icn(QStringLiteral("SELECT COUNT(*) FROM compras_marzo_txt_ERR WHERE lRegNum = %1").arg(row.num)).toInt(),
            row.errorRows);
    }
    EXPECT_EQ(r.icn(QStringLiteral("SELECT cData FROM compras_marzo_txt_ERR WHERE cNomCampo = 'nTipoDoc'")).toString(),
              QStringLiteral("FC"));
    // Every error row in the order written (id, record, field, value, code): the engine's, then the run's.
    EXPECT_EQ(
        r.icn(QStringLiteral("SELECT group_concat(Nz(lRegID, '-') || ' ' || lRegNum || ' ' || cNomCampo || ' ' || "
                             "cData || ' ' || nErrType, '; ') FROM (SELECT * FROM compras_marzo_txt_ERR "
                             "ORDER BY rowid)"))
            .toString()
            .toStdString(),
        "1 2 dFechaDoc 2021-04-01 18230; 1 3 nmeswrk 4 18169; 1 3 dFechaDoc 2021-04-01 18230; "
        "1 4 nTipoDoc FC 18149; 1 8 dFechaDoc 2021-04-01 18230");
}

TEST(ImportRun, RefusedMarkRegistersTwo)
{
    RunInstall r(10, QStringLiteral("rem.txt"));
    // A record table without the state column cannot be marked.
    r.imp.columns = {QStringLiteral("nbMes"), QStringLiteral("nAno")};
    // Month 4 against a March period makes this a record the checks would mark, so finding it
    // unmarked at the end shows that the failed checks changed nothing.
    r.imp.records = {{QStringLiteral(" "), 0, 4, 2021}};
    // run() passes no view, so the import is called directly here, with a view that acts in the
    // middle of the run.
    const auto res = [&] {
        // Break the marking: the error table goes away after the engine wrote it.
        struct Dropping : vt::ia::VistaCorrida {
            Aplicacion* app;
            void detenerHabilitado(bool) override {}
            void procesando(bool on) override
            {
                vt::db::Error err;
                if (on)
                    app->db(QStringLiteral("ICN")).execute(QStringLiteral("DROP TABLE rem_txt_ERR"), err);
            }
        } vista;
        // The pointer has no initial value, so it must be set before the run can call
        // procesando().
        vista.app = r.app.get();
        return vt::ia::CorreImportacion(*r.app, r.imp, r.callBack, r.datos, &vista);
    }();
    EXPECT_FALSE(res.revision.fallas.isEmpty());
    // The engine counted no bad record; failed checks alone are enough to register 2 in place of
    // 3.
    EXPECT_EQ(res.estado, 2);
    EXPECT_EQ(r.estado(), 2);
    ASSERT_FALSE(r.messages().boxTexts().isEmpty());
    EXPECT_TRUE(r.messages().boxTexts().last().startsWith(QStringLiteral("No se pudieron revisar")));
    // The checks that failed leave the record table as it was: the record of another month stays unmarked.
    EXPECT_EQ(r.scalar(r.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/rem_txt.mdb")),
                       QStringLiteral("SELECT cRegState || '/' || Nz(nErrType, 0) FROM rem_txt_R1"))
                  .toString(),
              QStringLiteral(" /0"));
}

TEST(ImportRun, SameNamedFileOfAnotherPendingProcessIsRefused)
{
    RunInstall first;
    first.imp.columns = kCompras;
    ASSERT_EQ(first.run().estado, 3);
    first.messages().clear();
    // The same name in another folder maps to the same canonical database.
    first.writeFile(QStringLiteral("otros/compras marzo.txt"), "y\n");
    first.datos.archivo = first.path(QStringLiteral("otros/compras marzo.txt"));
    // A second import object starts its own count of imports, so the 0 below shows that the
    // refused run never started the engine.
    ScriptedImport second;
    const auto res = vt::ia::CorreImportacion(*first.app, second, first.callBack, first.datos, nullptr);
    EXPECT_FALSE(res.preparada);
    EXPECT_EQ(second.imports, 0);
    ASSERT_EQ(first.messages().boxTexts().size(), 1);
    EXPECT_EQ(AssistantInstall::scalar(first.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblArch")).toInt(), 1);
}

TEST(ImportRun, FailedPreparationStepIsReported)
{
    RunInstall r;
    // New canonical databases are copied from this one, so the run gets as far as Set.CopyCanoNew
    // and stops there.
    QFile::remove(r.path(QStringLiteral("PAR/CanClean_97.mdb")));
    const auto res = r.run();
    EXPECT_FALSE(res.preparada);
    EXPECT_EQ(r.log().last(), QStringLiteral("Set.CopyCanoNew"));
    ASSERT_EQ(r.messages().boxTexts().size(), 1);
    EXPECT_TRUE(r.messages().boxTexts().first().contains(QStringLiteral("Set.CopyCanoNew")));
    // The process is registered after the preparation steps, so a failure among them leaves no row
    // behind.
    EXPECT_EQ(AssistantInstall::scalar(r.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblArch")).toInt(), 0);
}

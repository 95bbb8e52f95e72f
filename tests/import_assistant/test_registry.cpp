// The process registry and hand-over rows, the deletion of a pending process and of a template.

#include "import_assistant/Registry.h"
#include "tests/import_assistant/AssistantFixture.h"

using vt::test::AssistantInstall;

namespace {

// Two calls with the same arguments give the same process, and the tests use this to register it
// again or to ask for it. Month 3, year 2021 and the one-blank text are the values with which
// ProcesoPendiente is called later, so they have to agree with those calls.
IdentidadProceso identidad(int kind, const QString& nombre = QStringLiteral("rem 03.txt"))
{
    return IdentidadProceso{QString::fromLatin1(vt::test::kRutContr),
                            QStringLiteral(" "),
                            7,
                            kind,
                            nombre,
                            QStringLiteral("/datos"),
                            3,
                            2021};
}

} // namespace

TEST(ProcessRegistry, NamesOfTheCanonicalDatabase)
{
    // The folder is dropped, and blanks and points become underscores. The point of the extension
    // is kept in this way, so "datos.txt" and "datos.csv" would get different databases. The table
    // names are then taken from the canonical path, without its ".mdb".
    EXPECT_EQ(baseCanonica(QStringLiteral("/x/mis datos.2021.txt")), QStringLiteral("mis_datos_2021_txt"));
    const QString c = rutaCanonica(QStringLiteral("/r/IMPORT/Compras"), QStringLiteral("/x/mis datos.2021.txt"));
    EXPECT_EQ(c, QStringLiteral("/r/IMPORT/Compras/mis_datos_2021_txt.mdb"));
    EXPECT_EQ(tablaRegistros(c), QStringLiteral("mis_datos_2021_txt_R1"));
    EXPECT_EQ(tablaErrores(c), QStringLiteral("mis_datos_2021_txt_ERR"));
    // The parts are joined without zeros in front: 2021, 3, 5, 9, 7, 4 gives "202135974". The
    // length therefore changes with the date and time. FormateaFechaHora puts the month before the
    // day, so 3 July reads "7-3-2021", and without the time it ignores the QTime, which may be
    // null.
    EXPECT_EQ(GeneraMarcaTiempo(QDateTime(QDate(2021, 3, 5), QTime(9, 7, 4))), QStringLiteral("202135974"));
    EXPECT_EQ(FormateaFechaHora(QDate(2021, 3, 5), QTime(9, 7, 2), true), QStringLiteral("3-5-2021 9:7:2"));
    EXPECT_EQ(FormateaFechaHora(QDate(2021, 7, 3), QTime(), false), QStringLiteral("7-3-2021"));
}

TEST(ProcessRegistry, SourceFileNames)
{
    struct Case {
        QString path;
        bool ok;
    };
    // Just the file name is judged: the hyphen in the folder "/a-b/" passes, while the one in
    // "compras-marzo.txt" is refused. "ñ" and "Ñ" are accepted, but "Ú" isn't. The limit is 50
    // characters, with 51 refused, and an empty path passes.
    const Case cases[] = {
        {QStringLiteral("/a-b/Compras marzo_2021.txt"), true},
        {QStringLiteral("/x/año ÑANDÚ.txt"), false}, // accented vowel
        {QStringLiteral("/x/año Ñandu.txt"), true},
        {QStringLiteral("/x/compras-marzo.txt"), false},
        {QStringLiteral("/x/") + QString(50, QLatin1Char('a')), true},
        {QStringLiteral("/x/") + QString(51, QLatin1Char('a')), false},
        {QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ValidaNombreArchivo(c.path), c.ok);
    }
}

TEST(ProcessRegistry, RowsByBookKind)
{
    AssistantInstall install;
    const QString imp = install.handOverDb();
    struct Case {
        int kind;
        int origen;
        int destino;
    };
    // The book kind decides both codes of the hand-over row: 17 and 18 change the origin to 5, and
    // 25 changes the destination to 5. A new kind needs its own case here.
    const Case cases[] = {{12, 4, 3}, {17, 5, 3}, {18, 5, 3}, {25, 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A path for each kind keeps the four rows apart, since DESCFILE is searched by cPltName.
        // No file is created there: registering a process doesn't need its database to exist.
        const QString canonica = install.path(QStringLiteral("RUTS/12345678/IMPORT/x/k%1.mdb").arg(c.kind));
        ASSERT_TRUE(RegistraProceso(*install.app, identidad(c.kind), 3, canonica, imp,
                                    QDateTime(QDate(2021, 3, 5), QTime(9, 7, 4))));
        EXPECT_EQ(
            AssistantInstall::scalar(imp, QStringLiteral("SELECT nOrigen FROM DESCFILE WHERE cPltName = ?"), {canonica})
                .toInt(),
            c.origen);
        EXPECT_EQ(
            AssistantInstall::scalar(imp, QStringLiteral("SELECT nDest FROM DESCFILE WHERE cPltName = ?"), {canonica})
                .toInt(),
            c.destino);
        EXPECT_EQ(AssistantInstall::scalar(imp, QStringLiteral("SELECT cFileName FROM DESCFILE WHERE cPltName = ?"),
                                           {canonica})
                      .toString(),
                  QStringLiteral("k%1_R1").arg(c.kind));
        EXPECT_EQ(AssistantInstall::scalar(imp, QStringLiteral("SELECT cTimeStamp FROM DESCFILE WHERE cPltName = ?"),
                                           {canonica})
                      .toString(),
                  QStringLiteral("202135974"));
        // The registry keeps the day alone: the process was registered at 9:07:04 and the stored
        // time is midnight. The time of day survives in the cTimeStamp of the hand-over row.
        EXPECT_EQ(AssistantInstall::scalar(install.templatesDb(),
                                           QStringLiteral("SELECT dFechaProceso FROM tblArch WHERE IdProceso = ?"),
                                           {c.kind})
                      .toString(),
                  QStringLiteral("2021-03-05 00:00:00"));
    }
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

TEST(ProcessRegistry, RegisteringAgainReplacesBothRows)
{
    AssistantInstall install;
    const QString imp = install.handOverDb();
    const QString canonica = install.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/rem_03_txt.mdb"));
    const QDateTime t(QDate(2021, 3, 5), QTime(9, 0));
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 1, canonica, imp, t));
    // The same identity and path with another state and the next day. Both tables must still have
    // one row, with the new state; the 6 March read back below shows that the date was replaced as
    // well.
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 3, canonica, imp, t.addDays(1)));
    EXPECT_EQ(AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblArch")).toInt(),
              1);
    EXPECT_EQ(AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT nEstado FROM tblArch")).toInt(),
              3);
    EXPECT_EQ(AssistantInstall::scalar(imp, QStringLiteral("SELECT COUNT(*) FROM DESCFILE")).toInt(), 1);
    EXPECT_EQ(AssistantInstall::scalar(imp, QStringLiteral("SELECT nState FROM DESCFILE")).toInt(), 3);

    // The pending list finds it; a row in state 6 is not pending.
    std::vector<ProcesoRegistrado> filas;
    ASSERT_TRUE(
        ProcesoPendiente(*install.app, QString::fromLatin1(vt::test::kRutContr), QStringLiteral(" "), 3, 2021, filas));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].cCanonica, canonica);
    EXPECT_EQ(filas[0].dFechaProceso.toDate(), QDate(2021, 3, 6));
    EXPECT_TRUE(filas[0].dFechaInyec.isNull());
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 6, canonica, imp, t));
    std::vector<ProcesoRegistrado> ninguna;
    // The function returns false when nothing is pending, so false by itself doesn't mean that the
    // query failed.
    EXPECT_FALSE(ProcesoPendiente(*install.app, QString::fromLatin1(vt::test::kRutContr), QStringLiteral(" "), 3, 2021,
                                  ninguna));
}

TEST(ProcessRegistry, FailedHandOverLeavesTheRegistryAsItWas)
{
    AssistantInstall install;
    const QString imp = install.handOverDb();
    const QString canonica = install.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/rem_03_txt.mdb"));
    const QDateTime t(QDate(2021, 3, 5), QTime(9, 0));
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 2, canonica, imp, t));
    {
        // The table is dropped through a connection of its own, closed at the end of the block, so
        // that RegistraProceso meets a hand-over database that opens but can't take the row.
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(imp, err));
        ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE DESCFILE"), err));
    }
    EXPECT_FALSE(RegistraProceso(*install.app, identidad(12), 3, canonica, imp, t));
    // The two rows are in different databases, yet they must change together: the failed hand-over
    // leaves the registry in state 2 and not in the 3 just asked for. The user is told in a box,
    // and "IMPORT" is closed again even on this path, so a later attempt can open it.
    EXPECT_EQ(AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT nEstado FROM tblArch")).toInt(),
              2);
    EXPECT_EQ(AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblArch")).toInt(),
              1);
    ASSERT_FALSE(install.messages().boxTexts().isEmpty());
    EXPECT_TRUE(install.messages().boxTexts().last().contains(QStringLiteral("RegistraProceso")));
    EXPECT_FALSE(install.app->isOpen(QStringLiteral("IMPORT")));
}

TEST(ProcessRegistry, CanonicalPathHeldByAnotherPendingProcess)
{
    AssistantInstall install;
    const QString imp = install.handOverDb();
    const QString canonica = install.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/rem_03_txt.mdb"));
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 3, canonica, imp, QDateTime::currentDateTime()));
    // Differs from the registered process in its folder alone, which is enough to make it another
    // one. Two files of the same name in different folders lead to the same canonical path, and
    // the second would overwrite the pending work of the first.
    IdentidadProceso otra = identidad(12);
    otra.cPath = QStringLiteral("/otra/carpeta");
    vt::db::Error err;
    EXPECT_TRUE(canonicaOcupada(*install.app, canonica, otra, err));
    EXPECT_FALSE(canonicaOcupada(*install.app, canonica, identidad(12), err)); // the same process again
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 6, canonica, imp, QDateTime::currentDateTime()));
    EXPECT_FALSE(canonicaOcupada(*install.app, canonica, otra, err)); // injected: free again
    // canonicaOcupada also has its error to report, so a false is to be trusted as "free" only
    // with err still clean.
    EXPECT_TRUE(err.ok());
}

TEST(ProcessRegistry, DeletingAPendingProcess)
{
    AssistantInstall install;
    const QString imp = install.handOverDb();
    const QString canonica = install.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/rem_03_txt.mdb"));
    QDir().mkpath(QFileInfo(canonica).path());
    // A real file is put at the canonical path, because the deletion has to remove it along with
    // the two rows. Without it, the last check would pass with nothing deleted.
    vt::fs::copyFile(install.path(QStringLiteral("PAR/CanClean_97.mdb")), canonica, true);
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 3, canonica, imp, QDateTime::currentDateTime()));
    std::vector<ProcesoRegistrado> filas;
    ASSERT_TRUE(
        ProcesoPendiente(*install.app, QString::fromLatin1(vt::test::kRutContr), QStringLiteral(" "), 3, 2021, filas));

    // The main program moved it on meanwhile: nothing is deleted.
    ASSERT_TRUE(RegistraProceso(*install.app, identidad(12), 4, canonica, imp, QDateTime::currentDateTime()));
    // filas[0] was read in state 3 and the registry now says 4. The deletion compares the state
    // the caller saw with the stored one, and on a difference touches neither the rows nor the
    // file.
    EXPECT_EQ(EliminaProcesoPendiente(*install.app, filas[0], imp), Eliminacion::EstadoCambiado);
    EXPECT_EQ(AssistantInstall::scalar(imp, QStringLiteral("SELECT COUNT(*) FROM DESCFILE")).toInt(), 1);
    EXPECT_TRUE(QFile::exists(canonica));

    // Stands for a list read again: with the state agreeing, the same call goes through. State 4
    // in itself doesn't prevent the deletion.
    filas[0].nEstado = 4;
    EXPECT_EQ(EliminaProcesoPendiente(*install.app, filas[0], imp), Eliminacion::Hecha);
    EXPECT_EQ(AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblArch")).toInt(),
              0);
    EXPECT_EQ(AssistantInstall::scalar(imp, QStringLiteral("SELECT COUNT(*) FROM DESCFILE")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(canonica));
}

TEST(ProcessRegistry, DeletingATemplateTakesItsRowsAndProcesses)
{
    AssistantInstall install;
    vt::db::Error err;
    Plantilla p;
    p.cNombre = QStringLiteral("Compras");
    p.lIdDoc = 12;
    p.registros = {RegistroPlantilla{12, {CampoPlantilla{12001, {}, 1, 0, 0}}}};
    // The second template has the same document and the same fields as the first, so a deletion
    // that went by document instead of by template would take its rows too.
    Plantilla queda;
    queda.cNombre = QStringLiteral("Otra");
    queda.lIdDoc = 12;
    queda.registros = p.registros;
    ASSERT_TRUE(p.Save(*install.app, err) && queda.Save(*install.app, err));
    IdentidadProceso id = identidad(12);
    // p.lId is read after Save, and the process must carry it: the deletion finds the processes of
    // a template by this number.
    id.lIdPlt = p.lId;
    ASSERT_TRUE(RegistraProceso(*install.app, id, 3, QStringLiteral("/c.mdb"), install.handOverDb(),
                                QDateTime::currentDateTime()));
    ASSERT_TRUE(RegistraHistorico(*install.app, p.lId, QStringLiteral("12345678"), QStringLiteral(" "),
                                  QStringLiteral("/d"), QDateTime::currentDateTime(), err));
    EXPECT_TRUE(ExistePlantilla(*install.app, QStringLiteral("  Compras "), err));
    // A blank name counts as existing, so a caller that refuses names already taken refuses an
    // empty one by the same test. Blanks around a name are ignored in the comparison.
    EXPECT_TRUE(ExistePlantilla(*install.app, QStringLiteral("   "), err));
    EXPECT_FALSE(ExistePlantilla(*install.app, QStringLiteral("Nueva"), err));
    ASSERT_TRUE(EliminaPlantilla(*install.app, p.lId, err)) << err.text.toStdString();
    EXPECT_FALSE(ExistePlantilla(*install.app, QStringLiteral("Compras"), err));
    // The one row left in each of the first two tables belongs to "Otra", which has one record
    // with one field. The process and the history row were of the deleted template, so their
    // tables end empty.
    const std::pair<const char*, int> left[] = {
        {"tblPltRegS", 1}, {"tblPltCamps", 1}, {"tblArch", 0}, {"tblPltRel", 0}};
    for (const auto& [table, rows] : left) {
        EXPECT_EQ(
            AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(),
            rows)
            << table;
    }
}

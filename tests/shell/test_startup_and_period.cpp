// The main window's start-up, login, opening and closing of a period, repair and menus, over an
// installation laid out as the installer does.

#include "admin/MonthRegistry.h"
#include "admin/PasswordHash.h"
#include "admin/SessionStart.h"
#include "admin/TaxpayerTake.h"
#include "common/WindowPlacement.h"
#include "common/ui/InputControls.h"
#include "form29/EntryMode.h"
#include "form29/feed/FeedSteps.h"
#include "form29/pages/PageWindows.h"
#include "platform/db/Database.h"
#include "platform/dbf/Dbf.h"
#include "platform/folders/Folders.h"
#include "platform/fs/CaseTwins.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "session/BooksState.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "shell/PeriodOpen.h"
#include "shell/SampleTaxpayer.h"
#include "shell/ui/MdiMain.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Snapshot.h"

#include "tests/shell/ShellFixture.h"
#include "tests/support/Wait.h"
#include <QApplication>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

using vt::test::kLeaves;
using vt::test::leave;
using vt::test::LeaveBy;
using vt::test::leaveName;
using vt::test::ShellInstall;

namespace {

const QString kEnUso = QStringLiteral("Algún usuario ya se encuentra trabajando con el contribuyente seleccionado. "
                                      "Recuerde que el acceso a los contribuyentes es permitido de a un usuario a la "
                                      "vez.");

class StartupTest : public ::testing::Test {
protected:
    ShellInstall install;

    int sessionRows(const char* where)
    {
        return install
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_PROD_SESION WHERE ") + QLatin1String(where))
            .toInt();
    }
    vt::test::ShellInstall::SecondTaxpayer addSecondTaxpayer() { return install.addSecondTaxpayer(); }
    static void pickTaxpayer(frmContrib& w, const QString& nombre, int mes) { ShellInstall::pick(w, nombre, mes); }
    // The Form 29 database of the sample taxpayer for 2021, copied from the template.
    QString placeF29()
    {
        const QString f = install.taxpayerFile(QStringLiteral("TOLF2921.MDB"));
        EXPECT_TRUE(vt::fs::copyFile(install.path(QStringLiteral("NEW/TOLF29.MDB")), f));
        return f;
    }
};

TEST_F(StartupTest, InstallerLaysOutOnceAndKeepsThePasswordHashed)
{
    ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
    for (const char* f : {"NEW/Nol.Mdb", "NEW/DefL.mdb", "NEW/TOLF29.MDB", "NEW/PPM_MIN.MDB", "NEW/TolCier.dbf",
                          "PAR/BVParamNOL_2012.mdb", "PAR/AnxNCon.dbf", "PAR/IvaArg.dbf", "BIN/GlobalComp.ini"})
        EXPECT_TRUE(install.report.created.contains(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(QFile::exists(install.taxpayerFile(QStringLiteral("MSATB03.DBF"))));
    const QString clave = install.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO")).toString();
    EXPECT_TRUE(vt::admin::isPasswordHash(clave));
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB")).toInt(), 1);
    // The parameter table starts with 2021 and 2022 as the parameter service gives them.
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE PAR_ANIO IN (2021, 2022)")).toInt(),
        96);
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 2 AND PAR_ANIO = 2021 AND "
                                         "PAR_MES = 12"))
                  .toDouble(),
              54171);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    const auto again = vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.created.isEmpty()) << again.created.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO")).toInt(), 1);
}

// The Form 50 lines: laid out in a new parameter database, and at the next layout into one of an
// earlier installation, whose line table is empty or lacks lines; a line already there is kept.
TEST_F(StartupTest, InstallerLaysOutTheForm50LinesAlsoIntoAnEarlierParameterDatabase)
{
    ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
    vt::db::Database par;
    vt::db::Error err;
    ASSERT_TRUE(par.open(install.path(QStringLiteral("PAR/BVParamNOL_2012.mdb")), err)) << err.text.toStdString();
    const auto lineas = [&] {
        QStringList filas;
        par.forEachRow(
            QStringLiteral("SELECT nLinea, nSeccion, Nz(cDescripc, '') FROM Form50_v31 ORDER BY nLinea"), {},
            [&](const vt::db::Database::RowView& f) {
                filas << QStringLiteral("%1/%2%3")
                             .arg(f.value(0).toInt())
                             .arg(f.value(1).toInt())
                             .arg(f.value(2).toString());
            },
            err);
        return filas;
    };
    const QStringList nuevas = lineas();
    ASSERT_EQ(nuevas.size(), 42);
    for (int n = 1; n <= 42; ++n)
        EXPECT_TRUE(nuevas[n - 1].startsWith(QString::number(n) + QLatin1Char('/'))) << nuevas[n - 1].toStdString();
    // The sub-sections of the form, first and last lines of some.
    for (const char* l : {"1/1", "4/1", "5/2", "22/4", "23/5", "39/7", "40/8", "42/8"})
        EXPECT_TRUE(nuevas.contains(QString::fromLatin1(l))) << l;
    EXPECT_EQ(par.scalar(QStringLiteral("SELECT COUNT(*) FROM Form50_v31 WHERE cDescripc IS NOT NULL OR nTipo IS NOT "
                                        "NULL OR cCod1 IS NOT NULL OR Cod4 IS NOT NULL OR cTasa IS NOT NULL"),
                         err)
                  .toInt(),
              0);

    struct Case {
        const char* what;
        const char* antes;
        const char* linea7; // the caption line 7 keeps
    };
    const Case cases[] = {
        {"an empty line table", "DELETE FROM Form50_v31", ""},
        {"a table with one line named by the office",
         "DELETE FROM Form50_v31 WHERE nLinea <> 7; UPDATE Form50_v31 SET cDescripc = 'Licencias' WHERE nLinea = 7",
         "Licencias"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& sql : QString::fromLatin1(c.antes).split(QStringLiteral("; ")))
            ASSERT_TRUE(par.execute(sql, err)) << err.text.toStdString();
        const auto again = vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
        ASSERT_TRUE(again.ok) << again.error.toStdString();
        QStringList esperadas = nuevas;
        esperadas[6] += QString::fromLatin1(c.linea7);
        EXPECT_EQ(lineas(), esperadas);
    }
}

TEST_F(StartupTest, InstallerSetsAsideFilesThatAreNoDatabaseAndLaysThemAnew)
{
    ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
    struct Case {
        const char* file;
        QByteArray content;
        const char* pattern;
    };
    const Case cases[] = {
        {"NEW/Nol.Mdb", QByteArray(), "Nol.DANADA-*.Mdb"},
        {"NEW/TOLF29.MDB", QByteArray("no es una base"), "TOLF29.DANADA-*.MDB"},
        {"PAR/IvaArg.dbf", QByteArray(40, 'x'), "IvaArg.DANADA-*.dbf"},
    };
    for (const Case& c : cases) {
        QFile f(install.path(QString::fromLatin1(c.file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
    }
    const auto again = vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromLatin1(c.file);
        EXPECT_TRUE(again.created.contains(file));
        EXPECT_TRUE(again.setAside.contains(file));
        const QFileInfo fi(install.path(file));
        const QStringList apartados = fi.dir().entryList({QString::fromLatin1(c.pattern)}, QDir::Files);
        ASSERT_EQ(apartados.size(), 1);
        QFile kept(fi.dir().filePath(apartados.at(0)));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.content);
        EXPECT_GT(fi.size(), 0);
    }
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(install.path(QStringLiteral("NEW/Nol.Mdb")), err));
    EXPECT_FALSE(db.tables(err).isEmpty());
    // A sound installation is left as it is.
    const auto third = vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
    EXPECT_TRUE(third.created.isEmpty() && third.setAside.isEmpty());
}

namespace {

// Shown, the menu bar shows every menu, none dropped into its overflow button: the window is as
// wide as the bar needs, up to the screen's width.
void expectEveryMenuShown(MdiMain& w)
{
    w.show();
    QApplication::processEvents();
    auto* extension = w.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_TRUE(extension);
    EXPECT_TRUE(!extension->isVisible() || w.frameGeometry().width() >= w.screen()->availableGeometry().width())
        << w.width() << " " << w.menuBar()->sizeHint().width();
}

} // namespace

// Desktops whose font is larger still than the one above.
TEST_F(StartupTest, EveryMenuIsShownWhateverTheDesktopsFont)
{
    const QFont escritorio = QApplication::font();
    for (const double puntos : {2.0, 3.0, 5.0}) {
        SCOPED_TRACE(puntos);
        QFont mayor = escritorio;
        mayor.setPointSizeF(escritorio.pointSizeF() + puntos);
        QApplication::setFont(mayor);
        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        expectEveryMenuShown(main);
        main.Unload();
    }
    QApplication::setFont(escritorio);
}

TEST_F(StartupTest, FreshInstallationOpensTheSampleTaxpayersDecember)
{
    // A desktop whose font is a point larger than ours.
    const QFont escritorio = QApplication::font();
    QFont mayor = escritorio;
    mayor.setPointSizeF(mayor.pointSizeF() + 1);
    QApplication::setFont(mayor);
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(install.messages().ended());
    EXPECT_EQ(gCarpetaRut, vt::test::kSampleRut);
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral(" / [UTM  01/2022 : "))) << main.windowTitle().toStdString();
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("Vantorel / COMERCIAL LOS AROMOS / RUT: 76.123.456-")));
    EXPECT_TRUE(gRsF29.isOpen());
    EXPECT_EQ(gPaginaF29, 1);
    EXPECT_FALSE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("TOLF2921.MDB"))).isEmpty());
    EXPECT_FALSE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("Nol2021.mdb"))).isEmpty());
    ASSERT_NO_FATAL_FAILURE(expectEveryMenuShown(main));
    vt::test::snapshot(main, QStringLiteral("MdiMain"));
    QApplication::setFont(escritorio);
    // The registry table is held: nobody else can take it while the period is open.
    vt::dbf::Engine other;
    EXPECT_LT(
        other.use(install.taxpayerFile(QStringLiteral("MSATB03.DBF")), QStringLiteral("X"), vt::dbf::kModeExclusive),
        1);

    // Closing ends the sessions and frees the taxpayer and the table; the session's end and the
    // taxpayer's release are one commit, so no crash leaves one without the other.
    const quint64 commits = vt::db::statistics().commits;
    main.Unload();
    EXPECT_EQ(vt::db::statistics().commits, commits + 1);
    EXPECT_EQ(sessionRows("SEP_FECHA_HORA_TER IS NULL"), 0);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION WHERE UCP_ESTADO = 1")).toInt(),
              0);
    EXPECT_GE(
        other.use(install.taxpayerFile(QStringLiteral("MSATB03.DBF")), QStringLiteral("X"), vt::dbf::kModeExclusive),
        1);
}

// What a killed package load left in the taxpayer's folder (the definitions received, decrypted in
// TEMP and half put in place; a client package unpacked in RECECONT) is gone once the period opens.
TEST_F(StartupTest, TheOpeningRemovesWhatAKilledLoadLeft)
{
    const QStringList dejados{QStringLiteral("TEMP/DEFL2021.MDB"), QStringLiteral("DefL2021.mdb.nuevo"),
                              QStringLiteral("DefL2021.mdb.nuevo-journal"),
                              QStringLiteral("RECECONT/CLIENTE761234561ABC2021_12_000001_VNA_000.TXT")};
    for (const QString& f : dejados) {
        const QString ruta = install.taxpayerFile(f);
        QDir().mkpath(QFileInfo(ruta).path());
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("descifrado");
    }
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    for (const QString& f : dejados)
        EXPECT_FALSE(QFileInfo::exists(install.taxpayerFile(f))) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(install.taxpayerFile(QStringLiteral("TEMP"))));
    EXPECT_FALSE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("DefL2021.mdb"))).isEmpty());
    main.Unload();
}

// The year's Form 29 database beside an empty file of its name in other letter case (the sqlite3
// shell run on the other spelling leaves one; so may a copy from a Windows machine): the month opens
// with its data, whichever spelling holds it, the user is told of the twin, and the twin stays empty.
TEST_F(StartupTest, AnEmptyCaseTwinOfTheForm29DatabaseIsToldAndNeverOpened)
{
    const struct {
        const char* data;
        const char* empty;
    } kCases[] = {{"TOLF2921.mdb", "TOLF2921.MDB"}, {"TOLF2921.MDB", "TOLF2921.mdb"}};
    {
        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        main.Unload();
    }
    // Written in one spelling.
    ASSERT_EQ(vt::fs::caseTwins(install.taxpayerFile(QStringLiteral("TOLF2921.mdb"))),
              QStringList{install.taxpayerFile(QStringLiteral("TOLF2921.mdb"))});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.data);
        const QString datos = install.taxpayerFile(QString::fromLatin1(c.data));
        const QString vacio = install.taxpayerFile(QString::fromLatin1(c.empty));
        // The one file there, put under this case's spelling.
        const QString unico = vt::fs::findFile(datos);
        ASSERT_FALSE(unico.isEmpty());
        if (unico != datos) {
            ASSERT_TRUE(QFile::rename(unico, datos));
        }
        {
            vt::db::Database db;
            vt::db::Error err;
            ASSERT_TRUE(db.open(datos, err)) << err.text.toStdString();
            ASSERT_TRUE(db.execute(QStringLiteral("UPDATE F29_12 SET ndc724_ANT = 4321"), err))
                << err.text.toStdString();
        }
        QFile gemelo(vacio);
        ASSERT_TRUE(gemelo.open(QIODevice::WriteOnly));
        gemelo.close();
        install.messages().clear();

        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(gRsF29.isOpen());
        EXPECT_EQ(gRsF29.value(QStringLiteral("ndc724_ANT")).toDouble(), 4321);
        EXPECT_EQ(gPaginaF29, 1);
        const QStringList avisos = install.messages().boxTexts().filter(QStringLiteral("mayúsculas y minúsculas"));
        ASSERT_EQ(avisos.size(), 1) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(avisos[0].contains(QLatin1String(c.empty) + QStringLiteral(" (vacío)"))) << avisos[0].toStdString();
        EXPECT_TRUE(avisos[0].contains(QStringLiteral("Se usa ") + QLatin1String(c.data))) << avisos[0].toStdString();
        main.Unload();
        EXPECT_EQ(QFileInfo(vacio).size(), 0) << "the twin is left as it was";
        QFile::remove(vacio);
    }
}

// A root whose name holds ";", quotes, "%", blanks and "Ñ" installs and starts.
TEST(StartupHostileRoot, InstallsAndStarts)
{
    ShellInstall install(QStringLiteral("Of; \"A\" 'B' 100% A\u00d1O"));
    ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO")).toInt(), 1);
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gCarpetaRut, vt::test::kSampleRut);
    EXPECT_TRUE(gRsF29.isOpen());
    main.Unload();
}

TEST_F(StartupTest, RefusalsEndTheProgram)
{
    struct Case {
        const char* what;
        std::function<void(ShellInstall&)> arrange;
        QString message;
        bool loggedIn;
        bool equalSeparators = false;
        bool silent = false; // ends without a box
    };
    const Case cases[] = {
        {"second instance", [](ShellInstall& i) { i.processes->setAnotherInstance(true); },
         QStringLiteral("Atención : Ya hay otra instancia cargada de este producto."), false},
        {"books client running", [](ShellInstall& i) { i.processes->setRunning({QStringLiteral("bvla_20.exe")}); },
         QStringLiteral("Debe cerrar la aplicación BV-NOL Cliente antes de continuar."), false},
        {"exchange configuration incomplete",
         [](ShellInstall& i) { i.setConfig(QStringLiteral("INTERNET_VERSION"), QStringLiteral("URLSP"), QString()); },
         QStringLiteral("El archivo de configuración para conectar con el web buffer de Tessaline , se encuentra "
                        "corrupto.\nConsulte a su proveedor."),
         true},
        {"taxpayer window closed", [](ShellInstall& i) { i.onTaxpayers = [](frmContrib& w) { w.cancel_click(); }; },
         QString(), true, false, true},
        // Escape and the window's close box are its "Cerrar".
        {"taxpayer window closed with Escape",
         [](ShellInstall& i) { i.onTaxpayers = [](frmContrib& w) { w.reject(); }; }, QString(), true, false, true},
        {"equal regional separators", [](ShellInstall&) {},
         QStringLiteral("Se ha detectado una inconsistencia en la definición de su configuración regional.\nPor favor, "
                        "revise desde el Panel de Control que definición está usando para el símbolo decimal y el "
                        "separador de miles.\nCorrija esta incosistencia antes de ejecutar esta aplicación."),
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<vt::locale::ScopedRegionalSettings> regional;
        if (c.equalSeparators)
            regional.emplace(
                vt::locale::RegionalSettings{QStringLiteral("."), QStringLiteral("."), QStringLiteral("dd/MM/yyyy")});
        ShellInstall local;
        c.arrange(local);
        MdiMain main;
        main.splashSeconds = 0;
        EXPECT_FALSE(main.start());
        EXPECT_TRUE(local.messages().ended());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(local.messages().boxTexts().value(0).toStdString(), c.message.toStdString());
        }
        if (c.silent)
            EXPECT_TRUE(local.messages().boxTexts().isEmpty()) << local.messages().boxTexts().join('|').toStdString();
        // A refused second copy touches no database: no session was opened.
        EXPECT_EQ(local.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_PROD_SESION")).toInt(),
                  c.loggedIn ? 1 : 0);
        // Whoever logged in is logged out, period or not.
        EXPECT_EQ(
            local
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_PROD_SESION WHERE SEP_FECHA_HORA_TER IS NULL"))
                .toInt(),
            0);
    }
}

TEST_F(StartupTest, LoginAllowsThreeAttempts)
{
    struct Case {
        const char* what;
        QStringList attempts; // "login/password"; "close" closes the window
        bool loggedIn;
        int failures;
    };
    const Case cases[] = {
        {"third attempt right", {"ana/mala", "ana/", "ana/secreta"}, true, 2},
        {"three wrong", {"ana/mala", "x/y", "/"}, false, 3},
        {"closed", {"close"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellInstall local;
        const int ana = local.addUser(QStringLiteral("ana"), QStringLiteral("secreta"));
        local.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                   {ana, local.programProductId()});
        local.onLogin = [&c](frmUsuario& w) {
            for (const QString& a : c.attempts) {
                if (a == QLatin1String("close")) {
                    w.cmdCerrar_Click();
                    return;
                }
                ShellInstall::login(w, a.section(QLatin1Char('/'), 0, 0), a.section(QLatin1Char('/'), 1));
                if (w.result() == QDialog::Accepted)
                    return;
            }
        };
        local.onTaxpayers = [](frmContrib& w) { w.cancel_click(); };
        MdiMain main;
        main.splashSeconds = 0;
        main.start();
        EXPECT_EQ(gIdUsuario == ana, c.loggedIn);
        EXPECT_EQ(local.messages().boxTexts().count(QStringLiteral(
                      "Su usuario y clave NO son válidos, está inactivo o no tiene privilegios para utilizar este "
                      "Producto.")),
                  c.failures);
        EXPECT_TRUE(local.messages().ended());
    }
}

TEST_F(StartupTest, UtmChangeWarnsOnceAndStoresTheCurrentValues)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    ASSERT_TRUE(gRsF29.edit());
    gRsF29.setValue(QStringLiteral("UtmAnt_gmesdeclara"), 12345.0);
    ASSERT_TRUE(gRsF29.update());
    const auto warnings = [&] {
        return install.messages().boxTexts().filter(QStringLiteral("Se ha efectuado un cambio de parámetros")).size();
    };
    EXPECT_TRUE(vt::shell::checkUtmChange());
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(vt::shell::checkUtmChange());
    EXPECT_EQ(warnings(), 1);
    main.Unload();
}

// Run as a second process by the test below: holds the table named in VT_HOLD_TABLE until its
// standard input closes.
TEST(HoldTable, HoldsTheTableForAnotherProcess)
{
    const QString path = qEnvironmentVariable("VT_HOLD_TABLE");
    if (path.isEmpty())
        GTEST_SKIP() << "only as the second process";
    vt::dbf::Engine engine;
    ASSERT_GE(engine.use(path, QStringLiteral("X"), vt::dbf::kModeExclusive), 1);
    std::printf("held\n");
    std::fflush(stdout);
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    in.readAll();
}

namespace {

// Another program holding a DBF table (a taxpayer's month registry) until its standard input closes.
class TableHeldElsewhere {
public:
    explicit TableHeldElsewhere(const QString& table)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_HOLD_TABLE"), table);
        other_.setProcessEnvironment(env);
        other_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=HoldTable.*")});
        QByteArray salida;
        held_ = other_.waitForStarted()
                && vt::test::waitUntil(
                    [&] {
                        salida += other_.readAllStandardOutput();
                        return salida.contains("held");
                    },
                    10000);
    }
    ~TableHeldElsewhere()
    {
        other_.closeWriteChannel();
        other_.waitForFinished(10000);
    }
    bool held() const { return held_; }

private:
    QProcess other_;
    bool held_ = false;
};

} // namespace

TEST_F(StartupTest, TaxpayerHeldElsewhereSendsBackToTheWindow)
{
    TableHeldElsewhere other(install.taxpayerFile(QStringLiteral("MSATB03.DBF")));
    ASSERT_TRUE(other.held());
    QString marked;
    QString caption;
    int heldMarks = -1;
    MdiMain main;
    main.splashSeconds = 0;
    install.onTaxpayers = [&](frmContrib& w) {
        if (install.taxpayerWindows == 1) {
            ShellInstall::choose(w, 5, 2021);
            return;
        }
        // The refused taxpayer stays marked in the list, but neither held nor named; the user gives up.
        marked = w.findChild<QListWidget*>(QStringLiteral("List1"))->currentItem()->text();
        caption = main.windowTitle();
        heldMarks =
            install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION WHERE UCP_ESTADO = 1")).toInt();
        w.bSeleccion = 2;
        w.reject();
    };
    EXPECT_FALSE(main.start());
    EXPECT_EQ(install.taxpayerWindows, 2);
    EXPECT_TRUE(install.messages().boxTexts().contains(kEnUso));
    EXPECT_TRUE(marked.contains(QStringLiteral("COMERCIAL LOS AROMOS")));
    EXPECT_EQ(heldMarks, 0) << "the mark taken for the refused opening is given back at once";
    EXPECT_FALSE(caption.contains(QStringLiteral("AROMOS"))) << caption.toStdString();
    EXPECT_FALSE(caption.contains(QStringLiteral("RUT"))) << caption.toStdString();
    EXPECT_TRUE(install.messages().ended());
    // The refused taxpayer is not left marked as taken by this user.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION WHERE UCP_ESTADO = 1")).toInt(),
              0);
}

// A start refused its taxpayer, held by another workstation: each way out of the taxpayer window
// ends the choice, without trying the refused taxpayer again, and the program ends as a start
// without a taxpayer does.
TEST_F(StartupTest, AStartRefusedItsTaxpayerLeavesTheWindowAtOnce)
{
    TableHeldElsewhere other(install.taxpayerFile(QStringLiteral("MSATB03.DBF")));
    ASSERT_TRUE(other.held());
    for (const LeaveBy how : kLeaves) {
        SCOPED_TRACE(leaveName(how));
        install.messages().clear();
        install.taxpayerWindows = 0;
        MdiMain main;
        main.splashSeconds = 0;
        install.onTaxpayers = [&](frmContrib& w) {
            if (install.taxpayerWindows == 1) {
                ShellInstall::choose(w, 5, 2021);
            } else if (install.taxpayerWindows == 2) {
                leave(w, how);
            } else { // looping: stopped here
                w.bSeleccion = 2;
                w.reject();
            }
        };
        EXPECT_FALSE(main.start());
        EXPECT_EQ(install.taxpayerWindows, 2);
        EXPECT_EQ(install.messages().boxTexts().count(kEnUso), 1)
            << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(install.messages().ended());
        EXPECT_TRUE(gRutContribuyenteFmt.isEmpty());
    }
}

// A workstation with a month of one taxpayer open chooses another that a second program holds:
// refused once, and each way out of the taxpayer window brings back the month that was open.
TEST_F(StartupTest, AChoiceRefusedGoesBackToTheMonthThatWasOpen)
{
    const auto [idB, registroB] = addSecondTaxpayer();
    ASSERT_FALSE(HasFailure());
    TableHeldElsewhere other(registroB);
    ASSERT_TRUE(other.held());

    MdiMain main;
    main.splashSeconds = 0;
    install.onTaxpayers = [&](frmContrib& w) { pickTaxpayer(w, QStringLiteral("COMERCIAL LOS AROMOS"), 11); };
    ASSERT_TRUE(main.start());
    const int32_t idA = gIdContribuyente;
    for (const LeaveBy how : kLeaves) {
        SCOPED_TRACE(leaveName(how));
        install.messages().clear();
        install.taxpayerWindows = 0;
        install.onTaxpayers = [&](frmContrib& w) {
            if (install.taxpayerWindows == 1) {
                pickTaxpayer(w, QStringLiteral("PANADERIA BETA"), 12);
            } else if (install.taxpayerWindows == 2) {
                leave(w, how);
            } else { // looping: stopped here
                w.bSeleccion = 2;
                w.reject();
            }
        };
        main.menAbrir_Click();
        EXPECT_EQ(install.taxpayerWindows, 2);
        EXPECT_EQ(install.messages().boxTexts().count(kEnUso), 1)
            << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(install.messages().ended());
        // November of the first taxpayer is open again, named in the caption.
        EXPECT_EQ(gIdContribuyente, idA);
        EXPECT_EQ(gCarpetaRut, vt::test::kSampleRut);
        EXPECT_EQ(gMesTrabajo, 11);
        EXPECT_TRUE(gRsF29.isOpen());
        EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("Vantorel / COMERCIAL LOS AROMOS / ")))
            << main.windowTitle().toStdString();
    }
    main.Unload();
}

// Run as a second process by the test below: another workstation, whose user holds a taxpayer
// (its mark and its registry table) and, when told, chooses the first workstation's taxpayer, then
// its own again, as the taxpayer window's "Cerrar" does.
TEST(OtherWorkstation, HoldsItsTaxpayerAndChoosesTheOther)
{
    const QString sistema = qEnvironmentVariable("VT_WS_SYSTEM");
    if (sistema.isEmpty())
        GTEST_SKIP() << "only as the other workstation";
    vt::msg::ScopedScriptedMessages mensajes;
    vt::folders::setSystemFolder(sistema);
    const int producto = qEnvironmentVariableIntValue("VT_WS_PRODUCT");
    const int usuario = qEnvironmentVariableIntValue("VT_WS_USER");
    const int propio = qEnvironmentVariableIntValue("VT_WS_OWN");
    const int otro = qEnvironmentVariableIntValue("VT_WS_OTHER");
    const auto nombre = [](vt::admin::ChoiceResult r) {
        switch (r) {
        case vt::admin::ChoiceResult::Opened: return "opened";
        case vt::admin::ChoiceResult::SameTaxpayer: return "same";
        case vt::admin::ChoiceResult::Refused: return "refused";
        case vt::admin::ChoiceResult::Failed: return "failed";
        }
        return "";
    };
    vt::admin::TaxpayerHold hold;
    ASSERT_EQ(vt::admin::takeChosenTaxpayer(producto, usuario, propio, hold), vt::admin::ChoiceResult::Opened);
    vt::dbf::Engine registro;
    ASSERT_GE(registro.use(qEnvironmentVariable("VT_WS_REGISTRY"), QStringLiteral("X"), vt::dbf::kModeExclusive), 1);
    std::printf("holding\n");
    std::fflush(stdout);
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    for (QByteArray orden = in.readLine(); !orden.isEmpty(); orden = in.readLine()) {
        const int elegido = orden.startsWith("other") ? otro : propio;
        const auto r = vt::admin::takeChosenTaxpayer(producto, usuario, elegido, hold);
        std::printf("%s %d %d\n", nombre(r), hold.taxpayerId, hold.heldMarkId > 0 ? 1 : 0);
        std::fflush(stdout);
    }
}

// Two workstations, each on a taxpayer of its own, choose each other's at the same instant: each is
// refused the other's and keeps its own, with its mark and its caption, and its "Cerrar" goes back
// to it.
TEST_F(StartupTest, TwoWorkstationsChoosingEachOthersTaxpayerAtOnceKeepTheirOwn)
{
    const auto [idB, registroB] = addSecondTaxpayer();
    ASSERT_FALSE(HasFailure());

    const auto pick = [](frmContrib& w, const QString& nombre) { pickTaxpayer(w, nombre, 12); };
    MdiMain main;
    main.splashSeconds = 0;
    install.onTaxpayers = [&](frmContrib& w) { pick(w, QStringLiteral("COMERCIAL LOS AROMOS")); };
    ASSERT_TRUE(main.start());
    const int32_t idA = gIdContribuyente;
    const int32_t contador = gIdUsuario;
    const int ana = install.addUser(QStringLiteral("ana"), QString(), 1, 1, 0, QStringLiteral("Ana María"));

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VT_WS_SYSTEM"), install.systemFolder());
    env.insert(QStringLiteral("VT_WS_PRODUCT"), QString::number(gIdProducto));
    env.insert(QStringLiteral("VT_WS_USER"), QString::number(ana));
    env.insert(QStringLiteral("VT_WS_OWN"), QString::number(idB));
    env.insert(QStringLiteral("VT_WS_OTHER"), QString::number(idA));
    env.insert(QStringLiteral("VT_WS_REGISTRY"), registroB);
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OtherWorkstation.*")});
    ASSERT_TRUE(other.waitForStarted());
    // The next line the other workstation says (the test program's own lines passed over).
    QByteArray pendiente;
    const auto nextLine = [&] {
        QByteArray linea;
        vt::test::waitUntil(
            [&] {
                if (!linea.isEmpty())
                    return true;
                pendiente += other.readAllStandardOutput();
                for (int fin = pendiente.indexOf('\n'); fin >= 0; fin = pendiente.indexOf('\n')) {
                    const QByteArray l = pendiente.left(fin);
                    pendiente.remove(0, fin + 1);
                    for (const char* dicho : {"holding", "opened", "same", "refused", "failed"})
                        if (l.startsWith(dicho)) {
                            linea = l;
                            return true;
                        }
                }
                return false;
            },
            20000);
        return linea;
    };
    const auto tell = [&](const char* orden) {
        other.write(orden);
        other.waitForBytesWritten(5000);
    };
    ASSERT_EQ(nextLine(), QByteArray("holding")) << other.readAllStandardError().toStdString();

    install.messages().clear();
    install.taxpayerWindows = 0;
    bool refusedInTheWindow = false;
    install.onTaxpayers = [&](frmContrib& w) {
        if (install.taxpayerWindows == 1) {
            tell("other\n");
            pick(w, QStringLiteral("PANADERIA BETA"));
            if (w.result() == QDialog::Accepted)
                return;
            refusedInTheWindow = true;
            w.cancel_click(); // "Cerrar": back to the taxpayer still open
            if (w.result() == QDialog::Accepted)
                return;
        }
        w.bSeleccion = 2;
        w.reject();
    };
    main.menAbrir_Click();
    const QByteArray suya = nextLine();
    EXPECT_TRUE(refusedInTheWindow);
    EXPECT_EQ(install.taxpayerWindows, 1);
    EXPECT_TRUE(install.messages().boxTexts().contains(
        vt::admin::takenByOtherText(QStringLiteral("Ana María Paterno Materno"))))
        << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(install.messages().boxTexts().contains(kEnUso));
    EXPECT_EQ(suya, QByteArray("refused ") + QByteArray::number(idB) + " 1") << "the other keeps its own, held";
    // Each is still on its own taxpayer, named in its caption.
    EXPECT_EQ(gCarpetaRut, vt::test::kSampleRut);
    EXPECT_EQ(gIdContribuyente, idA);
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("Vantorel / COMERCIAL LOS AROMOS / ")))
        << main.windowTitle().toStdString();
    EXPECT_TRUE(gRsF29.isOpen());
    const auto marks = [&] {
        QStringList m;
        vt::db::Error err;
        auto rs = install.db().openRecordset(QStringLiteral("SELECT ID_USUARIO, ID_CONTRIB FROM ADM_NCONTRIB_SESION "
                                                            "WHERE UCP_ESTADO = 1 ORDER BY ID_USUARIO, ID_CONTRIB"),
                                             err);
        for (; err.ok() && !rs.eof(); rs.moveNext())
            m << rs.value(0).toString() + QLatin1Char(':') + rs.value(1).toString();
        return m;
    };
    const QStringList before{QStringLiteral("%1:%2").arg(contador).arg(idA), QStringLiteral("%1:%2").arg(ana).arg(idB)};
    EXPECT_EQ(marks(), before);

    // The other workstation's "Cerrar" goes back to its own taxpayer without a refusal.
    tell("own\n");
    EXPECT_EQ(nextLine(), QByteArray("same ") + QByteArray::number(idB) + " 1");
    EXPECT_EQ(marks(), before);
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(20000));
    main.Unload();
}

// The splash window sits where the common placement of the splash puts it: centred across, a
// little below the middle of the screen.
TEST_F(StartupTest, SplashIsPlacedByTheSplashRule)
{
    frmPresenta splash(0);
    const QRect pantalla = splash.screen()->geometry();
    const QPointF esperada = vt::splashPosition(QSizeF(splash.frameGeometry().size()), QSizeF(pantalla.size()));
    EXPECT_EQ(splash.pos(), pantalla.topLeft() + esperada.toPoint());
    EXPECT_GT(splash.y() + splash.height() / 2, pantalla.center().y()) << "below the middle";
}

TEST_F(StartupTest, OpeningErrorsByNumber)
{
    struct Case {
        const char* what;
        std::function<void(const QString& f29)> damage;
        bool started;
        QString message; // empty: none but the parameter update's that ends every start
    };
    const auto drop = [](const char* table) {
        return [table](const QString& f) {
            vt::db::Database db;
            vt::db::Error err;
            ASSERT_TRUE(db.open(f, err));
            ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE ") + QLatin1String(table), err))
                << err.text.toStdString();
        };
    };
    const Case cases[] = {
        {"3078 table missing ends the opening quietly", drop("F29_12"), true, QString()},
        // The purchase summary row cannot be made: the opening fails on its path, showing no page.
        {"the month's purchase summary table missing ends the opening the same way", drop("COMDATA_12"), true,
         QString()},
        {"another error repairs once, then ends as a failed repair",
         [](const QString& f) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(4096, 'x'));
         },
         false, QStringLiteral("Se ha detectado el Error ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellInstall local;
        const QString f = local.taxpayerFile(QStringLiteral("TOLF2921.MDB"));
        ASSERT_TRUE(vt::fs::copyFile(local.path(QStringLiteral("NEW/TOLF29.MDB")), f));
        c.damage(f);
        MdiMain main;
        main.splashSeconds = 0;
        EXPECT_EQ(main.start(), c.started);
        const QStringList boxes = local.messages().boxTexts();
        if (c.message.isEmpty())
            EXPECT_TRUE(c.started ? local.startShowedOnlyTheUpdate() : boxes.isEmpty())
                << boxes.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(!boxes.isEmpty() && boxes.last().startsWith(c.message))
                << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(local.taxpayerWindows, 1);
        EXPECT_EQ(main.CurFrm(), nullptr) << "no section page of a period that did not open";
        main.Unload();
    }
}

TEST_F(StartupTest, RepairDeletesALeftoverCopyAndReopensTheMonth)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    const QString paso = install.taxpayerFile(QStringLiteral("PASO21.MDB"));
    install.writeFile(QStringLiteral("RUTS/") + vt::test::kSampleRut + QStringLiteral("/PASO21.MDB"), "stale");
    main.menIndexar_Click();
    EXPECT_FALSE(QFile::exists(paso));
    EXPECT_TRUE(gRsF29.isOpen());
    EXPECT_FALSE(gRsF29.eof());
    EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("Error")).isEmpty());
    main.Unload();
}

TEST(ShellRepair, CopyLeftBesideAMissingDatabaseIsPutBack)
{
    vt::test::AdminInstall install;
    gAnoTrabajo = 2021;
    const QString folder = install.taxpayerFolder(QStringLiteral("12345678"));
    const QString f29 = folder + QStringLiteral("/TOLF2921.MDB");
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(vt::db::Database::createFile(folder + QStringLiteral("/PASO21.MDB"), err));
        ASSERT_TRUE(db.open(folder + QStringLiteral("/PASO21.MDB"), err));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE T (A LONG)"), err));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T VALUES (7)"), err));
    }
    vt::db::Error err;
    ASSERT_TRUE(vt::shell::repairF29File(f29, err)) << err.text.toStdString();
    vt::db::Database db;
    ASSERT_TRUE(db.open(f29, err));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT A FROM T"), err).toInt(), 7);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/PASO21.MDB")));
}

namespace {

// Overwrites one whole page in the middle of a database file, as a bad sector would.
void damagePage(const QString& path, int page)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(page - 1) * 4096));
    f.write(QByteArray(4096, char(0x5A)));
}

} // namespace

TEST(ShellRepair, ADamagedDatabaseComesBackWithWhatCanStillBeRead)
{
    vt::test::AdminInstall install;
    gAnoTrabajo = 2021;
    const QString folder = install.taxpayerFolder(QStringLiteral("12345678"));
    const QString f29 = folder + QStringLiteral("/TOLF2921.MDB");
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(vt::db::Database::createFile(f29, err));
        ASSERT_TRUE(db.open(f29, err));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE F29_09 (ESTADO LONG, ndc91 DOUBLE)"), err));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO F29_09 VALUES (1, 6000)"), err));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Detalle (N LONG, Texto TEXT)"), err));
        ASSERT_TRUE(
            db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                      "2000) INSERT INTO Detalle SELECT i, printf('%0200d', i) FROM n"),
                       err));
    }
    damagePage(f29, 40);

    vt::db::Error err;
    QString informe;
    ASSERT_TRUE(vt::shell::repairF29File(f29, err, &informe)) << err.text.toStdString();
    EXPECT_TRUE(informe.startsWith(QStringLiteral("La base de datos del Formulario 29 estaba dañada.")))
        << informe.toStdString();
    vt::db::Database db;
    ASSERT_TRUE(db.open(f29, err));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check"), err).toString(), QStringLiteral("ok"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ndc91 FROM F29_09"), err).toDouble(), 6000);
    // The rows of the overwritten page are lost; every other row is back.
    const int detalle = db.scalar(QStringLiteral("SELECT Count(*) FROM Detalle"), err).toInt();
    EXPECT_GT(detalle, 1900);
    EXPECT_LT(detalle, 2000);
    const QStringList apartados = QDir(folder).entryList({QStringLiteral("TOLF2921.DANADA-*.MDB")});
    EXPECT_EQ(apartados.size(), 1);
    EXPECT_TRUE(informe.contains(apartados.value(0)));
}

TEST(ShellRepair, AFileWithNothingReadableIsLeftAsItWas)
{
    vt::test::AdminInstall install;
    gAnoTrabajo = 2021;
    const QString folder = install.taxpayerFolder(QStringLiteral("12345678"));
    const QString f29 = folder + QStringLiteral("/TOLF2921.MDB");
    install.writeFile(QStringLiteral("RUTS/12345678/TOLF2921.MDB"), QByteArray(8192, 'x'));
    vt::db::Error err;
    EXPECT_FALSE(vt::shell::repairF29File(f29, err));
    EXPECT_EQ(err.number, 3049);
    QFile f(f29);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(8192, 'x'));
}

TEST_F(StartupTest, MenuAvailability)
{
    vt::session::routines().windows[QStringLiteral("LibCom")] = [] {};
    MdiMain main;
    const auto enabled = [&](const char* id) { return main.command(QString::fromLatin1(id))->isEnabled(); };
    // Hidden items never show; the transfer menu is greyed.
    for (const char* id : {"menInternet", "menVesko", "menRelacion", "menEntDir", "menRecVert", "menContenidoNol",
                           "tlbMenuIva:Si", "tlbMenuIva:No"})
        EXPECT_FALSE(main.command(QString::fromLatin1(id))->isVisible()) << id;
    EXPECT_TRUE(main.command(QStringLiteral("MnuTraspaso"))->isVisible());
    EXPECT_FALSE(enabled("MnuTraspaso"));
    // A command whose window is missing stays disabled; the recalculation needs nothing installed.
    // The main window's own windows and those of the libraries it links are always there.
    for (const char* id : {"menCom", "menRecParcial", "tlbMenuIva:ReCalc", "memParam", "menPersonas", "menAbout"})
        EXPECT_TRUE(enabled(id)) << id;
    for (const char* id : {"menVta", "menRem", "menRet", "menPrinter", "tlbMenuIva:Calculadora"})
        EXPECT_FALSE(enabled(id)) << id;
    // The UTM rule disables its commands and leaves the others alone; it never enables a command
    // whose window is missing.
    main.setF29CommandsEnabled(false);
    for (const char* id : {"menRecParcial", "menReCalc", "tlbMenuIva:ReCalc"})
        EXPECT_FALSE(enabled(id)) << id;
    for (const char* id : {"menAbrir", "menIndexar", "menExit"})
        EXPECT_TRUE(enabled(id)) << id;
    main.setF29CommandsEnabled(true);
    EXPECT_TRUE(enabled("menRecParcial"));
    EXPECT_FALSE(enabled("menPrinter"));
}

} // namespace

namespace {

// A year without its definitions file: each request that needs it (the period opening, the
// purchases book) warns once and runs the assistant once, whether the assistant is not installed
// or the user cancels it; the assistant's own command warns not at all. The user stays in the
// period that was chosen.
TEST(MissingDefinitions, OneNoticePerRequest)
{
    const QString aviso = QStringLiteral("No se ha encontrado la Definición Cliente/Contador del año 2015");
    for (const bool instalado : {false, true}) {
        SCOPED_TRACE(instalado ? "assistant cancelled" : "assistant not installed");
        ShellInstall install;
        install.onTaxpayers = [](frmContrib& w) { ShellInstall::choose(w, 8, 2015); };
        int asistentes = 0;
        if (instalado)
            vt::session::routines().windows[QStringLiteral("frmWizard")] = [&asistentes] { ++asistentes; };
        int libros = 0;
        vt::session::routines().windows[QStringLiteral("LibCom")] = [&libros] { ++libros; };
        const auto avisos = [&] { return install.messages().boxTexts().filter(aviso).size(); };

        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(avisos(), 1) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(asistentes, instalado ? 1 : 0);
        EXPECT_EQ(install.taxpayerWindows, 1);
        EXPECT_EQ(gMesTrabajo, 8);
        EXPECT_EQ(gAnoTrabajo, 2015);
        EXPECT_TRUE(gRsF29.isOpen());

        main.command(QStringLiteral("menCom"))->trigger();
        EXPECT_EQ(avisos(), 2);
        EXPECT_EQ(asistentes, instalado ? 2 : 0);
        EXPECT_EQ(libros, 0);

        main.command(QStringLiteral("menAsistente"))->trigger();
        EXPECT_EQ(avisos(), 2);
        EXPECT_EQ(asistentes, instalado ? 3 : 0);
        EXPECT_FALSE(install.messages().ended());
        main.Unload();
    }
}

TEST_F(StartupTest, BookCommandsAndDeclarationState)
{
    QStringList opened;
    for (const char* w : {"LibCom", "LibVta", "LibRem", "LibRet"})
        vt::session::routines().windows[QString::fromLatin1(w)] = [&opened, w] { opened << QString::fromLatin1(w); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    // What a recalculation leaves in the month: the total to pay computed again over a stale one,
    // and, from a run that shows its warnings, the refund of 558 above the remainder of 557.
    const auto stale = [] {
        ASSERT_TRUE(gRsF29.moveFirst() && gRsF29.edit());
        gRsF29.setValue(QStringLiteral("ndc91"), 12345.0);
        gRsF29.setValue(QStringLiteral("ndc558"), 1.0);
        ASSERT_TRUE(gRsF29.update());
    };
    const auto recalculated = [] {
        gRsF29.moveFirst();
        return gRsF29.value(QStringLiteral("ndc91")).toDouble() != 12345;
    };
    const auto warnings = [&] {
        return install.messages().boxTexts().filter(QStringLiteral("Código 558 Devolución del mes anterior")).size();
    };

    struct Case {
        const char* what;
        int16_t definiciones;
        int16_t regimen;
        const char* command;
        QStringList opened;
        const char* message; // the start of the last box, or nullptr
    };
    const Case cases[] = {
        {"definitions closed", 0, 0, "menCom", {}, nullptr},
        {"14 bis not indicated", -1, 1, "menVta", {}, ""},
        {"purchases", -1, 0, "menCom", {QStringLiteral("LibCom")}, nullptr},
        {"remunerations without the UF of the month",
         -1,
         0,
         "menRem",
         {},
         "El valor de la 'U.F. último día' para el mes"},
        {"withholdings", -1, -1, "menRet", {QStringLiteral("LibRet")}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        install.messages().clear();
        gSesionLibros.bDefinicionAbierta = c.definiciones;
        gRegimen14Bis = c.regimen;
        gTablaParametros[(gAnoTrabajo - 2010) * 12 + gMesTrabajo].UFMes = 0;
        stale();
        // Definitions closed because their file is not there.
        const QString definiciones = gSesionLibros.sRutaDefinicion;
        if (c.definiciones == 0) {
            ASSERT_TRUE(QFile::rename(definiciones, definiciones + QStringLiteral(".aparte")));
        }
        main.command(QString::fromLatin1(c.command))->trigger();
        if (c.definiciones == 0) {
            ASSERT_TRUE(QFile::rename(definiciones + QStringLiteral(".aparte"), definiciones));
        }
        EXPECT_EQ(opened, c.opened);
        // Closing a book window always recalculates the form, and shows its warnings once; so
        // does the assistant offered for missing definitions.
        const bool recalcula = !c.opened.isEmpty() || c.definiciones == 0;
        EXPECT_EQ(recalculated(), recalcula);
        EXPECT_EQ(warnings(), recalcula ? 1 : 0) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        if (c.message) {
            EXPECT_TRUE(install.messages()
                            .boxTexts()
                            .value(install.messages().boxTexts().size() - 1)
                            .startsWith(QString::fromUtf8(c.message)))
                << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        }
    }
    main.command(QStringLiteral("menestado(2)"))->trigger();
    gRsF29.moveFirst();
    EXPECT_EQ(gRsF29.value(QStringLiteral("ESTADO")).toString(), "2");
    EXPECT_TRUE(main.command(QStringLiteral("menestado(2)"))->isChecked());
    EXPECT_FALSE(main.command(QStringLiteral("menestado(0)"))->isChecked());
    EXPECT_EQ(TextoEstadoDeclaracion(gIdContribuyente), QStringLiteral("IMPRESO Y/O GENERADO UPLOAD\t"));
    main.Unload();
}

} // namespace

namespace {

TEST_F(StartupTest, SectionWindowsShownRefreshedAndUnloaded)
{
    int built = 0;
    vt::session::routines().pageWindows[QStringLiteral("frmF29_1_2016")] = [&built] {
        ++built;
        auto* w = new QWidget;
        auto* reca = new QLabel(QStringLiteral("x"), w);
        reca->setObjectName(QStringLiteral("ReCa"));
        return w;
    };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    ASSERT_TRUE(main.CurFrm());
    EXPECT_EQ(main.CurFrm()->objectName(), "frmF29_1_2016");
    EXPECT_EQ(built, 1);
    auto* reca = main.CurFrm()->findChild<QLabel*>(QStringLiteral("ReCa"));
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(reca->text(), "");
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(reca->text(), " ");
    // The Form 29 services disable and unload the page by its name.
    main.setPageWindowEnabled(QStringLiteral("frmF29_1_2016"), false);
    EXPECT_FALSE(main.CurFrm()->isEnabled());
    main.unloadPageWindow(QStringLiteral("frmF29_1_2016"));
    EXPECT_FALSE(main.CurFrm());
    main.Unload();
}

} // namespace

namespace {

TEST_F(StartupTest, PageRequestsReachTheLoadedPageOrWaitForItsLoad)
{
    // Pages with the amount cells the requests act on (page 4 of 2021 holds the PPM rate cell).
    auto page = [](int cells) {
        auto* w = new QWidget;
        auto* reca = new QLabel(w);
        reca->setObjectName(QStringLiteral("ReCa"));
        for (int i = 0; i < cells; ++i)
            (new TextNumero(w))->setObjectName(QStringLiteral("tnoMonto(%1)").arg(i));
        return w;
    };
    vt::session::routines().pageWindows[QStringLiteral("frmF29_1_2016")] = [&] { return page(20); };
    vt::session::routines().pageWindows[QStringLiteral("frmF29_3_2020")] = [&] { return page(11); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    ASSERT_TRUE(main.CurFrm());
    auto cell = [&main](int i) { return main.CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i)); };

    main.setFieldDetailed(QStringLiteral("frmF29_1_2016"), 13, true);
    EXPECT_TRUE(cell(13)->navegar());
    main.setFieldDetailed(QStringLiteral("frmF29_1_2016"), 13, false);
    EXPECT_FALSE(cell(13)->navegar());

    // The sales reload shows page 1 again even when it is the page open.
    auto* reca = main.CurFrm()->findChild<QLabel*>(QStringLiteral("ReCa"));
    const QString before = reca->text();
    main.showFirstPage();
    EXPECT_NE(reca->text(), before);

    // The rate decimals of a page not loaded wait for its load, and are applied once.
    main.setRateDecimals(QStringLiteral("frmF29_3_2020"), 2);
    auto* combo = main.findChild<QComboBox*>(QStringLiteral("cmbForm29"));
    combo->setCurrentIndex(3);
    main.cmbForm29_Click();
    ASSERT_EQ(main.CurFrm()->objectName(), "frmF29_3_2020");
    EXPECT_EQ(cell(10)->decimales(), 2);
    main.setRateDecimals(QStringLiteral("frmF29_3_2020"), 1);
    EXPECT_EQ(cell(10)->decimales(), 1);
    main.Unload();
}

} // namespace

namespace {

TEST_F(StartupTest, TypedAmountIsStoredBeforeARecalculationCommand)
{
    vt::pages::registerPageWindows();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    ASSERT_TRUE(main.CurFrm());
    ASSERT_EQ(main.CurFrm()->objectName(), "frmF29_1_2016");
    // The sample month has no UTM for the month it declares in: the commands as with one.
    main.setF29CommandsEnabled(true);
    ASSERT_TRUE(main.command(QStringLiteral("tlbMenuIva:ReCalc"))->isEnabled());
    auto cell = [&main](int i) { return main.CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i)); };
    // Typed, not left: only the cells the main window commits are stored before its command.
    for (const auto& [index, column, stored] : {std::tuple{13, "ndc502", false}, std::tuple{18, "ndc517", true}}) {
        SCOPED_TRACE(index);
        cell(index)->setText(QStringLiteral("777"));
        gCampoF29.Indice = static_cast<int16_t>(index);
        main.command(QStringLiteral("menRecParcial"))->trigger();
        gRsF29.moveFirst();
        EXPECT_EQ(gRsF29.value(QString::fromLatin1(column)).toDouble() == 777, stored);
    }
    // After the command the focus is back on the cell in work.
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.CurFrm()->setEnabled(true);
    cell(0)->setFocus();
    gCampoF29.Indice = 18;
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_TRUE(vt::test::waitUntil([&] { return QApplication::focusWidget() == cell(18); }));
    main.Unload();
}

// A refused figure typed in a page cell, then a click on the toolbar's "Recálculo" (a button that takes
// no focus), under the program's real box, from its running loop: that one box, nothing recalculated,
// the focus back on the cell, and the next click recalculates.
TEST_F(StartupTest, ARefusedCellStopsTheToolbarRecalculationOnce)
{
    vt::pages::registerPageWindows();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    ASSERT_TRUE(main.CurFrm());
    main.setF29CommandsEnabled(true);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.CurFrm()->setEnabled(true);
    QAction* recalculo = main.command(QStringLiteral("tlbMenuIva:ReCalc"));
    QWidget* boton = nullptr;
    for (auto* barra : main.findChildren<QToolBar*>())
        if (QWidget* b = barra->widgetForAction(recalculo))
            boton = b;
    ASSERT_TRUE(boton);
    auto* campo = main.CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(18)"));
    ASSERT_TRUE(campo);
    const auto guardado = [] {
        gRsF29.moveFirst();
        return gRsF29.value(QStringLiteral("ndc517")).toDouble();
    };
    campo->setText(QStringLiteral("777"));
    gCampoF29.Indice = 18;
    recalculo->trigger();
    ASSERT_EQ(guardado(), 777);
    vt::test::ModalBoxes cajas(install.messages());
    int recalculos = 0;
    QObject::connect(recalculo, &QAction::triggered, [&] { ++recalculos; });
    qsizetype vistas = 0;
    for (const char* typed : {"1.5", "150.00"}) {
        SCOPED_TRACE(typed);
        vt::test::fromEventLoop([&] {
            campo->setFocus();
            QCoreApplication::processEvents();
            gCampoF29.Indice = 18;
            campo->selectAll();
            QTest::keyClicks(campo, QString::fromLatin1(typed));
            vt::test::realClick(boton);
            QTest::qWait(60);
        });
        EXPECT_EQ(cajas.texts().size(), ++vistas) << cajas.texts().join('|').toStdString();
        EXPECT_TRUE(cajas.allTookFocus());
        EXPECT_EQ(recalculos, 0);
        EXPECT_EQ(guardado(), 777);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
    // The cell shows the month's figure again and the next click recalculates with it: nothing refused is
    // stored (the form's own check of that figure is told by the run).
    EXPECT_EQ(campo->value(), 777);
    vt::test::fromEventLoop([&] {
        vt::test::realClick(boton);
        QTest::qWait(60);
    });
    EXPECT_EQ(recalculos, 1) << "the click after a refusal";
    EXPECT_EQ(guardado(), 777);
    ASSERT_EQ(cajas.texts().size(), vistas + 1) << cajas.texts().join('|').toStdString();
    EXPECT_EQ(cajas.texts().last(), QStringLiteral("El código 516 debe ser mayor que cero"));
    main.Unload();
}

} // namespace

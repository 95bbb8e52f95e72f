// The program's start and the taxpayer window's choices while another program holds a file they need:
// the administration database, as a workstation stopped inside one of its writes holds it, or the
// open month's Form 29 file.

#include "apps/modules/Modules.h"
#include "form29/GeneratedFigures.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/frmContrib.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/HeldByAnotherProcess.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using vt::test::HeldByAnotherProcess;
using vt::test::ShellInstall;

namespace {

// The box of a Form 29 file another program holds as it is opened: the in-use text, and the file.
const QString kF29EnUso = QStringLiteral(
    "Algún usuario ya se encuentra trabajando con el contribuyente seleccionado. Recuerde que el acceso a "
    "los contribuyentes es permitido de a un usuario a la vez.\nNo se pudo leer TOLF2921.mdb: otro "
    "programa lo tiene en uso.");
const QString kRetenida = QStringLiteral("BD_BV_ADMIN.mdb: otro programa lo tiene en uso.");
const QString kCambioParametros = QStringLiteral("Se ha efectuado un cambio de parámetros");
// A lock's wait is 5 s: one wait and the work around it, never a second one.
constexpr qint64 kUnaEspera = 8000;

// What a workstation stopped inside a write of the administration database holds: writing its journal,
// the write lock (readers pass); writing the database itself, the whole file.
struct Hold {
    const char* name;
    const char* sql;
};
const Hold kHolds[] = {{"journal", "BEGIN IMMEDIATE"}, {"database", "BEGIN EXCLUSIVE"}};

class ChoiceHeld : public ::testing::Test {
protected:
    ShellInstall install;
    MdiMain main;

    QString adminFile() const { return install.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb")); }

    void addSecondTaxpayer() { install.addSecondTaxpayer(); }
    static void pick(frmContrib& w, const QString& nombre, int mes) { ShellInstall::pick(w, nombre, mes); }
    // The sample taxpayer's month open, as the program starts on it.
    void startOn(int mes)
    {
        main.splashSeconds = 0;
        install.onTaxpayers = [mes](frmContrib& w) { pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), mes); };
        ASSERT_TRUE(main.start());
        install.messages().clear();
        install.taxpayerWindows = 0;
    }
    // The stored UTM of a month of the sample taxpayer, read from its file.
    double storedUtm(int mes)
    {
        vt::db::Database db;
        vt::db::Error err;
        EXPECT_TRUE(db.open(vt::fs::findFile(install.taxpayerFile(QStringLiteral("TOLF2921.MDB"))), err));
        return db.scalar(QStringLiteral("SELECT UtmAnt_gmesdeclara FROM F29_%1").arg(mes, 2, 10, QLatin1Char('0')), err)
            .toDouble();
    }
    void expectOpen(int mes)
    {
        EXPECT_EQ(gCarpetaRut, vt::test::kSampleRut);
        EXPECT_EQ(gMesTrabajo, mes);
        EXPECT_TRUE(gRsF29.isOpen());
        EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("Vantorel / COMERCIAL LOS AROMOS / ")))
            << main.windowTitle().toStdString();
    }
    QString boxes() { return install.messages().boxTexts().join(QLatin1Char('|')); }
    int boxesWith(const QString& text) { return install.messages().boxTexts().filter(text).size(); }
};

// The start meets the hold at its first read or write of the administration database: one wait, one
// box naming the file, and the program ends; nothing a failed read answered is told as a refusal.
TEST_F(ChoiceHeld, TheStartEndsAtTheFirstWaitWithOneBox)
{
    for (const Hold& h : kHolds) {
        SCOPED_TRACE(h.name);
        HeldByAnotherProcess otra(adminFile(), h.sql);
        ASSERT_TRUE(otra.held());
        install.messages().clear();
        QElapsedTimer reloj;
        reloj.start();
        MdiMain inicio;
        inicio.splashSeconds = 0;
        EXPECT_FALSE(inicio.start());
        EXPECT_LT(reloj.elapsed(), kUnaEspera);
        EXPECT_TRUE(install.messages().ended());
        ASSERT_EQ(install.messages().boxTexts().size(), 1) << boxes().toStdString();
        EXPECT_TRUE(install.messages().boxTexts().first().startsWith(QStringLiteral("No se pudo ")));
        EXPECT_TRUE(install.messages().boxTexts().first().endsWith(kRetenida)) << boxes().toStdString();
        EXPECT_EQ(install.taxpayerWindows, 0);
        inicio.Unload();
    }
}

// With a month open, another taxpayer chosen while the administration database is held: the choice is
// refused once, naming the file, and the month that was open stays open as it was.
TEST_F(ChoiceHeld, AChoiceRefusedKeepsTheOpenMonth)
{
    addSecondTaxpayer();
    startOn(11);
    const double utm = storedUtm(11);
    ASSERT_GT(utm, 0);
    for (const Hold& h : kHolds) {
        SCOPED_TRACE(h.name);
        install.messages().clear();
        install.taxpayerWindows = 0;
        install.onTaxpayers = [&](frmContrib& w) {
            if (install.taxpayerWindows == 1) {
                pick(w, QStringLiteral("PANADERIA BETA"), 12);
                if (w.result() != QDialog::Accepted)
                    w.cancel_click();
            } else { // looping: stopped here
                w.bSeleccion = 2;
                w.reject();
            }
        };
        QElapsedTimer reloj;
        reloj.start();
        {
            HeldByAnotherProcess otra(adminFile(), h.sql);
            ASSERT_TRUE(otra.held());
            main.menAbrir_Click();
        }
        EXPECT_LT(reloj.elapsed(), kUnaEspera);
        EXPECT_LE(install.taxpayerWindows, 1);
        ASSERT_EQ(install.messages().boxTexts().size(), 1) << boxes().toStdString();
        EXPECT_EQ(boxesWith(kRetenida), 1);
        expectOpen(11);
        EXPECT_EQ(storedUtm(11), utm);
    }
    main.Unload();
}

// The hold taken once the choice was accepted, as the opening reads the month's UTM: the opening is
// refused once, naming the file, and nothing it could not read is stored or told as a change of
// parameters. The window, which cannot list without that file, is not shown again: no month is open
// until the user opens one once the file is free.
TEST_F(ChoiceHeld, TheMonthsUtmNotReadIsNeverStored)
{
    addSecondTaxpayer();
    startOn(11);
    const double utm = storedUtm(11);
    std::optional<HeldByAnotherProcess> otra;
    install.onTaxpayers = [&](frmContrib& w) {
        if (install.taxpayerWindows == 1) {
            pick(w, QStringLiteral("PANADERIA BETA"), 12);
            otra.emplace(adminFile(), "BEGIN EXCLUSIVE");
            ASSERT_TRUE(otra->held());
        } else { // looping: stopped here
            w.bSeleccion = 2;
            w.reject();
        }
    };
    QElapsedTimer reloj;
    reloj.start();
    main.menAbrir_Click();
    EXPECT_LT(reloj.elapsed(), kUnaEspera);
    otra.reset();
    EXPECT_EQ(install.taxpayerWindows, 1);
    ASSERT_EQ(install.messages().boxTexts().size(), 1) << boxes().toStdString();
    EXPECT_EQ(boxesWith(kRetenida), 1);
    EXPECT_TRUE(gRutContribuyenteFmt.isEmpty());
    EXPECT_FALSE(gRsF29.isOpen());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorel"));
    EXPECT_EQ(storedUtm(11), utm);

    // Free again, the month opens as it was, its taxpayer not locked out.
    install.messages().clear();
    install.onTaxpayers = [](frmContrib& w) { pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), 11); };
    main.menAbrir_Click();
    expectOpen(11);
    EXPECT_EQ(boxesWith(kCambioParametros), 0) << boxes().toStdString();
    EXPECT_EQ(storedUtm(11), utm);
    main.Unload();
}

// December open while another program holds its Form 29 file; November, in the same file, chosen:
// refused, and each way out of the window goes back to December, which the same hold refuses: it
// leads out, without a month, instead of trying the same file at every "Cerrar".
TEST_F(ChoiceHeld, TheWayOutOfARefusedChoiceAlwaysLeadsOut)
{
    startOn(12);
    for (const vt::test::LeaveBy how : vt::test::kLeaves) {
        SCOPED_TRACE(vt::test::leaveName(how));
        install.messages().clear();
        install.taxpayerWindows = 0;
        install.onTaxpayers = [&](frmContrib& w) {
            if (install.taxpayerWindows == 1) {
                pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), 11);
            } else if (install.taxpayerWindows == 2) {
                vt::test::leave(w, how);
            } else { // looping: stopped here
                w.bSeleccion = 2;
                w.reject();
            }
        };
        {
            HeldByAnotherProcess lector(vt::fs::findFile(install.taxpayerFile(QStringLiteral("TOLF2921.MDB"))),
                                        "BEGIN EXCLUSIVE");
            ASSERT_TRUE(lector.held());
            main.menAbrir_Click();
        }
        EXPECT_EQ(install.taxpayerWindows, 2);
        EXPECT_EQ(install.messages().boxTexts(), (QStringList{kF29EnUso, kF29EnUso})) << boxes().toStdString();
        EXPECT_TRUE(gRutContribuyenteFmt.isEmpty());
        EXPECT_FALSE(gRsF29.isOpen());
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorel"));

        // The file free, the way out of a refused choice goes back to December, not to the
        // November last chosen.
        install.messages().clear();
        install.onTaxpayers = [](frmContrib& w) { pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), 12); };
        main.menAbrir_Click();
        expectOpen(12);
    }
    main.Unload();
}

// December open, November chosen while another program reads the year's Form 29 file (a reader's
// transaction: the opening's widening steps cannot write, its reads pass): once the file is free, a
// debit typed and "Recálculo" leave November's figures as after a choice nobody held.
TEST(ChoiceUnderAReader, NovembersFiguresAreThoseOfAnUnheldOpening)
{
    const auto figuras = [](bool conLector) {
        ShellInstall install;
        MdiMain main;
        main.splashSeconds = 0;
        install.onTaxpayers = [](frmContrib& w) { ShellInstall::pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), 12); };
        EXPECT_TRUE(main.start());
        {
            std::optional<HeldByAnotherProcess> lector;
            // The reader keeps November's layout from being written: that opening is refused with one
            // box, and November is chosen again once the reader is done.
            int elecciones = 0;
            install.onTaxpayers = [&](frmContrib& w) {
                if (elecciones++ > 0)
                    lector.reset();
                ShellInstall::pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), 11);
            };
            if (conLector) {
                lector.emplace(vt::fs::findFile(install.taxpayerFile(QStringLiteral("TOLF2921.MDB"))),
                               "BEGIN; SELECT * FROM sqlite_master;");
                EXPECT_TRUE(lector->held());
            }
            install.messages().clear();
            main.menAbrir_Click();
            EXPECT_EQ(elecciones, conLector ? 2 : 1);
            EXPECT_EQ(install.messages().boxTexts().filter(QStringLiteral("otro programa")).size(), conLector ? 1 : 0)
                << install.messages().boxTexts().join('|').toStdString();
        }
        EXPECT_EQ(gMesTrabajo, 11);
        // November's debit typed on its page: figures its recalculation carries into the totals.
        EXPECT_TRUE(gRsF29.moveFirst() && gRsF29.edit());
        gRsF29.setValue(QStringLiteral("ndc502"), 190000.0);
        gRsF29.setValue(QStringLiteral("ndc503"), 1.0);
        EXPECT_TRUE(gRsF29.update());
        main.command(QStringLiteral("menRecParcial"))->trigger();
        vt::db::Error err;
        const auto f = vt::f29::readDeclarationFigures(err, 11);
        EXPECT_TRUE(f.leida) << err.text.toStdString();
        main.Unload();
        return f.codigos;
    };
    const auto sinLector = figuras(false);
    ASSERT_EQ(sinLector.count(QStringLiteral("ndc538")), 1u);
    ASSERT_EQ(sinLector.at(QStringLiteral("ndc538")), 190000);
    EXPECT_EQ(figuras(true), sinLector);
}

} // namespace

// The program started on December, its first choice made while another program held the year's Form 29
// file (refused once, chosen again with the file free), and every later work run in the program's loop as
// after the real start: a short read of the file by another program (300 ms) as a figure is typed on the
// page or "Recálculo" runs is waited out, as it is after a start that met no hold.
TEST(StartHeld, LaterWorksWaitOutTheirOwnHold)
{
    const QString kParametros = QStringLiteral("parámetros en línea");
    struct Start {
        const char* name;
        bool held;
    };
    for (const Start inicio : {Start{"unheld", false}, Start{"held at the first choice", true}}) {
        SCOPED_TRACE(inicio.name);
        ShellInstall install;
        // Every module in the session's tables, as the program's start does.
        vt::app::registerModules();
        // A year opened for the first time is laid out by the set-up assistant.
        install.messages().onModal([&](QDialog& d) {
            if (!ShellInstall::layOutYear(d))
                install.play(d);
        });
        install.onTaxpayers = [](frmContrib& w) { ShellInstall::pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), 12); };
        {
            // Started once before, the year is laid out: its file is the one the next start opens.
            MdiMain antes;
            antes.splashSeconds = 0;
            ASSERT_TRUE(antes.start()) << install.messages().boxTexts().join('|').toStdString();
            antes.Unload();
        }
        install.messages().clear();
        install.taxpayerWindows = 0;
        const QString f29 = vt::fs::findFile(install.taxpayerFile(QStringLiteral("TOLF2921.MDB")));
        std::optional<HeldByAnotherProcess> otra;
        if (inicio.held) {
            otra.emplace(f29, "BEGIN EXCLUSIVE");
            ASSERT_TRUE(otra->held());
        }
        install.onTaxpayers = [&](frmContrib& w) {
            if (install.taxpayerWindows > 1)
                otra.reset();
            ShellInstall::pick(w, QStringLiteral("COMERCIAL LOS AROMOS"), 12);
        };
        MdiMain programa;
        programa.splashSeconds = 0;
        ASSERT_TRUE(programa.start()) << install.messages().boxTexts().join('|').toStdString();
        otra.reset();
        ASSERT_EQ(gMesTrabajo, 12);
        // The parameters' update has no server to reach here: its box is not the hold's.
        QStringList cajas = install.messages().boxTexts();
        cajas.removeIf([&](const QString& t) { return t.contains(kParametros); });
        ASSERT_EQ(cajas.size(), inicio.held ? 1 : 0)
            << install.messages().boxTexts().join('|').toStdString() << " / " << install.taxpayerWindows;
        if (inicio.held)
            EXPECT_EQ(cajas.first(), kF29EnUso) << cajas.first().toStdString();
        programa.setF29CommandsEnabled(true);
        gRecalculoAutomatico = true;
        auto* secciones = programa.findChild<QComboBox*>(QStringLiteral("cmbForm29"));
        for (const int s : {1, 0}) {
            secciones->setCurrentIndex(s);
            programa.cmbForm29_Click();
        }
        QWidget* ventas = programa.CurFrm();
        ASSERT_TRUE(ventas) << install.messages().boxTexts().join('|').toStdString();
        ASSERT_EQ(ventas->objectName(), QStringLiteral("frmF29_1_2016"));
        const auto record = [](const char* column) {
            gRsF29.requery();
            gRsF29.moveFirst();
            return gRsF29.value(QLatin1String(column)).toDouble();
        };
        struct Later {
            const char* name;
            std::function<void()> work;
            const char* column;
            double stored;
        };
        const Later kLater[] = {
            {"a debit typed on the page",
             [&] {
                 vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)")), QStringLiteral("1"));
                 vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(13)")),
                                    QStringLiteral("19000"));
             },
             "ndc502", 19000},
            {"Recálculo", [&] { programa.command(QStringLiteral("menRecParcial"))->trigger(); }, "ndc538", 19000},
        };
        for (const Later& l : kLater) {
            SCOPED_TRACE(l.name);
            install.messages().clear();
            QEventLoop bucle;
            QTimer::singleShot(50, [&] {
                HeldByAnotherProcess lector(f29, "BEGIN; SELECT Count(*) FROM sqlite_master", false,
                                            std::chrono::milliseconds(300));
                EXPECT_TRUE(lector.held());
                l.work();
                bucle.quit();
            });
            bucle.exec();
            EXPECT_TRUE(install.messages().boxTexts().isEmpty())
                << install.messages().boxTexts().join('|').toStdString();
            EXPECT_EQ(record(l.column), l.stored);
        }
        programa.Unload();
    }
}

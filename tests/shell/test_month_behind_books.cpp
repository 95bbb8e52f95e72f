// A month behind its books never closed, carried, shown, printed or filed from its stale figures.
// November 2020 with two purchase invoices of 1.000.000 / 190.000 fed (77 = 380.000); one deleted in
// the real purchases book while another program holds a reader's transaction on the year's Form 29
// file: the feed stores nothing, one box, the month marked behind. While the file is still held each
// road that reads the month's figures refuses with one box naming the file, opens, stores and files
// nothing; once it is free each feeds the month first and works from the books (77 = 190.000).

#include "books/store/BasesLibros.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/Dbx15.h"
#include "form29/CodeStore.h"
#include "form29/GeneratedFigures.h"
#include "form29/dialogs/CreditDetailDialogs.h"
#include "form29/dialogs/PpmDialogs.h"
#include "form29/feed/StoredFigures.h"
#include "form29/output/PrintFigures.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/AliasManager.h"
#include "platform/fs/Files.h"
#include "shell/PeriodOpen.h"
#include "shell/ShellState.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/StatementHoldSweep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Road : uint8_t {
    Close,
    RefundRequest,
    ProcessedDeclarations,
    BooksPrint,
    Consolidation,
    CodeDialog,
    Print,
    Upload,
    ReceivedPackages,
    AccountingTransfer,
    CreditPage
};

struct Case {
    const char* name;
    Road road;
    const char* window; // what the road opens once the month is fed; "" nothing
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A command given once the program's loop waits for the user.
void inTheProgramsLoop(const std::function<void()>& work)
{
    QEventLoop bucle;
    QTimer::singleShot(20, [&] {
        work();
        bucle.quit();
    });
    bucle.exec();
}

// The main window on November 2020 and the roads that read the month's figures.
class MonthRoads : public vt::test::MainWindowMonth {
protected:
    // November 2020 with two purchase invoices of 1.000.000 / 190.000 fed: 77 = 380.000.
    void twoPurchasesFed()
    {
        registerWindows();
        // Made once every window is in the tables, as the program's start does: its commands then
        // find the windows they need.
        principal = std::make_unique<MdiMain>();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        main().command(QStringLiteral("menRecParcial"))->trigger();
        ASSERT_EQ(record("ndc77"), 380000) << install.messages().boxTexts().join('|').toStdString();
        install.messages().clear();
    }

    // The first purchase deleted in the real book while another program holds a reader's transaction
    // on the Form 29 file: the feed stores nothing, one box, the month behind its books.
    void firstPurchaseDeletedUnderAReader()
    {
        install.messages().clear();
        ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase([this] {
            hold = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(),
                                                                    "BEGIN; SELECT Count(*) FROM sqlite_master");
            ASSERT_TRUE(hold->held());
        }));
        ASSERT_TRUE(toldOnce(install.messages().boxTexts().filter(QStringLiteral("otro programa"))))
            << install.messages().boxTexts().join('|').toStdString();
        ASSERT_TRUE(vt::feed::openMonthBehindBooks());
        ASSERT_EQ(record("ndc77"), 380000) << "the feed stored nothing";
    }

    // "Libro de Compras..." from the menu, in the program's running loop: the real book, its first
    // document deleted with "Eliminar" and "Sí", `beforeClose` run, the book left with "Cerrar".
    void firstPurchaseDeletedFromTheMenu(const std::function<void()>& beforeClose)
    {
        auto& ventanas = vt::session::routines().windows;
        const auto propia = ventanas[QStringLiteral("LibCom")];
        ventanas[QStringLiteral("LibCom")] = libComReal;
        install.messages().onModal([&](QDialog& d) {
            if (d.objectName() != QLatin1String("LibCom"))
                return play(d);
            auto* g = d.findChild<QTableView*>(QStringLiteral("grdComNac"));
            g->setCurrentIndex(g->model()->index(0, 0));
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            d.findChild<QPushButton*>(QStringLiteral("cmdDel"))->click();
            beforeClose();
            d.findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
        });
        inTheProgramsLoop([this] { main().command(QStringLiteral("menCom"))->trigger(); });
        install.messages().onModal([this](QDialog& d) { play(d); });
        ventanas[QStringLiteral("LibCom")] = propia;
    }

    // The end of the one box that names the held file (a read or a write of it).
    QString heldText() const
    {
        return QFileInfo(vt::f29::f29Database().path()).fileName() + QStringLiteral(": otro programa lo tiene en uso.");
    }
    bool toldOnce(const QStringList& boxes) const { return boxes.size() == 1 && boxes.first().contains(heldText()); }

    QWidget* section(int index)
    {
        main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(index);
        main().cmbForm29_Click();
        return main().CurFrm();
    }

    // The road taken as the program's loop waits for the user: an act of its own.
    void run(Road road)
    {
        abiertas.clear();
        dbx15Values.clear();
        inTheProgramsLoop([&] { take(road); });
        install.messages().onModal([this](QDialog& d) { play(d); });
    }
    void take(Road road)
    {
        switch (road) {
        case Road::Close: main().command(QStringLiteral("menCierre"))->trigger(); break;
        case Road::RefundRequest:
            install.messages().onModal([this](QDialog& d) {
                abiertas << d.objectName();
                if (auto* w = qobject_cast<Dbx14*>(&d))
                    w->Otros_Click();
                else if (auto* s = qobject_cast<Dbx15*>(&d))
                    for (const TextNumero* t : s->findChildren<TextNumero*>())
                        dbx15Values << t->value();
            });
            main().command(QStringLiteral("menIVAExp"))->trigger();
            break;
        case Road::ProcessedDeclarations: main().command(QStringLiteral("mnuDecProc"))->trigger(); break;
        case Road::BooksPrint:
            ASSERT_TRUE(main().command(QStringLiteral("menPrinterNOL"))->isEnabled());
            main().command(QStringLiteral("menPrinterNOL"))->trigger();
            break;
        case Road::Consolidation: vt::session::routines().windows.at(QStringLiteral("frmConsolidacion"))(); break;
        case Road::CodeDialog: {
            // A page left unread reads the month again at its click; the one after opens the dialog.
            auto* celda = main().CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(10)"));
            emit celda->Navegar();
            if (!hold && abiertas.isEmpty())
                emit celda->Navegar();
            break;
        }
        case Road::Print: printDraft(); break;
        case Road::ReceivedPackages:
            // The office receives its clients' packages.
            vt::ini::writeString(install.path(QStringLiteral("CONFIG/Config.ini")), QStringLiteral("WebBuffQV"),
                                 QStringLiteral("USA"), QStringLiteral("SI"));
            main().command(QStringLiteral("menRecep"))->trigger();
            break;
        case Road::AccountingTransfer: main().command(QStringLiteral("TGrenlo"))->trigger(); break;
        case Road::CreditPage: creditPage(); break;
        case Road::Upload:
            install.messages().onModal([this](QDialog& d) {
                auto* u = qobject_cast<IntVav*>(&d);
                if (!u)
                    return play(d);
                abiertas << d.objectName();
                u->cmdInitProcess_Click();
                u->cmdCerrar_Click();
            });
            main().command(QStringLiteral("Generar"))->trigger();
            break;
        }
    }

    std::unique_ptr<vt::test::HeldByAnotherProcess> hold;
    QList<double> dbx15Values;
};

class MonthBehindItsBooks : public MonthRoads, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
        // The withholdings page, whose code 115 opens the PPM rate dialog.
        if (GetParam().road == Road::CodeDialog) {
            ASSERT_EQ(section(3)->objectName(), QStringLiteral("frmF29_3_2020"));
        }
        ASSERT_NO_FATAL_FAILURE(firstPurchaseDeletedUnderAReader());
    }
};

TEST_P(MonthBehindItsBooks, EachRoadFeedsTheMonthFirstOrRefuses)
{
    const Case& c = GetParam();
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(run(c.road));
    {
        SCOPED_TRACE("still held");
        EXPECT_TRUE(toldOnce(install.messages().boxTexts())) << install.messages().boxTexts().join('|').toStdString();
        // The box of a close says it was not done.
        EXPECT_EQ(install.messages().boxTexts().value(0).endsWith(QStringLiteral(
                      "El proceso de Cierre de Mes no ha terminado: ejecútelo nuevamente antes de trabajar en la "
                      "declaración [12/2020].")),
                  c.road == Road::Close)
            << install.messages().boxTexts().join('|').toStdString();
        if (*c.window) {
            EXPECT_FALSE(abiertas.contains(QLatin1String(c.window))) << abiertas.join('|').toStdString();
        }
        EXPECT_TRUE(vt::feed::openMonthBehindBooks());
        EXPECT_EQ(record("ndc77"), 380000);
        EXPECT_FALSE(QFile::exists(install.path(QStringLiteral("borrador.pdf"))));
        EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
    }

    hold.reset();
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(run(c.road));
    SCOPED_TRACE("the file free");
    EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("otro programa")).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc77"), 190000);
    if (*c.window) {
        EXPECT_TRUE(abiertas.contains(QLatin1String(c.window))) << abiertas.join('|').toStdString();
    }
    switch (c.road) {
    case Road::Close: {
        EXPECT_EQ(install.messages().boxTexts().value(install.messages().boxTexts().size() - 1),
                  QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
            << install.messages().boxTexts().join('|').toStdString();
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2020); };
        main().command(QStringLiteral("menAbrir"))->trigger();
        ASSERT_EQ(gMesTrabajo, 12);
        // November's 190.000 carried into December as its remainder, in December's UTM.
        EXPECT_EQ(record("ndc504"), 189638);
        break;
    }
    case Road::RefundRequest:
        EXPECT_TRUE(abiertas.contains(QStringLiteral("Dbx15"))) << abiertas.join('|').toStdString();
        EXPECT_FALSE(dbx15Values.contains(380000));
        break;
    case Road::Print: {
        const QString borrador = vt::test::pdfText(install.path(QStringLiteral("borrador.pdf")));
        EXPECT_TRUE(borrador.contains(QStringLiteral("190.000"))) << borrador.toStdString();
        EXPECT_FALSE(borrador.contains(QStringLiteral("380.000"))) << "the deleted invoice's credit";
        break;
    }
    case Road::Upload: {
        QFile envio(vt::output::submissionCopyPath());
        ASSERT_TRUE(envio.open(QIODevice::ReadOnly)) << install.messages().boxTexts().join('|').toStdString();
        const QByteArray archivo = envio.readAll();
        EXPECT_TRUE(archivo.contains("0077+000000000190000")) << archivo.constData();
        break;
    }
    default: break;
    }
}

INSTANTIATE_TEST_SUITE_P(November2020, MonthBehindItsBooks,
                         ::testing::Values(Case{"Close", Road::Close, ""},
                                           Case{"RefundRequest", Road::RefundRequest, "Dbx14"},
                                           Case{"ProcessedDeclarations", Road::ProcessedDeclarations, "frmIVAProc"},
                                           Case{"BooksPrint", Road::BooksPrint, "FrmImpresion"},
                                           Case{"Consolidation", Road::Consolidation, "frmConsolidacion"},
                                           Case{"CodeDialog", Road::CodeDialog, "Dbx19_2014"},
                                           Case{"Print", Road::Print, ""}, Case{"Upload", Road::Upload, "IntVav"},
                                           Case{"ReceivedPackages", Road::ReceivedPackages, "frmDirectorio"},
                                           Case{"AccountingTransfer", Road::AccountingTransfer, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Showing a page reads the month's figures: a page of a month behind its books shown while the file is
// held says so once; one shown once the file is free is fed first and shows the books' 77 = 190.000.
struct Shown {
    const char* page;
    int section;
    std::vector<const char*> cells;
};
void PrintTo(const Shown& s, std::ostream* os) { *os << s.page; }

class PageOfAMonthBehind : public MonthRoads, public ::testing::WithParamInterface<Shown> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
        ASSERT_NO_FATAL_FAILURE(firstPurchaseDeletedUnderAReader());
    }
};

TEST_P(PageOfAMonthBehind, IsFedBeforeItShows)
{
    const Shown& p = GetParam();
    install.messages().clear();
    inTheProgramsLoop([this] { section(3); });
    EXPECT_TRUE(toldOnce(install.messages().boxTexts())) << install.messages().boxTexts().join('|').toStdString();
    hold.reset();
    install.messages().clear();
    QWidget* pagina = nullptr;
    inTheProgramsLoop([&] { pagina = section(p.section); });
    ASSERT_EQ(pagina->objectName(), QLatin1String(p.page));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    for (const char* celda : p.cells) {
        SCOPED_TRACE(celda);
        const auto* t = pagina->findChild<TextNumero*>(QLatin1String(celda));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->value(), 190000);
    }
}

INSTANTIATE_TEST_SUITE_P(November2020, PageOfAMonthBehind,
                         ::testing::Values(Shown{"frmF29_1_2016", 0, {"tnoLin33_c77"}},
                                           Shown{"frmF29_2_2020", 1, {"tnoMonto(14)", "tnoMonto(29)"}}),
                         [](const auto& info) { return std::string(info.param.page); });

// The Form 29 printed from the menu while another program holds the year's Form 29 file: one wait, one
// box naming the file and saying another program has it (no "Corrija antes de imprimir."), nothing
// printed. The sheet's figures read under the same hold (past the checks, as a hold taken after them
// finds them): one wait, one box, not one per code of the store.
using PrintHeld = MonthRoads;

TEST_F(PrintHeld, OneWaitOneBoxNothingPrinted)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    main().show();
    vt::test::ModalBoxes cajas(install.messages());
    const QStringList retenido{QStringLiteral("No se pudo leer ") + heldText()};
    for (const bool laHoja : {false, true}) {
        SCOPED_TRACE(laHoja ? "the sheet's figures" : "from the menu");
        hold = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(hold->held());
        install.messages().clear();
        const qsizetype antes = cajas.texts().size();
        QElapsedTimer reloj;
        reloj.start();
        if (laHoja)
            vt::test::fromEventLoop([] { EXPECT_FALSE(CargaDatosImpresion(0, 1)); });
        else
            ASSERT_NO_FATAL_FAILURE(run(Road::Print));
        EXPECT_LT(reloj.elapsed(), 9000);
        EXPECT_EQ(install.messages().boxTexts(), retenido) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(cajas.texts().mid(antes), install.messages().boxTexts());
        EXPECT_FALSE(QFile::exists(install.path(QStringLiteral("borrador.pdf"))));
        hold.reset();
    }
}

// A month up to its books, its sales page in view, another program holding the Form 29 file: a cell only
// clicked into and left with Tab writes nothing (no wait, no box); a figure typed there and left is told
// once, naming the file and saying another program has it and that the figure was not stored, and the
// cell shows the stored figure.
using CellLeftHeld = MonthRoads;

TEST_F(CellLeftHeld, OnlyAFigureTypedMeetsTheHold)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    QWidget* ventas = section(0);
    ASSERT_EQ(ventas->objectName(), QStringLiteral("frmF29_1_2016"));
    main().show();
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    vt::test::ModalBoxes cajas(install.messages());
    auto* celda = ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)"));
    const QString guardada = celda->text();
    const double antes = record("ndc503");
    hold = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(), "BEGIN EXCLUSIVE");
    ASSERT_TRUE(hold->held());
    install.messages().clear();
    QElapsedTimer reloj;
    reloj.start();
    vt::test::fromEventLoop([&] {
        celda->setFocus();
        QCoreApplication::processEvents();
        vt::test::realKey(Qt::Key_Tab);
    });
    EXPECT_LT(reloj.elapsed(), 2000);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();

    vt::test::fromEventLoop([&] {
        celda->setFocus();
        QCoreApplication::processEvents();
        celda->selectAll();
        QTest::keyClicks(celda, QStringLiteral("5"));
        vt::test::realKey(Qt::Key_Tab);
    });
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("No se pudo grabar ") + heldText()
                                                         + QStringLiteral("\n\nLa cifra ingresada no se grabó.")})
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(cajas.texts(), install.messages().boxTexts());
    EXPECT_EQ(celda->text(), guardada);
    hold.reset();
    EXPECT_EQ(record("ndc503"), antes);
}

// November printed, one of its purchases then deleted in the real book: the leave's recalculation changed
// the printed figures. "Impresión Form 29..." tells the change once and opens its print menu, whose draft
// has the month as it now stands.
using PrintAfterAChange = MonthRoads;

TEST_F(PrintAfterAChange, TheNoticeThenTheCommand)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    main().show();
    vt::test::ModalBoxes cajas(install.messages());
    ASSERT_FALSE(printDraft().isEmpty());
    ASSERT_TRUE(QFile::remove(install.path(QStringLiteral("borrador.pdf"))));
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase());
    const QStringList alSalir = install.messages().boxTexts();
    install.messages().clear();
    abiertas.clear();
    inTheProgramsLoop([this] { printDraft(); });
    // The change is told by the print's own recalculation, and the command goes on.
    const QStringList vistas = install.messages().boxTexts();
    EXPECT_EQ(vistas.filter(QStringLiteral("cambiaron")).size(), 1) << vistas.join('|').toStdString();
    EXPECT_EQ(cajas.texts().mid(cajas.texts().size() - vistas.size()), vistas);
    EXPECT_TRUE(alSalir.filter(QStringLiteral("cambiaron")).isEmpty()) << alSalir.join('|').toStdString();
    EXPECT_TRUE(abiertas.contains(QStringLiteral("PrtMenu")))
        << abiertas.join('|').toStdString() << " / " << vistas.join('|').toStdString();
    const QString borrador = vt::test::pdfText(install.path(QStringLiteral("borrador.pdf")));
    EXPECT_TRUE(borrador.contains(QStringLiteral("190.000"))) << borrador.toStdString();
    EXPECT_FALSE(borrador.contains(QStringLiteral("380.000")));
}

// December 2020 opened for the first time from the menu while another program holds the Form 29 file
// from the opening's figures on: the figures are refused and told, and the month's UTM fields, which they
// never wrote, are no change of parameters to warn of (nor a recalculation to meet the hold again).
using FirstOpeningFiguresHeld = MonthRoads;

TEST_F(FirstOpeningFiguresHeld, NoChangeOfParametersToldForFiguresNeverWritten)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    main().show();
    vt::test::ModalBoxes cajas(install.messages());
    auto retenido = std::make_unique<vt::test::StatementHold>(
        vt::f29::f29Database(), [](int, std::string_view) { return vt::feed::storingFigures(); },
        vt::test::StatementHold::Span::ToTheEnd);
    install.messages().clear();
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2020); };
    inTheProgramsLoop([this] { main().command(QStringLiteral("menAbrir"))->trigger(); });
    const bool retuvo = retenido->held();
    retenido.reset();
    ASSERT_TRUE(retuvo);
    const QStringList vistas = install.messages().boxTexts();
    EXPECT_EQ(cajas.texts().mid(cajas.texts().size() - vistas.size()), vistas);
    EXPECT_TRUE(vistas.filter(QStringLiteral("cambio de parámetros")).isEmpty()) << vistas.join('|').toStdString();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("No se pudo leer ") + heldText()}) << vistas.join('|').toStdString();
}

// The program on November 2020, the user on a cell of its page in the window in front, opens December
// 2020 for the first time from the menu while another program takes the Form 29 file from one statement
// of the opening's figures on (as soon as the file is free from then on, and to the end): the page the
// opening shows moves the focus through its cells, and that is no leave of the user's to feed the month
// and tell the hold again. Held, one box naming the file; otherwise none.
class FirstOpeningWorld : public MonthRoads {
public:
    void TestBody() override {}
    void november()
    {
        ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        auto* celda = main().CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)"));
        vt::test::fromEventLoop([&] { celda->setFocus(); });
        ASSERT_TRUE(celda->hasFocus());
        install.messages().clear();
    }
    void december()
    {
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2020); };
        inTheProgramsLoop([this] { main().command(QStringLiteral("menAbrir"))->trigger(); });
    }
    vt::msg::ScriptedMessages& messages() { return install.messages(); }
    QStringList boxes() { return install.messages().boxTexts(); }
    QString held() const { return QStringLiteral("No se pudo leer ") + heldText(); }
    void end() { TearDown(); }
};

TEST(FirstOpeningHeldFromEachStatement, OneBoxNamingTheFile)
{
    // Every statement of the opening, whether it is one of its figures', and whether another program
    // could take the file as it begins: during this connection's own transaction it cannot, and a
    // workstation asking for the file then takes it at the next statement outside it.
    struct Sentencia {
        std::string sql;
        bool cifras;
        bool tomable;
    };
    std::vector<Sentencia> sentencias;
    {
        FirstOpeningWorld mundo;
        ASSERT_NO_FATAL_FAILURE(mundo.november());
        {
            auto* conexion = static_cast<sqlite3*>(vt::f29::f29Database().nativeHandle());
            vt::test::StatementHold traza(vt::f29::f29Database(), [&](int, std::string_view sql) {
                sentencias.push_back(
                    {std::string(sql), vt::feed::storingFigures(), sqlite3_get_autocommit(conexion) != 0});
                return false;
            });
            mundo.december();
        }
        ASSERT_TRUE(mundo.boxes().isEmpty()) << mundo.boxes().join('|').toStdString();
        mundo.end();
    }
    // Held from each statement of the figures on: the statement where the file is taken.
    std::vector<int> tomadas;
    for (size_t k = 0; k < sentencias.size(); ++k) {
        if (!sentencias[k].cifras)
            continue;
        size_t t = k;
        while (t < sentencias.size() && !sentencias[t].tomable)
            ++t;
        if (t < sentencias.size() && (tomadas.empty() || tomadas.back() != int(t + 1)))
            tomadas.push_back(int(t + 1));
    }
    ASSERT_FALSE(tomadas.empty());
    int retenidas = 0;
    for (const int k : tomadas) {
        SCOPED_TRACE(std::to_string(k) + ": " + sentencias[size_t(k - 1)].sql);
        FirstOpeningWorld mundo;
        ASSERT_NO_FATAL_FAILURE(mundo.november());
        vt::test::ModalBoxes cajas(mundo.messages());
        bool retuvo = false;
        {
            vt::test::StatementHold hold(vt::f29::f29Database(), k, vt::test::StatementHold::Span::ToTheEnd);
            mundo.december();
            retuvo = hold.held();
        }
        retenidas += retuvo;
        const QStringList vistas = mundo.boxes();
        EXPECT_EQ(cajas.texts(), vistas);
        if (retuvo)
            EXPECT_EQ(vistas, QStringList{mundo.held()}) << vistas.join('|').toStdString();
        else
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join('|').toStdString();
        mundo.end();
    }
    EXPECT_GT(retenidas, 0);
}

// The purchases book left from the menu while another program holds a file the leave needs: one wait,
// one box naming the file, and nothing more of the work (no recalculation, no reload of the sales
// detail): nothing stored, the month behind its books; once the file is free "Recálculo" feeds it.
class BookLeftHeld : public MonthRoads {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(twoPurchasesFed()); }
};

TEST_F(BookLeftHeld, OneHoldOneBoxAndTheWorkStops)
{
    struct Held {
        const char* name;
        QString path;
        const char* sql;
    };
    const Held kHeld[] = {
        {"the books file held", gSesionLibros.sRutaLibros, "BEGIN EXCLUSIVE"},
        {"the Form 29 file read", vt::f29::f29Database().path(), "BEGIN; SELECT Count(*) FROM sqlite_master"},
    };
    // Each case from the same month: the purchase deleted again is the other one.
    for (const Held& h : kHeld) {
        SCOPED_TRACE(h.name);
        std::unique_ptr<vt::test::HeldByAnotherProcess> otro;
        install.messages().clear();
        QElapsedTimer reloj;
        ASSERT_NO_FATAL_FAILURE(firstPurchaseDeletedFromTheMenu([&] {
            otro = std::make_unique<vt::test::HeldByAnotherProcess>(h.path, h.sql);
            ASSERT_TRUE(otro->held());
            reloj.start();
        }));
        // A lock's wait is 5 s: one, never a second.
        EXPECT_LT(reloj.elapsed(), 9000);
        // Every box: the deletion's question and the hold's one.
        const QStringList cajas = install.messages().boxTexts();
        ASSERT_EQ(cajas.size(), 2) << cajas.join('|').toStdString();
        EXPECT_TRUE(cajas.first().startsWith(QStringLiteral("¿Está seguro de eliminar")))
            << cajas.first().toStdString();
        EXPECT_EQ(cajas.last(), QStringLiteral("No se pudo leer ") + QFileInfo(h.path).fileName()
                                    + QStringLiteral(": otro programa lo tiene en uso."));
        EXPECT_TRUE(vt::feed::openMonthBehindBooks());
        otro.reset();
        EXPECT_EQ(record("ndc77"), 380000) << "nothing stored";
        install.messages().clear();
        inTheProgramsLoop([this] { main().command(QStringLiteral("menRecParcial"))->trigger(); });
        EXPECT_FALSE(vt::feed::openMonthBehindBooks()) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(record("ndc77"), 190000);
        // The deleted purchase back in the books and the record, for the next case.
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        main().command(QStringLiteral("menRecParcial"))->trigger();
        ASSERT_EQ(record("ndc77"), 380000);
    }
}

// The leave's feed and recalculation stored, another program takes the Form 29 file as the sales detail
// is reloaded, and keeps it: one wait, one box naming the file, none of the reload's steps after it; once
// the file is free "Recálculo" leaves the month as an unheld leave does.
TEST_F(BookLeftHeld, TheSalesDetailReloadHeldStopsAtOnce)
{
    int commits = 0;
    auto retenido = std::make_unique<vt::test::StatementHold>(
        vt::f29::f29Database(),
        [&](int, std::string_view sql) {
            if (sql == "COMMIT")
                ++commits;
            // The book's feed, and the menu's feed with its recalculation, have committed: the reload's
            // first statement of its own.
            return commits >= 2 && (sql.starts_with("BEGIN") || sql.find("DOCTOTAFE") != std::string_view::npos);
        },
        vt::test::StatementHold::Span::ToTheEnd);
    install.messages().clear();
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_NO_FATAL_FAILURE(firstPurchaseDeletedFromTheMenu([] {}));
    EXPECT_LT(reloj.elapsed(), 9000);
    ASSERT_TRUE(retenido->held());
    const QStringList cajas = install.messages().boxTexts();
    ASSERT_EQ(cajas.size(), 2) << cajas.join('|').toStdString();
    EXPECT_TRUE(cajas.first().startsWith(QStringLiteral("¿Está seguro de eliminar"))) << cajas.first().toStdString();
    EXPECT_TRUE(cajas.last().endsWith(heldText())) << cajas.last().toStdString();
    retenido.reset();
    install.messages().clear();
    inTheProgramsLoop([this] { main().command(QStringLiteral("menRecParcial"))->trigger(); });
    EXPECT_FALSE(vt::feed::openMonthBehindBooks()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::f29::recalculationPending());
    EXPECT_EQ(record("ndc77"), 190000);
    EXPECT_EQ(record("ndc537"), 190000);
}

// The leave's feed and the recalculation that follows it are one work, which holds the write lock
// throughout: another program takes a reader's lock on the Form 29 file as that work begins and keeps it,
// so the work's commit is refused. Nothing of the feed stays (never the fed 520 beside the totals of
// before), and the month is behind its books. The roads that read the month find it behind: refused while
// the file is held, and fed and recalculated first once it is free.
class HalfRecalculatedMonth : public MonthRoads {
protected:
    // The first purchase deleted in the real book, another program holding the Form 29 file from the
    // leave's feed and recalculation on.
    void leftHalfRecalculated()
    {
        // The book's own work commits once; the leave's work follows.
        retenido = std::make_unique<vt::test::StatementHold>(
            vt::f29::f29Database(),
            [this](int, std::string_view sql) {
                if (sql == "COMMIT")
                    ++commits;
                return commits >= 1 && vt::feed::storingFigures();
            },
            vt::test::StatementHold::Span::ToTheEnd, "BEGIN; SELECT Count(*) FROM sqlite_master");
        ASSERT_NO_FATAL_FAILURE(firstPurchaseDeletedFromTheMenu([] {}));
        ASSERT_TRUE(retenido->held());
        ASSERT_EQ(record("ndc520"), 380000) << install.messages().boxTexts().join('|').toStdString();
        ASSERT_EQ(record("ndc77"), 380000);
        ASSERT_TRUE(vt::feed::openMonthBehindBooks());
    }
    // Another program takes the Form 29 file at the first statement no work of ours holds it after the month
    // record's 520 is written (`alimentado`), and keeps it.
    void heldAfterTheFed520()
    {
        alimentado = false;
        retenido = std::make_unique<vt::test::StatementHold>(
            vt::f29::f29Database(),
            [this](int, std::string_view sql) {
                alimentado = alimentado || (sql.starts_with("UPDATE \"F29_11\"") && sql.find("\"ndc520\"") != sql.npos);
                // The first statement another program can take the file at: no transaction of ours is open.
                return alimentado
                       && sqlite3_get_autocommit(static_cast<sqlite3*>(vt::f29::f29Database().nativeHandle()));
            },
            vt::test::StatementHold::Span::ToTheEnd);
    }
    std::unique_ptr<vt::test::StatementHold> retenido;
    int commits = 0;
    bool alimentado = false;
};

class HalfRecalculated : public HalfRecalculatedMonth, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
        ASSERT_NO_FATAL_FAILURE(leftHalfRecalculated());
    }
};

TEST_P(HalfRecalculated, ReadersRecalculateItFirstOrRefuse)
{
    const Case& c = GetParam();
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(run(c.road));
    {
        SCOPED_TRACE("still held");
        EXPECT_TRUE(toldOnce(install.messages().boxTexts())) << install.messages().boxTexts().join('|').toStdString();
        if (*c.window) {
            EXPECT_FALSE(abiertas.contains(QLatin1String(c.window))) << abiertas.join('|').toStdString();
        }
        EXPECT_FALSE(dbx15Values.contains(380000));
        // The figures in sight are behind, and the main window says so.
        EXPECT_TRUE(!main().findChild<QLabel*>(QStringLiteral("lblAtrasado"))->isHidden());
    }
    retenido.reset();
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(run(c.road));
    SCOPED_TRACE("the file free");
    EXPECT_FALSE(!main().findChild<QLabel*>(QStringLiteral("lblAtrasado"))->isHidden());
    EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("otro programa")).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::f29::recalculationPending());
    EXPECT_EQ(record("ndc77"), 190000);
    EXPECT_EQ(record("ndc537"), 190000);
    if (*c.window) {
        EXPECT_TRUE(abiertas.contains(QLatin1String(c.window))) << abiertas.join('|').toStdString();
    }
    EXPECT_FALSE(dbx15Values.contains(380000));
}

INSTANTIATE_TEST_SUITE_P(November2020, HalfRecalculated,
                         ::testing::Values(Case{"RefundRequest", Road::RefundRequest, "Dbx14"},
                                           Case{"Consolidation", Road::Consolidation, "frmConsolidacion"},
                                           Case{"AccountingTransfer", Road::AccountingTransfer, ""},
                                           Case{"CreditPage", Road::CreditPage, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The credit page in view as the first purchase is deleted and the book left, another program taking the
// Form 29 file (and keeping it) as soon as the leave has written the fed 520: the leave's feed and its
// recalculation are one work, so the record and the page hold either both (520 = 537 = 77 = 190.000) or
// neither (380.000 each), never the fed 520 beside the totals of before.
TEST_F(HalfRecalculatedMonth, ALeaveHeldAfterItsFeedNeverLeavesTheFedFiguresBesideTheOldTotals)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    QWidget* pagina = section(1);
    ASSERT_EQ(pagina->objectName(), QStringLiteral("frmF29_2_2020"));
    main().show();
    heldAfterTheFed520();
    ASSERT_NO_FATAL_FAILURE(firstPurchaseDeletedFromTheMenu([] {}));
    ASSERT_TRUE(retenido->held());
    const auto celda = [&](int i) {
        return main().CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i))->value();
    };
    const double c520 = celda(14);
    EXPECT_TRUE(c520 == 190000 || c520 == 380000) << c520;
    EXPECT_EQ(celda(29), c520) << "537 beside 520";
    retenido.reset();
    EXPECT_EQ(record("ndc520"), c520);
    EXPECT_EQ(record("ndc537"), c520);
    EXPECT_EQ(record("ndc77"), c520);
}

// The same leave on the road of the credit page's detail: code 110's electronic documents (Dbx42), their
// cell's arrow opening the purchases book, the first purchase deleted and the book left, another program
// taking the Form 29 file as soon as no work of ours holds it after the fed 520 is written. The book's
// work feeds and recalculates the month, so neither the record nor the page ever holds the fed 520 beside
// the 537 of before, whatever the page's own recalculation after the detail then meets.
TEST_F(HalfRecalculatedMonth, ABookLeftFromADetailNeverLeavesTheFedFiguresBesideTheOldTotals)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    ASSERT_TRUE(gRecalculoAutomatico);
    QWidget* pagina = section(1);
    ASSERT_EQ(pagina->objectName(), QStringLiteral("frmF29_2_2020"));
    main().show();
    heldAfterTheFed520();
    auto& ventanas = vt::session::routines().windows;
    const auto propia = ventanas[QStringLiteral("LibCom")];
    ventanas[QStringLiteral("LibCom")] = libComReal;
    QStringList vistas;
    install.messages().onModal([&](QDialog& d) {
        vistas << d.objectName();
        if (d.objectName() == QLatin1String("Dbx42")) {
            emit d.findChild<TextNumero*>(QStringLiteral("tnoMonto(0)"))->Navegar();
            dynamic_cast<vt::dialogs::Dbx42&>(d).cmdAceptar_Click();
            if (d.isVisible())
                d.reject();
            return;
        }
        if (d.objectName() != QLatin1String("LibCom"))
            return play(d);
        auto* g = d.findChild<QTableView*>(QStringLiteral("grdComNac"));
        g->setCurrentIndex(g->model()->index(0, 0));
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        d.findChild<QPushButton*>(QStringLiteral("cmdDel"))->click();
        d.findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
    });
    inTheProgramsLoop([&] { emit pagina->findChild<TextNumero*>(QStringLiteral("tnoMonto(0)"))->Navegar(); });
    install.messages().onModal([this](QDialog& d) { play(d); });
    ventanas[QStringLiteral("LibCom")] = propia;
    ASSERT_EQ(vistas, (QStringList{QStringLiteral("Dbx42"), QStringLiteral("LibCom")}))
        << install.messages().boxTexts().join('|').toStdString();
    ASSERT_TRUE(alimentado) << install.messages().boxTexts().join('|').toStdString();
    const auto celda = [&](int i) {
        return main().CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i))->value();
    };
    const double c520 = celda(14);
    EXPECT_TRUE(c520 == 190000 || c520 == 380000) << c520;
    EXPECT_EQ(celda(29), c520) << "537 beside 520";
    // The page shows the month as it stood only when one box told the hold that kept it from reading it.
    const QStringList retenciones = install.messages().boxTexts().filter(QStringLiteral("otro programa"));
    EXPECT_EQ(retenciones.size(), c520 == 380000 ? 1 : 0) << install.messages().boxTexts().join('|').toStdString();
    retenido.reset();
    const double r520 = record("ndc520");
    EXPECT_TRUE(r520 == 190000 || r520 == 380000) << r520;
    EXPECT_EQ(record("ndc537"), r520);
    EXPECT_EQ(record("ndc77"), r520);
}

// A command that feeds the month from its books and recalculates it ("Recepción de Archivos" over the
// month's data packages; the set-up assistant, left without a change), the books holding a purchase less
// than the month record, the credit page in view, another program taking the Form 29 file at the first
// statement no work of ours holds it after the fed 520 is written: the command's feed and recalculation are
// one work, so the record never holds the fed 520 beside the 537 of before.
class CommandFeedingTheMonth : public HalfRecalculatedMonth, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandFeedingTheMonth, NeverLeavesTheFedFiguresBesideTheOldTotals)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    vt::db::Error err;
    ASSERT_TRUE(vt::books::aliasDatabase(QStringLiteral("Nol"))
                    .execute(QStringLiteral("DELETE FROM FacturaCompras WHERE rowid = (SELECT min(rowid) FROM "
                                            "FacturaCompras)"),
                             err))
        << err.text.toStdString();
    QWidget* pagina = section(1);
    ASSERT_EQ(pagina->objectName(), QStringLiteral("frmF29_2_2020"));
    main().show();
    heldAfterTheFed520();
    if (std::string_view(GetParam()) == "ReceivedPackages") {
        ASSERT_NO_FATAL_FAILURE(run(Road::ReceivedPackages));
        EXPECT_TRUE(abiertas.contains(QLatin1String("frmDirectorio"))) << abiertas.join('|').toStdString();
    } else {
        auto& ventanas = vt::session::routines().windows;
        const auto propio = ventanas[QStringLiteral("frmWizard")];
        bool asistente = false;
        ventanas[QStringLiteral("frmWizard")] = [&] { asistente = true; };
        inTheProgramsLoop([this] { main().command(QStringLiteral("menAsistente"))->trigger(); });
        ventanas[QStringLiteral("frmWizard")] = propio;
        EXPECT_TRUE(asistente);
    }
    ASSERT_TRUE(alimentado) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_LE(install.messages().boxTexts().filter(QStringLiteral("otro programa")).size(), 1)
        << install.messages().boxTexts().join('|').toStdString();
    retenido.reset();
    const double r520 = record("ndc520");
    EXPECT_EQ(r520, 190000);
    EXPECT_EQ(record("ndc537"), r520);
    EXPECT_EQ(record("ndc77"), r520);
}

INSTANTIATE_TEST_SUITE_P(November2020, CommandFeedingTheMonth, ::testing::Values("ReceivedPackages", "Assistant"),
                         [](const auto& info) { return std::string(info.param); });

// The month left half recalculated, with "Recálculo automático" off as the program starts, the file then
// free: the credit page chosen, or a figure typed on the credit page shown under the hold and its cell left,
// recalculates the month first. The page never shows the fed 520 beside the 537 of before (190.000 beside
// 380.000), and what it stores goes with the books.
struct PageAct {
    const char* name;
    bool shownHeld; // the credit page chosen while the file is still held, a cell of it left once free
};
void PrintTo(const PageAct& a, std::ostream* os) { *os << a.name; }

class HalfRecalculatedPage : public HalfRecalculatedMonth, public ::testing::WithParamInterface<PageAct> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
        main().command(QStringLiteral("menReCalc"))->trigger();
        ASSERT_FALSE(gRecalculoAutomatico);
        ASSERT_NO_FATAL_FAILURE(leftHalfRecalculated());
        main().show();
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        install.messages().clear();
    }
};

TEST_P(HalfRecalculatedPage, ShowsTheMonthRecalculatedOnceTheFileIsFree)
{
    const PageAct& a = GetParam();
    vt::test::ModalBoxes cajas(install.messages());
    QWidget* pagina = nullptr;
    if (a.shownHeld) {
        // The sales page's cell is left as the credit page is chosen, and the credit page's first cell
        // takes the focus and leaves it: one hold, one box.
        vt::test::fromEventLoop([&] { pagina = creditPage(); });
        ASSERT_TRUE(toldOnce(install.messages().boxTexts())) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(cajas.texts(), install.messages().boxTexts());
        install.messages().clear();
    }
    retenido.reset();
    const qsizetype vistas = cajas.texts().size();
    if (a.shownHeld) {
        // The count of purchase invoices typed as the books give it, and the cell left with Tab.
        auto* c519 = pagina->findChild<TextNumero*>(QStringLiteral("tnoMonto(4)"));
        ASSERT_TRUE(c519 && c519->isEnabled());
        vt::test::fromEventLoop([&] {
            c519->setFocus();
            QCoreApplication::processEvents();
            c519->selectAll();
            QTest::keyClicks(c519, QStringLiteral("1"));
            vt::test::realKey(Qt::Key_Tab);
            QTest::qWait(60);
        });
        EXPECT_EQ(record("ndc519"), 1);
    } else {
        vt::test::fromEventLoop([&] { pagina = creditPage(); });
    }
    ASSERT_EQ(pagina, main().CurFrm());
    ASSERT_EQ(pagina->objectName(), QStringLiteral("frmF29_2_2020"));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(cajas.texts().size(), vistas);
    EXPECT_EQ(pagina->findChild<TextNumero*>(QStringLiteral("tnoMonto(14)"))->value(), 190000);
    EXPECT_EQ(pagina->findChild<TextNumero*>(QStringLiteral("tnoMonto(29)"))->value(), 190000);
    EXPECT_TRUE(main().findChild<QLabel*>(QStringLiteral("lblAtrasado"))->isHidden());
    EXPECT_FALSE(vt::f29::recalculationPending());
    EXPECT_EQ(record("ndc537"), 190000);
    EXPECT_EQ(record("ndc77"), 190000);
}

INSTANTIATE_TEST_SUITE_P(November2020, HalfRecalculatedPage,
                         ::testing::Values(PageAct{"ChosenOnceFree", false}, PageAct{"ACellLeftOnceFree", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program holds the Form 29 file from the recalculation after the book's leave on, and keeps it,
// a page in view: the page read again after the leave meets the same hold, and adds no box to its one.
class LeftHeldWithAPageInView : public HalfRecalculatedMonth, public ::testing::WithParamInterface<int> {};

TEST_P(LeftHeldWithAPageInView, OneBoxForTheHold)
{
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    QWidget* pagina = section(GetParam());
    const QString nombre = pagina->objectName();
    main().show();
    vt::test::ModalBoxes cajas(install.messages());
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(leftHalfRecalculated());
    EXPECT_EQ(main().CurFrm()->objectName(), nombre);
    const QStringList vistas = install.messages().boxTexts();
    ASSERT_EQ(vistas.size(), 2) << vistas.join('|').toStdString();
    EXPECT_TRUE(vistas.first().startsWith(QStringLiteral("¿Está seguro de eliminar"))) << vistas.first().toStdString();
    EXPECT_EQ(vistas.last(), QStringLiteral("No se pudo leer ") + heldText());
    EXPECT_EQ(cajas.texts(), vistas);
    EXPECT_FALSE(main().findChild<QLabel*>(QStringLiteral("lblAtrasado"))->isHidden());
}

INSTANTIATE_TEST_SUITE_P(November2020, LeftHeldWithAPageInView, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "SalesPage" : "CreditPage"; });

// "Cierre de Mes" with the credit page in view while another program holds the Form 29 file from a
// statement of the close on, or keeps the hold that left the month half recalculated: one box naming the
// file and saying the close is to be run again (no box of a code row, nor of the page read again), nothing
// closed; once the file is free the close runs as a first one (no warning of a December worked already), and
// December carries November's remainder.
enum class HeldFrom : uint8_t { TheRecalculation, ThePageReadAgainAfterIt, TheCodeRowCarried, TheLeavesHold };
struct HeldClose {
    const char* name;
    HeldFrom from;
    double remainder504; // December's 504
};
void PrintTo(const HeldClose& c, std::ostream* os) { *os << c.name; }

class CloseHeld : public HalfRecalculatedMonth, public ::testing::WithParamInterface<HeldClose> {};

TEST_P(CloseHeld, OneBoxAndTheCloseRunsAgain)
{
    const HeldClose& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(twoPurchasesFed());
    ASSERT_EQ(section(1)->objectName(), QStringLiteral("frmF29_2_2020"));
    main().show();
    vt::test::ModalBoxes cajas(install.messages());
    bool recalculado = false;
    const auto desde = [&](int k, std::string_view sql) {
        const bool despues = recalculado;
        recalculado = recalculado || sql == "COMMIT";
        switch (c.from) {
        case HeldFrom::TheRecalculation: return k == 1;
        case HeldFrom::ThePageReadAgainAfterIt: return despues;
        case HeldFrom::TheCodeRowCarried: return despues && sql.starts_with("INSERT INTO F29_child_1");
        case HeldFrom::TheLeavesHold: break;
        }
        return false;
    };
    if (c.from == HeldFrom::TheLeavesHold)
        ASSERT_NO_FATAL_FAILURE(leftHalfRecalculated());
    else
        retenido = std::make_unique<vt::test::StatementHold>(vt::f29::f29Database(), desde,
                                                             vt::test::StatementHold::Span::ToTheEnd);
    install.messages().clear();
    qsizetype antes = cajas.texts().size();
    inTheProgramsLoop([this] { main().command(QStringLiteral("menCierre"))->trigger(); });
    ASSERT_TRUE(retenido->held());
    {
        SCOPED_TRACE("still held");
        const QStringList vistas = install.messages().boxTexts();
        ASSERT_EQ(vistas.size(), 1) << vistas.join('|').toStdString();
        EXPECT_EQ(cajas.texts().mid(antes), vistas);
        EXPECT_TRUE(vistas.first().contains(heldText())) << vistas.first().toStdString();
        EXPECT_TRUE(vistas.first().endsWith(
            QStringLiteral("El proceso de Cierre de Mes no ha terminado: ejecútelo nuevamente antes de trabajar en la "
                           "declaración [12/2020].")))
            << vistas.first().toStdString();
    }
    retenido.reset();
    install.messages().clear();
    antes = cajas.texts().size();
    inTheProgramsLoop([this] { main().command(QStringLiteral("menCierre"))->trigger(); });
    SCOPED_TRACE("the file free");
    const QStringList vistas = install.messages().boxTexts();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente.")})
        << vistas.join('|').toStdString();
    EXPECT_EQ(cajas.texts().mid(antes), vistas);
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2020); };
    main().command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 12);
    EXPECT_EQ(record("ndc504"), c.remainder504);
}

INSTANTIATE_TEST_SUITE_P(November2020, CloseHeld,
                         ::testing::Values(HeldClose{"FromTheRecalculation", HeldFrom::TheRecalculation, 379786},
                                           HeldClose{"FromThePageReadAgainAfterIt", HeldFrom::ThePageReadAgainAfterIt,
                                                     379786},
                                           HeldClose{"FromTheCodeRowCarried", HeldFrom::TheCodeRowCarried, 379786},
                                           HeldClose{"TheLeavesHoldKept", HeldFrom::TheLeavesHold, 189638}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// November 2020 of the sample taxpayer on the main window.
class MonthBehindItsBooksAfterTheOpening : public vt::test::MainWindowMonth {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
    }
};

// The opening's own feed refused: the month is behind its books, and the next recalculation, once the
// file is free, feeds it from them (a purchase that only the books hold).
TEST_F(MonthBehindItsBooksAfterTheOpening, TheNextRecalculationFeedsIt)
{
    ASSERT_NO_FATAL_FAILURE(purchaseInTheBooksOnly());
    ASSERT_NO_FATAL_FAILURE(openingFiguresHeld(true));
    EXPECT_TRUE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc77"), 0);
    install.messages().clear();
    main().command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("otro programa")).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc77"), 190000);
}

// A year without definitions has no books to feed its month from: an opening whose figures another
// program's hold refused leaves nothing for "Recálculo", the upload or the print to wait for.
TEST_F(MonthBehindItsBooksAfterTheOpening, AYearWithoutDefinitionsIsNeverBehindItsBooks)
{
    vt::db::Error err;
    vt::books::booksAliasManager().closeAlias(QStringLiteral("DefL"), err);
    gSesionLibros.bDefinicionAbierta = 0;
    ASSERT_TRUE(QFile::remove(vt::fs::findFile(gSesionLibros.sRutaDefinicion)));
    // A year without definitions has no book totals to write.
    ASSERT_NO_FATAL_FAILURE(openingFiguresHeld(false));
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    for (const char* command : {"menRecParcial", "menRecParcial", "Generar"}) {
        SCOPED_TRACE(command);
        install.messages().clear();
        abiertas.clear();
        main().command(QLatin1String(command))->trigger();
        EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("no se grabó nada")).isEmpty())
            << install.messages().boxTexts().join('|').toStdString();
    }
    EXPECT_TRUE(abiertas.contains(QStringLiteral("IntVav"))) << abiertas.join('|').toStdString();

    // A sale typed on the sales page is the month's debit.
    install.messages().clear();
    main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(0);
    main().cmbForm29_Click();
    QWidget* ventas = main().CurFrm();
    ASSERT_EQ(ventas->objectName(), QStringLiteral("frmF29_1_2016"));
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)")), QStringLiteral("1"));
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(13)")), QStringLiteral("19000"));
    EXPECT_EQ(record("ndc502"), 19000) << install.messages().boxTexts().join('|').toStdString();
    main().command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(record("ndc538"), 19000) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(record("ndc91"), 19000);
}

// The page shown while another program reads the Form 29 file, after an opening that same hold
// refused: the page is not fed and says, in the main window, that its figures are behind. With the
// file free, the first figure typed and left feeds the month and is stored with it, as is the next.
TEST_F(MonthBehindItsBooksAfterTheOpening, TheFirstFigureTypedAfterAHeldStartIsStored)
{
    ASSERT_NO_FATAL_FAILURE(purchaseInTheBooksOnly());
    {
        vt::test::HeldByAnotherProcess otro(vt::f29::f29Database().path(), "BEGIN; SELECT Count(*) FROM sqlite_master");
        ASSERT_TRUE(otro.held());
        install.messages().clear();
        vt::shell::state().bookTotalsDue = true;
        vt::shell::openingFigures();
        main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(0);
        main().cmbForm29_Click();
    }
    EXPECT_EQ(install.messages().boxTexts().filter(QStringLiteral("otro programa")).size(), 1)
        << install.messages().boxTexts().join('|').toStdString();
    ASSERT_TRUE(vt::feed::openMonthBehindBooks());
    auto* atrasado = main().findChild<QLabel*>(QStringLiteral("lblAtrasado"));
    EXPECT_TRUE(!atrasado->isHidden());
    // Beside the tax to pay in the bar, whole, as drawn.
    const QPixmap vista = main().grab();
    EXPECT_GE(atrasado->width(), atrasado->sizeHint().width());
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        vista.save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_figures_behind.png"));
    QWidget* ventas = main().CurFrm();
    ASSERT_EQ(ventas->objectName(), QStringLiteral("frmF29_1_2016"));
    install.messages().clear();
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)")), QStringLiteral("7"));
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_FALSE(!atrasado->isHidden());
    EXPECT_EQ(record("ndc77"), 190000);
    EXPECT_EQ(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)"))->value(), 7);
    EXPECT_EQ(record("ndc503"), 7) << install.messages().boxTexts().join('|').toStdString();
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(13)")), QStringLiteral("19000"));
    EXPECT_EQ(record("ndc502"), 19000);
    EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
}

// A figure typed while another program still reads the Form 29 file, after a start that hold refused:
// the leave's feed is refused again, its one box says the figure was not stored, and the cell shows the
// stored one again. On a real box, a real Tab. With the file free the figure typed again is stored.
TEST_F(MonthBehindItsBooksAfterTheOpening, AFigureTypedUnderARefusedFeedIsToldNotStored)
{
    ASSERT_NO_FATAL_FAILURE(purchaseInTheBooksOnly());
    auto otro = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(),
                                                                 "BEGIN; SELECT Count(*) FROM sqlite_master");
    ASSERT_TRUE(otro->held());
    install.messages().clear();
    vt::shell::state().bookTotalsDue = true;
    vt::shell::openingFigures();
    main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(0);
    main().cmbForm29_Click();
    ASSERT_TRUE(vt::feed::openMonthBehindBooks());
    QWidget* ventas = main().CurFrm();
    ASSERT_EQ(ventas->objectName(), QStringLiteral("frmF29_1_2016"));
    auto* celda = ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)"));
    const QString guardada = celda->text();

    vt::test::ModalBoxes cajas(install.messages());
    main().show();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    install.messages().clear();
    // "1" typed in 503 and the cell left with a real Tab, inside the program's loop.
    const auto tecleaYSale = [&] {
        vt::test::fromEventLoop([&] {
            celda->setFocus();
            celda->selectAll();
            QTest::keyClicks(celda, QStringLiteral("1"));
            vt::test::realKey(Qt::Key_Tab);
        });
    };
    tecleaYSale();
    const QStringList dichas = install.messages().boxTexts();
    ASSERT_EQ(dichas.size(), 1) << dichas.join('|').toStdString();
    EXPECT_TRUE(dichas[0].contains(QStringLiteral("otro programa"))) << dichas[0].toStdString();
    EXPECT_TRUE(dichas[0].contains(QStringLiteral("La cifra ingresada no se grabó."))) << dichas[0].toStdString();
    EXPECT_TRUE(cajas.allTookFocus());
    EXPECT_EQ(celda->text(), guardada);
    EXPECT_EQ(record("ndc503"), 0);
    EXPECT_TRUE(vt::feed::openMonthBehindBooks());

    // Typed in a cell that "Recálculo" and the month close store before they run, the command given
    // from the menu with the figure still in its cell: the same one box, and the command goes no further.
    auto* c517 = ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(18)"));
    const QString guardada517 = c517->text();
    vt::test::fromEventLoop([&] { c517->setFocus(); });
    for (const char* orden : {"menRecParcial", "menCierre"}) {
        SCOPED_TRACE(orden);
        install.messages().clear();
        vt::test::fromEventLoop([&] {
            c517->selectAll();
            QTest::keyClicks(c517, QStringLiteral("1"));
            main().command(QLatin1String(orden))->trigger();
        });
        ASSERT_EQ(install.messages().boxTexts().size(), 1) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_TRUE(install.messages().boxTexts()[0].contains(QStringLiteral("La cifra ingresada no se grabó.")));
        EXPECT_EQ(c517->text(), guardada517);
        EXPECT_EQ(record("ndc517"), 0);
        EXPECT_EQ(gMesTrabajo, 11);
    }

    otro.reset();
    install.messages().clear();
    tecleaYSale();
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc503"), 1);
    EXPECT_EQ(record("ndc77"), 190000);
}

// A generated declaration's figures are its codes, a code without its row holding 0: the rows of 0 the
// pages add when first shown change none of them, and neither "Recálculo" nor the month close tells a
// change; a debit typed afterwards is one, told once.
TEST_F(MonthBehindItsBooksAfterTheOpening, RowsOfZeroAreNoChangeOfAGeneratedDeclaration)
{
    // Marked generated as a month is before any page showed its rows of 0.
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::f29Database().execute(QStringLiteral("DELETE FROM F29_child_1 WHERE f29Mes = '11' AND "
                                                              "Trim(f29Codigo) IN ('49', '155', '156', '157', "
                                                              "'760', '776', '757')"),
                                               err))
        << err.text.toStdString();
    main().menestado_Click(2);
    auto* secciones = main().findChild<QComboBox*>(QStringLiteral("cmbForm29"));
    const auto section = [&](int s) {
        secciones->setCurrentIndex(s);
        main().cmbForm29_Click();
        return main().CurFrm();
    };
    for (int s = secciones->count() - 1; s >= 0; --s)
        section(s);
    vt::db::Error leido;
    EXPECT_GT(vt::f29::readDeclarationFigures(leido).codigos.count(QStringLiteral("child 49")), 0u)
        << "the pages add their rows";
    for (const char* command : {"menRecParcial", "menCierre"}) {
        SCOPED_TRACE(command);
        install.messages().clear();
        main().command(QLatin1String(command))->trigger();
        EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("cambiaron")).isEmpty())
            << install.messages().boxTexts().join('|').toStdString();
    }
    install.messages().clear();
    QWidget* ventas = section(0);
    ASSERT_EQ(ventas->objectName(), QStringLiteral("frmF29_1_2016"));
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)")), QStringLiteral("1"));
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(13)")), QStringLiteral("19000"));
    main().command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(install.messages().boxTexts().filter(QStringLiteral("cambiaron")).size(), 1)
        << install.messages().boxTexts().join('|').toStdString();
}

// Two carriers' purchases, one deleted while another program reads the Form 29 file through the book's
// close: the month is behind its books. The file free, the first click on code 544 feeds the month and
// opens the fuel tax dialog, where the litres behind 729 are typed.
TEST_F(MonthBehindItsBooksAfterTheOpening, TheClickOn544ThatFeedsTheMonthOpensItsDialog)
{
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(250000, -2200));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(250000, -2200));
    // The credit page in view as the book is left.
    ASSERT_TRUE(creditPage()->objectName().startsWith(QLatin1String("frmF29_2")));
    std::unique_ptr<vt::test::HeldByAnotherProcess> otro;
    ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase([&] {
        otro = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(),
                                                                "BEGIN; SELECT Count(*) FROM sqlite_master");
        ASSERT_TRUE(otro->held());
    }));
    ASSERT_TRUE(vt::feed::openMonthBehindBooks());
    otro.reset();
    install.messages().clear();
    abiertas.clear();
    int dialogos = 0;
    EXPECT_TRUE(fuelDialog([&](Dbx52& w) {
        ++dialogos;
        w.CmbPor->setCurrentIndex(0);
        emit w.CmbPor->activated(0);
        litres(w, 4000);
    })) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(dialogos, 1) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc520"), 190000) << "the purchase left";
}

// November marked generated, a purchase only in the books, November opened again from the menu while
// another program holds a writer's lock on the Form 29 file: the opening stores nothing, one box. The file
// free, "Recálculo" feeds the purchase: the declaration's figures changed, and that is told.
TEST_F(MonthBehindItsBooksAfterTheOpening, AGeneratedMonthFedAfterARefusedOpeningTellsTheChange)
{
    ASSERT_NO_FATAL_FAILURE(purchaseInTheBooksOnly());
    main().menestado_Click(2);
    const double antes = record("ndc77");
    install.messages().clear();
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 11, 2020); };
    {
        vt::test::HeldByAnotherProcess otro(vt::f29::f29Database().path(), "BEGIN IMMEDIATE");
        ASSERT_TRUE(otro.held());
        inTheProgramsLoop([this] { main().command(QStringLiteral("menAbrir"))->trigger(); });
    }
    ASSERT_EQ(gMesTrabajo, 11);
    const QStringList cajas = install.messages().boxTexts();
    ASSERT_EQ(cajas.size(), 1) << cajas.join('|').toStdString();
    EXPECT_TRUE(cajas.first().endsWith(QStringLiteral("TOLF2920.mdb: otro programa lo tiene en uso.")))
        << cajas.first().toStdString();
    ASSERT_TRUE(vt::feed::openMonthBehindBooks());
    install.messages().clear();
    inTheProgramsLoop([this] { main().command(QStringLiteral("menRecParcial"))->trigger(); });
    EXPECT_EQ(record("ndc77"), antes + 190000);
    EXPECT_EQ(install.messages().boxTexts().filter(QStringLiteral("cambiaron")).size(), 1)
        << install.messages().boxTexts().join('|').toStdString();
}

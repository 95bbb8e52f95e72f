// A carrier's credit carried from one month into the next through the main window: a month's diesel
// purchase fed at the purchases close, the credit's percentage chosen in the fuel tax dialog of the
// credit page, the month closed; the next month opened, its diesel purchase (base 205.000, variable
// component -9.500) fed at its purchases close. The next month's credit is its tax at the carried
// percentage of that month's list, and its fuel tax dialog, opened with no month row and closed with
// only the litres typed, leaves the record and the book totals file as the feed left them.

#include "admin/Constante_CP.h"
#include "apps/modules/Modules.h"
#include "books/store/BooksSession.h"
#include "common/ui/InputControls.h"
#include "exchange/loading/internal/ImportServices.h"
#include "exchange/ui/frmImportacion.h"
#include "form29/F29Base.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/ui/PpmWindows.h"
#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/Session.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/frmEmpresas.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTotals.h"
#include "tests/support/Form29Printing.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/Snapshot.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct Carried {
    const char* name;
    int month, year; // the month whose percentage is chosen; the next one is opened
    int position;
    const char* item; // the list's text at that position
    double c744, c745, c544;
};
void PrintTo(const Carried& c, std::ostream* os) { *os << c.name; }

// The import assistant's canonical files, as the injection tests make them.
struct Canonical : vt::test::InjectionFixture {
    using InjectionFixture::addRecord;
    using InjectionFixture::createCanonical;
    using InjectionFixture::handOver;
    void TestBody() override {}

    // A purchase invoice 501 of 1.000 / 190 dated the 5th of mes/anio, in a purchases file (canonica)
    // that the import assistant left ready for the opening of paraMes/anio to inject.
    static void handOverPurchase(const QString& root, const QString& canonica, int mes, int anio, int paraMes)
    {
        createCanonical(canonica, QStringLiteral("COMPRAS_TXT"));
        addRecord(canonica, QStringLiteral("COMPRAS_TXT"),
                  {{QStringLiteral("nAno"), anio},
                   {QStringLiteral("nMesWrk"), mes},
                   {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                   {QStringLiteral("bOrigenNacional"), QStringLiteral("S")},
                   {QStringLiteral("cRut"), QStringLiteral("11.111.111-1")},
                   {QStringLiteral("cNombre"), QStringLiteral("Proveedor Uno")},
                   {QStringLiteral("nTipoDoc"), QStringLiteral("fa")},
                   {QStringLiteral("dFechaDoc"),
                    QStringLiteral("%1-%2-05 00:00:00").arg(anio).arg(mes, 2, 10, QLatin1Char('0'))},
                   {QStringLiteral("lNumDoc"), QStringLiteral("501")},
                   {QStringLiteral("bDocE"), QStringLiteral("S")},
                   {QStringLiteral("dNetoGastos"), 1000.0},
                   {QStringLiteral("dcfgastos"), 190.0}},
                  {});
        handOver(root, vt::test::kSampleRut, canonica, QStringLiteral("COMPRAS.TXT"), paraMes, anio);
    }
};

using FuelShell = vt::test::MainWindowMonth;

class FuelCreditCarried : public FuelShell, public ::testing::WithParamInterface<Carried> {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(GetParam().month, GetParam().year));
    }
    // The next month's diesel purchase fed: 744, 745 and 544 its tax at the carried percentage.
    void nextMonthAtTheCarriedPercentage(const Carried& c)
    {
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
        EXPECT_EQ(record("ndc744"), c.c744);
        EXPECT_EQ(record("ndc745"), c.c745);
        EXPECT_EQ(record("ndc544"), c.c544);
        EXPECT_EQ(record("ndc544A"), c.c544);
        EXPECT_EQ(totals("ndc544"), "195500");
        EXPECT_EQ(totals("ndc744POR"), QString::number(c.c744));
    }
};

TEST_P(FuelCreditCarried, TheNextMonthsCreditIsItsTaxAtTheCarriedPercentage)
{
    const Carried& c = GetParam();
    ASSERT_EQ(gMesTrabajo, c.month);
    // The chosen month: a tax of 250.000 - 2.200 = 247.800.
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(250000, -2200));
    ASSERT_TRUE(fuelDialog([&](Dbx52& w) {
        EXPECT_EQ(w.tnoMonto(18)->value(), 250000);
        EXPECT_EQ(w.tnoMonto(19)->value(), -2200);
        w.CmbPor->setCurrentIndex(c.position);
        emit w.CmbPor->activated(c.position);
        EXPECT_EQ(w.CmbPor->currentText(), QLatin1String(c.item));
        litres(w, 4000);
    })) << install.messages().boxTexts().join('|').toStdString();
    const int siguiente = c.month == 12 ? 1 : c.month + 1;
    const int anio = c.month == 12 ? c.year + 1 : c.year;
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(siguiente, anio));
    ASSERT_NO_FATAL_FAILURE(nextMonthAtTheCarriedPercentage(c));

    // The program started again on that month: its opening feeds the books before the carry-in sets
    // the month's percentage, and none is held yet; the month keeps its credit.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(record("ndc744"), c.c744);
    EXPECT_EQ(record("ndc745"), c.c745);
    EXPECT_EQ(record("ndc544"), c.c544);
    EXPECT_EQ(record("ndc544A"), c.c544);
    EXPECT_EQ(totals("ndc744POR"), QString::number(c.c744));

    // The fuel tax dialog with no month row: the carriers' row is the book's tax, the list the
    // carried item; closed with only the litres typed, the figures stand.
    ASSERT_TRUE(fuelDialog([&](Dbx52& w) {
        EXPECT_EQ(w.CmbPor->currentText(), QLatin1String(c.item));
        EXPECT_EQ(w.tnoMonto(18)->value(), 205000);
        EXPECT_EQ(w.tnoMonto(19)->value(), -9500);
        EXPECT_EQ(w.tnoMonto(1)->value(), 195500);
        EXPECT_EQ(w.tnoMonto(5)->value(), c.c544);
        litres(w, 3000);
    })) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(record("ndc744"), c.c744);
    EXPECT_EQ(record("ndc745"), c.c745);
    EXPECT_EQ(record("ndc544"), c.c544);
    EXPECT_EQ(record("ndc544A"), c.c544);
    EXPECT_EQ(totals("ndc544"), "195500");
    EXPECT_EQ(totals("ndc744"), "205000");
    EXPECT_EQ(totals("ndc745"), "-9500");
    EXPECT_EQ(totals("ndc544POR"), QString::number(c.c544));
    EXPECT_EQ(totals("ndc744POR"), QString::number(c.c744));
    EXPECT_EQ(totals("ndc745POR"), QString::number(c.c745));
}

// 205.000 and -9.500 at each percentage of the list, the halves to the even neighbour as the dialog
// rounds them and away from zero as the feed does: 52,5 % of -9.500 is -4.987,5.
INSTANTIATE_TEST_SUITE_P(Lists, FuelCreditCarried,
                         ::testing::Values(Carried{"November2020At80", 11, 2020, 0, "80", 164000, -7600, 156400},
                                           Carried{"November2020At70", 11, 2020, 1, "70", 143500, -6650, 136850},
                                           Carried{"November2020At52_5", 11, 2020, 2, "52,5", 107625, -4988, 102637},
                                           Carried{"November2020At31", 11, 2020, 3, "31", 63550, -2945, 60605},
                                           Carried{"December2020At80IntoJanuary", 12, 2020, 0, "80", 164000, -7600,
                                                   156400},
                                           Carried{"October2011At63", 10, 2011, 0, "63", 129150, -5985, 123165},
                                           Carried{"October2011At39", 10, 2011, 1, "39", 79950, -3705, 76245},
                                           // 60.782,5: the exact half to even, on every road.
                                           Carried{"October2011At29_65", 10, 2011, 2, "29,65", 60782, -2817, 57965}),
                         [](const auto& info) { return std::string(info.param.name); });

// December 2020 end to end, "80" carried from November: a sale of 5.000.000 (950.000 of VAT), the
// purchases' VAT of 190.000 and the diesel credit of 156.400, worked by hand: 537 = 346.400, 77 = 0,
// 89 = 603.600, with 50.000 of PPM 91 = 653.600; the same in the month record, the upload file and the
// Form 29 draft printed to a PDF (the litres typed in the fuel tax dialog).
class FuelCreditEndToEnd : public FuelCreditCarried {};

TEST_P(FuelCreditEndToEnd, TheCarriedCreditInTheRecordTheUploadFileAndTheForm29Pdf)
{
    ASSERT_NO_FATAL_FAILURE(sale());
    ASSERT_NO_FATAL_FAILURE(ppmAt1Percent());
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    main().command(QStringLiteral("menRecParcial"))->trigger();
    ASSERT_EQ(record("ndc544"), 198240);
    ASSERT_EQ(record("ndc77"), 0);
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(12, 2020));

    ASSERT_NO_FATAL_FAILURE(sale());
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    // The feed alone, before the fuel tax dialog works the credit out again.
    EXPECT_EQ(record("ndc544"), 156400);
    EXPECT_EQ(totals("ndc544POR"), "156400");
    // The litres, which the checks before printing ask for, typed in the fuel tax dialog.
    ASSERT_TRUE(fuelDialog([](Dbx52& w) { litres(w, 3000); })) << install.messages().boxTexts().join('|').toStdString();
    main().command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    const std::pair<const char*, double> codigos[] = {{"544", 156400}, {"537", 346400}, {"77", 0},
                                                      {"89", 603600},  {"62", 50000},   {"91", 653600}};
    for (const auto& [codigo, valor] : codigos)
        EXPECT_EQ(record((QByteArray("ndc") + codigo).constData()), valor) << codigo;

    ASSERT_TRUE(CargaCodigosArchivoF29()) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_TRUE(GeneraArchivoF29()) << install.messages().boxTexts().join('|').toStdString();
    QFile envio(vt::output::uploadFilePath());
    ASSERT_TRUE(envio.open(QIODevice::ReadOnly));
    const QByteArray archivo = envio.readAll();
    for (const char* campo : {"0544+000000000156400", "0744+000000000164000", "0745-000000000007600",
                              "0537+000000000346400", "0089+000000000603600", "0091+000000000653600"})
        EXPECT_TRUE(archivo.contains(campo)) << campo;
    EXPECT_FALSE(archivo.contains("0077+")) << "a remainder of 0 is not declared";

    const QString pdf = printDraft();
    ASSERT_TRUE(QFile::exists(pdf)) << install.messages().boxTexts().join('|').toStdString() << " "
                                    << abiertas.join('|').toStdString();
    const QString borrador = vt::test::pdfText(pdf);
    for (const char* s : {"156.400", "346.400", "603.600", "653.600"})
        EXPECT_TRUE(borrador.contains(QString::fromLatin1(s))) << s << "\n" << borrador.toStdString();
    EXPECT_FALSE(borrador.contains(QStringLiteral("123.165"))) << "the older list's credit";
}

INSTANTIATE_TEST_SUITE_P(November2020, FuelCreditEndToEnd,
                         ::testing::Values(Carried{"At80", 11, 2020, 0, "80", 164000, -7600, 156400}),
                         [](const auto& info) { return std::string(info.param.name); });

// December 2020 after November closed at "80": two diesel purchases of 205.000 and -9.500, one deleted
// in the purchases book. The month on the carried "80", or on its own "70" chosen in the fuel tax
// dialog, keeps its percentage: the remaining purchase's tax at it, in the record, the book totals
// file, the upload file, after "Recálculo" and after a new start.
struct Deleted {
    const char* name;
    int own; // position chosen in December's dialog, -1 none (the carried "80")
    double c744, c745, c544;
};
void PrintTo(const Deleted& c, std::ostream* os) { *os << c.name; }

class FuelCreditDeleted : public FuelShell, public ::testing::WithParamInterface<Deleted> {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
    }
};

TEST_P(FuelCreditDeleted, TheRemainingPurchasesCreditAtTheMonthsPercentageOnEveryRoad)
{
    const Deleted& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(12, 2020));

    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    if (c.own >= 0)
        ASSERT_TRUE(fuelDialog([&](Dbx52& w) {
            w.CmbPor->setCurrentIndex(c.own);
            emit w.CmbPor->activated(c.own);
            litres(w, 6000);
        })) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase());
    {
        SCOPED_TRACE("the book left");
        creditIs(c.c744, c.c745, c.c544);
        const QString ini = QFileInfo(vt::test::sessionTotalsFile()).fileName();
        EXPECT_EQ(ini, QStringLiteral("QV122020.INI"));
    }
    main().command(QStringLiteral("menRecParcial"))->trigger();
    {
        SCOPED_TRACE("Recálculo");
        creditIs(c.c744, c.c745, c.c544);
    }
    ASSERT_TRUE(CargaCodigosArchivoF29()) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_TRUE(GeneraArchivoF29()) << install.messages().boxTexts().join('|').toStdString();
    QFile envio(vt::output::uploadFilePath());
    ASSERT_TRUE(envio.open(QIODevice::ReadOnly));
    const QByteArray archivo = envio.readAll();
    auto campo = [](const char* codigo, double v) {
        return QStringLiteral("%1%2%3")
            .arg(QLatin1String(codigo), v < 0 ? QStringLiteral("-") : QStringLiteral("+"))
            .arg(qint64(std::abs(v)), 15, 10, QChar('0'))
            .toLatin1();
    };
    for (const auto& [codigo, v] : {std::pair{"0544", c.c544}, {"0744", c.c744}, {"0745", c.c745}})
        EXPECT_TRUE(archivo.contains(campo(codigo, v))) << campo(codigo, v).constData();
    ASSERT_NO_FATAL_FAILURE(restart());
    {
        SCOPED_TRACE("a new start");
        creditIs(c.c744, c.c745, c.c544);
    }
}

INSTANTIATE_TEST_SUITE_P(December2020, FuelCreditDeleted,
                         ::testing::Values(Deleted{"OnTheCarried80", -1, 164000, -7600, 156400},
                                           Deleted{"OnItsOwn70", 1, 143500, -6650, 136850}),
                         [](const auto& info) { return std::string(info.param.name); });

// November 2011 after October closed at "63", the income answer No: the month's purchases replaced by
// an injection (the import's deletion of the month's book), then a diesel purchase of 205.000 and
// -9.500 typed. The credit is the base's at 63 %, 129.150, in the record, the book totals file, the
// fuel tax dialog from its load and after a new start.
class FuelCreditInjected : public FuelShell {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(10, 2011));
    }
};

TEST_F(FuelCreditInjected, TheBasesCreditAtTheCarriedPercentageOnEveryRoad)
{
    Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("IMPESP2021"), QStringLiteral("0"),
                              QStringLiteral("INTEGER"));
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    // A purchases file of November that the import assistant left ready: the opening injects it.
    Canonical::handOverPurchase(install.root(), install.taxpayerFile(QStringLiteral("Compras11.mdb")), 11, 2011, 12);
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(11, 2011));
    ASSERT_TRUE(abiertas.contains(QStringLiteral("frmImportacion"))) << abiertas.join('|').toStdString();
    {
        vt::db::Error err;
        ASSERT_EQ(
            vt::books::aliasDatabase(QStringLiteral("Nol"))
                .scalar(QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nMesWrk = 11 AND nlNumDoc = 501"),
                        err)
                .toInt(),
            1)
            << install.messages().boxTexts().join('|').toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    {
        SCOPED_TRACE("the book left");
        EXPECT_EQ(record("ndc744"), 129150);
        EXPECT_EQ(record("ndc544"), 129150);
        EXPECT_EQ(record("ndc544A"), 129150);
        EXPECT_EQ(totals("ndc544POR"), "129150");
        EXPECT_EQ(totals("ndc744POR"), "129150");
    }
    // The dialog shows at its load the credit its close stores.
    ASSERT_TRUE(fuelDialog([](Dbx52& w) {
        EXPECT_EQ(w.CmbPor->currentText(), QStringLiteral("63"));
        EXPECT_EQ(w.tnoMonto(20)->value(), 129150);
        EXPECT_EQ(w.tnoMonto(5)->value(), 129150);
        vt::test::snapshot(w, QStringLiteral("dbx52_carga_ingreso_no"));
        litres(w, 3000);
    })) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(record("ndc544"), 129150);
    EXPECT_EQ(totals("ndc544POR"), "129150");
    ASSERT_NO_FATAL_FAILURE(restart());
    {
        SCOPED_TRACE("a new start");
        EXPECT_EQ(record("ndc744"), 129150);
        EXPECT_EQ(record("ndc544"), 129150);
        EXPECT_EQ(totals("ndc544POR"), "129150");
    }
}

// December 2011 after November closed at "63", with a diesel invoice of November in December's book:
// the manual-credit mode. The list takes no position; the credit typed (80 % of December's 220.000 and
// 11.000, 63 % of November's 100.000 and 5.000: 239.000 and 11.950) stays and is stored. Its close
// carries no position into January 2012, whose credit is then none on every road until its list is
// chosen, and that one from then on.
class FuelCreditManual : public FuelShell {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2011));
    }
};

TEST_F(FuelCreditManual, TheTypedCreditIsStoredAndJanuaryStartsWithoutAPercentage)
{
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(12, 2011));

    ASSERT_NO_FATAL_FAILURE(dieselPurchase(220000, 11000));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(100000, 5000, 11));
    auto typed = [](Dbx52& w, int n, double v) {
        w.tnoMonto(n)->setValue(v);
        emit w.tnoMonto(n)->LostFocus();
    };
    ASSERT_TRUE(fuelDialog([&](Dbx52& w) {
        EXPECT_TRUE(w.SelPOR);
        EXPECT_EQ(w.CmbPor->currentIndex(), -1);
        EXPECT_EQ(w.tnoMonto(18)->value(), 320000);
        EXPECT_EQ(w.tnoMonto(19)->value(), 16000);
        typed(w, 20, 239000);
        typed(w, 21, 11950);
        EXPECT_EQ(w.tnoMonto(20)->value(), 239000);
        EXPECT_EQ(w.tnoMonto(21)->value(), 11950);
        EXPECT_EQ(w.tnoMonto(5)->value(), 250950);
        vt::test::snapshot(w, QStringLiteral("dbx52_credito_tipeado"));
        litres(w, 5000);
        EXPECT_EQ(w.tnoMonto(20)->value(), 239000);
    })) << install.messages().boxTexts().join('|').toStdString();
    creditIs(239000, 11950, 250950);
    main().command(QStringLiteral("menRecParcial"))->trigger();
    {
        SCOPED_TRACE("Recálculo");
        creditIs(239000, 11950, 250950);
    }

    ASSERT_NO_FATAL_FAILURE(closeAndOpen(1, 2012));
    EXPECT_EQ(vt::session::f29.posicionCmbPor544, 99);
    EXPECT_EQ(gPorcentajeCod544, 0);
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    auto none = [&](const char* road) {
        SCOPED_TRACE(road);
        EXPECT_EQ(record("ndc544"), 0);
        EXPECT_EQ(record("ndc544A"), 0);
        EXPECT_EQ(totals("ndc544POR"), "0");
        EXPECT_EQ(totals("ndc744POR"), "0");
    };
    none("the book left");
    main().command(QStringLiteral("menRecParcial"))->trigger();
    none("Recálculo");
    ASSERT_NO_FATAL_FAILURE(restart());
    none("a new start");
    // The dialog: no position, no credit; "80" chosen gives the purchase's tax at 80 %.
    ASSERT_TRUE(fuelDialog([](Dbx52& w) {
        EXPECT_EQ(w.CmbPor->currentIndex(), -1);
        EXPECT_EQ(w.tnoMonto(5)->value(), 0);
        w.CmbPor->setCurrentIndex(0);
        emit w.CmbPor->activated(0);
        litres(w, 3000);
    })) << install.messages().boxTexts().join('|').toStdString();
    creditIs(164000, -7600, 156400);
    main().command(QStringLiteral("menRecParcial"))->trigger();
    {
        SCOPED_TRACE("January, Recálculo");
        creditIs(164000, -7600, 156400);
    }
    ASSERT_NO_FATAL_FAILURE(restart());
    {
        SCOPED_TRACE("January, a new start");
        creditIs(164000, -7600, 156400);
    }
}

// The typed credit closed twice (the second time over the month's row) chooses no bracket: once the
// November invoice is gone, December's purchase takes the carried "80", not a "31" of its own.
TEST_F(FuelCreditManual, ATypedCreditLeavesNoBracketOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(12, 2011));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(220000, 11000));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(100000, 5000, 11));
    for (int vez = 0; vez < 2; ++vez)
        ASSERT_TRUE(fuelDialog([](Dbx52& w) {
            EXPECT_TRUE(w.SelPOR);
            for (const auto& [n, v] : {std::pair{20, 239000.0}, std::pair{21, 11950.0}}) {
                w.tnoMonto(n)->setValue(v);
                emit w.tnoMonto(n)->LostFocus();
            }
            litres(w, 5000);
        })) << install.messages().boxTexts().join('|').toStdString();
    creditIs(239000, 11950, 250950);
    {
        vt::db::Database libros;
        vt::db::Error err;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        ASSERT_TRUE(libros.execute(QStringLiteral("DELETE FROM FacturaCompras WHERE dtFechaDoc LIKE '2011-11-%'"), err))
            << err.text.toStdString();
    }
    ASSERT_TRUE(AbreVentanaLibro(3)) << install.messages().boxTexts().join('|').toStdString();
    creditIs(176000, 8800, 184800);
    ASSERT_NO_FATAL_FAILURE(restart());
    {
        SCOPED_TRACE("a new start");
        creditIs(176000, 8800, 184800);
    }
}

// A month with no percentage of its own or carried (December 2011 opened with no close before it)
// and a November-dated purchase: the credit is the one typed, and leaving the purchases book again,
// "Recálculo" and a new start keep it.
TEST_F(FuelCreditManual, WithoutAPercentageTheTypedCreditIsKept)
{
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2011); };
    main().command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 12);
    ASSERT_EQ(gPorcentajeCod544, 0);
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(100000, 5000, 11));
    ASSERT_TRUE(fuelDialog([](Dbx52& w) {
        EXPECT_TRUE(w.SelPOR);
        EXPECT_EQ(w.CmbPor->currentIndex(), -1);
        for (const auto& [n, v] : {std::pair{20, 63000.0}, std::pair{21, 3150.0}}) {
            w.tnoMonto(n)->setValue(v);
            emit w.tnoMonto(n)->LostFocus();
        }
        litres(w, 1000);
    })) << install.messages().boxTexts().join('|').toStdString();
    creditIs(63000, 3150, 66150);
    ASSERT_TRUE(AbreVentanaLibro(3)) << install.messages().boxTexts().join('|').toStdString();
    {
        SCOPED_TRACE("the book left again");
        creditIs(63000, 3150, 66150);
    }
    main().command(QStringLiteral("menRecParcial"))->trigger();
    {
        SCOPED_TRACE("Recálculo");
        creditIs(63000, 3150, 66150);
    }
    ASSERT_NO_FATAL_FAILURE(restart());
    {
        SCOPED_TRACE("a new start");
        creditIs(63000, 3150, 66150);
    }
}

// December 2020 after November closed at "80": two diesel purchases of 205.000 and -9.500 (328.000,
// -15.200 and 312.800 at "80"), one deleted in the real purchases book while another program holds the
// Form 29 file (a reader's transaction) or the books file through the book's close: the feed stores
// nothing and the record keeps the deleted purchase's credit. While the hold lasts, each road refuses
// with a box naming the file and stores and files nothing; once it is gone, each works from the books:
// the remaining purchase's tax at the month's percentage.
struct HeldClose {
    const char* name;
    int own;          // position chosen in December's dialog, -1 none (the carried "80")
    bool f29;         // the Form 29 file held; else the books file
    const char* road; // "Recalculo", "Dbx52", "IntVav" or "PrtMenu"
    double c744, c745, c544;
};
void PrintTo(const HeldClose& c, std::ostream* os) { *os << c.name; }

class FuelCreditHeldClose : public FuelShell, public ::testing::WithParamInterface<HeldClose> {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
    }
    std::unique_ptr<vt::test::HeldByAnotherProcess> hold;
    QString heldFile;
    void take()
    {
        const HeldClose& c = GetParam();
        const QString ruta = c.f29 ? vt::f29::f29Database().path() : gSesionLibros.sRutaLibros;
        heldFile = QFileInfo(ruta).fileName();
        hold = std::make_unique<vt::test::HeldByAnotherProcess>(
            ruta, c.f29 ? "BEGIN; SELECT Count(*) FROM sqlite_master" : "BEGIN EXCLUSIVE");
        ASSERT_TRUE(hold->held());
    }
    // The boxes since the last clear that tell the held file.
    QStringList heldBoxes()
    {
        return install.messages().boxTexts().filter(heldFile + QStringLiteral(": otro programa lo tiene en uso."));
    }
    // Runs the case's road; false when it was refused before it stored or filed anything.
    void road(const char* which)
    {
        const QString r = QLatin1String(which);
        if (r == QLatin1String("Recalculo")) {
            main().command(QStringLiteral("menRecParcial"))->trigger();
        } else if (r == QLatin1String("Dbx52")) {
            dialogShown = false;
            const auto drive = [this](Dbx52& w) {
                dialogShown = true;
                EXPECT_EQ(w.tnoMonto(5)->value(), GetParam().c544);
                litres(w, 6000);
            };
            // A page that met the hold reads again at its next click; the one after opens the dialog.
            fuelDialog(drive);
            if (!dialogShown)
                fuelDialog(drive);
        } else if (r == QLatin1String("IntVav")) {
            install.messages().onModal([this](QDialog& d) {
                auto* u = qobject_cast<IntVav*>(&d);
                if (!u)
                    return play(d);
                u->cmdInitProcess_Click();
                (u->findChild<QWidget*>(QStringLiteral("cmdCerrar"))->isVisibleTo(u) ? u->cmdCerrar_Click()
                                                                                     : u->cmdCancelar_Click());
            });
            main().command(QStringLiteral("Generar"))->trigger();
            install.messages().onModal([this](QDialog& d) { play(d); });
        } else {
            printDraft();
        }
    }
    bool dialogShown = false;
};

TEST_P(FuelCreditHeldClose, EachRoadFeedsTheMonthFromItsBooksOrStoresNothing)
{
    const HeldClose& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(12, 2020));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    if (c.own >= 0) {
        ASSERT_TRUE(fuelDialog([&](Dbx52& w) {
            w.CmbPor->setCurrentIndex(c.own);
            emit w.CmbPor->activated(c.own);
            litres(w, 6000);
        })) << install.messages().boxTexts().join('|').toStdString();
    }
    const double antes744 = record("ndc744"), antes544 = record("ndc544");
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase([this] { take(); }));
    ASSERT_EQ(heldBoxes().size(), 1) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(record("ndc744"), antes744) << "the feed stored nothing";
    // The deletion cleared the month's litres, which the upload and the print ask for: entered again
    // on the record (the Form 29 file is free when the books are held).
    if (!c.f29) {
        ASSERT_TRUE(gRsF29.edit());
        gRsF29.setValue(QStringLiteral("ndc729"), 6.0);
        ASSERT_TRUE(gRsF29.update()) << gRsF29.lastError().text.toStdString();
    }

    // Still held: refused, told, nothing stored or filed.
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(road(c.road));
    {
        SCOPED_TRACE("still held");
        EXPECT_FALSE(heldBoxes().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(record("ndc744"), antes744);
        EXPECT_EQ(record("ndc544"), antes544);
        EXPECT_FALSE(dialogShown);
        EXPECT_FALSE(QFile::exists(vt::output::submissionCopyPath()));
        EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
        EXPECT_FALSE(QFile::exists(install.path(QStringLiteral("borrador.pdf"))));
        EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("Se generó el archivo")).isEmpty());
    }

    // The file free: the road works from the books.
    hold.reset();
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(road(c.road));
    SCOPED_TRACE("the file free");
    EXPECT_TRUE(heldBoxes().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    creditIs(c.c744, c.c745, c.c544);
    const QString road = QLatin1String(c.road);
    if (road == QLatin1String("Dbx52")) {
        EXPECT_TRUE(dialogShown);
    }
    if (road == QLatin1String("IntVav")) {
        QFile envio(vt::output::submissionCopyPath());
        ASSERT_TRUE(envio.open(QIODevice::ReadOnly)) << install.messages().boxTexts().join('|').toStdString();
        const QByteArray archivo = envio.readAll();
        const QByteArray c544 = "0544+" + QByteArray::number(qint64(c.c544)).rightJustified(15, '0');
        EXPECT_TRUE(archivo.contains(c544)) << c544.constData() << "\n" << archivo.constData();
    }
    if (road == QLatin1String("PrtMenu")) {
        const QString borrador = vt::test::pdfText(install.path(QStringLiteral("borrador.pdf")));
        EXPECT_TRUE(borrador.contains(QStringLiteral("156.400"))) << borrador.toStdString();
        EXPECT_FALSE(borrador.contains(QStringLiteral("312.800"))) << "the deleted purchase's credit";
    }
}

INSTANTIATE_TEST_SUITE_P(
    December2020, FuelCreditHeldClose,
    ::testing::Values(HeldClose{"RecalculoOnTheCarried80TheForm29FileRead", -1, true, "Recalculo", 164000, -7600,
                                156400},
                      HeldClose{"FuelDialogOnItsOwn70TheForm29FileRead", 1, true, "Dbx52", 143500, -6650, 136850},
                      HeldClose{"UploadOnItsOwn70TheBooksHeld", 1, false, "IntVav", 143500, -6650, 136850},
                      HeldClose{"PrintOnTheCarried80TheBooksHeld", -1, false, "PrtMenu", 164000, -7600, 156400}),
    [](const auto& info) { return std::string(info.param.name); });

// December 2011 after November closed at "63": a purchase of 220.000 and 11.000 with "70" chosen in
// the fuel tax dialog, then a November invoice of 100.000 and 5.000 and the credit typed, which clears
// the month's bracket. Once the November invoice is gone (deleted in the real book, or re-dated to
// December), the month has no bracket of its own and the carried "80" applies on every road, before
// and after a new start; December's close carries it into January.
struct Gone {
    const char* name;
    bool deleted; // else re-dated
    double c744, c745, c544;
};
void PrintTo(const Gone& c, std::ostream* os) { *os << c.name; }

class FuelCreditTypedThenGone : public FuelShell, public ::testing::WithParamInterface<Gone> {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2011));
    }
};

TEST_P(FuelCreditTypedThenGone, TheCarriedPercentageAppliesWhateverARestart)
{
    const Gone& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(12, 2011));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(220000, 11000));
    ASSERT_TRUE(fuelDialog([](Dbx52& w) {
        w.CmbPor->setCurrentIndex(1);
        emit w.CmbPor->activated(1);
        EXPECT_EQ(w.CmbPor->currentText(), QStringLiteral("70"));
        litres(w, 5000);
    })) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(100000, 5000, 11));
    ASSERT_TRUE(fuelDialog([](Dbx52& w) {
        EXPECT_TRUE(w.SelPOR);
        for (const auto& [n, v] : {std::pair{20, 239000.0}, std::pair{21, 11950.0}}) {
            w.tnoMonto(n)->setValue(v);
            emit w.tnoMonto(n)->LostFocus();
        }
        litres(w, 5000);
    })) << install.messages().boxTexts().join('|').toStdString();
    creditIs(239000, 11950, 250950);
    if (c.deleted) {
        ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase({}, 11));
    } else {
        vt::db::Database libros;
        vt::db::Error err;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        ASSERT_TRUE(libros.execute(QStringLiteral("UPDATE FacturaCompras SET dtFechaDoc = '2011-12-20 00:00:00' "
                                                  "WHERE dtFechaDoc LIKE '2011-11-%'"),
                                   err))
            << err.text.toStdString();
        libros.close();
        ASSERT_TRUE(AbreVentanaLibro(3)) << install.messages().boxTexts().join('|').toStdString();
    }
    {
        SCOPED_TRACE("the book left");
        creditIs(c.c744, c.c745, c.c544);
    }
    main().command(QStringLiteral("menRecParcial"))->trigger();
    {
        SCOPED_TRACE("Recálculo");
        creditIs(c.c744, c.c745, c.c544);
    }
    ASSERT_NO_FATAL_FAILURE(restart());
    {
        SCOPED_TRACE("a new start");
        creditIs(c.c744, c.c745, c.c544);
    }
    ASSERT_TRUE(fuelDialog([&](Dbx52& w) {
        EXPECT_FALSE(w.SelPOR);
        EXPECT_EQ(w.CmbPor->currentText(), QStringLiteral("80"));
        EXPECT_EQ(w.tnoMonto(5)->value(), c.c544);
        litres(w, 5000);
    })) << install.messages().boxTexts().join('|').toStdString();
    creditIs(c.c744, c.c745, c.c544);
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(1, 2012));
    EXPECT_EQ(vt::session::f29.posicionCmbPor544, 0);
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    creditIs(164000, -7600, 156400);
}

INSTANTIATE_TEST_SUITE_P(December2011, FuelCreditTypedThenGone,
                         ::testing::Values(Gone{"DeletedInTheBook", true, 176000, 8800, 184800},
                                           Gone{"RedatedToDecember", false, 256000, 12800, 268800}),
                         [](const auto& info) { return std::string(info.param.name); });

// December 2020 after November closed at "80", "70" chosen for December's first diesel purchase; an
// injection then replaces December's purchases (the import's deletion of the month's book) and a
// diesel purchase of 205.000 and -9.500 is typed: the month keeps its own "70".
class FuelCreditInjectedOwn : public FuelShell {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
    }
};

TEST_F(FuelCreditInjectedOwn, TheMonthKeepsItsOwnPercentage)
{
    ASSERT_NO_FATAL_FAILURE(monthAtTheListsFirstPosition());
    ASSERT_NO_FATAL_FAILURE(closeAndOpen(12, 2020));
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(250000, -2200));
    ASSERT_TRUE(fuelDialog([](Dbx52& w) {
        w.CmbPor->setCurrentIndex(1);
        emit w.CmbPor->activated(1);
        litres(w, 4000);
    })) << install.messages().boxTexts().join('|').toStdString();
    // A purchases file of December that the import assistant left ready: the opening injects it.
    Canonical::handOverPurchase(install.root(), install.taxpayerFile(QStringLiteral("Compras12.mdb")), 12, 2020, 12);
    abiertas.clear();
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2020); };
    main().command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_TRUE(abiertas.contains(QStringLiteral("frmImportacion"))) << abiertas.join('|').toStdString();
    {
        vt::db::Error err;
        ASSERT_EQ(vt::books::aliasDatabase(QStringLiteral("Nol"))
                      .scalar(QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nMesWrk = 12"), err)
                      .toInt(),
                  1)
            << install.messages().boxTexts().join('|').toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(dieselPurchase(205000, -9500));
    creditIs(143500, -6650, 136850);
}

} // namespace

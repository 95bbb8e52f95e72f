// October 2021 of a carrier that answered "No" to the income question, through the main window: a
// sale, two purchases with the diesel tax fed at the purchases close, the carriers' credit chosen
// at 80 % in the fuel tax dialog of the credit page, then the withholdings book closed from the
// withholdings page and the purchases book closed again. The credit the user chose stays, and the
// page, the total credit and the upload file all carry the one declared.

#include "admin/Constante_CP.h"
#include "common/ui/InputControls.h"
#include "form29/dialogs/DetailDialogs.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/dialogs/PpmDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/output/UploadFile.h"
#include "form29/pages/PageWindows.h"
#include "platform/db/Database.h"
#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "session/F29State.h"
#include "session/Routines.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SmallWindows.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTotals.h"
#include "tests/support/KillAtWrite.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class FuelCreditMonth : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    MdiMain main;

    void SetUp() override
    {
        vt::shell::registerShellWindows();
        vt::pages::registerPageWindows();
        vt::dialogs::registerDetailDialogs();
        vt::dialogs::registerFuelTaxDialogs();
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 10, 2021); };
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        main.setF29CommandsEnabled(true);
        gRecalculoAutomatico = true;
        // Each book window, closed, writes its section of the book totals as the real one does.
        auto& ventanas = vt::session::routines().windows;
        for (const auto& [nombre, libro] : {std::pair{"LibRet", 2}, {"LibCom", 3}, {"LibVta", 4}})
            ventanas[QLatin1String(nombre)] = [libro = int16_t(libro)] {
                TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, libro);
            };
    }
    void TearDown() override { main.Unload(); }

    QWidget* choose(int page)
    {
        main.findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(page - 1);
        main.cmbForm29_Click();
        return main.CurFrm();
    }
    static TextNumero* cell(QWidget* page, int i)
    {
        return page->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i));
    }
    static double record(const char* column)
    {
        gRsF29.moveFirst();
        return gRsF29.value(QString::fromLatin1(column)).toDouble();
    }
    void books(const QString& sql, const QVariantList& values)
    {
        vt::db::Database libros;
        vt::db::Error err;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        ASSERT_TRUE(libros.execute(sql, values, err)) << err.text.toStdString();
    }
    // A purchase invoice of October with its VAT and the carriers' diesel tax.
    void purchase(double neto, double base744, double variable745)
    {
        books(QStringLiteral(
                  "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, bDocE, "
                  "bDocSuper, bINMUEBLE, dtFechaDoc, ndTotNeto, ndTotExento, ndIVA, ndIVAIrrecuperable, ndNetoOtros, "
                  "ndIvaOtros, ndIvaRetTot, ndIvaRetPar, ndImpto_c127, ndImpto_c544, ndBase744, ndvariable745) "
                  "VALUES (1, 10, 30, 0, 0, 0, 0, 0, '2021-10-12 00:00:00', ?, 0, ?, 0, ?, ?, 0, 0, 0, ?, ?, ?)"),
              {neto, neto * 0.19, neto, neto * 0.19, base744 + variable745, base744, variable745});
    }
    // The carrier's October, the income answer "No": a sale of 5,000,000 and two purchases whose
    // diesel tax has the bases 237,000 and 79,000 and the variable components 12,000 and 4,000, the
    // sales and purchases books closed once.
    void carrierMonth()
    {
        Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("IMPESP2021"), QStringLiteral("0"),
                                  QStringLiteral("INTEGER"));
        books(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, "
                             "bINMUEBLE, nEstadoFact, ndTotNeto, ndTotExento, ndIVA, ndIVARetenido) "
                             "VALUES (1, 10, 0, 0, 0, 0, 0, 2, 5000000, 0, 950000, 0)"),
              {});
        purchase(600000, 237000, 12000);
        purchase(400000, 79000, 4000);
        ASSERT_TRUE(AbreVentanaLibro(4));
        ASSERT_TRUE(AbreVentanaLibro(3));
    }
    // A PPM rate of 1.5 % on the withholdings page: 75,000 of PPM on the 5,000,000 of sales.
    void ppmAt1Point5Percent()
    {
        QWidget* page = choose(4);
        ASSERT_EQ(page->objectName(), "frmF29_3_2020");
        install.messages().onModal([](QDialog& d) {
            auto& w = dynamic_cast<vt::dialogs::Dbx19_2014&>(d);
            vt::test::typeInto(w.tnoMonto(2), QStringLiteral("1,5"));
            vt::test::click(w, "Aceptar");
        });
        emit cell(page, 10)->Navegar();
        install.messages().onModal([this](QDialog& d) { install.play(d); });
        ASSERT_EQ(record("ndc62"), 75000);
    }
    // The credit page's code 544: 80 % of the carriers' bases, 4,000 litres. True when the fuel tax
    // dialog closed.
    bool creditAt80Percent(const std::function<void()>& beforeClose = {})
    {
        QWidget* page = choose(2);
        EXPECT_EQ(page->objectName(), "frmF29_2_2020");
        bool cerrado = false;
        install.messages().onModal([&](QDialog& d) {
            auto& w = dynamic_cast<Dbx52&>(d);
            EXPECT_EQ(w.tnoMonto(18)->value(), 316000);
            EXPECT_EQ(w.tnoMonto(19)->value(), 16000);
            w.CmbPor->setCurrentIndex(0);
            emit w.CmbPor->activated(0);
            w.tnoMonto(7)->setValue(4000);
            emit w.tnoMonto(7)->LostFocus();
            if (beforeClose)
                beforeClose();
            w.cmdAceptar_Click();
            cerrado = w.result() == QDialog::Accepted;
        });
        emit cell(page, 27)->Navegar();
        install.messages().onModal([this](QDialog& d) { install.play(d); });
        return cerrado;
    }
};

TEST_F(FuelCreditMonth, TheChosenCreditOutlivesTheNextClosesAndIsShownAsDeclared)
{
    ASSERT_NO_FATAL_FAILURE(carrierMonth());

    ASSERT_NO_FATAL_FAILURE(ppmAt1Point5Percent());

    ASSERT_TRUE(creditAt80Percent()) << install.messages().boxTexts().join('|').toStdString();
    // By hand: 950,000 - 190,000 - 252,800 = 507,200 of VAT, and 75,000 of PPM.
    EXPECT_EQ(record("ndc544"), 252800);
    EXPECT_EQ(record("ndc89"), 507200);
    EXPECT_EQ(record("ndc91"), 582200);

    // The withholdings book from the arrow of code 151, closed with nothing in it.
    QWidget* page = choose(4);
    emit cell(page, 2)->Navegar();
    EXPECT_EQ(record("ndc544"), 252800);
    EXPECT_EQ(record("ndc744"), 252800);
    EXPECT_EQ(record("ndc745"), 0);
    EXPECT_EQ(record("ndc91"), 582200);

    // The purchases book closed again, now with the percentage of the month.
    ASSERT_TRUE(AbreVentanaLibro(3));
    main.command(QStringLiteral("menRecParcial"))->trigger();
    page = choose(2);
    EXPECT_EQ(cell(page, 27)->value(), 252800);
    EXPECT_EQ(record("ndc537"), 190000 + 252800);
    EXPECT_EQ(cell(page, 29)->value(), 190000 + 252800);
    EXPECT_EQ(record("ndc91"), 582200);
    ASSERT_TRUE(CargaCodigosArchivoF29()) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_TRUE(GeneraArchivoF29()) << install.messages().boxTexts().join('|').toStdString();
    QFile envio(vt::output::uploadFilePath());
    ASSERT_TRUE(envio.open(QIODevice::ReadOnly));
    const QByteArray archivo = envio.readAll();
    for (const char* campo : {"0544+000000000252800", "0744+000000000252800", "0537+000000000442800"})
        EXPECT_TRUE(archivo.contains(campo)) << campo;
    EXPECT_FALSE(archivo.contains("0745+000000000012800"));
}

// The carriers' tax the book totals keep under "ndc544", worked by hand: with the income answer "No"
// the bases alone, 237,000 + 79,000 = 316,000 (the variable components' 16,000 left out, as the
// dialog's [A] leaves them out), whether the purchases close wrote it before any percentage was
// chosen, or the fuel tax dialog and the period's next opening did; the month record's code 544 is
// 80 % of it, 252,800, on both roads.
TEST_F(FuelCreditMonth, EveryWriterOfTheBookTotalsGivesTheCarriersTaxOneFigure)
{
    const auto carriersTax = [] {
        return vt::ini::readString(vt::test::sessionTotalsFile(), QStringLiteral("Compras"), QStringLiteral("ndc544"));
    };
    ASSERT_NO_FATAL_FAILURE(carrierMonth());
    EXPECT_EQ(carriersTax(), "316000");

    ASSERT_TRUE(creditAt80Percent()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(carriersTax(), "316000");
    EXPECT_EQ(record("ndc544"), 252800);

    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 10);
    EXPECT_EQ(carriersTax(), "316000");
    EXPECT_EQ(record("ndc544"), 252800);
}

// The fuel tax dialog's close killed once its record is committed, as the book totals file is being
// written (the note beside it is the close's first nameless write in the folder, the file the
// second): the file keeps what it had, and the period's next opening writes the chosen credit there
// from the note.
TEST_F(FuelCreditMonth, ACloseKilledBeforeTheBookTotalsFileTookTheCreditIsFinishedByTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(carrierMonth());
    const QString archivo = vt::fs::findFile(vt::test::sessionTotalsFile());
    ASSERT_FALSE(archivo.isEmpty());
    const auto credito = [&] {
        return vt::ini::readString(archivo, QStringLiteral("Compras"), QStringLiteral("ndc744POR"));
    };
    const QString antes = credito();
    const QByteArray carpeta = (QFileInfo(archivo).absolutePath() + QStringLiteral("/#")).toLocal8Bit();
    ASSERT_TRUE(vt::test::killat::killedAt(
        carpeta.constData(), 0, [&] { creditAt80Percent([&] { vt::test::killat::arm(carpeta.constData(), 2); }); }));
    EXPECT_EQ(credito(), antes);
    EXPECT_TRUE(QFile::exists(archivo + QStringLiteral(".pen")));

    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 10);
    EXPECT_EQ(credito(), QStringLiteral("252800"));
    EXPECT_EQ(record("ndc544"), 252800);
    EXPECT_FALSE(QFile::exists(archivo + QStringLiteral(".pen")));
}

// October chosen at 80 % (the list's first item) and closed, then opened again and closed again
// without the fuel tax dialog: November's record carries that choice from both closes.
TEST_F(FuelCreditMonth, ACloseRunAgainCarriesTheChosenPercentage)
{
    const auto carried = [this] {
        vt::dbf::Engine e;
        EXPECT_GE(e.use(install.taxpayerFile(QStringLiteral("TolCier.dbf")), QStringLiteral("R"), vt::dbf::kModeShared),
                  1);
        for (e.goTop(); !e.eof(); e.skip())
            if (e.getString(QStringLiteral("ANIO")).trimmed() == QLatin1String("2021")
                && e.getString(QStringLiteral("MES")).trimmed() == QLatin1String("11"))
                return e.getDouble(QStringLiteral("Valor14"));
        return -1.0;
    };
    const QString kExito = QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente.");
    ASSERT_NO_FATAL_FAILURE(carrierMonth());
    ASSERT_NO_FATAL_FAILURE(ppmAt1Point5Percent());
    ASSERT_TRUE(creditAt80Percent()) << install.messages().boxTexts().join('|').toStdString();
    install.messages().clear();
    main.command(QStringLiteral("menCierre"))->trigger();
    ASSERT_EQ(install.messages().boxTexts().last(), kExito) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(carried(), 0);

    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 10);
    install.messages().clear();
    main.command(QStringLiteral("menCierre"))->trigger();
    ASSERT_EQ(install.messages().boxTexts().last(), kExito) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(carried(), 0);
}

// A purchase with the carriers' tax dated in September, in the October the main window opened: the
// fuel tax dialog from code 127 of the credit page opens in the typed-credit mode after its notice,
// and the page's recalculation after it tells nothing more, before and after the book's close.
TEST_F(FuelCreditMonth, APurchaseOfAnotherMonthLeavesThePagesRecalculationQuiet)
{
    for (const bool cerrado : {false, true}) {
        SCOPED_TRACE(cerrado ? "purchases book closed" : "purchases book not closed yet");
        books(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, "
                             "bDocE, bDocSuper, bINMUEBLE, dtFechaDoc, ndTotNeto, ndTotExento, ndIVA, ndImpto_c544, "
                             "ndBase744, ndvariable745) VALUES (1, 10, 30, 0, 0, 0, 0, 0, '2021-09-12 00:00:00', 1000, "
                             "0, 190, 500, 400, 100)"),
              {});
        if (cerrado)
            ASSERT_TRUE(AbreVentanaLibro(3));
        install.messages().clear();
        QWidget* page = choose(2);
        ASSERT_EQ(page->objectName(), "frmF29_2_2020");
        bool tipeado = false;
        install.messages().onModal([&](QDialog& d) {
            tipeado = dynamic_cast<Dbx52&>(d).SelPOR;
            d.reject();
        });
        emit cell(page, 26)->Navegar();
        install.messages().onModal([this](QDialog& d) { install.play(d); });
        EXPECT_TRUE(tipeado);
        const QStringList boxes = install.messages().boxTexts();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
        EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("Ley 20.561"))) << boxes.first().toStdString();
    }
}

} // namespace

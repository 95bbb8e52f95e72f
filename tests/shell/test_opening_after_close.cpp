// A month opened in the session that closed the month before it: December 2014 closed into January
// 2015 (a new year's books file, whose books no opening totals) and November closed into December
// (the year's books file, totalled by the opening). The opened month's record, its book-totals file
// and the figures held in memory are its own, never the closed month's, and the header shows each
// month's own amount to pay, whether or not its opening recalculated.

#include "admin/Constante_CP.h"
#include "apps/modules/Modules.h"
#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/ui/PpmWindows.h"
#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Session.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/frmEmpresas.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

double code(const char* c)
{
    gRsF29.requery();
    gRsF29.moveFirst();
    return gRsF29.value(QStringLiteral("ndc") + QLatin1String(c)).toDouble();
}

template <typename Figures>
bool allZero(const Figures& f)
{
    const Figures cero{};
    return std::memcmp(&f, &cero, sizeof(Figures)) == 0;
}

QString amountShown(MdiMain& main) { return main.findChild<QLabel*>(QStringLiteral("lblPagoImp"))->text(); }

class OpeningAfterClose : public ::testing::TestWithParam<int> {};

TEST_P(OpeningAfterClose, TheOpenedMonthHoldsOnlyItsOwnBooksFigures)
{
    const int cerrado = GetParam();
    const int abierto = cerrado == 12 ? 1 : cerrado + 1;
    const int anioAbierto = cerrado == 12 ? 2015 : 2014;
    vt::test::ShellInstall install;
    vt::app::registerModules();
    // The closed month: a sale of 1.000.000 net and a purchase of 400.000 net; 89 = 190.000 - 76.000,
    // and a PPM of 1 %.
    vt::test::PurchaseTyping compras({{"501", "111111111", "Proveedor Uno", 400000}});
    vt::test::SaleTyping ventas({{"222222222", "Cliente Dos", 1000000}});
    bool tipeando = true;
    install.messages().onModal([&](QDialog& d) {
        if (vt::test::ShellInstall::layOutYear(d))
            return;
        if (!tipeando || (!compras.play(d) && !ventas.play(d))) {
            if (d.objectName() == QLatin1String("LibCom"))
                d.close(); // the purchases book opened and closed with nothing typed
            else
                install.play(d);
        }
    });
    install.onTaxpayers = [&](frmContrib& w) { vt::test::ShellInstall::choose(w, cerrado, 2014); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    ASSERT_EQ(gMesTrabajo, cerrado);
    ASSERT_EQ(gAnoTrabajo, 2014);
    main.command(QStringLiteral("menCom"))->trigger();
    main.command(QStringLiteral("menVta"))->trigger();
    ASSERT_EQ(compras.typed(), 1u);
    ASSERT_EQ(ventas.typed(), 1u);
    tipeando = false;
    // A PPM rate of 1 %: 10.000 on the sale.
    gCodigoF29 = 115;
    {
        ppm tasa;
        tasa.findChild<QLineEdit*>(QStringLiteral("TasaSugerida"))->setText(QStringLiteral("1"));
        ASSERT_TRUE(tasa.aceptar()) << install.messages().boxTexts().join('|').toStdString();
    }
    main.command(QStringLiteral("menRecParcial"))->trigger();
    ASSERT_EQ(code("520"), 76000);
    ASSERT_EQ(code("538"), 190000);
    ASSERT_EQ(code("62"), 10000);
    ASSERT_EQ(code("91"), 124000);
    EXPECT_EQ(amountShown(main), QStringLiteral("A pagar: $124.000"));
    ASSERT_FALSE(allZero(gF29Compras));
    ASSERT_FALSE(allZero(gF29Ventas));
    install.messages().clear();

    main.command(QStringLiteral("menCierre"))->trigger();
    ASSERT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
        << install.messages().boxTexts().join('|').toStdString();
    install.messages().clear();
    install.onTaxpayers = [&](frmContrib& w) { vt::test::ShellInstall::choose(w, abierto, anioAbierto); };
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, abierto);
    ASSERT_EQ(gAnoTrabajo, anioAbierto);

    // Nothing of the closed month's books in memory, in the record or in the book-totals file.
    EXPECT_TRUE(allZero(gF29Compras));
    EXPECT_TRUE(allZero(gF29Ventas));
    for (const char* c : {"519", "520", "521", "564", "502", "503", "538", "537", "89"})
        EXPECT_EQ(code(c), 0) << c;
    const QString totales = ArchivoTotalesLibros(CarpetaTotalesLibros(), gMesTrabajo, gAnoTrabajo);
    for (const char* clave : {"ndFac_Cant", "ndFac_Impto", "ndc521"})
        EXPECT_EQ(vt::ini::readString(totales, QStringLiteral("Compras"), QLatin1String(clave), QStringLiteral("0"))
                      .toDouble(),
                  0)
            << clave;
    // The closed month's remainder of credit is none: the month owes nothing.
    EXPECT_EQ(code("91"), 0);
    EXPECT_EQ(amountShown(main), QStringLiteral("A pagar: $0"));

    // The purchases book opened and closed with nothing typed takes no sale of the closed month.
    main.command(QStringLiteral("menCom"))->trigger();
    for (const char* c : {"515", "587", "563", "62", "502"})
        EXPECT_EQ(code(c), 0) << c;
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    EXPECT_EQ(code("91"), 0);

    // The closed month opened again finds its figures kept and shows its own amount.
    install.onTaxpayers = [&](frmContrib& w) { vt::test::ShellInstall::choose(w, cerrado, 2014); };
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, cerrado);
    EXPECT_EQ(code("91"), 124000);
    EXPECT_EQ(amountShown(main), QStringLiteral("A pagar: $124.000"));
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    main.Unload();

    // After a restart the same month finds the figures its last opening kept and recalculates
    // nothing: the header still shows its amount.
    vt::session::reset();
    vt::shell::resetState();
    vt::app::registerModules();
    MdiMain otra;
    otra.splashSeconds = 0;
    ASSERT_TRUE(otra.start()) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(gMesTrabajo, cerrado);
    EXPECT_EQ(amountShown(otra), QStringLiteral("A pagar: $124.000"));
    otra.Unload();
}

INSTANTIATE_TEST_SUITE_P(ClosedMonths, OpeningAfterClose, ::testing::Values(12, 11),
                         [](const auto& info) { return info.param == 12 ? std::string("December") : "November"; });

} // namespace

namespace {

// December 2014 of a carrier: a diesel purchase whose tax has the base 237.000 and the variable
// component 12.000, and a sale of 5.000.000, the books totalled and the month closed. Then January
// 2015, whose books no opening totals: the same taxpayer's (its books file made by the opening), or
// that of another taxpayer whose year has its definitions but no books yet. None of December's book
// totals is held in memory; the fuel tax dialog of the credit page loads 0, and its Aceptar (the
// first percentage, 4.000 litres) stores nothing of December in January's record or in its
// book-totals file.
class FuelDialogAfterClose : public ::testing::TestWithParam<bool> {};

const QString kOtroRut = QStringLiteral("10000001");

void books(const QString& sql)
{
    vt::db::Database libros;
    vt::db::Error err;
    ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
    ASSERT_TRUE(libros.execute(sql, err)) << err.text.toStdString();
}

// Another taxpayer of the program's product and user, with the 2015 definitions of the sample
// taxpayer (its December closed) and no books file.
void anotherTaxpayerWithDefinitions(vt::test::ShellInstall& install)
{
    const QVariant usuario = install.scalar(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO"));
    const QVariant anio = install.scalar(QStringLiteral("SELECT PPNC_ANIO FROM ADM_PROD_POR_NCONTRIB"));
    install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, "
                                "NC_RUT, NC_NOMCORTO, NC_PATERNO, ID_REGION_POSTAL, ID_COMUNA_POSTAL) "
                                "VALUES (1, 1, 1, 1, 1, ?, 'TRANSPORTES NORTE', 'P', 0, 0)"),
                 {kOtroRut + QStringLiteral("6")});
    const auto id = install.lastId();
    install.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, ?)"),
                 {id, install.programProductId(), anio});
    install.exec(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) "
                                "VALUES (?, ?, ?)"),
                 {usuario, id, usuario});
    // Its answer on the 14 bis regime, which the opening asks for otherwise.
    ASSERT_TRUE(Constante_CP().Actualizar(static_cast<int32_t>(id), 0, QStringLiteral("14BIS"), QStringLiteral("0"),
                                          QStringLiteral("INTEGER")));
    const QString carpeta = install.path(QStringLiteral("RUTS/") + kOtroRut + QLatin1Char('/'));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Its month registry, as the console lays it out with the folder.
    ASSERT_TRUE(QFile::copy(install.taxpayerFile(QStringLiteral("MSATB03.DBF")), carpeta + "MSATB03.DBF"));
    ASSERT_TRUE(QFile::copy(install.taxpayerFile(QStringLiteral("DefL2015.mdb")), carpeta + "DefL2015.mdb"));
    ASSERT_FALSE(QFile::exists(carpeta + "Nol2015.mdb"));
}

TEST_P(FuelDialogAfterClose, TheNextMonthLoadsAndStoresOnlyItsOwnBookTotals)
{
    const bool otroContribuyente = GetParam();
    vt::test::ShellInstall install;
    vt::app::registerModules();
    install.messages().onModal([&](QDialog& d) {
        if (!vt::test::ShellInstall::layOutYear(d))
            install.play(d);
    });
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2014); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    ASSERT_EQ(gMesTrabajo, 12);
    ASSERT_EQ(gAnoTrabajo, 2014);
    books(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, "
                         "bINMUEBLE, nEstadoFact, ndTotNeto, ndTotExento, ndIVA, ndIVARetenido) "
                         "VALUES (1, 12, 0, 0, 0, 0, 0, 2, 5000000, 0, 950000, 0)"));
    books(QStringLiteral(
        "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, bDocE, bDocSuper, "
        "bINMUEBLE, dtFechaDoc, ndTotNeto, ndTotExento, ndIVA, ndIVAIrrecuperable, ndNetoOtros, ndIvaOtros, "
        "ndIvaRetTot, ndIvaRetPar, ndImpto_c127, ndImpto_c544, ndBase744, ndvariable745) "
        "VALUES (1, 12, 30, 0, 0, 0, 0, 0, '2014-12-12 00:00:00', 600000, 0, 114000, 0, 600000, 114000, 0, 0, 0, "
        "249000, 237000, 12000)"));
    ActualizaF29DesdeLibros(true);
    gCodigoF29 = 115; // a PPM rate of 1 %, which a month with sales needs to close
    {
        ppm tasa;
        tasa.findChild<QLineEdit*>(QStringLiteral("TasaSugerida"))->setText(QStringLiteral("1"));
        ASSERT_TRUE(tasa.aceptar()) << install.messages().boxTexts().join('|').toStdString();
    }
    // What December's books leave in memory.
    ASSERT_EQ(vt::feed::bookTotal("Compras", "ndc744"), 237000);
    ASSERT_EQ(vt::feed::bookTotal("Compras", "ndFac_Cant"), 1);
    ASSERT_EQ(vt::feed::bookTotal("Ventas", "ndMonFacCP"), 5000000);
    install.messages().clear();
    main.command(QStringLiteral("menCierre"))->trigger();
    ASSERT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
        << install.messages().boxTexts().join('|').toStdString();

    if (otroContribuyente) {
        ASSERT_NO_FATAL_FAILURE(anotherTaxpayerWithDefinitions(install));
        install.onTaxpayers = [&install](frmContrib& w) {
            if (install.taxpayerWindows > 2) { // refused: the command ends
                w.bSeleccion = 2;
                w.reject();
                return;
            }
            auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->text().contains(QLatin1String("TRANSPORTES NORTE")))
                    lista->setCurrentRow(i);
            vt::test::ShellInstall::choose(w, 1, 2015);
        };
    } else {
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 1, 2015); };
    }
    install.messages().clear();
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 1);
    ASSERT_EQ(gAnoTrabajo, 2015);
    ASSERT_EQ(gCarpetaRut, otroContribuyente ? kOtroRut : vt::test::kSampleRut);
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    for (const auto& [seccion, clave] : {std::pair{"Compras", "ndc744"},
                                         {"Compras", "ndvariable745"},
                                         {"Compras", "ndFac_Cant"},
                                         {"Ventas", "ndMonFacCP"}})
        EXPECT_EQ(vt::feed::bookTotal(seccion, clave), 0) << seccion << "/" << clave;

    // The credit page's code-544 cell opens the fuel tax dialog.
    auto* secciones = main.findChild<QComboBox*>(QStringLiteral("cmbForm29"));
    secciones->setCurrentIndex(1);
    main.cmbForm29_Click();
    QWidget* pagina = main.CurFrm();
    ASSERT_TRUE(pagina && pagina->objectName().startsWith(QLatin1String("frmF29_2")))
        << (pagina ? pagina->objectName().toStdString() : "none");
    bool abierto = false, cerrado = false;
    install.messages().onModal([&](QDialog& d) {
        auto* w = qobject_cast<Dbx52*>(&d);
        if (!w)
            return install.play(d);
        abierto = true;
        EXPECT_EQ(w->tnoMonto(18)->value(), 0);
        EXPECT_EQ(w->tnoMonto(19)->value(), 0);
        w->CmbPor->setCurrentIndex(0);
        emit w->CmbPor->activated(0);
        w->cmdAceptar_Click();
        cerrado = w->result() == QDialog::Accepted;
        if (!cerrado)
            w->reject();
    });
    emit pagina->findChild<TextNumero*>(QStringLiteral("tnoMonto(27)"))->Navegar();
    ASSERT_TRUE(abierto) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cerrado) << install.messages().boxTexts().join('|').toStdString();
    for (const char* c : {"544", "744", "745"})
        EXPECT_EQ(code(c), 0) << c;
    const QString totales = ArchivoTotalesLibros(CarpetaTotalesLibros(), 1, 2015);
    for (const char* clave : {"ndc744", "ndvariable745", "ndFac_Cant"})
        EXPECT_EQ(vt::ini::readString(totales, QStringLiteral("Compras"), QLatin1String(clave), QStringLiteral("0"))
                      .toDouble(),
                  0)
            << clave;
    main.Unload();
}

INSTANTIATE_TEST_SUITE_P(Roads, FuelDialogAfterClose, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("AnotherTaxpayer") : "SameTaxpayer"; });

} // namespace

// The office's going back: November 2014 closed with a credit remainder, December opened and its
// declaration marked printed and generated; then an invoice left out typed into November, November
// closed again, and December opened: told once that what was printed or generated has other
// figures; its state stays as it was. December opened again with nothing changed tells nothing; a
// purchase typed into it then is told once more, at the change.
TEST(GoingBack, AGeneratedDeclarationWhoseFiguresChangedAtTheOpeningIsToldOnce)
{
    const QString kAviso = QStringLiteral("Las cifras de la declaración [12/2014] cambiaron al abrir el período. Su "
                                          "estado es Impreso y/o Generado Upload: lo impreso o el archivo generado "
                                          "tienen las cifras anteriores.");
    vt::test::ShellInstall install;
    vt::app::registerModules();
    vt::test::PurchaseTyping primera({{"501", "111111111", "Proveedor Uno", 400000}});
    vt::test::PurchaseTyping olvidada({{"502", "111111111", "Proveedor Uno", 100000}});
    vt::test::PurchaseTyping* tipeando = &primera;
    install.messages().onModal([&](QDialog& d) {
        if (vt::test::ShellInstall::layOutYear(d))
            return;
        if (!tipeando || !tipeando->play(d))
            install.play(d);
    });
    const auto abre = [&](MdiMain& main, int mes) {
        install.onTaxpayers = [mes](frmContrib& w) { vt::test::ShellInstall::choose(w, mes, 2014); };
        install.messages().clear();
        main.command(QStringLiteral("menAbrir"))->trigger();
        ASSERT_EQ(gMesTrabajo, mes);
    };
    const auto cierra = [&](MdiMain& main) {
        install.messages().clear();
        main.command(QStringLiteral("menCierre"))->trigger();
        ASSERT_EQ(install.messages().boxTexts().last(),
                  QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
            << install.messages().boxTexts().join('|').toStdString();
    };
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 11, 2014); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(primera.typed(), 1u);
    tipeando = nullptr;
    main.command(QStringLiteral("menRecParcial"))->trigger();
    ASSERT_EQ(code("77"), 76000);
    cierra(main);

    abre(main, 12);
    EXPECT_FALSE(install.messages().boxTexts().contains(kAviso));
    const double remanente = code("504");
    ASSERT_GT(remanente, 0);
    main.command(QStringLiteral("menestado(2)"))->trigger();
    ASSERT_TRUE(main.command(QStringLiteral("menestado(2)"))->isChecked());

    abre(main, 11);
    tipeando = &olvidada;
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(olvidada.typed(), 1u);
    tipeando = nullptr;
    main.command(QStringLiteral("menRecParcial"))->trigger();
    ASSERT_EQ(code("77"), 95000);
    cierra(main);

    abre(main, 12);
    EXPECT_GT(code("504"), remanente);
    EXPECT_EQ(install.messages().boxTexts().count(kAviso), 1) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_TRUE(main.command(QStringLiteral("menestado(2)"))->isChecked());
    abre(main, 12);
    EXPECT_FALSE(install.messages().boxTexts().contains(kAviso))
        << install.messages().boxTexts().join('|').toStdString();

    // Changed once open: a purchase typed into December, the book left (its recalculation) tells it
    // once; "Recálculo" and the close tell nothing more, and the state stays.
    const QString kCambio = QStringLiteral("Las cifras de la declaración [12/2014] cambiaron. Su estado es Impreso y/o "
                                           "Generado Upload: lo impreso o el archivo generado tienen las cifras "
                                           "anteriores.");
    const double antes = code("77");
    vt::test::PurchaseTyping diciembre({{"601", "111111111", "Proveedor Uno", 50000}});
    tipeando = &diciembre;
    install.messages().clear();
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(diciembre.typed(), 1u);
    tipeando = nullptr;
    EXPECT_NE(code("77"), antes);
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(install.messages().boxTexts().count(kCambio), 1) << install.messages().boxTexts().join('|').toStdString();
    cierra(main);
    EXPECT_FALSE(install.messages().boxTexts().contains(kCambio))
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_TRUE(main.command(QStringLiteral("menestado(2)"))->isChecked());
    main.Unload();
}

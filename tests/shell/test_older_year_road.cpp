// The whole road of an older year, for one year of each older Form 29 layout the taxpayer window
// reaches: a bookshop of Valparaíso added in the administration console, its year laid out by the
// set-up assistant, June's purchases, invoices, receipts, exempt sale, fee receipt and employee
// typed in the book windows (each book closed), the
// PPM rate and the code-721 credit given, June recalculated and closed into July, July's sales
// file injected as the import assistant hands it over when July opens. No error is shown on the
// way, and the figures are those worked by hand.

#include "admin_console/ui/AdminConsole.h"
#include "apps/modules/Modules.h"
#include "exchange/ui/frmImportacion.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/MonthRecord.h"
#include "form29/dialogs/AmountDialogs.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/ui/PpmWindows.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/frmEmpresas.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/shell/ConsoleStart.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The canonical files as the injection tests make them.
struct Canonical : vt::test::InjectionFixture {
    using InjectionFixture::addRecord;
    using InjectionFixture::createSalesCanonical;
    using InjectionFixture::handOver;
    void TestBody() override {}
};

const QString kRut = QStringLiteral("76.482.315-K");
const QString kCarpeta = QStringLiteral("76482315");

void fillTaxpayer(vt::console::TaxpayerDialog& t, const vt::msg::ScriptedMessages& m)
{
    vt::test::typeText(t, "txtRut", kRut);
    vt::test::typeText(t, "txtNomCorto", QStringLiteral("LIBRERIA DEL PUERTO"));
    vt::test::typeText(t, "txtPaterno", QStringLiteral("LIBRERIA Y PAPELERIA DEL PUERTO LTDA"));
    vt::test::typeText(t, "txtCalle", QStringLiteral("CONDELL"));
    vt::test::typeText(t, "txtNumero", QStringLiteral("1240"));
    vt::test::typeText(t, "txtCiudad", QStringLiteral("VALPARAISO"));
    vt::test::pickContaining(t, "cmbRegion", QStringLiteral("Valpara"));
    vt::test::pickContaining(t, "cmbComuna", QStringLiteral("VALPARA"));
    vt::test::pickContaining(t, "cmbActividad", QStringLiteral("LIBROS"));
    vt::test::typeText(t, "txtRutRep", QStringLiteral("12345678-5"));
    vt::test::typeText(t, "txtPaternoRep", QStringLiteral("ROJAS"));
    vt::test::typeText(t, "txtRutCont", QStringLiteral("15.432.876-9"));
    vt::test::typeText(t, "txtNomCont", QStringLiteral("ANA"));
    vt::test::typeText(t, "txtPatCont", QStringLiteral("MUÑOZ"));
    auto* productos = t.findChild<QListWidget*>(QStringLiteral("lstProductos"));
    for (int i = 0; i < productos->count(); ++i)
        if (productos->item(i)->text() == QLatin1String("Vantorel 2021"))
            productos->item(i)->setCheckState(Qt::Checked);
    t.cmdAceptar_Click();
    EXPECT_EQ(t.result(), QDialog::Accepted) << m.boxTexts().join('|').toStdString();
}

double code(const char* c)
{
    gRsF29.requery();
    gRsF29.moveFirst();
    return gRsF29.value(QStringLiteral("ndc") + QLatin1String(c)).toDouble();
}

// The figures of the open month's record and sales work table that hold Null.
QStringList nullFigures()
{
    QStringList nulos;
    gRsF29.requery();
    gRsF29.moveFirst();
    for (int i = 1; i <= vt::f29::kF29FieldCount; ++i)
        if (!vt::f29::isF29TextField(i) && gRsF29.value(gNombresCamposF29[i]).isNull())
            nulos << gNombresCamposF29[i];
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openRecordset(
        QStringLiteral("SELECT * FROM VTADATA_") + vt::f29::workingMonthTwoDigits(), err);
    for (; err.ok() && !rs.eof(); rs.moveNext())
        for (const QString& c : vt::f29::salesConceptColumns())
            if (rs.value(c).isNull())
                nulos << rs.value(QStringLiteral("CONCEPTO")).toString() + QLatin1Char('.') + c;
    return nulos;
}

// The amounts (nd...) and marks (b...) of the month's documents in the books that hold Null.
QStringList nullBookFigures(int mes)
{
    QStringList nulos;
    vt::db::Database& libros = vt::books::aliasDatabase(QStringLiteral("Nol"));
    for (const char* tabla : {"FacturaCompras", "VentasFacturaNac", "VentasBoletas", "Retenciones", "Remuneraciones"}) {
        vt::db::Error err;
        for (const vt::db::ColumnInfo& c : libros.columns(QLatin1String(tabla), err)) {
            const bool cifra = c.name.startsWith(QLatin1String("nd"), Qt::CaseInsensitive)
                               || (c.name.startsWith(QLatin1Char('b')) && c.name.size() > 1 && c.name[1].isUpper());
            if (!cifra || c.type == vt::db::JetType::Text || c.type == vt::db::JetType::Memo)
                continue;
            const QString sql = QStringLiteral("SELECT Count(*) FROM %1 WHERE nMesWrk = ? AND %2 IS NULL")
                                    .arg(QLatin1String(tabla), c.name);
            if (libros.scalar(sql, {mes}, err).toInt() > 0 || !err.ok())
                nulos << QLatin1String(tabla) + QLatin1Char('.') + c.name + err.text;
        }
        if (!err.ok())
            nulos << QLatin1String(tabla) + QLatin1Char(' ') + err.text;
    }
    return nulos;
}

// July's sales file as the import assistant leaves it ready: three national invoices of 250.000.
void handOverJulySales(vt::test::ShellInstall& install, int anio)
{
    const QString carpeta = install.path(QStringLiteral("RUTS/")) + kCarpeta;
    const QString canonica = carpeta + QStringLiteral("/Ventas07.mdb");
    const QString tabla = QStringLiteral("VENTAS_TXT");
    Canonical::createSalesCanonical(canonica, tabla);
    for (const char* numero : {"801", "802", "803"})
        Canonical::addRecord(canonica, tabla,
                             {{QStringLiteral("nAno"), anio},
                              {QStringLiteral("nMesWrk"), 7},
                              {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                              {QStringLiteral("cRut"), QStringLiteral("11.111.111-1")},
                              {QStringLiteral("cNombre"), QStringLiteral("Colegio Uno")},
                              {QStringLiteral("nActiv"), QStringLiteral("cp")},
                              {QStringLiteral("nTipoDoc"), QStringLiteral("fa")},
                              {QStringLiteral("lNumDoc"), QString::fromLatin1(numero)},
                              {QStringLiteral("nDia"), 12},
                              {QStringLiteral("dTotNeto"), 250000.0},
                              {QStringLiteral("dIva"), 47500.0}},
                             {});
    Canonical::handOver(install.root(), kCarpeta, canonica, QStringLiteral("VENTAS.TXT"), 9, anio);
}

// A year of the road and the single tax of June's employee, worked by hand from June's UTM and the
// year's brackets: a salary of 1.000.000 and no contribution typed is a base of 1.000.000, in the
// bracket of 13,5 to 30 UTM.
struct RoadYear {
    int anio;
    double impuestoUnico;
    double codigo722; // July's 722: June's remainder of 3.700 restated by June's IPC over May's
};

std::ostream& operator<<(std::ostream& os, const RoadYear& y) { return os << y.anio; }

class OlderYearRoad : public ::testing::TestWithParam<RoadYear> {};

TEST_P(OlderYearRoad, AConsoleTaxpayerWorksJuneClosesIntoJulyAndTakesJulysInjectedSales)
{
    const int anio = GetParam().anio;
    vt::test::ShellInstall install;
    vt::app::registerModules();
    QStringList consola;
    vt::test::startConsoleToAdd(install, consola);
    // June: two purchase documents and three national sales documents, one of each a credit note;
    // an exempt invoice, ten receipts of one cash desk, a fee receipt and one employee.
    vt::test::PurchaseTyping compras(
        {{"501", "111111111", "Editorial Uno", 100000}, {"77", "111111111", "Editorial Uno", 20000, nullptr, 2}});
    vt::test::SaleTyping ventas({{"222222222", "Colegio Dos", 300000},
                                 {"333333333", "Colegio Tres", 200000},
                                 {"222222222", "Colegio Dos", 50000, 2},
                                 {"444444444", "Fundacion Cuatro", 0, 3, false, 0, nullptr, 80000}},
                                {{"1", 1, 10, 119000}});
    vt::test::PayrollTyping nomina({{"123456785", "Juan Pérez", 10, 500000}}, {{"99999999-9", "Ana Núñez", 1000000}});
    int asistentes = 0, inyecciones = 0, mes = 6;
    install.messages().onModal([&](QDialog& d) {
        if (auto* t = qobject_cast<vt::console::TaxpayerDialog*>(&d)) {
            fillTaxpayer(*t, install.messages());
        } else if (auto* e = qobject_cast<frmEmpresas*>(&d)) {
            // The sample taxpayer's data are taken as they are; the new taxpayer answers "NO" to
            // the 14 bis notice.
            if (!consola.isEmpty())
                e->findChild<QRadioButton*>(QStringLiteral("SINO(1)"))->click();
            else
                e->cmdAceptar_Click();
            e->cmdCancelar_Click();
        } else if (auto* w = qobject_cast<frmWizard*>(&d)) {
            ++asistentes;
            w->cmdNav_Click(4); // to the summary
            w->cmdNav_Click(4); // and the year is laid out
        } else if (auto* f = qobject_cast<frmImportacion*>(&d)) {
            ++inyecciones;
            f->cmdAceptar_Click();
        } else if (auto* u = qobject_cast<IntVav*>(&d)) {
            u->cmdInitProcess_Click();
            u->cmdCerrar_Click();
        } else if (mes != 6 || (!compras.play(d) && !ventas.play(d) && !nomina.play(d))) {
            install.play(d);
        }
    });

    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    install.messages().clear();
    main.command(QStringLiteral("menDatosContrib"))->trigger();
    ASSERT_EQ(consola.size(), 1);

    install.onTaxpayers = [&](frmContrib& w) {
        auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().contains(kRut))
                lista->setCurrentRow(i);
        vt::test::ShellInstall::choose(w, mes, anio);
    };
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gCarpetaRut, kCarpeta);
    ASSERT_EQ(gAnoTrabajo, anio);
    ASSERT_EQ(gMesTrabajo, 6);
    EXPECT_EQ(asistentes, 1);

    main.command(QStringLiteral("menCom"))->trigger();
    EXPECT_EQ(compras.typed(), 2u);
    main.command(QStringLiteral("menVta"))->trigger();
    EXPECT_EQ(ventas.typed(), 4u);
    EXPECT_EQ(ventas.receiptsTyped(), 1u);
    main.command(QStringLiteral("menRet"))->trigger();
    EXPECT_EQ(nomina.feesTyped(), 1u);
    main.command(QStringLiteral("menRem"))->trigger();
    EXPECT_EQ(nomina.employeesTyped(), 1u);
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    // A PPM rate of 1 % and a code-721 credit of 10.000, larger than the PPM it covers.
    gCodigoF29 = 115;
    {
        ppm tasa;
        tasa.findChild<QLineEdit*>(QStringLiteral("TasaSugerida"))->setText(QStringLiteral("1"));
        ASSERT_TRUE(tasa.aceptar()) << install.messages().boxTexts().join('|').toStdString();
    }
    {
        vt::dialogs::Dbx60 credito;
        credito.show();
        vt::test::typeInto(vt::test::number(credito, "tnoArt6"), QStringLiteral("10000"));
        vt::test::click(credito, "Aceptar");
        EXPECT_FALSE(credito.isVisible());
    }
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());

    // June by hand: invoices 300.000 + 200.000 less a credit note of 50.000; receipts of 119.000
    // with their VAT (net 100.000, VAT 19.000); an exempt invoice of 80.000; purchases 100.000 less
    // a credit note of 20.000; a fee receipt of 500.000 withholding 10 %; the employee's single tax.
    const double unico = GetParam().impuestoUnico;
    EXPECT_EQ(code("503"), 2);
    EXPECT_EQ(code("502"), 95000);
    EXPECT_EQ(code("509"), 1);
    EXPECT_EQ(code("510"), 9500);
    EXPECT_EQ(code("110"), 10);
    EXPECT_EQ(code("111"), 19000);
    EXPECT_EQ(code("586"), 1);
    EXPECT_EQ(code("142"), 80000);
    EXPECT_EQ(code("538"), 104500); // 95.000 + 19.000 - 9.500
    EXPECT_EQ(code("519"), 1);
    EXPECT_EQ(code("520"), 19000);
    EXPECT_EQ(code("527"), 1);
    EXPECT_EQ(code("528"), 3800);
    EXPECT_EQ(code("537"), 15200); // 19.000 - 3.800
    EXPECT_EQ(code("89"), 89300);  // 104.500 - 15.200
    EXPECT_EQ(code("48"), unico);
    EXPECT_EQ(code("151"), 50000);
    EXPECT_EQ(code("563"), 630000); // 450.000 + 100.000 + 80.000
    EXPECT_EQ(code("62"), 6300);
    EXPECT_EQ(code("723"), 6300);
    EXPECT_EQ(code("724"), 3700); // 10.000 - 6.300
    EXPECT_EQ(code("91"), 89300 + unico + 50000);
    EXPECT_EQ(nullFigures(), QStringList());
    EXPECT_EQ(nullBookFigures(6), QStringList());

    main.command(QStringLiteral("menCierre"))->trigger();
    EXPECT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."));
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());

    // July: the close's row of the month is whole before the opening lays anything.
    {
        vt::db::Error err;
        const QVariant sinNulos = vt::f29::f29Database().scalar(
            QStringLiteral("SELECT ndc724_ANT FROM F29_07 WHERE ndc538 IS NOT NULL AND ndc709 IS NOT NULL"), err);
        EXPECT_EQ(sinNulos.toDouble(), 3700) << err.text.toStdString();
    }
    handOverJulySales(install, anio);
    mes = 7;
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 7);
    EXPECT_EQ(inyecciones, 1);
    {
        // The injected invoices are stored as no real estate, not with an empty mark.
        vt::db::Error err;
        EXPECT_EQ(vt::books::aliasDatabase(QStringLiteral("Nol"))
                      .scalar(QStringLiteral("SELECT Count(*) FROM VentasFacturaNac WHERE nMesWrk = 7 AND "
                                             "bINMUEBLE = 0 AND ndIVARetPar = 0"),
                              err)
                      .toInt(),
                  3)
            << err.text.toStdString();
    }
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(code("724_ANT"), 3700);
    // Carried by June's IPC over May's: the same index in 2010, a fall in 2012 (never lowered), and
    // 104,21 / 104,10 = 1,001 in 2014.
    EXPECT_EQ(code("722"), GetParam().codigo722);
    EXPECT_EQ(code("503"), 3);
    EXPECT_EQ(code("502"), 142500);
    EXPECT_EQ(code("538"), 142500);
    EXPECT_EQ(code("563"), 750000);
    EXPECT_EQ(code("62"), 7500);
    EXPECT_EQ(nullFigures(), QStringList());
    EXPECT_EQ(nullBookFigures(7), QStringList());

    // The upload file carries the injected sales.
    main.command(QStringLiteral("Generar"))->trigger();
    QFile subida(vt::fs::findFile(vt::output::submissionCopyPath()));
    ASSERT_TRUE(subida.open(QIODevice::ReadOnly)) << install.messages().boxTexts().join('|').toStdString();
    const QByteArray contenido = subida.readAll();
    for (const char* campo : {"0503+000000000000003", "0502+000000000142500"})
        EXPECT_TRUE(contenido.contains(campo)) << campo << "\n" << contenido.toStdString();
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    main.Unload();
}

// 2010 and 2012 stand for the layouts before 2013; 2014 for the one before the 2015 form. The
// single tax: 1.000.000 x 5 % - 0,675 UTM until 2012, 1.000.000 x 4 % - 0,54 UTM from 2013, by June's
// UTM: 50.000 - 0,675 x 37.083 = 24.968,98; 50.000 - 0,675 x 39.689 = 23.209,93;
// 40.000 - 0,54 x 42.052 = 17.291,92.
INSTANTIATE_TEST_SUITE_P(Years, OlderYearRoad,
                         ::testing::Values(RoadYear{2010, 24969, 3700}, RoadYear{2012, 23210, 3700},
                                           RoadYear{2014, 17292, 3704}),
                         [](const auto& info) { return std::to_string(info.param.anio); });

} // namespace

// The consolidation window over a taxpayer with two establishments: every tab sums both, reloads
// when shown again, and leaves the books session as it found it.

#include "books/purchases/ui/LibCom.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/ui/RegisterPrinting.h"
#include "session/DialogProperties.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/SalesState.h"
#include "session/WithholdingsState.h"
#include "shell/Consolidation.h"
#include "shell/ui/frmConsolidacion.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/support/Snapshot.h"

#include "common/ui/InputControls.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace vt::test {
namespace {

using vt::shell::ConsolidationTab;

// Builds books with one purchase of net 1000 in establishment 1 and one of 500 in establishment 2,
// then opens the consolidation window and reads its controls by object name. Selecting a tab loads
// it, so the tests move the tab index, let events run and then compare figures. Other tests
// replace the windows it opens with routines that record the session at that moment. The last two
// tests call the rules that depend on the period directly, with no books behind them.
class Consolidation : public PurchasesBookFixture {
protected:
    // The base fixture goes first because it provides the install and the books used here. The
    // parameter database must exist at the session path, and both establishments are entered
    // before the purchases that refer to them.
    void SetUp() override
    {
        PurchasesBookFixture::SetUp();
        gSesionLibros.sRutaParam = install.path(QStringLiteral("PAR/BVParamNOL_2012.mdb"));
        ASSERT_TRUE(books::createBooksParamDatabase(gSesionLibros.sRutaParam));
        establishment(1, QStringLiteral("CASMAT"), 0);
        establishment(2, QStringLiteral("SUC2"), 0);
        compra(1, 1000);
        compra(2, 500);
    }
    // An invoice of the line of business of an establishment, with its VAT.
    void compra(int sucursal, double neto)
    {
        std::map<QString, double> montos;
        // Columns without an amount are written as explicit zeros, so just the line of business
        // carries figures. The two lines below then overwrite net and VAT: a net of 1000 gives a
        // VAT of 190, both in its own column and in the total.
        for (const QString& c : QStringLiteral("ndTotExento ndIVAIrrecuperable ndNetoActFijo ndNetoGastos ndNetoOtros "
                                               "ndIvaActFijo ndIvaGastos ndIvaOtros ndIvaIrreRealizable "
                                               "ndIvaIrreActFijo ndIvaIrreGastos ndIvaIrreOtros ndIvaRetTot "
                                               "ndIvaRetPar ndImpto_c544 ndImpto_c127 bDocE bDocSuper bINMUEBLE")
                                    .split(' '))
            montos[c] = 0;
        montos["ndNetoRealizable"] = montos["ndTotNeto"] = neto;
        montos["ndIvaRealizable"] = montos["ndIVA"] = neto * 0.19;
        addDoc({30, 0, montos, false, sucursal});
    }
    // QTabWidget reports a change only when the index really changes. To load a tab again, a test
    // must therefore go to another one in between.
    static void show(frmConsolidacion& w, ConsolidationTab tab)
    {
        w.findChild<QTabWidget*>("tabConsolid")->setCurrentIndex(static_cast<int>(tab));
        QApplication::processEvents();
    }
    // A missing control fails the test with its name and yields -1, so the test goes on without
    // following a null pointer.
    static double number(frmConsolidacion& w, const char* nombre)
    {
        auto* n = w.findChild<TextNumero*>(QLatin1String(nombre));
        EXPECT_NE(n, nullptr) << nombre;
        return n ? n->value() : -1;
    }
};

TEST_F(Consolidation, TabsSumBothEstablishmentsAndReload)
{
    gSesionLibros.nTipoIngreso = 1; // the purchases book's mode, left by the book window
    frmConsolidacion w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.findChild<QTabWidget*>("tabConsolid")->currentIndex(), 0);
    EXPECT_EQ(w.findChild<QLabel*>("lblRemF29(0)")->text(), "0 ");
    EXPECT_TRUE(w.findChild<QTabWidget*>("tabConsolid")->isTabEnabled(10));
    show(w, ConsolidationTab::ComCentral);
    vt::test::snapshot(w, QStringLiteral("consolidacion-compras-central"));
    // 1000 and 500 make 1500, and the VAT at 19 % is 190 plus 95, which is 285.
    EXPECT_EQ(number(w, "TnoMonNac(0)"), 1500);
    EXPECT_EQ(number(w, "TnoTotalIVA"), 285);
    show(w, ConsolidationTab::ComF29Anverso);
    vt::test::snapshot(w, QStringLiteral("consolidacion-compras-anverso"));
    // One invoice from each establishment makes a count of 2, next to the same VAT of 285.
    EXPECT_EQ(number(w, "tnoMonto(4)"), 2);
    EXPECT_EQ(number(w, "tnoMonto(14)"), 285);
    // A document entered meanwhile shows when the tab is shown again.
    compra(2, 100);
    show(w, ConsolidationTab::ComCentral);
    EXPECT_EQ(number(w, "TnoMonNac(0)"), 1600);
    show(w, ConsolidationTab::Form50);
    vt::test::snapshot(w, QStringLiteral("consolidacion-f50"));
    EXPECT_TRUE(w.findChild<QWidget*>("fraTipo1")->isVisibleTo(&w));
    // No figures are compared for these tabs. They are loaded and captured, and the check below
    // makes sure that none of them raised a message box.
    for (int t : {0, 1, 2, 3, 5, 7, 8, 9}) {
        w.findChild<QTabWidget*>("tabConsolid")->setCurrentIndex(t);
        QApplication::processEvents();
        vt::test::snapshot(w, QStringLiteral("consolidacion-%1").arg(t));
    }
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    w.findChild<QPushButton*>("cmdCerrar")->click();
    // Loading for all establishments must not leak into the session: the mode set at the start and
    // establishment 1 are back after closing.
    EXPECT_EQ(gSesionLibros.nTipoIngreso, 1);
    EXPECT_EQ(gSesionLibros.nlNumItemSuc, 1);
}

TEST_F(Consolidation, Form50DraftOfAllEstablishmentsPrintsThroughThePrintDialog)
{
    vt::print::ScopedScriptedPrinters printers;
    printers->add(QStringLiteral("HP"));
    {
        // The button state depends on what is registered, so this window is tried before the
        // registration and a new one is built after it.
        frmConsolidacion w;
        EXPECT_FALSE(w.findChild<QPushButton*>("cmdImprimirF50")->isEnabled()); // nothing to print through yet
    }
    vt::printing::registerPrinting();
    vt::output::registerForm29Printing();
    // Both flags start at the opposite of the values expected at the end, so the checks show that
    // printing resets them.
    gHabilitaHTML = true;
    gImprimeF50Retenciones = 1;
    QStringList dialogos;
    // The print dialog is modal and would hold up the click, so the callback has to be in place
    // first. It notes the dialog's name and presses its print button.
    install.messages().onModal([&](QDialog& d) {
        dialogos << d.objectName();
        d.findChild<QPushButton*>("cmdImprimir")->click();
    });
    frmConsolidacion w;
    show(w, ConsolidationTab::Form50);
    // The lines as the load left them are printed; the print does not compute them again.
    gLineasF50[1].ndBase = 1234567;
    auto* imprimir = w.findChild<QPushButton*>("cmdImprimirF50");
    ASSERT_TRUE(imprimir->isEnabled());
    imprimir->click();
    EXPECT_EQ(dialogos, QStringList{"prtImpre"});
    EXPECT_EQ(gTipoImpresion, 5);
    EXPECT_EQ(gImprimeF50Retenciones, 0);
    EXPECT_FALSE(gHabilitaHTML);
    ASSERT_EQ(printers->jobs.size(), 1u);
    const QStringList textos = printers->fake.texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("FORMULARIO 50 BORRADOR (L1 a L42)"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("1.234.567"))) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.join('|').contains(QStringLiteral("Establecimiento:")));
    // The registered routines are shared by the whole process, and later tests expect to start
    // without them.
    vt::session::routines() = {};
}

TEST_F(Consolidation, TotalizedNationalSalesSwitchTheForm50TabOff)
{
    // The setting is changed in establishment 1 only, and that is enough to change the sales mode
    // of the whole window.
    exec(defl(), "UPDATE SucDetalles SET nIngVenNac = 1 WHERE nlNumItemSuc = 1");
    // This marker text would be overwritten if the Form 50 lines were computed. Finding it
    // unchanged shows that the calculation was skipped and not just the tab disabled.
    gLineasF50[1].cDescripc = QStringLiteral("sin calcular");
    frmConsolidacion w;
    EXPECT_EQ(w.tipoIngresoVentas(), 1);
    EXPECT_FALSE(w.findChild<QTabWidget*>("tabConsolid")->isTabEnabled(10));
    EXPECT_EQ(gLineasF50[1].cDescripc, "sin calcular");
    EXPECT_EQ(gSesionLibros.nTipoIngreso, 0);
    // The other tabs still work.
    show(w, ConsolidationTab::ComCentral);
    EXPECT_EQ(number(w, "TnoMonNac(0)"), 1500);
}

TEST_F(Consolidation, FailingFirstTabIsReportedTwice)
{
    // The first tab is loaded while the window is being built and needs this table, so the
    // constructor alone brings up the errors.
    exec(nol(), "DROP TABLE Remuneraciones");
    install.messages().clear();
    frmConsolidacion w;
    const QStringList textos = install.messages().boxTexts();
    // The size is asserted first because the next line reads the last box but one. Other boxes may
    // come before the pair that matters: the error itself, then the general notice.
    ASSERT_GE(textos.size(), 2) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.at(textos.size() - 2).startsWith("Error ")) << textos.join('|').toStdString();
    EXPECT_EQ(textos.last(), "No fue posible cargar los datos de Consolidación.");
}

TEST_F(Consolidation, SummaryWindowsAndSalesDetailOpenForAllEstablishments)
{
    std::vector<int32_t> sucursales;
    auto& ventanas = vt::session::routines().windows;
    // The routine notes the establishment in force while the summary window is open. It must be 0,
    // meaning all of them, and 1 again once the window has returned.
    ventanas[QStringLiteral("LibRemTotCentra")] = [&] { sucursales.push_back(gSesionLibros.nlNumItemSuc); };
    QVariantMap detalle;
    ventanas[QStringLiteral("LibVtaDetF29")] = [&] {
        detalle = vt::session::dialogProperties(QStringLiteral("LibVtaDetF29"));
    };
    frmConsolidacion w;
    show(w, ConsolidationTab::RemCentral);
    EXPECT_FALSE(w.findChild<QPushButton*>("cmdDetalleREMC")->isEnabled()); // no other discounts
    w.findChild<QPushButton*>("CmdTotalesREMC")->click();
    EXPECT_EQ(sucursales, std::vector<int32_t>{0});
    EXPECT_EQ(gSesionLibros.nlNumItemSuc, 1);

    show(w, ConsolidationTab::VtaF29Anverso);
    emit w.findChild<TextNumero*>("tnoMonto(37)")->Navegar();
    EXPECT_EQ(detalle.value("nMode").toInt(), 0);
    EXPECT_EQ(detalle.value("Caption").toString(), "Línea 1, cód.585: Exportaciones");
    EXPECT_EQ(gLineaF29Ventas, 1);
    emit w.findChild<TextNumero*>("tnoMonto(83)")->Navegar();
    EXPECT_EQ(detalle.value("Caption").toString(),
              "Línea 7, cód.764: Facturas emitidas por ventas y servicios del giro");
}

TEST_F(Consolidation, OpenedFromThePurchasesBook)
{
    vt::books::registerPurchasesWindows();
    vt::shell::registerConsolidationWindows();
    // The start value cannot be a real total, so the test fails if the consolidation window never
    // opens.
    double nacionales = -1;
    // The window is modal, so it has to be read and closed from inside this callback; otherwise
    // the click below would not return. Other dialogs are left alone.
    install.messages().onModal([&](QDialog& d) {
        if (auto* c = qobject_cast<frmConsolidacion*>(&d)) {
            show(*c, ConsolidationTab::ComCentral);
            nacionales = number(*c, "TnoMonNac(0)");
            c->cmdCerrar_Click();
        }
    });
    LibCom w;
    auto* boton = w.findChild<QPushButton*>("cmdConsolidacion");
    ASSERT_TRUE(boton->isEnabled());
    boton->click();
    EXPECT_EQ(nacionales, 1500);
}

// With tipo 1 the result is the given value, 77, or 0 when it is null. With tipo 0 that value is
// ignored: 200606 gives B, 200, although 77 is passed. From 200907 the result is X, 1000, when
// otroMes is set and Y, 300, when it is not. Periods are year times 100 plus month, and the cases
// sit on both sides of July 2006 and July 2009.
TEST(ConsolidationRules, Code544ByPeriod)
{
    struct Case {
        int16_t tipo;
        QVariant a;
        int periodo;
        bool otroMes;
        double expected;
    };
    // X 1000, Y 300, A 400, B 200.
    const Case cases[] = {
        {1, QVariant(77.0), 202110, false, 77},
        {1, QVariant(), 202110, false, 0},
        {0, QVariant(77.0), 200606, false, 200},
        {0, {}, 200607, false, 250},
        {0, {}, 200807, false, 370},
        {0, {}, 200906, false, 370},
        {0, {}, 200907, true, 1000},
        {0, {}, 200907, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodo);
        EXPECT_EQ(vt::shell::consolidatedCode544(c.tipo, c.a, c.periodo, 1000, 300, 400, 200, c.otroMes), c.expected);
    }
}

TEST(ConsolidationRules, CaptionsByPeriod)
{
    vt::test::TempInstall install;
    struct Case {
        int anio, mes;
        bool fila752;
        const char* linea545;
        const char* bebida;
    };
    const Case cases[] = {
        {2014, 9, false, "74", "Vinos, Champaña, Chichas (tasa 15%)"},
        {2014, 10, true, "76", "Vinos, Champaña, Chichas (tasa 20,5%)"},
        {2015, 6, true, "76", "Vinos, Champaña, Chichas (tasa 20,5%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        gAnoTrabajo = static_cast<int16_t>(c.anio);
        gMesTrabajo = static_cast<int16_t>(c.mes);
        const auto t = vt::shell::CargarVentasF29Reverso();
        EXPECT_EQ(t.visibles.at("lblLinea(78)"), c.fila752);
        // A caption missing from the map means that the label keeps its usual text, so the check
        // falls back to that text.
        const auto linea = t.textos.find("lblLinea(61)");
        EXPECT_EQ(linea == t.textos.end() ? QString("74") : linea->second, QString::fromLatin1(c.linea545));
        const auto bebida = t.textos.find("lblDescrip(58)");
        EXPECT_EQ(bebida == t.textos.end() ? QString("Vinos, Champaña, Chichas (tasa 15%)") : bebida->second,
                  QString::fromUtf8(c.bebida));
    }
    EXPECT_EQ(vt::shell::f50SectionItems(2002).last(), " Impto. Adic. y Retenciones / L31-L34");
    EXPECT_EQ(vt::shell::f50SectionItems(2003).last(), " Impto. Adic. y Retenciones / L31-L35");
    // Index 4 is the fifth row of section 6. It is visible from 2003 on, the same year in which
    // the section title grows from L34 to L35.
    EXPECT_FALSE(vt::shell::f50Section(6, 2002)[4].visible);
    EXPECT_TRUE(vt::shell::f50Section(6, 2003)[4].visible);
}

} // namespace
} // namespace vt::test

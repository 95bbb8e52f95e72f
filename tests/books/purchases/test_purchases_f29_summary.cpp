// The purchases part of the Form 29 on the book window's two summary tabs, by form version.
#include "books/purchases/ResumenF29Compras.h"
#include "books/purchases/ui/LibCom.h"
#include "books/purchases/ui/LibComIngTot.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/InputControls.h"
#include "form29/LineCode.h"
#include "form29/feed/BookTotalsFile.h"
#include "session/FeedState.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TabPages.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace vt::test {
namespace {

using vt::books::purchases::f29BackRows;
using vt::books::purchases::f29FrontRows;
using vt::books::purchases::F29SummaryRow;

// Checks the summary at three levels: the row builders fed with a hand-filled F29Compras, the book
// window's tab fed from stored documents, and the dialog that edits the document counts. The form
// version follows from the period text, so the same figures are passed under several periods. The
// window and dialog tests share gF29Compras and the session's entry mode, which they set before
// building the widget.
class PurchasesF29Summary : public PurchasesBookFixture {};

const F29SummaryRow& byCode(const std::vector<F29SummaryRow>& filas, const char* codigo)
{
    for (const auto& f : filas)
        if (f.codigo2 == QLatin1String(codigo))
            return f;
    // The function returns a reference, so a missing code needs a row that outlives the call. The
    // failure is recorded and the caller goes on with empty values instead of stopping.
    static F29SummaryRow none;
    ADD_FAILURE() << codigo;
    return none;
}

TEST_F(PurchasesF29Summary, RowsByFormVersion)
{
    F29Compras f;
    f.ndc762 = 19;
    f.ndc766 = 38;
    // Negative figures are set on purpose: codes 127 and 39 must show 0 in their rows, not a
    // minus.
    f.ndc127 = -5;
    f.ndc39 = -1;
    f.ndNDe_Cant = 3;
    f.ndNDe_Impto = 0;
    f.ndFac_Cant = 4;
    f.ndFac_Impto = 100;
    f.ndFco_Cant = 2;
    f.ndNCFC_Cant = 1;
    f.ndNDFC_Cant = 1;
    struct Case {
        const char* periodo;
        bool super, inmueble;
        double cuenta519;
        const char* glosa575;
        // A null here means that the expected line number is taken from TraerLineaCodigoF29 for
        // code 575, whose row is found through its second code, 576.
        const char* linea575;
        bool fila753;
    };
    // Neighbouring periods show where the form changes: the supermarket row opens between 201506
    // and 201507, and the real estate row is open in 201901 but not in 201507.
    const Case cases[] = {
        {"201409", false, false, 8, " Piscos, Licores, Whisky y Aguardiente (tasa 27%)", "79", false},
        {"201506", false, false, 8, "Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)", "81", true},
        {"201507", true, false, 8, "Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)", nullptr, true},
        {"201901", true, true, 6, "Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo);
        const auto front = f29FrontRows(f, QLatin1String(c.periodo), 0, 0);
        EXPECT_EQ(front[5].enabled, c.super);
        // The 19 was there from the start; a row closed in the period's version shows 0 instead of
        // the figure.
        EXPECT_EQ(front[5].monto2, c.super ? 19 : 0);
        EXPECT_EQ(front[6].enabled, c.inmueble);
        EXPECT_EQ(front[6].glosa.isEmpty(), !c.inmueble);
        // The figures are the same in all cases, so the fall from 8 to 6 in 201901 comes from the
        // form version alone.
        EXPECT_EQ(front[4].monto1, c.cuenta519);
        EXPECT_EQ(byCode(front, "127").monto2, 0);
        EXPECT_EQ(byCode(front, "532").monto1, 0); // the debit notes' count needs their tax
        const auto back = f29BackRows(f, QLatin1String(c.periodo));
        EXPECT_EQ(byCode(back, "576").glosa, QString::fromUtf8(c.glosa575));
        if (c.linea575)
            EXPECT_EQ(byCode(back, "576").linea, QLatin1String(c.linea575));
        else
            EXPECT_EQ(byCode(back, "576").linea, QString::number(TraerLineaCodigoF29(QStringLiteral("575"))));
        EXPECT_EQ(byCode(back, "754").visible, c.fila753);
        EXPECT_EQ(byCode(back, "39").monto2, 0);
    }
    // Code 544: the month record's amount in a totalized month, the feed's credit in a detailed one.
    f.ndc544A = 70;
    EXPECT_EQ(byCode(f29FrontRows(f, QStringLiteral("202110"), 1, 12), "544").monto2, 12);
    EXPECT_EQ(byCode(f29FrontRows(f, QStringLiteral("202110"), 0, 12), "544").monto2, 70);
}

// Code 544 by period in a detailed month: the credit rate of the period, and from July 2008 to
// June 2009 the documents dated after June 2008 at 80% and the older ones at 25%.
TEST_F(PurchasesF29Summary, Code544ByPeriod)
{
    F29Compras f;
    // 1001 does not divide evenly, which brings rounding into play: 20% is 200.2 and gives 200,
    // 25% is 250.25 and gives 250.
    f.ndc544 = 1001;
    f.ndc544A = 70;
    // These two parts count only in the split period: 80% of 1001 is 800.8, rounded to 801, and
    // 25% of 204 is 51, together 852.
    f.ndc544Desde0708 = 1001;
    f.ndc544Hasta0608 = 204;
    struct Case {
        const char* periodo;
        int tipoIngreso;
        double monto;
    };
    // The periods come in pairs on both sides of a change, such as 200606 and 200607, so a limit
    // moved by one month would fail.
    const Case cases[] = {
        {"200606", 0, 200}, // 20%
        {"200607", 0, 250}, // 25%
        {"200806", 0, 250}, {"200807", 0, 801 + 51}, {"200906", 0, 801 + 51},
        {"200907", 0, 250}, {"201101", 0, 250},      {"201102", 0, 70}, // the feed's credit
        {"200807", 1, 12},                                              // totalized: the month record's amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.periodo << " mode " << c.tipoIngreso);
        EXPECT_EQ(byCode(f29FrontRows(f, QLatin1String(c.periodo), c.tipoIngreso, 12), "544").monto2, c.monto);
    }
}

TEST_F(PurchasesF29Summary, WindowTabsShowTheFeedFigures)
{
    establishment(1, QStringLiteral("EMP"), 0);
    // Figures left by an earlier month are not shown: the tab asks the feed for this one.
    gF29Compras = {};
    gF29Compras.ndc521 = 1234;
    LibCom w;
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("TabCompras"));
    // The tab has to be enabled for the click below to reach it, so the test stops here if it is
    // not.
    ASSERT_TRUE(tabs->isTabEnabled(3));
    vt::test::clickTab(tabs, 3);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblCod3"))->text(), QStringLiteral("521"));
    // No documents are stored, so the right figure is 0; a 1234 would mean the tab had shown the
    // global without filling it again.
    EXPECT_EQ(w.findChild<TextNumero*>(QStringLiteral("tnoMonto3"))->value(), 0);
    w.resize(1180, 600);
    vt::test::snapshot(w, QStringLiteral("f29front"));
}

TEST_F(PurchasesF29Summary, FilledFromTheBookThroughTheFeed)
{
    establishment(1, QStringLiteral("EMP"), 0);
    // One invoice of 1000 plus 190 VAT is entered as a stored row, so the figures on the tab must
    // have come through the feed and not from the test.
    addDoc({30,
            0,
            {{QStringLiteral("ndTotNeto"), 1000},
             {QStringLiteral("ndNetoRealizable"), 1000},
             {QStringLiteral("ndIvaRealizable"), 190},
             {QStringLiteral("bDocSuper"), 0},
             {QStringLiteral("bINMUEBLE"), 0},
             {QStringLiteral("ndIVA"), 190},
             {QStringLiteral("ndTotDocumen"), 1190}}});
    LibCom w;
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("TabCompras"));
    ASSERT_TRUE(tabs->isTabEnabled(3));
    vt::test::clickTab(tabs, 3);
    // Line of invoices received: one document and its VAT.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblCod9"))->text(), QStringLiteral("520"));
    // The row's two boxes are numbered one after the other: 8 holds the count of documents and 9
    // the tax.
    EXPECT_EQ(w.findChild<TextNumero*>(QStringLiteral("tnoMonto8"))->value(), 1);
    EXPECT_EQ(w.findChild<TextNumero*>(QStringLiteral("tnoMonto9"))->value(), 190);
}

TEST_F(PurchasesF29Summary, CountsDialogVersionsAndStoredCounts)
{
    struct Case {
        const char* periodo;
        const char* nombre;
        int claves;
    };
    // The number of count boxes grows with the form version: 13, then 14, then 15. The object name
    // tells which version was built, and 201512 still gets the one named for 201507.
    for (const Case& c : {Case{"201506", "LibComIngTot", 13}, Case{"201512", "LibComIngTot201507", 14},
                          Case{"201601", "LibComIngTot201601", 15}}) {
        LibComIngTot d(QLatin1String(c.periodo), 1);
        EXPECT_EQ(d.objectName(), QLatin1String(c.nombre));
        EXPECT_EQ(d.keys().size(), c.claves) << c.periodo;
    }
    gF29Compras = {};
    gF29Compras.ndFac_Cant = 7;
    // The box names carry their index in parentheses, as in tnoNumDoc(4), and are looked up as
    // plain text.
    auto caja = [](QWidget& d, const char* n) { return d.findChild<TextNumero*>(QLatin1String(n)); };
    // A detailed month: only the debit notes on purchase invoices stay open, and nothing is stored.
    gSesionLibros.nTipoIngreso = 0;
    {
        LibComIngTot d(QStringLiteral("202110"), 1);
        EXPECT_EQ(caja(d, "tnoNumDoc(4)")->value(), 7);
        EXPECT_FALSE(caja(d, "tnoNumDoc(4)")->isEnabled());
        EXPECT_TRUE(caja(d, "tnoNumDoc(6)")->isEnabled());
        // Accepting in a detailed month must not write the 7 shown in box 4, which is what the
        // lookup after this block verifies.
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    }
    EXPECT_FALSE(TieneValorMensual(3, 10, 1, QStringLiteral("ndNumDocFacEsp")));
    // A totalized month stores every count; a zero removes an earlier one.
    gSesionLibros.nTipoIngreso = 1;
    // An earlier count whose box will show 0: accepting has to delete this record, not store a 0
    // in it.
    GrabaValorMensual(3, 10, 1, QStringLiteral("ndNumDocFacAct"), 4);
    {
        LibComIngTot d(QStringLiteral("202110"), 1);
        ASSERT_TRUE(caja(d, "tnoNumDoc(4)")->isEnabled());
        // Box 8 is changed by hand and box 4 keeps the 7 from gF29Compras, so the stored values
        // show that both typed and prefilled counts are saved.
        caja(d, "tnoNumDoc(8)")->setValue(3);
        vt::test::snapshot(d, QStringLiteral("ingtot"));
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    }
    double v = 0;
    LeeValorMensual(3, 10, 1, QStringLiteral("ndNumDocFacEsp"), v);
    EXPECT_EQ(v, 7);
    LeeValorMensual(3, 10, 1, QStringLiteral("ndNumDocNCrTot"), v);
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(TieneValorMensual(3, 10, 1, QStringLiteral("ndNumDocFacAct")));
}

} // namespace
} // namespace vt::test

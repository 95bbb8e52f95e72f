// The sales book window's Form 29 summary tabs offscreen over a month of the books: boxes filled
// at each showing, the margin sales not carried over, the navigation to the sales-lines dialog
// and the rows a period hides.

#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetF29.h"
#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "form29/LineCode.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/FeedState.h"
#include "session/SalesState.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <utility>

namespace vt::test {
namespace {

// Writes a month of sales to the books, opens the window with cargar() and brings a tab forward,
// then reads amount boxes and labels by their indexed object names, such as tnoMonto(9). Figures
// reach the pages through the books, the Form 29 database and session globals, so rows and period
// have to be in place before the tab is shown. fillMonth() supplies the shared figures, and
// marginSales() can take its record away halfway through a test. Navigation runs the other way: a
// box's Navegar signal leaves code, line and title in session globals and opens a modal dialog,
// which a scripted handler receives.
class LibVtaF29Pages : public PurchasesBookFixture {
protected:
    void SetUp() override
    {
        PurchasesBookFixture::SetUp();
        establishment(1, QStringLiteral("EMP"), 0);
    }
    // October's books: two exports, three invoices (one with beverage tax), a credit note with
    // wine tax, and the month's margin-concept sales record.
    void fillMonth()
    {
        // Mode 0 is detailed entry, in which documents are counted one by one; the expected counts
        // of 2 exports and 3 invoices depend on it.
        exec(defl(), QStringLiteral("UPDATE SucDetalles SET nIngVenNac = 0, nIngVenExp = 0, nIngVenBol = 0"));
        // The half peso is deliberate: 1000 + 234.5 = 1234.5, which the front page has to show
        // rounded as 1235.
        for (const double pesos : {1000.0, 234.5})
            exec(nol(),
                 QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, "
                                "ndMontoPesos) VALUES (1, 10, 0, 0, 0, ?)"),
                 {pesos});
        for (const double bebidas : {15.0, 0.0, 0.0})
            exec(
                nol(),
                QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, "
                               "DELGIRO, bINMUEBLE, nEstadoFact, ndTotNeto, ndIVA, ndvariable752) VALUES (1, 10, 0, 0, "
                               "0, 0, 0, 2, 1000, 190, ?)"),
                {bebidas});
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, "
                            "bINMUEBLE, nEstadoFact, ndTotNeto, ndIVA, ndImpto_c522) VALUES (1, 10, 2, 0, 0, 0, 0, 2, "
                            "0, 0, 77)"));
        marginSales(true);
    }
    // Deletes before it inserts, so it can be called repeatedly in a test and there is at most one
    // VTARMC record. With hay false the month is left without one.
    void marginSales(bool hay)
    {
        auto& f29 = vt::f29::f29Database();
        vt::db::Error err;
        f29.execute(QStringLiteral("DELETE FROM VTADATA_10 WHERE CONCEPTO = 'VTARMC'"), QVariantList{}, err);
        // ASSERT leaves this helper only, not the test that called it; the insert below is skipped
        // but the caller goes on.
        ASSERT_TRUE(err.ok()) << err.text.toStdString();
        if (hay)
            f29.execute(QStringLiteral("INSERT INTO VTADATA_10 (CONCEPTO, DOCTOTAFE, DOCTOTNOA, DOCTOTTAR, DOCTOTMIN, "
                                       "MONTOTAFE, MONTOTNOA, MONTOTTAR, MONTOTMIN) VALUES ('VTARMC', 1, 0, 0, 0, 100, "
                                       "0, 0, 0)"),
                        QVariantList{}, err);
        ASSERT_TRUE(err.ok()) << err.text.toStdString();
    }
    static TextNumero* box(QWidget& w, int i)
    {
        // The parentheses and index are part of the object name. A missing box is reported with
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        auto* b = w.findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i));
        EXPECT_NE(b, nullptr) << i;
        return b;
    }
    static QLabel* label(QWidget& w, const char* name, int i)
    {
        auto* l = w.findChild<QLabel*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        EXPECT_NE(l, nullptr) << name << i;
        return l;
    }
    static QTabWidget* tabs(QWidget& w) { return w.findChild<QTabWidget*>(QStringLiteral("tabVentas")); }
};

TEST_F(LibVtaF29Pages, FrontPageFillsAndNavigates)
{
    fillMonth();
    // Figures an earlier month left behind are not shown.
    gF29Ventas.ndDocRMCCP = 9;
    // 9 and 900 match none of the amounts expected below, so either of them turning up in a
    // checked box fails the test.
    gF29Ventas.ndMonRMCCP = 900;
    LibVta w;
    w.cargar();
    ASSERT_TRUE(tabs(w)->isTabEnabled(7));
    tabs(w)->setCurrentIndex(7);
    EXPECT_EQ(box(w, 0)->value(), 2);
    EXPECT_EQ(box(w, 9)->value(), 1235);
    EXPECT_EQ(box(w, 3)->value(), 3);
    EXPECT_EQ(box(w, 12)->value(), 570);
    EXPECT_EQ(box(w, 37)->value(), 1);
    EXPECT_EQ(box(w, 38)->value(), 100);
    // The line number is looked up rather than written out, because the line a code stands on
    // belongs to the form of the period.
    EXPECT_EQ(label(w, "lbllinea", 0)->text(), QString::number(TraerLineaCodigoF29(QStringLiteral("585"))));
    EXPECT_EQ(label(w, "lblCod", 9)->text(), QStringLiteral("20"));
    EXPECT_FALSE(box(w, 7)->isEnabled());
    EXPECT_FALSE(box(w, 16)->navegar());
    // isVisibleTo() asks whether the label would appear once the window does; isVisible() would be
    // false here, as the window has not been shown yet.
    EXPECT_TRUE(label(w, "lbllinea", 10)->isVisibleTo(&w));

    QString abierto;
    int modo = -1;
    // Runs while the dialog is open. It deletes the margin record at that moment, so the zeros
    // checked after the return can only come from a page filled again. modo stays -1 if a dialog
    // of another type opens.
    install.messages().onModal([&](QDialog& d) {
        abierto = d.objectName();
        if (auto* det = dynamic_cast<LibVtaDetF29*>(&d))
            modo = det->nMode;
        marginSales(false);
    });
    // The signal is emitted by hand in place of the user's gesture. The modal call has ended by
    // the next line, so the dialog's name and the refilled page can be checked at once.
    emit box(w, 9)->Navegar();
    EXPECT_EQ(abierto, QStringLiteral("LibVtaDetF29"));
    EXPECT_EQ(modo, 1);
    // The dialog takes its subject from these three globals; box 9 has to leave the same code 20
    // that its label shows.
    EXPECT_EQ(gCodigoF29Ventas, QStringLiteral("20"));
    EXPECT_EQ(gLineaF29Ventas, TraerLineaCodigoF29(QStringLiteral("20")));
    EXPECT_EQ(gTituloF29Ventas, QString::fromUtf8("Línea %1, cód.20:  Exportaciones").arg(gLineaF29Ventas));
    // Rebuilt on return; this time the month has no margin-sales record.
    EXPECT_EQ(box(w, 37)->value(), 0);
    EXPECT_EQ(box(w, 38)->value(), 0);
    // The 2018 captions are the title's too.
    emit box(w, 14)->Navegar();
    EXPECT_EQ(gCodigoF29Ventas, QStringLiteral("513"));
    EXPECT_TRUE(gTituloF29Ventas.endsWith(QString::fromUtf8("retención parcial de cambio de sujeto.")));

    w.show();
    QApplication::processEvents();
    vt::test::snapshot(w, QStringLiteral("libvta_f29_front"));
}

// The wine tax comes only from the credit note, which subtracts: 0 - 77 = -77. The beverage tax
// comes from the one invoice that carries 15.
TEST_F(LibVtaF29Pages, BackPageFills)
{
    fillMonth();
    LibVta w;
    w.cargar();
    ASSERT_TRUE(tabs(w)->isTabEnabled(8));
    tabs(w)->setCurrentIndex(8);
    EXPECT_EQ(box(w, 18)->value(), -77);
    EXPECT_EQ(box(w, 41)->value(), 15);
    EXPECT_FALSE(box(w, 18)->isEnabled());
    EXPECT_EQ(label(w, "lbllinea", 31)->text(), QString::number(TraerLineaCodigoF29(QStringLiteral("522"))));
    EXPECT_EQ(label(w, "lbllineaF29", 28)->text(), QStringLiteral("Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)"));
    w.show();
    QApplication::processEvents();
    vt::test::snapshot(w, QStringLiteral("libvta_f29_back"));
}

// The withheld-VAT note counts follow the national book's own entry mode, whatever mode the book
// tab shown before the front page left in the session.
TEST_F(LibVtaF29Pages, FrontPageCountsFollowTheNationalBookMode)
{
    // Two purchase invoices whose VAT is withheld in full.
    for (int i = 0; i < 2; ++i)
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, "
                            "bINMUEBLE, nEstadoFact, ndTotNeto, ndIVA, ndIVARetenido, ndIVARetTotal, ndIVARetPar) "
                            "VALUES (1, 10, 5, 0, 0, 0, 0, 2, 500, 95, 95, 95, 0)"));
    // Three notes of the month whose VAT is withheld in full, their nets cancelling out.
    for (const auto& [tipo, neto] : {std::pair{1, 50}, std::pair{1, 50}, std::pair{2, 100}})
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, "
                            "bINMUEBLE, nEstadoFact, ndTotNeto, ndIVA, ndIVARetenido, ndIVARetTotal, ndIVARetPar) "
                            "VALUES (1, 10, ?, 0, 0, 0, 0, 2, ?, 19, 19, 19, 0)"),
             {tipo, neto});
    // A totalized national book counts neither its documents nor its notes one by one; their
    // amounts are the rows'.
    struct Case {
        // Entry modes of the two books, 0 detailed and 1 totalized, followed by the document count
        // and net expected in boxes 2 and 11.
        int nacional, exportacion;
        double cuenta515, neto;
    };
    // Detailed, the count is 2 invoices + 3 notes = 5; totalized it is 0. The net is 1000 both
    // times: 2 x 500, plus 50 + 50 - 100 from the notes.
    for (const Case& c : {Case{0, 1, 5, 1000}, Case{1, 0, 0, 1000}}) {
        SCOPED_TRACE(testing::Message() << "national " << c.nacional << ", exports " << c.exportacion);
        exec(defl(), QStringLiteral("UPDATE SucDetalles SET nIngVenNac = ?, nIngVenExp = ?"),
             {c.nacional, c.exportacion});
        LibVta w;
        w.cargar();
        // Showing the exports tab leaves that book's mode in the session. It is the opposite of
        // the national one in both cases, so a page that went by the session would swap the
        // expected 5 and 0.
        tabs(w)->setCurrentIndex(1);
        ASSERT_EQ(gSesionLibros.nTipoIngreso, c.exportacion);
        tabs(w)->setCurrentIndex(7);
        EXPECT_EQ(box(w, 2)->value(), c.cuenta515);
        EXPECT_EQ(box(w, 11)->value(), c.neto);
    }
}

TEST_F(LibVtaF29Pages, FilledFromTheBooksThroughTheFeed)
{
    // Detailed entry again, so the single invoice below counts as 1 document with 190 of VAT.
    exec(defl(), QStringLiteral("UPDATE SucDetalles SET nIngVenNac = 0, nIngVenExp = 0, nIngVenBol = 0"));
    exec(nol(),
         QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, "
                        "bINMUEBLE, nEstadoFact, ndTotNeto, ndIVA) VALUES (1, 10, 0, 0, 0, 0, 0, 2, 1000, 190)"));
    LibVta w;
    w.cargar();
    ASSERT_TRUE(tabs(w)->isTabEnabled(7));
    tabs(w)->setCurrentIndex(7);
    EXPECT_EQ(box(w, 3)->value(), 1);
    EXPECT_EQ(box(w, 12)->value(), 190);
}

TEST_F(LibVtaF29Pages, HiddenRowsCloseTheGap)
{
    fillMonth();
    // Heights are taken in window coordinates, which makes labels comparable between two windows
    // whatever layout holds them.
    auto top = [](QWidget& w, const char* name, int i) { return label(w, name, i)->mapTo(&w, QPoint(0, 0)).y(); };
    int frente11 = 0, reverso9 = 0;
    {
        LibVta w;
        w.cargar();
        w.show();
        tabs(w)->setCurrentIndex(7);
        // The layout settles while events are processed; a height read earlier could be the one
        // from before the page was arranged.
        QApplication::processEvents();
        frente11 = top(w, "lbllinea", 11);
        tabs(w)->setCurrentIndex(8);
        QApplication::processEvents();
        reverso9 = top(w, "lbllinea", 24);
    }
    // The form of September 2014 over the books session's October.
    gAnoTrabajo = 2014;
    gMesTrabajo = 9;
    LibVta w;
    w.cargar();
    w.show();
    tabs(w)->setCurrentIndex(7);
    QApplication::processEvents();
    EXPECT_FALSE(label(w, "lbllinea", 10)->isVisible());
    EXPECT_FALSE(box(w, 45)->isVisible());
    // Row 10 is hidden, so row 11 has to move up instead of leaving an empty band.
    EXPECT_LT(top(w, "lbllinea", 11), frente11);
    // Row 7 of a form before 2016 is blank and closed.
    EXPECT_TRUE(label(w, "lbllineaF29", 16)->text().isEmpty());
    EXPECT_TRUE(label(w, "lblCod", 46)->text().isEmpty());
    EXPECT_FALSE(box(w, 43)->isEnabled());
    vt::test::snapshot(w, QStringLiteral("libvta_f29_front_201409"));
    tabs(w)->setCurrentIndex(8);
    QApplication::processEvents();
    EXPECT_FALSE(box(w, 41)->isVisible());
    EXPECT_LT(top(w, "lbllinea", 24), reverso9);
    EXPECT_EQ(label(w, "lbllinea", 24)->text(), QStringLiteral("75"));
    // The month still holds 15 of beverage tax, yet the hidden box has to read 0 in a form without
    // that row.
    EXPECT_EQ(box(w, 41)->value(), 0);
}

TEST_F(LibVtaF29Pages, LuxuryTaxCaptionsNameTheirLinesFrom2020)
{
    const struct {
        int index;
        const char* code;
        const char* before2020;
    } rows[] = {{6, "522", "Art. Suntuarios (L62) :"},
                {0, "526", "Art. Suntuarios (L63) :"},
                {1, "113", "Art. Suntuarios (L64) :"}};
    // The list is built once, before the loop changes the year, so its second entry is the
    // fixture's own year.
    for (int anio : {2019, int(gAnoTrabajo)}) {
        SCOPED_TRACE(anio);
        const int16_t guardado = gAnoTrabajo;
        gAnoTrabajo = static_cast<int16_t>(anio);
        LibVta w;
        w.cargar();
        // The posting tab is built when first shown (at once only in the process's first window).
        tabs(w)->setCurrentIndex(9);
        // The year goes back only after the tab has been built with its captions, and before the
        // next pass or another test reads it.
        gAnoTrabajo = guardado;
        for (const auto& r : rows) {
            const QString esperado =
                anio < 2020 ? QString::fromUtf8(r.before2020)
                            : QStringLiteral("Art. Suntuarios %1 :").arg(TraerLineaCodigoF29(QLatin1String(r.code)));
            EXPECT_EQ(label(w, "lblTexotrImptos", r.index)->text(), esperado) << r.code;
        }
    }
    // Without this, a lookup that gave 0 would put the same 0 in the caption and in the expected
    // text, and the comparison would still pass.
    EXPECT_GT(TraerLineaCodigoF29(QStringLiteral("522")), 0);
}

} // namespace
} // namespace vt::test

// The Form 29 page windows of the layouts before April 2008, offscreen on a real month record:
// their controls, display rules, stores, page rules and the details they ask for.

#include "tests/form29/pages/PageFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Wait.h"

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/DbfRegistry.h"
#include "form29/PageVersions.h"
#include "form29/pages/OldPages.h"
#include "form29/pages/PageWindows.h"
#include "session/DetailDialogs.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <memory>

namespace {

// A detail window opened by a page: its name and its properties as the page left them.
struct Opened {
    QString window;
    QVariantMap properties;
    int line = 0;
    int code = 0;
};

struct OldPage : vt::test::PageMonth {
    OldPage(int month, int year) : PageMonth(month, year)
    {
        IniciaRegistroDbf();
        // The opening adds the code-value store only from 201410, yet the recalculation reads
        // code 779 in every period.
        double numErr = 0;
        CreaTablaF29Child(numErr);
        for (const char* w :
             {"Dbx01", "Dbx06", "Dbx08", "Dbx09", "Dbx11", "Dbx19", "Dbx25", "Dbx26", "Dbx40", "Dbx42", "Dbx43",
              "Dbx44", "Dbx45", "Dbx46", "Dbx47", "Dbx48", "Dbx52", "Dbx54", "Dbx55", "Dbx56", "Dbx17"})
            vt::session::routines().windows[w] = [this, n = QString(w)] {
                opened.push_back({n, vt::session::dialogProperties(n), gLineaF29, gCodigoF29});
            };
    }
    ~OldPage() { window.reset(); }

    vt::pages::PageWindow& show(int pagina)
    {
        gPaginaF29 = static_cast<int16_t>(pagina);
        const QString name = vt::f29::pageWindowName(pagina, gMesTrabajo, gAnoTrabajo);
        auto& pages = vt::session::routines().pageWindows;
        EXPECT_TRUE(pages.count(name)) << name.toStdString();
        window = open(name);
        window->resize(1280, 800);
        window->show();
        return *window;
    }
    void set(const QString& column, const QVariant& v)
    {
        const QByteArray c = column.toLatin1();
        PageMonth::set({{c.constData(), v}});
    }
    QVariant stored(const QString& column) { return PageMonth::stored(column.toLatin1().constData()); }
    TextNumero* cell(int i) { return window->tnoMonto(i); }
    // Types into a cell and leaves it.
    void type(int i, const QString& text)
    {
        cell(i)->setText(text);
        window->tnoMonto_LostFocus(i);
    }

    std::unique_ptr<vt::pages::PageWindow> window;
    std::vector<Opened> opened;
};

} // namespace

TEST(OldPages, EveryPageLoadsWithItsControls)
{
    const struct {
        int month, year, page;
        const char* window;
        int lastCell;
        std::vector<const char*> names;
        const char* captionName;
        const char* caption;
    } cases[] = {
        {12,
         2005,
         1,
         "frmF29_1Old",
         20,
         {"Label1", "lbllinea(12)", "lblSigno(12)", "tnoLin33_c89", "lblCod(20)"},
         "lblfrm(1)",
         " Ventas y/o Servicios prestados Internos Exentos, o no gravados"},
        {3,
         2008,
         1,
         "frmF29_1",
         22,
         {"tnoLin33_c77", "lbllinea(13)", "lblCod(22)"},
         "lblfrm(7)",
         " Notas de Crédito emitidas por Vales de máquinas autorizadas por el servicio"},
        {1,
         2006,
         2,
         "frmF29_2",
         29,
         {"tnoLin33_c77", "lbllinea(14)", "lbllinea(34)", "lblSigno(33)"},
         "lblfrm(19)",
         " TOTAL CRÉDITOS"},
        {6,
         2004,
         2,
         "frmF29_2Old",
         29,
         {"lbllinea(13)", "lbllinea(33)"},
         "lblfrm(16)",
         " Recuperación de Impto Específico al Petróleo Diesel (Art.6° Ley 18.502/86 y Art.1° y 3°)"},
        {7,
         2007,
         3,
         "frmF29_3",
         30,
         {"Porc", "lbllinea(45)", "lbllinea(101)", "Texto(4)"},
         "lblfrm(11)",
         " Taller artesanal Art.84, c)    [Tasa de 1,5% o 3%]"},
        {7,
         2005,
         3,
         "frmF29_3Old",
         25,
         {"Porc", "lbllinea(34)", "lbllinea(96)"},
         "lblfrm(3)",
         " Retención de Impuesto con tasa de 10% ó 20% sobre las rentas del Art.48, Art. 74 N°3 LIR"},
        {3,
         2008,
         4,
         "frmF29_4",
         11,
         {"lbllinea(50)", "lbllinea(60)", "lblfrm(11)"},
         "lblfrm(7)",
         " Monto reintegrado por dev. indebida créd. por export.  D.L.825/74"},
        {12,
         2005,
         4,
         "frmF29_4Old",
         11,
         {"lbllinea(48)", "lbllinea(58)"},
         "lblfrm(10)",
         " Rem. Créd. Impto. Art.37 período sgte."},
        {12,
         2007,
         5,
         "frmF29_5",
         23,
         {"lbllinea(61)", "lbllinea(79)", "lblCod(6)"},
         "lblfrm(6)",
         " Notas Crédito emitidas por Vales de máquinas autorizadas por el Servicio"},
        {11, 2005, 5, "frmF29_5Old", 22, {"lbllinea(59)", "lbllinea(76)"}, "lblfrm(5)", " Notas Crédito emitidas"},
        {1,
         2006,
         6,
         "frmF29_6",
         27,
         {"lbllinea(80)", "lbllinea(97)", "lblfrm(12)"},
         "lblfrm(12)",
         " Rem. mes anterior"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        OldPage t(c.month, c.year);
        ASSERT_EQ(vt::f29::pageWindowName(c.page, c.month, c.year), c.window);
        auto& w = t.show(c.page);
        EXPECT_EQ(w.objectName(), c.window);
        EXPECT_TRUE(w.tnoMonto(c.lastCell));
        EXPECT_FALSE(w.tnoMonto(c.lastCell + 1));
        EXPECT_TRUE(w.findChild<QLabel*>("ReCa"));
        for (const char* n : c.names)
            EXPECT_TRUE(w.findChild<QWidget*>(n)) << n;
        auto* caption = w.findChild<QLabel*>(c.captionName);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        vt::test::snapshot(w, c.window);
    }
}

TEST(OldPages, PageOneShowsOnlyTheDebitTotalSigned)
{
    OldPage t(3, 2007);
    t.set("ndc538", -1500);
    t.set("ndc502", -10);
    t.set("ndc77", 250);
    t.set("ndc503", 3);
    auto& w = t.show(1);
    EXPECT_EQ(w.tnoMonto(22)->value(), -1500);
    EXPECT_EQ(w.tnoMonto(13)->value(), 0);
    EXPECT_EQ(w.cell("tnoLin33_c77")->value(), 250);
    EXPECT_EQ(gLineaF29, 1);
    EXPECT_EQ(gCodigoF29, -1);

    t.type(13, "1500000");
    EXPECT_EQ(t.stored("ndc502").toDouble(), 1500000);
    EXPECT_EQ(w.tnoMonto(22)->value(), 1500000)
        << t.messages().boxTexts().join("|").toStdString(); // recalculated and shown again
}

TEST(OldPages, PartialWithholdingOpensTheSameDetailFromEitherLayout)
{
    const struct {
        int year, cell, line;
    } cases[] = {{2007, 18, 9}, {2005, 16, 8}, {2007, 8, 9}, {2005, 7, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.cell);
        OldPage t(3, c.year);
        auto& w = t.show(1);
        w.tnoMonto_Navegar(c.cell);
        ASSERT_EQ(t.opened.size(), 1u);
        const auto& o = t.opened.front();
        EXPECT_EQ(o.window, "Dbx46");
        EXPECT_EQ(o.line, c.line);
        EXPECT_EQ(o.properties["nLinea"].toInt(), 8);
        EXPECT_EQ(o.properties["cCampoMontoNeto"].toString(), "ndc517");
        EXPECT_EQ(o.properties["cDescripción"].toString(),
                  "Detalle Ventas Contribuyentes Retenidos [Retención Parcial]");
    }
}

TEST(OldPages, PageTwoDisplayAndDetails)
{
    for (const int year : {2007, 2005}) {
        SCOPED_TRACE(year);
        OldPage t(5, year);
        t.set("ndc531", 4);
        t.set("ndc532", 0);
        t.set("ndc537", -300);
        t.set("ndc521", -5);
        auto& w = t.show(2);
        EXPECT_EQ(gLineaF29, 13);
        // From 2006 the count of debit notes without an amount shows 0.
        EXPECT_EQ(w.tnoMonto(7)->value(), year == 2007 ? 0 : 4);
        EXPECT_EQ(t.stored("ndc531").toInt(), 4);
        EXPECT_EQ(w.tnoMonto(29)->value(), -300);
        EXPECT_EQ(w.tnoMonto(11)->value(), 0);

        // bValida set on some rows only; the others keep what the dialog had.
        vt::session::dialogProperties("Dbx47")["bValida"] = false;
        w.tnoMonto_Navegar(16);
        EXPECT_EQ(t.opened.back().properties["bValida"].toBool(), year == 2007);
        EXPECT_EQ(t.opened.back().line, year == 2007 ? 20 : 19);
        EXPECT_EQ(t.opened.back().code, 528);

        w.tnoMonto_Navegar(26);
        EXPECT_EQ(t.opened.back().window, "Dbx52");
        EXPECT_EQ(t.opened.back().code, 127);

        // Code 77: the typed amount goes to the dialog; nothing is stored.
        t.opened.clear();
        w.cell("tnoLin33_c77")->setText("777");
        emit w.cell("tnoLin33_c77")->Navegar();
        ASSERT_EQ(t.opened.size(), 1u);
        EXPECT_EQ(t.opened.front().window, "Dbx55");
        EXPECT_EQ(t.opened.front().properties["fRemMesSig"].toDouble(), 777);
        EXPECT_EQ(t.opened.front().line, year == 2007 ? 30 : 29); // left as the last detail set them
        EXPECT_NE(t.stored("ndc77").toDouble(), 777);
    }
}

TEST(OldPages, LossAndRateExcludeEachOtherOnAPpmLine)
{
    OldPage t(7, 2007);
    t.set("ndc115", 1.5);
    auto& w = t.show(3);
    t.type(8, "5000");
    EXPECT_EQ(w.tnoMonto(8)->value(), 0);
    EXPECT_EQ(t.stored("ndc30").toDouble(), 0);
    ASSERT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join("|").toStdString();
    EXPECT_TRUE(t.messages().boxTexts().front().startsWith("Para ingresar datos en el Código 30 Monto Pérdida"));
    EXPECT_FALSE(gMsg2Abierto);

    // While the notice is open (its window shows it) the loss is not reset again.
    gMsg2Abierto = true;
    t.type(8, "5000");
    EXPECT_EQ(t.stored("ndc30").toDouble(), 5000);
    gMsg2Abierto = false;

    // Without a rate or credit the loss stays.
    t.set("ndc115", 0);
    t.set("ndc30", 0);
    w.frmDisplay();
    t.messages().clear();
    t.type(8, "5000");
    EXPECT_EQ(t.stored("ndc30").toDouble(), 5000);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());

    // Code 700 against 702 and 711: a box without open flag.
    t.set("ndc702", 1);
    w.frmDisplay();
    t.type(18, "900");
    EXPECT_EQ(t.stored("ndc700").toDouble(), 0);
    EXPECT_TRUE(t.messages().boxTexts().back().startsWith("Para ingresar datos en el Código 700"));
}

TEST(OldPages, LeavingAnyCellCarriesTheRatesIntoTheMonthClose)
{
    for (const int year : {2007, 2005}) {
        SCOPED_TRACE(year);
        OldPage t(7, year);
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(t.folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive), 1);
        e.appendBlank();
        e.put("ANIO", QString::number(year));
        e.put("MES", "07");
        e.put("Valor11", 9.0);
        e.close();
        auto& w = t.show(3);
        w.tnoMonto(10)->setText("1.25");
        w.tnoMonto(15)->setText("0.5");
        if (year == 2007)
            w.tnoMonto(20)->setText("2");
        t.type(0, "100"); // a withholding line
        bool found = false;
        ASSERT_TRUE(vt::f29::openPeriodClose(found));
        ASSERT_TRUE(found);
        EXPECT_EQ(e.getDouble("Valor4"), 1.25);
        EXPECT_EQ(e.getDouble("Valor6"), 0.5);
        EXPECT_EQ(e.getDouble("Valor11"), year == 2007 ? 2 : 9);
        CerrarBaseDbf(1);
        EXPECT_EQ(t.stored("ndc50").toDouble(), 100);
    }
}

TEST(OldPages, WorkshopRateLivesInPorcentaje)
{
    OldPage t(7, 2007);
    t.set("Porcentaje", "2");
    auto& w = t.show(3);
    auto* porc = w.findChild<QComboBox*>("Porc");
    ASSERT_TRUE(porc);
    EXPECT_EQ(porc->count(), 2);
    EXPECT_EQ(porc->currentIndex(), -1);
    porc->setCurrentIndex(1);
    emit porc->activated(1);
    EXPECT_EQ(t.stored("Porcentaje").toString(), "1");
    t.set("Porcentaje", "0");
    w.frmDisplay();
    EXPECT_EQ(porc->currentIndex(), 0);
    t.set("Porcentaje", QVariant());
    w.frmDisplay();
    EXPECT_EQ(porc->currentIndex(), 0); // left as it was
}

TEST(OldPages, PpmDetailsFollowTheRegimeAndTheLosses)
{
    const struct {
        int regime;
        int cell;
        double loss30, loss565, loss700;
        const char* window; // empty: none opened
        bool warned;
    } cases[] = {
        {0, 10, 0, 0, 0, "Dbx19", false},  {-1, 10, 0, 0, 0, "", false},      {1, 9, 0, 0, 0, "", true},
        {0, 9, 100, 0, 0, "", true},       {-1, 12, 0, 0, 0, "Dbx25", false}, {0, 12, 0, 0, 0, "Dbx26", false},
        {1, 12, 0, 0, 0, "", true},        {0, 11, 0, 0, 0, "Dbx11", false},  {0, 15, 0, 50, 0, "", true},
        {0, 20, 0, 0, 70, "Dbx56", false}, {0, 20, 0, 50, 0, "", true},       {0, 16, 0, 0, 0, "Dbx08", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "regime " << c.regime << " cell " << c.cell);
        OldPage t(7, 2007);
        t.set("ndc30", c.loss30);
        t.set("ndc565", c.loss565);
        t.set("ndc700", c.loss700);
        t.set("TASAMIN", 0.3);
        gRegimen14Bis = static_cast<int16_t>(c.regime);
        auto& w = t.show(3);
        w.tnoMonto_Navegar(c.cell);
        if (*c.window) {
            ASSERT_EQ(t.opened.size(), 1u);
            EXPECT_EQ(t.opened.front().window, c.window);
        } else {
            EXPECT_TRUE(t.opened.empty());
        }
        EXPECT_EQ(!t.messages().boxTexts().isEmpty(), c.warned) << t.messages().boxTexts().join("|").toStdString();
        if (c.cell == 15 && c.warned) {
            EXPECT_EQ(w.tnoMonto(15)->value(), 0);
            EXPECT_TRUE(t.messages().boxTexts().front().startsWith("Para poder ingresar datos en los Códigos 542"));
        }
    }
}

TEST(OldPages, KeptRegimeLocksTheFirstPpmLine)
{
    OldPage t(7, 2007);
    gRegimen14Bis = -1;
    auto& w = t.show(3);
    for (int i : {8, 9, 10})
        EXPECT_FALSE(w.tnoMonto(i)->isEnabled()) << i;
    EXPECT_FALSE(w.tnoMonto(14)->isEnabled());
    EXPECT_TRUE(w.tnoMonto(11)->isEnabled());
}

TEST(OldPages, BookCellsOpenTheBookUnlessTheFeedHasNone)
{
    const struct {
        int page, year, cell, entry;
        const char* value;
        bool bookShown;
        int libro; // 0: no book asked
    } cases[] = {
        {4, 2007, 3, 125, "NONE", true, 0}, {4, 2007, 3, 125, "1000", true, 4}, {4, 2007, 6, 172, "0", false, 3},
        {5, 2007, 10, 0, "", true, 3},      {5, 2005, 9, 0, "", true, 3},       {6, 2007, 14, 198, "NONE", true, 0},
        {6, 2007, 17, 137, "5", true, 4},   {3, 2007, 0, 189, "NONE", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " cell " << c.cell);
        OldPage t(2, c.year);
        if (c.entry)
            gValoresIni[c.entry] = c.value;
        std::vector<int> books;
        vt::session::routines().AbreVentanaLibro = [&](int16_t libro) {
            books.push_back(libro);
            return c.bookShown;
        };
        auto& w = t.show(c.page);
        const int16_t lineaAntes = gLineaF29;
        // Stored behind the page: shown only when the detail ends with its redisplay.
        t.set(w.mCampos()[static_cast<size_t>(c.cell)], 4321);
        w.tnoMonto_Navegar(c.cell);
        EXPECT_EQ(books, c.libro ? std::vector<int>{c.libro} : std::vector<int>{});
        EXPECT_EQ(w.tnoMonto(c.cell)->value() == 4321, c.bookShown);
        if (c.page == 4 || c.page == 5)
            EXPECT_EQ(gLineaF29, lineaAntes);
    }
}

TEST(OldPages, RemainderDialogsTakeTheCellsAmount)
{
    const struct {
        int page, year, cell, line, code;
    } cases[] = {{4, 2007, 10, 60, 549},
                 {4, 2005, 10, 58, 549},
                 {5, 2007, 22, 79, 507},
                 {5, 2005, 21, 76, 507},
                 {6, 2007, 24, 94, 707}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " year " << c.year);
        OldPage t(1, c.year);
        auto& w = t.show(c.page);
        w.tnoMonto(c.cell)->setText("12345");
        w.tnoMonto_Navegar(c.cell);
        ASSERT_EQ(t.opened.size(), 1u);
        EXPECT_EQ(t.opened.front().window, "Dbx55");
        EXPECT_EQ(t.opened.front().properties["fRemMesSig"].toDouble(), 12345);
        EXPECT_EQ(t.opened.front().line, c.line);
        EXPECT_EQ(t.opened.front().code, c.code);
    }
}

TEST(OldPages, ArticleFortyTwoTotalsShowTheirSign)
{
    for (const int year : {2007, 2005}) {
        OldPage t(1, year);
        t.set("ndc602", -10);
        t.set("ndc603", -20);
        t.set("ndc506", -30);
        auto& w = t.show(5);
        const int s = year == 2005 ? 1 : 0;
        EXPECT_EQ(w.tnoMonto(7 - s)->value(), -10);
        EXPECT_EQ(w.tnoMonto(21 - s)->value(), -20);
        EXPECT_EQ(w.tnoMonto(23 - s)->value(), 0);
        if (year == 2007)
            EXPECT_FALSE(w.tnoMonto(6)->navegar());
    }
}

TEST(OldPages, ReturnAboveRemainderIsAdjustedOnTheCellLeft)
{
    const struct {
        int cell;
        const char* column;
        double stored;
        const char* notice;
    } cases[] = {{2, "ndc558", 1000, "Línea 89 Código 558 al tope máximo permitido."},
                 {1, "ndc557", 1500, "Línea 88 Código 557 al tope máximo permitido."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        OldPage t(1, 2007);
        // The recalculation carries 557 over from the month before; the page's own check is the
        // one under test.
        gRecalculoAutomatico = false;
        t.set("ndc557", 1000);
        t.set("ndc558", c.cell == 1 ? 1500 : 0);
        auto& w = t.show(6);
        w.tnoMonto(0)->setFocus();
        t.type(c.cell, c.cell == 1 ? "1000" : "1500");
        EXPECT_EQ(t.stored(c.column).toDouble(), c.stored);
        EXPECT_EQ(w.tnoMonto(c.cell)->value(), c.stored);
        ASSERT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join("|").toStdString();
        EXPECT_TRUE(t.messages().boxTexts().front().endsWith(c.notice));
        EXPECT_TRUE(vt::test::waitUntil([&] { return QApplication::focusWidget() == w.tnoMonto(c.cell); }));
    }
    OldPage t(1, 2007);
    gRecalculoAutomatico = false;
    t.set("ndc557", 1000);
    auto& w = t.show(6);
    t.type(2, "1000");
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
    EXPECT_EQ(t.stored("ndc558").toDouble(), 1000);
}

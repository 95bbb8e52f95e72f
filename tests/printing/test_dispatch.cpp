// The print dispatcher with recording printers, and the printer check by print kind.
#include "platform/ini/Ini.h"
#include "printing/Despacha.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/page/PrintJob.h"
#include "printing/page/PrinterSettings.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "tests/printing/BookPrintFixture.h"
#include "tests/printing/PrintFixture.h"
#include "tests/printing/ScopedFormPrinter.h"

namespace vt::test {
namespace {

// Sets the session's print globals, calls the dispatcher and compares what reached a recording
// printer. In the first fixture, callbacks stand in for the Form 29 and sworn statement printers
// and log into one list; dispatch() clears that list, runs the dispatcher and adds an entry if the
// fake printer saw a document end, so a case checks both the routing and the ending. The globals
// must be set before the call, since the choice of form travels through them and not through the
// arguments. A second fixture prints a purchases book both ways, dispatched and straight, and
// compares heights on the page. The last tests call the printer check and the text line printer
// directly.
class Dispatch : public PrintFixture {
protected:
    // The report printers run a job of their own.
    void porReporte(const QString& llamada)
    {
        calls << llamada;
        vt::print::run({}, [] {});
    }
    using FormPrint = vt::printing::FormPrint;
    // These callbacks write to calls, which is declared further down and so is built after them
    // and destroyed before them: they may run only while a test is running. The bool is logged as
    // 1 or 0.
    ScopedFormPrinter reporte{FormPrint::Form29Front,
                              [this](bool b) { porReporte(QStringLiteral("ImprimeF29Reporte %1").arg(b)); }};
    ScopedFormPrinter periodo{FormPrint::Form29FrontPeriod,
                              [this](bool b) { porReporte(QStringLiteral("ImprimeF29ReportePeriodo %1").arg(b)); }};
    ScopedFormPrinter reverso{FormPrint::Form29Back,
                              [this](bool b) { porReporte(QStringLiteral("ImprimeF29Reverso %1").arg(b)); }};
    ScopedFormPrinter anverso{FormPrint::Form29FrontDraft,
                              [this](bool) { calls << QStringLiteral("ImprimeAnversoBorrador2"); }};
    ScopedFormPrinter reversoBorrador{FormPrint::Form29BackDraft,
                                      [this](bool) { calls << QStringLiteral("ImprimeReversoBorrador2"); }};
    ScopedFormPrinter jurada{
        FormPrint::SwornStatement, [this](bool) {
            // The font is read when the printer is called, so the entry shows what was set before
            // it ran.
            calls << QStringLiteral("ImprimeDeclaracionJurada %1 %2").arg(fake().font().name).arg(fake().font().size);
        }};
    void dispatch(int32_t salida)
    {
        calls.clear();
        fake().reset();
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        // Adds one entry however many ends were counted.
        if (fake().endCount())
            calls << QStringLiteral("TerminaDocumento");
    }
    QStringList calls;
};

TEST_F(Dispatch, Form29FormsByPeriod)
{
    struct Case {
        int16_t subtype, year, month;
        QStringList calls;
    };
    // The two 2008 rows for subtype 5 stand on either side of a change of printer: March takes the
    // report, April the period one. Subtype 4 expects no call at all.
    const Case cases[] = {
        {5, 2005, 11, {"ImprimeAnversoBorrador2", "TerminaDocumento"}},
        {5, 2008, 3, {"ImprimeF29Reporte 1"}},
        {5, 2008, 4, {"ImprimeF29ReportePeriodo 1"}},
        {6, 2005, 1, {"ImprimeReversoBorrador2", "TerminaDocumento"}},
        {6, 2007, 1, {"ImprimeF29Reverso 1"}},
        {6, 2010, 1, {"ImprimeF29Reverso 1"}},
        {4, 2010, 1, {}},
    };
    gTipoImpresion = 0;
    for (const Case& c : cases) {
        gSubtipoImpresion = c.subtype;
        gAnoTrabajo = c.year;
        gMesTrabajo = c.month;
        // Cleared on each pass so that the true checked below comes from this dispatch, also for
        // the row that prints nothing.
        gImpresoOGenerado = false;
        dispatch(0);
        EXPECT_EQ(calls, c.calls) << c.subtype << " " << c.year << c.month;
        EXPECT_TRUE(gImpresoOGenerado);
    }
}

TEST_F(Dispatch, SwornStatementTakesThePrintersFont)
{
    setUpPage();
    gTipoImpresion = 0;
    gSubtipoImpresion = 3;
    dispatch(0);
    EXPECT_EQ(calls, QStringList{"ImprimeDeclaracionJurada Arial 9"});
    // Written between two dispatches with no new page set-up, so the second result shows the font
    // being looked up again: "Courier New, 11" arrives as a name and size 11.
    vt::ini::writeString(vt::printing::kArchivoFuentes, QStringLiteral("HP"), QStringLiteral("Formulario 29"),
                         QStringLiteral("Courier New, 11"));
    dispatch(0);
    EXPECT_EQ(calls, QStringList{"ImprimeDeclaracionJurada Courier New 11"});
}

// The book print dialog's choice printed for real through the dispatcher.
class DispatchBook : public BookPrintFixture {
protected:
    void SetUp() override
    {
        BookPrintFixture::SetUp();
        gTipoImpresion = 1;
        addPurchases(2);
    }
    // Where the book's title is drawn on its first page, dispatched or printed straight on a page of
    // the same set-up.
    double titleTop(bool despachado)
    {
        QString impresora = printers->currentPrinter();
        // Set up anew on each call, so that a margin moved by an earlier dispatch cannot carry
        // over into this measurement.
        EXPECT_EQ(ConfiguraPagina(impresora, {}), 0);
        AreaPaginaPorDefecto();
        printers->fake.reset();
        int32_t salida = 0;
        if (despachado)
            DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        else
            vt::print::run({}, [] { ImprimeLibroElegido(vt::printing::sessionBookRequest()); });
        for (const auto& op : printers->fake.ops)
            if (op.page == 1 && op.text == QStringLiteral("LIBRO DE COMPRAS"))
                return op.y;
        // ADD_FAILURE does not stop the test, so the caller still gets a 0 to subtract.
        ADD_FAILURE() << printers->fake.texts().join('|').toStdString();
        return 0;
    }
};

// The dispatcher moves an official sheet's top margin to 4 cm, below its pre-printed heading: its
// pages start 3 cm lower than the page set-up puts them; a draft's where the set-up puts them.
TEST_F(DispatchBook, OfficialBookStartsFourCentimetresDown)
{
    for (bool oficial : {true, false}) {
        SCOPED_TRACE(oficial);
        choosePurchasesBook(oficial);
        const double directo = titleTop(false);
        const double despachado = titleTop(true);
        // The recorder is reset on each titleTop call, so these texts are the dispatched print's
        // alone: one per purchase added in SetUp.
        EXPECT_EQ(printers->fake.texts().count(QStringLiteral("PEREZ JUAN")), 2) << "the month's invoices";
        EXPECT_NEAR(despachado - directo, oficial ? CmATwips(3) : 0, 1);
    }
}

TEST_F(Dispatch, HtmlOnlyPrintsNothing)
{
    gTipoImpresion = 1;
    dispatch(2);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(printers->jobs.empty());
    // value(0) gives an empty string when no box was shown, so the check then fails without an
    // index error.
    EXPECT_TRUE(gImpresoOGenerado);
    // The copy was attempted: without a template the working copy cannot be opened.
    EXPECT_TRUE(install.messages().boxTexts().value(0).endsWith(QStringLiteral(".f29.htm")));
}

TEST_F(Dispatch, PrinterCheckByKind)
{
    auto& hp = *printers->currentEntry();
    struct Case {
        int16_t kind;
        bool letter, portrait;
        int16_t paper, orientation, libro;
        int16_t code;
    };
    // -9 answers orientation 2 where portrait is demanded, -11 orientation 1 where landscape is
    // needed. For kind 1 the book counts too: with orientation 1, book 1 gives -11 and book 2
    // gives 0. Kind 5 accepts the same paper and orientation that kind 1 refuses with -7.
    const Case cases[] = {
        {0, false, true, 1, 1, 0, -8}, // legal asked first, whatever the orientation
        {0, false, true, 5, 2, 0, -9}, {0, true, false, 1, 1, 0, -11}, {0, true, true, 1, 1, 0, 0},
        {1, true, true, 5, 2, 0, -7},  {1, true, true, 1, 1, 1, -11},  {1, true, true, 1, 1, 2, 0},
        {3, true, true, 1, 2, 0, -9},  {5, true, true, 5, 2, 0, 0},
    };
    for (const Case& c : cases) {
        gTipoImpresion = c.kind;
        gPapelCarta = c.letter;
        gExigeVertical = c.portrait;
        hp.info.paperSize = c.paper;
        hp.info.orientation = c.orientation;
        gLibroAImprimir = c.libro;
        EXPECT_EQ(VerificaImpresora(), c.code) << c.kind << " " << c.paper << " " << c.orientation;
    }
    // Starts at 7, neither of the orientations used here, to show that kind 5 leaves the argument
    // untouched while kind 1 overwrites it.
    int16_t orientacion = 7;
    gTipoImpresion = 5;
    OrientacionImpresion(orientacion);
    EXPECT_EQ(orientacion, 7);
    gTipoImpresion = 1;
    OrientacionImpresion(orientacion);
    EXPECT_EQ(orientacion, 2);
}

TEST_F(Dispatch, TextLinesWrapAndSkipEmptyOnes)
{
    setUpPage();
    QString largo;
    for (int i = 0; i < 30; ++i)
        largo += QStringLiteral("palabra ");
    ImprimeLineasTexto({QString(), largo, QString(), QStringLiteral("fin")}, 3);
    // 18 cm hold 102 characters of 100 twips: 12 words a line; the empty text takes no line.
    const QStringList textos = fake().texts();
    // The 30 words break into 12, 12 and 6, and "fin" makes the fourth line. The assert guards the
    // index 3 used next.
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos[3], QStringLiteral("fin"));
    // Four lines are three steps of 0.35 cm apart; an empty text that took a line would add a
    // fourth step.
    EXPECT_NEAR(fake().ops[3].y - fake().ops[0].y, 3 * CmATwips(0.35f), 3);
    EXPECT_EQ(fake().endCount(), 1);
}

} // namespace
} // namespace vt::test

// The purchases and sales book reports on the recording report controls: template choice by
// working period, the parameter fields and their indexes, the store codes of the month printed,
// and the drivers' steps over the work tables and the establishments of the month.

#include "form29/CodeStore.h"
#include "session/FeedState.h"
#include "tests/printing/BookReportFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "printing/reports/BookReports.h"
#include "tests/support/StatementHoldSweep.h"

#include <QFileInfo>
#include <functional>

namespace vt::test {
namespace {

// Rows sit on either side of the months where the expected edition changes, so moving a boundary
// by one month shows up here. 201512 takes the 2015 purchases file and 201601 already the one
// named 2017, which still serves 201912; 202001 starts the 2020 one.
TEST(BookReportTemplates, ChosenByWorkingPeriod)
{
    using namespace vt::printing;
    const struct {
        const char* periodo;
        bool horizontal, todas;
        const char* plantilla;
    } compras[] = {{"202001", true, false, "COMPRASH_2020.rpt"},
                   {"201912", true, true, "COMPRASH_Todos_2017.rpt"},
                   {"201601", false, true, "ComprasV_Todos_2017.rpt"},
                   {"201512", true, true, "COMPRASH_Todos_2015.rpt"},
                   // No portrait edition before 2016: the landscape one.
                   {"201512", false, false, "COMPRASH_2015.rpt"}};
    for (const auto& c : compras) {
        SCOPED_TRACE(c.periodo);
        EXPECT_EQ(purchasesTemplate(QString::fromLatin1(c.periodo), c.horizontal, c.todas),
                  QString::fromLatin1(c.plantilla));
    }
    // Each file family changes edition at its own months. The consolidated purchases and the sales
    // summary move at 201410, 201601 and 202001, while receipts and returns move at 201410 and
    // then keep the 2014 file, so the last two rows repeat it.
    const struct {
        const char* periodo;
        const char* consolidado;
        const char* boletas;
        const char* devoluciones;
        const char* resumen;
    } casos[] = {
        {"201409", "ComprasF29Centra_Todos.rpt", "VBOLETAS_todos.rpt", "Devoluciones.rpt", "VentasF29CENTRA.rpt"},
        {"201410", "ComprasF29Centra_Todos_2014.rpt", "VBOLETAS_todos_2014.rpt", "Devoluciones_2014.rpt",
         "VentasF29CENTRA_2014.rpt"},
        {"201601", "ComprasF29Centra_Todos_2016.rpt", "VBOLETAS_todos_2014.rpt", "Devoluciones_2014.rpt",
         "VentasF29CENTRA_2016.rpt"},
        {"202001", "ComprasF29Centra_Todos_2020.rpt", "VBOLETAS_todos_2014.rpt", "Devoluciones_2014.rpt",
         "VentasF29CENTRA_2020.rpt"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.periodo);
        const QString p = QString::fromLatin1(c.periodo);
        EXPECT_EQ(purchasesConsolidatedTemplate(p), QString::fromLatin1(c.consolidado));
        // The first argument selects the section: 0 national sales, 1 exports, 2 receipts, 3
        // returns. The two flags are landscape and all establishments, in that order, as in
        // purchasesTemplate.
        EXPECT_EQ(salesSectionTemplate(2, p, false, true), QString::fromLatin1(c.boletas));
        // Landscape is asked for here, yet the expected name has no H: the returns section has one
        // layout for both orientations.
        EXPECT_EQ(salesSectionTemplate(3, p, true, false), QString::fromLatin1(c.devoluciones));
        EXPECT_EQ(salesSummaryTemplate(p, false), QString::fromLatin1(c.resumen));
    }
    EXPECT_EQ(salesSummaryTemplate(QStringLiteral("202001"), true), QStringLiteral("VentasF29CENTRA_todos_2020.rpt"));
    // The national section for all establishments is expected from the 2014 file even for 201409,
    // a month in which receipts and returns still use the names without a year.
    EXPECT_EQ(salesSectionTemplate(0, QStringLiteral("201409"), true, true),
              QStringLiteral("VNACIONALESH_todos_2014.rpt"));
    EXPECT_EQ(salesSectionTemplate(1, QStringLiteral("202001"), false, false), QStringLiteral("VEXPORTACIONES.rpt"));
}

// Adds two shortcuts that fill the shared request and call a book's print routine directly. Parts
// a test has switched off in the request stay off across several prints, because the shortcuts
// change just the month and the establishment.
class BookReportParameters : public BookReportFixture {
protected:
    // Establishment 0 stands for all of them: it sets allEstablishments and leaves 0 in the
    // number, which the report then shows as CODSUC;0.
    void printPurchases(int16_t mes, int32_t sucursal)
    {
        pedido.month = mes;
        pedido.allEstablishments = sucursal == 0;
        pedido.establishment = sucursal;
        ImprimeLibroComprasReporte(pedido);
    }
    void printSales(int16_t mes, int32_t sucursal)
    {
        pedido.month = mes;
        pedido.allEstablishments = sucursal == 0;
        pedido.establishment = sucursal;
        ImprimeLibroVentasReporte(pedido);
    }
};

// Parameters are found by position, so each optional block shifts those after it. Header fields
// fill 0 to 10. For one establishment the codes start at 11 and run to 53 from 2016 or to 47
// before; 58 totals follow, putting TITULO1 at 54 + 58 = 112 or 48 + 58 = 106. For all
// establishments both blocks drop out and TITULO1 falls to 11.
TEST_F(BookReportParameters, PurchasesIndexMaps)
{
    purchase(3, 1, 1000);
    // Three real headings followed by asterisks. COLUM1 receives the first heading, while COLUM4,
    // which lines up with the first asterisk, is expected blank and not as an asterisk.
    gColumnasTotalesVta = {"Neto", "IVA", "Total Doc.", "*", "*", "*", "*", "*", ""};
    const struct {
        int anio, mes;
        int32_t sucursal;
        uint8_t horizontal;
        // The expected index of the first totals field, with -1 for a report that has no codes or
        // totals; the checks on those blocks are skipped for it.
        int centra, titulo1;
        const char* plantilla;
    } casos[] = {{2021, 10, 1, 0, 54, 112, "ComprasV_2020.rpt"},
                 {2015, 12, 1, 1, 48, 106, "COMPRASH_2015.rpt"},
                 {2021, 10, 0, 0, -1, 11, "ComprasV_Todos_2020.rpt"}};
    // Switches off the Form 29 summary, which gives F29;false and blank codes. The positions of
    // the codes are still used up, so the totals do not move.
    pedido.summaryPart = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        setPeriod(c.anio, c.mes);
        // The book's year is set back to 2021 after the working period changes. The title must
        // read 2021 even in the 2015 case, whose template follows the working period instead.
        gSesionLibros.nAno = 2021;
        gReporteHorizontal = c.horizontal;
        printPurchases(3, c.sucursal);
        // Fields come back keyed by position, each as name;value;true. Reading a position that was
        // not set throws and fails the test, so a hole in the numbering cannot pass unnoticed.
        const auto f = fields(Cryst());
        EXPECT_TRUE(settings(Cryst(), "ReportFileName").value(0).endsWith(QLatin1String("/PAR/") + c.plantilla));
        EXPECT_EQ(f.at(0), QStringLiteral("MES;3;true"));
        EXPECT_EQ(f.at(1), QStringLiteral("CODSUC;%1;true").arg(c.sucursal));
        EXPECT_EQ(f.at(6), QStringLiteral("TITULO;Marzo del 2021;true"));
        EXPECT_EQ(f.at(7), QStringLiteral("BORRADOR;true;true"));
        EXPECT_EQ(f.at(9), QStringLiteral("F29;false;true"));
        EXPECT_EQ(f.at(10), QStringLiteral("CENTRA;true;true"));
        EXPECT_EQ(f.at(c.titulo1), QStringLiteral("TITULO1;LIBRO DE COMPRAS;true"));
        if (c.centra > 0) {
            // Without "Resumen F.29" the codes are still named, blank.
            EXPECT_EQ(f.at(11), QStringLiteral("511;;true"));
            // The last code before the totals shows which code list was used: position 53 holds
            // Cod766 from 2016, position 47 holds 736 before.
            EXPECT_EQ(f.at(c.centra - 1),
                      c.anio >= 2016 ? QStringLiteral("Cod766;;true") : QStringLiteral("736;;true"));
            EXPECT_EQ(f.at(c.centra), QStringLiteral("COMNACAR;0;true"));
            EXPECT_EQ(f.at(c.centra + 4), QStringLiteral("COMNACG;1.000;true"));
            // The last of the totals, directly before TITULO1: a net purchase of 1000 plus 190 of
            // tax gives $1.190.
            EXPECT_EQ(f.at(c.titulo1 - 1), QStringLiteral("TOTH;$1.190;true"));
        }
        // Portrait layouts take five more fields after TITULO1, COMB1 and four column headings, so
        // the highest index is 117 for the 2021 report of one establishment and 16 for all
        // establishments.
        if (c.horizontal == 0) {
            EXPECT_EQ(f.at(c.titulo1 + 1), QStringLiteral("COMB1;3;true"));
            EXPECT_EQ(f.at(c.titulo1 + 2), QStringLiteral("COLUM1;Neto;true"));
            EXPECT_EQ(f.at(c.titulo1 + 5), QStringLiteral("COLUM4;;true"));
        }
        // The highest index used must be the last one expected, which catches stray fields written
        // past the end of the layout.
        EXPECT_EQ(int(f.rbegin()->first), c.titulo1 + (c.horizontal ? 0 : 5));
        EXPECT_EQ(Cryst().LastErrorNumber, 0) << Cryst().LastErrorString.toStdString();
    }
}

// Checks the totals block alone, by setting the shared index by hand. The block starts wherever
// that index stands and moves it on by 58, so the same field is at 54 + 57 = 111 in the first half
// and at 57 in the second.
TEST_F(BookReportParameters, PurchasesTotalsParameters)
{
    gIndiceParametroReporte = 54;
    // With no purchases the block still writes its 58 fields, as zeros or blanks. Skipping empty
    // ones would shift the fields that follow.
    CalcularTotalesCompras(1, 3, 1, gTotalesComprasImpresion); // a month without purchases
    ParametrosTotalesCompras(gTotalesComprasImpresion);
    EXPECT_EQ(gIndiceParametroReporte, 112);
    auto f = fields(Cryst());
    EXPECT_EQ(f.at(54), QStringLiteral("COMNACAR;0;true"));
    EXPECT_EQ(f.at(62), QStringLiteral("TOTCOMPRA;$0;true"));
    EXPECT_EQ(f.at(106), QStringLiteral("DIR;;true"));
    EXPECT_EQ(f.at(110), QStringLiteral("TOTD;$0;true"));
    EXPECT_EQ(f.at(111), QStringLiteral("TOTH;$0;true"));

    // A credit note larger than the purchases of its kind; credit-note withholding above the month's.
    purchase(3, 1, 1000);
    // Document type 2 is the credit note. Its 3000 against the 1000 purchased leaves the net
    // amount of that kind at -2000.
    purchase(3, 1, 3000, QStringLiteral("11"), 2);
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET ndIvaRetTot = 50 WHERE nbTipoDoc = 2"));
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                               "bNula, ndIvaRetTot) VALUES (1, 3, 30, 6, '111111111', 0, 80)"));
    // Clears the fields of the first half; otherwise positions 54 to 57 could still hold values
    // from the earlier run, which started at 54.
    Cryst().Reset();
    gIndiceParametroReporte = 0;
    TotalesComprasReporte(3, 1);
    ParametrosTotalesCompras(gTotalesComprasImpresion);
    f = fields(Cryst());
    // A debit that turns negative changes sides: 1000 - 3000 = -2000 is shown as 0 in the debit
    // column and as 2.000 in the credit column.
    EXPECT_EQ(f.at(40), QStringLiteral("DG;0;true"));
    EXPECT_EQ(f.at(41), QStringLiteral("HG;2.000;true"));
    EXPECT_EQ(f.at(18).mid(3), f.at(19).mid(7)); // "CF;" and "TOTCF;$" carry the same amount
    // Cuts the five characters of "TOTD;" and "TOTH;" so that the amounts can be compared. Debit
    // and credit must still balance after a line has changed sides.
    const QString totd = f.at(56).mid(5), toth = f.at(57).mid(5);
    EXPECT_EQ(totd, toth);
    // A negative withholding total keeps its side and is shown in parentheses after the currency
    // sign.
    EXPECT_TRUE(f.at(23).startsWith(QStringLiteral("TOTIR;$("))) << f.at(23).toStdString();
}

// Fills the computed figures by hand to see how each is written. Some negatives are shown in
// parentheses and others become 0, depending on the code, so the two rules must not be merged.
TEST_F(BookReportParameters, PurchasesCodeParameters)
{
    gF29Compras = {};
    gF29Compras.ndFac_Cant = 2;
    gF29Compras.DocTotAfe = 1;
    gF29Compras.ndc39 = -10;
    gF29Compras.ndc554 = -1;
    gF29Compras.ndc736 = -3;
    gF29Compras.ndc28 = -1234;
    // Stored under month 3, the month passed to the routine, while the 2016 case works in month 1.
    // Finding 7.530 shows that the lookup follows the month printed.
    storeCode(3, "753", 7530);
    const struct {
        int anio, mes;
        int fin;
        bool aviso;
    } casos[] = {{2005, 10, 48, true}, {2015, 12, 48, false}, {2016, 1, 54, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        setPeriod(c.anio, c.mes);
        messages->clear();
        Cryst().Reset();
        gIndiceParametroReporte = 11;
        ParametrosF29Compras(3);
        EXPECT_EQ(gIndiceParametroReporte, c.fin);
        const auto f = fields(Cryst());
        EXPECT_EQ(f.at(11), c.aviso ? QStringLiteral("511;;true") : QStringLiteral("511;0;true"));
        EXPECT_EQ(messages->boxTexts().size(), c.aviso ? 1 : 0);
        if (c.aviso) {
            EXPECT_EQ(messages->boxTexts().first(),
                      QStringLiteral("No Existe Proceso de impresión para año tributario"));
            EXPECT_EQ(f.at(47), QStringLiteral("736;;true"));
            // The remaining checks expect figures, and this period has blanks.
            continue;
        }
        // Code 519 adds two counts, 2 invoices and 1 more from DocTotAfe, giving 3.
        EXPECT_EQ(f.at(19), QStringLiteral("519;3;true"));
        // Code 28 keeps its negative amount, in parentheses; the three below turn theirs, -10, -1
        // and -3, into 0.
        EXPECT_EQ(f.at(33), QStringLiteral("28;(1.234);true"));
        EXPECT_EQ(f.at(45), QStringLiteral("39;0;true"));
        EXPECT_EQ(f.at(46), QStringLiteral("554;0;true"));
        EXPECT_EQ(f.at(47), QStringLiteral("736;0;true"));
        if (c.fin == 54) {
            EXPECT_EQ(f.at(48), QStringLiteral("Cod753;7.530;true"));
            // Nothing was stored for code 766, so it is written as 0. Blank is kept for codes that
            // are not to be shown.
            EXPECT_EQ(f.at(53), QStringLiteral("Cod766;0;true"));
        }
    }
}

// The same codes are stored for both months with different amounts, so a lookup by the working
// month would give 1.000 and 100 instead of 300 and 30.
TEST_F(BookReportParameters, PrintOfMarchWhileOctoberIsWorkedTakesMarchCodes)
{
    purchase(3, 1, 1000);
    storeCode(3, "761", 300);
    storeCode(10, "761", 1000);
    storeCode(3, "763", 30);
    storeCode(10, "763", 100);
    printPurchases(3, 1);
    EXPECT_EQ(fields(Cryst()).at(50), QStringLiteral("Cod761;300;true"));
    // The work table must agree with the parameter, since both carry code 761 for the same print.
    EXPECT_EQ(cell(QStringLiteral("SELECT COD761 FROM IMP_COMPRAS_RESUMEN_F29")).toDouble(), 300);
    // Even with the Form 29 summary off, code 763 is expected with its stored figure in the sales
    // report, unlike the computed codes around it, which go blank.
    pedido.summaryPart = false;
    receipt(3, 1, 1190, 190);
    gHayVtaBoleta = true;
    printSales(3, 1);
    const auto f = fields(Cryst4());
    EXPECT_EQ(f.at(49), QStringLiteral("Cod763;30;true"));
}

// Another program holds the Form 29 database during any one statement of a book report's print:
// the report prints what it prints unheld, or nothing and says why; never a 0 in the place of a
// store code it could not read.
TEST_F(BookReportParameters, AHoldOnTheForm29DatabasePrintsTheReportWholeOrNotAtAll)
{
    purchase(3, 1, 1000);
    storeCode(3, "761", 300);
    storeCode(3, "763", 30);
    receipt(3, 1, 1190, 190);
    gHayVtaBoleta = true;
    vt::db::Error err;
    vt::db::Database* const db = &vt::f29::f29Database();
    // Makes SQLite give up on a locked database after 50 milliseconds, so that a sweep holding one
    // statement after another stays quick.
    ASSERT_TRUE(db->execute(QStringLiteral("PRAGMA busy_timeout = 50"), err));
    const struct {
        const char* name;
        int16_t book;
        const char* code; // a store code's figure the report prints
    } kCases[] = {
        {"purchases", 2, "300"},
        {"sales", 3, "30"},
    };
    for (const auto* c : {&kCases[0], &kCases[1]}) {
        SCOPED_TRACE(c->name);
        // Prints one book from a clean printer and message list and returns the texts printed.
        // Both must be cleared on each run, as the checks below compare them run by run.
        const auto run = [&] {
            printers->fake.reset();
            messages->clear();
            pedido.book = c->book;
            pedido.month = 3;
            pedido.establishment = 1;
            bool impreso = false;
            EjecutaReporteLibro(pedido, impreso);
            return printers->fake.texts();
        };
        std::vector<std::string> statements;
        QStringList unheld;
        {
            // The sweep below counts statements from 1, so 0 holds none of them: this run records
            // the statements and the normal output. The block ends the trace before the first hold
            // is placed on the same connection.
            StatementHold trace(*db, 0);
            unheld = run();
            statements = trace.statements();
        }
        // The store code's figure must be in the normal output, and no message shown; otherwise
        // comparing the held runs with it would prove nothing about the codes.
        ASSERT_TRUE(unheld.contains(QLatin1String(c->code))) << unheld.join(' ').toStdString();
        ASSERT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('|').toStdString();
        int held = 0;
        // Repeats the whole print once per recorded statement, holding the k-th one. With three
        // statements recorded there are three runs, and the trace names the SQL text held in each.
        for (int k = 1; k <= static_cast<int>(statements.size()); ++k) {
            SCOPED_TRACE(std::to_string(k) + ": " + statements[static_cast<size_t>(k - 1)]);
            QStringList printed;
            {
                StatementHold hold(*db, k);
                printed = run();
                // A run in which the hold did not take effect says nothing about locking and is
                // left out of the count.
                if (!hold.held())
                    continue;
            }
            ++held;
            // Two outcomes are accepted: nothing printed and a message shown, or exactly the
            // normal texts. A report with a 0 where the code belongs differs from the normal texts
            // and fails.
            if (printed.isEmpty())
                EXPECT_FALSE(messages->boxTexts().isEmpty());
            else
                EXPECT_EQ(printed, unheld) << messages->boxTexts().join('|').toStdString();
        }
        // Without this the test would pass even if every run had been skipped above.
        EXPECT_GT(held, 0);
    }
}

// Checks the two sales blocks in the order the report uses them: the codes from position 8, then
// the posting fields. From 2016 the codes take 45 positions, so posting begins at 8 + 45 = 53.
TEST_F(BookReportParameters, SalesCodeAndPostingParameters)
{
    gF29Ventas = {};
    gF29Ventas.ndDocFExCP_NG = 3;
    gF29Ventas.ndDocExpCP = 2;
    gF29Ventas.ndMonExpCP = -5;
    const struct {
        int anio, mes;
        int posiciones;
        double monto715;
        const char* c714;
    } casos[] = {{2014, 9, 40, 0, "714;0;true"}, {2014, 10, 41, -1, "714;3;true"}, {2016, 1, 45, 0.0, "714;0;true"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        setPeriod(c.anio, c.mes);
        gF29Ventas.ndMonFExCP_NG = c.monto715;
        Cryst4().Reset();
        gIndiceParametroReporte = 8;
        ParametrosF29Ventas(3);
        EXPECT_EQ(gIndiceParametroReporte, 8 + c.posiciones);
        const auto f = fields(Cryst4());
        // As many fields as positions advanced, so none was skipped or written twice at the same
        // index.
        EXPECT_EQ(int(f.size()), c.posiciones);
        EXPECT_EQ(f.at(12), QString::fromLatin1(c.c714));
        // The export amount is -5, which is not zero, so its count of 2 is shown; the amount
        // itself is negative and is written as 0 in code 20.
        EXPECT_EQ(f.at(8), QStringLiteral("585;2;true"));
        EXPECT_EQ(f.at(9), QStringLiteral("20;0;true"));
    }
    gIndiceParametroReporte = 53;
    gResumenVentasReporte = {};
    gResumenVentasReporte.ndCredito65 = -650;
    gResumenVentasReporte.ndIvaIrrecFacturas = -20;
    ParametrosCentralizacionVentas(gResumenVentasReporte);
    // The posting block has 44 fields, from 53 to 96.
    EXPECT_EQ(gIndiceParametroReporte, 97);
    const auto f = fields(Cryst4());
    // Signs are treated field by field: -20 is shown as (20) in C12, while the -650 credit loses
    // its sign in C65% and reads $650.
    EXPECT_EQ(f.at(53 + 11), QStringLiteral("C12;(20);true"));
    EXPECT_EQ(f.at(53 + 13), QStringLiteral("C14;0;true"));
    EXPECT_EQ(f.at(53 + 27), QStringLiteral("C65%;$650;true"));
}

// The summary is a grid of five rows by five columns from position 8. EXENTO2 opens the second row
// at 8 + 5 = 13, EXENTO5 the fifth at 28, and OTROS5 closes it at 32. RESUMENBOLETA, when written,
// follows at 33.
TEST_F(BookReportParameters, ReceiptSummaryParameters)
{
    SumasBoletasDevol s;
    s.ndDevInfExe = 1000;
    s.ndBolMonIla = 70;
    s.ndDevInfIla = 20;
    for (const bool devoluciones : {true, false}) {
        gHayVtaDevolucion = devoluciones;
        for (const uint8_t omite : {0, 1}) {
            SCOPED_TRACE(int(omite));
            Cryst2().Reset();
            gIndiceParametroReporte = 8;
            ParametrosResumenBoletas(s, omite);
            // The routine works from the shared index without moving it, so a caller adding fields
            // afterwards cannot rely on it having advanced.
            EXPECT_EQ(gIndiceParametroReporte, 8);
            const auto f = fields(Cryst2());
            // Returns are subtracted. With 1000 of exempt returns and no exempt receipts, the
            // result is -1000, in parentheses here and with the currency sign in the last row.
            EXPECT_EQ(f.at(13), QStringLiteral("EXENTO2;(1.000);true"));
            EXPECT_EQ(f.at(28), QStringLiteral("EXENTO5;$(1.000);true"));
            EXPECT_EQ(f.at(24), QStringLiteral("AFECTO4; ;true"));
            // Other taxes: 70 on receipts less 20 on returns gives $50.
            EXPECT_EQ(f.at(32), QStringLiteral("OTROS5;$50;true"));
            // The field is left out altogether when omission is asked for. The spelling differs
            // between the two values, "false" with returns and "True" without, and the comparison
            // is exact.
            const QString resumen = omite != 0     ? QString()
                                    : devoluciones ? QStringLiteral("RESUMENBOLETA;false;true")
                                                   : QStringLiteral("RESUMENBOLETA;True;true");
            EXPECT_EQ(f.count(33) ? f.at(33) : QString(), resumen);
        }
    }
}

// Checks the eight fields that open each sales report. Empty name and address parts still leave
// their separating blanks, so the texts are compared to the last space.
TEST_F(BookReportParameters, SalesHeaderParameters)
{
    gEncabezadoImpresion.Paterno.clear();
    gEncabezadoImpresion.Materno.clear();
    gEncabezadoImpresion.Calle.clear();
    gEncabezadoImpresion.Numero.clear();
    pedido.official = true;
    gTextoSucursal.clear();
    pedido.month = 12;
    pedido.allEstablishments = true;
    ParametrosEncabezadoReporte(pedido, Cryst1());
    const auto f = fields(Cryst1());
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f.at(0), QStringLiteral("MES;12;true"));
    EXPECT_EQ(f.at(1), QStringLiteral("CODSUC;0;true"));
    EXPECT_EQ(f.at(2), QStringLiteral("PARAM1;;true"));
    // The first name is followed by two blanks, one for each surname left empty.
    EXPECT_EQ(f.at(3), QStringLiteral("Nombre;Nombre o Razon Social de la Empresa   :   ANA  ;true"));
    // The caption, the separating blank and the trailing one.
    EXPECT_EQ(f.at(4),
              QStringLiteral("Direccion;Dirección") + QString(52, QLatin1Char(' ')) + QStringLiteral(":     ;true"));
    EXPECT_EQ(f.at(6), QStringLiteral("TITULO;Diciembre del 2021;true"));
    EXPECT_EQ(f.at(7), QStringLiteral("BORRADOR;false;true"));
    EXPECT_EQ(settings(Cryst1(), "WindowShowPrintSetupBtn"), QStringList{"True"});
}

// Prints the summary without the book pages, once with the posting part alone and once with the
// Form 29 part alone. The part not asked for keeps its fields as blanks, so positions 8 to 96 mean
// the same in both.
TEST_F(BookReportParameters, SalesSummaryReportBlankLists)
{
    receipt(3, 1, 1190, 190);
    gHayVtaBoleta = true;
    storeCode(3, "763", 5);
    pedido.bookPart = false;
    const struct {
        int anio, mes;
        bool f29, centra;
        const char* plantilla;
    } casos[] = {{2020, 3, false, true, "VentasF29CENTRA_2020.rpt"},
                 {2016, 2, true, false, "VentasF29CENTRA_2016.rpt"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        setPeriod(c.anio, c.mes);
        pedido.summaryPart = c.f29;
        pedido.centralisationPart = c.centra;
        printSales(3, 1);
        const auto f = fields(Cryst4());
        EXPECT_TRUE(settings(Cryst4(), "ReportFileName").value(0).endsWith(QLatin1String(c.plantilla)));
        // The two switches are spelled differently when on, "TRUE" for F29 and "true" for CENTRA.
        EXPECT_EQ(f.at(6), c.f29 ? QStringLiteral("F29;TRUE;true") : QStringLiteral("F29;false;true"));
        EXPECT_EQ(f.at(7), c.centra ? QStringLiteral("CENTRA;true;true") : QStringLiteral("CENTRA;false;true"));
        EXPECT_EQ(f.at(8), c.f29 ? QStringLiteral("585;0;true") : QStringLiteral("585;;true"));
        EXPECT_EQ(f.at(48), c.f29 ? QStringLiteral("ndvariable752;0;true") : QStringLiteral("ndvariable752;;true"));
        EXPECT_EQ(f.at(49), QStringLiteral("Cod763;5;true"));
        EXPECT_EQ(f.at(53), c.centra ? QStringLiteral("C1;0;true") : QStringLiteral("C1;;true"));
        // With posting the fields end at 96, the last of the 44 starting at 53. Without it five
        // more blanks follow, up to 101.
        EXPECT_EQ(int(f.rbegin()->first), c.centra ? 96 : 101);
        if (!c.centra) {
            // The same name was already written at 48, so this report carries it twice, first with
            // a figure and then blank.
            EXPECT_EQ(f.at(97), QStringLiteral("ndvariable752;;true"));
        }
        EXPECT_TRUE(settings(Cryst4(), "DataFiles").isEmpty());
        EXPECT_EQ(Cryst4().LastErrorNumber, 0) << Cryst4().LastErrorString.toStdString();
    }
    // The value given first stands: the summary shows code 752 although a blank follows.
    storeCode(2, "752", 4321);
    // Prints with the switches left by the last case, Form 29 on and posting off, which is the
    // combination that writes the name twice.
    printSales(2, 1);
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("4.321")));
}

// Each work table is created beforehand with a marker row, 7. If a print got as far as rebuilding
// or emptying its table, the marker would be gone.
TEST_F(BookReportParameters, AllEstablishmentsWithNoneActiveStopsBeforeTheTables)
{
    exec(defl(), QStringLiteral("DELETE FROM SucDetalles WHERE nMesWrk = 3"));
    exec(nol(), QStringLiteral("CREATE TABLE IMP_COMPRAS_RESUMEN_F29 (nlNumItemSuc INTEGER)"));
    exec(nol(), QStringLiteral("INSERT INTO IMP_COMPRAS_RESUMEN_F29 VALUES (7)"));
    exec(nol(), QStringLiteral("CREATE TABLE IMP_RESUMENBOLETAS (nlNumItemSuc INTEGER)"));
    exec(nol(), QStringLiteral("INSERT INTO IMP_RESUMENBOLETAS VALUES (7)"));
    printPurchases(3, 0);
    // Declares that there are receipts, so that the lack of establishments is what stops the sales
    // book.
    gHayVtaBoleta = true;
    printSales(3, 0);
    EXPECT_EQ(messages->boxTexts(), (QStringList{"El Libro de Compras no tiene datos asociados para imprimir.",
                                                 "El Libro de Ventas no tiene datos asociados para imprimir."}));
    EXPECT_EQ(cell(QStringLiteral("SELECT nlNumItemSuc FROM IMP_COMPRAS_RESUMEN_F29")).toInt(), 7);
    EXPECT_EQ(cell(QStringLiteral("SELECT nlNumItemSuc FROM IMP_RESUMENBOLETAS")).toInt(), 7);
    EXPECT_TRUE(printers->jobs.empty());
}

// Amounts of 1000, 2000 and 3000 make each establishment recognisable in the output, and their
// sum, 6000, appears in the consolidated row.
TEST_F(BookReportParameters, PurchasesOfThreeEstablishmentsAddTheConsolidatedSummary)
{
    establishments(3, 3);
    for (int s = 1; s <= 3; ++s)
        purchase(3, s, 1000 * s);
    QDir().mkpath(folder + QStringLiteral("/BIN"));
    // A path that climbs out of BIN. The main report is expected with the "/BIN/.." part cut from
    // the text, which leaves a double slash, while the consolidated one receives the path
    // unchanged.
    const QString conBin = folder + QStringLiteral("/BIN/../Nol2021.mdb");
    gSesionLibros.sRutaLibros = conBin;
    gReporteHorizontal = 1;
    // As the session names it when the report is prepared (the book's print reads it anew after).
    const QString definiciones = gSesionLibros.sRutaDefinicion;
    printPurchases(3, 0);
    EXPECT_EQ(messages->boxTexts(), QStringList{"Reporte: ComprasF29Centra_Todos_2020.rpt"});
    const QStringList ubicaciones = settings(Cryst(), "DataFiles");
    ASSERT_EQ(ubicaciones.size(), 7);
    EXPECT_EQ(ubicaciones[0], folder + QStringLiteral("//Nol2021.mdb"));
    EXPECT_EQ(ubicaciones[2], definiciones);
    EXPECT_EQ(settings(Cryst1(), "DataFiles"), (QStringList{definiciones, conBin}));
    const auto c1 = fields(Cryst1());
    // The consolidated report has a shorter header: these switches are at 5 and 6, where the main
    // purchases report has them at 9 and 10.
    EXPECT_EQ(c1.at(5), QStringLiteral("F29;true;true"));
    EXPECT_EQ(c1.at(6), QStringLiteral("CENTRA;true;true"));
    EXPECT_EQ(Cryst1().LastErrorNumber, 0) << Cryst1().LastErrorString.toStdString();
    // One row of the whole taxpayer, over every establishment.
    EXPECT_EQ(
        cell(QStringLiteral("SELECT Cat(nlNumItemSuc, '/', Suc, '/', CNVN_G) FROM IMP_COMPRAS_RESUMEN_F29")).toString(),
        QStringLiteral("99/1/6000"));
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("6.000")));
    // The book's pages: each establishment's own, numbered through the book, then the summary of
    // all with its consolidated row.
    const QStringList t = printers->fake.texts();
    EXPECT_EQ(t.filter(QStringLiteral("Total Acumulado")).size(), 3) << t.join('|').toStdString();
    for (const char* n : {"1.000", "2.000", "3.000", "Pág. 1 de 3", "Pág. 3 de 3", "Establecimiento (99: todos)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(n))) << n << t.join('|').toStdString();
    // The summary of all reads its totals with "$" as one establishment's does, its other figures without.
    EXPECT_TRUE(t.contains(QStringLiteral("$6.000"))) << t.join('|').toStdString();
    // An establishment's own 1.000 is printed without the currency sign, which belongs to totals.
    EXPECT_FALSE(t.contains(QStringLiteral("$1.000")));

    // One establishment active: the "Todos" report alone.
    establishments(1, 3);
    messages->clear();
    // Clears what the first print recorded; the emptiness check below would otherwise see the
    // settings of the three-establishment report.
    Cryst1().Reset();
    printPurchases(3, 0);
    EXPECT_TRUE(messages->boxTexts().isEmpty());
    EXPECT_TRUE(Cryst1().settings().empty());
    EXPECT_TRUE(settings(Cryst(), "ReportFileName").value(0).endsWith(QLatin1String("COMPRASH_Todos_2020.rpt")));
}

// An official print turns the draft mark off, and Cryst2, which would carry the account detail,
// must not be touched at all.
TEST_F(BookReportParameters, OfficialPrintHasNoAccountDetail)
{
    purchase(3, 1, 1000);
    pedido.official = true;
    pedido.centralisationPart = false; // the dialog takes "Centralización" for drafts only
    printPurchases(3, 1);
    EXPECT_EQ(fields(Cryst()).at(7), QStringLiteral("BORRADOR;false;true"));
    EXPECT_EQ(fields(Cryst()).at(10), QStringLiteral("CENTRA;false;true"));
    EXPECT_TRUE(Cryst2().settings().empty());
}

TEST_F(BookReportParameters, SalesOfThreeEstablishments)
{
    establishments(3, 3);
    for (int s = 1; s <= 3; ++s)
        receipt(3, s, 1190 * s, 190 * s);
    gHayVtaBoleta = true;
    // Leaves receipts as the one section with data, so the national report must stay without
    // settings.
    gHayVtaNacional = gHayVtaExportacion = gHayVtaDevolucion = false;
    printSales(3, 0);
    // One row per establishment plus the consolidated one, numbered 99. The receipts table below
    // has three rows because it gets no consolidated one.
    EXPECT_EQ(cell(QStringLiteral("SELECT Count(*) FROM IMP_VENTA_RESUMEN_F29")).toInt(), 4);
    EXPECT_EQ(cell(QStringLiteral("SELECT Max(nlNumItemSuc) FROM IMP_VENTA_RESUMEN_F29")).toInt(), 99);
    EXPECT_EQ(cell(QStringLiteral("SELECT Count(*) FROM IMP_RESUMENBOLETAS")).toInt(), 3);
    const auto f = fields(Cryst2());
    // Eight header fields and RESUMENBOLETA. For all establishments the receipt figures come from
    // the work table, so the grid of 25 parameters is absent and this field moves from 33 to 8.
    EXPECT_EQ(f.size(), 9u);
    EXPECT_EQ(f.at(8), QStringLiteral("RESUMENBOLETA;True;true"));
    EXPECT_TRUE(settings(Cryst2(), "ReportFileName").value(0).endsWith(QLatin1String("VBOLETAS_todos_2014.rpt")));
    EXPECT_TRUE(Cryst().settings().empty()); // no national section
    EXPECT_EQ(settings(Cryst4(), "DataFiles"), (QStringList{gSesionLibros.sRutaLibros, gSesionLibros.sRutaDefinicion}));
    EXPECT_EQ(fields(Cryst4()).size(), 8u);
    EXPECT_EQ(Cryst4().LastErrorNumber, 0) << Cryst4().LastErrorString.toStdString();
    // One establishment: both work tables stay empty.
    printSales(3, 2);
    // The rows of the previous print must be gone as well; leftovers would mix the three
    // establishments into a report of one.
    EXPECT_EQ(cell(QStringLiteral("SELECT Count(*) FROM IMP_VENTA_RESUMEN_F29")).toInt(), 0);
    EXPECT_EQ(cell(QStringLiteral("SELECT Count(*) FROM IMP_RESUMENBOLETAS")).toInt(), 0);
    // For a single establishment the grid is back, beginning at position 8.
    EXPECT_EQ(fields(Cryst2()).at(8), QStringLiteral("EXENTO1;0;true"));
}

} // namespace
} // namespace vt::test

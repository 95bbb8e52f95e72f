// The sheets drawn straight on the page: the advance-withholding warning, the processed
// declarations (one taxpayer, all of them, a count beyond the rows) and the Form 50 draft.
#include "form29/output/SheetPrinters.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/page/PrtWin.h"
#include "session/PrintState.h"
#include "session/UserSession.h"
#include "session/WithholdingsState.h"
#include "tests/form29/feed/FeedFixture.h"

namespace {

// The sheets are drawn on a scripted printer that records each text, its page and the end of each
// document. Tests set the global print state, call one printing routine and read the record back
// through fake() and all().
class SheetPrinters : public vt::test::FeedFixture {
protected:
    vt::print::ScopedScriptedPrinters printers;

    void SetUp() override
    {
        FeedFixture::SetUp();
        printers->add(QStringLiteral("HP"));
        QString nombre = printers->currentPrinter();
        ASSERT_EQ(ConfiguraPagina(nombre, {}), 0);
        // Area, bottom reserve and page header are page-layer settings kept between calls, so each
        // test starts from the same ones. The record is reset last, leaving only what the sheet
        // itself draws.
        AreaPaginaPorDefecto();
        FijaReservaInferior(0);
        LimpiaEncabezadoPagina();
        printers->fake.reset();
    }
    vt::print::FakeSurface& fake() { return printers->fake; }
    // Texts are joined with a bar, so a phrase is found only if it was drawn as one text, not when
    // it is split over two.
    QString all() { return printers->fake.texts().join(QLatin1Char('|')); }
};

TEST_F(SheetPrinters, AdvanceWithholdingWarning)
{
    // Element 0 is filled to prove that printing starts at element 1. The empty element in between
    // must not stop the lines after it.
    gTextoAnticipoRetencion = {QStringLiteral("never printed"),
                               QStringLiteral("ADVERTENCIA : El valor correspondiente al Anticipo de Retención"),
                               QString(), QStringLiteral("en el mes siguiente.")};
    ImprimeAnticipoRetencion();
    const QStringList t = fake().texts();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.front().trimmed(), QStringLiteral("ANTICIPO DE RETENCION"));
    EXPECT_FALSE(all().contains(QStringLiteral("never printed")));
    EXPECT_TRUE(all().contains(QStringLiteral("en el mes siguiente.")));
    EXPECT_EQ(fake().endCount(), 1);

    fake().reset();
    gTextoAnticipoRetencion = {};
    ImprimeAnticipoRetencion();
    EXPECT_EQ(fake().texts().size(), 1) << "the title alone";
    EXPECT_EQ(fake().endCount(), 1);
}

TEST_F(SheetPrinters, ProcessedDeclarationsOfTheOpenTaxpayer)
{
    gTipoImpresion = 9;
    gAnoDeclaracionesProcesadas = 2021;
    gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
    gNomCortoContribuyente = QStringLiteral("FERRETERIA");
    // Unmarked months hold a blank, and only two get an X. The count further down matches any text
    // containing a capital X, so the names and headings used here must not have one.
    gMesesProcesados.fill(QStringLiteral(" "));
    gMesesProcesados[0] = gMesesProcesados[2] = QStringLiteral("X");
    ImprimeDeclaracionesProcesadas();
    const QString t = all();
    EXPECT_TRUE(t.contains(QStringLiteral("DECLARACIONES PROCESADAS A.C. 2021"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina : 1")));
    for (const char* s : {"RUT del", "Contribuyente", "Abreviado", "12.345.678-5", "FERRETERIA"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    EXPECT_EQ(fake().texts().filter(QStringLiteral("X")).size(), 2);
    EXPECT_EQ(fake().endCount(), 1);
}

TEST_F(SheetPrinters, ProcessedDeclarationsOfEveryTaxpayer)
{
    gTipoImpresion = 10;
    gAnoDeclaracionesProcesadas = 2021;
    // filas is how many rows the list holds, cantidad the count announced to the routine, and
    // paginas the pages expected. With 2 rows and a count of 5, printing must stop at the second
    // row.
    struct Case {
        const char* name;
        int filas, cantidad, paginas;
    };
    const Case cases[] = {
        {"no row: the heading on one page", 0, 0, 1},
        {"a count beyond the rows prints the rows held", 2, 5, 1},
        {"rows beyond a page continue with the heading", 80, 80, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The printer's record adds up over calls, so without this the counts would include the
        // previous case.
        fake().reset();
        gDeclaracionesProcesadas.clear();
        for (int i = 0; i < c.filas; ++i) {
            vt::session::PrintState::DeclaracionProcesada d;
            d.Rut = QStringLiteral("123456785");
            d.NombreCorto = QStringLiteral("EMPRESA %1").arg(i + 1);
            d.Marcas[11] = QStringLiteral("X");
            gDeclaracionesProcesadas.push_back(d);
        }
        gNumDeclaracionesProcesadas = c.cantidad;
        ImprimeDeclaracionesProcesadasTodos();
        // The RUT is stored bare, as 123456785, and formatted on printing. It appears once per
        // row, while "Abreviado" belongs to the heading and so appears once per page.
        EXPECT_EQ(fake().texts().filter(QStringLiteral("12.345.678-5")).size(), c.filas);
        EXPECT_EQ(fake().texts().filter(QStringLiteral("Abreviado")).size(), c.paginas);
        EXPECT_TRUE(fake().textsOnPage(c.paginas).join('|').contains(QStringLiteral("RUT del")));
        EXPECT_TRUE(fake().textsOnPage(c.paginas).join('|').contains(QStringLiteral("Pagina : %1").arg(c.paginas)));
        // Two pages are still one document: the end is signalled once, after the last page.
        EXPECT_EQ(fake().endCount(), 1);
    }
}

class Form50Draft : public SheetPrinters {
protected:
    void SetUp() override
    {
        SheetPrinters::SetUp();
        gNombreContribuyente = QStringLiteral("ANA");
        gPaternoContribuyente = QStringLiteral("SOTO");
        gMaternoContribuyente = QString();
        gLineasF50 = {};
        for (int i = 1; i <= 47; ++i)
            gLineasF50[size_t(i)].nLinea = int16_t(i);
        gLineasF50[1].cDescripc = QStringLiteral("Intereses");
        // These print as 1.234.567 and, being negative, as (5).
        gLineasF50[1].ndBase = 1234567;
        gLineasF50[1].ndImpuesto = -5;
        gLineasF50[6].cTasa = QStringLiteral("20%");
        gLineasF50[7].cCod1 = QStringLiteral(" 35 ");
        gLineasF50[7].cTasa = QStringLiteral("35%");
        gLineasF50[40].cDescripc = QStringLiteral("Linea cuarenta");
    }
};

TEST_F(Form50Draft, TitleLinesAndAmountsByYear)
{
    struct Case {
        int ano;
        const char* titulo;
        bool linea40;
    };
    for (const Case& c : {Case{2002, "FORMULARIO 50 BORRADOR (L1 a L34)", false},
                          Case{2003, "FORMULARIO 50 BORRADOR (L1 a L42)", true}}) {
        SCOPED_TRACE(c.ano);
        fake().reset();
        gSesionLibros.nAno = int16_t(c.ano);
        gSesionLibros.nMes = 7;
        // With 0 the draft is the consolidated one; the establishment test below sets 1.
        gImprimeF50Retenciones = 0;
        ImprimeF50Borrador(0, 7, 1);
        const QString t = all();
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.titulo))) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Linea cuarenta")), c.linea40);
        for (const char* s : {"Julio", "12.345.678-5", "ANA SOTO", "1.234.567", "(5)", "    20%", "35] 35%",
                              "Líneas 1 a la 5 Tasa 35%", "Crédito Art.63"}) {
            // Some of these strings have accents, so they are read as UTF-8; fromLatin1 would
            // garble "Líneas" and never match.
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        }
        EXPECT_FALSE(t.contains(QStringLiteral("Establecimiento"))) << "no branch line when consolidated";
    }
}

TEST_F(Form50Draft, TheEstablishmentLineFromTheWithholdingsBook)
{
    vt::db::Error err;
    ASSERT_TRUE(
        vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true));
    gSesionLibros.nAno = 2021;
    gSesionLibros.nMes = 3;
    gImprimeF50Retenciones = 1;
    ImprimeF50Borrador(1, 3, 1);
    EXPECT_TRUE(all().contains(QStringLiteral("Establecimiento: ")));
    EXPECT_TRUE(all().contains(QStringLiteral("CASA MATRIZ"))) << all().toStdString();

    // An establishment without its row prints the draft without the line.
    fake().reset();
    // The number 99 goes into the session as well as the argument, so neither leads back to the
    // establishment printed above.
    gSesionLibros.nlNumItemSuc = 99;
    ImprimeF50Borrador(1, 3, 99);
    EXPECT_FALSE(all().contains(QStringLiteral("Establecimiento")));
    EXPECT_TRUE(all().contains(QStringLiteral("FORMULARIO 50 BORRADOR (L1 a L42)")));
}

// Needs no fixture, as the name depends on the number alone. The values just outside 1 to 12 give
// an empty string.
TEST(Form50Months, Names)
{
    EXPECT_EQ(NombreMesF50(1), QStringLiteral("Enero"));
    EXPECT_EQ(NombreMesF50(9), QStringLiteral("Septiembre"));
    EXPECT_EQ(NombreMesF50(0), QString());
    EXPECT_EQ(NombreMesF50(13), QString());
}

} // namespace

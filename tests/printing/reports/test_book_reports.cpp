// The report route of the book print dialog: the withholdings and remunerations books through
// their templates on the recording report control, the establishment line, the landscape switch
// and the Form 29 codes a print of another month must leave alone.

#include "books/store/Establecimientos.h"
#include "form29/CodeStore.h"
#include "platform/db/Recordset.h"
#include "printing/BookPrintRequest.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/ReportControl.h"
#include "session/PrintState.h"
#include "tests/printing/BookPrintFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Tests change pedido and run it through ejecuta(), then read what the report route set on the
// shared control returned by Cryst() and what the fake printer drew.
class BookReports : public BookPrintFixture {
protected:
    void SetUp() override
    {
        BookPrintFixture::SetUp();
        gTipoImpresion = 1;
        gTasaIva = 19; // as the period's opening loads it
        pedido.establishment = 1;
        // A fatal failure in SetUp() keeps the test body from running, so no test prints without
        // its heading loaded.
        ASSERT_TRUE(CargaEncabezadoReporte()) << messages->boxTexts().join(QLatin1Char('|')).toStdString();
    }
    // The report of `libro` for month `mes` of the request.
    void ejecuta(int16_t libro, int16_t mes, bool& impreso)
    {
        // Only the book and the month are overwritten; the other options stay as the test left
        // them, also from one call to the next.
        pedido.book = libro;
        pedido.month = mes;
        EjecutaReporteLibro(pedido, impreso);
    }
    // Official, the book alone, every establishment, entry order.
    vt::printing::BookPrintRequest pedido;
    // Keeps the order in which the values were set, so a position in the list can be compared with
    // the index of a parameter.
    static QStringList settingValues(const char* name)
    {
        QStringList p;
        for (const auto& a : Cryst().settings())
            if (a.name == QLatin1String(name))
                p << a.value;
        return p;
    }
};

TEST_F(BookReports, WithholdingsParametersOfMarchForAllEstablishments)
{
    addWithholding(3, 1, 1, 100000, 11500);
    // A global that an earlier print may have filled; it is emptied so that the establishment line
    // expected below comes from this run.
    gTextoSucursal.clear();
    bool impreso = false;
    ejecuta(1, 3, impreso);
    ASSERT_TRUE(impreso);
    // A parameter is written as name;value;true. The list is compared whole and in order, since
    // the template receives the parameters by index.
    QStringList esperado = {
        "MES;3;true",
        "PARAM1;Establecimiento : Casa Matriz     Dirección : ;true",
        "Nombre;Nombre o Razon Social de la Empresa   :   ANA SOTO ROJAS;true",
        QStringLiteral("Rut;RUT N°") + QString(56, QLatin1Char(' ')) + QStringLiteral(":   12.345.678-5;true"),
        QStringLiteral("Direccion;Dirección") + QString(52, QLatin1Char(' ')) + QStringLiteral(":   Prat 120 ;true"),
        "TITULO;Marzo del 2021;true",
        "CODSUC;0;true",
        "F29;false;true",
        "CENTRA;false;true",
        "BORRADOR;false;true"};
    // Without the summary part, nine of these figures carry a lone quotation mark as their value;
    // F29TOTRETENIDO has a blank after it, so it is added separately.
    for (const char* n : {"F2930BASE", "F29COD50", "F2932BASE", "F29COD151", "F2933BASE", "F29COD153", "F2935BASE",
                          "F29COD56", "F29TOTBASE"})
        esperado << QString::fromLatin1(n) + QStringLiteral(";\";true");
    esperado << QStringLiteral("F29TOTRETENIDO;\" ;true");
    // The centralisation figures are sent with an empty value, not with the quotation mark of the
    // summary ones.
    for (const char* n :
         {"CENHONORARIO", "CENPARTICIPACIONES", "CENTOTHP", "CENCAPMOVI", "CENACTMINERA", "CENREMUTIL", "CENOTROREMEXT",
          "CENTOTDOR", "CENDRCAPMOV", "CENDRHON", "CENDRPAR", "CENDRMIN", "CENIMPADIC35", "CENIMPADICOT", "CENTOTDR"})
        esperado << QString::fromLatin1(n) + QStringLiteral(";;true");
    esperado << QStringLiteral("LIBRO;true;true");
    EXPECT_EQ(settingValues("ParameterFields"), esperado);
    QStringList indices;
    for (const auto& a : Cryst().settings())
        if (a.name == QLatin1String("ParameterFields"))
            indices << QString::number(a.index);
    // The expected list adds up to 10 + 9 + 1 + 15 + 1 = 36 parameters, so the last index is 35.
    ASSERT_EQ(indices.size(), 36);
    EXPECT_EQ(indices.last(), QStringLiteral("35"));
    EXPECT_EQ(settingValues("WindowTitle"), QStringList{"Libro de Retenciones"});
    EXPECT_EQ(settingValues("SubreportToChange").first(), QStringLiteral("ResumenRetenciones.rpt"));
    // The end of the path is compared, as the folder before it belongs to the test's own
    // installation.
    EXPECT_TRUE(settingValues("ReportFileName").first().endsWith(QLatin1String("/PAR/Retenciones_2011.rpt")));
    // The template printed the book's detail with its direct layout: the RUT in its form with the
    // name, the type's name, the day, the page's and the running totals; the alias stays open.
    const QStringList t = printers->fake.texts();
    for (const char* texto :
         {"11.111.111-1 PEREZ JUAN", "G Honorarios", "100.000", "Total por Página", "Total Acumulado"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto << t.join('|').toStdString();
    // Detail and totals go out in a single print job.
    EXPECT_EQ(printers->jobs.size(), 1u);
    // The report reads the same database, and the run must leave the program's own connection to
    // it open.
    EXPECT_TRUE(nol().isOpen());
}

TEST_F(BookReports, SortFieldFollowsTheOrder)
{
    addWithholding(3, 1, 1, 1000, 115);
    const struct {
        int16_t orden;
        QStringList sort;
    } casos[] = {
        {0, {}}, {1, {"+{mPersonas.sRut}"}}, {2, {"+{mPersonas.sNombre}"}}, {3, {"+{Retenciones.dtFechaDoc}"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orden);
        pedido.order = c.orden;
        bool impreso = false;
        ejecuta(1, 3, impreso);
        // The test does not reset the shared control between rounds, so an exact list also shows
        // that a run drops the sort field of the one before.
        EXPECT_EQ(settingValues("SortFields"), c.sort);
        EXPECT_EQ(Cryst().LastErrorNumber, 0) << Cryst().LastErrorString.toStdString();
    }
}

TEST_F(BookReports, DraftFiguresOfOneEstablishment)
{
    addWithholding(3, 1, 1, 100000, 11500);
    // A second type with negative amounts, so the totals have to subtract: 100000 - 2000 = 98000
    // and 11500 - 300 = 11200.
    addWithholding(3, 1, 30, -2000, -300);
    addWithholding(3, 2, 1, 999999, 99999); // another establishment stays out
    pedido.official = false;
    pedido.summaryPart = pedido.centralisationPart = true;
    pedido.allEstablishments = false;
    bool impreso = false;
    ejecuta(1, 3, impreso);
    const QStringList p = settingValues("ParameterFields");
    // Asserted because the checks below index the list directly.
    ASSERT_EQ(p.size(), 36);
    // The establishment's own number; a print of all of them sends 0 here.
    EXPECT_EQ(p[6], QStringLiteral("CODSUC;1;true"));
    // Upper case when the summary is printed, while a print without it sends "false". The strings
    // are compared exactly, so the case counts.
    EXPECT_EQ(p[7], QStringLiteral("F29;TRUE;true"));
    EXPECT_EQ(p[9], QStringLiteral("BORRADOR;true;true"));
    // Negative amounts are written in parentheses, with a dot for the thousands.
    EXPECT_EQ(p[10], QStringLiteral("F2930BASE;(2.000);true"));
    EXPECT_EQ(p[12], QStringLiteral("F2932BASE;100.000;true"));
    // Totals carry a "$" that the single lines do not, and the withheld total also ends in a
    // blank.
    EXPECT_EQ(p[18], QStringLiteral("F29TOTBASE;$98.000;true"));
    EXPECT_EQ(p[19], QStringLiteral("F29TOTRETENIDO;$11.200 ;true"));
    EXPECT_EQ(p[20], QStringLiteral("CENHONORARIO;100.000;true"));
    // The fees total takes the 100000 of type 1 and not the -2000 of type 30.
    EXPECT_EQ(p[22], QStringLiteral("CENTOTHP;$100.000;true"));
    // The summary and centralisation pages follow the book's page.
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("RESUMEN PARA FORMULARIO 29 DE IMPUESTOS RETENIDOS")));
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("CENTRALIZACION DEL LIBRO DE RETENCIONES")));
    EXPECT_FALSE(printers->fake.texts().contains(QStringLiteral("999.999")));
}

TEST_F(BookReports, PrintOfAnotherMonthStoresNoCode)
{
    // Worked month October (from the fixture); the print is of March.
    addWithholding(3, 1, 1, 100000, 11500, 3000);
    pedido.official = false;
    pedido.summaryPart = true;
    bool impreso = false;
    ejecuta(1, 3, impreso);
    // Counts rows in the table itself, so even a code stored with an amount of 0 would be noticed.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT Count(*) FROM F29_child_1 WHERE f29Codigo = '155'")).toInt(), 0);
    // The worked month's own print does store it.
    addWithholding(10, 1, 1, 100000, 11500, 3000);
    // The same request and amounts in the worked month. Without this half, the zero count above
    // would also hold if the print never stored the code.
    ejecuta(1, 10, impreso);
    EXPECT_EQ(TraerValorCodigoF29(QStringLiteral("155")), 3000);
}

TEST_F(BookReports, RemunerationsCentralisationTotals)
{
    // The figures balance: 1500000 less 150000, 105000, 20000 and 9000 leaves the 1216000 of
    // ndLiquido.
    exec(nol(), QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase, ndCotizPension, "
                               "ndCotizSalud, ndImptoUnico, ndSeguroDesPer, ndCotizacAdicio, ndCotizacMutual, "
                               "ndSeguroDesEmp, ndLiquido) VALUES ('111111111', 3, 1, 1500000, 150000, 105000, "
                               "20000, 9000, 1000, 800, 2000, 1216000)"));
    pedido.official = false;
    pedido.centralisationPart = true;
    bool impreso = false;
    ejecuta(0, 3, impreso);
    ASSERT_TRUE(impreso);
    const QStringList p = settingValues("ParameterFields");
    ASSERT_EQ(p.size(), 42);
    EXPECT_EQ(p[7], QStringLiteral("F29;false;true"));
    // The summary is off, so its figures hold the lone quotation mark seen in the withholdings
    // book.
    EXPECT_EQ(p[10], QStringLiteral("F29IUT;\";true"));
    EXPECT_EQ(p[14], QStringLiteral("CENSB;1.500.000;true"));
    EXPECT_EQ(p[31], QStringLiteral("CENSD ;9.000;true"));
    // Total discounts take the employee's unemployment insurance, not the employer's.
    EXPECT_EQ(p[35], QStringLiteral("CENTD ;$284.000;true"));
    // The employer's side: 1000 + 800 + 2000 = 3800, written without the thousands dot that the
    // other amounts have.
    EXPECT_EQ(p[40], QStringLiteral("CENTO ;$3800;true"));
    EXPECT_EQ(p[41], QStringLiteral("LIBRO;true;true"));
    EXPECT_EQ(settingValues("WindowTitle"), QStringList{"REMUNERACIONES"});
}

TEST_F(BookReports, PurchasesLandscapeFromFiveColumns)
{
    pedido.book = 2;
    pedido.month = 10;
    // The second case adds one more amount column, which is the step from upright to landscape.
    // The number of values has to match the columns named, as it builds the VALUES list.
    const struct {
        const char* columnas;
        int valores;
        uint8_t horizontal;
    } casos[] = {{"ndTotNeto, ndTotExento, ndIVA, ndTotDocumen", 4, 0},
                 {"ndTotNeto, ndTotExento, ndIVA, ndTotOtrosImpto, ndTotDocumen", 5, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valores);
        // The page follows the columns in use, so the row of the round before must not count.
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        QStringList valores;
        for (int i = 0; i < c.valores; ++i)
            valores << QStringLiteral("100");
        exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                                   "nlNumDoc, dtFechaDoc, bNula, %1) VALUES (1, 10, 30, 0, '111111111', 5, "
                                   "'2021-10-05', 0, %2)")
                        .arg(QLatin1String(c.columnas), valores.join(QStringLiteral(", "))));
        // The title is looked for with contains(), which could match a setting left by the
        // previous round.
        Cryst().Reset();
        ImprimeLibroElegidoReporte(pedido);
        EXPECT_EQ(gReporteHorizontal, c.horizontal);
        EXPECT_TRUE(settingValues("WindowTitle").contains(QStringLiteral("LIBRO DE COMPRAS")))
            << settingValues("WindowTitle").join('|').toStdString();
    }
}

TEST_F(BookReports, EmptyBookPrintsNothing)
{
    for (int16_t libro : {0, 1}) {
        // Starts as true, so the check proves that the run itself sets it to false.
        bool impreso = true;
        ejecuta(libro, 3, impreso);
        EXPECT_FALSE(impreso);
    }
    EXPECT_TRUE(printers->jobs.empty());
}

TEST_F(BookReports, HeadOfficeLineTakesTheTaxpayerAddress)
{
    // Both establishments get the same text for a missing address, so the difference in the result
    // comes from which of them is the head office.
    exec(defl(), QStringLiteral("UPDATE Sucursales SET sDireccion = 'Sin Dirección' WHERE nlNumItem = 1"));
    exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (2, 'S2', "
                                "'Bodega', 'Sin Dirección')"));
    // The head office takes the taxpayer's address in place of that text; the other establishment
    // prints it as stored.
    const struct {
        int32_t sucursal;
        const char* texto;
    } casos[] = {{1, "Establecimiento : Casa Matriz     Dirección : Prat  120  Depto. 4B, Temuco"},
                 {2, "Establecimiento : Bodega     Dirección : Sin Dirección"}};
    for (const auto& c : casos) {
        vt::db::Recordset rs;
        ASSERT_TRUE(AbrirSucursal(rs, c.sucursal));
        EXPECT_EQ(TextoSucursalReporte(rs, pedido), QString::fromUtf8(c.texto));
    }
    // A request that is not for a book gets no establishment line, even for the head office that
    // had one above.
    pedido.isBook = false;
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirSucursal(rs, 1));
    EXPECT_EQ(TextoSucursalReporte(rs, pedido), QString());
}

} // namespace
} // namespace vt::test

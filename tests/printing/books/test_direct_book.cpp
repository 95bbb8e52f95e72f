// The direct book print on the fake surface: the table engine's pages and totals, the driver's
// page order over establishments, "SIN MOVIMIENTO", the portrait warning, the page count of the
// header, and the purchases by account.

#include "books/store/Establecimientos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "printing/BookPrintRequest.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/books/BookSummaries.h"
#include "printing/books/BookTable.h"
#include "printing/books/ImpNolRem.h"
#include "printing/page/PrtWin.h"
#include "tests/printing/BookPrintFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Drives whole book prints against a recording surface and checks what ended up on which page.
// SetUp puts the page setup and the printing globals into a known draft state. The tests then
// insert rows with SQL, switch the globals they need, start a print and read back the recorded
// texts through pages() and pageOrder(). The print state lives in globals, so a test that prints
// twice must reset the surface, and must set gNumeroPagina back to 1 before it relies on page
// numbers again.
class DirectBook : public BookPrintFixture {
protected:
    // The base SetUp comes first because it provides the printers object used right after it. The
    // surface is reset only after the page is configured, so a test starts with no recorded
    // operations. The defaults select October, a draft, all establishments and the withholdings
    // book, without summaries.
    void SetUp() override
    {
        BookPrintFixture::SetUp();
        QString nombre = printers->currentPrinter();
        // A fatal failure in SetUp makes gtest skip the test body, so no book is printed on a page
        // that could not be configured.
        ASSERT_EQ(ConfiguraPagina(nombre, {}), 0);
        AreaPaginaPorDefecto();
        FijaReservaInferior(0);
        printers->fake.reset();
        PosicionaXY(0, 0);
        gNumeroPagina = 1;
        gTipoImpresion = 1;
        gImprimeLibrosAux = true;
        gImpresionOficial = false;
        gImprimeParteLibro = true;
        gImprimeResumenF29 = gImprimeParteCentraliza = false;
        gTodasSucursales = true;
        gMesImpresion = 10;
        // As the tests below use it, 1 is the withholdings book, 2 the purchases and 0 the
        // remunerations.
        gLibroAImprimir = 1;
    }
    vt::print::FakeSurface& fake() { return printers->fake; }
    // Pages of the last document (the surface starts over at its end).
    int pages()
    {
        // Takes the highest page number among the recorded operations, so a run that drew nothing
        // gives 0.
        int n = 0;
        for (const auto& op : printers->fake.ops)
            n = std::max(n, op.page);
        return n;
    }

    // n is the resulting total, not the number added: the loop starts at 2 because establishment
    // 1, "Casa Matriz", is already there. With n = 3 it inserts 2 and 3; with n = 1 it inserts
    // nothing.
    void establishments(int n)
    {
        for (int id = 2; id <= n; ++id) {
            exec(defl(),
                 QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (?, "
                                "?, ?, 'Calle')"),
                 {id, QStringLiteral("S%1").arg(id), QStringLiteral("Sucursal %1").arg(id)});
            // The month must match gMesImpresion, which SetUp sets to 10, for the establishment to
            // belong to the printed month.
            exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (?, 10, 1)"),
                 {id});
        }
    }
    // What each page shows first: the part title or "L" for a book page, and its establishment.
    QStringList pageOrder()
    {
        // Builds one entry per page. A book page gives the bare establishment name, a form 29
        // summary "R:" plus the name, and a consolidated page only its prefix, since it names no
        // establishment. A page with none of these texts gives "-".
        QStringList orden;
        for (int p = 1; p <= pages(); ++p) {
            const QStringList t = printers->fake.textsOnPage(p);
            QString pagina;
            for (const QString& s : t) {
                // The label is 18 characters long and a run of five spaces ends the name, so
                // "Establecimiento : Sucursal 2     ..." yields "Sucursal 2". The name is appended
                // and the prefixes are prepended, so the order of the texts on the page does not
                // matter.
                if (s.startsWith(QLatin1String("Establecimiento : ")))
                    pagina += s.mid(18, s.indexOf(QLatin1String("     ")) - 18);
                if (s.startsWith(QLatin1String("RESUMEN PARA FORMULARIO 29")))
                    pagina.prepend(QStringLiteral("R:"));
                if (s.startsWith(QLatin1String("RESUMEN LIBRO DE RETENCIONES CONSOLIDADO")))
                    pagina.prepend(QStringLiteral("C:"));
            }
            orden << (pagina.isEmpty() ? QStringLiteral("-") : pagina);
        }
        return orden;
    }
};

TEST_F(DirectBook, ElevenRecordsAtTenAPage)
{
    // The users' settings, whatever the machine's: "/" of a date format is their separator "-".
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    exec(nol(), QStringLiteral("CREATE TABLE Prueba (n INTEGER, doc TEXT, fecha DATETIME, monto DOUBLE)"));
    // Eleven rows at ten a page leave a single row for page 2, and that row carries the Null
    // amount.
    for (int i = 1; i <= 11; ++i)
        exec(nol(), QStringLiteral("INSERT INTO Prueba VALUES (?, ?, '2021-10-05 00:00:00', ?)"),
             {i, QString::number(i), i == 11 ? QVariant() : QVariant(1000.0 * i)});
    DisenoLibro d;
    d.FilasPorPagina = 10;
    d.FilasTitulo = d.FilasDetalle = d.FilasTotal = 1;
    d.ColumnasTitulo = d.ColumnasDetalle = d.ColumnasTotal = 4;
    MatricesLibro m;
    // The matrices are sized from the design, so its row and column counts must be set before this
    // call and the cells defined after it.
    m.dimensiona(d);
    // Column 1 holds the totals' captions; the document number (a text) and the amount are summed.
    const QString formatos[] = {QString(), QStringLiteral("00000"), QStringLiteral("dd/mm/yy"),
                                QStringLiteral("#,##0;(#,##0)")};
    const QString campos[] = {QString(), QStringLiteral("doc"), QStringLiteral("fecha"), QStringLiteral("monto")};
    // Columns are numbered from 1 while the two arrays start at 0, hence the c - 1. Only columns 2
    // and 4 get the sum flag of -1.
    for (int c = 1; c <= 4; ++c) {
        const int16_t suma = c == 2 || c == 4 ? -1 : 0;
        DefineTituloLibro(m.titulos, 1, int16_t(c), c == 1 ? QStringLiteral("x") : campos[c - 1], 3, 3, 0);
        DefineTituloLibro(m.titulosTotales, 1, int16_t(c), QString(), 3, 2, 0);
        DefineCampoLibro(m.campos, 1, int16_t(c), campos[c - 1], formatos[c - 1], 2, 0, suma);
        // Page totals and running totals share format and flags, so any difference between them in
        // the output comes from the summing itself.
        for (auto* t : {&m.totalesPagina, &m.totalesAcumulados})
            DefineTotalLibro(*t, 1, int16_t(c), 0, formatos[c - 1], 2, 0, suma);
    }
    vt::db::Error err;
    auto rs = nol().openRecordset(QStringLiteral("SELECT * FROM Prueba ORDER BY n"), err);
    // Counting comes before printing and leaves the record count in the design, as the next check
    // shows.
    ASSERT_EQ(CuentaRegistrosLibro(d, rs), 0);
    EXPECT_EQ(d.TotalRegistros, 11);
    vt::db::Recordset sucursales;
    ImprimeLibroDirecto(rs, d, m, false, sucursales, QString(), false);
    ASSERT_EQ(pages(), 2); // no empty page after the last one
    const QStringList p1 = fake().textsOnPage(1), p2 = fake().textsOnPage(2);
    EXPECT_TRUE(p1.contains(QStringLiteral("00001")));
    EXPECT_TRUE(p1.contains(QStringLiteral("05-10-21")));
    EXPECT_TRUE(p1.contains(QStringLiteral("55.000"))); // page total of the first ten
    // Page 2: the eleventh record alone, its Null amount empty; the document numbers (text) summed.
    EXPECT_TRUE(p2.contains(QStringLiteral("00011")));
    // The two texts after the caption are the summed columns, document number and amount. On this
    // page they cover record 11 alone: 11 padded to "00011", and "0" because Null adds nothing.
    const auto total = p2.indexOf(QStringLiteral("Total por Página"));
    ASSERT_GE(total, 0);
    EXPECT_EQ(p2.mid(total + 1, 2), (QStringList{"00011", "0"})) << p2.join(QLatin1Char('|')).toStdString();
    // The running total spans both pages: 1 + 2 + ... + 11 = 66 for the document numbers, and
    // 55.000 for the amounts, unchanged by the Null.
    const auto acumulado = p2.indexOf(QStringLiteral("Total Acumulado"));
    ASSERT_GE(acumulado, 0);
    EXPECT_EQ(p2.mid(acumulado + 1, 2), (QStringList{"00066", "55.000"}));
    // The heading repeats on the new page.
    EXPECT_TRUE(p2.contains(QStringLiteral("monto")));

    // Covers the edges of the page division: no rows need no page, exactly ten rows fill one page
    // without opening a second, eleven need two, and zero rows per page gives 0 instead of a
    // division by zero.
    const struct {
        double filas;
        int16_t porPagina, paginas;
    } casos[] = {{0, 10, 0}, {10, 10, 1}, {11, 10, 2}, {25, 0, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(CalculaTotalPaginas(c.filas, c.porPagina), c.paginas) << c.filas;
}

TEST_F(DirectBook, WithholdingsPageOrderOverThreeEstablishments)
{
    establishments(3);
    for (int suc = 1; suc <= 3; ++suc)
        addWithholding(10, suc, 1, 1000.0 * suc, 100.0 * suc);
    gImprimeResumenF29 = true;
    ImprimeLibroElegido(vt::printing::sessionBookRequest());
    // Each withholdings book is followed at once by its own form 29 summary. The two consolidated
    // pages close the document, first the book's and then the form's.
    EXPECT_EQ(pageOrder(), (QStringList{"Casa Matriz", "R:Casa Matriz", "Sucursal 2", "R:Sucursal 2", "Sucursal 3",
                                        "R:Sucursal 3", "C:", "R:"}));
    // The header's page count is the pages printed, and the company block shows in a draft.
    EXPECT_EQ(gTotalPaginas, pages());
    EXPECT_TRUE(fake().textsOnPage(1).contains(QStringLiteral("Nombre o Razón Social de la Empresa")));
    EXPECT_TRUE(fake().textsOnPage(1).contains(QStringLiteral("Pág. 1 de %1").arg(pages())));

    // Official: the three books only, without the company block.
    fake().reset();
    gNumeroPagina = 1;
    // gImprimeResumenF29 is still true here, so it is the official flag alone that drops the
    // summaries from this book.
    gImpresionOficial = true;
    ImprimeLibroElegido(vt::printing::sessionBookRequest());
    EXPECT_EQ(pageOrder(), (QStringList{"Casa Matriz", "Sucursal 2", "Sucursal 3"}));
    EXPECT_FALSE(fake().texts().contains(QStringLiteral("Nombre o Razón Social de la Empresa")));
}

TEST_F(DirectBook, PurchasesPageOrderOverThreeEstablishments)
{
    establishments(3);
    for (int suc = 1; suc <= 3; ++suc)
        exec(nol(),
             QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                            "nlNumDoc, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (?, 10, 30, 0, "
                            "'111111111', ?, '2021-10-05', 0, 1000, 190, 1190)"),
             {suc, 70 + suc});
    gLibroAImprimir = 2;
    gImprimeResumenF29 = true;
    ImprimeLibroElegido(vt::printing::sessionBookRequest());
    const QStringList orden = pageOrder();
    // Unlike the withholdings, the purchases print the books of the three establishments first,
    // then their summaries in the same order, and the consolidated summary last.
    EXPECT_EQ(orden, (QStringList{"Casa Matriz", "Sucursal 2", "Sucursal 3", "R:Casa Matriz", "R:Sucursal 2",
                                  "R:Sucursal 3", "R:"}))
        << orden.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fake().texts().contains(QStringLiteral("RESUMEN PARA FORMULARIO 29 DEL LIBRO DE COMPRAS CONSOLIDADO")));

    fake().reset();
    gNumeroPagina = 1;
    gImpresionOficial = true;
    ImprimeLibroElegido(vt::printing::sessionBookRequest());
    // An official purchases print keeps the summary of each establishment and loses only the
    // consolidated one, going from seven pages to six.
    EXPECT_EQ(pageOrder(), (QStringList{"Casa Matriz", "Sucursal 2", "Sucursal 3", "R:Casa Matriz", "R:Sucursal 2",
                                        "R:Sucursal 3"}));
}

TEST_F(DirectBook, RemunerationsPageCountAndPrint)
{
    establishments(2);
    // The rows repeat the same RUT on purpose of volume only: the expected counts below are per
    // row, not per person.
    auto empleados = [&](int sucursal, int n) {
        for (int i = 0; i < n; ++i)
            exec(nol(),
                 QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndTotalHaber, "
                                "ndLiquido) VALUES ('111111111', 10, ?, 500000, 400000)"),
                 {sucursal});
    };
    empleados(1, 17);
    gImprimeResumenF29 = gImprimeParteCentraliza = true;
    // One establishment with 17 rows takes 6 pages. Two take 16, which is 6 for each plus 4 more.
    const struct {
        int sucursales;
        double paginas;
    } casos[] = {{1, 6}, {2, 16}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sucursales);
        // The second establishment gets its rows only in the second pass. In the first pass it
        // exists without rows, and conFilas must therefore be 1 although two establishments are
        // open in the month.
        if (c.sucursales == 2)
            empleados(2, 17);
        vt::db::Recordset sucursales;
        ASSERT_TRUE(AbrirSucursalesMes(sucursales, 10));
        double paginas = 0, filas = 0, conFilas = 0;
        std::vector<bool> marcas;
        CuentaPaginasLibroRem(paginas, filas, conFilas, sucursales, 10, 8, true, true, true, true, marcas);
        EXPECT_EQ(paginas, c.paginas);
        EXPECT_EQ(conFilas, c.sucursales);
        EXPECT_EQ(filas, 17 * c.sucursales);
    }
    // The book itself, draft with its summary: the header counts what is printed.
    gImprimeParteCentraliza = false;
    gLibroAImprimir = 0;
    ImprimeLibroElegido(vt::printing::sessionBookRequest());
    EXPECT_EQ(gTotalPaginas, pages());
    // The RUT is stored as nine plain digits and printed with dots and a dash before the last one.
    EXPECT_TRUE(fake().texts().contains(QStringLiteral("11.111.111-1")));
    EXPECT_TRUE(fake().texts().contains(QStringLiteral("RESUMEN LIBRO DE REMUNERACIONES CONSOLIDADO")));
    EXPECT_TRUE(fake().texts().contains(QStringLiteral("Línea 35 Cód.48")));
}

TEST_F(DirectBook, EmptyMonthAsksAndPrintsSinMovimiento)
{
    establishments(2);
    // The answer is queued before the print because the question is asked, and must be answered,
    // while the print call is running.
    messages->queueAnswer(vt::msg::Answer::Yes);
    ImprimeLibroElegido(vt::printing::sessionBookRequest());
    ASSERT_FALSE(messages->boxTexts().isEmpty());
    EXPECT_EQ(messages->boxTexts().first(), QStringLiteral("El Libro de Retenciones no tiene datos asociados para "
                                                           "imprimir.\n¿Desea Imprimir el Libro?\n"));
    EXPECT_EQ(messages->lastBox()->icon, vt::msg::Icon::Question);
    // With Yes, each of the two establishments gets its own page with the notice, and the header's
    // page count includes them.
    EXPECT_EQ(fake().texts().count(QStringLiteral("SIN MOVIMIENTO")), 2);
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(gTotalPaginas, 2);

    // Official: only the warning.
    fake().reset();
    // Clearing the messages makes lastBox() refer to the official run and not to the earlier
    // question.
    messages->clear();
    gImpresionOficial = true;
    ImprimeLibroElegido(vt::printing::sessionBookRequest());
    EXPECT_EQ(messages->lastBox()->icon, vt::msg::Icon::Exclamation);
    EXPECT_TRUE(fake().texts().isEmpty());
}

TEST_F(DirectBook, PortraitPurchasesWithFiveColumnsWarn)
{
    gLibroAImprimir = 2;
    // Five amount columns in portrait bring the warning and nothing is drawn; four print without
    // it. The column width is set in both cases, 2.6 and 2.3.
    const struct {
        const char* columnas;
        bool avisa;
        float ancho;
    } casos[] = {{"ndTotNeto, ndTotExento, ndIVA, ndTotOtrosImpto, ndTotDocumen", true, 2.6f},
                 {"ndTotNeto, ndTotExento, ndIVA, ndTotDocumen", false, 2.3f}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columnas);
        // Removes the previous case's document, whose extra amount column would otherwise still
        // count in the second case.
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        // The text is written with five amounts, and the replacement cuts them to four when the
        // case names four columns, so that values and columns match in number.
        exec(nol(),
             QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                            "nlNumDoc, dtFechaDoc, bNula, %1) VALUES (1, 10, 30, 0, '111111111', 5, '2021-10-05', "
                            "0, 100, 100, 100, 100, 100)")
                 .arg(QLatin1String(c.columnas))
                 .replace(QStringLiteral(", 100, 100, 100, 100, 100)"),
                          c.avisa ? QStringLiteral(", 100, 100, 100, 100, 100)")
                                  : QStringLiteral(", 100, 100, 100, 100)")));
        messages->clear();
        fake().reset();
        gNumeroPagina = 1;
        ImprimeLibroElegido(vt::printing::sessionBookRequest());
        EXPECT_EQ(messages->boxTexts().contains(vt::printing::portraitWarning()), c.avisa);
        EXPECT_EQ(fake().texts().isEmpty(), c.avisa);
        EXPECT_FLOAT_EQ(gAnchoColMonto, c.ancho);
    }
}

TEST_F(DirectBook, PurchasesByAccountKeepCreditNotesAndTwoTotals)
{
    exec(defl(),
         QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, nEstado, "
                        "bNacional, bImportado, bBoletasDev) VALUES (7, '1101', 'Mercaderías', 1, 1, 1, 1, 0, 0)"));
    exec(defl(),
         QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, nEstado, "
                        "bNacional, bImportado, bBoletasDev) VALUES (8, '1102', 'Devoluciones', 1, 1, 1, 1, 0, 0)"));
    auto documento = [&](int tipoDoc, int cuenta, double neto) {
        exec(nol(),
             QStringLiteral(
                 "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                 "nlNumDoc, dtFechaDoc, bNula, ndTotNeto, ndNetoRealizable) VALUES (1, 10, 30, ?, '111111111', 1, "
                 "'2021-10-05', 0, ?, ?)"),
             {tipoDoc, neto, neto});
        // Reads back the number the insert received in order to link the detail row to it. This
        // holds as long as the newest document has the highest number.
        const int item = scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM FacturaCompras")).toInt();
        exec(nol(),
             QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, "
                            "nbTipoCta, ndMonto) VALUES (?, ?, 0, 1, ?)"),
             {item, cuenta, neto});
    };
    documento(0, 7, 5000);
    documento(2, 8, 1200); // a credit note alone on its account: a negative net
    // Account -1 stands for a document without an associated account, and its 300 must land in the
    // second total only.
    documento(0, -1, 300);
    // Starts at -1 so that the 2 checked below can only come from the call.
    int32_t n = -1;
    QVector<FilaCuentaCompras> filas;
    EXPECT_FALSE(TotalesComprasPorCuenta(n, filas, 0, 10, 0, 1));
    ASSERT_EQ(n, 2);
    // n counts the accounts alone, while the rows also hold the two totals, at n + 1 and n + 2.
    // Account 8 sits at index 2, so the five entries are not numbered from the first account.
    ASSERT_EQ(filas.size(), 5);
    EXPECT_EQ(filas[2].ndNeto, -1200);
    EXPECT_EQ(filas[3].cDescripcion, QStringLiteral("Total de Montos C/Ctas. Asociadas"));
    // The credit note is subtracted: 5000 - 1200 = 3800. The 300 without an account stays out of
    // this total.
    EXPECT_EQ(filas[3].ndNeto, 3800);
    EXPECT_EQ(filas[4].cDescripcion, QStringLiteral("Total de Montos S/Ctas. Asociadas"));
    EXPECT_EQ(filas[4].ndNeto, 300);
}

} // namespace
} // namespace vt::test

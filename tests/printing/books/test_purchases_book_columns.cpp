// The purchases book's amount columns by every route that shows them: a month holding one column's
// figure (and the document total) is checked by the column check, listed by the total columns
// listing, printed directly and through the report route into PDF files, and read by the report
// templates; each shows the figure under the caption its row of the column table gives.

#include "books/purchases/ColumnasLibroCompras.h"
#include "books/purchases/LibroCompras.h"
#include "printing/books/ImpNolCom.h"
#include "session/SalesState.h"
#include "tests/printing/BookColumnsFixture.h"

#include <map>

namespace vt::test {
namespace {

using vt::books::purchases::ColumnaLibroCompras;
using vt::books::purchases::kColumnasCompras;

// The month's one document: the figure stored in each column, apart from one another so that
// a figure under another's caption shows.
const std::map<std::string, double> kCifras = {
    {"ndTotNeto", 100000},      {"ndTotExento", 2000},     {"ndIVA", 19000},         {"ndIVAIrrecuperable", 4000},
    {"ndTotIvaRetenido", 3000}, {"ndTotOtrosImpto", 5000}, {"ndTotAnticipos", 6000}, {"ndTotDocumen", 133000}};

class PurchasesBookColumns : public BookColumnsFixture {
protected:
    void SetUp() override
    {
        BookColumnsFixture::SetUp();
        gLibroAImprimir = 2;
    }

    // The month holds one national invoice with the total and the column of `c` filled in.
    void documentWith(const ColumnaLibroCompras& c)
    {
        const auto& total = vt::books::purchases::columnaTotalCompras();
        std::vector<std::pair<QString, double>> montos;
        montos.reserve(2);
        montos.emplace_back(total.columna, kCifras.at(total.columna));
        if (&c != &total)
            montos.emplace_back(c.columna, kCifras.at(c.columna));
        oneDocument(QStringLiteral("FacturaCompras"),
                    QStringLiteral("nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, bDocE, sRut, nlNumDoc, "
                                   "nlNumDocTxt, dtFechaDoc"),
                    QStringLiteral("1, 10, 30, 0, 0, 0, '111111111', 501, '501', '2021-10-05'"), montos);
    }
};

TEST_F(PurchasesBookColumns, EachColumnByEveryRoute)
{
    const auto& total = vt::books::purchases::columnaTotalCompras();
    int n = 0;
    for (const ColumnaLibroCompras& c : kColumnasCompras) {
        SCOPED_TRACE(c.campo);
        documentWith(c);
        const QString figura = amountText(kCifras.at(c.columna));

        // The column check switches on the one optional column filled in; the listing names it
        // and the document total.
        ColumnasLibro col;
        int16_t letra = 0;
        ImprimirTotalesCom(10, 1, col, letra);
        EXPECT_EQ(col.Cantidad, c.indiceDirecto > 0 ? 1 : 0);
        if (c.indiceDirecto > 0) {
            EXPECT_TRUE(col.ConDatos[std::size_t(c.indiceDirecto)]);
        }
        QStringList listadas{QString::fromUtf8(total.titulo)};
        if (&c != &total)
            listadas.prepend(QString::fromUtf8(c.titulo));
        ASSERT_EQ(ColumnasTotalesCompras(10, 1), listadas.size());
        for (qsizetype i = 0; i < listadas.size(); ++i)
            EXPECT_EQ(gColumnasTotalesVta[std::size_t(i)], listadas[i]);

        // The direct print, and the report route's, which prints the direct table.
        const auto [directa, informe] = printBothRoutes(++n);
        expectUnder(directa, QString::fromUtf8(c.titulo), figura, QString::fromUtf8(total.titulo));
        expectUnder(informe, QString::fromUtf8(c.titulo), figura, QString::fromUtf8(total.titulo));

        // The report templates read the stored figure through QFacCompras: the landscape one under
        // its own caption, the portrait one under the listing's it was handed.
        CreaVistaFacCompras();
        for (const bool apaisado : {true, false}) {
            SCOPED_TRACE(apaisado ? "landscape" : "portrait");
            const auto* t =
                vt::report::findTemplate(vt::printing::purchasesTemplate(QStringLiteral("202110"), apaisado, false));
            ASSERT_TRUE(t && t->rows);
            const char* rotulo = apaisado ? c.tituloInforme : c.titulo;
            if (rotulo) {
                EXPECT_EQ(reportFigure(*t, QString::fromUtf8(rotulo)),
                          vt::locale::Format(kCifras.at(c.columna), QLatin1String(c.formato)));
            }
        }
    }
}

} // namespace
} // namespace vt::test

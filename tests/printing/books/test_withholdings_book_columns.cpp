// The withholdings book's amount columns by every route that shows them: a month of one
// withholding is summed, printed directly and through the report route into PDF files, and read by
// the report template; each shows its figure under the caption its row of the column table gives,
// the summary of withheld taxes below the book under its own two caption lines, and the report no
// column under a caption it does not show.

#include "books/withholdings/ColumnasLibroRetenciones.h"
#include "books/withholdings/TotalesRet.h"
#include "platform/db/Recordset.h"
#include "tests/printing/BookColumnsFixture.h"

#include <map>

namespace vt::test {
namespace {

using vt::books::withholdings::ColumnaLibroRetenciones;
using vt::books::withholdings::kColumnasRetenciones;

// The month's one withholding, its figures apart from one another so that a figure under another's
// caption shows; the net one is what the gross, the tax and the credit make.
const std::map<std::string, double> kCifras = {
    {"ndBruto", 100000}, {"ndImpto", 10750}, {"ndCredito", 1200}, {"ndNeto", 90450}};

class WithholdingsBookColumns : public BookColumnsFixture {};

TEST_F(WithholdingsBookColumns, EachColumnByEveryRoute)
{
    gLibroAImprimir = 1;
    addRow(1, kCifras.at("ndBruto"), kCifras.at("ndImpto"), QStringLiteral("011111111"), 10, 1, QStringLiteral("100"),
           kCifras.at("ndCredito"));
    ASSERT_EQ(scalar(nol(), QStringLiteral("SELECT ndNeto FROM Retenciones")).toDouble(), kCifras.at("ndNeto"));
    vt::db::Recordset sumas;
    ASSERT_TRUE(AbrirSumasMesRetenciones(sumas, 10, 1));
    const auto [directa, informe] = printBothRoutes(1);
    const auto* t = vt::report::findTemplate(QStringLiteral("Retenciones_2011.rpt"));
    ASSERT_TRUE(t && t->rows);
    const QString resumen = QStringLiteral("Resumen de Impuestos Retenidos");
    const std::vector<std::vector<PdfPage>> impresos{pdfPages(directa), pdfPages(informe)};
    for (const ColumnaLibroRetenciones& c : kColumnasRetenciones) {
        SCOPED_TRACE(c.campo);
        const double cifra = kCifras.at(c.campo);
        EXPECT_EQ(sumas.value(QLatin1String(c.sumaMes)).toDouble(), cifra);

        // Another column's caption, which the figure must stand further from.
        const ColumnaLibroRetenciones& otra =
            &c == &kColumnasRetenciones[0] ? kColumnasRetenciones[3] : kColumnasRetenciones[0];
        const QString rotulo = QString::fromUtf8(c.tituloDirecto);
        expectUnder(directa, rotulo, amountText(cifra), QString::fromUtf8(otra.tituloDirecto));
        expectUnder(informe, rotulo, amountText(cifra), QString::fromUtf8(otra.tituloDirecto));

        // The summary of withheld taxes below the book: its one group's line.
        for (const auto& paginas : impresos) {
            const PdfPage* p = pageWith(paginas, resumen);
            ASSERT_TRUE(p);
            double desde = 0;
            heading(*p, resumen, &desde);
            const auto grupo = phrases(*p, QStringLiteral("I Honorarios"));
            ASSERT_EQ(grupo.size(), 1u);
            const auto titulo =
                stackedCaption(*p, QString::fromUtf8(c.tituloResumen[0]), QString::fromUtf8(c.tituloResumen[1]), desde);
            ASSERT_TRUE(titulo) << c.tituloResumen[0] << " / " << c.tituloResumen[1];
            EXPECT_TRUE(inColumn(*p, *titulo, 4.0, amountText(cifra), grupo.front().yMin));
        }

        // A column the report does not show has nothing under the direct print's caption there.
        if (c.tituloInforme)
            EXPECT_EQ(reportFigure(*t, QString::fromUtf8(c.tituloInforme)),
                      vt::locale::Format(cifra, QLatin1String(c.formato)));
        else
            EXPECT_TRUE(reportFigure(*t, rotulo).isEmpty());
    }
}

} // namespace
} // namespace vt::test

// The sales book's export, receipts and returns amount columns by every route that shows them: a
// month holding a section's documents is checked by the column check, printed directly and through
// the report route into PDF files, and read by the report templates; each shows its figure under
// the caption its row of the column table gives, and a route that does not show a row has no
// column under its caption.

#include "books/sales/ColumnasLibroVentas.h"
#include "printing/books/ImpNolVen.h"
#include "tests/printing/BookColumnsFixture.h"

#include <map>

namespace vt::test {
namespace {

using vt::books::sales::ColumnaBoletas;
using vt::books::sales::kColumnasBoletas;

class SalesSectionColumns : public BookColumnsFixture {
protected:
    void SetUp() override
    {
        BookColumnsFixture::SetUp();
        gLibroAImprimir = 3;
        for (const char* t : {"VentasFacturaNac", "VentasFacturaExp", "VentasBoletas", "VentasDevolucion"})
            exec(nol(), QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
};

// The stored amounts, apart from one another so that a figure under another's caption shows; what
// the direct print shows of them by caption (the gross amount is net and other taxes, the total
// adds the exempt amount) and what the reports show, the net amount as "Total".
const std::vector<std::pair<QString, double>> kGuardadas = {{QStringLiteral("ndTotNeto"), 100000},
                                                            {QStringLiteral("ndTotOtrosImpto"), 5000},
                                                            {QStringLiteral("ndTotExento"), 2000},
                                                            {QStringLiteral("ndIVA"), 19000}};
const std::map<std::string, double> kDirectas = {{"Bruto", 105000}, {"Exento", 2000}, {"Total Docum.", 107000}};
const std::map<std::string, double> kInformes = {
    {"Exento", 2000}, {"Total", 100000}, {"IVA", 19000}, {"IVA Irrec.", 4000}};

// A section, its report template's section and its table, with the one document's fixed columns
// and their values as SQL text.
struct Seccion {
    int16_t numero, plantilla;
    const char *tabla, *fijas, *valores;
};

TEST_F(SalesSectionColumns, ReceiptsAndReturnsByEveryRoute)
{
    const Seccion secciones[] = {
        {33, 2, "VentasBoletas",
         "nlNumItemSuc, nMesWrk, nbTipoVta, bNula, bDocE, sCaja, nlBoletaIni, nlBoletaFin, niCantidad, dtFechaDoc",
         "1, 10, 0, 0, 0, '1', 1001, 1050, 50, '2021-10-05'"},
        {34, 3, "VentasDevolucion", "nlNumItemSuc, nMesWrk, nbTipoVta, niMesDev, bNula, bDocE, nlNumBoleta, dtFechaDoc",
         "1, 10, 0, 0, 0, 0, 1020, '2021-10-05'"},
    };
    int n = 0;
    for (const Seccion& s : secciones) {
        SCOPED_TRACE(s.tabla);
        const bool devoluciones = s.numero == 34;
        auto guardadas = kGuardadas;
        if (devoluciones)
            guardadas.emplace_back(QStringLiteral("ndIvaIrrecuperable"), 4000);
        exec(nol(), QStringLiteral("DELETE FROM VentasBoletas"));
        oneDocument(QLatin1String(s.tabla), QLatin1String(s.fijas), QLatin1String(s.valores), guardadas);

        // The column check switches on the gross and the exempt column: two tables.
        ColumnasLibro col;
        int16_t limite = 0, letra = 0;
        MarcarColumnasConDatosVen(s.numero, 10, 1, col, limite, letra);
        EXPECT_EQ(col.Cantidad, 2);

        const auto [directa, informe] = printBothRoutes(++n);
        const auto* total = vt::books::sales::columnaDirectaBoletas(0);
        const auto* t = vt::report::findTemplate(
            vt::printing::salesSectionTemplate(s.plantilla, QStringLiteral("201410"), false, false));
        ASSERT_TRUE(t && t->rows);
        for (const ColumnaBoletas& c : kColumnasBoletas) {
            SCOPED_TRACE(c.tituloDirecto ? c.tituloDirecto : c.tituloInforme);
            if (c.tituloDirecto) {
                if (c.indiceDirecto > 0) {
                    EXPECT_TRUE(col.ConDatos[std::size_t(c.indiceDirecto)]);
                }
                const QString figura = amountText(kDirectas.at(c.tituloDirecto));
                const QString rotulo = QString::fromUtf8(c.tituloDirecto);
                expectUnder(directa, rotulo, figura, QString::fromUtf8(total->tituloDirecto));
                expectUnder(informe, rotulo, figura, QString::fromUtf8(total->tituloDirecto));
            }
            // The report reads the stored figure; the direct print's own figures are none of its.
            const bool enInforme = c.tituloInforme && (devoluciones || c.enInformeBoletas);
            const char* rotulo = c.tituloInforme ? c.tituloInforme : c.tituloDirecto;
            EXPECT_EQ(reportFigure(*t, QString::fromUtf8(rotulo)),
                      enInforme ? vt::locale::Format(kInformes.at(rotulo), QLatin1String(c.formato)) : QString());
        }
    }
}

TEST_F(SalesSectionColumns, ExportsByEveryRoute)
{
    // The amount in pesos is the direct print's document total.
    const std::map<std::string, double> cifras = {
        {"Monto Mon. Ext.", 600}, {"Monto $", 500000}, {"Total Docum.", 500000}};
    oneDocument(QStringLiteral("VentasFacturaExp"),
                QStringLiteral("nlNumItemSuc, nMesWrk, nbTipoDoc, bNula, nlNumDoc, nlNumDocTxt, dtFechaDoc"),
                QStringLiteral("1, 10, 0, 0, 501, '501', '2021-10-05'"),
                {{QStringLiteral("ndMontoMonExt"), 600}, {QStringLiteral("ndMontoPesos"), 500000}});
    const auto [directa, informe] = printBothRoutes(1);
    const auto* t = vt::report::findTemplate(vt::printing::salesSectionTemplate(1, QString(), false, false));
    ASSERT_TRUE(t && t->rows);
    for (const auto& c : vt::books::sales::kColumnasExportacion) {
        SCOPED_TRACE(c.columna);
        if (c.tituloDirecto) {
            const QString rotulo = QString::fromUtf8(c.tituloDirecto), figura = amountText(cifras.at(c.tituloDirecto));
            expectUnder(directa, rotulo, figura, rotulo);
            expectUnder(informe, rotulo, figura, rotulo);
        }
        EXPECT_EQ(reportFigure(*t, QString::fromUtf8(c.tituloInforme)),
                  vt::locale::Format(cifras.at(c.tituloInforme), QLatin1String(c.formato)));
    }
}

} // namespace
} // namespace vt::test

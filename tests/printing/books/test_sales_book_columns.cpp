// The national sales book's amount columns by every route that shows them: a month holding one
// column's figure (and the document total) is checked by the column check, listed by the total
// columns listing, printed directly and through the report route into PDF files, and read by the
// report templates; each shows the figure under the caption its row of the column table gives.

#include "books/sales/ColumnasLibroVentas.h"
#include "books/sales/ListadosVentas.h"
#include "printing/books/ImpNolVen.h"
#include "session/SalesState.h"
#include "tests/printing/BookColumnsFixture.h"

#include <map>

namespace vt::test {
namespace {

using vt::books::sales::ColumnaLibroVentas;
using vt::books::sales::kColumnasNacionales;
using vt::books::sales::LugarDirecto;

// The month's one document: the figure stored in each column, and what the print shows of it (the
// rebate goes against the document).
struct Cifra {
    double guardada, impresa;
};
const std::map<std::string, Cifra> kCifras = {
    {"ndTotNeto", {100000, 100000}},      {"ndTotExento", {2000, 2000}},   {"ndIVA", {19000, 19000}},
    {"ndIvaIrrecuperable", {4000, 4000}}, {"ndIVARetenido", {3000, 3000}}, {"ndTotOtrosImpto", {5000, 5000}},
    {"ndTotRecargo", {6000, 6000}},       {"ndRebaja65", {7000, -7000}},   {"ndTotDocumen", {129000, 129000}}};

class SalesBookColumns : public BookColumnsFixture {
protected:
    void SetUp() override
    {
        BookColumnsFixture::SetUp();
        gLibroAImprimir = 3;
    }

    // The month holds one document with the total and `campos` filled in.
    void documentWith(const std::vector<const ColumnaLibroVentas*>& campos)
    {
        const auto& total = vt::books::sales::columnaNacional(LugarDirecto::Total);
        std::vector<std::pair<QString, double>> montos{{total.campo, kCifras.at(total.campo).guardada}};
        for (const ColumnaLibroVentas* c : campos)
            if (c != &total)
                montos.emplace_back(c->campo, kCifras.at(c->campo).guardada);
        oneDocument(QStringLiteral("VentasFacturaNac"),
                    QStringLiteral("nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, nEstadoFact, DelGiro, "
                                   "bINMUEBLE, sRut, nlNumDoc, nlNumDocTxt, dtFechaDoc"),
                    QStringLiteral("1, 10, 0, 1, 0, 0, 2, 0, 0, '111111111', 501, '501', '2021-10-05'"), montos);
    }
};

TEST_F(SalesBookColumns, EachColumnByEveryRoute)
{
    int n = 0;
    for (const ColumnaLibroVentas& c : kColumnasNacionales) {
        SCOPED_TRACE(c.campo);
        // The withheld VAT prints below the second amount column: the VAT it is part of makes one.
        std::vector<const ColumnaLibroVentas*> campos{&c};
        if (c.lugar == LugarDirecto::BajoSegunda)
            campos.insert(campos.begin(), vt::books::sales::columnaNacional("ndIVA"));
        documentWith(campos);
        const QString figura = amountText(kCifras.at(c.campo).impresa);

        // The column check switches on the optional columns filled in; the listing names the
        // month's total columns in the table's order.
        ColumnasLibro col;
        int16_t limite = 0, letra = 0;
        MarcarColumnasConDatosVen(31, 10, 1, col, limite, letra);
        int16_t opcionales = 0;
        QStringList listadas;
        for (const ColumnaLibroVentas* k : campos) {
            if (k->lugar == LugarDirecto::Opcional) {
                ++opcionales;
                EXPECT_TRUE(col.ConDatos[std::size_t(k->indiceDirecto)]) << k->campo;
            }
            if (k->tituloListado)
                listadas << QString::fromUtf8(k->tituloListado);
        }
        EXPECT_EQ(col.Cantidad, opcionales);
        ASSERT_EQ(ColumnasTotalesVtaNac(10, 1), listadas.size());
        for (qsizetype i = 0; i < listadas.size(); ++i)
            EXPECT_EQ(gColumnasTotalesVta[std::size_t(i)], listadas[i]);

        // The direct print, and the report route's, which prints the direct table.
        const QString total = QString::fromUtf8(vt::books::sales::columnaNacional(LugarDirecto::Total).tituloDirecto);
        const auto [directa, informe] = printBothRoutes(++n);
        expectUnder(directa, QString::fromUtf8(c.tituloDirecto), figura, total);
        expectUnder(informe, QString::fromUtf8(c.tituloDirecto), figura, total);

        // The report templates read the stored figure under the report's caption: the landscape
        // one under its own, the portrait one under the listing's it was handed.
        CreaVistaFacVentasNac();
        const auto guardada = vt::locale::Format(kCifras.at(c.campo).guardada, QLatin1String(c.formato));
        for (const bool apaisado : {true, false}) {
            SCOPED_TRACE(apaisado ? "landscape" : "portrait");
            const auto* t = vt::report::findTemplate(vt::printing::salesSectionTemplate(0, QString(), apaisado, false));
            ASSERT_TRUE(t && t->rows);
            const char* rotulo = apaisado || c.lugar == LugarDirecto::Total ? c.tituloInforme : c.tituloListado;
            if (rotulo) {
                EXPECT_EQ(reportFigure(*t, QString::fromUtf8(rotulo)), guardada);
            }
        }
    }
}

} // namespace
} // namespace vt::test

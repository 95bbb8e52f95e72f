// The remunerations book's amount columns by every route that shows them: a draft month of two
// establishments is printed directly and through the report route into PDF files, and read by the
// report template. On the book's page and on the consolidated page each figure stands under its two
// caption lines and on its line of the two a row takes; the report shows the columns it names.

#include "books/remunerations/ColumnasLibroRemuneraciones.h"
#include "tests/printing/BookColumnsFixture.h"

#include <map>

namespace vt::test {
namespace {

using vt::books::remunerations::ColumnaLibroRemuneraciones;
using vt::books::remunerations::kColumnasRemuneraciones;

// The employee of the first establishment, every stored figure apart from the others.
const std::map<std::string, double> kGuardadas = {
    {"ndTotalHaber", 1500000},    {"ndTotalHaberTrib", 1300000}, {"ndTotalHaberNoTrib", 200000},
    {"ndImponiblePrev", 1250000}, {"ndCotizSalud", 87500},       {"ndCotizPension", 143750},
    {"ndDepositoAPV", 30000},     {"ndCotizacVol", 12000},       {"ndSeguroDesPer", 7500},
    {"ndBaseImponible", 1019250}, {"ndImptoUnico", 35600},       {"ndMayRetSolicitada", 9100},
    {"ndOtrosDescuentos", 25000}, {"ndPrestamo", 15000},         {"ndLiquido", 1113450}};

// What the employee's lines print where a column is worked from others: the savings deposit with
// the voluntary contribution, and the discounts of health, pension, both of those and the
// unemployment insurance.
const std::map<std::string, double> kLinea = {{"ndDepoyCotizac", 42000}, {"ndDctos", 280750}};

// What the consolidated page prints where its sum is not the employee's figure: its previsional
// discounts are health and pension only, and its other discounts take in the loan.
const std::map<std::string, double> kConsolidado = {
    {"ndSUMDepoCotizac", 42000}, {"ndSUMDsctos", 231250}, {"ndSUMOtrosDescuentos", 40000}};

double lineFigure(const ColumnaLibroRemuneraciones& c)
{
    const auto k = kLinea.find(c.campo);
    return k != kLinea.end() ? k->second : kGuardadas.at(c.campo);
}

double consolidatedFigure(const ColumnaLibroRemuneraciones& c)
{
    const auto k = kConsolidado.find(c.sumaSucursal);
    return k != kConsolidado.end() ? k->second : lineFigure(c);
}

// Whether `cifra` is printed on the line whose top is at `y`, in the column headed `titulo[0]`
// over `titulo[1]`.
void expectInColumn(const PdfPage& p, const char* const (&titulo)[2], double cifra, double y)
{
    const auto rotulo = stackedCaption(p, QString::fromUtf8(titulo[0]), QString::fromUtf8(titulo[1]));
    ASSERT_TRUE(rotulo) << titulo[0] << " / " << titulo[1];
    EXPECT_TRUE(inColumn(p, *rotulo, 2.1, amountText(cifra), y))
        << amountText(cifra).toStdString() << " under " << titulo[0] << " / " << titulo[1];
}

class RemunerationsBookColumns : public BookColumnsFixture {
protected:
    void SetUp() override
    {
        BookColumnsFixture::SetUp();
        exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
        for (const auto& [id, nombre] : {std::pair{1, "Centro"}, std::pair{2, "Norte"}})
            exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (?, ?, ?)"),
                 {id, QStringLiteral("S%1").arg(id), QLatin1String(nombre)});
        exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (2, 10, 1)"));
        QStringList columnas;
        QVariantList valores;
        for (const auto& [columna, valor] : kGuardadas) {
            columnas << QString::fromStdString(columna);
            valores << valor;
        }
        exec(nol(),
             QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, %1) VALUES ('111111111', 10, 1, "
                            "%2)")
                 .arg(columnas.join(QStringLiteral(", ")),
                      QStringList(valores.size(), QStringLiteral("?")).join(QLatin1Char(','))),
             valores);
        // The second establishment makes the draft print its consolidated page.
        exec(nol(), QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndTotalHaber, ndLiquido) "
                                   "VALUES ('111111111', 10, 2, 7, 7)"));
        gLibroAImprimir = 0;
    }
};

TEST_F(RemunerationsBookColumns, EachColumnByEveryRoute)
{
    const auto [directa, informe] = printBothRoutes(1);
    for (const QString& pdf : {directa, informe}) {
        SCOPED_TRACE(pdf.toStdString());
        const auto paginas = pdfPages(pdf);
        const PdfPage* libro = pageWith(paginas, QStringLiteral("Centro"));
        const PdfPage* consolidado = pageWith(paginas, QStringLiteral("CONSOLIDADO"));
        ASSERT_TRUE(libro && consolidado);
        const PdfWord* rut = libro->find(QStringLiteral("11.111.111-1"));
        const PdfWord* nombre = libro->find(QStringLiteral("PEREZ"));
        const PdfWord* sucursal = consolidado->find(QStringLiteral("CENTRO"));
        ASSERT_TRUE(rut && nombre && sucursal);
        const double entreLineas = nombre->yMin - rut->yMin;
        for (const ColumnaLibroRemuneraciones& c : kColumnasRemuneraciones) {
            SCOPED_TRACE(c.campo);
            expectInColumn(*libro, c.titulo, lineFigure(c), rut->yMin + (c.linea - 1) * entreLineas);
            // The page's total, two lines below: the month's one employee.
            expectInColumn(*libro, c.titulo, lineFigure(c), rut->yMin + (c.linea + 1) * entreLineas);
            expectInColumn(*consolidado, c.tituloConsolidado[0] ? c.tituloConsolidado : c.titulo, consolidatedFigure(c),
                           sucursal->yMin + (c.linea - 1) * entreLineas);
        }
    }

    const auto* t = vt::report::findTemplate(QStringLiteral("Remuneraciones.rpt"));
    ASSERT_TRUE(t && t->rows);
    for (const ColumnaLibroRemuneraciones& c : kColumnasRemuneraciones) {
        if (c.tituloInforme) {
            EXPECT_EQ(
                reportFigure(*t, QString::fromUtf8(c.tituloInforme)),
                vt::locale::Format(kGuardadas.at(c.campo), QLatin1String(vt::books::remunerations::kFormatoMonto)))
                << c.campo;
        }
    }
}

} // namespace
} // namespace vt::test

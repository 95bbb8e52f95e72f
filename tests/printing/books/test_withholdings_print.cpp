// The withholdings book's direct-print layout, page count, consolidated rows and closing summary.
#include "platform/db/Recordset.h"
#include "printing/books/ImpNolRet.h"
#include "session/PrintState.h"
#include "tests/books/withholdings/WithholdingsFixture.h"
#include "tests/printing/ScriptedPage.h"

#include <algorithm>

namespace vt::test {
namespace {

class WithholdingsPrint : public WithholdingsFixture {};

TEST(WithholdingsPrintLayout, BookCellsAndPages)
{
    for (bool borrador : {true, false}) {
        QString titulo, subtitulo;
        DisenoLibro d;
        NombreLibroRet(titulo, d, subtitulo, borrador);
        EXPECT_EQ(d.FilasPorPagina, borrador ? 9 : 10);
        NombreResumenImptoRet(titulo, d, subtitulo, 1, borrador);
        EXPECT_EQ(d.FilasPorPagina, borrador ? 10 : 11);
    }
    QString titulo, subtitulo;
    DisenoLibro d;
    NombreLibroRet(titulo, d, subtitulo, false);
    MatricesLibro m;
    m.dimensiona(d);
    TitulosLibroRet(m.titulos);
    CamposLibroRet(m.campos);
    float ancho = 0;
    for (int c = 1; c <= 8; ++c)
        ancho += m.titulos[1][c].Ancho;
    EXPECT_NEAR(ancho, 23.8, 1e-4);
    EXPECT_EQ(m.campos[1][5].Campo, QStringLiteral("ndBruto"));
    EXPECT_NE(m.campos[1][5].Suma, 0);
    EXPECT_NE(m.campos[2][3].ReglaInferior, 0);
    EXPECT_FALSE(DefineTituloLibro(m.titulos, 3, 1, QStringLiteral("x"), 1, 1, 0)); // outside the matrix
    EXPECT_EQ(CalculaTotalPaginas(20, 10), 2);
    EXPECT_EQ(CalculaTotalPaginas(21, 10), 3);
    EXPECT_EQ(CalculaTotalPaginas(5, 0), 0);

    DisenoLibro r;
    NombreResumenImptoRet(titulo, r, subtitulo, 1, false);
    MatricesLibro s;
    s.dimensiona(r);
    TitulosResumenImptoRet(s.titulos, r, 1);
    CamposResumenImptoRet(s.campos, r, 1);
    EXPECT_EQ(s.titulos[1][5].Ancho, 0);
    EXPECT_TRUE(s.campos[1][5].Campo.isEmpty());
    TitulosResumenImptoRet(s.titulos, r, 11);
    CamposResumenImptoRet(s.campos, r, 11);
    EXPECT_EQ(s.titulos[2][5].Texto, QStringLiteral("Arcas Fiscales"));
    EXPECT_EQ(s.campos[1][5].Campo, QStringLiteral("TArcaFiscal"));
}

TEST_F(WithholdingsPrint, PageCountMarksAndLastPage)
{
    // A draft's consolidated pages counted, with nine rows a page.
    exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
    for (int id : {1, 2, 3})
        exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (?, ?, ?)"),
             {id, QStringLiteral("S%1").arg(id), QStringLiteral("Sucursal %1").arg(id)});
    for (int i = 0; i < 9; ++i) // a full last page
        addRow(1, 100, 10, QStringLiteral("011111111"), 10, 1, QString::number(i + 1));
    addRow(51, 100, 35, QStringLiteral("0"), 10, 3);
    vt::db::Error err;
    auto sucursales = defl().openRecordset(QStringLiteral("SELECT nlNumItem FROM Sucursales ORDER BY nlNumItem"), err);
    QString titulo, subtitulo;
    DisenoLibro d;
    NombreLibroRet(titulo, d, subtitulo, true);
    double paginas = 0, filas = 0, conFilas = 0;
    std::vector<bool> marcas;
    CuentaPaginasLibroRet(paginas, filas, conFilas, sucursales, 10, d, true, true, false, true, marcas);
    EXPECT_EQ(conFilas, 2);
    EXPECT_EQ(filas, 10);
    EXPECT_EQ(marcas, (std::vector<bool>{false, true, false, true}));
    // 1: one page, one more for the exactly full page, one for the Form 29 summary; 3: one page and
    // its summary; consolidated: one page and its summary.
    EXPECT_EQ(paginas, 3 + 2 + 2);
    int16_t ultima = -1;
    FilasUltimaPaginaRet(ultima, 10, 1, d);
    EXPECT_EQ(ultima, 0);

    // The consolidated rows: one per establishment with its withheld tax by group.
    vt::db::Recordset rs;
    ASSERT_TRUE(AbreRegistrosConsolidadoRet(rs, 10));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("sNomSuc")).toString(), QStringLiteral("Sucursal 1"));
    EXPECT_EQ(rs.value(QStringLiteral("ndHonora")).toDouble(), 90); // nine rows of 10
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("ndImpAd35")).toDouble(), 35);

    // A totalized month prints the establishment's name in the payee column.
    ASSERT_TRUE(AbreRegistrosLibroRet(rs, 10, 3, false));
    EXPECT_EQ(rs.value(QStringLiteral("cRutRef")).toString(), QStringLiteral("Sucursal 3"));
    EXPECT_TRUE(rs.value(QStringLiteral("nDia")).isNull());
}

TEST_F(WithholdingsPrint, SummaryGoesToTheEngineOnlyWithAmounts)
{
    vt::print::ScopedScriptedPrinters printers;
    printers->add(QStringLiteral("HP"));
    setUpScriptedPage(*printers);
    ImprimeResumenImptoRet(1, 10, 1, false, 3, false);
    EXPECT_TRUE(printers->fake.ops.empty()); // a month without amounts prints nothing
    addRow(1, 100, 10);
    addRow(51, 100, 35);
    ImprimeResumenImptoRet(1, 10, 1, false, 0, false);
    EXPECT_EQ(newPages(printers->fake), 1); // the last page was full: a page of its own
    const QStringList textos = printers->fake.texts();
    const auto impreso = [&](const QString& t) {
        return std::any_of(textos.begin(), textos.end(), [&](const QString& x) { return x.trimmed() == t; });
    };
    for (const char* t : {"Resumen de Impuestos Retenidos", "I Honorarios", "I Adicional 35%"})
        EXPECT_TRUE(impreso(QString::fromUtf8(t))) << t << ": " << textos.join('|').toStdString();
    double grupos = 0;
    ASSERT_TRUE(CuentaGruposRetencion(grupos, 10, 0));
    EXPECT_EQ(grupos, 2);
}

} // namespace
} // namespace vt::test

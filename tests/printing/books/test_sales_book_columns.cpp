// The national sales book's amount columns by every route that shows them: a month holding one
// column's figure (and the document total) is checked by the column check, listed by the total
// columns listing, printed directly and through the report route into PDF files, and read by the
// report templates; each shows the figure under the caption its row of the column table gives.

#include "books/sales/ColumnasLibroVentas.h"
#include "books/sales/ListadosVentas.h"
#include "platform/locale/Locale.h"
#include "printing/books/ImpNolVen.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "printing/reports/ReportTemplates.h"
#include "printing/reports/ReportWorkTables.h"
#include "session/SalesState.h"
#include "tests/printing/BookPdfFixture.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <cmath>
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

class SalesBookColumns : public BookPdfFixture {
protected:
    QString vista; // where the report route's preview is painted

    void SetUp() override
    {
        BookPdfFixture::SetUp();
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
        vt::printing::registerBookReports();
        ASSERT_TRUE(CargaEncabezadoReporte());
        messages->onModal([this](QDialog& d) {
            if (auto* v = qobject_cast<QPrintPreviewDialog*>(&d)) {
                d.show();
                QCoreApplication::processEvents();
                paintPreviewInto(*v, vista);
            }
        });
        gImprimeLibrosAux = true;
        gLibroAImprimir = 3;
        gImprimeParteLibro = true;
        gImprimeResumenF29 = gImprimeParteCentraliza = false;
    }

    // The month holds one document with the total and `campos` filled in.
    void documentWith(const std::vector<const ColumnaLibroVentas*>& campos)
    {
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        const auto& total = vt::books::sales::columnaNacional(LugarDirecto::Total);
        QStringList columnas{QLatin1String(total.campo)};
        QVariantList valores{kCifras.at(total.campo).guardada};
        for (const ColumnaLibroVentas* c : campos)
            if (c != &total) {
                columnas << QLatin1String(c->campo);
                valores << kCifras.at(c->campo).guardada;
            }
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, "
                            "nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDoc, nlNumDocTxt, dtFechaDoc, %1) VALUES (1, "
                            "10, 0, 1, 0, 0, 2, 0, 0, '111111111', 501, '501', '2021-10-05', %2)")
                 .arg(columnas.join(QStringLiteral(", ")),
                      QStringList(valores.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             valores);
    }

    // The report's rows read the figure the template puts under `rotulo`; empty when it has no
    // column under that caption.
    QString reportFigure(const vt::report::ReportTemplate& t, const QString& rotulo)
    {
        const auto& r = *t.rows;
        QString campo, formato;
        for (const auto& col : r.columns)
            if (col.field.startsWith(QLatin1Char('{')) && r.fieldOfCaption.contains(rotulo)) {
                campo = r.fieldOfCaption.value(rotulo);
                formato = col.format;
            }
        for (const auto& c : r.captions)
            if (c.text == rotulo)
                for (const auto& col : r.columns)
                    if (c.left >= col.left - 100 && c.left <= col.left + col.width) {
                        campo = col.field;
                        formato = col.format;
                    }
        if (campo.isEmpty())
            return {};
        QString donde = r.where;
        donde.replace(QStringLiteral("{MES}"), QStringLiteral("10"))
            .replace(QStringLiteral("{CODSUC}"), QStringLiteral("0"));
        const QVariant v = scalar(nol(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(campo, r.table, donde));
        return vt::locale::Format(v, formato);
    }
};

// The words of `texto` side by side on one line of the page: their left and right ends.
std::optional<std::pair<double, double>> heading(const PdfPage& p, const QString& texto, double* y = nullptr)
{
    const QStringList palabras = texto.split(QLatin1Char(' '));
    for (std::size_t i = 0; i + palabras.size() <= p.words.size(); ++i) {
        bool igual = true;
        for (qsizetype k = 0; igual && k < palabras.size(); ++k)
            igual = p.words[i + k].text == palabras[k] && std::abs(p.words[i + k].yMin - p.words[i].yMin) < 1;
        if (igual) {
            if (y)
                *y = p.words[i].yMax;
            return std::pair{p.words[i].xMin, p.words[i + palabras.size() - 1].xMax};
        }
    }
    return std::nullopt;
}

// Whether `cifra` stands below `rotulo` on the first page of the print, nearer its middle than the
// middle of any other heading of the amounts (the document total's).
void expectUnder(const QString& pdf, const QString& rotulo, const QString& cifra)
{
    const auto paginas = pdfPages(pdf);
    ASSERT_FALSE(paginas.empty()) << pdf.toStdString();
    const PdfPage& p = paginas[0];
    double y = 0;
    const auto h = heading(p, rotulo, &y);
    ASSERT_TRUE(h) << rotulo.toStdString() << " not on the page";
    const auto otro =
        heading(p, QString::fromUtf8(vt::books::sales::columnaNacional(LugarDirecto::Total).tituloDirecto));
    const PdfWord* w = nullptr;
    for (const PdfWord& palabra : p.words)
        if (palabra.text == cifra && palabra.yMin > y && !w)
            w = &palabra;
    ASSERT_TRUE(w) << cifra.toStdString() << " below " << rotulo.toStdString();
    const double centro = (w->xMin + w->xMax) / 2, suyo = (h->first + h->second) / 2;
    EXPECT_TRUE(centro > h->first - 30 && centro < h->second + 30) << cifra.toStdString();
    // The withheld VAT's line shares its column with the total.
    if (otro && (otro->second < h->first || otro->first > h->second)) {
        EXPECT_LT(std::abs(centro - suyo), std::abs(centro - (otro->first + otro->second) / 2)) << cifra.toStdString();
    }
}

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
        const QString directa = install.path(QStringLiteral("directa%1.pdf").arg(++n));
        printToPdf(QStringLiteral("directa%1.pdf").arg(n));
        expectUnder(directa, QString::fromUtf8(c.tituloDirecto), figura);
        vista = install.path(QStringLiteral("informe%1.pdf").arg(n));
        ImprimeLibroElegidoReporte(vt::printing::sessionBookRequest());
        ASSERT_TRUE(QFile::exists(vista)) << messages->boxTexts().join('|').toStdString();
        expectUnder(vista, QString::fromUtf8(c.tituloDirecto), figura);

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

#pragma once
// A book's printed amount columns by every route that shows them: the direct print and the report
// route into PDF files (the report's preview painted into one), the report templates' rows read
// back against the books database, and where a figure stands under its caption on a printed page.

#include "platform/locale/Locale.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "printing/reports/ReportTemplates.h"
#include "printing/reports/ReportWorkTables.h"
#include "tests/printing/BookPdfFixture.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vt::test {

class BookColumnsFixture : public BookPdfFixture {
protected:
    QString vista; // where the report route's preview is painted

    void SetUp() override
    {
        BookPdfFixture::SetUp();
        gTasaIva = 19; // as the period's opening loads it
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
        vt::printing::registerBookReports();
        ASSERT_TRUE(CargaEncabezadoReporte());
        messages->onModal([this](QDialog& d) {
            if (auto* v = qobject_cast<vt::print::PreviewDialog*>(&d)) {
                d.show();
                QCoreApplication::processEvents();
                paintPreviewInto(*v, vista);
            }
        });
        gImprimeLibrosAux = true;
        gImprimeParteLibro = true;
        gImprimeResumenF29 = gImprimeParteCentraliza = false;
    }

    // `tabla` holds the month's one document: the fixed columns and their values as SQL text, and
    // the amounts by column.
    void oneDocument(const QString& tabla, const QString& fijas, const QString& valoresFijos,
                     const std::vector<std::pair<QString, double>>& montos)
    {
        exec(nol(), QStringLiteral("DELETE FROM ") + tabla);
        QStringList columnas;
        QVariantList valores;
        for (const auto& [columna, valor] : montos) {
            columnas << columna;
            valores << valor;
        }
        const QStringList marcas(valores.size(), QStringLiteral("?"));
        exec(nol(),
             QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5)")
                 .arg(tabla, fijas, columnas.join(QStringLiteral(", ")), valoresFijos,
                      marcas.join(QStringLiteral(", "))),
             valores);
    }

    // The book `gLibroAImprimir` printed directly into "directa<n>.pdf" and through its report into
    // "informe<n>.pdf"; the two files' paths.
    std::pair<QString, QString> printBothRoutes(int n)
    {
        const QString directa = QStringLiteral("directa%1.pdf").arg(n);
        printToPdf(directa);
        vista = install.path(QStringLiteral("informe%1.pdf").arg(n));
        ImprimeLibroElegidoReporte(vt::printing::sessionBookRequest());
        EXPECT_TRUE(QFile::exists(vista)) << messages->boxTexts().join('|').toStdString();
        return {install.path(directa), vista};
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

// Every place where the words of `texto` stand side by side on one line of the page, each as one box.
inline std::vector<PdfWord> phrases(const PdfPage& p, const QString& texto)
{
    const QStringList palabras = texto.split(QLatin1Char(' '));
    std::vector<PdfWord> r;
    for (std::size_t i = 0; i + palabras.size() <= p.words.size(); ++i) {
        bool igual = true;
        for (qsizetype k = 0; igual && k < palabras.size(); ++k)
            igual = p.words[i + k].text == palabras[k] && std::abs(p.words[i + k].yMin - p.words[i].yMin) < 1;
        if (igual)
            r.push_back(
                {texto, p.words[i].xMin, p.words[i].yMin, p.words[i + palabras.size() - 1].xMax, p.words[i].yMax});
    }
    return r;
}

// The first place of `texto` on the page: its left and right ends, and in `y` its foot.
inline std::optional<std::pair<double, double>> heading(const PdfPage& p, const QString& texto, double* y = nullptr)
{
    const auto r = phrases(p, texto);
    if (r.empty())
        return std::nullopt;
    if (y)
        *y = r.front().yMax;
    return std::pair{r.front().xMin, r.front().xMax};
}

// The first page of the print that holds `texto`; null when none does.
inline const PdfPage* pageWith(const std::vector<PdfPage>& paginas, const QString& texto)
{
    const auto k =
        std::find_if(paginas.begin(), paginas.end(), [&](const PdfPage& p) { return !phrases(p, texto).empty(); });
    return k == paginas.end() ? nullptr : &*k;
}

// Where the caption `uno` over `dos` (`uno` alone when `dos` is empty) stands on the page, the
// first whose top is below `desde`.
inline std::optional<PdfWord> stackedCaption(const PdfPage& p, const QString& uno, const QString& dos, double desde = 0)
{
    for (const PdfWord& a : phrases(p, uno)) {
        if (a.yMin < desde)
            continue;
        if (dos.isEmpty())
            return a;
        for (const PdfWord& b : phrases(p, dos))
            if (b.yMin > a.yMax - 1 && b.yMin < a.yMax + 8 && b.xMax > a.xMin && b.xMin < a.xMax)
                return PdfWord{{}, std::min(a.xMin, b.xMin), a.yMin, std::max(a.xMax, b.xMax), b.yMax};
    }
    return std::nullopt;
}

// Whether `cifra` stands on the line whose top is at `y`, in the column `ancho` centimetres wide
// whose caption is `rotulo`.
inline bool inColumn(const PdfPage& p, const PdfWord& rotulo, double ancho, const QString& cifra, double y)
{
    const double centro = (rotulo.xMin + rotulo.xMax) / 2, medio = ancho / 2.54 * 72 / 2;
    return std::any_of(p.words.begin(), p.words.end(), [&](const PdfWord& w) {
        return w.text == cifra && std::abs(w.yMin - y) < 1 && std::abs((w.xMin + w.xMax) / 2 - centro) < medio;
    });
}

// Whether `cifra` stands below `rotulo` on the first page of the print that has that heading,
// nearer its middle than the middle of the heading `otro` (the document total's) when that stands
// apart.
inline void expectUnder(const QString& pdf, const QString& rotulo, const QString& cifra, const QString& otroRotulo)
{
    const auto paginas = pdfPages(pdf);
    ASSERT_FALSE(paginas.empty()) << pdf.toStdString();
    // A section of two tables prints its columns on two pages.
    std::size_t k = 0;
    while (k + 1 < paginas.size() && !heading(paginas[k], rotulo))
        ++k;
    const PdfPage& p = paginas[k];
    double y = 0;
    const auto h = heading(p, rotulo, &y);
    ASSERT_TRUE(h) << rotulo.toStdString() << " not on the page";
    const auto otro = heading(p, otroRotulo);
    const PdfWord* w = nullptr;
    for (const PdfWord& palabra : p.words)
        if (palabra.text == cifra && palabra.yMin > y && !w)
            w = &palabra;
    ASSERT_TRUE(w) << cifra.toStdString() << " below " << rotulo.toStdString();
    const double centro = (w->xMin + w->xMax) / 2, suyo = (h->first + h->second) / 2;
    EXPECT_TRUE(centro > h->first - 30 && centro < h->second + 30) << cifra.toStdString();
    // A heading sharing its column with the total (the sales book's withheld VAT) has no other to
    // be nearer than.
    if (otro && (otro->second < h->first || otro->first > h->second)) {
        EXPECT_LT(std::abs(centro - suyo), std::abs(centro - (otro->first + otro->second) / 2)) << cifra.toStdString();
    }
}

} // namespace vt::test

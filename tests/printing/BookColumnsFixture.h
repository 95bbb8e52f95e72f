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

#include <QCoreApplication>
#include <QPrintPreviewDialog>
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

// The words of `texto` side by side on one line of the page: their left and right ends.
inline std::optional<std::pair<double, double>> heading(const PdfPage& p, const QString& texto, double* y = nullptr)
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

#pragma once
// Real PDF output for tests: the desktop printers with the file the test chooses for "PDF",
// installed for the fixture's lifetime, and a PDF read back word by word with pdftotext -bbox
// (points from the page's top-left corner).

#include "platform/print/ui/QtPrinters.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vt::test {

class PdfPrinters : public vt::print::QtPrinters {
public:
    QString file;     // what the file chooser answers; empty cancels
    QString proposed; // what the job proposed

protected:
    QString choosePdfFile(const QString& proposal) override
    {
        proposed = proposal;
        return file;
    }
};

// Installs the printers (a PdfPrinters unless given) and puts the previous service back.
template <typename P = PdfPrinters>
class ScopedPdfPrinters {
public:
    ScopedPdfPrinters()
    {
        auto owned = std::make_unique<P>();
        printers_ = owned.get();
        previous_ = vt::print::install(std::move(owned));
    }
    ~ScopedPdfPrinters() { vt::print::install(std::move(previous_)); }
    P* operator->() { return printers_; }
    P& operator*() { return *printers_; }

private:
    P* printers_;
    std::unique_ptr<vt::print::Service> previous_;
};

// The PDF as text, its columns kept as pdftotext -layout lays them out; pages end with '\f'.
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    const PdfWord* find(const QString& text) const
    {
        for (const PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }
    // The words printed over another (their boxes cross it), by text. Lines set at the font's height
    // share their box edges to a hundredth of a point: that is no crossing.
    QStringList over(const PdfWord& word) const
    {
        QStringList r;
        for (const PdfWord& w : words)
            if (&w != &word && w.yMax > word.yMin + 0.1 && w.yMin < word.yMax - 0.1 && w.xMax > word.xMin + 0.5
                && w.xMin < word.xMax - 0.5)
                r << w.text;
        return r;
    }
};

// The print preview a job opens, painted into the PDF file pdf (on paper of the size when given)
// instead of shown: what the preview would show, as a real PDF. Returns the action for the
// scripted messages' onModal; proposal, when given, receives the document name the job proposed.
inline std::function<void(QDialog&)> previewIntoPdf(const QString& pdf,
                                                    std::optional<QPageSize::PageSizeId> papel = std::nullopt,
                                                    QString* proposal = nullptr)
{
    return [pdf, papel, proposal](QDialog& dialogo) {
        auto* vista = qobject_cast<vt::print::PreviewDialog*>(&dialogo);
        ASSERT_NE(vista, nullptr);
        if (proposal)
            *proposal = vista->printer()->docName();
        QPrinter destino(QPrinter::HighResolution);
        destino.setOutputFormat(QPrinter::PdfFormat);
        destino.setOutputFileName(pdf);
        destino.setFullPage(true);
        if (papel)
            destino.setPageSize(QPageSize(*papel));
        emit vista->paintRequested(&destino);
    };
}

inline std::vector<PdfPage> pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression kPage(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    static const QRegularExpression kWord(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                         "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (const QString& trozo : html.split(QStringLiteral("</page>"))) {
        const auto m = kPage.match(trozo);
        if (!m.hasMatch())
            continue;
        PdfPage page{m.captured(1).toDouble(), m.captured(2).toDouble(), {}};
        for (auto it = kWord.globalMatch(trozo); it.hasNext();) {
            const auto w = it.next();
            // pdftotext writes the word as XML text: its five entities stand for the characters printed.
            QString texto = w.captured(5);
            for (const auto& [entidad, letra] :
                 {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
                texto.replace(QLatin1String(entidad), QLatin1String(letra));
            page.words.push_back({texto, w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                                  w.captured(4).toDouble()});
        }
        pages.push_back(page);
    }
    return pages;
}

// A heading's column on page `numero` (1-based) of `pdf`: between the frame's vertical rules on
// either side of the heading, found on the page drawn at one pixel a point as the pixel columns
// dark on every pixel row of the heading's line; and the rows under it down to the table's first
// "Acumulado" (the running total closing it). Empty when the heading or its rules are not found.
struct PdfColumn {
    double left = 0, right = 0;
    double top = 0, bottom = 0;
};
// Page `numero` (1-based) of `pdf` drawn at one pixel a point; null when it cannot be drawn.
inline QImage pagePicture(const QString& pdf, int numero)
{
    const QString base =
        QDir::temp().filePath(QStringLiteral("vantorel_columna_%1").arg(QCoreApplication::applicationPid()));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                   QStringLiteral("-f"), QString::number(numero), QStringLiteral("-l"),
                                                   QString::number(numero), QStringLiteral("-singlefile"), pdf, base});
    QImage imagen(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".png"));
    return imagen;
}

// The x of the vertical rules dark on every pixel row from `top` to `bottom` (points), left to right.
inline std::vector<double> verticalRules(const QImage& imagen, double top, double bottom)
{
    const int desde = int(std::ceil(top)), hasta = std::min(int(bottom), imagen.height() - 1);
    std::vector<double> reglas;
    for (int x = 0, inicio = -1; x <= imagen.width(); ++x) {
        bool oscura = x < imagen.width() && desde <= hasta;
        for (int y = desde; oscura && y <= hasta; ++y)
            oscura = qGray(imagen.pixel(x, y)) < 160;
        if (oscura && inicio < 0)
            inicio = x;
        else if (!oscura && inicio >= 0) {
            reglas.push_back((inicio + x) / 2.0);
            inicio = -1;
        }
    }
    return reglas;
}

inline std::optional<PdfColumn> columnOf(const QString& pdf, const PdfPage& page, int numero, const QString& heading)
{
    const PdfWord* h = page.find(heading);
    if (!h)
        return std::nullopt;
    const QImage imagen = pagePicture(pdf, numero);
    if (imagen.isNull())
        return std::nullopt;
    const std::vector<double> reglas = verticalRules(imagen, h->yMin, h->yMax + 2);
    const double centro = (h->xMin + h->xMax) / 2;
    const auto derecha = std::upper_bound(reglas.begin(), reglas.end(), centro);
    if (derecha == reglas.begin() || derecha == reglas.end())
        return std::nullopt;
    PdfColumn c{*(derecha - 1), *derecha, h->yMax, page.height};
    for (const PdfWord& w : page.words)
        if (w.text == QLatin1String("Acumulado") && w.yMin > h->yMax && w.yMax < c.bottom)
            c.bottom = w.yMax;
    return c;
}

// A print preview's pages painted into the PDF file `pdf`, on the preview's own page layout.
inline void paintPreviewInto(vt::print::PreviewDialog& vista, const QString& pdf)
{
    QPrinter destino(QPrinter::HighResolution);
    destino.setOutputFormat(QPrinter::PdfFormat);
    destino.setOutputFileName(pdf);
    destino.setFullPage(true);
    destino.setPageLayout(vista.printer()->pageLayout());
    emit vista.paintRequested(&destino);
}

// An amount as the books print it: thousands with dots, no decimals, a negative in parentheses.
inline QString amountText(double v)
{
    QString digitos = QString::number(std::llround(std::abs(v)));
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char('.'));
    return v < 0 ? QLatin1Char('(') + digitos + QLatin1Char(')') : digitos;
}

// The pages as pictures in the temporary folder, for a look.
inline void pdfPictures(const QString& pdf, const QString& name)
{
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                   pdf, QDir::tempPath() + QStringLiteral("/vantorel_") + name});
}

} // namespace vt::test

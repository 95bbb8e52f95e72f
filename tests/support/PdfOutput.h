#pragma once
// Real PDF output for tests: the desktop printers with the file the test chooses for "PDF",
// installed for the fixture's lifetime, and a PDF read back word by word with pdftotext -bbox
// (points from the page's top-left corner).

#include "platform/print/ui/QtPrinters.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <memory>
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
};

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
            page.words.push_back({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
                                  w.captured(3).toDouble(), w.captured(4).toDouble()});
        }
        pages.push_back(page);
    }
    return pages;
}

// The pages as pictures in the temporary folder, for a look.
inline void pdfPictures(const QString& pdf, const QString& name)
{
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                   pdf, QDir::tempPath() + QStringLiteral("/vantorel_") + name});
}

} // namespace vt::test

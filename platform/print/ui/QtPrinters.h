#pragma once
// The desktop's printers: the CUPS queues, plus "PDF" (a file written with QPdfWriter and opened
// with the desktop's viewer) and "Vista previa" (a preview window that prints through the system
// print dialog). Jobs draw in twips through a QPainter scaled to the device, fonts sized in twips
// so that measuring and drawing agree on every device.

#include "platform/print/Printers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPageLayout>
#include <QRawFont>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace vt::print {

// A job's pages as its surface drew them, kept to be painted again: the page a preview shows and
// the printer or file it prints to get them without the job running again. Glyphs are kept as
// their indexes and whole-twip positions, two bytes each where they fit.
class RecordedPages {
public:
    int pageCount() const { return int(pages_.size()); }
    // The orientation the job gave page `page` (0-based).
    QPageLayout::Orientation orientation(int page) const { return pages_[size_t(page)].orientation; }
    // Page `page` on a painter laid in twips of the job's page.
    void paintPage(QPainter& painter, int page) const;
    // Every page on the device, turned and added as the job turned and added them.
    void paintAll(QPainter& painter, QPagedPaintDevice& device) const;

private:
    friend class PainterSurface;
    struct Text {
        QFont font;
        QPointF at;
        QString text;
    };
    struct Run {
        QRawFont raw;
        std::vector<quint16> glyphs; // with xy, two values a glyph
        std::vector<qint16> xy;
        QList<quint32> wideGlyphs; // a run whose glyphs or positions do not fit two bytes
        QList<QPointF> widePositions;
    };
    // What the surface drew between two of its flushes: its texts as they came, its lines, its runs.
    struct Chunk {
        std::vector<Text> texts;
        std::shared_ptr<const std::vector<QLineF>> lines;
        std::vector<Run> runs;
    };
    // A chunk, a new page or the orientation of the pages from the next one on.
    struct Step {
        enum Kind : quint8 { Draw, NewPage, Turn } kind;
        QPageLayout::Orientation orientation = QPageLayout::Portrait; // Turn
        std::size_t chunk = 0;                                        // Draw
    };
    struct Page {
        QPageLayout::Orientation orientation;
        std::size_t firstChunk = 0, endChunk = 0;
    };
    void paintChunk(QPainter& painter, const Chunk& chunk) const;

    std::vector<Chunk> chunks_;
    std::vector<Step> steps_;
    std::vector<Page> pages_;
    QPageLayout::Orientation next_ = QPageLayout::Portrait;
};

// How much a job's page is shrunk to fit the paper (1: drawn at its size); a page smaller than
// the paper, or a job without a page of its own, keeps its size.
double jobFit(const QPageLayout& paper, const JobRequest& request);

class PainterSurface : public Surface {
public:
    // `fit` (at most 1) shrinks the drawing so that a larger page fits the device.
    void begin(QPainter* painter, QPagedPaintDevice* device, double fit = 1);
    // Draws into `pages` instead of a device, from a first page of the orientation given.
    void beginRecording(RecordedPages& pages, QPageLayout::Orientation orientation);
    void end();
    bool active() const { return painter_ != nullptr || recording_ != nullptr; }
    // The painter's scale and pen as a job's drawing starts.
    static void preparePainter(QPainter& painter, const QPagedPaintDevice& device, double fit);

    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double twips) override { x_ = twips; }
    void setCurrentY(double twips) override { y_ = twips; }
    bool setFont(const SurfaceFont& font) override;
    SurfaceFont font() const override { return font_; }
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    void print(const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void setNextPageOrientation(int16_t orientation) override;
    void endDocument() override;

private:
    // A text of a font as measured: its width and, when the raw font has all its glyphs, the
    // glyphs and their advances that draw it.
    struct Shaped {
        double width = 0;
        QList<quint32> glyphs;
        QList<QPointF> advances;
    };
    // A font and its metrics, built once per font a print uses: a book measures every cell.
    struct Measured {
        QFont font;
        QFontMetricsF metrics;
        QRawFont raw;
        double ascent = 0, height = 0;
        // Texts already measured, a slot for each hash (a later text takes the slot over: a long
        // book prints most of its figures once): a cell's text is measured to fit, to align and to
        // advance, then drawn; the last one is looked up first, without hashing it again.
        struct Slot {
            QString text;
            Shaped shaped;
            bool used = false;
        };
        mutable std::vector<Slot> textos = std::vector<Slot>(1024);
        mutable const Slot* last = nullptr;
        // The glyph (0: the font has none) and advance of each ASCII character, read from the raw
        // font when first met: without kerning a character's glyph and advance are the same beside
        // any other, so a text of them is measured and drawn from the table alone, without hashing
        // or keeping it.
        struct Letra {
            quint32 glyph = 0;
            QPointF advance;
            bool read = false;
        };
        mutable std::array<Letra, 128> ascii{};
    };
    const Measured& measured() const;
    const Shaped& shaped(const QString& text) const;
    // The font's ASCII entry for `c`, read when first met; null beyond the table or without a glyph.
    static const Measured::Letra* letra(const Measured& m, QChar c)
    {
        if (c.unicode() >= m.ascii.size())
            return nullptr;
        const Measured::Letra& l = m.ascii[c.unicode()];
        if (!l.read)
            readLetter(m, c.unicode());
        return l.glyph != 0 ? &l : nullptr;
    }
    static void readLetter(const Measured& m, char16_t c);
    // The width of a text made of the table's characters alone, from the table; nullopt otherwise.
    static std::optional<double> asciiWidth(const Measured& m, const QString& text);
    // A page's texts of one font go out as one glyph run and its lines as one path, joined end to
    // end where they continue each other: every separate drawing costs the PDF its own operators.
    struct PendingRun {
        QRawFont raw;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    void flush();
    // Drawing goes on a device or into a recording.
    bool drawing() const { return (painter_ != nullptr || recording_ != nullptr) && !ended_; }
    void record(RecordedPages::Step step);

    QPainter* painter_ = nullptr;
    QPagedPaintDevice* device_ = nullptr;
    RecordedPages* recording_ = nullptr;
    // The chunk of the recording this flush fills.
    RecordedPages::Chunk* chunk();
    bool ended_ = false;
    bool chunkOpen_ = false;
    double x_ = 0, y_ = 0;
    SurfaceFont font_{QStringLiteral("Arial"), 10};
    mutable const Measured* current_ = nullptr;
    mutable QHash<QString, std::shared_ptr<const Measured>> fonts_;
    // The runs of the fonts used so far (their lists keep their room from page to page) and the
    // ones this page uses, in the order it first used them.
    std::vector<std::pair<const Measured*, PendingRun>> runs_;
    std::vector<std::size_t> pageRuns_;
    std::vector<QLineF> lines_;
    // The last page's segments and the lines they were joined into: a book's pages repeat their frame.
    std::vector<QLineF> lastSegments_;
    std::shared_ptr<const std::vector<QLineF>> lastJoined_;
};

class QtPrinters : public Service {
public:
    QtPrinters();

    QStringList printers() override;
    QString currentPrinter() override { return current(); }
    bool select(const QString& deviceName) override;
    PrinterInfo info() override;
    bool setOrientation(int16_t orientation) override;
    bool setPaperSize(int16_t paperSize) override;
    bool pageSize(double& width, double& height) override;
    void setupDialog() override;
    bool runJob(const JobRequest& request, const std::function<void()>& job) override;
    Surface& surface() override { return surface_; }

    // Draws a job on a device (a PDF writer, a printer); false when the device would not start or
    // finish the drawing.
    bool paintOn(QPagedPaintDevice& device, const std::function<void()>& job, const JobRequest& request = {});
    // Paints a recorded job on a device (what a preview prints), as paintOn would have drawn it.
    bool paintOn(QPagedPaintDevice& device, const RecordedPages& pages, const JobRequest& request = {});
    // Runs a job into a recording, on the current printer's page.
    std::shared_ptr<const RecordedPages> record(const std::function<void()>& job);
    // The page layout of the current printer's settings, without margins.
    QPageLayout pageLayout() const;

protected:
    // The file a "PDF" output goes to; empty when the user cancels.
    virtual QString choosePdfFile(const QString& proposal);

private:
    bool writePdf(const JobRequest& request, const std::function<void()>& job);
    // The painter begun on the device with the job's scale, or false; `draw` then paints.
    bool paintWith(QPagedPaintDevice& device, const JobRequest& request,
                   const std::function<void(QPainter&, double fit)>& draw);
    struct Settings {
        int16_t orientation = 1;
        int16_t paperSize = 1;
    };
    Settings& settings() { return settings_[current()]; }
    // The printer jobs go to: the system's default until one is selected.
    const QString& current() const;
    mutable std::optional<QString> current_;
    QHash<QString, Settings> settings_;
    PainterSurface surface_;
};

} // namespace vt::print

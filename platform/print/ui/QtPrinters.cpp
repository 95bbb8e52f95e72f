// The desktop's printers: the CUPS queues, plus "PDF" (a file written with QPdfWriter and opened with the
// desktop's viewer) and "Vista previa" (a preview window that prints through the system print dialog).

#include "platform/print/ui/QtPrinters.h"
#include "platform/print/ui/PreviewDialog.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vt::print {
namespace {

constexpr double kTwipsPerPoint = 20;

QFont qtFont(const SurfaceFont& f)
{
    QFont font(f.name.trimmed());
    // Pixel size in twips: the painter is scaled to twips, so the same font measures and draws alike.
    font.setPixelSize(std::max(1, int(f.size * kTwipsPerPoint)));
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    font.setItalic(f.italic);
    font.setStrikeOut(f.strikeout);
    return font;
}

QString fontKey(const SurfaceFont& f)
{
    return f.name.trimmed() + QLatin1Char('|') + QString::number(f.size) + QLatin1Char('|')
           + QString::number(int(f.bold) | int(f.underline) << 1 | int(f.italic) << 2 | int(f.strikeout) << 3);
}

QPageSize::PageSizeId pageId(int16_t paperSize) { return paperSize == 5 ? QPageSize::Legal : QPageSize::Letter; }

// Qt's PDF writer compresses each page through two buffers of 16 MB. glibc maps such blocks anew
// each time, or hands them out from the top of the heap and gives the top back to the system once
// they are freed, with the compressor's own tables under it: either way every page faulted in and
// cleared fresh memory again (a long book spent more time in those faults than in its page
// headers). Blocks that size come from the heap, and freed memory is kept for the next page.
void keepFreedMemory()
{
#ifdef __GLIBC__
    static const bool kept = [] {
        const bool fromHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) != 0;
        return mallopt(M_TRIM_THRESHOLD, 64 << 20) != 0 && fromHeap;
    }();
    Q_UNUSED(kept);
#endif
}

} // namespace

void PainterSurface::preparePainter(QPainter& painter, const QPagedPaintDevice& device, double fit)
{
    painter.scale(fit * device.logicalDpiX() / 1440.0, fit * device.logicalDpiY() / 1440.0);
    QPen pen(Qt::black);
    pen.setWidthF(10); // half a point
    painter.setPen(pen);
}

void PainterSurface::begin(QPainter* painter, QPagedPaintDevice* device, double fit)
{
    painter_ = painter;
    device_ = device;
    recording_ = nullptr;
    ended_ = false;
    x_ = y_ = 0;
    preparePainter(*painter_, *device, fit);
    painter_->setFont(measured().font);
}

void PainterSurface::beginRecording(RecordedPages& pages, QPageLayout::Orientation orientation)
{
    painter_ = nullptr;
    device_ = nullptr;
    recording_ = &pages;
    chunkOpen_ = false;
    ended_ = false;
    x_ = y_ = 0;
    pages = RecordedPages();
    pages.next_ = orientation;
    pages.pages_.push_back({orientation, 0, 0});
}

void PainterSurface::record(RecordedPages::Step step)
{
    if (!recording_ || ended_)
        return;
    RecordedPages& r = *recording_;
    r.steps_.push_back(step);
    if (step.kind == RecordedPages::Step::NewPage)
        r.pages_.push_back({r.next_, r.chunks_.size(), r.chunks_.size()});
    else if (step.kind == RecordedPages::Step::Turn)
        r.next_ = step.orientation;
}

RecordedPages::Chunk* PainterSurface::chunk()
{
    RecordedPages& r = *recording_;
    if (!chunkOpen_) {
        r.chunks_.emplace_back();
        r.steps_.push_back({RecordedPages::Step::Draw, QPageLayout::Portrait, r.chunks_.size() - 1});
        r.pages_.back().endChunk = r.chunks_.size();
        chunkOpen_ = true;
    }
    return &r.chunks_.back();
}

const PainterSurface::Measured& PainterSurface::measured() const
{
    if (!current_) {
        auto& entry = fonts_[fontKey(font_)];
        if (!entry) {
            const QFont f = qtFont(font_);
            const QFontMetricsF metrics(f);
            entry = std::make_shared<const Measured>(
                Measured{f, metrics, QRawFont::fromFont(f), metrics.ascent(), metrics.height()});
        }
        current_ = entry.get();
    }
    return *current_;
}

void PainterSurface::end()
{
    flush();
    painter_ = nullptr;
    device_ = nullptr;
    recording_ = nullptr;
}

bool PainterSurface::setFont(const SurfaceFont& font)
{
    // A size the device cannot draw is refused; the layer then falls back to its default font.
    if (font.name.trimmed().isEmpty() || font.size <= 0)
        return false;
    // The layer sets the font before every text: the same one again changes nothing.
    if (current_ && font.size == font_.size && font.bold == font_.bold && font.underline == font_.underline
        && font.italic == font_.italic && font.strikeout == font_.strikeout && font.name == font_.name)
        return true;
    font_ = font;
    current_ = nullptr;
    if (painter_)
        painter_->setFont(measured().font);
    return true;
}

void PainterSurface::readLetter(const Measured& m, char16_t c)
{
    Measured::Letra& l = m.ascii[c];
    l.glyph = m.raw.isValid() ? m.raw.glyphIndexesForString(QString(QChar(c))).value(0) : 0;
    if (l.glyph != 0)
        l.advance = m.raw.advancesForGlyphIndexes({l.glyph}).value(0);
    l.read = true;
}

std::optional<double> PainterSurface::asciiWidth(const Measured& m, const QString& text)
{
    double width = 0;
    for (const QChar c : text) {
        const Measured::Letra* l = letra(m, c);
        if (!l)
            return std::nullopt;
        width += l->advance.x();
    }
    return width;
}

const PainterSurface::Shaped& PainterSurface::shaped(const QString& text) const
{
    const Measured& m = measured();
    // The same data as a slot's is the same text: the copy kept shares it, so it cannot change.
    const auto igual = [&text](const Measured::Slot& slot) {
        return slot.used && text.size() == slot.text.size()
               && (text.constData() == slot.text.constData() || text == slot.text);
    };
    if (m.last && igual(*m.last))
        return m.last->shaped;
    Measured::Slot& slot = m.textos[qHash(text) % m.textos.size()];
    if (!igual(slot)) {
        Shaped s;
        const QList<quint32> glifos = m.raw.isValid() ? m.raw.glyphIndexesForString(text) : QList<quint32>();
        if (!glifos.isEmpty() && !glifos.contains(0)) {
            s.glyphs = glifos;
            s.advances = m.raw.advancesForGlyphIndexes(glifos);
            for (const QPointF& a : s.advances)
                s.width += a.x();
        } else {
            s.width = m.metrics.horizontalAdvance(text);
        }
        slot = {text, std::move(s), true};
    }
    m.last = &slot;
    return slot.shaped;
}

double PainterSurface::textWidth(const QString& texto) const
{
    const QString text = withoutBidiControls(texto);
    if (const auto w = asciiWidth(measured(), text))
        return *w;
    return shaped(text).width;
}

double PainterSurface::textHeight(const QString&) const { return measured().height; }

void PainterSurface::print(const QString& texto)
{
    // Each printed text keeps its own box and order.
    const QString text = withoutBidiControls(texto);
    if (!drawing()) {
        x_ += textWidth(text);
        return;
    }
    if (text.isEmpty())
        return;
    const Measured& m = measured();
    const bool marcada = m.font.underline() || m.font.strikeOut();
    const std::optional<double> ancho = marcada ? std::nullopt : asciiWidth(m, text);
    const Shaped* s = ancho ? nullptr : &shaped(text);
    if (marcada || (s && s->glyphs.isEmpty())) {
        // Underlined or struck-out texts keep their own line under them only.
        if (painter_)
            painter_->drawText(QPointF(x_, y_ + m.ascent), text);
        else
            chunk()->texts.push_back({m.font, QPointF(x_, y_ + m.ascent), text});
        x_ += s ? s->width : *ancho;
        return;
    }
    // A blank draws nothing: its glyph would only cost the page an operator and its bytes.
    const auto blanco = [](QChar c) { return c == QLatin1Char(' '); };
    if (ancho && std::all_of(text.begin(), text.end(), blanco)) {
        x_ += *ancho;
        return;
    }
    auto it = std::find_if(runs_.begin(), runs_.end(), [&m](const auto& r) { return r.first == &m; });
    if (it == runs_.end()) {
        runs_.push_back({&m, PendingRun{m.raw, {}, {}}});
        it = std::prev(runs_.end());
    }
    PendingRun& run = it->second;
    if (run.glyphs.isEmpty())
        pageRuns_.push_back(std::size_t(it - runs_.begin()));
    // Each glyph at the whole twip nearest to it (a twentieth of a point): the writer then puts
    // down short whole numbers instead of long fractions, and the page compresses far better.
    const double base = std::round(y_ + m.ascent);
    double x = x_;
    if (ancho) {
        for (const QChar c : text) {
            const Measured::Letra* l = letra(m, c);
            if (!blanco(c)) {
                run.positions.append(QPointF(std::round(x), base));
                run.glyphs.append(l->glyph);
            }
            x += l->advance.x();
        }
        x_ += *ancho;
        return;
    }
    for (const QPointF& a : s->advances) {
        run.positions.append(QPointF(std::round(x), base));
        x += a.x();
    }
    run.glyphs.append(s->glyphs);
    x_ += s->width;
}

void PainterSurface::line(double x1, double y1, double x2, double y2)
{
    if (drawing())
        lines_.emplace_back(QPointF(x1, y1), QPointF(x2, y2));
    x_ = x2;
    y_ = y2;
}

void PainterSurface::flush()
{
    if (!painter_ && !recording_) {
        runs_.clear();
        pageRuns_.clear();
        lines_.clear();
        return;
    }
    const auto mismos = [](const std::vector<QLineF>& a, const std::vector<QLineF>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const QLineF& l, const QLineF& k) {
            return l.x1() == k.x1() && l.y1() == k.y1() && l.x2() == k.x2() && l.y2() == k.y2();
        });
    };
    const auto trazaLineas = [this] {
        if (painter_)
            painter_->drawLines(lastJoined_->data(), int(lastJoined_->size()));
        else
            chunk()->lines = lastJoined_;
    };
    if (!lines_.empty() && lastJoined_ && mismos(lines_, lastSegments_)) {
        trazaLineas();
        lines_.clear();
    } else if (!lines_.empty()) {
        // Vertical and horizontal segments on one line are joined where they touch, overlap or leave
        // a twip between them (a row's rules stop a twip short of the next row's), which the pen's
        // square ends, half a point wide, cover anyway.
        std::vector<QLineF> rectas, otras;
        std::vector<std::array<double, 4>> tramos; // kind (0 vertical, 1 horizontal), at, from, to
        for (const QLineF& l : lines_) {
            if (l.x1() == l.x2())
                tramos.push_back({0, l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
            else if (l.y1() == l.y2())
                tramos.push_back({1, l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
            else
                otras.push_back(l);
        }
        std::sort(tramos.begin(), tramos.end());
        for (std::size_t i = 0; i < tramos.size();) {
            auto t = tramos[i];
            std::size_t j = i + 1;
            for (; j < tramos.size() && tramos[j][0] == t[0] && tramos[j][1] == t[1] && tramos[j][2] <= t[3] + 1; ++j)
                t[3] = std::max(t[3], tramos[j][3]);
            rectas.push_back(t[0] == 0 ? QLineF(t[1], t[2], t[1], t[3]) : QLineF(t[2], t[1], t[3], t[1]));
            i = j;
        }
        rectas.insert(rectas.end(), otras.begin(), otras.end());
        lastSegments_.swap(lines_);
        lastJoined_ = std::make_shared<const std::vector<QLineF>>(std::move(rectas));
        trazaLineas();
        lines_.clear();
    }
    for (const std::size_t i : pageRuns_) {
        PendingRun& pendiente = runs_[i].second;
        if (painter_) {
            QGlyphRun run;
            run.setRawFont(pendiente.raw);
            run.setGlyphIndexes(pendiente.glyphs);
            run.setPositions(pendiente.positions);
            painter_->drawGlyphRun(QPointF(0, 0), run);
        } else {
            RecordedPages::Run& run = chunk()->runs.emplace_back();
            run.raw = pendiente.raw;
            // Whole twips of a page and a font's glyphs fit two bytes each; a run that does not
            // keeps its values as drawn.
            const qsizetype n = pendiente.glyphs.size();
            run.glyphs.resize(std::size_t(n));
            run.xy.resize(std::size_t(n) * 2);
            bool estrecha = true;
            for (qsizetype k = 0; k < n && estrecha; ++k) {
                const quint32 g = pendiente.glyphs[k];
                const QPointF& p = pendiente.positions[k];
                const auto corto = [](double v) { return v >= -32768 && v <= 32767; };
                estrecha = g <= 0xFFFF && corto(p.x()) && corto(p.y());
                const auto x = estrecha ? qint16(p.x()) : qint16(0), y = estrecha ? qint16(p.y()) : qint16(0);
                estrecha = estrecha && x == p.x() && y == p.y();
                run.glyphs[std::size_t(k)] = quint16(g);
                run.xy[2 * std::size_t(k)] = x;
                run.xy[2 * std::size_t(k) + 1] = y;
            }
            if (!estrecha) {
                run.glyphs.clear();
                run.xy.clear();
                run.wideGlyphs = pendiente.glyphs;
                run.widePositions = pendiente.positions;
            }
        }
        // Emptied, not released: the next page fills them again.
        pendiente.glyphs.clear();
        pendiente.positions.clear();
    }
    pageRuns_.clear();
    chunkOpen_ = false;
}

void RecordedPages::paintChunk(QPainter& painter, const Chunk& chunk) const
{
    for (const Text& t : chunk.texts) {
        painter.setFont(t.font);
        painter.drawText(t.at, t.text);
    }
    if (chunk.lines)
        painter.drawLines(chunk.lines->data(), int(chunk.lines->size()));
    QList<quint32> glifos;
    QList<QPointF> posiciones;
    for (const Run& r : chunk.runs) {
        QGlyphRun run;
        run.setRawFont(r.raw);
        if (r.glyphs.empty() && !r.wideGlyphs.isEmpty()) {
            run.setGlyphIndexes(r.wideGlyphs);
            run.setPositions(r.widePositions);
        } else {
            glifos = QList<quint32>(r.glyphs.begin(), r.glyphs.end());
            posiciones.resize(qsizetype(r.glyphs.size()));
            for (std::size_t k = 0; k < r.glyphs.size(); ++k)
                posiciones[qsizetype(k)] = QPointF(r.xy[2 * k], r.xy[2 * k + 1]);
            run.setGlyphIndexes(glifos);
            run.setPositions(posiciones);
        }
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

void RecordedPages::paintPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= pageCount())
        return;
    const Page& p = pages_[std::size_t(page)];
    for (std::size_t c = p.firstChunk; c < p.endChunk; ++c)
        paintChunk(painter, chunks_[c]);
}

void RecordedPages::paintAll(QPainter& painter, QPagedPaintDevice& device) const
{
    for (const Step& s : steps_) {
        switch (s.kind) {
        case Step::Draw: paintChunk(painter, chunks_[s.chunk]); break;
        case Step::NewPage: device.newPage(); break;
        case Step::Turn: device.setPageOrientation(s.orientation); break;
        }
    }
}

void PainterSurface::newPage()
{
    flush();
    if (device_ && !ended_)
        device_->newPage();
    record({RecordedPages::Step::NewPage});
    x_ = y_ = 0;
}

void PainterSurface::setNextPageOrientation(int16_t orientation)
{
    // Taken by the device at its next page; what this page holds is drawn first.
    flush();
    const auto o = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (device_ && !ended_)
        device_->setPageOrientation(o);
    record({RecordedPages::Step::Turn, o});
}

void PainterSurface::endDocument()
{
    flush();
    ended_ = active();
    x_ = y_ = 0;
}

double jobFit(const QPageLayout& paper, const JobRequest& request)
{
    // A legal page on a printer that has only letter is shrunk whole rather than cut at the bottom.
    const QRectF pagina = paper.fullRect(QPageLayout::Point);
    if (request.width <= 0 || request.height <= 0 || pagina.isEmpty())
        return 1;
    return std::min(
        {1.0, pagina.width() * kTwipsPerPoint / request.width, pagina.height() * kTwipsPerPoint / request.height});
}

QtPrinters::QtPrinters() = default;

const QString& QtPrinters::current() const
{
    // Asked of the print system when first needed: a start that prints nothing does not wait for it.
    if (!current_) {
        const QPrinterInfo byDefault = QPrinterInfo::defaultPrinter();
        current_ = byDefault.isNull() ? kPdfPrinter : byDefault.printerName();
    }
    return *current_;
}

QStringList QtPrinters::printers()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << kPdfPrinter << kPreviewPrinter;
    return names;
}

bool QtPrinters::select(const QString& deviceName)
{
    if (!printers().contains(deviceName))
        return false;
    current_ = deviceName;
    return true;
}

PrinterInfo QtPrinters::info()
{
    PrinterInfo i;
    i.deviceName = current();
    if (current() == kPdfPrinter) {
        i.driverName = QStringLiteral("PDF");
        i.port = QStringLiteral("Archivo");
    } else if (current() == kPreviewPrinter) {
        i.driverName = QStringLiteral("Vista previa");
        i.port = QStringLiteral("Pantalla");
    } else {
        const QPrinterInfo q = QPrinterInfo::printerInfo(current());
        i.driverName = q.makeAndModel().isEmpty() ? QStringLiteral("CUPS") : q.makeAndModel();
        i.port = q.location().isEmpty() ? QStringLiteral("CUPS") : q.location();
    }
    i.orientation = settings().orientation;
    i.paperSize = settings().paperSize;
    return i;
}

bool QtPrinters::setOrientation(int16_t orientation)
{
    if (orientation != 1 && orientation != 2)
        return false;
    settings().orientation = orientation;
    return true;
}

bool QtPrinters::setPaperSize(int16_t paperSize)
{
    if (paperSize != 1 && paperSize != 5)
        return false;
    if (current() != kPdfPrinter && current() != kPreviewPrinter) {
        // A queue that lists its sizes must offer this one.
        const auto sizes = QPrinterInfo::printerInfo(current()).supportedPageSizes();
        const bool offered = sizes.isEmpty() || std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& s) {
                                 return s.id() == pageId(paperSize);
                             });
        if (!offered)
            return false;
    }
    settings().paperSize = paperSize;
    return true;
}

QPageLayout QtPrinters::pageLayout() const
{
    const Settings s = settings_.value(current());
    return QPageLayout(QPageSize(pageId(s.paperSize)),
                       s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool QtPrinters::pageSize(double& width, double& height)
{
    const QRectF r = pageLayout().fullRect(QPageLayout::Point);
    width = r.width() * kTwipsPerPoint;
    height = r.height() * kTwipsPerPoint;
    return width > 0 && height > 0;
}

void QtPrinters::setupDialog()
{
    if (current() == kPdfPrinter || current() == kPreviewPrinter)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(current());
    printer.setPageLayout(pageLayout());
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() == QDialog::Accepted) {
        const QPageLayout l = printer.pageLayout();
        settings().orientation = l.orientation() == QPageLayout::Landscape ? 2 : 1;
        settings().paperSize = l.pageSize().id() == QPageSize::Legal ? 5 : 1;
    }
}

bool QtPrinters::paintWith(QPagedPaintDevice& device, const JobRequest& request,
                           const std::function<void(QPainter&, double fit)>& draw)
{
    keepFreedMemory();
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    draw(painter, jobFit(device.pageLayout(), request));
    return painter.end();
}

bool QtPrinters::paintOn(QPagedPaintDevice& device, const std::function<void()>& job, const JobRequest& request)
{
    return paintWith(device, request, [&](QPainter& painter, double fit) {
        surface_.begin(&painter, &device, fit);
        job();
        surface_.end();
    });
}

bool QtPrinters::paintOn(QPagedPaintDevice& device, const RecordedPages& pages, const JobRequest& request)
{
    return paintWith(device, request, [&](QPainter& painter, double fit) {
        PainterSurface::preparePainter(painter, device, fit);
        pages.paintAll(painter, device);
    });
}

std::shared_ptr<const RecordedPages> QtPrinters::record(const std::function<void()>& job)
{
    keepFreedMemory();
    auto pages = std::make_shared<RecordedPages>();
    surface_.beginRecording(*pages, pageLayout().orientation());
    job();
    surface_.end();
    return pages;
}

QString QtPrinters::choosePdfFile(const QString& proposal)
{
    return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Guardar impresión"), proposal,
                                        QStringLiteral("PDF (*.pdf)"));
}

bool QtPrinters::runJob(const JobRequest& request, const std::function<void()>& job)
{
    failure_.clear();
    if (current() == kPdfPrinter)
        return writePdf(request, job);
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(request.title);
    if (current() == kPreviewPrinter) {
        printer.setPageLayout(pageLayout());
        // The print dialog proposes a file named after the document: the job's own proposal.
        if (!request.pdfProposal.isEmpty())
            printer.setDocName(QFileInfo(request.pdfProposal).completeBaseName());
        // The job runs once, into pages kept as drawn: the preview paints the page in view from
        // them, and prints them all. A page the job turned is left turned on the printer: each
        // print starts on the job's own page again, the one the page layer laid it out for.
        const std::shared_ptr<const RecordedPages> paginas = record(job);
        PreviewDialog dialog(&printer, paginas, request);
        const QPageLayout::Orientation inicio = printer.pageLayout().orientation();
        QObject::connect(&dialog, &PreviewDialog::paintRequested, &dialog,
                         [this, &paginas, &request, inicio](QPrinter* target) {
                             target->setPageOrientation(inicio);
                             paintOn(*target, *paginas, request);
                         });
        vt::msg::runModal(dialog);
        return true;
    }
    if (current().isEmpty() || !QPrinterInfo::availablePrinterNames().contains(current())) {
        failure_ = QStringLiteral("La impresora %1 no está instalada.").arg(current());
        return false;
    }
    printer.setPrinterName(current());
    printer.setPageLayout(pageLayout());
    if (!printer.isValid() || !paintOn(printer, job, request) || printer.printerState() == QPrinter::Error) {
        failure_ = QStringLiteral("La impresora %1 no aceptó el trabajo.").arg(current());
        return false;
    }
    return true;
}

bool QtPrinters::writePdf(const JobRequest& request, const std::function<void()>& job)
{
    QString file = choosePdfFile(request.pdfProposal);
    if (file.isEmpty())
        return false;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    // Written beside the file and put in its place only when whole: a failed job leaves an older
    // file as it was, and nothing is opened.
    QSaveFile salida(file);
    const auto falla = [&](const QString& motivo) {
        failure_ =
            QStringLiteral("No se pudo escribir el archivo %1 (%2).").arg(QDir::toNativeSeparators(file), motivo);
        return false;
    };
    if (QFileInfo(file).isDir())
        return falla(QStringLiteral("es una carpeta"));
    if (!salida.open(QIODevice::WriteOnly))
        return falla(salida.errorString());
    bool dibujado = false;
    {
        QPdfWriter writer(&salida);
        writer.setTitle(request.title);
        writer.setResolution(1200);
        writer.setPageLayout(pageLayout());
        dibujado = paintOn(writer, job, request);
    }
    if (!dibujado) {
        salida.cancelWriting();
        return falla(QStringLiteral("no se pudo dibujar la página"));
    }
    if (!vt::fs::commitWhole(salida))
        return falla(salida.errorString());
    vt::proc::openDocument(file);
    return true;
}

} // namespace vt::print

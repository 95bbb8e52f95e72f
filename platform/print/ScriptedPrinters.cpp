// Printers for tests: a list set by the test, a current printer whose orientation and paper the test
// controls (and may make refuse changes), and a surface with fixed metrics that records every drawing.

#include "platform/print/ScriptedPrinters.h"

namespace vt::print {

// Lets print code run without a device: drawing calls become entries in ops, and printer calls
// read or change one entry of installed. A job reaches the surface only through runJob, which
// calls it synchronously, so a test can inspect ops as soon as that returns. Text and lines move
// the pen that later calls start from. ScopedScriptedPrinters swaps the whole set in as the print
// service and restores the earlier one on destruction.
bool FakeSurface::setFont(const SurfaceFont& font)
{
    if (refusedFonts.contains(font.name.trimmed())) {
        // Only the name is refused: with Arial 10 set, a refused font at 14 bold leaves Arial 14
        // bold.
        SurfaceFont kept = font;
        kept.name = font_.name;
        font_ = kept;
        return false;
    }
    font_ = font;
    return true;
}

void FakeSurface::print(const QString& text)
{
    // Recorded before the pen moves, so the entry holds where the text starts; three characters at
    // size 10 then advance x by 300.
    ops.push_back({Op::Text, text, x_, y_, 0, 0, font_, page});
    x_ += textWidth(text);
}

void FakeSurface::line(double x1, double y1, double x2, double y2)
{
    ops.push_back({Op::Line, {}, x1, y1, x2, y2, font_, page});
    x_ = x2;
    y_ = y2;
}

void FakeSurface::newPage()
{
    // The entry carries the number of the page being closed.
    ops.push_back({Op::NewPage, {}, x_, y_, 0, 0, font_, page});
    ++page;
    x_ = 0;
    y_ = 0;
}

void FakeSurface::endDocument()
{
    ops.push_back({Op::End, {}, x_, y_, 0, 0, font_, page});
    // Numbering restarts but ops stays, so textsOnPage(1) spans the first pages of successive
    // documents until reset().
    page = 1;
    x_ = 0;
    y_ = 0;
}

QStringList FakeSurface::texts() const
{
    QStringList out;
    for (const Op& op : ops)
        if (op.kind == Op::Text)
            out << op.text;
    return out;
}

QStringList FakeSurface::textsOnPage(int pageNumber) const
{
    QStringList out;
    for (const Op& op : ops)
        if (op.kind == Op::Text && op.page == pageNumber)
            out << op.text;
    return out;
}

int FakeSurface::endCount() const
{
    int n = 0;
    for (const Op& op : ops)
        n += op.kind == Op::End;
    return n;
}

void FakeSurface::reset()
{
    // The font and refusedFonts survive a reset.
    ops.clear();
    page = 1;
    x_ = y_ = 0;
}

ScriptedPrinters::Printer& ScriptedPrinters::add(const QString& name, const QString& driver, const QString& port)
{
    installed.push_back({{name, port, driver, 1, 1}});
    if (current < 0)
        current = 0;
    // The reference points into a vector: another add may reallocate it and leave the reference
    // dangling.
    return installed.back();
}

ScriptedPrinters::Printer* ScriptedPrinters::currentEntry()
{
    return current >= 0 && current < int(installed.size()) ? &installed[size_t(current)] : nullptr;
}

QStringList ScriptedPrinters::printers()
{
    QStringList names;
    for (const Printer& p : installed)
        names << p.info.deviceName;
    return names;
}

QString ScriptedPrinters::currentPrinter()
{
    const Printer* p = currentEntry();
    return p ? p->info.deviceName : QString();
}

bool ScriptedPrinters::select(const QString& deviceName)
{
    // With duplicate names the first wins; an unknown name leaves the current printer as it was.
    for (size_t i = 0; i < installed.size(); ++i)
        if (installed[i].info.deviceName == deviceName) {
            current = int(i);
            return true;
        }
    return false;
}

PrinterInfo ScriptedPrinters::info()
{
    const Printer* p = currentEntry();
    return p ? p->info : PrinterInfo{};
}

bool ScriptedPrinters::setOrientation(int16_t orientation)
{
    Printer* p = currentEntry();
    if (!p || p->refusesOrientation)
        return false;
    // Success is reported even when the value is kept, so callers notice only by reading info()
    // again.
    if (!p->ignoresChanges)
        p->info.orientation = orientation;
    return true;
}

bool ScriptedPrinters::setPaperSize(int16_t paperSize)
{
    Printer* p = currentEntry();
    if (!p || p->refusesPaper)
        return false;
    if (!p->ignoresChanges)
        p->info.paperSize = paperSize;
    return true;
}

bool ScriptedPrinters::pageSize(double& width, double& height)
{
    const Printer* p = currentEntry();
    if (!p || !p->pageReadable)
        return false;
    const double w = kLetterWidth;
    const double h = p->info.paperSize == 5 ? kLegalHeight : kLetterHeight;
    // Landscape swaps the sides: legal gives 20160 by 12240.
    width = p->info.orientation == 2 ? h : w;
    height = p->info.orientation == 2 ? w : h;
    return true;
}

bool ScriptedPrinters::runJob(const JobRequest& request, const std::function<void()>& job)
{
    // Refused jobs are logged too.
    jobs.push_back(request);
    // An empty refusal also clears the reason left by an earlier job.
    failure_ = refusal;
    if (!refusal.isEmpty())
        return false;
    job();
    return true;
}

ScopedScriptedPrinters::ScopedScriptedPrinters()
{
    auto owned = std::make_unique<ScriptedPrinters>();
    // The pointer is taken before ownership moves into install.
    scripted_ = owned.get();
    previous_ = install(std::move(owned));
}

ScopedScriptedPrinters::~ScopedScriptedPrinters() { install(std::move(previous_)); }

} // namespace vt::print

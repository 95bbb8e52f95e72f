#pragma once
// The printers of the computer and the surface a print job draws on.
//
// The print layer asks through service(). The desktop implementation (ui/QtPrinters.h, installed
// at start) lists the CUPS queues plus "PDF" and "Vista previa" and draws with QPainter; tests
// install a ScriptedPrinters (ScriptedPrinters.h) whose surface has fixed metrics and records every
// drawing. Without either, no printer is installed. Lengths on a surface are twips (1/1440 inch),
// positions measured from the paper's top-left corner; orientation 1 portrait, 2 landscape;
// paper size 1 letter, 5 legal.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace vt::print {

// The two outputs that are not printer queues.
inline const QString kPdfPrinter = QStringLiteral("PDF");
inline const QString kPreviewPrinter = QStringLiteral("Vista previa");

struct PrinterInfo {
    QString deviceName;
    QString port;
    QString driverName;
    int16_t orientation = 1;
    int16_t paperSize = 1;
};

struct SurfaceFont {
    QString name;
    int size = 0; // points
    bool bold = false, underline = false, italic = false, strikeout = false;
};

// A printed text with its bidirectional embedding, override and isolate controls (U+202A to
// U+202E, U+2066 to U+2069) left out: a name holding one would otherwise reverse or move the
// text after it. Right-to-left letters keep their own order.
QString withoutBidiControls(const QString& text);

// A page surface with a current position, as the classic printer object has it.
class Surface {
public:
    virtual ~Surface() = default;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double twips) = 0;
    virtual void setCurrentY(double twips) = 0;
    // Applies the font; false when a property could not be set (the rest is applied).
    virtual bool setFont(const SurfaceFont& font) = 0;
    virtual SurfaceFont font() const = 0;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;
    // Prints at the current position (top of the text there); the position moves past the text.
    virtual void print(const QString& text) = 0;
    // A line; the position is left at its end.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void newPage() = 0;
    // The orientation of the pages from the next new page on (1 portrait, 2 landscape), so that one
    // job can hold pages laid both ways; a surface that cannot turn its pages ignores it.
    virtual void setNextPageOrientation(int16_t /*orientation*/) {}
    virtual void endDocument() = 0;
};

// `text` without its last character as the reader sees it: a letter with its combining accents, or a
// character outside the basic plane, goes whole.
QString withoutLastCharacter(const QString& text);

// The smallest size a text is shrunk to when it has to fit a box (points).
inline constexpr int kSmallestLegibleSize = 6;
// Sets on `surface` the font in which `text` fits `width` twips: `font`, or the same a point smaller
// at a time down to kSmallestLegibleSize, and answers the text to print: whole, or at that smallest
// size cut at the last character that fits.
QString fitToWidth(Surface& surface, SurfaceFont font, const QString& text, double width);
// The same for a box that holds up to `lines` lines in `height` twips: at each size from `font` down,
// the text on one line, or broken at its blanks into lines that each fit, when there are no more
// than `lines` of them and they share the height at that size. At kSmallestLegibleSize without
// either, the lines as broken there, the last one taking the rest cut at the width. The font set on
// `surface` is the size chosen.
QStringList fitToLines(Surface& surface, SurfaceFont font, const QString& text, double width, int lines, double height);

// What a job needs besides its drawing: a title, and where a "PDF" output is proposed.
struct JobRequest {
    QString title;
    QString pdfProposal; // full path
    // The page the job is laid on, in twips; a device whose page is smaller gets it scaled down to
    // fit, never cut. Zero: drawn at its size.
    double width = 0, height = 0;
};

class Service {
public:
    virtual ~Service() = default;
    // Device names in the platform's order.
    virtual QStringList printers() = 0;
    // The printer jobs go to; empty when none is installed.
    virtual QString currentPrinter() = 0;
    // Makes an installed printer current (exact name); false when it is not listed.
    virtual bool select(const QString& deviceName) = 0;
    virtual PrinterInfo info() = 0;
    // False when the printer refuses the value.
    virtual bool setOrientation(int16_t orientation) = 0;
    virtual bool setPaperSize(int16_t paperSize) = 0;
    // The page of the current printer in its orientation, in twips; false when it cannot be read.
    virtual bool pageSize(double& width, double& height) = 0;
    // The printer's set-up dialog (none here: returns at once).
    virtual void setupDialog() {}
    // Runs a job: the surface is valid while job() runs (once; a preview keeps the pages it drew).
    // False when no output was produced (chooser cancelled, device refused); lastFailure() then says why.
    virtual bool runJob(const JobRequest& request, const std::function<void()>& job) = 0;
    // Why the last job produced no output; empty after a job that printed or that the user cancelled.
    const QString& lastFailure() const { return failure_; }
    // The surface of the job in progress; outside a job, a surface that draws nothing and
    // measures with the printer's metrics.
    virtual Surface& surface() = 0;

protected:
    QString failure_;
};

Service& service();
// Runs a job on the installed service and counts it when it produced output. Callers that mark
// something as printed compare jobsDone() before and after instead of trusting that a job ran.
bool run(const JobRequest& request, const std::function<void()>& job);
int jobsDone();
// Installs a service; returns the one it replaces. nullptr restores the one without printers.
std::unique_ptr<Service> install(std::unique_ptr<Service> replacement);

} // namespace vt::print

// The printers of the computer and the surface a print job draws on.

#include "platform/print/Printers.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace vt::print {

// Fits text to the room on a page and holds the print service in force. The fitting functions
// measure with the surface's current font, so they set a font before each measurement, shrink it
// point by point and cut text only at the smallest size. Jobs go through run(), which counts those
// that produced output. Until a service is installed, a fallback refuses jobs and offers a surface
// that draws nothing.
QString withoutBidiControls(const QString& text)
{
    const auto control = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    };
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString out = text;
    out.removeIf(control);
    return out;
}

QString withoutLastCharacter(const QString& text)
{
    QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, text);
    caracteres.toEnd();
    // For "e" followed by a combining accent the end is 2 and the previous boundary 0, so both
    // units go. On empty text the finder gives -1, which max turns into 0.
    return text.left(std::max<qsizetype>(0, caracteres.toPreviousBoundary()));
}

QString fitToWidth(Surface& surface, SurfaceFont font, const QString& text, double width)
{
    surface.setFont(font);
    // A text of size 9 that first fits at 7 is measured at 9, 8 and 7. A font that starts at the
    // smallest size or below is never changed.
    while (surface.textWidth(text) > width && font.size > kSmallestLegibleSize) {
        font.size = std::max(kSmallestLegibleSize, font.size - 1);
        surface.setFont(font);
    }
    QString cut = text;
    // Every pass removes at least one character, so the loop ends, with an empty text if not even
    // one character fits.
    while (!cut.isEmpty() && surface.textWidth(cut) > width)
        cut = withoutLastCharacter(cut);
    return cut;
}

namespace {

// The text broken at its blanks, each line as long as fits the width (a word wider than the width
// is a line of its own), in at most `most` lines: the last one takes the rest.
QStringList wrapped(const Surface& surface, const QString& text, double width, int most)
{
    QStringList out;
    QString linea;
    // Runs of blanks count as one, so the joined lines can hold fewer blanks than the text.
    const QStringList palabras = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        const QString prueba = linea.isEmpty() ? palabras[i] : linea + QLatin1Char(' ') + palabras[i];
        // A word starting a line is taken whatever its width, so no empty line is produced. Once
        // only the last permitted line remains, everything joins it: with most 2 and room for one
        // word, "aa bb cc" gives "aa" and "bb cc".
        if (linea.isEmpty() || surface.textWidth(prueba) <= width || out.size() + 1 == most) {
            linea = prueba;
            continue;
        }
        out << linea;
        linea = palabras[i];
    }
    if (!linea.isEmpty())
        out << linea;
    return out;
}

bool allFit(const Surface& surface, const QStringList& lines, double width)
{
    // Needed after wrapped, whose lines can exceed the width through one long word or through the
    // rest gathered in the last line.
    return std::all_of(lines.begin(), lines.end(), [&](const QString& l) { return surface.textWidth(l) <= width; });
}

} // namespace

QStringList fitToLines(Surface& surface, SurfaceFont font, const QString& text, double width, int lines, double height)
{
    for (;;) {
        // Set before measuring, because both the width and the height below depend on it.
        surface.setFont(font);
        if (surface.textWidth(text) <= width)
            return {text};
        // Room is asked for all the permitted lines, even if fewer result: 2 lines of 240 twips
        // fit a height of 480, 2 of 260 do not and the font shrinks further.
        if (lines > 1 && surface.textHeight(text) * lines <= height) {
            const QStringList partes = wrapped(surface, text, width, lines);
            if (allFit(surface, partes, width))
                return partes;
        }
        if (font.size <= kSmallestLegibleSize)
            break;
        font.size = std::max(kSmallestLegibleSize, font.size - 1);
    }
    // The surface still has the last font tried, so this tells whether the lines share the height
    // at that size. If not, the text goes on a single line.
    const bool comparten = lines > 1 && surface.textHeight(text) * lines <= height;
    QStringList partes = wrapped(surface, text, width, comparten ? lines : 1);
    // Keeps last() below valid when the text held nothing but blanks.
    if (partes.isEmpty())
        return {QString()};
    while (!partes.last().isEmpty() && surface.textWidth(partes.last()) > width)
        partes.last() = withoutLastCharacter(partes.last());
    return partes;
}
namespace {

// Measures nothing and draws nothing: what a program without printers has.
class NullSurface : public Surface {
public:
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double twips) override { x_ = twips; }
    void setCurrentY(double twips) override { y_ = twips; }
    bool setFont(const SurfaceFont& font) override
    {
        font_ = font;
        return true;
    }
    SurfaceFont font() const override { return font_; }
    // With zero widths, fitToWidth and fitToLines find that any text fits a width of zero or more
    // and return it whole in the font asked for.
    double textWidth(const QString&) const override { return 0; }
    double textHeight(const QString&) const override { return 0; }
    void print(const QString&) override {}
    void line(double, double, double x2, double y2) override
    {
        x_ = x2;
        y_ = y2;
    }
    void newPage() override {}
    void endDocument() override {}

private:
    double x_ = 0, y_ = 0;
    SurfaceFont font_;
};

class NoPrinters : public Service {
public:
    QStringList printers() override { return {}; }
    QString currentPrinter() override { return {}; }
    bool select(const QString&) override { return false; }
    PrinterInfo info() override { return {}; }
    bool setOrientation(int16_t) override { return false; }
    bool setPaperSize(int16_t) override { return false; }
    bool pageSize(double&, double&) override { return false; }
    // The job is never called; the reason is left for lastFailure().
    bool runJob(const JobRequest&, const std::function<void()>&) override
    {
        failure_ = QStringLiteral("No hay impresoras instaladas.");
        return false;
    }
    Surface& surface() override { return surface_; }

private:
    NullSurface surface_;
};

std::unique_ptr<Service>& current()
{
    // Created on first use, so service() also works during the start-up of other static objects.
    // The reference lets install swap the pointer in place.
    static std::unique_ptr<Service> s = std::make_unique<NoPrinters>();
    return s;
}

int& doneCount()
{
    static int n = 0;
    return n;
}

} // namespace

Service& service() { return *current(); }

bool run(const JobRequest& request, const std::function<void()>& job)
{
    if (!service().runJob(request, job))
        return false;
    // Reached only when output was produced, so a refused or cancelled job leaves jobsDone()
    // unchanged. The count belongs to the program, not the service, and survives install.
    ++doneCount();
    return true;
}

int jobsDone() { return doneCount(); }

std::unique_ptr<Service> install(std::unique_ptr<Service> replacement)
{
    auto previous = std::move(current());
    // A null replacement becomes a new NoPrinters, so service() always has an object to
    // dereference. References taken from service() earlier last only as long as the returned
    // pointer is kept.
    current() = replacement ? std::move(replacement) : std::make_unique<NoPrinters>();
    return previous;
}

} // namespace vt::print

// The printers of the computer and the surface a print job draws on.

#include "platform/print/Printers.h"

#include <algorithm>

namespace vt::print {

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

QString fitToWidth(Surface& surface, SurfaceFont font, const QString& text, double width)
{
    surface.setFont(font);
    while (surface.textWidth(text) > width && font.size > kSmallestLegibleSize) {
        font.size = std::max(kSmallestLegibleSize, font.size - 1);
        surface.setFont(font);
    }
    QString cut = text;
    while (!cut.isEmpty() && surface.textWidth(cut) > width)
        cut.chop(1);
    return cut;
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
    ++doneCount();
    return true;
}

int jobsDone() { return doneCount(); }

std::unique_ptr<Service> install(std::unique_ptr<Service> replacement)
{
    auto previous = std::move(current());
    current() = replacement ? std::move(replacement) : std::make_unique<NoPrinters>();
    return previous;
}

} // namespace vt::print

#pragma once
// Printers for tests: a list set by the test, a current printer whose orientation and paper the
// test controls (and may make refuse changes), and a surface with fixed metrics that records every
// drawing. Metrics: a character is size x 10 twips wide, a line size x 20 twips high; fonts named
// in refusedFonts are refused.

#include "platform/print/Printers.h"

#include <QSet>
#include <vector>

namespace vt::print {

class FakeSurface : public Surface {
public:
    struct Op {
        enum Kind { Text, Line, NewPage, End } kind;
        QString text;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        SurfaceFont font;
        int page = 1;
    };

    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double twips) override { x_ = twips; }
    void setCurrentY(double twips) override { y_ = twips; }
    bool setFont(const SurfaceFont& font) override;
    SurfaceFont font() const override { return font_; }
    double textWidth(const QString& text) const override { return double(text.size()) * font_.size * 10; }
    double textHeight(const QString&) const override { return double(font_.size) * 20; }
    void print(const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void endDocument() override;

    QSet<QString> refusedFonts;
    std::vector<Op> ops;
    int page = 1;
    // The printed texts, in order; and those of one page.
    QStringList texts() const;
    QStringList textsOnPage(int pageNumber) const;
    int endCount() const;
    void reset();

private:
    double x_ = 0, y_ = 0;
    SurfaceFont font_{QStringLiteral("Arial"), 10};
};

class ScriptedPrinters : public Service {
public:
    struct Printer {
        PrinterInfo info;
        bool refusesOrientation = false;
        bool refusesPaper = false;
        bool pageReadable = true;
        bool ignoresChanges = false; // accepts a change of orientation or paper but keeps its values
    };
    std::vector<Printer> installed;
    // Index into installed; -1 none.
    int current = -1;
    // Jobs run so far, with their requests.
    std::vector<JobRequest> jobs;
    int setupDialogs = 0;
    // When set, every job fails with this reason before drawing anything.
    QString refusal;
    FakeSurface fake;

    // Adds a printer (portrait, letter) and makes the first one current.
    Printer& add(const QString& name, const QString& driver = QStringLiteral("drv"),
                 const QString& port = QStringLiteral("cups"));
    Printer* currentEntry();

    QStringList printers() override;
    QString currentPrinter() override;
    bool select(const QString& deviceName) override;
    PrinterInfo info() override;
    bool setOrientation(int16_t orientation) override;
    bool setPaperSize(int16_t paperSize) override;
    bool pageSize(double& width, double& height) override;
    void setupDialog() override { ++setupDialogs; }
    bool runJob(const JobRequest& request, const std::function<void()>& job) override;
    Surface& surface() override { return fake; }
};

// Installs a ScriptedPrinters for the lifetime of this object and puts the previous service back.
class ScopedScriptedPrinters {
public:
    ScopedScriptedPrinters();
    ~ScopedScriptedPrinters();
    ScriptedPrinters& operator*() { return *scripted_; }
    ScriptedPrinters* operator->() { return scripted_; }

private:
    ScriptedPrinters* scripted_;
    std::unique_ptr<Service> previous_;
};

// Paper sizes in twips, portrait.
constexpr double kLetterWidth = 12240, kLetterHeight = 15840, kLegalHeight = 20160;

} // namespace vt::print

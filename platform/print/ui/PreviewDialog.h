#pragma once
// "Vista previa": a job's recorded pages on the screen, one page at a time, painted only when in
// view; printing goes through the system print dialog to the preview's printer, the pages painted
// there by whoever answers paintRequested.

#include "platform/print/Printers.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace vt::print {

class RecordedPages;
class PreviewPage;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // `request` gives the job's page, which a smaller paper shrinks to fit, as the print does.
    PreviewDialog(QPrinter* printer, std::shared_ptr<const RecordedPages> pages, const JobRequest& request,
                  QWidget* parent = nullptr);
    ~PreviewDialog() override;

    QPrinter* printer() const { return printer_; }
    int pageCount() const;
    // 1-based.
    int currentPage() const { return current_; }
    void setCurrentPage(int page);

signals:
    // The pages are wanted on `printer` (the preview's own once the print dialog accepted).
    void paintRequested(QPrinter* printer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Zoom { WholePage, PageWidth, Factor };
    void print();
    void applyZoom();

    QPrinter* printer_;
    std::shared_ptr<const RecordedPages> pages_;
    double fit_ = 1;
    int current_ = 1;
    Zoom zoom_ = Zoom::WholePage;
    double factor_ = 1; // pixels a point, with Zoom::Factor
    bool zooming_ = false;
    QScrollArea* area_ = nullptr;
    PreviewPage* page_ = nullptr;
    QSpinBox* number_ = nullptr;
    QLabel* count_ = nullptr;
};

} // namespace vt::print

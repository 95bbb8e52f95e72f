// "Vista previa": a job's recorded pages on the screen, one page at a time, painted only when in view.

#include "platform/print/ui/PreviewDialog.h"

#include "platform/msg/Messages.h"
#include "platform/print/ui/QtPrinters.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vt::print {

// The page in view: white paper of the printer's size in its orientation, the job's drawing on it.
class PreviewPage : public QWidget {
public:
    PreviewPage(const RecordedPages& pages, const QPageLayout& paper, double fit, QWidget* parent)
        : QWidget(parent), pages_(pages), paper_(paper), fit_(fit)
    {
        setObjectName(QStringLiteral("vistaPagina"));
    }
    // Page `page` (1-based) at that many pixels a point.
    void show(int page, double pixelsPerPoint)
    {
        page_ = page;
        scale_ = pixelsPerPoint;
        setFixedSize(paperPoints(page - 1).toSize() * scale_);
        update();
    }
    // The paper of page `page` (0-based) in points, in the orientation the job gave it.
    QSizeF paperPoints(int page) const
    {
        QPageLayout l = paper_;
        if (page >= 0 && page < pages_.pageCount())
            l.setOrientation(pages_.orientation(page));
        return l.fullRect(QPageLayout::Point).size();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The job draws in twips, twenty a point.
        painter.scale(scale_ * fit_ / 20, scale_ * fit_ / 20);
        QPen pen(Qt::black);
        pen.setWidthF(10);
        painter.setPen(pen);
        pages_.paintPage(painter, page_ - 1);
    }

private:
    const RecordedPages& pages_;
    QPageLayout paper_;
    double fit_;
    int page_ = 1;
    double scale_ = 1;
};

PreviewDialog::PreviewDialog(QPrinter* printer, std::shared_ptr<const RecordedPages> pages, const JobRequest& request,
                             QWidget* parent)
    : QDialog(parent), printer_(printer), pages_(std::move(pages))
{
    setObjectName(QStringLiteral("VistaPrevia"));
    setWindowTitle(QStringLiteral("Vista previa"));
    // The page as the print lays it: a job's page larger than the paper is shrunk whole.
    fit_ = jobFit(printer_->pageLayout(), request);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barraVista"));
    // The page and zoom buttons by their pictures (their names as tips), so that the bar fits a laptop's
    // window whole; "Imprimir" keeps its name.
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto accion = [this, barra](const QString& texto, QStyle::StandardPixmap icono, const QKeySequence& tecla,
                                      auto hecho) {
        QAction* a = barra->addAction(style()->standardIcon(icono), texto);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, hecho);
        addAction(a);
        return a;
    };
    QAction* imprimir =
        accion(QStringLiteral("Imprimir"), QStyle::SP_DialogSaveButton, QKeySequence::Print, [this] { print(); });
    if (auto* boton = qobject_cast<QToolButton*>(barra->widgetForAction(imprimir)))
        boton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->addSeparator();
    accion(QStringLiteral("Primera página"), QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home),
           [this] { setCurrentPage(1); });
    accion(QStringLiteral("Página anterior"), QStyle::SP_ArrowLeft, QKeySequence(Qt::Key_PageUp),
           [this] { setCurrentPage(current_ - 1); });
    number_ = new QSpinBox(barra);
    number_->setObjectName(QStringLiteral("numeroPagina"));
    number_->setRange(1, std::max(1, pageCount()));
    number_->setKeyboardTracking(false);
    barra->addWidget(number_);
    count_ = new QLabel(QStringLiteral(" de %1 ").arg(pageCount()), barra);
    barra->addWidget(count_);
    connect(number_, &QSpinBox::valueChanged, this, &PreviewDialog::setCurrentPage);
    accion(QStringLiteral("Página siguiente"), QStyle::SP_ArrowRight, QKeySequence(Qt::Key_PageDown),
           [this] { setCurrentPage(current_ + 1); });
    accion(QStringLiteral("Última página"), QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End),
           [this] { setCurrentPage(pageCount()); });
    barra->addSeparator();
    accion(QStringLiteral("Página completa"), QStyle::SP_TitleBarNormalButton, QKeySequence(), [this] {
        zoom_ = Zoom::WholePage;
        applyZoom();
    });
    accion(QStringLiteral("Ancho de página"), QStyle::SP_ToolBarHorizontalExtensionButton, QKeySequence(), [this] {
        zoom_ = Zoom::PageWidth;
        applyZoom();
    });
    // From what is shown, a step of a quarter in or out.
    const auto paso = [this](double veces) {
        const double ahora = page_->width() / std::max(1.0, page_->paperPoints(current_ - 1).width());
        factor_ = std::clamp(ahora * veces, 0.1, 8.0);
        zoom_ = Zoom::Factor;
        applyZoom();
    };
    accion(QStringLiteral("Acercar"), QStyle::SP_ArrowUp, QKeySequence::ZoomIn, [paso] { paso(1.25); });
    accion(QStringLiteral("Alejar"), QStyle::SP_ArrowDown, QKeySequence::ZoomOut, [paso] { paso(0.8); });

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("areaVista"));
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    page_ = new PreviewPage(*pages_, printer_->pageLayout(), fit_, area_);
    area_->setWidget(page_);
    area_->viewport()->installEventFilter(this);
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(barra);
    capas->addWidget(area_);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        resize((pantalla->availableSize() * 3 / 4).expandedTo(QSize(barra->sizeHint().width(), 0)));
    // The keys turn the pages from the page itself; the number box takes what is typed into it.
    area_->setFocusPolicy(Qt::StrongFocus);
    area_->setFocus();
    applyZoom();
}

PreviewDialog::~PreviewDialog() = default;

int PreviewDialog::pageCount() const { return pages_->pageCount(); }

void PreviewDialog::setCurrentPage(int page)
{
    const int pagina = std::clamp(page, 1, std::max(1, pageCount()));
    if (pagina == current_ && number_->value() == pagina)
        return;
    current_ = pagina;
    {
        const QSignalBlocker quieto(number_);
        number_->setValue(pagina);
    }
    applyZoom();
    area_->verticalScrollBar()->setValue(0);
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The page fits the room the view has once it has it.
    if (watched == area_->viewport() && event->type() == QEvent::Resize && !zooming_) {
        zooming_ = true;
        applyZoom();
        zooming_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::applyZoom()
{
    const QSizeF papel = page_->paperPoints(current_ - 1);
    if (papel.isEmpty())
        return;
    const QSize vista = area_->viewport()->size() - QSize(16, 16);
    double escala = factor_;
    if (zoom_ == Zoom::WholePage)
        escala = std::min(vista.width() / papel.width(), vista.height() / papel.height());
    else if (zoom_ == Zoom::PageWidth)
        escala = vista.width() / papel.width();
    page_->show(current_, std::max(0.05, escala));
}

void PreviewDialog::print()
{
    QPrintDialog dialogo(printer_, this);
    vt::msg::runModal(dialogo);
    if (dialogo.result() != QDialog::Accepted)
        return;
    emit paintRequested(printer_);
    accept();
}

} // namespace vt::print

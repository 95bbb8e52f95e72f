// A tab page whose controls are built the first time it is shown or asked for: a book window opens on its
// list, and the pages of figures the user may never look at do not cost its opening.

#include "common/ui/DeferredPage.h"

#include <QHash>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vt::ui {

namespace {

struct PageSizes {
    QSize hint, minimum;
};

QHash<QString, PageSizes>& pageSizes()
{
    static QHash<QString, PageSizes> sizes;
    return sizes;
}

} // namespace

DeferredPage::DeferredPage(std::function<QWidget*(QWidget* page)> build, const QString& kind, QWidget* parent)
    : QWidget(parent), build_(std::move(build)), kind_(kind)
{
    // The contents fill the page as they would as the page itself.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (!pageSizes().contains(kind_))
        ensureBuilt();
}

void DeferredPage::ensureBuilt()
{
    if (contents_)
        return;
    const auto build = std::move(build_);
    build_ = nullptr;
    contents_ = build(this);
    layout()->addWidget(contents_);
    // Made last, the contents joined the end of the window's tab order: put them right after the
    // page, as if they had been made with it. Qt orders only widgets that take focus, so the page
    // takes it for the moment.
    QWidgetList cadena;
    for (QWidget* w = contents_; w == contents_ || contents_->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            cadena << w;
    const Qt::FocusPolicy politica = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previo = this;
    for (QWidget* w : cadena) {
        QWidget::setTabOrder(previo, w);
        previo = w;
    }
    setFocusPolicy(politica);
    // Made while the page is on screen, the contents show with it.
    if (isVisible())
        contents_->show();
}

QSize DeferredPage::sizeHint() const
{
    const auto it = pageSizes().constFind(kind_);
    return contents_ || it == pageSizes().constEnd() ? QWidget::sizeHint() : it->hint;
}

QSize DeferredPage::minimumSizeHint() const
{
    auto& sizes = pageSizes();
    if (!contents_) {
        const auto it = sizes.constFind(kind_);
        return it == sizes.constEnd() ? QWidget::minimumSizeHint() : it->minimum;
    }
    const QSize minimum = QWidget::minimumSizeHint();
    // Taken as the window is first laid out, styled and before the page shows any figure.
    if (!sizes.contains(kind_) && contents_->testAttribute(Qt::WA_WState_Polished))
        sizes.insert(kind_, {QWidget::sizeHint(), minimum});
    return minimum;
}

void DeferredPage::showEvent(QShowEvent* event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

void ensureBuilt(QWidget* page)
{
    if (auto* p = qobject_cast<DeferredPage*>(page))
        p->ensureBuilt();
}

void onPageChosen(QTabWidget* tabs, QObject* context, std::function<void(int)> show)
{
    QObject::connect(tabs, &QTabWidget::currentChanged, context, [tabs, show](int tab) {
        if (tab >= 0 && tabs->isTabEnabled(tab))
            show(tab);
    });
    // A click is reported before the page changes: only one on the page shown is not a change.
    QObject::connect(tabs, &QTabWidget::tabBarClicked, context, [tabs, show](int tab) {
        if (tab >= 0 && tab == tabs->currentIndex() && tabs->isTabEnabled(tab))
            show(tab);
    });
}

} // namespace vt::ui

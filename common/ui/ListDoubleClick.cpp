// A double click on a list of documents, over a row or on an empty list.

#include "common/ui/ListDoubleClick.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTableView>

namespace vt::ui {
namespace {

// The view's empty area double clicked while no row is shown.
class EmptyListDoubleClick : public QObject {
public:
    EmptyListDoubleClick(QTableView* view, std::function<void()> open)
        : QObject(view->viewport()), view_(view), open_(std::move(open))
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* clic = static_cast<QMouseEvent*>(event);
        if (clic->button() != Qt::LeftButton || view_->indexAt(clic->position().toPoint()).isValid()
            || (view_->model() && view_->model()->rowCount() > 0))
            return false;
        open_();
        return true;
    }

private:
    QTableView* view_;
    std::function<void()> open_;
};

} // namespace

void onListDoubleClick(QTableView* view, QObject* context, std::function<void()> open)
{
    QObject::connect(view, &QTableView::doubleClicked, context, [open] { open(); });
    new EmptyListDoubleClick(view, std::move(open));
}

} // namespace vt::ui

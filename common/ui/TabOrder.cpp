// Tab order that follows what the user sees: top to bottom, left to right, a framed group or column taken
// whole before the next.

#include "common/ui/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace vt::ui {
namespace {

// A control the user tabs into as one stop; its inner widgets are its own business.
bool isControl(const QWidget* w)
{
    // The list fixes where collect stops going down. The line edit inside an editable combo box or
    // a spin box is therefore not listed as a second stop.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabBar*>(w)
           || qobject_cast<const QAbstractSlider*>(w);
}

// The whole TabFocus bit must be set: Qt::StrongFocus contains it and passes, Qt::ClickFocus does
// not.
bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

bool holdsControls(const QWidget* w)
{
    // findChildren goes through all levels, so a group counts even when its controls sit several
    // containers down. Hidden ones are not filtered here; collect skips them when it descends.
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (!c->isWindow() && takesTab(c))
            return true;
    return false;
}

// Calls itself for a container, which is placed by its own rectangle and appended whole before the
// next unit. `window` stays the same through the recursion, so it must be an ancestor of every
// container passed.
void collect(QWidget* container, QWidget* window, QList<QWidget*>& out)
{
    struct Unit {
        QWidget* widget;
        QRect rect; // in window coordinates
    };
    std::vector<Unit> units;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        if (isControl(w) ? takesTab(w) : holdsControls(w))
            units.push_back({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
    }
    // Rows: units whose vertical centre falls within the first unit of the row; then left to right.
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.rect.top() < b.rect.top(); });
    std::vector<std::vector<Unit>> rows;
    for (const Unit& u : units) {
        if (!rows.empty()) {
            // `first` is the topmost unit of the row, since sorting by left waits until the rows
            // are complete. With a first unit at top 10 and height 24, the bottom is 33: a
            // neighbour at top 14 and height 24 has its centre at 25 and joins, while a unit at
            // top 40 opens a new row.
            const QRect& first = rows.back().front().rect;
            if (u.rect.center().y() <= first.bottom()) {
                rows.back().push_back(u);
                continue;
            }
        }
        rows.push_back({u});
    }
    for (auto& row : rows) {
        std::sort(row.begin(), row.end(), [](const Unit& a, const Unit& b) { return a.rect.left() < b.rect.left(); });
        for (const Unit& u : row) {
            if (isControl(u.widget))
                out << u.widget;
            else
                collect(u.widget, window, out);
        }
    }
}

// A child of the window it watches, so it is destroyed with it.
class VisualTabOrder : public QObject {
public:
    explicit VisualTabOrder(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            && !pending_) {
            // A burst of Show and LayoutRequest events books a single pass.
            pending_ = true;
            // After the layout has placed the controls.
            QTimer::singleShot(0, this, [this] {
                // Cleared before apply, so a layout request arriving while it runs can book
                // another pass.
                pending_ = false;
                apply(window_);
            });
        }
        return false;
    }

    static void apply(QWidget* window)
    {
        const QList<QWidget*> order = visualFocusOrder(window);
        for (qsizetype i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

private:
    QPointer<QWidget> window_;
    bool pending_ = false;
};

} // namespace

QList<QWidget*> visualFocusOrder(QWidget* window)
{
    // Runs a pending layout first, because collect reads positions and sizes.
    if (QLayout* l = window->layout())
        l->activate();
    QList<QWidget*> out;
    collect(window, window, out);
    return out;
}

void tabInVisualOrder(QWidget* window)
{
    static const char* const kMark = "vtVisualTabOrder";
    if (!window || window->property(kMark).toBool())
        return;
    // The mark keeps a second call from installing a second watcher.
    window->setProperty(kMark, true);
    new VisualTabOrder(window);
    VisualTabOrder::apply(window);
}

bool typesCharacter(const QKeyEvent& key)
{
    // Tab carries the text "\t", so the text test alone would let it through.
    return !key.text().isEmpty() && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab;
}

} // namespace vt::ui

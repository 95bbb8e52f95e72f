#pragma once
// A tab page whose controls are built the first time it is shown or asked for: a book window
// opens on its list, and the pages of figures the user may never look at do not cost its opening.
//
// A page's size takes part in its window's: the first page of a kind in the process is built at
// once, and later ones, until built, take the sizes it had when its window was first laid out, so
// a window opens at the same size as with every page built.

#include <QString>
#include <QWidget>
#include <functional>

class QTabWidget;

namespace vt::ui {

class DeferredPage : public QWidget {
    Q_OBJECT
public:
    // `build` makes the page's contents as a child of the page it is given; `kind` names the page
    // among those of the same contents, for its sizes.
    DeferredPage(std::function<QWidget*(QWidget* page)> build, const QString& kind, QWidget* parent);

    // Builds the contents now unless built already; what a window calls before it fills the page.
    void ensureBuilt();
    bool built() const { return contents_ != nullptr; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<QWidget*(QWidget*)> build_;
    QString kind_;
    QWidget* contents_ = nullptr;
};

// Builds `page` when it is a page built on demand; any other widget is left as it is.
void ensureBuilt(QWidget* page);

// Runs `show` with a page of `tabs` each time the user chooses one, by a click or from the
// keyboard, and when a click falls on the page already shown; a disabled page is never shown.
// A window that changes the page itself blocks the widget's signals and shows the page itself.
void onPageChosen(QTabWidget* tabs, QObject* context, std::function<void(int)> show);

} // namespace vt::ui

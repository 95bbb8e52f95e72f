#pragma once
// A book window whose pages are built when first shown, against the same window with every page
// built before it is shown: the same size, the same pixels and the same stops for Tab on every tab
// brought forward.

#include "common/ui/DeferredPage.h"
#include "tests/support/TabChain.h"

#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vt::test {

struct WindowLook {
    QSize size;
    std::vector<QImage> tabs; // by tab; a null image for a disabled tab
    QStringList chain;        // each tab's number, then the object names Tab stops at on it
};

// `make` builds the window; `show` brings a tab forward as a user does (a click or the keyboard).
inline WindowLook windowLook(const std::function<std::unique_ptr<QWidget>()>& make, const QString& tabsName,
                             bool everyPageFirst, const std::function<void(QWidget&, int)>& show)
{
    WindowLook look;
    const std::unique_ptr<QWidget> w = make();
    auto* tabs = w->findChild<QTabWidget*>(tabsName);
    if (!tabs) {
        ADD_FAILURE() << "no " << tabsName.toStdString();
        return look;
    }
    if (everyPageFirst) {
        for (int i = 0; i < tabs->count(); ++i)
            vt::ui::ensureBuilt(tabs->widget(i));
    } else {
        // Otherwise the comparison would show nothing: some page must wait for its first showing.
        bool waiting = false;
        for (int i = 0; i < tabs->count(); ++i)
            if (auto* p = qobject_cast<vt::ui::DeferredPage*>(tabs->widget(i)))
                waiting = waiting || !p->built();
        EXPECT_TRUE(waiting);
    }
    w->show();
    QApplication::processEvents();
    look.size = w->size();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i)) {
            look.tabs.emplace_back();
            continue;
        }
        show(*w, i);
        QApplication::processEvents();
        EXPECT_EQ(w->size(), look.size) << "tab " << i;
        look.tabs.push_back(w->grab().toImage());
        look.chain << QString::number(i);
        for (QWidget* stop : tabChain(*w))
            look.chain << stop->objectName();
    }
    return look;
}

// The window laid out with every page built, then again with its pages built as shown: each tab
// must look the same. A tab that differs is saved beside the test as <name>-<tab>-{first,late}.png
// when VT_SAVE_PNG names a folder.
inline void expectPagesLookAsBuiltAtOnce(const std::function<std::unique_ptr<QWidget>()>& make, const QString& tabsName,
                                         const std::function<void(QWidget&, int)>& show, const QString& name)
{
    const WindowLook first = windowLook(make, tabsName, true, show);
    const WindowLook late = windowLook(make, tabsName, false, show);
    EXPECT_EQ(late.size, first.size);
    ASSERT_EQ(late.tabs.size(), first.tabs.size());
    for (size_t i = 0; i < first.tabs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(late.tabs[i] == first.tabs[i]);
        const QString folder = qEnvironmentVariable("VT_SAVE_PNG");
        if (!folder.isEmpty() && late.tabs[i] != first.tabs[i]) {
            first.tabs[i].save(QStringLiteral("%1/%2-%3-first.png").arg(folder, name).arg(i));
            late.tabs[i].save(QStringLiteral("%1/%2-%3-late.png").arg(folder, name).arg(i));
        }
    }
    EXPECT_EQ(late.chain, first.chain);
}

} // namespace vt::test

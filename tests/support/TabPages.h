#pragma once
// A page of a tab widget chosen as a user does: a click on its tab.

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace vt::test {

inline void clickTab(QTabWidget* tabs, int tab)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

} // namespace vt::test

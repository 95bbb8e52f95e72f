#pragma once
// The Form 29 page windows, installed by name in the session's table of page windows.

#include "session/Routines.h"

#include <QString>
#include <QWidget>

namespace vt::pages {

// Puts every page window (under the names vt::f29::pageWindowName gives) and the calculator in
// the session's tables.
void registerPageWindows();

// Installs one page class under its window name: built and loaded when the main window asks.
template <typename Page>
void installPage(const QString& name)
{
    vt::session::routines().pageWindows[name] = [] {
        auto* w = new Page;
        w->load();
        return static_cast<QWidget*>(w);
    };
}

} // namespace vt::pages

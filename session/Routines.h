#pragma once
// The few routines that lower code reaches upwards: windows the main window opens by name, the
// Form 29 page windows and the Form 29 print values the upload dialog and the page layer read. Each
// is installed by its module at start (a test checks that none is left empty); everything else is a
// direct call.

#include <QString>
#include <cstdint>
#include <functional>
#include <map>

class QWidget;
class ListCod;

namespace vt::session {

struct Routines {
    // Windows of higher subsystems that the main window opens by their given name ("LibCom",
    // "LibRet", "frmEmpresas"...): each shows its window modally and returns when it closes. A
    // command whose window is absent stays disabled.
    std::map<QString, std::function<void()>> windows;

    // The Form 29 page windows by their given name ("frmF29_1_2016"...): each builds its window,
    // which the main window shows as a child and owns. Empty: the section shows no window.
    std::map<QString, std::function<QWidget*()>> pageWindows;
};

Routines& routines();

} // namespace vt::session

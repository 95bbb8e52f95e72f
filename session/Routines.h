#pragma once
// The windows lower code reaches upwards, by name. Only two kinds of name stay here: names that come
// from data (the dialog a Form 29 line or page layout names, "Dbx40", "Msg3"...) and real inversions,
// where a lower library opens a window of a higher one (the feed opening a book, a book window the
// consolidation, the period opening the set-up assistant, which the main window opens through the
// same door, the print routes the print dialog). The
// main window opens the windows of the libraries it links directly; the book, print and Form 29
// windows it opens by name are linked by the program beside it. Each entry is installed by its
// module at start (a test checks that none is left empty).

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace vt::session {

struct Routines {
    // Windows by their given name ("LibCom", "Dbx40", "frmConsolidacion"...): each shows its window
    // modally and returns when it closes. A main window command whose window is absent stays
    // disabled.
    std::map<QString, std::function<void()>> windows;

    // The Form 29 page windows by their given name ("frmF29_1_2016"...): each builds its window,
    // which the main window shows as a child and owns. Empty: the section shows no window.
    std::map<QString, std::function<QWidget*()>> pageWindows;
};

Routines& routines();

} // namespace vt::session

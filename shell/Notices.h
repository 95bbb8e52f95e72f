#pragma once
// The fixed notice windows' texts and what their "do not show again" tick stores: a taxpayer
// setting, or a key of an INI file.

#include <QString>

namespace vt::shell {

struct Notice {
    const char* window;
    const char* caption;
    QString text;
    bool tick; // carries the check box "¿ Desea que este mensaje no aparezca nuevamente ?"
};

// The notice of that window name ("Msg2", "Msg5", "frmMsg14"...); window empty when unknown.
Notice notice(const QString& window);
// Stores the tick of a notice window; nothing for a window without one.
void storeNoticeTick(const QString& window);
// The open flag of the page-3 notices (Msg2, Msg5, Msg7, Msg8); nullptr for the others.
bool* noticeOpenFlag(const QString& window);

} // namespace vt::shell

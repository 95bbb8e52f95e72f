// State of the main window that only this folder reads: the caption text the taxpayer window builds, the
// month-close table names, the legacy DBF product number, the section chosen at start and the hold this run
// keeps on the open taxpayer.

#include "shell/ShellState.h"

namespace vt::shell {

ShellState& state()
{
    static ShellState s;
    return s;
}

void resetState() { state() = ShellState(); }

QString programVersion() { return QStringLiteral(VANTOREL_VERSION); }

} // namespace vt::shell

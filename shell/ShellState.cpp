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

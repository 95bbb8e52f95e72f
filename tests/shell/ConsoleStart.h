#pragma once
// The administration console as the main program starts it, for the tests that add a taxpayer
// there: the console's program file in the installation, and each start of it opening the console
// window for the argument passed and pressing "Agregar" (the taxpayer window that opens is the
// test's to play).

#include "admin_console/ConsoleRegister.h"
#include "admin_console/ui/AdminConsole.h"
#include "platform/fs/Files.h"
#include "tests/shell/ShellFixture.h"

#include <QFile>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace vt::test {

// The arguments of each start are added to `argumentos`, which must outlive the installation's use.
inline void startConsoleToAdd(ShellInstall& install, QStringList& argumentos)
{
    QFile programa(vt::fs::findFile(install.path(QStringLiteral("BIN"))) + QStringLiteral("/BVAdmCtr21EXT"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    install.processes->onWait([&argumentos](const vt::proc::StartRequest& r) {
        argumentos << r.arguments;
        const auto a = vt::console::parseArgument(r.arguments.value(0));
        vt::console::AdminConsole console(a.idUsuario, a.idContribuyente,
                                          vt::console::accessOf(a.idUsuario, a.codigoProducto));
        console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    });
}

} // namespace vt::test

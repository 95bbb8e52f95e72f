// Lays out the default installation under the user's data location on first use; a later run
// finds everything in place and changes nothing.

#include "shell/Installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantorel"));
    QFile ini(QStringLiteral(":/GlobalComp.ini"));
    if (!ini.open(QIODevice::ReadOnly))
        return 2;
    const QString root = vt::shell::defaultInstallationRoot();
    const vt::shell::InstallReport report = vt::shell::layOutInstallation(root, ini.readAll());
    QTextStream err(stderr);
    if (!report.ok) {
        err << "vantorel-install: " << report.error << "\n";
        return 1;
    }
    if (!report.created.isEmpty())
        err << "vantorel-install: installation laid out in " << root << "\n";
    return 0;
}

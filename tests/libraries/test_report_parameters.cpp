// The report parameter lister: a report's parameter names added to its list, the list appended
// to a text file, a cancelled choice that changes nothing, and a report that cannot be loaded.

#include "libraries/Pellion/ui/ExtCpoParam.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace vt::test {
namespace {

TEST(ReportParameters, ListSaveAndCancel)
{
    TempInstall install;
    Pellion::ExtCpoParam lister;
    auto* lista = lister.findChild<QListWidget*>(QStringLiteral("LstCod"));
    auto* abrir = lister.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* grabar = lister.findChild<QPushButton*>(QStringLiteral("Command2"));

    install.messages().queueFile(QStringLiteral("/plantillas/Retenciones_2011.rpt"));
    abrir->click();
    const int nombres = lista->count();
    ASSERT_GT(nombres, 0);
    EXPECT_EQ(lister.ReportPath, QStringLiteral("/plantillas/Retenciones_2011.rpt"));
    lister.resize(420, 300);
    snapshot(lister, QStringLiteral("ExtCpoParam"));

    // Two saves append the list twice; a cancelled save writes nothing.
    const QString texto = install.path(QStringLiteral("campos.txt"));
    install.messages().queueFile(texto);
    grabar->click();
    install.messages().queueFile(texto);
    grabar->click();
    install.messages().queueFile(std::nullopt);
    grabar->click();
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    EXPECT_EQ(contenido.count("\r\n"), 2 * nombres);
    EXPECT_TRUE(contenido.startsWith(lista->item(0)->text().toLatin1() + "\r\n"));

    // A cancelled choice of report changes nothing; a report the engine does not know says why.
    install.messages().queueFile(std::nullopt);
    abrir->click();
    EXPECT_EQ(lista->count(), nombres);
    install.messages().clear();
    install.messages().queueFile(QStringLiteral("/plantillas/NoExiste.rpt"));
    abrir->click();
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().front().startsWith(QStringLiteral("Error al cargar reporte: ")));
    EXPECT_EQ(lista->count(), nombres);
}

} // namespace
} // namespace vt::test

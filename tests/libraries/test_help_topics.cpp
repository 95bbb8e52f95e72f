// Help topics of a product and year from the installation's help database, and the control that
// lists them, searches them by title and opens a topic's page.

#include "libraries/Pellion/Ayuda.h"
#include "libraries/Pellion/ui/BVHelpCtrl.h"
#include "platform/db/Database.h"
#include "platform/process/ScriptedProcess.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vt::test {
namespace {

class HelpTopics : public ::testing::Test {
protected:
    TempInstall install;

    void SetUp() override
    {
        const QString base = install.path(QStringLiteral("PAR/Help.mdb"));
        ASSERT_TRUE(Pellion::creaBaseAyuda(base));
        db::Database db;
        db::Error err;
        ASSERT_TRUE(db.open(base, err));
        ASSERT_TRUE(
            db.execute(QStringLiteral("INSERT INTO help (ID, URL, MARCA, [DESC], [Key], PROD, ANIO) VALUES "
                                      "(1, 'f29.htm', 'linea1', 'Formulario 29: línea 1', 'F29', 'IVA', '2021'), "
                                      "(2, 'f29.htm', '   ', 'Formulario 29: PPM', 'F29', 'IVA', '2021'), "
                                      "(3, 'libros.htm', '', 'Libro de compras', 'LIBROS', 'IVA', '2021'), "
                                      "(4, 'viejo.htm', '', 'Formulario 29 anterior', 'F29', 'IVA', '2020')"),
                       err));
    }
};

TEST_F(HelpTopics, ListsByKeyAndTitle)
{
    Pellion::ListaTema lista;
    lista.Key = QStringLiteral("F29");
    lista.Producto = QStringLiteral("IVA");
    lista.Anio = QStringLiteral("2021");
    lista.TraerKey();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Item(1)->Link(), QStringLiteral("f29.htm#linea1"));
    EXPECT_EQ(lista.Item(QStringLiteral("2"))->Link(), QStringLiteral("f29.htm"));
    lista.TraerDesc(QStringLiteral("compras"));
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Item(1)->ID, 3);
    // The same key twice: the second topic is handed back but not kept.
    lista.Add(QStringLiteral("x"), QString(), QStringLiteral("otro"), 3, QStringLiteral("3"));
    EXPECT_EQ(lista.Count(), 1);
    lista.Key = QStringLiteral("NADA");
    lista.TraerKey();
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_TRUE(Pellion::CarpetaAyuda().endsWith(QStringLiteral("HELP\\")));
}

TEST_F(HelpTopics, ControlOpensTheTopicPage)
{
    vt::proc::ScopedScriptedProcesses procesos;
    Pellion::BVHelpCtrl control;
    control.resize(360, 260);
    control.Temas().Key = QStringLiteral("F29");
    control.Temas().Producto = QStringLiteral("IVA");
    control.Temas().Anio = QStringLiteral("2021");
    control.CargaTemasKey();
    auto* lista = control.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Formulario 29: línea 1"));
    snapshot(control, QStringLiteral("BVHelpCtrl"));
    control.EjecutaUno(); // two entries: nothing opens
    EXPECT_TRUE(procesos->openedDocuments().isEmpty());

    // A title search that finds nothing keeps the list; one that finds one topic shows it.
    control.findChild<QLineEdit*>(QStringLiteral("TxtKey"))->setText(QStringLiteral("inexistente"));
    control.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(lista->count(), 2);
    control.findChild<QLineEdit*>(QStringLiteral("TxtKey"))->setText(QStringLiteral("compras"));
    control.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(lista->count(), 1);
    control.EjecutaUno();
    ASSERT_EQ(procesos->openedDocuments().size(), 1);
    EXPECT_TRUE(procesos->openedDocuments().front().endsWith(QStringLiteral("HELP/IVA2021/libros.htm")));

    // A page that cannot be opened is said.
    procesos->setOpenResult(false);
    install.messages().clear();
    control.EjecutaUno();
    EXPECT_EQ(install.messages().boxTexts().size(), 1);
}

} // namespace
} // namespace vt::test

// A new taxpayer's road from the administration console to its first purchase: added in the
// console the taxpayer data window starts, taken in the taxpayer window, its year laid out by
// the set-up assistant, and one invoice typed into its purchases book.

#include "admin_console/ConsoleRegister.h"
#include "admin_console/ui/AdminConsole.h"
#include "apps/modules/Modules.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/frmEmpresas.h"
#include "shell/ui/frmWizard.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

void type(QWidget& w, const char* name, const QString& text)
{
    auto* e = w.findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_TRUE(e) << name;
    e->setText(text);
}

TEST(ConsoleRoad, ANewTaxpayerIsTakenLaidOutAndKeepsAPurchase)
{
    vt::test::ShellInstall install;
    vt::app::registerModules();
    QFile programa(vt::fs::findFile(install.path(QStringLiteral("BIN"))) + QStringLiteral("/BVAdmCtr21EXT"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    // The console's process: the console window for the argument the main program passed.
    QStringList argumentos;
    install.processes->onWait([&](const vt::proc::StartRequest& r) {
        argumentos << r.arguments;
        const auto a = vt::console::parseArgument(r.arguments.value(0));
        vt::console::AdminConsole console(a.idUsuario, a.idContribuyente,
                                          vt::console::accessOf(a.idUsuario, a.codigoProducto));
        console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    });
    vt::test::PurchaseTyping compras({{"501", "111111111", "Proveedor Uno", 100000}});
    int asistentes = 0;
    install.messages().onModal([&](QDialog& d) {
        if (auto* t = qobject_cast<vt::console::TaxpayerDialog*>(&d)) {
            type(*t, "txtRut", QStringLiteral("77.654.321-7"));
            type(*t, "txtNomCorto", QStringLiteral("FERRETERIA EL ROBLE"));
            type(*t, "txtPaterno", QStringLiteral("FERRETERIA EL ROBLE SPA"));
            type(*t, "txtCalle", QStringLiteral("LOS ROBLES"));
            type(*t, "txtNumero", QStringLiteral("120"));
            t->findChild<QComboBox*>(QStringLiteral("cmbComuna"))->setCurrentText(QStringLiteral("SANTIAGO"));
            type(*t, "txtActividad", QStringLiteral("477399"));
            type(*t, "txtRutRep", QStringLiteral("12345678-5"));
            type(*t, "txtPaternoRep", QStringLiteral("PEREZ"));
            auto* productos = t->findChild<QListWidget*>(QStringLiteral("lstProductos"));
            for (int i = 0; i < productos->count(); ++i)
                if (productos->item(i)->text() == QLatin1String("Vantorel 2021"))
                    productos->item(i)->setCheckState(Qt::Checked);
            t->cmdAceptar_Click();
            EXPECT_EQ(t->result(), QDialog::Accepted) << install.messages().boxTexts().join('|').toStdString();
        } else if (auto* e = qobject_cast<frmEmpresas*>(&d)) {
            // "Actualizar" the first time; later (the new taxpayer's 14 bis notice) the window's
            // own answer for a period from 2017 on, "NO", stands.
            if (argumentos.isEmpty()) {
                // The activity's long text shows from its start.
                auto* actividad = e->findChild<QLineEdit*>(QStringLiteral("NC_ACTIV"));
                ASSERT_TRUE(actividad);
                EXPECT_EQ(actividad->cursorPosition(), 0);
                e->cmdAceptar_Click();
                EXPECT_EQ(actividad->cursorPosition(), 0);
            }
            e->cmdCancelar_Click();
        } else if (auto* w = qobject_cast<frmWizard*>(&d)) {
            ++asistentes;
            w->cmdNav_Click(4); // to the summary
            w->cmdNav_Click(4); // and the year is laid out
        } else if (!compras.play(d)) {
            install.play(d);
        }
    });

    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    install.messages().clear();
    main.command(QStringLiteral("menDatosContrib"))->trigger();
    ASSERT_EQ(argumentos.size(), 1);
    EXPECT_TRUE(argumentos.first().endsWith(QStringLiteral("|2")));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();

    // The taxpayer window offers the new taxpayer; choosing it lays out its year first.
    bool ofrecido = false;
    install.onTaxpayers = [&](frmContrib& w) {
        if (ofrecido) { // offered again: the opening failed
            w.cancel_click();
            return;
        }
        auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().contains(QStringLiteral("77.654.321-7"))) {
                lista->setCurrentRow(i);
                ofrecido = true;
            }
        vt::test::ShellInstall::choose(w, 12, 2021);
    };
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_TRUE(ofrecido);
    EXPECT_EQ(gCarpetaRut, QStringLiteral("77654321"));
    EXPECT_EQ(asistentes, 1);
    const QString carpeta = install.path(QStringLiteral("RUTS/77654321/"));
    EXPECT_FALSE(vt::fs::findFile(carpeta + QStringLiteral("DefL2021.mdb")).isEmpty());

    // Opening it asked only for its 14 bis answer and for its year's definitions.
    EXPECT_EQ(install.messages().boxTexts().filter(QRegularExpression(QStringLiteral("Error|No se pu"))).join('|'),
              QString());
    main.command(QStringLiteral("menCom"))->trigger();
    EXPECT_EQ(compras.typed(), 1u) << install.messages().boxTexts().join('|').toStdString();
    main.Unload();
    vt::db::Database libros;
    vt::db::Error err;
    ASSERT_TRUE(libros.open(vt::fs::findFile(carpeta + QStringLiteral("Nol2021.mdb")), err));
    EXPECT_EQ(libros.scalar(QStringLiteral("SELECT Sum(ndTotDocumen) FROM FacturaCompras"), err).toDouble(), 119000)
        << err.text.toStdString();
}

} // namespace

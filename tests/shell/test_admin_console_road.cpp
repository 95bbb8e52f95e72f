// A new office's first client, from the administration console to its Form 29: a company of Chillán
// (Ñuble) with another activity and its accountant, added in the console the taxpayer data window
// starts, taken in the taxpayer window, its year laid out by the set-up assistant, one purchase and
// one sale typed, the upload file made and the draft and official Form 29 printed to PDF files read
// back: the accountant's RUT at code 313, the e-mail and the addresses on the backs that print them.

#include "apps/modules/Modules.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/ui/PpmWindows.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/frmEmpresas.h"
#include "tests/shell/ConsoleStart.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"
#include "tests/support/Form29Printing.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(ConsoleRoad, ANewCompanyOfAnotherCommuneGoesFromTheConsoleToItsForm29)
{
    vt::test::ShellInstall install;
    vt::app::registerModules();
    // The console's process: the console window for the argument the main program passed.
    QStringList argumentos;
    vt::test::startConsoleToAdd(install, argumentos);
    vt::test::PurchaseTyping compras({{"501", "111111111", "Proveedor Uno", 100000}});
    vt::test::SaleTyping ventas({{"333333333", "Cliente Tres", 300000}});
    vt::test::Form29Printing impresion;
    int asistentes = 0;
    install.messages().onModal([&](QDialog& d) {
        if (auto* t = qobject_cast<vt::console::TaxpayerDialog*>(&d)) {
            vt::test::typeText(*t, "txtRut", QStringLiteral("77.654.321-7"));
            vt::test::typeText(*t, "txtNomCorto", QStringLiteral("CONTADORES DEL NUBLE"));
            vt::test::typeText(*t, "txtPaterno", QStringLiteral("CONTADORES DEL NUBLE SPA"));
            vt::test::typeText(*t, "txtCalle", QStringLiteral("AVENIDA COLLIN"));
            vt::test::typeText(*t, "txtNumero", QStringLiteral("980"));
            vt::test::typeText(*t, "txtCiudad", QStringLiteral("CHILLAN"));
            vt::test::pickText(*t, "cmbRegion", QStringLiteral("16 Ñuble"));
            vt::test::pickText(*t, "cmbComuna", QStringLiteral("CHILLAN"));
            vt::test::pickText(
                *t, "cmbActividad",
                QStringLiteral("692000  ACTIVIDADES DE CONTABILIDAD, TENEDURÍA DE LIBROS Y AUDITORÍA; CONSULTORÍA "
                               "FISCAL"));
            vt::test::typeText(*t, "txtCodArea", QStringLiteral("42"));
            vt::test::typeText(*t, "txtFono", QStringLiteral("2223344"));
            vt::test::typeText(*t, "txtCelular", QStringLiteral("998877665"));
            vt::test::typeText(*t, "txtCorreo", QStringLiteral("oficina@contadoresnuble.cl"));
            vt::test::typeText(*t, "txtDirPostal", QStringLiteral("CASILLA 77"));
            vt::test::pickText(*t, "cmbRegionPostal", QStringLiteral("16 Ñuble"));
            vt::test::pickText(*t, "cmbComunaPostal", QStringLiteral("CHILLAN VIEJO"));
            vt::test::typeText(*t, "txtRutRep", QStringLiteral("12345678-5"));
            vt::test::typeText(*t, "txtPaternoRep", QStringLiteral("PEREZ"));
            // A wrong check digit in the accountant's RUT is refused here, not met at print.
            vt::test::typeText(*t, "txtRutCont", QStringLiteral("15.432.876-1"));
            vt::test::typeText(*t, "txtNomCont", QStringLiteral("PEDRO"));
            vt::test::typeText(*t, "txtPatCont", QStringLiteral("SOTO"));
            auto* productos = t->findChild<QListWidget*>(QStringLiteral("lstProductos"));
            for (int i = 0; i < productos->count(); ++i)
                if (productos->item(i)->text() == QLatin1String("Vantorel 2021"))
                    productos->item(i)->setCheckState(Qt::Checked);
            t->cmdAceptar_Click();
            EXPECT_EQ(install.messages().boxTexts(),
                      QStringList{QStringLiteral("El RUT del contador no es válido: revise el dígito verificador.")});
            install.messages().clear();
            vt::test::typeText(*t, "txtRutCont", QStringLiteral("15.432.876-9"));
            t->cmdAceptar_Click();
            EXPECT_EQ(t->result(), QDialog::Accepted) << install.messages().boxTexts().join('|').toStdString();
        } else if (auto* e = qobject_cast<frmEmpresas*>(&d)) {
            // "Actualizar" the first time; later (the new taxpayer's 14 bis notice) the office
            // answers "NO", without which no figure of the month is worked.
            if (argumentos.isEmpty()) {
                // The activity's long text shows from its start.
                auto* actividad = e->findChild<QLineEdit*>(QStringLiteral("NC_ACTIV"));
                ASSERT_TRUE(actividad);
                EXPECT_EQ(actividad->cursorPosition(), 0);
                e->cmdAceptar_Click();
                EXPECT_EQ(actividad->cursorPosition(), 0);
            } else {
                e->findChild<QRadioButton*>(QStringLiteral("SINO(1)"))->click();
            }
            e->cmdCancelar_Click();
        } else if (auto* w = qobject_cast<frmWizard*>(&d)) {
            ++asistentes;
            w->cmdNav_Click(4); // to the summary
            w->cmdNav_Click(4); // and the year is laid out
        } else if (auto* u = qobject_cast<IntVav*>(&d)) {
            u->cmdInitProcess_Click();
            u->cmdCerrar_Click();
        } else if (!compras.play(d) && !ventas.play(d) && !impresion.play(d)) {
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
    main.command(QStringLiteral("menVta"))->trigger();
    EXPECT_EQ(ventas.typed(), 1u) << install.messages().boxTexts().join('|').toStdString();
    // The PPM rate of 1 %, accepted in its window, then the month recalculated: the sale's and the
    // purchase's VAT reach their codes.
    gCodigoF29 = 115;
    {
        ppm tasa;
        tasa.findChild<QLineEdit*>(QStringLiteral("TasaSugerida"))->setText(QStringLiteral("1"));
        ASSERT_TRUE(tasa.aceptar()) << install.messages().boxTexts().join('|').toStdString();
    }
    main.command(QStringLiteral("menRecParcial"))->trigger();
    gRsF29.requery();
    gRsF29.moveFirst();
    const auto code = [](const char* c) { return gRsF29.value(QStringLiteral("ndc") + QLatin1String(c)).toDouble(); };
    EXPECT_EQ(code("503"), 1);
    EXPECT_EQ(code("502"), 57000);
    EXPECT_EQ(code("519"), 1);
    EXPECT_EQ(code("520"), 19000);

    // The upload file, filed where its message says.
    install.messages().clear();
    main.command(QStringLiteral("Generar"))->trigger();
    const QString envio = vt::fs::findFile(vt::output::submissionCopyPath());
    QFile subida(envio);
    ASSERT_TRUE(subida.open(QIODevice::ReadOnly)) << install.messages().boxTexts().join('|').toStdString();
    const QByteArray contenido = subida.readAll();
    for (const char* campo :
         {"0003 776543217", "0001 CONTADORES DEL 0001 NUBLE SPA", "0502+000000000057000", "0520+000000000019000"})
        EXPECT_TRUE(contenido.contains(campo)) << campo << "\n" << contenido.toStdString();
    EXPECT_TRUE(install.messages().boxTexts().contains(QStringLiteral("Se generó el archivo para el S.I.I. en:\n")
                                                       + QDir::cleanPath(vt::output::submissionCopyPath())))
        << install.messages().boxTexts().join('|').toStdString();

    // The draft and the official form, front and back, to PDF files read back; the backs print
    // the identification of a taxpayer whose data are new.
    impresion.formularios = {{3, install.path(QStringLiteral("borrador.pdf"))},
                             {4, install.path(QStringLiteral("reverso.pdf"))},
                             {1, install.path(QStringLiteral("oficial.pdf"))},
                             {2, install.path(QStringLiteral("oficial-reverso.pdf"))}};
    impresion.antecedentes = true;
    vt::test::ScopedPdfPrinters<> impresoras;
    impresion.impresoras = &*impresoras;
    main.command(QStringLiteral("menPrinter"))->trigger();
    QStringList textos;
    for (const auto& [formulario, pdf] : impresion.formularios) {
        ASSERT_TRUE(QFile::exists(pdf)) << formulario << " " << install.messages().boxTexts().join('|').toStdString();
        textos << vt::test::pdfText(pdf);
    }
    for (const QString& frente : {textos[0], textos[2]})
        EXPECT_TRUE(frente.contains(QStringLiteral("CONTADORES DEL NUBLE SPA"))) << frente.toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("FORMULARIO 29 ANVERSO BORRADOR")));
    EXPECT_FALSE(textos[2].contains(QStringLiteral("BORRADOR")));
    for (const QString& reverso : {textos[1], textos[3]})
        for (const char* s : {"15432876-9", "AVENIDA COLLIN", "CHILLAN", "CASILLA 77", "CHILLAN VIEJO", "998877665"})
            EXPECT_TRUE(reverso.contains(QString::fromLatin1(s))) << s << "\n" << reverso.toStdString();
    EXPECT_TRUE(textos[3].contains(QStringLiteral("oficina@contadoresnuble.cl"))) << textos[3].toStdString();
    main.Unload();
    vt::db::Database libros;
    vt::db::Error err;
    ASSERT_TRUE(libros.open(vt::fs::findFile(carpeta + QStringLiteral("Nol2021.mdb")), err));
    EXPECT_EQ(libros.scalar(QStringLiteral("SELECT Sum(ndTotDocumen) FROM FacturaCompras"), err).toDouble(), 119000)
        << err.text.toStdString();
    EXPECT_EQ(libros.scalar(QStringLiteral("SELECT Count(*) FROM VentasFacturaNac"), err).toInt(), 1)
        << err.text.toStdString();
}

} // namespace

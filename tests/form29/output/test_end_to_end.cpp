// The office's main road through the real windows: the program's modules installed as at start,
// the main window opens the sample taxpayer's month, two purchase invoices and two national sales
// invoices are typed in from their book windows, the PPM rate on the withholdings page, and the
// upload dialog writes FILESEND.TXT; the month record and the file against figures worked by hand.
// Then the print menu prints the draft front and back and the official front of September 2021.
#include "apps/modules/Modules.h"
#include "common/ui/InputControls.h"
#include "form29/F29Services.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/ui/PpmWindows.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "platform/print/ui/QtPrinters.h"
#include "printing/ui/CFGPRT.h"
#include "printing/ui/PreviewCFG.h"
#include "printing/ui/PrtMenu.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/InjectionState.h"
#include "shell/WebPages.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"
#include "tests/support/Form29Printing.h"
#include "tests/support/PdfOutput.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vt::test::pdfText;

class EndToEnd : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    vt::test::PurchaseTyping compras{
        {{"1001", "111111111", "Proveedor Uno", 100000}, {"1002", "222222222", "Proveedor Dos", 50000}}};
    vt::test::SaleTyping ventas{{{"333333333", "Cliente Tres", 200000}, {"444444444", "Cliente Cuatro", 300000}}};
    // The print menu's choices, in order: draft front, draft back, official front.
    vt::test::Form29Printing impresion;
    QStringList abiertas;

    void SetUp() override
    {
        // Every module in the session's tables, as the program's start does.
        vt::app::registerModules();
    }

    QStringList boxes() { return install.messages().boxTexts(); }

    // The main window started on the sample taxpayer's September 2021, the road's windows played.
    void startMain(MdiMain& main)
    {
        install.messages().onModal([this](QDialog& d) { play(d, [this](QDialog& w) { install.play(w); }); });
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 9, 2021); };
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    }

    // The modal windows of the road: each book window adds its invoices and closes, each entry
    // dialog types the next invoice (the shared typing); everything else goes to the start-up player.
    void play(QDialog& d, const std::function<void(QDialog&)>& arranque)
    {
        abiertas << d.objectName();
        // Shown as a modal run shows it.
        d.show();
        QCoreApplication::processEvents();
        if (compras.play(d) || ventas.play(d) || impresion.play(d)) {
            return;
        } else if (auto* u = qobject_cast<IntVav*>(&d)) {
            u->cmdInitProcess_Click();
            u->cmdCerrar_Click();
        } else {
            arranque(d);
        }
    }
};

// After the period opening's injection the book of the kind injected last opens; once it is closed,
// the form recalculated says once that the PPM rate is missing.
TEST_F(EndToEnd, TheInjectedSalesBookWarnsOnceOfTheMissingPpmRate)
{
    MdiMain main;
    ASSERT_NO_FATAL_FAILURE(startMain(main));
    main.show();
    install.messages().clear();
    gTipoUltimoArchivoInyectado = 9; // national sales
    main.openInjectedBook();
    EXPECT_EQ(abiertas.count(QStringLiteral("LibVta")), 1);
    EXPECT_EQ(boxes().filter(QStringLiteral("no ha registrado la tasa de PPM aplicable")).size(), 1)
        << boxes().join('|').toStdString();
}

TEST_F(EndToEnd, PurchasesAndSalesToTheUploadFile)
{
    MdiMain main;
    ASSERT_NO_FATAL_FAILURE(startMain(main));
    ASSERT_TRUE(gRsF29.isOpen());
    // The installation alone carries the road: the sample taxpayer's 14 bis answer, name,
    // address, commune, representative and accountant are laid out by the installer.
    EXPECT_TRUE(install.startShowedOnlyTheUpdate()) << boxes().join('|').toStdString();
    main.show();
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_TRUE(abiertas.contains(QStringLiteral("LibCom"))) << boxes().join('|').toStdString();
    main.command(QStringLiteral("menVta"))->trigger();
    ASSERT_TRUE(abiertas.contains(QStringLiteral("LibVta"))) << boxes().join('|').toStdString();
    // The PPM rate is not set yet: closing the sales book says so once.
    EXPECT_EQ(boxes().filter(QStringLiteral("no ha registrado la tasa de PPM aplicable")).size(), 1)
        << boxes().join('|').toStdString();
    EXPECT_EQ(abiertas.count(QStringLiteral("LibComDet")), 2);
    EXPECT_EQ(abiertas.count(QStringLiteral("LibVtaDetNac")), 2);
    // The withholdings page of the 2020 layout shows as page 4.
    auto* secciones = main.findChild<QComboBox*>(QStringLiteral("cmbForm29"));
    secciones->setCurrentIndex(3);
    main.cmbForm29_Click();
    ASSERT_NE(main.CurFrm(), nullptr);
    EXPECT_EQ(main.CurFrm()->objectName(), QStringLiteral("frmF29_3_2020"));
    // The PPM rate of 1 %, accepted in the PPM rate window (the page's PPM detail dialog, which
    // opens it, is not built yet).
    gCodigoF29 = 115;
    {
        ppm tasa;
        tasa.findChild<QLineEdit*>(QStringLiteral("TasaSugerida"))->setText(QStringLiteral("1"));
        ASSERT_TRUE(tasa.aceptar()) << boxes().join('|').toStdString();
    }
    main.command(QStringLiteral("menRecParcial"))->trigger();

    gRsF29.requery();
    gRsF29.moveFirst();
    const auto code = [](const char* c) { return gRsF29.value(QStringLiteral("ndc") + QLatin1String(c)).toDouble(); };
    EXPECT_EQ(code("503"), 2);
    EXPECT_EQ(code("502"), 95000);
    EXPECT_EQ(code("519"), 2);
    EXPECT_EQ(code("520"), 28500);
    EXPECT_EQ(code("89"), 66500);
    EXPECT_EQ(code("62"), 5000);
    EXPECT_EQ(code("91"), 71500);

    // The upload file from its dialog, filed for submission under the period's folder.
    main.command(QStringLiteral("Generar"))->trigger();
    ASSERT_TRUE(abiertas.contains(QStringLiteral("IntVav"))) << boxes().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
    // The message names the copy as it is on disk, letter for letter.
    const QString aviso = QStringLiteral("Se generó el archivo para el S.I.I. en:\n");
    const QStringList avisos = boxes().filter(aviso);
    ASSERT_EQ(avisos.size(), 1) << boxes().join('|').toStdString();
    EXPECT_TRUE(QFileInfo(avisos[0].mid(aviso.size())).isFile()) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("/ENVIOSII/BVFORM29/2021/"))) << avisos[0].toStdString();
    const QString archivo = vt::fs::findFile(vt::output::submissionCopyPath());
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString() << " " << boxes().join('|').toStdString();
    const QByteArray contenido = f.readAll();
    for (const char* campo :
         {"0503+000000000000002", "0502+000000000095000", "0519+000000000000002", "0520+000000000028500",
          "0089+000000000066500", "0062+000000000005000", "0091+000000000071500",
          // the company name the installer gave the sample taxpayer, in fields of 15 characters
          "0001 COMERCIAL LOS A", "0001 ROMOS LIMITADA "})
        EXPECT_TRUE(contenido.contains(campo)) << campo;
    // The draft front from the print menu, through the preview into a PDF, and the HTML copy where
    // the main window's "Ver Declaración en Formato HTML" opens it.
    auto& formularios = impresion.formularios;
    formularios = {{3, install.path(QStringLiteral("borrador.pdf"))},
                   {4, install.path(QStringLiteral("reverso.pdf"))},
                   {1, install.path(QStringLiteral("oficial.pdf"))}};
    auto propias = std::make_unique<vt::test::PdfPrinters>();
    impresion.impresoras = propias.get();
    auto anterior = vt::print::install(std::move(propias));
    QFile::remove(vt::shell::monthHtmlPath());
    main.command(QStringLiteral("menPrinter"))->trigger();
    ASSERT_TRUE(abiertas.contains(QStringLiteral("PrtMenu"))) << boxes().join('|').toStdString();
    EXPECT_TRUE(abiertas.contains(QStringLiteral("CFGPRT"))) << abiertas.join('|').toStdString();
    for (const auto& [formulario, pdf] : formularios)
        ASSERT_TRUE(QFile::exists(pdf)) << formulario << " " << boxes().join('|').toStdString();
    const QString borrador = pdfText(formularios[0].second);
    for (const char* s : {"FORMULARIO 29 ANVERSO BORRADOR", "95.000", "71.500", "2021"})
        EXPECT_TRUE(borrador.contains(QString::fromLatin1(s))) << s << "\n" << borrador.toStdString();
    // The period and the RUT stand on the front; the back draws no empty labels for them.
    const QString periodo = borrador.split(QLatin1Char('\n')).filter(QStringLiteral("PERIODO")).value(0);
    EXPECT_TRUE(periodo.contains(QStringLiteral("0   9")) || periodo.contains(QStringLiteral("0 9")))
        << periodo.toStdString();
    EXPECT_TRUE(periodo.contains(QStringLiteral("2021"))) << periodo.toStdString();
    EXPECT_TRUE(periodo.contains(QStringLiteral("RUT"))) << periodo.toStdString();
    const QString reverso = pdfText(formularios[1].second);
    EXPECT_TRUE(reverso.contains(QStringLiteral("FORMULARIO 29 REVERSO BORRADOR"))) << reverso.toStdString();
    EXPECT_FALSE(reverso.contains(QStringLiteral("PERIODO"))) << reverso.toStdString();
    EXPECT_FALSE(reverso.contains(QStringLiteral("RUT"))) << reverso.toStdString();
    // The official front: figures only, on the sheet's boxes.
    const QString oficial = pdfText(formularios[2].second);
    for (const char* s : {"95.000", "71.500", "2021"})
        EXPECT_TRUE(oficial.contains(QString::fromLatin1(s))) << s << "\n" << oficial.toStdString();
    EXPECT_FALSE(oficial.contains(QStringLiteral("BORRADOR")));
    // Leaving the menu after the prints marks the declaration printed.
    gRsF29.requery();
    gRsF29.moveFirst();
    EXPECT_EQ(gRsF29.value(QStringLiteral("ESTADO")).toInt(), 2);
    EXPECT_TRUE(vt::shell::monthHtmlExists());
    EXPECT_TRUE(QFile::exists(vt::fs::findFile(vt::shell::monthHtmlPath())));
    vt::print::install(std::move(anterior));

    // Along the road the only notices are the reminder of the PPM rate, while the sales book closes
    // before the rate is entered, and where the upload file was written.
    for (const QString& m : boxes())
        EXPECT_TRUE(m.startsWith(QStringLiteral("Usted registró ingresos brutos"))
                    || m
                           == QStringLiteral("Se generó el archivo para el S.I.I. en:\n")
                                  + QDir::cleanPath(vt::output::submissionCopyPath()))
            << m.toStdString();
    main.Unload();
}

} // namespace

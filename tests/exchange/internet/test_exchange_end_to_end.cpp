// The exchange commands from the main window against servers on 127.0.0.1: the definition
// package mailed ("&Enviar Definición Cliente/Contador..."), a data package made by our own
// packing loaded through the received data file window ("&Cargar Archivos de Datos..."), and
// the upload file mailed ("&Envío por email...").
#include "apps/modules/Modules.h"
#include "books/store/BooksSession.h"
#include "books/store/MesesLibros.h"
#include "exchange/internet/AccountantIdentity.h"
#include "exchange/internet/WebBuff.h"
#include "exchange/loading/ReceivedPackages.h"
#include "exchange/loading/internal/ZipArchives.h"
#include "exchange/ui/IntEmpaq.h"
#include "exchange/ui/SendFile.h"
#include "exchange/ui/frmDirectorio.h"
#include "form29/output/UploadFile.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "platform/text/Cp1252.h"
#include "printing/form29/HtmlCopy.h"
#include "session/BooksState.h"
#include "session/ExchangeState.h"
#include "session/Routines.h"
#include "shell/ui/MdiMain.h"
#include "tests/exchange/ClientPackageWriter.h"
#include "tests/exchange/ExchangeAlphabet.h"
#include "tests/exchange/ReceivedPackageLoad.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalSmtpServer.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Runs one simulated month through the main window in a single install, so the three steps build
// on each other. Starting the window loads the taxpayer, the coded identities and the endpoints
// into session globals. The first step mails the definition package and sets gVersionDefinicion.
// The second feeds a matching data package back into the taxpayer's databases, and the third mails
// the month's output. The mail server is shared, so its count of messages runs on from step to
// step.
TEST(ExchangeEndToEnd, DefinitionPackageDataPackageAndUploadFileFromTheMainWindow)
{
    // The servers are started before the settings are written, because Config.ini needs the port
    // and address that they report.
    vt::test::ShellInstall install;
    vt::test::LocalSmtpServer smtp;
    vt::test::LocalHttpServer servidor;
    // The period chosen here has to match the data further down: month 3 in nMesWrk and "2021.03"
    // in the package name.
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
    // The accountant's RUT and the client's address must be in the row before the window starts.
    // The checks right after the start expect gRutContador to be coded from them, and the first
    // mail goes to this address.
    install.exec(
        QStringLiteral("UPDATE ADM_NCONTRIB SET NC_RUTCONT = '17.654.321-6', NC_CORREO = 'cliente@empresa.cl'"));
    const QString ini = install.path(QStringLiteral("CONFIG/Config.ini"));
    vt::ini::writeKeys(ini, QStringLiteral("CORREO"),
                       {{QStringLiteral("SERVIDOR"), QStringLiteral("127.0.0.1")},
                        {QStringLiteral("PUERTO"), QString::number(smtp.port())},
                        {QStringLiteral("REMITENTE"), QStringLiteral("oficina@contable.cl")}});
    // The page is written with backslashes on purpose, so that the value read back with slashes
    // proves the conversion took place at the start.
    vt::ini::writeKeys(ini, QStringLiteral("INTERNET"),
                       {{QStringLiteral("REQUESTCLIENTESDATOS_URL"), servidor.url()},
                        {QStringLiteral("REQUESTCLIENTESDATOS_ASP"), QStringLiteral("\\bv\\wbReqDatos.asp")}});
    vt::ini::writeString(ini, QStringLiteral("WebBuffQV"), QStringLiteral("USA"), QStringLiteral("SI"));
    // The codes computed below with CodificaRut and the ones the session computes must come from
    // the same alphabet, so it is set before the window starts.
    vt::test::configureExchangeAlphabet();
    vt::app::registerModules();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    // Triggering a disabled QAction does nothing, so a step whose command stayed disabled would
    // only show up later as a missing mail.
    main.setF29CommandsEnabled(true);
    // The endpoint set kept in Config.ini came back at the start, page addresses with slashes.
    EXPECT_EQ(vt::session::exchange.endpoints.value(QStringLiteral("REQUESTCLIENTESDATOS_ASP")),
              QStringLiteral("/bv/wbReqDatos.asp"));
    // The codes are made from the digits alone, without dots or check digit: '17.654.321-6' in the
    // table becomes 17654321 here.
    QString contador, empresa;
    ASSERT_EQ(CodificaRut(QStringLiteral("17654321"), contador), 0);
    ASSERT_EQ(CodificaRut(vt::test::kSampleRut, empresa), 0);
    EXPECT_EQ(gRutContador, contador);
    EXPECT_EQ(gRutEmpresaWeb, empresa);

    // 1. The definition package, mailed to the taxpayer.
    install.messages().clear();
    // The handler must be installed before the command is triggered, since the dialog opens and
    // closes inside trigger(). Only the packing window is driven by hand; other dialogs go to the
    // install's scripted answers.
    install.messages().onModal([&](QDialog& d) {
        if (auto* w = qobject_cast<IntEmpaq*>(&d))
            w->cmdGenera_Click();
        else
            install.play(d);
    });
    main.command(QStringLiteral("menConfig"))->trigger();
    // Assertions rather than expectations, because the lines below index the first mail and build
    // a file name from the version.
    ASSERT_EQ(smtp.mails().size(), 1u) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(gVersionDefinicion.size(), 3);
    // The name joins accountant, taxpayer, year and definition version with dots. It is looked for
    // in the raw message, where the attachment's name travels as plain text.
    const QByteArray paquete =
        contador.toLatin1() + '.' + empresa.toLatin1() + ".2021." + gVersionDefinicion.toLatin1() + ".ZBV";
    EXPECT_TRUE(smtp.mails().at(0).data.contains(paquete)) << smtp.mails().at(0).data.left(2000).toStdString();
    EXPECT_EQ(smtp.mails().at(0).recipients, QList<QByteArray>{"cliente@empresa.cl"});

    // 2. A data package for the open taxpayer and period, made by our own packing with the
    //    taxpayer's password, chosen in the received data file window: its withholdings file
    //    replaces the month's withholdings of the head office, which the client keeps.
    ASSERT_TRUE(vt::exchange::storePackageKeyText(QString(53, QLatin1Char('q'))));
    vt::db::Error err;
    auto& defl = vt::books::aliasDatabase(QStringLiteral("DefL"));
    ASSERT_TRUE(
        defl.execute(QStringLiteral("UPDATE SucDetalles SET nOriRet = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 3"), err))
        << err.text.toStdString();
    // The version comes from the taxpayer's own definitions, because the text file's name carries
    // it in three digits: 7 would give "RET.007.txt".
    int16_t version = 0;
    VersionDefinicion(defl, version);
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    // Document 5 is the row that must vanish. Without it, a load that only added rows would pass
    // the check on the month's withholdings.
    ASSERT_TRUE(nol.execute(QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk, sRut, nbTipo, nlNumDoctxt) "
                                           "VALUES (1, 3, '333333333', 1, '5')"),
                            err));
    const QString nombre = contador + QLatin1Char('.') + empresa + QStringLiteral(".2021.03.000001.COM.001.zbv");
    // With codes of eight characters each, the first 33 characters are 8 + 1 + 8 for the codes and
    // 16 for ".2021.03.000001.", so the cut falls just after the dot that follows the sequence
    // number.
    const QString texto = nombre.left(33) + QStringLiteral("RET.%1.txt").arg(version, 3, 10, QLatin1Char('0'));
    QStringList lineas;
    // Each document is a group of three records: the person, the amounts and a closing record. The
    // amounts agree with each other: 11.5 % of 1000 is 115, which leaves 885. The rate is written
    // with a decimal comma and must be stored as 11.5.
    for (const char* numero : {"77", "78"})
        lineas << vt::test::linea(u'0', {{2, QStringLiteral("Pérez Ñuñez").leftJustified(60)},
                                         {62, QStringLiteral("111111111").leftJustified(15)}})
               << vt::test::linea(u'1', {{vt::test::p(0), QStringLiteral("1")},
                                         {vt::test::p(1), QStringLiteral("3")},
                                         {vt::test::p(2), QStringLiteral("1")},
                                         {vt::test::p(3), QString::fromLatin1(numero)},
                                         {vt::test::p(4), QStringLiteral("15032021")},
                                         {vt::test::p(5), QStringLiteral("1000")},
                                         {vt::test::p(6), QStringLiteral("115")},
                                         {vt::test::p(7), QStringLiteral("0")},
                                         {vt::test::p(8), QStringLiteral("885")},
                                         {vt::test::p(9), QStringLiteral("0")},
                                         {vt::test::p(10), QStringLiteral("0")},
                                         {vt::test::p(11), QStringLiteral("11,5")}})
               << vt::test::linea(u'2', {{2, QStringLiteral("U1")}});
    // The text is written in the Windows code page with CRLF line ends, so the accented name also
    // tests the decoding on the way in.
    install.writeFile(QStringLiteral("origen/") + texto,
                      vt::text::toCp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const QString ruta = install.path(QStringLiteral("Recepcion/") + nombre);
    // The helper packs everything in the origen folder and clears the message boxes itself, so the
    // box list below holds only what the load showed.
    const auto ventana = vt::test::cargaPaqueteRecibido(install, main, install.path(QStringLiteral("origen")), ruta);
    // The filter narrows the list to this accountant, this taxpayer and the open month, whatever
    // the rest of the name is.
    EXPECT_EQ(ventana.filtro, QStringLiteral("Zip Brelvant (*.zbv)|") + contador + QLatin1Char('.') + empresa
                                  + QStringLiteral(".2021.03*.zbv"));
    EXPECT_EQ(ventana.titulo, QStringLiteral("Seleccionar Archivo de Datos"));
    EXPECT_EQ(ventana.anchoNombre, 45);
    EXPECT_EQ(ventana.producto, QStringLiteral("IVA"));
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("El proceso de carga de datos ha terminado exitosamente.")});
    // A successful load uses up the package and leaves no file behind in the RECECONT folder.
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_TRUE(QDir(install.taxpayerFile(QStringLiteral("RECECONT"))).entryList(QDir::Files).isEmpty());
    // The month's withholdings are the file's: the two documents, the old row gone.
    EXPECT_EQ(nol.scalar(QStringLiteral("SELECT Group_Concat(nlNumDoctxt || ':' || ndBruto || ':' || ndTasa, ' ') "
                                        "FROM (SELECT * FROM Retenciones WHERE nMesWrk = 3 ORDER BY nlNumDoctxt)"),
                         err)
                  .toString(),
              QStringLiteral("77:1000.0:11.5 78:1000.0:11.5"));
    // The person was not inserted by this test, so the name can only come from the package's
    // person record, accents intact.
    EXPECT_EQ(nol.scalar(QStringLiteral("SELECT sNombre FROM mPersonas WHERE sRut = '111111111'"), err).toString(),
              QStringLiteral("Pérez Ñuñez"));
    // The folder of the chosen package is remembered for the next time.
    EXPECT_EQ(vt::ini::readString(ini, QStringLiteral("WBSDirectory"), QStringLiteral("Directory")),
              install.path(QStringLiteral("Recepcion")));
    EXPECT_TRUE(main.command(QStringLiteral("menAbrir"))->isEnabled());

    // 3. The month's upload file and HTML copy, mailed.
    install.writeFile(QDir(install.root()).relativeFilePath(vt::output::submissionCopyPath()), "upload del mes");
    // Both paths are made relative to the install's root, because writeFile is given paths below
    // that root.
    install.writeFile(QDir(install.root()).relativeFilePath(vt::printing::f29HtmlPath()), "<html/>");
    install.messages().clear();
    // This replaces the handling of the earlier steps. The window is filled in, sent and then
    // closed explicitly, so that trigger() can return.
    install.messages().onModal([&](QDialog& d) {
        if (auto* w = qobject_cast<SendFile*>(&d)) {
            w->txtCorreoElectronico->setText(QStringLiteral("cliente@empresa.cl"));
            w->txtNombre->setText(QStringLiteral("Contadora"));
            w->cmdEnviar_Click();
            w->cmdCerrar_Click();
        } else {
            install.play(d);
        }
    });
    main.command(QStringLiteral("menEnvioEmail"))->trigger();
    // Two mails in all, since the definition package of step 1 is still counted; this step's mail
    // is therefore at index 1.
    ASSERT_EQ(smtp.mails().size(), 2u) << install.messages().boxTexts().join('|').toStdString();
    const QByteArray correo = smtp.mails().at(1).data;
    // The content is 14 bytes, hence 20 base64 characters, short enough to stand on one line and
    // be found whole in the raw message.
    EXPECT_TRUE(correo.contains(QByteArray("upload del mes").toBase64()));
    EXPECT_TRUE(correo.contains("filename=\"" + QFileInfo(vt::output::submissionCopyPath()).fileName().toLatin1()));
}

} // namespace

// The Form 29 files mailing window and the definition package window, offscreen, mailing to an
// SMTP server on 127.0.0.1.
#include "common/ui/GridModels.h"
#include "common/ui/PictureButtons.h"
#include "exchange/internet/SendFileRules.h"
#include "exchange/internet/WebBuff.h"
#include "exchange/loading/DefinitionPackage.h"
#include "exchange/ui/IntEmpaq.h"
#include "exchange/ui/SendFile.h"
#include "form29/feed/FeedSteps.h"
#include "platform/db/AliasManager.h"
#include "platform/ini/Ini.h"
#include "platform/zip/Zip.h"
#include "session/ExchangeState.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/support/LocalSmtpServer.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vt::exchange::SendFileFocus;

TEST(SendFileChecks, FirstFailingCheckWins)
{
    vt::test::TempInstall install;
    install.writeFile(QStringLiteral("u.txt"), "u");
    install.writeFile(QStringLiteral("h.htm"), "h");
    vt::exchange::SendFileProperties p;
    p.cPathFileNameUpload = install.path(QStringLiteral("u.txt"));
    p.cPathFileNameHTML = install.path(QStringLiteral("h.htm"));
    const QString invalida = QStringLiteral("La dirección electrónica del destinatario, no es una dirección válida. ");
    struct Case {
        const char *correo, *nombre, *asunto;
        bool servidor;
        const char *usuario, *clave;
        QString message;
        SendFileFocus focus;
    };
    const Case cases[] = {
        {"a@b.cl", "N", "S", false, "", "", QString(), SendFileFocus::None},
        {"a@b.cl", "N", "  ", false, "", "", QStringLiteral("Debe ingresar el título del email."),
         SendFileFocus::Asunto},
        {"", " ", "S", false, "", "", QStringLiteral("Debe ingresar el Nombre del Remitente."), SendFileFocus::Nombre},
        {"  ", "N", "S", false, "", "", QStringLiteral("Debe ingresar la dirección electrónica del destinatario."),
         SendFileFocus::Correo},
        {"ab.cl", "N", "S", false, "", "", invalida, SendFileFocus::Correo},
        {"a.b@cl", "N", "S", false, "", "", invalida, SendFileFocus::Correo},
        {"a@cl.", "N", "S", false, "", "", invalida, SendFileFocus::Correo},
        {"@.x", "N", "S", false, "", "", QString(), SendFileFocus::None}, // nothing needed around "@" and "."
        {"a@b.cl;c@d.cl", "N", "S", false, "", "", QString(), SendFileFocus::None},
        {"a@b.cl", "N", "S", true, " ", "x",
         QStringLiteral("Si Usted tiene Servidor de Correo, DEBE especificar su "
                        "nombre de usuario y su clave."),
         SendFileFocus::Usuario},
        {"a@b.cl", "N", "S", true, "u", "",
         QStringLiteral("Si Usted tiene Servidor de Correo, DEBE especificar su "
                        "nombre de usuario y su clave."),
         SendFileFocus::Usuario},
    };
    for (const auto& c : cases) {
        const auto r = vt::exchange::checkSendFile({QString::fromUtf8(c.correo), QString::fromUtf8(c.nombre),
                                                    QString::fromUtf8(c.asunto), c.servidor,
                                                    QString::fromUtf8(c.usuario), QString::fromUtf8(c.clave)},
                                                   p);
        EXPECT_EQ(r.message, c.message) << c.correo << "|" << c.asunto;
        EXPECT_EQ(r.focus, c.focus) << c.correo;
    }
    // Missing files: the upload copy first, then the HTML copy; the upload one not when only the
    // HTML copy goes.
    const vt::exchange::SendFileFields bien{
        QStringLiteral("a@b.cl"), QStringLiteral("N"), QStringLiteral("S"), false, {}, {}};
    p.cPathFileNameUpload = install.path(QStringLiteral("falta.txt"));
    p.cPathFileNameHTML = install.path(QStringLiteral("falta.htm"));
    EXPECT_TRUE(vt::exchange::checkSendFile(bien, p).message.startsWith(
        QStringLiteral("No se ha podido encontrar el archivo de upload (SII)")));
    p.cArchivosGenerados = 1;
    EXPECT_TRUE(vt::exchange::checkSendFile(bien, p).message.startsWith(
        QStringLiteral("No se ha podido encontrar el Form 29 como archivo en formato HTML.\nEl archivo puede ser")));
}

class MailingWindows : public vt::test::FeedFixture {
protected:
    vt::test::LocalSmtpServer smtp;

    void SetUp() override
    {
        FeedFixture::SetUp();
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        vt::ini::writeKeys(vt::exchange::exchangeConfigIni(), QStringLiteral("CORREO"),
                           {{QStringLiteral("SERVIDOR"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("PUERTO"), QString::number(smtp.port())},
                            {QStringLiteral("REMITENTE"), QStringLiteral("oficina@contable.cl")}});
    }
    QString ini() { return vt::exchange::exchangeConfigIni(); }
    QString setting(const char* s, const QString& k)
    {
        return vt::ini::readString(ini(), QString::fromLatin1(s), k, QStringLiteral("<ninguno>"));
    }
    // Every file of the installation and the Windows folder holding the text.
    QStringList filesHolding(const QByteArray& text)
    {
        QStringList hallados;
        for (const QString& raiz : {install.root(), install.windowsFolder()}) {
            QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
                    hallados << f.fileName();
            }
        }
        return hallados;
    }
};

TEST_F(MailingWindows, SendFileMailsBothFilesAndSavesSettingsOnlyOnClose)
{
    install.writeFile(QStringLiteral("ENVIOSII/bvform29/2021/03/12345678.txt"), "upload");
    install.writeFile(QStringLiteral("RUTS/12345678/F29_HTML/12345678.F29.03.2021.htm"), "<html/>");
    vt::exchange::SendFileProperties p;
    p.cCaption = QStringLiteral("Envío por Email de Archivo de Upload y Form 29 en formato HTML");
    p.cForm = QStringLiteral("Form 29");
    p.cPathFileNameUpload = install.path(QStringLiteral("ENVIOSII/bvform29/2021/03/12345678.txt"));
    p.cPathFileNameHTML = install.path(QStringLiteral("RUTS/12345678/F29_HTML/12345678.F29.03.2021.htm"));
    p.cNameFileHTML = QStringLiteral(".F29.03.2021.htm");
    install.setConfig(QStringLiteral("SERVIDORCORREO"), QStringLiteral("TIENE"), QStringLiteral(" si "));
    install.setConfig(QStringLiteral("USERNAME"), QStringLiteral("NOMBRE"), QStringLiteral("guardado"));
    {
        SendFile w(p);
        EXPECT_EQ(w.windowTitle(), p.cCaption);
        EXPECT_EQ(w.txtCorreoElectronico->text(), QString());
        EXPECT_EQ(w.txtSubject->text(), QStringLiteral("RUT : 12.345.678-5 Archivo Upload/Form 29 en Formato HTML"));
        EXPECT_TRUE(w.chkServidor->isChecked());
        EXPECT_TRUE(w.txtClave->isEnabled());
        EXPECT_EQ(w.txtUserName->text(), QStringLiteral("guardado"));
        // Unticking empties the logon; the server here takes mail without one.
        w.chkServidor->setChecked(false);
        EXPECT_EQ(w.txtUserName->text(), QString());
        EXPECT_FALSE(w.txtUserName->isEnabled());

        w.txtCorreoElectronico->setText(QStringLiteral(" cliente@empresa.cl "));
        QTest::keyClick(w.txtCorreoElectronico, Qt::Key_Return);
        EXPECT_EQ(w.txtCorreoElectronico->text(), QStringLiteral(" cliente@empresa.cl "));
        w.txtNombre->setText(QStringLiteral("Contadora"));
        w.txtClave->setText(QStringLiteral("s3creto"));
        if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/SendFile.png"));
        w.cmdEnviar_Click();
        EXPECT_EQ(install.messages().boxTexts(),
                  QStringList{QStringLiteral("La información fue dejada exitosamente en su bandeja de salida.")});
        ASSERT_EQ(smtp.mails().size(), 1u);
        const auto m = smtp.mails().at(0);
        EXPECT_EQ(m.recipients, QList<QByteArray>{"cliente@empresa.cl"});
        EXPECT_EQ(m.user, QByteArray());
        EXPECT_TRUE(m.data.contains("filename=\"12345678.txt\""));
        EXPECT_TRUE(m.data.contains("filename=\"12345678.F29.03.2021.htm\""));
        // Sending saved nothing.
        EXPECT_EQ(setting("ULTIMOEMAIL", QStringLiteral("12345678")), QStringLiteral("<ninguno>"));
        w.cmdCerrar_Click();
    }
    EXPECT_EQ(setting("ULTIMOEMAIL", QStringLiteral("12345678")), QStringLiteral("cliente@empresa.cl"));
    EXPECT_EQ(setting("REMITENTE", QStringLiteral("NOMBRE")), QStringLiteral("Contadora"));
    EXPECT_EQ(setting("SERVIDORCORREO", QStringLiteral("TIENE")), QStringLiteral("NO"));
    EXPECT_EQ(setting("USERNAME", QStringLiteral("NOMBRE")), QString());
    EXPECT_TRUE(filesHolding("s3creto").isEmpty()) << filesHolding("s3creto").join(QLatin1Char(' ')).toStdString();
    // The next opening for the taxpayer shows the address.
    SendFile otra(p);
    EXPECT_EQ(otra.txtCorreoElectronico->text(), QStringLiteral("cliente@empresa.cl"));
    EXPECT_FALSE(otra.chkServidor->isChecked());
}

class DefinitionWindow : public MailingWindows {
protected:
    void SetUp() override
    {
        MailingWindows::SetUp();
        install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_CORREO = 'cliente@empresa.cl', ID_TIPOCONTRIB = 1, "
                                    "ID_COMUNA = 1, ID_REGION = 1, ID_ACTIV = 1 WHERE ID_CONTRIB = ?"),
                     {gIdContribuyente});
        ASSERT_TRUE(vt::exchange::createSendingLogTemplate(install.path(QStringLiteral("NEW/ENVCO2CL.MDB"))));
        gRutContador = QStringLiteral("ABCDEFGH");
        gRutEmpresaWeb = QStringLiteral("KZ0Q7X3M");
        gVersionDefinicion = QStringLiteral("007");
        vt::db::Error err;
        ASSERT_TRUE(
            vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true));
        gSesionLibros.bDefinicionAbierta = -1;
    }
    QStringList rows()
    {
        vt::db::Database db;
        vt::db::Error err;
        QStringList r;
        if (!db.open(folder + QStringLiteral("/CO032021.MDB"), err))
            return {QStringLiteral("<sin registro>")};
        for (auto rs = db.openRecordset(QStringLiteral("SELECT Estado FROM ENVIOS"), err); !rs.eof(); rs.moveNext())
            r << rs.value(0).toString();
        return r;
    }
};

TEST_F(DefinitionWindow, SendingLogsEachAttemptAndThePackageHoldsTheDefinitionsAlone)
{
    const QString staging = folder + QStringLiteral("/CU202103");
    const QString paquete = QStringLiteral("ABCDEFGH.KZ0Q7X3M.2021.007.ZBV");
    {
        IntEmpaq w;
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/CO032021.MDB")));
        EXPECT_TRUE(w.cmdGenera->isEnabled());
        EXPECT_EQ(w.datEmpaque->rowCount(), 0);
        w.cmdGenera_Click();
        EXPECT_EQ(install.messages().boxTexts(),
                  QStringList{QStringLiteral("El archivo de caracterización de la empresa [Customización], fue dejada "
                                             "exitosamente en su bandeja de salida.")});
        EXPECT_EQ(w.datEmpaque->rowCount(), 1);
        // After the send the definitions are open again.
        EXPECT_TRUE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));
        ASSERT_EQ(smtp.mails().size(), 1u);
        EXPECT_TRUE(smtp.mails().at(0).data.contains(paquete.toLatin1()));
        // One entry: the definitions of the year, never the package itself.
        const QString lista = install.path(QStringLiteral("lista"));
        ASSERT_EQ(vt::zip::unpackArchive(staging + QLatin1Char('/') + paquete, lista), vt::zip::Ok);
        EXPECT_EQ(QDir(lista).entryList(QDir::Files), QStringList{QStringLiteral("DEFL2021.mdb")});
        if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/IntEmpaq.png"));
    }
    EXPECT_FALSE(vt::books::booksAliasManager().isOpen(QStringLiteral("EnvioCont")));

    // No server: the attempt is logged as not sent and the staging folder goes.
    vt::ini::writeString(ini(), QStringLiteral("CORREO"), QStringLiteral("PUERTO"), QStringLiteral("1"));
    install.messages().clear();
    {
        IntEmpaq w;
        EXPECT_EQ(w.datEmpaque->rowCount(), 1);
        w.cmdGenera_Click();
        EXPECT_EQ(install.messages().boxTexts().size(), 1);
        EXPECT_EQ(w.datEmpaque->rowCount(), 2);
    }
    EXPECT_FALSE(QDir(staging).exists());
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("<Enviado>"), QStringLiteral("<No Enviado>")}));

    // Without the accountant's code nothing is made or logged.
    gRutContador.clear();
    install.messages().clear();
    IntEmpaq w;
    w.cmdGenera_Click();
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().at(0).contains(QStringLiteral("[Código 313]")));
    EXPECT_EQ(w.datEmpaque->rowCount(), 2);
}

TEST_F(DefinitionWindow, ALogThatCannotBeMadeDisablesSending)
{
    QFile::remove(install.path(QStringLiteral("NEW/ENVCO2CL.MDB")));
    IntEmpaq w;
    EXPECT_FALSE(w.cmdGenera->isEnabled());
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("Advertencia: No se pudo abrir la Base de Datos de Envíos de Definición "
                                         "Cliente/Contador por Internet.")});
}

} // namespace

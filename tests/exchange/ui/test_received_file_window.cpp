// The received data file window offscreen, with a scripted file chooser, loading a data package
// whose one file the client-package load takes and drops (its name carries no period).
#include "exchange/internet/AccountantIdentity.h"
#include "exchange/internet/WebBuff.h"
#include "exchange/loading/ReceivedPackages.h"
#include "exchange/loading/internal/ZipArchives.h"
#include "exchange/ui/frmDirectorio.h"
#include "platform/ini/Ini.h"
#include "session/ExchangeState.h"
#include "session/UserSession.h"
#include "tests/exchange/ExchangeAlphabet.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The path label shows this text while no file is chosen, both when the window opens and again
// after a load has finished.
const QString kNinguno = QStringLiteral("< Ningún Archivo Seleccionado >");

class ReceivedFileWindow : public ::testing::Test {
protected:
    // Declared before recepcion because members are initialized in declaration order and recepcion
    // is built from its path().
    vt::test::TempInstall install;
    QString recepcion = install.path(QStringLiteral("Recepcion"));

    void SetUp() override
    {
        install.taxpayerFolder(QStringLiteral("12345678"));
        gCarpetaRut = QStringLiteral("12345678");
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        vt::test::configureExchangeAlphabet();
        // gRutEmpresaWeb becomes part of the file name in paquete(), so the encoding has to
        // succeed first; the ASSERT ends the test here if it does not.
        ASSERT_EQ(CodificaRut(QStringLiteral("12345678"), gRutEmpresaWeb), 0);
        ASSERT_TRUE(vt::exchange::storePackageKeyText(QString(53, QLatin1Char('k'))));
    }
    QStringList recibidos() const
    {
        // QDir lists nothing for a folder that does not exist, so an empty result means no file
        // arrived, whether or not the folder is there.
        return QDir(install.path(QStringLiteral("RUTS/12345678/RECECONT"))).entryList(QDir::Files);
    }

    // A data package of the open taxpayer, 44 characters long, in a folder below Recepcion.
    QString paquete()
    {
        // The fixed text takes 9 characters before the encoded RUT and 27 after it, so the total
        // of 44 holds when gRutEmpresaWeb has 8.
        const QString nombre =
            QStringLiteral("ABCDEFGH.") + gRutEmpresaWeb + QStringLiteral(".2021.03.000001.COM.001.zbv");
        EXPECT_EQ(nombre.size(), 44);
        install.writeFile(QStringLiteral("origen/leeme.txt"), "x");
        // The subfolder must exist before the archive is written into it. It also differs from
        // Recepcion itself, which lets the test tell a remembered folder from the default one.
        QDir().mkpath(recepcion + QStringLiteral("/marzo"));
        const QString ruta = recepcion + QStringLiteral("/marzo/") + nombre;
        const int16_t si = -1, no = 0;
        EXPECT_EQ(
            ComprimeZip(install.path(QStringLiteral("origen/*.*")), ruta, si, vt::exchange::packagePassword(), no), 0);
        return ruta;
    }
    QString guardada()
    {
        // The last argument comes back when the key is absent, so "<ninguna>" means nothing was
        // saved, as opposed to an empty or blank saved value.
        return vt::ini::readString(vt::exchange::exchangeConfigIni(), QStringLiteral("WBSDirectory"),
                                   QStringLiteral("Directory"), QStringLiteral("<ninguna>"));
    }
};

TEST_F(ReceivedFileWindow, ChooseLoadAndRememberTheFolder)
{
    const QString ruta = paquete();
    frmDirectorio w;
    w.cFilter = QStringLiteral("Zip Brelvant (*.zbv)|ABCDEFGH.*.zbv");
    w.cDialogTitle = QStringLiteral("Seleccionar Archivo de Datos");
    w.nWidthFileName = 45;
    w.cNombreProducto = QStringLiteral("IVA");
    EXPECT_EQ(w.lblFilePathName->text(), kNinguno);

    // Loading before choosing only warns.
    w.cmdCargarDatos_Click();
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("Debe seleccionar el archivo de datos que desea cargar.")});

    // A cancelled choice leaves the labels; a chosen file fills them.
    install.messages().queueFile(std::nullopt);
    // Answers are used in the order queued: the first click on the folder button gets the
    // cancellation, the second gets this path.
    install.messages().queueFile(ruta);
    w.bt_Directory_Click();
    EXPECT_EQ(w.lblFilePathName->text(), kNinguno);
    w.bt_Directory_Click();
    EXPECT_EQ(w.lblFilePathName->text(), ruta);
    EXPECT_EQ(w.lblFileTitle->text(), QFileInfo(ruta).fileName());
    // The last recorded call is the second chooser request. It is read here because the messages
    // are cleared before the load.
    const auto& pedido = install.messages().calls().back().file;
    EXPECT_EQ(pedido.title, w.cDialogTitle);
    EXPECT_EQ(pedido.filter, w.cFilter);
    // No folder has been saved yet, so the chooser starts in Recepcion; cleanPath drops a closing
    // separator before the comparison.
    EXPECT_EQ(QDir::cleanPath(pedido.startFolder), recepcion);
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmDirectorio.png"));

    install.messages().clear();
    install.messages().queueAnswer(vt::msg::Answer::No); // the log of the file it could not take
    w.cmdCargarDatos_Click();
    // The package was unpacked, but its file must not remain among the received ones.
    EXPECT_TRUE(recibidos().isEmpty()) << "unpacked and taken";
    // The closing notice follows the question about errors even though the package's file was not
    // taken.
    EXPECT_EQ(
        install.messages().boxTexts(),
        (QStringList{QStringLiteral("Se han detectado errores en la Carga de los archivos.\nDesea visualizarlos? "),
                     QStringLiteral("El proceso de carga de datos ha terminado exitosamente.")}));
    // The load removes the package from where the user chose it, also when its content was
    // dropped.
    EXPECT_FALSE(QFile::exists(ruta));
    // The path label goes back to the placeholder while the title keeps the file name. The next
    // load then warns as if nothing had been chosen.
    EXPECT_EQ(w.lblFilePathName->text(), kNinguno);
    EXPECT_EQ(w.lblFileTitle->text(), QFileInfo(ruta).fileName());
    // isVisibleTo asks whether the picture would show if the window did; the window itself is not
    // shown here, so isVisible would be false for both.
    EXPECT_TRUE(w.picCarpeta->isVisibleTo(&w));
    EXPECT_FALSE(w.gifCarpeta->isVisibleTo(&w));

    // Again: only the warning.
    install.messages().clear();
    w.cmdCargarDatos_Click();
    EXPECT_TRUE(recibidos().isEmpty()) << "unpacked and taken";
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("Debe seleccionar el archivo de datos que desea cargar.")});

    // Closing keeps the chosen file's own folder, without its closing separator.
    w.Aceptar_Click();
    // The folder is saved on closing although the load has already reset the path label and
    // deleted the file.
    EXPECT_EQ(guardada(), recepcion + QStringLiteral("/marzo"));
    frmDirectorio otra;
    EXPECT_EQ(otra.startFolder(), recepcion + QStringLiteral("/marzo"));
}

TEST_F(ReceivedFileWindow, ClosingWithoutAChoiceKeepsNothingAndBlanksStartInRecepcion)
{
    frmDirectorio w;
    w.Aceptar_Click();
    // Closing without a choice must leave the key unwritten, so readString falls back to its
    // default.
    EXPECT_EQ(guardada(), QStringLiteral("<ninguna>"));
    // A value made of spaces exists in the ini but names no folder; startFolder() has to treat it
    // like a missing one.
    vt::ini::writeString(vt::exchange::exchangeConfigIni(), QStringLiteral("WBSDirectory"), QStringLiteral("Directory"),
                         QStringLiteral("   "));
    EXPECT_EQ(QDir::cleanPath(w.startFolder()), recepcion);
}

} // namespace

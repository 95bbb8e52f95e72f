// The Internet connection settings window and the new-version notice, offscreen.
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "exchange/ui/frmConfServ.h"
#include "exchange/ui/frmDownFile.h"
#include "platform/ini/Ini.h"
#include "platform/process/ScriptedProcess.h"
#include "session/ExchangeState.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ConnectionSettings : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    QString bvreel = install.windowsFolder() + QStringLiteral("/BVREEL.INI");
    QString valor(const char* clave)
    {
        return vt::ini::readString(QStringLiteral("BVREEL.INI"), QStringLiteral("INTERNET"), QString::fromLatin1(clave),
                                   QStringLiteral("<ninguno>"));
    }
};

TEST_F(ConnectionSettings, KeysThePortAndProxyFieldsRefuse)
{
    frmConfServ w;
    w.show();
    QTest::keyClicks(w.txtPuerto, QStringLiteral("8a0 .-8"));
    EXPECT_EQ(w.txtPuerto->text(), QStringLiteral("808"));
    QTest::keyClick(w.txtPuerto, Qt::Key_Backspace);
    EXPECT_EQ(w.txtPuerto->text(), QStringLiteral("80"));
    QTest::keyClicks(w.txtProxy, QStringLiteral("proxy.oficina"));
    QTest::keyClick(w.txtProxy, Qt::Key_Return);
    QTest::keyClick(w.txtPuerto, Qt::Key_Enter);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtProxy->text(), QStringLiteral("proxy.oficina"));
    EXPECT_EQ(w.txtPuerto->text(), QStringLiteral("80"));
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmConfServ.png"));
}

TEST_F(ConnectionSettings, RejectedTimeOutsAreToldAndSetBackToOne)
{
    struct Case {
        int32_t code;
        QString message;
    };
    const Case cases[] = {
        {vt::kTextNumeroNotNumeric, QStringLiteral("El ingreso debe ser numérico.")},
        {vt::kTextNumeroHasDecimals, QStringLiteral("El ingreso debe ser numérico, sin Decimales.")},
        {vt::kTextNumeroBelowMinimum, QStringLiteral("El valor mínimo aceptado es 1.")},
        {vt::kTextNumeroAboveMaximum, QStringLiteral("El valor máximo aceptado es 999.999.999.")},
        {12345, QString()},
    };
    frmConfServ w;
    for (const auto& c : cases) {
        install.messages().clear();
        w.tnoTiempo->setText(QStringLiteral("77"));
        emit w.tnoTiempo->Error(c.code);
        EXPECT_EQ(install.messages().boxTexts(), QStringList{c.message}) << c.code;
        EXPECT_EQ(w.tnoTiempo->value(), 1) << c.code;
    }
    install.messages().clear();
    w.tnoTiempo->setText(QStringLiteral("77"));
    emit w.tnoTiempo->Error(0);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
    EXPECT_EQ(w.tnoTiempo->value(), 77);
    // A typed 0 reaches the same message through the field's own check.
    install.messages().clear();
    w.tnoTiempo->setText(QStringLiteral("0"));
    w.tnoTiempo->Validate();
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("El valor mínimo aceptado es 1.")});
}

TEST_F(ConnectionSettings, AcceptWritesTrimmedValuesCancelWritesNothing)
{
    gProxyDireccion = QStringLiteral("viejo");
    gProxyPuerto = QStringLiteral("3128");
    gProxyTiempo = QStringLiteral("45 segundos");
    {
        frmConfServ w;
        EXPECT_EQ(w.txtProxy->text(), QStringLiteral("viejo"));
        EXPECT_EQ(w.tnoTiempo->value(), 45);
        w.txtProxy->setText(QStringLiteral("  nuevo.proxy  "));
        w.cmdCancelar_Click();
    }
    EXPECT_FALSE(QFile::exists(bvreel));
    EXPECT_EQ(gProxyDireccion, QStringLiteral("viejo"));
    {
        frmConfServ w;
        w.txtProxy->setText(QStringLiteral("  nuevo.proxy  "));
        w.txtPuerto->setText(QStringLiteral("8080"));
        w.tnoTiempo->setValue(120);
        w.cmdAceptar_Click();
    }
    EXPECT_EQ(valor("PROXY"), QStringLiteral("nuevo.proxy"));
    EXPECT_EQ(valor("PUERTO"), QStringLiteral("8080"));
    EXPECT_EQ(valor("TIMEOUT"), QStringLiteral("120"));
    EXPECT_EQ(gProxyDireccion, QStringLiteral("nuevo.proxy"));
    EXPECT_EQ(gProxyTiempo, QStringLiteral("120"));
    {
        frmConfServ w;
        w.txtProxy->clear();
        w.cmdAceptar_Click();
    }
    EXPECT_EQ(valor("PROXY"), QString());
}

TEST_F(ConnectionSettings, TheNoticeOpensTheMakersPageInTheBrowser)
{
    vt::proc::ScopedScriptedProcesses procesos;
    frmDownFile w;
    EXPECT_TRUE(w.lblTitulo[0]->text().contains(QStringLiteral("La versión disponible es la v\n\nDesde el sitio Web")));
    w.lblWebCorvanta_Click();
    ASSERT_EQ(procesos->openedDocuments().size(), 1);
    EXPECT_TRUE(procesos->openedDocuments().at(0).endsWith(QStringLiteral("/?a=g")));
    procesos->setOpenResult(false);
    w.lblWebCorvanta_Click();
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("Web Page not Opened")});
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmDownFile.png"));
}

} // namespace

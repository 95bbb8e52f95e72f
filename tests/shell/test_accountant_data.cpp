// The accountant data window and the exchange's e-mail check and identity code.

#include "common/ui/InputControls.h"
#include "exchange/internet/AccountantIdentity.h"
#include "platform/ini/Ini.h"
#include "session/ExchangeState.h"
#include "shell/ui/frmContador.h"
#include "tests/exchange/ExchangeAlphabet.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(AccountantIdentity, EmailRule)
{
    const struct {
        const char* email;
        bool ok;
    } cases[] = {
        {"a@b.c", true}, {"@b.c", false},   {"a@bcd", false}, {"a@.bc", false},        {"a@bc.", false},
        {"a@b.", false}, {"a@b@c.d", true}, {"", false},      {"ana@correo.cl", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaEmail(QString::fromLatin1(c.email)), c.ok) << c.email;
}

// A return of 1 means refused and 0 means coded. A refusal leaves the caller's string as it was,
// so "previo" has to survive both the letter K and the seven-digit number.
TEST(AccountantIdentity, CodeOfEightDigitsOnly)
{
    vt::test::TempInstall install;
    QDir().mkpath(install.path(QStringLiteral("CONFIG")));
    vt::test::configureExchangeAlphabet();
    QString codigo = QStringLiteral("previo");
    EXPECT_EQ(CodificaRut(QStringLiteral("1234567K"), codigo), 1);
    EXPECT_EQ(CodificaRut(QStringLiteral("1234567"), codigo), 1);
    EXPECT_EQ(codigo, QStringLiteral("previo"));
    ASSERT_EQ(CodificaRut(QStringLiteral("12345678"), codigo), 0);
    EXPECT_EQ(codigo.size(), 8);
    QString otro;
    // The two numbers differ only in their last digit, so a code that ignored it would fail here.
    CodificaRut(QStringLiteral("12345679"), otro);
    EXPECT_NE(codigo, otro);
}

TEST(AccountantData, SavesTheFourKeysAndTheIdentityCode)
{
    vt::test::TempInstall install;
    QDir().mkpath(install.path(QStringLiteral("CONFIG")));
    vt::test::configureExchangeAlphabet();
    // A marker value: the check at the end shows that accepting the window replaced it.
    gRutContador = QStringLiteral("anterior");
    {
        frmContador w;
        // Eight digits and their check digit: the weights 2 to 7 from the right give 138, 138 mod
        // 11 is 6, and 11 - 6 is 5.
        w.findChild<TextRut*>(QStringLiteral("trtRutCont"))->setValue(QStringLiteral("123456785"));
        w.findChild<QLineEdit*>(QStringLiteral("TglNombres"))->setText(QStringLiteral(" Ana "));
        w.findChild<QLineEdit*>(QStringLiteral("tglEmail"))->setText(QStringLiteral("ana@b"));
        w.cmdAceptar_Click();
        EXPECT_EQ(install.messages().boxTexts().last(),
                  QStringLiteral("El Formato de la dirección de correo electrónico es inválido."));
        EXPECT_EQ(w.result(), 0);
        // ValidaEmail refuses an empty text, yet the window accepts an empty e-mail: the format
        // counts only once something is typed.
        w.findChild<QLineEdit*>(QStringLiteral("tglEmail"))->clear();
        w.cmdAceptar_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    const QString ini = archivoConfigContador();
    EXPECT_EQ(vt::ini::readString(ini, QStringLiteral("NOLCONTADOR"), QStringLiteral("RUT")),
              QStringLiteral("123456785"));
    // Typed as " Ana ", stored without the outer spaces.
    EXPECT_EQ(vt::ini::readString(ini, QStringLiteral("NOLCONTADOR"), QStringLiteral("NOMBRES")),
              QStringLiteral("Ana"));
    // No surname was typed, so the key's presence is checked, not its value.
    EXPECT_TRUE(vt::ini::hasKey(ini, QStringLiteral("NOLCONTADOR"), QStringLiteral("APELLIDOS")));
    QString esperado;
    // The identity code comes from the RUT without its check digit, since CodificaRut takes
    // exactly eight digits.
    CodificaRut(QStringLiteral("12345678"), esperado);
    EXPECT_EQ(gRutContador, esperado);
    // The first window is already destroyed, so the name shown here comes from what was saved.
    frmContador again;
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("TglNombres"))->text(), QStringLiteral("Ana"));
}

TEST(AccountantData, RequiredFieldsAndAFailedWrite)
{
    vt::test::TempInstall install;
    frmContador w;
    w.cmdAceptar_Click();
    EXPECT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("Es obligatorio el ingreso del R.U.T., Nombre completo del Contador ó Razón Social."));
    // The file's name taken by a folder: nothing can be written, the window says so and stays.
    QFile::remove(archivoConfigContador());
    // mkpath also creates the parent folders, so CONFIG needs no step of its own here.
    ASSERT_TRUE(QDir().mkpath(archivoConfigContador()));
    gRutContador = QStringLiteral("anterior");
    w.findChild<TextRut*>(QStringLiteral("trtRutCont"))->setValue(QStringLiteral("123456785"));
    w.findChild<QLineEdit*>(QStringLiteral("TglNombres"))->setText(QStringLiteral("Ana"));
    w.cmdAceptar_Click();
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(QStringLiteral("Error 75")));
    EXPECT_EQ(w.result(), 0);
    // The session's code changes only when the write succeeds, so it never disagrees with the
    // stored data after a failure.
    EXPECT_EQ(gRutContador, QStringLiteral("anterior"));
    // With VT_SAVE_PNG naming a folder, a picture of the window is saved there; unset or empty,
    // nothing is written.
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmContador.png"));
}

} // namespace

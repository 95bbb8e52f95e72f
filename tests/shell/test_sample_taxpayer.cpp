// The installer's sample taxpayer carries every datum the first declaration reads: the Form 29
// upload check passes, the 14 bis answer is given, and the print card has its commune, activity
// and representative; a sample laid out by an earlier release is completed the same way.

#include "admin/SessionStart.h"
#include "common/Rut.h"
#include "form29/Checks.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/shell/ShellFixture.h"

#include <gtest/gtest.h>

using vt::test::ShellInstall;

namespace {

// What the installer of an earlier release left: a bare row with its name among the given
// names, catalogue keys that lead nowhere, and no setting.
void asAnEarlierRelease(ShellInstall& install)
{
    install.exec(
        QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = NULL, NC_NOMBRE = 'Comercial Los Aromos Limitada', "
                       "NC_RUTCONT = NULL, NC_NOMCONT = NULL, ID_COMUNA = 99999, ID_ACTIV = 99999"));
    install.exec(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD"));
    install.exec(QStringLiteral("DELETE FROM ADM_REP_LEGAL"));
    install.exec(QStringLiteral("DELETE FROM ADM_REP_CONTRIB"));
}

TEST(SampleTaxpayer, CarriesTheFirstDeclaration)
{
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "completed over an earlier release" : "fresh installation");
        ShellInstall install;
        ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
        if (anterior) {
            asAnEarlierRelease(install);
            const auto again = vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
            ASSERT_TRUE(again.ok) << again.error.toStdString();
        }
        gAnoPrograma = 2021;
        gIdProducto = install.scalar(QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_CODIGO = 2")).toInt();
        gIdContribuyente = install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB")).toInt();
        gRutContribuyenteFmt = FormatoRut(vt::test::kSampleRut, 1);

        EXPECT_TRUE(ValidaDatosContribuyente()) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(LeeRegimen14Bis(), 2); // stated, and not under the regime
        // A company's name is its razón social alone (the upload file joins the three names).
        EXPECT_EQ(install.scalar(QStringLiteral("SELECT NC_PATERNO || '|' || IFNULL(NC_NOMBRE, '') FROM ADM_NCONTRIB"))
                      .toString(),
                  QStringLiteral("COMERCIAL LOS AROMOS LIMITADA|"));

        CargaFichaContribuyente();
        const FichaContribuyente& f = gFichaContribuyente;
        EXPECT_EQ(f.NombreComuna, QStringLiteral("SANTIAGO CENTRO"));
        EXPECT_EQ(f.ActividadCodigo.size(), 6);
        EXPECT_FALSE(f.ActividadDescripcion.isEmpty());
        EXPECT_EQ(f.TipoContrib, 1);
        QString dotted;
        EXPECT_TRUE(ValidaRut(f.RutRepresentante, dotted)) << f.RutRepresentante.toStdString();
        const QString contador =
            install.scalar(QStringLiteral("SELECT NC_RUTCONT FROM ADM_NCONTRIB")).toString().remove(QLatin1Char('-'));
        EXPECT_TRUE(ValidaRut(contador, dotted)) << contador.toStdString();
        EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();

        // A later run changes nothing.
        const QVariant antes = install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD"));
        ASSERT_TRUE(vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n")).ok);
        EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD")), antes);
        EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_LEGAL")).toInt(), 1);
    }
}

} // namespace

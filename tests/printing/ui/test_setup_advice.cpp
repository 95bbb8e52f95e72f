// The set-up advice of the print dialog: first shown on the second opening, until turned off.
#include "platform/msg/ScriptedMessages.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/ui/PrtMsgCng.h"
#include "printing/ui/RegisterPrinting.h"
#include "printing/ui/prtImpre.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/support/Snapshot.h"
#include "tests/support/admin/AdminFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Builds the print dialog repeatedly against a scripted installation and counts how often the
// set-up advice comes up. The fixture prepares the session globals and a modal handler that
// records each advice text, sets its tick box from `tick` and accepts it. The tests then compare
// the recorded texts with the expected count and wording.
class SetupAdvice : public ::testing::Test {
protected:
    SetupAdvice()
    {
        printers->add(QStringLiteral("HP"));
        gIdProducto = install.programProductId();
        install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMCORTO, NC_ESTADO, NC_NOMBRE) "
                                    "VALUES ('12345678-5', 'C', 1, 'Ana')"));
        // Must directly follow the insert, as it takes the id of the last row added.
        gIdContribuyente = int32_t(install.lastId());
        gSeccionImpresora = QStringLiteral("NOL");
        gTipoImpresion = 1;
        vt::printing::registerPrinting();
        install.messages().onModal([this](QDialog& d) {
            auto* advice = qobject_cast<PrtMsgCng*>(&d);
            ASSERT_TRUE(advice);
            shown << advice->LblMsg->text();
            snapshot(d, QStringLiteral("PrtMsgCng"));
            // `tick` is read when the advice appears, so a test can change it between openings.
            advice->chkMsg->setChecked(tick);
            advice->cmdAceptar->click();
        });
    }
    // Empties the session-wide routines table, so that no registration reaches a later test.
    ~SetupAdvice() override { vt::session::routines() = {}; }
    // Constructing the dialog is enough to bring up the advice; it is never executed.
    void openPrintDialog() { prtImpre w; }

    AdminInstall install;
    vt::print::ScopedScriptedPrinters printers;
    QStringList shown;
    bool tick = false;
};

TEST_F(SetupAdvice, ShownFromTheSecondOpeningUntilTurnedOff)
{
    openPrintDialog();
    EXPECT_TRUE(shown.isEmpty());
    openPrintDialog(); // accepted without the tick: shown again next time
    openPrintDialog();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("'Configurar Impresión Libros Auxiliares' ")));
    tick = true;
    openPrintDialog();
    openPrintDialog();
    // The fourth opening shows the advice and ticks it, making three; the fifth adds none.
    EXPECT_EQ(shown.size(), 3);
}

TEST(SetupAdviceText, QuotesTheSectionsOption)
{
    EXPECT_TRUE(
        vt::printing::setupAdviceText(QStringLiteral("F50"))
            .contains(QStringLiteral("seleccionar la opción  'Configurar Impresión Formulario 50'   en la pantalla")));
    // A section with no option of its own gets the bare 'Configurar'.
    EXPECT_TRUE(
        vt::printing::setupAdviceText(QStringLiteral("XYZ")).contains(QStringLiteral("opción  'Configurar'  ")));
}

} // namespace
} // namespace vt::test

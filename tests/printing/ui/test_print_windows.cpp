// The print dialog and the Form 29 print menu, offscreen, with scripted printers and messages.
#include "platform/print/ScriptedPrinters.h"
#include "printing/Despacha.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrtWin.h"
#include "printing/ui/PrtMenu.h"
#include "printing/ui/prtImpre.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/printing/BookPrintFixture.h"
#include "tests/printing/ScopedFormPrinter.h"
#include "tests/support/admin/AdminFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

void shot(QWidget& w, const char* name)
{
    w.show();
    QTest::qWait(20);
    w.grab().save(QDir::tempPath() + QStringLiteral("/vantorel_%1.png").arg(QString::fromLatin1(name)));
}

class PrintDialog : public ::testing::Test {
protected:
    PrintDialog()
    {
        printers->add(QStringLiteral("HP LaserJet"));
        printers->add(QStringLiteral("Oficina"));
        gAnoTrabajo = 2009; // a layout without store codes in its HTML copy
        gMesTrabajo = 1;
        gSubtipoImpresion = 5;
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
    }
    ~PrintDialog() override { vt::session::routines() = {}; }
    // The report-template printers run their own job, as the report control does.
    ScopedFormPrinter periodo{vt::printing::FormPrint::Form29FrontPeriod, [this](bool) {
                                  ++printed;
                                  vt::print::service().runJob({}, [] {});
                              }};
    // A Form 29 job on legal paper, portrait, with the print/HTML choice.
    void form29Job()
    {
        gTipoImpresion = 0;
        gSeccionImpresora = QStringLiteral("F29");
        gHabilitaHTML = true;
        gPapelCarta = false;
        gExigeVertical = true;
        printers->installed[0].info.paperSize = 5;
    }
    QStringList boxes() { return install.messages().boxTexts(); }

    TempInstall install;
    vt::print::ScopedScriptedPrinters printers;
    int printed = 0;
};

TEST_F(PrintDialog, OutputModesOfAForm29Job)
{
    form29Job();
    struct Case {
        bool imprimir, html;
        int printed;
        bool htmlTried;
        const char* message; // nullptr: the window closes
    };
    const Case cases[] = {
        {true, true, 1, true, nullptr},
        {true, false, 1, false, nullptr},
        {false, true, 0, true, nullptr},
        {false, false, 0, false, "Debe definir una opción de Salida."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.imprimir << c.html);
        printed = 0;
        printers->jobs.clear();
        printers->installed[0].info.orientation = 1;
        install.messages().clear();
        prtImpre w;
        ASSERT_FALSE(w.chkImprimir->isHidden());
        w.chkImprimir->setChecked(c.imprimir);
        w.chkGeneraHTML->setChecked(c.html);
        w.cmdImprimir->click();
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(printers->jobs.size(), size_t(c.printed)); // HTML only touches no printer
        // Without a template the HTML copy reports the working copy it could not open.
        EXPECT_EQ(boxes().filter(QStringLiteral(".f29.htm")).size(), c.htmlTried ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boxes().value(0), QString::fromUtf8(c.message));
            EXPECT_TRUE(w.cmdImprimir->isEnabled());
            EXPECT_TRUE(w.cmdCancelar->isEnabled());
        }
    }
    prtImpre w;
    w.chkImprimir->setChecked(false);
    w.chkGeneraHTML->setChecked(false);
    QTest::mouseClick(w.chkImprimir, Qt::LeftButton, {}, QPoint(5, w.chkImprimir->height() / 2));
    EXPECT_TRUE(w.chkGeneraHTML->isChecked()); // ticking "Imprimir" ticks the HTML box too
    w.chkGeneraHTML->setChecked(false);
    w.chkImprimir->setChecked(false);
    EXPECT_FALSE(w.chkGeneraHTML->isChecked());
    shot(w, "prtImpre");
}

// The shared print dialog printing what the book print dialog chose: a month of purchases.
class BookThroughPrintDialog : public BookPrintFixture {};

TEST_F(BookThroughPrintDialog, WithoutTheHtmlChoiceTheJobOnlyPrints)
{
    addPurchases(1);
    choosePurchasesBook(false);
    gTipoImpresion = 1;
    gSeccionImpresora = QStringLiteral("NOL");
    gHabilitaHTML = false;
    gPapelCarta = true;
    prtImpre w;
    EXPECT_TRUE(w.chkImprimir->isHidden());
    EXPECT_TRUE(w.cmdVer->isHidden());
    EXPECT_EQ(w.CmdConfig->text(), QStringLiteral("&Configurar Impresión\n   Libros Auxiliares"));
    w.cmdImprimir->click();
    EXPECT_EQ(printers->jobs.size(), 1u);
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("LIBRO DE COMPRAS")))
        << printers->fake.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages->boxTexts().isEmpty());
    EXPECT_EQ(gOrientacionImpresora, 1);
}

// The remunerations and withholdings books are wider than a portrait page: their print asks for
// landscape and prints nothing until the printer is turned.
TEST_F(BookThroughPrintDialog, RemunerationsAndWithholdingsPrintOnlyInLandscape)
{
    exec(nol(),
         QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc, sRut, ndImptoUnico, ndLiquido) VALUES "
                        "(10, 1, '111111111', 4800, 650000)"));
    addWithholding(10, 1, 1, 200000, 23000);
    gTipoImpresion = 1;
    gSeccionImpresora = QStringLiteral("NOL");
    gHabilitaHTML = false;
    gPapelCarta = true;
    const struct {
        int16_t libro;
        const char* titulo;
    } libros[] = {{0, "LIBRO DE REMUNERACIONES"}, {1, "LIBRO DE RETENCIONES"}};
    for (const auto& l : libros) {
        SCOPED_TRACE(l.libro);
        vt::printing::BookPrintRequest pedido;
        pedido.book = l.libro;
        pedido.month = 10;
        vt::printing::keepInSession(pedido);
        printers->installed[0].info.orientation = 1;
        messages->clear();
        const size_t trabajos = printers->jobs.size();
        prtImpre w;
        w.cmdImprimir->click();
        EXPECT_EQ(messages->boxTexts(), QStringList{"Debe cambiar la orientación de la página a HORIZONTAL"});
        EXPECT_EQ(printers->jobs.size(), trabajos);
        EXPECT_TRUE(w.cmdImprimir->isEnabled());
        printers->installed[0].info.orientation = 2;
        messages->clear();
        w.cmdImprimir->click();
        EXPECT_EQ(printers->jobs.size(), trabajos + 1) << messages->boxTexts().join('|').toStdString();
        EXPECT_TRUE(printers->fake.texts().filter(QLatin1String(l.titulo)).size() > 0)
            << printers->fake.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(gOrientacionImpresora, 2);
    }
}

TEST_F(PrintDialog, PrinterChecksAndCorrections)
{
    form29Job();
    // Landscape for a portrait form: the message, both buttons back, nothing printed.
    printers->installed[0].info.orientation = 2;
    {
        prtImpre w;
        w.cmdImprimir->click();
        EXPECT_EQ(boxes(), QStringList{"Debe cambiar la orientación de la página a VERTICAL"});
        EXPECT_TRUE(w.cmdImprimir->isEnabled());
        EXPECT_EQ(printed, 0);
        // Choosing "VERTICAL" applies it; then the print goes through.
        w.cmbOrientaPapel->setCurrentIndex(0);
        emit w.cmbOrientaPapel->activated(0);
        EXPECT_EQ(printers->installed[0].info.orientation, 1);
    }
    // Letter paper the printer keeps although it accepts legal: four checks, then the stop.
    install.messages().clear();
    printers->installed[0].info.paperSize = 1;
    printers->installed[0].ignoresChanges = true;
    {
        prtImpre w;
        w.chkImprimir->setChecked(true);
        w.cmdImprimir->click();
        const QStringList b = boxes();
        EXPECT_EQ(b.count(QStringLiteral("Recuerde que para imprimir, el tamaño debe ser tamaño OFICIO (LEGAL - "
                                         "8,5' x 14')")),
                  4);
        EXPECT_EQ(b.back(), QStringLiteral("La impresora no puede ser configurada automáticamente."));
        EXPECT_FALSE(w.cmdImprimir->isEnabled());
        EXPECT_TRUE(w.cmdCancelar->isEnabled());
    }
    // A correction the printer refuses stops at once with both buttons.
    install.messages().clear();
    printers->installed[0].ignoresChanges = false;
    printers->installed[0].refusesPaper = true;
    prtImpre w;
    w.cmdImprimir->click();
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_TRUE(w.cmdImprimir->isEnabled());
    EXPECT_EQ(printed, 0);
}

TEST_F(PrintDialog, KeptPrinterIsCurrentAgainAfterCancel)
{
    form29Job();
    {
        prtImpre w;
        EXPECT_EQ(w.CmbImpresora->currentText(), QStringLiteral("HP LaserJet"));
        EXPECT_EQ(w.LblNomDriver->text(), QStringLiteral("drv"));
        w.CmbImpresora->setCurrentIndex(1);
        emit w.CmbImpresora->activated(1);
        EXPECT_EQ(printers->currentPrinter(), QStringLiteral("Oficina"));
        EXPECT_EQ(gPaginaImpresion.NombreImpresora, QStringLiteral("Oficina"));
        w.cmdCancelar->click();
    }
    EXPECT_EQ(printers->currentPrinter(), QStringLiteral("HP LaserJet"));
    // No printer at all: the message, and the HTML copy alone still runs.
    printers->installed.clear();
    printers->current = -1;
    install.messages().clear();
    prtImpre w;
    EXPECT_TRUE(boxes().value(0).startsWith(QStringLiteral("No existe impresora por defecto.")));
    w.cmdImprimir->click();
    EXPECT_TRUE(boxes().contains(
        QStringLiteral("Si desea sólo generar archivo en formato HTML, deshabilite la opción Imprimir.")));
    w.chkImprimir->setChecked(false);
    w.cmdImprimir->click();
    EXPECT_TRUE(gImpresoOGenerado);
}

// The print menu over a taxpayer's month: its choices reach the Form 29 figures and the draft.
class PrintMenu : public FeedFixture {
protected:
    void SetUp() override
    {
        FeedFixture::SetUp();
        install.exec("INSERT INTO ADM_COMUNA (COM_NOMBRE, COM_ANIO, COM_ESTADO, ID_REGION, COM_CODIGO) VALUES "
                     "('Santiago', 2021, 1, 13, '13101')");
        const int comuna = int(install.lastId());
        install.exec("UPDATE ADM_NCONTRIB SET NC_PATERNO = 'Perez', NC_MATERNO = 'Soto', NC_NOMBRE = 'Juan', "
                     "NC_CALLE = 'Calle 1', ID_COMUNA = ?, ID_TIPOCONTRIB = 0, ID_ACTIV = 0, ID_REGION = 0, "
                     "ID_REGION_POSTAL = 0, ID_COMUNA_POSTAL = 0 WHERE ID_CONTRIB = ?",
                     {comuna, gIdContribuyente});
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QString());
    }
    // Whether the month's print figures were gathered.
    static bool loaded() { return LeeVar(gImpresionF29, QStringLiteral("Paterno")) == QLatin1String("Perez"); }

    // The draft's printer runs a job of its own.
    int drafts = 0;
    ScopedFormPrinter periodo{vt::printing::FormPrint::Form29FrontPeriod, [this](bool) {
                                  ++drafts;
                                  vt::print::run({}, [] {});
                              }};
    vt::print::ScopedScriptedPrinters printers;
};

TEST_F(PrintMenu, DraftPrintMarksTheDeclarationOnLeaving)
{
    gPapelCarta = true;
    PrtMenu w;
    EXPECT_FALSE(gPapelCarta);
    EXPECT_TRUE(gExigeVertical);
    EXPECT_TRUE(w.Formulario[1]->isChecked());
    // The state question lies inside the window.
    EXPECT_FALSE(w.fraEstado->isHidden());
    EXPECT_LE(w.fraEstado->geometry().bottom(), w.height());
    EXPECT_FALSE(w.fraEstado->isEnabled());
    w.Formulario[3]->click();
    w.chkModRev->setChecked(true);
    w.cmdAceptar->click();
    EXPECT_TRUE(loaded());
    EXPECT_EQ(drafts, 1);
    EXPECT_TRUE(gModificaAntecedentes);
    EXPECT_TRUE(w.fraEstado->isEnabled());
    EXPECT_TRUE(w.optSiNo[0]->isChecked());
    EXPECT_TRUE(w.Formulario[3]->isChecked());
    shot(w, "PrtMenu");
    w.CmdSalir_Click();
    EXPECT_EQ(install.shell().callsOf(QStringLiteral("menestado_Click")), QStringList{"2"});
}

TEST_F(PrintMenu, FailedDraftLeavesTheStateAlone)
{
    printers->refusal = QStringLiteral("La impresora no aceptó el trabajo.");
    PrtMenu w;
    w.Formulario[3]->click();
    w.cmdAceptar->click();
    EXPECT_EQ(drafts, 1);
    EXPECT_FALSE(gImpresoOGenerado);
    EXPECT_FALSE(w.fraEstado->isEnabled());
    w.CmdSalir_Click();
    EXPECT_TRUE(install.shell().callsOf(QStringLiteral("menestado_Click")).isEmpty());
}

TEST_F(PrintMenu, PrePrintedStopsWhenTheFiguresCannotBeLoaded)
{
    // A code of the month's code store cannot be read.
    execF29(QStringLiteral("DROP TABLE F29_child_1"));
    PrtMenu w;
    w.Formulario[2]->click();
    w.cmdAceptar->click();
    // Only the messages of the codes that could not be read; neither the layout window nor the HTML copy.
    for (const auto& c : install.messages().calls())
        EXPECT_NE(c.kind, vt::msg::ScriptedMessages::Call::Modal);
    ASSERT_FALSE(install.messages().boxTexts().isEmpty());
    for (const QString& t : install.messages().boxTexts())
        EXPECT_TRUE(t.startsWith(QStringLiteral("No se puede recuperar el codigo"))) << t.toStdString();
    EXPECT_EQ(drafts, 0);
    EXPECT_TRUE(w.cmdAceptar->isEnabled());
    EXPECT_TRUE(w.Formulario[1]->isEnabled());
    EXPECT_FALSE(gImpresoOGenerado);
}

TEST_F(PrintMenu, PrePrintedHtmlOnlyAndNoOutput)
{
    PrtMenu w;
    w.chkImprimir->setChecked(false);
    EXPECT_EQ(gSalidaPrtMenu.chkImprimir, 0); // read without the window
    w.cmdAceptar->click();
    EXPECT_TRUE(loaded());
    EXPECT_EQ(drafts, 0);
    EXPECT_FALSE(gImpresoOGenerado);
    EXPECT_FALSE(w.fraEstado->isEnabled());
    // Neither output: the warning, and the figures are not gathered.
    GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QString());
    w.chkGeneraHTML->setChecked(false);
    w.chkModRev->setChecked(true);
    w.cmdAceptar->click();
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(gModificaAntecedentes);
    EXPECT_EQ(install.messages().boxTexts().back(),
              QStringLiteral("Debe seleccionar alguna acción (Imprimir o Generar formato Html)"));
    w.CmdSalir_Click();
    EXPECT_TRUE(install.shell().callsOf(QStringLiteral("menestado_Click")).isEmpty());
}

} // namespace
} // namespace vt::test

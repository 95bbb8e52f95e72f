// Prints that fail: a PDF that cannot be written or replaced, a queue that is gone, a printer that
// refuses the job. Each shows its reason, opens nothing and leaves the printed mark as it was; the
// book's job and the Form 29 draft (through the report control) alike.
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/print/ScriptedPrinters.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/Despacha.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrtWin.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "tests/printing/BookPrintFixture.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vt::test {
namespace {

// A queue listed here can be chosen though CUPS no longer has it.
class FailingPrinters : public PdfPrinters {
public:
    QStringList extraQueues;
    QStringList printers() override { return QtPrinters::printers() + extraQueues; }
};

// The book's job is a month of purchases chosen in the book print dialog.
class PrintFailures : public BookPrintFixture {
protected:
    void SetUp() override
    {
        BookPrintFixture::SetUp();
        vt::output::registerForm29Printing();
        addPurchases(1);
        choosePurchasesBook(false);
    }
    // Dispatches the kind with the mark already in `marca`; the mark afterwards.
    bool dispatch(int16_t tipo, int16_t subtipo, bool marca)
    {
        gTipoImpresion = tipo;
        gSubtipoImpresion = subtipo;
        gImpresoOGenerado = marca;
        // The print dialog sets the page up before it dispatches.
        QString impresora = vt::print::service().currentPrinter();
        if (ConfiguraPagina(impresora, {}) == 0)
            AreaPaginaPorDefecto();
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        return gImpresoOGenerado;
    }
    void draftValues()
    {
        gAnoTrabajo = 2021;
        gMesTrabajo = 9;
        gValoresImpresionF29 = QVector<QString>(1001);
        gValoresImpresionF29[538] = QStringLiteral("190.000");
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("12.345.678-5"));
    }

    vt::proc::ScopedScriptedProcesses procesos;
    ScopedPdfPrinters<FailingPrinters> pdf;
};

TEST_F(PrintFailures, PdfThatCannotBeWrittenOrReplaced)
{
    const bool root = geteuid() == 0;
    QFile(install.path(QStringLiteral("archivo"))).open(QIODevice::WriteOnly);
    QDir(install.path(QString())).mkpath(QStringLiteral("carpeta.pdf/dentro"));
    QDir(install.path(QString())).mkpath(QStringLiteral("cerrada"));
    {
        QFile viejo(install.path(QStringLiteral("cerrada/viejo.pdf")));
        viejo.open(QIODevice::WriteOnly);
        viejo.write("older");
    }
    QFile::setPermissions(install.path(QStringLiteral("cerrada")), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char* path;
        int16_t tipo, subtipo;
        bool onlyWithoutRoot; // permissions do not hold back the superuser
    };
    const Case cases[] = {
        {"archivo/libro.pdf", 1, 0, false}, // the folder is a file
        {"carpeta.pdf", 1, 0, false},       // the older "file" is a folder
        {"cerrada/viejo.pdf", 1, 0, true},  // a read-only folder holds the older file
    };
    ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
    for (const Case& c : cases) {
        if (c.onlyWithoutRoot && root)
            continue;
        SCOPED_TRACE(c.path);
        draftValues();
        messages->clear();
        pdf->file = install.path(QString::fromLatin1(c.path));
        for (const bool marca : {false, true})
            EXPECT_EQ(dispatch(c.tipo, c.subtipo, marca), marca);
        const QStringList textos = messages->boxTexts();
        ASSERT_EQ(textos.size(), 2);
        EXPECT_TRUE(textos[0].contains(QDir::toNativeSeparators(pdf->file))) << textos[0].toStdString();
        EXPECT_TRUE(textos[0].contains(QStringLiteral("No se pudo"))) << textos[0].toStdString();
        EXPECT_TRUE(procesos->openedDocuments().isEmpty());
    }
    QFile viejo(install.path(QStringLiteral("cerrada/viejo.pdf")));
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("older"));
    EXPECT_TRUE(QFileInfo(install.path(QStringLiteral("carpeta.pdf/dentro"))).isDir());
    QFile::setPermissions(install.path(QStringLiteral("cerrada")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PrintFailures, PdfWrittenOverAnOlderOneMarksAndOpens)
{
    ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
    pdf->file = install.path(QStringLiteral("libro.pdf"));
    {
        QFile viejo(pdf->file);
        viejo.open(QIODevice::WriteOnly);
        viejo.write("older");
    }
    EXPECT_TRUE(dispatch(1, 0, false));
    EXPECT_TRUE(messages->boxTexts().isEmpty());
    QFile nuevo(pdf->file);
    ASSERT_TRUE(nuevo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(nuevo.readAll().startsWith("%PDF"));
    EXPECT_TRUE(pdfText(pdf->file).contains(QStringLiteral("LIBRO DE COMPRAS")));
    EXPECT_EQ(procesos->openedDocuments(), QStringList{pdf->file});
}

TEST_F(PrintFailures, CancelledChooserIsNeitherReportedNorMarked)
{
    ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
    pdf->file.clear();
    EXPECT_FALSE(dispatch(1, 0, false));
    EXPECT_TRUE(messages->boxTexts().isEmpty());
}

TEST_F(PrintFailures, QueueThatIsGone)
{
    pdf->extraQueues = {QStringLiteral("Oficina_HP")};
    ASSERT_TRUE(pdf->select(QStringLiteral("Oficina_HP")));
    draftValues();
    EXPECT_FALSE(dispatch(1, 0, false));
    const QStringList textos = messages->boxTexts();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("La impresora Oficina_HP no está instalada.")))
        << textos[0].toStdString();
}

TEST_F(PrintFailures, PrinterThatRefusesTheJob)
{
    vt::print::ScopedScriptedPrinters scripted;
    scripted->add(QStringLiteral("HP"));
    scripted->add(vt::print::kPreviewPrinter); // the draft goes to the preview
    scripted->refusal = QStringLiteral("La impresora HP no aceptó el trabajo.");
    draftValues();
    for (const int16_t tipo : {1, 0}) {
        messages->clear();
        EXPECT_TRUE(dispatch(tipo, 5, true)) << tipo;
        const QStringList textos = messages->boxTexts();
        ASSERT_EQ(textos.size(), 1) << tipo;
        EXPECT_TRUE(textos[0].contains(scripted->refusal)) << textos[0].toStdString();
    }
    scripted->refusal.clear();
    EXPECT_TRUE(dispatch(1, 0, false));
}

} // namespace
} // namespace vt::test

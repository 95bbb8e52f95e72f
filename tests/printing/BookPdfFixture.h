#pragma once
// Book prints into real PDF files: the desktop printers' PDF writer with its file chosen by the
// test, the dispatcher printing the book print dialog's choices into it, and the PDF read back with
// pdftotext and pdfinfo.

#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/Despacha.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/page/PrtWin.h"
#include "tests/printing/BookPrintFixture.h"
#include "tests/support/PdfOutput.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace vt::test {

// The pages pdfinfo finds in the file; 0 when it reads none.
inline int pdfPageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class BookPdfFixture : public BookPrintFixture {
protected:
    PdfPrinters* pdf = nullptr;
    std::unique_ptr<vt::print::Service> previous;
    vt::proc::ScopedScriptedProcesses procesos;

    void SetUp() override
    {
        BookPrintFixture::SetUp();
        auto owned = std::make_unique<PdfPrinters>();
        pdf = owned.get();
        previous = vt::print::install(std::move(owned));
        gTipoImpresion = 1;
        gMesImpresion = 10;
        gImpresionOficial = false;
        gTodasSucursales = true;
    }
    void TearDown() override
    {
        vt::print::install(std::move(previous));
        BookPrintFixture::TearDown();
    }
    // Prints through the dispatcher into a PDF file and gives its text.
    QString printToPdf(const QString& nombre, int16_t orientacion = 2)
    {
        const QString ruta = install.path(nombre);
        pdf->file = ruta;
        EXPECT_TRUE(pdf->select(vt::print::kPdfPrinter));
        EXPECT_TRUE(pdf->setOrientation(orientacion));
        QString impresora = pdf->currentPrinter();
        EXPECT_EQ(ConfiguraPagina(impresora, {}), 0);
        AreaPaginaPorDefecto();
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        EXPECT_TRUE(QFile::exists(ruta)) << ruta.toStdString();
        return pdfText(ruta);
    }
};

} // namespace vt::test

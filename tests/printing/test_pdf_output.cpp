// Real output: a book month with a numbered page header through the desktop printers' PDF writer
// and through the preview's page request on a PDF printer, read back with pdftotext; lines, page
// turns and texts drawn straight on the PDF surface, and the same through the preview.
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/Despacha.h"
#include "printing/page/PrintTable.h"
#include "printing/page/Prtwin32.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "tests/printing/BookPdfFixture.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/TempInstall.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class PdfOutput : public ::testing::Test {
protected:
    PdfOutput()
    {
        auto owned = std::make_unique<PdfPrinters>();
        printers = owned.get();
        previous = vt::print::install(std::move(owned));
    }
    ~PdfOutput() override { vt::print::install(std::move(previous)); }
    // A job drawn straight on the surface into the PDF file `nombre` of the installation, portrait.
    QString drawToPdf(const QString& nombre, const std::function<void(vt::print::Surface&)>& dibujo)
    {
        const QString pdf = install.path(nombre);
        printers->file = pdf;
        EXPECT_TRUE(printers->select(vt::print::kPdfPrinter));
        EXPECT_TRUE(printers->setOrientation(1));
        vt::print::Surface& s = printers->surface();
        EXPECT_TRUE(printers->runJob({nombre, pdf}, [&] { dibujo(s); }));
        return pdf;
    }
    TempInstall install;
    PdfPrinters* printers;
    std::unique_ptr<vt::print::Service> previous;
};

// A month of twelve purchases printed through the dispatcher: two landscape pages of a draft.
class BookToPdf : public BookPdfFixture {
protected:
    void SetUp() override
    {
        BookPdfFixture::SetUp();
        addPurchases(12);
        choosePurchasesBook(false);
    }
    // Two pages: the number of each, the title on both, every invoice and the month's total.
    void checkText(const QString& texto)
    {
        EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 1 de 2"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 2 de 2")));
        EXPECT_EQ(texto.count(QStringLiteral("LIBRO DE COMPRAS")), 2);
        EXPECT_EQ(texto.count(QStringLiteral("PEREZ JUAN")), 12);
        EXPECT_TRUE(texto.contains(QStringLiteral("142.800")));
        const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_GE(paginas.size(), 2);
        EXPECT_TRUE(paginas[1].contains(QStringLiteral("Nº Doc")));
    }
    void setUpPage()
    {
        QString nombre = pdf->currentPrinter();
        ASSERT_EQ(ConfiguraPagina(nombre, {}), 0);
        AreaPaginaPorDefecto();
    }
};

TEST_F(BookToPdf, PdfFileThroughTheDispatcherOpensWithTheViewer)
{
    const QString ruta = install.path(QStringLiteral("libro.pdf"));
    checkText(printToPdf(QStringLiteral("libro.pdf")));
    EXPECT_TRUE(pdf->proposed.endsWith(QStringLiteral(".pdf")));
    ASSERT_FALSE(procesos->openedDocuments().isEmpty());
    EXPECT_EQ(procesos->openedDocuments().back(), ruta);
    // Page 1 as a picture for a look.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), ruta, QDir::tempPath() + "/vantorel_libro"});
}

TEST_F(BookToPdf, PreviewRunsTheJobOnce)
{
    ASSERT_TRUE(pdf->select(vt::print::kPreviewPrinter));
    ASSERT_TRUE(pdf->setOrientation(2));
    setUpPage();
    const QString ruta = install.path(QStringLiteral("vista.pdf"));
    int pintadas = 0;
    messages->onModal([&](QDialog& dialogo) {
        auto* vista = qobject_cast<vt::print::PreviewDialog*>(&dialogo);
        ASSERT_NE(vista, nullptr);
        QPrinter destino(QPrinter::HighResolution);
        destino.setOutputFormat(QPrinter::PdfFormat);
        destino.setOutputFileName(ruta);
        destino.setPageLayout(pdf->pageLayout());
        destino.setFullPage(true);
        emit vista->paintRequested(&destino);
        ++pintadas;
    });
    int32_t salida = 0;
    DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
    EXPECT_EQ(pintadas, 1);
    checkText(pdfText(ruta));
}

// The preview keeps the pages the job drew and prints them as the job would have printed them
// itself: the same words at the same places, the same pictures, page for page, whatever way each
// text went onto the page (plain letters, accented ones shaped by the font, an underlined one drawn
// with its line, one off the page beyond what two bytes hold), its lines, and a turn to landscape
// and back. The preview counts those pages and shows each in its own orientation.
TEST_F(PdfOutput, APreviewPrintsThePagesAsTheJobDrewThem)
{
    vt::proc::ScopedScriptedProcesses procesos;
    const auto trabajo = [](vt::print::Surface& s) {
        s.setFont({QStringLiteral("Arial"), 10});
        s.line(1440, 1440, 9000, 1440);
        s.line(1440, 1440, 1440, 4000);
        s.setCurrentX(1500);
        s.setCurrentY(1500);
        s.print(QStringLiteral("Total Acumulado 1.234.567"));
        s.setCurrentX(1500);
        s.setCurrentY(2000);
        s.print(QStringLiteral("Compañía Ñandú Ltda."));
        s.setFont({QStringLiteral("Arial"), 12, true, true});
        s.setCurrentX(1500);
        s.setCurrentY(2600);
        s.print(QStringLiteral("SUBRAYADO"));
        s.setFont({QStringLiteral("Arial"), 9});
        s.setCurrentX(40000);
        s.setCurrentY(3000);
        s.print(QStringLiteral("FUERA"));
        s.setNextPageOrientation(2);
        s.newPage();
        s.line(1440, 1440, 14000, 1440);
        s.setCurrentX(12000);
        s.setCurrentY(1500);
        s.print(QStringLiteral("APAISADA Pág. 2 de 3"));
        s.setNextPageOrientation(1);
        s.newPage();
        s.setCurrentX(1500);
        s.setCurrentY(1500);
        s.print(QStringLiteral("OTRAVEZ"));
        s.endDocument();
    };
    const QString directo = drawToPdf(QStringLiteral("directo.pdf"), trabajo);

    const QString vista = install.path(QStringLiteral("vista.pdf"));
    int paginas = 0;
    std::vector<bool> apaisadas;
    install.messages().onModal([&](QDialog& d) {
        auto* v = qobject_cast<vt::print::PreviewDialog*>(&d);
        ASSERT_NE(v, nullptr);
        d.show();
        QCoreApplication::processEvents();
        paginas = v->pageCount();
        QWidget* pagina = v->findChild<QWidget*>(QStringLiteral("vistaPagina"));
        ASSERT_NE(pagina, nullptr);
        for (int n = 1; n <= paginas; ++n) {
            v->setCurrentPage(n);
            apaisadas.push_back(pagina->width() > pagina->height());
        }
        v->printer()->setOutputFileName(vista);
        emit v->paintRequested(v->printer());
    });
    ASSERT_TRUE(printers->select(vt::print::kPreviewPrinter));
    ASSERT_TRUE(printers->setOrientation(1));
    vt::print::Surface& s = printers->surface();
    ASSERT_TRUE(printers->runJob({QStringLiteral("vista"), vista}, [&] { trabajo(s); }));
    EXPECT_EQ(paginas, 3);
    EXPECT_EQ(apaisadas, (std::vector<bool>{false, true, false}));

    // Word for word and place for place, past the document's date.
    const auto palabras = [](const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        QString html = QString::fromUtf8(p.readAllStandardOutput());
        return html.mid(html.indexOf(QStringLiteral("<page")));
    };
    const QString esperado = palabras(directo);
    EXPECT_TRUE(esperado.contains(QStringLiteral("SUBRAYADO")) && esperado.contains(QStringLiteral("Ñandú")))
        << esperado.toStdString();
    EXPECT_EQ(palabras(vista), esperado);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QImage a = pagePicture(directo, n), b = pagePicture(vista, n);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a, b);
    }
}

// Lines are drawn page by page as one path, segments that continue each other joined: a gap
// between two segments of one column stays a gap, each page keeps only its own lines, and a
// text drawn between them is still there.
TEST_F(PdfOutput, JoinedLinesKeepTheirGapsAndPages)
{
    vt::proc::ScopedScriptedProcesses procesos;
    const QString pdf = drawToPdf(QStringLiteral("lineas.pdf"), [](vt::print::Surface& s) {
        // Column at 1 inch: 1-2 and 2-3 inches joined, 4-5 apart; a row at 6 inches in two halves.
        s.line(1440, 1440, 1440, 2880);
        s.line(1440, 2880, 1440, 4320);
        s.line(1440, 5760, 1440, 7200);
        s.line(2880, 8640, 4320, 8640);
        s.line(4320, 8640, 5760, 8640);
        s.setCurrentX(2880);
        s.setCurrentY(1440);
        s.print(QStringLiteral("PRIMERA"));
        s.newPage();
        s.setCurrentX(2880);
        s.setCurrentY(1440);
        s.print(QStringLiteral("SEGUNDA"));
        s.endDocument();
    });
    const QString texto = pdfText(pdf);
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("PRIMERA")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("SEGUNDA")));
    const QString base = install.path(QStringLiteral("lineas"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), pdf, base}),
              0);
    const QImage uno(base + QStringLiteral("-1.png")), dos(base + QStringLiteral("-2.png"));
    ASSERT_FALSE(uno.isNull());
    ASSERT_FALSE(dos.isNull());
    const auto negro = [](const QImage& im, int x, int y) { return qGray(im.pixel(x, y)) < 128; };
    // At 72 dpi an inch (1440 twips) is 72 pixels.
    EXPECT_TRUE(negro(uno, 72, 100));
    EXPECT_TRUE(negro(uno, 72, 144));
    EXPECT_TRUE(negro(uno, 72, 200));
    EXPECT_FALSE(negro(uno, 72, 260));
    EXPECT_TRUE(negro(uno, 72, 324));
    EXPECT_TRUE(negro(uno, 180, 432));
    EXPECT_TRUE(negro(uno, 250, 432));
    EXPECT_FALSE(negro(dos, 72, 144));
    EXPECT_FALSE(negro(dos, 200, 432));
}

// One job holds pages laid both ways: a landscape report after portrait pages turns its pages.
TEST_F(PdfOutput, APageTurnsWithinOneJob)
{
    vt::proc::ScopedScriptedProcesses procesos;
    const QString pdf = drawToPdf(QStringLiteral("giro.pdf"), [](vt::print::Surface& s) {
        s.print(QStringLiteral("VERTICAL"));
        s.setNextPageOrientation(2);
        s.newPage();
        s.print(QStringLiteral("APAISADA"));
        s.setNextPageOrientation(1);
        s.newPage();
        s.print(QStringLiteral("OTRAVEZ"));
        s.endDocument();
    });
    // Each page's size as pdfinfo reads it: "Page    2 size: 792 x 612 pts".
    QProcess info;
    info.start(QStringLiteral("pdfinfo"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"), pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString salida = QString::fromUtf8(info.readAllStandardOutput());
    static const QRegularExpression tamano(QStringLiteral("Page\\s+(\\d+) size:\\s+([0-9.]+) x ([0-9.]+)"));
    std::vector<bool> apaisadas;
    for (auto it = tamano.globalMatch(salida); it.hasNext();) {
        const auto m = it.next();
        apaisadas.push_back(m.captured(2).toDouble() > m.captured(3).toDouble());
    }
    EXPECT_EQ(apaisadas, (std::vector<bool>{false, true, false})) << salida.toStdString();
    const QStringList textos = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(textos.size(), 2);
    EXPECT_TRUE(textos[1].contains(QStringLiteral("APAISADA")));
}

// Texts of plain letters are measured and drawn from a table of the font's letters, others through
// the font itself, and blanks are not drawn at all: a text measures, and is drawn, as its pieces put
// end to end whichever way each piece goes.
TEST_F(PdfOutput, PlainAndAccentedTextsMeasureAndDrawAlike)
{
    const struct {
        vt::print::SurfaceFont font;
        QString whole;
        QStringList pieces;
    } casos[] = {
        {{QStringLiteral("Arial"), 8},
         QStringLiteral("Dirección 1.234"),
         {QStringLiteral("Direcci"), QStringLiteral("ó"), QStringLiteral("n 1.234")}},
        {{QStringLiteral("Arial"), 10, true},
         QStringLiteral("RUT N° 76.123.456-0"),
         {QStringLiteral("RUT N°"), QStringLiteral(" "), QStringLiteral("76.123.456-0")}},
        {{QStringLiteral("Courier"), 12, true},
         QStringLiteral("Pág. 12 de 40"),
         {QStringLiteral("P"), QStringLiteral("ág. 1"), QStringLiteral("2 de 40")}},
    };
    vt::print::Surface& medida = printers->surface();
    for (const auto& c : casos) {
        ASSERT_TRUE(medida.setFont(c.font));
        double suma = 0;
        for (const QString& p : c.pieces)
            suma += medida.textWidth(p);
        EXPECT_GT(suma, 0);
        EXPECT_DOUBLE_EQ(medida.textWidth(c.whole), suma) << c.whole.toStdString();
    }
    vt::proc::ScopedScriptedProcesses procesos;
    const QString pdf = drawToPdf(QStringLiteral("piezas.pdf"), [&casos](vt::print::Surface& s) {
        double y = 1440;
        for (const auto& c : casos) {
            s.setFont(c.font);
            s.setCurrentX(1440);
            s.setCurrentY(y);
            s.print(c.whole);
            s.setCurrentX(1440);
            s.setCurrentY(y + 720);
            for (const QString& p : c.pieces)
                s.print(p);
            y += 2160;
        }
        s.endDocument();
    });
    // The last word of each line, whole and in pieces, starts at the same x.
    QProcess caja;
    caja.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(caja.waitForFinished(30000));
    const QString html = QString::fromUtf8(caja.readAllStandardOutput());
    static const QRegularExpression palabra(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (const QString& ultima : {QStringLiteral("1.234"), QStringLiteral("76.123.456-0"), QStringLiteral("40")}) {
        QStringList x;
        for (auto it = palabra.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2) == ultima)
                x << m.captured(1);
        }
        ASSERT_EQ(x.size(), 2) << ultima.toStdString() << "\n" << html.toStdString();
        EXPECT_EQ(x[0], x[1]) << ultima.toStdString();
    }
}

TEST_F(PdfOutput, ADirectionControlInANameReversesNothing)
{
    vt::print::Surface& medida = printers->surface();
    ASSERT_TRUE(medida.setFont({QStringLiteral("Arial"), 10}));
    struct Case {
        QChar control;
        const char* what;
    };
    const Case casos[] = {{QChar(0x202E), "right-to-left override"},
                          {QChar(0x202B), "right-to-left embedding"},
                          {QChar(0x2067), "right-to-left isolate"}};
    for (const Case& c : casos)
        EXPECT_DOUBLE_EQ(medida.textWidth(QStringLiteral("Juan ") + c.control + QStringLiteral("evil")),
                         medida.textWidth(QStringLiteral("Juan evil")))
            << c.what;
    vt::proc::ScopedScriptedProcesses procesos;
    const QString pdf = drawToPdf(QStringLiteral("bidi.pdf"), [&casos](vt::print::Surface& s) {
        double y = 1440;
        for (const Case& c : casos) {
            s.setFont({QStringLiteral("Arial"), 10});
            s.setCurrentX(1440);
            s.setCurrentY(y);
            // A name, then the text of the next box after it.
            s.print(QStringLiteral("Juan ") + c.control + QStringLiteral("evil"));
            s.setCurrentX(5000);
            s.print(QStringLiteral("Monto 1.234"));
            y += 720;
        }
        s.endDocument();
    });
    const QString texto = pdfText(pdf);
    EXPECT_EQ(texto.count(QStringLiteral("Juan evil")), 3) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Monto 1.234")), 3) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("live")));
}

} // namespace
} // namespace vt::test

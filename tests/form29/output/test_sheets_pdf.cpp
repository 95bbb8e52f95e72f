// The Form 29 printing's sheets as real PDF files through the desktop printers: the processed
// declarations and the Form 50 draft to a PDF file, the draft front through the preview.
#include "form29/output/PreprintedForm.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/Despacha.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrtWin.h"
#include "session/BooksState.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "session/WithholdingsState.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/TempInstall.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class PdfPrinters : public vt::print::QtPrinters {
public:
    QString file;

protected:
    QString choosePdfFile(const QString&) override { return file; }
};

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page as a picture beside the PDF, for a look.
void picture(const QString& pdf, const QString& name)
{
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                       QDir::tempPath() + QStringLiteral("/vantorel_") + name});
}

class SheetsPdf : public ::testing::Test {
protected:
    SheetsPdf()
    {
        auto owned = std::make_unique<PdfPrinters>();
        printers = owned.get();
        previous = vt::print::install(std::move(owned));
        vt::output::registerForm29Printing();
        gAnoTrabajo = 2021;
        gMesTrabajo = 3;
        gSesionLibros.nAno = 2021;
        gSesionLibros.nMes = 3;
    }
    ~SheetsPdf() override
    {
        vt::session::routines() = {};
        vt::print::install(std::move(previous));
    }
    // Prints the job of the kind and form to a PDF file and reads it back.
    QString toPdf(int16_t tipo, int16_t subtipo, const QString& nombre)
    {
        const QString pdf = install.path(nombre + QStringLiteral(".pdf"));
        printers->file = pdf;
        EXPECT_TRUE(printers->select(vt::print::kPdfPrinter));
        QString impresora = printers->currentPrinter();
        EXPECT_EQ(ConfiguraPagina(impresora, {}), 0);
        AreaPaginaPorDefecto();
        gTipoImpresion = tipo;
        gSubtipoImpresion = subtipo;
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        EXPECT_TRUE(QFile::exists(pdf)) << nombre.toStdString();
        picture(pdf, nombre);
        return pdfText(pdf);
    }

    // Prints the draft front through the print preview into a PDF file and reads it back.
    QString draftThroughPreview(const QString& nombre)
    {
        EXPECT_TRUE(printers->select(vt::print::kPreviewPrinter));
        const QString pdf = install.path(nombre + QStringLiteral(".pdf"));
        install.messages().onModal(vt::test::previewIntoPdf(pdf));
        gTipoImpresion = 0;
        gSubtipoImpresion = 5;
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        picture(pdf, nombre);
        return pdfText(pdf);
    }

    vt::test::TempInstall install;
    vt::proc::ScopedScriptedProcesses procesos;
    PdfPrinters* printers;
    std::unique_ptr<vt::print::Service> previous;
};

TEST_F(SheetsPdf, ProcessedDeclarationsAndForm50Draft)
{
    gAnoDeclaracionesProcesadas = 2021;
    vt::session::PrintState::DeclaracionProcesada d;
    d.Rut = QStringLiteral("123456785");
    d.NombreCorto = QStringLiteral("FERRETERIA");
    d.Marcas[0] = QStringLiteral("X");
    gDeclaracionesProcesadas = {d};
    gNumDeclaracionesProcesadas = 1;
    const QString lista = toPdf(10, 10, QStringLiteral("procesadas"));
    EXPECT_TRUE(lista.contains(QStringLiteral("DECLARACIONES PROCESADAS A.C. 2021"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("12.345.678-5")));
    EXPECT_TRUE(lista.contains(QStringLiteral("FERRETERIA")));

    gImprimeF50Retenciones = 0;
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gLineasF50 = {};
    gLineasF50[7].cCod1 = QStringLiteral("5");
    gLineasF50[7].cTasa = QStringLiteral("35%");
    gLineasF50[7].ndBase = 1000000;
    const QString f50 = toPdf(5, 0, QStringLiteral("f50"));
    EXPECT_TRUE(f50.contains(QStringLiteral("(L1 a L42)"))) << f50.toStdString();
    EXPECT_TRUE(f50.contains(QStringLiteral("5] 35%")));
    EXPECT_TRUE(f50.contains(QStringLiteral("1.000.000")));
    EXPECT_TRUE(f50.contains(QStringLiteral("12.345.678-5")));
}

TEST_F(SheetsPdf, DraftFrontThroughThePreview)
{
    gAnoTrabajo = 2007;
    gValoresImpresionF29 = QVector<QString>(1001);
    gValoresImpresionF29[502] = QStringLiteral("95.000");
    gValoresImpresionF29[91] = QStringLiteral("71.500");
    GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("12.345.678-5"));
    const QString texto = draftThroughPreview(QStringLiteral("borrador"));
    EXPECT_TRUE(texto.contains(QStringLiteral("FORMULARIO 29 ANVERSO BORRADOR"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("95.000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("71.500")));
}

} // namespace

namespace {

TEST_F(SheetsPdf, DrawnDraftsOfTheYearsBefore2006)
{
    gAnoTrabajo = 2005;
    gValoresImpresionF29 = QVector<QString>(1001);
    gValoresImpresionF29[502] = QStringLiteral("95.000");
    gValoresImpresionF29[529] = QStringLiteral("4.321");
    GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("12.345.678-5"));
    GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("03"));
    GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2005"));
    const QString frente = toPdf(0, 5, QStringLiteral("borrador2005"));
    for (const char* s : {"FORMULARIO 29 ANVERSO BORRADOR", "12.345.678-5", "1. Exportaciones", "95.000",
                          "96. TOTAL A PAGAR CON RECARGO"}) {
        EXPECT_TRUE(frente.contains(QString::fromLatin1(s))) << s;
    }
    const QString reverso = toPdf(0, 6, QStringLiteral("reverso2005"));
    for (const char* s : {"FORMULARIO 29 REVERSO BORRADOR", "48. Ventas del", "4.321", "Rut Representante Legal"})
        EXPECT_TRUE(reverso.contains(QString::fromLatin1(s))) << s;
}

} // namespace

namespace {

// The identification block of the official back with texts wider than their boxes, through the
// report (2021) and through the page layer (2005): every word lies inside its pre-printed box,
// and the 1.1 cm region box holds the region's number.
TEST_F(SheetsPdf, OfficialBackKeepsEveryTextInsideItsBox)
{
    const std::pair<const char*, const char*> datos[] = {
        {"Calle", "AVENIDA LIBERTADOR BERNARDO OHIGGINS PONIENTE"},
        {"No", "518"},
        {"Depto", "OFICINA 1204 TORRE NORTE"},
        {"villa", "VILLA LOS AROMOS DEL SUR"},
        {"Comuna", "SAN FABIÁN DE ALICO"},
        {"Region", "16 Ñuble"},
        {"Codigo", "42"},
        {"fono", "2345678"},
        {"fax", "2345679"},
        {"movil", "987654321"},
        {"Correo", "WWWWWWWW@WWW.CL"},
        {"DomicilioPostal", "CASILLA 77"},
        {"ComunaPostal", "ÑIQUÉN"},
        {"RutContador", "12.345.678-5"},
        {"RutRepresentante", "9.876.543-2"},
    };
    const char* const parametros[] = {"Cod_06", "Cod_610", "Cod_611", "Cod_612", "Cod_08",
                                      "Cod_53", "Cod_613", "Cod_09",  "Cod_601", "Cod_604",
                                      "Cod_55", "Cod_44",  "Cod_726", "Cod_313", "Cod_314"};
    constexpr double kPuntosPorCm = 72 / 2.54;
    for (const int ano : {2021, 2005}) {
        SCOPED_TRACE(ano);
        gAnoTrabajo = int16_t(ano);
        gValoresImpresionF29 = QVector<QString>(1001);
        gModificaAntecedentes = true;
        for (const auto& [nombre, valor] : datos)
            GuardaVar(gImpresionF29, QString::fromLatin1(nombre), QString::fromUtf8(valor));
        // The sheet before 2006 prints an e-mail of any length (the report leaves out one above 15).
        if (ano == 2005)
            GuardaVar(gImpresionF29, QStringLiteral("Correo"), QStringLiteral("contabilidad.central@molinonuble.cl"));
        const QString nombre = QStringLiteral("reverso%1").arg(ano);
        // The sheet is legal size.
        ASSERT_TRUE(printers->select(vt::print::kPdfPrinter));
        ASSERT_TRUE(printers->setPaperSize(5));
        toPdf(0, 2, nombre);
        const auto paginas = vt::test::pdfPages(install.path(nombre + QStringLiteral(".pdf")));
        ASSERT_EQ(paginas.size(), 1u);
        const auto& hoja = paginas[0];
        // The street number, left in its box, places the sheet on the page.
        const vt::test::PdfWord* numero = hoja.find(QStringLiteral("518"));
        const auto cajaNumero = vt::f29out::sheetField2006(QStringLiteral("Cod_610"));
        ASSERT_TRUE(numero && cajaNumero);
        const double dx = numero->xMin - cajaNumero->x * kPuntosPorCm;
        const double dy = numero->yMin - cajaNumero->y * kPuntosPorCm;
        std::vector<vt::f29out::SheetField> cajas;
        for (const char* p : parametros)
            cajas.push_back(*vt::f29out::sheetField2006(QString::fromLatin1(p)));
        int palabras = 0;
        for (const vt::test::PdfWord& w : hoja.words) {
            if (w.yMin < numero->yMin - 5)
                continue;
            ++palabras;
            // The row whose line is nearest, then a box of that row around the word.
            double fila = 1e9;
            for (const auto& c : cajas)
                if (std::abs(c.y * kPuntosPorCm + dy - w.yMin) < std::abs(fila - w.yMin))
                    fila = c.y * kPuntosPorCm + dy;
            const bool dentro = std::any_of(cajas.begin(), cajas.end(), [&](const vt::f29out::SheetField& c) {
                return std::abs(c.y * kPuntosPorCm + dy - fila) < 0.1 && w.xMin >= c.x * kPuntosPorCm + dx - 1
                       && w.xMax <= (c.x + c.ancho) * kPuntosPorCm + dx + 1;
            });
            EXPECT_TRUE(dentro) << w.text.toStdString() << " at " << w.xMin << "-" << w.xMax;
        }
        EXPECT_GE(palabras, 15);
        EXPECT_TRUE(hoja.find(QStringLiteral("16")));
        EXPECT_FALSE(hoja.find(QString::fromUtf8("Ñuble")));
        EXPECT_TRUE(hoja.find(QStringLiteral("CASILLA")));
    }
}

} // namespace

namespace {

// The draft front of a period of the current form prints box [01] whole, however long the
// taxpayer's name: in a smaller font, on two lines where one does not hold it.
TEST_F(SheetsPdf, TheDraftFrontPrintsTheWholeName)
{
    // The last one, of the 50 characters the register keeps, takes two lines.
    const char* const kNames[] = {"SOCIEDAD GASTRONÓMICA EL MAULE LIMITADA",
                                  "COMERCIAL INSUMOS MINEROS LA PORTADA LTDA", "COMERCIAL LOS AROMOS",
                                  "COMERCIALIZADORA E IMPORTADORA DE INSUMOS DEL SURES"};
    int n = 0;
    for (const char* nombre : kNames) {
        SCOPED_TRACE(nombre);
        gAnoTrabajo = 2021;
        gMesTrabajo = 9;
        gTipoRutContribuyente = 0;
        gValoresImpresionF29 = QVector<QString>(1001);
        gValoresImpresionF29[91] = QStringLiteral("71.500");
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("76.123.456-0"));
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("09"));
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2021"));
        GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QString::fromUtf8(nombre));
        // Two lines come out of the PDF as two; the name reads whole once its line breaks are spaces.
        const QString texto = draftThroughPreview(QStringLiteral("nombre%1").arg(++n)).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("ANVERSO BORRADOR"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(nombre))) << texto.toStdString();
    }
}

} // namespace

namespace {

// The processed declarations of the open taxpayer (one page) and of seventy taxpayers (two): no
// page comes out without a word, and each page carries its own number in its header.
TEST_F(SheetsPdf, ProcessedDeclarationsEndOnTheirLastRow)
{
    gAnoDeclaracionesProcesadas = 2021;
    gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
    gNomCortoContribuyente = QStringLiteral("FERRETERIA");
    gMesesProcesados.fill(QStringLiteral(" "));
    gMesesProcesados[0] = QStringLiteral("X");
    gDeclaracionesProcesadas.clear();
    for (int i = 0; i < 70; ++i) {
        vt::session::PrintState::DeclaracionProcesada d;
        d.Rut = QStringLiteral("123456785");
        d.NombreCorto = QStringLiteral("EMPRESA%1").arg(i + 1);
        d.Marcas[11] = QStringLiteral("X");
        gDeclaracionesProcesadas.push_back(d);
    }
    gNumDeclaracionesProcesadas = 70;
    struct Case {
        int16_t kind;
        const char* name;
        size_t pages;
        const char* last; // the last row's name
    };
    for (const Case& c : {Case{9, "una", 1, "FERRETERIA"}, Case{10, "setenta", 2, "EMPRESA70"}}) {
        SCOPED_TRACE(c.name);
        toPdf(c.kind, c.kind, QString::fromLatin1(c.name));
        const auto hojas = vt::test::pdfPages(install.path(QString::fromLatin1(c.name) + QStringLiteral(".pdf")));
        ASSERT_FALSE(hojas.empty());
        EXPECT_EQ(hojas.size(), c.pages);
        for (size_t h = 0; h < hojas.size(); ++h) {
            SCOPED_TRACE(h + 1);
            const auto& palabras = hojas[h].words;
            if (palabras.empty()) {
                ADD_FAILURE() << "a page without text";
                continue;
            }
            const auto numero = std::find_if(palabras.begin(), palabras.end(),
                                             [](const vt::test::PdfWord& w) { return w.text == QLatin1String(":"); });
            ASSERT_NE(numero, palabras.end());
            ASSERT_NE(std::next(numero), palabras.end());
            EXPECT_EQ(std::next(numero)->text.toStdString(), std::to_string(h + 1)) << "Pagina : n";
            EXPECT_TRUE(hojas[h].find(QStringLiteral("DECLARACIONES")));
        }
        EXPECT_TRUE(hojas.back().find(QString::fromLatin1(c.last)));
    }
}

} // namespace

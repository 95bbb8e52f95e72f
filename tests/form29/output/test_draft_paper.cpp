// The Form 29 drafts on paper: every layout's front and back printed from the preview onto letter
// and legal pages of a real PDF, read back word by word with pdftotext -bbox. Every entry the draft
// passes must stand whole on the page, the period and the RUT on both sides, and no internal
// parameter may print as a code.
#include "form29/output/ReportPrinters.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/print/ui/QtPrinters.h"
#include "printing/Despacha.h"
#include "printing/form29/PrintStore.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/TempInstall.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QPrinter>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// A distinct amount per code, in the Chilean form: code 538 prints "538.538".
QString amountOf(int code) { return QStringLiteral("%1.%2").arg(code).arg(code % 1000, 3, 10, QLatin1Char('0')); }

class DraftPaper : public ::testing::Test {
protected:
    DraftPaper()
    {
        vt::output::registerForm29Printing();
        printers->select(vt::print::kPreviewPrinter);
        gValoresImpresionF29 = QVector<QString>(1001);
        for (int c = 1; c < 1000; ++c)
            gValoresImpresionF29[c] = amountOf(c);
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("12.345.678-5"));
        GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QStringLiteral("FERRETERIA"));
        gTipoRutContribuyente = 0;
        gModificaAntecedentes = false;
    }
    ~DraftPaper() override { vt::session::routines() = {}; }
    // Prints the draft side through the preview onto a PDF page of the size.
    std::vector<PdfPage> print(int16_t subtipo, QPageSize::PageSizeId papel, const QString& nombre)
    {
        const QString pdf = install.path(nombre + QStringLiteral(".pdf"));
        install.messages().onModal(previewIntoPdf(pdf, papel, &propuesto));
        gTipoImpresion = 0;
        gSubtipoImpresion = subtipo;
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        pdfPictures(pdf, nombre);
        return pdfPages(pdf);
    }

    TempInstall install;
    ScopedPdfPrinters<> printers;
    QString propuesto;
};

TEST_F(DraftPaper, EveryEntryOfEveryLayoutOnThePageFrontAndBack)
{
    struct Layout {
        int16_t ano, mes;
    };
    const Layout layouts[] = {{2006, 6}, {2008, 6}, {2014, 6}, {2016, 6}, {2020, 6}};
    struct Paper {
        QPageSize::PageSizeId id;
        const char* name;
    };
    const Paper papers[] = {{QPageSize::Letter, "carta"}, {QPageSize::Legal, "oficio"}};
    for (const Layout& l : layouts) {
        gAnoTrabajo = l.ano;
        gMesTrabajo = l.mes;
        const QString mes = QStringLiteral("%1").arg(l.mes, 2, 10, QLatin1Char('0'));
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), mes);
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QString::number(l.ano));
        for (const int16_t subtipo : {5, 6}) {
            // The entries the draft passes, as its printer builds them.
            QVector<QString> valores = gValoresImpresionF29;
            QString aviso;
            const vt::f29out::Identificacion id{0, false};
            const QStringList entradas =
                subtipo == 6 ? vt::f29out::backParameters(gImpresionF29, valores, false, false, l.ano, l.mes, aviso)
                : l.ano * 100 + l.mes >= 200804
                    ? vt::f29out::periodDraftParameters(gImpresionF29, valores, id, l.ano, l.mes)
                    : vt::f29out::frontParameters(gImpresionF29, valores, id);
            for (const Paper& p : papers) {
                const QString nombre = QStringLiteral("borrador_%1_%2_%3").arg(l.ano).arg(subtipo).arg(p.name);
                SCOPED_TRACE(nombre.toStdString());
                const auto pages = print(subtipo, p.id, nombre);
                ASSERT_EQ(pages.size(), 1u);
                const PdfPage& page = pages[0];
                QHash<QString, const PdfWord*> palabras;
                for (const PdfWord& w : page.words)
                    palabras.insert(w.text, &w);
                for (const QString& e : entradas) {
                    const QString parametro = e.section(QLatin1Char(';'), 0, 0);
                    const QString valor = e.section(QLatin1Char(';'), 1, 1);
                    if (valor.isEmpty() || parametro.startsWith(QLatin1String("Cod_15_"))
                        || parametro.startsWith(QLatin1String("Cod_03_")) || parametro == QLatin1String("TipoEmp"))
                        continue;
                    const PdfWord* w = palabras.value(valor);
                    ASSERT_NE(w, nullptr) << parametro.toStdString() << " " << valor.toStdString();
                    EXPECT_LE(w->yMax, page.height) << parametro.toStdString();
                    EXPECT_LE(w->xMax, page.width) << parametro.toStdString();
                }
                // The period and the RUT (its 5 twice, digit and check digit) on the front only, labels
                // included; the company mark nowhere.
                const bool frente = subtipo == 5;
                EXPECT_EQ(palabras.contains(QString::number(l.ano)), frente);
                EXPECT_EQ(palabras.contains(QStringLiteral("PERIODO")), frente);
                EXPECT_EQ(palabras.contains(QStringLiteral("RUT")), frente);
                EXPECT_EQ(std::count_if(page.words.begin(), page.words.end(),
                                        [](const PdfWord& w) { return w.text == QLatin1String("5"); }),
                          frente ? 2 : 0);
                EXPECT_FALSE(palabras.contains(QStringLiteral("TipoEmp")));
                EXPECT_EQ(propuesto, QStringLiteral("Impresion_%1%2").arg(l.ano).arg(mes));
            }
        }
    }
}

// The Renta codes of the 2021 form on the draft front, each with its box where it has a value: the
// loan withholding 155 of October 2021 prints with its figure, codes 49, 156 and 157 without one
// leave no box.
TEST_F(DraftPaper, TheRentaCodesOf2021WhereTheyHaveAValue)
{
    gAnoTrabajo = 2021;
    gMesTrabajo = 10;
    GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("10"));
    GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2021"));
    gValoresImpresionF29 = QVector<QString>(1001);
    gValoresImpresionF29[155] = QStringLiteral("15.000");
    gValoresImpresionF29[91] = QStringLiteral("587.369");
    const auto pages = print(5, QPageSize::Legal, QStringLiteral("borrador_2021_10_155"));
    ASSERT_EQ(pages.size(), 1u);
    const PdfWord* caja = pages[0].find(QStringLiteral("[155]"));
    const PdfWord* monto = pages[0].find(QStringLiteral("15.000"));
    ASSERT_NE(caja, nullptr);
    ASSERT_NE(monto, nullptr);
    EXPECT_NEAR(monto->yMin, caja->yMin, 2); // on the box's line
    EXPECT_GT(monto->xMin, caja->xMax);
    for (const char* vacio : {"[49]", "[156]", "[157]"})
        EXPECT_EQ(pages[0].find(QString::fromLatin1(vacio)), nullptr) << vacio;
    // The codes of every period stay, with or without a value.
    EXPECT_NE(pages[0].find(QStringLiteral("[766]")), nullptr);
}

// The drafts' values in their boxes as on the official back (the same rule: a smaller type, then
// cut at the box's edge): a long name on the front and a long street on the back print nothing
// over the caption of their code, "[01]" and "[06]".
TEST_F(DraftPaper, LongValuesLeaveTheCodesReadable)
{
    const QString calle = QStringLiteral("AVENIDA LIBERTADOR BERNARDO OHIGGINS");
    const QString nombre = QStringLiteral("FERRETERIA Y MATERIALES DE CONSTRUCCION EL ROBLE LIMITADA");
    GuardaVar(gImpresionF29, QStringLiteral("Paterno"), nombre);
    GuardaVar(gImpresionF29, QStringLiteral("Calle"), calle);
    GuardaVar(gImpresionF29, QStringLiteral("No"), QStringLiteral("518"));
    gModificaAntecedentes = true;
    gAnoTrabajo = 2021;
    gMesTrabajo = 10;
    GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("10"));
    GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2021"));
    for (const auto& [subtipo, rotulo, valor] :
         {std::tuple{int16_t(5), "[01]", nombre}, std::tuple{int16_t(6), "[06]", calle}}) {
        const QString archivo = QStringLiteral("largo_2021_%1").arg(subtipo);
        SCOPED_TRACE(archivo.toStdString());
        const auto pages = print(subtipo, QPageSize::Legal, archivo);
        ASSERT_EQ(pages.size(), 1u);
        const PdfWord* codigo = pages[0].find(QString::fromLatin1(rotulo));
        ASSERT_NE(codigo, nullptr);
        EXPECT_EQ(pages[0].over(*codigo), QStringList());
        // The value stands, smaller, after its caption on the same line.
        const PdfWord* inicio = pages[0].find(valor.section(QLatin1Char(' '), 0, 0));
        ASSERT_NE(inicio, nullptr);
        EXPECT_GT(inicio->xMin, codigo->xMax);
        EXPECT_LT(std::abs(inicio->yMax - codigo->yMax), 5.0);
    }
}

// A name the box holds only on two lines prints both whole and clear above its box's rule: the rule
// is found on the page drawn at a pixel a point as the first row under the name's first line dark
// across the name.
TEST_F(DraftPaper, ANameOnTwoLinesStaysAboveItsRule)
{
    const QString nombre = QStringLiteral("FERRETERIA Y MATERIALES DE CONSTRUCCION EL ROBLE DEL NORTE LIMITADA");
    GuardaVar(gImpresionF29, QStringLiteral("Paterno"), nombre);
    gAnoTrabajo = 2021;
    gMesTrabajo = 10;
    GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("10"));
    GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2021"));
    const auto pages = print(5, QPageSize::Legal, QStringLiteral("nombre_dos_lineas"));
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    const PdfWord* primera = page.find(QStringLiteral("FERRETERIA"));
    const PdfWord* ultima = page.find(QStringLiteral("LIMITADA"));
    ASSERT_NE(primera, nullptr);
    ASSERT_NE(ultima, nullptr);
    ASSERT_GT(ultima->yMin, primera->yMax - 1) << "on two lines";
    const QImage imagen = pagePicture(install.path(QStringLiteral("nombre_dos_lineas.pdf")), 1);
    ASSERT_FALSE(imagen.isNull());
    const int desde = int(std::ceil(primera->xMin)), hasta = int(primera->xMin) + 150;
    int regla = -1;
    for (int y = int(primera->yMax); y < imagen.height() && regla < 0; ++y) {
        int oscuros = 0;
        for (int x = desde; x < hasta; ++x)
            oscuros += qGray(imagen.pixel(x, y)) < 160;
        if (oscuros > (hasta - desde) * 9 / 10)
            regla = y;
    }
    ASSERT_GE(regla, 0);
    EXPECT_GE(regla - ultima->yMax, 1.0) << "the second line clear of the rule";
}

// A company named with the hundred characters the console takes, in box [01] of the draft front of
// every layout from 2006 to 2021: every word of it printed, within its column, none over the code of
// the next box.
TEST_F(DraftPaper, AHundredCharacterNamePrintsWholeInItsBox)
{
    const QString nombre = QString::fromUtf8("SOCIEDAD COMERCIALIZADORA E IMPORTADORA DE MAQUINARIAS AGRÍCOLAS Y "
                                             "FORESTALES DEL SUR AUSTRAL S.P.A.");
    ASSERT_EQ(nombre.size(), 100);
    GuardaVar(gImpresionF29, QStringLiteral("Paterno"), nombre);
    for (const int16_t ano : {2006, 2008, 2014, 2016, 2020, 2021}) {
        SCOPED_TRACE(ano);
        gAnoTrabajo = ano;
        gMesTrabajo = 6;
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("06"));
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QString::number(ano));
        const auto pages = print(5, QPageSize::Legal, QStringLiteral("nombre_cien_%1").arg(ano));
        ASSERT_EQ(pages.size(), 1u);
        const PdfPage& page = pages[0];
        const PdfWord* codigo = page.find(QStringLiteral("[01]"));
        ASSERT_NE(codigo, nullptr);
        for (const QString& palabra : nombre.split(QLatin1Char(' '))) {
            const PdfWord* w = page.find(palabra);
            ASSERT_NE(w, nullptr) << palabra.toStdString();
            EXPECT_GT(w->xMin, codigo->xMax) << palabra.toStdString();
            // Its rule ends 3,700 twips (185 points) from the code's column.
            EXPECT_LE(w->xMax, codigo->xMin + 185.5) << palabra.toStdString() << " within its box";
            EXPECT_EQ(page.over(*w), QStringList()) << palabra.toStdString();
        }
    }
}

} // namespace
} // namespace vt::test

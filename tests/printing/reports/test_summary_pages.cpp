// The summary pages of the purchases and sales book reports (Form 29 summary, centralisation,
// receipts summary; one establishment from the parameters and all of them from the work tables;
// portrait and landscape) printed into real PDF files with figures of seven, eight and nine digits,
// read back word by word: each caption ends before its figure, and each figure prints whole.

#include "platform/db/Database.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportParameters.h"
#include "printing/reports/ReportTemplates.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <optional>

namespace vt::test {
namespace {

struct Plantilla {
    QString archivo;
    bool apaisada;
};

// Every template that ends in summary pages: purchases in both orientations, of one establishment
// and of all, and consolidated; the sales summary of one and of all; receipts and their returns.
std::vector<Plantilla> plantillas()
{
    using namespace vt::printing;
    std::vector<Plantilla> r;
    for (const bool todas : {false, true}) {
        for (const bool apaisada : {false, true})
            r.push_back({purchasesTemplate(QStringLiteral("202001"), apaisada, todas), apaisada});
        r.push_back({salesSummaryTemplate(QStringLiteral("202001"), todas), true});
        r.push_back({salesSectionTemplate(2, QStringLiteral("201410"), false, todas), false});
        r.push_back({salesSectionTemplate(3, QStringLiteral("201410"), false, todas), false});
    }
    r.push_back({purchasesConsolidatedTemplate(QStringLiteral("202001")), true});
    return r;
}

class SummaryPages : public ::testing::Test {
protected:
    void SetUp() override { vt::printing::registerBookReports(); }

    // The template printed with every figure of its summary pages at `cifra`: the parameters of a
    // page of one establishment, the work tables' row of all establishments (99) in `datos`.
    // With `sucursal`, the work tables' row is of establishment 2, which Sucursales holds with that
    // name and address, and the pages of one establishment are given that establishment's line.
    struct Sucursal {
        QString nombre, direccion;
    };
    QString imprime(const vt::report::ReportTemplate& t, double cifra, const QString& nombre,
                    const std::optional<Sucursal>& sucursal = std::nullopt)
    {
        const QString texto = amountText(cifra);
        const QString datos = install.path(nombre + QStringLiteral(".mdb"));
        vt::db::Error err;
        EXPECT_TRUE(vt::db::Database::createFile(datos, err));
        vt::db::Database db;
        EXPECT_TRUE(db.open(datos, err));
        QHash<QString, QSet<QString>> tablas;
        for (const auto& p : t.closingPages)
            for (const auto& f : p.fields)
                if (!p.table.isEmpty() && f.parameter != QLatin1String("nlNumItemSuc"))
                    tablas[p.table].insert(f.parameter.toUpper());
        for (auto it = tablas.begin(); it != tablas.end(); ++it) {
            QStringList columnas{QStringLiteral("nlNumItemSuc LONG")};
            QStringList valores{sucursal ? QStringLiteral("2") : QStringLiteral("99")};
            for (const QString& c : it.value()) {
                columnas << c + QStringLiteral(" DOUBLE");
                valores << QString::number(cifra, 'f', 0);
            }
            EXPECT_TRUE(db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(it.key(), columnas.join(u',')), err))
                << err.text.toStdString();
            EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(it.key(), valores.join(u',')), err))
                << err.text.toStdString();
        }
        // The book's own rows, not printed, are still read: their tables, empty, with every column
        // the list names.
        if (t.rows) {
            QString nombres = t.rows->table + QLatin1Char(' ') + t.rows->where + QLatin1Char(' ') + t.rows->orderBy;
            for (const auto& c : t.rows->columns)
                nombres += QLatin1Char(' ') + c.field;
            QMap<QString, QSet<QString>> filas;
            static const QRegularExpression kColumna(QStringLiteral("(\\w+)\\.(\\w+)"));
            for (auto it = kColumna.globalMatch(nombres); it.hasNext();) {
                const auto m = it.next();
                filas[m.captured(1)].insert(m.captured(2));
            }
            for (auto it = filas.begin(); it != filas.end(); ++it)
                EXPECT_TRUE(db.execute(QStringLiteral("CREATE TABLE %1 (%2 TEXT(50))")
                                           .arg(it.key(), it.value().values().join(QStringLiteral(" TEXT(50), "))),
                                       err))
                    << err.text.toStdString();
        }
        EXPECT_TRUE(db.execute(QStringLiteral("CREATE TABLE Sucursales (nlNumItem LONG, sNomSuc TEXT(50), "
                                              "sDireccion TEXT(100))"),
                               err));
        if (sucursal)
            EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO Sucursales VALUES (2, ?, ?)"),
                                   {sucursal->nombre, sucursal->direccion}, err))
                << err.text.toStdString();
        db.close();

        control.Reset();
        control.setReportFileName(install.path(QStringLiteral("PAR/")) + t.file);
        for (int n = 0; n < 3; ++n)
            control.setDataFiles(n, datos);
        int n = 0;
        const auto parametro = [&](const QString& nombre, const QString& valor) {
            control.setParameterFields(n++, nombre + QLatin1Char(';') + valor + QStringLiteral(";true"));
        };
        for (const char* s : {"F29", "CENTRA", "RESUMENBOLETA", "BORRADOR"})
            parametro(QLatin1String(s), QStringLiteral("true"));
        parametro(QStringLiteral("LIBRO"), QStringLiteral("false"));
        parametro(QStringLiteral("TITULO"), QStringLiteral("Marzo del 2021"));
        parametro(QStringLiteral("TITULO1"), QStringLiteral("LIBRO DE COMPRAS")); // the purchases' own title
        parametro(QStringLiteral("Nombre"), QStringLiteral("Nombre o Razon Social de la Empresa   :   ") + empresa);
        if (sucursal)
            parametro(QStringLiteral("PARAM1"), QStringLiteral("Establecimiento : ") + sucursal->nombre
                                                    + QString(5, QLatin1Char(' ')) + QStringLiteral("Dirección : ")
                                                    + sucursal->direccion);
        for (const auto& p : t.closingPages)
            for (const auto& f : p.fields)
                if (p.table.isEmpty())
                    parametro(f.parameter, (EsParametroTotal(f.parameter) ? QStringLiteral("$") : QString()) + texto);
        const QString pdf = install.path(nombre + QStringLiteral(".pdf"));
        printers->file = pdf;
        EXPECT_TRUE(printers->select(vt::print::kPdfPrinter));
        control.setDestination(vt::report::kDestinoImpresora);
        EXPECT_EQ(control.PrintReport(), 0) << control.LastErrorString.toStdString();
        // With VT_SAVE_PNG, the print and its pages as the office sees them, into that folder.
        if (qEnvironmentVariableIsSet("VT_SAVE_PNG")) {
            const QDir carpeta(qEnvironmentVariable("VT_SAVE_PNG"));
            QFile::remove(carpeta.filePath(nombre + QStringLiteral(".pdf")));
            QFile::copy(pdf, carpeta.filePath(nombre + QStringLiteral(".pdf")));
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                           QStringLiteral("110"), pdf, carpeta.filePath(nombre)});
        }
        return pdf;
    }

    QString empresa = QStringLiteral("ANA SOTO ROJAS");
    TempInstall install;
    ScopedPdfPrinters<> printers;
    vt::proc::ScopedScriptedProcesses procesos; // the PDF written is not opened with the viewer
    vt::report::ReportControl control;
};

TEST_F(SummaryPages, EachCaptionEndsBeforeItsFigureAndEachFigurePrintsWhole)
{
    for (const Plantilla& p : plantillas()) {
        const vt::report::ReportTemplate* t = vt::report::findTemplate(p.archivo);
        ASSERT_NE(t, nullptr) << p.archivo.toStdString();
        ASSERT_FALSE(t->closingPages.isEmpty()) << p.archivo.toStdString();
        for (const double cifra : {1364200.0, 12345678.0, 123456789.0}) {
            SCOPED_TRACE(testing::Message() << p.archivo.toStdString() << " " << cifra);
            const QString texto = amountText(cifra);
            const QString nombre =
                QFileInfo(p.archivo).completeBaseName() + QStringLiteral("_") + QString::number(texto.size());
            const QString pdf = imprime(*t, cifra, nombre);
            const std::vector<PdfPage> hojas = pdfPages(pdf);
            ASSERT_EQ(hojas.size(), size_t(t->closingPages.size()));
            const QStringList textos = pdfText(pdf).split(QLatin1Char('\f'));
            for (size_t h = 0; h < hojas.size(); ++h) {
                const PdfPage& hoja = hojas[h];
                const vt::report::TemplatePage& pagina = t->closingPages[qsizetype(h)];
                SCOPED_TRACE(pagina.texts.first().text.toStdString());
                EXPECT_EQ(hoja.width > hoja.height, p.apaisada);
                // The captions as they stand, each on its line.
                const QString lineas = textos.value(qsizetype(h)).simplified();
                for (const auto& r : pagina.texts)
                    EXPECT_TRUE(lineas.contains(r.text.simplified())) << r.text.toStdString();
                // One word a figure, whole, in the Chilean form, and nothing run into it.
                int figuras = 0;
                for (const auto& f : pagina.fields)
                    figuras += f.parameter != QLatin1String("nlNumItemSuc");
                int vistas = 0;
                for (const PdfWord& w : hoja.words) {
                    if (!w.text.contains(texto))
                        continue;
                    EXPECT_TRUE(w.text == texto || w.text == QLatin1Char('$') + texto) << w.text.toStdString();
                    ++vistas;
                    EXPECT_GE(w.xMin, 0);
                    EXPECT_LE(w.xMax, hoja.width);
                    for (const PdfWord& o : hoja.words) {
                        if (&o == &w || o.yMax <= w.yMin || o.yMin >= w.yMax)
                            continue;
                        // A word of its line on the left ends a blank's width before it; none on the
                        // right starts over it.
                        if (o.xMin < w.xMin)
                            EXPECT_LE(o.xMax + 2, w.xMin) << o.text.toStdString() << " into " << w.text.toStdString();
                        else
                            EXPECT_GE(o.xMin, w.xMax) << o.text.toStdString() << " over " << w.text.toStdString();
                    }
                }
                EXPECT_EQ(vistas, figuras);
            }
        }
    }
}

// An establishment with the longest name (50) and address (96) the register keeps, of a company
// whose name takes the hundred characters the console takes: on every summary page both lines stay
// inside the page, every word of them printed, nothing over another.
TEST_F(SummaryPages, TheLongestEstablishmentLineStaysInsideThePage)
{
    empresa = QString::fromUtf8("SOCIEDAD COMERCIALIZADORA E IMPORTADORA DE MAQUINARIAS AGRÍCOLAS Y FORESTALES DEL "
                                "SUR AUSTRAL S.P.A.");
    ASSERT_EQ(empresa.size(), 100);
    const Sucursal larga{QString::fromUtf8("SUCURSAL ÑUÑOA CENTRO COMERCIAL PLAZA EGAÑA LOC 12"),
                         QString::fromUtf8("AVENIDA JOSÉ PEDRO ALESSANDRI 1166 LOCAL 24 VILLA LOS JARDINES DE ÑUÑOA "
                                           "Región Metropolitana Sur")};
    ASSERT_EQ(larga.nombre.size(), 50);
    ASSERT_EQ(larga.direccion.size(), 96);
    const QStringList palabras =
        (empresa + QLatin1Char(' ') + larga.nombre + QLatin1Char(' ') + larga.direccion).split(QLatin1Char(' '));
    // The withholdings and remunerations books' summary pages share the header.
    vt::printing::registerBookTemplates();
    std::vector<Plantilla> todas = plantillas();
    todas.push_back({QStringLiteral("Retenciones_2011.rpt"), true});
    todas.push_back({QStringLiteral("Remuneraciones.rpt"), true});
    for (const Plantilla& p : todas) {
        SCOPED_TRACE(p.archivo.toStdString());
        const vt::report::ReportTemplate* t = vt::report::findTemplate(p.archivo);
        ASSERT_NE(t, nullptr);
        const QString nombre = QFileInfo(p.archivo).completeBaseName() + QStringLiteral("_sucursal");
        const std::vector<PdfPage> hojas = pdfPages(imprime(*t, 1364200, nombre, larga));
        ASSERT_FALSE(hojas.empty());
        for (size_t h = 0; h < hojas.size(); ++h) {
            SCOPED_TRACE(h + 1);
            const PdfPage& hoja = hojas[h];
            for (const PdfWord& w : hoja.words) {
                EXPECT_GE(w.xMin, 0) << w.text.toStdString();
                EXPECT_LE(w.xMax, hoja.width) << w.text.toStdString() << " at " << w.xMin << "-" << w.xMax;
                // Nothing printed over it (the boxes of two lines one under the other may touch).
                for (const PdfWord& o : hoja.words) {
                    const double alto = std::min(o.yMax, w.yMax) - std::max(o.yMin, w.yMin);
                    const double ancho = std::min(o.xMax, w.xMax) - std::max(o.xMin, w.xMin);
                    EXPECT_FALSE(&o != &w && alto > 0.5 && ancho > 0.5)
                        << o.text.toStdString() << " over " << w.text.toStdString();
                }
            }
            // Every word of the line, once, on every page.
            for (const QString& palabra : palabras)
                EXPECT_TRUE(hoja.find(palabra)) << palabra.toStdString();
        }
    }
}

} // namespace
} // namespace vt::test

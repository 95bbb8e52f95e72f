// The official (pre-printed) Form 29 printed from the layout window into a real PDF: each figure
// where the period's stored layout puts it, the whole page moved by the printer's calibration,
// read back word by word with pdftotext -bbox.
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/ini/Ini.h"
#include "platform/print/ScriptedPrinters.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/form29/FormLayouts.h"
#include "printing/form29/ItemLists.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrinterSettings.h"
#include "printing/ui/CFGPRT.h"
#include "printing/ui/PreviewCFG.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/support/EmptyBooks.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

const QString kRut = QStringLiteral("12.345.678-5");

QString amountOf(int code) { return QStringLiteral("%1.%2").arg(code).arg(code % 1000, 3, 10, QLatin1Char('0')); }

class OfficialSheet : public ::testing::Test {
protected:
    OfficialSheet()
    {
        printers->select(vt::print::kPreviewPrinter); // the layout window's printer button picks the PDF
        vt::output::registerForm29Printing();
        vt::db::Error err;
        EXPECT_TRUE(vt::printing::createFormImpTemplate(vt::printing::formImpTemplatePath(), err));
        vt::db::Database db;
        AbreFormImp(db, err); // the first call copies the template into place
        gRutContribuyenteFmt = kRut;
        gSalidaPrtMenu = {};
        gSalidaPrtMenu.chkImprimir = 1;
        gValoresImpresionF29 = QVector<QString>(1001);
        for (int c = 1; c < 1000; ++c)
            gValoresImpresionF29[c] = amountOf(c);
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), kRut);
    }
    ~OfficialSheet() override { vt::session::routines() = {}; }
    // The general layout of the page's template: the initial items, one code moved to (x, y).
    void storeGeneral(int16_t pagina, const QString& codigo, double x, double y)
    {
        Formulario f;
        f.Fuente = QStringLiteral("Arial");
        f.FontSize = 9;
        f.MargenIzq = 500;
        f.MargenDer = 500;
        if (pagina == 1)
            CargaItemsAnversoF29(*f.Codigos);
        else
            CargaItemsReversoF29(*f.Codigos);
        for (const auto& c : *f.Codigos) {
            if (c->NomParam == codigo) {
                c->Izq = x;
                c->Arriba = y;
            }
        }
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(AbreFormImp(db, err)) << err.text.toStdString();
        ASSERT_TRUE(vt::printing::saveLayout(
            db, 2, kRut, vt::printing::plantillaPaginaF29(pagina, gAnoTrabajo, gMesTrabajo), f, err))
            << err.text.toStdString();
    }
    // Prints the page from the layout window; the PDF's first page.
    PdfPage print(CFGPRT& w, const QString& nombre)
    {
        printers->file = install.path(nombre + QStringLiteral(".pdf"));
        EXPECT_TRUE(w.CFG1->cmdImprimir->isEnabled());
        gImpresoOGenerado = false;
        w.CFG1->cmdImprimir->click();
        EXPECT_TRUE(gImpresoOGenerado);
        pdfPictures(printers->file, nombre);
        const auto paginas = pdfPages(printers->file);
        EXPECT_FALSE(paginas.empty());
        return paginas.empty() ? PdfPage{} : paginas.front();
    }

    TempInstall install;
    // An empty month of the books, from which the front's sales by activity are worked out.
    EmptyBooks libros{install.programFolder(), 9, 2021};
    vt::proc::ScopedScriptedProcesses procesos;
    ScopedPdfPrinters<> printers;
};

TEST_F(OfficialSheet, FiguresAtTheStoredPositionsMovedByTheCalibration)
{
    struct Case {
        int16_t ano, mes, pagina;
        const char* codigo; // the code the stored layout moves
        int numero;
    };
    const Case cases[] = {{2021, 9, 1, "Cod_538", 538},
                          {2021, 9, 2, "Cod_529", 529},
                          {2008, 6, 1, "Cod_538", 538},
                          {2008, 6, 2, "Cod_529", 529}};
    constexpr double kX = 6000, kY = 9000, kPuntos = 20; // twips per point
    for (const Case& c : cases) {
        const QString nombre = QStringLiteral("oficial_%1_%2").arg(c.ano).arg(c.pagina);
        SCOPED_TRACE(nombre.toStdString());
        gAnoTrabajo = gSesionLibros.nAno = c.ano;
        gMesTrabajo = gSesionLibros.nMes = c.mes;
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("%1").arg(c.mes, 2, 10, QLatin1Char('0')));
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QString::number(c.ano));
        storeGeneral(c.pagina, QString::fromLatin1(c.codigo), kX, kY);
        vt::ini::writeString(vt::printing::kArchivoCalibracion, vt::print::kPdfPrinter, QStringLiteral("DeltaX32"),
                             QStringLiteral("0"));
        vt::ini::writeString(vt::printing::kArchivoCalibracion, vt::print::kPdfPrinter, QStringLiteral("DeltaY32"),
                             QStringLiteral("0"));
        CFGPRT w;
        w.Carga_Cfgprt(c.pagina);
        install.messages().onModal([](QDialog& d) {
            snapshot(d, QStringLiteral("Printdialog"));
            d.findChild<QComboBox*>(QStringLiteral("cmbImpresoras"))->setCurrentText(vt::print::kPdfPrinter);
            d.accept();
        });
        w.CFG1->Command5->click();
        EXPECT_EQ(printers->currentPrinter(), vt::print::kPdfPrinter);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Impresion Formulario 29 / Configuración : GENERAL "));
        EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
        auto* doc = w.CFG1->core().report();
        ASSERT_NE(doc, nullptr);
        const auto* campo = doc->firstField(QString::fromLatin1(c.codigo));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->left, int(kX));
        EXPECT_EQ(campo->top, int(kY));
        // Every item with a figure is on the legal page.
        const PdfPage pagina = print(w, nombre);
        EXPECT_NEAR(pagina.height, 1008, 1); // legal, 14 inches
        for (const auto& item : *w.CFG1->Formu.Codigos) {
            if (!item->NomParam.startsWith(QLatin1String("Cod_")) || item->Valor.size() < 4)
                continue;
            const PdfWord* p = pagina.find(item->Valor);
            ASSERT_NE(p, nullptr) << item->NomParam.toStdString() << " " << item->Valor.toStdString();
            EXPECT_LE(p->yMax, pagina.height);
            EXPECT_LE(p->xMax, pagina.width);
        }
        // The loan withholding of the 2021 form prints in the rows below the sheet's last line.
        if (c.ano == 2021 && c.pagina == 1) {
            EXPECT_NE(pagina.find(amountOf(155)), nullptr);
        }
        // The moved code stands in its field at the stored place, inside the margins.
        const PdfWord* moved = pagina.find(amountOf(c.numero));
        ASSERT_NE(moved, nullptr);
        const double izquierda = (doc->leftMargin + kX) / kPuntos, derecha = izquierda + campo->width / kPuntos;
        EXPECT_GE(moved->xMin, izquierda - 1);
        EXPECT_LE(moved->xMax, derecha + 1);
        EXPECT_NEAR(moved->yMin, (doc->topMargin + kY) / kPuntos, 4);

        // 10 mm right and 5 mm down by the printer's calibration: every figure moves alike.
        vt::ini::writeString(vt::printing::kArchivoCalibracion, vt::print::kPdfPrinter, QStringLiteral("DeltaX32"),
                             QStringLiteral("10"));
        vt::ini::writeString(vt::printing::kArchivoCalibracion, vt::print::kPdfPrinter, QStringLiteral("DeltaY32"),
                             QStringLiteral("5"));
        const PdfPage calibrada = print(w, nombre + QStringLiteral("_calibrado"));
        const PdfWord* corrido = calibrada.find(amountOf(c.numero));
        ASSERT_NE(corrido, nullptr);
        EXPECT_NEAR(corrido->xMin - moved->xMin, 567 / kPuntos, 0.5);
        EXPECT_NEAR(corrido->yMin - moved->yMin, 283.5 / kPuntos, 0.5);
        // The shown layout is not moved by a print.
        EXPECT_EQ(campo->left, int(kX));
    }
}

TEST_F(OfficialSheet, PrinterWithoutLegalPaperOrRefusingPrintsNothing)
{
    gAnoTrabajo = 2021;
    gMesTrabajo = 9;
    vt::print::ScopedScriptedPrinters scripted;
    auto& hp = scripted->add(QStringLiteral("HP"));
    hp.refusesPaper = true;
    CFGPRT w;
    w.Carga_Cfgprt(1);
    gImpresoOGenerado = false;
    w.CFG1->cmdImprimir->click();
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{"Recuerde que para imprimir, el tamaño debe ser tamaño OFICIO (LEGAL - 8,5' x 14')"});
    EXPECT_TRUE(scripted->jobs.empty());
    // A printer that takes legal but refuses the job: its reason, and the declaration not marked.
    scripted->currentEntry()->refusesPaper = false;
    scripted->refusal = QStringLiteral("La impresora HP no aceptó el trabajo.");
    install.messages().clear();
    w.CFG1->cmdImprimir->click();
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts()[0].contains(scripted->refusal));
    EXPECT_FALSE(gImpresoOGenerado);
}

} // namespace
} // namespace vt::test

// The print and output commands of the main window in one session, each after every other one: every
// command prints its own document whatever the one before left behind, and only the Form 29 prints
// mark the declaration printed. Then the months whose checks fail, where the Form 29 print stops
// before the print menu, and the windows that open on start values another window may have left:
// the consolidation's sales-lines detail, the sales book from the menu and from the sales dialogs.

#include "apps/modules/Modules.h"
#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetF29.h"
#include "books/store/BooksSession.h"
#include "common/ui/InputControls.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/Dbx15.h"
#include "form29/dialogs/PpmDialogs.h"
#include "form29/dialogs/SalesDetailDialogs.h"
#include "form29/recalc/PpmDetails.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "printing/form29/HtmlCopy.h"
#include "printing/ui/CFGPRT.h"
#include "printing/ui/FrmImpresion.h"
#include "printing/ui/PreviewCFG.h"
#include "printing/ui/PrtMenu.h"
#include "printing/ui/prtImpre.h"
#include "session/F29State.h"
#include "session/Routines.h"
#include "shell/Consolidation.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/frmConsolidacion.h"
#include "shell/ui/frmIVAProc.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/Snapshot.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vt::test {
namespace {

// How a command plays the windows it opens.
struct Plan {
    int formulario = 0;    // the print menu's choice (1 official front, 3 and 4 the drafts)
    bool imprimir = true;  // the print menu's "Imprimir"
    bool html = false;     // the print menu's "Generar en formato HTML"
    bool cancelar = false; // the print dialog is cancelled
    QString pdf;           // where a print goes
};

struct Command {
    const char* what;
    const char* title; // the text its PDF carries; nullptr: it prints nothing
    bool html;         // it writes the month's HTML copy
    bool form29;       // leaving it marks the declaration printed
    const char* menu;  // the main window's command
    Plan plan;
    // The print dialog's calibration button where the command names it; nullptr where it follows the
    // print section, or no print dialog opens.
    const char* boton = nullptr;
};

const Command kCommands[] = {
    {"draft front", "FORMULARIO 29 ANVERSO BORRADOR", false, true, "menPrinter", {3}},
    {"draft back", "FORMULARIO 29 REVERSO BORRADOR", false, true, "menPrinter", {4}},
    // The pre-printed sheet's figures and names alone, no heading.
    {"official front", "COMERCIAL LOS AROMOS LIMITADA", false, true, "menPrinter", {1}},
    {"HTML copy", nullptr, true, true, "menPrinter", {3, false, true}},
    {"book print",
     "LISTADO DE PROVEEDORES",
     false,
     false,
     "menPrinterNOL",
     {},
     "&Configurar Impresión\n    Libros Auxiliares"},
    // The Form 50's own section names no other form's calibration.
    {"Form 50 of the withholdings book", "FORMULARIO 50 BORRADOR", false, false, "menRet", {}, "&Configurar"},
    {"Form 50 of the withholdings book, cancelled",
     nullptr,
     false,
     false,
     "menRet",
     {0, true, false, true},
     "&Configurar"},
    {"Form 50 of the consolidation", "FORMULARIO 50 BORRADOR", false, false, "menCom", {}, "&Configurar"},
    {"processed declarations", "DECLARACIONES PROCESADAS A.C. 2021", false, false, "mnuDecProc", {}},
    {"export refund statement", "DECLARACION JURADA", false, false, "menIVAExp", {}, "&Configurar Impresión"},
};
constexpr int kCount = int(std::size(kCommands));
// The headings of the documents: each is on its own document only.
const char* const kHeadings[] = {"FORMULARIO 29 ANVERSO BORRADOR", "FORMULARIO 29 REVERSO BORRADOR",
                                 "FORMULARIO 50 BORRADOR",         "LISTADO DE PROVEEDORES",
                                 "DECLARACIONES PROCESADAS",       "DECLARACION JURADA"};

// One session for every test: the installer's sample taxpayer in December 2021 in the real main
// window, every module registered as at start, prints into PDF files.
class PrintCommandPairs : public ::testing::Test {
protected:
    struct Session {
        ShellInstall install;
        ScopedPdfPrinters<> printers;
        std::unique_ptr<MdiMain> main;
        Plan plan;
        QStringList opened;
        QString boton; // the calibration caption of the last print dialog
        QString what;  // the command running
        // A window a test plays itself; false hands it to the commands' player.
        std::function<bool(QDialog&)> own;
    };
    static inline Session* s = nullptr;

    static void SetUpTestSuite()
    {
        s = new Session;
        vt::app::registerModules();
        s->install.messages().onModal([](QDialog& d) { play(d); });
        s->main = std::make_unique<MdiMain>();
        s->main->splashSeconds = 0;
        ASSERT_TRUE(s->main->start()) << boxes();
        s->main->show();
        // A supplier for the book print's listing.
        vt::db::Error err;
        ASSERT_TRUE(vt::books::aliasDatabase(QStringLiteral("Nol"))
                        .execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bProveedor) VALUES "
                                                "('111111111', 'Proveedor Uno', -1)"),
                                 err))
            << err.text.toStdString();
        s->install.messages().clear();
    }
    static void TearDownTestSuite()
    {
        s->main->Unload();
        s->main.reset();
        delete s;
        s = nullptr;
    }

    static std::string boxes() { return s->install.messages().boxTexts().join('|').toStdString(); }
    static QString out(const QString& name) { return s->install.path(QStringLiteral("salida/") + name); }
    static QStringList pdfs()
    {
        return QDir(s->install.path(QStringLiteral("salida"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    static void printDialog(prtImpre& p)
    {
        s->boton = p.CmdConfig->text();
        snapshot(p, QStringLiteral("prtImpre-") + s->what);
        if (s->plan.cancelar) {
            p.cmdCancelar_Click();
            return;
        }
        s->printers->file = s->plan.pdf;
        p.CmbImpresora->setCurrentIndex(p.CmbImpresora->findText(vt::print::kPdfPrinter));
        p.cmdImprimir_Click();
    }

    static void play(QDialog& d)
    {
        s->opened << d.objectName();
        d.show();
        QCoreApplication::processEvents();
        if (s->own && s->own(d))
            return;
        const Plan& plan = s->plan;
        if (auto* m = qobject_cast<PrtMenu*>(&d)) {
            m->chkImprimir->setChecked(plan.imprimir);
            m->chkGeneraHTML->setChecked(plan.html);
            m->Formulario[plan.formulario]->click();
            QTest::mouseClick(m->cmdAceptar, Qt::LeftButton);
            m->CmdSalir_Click();
        } else if (auto* cfg = qobject_cast<CFGPRT*>(&d)) {
            s->printers->file = plan.pdf;
            EXPECT_TRUE(s->printers->select(vt::print::kPdfPrinter));
            cfg->CFG1->cmdImprimir->click();
            cfg->CmdCerrar->click();
        } else if (auto* vista = qobject_cast<vt::print::PreviewDialog*>(&d)) {
            QPrinter destino(QPrinter::HighResolution);
            destino.setOutputFormat(QPrinter::PdfFormat);
            destino.setOutputFileName(plan.pdf);
            destino.setFullPage(true);
            emit vista->paintRequested(&destino);
            vista->close();
        } else if (auto* p = qobject_cast<prtImpre*>(&d)) {
            printDialog(*p);
        } else if (auto* f = qobject_cast<FrmImpresion*>(&d)) {
            QTest::mouseClick(f->OptTipoImpresion[1], Qt::LeftButton, {},
                              QPoint(5, f->OptTipoImpresion[1]->height() / 2));
            f->OptRespaldoaimprimir[6]->setChecked(true);
            f->cmdAceptar_Click();
            f->reject();
        } else if (d.objectName() == QLatin1String("LibRet")) {
            d.findChild<QTabWidget*>()->setCurrentIndex(4);
            QCoreApplication::processEvents();
            auto* imprimir = d.findChild<QPushButton*>(QStringLiteral("cmdImprimirF50"));
            EXPECT_TRUE(imprimir && imprimir->isEnabled());
            if (imprimir)
                imprimir->click();
            d.reject();
        } else if (d.objectName() == QLatin1String("LibCom")) {
            d.findChild<QPushButton*>(QStringLiteral("cmdConsolidacion"))->click();
            d.reject();
        } else if (auto* c = qobject_cast<frmConsolidacion*>(&d)) {
            c->findChild<QTabWidget*>(QStringLiteral("tabConsolid"))
                ->setCurrentIndex(static_cast<int>(vt::shell::ConsolidationTab::Form50));
            QCoreApplication::processEvents();
            c->findChild<QPushButton*>(QStringLiteral("cmdImprimirF50"))->click();
            c->cmdCerrar_Click();
        } else if (auto* ivaProc = qobject_cast<frmIVAProc*>(&d)) {
            ivaProc->findChild<QPushButton*>(QStringLiteral("cmdImprimirRUT"))->click();
            ivaProc->reject();
        } else if (auto* embarques = qobject_cast<Dbx14*>(&d)) {
            embarques->Otros_Click();
            embarques->Ok_Click();
        } else if (auto* declaracion = qobject_cast<Dbx15*>(&d)) {
            declaracion->tglNombre[0]->setText(QStringLiteral("ANA SOTO"));
            declaracion->trtRut[0]->setValue(QStringLiteral("123456785"));
            declaracion->ImprimirCR_Click();
            declaracion->Cerrar_Click();
        } else {
            s->install.play(d);
        }
    }

    // The numbers that open the rows of the Form 50 draft's line tables, in the order printed.
    static QString form50Lines(const QString& texto)
    {
        static const QRegularExpression fila(QStringLiteral("^\\s*(\\d{1,2})\\s"));
        QStringList lineas;
        for (const QString& renglon : texto.split(QLatin1Char('\n')))
            if (const auto m = fila.match(renglon); m.hasMatch())
                lineas << m.captured(1);
        return lineas.join(QLatin1Char(' '));
    }

    static int estado()
    {
        gRsF29.requery();
        gRsF29.moveFirst();
        return gRsF29.value(QStringLiteral("ESTADO")).toInt();
    }

    // Runs a command and checks what it left: its PDF alone, the HTML copy only when it makes
    // one, and the declaration marked only by a Form 29 print.
    static void runAndCheck(int i, int step)
    {
        const Command& c = kCommands[i];
        s->main->menestado_Click(0);
        QFile::remove(vt::fs::findFile(vt::printing::f29HtmlPath()));
        s->plan = c.plan;
        s->plan.pdf = out(QStringLiteral("paso-%1.pdf").arg(step));
        s->install.messages().clear();
        s->boton.clear();
        s->what = QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-'));
        s->main->command(QString::fromLatin1(c.menu))->trigger();
        if (c.boton) {
            EXPECT_EQ(s->boton.toStdString(), c.boton);
        }
        const QStringList hechos = pdfs();
        if (c.title) {
            EXPECT_EQ(hechos.join(' ').toStdString(), QStringLiteral("paso-%1.pdf").arg(step).toStdString()) << boxes();
            const QString texto = pdfText(s->plan.pdf);
            EXPECT_TRUE(texto.contains(QLatin1String(c.title))) << texto.toStdString();
            for (const char* titulo : kHeadings) {
                if (!QLatin1String(c.title).startsWith(QLatin1String(titulo))) {
                    EXPECT_FALSE(texto.contains(QLatin1String(titulo))) << titulo;
                }
            }
            // The Form 50 draft lists its lines under their own numbers, in order, named by a
            // withholding type or not (the installation names none).
            if (QLatin1String(c.title) == QLatin1String("FORMULARIO 50 BORRADOR")) {
                EXPECT_EQ(form50Lines(texto).toStdString(), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 "
                                                            "22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 "
                                                            "41 42")
                    << texto.toStdString();
            }
        } else {
            EXPECT_TRUE(hechos.isEmpty()) << hechos.join(' ').toStdString();
        }
        EXPECT_EQ(vt::fs::isFile(vt::fs::findFile(vt::printing::f29HtmlPath())), c.html);
        EXPECT_EQ(estado(), c.form29 ? 2 : 0) << boxes();
        for (const QString& f : hechos)
            QFile::remove(out(f));
    }
};

TEST_F(PrintCommandPairs, EveryCommandAfterEveryOther)
{
    QDir().mkpath(out(QString()));
    // Every ordered pair once, walked as one chain: the second of a pair is the first of the next
    // (an Euler circuit over the pairs, self pairs included).
    std::vector<std::vector<int>> siguientes(kCount);
    for (int a = 0; a < kCount; ++a)
        for (int b = kCount - 1; b >= 0; --b)
            siguientes[size_t(a)].push_back(b);
    std::vector<int> pila{0}, cadena;
    while (!pila.empty()) {
        auto& pendientes = siguientes[size_t(pila.back())];
        if (pendientes.empty()) {
            cadena.push_back(pila.back());
            pila.pop_back();
        } else {
            pila.push_back(pendientes.back());
            pendientes.pop_back();
        }
    }
    ASSERT_EQ(cadena.size(), size_t(kCount * kCount + 1));
    for (size_t k = 0; k < cadena.size(); ++k) {
        const int i = cadena[cadena.size() - 1 - k];
        SCOPED_TRACE(std::string(kCommands[i].what)
                     + (k ? std::string(" after ") + kCommands[cadena[cadena.size() - k]].what : std::string()));
        runAndCheck(i, int(k));
    }
}

// A month whose stored figures fail a check before the print: the print menu never opens and
// nothing is printed, the record keeps its figures.
TEST_F(PrintCommandPairs, FailingMonthsStopThePrint)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, double>> campos;
        QString message;
        bool corrija; // "Corrija antes de imprimir." follows; a failed recalculation stops silently
    };
    const Case cases[] = {
        {"a PPM check: mining sales without rate or base",
         {{"ndc703", 1000}, {"ndc701", 0}, {"ndc702", 0}},
         QStringLiteral("Usted registró ingresos por concepto de actividad minera Art. 84, letra (h) y no ha "
                        "registrado la tasa de PPM aplicable o el monto de base imponible en línea "),
         true},
        {"a limit check: a loss with box 750 ticked",
         {{"ndc30", 500}, {"b750", 1}},
         QStringLiteral("si codigo 30 es mayor a cero no debe marcar codigo 750"),
         true},
        {"a fuel pair: code 742 without 730",
         {{"ndc742", 1000}, {"ndc730", 0}},
         QStringLiteral("Si el Código 127 es mayor a 0, el código 730 no puede ser igual 0"),
         false},
    };
    QDir().mkpath(out(QString()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->main->menestado_Click(0);
        std::vector<std::pair<QString, QVariant>> antes;
        gRsF29.moveFirst();
        ASSERT_TRUE(gRsF29.edit());
        for (const auto& [campo, valor] : c.campos) {
            antes.emplace_back(QLatin1String(campo), gRsF29.value(QLatin1String(campo)));
            gRsF29.setValue(QLatin1String(campo), valor);
        }
        ASSERT_TRUE(gRsF29.update());
        s->opened.clear();
        s->install.messages().clear();
        s->plan = kCommands[0].plan;
        s->plan.pdf = out(QStringLiteral("detenida.pdf"));
        s->main->command(QStringLiteral("menPrinter"))->trigger();
        const QStringList textos = s->install.messages().boxTexts();
        EXPECT_FALSE(textos.filter(c.message).isEmpty()) << boxes();
        EXPECT_EQ(textos.contains(QStringLiteral("Corrija antes de imprimir.")), c.corrija) << boxes();
        EXPECT_FALSE(s->opened.contains(QStringLiteral("PrtMenu")));
        EXPECT_TRUE(pdfs().isEmpty()) << pdfs().join(' ').toStdString();
        EXPECT_EQ(estado(), 0);
        for (const QString& f : pdfs())
            QFile::remove(out(f));
        gRsF29.moveFirst();
        ASSERT_TRUE(gRsF29.edit());
        for (const auto& [campo, valor] : antes)
            gRsF29.setValue(campo, valor);
        ASSERT_TRUE(gRsF29.update());
    }
    // The month as it was prints again.
    runAndCheck(0, 0);
}

// The consolidation's sales-lines detail lays itself out for its own line's code, after the sales
// book's detail of code 515 (the "Retención Total" / "Retención Parcial" layout).
TEST_F(PrintCommandPairs, ConsolidationLineDetailAfterTheSalesBooks)
{
    struct Detalle {
        QString caption, panel1, panel2;
        bool terceraColumna = false;
    };
    std::vector<Detalle> detalles;
    s->own = [&](QDialog& d) {
        if (auto* det = qobject_cast<LibVtaDetF29*>(&d)) {
            detalles.push_back({det->windowTitle(), det->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
                                det->findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(),
                                !det->findChild<TextNumero*>(QStringLiteral("tnoVtaImpto(0)"))->isHidden()});
            det->reject();
        } else if (auto* libro = qobject_cast<LibVta*>(&d)) {
            libro->findChild<QTabWidget*>(QStringLiteral("tabVentas"))->setCurrentIndex(7);
            QCoreApplication::processEvents();
            emit libro->findChild<TextNumero*>(QStringLiteral("tnoMonto(2)"))->Navegar();
            libro->findChild<QPushButton*>(QStringLiteral("cmdConsolidacion"))->click();
            libro->reject();
        } else if (auto* c = qobject_cast<frmConsolidacion*>(&d)) {
            c->findChild<QTabWidget*>(QStringLiteral("tabConsolid"))
                ->setCurrentIndex(static_cast<int>(vt::shell::ConsolidationTab::VtaF29Anverso));
            QCoreApplication::processEvents();
            emit c->findChild<TextNumero*>(QStringLiteral("tnoMonto(37)"))->Navegar();
            c->cmdCerrar_Click();
        } else {
            return false;
        }
        return true;
    };
    s->main->command(QStringLiteral("menVta"))->trigger();
    s->own = nullptr;
    ASSERT_EQ(detalles.size(), 2u) << boxes();
    EXPECT_TRUE(detalles[0].caption.contains(QStringLiteral("cód.515"))) << detalles[0].caption.toStdString();
    EXPECT_EQ(detalles[0].panel1.toStdString(), "Retención Total");
    EXPECT_EQ(detalles[1].caption.toStdString(), "Línea 1, cód.585: Exportaciones");
    EXPECT_EQ(detalles[1].panel1.toStdString(), "Del Giro");
    EXPECT_EQ(detalles[1].panel2.toStdString(), "No es del Giro");
    // Documents and amount only.
    EXPECT_FALSE(detalles[1].terceraColumna);
}

// "Libro de Ventas..." opens on national sales with every activity offered, after the Form 29
// dialogs that leave start values of their own for a book opening that did not happen.
TEST_F(PrintCommandPairs, SalesBookFromTheMenuAfterTheDialogsThatLeaveItsStartValues)
{
    struct Case {
        const char* what;
        QString window;
    };
    const Case cases[] = {
        {"sales subject to PPM, closed without the book", vt::f29::salesPpmDialog(vt::f29::SalesPpmView::V2016)},
        {"receipts by activity, closed without the book", QStringLiteral("Dbx23")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int pestana = -2, actividad = -2;
        s->own = [&](QDialog& d) {
            if (auto* libro = qobject_cast<LibVta*>(&d)) {
                pestana = libro->findChild<QTabWidget*>(QStringLiteral("tabVentas"))->currentIndex();
                actividad = libro->nTipoActividad;
                libro->reject();
                return true;
            }
            return d.objectName() == c.window; // closed as it opened
        };
        const auto& ventanas = vt::session::routines().windows;
        ASSERT_TRUE(ventanas.count(c.window));
        ventanas.at(c.window)();
        s->main->command(QStringLiteral("menVta"))->trigger();
        s->own = nullptr;
        EXPECT_EQ(pestana, 0);
        EXPECT_EQ(actividad, -1);
    }
}

// The sales book from the detail dialogs of the sales lines subject to PPM opens, as from the menu,
// on national sales with every activity offered, not on an activity the lines dialog names.
TEST_F(PrintCommandPairs, SalesBookFromTheSalesPpmDetailDialogsOffersEveryActivity)
{
    struct Case {
        const char* what;
        int campoLineas; // the lines dialog's field that opens the detail
        const char* detalle;
    };
    const Case cases[] = {
        {"credit notes outside the line of business", 34, "Dbx39"},
        {"debit notes", 12, "Dbx40"},
    };
    const QString lineas = vt::f29::salesPpmDialog(vt::f29::SalesPpmView::V2016);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList abiertos;
        int pestana = -2, actividad = -2;
        s->own = [&](QDialog& d) {
            abiertos << d.objectName();
            if (auto* libro = qobject_cast<LibVta*>(&d)) {
                pestana = libro->findChild<QTabWidget*>(QStringLiteral("tabVentas"))->currentIndex();
                actividad = libro->nTipoActividad;
                libro->reject();
            } else if (auto* ppm = qobject_cast<vt::dialogs::SalesPpmDialog*>(&d)) {
                emit ppm->tnoVta(c.campoLineas)->Navegar();
                ppm->reject();
            } else if (auto* notas = qobject_cast<vt::dialogs::Dbx39*>(&d)) {
                emit notas->tnoVta(12)->Navegar();
                notas->reject();
            } else if (auto* concepto = qobject_cast<vt::dialogs::Dbx40*>(&d)) {
                emit concepto->tnoVta(0)->Navegar();
                concepto->reject();
            } else {
                return false;
            }
            return true;
        };
        vt::session::routines().windows.at(lineas)();
        s->own = nullptr;
        EXPECT_EQ(abiertos, (QStringList{lineas, QString::fromLatin1(c.detalle), QStringLiteral("LibVta")})) << boxes();
        EXPECT_EQ(pestana, 0);
        EXPECT_EQ(actividad, -1);
    }
}

} // namespace
} // namespace vt::test

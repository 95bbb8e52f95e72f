// The wizard window offscreen: start-up and its refusals, the page flow through pages 0 to 4,
// an existing template's run with a scripted import-file object, the results page, the
// pending-process page and the shut-down.

#include "import_assistant/Registry.h"
#include "import_assistant/SampleWorkbooks.h"
#include "import_assistant/Stores.h"
#include "import_assistant/ui/ImportWizard.h"
#include "import_assistant/ui/frmPropiedades.h"
#include "platform/locale/Locale.h"
#include "platform/process/ScriptedProcess.h"
#include "tests/admin/TaxpayerTestRows.h"
#include "tests/import_assistant/AssistantFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TabChain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using vt::ia::frmWizard;

using vt::test::AssistantInstall;
using vt::test::ScriptedImport;

namespace {

// The wizard under test gets its import object from here. crear copies the fields into each new
// object, so a test fills them before the click that starts a run, and a later change reaches only
// the objects created after it.
class Fabrica : public FabricaImpArchivo {
public:
    // Not owned: the caller of crear holds the object, and this pointer dangles once that owner
    // destroys it. The tests only compare it with null.
    ScriptedImport* ultimo = nullptr;
    QStringList columns;
    std::vector<QVariantList> records;
    // A test's lambda may capture locals by reference, so it is only valid while that test body
    // runs; an empty function is allowed as the value.
    std::function<void()> duranteImportacion;
    std::unique_ptr<ImpArchivo> crear() override
    {
        auto imp = std::make_unique<ScriptedImport>();
        imp->columns = columns;
        imp->records = records;
        imp->duranteImportacion = duranteImportacion;
        // The raw pointer has to be taken before the return, because the return moves ownership
        // out of imp.
        ultimo = imp.get();
        return imp;
    }
};

// processes and fabrica are members, so they outlive the frmWizard that each test body creates as
// a local. The wizard keeps the address of fabrica and must go first.
class Wizard : public vt::test::TaxpayerRegister {
protected:
    vt::proc::ScopedScriptedProcesses processes;
    Fabrica fabrica;

    Wizard()
    {
        // A failed EXPECT in the constructor is recorded and the test body still runs. ASSERT
        // cannot be used in a constructor.
        EXPECT_TRUE(vt::ia::layOutImportStores(install.root()).ok);
        QDir().mkpath(install.programFolder());
    }

    // A user and the taxpayers of product 2 of 2021.
    void seed(const QStringList& ruts = {QStringLiteral("12345678-5")})
    {
        // start() refuses an installation without users, so the user is as necessary as the linked
        // taxpayers below.
        install.addUser(QStringLiteral("ana"), QStringLiteral("x"));
        const int prod = install.programProductId();
        int n = 0;
        // The names are numbered in the order of the list: two RUTs give "Empresa 1" and "Empresa
        // 2". An empty list leaves a user without taxpayers, which start() refuses.
        for (const QString& rut : ruts)
            link(addTaxpayer(rut, QStringLiteral("Empresa %1").arg(++n)), prod, 2021);
    }

    // Looks through all descendants for the exact object name; the index in "cbBoton(3)" is part
    // of the name and not a subscript. A missing control is recorded as a failure and null is
    // returned. Most callers dereference the result directly, so a renamed control ends in a crash
    // right after that message.
    template <typename T>
    static T* find(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        if (!c)
            ADD_FAILURE() << "no control " << name;
        return c;
    }
    // click() runs the connected slots before it returns, so the page can be checked on the next
    // line. On a disabled button it does nothing, and the page stays where it is.
    static void next(frmWizard& w) { find<QPushButton>(w, "cbBoton(3)")->click(); }
    static void back(frmWizard& w) { find<QPushButton>(w, "cbBoton(2)")->click(); }
    static bool nextOn(frmWizard& w) { return find<QPushButton>(w, "cbBoton(3)")->isEnabled(); }

    // The default name contains a blank on purpose: the page flow test relies on that name being
    // accepted, while the same name with a hyphen is refused.
    QString sourceFile(const QString& name = QStringLiteral("compras marzo.txt"))
    {
        install.writeFile(QStringLiteral("datos/") + name, "linea\n");
        return install.path(QStringLiteral("datos/") + name);
    }
    // A template of purchases, as if saved earlier.
    int32_t template12(Aplicacion& app, const QString& nameT = QStringLiteral("Compras ERP"))
    {
        // Save fills in lId, which is not set here; the returned id lets a test find the
        // template's row again. The id 12 is the one the tests pick in DCProcesos, and a template
        // of that book is what makes page 3 appear.
        Plantilla p;
        p.cNombre = nameT;
        p.lIdDoc = 12;
        p.cTipoArch = QStringLiteral("CSV");
        p.cPathWork = install.path(QStringLiteral("RUTS/12345678/IMPORT/Compras"));
        p.registros = {RegistroPlantilla{12, {CampoPlantilla{12002, {}, 1, 0, 0}}}};
        vt::db::Error err;
        EXPECT_TRUE(p.Save(app, err)) << err.text.toStdString();
        return p.lId;
    }
};

} // namespace

TEST_F(Wizard, StartsOnTheFirstPageWithTheTaxpayersOfTheProduct)
{
    // Eight and seven digits before the check digit, so that both the padded and the unpadded form
    // are in the list.
    seed({QStringLiteral("12345678-5"), QStringLiteral("1234567-4")});
    frmWizard w(&fabrica);
    ASSERT_TRUE(w.start());
    w.show();
    EXPECT_EQ(w.mnPasoActual(), 0);
    // Pages count from 0 and the title's steps from 1, so page 0 is "Paso 1 de 13" and page 4 is
    // "Paso 5 de 13".
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Asistente para Importación Versión 2021.1.0 - Datos a Importar. Paso 1 de 13."));
    // The size is asserted because both entries are indexed next. The order of the list is not
    // assumed: the entry with the leading blank is picked, and if neither has one, the check of
    // Combi fails.
    ASSERT_EQ(w.rsEmpresas().size(), 2u);
    // A seven-digit RUT: the list keeps its blank, RutContr is zero-padded as the main program reads it.
    const auto& siete = w.rsEmpresas()[0].Combi.startsWith(QLatin1Char(' ')) ? w.rsEmpresas()[0] : w.rsEmpresas()[1];
    // The blank and the eleven characters of 1.234.567-4 make the twelve compared here.
    EXPECT_EQ(siete.Combi.left(12), QStringLiteral(" 1.234.567-4"));
    // 1234567 and its check digit 4 give 12345674, padded on the left to nine digits: 012345674.
    // The taxpayer's folder drops the check digit again and is 01234567.
    EXPECT_EQ(siete.RutContr, QStringLiteral("012345674"));
    EXPECT_EQ(w.aplicacion().taxpayerFolder(siete.RutContr), install.path(QStringLiteral("RUTS/01234567")));
    EXPECT_TRUE(w.aplicacion().isOpen(QStringLiteral("IPLD")));
    EXPECT_TRUE(nextOn(w));
    EXPECT_FALSE(find<QPushButton>(w, "cbBoton(2)")->isEnabled());
    // isVisibleTo asks whether the label would show if the window did, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(find<QWidget>(w, "lblAcciones(7)")->isVisibleTo(&w));
    const QList<QWidget*> tabs = vt::test::tabChain(w);
    // Guards the three indexed reads; further controls may follow in the chain.
    ASSERT_GE(tabs.size(), 3);
    EXPECT_EQ(tabs[0]->objectName(), QStringLiteral("DCContribuyente"));
    EXPECT_EQ(tabs[1]->objectName(), QStringLiteral("DCAno"));
    EXPECT_EQ(tabs[2]->objectName(), QStringLiteral("DCMes"));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page0"));
    w.close();
    // Closing the window has to release both databases, although the wizard object still exists at
    // this point.
    EXPECT_FALSE(w.aplicacion().isOpen(QStringLiteral("IPLD")));
    EXPECT_FALSE(w.aplicacion().isOpen(QStringLiteral("IPLP")));
}

TEST_F(Wizard, StartGoesOnPastItsWarnings)
{
    seed();
    QFile::remove(install.path(QStringLiteral("PAR/TolmarGPLTP21.MDB")));
    // The Chilean settings with a date format that drops leading zeros: 5 March is 5/3/2021 and
    // not 05/03/2021. This sets off the first of the four warnings.
    vt::locale::RegionalSettings sinCeros = vt::locale::RegionalSettings::chile();
    sinCeros.shortDateFormat = QStringLiteral("d/M/yyyy");
    // Must be in force before start(), which checks the format. It is declared before the wizard,
    // so the wizard is destroyed first.
    vt::locale::ScopedRegionalSettings regional(sinCeros);
    frmWizard w;
    ASSERT_TRUE(w.start());
    const auto& calls = install.messages().calls();
    QStringList titles;
    // Calls of other kinds, such as file choosers, are recorded in the same list, so only message
    // boxes are counted.
    for (const auto& c : calls) {
        if (c.kind == vt::msg::ScriptedMessages::Call::MessageBox)
            titles << c.box.title;
    }
    // The order matters as well as the count: the date format is reported first, then the database
    // that could not be added, then the two boxes recognised by their titles.
    ASSERT_EQ(titles.size(), 4);
    EXPECT_TRUE(
        install.messages().boxTexts().at(0).startsWith(QStringLiteral("Se ha detectado que el formato de fecha")));
    EXPECT_TRUE(titles.at(0).isEmpty()); // the program's title
    EXPECT_EQ(install.messages().boxTexts().at(1),
              QStringLiteral("Fallo en retorno de AddDB para la base de datos IPLP"));
    EXPECT_EQ(titles.at(2), QStringLiteral("AddDBRetorno InitDBDinamica"));
    EXPECT_EQ(titles.at(3), QStringLiteral("Asistente de Importación.16"));
    // The warnings do not stop the start: the first page is up and IPLD is open in spite of the
    // removed file.
    EXPECT_EQ(w.mnPasoActual(), 0);
    EXPECT_TRUE(w.aplicacion().isOpen(QStringLiteral("IPLD")));
}

TEST_F(Wizard, RefusalsAtStart)
{
    struct Case {
        const char* name;
        bool user;
        bool taxpayer;
        bool second;
        const char* text;
    };
    // In each case a single thing is wrong for the reason under test. The second instance has a
    // user and a linked taxpayer, so nothing but the other window can cause its refusal.
    const Case cases[] = {
        {"second instance", true, true, true, "La aplicación ya esta abierta en otra ventana."},
        {"no users", false, false, false, "No existen usuarios. Verifique en la Consola de Administración."},
        {"no taxpayers", true, false, false,
         "No existen Contribuyentes asociados al producto. Verifique en la Consola de Administración."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one installation, so what the previous one added is taken out first; the
        // user with id 90 is kept. For the taxpayers only the link to the product goes, so the
        // third case shows that a taxpayer without a link does not count.
        install.exec(QStringLiteral("DELETE FROM ADM_USUARIO WHERE ID_USUARIO <> 90"));
        install.exec(QStringLiteral("DELETE FROM ADM_PROD_POR_NCONTRIB"));
        if (c.user)
            install.addUser(QStringLiteral("u"), QStringLiteral("x"));
        // Only the first case asks for a taxpayer, so the same RUT is not added twice.
        if (c.taxpayer)
            link(addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("Una")), install.programProductId(), 2021);
        // Set for every case, also to false, because the flag would otherwise carry over from the
        // first one.
        processes->setAnotherInstance(c.second);
        // Without this, last() could return the text of the case before and hide a missing
        // refusal.
        install.messages().clear();
        frmWizard w;
        EXPECT_FALSE(w.start());
        ASSERT_FALSE(install.messages().boxTexts().isEmpty());
        EXPECT_EQ(install.messages().boxTexts().last(), QString::fromUtf8(c.text));
        // ended() stays false for the second instance and is true for the other two refusals.
        EXPECT_EQ(install.messages().ended(), !c.second);
    }
}

TEST_F(Wizard, FlowThroughTheFirstPages)
{
    seed();
    frmWizard w(&fabrica);
    ASSERT_TRUE(w.start());
    w.show();
    next(w); // no pending process: straight on to page 2
    // Page 1 only lists pending processes, and this taxpayer has none.
    EXPECT_EQ(w.mnPasoActual(), 2);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Paso 3 de 13.")));
    EXPECT_FALSE(nextOn(w)); // no book, the default path names no file
    auto* libros = find<QComboBox>(w, "DCProcesos");
    // The book is found by its id and not by its row. An id that is not in the list gives -1,
    // which clears the choice.
    libros->setCurrentIndex(libros->findData(12));
    // A book without templates puts the root into the path.
    EXPECT_EQ(find<QLineEdit>(w, "txtNombreArchivo")->text(), QDir::rootPath());
    EXPECT_FALSE(nextOn(w));
    EXPECT_TRUE(find<QPushButton>(w, "Command1")->isVisible());
    // "Ver" opens the book's sample workbook the installer laid out with the desktop's opener; without
    // the workbook, or without a program of this machine for it, it says so.
    const QString noAbre = QStringLiteral("no es posible abrir el Archivos Excel en este Equipo");
    // The program is there but the workbook is not yet, so this first click tests the missing file
    // alone. Further down it is the other way round.
    processes->setAssociatedProgram(QStringLiteral("/usr/bin/localc"));
    find<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(install.messages().boxTexts().last(), noAbre);
    EXPECT_TRUE(processes->openedDocuments().isEmpty());
    ASSERT_TRUE(vt::ia::layOutSampleWorkbooks(install.root()).ok);
    // A silent success is shown by the number of boxes staying the same; last() would still return
    // the text of the earlier refusal.
    const qsizetype cajas = install.messages().boxTexts().size();
    find<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(processes->openedDocuments(),
              QStringList{install.path(QStringLiteral("HELP/Plantillas/Libro de Compras.xls"))});
    EXPECT_EQ(install.messages().boxTexts().size(), cajas);
    EXPECT_EQ(find<QLabel>(w, "Label1(1)")->text(),
              QStringLiteral("Clic en (Ver) para Visualizar             Plantilla Ejemplo.-"));
    // An empty name stands for a machine without a program for the workbook. The list of opened
    // documents must stay at one.
    processes->setAssociatedProgram(QString());
    find<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(install.messages().boxTexts().last(), noAbre);
    EXPECT_EQ(processes->openedDocuments().size(), 1);
    // The file chooser starts in the nearest existing folder; a cancel keeps the path.
    find<QPushButton>(w, "cmdExaminar")->click();
    EXPECT_EQ(find<QLineEdit>(w, "txtNombreArchivo")->text(), QDir::rootPath());
    // The answer is queued before the click, since the chooser is answered while the click is
    // still running.
    install.messages().queueFile(sourceFile(QStringLiteral("compras-marzo.txt")));
    find<QPushButton>(w, "cmdExaminar")->click();
    EXPECT_EQ(find<QLineEdit>(w, "txtNombreArchivo")->text(), install.path(QStringLiteral("datos/compras-marzo.txt")));
    EXPECT_EQ(install.messages().calls().back().file.title, QStringLiteral("Seleccionar Archivo Origen."));
    // The button only tells that a file is chosen. The name itself is judged when Next is pressed,
    // which is why the page does not change below.
    EXPECT_TRUE(nextOn(w));
    next(w);
    EXPECT_EQ(w.mnPasoActual(), 2);
    EXPECT_TRUE(
        install.messages().boxTexts().last().startsWith(QStringLiteral("El nombre del Archivo no puede exceder")));
    // This name has 17 characters, exactly like compras-marzo.txt. Only the hyphen has become a
    // blank, so the refusal above does not come from the length alone.
    find<QLineEdit>(w, "txtNombreArchivo")->setText(sourceFile());
    vt::test::snapshot(w, QStringLiteral("frmWizard_page2"));
    next(w); // no template: straight on to page 4
    EXPECT_EQ(w.mnPasoActual(), 4);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Paso 5 de 13.")));
    EXPECT_FALSE(find<QWidget>(w, "chkPlantilla")->isVisible());
    // A name made only of blanks counts as empty.
    find<QLineEdit>(w, "txtNombrePlantilla")->setText(QStringLiteral("   "));
    next(w);
    EXPECT_EQ(w.mnPasoActual(), 4);
    EXPECT_TRUE(install.messages().boxTexts().last().endsWith(QStringLiteral("Debe ser distinto de vacio.")));
    // Saved while page 4 is already open: the duplicate is still found, so the check has to look
    // at the stored templates when Next is pressed and not at a list read on entry.
    template12(w.aplicacion(), QStringLiteral("Usada"));
    find<QLineEdit>(w, "txtNombrePlantilla")->setText(QStringLiteral("Usada"));
    next(w);
    EXPECT_TRUE(install.messages().boxTexts().last().endsWith(
        QStringLiteral("Ya existe una Plantilla con el nombre Ingresado.")));
    find<QLineEdit>(w, "txtNombrePlantilla")->setText(QStringLiteral("Nueva"));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page4"));
    next(w);
    EXPECT_EQ(w.mnPasoActual(), 5);
    // Going back from page 5 passes page 3, which was skipped on the way forward. By now the
    // template "Usada" exists for book 12.
    back(w);
    back(w);
    EXPECT_EQ(w.mnPasoActual(), 3);
    back(w);
    back(w); // no pending process: page 1 sends the user on to page 0
    EXPECT_EQ(w.mnPasoActual(), 0);
    // Cancel answered No leaves the page as it was.
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, "cbBoton(1)")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral(" ¿ Desea Cancelar el proceso en este punto ? "));
}

TEST_F(Wizard, ExistingTemplateRunAndResults)
{
    seed();
    // Ten names, but each record below has twelve values: two come before the first named column.
    // In the results grid a record number is added in front, so nMesWrk is column 3, dFechaDoc
    // column 5 and dCFRealizable column 8.
    fabrica.columns = {QStringLiteral("nMesWrk"),         QStringLiteral("nAno"),      QStringLiteral("dFechaDoc"),
                       QStringLiteral("bOrigenNacional"), QStringLiteral("nTipoDoc"),  QStringLiteral("dCFRealizable"),
                       QStringLiteral("dCFActFijo"),      QStringLiteral("dCFGastos"), QStringLiteral("dCFOtros"),
                       QStringLiteral("dNetoRealizable")};
    // Apart from dates and amounts, the second record differs from the first in origin and
    // document type, and the third in its month.
    fabrica.records = {
        {QStringLiteral(" "), 0, 1, 2021, QStringLiteral("2021-01-10"), QStringLiteral("S"), QStringLiteral("FA"), 10.0,
         0.0, 0.0, 0.0, 100.0},
        {QStringLiteral(" "), 0, 1, 2021, QStringLiteral("2021-01-11"), QStringLiteral("N"), QStringLiteral("FC"), 20.0,
         0.0, 0.0, 0.0, 200.0},
        {QStringLiteral(" "), 0, 2, 2021, QStringLiteral("2021-01-12"), QStringLiteral("S"), QStringLiteral("FA"), 30.0,
         0.0, 0.0, 0.0, 300.0},
    };
    frmWizard w(&fabrica);
    ASSERT_TRUE(w.start());
    w.show();
    // Saved before the book is chosen, so that Next leads from page 2 to page 3 instead of
    // skipping to page 4.
    const int32_t id = template12(w.aplicacion());
    next(w);
    auto* libros = find<QComboBox>(w, "DCProcesos");
    libros->setCurrentIndex(libros->findData(12));
    find<QLineEdit>(w, "txtNombreArchivo")->setText(sourceFile());
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 3);
    find<QRadioButton>(w, "optPlantilla(0)")->setChecked(true);
    vt::test::snapshot(w, QStringLiteral("frmWizard_page3"));
    // A second click that arrives while the first one's page entry lets events through is ignored.
    QMetaObject::invokeMethod(find<QPushButton>(w, "cbBoton(3)"), "click", Qt::QueuedConnection);
    next(w); // an existing template goes straight to the run
    ASSERT_EQ(w.mnPasoActual(), 10);
    // Delivers the queued click in case the page entry has not already done so. Either way the
    // page must still be 10.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.mnPasoActual(), 10);
    EXPECT_FALSE(nextOn(w));
    // The path stored for the template is now the folder of the chosen source file, not the folder
    // template12 gave it.
    EXPECT_EQ(AssistantInstall::scalar(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")),
                                       QStringLiteral("SELECT cPath FROM tblPltRel WHERE lId = ?"), {id})
                  .toString(),
              install.path(QStringLiteral("datos")));
    auto* iniciar = find<QPushButton>(w, "cmdImportar");
    ASSERT_TRUE(iniciar->isEnabled());
    // "Detener Importación" pressed while the engine works: the run stops with state 2.
    auto* detener = find<QPushButton>(w, "cmdDetener(1)");
    // Runs inside the import. The click is queued and not called directly, so it takes effect when
    // the wizard lets events through, as a real press would.
    fabrica.duranteImportacion = [&] {
        EXPECT_TRUE(detener->isEnabled());
        QMetaObject::invokeMethod(detener, "click", Qt::QueuedConnection);
    };
    // The whole run, with the stop and its question, happens inside iniciar->click(), so the
    // answer must be waiting beforehand.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    iniciar->click();
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("¿ Detener la Importación ?"));
    // After a stop the run can be started again, but there are no results to go on to.
    EXPECT_TRUE(iniciar->isEnabled());
    EXPECT_FALSE(detener->isEnabled());
    EXPECT_FALSE(nextOn(w));
    // No WHERE is needed because this test registers a single file.
    EXPECT_EQ(AssistantInstall::scalar(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")),
                                       QStringLiteral("SELECT nEstado FROM tblArch"))
                  .toInt(),
              2);
    // The next object made by crear gets the empty function, so the second run goes through to its
    // end.
    fabrica.duranteImportacion = nullptr;
    iniciar->click();
    ASSERT_NE(fabrica.ultimo, nullptr);
    // After a complete run the two buttons change places: Next is open, even with bad records, and
    // the run cannot be started again.
    EXPECT_TRUE(nextOn(w));
    EXPECT_FALSE(iniciar->isEnabled());
    // Two records fail the run's checks: they move from the good count to the bad one.
    EXPECT_EQ(find<QLabel>(w, "lblAvance(3)")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLabel>(w, "lblAvance(4)")->text(), QStringLiteral("2"));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page10"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 11);
    EXPECT_EQ(find<QPushButton>(w, "cbBoton(1)")->text(), QStringLiteral("Suspender"));
    EXPECT_EQ(find<QLabel>(w, "lbltextos(40)")->text(), QStringLiteral("Archivo con Problemas."));
    // A complete run with bad records leaves the same state 2 as the stopped run before, so this
    // value does not tell the two apart.
    EXPECT_EQ(AssistantInstall::scalar(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")),
                                       QStringLiteral("SELECT nEstado FROM tblArch"))
                  .toInt(),
              2);
    auto* grid = find<QTableView>(w, "DGImportador");
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No.Registro"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Mes"));
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Fecha Documento"));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page11"));

    // Only the bad ones, by error code descending.
    auto* ver = find<QComboBox>(w, "cmbVerDatos");
    ver->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test emits it to have the list filtered.
    emit ver->activated(2);
    EXPECT_EQ(m->rowCount(), 2);
    // The total covers every record, the count only the rows shown.
    grid->setCurrentIndex(m->index(0, 8));
    find<QPushButton>(w, "cmdTotalizacion")->click();
    // 10 + 20 + 30 gives 60,00 although the first record is filtered out, while the count is the 2
    // rows on view.
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("Crédito Fiscal Realizable : 60,00\nRegistros : 2"));
    // Column 6 is bOrigenNacional, a letter and not an amount, so the request is refused.
    grid->setCurrentIndex(m->index(0, 6));
    find<QPushButton>(w, "cmdTotalizacion")->click();
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(QStringLiteral("No se puede sumar el campo")));
    // Removes the records and not just the rows on view: the other filter below finds one record
    // left of the three.
    find<QPushButton>(w, "cmdDelRegMalos")->click();
    EXPECT_EQ(m->rowCount(), 0);
    ver->setCurrentIndex(0);
    emit ver->activated(0);
    ASSERT_EQ(m->rowCount(), 1);
    grid->setCurrentIndex(m->index(0, 0));
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    find<QPushButton>(w, "cmdDelReg")->click();
    EXPECT_EQ(m->rowCount(), 0);
    // No answer is queued: with the grid empty the wizard gives a notice instead of asking for
    // confirmation.
    find<QPushButton>(w, "cmdDelReg")->click();
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("No hay Registros Activos para Eliminar."));
    // Back to page 0 for another file, from the wizard's reset as "Otro Proceso" does it: the
    // process's databases close, the book is to be chosen again.
    next(w);
    EXPECT_EQ(w.mnPasoActual(), 0);
    EXPECT_EQ(find<QPushButton>(w, "cbBoton(1)")->text(), QStringLiteral("Cancelar"));
    // -1 means that no book is selected, so page 2 has to be filled in again for the next file.
    EXPECT_EQ(libros->currentIndex(), -1);
    EXPECT_FALSE(w.aplicacion().isOpen(QStringLiteral("ICN")));
    EXPECT_FALSE(w.aplicacion().isOpen(QStringLiteral("PARAM")));
    // The count of bad records was 2 after the run; the reset must clear it, or the next file
    // would start with old figures.
    EXPECT_EQ(find<QLabel>(w, "lblAvance(4)")->text(), QStringLiteral("0"));
    w.close();
    EXPECT_FALSE(w.aplicacion().isOpen(QStringLiteral("IPLD")));
}

TEST_F(Wizard, PendingProcesses)
{
    seed();
    const QString rut = QStringLiteral("123456785");
    frmWizard w(&fabrica);
    ASSERT_TRUE(w.start());
    w.show();
    const QString imp = install.taxpayerFolder(QStringLiteral("12345678")) + QStringLiteral("/IMPNOL21.MDB");
    // The processes are registered in the taxpayer's own IMPNOL21.MDB, which is made here from the
    // empty one in NEW before registra uses it.
    vt::fs::copyFile(install.path(QStringLiteral("NEW/IMPNOL21.MDB")), imp, false);
    // Each file gets a row in two places, DESCFILE in the taxpayer's database and tblArch in the
    // common one. The ASSERT inside leaves only the lambda, not the test.
    const auto registra = [&](const QString& nombre, int estado) {
        IdentidadProceso id{rut, QStringLiteral(" "), 3, 12, nombre, QStringLiteral("/datos"), 1, 2021};
        ASSERT_TRUE(RegistraProceso(w.aplicacion(), id, estado, QStringLiteral("/c/") + nombre + QStringLiteral(".mdb"),
                                    imp, QDateTime::currentDateTime()));
    };
    registra(QStringLiteral("a.txt"), 3);
    registra(QStringLiteral("b.txt"), 2);
    registra(QStringLiteral("c.txt"), 6); // injected: not pending
    // The files were registered after start(), so the pending list has to be read when the page is
    // entered.
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 1);
    auto* grid = find<QTableWidget>(w, "FGPendientes");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Libro de Compras"));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page1"));
    // The order of the list is not assumed. With two rows, 1 - filaA is the other one.
    const int filaA = grid->item(0, 3)->text() == QLatin1String("a.txt") ? 0 : 1;
    const int filaB = 1 - filaA;

    // The buttons of the page act on the current row, so it is set before each click.
    grid->setCurrentCell(filaB, 1);
    find<QPushButton>(w, "cmdListoBV")->click();
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("Este proceso tiene Errores en el Archivo."));
    EXPECT_EQ(find<QPushButton>(w, "cbBoton(1)")->text(), QStringLiteral("Cancelar"));

    grid->setCurrentCell(filaA, 1);
    // Two questions follow: the first confirms the hand-over, the second offers to leave the
    // assistant, and No stays in it.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, "cmdListoBV")->click();
    EXPECT_EQ(grid->item(filaA, 2)->text(), QStringLiteral("Listo para inyección de datos"));
    EXPECT_EQ(find<QPushButton>(w, "cbBoton(1)")->text(), QStringLiteral("Finalizar"));
    // The hand-over must set state 4 in both databases; the next check reads the other one.
    EXPECT_EQ(
        AssistantInstall::scalar(imp, QStringLiteral("SELECT nState FROM DESCFILE WHERE cPltName = '/c/a.txt.mdb'"))
            .toInt(),
        4);
    EXPECT_EQ(AssistantInstall::scalar(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")),
                                       QStringLiteral("SELECT nEstado FROM tblArch WHERE cNombre = 'a.txt'"))
                  .toInt(),
              4);
    install.messages().queueAnswer(vt::msg::Answer::Ok);
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, "cmdListoBV")->click();
    // The box before the last is read, because the question about leaving comes after the notice.
    EXPECT_EQ(install.messages().boxTexts().at(install.messages().boxTexts().size() - 2),
              QStringLiteral("Este proceso ya fue destinado para la inyección de datos en aplicación."));

    // The main program moved b.txt on since the list was read: nothing is deleted, the list is read again.
    {
        // A connection of its own, closed at the end of the block before the wizard reads the
        // table again.
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")), err));
        ASSERT_TRUE(db.execute(QStringLiteral("UPDATE tblArch SET nEstado = 5 WHERE cNombre = 'b.txt'"), err));
    }
    grid->setCurrentCell(filaB, 1);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    find<QPushButton>(w, "cmdEliminarPendiente")->click();
    EXPECT_TRUE(
        install.messages().boxTexts().last().startsWith(QStringLiteral("El proceso seleccionado cambió de estado")));
    ASSERT_EQ(grid->rowCount(), 2);
    QStringList estados{grid->item(0, 2)->text(), grid->item(1, 2)->text()};
    // Looked for in both rows, since the list was read again and its order is not assumed. The
    // text is that of state 5, set above.
    EXPECT_TRUE(estados.contains(QStringLiteral("Inyección c/Problemas")))
        << estados.join(QLatin1Char('|')).toStdString();
    // All three rows are still there: a, b and the already injected c, which the list does not
    // show.
    EXPECT_EQ(AssistantInstall::scalar(imp, QStringLiteral("SELECT COUNT(*) FROM DESCFILE")).toInt(), 3);

    // Deleting the last two empties the list and chooses a new import.
    for (int i = 0; i < 2; ++i) {
        // Row 0 both times, because the rows move up after a deletion. b.txt can go now: the list
        // has been read again and shows its present state.
        grid->setCurrentCell(0, 1);
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        find<QPushButton>(w, "cmdEliminarPendiente")->click();
    }
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_TRUE(find<QRadioButton>(w, "optProceso(1)")->isChecked());
    // The row left is c.txt, which was not pending and must not be touched.
    EXPECT_EQ(AssistantInstall::scalar(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")),
                                       QStringLiteral("SELECT COUNT(*) FROM tblArch"))
                  .toInt(),
              1);
    next(w);
    EXPECT_EQ(w.mnPasoActual(), 2);
}

// A new import chosen on the pending page once, the list met again later (another file's turn):
// the list is usable, so after one file is handed over the user picks another row with the mouse
// and hands it over too.
TEST_F(Wizard, ThePendingListAnswersTheRowClickedAfterAHandOver)
{
    seed();
    frmWizard w(&fabrica);
    ASSERT_TRUE(w.start());
    w.show();
    const QString imp = install.taxpayerFolder(QStringLiteral("12345678")) + QStringLiteral("/IMPNOL21.MDB");
    vt::fs::copyFile(install.path(QStringLiteral("NEW/IMPNOL21.MDB")), imp, false);
    // Both files have state 3, the one that can be handed over, so the second hand-over depends on
    // the row alone.
    for (const QString nombre : {QStringLiteral("a.txt"), QStringLiteral("b.txt")}) {
        IdentidadProceso id{
            QStringLiteral("123456785"), QStringLiteral(" "), 3, 12, nombre, QStringLiteral("/datos"), 1, 2021};
        ASSERT_TRUE(RegistraProceso(w.aplicacion(), id, 3, QStringLiteral("/c/") + nombre + QStringLiteral(".mdb"), imp,
                                    QDateTime::currentDateTime()));
    }
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 1);
    auto* grid = find<QTableWidget>(w, "FGPendientes");
    // Choosing a new import locks the list. Going back and entering the page again must undo that.
    find<QRadioButton>(w, "optProceso(1)")->click();
    EXPECT_FALSE(grid->isEnabled());
    back(w);
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 1);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(find<QRadioButton>(w, "optProceso(0)")->isChecked());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "cmdEliminarPendiente")->isEnabled());
    // A real mouse event on the middle of the cell, sent to the viewport. A locked grid would
    // ignore it, whereas setCurrentCell would change the row even then and the test would prove
    // nothing.
    const auto clickRow = [&](int fila) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(fila, 1)).center());
    };
    const auto state = [&](const QString& nombre) {
        return AssistantInstall::scalar(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")),
                                        QStringLiteral("SELECT nEstado FROM tblArch WHERE cNombre = ?"), {nombre})
            .toInt();
    };
    clickRow(0);
    // The names are kept before the hand-over, so the states are checked by file and not by row.
    const QString primero = grid->item(0, 3)->text();
    const QString segundo = grid->item(1, 3)->text();
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    install.messages().queueAnswer(vt::msg::Answer::No); // stay in the assistant
    find<QPushButton>(w, "cmdListoBV")->click();
    // The first hand-over is only the way to the case under test, so a failure here ends it.
    ASSERT_EQ(state(primero), 4);

    EXPECT_TRUE(grid->isEnabled());
    clickRow(1);
    EXPECT_EQ(grid->currentRow(), 1);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, "cmdListoBV")->click();
    // On a failure the texts of all boxes are printed, which shows the refusal the wizard gave for
    // the second row.
    EXPECT_EQ(state(segundo), 4) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Listo para inyección de datos"));
    // The state is read whole in its column.
    EXPECT_GE(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance(grid->item(1, 2)->text()));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page1_after_handover"));
}

TEST_F(Wizard, CharacterFilterCells)
{
    seed();
    frmWizard w;
    ASSERT_TRUE(w.start());
    w.show();
    auto* grid = find<QTableWidget>(w, "grdFiltro");
    // One row for each byte value, so the row number is the character code: row 65 is "A".
    ASSERT_EQ(grid->rowCount(), 256);
    EXPECT_EQ(grid->item(65, 1)->text(), QStringLiteral("A"));
    // The characters of the Windows code page the files are read in.
    EXPECT_EQ(grid->item(128, 1)->text(), QString(QChar(0x20AC)));
    // Code 241 is the same character in Latin-1 and in the Windows page; code 128 above is the one
    // that tells them apart.
    EXPECT_EQ(grid->item(241, 1)->text(), QString(QChar(0x00F1)));
    grid->setCurrentCell(65, 0); // the current cell stays in the replacement column
    EXPECT_EQ(grid->currentColumn(), 2);
    // A blank would be invisible in the cell, so it is shown as ESP.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->item(65, 2)->text(), QStringLiteral("ESP"));
    // Tab is not taken as a replacement character: the cell keeps its text.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->item(65, 2)->text(), QStringLiteral("ESP"));
    // The key replaces the whole content, so ESP becomes "b" and not "ESPb".
    QTest::keyClicks(grid, QStringLiteral("b"));
    EXPECT_EQ(grid->item(65, 2)->text(), QStringLiteral("b"));
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_TRUE(grid->item(65, 2)->text().isEmpty());
}

TEST_F(Wizard, TemplatePropertiesAndLegends)
{
    // The template is filled in memory and not saved; the window reads it from the object it is
    // given.
    Plantilla p;
    p.cNombre = QStringLiteral("Compras ERP");
    p.lIdDoc = 12;
    // Lower case and a trailing blank on purpose: the window must still recognise the type as CSV.
    p.cTipoArch = QStringLiteral("csv ");
    // A tab cannot be seen in a label, so the window writes TAB for it.
    p.cSepCampo = QStringLiteral("\t");
    p.cCodigoChar = QStringLiteral("WIN");
    p.cSepDec = QStringLiteral(".");
    p.cPathWork = QStringLiteral("/RUTS/12345678/IMPORT/Compras");
    p.registros = {RegistroPlantilla{12, {CampoPlantilla{12002, QStringLiteral("Mes"), 2, 0, 0}}}};
    frmPropiedades ventana(p);
    ventana.show();
    // A book of the book list is not one of the processes the window names.
    EXPECT_EQ(find<QLabel>(ventana, "lblProceso")->text(), QStringLiteral(" No Reconocido"));
    EXPECT_EQ(find<QLabel>(ventana, "lblTipoArchivo")->text(), QStringLiteral(" CSV (Delimitado)"));
    EXPECT_EQ(find<QLabel>(ventana, "lblSeparador")->text(), QStringLiteral("TAB"));
    EXPECT_EQ(find<QLabel>(ventana, "lblSeparadorDecimal")->text(), QStringLiteral(" Punto \".\" "));
    // For a delimited file the grid shows column 1 and hides column 2.
    EXPECT_FALSE(find<QTableWidget>(ventana, "FGCampos")->isColumnHidden(1));
    EXPECT_TRUE(find<QTableWidget>(ventana, "FGCampos")->isColumnHidden(2));
    vt::test::snapshot(ventana, QStringLiteral("frmPropiedades"));

    // The blanks around the name are part of the test: the title comes out without them and the
    // matching legend is still found.
    FormInformacion compras(QStringLiteral(" Libro de Compras "));
    compras.show();
    EXPECT_EQ(compras.windowTitle(), QStringLiteral("Libro de Compras"));
    // findChild is called directly, so a missing legend is an ordinary failed expectation here.
    EXPECT_NE(compras.findChild<QWidget*>(QStringLiteral("Compras")), nullptr);
    vt::test::snapshot(compras, QStringLiteral("FormInformacion"));
    // A name without a legend is no error: the window keeps its default title.
    FormInformacion otro(QStringLiteral("Otro"));
    EXPECT_EQ(otro.windowTitle(), QStringLiteral("Form1"));

    frmListoBV listo(0);
    listo.show();
    find<QRadioButton>(listo, "optBorrar(2)")->click();
    // The mode is the index in the button's name, so optBorrar(2) gives 2.
    EXPECT_EQ(listo.gModoReemplazo(), 2);
    EXPECT_TRUE(find<QRadioButton>(listo, "optBorrar(2)")->text().contains(QStringLiteral("Dividendo/Serie")));
    vt::test::snapshot(listo, QStringLiteral("frmListoBV"));
}

// The processed declarations of a year: the months marked in the open taxpayer's window and the
// work table of every taxpayer of the product.

#include "form29/F29Schema.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/ui/RegisterPrinting.h"
#include "session/F29State.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "shell/ProcessedDeclarations.h"
#include "shell/ui/frmIVAProc.h"
#include "tests/admin/TaxpayerTestRows.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <map>

namespace vt::test {
namespace {

// Fixture of the tests below. The code under test reads its taxpayer, year and product from global
// session variables, so a test sets these before it fills the table or builds a window. The
// taxpayers, links and install come from the base class.
class ProcessedDeclarations : public TaxpayerRegister {
protected:
    // Google Test builds a new fixture for each test, so the template is registered before any
    // test body runs.
    ProcessedDeclarations() { vt::shell::registerDeclarationsTemplate(); }

    // A Form 29 database of a taxpayer folder and year whose months have these ESTADO values
    // (a null variant: a row with ESTADO Null; months not given have no row).
    void f29(const QString& carpeta, int anio, const std::map<int, QVariant>& estados)
    {
        // The returned path is dropped, because taxpayerF29Path works out the file's place from
        // the folder name and the year.
        install.taxpayerFolder(carpeta);
        const QString ruta = vt::shell::taxpayerF29Path(carpeta, anio);
        vt::db::Error err;
        // A failed ASSERT leaves this helper alone, not the test that called it; the test body
        // then goes on without the database.
        ASSERT_TRUE(vt::f29::createF29Template(ruta, err)) << err.text.toStdString();
        vt::db::Database db;
        ASSERT_TRUE(db.open(ruta, err));
        // Each month has its own table, with the number padded to two digits: month 3 goes to
        // F29_03 and month 12 to F29_12. The value is bound as a parameter, so a null variant is
        // stored as Null and the row still exists.
        for (const auto& [mes, estado] : estados)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO F29_%1 (ESTADO) VALUES (?)").arg(mes, 2, 10, QChar('0')),
                                   {estado}, err))
                << err.text.toStdString();
    }

    // Product 2 in 2019 with two linked taxpayers, the open one first: January and December
    // processed for it (February printed only), March for the other.
    void twoTaxpayers2019()
    {
        // The globals come before the rows because f29 below takes the open taxpayer's folder from
        // gCarpetaRut. The folder name is the RUT without its check digit: 11111111-1 lives in
        // 11111111.
        gCodigoProducto = 2;
        gCarpetaRut = QStringLiteral("11111111");
        gAnoTrabajo = 2019;
        const int producto = install.addProduct(2, 2019);
        link(addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("O'Higgins")), producto, 2019);
        link(addTaxpayer(QStringLiteral("22222222-2"), QStringLiteral("Beta")), producto, 2019);
        // ESTADO "2" is the value that earns a mark. February with "1" is there to prove that a
        // row alone is not enough, and so is April with Null for the other taxpayer.
        f29(gCarpetaRut, 2019, {{1, QStringLiteral("2")}, {12, QStringLiteral("2")}, {2, QStringLiteral("1")}});
        f29(QStringLiteral("22222222"), 2019, {{3, QStringLiteral("2")}, {4, QVariant()}});
    }

    // The printed rows of the list rebuilt from the recorded texts: the texts left of the month
    // columns, then the months marked.
    QStringList printedRows()
    {
        // Keyed by the vertical position, so rows come out from top to bottom whatever order the
        // texts were drawn in. The texts of a row must share exactly the same y, and the page is
        // not part of the key, so the list has to fit on one page.
        std::map<double, std::pair<QStringList, QStringList>> filas;
        for (const auto& op : printers->fake.ops) {
            // Texts above 1440 belong to the heading and are no part of a row.
            if (op.kind != vt::print::FakeSurface::Op::Text || op.y < 1440)
                continue;
            // The month columns start at 5300 and are 520 wide. An X at 5300 gives 0 / 520 + 1 =
            // 1, January; one at 11020 gives 5720 / 520 + 1 = 12, December. Other texts in that
            // area are ignored.
            if (op.x < 5300)
                filas[op.y].first << op.text;
            else if (op.text == QLatin1String("X"))
                filas[op.y].second << QString::number(int(op.x - 5300) / 520 + 1);
        }
        QStringList out;
        // A taxpayer marked in January and December becomes "2019|111111111|O'Higgins|1,12"; one
        // without marks would end in a bare "|".
        for (const auto& [y, fila] : filas)
            out << fila.first.join(QLatin1Char('|')) + QLatin1Char('|') + fila.second.join(QLatin1Char(','));
        return out;
    }

    // Records jobs and drawn texts in place of real printers. As a fixture member it starts anew
    // with each test, but inside a test its jobs add up.
    vt::print::ScopedScriptedPrinters printers;
};

TEST_F(ProcessedDeclarations, WindowMarksTheProcessedMonthsOfTheChosenYear)
{
    gCarpetaRut = QStringLiteral("11111111");
    // Three months with a row, of which March alone has the value that is ticked.
    f29(gCarpetaRut, 2019, {{3, QStringLiteral("2")}, {4, QStringLiteral("1")}, {5, QVariant()}});
    struct Case {
        int working;
        const char* shown;
        std::vector<int> ticked;
    };
    // The database exists for 2019 alone, so the other two years must open without ticks and
    // without failing. Working year 2008 shows 2010 in the combo, so the year shown need not be
    // the working one.
    const Case cases[] = {{2019, "2019", {3}}, {2021, "2021", {}}, {2008, "2010", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.working);
        // Set before the window is built, since the window picks its first year from it.
        gAnoTrabajo = static_cast<int16_t>(c.working);
        frmIVAProc w;
        w.show();
        snapshot(w, QStringLiteral("frmIVAProc"));
        // Wide enough for its whole title beside the title bar's buttons.
        EXPECT_GE(w.width(),
                  QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(w.windowTitle())
                      + 3 * w.style()->pixelMetric(QStyle::PM_TitleBarButtonSize));
        EXPECT_EQ(w.findChild<QComboBox*>("cmbAnios")->currentText(), QLatin1String(c.shown));
        for (int m = 1; m <= 12; ++m) {
            const bool tick = std::find(c.ticked.begin(), c.ticked.end(), m) != c.ticked.end();
            // isHidden reads the label's own state, while isVisible would also depend on its
            // parents being shown. Each month has a pair of labels, and exactly one of the two
            // must show.
            EXPECT_EQ(!w.findChild<QLabel*>(QString("picTick(%1)").arg(m))->isHidden(), tick) << m;
            EXPECT_EQ(!w.findChild<QLabel*>(QString("picNoTick(%1)").arg(m))->isHidden(), !tick) << m;
        }
    }
}

TEST_F(ProcessedDeclarations, AllTaxpayersOfTheProductFillTheWorkTable)
{
    gCodigoProducto = 2;
    gCarpetaRut = QStringLiteral("11111111");
    const int producto = install.addProduct(2, 2019);
    // The apostrophe would end a quoted SQL literal early, so this name has to reach the table
    // unharmed.
    const int a = addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("O'Higgins"));
    // This taxpayer never gets a Form 29 database; it must still be listed, with no marks.
    const int b = addTaxpayer(QStringLiteral("22222222-2"), QStringLiteral("Sin base"));
    QString error;
    // No taxpayer is linked to the product yet, which counts as no data and not as a failure.
    EXPECT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::NoData);
    link(a, producto, 2019);
    link(b, producto, 2019);
    // The taxpayers are linked now, but the open one has no database for 2019 to hold the work
    // table, so the answer is the same.
    EXPECT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::NoData);
    f29(gCarpetaRut, 2019, {{1, QStringLiteral("2")}, {12, QStringLiteral("2")}, {2, QStringLiteral("1")}});
    for (int vez = 0; vez < 2; ++vez) { // a second print replaces the table
        ASSERT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::Done)
            << error.toStdString();
    }
    vt::db::Database db;
    vt::db::Error err;
    // The work table of all the taxpayers lives in the open taxpayer's own database of the year,
    // so that is the file to read.
    ASSERT_TRUE(db.open(vt::shell::taxpayerF29Path(gCarpetaRut, 2019), err));
    QStringList filas;
    // Joining the twelve month columns gives one character per month. In SQL a Null in any of them
    // would make the whole joined text Null, so this also proves that unmarked months hold a
    // space.
    auto rs = db.openRecordset(
        "SELECT AGNO, RUT, NOMBRE, ENE || FEB || MAR || ABR || MAY || JUN || JUL || AGO || SEP || OCT || NOV || DIC "
        "AS M FROM IMP_DECLARACIONES ORDER BY RUT",
        err);
    for (; !rs.eof(); rs.moveNext())
        filas << QString("%1|%2|%3|%4")
                     .arg(rs.value("AGNO").toInt())
                     .arg(rs.value("RUT").toString(), rs.value("NOMBRE").toString(), rs.value("M").toString());
    // January and December marked read as an X, ten spaces and an X. The RUT is stored without its
    // hyphen, and ORDER BY makes the order of the rows certain.
    EXPECT_EQ(filas, QStringList({"2019|111111111|O'Higgins|X          X", "2019|222222222|Sin base|            "}));
}

TEST_F(ProcessedDeclarations, FailureIsReportedWithItsNumber)
{
    gCodigoProducto = 2;
    gCarpetaRut = QStringLiteral("11111111");
    link(addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("A")), install.addProduct(2, 2019), 2019);
    // An empty map still creates the database, so the outcome below comes from the work table and
    // not from a missing file.
    f29(gCarpetaRut, 2019, {});
    // A view of that name cannot be dropped as a table.
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(vt::shell::taxpayerF29Path(gCarpetaRut, 2019), err));
    ASSERT_TRUE(db.execute("CREATE VIEW IMP_DECLARACIONES AS SELECT 1", err));
    db.close();
    QString error;
    EXPECT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::Failed);
    EXPECT_TRUE(error.startsWith("Error ")) << error.toStdString();
}

TEST_F(ProcessedDeclarations, PrintForAllTaxpayersListsEachWithItsMarksInThePreview)
{
    twoTaxpayers2019();
    printers->add(QStringLiteral("HP"));
    printers->add(vt::print::kPreviewPrinter);
    // What the export statement's print and another year's sheet left.
    gOmiteOrientacion = false;
    // These start with values other than the expected ones, so the checks at the end prove that
    // the click set them: 2018 becomes 2019 and 5 becomes 0.
    gAnoDeclaracionesProcesadas = 2018;
    gNumDeclaracionesProcesadas = 5;
    frmIVAProc w;
    auto* todos = w.findChild<QPushButton*>("cmdImprimirTODOS");
    ASSERT_TRUE(todos->isEnabled());
    todos->click();
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('/').toStdString();
    EXPECT_GE(install.messages().busyMaxDepth(), 1);
    const QString titulo = QStringLiteral("DECLARACIONES PROCESADAS DE TODOS LOS CONTRIBUYENTES - BRELVANT 2021");
    // Stops the test here if there is no job, since the next line reads the first one.
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_EQ(printers->jobs[0].title, titulo);
    EXPECT_EQ(printers->currentPrinter(), "HP"); // the preview gives the printer back
    EXPECT_TRUE(printers->fake.texts().contains(titulo));
    EXPECT_EQ(printedRows(), QStringList({"2019|111111111|O'Higgins|1,12", "2019|222222222|Beta|3"}));
    // The whole list is compared, order included. Action comes last because setting it makes the
    // Crystal Reports control run the report, and whatever was set afterwards would come too late.
    const std::vector<vt::report::ControlSetting> ajustes{
        {"ReportFileName", -1, vt::folders::programFolder() + "/../PAR/DECLARACIONES_Todos.rpt"},
        {"DataFiles", 0, vt::fs::findFile(vt::shell::taxpayerF29Path(gCarpetaRut, 2019))},
        {"WindowState", -1, "2"},
        {"ReportTitle", -1, titulo},
        {"Action", -1, "1"}};
    EXPECT_EQ(w.Cryst.settings(), ajustes);
    // The list of all taxpayers is subtype 10; the sheet of a single taxpayer, tested further
    // down, is subtype 9.
    EXPECT_EQ(gSubtipoImpresion, 10);
    EXPECT_TRUE(gPapelCarta);
    EXPECT_TRUE(gOmiteOrientacion);
    EXPECT_EQ(gAnoDeclaracionesProcesadas, 2019);
    EXPECT_EQ(gNumDeclaracionesProcesadas, 0);
}

TEST_F(ProcessedDeclarations, PrintForAllTaxpayersThatCannotFillPrintsNothing)
{
    struct Case {
        const char* name;
        bool ownDatabase;
        bool blockedTable; // a view in the way of the work table
        const char* message;
        vt::msg::Icon icon;
    };
    const Case cases[] = {
        {"no Form 29 database of the year", false, false, "No existen datos para el año seleccionado",
         vt::msg::Icon::Information},
        {"work table not made", true, true, "Error ", vt::msg::Icon::Critical},
    };
    // Built once for both cases. The view made by the second case stays in the 2019 database, so a
    // case that needs a free table name has to come before it.
    twoTaxpayers2019();
    printers->add(vt::print::kPreviewPrinter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, lastBox could still return the message of the case before.
        install.messages().clear();
        // Folder 33333333 was never given a database, which leads to the "no data" message
        // although linked taxpayers exist.
        gCarpetaRut = c.ownDatabase ? QStringLiteral("11111111") : QStringLiteral("33333333");
        if (c.blockedTable) {
            vt::db::Database db;
            vt::db::Error err;
            ASSERT_TRUE(db.open(vt::shell::taxpayerF29Path(gCarpetaRut, 2019), err));
            ASSERT_TRUE(db.execute("CREATE VIEW IMP_DECLARACIONES AS SELECT 1 AS AGNO", err));
        }
        frmIVAProc w;
        w.findChild<QPushButton*>("cmdImprimirTODOS")->click();
        ASSERT_NE(install.messages().lastBox(), nullptr);
        // A prefix is compared because the error case fixes nothing beyond "Error ".
        EXPECT_TRUE(install.messages().lastBox()->text.startsWith(QString::fromUtf8(c.message)))
            << install.messages().lastBox()->text.toStdString();
        EXPECT_EQ(install.messages().lastBox()->icon, c.icon);
        EXPECT_TRUE(printers->jobs.empty());
    }
}

TEST_F(ProcessedDeclarations, PrintCommandsWaitForTheirOutput)
{
    struct Case {
        QStringList printers;
        bool todos;
    };
    // A plain printer is not enough for the list of all taxpayers: its button needs the preview
    // printer among those installed.
    const Case cases[] = {{{}, false}, {{"HP"}, false}, {{"HP", vt::print::kPreviewPrinter}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printers.join(',').toStdString());
        // The list and the current index are reset together, so no index into the old list
        // survives.
        printers->installed.clear();
        printers->current = -1;
        for (const QString& p : c.printers)
            printers->add(p);
        // The printers have to be in place by now, as the button states are read right after the
        // window is built.
        frmIVAProc w;
        EXPECT_EQ(w.findChild<QPushButton*>("cmdImprimirTODOS")->isEnabled(), c.todos);
        // This taxpayer's sheet waits for the print dialog and the sheet's printer, whatever the printers.
        EXPECT_FALSE(w.findChild<QPushButton*>("cmdImprimirRUT")->isEnabled());
    }
}

TEST_F(ProcessedDeclarations, PrintForThisTaxpayerGoesThroughThePrintDialog)
{
    twoTaxpayers2019();
    printers->add(QStringLiteral("HP"));
    // Both registrations come before the window is built. Without them the button for this
    // taxpayer stays disabled, as the test above checks.
    vt::printing::registerPrinting();
    vt::output::registerForm29Printing();
    // The sheet takes its RUT and name from these globals and not from the register, where the
    // same taxpayer is "O'Higgins".
    gRutContribuyenteFmt = QStringLiteral("11.111.111-1");
    gNomCortoContribuyente = QStringLiteral("OHIGGINS");
    QStringList dialogos;
    // The dialog is modal and would wait for a user, so the handler presses its print button. The
    // names are kept to prove that one dialog opened.
    install.messages().onModal([&](QDialog& d) {
        dialogos << d.objectName();
        d.findChild<QPushButton*>("cmdImprimir")->click();
    });
    {
        frmIVAProc w;
        auto* rut = w.findChild<QPushButton*>("cmdImprimirRUT");
        ASSERT_TRUE(rut->isEnabled());
        rut->click();
    }
    // The routines are global and would outlive this test, enabling the button for tests that
    // expect it disabled. They are cleared after the window is gone.
    vt::session::routines() = {};
    EXPECT_EQ(dialogos, QStringList{"prtImpre"});
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('/').toStdString();
    EXPECT_EQ(gTipoImpresion, 9);
    EXPECT_EQ(gSubtipoImpresion, 9);
    EXPECT_TRUE(gPapelCarta);
    EXPECT_TRUE(gOmiteOrientacion);
    EXPECT_EQ(gAnoDeclaracionesProcesadas, 2019);
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("DECLARACIONES PROCESADAS A.C. 2019")));
    // The taxpayer's row, its marks under the month headings: January and December.
    std::vector<double> meses;
    // No text has this position, so nothing is taken for the row until the RUT has been found.
    double filaRut = -1;
    QStringList fila, marcados;
    // One pass is enough because the month headings are drawn before the row, and the RUT before
    // the rest of its row.
    for (const auto& op : printers->fake.ops) {
        if (op.kind != vt::print::FakeSurface::Op::Text || op.page != 1)
            continue;
        // The month headings are the texts of one letter other than X; their positions are kept in
        // drawing order, January first.
        if (op.text.size() == 1 && op.text != QLatin1String("X"))
            meses.push_back(op.x);
        if (op.text == QLatin1String("11.111.111-1"))
            filaRut = op.y;
        if (op.y == filaRut)
            fila << op.text;
        if (op.y == filaRut && op.text == QLatin1String("X")) {
            // A mark need not sit at the exact x of its heading, so it goes to the nearest one.
            // The twelfth heading has index 11, which gives month 12.
            const auto cerca = std::min_element(meses.begin(), meses.end(), [&](double a, double b) {
                return std::abs(a - op.x) < std::abs(b - op.x);
            });
            marcados << QString::number(cerca - meses.begin() + 1);
        }
    }
    // With fewer or more than twelve headings the index would not be a month number, and the marks
    // below would mean nothing.
    ASSERT_EQ(meses.size(), 12u);
    EXPECT_EQ(fila, QStringList({"11.111.111-1", "OHIGGINS", "X", "X"}));
    EXPECT_EQ(marcados, QStringList({"1", "12"}));
}

} // namespace
} // namespace vt::test

// The report control: the settings it keeps in order, a run to the current printer drawing the
// template's fields with their parameter values, a run into the preview, and the runs that fail.
#include "platform/db/Database.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportTemplates.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using vt::report::ControlSetting;

// Scripted printers that note which printer each job ran on.
class NotingPrinters : public vt::print::ScriptedPrinters {
public:
    // The name is noted before the job runs, because a preview run changes the current printer and
    // puts it back; afterwards it would no longer tell where the job went.
    bool runJob(const vt::print::JobRequest& request, const std::function<void()>& job) override
    {
        ranOn << currentPrinter();
        return ScriptedPrinters::runJob(request, job);
    }
    QStringList ranOn;
};

// Installs scripted printers in place of the program's print service for one test, and registers
// two small templates: one of single fields, the other with a row list.
class ReportControlTest : public ::testing::Test {
protected:
    ReportControlTest()
    {
        auto owned = std::make_unique<NotingPrinters>();
        // The plain pointer is taken before ownership moves to install(). It stays valid until the
        // destructor puts the previous service back.
        printers = owned.get();
        previous_ = vt::print::install(std::move(owned));
        printers->add(QStringLiteral("HP"));
        vt::report::ReportTemplate t;
        t.file = QStringLiteral("Prueba_Control.rpt");
        // A field is its name, left edge, top, width and alignment: 1 is left, 2 right and 3
        // centred, as the positions checked below show.
        t.fields = {{QStringLiteral("Cod_585"), 1000, 2000, 2000, 1},
                    {QStringLiteral("Cod_20"), 1000, 2400, 2000, 2},
                    {QStringLiteral("Cod_01"), 1000, 2800, 2000, 3},
                    {QStringLiteral("Cod_02"), 1000, 3200, 2000, 1}};
        t.texts = {{200, 300, QStringLiteral("FORMULARIO 29")}};
        t.lines = {{100, 100, 5000, 100}};
        vt::report::registerTemplate(t);
        // Room for two rows a page.
        vt::report::ReportTemplate filas;
        filas.file = QStringLiteral("Prueba_Filas.rpt");
        filas.fields = {{vt::report::kReportTitleField, 0, 100, 6000, 3}};
        filas.texts = {{0, 400, QStringLiteral("Nombre")}};
        // The list starts at 1000, a row takes 200 and the limit is 1500: rows at 1000 and 1200
        // fit, while a third at 1400 would reach 1600 and goes to the next page.
        filas.rows = vt::report::TemplateRows{
            QStringLiteral("Filas"),
            QStringLiteral("N"),
            1000,
            200,
            1500,
            {{QStringLiteral("NOMBRE"), 0, 2000, 1}, {QStringLiteral("MONTO"), 2000, 1000, 2}}};
        vt::report::registerTemplate(filas);
    }
    // Putting the previous service back also releases the scripted one, so printers must not be
    // used after this.
    ~ReportControlTest() override { vt::print::install(std::move(previous_)); }

    // No test here writes such a file; the run finds the registered template by its file name.
    QString path(const char* file) { return install.path(QStringLiteral("PAR/")) + QString::fromLatin1(file); }
    // Returns the first match, so a text repeated on several pages gives the one of the first
    // page. The pointer goes into the list of operations and holds until something more is drawn.
    const vt::print::FakeSurface::Op* text(const QString& t)
    {
        for (const auto& op : printers->fake.ops) {
            if (op.kind == vt::print::FakeSurface::Op::Text && op.text == t)
                return &op;
        }
        return nullptr;
    }

    TempInstall install;
    NotingPrinters* printers;
    vt::report::ReportControl cry;

private:
    std::unique_ptr<vt::print::Service> previous_;
};

TEST_F(ReportControlTest, SettingsAreKeptInTheOrderGivenUntilTheReset)
{
    // Set before the reset, and missing from the expected list for that reason.
    cry.setWindowShowPrintSetupBtn(true);
    cry.Reset();
    cry.setReportFileName(path("Prueba_Control.rpt"));
    cry.setDataFiles(0, QStringLiteral("/datos/libros.mdb"));
    cry.setParameterFields(0, QStringLiteral("Cod_585;1.234;true"));
    cry.setParameterFields(1, QStringLiteral("Cod_02;;true"));
    cry.setSortFields(0, QStringLiteral("+{Retenciones.dFecha}"));
    cry.setSubreportToChange(QStringLiteral("Resumen"));
    // The same name and index as before, yet both are kept: this one belongs to the subreport
    // chosen just above it, which is why the order of the settings matters.
    cry.setDataFiles(0, QStringLiteral("/datos/resumen.mdb"));
    // An empty name goes back to the main report.
    cry.setSubreportToChange(QString());
    cry.setWindowTitle(QStringLiteral("Libro de Retenciones"));
    cry.setMarginLeft(550);
    cry.setMarginTop(550);
    cry.setSectionFont(1, QStringLiteral("HEADER;Courier New;10 ;X;X;X;X"));
    cry.setWindowState(2);
    cry.setDestination(1);
    // A question to the control and not a setting, so it leaves no entry in the list.
    EXPECT_EQ(cry.GetNthSubreportName(0), QString());
    // An index of -1 marks a setting that takes none, and numbers are kept as text.
    const std::vector<ControlSetting> esperado{
        {"ReportFileName", -1, path("Prueba_Control.rpt")},
        {"DataFiles", 0, "/datos/libros.mdb"},
        {"ParameterFields", 0, "Cod_585;1.234;true"},
        {"ParameterFields", 1, "Cod_02;;true"},
        {"SortFields", 0, "+{Retenciones.dFecha}"},
        {"SubreportToChange", -1, "Resumen"},
        {"DataFiles", 0, "/datos/resumen.mdb"},
        {"SubreportToChange", -1, ""},
        {"WindowTitle", -1, "Libro de Retenciones"},
        {"MarginLeft", -1, "550"},
        {"MarginTop", -1, "550"},
        {"SectionFont", 1, "HEADER;Courier New;10 ;X;X;X;X"},
        {"WindowState", -1, "2"},
        {"Destination", -1, "1"},
    };
    EXPECT_EQ(cry.settings(), esperado);
    // Choosing the destination does not print; a run needs PrintReport() or setAction(1).
    EXPECT_TRUE(printers->jobs.empty());
    cry.Reset();
    EXPECT_TRUE(cry.settings().empty());
}

TEST_F(ReportControlTest, RunToTheCurrentPrinterDrawsTheFieldsWithTheirValues)
{
    cry.Reset();
    cry.setReportFileName(path("prueba_control.RPT")); // the file name in any case
    cry.setParameterFields(0, QStringLiteral("Cod_585;1.234;true"));
    cry.setParameterFields(1, QStringLiteral("Cod_20;(500);true"));
    // The name ends at the first ";" and the value at the last one, so what lies between, "A;B",
    // is kept whole.
    cry.setParameterFields(2, QStringLiteral("Cod_01;A;B;true")); // a value holding ";"
    // An empty value draws nothing, so Cod_02 is missing from the texts below.
    cry.setParameterFields(3, QStringLiteral("Cod_02;;true"));
    cry.setParameterFields(4, QStringLiteral("Cod_999;no está;true")); // not in the template
    cry.setMarginLeft(550);
    cry.setMarginTop(100);
    // The font goes to the fields; the template's fixed text stays in Arial, as checked at the
    // end.
    cry.setSectionFont(1, QStringLiteral("HEADER;Courier New;10 ;X;X;X;X"));
    cry.setDestination(1);
    ASSERT_EQ(cry.PrintReport(), 0);
    EXPECT_EQ(printers->ranOn, QStringList{"HP"});
    // Fixed texts are drawn before the fields.
    EXPECT_EQ(printers->fake.texts(), (QStringList{"FORMULARIO 29", "1.234", "(500)", "A;B"}));
    EXPECT_EQ(printers->fake.endCount(), 1);
    // Left, right and centred in a 2000-twip field, margins added; the fake's Courier New 10 is
    // 100 twips a character.
    struct Case {
        const char* value;
        double x, y;
    };
    // With margins of 550 and 100, the left field starts at 1000 + 550 = 1550, the right one at
    // 3000 - 500 + 550 = 3050 and the centred one at 1000 + 850 + 550 = 2400. Their tops move down
    // by 100.
    for (const Case& c : {Case{"1.234", 1550, 2100}, Case{"(500)", 1000 + 2000 - 500 + 550, 2500},
                          Case{"A;B", 1000 + (2000 - 300) / 2.0 + 550, 2900}}) {
        SCOPED_TRACE(c.value);
        const auto* op = text(QString::fromUtf8(c.value));
        ASSERT_NE(op, nullptr);
        EXPECT_DOUBLE_EQ(op->x, c.x);
        EXPECT_DOUBLE_EQ(op->y, c.y);
        EXPECT_EQ(op->font.name, "Courier New");
        EXPECT_EQ(op->font.size, 10);
    }
    EXPECT_EQ(text(QStringLiteral("FORMULARIO 29"))->font.name, "Arial");
    ASSERT_FALSE(printers->fake.ops.empty());
    // Lines come before texts, and the margins move both ends: 100 and 5000 become 650 and 5550.
    const auto& linea = printers->fake.ops.front();
    EXPECT_EQ(linea.kind, vt::print::FakeSurface::Op::Line);
    EXPECT_EQ(QList<double>({linea.x, linea.y, linea.x2, linea.y2}), QList<double>({650, 200, 5550, 200}));
}

TEST_F(ReportControlTest, ActionOneRunsIntoThePreviewAndPutsThePrinterBack)
{
    // The preview is a printer like the others here and has to be in the list for the run to find
    // it.
    printers->add(vt::print::kPreviewPrinter);
    cry.Reset();
    cry.setReportFileName(path("Prueba_Control.rpt"));
    cry.setParameterFields(0, QStringLiteral("Cod_585;7;true"));
    cry.setWindowTitle(QStringLiteral("Formulario 29"));
    cry.setWindowState(2);
    // No destination was set after the reset, and the run goes to the preview.
    ASSERT_EQ(cry.setAction(1), 0);
    EXPECT_EQ(printers->ranOn, QStringList{vt::print::kPreviewPrinter});
    EXPECT_EQ(printers->jobs.at(0).title, "Formulario 29");
    EXPECT_EQ(printers->currentPrinter(), "HP");
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("7")));
    // The action is recorded as a setting too, after the others.
    EXPECT_EQ(cry.settings().back(), (ControlSetting{"Action", -1, "1"}));
}

TEST_F(ReportControlTest, RowListReadsDataFileZeroInItsOrderAndBreaksPages)
{
    const QString datos = install.path(QStringLiteral("filas.mdb"));
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(datos, err));
    {
        // The block closes this connection before the control opens the file by its path.
        vt::db::Database db;
        ASSERT_TRUE(db.open(datos, err));
        ASSERT_TRUE(db.execute("CREATE TABLE Filas (N INTEGER, NOMBRE TEXT(20), MONTO DOUBLE)", err));
        // Stored out of order, so the print shows the sort by N. The row without an amount must
        // draw its name and nothing else.
        ASSERT_TRUE(
            db.execute("INSERT INTO Filas VALUES (2, 'O''Higgins', 5), (1, 'Álvarez', NULL), (3, 'Zeta', 7)", err));
    }
    cry.Reset();
    cry.setReportFileName(path("Prueba_Filas.rpt"));
    cry.setSubreportToChange(QStringLiteral("Otro")); // a subreport's data file is not the list's
    // This file does not exist, so the run would fail if the list took it for its own.
    cry.setDataFiles(0, QStringLiteral("/no/existe.mdb"));
    cry.setSubreportToChange(QString());
    cry.setDataFiles(0, datos);
    cry.setReportTitle(QStringLiteral("LISTA"));
    cry.setDestination(1);
    ASSERT_EQ(cry.PrintReport(), 0) << cry.LastErrorString.toStdString();
    // Without a window title, the job takes the report's title.
    EXPECT_EQ(printers->jobs.at(0).title, "LISTA");
    // The fixed text and the title are drawn again on each page, before its rows.
    EXPECT_EQ(printers->fake.textsOnPage(1), (QStringList{"Nombre", "LISTA", "Álvarez", "O'Higgins", "5"}));
    EXPECT_EQ(printers->fake.textsOnPage(2), (QStringList{"Nombre", "LISTA", "Zeta", "7"}));
    // The title centred over 6000 twips; rows from the list's top, amounts right-aligned; the
    // fake's Arial 9 is 90 twips a character.
    struct Case {
        const char* value;
        double x, y;
    };
    // "LISTA" takes 5 x 90 = 450 of the 6000. The 5 ends at 2000 + 1000 and stands in the second
    // row, 1000 + 200. "Zeta" starts again at the top of page two.
    for (const Case& c : {Case{"LISTA", (6000 - 450) / 2.0, 100}, Case{"Álvarez", 0, 1000}, Case{"5", 3000 - 90, 1200},
                          Case{"Zeta", 0, 1000}}) {
        SCOPED_TRACE(c.value);
        const auto* op = text(QString::fromUtf8(c.value));
        ASSERT_NE(op, nullptr);
        EXPECT_DOUBLE_EQ(op->x, c.x);
        EXPECT_DOUBLE_EQ(op->y, c.y);
    }
    // Two pages but one document, so the end is signalled once.
    EXPECT_EQ(printers->fake.endCount(), 1);
}

TEST_F(ReportControlTest, RunsThatFailDrawNothing)
{
    struct Case {
        const char* file;
        int destination;
        int number;
        const char* text;      // start of LastErrorString
        const char* data = ""; // data file 0: none, absolute, or in the installation
    };
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(install.path(QStringLiteral("vacia.mdb")), err)); // no table
    // No "Vista previa" among the printers here.
    for (const Case& c :
         {Case{"NoExiste.rpt", 1, 20507, "No se encuentra el archivo "},
          Case{"NoExiste.rpt", 0, 20507, "No se encuentra el archivo "},
          Case{"Prueba_Control.rpt", 0, vt::report::kErrorImpresion, "No está disponible"},
          Case{"Prueba_Filas.rpt", 1, vt::report::kErrorDatos, "Error en el archivo "},
          Case{"Prueba_Filas.rpt", 1, vt::report::kErrorDatos, "Error en el archivo /no/existe.mdb", "/no/existe.mdb"},
          Case{"Prueba_Filas.rpt", 1, vt::report::kErrorDatos, "Error en el archivo /", "vacia.mdb"}}) {
        SCOPED_TRACE(std::string(c.file) + " to " + std::to_string(c.destination) + " " + c.data);
        cry.Reset();
        cry.setReportFileName(path(c.file));
        const QString data = QString::fromLatin1(c.data);
        if (!data.isEmpty())
            cry.setDataFiles(0, data.startsWith(QLatin1Char('/')) ? data : install.path(data));
        cry.setDestination(c.destination);
        // The result of the action and LastErrorNumber carry the same number.
        EXPECT_EQ(cry.setAction(1), c.number);
        EXPECT_EQ(cry.LastErrorNumber, c.number);
        EXPECT_TRUE(cry.LastErrorString.startsWith(QString::fromUtf8(c.text))) << cry.LastErrorString.toStdString();
        // The failure is found before a job starts, so not even a page with the fixed texts comes
        // out.
        EXPECT_TRUE(printers->jobs.empty());
        EXPECT_EQ(printers->currentPrinter(), "HP");
    }
    // A later good run clears the error.
    printers->add(vt::print::kPreviewPrinter);
    cry.Reset();
    cry.setReportFileName(path("Prueba_Control.rpt"));
    // The destination is the preview again, which can be found now that it is in the list.
    EXPECT_EQ(cry.PrintReport(), 0);
    EXPECT_EQ(cry.LastErrorNumber, 0);
}

// Templates a source draws are there at the first look-up, in the order the sources and the
// registrations came: a template given after a source replaces the source's.
TEST(ReportTemplateSources, DrawnAtTheFirstLookUpInTheOrderGiven)
{
    // The page width serves as a mark here: it tells which registration a template found later
    // came from.
    const auto plantilla = [](const char* archivo, int ancho) {
        vt::report::ReportTemplate t;
        t.file = QLatin1String(archivo);
        t.pageWidth = ancho;
        return t;
    };
    int dibujadas = 0;
    // The sources refer to variables of this test, so they must have run before it returns; the
    // calls below see to that.
    vt::report::registerTemplateSource([&] {
        ++dibujadas;
        vt::report::registerTemplate(plantilla("Fuente1.rpt", 1));
        vt::report::registerTemplate(plantilla("Comun.rpt", 1));
    });
    vt::report::registerTemplateSource([&] {
        ++dibujadas;
        vt::report::registerTemplate(plantilla("Comun.rpt", 2));
    });
    EXPECT_EQ(dibujadas, 0);
    // A direct registration first draws the sources still waiting, hence the count of 2 before any
    // look-up. This template therefore comes after theirs and replaces Fuente1.rpt.
    vt::report::registerTemplate(plantilla("fuente1.RPT", 3));
    EXPECT_EQ(dibujadas, 2);
    ASSERT_NE(vt::report::findTemplate("FUENTE1.rpt"), nullptr);
    EXPECT_EQ(vt::report::findTemplate("FUENTE1.rpt")->pageWidth, 3);
    ASSERT_NE(vt::report::findTemplate("comun.rpt"), nullptr);
    // Both sources give this name, and the later one wins.
    EXPECT_EQ(vt::report::findTemplate("comun.rpt")->pageWidth, 2);
    // A source given after the others were drawn waits in its turn.
    vt::report::registerTemplateSource([&] { ++dibujadas; });
    EXPECT_EQ(vt::report::findTemplate("nada.rpt"), nullptr);
    // The look-up that found nothing still drew the waiting source, and the count of 3 shows that
    // the first two did not run again.
    EXPECT_EQ(dibujadas, 3);
}

} // namespace
} // namespace vt::test

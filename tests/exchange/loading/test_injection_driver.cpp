// The injection run over IMPNOL21.MDB: which files it takes and in what order, the states it
// writes there and in the process registry, and a failing file left as it was.

#include "common/ui/PictureButtons.h"
#include "exchange/loading/ImportDriver.h"
#include "exchange/ui/frmImportacion.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/Shell.h"

#include "platform/fs/Files.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/InjectionState.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/support/admin/AdminFixture.h"
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Drives whole injection runs and reads their outcome back from the exchange database, the process
// registry, the books and the recorded messages. A test fills a canonical database, announces it
// with ready(), which writes state 4 in both DESCFILE and tblArch, and starts the run directly or
// through the dialog. Afterwards 6 stands for a file that is done with, 5 for one with refused
// records or a failed load, and 4 for one left as it was. The helpers open the databases anew on
// each call, so they read what the run stored on disk.
class InjectionDriver : public InjectionFixture {
protected:
    QString intercambio, registro;

    void SetUp() override
    {
        // The base set-up comes first because folder and install, used in the next lines, belong
        // to it.
        InjectionFixture::SetUp();
        intercambio = folder + QStringLiteral("/IMPNOL21.MDB");
        // The registry file lies inside PAR, so the folder has to exist before the database is
        // opened there.
        vt::fs::ensureFolder(install.path(QStringLiteral("PAR")));
        registro = install.path(QStringLiteral("PAR/TolmarVIRUD21.mdb"));
        vt::db::Database imp = open(intercambio);
        vt::db::Error err;
        ASSERT_TRUE(imp.execute(QStringLiteral("CREATE TABLE DESCFILE (cPltName TEXT(255), cFileName TEXT(255), "
                                               "nState SHORT, nVisited SHORT, nCertType SHORT, nOrigen SHORT, "
                                               "nDest SHORT, nAno SHORT, nDelType SHORT, cTimeStamp TEXT(30))"),
                                err));
        vt::db::Database virud = open(registro);
        ASSERT_TRUE(virud.execute(QStringLiteral("CREATE TABLE tblArch (cRut TEXT(9), cCanonica TEXT(255), "
                                                 "nEstado SHORT)"),
                                  err));
    }

    // The defaults (origin 4, destination 3, year 2021) describe a row the run takes and loads; a
    // test overrides one of them to get a row that is skipped or closed without loading.
    void ready(const QString& canonical, const QString& file, int kind, int origin = 4, int dest = 3, int year = 2021)
    {
        vt::db::Database imp = open(intercambio);
        vt::db::Error err;
        // The canonical path is stored with blanks around it here and without them in tblArch. The
        // run must trim it, or neither the file nor its registry row would be found.
        EXPECT_TRUE(
            imp.execute(QStringLiteral("INSERT INTO DESCFILE (cPltName, cFileName, nState, nCertType, "
                                       "nOrigen, nDest, nAno, nDelType) VALUES (?, ?, 4, ?, ?, ?, ?, 0)"),
                        {QStringLiteral("  ") + canonical + QStringLiteral(" "), file, kind, origin, dest, year}, err));
        vt::db::Database virud = open(registro);
        // The registry key carries the check digit, 123456785, while the run is called with
        // 12345678 alone.
        EXPECT_TRUE(virud.execute(QStringLiteral("INSERT INTO tblArch (cRut, cCanonica, nEstado) VALUES (?, ?, 4)"),
                                  {QStringLiteral("123456785"), canonical}, err));
    }

    // A remunerations file of one employee, ready for the hand-over; its canonical database.
    QString readyRemunerations()
    {
        // The fixture's canonical database holds purchases, so the remunerations get a file of
        // their own and a run can cover two files with separate outcomes.
        const QString remuneraciones = folder + QStringLiteral("/Proceso3.mdb");
        createRemunerations(remuneraciones, QStringLiteral("REMU_TXT"));
        addRecord(remuneraciones, QStringLiteral("REMU_TXT"),
                  {{QStringLiteral("nAno"), 2021},
                   {QStringLiteral("nbMes"), 10},
                   {QStringLiteral("sRut"), QStringLiteral("5.555.555-5")},
                   {QStringLiteral("sNombre"), QStringLiteral("Empleada")}},
                  {});
        ready(remuneraciones, QStringLiteral("REMU.TXT"), 10);
        return remuneraciones;
    }

    // "kind:state" of every DESCFILE row in insertion order.
    QStringList states()
    {
        vt::db::Database imp = open(intercambio);
        vt::db::Error err;
        QStringList out;
        // Rowid order is the order of the ready() calls, not the order of the run, which goes by
        // kind. Expected lists therefore follow the test's own lines.
        auto rs = imp.openRecordset(QStringLiteral("SELECT nCertType, nState FROM DESCFILE ORDER BY rowid"), err);
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char(':') + rs.value(1).toString();
        return out;
    }
    int registryState(const QString& canonical)
    {
        vt::db::Database virud = open(registro);
        vt::db::Error err;
        // A path with no registry row reads as 0, which is none of the states 4, 5 and 6 and so
        // fails the comparison.
        return virud.scalar(QStringLiteral("SELECT nEstado FROM tblArch WHERE cCanonica = ?"), {canonical}, err)
            .toInt();
    }
};

// Mixes rows that load, rows that are closed without loading and rows that must not be touched, so
// that one run shows the selection by origin, destination and year.
TEST_F(InjectionDriver, ReadyFilesByKindStateAndRegistry)
{
    EXPECT_FALSE(RevisaArchivosImportador(QStringLiteral("12345678"), 3, 2021)); // nothing ready

    const QString otra = folder + QStringLiteral("/Proceso2.mdb");
    createCanonical(otra, QStringLiteral("MAESTRO_TXT"));
    addPurchase(canonica, QStringLiteral("COMPRAS_TXT"), {});
    ready(canonica, QStringLiteral("COMPRAS.TXT"), 12);
    ready(otra, QStringLiteral("MAESTRO.TXT"), 18);             // nothing to load: 6
    ready(otra, QStringLiteral("MAESTRO.TXT"), 12, 3);          // origin 3: 6, nothing loaded
    ready(otra, QStringLiteral("MAESTRO.TXT"), 12, 4, 3, 2020); // another year: untouched
    ready(otra, QStringLiteral("MAESTRO.TXT"), 12, 4, 2);       // another destination: untouched
    const QString remuneraciones = readyRemunerations();
    EXPECT_TRUE(RevisaArchivosImportador(QStringLiteral("12345678"), 3, 2021));
    // Rows for 2021 and 2020 are waiting at this point, yet asking for 2019 finds nothing: the
    // year has to match exactly.
    EXPECT_FALSE(RevisaArchivosImportador(QStringLiteral("12345678"), 3, 2019));

    InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);
    // The first three rows and the remunerations end at 6; the rows for year 2020 and destination
    // 2 keep their 4. A 6 does not prove that records were loaded, since the origin 3 row has it
    // too.
    EXPECT_EQ(states(), (QStringList{QStringLiteral("12:6"), QStringLiteral("18:6"), QStringLiteral("12:6"),
                                     QStringLiteral("12:4"), QStringLiteral("12:4"), QStringLiteral("10:6")}));
    EXPECT_EQ(purchases(), 1);
    // 5.555.555-5 loses its punctuation and is padded on the left to nine characters, giving
    // 055555555.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sRut FROM Remuneraciones")).toString(), QStringLiteral("055555555"));
    EXPECT_EQ(registryState(canonica), 6);
    EXPECT_EQ(registryState(remuneraciones), 6);
    EXPECT_EQ(gTipoUltimoArchivoInyectado, 10); // kinds descending: remunerations last
    // A loaded record carries a mark in the canonical file itself; one never loaded, or rolled
    // back, shows "-".
    EXPECT_EQ(marks(canonica, QStringLiteral("COMPRAS_TXT")), QStringList{QStringLiteral("0/ ")});
    EXPECT_TRUE(install.messages().calls().empty());
    // The canonical database is opened under the alias "import", which must be free again once the
    // run ends.
    EXPECT_FALSE(books::booksAliasManager().isOpen(QStringLiteral("import")));
}

// The record's year, 2020, disagrees with the file's 2021. Refusing a record is not a run error:
// the file ends at 5 and a count is reported, with no problem code.
TEST_F(InjectionDriver, RejectedRecordsGiveFive)
{
    addPurchase(canonica, QStringLiteral("COMPRAS_TXT"), {{QStringLiteral("nAno"), 2020}});
    ready(canonica, QStringLiteral("COMPRAS.TXT"), 12);
    InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);
    EXPECT_EQ(states(), QStringList{QStringLiteral("12:5")});
    EXPECT_EQ(registryState(canonica), 5);
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    // One record takes the singular "registro."; the test with three records expects "registros.".
    EXPECT_TRUE(install.messages().boxTexts().first().contains(QStringLiteral("COMPRAS.TXT: 1 de 1 registro.")))
        << install.messages().boxTexts().first().toStdString();
}

// The records a loader refused are told once for the run, file by file, with the way to mend them;
// the file's other records are in the book.
TEST_F(InjectionDriver, RecordsALoaderRefusedAreToldOnceForTheRun)
{
    for (const char* numero : {"100", "101", "100"}) // the third repeats the first
        addPurchase(canonica, QStringLiteral("COMPRAS_TXT"),
                    {{QStringLiteral("lNumDoc"), QString::fromLatin1(numero)}});
    ready(canonica, QStringLiteral("COMPRAS.TXT"), 12);
    const QString remuneraciones = readyRemunerations(); // loaded whole: no word of it
    InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);

    // 100 and 101 are in the book and the repeated 100 is refused, so a file ending at 5 can still
    // have added records.
    EXPECT_EQ(purchases(), 2);
    EXPECT_EQ(states(), (QStringList{QStringLiteral("12:5"), QStringLiteral("10:6")}));
    // Two files ran but one box is shown: refusals are gathered over the run and told at its end.
    ASSERT_EQ(install.messages().boxTexts().size(), 1) << install.messages().boxTexts().join(" | ").toStdString();
    const QString texto = install.messages().boxTexts().first();
    EXPECT_TRUE(texto.contains(QStringLiteral("COMPRAS.TXT: 1 de 3 registros."))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("REMU.TXT")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Procesos Pendientes")));
}

// A file whose load stops the run is rolled back and set aside as "Inyección c/Problemas": no later
// opening stops at it again, and the assistant lists it to correct and send again, or drop.
TEST_F(InjectionDriver, RunErrorRollsTheFileBackAndSetsItAside)
{
    struct Case {
        const char* nombre;
        const char* archivo;
        bool quitaColumna;
        const char* segundaFecha; // the second record's document date
    };
    const Case cases[] = {
        {"missing column", "COMPRAS.TXT", true, "2021-10-05"},
        {"table the database does not hold", "COMPRAS_TXT] ; DROP TABLE [COMPRAS_TXT", false, "2021-10-05"},
        // The first record is written and marked before the second fails: both undone.
        {"bad value after a written record", "COMPRAS.TXT", false, "mañana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Messages and DESCFILE rows of the previous case are cleared, so that lastBox(), states()
        // and the readiness check speak of this case alone.
        install.messages().clear();
        {
            vt::db::Database imp = open(intercambio);
            vt::db::Error err;
            ASSERT_TRUE(imp.execute(QStringLiteral("DELETE FROM DESCFILE"), err));
        }
        // c refers to an element of the array, so the pointer difference is its index: P_0, P_1
        // and P_2, a new canonical file for each case.
        const QString ruta = folder + QStringLiteral("/P_%1.mdb").arg(&c - cases);
        // This purchase sits in the very month and establishment the load replaces. Finding it
        // afterwards shows that the month's deletion was undone too, not just the inserts.
        exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nlNumDoc) VALUES (1, 10, 99)"));
        createCanonical(ruta, QStringLiteral("COMPRAS_TXT"));
        addPurchase(ruta, QStringLiteral("COMPRAS_TXT"), {{QStringLiteral("lNumDoc"), QStringLiteral("1")}});
        addPurchase(ruta, QStringLiteral("COMPRAS_TXT"),
                    {{QStringLiteral("lNumDoc"), QStringLiteral("2")},
                     {QStringLiteral("dFechaDoc"), QString::fromUtf8(c.segundaFecha)}});
        // Dropped after the records were written, because the helper that adds them works on the
        // complete table.
        if (c.quitaColumna) {
            vt::db::Database db = open(ruta);
            vt::db::Error err;
            ASSERT_TRUE(db.execute(QStringLiteral("ALTER TABLE COMPRAS_TXT DROP COLUMN bDocE"), err));
        }
        // The table name is derived from this file name. In the second case it contains a closing
        // bracket and a further statement; the run has to treat the whole as the name of a table
        // that does not exist.
        ready(ruta, QString::fromLatin1(c.archivo), 12);
        InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);
        EXPECT_EQ(states().last(), QStringLiteral("12:5"));
        EXPECT_EQ(registryState(ruta), 5);
        // State 5 is not ready, so the next check for this taxpayer and year does not offer the
        // file again.
        EXPECT_FALSE(RevisaArchivosImportador(QStringLiteral("12345678"), 3, 2021));
        // The month that was there is still there, and nothing of the file.
        EXPECT_EQ(
            scalar(nol(), QStringLiteral("SELECT Cat(Count(*), '/', Max(nlNumDoc)) FROM FacturaCompras")).toString(),
            QStringLiteral("1/99"));
        // Each case inserts its own number 99 and expects exactly one row, so the table has to be
        // emptied before the next pass.
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        // The marks live in the canonical database and the purchases in the books; both have to be
        // rolled back, or a file sent again would carry marks for records that are not in the
        // book.
        EXPECT_EQ(marks(ruta, QStringLiteral("COMPRAS_TXT")), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
        ASSERT_NE(install.messages().lastBox(), nullptr);
        EXPECT_TRUE(install.messages().lastBox()->text.startsWith(QStringLiteral("Se produjo un Problema Codigo BD-")));
        EXPECT_TRUE(install.messages().lastBox()->text.endsWith(QString::fromUtf8(
            "quedó como \"Inyección c/Problemas\". En el BV-Importador, en los Procesos Pendientes "
            "de su mes, corríjalo y márquelo otra vez \"Listo para  Inyectar datos\", o elimínelo.")));
        // The alias must be released on the failure path too, so that the next file can be opened
        // under it.
        EXPECT_FALSE(books::booksAliasManager().isOpen(QStringLiteral("import")));
        // The file cannot have been dropped.
        EXPECT_EQ(marks(ruta, QStringLiteral("COMPRAS_TXT")).size(), 2);
    }
}

// The message names what failed: the field and the record.
// The message names what failed, the field and the record; the files after it are loaded.
TEST_F(InjectionDriver, ARecordRefusedIsNamedWithItsField)
{
    addPurchase(canonica, QStringLiteral("COMPRAS_TXT"), {{QStringLiteral("lNumDoc"), QStringLiteral("1")}});
    // A Null bDocE is a run error, not a refused record. Record 1, valid by itself, is therefore
    // lost along with it and the book stays empty.
    addPurchase(canonica, QStringLiteral("COMPRAS_TXT"),
                {{QStringLiteral("lNumDoc"), QStringLiteral("2")}, {QStringLiteral("bDocE"), QVariant()}});
    ready(canonica, QStringLiteral("COMPRAS.TXT"), 12);
    const QString remuneraciones = readyRemunerations();
    InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);
    EXPECT_EQ(registryState(canonica), 5);
    // The remunerations come after the purchases in the run, so their 6 shows that a failed file
    // does not end it.
    EXPECT_EQ(registryState(remuneraciones), 6);
    EXPECT_EQ(purchases(), 0);
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    const QString texto = install.messages().lastBox()->text;
    // Error number, field and record position share one message, and records are counted from 1:
    // the Null is in the second one.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Se produjo un Problema Codigo BD-94.\nUso no válido de Null: bDocE "
                                                "(registro 2)\nEl archivo no se cargó")))
        << texto.toStdString();
}

// A cancelled file goes back to how it was and keeps state 4, so it can be injected later, whereas
// a failed one is set aside with 5. Nothing is shown to the user.
TEST_F(InjectionDriver, CancelRollsTheFileBack)
{
    addPurchase(canonica, QStringLiteral("COMPRAS_TXT"), {{QStringLiteral("lNumDoc"), QStringLiteral("1")}});
    addPurchase(canonica, QStringLiteral("COMPRAS_TXT"), {{QStringLiteral("lNumDoc"), QStringLiteral("2")}});
    ready(canonica, QStringLiteral("COMPRAS.TXT"), 12);
    // Set before the run starts, which also shows that InyectaArchivosImportador does not clear
    // the switch on entry.
    vt::session::injection.bCancel = true;
    InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);
    EXPECT_EQ(states(), QStringList{QStringLiteral("12:4")});
    EXPECT_EQ(purchases(), 0);
    EXPECT_EQ(marks(canonica, QStringLiteral("COMPRAS_TXT")), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_TRUE(install.messages().calls().empty());
}

// The dialog as the progress displays of the run reach it; `alMostrar` runs when a file's caption
// is shown.
class DialogShell : public vt::session::Shell {
public:
    // Registers itself as the process-wide shell for its lifetime and keeps only a reference to
    // the dialog, so the dialog must be declared first and outlive it. The destructor sets no
    // shell at all; it does not bring back an earlier one.
    explicit DialogShell(frmImportacion& d) : dialogo(d) { vt::session::setShell(this); }
    ~DialogShell() override { vt::session::setShell(nullptr); }
    vt::session::ImportProgress* importProgress() override
    {
        // The callback waits until a file caption is set, which places the cancel inside the run.
        // std::exchange empties it before calling it, so it fires once even if the callback leads
        // back here.
        if (alMostrar && !dialogo.lblArchivo->text().isEmpty())
            std::exchange(alMostrar, nullptr)();
        return &dialogo;
    }
    frmImportacion& dialogo;
    std::function<void()> alMostrar;
};

// The three blocks share one purchases row and depend on their order: both cancelled runs must
// leave it at state 4 for the accepted run to load it.
TEST_F(InjectionDriver, DialogAcceptCancelBeforeAndDuring)
{
    addPurchase(canonica, QStringLiteral("COMPRAS_TXT"), {});
    ready(canonica, QStringLiteral("COMPRAS.TXT"), 12);
    // cmdAceptar_Click takes no arguments, so the taxpayer and the year reach the run through the
    // session globals. The number is set here with its punctuation and check digit.
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gAnoTrabajo = 2021;
    {
        // Cancel before accepting: nothing injected, the switch on.
        frmImportacion d;
        d.Form_Load();
        d.show();
        EXPECT_TRUE(d.lblArchivo->text().isEmpty());
        EXPECT_FALSE(vt::session::injection.bCancel);
        // A picture is written only when VT_SAVE_PNG names a folder; the test's outcome does not
        // depend on it.
        if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
            d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmImportacion.png"));
        d.cmdCancelar_Click();
        EXPECT_TRUE(vt::session::injection.bCancel);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(states(), QStringList{QStringLiteral("12:4")});
    }
    {
        // Cancel during the run: the file in progress is rolled back and the run stops; a later
        // display does not turn the switch off again.
        const QString maestro = folder + QStringLiteral("/Maestro.mdb");
        createCanonical(maestro, QStringLiteral("REF_TXT"));
        // Kinds run in descending order, so 20 comes before the purchases at 12. The cancel
        // strikes while this file is in progress and the purchases are never reached; both keep
        // state 4.
        ready(maestro, QStringLiteral("REF.TXT"), 20);
        frmImportacion d;
        DialogShell shell(d);
        d.Form_Load();
        d.show();
        shell.alMostrar = [&d] { d.cmdCancelar_Click(); };
        d.cmdAceptar_Click();
        EXPECT_TRUE(vt::session::injection.bCancel);
        EXPECT_EQ(states(), (QStringList{QStringLiteral("12:4"), QStringLiteral("20:4")}));
        EXPECT_EQ(purchases(), 0);
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        vt::db::Database imp = open(intercambio);
        vt::db::Error err;
        // Removes the reference file's row, so the accepted run below has the purchases as its
        // single file.
        ASSERT_TRUE(imp.execute(QStringLiteral("DELETE FROM DESCFILE WHERE nCertType = 20"), err));
    }
    {
        // Accepted: the run shows its file and progress, and the dialog closes.
        frmImportacion d;
        DialogShell shell(d);
        d.Form_Load();
        d.show();
        // The cancel switch was still on when the previous block ended. That this run loads its
        // file shows that opening or accepting the dialog turns it off.
        d.cmdAceptar_Click();
        EXPECT_EQ(states(), QStringList{QStringLiteral("12:6")});
        EXPECT_EQ(purchases(), 1);
        EXPECT_FALSE(d.cmdAceptar->isEnabled());
        EXPECT_EQ(d.lblTiempo->text(), QStringLiteral("Importación en progreso..."));
        // The caption joins the book's title with the table name, COMPRAS_TXT, not the announced
        // file name COMPRAS.TXT.
        EXPECT_EQ(d.lblArchivo->text(), QStringLiteral("LIBRO DE COMPRAS COMPRAS_TXT"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(InjectionProgress, StepPerRecordCount)
{
    // An empty file still gives 1, so the step is never zero here. 150 and 151 both give 2, but
    // 251 gives 4 where rounding up a hundredth would give 3, so the table pins a rule that a
    // plain division does not reproduce.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {150, 2}, {151, 2}, {251, 4}, {10000, 101}};
    for (const auto& [registros, paso] : cases)
        EXPECT_EQ(vt::exchange::pasoAvance(registros), paso) << registros;
}

} // namespace
} // namespace vt::test

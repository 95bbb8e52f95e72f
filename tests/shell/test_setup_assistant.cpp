// The set-up assistant: its steps, the definitions file with its backup, the deletions of
// documents the user agreed to, the branch and book grids, and the summary.

#include "apps/modules/Modules.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksLayout.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "books/store/DefinitionsDb.h"
#include "common/ui/GridModels.h"
#include "common/ui/PictureButtons.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/feed/FeedSteps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/print/ScriptedPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/Session.h"
#include "session/SetupState.h"
#include "session/UserSession.h"
#include "shell/PeriodOpen.h"
#include "shell/SetupAssistant.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/SmallWindows.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/KillAtWrite.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <tuple>

namespace setup = vt::shell::setup;
using vt::msg::Answer;

namespace {

// Both directions are pure functions of a step number and a Navegacion, so the whole route is
// checked without opening the window. The table is the map that the window tests further down walk
// through with cmdNav_Click(3) and cmdNav_Click(2).
TEST(SetupSteps, TargetsOfTheNavigationButtons)
{
    // One row gives the two answers for a single state: `next` is what pasoSiguiente must return
    // and `back` what pasoAnterior must return with the same nav.
    struct Case {
        int from;
        setup::Navegacion nav;
        int next;
        int back;
    };
    // A default Navegacion stands for no option chosen. Steps 1 and 2 then answer kSinOpcion,
    // which the window turns into a message and no move.
    setup::Navegacion sinNada;
    // The first value separates the company (0, step 1 leads to 2) from the branches (1, step 1
    // leads to 11). The second picks the step after 2: 0 gives 3, 4 gives 7, 5 gives 9 and 6 gives
    // 19. The three flags open the optional branch steps.
    setup::Navegacion conTodo{0, 6, true, true, true};
    setup::Navegacion sucursales{1, -1, false, false, false};
    // The optional steps must be skipped in both directions. From 13 with the flags off the next
    // step is 15, and from 15 back it is 13; with the flags on, 14 lies between them both ways.
    // Likewise 17 goes back to 15 or to 16. Step 18 has no next one, and the steps of an aspect
    // return to step 2.
    const Case cases[] = {
        {0, sinNada, 1, setup::kSinDestino},
        {1, sinNada, setup::kSinOpcion, 0},
        {1, conTodo, 2, 0},
        {1, sucursales, 11, 0},
        {2, sinNada, setup::kSinOpcion, 1},
        {2, {0, 0}, 3, 1},
        {2, {0, 4}, 7, 1},
        {2, {0, 5}, 9, 1},
        {2, conTodo, 19, 1},
        {5, sinNada, 2, 2},
        {7, sinNada, 8, 2},
        {8, sinNada, 2, 7},
        {10, sinNada, 2, 9},
        {13, sinNada, 15, 12},
        {13, conTodo, 14, 12},
        {15, sinNada, 17, 13},
        {15, conTodo, 16, 14},
        {16, sinNada, 11, 15},
        {16, conTodo, 17, 15},
        {17, sinNada, 11, 15},
        {17, conTodo, 11, 16},
        {18, conTodo, setup::kSinDestino, 1},
        {19, conTodo, 2, 2},
    };
    // The trace carries the starting step alone, so rows that share a step, such as the five for
    // step 2, are told apart in a failure by the values expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(setup::pasoSiguiente(c.from, c.nav), c.next);
        EXPECT_EQ(setup::pasoAnterior(c.from, c.nav), c.back);
    }
    // The help contexts rise by ten from 1010: step 19 gives 1010 + 19 * 10 = 1200. The help test
    // below opens files named after these numbers.
    EXPECT_EQ(setup::contextoAyuda(0), 1010);
    EXPECT_EQ(setup::contextoAyuda(19), 1200);
}

// These texts come from plain functions with no database behind them. The branch name is passed in
// and put in capitals, a month outside the year gives an empty text, and the summary's name keeps
// two digits of the version.
TEST(SetupSteps, TextsPeriodAndSummaryName)
{
    // Only the first line is compared, since section 0 to 0 cuts the text at its first line end.
    // The rest of the step's text may change without touching this check.
    EXPECT_EQ(setup::TextoPaso(12, QStringLiteral("norte")).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("SUCURSAL NORTE: ASIGNACION DE ACTIVIDADES"));
    EXPECT_TRUE(setup::TextoPaso(11, {}).startsWith(QStringLiteral("SUCURSALES DE LA EMPRESA\nAgregue")));
    EXPECT_TRUE(setup::TextoPaso(0, {}).startsWith(QStringLiteral("INTRODUCCION\n\nEste Asistente")));
    EXPECT_EQ(setup::TextoPeriodo(3, 2021), QStringLiteral("Marzo de 2021"));
    EXPECT_EQ(setup::TextoPeriodo(13, 2021), QString());
    EXPECT_EQ(setup::nombreResumen(2021, 4), QStringLiteral("D2021_04.txt"));
    // The version is cut to two digits, so 100 gives "00". Versions a hundred apart therefore
    // share one summary name within a year.
    EXPECT_EQ(setup::nombreResumen(2021, 100), QStringLiteral("D2021_00.txt"));
}

// The branch NORTE added to a definitions file, with the version given (0: kept).
void addNorte(const QString& ruta, int version)
{
    // The database is a local object, so its connection ends with this helper and the caller may
    // rename or copy the file afterwards. An ASSERT here leaves this helper alone, not the test
    // that called it.
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(ruta, err));
    ASSERT_TRUE(db.execute(
        QStringLiteral("INSERT INTO Sucursales (sCodSuc, sNomSuc, sDireccion) VALUES ('NORTE', 'Norte', 'Calle 9')"),
        err));
    // With 0 the stored version is left as it was copied. A received file is then recognisable by
    // its NORTE row but not by its version, which is what the same-version cases below need.
    if (version > 0)
        GrabarVersionDefinicion(db, version);
}

// Received definitions laid out at `nueva` as the package load lays them out, from the current
// ones, with NORTE and the version given.
void laidOutReceived(const QString& definiciones, const QString& nueva, int version)
{
    // An earlier case can leave its received file behind, because the cleaning between cases takes
    // files beginning with DefL2021 and this one is named differently. The copy has to start from
    // nothing.
    QFile::remove(nueva);
    vt::db::Database actual;
    vt::db::Error err;
    QString falta;
    ASSERT_TRUE(actual.open(definiciones, err));
    // The copy is taken from the definitions as they stand at this moment. A branch added earlier
    // by a killed session is therefore carried into the received file, and the tests count on
    // finding both it and NORTE.
    ASSERT_TRUE(vt::books::layout::copyDefinitionsInto(actual, nueva, falta)) << falta.toStdString();
    addNorte(nueva, version);
}

// A received package's definitions renamed into place.
void receivedInPlace(const QString& definiciones, int version)
{
    // The new file is laid out in the same folder as the definitions, so that the rename stays
    // within one file system; a rename cannot move a file from one to another.
    const QString nueva = QFileInfo(definiciones).absolutePath() + QStringLiteral("/recibida.mdb");
    laidOutReceived(definiciones, nueva, version);
    // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses one.
    // The name ends up leading to a new file, and a connection still open on the earlier one would
    // go on seeing the earlier content.
    ASSERT_EQ(std::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(definiciones).constData()), 0);
}

// Returns 1 when the received package survived and 0 when a backup went over it. The open is
// checked with EXPECT because an ASSERT cannot be used in a function that returns a value.
int norteCount(const QString& definiciones)
{
    vt::db::Database db;
    vt::db::Error err;
    EXPECT_TRUE(db.open(definiciones, err));
    return db.scalar(QStringLiteral("SELECT Count(*) FROM Sucursales WHERE sCodSuc = 'NORTE'"), err).toInt();
}

// A taxpayer folder with its books database open under "Nol", the definitions template in New/
// and the assistant's context for March 2021.
class SetupTest : public ::testing::Test {
protected:
    // Declared first on purpose: the folder below is initialised from it, and members are built in
    // the order of their declaration and destroyed in the reverse one.
    vt::test::TempInstall install;
    QString folder = install.taxpayerFolder(QStringLiteral("12345678"));
    vt::print::ScopedScriptedPrinters printers;
    // The window refuses to open while the program runs: the list it asks is this test's, not
    // the machine's.
    vt::proc::ScopedScriptedProcesses processes;

    // The order matters. The template must be in New/ before a window is opened, because the first
    // opening makes the year's definitions from it, and the books database must exist before its
    // alias is opened. No definitions file is made here, so each test starts as a taxpayer without
    // a set-up for 2021.
    void SetUp() override
    {
        // The period is held in three places: the working month and year, the books session and
        // the assistant's own context further down. They are set to the same March 2021; tests
        // that change the working period alone leave the file names on 2021.
        gAnoTrabajo = 2021;
        gMesTrabajo = 3;
        gSesionLibros.nAno = 2021;
        gSesionLibros.nMes = 3;
        QDir().mkpath(install.path(QStringLiteral("New")));
        ASSERT_TRUE(vt::books::createDefinitionsDatabase(install.path(QStringLiteral("New/DefL.mdb"))));
        ASSERT_TRUE(vt::books::createBooksDatabase(folder + QStringLiteral("/Nol2021.mdb")));
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksAliasManager().openAlias(folder + QStringLiteral("/Nol2021.mdb"),
                                                             QStringLiteral("Nol"), err, true))
            << err.text.toStdString();
        // The context is a global and outlives a test, so it is cleared before being filled.
        // Otherwise the version read by an earlier window would still be in it.
        gDatosAsistente = {};
        gDatosAsistente.sCarpetaRut = QStringLiteral("12345678");
        gDatosAsistente.sDigitoVerificador = QStringLiteral("5");
        gDatosAsistente.nAnoAsistente = 2021;
        gDatosAsistente.nMesAsistente = 3;
    }
    // Lets go of the assistant's databases before the fixture's members are destroyed, the
    // temporary installation among them. A test that ends without finishing or cancelling its
    // window relies on this too.
    void TearDown() override { gGestorBDAsistente.reset(); }

    // The definitions are changed in place while the window is open. The .wiz file beside them is
    // the copy taken at the opening: updating removes it, and cancelling puts it back over this
    // one.
    QString defPath() const { return folder + QStringLiteral("/DefL2021.mdb"); }
    QString wizPath() const { return folder + QStringLiteral("/DefL2021.wiz"); }

    // A file that is missing or cannot be opened gives an empty array. Two missing files would
    // therefore compare equal, which is why existence is checked on its own where it matters.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens the file anew for each question, apart from the window's own connection. What it
    // returns is thus what has reached the file, not what a grid still holds. A query that fails
    // is reported with its text, so a wrong column name is not taken for a zero.
    QVariant scalar(const QString& path, const QString& sql, const QVariantList& params = {})
    {
        vt::db::Database db;
        vt::db::Error err;
        EXPECT_TRUE(db.open(path, err));
        const QVariant v = db.scalar(sql, params, err);
        EXPECT_TRUE(err.ok()) << sql.toStdString() << ": " << err.text.toStdString();
        return v;
    }
    // Runs on the books database opened under "Nol", the one the assistant counts documents in and
    // deletes them from. A failure ends this helper and marks the test, while the calling test
    // goes on.
    void books(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksDatabase().execute(sql, params, err)) << err.text.toStdString();
    }
    // Counts the rows of one establishment over the whole year, with no filter by month. Key 1 is
    // the company's own, and branches added in the grid get higher keys. The table name is joined
    // into the text because a parameter cannot stand for a table.
    double booksCount(const QString& table, int sucursal)
    {
        vt::db::Error err;
        return vt::books::booksDatabase()
            .scalar(QStringLiteral("SELECT Count(*) FROM ") + table + QStringLiteral(" WHERE nlNumItemSuc = ?"),
                    {sucursal}, err)
            .toDouble();
    }

    // Looks a control up by its object name at any depth of the window. Names such as "cmdNav(3)"
    // include their index, and a missing one is named in the failure.
    template <class T>
    static T* child(QWidget& w, const QString& name)
    {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // Opens the window and walks to the branch grid.
    static void toBranches(frmWizard& w)
    {
        // The introduction may be switched off by a setting, and then the window opens at step 1.
        // Moving on without this test would press "next" there before an option is chosen.
        if (w.nPasoActual() == 0)
            w.cmdNav_Click(3);
        // The option must be set before moving on, since step 1 does not leave without one. With
        // the branch option the next step is 11.
        child<QRadioButton>(w, QStringLiteral("rdbSucursal"))->setChecked(true);
        w.cmdNav_Click(3);
        ASSERT_EQ(w.nPasoActual(), 11);
    }

    // Opens the window's company book step ("LIBROS Y DOCUMENTOS").
    static void toCompanyBooks(frmWizard& w)
    {
        // Assumes the window stands at the introduction. The route is 0, 1, 2 and then 19, the
        // company option being chosen at step 1 and aspect 6 at step 2.
        w.cmdNav_Click(3);
        child<QRadioButton>(w, QStringLiteral("rdbEmpresa"))->setChecked(true);
        w.cmdNav_Click(3);
        child<QRadioButton>(w, QStringLiteral("rdbCaracterizacion(6)"))->setChecked(true);
        w.cmdNav_Click(3);
        ASSERT_EQ(w.nPasoActual(), 19);
    }

    // A branch SUR with documents of March in two books, made unavailable with their deletion
    // agreed (this month only): the deletion waits for "Actuali&zar". The branch's key.
    int queueBranchDeletion(frmWizard& w)
    {
        // Leaves the window at the branch grid with one deletion pending and nothing yet deleted
        // from the books. The order is the point: the branch is made available first, the
        // documents are added next, and switching it off then finds them and asks.
        toBranches(w);
        EXPECT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), QStringLiteral("Calle 2")));
        auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
        const int sucursal = m->rows()[0].key.toInt();
        // This No answers whether the change should run on to December. Column 3 holds the
        // availability, after code, name and address, so the branch becomes available in March
        // alone.
        install.messages().queueAnswer(Answer::No);
        m->setData(m->index(0, 3), Qt::Checked, Qt::CheckStateRole);
        EXPECT_TRUE(m->acceptRow(0));
        books(QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc) VALUES (3, ?)"), {sucursal});
        books(QStringLiteral("INSERT INTO Retenciones (nMesWrk, nlNumItemSuc) VALUES (3, ?)"), {sucursal});
        // Two questions come in this order: Yes agrees to delete the documents, No keeps the
        // change to this month. Swapped, the deletion would be declined.
        install.messages().queueAnswer(Answer::Yes);
        install.messages().queueAnswer(Answer::No);
        EXPECT_TRUE(m->setData(m->index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
        EXPECT_TRUE(m->acceptRow(0));
        // One pending entry stands for the branch and month with both books in it, hence 1 and not
        // 2.
        EXPECT_EQ(w.borradosPendientes().pendientes().size(), 1u);
        return sucursal;
    }
    // The taxpayer's definitions files and summaries removed, the books emptied, the assistant's
    // databases closed: a taxpayer as before its first set-up.
    void startAfresh()
    {
        // The assistant's databases are closed before their files are removed. The first pattern
        // also takes in the backup, its .id note and the written finish, since these names begin
        // with DefL2021 as well; one of them left behind would steer the next opening.
        gGestorBDAsistente.reset();
        for (const QString& f :
             QDir(folder).entryList({QStringLiteral("DefL2021*"), QStringLiteral("D2021_*")}, QDir::Files))
            QFile::remove(folder + QLatin1Char('/') + f);
        books(QStringLiteral("DELETE FROM Remuneraciones"));
        books(QStringLiteral("DELETE FROM Retenciones"));
        install.messages().clear();
    }
    int definitionsVersion()
    {
        // The version is stored as text, and Val turns it into a number inside the query.
        return scalar(defPath(), QStringLiteral("SELECT Val(sValor) FROM Parametros WHERE sCampo = 'Version'")).toInt();
    }
    // The books database under "Nol" from the taxpayer folder of the installation at root.
    static void reopenBooks(const QString& root)
    {
        // The alias remembers the file it was opened on, so after the installation is renamed it
        // must be closed and opened on the new path. The root is a parameter for that reason.
        vt::books::booksAliasManager().closeAll();
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksAliasManager().openAlias(root + QStringLiteral("/RUTS/12345678/Nol2021.mdb"),
                                                             QStringLiteral("Nol"), err, true))
            << err.text.toStdString();
    }

    // Types a new branch into the grid's new-row line and writes it.
    static bool addBranch(frmWizard& w, const QString& codigo, const QString& nombre, const QString& direccion)
    {
        // The new-row line lies just below the stored rows, so its index equals their number: 0 in
        // an empty grid, 1 with one branch. The head office is not among the rows. The line is
        // made current before anything is set in it.
        auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
        auto* g = child<QTableView>(w, QStringLiteral("grdSucursal"));
        const int row = static_cast<int>(m->rows().size());
        g->setCurrentIndex(m->index(row, 0));
        // A refused code, such as one already in use, ends here with the other cells untouched.
        // The remaining checks, a missing address for instance, come with acceptRow, whose answer
        // is returned.
        if (!m->setData(m->index(row, 0), codigo, Qt::EditRole))
            return false;
        m->setData(m->index(row, 1), nombre, Qt::EditRole);
        m->setData(m->index(row, 2), direccion, Qt::EditRole);
        return m->acceptRow(row);
    }
};

// Follows the life of one year's files over two openings: definitions and backup made, version
// raised and summary written by the update, backup gone. The first window is destroyed at the end
// of its block, before the second one opens.
TEST_F(SetupTest, FirstOpeningCreatesTheYearFromTheTemplateAndALaterOneKeepsIt)
{
    {
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        w.show();
        EXPECT_TRUE(QFile::exists(defPath()));
        // No change has been made yet, so the backup must equal the definitions byte for byte. The
        // existence of the file is checked just before, because two missing files would also
        // compare equal.
        EXPECT_EQ(bytes(wizPath()), bytes(defPath()));
        auto* cargarDefecto = child<QPushButton>(w, QStringLiteral("cmdCargarDefecto"));
        // Asks for the button's own state relative to its parent. isEnabled would also depend on
        // the containers around it, which may be disabled while another step is on show.
        EXPECT_TRUE(cargarDefecto->isEnabledTo(cargarDefecto->parentWidget()));
        EXPECT_EQ(w.nPasoActual(), 0);
        // The last 15 characters are the whole period: 2 for the dash and space, 5 for "Marzo", 4
        // for " de " and 4 for the year.
        EXPECT_EQ(w.windowTitle().right(15), QStringLiteral("- Marzo de 2021"));
        // "Actuali&zar" from the summary: version 1 becomes 2, its summary file D2021_02.txt.
        w.cmdNav_Click(4);
        ASSERT_EQ(w.nPasoActual(), 18);
        const QString resumen = child<QPlainTextEdit>(w, QStringLiteral("txtResumen"))->toPlainText();
        EXPECT_TRUE(resumen.contains(QStringLiteral("    VERSION: 2\n")));
        w.cmdNav_Click(4);
        EXPECT_TRUE(w.isHidden());
        EXPECT_FALSE(QFile::exists(wizPath()));
        const QByteArray archivo = bytes(folder + QStringLiteral("/D2021_02.txt"));
        // The edit control gives its text back with plain line feeds, while the file is written
        // with carriage returns too. The ends are made equal first, and the file then holds one
        // line end more than the text shown.
        EXPECT_EQ(QString::fromUtf8(archivo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  resumen + QStringLiteral("\n"));
        EXPECT_TRUE(archivo.endsWith("\r\n\r\n\r\n"));
    }
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'")).toString(),
              QStringLiteral("2"));
    // The second opening finds the definitions with version 2. It neither takes them from the
    // template again nor offers to load the defaults.
    frmWizard again;
    ASSERT_TRUE(again.cargar());
    auto* cargarDefecto = child<QPushButton>(again, QStringLiteral("cmdCargarDefecto"));
    EXPECT_FALSE(cargarDefecto->isEnabledTo(cargarDefecto->parentWidget()));
    EXPECT_EQ(gDatosAsistente.nVersionDefinicion, 2);
}

// The branch grid's columns fill its width, the room left going to the address: a long address typed
// shows whole where the grid has the room for it.
TEST_F(SetupTest, TheBranchGridGivesItsRoomToTheAddress)
{
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.show();
    toBranches(w);
    const QString direccion = QStringLiteral("Avenida Diego Portales 1234, oficina 56");
    ASSERT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), direccion));
    // The columns are laid out again as pending events are handled, so the widths are read after a
    // turn of the loop.
    QCoreApplication::processEvents();
    auto* g = child<QTableView>(w, QStringLiteral("grdSucursal"));
    int ancho = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        ancho += g->columnWidth(c);
    // An exact sum is asked for: less would leave a blank strip at the right, and more would bring
    // sideways scrolling.
    EXPECT_EQ(ancho, g->viewport()->width());
    // The 8 pixels allow for the space a cell keeps around its text, without which the end of the
    // address would be cut.
    EXPECT_LE(g->fontMetrics().horizontalAdvance(direccion) + 8, g->columnWidth(2));
}

// Covers the setting both ways: present, it makes the window open at step 1 with the box ticked;
// cleared through the box, the next window starts at the introduction again. Step 0 can still be
// reached with "Anterior" when it was skipped.
TEST_F(SetupTest, IntroductionSettingDecidesTheFirstStep)
{
    vt::ini::writeString(QStringLiteral("Wizards.ini"), QStringLiteral("WizardIva"), QStringLiteral("INTRO_IVA"),
                         QStringLiteral("MOSTRAR_IVA"));
    {
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        EXPECT_EQ(w.nPasoActual(), 1);
        w.cmdNav_Click(2);
        ASSERT_EQ(w.nPasoActual(), 0);
        auto* chk = child<QCheckBox>(w, QStringLiteral("chkNoShowIntro"));
        EXPECT_TRUE(chk->isChecked());
        chk->click();
        // The fallback "x" tells a setting left blank from one that is missing, which would read
        // as "x". Clicking the box leaves the entry blank.
        EXPECT_EQ(vt::ini::readString(QStringLiteral("Wizards.ini"), QStringLiteral("WizardIva"),
                                      QStringLiteral("INTRO_IVA"), QStringLiteral("x")),
                  QString());
        w.cmdNav_Click(1);
    }
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    EXPECT_EQ(w.nPasoActual(), 0);
}

TEST_F(SetupTest, NextWithoutAnOptionAndHelpByStep)
{
    // Two help pages are laid out, named by the context numbers of steps 0 and 1, so that a
    // request for help finds a file to open.
    for (int c : {1010, 1020})
        install.writeFile(QStringLiteral("HELP/%1.html").arg(c), "<html/>");
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.cmdNav_Click(0);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 1);
    // No option is chosen at step 1, so pasoSiguiente answers kSinOpcion. The window stays and
    // shows its message.
    w.cmdNav_Click(3);
    EXPECT_EQ(w.nPasoActual(), 1);
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("Seleccione la opción con la cual desea trabajar"));
    w.cmdNav_Click(0);
    // The scripted processes record the documents in the order they were asked for. The first
    // comes from step 0 and the second from step 1, and the refused move between them opened none.
    ASSERT_EQ(processes->openedDocuments().size(), 2);
    EXPECT_TRUE(processes->openedDocuments()[0].endsWith(QStringLiteral("1010.html")));
    EXPECT_TRUE(processes->openedDocuments()[1].endsWith(QStringLiteral("1020.html")));
    // A double click on an option moves on like "&Siguiente >".
    QTest::mouseDClick(child<QRadioButton>(w, QStringLiteral("rdbEmpresa")), Qt::LeftButton);
    EXPECT_EQ(w.nPasoActual(), 2);
}

// Walks one branch through its rules in the order a user meets them: code, address, creation of
// its months, and availability. The checks read the file beside the grid, since the twelve month
// rows are not shown in the window.
TEST_F(SetupTest, BranchGridRulesAndTheNewBranchTwelveMonths)
{
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.resize(760, 520);
    toBranches(w);
    auto& messages = install.messages();

    // Codes compare without letter case; the head office counts.
    EXPECT_FALSE(addBranch(w, QStringLiteral("casmat"), QStringLiteral("Norte"), QStringLiteral("Calle 1")));
    EXPECT_EQ(messages.boxTexts().last(), QStringLiteral("El Código de la Sucursal ingresado ya existe"));
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
    // The refused branch left nothing behind, so row 0 is again the new-row line. Setting its code
    // makes it a row with default values.
    m->setData(m->index(0, 0), QStringLiteral("NOR"), Qt::EditRole);
    // A new branch starts unavailable; without an address it is not written.
    EXPECT_EQ(m->rows()[0].values[3].toInt(), 0);
    m->setData(m->index(0, 1), QStringLiteral("Norte"), Qt::EditRole);
    EXPECT_FALSE(m->acceptRow(0));
    EXPECT_EQ(messages.boxTexts().last(), QStringLiteral("Ingrese dirección de la Sucursal"));
    m->setData(m->index(0, 2), QStringLiteral("Calle 1"), Qt::EditRole);
    ASSERT_TRUE(m->acceptRow(0));
    const int nueva = m->rows()[0].key.toInt();
    // Key 1 belongs to the head office, so a branch must get a higher one. The grid row carries
    // the key only once the row has been written.
    ASSERT_GT(nueva, 1);
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT Count(*) FROM SucDetalles WHERE nlNumItemSuc = ?"), {nueva}),
              12);
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT Sum(nEstado) FROM SucDetalles WHERE nlNumItemSuc = ?"), {nueva}),
              0);
    // An origin of 9 marks a book the branch does not keep. A new branch starts so in its twelve
    // months, and the summary leaves such books out.
    EXPECT_EQ(scalar(defPath(),
                     QStringLiteral("SELECT Count(*) FROM SucDetalles WHERE nlNumItemSuc = ? AND nOriRem = 9"),
                     {nueva}),
              12);
    // The steps that follow describe an available branch. While this one is unavailable in the
    // period's month, "Siguiente" stays off, and it comes on after the switch below.
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("cmdNav(3)"))->isEnabled());

    // Its own code typed again is refused without a message.
    const int antes = static_cast<int>(messages.boxTexts().size());
    // "nor" and "NOR" are the same code because letter case does not count. The cell reports no
    // change, and the branch is not compared with itself as if it were a duplicate.
    EXPECT_FALSE(m->setData(m->index(0, 0), QStringLiteral("nor"), Qt::EditRole));
    EXPECT_EQ(messages.boxTexts().size(), antes);

    // Made available from this month to December ("Si"): earlier months stay.
    messages.queueAnswer(Answer::Yes);
    ASSERT_TRUE(m->setData(m->index(0, 3), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m->acceptRow(0));
    const QString porMes = QStringLiteral("SELECT nEstado FROM SucDetalles WHERE nlNumItemSuc = ? AND nMesWrk = ?");
    // February lies before the month at hand and keeps 0, while March and December, the two ends
    // of the stretch chosen, become 1.
    EXPECT_EQ(scalar(defPath(), porMes, {nueva, 2}).toInt(), 0);
    EXPECT_EQ(scalar(defPath(), porMes, {nueva, 3}).toInt(), 1);
    EXPECT_EQ(scalar(defPath(), porMes, {nueva, 12}).toInt(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("cmdNav(3)"))->isEnabled());

    // Saves a picture only when the environment names a folder for it; an ordinary run writes no
    // file.
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmWizard_sucursales.png"));
    w.cmdNav_Click(1);
}

// A new branch typed cell by cell through the grid's open editor, each cell left with Tab or a click
// on the next one, the last also with Enter (which writes the row, so it is the last cell's) or left
// open for "Anterior": the branch is stored as typed, with no box, and the step is left.
TEST_F(SetupTest, ABranchTypedThroughTheEditorIsStoredWhicheverWayItIsLeft)
{
    // The value of each entry also makes the branch's code further down, so the roads must keep
    // distinct values.
    enum class Leave { Enter, Tab, Click, Back };
    for (const auto& [leave, road] : {std::pair{Leave::Enter, "Enter"},
                                      {Leave::Tab, "Tab"},
                                      {Leave::Click, "a click"},
                                      {Leave::Back, "Anterior"}}) {
        SCOPED_TRACE(road);
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        w.resize(760, 520);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        toBranches(w);
        install.messages().clear();
        auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
        auto* g = child<QTableView>(w, QStringLiteral("grdSucursal"));
        const int fila = static_cast<int>(m->rows().size());
        // The definitions are kept from one pass to the next, so each road needs a code of its
        // own: Enter gives NOA, Tab NOB, Click NOC and Back NOD. A repeated code would be refused
        // as existing.
        const QString codigo = QStringLiteral("NO") + QChar(u'A' + static_cast<int>(leave));
        const QString celdas[] = {codigo, QStringLiteral("Norte"), QStringLiteral("Calle 1")};
        for (int c = 0; c < 3; ++c) {
            QCoreApplication::processEvents();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // Leaving the previous cell may already have opened the next one's editor. F2 is
            // pressed only if the current cell is another one, or if the focus is not in an editor
            // inside this grid.
            if (g->currentIndex() != m->index(fila, c) || !editor || !g->viewport()->isAncestorOf(editor)) {
                g->setFocus();
                g->setCurrentIndex(m->index(fila, c));
                QTest::keyClick(g, Qt::Key_F2);
                editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            }
            ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor)) << "no editor at " << c;
            editor->selectAll();
            QTest::keyClicks(editor, celdas[c]);
            // Enter writes the whole row and "Anterior" leaves the step, so both apply to the
            // third cell alone. The first two cells are then left with Tab. For Tab and Click the
            // same road serves the three cells.
            const Leave sale = (leave == Leave::Back || leave == Leave::Enter) && c < 2 ? Leave::Tab : leave;
            if (sale == Leave::Enter)
                QTest::keyClick(editor, Qt::Key_Return);
            else if (sale == Leave::Tab)
                QTest::keyClick(editor, Qt::Key_Tab);
            else if (sale == Leave::Click)
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                                  g->visualRect(m->index(fila, (c + 1) % 3)).center());
            QCoreApplication::processEvents();
        }
        auto* anterior = child<BtnTR>(w, QStringLiteral("cmdNav(2)"));
        // The click goes to the label inside the button, the widget that lies under the user's
        // mouse. It is a real click rather than a call to cmdNav_Click, because what happens to
        // the open editor is part of the test.
        QTest::mouseClick(anterior->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_NE(w.nPasoActual(), 11) << "the step was left";
        // Name and address are read joined with a slash, so one comparison covers both. The code
        // typed is the key of the search, which proves the first cell as well.
        EXPECT_EQ(scalar(defPath(),
                         QStringLiteral("SELECT sNomSuc || '/' || sDireccion FROM Sucursales WHERE sCodSuc = ?"),
                         {codigo})
                      .toString(),
                  QStringLiteral("Norte/Calle 1"));
    }
}

// Under the program's real boxes, from its running loop: a new branch with only its code, Enter in
// the code's editor, the box answered with Enter, gives one box and the step goes on; a branch being
// typed when the assistant is cancelled ("Sí" to its question) writes nothing, with the work files
// gone.
TEST_F(SetupTest, ABranchRefusedByEnterAndOneCancelledWhileTypedUnderRealBoxes)
{
    for (const bool cancelada : {false, true}) {
        SCOPED_TRACE(cancelada ? "cancelled while typed" : "Enter over a branch without its name");
        // Real boxes run their own event loop and take the focus from the editor. An editor losing
        // its focus could commit the refused cell once more, which queued answers without a window
        // would not bring to light.
        vt::test::ModalBoxes cajas(install.messages());
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        w.resize(760, 520);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        toBranches(w);
        install.messages().clear();
        auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
        auto* g = child<QTableView>(w, QStringLiteral("grdSucursal"));
        const int fila = static_cast<int>(m->rows().size());
        // The keys are sent from within a running event loop, as in the program. An ASSERT in this
        // block leaves the block alone, and the checks after it still run.
        vt::test::fromEventLoop([&] {
            g->setFocus();
            g->setCurrentIndex(m->index(fila, 0));
            QCoreApplication::processEvents();
            vt::test::realKey(Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor));
            // Enter is tried with the code alone, so the row is refused for its missing name. The
            // other pass goes on to the name and cancels before an address exists.
            QTest::keyClicks(editor, cancelada ? QStringLiteral("7") : QStringLiteral("123"));
            if (!cancelada) {
                vt::test::realKey(Qt::Key_Return);
                // The wait gives a box that would appear late the time to do so, so that a second
                // one would be counted.
                QTest::qWait(50);
                return;
            }
            vt::test::realKey(Qt::Key_Tab);
            QCoreApplication::processEvents();
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // Tab may have opened the name's editor by itself; F2 is sent only when it did not.
            if (!editor || !g->viewport()->isAncestorOf(editor)) {
                vt::test::realKey(Qt::Key_F2);
                editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            }
            ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor));
            QTest::keyClicks(editor, QStringLiteral("NORTE"));
            auto* cancelar = child<BtnTR>(w, QStringLiteral("cmdNav(1)"));
            vt::test::realClick(cancelar->findChild<QWidget*>(QStringLiteral("Label1")), QPoint(5, 5));
            QTest::qWait(50);
        });
        if (cancelada) {
            // One text means that only the cancel question was shown. The half-typed branch has no
            // address, yet cancelling must not bring up the message about it.
            ASSERT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
            EXPECT_TRUE(cajas.texts().front().contains(QStringLiteral("¿Desea realmente Cancelar?")));
            EXPECT_FALSE(w.isVisible());
            // The definitions are read after the window has closed, with the backup put back, so
            // neither the code nor the name typed may be found.
            EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT COUNT(*) FROM Sucursales WHERE sCodSuc = '7'")).toInt(),
                      0);
        } else {
            // The list is compared as a whole, so a second box with the same text would fail as
            // well.
            EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral("Ingrese el Nombre de la Sucursal")});
            EXPECT_TRUE(cajas.allTookFocus());
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.nPasoActual(), 11);
        }
    }
}

// A stored branch's name blanked in its open editor, then "Anterior": the one box of the refused
// cell, the step is not left, the stored name stays and the editor keeps the cell for the user.
TEST_F(SetupTest, ABranchNameRefusedInItsEditorKeepsTheStepFromAnterior)
{
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.resize(760, 520);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    toBranches(w);
    // The branch is stored first, so there is an earlier name to keep. The messages are cleared
    // afterwards, which lets the later checks count the boxes of the refusal alone.
    ASSERT_TRUE(addBranch(w, QStringLiteral("NOR"), QStringLiteral("Norte"), QStringLiteral("Calle 1")));
    install.messages().clear();
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
    auto* g = child<QTableView>(w, QStringLiteral("grdSucursal"));
    const int fila = static_cast<int>(m->rows().size()) - 1;
    g->setFocus();
    g->setCurrentIndex(m->index(fila, 1));
    QCoreApplication::processEvents();
    // The key goes to whatever holds the focus, be it the grid or an editor that is already open
    // in it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    auto* anterior = child<BtnTR>(w, QStringLiteral("cmdNav(2)"));
    // "Anterior" first has to commit the open editor. The empty name is refused there, and this
    // refusal must also stop the move to the previous step.
    QTest::mouseClick(anterior->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(install.messages().boxTexts().size(), 1) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(w.nPasoActual(), 11) << "the step was left";
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT sNomSuc FROM Sucursales WHERE sCodSuc = 'NOR'")).toString(),
              QStringLiteral("Norte"));
    auto* otra = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_TRUE(otra && g->viewport()->isAncestorOf(otra)) << "the cell's editor is open again";
    // The reopened editor must stand on the name of the same row, not merely somewhere in the
    // grid, so that what is typed next mends the refused cell.
    EXPECT_EQ(g->currentIndex(), m->index(fila, 1));

    // Mended, the next click goes back.
    ASSERT_TRUE(otra);
    otra->selectAll();
    QTest::keyClicks(otra, QStringLiteral("Norte Grande"));
    QTest::mouseClick(anterior->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_NE(w.nPasoActual(), 11);
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT sNomSuc FROM Sucursales WHERE sCodSuc = 'NOR'")).toString(),
              QStringLiteral("Norte Grande"));
    // The count still includes the box of the first attempt, so 1 here means that the mended name
    // brought no further message.
    EXPECT_EQ(install.messages().boxTexts().size(), 1) << install.messages().boxTexts().join('|').toStdString();
}

// Follows one change of entry mode from the grid to the books. Agreeing queues the deletion,
// leaving the step writes the definitions, and only the update at the summary removes the
// document.
TEST_F(SetupTest, CompanyBooksStepAsksTheMonthsAndEmptiesTheWorkTable)
{
    books(QStringLiteral("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra) VALUES (3, 1, 30)"));
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.show();
    toCompanyBooks(w);
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datLibroEmpresa"));
    auto* g = child<QTableView>(w, QStringLiteral("grdLibroEmpresa"));
    // One row for each of the seven books; row 2 holds the purchases. Column 1 is the origin,
    // column 2 the entry mode and column 3 the assignment to branches.
    ASSERT_EQ(m->rowCount(), 7);
    EXPECT_EQ(m->index(2, 0).data().toString(), QStringLiteral("Compras"));
    EXPECT_EQ(m->index(2, 1).data().toString(), QStringLiteral("Vantorel/Form 50 Avanzado"));
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmWizard_libros.png"));

    // Purchases totalized: its documents of March are to go (Yes); this month only (No).
    g->setCurrentIndex(m->index(2, 2));
    // The deletion question comes while the cell is being set, so its answer has to be queued
    // beforehand. The question about the months comes later, on leaving the step, and gets its own
    // answer there.
    install.messages().queueAnswer(Answer::Yes);
    ASSERT_TRUE(m->setData(m->index(2, 2), QStringLiteral("Totalizado"), Qt::EditRole));
    EXPECT_EQ(w.borradosPendientes().pendientes().size(), 1u);
    install.messages().queueAnswer(Answer::No);
    w.cmdNav_Click(3);
    EXPECT_EQ(w.nPasoActual(), 2);
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(
        QStringLiteral("¿Desea utilizar esta nueva combinación de Tipos de Ingreso para los Libros de la Sucursal")));
    const QString ing = QStringLiteral("SELECT nIngCom FROM SucDetalles WHERE nlNumItemSuc = 1 AND nMesWrk = ?");
    // An entry mode of 1 is totalized and 0 detailed. The answer No kept the change to March, so
    // April still holds 0.
    EXPECT_EQ(scalar(defPath(), ing, {3}).toInt(), 1);
    EXPECT_EQ(scalar(defPath(), ing, {4}).toInt(), 0);
    // The grid works on the TiposIngreso table as scratch space. It must be empty again once the
    // step is left, or its rows would mix with those of the next visit.
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT Count(*) FROM TiposIngreso")).toInt(), 0);
    EXPECT_EQ(booksCount(QStringLiteral("FacturaCompras"), 1), 1);

    // Entering and leaving again without a change asks and writes nothing.
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 19);
    const auto antes = install.messages().boxTexts().size();
    w.cmdNav_Click(3);
    EXPECT_EQ(install.messages().boxTexts().size(), antes);

    w.cmdNav_Click(4);
    ASSERT_EQ(w.nPasoActual(), 18);
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmWizard_resumen.png"));
    w.cmdNav_Click(4);
    EXPECT_TRUE(w.isHidden());
    // The purchase document goes only now, with the update. The same count was still 1 after the
    // step had been left.
    EXPECT_EQ(booksCount(QStringLiteral("FacturaCompras"), 1), 0);
}

// Purchases totalized all year, with documents in June, turned detailed from March to December:
// June is asked for as March would be. No keeps June's book as it was (and its documents); Yes
// queues their deletion for "Actuali&zar"; July, without documents, changes without a question.
TEST_F(SetupTest, TheSwitchToDecemberAsksForEachLaterMonthWithDocuments)
{
    for (const Answer junio : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(junio == Answer::Yes ? "Yes" : "No");
        // The passes share the books database, and after No the June document is still there. The
        // table is emptied so that each pass begins with exactly one.
        books(QStringLiteral("DELETE FROM FacturaCompras"));
        books(QStringLiteral("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra) VALUES (6, 1, 30)"));
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        w.show();
        {
            vt::db::Database db;
            vt::db::Error err;
            ASSERT_TRUE(db.open(defPath(), err));
            // Written straight into the file before the book step is entered, so the grid reads a
            // year of totalized purchases. It also undoes the months that the first pass turned
            // detailed. The block closes the connection before the window goes on.
            ASSERT_TRUE(db.execute(QStringLiteral("UPDATE SucDetalles SET nIngCom = 1 WHERE nlNumItemSuc = 1"), err));
        }
        toCompanyBooks(w);
        auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datLibroEmpresa"));
        child<QTableView>(w, QStringLiteral("grdLibroEmpresa"))->setCurrentIndex(m->index(2, 2));
        ASSERT_EQ(m->index(2, 2).data().toString(), QStringLiteral("Totalizado"));
        install.messages().clear();
        ASSERT_TRUE(m->setData(m->index(2, 2), QStringLiteral("Detallado"), Qt::EditRole));
        EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << "March holds no purchases";
        // The answers are taken in order: the first is for the stretch to December, the second for
        // June. July has no documents, so no third answer is needed.
        install.messages().queueAnswer(Answer::Yes); // from this month to December
        install.messages().queueAnswer(junio);
        w.cmdNav_Click(3);
        EXPECT_EQ(w.nPasoActual(), 2);
        const QStringList textos = install.messages().boxTexts();
        // Two boxes in all: the question about the months and the one about June. A box for July
        // or another empty month would make the list longer.
        ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(textos[1],
                  QStringLiteral("Se ha detectado que para el Mes de Junio ya se ha ingresado información en "
                                 "IVA en el Libro de Compras , por lo tanto no es posible cambiar el Origen "
                                 "ni el Tipo de Ingreso\n¿Desea eliminar dicha información de IVA para "
                                 "poder realizar este cambio?"));
        const QString ing = QStringLiteral("SELECT nIngCom FROM SucDetalles WHERE nlNumItemSuc = 1 AND nMesWrk = ?");
        for (int mes : {3, 4, 7, 12})
            EXPECT_EQ(scalar(defPath(), ing, {mes}).toInt(), 0) << mes;
        // June follows its own answer while the months around it change. No leaves it totalized
        // (1) with its document, Yes makes it detailed (0) and queues the deletion.
        EXPECT_EQ(scalar(defPath(), ing, {6}).toInt(), junio == Answer::Yes ? 0 : 1);
        EXPECT_EQ(w.borradosPendientes().pendientes().size(), junio == Answer::Yes ? 1u : 0u);
        // The deletion agreed waits for "Actuali&zar", as a change in the month at hand does.
        EXPECT_EQ(booksCount(QStringLiteral("FacturaCompras"), 1), 1);
        w.cmdNav_Click(4);
        ASSERT_EQ(w.nPasoActual(), 18);
        w.cmdNav_Click(4);
        EXPECT_TRUE(w.isHidden());
        // Only an agreed deletion is carried out by the update. Without it the June document must
        // still be there, matching the totalized mode June kept.
        EXPECT_EQ(booksCount(QStringLiteral("FacturaCompras"), 1), junio == Answer::Yes ? 0 : 1);
    }
}

// Clicks a check cell as a user does: on its box, in the view's viewport.
void clickCheckBox(QTableView* view, const QModelIndex& index)
{
    // initStyleOption is protected in the delegate; the derived type makes it public, so the
    // cell's style option can be filled here as the delegate fills it for painting.
    struct Probe : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    } probe;
    // The cell's rectangle is given in viewport coordinates, so the cell has to be scrolled into
    // view before it is asked for.
    view->scrollTo(index);
    QStyleOptionViewItem opt;
    opt.initFrom(view->viewport());
    opt.rect = view->visualRect(index);
    probe.initStyleOption(&opt, index);
    // The style decides where the check box lies within a cell. A click elsewhere in the cell
    // would select it without changing the tick, so the centre of this rectangle is the place to
    // press.
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

// "Asigna a Sucursales" ticked with the mouse is what the step stores; the branch step then
// lists the book, and leaving it stores the entry mode and origin it shows.
TEST_F(SetupTest, ABranchTickClickedIsStoredAndTheBranchStepStoresWhatItShows)
{
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.show();
    toCompanyBooks(w);
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datLibroEmpresa"));
    auto* g = child<QTableView>(w, QStringLiteral("grdLibroEmpresa"));
    ASSERT_EQ(m->index(2, 0).data().toString(), QStringLiteral("Compras"));
    clickCheckBox(g, m->index(2, 3));
    EXPECT_EQ(m->index(2, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Clicking another row leaves row 2 as a user would, so the tick has to survive the change of
    // row before the step is left.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(4, 0)).center());
    install.messages().queueAnswer(Answer::Yes); // from this month to December
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 2) << install.messages().boxTexts().join('|').toStdString();
    const QString suc = QStringLiteral("SELECT nSucCom FROM SucDetalles WHERE nlNumItemSuc = 1 AND nMesWrk = ?");
    EXPECT_EQ(scalar(defPath(), suc, {3}).toInt(), 1);
    EXPECT_EQ(scalar(defPath(), suc, {12}).toInt(), 1);
    // February lies before the period's month, so the stretch from March to December must leave it
    // as it was.
    EXPECT_EQ(scalar(defPath(), suc, {2}).toInt(), 0);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 19);
    // On the second visit the tick is read back from the definitions, which shows that the step
    // loads what it stored.
    EXPECT_EQ(m->index(2, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    w.cmdNav_Click(3);

    // A branch: its book step lists the purchases, and "Detallado" as shown is what it stores.
    w.cmdNav_Click(2);
    ASSERT_EQ(w.nPasoActual(), 1);
    child<QRadioButton>(w, QStringLiteral("rdbSucursal"))->setChecked(true);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 11);
    ASSERT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), QStringLiteral("Calle 2")));
    auto* ms = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
    // No limits the availability to March. The later steps need an available branch in the month
    // at hand and no more.
    install.messages().queueAnswer(Answer::No);
    ms->setData(ms->index(0, 3), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(ms->acceptRow(0));
    const int sucursal = ms->rows()[0].key.toInt();
    // The steps after 11 work on the branch that is current in the grid, so the row is chosen
    // before moving on.
    child<QTableView>(w, QStringLiteral("grdSucursal"))->setCurrentIndex(ms->index(0, 0));
    // The number of steps between 11 and 17 depends on which optional ones are open. The longest
    // road is 12, 13, 14, 15, 16 and 17, six moves, and the loop stops as soon as 17 is reached.
    for (int i = 0; i < 6 && w.nPasoActual() != 17; ++i)
        w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 17) << install.messages().boxTexts().join('|').toStdString();
    auto* mt = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datTiposIngreso"));
    // Purchases are the single book assigned to branches above, so the branch step has a single
    // row.
    ASSERT_EQ(mt->rowCount(), 1);
    EXPECT_EQ(mt->index(0, 0).data().toString(), QStringLiteral("Compra"));
    EXPECT_EQ(mt->index(0, 2).data().toString(), QStringLiteral("Detallado"));
    // IFNULL keeps an unset entry mode apart from 0, which means detailed. The second part is the
    // origin, where 9 marks a book not kept.
    const QString modos = QStringLiteral("SELECT IFNULL(nIngCom, 'vacío') || '/' || nOriCom FROM SucDetalles "
                                         "WHERE nlNumItemSuc = ? AND nMesWrk = ?");
    // The grid shows "Detallado" although the stored mode is still empty. Leaving the step has to
    // write the value shown, even though that cell was not touched.
    EXPECT_EQ(scalar(defPath(), modos, {sucursal, 3}).toString(), QStringLiteral("vacío/9"));
    ASSERT_TRUE(mt->setData(mt->index(0, 1), QStringLiteral("Vantorel/Form 50 Avanzado"), Qt::EditRole));
    install.messages().queueAnswer(Answer::Yes);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 11) << install.messages().boxTexts().join('|').toStdString();
    // The first 0 is the detailed mode and the second the origin chosen. December equals March
    // because the answer was Yes to the whole stretch.
    EXPECT_EQ(scalar(defPath(), modos, {sucursal, 3}).toString(), QStringLiteral("0/0"));
    EXPECT_EQ(scalar(defPath(), modos, {sucursal, 12}).toString(), QStringLiteral("0/0"));

    // With documents of the month, choosing again the mode the cell shows asks nothing.
    books(QStringLiteral("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra) VALUES (3, ?, 30)"),
          {sucursal});
    for (int i = 0; i < 6 && w.nPasoActual() != 17; ++i)
        w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 17);
    install.messages().clear();
    // Setting a cell to the value it shows is not a change. Were it treated as one, the document
    // just added would bring up the deletion question.
    ASSERT_TRUE(mt->setData(mt->index(0, 2), QStringLiteral("Detallado"), Qt::EditRole));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_TRUE(w.borradosPendientes().pendientes().empty());
    EXPECT_EQ(booksCount(QStringLiteral("FacturaCompras"), sucursal), 1);
}

TEST_F(SetupTest, AgreedDeletionWaitsForUpdateAndCancelKeepsTheDocuments)
{
    // A branch with documents of March in two books.
    for (bool actualizar : {false, true}) {
        SCOPED_TRACE(actualizar ? "update" : "cancel");
        // Each pass starts from new definitions made from the template, so the branch SUR can be
        // added again without being refused as a duplicate.
        QFile::remove(defPath());
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        w.show();
        toBranches(w);
        ASSERT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), QStringLiteral("Calle 2")));
        auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
        const int sucursal = m->rows()[0].key.toInt();
        // The branch is made available in March alone, and the documents come after it. Switching
        // it off later therefore has something to ask about.
        install.messages().queueAnswer(Answer::No);
        ASSERT_TRUE(m->setData(m->index(0, 3), Qt::Checked, Qt::CheckStateRole));
        ASSERT_TRUE(m->acceptRow(0));
        books(QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc) VALUES (3, ?)"), {sucursal});
        books(QStringLiteral("INSERT INTO Retenciones (nMesWrk, nlNumItemSuc) VALUES (3, ?)"), {sucursal});

        // Unavailable: deletion agreed (Yes), this month only (No).
        install.messages().queueAnswer(Answer::Yes);
        install.messages().queueAnswer(Answer::No);
        ASSERT_TRUE(m->setData(m->index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
        ASSERT_TRUE(m->acceptRow(0));
        EXPECT_EQ(w.borradosPendientes().pendientes().size(), 1u);
        // Agreeing and accepting the row have changed the definitions but not the books; the
        // document is still counted until the update.
        EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 1);

        if (actualizar) {
            w.cmdNav_Click(4);
            ASSERT_EQ(w.nPasoActual(), 18);
            w.cmdNav_Click(4);
            EXPECT_TRUE(w.isHidden());
            EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 0);
            EXPECT_EQ(booksCount(QStringLiteral("Retenciones"), sucursal), 0);
        } else {
            // The backup is read before cancelling, because the cancelling renames it away and
            // nothing would be left to compare with.
            const QByteArray respaldo = bytes(wizPath());
            w.cmdNav_Click(1);
            EXPECT_TRUE(w.isHidden());
            EXPECT_EQ(bytes(defPath()), respaldo);
            EXPECT_FALSE(QFile::exists(wizPath()));
            EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 1);
            // Cancelling kept the documents, as it should. They are removed by hand so that the
            // update pass counts just its own.
            books(QStringLiteral("DELETE FROM Remuneraciones"));
            books(QStringLiteral("DELETE FROM Retenciones"));
        }
    }
}

// A deletion is queued as soon as the cell changes, before the row is accepted. Esc gives the
// row's change up, so it must take that queue entry along; otherwise the next update would delete
// the documents of a branch that stayed available.
TEST_F(SetupTest, EscDropsTheDeletionOfTheRowsChange)
{
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.show();
    toBranches(w);
    ASSERT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), QStringLiteral("Calle 2")));
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
    auto* g = child<QTableView>(w, QStringLiteral("grdSucursal"));
    const int sucursal = m->rows()[0].key.toInt();
    install.messages().queueAnswer(Answer::No);
    ASSERT_TRUE(m->setData(m->index(0, 3), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m->acceptRow(0));
    books(QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc) VALUES (3, ?)"), {sucursal});
    g->setCurrentIndex(m->index(0, 3));
    ASSERT_TRUE(m->setData(m->index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(w.borradosPendientes().vacia());
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(w.borradosPendientes().vacia());
    // The grid keeps a ticked cell as -1, so this is the availability from before the change.
    EXPECT_EQ(m->rows()[0].values[3].toInt(), -1);
    w.cmdNav_Click(4);
    w.cmdNav_Click(4);
    // The update runs to its end after Esc, and the document is still counted. The deletion was
    // really dropped and not just hidden from the list.
    EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 1);
}

// The update must act as a whole. A deletion that fails in the second book has to undo the one
// already done in the first, put the version back and leave the window and the backup for another
// try.
TEST_F(SetupTest, FailedQueuedDeletionStopsTheUpdateWithNothingDeleted)
{
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.show();
    toBranches(w);
    ASSERT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), QStringLiteral("Calle 2")));
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
    const int sucursal = m->rows()[0].key.toInt();
    install.messages().queueAnswer(Answer::No);
    m->setData(m->index(0, 3), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(m->acceptRow(0));
    books(QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc) VALUES (3, ?)"), {sucursal});
    books(QStringLiteral("INSERT INTO Retenciones (nMesWrk, nlNumItemSuc) VALUES (3, ?)"), {sucursal});
    install.messages().queueAnswer(Answer::Yes);
    install.messages().queueAnswer(Answer::No);
    ASSERT_TRUE(m->setData(m->index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(m->acceptRow(0));
    // The withholdings deletion fails after the remunerations one ran.
    books(QStringLiteral("DROP TABLE Retenciones"));
    w.cmdNav_Click(4);
    w.cmdNav_Click(4);
    EXPECT_FALSE(w.isHidden());
    EXPECT_EQ(w.nPasoActual(), 18);
    EXPECT_TRUE(QFile::exists(wizPath()));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/D2021_02.txt")));
    // The remunerations row is back although its deletion had run before the failure, so both
    // deletions belong to one transaction.
    EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 1);
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'")).toString(),
              QStringLiteral("1"));
    w.cmdNav_Click(1);
}

// What a killed "Actualizar" or a killed session leaves, found by the next opening.
TEST_F(SetupTest, AKilledFinishIsCompletedOrForgottenAndTheBackupOfAKilledSessionKept)
{
    const QString resumen = folder + QStringLiteral("/D2021_02.txt");
    struct Case {
        const char* what;
        int versionInFile; // the definitions' version when the finish was killed
        bool completed;
    };
    for (const Case& c : {Case{"killed after its version", 2, true}, Case{"killed before its version", 1, false}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(defPath());
        QFile::remove(wizPath());
        QFile::remove(resumen);
        {
            frmWizard w;
            ASSERT_TRUE(w.cargar());
            w.cmdNav_Click(1);
        }
        books(QStringLiteral("DELETE FROM Remuneraciones"));
        books(QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc) VALUES (3, 1)"));
        const auto archivos = vt::shell::setup::archivosDefinicion(gDatosAsistente);
        vt::shell::setup::Finalizacion fin;
        fin.version = 2;
        fin.resumen = resumen;
        fin.texto = QStringLiteral("RESUMEN");
        // One deletion: establishment 1, month 3, book 0, which is the remunerations book. The row
        // inserted above is the one it covers.
        fin.borrados = {{1, 3, 0}};
        vt::db::Error err;
        ASSERT_TRUE(vt::shell::setup::escribirFinalizacion(archivos, fin, err));
        {
            vt::db::Database db;
            ASSERT_TRUE(db.open(defPath(), err));
            // Sets the one thing that differs between the cases. Written 2 equals fin.version and
            // the finish is completed; written 1 is below it and the finish is forgotten.
            GrabarVersionDefinicion(db, c.versionInFile);
        }
        ASSERT_TRUE(vt::fs::copyFile(defPath(), wizPath(), true));
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        // The written finish is gone in both cases. If it stayed after being forgotten, a later
        // update reaching version 2 could make it look like one to complete.
        EXPECT_FALSE(QFile::exists(vt::shell::setup::rutaFinalizacion(archivos)));
        EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), 1), c.completed ? 0 : 1);
        EXPECT_EQ(QFile::exists(resumen), c.completed);
        EXPECT_EQ(gDatosAsistente.nVersionDefinicion, c.versionInFile);
        // This session's backup is the definitions as they stand now.
        EXPECT_EQ(bytes(wizPath()), bytes(defPath()));
        w.cmdNav_Click(1);
    }

    // A session killed after it changed the definitions: the next opening keeps its backup, so
    // "Cancelar" still goes back to the definitions from before it.
    QFile::remove(wizPath());
    QByteArray antes;
    {
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        // Taken right after the opening, before the branch is added, so it is the state that
        // "Cancelar" has to return to two windows later.
        antes = bytes(wizPath());
        w.show();
        toBranches(w);
        ASSERT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), QStringLiteral("Calle 2")));
    } // never ended: as a killed program leaves it
    // Makes sure that the killed session did change the file; otherwise the comparison at the end
    // would hold without a restore.
    ASSERT_NE(bytes(defPath()), antes);
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    // A new copy taken by this opening would contain the branch SUR. The backup must still be the
    // one from before the killed session.
    EXPECT_EQ(bytes(wizPath()), antes);
    install.messages().queueAnswer(Answer::Yes);
    w.cmdNav_Click(1);
    EXPECT_EQ(bytes(defPath()), antes);
}

// The backup a killed session left goes back only over the definitions it was taken from: a
// change by another road since (a received package renames a new file in) is kept.
TEST_F(SetupTest, TheBackupOfAKilledSessionNeverUndoesALaterChange)
{
    const QString nueva = folder + QStringLiteral("/recibida.mdb");
    const auto renombradaEnSuLugar = [&](int version) { receivedInPlace(defPath(), version); };
    // The note beside the backup records which definitions it was taken from. An opening compares
    // it with the file it finds before trusting the backup for "Cancelar".
    const QString nota = wizPath() + QStringLiteral(".id");
    struct Case {
        const char* what;
        std::function<void()> cambio;
        // True where the backup still belongs to the definitions, so that cancelling returns to
        // it. False where the file has changed by another road and must be kept.
        bool respaldoVigente;
        int version; // of the definitions after "Cancelar"; 0: as they were
    };
    const Case cases[] = {
        {"a received package of version 7", [&] { renombradaEnSuLugar(7); }, false, 7},
        {"a received package of the same version", [&] { renombradaEnSuLugar(0); }, false, 0},
        // Two packages later, the second's file may be given the inode number the note was taken on.
        {"a received package of the same version in the noted inode",
         [&] {
             // The new content is written into the existing file, which keeps its inode, and the
             // version is the same too. Neither of the two can tell the change, so something
             // within the content has to.
             laidOutReceived(defPath(), nueva, 0);
             QFile f(defPath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             ASSERT_GT(f.write(bytes(nueva)), 0);
         },
         false, 0},
        // Killed after the backup was in place and before its note.
        {"a backup without its note, then a package of the same version",
         [&] {
             ASSERT_TRUE(QFile::remove(nota));
             renombradaEnSuLugar(0);
         },
         false, 0},
        {"the version changed in place", [&] { addNorte(defPath(), 7); }, false, 7},
        {"a plain reopening", [] {}, true, 0},
        {"a backup of an earlier program",
         [&] {
             // Without the note and without the Generacion row the backup carries no mark to
             // compare. It must then still be accepted, or sessions killed under such a program
             // could not be cancelled.
             ASSERT_TRUE(QFile::remove(nota));
             vt::db::Database db;
             vt::db::Error err;
             ASSERT_TRUE(db.open(wizPath(), err));
             ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM Parametros WHERE sCampo = 'Generacion'"), err));
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pattern takes the definitions, the backup, its note and a written finish together,
        // so no case sees marks from the one before.
        for (const QString& f : QDir(folder).entryList({QStringLiteral("DefL2021*")}, QDir::Files))
            QFile::remove(folder + QLatin1Char('/') + f);
        QByteArray antes;
        int versionAntes = 0;
        {
            frmWizard w;
            ASSERT_TRUE(w.cargar());
            antes = bytes(wizPath());
            // The version is kept because some cases leave it unchanged; for them the last check
            // compares with this value.
            versionAntes = gDatosAsistente.nVersionDefinicion;
            w.show();
            toBranches(w);
            ASSERT_TRUE(addBranch(w, QStringLiteral("SUR"), QStringLiteral("Sur"), QStringLiteral("Calle 2")));
        } // never ended: as a killed program leaves it
        // The assistant's connection is closed before the file is replaced, as it would be with
        // the program gone. The change then meets a file that nobody holds open.
        gGestorBDAsistente.reset();
        c.cambio();
        install.messages().clear();
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        install.messages().queueAnswer(Answer::Yes);
        w.cmdNav_Click(1);
        gGestorBDAsistente.reset();
        if (c.respaldoVigente) {
            // Going back to the backup removes the branch of the killed session, which is what
            // cancelling it means.
            EXPECT_EQ(
                scalar(defPath(), QStringLiteral("SELECT Count(*) FROM Sucursales WHERE sCodSuc = 'SUR'")).toInt(), 0);
            if (QFile::exists(nota)) {
                EXPECT_EQ(bytes(defPath()), antes);
            }
            continue;
        }
        EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT Count(*) FROM Sucursales WHERE sCodSuc = 'NORTE'")).toInt(),
                  1);
        // SUR is present because the received file was copied from the definitions that already
        // had it. Together with NORTE it shows that the changed file was kept whole instead of
        // being mixed with the backup.
        EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT Count(*) FROM Sucursales WHERE sCodSuc = 'SUR'")).toInt(),
                  1);
        // A case with version 7 expects 7, and one with 0 expects the version read before the
        // change.
        EXPECT_EQ(
            scalar(defPath(), QStringLiteral("SELECT Val(sValor) FROM Parametros WHERE sCampo = 'Version'")).toInt(),
            c.version ? c.version : versionAntes);
    }
}

// A finish killed past its version is completed by the next period opening, not only by the
// assistant's: the period never works with the new definitions and the documents they drop. The
// deletions write the month's purchase codes, so the completion waits for the Form 29 database.
TEST(SetupPeriodOpening, AKilledFinishIsCompletedWhenAPeriodOpens)
{
    const QStringList codigos{QStringLiteral("761"), QStringLiteral("762"), QStringLiteral("765"),
                              QStringLiteral("766")};
    // Gathers what can be seen after a finish: the codes, the purchase documents and the three
    // files. Comparing whole outcomes states the rule directly: a killed finish must end as one
    // that was not killed.
    struct Outcome {
        std::vector<double> codes;
        double compras = 0;
        bool finish = false, backup = false, summary = false;
        // The defaulted comparison covers each member, so a field added here is compared without
        // further work.
        bool operator==(const Outcome&) const = default;
    };
    // "killed": the finish written and its version committed, then the program gone; the main
    // window's next opening completes it. Otherwise the finish runs to its end in the open period.
    const auto run = [&](bool killed, int versionInFile) {
        vt::app::registerModules();
        vt::test::ShellInstall install;
        // Held by pointer so that the window can be destroyed before the session state is reset at
        // the end of the run.
        auto main = std::make_unique<MdiMain>();
        main->splashSeconds = 0;
        EXPECT_TRUE(main->start()) << install.messages().boxTexts().join('|').toStdString();
        DatosAsistente datos;
        datos.sCarpetaRut = vt::test::kSampleRut;
        datos.nAnoAsistente = 2021;
        const auto archivos = setup::archivosDefinicion(datos);
        vt::db::Error err;
        // The month's purchases as the book stored them: a document and the codes it gave.
        EXPECT_TRUE(vt::books::booksDatabase().execute(
            QStringLiteral("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra) VALUES (12, 1, 30)"), err))
            << err.text.toStdString();
        // The codes start at 5, so the zeros expected afterwards can only come from the completion
        // and not from a code that was never written.
        for (const QString& codigo : codigos) {
            double numErr = 0;
            GrabarCodigoF29(codigo, 5, numErr);
        }
        EXPECT_TRUE(vt::fs::copyFile(archivos.base, archivos.respaldo, true));
        setup::Finalizacion fin;
        fin.version = 2;
        fin.resumen = archivos.carpeta + QStringLiteral("/D2021_02.txt");
        fin.texto = QStringLiteral("RESUMEN");
        // Establishment 1, month 12 and book 2, the purchases; this is the document inserted
        // above.
        fin.borrados = {{1, 12, 2}};
        EXPECT_TRUE(setup::escribirFinalizacion(archivos, fin, err));
        {
            vt::db::Database db;
            EXPECT_TRUE(db.open(archivos.base, err));
            GrabarVersionDefinicion(db, versionInFile);
        }
        install.messages().clear();
        vt::db::Error aviso;
        // The killed run leaves everything to the menu command that opens a period. The other
        // calls the completion itself while the Form 29 database is already open.
        if (killed)
            main->command(QStringLiteral("menAbrir"))->trigger();
        else
            EXPECT_TRUE(setup::completarFinalizacion(archivos, fin, err, aviso)) << err.text.toStdString();
        // Completing an interrupted finish is silent: the user opening a period is shown no box
        // about it.
        EXPECT_EQ(install.messages().boxTexts(), QStringList());
        Outcome o;
        for (const QString& codigo : codigos)
            o.codes.push_back(vt::f29::f29Database()
                                  .scalar(QStringLiteral("SELECT f29Valor FROM F29_child_1 WHERE f29Mes = '12' AND "
                                                         "f29Codigo = ?"),
                                          {codigo}, err)
                                  .toDouble());
        o.compras = vt::books::booksDatabase()
                        .scalar(QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nMesWrk = 12"), err)
                        .toDouble();
        o.finish = QFile::exists(setup::rutaFinalizacion(archivos));
        o.backup = QFile::exists(archivos.respaldo);
        o.summary = QFile::exists(fin.resumen);
        // The window is unloaded and destroyed first, and the state it uses is reset after that.
        // In the other order it would be closing on globals that had already been cleared.
        main->Unload();
        main.reset();
        vt::session::reset();
        vt::shell::resetState();
        return o;
    };
    const Outcome unkilled = run(false, 2);
    EXPECT_EQ(unkilled.codes, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(unkilled.compras, 0);
    {
        SCOPED_TRACE("killed after its version");
        EXPECT_EQ(run(true, 2), unkilled);
    }
    {
        SCOPED_TRACE("killed before its version");
        // With version 1 the finish never took effect. The document stays, the written finish is
        // dropped without a summary, and the backup remains, since the session before the kill may
        // still be cancelled.
        const Outcome o = run(true, 1);
        EXPECT_EQ(o.compras, 1);
        EXPECT_FALSE(o.finish);
        EXPECT_TRUE(o.backup);
        EXPECT_FALSE(o.summary);
    }
}

// A finish killed past its version (the process killed at its first write to the books, where its
// deletions begin), then the installation opened under another path: one opening completes it in
// the taxpayer folder as it is reached now, whatever path the finish was written under; the next
// opening shows nothing and the assistant opens.
TEST_F(SetupTest, AKilledFinishIsCompletedWhereverTheInstallationIsOpenedNext)
{
    // The three flags are independent, but each case sets just the ones it needs. A finish without
    // them is the plain move of the installation.
    struct Case {
        const char* what;
        bool rutaCompleta;     // the finish as the last release wrote it: the summary's whole path
        bool viejaSigue;       // the old path still leads to a taxpayer folder
        bool resumenImposible; // something in the way of the summary
    };
    const Case cases[] = {
        {"moved", false, false, false},
        {"moved, the last release's finish", true, false, false},
        {"the last release's finish, its old place still there", true, true, false},
        {"the summary cannot be written", false, false, true},
    };
    const QString antes = install.root();
    // A neighbouring folder of the same parent, so that the whole installation can be moved there
    // with a single rename.
    const QString otra = QFileInfo(antes).absolutePath() + QStringLiteral("/OTRA");
    const QString otraCarpeta = otra + QStringLiteral("/RUTS/12345678");
    const auto archivos = setup::archivosDefinicion(gDatosAsistente);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        int sucursal = 0;
        {
            frmWizard w;
            ASSERT_TRUE(w.cargar());
            w.show();
            sucursal = queueBranchDeletion(w);
            w.cmdNav_Click(4);
            ASSERT_EQ(w.nPasoActual(), 18);
            // The process is ended at the first write to the books file. By then the finish has
            // been written and the version raised, while the deletions have not begun.
            ASSERT_TRUE(vt::test::killat::killedAt("/Nol2021.mdb", 1, [&] { w.cmdNav_Click(4); }));
        } // the window as the killed program left it
        gGestorBDAsistente.reset();
        // These two checks prove that the kill came at the intended moment. With version 1 the
        // next opening would forget the finish instead of completing it.
        ASSERT_EQ(definitionsVersion(), 2);
        ASSERT_TRUE(QFile::exists(setup::rutaFinalizacion(archivos)));
        if (c.rutaCompleta) {
            setup::Finalizacion fin = setup::leerFinalizacion(archivos);
            // The summary's whole path is put into the finish, pointing to the old place. The
            // completion must take from it no more than it needs and write into the folder as it
            // is reached now.
            fin.resumen = folder + QStringLiteral("/D2021_02.txt");
            vt::db::Error err;
            ASSERT_TRUE(setup::escribirFinalizacion(archivos, fin, err));
        }

        // The books are closed before their folder is renamed, then opened again under the new
        // root. The program folder is changed in between, because the assistant finds the
        // taxpayer's files through it.
        vt::books::booksAliasManager().closeAll();
        ASSERT_TRUE(QDir().rename(antes, otra));
        vt::folders::setProgramFolder(otra + QStringLiteral("/IVA"));
        reopenBooks(otra);
        // An empty taxpayer folder at the old path would accept a summary written there without an
        // error. This is how a completion that follows the stored path is caught.
        if (c.viejaSigue)
            ASSERT_TRUE(QDir().mkpath(folder));
        // A folder bearing the summary's name makes the writing of that file fail. The deletions
        // must be completed all the same, and the failure told.
        if (c.resumenImposible)
            ASSERT_TRUE(QDir().mkpath(otraCarpeta + QStringLiteral("/D2021_02.txt")));
        install.messages().clear();
        {
            frmWizard w;
            ASSERT_TRUE(w.cargar());
            // The written finish is removed even when the summary could not be written; otherwise
            // each later opening would try it again.
            EXPECT_FALSE(QFile::exists(otraCarpeta + QStringLiteral("/DefL2021.mdb.fin")));
            EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 0);
            EXPECT_EQ(booksCount(QStringLiteral("Retenciones"), sucursal), 0);
            EXPECT_EQ(gDatosAsistente.nVersionDefinicion, 2);
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/D2021_02.txt")));
            // The book modules say their own things about the codes of a Form 29 database that is
            // not open here; the summary is said once, when it cannot be written.
            const QStringList avisos = install.messages().boxTexts().filter(QStringLiteral("resumen"));
            if (c.resumenImposible) {
                ASSERT_EQ(avisos.size(), 1);
                // The message has to name the path in the new place, with a colon before the
                // reason.
                EXPECT_TRUE(avisos.front().contains(otraCarpeta + QStringLiteral("/D2021_02.txt:")))
                    << avisos.front().toStdString();
            } else {
                EXPECT_EQ(avisos.join(QLatin1Char('|')).toStdString(), "");
                // isFile is asked rather than mere existence, since a folder of the same name
                // would also exist.
                EXPECT_TRUE(QFileInfo(otraCarpeta + QStringLiteral("/D2021_02.txt")).isFile());
            }
            install.messages().queueAnswer(Answer::Yes);
            w.cmdNav_Click(1);
        }
        // The finish is done, so the second opening has nothing to say, not even in the case where
        // the summary failed.
        install.messages().clear();
        {
            frmWizard w;
            ASSERT_TRUE(w.cargar());
            EXPECT_EQ(install.messages().boxTexts().join(QLatin1Char('|')).toStdString(), "");
            install.messages().queueAnswer(Answer::Yes);
            w.cmdNav_Click(1);
        }

        // Puts the installation back for the next case. Connections are closed first, then the
        // obstacle and the folder recreated at the old path are removed, since the rename back
        // needs that name free.
        gGestorBDAsistente.reset();
        vt::books::booksAliasManager().closeAll();
        QDir(otraCarpeta + QStringLiteral("/D2021_02.txt")).removeRecursively();
        QDir(antes).removeRecursively();
        ASSERT_TRUE(QDir().rename(otra, antes));
        vt::folders::setProgramFolder(install.programFolder());
        reopenBooks(antes);
    }
}

// A finish whose deletions fail keeps its written finish until they are done. With its version
// undone, "Cancelar" takes it away with the session's changes; with the undoing refused as well
// (a write the program may no longer make) it stays for the next opening, which completes it.
TEST_F(SetupTest, AFinishStoppedAtItsDeletionsKeepsItsNoteUntilTheyAreDone)
{
    // The paths come from the same function the window uses, so the place of the written finish is
    // not spelled out here a second time.
    const auto archivos = setup::archivosDefinicion(gDatosAsistente);
    const auto definiciones = [&](const QString& sql) {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(defPath(), err));
        ASSERT_TRUE(db.execute(sql, err)) << err.text.toStdString();
    };
    int sucursal = 0;
    // The refused case has to come last. It leaves its finish for the next opening, and the checks
    // after the loop are about that one.
    for (const bool versionNegada : {false, true}) {
        SCOPED_TRACE(versionNegada ? "the version's undoing refused" : "the version undone");
        startAfresh();
        {
            frmWizard w;
            ASSERT_TRUE(w.cargar());
            w.show();
            sucursal = queueBranchDeletion(w);
            // A trigger that aborts each deletion from this table makes the queued deletion fail
            // while the table can still be read and counted.
            books(QStringLiteral("CREATE TRIGGER negado BEFORE DELETE ON Remuneraciones BEGIN SELECT RAISE(ABORT, "
                                 "'negado'); END"));
            if (versionNegada)
                definiciones(QStringLiteral("CREATE TRIGGER negado BEFORE UPDATE ON Parametros WHEN OLD.sCampo = "
                                            "'Version' AND NEW.sValor < OLD.sValor BEGIN SELECT RAISE(ABORT, "
                                            "'negado'); END"));
            w.cmdNav_Click(4);
            w.cmdNav_Click(4);
            EXPECT_FALSE(w.isHidden());
            EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 1);
            // The second book is untouched as well, so the failure in the first one stopped the
            // deletions as a whole.
            EXPECT_EQ(booksCount(QStringLiteral("Retenciones"), sucursal), 1);
            EXPECT_TRUE(QFile::exists(setup::rutaFinalizacion(archivos)));
            EXPECT_TRUE(QFile::exists(wizPath()));
            EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/D2021_02.txt")));
            // This value decides what follows. At 1 the session can be cancelled as if the update
            // had not been tried; at 2 the finish counts as taken and has to be completed.
            EXPECT_EQ(definitionsVersion(), versionNegada ? 2 : 1);
            books(QStringLiteral("DROP TRIGGER negado"));
            if (versionNegada) {
                definiciones(QStringLiteral("DROP TRIGGER negado"));
                // Leaves the window without cancelling, so the written finish and version 2 stay
                // on the disk. The triggers are already dropped, and the next opening may do what
                // was refused here.
                continue; // the program gone without a word
            }
            install.messages().queueAnswer(Answer::Yes);
            w.cmdNav_Click(1);
            EXPECT_TRUE(w.isHidden());
            EXPECT_FALSE(QFile::exists(setup::rutaFinalizacion(archivos)));
        }
        gGestorBDAsistente.reset();
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        // After the cancelling no finish is left to complete, so a fresh opening must neither
        // delete the document nor raise the version.
        EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 1);
        EXPECT_EQ(gDatosAsistente.nVersionDefinicion, 1);
        install.messages().queueAnswer(Answer::Yes);
        w.cmdNav_Click(1);
    }
    // The refused one: the next opening does what it wrote down.
    gGestorBDAsistente.reset();
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    // The deletions, the version and the summary now agree, and the written finish is gone: the
    // same end as an update that ran without trouble.
    EXPECT_EQ(booksCount(QStringLiteral("Remuneraciones"), sucursal), 0);
    EXPECT_EQ(gDatosAsistente.nVersionDefinicion, 2);
    EXPECT_FALSE(QFile::exists(setup::rutaFinalizacion(archivos)));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/D2021_02.txt")));
}

// A standard-edition taxpayer's first opening makes its definitions from the template and retires
// the standard edition's month-close table with its index, leaving no set-up backup: a package of
// version 1 received afterwards is what the assistant's "Cancelar" goes back to.
TEST(SetupStandardEdition, TheFirstOpeningLeavesNoBackupThatUndoesAReceivedPackage)
{
    vt::app::registerModules();
    vt::test::ShellInstall install;
    vt::shell::registerShellWindows();
    const QString def = install.taxpayerFile(QStringLiteral("DefL2021.mdb"));
    // The installation comes with definitions already made. They are removed so that opening the
    // period has to make them, as for a taxpayer of the standard edition.
    ASSERT_TRUE(QFile::remove(def));
    // The month-close table and its index are laid out under the names that mark the standard
    // edition. Both must be there for the opening to retire them.
    ASSERT_TRUE(QFile::copy(install.path(QStringLiteral("NEW/TolCier.dbf")),
                            install.taxpayerFile(QStringLiteral("StdCier.dbf"))));
    ASSERT_TRUE(QFile::copy(install.path(QStringLiteral("NEW/TolCi_01.idx")),
                            install.taxpayerFile(QStringLiteral("StdCi_01.idx"))));
    bool cancelado = false;
    // The assistant is cancelled as soon as it opens, and the other windows are played by the
    // fixture. The flag shows that the menu command did reach the assistant, without which the
    // last check would prove nothing.
    install.messages().onModal([&](QDialog& d) {
        auto* w = qobject_cast<frmWizard*>(&d);
        if (!w) {
            install.play(d);
            return;
        }
        install.messages().queueAnswer(Answer::Yes);
        w->cmdNav_Click(1);
        cancelado = true;
    });
    {
        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        // The list must hold the definitions alone. The patterns would also show a backup, its
        // note, a written finish, the retired Std files and hidden .part files left by an
        // unfinished copy.
        EXPECT_EQ(QDir(install.taxpayerFile(QString()))
                      .entryList({QStringLiteral("DefL2021*"), QStringLiteral("Std*"), QStringLiteral(".part.*")},
                                 QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("DefL2021.mdb")});
        // Received as the package load puts definitions in place: the main window's alias closed
        // first and opened again after.
        vt::db::Error err;
        vt::books::booksAliasManager().closeAlias(QStringLiteral("DefL"), err);
        // The flag has to follow the alias that was just closed, so that AbreDefinicionAnio opens
        // the file received instead of taking it as open already.
        gSesionLibros.bDefinicionAbierta = 0;
        receivedInPlace(def, 1);
        AbreDefinicionAnio(false);
        QAction* asistente = main.command(QStringLiteral("menAsistente"));
        ASSERT_TRUE(asistente && asistente->isEnabled());
        install.messages().clear();
        asistente->trigger();
        EXPECT_TRUE(cancelado) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        main.Unload();
    }
    // Version 1 is also what the template gives, so a backup left from the first opening could not
    // be told from this package by its version. NORTE still present means nothing went over it.
    EXPECT_EQ(norteCount(def), 1);
}

TEST_F(SetupTest, TheTaxGridStepsEnlargeTheWindowAndAnotherRunningCopyStopsIt)
{
    {
        frmWizard w;
        ASSERT_TRUE(w.cargar());
        w.show();
        // Measured before the first move, as the height to which the window must return after each
        // of the two tax steps.
        const int normal = w.height();
        if (w.nPasoActual() == 0)
            w.cmdNav_Click(3);
        child<QRadioButton>(w, QStringLiteral("rdbEmpresa"))->setChecked(true);
        w.cmdNav_Click(3);
        ASSERT_EQ(w.nPasoActual(), 2);
        struct Case {
            int opcion, paso, extra;
        };
        // Aspect 4 leads through step 7 to 8 and aspect 5 through 9 to 10. The extra heights
        // differ because each tax grid needs its own room.
        for (const Case c : {Case{4, 8, 105}, Case{5, 10, 98}}) {
            SCOPED_TRACE(c.paso);
            child<QRadioButton>(w, QStringLiteral("rdbCaracterizacion(%1)").arg(c.opcion))->setChecked(true);
            w.cmdNav_Click(3);
            w.cmdNav_Click(3);
            ASSERT_EQ(w.nPasoActual(), c.paso);
            EXPECT_EQ(w.height(), normal + c.extra);
            vt::test::snapshot(w, QStringLiteral("frmWizard_setup_step%1").arg(c.paso));
            if (c.paso == 10) {
                // Sales code 60 goes by the name the sales book's summary gives the credit it enables.
                bool hallado = false;
                // The search goes over the cells of each visible grid by the text shown. It does
                // not depend on the row or column where the code stands.
                for (const QTableView* g : w.findChildren<QTableView*>())
                    for (int r = 0; g->isVisible() && r < g->model()->rowCount(); ++r)
                        for (int k = 0; k < g->model()->columnCount(); ++k)
                            hallado = hallado
                                      || g->model()->index(r, k).data().toString()
                                             == QStringLiteral("Crédito especial empresa constructora");
                EXPECT_TRUE(hallado);
            }
            w.cmdNav_Click(3);
            ASSERT_EQ(w.nPasoActual(), 2);
            // Leaving the tax step must take off just what was added, otherwise the window would
            // grow with each visit.
            EXPECT_EQ(w.height(), normal);
        }
        w.cmdNav_Click(1);
    }
    processes->setAnotherInstance(true);
    frmWizard w;
    // The check for another copy comes in cargar, before the window is shown. It returns false
    // with its message, and the program is asked to end.
    EXPECT_FALSE(w.cargar());
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("Existe una Instancia previa del programa"));
    EXPECT_TRUE(install.messages().ended());
}

TEST_F(SetupTest, FailedRestoreKeepsWindowAndBackup)
{
    frmWizard w;
    ASSERT_TRUE(w.cargar());
    w.show();
    const QByteArray respaldo = bytes(wizPath());
    // The database's name taken by a folder: the backup cannot be renamed over it.
    QFile::remove(defPath());
    // The folder is given a subfolder, so it is not empty and a rename cannot replace it.
    QDir().mkpath(defPath() + QStringLiteral("/x"));
    w.cmdNav_Click(1);
    // The window stays open with its backup unchanged, so the user can try again once the obstacle
    // is gone. Losing the backup here would leave no way back to the earlier definitions.
    EXPECT_FALSE(w.isHidden());
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(QStringLiteral("Error ")));
    EXPECT_EQ(bytes(wizPath()), respaldo);
    QDir(defPath()).removeRecursively();
    // The same command succeeds on the second try, which shows that the failure left nothing half
    // done.
    w.cmdNav_Click(1);
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(bytes(defPath()), respaldo);
}

// The book rules on a definitions database with one branch that keeps national sales.
class BookRulesTest : public SetupTest {
protected:
    // Held open for the whole test, because the rules under test take the database itself and no
    // window is involved.
    vt::db::Database def;
    void SetUp() override
    {
        // The base set-up comes first: it makes the folders, the books database and the context
        // that the rest relies on.
        SetupTest::SetUp();
        ASSERT_TRUE(vt::books::createDefinitionsDatabase(defPath()));
        vt::db::Error err;
        ASSERT_TRUE(def.open(defPath(), err));
        ASSERT_TRUE(def.execute(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) "
                                               "VALUES (2, 'NOR', 'Norte', 'Calle 1')"),
                                err));
        // Gives branch 2 its twelve month rows in the available state. Its books start with origin
        // 9, and the next statement gives national sales the origin 0, which makes it the one book
        // this branch keeps.
        CrearSucursalDef(def, 2, 1);
        ASSERT_TRUE(def.execute(QStringLiteral("UPDATE SucDetalles SET nOriVenNac = 0 WHERE nlNumItemSuc = 2"), err));
    }
};

TEST_F(BookRulesTest, OriginEntryModeWithdrawalAndDocuments)
{
    // One March document of the company in the remunerations book. Cases on book 0 find it, while
    // the others meet an empty book.
    books(QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc) VALUES (3, 1)"));
    // The row holds the book, its origin, its entry mode and whether it is kept. The column tells
    // which cell was changed: 1 the origin, 2 the entry mode, 3 the assignment. The same values
    // may be accepted or refused depending on it.
    struct Case {
        const char* what;
        bool empresa;
        int columna;
        setup::FilaLibro fila;
        std::vector<Answer> answers;
        setup::ResultadoLibro result;
        const char* message; // the last box shown, "" for none
        bool queued;
    };
    using R = setup::ResultadoLibro;
    // Origin 2 is billing, allowed just for book 4, national sales, and only in detailed mode: {4,
    // 2, 0, 1} passes and {4, 2, 1, 1} does not. Withdrawing book 4 is refused because branch 2
    // keeps it, while book 5 may go. RestauraAsignacion differs from Rechaza in that the
    // assignment has to be put back.
    const Case cases[] = {
        {"billing for purchases",
         true,
         1,
         {2, 2, 0, 1},
         {},
         R::Rechaza,
         "El Documento de Ventas Nacionales es el único que puede ser ingresado desde Facturación",
         false},
        {"billing national sales totalized",
         true,
         2,
         {4, 2, 1, 1},
         {},
         R::Rechaza,
         "El Documento de Ventas Nacionales va ha ser ingresado desde Facturación por lo tanto el Tipo de Ingreso "
         "tiene que ser Detallado",
         false},
        {"billing national sales detailed", true, 1, {4, 2, 0, 1}, {}, R::Acepta, "", false},
        {"withdrawn while a branch keeps it",
         true,
         3,
         {4, 0, 0, 0},
         {},
         R::RestauraAsignacion,
         "Este Libro ya ha sido asignado en al menos una Sucursal para este Mes, por lo tanto no es posible cambiar "
         "este estado. Si desea hacerlo debe ir primero a las Sucursales donde se encuentra asignado y cambiar el "
         "estado a No Asignado",
         false},
        {"withdrawn, no branch keeps it", true, 3, {5, 0, 0, 0}, {}, R::Acepta, "", false},
        {"documents, deletion declined",
         true,
         2,
         {0, 0, 1, 1},
         {Answer::No},
         R::Rechaza,
         "Se ha detectado que para este Mes ya se ha ingresado información en IVA en el Libro de Remuneraciones , por "
         "lo tanto no es posible cambiar el Origen ni el Tipo de Ingreso\n¿Desea eliminar dicha información de IVA "
         "para poder realizar este cambio?",
         false},
        {"documents, deletion agreed", true, 2, {0, 0, 1, 1}, {Answer::Yes}, R::Acepta, "", true},
        {"no documents, nothing asked", true, 2, {1, 0, 1, 1}, {}, R::Acepta, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        for (Answer a : c.answers)
            install.messages().queueAnswer(a);
        // Each case has a new queue. An agreement left from the one before would cover the book
        // and silence the question.
        setup::ColaBorrados cola;
        EXPECT_EQ(setup::revisarCambioLibro(def, c.empresa, 1, 3, c.columna, c.fila, cola), c.result);
        const QString esperado = QString::fromUtf8(c.message);
        if (esperado.isEmpty() && c.answers.empty()) {
            EXPECT_TRUE(install.messages().boxTexts().isEmpty());
        } else if (!esperado.isEmpty()) {
            EXPECT_EQ(install.messages().boxTexts().value(0), esperado);
        }
        EXPECT_EQ(cola.cubre({1, 3, c.fila.libro}), c.queued);
        if (c.queued) {
            // Agreed once, not asked again.
            install.messages().clear();
            // The second call changes another column of the same book with no answer queued. The
            // entry in the queue already covers the establishment, month and book, so it is
            // accepted without a box.
            EXPECT_EQ(setup::revisarCambioLibro(def, c.empresa, 1, 3, 1, c.fila, cola), R::Acepta);
            EXPECT_TRUE(install.messages().boxTexts().isEmpty());
        }
    }
}

TEST_F(BookRulesTest, BranchGuidesNeverCountAndAFailedCountRefuses)
{
    books(QStringLiteral("INSERT INTO VENTASGUIADESPACHO (nMesWrk, nlNumItemSuc) VALUES (3, 1)"));
    setup::ColaBorrados cola;
    // Origin 9 on branch 2 is accepted without a question, although the company has a dispatch
    // guide in the month.
    EXPECT_EQ(setup::revisarCambioLibro(def, false, 2, 3, 1, {7, 9, 0, 1}, cola), setup::ResultadoLibro::Acepta);
    install.messages().queueAnswer(Answer::No);
    EXPECT_EQ(setup::revisarCambioLibro(def, true, 1, 3, 1, {7, 0, 1, 1}, cola), setup::ResultadoLibro::Rechaza);
    EXPECT_TRUE(install.messages().boxTexts().value(0).contains(QStringLiteral("Guías de Despachos")));

    // With the table gone the count itself fails. A failed count must not be read as no documents,
    // so the change is refused and no deletion is queued.
    books(QStringLiteral("DROP TABLE VentasBoletas"));
    EXPECT_EQ(setup::revisarCambioLibro(def, true, 1, 3, 2, {6, 0, 1, 1}, cola), setup::ResultadoLibro::Rechaza);
    EXPECT_TRUE(cola.vacia());
}

TEST_F(BookRulesTest, SummaryLayout)
{
    vt::db::Error err;
    ASSERT_TRUE(def.execute(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES "
                                           "(3, 'CER', 'Cerrada', 'Calle 3')"),
                            err));
    // Branch 3 gets its months in the unavailable state. It exists in the table, but the summary
    // must leave it out.
    CrearSucursalDef(def, 3, 0);
    // The summary announces the version that the update is about to write, hence 4 from a stored
    // 3.
    gDatosAsistente.nVersionDefinicion = 3;
    const QString t = setup::GenerarResumen(def, gDatosAsistente, QStringLiteral("18-12-2026"));
    const QString s29(29, QLatin1Char(' '));
    const QString cabecera = s29 + QString(27, QLatin1Char('-')) + "\r\n" + s29 + "CONFIGURACION DE LA EMPRESA\r\n"
                             + s29 + QString(27, QLatin1Char('-'))
                             + "\r\n\r\n\r\n    ---------------\r\n    Datos "
                               "Generales\r\n    ---------------\r\n    RUT: "
                               "12345678-5\r\n    PERIODO: Marzo de 2021\r\n    "
                               "FECHA: 18-12-2026\r\n    VERSION: 4\r\n\r\n";
    EXPECT_TRUE(t.startsWith(cabecera)) << t.left(400).toStdString();
    // Template descriptions padded to their column before the tab.
    for (const QString& linea : t.split(QStringLiteral("\r\n")))
        if (linea.contains(QStringLiteral("\tcomo "))) {
            // Four spaces of indent plus a column of 25 or 50 characters put the tab at 29 or 54.
            // A description that was not padded would move it and break the alignment.
            const int tab = static_cast<int>(linea.indexOf(QLatin1Char('\t')));
            EXPECT_TRUE(tab == 4 + 25 || tab == 4 + 50) << linea.toStdString();
        }
    EXPECT_TRUE(t.contains(QStringLiteral("    <No hay ningún Descuento por Plantilla Habilitado>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("    Guías de Despachos\r\n    Ingreso desde: IVA\r\n")));
    // The rule above and below a branch's name is as long as the name: five dashes for "Norte".
    EXPECT_TRUE(t.contains(QStringLiteral("\r\n-----\r\nNorte\r\n-----\r\nCódigo: NOR\r\nDirección: Calle 1\r\n\r\n")));
    EXPECT_FALSE(t.contains(QStringLiteral("Cerrada")));
    // The branch lists its books whose origin is not 9: only national sales.
    const QString norte = t.mid(t.indexOf(QStringLiteral("Norte\r\n")));
    EXPECT_TRUE(norte.contains(QStringLiteral("    Dcto. de Ventas Nacionales\r\n")));
    EXPECT_FALSE(norte.contains(QStringLiteral("    Libro de Compras\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n\r\n")));
    // The work table is left empty.
    EXPECT_EQ(def.scalar(QStringLiteral("SELECT Count(*) FROM TiposIngreso"), err).toInt(), 0);
}

} // namespace

namespace {

TEST(SetupOpeners, MainWindowFillsTheContextAndLetsTheDefinitionsGo)
{
    vt::test::TempInstall install;
    // The check digit is taken from this formatted number, the 5 after the dash, while the folder
    // name carries the number alone.
    gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
    gCarpetaRut = QStringLiteral("12345678");
    gMesTrabajo = 3;
    gAnoTrabajo = 2021;
    gSesionLibros.bDefinicionAbierta = -1;
    DatosAsistente visto;
    // Starts at 1, a value the opener does not leave, so the 0 expected below can only have been
    // read inside the window's routine.
    int16_t abierta = 1;
    // A routine registered under the window's name stands in for the window. It copies the context
    // at the moment of opening, which also fixes the order: the definitions must be let go before
    // the assistant opens them, not after.
    vt::session::routines().windows[QStringLiteral("frmWizard")] = [&] {
        visto = gDatosAsistente;
        abierta = gSesionLibros.bDefinicionAbierta;
    };
    MdiMain main;
    main.menAsistente1();
    EXPECT_EQ(visto.sCarpetaRut, QStringLiteral("12345678"));
    EXPECT_EQ(visto.sDigitoVerificador, QStringLiteral("5"));
    EXPECT_EQ(visto.nAnoAsistente, 2021);
    EXPECT_EQ(visto.nMesAsistente, 3);
    EXPECT_EQ(abierta, 0);
}

} // namespace

namespace {

class CodeGridsTest : public SetupTest {
protected:
    // Opens the window on the company step of the given aspect (0 activities, 4 purchases, 5 sales).
    void toAspect(frmWizard& w, int aspecto)
    {
        // The loading is checked here, so the tests that use this helper create the window but do
        // not call cargar themselves.
        ASSERT_TRUE(w.cargar());
        w.show();
        w.cmdNav_Click(3);
        child<QRadioButton>(w, QStringLiteral("rdbEmpresa"))->setChecked(true);
        w.cmdNav_Click(3);
        child<QRadioButton>(w, QStringLiteral("rdbCaracterizacion(%1)").arg(aspecto))->setChecked(true);
        w.cmdNav_Click(3);
    }
    // Gives -1 for a code that the grid does not offer, which the tests use to check that a code
    // is absent. The key of a row is its code.
    static int rowOf(vt::ui::EditableGridModel* m, int codigo)
    {
        for (int i = 0; i < static_cast<int>(m->rows().size()); ++i)
            if (m->rows()[size_t(i)].key.toInt() == codigo)
                return i;
        return -1;
    }
    // The establishment is part of the key: 0 is the company's general row, 1 the head office, and
    // from 2 on come the branches. One code can so be on in one and off in another.
    int enabledIn(const QString& tabla, int codigo, int sucursal)
    {
        return scalar(defPath(),
                      QStringLiteral("SELECT nHabilitado FROM ") + tabla
                          + QStringLiteral(" WHERE nCodMonto = ? AND nlNumItemSuc = ?"),
                      {codigo, sucursal})
            .toInt();
    }
};

TEST_F(CodeGridsTest, ShownNameRequiredAndAvailabilityInEveryEstablishment)
{
    frmWizard w;
    toAspect(w, 4);
    ASSERT_EQ(w.nPasoActual(), 7);
    // A branch made before: it follows the company's switch.
    {
        // The branch is added through a connection of its own while the window is open. The block
        // closes it before the grid writes to the same file.
        vt::db::Database def;
        vt::db::Error err;
        ASSERT_TRUE(def.open(defPath(), err));
        ASSERT_TRUE(def.execute(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) "
                                               "VALUES (2, 'NOR', 'Norte', 'Calle 1')"),
                                err));
        CrearSucursalDef(def, 2, 1);
    }
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datMontosCompra"));
    ASSERT_GT(m->rowCount(), 0);
    const int codigo = m->rows()[0].key.toInt();
    // Compared with zero rather than with 1, because a ticked cell may be held as -1. The test
    // then switches to the opposite, whatever the template says.
    const bool antes = m->rows()[0].values[2].toInt() != 0;

    // A name made of spaces counts as empty, and the cell refuses it at once instead of waiting
    // for the row.
    EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("   "), Qt::EditRole));
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("Ingrese Mostrar Como para este Monto"));
    ASSERT_TRUE(m->setData(m->index(0, 1), QStringLiteral("X"), Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(0, 2), antes ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT cDescDespliegue FROM DescCompra WHERE nCodMonto = ?"), {codigo})
                  .toString(),
              QStringLiteral("X"));
    // The one switch in the company's grid has to reach the three rows of the code, the branch's
    // included.
    for (int suc : {0, 1, 2})
        EXPECT_EQ(enabledIn(QStringLiteral("ParamCompra"), codigo, suc), antes ? 0 : 1) << suc;
    w.cmdNav_Click(1);
}

TEST_F(CodeGridsTest, TaxGroupSwitchesTogetherAndNeedsATaxableAmount)
{
    // The working period moves to October 2014 while the assistant's context stays on 2021. The
    // code 64 is offered by the working period, and the file names still come from the context.
    gAnoTrabajo = 2014;
    gMesTrabajo = 10;
    frmWizard w;
    toAspect(w, 4);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 8);
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datImpuestosCompra"));
    const int fila44 = rowOf(m, 44);
    ASSERT_GE(fila44, 0);
    ASSERT_GE(rowOf(m, 64), 0); // offered from October 2014
    // Ticking code 44 must bring 42, 45, 47 and 64 along, in the file for establishments 0 and 1
    // and in the rows shown. A group half on would enable some of its taxes without the others.
    ASSERT_TRUE(m->setData(m->index(fila44, 2), Qt::Checked, Qt::CheckStateRole));
    QApplication::processEvents();
    for (int codigo : {42, 45, 47, 64}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(enabledIn(QStringLiteral("ParamCompra"), codigo, 0), 1);
        EXPECT_EQ(enabledIn(QStringLiteral("ParamCompra"), codigo, 1), 1);
        // The grid holds the tick as -1 where the file holds 1, so the two checks expect different
        // values for the same state.
        EXPECT_EQ(m->rows()[size_t(rowOf(m, codigo))].values[2].toInt(), -1);
    }

    // No taxable purchase amount left: leaving the amounts step turns the taxes off, and they
    // cannot be chosen again.
    w.cmdNav_Click(2);
    ASSERT_EQ(w.nPasoActual(), 7);
    auto* montos = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datMontosCompra"));
    for (int i = 0; i < montos->rowCount(); ++i) {
        const int codigo = montos->rows()[size_t(i)].key.toInt();
        // The amounts with a code up to 14 are the taxable ones and are turned off; the rest are
        // turned on. The refusal that follows is therefore due to the missing taxable amounts and
        // not to an empty list.
        montos->setData(montos->index(i, 2), codigo <= 14 ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 8);
    // The taxes go off on leaving the amounts step, before the tax grid is touched.
    EXPECT_EQ(enabledIn(QStringLiteral("ParamCompra"), 44, 1), 0);
    EXPECT_FALSE(m->setData(m->index(rowOf(m, 44), 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("No es posible seleccionar ningún Impuesto porque no seleccionó ningún Monto Afecto para "
                             "Compras"));
    w.cmdNav_Click(1);
}

TEST_F(CodeGridsTest, HighSugarCodeOnlyFromOctober2014AndABranchTickOnItIsStored)
{
    gAnoTrabajo = 2014;
    gMesTrabajo = 9;
    {
        frmWizard w;
        toAspect(w, 4);
        w.cmdNav_Click(3);
        auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datImpuestosCompra"));
        // In September 2014 the code is not yet in the grid, so the month before its start is
        // covered as well as the first month it is offered.
        EXPECT_EQ(rowOf(m, 64), -1);
        w.cmdNav_Click(1);
    }
    QFile::remove(defPath());
    vt::db::Database def;
    vt::db::Error err;
    ASSERT_TRUE(vt::books::createDefinitionsDatabase(defPath()));
    ASSERT_TRUE(def.open(defPath(), err));
    ASSERT_TRUE(def.execute(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES "
                                           "(2, 'NOR', 'Norte', 'Calle 1')"),
                            err));
    // Removed before the branch is created, so the branch receives no row for this code. This is
    // the state of a branch that is older than the code.
    ASSERT_TRUE(def.execute(QStringLiteral("DELETE FROM ParamCompra WHERE nCodMonto = 64"), err));
    CrearSucursalDef(def, 2, 1);
    gMesTrabajo = 10;
    // Called for its effect: in October 2014 it adds the missing code to the company's general
    // list. The result set it returns is not needed and is closed at once.
    TraerImptosCompraPlantilla(def).close();
    ASSERT_TRUE(def.execute(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 0"), err));
    // The branch must still lack the row here. Saving the tick then has to insert one, because an
    // update alone would change nothing and the tick would be lost.
    EXPECT_EQ(
        def.scalar(QStringLiteral("SELECT Count(*) FROM ParamCompra WHERE nCodMonto = 64 AND nlNumItemSuc = 2"), err)
            .toInt(),
        0);
    std::vector<vt::books::CodeChoice> lista;
    // The list is asked for by the branch's code, while the saving below takes its key 2; both
    // mean the same branch.
    vt::books::loadEstablishmentCodes(def, vt::books::EstablishmentCodeList::PurchaseTaxes, QStringLiteral("NOR"),
                                      lista);
    bool visto = false;
    for (auto& c : lista)
        if (c.code == 64) {
            c.checked = true;
            visto = true;
        }
    ASSERT_TRUE(visto);
    bool apagados = false;
    vt::books::saveEstablishmentCodes(def, vt::books::EstablishmentCodeList::PurchaseTaxes, 2, lista, apagados);
    // Reads the row of the branch itself, since the general row with establishment 0 had been
    // enabled before and would give 1 anyway.
    EXPECT_EQ(
        def.scalar(QStringLiteral("SELECT nHabilitado FROM ParamCompra WHERE nCodMonto = 64 AND nlNumItemSuc = 2"), err)
            .toInt(),
        1);
}

} // namespace

namespace {

// Goes through three code grids in one window, charge accounts, credit accounts and discounts,
// because the number rule spans two of them: the charge account stored first is what the credit
// grid has to find.
TEST_F(CodeGridsTest, AccountsAndDiscountsKeysUsesAndDefaults)
{
    frmWizard w;
    toAspect(w, 2);
    ASSERT_EQ(w.nPasoActual(), 5);
    auto* cargo = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datCargo"));
    auto& messages = install.messages();

    // Typing a name before the number; then a new charge account's defaults.
    EXPECT_FALSE(cargo->setData(cargo->index(0, 1), QStringLiteral("Caja"), Qt::EditRole));
    EXPECT_EQ(messages.boxTexts().last(), QStringLiteral("Ingrese primero el Número de la Cuenta"));
    ASSERT_TRUE(cargo->setData(cargo->index(0, 0), QStringLiteral("1101"), Qt::EditRole));
    // Setting the number fills the rest of a new row with its defaults, the account type among
    // them, before the row is written.
    EXPECT_EQ(cargo->index(0, 2).data().toString(), QStringLiteral("Activo Fijo"));
    ASSERT_TRUE(cargo->setData(cargo->index(0, 1), QStringLiteral("Caja"), Qt::EditRole));
    // Number and name are there, but neither national nor imported is ticked, so the row is not
    // yet written. Column 3 ticked below is enough.
    EXPECT_FALSE(cargo->acceptRow(0));
    EXPECT_EQ(messages.boxTexts().last(),
              QStringLiteral("La Cuenta de Cargo tiene que tener al menos seleccionado si es Nacional o Importado"));
    cargo->setData(cargo->index(0, 3), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(cargo->acceptRow(0));
    // Two columns are read as one number: 21 means a charge type of 2 and an account type of 1.
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT nTipoCargo * 10 + nTipoCuenta FROM Cuentas WHERE sNumero = "
                                               "'1101'"))
                  .toInt(),
              21);

    // The same number as a credit account is refused.
    w.cmdNav_Click(3);
    child<QRadioButton>(w, QStringLiteral("rdbCaracterizacion(3)"))->setChecked(true);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 6);
    auto* abono = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datAbono"));
    // Charge and credit accounts share one set of numbers, so 1101 is refused here although this
    // grid is still empty.
    EXPECT_FALSE(abono->setData(abono->index(0, 0), QStringLiteral("1101"), Qt::EditRole));
    EXPECT_EQ(messages.boxTexts().last(),
              QStringLiteral("El Número de la Cuenta de Abono ingresado ya existe en otra Cuenta de Abono o Cargo"));

    // Discounts: numeric codes only.
    w.cmdNav_Click(3);
    child<QRadioButton>(w, QStringLiteral("rdbCaracterizacion(1)"))->setChecked(true);
    w.cmdNav_Click(3);
    ASSERT_EQ(w.nPasoActual(), 4);
    auto* desc = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datDescuento"));
    // Two spaces are taken as a missing code and "1A" as one that is not numeric, each with a
    // message of its own.
    const struct {
        const char* code;
        const char* message;
    } cases[] = {{"  ", "Ingrese el Código del Descuento"}, {"1A", "El Código del Descuento debe ser numérico"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(desc->setData(desc->index(0, 0), QString::fromLatin1(c.code), Qt::EditRole));
        EXPECT_EQ(messages.boxTexts().last(), QString::fromUtf8(c.message));
    }
    ASSERT_TRUE(desc->setData(desc->index(0, 0), QStringLiteral("7"), Qt::EditRole));
    ASSERT_TRUE(desc->setData(desc->index(0, 1), QStringLiteral("Anticipo"), Qt::EditRole));
    ASSERT_TRUE(desc->acceptRow(0));
    // A new discount is stored as not enabled until the user ticks it.
    EXPECT_EQ(scalar(defPath(), QStringLiteral("SELECT nEstado FROM Descuentos WHERE nlCodigo = 7")).toInt(), 0);
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmWizard_descuentos.png"));
    w.cmdNav_Click(1);
}

// "1.5" typed into a new discount's code and Tab, a real key from the program's running loop under its real
// boxes: one box for the one key, the editor kept with the text to mend.
TEST_F(CodeGridsTest, ARefusedDiscountCodeLeftByTabGivesOneBox)
{
    frmWizard w;
    toAspect(w, 1);
    w.resize(760, 520);
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.nPasoActual(), 4);
    auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datDescuento"));
    auto* g = child<QTableView>(w, QStringLiteral("grdDescuento"));
    // The index of the new-row line, just below the discounts already stored.
    const int fila = static_cast<int>(m->rows().size());
    install.messages().clear();
    // With real boxes the editor loses its focus when the message opens. Tab and that loss of
    // focus are two occasions to check the same text, and just one may bring up a box.
    vt::test::ModalBoxes cajas(install.messages());
    vt::test::fromEventLoop([&] {
        g->setFocus();
        g->setCurrentIndex(m->index(fila, 0));
        QCoreApplication::processEvents();
        vt::test::realKey(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("1.5"));
        vt::test::realKey(Qt::Key_Tab);
        QTest::qWait(100);
    });
    // A further turn of the loop after the keys, so that a box put off by an event still waiting
    // would be shown and counted.
    vt::test::fromEventLoop([] { QTest::qWait(50); });
    EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral("El Código del Descuento debe ser numérico")});
    EXPECT_EQ(w.nPasoActual(), 4);
}

// A stored discount's code corrected in its open editor to a text that is no number, then "Anterior"
// or "Siguiente": the one box, the step is not left, the stored code stays and the editor keeps the
// cell; mended, the next click leaves the step with the code stored.
TEST_F(CodeGridsTest, ARefusedDiscountCodeKeepsTheStepAndTheStoredCode)
{
    // Counts in the file, so a code that the grid shows but has not written does not count.
    const auto codes = [this](int codigo) {
        return scalar(defPath(), QStringLiteral("SELECT Count(*) FROM Descuentos WHERE nlCodigo = ?"), {codigo})
            .toInt();
    };
    // The passes share one definitions file, so each takes its own pair of numbers: 8 with 108,
    // then 9 with 109, up to 11 with 111. The mended code and the stored one stay free of clashes.
    int mended = 8;
    // Both texts look like numbers yet are refused, "150.00" included: a code takes no decimal
    // part, not even zeros. With the two buttons this makes four passes.
    for (const char* typed : {"150.00", "1.5"})
        for (const auto& [boton, road] : {std::pair{"cmdNav(2)", "Anterior"}, {"cmdNav(3)", "Siguiente"}}) {
            SCOPED_TRACE(std::string(typed) + ", " + road);
            frmWizard w;
            toAspect(w, 1);
            w.resize(760, 520);
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            ASSERT_EQ(w.nPasoActual(), 4);
            auto* m = w.findChild<vt::ui::EditableGridModel*>(QStringLiteral("datDescuento"));
            auto* g = child<QTableView>(w, QStringLiteral("grdDescuento"));
            const int fila = static_cast<int>(m->rows().size());
            ASSERT_TRUE(m->setData(m->index(fila, 0), QString::number(mended + 100), Qt::EditRole));
            ASSERT_TRUE(m->setData(m->index(fila, 1), QStringLiteral("Anticipo"), Qt::EditRole));
            ASSERT_TRUE(m->acceptRow(fila));
            const int guardado = mended + 100;
            ASSERT_EQ(codes(guardado), 1);
            install.messages().clear();

            g->setFocus();
            g->setCurrentIndex(m->index(fila, 0));
            QCoreApplication::processEvents();
            // The editor is opened on a stored row, so the refusal concerns a correction and there
            // is an earlier code to lose.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor));
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(typed));
            auto* nav = child<BtnTR>(w, QString::fromLatin1(boton));
            QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
            QCoreApplication::processEvents();
            const QStringList cajas = install.messages().boxTexts();
            EXPECT_EQ(cajas.size(), 1) << cajas.join('|').toStdString();
            EXPECT_EQ(cajas.value(0), QStringLiteral("El Código del Descuento debe ser numérico"));
            EXPECT_EQ(w.nPasoActual(), 4) << "the step was left";
            // The stored code must survive the refused correction. Neither the refusal nor the
            // attempt to leave may write or remove the row.
            EXPECT_EQ(codes(guardado), 1);
            auto* otra = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(otra && g->viewport()->isAncestorOf(otra)) << "the cell's editor is open again";
            EXPECT_EQ(g->currentIndex(), m->index(fila, 0));

            install.messages().clear();
            otra->selectAll();
            QTest::keyClicks(otra, QString::number(mended));
            // The same button is pressed again: with a proper code the editor is committed and the
            // move that was held back goes through.
            QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
            QCoreApplication::processEvents();
            EXPECT_NE(w.nPasoActual(), 4) << "the next click";
            EXPECT_TRUE(install.messages().boxTexts().isEmpty())
                << install.messages().boxTexts().join('|').toStdString();
            EXPECT_EQ(codes(mended), 1);
            // The correction replaced the code on the existing row. Had it added a second
            // discount, the old code would still be counted.
            EXPECT_EQ(codes(guardado), 0);
            ++mended;
        }
}

} // namespace

namespace {

// From the main window of an opened period: the assistant adds an available branch and is
// updated; the definitions database of the year holds it, with its version and summary.
TEST(SetupEndToEnd, MainWindowRunsTheAssistantThroughABranchAndUpdates)
{
    vt::test::ShellInstall install;
    vt::shell::registerShellWindows();
    bool visto = false;
    install.messages().onModal([&](QDialog& d) {
        auto* w = qobject_cast<frmWizard*>(&d);
        // Starting the program opens other windows too, and those are played by the fixture. An
        // ASSERT in this handler leaves the handler alone, so the flag is set before the first of
        // them.
        if (!w) {
            install.play(d);
            return;
        }
        visto = true;
        if (w->nPasoActual() == 0)
            w->cmdNav_Click(3);
        w->findChild<QRadioButton*>(QStringLiteral("rdbSucursal"))->setChecked(true);
        w->cmdNav_Click(3);
        ASSERT_EQ(w->nPasoActual(), 11);
        auto* m = w->findChild<vt::ui::EditableGridModel*>(QStringLiteral("datSucursal"));
        const int row = static_cast<int>(m->rows().size());
        ASSERT_TRUE(m->setData(m->index(row, 0), QStringLiteral("NOR"), Qt::EditRole));
        m->setData(m->index(row, 1), QStringLiteral("Norte"), Qt::EditRole);
        m->setData(m->index(row, 2), QStringLiteral("Calle 1"), Qt::EditRole);
        // The branch is stored first and made available in a second change of the same row. With
        // December as the period's month no question about later months comes, so no answer is
        // queued.
        ASSERT_TRUE(m->acceptRow(row));
        m->setData(m->index(row, 3), Qt::Checked, Qt::CheckStateRole);
        ASSERT_TRUE(m->acceptRow(row));
        // The branch has to be current in the grid, as the next step takes the activities of the
        // current one.
        w->findChild<QTableView*>(QStringLiteral("grdSucursal"))->setCurrentIndex(m->index(row, 0));
        w->cmdNav_Click(3); // the branch's activities
        ASSERT_EQ(w->nPasoActual(), 12);
        // The first click goes from the branch's step to the summary and the second carries out
        // the update.
        w->cmdNav_Click(4);
        ASSERT_EQ(w->nPasoActual(), 18) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        w->cmdNav_Click(4);
    });
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    QAction* asistente = main.command(QStringLiteral("menAsistente"));
    ASSERT_TRUE(asistente && asistente->isEnabled());
    asistente->trigger();
    ASSERT_TRUE(visto);
    EXPECT_EQ(gDatosAsistente.sCarpetaRut, vt::test::kSampleRut);
    const QString def = vt::fs::findFile(install.taxpayerFile(QStringLiteral("DefL2021.mdb")));
    ASSERT_FALSE(def.isEmpty());
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(def, err));
    // The version is read from the file and not assumed, because it also gives the summary's name
    // below: two digits with a leading zero, so 2 becomes "02".
    const int version =
        db.scalar(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'"), err).toInt();
    // The months are counted through the branch's code, since its key was given by the database.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM SucDetalles D INNER JOIN Sucursales S ON "
                                       "S.nlNumItem = D.nlNumItemSuc WHERE S.sCodSuc = 'NOR' AND D.nEstado = 1"),
                        err)
                  .toInt(),
              1); // December, the period's month: no later month to follow
    EXPECT_FALSE(
        vt::fs::findFile(install.taxpayerFile(QStringLiteral("D2021_%1.txt").arg(version, 2, 10, QLatin1Char('0'))))
            .isEmpty());
    // A finished update takes the backup away. One left here would be offered by the next opening
    // as the state to cancel back to.
    EXPECT_TRUE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("DefL2021.wiz"))).isEmpty());
}

} // namespace

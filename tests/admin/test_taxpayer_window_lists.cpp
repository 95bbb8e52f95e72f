// The taxpayer window's lists over a real administration database, the load of the chosen
// taxpayer and the administration console started and awaited.
#include "admin/TaxpayerLists.h"
#include "admin/ui/TaxpayerListWidgets.h"
#include "common/ui/PictureButtons.h"
#include "platform/process/ScriptedProcess.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/support/admin/AdminFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

// Each test puts taxpayers, links and settings into the database of an AdminInstall, calls one of
// the free functions of the taxpayer window and reads back what the user would see. Those
// functions take product, year and user from session globals, which the fixture sets before each
// test and some tests then change. The fills write into the two lists of a small test window and
// switch its notice and button. Other results come back through further globals, recorded message
// boxes and scripted processes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The numeric columns a taxpayer row always has.
const QString kIds =
    QStringLiteral("ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, ID_REGION_POSTAL, ID_COMUNA_POSTAL");

// Compared word for word with the warning box of the two list fills, so a change of wording there
// has to be made here too.
const QString kNoTaxpayers =
    QStringLiteral("No hay Contribuyentes asignados a este Usuario. Use el Administrador para hacerlo.");

// The taxpayer window as far as the fills see it.
struct TaxpayerWindow {
    // The fills are handed just the two lists, yet the tests expect them to show and hide the
    // label and the button. All four therefore share one parent and carry fixed object names.
    TaxpayerWindow()
    {
        list2 = new QListWidget(&window);
        list2->setObjectName(QStringLiteral("List2"));
        list1 = new QListWidget(&window);
        list1->setObjectName(QStringLiteral("List1"));
        notice = new QLabel(QStringLiteral("Usted posee un gran número de contribuyentes..."), &window);
        notice->setObjectName(QStringLiteral("LblMsg"));
        verTodos = new BtnTR(&window);
        verTodos->setObjectName(QStringLiteral("Command1"));
        verTodos->setCaption(QStringLiteral("Ver Todos"));
        // isVisible() is true only while the parent is shown as well, so without this the checks
        // for a visible notice could not pass. It also makes the notice visible from the start, so
        // a hidden one proves that the fill hid it.
        window.show();
    }
    // Empties the lists between two fills, so that the counts belong to one fill. The notice and
    // the button keep the state the last fill gave them.
    void clear()
    {
        list1->clear();
        list2->clear();
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // selection.
    QStringList ruts() const
    {
        QStringList out;
        for (int i = 0; i < list2->count(); ++i)
            out << list2->item(i)->text();
        return out;
    }
    // Parent of the four widgets below and so their owner: they are deleted with it and need no
    // delete of their own.
    QWidget window;
    QListWidget* list1;
    QListWidget* list2;
    QLabel* notice;
    BtnTR* verTodos;
};

class TaxpayerListsTest : public ::testing::Test {
protected:
    // The session values are globals that outlive a test, and some tests overwrite the login or
    // the user id, so they are set anew each time. The login has to be the name given to addUser,
    // because the selection depends on it.
    void SetUp() override
    {
        gAnoPrograma = 2021;
        gIdProducto = static_cast<int16_t>(install_.programProductId());
        gCodigoProducto = 2;
        user_ = install_.addUser(QStringLiteral("jperez"), QStringLiteral("x"));
        gIdUsuario = static_cast<int16_t>(user_);
        gLoginUsuario = QStringLiteral("jperez");
    }

    // A taxpayer of the product in 2021 assigned to the user, unless told otherwise.
    int addTaxpayer(const QVariant& rut, const QString& nomCorto, int estado = 1, int anio = 2021, bool assigned = true,
                    int prodOffset = 0, int id = 0)
    {
        // A positive id fixes the key, for tests that depend on a particular number such as 40000;
        // otherwise the database assigns it. The six zeros at the end of both statements stand for
        // the six columns of kIds.
        if (id > 0)
            install_.exec(QString("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, NC_RUT, NC_NOMCORTO, NC_ESTADO, NC_NOMBRE, "
                                  + kIds
                                  + ") "
                                    "VALUES (?, ?, ?, ?, 'N', 0, 0, 0, 0, 0, 0)"),
                          {id, rut, nomCorto, estado});
        else
            install_.exec(QString("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMCORTO, NC_ESTADO, NC_NOMBRE, NC_PATERNO, "
                                  "NC_MATERNO, "
                                  + kIds + ") VALUES (?, ?, ?, 'Ana', 'Rojas', 'Vidal', 0, 0, 0, 0, 0, 0)"),
                          {rut, nomCorto, estado});
        // The assigned key has to be read before the next insert, which would replace it as the
        // last id.
        const int taxpayer = id > 0 ? id : static_cast<int>(install_.lastId());
        // The link carries product and year. With prodOffset 1 the taxpayer belongs to the product
        // id after the current one.
        install_.exec(
            QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, ?)"),
            {taxpayer, gIdProducto + prodOffset, anio});
        // Without this row the taxpayer exists and has the product but does not belong to the
        // user.
        if (assigned)
            install_.exec(
                QStringLiteral(
                    "INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (?, ?, 0)"),
                {user_, taxpayer});
        return taxpayer;
    }
    // The numbering starts at 10000000-5 on every call, so a second call repeats the first RUTs
    // under new ids.
    void addMany(int n)
    {
        for (int i = 0; i < n; ++i)
            addTaxpayer(QStringLiteral("%1-5").arg(10000000 + i), QStringLiteral("EMPRESA %1").arg(i));
    }

    vt::test::AdminInstall install_;
    int user_ = 0;
};

TEST_F(TaxpayerListsTest, RefillShowsAtMostFiftyWithTheNotice)
{
    TaxpayerWindow w;
    // Exactly at the limit: all 50 fit, so notice and button must be hidden.
    addMany(50);
    EXPECT_TRUE(RecargaContribuyentes(w.list2, w.list1));
    EXPECT_EQ(w.list2->count(), 50);
    EXPECT_EQ(w.list1->count(), 50);
    EXPECT_FALSE(w.notice->isVisible());
    EXPECT_FALSE(w.verTodos->isVisible());

    // Row 51 repeats the RUT and name of the first one and still counts as a taxpayer of its own.
    // The refill stays at 50 and now shows the notice.
    addMany(1);
    w.clear();
    EXPECT_TRUE(RecargaContribuyentes(w.list2, w.list1));
    EXPECT_EQ(w.list2->count(), 50);
    EXPECT_TRUE(w.notice->isVisible());
    EXPECT_TRUE(w.verTodos->isVisible());

    // The full list has no limit: the same data gives 51 rows.
    w.clear();
    EXPECT_TRUE(ListaContribuyentes(w.list2, w.list1));
    EXPECT_EQ(w.list2->count(), 51);
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());
}

TEST_F(TaxpayerListsTest, EntriesCarryRutNameStateAndId)
{
    TaxpayerWindow w;
    const int a = addTaxpayer(QStringLiteral("7654321-K"), QStringLiteral("UNA EMPRESA CON UN NOMBRE CORTO MUY LARGO"));
    const int b = addTaxpayer(QStringLiteral("12345678-9"), QStringLiteral("BETA"));
    const int c = addTaxpayer(QVariant(), QStringLiteral("SIN RUT"));
    // A state stored under product 0 is enough to replace the default "En Proceso" for this
    // taxpayer.
    install_.exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                                 "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, 0, 'ESTADO', 'TERMINADO', 'STRING')"),
                  {b});
    ASSERT_TRUE(ListaContribuyentes(w.list2, w.list1));
    // Ordered by the stored RUT texts: the one without RUT first, then "12..." above "76...".
    EXPECT_EQ(w.ruts(), QStringList({"00.000.000-0", "12.345.678-9", "07.654.321-K"}));
    EXPECT_EQ(w.list2->item(0)->data(Qt::UserRole).toInt(), c);
    EXPECT_EQ(w.list2->item(1)->data(Qt::UserRole).toInt(), b);
    // Read from the other list on purpose: both lists hold the same taxpayers in the same order
    // with the same ids.
    EXPECT_EQ(w.list1->item(2)->data(Qt::UserRole).toInt(), a);

    // The row has fixed columns: the name cut to 30 characters (0 to 29), the formatted RUT in the
    // 12 after it (30 to 41), then from 42 seven blanks, the state and a tab.
    const QString longName = w.list1->item(2)->text();
    EXPECT_EQ(longName.left(30), QStringLiteral("UNA EMPRESA CON UN NOMBRE CORT"));
    EXPECT_EQ(longName.mid(30, 12), "07.654.321-K");
    EXPECT_EQ(longName.mid(42), QStringLiteral("       En Proceso\t"));
    // A short name is padded to the same width: BETA gets 26 blanks, so the RUT again begins at
    // 30.
    EXPECT_EQ(w.list1->item(1)->text(), QStringLiteral("BETA").leftJustified(30) + "12.345.678-9       TERMINADO\t");
}

TEST_F(TaxpayerListsTest, StateTextOfATaxpayerIdBeyondSixteenBits)
{
    TaxpayerWindow w;
    // 40000 is above 32767, the largest 16-bit value, and would turn into -25536 if the id were
    // narrowed on the way.
    const int id = addTaxpayer(QStringLiteral("12345678-9"), QStringLiteral("GRANDE"), 1, 2021, true, 0, 40000);
    install_.exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                                 "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, 'ESTADO', 'TERMINADO', 'STRING')"),
                  {id, gIdProducto});
    ASSERT_TRUE(RecargaContribuyentes(w.list2, w.list1));
    EXPECT_EQ(w.list1->item(0)->data(Qt::UserRole).toInt(), 40000);
    // With a narrowed id the setting would not be found and the row would show the default state.
    EXPECT_TRUE(w.list1->item(0)->text().endsWith(QStringLiteral("       TERMINADO\t")));
}

TEST_F(TaxpayerListsTest, SelectionKeepsOnlyTheUsersActiveTaxpayersOf2021)
{
    TaxpayerWindow w;
    // Two product links of the same year must still give a single row.
    const int both = addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("AMBOS"));
    install_.exec(
        QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2021)"),
        {both, gIdProducto + 1});
    // Linked just to the next product id, and listed all the same while a user is logged in.
    addTaxpayer(QStringLiteral("22222222-2"), QStringLiteral("SIGUIENTE"), 1, 2021, true, 1);
    // The next four each fail through one thing: the year, the state, the missing assignment and
    // the id 2589.
    addTaxpayer(QStringLiteral("33333333-3"), QStringLiteral("OTRO ANIO"), 1, 2020);
    addTaxpayer(QStringLiteral("44444444-4"), QStringLiteral("INACTIVO"), 2);
    addTaxpayer(QStringLiteral("55555555-5"), QStringLiteral("AJENO"), 1, 2021, false);
    addTaxpayer(QStringLiteral("66666666-6"), QStringLiteral("RESERVADO"), 1, 2021, true, 0, 2589);
    ASSERT_TRUE(ListaContribuyentes(w.list2, w.list1));
    EXPECT_EQ(w.ruts(), QStringList({"11.111.111-1", "22.222.222-2"}));

    // Without a login name: the product's taxpayers, no user condition, not the next product id.
    gLoginUsuario = QStringLiteral("  ");
    w.clear();
    ASSERT_TRUE(ListaContribuyentes(w.list2, w.list1));
    // AJENO appears because the assignment no longer matters, while SIGUIENTE drops out because
    // now the product id itself has to match.
    EXPECT_EQ(w.ruts(), QStringList({"11.111.111-1", "55.555.555-5"}));
}

TEST_F(TaxpayerListsTest, SearchByRutPrefixOrShortName)
{
    TaxpayerWindow w;
    addTaxpayer(QStringLiteral("12345678-9"), QStringLiteral("ZETA"));
    addTaxpayer(QStringLiteral("76543210-K"), QStringLiteral("ALFA O'HIGGINS"));
    addTaxpayer(QStringLiteral("99999999-9"), QStringLiteral("12 PUNTO"));
    struct Case {
        const char* text;
        QStringList ruts;
    };
    // "12" finds one taxpayer by RUT and another by short name. Case does not matter, an
    // apostrophe is ordinary text, and % and * are not wildcards: no row contains them, so nothing
    // is found. An empty text finds everybody.
    const Case cases[] = {
        {"12345", {"12.345.678-9"}},
        {"12", {"12.345.678-9", "99.999.999-9"}},
        {"alfa", {"76.543.210-K"}},
        {"ALFA O'H", {"76.543.210-K"}},
        {"%", {}},
        {"*", {}},
        {"", {"12.345.678-9", "76.543.210-K", "99.999.999-9"}},
    };
    for (const auto& c : cases) {
        w.clear();
        // Clears the record, so that a box would be charged to the case that caused it.
        install_.messages().clear();
        const bool found = BuscaContribuyentes(w.list2, w.list1, QString::fromLatin1(c.text), 50);
        EXPECT_EQ(found, !c.ruts.isEmpty()) << c.text;
        EXPECT_EQ(w.ruts(), c.ruts) << c.text;
        EXPECT_FALSE(w.notice->isVisible());
        EXPECT_TRUE(install_.messages().boxTexts().isEmpty()) << c.text; // only a beep when nothing matches
    }
    w.clear();
    // A null text searches like an empty one. Three taxpayers match a limit of 2, so the list is
    // cut and the notice appears.
    EXPECT_TRUE(BuscaContribuyentes(w.list2, w.list1, QString(), 2));
    EXPECT_EQ(w.list2->count(), 2);
    EXPECT_TRUE(w.notice->isVisible());
    EXPECT_TRUE(w.verTodos->isVisible());
}

TEST_F(TaxpayerListsTest, EmptySelectionWarnsExceptTheSearch)
{
    TaxpayerWindow w;
    EXPECT_FALSE(ListaContribuyentes(w.list2, w.list1));
    EXPECT_FALSE(RecargaContribuyentes(w.list2, w.list1));
    // One warning for each of the two fills, in the order of the calls.
    EXPECT_EQ(install_.messages().boxTexts(), QStringList({kNoTaxpayers, kNoTaxpayers}));
    EXPECT_EQ(install_.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
    // Forgets the calls so far, so the beep counted below comes from the search alone.
    install_.messages().clear();
    EXPECT_FALSE(BuscaContribuyentes(w.list2, w.list1, QStringLiteral("1"), 50));
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());
    int beeps = 0;
    // The comparison adds 1 for each recorded beep and 0 for any other call.
    for (const auto& call : install_.messages().calls())
        beeps += call.kind == vt::msg::ScriptedMessages::Call::BeepSound;
    EXPECT_EQ(beeps, 1);
}

TEST_F(TaxpayerListsTest, LoadOfTheCurrentTaxpayer)
{
    // The blanks around the short name must be gone after the load.
    const int id = addTaxpayer(QStringLiteral("7654321-K"), QStringLiteral("  CORTO  "));
    install_.exec(
        QStringLiteral("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (3, ?, 2021)"), {id});
    gIdContribuyente = static_cast<int16_t>(id);
    CargaContribuyente();
    EXPECT_EQ(gRutContribuyenteFmt, "07.654.321-K");
    EXPECT_EQ(gNomCortoContribuyente, "CORTO");
    EXPECT_EQ(gNombreContribuyente, "Ana");
    EXPECT_EQ(gPaternoContribuyente, "Rojas");
    EXPECT_EQ(gMaternoContribuyente, "Vidal");
    EXPECT_EQ(gIdTipoRegimen, 3);

    // 0 means no taxpayer chosen and 999 has no row. Neither may leave data of the taxpayer loaded
    // before, or the session would show the wrong person.
    for (int16_t missing : {int16_t(0), int16_t(999)}) {
        gIdContribuyente = missing;
        CargaContribuyente();
        EXPECT_EQ(gRutContribuyenteFmt, "");
        EXPECT_EQ(gNomCortoContribuyente, "");
        EXPECT_EQ(gMaternoContribuyente, "");
        EXPECT_EQ(gIdTipoRegimen, 0);
    }
}

TEST_F(TaxpayerListsTest, ConsoleStartedWithItsArgumentAndAwaited)
{
    // Takes the place of real process starts until the test ends and records the requests.
    vt::proc::ScopedScriptedProcesses processes;
    gIdUsuario = 15;
    gIdContribuyente = 7;
    // The program file does not exist yet, so the call must end with the message and start
    // nothing.
    AbrirAdministrador();
    EXPECT_EQ(install_.messages().boxTexts(),
              QStringList{QStringLiteral("No se encontró el archivo BVAdmCtr21EXT.EXE")});
    EXPECT_TRUE(processes->started().empty());

    // The console has no ending on this platform.
    install_.writeFile(QStringLiteral("bin/BVAdmCtr21EXT"), "console");
    bool waited = false;
    // Runs when the caller waits for the process, so the flag tells a start that was awaited from
    // one that was merely made.
    processes->onWait([&](const vt::proc::StartRequest&) { waited = true; });
    AbrirAdministrador();
    ASSERT_EQ(processes->started().size(), 1u);
    const auto request = processes->started().front();
    EXPECT_TRUE(request.program.endsWith(QStringLiteral("/../bin/BVAdmCtr21EXT")));
    // User 15, taxpayer 7 and the product code 2 from SetUp, joined into a single argument.
    EXPECT_EQ(request.arguments, QStringList{QStringLiteral("15|7|2")});
    EXPECT_EQ(request.show, vt::proc::ShowStyle::MinimizedNoFocus);
    EXPECT_EQ(processes->calls().front().kind, vt::proc::ScriptedProcesses::Call::StartAndWait);
    EXPECT_TRUE(waited);
}

} // namespace

// The DBF helpers over real tables: PAR opens with retries, user rights, the taxpayer lock.
#include "admin/DbfHelpers.h"
#include "platform/dbf/Dbf.h"
#include "session/UserSession.h"
#include "tests/support/DbfFixture.h"
#include "tests/support/TempInstall.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using vt::test::UserRights;

// Each test writes real tables into a temporary install, calls a helper, and then checks three
// things: the returned handle, the engine's current area and the message boxes the install
// recorded. A handle under 1 means the table did not open. The engine and gAreaRegistroContrib are
// shared by the whole process, so all tables are closed before and after each test; otherwise one
// test's open area would show up in the next. A second vt::dbf::Engine on the same file plays the
// part of another program.
class DbfHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { CerrarTodasDbf(); }
    void TearDown() override { CerrarTodasDbf(); }
    // The "/../PAR/" step is kept as it stands, because the helpers quote the path in their
    // messages in exactly this form and the tests compare the text.
    QString par(const QString& file) const { return install_.programFolder() + QStringLiteral("/../PAR/") + file; }

    vt::test::TempInstall install_;
};

TEST_F(DbfHelpersTest, MissingParTableEndsTheProgramAtTheFirstTry)
{
    EXPECT_LT(AbrirDbfPar(QStringLiteral("NOEXISTE"), 1), 1);
    auto& m = install_.messages();
    // The whole list of boxes is compared, so a second message from a repeated try would fail here
    // too.
    ASSERT_EQ(m.boxTexts(), QStringList{QStringLiteral("Error: Archivo '") + par(QStringLiteral("NOEXISTE.dbf"))
                                        + QStringLiteral("' no encontrado")});
    EXPECT_TRUE(m.boxTexts().first().contains(QStringLiteral("/../PAR/")));
    EXPECT_EQ(m.lastBox()->icon, vt::msg::Icon::None);
    EXPECT_TRUE(m.ended());
    // The hourglass count has to be back at zero on the failing path as well.
    EXPECT_EQ(m.busyDepth(), 0);
}

TEST_F(DbfHelpersTest, ParTableOpensSharedOnItsFirstLiveRecord)
{
    vt::test::writeCoActiv(install_, {{QStringLiteral("011101"), 1}, {QStringLiteral("011102"), 2}});
    const int16_t a = AbrirDbfPar(QStringLiteral("CoActiv"), 1);
    ASSERT_GE(a, 1);
    // The alias is the table name with an A added. The area already stands on the first record, so
    // a field can be read without moving first.
    EXPECT_EQ(vt::dbf::engine().alias(), "CoActivA");
    EXPECT_EQ(vt::dbf::engine().getString(QStringLiteral("Codigo")), "011101");
    // A second shared open coexists.
    const int16_t b = AbrirDbfPar(QStringLiteral("CoActiv"), 1);
    EXPECT_GE(b, 1);
    EXPECT_NE(a, b);
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());
}

TEST_F(DbfHelpersTest, ParTableHeldExclusivelyGivesFailureAfterTheTriesWithTheHourglass)
{
    vt::test::writeCoActiv(install_, {{QStringLiteral("011101"), 1}});
    // The exclusive hold has to be in place before the helper runs, and it lasts until this engine
    // goes out of scope at the end of the test.
    vt::dbf::Engine other;
    ASSERT_GE(other.use(par(QStringLiteral("CoActiv.dbf")), QStringLiteral("X"), vt::dbf::kModeExclusive), 1);

    // A short wait, tied to this scope, keeps the test quick. The elapsed time is only checked
    // from below, so a slow machine does not fail it.
    const vt::admin::ScopedParTableWait espera(std::chrono::milliseconds(200));
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_LT(AbrirDbfPar(QStringLiteral("CoActiv"), 1), 1);
    EXPECT_GE(reloj.elapsed(), 200);
    auto& m = install_.messages();
    // A held table differs from a missing one: no box is shown and the program goes on, so the
    // caller learns of the failure only from the handle.
    EXPECT_TRUE(m.boxTexts().isEmpty());
    EXPECT_FALSE(m.ended());
    // Both figures are read after the call: the greatest depth shows that the hourglass was up
    // during the tries, the current depth that it was taken down again.
    EXPECT_GE(m.busyMaxDepth(), 1);
    EXPECT_EQ(m.busyDepth(), 0);
}

TEST_F(DbfHelpersTest, UserRightsByProductColumn)
{
    // Each row sets only the columns that differ from the defaults of UserRights, so JPEREZ stands
    // for a user with no mark at all.
    vt::test::writePropUsua(install_, {
                                          [] {
                                              UserRights u;
                                              u.user = QStringLiteral("JPEREZ");
                                              return u;
                                          }(),
                                          [] {
                                              UserRights u;
                                              u.user = QStringLiteral("MSOTO");
                                              u.p01 = QStringLiteral("N");
                                              u.f29 = QStringLiteral("X");
                                              return u;
                                          }(),
                                          [] {
                                              UserRights u;
                                              // Exactly eight characters, the part of the login
                                              // ALONGUSER99 that the search uses.
                                              u.user = QStringLiteral("ALONGUSE");
                                              u.p01 = QStringLiteral("N");
                                              return u;
                                          }(),
                                          [] {
                                              UserRights u;
                                              u.user = QStringLiteral("BORRADO");
                                              // The deleted row carries a refusing mark on
                                              // purpose: if it were still seen, BORRADO would be
                                              // refused instead of allowed.
                                              u.p01 = QStringLiteral("N");
                                              u.deleted = true;
                                              return u;
                                          }(),
                                      });
    struct Case {
        const char* login;
        int16_t product;
        bool allowed;
    };
    // The product number picks the column: 6 reads P01, 0 reads F29 and 1 reads CER. A blank
    // column allows and a mark such as N or X refuses, so MSOTO is refused for 6 and 0 but allowed
    // for 1. A login without a row is allowed, while products 5 and 9 are refused even to JPEREZ,
    // who has no marks.
    const Case cases[] = {
        {"NADIE", 6, true},                             // absent: allowed
        {"JPEREZ", 6, true},                            // P01 blank
        {" jperez ", 6, true},                          // absent (keys compare exactly): allowed
        {"JPEREZ", 5, false},                           // no column for product 5
        {"JPEREZ", 9, false},      {"MSOTO", 6, false}, // P01 "N"
        {"MSOTO", 0, false},                            // F29 "X"
        {"MSOTO", 1, true},                             // CER blank
        {"ALONGUSER99", 6, false},                      // found by its first 8 characters
        {"BORRADO", 6, true},                           // deleted rows are hidden
    };
    for (const auto& c : cases) {
        // Boxes pile up from call to call, so each case starts from an empty list.
        install_.messages().clear();
        EXPECT_EQ(UsuarioHabilitado(QString::fromLatin1(c.login), c.product), c.allowed) << c.login << " " << c.product;
        const QStringList boxes = install_.messages().boxTexts();
        if (c.allowed) {
            EXPECT_TRUE(boxes.isEmpty()) << c.login;
        } else {
            EXPECT_EQ(boxes, QStringList{QStringLiteral("El usuario '") + QString::fromLatin1(c.login).trimmed()
                                         + QStringLiteral("', no está habilitado para ejecutar esta aplicación.")});
            EXPECT_EQ(install_.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
        }
        // Area 0 means that no table is selected. The rights table has to be closed whether the
        // answer was yes or no.
        EXPECT_EQ(vt::dbf::engine().current(), 0) << "the rights table stays open";
    }
}

TEST_F(DbfHelpersTest, UnreadableRightsTableEndsTheProgram)
{
    // No rows are needed, since the exclusive hold below keeps the table from being read.
    vt::test::writePropUsua(install_, {});
    vt::dbf::Engine other;
    ASSERT_GE(other.use(par(QStringLiteral("PROPUSUA.dbf")), QStringLiteral("X"), vt::dbf::kModeExclusive), 1);
    const vt::admin::ScopedParTableWait espera(std::chrono::milliseconds(200));
    // JPEREZ has no row, which in a readable table would mean allowed. The refusal therefore comes
    // from the failed open alone.
    EXPECT_FALSE(UsuarioHabilitado(QStringLiteral("JPEREZ"), 6));
    auto& m = install_.messages();
    ASSERT_FALSE(m.boxTexts().isEmpty());
    // Only the start of the last box is compared, which leaves open what follows it and which
    // boxes came before.
    EXPECT_TRUE(
        m.boxTexts().last().startsWith(QStringLiteral("No se pudo abrir la base de datos de Propiedades de Usuarios")));
    EXPECT_TRUE(m.ended());
}

TEST_F(DbfHelpersTest, MissingIndexIsReportedAndTheProgramGoesOn)
{
    vt::test::writePropUsua(install_, {});
    // The index belongs to the table in the current area, so the table is opened first.
    ASSERT_GE(AbrirDbfPar(QStringLiteral("PROPUSUA"), 1), 1);
    EXPECT_EQ(AbrirIndicePar(QStringLiteral("PROPU_99")), -1);
    EXPECT_EQ(install_.messages().boxTexts(),
              QStringList{QStringLiteral("Error: Archivo '") + par(QStringLiteral("PROPU_99.idx"))
                          + QStringLiteral("' no encontrado")});
    EXPECT_FALSE(install_.messages().ended());
    // The failed index leaves the table open and usable: the next one still opens on it.
    EXPECT_GE(AbrirIndicePar(QStringLiteral("PROPU_01")), 1);
}

TEST_F(DbfHelpersTest, RegistryTableIsTheTaxpayerLock)
{
    const QString path = vt::test::writeRegistryTable(install_, QStringLiteral("12345678"));
    // The value -1 says that no registry table is open. The helpers keep this global in step with
    // the real area, and the next checks follow it through open, refusal and close.
    EXPECT_EQ(gAreaRegistroContrib, -1);
    const int16_t handle = AbrirDbfMaestroContrib(QStringLiteral("12345678"), 0);
    ASSERT_GE(handle, 1);
    EXPECT_EQ(gAreaRegistroContrib, handle);
    EXPECT_EQ(vt::dbf::engine().alias(), "Protxx");
    EXPECT_EQ(vt::dbf::engine().recNo(), 1);

    // A second program (another open of the file) is refused while the taxpayer stays open.
    vt::dbf::Engine secondProgram;
    // The refusal shows that the helper holds the file exclusively, and that hold is what locks
    // the taxpayer.
    EXPECT_LT(secondProgram.use(path, QStringLiteral("Protxx"), vt::dbf::kModeExclusive), 1);

    // A second call opens nothing and selects the same area.
    vt::test::writeCoActiv(install_, {{QStringLiteral("011101"), 1}});
    // Another table becomes current here, so the next call really has to select the registry's
    // area again. Without this step the check on current() would pass by itself.
    ASSERT_GE(AbrirDbfPar(QStringLiteral("CoActiv"), 1), 1);
    EXPECT_EQ(AbrirDbfMaestroContrib(QStringLiteral("12345678"), 0), handle);
    EXPECT_EQ(vt::dbf::engine().current(), handle);

    CerrarDbfMaestroContrib(QStringLiteral("12345678"), 0);
    EXPECT_EQ(gAreaRegistroContrib, -1);
    // Closing gives the file back, so the other engine can now take the hold that it was refused
    // before.
    EXPECT_GE(secondProgram.use(path, QStringLiteral("Protxx"), vt::dbf::kModeExclusive), 1);
    // Held by the other program now: this one is refused without a message.
    EXPECT_EQ(AbrirDbfMaestroContrib(QStringLiteral("12345678"), 0), -1);
    // A refused open must not leave a handle behind, or the close below would act on an area that
    // was never opened.
    EXPECT_EQ(gAreaRegistroContrib, -1);
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());
    CerrarDbfMaestroContrib(QStringLiteral("12345678"), 0); // closed: nothing to do
}

TEST_F(DbfHelpersTest, RegistryTableWithoutTaxpayerOrFileEndsTheProgram)
{
    // An empty taxpayer is turned down with its own message, before any file name comes into it.
    EXPECT_EQ(AbrirDbfMaestroContrib(QString(), 0), -1);
    EXPECT_EQ(install_.messages().boxTexts(), QStringList{QStringLiteral("Elija al contribuyente antes de seguir.")});
    EXPECT_TRUE(install_.messages().ended());

    // Cleared so that the list below holds the second case's message alone.
    install_.messages().clear();
    // The folder is made but no table is written in it, so it is the file that is missing and not
    // the folder.
    install_.taxpayerFolder(QStringLiteral("07654321"));
    EXPECT_EQ(AbrirDbfMaestroContrib(QStringLiteral("07654321"), 0), -1);
    EXPECT_EQ(install_.messages().boxTexts(),
              QStringList{QStringLiteral("Error: Archivo '") + install_.programFolder()
                          + QStringLiteral("/../RUTS/07654321/MSATB03.DBF' no encontrado.")});
    EXPECT_EQ(install_.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
    EXPECT_TRUE(install_.messages().ended());
}

TEST_F(DbfHelpersTest, CloseAllMarksTheRegistryClosed)
{
    vt::test::writeRegistryTable(install_, QStringLiteral("12345678"));
    ASSERT_GE(AbrirDbfMaestroContrib(QStringLiteral("12345678"), 0), 1);
    CerrarTodasDbf();
    // Closing everything closes the registry table too. With an old handle left in the global, the
    // next open could take the taxpayer for still open and select a dead area.
    EXPECT_EQ(gAreaRegistroContrib, -1);
    EXPECT_EQ(vt::dbf::engine().current(), 0);
    EXPECT_GE(AbrirDbfMaestroContrib(QStringLiteral("12345678"), 0), 1);
}

TEST_F(DbfHelpersTest, TaxpayerTableOpensFromTheOpenTaxpayersFolder)
{
    vt::test::writeRegistryTable(install_, QStringLiteral("12345678"));
    // AbrirDbfContrib takes only a table name and finds the folder through this global, which
    // therefore has to be set before the call.
    gCarpetaRut = QStringLiteral("12345678");
    EXPECT_GE(AbrirDbfContrib(QStringLiteral("MSATB03")), 1);
    EXPECT_EQ(vt::dbf::engine().alias(), "MSATB03A");
    // Unlike the PAR helper, this one reports a missing table only through its handle, with no
    // box.
    EXPECT_LT(AbrirDbfContrib(QStringLiteral("NOHAY")), 1);
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());
}

TEST(DbfSmallHelpers, FlagsAndRutKinds)
{
    // Positions count from zero: in "0101" position 1 holds a 1 and position 2 a 0. A position
    // before the start or past the end counts as not marked.
    EXPECT_TRUE(MarcaEnPosicion(QStringLiteral("0101"), 1));
    EXPECT_FALSE(MarcaEnPosicion(QStringLiteral("0101"), 2));
    EXPECT_FALSE(MarcaEnPosicion(QStringLiteral("01"), 5));
    EXPECT_FALSE(MarcaEnPosicion(QStringLiteral("01"), -1));

    // Numbers from 50.000.000 up give 0 and lower ones give 1, which is why the two RUTs on either
    // side of that limit are listed. Two repeated-digit RUTs stand apart: 55.555.555-5 gives 2,
    // and 66.666.666-6 gives 1 in spite of its size. An empty RUT gives 1.
    const std::pair<const char*, int16_t> kinds[] = {
        {"55.555.555-5", 2},
        {"66.666.666-6", 1},
        {"49.999.999-K", 1},
        {"50.000.000-6", 0},
        {"76.123.456-7", 0},
        {"07.654.321-6", 1},
        {"", 1},
    };
    for (const auto& [rut, kind] : kinds)
        EXPECT_EQ(TipoRut(QString::fromLatin1(rut)), kind) << rut;
}

} // namespace

// Opening a book from a Form 29 page: the checks before the window (14 bis notice, definitions,
// the UF of the month for remunerations), the update after it, and the year's definitions
// opened once.
#include "admin/ValorPeriodo.h"
#include "form29/feed/FeedSteps.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Routines.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"
#include "tests/support/RecordingShell.h"

namespace {

// The book windows are replaced by stubs that record their name in shown and write a totals file,
// so a test can follow one call of AbreVentanaLibro from its checks, through the window, to the
// figure that reaches F29_03.
class BookWindows : public vt::test::FeedFixture {
protected:
    QStringList shown;
    int assistants = 0;

    class Shell : public vt::test::RecordingShell {
    public:
        // Points at the fixture's counter, since a nested class has no access to the fixture
        // object; SetUp must set it before menAsistente1 can run.
        int* assistants = nullptr;
        void menAsistente1() override { ++*assistants; }
    } shell;

    void SetUp() override
    {
        FeedFixture::SetUp();
        shell.assistants = &assistants;
        vt::session::setShell(&shell);
        // The lambda copies name, because the loop variable is gone by the time a window opens.
        for (const char* name : {"LibRem", "LibRet", "LibCom", "LibVta"})
            vt::session::routines().windows[QLatin1String(name)] = [this, name] {
                shown << QLatin1String(name);
                // The window writes its section as it closes.
                writeBytes(totalsFile(), "[Compras]\r\nndc511=190\r\n");
            };
        gSesionLibros.bDefinicionAbierta = 0;
        vt::test::widenPurchaseSummary();
    }
    void TearDown() override
    {
        // The shell is a member of this fixture, so the session must let go of it before the
        // fixture is destroyed.
        vt::session::setShell(nullptr);
        FeedFixture::TearDown();
    }
    double month(const char* column)
    {
        vt::db::Error err;
        return vt::f29::f29Database()
            .scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM F29_03"), {}, err)
            .toDouble();
    }
};

TEST_F(BookWindows, EachBookOpensAndTheForm29FollowsIt)
{
    struct Case {
        int16_t book;
        double uf;
        bool opens;
        const char* window;
    };
    // Only book 1 depends on the UF: at 0 it is refused with one message, at 29000 it opens. Book
    // 7 is accepted though no window opens.
    const Case cases[] = {
        {1, 0, false, nullptr}, {1, 29000, true, "LibRem"}, {2, 0, true, "LibRet"},
        {3, 0, true, "LibCom"}, {4, 0, true, "LibVta"},     {7, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        shown.clear();
        install.messages().clear();
        // Removing the file and zeroing ndc511 keeps the 190 of one case out of the next; the
        // requery makes the open recordset see the direct update.
        QFile::remove(totalsFile());
        execF29(QStringLiteral("UPDATE F29_03 SET ndc511 = 0"));
        gRsF29.requery();
        int16_t fila = 0;
        ASSERT_TRUE(IndicePeriodo(2021, 3, fila));
        gTablaParametros[fila].UFMes = c.uf;
        EXPECT_EQ(AbreVentanaLibro(c.book), c.opens);
        // The current book is set even when the UF check then refuses the window.
        EXPECT_EQ(gSesionLibros.nLibroActual, c.book);
        EXPECT_EQ(shown, c.window ? QStringList{QLatin1String(c.window)} : QStringList{});
        // The 190 exists only in the file the stub writes, so finding it here shows that the
        // totals are read after the window.
        EXPECT_EQ(month("ndc511"), c.window ? 190 : 0);
        EXPECT_EQ(boxes().size(), c.opens ? 0 : 1) << boxes().join("|").toStdString();
    }
}

TEST_F(BookWindows, NoticeOf14BisStopsBeforeAnything)
{
    gRegimen14Bis = 1;
    gContribCargado = -1;
    gSesionLibros.nLibroActual = 2;
    EXPECT_FALSE(AbreVentanaLibro(3));
    // The book stays at 2, unlike after a UF refusal, so this check comes before the current book
    // is set.
    EXPECT_EQ(gSesionLibros.nLibroActual, 2);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(BookWindows, DefinitionsOpenOnceAndAMissingOneRunsTheAssistant)
{
    AbreDefinicionAnio(true);
    EXPECT_TRUE(gSesionLibros.bDefinicionAbierta);
    vt::db::Error err;
    // Closing the alias while the flag stays set shows that the flag alone decides whether to open
    // again.
    vt::books::booksAliasManager().closeAlias(QStringLiteral("DefL"), err);
    AbreDefinicionAnio(true); // already open by the flag: not reopened
    EXPECT_FALSE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));

    gSesionLibros.bDefinicionAbierta = 0;
    gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL1999.mdb");
    // With false a missing definition passes silently; with true it shows the message and runs the
    // assistant once.
    AbreDefinicionAnio(false);
    EXPECT_EQ(assistants, 0);
    EXPECT_TRUE(boxes().isEmpty());
    AbreDefinicionAnio(true);
    EXPECT_EQ(assistants, 1);
    ASSERT_EQ(boxes().size(), 1);
    // The message names 2021, the working year, although the path set above ends in DefL1999.mdb.
    EXPECT_TRUE(boxes().first().startsWith("No se ha encontrado la Definición Cliente/Contador del año 2021"));
    EXPECT_FALSE(AbreVentanaLibro(3));
}

} // namespace

// The detail request (F2 on a cell) across the page windows: a detail whose dialog is not built
// yet does nothing at all, and the cells that only show their store rows still open their detail.

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/DbfRegistry.h"
#include "session/F29State.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/form29/pages/PageFixture.h"

#include <QTest>

namespace {

// The working month for the F2 cases. It adds the registry start and the code store to what
// PageMonth sets up, so that a case in 2007 can meet a recalculation just as one in 2021 does.
struct NavigationMonth : vt::test::PageMonth {
    NavigationMonth(int month, int year) : PageMonth(month, year)
    {
        IniciaRegistroDbf();
        // Older months open without the code-value store; the recalculation reads it anyway.
        double numErr = 0;
        CreaTablaF29Child(numErr);
    }
};

// The detail windows opened, with the code the page set for them.
struct Recorder {
    // Both lists grow by one entry per opening, so windows[i] and codes[i] describe the same
    // opening.
    QStringList windows;
    std::vector<int> codes;
    void install(const QString& name)
    {
        // The handler replaces whatever was registered under the name and keeps a pointer to this
        // recorder, which must still be alive when the window is asked for. The code is read at
        // the moment of opening, so it is the one in force when the page made the call.
        vt::session::routines().windows[name] = [this, name] {
            windows << name;
            codes.push_back(gCodigoF29);
        };
    }
};

} // namespace

// Each pass presses F2 twice on the same cell: first with the dialog's entry erased, when no
// message, global or amount may change, then with a recorder installed. The second press shows
// that the first silence came from the absent dialog and not from a cell that ignores the key.
TEST(PageNavigation, ADetailWhoseDialogIsNotInstalledDoesNothing)
{
    struct Case {
        const char* window;
        int month, year;
        const char* cell;
        const char* dialog;
    };
    const Case cases[] = {
        {"frmF29_1_2016", 9, 2021, "tnoMonto(13)", "Dbx40"}, {"frmF29_2_2020", 9, 2021, "tnoLin33_c77", "Dbx55"},
        {"frmF29_2_2016", 7, 2017, "tnoMonto(34)", "Dbx52"}, {"frmF29_3_2020", 5, 2021, "tnoMonto(10)", "Dbx19_2014"},
        {"frmF29_3_2020", 5, 2021, "tnoMonto(12)", "Dbx26"}, {"frmF29_4_2008", 5, 2021, "tnoMonto(8)", "Dbx54"},
        {"frmF29_6_2020", 10, 2021, "tnoMonto(4)", "Dbx55"}, {"frmF29_3", 7, 2007, "tnoMonto(11)", "Dbx11"},
        {"frmF29_2", 5, 2007, "tnoMonto(16)", "Dbx47"},      {"frmF29_2", 5, 2007, "tnoLin33_c77", "Dbx55"},
    };
    for (const Case& c : cases) {
        // With the 14 bis regime not indicated a detail would show its notice; indicated, it would
        // recalculate and redisplay.
        for (const bool indicado : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.window << " " << c.cell << (indicado ? "" : " regime not indicated"));
            NavigationMonth t(c.month, c.year);
            gRegimen14Bis = 0;
            auto w = t.open(QString::fromLatin1(c.window));
            ASSERT_TRUE(w);
            w->show();
            TextNumero* cell = w->findChild<TextNumero*>(QString::fromLatin1(c.cell));
            ASSERT_TRUE(cell);
            // On a cell that does not navigate, the checks for silence after F2 would pass without
            // ever reaching the dialog lookup.
            ASSERT_TRUE(cell->navegar());
            vt::session::routines().windows.erase(QString::fromLatin1(c.dialog));
            // Here 0 stands for an indicated regime and 1 for one not indicated. The value is set
            // after the window has opened, so both passes load the page in the same state.
            gRegimen14Bis = indicado ? 0 : 1;
            gContribCargado = 1;
            // Marker values: a page that set code, line or amount before finding no dialog would
            // overwrite them.
            gCodigoF29 = 999;
            gLineaF29 = 999;
            gMontoLineaF29 = QStringLiteral("untouched");
            // Typed and not left: a redisplay would put the stored amount back.
            cell->setText(QStringLiteral("4321"));
            // Debits a recalculation would total.
            t.set({{"ndc503", 1.0}, {"ndc502", 1000.0}, {"ndc538", 7.0}});
            t.messages().clear();

            QTest::keyClick(cell, Qt::Key_F2);

            EXPECT_TRUE(t.messages().calls().empty()) << t.messages().boxTexts().join('|').toStdString();
            EXPECT_EQ(gCodigoF29, 999);
            EXPECT_EQ(gLineaF29, 999);
            EXPECT_EQ(gMontoLineaF29, "untouched");
            EXPECT_EQ(cell->value(), 4321);
            // The 7 does not agree with the 1000 in ndc502, so finding it still there means the
            // debits were not totalled again.
            EXPECT_EQ(t.num("ndc538"), 7);

            // Installed, the same key opens it.
            Recorder opened;
            opened.install(QString::fromLatin1(c.dialog));
            // Back to the indicated regime, or the pass that set 1 would meet the notice instead
            // of the dialog.
            gRegimen14Bis = 0;
            QTest::keyClick(cell, Qt::Key_F2);
            EXPECT_EQ(opened.windows, QStringList{QString::fromLatin1(c.dialog)});
        }
    }
}

// The code is stored before the window opens, so the 250 in the cell comes from its row at
// loading. The typed 9 must then change neither the cell nor the row, while F2 still opens the
// dialog with that row's code.
TEST(PageNavigation, StoreOnlyCellsTakeNoTypingButOpenTheirDetail)
{
    struct Case {
        const char* window;
        int month, year;
        int cell;
        int code;
        const char* dialog;
    };
    // Codes do not follow the cell numbers: cells 40 and 41 show 764 and 763 in frmF29_1_2016, but
    // 762 and 761 in frmF29_2_2020.
    const Case cases[] = {
        {"frmF29_1_2016", 9, 2021, 38, 758, "Dbx40"},      {"frmF29_1_2016", 9, 2021, 39, 759, "Dbx40"},
        {"frmF29_1_2016", 9, 2021, 40, 764, "Dbx40"},      {"frmF29_1_2016", 9, 2021, 41, 763, "Dbx40"},
        {"frmF29_2_2020", 9, 2021, 40, 762, "Dbx47_2"},    {"frmF29_2_2020", 9, 2021, 41, 761, "Dbx47_2"},
        {"frmF29_2_2020", 9, 2021, 42, 766, "Dbx47_2"},    {"frmF29_2_2020", 9, 2021, 43, 765, "Dbx47_2"},
        {"frmF29_1_2015_1", 7, 2015, 38, 758, "Dbx40"},    {"frmF29_1_2015_1", 7, 2015, 39, 759, "Dbx40"},
        {"frmF29_2_2016", 7, 2017, 40, 762, "Dbx47_2"},    {"frmF29_2_2016", 7, 2017, 41, 761, "Dbx47_2"},
        {"frmF29_2_2016", 7, 2017, 42, 766, "Dbx47_2"},    {"frmF29_2_2016", 7, 2017, 43, 765, "Dbx47_2"},
        {"frmF29_2_2015_2", 12, 2015, 40, 762, "Dbx47_1"}, {"frmF29_2_2015_2", 12, 2015, 41, 761, "Dbx47_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " cell " << c.cell);
        NavigationMonth t(c.month, c.year);
        gRecalculoAutomatico = false;
        t.storeCode(QString::number(c.code).toLatin1().constData(), 250);
        Recorder opened;
        opened.install(QString::fromLatin1(c.dialog));
        auto w = t.open(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        w->show();
        TextNumero* cell = w->tnoMonto(c.cell);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->value(), 250);
        EXPECT_TRUE(cell->isReadOnly());
        vt::test::typeInto(cell, QStringLiteral("9"));
        EXPECT_EQ(cell->value(), 250);
        EXPECT_EQ(t.storeValue(QString::number(c.code).toLatin1().constData()).toDouble(), 250);

        QTest::keyClick(cell, Qt::Key_F2);
        EXPECT_EQ(opened.windows, QStringList{QString::fromLatin1(c.dialog)});
        // Comparing whole lists also proves a single opening: cell 40 of frmF29_1_2016 must give
        // exactly one entry, 764.
        EXPECT_EQ(opened.codes, std::vector<int>{c.code});
    }
}

// Every code detail dialog the Form 29 pages open (F2 on its cell, each dialog once, at the latest period
// of a page that opens it), with another real process holding the Form 29 file during one statement of
// the dialog's load at a time (or from one statement on), then Ok pressed without a change with the file
// free: each stored code and month figure is what an unheld run leaves, what was stored before, or
// what the page leaves when the dialog is not shown (its recalculation after the detail).

#include "form29/dialogs/DetailDialogs.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/form29/pages/HeldPages.h"
#include "tests/support/StatementHoldSweep.h"

#include <memory>
#include <string>

namespace {

using Span = vt::test::StatementHold::Span;
using vt::test::PageCase;

struct DialogHeldMonth : vt::test::HeldMonth {
    explicit DialogHeldMonth(const PageCase& c) : HeldMonth(c)
    {
        IniciaRegistroDbf();
        vt::dialogs::registerDetailDialogs();
        messages().clear();
    }
};

// Ok as the user presses it, whichever name the dialog gives it; the close of a dialog that only shows.
void pressOk(QDialog& d)
{
    for (const char* nombre : {"Ok", "Aceptar", "cmdAceptar", "Cancelar", "cmdCerrar"})
        if (d.findChild<BtnTR*>(QLatin1String(nombre))) {
            vt::test::click(d, nombre);
            return;
        }
    ADD_FAILURE() << "no Ok in " << d.objectName().toStdString();
}

// The cells of the case's page whose detail is a dialog no later case's page opens (the cases from
// the latest period on), each dialog once.
std::vector<int> dialogCells(size_t index, vt::test::PageMonth& t)
{
    const auto& cases = vt::test::pageCasesOnce();
    std::set<QString> seen;
    for (size_t j = index + 1; j < cases.size(); ++j)
        if (auto w = t.open(cases[j].window))
            for (const vt::f29::PageCell& c : w->layout().cells)
                if (const vt::f29::DetailEntry* d = w->layout().detail(c.index); d && c.index >= 0)
                    seen.insert(d->dialog);
    std::vector<int> cells;
    auto w = t.open(cases[index].window);
    if (!w)
        return cells;
    for (const vt::f29::PageCell& c : w->layout().cells) {
        const vt::f29::DetailEntry* d = c.index >= 0 ? w->layout().detail(c.index) : nullptr;
        if (d && !d->dialog.isEmpty() && seen.insert(d->dialog).second)
            cells.push_back(c.index);
    }
    return cells;
}

// F2 on the page's cell; `shown` plays the dialog when it is shown. The dialog's name, empty when
// none was shown.
QString navigate(vt::pages::PageWindow& page, int cell, vt::test::PageMonth& t, std::function<void(QDialog&)> shown)
{
    QString abierto;
    t.messages().onModal([&](QDialog& d) {
        abierto = d.objectName();
        d.show();
        shown(d);
    });
    page.show();
    TextNumero* c = page.tnoMonto(cell);
    if (c && c->isEnabled())
        QTest::keyClick(c, Qt::Key_F2);
    t.messages().onModal({});
    return abierto;
}

class DialogsHeld : public ::testing::TestWithParam<std::tuple<size_t, Span>> {};

TEST_P(DialogsHeld, EachLoadStatementHeld)
{
    const auto [index, span] = GetParam();
    const PageCase& c = vt::test::pageCasesOnce()[index];
    std::vector<int> cells;
    {
        vt::test::PageMonth t(c.month, c.year);
        cells = dialogCells(index, t);
    }
    int swept = 0;
    for (int cell : cells) {
        std::map<QString, QString> before, unheld;
        size_t loadStatements = 0;
        QString dialogo;
        {
            DialogHeldMonth t(c);
            auto page = t.open(c.window);
            ASSERT_TRUE(page);
            before = t.figures();
            t.messages().clear();
            vt::test::StatementHold trace(vt::f29::f29Database(), 0);
            dialogo = navigate(*page, cell, t, [&](QDialog& d) {
                loadStatements = trace.statements().size();
                pressOk(d);
            });
            unheld = t.figures();
        }
        if (dialogo.isEmpty() || loadStatements == 0)
            continue;
        // What the page leaves when the dialog is not shown: the recalculation after the detail.
        std::map<QString, QString> notShown;
        {
            DialogHeldMonth t(c);
            vt::session::routines().windows[dialogo] = [] {};
            auto page = t.open(c.window);
            ASSERT_TRUE(page);
            navigate(*page, cell, t, [](QDialog&) {});
            notShown = t.figures();
        }
        SCOPED_TRACE(dialogo.toStdString());
        ++swept;
        for (int k = 1; k <= int(loadStatements); ++k) {
            if (!vt::test::inShard(k))
                continue;
            SCOPED_TRACE(std::to_string(k));
            DialogHeldMonth t(c);
            auto page = t.open(c.window);
            ASSERT_TRUE(page);
            t.messages().clear();
            vt::db::Error err;
            ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
            auto hold = std::make_unique<vt::test::StatementHold>(vt::f29::f29Database(), k, span);
            navigate(*page, cell, t, [&](QDialog& d) {
                // The user presses Ok once the other program let the file go.
                hold.reset();
                pressOk(d);
            });
            hold.reset();
            vt::test::expectAsOneOf(t.figures(), {&unheld, &before, &notShown});
        }
    }
    if (swept == 0)
        GTEST_SKIP() << "no dialog of its own reads the file";
}

std::string caseName(const ::testing::TestParamInfo<DialogsHeld::ParamType>& info)
{
    const auto [index, span] = info.param;
    const PageCase& c = vt::test::pageCasesOnce()[index];
    return c.window.toStdString() + "_" + std::to_string(c.year * 100 + c.month)
           + (span == Span::ToTheEnd ? "_to_the_end" : "_one_statement");
}

INSTANTIATE_TEST_SUITE_P(Sweep, DialogsHeld,
                         ::testing::Combine(::testing::Range(size_t(0), vt::test::pageCasesOnce().size()),
                                            ::testing::Values(Span::OneStatement, Span::ToTheEnd)),
                         caseName);

} // namespace

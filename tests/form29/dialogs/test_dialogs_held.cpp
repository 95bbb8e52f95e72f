// Every code detail dialog the Form 29 pages open (F2 on its cell, each dialog once, at the latest period
// of a page that opens it), with another real process holding the Form 29 file during one statement of
// the dialog's load at a time (or from one statement on), then Ok pressed without a change with the file
// free: each stored code and month figure is what an unheld run leaves, what was stored before, or
// what the page leaves when the dialog is not shown (its recalculation after the detail). And every
// dialog of September 2016 and 2021 in a month whose own codes are empty, held the same way, then opened
// again with the file free: every figure is the unheld run's.

#include "form29/dialogs/DetailDialogs.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/form29/dialogs/DialogSweep.h"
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

// A month whose own codes are empty while the previous month (its record, PPM row, purchase summary and
// store codes) and December of the previous year hold figures: every figure a dialog computes at its
// opening from what came before is computed.
struct EmptyHeldMonth : vt::test::PageMonth {
    explicit EmptyHeldMonth(const PageCase& c) : PageMonth(c.month, c.year)
    {
        // A taxpayer of type 7: the loan withholdings (codes 49, 155 to 157) are open from 202109.
        gFichaContribuyente.TipoContrib = 7;
        const QString anterior = vt::f29::twoDigitMonth(c.month - 1);
        fill(vt::f29::f29Database(), anterior);
        if (ExisteTablaF29(QStringLiteral("F29_child_1")))
            for (int code : vt::test::kStoreCodes)
                exec(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES (?, ?, ?)"),
                     {anterior, QString::number(code), 3000 + code});
        EXPECT_TRUE(vt::f29::copyTaxpayerTemplates(c.year - 1));
        vt::db::Database antes;
        vt::db::Error err;
        EXPECT_TRUE(antes.open(vt::f29::f29DatabasePath(c.year - 1), err)) << err.text.toStdString();
        fill(antes, QStringLiteral("12"));
        IniciaRegistroDbf();
        vt::dialogs::registerDetailDialogs();
        reload();
        messages().clear();
    }
    std::map<QString, QString> figures() { return vt::test::monthFigures(table("F29")); }

    // Every number column of the one-row tables of a month given a figure of its own.
    static void fill(vt::db::Database& db, const QString& mes)
    {
        for (const char* stem : {"F29", "PPM", "COMDATA"}) {
            const QString tabla = QLatin1String(stem) + QLatin1Char('_') + mes;
            vt::db::Error err;
            QStringList sets;
            int n = 0;
            for (const auto& col : db.columns(tabla, err))
                if (++n; col.type == vt::db::JetType::Double)
                    sets << col.name + QStringLiteral(" = ") + QString::number(2000 + n);
            ASSERT_TRUE(err.ok()) << err.text.toStdString();
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, {}, err).toInt() == 0)
                ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" DEFAULT VALUES"), err))
                    << err.text.toStdString();
            ASSERT_TRUE(db.execute(QStringLiteral("UPDATE %1 SET %2").arg(tabla, sets.join(QStringLiteral(", "))), err))
                << err.text.toStdString();
        }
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

// F2 on the page's cell with another real process holding the Form 29 file during its opening's k-th
// statement (or from it on); Ok is pressed, if the dialog shows, once the other program let go.
void navigateHeld(vt::pages::PageWindow& page, int cell, vt::test::PageMonth& t, int k, Span span)
{
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
    auto hold = std::make_unique<vt::test::StatementHold>(vt::f29::f29Database(), k, span);
    navigate(page, cell, t, [&](QDialog& d) {
        hold.reset();
        pressOk(d);
    });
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
            ASSERT_NO_FATAL_FAILURE(navigateHeld(*page, cell, t, k, span));
            vt::test::expectAsOneOf(t.figures(), {&unheld, &before, &notShown});
        }
    }
    if (swept == 0)
        GTEST_SKIP() << "no dialog of its own reads the file";
}

INSTANTIATE_TEST_SUITE_P(Sweep, DialogsHeld,
                         ::testing::Combine(::testing::Range(size_t(0), vt::test::pageCasesOnce().size()),
                                            ::testing::Values(Span::OneStatement, Span::ToTheEnd)),
                         vt::test::heldCaseName);

// The dialog opened again and Ok pressed, F2 pressed again when the first only had the page read
// what a hold kept from it; the dialog's name.
QString openAgainAndOk(vt::pages::PageWindow& page, int cell, vt::test::PageMonth& t)
{
    QString abierto;
    for (int vez = 0; vez < 2 && abierto.isEmpty(); ++vez)
        abierto = navigate(page, cell, t, pressOk);
    return abierto;
}

// Each figure stored now is the unheld run's, and none is missing.
void expectAsUnheld(const std::map<QString, QString>& now, const std::map<QString, QString>& unheld)
{
    vt::test::expectAsOneOf(now, {&unheld});
    for (const auto& [name, value] : unheld)
        EXPECT_TRUE(now.count(name)) << name.toStdString() << " missing (unheld " << value.toStdString() << ")";
}

// Every dialog of the month opened in a month whose own codes are empty, another real process holding
// the Form 29 file during one statement of its opening (or from one on), Ok pressed if it is shown
// once the file is free; then opened again with the file free and Ok pressed: every figure is the
// unheld run's. A figure computed at the opening from a read that failed is never stored.
class DialogsHeldEmptyMonth : public ::testing::TestWithParam<std::tuple<size_t, Span>> {};

TEST_P(DialogsHeldEmptyMonth, OpenedAgainFreeStoresTheUnheldFigures)
{
    const auto [index, span] = GetParam();
    const PageCase& c = vt::test::pageCasesOnce()[index];
    std::vector<int> cells;
    {
        EmptyHeldMonth t(c);
        auto page = t.open(c.window);
        ASSERT_TRUE(page);
        cells = vt::test::detailDialogCells(*page);
    }
    int swept = 0;
    // Sharded by dialog: each shard runs its own dialogs' unheld openings and all their statements.
    for (size_t j = 0; j < cells.size(); ++j) {
        if (!vt::test::inShard(int(j) + 1))
            continue;
        const int cell = cells[j];
        std::map<QString, QString> unheld;
        size_t loadStatements = 0;
        QString dialogo;
        {
            EmptyHeldMonth t(c);
            auto page = t.open(c.window);
            ASSERT_TRUE(page);
            vt::test::StatementHold trace(vt::f29::f29Database(), 0);
            dialogo = navigate(*page, cell, t, [&](QDialog& d) {
                loadStatements = trace.statements().size();
                pressOk(d);
            });
            openAgainAndOk(*page, cell, t);
            unheld = t.figures();
        }
        if (dialogo.isEmpty() || loadStatements == 0)
            continue;
        SCOPED_TRACE(dialogo.toStdString() + " at cell " + std::to_string(cell));
        ++swept;
        for (int k = 1; k <= int(loadStatements); ++k) {
            SCOPED_TRACE(std::to_string(k));
            EmptyHeldMonth t(c);
            auto page = t.open(c.window);
            ASSERT_TRUE(page);
            ASSERT_NO_FATAL_FAILURE(navigateHeld(*page, cell, t, k, span));
            EXPECT_EQ(openAgainAndOk(*page, cell, t), dialogo);
            expectAsUnheld(t.figures(), unheld);
        }
    }
    if (swept == 0)
        GTEST_SKIP() << "no dialog of its own reads the file";
}

INSTANTIATE_TEST_SUITE_P(EmptyMonth, DialogsHeldEmptyMonth,
                         ::testing::Combine(::testing::ValuesIn(vt::test::septemberCases()),
                                            ::testing::Values(Span::OneStatement, Span::ToTheEnd)),
                         vt::test::heldCaseName);

} // namespace

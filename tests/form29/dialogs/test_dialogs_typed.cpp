// Every code detail dialog of September 2016 and September 2021, and of the first and the last month
// of every page layout from 2010 to 2021, opened (F2) from a cell whose figure was typed on the page
// and closed untouched: every stored code is as before (a figure the dialog
// would lose is kept, or its loss told and nothing stored). The figure is typed with the details
// empty, after an opening left untouched (Escape or the dialog's own close), or over details stored
// through the dialog.

#include "form29/dialogs/DetailDialogs.h"
#include "form29/recalc/Recalculation.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/form29/dialogs/DialogSweep.h"
#include "tests/form29/pages/HeldPages.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using vt::test::PageCase;

struct TypedMonth : vt::test::PageMonth {
    explicit TypedMonth(const PageCase& c) : PageMonth(c.month, c.year)
    {
        // A taxpayer of type 7: the loan withholdings (codes 49, 155 to 157) are open from 202109.
        gFichaContribuyente.TipoContrib = 7;
        IniciaRegistroDbf();
        vt::dialogs::registerDetailDialogs();
        messages().clear();
    }
    // The codes stored: the month record's code columns and the store's codes.
    std::map<QString, QString> codes()
    {
        std::map<QString, QString> out;
        for (const auto& [name, value] : vt::test::monthFigures(table("F29")))
            if (name.startsWith(QLatin1String("ndc"), Qt::CaseInsensitive) || name.startsWith(QLatin1String("code ")))
                out[name] = value.isEmpty() ? QStringLiteral("0") : value;
        return out;
    }
};

// The cells that open a dialog and take a figure typed on the page.
std::vector<int> typedCells(vt::pages::PageWindow& page)
{
    return vt::test::detailDialogCells(page, [&page](const vt::f29::PageCell& c) {
        TextNumero* campo = page.tnoMonto(c.index);
        return campo && campo->isEnabled() && !campo->isReadOnly() && !c.readOnly;
    });
}

// Ok as the user presses it, whichever name the dialog gives it; the close of a dialog that only shows.
void pressOk(QDialog& d)
{
    for (const char* nombre : {"Ok", "Aceptar", "cmdAceptar", "Cancelar", "cmdCerrar"})
        if (d.findChild<BtnTR*>(QLatin1String(nombre))) {
            vt::test::click(d, nombre);
            if (d.isVisible())
                d.reject();
            return;
        }
    ADD_FAILURE() << "no Ok in " << d.objectName().toStdString();
    d.reject();
}

// The roads to the figure typed into the cell before the last opening.
enum class Road {
    AfterUntouched, // the dialog opened and left untouched first
    OverStored,     // a figure typed into the dialog and stored with its Ok first
};
enum class Leave { Escape, Close };

void leaveUntouched(QDialog& d, Leave how)
{
    if (how == Leave::Close) {
        pressOk(d);
        return;
    }
    QWidget* foco = d.focusWidget() ? d.focusWidget() : &d;
    QTest::keyClick(foco, Qt::Key_Escape);
    if (d.isVisible())
        d.reject();
}

// The dialog's first field that takes a figure, the heading's aside.
TextNumero* firstField(QDialog& d)
{
    for (TextNumero* t : d.findChildren<TextNumero*>())
        if (t->objectName() != QLatin1String("TotLin") && t->isVisible() && t->isEnabled() && !t->isReadOnly())
            return t;
    return nullptr;
}

// F2 on the cell with `play` driving the dialog; the dialog's name, empty when none opened.
QString openCell(TypedMonth& t, vt::pages::PageWindow& page, int cell, const std::function<void(QDialog&)>& play)
{
    QString abierto;
    t.messages().onModal([&](QDialog& d) {
        abierto = d.objectName();
        d.show();
        QCoreApplication::processEvents();
        play(d);
    });
    QTest::keyClick(page.tnoMonto(cell), Qt::Key_F2);
    t.messages().onModal({});
    return abierto;
}

// The road up to the figure typed into the cell; false when the dialog or the page took no part in it.
bool walkRoad(TypedMonth& t, vt::pages::PageWindow& page, int cell, Road road, Leave how)
{
    bool guardado = false;
    const QString abierto = openCell(t, page, cell, [&](QDialog& d) {
        if (road == Road::AfterUntouched) {
            leaveUntouched(d, how);
            return;
        }
        TextNumero* campo = firstField(d);
        if (!campo) {
            d.reject();
            return;
        }
        vt::test::typeInto(campo, QStringLiteral("5"));
        pressOk(d);
        guardado = true;
    });
    if (abierto.isEmpty() || (road == Road::OverStored && !guardado))
        return false;
    TextNumero* campo = page.tnoMonto(cell);
    if (!campo || !campo->isEnabled() || campo->isReadOnly())
        return false;
    const auto antes = t.codes();
    vt::test::typeInto(campo, QStringLiteral("8"));
    return t.codes() != antes && campo->value() == 8;
}

// F2 on each dialog cell of the page, after `prepare` has walked the road to the figure typed into the
// cell (false: the page or the dialog took no part in it there), the dialog then left by `last`: every
// stored code as before and, with automatic recalculation, the page's cell too. With it off, a code
// the dialog writes may also be what "Recálculo" makes of the month as prepared, which works out the
// codes it computes from their details (the remainders, 556 from its parts) whatever was typed.
// The count of dialogs swept.
int sweepCells(const PageCase& c, bool automatico,
               const std::function<bool(TypedMonth&, vt::pages::PageWindow&, int)>& prepare,
               const std::function<void(QDialog&)>& last, const std::string& road)
{
    std::vector<int> cells;
    {
        TypedMonth t(c);
        auto page = t.open(c.window);
        EXPECT_TRUE(page);
        if (!page)
            return 0;
        page->show();
        cells = typedCells(*page);
    }
    int swept = 0;
    for (int cell : cells) {
        std::map<QString, QString> recalculado;
        if (!automatico) {
            TypedMonth t(c);
            auto page = t.open(c.window);
            page->show();
            gRecalculoAutomatico = automatico;
            if (!prepare(t, *page, cell))
                continue;
            RecalculaF29(0, -1, 0);
            recalculado = t.codes();
        }
        TypedMonth t(c);
        auto page = t.open(c.window);
        page->show();
        gRecalculoAutomatico = automatico;
        if (!prepare(t, *page, cell))
            continue;
        const auto antes = t.codes();
        const double celda = page->tnoMonto(cell)->value();
        t.messages().clear();
        const QString abierto = openCell(t, *page, cell, last);
        if (abierto.isEmpty())
            continue;
        SCOPED_TRACE(abierto.toStdString() + " at cell " + std::to_string(cell) + road);
        ++swept;
        const auto despues = t.codes();
        for (const auto& [nombre, valor] : antes) {
            const auto it = despues.find(nombre);
            const auto r = recalculado.find(nombre);
            const bool comoAntes = it != despues.end() && it->second == valor;
            const bool comoRecalculo = it != despues.end() && r != recalculado.end() && r->second == it->second;
            EXPECT_TRUE(comoAntes || comoRecalculo)
                << nombre.toStdString() << " = " << (it != despues.end() ? it->second.toStdString() : "none")
                << " (before " << valor.toStdString() << ")"
                << " boxes: " << t.messages().boxTexts().join('|').toStdString();
        }
        if (automatico) {
            EXPECT_EQ(page->tnoMonto(cell)->value(), celda);
        }
    }
    return swept;
}

class DialogsOverTypedFigures : public ::testing::TestWithParam<std::tuple<size_t, bool>> {};

TEST_P(DialogsOverTypedFigures, ClosedUntouchedKeepEveryCode)
{
    const auto [index, automatico] = GetParam();
    const PageCase& c = vt::test::pageCasesOnce()[index];
    const auto tecleado = [](TypedMonth& t, vt::pages::PageWindow& page, int cell) {
        const auto vacio = t.codes();
        TextNumero* campo = page.tnoMonto(cell);
        vt::test::typeInto(campo, QStringLiteral("7"));
        return t.codes() != vacio && campo->value() != 0;
    };
    if (sweepCells(c, automatico, tecleado, pressOk, {}) == 0)
        GTEST_SKIP() << "no dialog over a typed figure";
}

class DialogsOverTypedRoads : public ::testing::TestWithParam<std::tuple<size_t, bool, Road>> {};

TEST_P(DialogsOverTypedRoads, ClosedUntouchedAgainKeepEveryCode)
{
    const auto [index, automatico, road] = GetParam();
    const PageCase& c = vt::test::pageCasesOnce()[index];
    int swept = 0;
    for (const Leave how : {Leave::Escape, Leave::Close})
        swept += sweepCells(
            c, automatico,
            [road, how](TypedMonth& t, vt::pages::PageWindow& page, int cell) {
                return walkRoad(t, page, cell, road, how);
            },
            [how](QDialog& d) { leaveUntouched(d, how); }, how == Leave::Escape ? ", left with Escape" : ", closed");
    if (swept == 0)
        GTEST_SKIP() << "no dialog on this road";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, bool>>& info)
{
    const auto [index, automatico] = info.param;
    const PageCase& c = vt::test::pageCasesOnce()[index];
    return c.window.toStdString() + "_" + std::to_string(c.year * 100 + c.month)
           + (automatico ? "_recalculating" : "_not_recalculating");
}

INSTANTIATE_TEST_SUITE_P(September, DialogsOverTypedFigures,
                         ::testing::Combine(::testing::ValuesIn(vt::test::septemberCases()), ::testing::Bool()),
                         caseName);

// The first and the last month of every page layout from 2010 to 2021, the Septembers aside.
const std::vector<size_t>& layoutEnds()
{
    static const std::vector<size_t> casos = [] {
        std::vector<size_t> c;
        const auto& septiembres = vt::test::septemberCases();
        for (size_t i = 0; i < vt::test::pageCasesOnce().size(); ++i)
            if (std::find(septiembres.begin(), septiembres.end(), i) == septiembres.end())
                c.push_back(i);
        return c;
    }();
    return casos;
}

INSTANTIATE_TEST_SUITE_P(LayoutEnds, DialogsOverTypedFigures,
                         ::testing::Combine(::testing::ValuesIn(layoutEnds()), ::testing::Bool()), caseName);

std::string roadName(const ::testing::TestParamInfo<std::tuple<size_t, bool, Road>>& info)
{
    const auto [index, automatico, road] = info.param;
    return caseName({std::make_tuple(index, automatico), info.index})
           + (road == Road::AfterUntouched ? "_after_an_untouched_opening" : "_over_stored_details");
}

INSTANTIATE_TEST_SUITE_P(September, DialogsOverTypedRoads,
                         ::testing::Combine(::testing::ValuesIn(vt::test::septemberCases()), ::testing::Bool(),
                                            ::testing::Values(Road::AfterUntouched, Road::OverStored)),
                         roadName);

INSTANTIATE_TEST_SUITE_P(LayoutEnds, DialogsOverTypedRoads,
                         ::testing::Combine(::testing::ValuesIn(layoutEnds()), ::testing::Bool(),
                                            ::testing::Values(Road::AfterUntouched, Road::OverStored)),
                         roadName);

} // namespace

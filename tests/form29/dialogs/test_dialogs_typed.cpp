// Every code detail dialog of September 2016 and September 2021 opened (F2) from a cell whose figure
// was typed on the page, its details empty, and closed untouched: every stored code is as before (a
// figure the dialog would lose is kept, or its loss told and nothing stored).

#include "form29/dialogs/DetailDialogs.h"
#include "form29/recalc/Recalculation.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/form29/dialogs/DialogSweep.h"
#include "tests/form29/pages/HeldPages.h"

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

// The figure typed into the cell (automatic recalculation on or off); false when the page took none.
bool typeFigure(TypedMonth& t, vt::pages::PageWindow& page, int cell, bool automatico)
{
    gRecalculoAutomatico = automatico;
    const auto vacio = t.codes();
    TextNumero* campo = page.tnoMonto(cell);
    vt::test::typeInto(campo, QStringLiteral("7"));
    return t.codes() != vacio && campo->value() != 0;
}

class DialogsOverTypedFigures : public ::testing::TestWithParam<std::tuple<size_t, bool>> {};

// With automatic recalculation on, every code is as before. With it off, a code the dialog writes may
// also be what "Recálculo" makes of the month as typed, which works out the codes it computes from
// their details (the remainders, 556 from its parts) whatever was typed.
TEST_P(DialogsOverTypedFigures, ClosedUntouchedKeepEveryCode)
{
    const auto [index, automatico] = GetParam();
    const PageCase& c = vt::test::pageCasesOnce()[index];
    std::vector<int> cells;
    {
        TypedMonth t(c);
        auto page = t.open(c.window);
        ASSERT_TRUE(page);
        page->show();
        cells = typedCells(*page);
    }
    int swept = 0;
    for (int cell : cells) {
        std::map<QString, QString> recalculado;
        if (!automatico) {
            TypedMonth t(c);
            auto page = t.open(c.window);
            ASSERT_TRUE(page);
            page->show();
            if (!typeFigure(t, *page, cell, automatico))
                continue;
            RecalculaF29(0, -1, 0);
            recalculado = t.codes();
        }
        TypedMonth t(c);
        auto page = t.open(c.window);
        ASSERT_TRUE(page);
        page->show();
        if (!typeFigure(t, *page, cell, automatico))
            continue; // the page took no figure there
        const auto antes = t.codes();
        t.messages().clear();
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            pressOk(d);
        });
        QTest::keyClick(page->tnoMonto(cell), Qt::Key_F2);
        t.messages().onModal({});
        if (abierto.isEmpty())
            continue;
        SCOPED_TRACE(abierto.toStdString() + " at cell " + std::to_string(cell));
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
    }
    if (swept == 0)
        GTEST_SKIP() << "no dialog over a typed figure";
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

} // namespace

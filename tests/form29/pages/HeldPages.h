#pragma once
// The Form 29 pages the program offers from 2010 to 2021 and a month with a figure in each of their
// cells, for the sweeps that hold the Form 29 file during a window's load: what every cell and store
// code holds, and the shard of a sweep's statements a run takes.

#include "form29/CodeStore.h"
#include "form29/PageVersions.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/support/StatementHoldSweep.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vt::test {

struct PageCase {
    QString window;
    int month, year;
};

// Each page window at the first and the last month it stands for, and every page of September 2016
// and September 2021.
inline std::vector<PageCase> pageCases()
{
    std::vector<PageCase> cases;
    std::set<std::tuple<QString, int, int>> seen;
    const auto add = [&](const QString& w, int m, int y) {
        if (!w.isEmpty() && seen.emplace(w, m, y).second)
            cases.push_back({w, m, y});
    };
    std::map<QString, std::pair<int, int>> first, last;
    for (int y = 2010; y <= 2021; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int p = 1; p <= 7; ++p) {
                const QString w = vt::f29::pageWindowName(p, m, y);
                if (w.isEmpty())
                    continue;
                first.try_emplace(w, m, y);
                last[w] = {m, y};
            }
    for (const auto& [w, my] : first)
        add(w, my.first, my.second);
    for (const auto& [w, my] : last)
        add(w, my.first, my.second);
    for (int y : {2016, 2021})
        for (int p = 1; p <= 7; ++p)
            add(vt::f29::pageWindowName(p, 9, y), 9, y);
    return cases;
}

inline const std::vector<PageCase>& pageCasesOnce()
{
    static const std::vector<PageCase> c = pageCases();
    return c;
}

// Store codes the pages read beside those of their layouts.
inline constexpr int kStoreCodes[] = {49,  155, 156, 157, 751, 752, 753, 754, 755, 756, 757, 759, 760,
                                      761, 762, 763, 764, 765, 766, 767, 772, 774, 775, 776, 777, 778,
                                      779, 780, 782, 783, 784, 785, 786, 787, 788, 789, 790, 791, 792,
                                      793, 794, 796, 797, 798, 799, 800, 801, 802, 803, 804, 805};
inline constexpr int kBoxCodes[] = {756, 778, 793, 797, 799, 802, 805};

// Every figure of the working month's record (its table `f29`) and of the store, by name.
inline std::map<QString, QString> monthFigures(const QString& f29)
{
    std::map<QString, QString> out;
    vt::db::Error err;
    vt::f29::f29Database().forEachRow(
        QStringLiteral("SELECT * FROM ") + f29, {},
        [&](const vt::db::Database::RowView& r) {
            for (int c = 0; c < r.columns(); ++c)
                out[r.name(c)] = r.value(c).toString();
        },
        err);
    EXPECT_TRUE(err.ok()) << err.text.toStdString();
    if (!ExisteTablaF29(QStringLiteral("F29_child_1")))
        return out;
    vt::f29::f29Database().forEachRow(
        QStringLiteral("SELECT f29Codigo, f29Valor, COUNT(*) FROM F29_child_1 WHERE f29Mes = ? GROUP BY f29Codigo"),
        {vt::f29::workingMonthTwoDigits()},
        [&](const vt::db::Database::RowView& r) {
            out[QStringLiteral("code ") + r.value(0).toString()] =
                r.value(1).toString() + (r.value(2).toInt() > 1 ? QStringLiteral(" (doubled)") : QString());
        },
        err);
    EXPECT_TRUE(err.ok()) << err.text.toStdString();
    return out;
}

// The month of a taxpayer of type 7 with a figure in every cell of the page's layout and in every
// store code a page reads, the postponement box ticked, no remainder.
struct HeldMonth : PageMonth {
    explicit HeldMonth(const PageCase& c) : PageMonth(c.month, c.year)
    {
        // A taxpayer of type 7: the loan withholdings (codes 49, 155 to 157) are open from 202109.
        gFichaContribuyente.TipoContrib = 7;
        auto w = open(c.window);
        std::set<int> codes(std::begin(kStoreCodes), std::end(kStoreCodes));
        QStringList sets;
        if (w)
            for (const vt::f29::PageCell& cell : w->layout().cells) {
                if (!cell.column.isEmpty() && !cell.checkBox && gRsF29.hasField(cell.column))
                    sets << cell.column + QStringLiteral(" = ") + QString::number(1000 + cell.code);
                else if (cell.code > 0)
                    codes.insert(cell.code);
            }
        w.reset();
        if (!sets.isEmpty())
            exec(QStringLiteral("UPDATE %1 SET %2").arg(table("F29"), sets.join(QStringLiteral(", "))));
        for (const char* c : {"ndc77", "ndc89"})
            if (gRsF29.hasField(QLatin1String(c)))
                exec(QStringLiteral("UPDATE %1 SET %2 = 0").arg(table("F29"), QLatin1String(c)));
        // Periods before the store have no table of it: a page writes none there.
        for (int code : ExisteTablaF29(QStringLiteral("F29_child_1")) ? codes : std::set<int>{})
            storeCode(QByteArray::number(code).constData(),
                      std::find(std::begin(kBoxCodes), std::end(kBoxCodes), code) != std::end(kBoxCodes) ? 1
                                                                                                         : 500 + code);
        reload();
        messages().clear();
    }

    std::map<QString, QString> figures() { return monthFigures(table("F29")); }
};

// The user goes through the page: every enabled cell entered and left as it stands.
inline void leaveEveryCell(vt::pages::PageWindow& page)
{
    for (TextNumero* c : page.findChildren<TextNumero*>())
        if (c->isEnabled() && c->isVisibleTo(&page) && !c->isReadOnly()) {
            vt::test::enter(c);
            vt::test::leave(c);
        }
}

// Each figure stored now is the one an unheld run left or the one stored before; true when all are
// the unheld run's.
inline bool expectUnheldOrBefore(const std::map<QString, QString>& now, const std::map<QString, QString>& unheld,
                                 const std::map<QString, QString>& before)
{
    bool asUnheldAll = true;
    for (const auto& [name, value] : now) {
        const auto u = unheld.find(name), b = before.find(name);
        const bool asUnheld = u != unheld.end() && u->second == value;
        const bool asBefore = b != before.end() && b->second == value;
        EXPECT_TRUE(asUnheld || asBefore) << name.toStdString() << " = " << value.toStdString() << " (unheld "
                                          << (u != unheld.end() ? u->second.toStdString() : "none") << ", before "
                                          << (b != before.end() ? b->second.toStdString() : "none") << ")";
        asUnheldAll = asUnheldAll && asUnheld;
    }
    return asUnheldAll;
}

// Each figure stored now is the one of one of the runs.
inline void expectAsOneOf(const std::map<QString, QString>& now,
                          std::initializer_list<const std::map<QString, QString>*> runs)
{
    for (const auto& [name, value] : now) {
        bool found = false;
        std::string seen;
        for (const auto* run : runs) {
            const auto it = run->find(name);
            found = found || (it != run->end() && it->second == value);
            seen += " " + (it != run->end() ? it->second.toStdString() : std::string("none"));
        }
        EXPECT_TRUE(found) << name.toStdString() << " = " << value.toStdString() << " (runs:" << seen << ")";
    }
}

// A sweep's case name: the page window, its period and the hold's span ("frmF29_1_2016_202109_to_the_end").
inline std::string heldCaseName(const ::testing::TestParamInfo<std::tuple<size_t, StatementHold::Span>>& info)
{
    const auto [index, span] = info.param;
    const PageCase& c = pageCasesOnce()[index];
    return c.window.toStdString() + "_" + std::to_string(c.year * 100 + c.month)
           + (span == StatementHold::Span::ToTheEnd ? "_to_the_end" : "_one_statement");
}

// The statements of a sweep this run takes: VT_SWEEP_SHARD "i/n" takes every n-th from the i-th
// (0-based), so that the sweep runs as several programs side by side; all of them without it.
inline bool inShard(int k)
{
    const QStringList shard = qEnvironmentVariable("VT_SWEEP_SHARD").split(QLatin1Char('/'));
    const int n = shard.size() == 2 ? shard[1].toInt() : 0;
    return n <= 1 || (k - 1) % n == shard[0].toInt();
}

} // namespace vt::test

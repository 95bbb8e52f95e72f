#pragma once
// What the dialog sweeps over the pages share: the page cases of September 2016 and 2021, and a
// page's cells whose detail is a dialog, one for each dialog and set of properties it is given.

#include "form29/pages/PageWindow.h"
#include "tests/form29/pages/HeldPages.h"

#include <functional>
#include <set>
#include <vector>

namespace vt::test {

// Indices into pageCasesOnce() of the pages of September 2016 and September 2021.
inline const std::vector<size_t>& septemberCases()
{
    static const std::vector<size_t> casos = [] {
        std::vector<size_t> c;
        const auto& todos = pageCasesOnce();
        for (size_t i = 0; i < todos.size(); ++i)
            if (todos[i].month == 9 && (todos[i].year == 2016 || todos[i].year == 2021))
                c.push_back(i);
        return c;
    }();
    return casos;
}

// The page's cells whose detail is a dialog, those `keep` accepts (all without one), each dialog
// and set of properties once.
inline std::vector<int> detailDialogCells(vt::pages::PageWindow& page,
                                          const std::function<bool(const vt::f29::PageCell&)>& keep = {})
{
    std::set<QString> seen;
    std::vector<int> cells;
    for (const vt::f29::PageCell& c : page.layout().cells) {
        const vt::f29::DetailEntry* d = c.index >= 0 ? page.layout().detail(c.index) : nullptr;
        if (!d || d->dialog.isEmpty() || (keep && !keep(c)))
            continue;
        QString clave = d->dialog;
        for (const vt::f29::DetailProperty& p : d->properties)
            clave += QLatin1Char('|') + p.name + QLatin1Char('=') + p.value.toString()
                     + QString::number(p.fromCell >= 0 ? c.index : -1);
        if (seen.insert(clave).second)
            cells.push_back(c.index);
    }
    return cells;
}

} // namespace vt::test

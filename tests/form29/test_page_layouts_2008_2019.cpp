// The layout tables of the pages of April 2008 to December 2019 hold together: every cell stands
// once on the page, every detail names cells of the page, line labels run in screen order.

#include "form29/CreditPageLayouts.h"
#include "form29/SalesPageLayouts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

void checkLayout(const vt::f29::PageLayout& p)
{
    SCOPED_TRACE(p.window.toStdString());
    std::map<QString, int> placed;
    int lastLine = -1;
    for (const vt::f29::PageRow& r : p.rows) {
        for (const vt::f29::RowItem& i : r.items)
            if (!i.cell.isEmpty())
                ++placed[i.cell];
        if (r.line >= 0) {
            EXPECT_EQ(r.line, lastLine + 1) << r.caption.toStdString();
            EXPECT_GT(r.lineText.toInt(), 0) << r.caption.toStdString();
            lastLine = r.line;
        }
    }
    for (const vt::f29::PageCell& c : p.cells)
        EXPECT_EQ(placed[c.name], 1) << c.name.toStdString();
    EXPECT_EQ(placed.size(), p.cells.size());
    for (const vt::f29::DetailEntry& d : p.details)
        for (int i : d.cells)
            EXPECT_TRUE(p.cell(i)) << d.dialog.toStdString() << " " << i;
    // Record-bound cells sit inside mCampos; store cells outside a column.
    for (const vt::f29::PageCell& c : p.cells) {
        if (c.index < 0)
            continue;
        EXPECT_EQ(c.column.isEmpty(), c.storeRow) << c.name.toStdString();
        if (!c.column.isEmpty()) {
            EXPECT_LT(c.index, p.fieldCount) << c.name.toStdString();
        }
    }
}

} // namespace

TEST(PageLayouts2008to2019, TablesHoldTogether)
{
    using vt::f29::CreditLayout;
    for (CreditLayout l :
         {CreditLayout::L2008, CreditLayout::L2015, CreditLayout::L2015_1, CreditLayout::L2015_2, CreditLayout::L2016})
        checkLayout(vt::f29::creditPageLayout(l));
    using vt::f29::SalesLayout;
    for (SalesLayout l : {SalesLayout::L2008, SalesLayout::L2015, SalesLayout::L2015_1})
        checkLayout(vt::f29::salesPageLayout(l));
}

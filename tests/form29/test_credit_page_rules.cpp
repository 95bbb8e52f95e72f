// The postponed VAT of the page-2 postponement box by layout and period.

#include "form29/CreditPageRules.h"

#include <gtest/gtest.h>

using vt::f29::CreditLayout;

TEST(CreditPageRules, PostponedVatByLayoutAndPeriod)
{
    struct Case {
        CreditLayout layout;
        int period;
        double debits, credits, advance;
        double amount;
        bool refused;
    };
    const Case cases[] = {
        // 2016: the advance, capped at the difference, comes off the difference
        {CreditLayout::L2016, 201601, 1000, 400, 200, 400, false},
        {CreditLayout::L2016, 201912, 1000, 400, 600, 0, true},
        {CreditLayout::L2016, 201601, 1000, 400, 900, 0, true},
        // credits above debits: the signed difference minus the advance
        {CreditLayout::L2016, 201601, 400, 1000, 200, 800, false},
        {CreditLayout::L2016, 201601, 0, 0, 0, 0, true},
        // 2015_1: before September 2015 the difference alone; later capped but never refused
        {CreditLayout::L2015_1, 201503, 1000, 400, 600, 600, false},
        {CreditLayout::L2015_1, 201506, 1000, 400, 200, 600, false},
        // 2015_2: the difference alone in 201508, capped and refused from 201509
        {CreditLayout::L2015_2, 201508, 1000, 400, 200, 600, false},
        {CreditLayout::L2015_2, 201508, 1000, 400, 600, 600, false},
        {CreditLayout::L2015_2, 201508, 500, 500, 0, 0, false},
        {CreditLayout::L2015_2, 201510, 1000, 400, 200, 400, false},
        {CreditLayout::L2015_2, 201510, 1000, 400, 600, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.layout) << " " << c.period << " " << c.debits << "/"
                                        << c.credits << "/" << c.advance);
        const auto p = vt::f29::postponedVat(c.layout, c.period, {c.debits, c.credits, c.advance});
        EXPECT_DOUBLE_EQ(p.amount, c.amount);
        EXPECT_EQ(p.refused, c.refused);
    }
}

TEST(CreditPageRules, CellsOpenedByPeriod)
{
    struct Case {
        int year, month;
        bool margin, fuelAdditions, components;
    };
    const Case cases[] = {
        {2010, 7, false, false, false}, {2010, 8, true, false, false},   {2011, 1, true, false, false},
        {2011, 2, true, true, true},    {2009, 12, false, false, false}, {2014, 10, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(vt::f29::retainedMarginCellsOpen(c.year, c.month), c.margin);
        EXPECT_EQ(vt::f29::fuelAdditionCellsOpen(c.year, c.month), c.fuelAdditions);
        EXPECT_EQ(vt::f29::fuelComponentsTyped(c.year * 100 + c.month), c.components);
    }
}

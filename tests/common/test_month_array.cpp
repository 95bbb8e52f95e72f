// The int-indexed array: where each index lands, brace initialisation and the checked access.
#include "common/MonthArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Writes and reads small arrays whose lowest and highest index are template arguments, so that a
// wrong offset between index and storage shows up as a wrong value. The same slots are reached
// through subscripts, data(), iterators and at(), and these views have to agree.
TEST(IndexedArray, IndexLandsOnItsSlotInOrder)
{
    vt::IndexedArray<int, -1, 12> a;
    ASSERT_EQ(a.size(), 14u);
    for (int i = -1; i <= 12; ++i)
        a[i] = 100 + i;
    // Storage and iteration run from the first index, so data()[0] is index -1.
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(a.data()[k], 100 - 1 + k) << k;
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()).front(), 99);
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()).back(), 112);

    vt::IndexedArray<int, 101, 111> slots;
    slots.fill(-1);
    slots[103] = 7;
    // Index 103 lands on 103 - 101 = 2, and both end slots keep the fill value.
    EXPECT_EQ(slots.data()[2], 7);
    EXPECT_EQ(slots[101], -1);
    EXPECT_EQ(slots[111], -1);
}

TEST(IndexedArray, BracesFillFromTheFirstIndexAndDefaultIsZero)
{
    const vt::IndexedArray<int, 1, 3> a{10, 20, 30};
    EXPECT_EQ(a[1], 10);
    EXPECT_EQ(a[3], 30);
    // Const and without braces: the type itself has to supply the zeros.
    const vt::MonthArray<double> months;
    for (double v : months)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(months.size(), 12u);
    EXPECT_EQ(a, (vt::IndexedArray<int, 1, 3>{10, 20, 30}));
    EXPECT_NE(a, (vt::IndexedArray<int, 1, 3>{10, 20, 31}));
}

TEST(IndexedArray, AtRefusesIndicesOutsideTheRange)
{
    vt::MonthArray<int> m;
    m[12] = 5;
    EXPECT_EQ(m.at(12), 5);
    EXPECT_EQ(&m.at(1), &m[1]);
    // 0 and 13 lie just outside 1 to 12; -1 guards against a negative index being wrapped.
    for (int i : {0, 13, -1})
        EXPECT_THROW(m.at(i), std::out_of_range) << i;
    const vt::IndexedArray<int, 0, 13> utm{};
    EXPECT_NO_THROW(utm.at(0));
    EXPECT_NO_THROW(utm.at(13));
    EXPECT_THROW(utm.at(14), std::out_of_range);
    EXPECT_TRUE(utm.contains(0));
    EXPECT_FALSE(vt::MonthArray<int>::contains(0));
}

} // namespace

// The helpers every recalculation step shares: Variant arithmetic and comparisons with Null, the
// reading of a row by column name, and the one edit of the month record.

#include "tests/form29/recalc/RecalcFixture.h"

using vt::f29::met;
using vt::f29::Tri;
using vt::f29::Var;
using vt::test::RecalcTaxpayer;

TEST(RecalcRecord, NullFollowsTheVariantRules)
{
    const Var null;
    EXPECT_TRUE((null + 1.0).isNull());
    EXPECT_TRUE((Var(2.0) - null).isNull());
    EXPECT_EQ((Var(2.0) * 3.0).orZero(), 6);
    vt::db::Error err;
    EXPECT_EQ(null.number(err), 0);
    EXPECT_EQ(err.number, vt::f29::kInvalidUseOfNull);

    // Three-valued And and Or: a Null term decides only when nothing else does.
    struct Case {
        Tri a, b, both, either;
    } cases[] = {
        {Tri::True, Tri::Null, Tri::Null, Tri::True},   {Tri::False, Tri::Null, Tri::False, Tri::Null},
        {Tri::Null, Tri::Null, Tri::Null, Tri::Null},   {Tri::True, Tri::True, Tri::True, Tri::True},
        {Tri::False, Tri::True, Tri::False, Tri::True},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a && c.b, c.both);
        EXPECT_EQ(c.b && c.a, c.both);
        EXPECT_EQ(c.a || c.b, c.either);
        EXPECT_EQ(c.b || c.a, c.either);
    }
    EXPECT_FALSE(met(null > 0.0));
    EXPECT_FALSE(met(null == 0.0));
    EXPECT_FALSE(met(null != 0.0));
    EXPECT_TRUE(met(Var(-1.0) < 0.0));
}

TEST(RecalcRecord, ReadsByNameAndNeverLeavesAnEditPending)
{
    RecalcTaxpayer t(3, 2021);
    t.set({{"ndc538", 100}, {"ndc537", QVariant()}});
    vt::db::Error err;
    vt::f29::RowReader r(gRsF29, err);
    EXPECT_EQ(r.num("NDC538"), 100);
    EXPECT_EQ(r.zn("ndc537"), 0);
    EXPECT_TRUE(err.ok());
    EXPECT_EQ(r.num("ndc537"), 0);
    EXPECT_EQ(err.number, vt::f29::kInvalidUseOfNull);

    err.clear();
    vt::f29::RowReader missing(gRsF29, err);
    missing.var("ndc99999");
    EXPECT_EQ(err.number, vt::db::jet::ItemNotFound);

    // An edit dropped on an early exit is not committed by the next save.
    err.clear();
    {
        vt::f29::MonthRecordEdit e(err);
        e.set("ndc538", 555.0);
        e.set("nope", 1.0);
        EXPECT_FALSE(e.save());
    }
    EXPECT_FALSE(gRsF29.editPending());
    err.clear();
    ASSERT_TRUE(vt::f29::writeMonthRecord({{"ndc537", 7}}, err));
    EXPECT_EQ(t.num("ndc538"), 100);
    EXPECT_EQ(t.num("ndc537"), 7);
}

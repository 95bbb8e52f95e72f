// The month's sums by key, taken as the rows come (one row a document back) and added up inside
// the statement (one row back): the same groups, counts and sums, Null keys and values included.
#include "form29/feed/internal/FeedDb.h"
#include "tests/form29/feed/FeedFixture.h"

namespace {

using vt::test::FeedFixture;

class SummedRowsTest : public FeedFixture {};

TEST_F(SummedRowsTest, InsideTheStatementGivesWhatTheRowsGive)
{
    const QVariantMap rows[] = {
        {{"nbActiv", 0}, {"ndTotNeto", 10.5}, {"ndIVA", 2}},
        {{"nbActiv", 0}, {"ndTotNeto", 0.25}, {"ndIVA", QVariant()}},
        {{"nbActiv", 2}, {"ndTotNeto", QVariant()}, {"ndIVA", QVariant()}},
        {{"nbActiv", QVariant()}, {"ndTotNeto", 7}, {"ndIVA", 1}},
        {{"nbActiv", 2}, {"nbTipoDoc", 1}, {"ndTotNeto", -3}, {"ndIVA", 4}},
    };
    for (const QVariantMap& r : rows)
        ventaNac(r);
    const QString desde = QStringLiteral("FROM VentasFacturaNac WHERE nMesWrk = ?");
    vt::db::Error err;
    vt::feed::SummedRows porFilas, adentro, vacio;
    ASSERT_TRUE(porFilas.open(QStringLiteral("SELECT nbActiv, nbTipoDoc, ndTotNeto, ndIVA ") + desde, 2, err, {3}));
    ASSERT_TRUE(adentro.openGrouped({"nbActiv", "nbTipoDoc"}, {"ndTotNeto", "ndIVA"}, desde, err, {3}));
    int grupos = 0;
    for (; !porFilas.eof(); porFilas.moveNext(), adentro.moveNext(), ++grupos) {
        ASSERT_FALSE(adentro.eof());
        SCOPED_TRACE(grupos);
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(adentro.key(k), porFilas.key(k));
        EXPECT_EQ(adentro.rows(), porFilas.rows());
        for (int v = 0; v < 2; ++v)
            EXPECT_EQ(adentro.sum(v), porFilas.sum(v));
    }
    EXPECT_TRUE(adentro.eof());
    EXPECT_EQ(grupos, 4);
    // No row: no group.
    ASSERT_TRUE(vacio.openGrouped({"nbActiv"}, {"ndTotNeto"}, desde, err, {11}));
    EXPECT_TRUE(vacio.eof());
    // A refused statement is a failure.
    EXPECT_FALSE(vacio.openGrouped({"nbActiv"}, {"sinColumna"}, desde, err, {3}));
}

} // namespace

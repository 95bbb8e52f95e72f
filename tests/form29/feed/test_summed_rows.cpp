// The month's sums by key, taken as the rows come (one row a document back) and added up inside
// the statement (one row back): the same groups, counts and sums, Null keys and values included;
// a costly key read from one row of each kind gives what it gives on every row.
#include "books/store/BasesLibros.h"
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

// The mask reads the type exactly and the amounts by how they compare with 0 and with each other;
// the rows mix Nulls, negative and fractional amounts, text in amount and type columns, and
// amounts that differ only beyond 0 (same sign, other value), which must not split or merge.
TEST_F(SummedRowsTest, AKeyReadOncePerKindOfRowGivesWhatEveryRowGives)
{
    const QVariant nulo;
    const QVariant amounts[] = {nulo, 0, 100, 250.5, -40, QStringLiteral(""), QStringLiteral("x")};
    const QVariant types[] = {nulo, 0, 1, 2, 2.5, QStringLiteral("2")};
    int n = 0;
    for (const QVariant& tipo : types)
        for (const QVariant& iva : amounts)
            for (const QVariant& retenido : {nulo, QVariant(0), QVariant(100), QVariant(-3)})
                ventaNac({{"nbTipoDoc", tipo},
                          {"nbActiv", n % 3},
                          {"ndIVA", iva},
                          {"ndIVARetenido", retenido},
                          {"ndTotNeto", (n++ % 5) * 10.25 - 20}});
    const QString N = QStringLiteral("VentasFacturaNac.");
    const QString mascara =
        QStringLiteral("(CASE WHEN %1nbTipoDoc = 2 THEN 1 ELSE 0 END) + (CASE WHEN %1ndIVA > 0 THEN 2 ELSE 0 END) + "
                       "(CASE WHEN %1ndIVA = 0 THEN 4 ELSE 0 END) + (CASE WHEN NOT (%1ndIVA < 0) THEN 8 ELSE 0 END) + "
                       "(CASE WHEN %1ndIVA <> %1ndIVARetenido THEN 16 ELSE 0 END) + (CASE WHEN %1ndIVA > "
                       "%1ndIVARetenido THEN 32 ELSE 0 END) + (CASE WHEN %1ndIVARetenido = 0 THEN 64 ELSE 0 END) + "
                       "(CASE WHEN %1nbTipoDoc IS NULL THEN 128 ELSE 0 END)")
            .arg(N);
    const QStringList claves = {N + QStringLiteral("nbActiv"), mascara};
    const QStringList valores = {N + QStringLiteral("ndTotNeto"), N + QStringLiteral("ndIVA")};
    const QString desde = QStringLiteral("FROM VentasFacturaNac WHERE nMesWrk = 3");
    vt::feed::SummedRows::RowKinds clases;
    clases.key = 1;
    clases.table = QStringLiteral("VentasFacturaNac");
    clases.exact << N + QStringLiteral("nbTipoDoc");
    clases.signs << N + QStringLiteral("ndIVA") << N + QStringLiteral("ndIVARetenido")
                 << vt::feed::comparison(N + QStringLiteral("ndIVA"), N + QStringLiteral("ndIVARetenido"));
    vt::db::Error err;
    vt::feed::SummedRows cadaFila, porClase;
    ASSERT_TRUE(cadaFila.openGrouped(claves, valores, desde, err)) << err.text.toStdString();
    ASSERT_TRUE(porClase.openGrouped(claves, valores, desde, clases, err)) << err.text.toStdString();
    int grupos = 0;
    for (; !cadaFila.eof(); cadaFila.moveNext(), porClase.moveNext(), ++grupos) {
        ASSERT_FALSE(porClase.eof());
        SCOPED_TRACE(grupos);
        EXPECT_EQ(porClase.key(0), cadaFila.key(0));
        EXPECT_EQ(porClase.key(1), cadaFila.key(1));
        EXPECT_EQ(porClase.rows(), cadaFila.rows());
        for (int v = 0; v < 2; ++v)
            EXPECT_DOUBLE_EQ(porClase.sum(v), cadaFila.sum(v));
    }
    EXPECT_TRUE(porClase.eof());
    EXPECT_GT(grupos, 30);
}

TEST_F(SummedRowsTest, AMalformedCallIsRefused)
{
    ventaNac({});
    vt::db::Error err;
    for (const char* sql : {"SELECT GroupSums('kq', nbActiv, ndIVA) FROM VentasFacturaNac",
                            "SELECT GroupSums('kvv', nbActiv, ndIVA) FROM VentasFacturaNac",
                            "SELECT GroupSums(NULL, nbActiv) FROM VentasFacturaNac"}) {
        SCOPED_TRACE(sql);
        vt::books::booksDatabase().scalar(QLatin1String(sql), {}, err);
        EXPECT_FALSE(err.ok());
        err = {};
    }
}

} // namespace

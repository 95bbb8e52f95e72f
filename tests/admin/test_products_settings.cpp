// Products, global constants and per-taxpayer settings.

#include "admin/Constante.h"
#include "admin/Constante_CP.h"
#include "admin/Producto.h"

#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "session/Period.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

using vt::test::AdminInstall;

namespace {

// Checks how products, global constants and per-taxpayer settings are stored, found and listed.
// The product tests use this fixture, which empties the product table and sets the program year
// before each one; the settings tests create their own install where they need a database. Lists
// are read by position with a number and by key with a text, and filling the same list twice is
// tested because the second fill stops at a key already present. Recorded messages tell the calls
// that fail silently from those that show a box.
struct ProductFixture : ::testing::Test {
    AdminInstall in;
    void SetUp() override
    {
        // A process-wide variable, so it is set before each test and not inherited from whichever
        // test ran earlier.
        gAnoPrograma = 2021;
        // Starting from an empty table lets the tests expect exact counts.
        in.exec(QStringLiteral("DELETE FROM ADM_PRODUCTO"));
    }
    void grant(int user, int product)
    {
        in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                {user, product});
    }
    // Unlike a user's grant, a taxpayer's link carries a year, which ProductosContrib uses as its
    // filter.
    void link(int taxpayer, int product, int year)
    {
        in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, ?)"),
                {taxpayer, product, year});
    }
};

} // namespace

TEST_F(ProductFixture, ListsByUserAndTaxpayerWithDisplayNames)
{
    const int p1 = in.addProduct(1, 2021, QStringLiteral("F22"));
    const int p2 = in.addProduct(2, 2021, QStringLiteral("IVA"));
    const int p3 = in.addProduct(3, 2021, QStringLiteral("Tres"));
    const int p5 = in.addProduct(5, 2021, QStringLiteral("Regimen"));
    const int old2 = in.addProduct(2, 2020, QStringLiteral("IVA 2020"));
    const int p5of2019 = in.addProduct(5, 2019, QStringLiteral("Regimen 2019"));
    for (int p : {p1, p2, p3, p5, old2})
        grant(4, p);

    ListProducto byUser;
    byUser.ProductosUsr(0);
    EXPECT_EQ(byUser.Count(), 0);
    byUser.ProductosUsr(4);
    // Five products were granted, three are listed: code 3 is left out, and the 2020 product does
    // not belong to the program year.
    ASSERT_EQ(byUser.Count(), 3);
    // The key is the product id, and the stored description gives way to a display name chosen by
    // code, so "F22" does not appear.
    EXPECT_EQ(byUser.Item(QString::number(p1))->PROD_DESCRIPCION,
              QStringLiteral("BV Impuestos Finales / Formulario 22"));
    EXPECT_EQ(byUser.Item(QString::number(p2))->PROD_DESCRIPCION, QStringLiteral("Vantorel"));
    EXPECT_EQ(byUser.Item(QString::number(p5))->PROD_DESCRIPCION, QStringLiteral("Régimen A y D"));
    EXPECT_FALSE(byUser.Item(QString::number(p3)));

    link(9, p5of2019, 2019);
    link(9, p3, 2021);
    link(9, old2, 2020);
    ListProducto of2019;
    of2019.ProductosContrib(9, 2019);
    ASSERT_EQ(of2019.Count(), 1);
    // Code 5 has a different display name by year: this one for 2019, "Régimen A y D" for 2021.
    EXPECT_EQ(of2019.Item(1)->PROD_DESCRIPCION, QStringLiteral("Régimen A y B"));
    ListProducto everyYear;
    everyYear.ProductosContrib(9, 0);
    ASSERT_EQ(everyYear.Count(), 2); // code 3 still left out, stored names
    EXPECT_TRUE(everyYear.Item(QString::number(p5of2019)));
    EXPECT_EQ(everyYear.Item(QString::number(old2))->PROD_DESCRIPCION, QStringLiteral("IVA 2020"));

    ListProducto all;
    all.Productos();
    ASSERT_EQ(all.Count(), 6);
    // The 2019 product was added last but comes first, so the position does not follow the id.
    // This list also keeps code 3 and the stored names.
    EXPECT_EQ(all.Item(1)->PROD_ANIO, 2019);
    EXPECT_EQ(all.Item(QString::number(p3))->PROD_DESCRIPCION, QStringLiteral("Tres"));
    // Item("7") is a key, Item(7) a position.
    EXPECT_FALSE(all.Item(7));
    // A second fill stops at its first product with the duplicate-key message.
    all.Productos();
    EXPECT_EQ(all.Count(), 6);
    ASSERT_NE(in.messages().lastBox(), nullptr);
    EXPECT_EQ(in.messages().lastBox()->text, vt::admin::duplicateKeyText());

    ListProducto year;
    // Year 0 loads nothing here, while in ProductosContrib it means every year.
    year.ProductosAnio(0);
    EXPECT_EQ(year.Count(), 0);
    year.ProductosAnio(2021);
    EXPECT_EQ(year.Count(), 4);
}

TEST_F(ProductFixture, LookupByCodeSaveAndDelete)
{
    const int p2 = in.addProduct(2, 2021);
    // Drops what the setup recorded, so that the check below covers the two lookups alone.
    in.messages().clear();
    EXPECT_EQ(ListProducto().ProductoPorCodigo(2, 2021), p2);
    // The result is the product id, and 0 stands for "not found" without a message.
    EXPECT_EQ(ListProducto().ProductoPorCodigo(2, 2030), 0);
    EXPECT_TRUE(in.messages().calls().empty());

    Producto p;
    p.PROD_CODIGO = 8;
    p.PROD_DESCRIPCION = QStringLiteral("Nuevo");
    p.PROD_ESTADO = 1;
    p.PROD_ANIO = 2021;
    ASSERT_TRUE(p.Guardar());
    EXPECT_GT(p.ID_PROD, p2);
    Producto missing;
    missing.ID_PROD = 5000;
    missing.PROD_CODIGO = 1;
    // An update of an id that does not exist returns true and adds no row: the count stays at 2,
    // p2 and the new product. True therefore does not prove that a row was changed.
    EXPECT_TRUE(missing.Guardar());
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PRODUCTO")).toInt(), 2);
    EXPECT_FALSE(Producto().Eliminar(0));
    EXPECT_TRUE(Producto().Eliminar(static_cast<int32_t>(p.ID_PROD)));
    Producto gone;
    gone.ID_PROD = p.ID_PROD;
    EXPECT_FALSE(gone.Traer());

    // A Null code is a conversion error: the fill stops at that row with a message.
    in.exec(QStringLiteral("UPDATE ADM_PRODUCTO SET PROD_CODIGO = NULL"));
    ListProducto broken;
    broken.Productos();
    EXPECT_EQ(broken.Count(), 0);
    EXPECT_EQ(in.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

TEST(Settings, ComoTipoReadsByType)
{
    // The values below use a decimal comma and a thousands point, so the conversions need these
    // settings. The object must live until the end of the test, since its destructor restores the
    // former ones.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Case {
        const char* value;
        const char* type;
        QVariant constant; // Constante::ComoTipo
        QVariant setting;  // Constante_CP::ComoTipo
    };
    // The two classes treat INTEGER differently. Constante drops the fraction and keeps a double,
    // so 12,7 gives 12; Constante_CP rounds to a 16-bit integer, with halves going to the even
    // number, so 12,7 gives 13 and 2,5 gives 2. Type names are case-sensitive: "integer" is
    // unknown and gives an empty text. An unreadable number gives an invalid QVariant instead.
    const Case cases[] = {
        {"12,7", "INTEGER", QVariant(12.0), QVariant::fromValue<int16_t>(13)},
        {"2,5", "INTEGER", QVariant(2.0), QVariant::fromValue<int16_t>(2)},
        {"1.234,5", "DOUBLE", QVariant(1234.5), QVariant(1234.5)},
        {"En Proceso", "STRING", QVariant(QStringLiteral("En Proceso")), QVariant(QStringLiteral("En Proceso"))},
        {"5", "integer", QVariant(QString()), QVariant(QString())},
        {"abc", "INTEGER", QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        Constante k;
        k.Const_Valor = QString::fromUtf8(c.value);
        k.Const_Tipo = QString::fromUtf8(c.type);
        Constante_CP s;
        s.Const_CP_Valor = k.Const_Valor;
        s.Const_CP_Tipo = k.Const_Tipo;
        EXPECT_EQ(k.ComoTipo(), c.constant) << c.value << " " << c.type;
        EXPECT_EQ(s.ComoTipo(), c.setting) << c.value << " " << c.type;
    }
    Constante_CP d;
    d.Const_CP_Valor = QStringLiteral("31-12-2020");
    d.Const_CP_Tipo = QStringLiteral("DATE");
    EXPECT_EQ(d.ComoTipo().toDateTime().date(), QDate(2020, 12, 31));
}

TEST(Settings, GlobalConstants)
{
    AdminInstall in;
    Constante none;
    EXPECT_FALSE(none.Traer());
    EXPECT_TRUE(none.Guardar()); // ID_CONST 0: nothing written

    ASSERT_TRUE(Constante().Actualizar(QStringLiteral("NUEVA"), QStringLiteral("7"), QStringLiteral("INTEGER")));
    // The name is matched without regard to case, so this updates the row of the first call. The
    // type passed here is ignored and INTEGER stays.
    ASSERT_TRUE(Constante().Actualizar(QStringLiteral("nueva"), QStringLiteral("8"), QStringLiteral("STRING")));
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE WHERE CONST_NOMBRE = 'NUEVA'")).toInt(), 1);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT CONST_TIPO FROM ADM_CONSTANTE WHERE CONST_NOMBRE = 'NUEVA'")).toString(),
              QStringLiteral("INTEGER"));

    Constante third;
    third.ID_CONST = 3;
    ASSERT_TRUE(third.Traer());
    third.Const_Valor = QStringLiteral("1.234,5");
    ASSERT_TRUE(third.Guardar());
    // Saving turns the local number form into plain digits with a point and puts that text back
    // into the object, so the field may differ from what was assigned.
    EXPECT_EQ(third.Const_Valor, QStringLiteral("1234.5"));

    ListConstante list;
    list.Constantes();
    // The install brings its own constants, so the test asks for a minimum and not an exact count.
    ASSERT_GE(list.Count(), 7);
    EXPECT_EQ(list.Item(3)->ID_CONST, 3);
    EXPECT_TRUE(list.Item(QStringLiteral("nueva"))); // keys ignore letter case
    const int before = list.Count();
    list.Constantes();
    EXPECT_EQ(list.Count(), before);
    EXPECT_EQ(in.messages().lastBox()->text, vt::admin::duplicateKeyText());
}

TEST(Settings, PerTaxpayerSettings)
{
    AdminInstall in;
    Constante_CP s;
    EXPECT_FALSE(s.Traer());
    ASSERT_TRUE(s.Actualizar(5, 12, QStringLiteral("REPRESENTANTE"), QStringLiteral("3"), QStringLiteral("STRING")));
    // On an existing setting only the value changes: the type stays STRING although INTEGER is
    // passed.
    ASSERT_TRUE(s.Actualizar(5, 12, QStringLiteral("REPRESENTANTE"), QStringLiteral("4"), QStringLiteral("INTEGER")));
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT CONST_CP_TIPO FROM ADM_CONSTANTE_CONTRIB_PROD")).toString(),
              QStringLiteral("STRING"));
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD")).toString(),
              QStringLiteral("4"));
    // The same text again writes nothing; a text that differs only in letter case is written.
    struct Again {
        const char* valor;
        bool writes;
    };
    // The steps build on each other, starting from the stored "4". The order matters: "X" after
    // "x" must write, and the second "X" must not.
    for (const Again& a :
         {Again{"4", false}, Again{"x", true}, Again{"X", true}, Again{"X", false}, Again{"4", true}}) {
        // The row looks the same whether an equal text was skipped or rewritten, so the commit
        // counter is what shows the difference.
        const quint64 before = vt::db::statistics().commits;
        ASSERT_TRUE(s.Actualizar(5, 12, QStringLiteral("REPRESENTANTE"), QString::fromLatin1(a.valor),
                                 QStringLiteral("STRING")));
        EXPECT_EQ(vt::db::statistics().commits - before, a.writes ? 1u : 0u) << a.valor;
        EXPECT_EQ(in.scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD")).toString(),
                  QString::fromLatin1(a.valor));
    }
    // Product 0 marks a setting that holds for all products of the taxpayer.
    ASSERT_TRUE(s.Actualizar(5, 0, QStringLiteral("14BIS"), QStringLiteral("1"), QStringLiteral("INTEGER")));
    ASSERT_TRUE(s.Actualizar(6, 0, QStringLiteral("14BIS"), QStringLiteral("0"), QStringLiteral("INTEGER")));

    // An insert keeps the letter case; an update writes the name and type in upper case.
    Constante_CP e;
    e.ID_CONTRIB = 5;
    e.ID_PROD = 12;
    e.CONST_CP_NOMBRE = QStringLiteral("estado");
    e.Const_CP_Valor = QStringLiteral("TERMINADO");
    e.Const_CP_Tipo = QStringLiteral("string");
    // The first save has no id and inserts; it also sets ID_CONST_CP, which turns the next save
    // into an update.
    ASSERT_TRUE(e.Guardar());
    ASSERT_GT(e.ID_CONST_CP, 0);
    EXPECT_EQ(e.CONST_CP_NOMBRE, QStringLiteral("estado"));
    ASSERT_TRUE(e.Guardar());
    EXPECT_EQ(e.CONST_CP_NOMBRE, QStringLiteral("ESTADO"));
    EXPECT_EQ(e.Const_CP_Tipo, QStringLiteral("STRING"));
    Constante_CP estado;
    EXPECT_TRUE(estado.TraerESTADO(5, 12));
    EXPECT_EQ(estado.Const_CP_Valor, QStringLiteral("TERMINADO"));
    EXPECT_FALSE(Constante_CP().TraerESTADO(5, 0)); // no product-0 fallback

    ListConstante_CP list;
    EXPECT_FALSE(list.Constantes_Contrib_Prod(0, 12));
    // A taxpayer of 0 or a negative product is refused and the list stays empty, but product 0 is
    // a valid argument.
    EXPECT_FALSE(list.Constantes_Contrib_Prod(5, -1));
    EXPECT_EQ(list.Count(), 0);
    ASSERT_TRUE(list.Constantes_Contrib_Prod(5, 12));
    // The rows are REPRESENTANTE and estado of product 12 plus 14BIS of product 0, and the digits
    // sort first.
    ASSERT_EQ(list.Count(), 3); // its product and the all-products rows, by name
    EXPECT_EQ(list.Item(1)->CONST_CP_NOMBRE, QStringLiteral("14BIS"));
    ListConstante_CP allProducts;
    ASSERT_TRUE(allProducts.Constantes_Contrib_Prod(5, 0));
    // Asked for product 0, the list holds just the all-products row, not the settings of product
    // 12.
    EXPECT_EQ(allProducts.Count(), 1);
    EXPECT_FALSE(list.Constantes_Contrib_Prod(5, 12)); // a second fill fails on its first name
    EXPECT_EQ(list.Count(), 3);

    // This search goes by taxpayer and name, ignoring letter case, and returns false when no row
    // matches, as for taxpayer 7.
    EXPECT_TRUE(ListConstante_CP().Constantes_Contri_Tipo(6, QStringLiteral("14bis")));
    EXPECT_FALSE(ListConstante_CP().Constantes_Contri_Tipo(7, QStringLiteral("14BIS")));

    in.exec(
        QStringLiteral("INSERT INTO ADM_CTRL_CIERRE_AÑO (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, ANIO) "
                       "VALUES (5, 12, 'ESTADO', 'IMPRESO', 2020)"));
    ListConstante_CP closing;
    ASSERT_TRUE(closing.Constantes_Contrib_Prod2(5, 12, 2020));
    ASSERT_EQ(closing.Count(), 1);
    // The closing table's row is inserted without a type, and the loaded setting reports "0" for
    // it, so ComoTipo has no real type name to work with here.
    EXPECT_EQ(closing.Item(QStringLiteral("ESTADO"))->Const_CP_Tipo, QStringLiteral("0"));
    // The refused second fill above was silent too; ListConstante shows the duplicate-key message
    // in the same situation.
    EXPECT_TRUE(in.messages().calls().empty());
}

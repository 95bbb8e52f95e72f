// The two editions of the administration classes side by side: the program's own and the older
// one the class libraries hand out. Each case arranges a few rows, runs the same member on both
// editions and compares what each gives.

#include "admin/Contribuyente.h"
#include "admin/Edition.h"
#include "admin/ListContribuyente.h"
#include "admin/ListParametro.h"
#include "admin/ListRegion.h"
#include "admin/ListTipoContrib.h"
#include "admin/ParamControlRules.h"
#include "admin/Producto.h"
#include "admin/Rep_Legal.h"
#include "tests/admin/TaxpayerTestRows.h"

#include <QStringList>

#include <functional>

namespace {

using vt::admin::Edition;

// A fresh register for one case and one edition.
class Editions : public vt::test::TaxpayerRegister {
public:
    // GoogleTest leaves this method abstract. The empty body lets a case build the fixture as a
    // plain local object, which the runner never handles, so SetUp and TearDown are not called on
    // it.
    void TestBody() override {}
    // Opens the inherited installation to the lambdas below, which run their SQL through it and
    // read the message boxes it has caught.
    vt::test::AdminInstall& installation() { return install; }
    using TaxpayerRegister::addTaxpayer;
    using TaxpayerRegister::link;
    using TaxpayerRegister::regime;
    using TaxpayerRegister::type;
};

// One difference between the editions. The arrange step runs before observe on the same register,
// and observe boils the outcome down to one text, so a single comparison against current or older
// decides the case.
struct EditionCase {
    const char* name;
    std::function<void(Editions&)> arrange;
    std::function<QString(Editions&, Edition)> observe;
    const char* current;
    const char* older;
};

// What a fill of a list of that edition gives: field of each item, joined by commas.
template <class List, class Fill, class Field>
QString fillOf(Edition e, Fill fill, Field field)
{
    List l;
    // The edition has to be set before the fill, because the fill is the member whose behaviour
    // depends on it.
    l.edicion = e;
    fill(l);
    QStringList out;
    // Items come in the list's own order, so the expected text fixes the order as well as the
    // content. An empty list gives an empty text.
    for (const auto& item : l)
        out << field(*item);
    return out.join(QLatin1Char(','));
}

// Three products, one of code 3 and one of the year before.
void tresProductos(Editions& r)
{
    // Clears the products first, so that the expected texts can come from these three rows alone.
    r.installation().exec(QStringLiteral("DELETE FROM ADM_PRODUCTO"));
    r.installation().exec(QStringLiteral("INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, "
                                         "PROD_ESTADO, PROD_ANIO) VALUES (1, 2, 'Guardado', 1, 2021), "
                                         "(2, 3, 'Tres', 1, 2021), (3, 2, 'Anterior', 1, 2020)"));
}

// Returns the first value of the query as text. A null value comes back as an empty text, which
// then differs from the expected one.
QString scalarText(Editions& r, const QString& sql, const QVariantList& params = {})
{
    return r.installation().scalar(sql, params).toString();
}

// The cases do not depend on each other or on their order, as the test builds a new register for
// every run of a case.
const EditionCase kCases[] = {
    {"regions: the 2019 list from 2019 on, or always the older one",
     [](auto& r) {
         r.installation().exec(QStringLiteral("DELETE FROM ADM_REGION"));
         r.installation().exec(QStringLiteral("INSERT INTO ADM_REGION VALUES (1, 'Antigua', 1, 1)"));
         // The two tables hold one region each under different names, so the name that comes back
         // tells which table was read.
         r.installation().exec(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                              "VALUES ('Nueva', 1, 1, 2019)"));
     },
     [](auto&, Edition e) {
         return fillOf<ListRegion>(
             e, [](ListRegion& l) { l.Regiones(); }, [](const auto& x) { return x.REG_NOMBRE; });
     },
     "Nueva", "Antigua"},
    {"taxpayer types of 2021: the 2021 catalogue, or always the older one",
     [](auto& r) {
         r.installation().exec(QStringLiteral("DELETE FROM ADM_TIPO_CONTRIB"));
         r.installation().exec(QStringLiteral("INSERT INTO ADM_TIPO_CONTRIB VALUES (1, 'Antiguo', 1, 'N')"));
         // Both catalogues use key 1, so only the description shows where the type came from.
         r.installation().exec(QStringLiteral("INSERT INTO ADM_TIPO_CONTRIB2021 VALUES (1, 'Nuevo', 1, 'N')"));
     },
     [](auto&, Edition e) {
         return fillOf<ListTipoContrib>(
             e, [](ListTipoContrib& l) { l.TiposContrib(2021); }, [](const auto& x) { return x.TC_DESCRIPCION; });
     },
     "Nuevo", "Antiguo"},
    {"types of a natural person: type 10 added, or not",
     [](auto& r) {
         r.installation().exec(QStringLiteral("DELETE FROM ADM_TIPO_CONTRIB"));
         // Type 11 is the counter-check: it carries the same 'J' as type 10, and neither edition
         // may give it. Type 10 is therefore added for its number and not for its letter.
         r.installation().exec(QStringLiteral("INSERT INTO ADM_TIPO_CONTRIB VALUES (1, 'A Persona', 1, 'N'), "
                                              "(10, 'B Sociedad', 1, 'J'), (11, 'C Otra', 1, 'J')"));
     },
     [](auto&, Edition e) {
         return fillOf<ListTipoContrib>(
             e, [](ListTipoContrib& l) { l.TiposContribXPersona(QStringLiteral("N"), 2020); },
             [](const auto& x) { return QString::number(x.ID_TIPOCONTRIB); });
     },
     "1,10", "1"},
    {"representative exists: active and linked to this taxpayer, or linked to another in any state",
     [](auto& r) {
         r.installation().exec(QStringLiteral("INSERT INTO ADM_REP_LEGAL (ID_REP, REP_RUT, REP_ESTADO) VALUES "
                                              "(1, '1-9', 1), (2, '2-7', 0), (3, '3-5', 1)"));
         // 1 only elsewhere, 2 inactive here and elsewhere, 3 only here.
         r.installation().exec(
             QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (1, 6), (2, 5), (2, 6), (3, 5)"));
     },
     [](auto&, Edition e) {
         QStringList out;
         // Checks taxpayer 5 against each representative with a new object, so nothing kept by one
         // call reaches the next. The current edition accepts only 3, which is active and linked
         // here. The older one accepts 1 and 2, which are linked to taxpayer 6, and refuses 3,
         // which has no link elsewhere.
         for (int rep : {1, 2, 3}) {
             Rep_Legal r;
             r.edicion = e;
             out << (r.Existe(5, rep) ? QStringLiteral("si") : QStringLiteral("no"));
         }
         return out.join(QLatin1Char(','));
     },
     "no,no,si", "si,si,no"},
    {"a taxpayer's only representative is its setting for the products of the program year or of constant 1",
     [](auto& r) {
         // Constant 1 is set to 2020, apart from the program year 2021, so the two sources of the
         // year lead to different products: 20 for the constant, 21 for the program year.
         r.installation().exec(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = '2020' WHERE ID_CONST = 1"));
         r.installation().exec(QStringLiteral("DELETE FROM ADM_PRODUCTO"));
         r.installation().exec(
             QStringLiteral("INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, "
                            "PROD_ANIO) VALUES (20, 2, 'V', 1, 2020), (21, 2, 'V', 1, 2021)"));
     },
     [](auto& r, Edition e) {
         Rep_Legal rep;
         rep.edicion = e;
         // Taxpayer 5 has no representative yet, so the one saved here is its only one, the
         // condition for the setting to be written.
         rep.ID_CONTRIB = 5;
         rep.REP_RUT = QStringLiteral("1-9");
         rep.REP_ESTADO = 1;
         rep.Guardar();
         // Joins the products of every such setting. A save that wrote it for both years would
         // give both numbers and match neither expected text.
         return scalarText(r, QStringLiteral("SELECT group_concat(ID_PROD) FROM ADM_CONSTANTE_CONTRIB_PROD "
                                             "WHERE CONST_CP_NOMBRE = 'REPRESENTANTE'"));
     },
     "21", "20"},
    {"products of a user: this year's without code 3 under their display names, or all as stored",
     [](auto& r) {
         tresProductos(r);
         // User 7 is given all three products, so what is missing from the result was dropped by
         // the list: product 2 for its code 3 and product 3 for its year 2020.
         r.installation().exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO VALUES (7, 1), (7, 2), (7, 3)"));
     },
     [](auto&, Edition e) {
         return fillOf<ListProducto>(
             e, [](ListProducto& l) { l.ProductosUsr(7); }, [](const auto& x) { return x.PROD_DESCRIPCION; });
     },
     "Vantorel", "Guardado,Tres,Anterior"},
    {"products of a taxpayer in a year: without code 3 under display names, or as stored",
     [](auto& r) {
         tresProductos(r);
         r.link(5, 1, 2021);
         r.link(5, 2, 2021);
         // The link of 2020 lies outside the year asked for, so product 3 is absent in both
         // editions. They differ only over code 3 and the names.
         r.link(5, 3, 2020);
     },
     [](auto&, Edition e) {
         return fillOf<ListProducto>(
             e, [](ListProducto& l) { l.ProductosContrib(5, 2021); }, [](const auto& x) { return x.PROD_DESCRIPCION; });
     },
     "Vantorel", "Guardado,Tres"},
    {"loading a taxpayer: the type and regime of the program year, or the row as stored",
     [](auto& r) {
         // The row is stored with type 1 and regime 0, the values the older edition gives back.
         // The two calls below add type 7 and regime 3 for 2021 beside it.
         r.addTaxpayer(QStringLiteral("1-9"), QStringLiteral("UNO"), {}, 5);
         r.type(5, 7, 2021);
         r.regime(5, 3, 2021);
     },
     [](auto&, Edition e) {
         Contribuyente c;
         c.edicion = e;
         c.ID_CONTRIB = 5;
         c.Traer();
         return QStringLiteral("%1/%2").arg(c.ID_TIPOCONTRIB).arg(c.ID_TIPOREGIM);
     },
     "7/3", "1/0"},
    {"inserting a taxpayer: the short name cut at 25, or whole", [](auto&) {},
     [](auto& r, Edition e) {
         Contribuyente c;
         c.edicion = e;
         c.NC_ESTADO = 1;
         c.NC_RUT = QStringLiteral("1-9");
         // The text has 27 characters, so a cut at 25 loses its last two. Both editions store it
         // in capitals.
         c.NC_NOMCORTO = QStringLiteral("comercial de treinta letras");
         c.Guardar();
         return scalarText(r, QStringLiteral("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE NC_RUT = '1-9'"));
     },
     "COMERCIAL DE TREINTA LETR", "COMERCIAL DE TREINTA LETRAS"},
    {"updating a taxpayer in 2021: the type column kept, or written; the regime saved, or not",
     [](auto& r) { r.addTaxpayer(QStringLiteral("1-9"), QStringLiteral("UNO"), {}, 5); },
     [](auto& r, Edition e) {
         Contribuyente c;
         c.edicion = e;
         // With the key set, Guardar changes the stored row instead of inserting one as in the
         // case before.
         c.ID_CONTRIB = 5;
         c.ID_TIPOCONTRIB = 4;
         c.ID_TIPOREGIM = 3;
         c.NC_ESTADO = 1;
         c.NC_RUT = QStringLiteral("1-9");
         c.Guardar();
         // Reads the type column and the number of regime rows together. The current edition
         // leaves type 1 and adds one regime row, "1/1"; the older one writes type 4 and adds
         // none, "4/0".
         return scalarText(r, QStringLiteral("SELECT ID_TIPOCONTRIB FROM ADM_NCONTRIB WHERE ID_CONTRIB = 5")) + '/'
                + scalarText(r, QStringLiteral("SELECT COUNT(*) FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = 5"));
     },
     "1/1", "4/0"},
    {"a taxpayer list's item: the type of the program year, or the type as filled",
     [](auto& r) {
         r.addTaxpayer(QStringLiteral("1-9"), QStringLiteral("UNO"), {}, 5);
         r.type(5, 7, 2021);
     },
     [](auto&, Edition e) {
         ListContribuyente l;
         l.edicion = e;
         l.ContribuyenteID(5);
         // Items are numbered from 1. The count is checked first, so an empty list gives "none"
         // and the case fails with a readable text.
         return l.Count() == 1 ? QString::number(l.Item(1)->ID_TIPOCONTRIB) : QStringLiteral("none");
     },
     "7", "1"},
    {"parameter list: the start-up's value of January 2013's UTM, or the stored one",
     [](auto& r) {
         r.installation().exec(QStringLiteral("DELETE FROM ADM_PARAMETRO"));
         // The stored 39000 differs from the 40005 expected of the current edition, so the result
         // shows which of the two values was used.
         r.installation().exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, "
                                              "PAR_REAL) VALUES (2, 2013, 1, 39000, 1)"));
     },
     [](auto&, Edition e) {
         ListParametro l(e);
         l.ParametrosAnioTipo(2013, 2);
         return l.Count() == 1 ? QString::number(l.Item(1)->PAR_Valor) : QStringLiteral("none");
     },
     "40005", "39000"},
    {"parameter list: a key already held skipped quietly, or the end of the fill with its message",
     [](auto& r) {
         r.installation().exec(QStringLiteral("DELETE FROM ADM_PARAMETRO"));
         r.installation().exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, "
                                              "PAR_VALOR, PAR_REAL) VALUES (1, 2, 2020, 1, 1, 1), "
                                              "(2, 2, 2020, 2, 2, 1)"));
     },
     [](auto& r, Edition e) {
         ListParametro l(e);
         // The last argument is the key, the same "1" that the fill makes from ID_PAR 1. The
         // current edition passes over that row and still adds the second, giving two items and no
         // box. The older one stops there with one item and the message.
         l.Add(1, 2, 2020, 1, 1, 1, QStringLiteral("1"));
         l.ParametrosAnioTipo(2020, 2);
         return QString::number(l.Count()) + '/' + r.installation().messages().boxTexts().join(QLatin1Char('|'));
     },
     "2/", "1/Esta clave ya está asociada a un elemento de esta colección."},
    {"a fill that fails: quiet, or its error shown",
     [](auto& r) { r.installation().exec(QStringLiteral("DROP TABLE ADM_PARAMETRO")); },
     [](auto& r, Edition e) {
         ListParametro l(e);
         l.ParUTMDICAnt(2021, 2);
         // Counts the boxes rather than comparing their text, so the case does not depend on the
         // wording of the database error.
         return QString::number(r.installation().messages().boxTexts().size());
     },
     "0", "1"},
};

TEST(Editions, EachDifferenceAsEachEditionBehaves)
{
    for (const EditionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (Edition e : {Edition::Current, Edition::Older}) {
            // Built and arranged anew for each edition, because several observe steps write. The
            // taxpayer inserted by the first edition, for example, would already be there for the
            // second.
            Editions r;
            c.arrange(r);
            // The expected texts are UTF-8 literals, one of them with an accent, hence the
            // explicit conversion.
            EXPECT_EQ(c.observe(r, e), QString::fromUtf8(e == Edition::Current ? c.current : c.older))
                << (e == Edition::Current ? "current edition" : "older edition");
        }
    }
}

// The parameter control's saving: the year constants and the UTA belong to the current edition.
TEST(Editions, IpcSaveWithoutYearConstantsOrUta)
{
    vt::param::IpcSaveInput in;
    in.year = 2019;
    in.previousOctober = 100;
    in.previousNovember = 101;
    in.previousDecember = 102;
    in.previousDecemberUtm = 48000;
    for (int m = 1; m <= 12; ++m)
        in.boxes[m] = 103 + m; // every month typed, so December's UTM is reached
    const vt::param::IpcSaveResult actual = vt::param::deriveIpcSave(in);
    // The same input is used again with nothing but the edition changed, so any difference in the
    // results comes from it.
    in.edicion = Edition::Older;
    const vt::param::IpcSaveResult anterior = vt::param::deriveIpcSave(in);

    // An absent value is read as 0 and fails the comparison.
    EXPECT_DOUBLE_EQ(actual.utm[3].value_or(0), 48353); // the fixed March of 2019
    EXPECT_NE(anterior.utm[3].value_or(0), 48353);
    // November over October of the year before: 101 / 100.
    EXPECT_DOUBLE_EQ(anterior.ratios[1], 1.01); // the stored previous points, not 2019's constants
    EXPECT_NE(actual.ratios[1], anterior.ratios[1]);
    EXPECT_TRUE(actual.uta.has_value());
    EXPECT_FALSE(anterior.uta.has_value());
    EXPECT_FALSE(anterior.utaWarning);

    vt::param::FactorRecomputeInput f;
    f.year = 2010;
    f.previousNovember = 98;
    f.previousDecember = 99;
    // Point 11 is November, the dividend of factor 1; the December before it is the divisor.
    f.points[11] = 100;
    const double factorActual = vt::param::recomputeFactorsFromPoints(f)[1].value_or(0);
    f.edicion = Edition::Older;
    // Factors are rounded to three decimals: 100 / 99.51 = 1.00492 gives 1.005, and 100 / 99 =
    // 1.0101 gives 1.010 below.
    EXPECT_DOUBLE_EQ(factorActual, 1.005); // 100 / 99.51, the fixed December of 2009
    EXPECT_DOUBLE_EQ(vt::param::recomputeFactorsFromPoints(f)[1].value_or(0), 1.01); // 100 / 99 stored
}

} // namespace

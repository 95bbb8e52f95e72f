// Purchase documents stored from loaded files: the document entity and its detail lines.

#include "admin/Constante_CP.h"
#include "books/purchases/clsCompra.h"
#include "books/purchases/clsDetCompra.h"
#include "books/store/BooksSession.h"
#include "session/UserSession.h"
#include "tests/books/BooksFixture.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace vt::test {
namespace {

// Saves purchase documents through clsCompra and checks the row and detail lines left in the
// books, then exercises clsDetCompra on its own. The tests share one `compra`: SetUp opens the
// books, hands it the connection and calls fill(), and a test changes a few fields before
// dbcAgregar stores it or dbcValidar looks for a twin. last() and rows() then read the tables
// directly, so results are judged by what was stored as well as by what the object says. The
// answers differ in sense: dbcAgregar gives 0 on success, while dbcValidar and dbcActualizar give
// true when the record is rejected or the write fails.
class LoadedPurchases : public BooksFixtureIn<AdminInstall> {
protected:
    clsCompra compra;

    void SetUp() override
    {
        BooksFixtureIn<AdminInstall>::SetUp();
        openBooks(books::layout::Generation::Current);
        // The same pair, 7 and 2, is what setting() looks up; change one and the setting will no
        // longer be found.
        gIdContribuyente = 7;
        gIdProducto = 2;
        compra.Cn = &books::booksAliasManager();
        // The connection is set once here. fill() can follow, and be repeated for each case,
        // because reset() leaves dbCn alone.
        compra.dbCn = &nol();
        fill();
    }

    // A national invoice: net 1,000 in Gastos, VAT 190, other taxes c576 = 30 and c575 = 20.
    void fill()
    {
        // Without the reset, a field set by the previous case, such as the withheld VAT or the
        // export reference, would carry over into the next document.
        compra.reset();
        compra.nlNumItemSuc = 1;
        compra.nMeswrk = 10;
        compra.cRut = QStringLiteral("111111111");
        compra.nbTipoCompra = 30;
        compra.nbTipoDoc = 0;
        compra.nlNumDoc = QStringLiteral("55");
        compra.dtFechaDoc = QDate(2021, 10, 1);
        compra.ndNetoGastos = 1000;
        compra.ndIvaGastos = 190;
        compra.ndImpto_c576 = 30;
        compra.ndImpto_c575 = 20;
    }

    // Reads from the row with the highest nlNumItem, so it answers for the document just added as
    // long as numbers grow with each add.
    QVariant last(const QString& column)
    {
        return scalar(nol(), QStringLiteral("SELECT ") + column
                                 + QStringLiteral(" FROM FacturaCompras ORDER BY nlNumItem DESC LIMIT 1"));
    }
    int rows(const QString& table) { return scalar(nol(), QStringLiteral("SELECT Count(*) FROM ") + table).toInt(); }
    QString setting()
    {
        ListConstante_CP list;
        list.Constantes_Contrib_Prod(7, 2);
        for (const auto& c : list)
            if (c->CONST_CP_NOMBRE == QStringLiteral("IMPESP2021"))
                return c->Const_CP_Valor;
        return QStringLiteral("<none>");
    }
};

TEST_F(LoadedPurchases, TotalsByTypeAndWithholding)
{
    struct Case {
        int16_t tipo;
        double retTot, ivaOtros, neto;
        double totDocumen, totRetenido;
        int lines;
    };
    // The filled document comes to 1000 + 190 + 20 = 1210; the 30 of c576 is left out. With 190
    // withheld, type 3 takes it off (1020) while type 0 adds it (1400). Type 8 carries just the
    // 500 of ivaOtros, so its total is 500 and, with no net, it has no detail line.
    const Case cases[] = {
        {0, 0, 0, 1000, 1210, 0, 1},
        {3, 190, 0, 1000, 1020, 190, 1},
        {0, 190, 0, 1000, 1400, 190, 1},
        {8, 0, 500, 0, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 withheld %2").arg(c.tipo).arg(c.retTot).toStdString());
        // Lines of earlier cases go first, so the count and the unfiltered query below see the
        // lines of this document alone.
        exec(nol(), QStringLiteral("DELETE FROM FacCompraDetalle"));
        fill();
        compra.nbTipoDoc = c.tipo;
        compra.ndIvaRetTot = c.retTot;
        compra.ndIvaOtros = c.ivaOtros;
        compra.ndNetoGastos = c.neto;
        // fill() has just put VAT and other taxes in; for type 8 they must go, or the total would
        // not be the 500 alone.
        if (c.tipo == 8)
            compra.ndIvaGastos = compra.ndImpto_c575 = compra.ndImpto_c576 = 0;
        ASSERT_EQ(compra.dbcAgregar(), 0) << compra.mcDesErr.toStdString();
        // After the add the object carries the number of its new row.
        EXPECT_EQ(last(QStringLiteral("nlNumItem")).toInt(), compra.nlNumItem);
        EXPECT_EQ(last(QStringLiteral("ndTotDocumen")).toDouble(), c.totDocumen);
        EXPECT_EQ(last(QStringLiteral("ndTotIvaRetenido")).toDouble(), c.totRetenido);
        EXPECT_EQ(compra.ndTotIvaRetenido, c.totRetenido);
        EXPECT_EQ(rows(QStringLiteral("FacCompraDetalle")), c.lines);
        if (c.tipo == 8)
            EXPECT_EQ(last(QStringLiteral("sRut")).toString(), QString(9, QLatin1Char(' ')));
        else {
            // 20 and not 50: c575 is counted, c576 is not.
            EXPECT_EQ(last(QStringLiteral("ndTotOtrosImpto")).toDouble(), 20);
            EXPECT_EQ(last(QStringLiteral("ndIVA")).toDouble(), 190);
            // Reads as account/amount type/kind=amount: no account (-1), net (0), Gastos (3),
            // 1000.
            EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(nlNumItemCta, '/', nbTipoMonto, '/', nbTipoCta, '=', "
                                                   "ndMonto) FROM FacCompraDetalle"))
                          .toString(),
                      QStringLiteral("-1/0/3=1000"));
        }
    }
}

TEST_F(LoadedPurchases, DocumentNumbers)
{
    struct Case {
        const char* text;
        int16_t answer;
        const char* txt;
        int numeric;
    };
    // Leading zeros and outer blanks are dropped before storing. 99999999999 is above 2147483647,
    // so the numeric column gets 0. A number with a letter is refused with 13.
    const Case cases[] = {
        {"00012345678", 0, "12345678", 12345678},
        {" 77 ", 0, "77", 77},
        {"99999999999", 0, "99999999999", 0}, // too wide for the numeric column: the text keeps it
        {"A-15", 13, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Counted before the add, to show that a refused number leaves no row behind.
        const int before = rows(QStringLiteral("FacturaCompras"));
        fill();
        compra.nlNumDoc = QString::fromLatin1(c.text);
        EXPECT_EQ(compra.dbcAgregar(), c.answer);
        if (c.answer != 0) {
            EXPECT_EQ(rows(QStringLiteral("FacturaCompras")), before);
            continue;
        }
        EXPECT_EQ(last(QStringLiteral("nlNumDocTXT")).toString(), QString::fromLatin1(c.txt));
        EXPECT_EQ(last(QStringLiteral("nlNumDoc")).toInt(), c.numeric);
    }
}

TEST_F(LoadedPurchases, PeriodRulesAndTheSpecificTaxSetting)
{
    struct Case {
        int year, month, docMonth;
        bool bienRaiz, base742, super, inmueble;
        const char* setting;
    };
    // The mark bBienRaiz follows the document's own month and not the working one: period 2017/9
    // with a document of month 7 drops it, period 2017/7 with month 8 keeps it. The 2010 case has
    // to stay first, since nothing here removes the setting once a later case has left it at "1".
    const Case cases[] = {
        {2010, 12, 12, false, false, false, false, "<none>"},
        {2015, 7, 7, false, true, true, false, "1"},
        {2017, 9, 7, false, true, true, true, "1"},
        {2017, 7, 8, true, true, true, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        setPeriod(c.year, c.month);
        fill();
        // fill() puts month 10 in the document, so the case's month has to be set after it.
        compra.nMeswrk = static_cast<int16_t>(c.docMonth);
        compra.bBienRaiz = true;
        compra.ndIvairreTipoGastos = 4;
        compra.ndBase742 = 5;
        compra.bDocSuper = true;
        compra.bINMUEBLE = true;
        compra.b60000UTM = 1;
        ASSERT_EQ(compra.dbcAgregar(), 0) << compra.mcDesErr.toStdString();
        // Outside its period a column is stored as 0 (no mark, no amount), never Null.
        const auto stored = [&](const char* columna) {
            const QVariant v = last(QLatin1String(columna));
            // NaN equals nothing, so a Null column fails the comparisons below instead of passing
            // for 0.
            return v.isNull() ? std::numeric_limits<double>::quiet_NaN() : v.toDouble();
        };
        // A true mark is stored as -1, not 1.
        EXPECT_EQ(stored("bBienRaiz"), c.bienRaiz ? -1 : 0);
        EXPECT_EQ(stored("ndIvairreTipoGastos"), c.bienRaiz ? 4 : 0);
        EXPECT_EQ(stored("ndBase742"), c.base742 ? 5 : 0);
        EXPECT_EQ(stored("bDocSuper"), c.super ? -1 : 0);
        EXPECT_EQ(stored("bINMUEBLE"), c.inmueble ? -1 : 0);
        EXPECT_EQ(setting(), QString::fromLatin1(c.setting));
    }
}

TEST_F(LoadedPurchases, FailingSecondLineRollsBackTheDocument)
{
    // A row that was there before: the count of 1 at the end shows that the rollback took the new
    // document and nothing else.
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc) VALUES (1)"));
    vt::db::Error err;
    // A line of kind 2 is refused by the database.
    ASSERT_TRUE(nol().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FacCompraDetalle WHEN "
                                             "NEW.nbTipoCta = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                              err))
        << describe(err).toStdString();
    // Together with the 1000 of Gastos the document now has three nets. The Realizable line is
    // accepted and the ActFijo line, kind 2, hits the trigger, so there is already a header and a
    // line to undo.
    compra.ndNetoRealizable = 100;
    compra.ndNetoActFijo = 200;
    EXPECT_EQ(compra.dbcAgregar(), 13);
    EXPECT_NE(compra.mdNumErr, 0);
    EXPECT_EQ(rows(QStringLiteral("FacturaCompras")), 1);
    EXPECT_EQ(rows(QStringLiteral("FacCompraDetalle")), 0);
    // A failed add must close its own transaction; one left open would swallow the writes that
    // follow.
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
}

TEST_F(LoadedPurchases, AlreadyHeldDocuments)
{
    ASSERT_EQ(compra.dbcAgregar(), 0);
    struct Case {
        const char* name;
        const char* numero;
        int16_t tipoCompra;
        int32_t refExp;
        const char* rut;
        bool found;
    };
    // The number is compared as text once its blanks are trimmed: " 55 " matches the stored "55"
    // but "055" does not. The supplier has to match as well, and the import finds no twin in a
    // national document.
    const Case cases[] = {
        {"same, blanks around", " 55 ", 30, 0, "111111111", true},
        {"leading zero", "055", 30, 0, "111111111", false},
        {"other supplier", "55", 30, 0, "222222222", false},
        {"import matched by reference", "55", 31, 4, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        // The stored document is of month 10, so the first case also shows that a twin is found in
        // another month.
        compra.nMeswrk = 3;
        compra.nlNumDoc = QString::fromLatin1(c.numero);
        compra.nbTipoCompra = c.tipoCompra;
        compra.nlNumItemRefExp = c.refExp;
        compra.cRut = QString::fromLatin1(c.rut);
        EXPECT_EQ(compra.dbcValidar(), c.found);
    }
    // Two imports under different references are both stored.
    for (int32_t ref : {4, 5}) {
        // Number, supplier and month are the same in both rounds; the reference alone keeps the
        // second import from counting as a twin of the first.
        fill();
        compra.nbTipoCompra = 31;
        compra.nlNumItemRefExp = ref;
        compra.nlNumDoc = QStringLiteral("9");
        EXPECT_FALSE(compra.dbcValidar());
        EXPECT_EQ(compra.dbcAgregar(), 0);
    }
    exec(nol(), QStringLiteral("DROP TABLE FacturaCompras"));
    EXPECT_TRUE(compra.dbcValidar()) << "a check that cannot be made rejects the record";
}

TEST_F(LoadedPurchases, ResetClearsTheDocumentButKeepsTheConnection)
{
    // Both fields are moved off their defaults first, otherwise the checks after reset() would
    // prove nothing.
    compra.bBienRaiz = true;
    compra.ndIvairreTipoOtros = 2;
    compra.reset();
    EXPECT_FALSE(compra.bBienRaiz);
    EXPECT_EQ(compra.ndIvairreTipoOtros, 0);
    EXPECT_EQ(compra.nlNumDoc, QString());
    EXPECT_EQ(compra.dbCn, &nol());
}

TEST_F(LoadedPurchases, DetailLineInStepWithItsAmount)
{
    clsDetCompra det;
    det.dbCn = &nol();
    det.nlNumItemFacCom = 9;
    det.nbTipoMonto = 0;
    det.nbTipoCta = 1;
    // The second figure is what the query must read, with -1 standing for no line. An amount of 0
    // leaves no line, 1000 adds one and 1500 changes it in place.
    const std::pair<double, double> steps[] = {{0, -1}, {1000, 1000}, {1500, 1500}, {-1, -1}, {0, -1}};
    for (const auto& [monto, stored] : steps) {
        SCOPED_TRACE(monto);
        det.ndMonto = monto;
        // False means the write went through, also when there was nothing to write or remove.
        EXPECT_FALSE(det.dbcActualizar());
        const QVariant v =
            scalar(nol(), QStringLiteral("SELECT ndMonto FROM FacCompraDetalle WHERE nlNumItemFacCom = 9 "
                                         "AND nlNumItemCta = -1 AND nbTipoMonto = 0 AND nbTipoCta = 1"));
        EXPECT_EQ(v.isNull() ? -1 : v.toDouble(), stored);
        // A second row here would mean that the new amount was added beside the old one instead of
        // replacing it.
        EXPECT_LE(rows(QStringLiteral("FacCompraDetalle")), 1);
    }

    // With no connection the call answers true, its failure value.
    det.dbCn = nullptr;
    det.ndMonto = 5;
    EXPECT_TRUE(det.dbcActualizar());
    det.dbCn = &nol();
    exec(nol(), QStringLiteral("DROP TABLE FacCompraDetalle"));
    EXPECT_TRUE(det.dbcActualizar());
    // The failure is kept in the object as the Jet error number, together with a text.
    EXPECT_EQ(det.mdNumErr, vt::db::jet::TableNotFound);
    EXPECT_FALSE(det.mcDesErr.isEmpty());
}

} // namespace
} // namespace vt::test

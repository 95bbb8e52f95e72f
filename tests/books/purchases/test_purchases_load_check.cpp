// The check of a purchase document loaded from a client data package: duplicates by key, the
// totals it completes, and a negative total.

#include "books/purchases/ComprasStore.h"
#include "books/purchases/LibroCompras.h"
#include "tests/books/purchases/PurchasesBookFixture.h"

namespace vt::test {
namespace {

class PurchasesLoadCheck : public PurchasesBookFixture {
protected:
    // A loaded document of October, head office, with a net of 1000 and its VAT.
    static RegCom loaded(int16_t tipoCompra = 30)
    {
        RegCom d;
        d.nMesWrk = 10;
        d.nlNumItemSuc = 1;
        d.nbTipoCompra = tipoCompra;
        d.nbTipoDoc = 0;
        d.nlNumDocTXT = QStringLiteral("7");
        d.sRut = QStringLiteral("111111111");
        d.nlNumItemRefExp = 5;
        d.ndNetoRealizable = 1000;
        d.ndIvaRealizable = 190;
        return d;
    }
};

TEST_F(PurchasesLoadCheck, DuplicatesByKey)
{
    // Stored: a national document " 7 " of supplier 111111111 on paper, and an imported one of
    // reference 5 (voided: it counts all the same).
    const int nac = addDoc({});
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET nlNumDocTXT = ' 7 ' WHERE nlNumItem = ?"), {nac});
    Doc imp;
    imp.tipoCompra = 31;
    imp.nula = true;
    imp.rut = QStringLiteral("999999999");
    const int i = addDoc(imp);
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET nlNumDocTXT = '7', nlNumItemRefExp = 5 WHERE nlNumItem = ?"),
         {i});

    struct Case {
        const char* what;
        void (*change)(RegCom&);
        int16_t tipoCompra;
        bool valido;
        int32_t codigo;
    };
    const Case cases[] = {
        {"same key, number without blanks", [](RegCom&) {}, 30, false, 2},
        {"other supplier", [](RegCom& d) { d.sRut = QStringLiteral("222222222"); }, 30, true, 0},
        {"electronic", [](RegCom& d) { d.bDocE = true; }, 30, true, 0},
        {"other type", [](RegCom& d) { d.nbTipoDoc = 2; }, 30, true, 0},
        {"other establishment", [](RegCom& d) { d.nlNumItemSuc = 2; }, 30, true, 0},
        {"other month", [](RegCom& d) { d.nMesWrk = 11; }, 30, true, 0},
        {"imported voided twin, any supplier and flag",
         [](RegCom& d) {
             d.sRut = QStringLiteral("333333333");
             d.bDocE = true;
         },
         31, false, 2},
        {"imported other reference", [](RegCom& d) { d.nlNumItemRefExp = 6; }, 31, true, 0},
        {"negative total replaces the duplicate", [](RegCom& d) { d.ndIvaRetTot = 5000; }, 30, false, 3},
        {"total exactly 0",
         [](RegCom& d) {
             d.nlNumDocTXT = QStringLiteral("8");
             d.ndIvaRetTot = 1190;
         },
         30, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegCom d = loaded(c.tipoCompra);
        c.change(d);
        int32_t codigo = -1;
        EXPECT_EQ(ValidarDocCompraCarga(d, codigo), c.valido);
        EXPECT_EQ(codigo, c.codigo);
        if (codigo == 3) {
            EXPECT_EQ(d.ndTotDocumen, 0);
        }
    }
}

TEST_F(PurchasesLoadCheck, CompletesTheTotals)
{
    RegCom d = loaded();
    d.nlNumDocTXT = QStringLiteral("99");
    d.ndNetoGastos = 500;
    d.ndExenOtros = 30;
    d.ndIvaIrreActFijo = 19;
    d.ndImpto_c576 = 7;    // a drinks credit the entry dialog's total leaves out
    d.ndvariable753 = 11;  // counted whatever the period
    d.ndvariable754 = 100; // never counted
    d.ndbase742 = 50;      // never counted
    d.nd4Carne = 2;
    d.nd12Harina = 3;
    d.ndIvaRetPar = 40;
    int32_t codigo = -1;
    EXPECT_TRUE(ValidarDocCompraCarga(d, codigo));
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(d.ndTotNeto, 1500);
    EXPECT_EQ(d.ndTotExento, 30);
    EXPECT_EQ(d.ndIVA, 190);
    EXPECT_EQ(d.ndIVAIrrecuperable, 19);
    EXPECT_EQ(d.ndTotOtrosImpto, 18);
    EXPECT_EQ(d.ndTotAnticipos, 5);
    EXPECT_EQ(d.ndTotIvaRetenido, 40);
    EXPECT_EQ(d.ndTotDocumen, 1500 + 30 + 190 + 19 + 18 + 5 - 40);
}

TEST_F(PurchasesLoadCheck, UnreadableBookGivesCode1)
{
    exec(nol(), QStringLiteral("DROP TABLE FacturaCompras"));
    RegCom d = loaded();
    int32_t codigo = -1;
    EXPECT_FALSE(ValidarDocCompraCarga(d, codigo));
    EXPECT_EQ(codigo, 1);
    EXPECT_TRUE(install.messages().calls().empty());
}

} // namespace
} // namespace vt::test

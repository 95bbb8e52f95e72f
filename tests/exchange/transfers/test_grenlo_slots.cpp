// Summing the accounting product's documents into the totals ranuras: the class of a document,
// the merge of one key, the exempt import form, the fixed-asset split, the withholdings and the
// sales counters by Form 29 code.

#include "exchange/transfers/internal/GrenloSlots.h"
#include "session/BooksState.h"
#include "tests/exchange/GrenloDocs.h"

#include <gtest/gtest.h>

using vt::exchange::DocumentoEnMapa;
using vt::exchange::FalloDocumento;
using vt::exchange::traspaso;
using vt::test::grenloDoc;

namespace {

// The slots and counters live behind traspaso(), outside the fixture, so what one document adds is
// still there for the next. The tests rely on that to watch documents merge, and have to begin
// from an emptied table.
class GrenloSlots : public ::testing::Test {
protected:
    // Also called by hand inside the tests, between the cases of a table, to give each case an
    // empty start. The rate of 19 is what the fixed-asset figures below are worked out with: 95 of
    // VAT stands for a net of 500.
    void SetUp() override
    {
        VaciaSlotsTotales();
        ReiniciaContadores();
        gTasaIva = 19;
    }
    // The class is given by the caller and not worked out with ClaseDocumento, so a test can put
    // any type of document under any class. The date is the same for all documents here, so it
    // never separates two keys.
    FalloDocumento suma(int libro, int clase, const QVariantMap& valores)
    {
        FalloDocumento fallo;
        AcumulaDocumentoGrenlo(static_cast<int16_t>(libro), static_cast<int16_t>(clase),
                               DocumentoEnMapa(grenloDoc(libro, valores)), QDate(2021, 3, 1), fallo);
        return fallo;
    }
    // The index is the order in which the keys were first seen, so a test has to know which of its
    // documents opened a new slot.
    const SlotTotales& slot(size_t i) { return traspaso().ranuras.at(i); }
    const ContadoresTraspaso& c() { return traspaso().contadores; }
};

// In purchases of type 1 the amounts are looked at in column order: exempt 5 with irrecoverable 3
// gives 80, and the same 3 with exempt 0 gives 81. With nothing positive the flags decide, as in
// the first case, which gives 15.
TEST_F(GrenloSlots, ClassOfADocument)
{
    const struct {
        int libro, tipo;
        const char *dte, *inmueble, *giro, *super;
        double exento, irrec, retPar;
        int clase;
    } casos[] = {
        {1, 1, "S", "S", "N", "S", 0, 0, 0, 15}, // invoice, real estate, electronic, supermarket: none positive
        {1, 1, "N", "N", "N", "N", 5, 3, 0, 80}, // the first positive column decides
        {1, 1, "N", "N", "N", "N", 0, 3, 0, 81}, //
        {1, 2, "S", "N", "N", "N", 0, 0, 0, 1},  // other purchases: electronic or not
        {1, 2, "s", "N", "N", "N", 0, 0, 0, 2},  // lower case is not "S"
        {2, 1, "S", "S", "S", "N", 0, 0, 0, 1},  // sales of real estate
        {2, 1, "N", "S", "N", "N", 0, 0, 0, 4},  //
        {2, 5, "S", "N", "S", "N", 0, 0, 9, 5},  // purchase invoice with partial withholding
        {2, 5, "S", "N", "S", "N", 0, 0, 0, 6},  // without it: the even class
        {2, 1, "N", "N", "N", "N", 0, 0, 0, 12}, //
    };
    for (const auto& k : casos) {
        const DocumentoEnMapa d(grenloDoc(k.libro, {{"TipoDoc", k.tipo},
                                                    {"DTE", k.dte},
                                                    {"IVAInmueble", k.inmueble},
                                                    {"Giro", k.giro},
                                                    {"EsDeSuper", k.super},
                                                    {"CExento", k.exento},
                                                    {"CIvaIrrecup", k.irrec},
                                                    {"CRetParcial", k.retPar}}));
        EXPECT_EQ(ClaseDocumento(d), k.clase) << k.libro << "/" << k.tipo << " " << k.dte << k.inmueble << k.giro;
    }
}

// The third document returns to the first slot although another key came between: gross 600 + 300
// = 900 and tax 60 + 30 = 90, with two documents counted. A merge that looked at the last slot
// alone would open a third one here.
TEST_F(GrenloSlots, OneKeyOneSlotInFirstSeenOrder)
{
    suma(3, 1, {{"TipoRetencion", 1}, {"CBruto", 600}, {"CImpuesto", 60}, {"Total", 540}});
    suma(3, 2, {{"TipoRetencion", 2}, {"CBruto", 100}, {"CImpuesto", 0}, {"Total", 100}});
    suma(3, 1, {{"TipoRetencion", 1}, {"CBruto", 300}, {"CImpuesto", 30}, {"Total", 270}});
    ASSERT_EQ(traspaso().ranuras.size(), 2u);
    EXPECT_EQ(slot(0).ndCantDoc, 2);
    EXPECT_EQ(slot(0).ndMontoBruto, 900);
    EXPECT_EQ(slot(0).ndImptoRetenido, 90);
    EXPECT_EQ(slot(1).nTipoDoc, 2);
    EXPECT_EQ(slot(1).ndCantDoc, 1) << "no tax withheld still counts";
    // The slot keeps its date as text with the day first, so this is 1 March, the date suma
    // passes, and not 3 January.
    EXPECT_EQ(slot(0).sFecha, QStringLiteral("01/03/2021"));
    // A sale of type 7 is not an import form.
    suma(2, 12, {{"TipoDoc", 7}});
    EXPECT_EQ(slot(2).nTipoDoc, 7);
    EXPECT_EQ(c().gCantFormImpExento, 0);
    // Unknown book kinds change nothing.
    suma(4, 1, {});
    suma(0, 1, {});
    EXPECT_EQ(traspaso().ranuras.size(), 3u);
}

// What happens to a type 7 purchase depends on what the table already holds, so the order of the
// calls in this test matters.
TEST_F(GrenloSlots, ExemptImportForms)
{
    // First document, table empty: its own slot of type 7, not counted.
    suma(1, 2, {{"TipoDoc", 7}, {"Afecto", 10}});
    EXPECT_EQ(slot(0).nTipoDoc, 7);
    EXPECT_EQ(c().gCantFormImpExento, 0);
    suma(1, 2, {{"TipoDoc", 6}, {"Afecto", 20}});
    // Later ones are counted and join the import-form slot of their class.
    suma(1, 2, {{"TipoDoc", 7}, {"Afecto", 5}});
    ASSERT_EQ(traspaso().ranuras.size(), 2u);
    EXPECT_EQ(c().gCantFormImpExento, 1);
    // 20 from the type 6 form plus 5 from the later type 7 one. The first document's 10 stays
    // apart in slot 0, although it has the same type and class as the document that joined here.
    EXPECT_EQ(slot(1).ndNetoRealizable, 25);
    EXPECT_EQ(slot(1).ndCantDoc, 2);
    // Without an import-form slot of the class, a slot of type 7 of its own.
    suma(1, 9, {{"TipoDoc", 7}});
    // Class 9 has no type 6 slot to join; the one of class 2 does not serve. The document is still
    // counted, since the table was no longer empty when it came.
    EXPECT_EQ(slot(2).nTipoDoc, 7);
    EXPECT_EQ(c().gCantFormImpExento, 2);
}

// The fixed-asset net is the fixed-asset VAT divided by the rate, and the rest is realizable: 95 /
// 0.19 = 500, leaving 500 of 1000. For 527 the division gives 526.3, near enough to the whole to
// leave no remainder of 1. The split needs an exact "N" in EsDeSuper: "n" keeps all of it
// realizable, as "S" does, yet is not marked as a supermarket document.
TEST_F(GrenloSlots, FixedAssetSplit)
{
    const struct {
        double afecto, iva, activo;
        const char* super;
        double netoAF, netoReal, ivaAF, ivaReal;
        int facAct;
    } casos[] = {
        {1000, 190, 190, "N", 1000, 0, 190, 0, 1}, {1000, 190, 95, "N", 500, 500, 95, 95, 1},
        {527, 100, 100, "N", 527, 0, 100, 0, 1}, // within 2 of the whole: all of it
        {1000, 190, 95, "S", 0, 1000, 0, 190, 0},  {1000, 190, 95, "n", 0, 1000, 0, 190, 0},
    };
    for (const auto& k : casos) {
        // Without a fresh table the second case would be added to the slot of the first, where
        // other rounding applies and the counter would already stand at 1.
        SetUp();
        suma(1, 80,
             {{"TipoDoc", 1}, {"Afecto", k.afecto}, {"Iva", k.iva}, {"CActivoFijo", k.activo}, {"EsDeSuper", k.super}});
        EXPECT_EQ(slot(0).ndNetoActFijo, k.netoAF) << k.afecto << "/" << k.activo << k.super;
        EXPECT_EQ(slot(0).ndNetoRealizable, k.netoReal) << k.afecto << "/" << k.activo;
        EXPECT_EQ(slot(0).ndIvaActFijo, k.ivaAF);
        EXPECT_EQ(slot(0).ndIvaRealizable, k.ivaReal);
        EXPECT_EQ(c().gNumDocFacAct, k.facAct);
        EXPECT_EQ(slot(0).bDocSuper, QString::fromLatin1(k.super) == QLatin1String("S") ? -1 : 0);
    }
    // Added into an existing slot the tolerance does not apply.
    SetUp();
    suma(1, 80, {{"TipoDoc", 1}, {"Afecto", 100}, {"Iva", 19}});
    suma(1, 80, {{"TipoDoc", 1}, {"Afecto", 527}, {"Iva", 100}, {"CActivoFijo", 100}});
    // Here 100 / 0.19 stays at 526 and the remaining 1 goes to the realizable net, on top of the
    // first document's 100, which gives 101.
    EXPECT_EQ(slot(0).ndNetoActFijo, 526);
    EXPECT_EQ(slot(0).ndNetoRealizable, 101);
    // Import forms with fixed assets count as such.
    SetUp();
    suma(1, 80, {{"TipoDoc", 6}, {"Afecto", 1000}, {"CActivoFijo", 95}});
    // One document raises both import counters; having fixed assets does not take it out of the
    // other count.
    EXPECT_EQ(c().gNumDocImpAct, 1);
    EXPECT_EQ(c().gNumDocImpSin, 1);
}

TEST_F(GrenloSlots, PurchaseCountersAndSums)
{
    suma(1, 2, {{"TipoDoc", 2}, {"Exento", 300}});
    EXPECT_EQ(c().gNumDocExeSin, 0) << "an exempt invoice is not counted here";
    suma(1, 2, {{"TipoDoc", 3}, {"Exento", -300}});
    // Type 3 is counted where type 2 was not, and a negative exempt amount counts as well as a
    // positive one would.
    EXPECT_EQ(c().gNumDocExeSin, 1);
    // Irrecoverable VAT 0, 50, 0 in one slot: the second and third count.
    for (double ir : {0.0, 50.0, 0.0})
        suma(1, 81,
             {{"TipoDoc", 1},
              {"CIvaIrrecup", ir},
              {"CRetParcial", ir == 50 ? 10 : 20},
              {"CRetTotal", ir == 50 ? 5 : 0},
              {"CImptoBebAnalcAltoAzucar", 7}});
    const SlotTotales& s = slot(2);
    // The third document has no irrecoverable VAT of its own but joins a slot that already holds
    // 50, and it counts; the first, which opened the slot with 0, does not. The sums take in all
    // three: partial 20 + 10 + 20 = 50, total 5, withheld 55.
    EXPECT_EQ(c().gNumDocAfeSin, 2);
    EXPECT_EQ(c().gNumDocAfeSinSinIrrec, 2);
    EXPECT_EQ(s.ndIvaRetPar, 50);
    EXPECT_EQ(s.ndIvaRetTot, 5);
    EXPECT_EQ(s.ndTotIvaRetenido, 55);
    EXPECT_EQ(s.ndImptoBebAnalcAltoAzucar, 21);
}

// A document stands for its number of receipts when that is positive, so 40 receipts count 40;
// with 0 or -3 it counts as 1. Counter 714 goes by documents instead: the same 40 receipts outside
// the line of business raise it by 1.
TEST_F(GrenloSlots, SalesCountersByCode)
{
    const struct {
        int tipo;
        const char* giro;
        double exento, boletas, retPar, trigo, retTot, hasta;
        double cant, n110, n586bol, n714, n586, n509, n733, n512, n516, retParSlot, retTotSlot, hastaSlot;
    } casos[] = {
        {7, "S", 5, 40, 0, 0, 0, 0, 40, 40, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {7, "N", 5, 40, 0, 0, 0, 0, 40, 40, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {12, "S", 0, 40, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {19, "N", 0, 0, 0, 0, 0, 120, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 120},
        {3, "S", 10, 0, 0, 150, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 150, 0, 0},
        {3, "N", 0, -3, -50, 0, 100, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 100, 0},
        {4, "S", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {9, "S", 10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {14, "N", 10, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {17, "S", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {8, "N", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& k : casos) {
        SetUp();
        // The class is 10 throughout, so the differences between the cases come from the type, the
        // Giro flag and the amounts. An upper number of 0 is passed as blanks, which have to be
        // read as 0 and not refused.
        suma(2, 10,
             {{"TipoDoc", k.tipo},
              {"Giro", k.giro},
              {"Exento", k.exento},
              {"CantBoletas", k.boletas},
              {"CRetParcial", k.retPar},
              {"CIvaRetParTrigo", k.trigo},
              {"CRetTotal", k.retTot},
              {"NumDocHasta", k.hasta ? QVariant(QString::number(k.hasta)) : QVariant(QStringLiteral("   "))}});
        const SlotTotales& s = slot(0);
        const std::string trace = "type " + std::to_string(k.tipo) + " giro " + k.giro;
        EXPECT_EQ(s.ndCantDoc, k.cant) << trace;
        EXPECT_EQ(c().gNumDoc110, k.n110) << trace;
        EXPECT_EQ(c().gNumDoc586BOL, k.n586bol) << trace;
        EXPECT_EQ(c().gNumDoc714, k.n714) << trace;
        EXPECT_EQ(c().gNumDoc586, k.n586) << trace;
        EXPECT_EQ(c().gNumDoc509, k.n509) << trace;
        EXPECT_EQ(c().gNumDoc733, k.n733) << trace;
        EXPECT_EQ(c().gNumDoc512, k.n512) << trace;
        EXPECT_EQ(c().gNumDoc516, k.n516) << trace;
        // A negative partial withholding is left out of the sum: the case with -50 expects 0 here
        // and no count for 516.
        EXPECT_EQ(s.ndIvaRetPar, k.retParSlot) << trace;
        EXPECT_EQ(s.ndIvaRetTot, k.retTotSlot) << trace;
        EXPECT_EQ(s.ndTotIvaRetenido, k.retParSlot + k.retTotSlot) << trace;
        EXPECT_EQ(s.ndNumDocHasta, k.hastaSlot) << trace;
    }
    // Once a slot holds partial withholding every later document of it counts for 516.
    SetUp();
    suma(2, 10, {{"TipoDoc", 1}, {"CRetParcial", 10}, {"Descrip", "primera"}});
    suma(2, 10, {{"TipoDoc", 1}, {"Descrip", "segunda"}});
    // The second document withholds nothing itself; it counts because the slot it joins already
    // holds 10.
    EXPECT_EQ(c().gNumDoc516, 2);
    EXPECT_EQ(slot(0).sDescrip, QStringLiteral("primera"));
}

TEST_F(GrenloSlots, ADocumentThatCannotBeSummedChangesNothing)
{
    suma(2, 10, {{"TipoDoc", 1}, {"Afecto", 100}});
    for (const QVariantMap& malo :
         {QVariantMap{{"TipoDoc", 1}, {"Afecto", QVariant()}},
          QVariantMap{{"TipoDoc", 1}, {"Afecto", QStringLiteral("x")}}, QVariantMap{{"TipoDoc", 99999}}}) {
        // These have the type and class of the good document, or a type of 99999, so a half-done
        // sum would show in slot 0 or as an additional slot.
        const FalloDocumento f = suma(2, 10, malo);
        EXPECT_FALSE(f.ok());
        EXPECT_FALSE(f.descripcion.isEmpty());
    }
    const FalloDocumento boletas =
        suma(2, 10, {{"TipoDoc", 7}, {"Exento", 5}, {"Giro", "S"}, {"CantBoletas", QVariant()}});
    EXPECT_EQ(boletas.numero, 94) << "a Null receipt count cannot be added";
    // The receipts document would have opened a slot of type 7 and raised the 110 counter. Neither
    // happened, so its values have to be read before anything is stored.
    ASSERT_EQ(traspaso().ranuras.size(), 1u);
    EXPECT_EQ(slot(0).ndTotNeto, 100);
    EXPECT_EQ(slot(0).ndCantDoc, 1);
    EXPECT_EQ(c().gNumDoc110, 0);
}

} // namespace

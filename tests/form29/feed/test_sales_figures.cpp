// The sales figures of a month: classes by activity, receipts and returns with the CP rules,
// withheld VAT, exports, the margin-concept row typed into the Form 29, the other taxes, void
// documents, and the withheld-VAT counts beyond 16 bits.
#include "books/sales/WithheldSales.h"
#include "form29/feed/SalesFigures.h"
#include "platform/db/Database.h"
#include "tests/form29/feed/FeedFixture.h"

#include <optional>

namespace {

using vt::test::FeedFixture;

// Shared base of the tests below. They store documents through the FeedFixture helpers, run the
// sales routines for month 3 and read the outcome from the global gF29Ventas.
class SalesFigures : public FeedFixture {
protected:
    // Runs the two statements that together fill gF29Ventas for scope 0: first the totals, then
    // the other taxes. Neither returns anything, so a test reads the global afterwards and looks
    // at boxes() for messages.
    void sales()
    {
        TotalesVentasF29(0, 3, 0);
        OtrosImptosVentasF29(0, 3, 0);
    }
};

TEST_F(SalesFigures, InvoicesFallInTheClassOfTheirActivity)
{
    // Activities 0 to 3 map to the classes CP, SP, TA and AM. Activity 1 comes twice so that one
    // class has to add up two invoices, and 7 belongs to no class, so its 1000 must appear nowhere
    // in the figures.
    for (int activ : {0, 1, 1, 2, 3, 7})
        ventaNac({{"nbActiv", activ}, {"ndTotNeto", 1000}, {"ndIVA", 190}});
    // A void invoice of class SP: had it been taken, the class would show 3 documents and 7000
    // instead of 2 and 2000.
    ventaNac({{"nbActiv", 1}, {"bNula", -1}, {"ndTotNeto", 5000}, {"ndIVA", 950}});
    // A count entered by hand joins the number of stored documents: TA has one invoice plus these
    // 4. It carries no money, so the TA amounts stay at 1000 and 190.
    valor(4, "ndNumDocFacTA", 4, 2);
    sales();
    const F29Ventas& v = gF29Ventas;
    // The arrays hold the classes in activity order, so index c in the loop is also the activity
    // code of the rows behind the figure.
    const double doc[] = {v.ndDocFacCP, v.ndDocFacSP, v.ndDocFacTA, v.ndDocFacAM};
    const double mon[] = {v.ndMonFacCP, v.ndMonFacSP, v.ndMonFacTA, v.ndMonFacAM};
    const double imp[] = {v.ndImpFacCP, v.ndImpFacSP, v.ndImpFacTA, v.ndImpFacAM};
    const double expDoc[] = {1, 2, 1 + 4, 1}, expMon[] = {1000, 2000, 1000, 1000}, expImp[] = {190, 380, 190, 190};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(doc[c], expDoc[c]);
        EXPECT_EQ(mon[c], expMon[c]);
        EXPECT_EQ(imp[c], expImp[c]);
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(SalesFigures, ReceiptsNetOfReturnsWithTheCpRules)
{
    struct Case {
        const char* name;
        // recNeto and devNeto go into ndTotNeto, which for these documents still includes the VAT.
        // recCant is the count carried by one receipts row, while devCount is a number of rows to
        // insert.
        double recNeto, recIva, recCant, devNeto, devIva, devCount;
        // Expected figures of class CP. Worked example with one return: (119000 - 11900) / 1.19 =
        // 90000, VAT 19000 - 1900 = 17100, count 5 - 1 = 4. In the first case the VAT is 18000,
        // not 19000, so that dividing by 1.19 (100000) can be told from subtracting the VAT
        // (101000).
        double doc, mon, imp;
    };
    const Case cases[] = {
        {"no returns: VAT taken out at 1.19", 119000, 18000, 5, 0, 0, 0, 5, 100000, 18000},
        {"returns deducted", 119000, 19000, 5, 11900, 1900, 1, 4, 90000, 17100},
        {"more returns than receipts: at least one", 119000, 19000, 5, 11900, 1900, 7, 1, 90000, 17100},
        {"returns above the receipts clear the three", 119000, 19000, 5, 200000, 30000, 1, 0, 0, 0},
        {"no VAT: amounts and count 0", 50000, 0, 5, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for each case, since the rows of the case before would otherwise
        // be added to this one.
        exec("DELETE FROM VentasBoletas");
        exec("DELETE FROM VentasDevolucion");
        boleta({{"niCantidad", c.recCant}, {"ndTotNeto", c.recNeto}, {"ndIVA", c.recIva}});
        // The same receipts in class SP keep |amount| - |VAT| and their count.
        boleta({{"nbActiv", 1}, {"niCantidad", c.recCant}, {"ndTotNeto", c.recNeto}, {"ndIVA", c.recIva}});
        // Each return is a row of its own, but only the first has amounts. The number of returns
        // can thus exceed the receipts (5 - 7, raised to 1) while the money deducted stays at
        // 11900 and 1900.
        for (int i = 0; i < c.devCount; ++i)
            devolucion({{"ndTotNeto", i == 0 ? c.devNeto : 0}, {"ndIVA", i == 0 ? c.devIva : 0}});
        sales();
        EXPECT_EQ(gF29Ventas.ndDocBolCP, c.doc);
        // This figure comes out of a division by 1.19, so it is compared with the tolerance for
        // doubles; the count and the VAT are compared exactly.
        EXPECT_DOUBLE_EQ(gF29Ventas.ndMonBolCP, c.mon);
        EXPECT_EQ(gF29Ventas.ndImpBolCP, c.imp);
        // Class SP does not divide by 1.19: the first case gives 119000 - 18000 = 101000. The
        // returns do not lower it either, so even the case that clears CP leaves 100000 and 5
        // documents here. Without VAT it is 0, as in CP.
        EXPECT_EQ(gF29Ventas.ndMonBolSP, c.recIva > 0 ? c.recNeto - c.recIva : 0);
        EXPECT_EQ(gF29Ventas.ndDocBolSP, c.recIva > 0 ? c.recCant : 0);
    }
}

// TotalesVentasF29 gathers its figures in one pass over the month, while the separate routines
// each work out their own part. Both ways must agree field by field, so a rule changed in one has
// to be changed in the other.
TEST_F(SalesFigures, TheDriverRunsPassGivesWhatEachRoutineGivesAlone)
{
    establecimiento(2, 3, 0, 1);
    // The rows mix activities, document types, real-estate and outside-the-line marks, branches,
    // states, withheld VAT and exempt amounts, so that the pass has to sort each into the same
    // field as the routine does.
    const QVariantMap rows[] = {
        {{"nbActiv", 0}, {"ndTotNeto", 1000}, {"ndIVA", 190}},
        {{"nbActiv", 0}, {"bINMUEBLE", -1}, {"ndTotNeto", 5000}, {"ndIVA", 950}},
        {{"nbActiv", 2}, {"bINMUEBLE", -1}, {"ndTotNeto", 700}, {"ndIVA", 133}},
        {{"nbActiv", 1}, {"DELGIRO", 1}, {"ndTotNeto", 300}, {"ndIVA", 57}},
        {{"nbActiv", 1}, {"DELGIRO", 1}, {"nbTipoDoc", 1}, {"ndTotNeto", 30}, {"ndIVA", 5.7}},
        {{"nbActiv", 3}, {"nbTipoDoc", 1}, {"ndTotNeto", 200}, {"ndIVA", 38}, {"ndIVARetenido", 10}},
        {{"nbActiv", 3}, {"nbTipoDoc", 2}, {"ndTotNeto", 90}, {"ndIVA", 17.1}},
        {{"nbActiv", 0}, {"nbTipoDoc", 2}, {"DELGIRO", 1}, {"ndTotNeto", 80}, {"ndIVA", 15.2}},
        {{"nbActiv", 2}, {"nbTipoDoc", 2}, {"ndTotNeto", 60}, {"ndIVA", 11.4}, {"ndIVARetenido", 11.4}},
        {{"nbActiv", 0}, {"nbTipoDoc", 6}, {"ndTotNeto", 50}, {"ndIVA", 9.5}},
        {{"nbActiv", 1}, {"nbTipoDoc", 4}, {"DELGIRO", 1}, {"ndTotNeto", 40}, {"ndIVA", 7.6}},
        {{"nbActiv", 1}, {"nbTipoDoc", 4}, {"ndTotNeto", 40}},
        {{"nbActiv", 0}, {"nlNumItemSuc", 2}, {"ndTotNeto", 400}, {"ndIVA", 76}},
        {{"nbActiv", 0}, {"nlNumItemSuc", 3}, {"ndTotNeto", 400}, {"ndIVA", 76}},
        {{"nbActiv", 0}, {"nEstadoFact", 1}, {"ndTotNeto", 999}, {"ndIVA", 99}},
        {{"nbActiv", 1}, {"ndTotExento", 500}},
        {{"nbActiv", 1}, {"nbTipoDoc", 2}, {"ndTotExento", 100}},
        {{"nbActiv", 2}, {"nbTipoDoc", 2}, {"ndTotExento", 100}},
        {{"nbActiv", 2}, {"DELGIRO", 1}, {"ndTotExento", 300}},
        {{"nbActiv", 0}, {"bINMUEBLE", -1}, {"ndTotExento", 70}},
        {{"nbActiv", 3}, {"nbTipoDoc", 5}, {"ndTotNeto", 1000}, {"ndIVA", 190}, {"ndIVARetenido", 190}},
        {{"nbActiv", 3}, {"nbTipoDoc", 8}, {"ndTotNeto", 2000}, {"ndIVA", 380}, {"ndIVARetenido", 100}},
    };
    for (const QVariantMap& r : rows)
        ventaNac(r);
    // Two counts entered by hand, so that the comparison also covers figures made of stored
    // documents plus a typed number.
    valor(4, "ndNumDocInmueble", 2, 2);
    valor(4, "ndNumDocNCrTA", 1, 2);
    // The rows stay in month 3 and the routines are always asked for month 3. Just the working
    // period moves, which exercises the rules that depend on the date, with February 2008 lying
    // before the change of April 2008.
    for (const auto& [year, month] : {std::pair{2018, 12}, std::pair{2021, 3}, std::pair{2008, 2}}) {
        SCOPED_TRACE(year * 100 + month);
        setWorkingPeriod(year, month);
        // The books layer takes the definitions database of the working year.
        QFile::copy(folder + "/DefL2021.mdb", folder + QStringLiteral("/DefL%1.mdb").arg(year));
        TotalesVentasF29(0, 3, 0);
        // A copy is needed because the routines below write into the same global. It is not
        // cleared in between, so a routine that added to its field instead of assigning it would
        // show double the amount.
        const F29Ventas paso = gF29Ventas;
        SumaVtaNacTipoDoc(0, 3, 0, 0, false);
        SumaVtaNacTipoDoc(0, 3, 0, 0, true);
        SumaVtaNacFueraGiro(0, 3, 0, 0);
        for (int16_t tipo : {1, 2, 6, 4})
            SumaVtaNacTipoDoc(0, 3, 0, tipo, false);
        SumaNotasCreditoFueraGiro(0, 3, 0, 2);
        SumaExentoVtaNac(0, 3, 0);
        if (year > 2008)
            SumaExentoVtaNacFueraGiro(0, 3, 0);
        VentasRetencionF29(0, 3, 0, 0);
        VentasRetencionF29(0, 3, 0, 1);
        // Both structures are walked as plain arrays of double, so a new field is compared without
        // being named here. This requires F29Ventas to hold nothing but doubles; on a failure the
        // index gives the position of the field in its declaration.
        const auto* a = reinterpret_cast<const double*>(&paso);
        const auto* b = reinterpret_cast<const double*>(&gF29Ventas);
        for (size_t i = 0; i < sizeof(F29Ventas) / sizeof(double); ++i)
            EXPECT_DOUBLE_EQ(a[i], b[i]) << "field " << i;
        // Two marked invoices with a net amount plus the 2 entered by hand. The third marked row
        // has just an exempt amount of 70 and does not add to this count.
        EXPECT_EQ(paso.ndcCanINMUEBLE, 2 + 2);
        // An exempt credit note is subtracted within its own class: 500 - 100 for SP, untouched by
        // the exempt rows of the other activities.
        EXPECT_EQ(paso.ndMonFExSP, 500 - 100);
        EXPECT_EQ(paso.ndRetFCTAM, 190);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    }
    // The loop ends on February 2008, so March 2021 is set again before leaving.
    setPeriod(2021, 3);
}

// A sale whose real-estate mark was left empty (a document a loader stored before 2016) is not real
// estate: it counts with the invoices, by the pass and by the routine alone.
TEST_F(SalesFigures, AnEmptyRealEstateMarkIsNoRealEstate)
{
    // The empty QVariant stores a Null. In SQL a Null is neither equal to 0 nor different from it,
    // so a plain test of the mark would drop this invoice from both groups.
    ventaNac({{"bINMUEBLE", QVariant()}, {"ndTotNeto", 750000}, {"ndIVA", 142500}});
    for (bool pasada : {true, false}) {
        SCOPED_TRACE(pasada ? "pass" : "routine");
        // Cleared on each turn, so that the routine cannot pass on the figures left by the run
        // before it.
        gF29Ventas = F29Ventas{};
        if (pasada)
            sales();
        else
            SumaVtaNacTipoDoc(0, 3, 0, 0, false);
        EXPECT_EQ(gF29Ventas.ndDocFacCP, 1);
        EXPECT_EQ(gF29Ventas.ndMonFacCP, 750000);
        EXPECT_EQ(gF29Ventas.ndImpFacCP, 142500);
        EXPECT_EQ(gF29Ventas.ndcCanINMUEBLE, 0);
    }
}

// One valid and one void document of each withholding kind: the void one is counted, not summed,
// within the sales run's pass over the month and by the routines alone.
TEST_F(SalesFigures, WithheldVatCountsTakeVoidDocumentsTheSumsDoNot)
{
    ventaNac({{"nbTipoDoc", 5}, {"ndTotNeto", 100000}, {"ndIVA", 19000}, {"ndIVARetenido", 19000}});
    ventaNac({{"nbTipoDoc", 8}, {"ndTotNeto", 100000}, {"ndIVA", 19000}, {"ndIVARetenido", 10000}});
    // The void rows have small amounts that would show if summed: the net of 100000 would become
    // 100001.
    ventaNac({{"nbTipoDoc", 5}, {"bNula", -1}, {"ndTotNeto", 1}, {"ndIVA", 19}, {"ndIVARetenido", 19}});
    ventaNac({{"nbTipoDoc", 8}, {"bNula", -1}, {"ndTotNeto", 1}, {"ndIVA", 19}, {"ndIVARetenido", 5}});
    // A reference, not a copy: check reads whatever gF29Ventas holds when it is called, also after
    // the global has been assigned anew.
    const F29Ventas& v = gF29Ventas;
    const auto check = [&] {
        // Counts are 2 because the void document is included, while the amounts are those of the
        // valid one.
        EXPECT_EQ(v.ndDocFCTCP, 2);
        EXPECT_EQ(v.ndMonFCTCP, 100000);
        EXPECT_EQ(v.ndRetFCTCP, 19000);
        EXPECT_EQ(v.ndDocFCPCP, 2);
        EXPECT_EQ(v.ndMonFCPCP, 100000);
        EXPECT_EQ(v.ndRetFCPCP, 10000);
        // For partial withholding, what is left of the VAT is reported too: 19000 - 10000 = 9000.
        EXPECT_EQ(v.ndImpFCPCP, 9000);
    };
    {
        SCOPED_TRACE("the sales run");
        sales();
        check();
    }
    {
        SCOPED_TRACE("the routines alone");
        // Without this reset check would find the figures of the sales run and pass even if the
        // routines wrote nothing.
        gF29Ventas = F29Ventas{};
        VentasRetencionF29(0, 3, 0, 0);
        VentasRetencionF29(0, 3, 0, 1);
        check();
        for (int16_t tipo : {0, 1}) {
            double cantidad = 0;
            CuentaDocRetencion(0, 3, 0, 0, cantidad, tipo);
            EXPECT_EQ(cantidad, 2) << tipo;
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(SalesFigures, ExportsExemptSalesAndOtherTaxes)
{
    // The export credit note is counted as a document but subtracted as money: 2 documents and
    // 5000 - 800 = 4200. The void 9999 enters neither figure.
    exec("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbActiv, nbTipoDoc, bNula, ndMontoPesos) VALUES "
         "(1, 3, 0, 0, 0, 5000), (1, 3, 0, 2, 0, 800), (1, 3, 0, 0, -1, 9999)");
    ventaNac({{"ndTotExento", 300}});
    ventaNac({{"nbTipoDoc", 2}, {"nbActiv", 1}, {"ndTotExento", 40}});
    // The tax columns do not map one to one to the codes of the form; the document type decides
    // too. The c577 amount goes to code 577 on an invoice but to 545 on a debit note, and the c150
    // amount of a credit note goes to 546, leaving code 150 at 0.
    ventaNac({{"ndImpto_c577", 10}, {"ndImpto_c113", 5}, {"ndvariable752", 7}});
    ventaNac({{"nbTipoDoc", 1}, {"ndImpto_c577", 20}, {"ndImpto_c113", 3}});
    ventaNac({{"nbTipoDoc", 2}, {"ndImpto_c150", 30}, {"ndImpto_c113", 1}});
    boleta({{"ndImpto_c113", 100}});
    devolucion({{"ndImpto_c113", 40}});
    devolucion({{"bNula", -1}, {"ndImpto_c113", 1000}});
    sales();
    const F29Ventas& v = gF29Ventas;
    EXPECT_EQ(v.ndDocExpCP, 2);
    EXPECT_EQ(v.ndMonExpCP, 4200);
    EXPECT_EQ(v.ndDocFExCP, 1);
    EXPECT_EQ(v.ndMonFExCP, 300);
    EXPECT_EQ(v.ndDocFExSP, 1);
    EXPECT_EQ(v.ndMonFExSP, -40);
    EXPECT_EQ(v.ndImpCod577, 10);
    EXPECT_EQ(v.ndImpCod545, 20);
    EXPECT_EQ(v.ndImpCod546, 30);
    EXPECT_EQ(v.ndImpCod150, 0);
    EXPECT_EQ(v.ndImpCod752, 7);
    // Invoices 5 + debit 3 - credit 1, receipts 100 less the valid return 40 (the void one stays out).
    EXPECT_EQ(v.ndImpCod113, 5 + 3 - 1 + 100 - 40);
}

// The sales driver takes the other taxes in its pass over the month, also of the documents not in
// state 2, which its other figures leave out; they come out as the other-taxes statement gives them
// alone.
TEST_F(SalesFigures, TheDriversOtherTaxesAreThoseOfTheStatementAlone)
{
    // Each row tests one rule: what the three main types add or subtract, type 6 and void rows
    // staying out, state 1 rows still giving their taxes, and a second branch that counts in scope
    // 0 alone.
    const QVariantMap rows[] = {
        {{"ndImpto_c522", 11}, {"ndImpto_c113", 5}, {"nd5Carne", 3}, {"ndRebaja65", 2.5}},
        {{"nbTipoDoc", 1}, {"ndImpto_c577", 7}, {"ndImpto_c113", 3}, {"nd12Harina", 4}},
        {{"nbTipoDoc", 2}, {"ndImpto_c32", 6}, {"ndImpto_c113", 1}, {"ndvariable752", 9}},
        {{"nbTipoDoc", 6}, {"ndImpto_c113", 1000}},
        {{"nEstadoFact", 1}, {"ndImpto_c526", 13}, {"ndImpto_c146", 8}},
        {{"nEstadoFact", 1}, {"nbTipoDoc", 2}, {"ndImpto_c150", 4}},
        {{"bNula", -1}, {"ndImpto_c522", 500}},
        {{"nlNumItemSuc", 2}, {"ndImpto_c522", 0.1}, {"ndTotNeto", 100}, {"ndIVA", 19}},
    };
    for (const QVariantMap& r : rows)
        ventaNac(r);
    for (const auto& [year, month] : {std::pair{2021, 3}, std::pair{2013, 3}}) {
        SCOPED_TRACE(year);
        setWorkingPeriod(year, month);
        // QFile::copy does not overwrite an existing file, so for 2021, where source and target
        // are the same, nothing changes.
        QFile::copy(folder + "/DefL2021.mdb", folder + QStringLiteral("/DefL%1.mdb").arg(year));
        for (const int16_t alcance : {0, 1}) {
            SCOPED_TRACE(alcance);
            // The driver runs first and its figures are copied, because the two statements then
            // fill the same global on their own for the comparison.
            CalculaVentasF29(alcance, 3, 1);
            const F29Ventas pasada = gF29Ventas;
            TotalesVentasF29(alcance, 3, 1);
            OtrosImptosVentasF29(alcance, 3, 1);
            const auto* a = reinterpret_cast<const double*>(&pasada);
            const auto* b = reinterpret_cast<const double*>(&gF29Ventas);
            for (size_t i = 0; i < sizeof(F29Ventas) / sizeof(double); ++i)
                EXPECT_DOUBLE_EQ(a[i], b[i]) << "field " << i;
            // The 13 comes from a document in state 1, so a filter on state 2 applied to the whole
            // pass would make it 0.
            EXPECT_DOUBLE_EQ(pasada.ndImpCod526, 13);
            // The 1000 of the type 6 document stays out of code 113: invoice 5, debit note 3, less
            // credit note 1.
            EXPECT_DOUBLE_EQ(pasada.ndImpCod113, 5 + 3 - 1);
            // Scope 0 includes the 0.1 of branch 2 (11 + 0.1); scope 1 leaves it out. The void
            // row's 500 is in neither.
            EXPECT_DOUBLE_EQ(pasada.ndImpCod522, alcance == 0 ? 11.1 : 11);
        }
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    }
    setPeriod(2021, 3);
}

TEST_F(SalesFigures, OtherTaxFailuresGoSilentlyIntoTheLastMessage)
{
    ventaNac({{"ndImpto_c113", 5}});
    boleta({{"ndImpto_c113", 100}});
    exec("DROP TABLE VentasDevolucion");
    // Emptied first, so that the text found afterwards can only come from this call.
    gMensaje.clear();
    OtrosImptosVentasF29(0, 3, 0);
    EXPECT_TRUE(gMensaje.startsWith("Error ")) << gMensaje.toStdString();
    EXPECT_TRUE(boxes().isEmpty());
    // The national documents were assigned; the receipts add nothing when the returns fail.
    EXPECT_EQ(gF29Ventas.ndImpCod113, 5);
}

TEST_F(SalesFigures, MarginConceptRowOfTheWorkingMonth)
{
    // The table belongs to one month, with the month number at the end of its name, and may be
    // absent, so it is created just when needed.
    if (!vt::f29::f29Database().tableExists("VTADATA_03"))
        execF29("CREATE TABLE VTADATA_03 (CONCEPTO TEXT(20), DOCTOTAFE DOUBLE, DOCTOTNOA DOUBLE, DOCTOTTAR DOUBLE, "
                "DOCTOTMIN DOUBLE, MONTOTAFE DOUBLE, MONTOTNOA DOUBLE, MONTOTTAR DOUBLE, MONTOTMIN DOUBLE)");
    execF29("DELETE FROM VTADATA_03");
    // The second row is there to be skipped: if the concept were not filtered, its nines would
    // change the sum of 10 expected below.
    execF29("INSERT INTO VTADATA_03 (CONCEPTO, DOCTOTAFE, DOCTOTNOA, DOCTOTTAR, DOCTOTMIN, MONTOTAFE, MONTOTNOA, "
            "MONTOTTAR, MONTOTMIN) VALUES ('VTARMC', 1, 2, 3, 4, 10, 20, 30, 40), ('VTAEXP', 9, 9, 9, 9, 9, 9, 9, 9)");
    // The run's month and scope play no part: the working month's row is read.
    TotalesVentasF29(1, 7, 1);
    const F29Ventas& v = gF29Ventas;
    EXPECT_EQ(v.ndDocRMCCP + v.ndDocRMCSP + v.ndDocRMCTA + v.ndDocRMCAM, 10);
    EXPECT_EQ(v.ndMonRMCAM, 40);

    // A Null stops the reading; the later figures stay as the driver cleared them.
    execF29("UPDATE VTADATA_03 SET DOCTOTTAR = NULL WHERE CONCEPTO = 'VTARMC'");
    TotalesVentasF29(0, 3, 0);
    EXPECT_EQ(v.ndDocRMCCP, 1);
    EXPECT_EQ(v.ndDocRMCSP, 2);
    EXPECT_EQ(v.ndDocRMCTA, 0);
    EXPECT_EQ(v.ndMonRMCAM, 0);

    // Without the table the row counts as zeros and no message is raised; the 1 read before must
    // not survive.
    execF29("DROP TABLE VTADATA_03");
    TotalesVentasF29(0, 3, 0);
    EXPECT_EQ(v.ndDocRMCCP, 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SalesFigures, WithheldVatCountsOfNotes)
{
    // More partially withheld debit notes than a 16-bit count holds.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
         "INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, nEstadoFact, "
         "ndTotNeto, ndIVA, ndIVARetenido, ndIVARetPar, ndIVARetTotal) "
         "SELECT 1, 3, 1, 0, 0, 0, 2, 100, 19, 10, 10, 0 FROM n");
    ventaNac({{"nbTipoDoc", 1},
              {"DELGIRO", 1},
              {"ndTotNeto", 100},
              {"ndIVA", 19},
              {"ndIVARetenido", 19},
              {"ndIVARetTotal", 19}});
    ventaNac({{"nbTipoDoc", 2}, {"ndTotNeto", 100}, {"ndIVA", 19}, {"ndIVARetenido", 19}, {"ndIVARetTotal", 19}});
    ventaNac({{"nbTipoDoc", 2}, {"bNula", -1}, {"ndIVA", 19}, {"ndIVARetenido", 19}});
    double netoPar = 0, ivaPar = 0, retPar = 0, netoTot = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
    // The counts are 32-bit: 40000 is above 32767, the largest value of a signed 16-bit integer.
    int32_t cuentaPar = 0, cuentaTot = 0;
    SumaVtaNacRetencion(3, 1, netoPar, ivaPar, retPar, netoTot, ivaTot, retTot, netoSin, ivaSin, cuentaPar, cuentaTot);
    EXPECT_EQ(cuentaPar, 40000);
    EXPECT_EQ(netoPar, 4000000);
    EXPECT_EQ(retPar, 400000);
    EXPECT_EQ(cuentaTot, 0); // the one outside the line of business stays out
    // CuentaDocRetTotal counts whole withholdings whatever the line of business, never void ones.
    EXPECT_EQ(CuentaDocRetTotal(1), 1);
    EXPECT_EQ(CuentaNotasRetTotal(), 2);
    double neto = 0, iva = 0, ret = 0, cuenta = 0;
    SumaVtaNacRetParcial(3, 1, neto, iva, ret, cuenta, -1);
    EXPECT_EQ(cuenta, 40000);
    // The last argument narrows the selection: -1 finds the 40000 notes and 2 finds none. The same
    // variables are passed again, so the zeros show that the routine overwrites its results
    // instead of adding to them.
    SumaVtaNacRetParcial(3, 1, neto, iva, ret, cuenta, 2);
    EXPECT_EQ(cuenta, 0);
    EXPECT_EQ(neto, 0);
}

// The month's notes split by withholding: partial, total and none, of each note type, the void,
// outside-the-line and other-month rows left out; read alone, and within a pass that reads the
// month once for both types.
TEST_F(SalesFigures, WithheldSumsOfEachNoteTypeAloneAndWithinAPass)
{
    ventaNac({{"nbTipoDoc", 1}, {"ndTotNeto", 100}, {"ndIVA", 19}, {"ndIVARetenido", 10}, {"ndIVARetPar", 10}});
    ventaNac({{"nbTipoDoc", 1}, {"ndTotNeto", 200}, {"ndIVA", 38}, {"ndIVARetenido", 38}, {"ndIVARetTotal", 38}});
    ventaNac({{"nbTipoDoc", 1}, {"ndTotNeto", 300}, {"ndIVA", 57}});
    ventaNac({{"nbTipoDoc", 1}, {"DELGIRO", 1}, {"ndTotNeto", 7}, {"ndIVA", 1}, {"ndIVARetPar", 1}});
    ventaNac({{"nbTipoDoc", 1}, {"nMesWrk", 4}, {"ndTotNeto", 9}, {"ndIVA", 2}, {"ndIVARetPar", 2}});
    ventaNac({{"nbTipoDoc", 2}, {"ndTotNeto", 1000}, {"ndIVA", 190}, {"ndIVARetenido", 100}, {"ndIVARetPar", 100}});
    // This row has no ndIVARetenido, so the split has to rest on the partial and total columns.
    // With 85 in one and 200 in the other it enters both groups: partial net 1000 + 1500 = 2500,
    // total net 1500.
    ventaNac({{"nbTipoDoc", 2}, {"ndTotNeto", 1500}, {"ndIVA", 285}, {"ndIVARetPar", 85}, {"ndIVARetTotal", 200}});
    ventaNac({{"nbTipoDoc", 2}, {"bNula", -1}, {"ndTotNeto", 5}, {"ndIVA", 1}, {"ndIVARetPar", 1}});
    ventaNac({{"nbTipoDoc", 5}, {"ndTotNeto", 40}, {"ndIVA", 7.6}, {"ndIVARetTotal", 7.6}});
    struct Case {
        int16_t tipo;
        double netoPar, ivaPar, retPar, netoTot, ivaTot, retTot, netoSin, ivaSin;
        int32_t cuentaPar, cuentaTot;
    };
    const Case cases[] = {
        {1, 100, 19, 10, 200, 38, 38, 300, 57, 1, 1},
        // A row withheld both ways is in both groups.
        {2, 2500, 475, 185, 1500, 285, 200, 0, 0, 2, 1},
        {5, 0, 0, 0, 40, 7.6, 7.6, 0, 0, 0, 1},
        {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const bool pass : {false, true}) {
        // The pass lasts as long as this object lives. It is held in an optional so that the same
        // loop runs with and without it, and it ends with each turn of the outer loop.
        std::optional<vt::books::WithheldSalesPass> notas;
        if (pass)
            notas.emplace();
        const auto before = vt::db::statistics();
        // The cases run twice to show which reads are repeated: inside the pass the second round
        // of types 1 and 2 needs no new statement.
        for (int repeat = 0; repeat < 2; ++repeat) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << "type " << c.tipo << (pass ? " within a pass" : " alone"));
                // Starting from -1 proves that every result is written, including the zeros of
                // type 3, which has no rows at all.
                double netoPar = -1, ivaPar = -1, retPar = -1, netoTot = -1, ivaTot = -1, retTot = -1, netoSin = -1,
                       ivaSin = -1;
                int32_t cuentaPar = -1, cuentaTot = -1;
                SumaVtaNacRetencion(3, c.tipo, netoPar, ivaPar, retPar, netoTot, ivaTot, retTot, netoSin, ivaSin,
                                    cuentaPar, cuentaTot);
                EXPECT_EQ(netoPar, c.netoPar);
                EXPECT_EQ(ivaPar, c.ivaPar);
                EXPECT_EQ(retPar, c.retPar);
                EXPECT_EQ(netoTot, c.netoTot);
                EXPECT_DOUBLE_EQ(ivaTot, c.ivaTot);
                EXPECT_DOUBLE_EQ(retTot, c.retTot);
                EXPECT_EQ(netoSin, c.netoSin);
                EXPECT_EQ(ivaSin, c.ivaSin);
                EXPECT_EQ(cuentaPar, c.cuentaPar);
                EXPECT_EQ(cuentaTot, c.cuentaTot);
            }
        }
        // Alone, a read for each call; within the pass, the notes once and the other types each time.
        EXPECT_EQ(vt::db::statistics().statements - before.statements, pass ? 1u + 4u : 8u);
    }
}

TEST_F(SalesFigures, BeforeApril2008AnOrdinaryCreditNoteIsOfTheLineOfBusinessAlone)
{
    // December 2005: no document carries the outside-the-line mark yet.
    ventaNac({{"ndTotNeto", 100000}, {"ndIVA", 19000}});
    ventaNac({{"nbTipoDoc", 2}, {"ndTotNeto", 10000}, {"ndIVA", 1900}});
    // One period before the change of April 2008 and the month of the change itself. The rows are
    // the same and the figures must be too: the credit note is counted once, within the line of
    // business.
    for (const auto& [year, month] : {std::pair{2005, 12}, std::pair{2008, 4}}) {
        SCOPED_TRACE(year * 100 + month);
        setWorkingPeriod(year, month);
        QFile::copy(folder + "/DefL2021.mdb", folder + QStringLiteral("/DefL%1.mdb").arg(year));
        TotalesVentasF29(0, 3, 0);
        const F29Ventas& v = gF29Ventas;
        EXPECT_EQ(v.ndDocNCrCP, 1);
        EXPECT_EQ(v.ndMonNCrCP, 10000);
        EXPECT_EQ(v.ndImpNCrCP, 1900);
        // Outside the line of business (codes 733 and 734): neither counted nor summed.
        EXPECT_EQ(v.ndDocNCrCP_NG, 0);
        EXPECT_EQ(v.ndMonNCrCP_NG, 0);
        EXPECT_EQ(v.ndImpNCrCP_NG, 0);
        EXPECT_EQ(v.ndDocFacCP, 1);
        EXPECT_EQ(v.ndImpFacCP, 19000);
    }
    setPeriod(2021, 3);
}

} // namespace

// The exporters' sworn statement: shipments extracted and written, the FOB totals in the month
// record, the credit detail, the figures and their limits, the suggestions by period, the
// representatives register and the value set with its report parameters and sheet cells.
#include "exchange/refund/ExportCredit.h"
#include "exchange/refund/ExportShipments.h"
#include "exchange/refund/StatementFigures.h"
#include "exchange/refund/StatementOutput.h"
#include "platform/locale/Locale.h"
#include "printing/form29/PrintStore.h"
#include "session/Parameters.h"
#include "session/UserSession.h"
#include "tests/exchange/ExchangeFixture.h"

#include <QDir>

namespace {

using namespace vt::exchange;

// Shares the fixture's database helpers under its own suite name. GoogleTest does not let TEST_F
// and TEST mix in one suite, so the tests that work on plain structs below sit in StatementFigures
// instead.
class SwornStatement : public vt::test::ExchangeFixture {};

TEST_F(SwornStatement, ExtractionReplacesTheMonthsRowsInOneStep)
{
    factura("BL-1", 800, 10.5, 8400);
    factura("BL-2", 700, 100, 70000);
    factura("NULA", 700, 100, 70000, 0, true);                                                          // void
    factura("NOTA", 700, 100, 70000, 2);                                                                // a note
    // This row counts as a valid invoice (type 0, not void) but leaves the other columns Null. It
    // must still be extracted, as the third row, with an empty text and a zero type.
    exec("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, bNula) VALUES (1, 3, 0, 0)"); // Nulls
    std::vector<Embarque> typed{{QVariant(), "A MANO", "01/03/2021", 1, 2, 3, "D", "02/03/2021"}};
    vt::db::Error err;
    // The typed row is stored first, so the size of 3 after extraction proves it was removed; had
    // it been kept, there would be 4.
    ASSERT_TRUE(saveShipment(3, typed[0], err)) << err.text.toStdString();

    ASSERT_TRUE(extractShipments(3, err)) << err.text.toStdString();
    std::vector<Embarque> filas;
    ASSERT_TRUE(loadShipments(3, filas, err));
    ASSERT_EQ(filas.size(), 3u) << "the typed row replaced, void and notes left out";
    EXPECT_EQ(filas[0].embExtra, QStringLiteral("BL-1"));
    EXPECT_EQ(filas[0].fecha1, QStringLiteral("05/03/2021"));
    EXPECT_EQ(filas[0].fob, 8400);
    EXPECT_EQ(filas[2].embExtra, QString()); // a blank stored, read trimmed
    EXPECT_EQ(filas[2].tipo, 0);
    EXPECT_EQ(filas[2].fecha2, QString());

    // A second run gives the same content.
    ASSERT_TRUE(extractShipments(3, err));
    std::vector<Embarque> otra;
    ASSERT_TRUE(loadShipments(3, otra, err));
    ASSERT_EQ(otra.size(), filas.size());
    for (size_t i = 0; i < otra.size(); ++i)
        EXPECT_EQ(otra[i].embExtra, filas[i].embExtra);

    // A failing insert keeps the rows as they were.
    execF29("CREATE TRIGGER falla BEFORE INSERT ON DETA9_03 WHEN NEW.EMBEXTRA = 'BL-2' BEGIN SELECT RAISE(ABORT, "
            "'no'); END");
    // The trigger rejects only BL-2, so the failure comes after the extraction has begun its work.
    // Finding 3 rows afterwards means that the removal of the old rows was undone together with
    // the inserts. The vector is reused, so the count also relies on loadShipments replacing its
    // contents.
    EXPECT_FALSE(extractShipments(3, err));
    ASSERT_TRUE(loadShipments(3, otra, err));
    EXPECT_EQ(otra.size(), 3u);
}

TEST_F(SwornStatement, CellChecksAndThePesoFob)
{
    // Must stay in scope for the whole test: the cell checks read numbers with a dot for thousands
    // and a comma for decimals. That is why "795,5" passes and "1.5" does not.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Case {
        int columna;
        const char* texto;
        const char* mensaje;
        const char* queda;
    };
    // Each case gives the column, the typed text, the expected message (empty when accepted) and
    // the text left in the cell. A negative number is not refused but turned into "0", while a
    // refused number stays as typed so that the user can correct it.
    const Case cases[] = {
        {0, "  ", "El No. Conocimiento de Embarques no puede ser nulo.", ""},
        {0, " BL-9 ", "", "BL-9"},
        {2, "-5", "", "0"},
        {3, "abc", "Caracter Inválido en el número 'abc'", "abc"},
        // Typed the Chilean way, as the amount fields read it.
        {4, "1.234.567", "", "1.234.567"},
        {2, "795,5", "", "795,5"},
        {3, "1.5", "Caracter Inválido en el número '1.5'", "1.5"},
        {5, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        QString t = QString::fromLatin1(c.texto);
        // The check edits its argument in place, so the message has to be compared before the
        // remaining text. The messages hold accented letters and are read as UTF-8.
        EXPECT_EQ(checkShipmentCell(c.columna, t), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(t, QString::fromLatin1(c.queda));
    }
    EXPECT_EQ(pesoFob(10.5, 800), 8400);
    // Halves round away from zero: 100.5 gives 101 and -100.5 gives -101. Truncating or rounding
    // to the even neighbour would give 100.
    EXPECT_EQ(pesoFob(100.5, 1), 101);
    EXPECT_EQ(pesoFob(-100.5, 1), -101);
}

TEST_F(SwornStatement, TotalsInTheMonthRecord)
{
    vt::db::Error err;
    ASSERT_TRUE(GrabarTotalesFOB(78400, 110, err)) << err.text.toStdString();
    EXPECT_EQ(record("TOTFOB").toDouble(), 78400);
    EXPECT_EQ(record("UTOTFOB").toDouble(), 110);
}

TEST_F(SwornStatement, CreditDetailStoresWhatWasAccepted)
{
    vt::db::Error err;
    // An amount next to a blank gloss is stored too, and clearing is stored.
    ASSERT_TRUE(saveCreditDetail(3, 0, {QString(), "MENOS", 200, 50}, err)) << err.text.toStdString();
    DetalleCredito d;
    bool existe = false;
    ASSERT_TRUE(loadCreditDetail(3, 0, d, existe, err));
    EXPECT_TRUE(existe);
    EXPECT_EQ(d.ajusteMas, 200);
    EXPECT_EQ(d.glosaMenos, QStringLiteral("MENOS"));
    // Kind 1 shares the month's row with kind 0. Clearing kind 0 next must leave this gloss and
    // the 7 alone, which the two TraeIVAEXPortacion checks confirm.
    ASSERT_TRUE(saveCreditDetail(3, 1, {"REM", QString(), 7, 0}, err));
    ASSERT_TRUE(saveCreditDetail(3, 0, {}, err));
    ASSERT_TRUE(loadCreditDetail(3, 0, d, existe, err));
    EXPECT_EQ(d.ajusteMas, 0);
    EXPECT_EQ(d.glosaMenos, QString());
    EXPECT_EQ(count("IVAExport"), 1) << "one row per month";
    EXPECT_EQ(TraeIVAEXPortacionAjuste(3), 7);
    EXPECT_EQ(TraeIVAEXPortacionDetalle(3), QStringLiteral("REM"));
    // A month with nothing saved reads as 0.
    EXPECT_EQ(TraeIVAEXPortacionAjuste(5), 0);
    // The total is the base plus the first adjustment minus the second, with a floor of 0: 1000 +
    // 200 - 1500 is -300 and gives 0, while 1000 + 200 - 100 gives 1100.
    EXPECT_EQ(creditTotal(1000, {QString(), QString(), 200, 1500}), 0);
    EXPECT_EQ(creditTotal(1000, {QString(), QString(), 200, 100}), 1100);
}

// The calculator object keeps a snapshot of the last figures between calls, so the order of the
// RecalculaValores calls matters. AjustaRemanente and CalculaMontoSolicitado are static and work
// only on what they are passed.
TEST(StatementFigures, RecalculationAndLimits)
{
    const Limites l{19, 50000, 1000000};
    CalculoDeclaracion c;
    Figuras f;
    f.fob = 1000000;
    f.libro = 3000000;
    f.decl[0] = 800000;
    f.decl[2] = 12345; // stored: kept by the first run
    auto r = c.RecalculaValores(f, l);
    // The total is 1000000 + 3000000, and the exports are 25 percent of it. The refund on a credit
    // of 800000 would be 200000, so the 12345 still in place shows that the first run did not
    // recompute it.
    EXPECT_EQ(f.total, 4000000);
    EXPECT_EQ(f.por, 25);
    EXPECT_EQ(f.decl[2], 12345);
    EXPECT_TRUE(r.avisos.isEmpty());

    f.decl[0] = 800001; // a change of the credit recomputes the refund
    f.decl[0] = 800000;
    c.RecalculaValores(f, l); // unchanged against the snapshot
    EXPECT_EQ(f.decl[2], 12345);
    // Now the credit differs from the snapshot, so the refund becomes 25 percent of 800004, which
    // is 200001.
    f.decl[0] = 800004;
    r = c.RecalculaValores(f, l);
    EXPECT_EQ(f.decl[2], 200001);
    EXPECT_TRUE(r.mondev);

    struct Caso {
        double remanente, previo, esperado;
        bool aviso;
    };
    // The limit is 19 percent of the FOB, here 190000, and decl[3] takes the smaller of the
    // remainder and that limit. The warning appears only when the remainder is below the limit and
    // decl[3] changes: 150000 over 0 warns, 150000 over 150000 does not, and neither reaching nor
    // exceeding the limit does.
    for (const Caso& k : {Caso{150000, 0, 150000, true}, Caso{150000, 150000, 150000, false},
                          Caso{190000, 0, 190000, false}, Caso{250000, 0, 190000, false}}) {
        SCOPED_TRACE(k.remanente);
        Figuras g;
        g.fob = 1000000;
        g.decl[1] = k.remanente;
        g.decl[3] = k.previo;
        QStringList avisos;
        CalculoDeclaracion::AjustaRemanente(g, l, avisos);
        EXPECT_EQ(g.decl[3], k.esperado);
        EXPECT_EQ(!avisos.isEmpty(), k.aviso);
    }

    Figuras s;
    s.decl[3] = 1000001;
    QStringList avisos;
    CalculoDeclaracion::CalculaMontoSolicitado(s, l, avisos);
    EXPECT_EQ(s.pesos, 1000000);
    EXPECT_EQ(avisos.size(), 1);
    avisos.clear();
    // Runs on the figures left by the previous call, where pesos already holds the cap. The list
    // is cleared first because warnings are added to the caller's list.
    CalculoDeclaracion::CalculaMontoSolicitado(s, l, avisos);
    EXPECT_TRUE(avisos.isEmpty()) << "already at the cap: no warning";
    s = {};
    s.decl[3] = 1234567;
    CalculoDeclaracion::CalculaMontoSolicitado(s, {19, 50000, 2000000}, avisos);
    // 1234567 / 50000 is 24.69134, kept to two decimals.
    EXPECT_DOUBLE_EQ(s.utm, 24.69);
    // A UTM value of 0 must not be used as a divisor. The 24.69 from the call before is
    // overwritten with 0, not left in place.
    CalculoDeclaracion::CalculaMontoSolicitado(s, {19, 0, 2000000}, avisos);
    EXPECT_EQ(s.utm, 0) << "no UTM yet";

    Figuras z; // no sales: no percentage
    CalculoDeclaracion c2;
    c2.RecalculaValores(z, l);
    EXPECT_EQ(z.por, 0);
}

TEST(StatementFigures, SuggestionsByPeriod)
{
    const auto fuente = [](int periodo) {
        FuenteSugeridos s;
        s.periodo = periodo;
        // Each code starts at 0.0 and not Null, because one Null term turns the whole credit sum
        // into 0, as the ndc523 case below shows.
        for (const char* c : {"ndc520", "ndc525", "ndc528", "ndc532", "ndc535", "ndc553", "ndc127A", "ndc523", "ndc504",
                              "ndc593", "ndc594", "ndc592", "ndc539", "ndc142", "ndc587"})
            s.registro[QString::fromLatin1(c)] = 0.0;
        s.registro["ndc520"] = 1000.0;
        s.registro["ndc504"] = 300.0;
        s.registro["ndc593"] = 500.0;
        s.registro["AJUSTE1"] = 100.0;
        s.registro["AJUSTE2"] = 5000.0;
        s.registro["AJUSTE3"] = 0.0;
        s.registro["AJUSTE4"] = 0.0;
        s.registro["ndc544A"] = 70.0;
        s.codigo762 = 9;
        s.ajusteDetalle = {0, 100, 5000, 0, 0};
        return s;
    };
    struct Caso {
        int periodo;
        double credito, remanente;
    };
    // The base credit is 1000 + 100 - 5000 = -3900, and the remainder is 300 - 500 = -200. Before
    // 201708 the floor of 0 is applied before the extras are added, so 200907 gives 0 + 70 and
    // 201507 gives 0 + 70 + 9. From 201708 there is no floor, and the result is -3821.
    const Caso casos[] = {
        {200906, 0, -200},          // before 201708: a negative credit is 0; the remainder keeps its sign
        {200907, 70, -200},         // 544A from July 2009
        {201001, 0, -200},          //
        {201506, 0, -200},          // no 762 yet; June: no 544A
        {201507, 79, -200},         // 762 from 201507
        {201707, 79, -200},         //
        {201708, -3900 + 79, -200}, // the detail's adjustments, a negative credit kept
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.periodo);
        const auto s = suggestedFigures(fuente(k.periodo));
        EXPECT_EQ(s.credito, k.credito);
        EXPECT_EQ(s.remanente, k.remanente);
    }
    auto ventas = fuente(202103);
    ventas.ventas["VTAFAC"] = {1000, 0, 0, 0};
    ventas.ventas["VTACRE"] = {5000, 0, 0, 0};
    // The book sales have a floor of 0, so 1000 - 5000 does not go negative. With the values set
    // next, the result is 1000 - 100 + 10 = 910.
    EXPECT_EQ(suggestedFigures(ventas).libro, 0) << "credit notes above the sales";
    ventas.ventas["VTACRE"] = {100, 0, 0, 0};
    ventas.ventas["VTARET"] = {10, 0, 0, 0};
    EXPECT_EQ(suggestedFigures(ventas).libro, 910);
    auto nula = fuente(202103);
    nula.registro["ndc523"] = std::nullopt;
    // March takes no 544A, so only the 9 is added. Without the Null the result would be -3900 + 9.
    EXPECT_EQ(suggestedFigures(nula).credito, 9) << "a Null term gives 0 (762 still added)";
    EXPECT_EQ(creditLineAmount(0, fuente(201507)), 1009) << "no adjustment, no 544A";
    EXPECT_EQ(creditLineAmount(1, fuente(201507)), -200);
}

TEST_F(SwornStatement, RepresentativesAreStoredOnceByTheirPlainRut)
{
    // All three spellings reduce to the same key without dots or dash, so the second and third
    // saves must find the existing row instead of adding another.
    for (const char* typed : {"12.345.678-5", "12345678-5", "123456785"}) {
        SCOPED_TRACE(typed);
        FilaRepresentante fila{QString::fromLatin1(typed), QStringLiteral("JUAN PEREZ")};
        GrabaRepLegal(fila.rut, fila.nombre, fila);
    }
    const QVariant n = install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REP_LEGAL WHERE REP_RUT = '123456785'"));
    EXPECT_EQ(n.toInt(), 1);
    std::array<Representante, 3> filas;
    EXPECT_EQ(loadRepresentatives(gIdContribuyente, filas), 1);
    EXPECT_EQ(filas[0].rut, QStringLiteral("123456785"));
}

TEST_F(SwornStatement, ValueSetParametersAndSheetCells)
{
    factura("BL-1", 800, 10.5, 8400);
    factura("BL-2", 700, 100, 70000);
    vt::db::Error err;
    ASSERT_TRUE(extractShipments(3, err));
    gTasaIvaF29 = 19.5;
    TextosDeclaracion t;
    t.zona = "  Santiago Centro ";
    t.decl = {"1.000", "2.000", "3.000", "4.000"};
    t.credito = -1000;
    t.ing = 0;
    // The middle row is empty and is skipped, so LUIS moves up to position 2. A name without a RUT
    // is enough for a row to count.
    t.representantes = {FilaRepresentante{"12.345.678-5", "ANA"}, FilaRepresentante{}, FilaRepresentante{"", "LUIS"}};
    TablaImpresion store;
    ASSERT_TRUE(CargaValoresDeclaracion(store, t, true, err)) << err.text.toStdString();
    const auto v = [&](const char* n) { return LeeVar(store, QString::fromLatin1(n)); };
    EXPECT_EQ(v("zona"), QStringLiteral("Santiago Centro"));
    EXPECT_EQ(v("TASA"), QStringLiteral("19.5%"));
    EXPECT_EQ(v("iterador_decIVA"), QStringLiteral("2"));
    EXPECT_EQ(v("embarque2"), QStringLiteral("BL-2"));
    EXPECT_EQ(v("FOB1"), QStringLiteral("8.400"));
    EXPECT_EQ(v("TOTPESOS"), QStringLiteral("78.400"));
    EXPECT_EQ(v("MontoCred"), QStringLiteral("(1.000)"));
    EXPECT_EQ(v("cant_rep"), QStringLiteral("2"));
    EXPECT_EQ(v("nombre2"), QStringLiteral("LUIS")) << "rows 0 and 2 at positions 1 and 2";
    EXPECT_EQ(v("CI2"), QString());

    const QStringList p = Parametros(store);
    // The report parameters have fixed positions, each as name;value;true. Unused ones stay in the
    // list with an empty value, as CONT3 does here with two representatives, so the later ones do
    // not shift.
    ASSERT_EQ(p.size(), 38);
    EXPECT_EQ(p[17], QStringLiteral("TASA;19.5%;true"));
    EXPECT_EQ(p[32], QStringLiteral("CONT2;LUIS;true"));
    EXPECT_EQ(p[34], QStringLiteral("CONT3;;true"));
    EXPECT_EQ(p[37], QStringLiteral("NFolio2;;true"));
    EXPECT_TRUE(p[21].startsWith(QStringLiteral("PIE1;Para los efectos")));

    const auto celdas = statementCells(store);
    // Takes the row number as seen on the sheet, counted from 1, while the cells store it from 0;
    // columns count from 0 in both. The result points into celdas and is null when the cell was
    // not written, so it is checked before use.
    const auto en = [&](int fila, int col) -> const CeldaHoja* {
        for (const auto& c : celdas)
            if (c.fila == fila - 1 && c.columna == col)
                return &c;
        return nullptr;
    };
    for (const auto& [fila, col] : {std::pair{14, 0}, {15, 2}, {36, 0}, {39, 2}})
        ASSERT_NE(en(fila, col), nullptr) << fila << " " << col;
    EXPECT_EQ(en(14, 0)->texto, QStringLiteral("BL-2"));
    ASSERT_NE(en(13, 4), nullptr);
    EXPECT_EQ(*en(13, 4)->numero, 8400);
    // Shipments start on row 13, so two of them fill rows 13 and 14 and the totals fall on 15.
    EXPECT_EQ(en(15, 2)->texto, QStringLiteral("TOTALES : ")) << "totals on row 13 + n";
    EXPECT_EQ(en(36, 0)->texto.left(6), QStringLiteral("FECHA:"));
    EXPECT_EQ(en(39, 2)->texto, QStringLiteral("ANA"));
    // two shipments, two representatives: blocks on rows 39 to 46, the closing row 47
    ASSERT_NE(en(43, 2), nullptr);
    EXPECT_EQ(en(43, 2)->texto, QStringLiteral("LUIS"));
    ASSERT_NE(en(46, 2), nullptr);
    EXPECT_EQ(en(46, 2)->texto, QStringLiteral("Representante Legal"));
    ASSERT_NE(en(47, 0), nullptr);
    EXPECT_EQ(en(47, 0)->texto, QStringLiteral("En Triplicado Ante Notario"));

    // The print rebuilds the work table from the month's rows.
    ASSERT_TRUE(CargaValoresDeclaracion(store, t, false, err)) << err.text.toStdString();
    EXPECT_EQ(count("IMP_IVA_EXPORTADORES"), 2);

    // A store without room for the set gets nothing and one message.
    TablaImpresion lleno;
    // Leaves three free positions, fewer than the set needs. The unchanged Cantidad shows that the
    // refusal does not leave part of the set in the store.
    lleno.Cantidad = TablaImpresion::kPosiciones - 3;
    EXPECT_FALSE(CargaValoresDeclaracion(lleno, t, true, err));
    EXPECT_EQ(lleno.Cantidad, TablaImpresion::kPosiciones - 3);
    EXPECT_EQ(boxes().filter(QStringLiteral("E_VAL_FULL")).size(), 1);
}

} // namespace

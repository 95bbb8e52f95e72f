// The withholdings store, its parameter look-ups, month figures and listings on real databases.
#include <functional>
#include <limits>

#include "books/withholdings/ClsRetencion.h"
#include "books/withholdings/ListadosRet.h"
#include "books/withholdings/Retenciones.h"
#include "books/withholdings/TotalesRet.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "tests/books/withholdings/WithholdingsFixture.h"

namespace vt::test {
namespace {

// Adds two ways to look at Form 29 codes: the value as the program reads it, and whether a row
// exists at all.
class WithholdingsStore : public WithholdingsFixture {
protected:
    double code(const char* c) { return TraerValorCodigoF29(QLatin1String(c)); }
    // Counts rows in the table itself, so that a test can tell a code that was never written from
    // one written as 0.
    bool hasCode(const char* c)
    {
        return install
                   .scalar(QStringLiteral("SELECT Count(*) FROM F29_child_1 WHERE f29Codigo = ?"), {QLatin1String(c)})
                   .toInt()
               > 0;
    }
};

// Runs the same record through write, read and edit in the months on either side of the change,
// since one book has to serve both layouts.
TEST_F(WithholdingsStore, RoundTripWithLoanColumnsByPeriod)
{
    struct Case {
        int mes;
        bool loanRead; // from 202109 the loan columns are read and written
    } cases[] = {{8, false}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mes);
        // Opening the month sets the working period, which is what decides whether the loan
        // columns take part.
        openAt(2021, c.mes);
        RegRet r;
        r.sRut = QString(); // no RUT: stored as "00000000"
        r.nMesWrk = static_cast<int16_t>(c.mes);
        r.nlNumItemSuc = 2;
        r.nbTipo = 1;
        r.nlNumDoctxt = QStringLiteral("  77");
        r.dtFechaDoc = QDate(2021, c.mes, 15);
        r.ndBruto = 150;
        r.ndImpto = 17;
        r.ndNeto = 129;
        r.ndPrestamo = 4;
        r.TaxID = QStringLiteral("X-1");
        r.FUT = true;
        r.CODPAIS = QStringLiteral("ar");
        r.TipoRel = 11;
        r.FECCERT = QDate(2021, 1, 2);
        // The store's functions return True on failure and leave the reason in gMensaje, hence the
        // inverted assertions throughout this fixture.
        ASSERT_FALSE(gBARegRet_Update(r)) << gMensaje.toStdString();
        // The update writes the new row's key back into the record, and the read and the later
        // edit depend on it.
        ASSERT_GT(r.nlNumItem, 0);
        RegRet back;
        back.nlNumItem = r.nlNumItem;
        // The 99 makes the difference visible: a read that sets the loan gives 4 in September, one
        // that skips it leaves 99 in August.
        back.ndPrestamo = 99; // a reused record: untouched before 202109
        ASSERT_FALSE(gBARegRet_Read(back));
        EXPECT_EQ(back.sRut, QStringLiteral("00000000"));
        EXPECT_EQ(back.nlNumDoctxt, QStringLiteral("  77"));
        EXPECT_EQ(back.dtFechaDoc, QDate(2021, c.mes, 15));
        EXPECT_TRUE(back.FUT);
        EXPECT_EQ(back.CODPAIS, QStringLiteral("ar"));
        EXPECT_EQ(back.FECCERT, QDate(2021, 1, 2));
        EXPECT_EQ(back.ndPrestamo, c.loanRead ? 4 : 99);
        // The record never sets this flag, yet September reads back 1: the store derives it from a
        // loan other than 0.
        EXPECT_EQ(back.ndChkPrestamo, c.loanRead ? 1 : 0);
        // Before its period the loan column is 0, never empty.
        const QVariant prestamo =
            scalar(nol(), QStringLiteral("SELECT ndPrestamo FROM Retenciones WHERE nlNumItem = ?"), {r.nlNumItem});
        // Checked on the column itself because the read above skips it in August and could not
        // show an empty value.
        EXPECT_FALSE(prestamo.isNull());
        EXPECT_EQ(prestamo.toDouble(), c.loanRead ? 4 : 0);

        // Editing with no loan clears both loan columns from 202109, keeps them before.
        exec(nol(), QStringLiteral("UPDATE Retenciones SET ndPrestamo = 4, ndChkPrestamo = 1 WHERE nlNumItem = ?"),
             {r.nlNumItem});
        r.ndPrestamo = 0;
        // The flag is set against a loan of 0 on purpose. September must store 0/0, which shows
        // that the amount decides and the caller's flag does not.
        r.ndChkPrestamo = 1;
        ASSERT_FALSE(gBARegRet_Update(r));
        EXPECT_EQ(scalar(nol(),
                         QStringLiteral("SELECT Cat(ndPrestamo, '/', ndChkPrestamo) FROM Retenciones "
                                        "WHERE nlNumItem = ?"),
                         {r.nlNumItem})
                      .toString(),
                  c.loanRead ? QStringLiteral("0/0") : QStringLiteral("4/1"));
    }
}

// A key without a row is not an error: the read succeeds and fills in defaults, so callers cannot
// use its result to learn whether the row exists.
TEST_F(WithholdingsStore, ReadDefaultsAndUnreadableColumns)
{
    RegRet r;
    r.nlNumItem = 4711;
    r.TaxID = QStringLiteral("kept");
    ASSERT_FALSE(gBARegRet_Read(r));
    EXPECT_EQ(r.nlNumItem, 4711);
    EXPECT_EQ(r.TipoRel, -1);
    EXPECT_EQ(r.PAISCONV, -1);
    EXPECT_EQ(r.FECCERT, QDate(1800, 1, 1));
    // 30 December 1899 is day zero of the OLE Automation date, the value a date has when nothing
    // was read. The certificate date uses another default, 1 January 1800.
    EXPECT_EQ(r.dtFechaDoc, QDate(1899, 12, 30));
    EXPECT_EQ(r.nlNumDoctxt, QStringLiteral("0"));
    // TaxID is not among the fields reset, so a record reused for another key can still carry the
    // former text.
    EXPECT_EQ(r.TaxID, QStringLiteral("kept"));

    const int32_t item = addRow(1, 100, 10);
    // Written with SQL because the store would refuse both values. SQLite keeps text in a column
    // whatever its declared type, so a book can hold such values and the read has to fall back to
    // its defaults.
    exec(nol(),
         QStringLiteral("UPDATE Retenciones SET nlNumDocTxt = '12A4', dtFechaDoc = 'no date' "
                        "WHERE nlNumItem = ?"),
         {item});
    r.nlNumItem = item;
    ASSERT_FALSE(gBARegRet_Read(r));
    EXPECT_EQ(r.nlNumDoctxt, QStringLiteral("0"));
    EXPECT_EQ(r.dtFechaDoc, QDate(1899, 12, 30));

    // A record whose number no row has any more is added with a new number.
    r.nlNumItem = 999;
    // The update does not fail on a vanished key; it adds a row and replaces the key in the
    // record. Two rows are then expected: the one from addRow and this one.
    ASSERT_FALSE(gBARegRet_Update(r));
    EXPECT_NE(r.nlNumItem, 999);
    EXPECT_EQ(count(), 2);
}

TEST_F(WithholdingsStore, AFailedWriteReportsInGMensajeAndLeavesTheTable)
{
    // Dropping the table makes each of the following calls fail in the database itself, whatever
    // the record holds.
    exec(nol(), QStringLiteral("DROP TABLE Retenciones"));
    RegRet r;
    EXPECT_TRUE(gBARegRet_Update(r));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error 3078:"))) << gMensaje.toStdString();
    EXPECT_TRUE(gBARegRet_Read(r));
    // A failed check says so to the caller, who must not take it for "no duplicate".
    bool fallo = false;
    // The return value alone would read as no duplicate, which is why the outcome of the query
    // comes back separately through the last argument.
    EXPECT_FALSE(ExisteDocumentoRetencion(0, QStringLiteral("1"), 1, QStringLiteral("5"), &fallo));
    EXPECT_TRUE(fallo);
    // Three calls have failed by now but just one box was shown, so a failure does not always
    // reach the user by itself; the caller has to look at the result.
    EXPECT_EQ(boxes().size(), 1);
}

// A document is identified by RUT, type, number and establishment within the year, and the row
// being edited is left out by its key.
TEST_F(WithholdingsStore, DuplicateChecks)
{
    // After the two amounts, addRow takes RUT, month, establishment and number. The number is
    // stored with blanks around it to show that stored values are trimmed for the comparison too.
    const int32_t item = addRow(1, 100, 10, QStringLiteral("011111111"), 3, 1, QStringLiteral(" 55 "));
    addRow(2, 100, 10, QStringLiteral("022222222"), 10, 1, QStringLiteral("0"));
    struct Case {
        int32_t item;
        const char* rut;
        int tipo;
        const char* numero;
        int32_t sucursal;
        bool existe;
    } cases[] = {
        {0, "011111111", 1, "55", 1, true},     // other month of the year, number trimmed
        {item, "011111111", 1, "55", 1, false}, // the row being edited
        {0, "011111111", 2, "55", 1, false},    // other type
        {0, "011111111", 1, "55", 2, false},    // other establishment
        {0, "022222222", 2, "0", 1, false},     // number 0 never is a duplicate
    };
    for (const Case& c : cases) {
        // The establishment is not an argument of the check: it is read from the session, so the
        // session has to be set before each call.
        gSesionLibros.nlNumItemSuc = c.sucursal;
        EXPECT_EQ(ExisteDocumentoRetencion(c.item, QLatin1String(c.rut), static_cast<int16_t>(c.tipo),
                                           QLatin1String(c.numero)),
                  c.existe)
            << c.rut << " " << c.numero;
    }
    gSesionLibros.nlNumItemSuc = 1;
    // The check by type looks at the session's month and establishment. Type 2 has its row in
    // month 10; type 1 has its only row in month 3 and so is not found.
    gSesionLibros.nMes = 10;
    EXPECT_TRUE(ExisteTipoRetencionMes(0, 2));
    EXPECT_FALSE(ExisteTipoRetencionMes(0, 1));
}

// The check also rewrites the amounts of the record it is given, so an importer must take them
// from the record after the call.
TEST_F(WithholdingsStore, ImportedRowStatusAndAmounts)
{
    // The row lies in month 3 and establishment 2, and its number has no blanks while the imported
    // one does.
    addRow(1, 100, 10, QStringLiteral("011111111"), 3, 2, QStringLiteral("9"));
    RegRet r;
    r.sRut = QStringLiteral("011111111");
    r.nbTipo = 1;
    r.nlNumDoctxt = QStringLiteral(" 9 ");
    r.ndBruto = 1000;
    r.ndImpto = 100;
    r.ndCredito = 50;
    // Starts at a value that neither outcome uses, so an unwritten status would show.
    int32_t estado = -1;
    EXPECT_FALSE(ValidaRetencionImportada(r, estado));
    EXPECT_EQ(estado, 2);
    // The amounts are worked out even for the refused row. Type 1 loses its credit, and the net is
    // 1000 - 100 = 900.
    EXPECT_EQ(r.ndCredito, 0);
    EXPECT_EQ(r.ndNeto, 900);
    r.nbTipo = 37;
    r.ndCredito = 50;
    // Another type makes it another document, so the row is accepted. Type 37 keeps its credit,
    // which is added to the net: 1000 - 100 + 50 = 950.
    EXPECT_TRUE(ValidaRetencionImportada(r, estado));
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(r.ndNeto, 950);
}

// Parts 1 and 2 split the types between them without overlap: what one leaves, the other deletes.
// Part 3 takes them all.
TEST_F(WithholdingsStore, MonthDeletionByPart)
{
    struct Case {
        int parte;
        const char* left; // types left in the month, sorted
    } cases[] = {{1, "4,60,96"}, {2, "1,2,30,35"}, {3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parte);
        // Each case needs the full set of types again, and rows left by the previous one would
        // change the list.
        exec(nol(), QStringLiteral("DELETE FROM Retenciones"));
        for (int t : {1, 2, 4, 30, 35, 60, 96})
            addRow(t, 10, 1);
        addRow(1, 10, 1, QStringLiteral("011111111"), 9);     // another month
        addRow(1, 10, 1, QStringLiteral("011111111"), 10, 2); // another establishment
        // The arguments are month, establishment and part. The two rows added just before differ
        // in one of the first two, and must survive whichever part is deleted.
        ASSERT_TRUE(EliminaMesRetenciones(10, 1, c.parte));
        // The inner query sorts because group_concat joins rows as they come. Over no rows it
        // gives NULL, which reads as an empty text and matches the case for part 3.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT group_concat(nbTipo) FROM (SELECT nbTipo FROM Retenciones "
                                               "WHERE nMesWrk = 10 AND nlNumItemSuc = 1 ORDER BY nbTipo)"))
                      .toString(),
                  QLatin1String(c.left));
        EXPECT_EQ(count(QStringLiteral("nMesWrk <> 10 OR nlNumItemSuc <> 1")), 2);
    }
    const int32_t uno = addRow(1, 1, 1);
    ASSERT_TRUE(EliminaRetencion(uno));
    EXPECT_TRUE(EliminaRetencion(uno)); // gone already: no failure
}

// The periods come in pairs on either side of each change, such as 201912 and 202001, so moving a
// boundary by one month fails here.
TEST_F(WithholdingsStore, RateTableByPeriod)
{
    struct Case {
        const char* periodo;
        const char* tabla;
    } cases[] = {{"202109", "ParRetenciones_v36"}, {"202001", "ParRetenciones_v36"}, {"201912", "ParRetenciones_v35"},
                 {"201701", "ParRetenciones_v35"}, {"201612", "ParRetenciones_v34"}, {"201601", "ParRetenciones_v34"},
                 {"201512", "ParRetenciones_v33"}, {"201501", "ParRetenciones_v33"}, {"201412", "ParRetenciones_v32"},
                 {"201209", "ParRetenciones_v32"}, {"201208", "ParRetenciones_v31"}, {"200301", "ParRetenciones_v31"}};
    for (const Case& c : cases)
        EXPECT_EQ(books::withholdingRateTable(QLatin1String(c.periodo)), QLatin1String(c.tabla)) << c.periodo;

    // The rate comes from the period's table, the group always from v32.
    EXPECT_DOUBLE_EQ(TasaRetencionTipo(30), 25);
    // Type 200 is in no table and gives 0 for both group and rate, without a message box. Callers
    // therefore cannot tell a missing type from one with a rate of 0.
    EXPECT_EQ(GrupoRetencionTipo(53), 37);
    EXPECT_EQ(GrupoRetencionTipo(200), 0);
    EXPECT_EQ(TasaRetencionTipo(200), 0);
    // Changing the working year and month is enough to switch tables: 201501 falls in v33, where
    // type 30 has 17.2 in place of 25.
    gAnoTrabajo = 2015;
    gMesTrabajo = 1;
    EXPECT_DOUBLE_EQ(TasaRetencionTipo(30), 17.2);
    EXPECT_TRUE(boxes().isEmpty());

    // Types of a group by Form 50 line, the group rows left out.
    QStringList tipos;
    for (const auto& e : books::withholdingTypes(37))
        tipos << QString::number(e.dato);
    // Pins the first two types in line order, and the size the third; which type comes third is
    // left open here.
    EXPECT_EQ(tipos.join(QLatin1Char(',')).left(5), QStringLiteral("51,53"));
    EXPECT_EQ(tipos.size(), 3);
}

// Stands in for the look-up of a code's Form 29 line. It is passed as a function pointer, so the
// captions can be tested without a database.
int16_t lineaFija(const QString& codigo)
{
    if (codigo == QStringLiteral("50"))
        return 48;
    if (codigo == QStringLiteral("151"))
        return 61;
    return codigo == QStringLiteral("153") ? 62 : 0; // "56" has no line
}

// Each period changes up to three parts of a caption: the line number, the suggested rate and the
// type offered as its value.
TEST(WithholdingGroups, CaptionsByPeriod)
{
    // The capital caption formats its rate with the regional decimal comma, as in 25,0%, so the
    // test must not depend on the machine's settings. The fees caption has a point, 11.5%, under
    // the same settings.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Case {
        const char* periodo;
        // Up to 201506 the expected line is 44 or 43 although lineaFija answers 48, so in those
        // periods the line does not come from the look-up. From 201507 it does.
        const char* capital;
        // The default type is 30 in all the periods tested but 201411, where it is 96.
        int dato;
        const char* honorarios;
    } cases[] = {
        {"202109", "Linea 48 Cód.50 (Rentas Capitales Mobiliarios Sug.25,0%)", 30,
         "Linea 61 Cód.151 (Honorarios Sug.11.5%)"},
        {"201601", "Linea 48 Cód.50 (Rentas Capitales Mobiliarios Sug.24,0%)", 30,
         "Linea 61 Cód.151 (Honorarios Sug.10%)"},
        {"201507", "Linea 48 Cód.50 (Rentas Capitales Mobiliarios Sug.22,5%)", 30, nullptr},
        {"201506", "Linea 44 Cód.50 (Rentas Capitales Mobiliarios Sug.22,5%)", 30, nullptr},
        {"201411", "Linea 44 Cód.50 (Rentas Capitales Mobiliarios Sug.21%)", 96, nullptr},
        {"201409", "Linea 44 Cód.50 (Rentas Capitales Mobiliarios Sug.20%)", 30, nullptr},
        {"201208", "Linea 43 Cód.50 (Rentas Capitales Mobiliarios Sug.17%)", 30, nullptr},
        {"201301", "Linea 44 Cód.50 (Rentas Capitales Mobiliarios Sug.20%)", 30, nullptr},
        {"201912", nullptr, 30, "Linea 61 Cód.151 (Honorarios Sug.10%)"},
        {"202001", nullptr, 30, "Linea 61 Cód.151 (Honorarios Sug.11.5%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodo);
        // The first argument picks the form: 1 gives the four Form 29 groups, 2 the two Form 50
        // groups checked after the loop.
        const auto g = books::withholdingGroupEntries(1, QLatin1String(c.periodo), &lineaFija);
        ASSERT_EQ(g.size(), 4u);
        // A null caption means the case does not check that text; the number of groups and their
        // values are still checked.
        if (c.capital) {
            EXPECT_EQ(g[0].texto, QString::fromUtf8(c.capital));
        }
        EXPECT_EQ(g[0].dato, c.dato);
        if (c.honorarios) {
            EXPECT_EQ(g[1].texto, QString::fromUtf8(c.honorarios));
        }
        EXPECT_EQ(g[1].dato, 1);
        EXPECT_EQ(g[3].texto, QString::fromUtf8("Linea 0 Cód.56 (Retención a Mineros)"));
    }
    const auto f50 = books::withholdingGroupEntries(2, QStringLiteral("202109"), &lineaFija);
    ASSERT_EQ(f50.size(), 2u);
    EXPECT_EQ(f50[0].dato, 37);
    EXPECT_EQ(f50[1].texto, QStringLiteral("Impuesto Adic. tasas varias"));
}

TEST_F(WithholdingsStore, RetiredLines37And38AreRemovedWithOneMessage)
{
    // With nothing to remove the call has to stay silent, since a box here would appear for books
    // that never had these lines.
    EliminaRetencionesL37L38();
    EXPECT_TRUE(boxes().isEmpty());
    // The two retired rows lie in different months, neither the working one, so the removal covers
    // the whole book and still gives a single message. The type 1 row is the one that must remain.
    addRow(37, 1, 1, QStringLiteral("1"), 2);
    addRow(3, 1, 1, QStringLiteral("1"), 11);
    addRow(1, 1, 1);
    EliminaRetencionesL37L38();
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().value(0).startsWith(QStringLiteral("Mensaje TENTATIVO\n")));
    EXPECT_EQ(count(), 1);
}

// Types 2 and 4 add up in code 153, and types 30 and 96 in code 50. Type 37 belongs to Form 50 and
// stays out of the totals: 1000 + 500 + 100 = 1600.
TEST_F(WithholdingsStore, Form29TotalsAndCode155)
{
    // The last two arguments used here are the credit, 0, and the loan, 30.
    addRow(1, 1000, 115, QStringLiteral("011111111"), 10, 1, QStringLiteral("1"), 0, 30);
    addRow(1, 500, 57, QStringLiteral("011111111"), 10, 2, QStringLiteral("2"), 0, 15);
    addRow(2, 200, 20);
    addRow(4, 300, 30);
    addRow(37, 900, 315);
    addRow(96, 40, 4);
    addRow(30, 60, 6);

    TotRetF29 uno;
    // The first argument is the scope: 1 takes only the establishment given third, while 0 and -1
    // take all of them and ignore it.
    TotalesRetencionesF29(1, 10, 1, uno);
    EXPECT_EQ(uno.BIL32C151, 1000);
    EXPECT_EQ(uno.BIL33C153, 500);
    EXPECT_EQ(uno.MRL33C153, 50);
    EXPECT_EQ(uno.BIL30C50, 100);
    EXPECT_EQ(uno.TotalBI, 1600);
    EXPECT_EQ(uno.TotalMR, 115 + 50 + 10);
    EXPECT_EQ(uno.Prestamo155, 30);
    // One establishment's figure never becomes the taxpayer's code 155.
    EXPECT_FALSE(hasCode("155"));

    // Over both establishments the fees are 1000 + 500 and the loan 30 + 15. Only this scope
    // writes code 155, because the figure is then the taxpayer's.
    for (int alcance : {0, -1}) {
        TotRetF29 todo;
        TotalesRetencionesF29(static_cast<int16_t>(alcance), 10, 1, todo);
        EXPECT_EQ(todo.BIL32C151, 1500);
        EXPECT_EQ(todo.Prestamo155, 45);
        EXPECT_EQ(code("155"), 45);
    }

    // The fees rows gone: the code follows to 0 instead of keeping the old loan.
    exec(nol(), QStringLiteral("DELETE FROM Retenciones WHERE nbTipo = 1"));
    TotRetF29 sin;
    TotalesRetencionesF29(0, 10, 1, sin);
    EXPECT_EQ(code("155"), 0);
}

TEST_F(WithholdingsStore, NoLoanBefore202109)
{
    openAt(2021, 8);
    // The row is entered with a loan of 30 so that a total of 0 shows the period being applied,
    // not the absence of data.
    addRow(1, 1000, 100, QStringLiteral("011111111"), 8, 1, QStringLiteral("1"), 0, 30);
    TotRetF29 t;
    TotalesRetencionesF29(0, 8, 1, t);
    EXPECT_EQ(t.Prestamo155, 0);
    EXPECT_FALSE(hasCode("155"));
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirSumasMesRetenciones(rs, 8, 1));
    // The monthly sums leave the loan empty before 202109 where the totals above give 0, so a
    // reader of this recordset must be ready for a column without a value.
    EXPECT_EQ(rs.value(QStringLiteral("ndSUMPrestamo")).toString(), QString());
    EXPECT_EQ(rs.value(QStringLiteral("ndSUMBruto")).toDouble(), 1000);
}

// Here the A fields are bases and the B fields taxes less credits. The same rows then feed the
// accounting entry, so the figures of the two halves depend on each other.
TEST_F(WithholdingsStore, GroupTotalsAndCentralizationWithCode49)
{
    addRow(1, 1000, 100);
    addRow(2, 200, 20);
    addRow(4, 300, 30);
    addRow(30, 100, 25);
    addRow(53, 1000, 350, QStringLiteral("0"), 10, 1, QStringLiteral("1"), 400); // credit above tax
    addRow(60, 50, 10);
    addRow(1, 999, 99, QStringLiteral("1"), 10, 2); // another establishment

    TotRetGrupo g;
    TotalesRetencionesGrupo(1, 10, 1, g);
    EXPECT_EQ(g.L32C151A, 1000);
    EXPECT_EQ(g.L33C153A, 500);
    EXPECT_EQ(g.TotalA, 1500);
    EXPECT_EQ(g.L37C135A, 1000);
    // The tax of 350 less the credit of 400 gives -50. The negative figure is kept, not cut to 0,
    // and it lowers TotalB to 135.
    EXPECT_EQ(g.L37C135B, -50);
    EXPECT_EQ(g.L38C157B, 10);
    EXPECT_EQ(g.TotalA2, 1150);
    EXPECT_EQ(g.TotalB, 100 + 50 + 25 - 50 + 10);

    // Code 49 lives with the Form 29 codes in another database than the withholdings, so it is
    // inserted there directly for month 10.
    install.exec(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('10', '49', 7)"));
    TotRetCentra c;
    TotalesCentralizacionRetenciones(1, 10, 1, c);
    EXPECT_EQ(c.MonDebe[1], 1000);
    EXPECT_EQ(c.MonDebe[2], 500);
    EXPECT_EQ(c.MonDebe[4], 1000);
    EXPECT_EQ(c.TotalDebe, 2650);
    // The taxes less credits, 135, plus the 7 of code 49 make 142.
    EXPECT_EQ(c.MonHaber[0], 100 + 50 + 25 + 10 - 50 + 7);
    EXPECT_EQ(c.MonHaber[2], 1500 - 150);
    // Each term is a base less its net tax. With the credit above the tax, type 53 comes to 1000 +
    // 50, more than its own base.
    EXPECT_EQ(c.MonHaber[3], (100 - 25) + (50 - 10) + (1000 + 50));
    // The credits 142, 1350 and 1165 add up to 2657 against debits of 2650. The difference is
    // exactly code 49, which enters on the credit side alone.
    EXPECT_EQ(c.TotalHaber, c.TotalDebe + 7);

    double n = 0;
    // Establishment 0 stands for all of them, so the row of establishment 2 is counted as well.
    ASSERT_TRUE(ContarReten(n, 10, 0));
    EXPECT_EQ(n, 7);
    ASSERT_TRUE(ContarReten(n, 10, 2));
    EXPECT_EQ(n, 1);
    // The -1 would show if the function left the total alone. A month without rows has to give 0,
    // although an SQL sum over no rows is NULL.
    double total = -1;
    ASSERT_TRUE(SumaTotalMesRetenciones(total, 11, 0));
    EXPECT_EQ(total, 0);
}

TEST_F(WithholdingsStore, Form50LinesSumTheTypesOfALine)
{
    addRow(51, 1000, 350, QStringLiteral("0"), 10, 1, QStringLiteral("1"), 100);
    addRow(53, 500, 175, QStringLiteral("0"), 10, 1, QStringLiteral("2"), 20);
    addRow(60, 70, 7);
    addRow(51, 9, 9, QStringLiteral("0"), 10, 2); // another establishment
    gLineasF50[3].ndBase = 123;                   // the previous month's figures are reset
    // Results go to the global gLineasF50, indexed by line number, so a second call replaces the
    // figures of the first.
    CalculaLineasF50(1, 10, 1);
    EXPECT_EQ(gLineasF50[1].ndBase, 1500);
    EXPECT_EQ(gLineasF50[1].ndImptoRet, 525);
    EXPECT_EQ(gLineasF50[1].ndCredito63, 120);
    EXPECT_EQ(gLineasF50[1].ndImpuesto, 405);
    EXPECT_EQ(gLineasF50[1].cCod1, QStringLiteral("10"));
    EXPECT_EQ(gLineasF50[2].ndBase, 0); // type 85 without rows
    EXPECT_EQ(gLineasF50[2].cDescripc, QString::fromUtf8("Línea 2"));
    EXPECT_EQ(gLineasF50[6].ndImpuesto, 7);
    // No type names line 3: the line of the table still, under its number, with zeros.
    EXPECT_EQ(gLineasF50[3].ndBase, 0);
    EXPECT_EQ(gLineasF50[3].nLinea, 3);
    EXPECT_EQ(gLineasF50[3].cDescripc, QString::fromUtf8("Línea 3"));
    CalculaLineasF50(0, 10, 1);
    // Scope 0 takes in establishment 2 as well: 1500 + 9.
    EXPECT_EQ(gLineasF50[1].ndBase, 1509);

    vt::db::Recordset rs;
    // The summary is opened for establishment 1 again and must agree with the 405 of the lines,
    // although gLineasF50 now holds the figures of all establishments.
    ASSERT_TRUE(AbrirResumenImpuestos(rs, 10, 1));
    QStringList filas;
    for (; !rs.eof(); rs.moveNext())
        filas << rs.value(QStringLiteral("cTipoRet")).toString() + QLatin1Char('=')
                     + rs.value(QStringLiteral("TArcaFiscal")).toString();
    EXPECT_EQ(filas, (QStringList{QStringLiteral("I Adicional otras=0"), QStringLiteral("I Adicional 35%=405")}));
    // No stored query is left in the books database.
    vt::db::Error err;
    // The summary must clean up after itself, because a query left behind would stay in the user's
    // file.
    EXPECT_TRUE(nol().queries(err).isEmpty());
}

// The listings must keep a withholding whose RUT or export reference finds no match, and show the
// missing data as blank. Dropping it would make a listing disagree with the totals.
TEST_F(WithholdingsStore, ListingsShowRowsWithoutTheirPayee)
{
    exec(nol(),
         QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, sDireccion) VALUES ('012345678', 'Ana', 'Calle')"));
    exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre) VALUES ('F000000000000001', 'Gen')"));
    // The reference gets its key from the database, so it is read back and handed to addRow to
    // link the type 51 row to it.
    const int32_t ref =
        static_cast<int32_t>(scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM ReferenciaExp")).toInt());
    addRow(1, 100, 10, QStringLiteral("012345678"));
    addRow(2, 100, 10, QStringLiteral("099999999")); // no person
    addRow(51, 100, 35, QStringLiteral("0"), 10, 1, QStringLiteral("3"), 0, 0, ref);
    addRow(60, 100, 10, QStringLiteral("0")); // no reference
    addRow(96, 100, 10, QStringLiteral("012345678"));

    // Runs one listing and returns type and field per row. The checks inside are EXPECT because
    // ASSERT returns without a value, which a lambda returning a list does not allow.
    auto rows = [&](const books::ListingQuery& q, const char* campo) {
        vt::db::Error err;
        // Called before each query is opened, since the listing statements rely on what it
        // prepares.
        EXPECT_TRUE(books::prepareListing());
        auto rs = nol().openRecordset(q.sql, q.params, err);
        EXPECT_TRUE(err.ok()) << describe(err).toStdString();
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("nbTipo")).toString() + QLatin1Char(':')
                       + rs.value(QLatin1String(campo)).toString();
        // Sorted as text, so the expectations do not depend on the order of the listing.
        out.sort();
        return out;
    };
    // Type 96 appears both in part 1 and in part 2, so adding up the two listings would count it
    // twice.
    EXPECT_EQ(rows(books::detailedListing(10, 1, 1), "sNombre"), (QStringList{"1:Ana", "2:", "96:Ana"}));
    EXPECT_EQ(rows(books::detailedListing(10, 1, 2), "cRefExp"), (QStringList{"51:", "60:", "96:"}));
    // Part 4 holds all five rows and builds one column in two ways: formatted RUT and name for
    // types 1 and 2, reference and name after a comma for the others.
    EXPECT_EQ(rows(books::detailedListing(10, 1, 4), "cRutRef"),
              (QStringList{"1:01.234.567-8 Ana", "2:09.999.999-9 ", "51:,Gen", "60:,", "96:,"}));
    // Part 3 shows the formatted RUT without the name, although this payee is on file.
    EXPECT_EQ(rows(books::detailedListing(10, 1, 3), "cRutRef").value(0), QStringLiteral("1:01.234.567-8 "));
    EXPECT_EQ(rows(books::totalizedListing(10, 1, 1), "nbTipo").size(), 2);
    EXPECT_EQ(rows(books::totalizedListing(10, 1, 2), "nbTipo").size(), 3);
    vt::db::Recordset rs;
    // A part that does not exist returns False and shows one box; it does not fall back to one of
    // the listings.
    EXPECT_FALSE(AbrirRetencionesMes(rs, 10, 1, 7));
    EXPECT_EQ(boxes().size(), 1);
}

// What the book cannot hold is refused with the store's message, never stored changed: a NaN
// was stored as 0, an infinity kept, a number that is not one read back as "0", a date beyond
// the years 100 to 9999 read back as no date.
TEST_F(WithholdingsStore, HostileValuesStoredExactlyOrRefused)
{
    openAt(2021, 10);
    // Gives each case a new valid record, so that the one field the case changes is the only
    // reason for a refusal.
    auto sample = [] {
        RegRet r;
        r.sRut = QStringLiteral("111111111");
        r.nMesWrk = 10;
        r.nlNumItemSuc = 1;
        r.nbTipo = 1;
        r.nlNumDoctxt = QStringLiteral("77");
        r.dtFechaDoc = QDate(2021, 10, 15);
        return r;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Refused {
        const char* what;
        std::function<void(RegRet&)> set;
        const char* message;
    };
    const Refused refused[] = {
        {"NaN", [&](RegRet& r) { r.ndBruto = nan; }, "Error 6:Desbordamiento"},
        {"infinity", [&](RegRet& r) { r.ndImpto = inf; }, "Error 6:Desbordamiento"},
        {"-infinity", [&](RegRet& r) { r.ndNeto = -inf; }, "Error 6:Desbordamiento"},
        {"year 10000", [](RegRet& r) { r.dtFechaDoc = QDate(10000, 1, 1); }, "Error 6:Desbordamiento"},
        {"year -1", [](RegRet& r) { r.FECCERT = QDate(-1, 1, 1); }, "Error 6:Desbordamiento"},
        {"letters", [](RegRet& r) { r.nlNumDoctxt = QStringLiteral("12a"); }, "Error 13:No coinciden los tipos"},
        {"nan text", [](RegRet& r) { r.nlNumDoctxt = QStringLiteral("nan"); }, "Error 13:No coinciden los tipos"},
        {"quote", [](RegRet& r) { r.nlNumDoctxt = QStringLiteral("1'; --"); }, "Error 13:No coinciden los tipos"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        RegRet r = sample();
        c.set(r);
        // A key still at 0 shows that the refusal came before a row was given to the record, and
        // the count after the loop confirms that nothing was written.
        EXPECT_TRUE(gBARegRet_Update(r));
        EXPECT_EQ(gMensaje, QLatin1String(c.message));
        EXPECT_EQ(r.nlNumItem, 0);
    }
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM Retenciones")).toInt(), 0);

    // The values are one past the largest 32-bit integer, 2^53, the largest fifteen-digit whole
    // number and a negative fraction. All are exact in a double, so they are compared for
    // equality.
    for (double v : {2147483648.0, 9007199254740992.0, 999999999999999.0, -12.5}) {
        SCOPED_TRACE(v);
        RegRet r = sample();
        r.ndBruto = v;
        // The leading zeros must survive, which holds only while the number is kept as text and
        // not passed through a numeric type.
        r.nlNumDoctxt = QStringLiteral("000000000000123");
        r.dtFechaDoc = QDate(9999, 12, 31);
        ASSERT_FALSE(gBARegRet_Update(r)) << gMensaje.toStdString();
        RegRet back;
        back.nlNumItem = r.nlNumItem;
        ASSERT_FALSE(gBARegRet_Read(back));
        EXPECT_EQ(back.ndBruto, v);
        EXPECT_EQ(back.nlNumDoctxt, QStringLiteral("000000000000123"));
        EXPECT_EQ(back.dtFechaDoc, QDate(9999, 12, 31));
    }
}

TEST_F(WithholdingsStore, ImportEntityAddsEachRowInItsTransaction)
{
    ClsRetencion c;
    // The entity needs both: the manager, which keeps the transactions, and the database that the
    // row goes to. The caller owns them and must set them before the first call.
    c.Cn = &books::booksAliasManager();
    c.dbCn = &nol();
    c.nlNumItemSuc = 1;
    c.nMeswrk = 10;
    c.cRut = QStringLiteral("011111111");
    c.nbTipo = 37;
    c.nlNumDoc = QStringLiteral("123456789012");
    c.ndBruto = 1000;
    c.ndImpto = 350;
    c.ndCredito = 100;
    c.ndPrestamo = 3;
    // False means that no such document exists yet, and dbcAgregar answers 0 on success, so both
    // are good news here.
    EXPECT_FALSE(c.dbcValidar());
    ASSERT_EQ(c.dbcAgregar(), 0);
    // Kept apart because the next row added overwrites the key in the entity.
    const int32_t primero = c.nlNumItem;
    // The numeric column takes just the first ten digits of the number while the text column keeps
    // all twelve, so only the text identifies the document. The net is 1000 - 350 + 100 = 750; the
    // loan of 3 does not lower it.
    EXPECT_EQ(scalar(nol(),
                     QStringLiteral("SELECT Cat(nlNumDoc, '/', nlNumDocTxt, '/', ndCredito, '/', ndNeto, '/', "
                                    "ndPrestamo) FROM Retenciones WHERE nlNumItem = ?"),
                     {primero})
                  .toString(),
              QStringLiteral("1234567890/123456789012/100/750/3"));
    c.nlNumDoc = QStringLiteral(" 123456789012 ");
    // The same number with blanks around it is recognised as the row just added.
    EXPECT_TRUE(c.dbcValidar());
    c.nbTipo = 1;
    c.nlNumDoc = QStringLiteral("55");
    ASSERT_EQ(c.dbcAgregar(), 0);
    // Type 1 does not add the credit of 100 that the entity still holds from the first row: 1000 -
    // 350 = 650.
    EXPECT_EQ(
        scalar(nol(), QStringLiteral("SELECT ndNeto FROM Retenciones WHERE nlNumItem = ?"), {c.nlNumItem}).toDouble(),
        650);

    // A refused store rolls back: no row, the key of the last row added kept.
    const int32_t ultimo = c.nlNumItem;
    c.nlNumDoc = QStringLiteral("AB12");
    // The number with letters is turned down for its value, with the table in working order; the
    // trigger below tests a failure raised by the database during the insert. Both come back as
    // 10.
    EXPECT_EQ(c.dbcAgregar(), 10);
    EXPECT_EQ(c.nlNumItem, ultimo);
    exec(nol(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Retenciones BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END"));
    c.nlNumDoc = QStringLiteral("77");
    EXPECT_EQ(c.dbcAgregar(), 10);
    EXPECT_NE(c.mdNumErr, 0);
    EXPECT_EQ(count(), 2);
    // A transaction left open after the failure would swallow the rows that the importer adds
    // next, so the depth has to be back at 0.
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);

    // A failed check answers True and keeps its error for the importer.
    c.dbCn = &books::aliasDatabase(QStringLiteral("nowhere"));
    EXPECT_TRUE(c.dbcValidar());
    EXPECT_EQ(c.mdNumErr, 3420);
}

} // namespace
} // namespace vt::test

// Upgrades of the books database: an older layout is brought to the current one keeping and
// converting its rows, a current one is left alone, half-done steps are completed.

#include "tests/books/BooksFixture.h"

#include "books/store/BooksTemplates.h"
#include "session/UserSession.h"
#include "tests/support/admin/AdminFixture.h"

#include <QFile>

using vt::books::layout::Generation;
using vt::test::BooksFixture;

namespace {

// Tests drive the upgrade through one path: openBooks creates a books file of a chosen Generation
// under the alias "Nol", rows go in with plain SQL, and openPeriod or a single upgrade routine
// then works on that file. Results are read back through nol(), with layoutOf and contentsOf for
// whole-file comparisons. The order matters: a row inserted after the upgrade would not show what
// the conversion does to older data.
class BooksUpgradeTest : public BooksFixture {
protected:
    std::string currentLayout()
    {
        // The reference file is made on the first call and reused by later calls in the same
        // folder. Taking the expected layout from createBooksDatabase keeps new and upgraded files
        // tied together: a column added to only one of the two paths makes the comparison fail.
        const QString path = folder + QStringLiteral("/reference.mdb");
        if (!QFile::exists(path)) {
            EXPECT_TRUE(vt::books::createBooksDatabase(path));
        }
        vt::db::Database db;
        vt::db::Error err;
        EXPECT_TRUE(db.open(path, err));
        return layoutOf(db);
    }

    // Fills an older file with rows whose values tell the conversions apart. The tests assert
    // exact results from these numbers, so a changed amount here needs the matching expectation
    // changed as well.
    void fillOlderRows()
    {
        auto& db = nol();
        // 077777777 has a person here, which its foreign withholdings need in order to move to a
        // reference. 088888888, used further down, is left without one on purpose.
        exec(db, QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('077777777', 'Payee Abroad'), "
                                "('011111111', 'Proveedor Uno')"));
        // The line columns hold different amounts so that a value landing in the wrong new column
        // shows up. The 1, 2 and 3 of ndL14C147, ndL15C27 and ndL19C87 add up to the 6 expected in
        // ndImpto_c576.
        exec(db, QStringLiteral(
                     "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, nlNumDoc, sRut, "
                     "ndNetoGastos, ndTotNeto, ndIVA, ndNetoOtros, ndL13C28, ndL14C147, ndL15C27, ndL19C87, "
                     "ndL16C33, ndL24C39, ndL25C42, ndCantidadGastos) VALUES (1, 3, 30, 0, 123, '011111111', "
                     "1000, 1000, 190, 0, 5, 1, 2, 3, 4, 7, 8, 1)"));
        // A type 8 document with its 1000 in both net columns and no VAT, the starting point for
        // the check that the amount ends up in ndIVA.
        exec(db, QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, nlNumDoc, "
                                "ndTotNeto, ndNetoOtros, ndIVA) VALUES (1, 3, 30, 8, 77, 1000, 1000, 0)"));
        exec(db,
             QStringLiteral(
                 "INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, ndTotNeto, "
                 "ndL13C113, ndL14C148, ndL15C45, ndL19C31, ndCantidad) VALUES (1, 3, 0, 45, 800, 10, 1, 1, 1, 3)"));
        exec(db, QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, ndTotNeto) VALUES (1, 3, 500)"));
        // Documents 9 and 13 belong to the same payee in months 3 and 4, to show that two
        // withholdings share one reference. Document 10 has a computable rate, 11 has only zero
        // amounts, and 12 names a payee missing from mPersonas.
        exec(db, QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nlNumDoc, nbTipo, ndBruto, "
                                "ndIncremento, ndImpto) VALUES ('077777777', 3, 1, 9, 55, 1000, 0, 100), "
                                "('011111111', 3, 1, 10, 1, 10000, 0, 1000), ('011111111', 3, 1, 11, 1, 0, 0, 0), "
                                "('088888888', 3, 1, 12, 60, 500, 0, 50), ('077777777', 4, 1, 13, 55, 2000, 0, 200)"));
        exec(db, QStringLiteral("INSERT INTO tbValoresMensuales (nbLibro, nMesWrk, nlNumItemSuc, sCampo, ndValor) "
                                "VALUES (3, 3, 1, 'UltimoDia', 31)"));
        exec(db, QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase) "
                                "VALUES ('012345678', 3, 1, 500000)"));
    }
};

TEST_F(BooksUpgradeTest, OlderLayoutReachesTheCurrentOneAndKeepsItsRows)
{
    // The rows must be in place before openPeriod, because that call runs the upgrade that
    // converts them.
    openBooks(Generation::Older);
    fillOlderRows();

    openPeriod();

    EXPECT_EQ(layoutOf(nol()), currentLayout());
    // Upgrade steps report failures in message boxes rather than to the caller, so an empty list
    // is part of the success condition. The texts are joined into the failure output to show which
    // step complained.
    EXPECT_TRUE(install.messages().boxTexts().isEmpty())
        << install.messages().boxTexts().join(QLatin1Char('\n')).toStdString();
    auto& db = nol();

    // Purchases: converted once from the older line columns, counts dropped, rows kept.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM FacturaCompras")).toInt(), 2);
    // Traced from the inserted row: 5 stays 5, 1 + 2 + 3 gives 6, 4 goes to ndImpto_c33, 7 to
    // ndIvaRetTot and 8 to ndIvaRetPar. The three columns without an older source read 0, as does
    // bDocE, and nlNumDoc 123 becomes the text 123.
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT Cat(ndImpto_c28, '/', ndImpto_c576, '/', ndImpto_c33, '/', ndIvaRetTot, '/', "
                                  "ndIvaRetPar, '/', ndIvaGastos, '/', ndvariable753, '/', bDocE, '/', nlNumDocTxt) "
                                  "FROM FacturaCompras WHERE nbTipoDoc = 0"))
            .toString(),
        QStringLiteral("5/6/4/7/8/0/0/0/123"));
    // Type 8 keeps its amount as VAT.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Cat(ndIVA, '/', ndTotNeto, '/', ndNetoOtros) FROM FacturaCompras "
                                        "WHERE nbTipoDoc = 8"))
                  .toString(),
              QStringLiteral("1000/0/0"));

    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT Cat(ndImpto_c113, '/', ndImpto_c577, '/', ndBase_c522, '/', DELGIRO, '/', "
                                  "ndIVARetPar, '/', ndIVARetTotal, '/', nlNumDocTxt) FROM VentasFacturaNac"))
            .toString(),
        QStringLiteral("10/3/0/0/0/0/45"));
    // This row was inserted with a net amount only, so the remaining numeric columns must read 0.
    // sMaqVCPME is text and contributes nothing between its two slashes.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Cat(ndTotNeto, '/', ndTotOtrosImpto, '/', ndL13C113, '/', bDocE, '/', "
                                        "ndCantVCPME, '/', sMaqVCPME, '/', ndImpto_c113) FROM VentasBoletas"))
                  .toString(),
              QStringLiteral("500/0/0/0/0//0"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT nTipoDoc FROM tbValoresMensuales")).toInt(), 0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ndvariable751 FROM Remuneraciones")).toInt(), 0);

    // Withholdings: the foreign payees moved to one reference, the rate computed.
    const QVariant ref = scalar(db, QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE sNumRef = '077777777'"));
    // The test stops here on null because ref is bound in the next query, where a comparison with
    // null would match no row and hide the real cause.
    ASSERT_FALSE(ref.isNull());
    // The name is taken from the person row. -1 is the value Access uses for True.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Cat(sNombre, '/', bLibroReten) FROM ReferenciaExp")).toString(),
              QStringLiteral("Payee Abroad/-1"));
    // Documents 9 and 13 both point to the one reference. Their sRut becomes a single blank, not
    // an empty text, so queries for moved rows have to compare with ' '.
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT COUNT(*) FROM Retenciones WHERE nlNumItemRefExp = ? AND sRut = ' '"), {ref})
            .toInt(),
        2);
    // A payee who is not abroad keeps its sRut and gets reference 0. The rate is a percentage:
    // 1000 withheld of 10000 gross plus 0 increment gives 10.
    EXPECT_EQ(
        scalar(db, QStringLiteral(
                       "SELECT Cat(sRut, '/', nlNumItemRefExp, '/', ndTasa) FROM Retenciones WHERE nlNumDoc = 10"))
            .toString(),
        QStringLiteral("011111111/0/10"));
    // No gross and no increment: no rate, and the update does not fail for it.
    EXPECT_TRUE(scalar(db, QStringLiteral("SELECT ndTasa FROM Retenciones WHERE nlNumDoc = 11")).isNull());
    // A payee abroad without a person is left where it was.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Cat(sRut, '/', nlNumItemRefExp) FROM Retenciones WHERE nlNumDoc = 12"))
                  .toString(),
              QStringLiteral("088888888/0"));
    // The references' key is unique now.
    vt::db::Error dup;
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO ReferenciaExp (sNumRef) VALUES ('077777777')"), dup));
    EXPECT_EQ(dup.number, vt::db::jet::DuplicateKey);

    // A second opening changes nothing.
    const std::string before = contentsOf(db);
    openPeriod();
    EXPECT_EQ(contentsOf(nol()), before);
    EXPECT_EQ(layoutOf(nol()), currentLayout());
}

TEST_F(BooksUpgradeTest, CurrentDatabaseIsLeftAsItIs)
{
    openBooks(Generation::Current);
    auto& db = nol();
    // The values disagree with what a repeated conversion would write: ndImpto_c28 is 3 while
    // ndL13C28 is 9, and the number has leading zeros but no nlNumDoc behind it. Any step that
    // converts again would therefore change the row.
    exec(db,
         QStringLiteral(
             "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDocTxt, ndNetoGastos, ndIvaGastos, "
             "ndImpto_c28, ndL13C28, bDocE) VALUES (1, 3, 0, '00042', 1000, 190, 3, 9, -1)"));
    exec(db, QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nlNumDocTxt, DELGIRO, ndIVARetPar, "
                            "ndIVARetTotal, ndImpto_c113, ndL13C113) VALUES (1, 3, 'B7', 1, 0, 0, 4, 8)"));
    // 100 of 1000 would compute to a rate of 10, so the stored 12.5 survives only if the rate is
    // not calculated again.
    exec(db, QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nbTipo, ndBruto, ndIncremento, ndImpto, ndTasa, "
                            "nlNumItemRefExp, nlNumDocTxt) VALUES ('011111111', 3, 1, 1000, 0, 100, 12.5, 0, '9')"));
    const std::string rows = contentsOf(db);
    const auto layout = layoutOf(db);

    // One period before the July 2017 columns, one between those and the loan columns of September
    // 2021, and one after both. An early period must not remove columns that a later one brought
    // in.
    for (const auto& [year, month] : {std::pair{2017, 6}, std::pair{2021, 8}, std::pair{2022, 1}}) {
        setPeriod(year, month);
        openPeriod();
    }

    EXPECT_EQ(layoutOf(nol()), layout);
    EXPECT_EQ(contentsOf(nol()), rows);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty())
        << install.messages().boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BooksUpgradeTest, HalfDoneGroupsAreCompleted)
{
    openBooks(Generation::Older);
    auto& db = nol();
    // Earlier openings stopped after the first column of several groups.
    exec(db, QStringLiteral("ALTER TABLE VentasBoletas ADD COLUMN ndTotOtrosImpto DOUBLE"));
    // The row is written after the first column of the group exists and holds a 5 there. A step
    // that fills the whole group with 0, instead of only the columns it adds, would erase it.
    exec(db, QStringLiteral("INSERT INTO VentasBoletas (nMesWrk, ndTotOtrosImpto) VALUES (2, 5)"));
    // With only the first column present, a step that takes it as proof of the whole group would
    // leave the others out, and the layout comparison below would fail.
    exec(db, QStringLiteral("ALTER TABLE Retenciones ADD COLUMN OECD DOUBLE"));
    exec(db, QStringLiteral("ALTER TABLE Remuneraciones ADD COLUMN IMPUNI_CRED DOUBLE"));
    exec(db, QStringLiteral("ALTER TABLE VentasFacturaNac ADD COLUMN ndIVARetPar DOUBLE"));
    exec(db, QStringLiteral("ALTER TABLE FacturaCompras ADD COLUMN ndIvairreTipoOtros DOUBLE"));
    exec(db, QStringLiteral("INSERT INTO FacturaCompras (nMesWrk, ndIvairreTipoOtros) VALUES (2, 3)"));
    exec(db, QStringLiteral("INSERT INTO VentasFacturaNac (nMesWrk, ndIVARetPar) VALUES (2, 4)"));

    openPeriod();

    EXPECT_EQ(layoutOf(nol()), currentLayout());
    // What was there keeps its value; only the columns added now start at 0.
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT Cat(ndTotOtrosImpto, '/', ndL13C113, '/', ndL19C31) FROM VentasBoletas"))
            .toString(),
        QStringLiteral("5/0/0"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Cat(ndIvairreTipoOtros, '/', ndIvairreTipoGastos) FROM FacturaCompras"))
                  .toString(),
              QStringLiteral("3/0"));
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT Cat(ndIVARetPar, '/', ndIVARetTotal) FROM VentasFacturaNac")).toString(),
        QStringLiteral("4/0"));
}

TEST_F(BooksUpgradeTest, PeriodDecidesTheLaterColumns)
{
    struct Case {
        int year;
        int month;
        bool july2017Columns;
        bool loanColumns;
    };
    // The cases are neighbouring months on both sides of each limit: June and July 2017, then
    // August and September 2021. A limit moved by one month breaks one of them.
    const Case cases[] = {
        {2017, 6, false, false}, {2017, 7, true, false}, {2021, 8, true, false}, {2021, 9, true, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(c.year).arg(c.month).toStdString());
        // Each case starts from a reset manager and a file of its own, Nol1.mdb to Nol4.mdb, so
        // columns added for one period cannot turn up in the next case.
        gGestorBD.reset();
        setPeriod(c.year, c.month);
        // The working period decides, not the books session record.
        gSesionLibros.nAno = 2030;
        // January 2030 lies past both limits. If the upgrade read this record, the June 2017 case
        // would get columns it must not have.
        gSesionLibros.nMes = 1;
        openBooks(Generation::Older, QStringLiteral("Nol%1.mdb").arg(++n));
        openPeriod();
        auto& db = nol();
        EXPECT_EQ(db.columnExists(QStringLiteral("VentasFacturaExp"), QStringLiteral("bDocE")), c.july2017Columns);
        EXPECT_EQ(db.columnExists(QStringLiteral("FacturaCompras"), QStringLiteral("ndIvairreTipoGastos")),
                  c.july2017Columns);
        EXPECT_EQ(db.columnExists(QStringLiteral("FacturaCompras"), QStringLiteral("bBienRaiz")), c.july2017Columns);
        EXPECT_EQ(db.columnExists(QStringLiteral("Retenciones"), QStringLiteral("ndPrestamo")), c.loanColumns);
        EXPECT_EQ(db.columnExists(QStringLiteral("Retenciones"), QStringLiteral("ndChkPrestamo")), c.loanColumns);
        // OBRA does not depend on the period and is expected in all four cases, which also shows
        // that the upgrade of Retenciones ran.
        EXPECT_TRUE(db.columnExists(QStringLiteral("Retenciones"), QStringLiteral("OBRA")));
    }
}

TEST_F(BooksUpgradeTest, DocumentNumberConversionKeepsTheText)
{
    openBooks(Generation::Current);
    auto& db = nol();
    // A later column after the number in two tables: both are converted, in one transaction.
    exec(db, QStringLiteral("ALTER TABLE FacturaCompras ADD COLUMN Extra DOUBLE"));
    exec(db, QStringLiteral("ALTER TABLE VentasFacturaNac ADD COLUMN Extra DOUBLE"));
    exec(db, QStringLiteral(
                 "INSERT INTO FacturaCompras (nMesWrk, nlNumDocTxt, Extra) VALUES (1, '000123', 1), (1, 'A-15', 2), "
                 "(1, ' 77 ', 3)"));
    exec(db, QStringLiteral("INSERT INTO VentasFacturaNac (nMesWrk, nlNumDocTxt) VALUES (1, '0009')"));
    // The routine's measure of a finished table is that the number column comes last. Extra
    // displaced it in purchases, while Retenciones was not touched and already meets the
    // condition.
    EXPECT_FALSE(txtNumDoc_Ultimo_COMPRAS());
    EXPECT_TRUE(txtNumDoc_Ultimo_Retencion());

    double numErr = -1;
    int estado = 0;
    dbcUpdateTblComData_txtNumDocAux(numErr, estado);
    // In these routines 3 is the state after success and 2 the state after an error, with the
    // error number in numErr.
    EXPECT_EQ(estado, 3);

    EXPECT_TRUE(txtNumDoc_Ultimo_COMPRAS());
    EXPECT_TRUE(txtNumDoc_Ultimo_VENTAS());
    vt::db::Error err;
    QStringList numbers;
    auto rs = db.openRecordset(QStringLiteral("SELECT nlNumDocTxt, Extra FROM FacturaCompras ORDER BY nlNumItem"), err);
    for (; !rs.eof(); rs.moveNext())
        numbers << rs.value(0).toString() + QLatin1Char('@') + rs.value(1).toString();
    // The number is handled as text throughout: 000123 keeps its zeros and A-15 is accepted, while
    // the blanks around 77 are trimmed. Extra is read along with it to show that values stay with
    // their own row.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("000123@1"), QStringLiteral("A-15@2"), QStringLiteral("77@3")}));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT nlNumDocTxt FROM VentasFacturaNac")).toString(),
              QStringLiteral("0009"));

    // Run again: every table is last already.
    dbcUpdateTblComData_txtNumDocAux(numErr, estado);
    EXPECT_EQ(estado, 3);
}

TEST_F(BooksUpgradeTest, FailedConversionUndoesEveryTable)
{
    openBooks(Generation::Current);
    auto& db = nol();
    // Sales needs converting too, so there is work in a second table that the failure in purchases
    // must not leave behind.
    exec(db, QStringLiteral("ALTER TABLE VentasFacturaNac ADD COLUMN Extra DOUBLE"));
    exec(db, QStringLiteral("ALTER TABLE FacturaCompras ADD COLUMN Extra DOUBLE"));
    // Left behind by an interrupted run: the purchases part now fails.
    exec(db, QStringLiteral("ALTER TABLE FacturaCompras ADD COLUMN NumDoc_AUX CHAR(20)"));
    exec(db, QStringLiteral("INSERT INTO VentasFacturaNac (nMesWrk, nlNumDocTxt) VALUES (1, '0042')"));

    double numErr = 0;
    int estado = 0;
    dbcUpdateTblComData_txtNumDocAux(numErr, estado);

    EXPECT_EQ(estado, 2);
    EXPECT_NE(numErr, 0);
    // The number column is still not the last one in sales, so its conversion has not survived the
    // failure. A table left half converted would also lose or alter the 0042 checked next.
    EXPECT_FALSE(txtNumDoc_Ultimo_VENTAS());
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT nlNumDocTxt FROM VentasFacturaNac")).toString(),
              QStringLiteral("0042"));
}

TEST_F(BooksUpgradeTest, NumberColumnsAreAddedAndFilledOnce)
{
    openBooks(Generation::Older);
    auto& db = nol();
    exec(db, QStringLiteral("INSERT INTO Retenciones (nMesWrk, nlNumDoc) VALUES (1, 4711)"));
    double numErr = 0;
    int estado = 0;
    // The older table has no nlNumDocTxt. The first call adds it and fills it from nlNumDoc,
    // turning 4711 into text.
    dbcUpdateNUMDOCTXT_RETENCION(numErr, estado);
    EXPECT_EQ(estado, 3);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT nlNumDocTxt FROM Retenciones")).toString(), QStringLiteral("4711"));
    dbcUpdateNUMDOCTXT_RETENCION(numErr, estado);
    // Unlike the conversion that puts the number last, which can be repeated and still ends with
    // 3, this routine ends with 2 and FieldExists when the column is already there. A caller has
    // to tell that case from a real failure by numErr.
    EXPECT_EQ(estado, 2);
    EXPECT_EQ(numErr, vt::db::jet::FieldExists);

    AgregaCampoTipoServ(numErr, estado);
    EXPECT_EQ(estado, 3);
    AgregaCampoTipoServ(numErr, estado);
    EXPECT_EQ(estado, 2);

    // Starts at true so that the false expected below can only come from the call.
    bool existe = true;
    Existen_GuiaDespacho(existe);
    EXPECT_FALSE(existe);
    CreaGuiaDespacho();
    Existen_GuiaDespacho(existe);
    EXPECT_TRUE(existe);
    // The repeated calls above ended with an error state yet showed no box: these routines report
    // through numErr and estado alone.
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

TEST_F(BooksUpgradeTest, ColumnRoutines)
{
    openBooks(Generation::Current);
    auto& db = nol();
    struct Case {
        const char* column;
        int size;
        int expected;
    };
    // A size of 30 is kept, while 0 and 300 both end as 255, the longest an Access text column can
    // be.
    for (const Case& c : {Case{"Texto30", 30, 30}, Case{"Texto0", 0, 255}, Case{"Texto300", 300, 255}}) {
        AgregarCampo(QStringLiteral("Nol"), QStringLiteral("Parametros"), QString::fromLatin1(c.column), 2, c.size);
        vt::db::Error err;
        for (const auto& col : db.columns(QStringLiteral("Parametros"), err))
            if (col.name == QLatin1String(c.column)) {
                EXPECT_EQ(col.size, c.expected) << c.column;
            }
    }
    // Present: nothing is executed, nothing is shown.
    AgregarCampo(QStringLiteral("Nol"), QStringLiteral("Parametros"), QStringLiteral("sValor"), 0, 0);
    EliminarCampo(QStringLiteral("Nol"), QStringLiteral("Parametros"), QStringLiteral("NoExiste"));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    // The table does not exist, so here the failure is shown to the user. Exactly one box must
    // exist before its text is read with at(0).
    AgregarCampo(QStringLiteral("Nol"), QStringLiteral("NoHay"), QStringLiteral("Campo"), 0, 0);
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    // Only the beginning is compared, because the database's own error text follows it.
    EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith(
        QStringLiteral("Fallo inesperado en la creación de campo Campo en tabla NoHay. Error: ")));

    // Texto30 was created by the loop above, so this removes a column that is really there, unlike
    // the NoExiste call.
    EliminarCampo(QStringLiteral("Nol"), QStringLiteral("Parametros"), QStringLiteral("Texto30"));
    EXPECT_FALSE(ExisteCampo(QStringLiteral("Nol"), QStringLiteral("Parametros"), QStringLiteral("Texto30")));
}

// The repair reads and records its run as a setting of the open taxpayer and product in the
// administration database.
class March2011RepairTest : public vt::test::BooksFixtureIn<vt::test::AdminInstall> {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the installation it
        // prepares.
        BooksFixtureIn::SetUp();
        gIdProducto = install.programProductId();
        install.exec(
            QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMCORTO, NC_ESTADO) VALUES ('12345678-5', 'A', 1)"));
        // Read straight after the insert, since a further insert would replace the last id. The
        // setting of the repair is stored under this taxpayer and gIdProducto.
        gIdContribuyente = static_cast<int32_t>(install.lastId());
        openBooks(Generation::Current);
        // The rate is a whole percentage, so 19 makes 19000 out of a net of 100000.
        gTasaIva = 19;
        // The March row covers three situations: VAT of 0, VAT that is null, and VAT of 0 beside a
        // non-zero ndIvaIrreOtros, which must stay as it is. The April row has the same missing
        // VAT as March and shows that other months are not repaired.
        exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nMesWrk, ndNetoGastos, ndIvaGastos, ndIvaIrreGastos, "
                                   "ndNetoRealizable, ndIvaRealizable, ndIvaIrreRealizable, ndNetoOtros, ndIvaOtros, "
                                   "ndIvaIrreOtros) VALUES (3, 100000, 0, 0, 5000, NULL, 0, 1000, 0, 500), "
                                   "(4, 100000, 0, 0, 0, 0, 0, 0, 0, 0)"));
    }

    // "value/type" of the setting of the open taxpayer and product; null when it is not stored.
    QVariant recorded()
    {
        return install.scalar(QStringLiteral("SELECT Cat(CONST_CP_VALOR, '/', CONST_CP_TIPO) "
                                             "FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND ID_PROD = ? "
                                             "AND CONST_CP_NOMBRE = 'ACTCORR2021'"),
                              {gIdContribuyente, gIdProducto});
    }

    // A null VAT reads as 0 here, so 0 means not repaired and 19000 means repaired.
    double marchVat()
    {
        return scalar(nol(), QStringLiteral("SELECT ndIvaGastos FROM FacturaCompras WHERE nMesWrk = 3")).toDouble();
    }
};

TEST_F(March2011RepairTest, March2011RepairRunsOnceAndOnlyAfterSuccess)
{
    auto& db = nol();

    // With April 2011 open the repair neither runs nor leaves a setting. Recording it here would
    // block the run that is due in March.
    setPeriod(2011, 4);
    ActualizarAT2008();
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD "
                                         "WHERE CONST_CP_NOMBRE = 'ACTCORR2021'"))
                  .toInt(),
              0);
    EXPECT_EQ(marchVat(), 0);

    setPeriod(2011, 3);
    ActualizarAT2008();
    EXPECT_EQ(recorded().toString(), QStringLiteral("1/INTEGER"));
    // 19 percent of 100000 is 19000 and of 5000 is 950. ndIvaOtros stays 0 because that group has
    // 500 in ndIvaIrreOtros.
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT Cat(ndIvaGastos, '/', ndIvaRealizable, '/', ndIvaOtros) FROM FacturaCompras "
                                  "WHERE nMesWrk = 3"))
            .toString(),
        QStringLiteral("19000/950/0"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ndIvaGastos FROM FacturaCompras WHERE nMesWrk = 4")).toDouble(), 0);

    // Recorded: a second opening changes nothing even where the VAT is missing again.
    exec(db, QStringLiteral("UPDATE FacturaCompras SET ndIvaGastos = 0"));
    ActualizarAT2008();
    EXPECT_EQ(marchVat(), 0);

    // A repair whose statements fail is not recorded.
    install.exec(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE CONST_CP_NOMBRE = 'ACTCORR2021'"));
    // SQLite runs this trigger before updates of the table and aborts them, which makes the
    // repair's own statements fail.
    exec(db, QStringLiteral(
                 "CREATE TRIGGER NoWrites BEFORE UPDATE ON FacturaCompras BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ActualizarAT2008();
    EXPECT_TRUE(recorded().isNull()) << recorded().toString().toStdString();
    exec(db, QStringLiteral("DROP TRIGGER NoWrites"));

    // The repair ran well but the purchases conversion around it failed and was undone: not recorded.
    exec(db, QStringLiteral("ALTER TABLE FacturaCompras DROP COLUMN ndIvaOtros"));
    exec(db, QStringLiteral("CREATE TRIGGER NoConversion BEFORE UPDATE OF ndImpto_c28 ON FacturaCompras "
                            "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ActualizarAT2008();
    EXPECT_TRUE(recorded().isNull()) << recorded().toString().toStdString();
    // The 19000 written by the repair was undone together with the conversion. This is why the
    // setting may be stored only once the surrounding work has succeeded: recorded earlier, the
    // repair would be skipped from then on with its VAT lost.
    EXPECT_EQ(marchVat(), 0);
    EXPECT_TRUE(install.messages().boxTexts().contains(QStringLiteral("Error en el proceso de Actualización A.T. 2008.")
                                                       + vt::books::minorRevisionVersion()));
}

// Any stored value of the open taxpayer, for this product or for all its products, means the repair
// was done; a setting of another taxpayer or product does not.
TEST_F(March2011RepairTest, StoredSettingOfTheOpenTaxpayerMeansDone)
{
    setPeriod(2011, 3);
    struct Case {
        const char* what;
        int32_t contrib;
        int32_t prod;
        const char* value;
        bool runs;
    };
    // What counts is that a setting exists, not what it holds: 0 and x block the repair just as 1
    // does. Product 0 stands for all products of the taxpayer, and the last two rows differ from
    // the open pair in one id each.
    const Case cases[] = {
        {"this product, value 0", gIdContribuyente, gIdProducto, "0", false},
        {"all products", gIdContribuyente, 0, "1", false},
        {"no number", gIdContribuyente, gIdProducto, "x", false},
        {"another taxpayer", gIdContribuyente + 1, gIdProducto, "1", true},
        {"another product", gIdContribuyente, gIdProducto + 1, "1", true},
    };
    for (const Case& c : cases) {
        // Every case begins with no setting of this name, since the previous one left its own and
        // a repair that ran has recorded another.
        install.exec(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE CONST_CP_NOMBRE = 'ACTCORR2021'"));
        install.exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                                    "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, 'ACTCORR2021', ?, 'INTEGER')"),
                     {c.contrib, c.prod, QString::fromLatin1(c.value)});
        // Clears the VAT that an earlier case may have repaired, so that 19000 can only come from
        // the call below.
        exec(nol(), QStringLiteral("UPDATE FacturaCompras SET ndIvaGastos = 0"));
        ActualizarAT2008();
        EXPECT_EQ(marchVat(), c.runs ? 19000 : 0) << c.what;
    }
}

// Without the administration database nobody knows whether the repair was done, nor can its run be
// recorded: it waits for an opening that reaches the database.
TEST_F(March2011RepairTest, UnreachableAdministrationDatabaseHoldsTheRepair)
{
    setPeriod(2011, 3);
    // The test's own connection is closed before the rename, because Windows may refuse to rename
    // a file that is open.
    install.db().close();
    const QString away = install.adminDatabasePath() + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(install.adminDatabasePath(), away));
    ActualizarAT2008();
    EXPECT_EQ(marchVat(), 0);
    // The file must be back before recorded() is called, as that reads the setting from this
    // database.
    ASSERT_TRUE(QFile::rename(away, install.adminDatabasePath()));
    EXPECT_TRUE(recorded().isNull()) << recorded().toString().toStdString();

    // Same period and same books, with only the database reachable again: the repair now runs and
    // is recorded, so the earlier attempt left it pending.
    ActualizarAT2008();
    EXPECT_EQ(marchVat(), 19000);
    EXPECT_EQ(recorded().toString(), QStringLiteral("1/INTEGER"));
}

} // namespace

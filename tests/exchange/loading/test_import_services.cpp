// The support routines of the injection: a book's month replaced with the detail rows it leaves
// behind, persons and references kept, the establishment of a code and the date check.

#include "books/store/BooksLayout.h"
#include "books/store/BooksUpgrade.h"
#include "exchange/loading/internal/ImportServices.h"
#include "form29/F29Base.h"
#include "form29/Iepd.h"
#include "session/F29State.h"
#include "session/InjectionState.h"
#include "tests/exchange/InjectionFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Runs the injection's support routines directly against the fixture's books databases and checks
// the rows, return values and error globals they leave. Rows are inserted with exec() on nol(), a
// routine is called on the same handle, and count() or scalar() reads the outcome back. Steps
// inside one test build on each other, since tables are not emptied between calls, so moving a
// call changes the counts expected after it. The last test compares query plans with the
// document-number indexes present, dropped and created again.
class ImportServices : public InjectionFixture {
protected:
    int count(const QString& sql) { return scalar(nol(), sql).toInt(); }
};

TEST_F(ImportServices, MonthOfABookWithItsOrphans)
{
    // Purchases of October in establishments 1 and 2, one detail line each, and a line orphaned
    // earlier in another month.
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItem, nlNumItemSuc, nMesWrk) VALUES (1, 1, 10), "
                               "(2, 2, 10), (3, 1, 9)"));
    exec(nol(), QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, ndMonto) VALUES (1, -1, "
                               "5), (2, -1, 5), (3, -1, 5), (77, -1, 5)"));
    vt::db::Error err;
    ASSERT_TRUE(EliminaMesLibro(nol(), 3, 10, 1, err)) << err.text.toStdString();
    // Purchase 2 stays for its establishment and purchase 3 for its month: both must match before
    // a row goes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FacturaCompras")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FacCompraDetalle")), 2) << "lines of 2 and 3 stay";
    // Success is told twice, by the return value and by gNumErrImport at 0; the failing call at
    // the end checks the opposite pair.
    EXPECT_EQ(gNumErrImport, 0);

    // Withholdings: only the month; dispatch guides replace their month too.
    exec(nol(), QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk) VALUES (1, 10), (1, 11)"));
    ASSERT_TRUE(EliminaMesLibro(nol(), 2, 10, 1, err));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Retenciones")), 1);
    exec(nol(), QStringLiteral("INSERT INTO VENTASGUIADESPACHO (nlNumItemSuc, nMesWrk) VALUES (1, 10), (2, 10)"));
    ASSERT_TRUE(EliminaMesLibro(nol(), 44, 10, 1, err));
    // The row of establishment 2 is the one left, so for code 44 the establishment narrows the
    // delete along with the month.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VENTASGUIADESPACHO")), 1);
    // Codes without a table delete nothing, show nothing and succeed.
    for (int16_t libro : {0, 4, 99})
        EXPECT_TRUE(EliminaMesLibro(nol(), libro, 10, 1, err)) << libro;
    // Covers the earlier successful deletes too, because nothing has cleared the recorded messages
    // since the test began.
    EXPECT_TRUE(install.messages().calls().empty());
    // A failed delete says so.
    exec(nol(), QStringLiteral("DROP TABLE VtaDevDetalle"));
    // Without the detail table the delete for code 43 cannot complete. The failure reaches the
    // caller as false, with number and text left in the two import globals.
    EXPECT_FALSE(EliminaMesLibro(nol(), 43, 10, 1, err));
    EXPECT_NE(gNumErrImport, 0);
    EXPECT_FALSE(gDesErrImport.isEmpty());
}

TEST_F(ImportServices, PurchasesReplaceTheFuelRowsOfTheirMonthFrom2011)
{
    // The year's Form 29 database with fuel rows of February and March.
    const QString ruta = folder + QStringLiteral("/F292011.mdb");
    {
        // The inner block destroys this direct handle before the same file is opened again through
        // the alias manager.
        vt::db::Database f29 = open(ruta);
        vt::db::Error err;
        ASSERT_TRUE(f29.execute(QStringLiteral("CREATE TABLE IEPD (MES SHORT, ndMonto DOUBLE)"), err));
        ASSERT_TRUE(f29.execute(QStringLiteral("CREATE TABLE L36COD544 (MES SHORT, AGNO SHORT)"), err));
        ASSERT_TRUE(f29.execute(QStringLiteral("INSERT INTO IEPD VALUES (2, 1), (3, 1)"), err));
        ASSERT_TRUE(f29.execute(QStringLiteral("INSERT INTO L36COD544 VALUES (2, 2011), (3, 2011)"), err));
    }
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::f29AliasManager().openAlias(ruta, gAliasF29, err)) << err.text.toStdString();
    // Gives "rows:lowest month" for a table. Min over no rows is Null, which Nz turns into 0, so
    // an emptied table reads "0:0" and March alone reads "1:3".
    const auto filas = [](const char* tabla) {
        vt::db::Error e;
        return vt::f29::f29Database()
            .scalar(QStringLiteral("SELECT Cat(Count(*), ':', Nz(Min(MES), 0)) FROM ") + QString::fromLatin1(tabla), e)
            .toString();
    };
    // The cases are cumulative and their order matters: the first leaves both months, the second
    // removes February and the third then removes March. Expected texts describe what is left
    // after each pass, not a fresh database.
    const struct {
        int periodo, mes;
        const char *iepd, *l36;
        bool abierto; // the open month's figures cleared
    } casos[] = {
        {201102, 2, "2:2", "2:2", false}, // before March 2011: purchases only
        {201103, 2, "1:3", "1:3", false}, // another month of the year: its own rows, the open record kept
        {201103, 3, "0:0", "0:0", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.periodo * 100 + c.mes);
        // 201103 splits into year 2011 and month 3. The open period and the month being deleted
        // are separate inputs, and the second case makes them differ.
        setPeriod(c.periodo / 100, c.periodo % 100);
        // Switched on before each call, so a 0 afterwards can come only from this pass; it is
        // expected just when the deleted month is the open one.
        vt::session::f29.Muestra544 = 1;
        ASSERT_TRUE(EliminaMesLibro(nol(), 3, static_cast<int16_t>(c.mes), 1, err)) << err.text.toStdString();
        EXPECT_EQ(filas("IEPD"), QString::fromLatin1(c.iepd));
        EXPECT_EQ(filas("L36COD544"), QString::fromLatin1(c.l36));
        EXPECT_EQ(vt::session::f29.Muestra544, c.abierto ? 0 : 1);
    }
    // The percentage list's choice is the month's, not its documents': it stays; a row without one goes.
    auto& f29 = vt::f29::f29Database();
    // The loop above ran on a table with no TRAMO columns, so the delete has to work both with and
    // without them.
    for (int t = 5; t <= 9; ++t)
        ASSERT_TRUE(f29.execute(QStringLiteral("ALTER TABLE L36COD544 ADD TRAMO%1 DOUBLE").arg(t), err));
    ASSERT_TRUE(f29.execute(QStringLiteral("INSERT INTO L36COD544 (MES, AGNO, TRAMO6) VALUES (3, 2011, 136850)"), err));
    // A TRAMO5 of 0 counts as no choice. Of the two March rows this one goes and the TRAMO6 row
    // stays, which gives "1:3".
    ASSERT_TRUE(f29.execute(QStringLiteral("INSERT INTO L36COD544 (MES, AGNO, TRAMO5) VALUES (3, 2011, 0)"), err));
    ASSERT_TRUE(EliminaMesLibro(nol(), 3, 3, 1, err)) << err.text.toStdString();
    EXPECT_EQ(filas("L36COD544"), QStringLiteral("1:3"));
    // Read while the open period is still March 2011 from the last case, so the surviving row is
    // the one that supplies the percentage.
    EXPECT_EQ(PorcentajeTramo544(), 0.39);
    // The alias belongs to the manager and not to a local object, so the test has to close it
    // itself.
    vt::f29::f29AliasManager().closeAll();
}

// Blank input means different things here: a blank name cannot create a person or a numbered
// reference, a blank name or address leaves a person's stored one alone, yet
// GrabaReferenciaImportada writes an empty name over the old one.
TEST_F(ImportServices, PersonsAndReferences)
{
    const QString rut = QStringLiteral("111111111");
    EXPECT_FALSE(GrabaPersonaImportada(nol(), rut, QStringLiteral("  "), QString()));
    EXPECT_TRUE(GrabaPersonaImportada(nol(), rut, QStringLiteral(" Uno "), QStringLiteral(" Calle 1 ")));
    EXPECT_TRUE(GrabaPersonaImportada(nol(), rut, QStringLiteral("  "), QString())) << "present: true, unchanged";
    EXPECT_TRUE(GrabaPersonaImportada(nol(), rut, QStringLiteral("Dos"), QString()));
    // "Dos" replaced the name while the empty address of that call kept "Calle 1", stored without
    // the blanks it came with.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '|', sDireccion) FROM mPersonas")).toString(),
              QStringLiteral("Dos|Calle 1"));
    EXPECT_TRUE(ActualizaCampoPersona(nol(), rut, QStringLiteral("bProveedor"), -1));
    // The argument must be one plain field name. Text that would assign a second column is
    // refused, and the next check shows that the name did not become 'x'.
    EXPECT_FALSE(ActualizaCampoPersona(nol(), rut, QStringLiteral("sNombre = 'x', bCliente"), -1));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas")).toString(), QStringLiteral("Dos"));

    // An unknown number with no name yields -1 and adds no row; with a name the same number is
    // created, and from then on it is found without one.
    EXPECT_EQ(ObtieneReferenciaImportada(nol(), QStringLiteral("R-1"), QString()), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ReferenciaExp")), 0);
    const int32_t r1 = ObtieneReferenciaImportada(nol(), QStringLiteral("R-1"), QStringLiteral("Uno"));
    EXPECT_GT(r1, 0);
    EXPECT_EQ(ObtieneReferenciaImportada(nol(), QStringLiteral("R-1"), QString()), r1);
    // Without a number: the next generated key each time.
    ObtieneReferenciaImportada(nol(), QString(), QStringLiteral("Sin número"));
    // With neither number nor name a row is still added, unlike a numbered reference without a
    // name.
    ObtieneReferenciaImportada(nol(), QString(), QString());
    // The pattern leaves out R-1, which would otherwise be the greatest text. Zero padding makes
    // the text maximum agree with the numeric one.
    EXPECT_EQ(
        scalar(nol(), QStringLiteral("SELECT Max(sNumRef) FROM ReferenciaExp WHERE sNumRef LIKE 'F*'")).toString(),
        QStringLiteral("F000000000000002"));
    int32_t item = 0;
    // Returns an error number, 0 for success, and hands the row's key back through item.
    EXPECT_EQ(GrabaReferenciaImportada(nol(), QStringLiteral("R-1"), QString(), QStringLiteral("bLibroVenta"), item),
              0);
    EXPECT_EQ(item, r1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '|', bLibroVenta) FROM ReferenciaExp WHERE sNumRef = "
                                           "'R-1'"))
                  .toString(),
              QStringLiteral("|-1"))
        << "an empty name blanks the stored one";
    // A field that is not accepted gives 19 instead of 0, even though the reference data itself is
    // good.
    EXPECT_EQ(GrabaReferenciaImportada(nol(), QStringLiteral("R-2"), QStringLiteral("Dos"), QStringLiteral("x"), item),
              19);
    // Updating a reference that does not exist succeeds: matching no row is not treated as an
    // error.
    EXPECT_TRUE(ActualizaCampoReferencia(nol(), QStringLiteral("nadie"), QStringLiteral("bLibroCompra"), -1));
}

TEST_F(ImportServices, EstablishmentOfACodeAndDates)
{
    // The book decides which codes count: S4 resolves to 4 for books 42 and 44 but to -1 for book
    // 3. Empty and unknown codes give -1 as well.
    const struct {
        int16_t libro;
        const char* codigo;
        int32_t item;
    } casos[] = {{3, "CASMAT", 1}, {3, "S2", 2},  {3, "S3", -1}, {3, "S4", -1},
                 {42, "S4", 4},    {44, "S4", 4}, {3, "", -1},   {3, "NADA", -1}};
    for (const auto& c : casos)
        EXPECT_EQ(BuscaSucursalImportacion(defl(), c.libro, 10, QString::fromLatin1(c.codigo)), c.item)
            << c.libro << " " << c.codigo;
    // The three texts must form a real calendar day, not just numbers within range; single digits
    // need no leading zero.
    EXPECT_FALSE(EsFechaValida(QStringLiteral("31"), QStringLiteral("02"), QStringLiteral("2021")));
    EXPECT_TRUE(EsFechaValida(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2021")));
    EXPECT_FALSE(EsFechaValida(QStringLiteral("x"), QStringLiteral("3"), QStringLiteral("2021")));
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// The duplicate look-ups of the loaders find the document through the type-and-number index, in a
// new books database and in one made before the index, once the period opening widened it.
TEST_F(ImportServices, DuplicateLookUpsUseTheNumberIndex)
{
    const QString texto = QStringLiteral("5");
    // Keep the trim form and collation of these texts exact: SQLite can use an index only where
    // the query's expression and collation agree with the indexed ones.
    const struct {
        const char* tabla;
        const char* consulta;
        QVariantList valores;
        int indices; // how many of the table's number indexes the plan must name
    } casos[] = {
        {"VentasFacturaNac",
         "SELECT Count(*) FROM VentasFacturaNac WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE "
         "AND bDocE = ?",
         {1, texto, 0},
         1},
        {"VentasFacturaNac",
         "SELECT EXISTS (SELECT 1 FROM VentasFacturaNac WHERE nbTipoDoc = ? AND bDocE = ? AND nlNumDoc = ?) OR EXISTS "
         "(SELECT 1 FROM VentasFacturaNac WHERE nbTipoDoc = ? AND bDocE = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE "
         "NOCASE)",
         {1, 0, 5.0, 1, 0, texto},
         2},
        {"FacturaCompras",
         "SELECT Count(*) FROM FacturaCompras WHERE nMesWrk = ? AND nlNumItemSuc = ? AND nbTipoCompra = ? AND "
         "nbTipoDoc = ? AND Trim(nlNumDoctxt) = ?",
         {10, 1, 30, 0, texto},
         1},
        {"VentasFacturaExp",
         "SELECT Count(*) FROM VentasFacturaExp WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE",
         {1, texto},
         1},
        {"VentasFacturaExp",
         "SELECT EXISTS (SELECT 1 FROM VentasFacturaExp WHERE nbTipoDoc = ? AND nlNumDoc = ?) OR EXISTS (SELECT 1 "
         "FROM VentasFacturaExp WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE)",
         {1, 5.0, 1, texto},
         2},
    };
    // Asks SQLite for its plan without running the look-up, and joins the steps into one text that
    // can be searched for index names.
    auto plan = [&](const char* consulta, const QVariantList& valores) {
        vt::db::Error err;
        QStringList pasos;
        auto rs =
            nol().openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(consulta), valores, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            pasos << rs.value(QStringLiteral("detail")).toString();
        return pasos.join(QLatin1Char('|'));
    };
    auto servidas = [&] {
        for (const auto& c : casos) {
            const QString p = plan(c.consulta, c.valores);
            const QString tabla = QString::fromLatin1(c.tabla);
            EXPECT_TRUE(p.contains(tabla + QStringLiteral("_TipoNumero"))) << p.toStdString();
            // The two-part look-ups search by text and by number, and each half needs its own
            // index. The text in parentheses also requires both columns to be used in the seek,
            // not the document type alone.
            if (c.indices == 2) {
                EXPECT_TRUE(p.contains(tabla + QStringLiteral("_TipoNumDoc (nbTipoDoc=? AND nlNumDoc=?)")))
                    << p.toStdString();
            }
        }
    };
    servidas();
    // Index names come from the layout's own list, so the older database is imitated by dropping
    // exactly what the layout defines.
    for (const char* tabla : {"VentasFacturaNac", "FacturaCompras", "VentasFacturaExp"})
        for (const auto& i : vt::books::layout::indicesNumeroDocumento(QString::fromLatin1(tabla)))
            exec(nol(), QStringLiteral("DROP INDEX ") + i.name + QStringLiteral(" ON ") + QString::fromLatin1(tabla));
    // Proves that the drop took effect; otherwise the second servidas() could pass on the indexes
    // that were there from the start.
    EXPECT_FALSE(plan(casos[0].consulta, casos[0].valores).contains(QStringLiteral("_TipoNumero")));
    CrearIndicesNumeroDocumento(nol());
    servidas();
}

} // namespace
} // namespace vt::test

// Month counts and deletion per book, the last-day value, the definitions version, the credit
// account helpers, the period tax tables, the closing of the books aliases and the UF slot.

#include "admin/EconomicParameters.h"
#include "admin/TaxValues.h"
#include "admin/ValorPeriodo.h"
#include "books/store/ApiNOL.h"
#include "books/store/MesesLibros.h"
#include "session/Period.h"
#include "shell/BookMonths.h"
#include "tests/books/BooksAccessFixture.h"

using vt::books::layout::Generation;

namespace {

// Runs the month, tax and period helpers against a real books database prepared by the fixture.
// The database tests insert rows, call a helper with an establishment, month and book, then check
// its return value and what is left in the tables. Much of the input travels through globals:
// gSesionLibros picks the month and establishment of the last-day value, gMesTrabajo is the
// working month and gTablaParametros the period table. A test must therefore set the globals it
// depends on before calling the helper.
class MonthsTest : public vt::test::BooksAccessFixture {
protected:
    void SetUp() override
    {
        BooksAccessFixture::SetUp();
        openBooks(Generation::Current);
        // Not the working month: the purchases book leaves the Form 29 alone then.
        gMesTrabajo = 9;
    }
    int count(const QString& sql) { return scalar(nol(), sql).toInt(); }

    // One document per book in the establishment's month, with detail rows where the book has them.
    void fillMonth(int suc, int mes)
    {
        auto& db = nol();
        const QVariantList p{suc, mes};
        exec(db, QStringLiteral("INSERT INTO Remuneraciones (nlNumItemSuc, nMesWrk, sRut) VALUES (?, ?, '1')"), p);
        // Max(nlNumItem) picks the header inserted just before, so this statement must directly
        // follow its parent's insert; another header in between would receive the detail row
        // instead.
        exec(db, QStringLiteral(
                     "INSERT INTO Rem_Desc (nlNumItemRemun, ndMonto) SELECT Max(nlNumItem), 10 FROM Remuneraciones"));
        exec(db, QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk, sRut, nbTipo) VALUES (?, ?, '1', 1)"),
             p);
        // Both purchase types belong to book 3, which is why one filled month counts two documents
        // there.
        for (int tipo : {30, 31}) {
            exec(db,
                 QStringLiteral(
                     "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, sRut) VALUES (?, ?, ?, '1')"),
                 {suc, mes, tipo});
            exec(db, QStringLiteral(
                         "INSERT INTO FacCompraDetalle (nlNumItemFacCom) SELECT Max(nlNumItem) FROM FacturaCompras"));
        }
        exec(db, QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, sRut) VALUES (?, ?, '1')"), p);
        exec(db, QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk) VALUES (?, ?)"), p);
        exec(db, QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk) VALUES (?, ?)"), p);
        // The second, identical row is deliberate: equal documents have to be counted one by one.
        exec(db, QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk) VALUES (?, ?)"), p);
        exec(db, QStringLiteral("INSERT INTO VentasDevolucion (nlNumItemSuc, nMesWrk) VALUES (?, ?)"), p);
    }
    // Counts header and detail rows over all establishments and months, 12 for each fillMonth
    // call. VentasFacExpDetalle is not in the list, so the count still works after a test drops
    // that table.
    int documents()
    {
        int n = 0;
        for (const char* t : {"Remuneraciones", "Rem_Desc", "Retenciones", "FacturaCompras", "FacCompraDetalle",
                              "VentasFacturaNac", "VentasFacturaExp", "VentasBoletas", "VentasDevolucion"})
            n += count(QStringLiteral("SELECT Count(*) FROM ") + QString::fromLatin1(t));
        return n;
    }
};

TEST_F(MonthsTest, CountsPerBook)
{
    fillMonth(1, 10);
    // The other establishment and the other month are noise: a count that ignored either filter
    // would come out too high.
    fillMonth(2, 10);
    fillMonth(1, 9);
    struct Caso {
        int16_t libro;
        double cuenta;
    };
    // Book 0 stands for all the books together: 1 + 1 + 2 + 1 + 1 + 3 = 9. Detail rows are not
    // counted, otherwise the total would be 12.
    for (const Caso& c : {Caso{1, 1}, Caso{2, 1}, Caso{3, 2}, Caso{40, 1}, Caso{41, 1}, Caso{43, 3}, Caso{42, 0},
                          Caso{4, 0}, Caso{0, 9}}) {
        EXPECT_EQ(TotalMesLibros(1, 10, c.libro), c.cuenta) << c.libro;
    }
    EXPECT_EQ(TotalMesLibros(3, 10, 0), 0);
}

TEST_F(MonthsTest, DeletionRunsInsideTheCallersTransaction)
{
    // An establishment without documents: every deletion runs and succeeds.
    EXPECT_TRUE(BorraMesLibros(5, 10, 0));

    fillMonth(1, 10);
    fillMonth(2, 10);
    gSesionLibros.nMes = 10;
    // GrabaUltimoDia returns true on failure, the reverse of BorraMesLibros, so false here means
    // the value was written.
    EXPECT_FALSE(GrabaUltimoDia(3, 12));
    const int antes = documents();

    vt::db::Error err;
    ASSERT_TRUE(gGestorBD->beginTrans(err));
    EXPECT_TRUE(BorraMesLibros(1, 10, 0));
    EXPECT_EQ(TotalMesLibros(1, 10, 0), 0);
    // Establishment 2 has the same month filled, so its nine documents, and the detail rows
    // checked below, show that the deletion and its details stay within establishment 1.
    EXPECT_EQ(TotalMesLibros(2, 10, 0), 9);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacCompraDetalle")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 1);
    // The purchases book keeps its last day.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales")), 1);
    // The rollback must bring back all 24 rows, which works only if BorraMesLibros neither commits
    // nor opens a transaction that outlives it.
    ASSERT_TRUE(gGestorBD->rollbackTrans(err));
    EXPECT_EQ(documents(), antes);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(MonthsTest, DeletionReportsTheFailureAndStops)
{
    fillMonth(1, 10);
    // Dropped before the transaction starts, so the rollback below does not restore it and the
    // deletion of the export sales keeps failing.
    exec(nol(), QStringLiteral("DROP TABLE VentasFacExpDetalle"));
    const int antes = documents();

    vt::db::Error err;
    ASSERT_TRUE(gGestorBD->beginTrans(err));
    EXPECT_FALSE(BorraMesLibros(1, 10, 0));
    // The books after the failing one were not touched; the caller rolls back the rest.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasBoletas")), 2);
    // Remuneraciones is emptied before the failure and VentasBoletas comes after it, so the order
    // of the books decides what a failed run has already deleted.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 0);
    ASSERT_TRUE(gGestorBD->rollbackTrans(err));
    EXPECT_EQ(documents(), antes);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith(QStringLiteral("Error 3078: "))) << boxes().first().toStdString();

    // Another book's failing deletion fails the deletion of that book alone too.
    EXPECT_TRUE(BorraMesLibros(1, 10, 2));
    exec(nol(), QStringLiteral("DROP TABLE Retenciones"));
    EXPECT_FALSE(BorraMesLibros(1, 10, 2));
}

TEST_F(MonthsTest, LastDayValue)
{
    gSesionLibros.nMes = 10;
    gSesionLibros.nlNumItemSuc = 1;
    EXPECT_FALSE(GrabaUltimoDia(3, 15));
    // Saving again under the same book, month and establishment replaces the row. Four saves leave
    // three rows: months 10 and 11 for establishment 2, and month 10 for establishment 1.
    EXPECT_FALSE(GrabaUltimoDia(3, 15));
    gSesionLibros.nlNumItemSuc = 2;
    EXPECT_FALSE(GrabaUltimoDia(3, 20));
    gSesionLibros.nMes = 11;
    EXPECT_FALSE(GrabaUltimoDia(3, 21));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE sCampo = 'UltimoDia'")), 3);

    gSesionLibros.nMes = 10;
    gSesionLibros.nlNumItemSuc = 1;
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nlNumItemSuc = 1")).toInt(),
              15);
    // Takes the month and establishment from the session, set back to 10 and 1 above, so just that
    // one row goes.
    BorraUltimoDia(3);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE sCampo = 'UltimoDia'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE nlNumItemSuc = 1")), 0);

    // A write that cannot be done is reported as failed.
    exec(nol(), QStringLiteral("DROP TABLE tbValoresMensuales"));
    EXPECT_TRUE(GrabaUltimoDia(3, 15));
    // The table exists again but its CHECK rejects 15, which tests a refused row as opposed to a
    // missing table; the later save of 5 proves the table itself is usable.
    exec(nol(),
         QStringLiteral("CREATE TABLE tbValoresMensuales (nbLibro SHORT NOT NULL, nMesWrk SHORT, nlNumItemSuc LONG, "
                        "sCampo TEXT(50), ndValor DOUBLE CHECK (ndValor < 10))"));
    EXPECT_TRUE(GrabaUltimoDia(3, 15));
    EXPECT_FALSE(GrabaUltimoDia(3, 5));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(MonthsTest, DefinitionsVersion)
{
    vt::db::Database& def = openDefinitions();
    int16_t version = -1;
    EXPECT_TRUE(VersionDefinicion(def, version));
    EXPECT_EQ(version, 1);
    exec(def, QStringLiteral("UPDATE Parametros SET sValor = 'abc' WHERE sCampo = 'Version'"));
    // Text that is not a number is a failure, whereas a missing row below is a success with
    // version 0.
    EXPECT_FALSE(VersionDefinicion(def, version));
    exec(def, QStringLiteral("DELETE FROM Parametros WHERE sCampo = 'Version'"));
    EXPECT_TRUE(VersionDefinicion(def, version));
    EXPECT_EQ(version, 0);
    EXPECT_EQ(OpcionDatoImpresion(), 0);
}

TEST_F(MonthsTest, CreditAccountHelpers)
{
    // bBoletasDev serves here as a plain numeric column, so the sum to expect is 100 + 250 + 50 =
    // 400.
    for (int monto : {100, 250, 50})
        exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre, bBoletasDev) VALUES (?, ?, ?)"),
             {QString::number(monto), QStringLiteral("Cuenta %1").arg(monto), monto});
    vt::db::Error err;
    auto rs =
        nol().openEditable(QStringLiteral("SELECT bBoletasDev, nlNumItem FROM CuentasAbono ORDER BY nlNumItem"), err);
    ASSERT_TRUE(err.ok());
    rs.moveTo(1);
    EXPECT_EQ(SumaCampoRecordset(rs, 0), 400);
    // The sum walks through the rows but must leave the cursor where it was. Rows count from 0, so
    // row 1 is the account with 250, whose item is read next.
    EXPECT_EQ(rs.currentRow(), 1);

    QString texto;
    NombreCuentaAbono(texto, rs.value(QStringLiteral("nlNumItem")).toInt());
    EXPECT_EQ(texto, QStringLiteral("Cuenta 250"));
    // texto still holds the previous name, so an unknown item has to clear it and not just leave
    // it alone.
    NumeroCuentaAbono(texto, 999);
    EXPECT_EQ(texto, QString());

    // A Null among the rows gives 0.
    exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero) VALUES ('x')"));
    rs = nol().openEditable(QStringLiteral("SELECT bBoletasDev FROM CuentasAbono"), err);
    EXPECT_EQ(SumaCampoRecordset(rs, 0), 0);
    EXPECT_FALSE(ValidaDetalleCtaNac(1));
    EXPECT_FALSE(ValidaDetalleCtaExp(1));
}

TEST_F(MonthsTest, PeriodTaxTables)
{
    // A value no period is expected to give, so the check fails if FijaTasaIVA leaves the global
    // unchanged. Note that it takes the month first, while TasaIVAPeriodo takes the year first.
    gTasaIva = 99;
    FijaTasaIVA(3, 2021);
    EXPECT_EQ(gTasaIva, TasaIVAPeriodo(2021, 3));
    FijaTasaIVA(6, 1996);
    EXPECT_EQ(gTasaIva, TasaIVAPeriodo(1996, 6));

    // UTM of every month from December 2019 to January 2022.
    for (int anio = 2019; anio <= 2022; ++anio)
        for (int mes = 1; mes <= 12; ++mes) {
            const int fila = vt::admin::periodRowIndex(anio, mes);
            if (fila >= 1 && fila <= kFilasParametros)
                gTablaParametros[fila].UTMMes = anio * 100 + mes;
        }

    gMesTrabajo = 12;
    CargaFactoresCorreccion(2021);
    // Slot 0 holds the December before the year, slots 1 to 12 its months and slot 13 the January
    // after.
    EXPECT_EQ(gUtmImptoUnico[0], 202012);
    EXPECT_EQ(gUtmImptoUnico[1], 202101);
    EXPECT_EQ(gUtmImptoUnico[12], 202112);
    EXPECT_EQ(gUtmImptoUnico[13], 202201);
    EXPECT_EQ(gTramoLimite[1], 13.5);
    EXPECT_EQ(gTramoLimite[7], 310);
    EXPECT_EQ(gTramoTasa[7], 0.40);

    CargaFactoresCorreccion(2020);
    EXPECT_EQ(gUtmImptoUnico[0], 201912);
    EXPECT_EQ(gUtmImptoUnico[13], 202101);

    // The marker reveals which brackets the load writes: for 2018 the last slot must keep its -1.
    gTramoLimite.fill(-1);
    CargaFactoresCorreccion(2018);
    EXPECT_EQ(gTramoLimite[1], 13.5);
    EXPECT_EQ(gTramoTasa[6], 0.35);
    EXPECT_EQ(gTramoLimite[7], -1); // seven brackets up to 2019

    CargaFactoresCorreccion(2010);
    EXPECT_EQ(gUtmImptoUnico[0], 0); // no December before the table starts
}

TEST_F(MonthsTest, ClosingTheBooksAliases)
{
    openDefinitions();
    ASSERT_TRUE(gGestorBD->isOpen(QStringLiteral("Nol")));
    CierraBasesNol();
    EXPECT_FALSE(gGestorBD);
    // The first call released the manager, so this one runs with a null gGestorBD and must do
    // nothing.
    CierraBasesNol();
    EXPECT_FALSE(gGestorBD);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(MonthsTest, PeriodSlotAndUF)
{
    struct Caso {
        int16_t anio, mes, fila;
    };
    // The slot is (year - 2010) * 12 + month, from 1 to 300: 2021/12 gives 11 * 12 + 12 = 144.
    // Month 0 is accepted and lands on the previous December, 132.
    for (const Caso& c : {Caso{2010, 1, 1}, Caso{2021, 12, 144}, Caso{2034, 12, 300}, Caso{2021, 0, 132}}) {
        int16_t fila = -1;
        EXPECT_TRUE(IndicePeriodo(c.anio, c.mes, fila)) << c.anio << "/" << c.mes;
        EXPECT_EQ(fila, c.fila) << c.anio << "/" << c.mes;
    }

    gTablaParametros[144].UFMes = 30991.74;
    double uf = 0;
    EXPECT_TRUE(UFPeriodo(2021, 12, uf));
    EXPECT_EQ(uf, 30991.74);

    // Failures come back as a status with the run-time error for the caller: 6 when the 16-bit
    // arithmetic overflows, 9 for a slot outside the table.
    struct Fallo {
        int16_t anio, mes;
        double numero;
    };
    // 5000 overflows in 2990 * 12 = 35880, and 2021 with month 32767 in 132 + 32767 = 32899, both
    // above 32767. 2009/12 gives slot 0 and 2035/1 slot 301, one step beyond either end of the
    // table.
    for (const Fallo& f : {Fallo{5000, 1, 6}, Fallo{2009, 12, 9}, Fallo{2035, 1, 9}, Fallo{2021, 32767, 6}}) {
        gNumErrBD = 0;
        // Both outputs are reset on each pass, so a value left by the previous case cannot satisfy
        // the checks.
        uf = -1;
        EXPECT_FALSE(UFPeriodo(f.anio, f.mes, uf)) << f.anio << "/" << f.mes;
        EXPECT_EQ(uf, 0) << f.anio << "/" << f.mes;
        EXPECT_EQ(gNumErrBD, f.numero) << f.anio << "/" << f.mes;
        EXPECT_FALSE(gDesErrBD.isEmpty());
    }
    int16_t fila = -1;
    gNumErrBD = 0;
    // The overflow is already reported by the index calculation itself, without going through
    // UFPeriodo.
    EXPECT_FALSE(IndicePeriodo(5000, 1, fila));
    EXPECT_EQ(gNumErrBD, 6);
    EXPECT_TRUE(boxes().isEmpty());
}

} // namespace

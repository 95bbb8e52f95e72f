// The transfer from the accounting product on a staging database beside an open period of the
// sample taxpayer (March 2021): the month's rows replaced by month totals in the four books, the
// counts and the Form 29, and every way it stops leaving the books as they were.

#include "apps/modules/Modules.h"
#include "books/store/BooksSession.h"
#include "exchange/transfers/GrenloTransfer.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/internal/DbInternal.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/StatementHoldSweep.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using vt::msg::Answer;

// The file name puts the month before the year, two digits each, so October 2009 is 1009. The
// month ends include a leap February and a December, where the next month falls in another year.
TEST(GrenloStaging, FileNamesMonthEndsAndBatches)
{
    const struct {
        int mes, anio;
        const char* nombre;
    } archivos[] = {{3, 2021, "F29_0321.MDB"}, {12, 2021, "F29_1221.MDB"}, {10, 2009, "F29_1009.MDB"}};
    for (const auto& a : archivos)
        EXPECT_EQ(vt::exchange::archivoTraspaso(QStringLiteral("/x/RUTS/1/"), a.mes, a.anio),
                  QStringLiteral("/x/RUTS/1/ImpConta/") + QString::fromLatin1(a.nombre));
    EXPECT_EQ(UltimoDiaMes(QDate(2017, 8, 1)), QDate(2017, 8, 31));
    EXPECT_EQ(UltimoDiaMes(QDate(2024, 2, 1)), QDate(2024, 2, 29));
    EXPECT_EQ(UltimoDiaMes(QDate(2021, 12, 1)), QDate(2021, 12, 31));

    // The first batch takes up to 50 columns and the following ones up to 51: 102 columns give 50,
    // 51 and 1. For VTADATA_ the first column is left out before the cutting, so 52 columns leave
    // 51, which make 50 and 1, and a single column leaves no batch.
    const struct {
        const char* prefijo;
        int columnas;
        std::vector<int> lotes;
    } casos[] = {{"F29_", 50, {50}},         {"F29_", 51, {50, 1}}, {"COMDATA_", 101, {50, 51}},
                 {"F29_", 102, {50, 51, 1}}, {"VTADATA_", 1, {}},   {"VTADATA_", 52, {50, 1}}};
    for (const auto& c : casos) {
        QStringList cols;
        for (int i = 0; i < c.columnas; ++i)
            cols << QStringLiteral("c%1").arg(i);
        const auto lotes = vt::exchange::lotesInicializacion(QString::fromLatin1(c.prefijo), cols);
        std::vector<int> tamanos;
        for (const auto& l : lotes)
            tamanos.push_back(static_cast<int>(l.size()));
        EXPECT_EQ(tamanos, c.lotes) << c.prefijo << c.columnas;
        // A sales table of one column gives no batches, and front() of an empty list is undefined.
        // In the other cases the first name shows whether the leading column was skipped, which
        // the sizes alone do not tell.
        if (!lotes.empty()) {
            EXPECT_EQ(lotes.front().front(), QString::fromLatin1(c.prefijo) == QLatin1String("VTADATA_")
                                                 ? QStringLiteral("c1")
                                                 : QStringLiteral("c0"));
        }
    }
}

// The fixture starts the main window on the sample taxpayer and opens the staging and books files
// itself. The tests put documents into staging, run the transfer through corre() and then look at
// the tables.
class GrenloTransfer : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    std::unique_ptr<MdiMain> main;
    vt::db::Database staging;
    vt::db::Database libros;
    // Serves as both IdDoc and NumDoc. It is not set back within a test, so mesCompleto() can be
    // called a second time without repeating a number.
    int siguienteDoc = 1;

    void SetUp() override
    {
        // Has to be in place before start(), where the taxpayer and the period are chosen. The
        // folder and the books path used further down depend on that choice.
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
        vt::app::registerModules();
        main = std::make_unique<MdiMain>();
        main->splashSeconds = 0;
        ASSERT_TRUE(main->start()) << install.messages().boxTexts().join('|').toStdString();
        vt::db::Error err;
        const QString ruta = vt::exchange::archivoTraspaso(vt::session::taxpayerFolder(), 3, 2021);
        // SQLite creates a missing database file but not a missing folder, so ImpConta has to
        // exist first.
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        ASSERT_TRUE(vt::exchange::createStagingDatabase(ruta, err)) << err.text.toStdString();
        ASSERT_TRUE(staging.open(ruta, err));
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err));
        // What the month held before: rows of both establishments.
        exec(libros, "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, nlNumDocTXT, "
                     "ndTotNeto) VALUES (1, 3, 30, 0, '111111111', '55', 10)");
        // This row belongs to establishment 2. The transfer writes to establishment 1, so the row
        // must outlast it, whereas the purchase row '55' above must go.
        exec(libros, "INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoctxt, sRut, ndTotNeto) "
                     "VALUES (2, 3, 0, '77', '222222222', 20)");
        // Tests count the boxes and look at the first one, so what was shown while starting must
        // not be among them.
        install.messages().clear();
    }
    // Runs also after a SetUp that stopped on a failed assertion, hence the check of the pointer.
    void TearDown() override
    {
        if (main)
            main->Unload();
    }

    // A failed ASSERT leaves this helper but not the test that called it, which goes on with the
    // failure recorded. ASSERT needs a function that returns void, which is why scalar() uses
    // EXPECT.
    static void exec(vt::db::Database& db, const char* sql, const QVariantList& p = {})
    {
        vt::db::Error err;
        ASSERT_TRUE(db.execute(QString::fromLatin1(sql), p, err)) << sql << " " << err.text.toStdString();
    }
    QVariant scalar(vt::db::Database& db, const QString& sql, const QVariantList& p = {})
    {
        vt::db::Error err;
        const QVariant v = db.scalar(sql, p, err);
        EXPECT_TRUE(err.ok()) << sql.toStdString() << " " << err.text.toStdString();
        return v;
    }
    // A document of the month with its value-type lines (type, debit).
    void doc(int libro, int tipo, const QDate& fecha, const QVariantMap& v,
             const std::vector<std::pair<int, double>>& lineas = {})
    {
        const int id = siguienteDoc++;
        // The issue time is 10:00, so a document dated 31 March lies after the midnight that
        // begins that day; a month filter ending at that midnight would lose it. The withholding
        // percentage is 1 unless given, because rows with 0 are not read.
        exec(staging,
             "INSERT INTO Documento (IdDoc, TipoLib, TipoDoc, NumDoc, NumDocHasta, CantBoletas, DTE, Giro, EsDeSuper, "
             "FEmision, Descrip, Exento, Afecto, IVA, OtroImp, Total, PorcentRetencion, TipoRetencion, IVAInmueble) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {id, libro, tipo, QString::number(id), v.value("NumDocHasta"), v.value("CantBoletas", 0),
              v.value("DTE", "N"), v.value("Giro", "S"), v.value("EsDeSuper", "N"), QDateTime(fecha, QTime(10, 0)),
              v.value("Descrip"), v.value("Exento", 0), v.contains("Afecto") ? v.value("Afecto") : QVariant(0),
              v.value("IVA", 0), v.value("OtroImp", 0), v.value("Total", 0), v.value("PorcentRetencion", 1),
              v.value("TipoRetencion", 0), v.value("IVAInmueble", "N")});
        // The amounts go to Debe with Haber at 0; the first of each pair is the value type, such
        // as 12 for the amounts that end in code 597.
        for (const auto& [tipoVal, debe] : lineas)
            exec(staging, "INSERT INTO Detalle (IdDoc, Debe, Haber, IdTipoValLib) VALUES (?, ?, 0, ?)",
                 {id, debe, tipoVal});
    }
    // One month that holds something for each book, together with documents that must be left out.
    // The totals expected by several tests are sums of these figures, so changing one here changes
    // them there.
    void mesCompleto()
    {
        // The last day of the month. The next purchase is dated the first day, so both ends of the
        // period are covered, and the one of 1 April lies just outside.
        const QDate d(2021, 3, 31);
        doc(1, 1, d, {{"Afecto", 1000}, {"IVA", 190}, {"Total", 1190}});
        doc(1, 1, QDate(2021, 3, 1), {{"Afecto", 500}, {"IVA", 95}, {"Total", 595}});
        doc(1, 2, d, {{"Exento", 300}, {"Total", 300}}, {{2, 300}});
        doc(1, 8, d, {{"Afecto", 999}});
        doc(1, 1, QDate(2021, 4, 1), {{"Afecto", 7777}});
        // The lines of type 12 here and in the debit note below, 100 and 50, add up to the 150
        // expected in code 597.
        doc(2, 1, d, {{"Afecto", 2000}, {"IVA", 380}, {"Total", 2380}}, {{12, 100}});
        doc(2, 4, d, {{"Afecto", 100}, {"IVA", 19}, {"Total", 119}, {"Giro", "N"}}, {{12, 50}});
        doc(2, 9, d, {{"Exento", 5000}, {"Total", 5000}});
        doc(2, 7, d, {{"Afecto", 1000}, {"IVA", 190}, {"Total", 1190}, {"CantBoletas", 25}, {"NumDocHasta", "125"}});
        doc(2, 8, d, {{"Afecto", 10}, {"IVA", 2}, {"Total", 12}});
        // Two documents of one type and class share a slot, so the notice has to show 2 documents
        // with a total of 100.
        doc(2, 14, d, {{"Afecto", 40}, {"Total", 40}});
        doc(2, 14, d, {{"Afecto", 60}, {"Total", 60}});
        // Line type 2 is the gross, expected later as 1000. The next document has a percentage of
        // 0, so its 10 must not reach that figure, and the one after it has a withholding type
        // that is listed but not written.
        doc(3, 1, d, {{"TipoRetencion", 1}, {"Total", 900}}, {{2, 1000}, {3, 100}});
        doc(3, 1, d, {{"TipoRetencion", 1}, {"Total", 9}, {"PorcentRetencion", 0}}, {{2, 10}});
        doc(3, 2, d, {{"TipoRetencion", 3}, {"Total", 50}}, {{2, 50}});
        exec(staging, "INSERT INTO Otros (Valor) VALUES (1234)");
    }
    // The table and the condition are pasted into the statement as text, so they must come from
    // the test itself. Both go in through one arg() call, so a percent sign in the condition would
    // not be taken for a placeholder.
    int filas(const char* tabla, const char* donde)
    {
        return scalar(libros, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                  .arg(QString::fromLatin1(tabla), QString::fromLatin1(donde)))
            .toInt();
    }
    // Books are numbered 3 for purchases and 4 for sales here, unlike the 1 and 2 of the staging
    // documents. A count with no row reads as 0, and one stored twice would show doubled, since
    // the rows are summed.
    double valorMensual(int libro, const char* campo)
    {
        return scalar(libros,
                      QStringLiteral("SELECT Nz(SUM(ndValor), 0) FROM tbValoresMensuales WHERE nbLibro = ? AND "
                                     "nMesWrk = 3 AND sCampo = ? AND nlNumItemSuc = 1"),
                      {libro, QString::fromLatin1(campo)})
            .toDouble();
    }
    // The question is asked inside the call, so its answer has to be waiting beforehand.
    void corre(Answer respuesta)
    {
        install.messages().queueAnswer(respuesta);
        TraspasaDesdeContabilidad();
    }
    // Counts the documents of any month and type. Zero means the transfer was completed or
    // declined; a positive number means that they are still there for another try.
    int documentosEnStaging() { return scalar(staging, QStringLiteral("SELECT COUNT(*) FROM Documento")).toInt(); }
};

TEST_F(GrenloTransfer, AcceptedMonthBecomesMonthTotals)
{
    mesCompleto();
    gSesionLibros.nlNumItemSuc = 2; // another establishment in work: the rows still go to the head office
    corre(Answer::Yes);
    const QStringList textos = install.messages().boxTexts();
    // first() needs a list that is not empty, so the test stops here if no box was shown.
    ASSERT_GE(textos.size(), 1);
    EXPECT_TRUE(textos.first().startsWith(QStringLiteral("Se han encontrado datos que provienen de Grenlo")));

    // Purchases: two slots (invoices, exempt invoice), type 8 and April left out; the old row gone.
    EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3 AND nlNumDocTXT = '55'"), 0);
    EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3 AND sRut = 'TTTTTTTTT' AND nlNumItemSuc = 1"), 2);
    // The two invoices, 1000 of 31 March and 500 of 1 March, in one row. Type 1 of the staging is
    // type 0 in the books, and the exempt type 2 becomes 5.
    EXPECT_EQ(scalar(libros, QStringLiteral("SELECT ndTotNeto FROM FacturaCompras WHERE nbTipoDoc = 0 AND "
                                            "sRut = 'TTTTTTTTT'"))
                  .toDouble(),
              1500);
    EXPECT_EQ(scalar(libros, QStringLiteral("SELECT ndTotExento FROM FacturaCompras WHERE nbTipoDoc = 5")).toDouble(),
              300);
    EXPECT_EQ(filas("FacCompraDetalle", "nlNumItemCta = -1"), 2);
    // Sales: national invoice and debit note, export, receipts, return; type 14 listed, not written.
    EXPECT_EQ(filas("VentasFacturaNac", "nMesWrk = 3 AND sRut = 'TTTTTTTTT' AND nlNumItemSuc = 1"), 2);
    EXPECT_EQ(filas("VentasFacturaNac", "nlNumItemSuc = 2 AND nlNumDoctxt = '77'"), 1)
        << "establishment 2 keeps its month";
    EXPECT_EQ(filas("VentasFacturaExp", "nMesWrk = 3 AND nlNumItemSuc = 1"), 1);
    // The net column of the receipts holds the amount with tax, 1000 + 190 = 1190, as the return
    // below holds 10 + 2 = 12. The quantity is the number of receipts and not of documents.
    EXPECT_EQ(filas("VentasBoletas", "nMesWrk = 3 AND niCantidad = 25 AND ndTotNeto = 1190"), 1);
    EXPECT_EQ(filas("VentasDevolucion", "nMesWrk = 3 AND ndTotNeto = 12"), 1);
    EXPECT_TRUE(textos.join('|').contains(QStringLiteral("Ventas tipo 14: 2 documentos, total 100")))
        << textos.join('|').toStdString();
    EXPECT_TRUE(textos.join('|').contains(QStringLiteral("Retenciones tipo 3: 1 documentos, total 50")));
    // Withholdings: type 1 only (the row with another percentage not read); single tax row.
    EXPECT_EQ(scalar(libros, QStringLiteral("SELECT ndBruto FROM Retenciones WHERE nMesWrk = 3 AND sRut = "
                                            "'TTTTTTTTT'"))
                  .toDouble(),
              1000);
    // Counted without the totals mark, so a row from the 0 percentage or from type 3 would be
    // noticed whatever it was stored under.
    EXPECT_EQ(filas("Retenciones", "nMesWrk = 3"), 1);
    EXPECT_EQ(filas("Remuneraciones", "nMesWrk = 3 AND ndImptoUnico = 1234 AND nlNumItemSuc = 1"), 1);
    // Counts and code 597 over both national slots.
    EXPECT_EQ(valorMensual(3, "ndNumDocFacEsp"), 2);
    EXPECT_EQ(valorMensual(4, "ndNumDocFacCP"), 1);
    EXPECT_EQ(valorMensual(4, "ndNumDocExpCP"), 1);
    // One document, but 25 receipts: the monthly count follows the receipts.
    EXPECT_EQ(valorMensual(4, "ndNumDocBolCP"), 25);
    vt::db::Database& f29 = vt::f29::f29Database();
    vt::db::Error err;
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT ndc597 FROM F29_03")).toDouble(), 150);
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT ESTADO FROM F29_03")).toString(), QStringLiteral("0"));
    // The head office is in totalized entry from March on; establishment 2 is not.
    vt::db::Database def;
    ASSERT_TRUE(def.open(gSesionLibros.sRutaDefinicion, err));
    // The smallest value from March on is 1, so none of those months is left at 0.
    EXPECT_EQ(scalar(def, QStringLiteral("SELECT MIN(nIngCom) FROM SucDetalles WHERE nlNumItemSuc = 1 AND nMesWrk "
                                         ">= 3"))
                  .toInt(),
              1);
    // Staging emptied but for Otros; the mapping tables are there.
    EXPECT_EQ(documentosEnStaging(), 0);
    // The single-tax source row stays, although its 1234 has already been taken into the books.
    EXPECT_EQ(scalar(staging, QStringLiteral("SELECT COUNT(*) FROM Otros")).toInt(), 1);
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT COUNT(*) FROM GrenloTipoDocto")).toInt(), 34);
}

TEST_F(GrenloTransfer, TheMonthsSalesWorkRowsAreLeftWhole)
{
    // A row an older release left half empty is 0 in every figure after the transfer; the rows the
    // month's sales write again hold no empty figure either.
    vt::db::Database& f29 = vt::f29::f29Database();
    const QStringList columnas = vt::f29::salesConceptColumns();
    // With the table emptied first, the row inserted below is the one old row: 5 in its first
    // figure and Null in the rest.
    exec(f29, "DELETE FROM VTADATA_03");
    vt::db::Error err;
    ASSERT_TRUE(f29.execute(
        QStringLiteral("INSERT INTO VTADATA_03 (CONCEPTO, %1) VALUES ('VCPME', 5)").arg(columnas.first()), err))
        << err.text.toStdString();
    mesCompleto();
    corre(Answer::Yes);
    // Two conditions are needed because comparing Null with 0 gives Null, not true: a figure left
    // empty would slip through the second one unseen.
    QStringList vacias, noCero;
    for (const QString& c : columnas) {
        vacias << c + QStringLiteral(" IS NULL");
        noCero << c + QStringLiteral(" <> 0");
    }
    EXPECT_EQ(
        scalar(f29, QStringLiteral("SELECT Count(*) FROM VTADATA_03 WHERE ") + vacias.join(QStringLiteral(" OR ")))
            .toInt(),
        0);
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT Count(*) FROM VTADATA_03 WHERE CONCEPTO = 'VCPME' AND (")
                              + noCero.join(QStringLiteral(" OR ")) + QLatin1Char(')'))
                  .toInt(),
              0);
    // If the old row had been deleted the count above would be 0 as well, so this makes sure that
    // it was kept and zeroed.
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT Count(*) FROM VTADATA_03 WHERE CONCEPTO = 'VCPME'")).toInt(), 1);
    EXPECT_GT(scalar(f29, QStringLiteral("SELECT Count(*) FROM VTADATA_03")).toInt(), 1) << "the month's sales rows";
}

TEST_F(GrenloTransfer, MappingTablesHoldExactlyTheirRows)
{
    mesCompleto();
    // Answering No still removes the documents, so the second run finds none and asks nothing.
    corre(Answer::No);
    corre(Answer::No); // nothing left: no question, tables untouched
    // Two rebuilds in a row on tables that already exist: rows added without removing the former
    // ones would double the counts below.
    ReconstruyeTablasGrenlo();
    ReconstruyeTablasGrenlo();
    vt::db::Database& f29 = vt::f29::f29Database();
    const struct {
        const char* tabla;
        int filas;
    } tablas[] = {{"GrenloLibro", 3}, {"GrenloTipoDocto", 34}, {"GrenloTipoMov", 51}, {"parOtroAtributo", 3}};
    for (const auto& t : tablas)
        EXPECT_EQ(scalar(f29, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t.tabla)).toInt(), t.filas)
            << t.tabla;
    // The trailing space belongs to the stored name and is compared with it.
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT NombreDocto FROM GrenloTipoDocto WHERE IdTipoLibro = 3 AND "
                                         "idTipoDoc = 2"))
                  .toString(),
              QStringLiteral("Boleta de Ret. a Terceros "));
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT COUNT(*) FROM GrenloTipoDocto WHERE IdTipoLibro = 1 AND "
                                         "NombreDocto = 'Form. Importaciones Exento'"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT descMov FROM GrenloTipoMov WHERE idTipoLibro = 2 AND codigoMov = 12"))
                  .toString(),
              QStringLiteral("Retención márgen de comercialización"));
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT codImpSII FROM GrenloTipoMov WHERE idTipoLibro = 1 AND codigoMov = 5"))
                  .toString(),
              QStringLiteral("28"));
    // A movement without a form code holds an empty text and not Null, and debeHaber is Null in
    // all 51 rows. A query on this table has to test for those forms.
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT COUNT(*) FROM GrenloTipoMov WHERE codF29 IS NULL OR debeHaber IS "
                                         "NOT NULL"))
                  .toInt(),
              0);
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT COUNT(*) FROM GrenloTipoMov WHERE codF29 = ''")).toInt(), 19);
    // Answer No: the staging documents are gone, the books as they were.
    EXPECT_EQ(documentosEnStaging(), 0);
    EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3 AND nlNumDocTXT = '55'"), 1);
    // The single box is the question of the first run; the second run and both rebuilds showed
    // none.
    EXPECT_EQ(install.messages().boxTexts().size(), 1);
}

TEST_F(GrenloTransfer, NothingChangesWhenItStops)
{
    // A document that cannot be summed.
    mesCompleto();
    // A Null amount in one sales document is enough to stop the whole month, purchases included.
    exec(staging, "UPDATE Documento SET Afecto = NULL WHERE TipoLib = 2 AND TipoDoc = 4");
    corre(Answer::Yes);
    const QStringList textos = install.messages().boxTexts();
    // The question and the error. The message runs the number 94 straight on after the text, with
    // no space between, and the comparison below expects it so.
    ASSERT_EQ(textos.size(), 2) << textos.join('|').toStdString();
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Error Proceso llenado documentos Grenlo94: ")));
    EXPECT_TRUE(textos[1].endsWith(QStringLiteral("\nPosiblemente haya un dato corrupto")));
    EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3 AND nlNumDocTXT = '55'"), 1);
    EXPECT_EQ(filas("FacturaCompras", "sRut = 'TTTTTTTTT'"), 0);
    EXPECT_GT(documentosEnStaging(), 0);

    // A store that fails half-way: everything written before it is rolled back.
    exec(staging, "UPDATE Documento SET Afecto = 100 WHERE Afecto IS NULL");
    // The month has a receipts document, so storing it needs this table. The purchases and
    // national sales checked below must leave no trace of the attempt.
    exec(libros, "DROP TABLE VtaBolDetalle");
    install.messages().clear();
    corre(Answer::Yes);
    EXPECT_GE(install.messages().boxTexts().size(), 2);
    EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3 AND nlNumDocTXT = '55'"), 1);
    EXPECT_EQ(filas("FacturaCompras", "sRut = 'TTTTTTTTT'"), 0);
    EXPECT_EQ(filas("VentasFacturaNac", "sRut = 'TTTTTTTTT'"), 0);
    EXPECT_EQ(filas("Remuneraciones", "sRut = 'TTTTTTTTT'"), 0);
    EXPECT_GT(documentosEnStaging(), 0);
}

// Each type comes once, so each slot holds one document and the expected row can be read straight
// from the values given. All of them go through in a single transfer, which also shows that the
// types do not mix.
TEST_F(GrenloTransfer, EachSalesTypeGoesToItsBookWithItsCounts)
{
    const QDate d(2021, 3, 15);
    const struct {
        int tipo;
        QVariantMap valores;
        std::vector<std::pair<int, double>> lineas;
        const char* tabla; // nullptr: nothing written
        const char* fila;
        const char* cuenta; // the month's count it raises, with its value
        double cantidad;
    } casos[] = {
        {7,
         {{"Afecto", 1000}, {"IVA", 190}, {"Total", 1190}, {"CantBoletas", 10}, {"NumDocHasta", "110"}},
         {},
         "VentasBoletas",
         "nbTipoVta = 0 AND niCantidad = 10 AND ndTotNeto = 1190 AND ndIVA = 190 AND Nz(ndCantVCPME, 0) = 0",
         "ndNumDocBolCP",
         10},
        {12,
         {{"Exento", 500}, {"Total", 500}, {"CantBoletas", 5}},
         {},
         "VentasBoletas",
         "nbTipoVta = 2 AND niCantidad = 5 AND ndTotExento = 500",
         "ndNumDocBExCP",
         5},
        {19,
         {{"Afecto", 100}, {"IVA", 19}, {"Total", 119}, {"CantBoletas", 12}},
         {},
         "VentasBoletas",
         "nbTipoVta = 3 AND niCantidad = 12 AND ndCantVCPME = 12 AND ndTotNeto = 119",
         nullptr,
         0},
        {8,
         {{"Afecto", 10}, {"IVA", 2}, {"Total", 12}},
         {},
         "VentasDevolucion",
         "nbTipoVta = 1 AND ndTotNeto = 12 AND ndIVA = 2 AND ndTotExento = 0",
         nullptr,
         0},
        {9,
         {{"Exento", 5000}, {"Total", 5000}},
         {},
         "VentasFacturaExp",
         "nbTipoDoc = 0 AND ndMontoPesos = 5000 AND ndTipoCambio = 1",
         "ndNumDocExpCP",
         1},
        {14, {{"Afecto", 40}, {"Total", 40}}, {}, nullptr, nullptr, nullptr, 0},
        {17,
         {{"Afecto", 400}, {"IVA", 76}, {"Total", 476}},
         {{12, 30}},
         "VentasFacturaNac",
         "nbTipoDoc = 8 AND ndIVARetenido = 76 AND ndIVARetTotal = 76 AND sRut = 'TTTTTTTTT'",
         "ndNumDocFCTCP",
         1},
    };
    for (const auto& c : casos)
        doc(2, c.tipo, d, c.valores, c.lineas);
    corre(Answer::Yes);
    const QString textos = install.messages().boxTexts().join('|');
    int esperadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        if (c.tabla) {
            ++esperadas;
            // The array made by toLatin1() lives until the end of the full expression, so the
            // pointer is still valid while filas() runs; kept in a variable for later it would
            // dangle.
            EXPECT_EQ(filas(c.tabla,
                            (QStringLiteral("nMesWrk = 3 AND nlNumItemSuc = 1 AND ") + c.fila).toLatin1().constData()),
                      1)
                << textos.toStdString();
        } else {
            // A type with no book of its own must be reported instead of vanishing. The total of
            // 40 is that of type 14, the one such case in the table.
            EXPECT_TRUE(textos.contains(QStringLiteral("Ventas tipo %1: 1 documentos, total 40").arg(c.tipo)))
                << textos.toStdString();
        }
        // Types 19, 8 and 14 name no count, so nothing is checked about the monthly values for
        // them.
        if (c.cuenta) {
            EXPECT_EQ(valorMensual(4, c.cuenta), c.cantidad);
        }
    }
    // One row a slot, no row of another kind; the book's lines on account -1.
    int escritas = 0;
    for (const char* tabla : {"VentasBoletas", "VentasDevolucion", "VentasFacturaExp"})
        escritas += filas(tabla, "nMesWrk = 3");
    // Limited to establishment 1 because SetUp left a row of establishment 2 in this table. The
    // sum has to be 6: seven types less the one that is not written.
    escritas += filas("VentasFacturaNac", "nMesWrk = 3 AND nlNumItemSuc = 1");
    EXPECT_EQ(escritas, esperadas);
    // The exempt receipts carry nothing in their net: the lines' store keeps no line of 0.
    EXPECT_EQ(filas("VtaBolDetalle", "nlNumItemCta = -1"), 2);
    EXPECT_EQ(filas("VtaDevDetalle", "nlNumItemCta = -1"), 1);
    // There were no purchase documents, and still the earlier purchase row '55' is gone: the month
    // is replaced in all the books, also where nothing new comes in.
    EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3"), 0);
    EXPECT_EQ(scalar(vt::f29::f29Database(), QStringLiteral("SELECT ndc597 FROM F29_03")).toDouble(), 30);
}

TEST_F(GrenloTransfer, From2017TheTaxpayerLeavesTheRegimeWhateverTheAnswer)
{
    // Reads the stored constant anew each time, so the database and the session variable
    // gRegimen14Bis are checked apart from each other.
    const auto regimen = [&] {
        return install
            .scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND "
                                   "CONST_CP_NOMBRE = '14BIS'"),
                    {gIdContribuyente})
            .toString();
    };
    install.exec(QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = '1' WHERE ID_CONTRIB = ? AND "
                                "CONST_CP_NOMBRE = '14BIS'"),
                 {gIdContribuyente});
    // The session starts in agreement with the stored '1', with -1 as its true value, so a change
    // in one of the two without the other would be seen.
    gRegimen14Bis = -1;
    // No document of the month: nothing is touched.
    doc(1, 1, QDate(2021, 4, 1), {{"Afecto", 10}});
    corre(Answer::No);
    EXPECT_EQ(regimen(), QStringLiteral("1"));
    EXPECT_EQ(gRegimen14Bis, -1);
    // Documents of March 2021, and the user answers No.
    doc(1, 1, QDate(2021, 3, 1), {{"Afecto", 10}});
    corre(Answer::No);
    // The change is made although the transfer was declined, so it does not hang on the answer but
    // on having documents of the period.
    EXPECT_EQ(regimen(), QStringLiteral("0"));
    EXPECT_EQ(gRegimen14Bis, 0);
}

TEST_F(GrenloTransfer, AMappingTableThatCannotBeDroppedStillHoldsEachRowOnce)
{
    // The books table is kept by a row that another table refers to: its drop fails, and so
    // does its creation; the rows are written over the kept ones.
    vt::db::Database& f29 = vt::f29::f29Database();
    exec(f29, "CREATE TABLE GrenloLibro (idLibro INTEGER PRIMARY KEY, nombreLibro VARCHAR(250))");
    exec(f29, "INSERT INTO GrenloLibro VALUES (1, 'Viejo')");
    exec(f29, "CREATE TABLE UsaLibro (idLibro INTEGER REFERENCES GrenloLibro (idLibro))");
    exec(f29, "INSERT INTO UsaLibro VALUES (1)");
    // SQLite enforces foreign keys per connection and this has to be set on the one that the
    // rebuild uses. With it on, dropping a table first deletes its rows, and the reference to row
    // 1 makes that fail.
    exec(f29, "PRAGMA foreign_keys = ON");
    // The second round starts from rows already written by the first, so a plain insert over them
    // would fail or repeat them.
    for (int vez = 0; vez < 2; ++vez) {
        install.messages().clear();
        ReconstruyeTablasGrenlo();
        // The failed drop leaves the table standing, and for that reason the creation fails too.
        // Neither stops the work: the other mapping tables get their full rows in the same call.
        EXPECT_EQ(install.messages().boxTexts(), (QStringList{QStringLiteral("No se puede eliminar GrenloLibro"),
                                                              QStringLiteral("No se puede crear GrenloLibro")}));
        QStringList libros;
        vt::db::Error err;
        auto rs =
            f29.openRecordset(QStringLiteral("SELECT idLibro, nombreLibro FROM GrenloLibro ORDER BY idLibro"), err);
        for (; !rs.eof(); rs.moveNext())
            libros << rs.value(0).toString() + QLatin1Char(' ') + rs.value(1).toString();
        // Row 1 has lost its former name 'Viejo' and rows 2 and 3 were added, with the reference
        // to row 1 unbroken throughout.
        EXPECT_EQ(libros, (QStringList{QStringLiteral("1 Compras"), QStringLiteral("2 Ventas"),
                                       QStringLiteral("3 Retenciones")}));
        EXPECT_EQ(scalar(f29, QStringLiteral("SELECT COUNT(*) FROM GrenloTipoDocto")).toInt(), 34);
        EXPECT_EQ(scalar(f29, QStringLiteral("SELECT COUNT(*) FROM GrenloTipoMov")).toInt(), 51);
    }
    // The connection is not the test's own, so the setting is taken back for whatever uses it
    // afterwards.
    exec(f29, "PRAGMA foreign_keys = OFF");
}

TEST_F(GrenloTransfer, ZeroingAOneColumnMonthTable)
{
    // The sales table's first column is its key and is never zeroed: one column, nothing to do.
    vt::db::Database& f29 = vt::f29::f29Database();
    // Both month tables are replaced by ones with a single column, the smallest case for the
    // batches: the sales table gives none and the purchases table one batch of one.
    exec(f29, "DROP TABLE VTADATA_03");
    exec(f29, "CREATE TABLE VTADATA_03 (Id INTEGER)");
    exec(f29, "INSERT INTO VTADATA_03 VALUES (5)");
    exec(f29, "DROP TABLE COMDATA_03");
    exec(f29, "CREATE TABLE COMDATA_03 (ndValor DOUBLE)");
    exec(f29, "INSERT INTO COMDATA_03 VALUES (7)");
    // Having nothing to zero is a success, not a failure, so the key value 5 stays and the result
    // is still true.
    EXPECT_TRUE(InicializaTablaMes(QStringLiteral("VTADATA_")));
    EXPECT_TRUE(InicializaTablaMes(QStringLiteral("COMDATA_")));
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT Id FROM VTADATA_03")).toInt(), 5);
    EXPECT_EQ(scalar(f29, QStringLiteral("SELECT ndValor FROM COMDATA_03")).toDouble(), 0);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

// The days on either side of March: one document of 1 April and one of 28 February.
TEST_F(GrenloTransfer, OnlyDocumentsOfTheMonthAreOffered)
{
    doc(1, 1, QDate(2021, 4, 1), {{"Afecto", 10}});
    doc(1, 1, QDate(2021, 2, 28), {{"Afecto", 10}});
    corre(Answer::Yes);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    // The mapping tables do not exist, so the search for documents of the month comes before their
    // rebuilding.
    EXPECT_FALSE(vt::f29::f29Database().tableExists(QStringLiteral("GrenloTipoMov")));
    EXPECT_EQ(documentosEnStaging(), 2);
}

// Another workstation reading the Form 29 file, or the books file, from the moment the month's
// transaction begins there until after its commit: the month is stored in both files or in neither.
// Neither here: the books and the Form 29 keep the month as it was and the lock is told. Once the
// reader is gone the same transfer stores the month in both.
TEST_F(GrenloTransfer, TheMonthIsStoredInTheBooksAndTheForm29OrInNeither)
{
    const QStringList librosTablas{QStringLiteral("FacturaCompras"), QStringLiteral("VentasFacturaNac"),
                                   QStringLiteral("VentasBoletas"),  QStringLiteral("Retenciones"),
                                   QStringLiteral("Remuneraciones"), QStringLiteral("tbValoresMensuales")};
    // Turns the tables into one text that can be compared before and after. Rows are sorted by
    // their first column to keep them in order, and each carries its table name. Null and an empty
    // text look the same in it.
    const auto foto = [this](vt::db::Database& db, const QStringList& tablas) {
        QStringList filas;
        for (const QString& t : tablas) {
            vt::db::Error err;
            auto rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY 1"), err);
            EXPECT_TRUE(err.ok()) << t.toStdString() << " " << err.text.toStdString();
            for (; err.ok() && !rs.eof(); rs.moveNext()) {
                QStringList fila;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    fila << rs.value(i).toString();
                filas << t + QLatin1Char(':') + fila.join(QLatin1Char('|'));
            }
        }
        return filas.join(QLatin1Char('\n')).toStdString();
    };
    vt::db::Database& f29 = vt::f29::f29Database();
    vt::db::Database& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    // Each file is held in its own round, because the outcome has to be the same whichever of the
    // two cannot be stored: a commit in one must not stand when the other fails.
    for (vt::db::Database* sostenida : {&f29, &nol}) {
        SCOPED_TRACE(sostenida->path().toStdString());
        mesCompleto();
        // Figures that the transfer would change: 597 is 7 here and 150 after a completed
        // transfer. With an untouched form a lost or partial write could pass unnoticed.
        exec(f29, "UPDATE F29_03 SET ndc520 = 190000, ndc538 = 950000, ndc597 = 7");
        const std::string librosAntes = foto(libros, librosTablas);
        const std::string f29Antes = foto(f29, {QStringLiteral("F29_03")});

        // The reader opens a transaction and reads, which gives it a shared lock; with a rollback
        // journal a writer can then begin and write but not commit until the reader lets go.
        vt::test::HeldByAnotherProcess lector(sostenida->path(), "BEGIN; SELECT count(*) FROM sqlite_master;", true);
        // The wait for a lock is cut to 300 milliseconds on both connections, so the transfer
        // gives up soon instead of holding up the test.
        for (vt::db::Database* db : {&f29, &nol}) {
            vt::db::Error err;
            ASSERT_TRUE(db->execute(QStringLiteral("PRAGMA busy_timeout = 300"), err)) << err.text.toStdString();
        }
        sqlite3* conexion = sostenida->connection()->db;
        // SQLite calls this as a statement starts to run, with its text. At a BEGIN the other
        // process takes the file before the transaction has done any work, so the lock is met
        // inside the transfer and not before it.
        sqlite3_trace_v2(
            conexion, SQLITE_TRACE_STMT,
            [](unsigned, void* lector, void*, void* texto) {
                if (std::string_view(static_cast<const char*>(texto)).starts_with("BEGIN"))
                    static_cast<vt::test::HeldByAnotherProcess*>(lector)->take();
                return 0;
            },
            &lector);
        corre(Answer::Yes);
        // Must come before the second transfer, whose BEGIN would otherwise have the file taken
        // again, and before the reader goes out of scope, since the callback keeps its address.
        sqlite3_trace_v2(conexion, 0, nullptr, nullptr);
        // Shows that a BEGIN was seen on this connection and the file really taken; without it the
        // checks below could pass for another reason.
        EXPECT_TRUE(lector.held());
        const QString textos = install.messages().boxTexts().join('|');
        EXPECT_TRUE(textos.contains(QStringLiteral("bloqueado"))) << textos.toStdString();
        lector.release();
        EXPECT_EQ(foto(libros, librosTablas), librosAntes);
        EXPECT_EQ(foto(f29, {QStringLiteral("F29_03")}), f29Antes);
        // The second transfer below works on these same documents, so the test cannot go on
        // without them.
        ASSERT_GT(documentosEnStaging(), 0) << "the documents stay for another try";

        install.messages().clear();
        corre(Answer::Yes);
        EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3 AND nlNumDocTXT = '55'"), 0)
            << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(filas("FacturaCompras", "nMesWrk = 3 AND sRut = 'TTTTTTTTT'"), 2);
        EXPECT_EQ(scalar(f29, QStringLiteral("SELECT ndc597 FROM F29_03")).toDouble(), 150);
        EXPECT_EQ(documentosEnStaging(), 0);
        // The next round starts from a month that holds documents of its own again.
        exec(libros, "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                     "nlNumDocTXT, ndTotNeto) VALUES (1, 3, 30, 0, '111111111', '55', 10)");
        // The messages of the completed transfer must not be taken for those of the next round,
        // which looks for the lock notice.
        install.messages().clear();
    }
}

// Another program taking the Form 29 file at the first statement no work of ours holds it after the
// transfer's feed has written 520, and keeping it: the feed and the recalculation that follows it are one
// work, so the record never holds the fed figures beside the totals of before (a recalculation once the file
// is free then changes nothing).
TEST_F(GrenloTransfer, AHoldAfterTheFeedNeverLeavesTheFedFiguresBesideTheOldTotals)
{
    mesCompleto();
    vt::db::Database& f29 = vt::f29::f29Database();
    // Stays true from the first update of F29_03 that names 520, so the hold can come at a later
    // statement than the one that wrote it.
    bool alimentado = false;
    auto retenido = std::make_unique<vt::test::StatementHold>(
        f29,
        [&](int, std::string_view sql) {
            alimentado = alimentado || (sql.starts_with("UPDATE \"F29_03\"") && sql.find("\"ndc520\"") != sql.npos);
            // sqlite3_get_autocommit() gives 0 while a transaction is open, so the file is taken
            // at the first statement outside one. If the feed committed on its own, that would be
            // the gap before the recalculation, and the old totals would stay.
            return alimentado && sqlite3_get_autocommit(f29.connection()->db);
        },
        vt::test::StatementHold::Span::ToTheEnd);
    corre(Answer::Yes);
    // If 520 was never written the hold was never taken, and the comparison at the end would prove
    // nothing.
    ASSERT_TRUE(alimentado) << install.messages().boxTexts().join('|').toStdString();
    // Releases the file, which was to be held to the end, so that the recalculation below can
    // write.
    retenido.reset();
    const auto cifras = [&] {
        QStringList c;
        for (const char* codigo : {"ndc520", "ndc537", "ndc538", "ndc89", "ndc77", "ndc91"})
            c << scalar(f29, QStringLiteral("SELECT %1 FROM F29_03").arg(QLatin1String(codigo))).toString();
        return c.join(QLatin1Char('|')).toStdString();
    };
    const std::string dejadas = cifras();
    // The fed figure did reach the record. Had nothing been stored, a record of zeros could also
    // come through the recalculation unchanged.
    EXPECT_NE(scalar(f29, QStringLiteral("SELECT ndc520 FROM F29_03")).toDouble(), 0) << dejadas;
    install.messages().clear();
    RecalculaF29(0, -1, 0);
    // Figures that do not move when recalculated were already in step with one another, so the
    // totals stored by the transfer belong to the fed 520.
    EXPECT_EQ(cifras(), dejadas) << install.messages().boxTexts().join('|').toStdString();
}

} // namespace

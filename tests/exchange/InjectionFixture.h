/*
 * Prepares an installation in which loaders can move canonical rows into a taxpayer's books, and
 * gives tests the means to build, fill, run and inspect those rows. SetUp opens the books and
 * definitions, enters four branches and creates an empty purchases table in the process file. A
 * test then adds records, calls runLoader, and checks the book tables or the outcome columns that
 * the loader wrote back. The table builders all end in createTable, which adds those outcome
 * columns, and most file helpers open their own connection by path.
 */
#pragma once
// A taxpayer with the year's books and definitions open, the import assistant's exchange
// database (IMPNOL21.MDB) and process registry, and canonical purchases tables built as the
// assistant leaves them.

#include "books/store/BooksLayout.h"
#include "books/store/BooksSession.h"
#include "form29/feed/FeedSteps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/UserSession.h"
#include "tests/books/BooksFixture.h"
#include "tests/support/admin/AdminFixture.h"

#include <map>

namespace vt::test {

class InjectionFixture : public BooksFixtureIn<AdminInstall> {
protected:
    // Path of the process file, set near the end of SetUp. runLoader and clearTables work on this
    // file alone, whereas the table builders, addRecord and marks take any path.
    QString canonica;

    void SetUp() override
    {
        // The base set-up comes first because the steps below use its folder and its open books.
        BooksFixtureIn<AdminInstall>::SetUp();
        gIdContribuyente = 7;
        gIdProducto = 2;
        openBooks(books::layout::Generation::Current);
        const QString def = folder + QStringLiteral("/Def2021.mdb");
        // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no
        // test runs on half-made definitions.
        ASSERT_TRUE(books::layout::createDefinitionsDatabase(def, books::layout::Generation::Current));
        vt::db::Error err;
        // defl() finds the database by this alias, so the alias has to be open before the first
        // statement sent to defl().
        ASSERT_TRUE(books::booksAliasManager().openAlias(def, QStringLiteral("DefL"), err))
            << describe(err).toStdString();
        // Both tables are emptied so that the four branches below are the only ones, whatever the
        // new database starts with.
        exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
        exec(defl(), QStringLiteral("DELETE FROM SucDetalles"));
        // CASMAT and S2 active in detail; S3 inactive; S4 totalized.
        const struct {
            // The item number links a branch to its monthly details, and estado and ingreso become
            // nEstado and nIngCom there.
            int item;
            const char* codigo;
            int estado, ingreso;
        } sucursales[] = {{1, "CASMAT", 1, 0}, {2, "S2", 1, 0}, {3, "S3", 0, 0}, {4, "S4", 1, 1}};
        for (const auto& s : sucursales) {
            // The code also serves as the branch name, so the two cannot be told apart by value in
            // a test.
            exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (?, ?, ?)"),
                 {s.item, QString::fromLatin1(s.codigo), QString::fromLatin1(s.codigo)});
            // Each branch gets the same state in all twelve months, 48 detail rows in total. A
            // test that needs a branch to change during the year has to update the rows of those
            // months.
            for (int mes = 1; mes <= 12; ++mes)
                exec(defl(),
                     QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nIngCom) "
                                    "VALUES (?, ?, ?, ?)"),
                     {s.item, mes, s.estado, s.ingreso});
        }
        // The two globals describe one taxpayer: the folder is the formatted number without its
        // dots, dash and check digit, so 12.345.678-5 gives 12345678.
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        gCarpetaRut = QStringLiteral("12345678");
        IniciaMarcasEstado();
        canonica = folder + QStringLiteral("/Proceso1.mdb");
        createCanonical(canonica, QStringLiteral("COMPRAS_TXT"));
    }

    // Returns a reference to the database behind the alias, so it can be used only after SetUp has
    // opened DefL.
    vt::db::Database& defl() { return books::aliasDatabase(QStringLiteral("DefL")); }

    // Opens a database file of the test (created when missing) on a connection of its own.
    static vt::db::Database open(const QString& path)
    {
        vt::db::Error err;
        // An existing file is kept, so several tables can be put in one file and later calls with
        // the same path find the earlier rows.
        if (!QFile::exists(path))
            vt::db::Database::createFile(path, err);
        vt::db::Database db;
        EXPECT_TRUE(db.open(path, err)) << describe(err).toStdString();
        return db;
    }

    static void createCanonical(const QString& path, const QString& tabla)
    {
        // Flags and codes are text here, and so is the document number, while the document date is
        // a real date column. The amounts follow as doubles.
        QString cols = QStringLiteral(
            "nAno SHORT, nMesWrk SHORT, cSucursal TEXT(20), bOrigenNacional TEXT(5), cRut TEXT(12), "
            "cNombre TEXT(100), cNumRef TEXT(16), nTipoDoc TEXT(5), dFechaDoc DATETIME, lNumDoc TEXT(20), "
            "lNumDocRef TEXT(20), cDatoUsuario TEXT(20), bDocE TEXT(5), Arecibo TEXT(5), bDocSuper TEXT(5), "
            "bINMUEBLE TEXT(5), cOtrosBR TEXT(5), b60000UTM TEXT(5)");
        for (const char* monto :
             {"dNetoOtros",       "dNetoActFijo",       "dNetoRealizable",  "dNetoGastos",      "dExenOtros",
              "dExenActFijo",     "dExenActRealizable", "dExenGastos",      "dcfotros",         "dcfactfijo",
              "dcfrealizable",    "dcfgastos",          "divairreotros",    "divairreactfijo",  "divairrerea",
              "divairregastos",   "dartsuntuarios",     "dilapagpislicwhi", "dilaimppislicwhi", "dilapagvinchachi",
              "dilaimpvinchachi", "dilapagcervezas",    "dilaimpcervezas",  "dilapagbeba",      "dilaimpbeba",
              "ILAPagBebAAzu",    "ILAImpBebAAzu",      "dBase1",           "dVariable1",       "dBase2",
              "dVariable2",       "ivatotret",          "ivaparret",        "d12Harina",        "nd4Carne",
              "dTIVAIrreActFijo", "dTIVAIrreRea",       "dTIVAIrreGastos",  "dTIVAIrreOtros"})
            cols += QStringLiteral(", ") + QString::fromLatin1(monto) + QStringLiteral(" DOUBLE");
        // The list must not end in a comma or name nErrType or cRegState, because createTable
        // appends both after it.
        createTable(path, tabla, cols);
    }

    // The canonical sales table, with every column the five sales loaders read.
    static void createSalesCanonical(const QString& path, const QString& tabla)
    {
        // Unlike purchases, a sale carries only its day in nDia, next to the year and month
        // columns, and the export dates are text. The ticket numbers are whole numbers, while
        // lNumDoc is text.
        QString cols = QStringLiteral(
            "nAno SHORT, nMesWrk SHORT, cSucursal TEXT(20), cRut TEXT(12), cNombre TEXT(60), cNumRef TEXT(16), "
            "cDatoUsuario TEXT(6), nActiv TEXT(4), nTipoDoc TEXT(5), lNumDoc TEXT(20), lNumDocRef TEXT(20), "
            "bNula TEXT(3), nDia SHORT, bDocE TEXT(3), delGiro TEXT(3), bINMUEBLE TEXT(3), cNumConocExp TEXT(50), "
            "dConocExp TEXT(20), dCumplido TEXT(20), cNumDeclaExp TEXT(50), dDeclaExp TEXT(20), "
            "cNombreMoneda TEXT(50), nTipoVta TEXT(3), cCaja TEXT(20), lBoletaIni LONG, lBoletaFin LONG, "
            "lNumBoleta LONG, nMesDev SHORT, sMaqVCPME TEXT(30)");
        for (const char* m :
             {"dTotNeto",     "dIva",         "dTotExento",       "ndIvaRetenido",     "dArtSun",
              "dLicPisVin",   "dVinChaChi",   "dBaseImpArtSun50", "dImpArtSun50",      "dBaseImpArtSun15",
              "dImpArtSun15", "ndBaseHarina", "ndBaseCarne",      "dcerveza",          "dbeba",
              "d12Harina",    "d5Carne",      "dRebaja65",        "dIVAIrrecuperable", "dBebAAzu",
              "dTipoCambio",  "dMontoMonExt", "dMontoMonNac",     "ndCantVCPME"})
            cols += QStringLiteral(", ") + QString::fromLatin1(m) + QStringLiteral(" DOUBLE");
        createTable(path, tabla, cols);
    }

    // A canonical file left ready for injection as the import assistant hands it over: its row in
    // the taxpayer's exchange database (`certType` the kind of file, 9 national sales, 12
    // purchases) and in the installation's process registry under the taxpayer's folder number.
    static void handOver(const QString& installation, const QString& carpetaRut, const QString& canonicaPath,
                         const QString& archivo, int certType, int anio)
    {
        // The two rows share the canonical path and both carry state 4. carpetaRut serves twice,
        // as the folder name under RUTS and as cRut in the registry, so both uses must get the
        // same digits.
        vt::db::Error err;
        vt::db::Database imp =
            open(installation + QStringLiteral("/RUTS/") + carpetaRut + QStringLiteral("/IMPNOL21.MDB"));
        // On a second hand-over to the same taxpayer the table is already there and this statement
        // fails. Its result is not checked, which lets the helper be called once per file.
        imp.execute(QStringLiteral("CREATE TABLE DESCFILE (cPltName TEXT(255), cFileName TEXT(255), nState SHORT, "
                                   "nVisited SHORT, nCertType SHORT, nOrigen SHORT, nDest SHORT, nAno SHORT, "
                                   "nDelType SHORT, cTimeStamp TEXT(30))"),
                    err);
        // Clears what the CREATE may have left, so that a message printed for the insert speaks of
        // the insert.
        err.clear();
        EXPECT_TRUE(imp.execute(QStringLiteral("INSERT INTO DESCFILE (cPltName, cFileName, nState, nCertType, nOrigen, "
                                               "nDest, nAno, nDelType) VALUES (?, ?, 4, ?, 4, 3, ?, 0)"),
                                {canonicaPath, archivo, certType, anio}, err))
            << describe(err).toStdString();
        // The registry belongs to the installation, not to one taxpayer, so hand-overs for several
        // folders collect in the same table. Nothing checks for an earlier row: handing over the
        // same path twice adds two.
        vt::db::Database registro = open(installation + QStringLiteral("/PAR/TolmarVIRUD21.mdb"));
        registro.execute(QStringLiteral("CREATE TABLE tblArch (cRut TEXT(9), cCanonica TEXT(255), nEstado SHORT)"),
                         err);
        err.clear();
        EXPECT_TRUE(registro.execute(QStringLiteral("INSERT INTO tblArch (cRut, cCanonica, nEstado) VALUES (?, ?, 4)"),
                                     {carpetaRut, canonicaPath}, err))
            << describe(err).toStdString();
    }

    // The canonical remunerations table; the columns a period may leave out only when asked for.
    void createRemunerations(const QString& path, const QString& tabla, bool credito = true, bool credito751 = true,
                             bool prestamo = true)
    {
        // The names differ from the purchases and sales tables: the month is nbMes and the person
        // is sRut and sNombre. Records for this table need these keys, so the purchase defaults do
        // not fit it.
        QString cols = QStringLiteral("nAno SHORT, nbMes SHORT, cSucursal TEXT(20), sRut TEXT(12), sNombre TEXT(60), "
                                      "sDatoUsuario TEXT(6), bAcogido TEXT(5), ndTipoServ TEXT(5)");
        for (const char* m :
             {"ndSueldoBase",       "ndHorasExtras",     "ndGratificacion", "ndBonos",           "ndRegalias",
              "ndOtrasRemTrib",     "ndColacion",        "ndMovilizacion",  "ndAsignacFam",      "ndOtrosIngNoRenta",
              "ndImponiblePrev",    "ndCotizSalud",      "ndCotizPension",  "ndGratificacionZF", "ndImptoUnico",
              "ndMayRetSolicitada", "ndOtrosDescuentos", "ndCotizacAdicio", "ndCotizacMutual",   "ndDepositoAPV",
              "ndCotizaVol",        "ndSeguroDesPer",    "ndSeguroDesEmp"})
            cols += QStringLiteral(", ") + QString::fromLatin1(m) + QStringLiteral(" DOUBLE");
        // The three optional columns are present by default, and each is dropped by passing false.
        // With credito false alone, ndImpCRED is missing from the table while ndImpCRED751 and
        // ndPrestamo stay.
        if (credito)
            cols += QStringLiteral(", ndImpCRED DOUBLE");
        if (credito751)
            cols += QStringLiteral(", ndImpCRED751 DOUBLE");
        if (prestamo)
            cols += QStringLiteral(", ndPrestamo DOUBLE");
        createTable(path, tabla, cols);
    }

    // A canonical table of the given columns and the two outcome columns every loader writes.
    static void createTable(const QString& path, const QString& tabla, const QString& columnas)
    {
        vt::db::Database db = open(path);
        vt::db::Error err;
        // The outcome columns have no default, so a new record holds Null in both until a loader
        // marks it. Creating the same table twice in one file fails this expectation.
        EXPECT_TRUE(db.execute(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (") + columnas
                                   + QStringLiteral(", nErrType SHORT, cRegState TEXT(1))"),
                               err))
            << describe(err).toStdString();
    }

    // One canonical record: the defaults with the given values over them (a Null is written as
    // Null).
    static void addRecord(const QString& path, const QString& tabla, std::map<QString, QVariant> v,
                          const std::map<QString, QVariant>& valores)
    {
        // v is a copy, so the caller's defaults stay unchanged. A value replaces the default only
        // when its key matches in capitals too; otherwise it becomes a second entry for the
        // column.
        for (const auto& [k, x] : valores)
            v[k] = x;
        QStringList cols, marks;
        QVariantList params;
        // One pass fills the three lists, so column, mark and value stay aligned. With nAno 2021
        // and nMesWrk 10 the statement reads (nAno,nMesWrk) VALUES (?,?) and binds 2021, then 10.
        // Columns left out of the map stay Null.
        for (const auto& [k, x] : v) {
            cols << k;
            marks << QStringLiteral("?");
            params << x;
        }
        vt::db::Database db = open(path);
        vt::db::Error err;
        EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + cols.join(u',')
                                   + QStringLiteral(") VALUES (") + marks.join(u',') + QLatin1Char(')'),
                               params, err))
            << describe(err).toStdString();
    }

    // One canonical purchase: a national invoice of October 2021 for CASMAT; values override.
    void addPurchase(const QString& path, const QString& tabla, const std::map<QString, QVariant>& valores)
    {
        // The default tax of 190 is 19% of the net 1000. Nothing is recalculated, so a test that
        // overrides dNetoGastos with 2000 still has dcfgastos at 190 unless it sets that too.
        std::map<QString, QVariant> v{{QStringLiteral("nAno"), 2021},
                                      {QStringLiteral("nMesWrk"), 10},
                                      {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                                      {QStringLiteral("bOrigenNacional"), QStringLiteral("S")},
                                      {QStringLiteral("cRut"), QStringLiteral("11.111.111-1")},
                                      {QStringLiteral("cNombre"), QStringLiteral("Proveedor Uno")},
                                      {QStringLiteral("nTipoDoc"), QStringLiteral("fa")},
                                      {QStringLiteral("dFechaDoc"), QStringLiteral("2021-10-05 00:00:00")},
                                      {QStringLiteral("lNumDoc"), QStringLiteral("100")},
                                      {QStringLiteral("bDocE"), QStringLiteral("S")},
                                      {QStringLiteral("dNetoGastos"), 1000.0},
                                      {QStringLiteral("dcfgastos"), 190.0}};
        addRecord(path, tabla, v, valores);
    }

    using Loader = int16_t (*)(vt::db::Database&, vt::db::Recordset&, int16_t&, int16_t, vt::db::Error&);

    // Runs a loader over a canonical table of the test's process file as the driver opens it.
    int16_t runLoader(Loader loader, const QString& tabla, vt::db::Error& err)
    {
        // The loader reaches the process file through an alias that lasts for this call only, so
        // the next run can open the same name again.
        auto& gestor = books::booksAliasManager();
        EXPECT_TRUE(gestor.openAlias(canonica, QStringLiteral("impcano"), err));
        int16_t resultado = 0;
        {
            // The recordset has to be editable because the loader writes each record's outcome
            // back through it. Sorting by cSucursal brings the records of a branch together, so
            // they may be visited in another order than they were added. The inner block ends the
            // recordset's life before the alias is closed below.
            auto rs = gestor.database(QStringLiteral("impcano"))
                          ->openEditable(
                              QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY cSucursal"), err);
            // The loader takes the mode by reference, so it needs a variable. It starts at 0 on
            // every run, and what the loader leaves in it is dropped.
            int16_t modo = 0;
            resultado = loader(nol(), rs, modo, gAnoTrabajo, err);
        }
        // Closing gets an error object of its own, so the caller still sees in err what the loader
        // reported.
        vt::db::Error cierre;
        gestor.closeAlias(QStringLiteral("impcano"), cierre);
        return resultado;
    }
    int16_t runLoader(Loader loader, const QString& tabla)
    {
        // For runs that should succeed: an error fails the test here. A test that expects an error
        // calls the overload above and examines err itself.
        vt::db::Error err;
        const int16_t r = runLoader(loader, tabla, err);
        EXPECT_TRUE(err.ok()) << describe(err).toStdString();
        return r;
    }

    // Empties a canonical table and the given book tables.
    void clearTables(const QString& tabla, std::initializer_list<const char*> libros)
    {
        // The books are emptied on the connection that the loaders write to, and the canonical
        // table through a new one on the process file. A test can then run several cases in a row
        // without creating its tables again.
        for (const char* t : libros)
            exec(nol(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        vt::db::Database db = open(canonica);
        vt::db::Error err;
        db.execute(QStringLiteral("DELETE FROM ") + tabla, err);
    }

    // Marks of the canonical records in their order: "nErrType/cRegState" or "-" when unmarked.
    QStringList marks(const QString& path, const QString& tabla)
    {
        vt::db::Database db = open(path);
        vt::db::Error err;
        QStringList out;
        // rowid gives the order in which the records were added, not the branch order in which
        // runLoader visits them, so the list lines up with the test's addRecord calls.
        auto rs = db.openRecordset(
            QStringLiteral("SELECT nErrType, cRegState FROM ") + tabla + QStringLiteral(" ORDER BY rowid"), err);
        // Only a Null nErrType counts as unmarked. A record with nErrType 3 and cRegState E gives
        // "3/E", and one with a Null state gives "3/".
        for (; !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QStringLiteral("-")
                                         : rs.value(0).toString() + QLatin1Char('/') + rs.value(1).toString());
        return out;
    }

    // Counts the whole table, whatever the branch or month, so earlier cases add to the number
    // unless clearTables has emptied FacturaCompras.
    int purchases() { return scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM FacturaCompras")).toInt(); }
};

} // namespace vt::test

// The set-up assistant's SQL on a small definitions database and its one-off updates.

#include "books/store/BooksLayout.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "books/store/DefinitionsDb.h"
#include "books/store/ui/DefinitionsLists.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "session/Period.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QListWidget>

using vt::books::layout::Generation;

namespace {

// Declaration order matters: folder is built from install, and def comes last so that it is
// destroyed before the install its file lives in. The helpers work on def, while the code under
// test also reads the period and the database path from globals, which is why set-up and
// openDefinitions fill those before a test calls anything.
class DefinitionsTest : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    QString folder = install.taxpayerFolder(QStringLiteral("12345678"));
    vt::db::Database def;

    void SetUp() override
    {
        // The period is held twice, in the session and in the working-period globals. Some
        // functions read one and some the other, so both are set to March 2021.
        gSesionLibros.nAno = 2021;
        gSesionLibros.nMes = 3;
        gAnoTrabajo = 2021;
        gMesTrabajo = 3;
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then carries on with a
    // closed database; the first failure reported is the one to look at. The same holds for exec.
    void openDefinitions(Generation generation = Generation::Current)
    {
        const QString path = folder + QStringLiteral("/DefL2021.mdb");
        ASSERT_TRUE(vt::books::layout::createDefinitionsDatabase(path, generation));
        vt::db::Error err;
        ASSERT_TRUE(def.open(path, err));
        // Code that is handed no open database finds the file through this path, as the basic
        // definition test does with a null pointer.
        gSesionLibros.sRutaDefinicion = path;
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        ASSERT_TRUE(def.execute(sql, params, err)) << sql.toStdString() << ": " << err.text.toStdString();
    }

    // The check is an EXPECT because ASSERT macros return without a value and so cannot be used in
    // a function that returns one.
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        const QVariant v = def.scalar(sql, params, err);
        EXPECT_TRUE(err.ok()) << sql.toStdString() << ": " << err.text.toStdString();
        return v;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // Turns each record into one string, fields joined by a bar and NULL written as "-", so
    // "2|-|9" tells a NULL from a 0 or an empty text. If the query cannot be opened the failure is
    // recorded and the list stays empty.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        vt::db::Error err;
        auto rs = def.openRecordset(sql, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    // The establishment row goes in first; CrearSucursalDef then adds its twelve months and its
    // copies of the template settings. The final 1 is the state given to the new months.
    void addBranch(long number, const QString& code, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (?, ?, ?)"),
             {qlonglong(number), code, name});
        CrearSucursalDef(def, number, 1);
    }
};

TEST_F(DefinitionsTest, TemplateHoldsHeadOfficeCodesAndMarks)
{
    openDefinitions();
    EXPECT_EQ(rows(QStringLiteral("SELECT nlNumItem, sCodSuc FROM Sucursales")),
              QStringList{QStringLiteral("1|CASMAT")});
    // One row for each month, all active. The dispatch-guide origin is 0 here, whereas a newly
    // created establishment has NULL in it.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM SucDetalles WHERE nlNumItemSuc = 1 AND nEstado = 1 AND nOriGuiaDesp = 0")),
              12);
    for (const char* table : {"ParamActividad", "ParamCompra", "ParamVenta"}) {
        const QString t = QString::fromLatin1(table);
        // Establishment number 0 is not a real establishment: its rows are the template that new
        // ones are copied from.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE nlNumItemSuc = 0")), 0)
            << table;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE sCampo LIKE 'ACT_v*'")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DescVenta WHERE nCodMonto = 80")), 1);
    // Two rows for one code: the template's and the head office's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nCodMonto = 63")), 2);

    // The books parameter database and the books template exist beside it.
    EXPECT_TRUE(vt::books::createBooksParamDatabase(folder + QStringLiteral("/BVParamNOL_2012.mdb")));
    EXPECT_TRUE(vt::books::createBooksDatabase(folder + QStringLiteral("/Nol.Mdb")));
    // Creating a database where one already exists is refused, so the existing file is not
    // replaced.
    EXPECT_FALSE(vt::books::createBooksDatabase(folder + QStringLiteral("/Nol.Mdb")));
}

TEST_F(DefinitionsTest, NewEstablishmentCopiesTheTemplateInOneGo)
{
    openDefinitions();
    // One template code is switched off first, so the comparison below can only hold if the
    // enabled state is copied along with the codes.
    exec(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 0 WHERE nlNumItemSuc = 0 AND nCodMonto = 12"));
    exec(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc) VALUES (5, 'SUC5')"));
    // March exists already: refused alone, the rest goes on.
    exec(QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (5, 3, 0)"));

    CrearSucursalDef(def, 5, 1);

    // Eleven months are added to the March row inserted by hand. March keeps its state 0, which is
    // why only 11 of the 12 are active.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SucDetalles WHERE nlNumItemSuc = 5")), 12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SucDetalles WHERE nlNumItemSuc = 5 AND nEstado = 1")), 11);
    // The March row named no origins when it was inserted, yet it counts among the 12, so it too
    // reads 9 in both and NULL for the dispatch guides.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM SucDetalles WHERE nlNumItemSuc = 5 AND nOriCom = 9 AND nOriVenBol = 9 "
                  "AND nOriGuiaDesp IS NULL")),
              12);
    for (const char* table : {"ParamActividad", "ParamCompra", "ParamVenta"}) {
        const QString t = QString::fromLatin1(table);
        const QString key =
            t == QStringLiteral("ParamActividad") ? QStringLiteral("nCodActividad") : QStringLiteral("nCodMonto");
        EXPECT_EQ(rows(QStringLiteral("SELECT %1, nHabilitado FROM %2 WHERE nlNumItemSuc = 5 ORDER BY %1").arg(key, t)),
                  rows(QStringLiteral("SELECT %1, nHabilitado FROM %2 WHERE nlNumItemSuc = 0 ORDER BY %1").arg(key, t)))
            << table;
    }

    // Months 3 to 12 become inactive, which makes 10 rows; January and February stay active, and
    // the head office is untouched.
    GrabarEstadoSucursalDesdeMes(def, 5, 3, 0);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT nMesWrk FROM SucDetalles WHERE nlNumItemSuc = 5 AND nEstado = 0 ORDER BY nMesWrk"))
            .size(),
        10);
    EXPECT_EQ(count(QStringLiteral("SELECT nEstado FROM SucDetalles WHERE nlNumItemSuc = 1 AND nMesWrk = 4")), 1);

    // The head office is active in February as well, but only SUC5 is returned: establishment 1 is
    // left out of this list.
    auto rs = TraerSucursalesMes(def, 2);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("sCodSuc")).toString(), QStringLiteral("SUC5"));
}

TEST_F(DefinitionsTest, LookUpsTakeTypedTextAsAParameter)
{
    openDefinitions();
    exec(QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nEstado) VALUES ('110', 'Ventas', 2, 1)"));
    exec(QStringLiteral("INSERT INTO Descuentos (nlCodigo, sDescripcion, nEstado) VALUES (15, 'Prestamo', 1)"));

    // Codes match whatever their case. The apostrophe in the next look-up travels as a bound
    // value, so the result is simply no match, and gNumErrDef stays 0 instead of reporting a
    // syntax error.
    EXPECT_TRUE(ExisteCodSucursal(def, QStringLiteral("casmat")));
    EXPECT_FALSE(ExisteCodSucursal(def, QStringLiteral("O'Higgins")));
    EXPECT_EQ(gNumErrDef, 0);
    EXPECT_EQ(TraerCodSucursal(def, 1), QStringLiteral("CASMAT"));
    // An unknown number gives an empty text rather than an error.
    EXPECT_EQ(TraerCodSucursal(def, 99), QString());
    EXPECT_TRUE(ExisteCuenta(def, QStringLiteral("110")));
    // The whole text is compared with the account number as one value; its quotes and OR never
    // become part of the SQL.
    EXPECT_FALSE(ExisteCuenta(def, QStringLiteral("110' OR '1'='1")));
    EXPECT_TRUE(ExisteDescuento(def, 15));
    EXPECT_FALSE(ExisteDescuento(def, 16));
    // The one account has nTipoCuenta 2, which puts it in the first list and keeps it out of the
    // second.
    EXPECT_EQ(TraerCuentasAbono(def).recordCount(), 1);
    EXPECT_EQ(TraerCuentasCargo(def).recordCount(), 0);
    EXPECT_EQ(TraerDescuentos(def).recordCount(), 1);
}

TEST_F(DefinitionsTest, OneOffUpdatesRunOnceAndAreMarkedOnlyAfterSuccess)
{
    openDefinitions(Generation::Older);
    exec(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc) VALUES (2, 'SUC2')"));
    // Set before the updates run, because one of them copies this displayed text into
    // cDescTributaria for code 48.
    exec(QStringLiteral("UPDATE DescCompra SET cDescDespliegue = 'Mostrado' WHERE nCodMonto = 48"));
    EXPECT_FALSE(def.columnExists(QStringLiteral("SucDetalles"), QStringLiteral("nSucGuiaDesp")));

    {
        // The marks carry today's date with the regional date separator.
        vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
        vt::books::runOneOffDefinitionUpdates(def);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'ACT_v200911'")).toString(),
              QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));

    // Code 80 arrives switched off for the template and for both establishments, so an update
    // never enables an amount nobody chose.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT nlNumItemSuc, nHabilitado FROM ParamVenta WHERE nCodMonto = 80 ORDER BY nlNumItemSuc")),
              (QStringList{QStringLiteral("0|0"), QStringLiteral("1|0"), QStringLiteral("2|0")}));
    // Establishment 2 was inserted without any settings rows, and unlike code 80, code 63 is not
    // added to it.
    EXPECT_EQ(rows(QStringLiteral("SELECT nlNumItemSuc FROM ParamCompra WHERE nCodMonto = 63 ORDER BY nlNumItemSuc")),
              (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cDescTributaria FROM DescCompra WHERE nCodMonto = 48")).toString(),
              QStringLiteral("Mostrado"));
    // The new dispatch-guide columns are filled with 0 rather than left NULL. The 12 rows are the
    // head office's, as SUC2 has no months.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM SucDetalles WHERE nOriGuiaDesp = 0 AND nIngGuiaDesp = 0 AND nSucGuiaDesp = 0")),
              12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE sCampo LIKE 'ACT_v*'")), 4);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    // The second run finds the marks and must leave the data alone; a repeated insert or reset
    // would show up in this full-table comparison. Parametros likewise stays at 5 rows, four of
    // them marks.
    const QStringList before = rows(QStringLiteral("SELECT * FROM ParamVenta ORDER BY nCodMonto, nlNumItemSuc"));
    vt::books::runOneOffDefinitionUpdates(def);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ParamVenta ORDER BY nCodMonto, nlNumItemSuc")), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Parametros")), 5);
}

TEST_F(DefinitionsTest, FailedOneOffUpdateIsNotMarked)
{
    openDefinitions(Generation::Older);
    // Code 80 cannot be added while the template row is locked out by a trigger.
    exec(QStringLiteral("CREATE TRIGGER NoCode80 BEFORE INSERT ON ParamVenta WHEN NEW.nCodMonto = 80 "
                        "BEGIN SELECT RAISE(ABORT, 'no'); END"));

    vt::books::runOneOffDefinitionUpdates(def);

    // Each update succeeds or fails by itself. The one for code 80 loses its mark and also the
    // description row, while ACT_v200819 is still applied and marked, and the user sees a single
    // message.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE sCampo = 'ACT_v200318'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DescVenta WHERE nCodMonto = 80")), 0); // rolled back whole
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE sCampo = 'ACT_v200819'")), 1);
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith(QStringLiteral("Error ")));

    // Next load: the cause is gone, the update runs and is marked.
    exec(QStringLiteral("DROP TRIGGER NoCode80"));
    vt::books::runOneOffDefinitionUpdates(def);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE sCampo = 'ACT_v200318'")), 1);
    // The retry adds the template row and the head office row; nothing left from the failed
    // attempt gets in its way.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamVenta WHERE nCodMonto = 80")), 2);
}

TEST_F(DefinitionsTest, LoadingBookSettingsWritesNothingAndSavingWritesEveryListedBook)
{
    openDefinitions();
    addBranch(2, QStringLiteral("SUC2"), QStringLiteral("Norte"));
    addBranch(3, QStringLiteral("SUC3"), QStringLiteral("Sur"));
    // The head office's nSuc flags decide which books a branch may be given. These three open
    // books 2, 6 and 7, so only those appear when branch 3 is loaded.
    exec(QStringLiteral("UPDATE SucDetalles SET nSucCom = 1, nSucVenBol = 1, nSucGuiaDesp = 1 WHERE nlNumItemSuc = 1"));
    exec(QStringLiteral("UPDATE SucDetalles SET nOriCom = 0, nIngCom = 1 WHERE nlNumItemSuc = 2"));
    const QStringList before = rows(QStringLiteral("SELECT * FROM SucDetalles ORDER BY nlNumItemSuc, nMesWrk"));

    // Loading fills the working table TiposIngreso, which the user edits and the save functions
    // read back. A NULL entry mode, or a NULL dispatch-guide origin, appears there as 0, but
    // SucDetalles itself must not change, hence the comparison with the earlier snapshot.
    auto rs = CargarTiposIngreso(def, 3, 3, true);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rows(QStringLiteral("SELECT nLibro, nIngreso, nOrigen FROM TiposIngreso")),
              (QStringList{QStringLiteral("2|0|9"), QStringLiteral("6|0|9"), QStringLiteral("7|0|0")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM SucDetalles ORDER BY nlNumItemSuc, nMesWrk")), before);
    EXPECT_FALSE(ExisteOrigenLibroSucursales(def, 7, 3)); // empty dispatch-guide origins do not count

    // The user makes receipts totalized and assigns purchases; saved from June to December.
    exec(QStringLiteral("UPDATE TiposIngreso SET nIngreso = 1 WHERE nLibro = 6"));
    exec(QStringLiteral("UPDATE TiposIngreso SET nOrigen = 0 WHERE nLibro = 2"));
    // Month 3 with the switch set writes March to December. February keeps "2|-|9|9|-", while
    // March and December both become "1|0|9|0": receipts totalized, purchases assigned, receipts
    // origin still 9, purchases entry mode 0.
    GrabarTiposIngreso(def, 3, 3, true);
    EXPECT_EQ(rows(QStringLiteral("SELECT nMesWrk, nIngVenBol, nOriCom, nOriVenBol, nIngCom FROM SucDetalles WHERE "
                                  "nlNumItemSuc = 3 AND nMesWrk IN (2, 3, 12) ORDER BY nMesWrk")),
              (QStringList{QStringLiteral("2|-|9|9|-"), QStringLiteral("3|1|0|9|0"), QStringLiteral("12|1|0|9|0")}));
    // The book left as it was shown is written too: its empty entry mode becomes the "Detallado"
    // the step showed, and the dispatch guides take their row.
    EXPECT_EQ(rows(QStringLiteral("SELECT nIngGuiaDesp, nOriGuiaDesp, nSucCom FROM SucDetalles WHERE nlNumItemSuc = 3 "
                                  "AND nMesWrk = 3")),
              QStringList{QStringLiteral("0|0|-")});
    // Branch 2 keeps its own settings.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT nOriCom, nIngCom, nOriVenBol FROM SucDetalles WHERE nlNumItemSuc = 2 AND nMesWrk = 3")),
              QStringList{QStringLiteral("0|1|9")});
    // The working table is shared by branches and the head office. It is emptied here, not
    // dropped, so it can still be queried and loaded again.
    EliminarTiposIngreso(def);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TiposIngreso")), 0);

    // Head office: all seven books, only the month given when the switch is clear.
    CargarTiposIngreso(def, 1, 6, false);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TiposIngreso")), 7);
    // Withdraws the dispatch guides from the branches. With the switch clear only June takes the
    // 0; July keeps 1.
    exec(QStringLiteral("UPDATE TiposIngreso SET nSucursal = 0 WHERE nLibro = 7"));
    GrabarTiposIngresoSucursal(def, 1, 6, false);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT nMesWrk, nSucGuiaDesp, nSucCom FROM SucDetalles WHERE nlNumItemSuc = 1 AND nMesWrk "
                            "IN (6, 7) ORDER BY nMesWrk")),
        (QStringList{QStringLiteral("6|0|1"), QStringLiteral("7|1|1")}));
    // From the month to December: a later month whose setting of an unchanged book differs takes
    // the month's, every book of it.
    EliminarTiposIngreso(def);
    // Makes September differ from June in two books that are not edited afterwards, to show that a
    // save up to December also levels those.
    exec(QStringLiteral("UPDATE SucDetalles SET nIngRem = 1, nSucRet = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 9"));
    CargarTiposIngreso(def, 1, 6, false);
    GrabarTiposIngresoSucursal(def, 1, 6, true);
    // June's values, including the dispatch-guide 0 from the earlier save, now fill September and
    // December. May lies before the month and keeps its 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT nMesWrk, nIngRem, nSucRet, nSucGuiaDesp, nSucCom FROM SucDetalles WHERE "
                                  "nlNumItemSuc = 1 AND nMesWrk IN (5, 6, 9, 12) ORDER BY nMesWrk")),
              (QStringList{QStringLiteral("5|0|0|1|1"), QStringLiteral("6|0|0|0|1"), QStringLiteral("9|0|0|0|1"),
                           QStringLiteral("12|0|0|0|1")}));

    // All seven start at -1, a value no setting has here, so a result that was not written would
    // be noticed. April is read because the save from March must have reached it.
    int rem = -1, ret = -1, com = -1, venNac = -1, venExp = -1, venBol = -1, guia = -1;
    ASSERT_TRUE(LeerTiposIngresoSucursal(def, 3, 4, rem, ret, com, venNac, venExp, venBol, guia));
    EXPECT_EQ(venBol, 1);
    EXPECT_EQ(com, 0);

    EXPECT_TRUE(ExisteOrigenLibroSucursales(def, 2, 3)); // branch 2 keeps purchases
    EXPECT_TRUE(HayLibrosAsignadosMes(def, 3));
}

TEST_F(DefinitionsTest, BasicDefinitionSetsEveryBookTotalized)
{
    openDefinitions(Generation::Older);
    addBranch(3, QStringLiteral("SUC3"), QStringLiteral("Sur"));
    // Closed because the next call gets a null pointer and has to open the file itself through the
    // session's path.
    def.close();

    vt::db::Database* lent = nullptr;
    AsignarDefinicionBasica(lent, 3, 4, true);
    // The caller's pointer is still null afterwards, so no open database is handed back and the
    // test must open its own.
    EXPECT_EQ(lent, nullptr);

    vt::db::Error err;
    ASSERT_TRUE(def.open(gSesionLibros.sRutaDefinicion, err));
    // Only April onwards changes: entry modes become 1 and origins 0, while March keeps its NULL
    // and 9.
    EXPECT_EQ(rows(QStringLiteral("SELECT nMesWrk, nIngCom, nOriCom, nIngGuiaDesp, nOriGuiaDesp FROM SucDetalles WHERE "
                                  "nlNumItemSuc = 3 AND nMesWrk IN (3, 4, 12) ORDER BY nMesWrk")),
              (QStringList{QStringLiteral("3|-|9|0|0"), QStringLiteral("4|1|0|1|0"), QStringLiteral("12|1|0|1|0")}));
    // Counted without an establishment filter, so no amount may be left switched off anywhere, the
    // template included.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nHabilitado = 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamVenta WHERE nHabilitado = 0")), 0);
}

TEST_F(DefinitionsTest, FinalChecksAndTaxBlocks)
{
    openDefinitions();
    addBranch(2, QStringLiteral("SUC2"), QStringLiteral("Norte"));
    addBranch(3, QStringLiteral("SUC3"), QStringLiteral("Sur"));
    exec(QStringLiteral("UPDATE ParamActividad SET nHabilitado = 0 WHERE nlNumItemSuc = 3"));
    exec(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 0 WHERE nlNumItemSuc = 3"));
    // Code 41 alone does not count as a purchase amount: the check below still reports
    // establishment 3 as having none.
    exec(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 3 AND nCodMonto = 41"));

    vt::db::Recordset rs;
    // These checks return true when something is wrong and leave the establishments concerned in
    // rs, which is reused from call to call. Only "Sur" had its activities switched off, so it is
    // the single record.
    EXPECT_TRUE(SucursalesSinActividad(def, rs));
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("sNomSuc")).toString(), QStringLiteral("Sur"));
    EXPECT_TRUE(SucursalesSinMontosCompra(def, rs));
    EXPECT_FALSE(SucursalesSinMontosVenta(def, rs));
    // No helper query may remain in the database once the checks are done.
    EXPECT_FALSE(def.queryExists(QStringLiteral("Tmp1")));

    struct Case {
        const char* setup;
        bool expected;
    };
    // The cases build on each other, so their order matters. Code 14 switched on gives a taxed
    // amount, switching it off removes it, and code 21 switched on afterwards still gives none.
    for (const Case& c :
         {Case{"UPDATE ParamCompra SET nHabilitado = 0 WHERE nlNumItemSuc = 3", false},
          Case{"UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 3 AND nCodMonto = 14", true},
          Case{"UPDATE ParamCompra SET nHabilitado = 0 WHERE nlNumItemSuc = 3 AND nCodMonto = 14", false},
          Case{"UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 3 AND nCodMonto = 21", false}}) {
        exec(QString::fromLatin1(c.setup));
        EXPECT_EQ(HayMontosAfectosCompra(def, 3), c.expected) << c.setup;
    }
    EXPECT_TRUE(HayMontosAfectosVenta(def, 1));
    // Switching off code 10 alone is enough to leave establishment 2 without taxed sales, although
    // its other sales codes were not touched.
    exec(QStringLiteral("UPDATE ParamVenta SET nHabilitado = 0 WHERE nlNumItemSuc = 2 AND nCodMonto = 10"));
    EXPECT_FALSE(HayMontosAfectosVenta(def, 2));

    exec(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nCodMonto BETWEEN 42 AND 47 OR nCodMonto = 64"));
    // For an ordinary branch only its own rows change: six codes from 42 to 47 plus 64 make the 7
    // counted over all establishments.
    HabilitarImptosCompraSucursal(def, 3, 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nHabilitado = 0 AND (nCodMonto BETWEEN 42 AND 47 "
                             "OR nCodMonto = 64)")),
        7);
    // The same call for establishment 1 spreads to everyone. The count has no establishment filter
    // and falls to 0, so the template and branch 2 were switched off too.
    HabilitarImptosCompraSucursal(def, 1, 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nHabilitado = 1 AND (nCodMonto BETWEEN 42 AND 47 "
                             "OR nCodMonto = 64)")),
        0);

    GrabarVersionDefinicion(def, 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'")).toString(),
              QStringLiteral("7"));
}

TEST_F(DefinitionsTest, EstablishmentListsShowTheTemplateAndSaveTheSelection)
{
    openDefinitions();
    // The template enables codes 0, 1 and 2, and the head office 1 and 3. The list offers the
    // template's three and checks those the establishment also has, which leaves only code 1
    // checked.
    exec(QStringLiteral("UPDATE ParamActividad SET nHabilitado = CASE WHEN nCodActividad < 3 THEN 1 ELSE 0 END WHERE "
                        "nlNumItemSuc = 0"));
    exec(QStringLiteral("UPDATE ParamActividad SET nHabilitado = CASE WHEN nCodActividad IN (1, 3) THEN 1 ELSE 0 END "
                        "WHERE nlNumItemSuc = 1"));
    QListWidget list;
    wdbCargarActividadesSucursal(def, QStringLiteral("CASMAT"), &list);
    ASSERT_EQ(list.count(), 3);
    QList<qlonglong> checked;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            checked << list.item(i)->data(Qt::UserRole).toLongLong();
    EXPECT_EQ(checked, QList<qlonglong>{1});

    // Saving also switches off code 3, which was enabled but never listed because the template
    // lacks it. What the list does not show is therefore lost on save.
    GrabarActividadesSucursal(def, 1, &list);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT nCodActividad FROM ParamActividad WHERE nlNumItemSuc = 1 AND nHabilitado = 1")),
        QStringList{QStringLiteral("1")});

    // Purchase amounts of an establishment with nothing selected: its tax codes go off too.
    exec(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 48"));
    wdbCargarMontosCompraSucursal(def, QStringLiteral("CASMAT"), &list);
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setCheckState(Qt::Unchecked);
    // Reports back that no amount stayed selected; it starts false so that the true below must
    // come from the call.
    bool off = false;
    GrabarMontosCompraSucursal(def, 1, &list, off);
    EXPECT_TRUE(off);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nlNumItemSuc = 1 AND nHabilitado = 1")), 0);

    // With nothing enabled in the template there is nothing to offer: the rows of the previous
    // load are cleared and the user is told.
    exec(QStringLiteral("UPDATE ParamActividad SET nHabilitado = 0 WHERE nlNumItemSuc = 0"));
    wdbCargarActividadesSucursal(def, QStringLiteral("CASMAT"), &list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("Esto no debería ocurrir")});
}

TEST_F(DefinitionsTest, TemplateTaxCodesFollowThePeriod)
{
    openDefinitions();
    exec(QStringLiteral("DELETE FROM ParamCompra WHERE nCodMonto = 64"));
    exec(QStringLiteral("DELETE FROM DescCompra WHERE nCodMonto = 64"));
    // Asking for the codes is not a pure read: from October 2014 on, the call adds code 64 where
    // it is missing.
    auto codes = [&] {
        QStringList out;
        auto rs = TraerImptosCompraPlantilla(def);
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("nCodMonto")).toString();
        return out;
    };
    // The working period decides.
    gAnoTrabajo = 2014;
    // September 2014 is the last month without the code, so the call must neither list it nor add
    // its description.
    gMesTrabajo = 9;
    EXPECT_FALSE(codes().contains(QStringLiteral("64")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DescCompra WHERE nCodMonto = 64")), 0);
    gMesTrabajo = 10;
    EXPECT_TRUE(codes().contains(QStringLiteral("64")));
    EXPECT_TRUE(codes().contains(QStringLiteral("64")));
    // Two calls have run, yet there is one row for the template and one for the head office, both
    // switched off.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT nlNumItemSuc, nHabilitado FROM ParamCompra WHERE nCodMonto = 64 ORDER BY nlNumItemSuc")),
              (QStringList{QStringLiteral("0|0"), QStringLiteral("1|0")}));

    EXPECT_TRUE(HayActividadesPlantilla(def));
    // Leaves the template without its basic amounts. The configuring call then reports true and
    // switches off the codes from 30 up, in all establishments.
    exec(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 0 WHERE nlNumItemSuc = 0 AND nCodMonto <= 14"));
    bool off = false;
    wdbConfigurarMontosCompra(def, off);
    EXPECT_TRUE(off);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nCodMonto >= 30 AND nHabilitado = 1")), 0);
    HabilitarCodigoCompra(def, 11, 1);
    // The flag still holds true from the previous call, so the false below shows that it is
    // written on both outcomes.
    wdbConfigurarMontosCompra(def, off);
    EXPECT_FALSE(off);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nCodMonto = 11 AND nHabilitado = 1")), 2);
}

TEST_F(DefinitionsTest, EstablishmentWhoseCopyCannotBeReadGetsNoRowsAtAll)
{
    openDefinitions();
    exec(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc) VALUES (4, 'SUC4')"));
    // The sales settings are one of three tables copied, so the creation fails partway. The months
    // and purchase rows must be undone with it, unlike a month that already exists, which is
    // skipped without stopping the rest.
    exec(QStringLiteral("DROP TABLE ParamVenta"));

    CrearSucursalDef(def, 4, 1);

    EXPECT_NE(gNumErrDef, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SucDetalles WHERE nlNumItemSuc = 4")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ParamCompra WHERE nlNumItemSuc = 4")), 0);
}

TEST_F(DefinitionsTest, PurchasePrintOrderRowsAreAddedOnce)
{
    openDefinitions(Generation::Older);
    // AgregarOrdenImpCompras takes no database: it works through the alias manager, so the
    // definitions must be open there as "DefL" first. The test reads through def, a separate
    // connection to the same file.
    vt::db::AliasManager& manager = vt::books::booksAliasManager();
    vt::db::Error err;
    ASSERT_TRUE(manager.openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err));
    // A sales row of type 8 does not stand for the purchases one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OrdenImpresion WHERE nbTipoDoc = 8 AND nbLibro <> 2")), 1);

    // The second call must add nothing. The test for an existing row has to include the book, or
    // the sales row of type 8 would keep the purchases one from being added.
    AgregarOrdenImpCompras();
    AgregarOrdenImpCompras();

    // Print positions may repeat: types 6 and 8 both take position 8, so the position does not
    // identify a row.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT nbTipoDoc, nbOrdenImp, sDescripImpre FROM OrdenImpresion WHERE nbLibro = 2 AND "
                            "nbTipoOrigen = 30 AND nbTipoDoc >= 6 AND nbTipoDoc <= 8 ORDER BY nbTipoDoc")),
        (QStringList{QStringLiteral("6|8|Nota Créd. F Comp"), QStringLiteral("7|9|Nota Déb. F Comp"),
                     QStringLiteral("8|8|Créd. Impto. Timbre")}));
}

} // namespace

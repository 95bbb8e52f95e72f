// Purchases injected from the import assistant's canonical records: the stored document and the
// record's mark for each canonical value and period, the frame's checks around a file, and the
// code translations.

#include "admin/Constante_CP.h"
#include "admin/TaxpayerRules.h"
#include "exchange/loading/internal/ImportFrame.h"
#include "exchange/loading/internal/PurchasesLoader.h"
#include "platform/db/Recordset.h"
#include "session/InjectionState.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class ImportedPurchases : public InjectionFixture {
protected:
    const QString tabla = QStringLiteral("COMPRAS_TXT");

    // Runs the loader over the canonical table as the driver opens it.
    int16_t load(vt::db::Error& err)
    {
        auto& gestor = books::booksAliasManager();
        EXPECT_TRUE(gestor.openAlias(canonica, QStringLiteral("impcano"), err));
        int16_t resultado = 0;
        {
            auto rs = gestor.database(QStringLiteral("impcano"))
                          ->openEditable(QStringLiteral("SELECT * FROM COMPRAS_TXT ORDER BY cSucursal"), err);
            int16_t modo = 0;
            resultado = CargaComprasImportadas(nol(), rs, modo, gAnoTrabajo, err);
        }
        vt::db::Error cierre;
        gestor.closeAlias(QStringLiteral("impcano"), cierre);
        return resultado;
    }
    int16_t load()
    {
        vt::db::Error err;
        const int16_t r = load(err);
        EXPECT_TRUE(err.ok()) << describe(err).toStdString();
        return r;
    }
    QVariant stored(const QString& column)
    {
        return scalar(nol(), QStringLiteral("SELECT ") + column
                                 + QStringLiteral(" FROM FacturaCompras ORDER BY "
                                                  "nlNumItem DESC LIMIT 1"));
    }
    void clear()
    {
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        exec(nol(), QStringLiteral("DELETE FROM FacCompraDetalle"));
        vt::db::Database db = open(canonica);
        vt::db::Error err;
        db.execute(QStringLiteral("DELETE FROM COMPRAS_TXT"), err);
    }
};

TEST_F(ImportedPurchases, CanonicalValuesToStoredDocument)
{
    const QString blancos(9, QLatin1Char(' '));
    struct Case {
        const char* nombre;
        int anio, mes; // working period
        std::map<QString, QVariant> valores;
        const char* columna;
        QVariant esperado;
    };
    const Case cases[] = {
        {"national S", 2021, 10, {}, "Cat(nbTipoCompra, '/', sRut)", QStringLiteral("30/111111111")},
        {"national blank origin",
         2021,
         10,
         {{QStringLiteral("bOrigenNacional"), QStringLiteral("  ")}},
         "nbTipoCompra",
         30},
        {"' s' is imported",
         2021,
         10,
         {{QStringLiteral("bOrigenNacional"), QStringLiteral(" s")}, {QStringLiteral("cNumRef"), QStringLiteral("R1")}},
         "nbTipoCompra",
         31},
        {"imported before 201708",
         2017,
         7,
         {{QStringLiteral("nAno"), 2017},
          {QStringLiteral("bOrigenNacional"), QStringLiteral("No")},
          {QStringLiteral("cNumRef"), QStringLiteral("R1")}},
         "sRut",
         QStringLiteral("XXXXXXXXX")},
        {"imported from 201708",
         2017,
         8,
         {{QStringLiteral("nAno"), 2017},
          {QStringLiteral("bOrigenNacional"), QStringLiteral("N")},
          {QStringLiteral("cNumRef"), QStringLiteral("R1")}},
         "sRut",
         QStringLiteral("111111111")},
        {"imported empty RUT",
         2017,
         8,
         {{QStringLiteral("nAno"), 2017},
          {QStringLiteral("bOrigenNacional"), QStringLiteral("N")},
          {QStringLiteral("cNumRef"), QStringLiteral("R1")},
          {QStringLiteral("cRut"), QVariant()}},
         "sRut",
         blancos},
        {"TI keeps no supplier",
         2021,
         10,
         {{QStringLiteral("nTipoDoc"), QStringLiteral("TI")}},
         "Cat(nbTipoDoc, '/', sRut)",
         QStringLiteral("8/") + blancos},
        {"ex for purchases", 2021, 10, {{QStringLiteral("nTipoDoc"), QStringLiteral(" EX ")}}, "nbTipoDoc", 5},
        {"long referred number",
         2021,
         10,
         {{QStringLiteral("lNumDocRef"), QStringLiteral("1234567890")}},
         "nlNumDocRef",
         12345678},
        {"null user code", 2021, 10, {}, "sCodDatoUsuario", QStringLiteral("0")},
        {"user code given",
         2021,
         10,
         {{QStringLiteral("cDatoUsuario"), QStringLiteral("AB12")}},
         "sCodDatoUsuario",
         QStringLiteral("AB12")},
        {"fuel with switch",
         2021,
         10,
         {{QStringLiteral("dBase1"), 100.0},
          {QStringLiteral("dVariable1"), 20.0},
          {QStringLiteral("dBase2"), 50.0},
          {QStringLiteral("dVariable2"), 7.0}},
         "Cat(ndImpto_c127, '/', ndImpto_c544)",
         QStringLiteral("120/57")},
        {"fuel without switch",
         2021,
         10,
         {{QStringLiteral("dBase2"), 50.0},
          {QStringLiteral("dVariable2"), 7.0},
          {QStringLiteral("b60000UTM"), QStringLiteral("N")}},
         "ndImpto_c544",
         50},
        {"fuel before 201102",
         2011,
         1,
         {{QStringLiteral("nAno"), 2011}, {QStringLiteral("nMesWrk"), 1}, {QStringLiteral("dBase1"), 100.0}},
         "Nz(ndImpto_c127, 0)",
         0},
        {"electronic 'Si'", 2021, 10, {{QStringLiteral("bDocE"), QStringLiteral("Si")}}, "bDocE", -1},
        {"electronic 'No'", 2021, 10, {{QStringLiteral("bDocE"), QStringLiteral("No")}}, "bDocE", 0},
        {"acknowledgement n", 2021, 10, {{QStringLiteral("Arecibo"), QStringLiteral("N")}}, "ARecibo", 0},
        {"acknowledgement x", 2021, 10, {{QStringLiteral("Arecibo"), QStringLiteral("x")}}, "ARecibo", 1},
        {"acknowledgement Null", 2021, 10, {}, "ARecibo", 0},
        {"supermarket 'no'", 2021, 10, {{QStringLiteral("bDocSuper"), QStringLiteral("no")}}, "bDocSuper", -1},
        {"supermarket Null", 2021, 10, {}, "bDocSuper", 0},
        {"credit note keeps its sign",
         2021,
         10,
         {{QStringLiteral("nTipoDoc"), QStringLiteral("nc")}},
         "Cat(nbTipoDoc, '/', ndNetoGastos)",
         QStringLiteral("2/1000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        clear();
        setPeriod(c.anio, c.mes);
        addPurchase(canonica, tabla, c.valores);
        EXPECT_EQ(load(), 0);
        EXPECT_EQ(marks(canonica, tabla), QStringList{QStringLiteral("0/ ")});
        EXPECT_EQ(stored(QString::fromLatin1(c.columna)).toString(), c.esperado.toString());
    }
}

TEST_F(ImportedPurchases, OnlyARecordWithTheIncomeAnswerStoresIt)
{
    // A record without the answer still reads as above the threshold for its own figures, but
    // leaves the taxpayer's stored answer (or its absence) as it was.
    struct Case {
        const char* nombre;
        const char* guardada; // the stored answer before the file; nullptr: none
        QVariant marca;
        int16_t despues;
        double c544;
    };
    const Case cases[] = {
        {"no answer keeps No", "0", QVariant(), 0, 57},
        {"SI", "0", QStringLiteral("SI"), 1, 57},
        {"N", "1", QStringLiteral("N"), 0, 50},
        {"no answer and none stored", nullptr, QVariant(), 99, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        clear();
        install.exec(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD"));
        if (c.guardada)
            Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("IMPESP2021"),
                                      QLatin1String(c.guardada), QStringLiteral("INTEGER"));
        addPurchase(canonica, tabla,
                    {{QStringLiteral("dBase2"), 50.0},
                     {QStringLiteral("dVariable2"), 7.0},
                     {QStringLiteral("b60000UTM"), c.marca}});
        EXPECT_EQ(load(), 0);
        EXPECT_EQ(LeeImpEsp(), c.despues);
        EXPECT_EQ(stored(QStringLiteral("ndImpto_c544")).toDouble(), c.c544);
    }
}

TEST_F(ImportedPurchases, FileChecksAndRejections)
{
    // Another year: nothing deleted or marked.
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nlNumDoc) VALUES (1, 10, 1)"));
    addPurchase(canonica, tabla, {{QStringLiteral("nAno"), 2020}});
    EXPECT_EQ(load(), 1614);
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(marks(canonica, tabla), QStringList{QStringLiteral("-")});

    // Blank and CASMAT are one head office, cleared once; S2 cleared before its first record;
    // a row of month 10 of S4 (not in the file) stays.
    clear();
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nlNumDoc) VALUES (1, 10, 1)"));
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nlNumDoc) VALUES (2, 10, 1)"));
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nlNumDoc) VALUES (4, 10, 1)"));
    addPurchase(canonica, tabla,
                {{QStringLiteral("cSucursal"), QVariant()}, {QStringLiteral("lNumDoc"), QStringLiteral("1")}});
    addPurchase(
        canonica, tabla,
        {{QStringLiteral("cSucursal"), QStringLiteral("AAA")}, {QStringLiteral("lNumDoc"), QStringLiteral("9")}});
    exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc) VALUES (5, 'AAA')"));
    exec(defl(),
         QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nIngCom) VALUES (5, 10, 1, 0)"));
    addPurchase(canonica, tabla, {{QStringLiteral("lNumDoc"), QStringLiteral("2")}});
    addPurchase(
        canonica, tabla,
        {{QStringLiteral("cSucursal"), QStringLiteral("S2")}, {QStringLiteral("lNumDoc"), QStringLiteral("3")}});
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nlNumItemSuc = 1")).toInt(), 2);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nlNumItemSuc = 2")).toInt(), 1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nlNumItemSuc = 4")).toInt(), 1);

    // A duplicate in the middle: its mark is the result, the others are injected; an inactive
    // establishment later stops the file there, leaving that record unmarked.
    clear();
    addPurchase(canonica, tabla, {{QStringLiteral("lNumDoc"), QStringLiteral("1")}});
    addPurchase(canonica, tabla, {{QStringLiteral("lNumDoc"), QStringLiteral("1")}});
    addPurchase(canonica, tabla, {{QStringLiteral("lNumDoc"), QStringLiteral("2")}});
    addPurchase(canonica, tabla, {{QStringLiteral("cSucursal"), QStringLiteral("S3")}});
    EXPECT_EQ(load(), 22);
    EXPECT_EQ(marks(canonica, tabla), (QStringList{QStringLiteral("0/ "), QStringLiteral("713/X"),
                                                   QStringLiteral("0/ "), QStringLiteral("-")}));
    EXPECT_EQ(purchases(), 2);

    // A nameless new supplier: 709, and its switch still set on nobody; a totalized
    // establishment on the first record: 22 and nothing changes.
    clear();
    addPurchase(canonica, tabla,
                {{QStringLiteral("cNombre"), QVariant()}, {QStringLiteral("cRut"), QStringLiteral("22.222.222-2")}});
    EXPECT_EQ(load(), 709);
    EXPECT_EQ(purchases(), 0);
    clear();
    addPurchase(canonica, tabla, {{QStringLiteral("cSucursal"), QStringLiteral("S4")}});
    EXPECT_EQ(load(), 22);
    EXPECT_EQ(marks(canonica, tabla), QStringList{QStringLiteral("-")});
}

TEST_F(ImportedPurchases, ImportReferencesAndRunErrors)
{
    // An empty reference number gets a generated reference that carries the purchases switch.
    addPurchase(canonica, tabla, {{QStringLiteral("bOrigenNacional"), QStringLiteral("N")}});
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(Left(sNumRef, 1), Len(sNumRef), '/', bLibroCompra) FROM "
                                           "ReferenciaExp"))
                  .toString(),
              QStringLiteral("F16/-1"));
    // A document date that is no date is a run error, not a mark.
    clear();
    addPurchase(canonica, tabla, {{QStringLiteral("dFechaDoc"), QStringLiteral("mañana")}});
    vt::db::Error err;
    load(err);
    EXPECT_FALSE(err.ok());
    EXPECT_EQ(marks(canonica, tabla), QStringList{QStringLiteral("-")});
}

TEST_F(ImportedPurchases, CancelStopsAfterTheRecord)
{
    for (int i = 1; i <= 3; ++i)
        addPurchase(canonica, tabla, {{QStringLiteral("lNumDoc"), QString::number(i)}});
    vt::session::injection.bCancel = true;
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(marks(canonica, tabla), (QStringList{QStringLiteral("0/ "), QStringLiteral("-"), QStringLiteral("-")}));
}

TEST_F(ImportedPurchases, MastersWriteEveryRecord)
{
    {
        vt::db::Database db = open(canonica);
        vt::db::Error err;
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE MAESTRO (sRut TEXT(12), sNombre TEXT(100), sDireccion "
                                              "TEXT(100), cNumRef TEXT(16), cNombre TEXT(60), cSucursal TEXT(20), "
                                              "nErrType SHORT, cRegState TEXT(1))"),
                               err));
        ASSERT_TRUE(
            db.execute(QStringLiteral("INSERT INTO MAESTRO (sRut, sNombre, sDireccion, cNumRef, cNombre) VALUES "
                                      "('11.111.111-1', 'Uno', ' Calle 1 ', 'R1', 'Ref Uno'), "
                                      "('22.222.222-2', 'Dos', NULL, 'R2', 'Ref Dos')"),
                       err));
    }
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, sDireccion) VALUES ('222222222', 'Viejo', 'X')"));
    auto& gestor = books::booksAliasManager();
    vt::db::Error err;
    ASSERT_TRUE(gestor.openAlias(canonica, QStringLiteral("impcano"), err));
    int16_t modo = 0;
    {
        auto rs =
            gestor.database(QStringLiteral("impcano"))->openEditable(QStringLiteral("SELECT * FROM MAESTRO"), err);
        EXPECT_EQ(CargaPersonasImportadas(nol(), rs, modo, 2021, err), 0);
        rs.requery();
        EXPECT_EQ(CargaReferenciasImportadas(nol(), rs, modo, 2021, err), 0);
    }
    EXPECT_TRUE(err.ok()) << describe(err).toStdString();
    gestor.closeAlias(QStringLiteral("impcano"), err);
    EXPECT_EQ(
        scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '|', sDireccion) FROM mPersonas ORDER BY sRut")).toString(),
        QStringLiteral("Uno|Calle 1"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '|', Nz(sDireccion, '')) FROM mPersonas WHERE sRut = "
                                           "'222222222'"))
                  .toString(),
              QStringLiteral("Dos|"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM ReferenciaExp WHERE sNumRef IN ('R1', 'R2')")).toInt(),
              2);
    EXPECT_EQ(marks(canonica, QStringLiteral("MAESTRO")), (QStringList{QStringLiteral("0/ "), QStringLiteral("0/ ")}));
}

TEST(ImportCodes, Translations)
{
    struct Case {
        const char* texto;
        int compras, ventas; // -1: no value
    };
    const Case cases[] = {{" FA ", 0, 0}, {"ex", 5, 3}, {"fc", 3, 5}, {"ncfc", 6, 6}, {"ti", 8, 8}, {"zz", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TipoDocumentoImportado(QString::fromLatin1(c.texto), 3).value_or(-1), c.compras);
        EXPECT_EQ(TipoDocumentoImportado(QString::fromLatin1(c.texto), 4).value_or(-1), c.ventas);
    }
    EXPECT_EQ(TipoActividadImportada(QStringLiteral(" AM ")), 3);
    EXPECT_EQ(TipoActividadImportada(QStringLiteral("xx")), 0);
    const std::pair<int16_t, int> retenciones[] = {{10, 2}, {20, 4}, {34, 30}, {36, 1}, {39, 35}, {37, 0}};
    for (const auto& [codigo, tipo] : retenciones)
        EXPECT_EQ(TipoRetencionImportada(codigo), tipo) << codigo;
}

} // namespace
} // namespace vt::test

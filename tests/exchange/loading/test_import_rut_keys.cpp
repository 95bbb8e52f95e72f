// A RUT below 10.000.000 typed and imported: every loader of the injection, the persons master and
// the persons register's writer keep it under the key the entry windows store, so it is one person
// and an invoice imported again after it was typed is refused as a duplicate. Keys stored short by
// imports of before are brought to that key when the books open. What a purchases file does not give
// is stored as the entry window stores it.

#include "books/purchases/ComprasStore.h"
#include "books/store/BooksUpgrade.h"
#include "books/store/ParametrosLibros.h"
#include "books/store/Personas.h"
#include "common/ui/InputControls.h"
#include "exchange/loading/internal/ImportFrame.h"
#include "exchange/loading/internal/PayrollLoaders.h"
#include "exchange/loading/internal/PurchasesLoader.h"
#include "exchange/loading/internal/SalesLoaders.h"
#include "platform/db/Recordset.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/support/StatementHoldSweep.h"

#include <gtest/gtest.h>

#include <functional>

namespace vt::test {
namespace {

using Values = std::map<QString, QVariant>;

const QString kNombre = QStringLiteral("MARÍA ÁVILA ÑANCO");

class ImportedRutKeys : public InjectionFixture {
protected:
    const QString compras = QStringLiteral("COMPRAS_TXT");
    const QString ventas = QStringLiteral("VENTAS_TXT");
    const QString remuneraciones = QStringLiteral("REMU_TXT");
    const QString retenciones = QStringLiteral("RETE_TXT");
    const QString maestro = QStringLiteral("MAESTRO");

    void SetUp() override
    {
        InjectionFixture::SetUp();
        createSalesCanonical(canonica, ventas);
        createRemunerations(canonica, remuneraciones);
        createTable(canonica, retenciones,
                    QStringLiteral("nAno SHORT, nMesWrk SHORT, cSucursal TEXT(20), sRut TEXT(12), sNombre TEXT(60), "
                                   "sDireccion TEXT(60), nDia SHORT, nlNumDoc TEXT(20), sDatoUsuario TEXT(6), "
                                   "ndBruto DOUBLE, ndIncremento DOUBLE, ndImpto DOUBLE, ndCredito DOUBLE, "
                                   "nbTipo SHORT, ndPrestamo DOUBLE"));
        createTable(canonica, maestro,
                    QStringLiteral("sRut TEXT(12), sNombre TEXT(100), sDireccion TEXT(100), cSucursal TEXT(20)"));
        setPeriod(2021, 10);
    }

    // The key the entry windows store for what the user typed in a RUT field.
    static QString typedKey(const QString& typed)
    {
        TextRut campo;
        campo.setText(typed);
        EXPECT_TRUE(campo.Validate());
        return campo.value();
    }

    void addSale(const Values& valores)
    {
        addRecord(canonica, ventas,
                  {{QStringLiteral("nAno"), 2021},
                   {QStringLiteral("nMesWrk"), 10},
                   {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                   {QStringLiteral("cNombre"), kNombre},
                   {QStringLiteral("nActiv"), QStringLiteral("cp")},
                   {QStringLiteral("nTipoDoc"), QStringLiteral("fa")},
                   {QStringLiteral("lNumDoc"), QStringLiteral("100")},
                   {QStringLiteral("nDia"), 5},
                   {QStringLiteral("dTotNeto"), 1000.0},
                   {QStringLiteral("dIva"), 190.0}},
                  valores);
    }

    void clearAll()
    {
        for (const QString& t : {compras, ventas, remuneraciones, retenciones, maestro})
            clearTables(t, {"FacturaCompras", "FacCompraDetalle", "VentasFacturaNac", "DetFisNac", "VENTASGUIADESPACHO",
                            "Remuneraciones", "Retenciones", "mPersonas"});
    }

    QStringList persons()
    {
        QStringList out;
        vt::db::Error err;
        auto rs = nol().openRecordset(QStringLiteral("SELECT sRut FROM mPersonas ORDER BY sRut"), err);
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
};

// Each road, with the RUT in the forms a file gives it, after the person was typed: one person, one
// key, and the document under it.
TEST_F(ImportedRutKeys, EveryRoadKeepsTheTypedKey)
{
    const QString clave = typedKey(QStringLiteral("9.876.543-3"));
    ASSERT_EQ(clave, QStringLiteral("098765433"));
    struct Road {
        const char* nombre;
        const char* tablaLibro; // nullptr: only the person
        std::function<int16_t(const QString&)> carga;
    };
    const Road roads[] = {
        {"national purchase", "FacturaCompras",
         [&](const QString& rut) {
             addPurchase(canonica, compras, {{QStringLiteral("cRut"), rut}, {QStringLiteral("cNombre"), kNombre}});
             return runLoader(&CargaComprasImportadas, compras);
         }},
        {"national sale", "VentasFacturaNac",
         [&](const QString& rut) {
             addSale({{QStringLiteral("cRut"), rut}});
             return runLoader(&CargaVentasNacionalesImportadas, ventas);
         }},
        {"dispatch guide", "VENTASGUIADESPACHO",
         [&](const QString& rut) {
             addSale({{QStringLiteral("cRut"), rut}});
             return runLoader(&CargaGuiasDespachoImportadas, ventas);
         }},
        {"remuneration", "Remuneraciones",
         [&](const QString& rut) {
             addRecord(canonica, remuneraciones,
                       {{QStringLiteral("nAno"), 2021},
                        {QStringLiteral("nbMes"), 10},
                        {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                        {QStringLiteral("sNombre"), kNombre},
                        {QStringLiteral("ndSueldoBase"), 500000.0}},
                       {{QStringLiteral("sRut"), rut}});
             return runLoader(&CargaRemuneracionesImportadas, remuneraciones);
         }},
        {"withholding", "Retenciones",
         [&](const QString& rut) {
             addRecord(canonica, retenciones,
                       {{QStringLiteral("nAno"), 2021},
                        {QStringLiteral("nMesWrk"), 10},
                        {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                        {QStringLiteral("sNombre"), kNombre},
                        {QStringLiteral("nDia"), 15},
                        {QStringLiteral("nlNumDoc"), QStringLiteral("45")},
                        {QStringLiteral("ndBruto"), 100000.0},
                        {QStringLiteral("ndImpto"), 13000.0},
                        {QStringLiteral("nbTipo"), 10}},
                       {{QStringLiteral("sRut"), rut}});
             return runLoader(&CargaRetencionesImportadas, retenciones);
         }},
        {"persons master", nullptr,
         [&](const QString& rut) {
             addRecord(canonica, maestro, {{QStringLiteral("sNombre"), kNombre}}, {{QStringLiteral("sRut"), rut}});
             return runLoader(&CargaPersonasImportadas, maestro);
         }},
        {"register writer (client package, entry dialogs)", nullptr,
         [&](const QString& rut) { return int16_t(GrabaPersona(rut, kNombre, QString(), 4) ? 1 : 0); }},
    };
    for (const Road& road : roads)
        for (const char* forma : {"9.876.543-3", "9876543-3", "98765433", "0009876543-3"}) {
            SCOPED_TRACE(std::string(road.nombre) + " " + forma);
            clearAll();
            ASSERT_FALSE(GrabaPersona(clave, QStringLiteral("María Ávila"), QString(), 3));
            EXPECT_EQ(road.carga(QString::fromLatin1(forma)), 0);
            EXPECT_EQ(persons(), QStringList{clave});
            if (road.tablaLibro)
                EXPECT_EQ(
                    scalar(nol(), QStringLiteral("SELECT sRut FROM ") + QLatin1String(road.tablaLibro)).toString(),
                    clave);
        }
}

// Invoice 444 typed in September, then imported again in October: refused with 713, its credit
// counted once.
TEST_F(ImportedRutKeys, AnInvoiceTypedThenImportedIsADuplicate)
{
    RegCom tecleada;
    tecleada.nlNumItemSuc = 1;
    tecleada.nMesWrk = 9;
    tecleada.nbTipoCompra = 30;
    tecleada.sRut = typedKey(QStringLiteral("9.876.543-3"));
    tecleada.nbTipoDoc = 0;
    tecleada.nlNumDocTXT = QStringLiteral("444");
    tecleada.dtFechaDoc = QDate(2021, 9, 10);
    tecleada.bDocE = true;
    tecleada.ndNetoGastos = 10000;
    tecleada.ndIvaGastos = 1900;
    CalcularTotalesDocCompra(tecleada);
    ASSERT_TRUE(gBARegCom_Update(tecleada)) << gMensaje.toStdString();
    ASSERT_FALSE(GrabaPersona(tecleada.sRut, QStringLiteral("María Ávila"), QString(), 3));

    addPurchase(canonica, compras,
                {{QStringLiteral("cRut"), QStringLiteral("9.876.543-3")},
                 {QStringLiteral("cNombre"), kNombre},
                 {QStringLiteral("lNumDoc"), QStringLiteral("444")},
                 {QStringLiteral("dNetoGastos"), 10000.0},
                 {QStringLiteral("dcfgastos"), 1900.0}});
    EXPECT_EQ(runLoader(&CargaComprasImportadas, compras), 713);
    EXPECT_EQ(marks(canonica, compras), QStringList{QStringLiteral("713/X")});
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Sum(ndIVA) FROM FacturaCompras")).toDouble(), 1900);
    EXPECT_EQ(persons(), QStringList{tecleada.sRut});
}

// A book database of before, with the RUT of persons and documents stored short: the books' opening
// brings them to the typed key, so the person is found when typed and the invoice imported again is
// refused; a person stored in both forms is not merged, its documents go to the typed one.
TEST_F(ImportedRutKeys, ShortKeysStoredBeforeAreTheTypedOnes)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bProveedor, bCliente, bRemunerac, "
                               "bRetenciones) VALUES ('98765433', 'MARÍA ÁVILA ÑANCO', -1, 0, 0, 0), "
                               "('12345674', 'ANTES IMPORTADO', 0, -1, 0, 0), "
                               "('012345674', 'Tecleado', 0, 0, 0, 0), "
                               "('R0000001', 'SIN RUT', 0, 0, 0, -1)"));
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                               "nlNumDoc, nlNumDocTxt, dtFechaDoc, bNula, bDocE, ndIVA) VALUES (1, 9, 30, 0, "
                               "'98765433', 444, '444', '2021-09-10', 0, -1, 1900)"));
    exec(nol(), QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, sRut, nlNumDoc, "
                               "nlNumDocTxt) VALUES (1, 9, 0, '12345674', 7, '7')"));
    exec(nol(), QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk, sRut, nbTipo) VALUES (1, 9, "
                               "'R0000001', 10), (1, 9, ' ', 55)"));

    ActualizarEstructuraLibros();

    EXPECT_EQ(persons(), (QStringList{QStringLiteral("012345674"), QStringLiteral("098765433"),
                                      QStringLiteral("12345674"), QStringLiteral("R0000001")}));
    EXPECT_EQ(NombrePersona(typedKey(QStringLiteral("9.876.543-3"))), kNombre);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sRut FROM FacturaCompras")).toString(), QStringLiteral("098765433"));
    // Both forms: the typed person keeps its name and takes the customer role of the other, whose
    // row stays; the document is under the typed key.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '|', bCliente) FROM mPersonas WHERE sRut = "
                                           "'012345674'"))
                  .toString(),
              QStringLiteral("Tecleado|-1"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sRut FROM VentasFacturaNac")).toString(),
              QStringLiteral("012345674"));
    // No RUT: left as stored.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM Retenciones WHERE sRut IN ('R0000001', ' ')")).toInt(),
              2);

    addPurchase(canonica, compras,
                {{QStringLiteral("cRut"), QStringLiteral("9.876.543-3")},
                 {QStringLiteral("cNombre"), kNombre},
                 {QStringLiteral("lNumDoc"), QStringLiteral("444")}});
    EXPECT_EQ(runLoader(&CargaComprasImportadas, compras), 713);
    EXPECT_EQ(purchases(), 1);
}

// The same book database of before, with another program holding it while the opening rewrites its
// keys: one box names the file; the typed RUT still finds the person stored short, registering it
// adds no second person, and the invoice stored under the short key imported again is refused.
TEST_F(ImportedRutKeys, ShortKeysThatCouldNotBeRewrittenAreTheTypedOnes)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bProveedor, bCliente, bRemunerac, "
                               "bRetenciones) VALUES ('98765433', 'MARÍA ÁVILA ÑANCO', -1, 0, 0, 0)"));
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                               "nlNumDoc, nlNumDocTxt, dtFechaDoc, bNula, bDocE, ndIVA) VALUES (1, 9, 30, 0, "
                               "'98765433', 444, '444', '2021-09-10', 0, -1, 1900)"));
    exec(nol(), QStringLiteral("PRAGMA busy_timeout = 1"));
    {
        bool leidas = false;
        vt::test::StatementHold hold(nol(), [&leidas](int, std::string_view sql) {
            leidas = leidas || sql.find("length(sRut) <> 9") != std::string_view::npos;
            return leidas && sql.find("BEGIN") != std::string_view::npos;
        });
        ActualizarEstructuraLibros();
        ASSERT_TRUE(hold.held());
    }
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("No se pudo grabar Nol2021.mdb: otro programa lo tiene en uso.")});
    EXPECT_EQ(persons(), QStringList{QStringLiteral("98765433")});

    const QString clave = typedKey(QStringLiteral("9.876.543-3"));
    EXPECT_EQ(NombrePersona(clave), kNombre);
    EXPECT_FALSE(GrabaPersona(clave, kNombre, QString(), 4));
    EXPECT_EQ(persons(), QStringList{QStringLiteral("98765433")});
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT bCliente FROM mPersonas")).toInt(), -1);

    // Before a role is cleared or the person deleted: the short key's invoice and a withholding typed
    // since, in the key form, are the person's under either form the register gives.
    exec(nol(), QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk, sRut, nbTipo, nlNumDoctxt) VALUES (1, "
                               "9, '098765433', 30, '55')"));
    for (const QString& rut : {QStringLiteral("98765433"), clave}) {
        for (int16_t libro : {int16_t(2), int16_t(3)}) {
            SCOPED_TRACE(rut.toStdString() + " book " + std::to_string(libro));
            bool usado = false;
            EXPECT_TRUE(vt::books::rutUsadoEnLibro(rut, libro, usado));
            EXPECT_TRUE(usado);
            EXPECT_TRUE(RutUsadoEnLibro(rut, libro));
        }
    }
    EXPECT_EQ(install.messages().boxTexts().size(), 1);

    addPurchase(canonica, compras,
                {{QStringLiteral("cRut"), QStringLiteral("9.876.543-3")},
                 {QStringLiteral("cNombre"), kNombre},
                 {QStringLiteral("lNumDoc"), QStringLiteral("444")}});
    EXPECT_EQ(runLoader(&CargaComprasImportadas, compras), 713);
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(persons(), QStringList{QStringLiteral("98765433")});
    EXPECT_EQ(install.messages().boxTexts().size(), 1);
}

// A purchases file without the acknowledgement leaves it as a document typed without it; without the
// user code it stores "0".
TEST_F(ImportedRutKeys, WhatThePurchasesFileDoesNotGive)
{
    RegCom tecleada;
    tecleada.nlNumItemSuc = 1;
    tecleada.nMesWrk = 10;
    tecleada.nbTipoCompra = 30;
    tecleada.sRut = QStringLiteral("111111111");
    tecleada.nbTipoDoc = 0;
    tecleada.nlNumDocTXT = QStringLiteral("1");
    tecleada.dtFechaDoc = QDate(2021, 10, 5);
    ASSERT_TRUE(gBARegCom_Update(tecleada)) << gMensaje.toStdString();
    const QString acuseTecleado = scalar(nol(), QStringLiteral("SELECT ARECIBO FROM FacturaCompras")).toString();
    EXPECT_EQ(acuseTecleado, QStringLiteral("0"));
    addPurchase(canonica, compras,
                {{QStringLiteral("Arecibo"), QVariant()}, {QStringLiteral("cDatoUsuario"), QVariant()}});
    EXPECT_EQ(runLoader(&CargaComprasImportadas, compras), 0);
    const auto fila = [&](const char* orden) {
        return scalar(nol(), QStringLiteral("SELECT Cat('[', sCodDatoUsuario, ']', ARECIBO) FROM FacturaCompras "
                                            "ORDER BY nlNumItem %1 LIMIT 1")
                                 .arg(QLatin1String(orden)))
            .toString();
    };
    EXPECT_EQ(fila("DESC"), QStringLiteral("[0]") + acuseTecleado);
    // Given, they are stored as the file gives them.
    clearTables(compras, {"FacturaCompras"});
    addPurchase(
        canonica, compras,
        {{QStringLiteral("Arecibo"), QStringLiteral("S")}, {QStringLiteral("cDatoUsuario"), QStringLiteral("A1")}});
    EXPECT_EQ(runLoader(&CargaComprasImportadas, compras), 0);
    EXPECT_EQ(fila("DESC"), QStringLiteral("[A1]1"));
}

} // namespace
} // namespace vt::test

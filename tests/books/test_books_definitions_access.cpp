// Readers of the definitions database on a real one built from its template: establishments and
// their month settings, amount codes and activities, accounts and discounts.

#include "books/store/CodigosMonto.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/Definiciones.h"
#include "books/store/Establecimientos.h"
#include "tests/books/BooksAccessFixture.h"

namespace {

// Opens a definitions database for each test but no books database; a test that also needs the
// books calls openBooks itself.
class DefinitionsAccessTest : public vt::test::BooksAccessFixture {
protected:
    // Points to the database that the fixture opened and owns, so it must not be deleted here. It
    // is set again in every SetUp.
    vt::db::Database* def = nullptr;
    void SetUp() override
    {
        BooksAccessFixture::SetUp();
        def = &openDefinitions();
    }
    void execDef(const QString& sql, const QVariantList& params = {}) { exec(*def, sql, params); }

    // A branch with its twelve month rows, every book from `origen` with entry type `ingreso`.
    void addBranch(int numero, const QString& codigo, int estado, int origen, int ingreso)
    {
        // The name and address are built from the code, so "SUC2" gives "Sucursal SUC2" and "Calle
        // SUC2", which the tests expect literally.
        execDef(QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (?, ?, ?, ?)"),
                {numero, codigo, QStringLiteral("Sucursal ") + codigo, QStringLiteral("Calle ") + codigo});
        // Every month gets the same status, origin and entry type. A test that needs a difference
        // changes single columns or months afterwards with an UPDATE.
        for (int mes = 1; mes <= 12; ++mes)
            execDef(
                QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nOriRem, nOriRet, nOriCom, "
                               "nOriVenNac, nOriVenExp, nOriVenBol, nIngRem, nIngRet, nIngCom, nIngVenNac, nIngVenExp, "
                               "nIngVenBol) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {numero, mes, estado, origen, origen, origen, origen, origen, origen, ingreso, ingreso, ingreso,
                 ingreso, ingreso, ingreso});
    }
};

TEST_F(DefinitionsAccessTest, DefinitionsFileOfTheWorkingYear)
{
    // Emptied so that the path checked below can only come from ExisteDefinicionAnio, which
    // derives it from the working year.
    gSesionLibros.sRutaDefinicion.clear();
    EXPECT_TRUE(ExisteDefinicionAnio());
    EXPECT_TRUE(gSesionLibros.sRutaDefinicion.endsWith(QStringLiteral("/12345678/DefL2021.mdb")))
        << gSesionLibros.sRutaDefinicion.toStdString();
    gAnoTrabajo = 2020;
    // The path follows the year even when the file is missing, so after a False answer the session
    // already points to the 2020 file.
    EXPECT_FALSE(ExisteDefinicionAnio());
    EXPECT_TRUE(gSesionLibros.sRutaDefinicion.endsWith(QStringLiteral("DefL2020.mdb")));
    // Without the file every book is detailed, silently.
    EXPECT_EQ(TipoIngresoLibro(1, 10, 3), 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DefinitionsAccessTest, EntryTypeAndOriginPerBook)
{
    // Branch 2 is available (status 1) and branch 3 is not (status 0). Otherwise both have origin
    // 5 and entry type 1, so any difference in the answers comes from the status.
    addBranch(2, QStringLiteral("SUC2"), 1, 5, 1);
    addBranch(3, QStringLiteral("SUC3"), 0, 5, 1);
    // Only the national sales column changes, which shows which book numbers read it: 4 and 40
    // answer 9, the others keep 5.
    execDef(QStringLiteral("UPDATE SucDetalles SET nOriVenNac = 9 WHERE nlNumItemSuc = 2"));
    // A book number with the three answers expected for branch 2 in month 10. Book 44 has no
    // columns of its own and gets the answers for a missing row: 0, -1 and 0.
    struct Caso {
        int16_t libro;
        int16_t tipo;
        int16_t origen;
        int16_t otro;
    };
    for (const Caso& c : {Caso{1, 1, 5, 1}, Caso{3, 1, 5, 1}, Caso{4, 1, 9, 1}, Caso{40, 1, 9, 1}, Caso{41, 1, 5, 1},
                          Caso{42, 1, 5, 1}, Caso{43, 1, 5, 1}, Caso{44, 0, -1, 0}}) {
        EXPECT_EQ(TipoIngresoLibro(2, 10, c.libro), c.tipo) << c.libro;
        EXPECT_EQ(OrigenLibroSucursal(2, 10, c.libro), c.origen) << c.libro;
        EXPECT_EQ(LibroDeOtroOrigen(2, 10, c.libro), c.otro) << c.libro;
    }
    // The head office keeps its books here; the unavailable branch answers as having no row.
    EXPECT_EQ(LibroDeOtroOrigen(1, 10, 3), 0);
    // Origin 0 is a stored value, while -1 means that there is no usable row. Callers must keep
    // the two apart.
    EXPECT_EQ(OrigenLibroSucursal(1, 10, 3), 0);
    for (int16_t libro : {1, 3, 41}) {
        EXPECT_EQ(TipoIngresoLibro(3, 10, libro), 0);
        EXPECT_EQ(OrigenLibroSucursal(3, 10, libro), -1);
        EXPECT_EQ(LibroDeOtroOrigen(3, 10, libro), 0);
    }
    EXPECT_TRUE(boxes().isEmpty());

    // The entry type is read on a connection of its own: the shared alias may be closed.
    vt::db::Error err;
    gGestorBD->closeAlias(QStringLiteral("DefL"), err);
    EXPECT_EQ(TipoIngresoLibro(2, 10, 3), 1);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DefinitionsAccessTest, OutsideOriginOfTheMonth)
{
    // With the head office alone, no book has an outside origin.
    for (int16_t libro : {1, 2, 3, 4, 5})
        EXPECT_FALSE(HayOrigenExternoMes(10, libro)) << libro;
    addBranch(2, QStringLiteral("SUC2"), 1, 9, 0);
    // Origin 9 in every column does not count as outside for the purchases; the next step sets
    // origin 1, which does.
    EXPECT_FALSE(HayOrigenExternoMes(10, 3));
    execDef(QStringLiteral("UPDATE SucDetalles SET nOriVenExp = 1 WHERE nlNumItemSuc = 2 AND nMesWrk = 10"));
    // Book 4 also looks at the export column, not just the national one. Only month 10 was
    // changed, so month 9 stays False.
    EXPECT_TRUE(HayOrigenExternoMes(10, 4));
    EXPECT_FALSE(HayOrigenExternoMes(9, 4));
    EXPECT_FALSE(HayOrigenExternoMes(10, 5));
}

TEST_F(DefinitionsAccessTest, EstablishmentsNamesAndMonthList)
{
    EXPECT_TRUE(HaySucursales());
    EXPECT_EQ(NombreSucursal(1), QStringLiteral("Casa Matriz"));
    // An unknown key gives an empty name and no message.
    EXPECT_EQ(NombreSucursal(77), QString());
    addBranch(2, QStringLiteral("SUC2"), 1, 0, 0);
    addBranch(3, QStringLiteral("SUC3"), 0, 0, 0);
    EXPECT_EQ(DireccionSucursal(2), QStringLiteral("Calle SUC2"));

    vt::db::Recordset rs;
    // The list for a month holds only establishments available in it, so SUC3 with status 0 is
    // missing. The comparison below also fixes the order, head office first.
    ASSERT_TRUE(AbrirSucursalesMes(rs, 10));
    QStringList codigos;
    for (; !rs.eof(); rs.moveNext())
        codigos << rs.value(QStringLiteral("sCodSuc")).toString();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("CASMAT"), QStringLiteral("SUC2")}));

    // Opening by key ignores the status, so the unavailable branch can still be shown. The same
    // recordset is reused and takes the new rows.
    ASSERT_TRUE(AbrirSucursal(rs, 3));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("sNomSuc")).toString(), QStringLiteral("Sucursal SUC3"));
    EXPECT_TRUE(boxes().isEmpty());

    execDef(QStringLiteral("DELETE FROM Sucursales"));
    // Having no establishment at all is the one case here in which the test itself tells the user,
    // through a box.
    EXPECT_FALSE(HaySucursales());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first(),
              QStringLiteral("No se ha definido ningún tipo de sucursal. Recuerde que al menos debe tener "
                             "creada la casa matriz."));
}

TEST_F(DefinitionsAccessTest, EnabledAmountCodesByGroup)
{
    // Every code is switched off first, so that each answer below depends on the single code
    // enabled after it.
    execDef(QStringLiteral("UPDATE ParamVenta SET nHabilitado = 0"));
    execDef(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 0"));
    EXPECT_FALSE(HayMontoVentaHabilitado(1, 21));
    // Code 47 belongs to sales group 40 and not to group 10.
    execDef(QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nCodMonto = 47 AND nlNumItemSuc = 1"));
    EXPECT_TRUE(HayMontoVentaHabilitado(1, 40));
    EXPECT_FALSE(HayMontoVentaHabilitado(1, 10));
    EXPECT_TRUE(HayMontoVentaHabilitado(1, 63));  // no sales group: any code
    EXPECT_FALSE(HayMontoVentaHabilitado(2, 40)); // another establishment

    execDef(QStringLiteral("UPDATE ParamVenta SET nHabilitado = 0"));
    // Code 49 lies in none of the groups tried in the loop, so only group 0, which accepts any
    // code, finds it.
    execDef(QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nCodMonto = 49 AND nlNumItemSuc = 1"));
    for (int16_t grupo : {10, 20, 40, 50, 60, 80})
        EXPECT_FALSE(HayMontoVentaHabilitado(1, grupo)) << grupo;
    EXPECT_TRUE(HayMontoVentaHabilitado(1, 0));

    execDef(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nCodMonto = 63 AND nlNumItemSuc = 1"));
    // The enabled purchase code 63 counts for group 63 but not for group 60.
    EXPECT_TRUE(HayMontoCompraHabilitado(1, 63));
    EXPECT_FALSE(HayMontoCompraHabilitado(1, 60));
    EXPECT_TRUE(HayMontoCompraHabilitado(1, 80)); // no purchase group: any code
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DefinitionsAccessTest, CodeListsAndActivitiesOfAnEstablishment)
{
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirMontosVenta(rs, 1));
    const int codigos = scalar(*def, QStringLiteral("SELECT Count(*) FROM ParamVenta WHERE nlNumItemSuc = 1")).toInt();
    // The list must have one row per stored code. A join that dropped codes without a description
    // or repeated others would change the count.
    EXPECT_EQ(rs.recordCount(), codigos);
    EXPECT_TRUE(rs.hasField(QStringLiteral("cDescDespliegue")));
    EXPECT_TRUE(rs.hasField(QStringLiteral("nHabilitado")));
    ASSERT_TRUE(AbrirMontosCompra(rs, 1));
    EXPECT_GT(rs.recordCount(), 0);

    execDef(QStringLiteral("UPDATE ParamActividad SET nHabilitado = 0 WHERE nlNumItemSuc = 1"));
    execDef(QStringLiteral("UPDATE ParamActividad SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodActividad = "
                           "(SELECT Min(nCodActividad) FROM ParamActividad)"));
    EXPECT_EQ(CuentaActividadesHabilitadas(1), 1);
    AbrirActividades(rs, 1);
    // The list also includes the activities that are switched off: it has more than one row while
    // only one is enabled.
    EXPECT_GT(rs.recordCount(), 1);

    // An establishment without rows: empty lists, false tests, no message.
    ASSERT_TRUE(AbrirMontosVenta(rs, 5));
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(HayMontoCompraHabilitado(5, 0));
    EXPECT_EQ(CuentaActividadesHabilitadas(5), 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DefinitionsAccessTest, AccountsBySelection)
{
    // Removes the accounts that came with the template, so that the counts and keys below are
    // known.
    execDef(QStringLiteral("DELETE FROM Cuentas"));
    const QString ins =
        QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, "
                       "bNacional, bImportado, bBoletasDev, nEstado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Account 1 is national with charge 3, account 2 is imported, and account 3 equals the first
    // in its flags but is withdrawn (status 0).
    execDef(ins, {1, QStringLiteral("1101"), QStringLiteral("Gastos Nac"), 1, 3, 1, 0, 0, 1});
    execDef(ins, {2, QStringLiteral("O'1"), QStringLiteral("Ventas Exp"), 2, 0, 0, 1, 0, 1});
    execDef(ins, {3, QStringLiteral("9900"), QStringLiteral("Retirada"), 1, 3, 1, 0, 0, 0});

    struct Caso {
        const char* numero;
        int16_t tipo, cargo, origen;
        bool existe;
    };
    // The number is trimmed, and charge 0 matches any charge, while 2 does not match the stored 3.
    // Origin 1 asks for national accounts and 2 for imported ones; 0 and 4 set no condition.
    // Account O'1 passes with charge 4 although it stores 0. The withdrawn 9900 is refused.
    for (const Caso& c : {Caso{" 1101 ", 1, 3, 1, true}, Caso{"1101", 1, 0, 0, true}, Caso{"1101", 1, 2, 1, false},
                          Caso{"1101", 1, 3, 2, false}, Caso{"1101", 1, 3, 4, true}, Caso{"O'1", 2, 4, 2, true},
                          Caso{"O'1", 2, 0, 1, false}, Caso{"9900", 1, 3, 1, false}}) {
        EXPECT_EQ(ExisteCuentaTipo(QString::fromUtf8(c.numero), c.tipo, c.cargo, c.origen), c.existe)
            << c.numero << " " << c.tipo << "/" << c.cargo << "/" << c.origen;
    }
    EXPECT_EQ(HayCuentasTipo(1, 3, 1), 1);
    // The answer for "none" is -1 and not 0, so the result must be compared with 1 and not used as
    // a condition. Origin 3 asks for accounts marked for receipts and returns, and account 2 is
    // not.
    EXPECT_EQ(HayCuentasTipo(2, 0, 3), -1);

    vt::db::Recordset rs;
    // Filled beforehand to show that a successful open clears the text.
    QString error = QStringLiteral("x");
    ASSERT_TRUE(AbrirCuentas(rs, 1, 0, 0, error));
    EXPECT_EQ(error, QString());
    // Two accounts have type 1, but the withdrawn one is left out of the list.
    EXPECT_EQ(rs.recordCount(), 1);

    // The withdrawn account is still found by key and number.
    EXPECT_EQ(NumItemCuenta(QStringLiteral(" 9900")), 3);
    EXPECT_EQ(NumeroCuenta(3), QStringLiteral("9900"));
    EXPECT_EQ(NombreCuenta(3), QStringLiteral("Retirada"));
    // An unknown key gives the text "0" as number but an empty text as name.
    EXPECT_EQ(NumeroCuenta(42), QStringLiteral("0"));
    EXPECT_EQ(NombreCuenta(42), QString());
    EXPECT_EQ(NumItemCuenta(QStringLiteral("nada")), 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DefinitionsAccessTest, DiscountsAndOldCreditAccounts)
{
    execDef(QStringLiteral("DELETE FROM Descuentos"));
    EXPECT_FALSE(HayDescuentos());
    execDef(QStringLiteral(
        "INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) VALUES (1, 10, 'Anticipo', 1)"));
    execDef(QStringLiteral(
        "INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) VALUES (2, 20, 'Antiguo', 0)"));
    EXPECT_TRUE(HayDescuentos());
    EXPECT_TRUE(HayCodigoDescuento(20));
    EXPECT_FALSE(HayCodigoDescuento(30));
    // Look-ups by code or key also find the inactive discount 20, so old entries can still be
    // described. The list opened below holds only the active one.
    EXPECT_EQ(NumItemDescuento(20), 2);
    EXPECT_EQ(CodigoDescuento(1), 10);
    EXPECT_EQ(CodigoDescuento(9), 0);
    EXPECT_EQ(DescripcionDescuento(2), QStringLiteral("Antiguo"));
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirDescuentos(rs));
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(boxes().isEmpty());

    // The credit accounts are in the books database and not in the definitions, so it is opened
    // here.
    openBooks(vt::books::layout::Generation::Current);
    exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre) VALUES ('500', 'Abono')"));
    EXPECT_TRUE(ExisteCuentaAbono(QStringLiteral("500")));
    // The number is compared as given, without trimming, unlike the look-ups in Cuentas.
    EXPECT_FALSE(ExisteCuentaAbono(QStringLiteral(" 500")));
    exec(nol(),
         QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre, bBoletasDev) VALUES ('600', 'Boletas', -1)"));
    // National and export documents take any account; receipts and returns only those marked.
    struct Case {
        const char* numero;
        int16_t tipo;
        int32_t clave; // 0: refused
    };
    // The keys follow the order of insertion: 500 has key 1 and 600 has key 2. Account 500 lacks
    // the mark bBoletasDev and is refused for type 2 only; 600 passes for both types tried, and
    // 700 does not exist.
    for (const Case& c : {Case{"500", 0, 1}, Case{"500", 1, 1}, Case{"500", 2, 0}, Case{"600", 2, 2}, Case{"600", 0, 2},
                          Case{"700", 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.numero << " " << c.tipo);
        int32_t clave = 0;
        EXPECT_EQ(VerificaCuentaAbono(clave, QString::fromLatin1(c.numero), c.tipo), c.clave != 0);
        // On refusal the key stays 0, so it never names an account that was not accepted.
        EXPECT_EQ(clave, c.clave);
    }
}

TEST_F(DefinitionsAccessTest, ReadFailureIsShownAndGivesTheDefault)
{
    execDef(QStringLiteral("DROP TABLE Cuentas"));
    // The failure gives the same "0" as an unknown key; only the critical box tells the two apart.
    EXPECT_EQ(NumeroCuenta(1), QStringLiteral("0"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith(QStringLiteral("Error 3078: ")));
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);

    vt::db::Recordset rs;
    QString error;
    // Here the error text goes back to the caller as well, the recordset stays closed, and the box
    // has the information icon instead of the critical one.
    EXPECT_FALSE(AbrirCuentas(rs, 1, 0, 0, error));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error 3078: ")));
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Information);
}

} // namespace

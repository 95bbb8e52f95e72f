// Sales totals by credit account over a small month with account lines in the four books.

#include "books/sales/TotalesCuentas.h"
#include "books/sales/TotalesVentas.h"
#include "tests/books/sales/SalesFixture.h"

namespace {

class AccountTotalsTest : public vt::test::SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gTasaIva = 19;
        exec(*def, QStringLiteral("DELETE FROM Cuentas"));
        for (const auto& [item, numero, tipo] :
             {std::tuple{10, "4101", 2}, std::tuple{11, "4102", 2}, std::tuple{12, "4103", 2},
              std::tuple{13, "1101", 1}, std::tuple{14, "4104", 2}})
            exec(*def,
                 QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nEstado) VALUES (?, ?, "
                                "?, ?, 1)"),
                 {item, QString::fromLatin1(numero), QStringLiteral("Cuenta ") + QString::fromLatin1(numero), tipo});

        // Each document carries the amounts its lines break down.
        const auto montos = [](QVariantMap m, double neto, double exento = 0) {
            m.insert(QStringLiteral("ndTotNeto"), neto);
            m.insert(QStringLiteral("ndTotExento"), exento);
            return m;
        };
        const qlonglong factura = nacional(montos({{QStringLiteral("nbTipoDoc"), 0}}, 1050, 200));
        const qlonglong nota = nacional(montos({{QStringLiteral("nbTipoDoc"), 2}}, 300));
        const qlonglong otroEstado = nacional(montos({{QStringLiteral("nEstadoFact"), 3}}, 7000));
        const qlonglong otraSucursal = nacional(montos({{QStringLiteral("nlNumItemSuc"), 2}}, 500));
        line(QStringLiteral("DetFisNac"), QStringLiteral("nlNumItemDoc"), factura, 10, 0, 1000);
        line(QStringLiteral("DetFisNac"), QStringLiteral("nlNumItemDoc"), factura, 10, 1, 200);
        line(QStringLiteral("DetFisNac"), QStringLiteral("nlNumItemDoc"), factura, -1, 0, 50);
        line(QStringLiteral("DetFisNac"), QStringLiteral("nlNumItemDoc"), nota, 11, 0, 300); // credit notes only
        line(QStringLiteral("DetFisNac"), QStringLiteral("nlNumItemDoc"), otroEstado, 10, 0, 7000);
        line(QStringLiteral("DetFisNac"), QStringLiteral("nlNumItemDoc"), otraSucursal, 10, 0, 500);

        const qlonglong exp = month(QStringLiteral("VentasFacturaExp"),
                                    {{QStringLiteral("nbTipoDoc"), 0}, {QStringLiteral("ndMontoPesos"), 800}});
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacExpDetalle (nlNumItemFacExp, nlNumItemCta, ndMontoPesos) "
                            "VALUES (?, 12, 800)"),
             {exp});

        // Each with the VAT its entry stores: 118 gross holds 19, 100 holds 16.
        const qlonglong boleta =
            month(QStringLiteral("VentasBoletas"), montos({{QStringLiteral("ndIVA"), 19}}, 118, 40));
        const qlonglong nula = month(QStringLiteral("VentasBoletas"), montos({{QStringLiteral("bNula"), -1}}, 5000));
        const qlonglong devolucion =
            month(QStringLiteral("VentasDevolucion"), montos({{QStringLiteral("ndIVA"), 16}}, 100, 10));
        line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), boleta, 14, 0, 118);
        line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), boleta, 14, 1, 40);
        line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), nula, 14, 0, 5000);
        line(QStringLiteral("VtaDevDetalle"), QStringLiteral("nlNumItemVtaBol"), devolucion, 14, 0, 100);
        line(QStringLiteral("VtaDevDetalle"), QStringLiteral("nlNumItemVtaBol"), devolucion, 14, 1, 10);
    }

    void line(const QString& tabla, const QString& enlace, qlonglong doc, int cuenta, int tipo, double monto)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + enlace
                 + QStringLiteral(", nlNumItemCta, nbTipoMonto, ndTotalMonto) VALUES (?, ?, ?, ?)"),
             {doc, cuenta, tipo, monto});
    }
};

TEST_F(AccountTotalsTest, PerBookTotals)
{
    struct Caso {
        int16_t alcance, selector;
        int32_t cuenta;
        double nacAfecto, nacExento, exp, bolAfecto, bolExento;
    };
    const Caso casos[] = {
        {1, 1, 0, 1000 - 300, 200, 800, 99 - 84, 30}, // every account; 118/1.19 = 99, 100/1.19 = 84
        {1, -1, 0, 50, 0, 0, 0, 0},                   // lines without an account
        {1, 0, 11, -300, 0, 0, 0, 0},                 // a credit-note account is negative
        {1, 0, 0, 0, 0, 0, 0, 0},                     // account 0, not every account
        {0, 0, 10, 1500, 200, 0, 0, 0},               // the whole company
        {-1, 0, 10, 1500, 200, 0, 0, 0},              // only scope 1 filters
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.alcance) + "/" + std::to_string(c.selector) + "/" + std::to_string(c.cuenta));
        double a = -1, e = -1, x = -1;
        ASSERT_TRUE(TotalCuentaNac(c.alcance, 10, 1, c.selector, c.cuenta, a, e));
        EXPECT_EQ(a, c.nacAfecto);
        EXPECT_EQ(e, c.nacExento);
        ASSERT_TRUE(TotalCuentaExp(c.alcance, 10, 1, c.selector, c.cuenta, x));
        EXPECT_EQ(x, c.exp);
        ASSERT_TRUE(TotalCuentaBolDev(c.alcance, 10, 1, c.selector, c.cuenta, a, e));
        EXPECT_EQ(a, c.bolAfecto);
        EXPECT_EQ(e, c.bolExento);
    }
    double a = -1, e = -1;
    ASSERT_TRUE(TotalCuentaBolDev(1, 9, 1, 1, 0, a, e));
    EXPECT_EQ(a + e, 0);
}

// A month of many receipts of 1.000 gross, each stored with the 160 of VAT its own row rounds to (840
// net), some on one account, some split between a second account and no account; and returns of both
// classes. Each account nets as the book's rows give it, not its summed gross divided anew (7.000 /
// 1,19 would give 5.882), and the accounts with the lines without one add up to the book's net.
TEST_F(AccountTotalsTest, ManyReceiptsNetAsTheBookRowsGiveThem)
{
    auto boleta = [&](std::initializer_list<std::pair<int, double>> lineas, double iva) {
        double bruto = 0;
        for (const auto& l : lineas)
            bruto += l.second;
        const qlonglong fila = month(
            QStringLiteral("VentasBoletas"),
            {{QStringLiteral("nMesWrk"), 11}, {QStringLiteral("ndTotNeto"), bruto}, {QStringLiteral("ndIVA"), iva}});
        for (const auto& [cuenta, monto] : lineas)
            line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), fila, cuenta, 0, monto);
    };
    auto devolucion = [&](int cuenta, double bruto, int clase, double iva) {
        const qlonglong fila =
            month(QStringLiteral("VentasDevolucion"),
                  {{QStringLiteral("nMesWrk"), 11},
                   {QStringLiteral("niMesDev"), clase},
                   {QStringLiteral("ndTotNeto"), bruto},
                   {clase == 0 ? QStringLiteral("ndIVA") : QStringLiteral("ndIvaIrrecuperable"), iva}});
        line(QStringLiteral("VtaDevDetalle"), QStringLiteral("nlNumItemVtaBol"), fila, cuenta, 0, bruto);
    };
    for (int i = 0; i < 7; ++i)
        boleta({{10, 1000}}, 160);
    for (int i = 0; i < 5; ++i)
        boleta({{11, 600}, {-1, 400}}, 160); // the row's 160 shared 96 and 64
    for (int i = 0; i < 3; ++i)
        devolucion(10, 500, 0, 80); // 420 net
    devolucion(11, 300, 1, 48);     // its VAT is non-recoverable: 252 net

    struct Caso {
        int16_t selector;
        int32_t cuenta;
        double afecto;
    };
    const Caso casos[] = {
        {0, 10, 7 * 840 - 3 * 420}, // 4.620, not 5.882 - 1.261
        {0, 11, 5 * 504 - 252},     // 2.268, not 2.521 - 252
        {-1, 0, 5 * 336},           // 1.680, not 1.681
        {1, 0, 7 * 840 + 5 * 504 - 3 * 420 - 252},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.selector) + "/" + std::to_string(c.cuenta));
        double a = -1, e = -1;
        ASSERT_TRUE(TotalCuentaBolDev(1, 11, 1, c.selector, c.cuenta, a, e));
        EXPECT_EQ(a, c.afecto);
        EXPECT_EQ(e, 0);
    }

    // The book's own net of the month's receipts less its returns.
    SumasBoletas bol, dev;
    ASSERT_TRUE(SumaBoletasMes(1, 11, 1, bol));
    ASSERT_TRUE(SumaDevolucionesTipo(1, 11, 1, -1, dev));
    double conCuenta = 0, sinCuenta = 0, e = 0;
    ASSERT_TRUE(TotalCuentaBolDev(1, 11, 1, 1, 0, conCuenta, e));
    ASSERT_TRUE(TotalCuentaBolDev(1, 11, 1, -1, 0, sinCuenta, e));
    EXPECT_EQ(conCuenta + sinCuenta, bol.ndSumNeto - dev.ndSumNeto);
    EXPECT_TRUE(boxes().empty());
}

// Documents whose amounts were typed without their breakdown have no lines: what they carry is
// without account in every book, next to the accounts of those that were broken down, and the split
// adds up to the books' own sums. A stored line without account is not counted on top.
TEST_F(AccountTotalsTest, AmountsWithoutLinesAreWithoutAccount)
{
    nacional(
        {{QStringLiteral("nMesWrk"), 11}, {QStringLiteral("ndTotNeto"), 1000}, {QStringLiteral("ndTotExento"), 70}});
    nacional({{QStringLiteral("nMesWrk"), 11}, {QStringLiteral("nbTipoDoc"), 2}, {QStringLiteral("ndTotNeto"), 100}});
    month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nMesWrk"), 11}, {QStringLiteral("ndMontoPesos"), 500}});
    month(QStringLiteral("VentasBoletas"), {{QStringLiteral("nMesWrk"), 11},
                                            {QStringLiteral("ndTotNeto"), 238},
                                            {QStringLiteral("ndTotExento"), 20},
                                            {QStringLiteral("ndIVA"), 38}});
    const qlonglong partida =
        month(QStringLiteral("VentasBoletas"),
              {{QStringLiteral("nMesWrk"), 11}, {QStringLiteral("ndTotNeto"), 119}, {QStringLiteral("ndIVA"), 19}});
    line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), partida, 14, 0, 59);
    line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), partida, -1, 0, 60);
    struct Caso {
        int16_t selector;
        double nacAfecto, nacExento, exp, bolAfecto, bolExento;
    };
    const Caso casos[] = {
        {-1, 1000 - 100, 70, 500, 200 + 50, 20}, // the split receipt's 19 of VAT shared 9 and 10
        {1, 0, 0, 0, 59 - 9, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.selector);
        double a = -1, e = -1, x = -1;
        ASSERT_TRUE(TotalCuentaNac(1, 11, 1, c.selector, 0, a, e));
        EXPECT_EQ(a, c.nacAfecto);
        EXPECT_EQ(e, c.nacExento);
        ASSERT_TRUE(TotalCuentaExp(1, 11, 1, c.selector, 0, x));
        EXPECT_EQ(x, c.exp);
        ASSERT_TRUE(TotalCuentaBolDev(1, 11, 1, c.selector, 0, a, e));
        EXPECT_EQ(a, c.bolAfecto);
        EXPECT_EQ(e, c.bolExento);
    }
    SumasBoletas bol;
    ASSERT_TRUE(SumaBoletasMes(1, 11, 1, bol));
    EXPECT_EQ(casos[0].bolAfecto + casos[1].bolAfecto, bol.ndSumNeto);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AccountTotalsTest, AccountsWithMovement)
{
    std::vector<CuentaVentaMes> cuentas;
    ASSERT_TRUE(TotalesPorCuentaVta(1, 10, 1, cuentas));
    QStringList filas;
    for (const CuentaVentaMes& c : cuentas)
        filas << QStringLiteral("%1 %2 nac=%3 exp=%4 bol=%5 dev=%6 %7%8%9")
                     .arg(c.cNumCta)
                     .arg(c.nlNumCta)
                     .arg(c.ndMonNac.isNull() ? QStringLiteral("-") : c.ndMonNac.toString())
                     .arg(c.ndMonExp.isNull() ? QStringLiteral("-") : c.ndMonExp.toString())
                     .arg(c.ndMonBol.isNull() ? QStringLiteral("-") : c.ndMonBol.toString())
                     .arg(c.ndMonDev.isNull() ? QStringLiteral("-") : c.ndMonDev.toString())
                     .arg(int(c.bNac))
                     .arg(int(c.bExp))
                     .arg(int(c.bBol));
    // Credit notes count with their stored sign; a debit account (1101) is never listed.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("4101 10 nac=1200 exp=- bol=- dev=- 100"),
                                  QStringLiteral("4102 11 nac=300 exp=- bol=- dev=- 100"),
                                  QStringLiteral("4103 12 nac=- exp=800 bol=- dev=- 010"),
                                  QStringLiteral("4104 14 nac=- exp=- bol=158 dev=110 001")}));
    vt::db::Error err;
    EXPECT_TRUE(nol().queries(err).isEmpty()); // no stored query left behind

    ASSERT_TRUE(TotalesPorCuentaVta(1, 9, 1, cuentas));
    EXPECT_TRUE(cuentas.empty());

    exec(nol(), QStringLiteral("DROP TABLE VtaDevDetalle"));
    EXPECT_FALSE(TotalesPorCuentaVta(1, 10, 1, cuentas));
    EXPECT_TRUE(cuentas.empty());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("Error 3078: ")));
}

} // namespace

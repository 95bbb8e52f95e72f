// The credit-account grids offscreen on real books files: a national document's net and exempt
// DetFisNac lines shown as one row per account and written back as the same lines, the account
// checks and amount rules of a row (LibVtaDetNacMonCtas), the receipts' grid over VtaBolDetalle
// (LibVtaDetBolDevMonCtas) and the export grid's pesos, totals and close (LibVtaDetExpMonCtas).

#include "books/sales/MontosCuentasAbono.h"
#include "books/sales/ui/LibVtaDetExpMonCtas.h"
#include "books/sales/ui/LibVtaDetNacMonCtas.h"
#include "common/ui/GridModels.h"
#include "platform/locale/Locale.h"
#include "session/BooksState.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/Snapshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <tuple>

namespace vt::test {
namespace {

class NationalAccounts : public SalesFixture {
protected:
    std::unique_ptr<LibVtaDetNacMonCtas> dlg;
    int32_t doc = 0;

    void SetUp() override
    {
        SalesFixture::SetUp();
        exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre, bBoletasDev) VALUES "
                                   "('410', 'Ventas', 0), ('420', 'Servicios', -1), ('430', 'Arriendos', 0)"));
        doc = static_cast<int32_t>(nacional({{QStringLiteral("ndTotNeto"), 7000}, {QStringLiteral("ndTotExento"), 0}}));
        gIdRegistro = doc;
    }
    void line(int cuenta, int tipo, double monto)
    {
        insert(QStringLiteral("DetFisNac"), {{QStringLiteral("nlNumItemDoc"), doc},
                                             {QStringLiteral("nlNumItemCta"), cuenta},
                                             {QStringLiteral("nbTipoMonto"), tipo},
                                             {QStringLiteral("ndTotalMonto"), monto}});
    }
    void open()
    {
        dlg = std::make_unique<LibVtaDetNacMonCtas>();
        dlg->Cargar();
        dlg->show();
    }
    // Lines of the document: "account/kind=amount" in order.
    QStringList lines()
    {
        QStringList out;
        vt::db::Error err;
        auto rs = nol().openRecordset(QStringLiteral("SELECT nlNumItemCta, nbTipoMonto, ndTotalMonto FROM DetFisNac "
                                                     "WHERE nlNumItemDoc = ? ORDER BY nlNumItemCta, nbTipoMonto"),
                                      {doc}, err);
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2=%3")
                       .arg(rs.value(0).toInt())
                       .arg(rs.value(1).toInt())
                       .arg(rs.value(2).toDouble());
        return out;
    }
    bool set(int row, int column, const QVariant& value)
    {
        auto* m = dlg->modelo;
        return m->setData(m->index(row, column), value, Qt::EditRole);
    }
};

TEST_F(NationalAccounts, NetAndExemptLinesAreOneRowAndSaveBackTheSameLines)
{
    line(1, 0, 1000);
    line(1, 1, 300);
    line(2, 0, 500);
    line(-1, 0, 4000); // the amount without account is not a row here
    const QStringList antes = lines();
    open();
    ASSERT_EQ(dlg->modelo->rows().size(), 2u);
    EXPECT_EQ(dlg->modelo->index(0, 0).data().toString(), QStringLiteral("410"));
    EXPECT_EQ(dlg->modelo->index(0, 1).data().toString(), QStringLiteral("Ventas"));
    EXPECT_EQ(dlg->modelo->index(0, 3).data(Qt::EditRole).toDouble(), 300);
    EXPECT_EQ(dlg->lblTotalNeto->text(), QStringLiteral("1.500 "));
    EXPECT_EQ(dlg->lblTotalExento->text(), QStringLiteral("300 "));
    // The row retyped with its own amounts writes the same lines back.
    ASSERT_TRUE(set(0, 2, 1000));
    EXPECT_TRUE(dlg->modelo->acceptRow(0));
    EXPECT_EQ(lines(), antes);
    // Its own account number again is no repetition; another row's is.
    EXPECT_TRUE(set(0, 0, QStringLiteral("410")));
    install.messages().clear();
    EXPECT_FALSE(set(0, 0, QStringLiteral("420")));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral(
                           "La Cuenta de Abono que está ingresando, ya se encuentra considerada dentro del detalle "
                           "de este documento.")});
    EXPECT_FALSE(set(0, 0, QStringLiteral("999")));
    EXPECT_EQ(boxes().last(), QStringLiteral("El Número de Cuenta de Abono no existe."));
    // Moved to another account: the old account's lines go with the write.
    ASSERT_TRUE(set(1, 0, QStringLiteral("430")));
    EXPECT_EQ(dlg->modelo->index(1, 1).data().toString(), QStringLiteral("Arriendos"));
    EXPECT_TRUE(dlg->modelo->acceptRow(1));
    EXPECT_EQ(lines(), (QStringList{"-1/0=4000", "1/0=1000", "1/1=300", "3/0=500"}));
    snapshot(*dlg, QStringLiteral("LibVtaDetNacMonCtas"));
}

// An amount typed the Chilean way through the cell's own editor, opened with F2 or by its first digit
// and left with Enter, Tab or a click, is stored as the amount fields read it, with no box.
TEST_F(NationalAccounts, AnAmountTypedThroughTheCellEditor)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    forEachTypedAmount([&](const TypedAmount& a, EditStart start, EditLeave leave) {
        dlg.reset(); // its editor left open by Tab is closed before the next case counts the boxes
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        install.messages().clear();
        open();
        ASSERT_TRUE(set(0, 0, QStringLiteral("410")));
        typeThroughEditor(dlg->grilla, 0, 2, QString::fromLatin1(a.text), start, leave);
        EXPECT_TRUE(dlg->modelo->acceptRow(0)); // after Tab the line is written as the row is left
        EXPECT_EQ(lines(), QStringList{QStringLiteral("1/0=%1").arg(a.amount)});
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    });
}

TEST_F(NationalAccounts, AmountRulesOfARow)
{
    struct Case {
        double neto, exento;
        const char* mensaje; // empty: written
        int columna;
    };
    const Case cases[] = {
        {0, 500, "", 0},
        {-1, 5, "El Monto Neto debe ser ser positivo.", 2},
        {-1, -1, "El Monto Neto debe ser ser positivo.", 2},
        {5, -1, "El Monto Exento debe ser ser positivo.", 3},
        {0, 0, "Al menos uno de los Montos, Neto o Exento debe ser distinto de cero.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.neto << " " << c.exento);
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        open();
        install.messages().clear();
        ASSERT_TRUE(set(0, 0, QStringLiteral("410")));
        set(0, 2, c.neto);
        set(0, 3, c.exento);
        const bool escrita = dlg->modelo->acceptRow(0);
        EXPECT_EQ(escrita, *c.mensaje == 0);
        if (*c.mensaje) {
            EXPECT_EQ(boxes().last(), QString::fromUtf8(c.mensaje));
            EXPECT_EQ(dlg->grilla->currentIndex().column(), c.columna);
            EXPECT_EQ(dlg->modelo->index(0, c.columna).data(Qt::EditRole).toDouble(), 0);
            EXPECT_TRUE(lines().isEmpty());
        } else {
            EXPECT_EQ(lines(), QStringList{"1/1=500"});
        }
    }
}

TEST_F(NationalAccounts, DeleteAndTheDocumentTotals)
{
    open();
    EXPECT_EQ(dlg->lblTotalNeto->text(), QStringLiteral("7.000 ")); // no rows yet: the document's
    ASSERT_TRUE(set(0, 0, QStringLiteral("420")));
    set(0, 2, 1000);
    ASSERT_TRUE(dlg->modelo->acceptRow(0));
    EXPECT_EQ(dlg->lblTotalNeto->text(), QStringLiteral("1.000 "));
    dlg->grilla->setCurrentIndex(dlg->modelo->index(0, 0));
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    dlg->CmdEliminar->click();
    EXPECT_EQ(boxes().last(), QStringLiteral("¿Borrar Registro?"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(dlg->lblTotalNeto->text(), QStringLiteral("0 "));
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// LibVtaDetBolDevMonCtas over VtaBolDetalle: the accounts marked for receipts, the gross and exempt
// lines of one account as one row, and no rows without a book.
class ReceiptAccounts : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre, bBoletasDev) VALUES "
                                   "('410', 'Ventas', 0), ('420', 'Boletas', -1), ('430', 'Devoluciones', -1)"));
        gIdRegistro = 77;
        for (const auto& [cuenta, tipo, monto] : {std::tuple{2, 0, 1190.0}, std::tuple{2, 1, 50.0}})
            insert(QStringLiteral("VtaBolDetalle"), {{QStringLiteral("nlNumItemVtaBol"), 77},
                                                     {QStringLiteral("nlNumItemCta"), cuenta},
                                                     {QStringLiteral("nbTipoMonto"), tipo},
                                                     {QStringLiteral("ndTotalMonto"), monto}});
    }
    bool set(LibVtaDetBolDevMonCtas& d, int row, int column, const QVariant& value)
    {
        return d.modelo->setData(d.modelo->index(row, column), value, Qt::EditRole);
    }
};

TEST_F(ReceiptAccounts, RowsChecksAndWrites)
{
    LibVtaDetBolDevMonCtas d(1);
    d.Cargar();
    d.show();
    ASSERT_EQ(d.modelo->rows().size(), 1u);
    EXPECT_EQ(d.modelo->index(0, 1).data().toString(), QStringLiteral("Boletas"));
    EXPECT_EQ(d.modelo->index(0, 2).data(Qt::EditRole).toDouble(), 1190);
    EXPECT_EQ(d.modelo->index(0, 3).data(Qt::EditRole).toDouble(), 50);
    // An account not marked for receipts exists but has no relation with them.
    EXPECT_FALSE(set(d, 1, 0, QStringLiteral("410")));
    EXPECT_EQ(boxes().last(),
              QStringLiteral("La Cuenta Ingresada no tiene relación con el Tipo de Venta seleccionado o "
                             "con el Origen del Documento."));
    EXPECT_FALSE(set(d, 1, 0, QStringLiteral("420")));
    EXPECT_EQ(boxes().last(), QStringLiteral("La Cuenta que esta ingresando, ya tiene valores asociados "));
    ASSERT_TRUE(set(d, 1, 0, QStringLiteral("430")));
    set(d, 1, 2, 0);
    set(d, 1, 3, 0);
    EXPECT_FALSE(d.modelo->acceptRow(1));
    EXPECT_EQ(boxes().last(), QStringLiteral("El Monto Neto o el Monto Exento debe ser distinto de cero."));
    set(d, 1, 3, 500);
    EXPECT_TRUE(d.modelo->acceptRow(1));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotalMonto FROM VtaBolDetalle WHERE nlNumItemCta = 3 AND "
                                           "nbTipoMonto = 1"))
                  .toDouble(),
              500);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM VtaDevDetalle")).toInt(), 0);
    snapshot(d, QStringLiteral("LibVtaDetBolDevMonCtas"));

    LibVtaDetBolDevMonCtas sinLibro(0);
    sinLibro.Cargar();
    EXPECT_EQ(sinLibro.modelo->rowCount(), 0);
}

TEST_F(ReceiptAccounts, TheGridsOwnWordsAndIcons)
{
    LibVtaDetBolDevMonCtas d(1);
    d.Cargar();
    d.show();
    // An emptied account: the exclamation.
    EXPECT_FALSE(set(d, 0, 0, QString()));
    ASSERT_NE(install.messages().lastBox(), nullptr);
    EXPECT_EQ(install.messages().lastBox()->text, QStringLiteral("Debe ingresar una cuenta."));
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
    // Escape on a changed line asks in this grid's words.
    ASSERT_TRUE(set(d, 0, 2, 1000));
    d.grilla->setCurrentIndex(d.modelo->index(0, 2));
    install.messages().queueAnswer(vt::msg::Answer::No);
    QTest::keyClick(d.grilla, Qt::Key_Escape);
    EXPECT_EQ(install.messages().lastBox()->text,
              QStringLiteral("¿Esta seguro de abortar el ingreso o modificación de datos de esta fila?"));
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

TEST_F(ReceiptAccounts, ExportSharesInPesosTotalsAndClose)
{
    gIdRegistro = 5;
    QVariantMap ex{{"lblNomMon", "DOLAR USA"}, {"lblTipoCambio", "3"}};
    LibVtaDetExpMonCtas d(ex);
    d.Cargar();
    d.show();
    EXPECT_EQ(d.lblTotaLMontoExt->text(), QStringLiteral("0 "));
    auto* m = d.datFacExp;
    ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("410"), Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(0, 2), 2.5, Qt::EditRole));
    EXPECT_EQ(m->index(0, 3).data(Qt::EditRole).toDouble(), 8); // 7.5 away from zero
    EXPECT_TRUE(m->acceptRow(0));
    EXPECT_EQ(d.lblTotaLMontoExt->text(), QStringLiteral("2,5000 "));
    EXPECT_EQ(d.lblTotalMontoPeso->text(), QStringLiteral("8 "));
    snapshot(d, QStringLiteral("LibVtaDetExpMonCtas"));
    // A row without pesos is refused after its foreign amount.
    ASSERT_TRUE(m->setData(m->index(1, 0), QStringLiteral("420"), Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(1, 3), -5, Qt::EditRole));
    EXPECT_FALSE(m->acceptRow(1));
    EXPECT_EQ(boxes().last(), QStringLiteral("El Monto de la moneda extranjera debe ser distinto de cero."));
    d.CancelarCmd();
    exec(nol(), QStringLiteral("UPDATE VentasFacExpDetalle SET ndMontoMonExt = 9999999999.0001"));
    d.cmdCerrar->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(boxes().last(),
              QStringLiteral("El Total del monto de moneda extranjera no debe superar los 9.999.999.999"));
    exec(nol(), QStringLiteral("UPDATE VentasFacExpDetalle SET ndMontoMonExt = 9999999999"));
    d.cmdCerrar->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ex.value("TnoTotales(1)").toString(), QStringLiteral("8"));
}

// The export grid's foreign amount typed the Chilean way through its own editor: stored as read, its
// pesos at the document's rate, with no box.
TEST_F(ReceiptAccounts, AnExportAmountTypedThroughTheCellEditor)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    gIdRegistro = 5;
    forEachTypedAmount([&](const TypedAmount& a, EditStart start, EditLeave leave) {
        exec(nol(), QStringLiteral("DELETE FROM VentasFacExpDetalle"));
        install.messages().clear();
        QVariantMap ex{{"lblNomMon", "DOLAR USA"}, {"lblTipoCambio", "2"}};
        LibVtaDetExpMonCtas d(ex);
        d.Cargar();
        d.show();
        auto* m = d.datFacExp;
        ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("410"), Qt::EditRole));
        typeThroughEditor(d.grdFacExp, 0, 2, QString::fromLatin1(a.text), start, leave);
        EXPECT_TRUE(m->acceptRow(0));
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndMontoMonExt FROM VentasFacExpDetalle")).toDouble(), a.amount);
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndMontoPesos FROM VentasFacExpDetalle")).toDouble(),
                  2 * a.amount);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    });
}

} // namespace
} // namespace vt::test

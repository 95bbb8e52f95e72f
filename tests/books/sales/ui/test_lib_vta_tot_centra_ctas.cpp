// The posting summary's detail by credit account, offscreen over a small month: the "..." button,
// the account rows with their income, and the split between lines with and without an account.

#include "books/sales/ui/LibVtaTotCentra.h"
#include "common/ui/InputControls.h"
#include "session/SalesState.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/Snapshot.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>

namespace vt::test {
namespace {

// Checks how the sales of a month are grouped by credit account, from stored documents and their
// detail lines to the dialog's grid and six totals. SetUp() fixes the tax rate, the period and the
// chart of accounts; month() then writes documents with their lines, and rows() and totals() turn
// the dialog's contents into plain values to compare. The dialog reads the books when it is
// constructed, so the data has to be written first. Its mode decides the scope: 1 takes the
// session's establishment, 0 takes them all.
class LibVtaTotCentraCtasTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gTasaIva = 19;
        gSesionLibros.nMes = 10;
        gSesionLibros.nlNumItemSuc = 1;
        // The chart is replaced whole, so the accounts that can appear are known. Type 2 is a
        // credit account and type 1 a debit one; 4105 gets no lines, and so must not appear as a
        // row.
        exec(*def, QStringLiteral("DELETE FROM Cuentas"));
        for (const auto& [item, numero, tipo] :
             {std::tuple{10, "4101", 2}, std::tuple{11, "4102", 2}, std::tuple{12, "4103", 2},
              std::tuple{13, "1101", 1}, std::tuple{14, "4104", 2}, std::tuple{15, "4105", 2}})
            exec(*def,
                 QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nEstado) VALUES (?, ?, "
                                "?, ?, 1)"),
                 {item, QString::fromLatin1(numero), QStringLiteral("Ventas ") + QString::fromLatin1(numero), tipo});
    }

    // Table and link column go into the SQL as text because names cannot be bound; the values are
    // bound. Type 0 is a net amount and 1 an exempt one, and account -1 marks a line without an
    // account.
    void line(const QString& tabla, const QString& enlace, qlonglong doc, int cuenta, int tipo, double monto)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + enlace
                 + QStringLiteral(", nlNumItemCta, nbTipoMonto, ndTotalMonto) VALUES (?, ?, ?, ?)"),
             {doc, cuenta, tipo, monto});
    }
    void nac(qlonglong doc, int cuenta, int tipo, double monto)
    {
        line(QStringLiteral("DetFisNac"), QStringLiteral("nlNumItemDoc"), doc, cuenta, tipo, monto);
    }

    // Account lines in the four books, one no-account line, and a branch's sale.
    void month()
    {
        // Each document carries the amounts its lines break down.
        const qlonglong factura = nacional({{QStringLiteral("ndTotNeto"), 1050}, {QStringLiteral("ndTotExento"), 205}});
        // Lines add up to their document: net 1000 + 50 = 1050, exempt 200 + 5 = 205. The part on
        // account -1 feeds the totals without an account.
        nac(factura, 10, 0, 1000);
        nac(factura, 10, 1, 200);
        nac(factura, -1, 0, 50);
        nac(factura, -1, 1, 5);
        // A credit note: negative income; so is one issued for a voucher.
        nac(nacional({{QStringLiteral("nbTipoDoc"), 2}, {QStringLiteral("ndTotNeto"), 300}}), 11, 0, 300);
        // Both notes go to account 4102 and subtract: -300 - 100 = -400, shown as (400).
        nac(nacional({{QStringLiteral("nbTipoDoc"), 6}, {QStringLiteral("ndTotNeto"), 100}}), 11, 0, 100);
        // Belongs to establishment 2, so it counts only in mode 0, where 4101 goes from 1000 to
        // 1500.
        nac(nacional({{QStringLiteral("nlNumItemSuc"), 2}, {QStringLiteral("ndTotNeto"), 500}}), 10, 0, 500);
        const qlonglong exp =
            SalesFixture::month(QStringLiteral("VentasFacturaExp"),
                                {{QStringLiteral("nbTipoDoc"), 0}, {QStringLiteral("ndMontoPesos"), 800}});
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacExpDetalle (nlNumItemFacExp, nlNumItemCta, ndMontoPesos) "
                            "VALUES (?, 12, 800)"),
             {exp});
        // 238 gross holds 38 of VAT, as its entry stores it.
        const qlonglong boleta = SalesFixture::month(
            QStringLiteral("VentasBoletas"),
            {{QStringLiteral("ndIVA"), 38}, {QStringLiteral("ndTotNeto"), 238}, {QStringLiteral("ndTotExento"), 40}});
        const qlonglong devolucion =
            SalesFixture::month(QStringLiteral("VentasDevolucion"), {{QStringLiteral("ndTotExento"), 10}});
        // The line holds the gross 238, while the grid has to show the net, 238 - 38 = 200. The
        // exempt 40 loses the 10 returned and leaves 30.
        line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), boleta, 14, 0, 238);
        line(QStringLiteral("VtaBolDetalle"), QStringLiteral("nlNumItemVtaBol"), boleta, 14, 1, 40);
        line(QStringLiteral("VtaDevDetalle"), QStringLiteral("nlNumItemVtaBol"), devolucion, 14, 1, 10);
    }

    // Each shown row as "account name | nac exp bol | net | exempt", separators dropped.
    static QStringList rows(LibVtaTotCentraCtas& d)
    {
        auto* g = d.findChild<QTableView*>(QStringLiteral("grdTotalCtaAbono"));
        QAbstractItemModel* m = g->model();
        QStringList filas;
        for (int r = 0; r < m->rowCount(); ++r) {
            QString f;
            for (int c = 1; c < 8; ++c) {
                const QModelIndex i = m->index(r, c);
                // Columns 3 to 5 are check marks for the national, export and receipts books; they
                // carry their state in the check role, so their text would say nothing.
                f += c >= 3 && c <= 5 ? (m->data(i, Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : "-")
                                      : m->data(i).toString();
                // Bars follow columns 2, 5 and 6, blanks the other columns, and nothing the last
                // one, which gives "4101 Ventas 4101 | x - - | ...".
                f += c == 2 || c == 5 || c == 6 ? QStringLiteral(" | ") : c < 7 ? QStringLiteral(" ") : QString();
            }
            filas << f.remove(QLatin1Char(','));
        }
        return filas;
    }
    static QList<double> totals(LibVtaTotCentraCtas& d)
    {
        QList<double> v;
        // Index 0 is with account, 1 without and 2 the total. In mode 1 the net with account is
        // 1000 - 400 + 200 = 800, the exempt 200 + 800 + 30 = 1030, and adding 50 and 5 gives 850
        // and 1035.
        for (int i = 0; i < 3; ++i)
            for (const char* n : {"TnoNetos(%1)", "TnoExentos(%1)"})
                v << d.findChild<TextNumero*>(QString::fromLatin1(n).arg(i))->value();
        return v;
    }
};

TEST_F(LibVtaTotCentraCtasTest, AccountRowsAndTotalsByScope)
{
    month();
    struct Caso {
        int16_t modo;
        QStringList filas;
        QList<double> totales; // with account, without, total: net and exempt of each
    };
    const Caso casos[] = {
        {1,
         {QStringLiteral("4101 Ventas 4101 | x - - | 1.000 | 200"),
          QStringLiteral("4102 Ventas 4102 | x - - | (400) | 0"), QStringLiteral("4103 Ventas 4103 | - x - | 0 | 800"),
          QStringLiteral("4104 Ventas 4104 | - - x | 200 | 30")},
         {800, 1030, 50, 5, 850, 1035}},
        // Every establishment: the branch's sale joins account 4101.
        {0,
         {QStringLiteral("4101 Ventas 4101 | x - - | 1.500 | 200"),
          QStringLiteral("4102 Ventas 4102 | x - - | (400) | 0"), QStringLiteral("4103 Ventas 4103 | - x - | 0 | 800"),
          QStringLiteral("4104 Ventas 4104 | - - x | 200 | 30")},
         {1300, 1030, 50, 5, 1350, 1035}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        LibVtaTotCentraCtas d(c.modo);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Cuentas en Centralización"));
        EXPECT_EQ(rows(d), c.filas);
        EXPECT_EQ(totals(d), c.totales);
        if (c.modo == 1) {
            d.show();
            vt::test::snapshot(d, QStringLiteral("libvtatotcentractas"));
        }
        // Closing the detail returns false and has to leave the grid without rows.
        EXPECT_FALSE(d.FrmEnd_TotalCtasAbono());
        EXPECT_TRUE(rows(d).isEmpty());
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(LibVtaTotCentraCtasTest, SalesWithoutAccountLeaveTheGridEmpty)
{
    const qlonglong factura = nacional({{QStringLiteral("ndTotNeto"), 1000}, {QStringLiteral("ndTotExento"), 70}});
    nac(factura, -1, 0, 1000);
    nac(factura, -1, 1, 70);
    LibVtaTotCentraCtas d(1);
    EXPECT_TRUE(rows(d).isEmpty());
    // Lines without an account make no row but still reach the second pair and the total. The
    // extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(totals(d), (QList<double>{0, 0, 1000, 70, 1000, 70}));
}

TEST_F(LibVtaTotCentraCtasTest, SummaryButtonOpensTheDetailWithTheSummaryScope)
{
    month();
    gTotalesVentas = {};
    // Filter 0 means every establishment. The dialog must receive it as its mode, which the
    // handler records in front of the first row.
    gTotalesVentas.nFiltroSuc = 0;
    QStringList abiertas;
    install.messages().onModal([&](QDialog& dialogo) {
        auto* d = qobject_cast<LibVtaTotCentraCtas*>(&dialogo);
        // ASSERT only leaves the handler; abiertas then stays empty and the comparison after the
        // click fails.
        ASSERT_NE(d, nullptr);
        abiertas << QString::number(d->nMode) + QLatin1Char(' ') + rows(*d).value(0);
    });
    {
        LibVtaTotCentra w;
        auto* boton = w.findChild<QPushButton*>(QStringLiteral("cmdCtaAbono"));
        ASSERT_NE(boton, nullptr);
        // Asked before the window is shown, so isHidden() is used: it tells whether the button
        // itself was hidden, not whether it is on screen.
        EXPECT_FALSE(boton->isHidden());
        w.show();
        vt::test::snapshot(w, QStringLiteral("libvtatotcentra"));
        boton->click();
    }
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("0 4101 Ventas 4101 | x - - | 1.500 | 200")});

    // Only active credit accounts count: a debit account or an inactive one leaves the button hidden.
    exec(*def, QStringLiteral("UPDATE Cuentas SET nEstado = 0 WHERE nTipoCuenta = 2"));
    LibVtaTotCentra w;
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdCtaAbono"))->isHidden());
}

} // namespace
} // namespace vt::test

// The sales account grids over a stored line, corrected through the amount's own editor with real
// keys and left by every road the user has: the line stored, the window's total and the figure the
// window hands back hold what the grid shows, also when the window is opened again.

#include "books/sales/VentasNac.h"
#include "books/sales/ui/LibVtaDetExpMonCtas.h"
#include "books/sales/ui/LibVtaDetNacCtas.h"
#include "books/sales/ui/LibVtaDetNacMonCtas.h"
#include "books/store/CuentasDescuentos.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "session/BooksState.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/Monkey.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace vt::test {
namespace {

// Puts four account-grid dialogs through the same correction scenario and then through random
// input. Each dialog is described by a StoredRowWindow whose callbacks open it, store a line of
// 1000, and read back the database value and, where set, the window's total and the document's
// figure. The callbacks share one owning pointer to the open dialog, so the totals read whichever
// window was opened last. The fixture supplies the accounts and the national sale these windows
// work on.
class StoredAccountRows : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.nTipoIngreso = 0;
        // The current sale is a global, so it is reset here to keep figures from an earlier test
        // out of this one.
        gDocVtaNac = RegVtaNac{};
        exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                  "bImportado, nEstado) VALUES ('4101', 'Ventas Nacionales', 2, 0, 1, 0, 1)"));
        exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre, bBoletasDev) VALUES "
                                   "('410', 'Ventas', 0), ('420', 'Boletas', -1)"));
        // The sale starts with a net of 0, and its number is kept because the credit accounts
        // window is later opened on it.
        gDocVtaNac.nlNumItem = static_cast<int32_t>(nacional({{QStringLiteral("ndTotNeto"), 0}}));
    }
    double amount(const QString& sql) { return scalar(nol(), sql).toDouble(); }
    // Parsing follows the regional settings in force. An unreadable label yields -1, so it cannot
    // pass for a total of zero.
    static double shown(const QLabel* l) { return vt::locale::parseTypedNumber(l->text().trimmed()).value_or(-1); }
};

// A line typed into the window's new-row line and written, as a window stored it before.
bool storeThroughGrid(vt::ui::EditableGridModel* m, int colCuenta, const QString& cuenta, int colMonto, double v)
{
    // The index just past the existing rows is the new-row line; in an empty grid that is row 0.
    const int fila = static_cast<int>(m->rows().size());
    // The account goes in before the amount, and the && chain stops at the first refusal, so
    // acceptRow runs only when both cells were taken.
    return m->setData(m->index(fila, colCuenta), cuenta, Qt::EditRole)
           && m->setData(m->index(fila, colMonto), v, Qt::EditRole) && m->acceptRow(fila);
}

TEST_F(StoredAccountRows, ACorrectedAmountIsStoredWhicheverWayItIsLeft)
{
    // Under Chilean settings the point groups thousands, so "5.000" means 5000; the object must
    // live through the whole test because typing and label parsing both depend on it.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    std::unique_ptr<QDialog> abierta;
    QVariantMap cambio;
    const auto boxes = [this] { return install.messages().boxTexts(); };

    // The national sale's composition of its net by account.
    StoredRowWindow composicion;
    {
        // The lambdas capture this alias by reference, which is valid after the block ends because
        // composicion itself lives until the end of the test.
        auto& w = composicion;
        w.name = "national composition (LibVtaDetNacCtas)";
        w.open = [&]() -> QDialog* {
            // The previous window is destroyed before the next is built, so two never exist at
            // once over the same rows.
            abierta.reset();
            auto* d = new LibVtaDetNacCtas;
            abierta.reset(d);
            // The amount type is set before Cargar reads the lines, and it matches the nbTipoMonto
            // = 0 in the query below.
            d->mnTipoMonto = 0;
            d->Cargar();
            d->show();
            return d;
        };
        w.storeLine = [&, this] {
            abierta.reset();
            // The table is emptied before opening, so the window loads without old lines and the
            // query later finds the one written here.
            exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
            auto* d = static_cast<LibVtaDetNacCtas*>(w.open());
            // ASSERT_TRUE returns from this lambda only, so a failure here does not by itself stop
            // the test that called it.
            ASSERT_TRUE(storeThroughGrid(d->datMonCtasGRD, 0, QStringLiteral("4101"), 2, 1000));
            d->cmdCerrar->click();
            abierta.reset();
            // Boxes shown while preparing the line are dropped, so that later checks see only
            // those caused by the correction.
            install.messages().clear();
        };
        w.grid = QStringLiteral("grdMonCtas");
        w.column = 2;
        // Only this window names a field outside the grid, and that is what selects it for the
        // Escape check in the loop below.
        w.elsewhere = QStringLiteral("TnoSinCta");
        w.closeButton = QStringLiteral("cmdCerrar");
        w.shortcut = QKeySequence(Qt::ALT | Qt::Key_C);
        w.stored = [this] {
            return amount(
                QStringLiteral("SELECT ndTotalMonto FROM DetFisNac WHERE nlNumItemCta > 0 AND nbTipoMonto = 0"));
        };
        w.total = [&] { return static_cast<LibVtaDetNacCtas*>(abierta.get())->TnoTotalMonto->value(); };
        w.document = [] { return gDocVtaNac.ndTotNeto; };
        w.boxes = boxes;
    }

    // The national sale's credit accounts, its exempt column.
    StoredRowWindow abono;
    {
        auto& w = abono;
        w.name = "credit accounts, exempt (LibVtaDetNacMonCtas)";
        w.open = [&, this]() -> QDialog* {
            abierta.reset();
            // The record id is set before the dialog is built and loaded, pointing it at the sale
            // created in SetUp.
            gIdRegistro = gDocVtaNac.nlNumItem;
            auto* d = new LibVtaDetNacMonCtas;
            abierta.reset(d);
            d->Cargar();
            d->show();
            return d;
        };
        w.storeLine = [&, this] {
            abierta.reset();
            exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
            auto* d = static_cast<LibVtaDetNacMonCtas*>(w.open());
            // Column 3 is the exempt amount, which is stored with nbTipoMonto = 1, unlike the net
            // composition's 0.
            ASSERT_TRUE(storeThroughGrid(d->modelo, 0, QStringLiteral("410"), 3, 1000));
            d->cmdCerrar->click();
            abierta.reset();
            install.messages().clear();
        };
        w.column = 3;
        w.closeButton = QStringLiteral("cmdCerrar");
        w.shortcut = QKeySequence(Qt::ALT | Qt::Key_C);
        w.stored = [this] {
            return amount(
                QStringLiteral("SELECT ndTotalMonto FROM DetFisNac WHERE nlNumItemCta > 0 AND nbTipoMonto = 1"));
        };
        w.total = [&] { return shown(static_cast<LibVtaDetNacMonCtas*>(abierta.get())->lblTotalExento); };
        w.boxes = boxes;
    }

    // An export's accounts in foreign currency and pesos.
    StoredRowWindow exportacion;
    {
        auto& w = exportacion;
        w.name = "export accounts (LibVtaDetExpMonCtas)";
        w.open = [&]() -> QDialog* {
            abierta.reset();
            gIdRegistro = 5;
            // The map is rebuilt at each opening, so nothing an earlier window wrote in it carries
            // over, and it lives outside the lambda because the dialog outlasts this call.
            cambio = QVariantMap{{"lblNomMon", "DOLAR USA"}, {"lblTipoCambio", "1"}};
            auto* d = new LibVtaDetExpMonCtas(cambio);
            abierta.reset(d);
            d->Cargar();
            d->show();
            return d;
        };
        w.storeLine = [&, this] {
            abierta.reset();
            exec(nol(), QStringLiteral("DELETE FROM VentasFacExpDetalle"));
            auto* d = static_cast<LibVtaDetExpMonCtas*>(w.open());
            ASSERT_TRUE(storeThroughGrid(d->datFacExp, 0, QStringLiteral("410"), 2, 1000));
            d->cmdCerrar->click();
            abierta.reset();
            install.messages().clear();
        };
        w.grid = QStringLiteral("grdFacExp");
        w.column = 2;
        w.closeButton = QStringLiteral("cmdCerrar");
        w.shortcut = QKeySequence(Qt::ALT | Qt::Key_C);
        // No filter is needed, since storeLine empties the table and then writes a single line.
        w.stored = [this] { return amount(QStringLiteral("SELECT ndMontoMonExt FROM VentasFacExpDetalle")); };
        w.total = [&] { return shown(static_cast<LibVtaDetExpMonCtas*>(abierta.get())->lblTotaLMontoExt); };
        w.boxes = boxes;
    }

    // A receipts' line by credit account.
    StoredRowWindow boletas;
    {
        auto& w = boletas;
        w.name = "receipt accounts (LibVtaDetBolDevMonCtas)";
        w.open = [&]() -> QDialog* {
            abierta.reset();
            gIdRegistro = 77;
            auto* d = new LibVtaDetBolDevMonCtas(1);
            abierta.reset(d);
            d->Cargar();
            d->show();
            return d;
        };
        w.storeLine = [&, this] {
            abierta.reset();
            exec(nol(), QStringLiteral("DELETE FROM VtaBolDetalle"));
            auto* d = static_cast<LibVtaDetBolDevMonCtas*>(w.open());
            // Account 420 is the one inserted with bBoletasDev set to -1; the other two credit
            // account windows use 410, where it is 0.
            ASSERT_TRUE(storeThroughGrid(d->modelo, 0, QStringLiteral("420"), 2, 1000));
            d->cmdCerrar->click();
            abierta.reset();
            install.messages().clear();
        };
        w.column = 2;
        w.closeButton = QStringLiteral("cmdCerrar");
        w.shortcut = QKeySequence(Qt::ALT | Qt::Key_C);
        w.stored = [this] {
            return amount(QStringLiteral("SELECT ndTotalMonto FROM VtaBolDetalle WHERE nbTipoMonto = 0"));
        };
        w.boxes = boxes;
    }

    for (const StoredRowWindow* w : {&composicion, &abono, &exportacion, &boletas}) {
        SCOPED_TRACE(w->name);
        // The corrected 5000 differs from the stored 1000, so a database value or total left stale
        // cannot match.
        correctStoredLine(*w, QStringLiteral("5.000"), 5000);
        // Escape in the grid is the row's own; out of it, where the window has a field to go to, it closes.
        if (!w->elsewhere.isEmpty())
            escapeClosesAsItsButton(*w, QStringLiteral("5.000"), 5000);
    }

    // Seeded random acts on each of them over its stored line: neither a death nor a train of boxes.
    for (StoredRowWindow* w : {&composicion, &abono, &exportacion, &boletas}) {
        // The line is stored afresh because the correction above changed it, and storeLine also
        // leaves no window open.
        w->storeLine();
        MonkeyWindow m;
        m.name = w->name;
        // Ownership is given up only after w->open has placed the dialog in abierta. Otherwise the
        // reset at the next opening would delete a dialog the acts had already destroyed.
        m.open = [&abierta, w] {
            QDialog* d = w->open();
            static_cast<void>(abierta.release()); // the acts close and delete it
            return d;
        };
        m.buttons = {QStringLiteral("CmdEliminar"), QStringLiteral("cmdCerrar"), QStringLiteral("cmdCancelar")};
        m.acts = 1000;
        runMonkey(install.messages(), m);
    }
}

} // namespace
} // namespace vt::test

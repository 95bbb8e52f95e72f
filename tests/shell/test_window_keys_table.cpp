// One table of the windows with a grid or an amount field: each row opens a window the way the user
// reaches it over a small month on disk, types a valid or a refused text into its field or grid cell
// key by key, then does one act (Enter, Tab, Shift+Tab, Escape, a click on one of its buttons, its close
// box), all from a running loop with real keys through the window and the program's real boxes. What
// must follow: the boxes, the window open or gone, where the focus is, what the control shows, and the
// figure stored, read back from the files once the window's road has ended. A shared control changed
// shows here on every window it reaches.

#include "books/purchases/ComprasColumnas.h"
#include "books/purchases/ui/LibComDetNetoyExento.h"
#include "books/purchases/ui/LibComMonCtas.h"
#include "books/remunerations/ui/LibRemDet.h"
#include "books/remunerations/ui/LibRemSubdialogos.h"
#include "books/sales/VentasNac.h"
#include "books/sales/ui/LibVtaDetBol.h"
#include "books/sales/ui/LibVtaDetBolDevCtas.h"
#include "books/sales/ui/LibVtaDetExp.h"
#include "books/sales/ui/LibVtaDetExpCtas.h"
#include "books/sales/ui/LibVtaDetExpMonCtas.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "books/sales/ui/LibVtaDetNacCtas.h"
#include "books/sales/ui/LibVtaDetNacMonCtas.h"
#include "books/sales/ui/LibVtaF29Det.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/DefinitionsDb.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "exchange/refund/ExportShipments.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/frmConfServ.h"
#include "form29/CodeStore.h"
#include "form29/F29Schema.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/DialogProperties.h"
#include "session/ExchangeState.h"
#include "shell/ui/frmIvaProIrre.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/books/remunerations/RemFixture.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/exchange/ExchangeFixture.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/WindowKeysTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt::test {
namespace {

using namespace keys;

// --- The Form 29 code dialogs and detail lists, reached with F2 on their page's cell --------------------

// Code 504's carried remainder (Dbx54) over a stored 500.000, from the VAT page's cell 20.
KeyWindow remainderDialog()
{
    KeyWindow k;
    k.name = "Dbx54 (code 504, page 2, F2 on cell 20)";
    k.road = [](const Inside& inside) {
        DialogMonth t(9, 2021);
        gUtmMes[9] = 50000;
        gUtmMesSiguiente = 50500;
        t.monthCloseRow("Valor1", 500000.0);
        t.set({{"ndc504Tr", 500000.0}, {"ndc504", 505000.0}});
        const QString abierto = t.navigate("frmF29_2_2020", 20, [&](QDialog& d) {
            inside(d, t.messages(), [&t] {
                EXPECT_EQ(t.monthClose("Valor1"), t.num("ndc504Tr")) << "the month close beside the record";
                return t.num("ndc504Tr");
            });
        });
        EXPECT_EQ(abierto, QStringLiteral("Dbx54"));
    };
    k.field = QStringLiteral("tnoPesosA");
    k.rows = codeDialogRows({"600.000", 600000, 500000, "Aceptar", "Cancelar", named("Aceptar"), kNumerico});
    return k;
}

// The special regime's PPM (Dbx25) over withdrawals of 1.000.000, from the PPM page's cell 12 (December 2014).
KeyWindow specialRegimePpm()
{
    KeyWindow k;
    k.name = "Dbx25 (the special regime's PPM, page 3, F2 on cell 12)";
    k.road = [](const Inside& inside) {
        DialogMonth t(12, 2014);
        gRegimen14Bis = -1;
        t.ppm({{"TotVta", 0}, {"INGUSR", 1}, {"TasaPPM", 3}, {"CalcTasaPPM", 0}});
        t.set({{"ndc68", 100}, {"TotRetiros", 1000000.0}, {"ndc115", 3}});
        t.monthCloseRow("Valor4", 0);
        const QString abierto = t.navigate(
            "frmF29_3_2014", 12, [&](QDialog& d) { inside(d, t.messages(), [&t] { return t.num("TotRetiros"); }); });
        EXPECT_EQ(abierto, QStringLiteral("Dbx25"));
        gRegimen14Bis = 0;
    };
    k.field = QStringLiteral("tnoTotRetiros");
    k.rows = codeDialogRows({"2.000.000", 2000000, 1000000, "Aceptar", "Cancelar", named("Aceptar"), kNumerico,
                             kOnControl, named("tnondc115")});
    return k;
}

// The solidarity loan's code 156 (Dbx64), its positive adjustment, from the PPM page's cell 41 (March 2021).
KeyWindow solidarityLoan()
{
    KeyWindow k;
    k.name = "Dbx64 (code 156, page 3, F2 on cell 41)";
    k.road = [](const Inside& inside) {
        DialogMonth t(3, 2021);
        double numErr = 0;
        CreaTablaF29Child(numErr);
        AseguraTablaCOD156();
        t.ppm({{"TotVta", 1000000}, {"INGUSR", 0}, {"TasaPPM", 1}});
        t.set({{"ndc563", 1000000}});
        const auto positivo = [&t] {
            return t.scalar("SELECT Count(*) FROM COD156").toInt() == 0
                       ? 0.0
                       : t.scalar("SELECT POSITIVO FROM COD156").toDouble();
        };
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            inside(d, t.messages(), positivo);
        });
        auto pagina = t.open(QStringLiteral("frmF29_3_2020"));
        ASSERT_TRUE(pagina);
        pagina->show();
        // The cell takes no typing before 202109: its detail is opened from the cell's button.
        emit pagina->tnoMonto(41)->Navegar();
        t.messages().onModal({});
        EXPECT_EQ(abierto, QStringLiteral("Dbx64"));
    };
    k.field = QStringLiteral("TnoPos");
    k.rows = codeDialogRows({"500", 500, 0, "cmdAceptar", "cmdCancelar", named("tnoNeg"),
                             QStringLiteral("El ingreso debe ser numérico"), named("tnoNeg")});
    return k;
}

// Page 1's debit of code 502 (cell 13) over a stored 1.000, as the main window shows the page.
KeyWindow debitsPage()
{
    KeyWindow k;
    k.name = "frmF29_1_2016 (page 1, code 502 in cell 13)";
    k.road = [](const Inside& inside) {
        DialogMonth t(9, 2021);
        t.set({{"ndc503", 3.0}, {"ndc502", 1000.0}});
        auto pagina = t.open(QStringLiteral("frmF29_1_2016"));
        ASSERT_TRUE(pagina);
        pagina->show();
        inside(*pagina, t.messages(), [&t] { return t.num("ndc502"); });
    };
    k.field = QStringLiteral("tnoMonto(13)");
    k.rows = {
        // The cell is stored as it is left; Enter and Escape leave it as typed.
        {"1.500.000", Act::Enter, "", {{}, true, kOnControl, 1000, QStringLiteral("1.500.000")}},
        {"1.500.000", Act::Tab, "", {{}, true, named("tnoMonto(41)"), 1500000}},
        {"1.500.000", Act::ShiftTab, "", {{}, true, named("tnoMonto(3)"), 1500000}},
        {"1.500.000", Act::Escape, "", {{}, true, kOnControl, 1000, QStringLiteral("1.500.000")}},
        // A refused text is told and the cell shows the month's figure again: leaving it stores nothing.
        {"1.", Act::Enter, "", {{kNumerico}, true, kOnControl, 1000, QStringLiteral("1000")}},
        {"1.", Act::Tab, "", {{kNumerico}, true, {}, 1000, QStringLiteral("1.000")}},
        {"1.", Act::ShiftTab, "", {{kNumerico}, true, {}, 1000, QStringLiteral("1.000")}},
        {"1.", Act::Escape, "", {{}, true, kOnControl, 1000, QStringLiteral("1.")}},
    };
    return k;
}

TEST(WindowKeys, Form29CodeDialogs)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    runTable({debitsPage(), remainderDialog(), specialRegimePpm(), solidarityLoan()});
}

// --- The account grids of the books, over a stored line of 1.000 ---------------------------------------------

// The grids built on the books' shared account grid (the purchase's and the national sale's net by account),
// the amount in column 2: the cell takes any text, the row's write refuses one that is no amount
// (`refusal`), the refused line showing `shownRefused`; Enter on a written amount goes to the amount without
// account (`sinCuenta`); the line is written as the row is left, Shift+Tab staying in it.
std::vector<Row> accountLinesRows(const QString& refusal, const QString& shownRefused,
                                  const char* sinCuenta = "TnoSinCta")
{
    const QString guardado = QStringLiteral("1.000");
    return {
        {"5.000", Act::Enter, "", {{}, true, named(sinCuenta), 5000, QStringLiteral("5.000"), 0, 2}},
        {"5.000", Act::Tab, "", {{}, true, kOnControl, 5000, QStringLiteral("5.000"), 1, 0}},
        {"5.000", Act::ShiftTab, "", {{}, true, kOnControl, 1000, QStringLiteral("5.000"), 0, 1}},
        {"5.000", Act::Escape, "", {{}, true, kOnControl, 1000, guardado, 0, 2}},
        {"5.000", Act::CloseBox, "", {{}, false, {}, 5000}},
        // One click closes: the buttons the window changes while the line is changed and written under the
        // press still take its release.
        {"5.000", Act::Click, "cmdCerrar", {{}, false, {}, 5000}},
        {"1.", Act::Enter, "", {{refusal}, true, kOnControl, 1000, shownRefused, 0, 2}},
        {"1.", Act::Tab, "", {{refusal}, true, kOnControl, 1000, shownRefused, 0, 2}},
        {"1.", Act::ShiftTab, "", {{}, true, kOnControl, 1000, guardado, 0, 1}},
        {"1.", Act::Escape, "", {{}, true, kOnControl, 1000, guardado, 0, 2}},
        {"1.", Act::Click, "cmdCerrar", {{refusal}, true, kOnControl, 1000, shownRefused, 0, 2}},
        {"1.", Act::CloseBox, "", {{refusal}, true, kOnControl, 1000, shownRefused, 0, 2}},
    };
}

// --- The purchases account breakdown, as the purchase's amounts open it for the net of Realizable ---------

class PurchaseGrids : public PurchasesFixture {
protected:
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gTasaIva = 19;
        const QString path = folder + QStringLiteral("/DefL2021.mdb");
        ASSERT_TRUE(books::layout::createDefinitionsDatabase(path, books::layout::Generation::Current));
        vt::db::Error err;
        ASSERT_TRUE(books::booksAliasManager().openAlias(path, QStringLiteral("DefL"), err, true));
        auto& defl = books::aliasDatabase(QStringLiteral("DefL"));
        CrearSucursalDef(defl, 1, 1);
        exec(defl, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                  "bImportado, nEstado) VALUES ('1101', 'Mercaderías', 1, 1, 1, 0, 1)"));
        CargarColumnasCompra(1);
        gDocCompra = invoice();
        gDocCompra.nlNumItem = store(gDocCompra);
    }

    // The breakdown over a stored line of 1.000 on account 1101; the line's figure once it is closed.
    KeyWindow breakdown()
    {
        KeyWindow k;
        k.name = "LibComMonCtas (a purchase's net by account)";
        k.road = [this](const Inside& inside) {
            exec(nol(), QStringLiteral("DELETE FROM FacCompraDetalle"));
            auto abre = [] {
                auto d = std::make_unique<LibComMonCtas>();
                d->mnTipoMonto = 0;
                d->mnTipoCargo = 1;
                d->Cargar();
                d->show();
                return d;
            };
            {
                auto d = abre();
                auto* m = d->modelo;
                EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("1101"), Qt::EditRole));
                m->setData(m->index(0, 2), 1000, Qt::EditRole);
                EXPECT_TRUE(m->acceptRow(0));
                d->cmdCerrar->click();
            }
            install.messages().clear();
            auto d = abre();
            inside(*d, install.messages(), [this] {
                return scalar(nol(), QStringLiteral("SELECT ndMonto FROM FacCompraDetalle WHERE nlNumItemCta = ?"),
                              {NumItemCuenta(QStringLiteral("1101"))})
                    .toDouble();
            });
        };
        k.grid = QStringLiteral("grdMonCtas");
        k.row = 0;
        k.col = 2;
        k.rows = accountLinesRows(QStringLiteral("El Monto debe ser Numérico."), QStringLiteral("1.000"));
        return k;
    }
};

TEST_F(PurchaseGrids, AccountBreakdown)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    runTable({breakdown()});
}

// The purchase's amounts by kind (LibComDetNetoyExento), as the entry opens them from its net: Realizable's net,
// handed back to the purchase by "Aceptar".
TEST_F(PurchaseGrids, AmountsByKind)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibComDetNetoyExento (a purchase's amounts by kind)";
    k.road = [this](const Inside& inside) {
        gDocCompra.ndNetoRealizable = 1000;
        LibComDetNetoyExento d;
        d.Cargar();
        d.show();
        inside(d, install.messages(), [] { return gDocCompra.ndNetoRealizable; });
    };
    k.field = QStringLiteral("TnoMonNeto(0)");
    const QString iva =
        QStringLiteral("El monto Afecto ha sido modificado por lo tanto se recalculara el monto de IVA.");
    const QString numerico = QStringLiteral("El ingreso debe ser numérico");
    const QString cero = QStringLiteral("0");
    k.rows = {
        // "Aceptar" is the window's Enter; its only button. A close (Escape, the close box) hands back nothing
        // and proposes nothing.
        {"5.000", Act::Enter, "", {{}, false, {}, 5000}},
        {"5.000", Act::Tab, "", {{iva}, true, named("TnoMonExen(0)"), 1000}},
        {"5.000", Act::ShiftTab, "", {{iva}, true, named("cmdAceptar"), 1000}},
        {"5.000", Act::Escape, "", {{}, false, {}, 1000}},
        {"5.000", Act::CloseBox, "", {{}, false, {}, 1000}},
        {"5.000", Act::Click, "cmdAceptar", {{iva}, false, {}, 5000}},
        // A refused text is told first and the field set to 0; leaving it, the VAT is proposed for that 0.
        {"1.", Act::Enter, "", {{numerico}, true, kOnControl, 1000, cero}},
        {"1.", Act::Tab, "", {{numerico, iva}, true, {}, 1000, cero}},
        {"1.", Act::ShiftTab, "", {{numerico, iva}, true, {}, 1000, cero}},
        {"1.", Act::Escape, "", {{}, false, {}, 1000}},
        {"1.", Act::CloseBox, "", {{}, false, {}, 1000}},
        {"1.", Act::Click, "cmdAceptar", {{numerico}, true, kOnControl, 1000, cero}},
    };
    runTable({k});
}

// --- The sales account grids, as the sale's entry opens them, over a stored line of 1.000 -----------------

class SalesGrids : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.nTipoIngreso = 0;
        gDocVtaNac = RegVtaNac{};
        exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                  "bImportado, nEstado) VALUES ('4101', 'Ventas Nacionales', 2, 0, 1, 0, 1)"));
        exec(nol(), QStringLiteral("INSERT INTO CuentasAbono (sNumero, sNombre, bBoletasDev) VALUES "
                                   "('410', 'Ventas', 0), ('420', 'Boletas', -1)"));
        gDocVtaNac.nlNumItem = static_cast<int32_t>(nacional({{QStringLiteral("ndTotNeto"), 0}}));
    }

    // A sales account grid: its window as the entry opens it, the line written through its grid and closed
    // with "Cerrar", then opened again for the row.
    struct Grid {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<vt::ui::EditableGridModel*(QDialog&)> model;
        const char* table;
        const char* account;
        int column;
        const char* stored; // the line's figure
    };
    KeyWindow grid(const Grid& g, std::vector<Row> rows)
    {
        KeyWindow k;
        k.name = g.name;
        k.road = [this, g](const Inside& inside) {
            exec(nol(), QStringLiteral("DELETE FROM ") + QLatin1String(g.table));
            {
                auto d = g.open();
                auto* m = g.model(*d);
                const int fila = static_cast<int>(m->rows().size());
                EXPECT_TRUE(m->setData(m->index(fila, 0), QLatin1String(g.account), Qt::EditRole)
                            && m->setData(m->index(fila, g.column), 1000, Qt::EditRole) && m->acceptRow(fila));
                d->findChild<QAbstractButton*>(QStringLiteral("cmdCerrar"))->click();
            }
            install.messages().clear();
            auto d = g.open();
            inside(*d, install.messages(), [this, g] { return scalar(nol(), QLatin1String(g.stored)).toDouble(); });
        };
        k.col = g.column;
        k.rows = std::move(rows);
        return k;
    }
    template <class D>
    static std::unique_ptr<QDialog> shown(std::unique_ptr<D> d)
    {
        d->Cargar();
        d->show();
        return d;
    }
};

// The credit-account grids take a text that is no amount as 0 and refuse the line whose amounts are all 0
// as it is written; Enter in the line's last amount goes to "Cerrar".
TEST_F(SalesGrids, AccountGrids)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    const QString guardado = QStringLiteral("1.000"), cero = QStringLiteral("0");
    const QString netoExento = QStringLiteral("Al menos uno de los Montos, Neto o Exento debe ser distinto de cero.");
    const QString extranjera = QStringLiteral("El Monto de la moneda extranjera debe ser distinto de cero.");
    const QString boletas = QStringLiteral("El Monto Neto o el Monto Exento debe ser distinto de cero.");
    // A grid whose amount typed in is not the line's last: Tab and Shift+Tab stay in the line.
    const auto middleAmount = [&](const QString& zero, const QString& shown, const QString& shownStored) {
        return std::vector<Row>{
            {"5.000", Act::Enter, "", {{}, true, kOnControl, 5000, {}, 0, 2}},
            {"5.000", Act::Tab, "", {{}, true, kOnControl, 1000, {}, 0, 3}},
            {"5.000", Act::ShiftTab, "", {{}, true, kOnControl, 1000, {}, 0, 1}},
            {"5.000", Act::Escape, "", {{}, true, kOnControl, 1000, shownStored, 0, 2}},
            {"5.000", Act::CloseBox, "", {{}, false, {}, 5000}},
            {"1.", Act::Enter, "", {{zero}, true, kOnControl, 1000, shown, 0, 2}},
            {"1.", Act::Tab, "", {{}, true, kOnControl, 1000, shown, 0, 3}},
            {"1.", Act::ShiftTab, "", {{}, true, kOnControl, 1000, shown, 0, 1}},
            {"1.", Act::Escape, "", {{}, true, kOnControl, 1000, shownStored, 0, 2}},
            {"1.", Act::Click, "cmdCerrar", {{zero}, true, kOnControl, 1000, shown, 0, 2}},
            {"1.", Act::CloseBox, "", {{zero}, true, kOnControl, 1000, shown, 0, 2}},
        };
    };
    QVariantMap cambio{{"lblNomMon", "DOLAR USA"}, {"lblTipoCambio", "1"}};
    runTable({
        grid({"LibVtaDetNacCtas (a national sale's net by account)",
              [] {
                  auto d = std::make_unique<LibVtaDetNacCtas>();
                  d->mnTipoMonto = 0;
                  return shown(std::move(d));
              },
              [](QDialog& d) { return static_cast<LibVtaDetNacCtas&>(d).datMonCtasGRD; }, "DetFisNac", "4101", 2,
              "SELECT ndTotalMonto FROM DetFisNac WHERE nlNumItemCta > 0 AND nbTipoMonto = 0"},
             accountLinesRows(QStringLiteral("El Monto debe ser numérico."), cero)),
        // The exempt amount, the line's last.
        grid({"LibVtaDetNacMonCtas (a national sale's credit accounts, exempt)",
              [this] {
                  gIdRegistro = gDocVtaNac.nlNumItem;
                  return shown(std::make_unique<LibVtaDetNacMonCtas>());
              },
              [](QDialog& d) { return static_cast<LibVtaDetNacMonCtas&>(d).modelo; }, "DetFisNac", "410", 3,
              "SELECT ndTotalMonto FROM DetFisNac WHERE nlNumItemCta > 0 AND nbTipoMonto = 1"},
             {
                 {"5.000", Act::Enter, "", {{}, true, named("cmdCerrar"), 5000}},
                 {"5.000", Act::Tab, "", {{}, true, kOnControl, 5000, {}, 1, 0}},
                 {"5.000", Act::ShiftTab, "", {{}, true, kOnControl, 1000, {}, 0, 2}},
                 {"5.000", Act::Escape, "", {{}, true, kOnControl, 1000, guardado, 0, 3}},
                 {"5.000", Act::CloseBox, "", {{}, false, {}, 5000}},
                 // Refused with the cursor on the net, as the window's write puts it there.
                 {"1.", Act::Enter, "", {{netoExento}, true, kOnControl, 1000, cero, 0, 2}},
                 {"1.", Act::Tab, "", {{netoExento}, true, kOnControl, 1000, cero, 0, 3}},
                 {"1.", Act::ShiftTab, "", {{}, true, kOnControl, 1000, cero, 0, 2}},
                 {"1.", Act::Escape, "", {{}, true, kOnControl, 1000, guardado, 0, 3}},
                 {"1.", Act::Click, "cmdCerrar", {{netoExento}, true, kOnControl, 1000, cero, 0, 2}},
                 {"1.", Act::CloseBox, "", {{netoExento}, true, kOnControl, 1000, cero, 0, 2}},
             }),
        // The amount in foreign currency, the pesos after it.
        grid({"LibVtaDetExpMonCtas (an export's accounts)",
              [&cambio] {
                  gIdRegistro = 5;
                  return shown(std::make_unique<LibVtaDetExpMonCtas>(cambio));
              },
              [](QDialog& d) { return static_cast<LibVtaDetExpMonCtas&>(d).datFacExp; }, "VentasFacExpDetalle", "410",
              2, "SELECT ndMontoMonExt FROM VentasFacExpDetalle"},
             middleAmount(extranjera, QStringLiteral("0,0000"), QStringLiteral("1.000,0000"))),
        // The gross amount, the exempt after it.
        grid({"LibVtaDetBolDevMonCtas (receipts by credit account)",
              [] {
                  gIdRegistro = 77;
                  return shown(std::make_unique<LibVtaDetBolDevMonCtas>(1));
              },
              [](QDialog& d) { return static_cast<LibVtaDetBolDevMonCtas&>(d).modelo; }, "VtaBolDetalle", "420", 2,
              "SELECT ndTotalMonto FROM VtaBolDetalle WHERE nbTipoMonto = 0"},
             middleAmount(boletas, cero, guardado)),
    });
}

// --- The national sale's entry, over a stored invoice of 1.000.000 net -----------------------------------------

class SaleEntry : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gSesionLibros.nTipoIngreso = 0;
        gTasaIva = 19;
        exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nlNumItemSuc = 1"));
        exec(*def, QStringLiteral("UPDATE ParamActividad SET nHabilitado = 1 WHERE nlNumItemSuc = 1"));
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Cliente Uno')"));
    }
    int16_t actividad_ = -1; // the activity the entry keeps between documents
};

TEST_F(SaleEntry, NetAmount)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibVtaDetNac (a stored national invoice's net)";
    k.road = [this](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        {
            gIdRegistro = 0;
            LibVtaDetNac nueva(actividad_);
            ASSERT_TRUE(nueva.Cargar());
            nueva.show();
            nueva.trtClie->setValue(QStringLiteral("111111111"));
            nueva.tglRazSoc->setText(QStringLiteral("Cliente Uno"));
            nueva.TnoMonTotal[0]->setValue(1000000);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(nueva.TnoMonTotal[0], &out);
            QTest::mouseClick(nueva.cmdOK, Qt::LeftButton);
            ASSERT_FALSE(nueva.isVisible()) << install.messages().boxTexts().join('|').toStdString();
        }
        install.messages().clear();
        gIdRegistro = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM VentasFacturaNac")).toInt();
        LibVtaDetNac d(actividad_);
        ASSERT_TRUE(d.Cargar());
        d.show();
        inside(d, install.messages(),
               [this] { return scalar(nol(), QStringLiteral("SELECT ndTotNeto FROM VentasFacturaNac")).toDouble(); });
    };
    k.field = QStringLiteral("TnoMonTotal(0)");
    // The shape of the code dialogs: a stored document's net is stored by "Aceptar" only.
    k.rows =
        codeDialogRows({"2.000.000", 2000000, 1000000, "cmdOK", "cmdCancel", named("TnoMonTotal(1)"),
                        QStringLiteral("El ingreso debe ser numérico"), named("TnoMonTotal(1)"), named("chkINMUEBLE")});
    k.rows.push_back({"2.000.000", Act::ShiftTab, "", {{}, true, named("chkINMUEBLE"), 1000000}});
    runTable({k});
}

// --- The sales book's line 7 counts by kind of invoice (LibVtaF29Det), over 3 affected invoices of head office --

TEST_F(SaleEntry, LineSevenCounts)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    gSesionLibros.nMes = 10;
    gSesionLibros.nlNumItemSuc = 1;
    KeyWindow k;
    k.name = "LibVtaF29Det (line 7's affected invoices, head office)";
    k.road = [this](const Inside& inside) {
        GrabaValorMensual(4, 10, 1, QStringLiteral("ndCantFacL7C131CP"), 3);
        LibVtaF29Det d;
        d.show();
        inside(d, install.messages(), [] {
            double v = -1;
            LeeValorMensual(4, 10, 1, QStringLiteral("ndCantFacL7C131CP"), v);
            return v;
        });
    };
    k.field = QStringLiteral("tnoMonCP");
    k.rows = codeDialogRows({"5", 5, 3, "cmdAceptar", "cmdCancelar", named("tnoMonSP"),
                             QStringLiteral("El ingreso debe ser numérico"), named("tnoMonSP")});
    runTable({k});
}

// --- A receipt range's composition by account (the shared breakdown of the books), from its amount's F2 --------

class ReceiptComposition : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gTasaIva = 19;
        gSesionLibros.nModoIngreso = 0;
        gIdRegistro = 0;
        exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto IN "
                                  "(10, 20)"));
        exec(*def,
             QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                            "bImportado, bBoletasDev, nEstado) VALUES ('4101', 'Ventas local', 2, 0, 0, 0, 1, 1)"));
    }
    int16_t actividad_ = -1;
};

TEST_F(ReceiptComposition, AccountLine)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibVtaDetBolDevCtas (a receipt range's affected amount by account)";
    k.road = [this](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM VtaBolDetalle"));
        exec(nol(), QStringLiteral("DELETE FROM VentasBoletas"));
        LibVtaDetBol d(actividad_);
        ASSERT_TRUE(d.Cargar());
        d.show();
        d.txtCaja->setText(QStringLiteral("1"));
        for (auto [campo, valor] : {std::pair{d.tnoDesde, 10.0}, std::pair{d.tnoHasta, 19.0}}) {
            campo->setValue(valor);
            emit campo->editingFinished();
        }
        bool abierta = false;
        install.messages().onModal([&](QDialog& w) {
            abierta = true;
            auto& c = dynamic_cast<LibVtaDetBolDevCtas&>(w);
            c.show();
            auto* m = c.modelo;
            EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4101"), Qt::EditRole)
                        && m->setData(m->index(0, 2), 1000, Qt::EditRole) && m->acceptRow(0));
            install.messages().clear();
            inside(c, install.messages(), [this] {
                return scalar(nol(),
                              QStringLiteral("SELECT Sum(ndTotalMonto) FROM VtaBolDetalle WHERE nlNumItemCta > 0"))
                    .toDouble();
            });
        });
        emit d.TnoMonTotal[0]->Navegar();
        install.messages().onModal({});
        EXPECT_TRUE(abierta);
        d.reject();
    };
    k.grid = QStringLiteral("grdMonCtas");
    k.col = 2;
    k.rows = accountLinesRows(QStringLiteral("El Monto debe ser Numérico."), QStringLiteral("0"));
    runTable({k});
}

// --- An export's composition by account, from the export entry's amount in foreign currency (F2) ---------------

class ExportComposition : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gSesionLibros.nModoIngreso = 0;
        gIdRegistro = 0;
        exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                  "bImportado, bBoletasDev, nEstado) VALUES ('4201', 'Fruta', 2, 0, 0, 1, 0, 1)"));
    }
    int16_t actividad_ = -1;
};

TEST_F(ExportComposition, AmountWithoutAccount)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibVtaDetExpCtas (an export's composition, its amount without account)";
    k.road = [this](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM VentasFacExpDetalle"));
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaExp"));
        LibVtaDetExp d(actividad_);
        ASSERT_TRUE(d.Cargar());
        d.tglRazSoc->setText(QStringLiteral("IMPORTADORA DEL NORTE"));
        d.txtDatExp[0]->setText(QStringLiteral("BL9"));
        for (int i : {1, 3, 5})
            d.txtDatExp[static_cast<size_t>(i)]->setText(QStringLiteral("05/10/2021"));
        d.txtDatExp[4]->setText(QStringLiteral("DE9"));
        d.tglNomMon->setText(QStringLiteral("USD"));
        d.tnoTipoCambio->setValue(2.5);
        emit d.tnoTipoCambio->editingFinished();
        bool abierta = false;
        install.messages().onModal([&](QDialog& w) {
            abierta = true;
            w.show();
            inside(w, install.messages(), [this] {
                return scalar(nol(), QStringLiteral("SELECT Sum(ndMontoMonExt) FROM VentasFacExpDetalle WHERE "
                                                    "nlNumItemCta = -1"))
                    .toDouble();
            });
        });
        d.show();
        emit d.TnoTotales[0]->Navegar();
        install.messages().onModal({});
        EXPECT_TRUE(abierta);
        d.reject();
    };
    k.field = QStringLiteral("TnoSinCta(0)");
    const QString numerico = QStringLiteral("El ingreso debe ser numérico");
    k.rows = {
        // Enter and Shift+Tab go to the grid, Tab to the amount in pesos; the line is written as the window
        // closes, Escape closing as "Cerrar" does.
        {"10", Act::Enter, "", {{}, true, named("grdMonCtas"), 0}},
        {"10", Act::Tab, "", {{}, true, named("TnoSinCta(1)"), 0}},
        {"10", Act::ShiftTab, "", {{}, true, named("grdMonCtas"), 0}},
        {"10", Act::Escape, "", {{}, false, {}, 10}},
        {"10", Act::CloseBox, "", {{}, false, {}, 10}},
        {"10", Act::Click, "cmdCerrar", {{}, false, {}, 10}},
        {"1.", Act::Enter, "", {{numerico}, true, kOnControl, 0, QStringLiteral("0")}},
        {"1.", Act::Tab, "", {{numerico}, true, named("TnoSinCta(1)"), 0, QStringLiteral("0")}},
        {"1.", Act::ShiftTab, "", {{numerico}, true, named("grdMonCtas"), 0, QStringLiteral("0")}},
        {"1.", Act::Escape, "", {{numerico}, true, kOnControl, 0, QStringLiteral("0")}},
        // The close box drops a refused text with the window: nothing is written.
        {"1.", Act::CloseBox, "", {{}, false, {}, 0}},
        {"1.", Act::Click, "cmdCerrar", {{numerico}, true, kOnControl, 0, QStringLiteral("0")}},
    };
    runTable({k});
}

// --- The exporters' shipments grid and a remuneration's earnings and other discounts ---------------------------

class ShipmentGrid : public ExchangeFixture {};

// The shipments of the export refund's statement, over one extracted shipment of 500.000 FOB.
TEST_F(ShipmentGrid, Shipments)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    gTasaIvaF29 = 19;
    gUtmMesSiguiente = 50000;
    factura("BL-1", 800, 625, 500000);
    KeyWindow k;
    k.name = "Dbx14 (the export refund's shipments)";
    k.road = [this](const Inside& inside) {
        vt::db::Error err;
        std::vector<vt::exchange::Embarque> filas;
        if (vt::exchange::loadShipments(3, filas, err))
            for (const auto& e : filas)
                vt::exchange::deleteShipment(3, e.cor, err);
        ASSERT_TRUE(vt::exchange::extractShipments(3, err)) << err.text.toStdString();
        install.messages().clear();
        Dbx14 w;
        w.show();
        inside(w, install.messages(), [] {
            std::vector<vt::exchange::Embarque> filas;
            vt::db::Error err;
            return vt::exchange::loadShipments(3, filas, err) && !filas.empty() ? filas[0].fob : -1;
        });
    };
    k.grid = QStringLiteral("Detalles");
    k.col = 4;
    const QString invalido = QString::fromUtf8("Caracter Inválido en el número '1.'");
    const QString guardado = QStringLiteral("500.000"), escrito = QStringLiteral("520.000");
    k.rows = {
        // Enter writes the line and goes to the declaration; Tab and Shift+Tab stay in the line.
        {"520.000", Act::Enter, "", {{}, true, kOnControl, 520000, escrito, 0, 5}},
        {"520.000", Act::Tab, "", {{}, true, kOnControl, 500000, escrito, 0, 5}},
        {"520.000", Act::ShiftTab, "", {{}, true, kOnControl, 500000, escrito, 0, 4}},
        {"520.000", Act::Escape, "", {{}, true, kOnControl, 500000, guardado, 0, 4}},
        {"520.000", Act::CloseBox, "", {{}, false, {}, 520000}},
        {"520.000", Act::Click, "Ok", {{}, false, {}, 520000}},
        // Refused in the cell: its editor kept with the text, whatever key or button follows.
        {"1.", Act::Enter, "", {{invalido}, true, kOnControl, 500000, guardado, 0, 4}},
        {"1.", Act::Tab, "", {{invalido}, true, kOnControl, 500000, guardado, 0, 4}},
        {"1.", Act::ShiftTab, "", {{invalido}, true, kOnControl, 500000, guardado, 0, 4}},
        {"1.", Act::Escape, "", {{}, true, kOnControl, 500000, guardado, 0, 4}},
        {"1.", Act::CloseBox, "", {{invalido}, true, kOnControl, 500000, guardado, 0, 4}},
        {"1.", Act::Click, "Ok", {{invalido}, true, kOnControl, 500000, guardado, 0, 4}},
    };
    runTable({k});
}

class NonRecoverableVatKeys : public PurchasesBookFixture {};

// The proportional non-recoverable VAT of the received invoices, as the purchases book's VAT box opens it, over a
// VAT of the line of business of 1.000 and a stored non-recoverable part of 300: "Aceptar" stores the part, Escape
// does what "Cancelar" does.
TEST_F(NonRecoverableVatKeys, NonRecoverablePart)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    establishment(1, QStringLiteral("CASMAT"), 0);
    KeyWindow k;
    k.name = "frmIvaProIrre (the non-recoverable part of the received invoices' VAT)";
    k.road = [this](const Inside& inside) {
        GrabaValorMensual(3, 10, 1, QStringLiteral("IPFACREC"), 300);
        install.messages().clear();
        vt::session::dialogProperties(QStringLiteral("frmIvaProIrre")) = {{"cConcepto", "Factura recibidas del giro"},
                                                                          {"cCampoBueno", "IPFACREC"},
                                                                          {"dValueIni", 1000.0},
                                                                          {"dValueFin", 0.0}};
        install.messages().onModal([&](QDialog& d) {
            d.show();
            inside(d, install.messages(), [] {
                double v = 0;
                LeeValorMensual(3, 10, 1, QStringLiteral("IPFACREC"), v);
                return v;
            });
        });
        vt::shell::showNonRecoverableVat();
        install.messages().onModal({});
    };
    k.field = QStringLiteral("tnoMonto(1)");
    k.rows = codeDialogRows({"800", 800, 300, "cmdAceptar", "cmdCancelar", named("tnoMonto(2)"), kNumerico,
                             named("tnoMonto(2)"), named("tnoMonto(0)")});
    // "Aceptar" is the dialog's default button: a figure the field takes goes on with Enter to it.
    k.rows.front().want = {{}, false, {}, 800};
    runTable({k});
}

class ConnectionKeys : public ExchangeFixture {};

// The Internet connection settings (frmConfServ) over a stored time-out of 30 seconds: "Aceptar" stores it, Escape
// does what "Cancelar" does. A refused time-out is told and the field set back to 1, the smallest it takes.
TEST_F(ConnectionKeys, TimeOut)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    const QString ini = QStringLiteral("BVREEL.INI"), seccion = QStringLiteral("INTERNET");
    KeyWindow k;
    k.name = "frmConfServ (the connection time-out)";
    k.road = [&, this](const Inside& inside) {
        vt::ini::writeString(ini, seccion, QStringLiteral("TIMEOUT"), QStringLiteral("30"));
        gProxyTiempo = QStringLiteral("30");
        install.messages().clear();
        frmConfServ w;
        w.show();
        inside(w, install.messages(),
               [&] { return vt::ini::readString(ini, seccion, QStringLiteral("TIMEOUT"), QString()).toDouble(); });
    };
    k.field = QStringLiteral("tnoTiempo");
    k.rows = codeDialogRows(
        {"60", 60, 30, "cmdAceptar", "cmdCancelar", named("cmdAceptar"), kNumerico, kOnControl, named("txtPuerto")});
    for (Row& r : k.rows)
        if (r.want.shown == QStringLiteral("0"))
            r.want.shown = QStringLiteral("1");
    runTable({k});
}

class RemWindows : public RemFixture {};

// A remuneration's earnings (LibRemDetHaberes), as its entry opens them, over a base salary of 400.000 handed
// back to the entry by "Aceptar".
TEST_F(RemWindows, Earnings)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibRemDetHaberes (a remuneration's earnings, its base salary)";
    k.road = [this](const Inside& inside) {
        gRegRem = RegRem();
        gRegRem.ndSueldoBase = 400000;
        LibRemDetHaberes d;
        d.show();
        inside(d, install.messages(), [] { return gRegRem.ndSueldoBase; });
    };
    k.field = QStringLiteral("TnoSueldoBase");
    k.rows = codeDialogRows({"500.000", 500000, 400000, "cmdAceptar", "cmdCancelar", named("TnoHorasExtras"),
                             QStringLiteral("El ingreso debe ser numérico"), named("TnoHorasExtras")});
    runTable({k});
}

// The other discounts of a remuneration with earnings of 5.000.000, over a stored discount of 1.000.
TEST_F(RemWindows, OtherDiscounts)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1)"));
    const int clave = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 5000000}});
    KeyWindow k;
    k.name = "LibRemDetOtrosDctos (a remuneration's other discounts)";
    k.road = [this, clave](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM Rem_Desc"));
        const auto abre = [clave] {
            gRegRem = RegRem();
            gRegRem.nlNumItem = clave;
            gRegRem.ndTotalHaber = 5000000;
            auto d = std::make_unique<LibRemDetOtrosDctos>();
            d->show();
            return d;
        };
        {
            auto d = abre();
            auto* m = d->grilla();
            EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("15"), Qt::EditRole)
                        && m->setData(m->index(0, 2), 1000, Qt::EditRole) && d->aceptaFila(0));
            d->accept();
        }
        install.messages().clear();
        auto d = abre();
        inside(*d, install.messages(), [this, clave] {
            return scalar(nol(), QStringLiteral("SELECT ndMonto FROM Rem_Desc WHERE nlNumItemRemun = ?"), {clave})
                .toDouble();
        });
    };
    k.grid = QStringLiteral("grdDescuentos");
    k.col = 2;
    k.rows = accountLinesRows(QStringLiteral("El Monto debe ser Numérico."), QStringLiteral("0"), "TnoSinDcto");
    k.rows.push_back({"5.000", Act::Click, "cmdCerrar", {{}, false, {}, 5000}});
    runTable({k});
}

} // namespace
} // namespace vt::test

// The table of keys and buttons over the books' entries and their amount windows: each row opens a window
// as its book opens it over a small month on disk, types a valid or a refused text into an amount field key
// by key, then does one act from a running loop with real keys and the program's real boxes; the boxes, the
// window open or gone, the focus, what the field shows and the figure stored are read against the row.

#include "books/purchases/ComprasColumnas.h"
#include "books/purchases/ComprasStore.h"
#include "books/purchases/ui/LibComDet.h"
#include "books/purchases/ui/LibComDetAnticipos.h"
#include "books/purchases/ui/LibComDetImptos.h"
#include "books/purchases/ui/LibComDetIvaRet.h"
#include "books/purchases/ui/LibComIngTot.h"
#include "books/remunerations/ui/LibRemDet.h"
#include "books/remunerations/ui/LibRemSubdialogos.h"
#include "books/sales/ColumnasVenta.h"
#include "books/sales/VentasNac.h"
#include "books/sales/ui/LibVtaDetBol.h"
#include "books/sales/ui/LibVtaDetBolImptos.h"
#include "books/sales/ui/LibVtaDetDev.h"
#include "books/sales/ui/LibVtaDetExp.h"
#include "books/sales/ui/LibVtaDetF29.h"
#include "books/sales/ui/LibVtaDetGUIADESP.h"
#include "books/sales/ui/LibVtaDetRetencion.h"
#include "books/store/BasesLibros.h"
#include "books/store/DefinitionsDb.h"
#include "books/store/ValoresMensuales.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/locale/Locale.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/SalesState.h"
#include "session/UserSession.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/books/remunerations/RemFixture.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/books/withholdings/WithholdingsFixture.h"
#include "tests/support/WindowKeysTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vt::test {
namespace {

using namespace keys;

const QString kNumericoSinPunto = QStringLiteral("El ingreso debe ser numérico");

// --- The entries, over a stored document: only "Aceptar" stores; Escape does what "Cancelar" does ---------

class PurchaseEntry : public PurchasesFixture {
protected:
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.nTipoIngreso = 0;
        gTasaIva = 19;
        const QString path = folder + QStringLiteral("/DefL2021.mdb");
        ASSERT_TRUE(books::layout::createDefinitionsDatabase(path, books::layout::Generation::Current));
        vt::db::Error err;
        ASSERT_TRUE(books::booksAliasManager().openAlias(path, QStringLiteral("DefL"), err, true));
        auto& defl = books::aliasDatabase(QStringLiteral("DefL"));
        CrearSucursalDef(defl, 1, 1);
        // One advance column (flour's): the advance is typed in the entry; the net and the exempt amount come
        // from their detail (F2).
        exec(defl, QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 51"));
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Proveedor Uno')"));
    }

    // The entry over a stored national invoice of a net of 1.000 (its VAT 190), an exempt amount of 1.000 and an
    // advance of 100; the figure stored is the document's `column`.
    KeyWindow entry(const char* name, const char* field, const char* column)
    {
        KeyWindow k;
        k.name = name;
        k.road = [this, column](const Inside& inside) {
            exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
            exec(nol(), QStringLiteral("DELETE FROM FacCompraDetalle"));
            RegCom doc = invoice();
            doc.ndNetoGastos = doc.ndTotNeto = 1000;
            doc.ndExenGastos = doc.ndTotExento = 1000;
            doc.nd12Harina = doc.ndTotAnticipos = 100;
            doc.ndTotDocumen = 2190;
            gIdRegistro = store(doc);
            install.messages().clear();
            LibComDet d(30);
            ASSERT_TRUE(d.Cargar());
            d.show();
            inside(d, install.messages(), [this, column] {
                return scalar(nol(), QStringLiteral("SELECT %1 FROM FacturaCompras").arg(QLatin1String(column)))
                    .toDouble();
            });
        };
        k.field = QLatin1String(field);
        return k;
    }
};

TEST_F(PurchaseEntry, AdvanceAndExemptAmount)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow anticipo = entry("LibComDet (a stored purchase's advance)", "TnoMonTotal(6)", "ndTotAnticipos");
    anticipo.rows = codeDialogRows({"120", 120, 100, "cmdOK", "cmdCancel", named("cmdOK"), kNumericoSinPunto,
                                    kOnControl, named("TnoMonTotal(1)")});
    // A field filled from its detail takes no typing (each key is told by a beep); Enter there is no
    // "Aceptar" either.
    KeyWindow exento =
        entry("LibComDet (a stored purchase's exempt amount, from its detail)", "TnoMonTotal(1)", "ndTotExento");
    const QString mil = QStringLiteral("1.000");
    exento.rows = {
        {"5", Act::Enter, "", {{}, true, kOnControl, 1000, mil}},
        {"5", Act::Escape, "", {{}, false, {}, 1000}},
        {"5", Act::Click, "cmdOK", {{}, false, {}, 1000}},
    };
    runTable({anticipo, exento});
}

// --- The purchase's amount details, as the entry opens them over its document (handed over in gDocCompra) ----

// The rows of an amount detail whose "Aceptar" is the only road that hands its figures back to the entry: as
// codeDialogRows, but Enter on a figure typed is "Aceptar" (the first of its buttons).
std::vector<Row> detailRows(const CodeDialog& c)
{
    std::vector<Row> rows = codeDialogRows(c);
    rows.front().want = {{}, false, {}, c.typed};
    return rows;
}

TEST_F(PurchaseEntry, AmountDetails)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    // A document of a net of 1.000 (its VAT 190) with advances of 100 (flour) and 50 (meat) and a partial
    // retention of 100.
    const auto documento = [] {
        gDocCompra = invoice();
        gDocCompra.nd12Harina = 100;
        gDocCompra.nd4Carne = 50;
        gDocCompra.ndTotAnticipos = 150;
        gDocCompra.ndIvaRetPar = gDocCompra.ndTotIvaRetenido = 100;
    };
    KeyWindow anticipos;
    anticipos.name = "LibComDetAnticipos (a purchase's advances, flour's)";
    anticipos.road = [&](const Inside& inside) {
        documento();
        LibComDetAnticipos d;
        d.Cargar();
        d.show();
        inside(d, install.messages(), [] { return gDocCompra.nd12Harina; });
    };
    anticipos.field = QStringLiteral("TnoMonAnt(0)");
    anticipos.rows = detailRows({"120", 120, 100, "cmdAceptar", "cmdCancelar", named("TnoMonAnt(1)"), kNumericoSinPunto,
                                 named("TnoMonAnt(1)")});
    KeyWindow retenido;
    retenido.name = "LibComDetIvaRet (a purchase's partial VAT retention)";
    retenido.road = [&](const Inside& inside) {
        documento();
        LibComDetIvaRet d;
        d.Cargar();
        d.show();
        inside(d, install.messages(), [] { return gDocCompra.ndIvaRetPar; });
    };
    retenido.field = QStringLiteral("TnoIvaRet(1)");
    retenido.rows = detailRows({"150", 150, 100, "cmdAceptar", "cmdCancelar", named("cmdAceptar"), kNumericoSinPunto,
                                kOnControl, named("OptIva(0)")});
    runTable({anticipos, retenido});
}

// The purchase's other taxes (December 2010, before the specific tax's bases) over a document of a net of 500:
// the imputable beverage tax of spirits (60 of 100 paid).
TEST_F(PurchaseEntry, OtherTaxes)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    setPeriod(2010, 12);
    gIdContribuyente = 7;
    gIdProducto = 2;
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral(
             "UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto IN (41, 42, 44, 45, "
             "46, 48)"));
    CargarColumnasCompra(1);
    KeyWindow k;
    k.name = "LibComDetImptos (a purchase's imputable tax on spirits)";
    k.road = [this](const Inside& inside) {
        gDocCompra = RegCom{};
        gDocCompra.ndTotNeto = 500;
        gDocCompra.ndImpto_c575 = 100;
        gDocCompra.ndImpto_c576 = 60;
        gDocCompra.ndTotOtrosImpto = 60;
        LibComDetImptos d;
        d.Cargar();
        d.show();
        inside(d, install.messages(), [] { return gDocCompra.ndImpto_c576; });
    };
    k.field = QStringLiteral("TnoImptoImp(3)");
    k.rows = detailRows({"80", 80, 60, "cmdAceptar", "cmdCancelar", named("TnoImptoPag(4)"), kNumericoSinPunto,
                         named("TnoImptoPag(4)"), named("TnoImptoPag(3)")});
    runTable({k});
}

// The document counts of a totalized purchases month, as the purchases book's Form 29 summary opens them: the
// credit notes received (2 stored). "Aceptar", its only button, stores the counts and is its Enter; any other
// close stores none. Tab goes along the row, to its VAT.
TEST_F(PurchaseEntry, TotalizedMonthCounts)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    gSesionLibros.nTipoIngreso = 1;
    gSesionLibros.nMes = 10;
    KeyWindow k;
    k.name = "LibComIngTot201601 (a totalized month's credit notes received)";
    k.road = [this](const Inside& inside) {
        gF29Compras = {};
        gF29Compras.ndNCr_Cant = 2;
        GrabaValorMensual(3, 10, 1, QStringLiteral("ndNumDocNCrTot"), 2);
        LibComIngTot d(QStringLiteral("202110"), 1);
        d.show();
        inside(d, install.messages(), [] {
            double v = 0;
            LeeValorMensual(3, 10, 1, QStringLiteral("ndNumDocNCrTot"), v);
            return v;
        });
    };
    k.field = QStringLiteral("tnoNumDoc(8)");
    const QString numerico = QStringLiteral("El ingreso debe ser numérico."), cero = QStringLiteral("0");
    k.rows = {
        {"3", Act::Enter, "", {{}, false, {}, 3}},
        {"3", Act::Tab, "", {{}, true, named("tnoMonIVA(8)"), 2}},
        {"3", Act::Escape, "", {{}, false, {}, 2}},
        {"3", Act::Click, "cmdAceptar", {{}, false, {}, 3}},
        {"3", Act::CloseBox, "", {{}, false, {}, 2}},
        {"1.", Act::Enter, "", {{numerico}, true, kOnControl, 2, cero}},
        {"1.", Act::Tab, "", {{numerico}, true, named("tnoMonIVA(8)"), 2, cero}},
        {"1.", Act::ShiftTab, "", {{numerico}, true, named("tnoMonIVA(7)"), 2, cero}},
        {"1.", Act::Escape, "", {{}, false, {}, 2}},
        {"1.", Act::Click, "cmdAceptar", {{numerico}, true, kOnControl, 2, cero}},
        {"1.", Act::CloseBox, "", {{}, false, {}, 2}},
    };
    runTable({k});
}

class ReceiptEntries : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gTasaIva = 19;
        gSesionLibros.nModoIngreso = 0;
        gIdRegistro = 0;
        exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto IN "
                                  "(10, 20)"));
    }
    static void leave(TextNumero* f, double v)
    {
        f->setValue(v);
        emit f->editingFinished();
    }
    // A receipts or returns entry over its stored row of 119.000 gross and 50.000 exempt; `fill` gives a new row
    // what it needs besides its amounts.
    template <class D>
    KeyWindow entry(const char* name, const char* table, const char* lines, std::function<void(D&)> fill,
                    const char* tab, const char* backtab)
    {
        KeyWindow k;
        k.name = name;
        k.road = [this, table, lines, fill](const Inside& inside) {
            exec(nol(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            exec(nol(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(lines)));
            gIdRegistro = 0;
            {
                D nueva(actividad_);
                ASSERT_TRUE(nueva.Cargar());
                fill(nueva);
                leave(nueva.TnoMonTotal[0], 119000);
                leave(nueva.TnoMonTotal[1], 50000);
                QTest::mouseClick(nueva.cmdOK, Qt::LeftButton);
                ASSERT_EQ(nueva.result(), QDialog::Accepted) << install.messages().boxTexts().join('|').toStdString();
                gIdRegistro = nueva.registro().nlNumItem;
            }
            install.messages().clear();
            D d(actividad_);
            ASSERT_TRUE(d.Cargar());
            d.show();
            inside(d, install.messages(), [this, table] {
                return scalar(nol(), QStringLiteral("SELECT ndTotNeto FROM %1").arg(QLatin1String(table))).toDouble();
            });
        };
        k.field = QStringLiteral("TnoMonTotal(0)");
        k.rows = codeDialogRows({"238.000", 238000, 119000, "cmdOK", "cmdCancel", named(tab), kNumericoSinPunto,
                                 named(tab), named(backtab)});
        return k;
    }
    int16_t actividad_ = -1;
};

// The gross amount of a stored receipt range and of a stored return. Tab goes on in the order the window is seen:
// from the receipt's gross to "Anular Documento" beside it.
TEST_F(ReceiptEntries, GrossAmount)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    runTable({
        entry<LibVtaDetBol>(
            "LibVtaDetBol (a stored receipt range's gross)", "VentasBoletas", "VtaBolDetalle",
            [](LibVtaDetBol& d) {
                d.txtCaja->setText(QStringLiteral("1"));
                leave(d.tnoDesde, 10);
                leave(d.tnoHasta, 19);
            },
            "chkFacNula", "tnoCantidad"),
        entry<LibVtaDetDev>(
            "LibVtaDetDev (a stored return's gross)", "VentasDevolucion", "VtaDevDetalle",
            [](LibVtaDetDev& d) { leave(d.tnoNumBol, 555); }, "TnoMonTotal(1)", "tnoNumBol"),
    });
}

// A stored dispatch guide's amount (15.000), the guide written by the entry itself.
TEST_F(ReceiptEntries, DispatchGuideAmount)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    gSesionLibros.nlNumItemSuc = 1;
    KeyWindow k;
    k.name = "LibVtaDetGUIADESP (a stored dispatch guide's amount)";
    k.road = [this](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM VENTASGUIADESPACHO"));
        gIdRegistro = 0;
        {
            LibVtaDetGUIADESP nueva;
            ASSERT_TRUE(nueva.Cargar());
            nueva.trtClie->setValue(QStringLiteral("123456785"));
            nueva.tglRazSoc->setText(QStringLiteral("Cliente Uno"));
            nueva.TnoNumDoc->setValue(41);
            nueva.TnoMonTotal[0]->setValue(15000);
            nueva.cmdOK->click();
            ASSERT_FALSE(nueva.isVisible()) << install.messages().boxTexts().join('|').toStdString();
        }
        install.messages().clear();
        gIdRegistro = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM VENTASGUIADESPACHO")).toInt();
        LibVtaDetGUIADESP d;
        ASSERT_TRUE(d.Cargar());
        d.show();
        inside(d, install.messages(),
               [this] { return scalar(nol(), QStringLiteral("SELECT ndTotNeto FROM VENTASGUIADESPACHO")).toDouble(); });
    };
    k.field = QStringLiteral("TnoMonTotal(0)");
    k.rows = codeDialogRows({"20.000", 20000, 15000, "cmdOK", "cmdCancel", named("cmdOK"), kNumericoSinPunto,
                             kOnControl, named("chkFacNula")});
    runTable({k});
}

class RemEntry : public RemFixture {
protected:
    void SetUp() override
    {
        RemFixture::SetUp();
        gTablaParametros[142].UFMes = 30000; // October 2021
    }
};

// A stored remuneration's pension contribution (40.000 over a base salary of 400.000), in the entry the book
// opens on its own connections.
TEST_F(RemEntry, PensionContribution)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibRemDet (a stored remuneration's pension contribution)";
    k.road = [this](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM Remuneraciones"));
        gIdRegistro = 0;
        ASSERT_TRUE(AbrirBasesLibros());
        {
            LibRemDet d;
            d.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
            d.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QStringLiteral("Ana Pérez"));
            d.findChild<QComboBox*>(QStringLiteral("CmbServicio"))->setCurrentIndex(2);
            install.messages().onModal([](QDialog& h) {
                auto& haberes = dynamic_cast<LibRemDetHaberes&>(h);
                haberes.campo(QStringLiteral("TnoSueldoBase"))->setValue(400000);
                haberes.aceptar();
            });
            d.AbreDetalle(1);
            install.messages().onModal({});
            TextNumero* f = d.campo(QStringLiteral("TnoCotizPension"));
            f->setValue(40000);
            emit f->editingFinished();
            // A picture button, clicked on its caption.
            auto* aceptar = d.findChild<BtnTR*>(QStringLiteral("cmdAceptar"));
            ASSERT_TRUE(aceptar);
            QTest::mouseClick(aceptar->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
            ASSERT_TRUE(d.grabado()) << boxes().join(QLatin1Char('|')).toStdString();
        }
        RecuperaGestorAlias();
        install.messages().clear();
        gIdRegistro = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM Remuneraciones")).toInt();
        ASSERT_TRUE(AbrirBasesLibros());
        {
            LibRemDet d;
            d.show();
            inside(d, install.messages(), [this] {
                return scalar(nol(), QStringLiteral("SELECT ndCotizPension FROM Remuneraciones")).toDouble();
            });
        }
        RecuperaGestorAlias();
    };
    k.field = QStringLiteral("TnoCotizPension");
    k.rows = codeDialogRows({"45.000", 45000, 40000, "cmdAceptar", "cmdCancelar", named("tnoDepoyCotiza"),
                             kNumericoSinPunto, named("tnoDepoyCotiza"), named("TnoCotizSalud")});
    runTable({k});
}

class WithholdingEntry : public WithholdingsFixture {
protected:
    void SetUp() override
    {
        WithholdingsFixture::SetUp();
        exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
        exec(defl(), QStringLiteral("DELETE FROM SucDetalles"));
        exec(defl(),
             QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (1, 'EMP', "
                            "'Nombre EMP', 'Dirección EMP')"));
        exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nIngRet, nOriRet) "
                                    "VALUES (1, 10, 1, 0, 0)"));
        gSesionLibros.nTipoIngreso = 0;
    }
};

// A stored fee's gross of 1.000.000 (its tax 115.000) in the Form 29 part's entry.
TEST_F(WithholdingEntry, FeeGross)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibRetDet (a stored fee's gross)";
    k.road = [this](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM Retenciones"));
        gIdRegistro = 0;
        {
            LibRetDet d;
            d.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
            d.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setText(QStringLiteral("Juan"));
            d.findChild<QLineEdit*>(QStringLiteral("txtDia"))->setText(QStringLiteral("5"));
            d.findChild<TextNumero*>(QStringLiteral("TnoNumDoc"))->setValue(10);
            auto* bruto = d.findChild<TextNumero*>(QStringLiteral("tnoBruto"));
            bruto->setValue(1000000);
            emit bruto->editingFinished();
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join('|').toStdString();
        }
        install.messages().clear();
        gIdRegistro = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM Retenciones")).toInt();
        LibRetDet d;
        d.show();
        inside(d, install.messages(),
               [this] { return scalar(nol(), QStringLiteral("SELECT ndBruto FROM Retenciones")).toDouble(); });
    };
    k.field = QStringLiteral("tnoBruto");
    k.rows = codeDialogRows({"2.000.000", 2000000, 1000000, "cmdAceptar", "cmdCancelar", named("tnoImpto"),
                             kNumericoSinPunto, named("tnoImpto"), named("TnoNumDoc")});
    runTable({k});
}

// A stored Form 50 row's gross of 1.000.000 (dividends paid abroad, type 51).
TEST_F(WithholdingEntry, Form50Gross)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "LibRetDetF50 (a stored Form 50 row's gross)";
    k.road = [this](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM Retenciones"));
        gIdRegistro = 0;
        {
            LibRetDetF50 d;
            d.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
            d.findChild<QLineEdit*>(QStringLiteral("TglRefExp"))->setText(QStringLiteral("US-99"));
            d.findChild<TextGeneral*>(QStringLiteral("tglRazSoc"))->setText(QStringLiteral("Acme Inc"));
            d.findChild<QLineEdit*>(QStringLiteral("txtDia"))->setText(QStringLiteral("7"));
            d.findChild<TextNumero*>(QStringLiteral("TnoNumDoc"))->setValue(12);
            const auto elige = [&d](const char* lista, int dato) {
                auto* c = d.findChild<QComboBox*>(QLatin1String(lista));
                c->setCurrentIndex(c->findData(dato));
            };
            auto* pais = d.findChild<QComboBox*>(QStringLiteral("CmbPais"));
            pais->setCurrentIndex(pais->findText(QString::fromUtf8("Estados Unidos de América - us")));
            elige("CmbRelacion", 99);
            elige("CmbConvenio", 21);
            elige("CmbTRenta", 12);
            auto* bruto = d.findChild<TextNumero*>(QStringLiteral("tnoBruto"));
            bruto->setValue(1000000);
            emit bruto->editingFinished();
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join('|').toStdString();
        }
        install.messages().clear();
        gIdRegistro = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM Retenciones")).toInt();
        LibRetDetF50 d;
        d.show();
        inside(d, install.messages(),
               [this] { return scalar(nol(), QStringLiteral("SELECT ndBruto FROM Retenciones")).toDouble(); });
    };
    k.field = QStringLiteral("tnoBruto");
    k.rows = codeDialogRows({"2.000.000", 2000000, 1000000, "cmdAceptar", "cmdCancelar", named("tnoMonto"),
                             kNumericoSinPunto, named("tnoMonto"), named("ChKObra")});
    runTable({k});
}

// --- The sales documents' amount details, as the entries open them over what they hand in -----------------

class SalesDetails : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.nTipoIngreso = 0;
        gDocVtaNac = RegVtaNac{};
        for (ColumnaVenta& c : gColumnasVenta)
            c = ColumnaVenta{};
    }
};

TEST_F(SalesDetails, WithholdingAndReceiptTaxes)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    // A national invoice's flour withholding of 120 over a base of 1.000, the meat line not in use.
    KeyWindow retencion;
    retencion.name = "LibVtaDetRetencion (a national invoice's flour withholding)";
    retencion.road = [this](const Inside& inside) {
        gColumnasVenta[IndiceColumnaVenta(51)].habilitado = 1;
        gDocVtaNac = RegVtaNac{};
        gDocVtaNac.ndBaseHarina = 1000;
        gDocVtaNac.nd12Harina = 120;
        LibVtaDetRetencion d;
        d.Cargar();
        d.show();
        inside(d, install.messages(), [] { return gDocVtaNac.nd12Harina; });
    };
    retencion.field = QStringLiteral("TnoMonRet(0)");
    retencion.rows = detailRows({"100", 100, 120, "cmdAceptar", "cmdCancelar", named("TnoMonRet(2)"), kNumericoSinPunto,
                                 named("TnoMonRet(2)"), named("tnoBase(0)")});
    // A receipt range's other taxes over a taxed amount of 1.000, code 44's tax of 600.
    QVariantMap intercambio;
    KeyWindow impuestos;
    impuestos.name = "LibVtaDetBolImptos (a receipt range's other taxes, code 44)";
    impuestos.road = [this, &intercambio](const Inside& inside) {
        for (int slot = 3; slot <= 9; ++slot)
            gColumnasVenta[static_cast<size_t>(slot)] = {QStringLiteral("Impuesto %1").arg(38 + slot), 1, -1};
        intercambio = {{"gMontoAfectoBoleta", 1000}, {"gImptoBoleta3", 600}};
        LibVtaDetBolImptos d(intercambio);
        d.show();
        inside(d, install.messages(), [&intercambio] { return intercambio.value("gImptoBoleta3").toDouble(); });
    };
    impuestos.field = QStringLiteral("TnoMonImpto(3)");
    impuestos.rows = codeDialogRows({"500", 500, 600, "cmdAceptar", "cmdCancelar", named("TnoMonImpto(4)"),
                                     kNumericoSinPunto, named("TnoMonImpto(4)"), named("TnoMonImpto(0)")});
    runTable({retencion, impuestos});
}

// The sales book's Form 29 line of exports (code 585) over the export book entered totalized, its count of
// documents of the head office (9 stored): "Cerrar" stores the counts, and Escape does what it does; the close
// box closes without storing.
TEST_F(SalesDetails, Form29LineCounts)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    gSesionLibros.nMes = 10;
    gCodigoF29Ventas = QStringLiteral("585");
    gLineaF29Ventas = 1;
    gTituloF29Ventas = QStringLiteral("Línea 1, cód.585: Exportaciones");
    exec(*def, QStringLiteral("UPDATE SucDetalles SET nIngVenExp = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 10"));
    KeyWindow k;
    k.name = "LibVtaDetF29 (line 1, code 585: the exports' count)";
    k.road = [this](const Inside& inside) {
        GrabaValorMensual(4, 10, 1, QStringLiteral("ndNumDocExpCP"), 9);
        FigurasF29Ventas figuras;
        figuras.gF29Ventas = {{QStringLiteral("ndDocExpCP"), 2},
                              {QStringLiteral("ndMonExpCP"), 5000},
                              {QStringLiteral("ndDocExpSP"), 1},
                              {QStringLiteral("ndMonExpSP"), 700}};
        LibVtaDetF29 d;
        d.nMode = 1;
        d.cargar(figuras);
        d.show();
        inside(d, install.messages(), [] {
            double v = -1;
            LeeValorMensual(4, 10, 1, QStringLiteral("ndNumDocExpCP"), v);
            return v;
        });
    };
    k.field = QStringLiteral("tnoVtaDoc(0)");
    const QString rehusado = QStringLiteral("1.");
    k.rows = {
        {"3", Act::Enter, "", {{}, true, kOnControl, 9}},
        {"3", Act::Tab, "", {{}, true, named("tnoVtaDoc(1)"), 9}},
        {"3", Act::Escape, "", {{}, false, {}, 3}},
        {"3", Act::Click, "cmdCerrar", {{}, false, {}, 3}},
        {"3", Act::CloseBox, "", {{}, false, {}, 9}},
        // A refused count is told and left as typed, to be mended; it is never stored.
        {"1.", Act::Enter, "", {{kNumericoSinPunto}, true, kOnControl, 9, rehusado}},
        {"1.", Act::Tab, "", {{kNumericoSinPunto}, true, named("tnoVtaDoc(1)"), 9, rehusado}},
        {"1.", Act::Escape, "", {{kNumericoSinPunto}, true, kOnControl, 9, rehusado}},
        {"1.", Act::Click, "cmdCerrar", {{kNumericoSinPunto}, true, kOnControl, 9, rehusado}},
        {"1.", Act::CloseBox, "", {{}, false, {}, 9}},
    };
    runTable({k});
}

// A stored export invoice of 201 USD at 2,5 (503 pesos), its amount in foreign currency.
TEST_F(SalesDetails, ExportEntryForeignAmount)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    gSesionLibros.nModoIngreso = 0;
    int16_t actividad = -1;
    KeyWindow k;
    k.name = "LibVtaDetExp (a stored export invoice's amount in foreign currency)";
    k.road = [this, &actividad](const Inside& inside) {
        exec(nol(), QStringLiteral("DELETE FROM VentasFacExpDetalle"));
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaExp"));
        gIdRegistro = 0;
        {
            LibVtaDetExp d(actividad);
            ASSERT_TRUE(d.Cargar());
            d.tglRazSoc->setText(QStringLiteral("IMPORTADORA DEL NORTE"));
            d.txtDatExp[0]->setText(QStringLiteral("BL9"));
            for (int i : {1, 3, 5})
                d.txtDatExp[static_cast<size_t>(i)]->setText(QStringLiteral("05/10/2021"));
            d.txtDatExp[4]->setText(QStringLiteral("DE9"));
            d.tglNomMon->setText(QStringLiteral("USD"));
            for (auto [campo, valor] : {std::pair{d.tnoTipoCambio, 2.5}, std::pair{d.TnoTotales[0], 201.0}}) {
                campo->setValue(valor);
                emit campo->editingFinished();
            }
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            ASSERT_EQ(d.result(), QDialog::Accepted) << install.messages().boxTexts().join('|').toStdString();
            gIdRegistro = d.registro().nlNumItem;
        }
        install.messages().clear();
        LibVtaDetExp d(actividad);
        ASSERT_TRUE(d.Cargar());
        d.show();
        inside(d, install.messages(), [this] {
            return scalar(nol(), QStringLiteral("SELECT ndMontoMonExt FROM VentasFacturaExp")).toDouble();
        });
    };
    k.field = QStringLiteral("TnoTotales(0)");
    k.rows = codeDialogRows({"300", 300, 201, "cmdOK", "cmdCancel", named("TnoTotales(1)"), kNumericoSinPunto,
                             named("TnoTotales(1)"), named("tnoTipoCambio")});
    runTable({k});
}

} // namespace
} // namespace vt::test

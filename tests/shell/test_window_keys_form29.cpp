// The table of keys and buttons over the Form 29 windows (code dialogs, detail lists, page cells) and the
// export refund's statement windows: each row opens a window the way the user reaches it over a small month on
// disk, types a valid or a refused text key by key, then does one act from a running loop with real keys and
// the program's real boxes; the boxes, the window open or gone, the focus, what the control shows and the
// figure stored are read against the row. The same driver as the books' table.

#include "admin/AdminSchema.h"
#include "exchange/refund/ExportCredit.h"
#include "exchange/ui/Dbx15.h"
#include "exchange/ui/Dbx16.h"
#include "form29/Form29Steps.h"
#include "form29/MonthExtras.h"
#include "form29/PageVersions.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/dialogs/PpmDialogs.h"
#include "form29/pages/PageWindow.h"
#include "form29/recalc/CodeDetails.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "tests/exchange/ExchangeFixture.h"
#include "tests/form29/FuelFixture.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/WindowKeysTable.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt::test {
namespace {

using namespace keys;

// --- The detail lists, each over one stored line, from its cell of the withholdings page --------------------

// A list of `dialog` opened by F2 on `cell`, over the line `seed` stores in its table `deta`; the figure stored
// is the line's in `column`.
KeyWindow detailList(const char* name, const char* dialog, int cell, const char* deta,
                     std::function<void(DialogMonth&)> seed, int column)
{
    KeyWindow k;
    k.name = name;
    k.road = [=](const Inside& inside) {
        DialogMonth t(9, 2021);
        seed(t);
        const QString campo =
            QLatin1String(vt::f29::detailList(QString::fromLatin1(dialog))->columns[size_t(column)].field);
        const QString tabla = t.table(deta);
        const QString abierto = t.navigate("frmF29_3_2020", cell, [&](QDialog& d) {
            inside(d, t.messages(), [&] {
                return t.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(campo, tabla))
                    .toDouble();
            });
        });
        EXPECT_EQ(abierto, QLatin1String(dialog));
    };
    k.grid = QStringLiteral("Detalles");
    k.col = column;
    return k;
}

TEST(WindowKeysForm29, DetailLists)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    // Code 54's payees (Dbx01, the frame of the detail lists) over one payee with a base of 1.000.000 and its
    // tax of 5.000 (the cap at 0,5 %): the tax corrected.
    KeyWindow pagados = detailList(
        "Dbx01 (code 54, page 3, F2 on cell 4)", "Dbx01", 4, "DETA1",
        [](DialogMonth& t) {
            t.insert(
                t.table("DETA1"),
                {{"TIPO", "LI38"}, {"RUT", "11.111.111-1"}, {"NOMBRE", "Ana"}, {"BASE", 1000000.0}, {"IMPTO", 5000.0}});
            t.set({{"DetTotc54", 1}, {"ndc54", 5000.0}});
        },
        3);
    pagados.rows = detailListRows("4.000", 4000, 5000, QStringLiteral("5.000"), 3);
    // Code 68's credits (Dbx11) over one stored credit of 100.
    KeyWindow creditos = detailList(
        "Dbx11 (code 68, page 3, F2 on cell 11)", "Dbx11", 11, "DETA8",
        [](DialogMonth& t) {
            t.insert(t.table("DETA8"), {{"DETALLE", "CREDITO X"}, {"CREDITO", 100.0}});
            t.set({{"DetTotc68", 1}, {"ndc68", 100.0}});
        },
        1);
    creditos.rows = detailListRows("2.000", 2000, 100, QStringLiteral("100"), 1);
    // Code 66's vehicles over an appraisal of 10.000.000 paid monthly (its PPM 30.000): the PPM corrected.
    KeyWindow vehiculos = detailList(
        "Dbx06 (code 66, page 3, F2 on cell 25)", "Dbx06", 25, "DETA4",
        [](DialogMonth& t) {
            t.insert(t.table("DETA4"), {{"PATENTE", "AB1234"},
                                        {"DESCRIP", "Taxi"},
                                        {"TIPO", "Taxi"},
                                        {"PAGO", "Mensual"},
                                        {"TASACION", 10000000.0},
                                        {"PPM", 30000.0}});
            t.set({{"DetTotc66", 1}, {"ndc66", 30000.0}});
        },
        5);
    vehiculos.rows = detailListRows("40.000", 40000, 30000, QStringLiteral("30.000"), 5);
    // Code 122's royalties over one of 2.000.000.
    KeyWindow rentas = detailList(
        "Dbx08 (code 122, page 3, F2 on cell 16)", "Dbx08", 16, "DETA6",
        [](DialogMonth& t) {
            t.insert(t.table("DETA6"),
                     {{"ROL", "R1"}, {"NOMBRE", "Mina"}, {"FECHA", "01/09/2021"}, {"MONTO", 2000000.0}});
            t.set({{"DetTotc122", 1}, {"ndc122", 2000000.0}});
        },
        3);
    rentas.rows = detailListRows("3.000.000", 3000000, 2000000, QStringLiteral("2.000.000"), 3);
    // Code 152's fee receipts over one of 1.000.000.
    KeyWindow honorarios = detailList(
        "Dbx09 (code 152, page 3, F2 on cell 23)", "Dbx09", 23, "DETA7",
        [](DialogMonth& t) {
            t.insert(t.table("DETA7"), {{"NRO", "305"}, {"FECHA", "03/09/2021"}, {"MONTO", 1000000.0}});
            t.set({{"DetTotc152", 1}, {"ndc152", 0.0}});
        },
        2);
    honorarios.rows = detailListRows("20.000", 20000, 1000000, QStringLiteral("1.000.000"), 2);
    runTable({pagados, creditos, vehiculos, rentas, honorarios});
}

// --- The code dialogs, from their page's cell ------------------------------------------------------------------

// A code dialog opened by F2 on `cell` of `page`; `stored` reads the figure back.
KeyWindow codeDialog(const char* name, const char* dialog, const char* page, int cell, int month, int year,
                     std::function<void(DialogMonth&)> seed, std::function<double(DialogMonth&)> stored)
{
    KeyWindow k;
    k.name = name;
    k.road = [=](const Inside& inside) {
        DialogMonth t(month, year);
        BookWindows libros(t.folder());
        seed(t);
        const QString abierto =
            t.navigate(page, cell, [&](QDialog& d) { inside(d, t.messages(), [&] { return stored(t); }); });
        EXPECT_EQ(abierto, QLatin1String(dialog));
    };
    return k;
}

// The rows of a code dialog whose one button is its way out ("Cerrar" or "Aceptar", storing): those of a code
// dialog less the cancel's; with `escapeCloses` Escape does what that button does.
std::vector<Row> oneButtonRows(const CodeDialog& c, bool escapeCloses)
{
    std::vector<Row> filas;
    const std::vector<Row> todas = codeDialogRows(c);
    for (const Row& r : todas) {
        if (r.act == Act::Click && std::string(r.button) == c.cancelar)
            continue;
        filas.push_back(r);
        if (r.act == Act::Escape && escapeCloses)
            for (const Row& boton : todas)
                if (boton.act == Act::Click && std::string(boton.button) == c.aceptar
                    && std::string(boton.text) == r.text)
                    filas.back().want = boton.want;
    }
    return filas;
}

TEST(WindowKeysForm29, CodeDialogs)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    // Code 721's Article 6 part (Dbx60), nothing stored yet.
    KeyWindow sence = codeDialog(
        "Dbx60 (code 721, page 3, F2 on cell 31)", "Dbx60", "frmF29_3_2020", 31, 6, 2010,
        [](DialogMonth& t) {
            t.set({{"A20326", 0.0}, {"A20351", 0.0}, {"ndc721", 0.0}});
        },
        [](DialogMonth& t) { return t.num("A20326"); });
    sence.field = QStringLiteral("tnoArt6");
    sence.rows =
        oneButtonRows({"100.000", 100000, 0, "Aceptar", "", named("tnoArt11"), kNumerico, named("tnoArt11")}, true);
    // Page 7's advance VAT adjustment (Dbx17) over a stored 1.000.
    KeyWindow anticipo = codeDialog(
        "Dbx17 (code 556, page 7, F2 on cell 0)", "Dbx17", "frmF29_6_2020", 0, 9, 2021,
        [](DialogMonth& t) {
            t.set({{"COMCAR", 1000.0}, {"COMHAR", 0.0}, {"ndc556", 1000.0}});
        },
        [](DialogMonth& t) { return t.num("COMCAR"); });
    anticipo.field = QStringLiteral("tnoAjuste(0)");
    anticipo.rows = oneButtonRows(
        {"2.000", 2000, 1000, "Aceptar", "", named("tnoAjuste(1)"), kNumerico, named("tnoAjuste(1)")}, true);
    // The stamp tax credit (Dbx57) over a stored 5.000 beside two documents.
    KeyWindow timbres = codeDialog(
        "Dbx57 (code 712, page 2, F2 on cell 31)", "Dbx57", "frmF29_2_2020", 31, 9, 2021,
        [](DialogMonth& t) {
            gF29Compras.ndCITE_Cant = 2;
            gF29Compras.ndc712 = 5000;
            t.set({{"ndc712", 5000.0}});
        },
        [](DialogMonth& t) { return t.num("ndc712"); });
    timbres.field = QStringLiteral("tnoMonto(1)");
    timbres.rows = oneButtonRows(
        {"6.000", 6000, 5000, "cmdAceptar", "", named("cmdAceptar"), kNumerico, kOnControl, named("tnoMonto(0)")},
        true);
    // Page 1's export sales (Dbx44) over 2 documents of 4.000, from cell 0: the amount corrected.
    KeyWindow exportaciones = codeDialog(
        "Dbx44 (code 20, page 1, F2 on cell 0)", "Dbx44", "frmF29_1_2016", 0, 3, 2021,
        [](DialogMonth& t) {
            gTasaIvaF29 = 19;
            // The exporters' reminder is read from the installation's settings; once is enough here.
            ASSERT_TRUE(vt::admin::createAdminDatabase(t.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb"))));
            vt::session::routines().windows[QStringLiteral("Msg3")] = [] {};
            t.salesConcept("VTAEXP", {{"DOCTOTAFE", 2}, {"MONTOTMIN", 4000}});
        },
        [](DialogMonth& t) {
            return t
                .scalar(QStringLiteral("SELECT MONTOTMIN FROM %1 WHERE CONCEPTO = 'VTAEXP'").arg(t.table("VTADATA")))
                .toDouble();
        });
    exportaciones.field = QStringLiteral("tnoVta(3)");
    exportaciones.rows = oneButtonRows(
        {"5.000", 5000, 4000, "Aceptar", "", named("Aceptar"), kNumerico, kOnControl, named("tnoDoc(3)")}, true);
    // Page 2's documents with credit of January 2019 (Dbx47_2) over one fixed asset invoice of 100 and its 19,
    // from cell 4: the count of fixed asset invoices corrected.
    KeyWindow creditos = codeDialog(
        "Dbx47_2 (code 519, page 2 of 2019, F2 on cell 4)", "Dbx47_2", "frmF29_2_2016", 4, 1, 2019,
        [](DialogMonth& t) {
            gTasaIvaF29 = 19;
            double numErr = 0;
            int estado = 0;
            for (auto paso : {AgregaCamposRetencionComdata, dbcUpdateTblComData_NCFC, dbcUpdateTblComData_NDFC})
                paso(numErr, estado);
            dbcAgregaComprasInmueble(numErr);
            vt::db::Error err;
            EXPECT_TRUE(CreaFilaComdataMes(err)) << err.text.toStdString();
            t.exec(QStringLiteral("UPDATE %1 SET ndFaa_Cant = 1, ndFaa_Base = 100, ndFaa_Impto = 19")
                       .arg(t.table("COMDATA")));
            t.set({{"ndc524", 1.0}, {"ndc525", 19.0}});
        },
        [](DialogMonth& t) { return t.num("ndc524"); });
    creditos.field = QStringLiteral("tnoMonto(2)");
    creditos.rows = oneButtonRows(
        {"2", 2, 1, "cmdAceptar", "", named("tnoMonto(9)"), kNumerico, named("tnoMonto(9)"), named("tnoMonto(25)")},
        true);
    // The PPM rate of January 2017 (Dbx19_2014) over a user's rate of 1, from the PPM page's cell 10.
    KeyWindow tasa = codeDialog(
        "Dbx19_2014 (code 115, page 3, F2 on cell 10)", "Dbx19_2014", "frmF29_3_2020", 10, 1, 2017,
        [](DialogMonth& t) {
            t.ppm({{"TotVta", 1000000},
                   {"oTotAFe", 0},
                   {"Ajuste", 0},
                   {"INGUSR", 0},
                   {"TasaPPM", 1},
                   {"CalcTasaPPM", 1}});
            t.monthCloseRow("Valor4", 0);
        },
        [](DialogMonth& t) { return t.scalar("SELECT TasaPPM FROM " + t.table("PPM")).toDouble(); });
    tasa.field = QStringLiteral("tnoMonto(2)");
    tasa.rows = oneButtonRows(
        {"2", 2, 1, "Aceptar", "", named("optDetalle(0)"), kNumerico, named("optDetalle(0)"), named("tnoMonto(4)")},
        true);
    // The older fuel tax detail (Dbx62) of October 2009 over 1.000 litres, opened as its page's F2 opens it.
    KeyWindow combustible;
    combustible.name = "Dbx62 (the older fuel tax detail, its litres)";
    combustible.road = [](const Inside& inside) {
        DialogMonth t(10, 2009);
        gSesionLibros.nTipoIngreso = 1;
        for (const char* c :
             {"ndc127A_LT", "AJPOSndc127_LT", "AJNEGndc127_LT", "ndc544A_LT", "ndc544_LT", "ndc729", "ndc730"})
            if (t.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name = '%2'")
                             .arg(t.table("F29"), QLatin1String(c)))
                    .toInt()
                == 0)
                t.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 DOUBLE").arg(t.table("F29"), QLatin1String(c)));
        t.set({{"ndc127", 100}, {"ndc127A_LT", 1000}, {"ndc730", 1}, {"ndc544", 0}, {"ndc544A", 0}});
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            inside(d, t.messages(), [&t] { return t.num("ndc127A_LT"); });
        });
        vt::session::routines().windows[QStringLiteral("Dbx62")]();
        t.messages().onModal({});
        EXPECT_EQ(abierto, QStringLiteral("Dbx62"));
    };
    combustible.field = QStringLiteral("tnoMonto(6)");
    combustible.rows = oneButtonRows({"5.000", 5000, 1000, "cmdAceptar", "", named("tnoMonto(2)"), kNumerico,
                                      named("tnoMonto(2)"), named("tnoMonto(0)")},
                                     true);
    runTable({sence, anticipo, timbres, exportaciones, creditos, tasa, combustible});
}

// The fuel tax dialog (Dbx52) of June 2008 over a general tax of 1.000, opened as its page's F2 opens it: its
// "Cerrar" stores the grid, and Escape does what "Cerrar" does.
TEST(WindowKeysForm29, FuelTaxDialog)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow combustible;
    combustible.name = "Dbx52 (the fuel tax of June 2008, its general tax)";
    combustible.road = [](const Inside& inside) {
        DialogMonth t(6, 2008);
        addFuelTables(t);
        vt::dialogs::registerFuelTaxDialogs();
        vt::session::f29.posicionCmbPor544 = 99;
        t.set({{"ndc127", 1000.0}, {"ndc544", 0.0}, {"ndc544A", 0.0}});
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            inside(d, t.messages(), [&t] { return t.num("ndc127"); });
        });
        vt::session::routines().windows[QStringLiteral("Dbx52")]();
        t.messages().onModal({});
        EXPECT_EQ(abierto, QStringLiteral("Dbx52"));
    };
    combustible.field = QStringLiteral("tnoMonto(0)");
    combustible.rows = oneButtonRows(
        {"5.000", 5000, 1000, "cmdAceptar", "", named("tnoMonto(6)"), kNumerico, named("tnoMonto(6)"), kOnControl},
        true);
    runTable({combustible});
}

// The sales subject to PPM of March 2016 (Dbx27_2016), opened from the rate dialog's sales as the user opens it,
// over export sales of 4.000 or sales whose total the form cannot take: its lines take no typing, and Escape does what
// its "Cerrar" does, which refuses that total.
TEST(WindowKeysForm29, SalesPpmDialog)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    const auto ventas = [](const char* name, double monto, double boletas) {
        KeyWindow k;
        k.name = name;
        k.road = [monto, boletas](const Inside& inside) {
            DialogMonth t(3, 2016);
            t.ppm({{"TotVta", 4000}, {"INGUSR", 0}, {"TasaPPM", 1}});
            t.salesConcept("VTAEXP", {{"DOCTOTAFE", 2}, {"MONTOTAFE", monto}});
            if (boletas > 0)
                t.salesConcept("VTABOL", {{"DOCTOTAFE", 1}, {"MONTOTAFE", boletas}});
            QStringList abiertos;
            t.navigate("frmF29_3_2020", 10, [&](QDialog& d) {
                abiertos << d.objectName();
                if (qobject_cast<vt::dialogs::SalesPpmDialog*>(&d)) {
                    inside(d, t.messages(),
                           [&t] { return t.scalar("SELECT TotVta FROM " + t.table("PPM")).toDouble(); });
                    return;
                }
                emit d.findChild<TextNumero*>(QStringLiteral("tnoMonto(0)"))->Navegar();
                d.reject();
            });
            EXPECT_EQ(abiertos, (QStringList{"Dbx19_2014", "Dbx27_2016"}));
        };
        k.field = QStringLiteral("tnoVta(1)");
        return k;
    };
    KeyWindow cuatroMil = ventas("Dbx27_2016 (export sales of 4.000)", 4000, 0);
    cuatroMil.rows = {
        {"5", Act::Enter, "", {{}, true, kOnControl, 4000, QStringLiteral("4.000")}},
        {"5", Act::Tab, "", {{}, true, named("tnoVta(2)"), 4000}},
        {"5", Act::Escape, "", {{}, false, {}, 4000}},
        {"5", Act::Click, "Aceptar", {{}, false, {}, 4000}},
        {"5", Act::CloseBox, "", {{}, false, {}, 4000}},
    };
    // Each line within its field, their total past what the form takes.
    KeyWindow demasiado =
        ventas("Dbx27_2016 (export and receipt sales of 600.000.000.000 each)", 600000000000.0, 600000000000.0);
    const QString tope = QStringLiteral("Total Monto Ventas Afectas no puede superar el valor de $ 999.999.999.999");
    demasiado.rows = {
        {"", Act::Escape, "", {{tope}, true, {}, 4000}},
        {"", Act::Click, "Aceptar", {{tope}, true, {}, 4000}},
        {"", Act::CloseBox, "", {{}, false, {}, 4000}},
    };
    runTable({cuatroMil, demasiado});
}

// The older layout's partial VAT withheld (Dbx31) over a purchases base of 1.000, opened as its line opens it:
// its "Aceptar" stores, and Escape does what it does.
TEST(WindowKeysForm29, OlderLineDetail)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow linea;
    linea.name = "Dbx31 (the older partial VAT withheld, its purchases base)";
    linea.road = [](const Inside& inside) {
        OlderMonth t;
        gBloqueoDetalleF29 = -1;
        t.exec("UPDATE TOLMAR_09 SET L25COM = 1000");
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            inside(d, t.messages(), [&t] { return t.scalar("SELECT L25COM FROM TOLMAR_09").toDouble(); });
        });
        vt::session::routines().windows[QStringLiteral("Dbx31")]();
        t.messages().onModal({});
        EXPECT_EQ(abierto, QStringLiteral("Dbx31"));
    };
    linea.field = QStringLiteral("tnoMonto(0)");
    linea.rows = oneButtonRows(
        {"2.000", 2000, 1000, "Aceptar", "", named("tnoMonto(2)"), kNumerico, named("tnoMonto(2)"), kOnControl}, true);
    runTable({linea});
}

// The older layout's sales by activity class, over a month whose figures are all 0, each opened as its line opens
// it: the figure typed is stored by "Aceptar" (their "Cerrar"), and Escape does what it does.
KeyWindow olderActivity(const char* name, const char* dialog, const char* field, const char* table, const char* column)
{
    KeyWindow k;
    k.name = name;
    k.road = [=](const Inside& inside) {
        OlderMonth t;
        gTasaIvaF29 = 19;
        gBloqueoDetalleF29 = 0;
        // The exports' reminder is read from the installation's settings; once is enough here.
        ASSERT_TRUE(vt::admin::createAdminDatabase(t.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb"))));
        vt::session::routines().windows[QStringLiteral("Msg3")] = [] {};
        // The month's rows as a period leaves them: every figure 0, none Null.
        for (const char* tabla : {"FORM29_09", "SINPPM_09", "TOLMAR_09"}) {
            const QStringList columnas =
                t.scalar(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('%1') "
                                        "WHERE type LIKE 'DOUBLE%'")
                             .arg(QLatin1String(tabla)))
                    .toString()
                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& c : columnas)
                t.exec(QStringLiteral("UPDATE %1 SET %2 = 0").arg(QLatin1String(tabla), c));
        }
        t.openRecord();
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            inside(d, t.messages(), [&] {
                return t.scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), QLatin1String(table)))
                    .toDouble();
            });
        });
        vt::session::routines().windows[QLatin1String(dialog)]();
        t.messages().onModal({});
        EXPECT_EQ(abierto, QLatin1String(dialog));
    };
    k.field = QLatin1String(field);
    return k;
}

TEST(WindowKeysForm29, OlderActivitySales)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow artesanos = olderActivity("Dbx21 (the older artisans' sales, the exempt invoices' amount)", "Dbx21",
                                        "tnoVtaMonF(2)", "TOLMAR_09", "Tidu04T_MonF");
    artesanos.rows = oneButtonRows(
        {"100", 100, 0, "Aceptar", "", named("tnoDocF(3)"), kNumerico, named("tnoDocF(3)"), named("tnoDocF(2)")}, true);
    KeyWindow exportaciones = olderActivity("Dbx20 (the older export sales, the exports' documents)", "Dbx20",
                                            "tnoDoc(3)", "TOLMAR_09", "Tidu02M_F");
    exportaciones.rows = oneButtonRows(
        {"2", 2, 0, "Aceptar", "", named("tnoVta(3)"), kNumerico, named("tnoVta(3)"), named("tnoVta(2)")}, true);
    runTable({artesanos, exportaciones});
}

// The non-business split of the older printing (L4L6L7_NG) over line 4's VAT of 1.000 (code 717 of 1.500, line 6's
// 400): its "Aceptar" keeps the figures once they add up to code 717, "Cerrar" and Escape leave them.
TEST(WindowKeysForm29, NonBusinessSplit)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow giro;
    giro.name = "L4L6L7_NG (the older printing's non-business sales, line 4's VAT)";
    giro.road = [](const Inside& inside) {
        DialogMonth t(9, 2007);
        gValoresImpresionF29 = QVector<QString>(1001);
        gValoresImpresionF29[717] = QStringLiteral("1500");
        gVentasActividadF29[0] = {3, 10000, 1000};
        gVentasActividadF29[1] = {1, 2000, 400};
        gVentasActividadF29[2] = {0, 0, 0};
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            inside(d, t.messages(), [] { return gVentasActividadF29[0][2]; });
        });
        vt::session::routines().windows[QStringLiteral("L4L6L7_NG")]();
        t.messages().onModal({});
        EXPECT_EQ(abierto, QStringLiteral("L4L6L7_NG"));
    };
    giro.field = QStringLiteral("tnoIva(0)");
    giro.rows = codeDialogRows({"1.100", 1100, 1000, "Aceptar", "cmdCerrar", named("tnoDoc(1)"), kNumerico,
                                named("tnoDoc(1)"), named("tnoDoc(0)")});
    // Its "Cerrar" is not captioned as a cancel: a refused text is told first and the dialog kept, the cell at 0.
    for (Row& r : giro.rows)
        if (r.act == Act::Click && std::string(r.button) == "cmdCerrar" && std::string(r.text) == "1.")
            r.want = {{kNumerico}, true, kOnControl, 1000, QStringLiteral("0")};
    runTable({giro});
}

// --- One cell of each page family, over a stored 1.000 ------------------------------------------------------------

// The cell `cell` of `page` over a stored 1.000 in its month-record column (beside what `seed` stores), as the
// main window shows the page. The cell is stored as it is left by Tab or Shift+Tab; Enter and Escape leave it as
// typed. A refused text is told, the focus goes on as the key says and the cell shows the month's figure again:
// nothing is stored over it.
struct PageCase {
    const char* name;
    const char* page;
    int month, year, cell;
    Focus next, previous;
    std::function<void(DialogMonth&)> seed = {};
};

KeyWindow pageCell(const PageCase& c)
{
    KeyWindow k;
    k.name = c.name;
    k.road = [c](const Inside& inside) {
        DialogMonth t(c.month, c.year);
        gRecalculoAutomatico = false;
        if (c.seed)
            c.seed(t);
        auto pagina = t.open(QString::fromLatin1(c.page));
        ASSERT_TRUE(pagina);
        const vt::f29::PageCell* celda = pagina->layout().cell(c.cell);
        ASSERT_TRUE(celda && !celda->column.isEmpty()) << "cell " << c.cell << " has no column";
        const QByteArray columna = celda->column.toLatin1();
        t.set({{columna.constData(), 1000.0}});
        pagina = t.open(QString::fromLatin1(c.page));
        pagina->show();
        inside(*pagina, t.messages(), [&t, columna] { return t.num(columna.constData()); });
    };
    k.field = QStringLiteral("tnoMonto(%1)").arg(c.cell);
    // The month's figure is put back in the editing form: the cell it leaves shows "1000", not "1.000".
    const QString refusedShown = QStringLiteral("1000");
    k.rows = {
        {"1.500.000", Act::Enter, "", {{}, true, kOnControl, 1000, QStringLiteral("1.500.000")}},
        {"1.500.000", Act::Tab, "", {{}, true, c.next, 1500000}},
        {"1.500.000", Act::ShiftTab, "", {{}, true, c.previous, 1500000}},
        {"1.500.000", Act::Escape, "", {{}, true, kOnControl, 1000, QStringLiteral("1.500.000")}},
        {"1.", Act::Enter, "", {{kNumerico}, true, kOnControl, 1000, QStringLiteral("1000")}},
        {"1.", Act::Tab, "", {{kNumerico}, true, c.next, 1000, refusedShown}},
        {"1.", Act::ShiftTab, "", {{kNumerico}, true, c.previous, 1000, refusedShown}},
        {"1.", Act::Escape, "", {{}, true, kOnControl, 1000, QStringLiteral("1.")}},
    };
    return k;
}

TEST(WindowKeysForm29, PageCells)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    std::vector<KeyWindow> paginas;
    for (const PageCase& c : {
             PageCase{"frmF29_2_2020 (page 2, cell 1)", "frmF29_2_2020", 9, 2021, 1, named("tnoMonto(11)"),
                      named("tnoMonto(10)")},
             PageCase{"frmF29_6_2020 (page 7, cell 2, under a remainder of 5.000.000)", "frmF29_6_2020", 9, 2021, 2,
                      named("tnoMonto(4)"), named("tnoMonto(1)"),
                      [](DialogMonth& t) {
                          t.set({{"ndc557", 5000000.0}});
                      }},
             PageCase{"frmF29_2_2016 (the credits page of 2016, cell 1)", "frmF29_2_2016", 9, 2016, 1,
                      named("tnoMonto(11)"), named("tnoMonto(10)")},
             PageCase{"frmF29_3_2015 (the withholdings page of 2015, cell 1)", "frmF29_3_2015", 9, 2015, 1,
                      named("tnoMonto(2)"), named("tnoMonto(35)")},
             PageCase{"frmF29_1_2015 (page 1 of 2015, cell 1)", "frmF29_1_2015", 9, 2015, 1, named("tnoMonto(11)"),
                      named("tnoMonto(10)")},
             PageCase{"frmF29_2 (page 2 of the layout of 2006, cell 1)", "frmF29_2", 9, 2007, 1, named("tnoMonto(11)"),
                      named("tnoMonto(10)")},
             PageCase{"frmF29_2Old (page 2 of the layout before 2006, cell 1)", "frmF29_2Old", 9, 2005, 1,
                      named("tnoMonto(11)"), named("tnoMonto(10)")},
         })
        paginas.push_back(pageCell(c));
    runTable(paginas);
}

// --- The export refund's statement: its other details and a credit line's detail -------------------------------

class StatementKeys : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        gTasaIvaF29 = 19;
        gUtmMesSiguiente = 50000;
    }
};

// The month's credit line detail (Dbx16) opened by F2 on the other details' fiscal credit, over an added
// amount of 1.000 stored.
TEST_F(StatementKeys, CreditLineDetail)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    setRecord({{"TOTFOB", 1000000.0}, {"ndc520", 800000.0}, {"ZONA", "SANTIAGO"}});
    KeyWindow k;
    k.name = "Dbx16 (the statement's fiscal credit, F2 in the other details)";
    k.road = [this](const Inside& inside) {
        vt::db::Error err;
        ASSERT_TRUE(vt::exchange::saveCreditDetail(gMesTrabajo, 0, {{}, {}, 1000, 0}, err));
        install.messages().clear();
        Dbx15 w;
        w.show();
        bool abierta = false;
        install.messages().onModal([&](QDialog& d) {
            abierta = d.objectName() == QLatin1String("Dbx16");
            d.show();
            inside(d, install.messages(), [] {
                vt::exchange::DetalleCredito d;
                bool existe = false;
                vt::db::Error e;
                return vt::exchange::loadCreditDetail(gMesTrabajo, 0, d, existe, e) && existe ? d.ajusteMas : -1;
            });
        });
        emit w.tnoDecl[0]->Navegar();
        install.messages().onModal({});
        EXPECT_TRUE(abierta);
        w.reject();
    };
    k.field = QStringLiteral("tnoAjuste(0)");
    k.rows = codeDialogRows({"2.000", 2000, 1000, "Aceptar", "Cancelar", named("tglGlosa(1)"), kNumerico,
                             named("tglGlosa(1)"), named("tglGlosa(0)")});
    runTable({k});
}

// The statement's other details (Dbx15) over a credit of months without sales of 1.000 stored: the field is
// stored as it is left and by "Cerrar"; Escape does what "Cerrar" does, the close box closes without it. A refused
// text is told and the field shows 0 (its refusal rule); left for another field, that 0 is stored as the leave
// stores it.
TEST_F(StatementKeys, OtherDetails)
{
    const locale::ScopedRegionalSettings chile(locale::RegionalSettings::chile());
    KeyWindow k;
    k.name = "Dbx15 (the statement's other details, its credit of months without sales)";
    k.road = [this](const Inside& inside) {
        setRecord({{"TOTFOB", 1000000.0},
                   {"ndc520", 800000.0},
                   {"ndc77", 5000000.0},
                   {"ZONA", "SANTIAGO"},
                   {"MCREFIS", 1000.0}});
        install.messages().clear();
        Dbx15 w;
        w.show();
        inside(w, install.messages(), [this] { return record("MCREFIS").toDouble(); });
    };
    k.field = QStringLiteral("tnoIng");
    const QString cero = QStringLiteral("0");
    k.rows = {
        {"2.000", Act::Enter, "", {{}, true, kOnControl, 1000}},
        {"2.000", Act::Tab, "", {{}, true, named("ReCalculo"), 2000}},
        {"2.000", Act::ShiftTab, "", {{}, true, named("tnoDecl(3)"), 2000}},
        {"2.000", Act::Escape, "", {{}, false, {}, 2000}},
        {"2.000", Act::Click, "Cerrar", {{}, false, {}, 2000}},
        {"2.000", Act::CloseBox, "", {{}, false, {}, 1000}},
        {"1.", Act::Enter, "", {{kNumerico}, true, kOnControl, 1000, cero}},
        {"1.", Act::Tab, "", {{kNumerico}, true, kOnControl, 1000, cero}},
        {"1.", Act::ShiftTab, "", {{kNumerico}, true, named("tnoDecl(3)"), 0}},
        {"1.", Act::Escape, "", {{kNumerico}, true, kOnControl, 1000, cero}},
        {"1.", Act::Click, "Cerrar", {{kNumerico}, true, kOnControl, 1000, cero}},
        {"1.", Act::CloseBox, "", {{}, false, {}, 1000}},
    };
    runTable({k});
}

} // namespace
} // namespace vt::test

// The older withholding lists per RUT (Dbx02 over DETA2, Dbx49 over DETA1): the single-tax proposal
// and caps, the four-character kind, a row's own RUT typed again, the close box writing the month
// record, and the help and guide buttons of their frame.

#include "common/SystemFiles.h"
#include "form29/recalc/CodeDetails.h"
#include "platform/locale/Locale.h"
#include "platform/process/ScriptedProcess.h"
#include "tests/form29/dialogs/DialogFixture.h"

#include <QPushButton>
#include <QRadioButton>

#include "admin/TaxValues.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Routines.h"

using vt::test::cellText;
using vt::test::click;
using vt::test::DialogMonth;
using vt::test::label;
using vt::test::typeCell;

namespace {

// The reference reaches into the list that detailList finds under the name. Neither the name nor
// the index is checked here, so a test must pass a list name detailList knows and an index within
// its columns.
const vt::f29::DetailColumn& column(const char* dialog, int index)
{
    return vt::f29::detailList(QString::fromLatin1(dialog))->columns[static_cast<size_t>(index)];
}

// Opens an older list by name with its properties, `play` driving it.
void openList(DialogMonth& t, const char* dialog, const QVariantMap& properties, std::function<void(QDialog&)> play)
{
    int abiertos = 0;
    // The handler holds abiertos and play by reference, so it may not outlive this call; the empty
    // handler set further down replaces it before they go out of scope.
    t.messages().onModal([&](QDialog& d) {
        ++abiertos;
        d.show();
        play(d);
    });
    // The whole map is replaced, not merged, so no property of an earlier opening survives. It has
    // to be in place before the window routine below runs.
    vt::session::dialogProperties(QString::fromLatin1(dialog)) = properties;
    vt::session::routines().windows[QString::fromLatin1(dialog)]();
    t.messages().onModal({});
    // Without this count a list that failed to open would pass unnoticed, since the expectations
    // inside play would simply not run.
    EXPECT_EQ(abiertos, 1) << dialog;
}

// The values of cMonto and cDet_tot are field names of the month record: ndc54 receives the tax
// total, and DetTotc54 holds 1 while the detailed entry, optDetalle(0), is the one in use.
const QVariantMap kDbx02{
    {"cTitulo", "Detalle Impuesto Único"}, {"cTipo", "IU"}, {"cMonto", "ndc54"}, {"cDet_tot", "DetTotc54"}};

} // namespace

TEST(OlderListRules, TaxProposalsCapsAndKeys)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    CargaTramosImptoUnico(2021);
    // 1,000,000 is 20 UTM of 50,000: (20 x 4 % - 0.54) x 50,000.
    EXPECT_EQ(vt::f29::salarySingleTax(1000000), 13000);
    // The deduction in the formula above would by itself leave -0.54 x 50,000 = -27,000 for an
    // empty salary; the result has to be 0.
    EXPECT_EQ(vt::f29::salarySingleTax(0), 0);

    const QString ajuste = QString::fromUtf8("\nSe ajustará su valor.");
    const QString sueldo = QString::fromUtf8("El Impuesto no puede ser superior al Sueldo Imponible.") + ajuste;
    // The percentage comes in as text because its wording is part of what is tested: "0.5" keeps a
    // decimal point even under the Chilean settings.
    auto base = [&](const char* p) {
        return QString::fromUtf8("El Impuesto no puede ser superior al ") + p + QString::fromUtf8("% de la Base.")
               + ajuste;
    };
    // porc is a fraction, 0.15 for 15 %. rowBase is the row's salary for Dbx02 and its taxable
    // base for Dbx49. An empty message means the value is taken, or changed, without telling the
    // user.
    struct Case {
        const char* dialog;
        int linea;
        const char* text;
        double porc, rowBase;
        double value;
        QString message;
    };
    // The Dbx49 caps are base times rate: 1,000 x 0.15 = 150 and 100,000 x 0.005 = 500. In the
    // last row 0.5 % is rounded for the message, hence "1", while the cap itself stays at 500. A
    // Dbx02 row over its salary falls back to that salary's single tax, which is 0 when there is
    // no salary.
    const Case cases[] = {
        {"Dbx02", 7, "1000000", 0, 1000000, 1000000, {}},      // equal to the salary
        {"Dbx02", 7, "1000001", 0, 1000000, 13000, sueldo},    // above: the salary's single tax
        {"Dbx02", 7, "5", 0, 0, 0, sueldo},                    // no salary
        {"Dbx02", 7, "-5", 0, 1000, 0, {}},                    // negative becomes 0 silently
        {"Dbx49", 7, "150", 0.15, 1000, 150, {}},              // at the cap
        {"Dbx49", 7, "151", 0.15, 1000, 150, base("15")},      // above it
        {"Dbx49", 34, "501", 0.005, 100000, 500, base("0.5")}, // line 34 names the half per cent
        {"Dbx49", 7, "501", 0.005, 100000, 500, base("1")},    // elsewhere the rounded percentage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << " line " << c.linea << " '" << c.text << "'");
        // The check reads the form line from this global to word its message, so it must be set
        // before the call.
        gLineaF29 = static_cast<int16_t>(c.linea);
        const auto r =
            vt::f29::checkDetailCell(column(c.dialog, 3), QString::fromUtf8(c.text), QVariant(), c.porc, c.rowBase);
        // A value over the cap is adjusted and still accepted; refusal is a separate outcome, as
        // with the blank text in the Dbx12 test.
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(r.value.toDouble(), c.value);
        EXPECT_EQ(r.message, c.message);
    }

    struct Key {
        const char* dialog;
        const char* tipo;
        const char* key;
    };
    // Dbx02 and Dbx49 bring the kind to exactly four characters, padding "IU" with two blanks and
    // cutting "LI38X" to "LI38". Dbx01 takes it as given.
    for (const Key& k : {Key{"Dbx02", "IU", "IU  "}, Key{"Dbx49", "LI38X", "LI38"}, Key{"Dbx01", "IU", "IU"}}) {
        SCOPED_TRACE(k.tipo);
        EXPECT_EQ(vt::f29::detailKey(*vt::f29::detailList(k.dialog), k.tipo), k.key);
    }
}

TEST(OlderListDialogs, Dbx02TakesItsOwnRutAgainAndItsCloseBoxWritesTheRecord)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    CargaTramosImptoUnico(2021);
    const QString tabla = t.table("DETA2");
    // TIPO is stored with its padding, as detailKey builds it for this list, so that the rows are
    // found under "IU".
    t.insert(
        tabla,
        {{"TIPO", "IU  "}, {"RUT", "11.111.111-1"}, {"EMPLEADO", "Ana"}, {"SUELDO", 1000000.0}, {"IMPTO", 13000.0}});
    t.insert(tabla, {{"TIPO", "IU  "}, {"RUT", "22.222.222-2"}, {"EMPLEADO", "Luis"}, {"SUELDO", 0.0}, {"IMPTO", 0.0}});
    // This row must stay out of the list: the opening total is 13.000, not 13.009, and its RUT
    // remains free for a row of kind IU.
    t.insert(tabla, {{"TIPO", "OTRO"}, {"RUT", "33.333.333-3"}, {"EMPLEADO", "Eva"}, {"SUELDO", 9.0}, {"IMPTO", 9.0}});
    t.set({{"DetTotc54", 1}, {"ndc54", 0.0}});

    openList(t, "Dbx02", kDbx02, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Detalle Impuesto Único"));
        EXPECT_TRUE(d.findChild<QRadioButton*>("optDetalle(0)")->isChecked());
        EXPECT_EQ(label(d, "Texto(3)"), "13.000");
        // Counted beforehand so that the next check proves that no new box came up, whatever was
        // shown earlier.
        const auto mensajes = t.messages().boxTexts().size();
        typeCell(d, 0, 1, "111111111"); // the row's own RUT, undotted
        EXPECT_EQ(t.messages().boxTexts().size(), mensajes);
        EXPECT_EQ(cellText(d, 0, 1), "11.111.111-1");
        typeCell(d, 1, 1, "11.111.111-1"); // another row's
        EXPECT_EQ(t.messages().boxTexts().last(), "El RUT ingresado ya existe dentro de la lista.");
        typeCell(d, 1, 1, "33.333.333-3"); // a row of another kind only
        EXPECT_EQ(cellText(d, 1, 1), "33.333.333-3");
        // Luis's tax goes from 0 to 13,000, and with Ana's 13,000 the total becomes 26,000.
        typeCell(d, 1, 2, "1000000"); // a salary proposes its single tax
        EXPECT_EQ(cellText(d, 1, 3), "13.000");
        EXPECT_EQ(label(d, "Texto(3)"), "26.000");
        vt::test::snapshot(d, "Dbx02");
        // Closed without Ok: the total and the rows must be stored all the same, as the checks
        // after the call show.
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.num("ndc54"), 26000);
    EXPECT_EQ(t.num("DetTotc54"), 1);
    EXPECT_EQ(t.scalar("SELECT IMPTO FROM " + tabla + " WHERE EMPLEADO = 'Luis'").toDouble(), 13000);
    // The duplicate typed into Luis's row must not have reached the table either.
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM " + tabla + " WHERE RUT = '11.111.111-1'").toInt(), 1);
}

TEST(OlderListDialogs, Dbx49RefusesTotalizedByItsBaseAndCapsTheTax)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    t.insert(t.table("DETA1"),
             {{"TIPO", "CM15"}, {"RUT", "11.111.111-1"}, {"NOMBRE", "Ana"}, {"BASE", 1000.0}, {"IMPTO", 0.0}});
    t.set({{"DetTotc54", 1}, {"ndc54", 0.0}});
    const QVariantMap p{{"cTitulo", "Capitales Mobiliarios"},
                        {"cTipo", "CM15"},
                        {"cImpto", "ndc54"},
                        {"cDet_tot", "DetTotc54"},
                        {"fPorc", 0.15}};
    // The wording of the cap's message depends on the line, so it is set here rather than left to
    // whatever ran before.
    gLineaF29 = 7;
    openList(t, "Dbx49", p, [&](QDialog& d) {
        // The tax total is 0, but the base total refuses the totalized entry.
        QTest::mouseClick(d.findChild<QRadioButton*>("optDetalle(1)"), Qt::LeftButton);
        // The click is undone: the detailed entry stays chosen because the row still has a base of
        // 1,000.
        EXPECT_TRUE(d.findChild<QRadioButton*>("optDetalle(0)")->isChecked());
        EXPECT_EQ(t.messages().boxTexts().last(), "Para poder cambiar a la modalidad de ingreso totalizado, primero "
                                                  "debe dejar los valores detallados en CERO.");
        // The cap is 1,000 x 0.15 = 150, so 151 is lowered to 150 and the user is told.
        typeCell(d, 0, 3, "151");
        EXPECT_EQ(cellText(d, 0, 3), "150");
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith(
            QString::fromUtf8("El Impuesto no puede ser superior al 15% de la Base.")));
        vt::test::snapshot(d, "Dbx49");
        click(d, "Ok");
    });
    EXPECT_EQ(t.num("ndc54"), 150);
    EXPECT_EQ(t.num("DetTotc54"), 1);
}

TEST(OlderListDialogs, GuideButtonFollowsTheDetailSwitch)
{
    DialogMonth t(9, 2021);
    t.writeFile(QStringLiteral("HELP/LibAux/1.html"), "<html></html>");
    t.writeFile(QStringLiteral("IVA/AyudaF29/index.htm"), "<html></html>");
    FijaArchivoAyuda(); // the program folder the help index lies under
    t.set({{"DetTotc54", 0}, {"ndc54", 0.0}});
    for (int bloqueo : {0, -1}) {
        SCOPED_TRACE(bloqueo);
        // A new script for each pass starts with no opened documents, so the count of one below
        // belongs to this pass alone.
        vt::proc::ScopedScriptedProcesses processes;
        gBloqueoDetalleF29 = static_cast<int16_t>(bloqueo);
        openList(t, "Dbx02", kDbx02, [&](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("Libro"), Qt::LeftButton);
            d.close();
        });
        // An assertion that stops the test, because first() on an empty list is not valid.
        ASSERT_EQ(processes->openedDocuments().size(), 1);
        EXPECT_TRUE(
            processes->openedDocuments().first().endsWith(bloqueo == 0 ? "HELP/LibAux/1.html" : "AyudaF29/index.htm"));
    }
}

TEST(OlderListRules, Dbx12TaxNeverAboveItsBase)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    const auto& impuesto = column("Dbx12", 2);
    // The cap here is the base itself, not base times rate: 1,000 is accepted although 15 % of the
    // base is 150.
    const auto igual = vt::f29::checkDetailCell(impuesto, "1000", QVariant(), 0.15, 1000);
    EXPECT_EQ(igual.value.toDouble(), 1000);
    EXPECT_TRUE(igual.message.isEmpty());
    const auto encima = vt::f29::checkDetailCell(impuesto, "1001", 200.0, 0.15, 1000);
    EXPECT_EQ(encima.value.toDouble(), 1000);
    // The difference runs from the previous value, 200, to the adjusted one: 1,000 - 200 = 800,
    // not the 801 that the typed text would give.
    EXPECT_EQ(encima.difference, 800);
    EXPECT_EQ(encima.message, QString::fromUtf8("El Impuesto no puede ser superior la Base.\nSe ajustará su valor."));
    EXPECT_EQ(vt::f29::checkDetailCell(impuesto, "7", QVariant(), 0.15, 0).value.toDouble(), 0); // no base yet
    const auto blancos = vt::f29::checkDetailCell(column("Dbx12", 0), "   ", QVariant(), 0, 0);
    EXPECT_TRUE(blancos.refused);
    EXPECT_EQ(blancos.message, "El Detalle no puede ser nulo.");
}

TEST(OlderListDialogs, Dbx12ProposesTheTaxAndWritesBothTotalsOnAnyClose)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    const QString tabla = t.table("DETA1");
    t.insert(tabla, {{"TIPO", "AB  "}, {"DETALLE", "Arriendo"}, {"BASE", 100.0}, {"IMPTO", 15.0}});
    // Its kind begins with the same two letters, so a match on the prefix alone would show 107 and
    // 16 instead of 100 and 15.
    t.insert(tabla, {{"TIPO", "ABCD"}, {"DETALLE", "Otro"}, {"BASE", 7.0}, {"IMPTO", 1.0}});
    t.set({{"ndc54", 0.0}, {"ndc68", 0.0}});
    const QVariantMap p{{"gTituloDeta1F29", "Detalle"},
                        {"gTasaDeta1F29", 0.15},
                        {"gTipoDeta1F29", "AB"}, // padded to the four characters stored
                        {"gCampoBaseDeta1F29", "ndc54"},
                        {"gCampoImptoDeta1F29", "ndc68"}};
    openList(t, "Dbx12", p, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Detalle");
        EXPECT_EQ(label(d, "Texto(1)"), "100");
        EXPECT_EQ(label(d, "Texto(2)"), "15");
        EXPECT_FALSE(d.findChild<QRadioButton*>("optDetalle(0)")->isVisible());
        click(d, "Add");
        // The blanks around the text are dropped before it is stored; the query at the end finds
        // the row by 'Compra'.
        typeCell(d, 1, 0, "  Compra  ");
        typeCell(d, 1, 1, "1000");
        // The proposal is 1,000 x 0.15 = 150, which with the 15 already there gives 165.
        EXPECT_EQ(cellText(d, 1, 2), "150");
        EXPECT_EQ(label(d, "Texto(2)"), "165");
        vt::test::snapshot(d, "Dbx12");
        d.close();
    });
    // Base and tax go to the two fields named in the properties: 100 + 1,000 and 15 + 150.
    EXPECT_EQ(t.num("ndc54"), 1100);
    EXPECT_EQ(t.num("ndc68"), 165);
    EXPECT_EQ(t.scalar("SELECT TIPO FROM " + tabla + " WHERE DETALLE = 'Compra'").toString(), "AB  ");
}

TEST(OlderListDialogs, Dbx05WritesItsAmountTotal)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    t.insert(t.table("DETA3"), {{"TIPO", "PPM "}, {"NOMBRE", "Asesor"}, {"MONTO", 400.0}});
    t.set({{"ndc122", 0.0}});
    // No title is passed, so the one checked below is the dialog's own. The kind "PPM" has to find
    // the row stored as "PPM ".
    openList(t, "Dbx05", {{"gTipoDeta3F29", "PPM"}, {"gCampoMontoDeta3F29", "ndc122"}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("PPM por Ases. Téc. Ley 18.768, Art. 13"));
        typeCell(d, 0, 1, "-5"); // negative becomes 0 silently
        EXPECT_EQ(label(d, "Texto(1)"), "0");
        typeCell(d, 0, 1, "650");
        vt::test::snapshot(d, "Dbx05");
        click(d, "Ok");
    });
    EXPECT_EQ(t.num("ndc122"), 650);
}

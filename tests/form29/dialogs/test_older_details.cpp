// The older layout's small detail dialogs: the two-amount pair Dbx30 and the partial VAT withheld
// Dbx31 over TOLMAR and the month record, the fuel specific tax Dbx62 (its figures by period and
// entry mode, the litres only with the amounts) and the credit notes outside the line of business
// Dbx36 (counts as stored, the period and the checks).

#include "form29/dialogs/Dbx36.h"
#include "form29/dialogs/Dbx62.h"
#include "form29/dialogs/LineDetailDialogs.h"
#include "form29/recalc/OlderFuelTax.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/locale/Locale.h"
#include "tests/form29/dialogs/DialogFixture.h"

#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Routines.h"

#include <QPushButton>

using vt::test::click;
using vt::test::DialogMonth;
using vt::test::OlderMonth;
using vt::test::typeInto;

namespace {

// Opens a dialog through its registered window routine and runs play on it while it is modal. The
// handler must be in place before the routine is called, because the call returns only once the
// dialog has closed. The cast to D& throws std::bad_cast if another dialog type comes up. The
// result counts the modal dialogs met, so a caller can tell one opening from none or from several.
template <typename D>
int openDialog(DialogMonth& t, const char* name, std::function<void(D&)> play)
{
    int abiertos = 0;
    t.messages().onModal([&](QDialog& d) {
        ++abiertos;
        // Shown before play runs, so that isVisible() inside play tells a refused accept (still
        // visible) from one that closed the dialog.
        d.show();
        play(dynamic_cast<D&>(d));
    });
    vt::session::routines().windows[QString::fromLatin1(name)]();
    // The handler holds references to this call's abiertos and play; left in place, it would use
    // them after they are gone at the next modal dialog.
    t.messages().onModal({});
    return abiertos;
}

// Reads one column with no WHERE clause, so the figure means something only while the table holds
// a single row. A NULL also comes back as 0, so an expected 0 would not prove that a value was
// written.
double tolmar(OlderMonth& t, const char* column)
{
    return t.scalar(QStringLiteral("SELECT %1 FROM TOLMAR_09").arg(QLatin1String(column))).toDouble();
}
double oldRecord(OlderMonth& t, const char* column)
{
    return t.scalar(QStringLiteral("SELECT %1 FROM FORM29_09").arg(QLatin1String(column))).toDouble();
}

} // namespace

// The pair's texts, column names, field for the total and book numbers all come from the dialog
// properties. The test follows them to the two detail columns in TOLMAR_09 and the total in
// FORM29_09.
TEST(LineDetailDialogs, PairTotalStoredInTheNamedField)
{
    OlderMonth t;
    // With 0 the delete button is hidden; the next test sets -1 and expects it shown. Being a
    // global, it is set in each test that depends on it.
    gBloqueoDetalleF29 = 0;
    vt::session::dialogProperties("Dbx30") = {{"cFrmTitulo", "Detalle Línea 25"},
                                              {"cTituloDetalle1", " Compras"},
                                              {"cTituloDetalle2", " Ventas"},
                                              {"cTiduDetalle1", "L25COM"},
                                              {"cTiduDetalle2", "L25VTA"},
                                              {"cTiduTotal", "TIDU47"},
                                              {"nIndexDetalle1", 5},
                                              {"nIndexDetalle2", 6},
                                              {"nLibroDetalle1", 3},
                                              {"nLibroDetalle2", 4}};
    // The nIndexDetalle properties point into this array: 5 for the first amount, 6 for the
    // second. NONE means the first amount has no book to open, while any figure such as 120 lets
    // the second open book 4.
    gValoresIni[5] = QStringLiteral("NONE");
    gValoresIni[6] = QStringLiteral("120");
    vt::test::BookWindows libros(t.folder());
    // Plays the part of the user's work inside the book window: the stored amount changes while
    // the window is open, so the 2500 expected later can come only from a fresh read after it
    // closes.
    libros.inside = [&](int16_t) { t.exec("UPDATE TOLMAR_09 SET L25VTA = 2500"); };
    EXPECT_EQ(openDialog<vt::dialogs::LineDetailDialog>(t, "Dbx30",
                                                        [&](vt::dialogs::LineDetailDialog& d) {
                                                            EXPECT_EQ(d.windowTitle(), "Detalle Línea 25");
                                                            EXPECT_EQ(d.LblDetalle[1]->text(), " Ventas");
                                                            EXPECT_FALSE(d.BtElim->isVisibleTo(&d));
                                                            // The first amount's book entry reads NONE.
                                                            emit d.tnoMonto(0)->Navegar();
                                                            emit d.tnoMonto(1)->Navegar();
                                                            EXPECT_EQ(d.tnoMonto(1)->value(), 2500);
                                                            typeInto(d.tnoMonto(0), "1500");
                                                            // 1500 typed plus 2500 read back from the book.
                                                            EXPECT_EQ(d.tnoTotFinal->value(), 4000);
                                                            vt::test::snapshot(d, "Dbx30");
                                                            click(d, "Aceptar");
                                                        }),
              1);
    // A single entry, 4, shows that the first amount's Navegar opened nothing, although its
    // nLibroDetalle1 is 3.
    EXPECT_EQ(libros.opened, std::vector<int16_t>{4});
    EXPECT_EQ(tolmar(t, "L25COM"), 1500);
    EXPECT_EQ(oldRecord(t, "TIDU47"), 4000);

    // A total field the month record lacks: reported, nothing written, the dialog kept.
    vt::session::dialogProperties("Dbx30")["cTiduTotal"] = "NOEXISTE";
    // The other properties keep their values from above, so just the total's field is wrong in
    // this opening.
    openDialog<vt::dialogs::LineDetailDialog>(t, "Dbx30", [&](vt::dialogs::LineDetailDialog& d) {
        typeInto(d.tnoMonto(0), "1");
        click(d, "Aceptar");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith("Error 3265: "))
            << t.messages().boxTexts().last().toStdString();
        // The refused accept leaves the dialog open, so it has to be closed here for the modal
        // call to return.
        d.reject();
    });
    // Still 1500 and not the 1 just typed: a failure on the total's field must not leave the
    // detail columns changed, even though they are in another table.
    EXPECT_EQ(tolmar(t, "L25COM"), 1500);
}

TEST(LineDetailDialogs, PartialWithheldVatAndDelete)
{
    OlderMonth t;
    gBloqueoDetalleF29 = -1;
    openDialog<vt::dialogs::LineDetailDialog>(t, "Dbx31", [&](vt::dialogs::LineDetailDialog& d) {
        EXPECT_TRUE(d.BtElim->isVisibleTo(&d));
        // In field order: the two bases, then the two taxes. The bases add up to 3000 and the
        // taxes to 570, and each pair has its own total.
        const char* valores[] = {"1000", "2000", "190", "380"};
        for (int i = 0; i < 4; ++i)
            typeInto(d.tnoMonto(i), valores[i]);
        EXPECT_EQ(d.tnoTotBase->value(), 3000);
        EXPECT_EQ(d.tnoTotImp->value(), 570);
        vt::test::snapshot(d, "Dbx31");
        click(d, "Aceptar");
    });
    EXPECT_EQ(tolmar(t, "L25COM"), 1000);
    EXPECT_EQ(tolmar(t, "L25VTA"), 2000);
    EXPECT_EQ(tolmar(t, "L25C42COM"), 190);
    EXPECT_EQ(tolmar(t, "L25C42VTA"), 380);
    // The total of the bases goes to TIDU47 and that of the taxes to TIDU48.
    EXPECT_EQ(oldRecord(t, "TIDU47"), 3000);
    EXPECT_EQ(oldRecord(t, "TIDU48"), 570);

    // Opened again the stored figures show; Eliminar on Yes clears them, nothing written until accept.
    openDialog<vt::dialogs::LineDetailDialog>(t, "Dbx31", [&](vt::dialogs::LineDetailDialog& d) {
        EXPECT_EQ(d.tnoMonto(3)->value(), 380);
        // The answer is queued before the click because the question is asked, and must be
        // answered, while the click is still being handled.
        t.messages().queueAnswer(vt::msg::Answer::Yes);
        QTest::mouseClick(qobject_cast<QPushButton*>(d.BtElim), Qt::LeftButton);
        EXPECT_EQ(d.tnoTotImp->value(), 0);
        d.reject();
    });
    EXPECT_EQ(tolmar(t, "L25C42VTA"), 380);
}

TEST(OlderFuelTax, FiguresByPeriodAndMode)
{
    using vt::f29::FuelFigures;
    // Litres 1,500 + 300 - 200 are 1.6 thousand; 1,234,567 transport litres 1234.57.
    FuelFigures t{};
    // Figure 0 at 100 against 150 in figure 3 would give -50. Figure 4 shows 0 instead, yet the
    // check must still refuse the entry as less than zero.
    t[0] = 100;
    t[3] = 150;
    t[6] = 1500;
    t[8] = 300;
    t[9] = 200;
    // 1234567 / 1000 is 1234.567, rounded to two decimals as 1234.57.
    t[7] = 1234567;
    vt::f29::recomputeFuelFigures(t, 1, 0, 0);
    EXPECT_EQ(t[4], 0);
    EXPECT_DOUBLE_EQ(t[10], 1.6);
    EXPECT_DOUBLE_EQ(t[11], 1234.57);
    EXPECT_TRUE(vt::f29::checkFuelFigures(t, 1, 202001).message.contains("MENOR que CERO"));

    // Detailed entry shows the stored credit whatever was typed; totalized with no stored [A], 0.
    t[5] = 999;
    // The arguments after the figures are the entry mode (0 detailed, 1 totalized), the stored [A]
    // and the stored credit. Here the typed 999 gives way to the stored 700.
    vt::f29::recomputeFuelFigures(t, 0, 1000, 700);
    EXPECT_EQ(t[5], 700);
    t[5] = 999;
    // With [A] at 0 neither the typed 999 nor the stored 700 survives.
    vt::f29::recomputeFuelFigures(t, 1, 0, 700);
    EXPECT_EQ(t[5], 0);

    struct Case {
        int modo, periodo;
        double a, credit, tax127, litres127, creditLitres;
        const char* message; // start; empty: accepted
    };
    // With [A] at 1000 the limit is 800: 800 passes, 801 meets the 80% message, and 1000 meets the
    // "mayor o igual" message although it also exceeds 80%, so that check comes first. From 200909
    // a tax or credit needs its litres, and litres need a tax: 500 without litres is refused in
    // 200909 and passes in 200908.
    const Case cases[] = {
        {1, 200903, 1000, 0, 0, 0, 0, "Si usted tiene derecho"},
        {1, 200903, 1000, 1000, 0, 0, 0, "El valor del crédito no puede ser mayor o igual"},
        {1, 200903, 1000, 801, 0, 0, 0, "El valor del crédito no puede ser mayor al 80%"},
        {1, 200903, 1000, 800, 0, 0, 0, ""},
        {0, 200903, 1000, 0, 0, 0, 0, ""}, // detailed entry: no credit checks
        {1, 200909, 0, 0, 500, 0, 0, "Si existen valores de impuestos implica que registre los litros"},
        {1, 200908, 0, 0, 500, 0, 0, ""}, // before September 2009
        {1, 200909, 0, 0, 0, 2, 0, "Si existen valores de impuestos implica que registre los litros y viceversa"},
        {1, 200909, 0, 300, 0, 0, 0, "Si existen valores de impuestos implica que registre los litros"},
        {1, 200909, 0, 300, 0, 0, 1.5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.periodo << " " << c.credit << " " << c.tax127);
        FuelFigures f{};
        f[1] = c.a;
        f[5] = c.credit;
        f[0] = c.tax127;
        // The tax goes into both the component and the result, so the two agree and the
        // less-than-zero check does not hide the message under test.
        f[4] = c.tax127;
        f[10] = c.litres127;
        f[11] = c.creditLitres;
        const auto r = vt::f29::checkFuelFigures(f, c.modo, c.periodo);
        if (*c.message == 0)
            EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        else
            EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
    }
    struct Suffix {
        int periodo;
        const char* suffix;
    };
    // The label names the rate that applies to the period, and none from 200907 on. 200907 and
    // 200906 sit on either side of a change; the other two periods are samples and do not fix the
    // month in which their rate begins.
    for (const Suffix& s : {Suffix{200907, ""}, Suffix{200906, " (80% de [A])"}, Suffix{200806, " (25% de [A])"},
                            Suffix{200606, " (20% de [A])"}})
        EXPECT_EQ(vt::f29::fuelCreditSuffix(s.periodo), QString::fromLatin1(s.suffix)) << s.periodo;
}

TEST(OlderFuelTax, LitresReachTheRecordOnlyWithTheAmounts)
{
    DialogMonth t(10, 2009);
    // Totalized entry, the mode in which the litre figures are typed here.
    gSesionLibros.nTipoIngreso = 1;
    // The litre columns a later version of the month table carries.
    for (const char* c :
         {"ndc127A_LT", "AJPOSndc127_LT", "AJNEGndc127_LT", "ndc544A_LT", "ndc544_LT", "ndc729", "ndc730"})
        if (!t.record().isEmpty()
            && t.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name = '%2'")
                            .arg(t.table("F29"), QLatin1String(c)))
                       .toInt()
                   == 0)
            t.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 DOUBLE").arg(t.table("F29"), QLatin1String(c)));
    // The starting figures agree with each other: 1000 litres in ndc127A_LT and 1 thousand in
    // ndc730. The credit is 0, so just the tax of 100 calls for litres.
    t.set({{"ndc127", 100}, {"ndc127A_LT", 1000}, {"ndc730", 1}, {"ndc544", 0}, {"ndc544A", 0}});
    const QVariantList antes = t.record();
    openDialog<vt::dialogs::Dbx62>(t, "Dbx62", [&](vt::dialogs::Dbx62& d) {
        EXPECT_EQ(d.tnoMonto(6)->value(), 1000);
        typeInto(d.tnoMonto(6), "5000");
        EXPECT_EQ(d.tnoMonto(10)->value(), 5);
        vt::test::snapshot(d, "Dbx62");
        d.reject(); // the close box
    });
    // The whole record is compared, so a litre column written while typing, before any accept,
    // would show up here.
    EXPECT_EQ(t.record(), antes);

    openDialog<vt::dialogs::Dbx62>(t, "Dbx62", [&](vt::dialogs::Dbx62& d) {
        EXPECT_TRUE(d.LblDetalle[7]->text().endsWith("(Lín 39 Cód 544)"));
        typeInto(d.tnoMonto(6), "1500");
        typeInto(d.tnoMonto(8), "300");
        typeInto(d.tnoMonto(9), "200");
        click(d, "cmdAceptar");
        EXPECT_FALSE(d.isVisible());
    });
    // The litres are stored as typed, while ndc730 takes the net in thousands: (1500 + 300 - 200)
    // / 1000 = 1.6.
    EXPECT_EQ(t.num("ndc127A_LT"), 1500);
    EXPECT_DOUBLE_EQ(t.num("ndc730"), 1.6);
    // The test gave 100 to ndc127 and nothing to ndc127A; after the accept ndc127A holds that
    // amount, stored along with the litres.
    EXPECT_EQ(t.num("ndc127A"), 100);
}

TEST(OlderCreditNotes, CountsAsStoredPeriodAndChecks)
{
    // August 2010 is the first month in which this dialog stores anything; the test after this one
    // takes July.
    DialogMonth t(8, 2010);
    gTasaIvaF29 = 19;
    // The code decides where the record takes the figures: the count goes to ndc733 and the tax to
    // the code after it, ndc734.
    gCodigoF29 = 733;
    // A count of 5 beside zero amounts: the dialog has to show it as it is and not blank it for
    // lack of an amount.
    t.insert(t.table("VTADATA"), {{"CONCEPTO", "VTACRE_NG"}, {"DOCTOTTAR", 5}, {"MONTOTTAR", 0}, {"IRETOTTAR", 0}});
    vt::session::dialogProperties("Dbx36") = {{"cConcepto", "VTACRE_NG"},
                                              {"cDescripción", "Detalle de Notas de Crédito"},
                                              {"cNombreTotal", "Total de Notas de Crédito"},
                                              {"bValida", true}};
    auto abre = [&](std::function<void(vt::dialogs::Dbx36&)> play) {
        // The grid is open for typing under totalized entry only.
        return openDialog<vt::dialogs::Dbx36>(t, "Dbx36", [&](vt::dialogs::Dbx36& d) {
            for (int i = 12; i < 24; ++i)
                d.tnoVta(i)->setEnabled(true);
            play(d);
        });
    };
    abre([&](vt::dialogs::Dbx36& d) {
        EXPECT_EQ(d.lblNombreTotal->text(), "Total de Notas de Crédito :");
        EXPECT_EQ(d.tnoVta(18)->value(), 5); // as stored, beside a zero amount
        typeInto(d.tnoVta(12), "1050");
        // 1050 at 19% is 199.5, rounded up to 200.
        EXPECT_EQ(d.tnoVta(20)->value(), 200);
        vt::test::snapshot(d, "Dbx36");
        click(d, "Aceptar"); // 5 documents, a VAT: passes
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.scalar("SELECT DOCTOTTAR FROM " + t.table("VTADATA")).toDouble(), 5);
    EXPECT_EQ(t.num("ndc733"), 5);
    EXPECT_EQ(t.num("ndc734"), 200);

    abre([&](vt::dialogs::Dbx36& d) {
        typeInto(d.tnoVta(22), "19");
        // Cleared after the tax is typed, so the last box read below can come only from the zero
        // count or from the accept.
        t.messages().clear();
        typeInto(d.tnoVta(18), "0");
        click(d, "Aceptar");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith(
            QString::fromUtf8("Si el impuesto es mayor que cero para actividades de talleres artesanales")));
        d.reject();
    });
    // The 200 from the first accept stands, so the refused one wrote nothing.
    EXPECT_EQ(t.num("ndc734"), 200);
}

TEST(OlderCreditNotes, NothingStoredBeforeAugust2010)
{
    DialogMonth t(7, 2010);
    // With bValida false the checks cannot be what stops the save. The accept closes the dialog as
    // usual, and the period alone keeps the figures out.
    vt::session::dialogProperties("Dbx36") = {{"cConcepto", "VTACRE_NG"}, {"bValida", false}};
    const QVariantList antes = t.record();
    openDialog<vt::dialogs::Dbx36>(t, "Dbx36", [&](vt::dialogs::Dbx36& d) {
        // Set directly and not typed, so the field need not be enabled first.
        d.tnoVta(16)->setValue(3);
        click(d, "Aceptar");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.record(), antes);
    // No row was inserted for this month, so a count of 0 shows that the accept did not create one
    // either.
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM " + t.table("VTADATA")).toInt(), 0);
}

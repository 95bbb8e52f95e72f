// The older layout's sales dialogs by activity class (Dbx20 to Dbx24) over an older month record
// and its work tables: the stored figures they open on and write back, the slot of the affected
// class by regime, the VAT they propose and warn about, the accept checks, the delete button and a
// failed write that keeps the dialog and the stored figures.

#include "form29/dialogs/ActivityDialogs.h"
#include "form29/recalc/ActivityFigures.h"
#include "form29/recalc/OlderLayout.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/locale/Locale.h"
#include "tests/form29/dialogs/DialogFixture.h"

#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QRegularExpression>

using vt::dialogs::ActivityDialog;
using vt::test::click;
using vt::test::OlderMonth;
using vt::test::typeInto;

namespace {

// The five dialogs that share the unedited open-and-accept check.
constexpr const char* kDialogs[] = {"Dbx20", "Dbx21", "Dbx22", "Dbx23", "Dbx24"};

// Adds to an older month the means to fill, open and read back the activity dialogs. Its table
// names carry 09 because OlderMonth defaults to September.
struct ActivityMonth : OlderMonth {
    // The month's rows as a period leaves them: every figure 0, none Null.
    ActivityMonth()
    {
        // The rate is a percentage: a net amount of 1000 gives a VAT of 190.
        gTasaIvaF29 = 19;
        // The base fixture inserts rows with default values only, so each numeric column is set to
        // 0 here to let the tests compare plain figures.
        for (const char* tabla : {"FORM29_09", "SINPPM_09", "TOLMAR_09"})
            for (const QString& c : numericColumns(tabla))
                exec(QStringLiteral("UPDATE %1 SET %2 = 0").arg(QLatin1String(tabla), c));
        // The month record was opened before these updates; opening it again makes gRsF29 start
        // from the zeros.
        openRecord();
    }
    QStringList numericColumns(const char* tabla)
    {
        QStringList v;
        vt::db::Error err;
        // The columns come from SQLite's own description of the table, filtered by declared type,
        // so text columns are left alone and the list follows the schema.
        auto rs = vt::f29::f29Database().openRecordset(
            QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE type LIKE 'DOUBLE%'")
                .arg(QLatin1String(tabla)),
            QVariantList{}, err);
        for (; !rs.eof(); rs.moveNext())
            v << rs.value(0).toString();
        return v;
    }

    // Opens a dialog by name with `play` driving it; the number of times it opened.
    int open(const char* name, std::function<void(ActivityDialog&)> play)
    {
        int abiertos = 0;
        // The hook runs while the dialog is modal, so `play` must close it with a button or
        // reject() unless the dialog closes itself. The cast to a reference throws if another kind
        // of dialog appears.
        messages().onModal([&](QDialog& d) {
            ++abiertos;
            d.show();
            play(dynamic_cast<ActivityDialog&>(d));
        });
        vt::session::routines().windows[QString::fromLatin1(name)]();
        // The hook holds references to this call's locals and has to be dropped before they go out
        // of scope.
        messages().onModal({});
        return abiertos;
    }
    double cell(const char* table, const char* column)
    {
        vt::db::Error err;
        auto rs = vt::f29::f29Database().openRecordset(
            QStringLiteral("SELECT %1 FROM %2_09").arg(QLatin1String(column), QLatin1String(table)), QVariantList{},
            err);
        EXPECT_TRUE(err.ok() && !rs.eof()) << table << "." << column;
        // Without a row the result is -1, besides the failed expectation, so it cannot pass for a
        // stored 0. A Null column reads as 0.
        return rs.eof() ? -1 : rs.value(0).toDouble();
    }
    // Every column of the three rows the dialogs touch, by table and name.
    QMap<QString, QVariant> stored()
    {
        // Keys join table and column, as in "FORM29_09.Tidu04_2", because the same column name can
        // occur in more than one of the tables.
        QMap<QString, QVariant> v;
        for (const char* tabla : {"FORM29_09", "SINPPM_09", "TOLMAR_09"}) {
            vt::db::Error err;
            auto rs =
                vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM ") + tabla, QVariantList{}, err);
            EXPECT_TRUE(err.ok() && !rs.eof()) << tabla;
            for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
                v.insert(QLatin1String(tabla) + QLatin1Char('.') + rs.fieldName(i), rs.value(i));
        }
        return v;
    }
    // A distinct figure in every stored slot of the dialogs' figures, then the older-layout fields
    // refilled from them as the dialogs leave them.
    void fillFigures()
    {
        // Slots 0, 2, 3 and 7 are filled. Slot 4 is left at 0 because it is the affected class's
        // alternative to slot 0, and the dialogs keep that class in one of the two according to
        // the regime.
        const QRegularExpression figura(
            QStringLiteral("^(Tidu02|Tidu04|FacMon|Tidu12|Tidu13|BolMon|Tidu14|Tidu15|Tidu16|Tidu17)_[0237]$"),
            QRegularExpression::CaseInsensitiveOption);
        // The work table names its columns differently: this takes in names such as Tidu04T_MonF,
        // Tidu02M_F and L7AJUSTEL8.
        const QRegularExpression trabajo(QStringLiteral("^(Tidu02.*_F|Tidu04.*_(Mon|Num)[FB]|L[789]\\w+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
        // The counter runs on across the three tables, giving 10, 20, 30 and so on. A dialog that
        // reads or writes the wrong column therefore changes a figure that can be recognized.
        int n = 1;
        for (const auto& [tabla, patron] :
             {std::pair{"FORM29_09", &figura}, std::pair{"SINPPM_09", &figura}, std::pair{"TOLMAR_09", &trabajo}}) {
            vt::db::Error err;
            auto rs =
                vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM ") + tabla, QVariantList{}, err);
            for (int i = 0; i < rs.fieldCount(); ++i)
                if (patron->match(rs.fieldName(i)).hasMatch())
                    exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                             .arg(QLatin1String(tabla), rs.fieldName(i))
                             .arg(n++ * 10));
        }
        // The internal exempt amounts of the month record are the two sides of TOLMAR added.
        for (const auto& [clase, slot] :
             {std::pair{"CP", "FORM29_09 SET Tidu04_0"}, std::pair{"SP", "SINPPM_09 SET Tidu04_7"},
              std::pair{"T", "FORM29_09 SET Tidu04_2"}, std::pair{"M", "FORM29_09 SET Tidu04_3"}})
            exec(QStringLiteral("UPDATE %1 = (SELECT Tidu04%2_MonF + Tidu04%2_MonB FROM TOLMAR_09)")
                     .arg(QLatin1String(slot), QLatin1String(clase)));
        // The figures were changed by direct SQL, so the month record is reopened before the
        // refill, and once more after it to pick up what the refill wrote.
        openRecord();
        vt::db::Error err;
        int16_t aviso = -1;
        TraspasaTablasActividadF29(aviso, err);
        ASSERT_TRUE(err.ok()) << err.text.toStdString();
        openRecord();
    }
};

// Looks a field up by its name and fails the test with that name when it is missing, which tells
// more than the line that would go on to use it.
TextNumero* f(ActivityDialog& d, const QString& name)
{
    TextNumero* t = d.field(name);
    EXPECT_TRUE(t) << name.toStdString();
    return t;
}
// Builds the indexed name, so vta(d, 8) is the field "tnoVta(8)". What an index stands for depends
// on the dialog.
TextNumero* vta(ActivityDialog& d, int i) { return f(d, QStringLiteral("tnoVta(%1)").arg(i)); }

} // namespace

// Only the affected class, 0, depends on the regime: -1 selects slot 4 and clears slot 0, while 0
// and 1 do the reverse. The other classes have one fixed slot and nothing to clear.
TEST(ActivityFigures, AffectedClassSlotByRegime)
{
    // sinPpm tells that the column belongs to the SINPPM table instead of the month record, as for
    // class 1 and its slot 7.
    struct Case {
        int clase, regimen;
        bool sinPpm;
        const char *column, *cleared;
    };
    const Case cases[] = {
        {0, -1, false, "FacMon_4", "FacMon_0"}, {0, 0, false, "FacMon_0", "FacMon_4"},
        {0, 1, false, "FacMon_0", "FacMon_4"},  {1, -1, true, "FacMon_7", ""},
        {2, -1, false, "FacMon_2", ""},         {3, 0, false, "FacMon_3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clase << " " << c.regimen);
        const auto r = vt::f29::classColumns(QStringLiteral("FacMon"), c.clase, c.regimen);
        EXPECT_EQ(r.sinPpm, c.sinPpm);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(r.cleared, c.cleared);
    }
}

// Several cases break more than one rule at once, so the message returned shows which check comes
// first.
TEST(ActivityFigures, DocumentChecksInOrder)
{
    using A = std::array<double, 4>;
    // Each array holds one figure per activity class, with the affected class at index 0 and
    // mining at index 3.
    struct Case {
        A amounts, docs, vat;
        const char* start; // empty: passes
    };
    // In the first row both the amount 100 and the tax 19 lack documents, and the tax message
    // wins. In the fourth, the tax of class 0 is reported ahead of the amount 5 of class 2.
    const Case cases[] = {
        {{100, 0, 0, 0}, {0, 0, 0, 0}, {19, 0, 0, 0}, "Si el impuesto es mayor que cero para actividades afectas"},
        {{100, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, "Si el monto es mayor que cero para actividades afectas"},
        {{0, 0, 0, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}, "Si el monto es mayor que cero para actividades mineras"},
        {{0, 0, 5, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, "Si el impuesto es mayor que cero para actividades afectas"},
        {{0, -50, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, ""}, // a negative amount passes
        {{100, 100, 0, 0}, {1, 1, 0, 0}, {19, 19, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const QString m = vt::f29::activityDocumentsCheck(c.amounts, c.docs, c.vat);
        // An empty start stands for a case that must pass; it needs its own branch because each
        // string starts with the empty one.
        if (*c.start == 0)
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        else
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.start))) << m.toStdString();
    }
}

// Accepting a dialog rewrites its figures and the totals that depend on them, so an unedited
// accept must give back exactly what was stored.
TEST(ActivityDialogs, OpenAndCloseWithoutEditsKeepsEveryStoredFigure)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    ActivityMonth t;
    t.fillFigures();
    // Taken after fillFigures() has refilled the dependent fields; otherwise the first accept
    // would appear to change them.
    const auto antes = t.stored();
    // The dialogs run one after another on the same data and are compared with the same first
    // snapshot, so what one of them alters also shows up under those that follow.
    for (const char* dialogo : kDialogs) {
        SCOPED_TRACE(dialogo);
        EXPECT_EQ(t.open(dialogo, [&](ActivityDialog& d) { click(d, "Aceptar"); }), 1);
        t.openRecord();
        const auto despues = t.stored();
        // Values are compared as numbers, so a Null that becomes 0 counts as unchanged, and so
        // does text that is not a number.
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            EXPECT_EQ(despues.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    }
    // The fields showed the stored figures: Dbx21's artisan amount with receipts is a TOLMAR column.
    t.open("Dbx21", [&](ActivityDialog& d) {
        EXPECT_EQ(f(d, "tnoVtaMonB(2)")->value(), t.cell("TOLMAR", "Tidu04T_MonB"));
        d.reject();
    });
}

// Dbx21 splits its amounts by class over three tables, and the slot of the affected class changes
// with the regime. The test accepts typed figures under both regimes and reads every destination
// back.
TEST(ActivityDialogs, WritesEachClassToItsPlace)
{
    ActivityMonth t;
    // With the switch at 0 the accept checks are off, so amounts typed without a document count
    // can be stored.
    gBloqueoDetalleF29 = 0;
    struct Case {
        int regimen;
        const char *filled, *cleared;
    };
    // Regime -1 must fill slot 4 and empty slot 0; regime 0 must do the opposite.
    for (const Case& c : {Case{-1, "Tidu04_4", "Tidu04_0"}, Case{0, "Tidu04_0", "Tidu04_4"}}) {
        SCOPED_TRACE(c.regimen);
        gRegimen14Bis = static_cast<int16_t>(c.regimen);
        // Puts a leftover figure in the slot the regime does not use. Without it, a write that
        // forgot to clear that slot would still pass.
        t.exec(QStringLiteral("UPDATE FORM29_09 SET %1 = 77").arg(QLatin1String(c.cleared)));
        t.openRecord();
        EXPECT_EQ(t.open("Dbx21",
                         [&](ActivityDialog& d) {
                             typeInto(f(d, "tnoVtaMonF(0)"), "1000");
                             typeInto(f(d, "tnoVtaMonF(2)"), "100");
                             typeInto(f(d, "tnoVtaMonB(2)"), "50");
                             typeInto(f(d, "tnoDocB(2)"), "3");
                             typeInto(f(d, "tnoVtaMonB(1)"), "40");
                             // Index 4 is the total of its column: 1000 + 100 among the invoices,
                             // and the single count of 3 among the receipts.
                             EXPECT_EQ(f(d, "tnoVtaMonF(4)")->value(), 1100);
                             EXPECT_EQ(f(d, "tnoDocB(4)")->value(), 3);
                             vt::test::snapshot(d, "Dbx21");
                             click(d, "Aceptar");
                         }),
                  1);
        // Class 2 keeps its invoice and receipt sides apart in TOLMAR, while the month record
        // holds the sum: 100 + 50 = 150.
        EXPECT_EQ(t.cell("TOLMAR", "Tidu04T_MonF"), 100);
        EXPECT_EQ(t.cell("TOLMAR", "Tidu04T_MonB"), 50);
        EXPECT_EQ(t.cell("TOLMAR", "Tidu04T_NumB"), 3);
        EXPECT_EQ(t.cell("FORM29", "Tidu04_2"), 150);
        EXPECT_EQ(t.cell("FORM29", c.filled), 1000);
        EXPECT_EQ(t.cell("FORM29", c.cleared), 0);
        // Class 1 goes to the SINPPM table, in slot 7.
        EXPECT_EQ(t.cell("SINPPM", "Tidu04_7"), 40);
    }
    // A figure kept under the other regime's slot is shown and moves to the regime's slot.
    gRegimen14Bis = -1;
    // The record has to be reopened after this update so that the dialog opens on the 77 and not
    // on the earlier figure.
    t.exec("UPDATE FORM29_09 SET FacMon_0 = 77, FacMon_4 = 0");
    t.openRecord();
    t.open("Dbx22", [&](ActivityDialog& d) {
        EXPECT_EQ(vta(d, 0)->value(), 77);
        click(d, "Aceptar");
    });
    EXPECT_EQ(t.cell("FORM29", "FacMon_4"), 77);
    EXPECT_EQ(t.cell("FORM29", "FacMon_0"), 0);
}

// In Dbx22 the affected class has its amount in field 0, its document count in field 4 and its VAT
// in field 8. The steps build on one another within a single opening, ending in an accept that is
// refused and one that is stored.
TEST(ActivityDialogs, VatProposalWarningsAndChecks)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    ActivityMonth t;
    // The value -1 turns on the VAT proposal, the warning, the accept checks and the delete button
    // together.
    gBloqueoDetalleF29 = -1;
    const QString aviso = QString::fromUtf8(
        "ADVERTENCIA : Para el Tipo de Actividad 'Afecta a PPM (Art 84 letra a, LIR)', el monto del IVA es "
        "distinto al 19% aplicado sobre el monto neto.");
    EXPECT_EQ(t.open("Dbx22",
                     [&](ActivityDialog& d) {
                         EXPECT_TRUE(d.BtElim->isVisibleTo(&d));
                         struct Case {
                             const char* amount;
                             double vat;
                         };
                         // The proposal is 19% rounded to whole pesos: 1050 gives 199.5 and
                         // becomes 200, -1050 mirrors it with -200, and 1003 gives 190.57 and
                         // becomes 191.
                         for (const Case& c : {Case{"1050", 200}, Case{"-1050", -200}, Case{"1003", 191}}) {
                             SCOPED_TRACE(c.amount);
                             typeInto(vta(d, 0), c.amount);
                             EXPECT_EQ(vta(d, 8)->value(), c.vat);
                             EXPECT_EQ(f(d, "tnoTotalImp")->value(), c.vat);
                         }
                         t.messages().clear();
                         typeInto(vta(d, 0), "1000");
                         // 190 is exactly 19% of 1000 and passes in silence; 191 is one off and
                         // brings the warning.
                         typeInto(vta(d, 8), "190");
                         EXPECT_TRUE(t.messages().boxTexts().isEmpty());
                         typeInto(vta(d, 8), "191");
                         EXPECT_EQ(t.messages().boxTexts(), QStringList{aviso});
                         // The same amount again keeps the VAT typed by hand.
                         typeInto(vta(d, 0), "1000");
                         EXPECT_EQ(vta(d, 8)->value(), 191);
                         // No documents: refused, nothing stored.
                         click(d, "Aceptar");
                         // The VAT of 191 has no document count beside it, so the tax check
                         // refuses the accept and the dialog stays open for correction.
                         EXPECT_TRUE(t.messages().boxTexts().last().startsWith(
                             QStringLiteral("Si el impuesto es mayor que cero para actividades afectas")));
                         EXPECT_TRUE(d.isVisible());
                         // A document count of 2 satisfies the check that refused the first
                         // accept. Fields 13 and 12 then take two adjustments that enter the
                         // totals one after the other.
                         typeInto(vta(d, 4), "2");
                         typeInto(vta(d, 13), "5");
                         typeInto(vta(d, 12), "7");
                         // The partial total is the VAT plus field 13, 191 + 5 = 196; the line
                         // adds field 12 to that, 196 + 7 = 203.
                         EXPECT_EQ(f(d, "tnoTotParcial")->value(), 196);
                         EXPECT_EQ(f(d, "tnoLinea")->value(), 203);
                         vt::test::snapshot(d, "Dbx22");
                         click(d, "Aceptar");
                         EXPECT_FALSE(d.isVisible());
                     }),
              1);
    // The class figures end up in the month record, while the two adjustments go to the TOLMAR
    // work table.
    EXPECT_EQ(t.cell("FORM29", "FacMon_0"), 1000);
    EXPECT_EQ(t.cell("FORM29", "Tidu13_0"), 191);
    EXPECT_EQ(t.cell("FORM29", "Tidu12_0"), 2);
    EXPECT_EQ(t.cell("TOLMAR", "L7AJUSTEL8"), 5);
    EXPECT_EQ(t.cell("TOLMAR", "L7C108COM"), 7);

    // With the switch at 0 nothing is proposed or checked, and the delete button is hidden.
    gBloqueoDetalleF29 = 0;
    t.open("Dbx24", [&](ActivityDialog& d) {
        EXPECT_FALSE(d.BtElim->isVisibleTo(&d));
        typeInto(vta(d, 2), "100000");
        // With the proposal on, 19% of 100000 would have put 19000 here.
        EXPECT_EQ(vta(d, 6)->value(), 0);
        vt::test::snapshot(d, "Dbx24");
        d.reject();
    });
}

// The delete button empties the sales detail in the dialog but leaves the adjustments alone, and
// stores nothing by itself.
TEST(ActivityDialogs, DeleteClearsItsScopeOnly)
{
    ActivityMonth t;
    gBloqueoDetalleF29 = -1;
    // Stored before the dialog opens so that it starts with two adjustments and no sales figures;
    // their sum, 11, is what the line must show after the deletion.
    t.exec("UPDATE TOLMAR_09 SET L8AJUSTEL7 = 5, L8AJUSTEL9 = 6");
    t.openRecord();
    t.open("Dbx23", [&](ActivityDialog& d) {
        t.messages().clear();
        click(d, "BtElim"); // only the adjustments hold figures: a beep
        EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        typeInto(vta(d, 1), "300");
        typeInto(vta(d, 5), "1");
        // With sales figures present the button asks for confirmation, so the answer has to be
        // queued before the click.
        t.messages().queueAnswer(vt::msg::Answer::Yes);
        click(d, "BtElim");
        EXPECT_EQ(t.messages().boxTexts().last(),
                  QString::fromUtf8("¿Está seguro que desea eliminar el Detalle de Ventas con Boletas?"));
        // Fields 0 to 11 are the detail that the deletion covers; field 12 is the first adjustment
        // and must still hold 5.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(vta(d, i)->value(), 0) << i;
        EXPECT_EQ(vta(d, 12)->value(), 5);
        // Only the adjustments are left in the line: 5 + 6 = 11.
        EXPECT_EQ(f(d, "tnoLinea")->value(), 11);
        vt::test::snapshot(d, "Dbx23");
        // Leaving without accepting discards the cleared fields too, which the stored figure below
        // confirms.
        d.reject();
    });
    EXPECT_EQ(t.cell("SINPPM", "BolMon_7"), 0); // nothing written
}

TEST(ActivityDialogs, ExportsStoreAmountsAndCountsWithoutANoticeOnTheFirstAccept)
{
    ActivityMonth t;
    int avisos = 0;
    // Puts a counter in place of the notice window, so that opening it would be noticed without a
    // real dialog. This follows the fixture, whose constructor registers the detail dialogs.
    vt::session::routines().windows["Msg3"] = [&] { ++avisos; };
    t.open("Dbx20", [&](ActivityDialog& d) {
        typeInto(f(d, "tnoDoc(3)"), "2");
        // A negative amount is accepted here and carries its sign into the total.
        typeInto(f(d, "tnoVta(3)"), "-4000");
        EXPECT_EQ(f(d, "tnoTotal")->value(), -4000);
        EXPECT_EQ(f(d, "tnoDoc(4)")->value(), 2);
        vt::test::snapshot(d, "Dbx20");
        click(d, "Aceptar");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(avisos, 0); // the setting did not exist yet
    // The count and the amount of the same class part ways: the count goes to TOLMAR and the
    // amount to slot 3 of the month record.
    EXPECT_EQ(t.cell("TOLMAR", "Tidu02M_F"), 2);
    EXPECT_EQ(t.cell("FORM29", "Tidu02_3"), -4000);
    // The exports tab goes with the dialog's own opening of the book: none is left for another.
    EXPECT_TRUE(vt::session::dialogProperties("LibVta").isEmpty());
}

// A dialog writes to more than one table. When the TOLMAR row is gone the accept has to fail as a
// whole, leaving no typed amount in the month record.
TEST(ActivityDialogs, MissingWorkRowWritesNothingAndKeepsTheDialog)
{
    ActivityMonth t;
    struct Case {
        const char *dialog, *field, *column;
    };
    // Each case types into a class 2 field, whose slot does not depend on the regime, and names
    // the month record column that must stay at 0.
    const Case cases[] = {{"Dbx20", "tnoVta(2)", "Tidu02_2"},
                          {"Dbx21", "tnoVtaMonF(2)", "Tidu04_2"},
                          {"Dbx22", "tnoVta(2)", "FacMon_2"},
                          {"Dbx23", "tnoVta(2)", "BolMon_2"},
                          {"Dbx24", "tnoVta(2)", "Tidu16_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        t.open(c.dialog, [&](ActivityDialog& d) {
            // The row is removed with the dialog already open, so that the opening succeeds and it
            // is the write that fails.
            t.exec("DELETE FROM TOLMAR_09");
            typeInto(f(d, c.field), "900");
            click(d, "Aceptar");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(t.messages().boxTexts().last(),
                      QStringLiteral("Error 3021: La tabla TOLMAR_09 no tiene registros."));
            d.reject();
            // Puts the row back for the next dialog in the list, which needs it in order to open.
            t.exec("INSERT INTO TOLMAR_09 DEFAULT VALUES");
        });
        // The typed 900 must not have reached the month record, although its own row was there to
        // receive it.
        EXPECT_EQ(t.cell("FORM29", c.column), 0);
    }
}

TEST(ActivityDialogs, MissingWorkRowOpensNothing)
{
    ActivityMonth t;
    t.exec("DELETE FROM SINPPM_09");
    // The count of 0 shows that the missing row is noticed before any dialog appears; the callback
    // is empty because it is not expected to run.
    EXPECT_EQ(t.open("Dbx22", [](ActivityDialog&) {}), 0);
    EXPECT_EQ(t.messages().boxTexts().last(), QStringLiteral("Error 3021: La tabla SINPPM_09 no tiene registros."));
}

TEST(ActivityDialogs, ReceiptAdjustmentsOpenTheSalesBook)
{
    ActivityMonth t;
    // Records the sales book windows that get opened, so the test can count them.
    vt::test::BookWindows libros(t.folder());
    // The pass with -1 comes first and must open nothing, so the three openings recorded in the
    // end belong to the pass with 0.
    for (int16_t bloqueo : {int16_t(-1), int16_t(0)}) {
        gBloqueoDetalleF29 = bloqueo;
        t.open("Dbx23", [&](ActivityDialog& d) {
            for (int i : {12, 13, 14})
                emit vta(d, i)->Navegar();
            d.reject();
        });
    }
    // Only with the switch at 0, once for each adjustment, as belonging to no activity class.
    EXPECT_EQ(libros.opened, (std::vector<int16_t>{4, 4, 4}));
    // The properties are read after both passes, so they are the ones left by the last opening of
    // the book.
    EXPECT_EQ(vt::session::dialogProperties("LibVta").value("nTipoActividad").toInt(), -1);
    EXPECT_EQ(vt::session::dialogProperties("LibVta").value("nIdTabIni").toInt(), 42);
}

// The recalculation's checks: the document-count gates, codes 738 to 741, the paired codes and
// the form's limit checks; their verdicts and exactly what they show (beep, text, icon) with the
// messages switch on and off.

#include "tests/form29/recalc/RecalcFixture.h"
#include "tests/support/StatementHoldSweep.h"

#include "books/store/BooksTemplates.h"
#include "form29/recalc/CreditLines.h"
#include "form29/recalc/LimitChecks.h"
#include "form29/recalc/PairChecks.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/DbError.h"
#include "platform/msg/ScriptedMessages.h"

using vt::test::RecalcTaxpayer;
using vt::test::Values;

namespace {

// What a run showed: "beep", and each box as its icon number and text ("48 El código ...").
QStringList shown(const vt::msg::ScriptedMessages& m)
{
    // Calls are listed in the order they were made, so comparing two lists also compares whether
    // the beep came before the box. Calls of other kinds are left out.
    QStringList out;
    for (const auto& c : m.calls()) {
        if (c.kind == vt::msg::ScriptedMessages::Call::BeepSound)
            out << QStringLiteral("beep");
        else if (c.kind == vt::msg::ScriptedMessages::Call::MessageBox) {
            // These two hold for each box of each test that uses this function: no title of its
            // own and a single OK button.
            EXPECT_TRUE(c.box.title.isEmpty());
            EXPECT_EQ(c.box.buttons, vt::msg::Buttons::Ok);
            out << QString::number(int(c.box.icon)) + QLatin1Char(' ') + c.box.text;
        }
    }
    return out;
}

// The prefix has to match what shown() writes for the icon, number and one space, or no expected
// text would compare equal.
QString warning(const QString& text) { return QStringLiteral("48 ") + text; }
QString L(const char* code) { return vt::f29::lineText(code); }

// Every amount a check reads at 0, so that only a case's own values matter.
void zeroes(RecalcTaxpayer& t, std::initializer_list<const char*> codes)
{
    // Call this before setting a case's own values; called after them, it would wipe them out.
    for (const char* c : codes)
        t.set({{c, 0.0}});
}

} // namespace

// An amount above 0 whose document count is exactly 0 stops the recalculation. An empty count
// passes, and so does a negative amount.
TEST(Gates, FirstPairWithoutItsCountStopsTheRecalculation)
{
    struct Case {
        // Chooses the routine: true runs the sales gate, false the purchases gate.
        bool sales;
        // One record breaks two pairs at once, 513 with 512 and 501 with 500, and only 512 is
        // told: the gate stops at the first. Codes 524 and 525 are tested in both directions, each
        // requiring the other.
        Values record;
        const char* text; // nullptr: passes
    } cases[] = {
        {true, {{"ndc20", 1500.0}, {"ndc585", 0.0}}, "El código 585 debe ser mayor que cero"},
        {true, {{"ndc20", 1500.0}, {"ndc585", QVariant()}}, nullptr},
        {true, {{"ndc20", -1500.0}, {"ndc585", 0.0}}, nullptr},
        {true,
         {{"ndc513", 10.0}, {"ndc512", 0.0}, {"ndc501", 5.0}, {"ndc500", 0.0}},
         "El código 512 debe ser mayor que cero"},
        {true,
         {{"ndc142", 1.0}, {"ndc586", 0.0}},
         "El código 586 debe ser mayor que cero, agregue la cant. de documento en Resumen F29 Anv"},
        {false, {{"ndc524", 10.0}, {"ndc525", 0.0}}, "El código 525 debe ser mayor que cero"},
        {false, {{"ndc525", 10.0}, {"ndc524", 0.0}}, "El código 524 debe ser mayor que cero"},
        {false, {{"ndc524", 0.0}, {"ndc525", 0.0}}, nullptr},
        {false, {{"ndc553", 3.0}, {"ndc536", 0.0}}, "El código 536 debe ser mayor que cero"},
    };
    for (const Case& c : cases) {
        RecalcTaxpayer t(9, 2021);
        t.set(c.record);
        const bool answer = c.sales ? ValidaCantidadesF29() : ValidaCantidadesComprasF29();
        EXPECT_EQ(answer, c.text == nullptr) << (c.text ? c.text : "pass");
        // A refusal is one beep followed by one box, and a pass shows nothing.
        EXPECT_EQ(shown(t.messages()),
                  c.text ? QStringList({"beep", warning(QString::fromUtf8(c.text))}) : QStringList());
    }
}

// Code 741 is restated as 740 less 739, so 50 - 20 gives 30. Codes 738, 739 and 740 must be filled
// together or all be 0.
TEST(Codes738To741, RestatedOrRefused)
{
    struct Case {
        int month, year;
        // The values of codes 738, 739 and 740, in that order.
        double a, b, c;
        bool answer;
        // 500 is stored before each run. Where it comes back, the refusal came before any write;
        // where it reads 0, the difference was not positive and the code was cleared, though the
        // answer is still false.
        QVariant c741; // as stored afterwards
        // The refusal of 201012 has no text: with 20 - 30 = -10 it clears code 741 and answers
        // false in silence, while 201103 explains it.
        const char* text;
    } cases[] = {
        {3, 2011, 0, 0, 0, true, 0.0, nullptr},
        {3, 2011, 10, 0, 20, false, 500.0,
         "Si cod 738 es mayor que cero implica que cod 739, cod 740 y cod 741 deben ser mayo a cero"},
        {3, 2011, 0, 5, 20, false, 500.0,
         "Si cod 739 es mayor que cero implica que cod 738, cod 740 y cod 741 deben ser mayo a cero"},
        {3, 2011, 1, 0, 20, false, 500.0,
         "Si cod 738 es mayor que cero implica que cod 739, cod 740 y cod 741 deben ser mayo a cero"},
        {3, 2011, 1, 30, 30, false, 0.0,
         "Si cod 740 menos 739 es menor o igual a cero implica que los codigos 738, 739, 740 y 741 deben ir en "
         "blanco"},
        {12, 2010, 1, 30, 20, false, 0.0, nullptr},
        {3, 2011, 1, 20, 50, true, 30.0, nullptr},
    };
    for (const Case& c : cases) {
        RecalcTaxpayer t(c.month, c.year);
        t.set({{"ndc738", c.a}, {"ndc739", c.b}, {"ndc740", c.c}, {"ndc741", 500.0}});
        vt::db::Error err;
        EXPECT_EQ(ValidaCodigos738a741(err), c.answer) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(t.stored("ndc741"), c.c741);
        EXPECT_EQ(shown(t.messages()),
                  c.text ? QStringList({"beep", warning(QString::fromUtf8(c.text))}) : QStringList());
    }
}

TEST(PairedCodes, PlainAndFuelPairs)
{
    using Check = bool (*)(vt::db::Error&);
    // All the checks share one signature, so the table can hold them as function pointers and one
    // loop runs them.
    struct Case {
        Check check;
        int month, year;
        Values record;
        // Kept apart from the texts because they need not agree: a negative 127A shows its warning
        // and the check still answers true.
        bool answer;
        // The message may name another code than the one filled in: an amount in ndc745 with 729
        // at 0 is told as code 544. A filled ndc544A does not save code 729 from being refused for
        // lack of 544.
        QStringList texts;
    } cases[] = {
        {ValidaPar731y732, 7, 2010, {{"ndc731", 100.0}, {"ndc732", 0.0}}, true, {}},
        {ValidaPar731y732,
         8,
         2010,
         {{"ndc731", 100.0}, {"ndc732", 0.0}},
         false,
         {"Si el Codigo 731 es mayor a 0, el codigo 732 no puede ser igual 0"}},
        {ValidaPar708y709, 1, 2005, {{"ndc708", -50.0}, {"ndc709", 0.0}}, true, {}},
        {ValidaPar733y734, 8, 2010, {{"ndc733", 10.0}, {"ndc734", 20.0}}, true, {}},
        {ValidaCodigos729y730,
         2,
         2011,
         {{"ndc745", 1000.0}, {"ndc729", 0.0}, {"ndc730", 0.0}, {"ndc742", QVariant()}},
         false,
         {QString::fromUtf8("Si el Código 544 es mayor a 0, el código 729 no puede ser igual 0")}},
        {ValidaCodigos729y730, 12, 2010, {{"ndc744", 1000.0}}, true, {}},
        {ValidaCodigos729y730,
         2,
         2011,
         {{"ndc729", 10.0}, {"ndc544A", 10.0}},
         false,
         {QString::fromUtf8("Si el Código 729 es mayor a 0, el código 544 no puede ser igual 0")}},
        {ValidaCodigos127y544,
         2,
         2011,
         {{"ndc127A", -5.0}, {"ndc730", 3.0}},
         true,
         {"Si el Codigo 127 no puede ser menor a cero"}},
    };
    for (const Case& c : cases) {
        // The month matters: 731 without 732 passes in 201007 and is refused in 201008, and 729
        // with 730 is let through in 201012 with 744 filled.
        RecalcTaxpayer t(c.month, c.year);
        // All codes go to 0 first and the case's record is laid over them, so an empty value
        // appears just where a case asks for one, as ndc742 does.
        zeroes(t, {"ndc731", "ndc732", "ndc733", "ndc734", "ndc708", "ndc709", "ndc127A", "ndc544A", "ndc544", "ndc729",
                   "ndc730", "ndc742", "ndc743", "ndc744", "ndc745"});
        t.set(c.record);
        vt::db::Error err;
        EXPECT_EQ(c.check(err), c.answer) << c.year * 100 + c.month;
        QStringList expected;
        for (const QString& text : c.texts)
            expected << warning(text); // no beep
        EXPECT_EQ(shown(t.messages()), expected);
    }
}

namespace {

// The amounts set to 0 before each limit case. A check that reads a further code needs it added
// here, or the cases would depend on what the new record holds for it.
const std::initializer_list<const char*> kLimitCodes = {
    "ndc502", "ndc503", "ndc716", "ndc717", "ndc598", "ndc89",  "ndc538", "ndc537", "ndc504", "ndc593",
    "ndc594", "ndc592", "ndc539", "ndc718", "ndc522", "ndc111", "ndc526", "ndc113", "ndc28",  "ndc520",
    "ndc535", "ndc577", "ndc32",  "ndc150", "ndc146", "ndc501", "ndc576", "ndc33",  "ndc149", "ndc85",
    "ndc126", "ndc142", "ndc541", "ndc540", "ndc533", "ndc508", "ndc558", "ndc557", "ndc575", "ndc574",
    "ndc580", "ndc582", "ndc30",  "ndc115", "ndc563", "ndc68"};

// The codes in the text are fixed, but the line numbers change with the form's period, so each
// case passes the two that belong to its month.
QString advance(const char* l598, const char* l89)
{
    return QString::fromUtf8("Línea %1 Código 598 Anticipo a imputar, debe ser MENOR O IGUAL a Línea %2 Código 89 "
                             "Impuesto Determinado por concepto de remanente de crédito fiscal para el período "
                             "siguiente.")
        .arg(l598, l89);
}

} // namespace

TEST(LimitChecks, CountsAdvanceAndBox750)
{
    struct Case {
        const char* name;
        int month, year;
        Values record;
        // The state of box 750, stored in b750 ahead of the record.
        double box750;
        bool answer;
        // A function and not a list, so that L() is called inside the loop, once the taxpayer of
        // the case's month has been set up, and not while the table is being built.
        std::function<QStringList()> shownOn; // with the switch on
        // Empty for most cases: with the switch off, just the two refusals about box 750 are still
        // shown.
        QStringList shownOff;                 // with the switch off
    } cases[] = {
        {"502 = 5, ceiling 1", 1, 2016, {{"ndc502", 5.0}, {"ndc503", 1.0}}, 0, true, [] { return QStringList(); }, {}},
        {"502 = 25, ceiling 3, no beep",
         1,
         2016,
         {{"ndc502", 25.0}, {"ndc503", 4.0}},
         0,
         false,
         [] {
             // A tenth of 25 is 2.5, which rounds up to 3, so 4 is too many. This refusal comes
             // without a beep, unlike the lower limit.
             return QStringList{warning(QString::fromUtf8("Línea ") + L("502")
                                        + QString::fromUtf8(" El codigo 503 supera el tope Máximo, cód 503 <= "
                                                            "redondear(502*0,1) "))};
         },
         {}},
        {"502 = 24, ceiling 2",
         1,
         2016,
         {{"ndc502", 24.0}, {"ndc503", 3.0}},
         0,
         false,
         [] {
             // A tenth of 24 is 2.4, which rounds down to 2, so 3 is already above the ceiling.
             return QStringList{warning(QString::fromUtf8("Línea ") + L("502")
                                        + QString::fromUtf8(" El codigo 503 supera el tope Máximo, cód 503 <= "
                                                            "redondear(502*0,1) "))};
         },
         {}},
        {"502 = 4.99, lower limit",
         1,
         2016,
         {{"ndc502", 4.99}, {"ndc503", 2.0}},
         0,
         false,
         [] {
             // Below 5 the tenth is not used and the ceiling is a flat 1. 4.99 is the nearest case
             // under the border, and 5 itself passes with 1 in the first case.
             return QStringList{"beep", warning(QString::fromUtf8("Línea ") + L("502")
                                                + QString::fromUtf8(" El codigo 503 supera el limite establecido, Si "
                                                                    "cód 502 < 5 entonces cód 503 = 1"))};
         },
         {}},
        {"716 lower limit",
         1,
         2016,
         {{"ndc717", 3.0}, {"ndc716", 2.0}},
         0,
         false,
         [] {
             // The roles run the other way round in this pair: 717 is the count that sets the
             // ceiling and 716 the one that is limited.
             return QStringList{"beep", warning(QString::fromUtf8("Línea ") + L("716")
                                                + QString::fromUtf8(" El codigo 716 supera el limite establecido, Si "
                                                                    "cód 717 < 5 entonces cód 716 = 1"))};
         },
         {}},
        {"counts not checked in 201512",
         12,
         2015,
         {{"ndc502", 3.0}, {"ndc503", 4.0}},
         0,
         true,
         [] { return QStringList(); },
         {}},
        {"598 above 89 in 201508",
         8,
         2015,
         {{"ndc598", 10.0}, {"ndc89", 5.0}},
         0,
         false,
         [] {
             // The same two amounts, 10 against 5, are refused in four periods; what differs is
             // the pair of line numbers, here 99 and 45.
             return QStringList{"beep", warning(advance("99", "45"))};
         },
         {}},
        {"598 above 89 in 201502",
         2,
         2015,
         {{"ndc598", 10.0}, {"ndc89", 5.0}},
         0,
         false,
         [] {
             return QStringList{"beep", warning(advance("98", "43"))};
         },
         {}},
        {"598 above 89 in 2007",
         6,
         2007,
         {{"ndc598", 10.0}, {"ndc89", 5.0}},
         0,
         false,
         [] {
             return QStringList{"beep", warning(advance("93", "42"))};
         },
         {}},
        {"598 above 89 in 2005",
         6,
         2005,
         {{"ndc598", 10.0}, {"ndc89", 5.0}},
         0,
         false,
         [] {
             return QStringList{"beep", warning(advance("81", "33"))};
         },
         {}},
        {"box 750 with code 30 in 201304",
         4,
         2013,
         {{"ndc30", 5.0}, {"ndc115", 1.0}, {"ndc563", 1.0}, {"ndc68", 1.0}},
         1,
         true,
         [] { return QStringList(); },
         {}},
        {"box 750 with code 30 in 201305",
         5,
         2013,
         {{"ndc30", 5.0}, {"ndc115", 1.0}, {"ndc563", 1.0}, {"ndc68", 1.0}},
         1,
         false,
         [] {
             // Codes 115, 563 and 68 are all 1, so code 30 is the sole reason to refuse. The rule
             // starts in 201305: the same record passes in 201304.
             return QStringList{"beep", warning("si codigo 30 es mayor a cero no debe marcar codigo 750")};
         },
         {"beep", warning("si codigo 30 es mayor a cero no debe marcar codigo 750")}},
        {"box 750 without 115",
         5,
         2013,
         {{"ndc563", 1.0}, {"ndc68", 1.0}},
         1,
         false,
         [] {
             // Code 115 is not in the record and keeps the 0 from zeroes(), which is enough to
             // refuse although 563 and 68 are filled.
             return QStringList{"beep",
                                warning(QString::fromUtf8(
                                    "si código 750 esta selecionado, código 563, 115 y 68 debe ser mayor a cero"))};
         },
         {"beep", warning(QString::fromUtf8("si código 750 esta selecionado, código 563, 115 y 68 debe ser mayor a "
                                            "cero"))}},
        {"576 above 575 in 2006 only beeps",
         6,
         2006,
         {{"ndc576", 5.0}, {"ndc520", 1.0}},
         0,
         true,
         [] { return QStringList{"beep"}; },
         {}},
    };
    for (const Case& c : cases) {
        // Each case runs twice on a new taxpayer, first with messages on and then off, so one
        // table proves both behaviours.
        for (int16_t switchOn : {int16_t(-1), int16_t(0)}) {
            SCOPED_TRACE(std::string(c.name) + (switchOn ? " on" : " off"));
            RecalcTaxpayer t(c.month, c.year);
            t.exec("ALTER TABLE " + t.table("F29") + " ADD COLUMN b750 SHORT");
            // The order counts: zeros first, then the box, then the case's own values on top.
            zeroes(t, kLimitCodes);
            t.set({{"b750", c.box750}});
            t.set(c.record);
            vt::db::Error err;
            int16_t mensajes = switchOn;
            const bool answer = ValidaTopesF29(mensajes, err);
            ASSERT_TRUE(err.ok()) << err.text.toStdString();
            const QStringList expected = switchOn ? c.shownOn() : c.shownOff;
            // With the switch off, a limit that would only be told through it does not refuse: 598
            // above 89 answers true. The box 750 rules still refuse, which is why the expected
            // answer follows from whether a text is expected.
            EXPECT_EQ(answer, switchOn ? c.answer : expected.isEmpty());
            EXPECT_EQ(shown(t.messages()), expected);
        }
    }
}

// An empty stored box is an unticked one, not a stop of the recalculation.
TEST(LimitChecks, AdvanceFrom201509FollowsTheMonthsOwnBox756)
{
    // Ticked, unticked and empty. The amounts are the same in all three runs, so the box alone
    // decides the verdict.
    for (const QVariant& box : {QVariant(1.0), QVariant(0.0), QVariant()}) {
        SCOPED_TRACE(box.toString().toStdString());
        RecalcTaxpayer t(9, 2015);
        t.exec("ALTER TABLE " + t.table("F29") + " ADD COLUMN b750 SHORT");
        zeroes(t, kLimitCodes);
        t.set({{"ndc538", 100.0}, {"ndc537", 40.0}, {"ndc598", 70.0}});
        // The row has to exist before the UPDATE, which would otherwise change nothing. The bound
        // parameter is what allows an empty value to be stored.
        t.storeCode("756", 0);
        t.exec(QStringLiteral("UPDATE F29_child_1 SET f29Valor = ? WHERE f29Codigo = '756'"), {box});
        vt::db::Error err;
        int16_t mensajes = -1;
        // An empty QVariant converts to 0, so it falls on the unticked side together with 0.0.
        const bool marcada = box.toDouble() == 1.0;
        EXPECT_EQ(ValidaTopesF29(mensajes, err), !marcada);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        EXPECT_EQ(t.messages().boxTexts().size(), marcada ? 1 : 0);
    }
}

// The box 756 read while another program holds the Form 29 file: the check the ticked box asks for is
// never passed over as if the box were empty; each run refuses as the unheld one does, or hands the
// failed read to its caller.
TEST(LimitChecks, TheBox756ReadUnderAHoldNeverPassesTheAdvance)
{
    // Builds the same month for the traced run and for each held one, so that statement number k
    // is the same statement in all of them.
    const auto mes = [](RecalcTaxpayer& t) {
        t.exec("ALTER TABLE " + t.table("F29") + " ADD COLUMN b750 SHORT");
        zeroes(t, kLimitCodes);
        t.set({{"ndc538", 100.0}, {"ndc537", 40.0}, {"ndc598", 70.0}});
        t.storeCode("756", 1);
    };
    std::vector<std::string> sentencias;
    {
        RecalcTaxpayer t(9, 2015);
        mes(t);
        // Position 0 matches no statement, as the sweep counts from 1; the object is used here
        // just to list the statements that the check runs.
        vt::test::StatementHold traza(vt::f29::f29Database(), 0);
        vt::db::Error err;
        int16_t mensajes = -1;
        // The unheld run must refuse. It is the verdict that the held runs are measured against.
        ASSERT_FALSE(ValidaTopesF29(mensajes, err));
        sentencias = traza.statements();
    }
    // Counts the runs in which the hold really took place.
    int retenidas = 0;
    // One run for each traced statement, holding the file at that statement. Positions start at 1
    // and the list at 0, hence k - 1 below.
    for (int k = 1; k <= int(sentencias.size()); ++k) {
        SCOPED_TRACE(std::to_string(k) + ": " + sentencias[k - 1]);
        RecalcTaxpayer t(9, 2015);
        mes(t);
        vt::db::Error err;
        // SQLite waits this many milliseconds for a locked file before it gives up, so a short
        // wait keeps the sweep quick.
        ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 100", err));
        int16_t mensajes = -1;
        bool pasa = false;
        {
            // The inner block ends the hold before the expectations run and before the taxpayer is
            // taken down.
            vt::test::StatementHold hold(vt::f29::f29Database(), k);
            pasa = ValidaTopesF29(mensajes, err);
            retenidas += hold.held();
        }
        EXPECT_FALSE(pasa) << t.messages().boxTexts().join('|').toStdString();
        // Refused by the check's own box, or by the failed read handed to the caller to tell.
        EXPECT_TRUE(!t.messages().boxTexts().isEmpty() || !err.ok());
    }
    // Without this the test would also pass if no statement had ever been held.
    EXPECT_GT(retenidas, 0);
}

TEST(Gates, TotalizedPurchasesAddTheCountReminder)
{
    RecalcTaxpayer t(9, 2021);
    gSesionLibros.nlNumItemSuc = 1;
    gSesionLibros.sRutaDefinicion = t.folder() + QStringLiteral("DefL2021.mdb");
    ASSERT_TRUE(vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
    {
        vt::db::Database def;
        vt::db::Error err;
        ASSERT_TRUE(def.open(gSesionLibros.sRutaDefinicion, err));
        // Marks the purchases of month 9 of branch item 1 as entered in totals. Both values must
        // match the session and the taxpayer's month, or the reminder would not be added.
        ASSERT_TRUE(def.execute("UPDATE SucDetalles SET nIngCom = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 9", err))
            << err.text.toStdString();
    }
    const QString reminder = QString::fromUtf8(
        ", \n Recuerde que para el Ingreso totalizado se debe ingresar cantidad de documentos antes de salir ");
    struct Case {
        Values record;
        QString text;
    } cases[] = {
        {{{"ndc525", 10.0}, {"ndc524", 0.0}}, QString::fromUtf8("El código 524 debe ser mayor que cero") + reminder},
        {{{"ndc528", 10.0}, {"ndc527", 0.0}}, QString::fromUtf8("El código 527 debe ser mayor que cero") + reminder},
        // Pairs outside 524, 525 and 527 keep their plain text.
        {{{"ndc532", 10.0}, {"ndc531", 0.0}}, QString::fromUtf8("El código 531 debe ser mayor que cero")},
    };
    for (const Case& c : cases) {
        // One taxpayer serves all the cases, so the pairs go back to 0 each time; a pair left over
        // from the case before would be told first.
        t.set({{"ndc524", 0.0}, {"ndc525", 0.0}, {"ndc527", 0.0}, {"ndc528", 0.0}, {"ndc531", 0.0}, {"ndc532", 0.0}});
        t.set(c.record);
        // The messages pile up on the shared taxpayer, so they are emptied to compare just those
        // of this case.
        t.messages().clear();
        EXPECT_FALSE(ValidaCantidadesComprasF29());
        EXPECT_EQ(shown(t.messages()), QStringList({"beep", warning(c.text)}));
    }
}

TEST(Gates, EntryTypeOfTheSessionAsksOnlyWhenTheDefinitionsAreOnDisk)
{
    RecalcTaxpayer t(9, 2021);
    gRutaRaiz = t.path(QString());
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gSesionLibros.nlNumItemSuc = 1;
    // Asked before the definitions database has been created: the answer is 0, the same as for a
    // book that does not exist.
    EXPECT_EQ(TipoIngresoLibroSesion(3), 0);
    gSesionLibros.sRutaDefinicion = t.folder() + QStringLiteral("DefL2021.mdb");
    ASSERT_TRUE(vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
    {
        // The inner block closes this connection before the routine under test reads the file.
        vt::db::Database def;
        vt::db::Error err;
        ASSERT_TRUE(def.open(gSesionLibros.sRutaDefinicion, err));
        ASSERT_TRUE(def.execute("UPDATE SucDetalles SET nIngCom = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 9", err));
    }
    // With the file in place, the 1 just stored in nIngCom for month 9 comes back for book 3.
    EXPECT_EQ(TipoIngresoLibroSesion(3), 1);
    EXPECT_EQ(TipoIngresoLibroSesion(30), 0); // no such book
    // None of the three questions may disturb the user, not even those that find no file or no
    // book.
    EXPECT_TRUE(t.messages().calls().empty());
}

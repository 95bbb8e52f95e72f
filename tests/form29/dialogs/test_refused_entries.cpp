// An amount typed past its field's maximum in a code detail dialog, then every road out of the
// dialog taken without leaving the field first: the closing button, Escape, the close box and F2, or the
// refusal answered by Enter and then the close box.
// Each road that stores gets the field's own refusal first ("El ingreso supera el máximo
// permitido." and the field back at 0), so the figure stored is never past the maximum; the button
// refused so does nothing until it is clicked again. A text that is no number in the code 721 dialog
// and the button clicked: the stored credit stays until that second click.

#include "common/ui/InputControls.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/dialogs/PpmDialogs.h"
#include "platform/locale/Locale.h"
#include "session/Routines.h"
#include "tests/form29/FuelFixture.h"
#include "tests/form29/dialogs/DialogFixture.h"

#include <QApplication>
#include <QRadioButton>

#include <functional>

namespace {

using vt::test::DialogMonth;

const QString kRefusal = QStringLiteral("El ingreso supera el máximo permitido.");

enum class Road { Button, Escape, CloseBox, F2, EnterThenCloseBox };

const char* roadName(Road r)
{
    switch (r) {
    case Road::Button: return "button";
    case Road::Escape: return "Escape";
    case Road::CloseBox: return "close box";
    case Road::F2: return "F2";
    case Road::EnterThenCloseBox: return "Enter, then the close box";
    }
    return "";
}

// Types `text` into the field as the user does, the focus staying in it, then takes the road.
void typeAndLeaveBy(QDialog& d, TextNumero* field, const QString& text, const char* button, Road road)
{
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->isEnabled());
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(d.focusWidget(), field);
    field->selectAll();
    QTest::keyClicks(field, text);
    ASSERT_EQ(field->text(), text); // held until the field is left
    switch (road) {
    case Road::Button:
        // Refused as the focus left it for the button: the button does nothing this once, the focus is
        // back in the field, which shows the 0 the next click stores.
        vt::test::click(d, button);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->value(), 0);
        vt::test::click(d, button);
        break;
    case Road::Escape: QTest::keyClick(field, Qt::Key_Escape); break;
    case Road::CloseBox: d.close(); break;
    case Road::F2: QTest::keyClick(field, Qt::Key_F2); break;
    case Road::EnterThenCloseBox:
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->value(), 0);
        d.close();
        break;
    }
}

struct Family {
    const char* name;
    const char* field;
    const char* text;   // past the field's maximum
    double maximum;     // the field's
    const char* button; // its closing button
    std::vector<Road> roads;
    // Opens the dialog on a fresh month, plays it and answers the stored figure.
    std::function<double(const Family&, Road, QStringList& messages)> run;
};

// A code dialog opened by F2 on a page cell; after the road, a dialog still open is closed and a
// nested one (the F2 target) is dismissed.
void throughPage(DialogMonth& t, const char* page, int cell, const char* dialog, const Family& f, Road road,
                 QStringList& messages, const std::function<void(QDialog&)>& prepare = {},
                 const std::function<void()>& nestedOpens = {})
{
    t.navigate(page, cell, [&](QDialog& d) {
        if (d.objectName() != QLatin1String(dialog)) {
            if (nestedOpens)
                nestedOpens();
            d.reject();
            return;
        }
        if (prepare)
            prepare(d);
        typeAndLeaveBy(d, vt::test::number(d, f.field), QString::fromLatin1(f.text), f.button, road);
        if (d.isVisible())
            d.reject();
    });
    messages = t.messages().boxTexts();
}

// A detail list in totalized entry (DetTot flag 0): the typed total is stored in `stored`;
// `follows`, when given, is a figure worked from that total.
Family listFamily(const char* name, int cell, const char* dialog, std::vector<std::pair<const char*, QVariant>> record,
                  const char* stored, const char* follows = nullptr)
{
    return {name,
            "tnoTot",
            "5000000000000",
            999999999999.0,
            "Ok",
            {Road::Button, Road::Escape, Road::CloseBox, Road::EnterThenCloseBox},
            [=](const Family& f, Road road, QStringList& messages) {
                vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
                DialogMonth t(9, 2021);
                for (const auto& [columna, valor] : record)
                    t.set({{columna, valor}});
                throughPage(t, "frmF29_3_2020", cell, dialog, f, road, messages);
                if (follows)
                    EXPECT_EQ(t.num(follows), 0);
                return t.num(stored);
            }};
}

const std::vector<Family>& families()
{
    static const std::vector<Family> kFamilies = {
        // The detail lists (Dbx08, code 122).
        listFamily("detail list", 16, "Dbx08", {{"DetTotc122", 0}, {"ndc122", 1234.0}}, "ndc122"),
        // The fee receipts (Dbx09): the typed total, and the PPM worked from it follows the total left.
        listFamily("fee receipts", 23, "Dbx09", {{"DetTotc152", 0}, {"ndc152", 100.0}, {"facmon", 1000.0}}, "facmon",
                   "ndc152"),
        // The PPM rate (Dbx19_2014), the system's rate chosen: Cerrar stores it, F2 stores it
        // before its detail opens.
        {"PPM rate",
         "tnoMonto(5)",
         "150",
         100.0,
         "Aceptar",
         {Road::Button, Road::F2},
         [](const Family& f, Road road, QStringList& messages) {
             DialogMonth t(1, 2017);
             t.ppm({{"TotVta", 0}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 1}, {"TasaPPM", 0}, {"CalcTasaPPM", 1.2}});
             t.monthCloseRow("Valor4", 0);
             const auto guardada = [&t] { return t.scalar("SELECT CalcTasaPPM FROM " + t.table("PPM")).toDouble(); };
             // What F2 stored, read while its detail is open.
             double alAbrir = 0;
             throughPage(
                 t, "frmF29_3_2020", 10, "Dbx19_2014", f, road, messages,
                 [](QDialog& d) { EXPECT_TRUE(d.findChild<QRadioButton*>("optDetalle(1)")->isChecked()); },
                 [&] { alAbrir = guardada(); });
             return std::max(alAbrir, guardada());
         }},
        // The code 544 brackets (Dbx61): every closing stores them.
        {"code 544 brackets",
         "tnoTramo1",
         "5000000000000000",
         999999999999999.0,
         "Aceptar",
         {Road::Button, Road::Escape, Road::CloseBox},
         [](const Family& f, Road road, QStringList& messages) {
             vt::test::DialogMonth t(3, 2011);
             vt::test::addFuelTables(t);
             t.messages().onModal([&](QDialog& d) {
                 d.show();
                 typeAndLeaveBy(d, vt::test::number(d, f.field), QString::fromLatin1(f.text), f.button, road);
                 if (d.isVisible())
                     d.reject();
             });
             vt::dialogs::registerFuelTaxDialogs();
             vt::session::routines().windows[QStringLiteral("Dbx61")]();
             t.messages().onModal({});
             messages = t.messages().boxTexts();
             return t.scalar("SELECT TRAMO1 FROM L36COD544").toDouble();
         }},
    };
    return kFamilies;
}

} // namespace

TEST(RefusedEntries, NoRoadOutOfADetailDialogStoresAnAmountPastItsMaximum)
{
    for (const Family& f : families())
        for (Road road : f.roads) {
            SCOPED_TRACE(std::string(f.name) + ", " + roadName(road));
            QStringList messages;
            const double stored = f.run(f, road, messages);
            EXPECT_LE(stored, f.maximum);
            // The refusal put the field back at 0, and that is what was stored.
            EXPECT_EQ(stored, 0);
            EXPECT_EQ(messages.count(kRefusal), 1) << messages.join('|').toStdString();
        }
}

TEST(RefusedEntries, ATextThatIsNoNumberThenTheButtonStoresNothingUntilClickedAgain)
{
    const QString kNoNumero = QStringLiteral("El ingreso debe ser numérico.");
    const struct {
        const char* page;
        int month, year;
        const char* text;
    } cases[] = {{"frmF29_3_2008", 6, 2010, "150.00"},
                 {"frmF29_3_2008", 6, 2010, "1.5"},
                 {"frmF29_3_2020", 10, 2021, "150.00"},
                 {"frmF29_3_2020", 10, 2021, "1.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year * 100 + c.month << ", " << c.text);
        DialogMonth t(c.month, c.year);
        t.set({{"A20326", 150000.0}, {"A20351", 0.0}, {"ndc721", 150000.0}});
        bool abierto = false;
        t.navigate(c.page, 31, [&](QDialog& d) {
            abierto = true;
            TextNumero* campo = vt::test::number(d, "tnoArt6");
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            campo->setFocus(Qt::TabFocusReason);
            campo->selectAll();
            QTest::keyClicks(campo, QString::fromLatin1(c.text));
            vt::test::click(d, "Aceptar");
            EXPECT_EQ(t.messages().boxTexts(), QStringList{kNoNumero});
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(t.num("ndc721"), 150000);
            EXPECT_EQ(t.num("A20326"), 150000);
            // The next click works as usual, over the 0 the field shows.
            vt::test::click(d, "Aceptar");
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible())
                d.reject();
        });
        EXPECT_TRUE(abierto);
        EXPECT_EQ(t.messages().boxTexts().count(kNoNumero), 1);
        EXPECT_EQ(t.num("A20326"), 0);
    }
}

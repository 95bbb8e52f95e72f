// The detail-list dialogs: their rules, and each dialog opened by F2 on its page cell, edited as
// the user does, writing its rows, the code's amount and its entry-mode flag.

#include "form29/recalc/CodeDetails.h"
#include "platform/locale/Locale.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Monkey.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "session/DialogProperties.h"
#include "session/UserSession.h"

using vt::test::CellLeave;
using vt::test::cellText;
using vt::test::click;
using vt::test::DialogMonth;
using vt::test::grid;
using vt::test::label;
using vt::test::typeCell;

namespace {

// Tests the detail lists at two levels: the rule functions against tables of cases, with this
// helper finding the column definition each case needs, and the dialogs themselves, mostly reached
// by F2 from a cell of the page frmF29_3_2020. The function given to navigate runs while the
// dialog is open; what follows it checks the state left after closing. A list's outcome is read
// from its DETA table, the ndc column of its code and the DetTot flag, where 1 means entry by rows
// and 0 a typed total. Tests that type amounts first set the Chilean regional settings, under
// which 1.500 is fifteen hundred.
const vt::f29::DetailColumn& column(const char* dialog, int index)
{
    return vt::f29::detailList(QString::fromLatin1(dialog))->columns[static_cast<size_t>(index)];
}

} // namespace

TEST(DetailListRules, CellChecks)
{
    // The settings hold until the end of the scope. They have to be in place before a text is
    // checked, because the same text reads differently under other separators.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Case {
        const char* dialog;
        int column;
        const char* text;
        // The value the cell held before the edit. An invalid QVariant stands for a cell with
        // nothing in it and counts as 0 in the difference.
        QVariant previous;
        // The cap on a tax is porc times base, rounded: 0.15 of 333 is 49.95, so a typed 60 comes
        // down to 50. Cells that are not a tax pass 0 for both.
        double porc, base;
        bool refused;
        QVariant value;
        // A text ending in a percent sign is short for the whole cap message with that percentage
        // in it.
        const char* message;
        // What the edit adds to the column's total, measured from the value finally kept: 5001 is
        // cut to 5000 and, over a previous 4000, the difference is 1000.
        double difference;
    };
    const QString capHalf =
        QString::fromUtf8("El Impuesto no puede ser superior al 0.5% de la Base.\nSe ajustará su valor.");
    // Wrong input has three outcomes. A tax over its cap is cut with a message, a negative amount
    // becomes 0 with none, and a text that is no number is refused. An empty RUT is accepted while
    // an empty name is not; a RUT given without separators is checked by its last digit and
    // returned as 12.345.678-5.
    const Case cases[] = {
        {"Dbx01", 3, "5000", QVariant(), 0.005, 1000000, false, 5000.0, "", 5000},
        {"Dbx01", 3, "5001", 4000.0, 0.005, 1000000, false, 5000.0, "0.5%", 1000},
        {"Dbx01", 3, "60", QVariant(), 0.15, 333, false, 50.0, "15%", 50},
        {"Dbx01", 2, "-10", QVariant(), 0, 0, false, 0.0, "", 0},
        {"Dbx01", 2, "150", 100.0, 0, 0, false, 150.0, "", 50},
        {"Dbx01", 2, "", QVariant(), 0, 0, true, QVariant(), "Caracter Inválido en el número ''", 0},
        {"Dbx08", 3, "12a", QVariant(), 0, 0, true, QVariant(), "Caracter Inválido en el número '12a'", 0},
        // Typed the Chilean way, as the amount fields read it.
        {"Dbx01", 2, "1.234.567", QVariant(), 0, 0, false, 1234567.0, "", 1234567},
        {"Dbx01", 2, "1.5", QVariant(), 0, 0, true, QVariant(), "Caracter Inválido en el número '1.5'", 0},
        {"Dbx01", 2, "0.25", QVariant(), 0, 0, true, QVariant(), "Caracter Inválido en el número '0.25'", 0},
        {"Dbx01", 0, "   ", QVariant(), 0, 0, true, QVariant(), "El Nombre no puede ser nulo.", 0},
        {"Dbx01", 0, " Ana ", QVariant(), 0, 0, false, "Ana", "", 0},
        {"Dbx01", 1, "", QVariant(), 0, 0, false, "", "", 0},
        {"Dbx01", 1, "12345678-0", QVariant(), 0, 0, true, QVariant(), "El RUT ingresado es inválido.", 0},
        {"Dbx01", 1, "123456785", QVariant(), 0, 0, false, "12.345.678-5", "", 0},
        {"Dbx11", 0, "", QVariant(), 0, 0, true, QVariant(), "El Detalle no puede ser nulo.", 0},
        {"Dbx09", 0, "", QVariant(), 0, 0, true, QVariant(), "El Nro de Boleta no puede ser nulo.", 0},
        {"Dbx06", 0, "", QVariant(), 0, 0, true, QVariant(), "La patente no puede ser nulo.", 0},
        {"Dbx08", 2, " 1-3-2021 ", QVariant(), 0, 0, false, "1-3-2021", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << " column " << c.column << " '" << c.text << "'");
        const auto r =
            vt::f29::checkDetailCell(column(c.dialog, c.column), QString::fromUtf8(c.text), c.previous, c.porc, c.base);
        EXPECT_EQ(r.refused, c.refused);
        // A refused cell has no value to keep, so the value is compared only for the accepted
        // ones.
        if (!c.refused) {
            EXPECT_EQ(r.value, c.value);
        }
        const QString m = QString::fromUtf8(c.message);
        // Puts the case's percentage in place of the 0.5% of the full sentence; the other messages
        // are compared as they stand.
        const QString esperado = m.endsWith('%') ? QString(capHalf).replace("0.5%", m) : m;
        EXPECT_EQ(r.message, esperado);
        EXPECT_EQ(r.difference, c.difference);
    }
}

TEST(DetailListRules, VehicleAndFeePpm)
{
    // The rule is asked from two cells, and pagoChanged tells which of them was edited. The answer
    // differs only when the payment is empty.
    struct Vehicle {
        double tasacion;
        const char* pago;
        bool pagoChanged;
        double ppm;
    };
    // The monthly figure is 0.3% of the appraisal, rounded, so 333,333 gives 1,000; the
    // four-monthly one is four times that. With an empty payment, an edit of the appraisal gives
    // 0, while emptying the payment gives the four-monthly figure: 1.2% of 500,000 is 6,000.
    const Vehicle vehicles[] = {
        {10000000, "Mensual", false, 30000},
        {10000000, "Cuatrimestral", false, 120000},
        {10000000, "Mensual", true, 30000},
        {10000000, "Cuatrimestral", true, 120000},
        {333333, "Mensual", true, 1000},
        {500000, "", false, 0},   // appraisal before the payment
        {500000, "", true, 6000}, // the payment emptied
    };
    for (const Vehicle& v : vehicles) {
        SCOPED_TRACE(testing::Message() << v.tasacion << " " << v.pago << " " << v.pagoChanged);
        EXPECT_EQ(vt::f29::vehiclePpm(v.tasacion, QString::fromLatin1(v.pago), v.pagoChanged), v.ppm);
    }
    struct Fee {
        int year;
        double ppm;
    };
    // The rate goes by year and the result is rounded to whole pesos: a tenth of 12,345 is 1,234.5
    // and becomes 1,235 in 2019, and 11.5% is 1,419.675 and becomes 1,420 in 2021.
    for (const Fee& f : {Fee{2019, 1235}, Fee{2020, 1327}, Fee{2021, 1420}, Fee{2023, 1420}}) {
        SCOPED_TRACE(f.year);
        EXPECT_EQ(vt::f29::feePpm(12345, f.year), f.ppm);
    }
    // The loan withholding is 3% and, unlike the PPM, keeps its decimals.
    EXPECT_DOUBLE_EQ(vt::f29::loanWithholding(12345), 370.35);
}

TEST(DetailListDialogs, Dbx01RefusesADuplicateRutAndWritesADeletionAtOnce)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    const QString tabla = t.table("DETA1");
    t.insert(tabla,
             {{"TIPO", "LI38"}, {"RUT", "11.111.111-1"}, {"NOMBRE", "Ana"}, {"BASE", 1000000.0}, {"IMPTO", 5000.0}});
    // Several codes share the DETA1 table and TIPO tells their rows apart. This row of another
    // code must not enter the totals or the duplicate check.
    t.insert(tabla, {{"TIPO", "LI40"}, {"RUT", "22.222.222-2"}, {"NOMBRE", "Otro"}, {"BASE", 10.0}, {"IMPTO", 1.0}});
    t.set({{"DetTotc54", 1}, {"ndc54", 5000.0}});
    // The answer has to be queued beforehand, since the question is asked and answered within the
    // Delete key press below.
    t.messages().queueAnswer(vt::msg::Answer::Yes); // the deletion question

    const QString abierto = t.navigate("frmF29_3_2020", 4, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Detalle Retenciones a Suplementeros, Art. 74, No. 5");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optDetalle(0)")->isChecked());
        // Only the LI38 row is added up; with the LI40 row the total would be 5.001.
        EXPECT_EQ(label(d, "Texto(3)"), "5.000");
        click(d, "Add");
        typeCell(d, 1, 0, "Pedro");
        typeCell(d, 1, 1, "11.111.111-1"); // already a row of this code
        EXPECT_EQ(t.messages().boxTexts().last(), "El RUT ingresado ya existe dentro de la lista.");
        // The refused RUT does not stay in the cell, so the row cannot be stored with it.
        EXPECT_EQ(cellText(d, 1, 1), "");
        typeCell(d, 1, 1, "22222222-2"); // a row of another code only
        EXPECT_EQ(cellText(d, 1, 1), "22.222.222-2");
        // Half a percent of 2,000,000 is 10,000, which the tax cell takes without being typed.
        typeCell(d, 1, 2, "2000000");
        EXPECT_EQ(cellText(d, 1, 3), "10.000"); // a new base sets the tax at its cap
        // One peso above the cap is enough to be cut back to it.
        typeCell(d, 1, 3, "10001");
        EXPECT_EQ(cellText(d, 1, 3), "10.000");
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith(
            QString::fromUtf8("El Impuesto no puede ser superior al 0.5% de la Base.")));
        // The totals count the row being typed before it is stored.
        EXPECT_EQ(label(d, "Texto(2)"), "3.000.000");
        EXPECT_EQ(label(d, "Texto(3)"), "15.000");
        vt::test::snapshot(d, "Dbx01");
        // Back on the first row the new one is stored with its code's key; deleting the first
        // writes the month record at once.
        grid(d)->setCurrentIndex(grid(d)->model()->index(0, 0));
        QTest::keyClick(grid(d), Qt::Key_Delete);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM " + tabla
                           + " WHERE TIPO = 'LI38' AND RUT = '22.222.222-2' AND "
                             "IMPTO = 10000")
                      .toInt(),
                  1);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM " + tabla + " WHERE NOMBRE = 'Ana'").toInt(), 0);
        // This is read with the dialog still open, so the figure was written by the deletion and
        // not by Ok: 15,000 less the 5,000 of the deleted row.
        EXPECT_EQ(t.num("ndc54"), 10000);
        EXPECT_EQ(t.num("DetTotc54"), 1);
        click(d, "Ok");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(abierto, "Dbx01");
    EXPECT_EQ(t.num("ndc54"), 10000);
    // The page's own cell has to follow the record once the dialog has closed.
    EXPECT_EQ(t.shownCell, 10000);
    EXPECT_TRUE(t.messages().boxTexts().contains(
        QString::fromUtf8("¿Está seguro que desea eliminar el registro seleccionado?")));
}

TEST(DetailListDialogs, Dbx11ClosedByItsBoxStillWritesTheTotal)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    t.insert(t.table("DETA8"), {{"DETALLE", "Crédito A"}, {"CREDITO", 100.0}});
    t.insert(t.table("DETA8"), {{"DETALLE", "Crédito B"}, {"CREDITO", 250.0}});
    // The record starts at 0 although the rows add up to 350; the list shows the sum of its rows,
    // not the stored code.
    t.set({{"DetTotc68", 1}, {"ndc68", 0.0}});
    t.navigate("frmF29_3_2020", 11, [&](QDialog& d) {
        EXPECT_EQ(label(d, "Texto(1)"), "350");
        // Editing a stored credit shows the change before the row is stored.
        typeCell(d, 0, 1, "40");
        // The total moves by the difference of the edit: 350 - 100 + 40 = 290.
        EXPECT_EQ(label(d, "Texto(1)"), "290");
        vt::test::snapshot(d, "Dbx11");
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.num("ndc68"), 290);
    EXPECT_EQ(t.num("DetTotc68"), 1);
    // Closing stores the edited row as well as the total, so the two still agree the next time the
    // list is opened.
    EXPECT_EQ(t.scalar("SELECT CREDITO FROM " + t.table("DETA8") + " WHERE DETALLE = 'Crédito A'").toDouble(), 40);
}

// A refused credit typed over a stored one, Enter, and Enter on the program's real box, from its running
// loop: one box, the dialog alive with the text for the user to mend; mended, it is stored, the code's
// figure and its detail flag with it.
TEST(DetailListDialogs, Dbx11RefusedCreditByEnterUnderARealBox)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    // Boxes are shown for real from here on and their texts gathered, where the other tests only
    // have them recorded.
    vt::test::ModalBoxes cajas(t.messages());
    t.insert(t.table("DETA8"), {{"DETALLE", "Crédito A"}, {"CREDITO", 100.0}});
    t.set({{"DetTotc68", 1}, {"ndc68", 100.0}});
    t.navigate("frmF29_3_2020", 11, [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        // Qt reports a focus widget only for an active window, and the steps below find the cell's
        // editor through the focus. A failed ASSERT leaves this function alone; the checks after
        // navigate still run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* g = grid(d);
        // The steps run from inside an event loop, so a box opened by a key press nests its own
        // loop as it does in the running program.
        vt::test::fromEventLoop([&] {
            g->setFocus();
            g->setCurrentIndex(g->model()->index(0, 1));
            g->edit(g->model()->index(0, 1));
            // The editor gets its focus through events, so they are let through before it is
            // looked for.
            QCoreApplication::processEvents();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // An item view keeps its cell editors inside its viewport, so this tells the editor
            // from any other line edit that might have the focus.
            ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor));
            // With the old text selected the keys replace it; otherwise they would be added to it.
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("1.5"));
            vt::test::realKey(Qt::Key_Return);
            // Gives the box time to open, take the Enter key and close before the editor is looked
            // at.
            QTest::qWait(60);
            ASSERT_TRUE(d.isVisible());
            // The editor is looked up afresh, because the view may have deleted the first one and
            // opened another.
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor)) << "the refused text's editor";
            EXPECT_EQ(editor->text(), QStringLiteral("1.5"));
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("1.500"));
            vt::test::realKey(Qt::Key_Return);
            QTest::qWait(60);
        });
        // Exactly one box for the whole exchange: neither the box taking the focus from the editor
        // nor the return to it checks the refused text a second time.
        EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral("Caracter Inválido en el número '1.5'")});
        EXPECT_TRUE(cajas.allTookFocus());
        click(d, "Ok");
        EXPECT_FALSE(d.isVisible());
    });
    // The stored 100 is replaced by the mended figure, and 1.500 is kept as 1500.
    EXPECT_EQ(t.scalar("SELECT CREDITO FROM " + t.table("DETA8")).toDouble(), 1500);
    EXPECT_EQ(t.num("ndc68"), 1500);
    EXPECT_EQ(t.num("DetTotc68"), 1);
}

// The lists a page opens, with a stored row: its amount cell's editor opens on the stored round figure as
// the user types it, and takes it back unchanged by Enter, by "Cerrar" and by the close box with the editor
// open: no box, the stored figure as it was. On the program's real boxes, real keys from a running loop.
TEST(DetailListDialogs, AStoredRoundFigureOpensAsTypedAndIsTakenBackUnchanged)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Lista {
        const char* dialog;
        int cell;
        const char *deta, *flag, *code;
        std::vector<std::pair<const char*, QVariant>> row;
        int column; // the amount cell opened
        double amount;
    };
    // Both Dbx01 rows have a tax exactly at its cap, 5,000 of 1,000,000 and 100,000 of 20,000,000,
    // so taking the figure back must not set off the cut or its message.
    const Lista listas[] = {
        {"Dbx01",
         4,
         "DETA1",
         "DetTotc54",
         "ndc54",
         {{"TIPO", "LI38"}, {"RUT", "11.111.111-1"}, {"NOMBRE", "Ana"}, {"BASE", 1000000.0}, {"IMPTO", 5000.0}},
         2,
         1000000},
        {"Dbx01",
         4,
         "DETA1",
         "DetTotc54",
         "ndc54",
         {{"TIPO", "LI38"}, {"RUT", "11.111.111-1"}, {"NOMBRE", "Ana"}, {"BASE", 20000000.0}, {"IMPTO", 100000.0}},
         3,
         100000},
        {"Dbx11", 11, "DETA8", "DetTotc68", "ndc68", {{"DETALLE", "Crédito A"}, {"CREDITO", 100000.0}}, 1, 100000},
        {"Dbx08",
         16,
         "DETA6",
         "DetTotc122",
         "ndc122",
         {{"ROL", "R1"}, {"NOMBRE", "Mina"}, {"FECHA", "01/09/2021"}, {"MONTO", 2000000.0}},
         3,
         2000000},
        {"Dbx09",
         23,
         "DETA7",
         "DetTotc152",
         "ndc152",
         {{"NRO", "305"}, {"FECHA", "03/09/2021"}, {"MONTO", 1000000.0}},
         2,
         1000000},
    };
    enum class Leave { Enter, Cerrar, CloseBox };
    // Each list is run with each way of leaving in a month of its own, so nothing stored by one
    // pass reaches the next.
    for (const Lista& l : listas)
        for (const auto& [leave, road] : {std::pair{Leave::Enter, "Enter, then Cerrar"},
                                          {Leave::Cerrar, "Cerrar over the open editor"},
                                          {Leave::CloseBox, "the close box over the open editor"}}) {
            SCOPED_TRACE(std::string(l.dialog) + " column " + std::to_string(l.column) + ", " + road);
            DialogMonth t(9, 2021);
            vt::test::ModalBoxes cajas(t.messages());
            QStringList columnas, marcas;
            QVariantList valores;
            // Names, marks and values grow together, so the n-th question mark is bound to the
            // n-th column's value.
            for (const auto& [columna, valor] : l.row) {
                columnas << QString::fromLatin1(columna);
                marcas << QStringLiteral("?");
                valores << valor;
            }
            t.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(t.table(l.deta), columnas.join(','), marcas.join(',')),
                   valores);
            t.set({{l.flag, 1}});
            const auto& lista = *vt::f29::detailList(QString::fromLatin1(l.dialog));
            // The field behind the opened column is kept here to read the same cell back from the
            // table at the end.
            const QString campo = QLatin1String(lista.columns[size_t(l.column)].field);
            const QString abierto = t.navigate("frmF29_3_2020", l.cell, [&](QDialog& d) {
                QApplication::setActiveWindow(&d);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                auto* g = grid(d);
                vt::test::fromEventLoop([&] {
                    g->setFocus();
                    g->setCurrentIndex(g->model()->index(0, l.column));
                    QCoreApplication::processEvents();
                    vt::test::realKey(Qt::Key_F2);
                    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    ASSERT_TRUE(editor && g->viewport()->isAncestorOf(editor));
                    // The text is read back by the same rules that will judge it when the cell is
                    // left, so an unedited cell has to pass them with its amount intact.
                    EXPECT_EQ(vt::locale::parseTypedNumber(editor->text()), l.amount) << editor->text().toStdString();
                    // A round double can turn into text such as 1e+06, which is not how a user
                    // types an amount.
                    EXPECT_FALSE(editor->text().contains(QLatin1Char('e'), Qt::CaseInsensitive))
                        << editor->text().toStdString();
                    // Enter only closes the editor; this road then goes on to the Ok click below.
                    // On the Cerrar road the same click finds the editor still open.
                    if (leave == Leave::Enter) {
                        vt::test::realKey(Qt::Key_Return);
                        QTest::qWait(30);
                    }
                    if (leave == Leave::CloseBox)
                        d.close();
                    else
                        vt::test::realClick(d.findChild<BtnTR*>(QStringLiteral("Ok")));
                    QTest::qWait(60);
                });
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_EQ(abierto, QLatin1String(l.dialog));
            EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join('|').toStdString();
            // Still one row: taking the figure back has not stored a second copy.
            EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table(l.deta))).toInt(), 1);
            EXPECT_EQ(t.scalar(QStringLiteral("SELECT %1 FROM %2").arg(campo, t.table(l.deta))).toDouble(), l.amount);
        }
}

// Two lines typed one after the other, each ended by Enter in its last cell: Enter stores the line and
// begins the next, where the next text goes; both are stored. Real keys from a running loop.
TEST(DetailListDialogs, EnterInTheLastCellStoresTheLineAndBeginsTheNext)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Lista {
        const char* dialog;
        int cell;
        const char *deta, *flag, *code;
        std::vector<const char*> first, second, stored; // stored: the last column of both lines
    };
    const Lista listas[] = {
        {"Dbx11", 11, "DETA8", "DetTotc68", "ndc68", {"CREDITO X", "1.500"}, {"CREDITO Y", "2.000"}, {"1500", "2000"}},
        {"Dbx09",
         23,
         "DETA7",
         "DetTotc152",
         "ndc152",
         {"305", "03/09/2021", "20.000"},
         {"306", "04/09/2021", "30.000"},
         {"20000", "30000"}},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.dialog);
        DialogMonth t(9, 2021);
        vt::test::ModalBoxes cajas(t.messages());
        // The flag at 1 opens the list for entry by rows, and the code starts at 0 with an empty
        // table.
        t.set({{l.flag, 1}, {l.code, 0.0}});
        const auto& lista = *vt::f29::detailList(QString::fromLatin1(l.dialog));
        t.navigate("frmF29_3_2020", l.cell, [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* g = grid(d);
            // Add is pressed once only. The second line has to come from the Enter that ends the
            // first.
            click(d, "Add");
            vt::test::fromEventLoop([&] {
                // Going over pointers lets the check below tell the first line from the second by
                // address, and so which row to expect.
                for (const auto* linea : {&l.first, &l.second}) {
                    for (size_t c = 0; c < linea->size(); ++c) {
                        // The focus is asked for again before each cell, since Tab and Enter move
                        // it. Both the grid and an editor inside it will do; anywhere else the
                        // text would be lost.
                        QWidget* foco = QApplication::focusWidget();
                        ASSERT_TRUE(foco && (foco == g || g->isAncestorOf(foco)))
                            << "the focus out of the grid before column " << c;
                        if (c == 0) {
                            // At the start of a line the current cell must be the first of its
                            // row: row 0 after Add, row 1 after the Enter that stored the first
                            // line.
                            EXPECT_EQ(g->currentIndex(), g->model()->index(linea == &l.first ? 0 : 1, 0));
                        }
                        QTest::keyClicks(foco, QString::fromUtf8((*linea)[c]));
                        // Tab goes from cell to cell, and the Enter comes only in the last one,
                        // where it ends the line.
                        vt::test::realKey(c + 1 < linea->size() ? Qt::Key_Tab : Qt::Key_Return);
                        QTest::qWait(20);
                    }
                }
                vt::test::realClick(d.findChild<BtnTR*>(QStringLiteral("Ok")));
                QTest::qWait(60);
            });
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join('|').toStdString();
        // The amount is the last column in both lists and the first column identifies the line.
        const QString campo = QLatin1String(lista.columns.back().field);
        const QString primero = QLatin1String(lista.columns.front().field);
        ASSERT_EQ(t.scalar("SELECT COUNT(*) FROM " + t.table(l.deta)).toInt(), 2);
        // Each line is found by its first cell, so the check does not rest on the order in which
        // the table returns the rows.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(t.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(campo, t.table(l.deta), primero),
                               {QString::fromUtf8((i == 0 ? l.first : l.second)[0])})
                          .toString(),
                      QString::fromUtf8(l.stored[size_t(i)]));
    }
}

TEST(DetailListDialogs, AFailedWriteLetsTheDialogCloseWithNothingChanged)
{
    DialogMonth t(9, 2021);
    t.insert(t.table("DETA8"), {{"DETALLE", "Crédito A"}, {"CREDITO", 100.0}});
    t.set({{"DetTotc68", 1}, {"ndc68", 100.0}});
    // The trigger aborts any update of the month's table, while reading it and writing to the
    // detail table still work. The dialog therefore opens normally and fails only when it writes
    // the total.
    t.exec("CREATE TRIGGER bloqueo BEFORE UPDATE ON F29_09 BEGIN SELECT RAISE(ABORT, 'base bloqueada'); END");
    t.navigate("frmF29_3_2020", 11, [&](QDialog& d) {
        // The first close tries to write, fails and keeps the dialog open so that the message is
        // seen. The second lets the user out, who would otherwise be held there as long as the
        // failure lasts.
        d.close();
        EXPECT_TRUE(d.isVisible()) << "the failure is shown first";
        ASSERT_EQ(t.messages().boxTexts().size(), 1);
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    t.exec("DROP TRIGGER bloqueo");
    EXPECT_EQ(t.num("ndc68"), 100);
}

TEST(DetailListDialogs, EntryModeSwitchIsRefusedWhileTheSideLeftHoldsAnAmount)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    // The flag at 0 opens the dialog with a typed total, here 1234, although the table below holds
    // a row of 700.
    t.set({{"DetTotc122", 0}, {"ndc122", 1234.0}});
    t.insert(t.table("DETA6"), {{"ROL", "R1"}, {"NOMBRE", "Mina"}, {"FECHA", "1-3-2021"}, {"MONTO", 700.0}});
    t.navigate("frmF29_3_2020", 16, [&](QDialog& d) {
        auto* detallado = d.findChild<QRadioButton*>("optDetalle(0)");
        auto* tot = vt::test::number(d, "tnoTot");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optDetalle(1)")->isChecked());
        EXPECT_EQ(tot->value(), 1234);
        // While the total is typed by hand, the grid and its two buttons are off, so the stored
        // rows cannot be changed.
        EXPECT_FALSE(grid(d)->isEnabled());
        EXPECT_FALSE(d.findChild<BtnTR*>("Add")->isEnabled());
        EXPECT_FALSE(d.findChild<BtnTR*>("Del")->isEnabled());
        QTest::mouseClick(detallado, Qt::LeftButton);
        // The click is undone: the choice stays on the typed total until that total is 0.
        EXPECT_FALSE(detallado->isChecked());
        EXPECT_EQ(t.messages().boxTexts().last(), "Para poder cambiar a la modalidad de ingreso detallado, primero "
                                                  "debe dejar el valor totalizado en CERO.");
        // Totalized, Cerrar writes the typed amount even with rows stored (their total shows).
        EXPECT_EQ(label(d, "Texto(3)"), "700");
        tot->setValue(900);
        click(d, "Ok");
    });
    // The typed 900 is written and not the 700 of the rows; the flag decides which of the two
    // figures counts.
    EXPECT_EQ(t.num("ndc122"), 900);
    EXPECT_EQ(t.num("DetTotc122"), 0);
}

TEST(DetailListDialogs, Dbx09FeeReceiptsWithTheLoanWithholding)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    // The taxpayer type is set before the list is opened, which must then offer the loan's check
    // box.
    gFichaContribuyente.TipoContrib = 7;
    t.set({{"DetTotc152", 1}, {"ndc152", 0.0}, {"facmon", 0.0}});
    t.navigate("frmF29_3_2020", 23, [&](QDialog& d) {
        auto* caja = d.findChild<QCheckBox*>("ChkPrestamo");
        ASSERT_TRUE(caja->isVisible());
        ASSERT_TRUE(caja->isEnabled());
        // The click is aimed at the box near the left edge: the centre of a wide check box may lie
        // beyond its label, where a click does nothing.
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(caja->isChecked());
        click(d, "Add");
        typeCell(d, 0, 0, "101");
        typeCell(d, 0, 1, "1-9-2021");
        typeCell(d, 0, 2, "10000");
        click(d, "Add");
        typeCell(d, 1, 0, "102");
        typeCell(d, 1, 1, "31/02/2021"); // no real date: refused with the date check's own message
        // The impossible date is not kept, and the same cell then takes a real one.
        EXPECT_EQ(cellText(d, 1, 1), "");
        typeCell(d, 1, 1, "02/09/2021");
        typeCell(d, 1, 2, "2345");
        // The receipts add up to 10,000 + 2,345 = 12,345, the amount used in the rule test above.
        // The PPM and the loan's 3% must then give the same 1,420 and 370.35 here.
        EXPECT_EQ(label(d, "Texto(2)"), "12.345");
        EXPECT_EQ(vt::test::number(d, "tnoPPM")->value(), 1420);
        EXPECT_DOUBLE_EQ(vt::test::number(d, "TnoPrestamo")->value(), 370.35);
        vt::test::snapshot(d, "Dbx09");
        click(d, "Ok");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM " + t.table("DETA7")).toInt(), 2);
    // The date is stored as it was typed, with its dashes and without padding.
    EXPECT_EQ(t.scalar("SELECT FECHA FROM " + t.table("DETA7") + " WHERE NRO = '101'").toString(), "1-9-2021");
    // The code takes the PPM and not the sum of the receipts.
    EXPECT_EQ(t.num("ndc152"), 1420);
    EXPECT_EQ(t.num("DetTotc152"), 1);
    EXPECT_EQ(t.num("facmon"), 0);
    // The loan withholding is kept in the table of codes under 157, with its decimals, and not in
    // a column of the month record.
    EXPECT_DOUBLE_EQ(t.storeValue("157").toDouble(), 370.35);
    EXPECT_EQ(t.shownCell, 1420);
}

// A row of each detail list typed cell by cell through the open editor after Agregar, each cell left
// with Enter, Tab or a click, or the last one left open for Cerrar: the stored row holds every typed
// cell and the code takes its amount, with no box.
TEST(DetailListDialogs, ARowTypedThroughTheEditorIsStoredWhicheverWayItIsLeft)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Lista {
        const char* dialog;
        int cell;
        const char *deta, *code, *flag;
        std::vector<const char*> typed, stored; // stored: the text each column holds
        double amount; // the code's figure; 0 where the code is worked out of it (the fees' PPM)
    };
    // The stored texts differ from the typed ones only in the amounts, which lose their thousands
    // points.
    const Lista listas[] = {
        {"Dbx11", 11, "DETA8", "ndc68", "DetTotc68", {"Credito C", "1.500"}, {"Credito C", "1500"}, 1500},
        {"Dbx08",
         16,
         "DETA6",
         "ndc122",
         "DetTotc122",
         {"R-7", "Mina Sur", "02/09/2021", "12.345"},
         {"R-7", "Mina Sur", "02/09/2021", "12345"},
         12345},
        {"Dbx09",
         23,
         "DETA7",
         "ndc152",
         "DetTotc152",
         {"305", "03/09/2021", "20.000"},
         {"305", "03/09/2021", "20000"},
         0},
    };
    for (const Lista& l : listas)
        for (const auto& [leave, road] : {std::pair{CellLeave::Enter, "Enter"},
                                          {CellLeave::Tab, "Tab"},
                                          {CellLeave::Click, "a click"},
                                          {CellLeave::Open, "Cerrar"}}) {
            SCOPED_TRACE(std::string(l.dialog) + ", " + road);
            DialogMonth t(9, 2021);
            t.set({{l.flag, 1}, {l.code, 0.0}});
            const int columnas = static_cast<int>(l.typed.size());
            const QString abierto = t.navigate("frmF29_3_2020", l.cell, [&](QDialog& d) {
                click(d, "Add");
                // With the Cerrar road only the last cell stays open. The earlier ones are left by
                // Tab, since the next cell needs its own editor.
                for (int c = 0; c < columnas; ++c)
                    typeCell(d, 0, c, QString::fromUtf8(l.typed[size_t(c)]),
                             leave == CellLeave::Open && c + 1 < columnas ? CellLeave::Tab : leave);
                click(d, "Ok");
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_EQ(abierto, QLatin1String(l.dialog));
            // A complete and valid row must not raise a box, whichever way its cells are left.
            EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
            const auto& lista = *vt::f29::detailList(QString::fromLatin1(l.dialog));
            ASSERT_EQ(t.scalar("SELECT COUNT(*) FROM " + t.table(l.deta)).toInt(), 1);
            for (int c = 0; c < columnas; ++c)
                EXPECT_EQ(t.scalar(QStringLiteral("SELECT %1 FROM %2")
                                       .arg(QLatin1String(lista.columns[size_t(c)].field), t.table(l.deta)))
                              .toString(),
                          QString::fromUtf8(l.stored[size_t(c)]))
                    << lista.columns[size_t(c)].field;
            // The fees are skipped here because their code holds the PPM, which the Dbx09 test
            // checks.
            if (l.amount > 0)
                EXPECT_EQ(t.num(l.code), l.amount);
        }
}

// A stored credit corrected through its editor and left by every road: the stored row and the
// total under the list at once, the code's figure once closed, and the list opened again show it.
TEST(DetailListDialogs, AStoredRowCorrectedIsStoredWhicheverWayItIsLeft)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    enum class Road { Enter, Tab, ClickElsewhere, Cerrar, FrameClose };
    for (const auto& [road, name] : {std::pair{Road::Enter, "Enter"},
                                     {Road::Tab, "Tab"},
                                     {Road::ClickElsewhere, "a click on the total"},
                                     {Road::Cerrar, "Cerrar"},
                                     {Road::FrameClose, "the frame's close"}}) {
        SCOPED_TRACE(name);
        DialogMonth t(9, 2021);
        t.insert(t.table("DETA8"), {{"DETALLE", "Crédito A"}, {"CREDITO", 100.0}});
        t.set({{"DetTotc68", 1}, {"ndc68", 100.0}});
        // Reads the table each time it is called, so it can tell what is stored while the dialog
        // is still open.
        const auto credito = [&t] { return t.scalar("SELECT CREDITO FROM " + t.table("DETA8")).toDouble(); };
        t.navigate("frmF29_3_2020", 11, [&](QDialog& d) {
            // On these two roads the editor is still open when the dialog is closed, so the row
            // can only be stored by the closing itself.
            const bool abierta = road == Road::Cerrar || road == Road::FrameClose;
            // For the click on the total the editor is left open as well; the mouse click that
            // follows is what takes the user out of it.
            typeCell(d, 0, 1, QStringLiteral("1.500"),
                     road == Road::Enter ? CellLeave::Enter
                     : road == Road::Tab ? CellLeave::Tab
                                         : CellLeave::Open);
            if (road == Road::ClickElsewhere)
                QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("Texto(1)")), Qt::LeftButton);
            QCoreApplication::processEvents();
            // On the other roads the row and the total under the list must be up to date before
            // anything is closed.
            if (!abierta) {
                EXPECT_EQ(credito(), 1500) << "stored as it is left";
                EXPECT_EQ(label(d, "Texto(1)"), "1.500");
            }
            if (road == Road::FrameClose)
                d.close();
            else
                click(d, "Ok");
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(credito(), 1500);
        // A correction changes the stored row; it must not leave the old one beside a new one.
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM " + t.table("DETA8")).toInt(), 1);
        EXPECT_EQ(t.num("ndc68"), 1500);
        // The second opening reads everything again from the tables, so it shows that the screen
        // and the stored figures agree.
        t.navigate("frmF29_3_2020", 11, [&](QDialog& d) {
            EXPECT_EQ(cellText(d, 0, 1), "1.500") << "opened again";
            EXPECT_EQ(label(d, "Texto(1)"), "1.500");
            d.close();
        });
    }
}

// Seeded random clicks, keys and texts on the lists a Form 29 page opens, as the page sets them up, and on
// the page itself: its cells, their lists by F2 (closed by the user as they open).
TEST(DetailListDialogs, UnderRandomActsNeitherDieNorGiveATrainOfBoxes)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    for (const auto& [lista, celda] : {std::pair{"Dbx01", 4}, {"Dbx11", 11}, {"Dbx08", 16}}) {
        const QString nombre = QString::fromLatin1(lista);
        DialogMonth t(9, 2021);
        // The page sets the list up as it opens it.
        EXPECT_EQ(t.navigate("frmF29_3_2020", celda, [](QDialog& d) { d.reject(); }), nombre);
        vt::test::MonkeyWindow m;
        m.name = lista;
        m.acts = 1000;
        // The window is made through a function, so that the runner opens it itself. The name is
        // captured by value, and the caller receives a plain pointer to a dialog already shown.
        m.open = [nombre]() -> QWidget* {
            auto* d =
                new vt::dialogs::DetailListDialog(*vt::f29::detailList(nombre), vt::session::dialogProperties(nombre));
            // When the rows cannot be loaded, the dialog is deleted here and a null pointer
            // returned, so that an unfilled list is never shown.
            if (!d->load()) {
                delete d;
                return nullptr;
            }
            d->show();
            return d;
        };
        // These are the object names of the buttons the random acts may press, Ok among them, so
        // the list can be closed in the middle of a run.
        m.buttons = {QStringLiteral("Add"), QStringLiteral("Del"), QStringLiteral("Ok")};
        vt::test::runMonkey(t.messages(), m);
    }
    DialogMonth t(9, 2021);
    vt::test::MonkeyWindow m;
    m.name = "frmF29_3_2020";
    m.acts = 1000;
    // A cell's leave runs the form's checks, each telling its own rule once.
    m.boxesPerAct = 5;
    // Holds the page only while it is being opened and shown.
    std::unique_ptr<vt::pages::PageWindow> pagina;
    m.open = [&]() -> QWidget* {
        pagina = t.open(QStringLiteral("frmF29_3_2020"));
        if (!pagina)
            return nullptr;
        pagina->show();
        // Ownership passes to the runner with the pointer; if this variable kept it, the page
        // would be deleted twice.
        return pagina.release();
    };
    vt::test::runMonkey(t.messages(), m);
}

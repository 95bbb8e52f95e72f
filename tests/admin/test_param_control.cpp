// The parameter control on a real administration database: finds its controls by object
// name, types with QTest and checks the stored rows.
#include "admin/ParamControlRules.h"
#include "admin/ui/ParamControl2018.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/UserSession.h"
#include "tests/support/admin/AdminFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// GoogleTest builds this fixture anew for each test, so every test starts from its own database.
// The control is not made here: tests first store their rows and then call open(), because the
// control reads and derives values as it opens.
class ParamControl : public ::testing::Test {
protected:
    vt::test::AdminInstall install;
    std::unique_ptr<ParamControl2018> control;

    // Runs before the fixture's members are destroyed, and also after a failed ASSERT, so the
    // control is gone while its database still stands.
    void TearDown() override { control.reset(); }

    // The types used here are 1 for UF, 2 for UTM, 3 for IPC and 4 for the factors. PAR_REAL is 1
    // unless given, which sets these rows apart from a month typed in the control, stored with 0.
    void addRow(int tipo, int anio, int mes, double valor, int real = 1)
    {
        install.exec(
            QStringLiteral(
                "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, ?, ?)"),
            {tipo, anio, mes, valor, real});
    }
    QVariant valor(int tipo, int anio, int mes)
    {
        return install.scalar(
            QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?"),
            {tipo, anio, mes});
    }
    // Everything the control could have written, as text lines that two calls can compare. The row
    // keys are included, so a row deleted and stored again with the same value also shows as a
    // change.
    QStringList snapshot()
    {
        QStringList rows;
        vt::db::Error err;
        auto rs = install.db().openRecordset(
            QStringLiteral(
                "SELECT ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO ORDER BY ID_PAR"),
            err);
        while (err.ok() && !rs.eof()) {
            QStringList row;
            for (int i = 0; i < 6; ++i)
                row << rs.value(i).toString();
            rows << row.join(QLatin1Char(';'));
            rs.moveNext();
        }
        // Constant 6 holds the payment adjustment percentage and the last line counts the
        // taxpayers' settings. Both lie outside the parameter table but are written by the same
        // control.
        rows << install.scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 6")).toString();
        rows << QString::number(
            install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD")).toInt());
        return rows;
    }

    // A year of stored values: IPC of late 2020 and early 2021, UTM and factors of 2021.
    void seed()
    {
        // The points end in March 2021. A month's UTM needs the points two and three months before
        // it, so May, from March over February, is the last that can be derived.
        addRow(3, 2020, 10, 100);
        addRow(3, 2020, 11, 101);
        addRow(3, 2020, 12, 102);
        addRow(3, 2021, 1, 103);
        addRow(3, 2021, 2, 104);
        addRow(3, 2021, 3, 105);
        // The UTM that January 2021 is derived from.
        addRow(2, 2020, 12, 51000);
        for (int m = 1; m <= 12; ++m)
            addRow(2, 2021, m, 52000 + m);
        // The factors have thirteen entries, 0 to 12. The one of May lies below 1 to show that
        // what is displayed can differ from what is stored.
        for (int m = 0; m <= 12; ++m)
            addRow(4, 2021, m, m == 5 ? 0.95 : 1.01);
        addRow(1, 2021, 1, 29000.5);
    }

    // Opens the control as product 2. Rows it should see must be stored before this call.
    ParamControl2018& open()
    {
        control = std::make_unique<ParamControl2018>();
        control->Codigo_Producto = 2;
        // Called after the product is set, since the product decides what the control loads, such
        // as the activity period.
        control->ActivarControl();
        control->show();
        // The window must be active for the boxes to gain and lose focus, and several checks run
        // only when a box loses it.
        QApplication::setActiveWindow(control.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(control.get()));
        return *control;
    }
    // Looks a widget up by object name. A wrong name or type is reported by name and returns null.
    // The control owns the widget, so the pointer is good only until the control is replaced.
    template <class T>
    T* find(const QString& name)
    {
        T* w = control->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The same boxes serve several tabs: 1 to 12 are the months, 0 belongs to the factors, and 14
    // and 15 to the income tax tab.
    QLineEdit* box(int i) { return find<QLineEdit>(QStringLiteral("PAR_Valor(%1)").arg(i)); }
    // Clicks like a user, so the tab being left gets its chance to store or to refuse. Pass false
    // for expectSelected where a refusal is expected.
    void clickTab(int index, bool expectSelected = true)
    {
        auto* tabs = find<QTabBar>(QStringLiteral("TabGeneral"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        if (expectSelected) {
            // Ends only this helper when it fails; the calling test goes on.
            ASSERT_EQ(tabs->currentIndex(), index);
        }
    }
    // Sends real keys instead of setting the text, so the box's own filtering and its mark of a
    // change take part.
    void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
};

TEST_F(ParamControl, OpeningDerivesFromStoredPointsThenBrowsingAndClosingStoreNothing)
{
    seed();
    ParamControl2018& c = open();
    // Shown, the control derives the year's UTM from the points stored elsewhere; the months it
    // cannot derive keep their stored value.
    const double utm[6] = {0, 51510, 52025, 52545, 53070, 53601};
    // Each ratio of points is rounded before use: 51000 × 1.01 = 51510 for January, then 102 / 101
    // = 1.0099 counts as 1.01 and gives 52025 for February. The unrounded ratio would give 52020.
    for (int m = 1; m <= 5; ++m)
        EXPECT_DOUBLE_EQ(valor(2, 2021, m).toDouble(), utm[m]) << m;
    EXPECT_DOUBLE_EQ(valor(2, 2021, 6).toDouble(), 52006); // no April point yet
    EXPECT_DOUBLE_EQ(valor(4, 2021, 5).toDouble(), 0.95);
    // Taken after opening, because opening itself has just written the derived UTM.
    const QStringList before = snapshot();
    EXPECT_EQ(c.anioParametros(), 2021);
    EXPECT_EQ(c.tipoSeleccionado(), 3);
    EXPECT_EQ(box(1)->text(), QStringLiteral("103,00"));
    // A month without a stored point shows 0.
    EXPECT_EQ(box(4)->text(), QStringLiteral("0"));
    EXPECT_FALSE(c.modificado());

    // Starts and ends on the factors, so that tab is also filled a second time after the others
    // have used the same boxes.
    for (int tab : {3, 1, 2, 4, 5, 0, 3}) {
        clickTab(tab);
        if (tab == 3) {
            EXPECT_EQ(box(5)->text(), QStringLiteral("1,000")); // a stored 0.95 is shown as 1
            EXPECT_TRUE(box(0)->isVisibleTo(&c));
        }
    }
    // The year is found by its data, not by its position in the list. Going to 2020 and back
    // reloads the boxes twice, which must not count as a change.
    find<QComboBox>(QStringLiteral("cmbAnio"))
        ->setCurrentIndex(find<QComboBox>(QStringLiteral("cmbAnio"))->findData(2020));
    find<QComboBox>(QStringLiteral("cmbAnio"))
        ->setCurrentIndex(find<QComboBox>(QStringLiteral("cmbAnio"))->findData(2021));
    // Closing can store values, as the activity period test shows, so the comparison has to come
    // after it.
    c.Terminate();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join(" | ").toStdString();
}

TEST_F(ParamControl, TypedMonthIsStoredWhenLeavingTheTab)
{
    seed();
    open();
    clickTab(1); // UF
    EXPECT_EQ(box(1)->text(), QStringLiteral("29000,50"));
    typeInto(box(4), QStringLiteral("29x100.25")); // the letter is dropped, the period becomes a comma
    EXPECT_EQ(box(4)->text(), QStringLiteral("29100,25"));
    EXPECT_TRUE(control->modificado());
    clickTab(2); // leaving UF stores it
    EXPECT_DOUBLE_EQ(valor(1, 2021, 4).toDouble(), 29100.25);
    // A typed month is stored with PAR_REAL 0; January, which nobody typed, keeps its 1 below.
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_MES = 4")).toInt(),
        0);
    // Only the month typed: the other UF months keep what they had.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 1")).toInt(), 2);
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_MES = 1")).toInt(),
        1);
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("PAR_Valor(4)"))->isReadOnly()); // the UTM tab is locked
}

TEST_F(ParamControl, SavingIpcOfAPartialYearKeepsLaterMonths)
{
    seed();
    open();
    typeInto(box(4), QStringLiteral("106"));
    QTest::keyClick(box(4), Qt::Key_Return); // Enter moves on to May
    EXPECT_EQ(control->focusWidget(), box(5));
    // Saves directly, without leaving the tab. The UTM of the year is derived again in the same
    // save.
    ASSERT_TRUE(control->Guardar_Final(QStringLiteral("IPC")));

    EXPECT_DOUBLE_EQ(valor(3, 2021, 4).toDouble(), 106);
    // The control takes over the key of the row it has just inserted.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("ID_PAR(4)"))->text(),
              install
                  .scalar(QStringLiteral(
                      "SELECT ID_PAR FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_MES = 4 AND PAR_ANIO = 2021"))
                  .toString());
    // UTM: January from December 2020 × Nov/Oct (1.01), then Dec/Nov, Jan/Dec, Feb/Jan, Mar/Feb, Apr/Mar.
    const double utm[7] = {0, 51510, 52025, 52545, 53070, 53601, 54137};
    // April's new point reaches the UTM of June: 106 / 105 counts as 1.01, and 53601 × 1.01 =
    // 54137.
    for (int m = 1; m <= 6; ++m)
        EXPECT_DOUBLE_EQ(valor(2, 2021, m).toDouble(), utm[m]) << m;
    // From July on nothing can be derived: the stored values stay.
    for (int m = 7; m <= 12; ++m)
        EXPECT_DOUBLE_EQ(valor(2, 2021, m).toDouble(), 52000 + m) << m;
    // No November point yet: the stored factors stay as they were.
    EXPECT_DOUBLE_EQ(valor(4, 2021, 5).toDouble(), 0.95);
    EXPECT_DOUBLE_EQ(valor(4, 2021, 12).toDouble(), 1.01);
}

TEST_F(ParamControl, ZeroDivisorStopsTheWholeSave)
{
    seed();
    // A UTM of the following January is stored too, so the snapshot also shows that the refused
    // save leaves the next year alone.
    addRow(2, 2022, 1, 55000);
    open();
    const QStringList before = snapshot();
    // November's variation divides by October's point, which is empty and counts as 0.
    typeInto(box(11), QStringLiteral("110")); // November without October
    EXPECT_FALSE(control->Guardar_Final(QStringLiteral("IPC")));
    // Not even the November point itself may be stored, although it is a valid number.
    EXPECT_EQ(snapshot(), before);
    ASSERT_FALSE(install.messages().boxTexts().isEmpty());
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

// The save of a tab apart from the control: a write refused halfway (the month is stored, the
// UTM of the year is not) leaves every row as it was; a box without a number stores nothing.
TEST_F(ParamControl, GridSaveStandsOrFallsWhole)
{
    seed();
    vt::param::GridSave in;
    in.year = 2021;
    in.type = 3;
    in.ipc = true;
    const char* typed[13] = {"", "103", "104", "105", "106", "", "", "", "", "", "", "", ""};
    // The last field is true for April alone, the one point not stored yet. Only that month gets a
    // row, as the keys show at the end.
    for (int m = 1; m <= 12; ++m)
        in.boxes[m] = {QString::fromLatin1(typed[m]), true, m == 4};
    const QStringList before = snapshot();

    struct Case {
        const char* what;
        const char* box9;
        bool refuseUtm;
        int number;
        bool shown;
    };
    // The first case fails in the database, which shows its error in a box. The second fails
    // before that, on a text that is no number, and comes back with number 13 and no box.
    const Case cases[] = {
        {"UTM write refused", "", true, vt::db::jet::ValidationRule, true},
        {"box without a number", "1x", false, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        // The trigger stops updates of UTM rows only. April's IPC row is therefore accepted first
        // and has to be undone when the UTM fails.
        if (c.refuseUtm)
            install.exec(QStringLiteral("CREATE TRIGGER NoUtm BEFORE UPDATE ON ADM_PARAMETRO WHEN NEW.ID_TPA = 2 "
                                        "BEGIN SELECT RAISE(ABORT, 'UTM rechazada'); END"));
        // A copy, so that the text put in box 9 does not reach the other case or the final save.
        vt::param::GridSave caso = in;
        caso.boxes[9].text = QString::fromLatin1(c.box9);
        vt::param::GridSaveResult out;
        vt::db::Error err;
        EXPECT_FALSE(vt::param::saveParameterGrid(caso, out, err));
        EXPECT_EQ(err.number, c.number) << err.text.toStdString();
        EXPECT_EQ(out.shown, c.shown);
        EXPECT_EQ(install.messages().boxTexts().size(), c.shown ? 1 : 0);
        EXPECT_EQ(snapshot(), before);
        // The trigger has to go before the next case, whose failure must come from the box and not
        // from the database.
        if (c.refuseUtm)
            install.exec(QStringLiteral("DROP TRIGGER NoUtm"));
    }

    vt::param::GridSaveResult out;
    vt::db::Error err;
    // The unchanged input is now accepted, so the refused saves left nothing behind that blocks a
    // later one.
    ASSERT_TRUE(vt::param::saveParameterGrid(in, out, err)) << err.text.toStdString();
    EXPECT_EQ(out.keys[4], install
                               .scalar(QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO WHERE ID_TPA = 3 "
                                                      "AND PAR_ANIO = 2021 AND PAR_MES = 4"))
                               .toLongLong());
    // March was not marked as changed, so no row was written for it and its key stays 0.
    EXPECT_EQ(out.keys[3], 0);
    // The UTM is derived within the same save: 51000 × 1.01.
    EXPECT_DOUBLE_EQ(valor(2, 2021, 1).toDouble(), 51510);
}

TEST_F(ParamControl, VariationTableAndIncomeTaxBrackets)
{
    seed();
    addRow(2, 2021, 12, 54171);
    // Gives every UTM row of December 2021 the value 54171, the seeded 52012 included. Opening
    // cannot derive December, so this value remains and the brackets below are computed from it.
    install.exec(QStringLiteral(
        "UPDATE ADM_PARAMETRO SET PAR_VALOR = 54171 WHERE ID_TPA = 2 AND PAR_ANIO = 2021 AND PAR_MES = 12"));
    open();
    clickTab(4);
    EXPECT_EQ(find<QLabel>(QStringLiteral("Titulo_Parametro"))->text(), QStringLiteral("FACTORES DE ACTUALIZACIÓN"));
    // This tab belongs to no single parameter type.
    EXPECT_EQ(control->tipoSeleccionado(), 0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("txtMAR(0)"))->text(), QStringLiteral("1,030")); // 104 / 101
    // The divisor has reached February's own point: 104 / 104. The next row would divide by a
    // later month and stays blank.
    EXPECT_EQ(find<QLabel>(QStringLiteral("txtMAR(3)"))->text(), QStringLiteral("1,000"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("txtMAR(4)"))->text(), QString());

    clickTab(5);
    EXPECT_EQ(find<QLabel>(QStringLiteral("Titulo_IGC"))->text(),
              QStringLiteral("Impuesto Global Complementario - Año Trbutario 2022"));
    // Twelve times December's UTM: 12 × 54171.
    EXPECT_EQ(box(15)->text(), QStringLiteral("650052"));
    // A bracket starts one hundredth above the end of the one before: 13.5 × 650052 = 8775702,
    // plus 0.01.
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotD(2)"))->text(), QStringLiteral("8.775.702,01"));
    // 30 × 650052.
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotH(2)"))->text(), QStringLiteral("19.501.560,00"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotT(2)"))->text(), QStringLiteral("4,000%"));
    // 0.54 × 650052, the same as 4% of the 8775702 at which the bracket begins.
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotR(2)"))->text(), QStringLiteral("351.028,08"));
    // The last bracket has no upper limit, so words stand in place of an amount.
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotH(8)"))->text(), QStringLiteral("y más"));
    // Showing the year's percentage in the box stores nothing when leaving the tab.
    const QStringList before = snapshot();
    clickTab(0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ParamControl, BracketsOfEarlierYearsComeFromGlobalComp)
{
    QByteArray rango = "[RANGO2016]\r\n", factor = "[FACTOR2016]\r\n", rebaja = "[REBAJA2016]\r\n";
    // Limits and rebates are multiples of the yearly UTM. Each rebate grows by the limit times the
    // step in the rate, so the tax does not jump at a limit: 0.54 + 30 × (0.08 − 0.04) = 1.74.
    const char* r[8] = {"0", "13.5", "30", "50", "70", "90", "120", "150"};
    const char* f[8] = {"0", "0.04", "0.08", "0.135", "0.23", "0.304", "0.355", "0.4"};
    const char* re[8] = {"0", "0.54", "1.74", "4.49", "11.14", "17.8", "23.92", "31.42"};
    for (int i = 0; i < 8; ++i) {
        rango += "R" + QByteArray::number(i) + "=" + r[i] + "\r\n";
        // Leaves out the rate of bracket 3, so that loading it fails for one entry while the
        // others are found.
        if (i != 3)
            factor += "F" + QByteArray::number(i) + "=" + f[i] + "\r\n";
        rebaja += "RE" + QByteArray::number(i) + "=" + re[i] + "\r\n";
    }
    install.writeFile(QStringLiteral("bin/GlobalComp.ini"), rango + factor + rebaja);
    // The yearly UTM of 2016 is then 12 × 45000 = 540000.
    addRow(2, 2016, 12, 45000);
    open();
    clickTab(5);
    // Drops the messages of opening and of the first display, so the ones read below come from the
    // change of year.
    install.messages().clear();
    auto* anio = find<QComboBox>(QStringLiteral("cmbAnio"));
    anio->setCurrentIndex(anio->findData(2016));
    // The missing rate of bracket 3 is reported (once for each load) and keeps its earlier value.
    const QStringList texts = install.messages().boxTexts();
    ASSERT_FALSE(texts.isEmpty());
    // The number in the message is the entry's own, counted from 0: the missing F3.
    EXPECT_EQ(texts.front(),
              QStringLiteral("Error al recuperar el valor del factor para el tramo del global complementario 3 "
                             "desde 3l archivo GlobalComp.ini"));
    // The labels count from 1 and the file from 0, so RotT(2) shows F1.
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotT(2)"))->text(), QStringLiteral("4,000%"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotH(1)"))->text(), QStringLiteral("7.290.000,00")); // 13.5 × 540000
    EXPECT_EQ(find<QLabel>(QStringLiteral("RotH(8)"))->text(), QStringLiteral("y más"));
    EXPECT_EQ(box(14)->text(), QStringLiteral("1"));
}

TEST_F(ParamControl, PaymentAdjustmentPercentage)
{
    seed();
    open();
    clickTab(5);
    EXPECT_EQ(box(14)->text(), QStringLiteral("0")); // the 2021 entry of the table
    typeInto(box(14), QStringLiteral("150"));
    // The check runs when the box loses focus; typing alone does not start it.
    box(15)->setFocus(); // leaving the box checks it
    ASSERT_FALSE(install.messages().boxTexts().isEmpty());
    EXPECT_EQ(install.messages().lastBox()->text, QStringLiteral("El porcentaje no puede ser mayor a 100"));
    EXPECT_EQ(install.messages().lastBox()->title, QStringLiteral("% Reajuste de Pago"));
    clickTab(0, false); // refused again: back to the sixth tab
    EXPECT_EQ(find<QTabBar>(QStringLiteral("TabGeneral"))->currentIndex(), 5);
    // Constant 6 is where an accepted percentage is stored, so the refused one must not appear
    // there.
    EXPECT_NE(install.scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 6")).toString(),
              QStringLiteral("150"));

    install.messages().clear();
    typeInto(box(14), QStringLiteral("1.5"));
    box(15)->setFocus();
    // Shown with a comma but stored with a point, as the last check reads it.
    EXPECT_EQ(box(14)->text(), QStringLiteral("1,5"));
    clickTab(0);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 6")).toString(),
              QStringLiteral("1.5"));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

TEST_F(ParamControl, ActivityPeriodOfProductFive)
{
    seed();
    // The settings belong to a taxpayer and a product together, so the control needs both numbers
    // to find them.
    const int contrib = 7;
    install.exec(
        QStringLiteral(
            "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
            "CONST_CP_TIPO) VALUES (?, 3, 'MESINI_ACT', '3', 'INTEGER'), (?, 3, 'MESFIN_ACT', '10', 'INTEGER')"),
        {contrib, contrib});
    // Not opened through open(), which would set product 2. The window is not shown either; the
    // combos are changed from code.
    control = std::make_unique<ParamControl2018>();
    control->Codigo_Producto = 5;
    control->ID_Contribuyente = contrib;
    control->ID_Producto = 3;
    // Reads the stored period, so the product and the two keys have to be set before it.
    control->ActivarControl();
    auto* ini = find<QComboBox>(QStringLiteral("cmbMesIni"));
    auto* fin = find<QComboBox>(QStringLiteral("cmbMesFin"));
    EXPECT_EQ(control->MesINI_Act, 3);
    EXPECT_EQ(control->MesFIN_Act, 10);
    // The combos count from 0 and the months from 1: March is entry 2.
    EXPECT_EQ(ini->currentIndex(), 2);
    EXPECT_EQ(fin->currentIndex(), 9);

    fin->setCurrentIndex(1); // February, before March
    EXPECT_EQ(install.messages().lastBox()->text,
              QStringLiteral("El Mes de Término de actividad debe ser mayor al Mes de Inicio."));
    // The refused choice is taken back, so the combo again agrees with MesFIN_Act.
    EXPECT_EQ(fin->currentIndex(), 9);
    fin->setCurrentIndex(2); // the same month as the start is accepted
    EXPECT_EQ(control->MesFIN_Act, 3);

    // The changed period is written on closing, which is why the stored text is read only after
    // this call.
    control->Terminate();
    EXPECT_EQ(
        install
            .scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND "
                                   "CONST_CP_NOMBRE = 'MESFIN_ACT'"),
                    {contrib})
            .toString(),
        QStringLiteral("3"));

    // Product 2 ignores the stored period.
    control = std::make_unique<ParamControl2018>();
    // The assignment destroys the earlier control together with its combos, so ini and fin must
    // not be used from here on.
    control->Codigo_Producto = 2;
    control->ID_Contribuyente = contrib;
    control->ID_Producto = 3;
    control->ActivarControl();
    // The whole year, although March to March is stored for this taxpayer and product.
    EXPECT_EQ(control->MesINI_Act, 1);
    EXPECT_EQ(control->MesFIN_Act, 12);
    EXPECT_FALSE(find<QComboBox>(QStringLiteral("cmbMesIni"))->isVisibleTo(control.get()));
}

TEST_F(ParamControl, SpecialTableSettingBelongsToTheOpenTaxpayer)
{
    // The setting is looked up for the taxpayer in this global, so it must be set before the
    // control is shown.
    gIdContribuyente = 9;
    // Taxpayer 4 is there as a witness: its row must stay as it is when the box changes the
    // setting of taxpayer 9.
    install.exec(
        QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
                       "CONST_CP_TIPO) VALUES (9, 0, 'IGC_ESP', '1', 'INTEGER'), (4, 0, 'IGC_ESP', '0', 'INTEGER')"));
    open();
    auto* chk = find<QCheckBox>(QStringLiteral("ChkTBI"));
    EXPECT_TRUE(chk->isChecked()); // set from the open taxpayer's setting when shown

    // A real click unticks the box and stores the change at once, without a save or a change of
    // tab.
    chk->click();
    const QString sql =
        QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND ID_PROD = 0 "
                       "AND CONST_CP_NOMBRE = 'IGC_ESP'");
    EXPECT_EQ(install.scalar(sql, {9}).toString(), QStringLiteral("0"));
    EXPECT_EQ(install.scalar(sql, {4}).toString(), QStringLiteral("0"));
    // Still two rows: the existing setting was updated and no second one inserted.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD")).toInt(), 2);

    struct Case {
        const char* stored;
        int16_t expected;
    };
    // Only a stored 1 counts as set; another number such as 2 reads as 0. The value is changed
    // directly in the table, so each call has to read it again.
    for (const Case& c : {Case{"1", 1}, Case{"2", 0}, Case{"0", 0}}) {
        install.exec(QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? WHERE ID_CONTRIB = 9"),
                     {QString::fromLatin1(c.stored)});
        EXPECT_EQ(control->FNBusca_IGC_ESPECIAL(), c.expected) << c.stored;
    }
    gIdContribuyente = 5; // a taxpayer without the setting
    // A missing row gives 0, the same as a setting switched off, and shows no message.
    EXPECT_EQ(control->FNBusca_IGC_ESPECIAL(), 0);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join(" | ").toStdString();
}

} // namespace

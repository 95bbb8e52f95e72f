// Pellion's parameter control: the older edition of the program's control, on a real
// administration database, found by object names and driven with QTest.

#include "libraries/Pellion/ui/ParamControl.h"
#include "tests/support/Snapshot.h"
#include "tests/support/admin/AdminFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PellionParamControl : public ::testing::Test {
protected:
    vt::test::AdminInstall install;
    Pellion::ParamControl control;

    void addRow(int tipo, int anio, int mes, double valor)
    {
        install.exec(
            QStringLiteral(
                "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, ?, 1)"),
            {tipo, anio, mes, valor});
    }
    double valor(int tipo, int anio, int mes)
    {
        return install
            .scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND "
                                   "PAR_MES = ?"),
                    {tipo, anio, mes})
            .toDouble();
    }
    void open()
    {
        control.setCodigo_Producto(2);
        control.ActivarControl();
        control.resize(760, 560);
        control.show();
        QApplication::setActiveWindow(&control);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    }
    QTabBar* tabs() { return control.findChild<QTabBar*>(QStringLiteral("TabGeneral")); }
    void clickTab(int index) { QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center()); }
};

TEST_F(PellionParamControl, OlderLayoutWithoutTheSpecialTable)
{
    addRow(2, 2021, 12, 54000);
    open();
    ASSERT_NE(tabs(), nullptr);
    ASSERT_EQ(tabs()->count(), 6);
    EXPECT_EQ(tabs()->tabText(5), QStringLiteral("OTROS"));
    EXPECT_EQ(control.findChild<QWidget*>(QStringLiteral("frmParametroE")), nullptr);
    EXPECT_EQ(control.findChild<QWidget*>(QStringLiteral("ChkTBI")), nullptr);
    EXPECT_EQ(control.MesINI_Act(), 1);
    EXPECT_EQ(control.MesFIN_Act(), 12);

    clickTab(5);
    EXPECT_EQ(tabs()->currentIndex(), 5);
    EXPECT_TRUE(control.findChild<QFrame*>(QStringLiteral("frmOtros"))->isVisible());
    EXPECT_EQ(control.findChild<QLabel*>(QStringLiteral("Titulo_Parametro"))->text(), QStringLiteral("OTROS"));
    EXPECT_FALSE(control.findChild<QLineEdit*>(QStringLiteral("PAR_Valor(15)"))->isVisible()); // no UTA
    // The brackets in pesos through the year's UTA (December's UTM × 12): the second from 13.5 UTA.
    EXPECT_EQ(control.findChild<QLabel*>(QStringLiteral("RotD(2)"))->text(), QStringLiteral("8.748.000,01"));
    vt::test::snapshot(control, QStringLiteral("pellion_param_control_otros"));
    clickTab(0);
    vt::test::snapshot(control, QStringLiteral("pellion_param_control_ipc"));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join(" | ").toStdString();
}

// Saving the IPC of 2019 derives the UTM from the stored points and ratios alone: no fixed
// previous points and no fixed March of that year.
TEST_F(PellionParamControl, IpcSavedWithoutYearConstants)
{
    addRow(3, 2018, 10, 100);
    addRow(3, 2018, 11, 101);
    addRow(3, 2018, 12, 102);
    addRow(2, 2018, 12, 48000);
    open();
    auto* anio = control.findChild<QComboBox*>(QStringLiteral("cmbAnio"));
    anio->setCurrentIndex(anio->findData(2019));
    auto* enero = control.findChild<QLineEdit*>(QStringLiteral("PAR_Valor(1)"));
    enero->setFocus();
    enero->selectAll();
    QTest::keyClicks(enero, QStringLiteral("103"));
    clickTab(1); // leaving the IPC tab stores it

    EXPECT_DOUBLE_EQ(valor(3, 2019, 1), 103);
    EXPECT_DOUBLE_EQ(valor(2, 2019, 1), 48480); // 48000 × 101/100
    EXPECT_DOUBLE_EQ(valor(2, 2019, 2), 48965); // × 102/101
    EXPECT_DOUBLE_EQ(valor(2, 2019, 3), 49455); // × 103/102, not the fixed 48353
}

} // namespace

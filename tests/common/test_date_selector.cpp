// Year, month and day lists of a date range, wired as the entry dialogs wire them; placement.
#include "common/WindowPlacement.h"
#include "common/ui/DateSelector.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A dialog with the three lists, whose change handlers refill the next list.
class DateDialog : public QDialog {
public:
    explicit DateDialog(QDate min, QDate max)
    {
        sel.FechaMinima = min;
        sel.FechaMaxima = max;
        sel.ComboAnio = new QComboBox(this);
        sel.ComboAnio->setObjectName(QStringLiteral("cboAnio"));
        sel.ComboMes = new QComboBox(this);
        sel.ComboMes->setObjectName(QStringLiteral("cboMes"));
        sel.ComboDia = new QComboBox(this);
        sel.ComboDia->setObjectName(QStringLiteral("cboDia"));
        connect(sel.ComboAnio, &QComboBox::currentIndexChanged, this, [this](int i) {
            // Clearing a list also signals a change, with index -1; without this check the handler
            // would refill from item data that is not there.
            if (i >= 0)
                LlenaComboMeses(sel, static_cast<int16_t>(sel.ComboAnio->itemData(i).toInt()));
        });
        connect(sel.ComboMes, &QComboBox::currentIndexChanged, this, [this](int i) {
            // The days depend on both lists: February needs the year to know its length.
            if (i >= 0 && sel.ComboAnio->currentIndex() >= 0) {
                const auto year = static_cast<int16_t>(sel.ComboAnio->currentData().toInt());
                LlenaComboDias(sel, static_cast<int16_t>(sel.ComboMes->itemData(i).toInt()), year);
            }
        });
        // This comes last, once the range and both handlers are in place: choosing the first year
        // then fills the months, and the first month the days. Connected later, those two lists
        // would start empty.
        LlenaComboAnios(sel);
    }
    SelectorFecha sel;
};

QStringList texts(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

TEST(DateSelector, ListsFollowTheRange)
{
    DateDialog dlg(QDate(2020, 11, 15), QDate(2021, 2, 10));
    auto* years = dlg.findChild<QComboBox*>(QStringLiteral("cboAnio"));
    auto* months = dlg.findChild<QComboBox*>(QStringLiteral("cboMes"));
    auto* days = dlg.findChild<QComboBox*>(QStringLiteral("cboDia"));
    EXPECT_EQ(texts(years), QStringList({"2020", "2021"}));
    EXPECT_EQ(texts(months), QStringList({"Noviembre", "Diciembre"}));
    // The item data holds the month number, not its position: entry 0 is month 11.
    EXPECT_EQ(months->itemData(0).toInt(), 11);
    EXPECT_EQ(texts(days), numbers(15, 30));

    dlg.show();
    QTest::keyClick(years, Qt::Key_Down); // the user picks 2021
    EXPECT_EQ(years->currentText(), "2021");
    EXPECT_EQ(texts(months), QStringList({"Enero", "Febrero"}));
    EXPECT_EQ(texts(days), numbers(1, 31));
    // setCurrentIndex signals like a user's choice, so the days refill and stop at the maximum, 10
    // February.
    months->setCurrentIndex(1);
    EXPECT_EQ(texts(days), numbers(1, 10));

    // Outside the range: selections cleared, entries kept.
    LlenaComboMeses(dlg.sel, 2019);
    // The month handler skips -1, so the day list keeps its ten entries for the checks below.
    EXPECT_EQ(months->currentIndex(), -1);
    EXPECT_EQ(months->count(), 2);
    // A day is selected first, so that the -1 checked next can only come from the call.
    days->setCurrentIndex(3);
    LlenaComboDias(dlg.sel, 3, 2021);
    EXPECT_EQ(days->currentIndex(), -1);
    EXPECT_EQ(days->count(), 10);
}

TEST(DateSelector, LeapFebruaryAndSettingADate)
{
    DateDialog year2020(QDate(2020, 1, 1), QDate(2020, 12, 31));
    LlenaComboDias(year2020.sel, 2, 2020);
    EXPECT_EQ(texts(year2020.sel.ComboDia), numbers(1, 29));

    DateDialog dlg(QDate(2020, 11, 15), QDate(2021, 2, 10));
    // January is not among the months of 2020 listed at the start, so the year must be set and its
    // handler run before the month can be found.
    EXPECT_TRUE(FijaFechaCombos(dlg.sel, QDate(2021, 1, 20)));
    EXPECT_EQ(dlg.sel.ComboAnio->currentText(), "2021");
    EXPECT_EQ(dlg.sel.ComboMes->currentText(), "Enero");
    EXPECT_EQ(dlg.sel.ComboDia->currentText(), "20");
    EXPECT_FALSE(FijaFechaCombos(dlg.sel, QDate(2022, 1, 20)));
    // Year and month are both listed here; only the day, one before the minimum, makes it fail.
    EXPECT_FALSE(FijaFechaCombos(dlg.sel, QDate(2020, 11, 14)));

    DateDialog empty(QDate(2022, 1, 1), QDate(2021, 1, 1));
    EXPECT_EQ(empty.sel.ComboAnio->count(), 0);
    EXPECT_FALSE(FijaFechaCombos(empty.sel, QDate(2021, 6, 1)));
}

TEST(WindowPlacement, CentreAndKeepOnScreen)
{
    const QSizeF screen(15360, 11520);
    // With 2 the position given is ignored: (15360 - 6000) / 2 = 4680 and (11520 - 4000) / 2 =
    // 3760.
    EXPECT_EQ(vt::placeOnScreen(QPointF(0, 0), QSizeF(6000, 4000), screen, 2), QPointF(4680, 3760));
    // Taller than the screen: the bottom ends at the screen's bottom.
    EXPECT_EQ(vt::placeOnScreen(QPointF(100, 100), QSizeF(6000, 12000), screen, 0), QPointF(100, -480));
    // A position off the top left is not moved to 0: the window is centred on both axes.
    EXPECT_EQ(vt::placeOnScreen(QPointF(-10, -10), QSizeF(6000, 4000), screen, 0), QPointF(4680, 3760));
    // 14000 + 6000 passes 15360, so x becomes 15360 - 6000 = 9360 while y stays.
    EXPECT_EQ(vt::placeOnScreen(QPointF(14000, 100), QSizeF(6000, 4000), screen, 0), QPointF(9360, 100));
    EXPECT_EQ(vt::splashPosition(QSizeF(6000, 4000), screen), QPointF(4680, 4048));
}

} // namespace

#pragma once
// Typing an amount into a grid cell through the grid's own editor, as the user does: the editor
// opened with F2 or by the first digit typed on the cell, and left with Enter, Tab or a click on the
// row's first cell.

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <span>

namespace vt::test {

enum class EditStart { F2, FirstDigit };
enum class EditLeave { Enter, Tab, Click };

inline const char* leaveName(EditLeave leave)
{
    return leave == EditLeave::Enter ? ", Enter" : leave == EditLeave::Tab ? ", Tab" : ", a click";
}

// The amounts typed the Chilean way and what each stands for.
struct TypedAmount {
    const char* text;
    double amount;
};
inline constexpr TypedAmount kTypedAmounts[] = {{"500.000", 500000}, {"1.234.567", 1234567}, {"500000", 500000}};

inline QLineEdit* openCellEditor(QTableView* grid)
{
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

inline void typeThroughEditor(QTableView* grid, int row, int column, const QString& text, EditStart start,
                              EditLeave leave)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QCoreApplication::processEvents();
    if (start == EditStart::F2)
        QTest::keyClick(grid, Qt::Key_F2);
    else
        QTest::keyClicks(grid, text.left(1));
    QLineEdit* editor = openCellEditor(grid);
    ASSERT_TRUE(editor) << "no editor at " << row << "," << column;
    if (start == EditStart::F2) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
    } else {
        QTest::keyClicks(editor, text.mid(1));
    }
    EXPECT_EQ(editor->text(), text);
    if (leave == EditLeave::Click)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    else
        QTest::keyClick(editor, leave == EditLeave::Enter ? Qt::Key_Return : Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Every typed amount, both ways into the editor and both ways out of it.
inline void forEachTypedAmount(const std::function<void(const TypedAmount&, EditStart, EditLeave)>& run,
                               std::span<const TypedAmount> amounts = kTypedAmounts)
{
    for (const TypedAmount& a : amounts)
        for (const EditStart start : {EditStart::F2, EditStart::FirstDigit})
            for (const EditLeave leave : {EditLeave::Enter, EditLeave::Tab, EditLeave::Click}) {
                SCOPED_TRACE(testing::Message() << a.text << (start == EditStart::F2 ? ", F2" : ", typed straight in")
                                                << leaveName(leave));
                run(a, start, leave);
            }
}

} // namespace vt::test

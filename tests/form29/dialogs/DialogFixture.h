#pragma once
// A Form 29 month with its page windows and the detail dialogs registered, and the moves of a user
// in a detail dialog: picture buttons clicked, grid cells typed through their editors.

#include "common/ui/PictureButtons.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/dialogs/DetailDialogs.h"
#include "form29/dialogs/DetailListDialog.h"
#include "platform/dbf/Dbf.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/support/Snapshot.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vt::test {

struct DialogMonth : PageMonth {
    DialogMonth(int month, int year) : PageMonth(month, year)
    {
        IniciaRegistroDbf();
        vt::dialogs::registerDetailDialogs();
    }

    // The period's row of the month-close table, with one column set.
    void monthCloseRow(const char* column, double value)
    {
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive), 1);
        e.appendBlank();
        e.put("ANIO", QString::number(gAnoTrabajo));
        e.put("MES", vt::f29::workingMonthTwoDigits());
        e.put(column, value);
        e.close();
    }
    double monthClose(const char* column)
    {
        bool found = false;
        EXPECT_TRUE(vt::f29::openPeriodClose(found));
        EXPECT_TRUE(found);
        const double v = vt::dbf::engine().getDouble(column);
        CerrarBaseDbf(1);
        return v;
    }

    // F2 on a page cell with `play` driving the dialog that opens; the dialog's name, empty when
    // none opened.
    QString navigate(const char* window, int cell, std::function<void(QDialog&)> play)
    {
        QString abierto;
        messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            play(d);
        });
        auto w = open(QString::fromLatin1(window));
        EXPECT_TRUE(w);
        if (!w)
            return {};
        w->show();
        TextNumero* c = w->tnoMonto(cell);
        EXPECT_TRUE(c);
        if (c)
            QTest::keyClick(c, Qt::Key_F2);
        shownCell = c ? c->value() : 0;
        messages().onModal({});
        return abierto;
    }
    double shownCell = 0;
};

// A month on the older layout: FORM29_mm as the month record, one row in each work table.
struct OlderMonth : DialogMonth {
    explicit OlderMonth(int month = 9, int year = 2021) : DialogMonth(month, year)
    {
        vt::db::Error err;
        EXPECT_TRUE(vt::f29::createOldForm29Table(vt::f29::f29Database(), month, err)) << err.text.toStdString();
        const QString mm = vt::f29::workingMonthTwoDigits();
        for (const char* tabla : {"FORM29_", "SINPPM_", "TOLMAR_"})
            exec(QStringLiteral("INSERT INTO %1%2 DEFAULT VALUES").arg(QLatin1String(tabla), mm));
        openRecord();
    }
    void openRecord()
    {
        vt::db::Error err;
        gRsF29 = vt::f29::f29Database().openEditable("SELECT * FROM FORM29_" + vt::f29::workingMonthTwoDigits(), err);
        ASSERT_TRUE(err.ok());
    }
};

inline void click(QWidget& window, const char* button)
{
    auto* b = window.findChild<BtnTR*>(QLatin1String(button));
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
}

inline vt::dialogs::DetailGrid* grid(QWidget& d) { return d.findChild<vt::dialogs::DetailGrid*>("Detalles"); }

// Types a cell through its editor and presses Enter, as the user does.
// How a typed cell is left: Enter, Tab, a click on the next cell of the row (on its first from the
// last), or not at all (the editor open for the dialog's button).
enum class CellLeave { Enter, Tab, Click, Open };

inline void typeCell(QWidget& d, int row, int column, const QString& text, CellLeave leave = CellLeave::Enter)
{
    auto* g = grid(d);
    const QModelIndex i = g->model()->index(row, column);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto openEditor = [g] {
        for (QWidget* e : g->viewport()->findChildren<QWidget*>(QStringLiteral("Editor")))
            if (e->isVisible())
                return e;
        return static_cast<QWidget*>(nullptr);
    };
    // Agregar and Tab leave the editor of the cell open.
    if (g->currentIndex() != i || !openEditor()) {
        g->setCurrentIndex(i);
        QCoreApplication::processEvents();
        g->edit(i);
    }
    QWidget* editor = openEditor();
    ASSERT_TRUE(editor) << "no editor at " << row << "," << column;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        line = static_cast<QComboBox*>(editor)->lineEdit();
    line->selectAll();
    QTest::keyClicks(line, text);
    switch (leave) {
    case CellLeave::Enter: QTest::keyClick(line, Qt::Key_Return); break;
    case CellLeave::Tab: QTest::keyClick(line, Qt::Key_Tab); break;
    case CellLeave::Click: {
        const int next = column + 1 < g->model()->columnCount() ? column + 1 : 0;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, next)).center());
        break;
    }
    case CellLeave::Open: break;
    }
    QCoreApplication::processEvents();
}

inline QString cellText(QWidget& d, int row, int column)
{
    return grid(d)->model()->index(row, column).data().toString();
}
inline QString label(QWidget& d, const char* name) { return d.findChild<QLabel*>(QLatin1String(name))->text(); }
inline TextNumero* number(QWidget& d, const char* name) { return d.findChild<TextNumero*>(QLatin1String(name)); }

} // namespace vt::test

// A figure typed on the sales page of a month behind its books and the cell left with Tab, while another
// program holds the Form 29 file during one statement of that leave (or from it on): the month's feed,
// the page read again, the cell's store and its recalculation. Either nothing is told and the figure is
// stored, or one box names the file; when the figure was not stored that box says so and the cell shows
// the stored figure again. VT_SWEEP_SHARD "i/n" takes every n-th statement from the i-th.

#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "form29/feed/StoredFigures.h"
#include "platform/db/Database.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/StatementHoldSweep.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Span = vt::test::StatementHold::Span;

bool inShard(int k)
{
    const QStringList shard = qEnvironmentVariable("VT_SWEEP_SHARD").split(QLatin1Char('/'));
    const int n = shard.size() == 2 ? shard[1].toInt() : 0;
    return n <= 1 || (k - 1) % n == shard[0].toInt();
}

class TypedUnderAHeldFeed : public vt::test::MainWindowMonth, public ::testing::WithParamInterface<Span> {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
        ASSERT_NO_FATAL_FAILURE(purchaseInTheBooksOnly());
        main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(0);
        main().cmbForm29_Click();
        ASSERT_EQ(main().CurFrm()->objectName(), QStringLiteral("frmF29_1_2016"));
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        vt::db::Error err;
        // Each statement the hold meets waits this long before it is refused.
        ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err)) << err.text.toStdString();
    }
    // The month behind its books again (the opening's feed refused), 503 back to 0 and the page showing it.
    void behind()
    {
        // The user on 503 already: no other cell is left under the hold.
        vt::test::fromEventLoop([this] { cell503()->setFocus(); });
        ASSERT_NO_FATAL_FAILURE(openingFiguresHeld(true));
        ASSERT_TRUE(gRsF29.requery() && gRsF29.moveFirst() && gRsF29.edit()
                    && gRsF29.setValue(QStringLiteral("ndc503"), 0) && gRsF29.update());
        QMetaObject::invokeMethod(main().CurFrm(), "frmDisplay");
        ASSERT_TRUE(vt::feed::openMonthBehindBooks());
        ASSERT_TRUE(cell503()->hasFocus());
        install.messages().clear();
    }
    // "1" typed in 503 and the cell left with a real Tab, inside the program's loop: what 503 shows then.
    TextNumero* cell503() { return main().CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)")); }
    QString typeAndLeave()
    {
        TextNumero* celda = cell503();
        vt::test::fromEventLoop([&] {
            celda->selectAll();
            QTest::keyClicks(celda, QStringLiteral("1"));
            vt::test::realKey(Qt::Key_Tab);
        });
        return celda->text();
    }
};

TEST_P(TypedUnderAHeldFeed, EachStatementHeld)
{
    const QString retenido =
        QFileInfo(vt::f29::f29Database().path()).fileName() + QStringLiteral(": otro programa lo tiene en uso.");
    const QString noGrabada = QStringLiteral("La cifra ingresada no se grabó.");
    std::vector<std::string> sentencias;
    ASSERT_NO_FATAL_FAILURE(behind());
    {
        vt::test::StatementHold traza(vt::f29::f29Database(), 0);
        typeAndLeave();
        sentencias = traza.statements();
    }
    ASSERT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(record("ndc503"), 1);
    ASSERT_EQ(record("ndc77"), 190000);
    int retenidas = 0;
    for (int k = 1; k <= int(sentencias.size()); ++k) {
        if (!inShard(k))
            continue;
        SCOPED_TRACE(std::to_string(k) + ": " + sentencias[size_t(k - 1)]);
        ASSERT_NO_FATAL_FAILURE(behind());
        QString mostrada;
        {
            vt::test::StatementHold hold(vt::f29::f29Database(), k, GetParam());
            mostrada = typeAndLeave();
            retenidas += hold.held();
        }
        const QStringList cajas = install.messages().boxTexts();
        const bool grabada = record("ndc503") == 1;
        if (cajas.isEmpty()) {
            EXPECT_TRUE(grabada);
            EXPECT_EQ(record("ndc77"), 190000);
            continue;
        }
        ASSERT_EQ(cajas.size(), 1) << cajas.join('|').toStdString();
        EXPECT_TRUE(cajas[0].contains(retenido)) << cajas[0].toStdString();
        EXPECT_EQ(cajas[0].endsWith(noGrabada), !grabada) << cajas[0].toStdString();
        EXPECT_EQ(mostrada, grabada ? QStringLiteral("1") : QStringLiteral("0"));
    }
    EXPECT_GT(retenidas, 0);
}

INSTANTIATE_TEST_SUITE_P(SalesPage, TypedUnderAHeldFeed, ::testing::Values(Span::OneStatement, Span::ToTheEnd),
                         [](const auto& info) { return info.param == Span::ToTheEnd ? "ToTheEnd" : "OneStatement"; });

} // namespace

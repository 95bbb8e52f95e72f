// The credit page chosen while the month is behind its books (a purchase in the books that no feed has
// stored yet), another program holding the Form 29 file during one statement of that choice (or from it
// on): the month's feed, its recalculation and the page's read. Every cell the page then shows, and the
// month record, is either all of the month fed and recalculated (as the unheld choice gives it) or all of
// the month as it stood, and then one box names the file; the next choice with the file free gives the
// unheld figures. Also the program killed inside the feed and its recalculation: the next start gives
// them whole. VT_SWEEP_SHARD "i/n" takes every n-th statement from the i-th.

#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "form29/feed/StoredFigures.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/Database.h"
#include "platform/db/internal/DbInternal.h"
#include "platform/fs/Files.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/KillAtWrite.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/StatementHoldSweep.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Span = vt::test::StatementHold::Span;
using Figures = std::map<QString, QString>;

bool inShard(int k)
{
    const QStringList shard = qEnvironmentVariable("VT_SWEEP_SHARD").split(QLatin1Char('/'));
    const int n = shard.size() == 2 ? shard[1].toInt() : 0;
    return n <= 1 || (k - 1) % n == shard[0].toInt();
}

// What differs in `now` from every entry of `expected` ("name=expected/now"); empty when none does.
std::string differences(const Figures& expected, const Figures& now)
{
    std::string texto;
    for (const auto& [nombre, valor] : expected)
        if (const auto it = now.find(nombre); it == now.end() || it->second != valor)
            texto += nombre.toStdString() + "=" + valor.toStdString() + "/"
                     + (it == now.end() ? std::string("-") : it->second.toStdString()) + " ";
    return texto;
}

class CreditPageHeld : public vt::test::MainWindowMonth {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
        ASSERT_NO_FATAL_FAILURE(purchaseInTheBooksOnly());
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        shortWaits();
    }
    // Each statement a hold meets waits 1 ms before it is refused, through the program's own wait, which
    // marks the file given up as the real one does.
    static void shortWaits()
    {
        vt::db::detail::waitForLocks(static_cast<sqlite3*>(vt::f29::f29Database().nativeHandle()), 1);
    }
    // The purchase in the month's books or out of them (dated in October).
    void purchaseIn(bool in)
    {
        vt::db::Database libros;
        vt::db::Error err;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        ASSERT_TRUE(libros.execute(QStringLiteral("UPDATE FacturaCompras SET nMesWrk = ? WHERE ndIVA = 190000"),
                                   QVariantList{in ? 11 : 10}, err))
            << err.text.toStdString();
    }
    void choose(int index)
    {
        vt::test::fromEventLoop([&] {
            main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(index);
            main().cmbForm29_Click();
        });
    }
    // The month as it stood: fed and recalculated without the purchase, then the purchase in the books
    // and the month behind them (the opening's feed refused), the sales page in view.
    void asItStood()
    {
        ASSERT_NO_FATAL_FAILURE(purchaseIn(false));
        ASSERT_NO_FATAL_FAILURE(openingFiguresHeld(true));
        choose(0);
        ASSERT_FALSE(vt::feed::openMonthBehindBooks()) << install.messages().boxTexts().join('|').toStdString();
        ASSERT_FALSE(vt::f29::recalculationPending());
        ASSERT_NO_FATAL_FAILURE(purchaseIn(true));
        ASSERT_NO_FATAL_FAILURE(openingFiguresHeld(true));
        ASSERT_TRUE(vt::feed::openMonthBehindBooks());
        install.messages().clear();
    }
    // Every cell of the page in view, as it shows it.
    Figures shown()
    {
        Figures f;
        for (const TextNumero* c : main().CurFrm()->findChildren<TextNumero*>())
            if (!c->isHidden())
                f[c->objectName()] = c->text();
        return f;
    }
    // Every column of the month record as the file holds it.
    static Figures stored()
    {
        Figures f;
        gRsF29.requery();
        gRsF29.moveFirst();
        // A column the start lays out anew is 0 where an older record left it Null.
        for (int i = 0; i < gRsF29.fieldCount(); ++i)
            f[gRsF29.fieldName(i)] = gRsF29.value(i).isNull() ? QStringLiteral("0") : gRsF29.value(i).toString();
        return f;
    }
    // The credit page as it shows the month: its 520 and 537.
    std::pair<QString, QString> credit()
    {
        auto* p = main().CurFrm();
        return {p->findChild<TextNumero*>(QStringLiteral("tnoMonto(14)"))->text(),
                p->findChild<TextNumero*>(QStringLiteral("tnoMonto(29)"))->text()};
    }
};

class CreditPageHeldSweep : public CreditPageHeld, public ::testing::WithParamInterface<Span> {};

TEST_P(CreditPageHeldSweep, EachStatementHeld)
{
    const QString retenido =
        QFileInfo(vt::f29::f29Database().path()).fileName() + QStringLiteral(": otro programa lo tiene en uso.");
    // The month as it stood, on the credit page of a month not behind its books.
    ASSERT_NO_FATAL_FAILURE(asItStood());
    const Figures grabadoAntes = stored();
    ASSERT_NO_FATAL_FAILURE(purchaseIn(false));
    choose(1);
    ASSERT_EQ(main().CurFrm()->objectName(), QStringLiteral("frmF29_2_2020"));
    const Figures antes = shown();
    ASSERT_TRUE(stored() == grabadoAntes) << differences(stored(), grabadoAntes);
    ASSERT_EQ(credit(), std::pair(QStringLiteral("0"), QStringLiteral("0")));
    // Unheld: the month fed and recalculated.
    ASSERT_NO_FATAL_FAILURE(asItStood());
    std::vector<std::string> sentencias;
    {
        vt::test::StatementHold traza(vt::f29::f29Database(), 0);
        choose(1);
        sentencias = traza.statements();
    }
    ASSERT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    const Figures despues = shown();
    const Figures grabadoDespues = stored();
    ASSERT_EQ(credit(), std::pair(QStringLiteral("190.000"), QStringLiteral("190.000")));
    ASSERT_FALSE(despues == antes);

    int retenidas = 0;
    for (int k = 1; k <= int(sentencias.size()); ++k) {
        if (!inShard(k))
            continue;
        SCOPED_TRACE(std::to_string(k) + ": " + sentencias[size_t(k - 1)]);
        ASSERT_NO_FATAL_FAILURE(asItStood());
        vt::test::ModalBoxes cajas(install.messages());
        {
            vt::test::StatementHold hold(vt::f29::f29Database(), k, GetParam());
            choose(1);
            retenidas += hold.held();
        }
        const QStringList textos = install.messages().boxTexts();
        EXPECT_LE(textos.size(), 1) << textos.join('|').toStdString();
        EXPECT_EQ(cajas.texts(), textos);
        const Figures vista = shown();
        const Figures grabado = stored();
        const bool alimentado = vista == despues;
        EXPECT_TRUE(alimentado || vista == antes)
            << "fed: " << differences(despues, vista) << "\nas it stood: " << differences(antes, vista);
        EXPECT_TRUE(grabado == (alimentado ? grabadoDespues : grabadoAntes))
            << differences(grabado, alimentado ? grabadoDespues : grabadoAntes);
        if (!textos.isEmpty())
            EXPECT_TRUE(textos[0].contains(retenido)) << textos[0].toStdString();
        else
            EXPECT_TRUE(alimentado);
        // The next choice with the file free.
        install.messages().clear();
        choose(0);
        choose(1);
        EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_TRUE(shown() == despues) << differences(despues, shown());
        EXPECT_TRUE(stored() == grabadoDespues) << differences(stored(), grabadoDespues);
    }
    EXPECT_GT(retenidas, 0);
}

// The program killed at each write of the credit page's choice to the Form 29 file, its journal and the
// book totals file (the feed and its recalculation, one work): the next start gives the month fed and
// recalculated, on the page and in the file, as the unkilled choice does.
TEST_F(CreditPageHeld, KilledAtEachWriteTheNextStartGivesTheMonthWhole)
{
    ASSERT_NO_FATAL_FAILURE(asItStood());
    const QByteArray f29 = QFileInfo(vt::f29::f29Database().path()).fileName().toLocal8Bit();
    // The totals file is written whole under a temporary name beside it.
    const QByteArray totales =
        (QFileInfo(vt::fs::findFile(vt::test::sessionTotalsFile())).absolutePath() + QLatin1Char('/')).toLocal8Bit();
    const struct {
        const char* name;
        QByteArray text;
    } archivos[] = {{"Form 29 file", f29}, {"book totals folder", totales}};
    const Figures despues = [&] {
        choose(1);
        return shown();
    }();
    const Figures grabadoDespues = stored();
    ASSERT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(credit(), std::pair(QStringLiteral("190.000"), QStringLiteral("190.000")));

    for (const auto& archivo : archivos) {
        long muertes = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::string(archivo.name) + ": killed at write " + std::to_string(n));
            ASSERT_NO_FATAL_FAILURE(asItStood());
            // The choice ended before a write n: every write of it was a kill.
            if (!vt::test::killat::killedAt(archivo.text.constData(), n, [&] { choose(1); }))
                break;
            ++muertes;
            ASSERT_NO_FATAL_FAILURE(restart());
            shortWaits();
            main().show();
            install.messages().clear();
            choose(0);
            choose(1);
            EXPECT_TRUE(install.messages().boxTexts().isEmpty())
                << install.messages().boxTexts().join('|').toStdString();
            EXPECT_TRUE(shown() == despues) << differences(despues, shown());
            // The start adds its columns to a record of before: the month's figures are those it had.
            EXPECT_EQ(differences(grabadoDespues, stored()), "");
        }
        EXPECT_GT(muertes, 3) << archivo.name;
    }
}

INSTANTIATE_TEST_SUITE_P(MonthBehindItsBooks, CreditPageHeldSweep,
                         ::testing::Values(Span::OneStatement, Span::ToTheEnd),
                         [](const auto& info) { return info.param == Span::ToTheEnd ? "ToTheEnd" : "OneStatement"; });

} // namespace

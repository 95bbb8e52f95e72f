// The remainder, capped and composed amount dialogs and the 14 bis notice: their rules as tables,
// and each opened from its page cell, writing the month record as the user closes it.

#include "admin/TaxpayerRules.h"
#include "admin/ValorPeriodo.h"
#include "books/store/BooksSession.h"
#include "form29/LineCode.h"
#include "form29/PageVersions.h"
#include "form29/dialogs/AmountDialogs.h"
#include "form29/recalc/CodeDetails.h"
#include "form29/recalc/Recalculation.h"
#include "platform/dbf/Dbf.h"
#include "platform/locale/Locale.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/StatementHoldSweep.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <cmath>
#include <functional>

using vt::test::click;
using vt::test::DialogMonth;
using vt::test::label;
using vt::test::number;

TEST(AmountDialogRules, RemaindersAndFactors)
{
    struct Remainder {
        double a, va, vb;
        double utm, pesos;
    };
    for (const Remainder& r :
         {Remainder{1000000, 50000, 50500, 20, 1010000}, Remainder{1234567, 51029, 51489, 24.19, 1245519},
          Remainder{1000, 0, 50000, 0, 0}, Remainder{1000, 50000, 0, 0.02, 0}}) {
        SCOPED_TRACE(testing::Message() << r.a << " at " << r.va << "/" << r.vb);
        const auto x = vt::f29::CalculaRemanenteActualizado(r.a, r.va, r.vb);
        EXPECT_DOUBLE_EQ(x.utmA, r.utm);
        EXPECT_DOUBLE_EQ(x.utmB, r.utm);
        EXPECT_EQ(x.pesosB, r.pesos);
    }
    EXPECT_EQ(vt::f29::monthCloseColumn("NDC504TR"), "Valor1");
    EXPECT_EQ(vt::f29::monthCloseColumn("ndc737Tr"), "Valor13");
    EXPECT_EQ(vt::f29::monthCloseColumn("ndc999Tr"), "");
    EXPECT_EQ(vt::f29::nextMonthYearText(12, 2021), "Enero 2022");

    // The next period: December 2012 takes 40005 whatever is loaded.
    EXPECT_EQ(vt::f29::nextPeriodUtm("201212", 41000), 40005);
    EXPECT_EQ(vt::f29::nextPeriodUtm("201211", 41000), 41000);
    EXPECT_DOUBLE_EQ(vt::f29::remainderInUtm(800100, 40005), 20);
    EXPECT_DOUBLE_EQ(vt::f29::remainderInUtm(2500000, 51489), 48.55);
    EXPECT_EQ(vt::f29::remainderInUtm(2500000, 0), 0);

    // The IPC factor never lowers a remainder.
    EXPECT_DOUBLE_EQ(vt::f29::updateFactor(102.5, 102.1), 1.004);
    EXPECT_DOUBLE_EQ(vt::f29::updateFactor(101.9, 102.3), 1);
    EXPECT_DOUBLE_EQ(vt::f29::updateFactor(101.9, 0), 1);
    vt::f29::Code722Input in{2021, 3, 0, QVariant(), 0, false, 1.004};
    auto r = vt::f29::code722(in);
    EXPECT_TRUE(r.readPrevious);
    r = vt::f29::code722(in, 1500000);
    EXPECT_TRUE(r.write);
    EXPECT_EQ(r.remanente, 1500000);
    EXPECT_EQ(r.codigo722, 1506000);
    in.ndc724Ant = 0.0; // a stored 0 is used; the previous month is not read again
    EXPECT_FALSE(vt::f29::code722(in).readPrevious);
    // A 722 typed on the page without a previous remainder stands until one is typed.
    vt::f29::Code722Input tecleado{2021, 3, 5000, QVariant(), 0, false, 1.004};
    r = vt::f29::code722(tecleado);
    EXPECT_FALSE(r.write);
    EXPECT_FALSE(r.readPrevious);
    EXPECT_EQ(r.codigo722, 5000);
    tecleado.typed = true;
    tecleado.shown = 1000000;
    r = vt::f29::code722(tecleado);
    EXPECT_TRUE(r.write);
    EXPECT_EQ(r.codigo722, 1004000);
    in.mes = 1;
    EXPECT_FALSE(vt::f29::code722(in).write);
    // Untouched, nothing that changes nothing is written: no remainder found for a month that stores
    // none, nor the 722 the stored remainder makes.
    vt::f29::Code722Input vacio{2021, 3, 0, QVariant(), 0, false, 1.004};
    EXPECT_FALSE(vt::f29::code722(vacio, 0).write);
    EXPECT_TRUE(vt::f29::code722(vacio, 1000).write);
    vt::f29::Code722Input hecho{2021, 3, 100400, 100000.0, 0, false, 1.004};
    r = vt::f29::code722(hecho);
    EXPECT_FALSE(r.write);
    EXPECT_EQ(r.codigo722, 100400);
    // A 722 typed over a stored remainder that does not make it stands until a remainder is typed.
    vt::f29::Code722Input sobre{2021, 3, 150000, 100000.0, 0, false, 1.004};
    r = vt::f29::code722(sobre);
    EXPECT_FALSE(r.write);
    EXPECT_EQ(r.codigo722, 150000);
    EXPECT_EQ(r.remanente, 100000);
    sobre.typed = true;
    sobre.shown = 100000;
    r = vt::f29::code722(sobre);
    EXPECT_TRUE(r.write);
    EXPECT_EQ(r.codigo722, 100400);

    // Code 721: the parts shown for the record's 721.
    const struct {
        double a6, a11, c721, shown6;
        bool make;
    } partes[] = {{150000, 0, 150000, 150000, true},
                  {150000, 0, 200000, 200000, true},
                  {0, 0, 200000, 200000, true},
                  {20000, 50000, 90000, 40000, true},
                  {20000, 50000, 30000, 20000, false}};
    for (const auto& p : partes) {
        SCOPED_TRACE(testing::Message() << p.a6 << "/" << p.a11 << " for " << p.c721);
        const auto x = vt::f29::code721Parts(p.a6, p.a11, p.c721);
        EXPECT_EQ(x.a6, p.shown6);
        EXPECT_EQ(x.a11, p.a11);
        EXPECT_EQ(x.makeCode, p.make);
    }
    EXPECT_TRUE(vt::f29::art11WithinCap(100000, 250000));
    EXPECT_FALSE(vt::f29::art11WithinCap(100000, 250001));
    EXPECT_TRUE(vt::f29::art11WithinCap(0, 0));
    EXPECT_FALSE(vt::f29::art11Locked(2010, 6));
    EXPECT_TRUE(vt::f29::art11Locked(2010, 7));

    // The advance VAT parts: the book by line.
    for (const int line : {77, 80, 89})
        EXPECT_EQ(vt::f29::adjustmentBook(line), 3);
    EXPECT_EQ(vt::f29::adjustmentBook(98), 4);
}

TEST(AmountDialogRules, AdvanceTotalCaptionByPeriod)
{
    DialogMonth t(6, 2015);
    EXPECT_EQ(vt::f29::adjustmentTotalCaption("201506", QString::fromUtf8(" Total 88, Código 555"), 555),
              QString::fromUtf8(" Total 88, Código 555"));
    EXPECT_EQ(vt::f29::adjustmentTotalCaption("201507", " x", 556), QString::fromUtf8("Total Línea ")
                                                                        + QString::number(TraerLineaCodigoF29("556"))
                                                                        + QString::fromUtf8(", Código 556"));
}

TEST(AmountDialogs, Dbx54WhoseCloseRecordCannotBeWrittenLeavesTheMonthAsItWas)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    gUtmMes[9] = 50000;
    gUtmMesSiguiente = 50500;
    // A close table whose carried remainder field cannot take a million.
    const QString cierre = t.folder() + "TolCier.dbf";
    QFile::remove(cierre);
    ASSERT_EQ(vt::dbf::Engine::createTable(cierre, {{"ANIO", 'C', 4, 0}, {"MES", 'C', 2, 0}, {"Valor1", 'N', 3, 0}}),
              vt::dbf::Status::Ok);
    t.monthCloseRow("Valor1", 1.0);
    ASSERT_EQ(vt::dbf::Engine::createIndex(cierre, t.folder() + "TolCi_01.idx", "ANIO+MES"), vt::dbf::Status::Ok);
    t.set({{"ndc504Tr", 800000.0}, {"ndc504", 0.0}});
    t.navigate("frmF29_2_2020", 20, [&](QDialog& d) {
        vt::test::typeInto(number(d, "tnoPesosA"), "1000000");
        click(d, "Aceptar");
        EXPECT_TRUE(d.isVisible()) << "the dialog stays";
        ASSERT_FALSE(t.messages().boxTexts().isEmpty());
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith("No se pudo grabar en la tabla de cierre de mes"));
        click(d, "Cancelar");
    });
    EXPECT_EQ(t.num("ndc504Tr"), 800000);
    // The page's recalculation after the dialog restates the remainder that stayed: 800,000, not
    // the 1,000,000 typed.
    EXPECT_EQ(t.num("ndc504"), 808000);
    EXPECT_EQ(t.monthClose("Valor1"), 1);
}

// Enter in the typed field of a code dialog with the guide and help buttons ("L", "?"), as it opens, on the
// program's real boxes from a running loop: no help page asked for (no box), the dialog's own Enter.
TEST(AmountDialogs, EnterInACodeDialogPressesNoHelpButton)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Caso {
        const char* window;
        int cell;
        const char* dialog;
    };
    const Caso casos[] = {
        {"frmF29_2_2020", 20, "Dbx54"}, {"frmF29_3_2020", 10, nullptr}, {"frmF29_3_2020", 12, nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.window) + " cell " + std::to_string(c.cell));
        DialogMonth t(9, 2021);
        gUtmMes[9] = 50000;
        gUtmMesSiguiente = 50500;
        t.set({{"ndc504Tr", 500000.0}});
        vt::test::ModalBoxes cajas(t.messages());
        bool ayudas = false;
        const QString abierto = t.navigate(c.window, c.cell, [&](QDialog& d) {
            ayudas = d.findChild<QPushButton*>(QStringLiteral("Libro")) && d.findChild<QPushButton*>("Help");
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            vt::test::fromEventLoop([&] {
                vt::test::realKey(Qt::Key_Return);
                QTest::qWait(60);
            });
            if (d.isVisible())
                d.reject();
        });
        if (c.dialog) {
            EXPECT_EQ(abierto, QLatin1String(c.dialog));
        }
        EXPECT_TRUE(ayudas) << abierto.toStdString() << " has no guide and help buttons";
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join('|').toStdString();
    }
}

TEST(AmountDialogs, Dbx54AcceptedWritesBothFieldsAndTheMonthCloseAsTheSalesReloadDoes)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    gUtmMes[9] = 50000;
    gUtmMesSiguiente = 50500;
    t.monthCloseRow("Valor1", 1.0);
    t.set({{"ndc504Tr", 800000.0}, {"ndc504", 0.0}});
    const QString abierto = t.navigate("frmF29_2_2020", 20, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Remanente Crédito Fiscal Mes Anterior"));
        EXPECT_EQ(number(d, "tnoPesosB")->value(), 808000);
        EXPECT_EQ(label(d, "lblB"), "Octubre 2021");
        vt::test::typeInto(number(d, "tnoPesosA"), "1000000");
        EXPECT_EQ(number(d, "tnoUTMA")->value(), 20);
        EXPECT_EQ(number(d, "tnoPesosB")->value(), 1010000);
        vt::test::snapshot(d, "Dbx54");
        click(d, "Aceptar");
    });
    EXPECT_EQ(abierto, "Dbx54");
    EXPECT_EQ(t.num("ndc504Tr"), 1000000);
    EXPECT_EQ(t.num("ndc504"), 1010000);
    EXPECT_EQ(t.monthClose("Valor1"), 1000000);

    // The sales reload recomputes the same with no window, from new UTM values.
    t.set({{"ndc504", 0.0}});
    gUtmMesSiguiente = 51000;
    t.messages().clear();
    RecargaVentasF29();
    EXPECT_EQ(t.num("ndc504"), 1020000);
    EXPECT_EQ(t.num("ndc504Tr"), 1000000);
    EXPECT_EQ(t.monthClose("Valor1"), 1000000);
    for (const auto& c : t.messages().calls())
        EXPECT_NE(c.kind, vt::msg::ScriptedMessages::Call::Modal);

    // Cancelar writes nothing.
    t.navigate("frmF29_2_2020", 20, [&](QDialog& d) {
        vt::test::typeInto(number(d, "tnoPesosA"), "5");
        click(d, "Cancelar");
    });
    EXPECT_EQ(t.num("ndc504Tr"), 1000000);
}

// A refused figure over the carried remainder and the focus moved onto "Cancelar" by Shift+Tab: the
// refusal is told as the focus moves, the field kept with what the dialog's answer leaves in it, and
// nothing is stored unseen; "Cancelar" then keeps the remainder.
TEST(AmountDialogs, Dbx54ARefusedFigureMovedOntoCancelarIsTold)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    gUtmMes[9] = 50000;
    gUtmMesSiguiente = 50500;
    t.monthCloseRow("Valor1", 500000.0);
    t.set({{"ndc504Tr", 500000.0}, {"ndc504", 0.0}});
    t.navigate("frmF29_2_2020", 20, [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        TextNumero* campo = number(d, "tnoPesosA");
        campo->setFocus();
        QCoreApplication::processEvents();
        campo->setText("1.5");
        QTest::keyClick(campo, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(t.messages().boxTexts(), QStringList{QString::fromUtf8("El ingreso debe ser numérico.")});
        EXPECT_EQ(QApplication::focusWidget(), campo) << "the refused figure was left";
        EXPECT_EQ(campo->text(), "0");
        click(d, "Cancelar");
    });
    EXPECT_EQ(t.num("ndc504Tr"), 500000);
    EXPECT_EQ(t.monthClose("Valor1"), 500000);
}

TEST(AmountDialogs, Dbx55ShowsDecember2012AtItsOwnUtmAndLeavesTheGlobal)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(12, 2012);
    gUtmMesSiguiente = 41000;
    t.set({{"ndc77", 800100.0}});
    vt::dialogs::Dbx55 d({{"cCaption", "Remanente"}, {"fRemMesSig", 800100.0}});
    EXPECT_EQ(number(d, "tnoValorUTM")->value(), 40005);
    EXPECT_DOUBLE_EQ(number(d, "tnoUTM")->value(), 20);
    EXPECT_EQ(label(d, "lblUtmMes"), " Valor UTM Mes de Enero 2013");
    EXPECT_EQ(gUtmMesSiguiente, 41000);
    d.show();
    vt::test::snapshot(d, "Dbx55");
}

// The code-130 remainder's caption fits the dialog's title bar whole, beside the frame's buttons.
TEST(AmountDialogs, Dbx55IsWideEnoughForItsCaption)
{
    DialogMonth t(6, 2019);
    const QString caption = QString::fromUtf8("Remanente Crédito especial Empresas Constructoras");
    vt::dialogs::Dbx55 d({{"cCaption", caption}, {"fRemMesSig", 1000.0}});
    d.show();
    QFont negrita = QApplication::font("QMdiSubWindowTitleBar");
    negrita.setBold(true); // as a desktop's title bar draws it
    const QFontMetrics titulo(negrita);
    EXPECT_GE(d.width(), titulo.horizontalAdvance(caption) + 3 * d.style()->pixelMetric(QStyle::PM_TitleBarButtonSize))
        << d.width();
    vt::test::snapshot(d, "Dbx55_130");
}

TEST(AmountDialogs, Dbx60RefusesAboveTheCapThenWrites)
{
    DialogMonth t(6, 2010);
    t.set({{"A20326", 0.0}, {"A20351", 0.0}, {"ndc721", 0.0}});
    t.navigate("frmF29_3_2020", 31, [&](QDialog& d) {
        EXPECT_TRUE(number(d, "tnoArt11")->isEnabled());
        vt::test::typeInto(number(d, "tnoArt6"), "100000");
        vt::test::typeInto(number(d, "tnoArt11"), "250001");
        click(d, "Aceptar");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith(QString::fromUtf8("Crédito articulo 11")));
        EXPECT_EQ(t.num("ndc721"), 0);
        vt::test::typeInto(number(d, "tnoArt11"), "250000");
        vt::test::snapshot(d, "Dbx60");
        click(d, "Aceptar");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.num("ndc721"), 350000);
    EXPECT_EQ(t.num("A20326"), 100000);
    EXPECT_EQ(t.num("A20351"), 250000);
}

// October 2021, 200.000 of Sence credit typed into 721 on the withholdings page, whose PPM of
// 73.200 takes part of it (723 = 73.200, 724 = 126.800): the dialog shows the credit as the Article 6
// part, the one the period lets the user change, and Cerrar untouched keeps 721, 723 and 724, in the
// record and after "Recálculo". A part typed in the dialog is stored as it stands, 0 too.
TEST(AmountDialogs, Dbx60OverA721TypedOnThePageKeepsIt)
{
    const struct {
        const char* typed; // into the Article 6 credit; none: Cerrar untouched
        double c721, c723, c724;
    } cases[] = {{nullptr, 200000, 73200, 126800}, {"150000", 150000, 73200, 76800}, {"0", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        DialogMonth t(10, 2021);
        t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 7320000}});
        t.ppm({{"TotVta", 7320000}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 0}, {"TasaPPM", 1}});
        t.set({{"A20326", QVariant()}, {"A20351", QVariant()}, {"ndc721", 0.0}, {"ndc722", 0.0}, {"ndc724_ANT", 0.0}});
        auto page = t.open(QStringLiteral("frmF29_3_2020"));
        ASSERT_TRUE(page);
        page->show();
        vt::test::typeInto(page->tnoMonto(31), QStringLiteral("200000"));
        RecalculaF29(0, -1, -1);
        ASSERT_EQ(t.num("ndc721"), 200000);
        ASSERT_EQ(t.num("ndc723"), 73200);
        ASSERT_EQ(t.num("ndc724"), 126800);
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            EXPECT_EQ(number(d, "tnoArt6")->value(), 200000);
            EXPECT_EQ(number(d, "tnoArt11")->value(), 0);
            EXPECT_FALSE(number(d, "tnoArt11")->isEnabled());
            if (!c.typed)
                vt::test::snapshot(d, "Dbx60-typed-on-the-page");
            if (c.typed)
                vt::test::typeInto(number(d, "tnoArt6"), QString::fromLatin1(c.typed));
            click(d, "Aceptar");
            EXPECT_FALSE(d.isVisible());
        });
        QTest::keyClick(page->tnoMonto(31), Qt::Key_F2);
        t.messages().onModal({});
        ASSERT_EQ(abierto, QStringLiteral("Dbx60"));
        for (const bool recalculado : {false, true}) {
            SCOPED_TRACE(recalculado ? "after the recalculation" : "in the record");
            if (recalculado)
                RecalculaF29(0, -1, -1);
            EXPECT_EQ(t.num("ndc721"), c.c721);
            // Untouched, the dialog stores nothing: the parts stay unset.
            EXPECT_EQ(t.num("A20326"), c.typed ? c.c721 : 0);
            EXPECT_EQ(t.num("A20351"), 0);
            EXPECT_EQ(t.num("ndc723"), c.c723);
            EXPECT_EQ(t.num("ndc724"), c.c724);
        }
        EXPECT_EQ(page->tnoMonto(31)->value(), c.c721);
    }
}

// The month's credit typed on the page over parts stored earlier (October 2021, PPM 73.200): the
// dialog opened again shows the typed 721 with the stored Article 11 credit, and left untouched
// (Cerrar or Escape) keeps 721, 723 and 724 as typed, in the record, the page's cell and after
// "Recálculo". A typed 721 below the stored Article 11 credit cannot be split so: the stored parts
// are shown and an untouched Cerrar stores nothing.
TEST(AmountDialogs, Dbx60OverPartsStoredEarlierKeepsTheTyped721)
{
    const struct {
        double a6, a11; // a11 0: a6 typed into the dialog and closed; else both set in the record
        const char* typed;
        double c721, shown6, c723, c724;
    } cases[] = {
        {150000, 0, "200000", 200000, 200000, 73200, 126800},
        {90000, 0, "40000", 40000, 40000, 40000, 0},
        {20000, 50000, "30000", 30000, 20000, 30000, 0},
        // Split as 10.000 and 50.000, past the cap: untouched, the dialog still closes quietly.
        {20000, 50000, "60000", 60000, 10000, 60000, 0},
    };
    for (const auto& c : cases)
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.a6 << "/" << c.a11 << " then " << c.typed << (escape ? ", Escape" : ", Cerrar"));
            DialogMonth t(10, 2021);
            t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 7320000}});
            t.ppm({{"TotVta", 7320000}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 0}, {"TasaPPM", 1}});
            t.set({{"A20326", QVariant()},
                   {"A20351", QVariant()},
                   {"ndc721", 0.0},
                   {"ndc722", 0.0},
                   {"ndc724_ANT", 0.0}});
            auto page = t.open(QStringLiteral("frmF29_3_2020"));
            ASSERT_TRUE(page);
            page->show();
            const auto abre = [&](const std::function<void(QDialog&)>& play) {
                QString abierto;
                t.messages().onModal([&](QDialog& d) {
                    abierto = d.objectName();
                    d.show();
                    play(d);
                });
                QTest::keyClick(page->tnoMonto(31), Qt::Key_F2);
                t.messages().onModal({});
                EXPECT_EQ(abierto, QStringLiteral("Dbx60"));
            };
            if (c.a11 == 0)
                abre([&](QDialog& d) {
                    vt::test::typeInto(number(d, "tnoArt6"), QString::number(c.a6, 'f', 0));
                    click(d, "Aceptar");
                });
            else
                t.set({{"A20326", c.a6}, {"A20351", c.a11}, {"ndc721", c.a6 + c.a11}});
            ASSERT_EQ(t.num("A20326"), c.a6);
            vt::test::typeInto(page->tnoMonto(31), QString::fromLatin1(c.typed));
            RecalculaF29(0, -1, -1);
            ASSERT_EQ(t.num("ndc721"), c.c721);
            t.messages().clear();
            abre([&](QDialog& d) {
                EXPECT_EQ(number(d, "tnoArt6")->value(), c.shown6);
                EXPECT_EQ(number(d, "tnoArt11")->value(), c.a11);
                if (escape)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    click(d, "Aceptar");
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
            for (const bool recalculado : {false, true}) {
                SCOPED_TRACE(recalculado ? "after the recalculation" : "in the record");
                if (recalculado)
                    RecalculaF29(0, -1, -1);
                EXPECT_EQ(t.num("ndc721"), c.c721);
                EXPECT_EQ(t.num("ndc723"), c.c723);
                EXPECT_EQ(t.num("ndc724"), c.c724);
            }
            EXPECT_EQ(page->tnoMonto(31)->value(), c.c721);
        }
}

// From July 2009 to June 2010 the remainder is that of the Article 6 credit: a 721 typed on the page
// is that credit, so 724 is what it leaves over the PPM it covers, whichever way the dialog opened
// over it is left (Escape, Cerrar untouched), in the record and after "Recálculo"; never a negative
// remainder carried on.
TEST(AmountDialogs, Dbx60OverA721TypedInTheArticle6PeriodLeavesItsRemainder)
{
    const struct {
        int month, year;
        bool ppm; // 73.200 of PPM from the month's sales
        const char* typed;
        double c723, c724;
    } cases[] = {
        {3, 2010, true, "200000", 73200, 126800},
        {1, 2010, false, "40000", 0, 40000},
        {6, 2010, true, "73200", 73200, 0},
    };
    for (const auto& c : cases)
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.year * 100 + c.month << (escape ? ", Escape" : ", Cerrar"));
            DialogMonth t(c.month, c.year);
            if (c.ppm) {
                t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 7320000}});
                t.ppm({{"TotVta", 7320000}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 0}, {"TasaPPM", 1}});
            }
            t.set({{"A20326", QVariant()}, {"A20351", QVariant()}, {"ndc721", 0.0}, {"ndc722", 0.0}});
            const QString ventana = vt::f29::pageWindowName(3, c.month, c.year);
            auto page = t.open(ventana);
            ASSERT_TRUE(page) << ventana.toStdString();
            page->show();
            vt::test::typeInto(page->tnoMonto(31), QString::fromLatin1(c.typed));
            RecalculaF29(0, -1, -1);
            EXPECT_EQ(t.num("ndc723"), c.c723);
            EXPECT_EQ(t.num("ndc724"), c.c724) << "before the dialog opens";
            t.messages().clear();
            QString abierto;
            t.messages().onModal([&](QDialog& d) {
                abierto = d.objectName();
                d.show();
                EXPECT_EQ(number(d, "tnoArt6")->value(), QString::fromLatin1(c.typed).toDouble());
                if (escape)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    click(d, "Aceptar");
                EXPECT_FALSE(d.isVisible());
            });
            QTest::keyClick(page->tnoMonto(31), Qt::Key_F2);
            t.messages().onModal({});
            ASSERT_EQ(abierto, QStringLiteral("Dbx60"));
            EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
            for (const bool recalculado : {false, true}) {
                SCOPED_TRACE(recalculado ? "after the recalculation" : "in the record");
                if (recalculado)
                    RecalculaF29(0, -1, -1);
                EXPECT_EQ(t.num("ndc721"), QString::fromLatin1(c.typed).toDouble());
                EXPECT_EQ(t.num("ndc723"), c.c723);
                EXPECT_EQ(t.num("ndc724"), c.c724);
            }
        }
}

// March 2010 with 73.200 of PPM: the parts typed into "Detalle cod. 721" and closed. The PPM covers
// the Article 11 credit too, so the Article 6 remainder is what the PPM leaves of the credit, never
// below 0. By hand: 20.000 + 50.000 = 70.000 within 73.200, 723 = 70.000 and nothing left; 60.000 +
// 10.000 the same; 100.000 alone, 723 = 73.200 and 26.800 left; 30.000 alone, all of it used.
TEST(AmountDialogs, Dbx60PartsInTheArticle6PeriodNeverLeaveARemainderBelowZero)
{
    const struct {
        double a6, a11, c723, c724;
    } cases[] = {
        {20000, 50000, 70000, 0},
        {60000, 10000, 70000, 0},
        {100000, 0, 73200, 26800},
        {30000, 0, 30000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a6 << " + " << c.a11);
        DialogMonth t(3, 2010);
        t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 7320000}});
        t.ppm({{"TotVta", 7320000}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 0}, {"TasaPPM", 1}});
        t.set({{"A20326", QVariant()}, {"A20351", QVariant()}, {"ndc721", 0.0}, {"ndc722", 0.0}});
        auto page = t.open(vt::f29::pageWindowName(3, 3, 2010));
        ASSERT_TRUE(page);
        page->show();
        QString abierto;
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            vt::test::typeInto(number(d, "tnoArt6"), QString::number(c.a6, 'f', 0));
            vt::test::typeInto(number(d, "tnoArt11"), QString::number(c.a11, 'f', 0));
            click(d, "Aceptar");
            EXPECT_FALSE(d.isVisible());
        });
        QTest::keyClick(page->tnoMonto(31), Qt::Key_F2);
        t.messages().onModal({});
        ASSERT_EQ(abierto, QStringLiteral("Dbx60"));
        EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
        for (const bool recalculado : {false, true}) {
            SCOPED_TRACE(recalculado ? "after the recalculation" : "as the dialog closed");
            if (recalculado)
                RecalculaF29(0, -1, -1);
            EXPECT_EQ(t.num("ndc721"), c.a6 + c.a11);
            EXPECT_EQ(t.num("ndc723"), c.c723);
            EXPECT_EQ(t.num("ndc724"), c.c724);
        }
    }
}

// April 2010 after a March stored with a remainder below 0 (as an earlier version left it): the
// code 722 dialog finds no remainder to restate.
TEST(AmountDialogs, Dbx59TakesNoRemainderFromAPreviousMonthBelowZero)
{
    DialogMonth t(4, 2010);
    if (t.scalar(QStringLiteral("SELECT COUNT(*) FROM F29_03")).toInt() == 0)
        t.exec(QStringLiteral("INSERT INTO F29_03 DEFAULT VALUES"));
    t.exec(QStringLiteral("UPDATE F29_03 SET ndc724 = -50000"));
    t.set({{"ndc722", 0.0}, {"ndc724_ANT", QVariant()}});
    const QString abierto = t.navigate(vt::f29::pageWindowName(3, 4, 2010).toLatin1().constData(), 32, [&](QDialog& d) {
        EXPECT_EQ(number(d, "tnoRemPesos")->value(), 0);
        EXPECT_EQ(number(d, "tnoUTM")->value(), 0);
        click(d, "Aceptar");
    });
    EXPECT_EQ(abierto, "Dbx59");
    EXPECT_EQ(t.num("ndc722"), 0);
    EXPECT_EQ(t.num("ndc724_ANT"), 0);
}

// Code 722 typed on the page in a month without a previous remainder (ndc724_ANT empty, the previous
// month holding no 724), in April 2019 without PPM and in September 2021 with PPM 73.200: an opening
// of "Detalle cod. 722" left untouched (Escape or Cerrar) stores nothing, so a 722 typed afterwards
// stands at the next untouched opening, in the record, the page's cell and after "Recálculo". Typed
// over a remainder stored through the dialog, it stands too.
TEST(AmountDialogs, Dbx59KeepsA722TypedOnThePage)
{
    const struct {
        int month, year;
        bool ppm;
        const char* remainder; // typed into the dialog at the first opening; none: left untouched
        double c722, c723, c724;
    } cases[] = {
        {4, 2019, false, nullptr, 150000, 0, 150000},
        {9, 2021, true, nullptr, 150000, 73200, 76800},
        {9, 2021, true, "100000", 150000, 73200, 76800},
    };
    for (const auto& c : cases)
        for (const bool escapeFirst : {false, true})
            for (const bool escapeLast : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.year * 100 + c.month << (c.remainder ? " over a remainder" : "")
                                                << (escapeFirst ? ", Escape" : ", Cerrar") << " then "
                                                << (escapeLast ? "Escape" : "Cerrar"));
                DialogMonth t(c.month, c.year);
                if (c.ppm) {
                    t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 7320000}});
                    t.ppm({{"TotVta", 7320000}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 0}, {"TasaPPM", 1}});
                }
                t.set({{"ndc721", 0.0}, {"ndc722", 0.0}, {"ndc724_ANT", QVariant()}});
                auto page = t.open(QStringLiteral("frmF29_3_2020")); // the withholdings page of every period here
                ASSERT_TRUE(page);
                page->show();
                const auto abre = [&](bool escape, const char* remanente) {
                    QString abierto;
                    t.messages().onModal([&](QDialog& d) {
                        abierto = d.objectName();
                        d.show();
                        // The restated remainder is the one its fields make, whatever the 722 on the page.
                        EXPECT_EQ(number(d, "tnoUTM")->value(),
                                  std::round(number(d, "tnoRemPesos")->value() * number(d, "tnoValorUTM")->value()));
                        if (remanente)
                            vt::test::typeInto(number(d, "tnoRemPesos"), QString::fromLatin1(remanente));
                        if (escape)
                            QTest::keyClick(&d, Qt::Key_Escape);
                        else
                            click(d, "Aceptar");
                        EXPECT_FALSE(d.isVisible());
                    });
                    QTest::keyClick(page->tnoMonto(32), Qt::Key_F2);
                    t.messages().onModal({});
                    EXPECT_EQ(abierto, QStringLiteral("Dbx59"));
                };
                abre(escapeFirst, c.remainder);
                if (!c.remainder) {
                    // Nothing of its own to store: no remainder of 0, and no rows of 0 in the code store.
                    EXPECT_TRUE(t.stored("ndc724_ANT").isNull()) << t.stored("ndc724_ANT").toString().toStdString();
                    for (const char* codigo : {"755", "756", "757"})
                        EXPECT_TRUE(t.storeValue(codigo).isNull()) << codigo;
                }
                vt::test::typeInto(page->tnoMonto(32), QStringLiteral("150000"));
                ASSERT_EQ(t.num("ndc722"), 150000);
                t.messages().clear();
                abre(escapeLast, nullptr);
                EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
                EXPECT_EQ(t.num("ndc722"), c.c722);
                EXPECT_EQ(page->tnoMonto(32)->value(), c.c722);
                RecalculaF29(0, -1, -1);
                EXPECT_EQ(t.num("ndc722"), c.c722);
                EXPECT_EQ(t.num("ndc723"), c.c723);
                EXPECT_EQ(t.num("ndc724"), c.c724);
            }
}

// The code 722 dialog stores nothing from an opening that did not read all it shows: a previous
// month whose record cannot be read (its table gone), or a read of the opening that another real
// process's hold refused, whoever answered it (the heading's line). It is told, the dialog is not
// shown and the previous remainder stays empty, so that the next opening, once all can be read,
// takes it from the previous month.
TEST(AmountDialogs, Dbx59StoresNothingFromAnOpeningNotAllRead)
{
    const struct {
        const char* what;
        const char* told;
    } cases[] = {{"previous month unreadable", nullptr},
                 {"heading held", "No se pudo leer TOLF2921.mdb: otro programa lo tiene en uso."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogMonth t(9, 2021);
        if (t.scalar(QStringLiteral("SELECT COUNT(*) FROM F29_08")).toInt() == 0)
            t.exec(QStringLiteral("INSERT INTO F29_08 DEFAULT VALUES"));
        t.exec(QStringLiteral("UPDATE F29_08 SET ndc724 = 150000"));
        t.set({{"ndc722", 0.0}, {"ndc724_ANT", QVariant()}});
        gCodigoF29 = 722;
        bool mostrado = false;
        t.messages().onModal([&](QDialog& d) {
            mostrado = true;
            d.reject();
        });
        const auto abre = [] { vt::session::routines().windows.at(QStringLiteral("Dbx59"))(); };
        // Past the data layer, which renames no table.
        const auto renombra = [](const char* sql) {
            ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(vt::f29::f29Database().nativeHandle()), sql, nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
        };
        t.messages().clear();
        if (c.told) {
            t.exec(QStringLiteral("PRAGMA busy_timeout = 1"));
            vt::test::StatementHold hold(vt::f29::f29Database(), [](int, std::string_view sql) {
                return sql.find("F29_Linea_Codigo") != std::string_view::npos;
            });
            abre();
            ASSERT_TRUE(hold.held());
            EXPECT_TRUE(t.messages().boxTexts().contains(QString::fromUtf8(c.told)))
                << t.messages().boxTexts().join('|').toStdString();
        } else {
            renombra("ALTER TABLE F29_08 RENAME TO F29_08_aparte");
            abre();
            EXPECT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join('|').toStdString();
            renombra("ALTER TABLE F29_08_aparte RENAME TO F29_08");
        }
        EXPECT_FALSE(mostrado);
        EXPECT_EQ(t.num("ndc722"), 0);
        EXPECT_TRUE(t.stored("ndc724_ANT").isNull()) << t.stored("ndc724_ANT").toString().toStdString();
        // Opened again with all of it readable: the previous month's remainder.
        t.messages().clear();
        abre();
        EXPECT_TRUE(mostrado);
        EXPECT_EQ(t.num("ndc724_ANT"), 150000);
        EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
    }
}

TEST(AmountDialogs, Dbx29ShowsTheKindOfNoticeAndTheDetailStaysClosed)
{
    DialogMonth t(9, 2021);
    QString texto;
    t.shell().onShowAviso14Bis = [] {
        const auto& w = vt::session::routines().windows;
        w.at("Dbx29")();
        return true;
    };
    gRegimen14Bis = 1; // not indicated
    gContribCargado = 1;
    const QString abierto = t.navigate("frmF29_3_2020", 4, [&](QDialog& d) {
        texto = label(d, "lbl14Bis(0)");
        vt::test::snapshot(d, "Dbx29");
        click(d, "Aceptar");
    });
    EXPECT_EQ(abierto, "Dbx29");
    EXPECT_EQ(texto, vt::admin::aviso14BisText(2));
}

TEST(AmountDialogs, Dbx17AdvanceVatPartsFromPage7)
{
    DialogMonth t(9, 2021);
    t.set({{"COMCAR", 0.0}, {"COMHAR", 0.0}, {"ndc556", 0.0}});
    vt::test::BookWindows libros(t.folder());
    const QString abierto = t.navigate("frmF29_6_2020", 0, [&](QDialog& d) {
        // The amounts lead to the purchases book of line 89; on return they are read again.
        emit number(d, "tnoAjuste(0)")->Navegar();
        vt::test::typeInto(number(d, "tnoAjuste(0)"), "1000");
        vt::test::typeInto(number(d, "tnoAjuste(1)"), "2000");
        EXPECT_EQ(number(d, "tnoTotFinal")->value(), 3000);
        vt::test::snapshot(d, "Dbx17");
        click(d, "Aceptar");
    });
    EXPECT_EQ(abierto, "Dbx17");
    EXPECT_EQ(libros.opened, std::vector<int16_t>{3});
    EXPECT_EQ(t.num("COMCAR"), 1000);
    EXPECT_EQ(t.num("COMHAR"), 2000);
    EXPECT_EQ(t.num("ndc556"), 3000);
}

TEST(AmountDialogs, Dbx57StampTaxCreditBesideThePurchasesCount)
{
    DialogMonth t(9, 2021);
    gF29Compras.ndCITE_Cant = 2;
    gF29Compras.ndc712 = 5000;
    gSesionLibros.nTipoIngreso = 1;
    const QString abierto = t.navigate("frmF29_2_2020", 31, [&](QDialog& d) {
        EXPECT_EQ(number(d, "tnoMonto(0)")->value(), 2);
        EXPECT_EQ(number(d, "tnoMonto(1)")->value(), 5000);
        EXPECT_FALSE(number(d, "tnoMonto(0)")->navegar()); // totalized: no book list to open
        vt::test::typeInto(number(d, "tnoMonto(0)"), "3");
        vt::test::typeInto(number(d, "tnoMonto(1)"), "6000");
        vt::test::snapshot(d, "Dbx57");
        click(d, "cmdAceptar");
    });
    gSesionLibros.nTipoIngreso = 0;
    EXPECT_EQ(abierto, "Dbx57");
    EXPECT_EQ(t.num("ndc712"), 6000);
    EXPECT_EQ(gF29Compras.ndCITE_Cant, 3); // the count enters line 32 in totalized entry
}

TEST(AmountDialogs, Dbx59UpdatesTheRemainderByTheIpc)
{
    DialogMonth t(9, 2021);
    int16_t s = 0;
    ASSERT_TRUE(IndicePeriodo(2021, 9, s));
    gTablaParametros[s - 1].IPCMes = 102.5;
    gTablaParametros[s - 2].IPCMes = 102.1;
    t.set({{"ndc724_ANT", 1500000.0}, {"ndc722", 0.0}});
    const QString abierto = t.navigate("frmF29_3_2020", 32, [&](QDialog& d) {
        EXPECT_EQ(number(d, "tnoRemPesos")->value(), 1500000);
        EXPECT_DOUBLE_EQ(number(d, "tnoValorUTM")->value(), 1.004);
        EXPECT_EQ(number(d, "tnoUTM")->value(), 1506000);
        vt::test::snapshot(d, "Dbx59");
        click(d, "Aceptar");
    });
    EXPECT_EQ(abierto, "Dbx59");
    EXPECT_EQ(t.num("ndc722"), 1506000);
    EXPECT_EQ(t.num("ndc724_ANT"), 1500000);
}

// The factor carries its three decimals and the restated remainder its two, whole figures too.
TEST(AmountDialogs, Dbx59ShowsTheFactorAndTheRemainderWithTheirDecimals)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    DialogMonth t(9, 2021);
    int16_t s = 0;
    ASSERT_TRUE(IndicePeriodo(2021, 9, s));
    const struct {
        double ipc, carried;
        const char *shown, *factor, *restated;
    } cases[] = {
        {102.1, 43000, "43.000", "1,000", "43.000,00"}, // no variation
        {102.5, 1500000, "1.500.000", "1,004", "1.506.000,00"},
    };
    gTablaParametros[s - 2].IPCMes = 102.1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        gTablaParametros[s - 1].IPCMes = c.ipc;
        t.set({{"ndc724_ANT", c.carried}, {"ndc722", 0.0}});
        t.navigate("frmF29_3_2020", 32, [&](QDialog& d) {
            EXPECT_EQ(number(d, "tnoValorUTM")->text(), QString::fromUtf8(c.factor));
            EXPECT_EQ(number(d, "tnoUTM")->text(), QString::fromUtf8(c.restated));
            EXPECT_EQ(number(d, "tnoRemPesos")->text(), QString::fromUtf8(c.shown)); // whole pesos
            vt::test::snapshot(d, QStringLiteral("Dbx59-") + QString::fromUtf8(c.factor));
            click(d, "Aceptar");
        });
    }
}

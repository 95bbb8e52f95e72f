// From the main window: two national invoices typed in the sales book, page 1 of the Form 29, F2
// on the invoices' tax cell, the invoices' detail closed with "Cerrar": codes 503 and 502 in the
// cell and the month record, and code 89 recalculated, against figures worked by hand; the exports'
// detail shows its reminder from the second accept on.

#include "apps/modules/Modules.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "common/ui/InputControls.h"
#include "form29/dialogs/SalesDetailDialogs.h"
#include "form29/pages/PageWindow.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SalesDetailEndToEnd, InvoicesDetailFromPage1)
{
    vt::test::ShellInstall install;
    vt::app::registerModules();
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
    vt::test::SaleTyping ventas{{{"333333333", "Cliente", 200000}, {"444444444", "Cliente", 300000}}};
    QStringList abiertas;
    bool detalleVisto = false;
    bool avisoSobreDetalle = false;
    install.messages().onModal([&](QDialog& d) {
        abiertas << d.objectName();
        d.show();
        QCoreApplication::processEvents();
        if (ventas.play(d))
            return;
        if (auto* w = qobject_cast<vt::dialogs::Dbx40*>(&d)) {
            detalleVisto = true;
            EXPECT_EQ(w->tnoTotalDoc->value(), 2);
            EXPECT_EQ(w->tnoTotal->value(), 500000);
            EXPECT_EQ(w->tnoTotalImp->value(), 95000);
            w->Aceptar_Click();
        } else if (auto* e = qobject_cast<vt::dialogs::ClassAmountsDialog*>(&d)) {
            e->Aceptar_Click();
        } else if (d.objectName() == QLatin1String("Msg3")) {
            // The notice shows over the exports dialog, before that closes.
            for (QWidget* v : QApplication::topLevelWidgets())
                if (qobject_cast<vt::dialogs::ClassAmountsDialog*>(v) && v->isVisible())
                    avisoSobreDetalle = true;
            d.close();
        } else {
            install.play(d);
        }
    });

    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(gAnoTrabajo * 100 + gMesTrabajo, 202103);
    main.show();
    main.command(QStringLiteral("menVta"))->trigger();
    ASSERT_EQ(abiertas.count(QStringLiteral("LibVtaDetNac")), 2);
    gRecalculoAutomatico = true;
    // The month record as the book left it, then page 1 and the detail of the invoices' tax cell.
    gRsF29.requery();
    gRsF29.moveFirst();
    auto* secciones = main.findChild<QComboBox*>(QStringLiteral("cmbForm29"));
    secciones->setCurrentIndex(0);
    main.cmbForm29_Click();
    auto* pagina = qobject_cast<vt::pages::PageWindow*>(main.CurFrm());
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->objectName(), QStringLiteral("frmF29_1_2016"));
    QTest::keyClick(pagina->tnoMonto(13), Qt::Key_F2);
    EXPECT_TRUE(detalleVisto);
    // 19 % of 500,000 is 95,000 of debit; no purchases, so all of it is the VAT determined.
    EXPECT_EQ(pagina->tnoMonto(13)->value(), 95000);
    EXPECT_EQ(pagina->tnoMonto(3)->value(), 2);
    EXPECT_EQ(gRsF29.value("ndc502").toDouble(), 95000);
    EXPECT_EQ(gRsF29.value("ndc503").toDouble(), 2);
    EXPECT_EQ(gRsF29.value("ndc89").toDouble(), 95000);

    // The exports' detail twice: the first accept creates the taxpayer's notice setting at 0, the
    // second shows the exporters' reminder.
    for (int vez = 0; vez < 2; ++vez)
        QTest::keyClick(pagina->tnoMonto(0), Qt::Key_F2);
    EXPECT_EQ(abiertas.count(QStringLiteral("Dbx44")), 2);
    EXPECT_EQ(abiertas.count(QStringLiteral("Msg3")), 1);
    EXPECT_TRUE(avisoSobreDetalle);
    main.Unload();
}

} // namespace

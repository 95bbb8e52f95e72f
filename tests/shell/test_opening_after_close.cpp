// A month opened in the session that closed the month before it: December 2014 closed into January
// 2015 (a new year's books file, whose books no opening totals) and November closed into December
// (the year's books file, totalled by the opening). The opened month's record, its book-totals file
// and the figures held in memory are its own, never the closed month's, and the header shows each
// month's own amount to pay, whether or not its opening recalculated.

#include "apps/modules/Modules.h"
#include "form29/F29Base.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/ui/PpmWindows.h"
#include "platform/ini/Ini.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Session.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/frmEmpresas.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

double code(const char* c)
{
    gRsF29.requery();
    gRsF29.moveFirst();
    return gRsF29.value(QStringLiteral("ndc") + QLatin1String(c)).toDouble();
}

template <typename Figures>
bool allZero(const Figures& f)
{
    const Figures cero{};
    return std::memcmp(&f, &cero, sizeof(Figures)) == 0;
}

QString amountShown(MdiMain& main) { return main.findChild<QLabel*>(QStringLiteral("lblPagoImp"))->text(); }

class OpeningAfterClose : public ::testing::TestWithParam<int> {};

TEST_P(OpeningAfterClose, TheOpenedMonthHoldsOnlyItsOwnBooksFigures)
{
    const int cerrado = GetParam();
    const int abierto = cerrado == 12 ? 1 : cerrado + 1;
    const int anioAbierto = cerrado == 12 ? 2015 : 2014;
    vt::test::ShellInstall install;
    vt::app::registerModules();
    // The closed month: a sale of 1.000.000 net and a purchase of 400.000 net; 89 = 190.000 - 76.000,
    // and a PPM of 1 %.
    vt::test::PurchaseTyping compras({{"501", "111111111", "Proveedor Uno", 400000}});
    vt::test::SaleTyping ventas({{"222222222", "Cliente Dos", 1000000}});
    bool tipeando = true;
    install.messages().onModal([&](QDialog& d) {
        if (auto* e = qobject_cast<frmEmpresas*>(&d)) {
            e->cmdAceptar_Click();
            e->cmdCancelar_Click();
        } else if (auto* w = qobject_cast<frmWizard*>(&d)) {
            w->cmdNav_Click(4); // to the summary
            w->cmdNav_Click(4); // and the year is laid out
        } else if (!tipeando || (!compras.play(d) && !ventas.play(d))) {
            if (d.objectName() == QLatin1String("LibCom"))
                d.close(); // the purchases book opened and closed with nothing typed
            else
                install.play(d);
        }
    });
    install.onTaxpayers = [&](frmContrib& w) { vt::test::ShellInstall::choose(w, cerrado, 2014); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    ASSERT_EQ(gMesTrabajo, cerrado);
    ASSERT_EQ(gAnoTrabajo, 2014);
    main.command(QStringLiteral("menCom"))->trigger();
    main.command(QStringLiteral("menVta"))->trigger();
    ASSERT_EQ(compras.typed(), 1u);
    ASSERT_EQ(ventas.typed(), 1u);
    tipeando = false;
    // A PPM rate of 1 %: 10.000 on the sale.
    gCodigoF29 = 115;
    {
        ppm tasa;
        tasa.findChild<QLineEdit*>(QStringLiteral("TasaSugerida"))->setText(QStringLiteral("1"));
        ASSERT_TRUE(tasa.aceptar()) << install.messages().boxTexts().join('|').toStdString();
    }
    main.command(QStringLiteral("menRecParcial"))->trigger();
    ASSERT_EQ(code("520"), 76000);
    ASSERT_EQ(code("538"), 190000);
    ASSERT_EQ(code("62"), 10000);
    ASSERT_EQ(code("91"), 124000);
    EXPECT_EQ(amountShown(main), QStringLiteral("A pagar: $124.000"));
    ASSERT_FALSE(allZero(gF29Compras));
    ASSERT_FALSE(allZero(gF29Ventas));
    install.messages().clear();

    main.command(QStringLiteral("menCierre"))->trigger();
    ASSERT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
        << install.messages().boxTexts().join('|').toStdString();
    install.messages().clear();
    install.onTaxpayers = [&](frmContrib& w) { vt::test::ShellInstall::choose(w, abierto, anioAbierto); };
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, abierto);
    ASSERT_EQ(gAnoTrabajo, anioAbierto);

    // Nothing of the closed month's books in memory, in the record or in the book-totals file.
    EXPECT_TRUE(allZero(gF29Compras));
    EXPECT_TRUE(allZero(gF29Ventas));
    for (const char* c : {"519", "520", "521", "564", "502", "503", "538", "537", "89"})
        EXPECT_EQ(code(c), 0) << c;
    const QString totales = ArchivoTotalesLibros(CarpetaTotalesLibros(), gMesTrabajo, gAnoTrabajo);
    for (const char* clave : {"ndFac_Cant", "ndFac_Impto", "ndc521"})
        EXPECT_EQ(vt::ini::readString(totales, QStringLiteral("Compras"), QLatin1String(clave), QStringLiteral("0"))
                      .toDouble(),
                  0)
            << clave;
    // The closed month's remainder of credit is none: the month owes nothing.
    EXPECT_EQ(code("91"), 0);
    EXPECT_EQ(amountShown(main), QStringLiteral("A pagar: $0"));

    // The purchases book opened and closed with nothing typed takes no sale of the closed month.
    main.command(QStringLiteral("menCom"))->trigger();
    for (const char* c : {"515", "587", "563", "62", "502"})
        EXPECT_EQ(code(c), 0) << c;
    main.command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    EXPECT_EQ(code("91"), 0);

    // The closed month opened again finds its figures kept and shows its own amount.
    install.onTaxpayers = [&](frmContrib& w) { vt::test::ShellInstall::choose(w, cerrado, 2014); };
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, cerrado);
    EXPECT_EQ(code("91"), 124000);
    EXPECT_EQ(amountShown(main), QStringLiteral("A pagar: $124.000"));
    EXPECT_EQ(vt::test::errorsShown(install.messages()), QStringList());
    main.Unload();

    // After a restart the same month finds the figures its last opening kept and recalculates
    // nothing: the header still shows its amount.
    vt::session::reset();
    vt::shell::resetState();
    vt::app::registerModules();
    MdiMain otra;
    otra.splashSeconds = 0;
    ASSERT_TRUE(otra.start()) << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(gMesTrabajo, cerrado);
    EXPECT_EQ(amountShown(otra), QStringLiteral("A pagar: $124.000"));
    otra.Unload();
}

INSTANTIATE_TEST_SUITE_P(ClosedMonths, OpeningAfterClose, ::testing::Values(12, 11),
                         [](const auto& info) { return info.param == 12 ? std::string("December") : "November"; });

} // namespace

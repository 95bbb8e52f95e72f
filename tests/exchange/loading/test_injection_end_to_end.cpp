// From the main window: a purchases file the import assistant left ready is offered when the
// period opens, and accepting it puts its documents in the book marks the file injected
// and its VAT credit in the month's Form 29.

#include "apps/modules/Modules.h"
#include "exchange/ui/frmImportacion.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "shell/ui/MdiMain.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

// The canonical files as the injection tests make them.
struct Canonical : vt::test::InjectionFixture {
    using InjectionFixture::addRecord;
    using InjectionFixture::createCanonical;
    using InjectionFixture::handOver;
    using InjectionFixture::open;
    // TestBody is pure virtual in gtest's Test, so the empty body is what makes Canonical a
    // concrete type. The test makes no object of it: the using declarations open the fixture's
    // helpers to code outside the fixture, and they are called through the class name.
    void TestBody() override {}
};

TEST(InjectionEndToEnd, AReadyPurchasesFileIsOfferedAndInjectedAtThePeriodOpening)
{
    vt::test::ShellInstall install;
    vt::app::registerModules();
    const QString carpeta = install.path(QStringLiteral("RUTS/")) + vt::test::kSampleRut;
    const QString canonica = carpeta + QStringLiteral("/Compras12.mdb");
    Canonical::createCanonical(canonica, QStringLiteral("COMPRAS_TXT"));
    // Both purchases fall in month 12 of 2021 and carry a credit of 190, so together they give the
    // 2 × 190 = 380 that the Form 29 check at the end expects.
    for (const char* numero : {"501", "502"})
        Canonical::addRecord(canonica, QStringLiteral("COMPRAS_TXT"),
                             {{QStringLiteral("nAno"), 2021},
                              {QStringLiteral("nMesWrk"), 12},
                              {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                              {QStringLiteral("bOrigenNacional"), QStringLiteral("S")},
                              {QStringLiteral("cRut"), QStringLiteral("11.111.111-1")},
                              {QStringLiteral("cNombre"), QStringLiteral("Proveedor Uno")},
                              {QStringLiteral("nTipoDoc"), QStringLiteral("fa")},
                              {QStringLiteral("dFechaDoc"), QStringLiteral("2021-12-05 00:00:00")},
                              {QStringLiteral("lNumDoc"), QString::fromLatin1(numero)},
                              {QStringLiteral("bDocE"), QStringLiteral("S")},
                              {QStringLiteral("dNetoGastos"), 1000.0},
                              {QStringLiteral("dcfgastos"), 190.0}},
                             {});
    // The hand-over comes after the records are written and before main.start(), because the offer
    // is expected during the start.
    Canonical::handOver(install.root(), vt::test::kSampleRut, canonica, QStringLiteral("COMPRAS.TXT"), 12, 2021);
    vt::db::Error err;
    int ofrecido = 0;
    // The hook must be in place before start(), which shows its dialogs modally. The import dialog
    // is counted and accepted; other dialogs go to the install's own player, so the start can run
    // through.
    install.messages().onModal([&](QDialog& d) {
        if (auto* f = qobject_cast<frmImportacion*>(&d)) {
            ++ofrecido;
            f->cmdAceptar_Click();
        } else
            install.play(d);
    });

    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(ofrecido, 1);
    // The count is read through the alias "Nol", which the start has opened. The records give the
    // numbers as text, "501" and "502", while nlNumDoc is compared as a number.
    EXPECT_EQ(vt::books::aliasDatabase(QStringLiteral("Nol"))
                  .scalar(QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nMesWrk = 12 AND nlNumDoc IN (501, "
                                         "502)"),
                          err)
                  .toInt(),
              2);
    {
        // The inner block closes this separate connection to the exchange database before the form
        // is queried and the window unloaded.
        vt::db::Database imp = Canonical::open(carpeta + QStringLiteral("/IMPNOL21.MDB"));
        EXPECT_EQ(imp.scalar(QStringLiteral("SELECT nState FROM DESCFILE"), err).toInt(), 6);
    }
    // The Form 29 of the month carries their VAT credit.
    EXPECT_DOUBLE_EQ(vt::f29::f29Database().scalar(QStringLiteral("SELECT ndc520 FROM F29_12"), err).toDouble(), 380.0)
        << vt::test::describe(err).toStdString();
    main.Unload();
}

} // namespace

// The sworn statement from the main window: March 2021 with two export invoices in the books,
// "De&volución IVA Exportadores...", the shipments extracted, the other details with the credit
// of the month adjusted in its detail, a representative, the spreadsheet written and opened.
#include "apps/modules/Modules.h"
#include "common/ui/InputControls.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/Dbx15.h"
#include "exchange/ui/Dbx16.h"
#include "platform/db/Database.h"
#include "printing/PrintStore.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/PrintState.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The test triggers the real menu command and answers the windows from one modal handler. Control
// nests: the handler for Dbx14 opens Dbx15, whose handler opens Dbx16, and the amounts travel back
// out as each one closes.
TEST(StatementEndToEnd, FromTheMainWindowToTheSpreadsheet)
{
    vt::test::ShellInstall install;
    // The choice of taxpayer and period must be set before main.start(), which goes through the
    // taxpayers window.
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
    vt::app::registerModules();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.setF29CommandsEnabled(true);
    {
        vt::db::Error err;
        vt::db::Database libros;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        // In pesos the two invoices are 1000 × 800 = 800000 and 250.5 × 800 = 200400, together the
        // 1000400 expected in the windows and in TOTFOB. The surrounding block closes this
        // connection before any window opens the books.
        for (const auto& [bl, usd, tipo] : {std::tuple{"BL-100", 1000.0, 800.0}, {"BL-101", 250.5, 800.0}})
            ASSERT_TRUE(libros.execute(
                QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, bNula, "
                               "sNumConocExp, dtConocExp, sNumDeclaExp, dtDeclaExp, ndTipoCambio, ndMontoMonExt, "
                               "ndMontoPesos) VALUES (1, 3, 0, 1, 0, ?, '2021-03-10 00:00:00', 'D-1', "
                               "'2021-03-11 00:00:00', ?, ?, ?)"),
                {QString::fromLatin1(bl), tipo, usd, usd * tipo}, err))
                << err.text.toStdString();
    }
    int abiertas = 0;
    // The value -1 cannot result from the adjustment of 5000, so it would show up below if the
    // detail window never opened.
    double totalDetalle = -1;
    // The handler is entered again for a window opened from inside it, so the branches run nested
    // and share abiertas and totalDetalle.
    install.messages().onModal([&](QDialog& d) {
        ++abiertas;
        d.show();
        if (auto* e = qobject_cast<Dbx14*>(&d)) {
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            e->cmdExtraer_Click();
            EXPECT_EQ(e->Texto[4]->text(), QStringLiteral("1.000.400"));
            e->Otros_Click();
            e->Ok_Click();
        } else if (auto* o = qobject_cast<Dbx15*>(&d)) {
            EXPECT_EQ(o->tnoFOB->value(), 1000400);
            o->tnoDecl_Navegar(0);
            // By the time tnoDecl_Navegar returns, the detail window has been accepted and has set
            // totalDetalle; the field must now show that same amount.
            EXPECT_EQ(o->tnoDecl[0]->value(), totalDetalle);
            o->tglNombre[0]->setText(QStringLiteral("ANA SOTO"));
            o->trtRut[0]->setValue(QStringLiteral("123456785"));
            o->CmdExportar_Click();
            o->Cerrar_Click();
        } else if (auto* c = qobject_cast<Dbx16*>(&d)) {
            c->tglGlosa[0]->setText(QStringLiteral("AJUSTE"));
            c->tnoAjuste[0]->setValue(5000);
            c->Aceptar_Click();
            totalDetalle = c->montoFinal();
        } else {
            // A window that the test does not expect is closed, so that the run goes on instead of
            // waiting for a user.
            d.close();
        }
    });
    main.command(QStringLiteral("menIVAExp"))->trigger();
    EXPECT_GE(abiertas, 3) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(totalDetalle, 5000) << "no credit in the month: the adjustment alone";
    EXPECT_FALSE(gPapelCarta);
    EXPECT_TRUE(gOmiteOrientacion);

    // The windows changed the stored row, so the recordset is read again before its values are
    // compared.
    gRsF29.requery();
    gRsF29.moveFirst();
    EXPECT_EQ(gRsF29.value(QStringLiteral("TOTFOB")).toDouble(), 1000400);
    // The foreign amounts add up to 1000 + 250.5 = 1250.5, which is stored as the whole number
    // 1251, while the line of the second shipment below keeps its decimals as 250,50.
    EXPECT_EQ(gRsF29.value(QStringLiteral("UTOTFOB")).toDouble(), 1251);
    ASSERT_FALSE(install.processes->openedDocuments().isEmpty());
    const QString hoja = install.processes->openedDocuments().back();
    EXPECT_TRUE(hoja.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFile::exists(hoja));
    EXPECT_EQ(LeeVar(gImpresionF29, QStringLiteral("embarque2")), QStringLiteral("BL-101"));
    EXPECT_EQ(LeeVar(gImpresionF29, QStringLiteral("USFOB2")), QStringLiteral("250,50"));
    EXPECT_EQ(LeeVar(gImpresionF29, QStringLiteral("MontoCred")), QStringLiteral("5.000"));
    main.Unload();
}

} // namespace

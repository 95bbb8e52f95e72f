// A month behind its books never closed, carried, shown, printed or filed from its stale figures.
// November 2020 with two purchase invoices of 1.000.000 / 190.000 fed (77 = 380.000); one deleted in
// the real purchases book while another program holds a reader's transaction on the year's Form 29
// file: the feed stores nothing, one box, the month marked behind. While the file is still held each
// road that reads the month's figures refuses with one box naming the file, opens, stores and files
// nothing; once it is free each feeds the month first and works from the books (77 = 190.000).

#include "books/store/BasesLibros.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/Dbx15.h"
#include "form29/dialogs/PpmDialogs.h"
#include "form29/feed/StoredFigures.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "platform/db/AliasManager.h"
#include "platform/fs/Files.h"
#include "shell/PeriodOpen.h"
#include "shell/ShellState.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/PdfOutput.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

enum class Road : uint8_t {
    Close,
    RefundRequest,
    ProcessedDeclarations,
    BooksPrint,
    Consolidation,
    CodeDialog,
    Print,
    Upload,
    ReceivedPackages,
    AccountingTransfer
};

struct Case {
    const char* name;
    Road road;
    const char* window; // what the road opens once the month is fed; "" nothing
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MonthBehindItsBooks : public vt::test::MainWindowMonth, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        registerWindows();
        // Made once every window is in the tables, as the program's start does: its commands then
        // find the windows they need.
        principal = std::make_unique<MdiMain>();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        main().command(QStringLiteral("menRecParcial"))->trigger();
        ASSERT_EQ(record("ndc77"), 380000) << install.messages().boxTexts().join('|').toStdString();
        // The withholdings page, whose code 115 opens the PPM rate dialog.
        if (GetParam().road == Road::CodeDialog)
            ASSERT_EQ(section(3)->objectName(), QStringLiteral("frmF29_3_2020"));
        install.messages().clear();
        ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase([this] {
            hold = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(),
                                                                    "BEGIN; SELECT Count(*) FROM sqlite_master");
            ASSERT_TRUE(hold->held());
        }));
        ASSERT_TRUE(toldOnce(install.messages().boxTexts().filter(QStringLiteral("otro programa"))))
            << install.messages().boxTexts().join('|').toStdString();
        ASSERT_TRUE(vt::feed::openMonthBehindBooks());
        ASSERT_EQ(record("ndc77"), 380000) << "the feed stored nothing";
    }

    // The end of the one box that names the held file (a read or a write of it).
    QString heldText() const
    {
        return QFileInfo(vt::f29::f29Database().path()).fileName() + QStringLiteral(": otro programa lo tiene en uso.");
    }
    bool toldOnce(const QStringList& boxes) const { return boxes.size() == 1 && boxes.first().endsWith(heldText()); }

    QWidget* section(int index)
    {
        main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(index);
        main().cmbForm29_Click();
        return main().CurFrm();
    }

    void run(Road road)
    {
        abiertas.clear();
        dbx15Values.clear();
        switch (road) {
        case Road::Close: main().command(QStringLiteral("menCierre"))->trigger(); break;
        case Road::RefundRequest:
            install.messages().onModal([this](QDialog& d) {
                abiertas << d.objectName();
                if (auto* w = qobject_cast<Dbx14*>(&d))
                    w->Otros_Click();
                else if (auto* s = qobject_cast<Dbx15*>(&d))
                    for (const TextNumero* t : s->findChildren<TextNumero*>())
                        dbx15Values << t->value();
            });
            main().command(QStringLiteral("menIVAExp"))->trigger();
            break;
        case Road::ProcessedDeclarations: main().command(QStringLiteral("mnuDecProc"))->trigger(); break;
        case Road::BooksPrint:
            ASSERT_TRUE(main().command(QStringLiteral("menPrinterNOL"))->isEnabled());
            main().command(QStringLiteral("menPrinterNOL"))->trigger();
            break;
        case Road::Consolidation: vt::session::routines().windows.at(QStringLiteral("frmConsolidacion"))(); break;
        case Road::CodeDialog: {
            // A page left unread reads the month again at its click; the one after opens the dialog.
            auto* celda = main().CurFrm()->findChild<TextNumero*>(QStringLiteral("tnoMonto(10)"));
            emit celda->Navegar();
            if (!hold && abiertas.isEmpty())
                emit celda->Navegar();
            break;
        }
        case Road::Print: printDraft(); break;
        case Road::ReceivedPackages:
            // The office receives its clients' packages.
            vt::ini::writeString(install.path(QStringLiteral("CONFIG/Config.ini")), QStringLiteral("WebBuffQV"),
                                 QStringLiteral("USA"), QStringLiteral("SI"));
            main().command(QStringLiteral("menRecep"))->trigger();
            break;
        case Road::AccountingTransfer: main().command(QStringLiteral("TGrenlo"))->trigger(); break;
        case Road::Upload:
            install.messages().onModal([this](QDialog& d) {
                auto* u = qobject_cast<IntVav*>(&d);
                if (!u)
                    return play(d);
                abiertas << d.objectName();
                u->cmdInitProcess_Click();
                u->cmdCerrar_Click();
            });
            main().command(QStringLiteral("Generar"))->trigger();
            break;
        }
        install.messages().onModal([this](QDialog& d) { play(d); });
    }

    std::unique_ptr<vt::test::HeldByAnotherProcess> hold;
    QList<double> dbx15Values;
};

TEST_P(MonthBehindItsBooks, EachRoadFeedsTheMonthFirstOrRefuses)
{
    const Case& c = GetParam();
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(run(c.road));
    {
        SCOPED_TRACE("still held");
        EXPECT_TRUE(toldOnce(install.messages().boxTexts())) << install.messages().boxTexts().join('|').toStdString();
        if (*c.window)
            EXPECT_FALSE(abiertas.contains(QLatin1String(c.window))) << abiertas.join('|').toStdString();
        EXPECT_TRUE(vt::feed::openMonthBehindBooks());
        EXPECT_EQ(record("ndc77"), 380000);
        EXPECT_FALSE(QFile::exists(install.path(QStringLiteral("borrador.pdf"))));
        EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
    }

    hold.reset();
    install.messages().clear();
    ASSERT_NO_FATAL_FAILURE(run(c.road));
    SCOPED_TRACE("the file free");
    EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("otro programa")).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc77"), 190000);
    if (*c.window)
        EXPECT_TRUE(abiertas.contains(QLatin1String(c.window))) << abiertas.join('|').toStdString();
    switch (c.road) {
    case Road::Close: {
        EXPECT_EQ(install.messages().boxTexts().value(install.messages().boxTexts().size() - 1),
                  QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
            << install.messages().boxTexts().join('|').toStdString();
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2020); };
        main().command(QStringLiteral("menAbrir"))->trigger();
        ASSERT_EQ(gMesTrabajo, 12);
        // November's 190.000 carried into December as its remainder, in December's UTM.
        EXPECT_EQ(record("ndc504"), 189638);
        break;
    }
    case Road::RefundRequest:
        EXPECT_TRUE(abiertas.contains(QStringLiteral("Dbx15"))) << abiertas.join('|').toStdString();
        EXPECT_FALSE(dbx15Values.contains(380000));
        break;
    case Road::Print: {
        const QString borrador = vt::test::pdfText(install.path(QStringLiteral("borrador.pdf")));
        EXPECT_TRUE(borrador.contains(QStringLiteral("190.000"))) << borrador.toStdString();
        EXPECT_FALSE(borrador.contains(QStringLiteral("380.000"))) << "the deleted invoice's credit";
        break;
    }
    case Road::Upload: {
        QFile envio(vt::output::submissionCopyPath());
        ASSERT_TRUE(envio.open(QIODevice::ReadOnly)) << install.messages().boxTexts().join('|').toStdString();
        const QByteArray archivo = envio.readAll();
        EXPECT_TRUE(archivo.contains("0077+000000000190000")) << archivo.constData();
        break;
    }
    default: break;
    }
}

INSTANTIATE_TEST_SUITE_P(November2020, MonthBehindItsBooks,
                         ::testing::Values(Case{"Close", Road::Close, ""},
                                           Case{"RefundRequest", Road::RefundRequest, "Dbx14"},
                                           Case{"ProcessedDeclarations", Road::ProcessedDeclarations, "frmIVAProc"},
                                           Case{"BooksPrint", Road::BooksPrint, "FrmImpresion"},
                                           Case{"Consolidation", Road::Consolidation, "frmConsolidacion"},
                                           Case{"CodeDialog", Road::CodeDialog, "Dbx19_2014"},
                                           Case{"Print", Road::Print, ""}, Case{"Upload", Road::Upload, "IntVav"},
                                           Case{"ReceivedPackages", Road::ReceivedPackages, "frmDirectorio"},
                                           Case{"AccountingTransfer", Road::AccountingTransfer, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// November 2020 of the sample taxpayer on the main window.
class MonthBehindItsBooksAfterTheOpening : public vt::test::MainWindowMonth {
protected:
    void SetUp() override
    {
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
    }
    // A purchase invoice of 1.000.000 / 190.000 written in the books only: no book was left since.
    void purchaseInTheBooksOnly()
    {
        vt::db::Database libros;
        vt::db::Error err;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        ASSERT_TRUE(libros.execute(
            QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, bDocE, "
                           "bDocSuper, bINMUEBLE, dtFechaDoc, ndTotNeto, ndTotExento, ndIVA, ndIVAIrrecuperable, "
                           "ndNetoOtros, ndIvaOtros, ndIvaRetTot, ndIvaRetPar, ndImpto_c127, ndImpto_c544) VALUES (1, "
                           "11, 30, 0, 0, 0, 0, 0, '2020-11-12 00:00:00', 1000000, 0, 190000, 0, 1000000, 190000, 0, "
                           "0, 0, 0)"),
            err))
            << err.text.toStdString();
    }
    // The opening's figures while another program holds a reader's transaction on the Form 29 file:
    // stored nothing, told once.
    void openingFiguresHeld(bool bookTotals)
    {
        {
            vt::test::HeldByAnotherProcess otro(vt::f29::f29Database().path(),
                                                "BEGIN; SELECT Count(*) FROM sqlite_master");
            ASSERT_TRUE(otro.held());
            install.messages().clear();
            vt::shell::state().bookTotalsDue = bookTotals;
            vt::shell::openingFigures();
        }
        EXPECT_EQ(install.messages().boxTexts().filter(QStringLiteral("otro programa")).size(), 1)
            << install.messages().boxTexts().join('|').toStdString();
    }
};

// The opening's own feed refused: the month is behind its books, and the next recalculation, once the
// file is free, feeds it from them (a purchase that only the books hold).
TEST_F(MonthBehindItsBooksAfterTheOpening, TheNextRecalculationFeedsIt)
{
    ASSERT_NO_FATAL_FAILURE(purchaseInTheBooksOnly());
    ASSERT_NO_FATAL_FAILURE(openingFiguresHeld(true));
    EXPECT_TRUE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc77"), 0);
    install.messages().clear();
    main().command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("otro programa")).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc77"), 190000);
}

// A year without definitions has no books to feed its month from: an opening whose figures another
// program's hold refused leaves nothing for "Recálculo", the upload or the print to wait for.
TEST_F(MonthBehindItsBooksAfterTheOpening, AYearWithoutDefinitionsIsNeverBehindItsBooks)
{
    vt::db::Error err;
    vt::books::booksAliasManager().closeAlias(QStringLiteral("DefL"), err);
    gSesionLibros.bDefinicionAbierta = 0;
    ASSERT_TRUE(QFile::remove(vt::fs::findFile(gSesionLibros.sRutaDefinicion)));
    // A year without definitions has no book totals to write.
    ASSERT_NO_FATAL_FAILURE(openingFiguresHeld(false));
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    for (const char* command : {"menRecParcial", "menRecParcial", "Generar"}) {
        SCOPED_TRACE(command);
        install.messages().clear();
        abiertas.clear();
        main().command(QLatin1String(command))->trigger();
        EXPECT_TRUE(install.messages().boxTexts().filter(QStringLiteral("no se grabó nada")).isEmpty())
            << install.messages().boxTexts().join('|').toStdString();
    }
    EXPECT_TRUE(abiertas.contains(QStringLiteral("IntVav"))) << abiertas.join('|').toStdString();

    // A sale typed on the sales page is the month's debit.
    install.messages().clear();
    main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(0);
    main().cmbForm29_Click();
    QWidget* ventas = main().CurFrm();
    ASSERT_EQ(ventas->objectName(), QStringLiteral("frmF29_1_2016"));
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(3)")), QStringLiteral("1"));
    vt::test::typeInto(ventas->findChild<TextNumero*>(QStringLiteral("tnoMonto(13)")), QStringLiteral("19000"));
    EXPECT_EQ(record("ndc502"), 19000) << install.messages().boxTexts().join('|').toStdString();
    main().command(QStringLiteral("menRecParcial"))->trigger();
    EXPECT_EQ(record("ndc538"), 19000) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(record("ndc91"), 19000);
}

#pragma once
// The main window started on a month of the sample taxpayer over a real installation, every module
// in the session's tables, with the helpers that work the month as a user would: a purchase typed in
// the books and the purchases book left, the real purchases book's first document deleted, the month
// closed and the next one opened, the credit page and its fuel tax dialog.

#include "apps/modules/Modules.h"
#include "books/store/BooksSession.h"
#include "common/ui/InputControls.h"
#include "exchange/ui/frmImportacion.h"
#include "form29/F29Base.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/ui/PpmWindows.h"
#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/Session.h"
#include "shell/PeriodOpen.h"
#include "shell/ShellState.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTotals.h"
#include "tests/support/Form29Printing.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/PdfOutput.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vt::test {

// The main window started on a month, with the helpers that work it as a user would.
class MainWindowMonth : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    vt::test::Form29Printing impresion;
    QStringList abiertas;
    std::unique_ptr<MdiMain> principal = std::make_unique<MdiMain>();
    std::function<void()> libComReal;
    MdiMain& main() { return *principal; }

    void registerWindows()
    {
        // Every module in the session's tables, as the program's start does.
        vt::app::registerModules();
        // A year opened for the first time is laid out by the set-up assistant.
        install.messages().onModal([this](QDialog& d) { play(d); });
    }
    void startOn(int month, int year)
    {
        install.onTaxpayers = [month, year](frmContrib& w) { vt::test::ShellInstall::choose(w, month, year); };
        main().splashSeconds = 0;
        ASSERT_TRUE(main().start()) << install.messages().boxTexts().join('|').toStdString();
        main().setF29CommandsEnabled(true);
        gRecalculoAutomatico = true;
        libComReal = vt::session::routines().windows[QStringLiteral("LibCom")];
        // The purchases book, closed, writes its section of the book totals as the real one does.
        for (const auto& [nombre, libro] : {std::pair{"LibCom", 3}, {"LibVta", 4}})
            vt::session::routines().windows[QLatin1String(nombre)] = [libro = int16_t(libro)] {
                TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, libro);
            };
    }
    void TearDown() override { main().Unload(); }

    void play(QDialog& d)
    {
        abiertas << d.objectName();
        if (impresion.play(d))
            return;
        if (auto* f = qobject_cast<frmImportacion*>(&d)) {
            f->cmdAceptar_Click();
            return;
        }
        if (!vt::test::ShellInstall::layOutYear(d))
            install.play(d);
    }
    static double record(const char* column)
    {
        gRsF29.requery();
        gRsF29.moveFirst();
        return gRsF29.value(QString::fromLatin1(column)).toDouble();
    }
    static QString totals(const char* key)
    {
        return vt::ini::readString(vt::test::sessionTotalsFile(), QStringLiteral("Compras"), QLatin1String(key));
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
    // A diesel purchase of the working month, its carriers' tax with a base and a variable component,
    // and the purchases book closed; dated in month `dated` when given.
    void dieselPurchase(double base744, double variable745, int dated = 0)
    {
        vt::db::Database libros;
        vt::db::Error err;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        const QString fecha =
            QStringLiteral("%1-%2-12 00:00:00").arg(gAnoTrabajo).arg(dated ? dated : gMesTrabajo, 2, 10, QChar('0'));
        ASSERT_TRUE(libros.execute(
            QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, bDocE, "
                           "bDocSuper, bINMUEBLE, dtFechaDoc, ndTotNeto, ndTotExento, ndIVA, ndIVAIrrecuperable, "
                           "ndNetoOtros, ndIvaOtros, ndIvaRetTot, ndIvaRetPar, ndImpto_c127, ndImpto_c544, ndBase744, "
                           "ndvariable745) VALUES (1, ?, 30, 0, 0, 0, 0, 0, ?, 1000000, 0, 190000, 0, 1000000, 190000, "
                           "0, 0, 0, ?, ?, ?)"),
            QVariantList{int(gMesTrabajo), fecha, base744 + variable745, base744, variable745}, err))
            << err.text.toStdString();
        ASSERT_TRUE(AbreVentanaLibro(3)) << install.messages().boxTexts().join('|').toStdString();
    }
    // The real purchases book: its first national document (or the first dated in month `dated`)
    // deleted with "Eliminar" and "Sí", `beforeClose` run, the book left with "Cerrar".
    void deleteFirstPurchase(const std::function<void()>& beforeClose = {}, int dated = 0)
    {
        auto& ventanas = vt::session::routines().windows;
        const auto propia = ventanas[QStringLiteral("LibCom")];
        ventanas[QStringLiteral("LibCom")] = libComReal;
        int filas = -1;
        install.messages().onModal([&](QDialog& d) {
            if (d.objectName() != QLatin1String("LibCom"))
                return play(d);
            auto* g = d.findChild<QTableView*>(QStringLiteral("grdComNac"));
            g->setCurrentIndex(g->model()->index(dated ? rowDated(*g->model(), dated) : 0, 0));
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            d.findChild<QPushButton*>(QStringLiteral("cmdDel"))->click();
            filas = g->model()->rowCount();
            if (beforeClose)
                beforeClose();
            d.findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
        });
        const bool abierto = AbreVentanaLibro(3);
        install.messages().onModal([this](QDialog& d) { play(d); });
        ventanas[QStringLiteral("LibCom")] = propia;
        ASSERT_TRUE(abierto) << install.messages().boxTexts().join('|').toStdString();
        ASSERT_EQ(filas, 1) << install.messages().boxTexts().join('|').toStdString();
    }
    // The grid's first row showing a date of month `mes` of the working year.
    static int rowDated(const QAbstractItemModel& m, int mes)
    {
        const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
        const QString anio = QString::number(gAnoTrabajo);
        for (int fila = 0; fila < m.rowCount(); ++fila)
            for (int col = 0; col < m.columnCount(); ++col) {
                const QString texto = m.index(fila, col).data().toString();
                for (const QString& fecha : {u'/' + mm + u'/' + anio, u'-' + mm + u'-' + anio, anio + u'-' + mm + u'-'})
                    if (texto.contains(fecha))
                        return fila;
            }
        ADD_FAILURE() << "no row dated " << mm.toStdString() << "/" << anio.toStdString();
        return 0;
    }
    // The program started again on the working month.
    void restart()
    {
        const int mes = gMesTrabajo, anio = gAnoTrabajo;
        main().Unload();
        principal.reset();
        vt::session::reset();
        vt::shell::resetState();
        principal = std::make_unique<MdiMain>();
        registerWindows();
        ASSERT_NO_FATAL_FAILURE(startOn(mes, anio));
    }
    // The month's credit, 744, 745 and 544, in the record and the book totals file.
    void creditIs(double c744, double c745, double c544)
    {
        EXPECT_EQ(record("ndc744"), c744);
        EXPECT_EQ(record("ndc745"), c745);
        EXPECT_EQ(record("ndc544"), c544);
        EXPECT_EQ(record("ndc544A"), c544);
        EXPECT_EQ(totals("ndc744POR"), QString::number(c744));
        EXPECT_EQ(totals("ndc745POR"), QString::number(c745));
        EXPECT_EQ(totals("ndc544POR"), QString::number(c544));
    }
    // A national sale of the working month, 5.000.000 net with its VAT.
    void sale()
    {
        vt::db::Database libros;
        vt::db::Error err;
        ASSERT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        ASSERT_TRUE(libros.execute(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, "
                                                  "nbActiv, bNula, DELGIRO, bINMUEBLE, nEstadoFact, ndTotNeto, "
                                                  "ndTotExento, ndIVA, ndIVARetenido) VALUES (1, ?, 0, 0, 0, 0, 0, 2, "
                                                  "5000000, 0, 950000, 0)"),
                                   QVariantList{int(gMesTrabajo)}, err))
            << err.text.toStdString();
        ASSERT_TRUE(AbreVentanaLibro(4)) << install.messages().boxTexts().join('|').toStdString();
    }
    // The PPM rate of 1 %, accepted in the PPM rate window.
    void ppmAt1Percent()
    {
        gCodigoF29 = 115;
        ppm tasa;
        tasa.findChild<QLineEdit*>(QStringLiteral("TasaSugerida"))->setText(QStringLiteral("1"));
        ASSERT_TRUE(tasa.aceptar()) << install.messages().boxTexts().join('|').toStdString();
    }
    QWidget* creditPage()
    {
        main().findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(1);
        main().cmbForm29_Click();
        return main().CurFrm();
    }
    // The fuel tax dialog from the credit page's code 544, `drive` acting on it; true when it closed.
    bool fuelDialog(const std::function<void(Dbx52&)>& drive)
    {
        QWidget* page = creditPage();
        EXPECT_TRUE(page && page->objectName().startsWith(QLatin1String("frmF29_2")));
        bool cerrado = false;
        install.messages().onModal([&](QDialog& d) {
            auto* w = qobject_cast<Dbx52*>(&d);
            if (!w)
                return play(d);
            drive(*w);
            w->cmdAceptar_Click();
            cerrado = w->result() == QDialog::Accepted;
            if (!cerrado)
                w->reject();
        });
        emit page->findChild<TextNumero*>(QStringLiteral("tnoMonto(27)"))->Navegar();
        install.messages().onModal([this](QDialog& d) { play(d); });
        return cerrado;
    }
    // "Impresión Form 29": the draft printed into borrador.pdf of the installation, its path.
    QString printDraft()
    {
        impresion.formularios = {{3, install.path(QStringLiteral("borrador.pdf"))}};
        auto propias = std::make_unique<vt::test::PdfPrinters>();
        impresion.impresoras = propias.get();
        auto anterior = vt::print::install(std::move(propias));
        main().command(QStringLiteral("menPrinter"))->trigger();
        vt::print::install(std::move(anterior));
        return impresion.formularios[0].second;
    }
    // The month worked before the one under test: a diesel purchase, and the list's first position
    // chosen in the fuel tax dialog.
    void monthAtTheListsFirstPosition()
    {
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(250000, -2200));
        ASSERT_TRUE(fuelDialog([](Dbx52& w) {
            w.CmbPor->setCurrentIndex(0);
            emit w.CmbPor->activated(0);
            litres(w, 4000);
        })) << install.messages().boxTexts().join('|').toStdString();
    }
    static void litres(Dbx52& w, double litros)
    {
        w.tnoMonto(7)->setValue(litros);
        emit w.tnoMonto(7)->LostFocus();
    }
    void closeAndOpen(int month, int year)
    {
        install.messages().clear();
        main().command(QStringLiteral("menCierre"))->trigger();
        ASSERT_EQ(install.messages().boxTexts().value(install.messages().boxTexts().size() - 1),
                  QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
            << install.messages().boxTexts().join('|').toStdString();
        install.onTaxpayers = [month, year](frmContrib& w) { vt::test::ShellInstall::choose(w, month, year); };
        main().command(QStringLiteral("menAbrir"))->trigger();
        ASSERT_EQ(gMesTrabajo, month);
        ASSERT_EQ(gAnoTrabajo, year);
    }
};

} // namespace vt::test

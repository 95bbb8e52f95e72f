// The sworn statement's windows offscreen: the shipments grid (extraction, a typed row with its
// peso FOB, the totals written on any close), the other details with the suggestions and the
// representatives check, the credit detail with its total, and the spreadsheet written.
#include "common/Conversions.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/Dbx15.h"
#include "exchange/ui/Dbx16.h"
#include "platform/locale/Locale.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/form29/PrintStore.h"
#include "session/Parameters.h"
#include "session/PrintState.h"
#include "tests/exchange/ExchangeFixture.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "exchange/refund/ExportShipments.h"
#include "exchange/ui/RegisterExchange.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "printing/ui/RegisterPrinting.h"
#include "session/Routines.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Monkey.h"
#include "tests/support/PdfOutput.h"
#include "tests/support/StatementHoldSweep.h"

#include <QProcess>
#include <QPushButton>

#include <memory>
#include <sqlite3.h>

namespace {

class StatementWindows : public vt::test::ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        gTasaIvaF29 = 19;
        gUtmMesSiguiente = 50000;
    }
};

TEST_F(StatementWindows, ShipmentsGridExtractsTypesAndKeepsTheTotals)
{
    factura("BL-1", 800, 10.5, 8400);
    install.messages().queueAnswer(vt::msg::Answer::Yes); // the extraction question
    Dbx14 w;
    w.show();
    w.cmdExtraer_Click();
    ASSERT_EQ(w.modelo->rows().size(), 1u);
    EXPECT_EQ(w.Texto[4]->text(), QStringLiteral("8.400"));
    EXPECT_EQ(w.Texto[3]->text(), QStringLiteral("11")) << "dollars shown in whole units";

    // A typed shipment: the rate and dollars give the pesos.
    const int nueva = int(w.modelo->rows().size());
    auto* m = w.modelo;
    ASSERT_TRUE(m->setData(m->index(nueva, 0), QStringLiteral("BL-2"), Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(nueva, 2), QStringLiteral("800"), Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(nueva, 3), QStringLiteral("100,5"), Qt::EditRole));
    EXPECT_EQ(m->index(nueva, 4).data(Qt::EditRole).toDouble(), 80400);
    EXPECT_FALSE(m->setData(m->index(nueva, 2), QStringLiteral("abc"), Qt::EditRole));
    EXPECT_TRUE(m->acceptRow(nueva)) << boxes().join('|').toStdString();
    EXPECT_EQ(w.Texto[4]->text(), QStringLiteral("88.800"));
    vt::test::snapshot(w, QStringLiteral("Dbx14"));
    // Closed by the frame: the totals still reach the month record.
    w.reject();
    EXPECT_EQ(record("TOTFOB").toDouble(), 88800);
    EXPECT_EQ(record("UTOTFOB").toDouble(), 111);
    EXPECT_EQ(count("DETA9_03"), 2);
}

// A large shipment shown whole in the grid's columns, and each total standing under its column: the
// same left edge and width as the US$ and peso FOB cells.
TEST_F(StatementWindows, ShipmentsGridShowsLargeFiguresUnderTheirColumns)
{
    factura("BL-123456789", 980.55, 12595.5, 12350000);
    install.messages().queueAnswer(vt::msg::Answer::Yes); // the extraction question
    Dbx14 w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.cmdExtraer_Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.modelo->rows().size(), 1u);
    const QFontMetrics fm(w.Detalles->font());
    for (int c = 0; c < w.modelo->columnCount(); ++c) {
        const QString texto = w.modelo->index(0, c).data(Qt::DisplayRole).toString();
        SCOPED_TRACE(texto.toStdString());
        EXPECT_LE(fm.horizontalAdvance(texto) + 8, w.Detalles->columnWidth(c));
    }
    EXPECT_EQ(w.modelo->index(0, 4).data(Qt::DisplayRole).toString(), QStringLiteral("12.350.000"));
    for (int c : {3, 4}) {
        SCOPED_TRACE(c);
        const int columna = w.Detalles->viewport()->mapTo(&w, QPoint(w.Detalles->columnViewportPosition(c), 0)).x();
        EXPECT_EQ(w.Texto[c]->mapTo(&w, QPoint(0, 0)).x(), columna);
        EXPECT_EQ(w.Texto[c]->width(), w.Detalles->columnWidth(c));
        EXPECT_LE(QFontMetrics(w.Texto[c]->font()).horizontalAdvance(w.Texto[c]->text()) + 8, w.Texto[c]->width());
    }
    w.reject();
}

// How a typed cell of the shipments grid is left: a key, a click on another cell, or not at all
// (the window's button next).
enum class Leave { Enter, Tab, Click, Button };

// Types a cell of the shipments grid through its editor, as the user does: F2 on the cell unless the
// grid has opened its editor there already, the text, then the road out; a click lands on `elsewhere`.
void typeShipmentCell(Dbx14& w, int row, int column, const QString& text, Leave leave, QModelIndex elsewhere = {})
{
    QCoreApplication::processEvents();
    const QModelIndex i = w.modelo->index(row, column);
    QWidget* editor = QApplication::focusWidget();
    if (w.Detalles->currentIndex() != i || !editor || !w.Detalles->viewport()->isAncestorOf(editor)) {
        w.Detalles->setFocus();
        w.Detalles->setCurrentIndex(i);
        QTest::keyClick(w.Detalles, Qt::Key_F2);
        editor = QApplication::focusWidget();
    }
    ASSERT_TRUE(editor) << "no focus";
    auto* linea = qobject_cast<QLineEdit*>(editor);
    ASSERT_TRUE(linea && w.Detalles->viewport()->isAncestorOf(linea))
        << "no editor at " << row << "," << column << ": " << editor->metaObject()->className() << " "
        << editor->objectName().toStdString() << " current " << w.Detalles->currentIndex().column();
    linea->selectAll();
    QTest::keyClicks(linea, text);
    switch (leave) {
    case Leave::Enter: QTest::keyClick(linea, Qt::Key_Return); break;
    case Leave::Tab: QTest::keyClick(linea, Qt::Key_Tab); break;
    case Leave::Click:
        QTest::mouseClick(w.Detalles->viewport(), Qt::LeftButton, {}, w.Detalles->visualRect(elsewhere).center());
        break;
    case Leave::Button: break;
    }
    QCoreApplication::processEvents();
}

void clickButton(BtnTR* b) { QTest::mouseClick(b->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton); }

// An extracted FOB corrected in its cell, and a new shipment typed cell by cell, each left with
// Enter, Tab or a click on another cell, then "Cerrar"; or the FOB left open for "Agregar", the new
// row's cells left with Tab and its last one open for "Cerrar": the stored rows hold every typed
// cell, the month record's total is theirs and no box is shown; reopened, the grid shows them.
TEST_F(StatementWindows, ShipmentsTypedThroughTheGridAreStoredAsShown)
{
    factura("BL-1", 800, 625, 500000);
    for (const auto& [leave, road] : {std::pair{Leave::Enter, "Enter"},
                                      {Leave::Tab, "Tab"},
                                      {Leave::Click, "click"},
                                      {Leave::Button, "the window's buttons"}}) {
        SCOPED_TRACE(road);
        install.messages().clear();
        install.messages().queueAnswer(vt::msg::Answer::Yes); // the extraction question
        {
            Dbx14 w;
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.cmdExtraer_Click();
            ASSERT_EQ(w.modelo->rows().size(), 1u);
            typeShipmentCell(w, 0, 4, QStringLiteral("520.000"), leave, w.modelo->index(0, 0));

            // A new shipment typed cell by cell; a click goes to the next cell, from the last to the
            // row above.
            clickButton(w.Add);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.Detalles->currentIndex(), w.modelo->index(1, 0)) << "Agregar leaves the cursor on the new row";
            EXPECT_EQ(w.Texto[4]->text(), QStringLiteral("520.000"));
            const char* const celdas[] = {"BL-2", "06/03/2021", "850", "100", "85.500", "DUS-9", "07/03/2021"};
            for (int c = 0; c < 7; ++c)
                typeShipmentCell(w, 1, c, QString::fromLatin1(celdas[c]),
                                 leave == Leave::Button && c < 6 ? Leave::Tab : leave,
                                 c < 6 ? w.modelo->index(1, c + 1) : w.modelo->index(0, 0));
            EXPECT_EQ(w.Texto[4]->text(), QStringLiteral("605.500"));
            clickButton(w.Ok);
            EXPECT_FALSE(w.isVisible()) << boxes().join('|').toStdString();
        }
        EXPECT_EQ(boxes().size(), 1) << "only the extraction's question: " << boxes().join('|').toStdString();
        std::vector<vt::exchange::Embarque> filas;
        vt::db::Error err;
        ASSERT_TRUE(vt::exchange::loadShipments(3, filas, err));
        ASSERT_EQ(filas.size(), 2u);
        EXPECT_EQ(filas[0].fob, 520000);
        const auto& e = filas[1];
        EXPECT_EQ(e.embExtra.toStdString(), "BL-2");
        EXPECT_EQ(e.fecha1.toStdString(), "06/03/2021");
        EXPECT_EQ(e.tipo, 850);
        EXPECT_EQ(e.usFob, 100);
        EXPECT_EQ(e.fob, 85500) << "the typed peso FOB over the one worked from the dollars";
        EXPECT_EQ(e.decl.toStdString(), "DUS-9");
        EXPECT_EQ(e.fecha2.toStdString(), "07/03/2021");
        EXPECT_EQ(record("TOTFOB").toDouble(), 605500);
        EXPECT_EQ(record("UTOTFOB").toDouble(), 725);

        // Reopened: the stored rows and their total, which closing again leaves as it is.
        Dbx14 otra;
        EXPECT_EQ(otra.modelo->index(0, 4).data().toString(), QStringLiteral("520.000"));
        EXPECT_EQ(otra.Texto[4]->text(), QStringLiteral("605.500"));
        otra.reject();
        EXPECT_EQ(record("TOTFOB").toDouble(), 605500);
        install.messages().clear();
    }
}

// A rate typed on the new line before its bill of lading, then a click on the grid's empty area below the
// lines, under the program's real boxes answered with Escape or Enter, from a running loop: one box, the
// window alive, the cursor on the bill of lading; typed there, the line is stored with its rate.
TEST_F(StatementWindows, ARateBeforeItsBillOfLadingLeftByAClickBelowTheLinesGivesOneBox)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    for (const auto by : {vt::test::AnswerBy::Escape, vt::test::AnswerBy::Key}) {
        SCOPED_TRACE(by == vt::test::AnswerBy::Escape ? "Escape" : "Enter");
        install.messages().clear();
        vt::test::ModalBoxes cajas(install.messages(), by);
        Dbx14 w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(w.modelo->rowCount(), 1) << "the new line only";
        vt::test::fromEventLoop([&] {
            const QModelIndex tipo = w.modelo->index(0, 2);
            vt::test::realClick(w.Detalles->viewport(), w.Detalles->visualRect(tipo).center());
            QCoreApplication::processEvents();
            vt::test::realKey(Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor && w.Detalles->viewport()->isAncestorOf(editor));
            QTest::keyClicks(editor, QStringLiteral("0"));
            const QRect ultima = w.Detalles->visualRect(w.modelo->index(0, 0));
            vt::test::realClick(w.Detalles->viewport(), QPoint(ultima.center().x(), ultima.bottom() + 40));
            QCoreApplication::processEvents();
        });
        vt::test::fromEventLoop([] { QTest::qWait(50); });
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral("Debe ingresar el No. Conocimiento de Embarques antes de "
                                                            "continuar con el resto de los datos.")});
        EXPECT_EQ(w.Detalles->currentIndex(), w.modelo->index(0, 0));
        EXPECT_TRUE(w.modelo->rows().empty());

        vt::test::fromEventLoop([&] {
            typeShipmentCell(w, 0, 0, QStringLiteral("BL-9"), Leave::Enter);
            typeShipmentCell(w, 0, 2, QStringLiteral("850"), Leave::Enter);
        });
        EXPECT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
        w.reject();
        std::vector<vt::exchange::Embarque> filas;
        vt::db::Error err;
        ASSERT_TRUE(vt::exchange::loadShipments(3, filas, err));
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].embExtra.toStdString(), "BL-9");
        EXPECT_EQ(filas[0].tipo, 850);
        vt::db::Error borrado;
        ASSERT_TRUE(vt::exchange::deleteShipment(3, filas[0].cor, borrado)) << borrado.text.toStdString();
    }
}

// Seeded random clicks, keys and texts on the shipments grid and its buttons, over an extracted shipment.
TEST_F(StatementWindows, ShipmentsGridUnderRandomActsNeitherDiesNorGivesATrainOfBoxes)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    factura("BL-1", 800, 625, 500000);
    vt::db::Error err;
    ASSERT_TRUE(vt::exchange::extractShipments(3, err)) << err.text.toStdString();
    vt::test::MonkeyWindow m;
    m.name = "Dbx14";
    m.open = [] {
        auto* d = new Dbx14;
        d->show();
        return static_cast<QDialog*>(d);
    };
    m.buttons = {QStringLiteral("Add"), QStringLiteral("Del"), QStringLiteral("Ok")};
    vt::test::runMonkey(install.messages(), m);
}

// An extracted shipment's FOB corrected through its editor and left by every road: the stored
// shipment, the total under the column and the month record's TOTFOB are the figure shown, also
// reopened.
TEST_F(StatementWindows, AStoredShipmentCorrectedIsStoredWhicheverWayItIsLeft)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    factura("BL-1", 800, 625, 500000);
    std::unique_ptr<Dbx14> w;
    const auto fob = [] {
        std::vector<vt::exchange::Embarque> filas;
        vt::db::Error err;
        return vt::exchange::loadShipments(3, filas, err) && filas.size() == 1 ? filas[0].fob : -1;
    };
    vt::test::StoredRowWindow v;
    v.name = "shipments";
    v.open = [&]() -> QDialog* {
        w.reset();
        w = std::make_unique<Dbx14>();
        w->show();
        return w.get();
    };
    v.storeLine = [&, this] {
        v.open();
        install.messages().queueAnswer(vt::msg::Answer::Yes); // the extraction question
        w->cmdExtraer_Click();
        w->reject();
        w.reset();
        install.messages().clear();
    };
    v.grid = QStringLiteral("Detalles");
    v.column = 4;
    v.closeButton = QStringLiteral("Ok"); // a picture button, with no shortcut
    v.stored = fob;
    v.total = [&] { return TextoAReal(w->Texto[4]->text()); };
    v.document = [this] { return record("TOTFOB").toDouble(); };
    v.boxes = [this] { return boxes(); };
    vt::test::correctStoredLine(v, QStringLiteral("520.000"), 520000);
}

// The month record's FOB totals are what the stored shipments add up to, read again as the window
// closes: when they cannot be read, the window says so and writes nothing, whatever its grid shows.
TEST_F(StatementWindows, ShipmentTotalsNotReadAreNotWritten)
{
    factura("BL-1", 800, 625, 500000);
    install.messages().queueAnswer(vt::msg::Answer::Yes); // the extraction question
    {
        Dbx14 w;
        w.cmdExtraer_Click();
        w.reject();
    }
    ASSERT_EQ(record("TOTFOB").toDouble(), 500000);
    setRecord({{"TOTFOB", 1.0}, {"UTOTFOB", 1.0}});
    install.messages().clear();
    Dbx14 w;
    w.show();
    ASSERT_EQ(w.Texto[4]->text(), QStringLiteral("500.000"));
    auto* h = static_cast<sqlite3*>(vt::f29::f29Database().nativeHandle());
    ASSERT_EQ(sqlite3_exec(h, "ALTER TABLE DETA9_03 RENAME TO DETA9_03_fuera", nullptr, nullptr, nullptr), SQLITE_OK);
    w.reject();
    ASSERT_EQ(sqlite3_exec(h, "ALTER TABLE DETA9_03_fuera RENAME TO DETA9_03", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(boxes().size(), 1) << boxes().join('|').toStdString();
    EXPECT_EQ(record("TOTFOB").toDouble(), 1);
    EXPECT_EQ(record("UTOTFOB").toDouble(), 1);
}

// The cell being typed when "Imprimir.otros det." is clicked is stored before the statement is shown,
// and what the statement reads of the month record is that total.
TEST_F(StatementWindows, OtherDetailsTakeTheShipmentBeingTyped)
{
    factura("BL-1", 800, 625, 500000);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    Dbx14 w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cmdExtraer_Click();
    double fobVisto = -1;
    install.messages().onModal([&](QDialog& d) {
        fobVisto = d.findChild<TextNumero*>(QStringLiteral("tnoFOB"))->value();
        d.reject();
    });
    w.Detalles->setFocus();
    w.Detalles->setCurrentIndex(w.modelo->index(0, 4));
    QTest::keyClick(w.Detalles, Qt::Key_F2);
    auto* linea = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(linea);
    linea->selectAll();
    QTest::keyClicks(linea, QStringLiteral("520.000"));
    clickButton(w.Otros);
    install.messages().onModal({});
    EXPECT_EQ(fobVisto, 520000);
    std::vector<vt::exchange::Embarque> filas;
    vt::db::Error err;
    ASSERT_TRUE(vt::exchange::loadShipments(3, filas, err));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].fob, 520000);
    w.reject();
}

// A text that is no number in an adjustment of the credit detail, then "Aceptar": told once, the
// focus back in the field and nothing saved; the next click saves the 0 the field then shows.
TEST_F(StatementWindows, CreditDetailRefusedFieldStopsAceptarOnce)
{
    for (const char* texto : {"150.00", "1.5"}) {
        SCOPED_TRACE(texto);
        {
            Dbx16 d(0, 1000);
            d.tnoAjuste[0]->setValue(150000);
            d.Aceptar_Click();
        }
        install.messages().clear();
        Dbx16 d(0, 1000);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.tnoAjuste[0]->setFocus(Qt::TabFocusReason);
        d.tnoAjuste[0]->selectAll();
        QTest::keyClicks(d.tnoAjuste[0], QString::fromLatin1(texto));
        clickButton(d.Aceptar);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("El ingreso debe ser numérico.")});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.tnoAjuste[0]);
        EXPECT_EQ(Dbx16(0, 1000).tnoAjuste[0]->value(), 150000) << "nothing saved";
        clickButton(d.Aceptar);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.respuesta(), 1);
        EXPECT_EQ(Dbx16(0, 1000).tnoAjuste[0]->value(), 0);
    }
}

TEST_F(StatementWindows, OtherDetailsSuggestAndNeedARepresentative)
{
    setRecord({{"TOTFOB", 1000000.0}, {"ndc520", 800000.0}, {"ndc77", 5000000.0}, {"ZONA", "SANTIAGO"}});
    Dbx15 w;
    w.show();
    EXPECT_EQ(w.tnoFOB->value(), 1000000);
    EXPECT_EQ(w.tnoDecl[0]->value(), 800000);
    EXPECT_EQ(w.tglZona->text(), QStringLiteral("SANTIAGO"));
    EXPECT_TRUE(w.Label1_9->text().contains(QStringLiteral("19% (Valor FOB")));
    vt::test::snapshot(w, QStringLiteral("Dbx15"));

    // Without a representative neither output runs.
    vt::proc::ScopedScriptedProcesses procesos;
    w.CmdExportar_Click();
    EXPECT_EQ(boxes().filter(QStringLiteral("Usted debe ingresar al menos un Representante Legal.")).size(), 1);
    EXPECT_TRUE(procesos->openedDocuments().isEmpty());

    w.tglNombre[0]->setText(QStringLiteral("ANA SOTO"));
    w.trtRut[0]->setValue(QStringLiteral("123456785"));
    w.CmdExportar_Click();
    ASSERT_EQ(procesos->openedDocuments().size(), 1);
    EXPECT_TRUE(QFile::exists(procesos->openedDocuments().front()));
    EXPECT_EQ(LeeVar(gImpresionF29, QStringLiteral("nombre1")), QStringLiteral("ANA SOTO"));

    // A spreadsheet that cannot be opened is said, not passed over.
    procesos->setOpenResult(false);
    w.CmdExportar_Click();
    EXPECT_EQ(boxes().filter(QStringLiteral("No se pudo abrir la planilla")).size(), 1);

    // Closing stores the statement's columns.
    w.tglZona->setText(QString());
    w.Cerrar_Click();
    EXPECT_EQ(record("ZONA").toString(), QStringLiteral(" "));
}

// Another program holds the Form 29 database while the suggestions' code 762 is read: the window
// says so and offers neither output, and closing it stores nothing of suggestions never read.
TEST_F(StatementWindows, SuggestionsThatCannotBeReadAreNeitherPrintedNorKept)
{
    setRecord({{"TOTFOB", 1000000.0}, {"ndc520", 800000.0}, {"ZONA", "SANTIAGO"}, {"DEVSOLUTM", 7.0}});
    execF29(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('03', '762', 40000)"));
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::f29Database().execute(QStringLiteral("PRAGMA busy_timeout = 50"), err));
    std::unique_ptr<Dbx15> w;
    {
        vt::test::StatementHold hold(vt::f29::f29Database(), [](int, std::string_view sql) {
            return sql.find("FROM F29_child_1") != std::string_view::npos;
        });
        w = std::make_unique<Dbx15>();
        ASSERT_TRUE(hold.held());
    }
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(
        boxes().front().startsWith(QStringLiteral("No se pudo leer TOLF2921.mdb: otro programa lo tiene en uso.")))
        << boxes().front().toStdString();
    EXPECT_FALSE(w->ImprimirCR->isEnabled());
    EXPECT_FALSE(w->CmdExportar->isEnabled());
    w->show();
    vt::test::snapshot(*w, QStringLiteral("Dbx15-unread"));
    EXPECT_TRUE(w->tnoDecl[0]->text().isEmpty()) << "no figure shown that was not read";
    w->tglZona->setText(QStringLiteral("OTRA"));
    w->Cerrar_Click();
    EXPECT_EQ(record("ZONA").toString(), QStringLiteral("SANTIAGO"));
    EXPECT_EQ(record("DEVSOLUTM").toDouble(), 7);

    // Unheld, the same window suggests with 762.
    Dbx15 otra;
    EXPECT_TRUE(otra.ImprimirCR->isEnabled());
    EXPECT_EQ(otra.tnoDecl[0]->value(), 840000);
}

TEST_F(StatementWindows, CreditDetailGivesItsTotal)
{
    Dbx16 d(0, 1000);
    d.show();
    d.tnoAjuste[0]->setValue(200);
    d.tnoAjuste[1]->setValue(1500);
    d.CalcularTotalFinalExp();
    EXPECT_EQ(d.tnoTotFinal->value(), 0);
    d.tglGlosa[1]->setText(QStringLiteral("NC ANULADA"));
    d.tnoAjuste[1]->setValue(100);
    vt::test::snapshot(d, QStringLiteral("Dbx16"));
    d.Aceptar_Click();
    EXPECT_EQ(d.respuesta(), 1);
    EXPECT_EQ(d.montoFinal(), 1100);

    Dbx16 otra(0, 1000);
    EXPECT_EQ(otra.tglGlosa[1]->text(), QStringLiteral("NC ANULADA"));
    EXPECT_EQ(otra.tnoAjuste[0]->value(), 200);
    otra.reject();
    EXPECT_EQ(otra.respuesta(), 2) << "a close by the frame is a cancel";
}

} // namespace

namespace {

// "Imprimir" of the other details with three shipments in the month, through the print dialog into
// a PDF: each shipment on its own row with all seven of its values, under them the totals.
TEST_F(StatementWindows, PrintedStatementListsTheMonthsShipments)
{
    const vt::exchange::Embarque kEmbarques[] = {
        {QVariant(), QString::fromUtf8("EMB-0001-ÑUÑOA"), "05/03/2021", 850.04, 1452.37, 1234567, "DUS-000111",
         "06/03/2021"},
        {QVariant(), "EMB-0002-MAIPU", "12/03/2021", 850.02, 145237.89, 123456789, "DUS-000222", "13/03/2021"},
        {QVariant(), "EMB-0003-TALCA", "28/03/2021", 850.01, 14523789.12, 12345678901, "DUS-000333", "29/03/2021"}};
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMBRE = 'EXPORTADORA DEL SUR SPA', ID_TIPOCONTRIB = 0, "
                                "ID_COMUNA = 0, ID_REGION = 0, ID_ACTIV = 0"));
    setRecord({{"TOTFOB", 137036035257.0}, {"ndc520", 800000.0}, {"ndc77", 5000000.0}, {"ZONA", "SANTIAGO"}});
    vt::db::Error err;
    for (auto e : kEmbarques)
        ASSERT_TRUE(vt::exchange::saveShipment(3, e, err)) << err.text.toStdString();
    vt::test::ScopedPdfPrinters<> printers;
    const QString pdf = install.path(QStringLiteral("declaracion.pdf"));
    printers->file = pdf;
    ASSERT_TRUE(printers->select(vt::print::kPdfPrinter));
    ASSERT_TRUE(printers->setPaperSize(5)); // the statement is printed on legal paper
    vt::proc::ScopedScriptedProcesses procesos;
    vt::printing::registerPrinting();
    vt::exchange::registerExchangePrinters();
    install.messages().onModal([](QDialog& d) { d.findChild<QPushButton*>("cmdImprimir")->click(); });
    {
        Dbx15 w;
        w.tglNombre[0]->setText(QStringLiteral("ANA SOTO"));
        w.trtRut[0]->setValue(QStringLiteral("123456785"));
        w.ImprimirCR_Click();
    }
    vt::session::routines() = {};
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('/').toStdString();
    const QStringList lineas = vt::test::pdfText(pdf).split(QLatin1Char('\n'));
    const auto linea = [&](const QString& inicio) {
        for (const QString& l : lineas)
            if (l.simplified().startsWith(inicio))
                return l.simplified();
        return QString();
    };
    for (const char* fila : {"EMB-0001-ÑUÑOA 05/03/2021 850,04 1.452,37 1.234.567 DUS-000111 06/03/2021",
                             "EMB-0002-MAIPU 12/03/2021 850,02 145.237,89 123.456.789 DUS-000222 13/03/2021",
                             "EMB-0003-TALCA 28/03/2021 850,01 14.523.789,12 12.345.678.901 DUS-000333 29/03/2021"}) {
        const QString esperada = QString::fromUtf8(fila);
        EXPECT_EQ(linea(esperada.section(u' ', 0, 0)).toStdString(), esperada.toStdString());
    }
    EXPECT_EQ(linea(QStringLiteral("TOTALES")).toStdString(), "TOTALES : 14.670.479,38 12.470.370.257");
    // The figures block's longest caption, whole beside its amount.
    EXPECT_EQ(linea(QStringLiteral("Proporción")).toStdString(),
              "Proporción Crédito Fiscal del mes por Porcentaje de ventas externas : 0");
    // With VT_SAVE_PNG, the statement's first page as the notary gets it, into that folder.
    if (qEnvironmentVariableIsSet("VT_SAVE_PNG"))
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                           qEnvironmentVariable("VT_SAVE_PNG") + QStringLiteral("/declaracion")});
}

} // namespace

namespace {

// Shipments typed in the export book at the lengths the statement keeps, extracted from the books and
// printed from "Imprimir" into a PDF: each bill of lading and declaration whole as typed in its own
// column, each dollar and peso figure a word of its own, no word over another.
TEST_F(StatementWindows, PrintedStatementKeepsEveryIdentifierWhole)
{
    struct Caso {
        const char *embarque, *declaracion;
        double usd, pesos;
        const char* fila; // the row as read back
    };
    const Caso casos[] = {{"EMB-0003-VALPARAÍS", "DUS 6012345678-9", 3105.25, 2469755,
                           "EMB-0003-VALPARAÍS 05/03/2021 795,00 3.105,25 2.469.755 DUS 6012345678-9 06/03/2021"},
                          {"EMB-0004-ANTOFAGAS", "DUS-123456789012", 1200.5, 954398,
                           "EMB-0004-ANTOFAGAS 05/03/2021 795,00 1.200,50 954.398 DUS-123456789012 06/03/2021"},
                          {"BL-0211-VALPO", "DUS-6012345678", 850, 675750,
                           "BL-0211-VALPO 05/03/2021 795,00 850,00 675.750 DUS-6012345678 06/03/2021"},
                          {"WWWWWWWWWWWWWWWWWW", "6012345678901234", 3106.6, 2469755,
                           "WWWWWWWWWWWWWWWWWW 05/03/2021 795,00 3.106,60 2.469.755 6012345678901234 06/03/2021"}};
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMBRE = 'EXPORTADORA DEL SUR SPA', ID_TIPOCONTRIB = 0, "
                                "ID_COMUNA = 0, ID_REGION = 0, ID_ACTIV = 0"));
    for (const Caso& c : casos)
        factura(c.embarque, 795, c.usd, c.pesos, 0, false, c.declaracion);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    {
        Dbx14 embarques;
        embarques.cmdExtraer_Click();
        ASSERT_EQ(embarques.modelo->rows().size(), std::size(casos)) << boxes().join('/').toStdString();
    }
    install.messages().clear(); // the extraction's question
    vt::test::ScopedPdfPrinters<> printers;
    const QString pdf = install.path(QStringLiteral("declaracion.pdf"));
    printers->file = pdf;
    ASSERT_TRUE(printers->select(vt::print::kPdfPrinter));
    ASSERT_TRUE(printers->setPaperSize(5));
    vt::proc::ScopedScriptedProcesses procesos;
    vt::printing::registerPrinting();
    vt::exchange::registerExchangePrinters();
    install.messages().onModal([](QDialog& d) { d.findChild<QPushButton*>("cmdImprimir")->click(); });
    {
        Dbx15 w;
        w.tglNombre[0]->setText(QStringLiteral("ANA SOTO"));
        w.trtRut[0]->setValue(QStringLiteral("123456785"));
        w.ImprimirCR_Click();
    }
    vt::session::routines() = {};
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('/').toStdString();
    if (qEnvironmentVariableIsSet("VT_SAVE_PNG"))
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                           qEnvironmentVariable("VT_SAVE_PNG") + QStringLiteral("/declaracion_identificadores")});
    const auto paginas = vt::test::pdfPages(pdf);
    ASSERT_FALSE(paginas.empty());
    const vt::test::PdfPage& pagina = paginas.front();
    const auto conocimiento = vt::test::columnOf(pdf, pagina, 1, QStringLiteral("Conocimiento"));
    const auto declaracion = vt::test::columnOf(pdf, pagina, 1, QStringLiteral("Decl."));
    ASSERT_TRUE(conocimiento && declaracion);
    for (const Caso& c : casos) {
        const QString embarque = QString::fromUtf8(c.embarque);
        const vt::test::PdfWord* primera = pagina.find(embarque.section(u' ', 0, 0));
        ASSERT_NE(primera, nullptr) << c.embarque << " whole";
        // The row's words, left to right: those whose middle stands on the bill of lading's line.
        std::vector<const vt::test::PdfWord*> fila;
        for (const auto& w : pagina.words) {
            const double medio = (w.yMin + w.yMax) / 2;
            if (medio > primera->yMin - 1 && medio < primera->yMax + 1)
                fila.push_back(&w);
        }
        std::sort(fila.begin(), fila.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
        QStringList textos;
        for (const auto* w : fila)
            textos << w->text;
        EXPECT_EQ(textos.join(u' ').toStdString(), c.fila);
        for (const auto* w : fila) {
            EXPECT_TRUE(pagina.over(*w).isEmpty())
                << w->text.toStdString() << " over " << pagina.over(*w).join(u' ').toStdString();
            const bool esDeclaracion = QString::fromUtf8(c.declaracion).split(u' ').contains(w->text);
            const auto& columna = w == fila.front() ? conocimiento : esDeclaracion ? declaracion : std::nullopt;
            if (columna)
                EXPECT_TRUE(w->xMin > columna->left && w->xMax < columna->right)
                    << w->text.toStdString() << " inside its column";
        }
    }
}

} // namespace

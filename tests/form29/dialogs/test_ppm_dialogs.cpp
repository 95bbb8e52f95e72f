// The PPM dialogs opened by F2 on the withholdings and PPM page, driven offscreen: the rate dialog
// stores the PPM row, codes 115 and 563 and the month-close rate; the sales dialog opens a line's
// concept detail and reads the recalculated sales back; the special regime stores its net PPM;
// the net PPM dialog writes nothing; the minimum rate and the solidarity loan store theirs; and
// the sales book takes the start value the sales dialog leaves.

#include "books/sales/ui/LibVta.h"
#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/F29Schema.h"
#include "form29/dialogs/PpmDialogs.h"
#include "platform/dbf/Dbf.h"
#include "session/DialogProperties.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/StatementHoldSweep.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using vt::test::click;
using vt::test::DialogMonth;
using vt::test::number;
using vt::test::typeInto;

TEST(PpmRateDialog, RateCappedAndStoredEverywhere)
{
    DialogMonth t(1, 2017);
    // The page's recalculation after the dialog works the base from the sales again.
    t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 1000000}});
    t.ppm({{"TotVta", 1000000}, {"oTotAFe", 0}, {"Ajuste", 0}, {"INGUSR", 0}, {"TasaPPM", 0}, {"CalcTasaPPM", 1.2}});
    t.monthCloseRow("Valor4", 0);
    const QString abierto = t.navigate("frmF29_3_2020", 10, [&](QDialog& d) {
        auto& w = dynamic_cast<vt::dialogs::Dbx19_2014&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tasa PPM"));
        EXPECT_FALSE(w.BtElim->isVisibleTo(&w));
        EXPECT_TRUE(w.optDetalle(0)->isChecked());
        EXPECT_EQ(w.tnoMonto(5)->value(), 1.2); // the stored system rate stays, disabled
        EXPECT_FALSE(w.tnoMonto(5)->isEnabled());
        EXPECT_EQ(w.tnoTotFinal->value(), 1000000);
        typeInto(w.tnoMonto(2), QStringLiteral("30"));
        EXPECT_EQ(w.tnoMonto(2)->value(), 25.5);
        // Typing into the sales line counts for nothing: it comes from the sales detail.
        typeInto(w.tnoMonto(0), QStringLiteral("5"));
        EXPECT_EQ(w.tnoMonto(0)->value(), 1000000);
        // The previous month's button shows its whole caption: its caption box (the button's
        // last child) holds the text and lies inside the button.
        const auto hijos = w.Command1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(hijos.isEmpty());
        const QWidget* rotulo = hijos.last();
        const int texto = rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Tasa mes anterior"));
        EXPECT_GE(rotulo->width(), texto);
        EXPECT_LE(rotulo->geometry().right(), w.Command1->width());
        vt::test::snapshot(w, QStringLiteral("dbx19_2014"));
        click(w, "Aceptar");
    });
    EXPECT_EQ(abierto, QStringLiteral("Dbx19_2014"));
    EXPECT_EQ(t.scalar("SELECT TasaPPM FROM " + t.table("PPM")).toDouble(), 25.5);
    EXPECT_EQ(t.scalar("SELECT CalcTasaPPM FROM " + t.table("PPM")).toDouble(), 1.2);
    EXPECT_EQ(t.scalar("SELECT INGUSR FROM " + t.table("PPM")).toInt(), 0);
    EXPECT_EQ(t.num("ndc115"), 25.5);
    EXPECT_EQ(t.num("ndc563"), 1000000);
    EXPECT_EQ(t.monthClose("Valor4"), 25.5);
    EXPECT_EQ(t.shownCell, 25.5);
}

TEST(PpmRateDialog, SystemRateKeepsTheTypedRateAndTheOlderDialogAsksForTheMinimum)
{
    DialogMonth t(5, 2016);
    t.ppm({{"TotVta", 0}, {"INGUSR", 1}, {"TasaPPM", 1.5}, {"CalcTasaPPM", 1.26}});
    vt::dialogs::Dbx19_2014 nuevo;
    EXPECT_TRUE(nuevo.optDetalle(1)->isChecked());
    EXPECT_EQ(nuevo.tnoMonto(2)->value(), 1.5);
    EXPECT_FALSE(nuevo.tnoMonto(2)->isEnabled());
    EXPECT_FALSE(nuevo.chPPM(0)->isVisibleTo(&nuevo));
    ASSERT_TRUE(nuevo.GrabaTasaPPM());
    EXPECT_EQ(t.scalar("SELECT TasaPPM FROM " + t.table("PPM")).toDouble(), 1.5);
    // The system rate is kept as it is stored, with its two decimals.
    EXPECT_EQ(t.num("ndc115"), 1.26);

    vt::dialogs::Dbx19 viejo;
    EXPECT_EQ(viejo.tnoMonto(5)->value(), 1.3);
    viejo.optDetalle(0)->click();
    t.messages().queueAnswer(vt::msg::Answer::Yes);
    typeInto(viejo.tnoMonto(2), QStringLiteral("0,03"));
    EXPECT_TRUE(t.messages().boxTexts().last().startsWith(QStringLiteral("La tasa mínima es de 0.04%.")));
    EXPECT_EQ(viejo.tnoMonto(2)->value(), 0.04);
    vt::test::snapshot(viejo, QStringLiteral("dbx19"));
}

TEST(PpmRateDialog, TheSystemRateIsStoredAsShownWithTwoDecimals)
{
    struct Case {
        double stored, kept;
    };
    for (const Case c : {Case{1.26, 1.26}, Case{0.25, 0.25}, Case{0.04, 0.04}, Case{2.125, 2.13}}) {
        SCOPED_TRACE(c.stored);
        DialogMonth t(5, 2016);
        t.ppm({{"TotVta", 1000000}, {"INGUSR", 1}, {"TasaPPM", 1.5}, {"CalcTasaPPM", c.stored}});
        t.monthCloseRow("Valor4", 0);
        {
            vt::dialogs::Dbx19_2014 d;
            EXPECT_EQ(d.tnoMonto(5)->value(), c.kept);
            ASSERT_TRUE(d.GrabaTasaPPM()); // as Aceptar and the navigation store it
        }
        EXPECT_EQ(t.scalar("SELECT CalcTasaPPM FROM " + t.table("PPM")).toDouble(), c.kept);
        EXPECT_EQ(t.num("ndc115"), c.kept);
        EXPECT_EQ(t.monthClose("Valor4"), c.kept);
        // Opened again, the rate is the same.
        vt::dialogs::Dbx19_2014 again;
        EXPECT_EQ(again.tnoMonto(5)->value(), c.kept);
    }
}

TEST(PpmRateDialog, AStoreThatCannotWriteTheCloseRecordChangesNothing)
{
    DialogMonth t(5, 2016);
    t.ppm({{"TotVta", 1000000}, {"INGUSR", 0}, {"TasaPPM", 1.5}, {"CalcTasaPPM", 0}});
    // A close table whose rate field cannot take the rate typed: the put is refused.
    const QString cierre = t.folder() + "TolCier.dbf";
    QFile::remove(cierre);
    ASSERT_EQ(vt::dbf::Engine::createTable(cierre, {{"ANIO", 'C', 4, 0}, {"MES", 'C', 2, 0}, {"Valor4", 'N', 1, 0}}),
              vt::dbf::Status::Ok);
    t.monthCloseRow("Valor4", 7);
    ASSERT_EQ(vt::dbf::Engine::createIndex(cierre, t.folder() + "TolCi_01.idx", "ANIO+MES"), vt::dbf::Status::Ok);
    const QVariantList antes = t.record();
    vt::dialogs::Dbx19_2014 d;
    typeInto(d.tnoMonto(2), QStringLiteral("25"));
    click(d, "Aceptar");
    ASSERT_FALSE(t.messages().boxTexts().isEmpty());
    EXPECT_TRUE(t.messages().boxTexts().last().startsWith(QStringLiteral("No se pudo grabar en la tabla de cierre")))
        << t.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(d.result(), QDialog::Rejected) << "the dialog stays";
    EXPECT_EQ(t.record(), antes);
    EXPECT_EQ(t.scalar("SELECT TasaPPM FROM " + t.table("PPM")).toDouble(), 1.5);
    EXPECT_EQ(t.monthClose("Valor4"), 7);
}

TEST(SalesPpmDialog, LineOpensItsDetailThenTheSalesAreRecomputed)
{
    DialogMonth t(3, 2016);
    t.ppm({{"TotVta", 0}, {"INGUSR", 0}, {"TasaPPM", 1}});
    QVariantMap recibido;
    vt::session::routines().windows[QStringLiteral("Dbx44")] = [&] {
        recibido = vt::session::dialogProperties(QStringLiteral("Dbx44"));
        t.salesConcept("VTAEXP", {{"DOCTOTAFE", 2}, {"MONTOTAFE", 4000}});
    };
    QStringList abiertos;
    t.navigate("frmF29_3_2020", 9, [&](QDialog& d) {
        abiertos << d.objectName();
        if (auto* ventas = dynamic_cast<vt::dialogs::SalesPpmDialog*>(&d)) {
            emit ventas->tnoVta(1)->Navegar();
            EXPECT_EQ(ventas->tnoVta(1)->value(), 4000);
            EXPECT_EQ(ventas->tnoAfePPM->value(), 4000);
            vt::test::snapshot(*ventas, QStringLiteral("dbx27_2016"));
            ventas->Aceptar_Click();
            return;
        }
        auto& w = dynamic_cast<vt::dialogs::Dbx19_2014&>(d);
        emit w.tnoMonto(0)->Navegar();
        EXPECT_EQ(w.tnoMonto(0)->value(), 4000); // read again after CalculaVentasPPM
        w.reject();
    });
    EXPECT_EQ(abiertos, (QStringList{"Dbx19_2014", "Dbx27_2016"}));
    EXPECT_EQ(recibido.value("cConcepto").toString(), QStringLiteral("VTAEXP"));
    EXPECT_EQ(recibido.value("cCampoMontoNeto").toString(), QStringLiteral("ndc20"));
    EXPECT_EQ(recibido.value("bValida").toBool(), true);
    EXPECT_EQ(t.scalar("SELECT TotVta FROM " + t.table("PPM")).toDouble(), 4000);
    // Nothing is left for a sales book that another road opens later.
    EXPECT_TRUE(vt::session::dialogProperties("LibVta").isEmpty());
}

// The rate dialog reads its row again after the sales detail: that read refused by another
// program's hold is told once, naming the file, and the dialog closes, so that its Ok cannot store
// the empty fields over the month's rate once the file is free.
TEST(SalesPpmDialog, ARateRowNotReadAgainClosesTheRateDialog)
{
    DialogMonth t(3, 2016);
    t.ppm({{"TotVta", 4000}, {"INGUSR", 0}, {"TasaPPM", 1.5}});
    std::unique_ptr<vt::test::HeldByAnotherProcess> otro;
    bool abiertoTrasLeer = true;
    t.navigate("frmF29_3_2020", 10, [&](QDialog& d) {
        if (auto* ventas = dynamic_cast<vt::dialogs::SalesPpmDialog*>(&d)) {
            ventas->Aceptar_Click();
            vt::db::Error err;
            ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
            otro = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(), "BEGIN EXCLUSIVE");
            ASSERT_TRUE(otro->held());
            t.messages().clear();
            return;
        }
        auto& w = dynamic_cast<vt::dialogs::Dbx19_2014&>(d);
        emit w.tnoMonto(0)->Navegar();
        otro.reset();
        abiertoTrasLeer = w.isVisible();
        if (abiertoTrasLeer)
            click(w, "Aceptar");
    });
    EXPECT_FALSE(abiertoTrasLeer);
    EXPECT_TRUE(t.messages().boxTexts().contains(
        QStringLiteral("No se pudo leer TOLF2916.mdb: otro programa lo tiene en uso.")))
        << t.messages().boxTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(t.scalar("SELECT TasaPPM FROM " + t.table("PPM")).toDouble(), 1.5);
}

// The net PPM dialog reads its figures again after the rate dialog it leads to: that read refused by
// another program's hold is told, naming the file, and the dialog closes, since its fields no longer
// show the month's figures.
TEST(NetPpmDialog, FiguresNotReadAgainCloseTheDialog)
{
    DialogMonth t(5, 2021);
    t.ppm({{"TotVta", 1000000}, {"INGUSR", 0}, {"TasaPPM", 1}});
    std::unique_ptr<vt::test::HeldByAnotherProcess> otro;
    vt::session::routines().windows[QStringLiteral("Dbx19")] = [&] {
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
        otro = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(otro->held());
        t.messages().clear();
    };
    bool abiertoTrasLeer = true;
    const QString abierto = t.navigate("frmF29_3_2020", 12, [&](QDialog& d) {
        auto& w = dynamic_cast<vt::dialogs::Dbx26&>(d);
        EXPECT_EQ(w.tnoPPMNeto->value(), 10000);
        emit w.tnoTotVta->Navegar();
        otro.reset();
        abiertoTrasLeer = w.isVisible();
        if (abiertoTrasLeer)
            w.Cancelar_Click();
    });
    EXPECT_EQ(abierto, QStringLiteral("Dbx26"));
    EXPECT_FALSE(abiertoTrasLeer);
    EXPECT_TRUE(t.messages().boxTexts().contains(
        QStringLiteral("No se pudo leer TOLF2921.mdb: otro programa lo tiene en uso.")))
        << t.messages().boxTexts().join(QStringLiteral(" | ")).toStdString();
}

// The solidarity loan's row read at the dialog's opening, refused by another real process's hold:
// one box names the file, and no dialog shows.
TEST(SolidarityLoanDialog, ARowNotReadIsToldByTheFileAndShowsNoDialog)
{
    DialogMonth t(3, 2021);
    double numErr = 0;
    CreaTablaF29Child(numErr);
    AseguraTablaCOD156();
    t.set({{"ndc563", 1000000}});
    auto pagina = t.open(QStringLiteral("frmF29_3_2020"));
    ASSERT_TRUE(pagina);
    QString abierto;
    t.messages().onModal([&](QDialog& d) {
        abierto = d.objectName();
        d.reject();
    });
    t.messages().clear();
    {
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
        vt::test::StatementHold hold(vt::f29::f29Database(), [](int, std::string_view sql) {
            return sql.find("COD156") != std::string_view::npos;
        });
        emit pagina->tnoMonto(41)->Navegar();
        EXPECT_TRUE(hold.held());
    }
    t.messages().onModal({});
    EXPECT_EQ(abierto, QString());
    EXPECT_EQ(t.messages().boxTexts().join(QStringLiteral(" | ")).toStdString(),
              "No se pudo leer TOLF2921.mdb: otro programa lo tiene en uso.");
}

TEST(SalesPpmDialog, EarlierVersionsAndSummaryRender)
{
    DialogMonth t(3, 2015);
    t.salesConcept("VCPME", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 300}, {"IRETOTAFE", 57}});
    for (auto v : {vt::f29::SalesPpmView::V2015, vt::f29::SalesPpmView::First, vt::f29::SalesPpmView::Summary}) {
        vt::dialogs::SalesPpmDialog d(v);
        EXPECT_EQ(d.tnoVta(38)->isVisibleTo(&d), v == vt::f29::SalesPpmView::V2015) << d.objectName().toStdString();
        vt::test::snapshot(d, d.objectName().toLower());
    }
}

TEST(SalesPpmDialog, TheMarginSalesLineIsUnsignedInTheSummaryAndStillAdds)
{
    DialogMonth t(3, 2015);
    t.salesConcept("VTARMC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 300}});
    t.salesConcept("VTAINT", {{"DOCTOTAFE", 2}, {"MONTOTAFE", 500}});
    // The sign shown beside the field in the grid's sign column.
    const auto signo = [](vt::dialogs::SalesPpmDialog& d, int campo) {
        auto* grilla = d.findChild<QGridLayout*>();
        int fila = -1, columna = 0, filas = 0, columnas = 0;
        grilla->getItemPosition(grilla->indexOf(d.tnoVta(campo)), &fila, &columna, &filas, &columnas);
        auto* item = grilla->itemAtPosition(fila, 4);
        auto* etiqueta = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return etiqueta ? etiqueta->text() : QStringLiteral("<none>");
    };
    struct Case {
        vt::f29::SalesPpmView view;
        const char* margen;
    };
    for (const Case& c : {Case{vt::f29::SalesPpmView::Summary, ""}, Case{vt::f29::SalesPpmView::First, "+"}}) {
        vt::dialogs::SalesPpmDialog d(c.view);
        SCOPED_TRACE(d.objectName().toStdString());
        EXPECT_EQ(signo(d, 33), QLatin1String(c.margen));
        EXPECT_EQ(signo(d, 3), QStringLiteral("+"));
        EXPECT_EQ(d.tnoVta(33)->value(), 300);
        EXPECT_EQ(d.tnoTotExe->value(), 800); // [A]: the internal sales and the margin sales
    }
}

TEST(NetPpmDialogs, SpecialRegimeStoresAndTheNetDialogWritesNothing)
{
    DialogMonth t(12, 2014);
    gRegimen14Bis = -1;
    t.ppm({{"TotVta", 0}, {"INGUSR", 1}, {"TasaPPM", 3}, {"CalcTasaPPM", 0}});
    t.set({{"ndc68", 100}, {"TotRetiros", -1}});
    t.monthCloseRow("Valor4", 0);
    const QString abierto = t.navigate("frmF29_3_2014", 12, [&](QDialog& d) {
        auto& w = dynamic_cast<vt::dialogs::Dbx25&>(d);
        EXPECT_EQ(w.tnoTotRetiros->value(), 0);
        // Up to the field's maximum the rate keeps what is typed; above it, the period's cap.
        typeInto(w.tnondc115, QStringLiteral("23"));
        EXPECT_EQ(w.tnondc115->value(), 23);
        EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        typeInto(w.tnondc115, QStringLiteral("25"));
        EXPECT_EQ(w.tnondc115->value(), 21);
        EXPECT_EQ(t.messages().boxTexts().last(),
                  QStringLiteral("La tasa no puede superar el 21%. Se ajustará el valor al tope."));
        typeInto(w.tnoTotRetiros, QStringLiteral("1000000"));
        EXPECT_EQ(w.tnondc62->value(), 209900);
        vt::test::snapshot(w, QStringLiteral("dbx25"));
        w.Aceptar_Click();
    });
    EXPECT_EQ(abierto, QStringLiteral("Dbx25"));
    EXPECT_EQ(t.num("ndc115"), 21);
    EXPECT_EQ(t.num("TotRetiros"), 1000000);
    EXPECT_EQ(t.num("ndc62"), 209900);
    EXPECT_EQ(t.scalar("SELECT CalcTasaPPM FROM " + t.table("PPM")).toDouble(), 21);
    EXPECT_EQ(t.scalar("SELECT TasaPPM FROM " + t.table("PPM")).toDouble(), 3);
    EXPECT_EQ(t.monthClose("Valor4"), 21);

    gRegimen14Bis = 0;
    t.set({{"ndc68", 0}});
    t.ppm({{"TotVta", 1000000}, {"INGUSR", 0}, {"TasaPPM", 1}});
    const QVariantList antes = t.record();
    vt::dialogs::Dbx26 neto(vt::dialogs::Dbx26::Form::Des);
    EXPECT_EQ(neto.tnoPPMNeto->value(), 10000);
    vt::test::snapshot(neto, QStringLiteral("dbx26_des"));
    neto.Cancelar_Click();
    EXPECT_EQ(t.record(), antes);
}

TEST(MinimumRateDialog, StoresTheChosenRateAndItsMonthClose)
{
    DialogMonth t(10, 2012);
    t.set({{"TM_ING", 0.5}, {"TM_SUG", 0.8}, {"IngUsrMin", 1}});
    t.monthCloseRow("Valor6", 0);
    gCodigoF29 = 542;
    vt::dialogs::Dbx56 d;
    EXPECT_TRUE(d.optDetalle(1)->isChecked());
    EXPECT_EQ(d.tnoMonto(0)->value(), 0);
    EXPECT_FALSE(d.tnoMonto(0)->isEnabled());
    d.optDetalle(0)->click();
    // Typed past the field's maximum: the fields' own message, and the rate back to 0.
    typeInto(d.tnoMonto(0), QStringLiteral("150"));
    EXPECT_EQ(t.messages().boxTexts().last(), QStringLiteral("El ingreso supera el máximo permitido."));
    EXPECT_EQ(d.tnoMonto(0)->value(), 0);
    typeInto(d.tnoMonto(0), QStringLiteral("1,25"));
    EXPECT_EQ(t.messages().boxTexts().last(),
              QStringLiteral("Debe Aproximar el segundo decimal, cuando es igual o mayor a 5"));
    vt::test::snapshot(d, QStringLiteral("dbx56"));
    d.Aceptar_Click();
    EXPECT_EQ(t.num("TASAMIN"), 1.25);
    EXPECT_EQ(t.num("TM_SUG"), 0);
    EXPECT_EQ(t.num("IngUsrMin"), 0);
    EXPECT_EQ(t.monthClose("Valor6"), 1.25);
}

TEST(SolidarityLoanDialog, StoresTheRowAndCode156)
{
    DialogMonth t(3, 2021);
    double numErr = 0;
    CreaTablaF29Child(numErr);
    AseguraTablaCOD156();
    t.salesConcept("VTAFAC", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 1000000}});
    t.ppm({{"TotVta", 1000000}, {"INGUSR", 0}, {"TasaPPM", 1}});
    t.set({{"ndc563", 1000000}});
    QString abierto;
    t.messages().onModal([&](QDialog& d) {
        abierto = d.objectName();
        auto& w = dynamic_cast<vt::dialogs::Dbx64&>(d);
        w.show();
        EXPECT_FALSE(w.ChkPrestamo->isChecked());
        w.ChkPrestamo->click();
        EXPECT_EQ(w.TnoPrestamo->value(), 30000);
        typeInto(w.TnoPos, QStringLiteral("500"));
        EXPECT_EQ(w.tnoTotal->value(), 30500);
        vt::test::snapshot(w, QStringLiteral("dbx64"));
        w.cmdAceptar_Click();
        // Before 202109 the page's display puts the code back to 0 once the dialog closed.
        EXPECT_EQ(t.storeValue("156").toDouble(), 30500);
    });
    auto pagina = t.open(QStringLiteral("frmF29_3_2020"));
    ASSERT_TRUE(pagina);
    // The cell is open from 202109 for the taxpayers it concerns; its detail is the same before.
    emit pagina->tnoMonto(41)->Navegar();
    t.messages().onModal({});
    EXPECT_EQ(abierto, QStringLiteral("Dbx64"));
    EXPECT_EQ(t.scalar("SELECT ndChkPrestamo FROM COD156").toDouble(), 1);
    EXPECT_EQ(t.scalar("SELECT POSITIVO FROM COD156").toDouble(), 500);
    EXPECT_EQ(t.scalar("SELECT TOTAL156 FROM COD156").toDouble(), 30500);
}

// The taxpayer, year and month choice window over a laid-out installation.

#include "admin/DbfHelpers.h"
#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"
#include "session/Period.h"
#include "shell/TaxpayerChoice.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TableHeldByAnotherProcess.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <cstdlib>

#include <gtest/gtest.h>

using vt::test::ShellInstall;

namespace {

class TaxpayerWindowTest : public ::testing::Test {
protected:
    ShellInstall install;
    int user = 0;
    int product = 0;

    // The window takes its user, product and program year from the session's globals, so they are
    // set here, before a test builds one. The year list then runs from 2010 to 2021.
    TaxpayerWindowTest()
    {
        gAnoPrograma = 2021;
        user = install.scalar(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO")).toInt();
        product = install.programProductId();
        gIdUsuario = user;
        gIdProducto = product;
    }

    // Taxpayers 10.000.001-… onwards, linked to the product and the user.
    void addTaxpayers(int n)
    {
        for (int i = 1; i <= n; ++i) {
            // The number gets a fixed 0 as its last digit, not a computed check digit: the first
            // taxpayer is stored as 100000010, the value a test below uses to find it.
            const QString numero = QString::number(10000000 + i);
            install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                                        "NC_ESTADO, NC_RUT, NC_NOMCORTO, NC_PATERNO, ID_REGION_POSTAL, "
                                        "ID_COMUNA_POSTAL) VALUES (1, 1, 1, 1, 1, ?, ?, 'P', 0, 0)"),
                         {numero + QStringLiteral("0"), QStringLiteral("EMPRESA %1").arg(i, 3, 10, QLatin1Char('0'))});
            // Taken before the next insert, which would replace it: both link rows need the
            // taxpayer's identifier.
            const int id = static_cast<int>(install.lastId());
            install.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES "
                                        "(?, ?, 2021)"),
                         {id, product});
            install.exec(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) "
                                        "VALUES (?, ?, ?)"),
                         {user, id, user});
        }
    }
    // Adds the last choice remembered for a taxpayer's folder. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void annexRow(const QString& carpeta, int int1, int int2, int int7, int int8)
    {
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(install.path(QStringLiteral("PAR/AnxNCon.dbf")), QStringLiteral("A"), vt::dbf::kModeExclusive),
                  1);
        ASSERT_GE(e.indexOpen(install.path(QStringLiteral("PAR/AnxNC_01.idx"))), 1);
        e.appendBlank();
        e.put(QStringLiteral("RutContr"), carpeta);
        e.put(QStringLiteral("INT1"), int1);
        e.put(QStringLiteral("INT2"), int2);
        e.put(QStringLiteral("INT7"), int7);
        e.put(QStringLiteral("INT8"), int8);
        e.commit();
        // The table was opened for exclusive use, so it has to be released before a window is
        // built: the window reads it in its constructor and would wait for it.
        e.close();
    }
    static QListWidget* list(frmContrib& w) { return w.findChild<QListWidget*>(QStringLiteral("List1")); }
    static QString combo(frmContrib& w, const char* name)
    {
        return w.findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
    }
};

class TaxpayerListTest : public TaxpayerWindowTest, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {};

// The installation already has the sample taxpayer, so 49 more make 50 rows, all listed without a
// notice, and 50 more make 51, of which 50 are listed with the notice and its button.
TEST_P(TaxpayerListTest, FiftyRowsAtMostUntilAllAreAsked)
{
    const auto [extra, rows, notice] = GetParam();
    addTaxpayers(extra);
    frmContrib w;
    EXPECT_EQ(list(w)->count(), rows);
    // The window is not shown here, so isVisible would be false in both cases; isVisibleTo tells
    // whether the label would appear with its window.
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("LblMsg"))->isVisibleTo(&w), notice);
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Command1"))->isVisibleTo(&w), notice);
    if (notice) {
        w.Command1_Click();
        EXPECT_EQ(list(w)->count(), extra + 1);
        // The full list comes back with no row chosen, so the user has to pick one again.
        EXPECT_EQ(list(w)->currentRow(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(FiftyAndFiftyOne, TaxpayerListTest,
                         ::testing::Values(std::make_tuple(49, 50, false), std::make_tuple(50, 50, true)));

TEST_F(TaxpayerWindowTest, ANewInstallationOffersTheSampleTaxpayersSeptemberOfItsYear)
{
    frmContrib w;
    ASSERT_GE(list(w)->currentRow(), 0);
    EXPECT_EQ(vt::shell::folderNameOfRow(list(w)->currentItem()->text()), vt::test::kSampleRut);
    EXPECT_EQ(combo(w, "Anio"), QStringLiteral("2021"));
    // The month list counts from zero: 8 is September.
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("Meses"))->currentIndex(), 8);
}

TEST_F(TaxpayerWindowTest, SearchByPrefixAndBackToTheFirstFifty)
{
    addTaxpayers(3);
    // The main window, not shown yet at start, in a corner.
    QWidget principal;
    // Away from the middle of the screen, so a window centred on its parent would fail the check
    // below.
    principal.setGeometry(0, 0, 300, 200);
    frmContrib w(&principal);
    // The first time it shows it stands in the middle of the screen.
    w.show();
    const QRect pantalla = w.screen()->geometry();
    // One pixel is allowed for the halves lost when a width or height is even.
    EXPECT_LE(std::abs(w.frameGeometry().center().x() - pantalla.center().x()), 1);
    EXPECT_LE(std::abs(w.frameGeometry().center().y() - pantalla.center().y()), 1);
    vt::test::snapshot(w, QStringLiteral("frmContrib"));
    auto* rut = w.findChild<QLineEdit*>(QStringLiteral("txtRut"));
    // The dots typed are not in the stored numbers. The prefix fits 10.000.001 to 10.000.003 and
    // leaves the sample taxpayer out.
    rut->setText(QStringLiteral("10.000.00"));
    w.txtRut_Change();
    EXPECT_EQ(list(w)->count(), 3);
    EXPECT_EQ(list(w)->currentRow(), -1);
    // The same box also searches by name.
    rut->setText(QStringLiteral("COMERCIAL"));
    w.txtRut_Change();
    ASSERT_EQ(list(w)->count(), 1);
    EXPECT_EQ(vt::shell::folderNameOfRow(list(w)->item(0)->text()), vt::test::kSampleRut);
    // The search text is a value, not part of the statement.
    rut->setText(QStringLiteral("' OR 1=1 --"));
    w.txtRut_Change();
    EXPECT_EQ(list(w)->count(), 0);
    rut->clear();
    w.txtRut_Change();
    // An empty search lists the three added taxpayers and the sample one again.
    EXPECT_EQ(list(w)->count(), 4);
    // After a search nothing is remembered: cancel closes without a choice.
    w.cancel_click();
    EXPECT_EQ(w.bSeleccion, 2);
}

// The quick search box shows the widest R.U.T. whole, without scrolling it: its end is as far from its
// start as the text is wide.
TEST_F(TaxpayerWindowTest, TheSearchBoxHoldsAWholeRut)
{
    frmContrib w;
    w.show();
    auto* rut = w.findChild<QLineEdit*>(QStringLiteral("txtRut"));
    ASSERT_TRUE(rut);
    rut->setText(QStringLiteral("99.999.999-K"));
    // The box scrolls its text as it paints.
    const auto cursor = [rut] {
        rut->grab();
        return rut->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    rut->setCursorPosition(0);
    const int inicio = cursor();
    rut->end(false);
    // If the box had scrolled, the cursor at the end would stand nearer to the start than the text
    // is wide, and the difference would fall short of the text's width.
    EXPECT_EQ(cursor() - inicio, rut->fontMetrics().horizontalAdvance(rut->text()))
        << "scrolled in a box " << rut->width() << " wide";
}

TEST_F(TaxpayerWindowTest, PreselectsTheLastChoiceOfTheTaxpayer)
{
    struct Case {
        const char* what;
        int int1, int2, int7, int8;
        QString month, year;
        int storedYear;
    };
    const QDate hoy = QDate::currentDate();
    const bool hoyEnLista = hoy.year() >= 2010 && hoy.year() <= 2021;
    // INT1 is the month counted from zero: 4 is Mayo, 10 is Noviembre. With INT8 at 0 the year is
    // read from INT2 and moved to INT7; with INT8 at 1 it is read from INT7. A year outside the
    // list, such as 2030, stays stored, but the window falls back to today, or to Enero 2010 when
    // today's year is not listed either.
    const Case cases[] = {
        {"year not moved yet", 4, 2019, 0, 0, "Mayo", "2019", 2019},
        {"moved", 10, 0, 2020, 1, "Noviembre", "2020", 2020},
        {"year not in the list", 4, 0, 2030, 1, hoyEnLista ? QString() : QStringLiteral("Enero"),
         hoyEnLista ? QString() : QStringLiteral("2010"), 2030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the row added below is the only one and is the record read
        // at the end.
        QFile::remove(install.path(QStringLiteral("PAR/AnxNCon.dbf")));
        ASSERT_EQ(vt::dbf::Engine::createTable(install.path(QStringLiteral("PAR/AnxNCon.dbf")),
                                               {{QStringLiteral("RutContr"), 'C', 8, 0},
                                                {QStringLiteral("INT1"), 'N', 4, 0},
                                                {QStringLiteral("INT2"), 'N', 4, 0},
                                                {QStringLiteral("INT7"), 'N', 4, 0},
                                                {QStringLiteral("INT8"), 'N', 4, 0}}),
                  vt::dbf::Status::Ok);
        annexRow(vt::test::kSampleRut, c.int1, c.int2, c.int7, c.int8);
        frmContrib w;
        // An empty month marks the fallback to today, which is left unchecked because the date may
        // change while the test runs.
        if (!c.month.isEmpty()) {
            EXPECT_EQ(combo(w, "Meses"), c.month);
            EXPECT_EQ(combo(w, "Anio"), c.year);
        }
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(install.path(QStringLiteral("PAR/AnxNCon.dbf")), QStringLiteral("A"), vt::dbf::kModeShared), 1);
        // Building the window is enough to move the year: nothing has been chosen or accepted yet.
        EXPECT_EQ(e.getInteger(QStringLiteral("INT7")), c.storedYear);
        EXPECT_EQ(e.getInteger(QStringLiteral("INT8")), 1);
        e.close();
    }
}

TEST_F(TaxpayerWindowTest, PeriodsRefusedOrAskedAboutLeaveTheOpenPeriodAlone)
{
    struct Case {
        int mes, anio;
        vt::msg::Answer answer;
        QString message; // the last box; empty when none
        bool accepted;
    };
    const QString recuerde = QStringLiteral("Recuerde que puede ingresar a este periodo utilizando Vantorel 2017 si "
                                            "desea revisar sin modificar.");
    // The question begins with August 2017. July is accepted although a No is queued, which shows
    // that nothing was asked; August follows the answer given.
    const Case cases[] = {
        {8, 2010, vt::msg::Answer::Ok, QString(), true},
        {8, 2017, vt::msg::Answer::No, recuerde, false},
        {8, 2017, vt::msg::Answer::Yes, QString(), true},
        {7, 2017, vt::msg::Answer::No, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.mes).arg(c.anio).toStdString());
        install.messages().clear();
        // The period open before the window, March 2021, which a refused choice has to leave in
        // both globals.
        gMesTrabajo = 3;
        gAnoTrabajo = 2021;
        frmContrib w;
        install.messages().queueAnswer(c.answer);
        ShellInstall::choose(w, c.mes, c.anio);
        const QStringList boxes = install.messages().boxTexts();
        EXPECT_EQ(w.result() == QDialog::Accepted, c.accepted);
        if (!c.message.isEmpty()) {
            // With no box the index is -1, for which value gives an empty text, so the check fails
            // instead of reading outside the list.
            EXPECT_EQ(boxes.value(boxes.size() - 1), c.message);
        }
        EXPECT_EQ(gMesTrabajo, c.accepted ? c.mes : 3);
        EXPECT_EQ(gAnoTrabajo, c.accepted ? c.anio : 2021);
        // The engine is shared by the whole test program, so tables left open by a choice are
        // closed before the next case.
        vt::dbf::engine().closeAll();
    }
    // The year list begins in 2010, so the September 2004 rule is the rule itself.
    EXPECT_EQ(vt::shell::periodCheck(8, 2004), vt::shell::PeriodCheck::Before2004);
    EXPECT_EQ(vt::shell::periodCheck(9, 2004), vt::shell::PeriodCheck::Accepted);
}

TEST_F(TaxpayerWindowTest, AcceptMakesTheFilesAndNeverReplacesAFormDatabase)
{
    frmContrib w;
    ShellInstall::choose(w, 6, 2020);
    ASSERT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("TOLF2920.MDB"))).isEmpty());
    EXPECT_FALSE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("TolCier.dbf"))).isEmpty());
    EXPECT_FALSE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("PPM_MIN.MDB"))).isEmpty());
    EXPECT_EQ(gCarpetaRut, vt::test::kSampleRut);
    EXPECT_EQ(w.nReturn, 0);

    // An existing Form 29 database stays as it is; a missing PPM database comes back.
    const QString f29 = vt::fs::findFile(install.taxpayerFile(QStringLiteral("TOLF2920.MDB")));
    QFile::remove(vt::fs::findFile(install.taxpayerFile(QStringLiteral("PPM_MIN.MDB"))));
    {
        // The mark makes the file longer than a newly made one, so a replacement would show in its
        // size. The block closes the file, and so writes the mark out, before the size is taken.
        QFile f(f29);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("marca");
    }
    const qint64 size = QFileInfo(f29).size();
    vt::dbf::engine().closeAll();
    // A second window on the same taxpayer and period: it has to make the missing PPM file again
    // without touching the Form 29 file beside it.
    frmContrib again;
    ShellInstall::choose(again, 6, 2020);
    EXPECT_EQ(QFileInfo(f29).size(), size);
    EXPECT_FALSE(vt::fs::findFile(install.taxpayerFile(QStringLiteral("PPM_MIN.MDB"))).isEmpty());
}

// Another workstation takes the annex table for a moment when it opens a taxpayer: the window's
// reading of the last choice and its Seleccionar wait out a hold of about a second; a table held past
// the wait closes the window without a choice, with the message.
TEST_F(TaxpayerWindowTest, AnnexTableHeldByAnotherWorkstation)
{
    using namespace std::chrono_literals;
    const QString anexo = install.path(QStringLiteral("PAR/AnxNCon.dbf"));
    {
        SCOPED_TRACE("held for a second");
        vt::test::TableHeldByAnotherProcess otra(anexo, vt::dbf::kModeExclusive, 1000ms);
        ASSERT_TRUE(otra.held());
        QElapsedTimer reloj;
        reloj.start();
        frmContrib w;
        // The hold began before the clock was started, so the wait measured may be a little under
        // the full second.
        EXPECT_GE(reloj.elapsed(), 900);
        EXPECT_EQ(w.nReturn, 0);
        // The first hold ended while the window was being built, so Seleccionar needs one of its
        // own to wait for.
        vt::test::TableHeldByAnotherProcess otraVez(anexo, vt::dbf::kModeExclusive, 1000ms);
        ASSERT_TRUE(otraVez.held());
        ShellInstall::choose(w, 6, 2021);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(install.messages().boxTexts(), QStringList());
        EXPECT_EQ(gCarpetaRut, vt::test::kSampleRut);
        vt::dbf::engine().closeAll();
    }
    {
        SCOPED_TRACE("held past the wait");
        // Shortens the wait for this block only, so the test does not have to sit through the
        // usual one.
        const vt::admin::ScopedParTableWait espera(300ms);
        // Given no duration, so it outlasts the 300 ms wait, unlike the holds above.
        vt::test::TableHeldByAnotherProcess otra(anexo, vt::dbf::kModeExclusive);
        ASSERT_TRUE(otra.held());
        QElapsedTimer reloj;
        reloj.start();
        frmContrib w;
        EXPECT_GE(reloj.elapsed(), 300);
        // The constructor cannot close its own window, so it reports the failure here: -1 when the
        // table was not available, 0 when it was.
        EXPECT_EQ(w.nReturn, -1);
        EXPECT_EQ(install.messages().boxTexts(), QStringList{vt::shell::annexInUseText()});
    }
}

} // namespace

namespace {

// A row of the list is as high as its font's line: the tilde and the accents of capitals
// ("MOLINO ÑIQUÉN") stand inside the row, not cut at its top.
TEST_F(TaxpayerWindowTest, RowsHoldTheAccentsOfCapitals)
{
    addTaxpayers(2);
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMCORTO = ? WHERE NC_RUT = '100000010'"),
                 {QString::fromUtf8("MOLINO ÑIQUÉN")});
    frmContrib w;
    w.show();
    QListWidget* l = list(w);
    // A selected row is painted on a highlight, whose pixels could be counted below as text.
    l->setCurrentRow(-1);
    l->clearSelection();
    const QFontMetrics fm(l->font());
    QListWidgetItem* molino = nullptr;
    for (int i = 0; i < l->count(); ++i) {
        EXPECT_GE(l->visualItemRect(l->item(i)).height(), fm.height()) << l->item(i)->text().toStdString();
        // The row's text goes on after the name, so only its beginning is compared.
        if (l->item(i)->text().startsWith(QString::fromUtf8("MOLINO ÑIQUÉN")))
            molino = l->item(i);
    }
    ASSERT_TRUE(molino);
    const QImage enLista = l->viewport()->grab(l->visualItemRect(molino)).toImage();
    // Nothing of the text on the row's first line: the tilde is not cut there.
    int arriba = 0;
    // Counts the dark pixels, under 200 on a scale of 0 to 255, along the top line of the row. A
    // tilde cut by the row's edge would leave some there.
    for (int x = 0; x < enLista.width(); ++x)
        arriba += qGray(enLista.pixel(x, 0)) < 200;
    EXPECT_EQ(arriba, 0);
    vt::test::snapshot(w, QStringLiteral("frmContrib_acentos"));
}

} // namespace

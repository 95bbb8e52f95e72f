// The fuel specific tax dialog opened by F2 on the credit page's code 127 cell, driven offscreen:
// the close writes the month record, the month row and the bracket row; a refused close writes
// nothing; the brackets dialog opens from the carriers' components before 2011-03; the carried
// percentage and the single-row code 544 dialog.

#include "books/store/BasesLibros.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/CodeStore.h"
#include "form29/MonthExtras.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/fs/Files.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "tests/form29/FuelFixture.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/Snapshot.h"
#include "tests/support/StatementHoldSweep.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>

#include <memory>
#include <string_view>

namespace {

struct FuelPage : vt::test::PageMonth {
    FuelPage(int month, int year) : PageMonth(month, year)
    {
        vt::test::addFuelTables(*this);
        double numErr = 0;
        CreaTablaF29Child(numErr);
        // The month's purchase summary row with its columns, as the period opening lays it: the
        // recalculation that follows a dialog reads it whenever the purchases book has documents in
        // the month.
        vt::test::widenPurchaseSummary();
        vt::db::Error err;
        EXPECT_TRUE(CreaFilaComdataMes(err)) << err.text.toStdString();
        vt::dialogs::registerFuelTaxDialogs();
        vt::session::f29.posicionCmbPor544 = 99;
    }
    // F2 on a cell of the credit page, with `drive` acting on each dialog as it shows.
    void navigate(const QString& page, int cell, const std::function<void(QDialog&)>& drive)
    {
        auto w = open(page);
        ASSERT_TRUE(w);
        messages().onModal(drive);
        auto* celda = w->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(cell));
        ASSERT_TRUE(celda);
        emit celda->Navegar();
        messages().onModal({});
    }
};

// The user types into a field and leaves it.
void type(Dbx52& d, int n, double value)
{
    d.tnoMonto(n)->setValue(value);
    emit d.tnoMonto(n)->LostFocus();
}

void choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

TEST(FuelDialog, CloseWritesTheRecordTheMonthRowAndTheBracketAndReopensWithItsPercentage)
{
    FuelPage t(1, 2016);
    bool cerrado = false;
    t.navigate(QStringLiteral("frmF29_2_2016"), 26, [&](QDialog& d) {
        auto& w = dynamic_cast<Dbx52&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Impuesto Específico al Petróleo"));
        EXPECT_FALSE(w.cmdDel->isVisibleTo(&w));
        EXPECT_EQ(w.CmbPor->count(), 4); // "80", "70", "52,5", "31" in 2016
        EXPECT_EQ(w.CmbPor->currentIndex(), -1);
        EXPECT_TRUE(w.tnoMonto(12)->isEnabled() && w.tnoMonto(18)->isEnabled());
        EXPECT_FALSE(w.tnoMonto(0)->isEnabled());
        type(w, 12, 100000);
        type(w, 6, 2000);
        type(w, 18, 50000);
        type(w, 7, 1000);
        choose(w.CmbPor, 0);
        EXPECT_EQ(w.tnoMonto(20)->value(), 40000);
        EXPECT_EQ(w.tnoMonto(5)->value(), 40000);
        vt::test::snapshot(w, QStringLiteral("dbx52"));
        w.cmdAceptar_Click();
        cerrado = w.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(cerrado) << t.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(t.num("ndc127"), 100000);
    EXPECT_EQ(t.num("ndc127A"), 100000);
    EXPECT_EQ(t.num("ndc742"), 100000);
    EXPECT_EQ(t.num("ndc744"), 40000);
    EXPECT_EQ(t.num("ndc544"), 40000);
    EXPECT_EQ(t.num("ndc544A"), 40000);
    EXPECT_EQ(t.num("ndc730"), 2);
    EXPECT_EQ(t.num("ndc729"), 1);
    EXPECT_EQ(t.scalar("SELECT Count(*) FROM IEPD").toInt(), 1);
    EXPECT_EQ(t.scalar("SELECT Base4 FROM IEPD").toDouble(), 50000);
    EXPECT_EQ(t.scalar("SELECT TRAMO5 FROM L36COD544").toDouble(), 40000);

    // The next opening reloads the grid from the month row and chooses "80" from the bracket row.
    t.navigate(QStringLiteral("frmF29_2_2016"), 26, [&](QDialog& d) {
        auto& w = dynamic_cast<Dbx52&>(d);
        EXPECT_EQ(w.CmbPor->currentText(), QStringLiteral("80"));
        EXPECT_EQ(w.tnoMonto(18)->value(), 50000);
        EXPECT_EQ(w.tnoMonto(6)->value(), 2000);
        w.reject();
    });
}

// The credit goes into the book-totals file too, which the next book close reads: a file that cannot
// be written (a folder in its place) tells its error and keeps the dialog open with nothing stored,
// in the month record, its rows or the book totals in memory; once it can be, the close stores both.
TEST(FuelDialog, ABookTotalsFileThatCannotBeWrittenStoresNothingAndKeepsTheDialogOpen)
{
    FuelPage t(1, 2016);
    const QString archivo = ArchivoTotalesLibros(CarpetaTotalesLibros(), 1, 2016);
    QFile::remove(archivo);
    ASSERT_TRUE(QDir().mkpath(archivo));
    const auto antes = gValoresIni;
    const auto fill = [](Dbx52& w) {
        type(w, 12, 100000);
        type(w, 6, 2000);
        type(w, 18, 50000);
        type(w, 7, 1000);
        choose(w.CmbPor, 0);
    };
    bool abierto = false, cerrado = false;
    t.navigate(QStringLiteral("frmF29_2_2016"), 26, [&](QDialog& d) {
        auto& w = dynamic_cast<Dbx52&>(d);
        fill(w);
        w.cmdAceptar_Click();
        abierto = w.result() != QDialog::Accepted;
        // Nothing of the close is kept while the dialog stays open.
        EXPECT_EQ(t.num("ndc544"), 0);
        EXPECT_EQ(t.scalar("SELECT Count(*) FROM IEPD").toInt(), 0);
        EXPECT_EQ(t.scalar("SELECT Count(*) FROM L36COD544").toInt(), 0);
        for (int k : {269, 270, 272, 273})
            EXPECT_EQ(gValoresIni[k], antes[k]) << k;
        // The file can be written again: the same close stores both.
        QDir(archivo).removeRecursively();
        w.cmdAceptar_Click();
        cerrado = w.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(abierto);
    ASSERT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(t.messages().boxTexts().first(),
              QStringLiteral("Error 75: Error de acceso a la ruta o el archivo (") + vt::fs::nativePath(archivo) + ")");
    ASSERT_TRUE(cerrado);
    EXPECT_EQ(t.num("ndc544"), 40000);
    EXPECT_EQ(t.scalar("SELECT Base4 FROM IEPD").toDouble(), 50000);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("ndc744POR=40000"));
}

TEST(FuelDialog, ARefusedCloseWritesNothing)
{
    FuelPage t(1, 2016);
    t.set({{"ndc127", 0.0}});
    t.navigate(QStringLiteral("frmF29_2_2016"), 26, [&](QDialog& d) {
        auto& w = dynamic_cast<Dbx52&>(d);
        type(w, 18, 50000); // the carriers' tax with no percentage chosen: refused before anything is written
        w.cmdAceptar_Click();
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_EQ(t.messages().boxTexts().last(), QStringLiteral("Ingrese el Porcentaje IEPD"));
        w.reject();
    });
    EXPECT_EQ(t.num("ndc544"), 0);
    EXPECT_EQ(t.scalar("SELECT Count(*) FROM IEPD").toInt(), 0);
    EXPECT_EQ(t.scalar("SELECT Count(*) FROM L36COD544").toInt(), 0);
}

TEST(FuelDialog, BracketsDialogFromTheCarriersComponentsIn201102)
{
    FuelPage t(2, 2011);
    QStringList abiertos;
    t.navigate(QStringLiteral("frmF29_2_2008"), 26, [&](QDialog& d) {
        abiertos << d.objectName();
        if (auto* tramos = dynamic_cast<Dbx61*>(&d)) {
            EXPECT_TRUE(tramos->Frame2010->isVisibleTo(tramos)); // brackets 5 to 7 from 2010-07 to 2011-11
            tramos->tnoTramo(1)->setValue(1);
            emit tramos->tnoTramo(1)->LostFocus();
            tramos->tnoTramo(3)->setValue(3);
            emit tramos->tnoTramo(3)->LostFocus();
            EXPECT_EQ(tramos->txtPor(3)->value(), 2);
            EXPECT_EQ(tramos->txtsumaPor->value(), 2);
            vt::test::snapshot(*tramos, QStringLiteral("dbx61"));
            tramos->done(QDialog::Accepted);
            return;
        }
        auto& w = dynamic_cast<Dbx52&>(d);
        emit w.tnoMonto(18)->Navegar();
        // The brackets' credit is in the record; the fuel dialog's own close would write its credit.
        EXPECT_EQ(t.num("ndc544A"), 2);
        w.reject();
    });
    EXPECT_EQ(abiertos, (QStringList{"Dbx52", "Dbx61"}));
    EXPECT_EQ(t.scalar("SELECT TRAMO3 FROM L36COD544").toDouble(), 3);
}

TEST(FuelDialog, ThePercentageCarriedFromThePreviousCloseIsChosen)
{
    FuelPage t(1, 2016);
    vt::session::f29.posicionCmbPor544 = 1;
    Dbx52 d;
    EXPECT_EQ(d.CmbPor->currentText(), QStringLiteral("70"));
}

TEST(FuelDialog, SingleRowBracketDialog)
{
    FuelPage t(3, 2011);
    vt::session::f29.COD544 = 1000;
    {
        Dbx63 d;
        EXPECT_EQ(d.CmbPor->currentIndex(), -1); // no stored row
        choose(d.CmbPor, 2);
        EXPECT_EQ(d.txtPor5->value(), 296);
        vt::test::snapshot(d, QStringLiteral("dbx63"));
        d.done(QDialog::Accepted);
    }
    EXPECT_EQ(vt::session::f29.Muestra544, 296);
    EXPECT_EQ(t.num("ndc544A"), 296);
    EXPECT_EQ(t.scalar("SELECT TRAMO7 FROM L36COD544").toDouble(), 1000);
    Dbx63 again;
    EXPECT_EQ(again.CmbPor->currentText(), QStringLiteral("29,65"));
    EXPECT_EQ(again.txtPor5->value(), 296);
    again.reject();
}

// A store that fails (here the month record refuses every write): the message once, then the box
// or Escape closes the dialog without storing; what was stored stays.
TEST(FuelDialog, AFailedStoreLetsTheDialogCloseWithNothingChanged)
{
    FuelPage t(3, 2011);
    vt::session::f29.COD544 = 1000;
    t.set({{"ndc544A", 5.0}});
    t.exec("CREATE TRIGGER bloqueo BEFORE UPDATE ON F29_03 BEGIN SELECT RAISE(ABORT, 'base bloqueada'); END");
    {
        Dbx63 d;
        d.show();
        choose(d.CmbPor, 2);
        d.done(QDialog::Accepted);
        EXPECT_TRUE(d.isVisible()) << "the first failure keeps it open";
        ASSERT_EQ(t.messages().boxTexts().size(), 1);
        d.reject();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(t.messages().boxTexts().size(), 1) << "closing after the failure tries nothing again";
    }
    t.messages().clear();
    {
        Dbx61 d;
        d.show();
        d.reject();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(t.messages().boxTexts().size(), 1);
        d.reject();
        EXPECT_FALSE(d.isVisible());
    }
    t.exec("DROP TRIGGER bloqueo");
    EXPECT_EQ(t.num("ndc544A"), 5);
    EXPECT_EQ(t.scalar("SELECT Count(*) FROM L36COD544").toInt(), 0);
}

TEST(FuelDialog, OpensOnTheFirstOpenFieldWithTheLineAmountThePageShows)
{
    struct Case {
        int year, month;
        const char* page;
        int firstField; // the first field open to input, row by row
    };
    for (const Case& c : {Case{2021, 3, "frmF29_2_2020", 12}, Case{2009, 1, "frmF29_2_2008", 0}}) {
        SCOPED_TRACE(c.page);
        FuelPage t(c.month, c.year);
        auto w = t.open(QString::fromLatin1(c.page));
        ASSERT_TRUE(w);
        auto* celda = w->findChild<TextNumero*>(QStringLiteral("tnoMonto(26)"));
        ASSERT_TRUE(celda);
        // The page shows code 127 as the month's figures left it, whatever the code table holds.
        celda->setValue(15000);
        bool abierto = false;
        t.messages().onModal([&](QDialog& d) {
            auto& fuel = dynamic_cast<Dbx52&>(d);
            abierto = true;
            fuel.show();
            EXPECT_EQ(fuel.findChild<TextNumero*>(QStringLiteral("TotLin"))->value(), 15000);
            EXPECT_EQ(fuel.focusWidget(), fuel.tnoMonto(c.firstField));
            vt::test::snapshot(fuel, QStringLiteral("dbx52_%1").arg(c.year));
            fuel.reject();
        });
        emit celda->Navegar();
        t.messages().onModal({});
        EXPECT_TRUE(abierto);
    }
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

const char* const kLey20561 = "Ley 20.561";

// What the dialog shows once loaded: its mode, its percentage and every field.
QStringList shown(const Dbx52& d)
{
    QStringList out{d.SelPOR ? "typed credit" : "brackets", d.CmbPor->currentText()};
    for (int n = 0; n < vt::f29::kCamposIEPD; ++n)
        out << QString::number(d.tnoMonto(n)->value(), 'f', 2);
    return out;
}

// The month's fuel figures as stored: the record, the month row, the bracket row and the book
// totals file.
QStringList fuelStored(FuelPage& t)
{
    QStringList out;
    for (const char* c : {"ndc127", "ndc544", "ndc544A", "ndc742", "ndc744", "ndc745"})
        out << QString::number(t.num(c));
    out << t.scalar("SELECT group_concat(Base4 || '/' || BasePOR || '/' || VariablePOR) FROM IEPD").toString()
        << t.scalar("SELECT group_concat(TRAMO5 || '/' || SUMA) FROM L36COD544").toString()
        << QString::fromLatin1(fileBytes(ArchivoTotalesLibros(CarpetaTotalesLibros(), gMesTrabajo, gAnoTrabajo)));
    return out;
}

} // namespace

// Another program holding a read lock on TOLF2916.mdb refuses the save's commit: the database rolls
// back, and the book totals file, which the save writes only after the commit, keeps its bytes (or
// stays absent when there was none); the dialog stays open, and once the file is free the same close
// stores both.
TEST(FuelDialog, ACommitRefusedByAnotherProgramLeavesTheBookTotalsFileAsItWas)
{
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "a book totals file there" : "no book totals file");
        FuelPage t(1, 2016);
        const QString archivo = ArchivoTotalesLibros(CarpetaTotalesLibros(), 1, 2016);
        QFile::remove(archivo);
        const QByteArray antes = "[Compras]\r\nndc544=7\r\nndc744=7\r\nndc544POR=3\r\n[Ventas]\r\nndc20=1\r\n";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(archivo).path()));
        if (existed) {
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antes);
        }
        t.exec("PRAGMA busy_timeout = 100");
        const QStringList guardado = fuelStored(t);
        bool abierto = false, cerrado = false;
        t.navigate(QStringLiteral("frmF29_2_2016"), 26, [&](QDialog& d) {
            auto& w = dynamic_cast<Dbx52&>(d);
            type(w, 12, 100000);
            type(w, 6, 2000);
            type(w, 18, 50000);
            type(w, 7, 1000);
            choose(w.CmbPor, 0);
            {
                vt::test::HeldByAnotherProcess lector(vt::f29::f29Database().path(),
                                                      "BEGIN; SELECT count(*) FROM sqlite_master;");
                ASSERT_TRUE(lector.held());
                w.cmdAceptar_Click();
                abierto = w.result() != QDialog::Accepted;
            }
            EXPECT_EQ(fileBytes(archivo), existed ? antes : QByteArray("(none)"));
            EXPECT_EQ(fuelStored(t), guardado);
            w.cmdAceptar_Click();
            cerrado = w.result() == QDialog::Accepted;
        });
        EXPECT_TRUE(abierto);
        ASSERT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join('|').toStdString();
        EXPECT_TRUE(t.messages().boxTexts().first().startsWith("Error 3218"))
            << t.messages().boxTexts().first().toStdString();
        ASSERT_TRUE(cerrado);
        EXPECT_EQ(t.num("ndc544A"), 40000);
        const QByteArray despues = fileBytes(archivo);
        EXPECT_TRUE(despues.contains("ndc744POR=40000")) << despues.toStdString();
        if (existed)
            EXPECT_TRUE(despues.contains("[Ventas]\r\nndc20=1")) << despues.toStdString();
    }
}

// Another program holds the Form 29 database or the books one during one statement of the dialog's
// load, for each statement the load runs, in a month whose credit is typed (purchases dated in
// another month, the credit components read from the month row) and in one whose credit comes from
// the bracket's percentage: the dialog either loads as the unheld one does, or says once which file
// is held and is not shown, and its close then stores nothing.
TEST(FuelDialog, ALoadWhoseReadIsHeldSaysSoAndStoresNothing)
{
    struct World {
        const char* name;
        bool otroMes;
    };
    const auto prepare = [](FuelPage& t, bool otroMes) {
        t.exec("INSERT INTO IEPD (MES, Base4, Variable4, BasePOR, VariablePOR) VALUES (1, 1000, 100, 300, 20)");
        t.set({{"ndc744", 0.0}, {"ndc745", 0.0}});
        t.exec("INSERT INTO L36COD544 (MES, AGNO, TRAMO5, SUMA) VALUES (1, 2016, 800, 800)");
        if (otroMes)
            t.booksExec("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra, ndImpto_c544, dtFechaDoc) "
                        "VALUES (1, 1, 30, 500, '2015-12-15 00:00:00')");
        for (vt::db::Database* db : {&vt::f29::f29Database(), &vt::books::booksDatabase()}) {
            vt::db::Error err;
            ASSERT_TRUE(db->execute("PRAGMA busy_timeout = 100", err)) << err.text.toStdString();
        }
    };
    for (const World world : {World{"typed credit", true}, World{"bracket percentage", false}})
        for (vt::db::Database& (*db)() : {&vt::f29::f29Database, &vt::books::booksDatabase}) {
            SCOPED_TRACE(std::string(world.name) + (db == &vt::f29::f29Database ? ", Form 29" : ", books"));
            QString archivo;
            QStringList whole, boxes;
            std::vector<std::string> statements;
            {
                FuelPage t(1, 2016);
                prepare(t, world.otroMes);
                archivo = QFileInfo(db().path()).fileName();
                vt::test::StatementHold trace(db(), 0);
                Dbx52 d;
                ASSERT_TRUE(d.cargado());
                statements = trace.statements();
                whole = shown(d);
                boxes = t.messages().boxTexts();
            }
            EXPECT_EQ(whole.first(), world.otroMes ? "typed credit" : "brackets");
            if (world.otroMes) {
                EXPECT_EQ(whole[2 + 20], "300.00");
                EXPECT_EQ(whole[2 + 21], "20.00");
            } else {
                EXPECT_EQ(whole[1], "80");
            }
            EXPECT_EQ(boxes.size(), world.otroMes ? 1 : 0);
            ASSERT_FALSE(statements.empty());
            int failed = 0;
            for (int k = 1; k <= int(statements.size()); ++k) {
                SCOPED_TRACE(std::to_string(k) + ": " + statements[size_t(k - 1)]);
                FuelPage t(1, 2016);
                prepare(t, world.otroMes);
                const QStringList guardado = fuelStored(t);
                bool cargado = true;
                QStringList visto;
                {
                    vt::test::StatementHold hold(db(), k);
                    Dbx52 d;
                    ASSERT_TRUE(hold.reached());
                    cargado = d.cargado();
                    visto = shown(d);
                    if (!cargado) {
                        // Its close, were it shown, stores nothing.
                        d.cmdAceptar_Click();
                        EXPECT_NE(d.result(), QDialog::Accepted);
                    }
                }
                const QStringList recibidos = t.messages().boxTexts();
                if (cargado) {
                    EXPECT_EQ(visto, whole);
                    EXPECT_EQ(recibidos, boxes);
                    continue;
                }
                ++failed;
                ASSERT_FALSE(recibidos.isEmpty());
                EXPECT_EQ(recibidos.last(), "No se pudo leer " + archivo + ": otro programa lo tiene en uso.")
                    << recibidos.join('|').toStdString();
                // One box names the file; before it only the mode's notice (a caption's line read
                // adds none of its own).
                for (int i = 0; i + 1 < recibidos.size(); ++i)
                    EXPECT_TRUE(recibidos[i].contains(kLey20561)) << recibidos[i].toStdString();
                EXPECT_LE(recibidos.filter(kLey20561).size(), boxes.size());
                EXPECT_EQ(fuelStored(t), guardado);
            }
            EXPECT_GT(failed, 0);
        }
}

// The three reads the dialog's mode, percentage and credit components come from, each held by
// another program: the box names the file, no mode, percentage or 0 is shown (the dialog a page
// asks for by name does not open), and once the file is free it opens as read.
TEST(FuelDialog, EachHeldLoadIsToldFromThePage)
{
    const struct {
        const char* name;
        bool books;
        const char* statement;
        int occurrence;
        bool otroMes;
        const char* file;
    } kCases[] = {
        {"the purchases dated in another month", true, "ndImpto_c544 > 0", 1, true, "Nol2016.mdb"},
        {"the bracket of the month", false, "FROM L36COD544 WHERE MES = ? and AGNO = ?", 1, false, "TOLF2916.mdb"},
        {"the credit components of the month row", false, "FROM IEPD WHERE MES = ?", 2, true, "TOLF2916.mdb"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FuelPage t(1, 2016);
        t.exec("INSERT INTO IEPD (MES, Base4, Variable4, BasePOR, VariablePOR) VALUES (1, 1000, 100, 300, 20)");
        t.set({{"ndc744", 0.0}, {"ndc745", 0.0}});
        t.exec("INSERT INTO L36COD544 (MES, AGNO, TRAMO5, SUMA) VALUES (1, 2016, 800, 800)");
        if (c.otroMes)
            t.booksExec("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra, ndImpto_c544, dtFechaDoc) "
                        "VALUES (1, 1, 30, 500, '2015-12-15 00:00:00')");
        vt::db::Database& db = c.books ? vt::books::booksDatabase() : vt::f29::f29Database();
        vt::db::Error err;
        ASSERT_TRUE(db.execute("PRAGMA busy_timeout = 100", err));
        QStringList abiertos;
        const auto abre = [&](const std::function<void(QDialog&)>& drive) {
            t.messages().onModal(drive);
            vt::session::routines().windows.at(QStringLiteral("Dbx52"))();
            t.messages().onModal({});
        };
        {
            int vistas = 0;
            vt::test::StatementHold hold(db, [&](int, std::string_view sql) {
                return sql.find(c.statement) != std::string_view::npos && ++vistas == c.occurrence;
            });
            abre([&](QDialog& d) {
                abiertos << d.objectName();
                d.reject();
            });
            EXPECT_TRUE(hold.held());
        }
        EXPECT_TRUE(abiertos.isEmpty()) << abiertos.join('|').toStdString();
        const QStringList boxes = t.messages().boxTexts();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last(), QStringLiteral("No se pudo leer %1: otro programa lo tiene en uso.").arg(c.file));
        // One box for the load; a month of typed credit whose books were read says so first.
        EXPECT_EQ(boxes.size(), c.otroMes && !c.books ? 2 : 1) << boxes.join('|').toStdString();
        t.messages().clear();
        QStringList visto;
        abre([&](QDialog& d) {
            visto = shown(dynamic_cast<Dbx52&>(d));
            d.reject();
        });
        ASSERT_FALSE(visto.isEmpty());
        EXPECT_EQ(visto.first(), c.otroMes ? "typed credit" : "brackets");
        if (c.otroMes)
            EXPECT_EQ(visto.mid(2 + 20, 2), (QStringList{"300.00", "20.00"}));
        else
            EXPECT_EQ(visto[1], "80");
    }
}

// The brackets dialogs loaded while another program holds the Form 29 database: one box names the
// file, and their close, which otherwise always stores, stores nothing over the brackets they could
// not read.
TEST(FuelDialog, BracketDialogsLoadedFromAHeldFileStoreNothing)
{
    FuelPage t(3, 2011);
    vt::session::f29.COD544 = 1000;
    t.set({{"ndc544A", 5.0}});
    t.exec("INSERT INTO L36COD544 (MES, AGNO, TRAMO7, SUMA, MUESTRA544A) VALUES (3, 2011, 1000, 1000, 296)");
    t.exec("PRAGMA busy_timeout = 100");
    const auto stored = [&] {
        return t.scalar("SELECT group_concat(TRAMO5 || '/' || TRAMO7 || '/' || SUMA || '/' || MUESTRA544A) "
                        "FROM L36COD544")
                   .toString()
               + " " + QString::number(t.num("ndc544A"));
    };
    const QString antes = stored();
    const QString enUso = QStringLiteral("No se pudo leer %1: otro programa lo tiene en uso.")
                              .arg(QFileInfo(vt::f29::f29Database().path()).fileName());
    for (const char* dialogo : {"Dbx61", "Dbx63"}) {
        SCOPED_TRACE(dialogo);
        t.messages().clear();
        std::unique_ptr<QDialog> d;
        {
            vt::test::HeldByAnotherProcess otro(vt::f29::f29Database().path(), "BEGIN EXCLUSIVE");
            ASSERT_TRUE(otro.held());
            if (QLatin1String(dialogo) == QLatin1String("Dbx61")) {
                auto* w = new Dbx61;
                d.reset(w);
                EXPECT_FALSE(w->cargado());
            } else {
                auto* w = new Dbx63;
                d.reset(w);
                EXPECT_FALSE(w->cargado());
            }
        }
        EXPECT_EQ(t.messages().boxTexts(), QStringList{enUso});
        d->show();
        d->done(QDialog::Accepted);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(t.messages().boxTexts(), QStringList{enUso});
        gRsF29.requery();
        EXPECT_EQ(stored(), antes);
    }
}

// From the page in a month whose purchases hold code 544 documents dated in another month: the
// dialog opens in the typed-credit mode after its notice, and the page's recalculation after it
// tells nothing more.
TEST(FuelDialog, FromThePageInAMonthOfTypedCreditTheRecalculationAfterItTellsNothing)
{
    FuelPage t(1, 2016);
    t.booksExec("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra, ndImpto_c544, dtFechaDoc) "
                "VALUES (1, 1, 30, 500, '2015-12-15 00:00:00')");
    QStringList visto;
    t.navigate(QStringLiteral("frmF29_2_2016"), 26, [&](QDialog& d) {
        visto = shown(dynamic_cast<Dbx52&>(d));
        d.reject();
    });
    ASSERT_FALSE(visto.isEmpty());
    EXPECT_EQ(visto.first(), "typed credit");
    const QStringList boxes = t.messages().boxTexts();
    ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_TRUE(boxes.first().contains(kLey20561)) << boxes.first().toStdString();
}

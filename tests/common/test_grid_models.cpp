// The grid models over a real SQLite file, shown in real table views.
#include "common/TypedAmount.h"
#include "common/ui/AmountEditor.h"
#include "common/ui/GridModels.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using vt::ui::CellFormat;
using vt::ui::GridColumn;

TEST(GridModels, CellTextsByFormat)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Case {
        QVariant value;
        GridColumn column;
        const char* text;
    };
    const Case cases[] = {
        {1234567.4, {"", "", CellFormat::Amount}, "1.234.567"},
        {-1234.5, {"", "", CellFormat::Amount}, "(1.235)"},
        {12.5, {"", "", CellFormat::Number, 2}, "12,50"},
        {"2021-03-05 00:00:00", {"", "", CellFormat::Date}, "05-03-2021"},
        {"ACME   ", {"", "", CellFormat::Text}, "ACME"},
        {"123456785", {"", "", CellFormat::Rut}, "12.345.678-5"},
        {"TTTTTTTTT", {"", "", CellFormat::Rut}, "TT.TTT.TTT-T"},
        {QVariant(), {"", "", CellFormat::Amount}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vt::ui::cellText(c.value, c.column), QString::fromUtf8(c.text)) << c.text;
}

TEST(GridModels, QueryRowsShowTheirColumnsAndKeepTheOtherFields)
{
    vt::test::TempInstall install;
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(install.path("g.mdb"), err));
    ASSERT_TRUE(db.open(install.path("g.mdb"), err));
    ASSERT_TRUE(db.execute("CREATE TABLE D (nlNumItem INTEGER PRIMARY KEY, sRut TEXT, ndTotal DOUBLE)", err));
    ASSERT_TRUE(db.execute("INSERT INTO D (sRut, ndTotal) VALUES ('1-9', 1000), ('2-7', -50)", err));

    vt::ui::QueryGridModel model({{"RUT", "sRut"}, {"Total", "ndTotal", CellFormat::Amount}, {"Falta", "nada"}});
    ASSERT_TRUE(model.load(db, "SELECT nlNumItem, sRut, ndTotal FROM D ORDER BY nlNumItem", {}, err));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "(50)");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), ""); // a field the query lacks
    EXPECT_EQ(model.value(1, "NLNUMITEM").toInt(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Total");

    EXPECT_FALSE(model.load(db, "SELECT * FROM NoHay", {}, err));
    EXPECT_EQ(model.rowCount(), 0);
}

// Rows read as they are shown: the first page at once, the rest when the view scrolls to them,
// in the same order as reading the whole statement.
TEST(GridModels, KeyedRowsScrolledToTheEndMatchTheWholeStatementInEveryOrder)
{
    vt::test::TempInstall install;
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(install.path("k.mdb"), err));
    ASSERT_TRUE(db.open(install.path("k.mdb"), err));
    ASSERT_TRUE(db.execute("CREATE TABLE D (nlNumItem INTEGER PRIMARY KEY, nMes INTEGER, nTipo INTEGER, sRut TEXT, "
                           "sNombre TEXT, ndTotal DOUBLE)",
                           err));
    ASSERT_TRUE(db.execute("CREATE TABLE P (sRut TEXT, sRazon TEXT)", err));
    ASSERT_TRUE(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                           "INSERT INTO D (nMes, nTipo, sRut, sNombre, ndTotal) SELECT 3 - (i % 50 = 0), i % 2, "
                           "printf('%09d', 10000000 + (i * 37) % 211), 'N' || (i % 13), i * 10.5 FROM n",
                           err));
    ASSERT_TRUE(db.execute("INSERT INTO P SELECT DISTINCT sRut, 'Razon ' || sRut FROM D", err));

    const QString base = "SELECT L.*, P.sRazon FROM (SELECT * FROM D WHERE nMes = ?) AS L "
                         "LEFT JOIN P ON L.sRut = P.sRut";
    const QString both = "SELECT nlNumItem, sRut, ndTotal FROM D WHERE nMes = ? AND nTipo = 0 UNION ALL "
                         "SELECT nlNumItem, sRut, -ndTotal FROM D WHERE nMes = ? AND nTipo = 1";
    struct Case {
        QString sql;
        int params;
        bool total; // the order leaves no ties
    };
    const Case cases[] = {
        {base + " ORDER BY L.nlNumItem", 1, true},
        {base + " ORDER BY L.sRut, L.nlNumItem", 1, true},
        {base + " ORDER BY L.sNombre DESC, L.ndTotal", 1, true},
        {base + " ORDER BY P.sRazon", 1, false},
        {both + " ORDER BY sRut, nlNumItem", 2, true},
        {both, 2, false},
    };
    const std::vector<GridColumn> columns{{"N", "nlNumItem"}, {"RUT", "sRut"}, {"Total", "ndTotal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QVariantList params = c.params == 1 ? QVariantList{3} : QVariantList{3, 3};
        vt::ui::QueryGridModel whole(columns);
        ASSERT_TRUE(whole.load(db, c.sql, params, err));
        ASSERT_EQ(whole.rowCount(), 980);

        vt::ui::QueryGridModel keyed(columns);
        keyed.setKeyField("nlNumItem");
        ASSERT_TRUE(keyed.load(db, c.sql, params, err));
        EXPECT_LT(keyed.rowCount(), 980); // the first page only
        QTableView view;
        view.resize(300, 400);
        view.setModel(&keyed);
        view.show();
        view.scrollToBottom();
        QTest::qWait(1); // the view fetches when its last row comes into sight
        keyed.fetchAll();
        ASSERT_EQ(keyed.rowCount(), 980);

        std::set<qlonglong> seen;
        for (int r = 0; r < keyed.rowCount(); ++r) {
            const qlonglong key = keyed.value(r, "nlNumItem").toLongLong();
            EXPECT_TRUE(seen.insert(key).second) << "row " << r << " twice";
            if (c.total) {
                ASSERT_EQ(key, whole.value(r, "nlNumItem").toLongLong()) << "row " << r;
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(keyed.data(keyed.index(r, k), Qt::DisplayRole),
                              whole.data(whole.index(r, k), Qt::DisplayRole));
            }
        }
        EXPECT_EQ(seen.size(), 980u);
    }
}

// Two parts whose item numbers meet take a key of their own: the second part's numbers negated.
TEST(GridModels, KeyedRowsOfTwoTablesWithTheirOwnKey)
{
    vt::test::TempInstall install;
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(install.path("u.mdb"), err));
    ASSERT_TRUE(db.open(install.path("u.mdb"), err));
    for (const char* t : {"Nac", "Exp"}) {
        ASSERT_TRUE(
            db.execute(QStringLiteral("CREATE TABLE %1 (nlNumItem INTEGER PRIMARY KEY, nTipo INTEGER)").arg(t), err));
        ASSERT_TRUE(
            db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                      "300) INSERT INTO %1 (nTipo) SELECT i % 3 FROM n")
                           .arg(t),
                       err));
    }
    const QString sql = "SELECT * FROM (SELECT nlNumItem, nTipo, 'Nacionales' AS Origen, nlNumItem AS nlClave FROM Nac "
                        "UNION ALL SELECT nlNumItem, nTipo, 'Exportación', -nlNumItem FROM Exp) "
                        "ORDER BY Origen DESC, nTipo";
    vt::ui::QueryGridModel model(std::vector<GridColumn>{{"N", "nlNumItem"}, {"Origen", "Origen"}});
    model.setKeyField("nlClave");
    ASSERT_TRUE(model.load(db, sql, {}, err));
    model.fetchAll();
    ASSERT_EQ(model.rowCount(), 600);
    std::set<qlonglong> claves;
    for (int r = 0; r < model.rowCount(); ++r) {
        const qlonglong clave = model.value(r, "nlClave").toLongLong();
        EXPECT_TRUE(claves.insert(clave).second) << r;
        EXPECT_EQ(model.value(r, "Origen").toString(), r < 300 ? "Nacionales" : "Exportación") << r;
        EXPECT_EQ(model.value(r, "nlNumItem").toLongLong(), clave < 0 ? -clave : clave) << r;
    }
}

// A month scrolled through keeps a bounded number of pages read: the page read longest ago gives
// its rows back and is read again, the same rows, when it comes into sight.
TEST(GridModels, KeyedRowsKeepABoundedNumberOfPagesRead)
{
    vt::test::TempInstall install;
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(install.path("b.mdb"), err));
    ASSERT_TRUE(db.open(install.path("b.mdb"), err));
    ASSERT_TRUE(db.execute("CREATE TABLE D (nlNumItem INTEGER PRIMARY KEY, sRut TEXT)", err));
    ASSERT_TRUE(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                           "INSERT INTO D (sRut) SELECT printf('%09d', 10000000 + (i * 37) % 9001) FROM n",
                           err));
    const QString sql = "SELECT * FROM D ORDER BY sRut, nlNumItem";
    vt::ui::QueryGridModel model(std::vector<GridColumn>{{"RUT", "sRut"}});
    model.setKeyField("nlNumItem");
    ASSERT_TRUE(model.load(db, sql, {}, err));
    model.fetchAll();
    ASSERT_EQ(model.rowCount(), 9000);
    std::vector<QString> ruts;
    for (int r = 0; r < model.rowCount(); ++r)
        ruts.push_back(model.value(r, "sRut").toString());
    // The first pages were given back: reading them again runs a statement each.
    const auto antes = vt::db::statistics();
    for (int r = 0; r < model.rowCount(); ++r)
        ASSERT_EQ(model.value(r, "sRut").toString(), ruts[size_t(r)]) << r;
    // A pass in reading order finds each page given back before it comes round again.
    EXPECT_EQ(vt::db::statistics().statements - antes.statements, 71u);
    EXPECT_TRUE(std::is_sorted(ruts.begin(), ruts.end()));
    EXPECT_EQ(std::set<QString>(ruts.begin(), ruts.end()).size(), 9000u);
}

TEST(GridModels, KeyedRowsOfAShortListAreAllReadAtOnce)
{
    vt::test::TempInstall install;
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(install.path("s.mdb"), err));
    ASSERT_TRUE(db.open(install.path("s.mdb"), err));
    ASSERT_TRUE(db.execute("CREATE TABLE D (nlNumItem INTEGER PRIMARY KEY, sRut TEXT)", err));
    ASSERT_TRUE(db.execute("INSERT INTO D (sRut) VALUES ('1-9'), ('2-7')", err));
    vt::ui::QueryGridModel model(std::vector<GridColumn>{{"RUT", "sRut"}});
    model.setKeyField("nlNumItem");
    ASSERT_TRUE(model.load(db, "SELECT * FROM D ORDER BY sRut DESC", {}, err));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.canFetchMore({}));
    db.close(); // nothing more is read
    EXPECT_EQ(model.value(1, "sRut").toString(), "1-9");
    EXPECT_FALSE(model.load(db, "SELECT * FROM D", {}, err));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(GridModels, AChangedRowIsAcceptedWhenTheCurrentRowMovesAndStaysWhenRefused)
{
    vt::ui::EditableGridModel model(
        {{"Cuenta", "c", CellFormat::Text, 0, 80, true}, {"Monto", "m", CellFormat::Amount, 0, 80, true}});
    model.setRows({{1, {"A", 10}}, {2, {"B", 20}}});
    model.setAllowAdd(true);
    // The account may not be left blank: the check that a window gives its key column.
    int blancos = 0;
    model.checkCell = [&blancos](int, int column, const QVariant& v) {
        if (column == 0 && v.toString().trimmed().isEmpty())
            return ++blancos, QStringLiteral("nulo");
        return column == 1 && v.toDouble() < 0 ? QStringLiteral("negativo") : QString();
    };
    QTableView view;
    model.attach(&view);
    view.show();
    QList<int> accepted;
    bool refuse = false;
    QObject::connect(&model, &vt::ui::EditableGridModel::rowAccepted, [&](int row, bool& ok) {
        accepted << row;
        ok = !refuse;
    });

    EXPECT_FALSE(model.setData(model.index(0, 1), -1, Qt::EditRole));
    EXPECT_EQ(model.rows()[0].values[1].toInt(), 10);
    view.setCurrentIndex(model.index(0, 1));
    ASSERT_TRUE(model.setData(model.index(0, 1), 15, Qt::EditRole));
    view.setCurrentIndex(model.index(1, 1));
    EXPECT_EQ(accepted, QList<int>{0});
    EXPECT_FALSE(model.isDirty(0));

    // An editor left empty on the new-row line (as Tab opens one there) makes no row, and the blank
    // it hands over is not judged: the user has typed nothing to be told about.
    ASSERT_EQ(model.rowCount(), 3);
    for (const QVariant& vacio : {QVariant(), QVariant(QString())}) {
        EXPECT_TRUE(model.setData(model.index(2, 0), vacio, Qt::EditRole));
        EXPECT_EQ(model.rowCount(), 3);
    }
    EXPECT_EQ(blancos, 0);
    // Blanks typed there are the window's to judge; let pass, they make no row either.
    EXPECT_FALSE(model.setData(model.index(2, 0), QStringLiteral("  "), Qt::EditRole));
    EXPECT_EQ(blancos, 1);
    EXPECT_TRUE(model.setData(model.index(2, 1), QStringLiteral("  "), Qt::EditRole));
    EXPECT_EQ(model.rowCount(), 3);
    // Over a row, the empty text is the window's to refuse.
    EXPECT_FALSE(model.setData(model.index(1, 0), QString(), Qt::EditRole));
    EXPECT_EQ(blancos, 2);
    // Typing into the new-row line adds a row; leaving it refused brings the focus back.
    view.setCurrentIndex(model.index(2, 0));
    ASSERT_TRUE(model.setData(model.index(2, 0), "C", Qt::EditRole));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(model.rows()[2].key.isNull());
    refuse = true;
    view.setCurrentIndex(model.index(0, 0));
    QTest::qWait(20);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_TRUE(model.isDirty(2));

    // A derived value goes into a locked cell without a check and without changing the row's state.
    model.setCell(1, 1, -5);
    EXPECT_EQ(model.rows()[1].values[1].toInt(), -5);
    // A cell the window computes does not count as the user's change.
    model.setCell(1, 0, "Calculada");
    EXPECT_EQ(model.rows()[1].values[0].toString(), QStringLiteral("Calculada"));
    EXPECT_FALSE(model.isDirty(1));
}

// A row typed through the real editor of each kind of column (text, amount, date, code list), left
// by each road the user takes: the row the window writes holds the text typed, each cell stored once,
// and a refused text is told once and keeps the button from working.
TEST(GridModels, TheTextOfAnOpenEditorReachesTheRowWrittenWhicheverWayItIsLeft)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // RowButton: a button that takes no focus (as a shortcut presses it) and writes the current row,
    // as the account grids' windows do as they close.
    enum class Leave { Enter, Tab, ClickOtherRow, Button, ButtonWithoutFocus, RowButton };
    struct Column {
        const char* name;
        const char* typed;
        QVariant stored;
    };
    const Column columnas[] = {{"text", "EMB-77", "EMB-77"},
                               {"amount", "520.000", 520000.0},
                               {"date", "05/03/2021", "05/03/2021"},
                               {"code", "1105 Banco", "1105"}};
    for (int c = 0; c < 4; ++c)
        for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::ClickOtherRow, Leave::Button,
                                  Leave::ButtonWithoutFocus, Leave::RowButton}) {
            SCOPED_TRACE(std::string(columnas[c].name) + " left by " + std::to_string(static_cast<int>(leave)));
            vt::ui::EditableGridModel model({{"Texto", "t", CellFormat::Text, 0, 80, true},
                                             {"Monto", "m", CellFormat::Amount, 0, 80, true},
                                             {"Fecha", "f", CellFormat::Text, 0, 80, true},
                                             {"Cuenta", "c", CellFormat::Text, 0, 80, true}});
            model.setRows({{1, {"A", 500000.0, "01/03/2021", "1101"}}, {2, {"B", 10.0, "02/03/2021", "1101"}}});
            std::vector<std::vector<QVariant>> escritas; // each write of the typed row, as the window got it
            int guardadas = 0, rehusadas = 0;
            QObject::connect(&model, &vt::ui::EditableGridModel::rowAccepted, [&](int row, bool&) {
                if (row == 0)
                    escritas.push_back(model.rows()[0].values);
            });
            QObject::connect(&model, &vt::ui::EditableGridModel::cellStored, [&](int, int) { ++guardadas; });
            QObject::connect(&model, &vt::ui::EditableGridModel::cellRefused,
                             [&](int, int, const QString&) { ++rehusadas; });
            model.checkCell = [](int, int, const QVariant& v) {
                return v.toString() == QLatin1String("malo") ? QStringLiteral("no") : QString();
            };
            QDialog window;
            auto* view = new QTableView(&window);
            model.attach(view);
            vt::ui::useAmountEditors(view, model);
            view->setItemDelegateForColumn(3,
                                           new vt::ui::CodeListDelegate({"1101 Caja", "1105 Banco"}, "Editor", view));
            auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), &window);
            cerrar->setAutoDefault(false);
            if (leave == Leave::ButtonWithoutFocus)
                cerrar->setFocusPolicy(Qt::NoFocus);
            int cerrados = 0;
            QObject::connect(cerrar, &QPushButton::clicked, [&] { cerrados += model.finishEditing() ? 1 : 0; });
            auto* escribir = new QPushButton(QStringLiteral("Escribir"), &window);
            escribir->setAutoDefault(false);
            escribir->setFocusPolicy(Qt::NoFocus);
            QObject::connect(escribir, &QPushButton::clicked,
                             [&] { cerrados += model.acceptRow(view->currentIndex().row()) ? 1 : 0; });
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(view);
            layout->addWidget(cerrar);
            layout->addWidget(escribir);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

            // A typed text through the editor F2 opens, then the road out.
            const auto teclea = [&](const QString& texto) {
                view->setFocus();
                view->setCurrentIndex(model.index(0, c));
                QTest::keyClick(view, Qt::Key_F2);
                // The code list is an editable drop-down: its line holds the text, the list the keys.
                auto* editor = QApplication::focusWidget();
                ASSERT_TRUE(editor && view->viewport()->isAncestorOf(editor));
                auto* combo = qobject_cast<QComboBox*>(editor);
                auto* linea = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
                ASSERT_TRUE(linea);
                linea->selectAll();
                QTest::keyClicks(editor, texto);
                ASSERT_EQ(linea->text(), texto);
                switch (leave) {
                case Leave::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
                case Leave::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
                case Leave::ClickOtherRow: {
                    const QRect r = view->visualRect(model.index(1, 0));
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
                    break;
                }
                case Leave::Button:
                case Leave::ButtonWithoutFocus: QTest::mouseClick(cerrar, Qt::LeftButton); break;
                case Leave::RowButton: QTest::mouseClick(escribir, Qt::LeftButton); break;
                }
                QCoreApplication::processEvents();
            };
            teclea(QString::fromLatin1(columnas[c].typed));
            EXPECT_EQ(model.rows()[0].values[size_t(c)], columnas[c].stored);
            EXPECT_EQ(guardadas, 1) << "the cell stored once";
            // Tab only moves on in the row: the window's button writes it.
            if (leave == Leave::Tab)
                QTest::mouseClick(cerrar, Qt::LeftButton);
            ASSERT_EQ(escritas.size(), 1u);
            EXPECT_EQ(escritas[0][size_t(c)], columnas[c].stored);

            // Refused: told once, and the button does not get past it.
            if (c == 1)
                continue; // an amount editor hands a text that is no number on for the window to refuse
            cerrados = 0;
            teclea(QStringLiteral("malo"));
            if (leave == Leave::Tab || leave == Leave::ClickOtherRow)
                QTest::mouseClick(cerrar, Qt::LeftButton);
            EXPECT_EQ(rehusadas, 1);
            EXPECT_EQ(model.rows()[0].values[size_t(c)], columnas[c].stored);
            for (const auto& escrita : escritas)
                EXPECT_EQ(escrita[size_t(c)], columnas[c].stored);
            if (leave == Leave::ButtonWithoutFocus || leave == Leave::RowButton) {
                EXPECT_EQ(cerrados, 0) << "the open editor's refused text stops the button";
            }
        }
}

// Types `text` into the cell's editor as the user does (F2 opens one on `cell` where none is open), then `key`.
void typeInCell(QTableView* view, const QModelIndex& cell, const QString& text, Qt::Key key)
{
    if (!view->viewport()->isAncestorOf(QApplication::focusWidget())) {
        view->setFocus();
        view->setCurrentIndex(cell);
        QCoreApplication::processEvents();
        vt::test::realKey(Qt::Key_F2);
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && view->viewport()->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClicks(editor, text);
    vt::test::realKey(key);
}

// Enter in a cell's editor over a figure the grid refuses, or a row its window refuses, under the
// program's real boxes answered with Enter, from the program's running loop: one box, the editor
// and the window alive, the Enter pressing no default button; and the grid works on (the mended
// figure written by the next Enter).
TEST(GridModels, EnterOverARefusalUnderARealBoxGivesOneBoxAndTheGridWorksOn)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    enum class Refusal { Cell, CellWithALetter, Row, RowWithoutEditor };
    for (const Refusal refusal : {Refusal::Cell, Refusal::CellWithALetter, Refusal::Row, Refusal::RowWithoutEditor}) {
        SCOPED_TRACE(static_cast<int>(refusal));
        vt::test::TempInstall install;
        vt::test::ModalBoxes cajas(install.messages());
        vt::ui::EditableGridModel model(
            {{"Cuenta", "c", CellFormat::Text, 0, 80, true}, {"Monto", "m", CellFormat::Amount, 0, 80, true}});
        model.setRows({{1, {"1101", 500000.0}}});
        model.setAllowAdd(true);
        std::vector<double> escritas;
        QObject::connect(&model, &vt::ui::EditableGridModel::rowAccepted, [&](int row, bool& ok) {
            const QVariant monto = model.rows()[size_t(row)].values[1];
            if (monto.toDouble() == 7) {
                vt::msg::MsgBox(QStringLiteral("El Monto debe ser distinto de siete."));
                ok = false;
                return;
            }
            escritas.push_back(monto.toDouble());
        });
        QObject::connect(&model, &vt::ui::EditableGridModel::cellRefused,
                         [](int, int, const QString& m) { vt::msg::MsgBox(m); });
        model.checkCell = [](int, int c, const QVariant& v) {
            return c == 1 && !vt::typedAmount(v) ? QStringLiteral("El Monto debe ser Numérico.") : QString();
        };
        QDialog window;
        auto* view = new QTableView(&window);
        model.attach(view);
        vt::ui::useAmountEditors(view, model);
        auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &window);
        aceptar->setDefault(true);
        int aceptada = 0;
        QObject::connect(aceptar, &QPushButton::clicked, [&] { ++aceptada; });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        layout->addWidget(aceptar);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        vt::test::fromEventLoop([&] {
            view->setFocus();
            view->setCurrentIndex(model.index(0, 1));
            QCoreApplication::processEvents();
            const QString tecleado = refusal == Refusal::Cell              ? QStringLiteral("1.5")
                                     : refusal == Refusal::CellWithALetter ? QStringLiteral("169932e2")
                                                                           : QStringLiteral("7");
            if (refusal == Refusal::RowWithoutEditor) {
                ASSERT_TRUE(model.setData(model.index(0, 1), tecleado, Qt::EditRole));
            } else {
                vt::test::realKey(Qt::Key_F2);
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_TRUE(editor && view->viewport()->isAncestorOf(editor));
                editor->selectAll();
                QTest::keyClicks(editor, tecleado);
            }
            vt::test::realKey(Qt::Key_Return);
            QCoreApplication::processEvents();
        });
        ASSERT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
        EXPECT_TRUE(cajas.allTookFocus());
        EXPECT_EQ(aceptada, 0) << "the Enter pressed the window's default button";
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(escritas.empty());

        // Mended, the next Enter writes it.
        vt::test::fromEventLoop([&] {
            // The window in front again once the box is gone.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            // A refused text stays in its editor for the user to mend.
            if (!view->viewport()->isAncestorOf(QApplication::focusWidget()))
                EXPECT_TRUE(refusal == Refusal::Row || refusal == Refusal::RowWithoutEditor)
                    << "the refused text's editor closed";
            typeInCell(view, model.index(0, 1), QStringLiteral("1.500"), Qt::Key_Return);
            QCoreApplication::processEvents();
        });
        EXPECT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
        EXPECT_EQ(escritas, std::vector<double>{1500});
        EXPECT_EQ(aceptada, 0);
    }
}

// What a window says of a text as its grid's view hands it over from inside the editor's commit: its
// revision's refusal, the box it shows as the cell is stored, each with the cursor move that window
// makes as it tells it, the commit coming from a click on another row or from Enter, under the program's
// real boxes from its running loop. Each box comes once the commit has returned (a box's loop would
// otherwise run the cursor move, which closes and frees the editor being committed): one box each, the
// program alive, and the grid works on.
TEST(GridModels, AWindowsBoxOverAHandedOverTextComesAfterTheEditorsCommit)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    enum class Told { Revision, Stored };
    for (const Told told : {Told::Revision, Told::Stored})
        for (const Qt::Key leave : {Qt::Key_Down, Qt::Key_Return}) {
            SCOPED_TRACE(testing::Message() << (told == Told::Revision ? "revision" : "stored") << " " << leave);
            vt::test::TempInstall install;
            vt::test::ModalBoxes cajas(install.messages());
            vt::ui::EditableGridModel model({{"Cuenta", "c", CellFormat::Text, 0, 80, true}});
            model.setRows({{1, {"1101"}}, {2, {"1102"}}});
            QDialog window;
            auto* view = new QTableView(&window);
            model.attach(view);
            // As a window tells it: the cursor move to the cell to mend queued, and the box.
            const auto dice = [&](const QString& texto) {
                QMetaObject::invokeMethod(
                    view,
                    [&] {
                        view->setCurrentIndex(model.index(1, 0));
                        view->setCurrentIndex(model.index(0, 0));
                    },
                    Qt::QueuedConnection);
                vt::msg::beep();
                vt::msg::MsgBox(texto);
            };
            model.reviseCell = [&](int, int, QVariant& v) {
                if (told != Told::Revision || v.toString() != QLatin1String("x"))
                    return true;
                dice(QStringLiteral("La cuenta no existe."));
                return false;
            };
            QObject::connect(&model, &vt::ui::EditableGridModel::dataChanged, &window, [&](const QModelIndex& i) {
                if (told == Told::Stored && i.data(Qt::EditRole).toString() == QLatin1String("x"))
                    dice(QStringLiteral("La cuenta quedará sin nombre."));
            });
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(view);
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            vt::test::fromEventLoop([&] {
                typeInCell(view, model.index(0, 0), QStringLiteral("x"), leave);
                QTest::qWait(30);
            });
            vt::test::fromEventLoop([] { QTest::qWait(30); });
            EXPECT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
            EXPECT_TRUE(cajas.allTookFocus());
            EXPECT_EQ(model.rows()[0].values[0].toString(),
                      told == Told::Revision ? QStringLiteral("1101") : QStringLiteral("x"));
            // The grid works on: the cell mended by the user is stored.
            vt::test::fromEventLoop([&] {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                typeInCell(view, model.index(0, 0), QStringLiteral("1105"), Qt::Key_Return);
                QCoreApplication::processEvents();
            });
            EXPECT_EQ(model.rows()[0].values[0].toString(), QStringLiteral("1105"));
            EXPECT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
        }
}

} // namespace

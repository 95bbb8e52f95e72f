// Database object, recordsets, transactions, error numbers and alias managers on real files.

#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Prepared.h"
#include "platform/db/Recordset.h"
#include "platform/db/TablesDigest.h"
#include "platform/db/Transaction.h"
#include "platform/db/internal/DbInternal.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "tests/support/HeldByAnotherProcess.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vt::db;
using vt::test::HeldByAnotherProcess;

namespace {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Nol2021.mdb");
        Error err;
        ASSERT_TRUE(Database::createFile(path, err)) << err.text.toStdString();
        ASSERT_TRUE(db.open(path, err)) << err.text.toStdString();
        exec("CREATE TABLE mPersonas (sRut TEXT(9), sNombre TEXT(50), sDireccion TEXT(60), "
             "bProveedor YESNO, bCliente BIT, CONSTRAINT pk PRIMARY KEY (sRut))");
        exec("CREATE TABLE Docs (nlNumItem COUNTER, nMesWrk INTEGER, sRut TEXT(9), ndTotNeto DOUBLE, "
             "dtFechaDoc DATETIME, bNula YESNO DEFAULT 0)");
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        Error err;
        ASSERT_TRUE(db.execute(sql, params, err)) << sql.toStdString() << ": " << err.text.toStdString();
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        Error err;
        QVariant v = db.scalar(sql, params, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        return v;
    }

    QTemporaryDir dir;
    QString path;
    Database db;
};

TEST_F(DbTest, AddNewUpdateGivesTheNewCounterAndKeepsItCurrent)
{
    Error err;
    Recordset rs = db.openEditable("SELECT * FROM Docs WHERE nlNumItem = ?", {0}, err);
    ASSERT_TRUE(err.ok()) << err.text.toStdString();
    ASSERT_TRUE(rs.isEditable());
    EXPECT_TRUE(rs.eof());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(rs.addNew());
        rs.setValue("nMesWrk", 5);
        rs.setValue("SRUT", QString("0000000%1K").arg(i)); // field names without regard to case
        rs.setValue("ndTotNeto", 1000.5 * i);
        rs.setValue("dtFechaDoc", QDate(2021, 5, i));
        ASSERT_TRUE(rs.update()) << rs.lastError().text.toStdString();
        EXPECT_EQ(rs.value("nlNumItem").toLongLong(), i);
        EXPECT_EQ(rs.lastModifiedKey(), i);
        EXPECT_EQ(db.lastInsertId(), i);
        // The column default is read back for the new row.
        EXPECT_EQ(rs.value("bNula").toLongLong(), 0);
        EXPECT_EQ(rs.value("dtFechaDoc").toString(), QString("2021-05-0%1 00:00:00").arg(i));
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Docs").toLongLong(), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT ndTotNeto FROM Docs WHERE nlNumItem = 2").toDouble(), 2001.0);
}

// Rows added earlier, read again after moving back, give what their columns store (a column selected
// twice reads the same in both fields); a name selected twice is always its first field, whichever
// field was set before it.
TEST_F(DbTest, AddedRowsReadBackAsStoredAndNamesFindTheirFirstField)
{
    Error err;
    Recordset rs = db.openEditable("SELECT nMesWrk, sRut, nMesWrk, bNula, dtFechaDoc FROM Docs", err);
    ASSERT_TRUE(err.ok()) << err.text.toStdString();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(rs.addNew());
        rs.setValue("nMesWrk", QString::number(i)); // text into an INTEGER column
        rs.setValue("sRut", i);                     // a number into a TEXT column
        EXPECT_EQ(rs.fieldIndex("nMesWrk"), 0);
        rs.setValue("nMesWrk", QString::number(i + 10));
        rs.setValue("bNula", true);
        rs.setValue("dtFechaDoc", QDate(2021, 5, i));
        ASSERT_TRUE(rs.update()) << rs.lastError().text.toStdString();
    }
    ASSERT_TRUE(rs.moveFirst());
    for (int i = 1; i <= 3; ++i, rs.moveNext()) {
        EXPECT_EQ(rs.value(0).typeId(), QMetaType::LongLong);
        EXPECT_EQ(rs.value(0).toLongLong(), i + 10);
        EXPECT_EQ(rs.value(2).toLongLong(), i + 10);
        EXPECT_EQ(rs.value("sRut").typeId(), QMetaType::QString);
        EXPECT_EQ(rs.value("sRut").toString(), QString::number(i));
        EXPECT_EQ(rs.value("bNula").toLongLong(), -1);
        EXPECT_EQ(rs.value("dtFechaDoc").toString(), QString("2021-05-0%1 00:00:00").arg(i));
    }
    EXPECT_EQ(scalar("SELECT sum(nMesWrk) FROM Docs").toLongLong(), 36);
    EXPECT_EQ(scalar("SELECT typeof(sRut) FROM Docs WHERE nMesWrk = 11").toString(), "text");
}

TEST_F(DbTest, EditWritesOnlyTheCurrentRowAndDeleteLoopRemovesAll)
{
    for (int i = 1; i <= 4; ++i)
        exec("INSERT INTO Docs (nMesWrk, sRut, ndTotNeto) VALUES (?, ?, ?)", {i, "1", 10.0 * i});
    Error err;
    Recordset rs =
        db.openEditable("SELECT nlNumItem, ndTotNeto FROM Docs WHERE nMesWrk >= ? ORDER BY nlNumItem", {2}, err);
    ASSERT_TRUE(err.ok());
    EXPECT_EQ(rs.recordCount(), 3);
    ASSERT_FALSE(rs.eof());
    ASSERT_TRUE(rs.moveNext()); // row 3
    ASSERT_TRUE(rs.edit());
    rs.setValue("ndTotNeto", 99.0);
    ASSERT_TRUE(rs.update());
    EXPECT_DOUBLE_EQ(rs.value("ndTotNeto").toDouble(), 99.0);
    EXPECT_DOUBLE_EQ(scalar("SELECT ndTotNeto FROM Docs WHERE nlNumItem = 3").toDouble(), 99.0);
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(ndTotNeto) FROM Docs").toDouble(), 10 + 20 + 99 + 40);

    // An edit dropped by a move is not written.
    ASSERT_TRUE(rs.edit());
    rs.setValue("ndTotNeto", -1.0);
    ASSERT_TRUE(rs.moveFirst());
    EXPECT_DOUBLE_EQ(scalar("SELECT ndTotNeto FROM Docs WHERE nlNumItem = 3").toDouble(), 99.0);

    // Rows written by another statement show after a requery.
    exec("UPDATE Docs SET ndTotNeto = 7 WHERE nlNumItem = 2");
    EXPECT_DOUBLE_EQ(rs.value("ndTotNeto").toDouble(), 20.0);
    ASSERT_TRUE(rs.requery());
    EXPECT_DOUBLE_EQ(rs.value("ndTotNeto").toDouble(), 7.0);

    // Delete keeps the deleted row current until the move, so the usual loop deletes every row.
    int deleted = 0;
    while (!rs.eof()) {
        ASSERT_TRUE(rs.deleteCurrent()) << rs.lastError().text.toStdString();
        EXPECT_TRUE(rs.value("ndTotNeto").isNull());
        EXPECT_EQ(rs.lastError().number, jet::RecordDeleted);
        ++deleted;
        ASSERT_TRUE(rs.moveNext());
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(scalar("SELECT count(*) FROM Docs").toLongLong(), 1);
}

TEST_F(DbTest, ForEachRowVisitsEveryRowWithBoundDatesAndReportsAFailure)
{
    exec("INSERT INTO Docs (nMesWrk, ndTotNeto, dtFechaDoc) VALUES (3, 10, ?), (3, NULL, ?), (4, 5, ?)",
         {QDate(2008, 6, 30), QDate(2008, 7, 1), QDate(2008, 6, 1)});
    QStringList vistas;
    Error err;
    // A date parameter compares in the stored form: the 30th of June is on or before it.
    ASSERT_TRUE(db.forEachRow(
        "SELECT nMesWrk AS Mes, ndTotNeto FROM Docs WHERE dtFechaDoc <= ? ORDER BY nlNumItem", {QDate(2008, 6, 30)},
        [&](const Database::RowView& r) {
            vistas << QStringLiteral("%1:%2=%3")
                          .arg(r.name(0))
                          .arg(r.integer(0))
                          .arg(r.isNull(1) ? QStringLiteral("null") : QString::number(r.number(1)));
        },
        err))
        << err.text.toStdString();
    EXPECT_EQ(vistas, (QStringList{"Mes:3=10", "Mes:4=5"}));
    EXPECT_FALSE(db.forEachRow(
        "SELECT Missing FROM Docs", {}, [](const Database::RowView&) {}, err));
    EXPECT_NE(err.number, 0);
}

TEST_F(DbTest, ARowViewValueIsWhatARecordsetReads)
{
    // Each storage class, the text with letters outside ASCII: a caller that compares a row's
    // text through the view must see the recordset's value and type.
    const QString sql = QStringLiteral("SELECT NULL, 7, -2.5, 'Ñuñoa \"x\"', x'00ff', ''");
    Error err;
    Recordset rs = db.openRecordset(sql, err);
    ASSERT_TRUE(err.ok()) << err.text.toStdString();
    int filas = 0;
    ASSERT_TRUE(db.forEachRow(
        sql, {},
        [&](const Database::RowView& r) {
            ++filas;
            for (int i = 0; i < r.columns(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(r.value(i), rs.value(i));
                EXPECT_EQ(r.value(i).typeId(), rs.value(i).typeId());
                EXPECT_EQ(r.value(i).isNull(), rs.value(i).isNull());
            }
        },
        err))
        << err.text.toStdString();
    EXPECT_EQ(filas, 1);
}

TEST_F(DbTest, RecordsetMisuseGivesJetNumbers)
{
    exec("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Uno')");
    Error err;
    Recordset rs = db.openEditable("SELECT * FROM mPersonas WHERE sRut = ?", {"999999999"}, err);
    ASSERT_TRUE(err.ok());
    EXPECT_FALSE(rs.edit());
    EXPECT_EQ(rs.lastError().number, jet::NoCurrentRecord);
    EXPECT_FALSE(rs.update());
    EXPECT_EQ(rs.lastError().number, jet::UpdateWithoutEdit);
    EXPECT_FALSE(rs.deleteCurrent());
    EXPECT_EQ(rs.lastError().number, jet::NoCurrentRecord);
    ASSERT_TRUE(rs.addNew());
    EXPECT_FALSE(rs.setValue("sNoExiste", 1));
    EXPECT_EQ(rs.lastError().number, jet::ItemNotFound);
    rs.setValue("sRut", "111111111");
    EXPECT_FALSE(rs.update());
    EXPECT_EQ(rs.lastError().number, jet::DuplicateKey);
    EXPECT_TRUE(rs.editPending()); // a refused update keeps the change for a correction
    rs.setValue("sRut", "222222222");
    EXPECT_TRUE(rs.update()) << rs.lastError().text.toStdString();

    Recordset agg = db.openEditable("Select Max(right(sRut,7)) as cRut from mpersonas where sRut like 'R*'", err);
    ASSERT_TRUE(err.ok()) << err.text.toStdString();
    EXPECT_FALSE(agg.isEditable());
    EXPECT_TRUE(agg.value("cRut").isNull());
    EXPECT_FALSE(agg.addNew());
    EXPECT_EQ(agg.lastError().number, jet::ReadOnly);

    Recordset ro = db.openRecordset("SELECT sNombre FROM mPersonas ORDER BY sRut", err);
    EXPECT_EQ(ro.value("sNombre").toString(), "Uno");
    EXPECT_TRUE(ro.value("sNada").isNull());
    EXPECT_EQ(ro.lastError().number, jet::ItemNotFound);
    ASSERT_TRUE(ro.moveNext());
    ASSERT_TRUE(ro.moveNext());
    EXPECT_TRUE(ro.eof());
    EXPECT_FALSE(ro.moveNext());
    EXPECT_EQ(ro.lastError().number, jet::NoCurrentRecord);
    ASSERT_TRUE(ro.moveFirst());
    EXPECT_EQ(ro.value(0).toString(), "Uno");
}

TEST_F(DbTest, OnlySingleTableSelectsAreUpdatable)
{
    exec("INSERT INTO Docs (nMesWrk, sRut, ndTotNeto) VALUES (1, '1', 10)");
    exec("INSERT INTO mPersonas (sRut, sNombre) VALUES ('1', 'Uno')");
    Error err;
    ASSERT_TRUE(db.createQuery("QryDocs", "SELECT * FROM Docs", err));
    struct Case {
        const char* sql;
        bool updatable;
    };
    const Case cases[] = {
        {"SELECT * FROM Docs", true},
        {"SELECT d.ndTotNeto FROM Docs AS d WHERE d.nMesWrk = 1", true},
        {"SELECT ndTotNeto FROM Docs WHERE sRut IN (SELECT max(sRut) FROM mPersonas GROUP BY sNombre)", true},
        {"SELECT DISTINCT ndTotNeto FROM Docs", false},
        {"SELECT ndTotNeto, count(*) AS n FROM Docs GROUP BY ndTotNeto", false},
        {"SELECT Docs.ndTotNeto FROM Docs, mPersonas WHERE Docs.sRut = mPersonas.sRut", false},
        {"SELECT ndTotNeto FROM Docs INNER JOIN mPersonas ON Docs.sRut = mPersonas.sRut", false},
        {"SELECT ndTotNeto FROM QryDocs", false},
    };
    for (const Case& c : cases) {
        Recordset rs = db.openEditable(c.sql, err);
        ASSERT_TRUE(err.ok()) << c.sql << ": " << err.text.toStdString();
        EXPECT_EQ(rs.isEditable(), c.updatable) << c.sql;
        EXPECT_DOUBLE_EQ(rs.value("ndTotNeto").toDouble(), 10.0) << c.sql;
        if (!c.updatable)
            continue;
        ASSERT_TRUE(rs.edit());
        ASSERT_TRUE(rs.setValue("ndTotNeto", 10.0));
        EXPECT_TRUE(rs.update()) << c.sql << ": " << rs.lastError().text.toStdString();
    }
    // A computed field of an updatable recordset cannot be set.
    Recordset rs = db.openEditable("SELECT nlNumItem, ndTotNeto * 2 AS doble FROM Docs", err);
    ASSERT_TRUE(rs.edit());
    EXPECT_FALSE(rs.setValue("doble", 1));
    EXPECT_EQ(rs.lastError().number, jet::ReadOnly);
}

TEST_F(DbTest, ValuesMapBothWays)
{
    exec("CREATE TABLE V (t TEXT(10), l LONG, d DOUBLE, b YESNO, f DATETIME, m MEMO, bin LONGBINARY)");
    const QByteArray blob("\x00\x01\xff", 3);
    exec("INSERT INTO V VALUES (?, ?, ?, ?, ?, ?, ?)",
         {QString("ñandú"), 42, 2.5, true, QDateTime(QDate(2021, 2, 3), QTime(4, 5, 6)), QVariant(), blob});
    Error err;
    Recordset rs = db.openRecordset("SELECT * FROM V", err);
    ASSERT_TRUE(err.ok());
    EXPECT_EQ(rs.value("t"), QVariant(QString("ñandú")));
    EXPECT_EQ(rs.value("l").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.value("l").toLongLong(), 42);
    EXPECT_EQ(rs.value("d").typeId(), QMetaType::Double);
    EXPECT_EQ(rs.value("b").toLongLong(), -1);
    EXPECT_EQ(rs.value("f").toString(), "2021-02-03 04:05:06");
    EXPECT_TRUE(rs.value("m").isNull());
    // A date alone is stored at midnight, the year in four digits.
    for (const auto& [day, stored] :
         {std::pair{QDate(2021, 2, 3), "2021-02-03 00:00:00"}, std::pair{QDate(812, 11, 9), "0812-11-09 00:00:00"}})
        EXPECT_EQ(scalar("SELECT ?", {day}).toString(), stored);
    EXPECT_EQ(rs.value("bin").toByteArray(), blob);
    // Jet's True in a statement is -1.
    EXPECT_EQ(scalar("SELECT count(*) FROM V WHERE b = True").toLongLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM V WHERE b = False").toLongLong(), 0);
    // Named parameters.
    EXPECT_TRUE(
        db.execute("UPDATE V SET l = :valor WHERE t = :texto", QVariantMap{{"valor", 7}, {"texto", "ÑANDÚ"}}, err))
        << err.text.toStdString();
    EXPECT_EQ(db.rowsAffected(), 1);
    // A text that begins with U+FEFF reads back whole, through a recordset and through a Jet function.
    const QString marcas = QString(QChar(0xFEFF)) + QChar(0xFEFF) + QStringLiteral("AB");
    EXPECT_EQ(scalar("SELECT ?", {marcas}).toString(), marcas);
    EXPECT_EQ(scalar("SELECT Mid(?, 1, 3)", {marcas}).toString(), marcas.left(3));
}

TEST_F(DbTest, ReusedStatementsDoNotCarryBindingsOrRows)
{
    exec("INSERT INTO mPersonas (sRut, sNombre) VALUES ('1', 'Uno')");
    exec("INSERT INTO mPersonas (sRut, sNombre) VALUES ('2', 'Dos')");
    const QString sql = "SELECT sNombre FROM mPersonas WHERE sRut = ?";
    Error err;
    {
        // A recordset left half read while the same statement text runs again.
        Recordset first = db.openRecordset("SELECT sNombre FROM mPersonas ORDER BY sRut", err);
        Recordset second = db.openRecordset("SELECT sNombre FROM mPersonas ORDER BY sRut", err);
        ASSERT_TRUE(second.moveNext());
        EXPECT_EQ(first.value(0).toString(), "Uno");
        EXPECT_EQ(second.value(0).toString(), "Dos");
    }
    EXPECT_EQ(db.scalar(sql, {"2"}, err).toString(), "Dos");
    EXPECT_EQ(db.scalar(sql, {"1"}, err).toString(), "Uno");
    // Too few parameters is refused rather than run with the previous value.
    EXPECT_TRUE(db.scalar(sql, {}, err).isNull());
    EXPECT_EQ(err.number, jet::TooFewParameters);
    EXPECT_EQ(db.scalar(sql, {"3"}, err), QVariant());
    EXPECT_TRUE(err.ok());
    // An insert refused for a duplicate key leaves the next execution clean.
    const QString ins = "INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)";
    EXPECT_FALSE(db.execute(ins, {"1", "Otro"}, err));
    EXPECT_EQ(err.number, jet::DuplicateKey);
    EXPECT_TRUE(db.execute(ins, {"3", "Tres"}, err)) << err.text.toStdString();
    EXPECT_EQ(scalar("SELECT sNombre FROM mPersonas WHERE sRut = '3'").toString(), "Tres");
}

// A statement kept prepared stores each typed value as execute() stores the same value as a QVariant,
// run after run (a shorter text after a longer one, a text outside ASCII), and refuses what execute
// refuses without running.
TEST_F(DbTest, APreparedStatementStoresWhatExecuteStores)
{
    exec("CREATE TABLE V (k LONG, t TEXT(20), l LONG, d DOUBLE, b YESNO, f DATETIME)");
    struct Case {
        const char* why;
        QVariant t, l, d, b;
        QDate f;
    };
    const Case cases[] = {
        {"plain", QString("ñandú grande"), 42, 2.5, true, QDate(2021, 3, 4)},
        {"shorter text, no date", QString("ab"), qlonglong(-7), 0.0, false, QDate()},
        {"empty text, nulls", QString(""), QVariant(), QVariant(), QVariant(QMetaType::fromType<bool>()),
         QDate(812, 1, 9)},
    };
    Error err;
    // Each run is a statement run, the first one with its preparation.
    quint64 before = statistics().statements;
    Prepared ins = db.prepareStatement("INSERT INTO V VALUES (?, ?, ?, ?, ?, ?)", err);
    ASSERT_TRUE(ins.isValid()) << err.text.toStdString();
    EXPECT_EQ(ins.parameterCount(), 6);
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ++k;
        ins.bindInteger(1, k);
        ins.bindText(2, c.t.toString());
        c.l.isNull() ? ins.bindNull(3) : ins.bindInteger(3, c.l.toLongLong());
        ins.bind(4, c.d);
        ins.bind(5, c.b);
        ins.bindDate(6, c.f);
        ASSERT_TRUE(ins.run(err)) << err.text.toStdString();
        EXPECT_EQ(statistics().statements, before + 1);
        exec("INSERT INTO V VALUES (?, ?, ?, ?, ?, ?)",
             {-k, c.t, c.l, c.d, c.b, c.f.isValid() ? QVariant(c.f) : QVariant()});
        for (const char* column : {"t", "l", "d", "b", "f"}) {
            const QString sql = QString("SELECT typeof(%1) || ':' || Nz(%1, '') FROM V WHERE k = ?").arg(column);
            EXPECT_EQ(scalar(sql, {k}).toString(), scalar(sql, {-k}).toString()) << column;
        }
        before = statistics().statements;
    }
    // Refused values run nothing, and the statement serves the next row.
    const auto refused = [&](auto bindBad) {
        ins.bindInteger(1, 99);
        bindBad();
        EXPECT_FALSE(ins.run(err));
        EXPECT_EQ(err.number, 6);
    };
    refused([&] { ins.bindNumber(4, std::nan("")); });
    refused([&] { ins.bind(4, std::numeric_limits<double>::infinity()); });
    refused([&] { ins.bindDate(6, QDate(50, 1, 1)); });
    EXPECT_EQ(scalar("SELECT count(*) FROM V WHERE k = 99").toLongLong(), 0);
    ins.bindNumber(4, 1.5);
    ins.bindDate(6, QDate(2021, 1, 1));
    ASSERT_TRUE(ins.run(err)) << err.text.toStdString();
    EXPECT_EQ(scalar("SELECT d FROM V WHERE k = 99").toDouble(), 1.5);
    // A failed run leaves it usable; a closed database fails it with 3420.
    exec("CREATE UNIQUE INDEX uk ON V (k)");
    Prepared again = db.prepareStatement("INSERT INTO V (k) VALUES (?)", err);
    again.bindInteger(1, 99);
    EXPECT_FALSE(again.run(err));
    EXPECT_EQ(err.number, jet::DuplicateKey);
    again.bindInteger(1, 100);
    EXPECT_TRUE(again.run(err)) << err.text.toStdString();
    EXPECT_EQ(db.lastInsertId(), scalar("SELECT rowid FROM V WHERE k = 100").toLongLong());
    db.close();
    again.bindInteger(1, 101);
    EXPECT_FALSE(again.run(err));
    EXPECT_EQ(err.number, jet::NotOpen);
}

// A kept statement is found by its text, however the caller's string was made.
TEST_F(DbTest, KeptStatementsAreFoundByTheirText)
{
    exec("INSERT INTO mPersonas (sRut, sNombre) VALUES ('1', 'Uno')");
    exec("INSERT INTO mPersonas (sRut, sNombre) VALUES ('2', 'Dos')");
    // Characters lent by the caller and changed between two runs: the second runs its own text.
    char16_t lent[] = u"SELECT sNombre FROM mPersonas WHERE sRut = '1'";
    const qsizetype n = qsizetype(std::size(lent)) - 1;
    const auto lentText = [&] { return QString::fromRawData(reinterpret_cast<const QChar*>(lent), n); };
    EXPECT_EQ(scalar(lentText()).toString(), "Uno");
    lent[n - 2] = u'2';
    EXPECT_EQ(scalar(lentText()).toString(), "Dos");
    // The same in the middle of a long text, whose head and tail stay as they were.
    char16_t largo[] = u"SELECT sNombre FROM mPersonas WHERE sRut = '1' AND sNombre IS NOT NULL AND sRut IS NOT NULL";
    const qsizetype m = qsizetype(std::size(largo)) - 1;
    const auto largoText = [&] { return QString::fromRawData(reinterpret_cast<const QChar*>(largo), m); };
    EXPECT_EQ(scalar(largoText()).toString(), "Uno");
    largo[44] = u'2';
    EXPECT_EQ(scalar(largoText()).toString(), "Dos");
    // One string run again, the same text built apart, and another text of the same length.
    const QString uno = "SELECT sNombre FROM mPersonas WHERE sRut = '1'";
    for (const auto& [sql, nombre] : {std::pair{uno, "Uno"}, std::pair{uno, "Uno"},
                                      std::pair{QString("SELECT sNombre FROM mPersonas WHERE sRut = '") + "1'", "Uno"},
                                      std::pair{QString(uno).replace('1', '2'), "Dos"}}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(scalar(sql).toString(), nombre);
    }
}

TEST_F(DbTest, CachedStatementsThatDifferOnlyInTheMiddleStayApart)
{
    // Long texts of one length, head and tail, one letter apart, run in turns, each twice or more:
    // each runs its own statement.
    const QString head = QStringLiteral("SELECT /* a head shared by every text of this test */ '");
    const QString tail = QStringLiteral("' AS v, 'a tail of text shared by every one of them' AS t");
    const QStringList middles{"A", "B", "C"};
    Error err;
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (const QString& m : middles) {
            SCOPED_TRACE(m.toStdString());
            EXPECT_EQ(db.scalar(head + m + tail, err).toString(), m);
            EXPECT_TRUE(err.ok()) << err.text.toStdString();
        }
}

TEST_F(DbTest, TransactionsRollBackAndNest)
{
    Error err;
    ASSERT_TRUE(db.beginTrans(err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('1')");
    ASSERT_TRUE(db.beginTrans(err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('2')");
    ASSERT_TRUE(db.rollbackTrans(err)); // inner level only
    EXPECT_EQ(db.transactionDepth(), 1);
    ASSERT_TRUE(db.commitTrans(err));
    EXPECT_EQ(scalar("SELECT count(*) FROM mPersonas").toLongLong(), 1);

    // A failing write inside a transaction, then rollback: nothing of it stays.
    ASSERT_TRUE(db.beginTrans(err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('5')");
    EXPECT_FALSE(db.execute("INSERT INTO mPersonas (sRut) VALUES ('1')", err));
    EXPECT_EQ(err.number, jet::DuplicateKey);
    ASSERT_TRUE(db.rollbackTrans(err));
    EXPECT_EQ(scalar("SELECT count(*) FROM mPersonas").toLongLong(), 1);

    EXPECT_FALSE(db.commitTrans(err));
    EXPECT_EQ(err.number, jet::CommitWithoutBegin);
    for (int i = 0; i < MaxTransactionDepth; ++i)
        ASSERT_TRUE(db.beginTrans(err));
    EXPECT_FALSE(db.beginTrans(err));
    EXPECT_EQ(err.number, jet::TooManyTransactions);
    // Closing with an open transaction rolls it back.
    exec("INSERT INTO mPersonas (sRut) VALUES ('9')");
    db.close();
    ASSERT_TRUE(db.open(path, err));
    EXPECT_EQ(scalar("SELECT count(*) FROM mPersonas").toLongLong(), 1);
}

// Rows of mPersonas as another connection reads them from the file.
qlonglong committedPeople(const QString& path)
{
    Database reader;
    Error err;
    EXPECT_TRUE(reader.open(path, err)) << err.text.toStdString();
    return reader.scalar("SELECT count(*) FROM mPersonas", {}, err).toLongLong();
}

// A group of inserts that stops at the first failure, as product code writes them.
bool insertAll(Database& db, const QStringList& ruts, Error& err)
{
    Transaction tx(db, err);
    if (!err.ok())
        return false;
    for (const QString& rut : ruts)
        if (!db.execute("INSERT INTO mPersonas (sRut) VALUES (?)", {rut}, err))
            return false;
    return tx.commit(err);
}

TEST_F(DbTest, ScopedTransactionCommitsOrRollsBackOnEveryPath)
{
    Error err;
    {
        Transaction tx(db, err);
        ASSERT_TRUE(err.ok());
        EXPECT_TRUE(tx.active());
        exec("INSERT INTO mPersonas (sRut) VALUES ('1')");
        ASSERT_TRUE(tx.commit(err)) << err.text.toStdString();
        EXPECT_FALSE(tx.active());
        EXPECT_FALSE(tx.commit(err));
        EXPECT_EQ(err.number, jet::CommitWithoutBegin);
    }
    EXPECT_EQ(committedPeople(path), 1);

    {
        Transaction tx(db, err);
        exec("INSERT INTO mPersonas (sRut) VALUES ('2')");
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(committedPeople(path), 1);

    // The third insert repeats a key: the early return undoes the two before it.
    EXPECT_FALSE(insertAll(db, {"3", "4", "1", "5"}, err));
    EXPECT_EQ(err.number, jet::DuplicateKey);
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(committedPeople(path), 1);
    EXPECT_TRUE(insertAll(db, {"3", "4"}, err)) << err.text.toStdString();
    EXPECT_EQ(committedPeople(path), 3);

    // An explicit rollback reports its outcome and leaves nothing for the destructor.
    {
        Transaction tx(db, err);
        exec("INSERT INTO mPersonas (sRut) VALUES ('6')");
        EXPECT_TRUE(tx.rollback(err));
        EXPECT_FALSE(tx.rollback(err));
        EXPECT_EQ(err.number, jet::CommitWithoutBegin);
        exec("INSERT INTO mPersonas (sRut) VALUES ('7')"); // outside any transaction now
    }
    EXPECT_EQ(committedPeople(path), 4);
}

TEST_F(DbTest, ScopedTransactionsNestAsLevels)
{
    Error err;
    {
        Transaction outer(db, err);
        exec("INSERT INTO mPersonas (sRut) VALUES ('1')");
        {
            Transaction inner(db, err);
            EXPECT_EQ(db.transactionDepth(), 2);
            exec("INSERT INTO mPersonas (sRut) VALUES ('2')");
        } // the inner level only
        EXPECT_TRUE(outer.active());
        EXPECT_EQ(scalar("SELECT count(*) FROM mPersonas").toLongLong(), 1);
        {
            Transaction inner(db, err);
            exec("INSERT INTO mPersonas (sRut) VALUES ('3')");
            ASSERT_TRUE(inner.commit(err));
        }
        // A level begun by hand inside and left open: committing would end that one instead.
        ASSERT_TRUE(db.beginTrans(err));
        EXPECT_FALSE(outer.commit(err));
        EXPECT_NE(err.number, 0);
        EXPECT_EQ(db.transactionDepth(), 2);
    } // rolls back both levels
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(committedPeople(path), 0);
}

TEST_F(DbTest, ScopedTransactionBeginFailureIsReportedAndTouchesNothing)
{
    Error err;
    Database closed;
    {
        Transaction tx(closed, err);
        EXPECT_EQ(err.number, jet::NotOpen);
        EXPECT_FALSE(tx.active());
        EXPECT_FALSE(tx.commit(err));
    }

    // Too deep: the failed level must not roll back the levels of others when it goes.
    for (int i = 0; i < MaxTransactionDepth; ++i)
        ASSERT_TRUE(db.beginTrans(err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('1')");
    {
        Transaction tx(db, err);
        EXPECT_EQ(err.number, jet::TooManyTransactions);
        EXPECT_FALSE(tx.active());
    }
    EXPECT_EQ(db.transactionDepth(), MaxTransactionDepth);
    for (int i = 0; i < MaxTransactionDepth; ++i)
        ASSERT_TRUE(db.commitTrans(err));
    EXPECT_EQ(committedPeople(path), 1);
}

TEST_F(DbTest, ScopedTransactionOutlivedByItsConnection)
{
    Error err;
    auto owned = std::make_unique<Database>();
    ASSERT_TRUE(owned->open(path, err));
    Transaction tx(*owned, err);
    ASSERT_TRUE(owned->execute("INSERT INTO mPersonas (sRut) VALUES ('1')", err));
    owned.reset(); // closing rolls back; the transaction must not reach the freed object
    EXPECT_FALSE(tx.active());
    EXPECT_FALSE(tx.commit(err));
    EXPECT_EQ(err.number, jet::CommitWithoutBegin);
    EXPECT_EQ(committedPeople(path), 0);
}

TEST_F(DbTest, ScopedTransactionCommitRefusedByALockCanBeRetried)
{
    Error err;
    Database writer;
    OpenOptions quick;
    quick.busyTimeoutMs = 50;
    ASSERT_TRUE(writer.open(path, err, quick));
    // A reader that cannot write: its transaction takes no write lock and begins beside the writer's.
    Database reader;
    OpenOptions reading;
    reading.readOnly = true;
    ASSERT_TRUE(reader.open(path, err, reading));
    {
        Transaction tx(writer, err);
        ASSERT_TRUE(writer.execute("INSERT INTO mPersonas (sRut) VALUES ('1')", err));
        // A read inside the reader's transaction holds a shared lock that COMMIT must wait for.
        ASSERT_TRUE(reader.beginTrans(err));
        reader.scalar("SELECT count(*) FROM mPersonas", {}, err);
        ASSERT_TRUE(err.ok()) << err.text.toStdString();
        EXPECT_FALSE(tx.commit(err));
        EXPECT_EQ(err.number, jet::LockedForUpdate) << err.text.toStdString();
        EXPECT_TRUE(tx.active());
        ASSERT_TRUE(reader.rollbackTrans(err));
        EXPECT_TRUE(tx.commit(err)) << err.text.toStdString();
    }
    EXPECT_EQ(committedPeople(path), 1);
}

// A transaction begins in the file with its first statement: one that runs none costs nothing
// and holds no lock, one that runs any keeps its writes together as before.
TEST_F(DbTest, ATransactionBeginsWithItsFirstStatement)
{
    Error err;
    EXPECT_TRUE(db.tableExists("Docs"));
    auto before = statistics();
    ASSERT_TRUE(db.beginTrans(err));
    EXPECT_EQ(db.transactionDepth(), 1);
    EXPECT_TRUE(db.tableExists("Docs")); // answered by the schema cache
    ASSERT_TRUE(db.commitTrans(err));
    ASSERT_TRUE(db.beginTrans(err));
    ASSERT_TRUE(db.rollbackTrans(err));
    EXPECT_EQ(statistics().statements, before.statements);
    EXPECT_EQ(statistics().commits, before.commits);
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_FALSE(db.commitTrans(err)); // no level left
    EXPECT_EQ(err.number, jet::CommitWithoutBegin);

    // One that only read ends without a commit counted: nothing reaches the file.
    ASSERT_TRUE(db.beginTrans(err));
    EXPECT_EQ(scalar("SELECT count(*) FROM mPersonas").toInt(), 0);
    before = statistics();
    ASSERT_TRUE(db.commitTrans(err));
    EXPECT_EQ(statistics().commits, before.commits);

    // Writes inside roll back together; nested levels start the transaction too.
    ASSERT_TRUE(db.beginTrans(err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('1')");
    ASSERT_TRUE(db.beginTrans(err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('2')");
    ASSERT_TRUE(db.rollbackTrans(err));
    EXPECT_EQ(scalar("SELECT count(*) FROM mPersonas").toInt(), 1);
    ASSERT_TRUE(db.rollbackTrans(err));
    EXPECT_EQ(scalar("SELECT count(*) FROM mPersonas").toInt(), 0);

    ASSERT_TRUE(db.beginTrans(err));
    ASSERT_TRUE(db.beginTrans(err)); // a savepoint at once, nothing inside
    ASSERT_TRUE(db.commitTrans(err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('3')");
    EXPECT_EQ(committedPeople(path), 0); // not committed yet: another connection sees none
    before = statistics();
    ASSERT_TRUE(db.commitTrans(err));
    EXPECT_EQ(statistics().commits, before.commits + 1);
    EXPECT_EQ(committedPeople(path), 1);

    // A table altered inside a transaction that never wrote before still rolls back whole.
    ASSERT_TRUE(db.beginTrans(err));
    exec("ALTER TABLE Docs ALTER COLUMN sRut TEXT(12)");
    ASSERT_TRUE(db.rollbackTrans(err));
    EXPECT_TRUE(db.columnExists("Docs", "sRut"));

    // Outside one, the table's rebuild is a savepoint of its own: its release is the commit.
    before = statistics();
    exec("ALTER TABLE Docs ALTER COLUMN sRut TEXT(12)");
    EXPECT_EQ(statistics().commits, before.commits + 1);
    EXPECT_GT(statistics().statements, before.statements + 3);
}

TEST_F(DbTest, OpenAndStatementErrorNumbers)
{
    Database other;
    Error err;
    EXPECT_FALSE(other.open(dir.filePath("Falta.mdb"), err));
    EXPECT_EQ(err.number, jet::FileNotFound);
    EXPECT_FALSE(QFile::exists(dir.filePath("Falta.mdb"))); // never created by an open
    EXPECT_FALSE(other.open(dir.filePath("no/hay/Nol.mdb"), err));
    EXPECT_EQ(err.number, jet::InvalidPath);
    QFile junk(dir.filePath("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(other.open(junk.fileName(), err));
    EXPECT_EQ(err.number, jet::Unformatted);
    EXPECT_FALSE(Database::createFile(path, err));
    EXPECT_EQ(err.number, jet::FileExists);

    struct Case {
        const char* sql;
        int number;
    };
    const Case cases[] = {
        {"SELECT * FROM NoExiste", jet::TableNotFound},
        {"SELECT sNada FROM mPersonas", jet::TooFewParameters},
        {"DROP TABLE NoExiste", jet::TableNotFound},
        {"CREATE TABLE MPERSONAS (x LONG)", jet::TableExists},
        {"ALTER TABLE mPersonas ADD COLUMN SNOMBRE TEXT(5)", jet::FieldExists},
        {"ALTER TABLE NoExiste ADD COLUMN x LONG", jet::TableNotFound},
        {"ALTER TABLE mPersonas DROP COLUMN sNada", jet::ItemNotFound},
        {"SELEC 1", jet::InvalidSyntax},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(db.execute(c.sql, err)) << c.sql;
        EXPECT_EQ(err.number, c.number) << c.sql << ": " << err.text.toStdString();
        EXPECT_FALSE(err.text.isEmpty());
    }
    EXPECT_TRUE(db.execute("SELECT 1", err));
    EXPECT_EQ(err.number, 0);
    EXPECT_TRUE(err.text.isEmpty());

    // A file locked by another connection's write fails with the lock numbers once the wait ends.
    Database locker;
    ASSERT_TRUE(locker.open(path, err));
    ASSERT_TRUE(locker.beginTrans(err));
    ASSERT_TRUE(locker.execute("INSERT INTO mPersonas (sRut) VALUES ('L')", err));
    Database waiting;
    OpenOptions quick;
    quick.busyTimeoutMs = 50;
    ASSERT_TRUE(waiting.open(path, err, quick)) << err.text.toStdString();
    EXPECT_FALSE(waiting.execute("INSERT INTO mPersonas (sRut) VALUES ('W')", err));
    EXPECT_EQ(err.number, jet::LockedForUpdate) << err.text.toStdString();
    EXPECT_TRUE(locker.rollbackTrans(err));
}

// A closed connection is kept for the next opening of its file; what that opening sees must be
// what a new connection would.
TEST_F(DbTest, AConnectionKeptIdleServesTheNextOpeningAsANewOne)
{
    Error err;
    exec("INSERT INTO mPersonas (sRut, sNombre) VALUES ('1', 'Uno')");
    db.close();

    // What a closed connection left behind is gone: its transaction, its temporary objects and
    // what it had attached.
    {
        Database first;
        ASSERT_TRUE(first.open(path, err));
        ASSERT_TRUE(first.execute("CREATE TEMP TABLE Apuntes (x LONG)", err));
        ASSERT_TRUE(first.beginTrans(err));
        ASSERT_TRUE(first.execute("INSERT INTO mPersonas (sRut) VALUES ('2')", err));
    }
    {
        const QString other = dir.filePath("Otro.mdb");
        ASSERT_TRUE(Database::createFile(other, err));
        Database attaching;
        ASSERT_TRUE(attaching.open(path, err));
        ASSERT_TRUE(attaching.execute("ATTACH DATABASE ? AS otro", {other}, err)) << err.text.toStdString();
    }
    ASSERT_TRUE(db.open(path, err));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM mPersonas").toInt(), 1);
    EXPECT_FALSE(db.execute("SELECT * FROM temp.Apuntes", err));
    EXPECT_FALSE(db.execute("SELECT * FROM otro.sqlite_master", err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('3')"); // no lock left behind either
    db.close();

    // A read-only opening stays read-only after a writing one was closed, and the other way round.
    {
        OpenOptions readOnly;
        readOnly.readOnly = true;
        Database reader;
        ASSERT_TRUE(reader.open(path, err, readOnly));
        EXPECT_FALSE(reader.execute("INSERT INTO mPersonas (sRut) VALUES ('4')", err));
    }
    ASSERT_TRUE(db.open(path, err));
    exec("INSERT INTO mPersonas (sRut) VALUES ('5')");
    db.close();

    // Another file put in place under the same name is the one read.
    const QString replacement = dir.filePath("Nuevo.mdb");
    {
        ASSERT_TRUE(Database::createFile(replacement, err));
        Database nuevo;
        ASSERT_TRUE(nuevo.open(replacement, err));
        ASSERT_TRUE(nuevo.execute("CREATE TABLE mPersonas (sRut TEXT(9))", err));
        ASSERT_TRUE(nuevo.execute("INSERT INTO mPersonas VALUES ('9')", err));
    }
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(db.open(path, err));
    EXPECT_EQ(scalar("SELECT sRut FROM mPersonas").toString(), QStringLiteral("9"));
    db.close();

    // A compacted file is read as compacted, and a file removed is not found.
    ASSERT_TRUE(Database::compactFile(path, err)) << err.text.toStdString();
    ASSERT_TRUE(db.open(path, err));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM mPersonas").toInt(), 1);
    db.close();
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(db.open(path, err));
    EXPECT_EQ(err.number, jet::FileNotFound);
}

// A connection kept idle holds its file's schema as it last read it; the next opening it serves
// must read what the file holds now, however the file changed meanwhile.
TEST(KeptConnection, ServesTheNextOpeningWithTheFileAsItIsNow)
{
    struct Case {
        const char* how;
        std::function<void(const QString& path, const QByteArray& backup)> change;
        qlonglong rows;
        bool sFono, sMail, notas;
    };
    const Case cases[] = {
        {"another process adds a row and a column and drops a table",
         [](const QString& path, const QByteArray&) {
             const pid_t pid = ::fork();
             if (pid == 0) {
                 sqlite3* other = nullptr;
                 int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
                 if (rc == SQLITE_OK)
                     rc = sqlite3_exec(other,
                                       "INSERT INTO mPersonas (sRut) VALUES ('3'); "
                                       "ALTER TABLE mPersonas ADD COLUMN sMail TEXT; DROP TABLE Notas",
                                       nullptr, nullptr, nullptr);
                 sqlite3_close(other);
                 ::_exit(rc == SQLITE_OK ? 0 : 1);
             }
             int status = 0;
             ::waitpid(pid, &status, 0);
             ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
         },
         3, true, true, false},
        {"a backup written back over the file in place",
         [](const QString& path, const QByteArray& backup) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_EQ(f.write(backup), backup.size());
             ASSERT_TRUE(f.resize(backup.size()));
         },
         1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QTemporaryDir dir;
        const QString path = dir.filePath("Nol2021.mdb");
        Error err;
        ASSERT_TRUE(Database::createFile(path, err));
        Database db;
        ASSERT_TRUE(db.open(path, err));
        ASSERT_TRUE(db.execute("CREATE TABLE mPersonas (sRut TEXT(9), sNombre TEXT(50))", err));
        ASSERT_TRUE(db.execute("INSERT INTO mPersonas (sRut) VALUES ('1')", err));
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QByteArray backup = copy.readAll();
        copy.close();
        ASSERT_TRUE(db.execute("INSERT INTO mPersonas (sRut) VALUES ('2')", err));
        ASSERT_TRUE(db.execute("ALTER TABLE mPersonas ADD COLUMN sFono TEXT(12)", err));
        ASSERT_TRUE(db.execute("CREATE TABLE Notas (sTexto MEMO)", err));
        // Both the connection and this layer know the schema as it is before the change.
        ASSERT_TRUE(db.columnExists("mPersonas", "sFono"));
        ASSERT_TRUE(db.tableExists("Notas"));
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM mPersonas", err).toLongLong(), 2);
        void* const kept = db.nativeHandle();
        db.close();

        c.change(path, backup);

        ASSERT_TRUE(db.open(path, err)) << err.text.toStdString();
        EXPECT_EQ(db.nativeHandle(), kept); // the kept connection served
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM mPersonas", err).toLongLong(), c.rows);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        EXPECT_EQ(db.columnExists("mPersonas", "sFono"), c.sFono);
        EXPECT_EQ(db.columnExists("mPersonas", "sMail"), c.sMail);
        EXPECT_EQ(db.columns("mPersonas", err).size(), size_t(2 + c.sFono + c.sMail));
        EXPECT_EQ(db.tableExists("Notas"), c.notas);
        EXPECT_EQ(db.tables(err).contains("Notas"), c.notas);
        EXPECT_EQ(db.execute("SELECT sFono FROM mPersonas", err), c.sFono);
        db.close();
        closeIdleConnections();
    }
}

TEST_F(DbTest, SchemaListingAndStoredQueries)
{
    Error err;
    ASSERT_TRUE(db.createQuery("QryNombres", "SELECT sRut, sNombre FROM mPersonas WHERE bProveedor = True", err))
        << err.text.toStdString();
    EXPECT_FALSE(db.createQuery("qrynombres", "SELECT 1", err));
    EXPECT_EQ(err.number, jet::QueryExists);
    exec("CREATE INDEX ixRut ON Docs (sRut)");
    EXPECT_EQ(db.tables(err), QStringList({"mPersonas", "Docs"})); // no views, no sqlite_ tables
    EXPECT_EQ(db.queries(err), QStringList({"QryNombres"}));
    EXPECT_TRUE(db.tableExists("MPERSONAS"));
    EXPECT_FALSE(db.tableExists("QryNombres"));
    EXPECT_TRUE(db.queryExists("qrynombres"));
    EXPECT_TRUE(db.columnExists("docs", "NLNUMITEM"));
    EXPECT_FALSE(db.columnExists("docs", "nada"));
    exec("INSERT INTO mPersonas (sRut, sNombre, bProveedor) VALUES ('1', 'Uno', ?)", {true});
    EXPECT_EQ(scalar("SELECT sNombre FROM QryNombres").toString(), "Uno");
    ASSERT_TRUE(db.dropQuery("QRYNOMBRES", err));
    EXPECT_FALSE(db.dropQuery("QryNombres", err));
    EXPECT_EQ(err.number, jet::TableNotFound);

    const std::vector<ColumnInfo> cols = db.columns("Docs", err);
    ASSERT_EQ(cols.size(), 6u);
    EXPECT_EQ(cols[0].type, JetType::Counter);
    EXPECT_TRUE(cols[0].primaryKey);
    EXPECT_EQ(cols[1].type, JetType::Long);
    EXPECT_EQ(cols[2].type, JetType::Text);
    EXPECT_EQ(cols[2].size, 9);
    EXPECT_EQ(cols[3].type, JetType::Double);
    EXPECT_EQ(cols[4].type, JetType::DateTime);
    EXPECT_EQ(cols[5].type, JetType::YesNo);
    db.columns("Nada", err);
    EXPECT_EQ(err.number, jet::TableNotFound);
}

// The digest of a database's rows stands for its figures' sources: contents that differ only in a
// value's type, in where one value ends, or in a real's last bit are different sources.
TEST_F(DbTest, TablesDigestTellsContentsApartByEveryValuesTypeAndBytes)
{
    exec("CREATE TABLE Vals (a LONGBINARY, b LONGBINARY)"); // kept as given, no type conversion
    const auto digestOf = [&](const QString& rows) {
        exec("DELETE FROM Vals");
        exec("INSERT INTO Vals VALUES " + rows);
        Error err;
        const QByteArray d = tablesDigest(
            db, [](const QString& t) { return t != "Docs"; }, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        EXPECT_FALSE(d.isEmpty());
        return d;
    };
    struct Case {
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"(1, NULL)", "(1.0, NULL)"},                // integer and real
        {"('1', NULL)", "(1, NULL)"},                // text and number
        {"(NULL, NULL)", "('', NULL)"},              // Null and empty
        {"(x'', NULL)", "('', NULL)"},               // empty bytes and empty text
        {"('ab', 'c')", "('a', 'bc')"},              // where a value ends
        {"('a', NULL), ('b', NULL)", "('a', NULL)"}, // a row more
        {"(0.1 + 0.2, NULL)", "(0.3, NULL)"},        // a real's last bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        const QByteArray first = digestOf(c.first);
        EXPECT_NE(first, digestOf(c.second));
        EXPECT_EQ(first, digestOf(c.first));
    }
    // A table left out of the count changes nothing.
    const QByteArray before = digestOf("(1, 2)");
    exec("INSERT INTO Docs (nMesWrk) VALUES (12)");
    EXPECT_EQ(before, digestOf("(1, 2)"));
}

TEST(AliasManagerTest, PrivateManagerHasItsOwnTransactionOnTheSameFile)
{
    QTemporaryDir dir;
    const QString nol = dir.filePath("Nol2021.mdb");
    const QString defl = dir.filePath("DefL2021.mdb");
    Error err;
    ASSERT_TRUE(AliasManager::createDatabase(nol, ";LANGID=0x0409;CP=1252;COUNTRY=0", err));
    ASSERT_TRUE(AliasManager::createDatabase(defl, ";LANGID=0x0409;CP=1252;COUNTRY=0", err));

    AliasManager window;
    ASSERT_TRUE(window.openAlias(nol, "Nol", err, true)) << err.text.toStdString();
    ASSERT_TRUE(window.database("NOL")->execute("CREATE TABLE T (n LONG)", err));

    AliasManager dialog;
    ASSERT_TRUE(dialog.openAlias(nol, "Nol", err, false));
    ASSERT_TRUE(dialog.openAlias(defl, "DefL", err, false));
    ASSERT_TRUE(dialog.beginTrans(err));
    ASSERT_TRUE(dialog.database("Nol")->execute("INSERT INTO T VALUES (1)", err));
    // The window's connection does not see the uncommitted row.
    EXPECT_EQ(window.database("Nol")->scalar("SELECT count(*) FROM T", {}, err).toLongLong(), 0);
    ASSERT_TRUE(dialog.rollbackTrans(err));
    EXPECT_EQ(window.database("Nol")->scalar("SELECT count(*) FROM T", {}, err).toLongLong(), 0);

    // A recordset the window leaves open does not hold the dialog's commit back.
    ASSERT_TRUE(window.database("Nol")->execute("INSERT INTO T VALUES (7), (8)", err));
    Recordset open = window.database("Nol")->openRecordset("SELECT n FROM T", err);
    ASSERT_FALSE(open.eof());
    ASSERT_TRUE(window.database("Nol")->execute("DELETE FROM T", err));
    ASSERT_TRUE(dialog.beginTrans(err));
    ASSERT_TRUE(dialog.database("Nol")->execute("INSERT INTO T VALUES (2)", err));
    ASSERT_TRUE(dialog.commitTrans(err)) << err.text.toStdString();
    EXPECT_EQ(open.value("n").toLongLong(), 7);
    EXPECT_EQ(window.database("Nol")->scalar("SELECT n FROM T", {}, err).toLongLong(), 2);

    EXPECT_FALSE(dialog.commitTrans(err));
    EXPECT_EQ(err.number, jet::CommitWithoutBegin);
    ASSERT_TRUE(dialog.closeAlias("defl", err));
    EXPECT_FALSE(dialog.closeAlias("DefL", err));
    EXPECT_EQ(err.number, jet::NotOpen);
    // A closed alias lends a database whose calls fail instead of crashing.
    EXPECT_FALSE(dialog.database("DefL")->execute("SELECT 1", err));
    EXPECT_EQ(err.number, jet::NotOpen);

    EXPECT_FALSE(dialog.openAlias(dir.filePath("Nol2022.mdb"), "NolAntes", err, false));
    EXPECT_EQ(err.number, jet::FileNotFound);
    EXPECT_FALSE(QFile::exists(dir.filePath("Nol2022.mdb")));
    EXPECT_FALSE(dialog.isOpen("NolAntes"));
    dialog.closeAll();
    EXPECT_TRUE(dialog.aliases().isEmpty());
    EXPECT_EQ(window.aliases(), QStringList({"Nol"}));
}

TEST(AliasManagerTest, AliasOpenedInsideATransactionJoinsIt)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.mdb");
    const QString b = dir.filePath("b.mdb");
    Error err;
    ASSERT_TRUE(Database::createFile(a, err));
    ASSERT_TRUE(Database::createFile(b, err));
    AliasManager mgr;
    ASSERT_TRUE(mgr.openAlias(a, "A", err));
    ASSERT_TRUE(mgr.database("A")->execute("CREATE TABLE T (n LONG)", err));
    ASSERT_TRUE(mgr.beginTrans(err));
    ASSERT_TRUE(mgr.openAlias(b, "B", err));
    ASSERT_TRUE(mgr.database("B")->execute("CREATE TABLE U (n LONG)", err));
    ASSERT_TRUE(mgr.database("A")->execute("INSERT INTO T VALUES (1)", err));
    ASSERT_TRUE(mgr.rollbackTrans(err));
    EXPECT_FALSE(mgr.database("B")->tableExists("U"));
    EXPECT_EQ(mgr.database("A")->scalar("SELECT count(*) FROM T", {}, err).toLongLong(), 0);
}

TEST(AliasManagerTest, ScopedTransactionSpansEveryAlias)
{
    QTemporaryDir dir;
    Error err;
    AliasManager mgr;
    for (const char* alias : {"Nol", "DefL"}) {
        const QString file = dir.filePath(QString::fromLatin1(alias) + ".mdb");
        ASSERT_TRUE(Database::createFile(file, err));
        ASSERT_TRUE(mgr.openAlias(file, alias, err));
        ASSERT_TRUE(mgr.database(alias)->execute("CREATE TABLE T (n LONG)", err));
    }
    const auto rows = [&](const char* alias) {
        return mgr.database(alias)->scalar("SELECT count(*) FROM T", {}, err).toLongLong();
    };
    {
        Transaction tx(mgr, err);
        ASSERT_TRUE(err.ok());
        ASSERT_TRUE(mgr.database("Nol")->execute("INSERT INTO T VALUES (1)", err));
        ASSERT_TRUE(mgr.database("DefL")->execute("INSERT INTO T VALUES (1)", err));
    }
    EXPECT_EQ(mgr.transactionDepth(), 0);
    EXPECT_EQ(rows("Nol"), 0);
    EXPECT_EQ(rows("DefL"), 0);
    {
        Transaction tx(mgr, err);
        ASSERT_TRUE(mgr.database("Nol")->execute("INSERT INTO T VALUES (1)", err));
        ASSERT_TRUE(mgr.database("DefL")->execute("INSERT INTO T VALUES (1)", err));
        ASSERT_TRUE(tx.commit(err)) << err.text.toStdString();
    }
    EXPECT_EQ(rows("Nol"), 1);
    EXPECT_EQ(rows("DefL"), 1);

    // Closing the aliases ends the level: nothing is left for the destructor to undo.
    {
        Transaction tx(mgr, err);
        mgr.closeAll();
        EXPECT_FALSE(tx.active());
        EXPECT_FALSE(tx.rollback(err));
    }
    for (int i = 0; i < MaxTransactionDepth; ++i)
        ASSERT_TRUE(mgr.beginTrans(err));
    Transaction tooDeep(mgr, err);
    EXPECT_EQ(err.number, jet::TooManyTransactions);
    EXPECT_FALSE(tooDeep.active());
}

} // namespace

// Two workstations saving documents into one books database at once, each save reading the next
// number before it writes: every save waits its turn, none is refused, nothing is lost.
TEST(DbSharing, TwoProcessesSavingAtOnceSaveEveryDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Nol2021.mdb");
    {
        Error err;
        ASSERT_TRUE(Database::createFile(path, err));
        Database db;
        ASSERT_TRUE(db.open(path, err)) << err.text.toStdString();
        ASSERT_TRUE(db.execute("CREATE TABLE Docs (nlNumItem COUNTER, nNumDoc LONG, sRut TEXT(9))", err));
        ASSERT_TRUE(db.execute("CREATE TABLE Lineas (nlNumItem LONG, nLinea INTEGER, ndMonto DOUBLE)", err));
    }
    closeIdleConnections();
    constexpr int kDocs = 300;
    const auto save = [&](const QString& rut) {
        int refused = 0;
        Database db;
        Error err;
        if (!db.open(path, err))
            return kDocs;
        for (int i = 0; i < kDocs; ++i) {
            Error e;
            Transaction tx(db, e);
            const qlonglong next =
                db.scalar("SELECT Nz(Max(nNumDoc), 0) + 1 FROM Docs WHERE sRut = ?", {rut}, e).toLongLong();
            ::usleep(300); // the save's own work between its read and its write
            bool ok = e.ok() && db.execute("INSERT INTO Docs (nNumDoc, sRut) VALUES (?, ?)", {next, rut}, e);
            const qlonglong item = db.lastInsertId();
            for (int line = 1; ok && line <= 2; ++line)
                ok = db.execute("INSERT INTO Lineas VALUES (?, ?, ?)", {item, line, 1000.0 * line}, e);
            if (!ok || !tx.commit(e))
                ++refused;
        }
        return refused;
    };
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(save("22222222") == 0 ? 0 : 1);
    EXPECT_EQ(save("11111111"), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Error err;
    Database db;
    ASSERT_TRUE(db.open(path, err));
    EXPECT_EQ(db.scalar("PRAGMA integrity_check", err).toString(), "ok");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Docs", err).toInt(), 2 * kDocs);
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT sRut || '-' || nNumDoc) FROM Docs", err).toInt(), 2 * kDocs);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Docs d WHERE (SELECT count(*) FROM Lineas l WHERE l.nlNumItem = "
                        "d.nlNumItem) <> 2",
                        err)
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Lineas", err).toInt(), 4 * kDocs);
}

namespace {

// A file with one table t, closed (another process is to open it first).
void makeRowsFile(const QString& path)
{
    Error err;
    ASSERT_TRUE(Database::createFile(path, err));
    Database db;
    ASSERT_TRUE(db.open(path, err));
    ASSERT_TRUE(db.execute("CREATE TABLE t (n LONG, s MEMO)", err));
    db.close();
    closeIdleConnections();
}

// Rows in the file's table t as another process finds them (a journal left hot played back first).
int rowsOf(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// A save of many rows in one transaction whose statements' failures are let pass, as a careless
// caller would: where the first failed, and whether anything after it answered otherwise.
struct CarelessSave {
    int firstFailure = -1;
    int laterOtherwise = 0; // later statements that ran, or failed with another message
    bool committed = false;
    QString message, commitMessage;
};

CarelessSave saveCarelessly(Database& db, int rows)
{
    CarelessSave r;
    Error err;
    if (!db.beginTrans(err))
        return r;
    for (int i = 0; i < rows; ++i) {
        Error e;
        const bool ok = db.execute("INSERT INTO t VALUES (?, ?)", {i, QString(500, u'x')}, e);
        if (r.firstFailure < 0) {
            if (!ok) {
                r.firstFailure = i;
                r.message = QString::number(e.number) + ' ' + e.text;
            }
        } else if (ok || QString::number(e.number) + ' ' + e.text != r.message) {
            ++r.laterOtherwise;
        }
    }
    r.committed = db.commitTrans(err);
    r.commitMessage = QString::number(err.number) + ' ' + err.text;
    return r;
}

} // namespace

// A transaction lost under its caller, by a BEGIN another process's lock refuses past the wait or
// by an I/O error SQLite rolls it back for (a write past the file size limit at a spill): every later
// statement fails alike, the commit too, nothing of the save lands, and once the caller ended it the
// alias works again.
TEST(DbSharing, ATransactionLostUnderItsCallerStoresNothingAndRefusesEveryLaterStatement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Nol2021.mdb");
    {
        SCOPED_TRACE("a lock another process holds");
        makeRowsFile(path);
        HeldByAnotherProcess other(path, "BEGIN IMMEDIATE");
        ASSERT_TRUE(other.held());
        Database db;
        Error err;
        OpenOptions quick;
        quick.busyTimeoutMs = 100;
        ASSERT_TRUE(db.open(path, err, quick)) << err.text.toStdString();
        const CarelessSave save = saveCarelessly(db, 20);
        EXPECT_EQ(save.firstFailure, 0);
        EXPECT_TRUE(save.message.startsWith(QString::number(jet::LockedForUpdate))) << save.message.toStdString();
        EXPECT_EQ(save.laterOtherwise, 0);
        EXPECT_FALSE(save.committed);
        EXPECT_EQ(save.commitMessage.toStdString(), save.message.toStdString());
        EXPECT_EQ(db.transactionDepth(), 0);
        other.release();
        EXPECT_EQ(rowsOf(path), 0);

        // Lost again, and ended by a rollback: the alias writes again at once.
        HeldByAnotherProcess again(path, "BEGIN IMMEDIATE");
        ASSERT_TRUE(again.held());
        ASSERT_TRUE(db.beginTrans(err));
        EXPECT_FALSE(db.execute("INSERT INTO t VALUES (1, 'a')", err));
        again.release();
        EXPECT_FALSE(db.execute("INSERT INTO t VALUES (2, 'b')", err)) << "outside the transaction its caller holds";
        EXPECT_EQ(err.number, jet::LockedForUpdate);
        EXPECT_TRUE(db.rollbackTrans(err)) << err.text.toStdString();
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (3, 'c')", err)) << err.text.toStdString();
        db.close();
        EXPECT_EQ(rowsOf(path), 1);
        QFile::remove(path);
    }
    {
        SCOPED_TRACE("an I/O error at a spill");
        makeRowsFile(path);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            std::signal(SIGXFSZ, SIG_IGN); // the write past the limit fails instead
            const rlimit size{256 * 1024, 256 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &size);
            Database db;
            Error err;
            db.open(path, err);
            db.execute("PRAGMA cache_size = 2", err); // changed pages spill into the file at once
            const CarelessSave save = saveCarelessly(db, 3000);
            Error after;
            const bool ranAfter = db.execute("INSERT INTO t VALUES (-1, 'despues')", after);
            const QByteArray told = QStringLiteral("%1\n%2\n%3\n%4\n%5\n%6\n")
                                        .arg(save.firstFailure)
                                        .arg(save.laterOtherwise)
                                        .arg(int(save.committed))
                                        .arg(save.message, save.commitMessage)
                                        .arg(int(ranAfter))
                                        .toUtf8();
            (void)!::write(pipe[1], told.constData(), size_t(told.size()));
            ::_exit(0);
        }
        ::close(pipe[1]);
        QByteArray told;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            told.append(buffer, int(n));
        ::close(pipe[0]);
        ::waitpid(child, nullptr, 0);
        const QList<QByteArray> lines = told.split('\n');
        ASSERT_GE(lines.size(), 6) << told.toStdString();
        EXPECT_GT(lines[0].toInt(), 0) << "the first failure, at a spill";
        EXPECT_EQ(lines[1].toInt(), 0) << "later statements that ran or answered otherwise";
        EXPECT_EQ(lines[2], "0") << "the commit answered done";
        EXPECT_EQ(lines[4], lines[3]) << "the commit's message";
        EXPECT_EQ(lines[5], "1") << "once ended by its commit the alias writes again";
        EXPECT_EQ(rowsOf(path), 1); // the row written after it, none of the save
    }
}

// The two files of a save under one alias manager, or each under a manager of its own with one
// transaction over both managers.
struct TwoFiles {
    bool apart = false;
    AliasManager first, second;

    AliasManager& of(const char* alias) { return apart && *alias == 'B' ? second : first; }
    bool open(const QString& a, const QString& b, Error& err)
    {
        return of("A").openAlias(a, "A", err) && of("A").database("A")->execute("PRAGMA busy_timeout = 200", err)
               && of("B").openAlias(b, "B", err) && of("B").database("B")->execute("PRAGMA busy_timeout = 200", err);
    }
    bool save(Error& err)
    {
        auto tx = apart ? std::make_unique<Transaction>(std::initializer_list<AliasManager*>{&first, &second}, err)
                        : std::make_unique<Transaction>(first, err);
        for (int i = 0; i < 500 && err.ok(); ++i)
            for (const char* alias : {"A", "B"})
                of(alias).database(alias)->execute("INSERT INTO t VALUES (?, 'x')", {i}, err);
        return err.ok() && tx->commit(err);
    }
    int depth() const { return std::max(first.transactionDepth(), second.transactionDepth()); }
};

// A commit over two files takes both files' locks before either COMMIT: another process reading
// either file past the wait fails the whole save and neither file has any of it; the save goes
// through once the reader is gone. A COMMIT that still fails after the first file's says which
// file has the save and which has not. Alike whether one manager holds both files or each has its
// own.
TEST(DbSharing, ACommitOverTwoFilesStoresInNeitherWhenEitherIsHeldAndSaysWhatAPartialOneStored)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("Uno.mdb"), b = dir.filePath("Dos.mdb");
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "a manager for each file" : "one manager");
        for (const QString& held : {b, a}) {
            SCOPED_TRACE(held.toStdString());
            makeRowsFile(a);
            makeRowsFile(b);
            HeldByAnotherProcess reader(held, "BEGIN; SELECT count(*) FROM t;");
            ASSERT_TRUE(reader.held());
            {
                TwoFiles files;
                files.apart = apart;
                Error err;
                ASSERT_TRUE(files.open(a, b, err)) << err.text.toStdString();
                EXPECT_FALSE(files.save(err));
                EXPECT_EQ(err.number, jet::LockedForUpdate) << err.text.toStdString();
                EXPECT_EQ(files.depth(), 0);
            }
            reader.release();
            EXPECT_EQ(rowsOf(a), 0);
            EXPECT_EQ(rowsOf(b), 0);
            {
                TwoFiles files;
                files.apart = apart;
                Error err;
                ASSERT_TRUE(files.open(a, b, err)) << err.text.toStdString();
                EXPECT_TRUE(files.save(err)) << err.text.toStdString();
                EXPECT_EQ(files.depth(), 0);
            }
            EXPECT_EQ(rowsOf(a), 500);
            EXPECT_EQ(rowsOf(b), 500);
            QFile::remove(a);
            QFile::remove(b);
        }

        // The second file's COMMIT refused by the write gate after the first file's went through.
        makeRowsFile(a);
        makeRowsFile(b);
        static sqlite3* second = nullptr;
        static QString secondPath;
        second = nullptr;
        secondPath = b;
        detail::observeOpenings(
            [](sqlite3* db, void*) {
                if (QString::fromUtf8(sqlite3_db_filename(db, "main")).endsWith(QFileInfo(secondPath).fileName()))
                    second = db;
            },
            nullptr);
        TwoFiles files;
        files.apart = apart;
        Error err;
        ASSERT_TRUE(files.open(a, b, err)) << err.text.toStdString();
        detail::observeOpenings(nullptr, nullptr);
        ASSERT_TRUE(second);
        sqlite3_trace_v2(
            second, SQLITE_TRACE_STMT,
            [](unsigned, void*, void*, void* text) {
                if (std::string_view(static_cast<const char*>(text)) == "COMMIT")
                    vt::fs::refuseWrites(QStringLiteral("El programa ya no guardará nada más: ciérrelo."));
                return 0;
            },
            nullptr);
        EXPECT_FALSE(files.save(err));
        sqlite3_trace_v2(second, 0, nullptr, nullptr);
        vt::fs::resetWriteRefusal();
        EXPECT_TRUE(err.text.contains("solo en parte")) << err.text.toStdString();
        EXPECT_TRUE(err.text.contains("se guardó en " + a + " y no en " + b)) << err.text.toStdString();
        EXPECT_TRUE(err.text.contains("ciérrelo")) << err.text.toStdString();
        EXPECT_EQ(files.depth(), 0);
        files.first.closeAll();
        files.second.closeAll();
        EXPECT_EQ(rowsOf(a), 500);
        EXPECT_EQ(rowsOf(b), 0);
        QFile::remove(a);
        QFile::remove(b);
    }
}

// One hold costs one wait: once a statement waited out another program's lock and was refused, the
// next statements on the file (of this connection or another) are refused at once; the file free, they
// run; once the event loop had nothing left to do, a new hold is waited for again.
TEST(DbSharing, AHoldIsWaitedOutOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Nol2021.mdb");
    makeRowsFile(path);
    OpenOptions wait;
    wait.busyTimeoutMs = 600;
    Database db, other;
    Error err;
    ASSERT_TRUE(db.open(path, err, wait)) << err.text.toStdString();
    ASSERT_TRUE(other.open(path, err, wait)) << err.text.toStdString();
    const auto timed = [&](Database& d, bool fails) {
        QElapsedTimer clock;
        clock.start();
        Error e;
        d.execute("SELECT count(*) FROM t", e);
        EXPECT_EQ(!e.ok(), fails) << e.text.toStdString();
        if (fails)
            EXPECT_EQ(e.number, jet::LockedForUpdate) << e.text.toStdString();
        return clock.elapsed();
    };
    const auto holdAndWait = [&] {
        HeldByAnotherProcess holder(path, "BEGIN EXCLUSIVE");
        ASSERT_TRUE(holder.held());
        EXPECT_GE(timed(db, true), 550);
        for (int i = 0; i < 5; ++i) {
            EXPECT_LT(timed(db, true), 100);
            EXPECT_LT(timed(other, true), 100);
        }
    };
    holdAndWait();
    EXPECT_LT(timed(db, false), 100);
    // The work is over when the loop it ran in has nothing to do.
    QTimer::singleShot(10, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    holdAndWait();
}

// One hold costs one wait in each work, wherever the work met it: in the start, before the program's loop
// runs; in a command that loop runs; in a dialog the command opened. A box the work shows after the
// wait, also one shown once the dialog is gone, waits for its answer inside the same work: the file is
// not waited for again. The next work, once the program's loop had nothing left to do, waits for a new
// hold as for the first.
TEST(DbSharing, AHoldIsWaitedOutOnceInEachWork)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TOLF2921.mdb");
    makeRowsFile(path);
    OpenOptions wait;
    wait.busyTimeoutMs = 600;
    Database db, other;
    Error err;
    ASSERT_TRUE(db.open(path, err, wait)) << err.text.toStdString();
    ASSERT_TRUE(other.open(path, err, wait)) << err.text.toStdString();
    const auto timed = [&](Database& d, bool fails) {
        QElapsedTimer clock;
        clock.start();
        Error e;
        d.execute("SELECT count(*) FROM t", e);
        EXPECT_EQ(!e.ok(), fails) << e.text.toStdString();
        return clock.elapsed();
    };
    std::optional<HeldByAnotherProcess> holder;
    const auto waitedOut = [&] {
        holder.emplace(path, "BEGIN EXCLUSIVE");
        ASSERT_TRUE(holder->held());
        EXPECT_GE(timed(db, true), 550);
    };
    const auto box = [] {
        const vt::msg::BoxUp arriba;
        QEventLoop caja;
        QTimer::singleShot(30, &caja, &QEventLoop::quit);
        caja.exec();
    };
    const auto restOfTheWork = [&] {
        box();
        EXPECT_LT(timed(db, true), 100);
        EXPECT_LT(timed(other, true), 100);
        holder.reset();
        EXPECT_LT(timed(db, false), 100);
    };
    struct Case {
        const char* where;
        int loops; // the loops running when the hold is met: 0 the start, 1 the program's, 2 a dialog's
    };
    const Case kCases[] = {{"the start", 0}, {"a command", 1}, {"a dialog of a command", 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.where);
        if (c.loops == 0) {
            waitedOut();
            restOfTheWork();
        }
        QEventLoop programa;
        QTimer::singleShot(0, [&] {
            if (c.loops == 1)
                waitedOut();
            if (c.loops == 2) {
                QEventLoop dialogo;
                QTimer::singleShot(0, [&] {
                    waitedOut();
                    dialogo.quit();
                });
                dialogo.exec();
            }
            if (c.loops > 0)
                restOfTheWork();
            QTimer::singleShot(20, [&] {
                waitedOut();
                holder.reset();
                programa.quit();
            });
        });
        programa.exec();
    }
}

// The user's next act after a hold waits for the file again, wherever it runs: in a dialog the act that
// met the hold opened (also one it opened after its box), or in the next timer of the same pass of the
// loop. Only the act's own box keeps the mark: the act goes on after it.
TEST(DbSharing, TheNextActAfterAHoldWaitsAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Nol2020.mdb");
    makeRowsFile(path);
    OpenOptions wait;
    wait.busyTimeoutMs = 600;
    Database db;
    Error err;
    ASSERT_TRUE(db.open(path, err, wait)) << err.text.toStdString();
    const auto timed = [&] {
        QElapsedTimer clock;
        clock.start();
        Error e;
        db.execute("SELECT count(*) FROM t", e);
        EXPECT_FALSE(e.ok());
        return clock.elapsed();
    };
    const auto box = [] {
        const vt::msg::BoxUp arriba;
        QEventLoop caja;
        QTimer::singleShot(30, &caja, &QEventLoop::quit);
        caja.exec();
    };
    enum class Then : uint8_t { Dialog, BoxThenDialog, NextTimer };
    struct Case {
        const char* what;
        Then then;
    };
    const Case kCases[] = {{"a dialog the act opened", Then::Dialog},
                           {"a dialog opened after the act's box", Then::BoxThenDialog},
                           {"the next timer of the same pass", Then::NextTimer}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HeldByAnotherProcess holder(path, "BEGIN EXCLUSIVE");
        ASSERT_TRUE(holder.held());
        qint64 primera = 0, siguiente = 0;
        QEventLoop programa;
        const auto act = [&] {
            primera = timed();
            if (c.then == Then::NextTimer)
                return;
            if (c.then == Then::BoxThenDialog)
                box();
            // The dialog waits for the user, who acts in it a moment later.
            QEventLoop dialogo;
            QTimer::singleShot(50, [&] {
                siguiente = timed();
                dialogo.quit();
            });
            dialogo.exec();
            programa.quit();
        };
        if (c.then == Then::NextTimer) {
            QTimer a, b;
            a.setSingleShot(true);
            b.setSingleShot(true);
            QObject::connect(&a, &QTimer::timeout, act);
            QObject::connect(&b, &QTimer::timeout, [&] {
                siguiente = timed();
                programa.quit();
            });
            a.start(20);
            b.start(20);
            programa.exec();
        } else {
            QTimer::singleShot(0, act);
            programa.exec();
        }
        EXPECT_GE(primera, 550);
        EXPECT_GE(siguiente, 550);
    }
}

// A look-up of the schema that another program's hold refuses past the wait is no table missing
// and no table without columns: it fails as held, and once the hold is over the table is found
// with its columns, nothing of the failure kept.
TEST(DbSharing, ASchemaReadRefusedByAHoldIsNoMissingTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TOLF2921.mdb");
    makeRowsFile(path);
    Database db;
    Error err;
    OpenOptions quick;
    quick.busyTimeoutMs = 50;
    ASSERT_TRUE(db.open(path, err, quick)) << err.text.toStdString();
    {
        HeldByAnotherProcess other(path, "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.held());
        EXPECT_TRUE(db.columns("t", err).empty());
        EXPECT_EQ(err.number, jet::LockedForUpdate) << err.text.toStdString();
        db.openEditable("SELECT * FROM t", err);
        EXPECT_FALSE(err.ok());
        EXPECT_NE(err.number, jet::TableNotFound) << err.text.toStdString();
    }
    EXPECT_EQ(db.columns("t", err).size(), 2u) << err.text.toStdString();
    Recordset rs = db.openEditable("SELECT * FROM t", err);
    ASSERT_TRUE(err.ok()) << err.text.toStdString();
    EXPECT_EQ(rs.fieldCount(), 2);
}

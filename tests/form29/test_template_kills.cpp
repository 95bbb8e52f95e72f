// The Form 29 template of the NEW folder killed while it is made, or left half made by an earlier
// release: the next opening makes it again and gives the taxpayer the Form 29 database an unkilled
// opening gives.

#include "tests/form29/F29Fixture.h"
#include "tests/support/KillAtWrite.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using vt::test::F29Taxpayer;

// The tables of a database with their columns, indexes and row counts, and its integrity check.
QStringList layout(const QString& path)
{
    vt::db::Database db;
    vt::db::Error err;
    vt::db::OpenOptions lectura;
    lectura.readOnly = true;
    if (!db.open(path, err, lectura))
        return {QStringLiteral("no abre: ") + err.text};
    QStringList out{db.scalar(QStringLiteral("PRAGMA integrity_check"), err).toString()};
    auto rs = db.openRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"), err);
    while (err.ok() && !rs.eof()) {
        QString fila = rs.value(0).toString() + QLatin1Char(' ') + rs.value(1).toString() + QLatin1Char(' ')
                       + rs.value(2).toString();
        if (rs.value(0).toString() == QLatin1String("table"))
            fila +=
                QStringLiteral(" rows=")
                + db.scalar(QStringLiteral("SELECT Count(*) FROM [") + rs.value(1).toString() + QLatin1Char(']'), err)
                      .toString();
        out << fila;
        rs.moveNext();
    }
    if (!err.ok())
        out << QStringLiteral("error: ") + err.text;
    return out;
}

QString taxpayerF29(const F29Taxpayer& t) { return t.folder() + QStringLiteral("TOLF2921.mdb"); }

// The NEW folder holds the template and nothing half made beside it.
QStringList newFolder(const F29Taxpayer& t)
{
    return QDir(t.path(QStringLiteral("NEW"))).entryList({QStringLiteral("*TOLF29*")}, QDir::Files | QDir::Hidden);
}

const char* const kTemplateWrites = "/NEW/.part.TOLF29";

TEST(F29TemplateKilled, TheNextOpeningMakesItAgainAndCopiesItWhole)
{
    QStringList whole;
    QStringList plantilla;
    long writes = 0;
    {
        F29Taxpayer t;
        vt::test::killat::arm(kTemplateWrites, 0);
        t.openPeriod(9, 2021);
        writes = vt::test::killat::gWrites;
        vt::test::killat::arm("", 0);
        whole = layout(taxpayerF29(t));
        plantilla = newFolder(t);
    }
    ASSERT_GT(writes, 10);
    ASSERT_EQ(whole.front(), QStringLiteral("ok"));

    for (const long at : {1L, writes / 2, writes}) {
        SCOPED_TRACE(at);
        F29Taxpayer t;
        gMesTrabajo = 9;
        gAnoTrabajo = 2021;
        ASSERT_TRUE(vt::test::killat::killedAt(kTemplateWrites, at, [] { vt::f29::copyTaxpayerTemplates(2021); }));
        EXPECT_FALSE(QFile::exists(taxpayerF29(t)));
        t.openPeriod(9, 2021);
        EXPECT_EQ(layout(taxpayerF29(t)), whole);
        EXPECT_EQ(newFolder(t), plantilla);
    }
}

// What an earlier release's template made in place leaves when killed: a file with no tables yet,
// or one with its journal beside it. Neither is copied; both are made again.
TEST(F29TemplateKilled, AHalfMadeTemplateOfAnEarlierReleaseIsMadeAgain)
{
    QStringList whole;
    {
        F29Taxpayer t;
        t.openPeriod(9, 2021);
        whole = layout(taxpayerF29(t));
    }
    struct Case {
        const char* what;
        std::function<void(const QString& plantilla)> leave;
    };
    const Case cases[] = {
        {"no tables",
         [](const QString& plantilla) {
             vt::db::Error err;
             ASSERT_TRUE(vt::db::Database::createFile(plantilla, err));
         }},
        {"a journal beside it",
         [](const QString& plantilla) {
             vt::db::Error err;
             ASSERT_TRUE(vt::f29::createF29Template(plantilla, err));
             QFile journal(plantilla + QStringLiteral("-journal"));
             ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
             journal.write(QByteArray(4096, '\x5a'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        F29Taxpayer t;
        c.leave(t.path(QStringLiteral("NEW/TOLF29.MDB")));
        t.openPeriod(9, 2021);
        EXPECT_EQ(layout(taxpayerF29(t)), whole);
        EXPECT_EQ(newFolder(t), QStringList{QStringLiteral("TOLF29.MDB")});
        EXPECT_EQ(layout(t.path(QStringLiteral("NEW/TOLF29.MDB"))).front(), QStringLiteral("ok"));
    }
}

} // namespace

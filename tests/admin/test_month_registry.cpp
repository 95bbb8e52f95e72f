// The taxpayer's month registry laid out on a table that is already there: the years added come
// whole, a kill while adding them leaves the table as it was, and the rerun ends as one unkilled
// layout; what an earlier release's append left half done is completed.

#include "admin/MonthRegistry.h"
#include "platform/dbf/Dbf.h"
#include "tests/support/KillAtWrite.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QStringList>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Registry : vt::test::TempInstall {
    QString folder = taxpayerFolder(QStringLiteral("12345678"));
    QString table = folder + QStringLiteral("/MSATB03.DBF");

    // The rows in their order: "mes/ano estado", a deleted one marked.
    QStringList rows() const
    {
        vt::dbf::Engine e;
        if (e.use(table, QStringLiteral("R"), vt::dbf::kModeShared) < 1)
            return {QStringLiteral("no abre")};
        QStringList out;
        for (e.goTop(); !e.eof(); e.skip())
            out << QStringLiteral("%1/%2 %3%4")
                       .arg(e.getInteger(QStringLiteral("MES")))
                       .arg(e.getInteger(QStringLiteral("ANO")))
                       .arg(e.getString(QStringLiteral("ESTADO")), e.isDeleted() ? QStringLiteral(" *") : QString());
        return out;
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    // Rows appended in place as an earlier release did, the last one cut short after its fields.
    void append(const std::vector<std::pair<int, int>>& filas, int campos = 3)
    {
        vt::dbf::Engine e;
        ASSERT_GE(e.use(table, QStringLiteral("W"), vt::dbf::kModeExclusive), 1);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            e.appendBlank();
            const int n = i + 1 == filas.size() ? campos : 3;
            if (n > 0)
                e.put(QStringLiteral("MES"), filas[i].first);
            if (n > 1)
                e.put(QStringLiteral("ANO"), filas[i].second);
            if (n > 2)
                e.put(QStringLiteral("ESTADO"), QStringLiteral("0"));
        }
        e.close();
    }
};

const QList<int16_t> kAdded{2021, 2022};

// The registry of 2020 with one month closed, as a taxpayer worked in has it.
void worked(Registry& r)
{
    ASSERT_TRUE(vt::admin::layOutMonthRegistry(r.table, {2020}));
    vt::dbf::Engine e;
    ASSERT_GE(e.use(r.table, QStringLiteral("W"), vt::dbf::kModeExclusive), 1);
    e.go(3);
    e.put(QStringLiteral("ESTADO"), QStringLiteral("1"));
    e.close();
}

TEST(MonthRegistryKilled, TheRerunEndsAsOneUnkilledLayout)
{
    QStringList whole;
    long writes = 0;
    {
        Registry r;
        worked(r);
        vt::test::killat::arm("MSATB03", 0);
        ASSERT_TRUE(vt::admin::layOutMonthRegistry(r.table, kAdded));
        writes = vt::test::killat::gWrites;
        vt::test::killat::arm("", 0);
        whole = r.rows();
    }
    ASSERT_EQ(whole.size(), 36);
    ASSERT_GT(writes, 2);

    for (long at = 1; at <= writes; ++at) {
        SCOPED_TRACE(at);
        Registry r;
        worked(r);
        const QStringList antes = r.rows();
        ASSERT_TRUE(
            vt::test::killat::killedAt("MSATB03", at, [&] { vt::admin::layOutMonthRegistry(r.table, kAdded); }));
        // The table stands as it was; the rerun gives the unkilled registry and nothing beside it.
        EXPECT_EQ(r.rows(), antes);
        ASSERT_TRUE(vt::admin::layOutMonthRegistry(r.table, kAdded));
        EXPECT_EQ(r.rows(), whole);
        EXPECT_EQ(r.files(), QStringList{QStringLiteral("MSATB03.DBF")});
    }
}

// What an append in place, killed, left on an earlier release: a year there in part, a blank row, a
// row without its year. The layout completes the year month by month and drops the rows that name
// no month; a registry already whole is not written.
TEST(MonthRegistry, AYearThereInPartIsCompleted)
{
    QStringList whole;
    {
        Registry r;
        worked(r);
        ASSERT_TRUE(vt::admin::layOutMonthRegistry(r.table, kAdded));
        whole = r.rows();
    }
    struct Case {
        const char* what;
        std::function<void(Registry&)> leave;
    };
    const Case cases[] = {
        {"five months of 2021",
         [](Registry& r) {
             r.append({{1, 2021}, {2, 2021}, {3, 2021}, {4, 2021}, {5, 2021}});
         }},
        {"a blank row",
         [](Registry& r) {
             r.append({{1, 2021}, {2, 2021}, {3, 2021}}, 0);
         }},
        {"a month without its year",
         [](Registry& r) {
             r.append({{1, 2021}, {2, 2021}}, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry r;
        worked(r);
        c.leave(r);
        ASSERT_TRUE(vt::admin::layOutMonthRegistry(r.table, kAdded));
        // The months there keep their place and the missing ones follow: an unkilled layout's rows.
        EXPECT_EQ(r.rows(), whole);
        EXPECT_EQ(r.files(), QStringList{QStringLiteral("MSATB03.DBF")});
    }
    Registry r;
    worked(r);
    ASSERT_TRUE(vt::admin::layOutMonthRegistry(r.table, kAdded));
    vt::test::killat::arm("MSATB03", 0);
    ASSERT_TRUE(vt::admin::layOutMonthRegistry(r.table, kAdded));
    EXPECT_EQ(vt::test::killat::gWrites, 0);
    vt::test::killat::arm("", 0);
}

// A program holding the taxpayer holds its registry: one that lacks the years is left as it was and
// the layout says why; one that has them needs nothing of it.
TEST(MonthRegistry, AHeldRegistryIsReadNotWritten)
{
    struct Case {
        const char* what;
        QList<int16_t> anios;
        vt::admin::RegistryLayout layout;
    };
    const Case cases[] = {
        {"years it lacks", kAdded, vt::admin::RegistryLayout::Held},
        {"the years it has", {2020}, vt::admin::RegistryLayout::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry r;
        worked(r);
        const QStringList antes = r.rows();
        vt::dbf::Engine otro;
        ASSERT_GE(otro.use(r.table, QStringLiteral("Protxx"), vt::dbf::kModeExclusive), 1);
        vt::test::killat::arm("MSATB03", 0);
        EXPECT_EQ(vt::admin::monthRegistryLayout(r.table, c.anios), c.layout);
        EXPECT_EQ(vt::test::killat::gWrites, 0);
        vt::test::killat::arm("", 0);
        otro.close();
        EXPECT_EQ(r.rows(), antes);
        EXPECT_EQ(r.files(), QStringList{QStringLiteral("MSATB03.DBF")});
    }
}

} // namespace

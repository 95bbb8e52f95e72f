// The month-close table and its index laid out for a taxpayer, killed at each write of the layout:
// the next opening gives the pair and a December close runs as after an unkilled layout. The same
// for the NEW folder's template of the pair killed while it is made, and for a taxpayer folder that
// holds the table without its index.

#include "apps/modules/Modules.h"
#include "form29/F29Schema.h"
#include "platform/dbf/Dbf.h"
#include "session/UserSession.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/KillAtWrite.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using vt::test::ShellInstall;

const QString kExito = QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente.");

// The month-close records read through the index, field by field.
QStringList monthCloseRecords(const ShellInstall& install)
{
    vt::dbf::Engine e;
    if (e.use(install.taxpayerFile(QStringLiteral("TolCier.dbf")), QStringLiteral("R"), vt::dbf::kModeShared) < 1)
        return {QStringLiteral("sin tabla")};
    if (e.indexOpen(install.taxpayerFile(QStringLiteral("TolCi_01.idx"))) < 1)
        return {QStringLiteral("sin indice")};
    QStringList out;
    for (e.goTop(); !e.eof(); e.skip()) {
        QStringList campos;
        for (const auto& f : e.fields())
            campos << e.getString(f.name).trimmed();
        out << campos.join(QLatin1Char('|'));
    }
    return out;
}

struct Closed {
    QStringList boxes;   // what the close showed
    QStringList records; // the month-close table afterwards
    bool operator==(const Closed&) const = default;
};
void PrintTo(const Closed& c, std::ostream* os)
{
    *os << c.boxes.join(QLatin1Char('/')).toStdString() << " | " << c.records.join(QLatin1Char('/')).toStdString();
}

// The start on the sample taxpayer's December 2021 (its taxpayer window and opening), then the
// month close from the main window.
Closed openAndCloseDecember(ShellInstall& install)
{
    vt::app::registerModules();
    MdiMain main;
    main.splashSeconds = 0;
    if (!main.start())
        return {install.messages().boxTexts(), {QStringLiteral("no abre")}};
    install.messages().clear();
    main.command(QStringLiteral("menCierre"))->trigger();
    Closed c{install.messages().boxTexts(), monthCloseRecords(install)};
    main.Unload();
    return c;
}

// The files beside the pair in a folder: the pair and nothing half made.
QStringList monthCloseFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*TolC*")}, QDir::Files | QDir::Hidden);
}

// The taxpayer window's layout of the sample taxpayer's December 2021, as the start runs it.
void layOutSampleTaxpayer()
{
    gCarpetaRut = vt::test::kSampleRut;
    vt::f29::copyTaxpayerTemplates(2021);
}

TEST(MonthCloseLayoutKilled, TheOpeningGivesThePairAndTheDecemberCloseRuns)
{
    Closed whole;
    long writes = 0;
    const QByteArray carpeta = QStringLiteral("/RUTS/%1/").arg(vt::test::kSampleRut).toUtf8();
    {
        ShellInstall install;
        ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
        vt::test::killat::arm(carpeta.constData(), 0);
        layOutSampleTaxpayer();
        writes = vt::test::killat::gWrites;
        vt::test::killat::arm("", 0);
        whole = openAndCloseDecember(install);
    }
    ASSERT_EQ(whole.boxes.last(), kExito) << whole.boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(whole.records.isEmpty());
    ASSERT_GT(writes, 3);

    for (long at = 1; at <= writes; ++at) {
        SCOPED_TRACE(at);
        ShellInstall install;
        ASSERT_TRUE(vt::test::killat::killedAt(carpeta.constData(), at, layOutSampleTaxpayer));
        EXPECT_EQ(openAndCloseDecember(install), whole);
        EXPECT_EQ(monthCloseFiles(install.taxpayerFile(QString())),
                  QStringList({QStringLiteral("TolCi_01.idx"), QStringLiteral("TolCier.dbf")}));
    }
}

// The NEW folder's pair made by the layout of a taxpayer whose installation lacks it, killed at the
// first, a middle and the last write: the next layout makes it again whole.
TEST(MonthCloseTemplateKilled, TheNextLayoutMakesItAndTheCloseRuns)
{
    const char* const escrituras = "/NEW/.part.TolC";
    const auto sinPlantilla = [](ShellInstall& install) {
        for (const char* f : {"NEW/TolCier.dbf", "NEW/TolCi_01.idx"})
            ASSERT_TRUE(QFile::remove(install.path(QString::fromLatin1(f))));
    };
    Closed whole;
    long writes = 0;
    {
        ShellInstall install;
        sinPlantilla(install);
        vt::test::killat::arm(escrituras, 0);
        layOutSampleTaxpayer();
        writes = vt::test::killat::gWrites;
        vt::test::killat::arm("", 0);
        whole = openAndCloseDecember(install);
    }
    ASSERT_EQ(whole.boxes.last(), kExito) << whole.boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_GE(writes, 2); // the table's, the index's

    for (const long at : {1L, writes / 2, writes}) {
        SCOPED_TRACE(at);
        ShellInstall install;
        sinPlantilla(install);
        ASSERT_TRUE(vt::test::killat::killedAt(escrituras, at, layOutSampleTaxpayer));
        EXPECT_EQ(openAndCloseDecember(install), whole);
        EXPECT_EQ(monthCloseFiles(install.path(QStringLiteral("NEW"))),
                  QStringList({QStringLiteral("TolCi_01.idx"), QStringLiteral("TolCier.dbf")}));
    }
}

// A pair left half made by an earlier release, in the NEW folder or in the taxpayer's: the
// installation, the taxpayer window's layout or the opening gives the missing file, and the close
// runs as after a whole layout.
TEST(MonthCloseLayoutKilled, AHalfPairOfAnEarlierReleaseIsCompleted)
{
    Closed whole;
    {
        ShellInstall install;
        whole = openAndCloseDecember(install);
    }
    ASSERT_EQ(whole.boxes.last(), kExito);
    struct Case {
        const char* what;
        std::function<void(ShellInstall&)> leave;
        const char* folder; // where the pair must stand whole afterwards
    };
    const auto remove = [](ShellInstall& install, const char* f) {
        ASSERT_TRUE(QFile::remove(install.path(QString::fromLatin1(f)))) << f;
    };
    const QString rut = vt::test::kSampleRut;
    const Case cases[] = {
        {"NEW: the table without its index", [&](ShellInstall& i) { remove(i, "NEW/TolCi_01.idx"); }, "NEW"},
        {"NEW: the table with the index's temporary file",
         [&](ShellInstall& i) {
             QFile::rename(i.path(QStringLiteral("NEW/TolCi_01.idx")),
                           i.path(QStringLiteral("NEW/TolCi_01.idx.Ab3xZ9")));
         },
         "NEW"},
        {"NEW: the index without its table", [&](ShellInstall& i) { remove(i, "NEW/TolCier.dbf"); }, "NEW"},
        {"NEW without its index, the installation laid out again",
         [&](ShellInstall& i) {
             remove(i, "NEW/TolCi_01.idx");
             const auto report = vt::shell::layOutInstallation(i.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
             ASSERT_TRUE(report.ok) << report.error.toStdString();
             EXPECT_TRUE(report.created.contains(QStringLiteral("NEW/TolCi_01.idx")));
         },
         "NEW"},
        // Its Form 29 database there: the taxpayer window lays out nothing, the opening the index.
        {"the taxpayer's table without its index",
         [&](ShellInstall& i) {
             layOutSampleTaxpayer();
             QFile::remove(i.taxpayerFile(QStringLiteral("TolCi_01.idx")));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellInstall install;
        c.leave(install);
        EXPECT_EQ(openAndCloseDecember(install), whole);
        const QString carpeta =
            c.folder ? install.path(QString::fromLatin1(c.folder)) : install.taxpayerFile(QString());
        EXPECT_EQ(monthCloseFiles(carpeta),
                  QStringList({QStringLiteral("TolCi_01.idx"), QStringLiteral("TolCier.dbf")}));
    }
}

// A layout that cannot give the index (its place taken by a folder) says so; the other files are
// laid out all the same.
TEST(MonthCloseLayout, ALayoutThatCannotGiveTheIndexSaysSo)
{
    ShellInstall install;
    ASSERT_TRUE(QFile::copy(install.path(QStringLiteral("NEW/TolCier.dbf")),
                            install.taxpayerFile(QStringLiteral("TolCier.dbf"))));
    ASSERT_TRUE(QDir().mkpath(install.taxpayerFile(QStringLiteral("TolCi_01.idx"))));
    gCarpetaRut = vt::test::kSampleRut;
    EXPECT_FALSE(vt::f29::copyTaxpayerTemplates(2021));
    EXPECT_TRUE(QFile::exists(install.taxpayerFile(QStringLiteral("TOLF2921.mdb"))));
}

} // namespace

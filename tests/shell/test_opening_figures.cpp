// The figures of a period's opening kept beside what they were computed from: an opening over the
// same files stores exactly what a full one would (the month record, the code store, the book
// totals file, and what later recalculations read from memory), and any change of a source (the
// books, the definitions, the books parameters, the tax parameters, the last month's close, a
// backup put back) computes them again.

#include "apps/modules/Modules.h"
#include "books/store/BasesLibros.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/Database.h"
#include "platform/db/TablesDigest.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Session.h"
#include "session/UserSession.h"
#include "shell/OpeningFigures.h"
#include "shell/PeriodOpen.h"
#include "shell/ShellState.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/HeldOnAConnectionToCome.h"
#include "tests/support/StatementHoldSweep.h"

#include <sqlite3.h>

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

bool execute(const QString& path, const QString& sql)
{
    vt::db::Database db;
    vt::db::Error err;
    return db.open(path, err) && db.execute(sql, err);
}

// What an opening leaves: every row of the Form 29 database, the book totals file, and what the
// figures leave in memory for later recalculations.
struct Outcome {
    QByteArray form29, totals, compras, ventas, values;
    bool operator==(const Outcome&) const = default;
};

class OpeningFigures : public ::testing::Test {
public:
    void SetUp() override
    {
        vt::app::registerModules();
        start();
        // The first opening of a month just laid out finds its books made from the template: the
        // figures are kept from the next one on.
        reopen();
    }
    void TearDown() override { stop(); }

    void start()
    {
        main = std::make_unique<MdiMain>();
        main->splashSeconds = 0;
        ASSERT_TRUE(main->start()) << install.messages().boxTexts().join('|').toStdString();
        install.messages().clear();
    }
    // The program ended: every file closed.
    void stop()
    {
        if (!main)
            return;
        main->Unload();
        main.reset();
        vt::session::reset();
        vt::shell::resetState();
        // The next program fills its tables at start, as this one did.
        vt::app::registerModules();
    }

    QString file(const QString& name) const { return install.taxpayerFile(name); }

    void reopen()
    {
        main->command(QStringLiteral("menAbrir"))->trigger();
        ASSERT_TRUE(gRsF29.isOpen());
    }
    // The opening again with nothing kept: the figures as a full opening computes them.
    Outcome computedInFull()
    {
        vt::shell::forgetOpeningFigures();
        reopen();
        return outcome();
    }
    Outcome outcome() const
    {
        Outcome o;
        vt::db::Error err;
        o.form29 = vt::db::tablesDigest(
            vt::f29::f29Database(), [](const QString&) { return true; }, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        o.totals = fileBytes(file(QStringLiteral("QV122021.INI")));
        o.compras = QByteArray(reinterpret_cast<const char*>(&gF29Compras), sizeof(F29Compras));
        o.ventas = QByteArray(reinterpret_cast<const char*>(&gF29Ventas), sizeof(F29Ventas));
        o.values = QByteArray::number(gTipoIngresoVtaNac) + ' ' + QByteArray::number(gSesionLibros.nTipoIngreso) + ' '
                   + QByteArray::number(gRegimen14Bis) + ' ' + QByteArray::number(gPorcentajeCod544, 'g', 17) + ' '
                   + QByteArray::number(vt::session::f29.posicionCmbPor544) + ' ' + vt::f29::dbfTableName(1).toUtf8()
                   + ' ' + vt::f29::dbfIndexName(103).toUtf8();
        return o;
    }

    vt::test::ShellInstall install;
    std::unique_ptr<MdiMain> main;
};

TEST_F(OpeningFigures, AnOpeningOverTheSameSourcesLeavesWhatAFullOneLeaves)
{
    const Outcome primera = outcome();
    const QByteArray guardado = fileBytes(vt::shell::openingFiguresFile());
    ASSERT_NE(guardado, "(none)");
    const QByteArray marcaF29 = fileBytes(file(QStringLiteral("TOLF2921.mdb")));

    reopen();
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    // Nothing written: the Form 29 database holds its very bytes, the kept figures stay.
    EXPECT_EQ(fileBytes(file(QStringLiteral("TOLF2921.mdb"))), marcaF29);
    EXPECT_EQ(fileBytes(vt::shell::openingFiguresFile()), guardado);
    const Outcome guardada = outcome();
    EXPECT_EQ(guardada, primera);
    EXPECT_EQ(computedInFull(), guardada);

    // A later recalculation reads the figures the opening left in memory: the same month record
    // after a kept opening as after a full one.
    const auto recalcula = [this] {
        RecalculaF29(0, -1, 0);
        return outcome();
    };
    const Outcome trasCompleta = recalcula();
    reopen();
    EXPECT_EQ(recalcula(), trasCompleta);
}

TEST_F(OpeningFigures, AChangedSourceComputesTheFiguresAgain)
{
    struct Case {
        const char* name;
        std::function<bool(OpeningFigures&)> change;
    };
    const auto nol = [](OpeningFigures& t) { return t.file(QStringLiteral("Nol2021.mdb")); };
    const Case cases[] = {
        {"a purchase added to the books",
         [&](OpeningFigures& t) {
             return execute(
                 nol(t), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                                        "nlNumDoc, sRut, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES "
                                        "(1, 12, 1, 1, 77, '011111111', '2021-12-15 00:00:00', 0, 1000, 190, "
                                        "1190)"));
         }},
        {"the definitions",
         [](OpeningFigures& t) {
             return execute(t.file(QStringLiteral("DefL2021.mdb")),
                            QStringLiteral("INSERT INTO Parametros (sCampo, sValor) VALUES ('Otro', '1')"));
         }},
        {"the books parameters",
         [](OpeningFigures& t) {
             return execute(t.install.path(QStringLiteral("PAR/BVParamNOL_2012.mdb")),
                            QStringLiteral("CREATE TABLE Cambio (n INTEGER)"));
         }},
        {"the month's UTM in the tax parameters",
         [](OpeningFigures& t) {
             return execute(t.install.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb")),
                            QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = 54172 WHERE ID_TPA = 2 AND "
                                           "PAR_ANIO = 2021 AND PAR_MES = 12"));
         }},
        {"the last month's close table",
         [](OpeningFigures& t) {
             // The table's date of last update, in its header.
             QFile f(t.file(QStringLiteral("TolCier.dbf")));
             if (!f.open(QIODevice::ReadWrite) || !f.seek(1))
                 return false;
             const char fecha[] = {99, 1, 1};
             return f.write(fecha, 3) == 3;
         }},
        {"the book totals file edited",
         [](OpeningFigures& t) {
             QFile f(t.file(QStringLiteral("QV122021.INI")));
             return f.open(QIODevice::Append) && f.write("\r\n") == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        computedInFull();
        const QByteArray guardado = fileBytes(vt::shell::openingFiguresFile());
        ASSERT_TRUE(c.change(*this));
        reopen();
        const Outcome tras = outcome();
        // Computed again: kept anew from the changed sources.
        EXPECT_NE(fileBytes(vt::shell::openingFiguresFile()), guardado);
        EXPECT_EQ(computedInFull(), tras);
    }
}

TEST_F(OpeningFigures, ABackupPutBackComputesTheFiguresAgain)
{
    // The books and the Form 29 database as they were, copied aside with their times.
    const QStringList nombres{QStringLiteral("Nol2021.mdb"), QStringLiteral("TOLF2921.mdb"),
                              QStringLiteral("QV122021.INI")};
    stop();
    struct Copia {
        QByteArray bytes;
        QDateTime modificado;
    };
    std::vector<Copia> copias;
    for (const QString& n : nombres)
        copias.push_back({fileBytes(file(n)), QFileInfo(file(n)).lastModified()});
    start();
    const Outcome original = outcome();

    ASSERT_TRUE(execute(file(QStringLiteral("Nol2021.mdb")),
                        QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                                       "nlNumDoc, sRut, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, "
                                       "12, 1, 1, 78, '011111111', '2021-12-16 00:00:00', 0, 5000, 950, 5950)")));
    const QByteArray guardado = fileBytes(vt::shell::openingFiguresFile());
    reopen();
    ASSERT_NE(fileBytes(vt::shell::openingFiguresFile()), guardado);

    // The backup written over the files in place, their modification times put back.
    stop();
    for (size_t i = 0; i < copias.size(); ++i) {
        QFile f(file(nombres[int(i)]));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        ASSERT_EQ(f.write(copias[i].bytes), copias[i].bytes.size());
        ASSERT_TRUE(f.setFileTime(copias[i].modificado, QFileDevice::FileModificationTime));
    }
    start();
    const Outcome restaurado = outcome();
    EXPECT_EQ(restaurado.form29, original.form29) << "f29";
    EXPECT_EQ(restaurado.totals.toStdString(), original.totals.toStdString()) << "totals";
    EXPECT_EQ(restaurado.compras.toHex().toStdString(), original.compras.toHex().toStdString()) << "compras";
    EXPECT_EQ(restaurado.ventas.toHex().toStdString(), original.ventas.toHex().toStdString()) << "ventas";
    EXPECT_EQ(restaurado.values, original.values) << "values";
    EXPECT_EQ(restaurado, original);
    EXPECT_EQ(computedInFull(), restaurado);
}

} // namespace

namespace {

// The books held by another program while the opening asks for the month's purchases with fuel tax
// dated in another month (a read the fuel transfer once answered as "none"): the opening says so in
// one box naming the file and keeps nothing for the next opening; the same opening once the file is
// free keeps the figures a full opening computes.
TEST_F(OpeningFigures, AnOpeningWhoseReadWasHeldKeepsNothing)
{
    const Outcome completa = computedInFull();
    ASSERT_TRUE(execute(file(QStringLiteral("Nol2021.mdb")),
                        QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                                       "nlNumDoc, sRut, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, "
                                       "12, 1, 1, 79, '011111111', '2021-12-17 00:00:00', 0, 3000, 570, 3570)")));
    vt::db::Error err;
    ASSERT_TRUE(vt::books::booksDatabase().execute(QStringLiteral("PRAGMA busy_timeout = 10"), err));
    install.messages().clear();
    {
        vt::test::StatementHold hold(vt::books::booksDatabase(), [](int, std::string_view sql) {
            return sql.find("Month(dtFechaDoc) <>") != std::string_view::npos;
        });
        vt::shell::state().bookTotalsDue = true;
        vt::shell::openingFigures();
        ASSERT_TRUE(hold.held());
    }
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso.")});
    EXPECT_FALSE(vt::shell::openingFiguresKept());

    install.messages().clear();
    vt::shell::state().bookTotalsDue = true;
    vt::shell::openingFigures();
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_TRUE(vt::shell::openingFiguresKept());
    const Outcome libre = outcome();
    EXPECT_NE(libre, completa);
    EXPECT_EQ(computedInFull(), libre);
}

// Another program holding the Form 29 file while the first opening of November looks for its row of
// code 752: the feed only updates the rows of 752-754, so without them the month's VAT would count
// them as 0. The opening still makes them, once each, before it stores the month's figures, with no
// box.
TEST_F(OpeningFigures, TheRowsOf751To754HeldAtAMonthsFirstOpening)
{
    stop();
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 11, 2021); };
    const auto filas = [] {
        vt::db::Error err;
        return vt::f29::f29Database()
            .scalar(QStringLiteral("SELECT group_concat(f29Codigo || '=' || f29Valor, ' ') FROM (SELECT * FROM "
                                   "F29_child_1 WHERE f29Mes = '11' AND f29Codigo BETWEEN '751' AND '754' ORDER BY "
                                   "f29Codigo)"),
                    err)
            .toString();
    };
    {
        vt::test::HeldOnAConnectionToCome hold(file(QStringLiteral("TOLF2921.mdb")), "f29Mes=? and f29Codigo=?", 2);
        main = std::make_unique<MdiMain>();
        main->splashSeconds = 0;
        ASSERT_TRUE(main->start());
        ASSERT_TRUE(hold.held());
    }
    EXPECT_TRUE(install.startShowedOnlyTheUpdate()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(filas(), QStringLiteral("751=0.0 752=0.0 753=0.0 754=0.0"));
    // Each row once: the next opening finds them and adds none.
    reopen();
    EXPECT_EQ(filas(), QStringLiteral("751=0.0 752=0.0 753=0.0 754=0.0"));
}

} // namespace

// The first opening of a month while another program holds the year's Form 29 file, from the main
// window's menu as the program waits for the user: another workstation writing it through the whole
// opening, or a short hold over the first look-up of the month record or of its PPM table; a table of
// the month's layout missing while another workstation writes the file; a disk that takes no write of
// the file. The opening refused says so in one box naming the file, repairs nothing, leaves the program
// running and shows no month; the next opening, with the file free, lays out every column and table
// before it shows the month. An opening a short hold did not refuse shows the month with every column.

#include "apps/modules/Modules.h"
#include "books/store/BooksLayout.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/frmContrib.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/HeldOnAConnectionToCome.h"
#include "tests/support/KillAtWrite.h"
#include "tests/support/ModalBoxes.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

const QString kRetenido = QStringLiteral("No se pudo leer TOLF2921.mdb: otro programa lo tiene en uso.");
// The columns every month record has once laid out.
const char* const kColumnas[] = {"b750",           "ndc544_LT",      "ndc544A_LT",  "ndc127A_LT",
                                 "AJPOSndc127_LT", "AJNEGndc127_LT", "ndDetTotc711"};

class Opening : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    std::unique_ptr<MdiMain> main;

    void SetUp() override
    {
        vt::app::registerModules();
        main = std::make_unique<MdiMain>();
        main->splashSeconds = 0;
        ASSERT_TRUE(main->start()) << install.messages().boxTexts().join('|').toStdString();
        ASSERT_EQ(gMesTrabajo, 12);
        install.messages().clear();
    }
    void TearDown() override { main->Unload(); }

    QString f29File() const { return install.taxpayerFile(QStringLiteral("TOLF2921.mdb")); }
    // The columns of November's layout its file holds, each with its first row's value.
    QStringList novemberLayout() const
    {
        vt::db::Database db;
        vt::db::Error err;
        EXPECT_TRUE(db.open(f29File(), err)) << err.text.toStdString();
        QStringList hay;
        for (const char* c : kColumnas) {
            const QString col = QString::fromLatin1(c);
            if (db.columnExists(QStringLiteral("F29_11"), col))
                hay << col + u'='
                           + db.scalar(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM F29_11"), err)
                                 .toString();
        }
        if (db.columnExists(QStringLiteral("PPM_11"), QStringLiteral("ppmAjuste")))
            hay << QStringLiteral("ppmAjuste=")
                       + db.scalar(QStringLiteral("SELECT ppmAjuste FROM PPM_11"), err).toString();
        return hay;
    }
    // "Abrir" from the menu as the program's loop waits for the user, November chosen; `again` runs
    // should the window show again, and November is chosen again.
    void openNovember(const std::function<void()>& again = {})
    {
        int elecciones = 0;
        install.onTaxpayers = [&](frmContrib& w) {
            if (elecciones++ > 0) {
                ASSERT_TRUE(again) << install.messages().boxTexts().join('|').toStdString();
                again();
                if (elecciones > 2)
                    return w.reject();
            }
            vt::test::ShellInstall::choose(w, 11, 2021);
        };
        QEventLoop programa;
        QTimer::singleShot(20, [&] {
            main->command(QStringLiteral("menAbrir"))->trigger();
            programa.quit();
        });
        programa.exec();
    }
    static QStringList names(const QStringList& layout)
    {
        QStringList out;
        for (const QString& c : layout)
            out << c.section(u'=', 0, 0);
        return out;
    }
    static QString complete()
    {
        QStringList completo(std::begin(kColumnas), std::end(kColumnas));
        completo << QStringLiteral("ppmAjuste");
        return completo.join(u' ');
    }
    bool tableInFile(const QString& tabla) const
    {
        vt::db::Database db;
        vt::db::Error err;
        EXPECT_TRUE(db.open(f29File(), err)) << err.text.toStdString();
        return db.tableExists(tabla);
    }
    bool repaired() const
    {
        return !QDir(install.taxpayerFile(QString()))
                    .entryList({QStringLiteral("PASO*"), QStringLiteral("*.dañado*")}, QDir::Files)
                    .isEmpty();
    }
};

struct Held {
    const char* name;
    const char* statement;         // the first statement naming it held, as a workstation's short hold; null: all
    bool refused;                  // the opening is refused: a step with columns to add was
    const char* dropped = nullptr; // a column of the first group of the month record gone before, the rest there
};
void PrintTo(const Held& h, std::ostream* os) { *os << h.name; }

class OpeningHeld : public Opening, public ::testing::WithParamInterface<Held> {};

TEST_P(OpeningHeld, RefusedWithOneBoxOrLaidOutInFull)
{
    ASSERT_TRUE(novemberLayout().isEmpty()) << novemberLayout().join(' ').toStdString();
    const QString quitada = QString::fromLatin1(GetParam().dropped ? GetParam().dropped : "");
    if (!quitada.isEmpty()) {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(f29File(), err)) << err.text.toStdString();
        ASSERT_TRUE(db.execute(QStringLiteral("ALTER TABLE F29_11 DROP COLUMN ") + quitada, err))
            << err.text.toStdString();
    }
    std::unique_ptr<vt::test::HeldByAnotherProcess> todo;
    std::unique_ptr<vt::test::HeldOnAConnectionToCome> paso;
    if (GetParam().statement) {
        // A workstation's short hold over one statement of the layout, the rest going through.
        paso = std::make_unique<vt::test::HeldOnAConnectionToCome>(f29File(), GetParam().statement, 1);
        paso->watch(vt::f29::f29Database());
    } else {
        // Another workstation writing the file: readers pass, the layout's writes wait.
        todo = std::make_unique<vt::test::HeldByAnotherProcess>(f29File(), "BEGIN IMMEDIATE");
        ASSERT_TRUE(todo->held());
    }
    // Every box the program's own modal one, answered from its loop.
    vt::test::ModalBoxes cajas(install.messages());
    // The taxpayer window shows again once the opening is refused: what it left, and November chosen
    // again with the file free.
    QStringList dichas, hechas;
    bool mesAbierto = true, reparado = true, terminado = true, otraVez = false;
    openNovember([&] {
        otraVez = true;
        dichas = install.messages().boxTexts();
        hechas = names(novemberLayout());
        mesAbierto = gRsF29.isOpen();
        terminado = install.messages().ended();
        reparado = repaired();
        todo.reset();
        if (paso) {
            EXPECT_TRUE(paso->held());
        }
        paso.reset();
        install.messages().clear();
    });
    ASSERT_EQ(otraVez, GetParam().refused) << install.messages().boxTexts().join('|').toStdString();
    if (GetParam().refused) {
        EXPECT_EQ(dichas.join('|').toStdString(), kRetenido.toStdString());
        EXPECT_EQ(cajas.texts(), QStringList{kRetenido});
        EXPECT_FALSE(mesAbierto);
        EXPECT_FALSE(reparado);
        EXPECT_FALSE(terminado);
        // Each step stood or fell whole: what the refused opening laid out is a part of the layout.
        for (const QString& c : hechas)
            EXPECT_TRUE(QStringList(std::begin(kColumnas), std::end(kColumnas)).contains(c) || c == u"ppmAjuste");
    } else {
        // A look-up the short hold refused is made again by the step: the layout is whole at once.
        EXPECT_TRUE(paso->held());
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join('|').toStdString();
    }

    EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(gMesTrabajo, 11);
    ASSERT_TRUE(gRsF29.isOpen());
    EXPECT_EQ(names(novemberLayout()).join(' ').toStdString(), complete().toStdString());
    EXPECT_EQ(gRsF29.value(QStringLiteral("b750")).toDouble(), 0);
    if (!quitada.isEmpty()) {
        EXPECT_TRUE(gRsF29.hasField(quitada));
        EXPECT_EQ(gRsF29.value(quitada).toString(), u"0");
    }
}

INSTANTIATE_TEST_SUITE_P(Held, OpeningHeld,
                         ::testing::Values(Held{"TheWholeOpening", nullptr, true},
                                           Held{"TheMonthRecordsFirstLookUp", "\"F29_11\"", false},
                                           Held{"ThePpmTablesFirstLookUp", "\"PPM_11\"", false},
                                           // The look-up refused takes the group's columns there for
                                           // missing: the one missing is added all the same.
                                           Held{"AGroupPartlyThereFirstLookUp", "\"F29_11\"", false, "TM_SUG"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A month laid out once, one table of its layout since gone (each made by a step of its own kind: the
// month's own tables, the code store, the fuel tax brackets), chosen again while another workstation
// writes the file: the table cannot be made, and the opening is refused as for a column, once, naming
// the file. The next opening with the file free makes it. With no table missing, the month opens under
// the writer as it did.
struct Missing {
    const char* name;
    const char* table; // null: none
};
void PrintTo(const Missing& m, std::ostream* os) { *os << m.name; }

class MissingTableHeld : public Opening, public ::testing::WithParamInterface<Missing> {};

TEST_P(MissingTableHeld, RefusedWithOneBoxAndMadeByTheNextOpening)
{
    openNovember();
    ASSERT_EQ(gMesTrabajo, 11);
    ASSERT_TRUE(gRsF29.isOpen());
    ASSERT_EQ(names(novemberLayout()).join(' ').toStdString(), complete().toStdString());
    const QString tabla = QString::fromLatin1(GetParam().table ? GetParam().table : "");
    if (!tabla.isEmpty()) {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(f29File(), err)) << err.text.toStdString();
        ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE ") + tabla, err)) << err.text.toStdString();
    }
    install.messages().clear();

    auto otra = std::make_unique<vt::test::HeldByAnotherProcess>(f29File(), "BEGIN IMMEDIATE");
    ASSERT_TRUE(otra->held());
    vt::test::ModalBoxes cajas(install.messages());
    QStringList dichas;
    bool otraVez = false, mesAbierto = true, hecha = true, reparado = true, terminado = true;
    openNovember([&] {
        otraVez = true;
        dichas = install.messages().boxTexts();
        mesAbierto = gRsF29.isOpen();
        hecha = tableInFile(tabla);
        reparado = repaired();
        terminado = install.messages().ended();
        otra.reset();
        install.messages().clear();
    });
    otra.reset();
    ASSERT_EQ(otraVez, !tabla.isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    if (otraVez) {
        EXPECT_EQ(dichas.join('|').toStdString(), kRetenido.toStdString());
        EXPECT_EQ(cajas.texts(), QStringList{kRetenido});
        EXPECT_FALSE(mesAbierto);
        EXPECT_FALSE(hecha);
        EXPECT_FALSE(reparado);
        EXPECT_FALSE(terminado);
        EXPECT_TRUE(tableInFile(tabla));
    } else {
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join('|').toStdString();
    }
    EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(gMesTrabajo, 11);
    EXPECT_TRUE(gRsF29.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Held, MissingTableHeld,
                         ::testing::Values(Missing{"NoTable", nullptr}, Missing{"TheMonthsOwnTable", "DETc511_11"},
                                           Missing{"TheCodeStore", "F29_child_1"},
                                           Missing{"TheFuelTaxBrackets", "L36COD544"}),
                         [](const auto& info) { return std::string(info.param.name); });

// November's first opening on a disk that takes no write of the Form 29 file: the first step of the
// layout fails, and the opening says so in one box naming the file and the failure, repairs nothing,
// adds no column and shows no month. Chosen again with the disk well, November is laid out in full.
TEST_F(Opening, ALayoutStepTheDiskRefusedIsToldOnceAndDoneByTheNextOpening)
{
    ASSERT_TRUE(novemberLayout().isEmpty());
    vt::test::ModalBoxes cajas(install.messages());
    vt::test::killat::failFrom("TOLF2921.mdb", 1);
    const auto sano = qScopeGuard([] { vt::test::killat::arm("", 0); });
    QStringList dichas, hechas;
    bool otraVez = false, mesAbierto = true, reparado = true, terminado = true;
    openNovember([&] {
        vt::test::killat::arm("", 0);
        otraVez = true;
        dichas = install.messages().boxTexts();
        hechas = novemberLayout();
        mesAbierto = gRsF29.isOpen();
        reparado = repaired();
        terminado = install.messages().ended();
        install.messages().clear();
    });
    ASSERT_TRUE(otraVez) << install.messages().boxTexts().join('|').toStdString();
    const QString kDisco = QStringLiteral("No se pudo grabar TOLF2921.mdb: Error de la base de datos (disk I/O error)");
    EXPECT_EQ(dichas.join('|').toStdString(), kDisco.toStdString());
    EXPECT_EQ(cajas.texts(), QStringList{kDisco});
    EXPECT_TRUE(hechas.isEmpty()) << hechas.join(' ').toStdString();
    EXPECT_FALSE(mesAbierto);
    EXPECT_FALSE(reparado);
    EXPECT_FALSE(terminado);

    EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(gMesTrabajo, 11);
    ASSERT_TRUE(gRsF29.isOpen());
    EXPECT_EQ(names(novemberLayout()).join(' ').toStdString(), complete().toStdString());
}

// January 2021 opened for the first time from the menu of the program on November 2020, while another
// workstation that made the year's books file (the template, its structure not yet brought up to date)
// holds it: writing it, reading it, or to itself. The opening waits for it once, under the busy cursor,
// says so in one box naming the file, shows no month and leaves the program running, the books file as
// it was; January chosen again with the file free is opened with the books brought up to date.
struct BooksHold {
    const char* name;
    const char* sql;
};
void PrintTo(const BooksHold& h, std::ostream* os) { *os << h.name; }

class NewYearBooksHeld : public vt::test::MainWindowMonth, public ::testing::WithParamInterface<BooksHold> {
protected:
    static QByteArray bytes(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(NewYearBooksHeld, OneWaitOneBoxAndTheNextOpeningComplete)
{
    registerWindows();
    principal = std::make_unique<MdiMain>();
    ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
    main().show();
    const QString libros = vt::session::taxpayerFolder() + QStringLiteral("Nol2021.mdb");
    ASSERT_TRUE(QFile::copy(install.path(QStringLiteral("NEW/Nol.Mdb")), libros));
    const QByteArray plantilla = bytes(libros);
    vt::test::ModalBoxes cajas(install.messages());
    auto otro = std::make_unique<vt::test::HeldByAnotherProcess>(libros, GetParam().sql);
    ASSERT_TRUE(otro->held());
    install.messages().clear();
    // The busy cursor as each box is asked for.
    QList<int> ocupado;
    install.messages().onBox([&](const vt::msg::Box&) { ocupado << install.messages().busyDepth(); });
    QStringList dichas;
    QList<int> ocupadoAlDecir;
    qint64 espera = -1;
    bool otraVez = false, mesAbierto = true;
    QElapsedTimer reloj;
    int elecciones = 0;
    install.onTaxpayers = [&](frmContrib& w) {
        if (elecciones++ == 1) {
            // The taxpayer window again, the opening refused: what it left, and January chosen again
            // with the file free.
            otraVez = true;
            espera = reloj.elapsed();
            dichas = install.messages().boxTexts();
            ocupadoAlDecir = ocupado;
            mesAbierto = gRsF29.isOpen();
            EXPECT_TRUE(bytes(libros) == plantilla);
            otro.reset();
            install.messages().clear();
        } else if (elecciones > 2) {
            return w.reject();
        }
        vt::test::ShellInstall::choose(w, 1, 2021);
    };
    reloj.start();
    QEventLoop programa;
    QTimer::singleShot(20, [&] {
        main().command(QStringLiteral("menAbrir"))->trigger();
        programa.quit();
    });
    programa.exec();
    ASSERT_TRUE(otraVez) << install.messages().boxTexts().join('|').toStdString();
    const QString retenido = QStringLiteral("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso.");
    EXPECT_EQ(dichas, QStringList{retenido}) << dichas.join('|').toStdString();
    EXPECT_EQ(cajas.texts().mid(0, 1), QStringList{retenido});
    // One wait of the lock's 5 s, not two.
    EXPECT_GE(espera, 5000);
    EXPECT_LT(espera, 9000);
    // The wait is shown by the busy cursor, gone by the time the box shows.
    const auto& llamadas = install.messages().calls();
    EXPECT_TRUE(std::any_of(llamadas.begin(), llamadas.end(),
                            [](const auto& c) { return c.kind == vt::msg::ScriptedMessages::Call::BusyOn; }));
    EXPECT_EQ(ocupadoAlDecir, QList<int>{0});
    EXPECT_FALSE(mesAbierto);
    EXPECT_FALSE(install.messages().ended());

    EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    ASSERT_EQ(gMesTrabajo, 1);
    ASSERT_EQ(gAnoTrabajo, 2021);
    ASSERT_TRUE(gRsF29.isOpen());
    EXPECT_TRUE(main().CurFrm());
}

INSTANTIATE_TEST_SUITE_P(Held, NewYearBooksHeld,
                         ::testing::Values(BooksHold{"Written", "BEGIN IMMEDIATE"},
                                           BooksHold{"Read", "BEGIN; SELECT Count(*) FROM sqlite_master"},
                                           BooksHold{"ToItself", "BEGIN EXCLUSIVE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// January 2021 opened for the first time from the menu of the program on November 2020, its books file
// made by an older program (the older layout, a purchase and a withholding to a payee abroad in it),
// another workstation holding the file during one statement of the books' structure upgrade: one box
// naming the file, no month shown; January chosen again with the file free is opened with the books of
// the current layout, the rows converted.
class UpgradeStepHeld : public vt::test::MainWindowMonth {};

TEST_F(UpgradeStepHeld, ToldOnceAndDoneByTheNextOpening)
{
    registerWindows();
    principal = std::make_unique<MdiMain>();
    ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
    main().show();
    const QString libros = vt::session::taxpayerFolder() + QStringLiteral("Nol2021.mdb");
    ASSERT_TRUE(vt::books::layout::createBooksDatabase(libros, vt::books::layout::Generation::Older));
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(libros, err)) << err.text.toStdString();
        for (const char* sql :
             {"INSERT INTO mPersonas (sRut, sNombre) VALUES ('077777777', 'Payee Abroad')",
              "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, ndTotNeto, ndIVA, ndL13C28) "
              "VALUES (1, 1, 0, 123, 1000, 190, 5)",
              "INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nlNumDoc, nbTipo, ndBruto, ndIncremento, ndImpto) "
              "VALUES ('077777777', 1, 1, 9, 55, 1000, 0, 100)"})
            ASSERT_TRUE(db.execute(QString::fromLatin1(sql), err)) << sql << ": " << err.text.toStdString();
    }
    const QString actual = vt::session::taxpayerFolder() + QStringLiteral("actual.mdb");
    ASSERT_TRUE(vt::books::layout::createBooksDatabase(actual, vt::books::layout::Generation::Current));
    vt::test::ModalBoxes cajas(install.messages());
    // The statement that adds the references' withholdings mark, which the move of the payees abroad
    // after it relies on.
    auto paso = std::make_unique<vt::test::HeldOnAConnectionToCome>(libros, "\"bLibroReten\" YESNO", 1);
    install.messages().clear();
    QStringList dichas;
    bool otraVez = false, mesAbierto = true, retenido = false;
    int elecciones = 0;
    install.onTaxpayers = [&](frmContrib& w) {
        if (elecciones++ == 1) {
            otraVez = true;
            dichas = install.messages().boxTexts();
            mesAbierto = gRsF29.isOpen();
            retenido = paso->held();
            paso.reset();
            install.messages().clear();
        } else if (elecciones > 2) {
            return w.reject();
        }
        vt::test::ShellInstall::choose(w, 1, 2021);
    };
    QEventLoop programa;
    QTimer::singleShot(20, [&] {
        main().command(QStringLiteral("menAbrir"))->trigger();
        programa.quit();
    });
    programa.exec();
    ASSERT_TRUE(otraVez) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_TRUE(retenido);
    const QString aviso = QStringLiteral("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso.");
    EXPECT_EQ(dichas.join('|').toStdString(), aviso.toStdString());
    EXPECT_FALSE(mesAbierto);

    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    // Every box the program's own modal one: that one, and none from the opening with the file free.
    EXPECT_EQ(cajas.texts().join('|').toStdString(), aviso.toStdString());
    ASSERT_EQ(gMesTrabajo, 1);
    ASSERT_EQ(gAnoTrabajo, 2021);
    ASSERT_TRUE(gRsF29.isOpen());
    const auto columnas = [](const QString& ruta) {
        vt::db::Database db;
        vt::db::Error err;
        EXPECT_TRUE(db.open(ruta, err)) << err.text.toStdString();
        QStringList out;
        for (const QString& tabla : db.tables(err))
            for (const auto& c : db.columns(tabla, err))
                out << tabla.toLower() + u'.' + c.name.toLower();
        out.sort();
        return out;
    };
    const QStringList tiene = columnas(libros), debe = columnas(actual);
    QStringList faltan, sobran;
    // The withholdings' loan columns come with the books of September 2021 on.
    for (const QString& c : debe)
        if (!tiene.contains(c) && c != u"retenciones.ndprestamo" && c != u"retenciones.ndchkprestamo")
            faltan << c;
    for (const QString& c : tiene)
        if (!debe.contains(c))
            sobran << c;
    EXPECT_EQ(faltan.join(' ').toStdString(), "");
    EXPECT_EQ(sobran.join(' ').toStdString(), "");
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(libros, err)) << err.text.toStdString();
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT Cat(ndImpto_c28, '/', ndIvaGastos) FROM FacturaCompras"), err).toString(),
        QStringLiteral("5/0"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT Cat(Retenciones.sRut, '/', ReferenciaExp.sNumRef, '/', bLibroReten, '/', "
                                 "ndTasa) FROM Retenciones INNER JOIN ReferenciaExp ON ReferenciaExp.nlNumItem = "
                                 "Retenciones.nlNumItemRefExp"),
                  err)
            .toString(),
        QStringLiteral(" /077777777/-1/10"));
}

} // namespace

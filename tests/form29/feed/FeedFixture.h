/*
 * Builds one taxpayer's working environment on disk for each test and points the session globals
 * at it, so the code under test finds its period, rate and paths where it normally looks. SetUp
 * fills the globals first, then creates the files, then opens them; TearDown closes everything
 * before the install member is destroyed. The row helpers lay a test's few values over defaults
 * and pass through one insert into the books database, while the definitions and Form 29 databases
 * have their own routes to the same statement runner. Because the globals are shared by the whole
 * process, a test that changes them affects whatever runs next unless SetUp sets them again.
 */
#pragma once
// A taxpayer (RUT 12.345.678-5) with its administration row, the Form 29 database and month record
// of the working period, and the books and definitions databases of 2021 made from their
// templates, the books one open under "Nol". Rows go in directly.

#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dbf/Dbf.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QVariantMap>

namespace vt::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class FeedFixture : public ::testing::Test {
protected:
    // Must stay declared before folder, whose initializer calls it: members are initialized in
    // declaration order.
    AdminInstall install;
    QString folder = install.taxpayerFolder(QStringLiteral("12345678"));

    // An ASSERT that fails here ends SetUp at that point; GoogleTest then skips the test body but
    // still runs TearDown.
    void SetUp() override
    {
        gAnoPrograma = 2021;
        gIdProducto = install.programProductId();
        install.exec(
            QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMCORTO, NC_ESTADO) VALUES ('12345678-5', 'A', 1)"));
        // Read straight after the insert, so the id is that of the taxpayer row just added.
        gIdContribuyente = static_cast<int32_t>(install.lastId());
        gCarpetaRut = QStringLiteral("12345678");
        // A percentage, not a fraction: a net of 1000 carries 190 of VAT in the rows the tests
        // write.
        gTasaIva = 19;
        gSesionLibros.sRut = QStringLiteral("12.345.678-5");
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol2021.mdb");
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
        // Set before the Form 29 database is opened, since the month record's table name is built
        // from the working month.
        setPeriod(2021, 3);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(2021));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        // Both files have to exist before the alias below can open the books one; the definitions
        // file is only created here, and execDef opens it when needed.
        ASSERT_TRUE(books::createBooksDatabase(gSesionLibros.sRutaLibros));
        ASSERT_TRUE(books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        ASSERT_TRUE(books::booksAliasManager().openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, true))
            << err.text.toStdString();
    }

    // The recordset is closed before the managers that hold its databases. This also runs after a
    // SetUp that stopped halfway, so it cannot assume that everything was opened.
    void TearDown() override
    {
        gRsF29.close();
        // The manager pointers may still be null when SetUp failed early.
        if (gGestorBDF29)
            gGestorBDF29->closeAll();
        if (gGestorBDPPM)
            gGestorBDPPM->closeAll();
        books::booksAliasManager().closeAll();
        vt::dbf::engine().closeAll();
    }

    // The working period and the books session's period together, as a period opening sets them.
    static void setPeriod(int year, int month)
    {
        // Both pairs must agree for ordinary tests: the Form 29 code reads the first, the books
        // session carries the second. Rows from the helpers below still default to month 3
        // whatever is set here.
        gAnoTrabajo = static_cast<int16_t>(year);
        gMesTrabajo = static_cast<int16_t>(month);
        gSesionLibros.nAno = static_cast<int16_t>(year);
        gSesionLibros.nMes = static_cast<int16_t>(month);
    }

    // The working period alone: the period rules follow it, the books stay those of 2021.
    static void setWorkingPeriod(int year, int month)
    {
        gAnoTrabajo = static_cast<int16_t>(year);
        gMesTrabajo = static_cast<int16_t>(month);
    }

    // Looked up by alias at each call, so it works only between the openAlias in SetUp and the
    // closeAll in TearDown.
    vt::db::Database& nol() { return books::aliasDatabase(QStringLiteral("Nol")); }

    // Returns void because ASSERT_TRUE needs it. A failed statement is recorded with its SQL, but
    // only this function is left: the calling test goes on.
    static void run(vt::db::Database& db, const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        ASSERT_TRUE(db.execute(sql, params, err)) << sql.toStdString() << ": " << err.text.toStdString();
    }
    void exec(const QString& sql, const QVariantList& params = {}) { run(nol(), sql, params); }
    void execDef(const QString& sql, const QVariantList& params = {})
    {
        // Uses a database object of its own, as the definitions file has no alias here. The path
        // is read at each call, so a test that renames the file must update the session path
        // first.
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(gSesionLibros.sRutaDefinicion, err)) << err.text.toStdString();
        run(db, sql, params);
    }
    void execF29(const QString& sql, const QVariantList& params = {}) { run(vt::f29::f29Database(), sql, params); }

    // A row with the given values over defaults of 0 for every listed column.
    void insert(const QString& table, QVariantMap defaults, const QVariantMap& values)
    {
        // Given values win over defaults, and a key missing from the defaults simply becomes one
        // more column: nbTipoDoc 2 replaces the 0, nEstadoFact 1 replaces the 2.
        for (auto it = values.begin(); it != values.end(); ++it)
            defaults[it.key()] = it.value();
        QStringList cols, marks;
        QVariantList params;
        // Names, marks and values are filled in the same pass, so the nth mark always belongs to
        // the nth column.
        for (auto it = defaults.begin(); it != defaults.end(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        // Table and column names are joined into the text because they cannot be bound; the values
        // are bound.
        exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                 + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
             params);
    }
    // The base is taken by value and extended. A column both in the list and in the base ends as
    // 0, so nonzero defaults must be left out of the list.
    static QVariantMap zeros(const QString& columns, QVariantMap base)
    {
        for (const QString& c : columns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            base[c] = 0;
        return base;
    }

    void compra(const QVariantMap& values)
    {
        // Built once and copied at each insert, so one test's values do not leak into the next
        // row.
        static const QVariantMap defaults = zeros(
            QStringLiteral("nbTipoDoc bNula bDocE bDocSuper bINMUEBLE ndTotNeto ndTotExento ndIVA ndIVAIrrecuperable "
                           "ndNetoRealizable ndNetoActFijo ndNetoGastos ndNetoOtros ndIvaRealizable ndIvaActFijo "
                           "ndIvaGastos ndIvaOtros ndIvaIrreRealizable ndIvaIrreActFijo ndIvaIrreGastos ndIvaIrreOtros "
                           "ndIvaRetTot ndIvaRetPar ndImpto_c544 ndImpto_c127 ndBase744 ndvariable745"),
            {{QStringLiteral("nMesWrk"), 3},
             {QStringLiteral("nlNumItemSuc"), 1},
             {QStringLiteral("nbTipoCompra"), 30},
             {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-03-10 00:00:00")}});
        insert(QStringLiteral("FacturaCompras"), defaults, values);
    }
    void ventaNac(const QVariantMap& values)
    {
        // nEstadoFact defaults to 2, which counts as accepted; a row with 1 is left out of the
        // activity counts.
        static const QVariantMap defaults = zeros(
            QStringLiteral("nbTipoDoc nbActiv bNula DELGIRO bINMUEBLE ndTotNeto ndTotExento ndIVA ndIVARetenido "
                           "ndIVARetPar ndIVARetTotal ndImpto_c113 ndImpto_c577 ndImpto_c150 ndvariable752"),
            {{QStringLiteral("nMesWrk"), 3}, {QStringLiteral("nlNumItemSuc"), 1}, {QStringLiteral("nEstadoFact"), 2}});
        insert(QStringLiteral("VentasFacturaNac"), defaults, values);
    }
    void boleta(const QVariantMap& values)
    {
        static const QVariantMap defaults =
            zeros(QStringLiteral("nbTipoVta nbActiv bNula niCantidad ndCantVCPME ndTotNeto ndTotExento ndIVA "
                                 "ndImpto_c113"),
                  {{QStringLiteral("nMesWrk"), 3}, {QStringLiteral("nlNumItemSuc"), 1}});
        insert(QStringLiteral("VentasBoletas"), defaults, values);
    }
    void devolucion(const QVariantMap& values)
    {
        static const QVariantMap defaults =
            zeros(QStringLiteral("nbTipoVta nbActiv bNula ndTotNeto ndTotExento ndIVA ndIvaIrrecuperable ndImpto_c113"),
                  {{QStringLiteral("nMesWrk"), 3}, {QStringLiteral("nlNumItemSuc"), 1}});
        insert(QStringLiteral("VentasDevolucion"), defaults, values);
    }
    // A monthly value of a book (3 purchases, 4 sales) for an establishment.
    void valor(int libro, const QString& campo, double v, int suc = 1, int mes = 3)
    {
        // The bound order follows the column list, not this function's parameters: month and
        // establishment come before the field name and value.
        exec(QStringLiteral("INSERT INTO tbValoresMensuales (nbLibro, nMesWrk, nlNumItemSuc, sCampo, ndValor, "
                            "nTipoDoc) VALUES (?, ?, ?, ?, ?, 0)"),
             {libro, mes, suc, campo, v});
    }
    // An establishment's details row of a month (entry modes: purchases, national sales).
    void establecimiento(int suc, int mes, int ingCom, int ingVenNac = 0)
    {
        // Adds a row without replacing an existing one, so a test that redefines a month deletes
        // its rows first. For national sales, mode 0 means document by document and 1 means
        // totals.
        execDef(QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nIngCom, nIngVenNac, "
                               "nIngVenExp, nIngVenBol, nIngRem, nIngRet) VALUES (?, ?, 1, ?, ?, 0, 0, 0, 0)"),
                {suc, mes, ingCom, ingVenNac});
    }

    QString totalsFile(const QString& name = QStringLiteral("QV032021.INI")) const
    {
        return folder + QLatin1Char('/') + name;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString& path, const QByteArray& b)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    QStringList boxes() { return install.messages().boxTexts(); }
    // A column of the working month's record as stored.
    static double monthRecord(const char* column)
    {
        // Queries the table itself rather than the open recordset, so it shows what was really
        // saved. A NULL column reads as 0.
        vt::db::Error err;
        return vt::f29::f29Database()
            .scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM F29_")
                        + vt::f29::workingMonthTwoDigits(),
                    {}, err)
            .toDouble();
    }
};

} // namespace vt::test

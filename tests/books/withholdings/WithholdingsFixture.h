/*
 * Sets the session globals and opens the databases that the withholding tests read, then offers
 * helpers to add and count rows. SetUp runs openAt for October 2021, which moves the period first
 * and then opens the books, parameter and definitions databases where they are not open yet. The
 * dialogs and listings under test work from those shared globals and aliases, so a change a test
 * makes there must be in place before the tested code reads it. addRow writes straight to
 * Retenciones, past the dialog's checks, and boxes returns the message texts captured on the way.
 */
#pragma once
// A taxpayer of year 2021 with its books database under "Nol", its Form 29 database open for the
// period, and a books parameter database holding a small set of withholding types: the Form 29
// groups, two Form 50 types of group 37 on line 1 (51, 53), type 85 of group 37 on line 2, type 60
// of group 3 on line 6, each with its rate in the version tables.

#include "books/store/BooksTemplates.h"
#include "books/withholdings/Retenciones.h"
#include "tests/books/BooksFixture.h"
#include "tests/form29/F29Fixture.h"

namespace vt::test {

class WithholdingsFixture : public BooksFixtureIn<F29Taxpayer> {
protected:
    void SetUp() override { openAt(2021, 10); }

    // A test may call this again for another month: the period moves, while databases already open
    // stay open with the rows they hold.
    void openAt(int year, int month)
    {
        setPeriod(year, month);
        install.openPeriod(month, year);
        gCarpetaRut = kRutF29;
        gSesionLibros.nlNumItemSuc = 1;
        if (!nol().isOpen())
            openBooks(books::layout::Generation::Current,
                      QStringLiteral("Nol") + QString::number(year) + QStringLiteral(".mdb"));
        if (!books::booksAliasManager().isOpen(QStringLiteral("BVParamNOL_2012")))
            openParam();
        if (!books::booksAliasManager().isOpen(QStringLiteral("DefL")))
            openDefinitions();
    }

    // The year's definitions database with the head office "EMPRESA" (1).
    void openDefinitions()
    {
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
        // A failed ASSERT returns from this helper alone, not from openAt or SetUp, so the flag at
        // the end is set just when the database did open.
        ASSERT_TRUE(books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        vt::db::Error err;
        ASSERT_TRUE(
            books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true))
            << describe(err).toStdString();
        gSesionLibros.bDefinicionAbierta = -1;
    }
    vt::db::Database& defl() { return books::aliasDatabase(QStringLiteral("DefL")); }

    void openParam()
    {
        const QString path = install.path(QStringLiteral("PAR/BVParamNOL_2012.mdb"));
        // The folder has to exist before the database file can be created in it.
        QDir().mkpath(install.path(QStringLiteral("PAR")));
        ASSERT_TRUE(books::createBooksParamDatabase(path));
        gSesionLibros.sRutaParam = path;
        vt::db::Error err;
        ASSERT_TRUE(books::booksAliasManager().openAlias(path, QStringLiteral("BVParamNOL_2012"), err))
            << describe(err).toStdString();
        auto& par = books::aliasDatabase(QStringLiteral("BVParamNOL_2012"));
        struct Tipo {
            int id, grupo, linea;
            const char* texto;
            double tasa31, tasa36;
        };
        const Tipo tipos[] = {{1, 1, 0, "Honorarios", 10, 13},       {2, 2, 0, "Directores", 10, 13},
                              {4, 4, 0, "Directores (4)", 10, 13},   {30, 30, 0, "Capitales", 17, 25},
                              {96, 96, 0, "Capitales (96)", 21, 21}, {35, 35, 0, "Mineros", 1, 1},
                              {37, 37, 0, "Adicional 35%", 0, 0},    {3, 3, 0, "Adicional otras", 0, 0},
                              {51, 37, 1, "Dividendos", 35, 35},     {53, 37, 1, "Retiros", 35, 35},
                              {85, 37, 2, "Intereses", 0, 0},        {60, 3, 6, "Regalías", 15, 20}};
        // Honorarios gets 10 in version 31, 10 + 2/10 = 10.2 in version 33 and 13 in version 36,
        // so a rate read from the wrong version shows up as a different number.
        for (int v = 31; v <= 36; ++v)
            for (const Tipo& t : tipos) {
                // A rate per version: 31 and 36 as given, the versions between them apart by version.
                const double tasa = v == 31 ? t.tasa31 : v == 36 ? t.tasa36 : t.tasa31 + (v - 31) / 10.0;
                exec(par,
                     QStringLiteral(
                         "INSERT OR REPLACE INTO ParRetenciones_v%1 (lId, nbGrpRetenc, lLineaF50, cDescripcion, "
                         "fTasa, cGlosa, cGlosaImpre) VALUES (?, ?, ?, ?, ?, ?, ?)")
                         .arg(v),
                     {t.id, t.grupo, t.linea, QString::fromUtf8(t.texto), tasa,
                      QStringLiteral("G ") + QString::fromUtf8(t.texto),
                      QStringLiteral("I ") + QString::fromUtf8(t.texto)});
            }
        for (int linea = 1; linea <= 42; ++linea)
            exec(par,
                 QStringLiteral(
                     "INSERT OR REPLACE INTO Form50_v31 (nLinea, nSeccion, nTipo, cDescripc, cCod1, Cod2, Cod3, "
                     "Cod4, cTasa) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                 {linea, (linea + 4) / 5, QStringLiteral("Línea %1").arg(linea), QStringLiteral("%1").arg(linea * 10),
                  QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("35%")});
    }

    // Adds a row; returns its key.
    int32_t addRow(int tipo, double bruto, double impto, const QString& rut = QStringLiteral("011111111"), int mes = 10,
                   int32_t sucursal = 1, const QString& numero = QStringLiteral("100"), double credito = 0,
                   double prestamo = 0, int32_t refExp = 0)
    {
        // The net is derived, not passed: 1000 gross, 115 tax and no credit store 885. The
        // document date stays 5 October 2021 whatever mes says.
        exec(nol(),
             QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nbTipo, nlNumDocTxt, dtFechaDoc, "
                            "ndBruto, ndIncremento, ndImpto, ndCredito, ndNeto, ndPrestamo, nlNumItemRefExp) "
                            "VALUES (?, ?, ?, ?, ?, '2021-10-05 00:00:00', ?, 0, ?, ?, ?, ?, ?)"),
             {rut, mes, sucursal, tipo, numero, bruto, impto, credito, bruto - impto + credito, prestamo, refExp});
        // The insert leaves nlNumItem to the database, so the highest key is taken as that of the
        // new row.
        return static_cast<int32_t>(scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM Retenciones")).toInt());
    }

    qlonglong count(const QString& where = QStringLiteral("1 = 1"))
    {
        // The condition is pasted into the SQL as it stands; the default keeps the WHERE clause
        // valid and counts the whole table.
        return scalar(nol(), QStringLiteral("SELECT Count(*) FROM Retenciones WHERE ") + where).toLongLong();
    }
    QStringList boxes() { return install.messages().boxTexts(); }
};

} // namespace vt::test

#pragma once
// The books fixture with the session of an open taxpayer (folder 12345678, year 2021) and the
// definitions database at hand, for the tests of the books data layer.

#include "books/store/BooksTemplates.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/books/BooksFixture.h"

namespace vt::test {

class BooksAccessFixture : public BooksFixture {
protected:
    void SetUp() override
    {
        BooksFixture::SetUp();
        gCarpetaRut = QStringLiteral("12345678");
        gAnoTrabajo = 2021;
        gMesTrabajo = 10;
        gSesionLibros.sRut = QStringLiteral("12.345.678-5");
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol2021.mdb");
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
    }

    // A books database of the current layout for another year, not opened.
    QString makeYear(int year)
    {
        const QString path = folder + QStringLiteral("/Nol") + QString::number(year) + QStringLiteral(".mdb");
        EXPECT_TRUE(books::createBooksDatabase(path));
        return path;
    }

    // Runs statements on a database file that is not open under an alias.
    void execFile(const QString& path, const QStringList& statements)
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(path, err)) << describe(err).toStdString();
        for (const QString& sql : statements)
            ASSERT_TRUE(db.execute(sql, err)) << sql.toStdString() << ": " << describe(err).toStdString();
    }

    // The year's definitions database from its template, open under "DefL".
    vt::db::Database& openDefinitions()
    {
        EXPECT_TRUE(books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        vt::db::Error err;
        EXPECT_TRUE(
            books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true))
            << describe(err).toStdString();
        return books::aliasDatabase(QStringLiteral("DefL"));
    }

    QStringList boxes() { return install.messages().boxTexts(); }
};

} // namespace vt::test

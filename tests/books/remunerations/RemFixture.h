/*
 * Builds on the Form 29 taxpayer fixture and leaves the session globals pointing at freshly
 * created databases, so code under test finds them as it would in a running session. SetUp fixes
 * the period and establishment before opening the books. The helpers then insert through nol(),
 * and a test passes the key returned by addRow to addDiscount to tie a discount to its
 * employee-month.
 */
#pragma once
// A taxpayer with its books database (alias "Nol"), its definitions database ("DefL") and its
// Form 29 database open for October 2021, and helpers to add employee-months.

#include "books/remunerations/RegRem.h"
#include "books/store/BooksTemplates.h"
#include "session/UserSession.h"
#include "tests/books/BooksFixture.h"
#include "tests/form29/F29Fixture.h"

namespace vt::test {

class RemFixture : public BooksFixtureIn<F29Taxpayer> {
protected:
    void SetUp() override
    {
        BooksFixtureIn<F29Taxpayer>::SetUp();
        install.openPeriod(10, 2021);
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.sRutaLibros = openBooks(books::layout::Generation::Current);
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
        // The file must exist before the alias is opened on it. A failed ASSERT here ends SetUp,
        // and the test body does not run.
        ASSERT_TRUE(books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        vt::db::Error err;
        ASSERT_TRUE(
            books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true))
            << describe(err).toStdString();
    }

    vt::db::Database& defl() { return books::aliasDatabase(QStringLiteral("DefL")); }

    // Adds an employee-month with the given amounts (column -> value) and returns its key.
    int addRow(const QString& rut, int mes, int suc, const QVariantMap& amounts = {})
    {
        QStringList cols{QStringLiteral("sRut"), QStringLiteral("nMesWrk"), QStringLiteral("nlNumItemSuc")};
        QVariantList params{rut, mes, suc};
        for (auto it = amounts.begin(); it != amounts.end(); ++it) {
            cols << it.key();
            params << it.value();
        }
        exec(nol(),
             QStringLiteral("INSERT INTO Remuneraciones (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                 + QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
             params);
        // The highest key is taken as the new row's, which relies on keys growing with each
        // insert.
        return scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM Remuneraciones")).toInt();
    }
    void addDiscount(int remun, int codigo, double monto)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO Rem_Desc (nlNumItem, nlNumItemRemun, nlNumItemCodigo, ndMonto) "
                            "VALUES (0, ?, ?, ?)"),
             {remun, codigo, monto});
    }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(nol(), sql, params).toInt(); }
    QStringList boxes() { return install.messages().boxTexts(); }
};

} // namespace vt::test

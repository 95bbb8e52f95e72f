#pragma once
// The books fixture with the year's books and definitions databases open, and short writers of
// sales rows for the store and totals tests.

#include "tests/books/BooksAccessFixture.h"

#include <QVariantMap>

namespace vt::test {

class SalesFixture : public BooksAccessFixture {
protected:
    vt::db::Database* def = nullptr;

    void SetUp() override
    {
        BooksAccessFixture::SetUp();
        openBooks(books::layout::Generation::Current);
        def = &openDefinitions();
    }

    // Inserts a row into a table from column/value pairs; returns its item number.
    qlonglong insert(const QString& table, const QVariantMap& values)
    {
        QStringList cols;
        QStringList marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        exec(nol(),
             QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                 + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
             params);
        return nol().lastInsertId();
    }

    // A national document as the store leaves it (state 2, not void, paper, head office).
    qlonglong nacional(QVariantMap values)
    {
        const QVariantMap defaults{
            {QStringLiteral("nlNumItemSuc"), 1}, {QStringLiteral("nMesWrk"), 10}, {QStringLiteral("nbTipoDoc"), 0},
            {QStringLiteral("nbActiv"), 1},      {QStringLiteral("bNula"), 0},    {QStringLiteral("bDocE"), 0},
            {QStringLiteral("nEstadoFact"), 2},  {QStringLiteral("DelGiro"), 0},  {QStringLiteral("bINMUEBLE"), 0}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!values.contains(it.key()))
                values.insert(it.key(), it.value());
        return insert(QStringLiteral("VentasFacturaNac"), values);
    }

    qlonglong month(const QString& table, QVariantMap values)
    {
        for (const auto& [k, v] :
             {std::pair{QStringLiteral("nlNumItemSuc"), QVariant(1)},
              std::pair{QStringLiteral("nMesWrk"), QVariant(10)}, std::pair{QStringLiteral("bNula"), QVariant(0)}})
            if (!values.contains(k))
                values.insert(k, v);
        return insert(table, values);
    }
};

} // namespace vt::test

#pragma once
// A taxpayer with an open Form 29 period for the recalculation steps: the month record, the
// month's PPM row and sales concepts set by name, and a books database under "Nol".

#include "books/store/BooksLayout.h"
#include "books/store/BooksSession.h"
#include "form29/F29Base.h"
#include "form29/recalc/RecalcRecord.h"
#include "tests/form29/F29Fixture.h"

#include <initializer_list>
#include <utility>

namespace vt::test {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

struct RecalcTaxpayer : F29Taxpayer {
    RecalcTaxpayer(int month, int year)
    {
        openPeriod(month, year);
        gSesionLibros.nMes = static_cast<int16_t>(month);
        gSesionLibros.nAno = static_cast<int16_t>(year);
    }

    QString table(const char* stem) const { return vt::f29::monthTable(QString::fromLatin1(stem)); }

    // Sets columns of the month record and reloads it, as a page that saved them.
    void set(Values values)
    {
        for (const auto& [column, value] : values)
            exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table("F29"), QLatin1String(column)), {value});
        reload();
    }
    void reload()
    {
        vt::db::Error err;
        gRsF29 = vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM ") + table("F29"), err);
        ASSERT_TRUE(err.ok()) << err.text.toStdString();
    }
    // A column of the month record as stored.
    QVariant stored(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), table("F29")));
    }
    double num(const char* column) { return stored(column).toDouble(); }
    // The whole month record as stored, column by column.
    QVariantList record()
    {
        vt::db::Error err;
        vt::db::Recordset rs =
            vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM ") + table("F29"), err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        QVariantList values;
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            values << rs.value(i);
        return values;
    }
    QString column(int index)
    {
        vt::db::Error err;
        vt::db::Recordset rs =
            vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM ") + table("F29"), err);
        return rs.fieldName(index);
    }

    // Inserts one row into a table.
    void insert(const QString& name, Values values)
    {
        QStringList columns, marks;
        QVariantList params;
        for (const auto& [column, value] : values) {
            columns << QString::fromLatin1(column);
            marks << QStringLiteral("?");
            params << value;
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(name, columns.join(','), marks.join(',')), params);
    }
    // The month's PPM row, alone.
    void ppm(Values values)
    {
        exec(QStringLiteral("DELETE FROM ") + table("PPM"));
        insert(table("PPM"), values);
    }
    void salesConcept(const char* name, Values values)
    {
        QStringList columns{QStringLiteral("CONCEPTO")}, marks{QStringLiteral("?")};
        QVariantList params{QString::fromLatin1(name)};
        for (const auto& [column, value] : values) {
            columns << QString::fromLatin1(column);
            marks << QStringLiteral("?");
            params << value;
        }
        exec(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table("VTADATA"), columns.join(','), marks.join(',')),
            params);
    }
    // A code of the code-value store in the working month, replacing its rows.
    void storeCode(const char* code, double value)
    {
        exec(QStringLiteral("DELETE FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?"),
             {vt::f29::workingMonthTwoDigits(), QString::fromLatin1(code)});
        exec(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES (?, ?, ?)"),
             {vt::f29::workingMonthTwoDigits(), QString::fromLatin1(code), value});
    }

    // A books database of the year under "Nol".
    vt::db::Database& books()
    {
        vt::db::Database& db = vt::books::aliasDatabase(QStringLiteral("Nol"));
        if (db.isOpen())
            return db;
        const QString p = folder() + QStringLiteral("Nol%1.mdb").arg(gAnoTrabajo);
        EXPECT_TRUE(vt::books::layout::createBooksDatabase(p, vt::books::layout::Generation::Current));
        vt::db::Error err;
        EXPECT_TRUE(vt::books::booksAliasManager().openAlias(p, QStringLiteral("Nol"), err, true))
            << err.text.toStdString();
        return vt::books::aliasDatabase(QStringLiteral("Nol"));
    }
    void booksExec(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        ASSERT_TRUE(books().execute(sql, params, err)) << sql.toStdString() << ": " << err.text.toStdString();
    }
};

} // namespace vt::test

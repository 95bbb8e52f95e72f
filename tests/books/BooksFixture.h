#pragma once
// A taxpayer folder with a books database of a chosen layout open under "Nol" on the books alias
// manager, and the small helpers the books tests share.

#include "books/store/BooksLayout.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksUpgrade.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <sqlite3.h>
#include <string>

namespace vt::test {

inline QString describe(const vt::db::Error& err) { return QString::number(err.number) + QLatin1Char(' ') + err.text; }

// Runs act with `table` of db out of reach (renamed, then back), so that its reads fail where an
// entry dialog's own open transaction keeps any other program from holding the file.
inline void withTableGone(vt::db::Database& db, const char* table, const std::function<void()>& act)
{
    auto* h = static_cast<sqlite3*>(db.nativeHandle());
    const std::string t = table, fuera = t + "Fuera";
    ASSERT_EQ(sqlite3_exec(h, ("ALTER TABLE " + t + " RENAME TO " + fuera).c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK);
    act();
    ASSERT_EQ(sqlite3_exec(h, ("ALTER TABLE " + fuera + " RENAME TO " + t).c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK);
}

// Install: the temporary installation (an AdminInstall for tests that need the administration
// database).
template <class Install>
class BooksFixtureIn : public ::testing::Test {
protected:
    Install install;
    QString folder = install.taxpayerFolder(QStringLiteral("12345678"));

    void SetUp() override { setPeriod(2021, 10); }

    // The working period and the books session's period, as a period open sets them.
    static void setPeriod(int year, int month)
    {
        gAnoTrabajo = static_cast<int16_t>(year);
        gMesTrabajo = static_cast<int16_t>(month);
        gSesionLibros.nAno = static_cast<int16_t>(year);
        gSesionLibros.nMes = static_cast<int16_t>(month);
    }

    QString openBooks(books::layout::Generation generation, const QString& name = QStringLiteral("Nol2021.mdb"))
    {
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(books::layout::createBooksDatabase(path, generation));
        vt::db::Error err;
        EXPECT_TRUE(books::booksAliasManager().openAlias(path, QStringLiteral("Nol"), err, true))
            << describe(err).toStdString();
        return path;
    }

    vt::db::Database& nol() { return books::aliasDatabase(QStringLiteral("Nol")); }

    void exec(vt::db::Database& db, const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        ASSERT_TRUE(db.execute(sql, params, err)) << sql.toStdString() << ": " << describe(err).toStdString();
    }

    QVariant scalar(vt::db::Database& db, const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        const QVariant v = db.scalar(sql, params, err);
        EXPECT_TRUE(err.ok()) << sql.toStdString() << ": " << describe(err).toStdString();
        return v;
    }

    // Every table with its columns as "table.name type size", one a line, sorted, so two layouts
    // compare whole and a difference shows as a diff.
    static std::string layoutOf(vt::db::Database& db)
    {
        QStringList lines;
        vt::db::Error err;
        for (const QString& table : db.tables(err))
            for (const auto& c : db.columns(table, err))
                lines << table.toLower() + QLatin1Char('.') + c.name.toLower() + QLatin1Char(' ')
                             + vt::db::jetTypeName(c.type) + QLatin1Char(' ') + QString::number(c.size);
        lines.sort();
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // Every row of every table, in key order, as text.
    static std::string contentsOf(vt::db::Database& db)
    {
        QStringList out;
        vt::db::Error err;
        for (const QString& table : db.tables(err)) {
            auto rs =
                db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"), err);
            for (; err.ok() && !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    row << rs.fieldName(i) + QLatin1Char('=')
                               + (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
                out << table + QLatin1Char(':') + row.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    // The books steps of the period open, in the driver's order.
    static void runPeriodOpenBookSteps()
    {
        bool existe = false;
        Existen_GuiaDespacho(existe);
        if (!existe)
            CreaGuiaDespacho();
        double numErr = 0;
        int estado = 0;
        dbcUpdateNUMDOCTXT_FC(numErr, estado);
        dbcUpdateNUMDOCTXT_RETENCION(numErr, estado);
        dbcUpdateNUMDOCTXT_VentasNac(numErr, estado);
        dbcUpdateNUMDOCTXT_VentasExp(numErr, estado);
        dbcUpdateTblComData_txtNumDocAux(numErr, estado);
        dbcUpdateTblComData_CITEAux(numErr, estado);
        AgregaCampoTipoServ(numErr, estado);
    }

    // A whole period open of the books: the upgrade by version, then the period-open steps.
    static void openPeriod()
    {
        ActualizarEstructuraLibros();
        runPeriodOpenBookSteps();
    }
};

using BooksFixture = BooksFixtureIn<TempInstall>;

} // namespace vt::test

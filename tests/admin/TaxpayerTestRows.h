/*
 * Gives tests a base class that owns an installation with its administration database and writes
 * rows straight into its tables with SQL, without going through the program's own taxpayer code. A
 * test normally calls addTaxpayer first and passes the key it returns to the link, assign, regime
 * and type helpers, which add the rows that refer to that taxpayer. The helpers go through the one
 * install member, so the counting and message helpers look at the same installation. The program
 * year is a global that is set again for each test.
 */
#pragma once
// Rows of the taxpayer register for the taxpayer tests: a fresh administration database with
// the program year set, and short ways to put taxpayers, links and relations in it.

#include "session/Period.h"
#include "tests/support/admin/AdminFixture.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace vt::test {

class TaxpayerRegister : public ::testing::Test {
protected:
    AdminInstall install;

    // Members are built before this body runs, so the installation already exists when the year is
    // set. googletest makes a new fixture object for each test, so a test that changes the year
    // does not pass its value on to the next one.
    TaxpayerRegister() { gAnoPrograma = 2021; }

    // A taxpayer row; columns not given take plain values (state 1, ids 1, texts empty).
    // id 0 lets the database give the key.
    int addTaxpayer(const QString& rut, const QString& nomCorto, const QVariantMap& more = {}, int id = 0)
    {
        // The short name also fills NC_PATERNO, so a test that needs a different surname gives it
        // in more.
        QVariantMap row{{QStringLiteral("ID_TIPOCONTRIB"), 1},      {QStringLiteral("ID_ACTIV"), 1},
                        {QStringLiteral("ID_COMUNA"), 1},           {QStringLiteral("ID_REGION"), 1},
                        {QStringLiteral("NC_ESTADO"), 1},           {QStringLiteral("NC_RUT"), rut},
                        {QStringLiteral("NC_NOMCORTO"), nomCorto},  {QStringLiteral("NC_NOMBRE"), QString()},
                        {QStringLiteral("NC_PATERNO"), nomCorto},   {QStringLiteral("NC_MATERNO"), QString()},
                        {QStringLiteral("NC_NOMFANTA"), QString()}, {QStringLiteral("ID_REGION_POSTAL"), 0},
                        {QStringLiteral("ID_COMUNA_POSTAL"), 0}};
        // An entry in more replaces the default of the same column or adds a new column. Giving
        // NC_ESTADO as 0 replaces the 1 above, and giving NC_GIRO adds it to the INSERT. The map
        // holds each column once, so none is named twice.
        for (auto it = more.begin(); it != more.end(); ++it)
            row[it.key()] = it.value();
        // Set after more is merged, so a positive id wins over an ID_CONTRIB given there.
        if (id > 0)
            row[QStringLiteral("ID_CONTRIB")] = id;
        QStringList columns;
        QStringList marks;
        QVariantList values;
        // The three lists are filled in one pass, which keeps the nth mark and the nth value in
        // step with the nth column whatever order the map gives.
        for (auto it = row.begin(); it != row.end(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (%1) VALUES (%2)")
                         .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     values);
        // Read straight after the INSERT, before another one can change the last key.
        return static_cast<int>(install.lastId());
    }

    void link(int idContrib, int idProd, int anio)
    {
        install.exec(
            QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, ?)"),
            {idContrib, idProd, anio});
    }
    void assign(int idUsuario, int idContrib)
    {
        // The same user goes in twice: as the one assigned and as ADM_ID_USUARIO.
        install.exec(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) "
                                    "VALUES (?, ?, ?)"),
                     {idUsuario, idContrib, idUsuario});
    }
    // A yearly relation row: table, value column, year column.
    void relation(const QString& table, const QString& valueColumn, const QString& yearColumn, int idContrib,
                  const QVariant& value, int anio)
    {
        // Table and column names are put into the text because a ? can stand only for a value. The
        // three values are bound, so a null QVariant can be given to store a missing value.
        install.exec(
            QStringLiteral("INSERT INTO %1 (ID_CONTRIB, %2, %3) VALUES (?, ?, ?)").arg(table, valueColumn, yearColumn),
            {idContrib, value, anio});
    }
    void regime(int idContrib, const QVariant& value, int anio)
    {
        relation(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"),
                 idContrib, value, anio);
    }
    void type(int idContrib, const QVariant& value, int anio)
    {
        // This writes the yearly row only. The ID_TIPOCONTRIB that addTaxpayer stored in
        // ADM_NCONTRIB stays as it was, so the two can differ in a test.
        relation(QStringLiteral("ADM_TIPOCONTRIB_NCONTRIB"), QStringLiteral("ID_TIPOCONTRIB"),
                 QStringLiteral("RN_ANIO"), idContrib, value, anio);
    }
    qlonglong count(const QString& table, const QString& where = QStringLiteral("1=1"), const QVariantList& params = {})
    {
        // The default condition 1=1 keeps the WHERE clause valid when the whole table is counted.
        // A condition given by the test goes into the text as it is, with params bound to its ?
        // marks in order.
        return install.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params)
            .toLongLong();
    }
    QStringList messages() { return install.messages().boxTexts(); }
};

} // namespace vt::test

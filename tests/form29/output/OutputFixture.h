#pragma once
// The month record with the columns the period opening adds to it, for the upload file tests.

#include "form29/F29Schema.h"
#include "form29/Form29Steps.h"
#include "session/F29State.h"
#include "tests/form29/feed/FeedFixture.h"

#include <gtest/gtest.h>

namespace vt::test {

inline void widenMonthRecord()
{
    for (auto step : {dbcAgregaCamposTasaMin, dbcAgregaCamposCod127, dbcAgregaCamposCod127_LT, dbcNulosACeroCamposF29,
                      dbcAgregaCodigos700a711, dbcAgregaCodigos712a720, dbcAgregaCodigos721a724, dbcAgregaCamposA20326,
                      dbcAgregaCodigos729y730, dbcAgregaCodigos725a737, dbcAgregaCodigos738a745, dbcAgregaCampoB750})
        step();
    dbcNulosACeroCamposF29();
    gRsF29.close();
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
}

// The feed's taxpayer with what a declaration of March 2021 reads of it: its names, street,
// commune and region, its type, and the month's PPM row as the period opening leaves it.
class DeclarationFixture : public FeedFixture {
protected:
    void SetUp() override
    {
        FeedFixture::SetUp();
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        install.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                                    "VALUES (13, 'Santiago', 2021, 1)"));
        const qlonglong comuna = install.lastId();
        install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = 'MUÑOZ', NC_MATERNO = 'SOTO', "
                                    "NC_NOMBRE = 'ANA', NC_CALLE = 'Moneda 1', ID_TIPOCONTRIB = 1, ID_COMUNA = ?, "
                                    "ID_REGION = 13, ID_ACTIV = 0, ID_COMUNA_POSTAL = 0, ID_REGION_POSTAL = 0 "
                                    "WHERE ID_CONTRIB = ?"),
                     {comuna, gIdContribuyente});
        execF29(QStringLiteral("DELETE FROM PPM_03"));
        execF29(QStringLiteral("INSERT INTO PPM_03 (INGUSR) VALUES (0)"));
        widenMonthRecord();
    }
};

} // namespace vt::test

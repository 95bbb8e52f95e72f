#pragma once
// The month record with the columns the period opening adds to it, for the upload file tests.

#include "form29/F29Schema.h"
#include "form29/Form29Steps.h"
#include "session/F29State.h"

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

} // namespace vt::test

#pragma once
// The columns the period opening adds to the month's purchase summary (COMDATA_mm).

#include "form29/Form29Steps.h"

namespace vt::test {

inline void widenPurchaseSummary()
{
    double numErr = 0;
    int estado = 0;
    AgregaCamposRetencionComdata(numErr, estado);
    dbcUpdateTblComData_NCFC(numErr, estado);
    dbcUpdateTblComData_NDFC(numErr, estado);
    AgregaCamposFcoComdata(numErr, estado);
    dbcAgregaComprasSuper(numErr);
    dbcAgregaComprasInmueble(numErr);
}

} // namespace vt::test

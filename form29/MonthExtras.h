#pragma once
// The purchase summary row of the month (COMDATA_mm) and the month-close carry of code 724.

#include "platform/db/DbError.h"

#include <cstdint>

// The purchase summary row of the working month made sure of, and its withholding summary
// computed. False with err when the table cannot be read or the row not saved: the period
// opening then takes its failure path.
bool CreaFilaComdataMes(vt::db::Error& err);
bool ResumenRetencionComdata(vt::db::Error& err);

double LeeCod724Anterior(int16_t mes);
void GrabaCod724Anterior(double valor, int16_t mes);
bool AgregaColumnas724(int16_t mes);

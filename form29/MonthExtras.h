#pragma once
// The purchase summary row of the month (COMDATA_mm) and the month-close carry of code 724.

#include <cstdint>

void CreaFilaComdataMes();
void ResumenRetencionComdata();

double LeeCod724Anterior(const int16_t& mes);
void GrabaCod724Anterior(const double& valor, const int16_t& mes);
bool AgregaColumnas724(const int16_t& mes);

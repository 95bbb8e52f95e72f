#pragma once
// The purchase summary row of the month (COMDATA_mm) and the month-close carry of code 724.

#include <cstdint>

void CreaFilaComdataMes();
void ResumenRetencionComdata();

double LeeCod724Anterior(int16_t mes);
void GrabaCod724Anterior(double valor, int16_t mes);
bool AgregaColumnas724(int16_t mes);

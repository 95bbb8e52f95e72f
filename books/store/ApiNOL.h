#pragma once
// The period's tax tables and the closing of the books aliases, run when a period is opened.

#include "admin/TaxValues.h" // gUtmImptoUnico, the monthly UTM table these routines load

#include <cstdint>

// Sets gTasaIva to the VAT rate of the period.
void FijaTasaIVA(int16_t mes, int16_t anio);
// Loads the single-tax brackets and the monthly UTM table of the year.
void CargaFactoresCorreccion(int16_t anio);
// Closes "DefL", "Nol" and "BVParamNOL_2012" of gGestorBD and releases the manager.
void CierraBasesNol();

#pragma once
// The PPM tables of the Form 29 database: the month's PPM table (PPM_mm), the rate carried from
// December of the previous year (PPM_00) and the yearly PPM-zero indicator (F29_PPM0).

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

int16_t fncModTablaPPM();
vt::db::Recordset TraerAjustePPM(double& numErr);
int16_t CreaTablaPPM00(double& numErr);
bool AseguraCalcTasaPPM00(double& numErr);
int16_t CreaTablaF29PPM0(double& numErr);
void GrabarIndicadorPPM0(const QString& anio, bool indicador);
vt::db::Recordset TraerIndicadorPPM0(const QString& anio, double& numErr);
bool ExisteCampoTablaF29(const QString& tabla, const QString& campo);
bool ExisteCampoTablaF29Anterior(const QString& tabla, const QString& campo);

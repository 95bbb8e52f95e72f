#pragma once
// PPM inputs from earlier declarations: the monthly PPM amounts and rates of the commercial
// year from the taxpayer's earlier Form 29 databases, and the first-category base and
// contributions from the Form 22 table of the tax year (or its archive).

#include "common/MonthArray.h"

#include <QString>

namespace vt::db {
class Recordset;
}

struct DatoMesPPM {
    double FactorIPC = 0;
    double TasaMes = 0;
    double MontoPPM = 0;
    double BaseF22 = 0;
    double ContribucionesF22 = 0;
};

// Months 1 to 12 of the commercial year.
extern vt::MonthArray<DatoMesPPM> gDatosPPM;
extern vt::MonthArray<DatoMesPPM> gDatosPPMMin;

void ObtenerDatosPPM();
void ObtenerDatosPPMMin();
bool DescomprimeForm22(const QString& anioTributario);
bool ComprimeForm22(const QString& anioTributario);
bool TieneRegistroActual(const vt::db::Recordset* rs);

namespace vt::f29 {
// The commercial year of the working period: the working year minus 2 in January to March,
// minus 1 otherwise.
int commercialYear();
} // namespace vt::f29

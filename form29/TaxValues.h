#pragma once
// Tax values of the period: the single-tax brackets, the taxable caps in UF, the first-category
// rates, the VAT rate and the UTM values of the working period, the PPM rate normalisation and
// the RUT cleaning.

#include "common/MonthArray.h"

#include <QString>
#include <QVariant>
#include <cstdint>

extern vt::IndexedArray<double, 0, 13> gUtmMes;   // 0 December before, 1..12, 13 January after
extern double gUtmMesSiguiente;
extern double gTasaIvaF29;
extern vt::IndexedArray<double, 0, 8> gTramoLimite;
extern vt::IndexedArray<double, 0, 8> gTramoTasa;
extern vt::IndexedArray<double, 0, 8> gTramoRebaja;
// The UTM of each month of the working year for the single tax (0 the December before, 1 to 12,
// 13 the January after); the books data layer fills it through FactoresCorreccionAnio.
extern vt::IndexedArray<double, 0, 13> gUtmImptoUnico;

struct TasaPrimeraCategoria {
    QString Anio;
    QString Tasa;
};
extern vt::IndexedArray<TasaPrimeraCategoria, 0, 10> gTasasPrimeraCategoria;

void CargaValoresTributarios();
void CargaTramosImptoUnico(int16_t anio);
double ImptoUnicoTramos(const double& monto, const double& utm);
void FactoresCorreccionAnio(int16_t anio, vt::IndexedArray<double, 0, 13>& U);
double TopeImponiblePrevUF();
double TopeImponibleSeguroUF();
void CargaTasasPrimeraCategoria();
double TasaPrimeraCategoriaAnio();
double TasaPrimeraCategoriaRegimen(const int16_t& anio);
void NormalizaTasaPPM(double& tasa);
QString LimpiaRut(const QVariant& valor);
// The open taxpayer's regime id, kept when the taxpayer was taken.
int16_t TipoRegimenContrib();

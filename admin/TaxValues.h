#pragma once
// Tax values of the period: the single-tax brackets, the taxable caps in UF, the first-category
// rates, the VAT rate and the UTM values of the working period, the PPM rate normalisation and
// the RUT cleaning.

#include "session/Parameters.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

// False when the monthly parameters could not be read: the values in memory stay those of the last read
// that succeeded (none before the first).
bool CargaValoresTributarios();
void CargaTramosImptoUnico(int16_t anio);
double ImptoUnicoTramos(double monto, double utm);
void FactoresCorreccionAnio(int16_t anio, vt::IndexedArray<double, 0, 13>& U);
double TopeImponiblePrevUF();
double TopeImponibleSeguroUF();
void CargaTasasPrimeraCategoria();
double TasaPrimeraCategoriaAnio();
double TasaPrimeraCategoriaRegimen(int16_t anio);
void NormalizaTasaPPM(double& tasa);
QString LimpiaRut(const QVariant& valor);
// The open taxpayer's regime id, kept when the taxpayer was taken.
int16_t TipoRegimenContrib();

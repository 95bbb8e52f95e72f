#pragma once
// Tax values of the period: the single-tax brackets, the taxable caps in UF, the first-category
// rates, the VAT rate and the UTM values of the working period, the PPM rate normalisation and
// the RUT cleaning.

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

extern std::array<double, 14> gUtmMes;   // 0 December before, 1..12, 13 January after
extern double gUtmMesSiguiente;
extern double gTasaIvaF29;
extern std::array<double, 9> gTramoLimite;
extern std::array<double, 9> gTramoTasa;
extern std::array<double, 9> gTramoRebaja;
// The UTM of each month of the working year for the single tax (0 the December before, 1 to 12,
// 13 the January after); the books data layer fills it through FactoresCorreccionAnio.
extern std::array<double, 14> gUtmImptoUnico;

struct TasaPrimeraCategoria {
    QString Anio;
    QString Tasa;
};
extern std::array<TasaPrimeraCategoria, 11> gTasasPrimeraCategoria;

void CargaValoresTributarios();
void CargaTramosImptoUnico(int16_t anio);
double ImptoUnicoTramos(const double& monto, const double& utm);
void FactoresCorreccionAnio(int16_t anio, std::array<double, 14>& U);
double TopeImponiblePrevUF();
double TopeImponibleSeguroUF();
void CargaTasasPrimeraCategoria();
double TasaPrimeraCategoriaAnio();
double TasaPrimeraCategoriaRegimen(const int16_t& anio);
void NormalizaTasaPPM(double& tasa);
QString LimpiaRut(const QVariant& valor);
// The open taxpayer's regime id, kept when the taxpayer was taken.
int16_t TipoRegimenContrib();

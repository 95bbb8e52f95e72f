#pragma once
// The monthly values store (tbValoresMensuales of the books database, alias "Nol"): named
// numbers per book, month and establishment. Zero values are not kept. Failures are shown.

#include <QString>
#include <cstdint>

// Writes the value of the establishment (0 being a value of its own, for no establishment);
// writing 0 removes it.
void GrabaValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double valor);
// The value, 0 when missing. With establishment 0 the first row of any establishment answers.
void LeeValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double& valor);
// The sum over one establishment (scope 1) or all of them (any other scope), of one document
// type or (0) of any.
void SumaValorMensual(int16_t alcance, int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double& suma,
                      int16_t tipoDoc);
// Whether the value of exactly that establishment is at least one whole unit.
bool TieneValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo);
namespace vt::db {
struct Error;
}
namespace vt::books {
// GrabaValorMensual without a message: false with err on a failure, for writers that keep several
// values in one transaction.
bool escribeValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double valor,
                         vt::db::Error& err);
} // namespace vt::books
void BorraValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo);

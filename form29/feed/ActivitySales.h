#pragma once
// The national sales figures the printed Form 29 front and the non-business lines dialog show:
// per document type (0 invoice, 1 debit note, 2 credit note) the count, the taxed net and the
// VAT of the working month, into gVentasActividadF29. Failures are shown; the figures of the
// type then keep their earlier values.

#include <QString>
#include <cstdint>

// interruptor: 0 the whole taxpayer, 1 the establishment in work only.
void VentasAfectasPorActividad(int16_t interruptor, int16_t mes, int32_t sucursal, int16_t tipoDoc);
// Documents of one class and type: with interruptor 0 the documents of the establishments that
// enter them one by one plus the typed counts of all; with 1 the typed counts of the
// establishment alone.
void ContarDocumentosVentaNac(int16_t interruptor, int16_t mes, int32_t sucursal, int16_t clase, int16_t tipoDoc,
                              double& cantidad);
// The monthly values whose names begin with the first 13 characters of `campo`.
void SumaValoresMensualesPrefijo(int16_t interruptor, int16_t libro, int16_t mes, int32_t sucursal,
                                 const QString& campo, double& suma);

namespace vt::feed {
// The three document types for the session's establishment, month and entry type.
void refreshActivitySales();
} // namespace vt::feed

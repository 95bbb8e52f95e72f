#pragma once
// The month's detail of the two monthly credit lines of the sworn statement (IVAExport of the
// Form 29 database, one row per month): for each line one amount added and one subtracted, each
// with its gloss.

#include "platform/db/DbError.h"

#include <QString>
#include <cstdint>

namespace vt::exchange {

// Which line the detail is about: 0 the month's fiscal credit (columns 1 and 2), 1 the
// accumulated remainder of internal sales (columns 3 and 4).
struct LineaCredito {
    int indice = 0;
    QString titulo; // the window's caption
    QString glosa;  // the label before the line amount
};
LineaCredito creditLine(int indice);

struct DetalleCredito {
    QString glosaMas, glosaMenos;
    double ajusteMas = 0, ajusteMenos = 0;
};

// The month's row, empty when it has none (`existe` false).
bool loadCreditDetail(int mes, int linea, DetalleCredito& detalle, bool& existe, vt::db::Error& err);
// Writes both lines of the detail into the month's row (added when missing, MES set), blank
// glosses as empty texts, so what the user accepted is what is stored.
bool saveCreditDetail(int mes, int linea, const DetalleCredito& detalle, vt::db::Error& err);
// The line amount plus the added and less the subtracted amount; never below 0.
double creditTotal(double montoLinea, const DetalleCredito& detalle);

// Amount n (1 to 4) of the working month's row; 0 without a row, when Null or n is outside.
double TraeIVAEXPortacionAjuste(int16_t n);
// The same, false with err when the table could not be read (valor 0, not to be used).
bool TraeIVAEXPortacionAjuste(int16_t n, double& valor, vt::db::Error& err);
// Gloss n (1 to 4) of the working month's row; "0" when Null, empty without a row or outside.
QString TraeIVAEXPortacionDetalle(int16_t n);

} // namespace vt::exchange

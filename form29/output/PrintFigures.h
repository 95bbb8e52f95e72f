#pragma once
// The figures every Form 29 output starts from: the taxpayer's identification items and the
// month's code texts, formatted as printed, into gImpresionF29, gValoresImpresionF29 and
// gNombresImpresionF29.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

// Gathers the figures of the open taxpayer and period; with soloCarga 0 it then starts the print
// of `opcion` (PreparaImpresionF29). False when a code of the code-value store could not be read
// (its message shown): the caller must not send its output without it.
bool CargaDatosImpresion(int16_t opcion, int16_t soloCarga);

namespace vt::f29out {
// The printed text of a month-record field value ("" for 0 or Null; "ndc91" gives "0").
QString printedFieldText(const QString& campo, const QVariant& valor);
// The code-value store codes read for a period text ("201410"...), in their order.
std::vector<int> storeCodesForPeriod(const QString& periodo);
// The region name of a taxpayer's ID_REGION for the working year ("" when not found).
QString regionName(int32_t idRegion, int16_t ano);
} // namespace vt::f29out

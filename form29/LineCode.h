#pragma once
// The line-and-code table of the Form 29 database (F29_Linea_Codigo): the line of every Form 29
// code in the layout of the working period, reloaded at each period opening.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

int16_t CargaLineasCodigosF29(double& numErr);
void GrabarLineaCodigoF29(int16_t linea, const QString& codigo, double& numErr);
int16_t TraerLineaCodigoF29(const QString& codigo);

namespace vt::f29 {
// The built-in layout of a period text: (line, code) pairs in form order.
std::vector<std::pair<int16_t, QString>> lineCodeLayout(const QString& periodo);
} // namespace vt::f29

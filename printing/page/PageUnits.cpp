#include "printing/page/PageUnits.h"

#include "common/Conversions.h"

float TwipsACm(double twips) { return float(Redondear(twips / 567.0, 2)); }

int CmATwips(float cm) { return int(Redondear(double(cm) * 567.0, 0)); }

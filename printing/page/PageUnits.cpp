// What the page layer and the printer code share: lengths in centimetres and the printer's twips (567 to a
// centimetre), the page of a job (paper, printable area, calibration offsets), a font as the print code
// sets it, and the Form 29 font pair and printer calibration of the settings files.

#include "printing/page/PageUnits.h"

#include "common/Conversions.h"

namespace {

float aCm(double twips) { return float(Redondear(twips / 567.0, 2)); }
int aTwips(float cm) { return int(Redondear(double(cm) * 567.0, 0)); }

} // namespace

float TwipsACm(double twips) { return vt::printing::remembered<double, float, aCm>(twips); }

int CmATwips(float cm) { return vt::printing::remembered<float, int, aTwips>(cm); }

#pragma once
// The printer settings files: per printer the calibration and form fonts in BVPRTIMP.ini and the
// fonts read for printing in BVREEL.ini (both in the Windows folder), and the Form 29 font of
// BVPRTini08.ini in the program folder. A missing file, section or key gives the default.

#include "printing/page/PageUnits.h"

#include <QString>
#include <utility>
#include <vector>

namespace vt::printing {
inline const QString kArchivoCalibracion = QStringLiteral("BVPRTIMP.ini");
inline const QString kArchivoFuentes = QStringLiteral("BVREEL.ini");
QString formFontFile(); // BVPRTini08.ini of the program folder
// A font entry ("Courier New, 10", or a name alone for a printer font) as a font pair: no entry
// gives Arial 9, a name without comma size 5, the size rounded half to even.
FuenteFormulario parseFontEntry(const QString& entrada);
// Writes entries into a printer's section and reads each back; false when the file could not be
// written or an entry does not read back as written.
bool writePrinterSettings(const QString& archivo, const QString& impresora,
                          const std::vector<std::pair<QString, QString>>& entradas);
} // namespace vt::printing

// `clave` of BVREEL.ini in the section of the chosen printer (gPaginaImpresion).
void LeeFuenteImpresora(FuenteFormulario& fuente, const QString& clave);
// `clave` of section "PRINTER" of BVPRTini08.ini.
void LeeFuenteImpresion(FuenteFormulario& fuente, const QString& clave);
// The six calibration values (mm in the file, cm here) of a printer's section of BVPRTIMP.ini.
void LeeCalibracion(const QString& impresora, CalibracionImpresora& calibracion);

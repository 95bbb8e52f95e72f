#pragma once
// The calibration assistant's rules apart from its window: the checks of the measured distances
// and counted lines, the offsets and area corrections they give (whole millimetres), the printer
// preparation for a test sheet, and the test sheets themselves drawn through the page layer.

#include <QString>
#include <cstdint>
#include <optional>

namespace vt::printing {

enum class CampoCalibracion { DistIzq, DistSup, Horizontal, Vertical };
struct Rechazo {
    QString mensaje;
    CampoCalibracion foco;
};

// Offsets from the cross measured at `izq` and `sup` mm, printed with the offsets in use (cm).
struct Desplazamientos {
    std::optional<Rechazo> rechazo;
    int deltaX = 0, deltaY = 0;
};
Desplazamientos calibrationOffsets(const QString& izq, const QString& sup, float enUsoX, float enUsoY);

// Area corrections from the lines counted at the bottom left and top right.
struct Correcciones {
    std::optional<Rechazo> rechazo;
    int largo = 0, ancho = 0;
};
Correcciones areaCorrections(const QString& horizontal, const QString& vertical);

// Stores the offsets under the orientation's keys (1 portrait: DeltaX32/DeltaY32, else
// DeltaXHor32/DeltaYHor32), or the area corrections; false when the file refused the write.
bool storeOffsets(const QString& impresora, int16_t orientacion, int deltaX, int deltaY);
bool storeAreaCorrections(const QString& impresora, int largo, int ancho);

// The code the page breaks for a calibration in `orientacion`: 0, -7, -8, -9 or -11.
int16_t calibrationCheck(int16_t orientacion, int16_t orientacionImpresora, float largoPapel);
// Sets up the printer for a test sheet, correcting it at most four times; false (after the
// message) when it cannot be set up.
bool prepareTestSheet(const QString& impresora);

// The cross with its instructions (dot-matrix positioning sheet when `matriz`), and the area sheet.
void printCrossSheet(bool matriz);
void printAreaSheet();

} // namespace vt::printing

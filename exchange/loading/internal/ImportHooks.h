#pragma once
// The hooks the injection of imported books calls around each file: the file's title in the
// injection window, and its progress bar and percentage, one step per percent of the file.

#include <QString>
#include <cstdint>

// cancelar is left as it is: the injection reads it back.
void MuestraArchivoImportacion(int16_t ignorado, int16_t tipo, const QString& archivo, int16_t& cancelar);
void IniciaAvanceImportacion(int32_t registros, int32_t paso);
// A step past the bar's maximum changes nothing.
void AvanzaImportacion(int16_t ignorado);
void FinArchivoImportacion(int16_t ignorado, int16_t tipo, const QString& archivo, int16_t& cancelar);
// The title of an injected file kind; empty for a kind without one.
QString TituloLibroImportacion(int16_t tipo);

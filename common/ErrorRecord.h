#pragma once
// The process-wide record of the last error or notice, and its warning message.

#include <QString>
#include <cstdint>

struct RegistroError {
    QString Origen;
    int16_t NumeroError = 0;
    QString Descripcion;
    QString Detalle;
    QString NombreUsuario;
    QString Sistema;
    QString FechaHora;
};

extern RegistroError gRegistroError;

// Refills the record with a plain message from the program; Sistema keeps its content.
void PreparaMensaje(const QString& texto);
// Presents the record; with tipo 48 a warning box "Advertencia: " + Descripcion.
void MuestraMensaje(int32_t tipo);

namespace vt {
// The standard text of a classic run-time error number (53 file not found, 76 path not found...).
QString runtimeErrorText(int number);
} // namespace vt

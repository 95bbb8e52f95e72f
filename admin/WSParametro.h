#pragma once
// One value as the parameters web service gives it.

#include <QString>

#include <cstdint>

class WSParametro {
public:
    QString Tipo; // the service's type code ("UF", "UTM", "IPC"...)
    double Valor = 0;
    int16_t Mes = 0;
    int16_t Anio = 0;
};

#pragma once
// One commune of a year's catalogue (ADM_COMUNA).

#include <QString>

#include <cstdint>

class Comuna {
public:
    double ID_COMUNA = 0;
    int32_t ID_REGION = 0;
    QString COM_NOMBRE;
    int16_t COM_ANIO = 0;
    int16_t COM_ESTADO = 0;
    // Set by the caller for Modificar; no read loads it.
    QString Com_Codigo;

    // Moves every commune of Com_Codigo, COM_ANIO and COM_ESTADO to ID_REGION.
    bool Modificar();
    // The commune named COM_NOMBRE in the program year.
    bool TraerpPorNombre();
    bool Traer();
};

#pragma once
// One taxpayer type of the catalogue up to 2020 (ADM_TIPO_CONTRIB).

#include <QString>

#include <cstdint>

class TipoContribuyente {
public:
    int32_t ID_TIPOCONTRIB = 0;
    QString TC_DESCRIPCION;
    int16_t TC_ESTADO = 0;

    // Always reads ADM_TIPO_CONTRIB, whatever the year.
    bool Traer();
};
